#pragma once
#include "db/dbentity.h"
#include "db/dbobject.h"

#include "filer/dxfitem.h"
#include "filer/itemstream.h"

#include <memory>
#include <string>
#include <vector>

namespace plat::db {

// One binary item of a kept record, with ids as ids (so that they are
// filed again as whatever the writing filer makes of ids).
struct ProxyItem {
  plat::ItemTag tag = plat::ItemTag::Int8;
  std::uint64_t word = 0;  // integers, booleans, handles, addresses
  double reals[3] = {0.0, 0.0, 0.0};
  std::wstring text;
  std::vector<std::uint8_t> bytes;
  AcDbObjectId id;
};

// What a proxy keeps: the original class, its proxy flags and the items of
// its record after what every object (and entity) files.
struct ProxyData {
  ProxyData() = default;
  ProxyData(const ProxyData&) = delete;
  ProxyData& operator=(const ProxyData&) = delete;

  std::wstring className;
  std::wstring dxfName;
  std::wstring appName;
  int proxyFlags = 0;
  std::vector<ProxyItem> items;  // binary record
  // The bytes of the binary record after its last sound item, as read: the
  // damage its reader stopped at, filed back as it is, so that every copy
  // of the record reads to that damage again.
  std::vector<std::uint8_t> damaged;
  // The first `leading` items came before what every object files: a class
  // may file fields of its own ahead of that.
  std::size_t leading = 0;
  // False for a record that holds none of what every object (and entity)
  // files, only fields of its own: all its items are leading, and a file
  // gets them back alone.
  bool commonPart = true;
  // DXF groups as read, a point with the coordinates it was read with.
  std::vector<plat::DxfItem> dxfItems;
  // Groups of what every object (and entity) files that a DXF reading kept
  // as their texts (a value its code cannot hold): a DXF copy writes them
  // in place of the value the common part holds for their codes.
  std::vector<plat::DxfItem> commonTexts;
  // Where the reading of its DXF record began in the filer, so that a
  // record whose extended data does not read can be kept whole. Not filed.
  std::size_t dxfFrom = 0;
  // Proxy entities: the graphics read with the entity, filed back as read.
  std::vector<std::uint8_t> graphics;
  // Why the module's reader refused the record this proxy keeps, where it
  // did (empty for a record of a class not loaded, or refused as newer).
  // Not filed: a reading with the module tells it again.
  std::wstring refused;
};

// A record that holds none of what every object (and entity) files and no
// items: its DXF groups, where it has any, are all it holds, and a drawing
// file carries its extended data after them.
inline bool filesGroupsAlone(const ProxyData& data)
{
  return !data.commonPart && data.items.empty() && data.damaged.empty();
}

// A record kept whole as its DXF groups (one of which what every object,
// and entity, files did not read): the groups, from its owner group on, are
// all it holds, and a DXF file gets them back alone.
inline bool keptAsGroupsAlone(const ProxyData& data)
{
  return filesGroupsAlone(data) && !data.dxfItems.empty();
}

// The place of a record's owner group among its groups: the first group
// 330 naming an object outside the braces of a list; `count` for none.
std::size_t ownerGroupAt(const plat::DxfItem* items, std::size_t count);

// A proxy's DXF record whose extended data no object could hold (a brace
// that is none, a code extended data does not have, a value kept as its
// text): kept whole, that data among its groups as read, as a record whose
// common part does not read is. eNotApplicable for another object, or
// where the reading is out of room.
Acad::ErrorStatus keepWithExtendedData(AcDbObject* object, AcDbDxfFiler* filer);

// What a proxy object or entity keeps, null for another object.
ProxyData* proxyDataOf(AcDbObject* object);

}  // namespace plat::db

// Stand-ins for objects whose class is not available, or whose reader
// refused its record: they keep the record's items (binary and DXF) and
// write them back unchanged. What may be done to them is what the proxy
// flags of the original class allow.
class AcDbProxyObject : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbProxyObject);

  enum ProxyFlags {
    kNoOperation = 0,
    kEraseAllowed = 0x1,
    kAllAllowedBits = 0x1,
    kCloningAllowed = 0x80,
    kAllButCloningAllowed = 0x1,
    kMergeIgnore = 0,
    kMergeReplace = 0x100,
    kMergeMangleName = 0x200,
    kDisableProxyWarning = 0x400,
  };

  AcDbProxyObject();
  ~AcDbProxyObject() override;

  virtual int proxyFlags() const;
  virtual const ACHAR* originalClassName() const;
  virtual const ACHAR* originalDxfName() const;
  virtual const ACHAR* applicationDescription() const;
  virtual Acad::ErrorStatus getReferenceObjectIds(AcArray<AcDbObjectId>& ids) const;

  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  plat::db::ProxyData& proxyData() const { return *mData; }

private:
  std::unique_ptr<plat::db::ProxyData> mData;
};

class AcDbProxyEntity : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbProxyEntity);

  enum ProxyFlags {
    kNoOperation = 0,
    kEraseAllowed = 0x1,
    kTransformAllowed = 0x2,
    kColorChangeAllowed = 0x4,
    kLayerChangeAllowed = 0x8,
    kLinetypeChangeAllowed = 0x10,
    kLinetypeScaleChangeAllowed = 0x20,
    kVisibilityChangeAllowed = 0x40,
    kCloningAllowed = 0x80,
    kLineWeightChangeAllowed = 0x100,
    kPlotStyleNameChangeAllowed = 0x200,
    kAllButCloningAllowed = 0x37F,
    kAllAllowedBits = 0x3FF,
    kDisableProxyWarning = 0x400,
    kMaterialChangeAllowed = 0x800,
  };

  AcDbProxyEntity();
  ~AcDbProxyEntity() override;

  virtual int proxyFlags() const;
  virtual const ACHAR* originalClassName() const;
  virtual const ACHAR* originalDxfName() const;
  virtual const ACHAR* applicationDescription() const;
  virtual Acad::ErrorStatus getReferenceObjectIds(AcArray<AcDbObjectId>& ids) const;

  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // Draws the graphics the entity was read with (nothing without them).
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  plat::db::ProxyData& proxyData() const { return *mData; }

private:
  std::unique_ptr<plat::db::ProxyData> mData;
};
