// krv_make_geometry: writes a drawing of the geometry module's curve
// entities in the binary format (DXF carries only their entity part):
// geometry curves of every kind, segmented curves and an axis, made through
// the module's interfaces the way the element modules make them.
//   krv_make_geometry FOLDER    writes FOLDER/geometry.krvdwg
#include "geomAxis.h"
#include "geomCurve.h"
#include "geomSegmentedCurve.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"

#include <cmath>
#include <cstdio>
#include <string>

using krv::geom::KRV_GeomAxis;
using krv::geom::KRV_GeomCurve;
using krv::geom::KRV_SegmentedCurve;

namespace {

const double kPi = 3.14159265358979323846;

// Takes ownership: the curve is deleted with its last shared pointer, so it must come from new and
// have no other owner.
boost::shared_ptr<AcDbCurve> curve(AcDbCurve* c) { return boost::shared_ptr<AcDbCurve>(c); }

// Consumes the entity, which is closed after the append or deleted on failure; callers must not
// use the pointer afterwards.
bool addToModelSpace(AcDbDatabase* db, AcDbEntity* entity)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return false;
  }
  AcDbObjectId id;
  const Acad::ErrorStatus es = space->appendAcDbEntity(id, entity);
  // Closed before the result is looked at, so that either way the next call can open model space
  // for write again.
  space->close();
  if (es != Acad::eOk) {
    delete entity;
    return false;
  }
  entity->close();
  return true;
}

bool addCurves(AcDbDatabase* db)
{
  bool ok = true;
  // One geometry curve of each kind, in a row.
  auto* line = new KRV_GeomCurve(curve(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0))));
  // Angles are in radians, counter-clockwise: this half circle runs from (9, 0) over (7, 2) to (5,
  // 0).
  auto* arc = new KRV_GeomCurve(curve(new AcDbArc(AcGePoint3d(7, 0, 0), 2.0, 0.0, kPi)));
  auto* circle = new KRV_GeomCurve(curve(new AcDbCircle(AcGePoint3d(12, 1, 0), AcGeVector3d::kZAxis, 1.5)));
  AcGePoint3dArray fit;
  for (const AcGePoint3d& p : {AcGePoint3d(15, 0, 0), AcGePoint3d(16, 2, 0), AcGePoint3d(18, 1, 0),
                               AcGePoint3d(19, 3, 0)})
    fit.append(p);
  auto* spline = new KRV_GeomCurve(curve(new AcDbSpline(fit)));
  auto* pline = new AcDbPolyline;
  pline->addVertexAt(0, AcGePoint2d(21, 0), 0.0);
  // A bulge is the tangent of a quarter of the arc's angle and belongs to the edge leaving its
  // vertex. With 0.5 on the edge of length 3 to (24, 3), the arc rises 0.5 * 3 / 2 = 0.75 and
  // passes through (24.75, 1.5).
  pline->addVertexAt(1, AcGePoint2d(24, 0), 0.5);
  pline->addVertexAt(2, AcGePoint2d(24, 3), 0.0);
  pline->addVertexAt(3, AcGePoint2d(21, 3), 0.0);
  pline->setClosed(true);
  auto* polyline = new KRV_GeomCurve(curve(pline));
  // The call stands before "&& ok" so that the remaining curves are still added, or deleted, after
  // one has failed; the other order would skip them and leave them without an owner.
  for (KRV_GeomCurve* c : {line, arc, circle, spline, polyline})
    ok = addToModelSpace(db, c) && ok;

  // A segmented curve: line, tangent arc, line; and a rectangle.
  auto* chain = new KRV_SegmentedCurve;
  chain->appendSegment(KRV_SegmentedCurve::createSegment(curve(new AcDbLine(AcGePoint3d(0, -8, 0),
                                                                            AcGePoint3d(6, -8, 0)))),
                       0);
  // Starts where the line ends and meets it tangentially: from the centre (6, -5) with radius 3,
  // -90 degrees gives (6, -8) and 0 degrees gives (9, -5), where the next line goes straight up.
  // Moving one piece means moving its neighbours.
  chain->appendSegment(
      KRV_SegmentedCurve::createSegment(curve(new AcDbArc(AcGePoint3d(6, -5, 0), 3.0, -kPi / 2, 0.0))), 0);
  chain->appendSegment(KRV_SegmentedCurve::createSegment(curve(new AcDbLine(AcGePoint3d(9, -5, 0),
                                                                            AcGePoint3d(9, -1, 0)))),
                       0);
  ok = addToModelSpace(db, chain) && ok;
  auto* rectangle = new KRV_SegmentedCurve;
  rectangle->makeRectangleUCS(AcGePoint3d(12, -8, 0), AcGePoint3d(18, -4, 0));
  ok = addToModelSpace(db, rectangle) && ok;

  // An axis along a rising alignment, with one attached record.
  auto axis = KRV_GeomAxis::create();
  axis->common().setData("A1", 0.0, 20.0, 20.0, AcGeVector3d::kZAxis, 0);
  std::deque<KRV_GeomAxis::GeomPoint> points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, -14, 0), AcGePoint3d(8, -13, 0.5), AcGePoint3d(16, -15, 1.0),
                               AcGePoint3d(22, -14, 1.2)})
    points.push_back({p, 0, 0.0});
  axis->setGeomPoints(points);
  // The 7 matches the letters of "section" without the terminating zero, so text and number change
  // together.
  axis->addBlob(krv::Blob("section", 7));
  // release() gives up the holder's ownership; otherwise it would delete an axis that the drawing
  // owns by then.
  ok = addToModelSpace(db, axis.release()) && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // The module comes before the first geometry object is made, as it brings their classes.
  if (!acrxDynamicLinker->loadModule(L"krvigeom201_x64.dbx", false, false)) {
    std::fprintf(stderr, "the geometry module could not be loaded\n");
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  bool ok = addCurves(db);
  const std::string path = std::string(argv[1]) + "/geometry.krvdwg";
  const std::wstring wide = plat::fromUtf8(path);
  // Nothing is written when a curve failed, so a partial drawing does not reach the folder.
  if (ok && plat::writeDrawingFile(db, wide.c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  // Listeners are told while the database is still whole; then it stops being the working one, so
  // that no dangling pointer stays behind after the delete.
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  // Unloaded last, because deleting the database still runs the destructors of the module's
  // entities.
  acrxDynamicLinker->unloadModule(L"krvigeom201_x64.dbx", false);
  return ok ? 0 : 1;
}
