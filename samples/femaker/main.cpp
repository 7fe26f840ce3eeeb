// krv_make_fe: writes a drawing of the finite-element module's objects in
// the binary format: the structural system made as the document sample's
// (the database "VAVAZ" with its records and system parameters), its display
// settings switching nodes, supports, node numbers and quads on, the layer
// X___0001_VAVAZ naming that database, and on that layer four numbered
// nodes, the first of them supported in its three translations.
//   krv_make_fe FOLDER    writes FOLDER/fe.krvdwg
#include "KRV_CWzqNode.h"
#include "nodztb.h"
#include "structuralsystem.h"
#include "system.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"

#include <cstdio>
#include <string>

namespace {

using namespace docsample;

// The layer whose name after its ninth character names the database.
const wchar_t* const kSystemLayer = L"X___0001_VAVAZ";

// Display switches: elements, supports, nodes, quads, node numbers.
const unsigned kShownSwitches[] = {0, 3, 21, 26, 41};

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

// The display settings of "VAVAZ" with the finite-element switches on.
bool showFiniteElements(AcDbDatabase* db)
{
  krv::ztb::NodZtb ztb(db);
  if (ztb.open(L"VAVAZ", krv::ztb::kSharedLocking) != ZT_ERR_NONE) return false;
  krv::System system;
  if (!system.updateFrom(ztb)) return false;
  system.updateVisFrom(ztb);
  for (unsigned s : kShownSwitches) system.visSettings().setSwitch(s, 1);
  return system.updateVisTo(ztb);
}

// Appends the entity to model space on the database's layer.
bool addToModelSpace(AcDbDatabase* db, AcDbEntity* entity)
{
  entity->setDatabaseDefaults(db);
  AcDbBlockTableRecord* space = nullptr;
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
  return ok;
}

// A node with the number the companion module's numbering would give it;
// the node takes a number only through such a module.
class NumberedNode : public KRV_CWzqNode {
public:
  explicit NumberedNode(Adesk::UInt32 number) { m_number = number; }
};

bool addNodes(AcDbDatabase* db)
{
  const struct {
    AcGePoint3d point;
    int fix;
  } nodes[] = {{AcGePoint3d(0, 0, 0), 0x78}, {AcGePoint3d(4, 0, 0), 127}, {AcGePoint3d(4, 3, 0), 127},
               {AcGePoint3d(0, 3, 0), 127}};
  Adesk::UInt32 number = 0;
  for (const auto& n : nodes) {
    auto* node = new NumberedNode(++number);
    node->setKnotPoint(n.point);
    node->setKnotFix(n.fix);
    node->setKnotInr(static_cast<int>(number));
    if (!addToModelSpace(db, node)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!acrxDynamicLinker->loadModule(L"krviquilmar201_x64.dbx", false, false)) {
    std::fprintf(stderr, "the finite-element module could not be loaded\n");
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const AcDbObjectId nameDict = makeDatabase(db, L"VAVAZ");
  bool ok = !nameDict.isNull() && addSystemParameters(db, nameDict) && addRecords(db) && showFiniteElements(db) &&
            addSystemLayer(db) && addNodes(db);
  const std::string path = std::string(argv[1]) + "/fe.krvdwg";
  const std::wstring wide(path.begin(), path.end());
  if (ok && plat::writeDrawingFile(db, wide.c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  if (!ok) std::fprintf(stderr, "the drawing could not be made\n");
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadModule(L"krviquilmar201_x64.dbx", false);
  return ok ? 0 : 1;
}
