#pragma once
#include "rx/rxdict.h"

class AcDbDatabase;
class AcDbIdMapping;

// Notifications the host sends about every database. Every one does nothing
// by default; a reactor overrides what it needs.
class AcRxEventReactor : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxEventReactor);

  virtual void dwgFileOpened(AcDbDatabase* db, ACHAR* fileName);
  virtual void initialDwgFileOpenComplete(AcDbDatabase* db);
  virtual void dxfInComplete(AcDbDatabase* db);
  virtual void databaseToBeDestroyed(AcDbDatabase* db);
  virtual void beginSave(AcDbDatabase* db, const ACHAR* intendedName);
  virtual void saveComplete(AcDbDatabase* db, const ACHAR* actualName);
  virtual void abortSave(AcDbDatabase* db);
  virtual void beginDeepClone(AcDbDatabase* to, AcDbIdMapping& idMap);
  virtual void beginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus* status);
  virtual void abortDeepClone(AcDbIdMapping& idMap);
  virtual void endDeepClone(AcDbIdMapping& idMap);
};

// The "AcRxEvent" entry of the system registry. Reactors are kept as a
// multiset: a reactor added twice is called twice for each notification,
// and each removeReactor takes one of its additions away. The reactor is
// not owned.
class AcRxEvent : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxEvent);
  virtual void addReactor(AcRxEventReactor* reactor) = 0;
  virtual void removeReactor(AcRxEventReactor* reactor) = 0;
};

#define acrxEvent AcRxEvent::cast(acrxSysRegistry()->at(ACRX_EVENT_OBJ))

// Sending the notifications (the database and the host program do). Every
// reactor added when the notification starts is called once per addition,
// unless it is removed before its turn.
namespace plat {
void fireDwgFileOpened(AcDbDatabase* db, const ACHAR* fileName);
void fireInitialDwgFileOpenComplete(AcDbDatabase* db);
void fireDxfInComplete(AcDbDatabase* db);
void fireDatabaseToBeDestroyed(AcDbDatabase* db);
void fireBeginSave(AcDbDatabase* db, const ACHAR* intendedName);
void fireSaveComplete(AcDbDatabase* db, const ACHAR* actualName);
void fireAbortSave(AcDbDatabase* db);
void fireBeginDeepClone(AcDbDatabase* to, AcDbIdMapping& idMap);
// Reactors may set *status to an error; every reactor is still called.
void fireBeginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus* status);
void fireAbortDeepClone(AcDbIdMapping& idMap);
void fireEndDeepClone(AcDbIdMapping& idMap);
}  // namespace plat
