// KRV_GeomCurve: editing (end points, reversal, transforms, grips, splits,
// offsets), explode, intersections and drawing.
#include "geomCurve.h"

#include "GripColors.h"
#include "GripManager.h"
#include "geomUtils.h"
#include "krv_basecheck.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "ge/gearc3d.h"

#include <boost/bind/bind.hpp>

#include <cmath>
#include <vector>

using namespace boost::placeholders;

namespace krv {
namespace geom {

namespace {

// Status of the methods that cannot work while no curve is held.
constexpr Acad::ErrorStatus kNoCurve = Acad::eNullEntityPointer;
// A quarter turn in radians. An angle below it means that two directions point to the same side.
constexpr double kHalfPi = 1.5707963267948966;

void statusCheck(Acad::ErrorStatus es, int line)
{
  krv::base::statusCheck(es, __FILE__, line);
}

// The ends of a wrapped arc before an operation, to turn the arc back when
// the operation reversed it.
class ArcDirectionGuard {
public:
  // Create it before the operation, which must change the arc in place, since the pointer is kept
  // and read again later. With a transform, the stored ends are the ones expected after it. For a
  // null or non-arc curve the guard does nothing.
  ArcDirectionGuard(const AcDbCurve* curve, const AcGeMatrix3d* xform = nullptr)
      : m_arc(AcDbArc::cast(curve))
  {
    if (!m_arc)
      return;
    m_arc->getStartPoint(m_start);
    m_arc->getEndPoint(m_end);
    if (xform) {
      m_start.transformBy(*xform);
      m_end.transformBy(*xform);
    }
  }

  bool isArc() const { return m_arc != nullptr; }

  // True when one end has moved and the opposite end now lies where it was. Stored ends (1,0) and
  // (0,1) against a new start (0,1) and end (1,0) count as reversed; an end merely dragged to a
  // free spot does not.
  bool reversed() const
  {
    if (!m_arc)
      return false;
    AcGePoint3d s, e;
    m_arc->getStartPoint(s);
    m_arc->getEndPoint(e);
    return (!m_start.isEqualTo(s, gTol()) && e.isEqualTo(m_start, gTol())) ||
           (!m_end.isEqualTo(e, gTol()) && s.isEqualTo(m_end, gTol()));
  }

private:
  const AcDbArc* m_arc;
  AcGePoint3d m_start;
  AcGePoint3d m_end;
};

}  // namespace

// Moves the grips lying at the given point, as if a user had dragged them. If no grip is there,
// nothing happens.
void KRV_GeomCurve::moveGripsAt(AcDbEntity& entity, const AcGePoint3d& at, const AcGeVector3d& offset)
{
  AcGePoint3dArray points;
  AcDbIntArray snapModes, geomIds;
  entity.getGripPoints(points, snapModes, geomIds);
  AcDbIntArray indices;
  // Several grips can share one point, as where the ends of a closed curve meet; all of them move
  // together.
  for (int i = 0; i < points.length(); ++i)
    if (points[i].isEqualTo(at, AcGeContext::gTol))
      indices.append(i);
  if (!indices.isEmpty())
    entity.moveGripPointsAt(indices, offset);
}

// Changes the start by the means each kind offers: a setter for lines, a simulated grip drag for
// the others. An object without a curve ends in the report.
void KRV_GeomCurve::setStartPoint(const AcGePoint3d& point)
{
  // A local int hides the member so that the report prints the number under the member's name.
  const int m_curveType = this->m_curveType;
  switch (m_curveType) {
  case CT_LINE:
    if (AcDbLine* line = AcDbLine::cast(m_curve.get()))
      line->setStartPoint(point);
    return;
  case CT_SPLINE: {
    double param = 0.0;
    AcGePoint3d q;
    statusCheck(m_curve->getStartParam(param), __LINE__);
    statusCheck(m_curve->getPointAtParam(param, q), __LINE__);
    // The spline is moved directly, without this object's own grip handling.
    moveGripsAt(*m_curve, q, point - q);
    return;
  }
  case CT_ARC:
  case CT_POLYLINE: {
    const AcGePoint3d q = startPoint();
    // Passing *this sends the drag through subMoveGripPointsAt, which turns an arc back if the
    // drag reversed it.
    moveGripsAt(*this, q, point - q);
    return;
  }
  // A circle has no free ends, so there is nothing to move.
  case CT_CIRCLE: return;
  default: smartassert::createSmartAssert("1==0").setFileContext(__FILE__, __LINE__).printValue(m_curveType, std::string("m_curveType")).debug("unhandled curve type");
  }
}

// Follows setStartPoint case by case, for the other end.
void KRV_GeomCurve::setEndPoint(const AcGePoint3d& point)
{
  const int m_curveType = this->m_curveType;
  switch (m_curveType) {
  case CT_LINE:
    if (AcDbLine* line = AcDbLine::cast(m_curve.get()))
      line->setEndPoint(point);
    return;
  case CT_SPLINE: {
    double param = 0.0;
    AcGePoint3d q;
    statusCheck(m_curve->getEndParam(param), __LINE__);
    statusCheck(m_curve->getPointAtParam(param, q), __LINE__);
    moveGripsAt(*m_curve, q, point - q);
    return;
  }
  case CT_ARC:
  case CT_POLYLINE: {
    const AcGePoint3d q = endPoint();
    moveGripsAt(*this, q, point - q);
    return;
  }
  case CT_CIRCLE: return;
  default: smartassert::createSmartAssert("1==0").setFileContext(__FILE__, __LINE__).printValue(m_curveType, std::string("m_curveType")).debug("unhandled curve type");
  }
}

// Reverses the direction of travel while the shape stays. subTransformBy and the grip methods also
// use it to undo a reversal of an arc.
void KRV_GeomCurve::invert()
{
  KRV_ASSERT(m_curve);
  if (!m_curve)
    return;
  switch (m_curveType) {
  case CT_LINE: {
    AcDbLine* line = AcDbLine::cast(m_curve.get());
    // Both ends are read before either is set; otherwise the first setter would overwrite the
    // value the second needs.
    const AcGePoint3d s = line->startPoint(), e = line->endPoint();
    line->setStartPoint(e);
    line->setEndPoint(s);
    return;
  }
  case CT_ARC: invertArc(); return;
  case CT_CIRCLE: return;
  case CT_POLYLINE: invertPolyline(); return;
  case CT_SPLINE: invertSpline(); return;
  default: {
    const int m_curveType = this->m_curveType;
    smartassert::createSmartAssert("1==0").setFileContext(__FILE__, __LINE__).printValue(m_curveType, std::string("m_curveType")).debug("unhandled curve type");
    onReversed();
  }
  }
}

// The arc from the old end through the old middle to the old start, about
// the opposite normal.
void KRV_GeomCurve::invertArc()
{
  AcDbArc* arc = AcDbArc::cast(m_curve.get());
  AcGePoint3d s, e;
  arc->getStartPoint(s);
  arc->getEndPoint(e);
  const AcGePoint3d c = arc->center();
  const AcGeVector3d n = -arc->normal();
  const AcGeVector3d toEnd = e - c;
  const AcGeVector3d toStart = s - c;
  KRV_ASSERT(fabs(toStart.length() - toEnd.length()) < 0.01);
  if (!toStart.isPerpendicularTo(n, geom::gTol()))
    smartassert::createSmartAssert("toStart.isPerpendicularTo(n,geom::gTol())").setFileContext(__FILE__, __LINE__);
  if (!toEnd.isPerpendicularTo(n, geom::gTol()))
    smartassert::createSmartAssert("toEnd.isPerpendicularTo(n,geom::gTol())").setFileContext(__FILE__, __LINE__);
  // The angle is measured about the flipped normal. For a quarter arc from (1,0) to (0,1) about
  // +z, going from the end back to the start about -z gives half pi.
  double sweep = toEnd.angleTo(toStart, n);
  if (sweep <= 0.0)
    sweep += 2.0 * 3.14159265358979323846;
  // Half the sweep from the old end gives the old middle, (0.707, 0.707) in that example. The
  // third point makes the circle follow the same side as before. The vector is copied because
  // rotateBy changes it in place.
  const AcGePoint3d m = c + AcGeVector3d(toEnd).rotateBy(sweep / 2.0, n);
  const AcGeCircArc3d reversed(e, m, s);
  to_arc(reversed, *arc);
}

// Vertices in reverse order; each segment keeps its shape: bulges change
// sign, start and end widths change places.
void KRV_GeomCurve::invertPolyline()
{
  AcDbPolyline* pline = AcDbPolyline::cast(m_curve.get());
  const unsigned int n = pline->numVerts();
  if (n < 2)
    return;
  struct Vertex {
    AcGePoint2d point;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
  };
  // All vertices are copied first, as the second loop overwrites entries that it still has to
  // read.
  std::vector<Vertex> old(n);
  for (unsigned int i = 0; i < n; ++i) {
    pline->getPointAt(i, old[i].point);
    pline->getBulgeAt(i, old[i].bulge);
    pline->getWidthsAt(i, old[i].startWidth, old[i].endWidth);
  }
  // With four vertices, new segments 0, 1 and 2 take their shape from old segments 2, 1 and 0, and
  // the closing segment 3 keeps old segment 3, run the other way.
  for (unsigned int i = 0; i < n; ++i) {
    // New segment i runs backwards over old segment n - 2 - i; the closing
    // segment of a closed polyline over the old closing one.
    const unsigned int seg = i + 1 < n ? n - 2 - i : n - 1;
    // On an open polyline the last vertex starts no segment, so its bulge and widths are set to
    // zero.
    const bool hasSegment = i + 1 < n || pline->isClosed();
    pline->setPointAt(i, old[n - 1 - i].point);
    // The sign of a bulge tells on which side of the travel direction the arc lies, so it flips
    // with the direction.
    pline->setBulgeAt(i, hasSegment ? -old[seg].bulge : 0.0);
    pline->setWidthsAt(i, hasSegment ? old[seg].endWidth : 0.0, hasSegment ? old[seg].startWidth : 0.0);
  }
}

// Tries three ways in turn: reversing the fit data, the library's reverseCurve, and a new spline
// through sampled points. The first keeps the fit points editable as grips.
void KRV_GeomCurve::invertSpline()
{
  AcDbSpline* elem = AcDbSpline::cast(m_curve.get());
  KRV_ASSERT(elem);
  if (!elem)
    return;
  AcGePoint3dArray fitPoints;
  int degree = 0;
  double fitTolerance = 0.0;
  Adesk::Boolean tangentsExist = false;
  AcGeVector3d startTangent, endTangent;
  if (elem->hasFitData() &&
      elem->getFitData(fitPoints, degree, fitTolerance, tangentsExist, startTangent, endTangent) == Acad::eOk) {
    fitPoints.reverse();
    // The tangents change places as well as sign: the old end tangent, turned round, leads into
    // the new start.
    arx::checkErrorStatusEqual(elem->setFitData(fitPoints, degree, fitTolerance, -endTangent, -startTangent),
                               Acad::eOk, "elem->setFitData(fitPoints, degree, fitTolerance, -startTangent, -endTangent)",
                               __FILE__, __LINE__);
    return;
  }
  if (elem->reverseCurve() != Acad::eOk) {
    // Rebuild the spline through points taken along it in reverse order.
    double ps = 0.0, pe = 0.0, ds = 0.0, de = 0.0;
    if (elem->getStartParam(ps) == Acad::eOk && elem->getEndParam(pe) == Acad::eOk &&
        elem->getDistAtParam(ps, ds) == Acad::eOk && elem->getDistAtParam(pe, de) == Acad::eOk) {
    } else {
      ds = de = 0.0;
    }
    const double len = std::fabs(de - ds);
    // About two samples per unit of length, held between 1 and 1000 intervals: length 10 gives 20
    // intervals and 21 points, length 0.3 gives one interval, length 800 gives 1000.
    const int intervals = std::max(1, std::min(1000, static_cast<int>(2.0 * len)));
    AcGePoint3dArray points;
    for (int i = 0; i <= intervals; ++i) {
      AcGePoint3d pt = AcGePoint3d::kOrigin;
      statusCheck(elem->getPointAtDist(i * len / intervals, pt), __LINE__);
      points.append(pt);
    }
    points.reverse();
    // Tangents are taken from the old spline now, because the reset below destroys it and elem
    // must not be used afterwards.
    const AcGeVector3d oldStart = getStartTangent(*elem);
    const AcGeVector3d oldEnd = getEndTangent(*elem);
    // The constructor wants the order, which is one more than the degree.
    m_curve.reset(new AcDbSpline(points, -oldEnd, -oldStart, elem->degree() + 1, elem->fitTolerance()));
  }
  onReversed();
}

// An AutoCAD arc runs counterclockwise about its normal, so a mirroring can return it with start
// and end exchanged. The guard holds the transformed ends, and invert() restores the direction if
// they come back swapped.
Acad::ErrorStatus KRV_GeomCurve::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  if (!m_curve)
    return Acad::eNotImplementedYet;
  const ArcDirectionGuard guard(m_curve.get(), &xform);
  const Acad::ErrorStatus es = m_curve->transformBy(xform);
  if (guard.reversed())
    invert();
  // Marks the drawn image as outdated so that AutoCAD regenerates it.
  recordGraphicsModified(true);
  return es;
}

// Transforms a copy of the inner curve and puts it in a clone of this object; the object itself
// stays unchanged. The caller owns ent, which is set on success alone.
Acad::ErrorStatus KRV_GeomCurve::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
  assertReadEnabled();
  if (!m_curve)
    return kNoCurve;
  AcDbEntity* copy = nullptr;
  const Acad::ErrorStatus stat = m_curve->getTransformedCopy(xform, copy);
  if (stat != Acad::eOk) {
    statusCheck(stat, __LINE__);
    return stat;
  }
  // If the cast fails, crv is empty and copy is still owned here, hence the delete below;
  // otherwise crv owns it.
  boost::shared_ptr<AcDbCurve> crv(AcDbCurve::cast(copy));
  KRV_ASSERT(crv);
  if (!crv) {
    delete copy;
    return Acad::eInvalidInput;
  }
  KRV_GeomCurve* clone = makeClone();
  if (!clone)
    return Acad::eNotApplicable;
  clone->copyFrom(this);
  // A transformed curve of a class this object cannot hold (an ellipse from
  // a non-uniformly scaled arc) gives no copy.
  if (typeFromCurve(crv.get()) == CT_LAST || !clone->replaceCurve(crv)) {
    delete clone;
    return Acad::eNotApplicable;
  }
  ent = clone;
  return Acad::eOk;
}

// Arcs go to the module's own offset routine, other kinds to the wrapped curve. The results are
// plain curves, not wrapped ones, and belong to the caller.
Acad::ErrorStatus KRV_GeomCurve::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                                 AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (!m_curve)
    return kNoCurve;
  if (const AcDbArc* arc = AcDbArc::cast(m_curve.get())) {
    AcDbArc* result = nullptr;
    const Acad::ErrorStatus stat = getOffsetArcGivenPlaneNormal(*arc, normal, offsetDist, result);
    if (stat == Acad::eOk) {
      offsetCurves.append(result);
      return Acad::eOk;
    }
    statusCheck(stat, __LINE__);
    delete result;
    return stat;
  }
  return m_curve->getOffsetCurvesGivenPlaneNormal(normal, offsetDist, offsetCurves);
}

// Compares the middles of the two curves, halfway by length. With this middle at (0,0) and the
// other at (0,2), direction (0,1) gives angle 0 and true; with the other at (0,-2) the angle is pi
// and the answer false.
bool KRV_GeomCurve::isCurveInDirection(const AcDbCurve& other, const AcGeVector3d& dir) const
{
  const AcGePoint3d p = getPointAtNormalizedDist(0.5);
  double ps = 0.0, pe = 0.0, ds = 0.0, de = 0.0;
  if (other.getStartParam(ps) == Acad::eOk && other.getEndParam(pe) == Acad::eOk &&
      other.getDistAtParam(ps, ds) == Acad::eOk)
    other.getDistAtParam(pe, de);
  AcGePoint3d q;
  other.getPointAtDist((ds + de) / 2.0, q);
  return (q - p).normal(AcGeContext::gTol).angleTo(dir) < kHalfPi;
}

// Offsets towards dir without the caller having to know which sign of dist that is: one sign is
// tried, the side checked, and the other used if needed. offsetCurves should be empty on entry, as
// its first element is tested and all its elements may be deleted.
Acad::ErrorStatus KRV_GeomCurve::getOffsetCurvesGivenDirection(const AcGeVector3d& dir, double dist,
                                                               AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  const AcGePoint3d m = getPointAtNormalizedDist(0.5);
  AcGeVector3d t;
  if (getFirstDeriv(m, t) != Acad::eOk)
    t = AcGeVector3d::kIdentity;
  // A tangent along dir would make the cross product below zero and leave no plane normal. The
  // second derivative, which points to where the curve bends, then takes its place.
  if (t.isParallelTo(dir, AcGeContext::gTol)) {
    const Acad::ErrorStatus es = getSecondDeriv(m, t);
    if (es != Acad::eOk) {
      KRV_ASSERT(0);
      return es;
    }
  }
  // For a line along x and dir along y this gives -z, so the offset plane holds both the curve and
  // the wanted direction.
  const AcGeVector3d n = dir.crossProduct(t).normal(AcGeContext::gTol);
  Acad::ErrorStatus res = getOffsetCurvesGivenPlaneNormal(n, dist, offsetCurves);
  if (res != Acad::eOk)
    return res;
  if (offsetCurves.isEmpty() || !offsetCurves[0]) {
    KRV_ASSERT(0);
    return Acad::eDegenerateGeometry;
  }
  // The first curve stands for the whole result; the others are not tested.
  if (isCurveInDirection(*static_cast<AcDbCurve*>(offsetCurves[0]), dir))
    return Acad::eOk;
  for (void* c : offsetCurves)
    delete static_cast<AcDbCurve*>(c);
  // Emptying the array drops the deleted pointers before the second offset appends to it.
  offsetCurves.setLogicalLength(0);
  res = getOffsetCurvesGivenPlaneNormal(n, -dist, offsetCurves);
  KRV_ASSERT(res == Acad::eOk);
  KRV_ASSERT(!offsetCurves.isEmpty());
  return res;
}

namespace {

// The pieces as new objects of the class of `self`, each owning its piece.
Acad::ErrorStatus wrapPieces(const KRV_GeomCurve& self, Acad::ErrorStatus es, AcDbVoidPtrArray& pieces,
                             AcDbVoidPtrArray& curveSegments)
{
  if (es != Acad::eOk)
    return es;
  for (void* p : pieces) {
    // Held by a shared pointer from the start, so the piece is freed if no segment object can be
    // made for it.
    boost::shared_ptr<AcDbCurve> piece(static_cast<AcDbCurve*>(p));
    // Created through the class descriptor of self, so a derived class gets pieces of its own
    // class. The caller owns the segments.
    KRV_GeomCurve* segment = KRV_GeomCurve::cast(self.isA()->create());
    if (!segment)
      continue;
    segment->replaceCurve(piece);
    curveSegments.append(segment);
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus KRV_GeomCurve::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  if (!m_curve)
    return kNoCurve;
  AcDbVoidPtrArray pieces;
  // wrapPieces takes pieces by reference and the split runs before its body starts, so it sees the
  // filled array whatever the order of evaluation of the arguments.
  return wrapPieces(*this, m_curve->getSplitCurves(params, pieces), pieces, curveSegments);
}

Acad::ErrorStatus KRV_GeomCurve::getSplitCurves(const AcGePoint3dArray& points,
                                                AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  if (!m_curve)
    return kNoCurve;
  AcDbVoidPtrArray pieces;
  return wrapPieces(*this, m_curve->getSplitCurves(points, pieces), pieces, curveSegments);
}

// Other kinds show the grips of the wrapped curve. A spline gets grips made here, whose callbacks
// move one point and carry its index.
Acad::ErrorStatus KRV_GeomCurve::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                  const int gripSize, const AcGeVector3d& curViewDir,
                                                  const int bitflags) const
{
  assertReadEnabled();
  GripManager::ScopedCreator scope(objectId(), grips);
  if (!m_curve)
    return Acad::eOk;
  if (m_curveType != CT_SPLINE)
    return m_curve->getGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
  const AcDbSpline* elem = AcDbSpline::cast(m_curve.get());
  KRV_ASSERT(elem);
  if (!elem)
    return Acad::eOk;
  const GripManager::IconFn icon = [](VectorIconDraw& draw, AcDbGripOperations::DrawType type) {
    drawGripPointIcon_GripButton(draw, type, getReferenceGeometryGripPointColors());
  };
  // A spline with fit data shows its fit points and no control points.
  if (elem->hasFitData()) {
    AcGePoint3dArray fitPoints;
    int degree = 0;
    double fitTol = 0.0;
    Adesk::Boolean tangentsExist = false;
    AcGeVector3d startTangent, endTangent;
    statusCheck(elem->getFitData(fitPoints, degree, fitTol, tangentsExist, startTangent, endTangent), __LINE__);
    // The index is bound by value. It stays valid during a drag, because the callbacks move points
    // without adding or removing any.
    for (int i = 0; i < fitPoints.length(); ++i)
      scope.createPointGrip(fitPoints[i], boost::bind(&KRV_GeomCurve::spline_onMoveFitPoint, i, _1, _2, _3, _4), icon,
                            L"Move fit point ...");
    return Acad::eOk;
  }
  for (int i = 0; i < elem->numControlPoints(); ++i) {
    AcGePoint3d pt;
    krv::arx::checkErrorStatusEqual(elem->getControlPointAt(i, pt), Acad::eOk, "elem->getControlPointAt(i,pt)",
                                    __FILE__, __LINE__);
    scope.createPointGrip(pt, boost::bind(&KRV_GeomCurve::spline_onMoveControlPoint, i, _1, _2, _3, _4), icon,
                          L"Move control point ...");
  }
  return Acad::eOk;
}

namespace {

// The spline of a geometry curve whose spline grip moved; null (with its
// assertion) when the entity is no such curve.
AcDbSpline* movedSpline(AcDbEntity* entity, const AcGeVector3d& offset)
{
  // A zero move ends here, before the entity is checked for writing or changed.
  if (offset.isZeroLength(AcGeContext::gTol))
    return nullptr;
  KRV_GeomCurve* elem = KRV_GeomCurve::cast(entity);
  KRV_ASSERT(elem);
  if (!elem)
    return nullptr;
  // The wrapped spline is not a database object of its own, so the write check is made on the
  // entity that holds it, which also records its state for undo.
  elem->assertWriteEnabled();
  elem->assertReadEnabled();
  KRV_ASSERT(elem->getCurveType() == CT_SPLINE);
  // getCurve() gives a const pointer; the cast is acceptable because the write check on the holder
  // has passed.
  AcDbSpline* crv = AcDbSpline::cast(const_cast<AcDbCurve*>(elem->getCurve()));
  KRV_ASSERT(crv);
  return crv;
}

}  // namespace

// Bound to a fit point grip by subGetGripPoints. The offset is added to the point's present
// position.
void KRV_GeomCurve::spline_onMoveFitPoint(int i, AcDbEntity* entity, const AcDbObjectId&, void*,
                                          const AcGeVector3d& offset)
{
  AcDbSpline* crv = movedSpline(entity, offset);
  if (!crv)
    return;
  AcGePoint3d pt;
  statusCheck(crv->getFitPointAt(i, pt), __LINE__);
  statusCheck(crv->setFitPointAt(i, pt + offset), __LINE__);
}

void KRV_GeomCurve::spline_onMoveControlPoint(int i, AcDbEntity* entity, const AcDbObjectId&, void*,
                                              const AcGeVector3d& offset)
{
  AcDbSpline* crv = movedSpline(entity, offset);
  if (!crv)
    return;
  AcGePoint3d pt;
  statusCheck(crv->getControlPointAt(i, pt), __LINE__);
  statusCheck(crv->setControlPointAt(i, pt + offset), __LINE__);
}

Acad::ErrorStatus KRV_GeomCurve::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                     const int bitflags)
{
  assertWriteEnabled();
  AcDbVoidPtrArray mine, others;
  GripManager& manager = GripManager::instance();
  // Grips made by GripManager are moved through their callbacks, the rest by the wrapped curve.
  // Each set must go to its own side, as the data attached to a grip means something just to its
  // maker.
  manager.filterMyAppData(database(), gripAppData, mine, others);
  manager.onMove(this, mine, offset);
  if (!m_curve)
    return Acad::eOk;
  const ArcDirectionGuard guard(m_curve.get());
  const Acad::ErrorStatus es = m_curve->moveGripPointsAt(others, offset, bitflags);
  // Dragging one grip of an arc past the other end can exchange its ends, and that is turned back.
  // With several grips moved at once the arc is left as it comes out.
  if (guard.isArc() && gripAppData.length() == 1 && guard.reversed())
    invert();
  recordGraphicsModified(true);
  return es;
}

// Index-based form, reached from moveGripsAt when setStartPoint or setEndPoint changes an arc or
// polyline. Arcs get the same direction check as in the other form, here for any number of grips.
Acad::ErrorStatus KRV_GeomCurve::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  if (!m_curve) {
    recordGraphicsModified(true);
    return Acad::eOk;
  }
  if (!AcDbArc::cast(m_curve.get()))
    return m_curve->moveGripPointsAt(indices, offset);
  const ArcDirectionGuard guard(m_curve.get());
  m_curve->moveGripPointsAt(indices, offset);
  if (guard.reversed())
    invert();
  recordGraphicsModified(true);
  return Acad::eOk;
}

void KRV_GeomCurve::subGripStatus(const AcDb::GripStat status)
{
  // A spline is left out because its grips come from GripManager, not from the wrapped curve.
  if (m_curve && m_curveType != CT_SPLINE)
    m_curve->gripStatus(status);
  GripManager::instance().onGripStatus(objectId(), status);
  AcDbCurve::subGripStatus(status);
}

// Yields one plain copy of the wrapped curve, owned by the caller, so exploding strips the wrapper
// and leaves an ordinary entity.
Acad::ErrorStatus KRV_GeomCurve::subExplode(AcDbVoidPtrArray& entitySet) const
{
  assertReadEnabled();
  if (!m_curve)
    return kNoCurve;
  AcRxObject* clonedCurve = m_curve->clone();
  KRV_ASSERT(clonedCurve);
  if (!clonedCurve)
    return kNoCurve;
  const Acad::ErrorStatus es = clonedCurve->copyFrom(m_curve.get());
  if (es != Acad::eOk) {
    KRV_ASSERT(es == Acad::eOk)(es);
    delete clonedCurve;
    return es;
  }
  entitySet.append(clonedCurve);
  return Acad::eOk;
}

namespace {

// Only the points on the line between its ends.
Acad::ErrorStatus keepPointsOnLine(const AcDbCurve& line, Acad::ErrorStatus es, const AcGePoint3dArray& found,
                                   AcGePoint3dArray& points)
{
  double ps = 0.0, pe = 0.0;
  krv::base::statusCheck(line.getStartParam(ps), __FILE__, __LINE__);
  krv::base::statusCheck(line.getEndParam(pe), __FILE__, __LINE__);
  for (const AcGePoint3d& p : found) {
    double param = 0.0;
    if (line.getParamAtPoint(p, param) == Acad::eOk && ps <= param && param <= pe)
      points.append(p);
  }
  return es;
}

}  // namespace

// For lines the filter applies whatever intType says, so points found by extending this line are
// dropped. Other kinds pass the call straight on.
Acad::ErrorStatus KRV_GeomCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                  const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                  Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
  assertReadEnabled();
  if (!m_curve)
    return kNoCurve;
  if (m_curveType != CT_LINE)
    return m_curve->intersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
  // A separate array, so that points already in the caller's array are not put through the filter.
  AcGePoint3dArray found;
  const Acad::ErrorStatus es = m_curve->intersectWith(other, intType, projPlane, found, thisGsMarker, otherGsMarker);
  return keepPointsOnLine(*m_curve, es, found, points);
}

Acad::ErrorStatus KRV_GeomCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                  AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                  Adesk::GsMarker otherGsMarker) const
{
  assertReadEnabled();
  if (!m_curve)
    return kNoCurve;
  if (m_curveType != CT_LINE)
    return m_curve->intersectWith(other, intType, points, thisGsMarker, otherGsMarker);
  AcGePoint3dArray found;
  const Acad::ErrorStatus es = m_curve->intersectWith(other, intType, found, thisGsMarker, otherGsMarker);
  return keepPointsOnLine(*m_curve, es, found, points);
}

Adesk::Boolean KRV_GeomCurve::subWorldDraw(AcGiWorldDraw* mode)
{
  KRV_ASSERT(mode);
  if (mode && m_curve)
    m_curve->worldDraw(mode);
  // False asks AutoCAD to call the viewport drawing as well.
  return false;
}

}  // namespace geom
}  // namespace krv
