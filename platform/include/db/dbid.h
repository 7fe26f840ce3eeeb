#pragma once
#include "adesk.h"
#include "db/dbhandle.h"

class AcDbDatabase;
class AcDbStub;
class AcRxClass;

// Identifies an object of a drawing database for the lifetime of that
// database. An id stays valid after its object is erased; it becomes
// meaningless once its database is destroyed.
//
// Ordering is deterministic and independent of memory addresses: ids compare
// by the creation order of their databases, then by handle. The null id sorts
// before every other id.
class AcDbObjectId {
public:
  AcDbObjectId() = default;
  AcDbObjectId(const AcDbStub* stub) : mStub(const_cast<AcDbStub*>(stub)) {}

  static const AcDbObjectId kNull;

  bool isNull() const { return mStub == nullptr; }
  void setNull() { mStub = nullptr; }
  // A non-null id whose object exists (possibly erased).
  bool isValid() const;
  bool isErased() const;
  // Erased, or owned (directly or further up) by an erased object.
  bool isEffectivelyErased() const;
  bool isResident() const;
  // The class of the object, known without opening it; null for a null id
  // or an id whose class is not known.
  AcRxClass* objectClass() const;
  bool isDerivedFrom(const AcRxClass* cls) const;

  AcDbDatabase* database() const;
  AcDbDatabase* originalDatabase() const { return database(); }
  AcDbHandle handle() const;
  AcDbHandle nonForwardedHandle() const { return handle(); }

  // The id as an integer (as an entity name carries it) and back.
  Adesk::IntPtr asOldId() const { return reinterpret_cast<Adesk::IntPtr>(mStub); }
  AcDbObjectId& setFromOldId(Adesk::IntPtr oldId)
  {
    mStub = reinterpret_cast<AcDbStub*>(oldId);
    return *this;
  }

  operator AcDbStub*() const { return mStub; }

  bool operator==(const AcDbObjectId& o) const { return mStub == o.mStub; }
  bool operator!=(const AcDbObjectId& o) const { return mStub != o.mStub; }
  bool operator<(const AcDbObjectId& o) const;
  bool operator>(const AcDbObjectId& o) const { return o < *this; }
  bool operator<=(const AcDbObjectId& o) const { return !(o < *this); }
  bool operator>=(const AcDbObjectId& o) const { return !(*this < o); }
  bool operator==(const AcDbStub* stub) const { return mStub == stub; }
  bool operator!=(const AcDbStub* stub) const { return mStub != stub; }

protected:
  AcDbStub* mStub = nullptr;
};

// The four reference kinds an object files. They differ only in what the
// filers and the cloning machinery do with them.
class AcDbHardOwnershipId : public AcDbObjectId {
public:
  AcDbHardOwnershipId() = default;
  AcDbHardOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
  AcDbHardOwnershipId(const AcDbStub* stub) : AcDbObjectId(stub) {}
  AcDbHardOwnershipId& operator=(const AcDbObjectId& id)
  {
    AcDbObjectId::operator=(id);
    return *this;
  }
};

class AcDbSoftOwnershipId : public AcDbObjectId {
public:
  AcDbSoftOwnershipId() = default;
  AcDbSoftOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
  AcDbSoftOwnershipId(const AcDbStub* stub) : AcDbObjectId(stub) {}
  AcDbSoftOwnershipId& operator=(const AcDbObjectId& id)
  {
    AcDbObjectId::operator=(id);
    return *this;
  }
};

class AcDbHardPointerId : public AcDbObjectId {
public:
  AcDbHardPointerId() = default;
  AcDbHardPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
  AcDbHardPointerId(const AcDbStub* stub) : AcDbObjectId(stub) {}
  AcDbHardPointerId& operator=(const AcDbObjectId& id)
  {
    AcDbObjectId::operator=(id);
    return *this;
  }
};

class AcDbSoftPointerId : public AcDbObjectId {
public:
  AcDbSoftPointerId() = default;
  AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
  AcDbSoftPointerId(const AcDbStub* stub) : AcDbObjectId(stub) {}
  AcDbSoftPointerId& operator=(const AcDbObjectId& id)
  {
    AcDbObjectId::operator=(id);
    return *this;
  }
};

#include "acarray.h"
using AcDbObjectIdArray = AcArray<AcDbObjectId>;
