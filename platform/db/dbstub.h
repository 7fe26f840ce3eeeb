#pragma once
#include "db/dbhandle.h"

#include <cstdint>

class AcDbDatabase;
class AcDbObject;
class AcRxClass;

// What an object id points at: one per handle of a database, owned by the
// database and kept for its lifetime, also after its object is gone.
class AcDbStub {
public:
  AcDbDatabase* database = nullptr;
  AcDbHandle handle;
  AcDbObject* object = nullptr;      // null: not (yet) created, or gone
  AcRxClass* objectClass = nullptr;  // known even while object is null
  bool erased = false;
  bool gone = false;                 // the object was deleted for good
  bool referenced = false;           // marked by acdbSetReferenced
};
