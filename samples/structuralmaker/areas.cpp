// The structural areas of the structural-element sample, below the
// lines: a plane slab with area data and an edge-data record per edge, a
// four-sided patch, a polygon mesh of 3 x 4 points and a loop on
// a NURBS surface, and below them an attribute area, an opening and an
// area to be made planar, each linked to "VAVAZ" and checked.
#include "areas.h"

#include "beArea.h"
#include "beAttributeAreaData.h"
#include "beAreaEdges.h"
#include "beLayers.h"
#include "sampledrawing.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbmesh.h"
#include "db/dbopen.h"
#include "ge/ge.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace structuralsample {

namespace {

using krv::be::KRV_BEArea;

bool outline(KRV_BEArea& area, const std::vector<AcGePoint3d>& corners)
{
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto line = boost::make_shared<AcDbLine>(corners[i], corners[(i + 1) % corners.size()]);
    if (!area.appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(line),
                            krv::geom::KRV_SegmentedCurve::AF_ALLOW_CLOSED))
      return false;
  }
  return true;
}

std::vector<AcGePoint3d> rectangle(double x0, double y0, double x1, double y1)
{
  return {AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y0, 0), AcGePoint3d(x1, y1, 0), AcGePoint3d(x0, y1, 0)};
}

// Appends the area linked to "VAVAZ", checks its geometry and puts it on
// the layer the module names for it.
bool addArea(AcDbDatabase* db, KRV_BEArea* area, AcDbObjectId* appended = nullptr)
{
  area->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  AcDbObjectId id;
  if (!docsample::addToModelSpace(db, area, &id))
    return false;
  if (appended) *appended = id;
  KRV_BEArea* open = nullptr;
  if (acdbOpenObject(open, id, AcDb::kForWrite) != Acad::eOk)
    return false;
  const bool valid = open->checkGeometry();
  krv::be::setElementLayer(*open, krv::CreateOrUpdateLayer::UM_DRAWING, true);
  open->close();
  return valid;
}

// The plugins of that id the running modules give.
void addPlugins(KRV_BEArea& area, std::initializer_list<const char*> ids)
{
  for (const char* id : ids)
    if (boost::shared_ptr<krv::elem::ElementBase::IPlugin> plugin = krv::elem::ElementPluginRegistry::create(id))
      area.addPlugin(plugin);
}

}  // namespace

bool addPlanarArea(AcDbDatabase* db, double x0, double y0, double x1, double y1, AcDbObjectId* appended)
{
  auto* area = new KRV_BEArea;
  if (!outline(*area, rectangle(x0, y0, x1, y1))) {
    delete area;
    return false;
  }
  addPlugins(*area, {"krv.se.area.data", "krv.structuralarea.edgedata.1"});
  auto* edges = dynamic_cast<krv::be::BEPlugin_AreaEdgeData*>(area->getFirstPlugin("krv.structuralarea.edgedata.1"));
  if (!edges) {
    delete area;
    return false;
  }
  edges->resize(area->getSegmentCount());
  return addArea(db, area, appended);
}

namespace {

bool addPatch(AcDbDatabase* db)
{
  auto* area = new KRV_BEArea;
  area->setSurfaceType(KRV_BEArea::ST_QUADRILATERAL_PATCH);
  if (!outline(*area, rectangle(-4, -11, 1, -6))) {
    delete area;
    return false;
  }
  return addArea(db, area);
}

// The mesh is made in the drawing for its vertices and erased once the
// area holds its points.
bool addMesh(AcDbDatabase* db)
{
  AcGePoint3dArray points;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      points.append(AcGePoint3d(2 + j, -11 + 2.5 * i, 0));
  AcDbObjectId meshId;
  if (!docsample::addToModelSpace(
          db, new AcDbPolygonMesh(AcDb::kSimpleMesh, 3, 4, points, Adesk::kFalse, Adesk::kFalse), &meshId))
    return false;
  AcDbPolygonMesh* mesh = nullptr;
  if (acdbOpenObject(mesh, meshId, AcDb::kForWrite) != Acad::eOk)
    return false;
  auto* area = new KRV_BEArea;
  const bool set = area->setGeometry(*mesh);
  mesh->erase();
  mesh->close();
  if (!set) {
    delete area;
    return false;
  }
  return addArea(db, area);
}

bool addNurbsLoop(AcDbDatabase* db)
{
  AcGePoint3dArray corners;
  for (const AcGePoint3d& p : {AcGePoint3d(6, -11, 0), AcGePoint3d(6, -6, 0), AcGePoint3d(11, -11, 0),
                               AcGePoint3d(11, -6, 0)})
    corners.append(p);
  AcGeDoubleArray knots;
  for (double k : {0.0, 0.0, 1.0, 1.0})
    knots.append(k);
  const AcGeNurbSurface surface(1, 1, AcGe::kOpen, AcGe::kOpen, 2, 2, corners, AcGeDoubleArray(),
                                AcGeKnotVector(knots), AcGeKnotVector(knots));
  auto* area = new KRV_BEArea;
  if (!outline(*area, rectangle(7, -10, 10, -7)) || !area->setGeometry(surface)) {
    delete area;
    return false;
  }
  return addArea(db, area);
}

// A rectangle of 5 by 4 whose lower left corner is at x along the row
// below the others, with the plugins of those ids.
KRV_BEArea* roleArea(double x, std::initializer_list<const char*> ids)
{
  auto* area = new KRV_BEArea;
  if (!outline(*area, rectangle(x, -17, x + 5, -13))) {
    delete area;
    return nullptr;
  }
  addPlugins(*area, ids);
  return area;
}

}  // namespace

bool addRoleAreas(AcDbDatabase* db)
{
  KRV_BEArea* attributes = roleArea(-10, {"krv.se.attribute_area.data"});
  auto* data = attributes ? dynamic_cast<krv::be::BEPlugin_AttributeAreaData*>(
                                attributes->getFirstPlugin("krv.se.attribute_area.data"))
                          : nullptr;
  if (!data) {
    delete attributes;
    return false;
  }
  using Attribute = krv::be::BEPlugin_AttributeAreaData;
  data->setBitpattern((1 << Attribute::ATTR_GROUP) | (1 << Attribute::ATTR_THICKNESS) |
                      (1 << Attribute::ATTR_MESHING));
  data->setGroupId(3);
  data->pAreaData()->setThickness(0.25);
  if (!addArea(db, attributes)) return false;
  // The other two carry a plugin without data each.
  const struct {
    double x;
    const char* id;
  } marked[] = {{-4, "krv.se.opening.data"}, {2, "krv.se.area.make_planar"}};
  for (const auto& m : marked) {
    KRV_BEArea* area = roleArea(m.x, {m.id});
    if (area && !area->getFirstPlugin(m.id)) {
      delete area;
      return false;
    }
    if (!area || !addArea(db, area)) return false;
  }
  return true;
}

bool addAreas(AcDbDatabase* db)
{
  // The four areas in a row below the corner and its axis, within its width,
  // so that the picture is about as wide as the corner with its loads.
  return addPlanarArea(db, -10, -10, -5, -6) && addPatch(db) && addMesh(db) && addNurbsLoop(db);
}

}  // namespace structuralsample
