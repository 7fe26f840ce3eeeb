/*
 * Carries a sample maker from its command line to the written file and supplies steps for filling
 * the drawing. makeSampleDrawing builds the structural system in a new working database, passes
 * that to the caller's fill and writes the file only if everything succeeded. Within fill,
 * addSystemLayer must come before addToModelSpace, which places entities on that layer.
 */
#include "sampledrawing.h"

#include "structuralsystem.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"

#include <cstdio>
#include <string>

namespace docsample {

const wchar_t* const kSystemLayer = L"X___0001_VAVAZ";

bool addSystemLayer(AcDbDatabase* db)
{
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(kSystemLayer);
  AcDbObjectId id;
  const bool ok = table->add(id, layer) == Acad::eOk;
  if (ok)
    layer->close();
  else
    delete layer;
  table->close();
  return ok;
}

bool addToModelSpace(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId* appended)
{
  entity->setDatabaseDefaults(db);
  AcDbBlockTableRecord* space = nullptr;
  // Fails when the layer is not in the drawing yet; model space is then never opened, so only the
  // entity needs cleaning up.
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

bool addDashedLinetype(AcDbDatabase* db)
{
  const wchar_t* const name = L"STRICHLINIE";
  AcDbLinetypeTable* table = nullptr;
  if (db->getLinetypeTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  if (table->has(name)) {
    table->close();
    return true;
  }
  auto* linetype = new AcDbLinetypeTableRecord();
  linetype->setName(name);
  linetype->setNumDashes(2);
  linetype->setDashLengthAt(0, 0.5);
  // A negative length is a gap: 0.5 drawn and 0.25 blank make the pattern length of 0.75.
  linetype->setDashLengthAt(1, -0.25);
  linetype->setPatternLength(0.75);
  AcDbObjectId id;
  const bool ok = table->add(id, linetype) == Acad::eOk;
  if (ok)
    linetype->close();
  else
    delete linetype;
  table->close();
  return ok;
}

int makeSampleDrawing(int argc, char** argv, const wchar_t* module, const char* what, const char* fileName,
                      float unit, const std::function<bool(AcDbDatabase*)>& fill)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!acrxDynamicLinker->loadModule(module, false, false)) {
    std::fprintf(stderr, "the %s module could not be loaded\n", what);
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const AcDbObjectId nameDict = makeDatabase(db, L"VAVAZ");
  // Stops at the first failure; fill comes last, so it finds the system's records in place.
  bool ok = !nameDict.isNull() && addSystemParameters(db, nameDict) && addRecords(db, unit) && fill(db);
  const std::string path = std::string(argv[1]) + "/" + fileName;
  const std::wstring wide = plat::fromUtf8(path);
  if (ok && plat::writeDrawingFile(db, wide.c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  if (!ok) std::fprintf(stderr, "the drawing could not be made\n");
  // A failed run passes through here too. Listeners are told while the database still exists, and
  // the module is unloaded last because deleting the database destroys objects whose code may lie
  // in it.
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadModule(module, false);
  return ok ? 0 : 1;
}

}  // namespace docsample
