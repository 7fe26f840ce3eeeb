// Breaking drawing entities down into independent simple curves, turning
// them into one connected segmented curve, and recognising circles and
// rectangles in region outlines.
#include "geomConvert.h"
#include "geomSegmentedCurve.h"
#include "geomTol.h"
#include "geomUtils.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "ap/commandline.h"
#include "db/dbcircle.h"
#include "db/dbellipse.h"
#include "db/dbline.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbproxy.h"
#include "db/dbspline.h"
#include "ge/gearc3d.h"
#include "ge/gepoly3d.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace krv {
namespace geom {

namespace {

// One tenth of the module's equal-point value.
double fitTolerance()
{
  // Derived from the module tolerance so that fitted curves stay closer to their source than the
  // distance at which two points count as equal. An equalPoint of 0.001 gives 0.0001.
  return 0.1 * gTol().equalPoint();
}

// Extracts the curve pieces of an exploded entity; every piece is deleted.
void extractExploded(const AcDbEntity& entity, CurveList& curves)
{
  AcDbVoidPtrArray pieces;
  // The status is not looked at; an entity that yields no pieces just adds nothing to the list.
  entity.explode(pieces);
  for (void* piece : pieces) {
    // Exploding hands over new objects outside the database, so each must be deleted here. The
    // list must therefore never keep the piece itself, only what extractCurves makes from it.
    std::unique_ptr<AcDbEntity> owned(static_cast<AcDbEntity*>(piece));
    // Pieces that are not curves are dropped, not exploded again, so the breakdown of a non-curve
    // goes one level deep.
    if (AcDbCurve::cast(owned.get()))
      extractCurves(owned.get(), curves);
  }
}

// Handles polylines inside and outside a database, since their vertices are reached in different
// ways.
std::vector<AcGePoint3d> vertexPositions(const AcDb3dPolyline& pline)
{
  std::vector<AcGePoint3d> points;
  std::unique_ptr<AcDbObjectIterator> it(pline.vertexIterator());
  for (it->start(); !it->done(); it->step()) {
    // Vertices of a polyline that is not in a database have no id. They are read straight from the
    // iterator and must not be opened or closed.
    if (it->objectId().isNull()) {
      if (auto* vertex = AcDb3dPolylineVertex::cast(it->entity()))
        points.push_back(vertex->position());
      continue;
    }
    AcDb3dPolylineVertex* vertex = nullptr;
    // The false argument refuses erased vertices, so these fail to open and are skipped like any
    // other vertex that cannot be read.
    if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead, false) != Acad::eOk)
      continue;
    points.push_back(vertex->position());
    // Each successful open needs its close, otherwise the vertex stays open for read and later
    // attempts to write to it fail.
    vertex->close();
  }
  return points;
}

// A simple polyline becomes separate lines, while a curve-fitted or splined one becomes a single
// spline. With fewer than two points nothing is added.
void extract3dPolyline(const AcDb3dPolyline& pline, CurveList& curves)
{
  const std::vector<AcGePoint3d> points = vertexPositions(pline);
  if (points.size() < 2)
    return;
  if (pline.polyType() != AcDb::k3dSimplePoly) {
    AcGePoint3dArray fitPoints;
    for (const AcGePoint3d& p : points)
      fitPoints.append(p);
    // The shared pointer in the list takes ownership before the fit data is set, so no path below
    // needs to delete the spline.
    auto* curveSpline = new AcDbSpline;
    curves.push_back(boost::shared_ptr<AcDbCurve>(curveSpline));
    const AcGeVector3d startTangent, endTangent;
    const double fitTol = fitTolerance();
    krv::arx::checkErrorStatusEqual(curveSpline->setFitData(fitPoints, 3, fitTol, startTangent, endTangent),
                                    Acad::eOk,
                                    "curveSpline->setFitData( fitPoints, 3 , fitTolerance, startTangent, endTangent )",
                                    __FILE__, __LINE__);
    return;
  }
  // The outline counts as closed whatever the polyline's flag says.
  for (size_t i = 0; i < points.size(); ++i)
    curves.push_back(boost::shared_ptr<AcDbCurve>(new AcDbLine(points[i], points[(i + 1) % points.size()])));
}

// Replaces the ellipse or elliptical arc by a spline, going through a chain of points that follows
// it within fitTolerance.
void extractEllipse(const AcDbEllipse& ellipse, CurveList& curves)
{
  const boost::shared_ptr<AcGeCurve3d> arc = createGeCurveFromAcDbCurve(&ellipse);
  KRV_ASSERT(arc.get());
  if (!arc)
    return;
  const AcGePolyline3d approximation(*arc, fitTolerance());
  if (approximation.numFitPoints() < 2)
    return;
  AcGePoint3dArray fitPoints;
  for (int i = 0; i < approximation.numFitPoints(); ++i)
    fitPoints.append(approximation.fitPointAt(i));
  // Order 4 means a cubic, the same degree as the 3 given to setFitData for polylines. The fit
  // tolerance of 0 makes the spline pass through the points, so the deviation comes from the
  // approximation step.
  curves.push_back(boost::shared_ptr<AcDbCurve>(new AcDbSpline(fitPoints, 4, 0.0)));
}

// Opens the entity of an id through the scope; null when it cannot be
// opened, is a proxy or is no entity.
const AcDbEntity* openEntity(KRV_VUVTransactionManager& scope, const AcDbObjectId& id)
{
  // The object is obtained through the scope, so the returned pointer is only to be used while
  // that scope exists.
  AcDbObject* object = nullptr;
  if (scope.getObject(object, id, AcDb::kForRead, false, true) != Acad::eOk || !object)
    return nullptr;
  // A proxy entity is itself an AcDbEntity and would pass the cast below, so it has to be turned
  // away first.
  if (object->isKindOf(AcDbProxyEntity::desc()) || object->isKindOf(AcDbProxyObject::desc()))
    return nullptr;
  return AcDbEntity::cast(object);
}

// Shared loop of both id overloads; target picks the list for an id. The run ends with false at
// the first id that cannot be used or is not a curve, and lists filled up to then keep their
// contents.
template <class TargetFn>
bool extractIds(const AcArray<AcDbObjectId>& ids, TargetFn target)
{
  // Held by pointer so that construction can sit inside the try block while the scope lives on
  // through the loop, where the opened entities are used.
  std::unique_ptr<KRV_VUVTransactionManager> scope;
  try {
    scope.reset(new KRV_VUVTransactionManager(nullptr, false));
  } catch (const std::runtime_error&) {
    return false;  // no working drawing
  }
  for (int i = 0; i < ids.length(); ++i) {
    const AcDbEntity* entity = openEntity(*scope, ids[i]);
    if (!entity)
      return false;
    if (AcDbCurve::cast(entity)) {
      // The target is asked only after the entity has been opened, so the map overload creates no
      // entry for an id that could not be read.
      extractCurves(entity, target(ids[i]));
      continue;
    }
    extractExploded(*entity, target(ids[i]));
    return false;
  }
  return true;
}

// Gives 0 when any of the queries fails, including when the segment wraps no curve, and reports
// nothing.
double segmentLength(const KRV_GeomCurve& seg)
{
  double s = 0.0, e = 0.0, ds = 0.0, de = 0.0;
  if (seg.getStartParam(s) != Acad::eOk || seg.getEndParam(e) != Acad::eOk || seg.getDistAtParam(s, ds) != Acad::eOk ||
      seg.getDistAtParam(e, de) != Acad::eOk)
    return 0.0;
  return std::fabs(de - ds);
}

}  // namespace

// Appends to the list without clearing it. The order of the tests matters: polylines and ellipses
// are curves too, and would be copied whole if the general AcDbCurve test came first. A null
// entity adds nothing and counts as success.
bool extractCurves(const AcDbEntity* entity, CurveList& curves)
{
  if (!entity)
    return true;
  if (const KRV_SegmentedCurve* segmented = KRV_SegmentedCurve::cast(entity)) {
    // Each segment's wrapped curve is broken down again, so an ellipse inside a segmented curve
    // also ends up as a spline. A segment without a curve is caught by the null test above.
    for (size_t i = 0; i < segmented->getSegmentCount(); ++i)
      if (const KRV_GeomCurve* seg = segmented->getSegmentAt(i))
        extractCurves(seg->getCurve(), curves);
    return true;
  }
  if (AcDbPolyline::cast(entity) || AcDb2dPolyline::cast(entity)) {
    // The pieces are lines and arcs, which reach the plain curve branch on the way back in, so the
    // recursion ends there.
    extractExploded(*entity, curves);
    return true;
  }
  if (const AcDb3dPolyline* pline = AcDb3dPolyline::cast(entity)) {
    extract3dPolyline(*pline, curves);
    return true;
  }
  if (const AcDbEllipse* ellipse = AcDbEllipse::cast(entity)) {
    extractEllipse(*ellipse, curves);
    return true;
  }
  if (const AcDbCurve* curve = AcDbCurve::cast(entity)) {
    if (boost::shared_ptr<AcDbCurve> copy = copyCurve(curve))
      curves.push_back(copy);
    return true;
  }
  // Other entities, such as the regions passed in by getCircle and getRectangle, are represented
  // by the curves they explode into.
  extractExploded(*entity, curves);
  return true;
}

bool extractCurves(const AcArray<AcDbObjectId>& ids, CurveList& curves)
{
  return extractIds(ids, [&curves](const AcDbObjectId&) -> CurveList& { return curves; });
}

// Indexing creates the list on first use, so a readable entity without curves still gets an empty
// entry, and an id given twice appends to the same list.
bool extractCurves(const AcArray<AcDbObjectId>& ids, std::map<AcDbObjectId, CurveList>& curves)
{
  return extractIds(ids, [&curves](const AcDbObjectId& id) -> CurveList& { return curves[id]; });
}

// Whatever the curve held before is discarded first, so an entity without curves leaves it empty.
// Callers have to test for that.
void fromEntity(const AcDbEntity& entity, KRV_SegmentedCurve& curve)
{
  curve.clear();
  CurveList curves;
  extractCurves(&entity, curves);
  if (curves.empty())
    return;
  std::deque<KRV_SegmentedCurve::Segment> segments;
  for (const boost::shared_ptr<AcDbCurve>& c : curves)
    segments.push_back(KRV_SegmentedCurve::createSegment(c));
  std::deque<KRV_SegmentedCurve::Segment> chain;
  // Pieces may arrive in any order, while appending needs neighbours to follow each other, so they
  // are sorted into a chain first.
  sortCurvesIntoChain(segments.begin(), segments.end(), chain, AcGeContext::gTol);
  for (const KRV_SegmentedCurve::Segment& seg : chain) {
    if (!curve.appendAtStartOrEnd(seg, KRV_SegmentedCurve::AF_SNAP_ENDPOINT))
      acutPrintf(L"WARNING: Failed to append a sub curve.\n");
    // Once the outline closes there is no free end left to append to. If four sides close it, a
    // fifth piece in the chain is ignored.
    if (curve.isClosed())
      break;
  }
}

bool getCircle(const AcDbRegion& region, double& radius, AcGePoint3d* centre, AcGeVector3d* normal)
{
  KRV_SegmentedCurve outline;
  fromEntity(region, outline);
  if (outline.empty() || !outline.isClosed())
    return false;
  return getCircle(outline, radius, centre, normal);
}

// Accepts a closed outline in three forms: one full circle, more than four equal straight sides,
// or arcs sharing centre and radius. The outputs are written only on success, and centre and
// normal may be null.
bool getCircle(const KRV_SegmentedCurve& curve, double& radius, AcGePoint3d* centre, AcGeVector3d* normal)
{
  if (curve.empty() || !curve.isClosed())
    return false;
  const size_t n = curve.getSegmentCount();
  auto answer = [&](double r, const AcGePoint3d& c, const AcGeVector3d& v) {
    radius = r;
    if (centre)
      *centre = c;
    if (normal)
      *normal = v;
    return true;
  };
  if (n == 1 && curve.getSegmentAt(0)->getCurveType() == CT_CIRCLE) {
    const AcDbCircle* circ = AcDbCircle::cast(curve.getSegmentAt(0)->getCurve());
    KRV_ASSERT(circ);
    if (!circ)
      return false;
    return answer(circ->radius(), circ->center(), circ->normal());
  }
  // Four equal sides are left out, so a square is not taken for a circle. The circle runs through
  // the first three corners: a regular hexagon with sides of 2 gives a radius of 2.
  if (n > 4) {
    const AcGeCircArc3d circle(curve.getSegmentAt(0)->startPoint(), curve.getSegmentAt(1)->startPoint(),
                               curve.getSegmentAt(2)->startPoint());
    const double l0 = curve.getSegmentAt(0)->length();
    bool regular = true;
    for (size_t i = 1; i < n && regular; ++i) {
      const KRV_GeomCurve* seg = curve.getSegmentAt(i);
      regular = seg->getCurveType() == CT_LINE && tolerantEqual(seg->length(), l0, gTol().equalPoint());
    }
    // Otherwise the arc test below still gets its turn, and there the first segment that is not an
    // arc ends the search.
    if (regular)
      return answer(circle.radius(), circle.center(), circle.normal());
  }
  const AcDbArc* first = nullptr;
  for (size_t i = 0; i < n; ++i) {
    const KRV_GeomCurve* seg = curve.getSegmentAt(i);
    if (seg->getCurveType() != CT_ARC)
      return false;
    const AcDbArc* arc = AcDbArc::cast(seg->getCurve());
    if (!arc)
      continue;
    if (!first) {
      first = arc;
      continue;
    }
    // Later arcs are compared with the first one, not with their neighbour, so small differences
    // cannot add up around the outline. Two half circles about one centre with radius 5 give 5.
    if (!arc->center().isEqualTo(first->center(), gTol()) ||
        std::fabs(arc->radius() - first->radius()) > gTol().equalVector())
      return false;
  }
  if (!first)
    return false;
  return answer(first->radius(), first->center(), first->normal());
}

// The outline must close with exactly four segments and have a right angle at each corner. The
// outputs stay untouched when it does not.
bool getRectangle(const AcDbRegion& region, AcGeVector2d& size, AcGeVector3d& xDir, AcGeVector3d& yDir)
{
  KRV_SegmentedCurve outline;
  fromEntity(region, outline);
  if (!outline.isClosed() || outline.getSegmentCount() != 4)
    return false;
  for (size_t i = 0; i < 4; ++i) {
    const AcGeVector3d end = getEndTangent(*outline.getSegmentAt(i));
    // The index wraps round, so the last check pairs segment 3 with segment 0, the corner where
    // the outline closes.
    const AcGeVector3d start = getStartTangent(*outline.getSegmentAt((i + 1) % 4));
    if (!end.isPerpendicularTo(start, AcGeContext::gTol))
      return false;
  }
  double lengths[4];
  for (size_t i = 0; i < 4; ++i)
    lengths[i] = segmentLength(*outline.getSegmentAt(i));
  // Opposite sides are paired and the longer one counts: lengths 4, 3, 4, 3 give a size of 4 by 3.
  // The x size belongs to segment 0, the one that supplies xDir, and is not necessarily the
  // larger.
  size.x = std::max(lengths[0], lengths[2]);
  size.y = std::max(lengths[1], lengths[3]);
  xDir = getStartTangent(*outline.getSegmentAt(0));
  yDir = getStartTangent(*outline.getSegmentAt(1));
  return true;
}

}  // namespace geom
}  // namespace krv
