#pragma once
#include "acarray.h"
#include "db/dbdefs.h"
#include "db/dbid.h"

class AcRxClass;

// A sub-entity (face, edge, vertex or a class-defined part) of an entity.
class AcDbSubentId {
public:
  AcDbSubentId() = default;
  AcDbSubentId(AcDb::SubentType type, Adesk::GsMarker index) : mType(type), mIndex(index) {}
  AcDbSubentId(AcRxClass* typeClass, Adesk::GsMarker index)
      : mType(AcDb::kClassSubentType), mIndex(index), mTypeClass(typeClass)
  {
  }

  AcDb::SubentType type() const { return mType; }
  void setType(AcDb::SubentType type) { mType = type; }
  AcRxClass* typeClass() const { return mTypeClass; }
  void setTypeClass(AcRxClass* typeClass)
  {
    mTypeClass = typeClass;
    mType = AcDb::kClassSubentType;
  }
  Adesk::GsMarker index() const { return mIndex; }
  void setIndex(Adesk::GsMarker index) { mIndex = index; }

  bool operator==(const AcDbSubentId& o) const
  {
    return mType == o.mType && mIndex == o.mIndex && mTypeClass == o.mTypeClass;
  }
  bool operator!=(const AcDbSubentId& o) const { return !(*this == o); }

private:
  AcDb::SubentType mType = AcDb::kNullSubentType;
  Adesk::GsMarker mIndex = 0;
  AcRxClass* mTypeClass = nullptr;
};

// A sub-entity reached through a path of ids: the outermost insert first,
// the entity itself last.
class AcDbFullSubentPath {
public:
  AcDbFullSubentPath() = default;
  AcDbFullSubentPath(AcDb::SubentType type, Adesk::GsMarker index) : mSubentId(type, index) {}
  AcDbFullSubentPath(AcDbObjectId entId, AcDb::SubentType type, Adesk::GsMarker index);
  AcDbFullSubentPath(AcDbObjectId entId, AcDbSubentId subentId);
  AcDbFullSubentPath(const AcArray<AcDbObjectId>& objectIds, AcDbSubentId subentId)
      : mObjectIds(objectIds), mSubentId(subentId)
  {
  }

  void objectIds(AcArray<AcDbObjectId>& objectIds) const { objectIds = mObjectIds; }
  AcArray<AcDbObjectId>& objectIds() { return mObjectIds; }
  const AcArray<AcDbObjectId>& objectIds() const { return mObjectIds; }
  const AcDbSubentId& subentId() const { return mSubentId; }
  AcDbSubentId& subentId() { return mSubentId; }
  void setSubentId(const AcDbSubentId& subentId) { mSubentId = subentId; }

  bool operator==(const AcDbFullSubentPath& o) const
  {
    return mSubentId == o.mSubentId && mObjectIds == o.mObjectIds;
  }
  bool operator!=(const AcDbFullSubentPath& o) const { return !(*this == o); }

private:
  AcArray<AcDbObjectId> mObjectIds;
  AcDbSubentId mSubentId;
};

using AcDbFullSubentPathArray = AcArray<AcDbFullSubentPath>;

extern const AcDbSubentId kNullSubentId;
extern const AcDbFullSubentPath kNullSubent;
