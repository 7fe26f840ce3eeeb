/*
 * Gives the object, entity and database reactors empty bodies for their notifications. A derived
 * reactor overrides the ones it wants; the rest return without touching their arguments, so a
 * notification that was not overridden has no effect. The bodies share no state and do not call
 * one another.
 */
#include "db/dbreactor.h"

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbObjectReactor)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbEntityReactor)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbDatabaseReactor)

// Reactors hear nothing unless they override a notification.

void AcDbObjectReactor::cancelled(const AcDbObject*) {}
void AcDbObjectReactor::copied(const AcDbObject*, const AcDbObject*) {}
void AcDbObjectReactor::erased(const AcDbObject*, Adesk::Boolean) {}
void AcDbObjectReactor::goodbye(const AcDbObject*) {}
void AcDbObjectReactor::openedForModify(const AcDbObject*) {}
void AcDbObjectReactor::modified(const AcDbObject*) {}
void AcDbObjectReactor::subObjModified(const AcDbObject*, const AcDbObject*) {}
void AcDbObjectReactor::modifyUndone(const AcDbObject*) {}
void AcDbObjectReactor::modifiedXData(const AcDbObject*) {}
void AcDbObjectReactor::unappended(const AcDbObject*) {}
void AcDbObjectReactor::reappended(const AcDbObject*) {}
// Gets an id where the other object notifications get a pointer, so an override has to open the
// object if it needs its data.
void AcDbObjectReactor::objectClosed(const AcDbObjectId) {}

void AcDbEntityReactor::modifiedGraphics(const AcDbEntity*) {}
void AcDbEntityReactor::dragCloneToBeDeleted(const AcDbEntity*, const AcDbEntity*) {}

// The database comes first, letting one reactor attached to several drawings tell which of them
// reports.
void AcDbDatabaseReactor::objectAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectUnAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectReAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectOpenedForModify(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectModified(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean) {}
void AcDbDatabaseReactor::headerSysVarWillChange(const AcDbDatabase*, const ACHAR*) {}
void AcDbDatabaseReactor::headerSysVarChanged(const AcDbDatabase*, const ACHAR*, Adesk::Boolean) {}
void AcDbDatabaseReactor::goodbye(const AcDbDatabase*) {}
