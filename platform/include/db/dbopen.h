#pragma once
#include "acadstrc.h"
#include "db/dbdefs.h"
#include "db/dbid.h"

class AcDbEntity;
class AcDbObject;
class AcRxClass;

// Opening objects by id. Statuses: eNullObjectId for a null id,
// ePermanentlyErased (81) when the id's object is gone, eWasErased (80) for
// an erased object without openErased, eWasOpenForWrite (83) when it is
// open for write, eWasOpenForRead (82) when a write open meets readers,
// eOnLockedLayer (87) for a write open of an entity on a locked layer, and
// eWrongObjectType (46) when the object is not of the class asked for.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedObject = false);
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedObject, const AcRxClass* cls);
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedEntity = false);
Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                 const AcRxClass* cls);

template <class T>
inline Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead,
                                        bool openErased = false)
{
  AcDbObject* opened = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(opened, id, mode, openErased, T::desc());
  obj = es == Acad::eOk ? static_cast<T*>(opened) : nullptr;
  return es;
}

template <>
inline Acad::ErrorStatus acdbOpenObject<AcDbObject>(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                                    bool openErased)
{
  return acdbOpenAcDbObject(obj, id, mode, openErased);
}
