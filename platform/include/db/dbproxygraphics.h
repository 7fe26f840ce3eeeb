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
#include <memory>
#include <new>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;
class AcRxObject;
class AcDbObject;

namespace plat::db {

// An allocator that leaves the room a vector grows by unset: what is
// written next need not be zeroed first.
template <class T>
struct UnsetRoomAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetRoomAllocator<U>;
  };
  UnsetRoomAllocator() = default;
  template <class U>
  UnsetRoomAllocator(const UnsetRoomAllocator<U>&) noexcept
  {
  }
  template <class U>
  void construct(U* at) noexcept
  {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args)
  {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

// The bytes graphics streams are written into.
using ProxyGraphicsBuffer = std::vector<std::uint8_t, UnsetRoomAllocator<std::uint8_t>>;

// Writes the entity's graphics stream at the end of `into` (nothing for
// none), leaving the bytes before it as they are.
using ProxyGraphicsMaker = void (*)(AcDbEntity& entity, AcDb::SaveType type, ProxyGraphicsBuffer& into);

// Graphics as an entity files them: `size` bytes at `data`; none when size
// is 0.
struct ProxyGraphicsBytes {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// The maker of an entity's graphics for a save (the drawing interfaces
// register theirs).
void setProxyGraphicsMaker(ProxyGraphicsMaker maker);

// A drawing writer's scope around saving db through one file filer: the
// graphics of every entity of a module's class are made first, before any
// record is filed, when db's PROXYGRAPHICS is on (so that what drawing an
// entity changes in the drawing is in the records saved), and each is filed
// with its entity's AcDbEntity part into that filer. The streams lie one
// after another in a few large buffers, each found by its entity's handle.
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
  friend ProxyGraphicsBytes proxyGraphicsToFile(const AcDbEntity* entity, const AcRxObject* filer);
  // Where an entity's stream lies.
  struct Made {
    std::uint64_t handle;
    std::size_t buffer;
    std::size_t at;
    std::size_t size;
  };
  // The buffer the next stream goes into.
  ProxyGraphicsBuffer& buffer();
  ProxyGraphicsBytes find(std::uint64_t handle) const;

  std::uint64_t mSerial;
  const AcRxObject* mFiler;
  std::vector<ProxyGraphicsBuffer> mBuffers;
  std::vector<Made> mMade;  // by handle, ascending
  ProxyGraphicsSave* mOuter;
};

// The graphics the entity files into the filer (none: size 0): a proxy's
// kept ones into every filer (so that copies keep them too), the ones a
// ProxyGraphicsSave made for this entity and filer.
ProxyGraphicsBytes proxyGraphicsToFile(const AcDbEntity* entity, const AcRxObject* filer);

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
void writeProxyGraphicsGroups(AcDbDxfFiler* filer, const ProxyGraphicsBytes& graphics);

// The binary form: an entity's graphics are one Bytes item after its
// AcDbEntity fields. An entity without graphics has none,
// as files written before graphics were kept: the item is read only where
// the next one is Bytes holding a graphics stream. Empty when there is none;
// empty too, the item passed over, unless keep (an entity that is no proxy
// has no use for its graphics).
std::vector<std::uint8_t> readProxyGraphicsItem(AcDbDwgFiler* filer, bool keep = true);

}  // namespace plat::db
