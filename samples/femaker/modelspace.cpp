/*
 * Gives an entity its database defaults and the system layer, appends it to model space and closes
 * it; on failure the entity is deleted, so callers go on with the id alone.
 */
#include "modelspace.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

namespace femaker {

const wchar_t* const kSystemLayer = L"X___0001_VAVAZ";

bool addToModelSpace(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId* appended)
{
  entity->setDatabaseDefaults(db);
  AcDbBlockTableRecord* space = nullptr;
  // The layer is tried first, so a refusal leaves model space unopened.
  if (entity->setLayer(kSystemLayer) != Acad::eOk ||
      acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return false;
  }
  AcDbObjectId id;
  const bool ok = space->appendAcDbEntity(id, entity) == Acad::eOk;
  if (ok)
    entity->close();
  else
    delete entity;
  space->close();
  if (ok && appended) *appended = id;
  return ok;
}

}  // namespace femaker
