#pragma once
// Proxy graphics of entities: the bytes an entity carries in a drawing
// file so that a program without its class can still show it (the stream
// gi/proxygraphics.h writes and reads). A proxy entity keeps the graphics
// it was read with and files them back unchanged; an entity of a module's
// class is asked for fresh ones at each save of a drawing whose
// PROXYGRAPHICS is on; the platform's own entities carry none.
#include "db/dbdefs.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class AcRxObject;
class AcDbObject;

namespace plat::db {

using ProxyGraphicsMaker = std::vector<std::uint8_t> (*)(AcDbEntity& entity, AcDb::SaveType type);

// The maker of an entity's graphics for a save (the drawing interfaces
// register theirs).
void setProxyGraphicsMaker(ProxyGraphicsMaker maker);

// A drawing writer's scope around saving db through one file filer: the
// graphics of every entity of a module's class are made first, before any
// record is filed, when db's PROXYGRAPHICS is on (so that what drawing an
// entity changes in the drawing is in the records saved), and each is filed
// with its entity's AcDbEntity part into that filer.
class ProxyGraphicsSave {
public:
  ProxyGraphicsSave(AcDbDatabase* db, const AcRxObject* filer, AcDb::SaveType type = AcDb::kR13Save);
  ~ProxyGraphicsSave();
  ProxyGraphicsSave(const ProxyGraphicsSave&) = delete;
  ProxyGraphicsSave& operator=(const ProxyGraphicsSave&) = delete;

  // The scope whose graphics are being made, by a number no other scope
  // had; 0 outside every scope. A maker may keep what it read of the
  // drawing's tables from one entity to the next while it stays the same.
  static std::uint64_t current();

private:
  friend const std::vector<std::uint8_t>* proxyGraphicsToFile(const AcDbEntity* entity, const AcRxObject* filer);
  std::uint64_t mSerial;
  const AcRxObject* mFiler;
  std::unordered_map<std::uint64_t, std::vector<std::uint8_t>> mGraphics;  // by handle
  ProxyGraphicsSave* mOuter;
};

// The graphics the entity files into the filer (null for none): a proxy's
// kept ones into every filer (so that copies keep them too), the ones a
// ProxyGraphicsSave made for this entity and filer.
const std::vector<std::uint8_t>* proxyGraphicsToFile(const AcDbEntity* entity, const AcRxObject* filer);

// The graphics a proxy entity keeps (null for another entity, or a proxy
// read without graphics).
const std::vector<std::uint8_t>* keptProxyGraphics(const AcDbEntity* entity);

// Graphics read with the entity: a proxy keeps them where they have the
// shape of a graphics stream (isProxyGraphicsStream), another entity makes
// its own and drops them.
void keepProxyGraphics(AcDbEntity* entity, std::vector<std::uint8_t> graphics);

// Whether the bytes have the shape of a graphics stream: the byte count
// first, and records whose lengths add up to it in the number the stream
// gives.
bool isProxyGraphicsStream(const std::uint8_t* data, std::size_t size);

// The DXF groups of graphics: the byte count (92) and the bytes in binary
// chunks of up to 127 bytes (310).
void writeProxyGraphicsGroups(AcDbDxfFiler* filer, const std::vector<std::uint8_t>& graphics);

// The binary form: an entity's graphics are one Bytes item after its
// AcDbEntity fields. An entity without graphics has none,
// as files written before graphics were kept: the item is read only where
// the next one is Bytes holding a graphics stream. Empty when there is none;
// empty too, the item passed over, unless keep (an entity that is no proxy
// has no use for its graphics).
std::vector<std::uint8_t> readProxyGraphicsItem(AcDbDwgFiler* filer, bool keep = true);

}  // namespace plat::db
