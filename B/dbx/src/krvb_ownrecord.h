#pragma once
// Changing an object's own record while it draws or is being drawn.
//
// An object that changes itself (erases itself, drops a symbol) from within
// its own drawing opens its record for write through a transaction. When
// whoever draws it holds it open for read, that open cannot be had beside
// it: the drawing's own open is then taken to write for the change and
// handed back for reading.
#include "KRV_VUVTransactionManager.h"

#include "db/dbobject.h"

namespace krv::reinf {

// Runs change on the object open for write. Answers eOk when it ran, else
// the status of the open that failed (eNullObjectPointer for an open that
// gave no object).
template <class Change>
Acad::ErrorStatus changeOwnRecord(KRV_VUVTransactionManager& trans, AcDbObject& self, bool unlockLayer,
                                  Change change)
{
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = trans.getObject(object, self.objectId(), AcDb::kForWrite, false, unlockLayer);
  if (es == Acad::eOk) {
    if (!object) return Acad::eNullObjectPointer;
    change(*object);
    return Acad::eOk;
  }
  if (es == Acad::eWasOpenForRead && self.upgradeOpen() == Acad::eOk) {
    change(self);
    self.downgradeOpen();
    return Acad::eOk;
  }
  return es;
}

}  // namespace krv::reinf
