/*
 * Declares the callbacks through which other code hears of changes to an object, an entity or a
 * whole database. A listener derives from one of the three classes, whose constructors are
 * protected, and overrides the callbacks it needs, since none is pure. The entity reactor adds to
 * the object reactor's callbacks, while the database reactor is a separate branch that passes the
 * database with each event.
 */
#pragma once
#include "adesk.h"
#include "db/dbid.h"
#include "rx/rxobject.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbObject;

// Transient reactor of an object: told about changes while it is attached.
class AcDbObjectReactor : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbObjectReactor);
  ~AcDbObjectReactor() override = default;

  virtual void cancelled(const AcDbObject* dbObj);
  virtual void copied(const AcDbObject* dbObj, const AcDbObject* newObj);
  // One callback serves both directions: erasing is false when an erased object is brought back,
  // so an override has to test it.
  virtual void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true);
  virtual void goodbye(const AcDbObject* dbObj);
  virtual void openedForModify(const AcDbObject* dbObj);
  virtual void modified(const AcDbObject* dbObj);
  virtual void subObjModified(const AcDbObject* dbObj, const AcDbObject* subObj);
  virtual void modifyUndone(const AcDbObject* dbObj);
  virtual void modifiedXData(const AcDbObject* dbObj);
  virtual void unappended(const AcDbObject* dbObj);
  virtual void reappended(const AcDbObject* dbObj);
  // Takes an id, not a pointer as the callbacks above do, since a pointer to a closed object is
  // not for use.
  virtual void objectClosed(const AcDbObjectId objId);

protected:
  AcDbObjectReactor() = default;
};

class AcDbEntityReactor : public AcDbObjectReactor {
public:
  ACRX_DECLARE_MEMBERS(AcDbEntityReactor);
  ~AcDbEntityReactor() override = default;

  virtual void modifiedGraphics(const AcDbEntity* dbEnt);
  virtual void dragCloneToBeDeleted(const AcDbEntity* originalObj, const AcDbEntity* clone);

protected:
  AcDbEntityReactor() = default;
};

// Reactor of a whole database.
class AcDbDatabaseReactor : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor);
  ~AcDbDatabaseReactor() override = default;

  virtual void objectAppended(const AcDbDatabase* db, const AcDbObject* dbObj);
  virtual void objectUnAppended(const AcDbDatabase* db, const AcDbObject* dbObj);
  virtual void objectReAppended(const AcDbDatabase* db, const AcDbObject* dbObj);
  virtual void objectOpenedForModify(const AcDbDatabase* db, const AcDbObject* dbObj);
  virtual void objectModified(const AcDbDatabase* db, const AcDbObject* dbObj);
  virtual void objectErased(const AcDbDatabase* db, const AcDbObject* dbObj, Adesk::Boolean erased = true);
  virtual void headerSysVarWillChange(const AcDbDatabase* db, const ACHAR* name);
  // The success flag tells whether the change announced by headerSysVarWillChange went through.
  virtual void headerSysVarChanged(const AcDbDatabase* db, const ACHAR* name, Adesk::Boolean success);
  virtual void goodbye(const AcDbDatabase* db);

protected:
  AcDbDatabaseReactor() = default;
};
