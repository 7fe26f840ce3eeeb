// KRV_GeomCurve: the curve protocol answered by the wrapped curve, and the
// convenience queries built on it.
#include "geomCurve.h"

#include "krv_basecheck.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "db/dbspline.h"
#include "dbextents.h"

#include <algorithm>
#include <cmath>

namespace krv {
namespace geom {

namespace {

// Status-returning methods here answer with this when no curve is wrapped, except
// subGetGeomExtents and subGetGripPoints, which then report eOk.
constexpr Acad::ErrorStatus kNoCurve = Acad::eNullEntityPointer;

// The line comes in as an argument because __LINE__ written in this body would name the helper
// instead of the failing call.
void statusCheck(Acad::ErrorStatus es, int line)
{
  krv::base::statusCheck(es, __FILE__, line);
}

}  // namespace

// A read query answered by the curve, status 20 without one.
#define KRV_GEOM_FORWARD_READ(call) \
  assertReadEnabled();              \
  if (!m_curve)                     \
    return kNoCurve;                \
  return m_curve->call

// There is no status to return here, so a wrapper without a curve simply counts as not closed.
Adesk::Boolean KRV_GeomCurve::isClosed() const
{
  assertReadEnabled();
  return m_curve ? m_curve->isClosed() : false;
}

Adesk::Boolean KRV_GeomCurve::isPeriodic() const
{
  assertReadEnabled();
  return m_curve ? m_curve->isPeriodic() : false;
}

// Without a curve the out parameter is not written, so a caller must look at the status before
// using the value. The same holds for the other queries forwarded this way.
Acad::ErrorStatus KRV_GeomCurve::getStartParam(double& param) const { KRV_GEOM_FORWARD_READ(getStartParam(param)); }
Acad::ErrorStatus KRV_GeomCurve::getEndParam(double& param) const { KRV_GEOM_FORWARD_READ(getEndParam(param)); }
Acad::ErrorStatus KRV_GeomCurve::getStartPoint(AcGePoint3d& point) const { KRV_GEOM_FORWARD_READ(getStartPoint(point)); }
Acad::ErrorStatus KRV_GeomCurve::getEndPoint(AcGePoint3d& point) const { KRV_GEOM_FORWARD_READ(getEndPoint(point)); }

// The forwarding macro declares nothing but ends in a return, so it has to be the last statement
// of the body it stands in.
Acad::ErrorStatus KRV_GeomCurve::getPointAtParam(double param, AcGePoint3d& point) const
{
  KRV_GEOM_FORWARD_READ(getPointAtParam(param, point));
}

Acad::ErrorStatus KRV_GeomCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  KRV_GEOM_FORWARD_READ(getParamAtPoint(point, param));
}

Acad::ErrorStatus KRV_GeomCurve::getDistAtParam(double param, double& dist) const
{
  KRV_GEOM_FORWARD_READ(getDistAtParam(param, dist));
}

Acad::ErrorStatus KRV_GeomCurve::getParamAtDist(double dist, double& param) const
{
  KRV_GEOM_FORWARD_READ(getParamAtDist(dist, param));
}

Acad::ErrorStatus KRV_GeomCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  KRV_GEOM_FORWARD_READ(getDistAtPoint(point, dist));
}

// Distances are measured along the curve in the same scale as getDistAtParam, so the start need
// not be assumed to lie at 0. Only splines get the extra range check; other curve types go
// straight to the wrapped curve.
Acad::ErrorStatus KRV_GeomCurve::getPointAtDist(double dist, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (!m_curve)
    return kNoCurve;
  if (m_curveType == CT_SPLINE) {
    // The limits start at 0 and are read in a chain: as soon as one call fails the later ones are
    // skipped, and the check below works with whatever has been filled in so far.
    double ds = 0.0, de = 0.0, ps = 0.0, pe = 0.0;
    if (m_curve->getStartParam(ps) == Acad::eOk && m_curve->getDistAtParam(ps, ds) == Acad::eOk &&
        m_curve->getEndParam(pe) == Acad::eOk)
      m_curve->getDistAtParam(pe, de);
    // A distance outside the range by more than GL_EPS is reported with the three values that
    // explain it. This branch has no return of its own, so the wrapped curve still decides the
    // status for such a distance.
    if (!((ds - GL_EPS) <= dist && dist <= (de + GL_EPS)))
      smartassert::createSmartAssert("(ds-GL_EPS) <= dist && dist <= (de+GL_EPS)")
          .setFileContext(__FILE__, __LINE__)
          .printValue(ds, std::string("ds"))
          .printValue(de, std::string("de"))
          .printValue(dist, std::string("dist"));
  }
  return m_curve->getPointAtDist(dist, point);
}

// Derivatives are made unit vectors whatever the curve answered.
#define KRV_GEOM_FORWARD_DERIV(call)                             \
  assertReadEnabled();                                           \
  if (!m_curve)                                                  \
    return kNoCurve;                                             \
  const Acad::ErrorStatus es = m_curve->call;                    \
  deriv.normalize(AcGeContext::gTol);                            \
  return es

// Only the direction survives: a derivative of (3, 4, 0) reaches the caller as (0.6, 0.8, 0). Code
// that needs the rate of change per parameter must ask the wrapped curve itself.
Acad::ErrorStatus KRV_GeomCurve::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  KRV_GEOM_FORWARD_DERIV(getFirstDeriv(param, deriv));
}

Acad::ErrorStatus KRV_GeomCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  KRV_GEOM_FORWARD_DERIV(getFirstDeriv(point, deriv));
}

// The length is lost here too, so (0, 0, 5) becomes (0, 0, 1) and curvature cannot be worked out
// from this result.
Acad::ErrorStatus KRV_GeomCurve::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  KRV_GEOM_FORWARD_DERIV(getSecondDeriv(param, deriv));
}

Acad::ErrorStatus KRV_GeomCurve::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  KRV_GEOM_FORWARD_DERIV(getSecondDeriv(point, deriv));
}

Acad::ErrorStatus KRV_GeomCurve::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                   Adesk::Boolean extend) const
{
  KRV_GEOM_FORWARD_READ(getClosestPointTo(givenPoint, pointOnCurve, extend));
}

Acad::ErrorStatus KRV_GeomCurve::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                   AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
  KRV_GEOM_FORWARD_READ(getClosestPointTo(givenPoint, direction, pointOnCurve, extend));
}

// On success the projected curve is a new object outside the database, and the caller has to
// delete it or add it to one.
Acad::ErrorStatus KRV_GeomCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
  KRV_GEOM_FORWARD_READ(getOrthoProjectedCurve(plane, projectedCurve));
}

Acad::ErrorStatus KRV_GeomCurve::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                                   AcDbCurve*& projectedCurve) const
{
  KRV_GEOM_FORWARD_READ(getProjectedCurve(plane, projectionDirection, projectedCurve));
}

// The array holds untyped pointers to new curves. One offset can yield several of them, and the
// caller owns each entry.
Acad::ErrorStatus KRV_GeomCurve::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  KRV_GEOM_FORWARD_READ(getOffsetCurves(offsetDist, offsetCurves));
}

// The spline is newly created by the wrapped curve and belongs to the caller.
Acad::ErrorStatus KRV_GeomCurve::getSpline(AcDbSpline*& spline) const { KRV_GEOM_FORWARD_READ(getSpline(spline)); }

Acad::ErrorStatus KRV_GeomCurve::getArea(double& area) const { KRV_GEOM_FORWARD_READ(getArea(area)); }

// Changing the wrapped curve counts as changing this object, so it must be open for write. That is
// why the body is spelled out instead of using the read macro.
Acad::ErrorStatus KRV_GeomCurve::extend(double newParam)
{
  assertWriteEnabled();
  return m_curve ? m_curve->extend(newParam) : kNoCurve;
}

Acad::ErrorStatus KRV_GeomCurve::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  assertWriteEnabled();
  return m_curve ? m_curve->extend(extendStart, toPoint) : kNoCurve;
}

// The sub methods are the overridable halves of the public AcDbEntity calls. The wrapped curve is
// asked through its public getOsnapPoints, which leads to its own override.
Acad::ErrorStatus KRV_GeomCurve::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                   AcDbIntArray& geomIds) const
{
  KRV_GEOM_FORWARD_READ(getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                       geomIds));
}

Acad::ErrorStatus KRV_GeomCurve::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                   AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
{
  KRV_GEOM_FORWARD_READ(getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                       geomIds, insertionMat));
}

Acad::ErrorStatus KRV_GeomCurve::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  KRV_GEOM_FORWARD_READ(getStretchPoints(stretchPoints));
}

// The indices refer to the points handed out by subGetStretchPoints. Both go unchanged to the same
// curve, so they keep matching as long as neither method filters or reorders.
Acad::ErrorStatus KRV_GeomCurve::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  return m_curve ? m_curve->moveStretchPointsAt(indices, offset) : kNoCurve;
}

// Without a curve the status is eOk and extents stays as the caller passed it, so success alone
// does not prove that a box was added.
Acad::ErrorStatus KRV_GeomCurve::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  return m_curve ? m_curve->getGeomExtents(extents) : Acad::eOk;
}

// No curve means no grips, which is reported as success with the three arrays unchanged.
Acad::ErrorStatus KRV_GeomCurve::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                  AcDbIntArray& geomIds) const
{
  assertReadEnabled();
  return m_curve ? m_curve->getGripPoints(gripPoints, osnapModes, geomIds) : Acad::eOk;
}

void KRV_GeomCurve::subList() const
{
  assertReadEnabled();
  if (m_curve)
    m_curve->list();
}

#undef KRV_GEOM_FORWARD_READ
#undef KRV_GEOM_FORWARD_DERIV

// Returns the point by value, so problems show up as assertions or reported statuses and the
// result falls back to the origin.
AcGePoint3d KRV_GeomCurve::startPoint() const
{
  assertReadEnabled();
  KRV_ASSERT(m_curve.get());
  AcGePoint3d pt;
  if (!m_curve)
    return pt;
  // The point is reset on failure because the failed call may already have written to it.
  if (!arx::checkErrorStatusEqual(m_curve->getStartPoint(pt), Acad::eOk, "m_curve->getStartPoint(pt)", __FILE__,
                                  __LINE__))
    pt = AcGePoint3d::kOrigin;
  return pt;
}

// Counterpart of startPoint with the same fallback to the origin; the status goes through
// statusCheck and is then tested separately.
AcGePoint3d KRV_GeomCurve::endPoint() const
{
  assertReadEnabled();
  KRV_ASSERT(m_curve.get());
  AcGePoint3d pt;
  if (!m_curve)
    return pt;
  const Acad::ErrorStatus es = m_curve->getEndPoint(pt);
  statusCheck(es, __LINE__);
  return es == Acad::eOk ? pt : AcGePoint3d::kOrigin;
}

// The derivative is looked up by point, not by parameter, so the result depends on startPoint
// succeeding first. Without a curve the zero vector comes back, which callers must not treat as a
// direction.
AcGeVector3d KRV_GeomCurve::startTangent() const
{
  assertReadEnabled();
  KRV_ASSERT(m_curve.get());
  if (!m_curve)
    return AcGeVector3d::kIdentity;
  AcGeVector3d deriv;
  // This asks the wrapped curve directly and bypasses the normalising getFirstDeriv of this class,
  // which is why the return below takes the normal itself.
  const Acad::ErrorStatus es = m_curve->getFirstDeriv(startPoint(), deriv);
  // On failure the curve's properties are listed to help find the cause, and the method still goes
  // on to its return.
  if (!arx::checkErrorStatusEqual(es, Acad::eOk, "es", __FILE__, __LINE__))
    m_curve->list();
  return deriv.normal(AcGeContext::gTol);
}

// Works like startTangent at the other end. The vector points along the direction of travel, so at
// the end it leads out of the curve.
AcGeVector3d KRV_GeomCurve::endTangent() const
{
  assertReadEnabled();
  KRV_ASSERT(m_curve.get());
  if (!m_curve)
    return AcGeVector3d::kIdentity;
  AcGeVector3d deriv;
  arx::checkErrorStatusEqual(m_curve->getFirstDeriv(endPoint(), deriv), Acad::eOk,
                             "m_curve->getFirstDeriv(endPoint(),deriv)", __FILE__, __LINE__);
  return deriv.normal(AcGeContext::gTol);
}

// Takes the difference of the distances at both end parameters, so a start distance other than 0
// does no harm: 2 and 7 give 5. No curve gives 0.
double KRV_GeomCurve::length() const
{
  assertReadEnabled();
  if (!m_curve)
    return 0.0;
  double ps = 0.0, pe = 0.0, ds = 0.0, de = 0.0;
  statusCheck(m_curve->getStartParam(ps), __LINE__);
  statusCheck(m_curve->getEndParam(pe), __LINE__);
  statusCheck(m_curve->getDistAtParam(ps, ds), __LINE__);
  statusCheck(m_curve->getDistAtParam(pe, de), __LINE__);
  return std::fabs(de - ds);
}

// Maps t from 0..1 onto the curve's distance range. With ds = 0 and de = 8, t = 0.25 asks for the
// point at distance 2. It needs no null test because the methods it calls return kNoCurve, which
// ends in the origin.
AcGePoint3d KRV_GeomCurve::getPointAtNormalizedDist(double t) const
{
  assertReadEnabled();
  double ps = 0.0, pe = 0.0, ds = 0.0, de = 0.0;
  if (getStartParam(ps) == Acad::eOk && getEndParam(pe) == Acad::eOk && getDistAtParam(ps, ds) == Acad::eOk)
    getDistAtParam(pe, de);
  // Values outside 0..1 land on an end, so t = 1.5 gives the end point. This also keeps the
  // distance between ds and de, inside the range getPointAtDist checks for splines.
  t = std::clamp(t, 0.0, 1.0);
  AcGePoint3d pt;
  if (getPointAtDist(ds + t * (de - ds), pt) != Acad::eOk)
    return AcGePoint3d::kOrigin;
  return pt;
}

// Goes from distance to point and from point to derivative. The class's own getFirstDeriv is used,
// so a successful result is already normalised; a failed one is the zero vector.
AcGeVector3d KRV_GeomCurve::getFirstDerivAtDist(double s) const
{
  assertReadEnabled();
  AcGePoint3d pt;
  arx::checkErrorStatusEqual(getPointAtDist(s, pt), Acad::eOk, "getPointAtDist(s,pt)", __FILE__, __LINE__);
  AcGeVector3d deriv;
  if (getFirstDeriv(pt, deriv) != Acad::eOk)
    return AcGeVector3d::kIdentity;
  return deriv;
}

// Inherits the clamping of getPointAtNormalizedDist: t = -0.5 gives the direction at the start of
// the curve.
AcGeVector3d KRV_GeomCurve::getFirstDerivAtNormalizedDist(double t) const
{
  assertReadEnabled();
  AcGeVector3d deriv;
  if (getFirstDeriv(getPointAtNormalizedDist(t), deriv) != Acad::eOk)
    return AcGeVector3d::kIdentity;
  return deriv;
}

}  // namespace geom
}  // namespace krv
