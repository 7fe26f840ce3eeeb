// krv_make_structural: writes a drawing of the structural-element module's
// objects in the binary format (DXF carries only their host part): the
// structural system made as the document sample's (the database "VAVAZ"
// with its records and system parameters), and, linked to that database and
// put on the layers the module names for them, two free structural lines
// forming a corner and three structural points, at the corner and at the
// lines' far ends, and a grouper "Corner" whose rectangle holds them all;
// left of the grouper a structural segmented curve on its own. The files
// beside this one add the plugins, loads, areas (the areas in the roles of
// the area plugins last), the line on an axis and the link lines.
//   krv_make_structural FOLDER    writes FOLDER/structural.krvdwg
#include "areas.h"
#include "axisandlinks.h"
#include "beCurve.h"
#include "beamsandlinks.h"
#include "beGrouper.h"
#include "beSegmentedCurve.h"
#include "beLayers.h"
#include "bePoint.h"
#include "elementloads.h"
#include "freeloads.h"
#include "geometrylinks.h"
#include "layers.h"
#include "movingload.h"
#include "nodztb.h"
#include "sampledrawing.h"
#include "supports.h"
#include "system.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"

#include <boost/make_shared.hpp>

namespace {

using namespace docsample;

// The layers of free structural lines and of structural points without a
// group; the module puts its elements on them, creating none itself.
bool addElementLayers(AcDbDatabase* db)
{
  return structuralsample::addLayers(db, {L"X___IXXX_VAVAZ", L"X___ISPT_VAVAZ"});
}

bool addLines(AcDbDatabase* db)
{
  const AcGePoint3d corner(0, 0, 0);
  for (const AcGePoint3d& end : {AcGePoint3d(10, 0, 0), AcGePoint3d(0, 6, 0)}) {
    auto* line = new krv::be::KRV_BECurve(boost::make_shared<AcDbLine>(corner, end));
    if (!structuralsample::addElement(db, *line, line)) return false;
  }
  return true;
}

bool addPoints(AcDbDatabase* db)
{
  for (const AcGePoint3d& at : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 6, 0)}) {
    auto* point = new krv::be::KRV_BEPoint(at);
    if (!structuralsample::addElement(db, *point, point)) return false;
  }
  return true;
}

bool addGrouper(AcDbDatabase* db)
{
  auto* grouper = new krv::be::KRV_BEGrouper();
  grouper->setName(L"Corner");
  grouper->addSelector(new krv::be::KRV_BEGrouper::AxisAlignedRectangle(
      AcGePoint3d(-1, -1, 0), AcGePoint3d(11, -1, 0), AcGePoint3d(11, 7, 0)));
  return addToModelSpace(db, grouper);
}

// A structural segmented curve on its own, left of the grouper: a chain of
// two lines that is no element (no structural system, no plugins).
bool addSegmentedCurve(AcDbDatabase* db)
{
  auto* chain = new krv::be::KRV_BESegmentedCurve;
  const AcGePoint3d corners[] = {AcGePoint3d(-9, 2, 0), AcGePoint3d(-6, 2, 0), AcGePoint3d(-6, 4, 0)};
  for (int i = 0; i < 2; ++i)
    if (!chain->appendSegment(
            krv::geom::KRV_SegmentedCurve::createSegment(boost::make_shared<AcDbLine>(corners[i], corners[i + 1])), 0)) {
      delete chain;
      return false;
    }
  return addToModelSpace(db, chain);
}

// The coordinate systems the areas, points and link lines show, drawn at
// 0.6 m (the system's default 0.3 m): their axis letters, a fifth of it,
// read on a picture some 20 m wide.
bool showCoordinateSystems(AcDbDatabase* db)
{
  krv::ztb::NodZtb ztb(db);
  if (ztb.open(L"VAVAZ", krv::ztb::kSharedLocking) != ZT_ERR_NONE) return false;
  krv::System system;
  if (!system.updateFrom(ztb)) return false;
  system.updateVisFrom(ztb);
  system.visSettings().setSize(6, 0.6);
  return system.updateVisTo(ztb);
}

}  // namespace

int main(int argc, char** argv)
{
  return makeSampleDrawing(argc, argv, L"krvidorvane201_x64.dbx", "structural-element", "structural.krvdwg", 1.0f,
                           [](AcDbDatabase* db) {
                             return addSystemLayer(db) && showCoordinateSystems(db) && addElementLayers(db) && addLines(db) && addPoints(db) &&
                                    structuralsample::addElementLoads(db) && addGrouper(db) &&
                                    structuralsample::addBeamDataAndLinks(db) && structuralsample::addFreeLoads(db) &&
                                    structuralsample::addSupportsAndPointData(db) &&
                                    structuralsample::addMovingLoad(db) && structuralsample::addGeometryLinks(db) &&
                                    structuralsample::addAreas(db) && structuralsample::addAxisLineAndLinks(db) &&
                                    addSegmentedCurve(db) && structuralsample::addRoleAreas(db);
                           });
}
