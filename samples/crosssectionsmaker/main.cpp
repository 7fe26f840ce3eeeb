// krv_make_crosssections: writes a drawing of the cross-section module's
// entities in the binary format: the structural system made as the document
// sample's (the database "VAVAZ"), its display switches of the cross-section
// titles, vertices and arrows on, the layer X___0001_VAVAZ naming that
// database, the dashed line type of the main axes, and on that layer one
// cross section: its main frame, its calculation object and one entity of
// each of the module's other classes.
//   krv_make_crosssections FOLDER    writes FOLDER/crosssections.krvdwg
#include "KRV_Yqxcalculate.h"
#include "KRV_YqxmainFrame.h"
#include "parts.h"
#include "sampledrawing.h"
#include "system.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "rx/rxdlinkr.h"

#include "nodztb.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace docsample;

// The display switches of the cross-section objects' titles, vertex discs
// and labels, arrows and point references.
const unsigned kShownSwitches[] = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211};

bool showCrossSections(AcDbDatabase* db)
{
  krv::ztb::NodZtb ztb(db);
  if (ztb.open(L"VAVAZ", krv::ztb::kSharedLocking) != ZT_ERR_NONE) return false;
  krv::System system;
  if (!system.updateFrom(ztb)) return false;
  system.updateVisFrom(ztb);
  for (unsigned s : kShownSwitches) system.visSettings().setSwitch(s, 1);
  if (!system.updateVisTo(ztb)) return false;
  // The drawing's systems examined as when the drawing is opened: the
  // entities find "VAVAZ" while they are drawn for the file.
  krv::SystemManager::instance().initFromDatabase(db);
  return true;
}

// The dashed line type of the main axes: dashes of 0.5, gaps of 0.25.
bool addDashedLinetype(AcDbDatabase* db)
{
  AcDbLinetypeTable* table = nullptr;
  if (db->getLinetypeTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  auto* linetype = new AcDbLinetypeTableRecord();
  linetype->setName(L"STRICHLINIE");
  linetype->setNumDashes(2);
  linetype->setDashLengthAt(0, 0.5);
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

// Cross section 1, a thin-walled section from (0,0) to (10,8) with its
// origin at (5,4).
bool addMainFrame(AcDbDatabase* db, AcDbObjectId& id)
{
  auto* frame = new KRV_YqxmainFrame();
  frame->setCsecNumber(1);
  frame->setPointLeftBottom(AcGePoint3d(0, 0, 0));
  frame->setPointRightUpper(AcGePoint3d(10, 8, 0));
  frame->setPointOrigin(AcGePoint3d(5, 4, 0));
  frame->setCurrentCsecType(kKRVYQX_thin);
  return addToModelSpace(db, frame, &id);
}

// The centre of gravity at (4,3) and the shear centre at (6,5), the main
// axes turned by a sixth of a right angle. It names no main frame: a frame's
// extreme points come from the companion application and are not filed, so
// a frame would size it to nothing; without one it draws at size 1 (and
// reports the missing frame).
bool addCalculation(AcDbDatabase* db)
{
  const double angle = std::acos(-1.0) / 12.0;
  return addToModelSpace(db,
                         new KRV_Yqxcalculate(AcGePoint3d(4, 3, 0), AcGePoint3d(6, 5, 0), AcDbObjectId::kNull, angle));
}

}  // namespace

int main(int argc, char** argv)
{
  // The section polygon's parent class comes with the structural-element module.
  if (argc == 2 && !acrxDynamicLinker->loadModule(L"krvidorvane201_x64.dbx", false, false)) {
    std::fprintf(stderr, "the structural-element module could not be loaded\n");
    return 1;
  }
  return makeSampleDrawing(argc, argv, L"krv_brisvane201_x64.dbx", "cross-section", "crosssections.krvdwg", 1.0f,
                           [](AcDbDatabase* db) {
                             AcDbObjectId frame;
                             return showCrossSections(db) && addSystemLayer(db) && addDashedLinetype(db) &&
                                    addMainFrame(db, frame) && addCalculation(db) &&
                                    crosssections::addParts(db, frame, [db](AcDbEntity* e, AcDbObjectId* id) {
                                      return addToModelSpace(db, e, id);
                                    });
                           });
}
