/*
 * Represents a circular arc in space as a centre, a unit normal, a reference direction, a radius
 * and a start and end angle, and builds, evaluates, measures, intersects, splits and fillets such
 * arcs. A parameter is the angle in radians from the reference direction, and the end angle is
 * kept between the start and one full turn past it. The setters check their input and leave the
 * arc as it was when they reject it. Evaluation goes through evalPoint; queries about a point go
 * back through rawAngle and paramOf to an angle, then compare it with the stored interval.
 * Intersections and fillets reduce to two-dimensional line and circle problems in the arc's plane,
 * whose answers are lifted back into space and trimmed to the curves.
 */
#include "ge/gearc3d.h"

#include "gecircmath.h"
#include "ge/gelent3d.h"
#include "ge/geline3d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>
#include <limits>

using plat::ge::kPi;
using plat::ge::kTwoPi;

AcGeCircArc3d::AcGeCircArc3d() = default;

// Input that set() rejects leaves the default-constructed values in place, and nothing is reported
// to the caller.
AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius)
{
  set(cent, nrm, radius);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
{
  set(cent, nrm, refVec, radius, startAngle, endAngle);
}

// Degenerate points leave a default arc. A caller that needs the reason must use the set()
// overload with an error argument.
AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint)
{
  set(startPoint, pnt, endPoint);
}

bool AcGeCircArc3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kCircArc3d || AcGeCurve3d::isKindOf(entType);
}

// ---------------------------------------------------------------------------
// Definition

AcGeCircArc3d& AcGeCircArc3d::setCenter(const AcGePoint3d& cent)
{
  mCenter = cent;
  return *this;
}

// Makes the axes orthonormal by removing from refVec its component along the normal. With nrm
// (0,0,2) and refVec (3,0,4), n is (0,0,1), r is (3,0,0) and the stored reference is (1,0,0). Both
// members change together or not at all, so they stay perpendicular.
AcGeCircArc3d& AcGeCircArc3d::setAxes(const AcGeVector3d& nrm, const AcGeVector3d& refVec)
{
  const double nl = nrm.length();
  // Written as a negated comparison so that a NaN length is rejected along with zero.
  if (!(nl > 0.0) || !std::isfinite(nl))
    return *this;
  const AcGeVector3d n = nrm / nl;
  const AcGeVector3d r = refVec - n * refVec.dotProduct(n);
  const double rl = r.length();
  // A refVec nearly parallel to the normal leaves a remainder made mostly of rounding error, so
  // the limit grows with the length of refVec.
  if (!(rl > AcGeContext::gTol.equalVector() * std::max(1.0, refVec.length())) || !std::isfinite(rl))
    return *this;
  mNormal = n;
  mRefVec = r / rl;
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setRadius(double radius)
{
  // Zero is a valid radius, which is why methods that divide by mRadius test it first.
  if (radius >= 0.0 && std::isfinite(radius))
    mRadius = radius;
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAngle, double endAngle)
{
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
    return *this;
  // Lifts the end by whole turns until it is not below the start. From 3pi/2 to pi/2 the gap is
  // pi, one turn is added, and the arc runs to 5pi/2 with a sweep of pi. A gap of exactly one turn
  // gives a sweep of zero, not a full circle.
  if (endAngle < startAngle)
    endAngle += kTwoPi * std::ceil((startAngle - endAngle) / kTwoPi);
  // A longer sweep is cut to one turn, so a position on the circle is not covered twice.
  if (endAngle - startAngle > kTwoPi)
    endAngle = startAngle + kTwoPi;
  mStartAng = startAngle;
  mEndAng = endAngle;
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius)
{
  // The caller gives no reference direction, so parameter 0 falls wherever perpVector() points.
  return set(cent, nrm, nrm.perpVector(), radius, 0.0, kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle)
{
  // Works on a copy so that a failure in any argument leaves this arc untouched. setAxes() fails
  // silently, so the normal is cleared first: if it is still zero afterwards, the axes were
  // refused.
  AcGeCircArc3d tmp(*this);
  tmp.mNormal = AcGeVector3d::kIdentity;
  tmp.setAxes(nrm, refVec);
  if (tmp.mNormal.isZeroLength() || !(radius >= 0.0) || !std::isfinite(radius) || !std::isfinite(startAngle)
      || !std::isfinite(endAngle))
    return *this;
  tmp.mCenter = cent;
  tmp.mRadius = radius;
  tmp.setAngles(startAngle, endAngle);
  return *this = tmp;
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint)
{
  AcGe::ErrorCondition error;
  return set(startPoint, pnt, endPoint, error);
}

// Builds the circle through three points, running from startPoint through pnt to endPoint. The
// error is set on every path, and on failure the arc keeps its old definition.
AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint,
                                  AcGe::ErrorCondition& error)
{
  const AcGeTol& tol = AcGeContext::gTol;
  if (startPoint.isEqualTo(pnt, tol)) {
    error = AcGe::kEqualArg1Arg2;
    return *this;
  }
  if (startPoint.isEqualTo(endPoint, tol)) {
    error = AcGe::kEqualArg1Arg3;
    return *this;
  }
  if (pnt.isEqualTo(endPoint, tol)) {
    error = AcGe::kEqualArg2Arg3;
    return *this;
  }
  const AcGeVector3d a = pnt - startPoint;
  const AcGeVector3d b = endPoint - startPoint;
  const AcGeVector3d n = a.crossProduct(b);
  // The length of a x b divided by the length of b is the distance of pnt from the chord's line,
  // which the next test compares with the point tolerance.
  const double nn = n.lengthSqrd();
  // pnt within the tolerance of the chord's line: no circle.
  if (!(std::sqrt(nn) / b.length() > tol.equalPoint())) {
    error = AcGe::kLinearlyDependentArg1Arg2Arg3;
    return *this;
  }
  // Circumcentre relative to startPoint. For a = (1,1,0) and b = (2,0,0), n is (0,0,-2) and nn is
  // 4; the two terms are (0,8,0) and (8,-8,0), and their sum over 8 gives (1,0,0), so the radius
  // is 1.
  const AcGeVector3d off = (b.crossProduct(n) * a.lengthSqrd() + n.crossProduct(a) * b.lengthSqrd()) / (2.0 * nn);
  const AcGePoint3d c = startPoint + off;
  // Taking the normal from a x b makes the counterclockwise direction about it run from startPoint
  // through pnt to endPoint, so pnt itself need not be looked at again.
  const AcGeVector3d normal = n / std::sqrt(nn);
  AcGeCircArc3d arc;
  arc.mCenter = c;
  arc.mNormal = normal;
  AcGeVector3d ref = normal.perpVector();
  arc.mRefVec = ref;
  arc.mRadius = off.length();
  const double a0 = arc.rawAngle(startPoint);  // in [0, 2pi) for start 0
  // Adding the normalized difference to a0 keeps the end at or above the start even when the end's
  // own angle is the smaller one.
  double a1 = a0 + plat::ge::normalizeAngle(arc.rawAngle(endPoint) - a0);
  arc.mStartAng = a0;
  arc.mEndAng = a1;
  error = AcGe::kOk;
  return *this = arc;
}

// Angle of a point about the centre, moved by whole turns to lie from mStartAng up to one turn
// above it. Only the two in-plane components count, so a point off the plane is treated as its
// projection. The result depends on mStartAng, so that must be set before the call.
double AcGeCircArc3d::rawAngle(const AcGePoint3d& pnt) const
{
  const AcGeVector3d w = pnt - mCenter;
  const double x = w.dotProduct(mRefVec);
  const double y = w.dotProduct(yAxis());
  // The centre has no direction, so it is given the start angle.
  if (x == 0.0 && y == 0.0)
    return mStartAng;
  return mStartAng + plat::ge::normalizeAngle(std::atan2(y, x) - mStartAng);
}

void AcGeCircArc3d::getPlane(AcGePlane& plane) const
{
  plane.set(mCenter, mRefVec, yAxis());
}

// ---------------------------------------------------------------------------
// Entity protocol

AcGeCircArc3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& xfm)
{
  // Only similarities keep a circle a circle.
  if (!xfm.isUniScaledOrtho())
    return *this;
  // Both axes are transformed before any member changes, because yAxis() describes the old frame.
  // The angles need no change: a mirror in x turns ref (1,0,0) into (-1,0,0) and leaves y at
  // (0,1,0), so the new normal is (0,0,-1) and each parameter still maps to the image of its old
  // point.
  AcGeVector3d ref = xfm * mRefVec;
  AcGeVector3d y = xfm * yAxis();
  const double s = ref.length();
  if (!(s > 0.0) || !std::isfinite(s))
    return *this;
  ref /= s;
  y /= y.length();
  mCenter = xfm * mCenter;
  mRefVec = ref;
  // ref x y: the normal turns round under a mirroring, keeping the
  // parameterisation.
  mNormal = ref.crossProduct(y).normal();
  mRadius *= s;
  return *this;
}

// Compares definitions, not point sets: the same circle with another reference direction, or with
// angles a full turn apart, is unequal.
bool AcGeCircArc3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kCircArc3d)
    return false;
  const auto& o = static_cast<const AcGeCircArc3d&>(ent);
  return mCenter.isEqualTo(o.mCenter, tol) && mNormal.isEqualTo(o.mNormal, tol) && mRefVec.isEqualTo(o.mRefVec, tol)
         && std::fabs(mRadius - o.mRadius) <= tol.equalPoint()
         && std::fabs(mStartAng - o.mStartAng) <= tol.equalVector()
         && std::fabs(mEndAng - o.mEndAng) <= tol.equalVector();
}

// ---------------------------------------------------------------------------
// Curve protocol

void AcGeCircArc3d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(mStartAng, mEndAng);
}

// Flipping the normal flips the y axis, so the point once at t is now at -t. An arc over [0, pi/2]
// becomes [-pi/2, 0], and its new start is the old end. The reference direction stays as it is.
AcGeCircArc3d& AcGeCircArc3d::reverseParam()
{
  mNormal = -mNormal;
  const double s = -mEndAng;
  const double e = -mStartAng;
  mStartAng = s;
  mEndAng = e;
  return *this;
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param) const
{
  return mCenter + (mRefVec * std::cos(param) + yAxis() * std::sin(param)) * mRadius;
}

// Entry k - 1 of derivArray receives the k-th derivative; a negative numDeriv is treated as zero
// and empties the array.
AcGePoint3d AcGeCircArc3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
  derivArray.setLogicalLength(numDeriv > 0 ? numDeriv : 0);
  const AcGeVector3d y = yAxis();
  const double c = std::cos(param);
  const double s = std::sin(param);
  // The k-th derivative turns the radius vector by k quarter turns.
  for (int k = 1; k <= numDeriv; ++k) {
    switch (k % 4) {
    case 1: derivArray[k - 1] = (mRefVec * -s + y * c) * mRadius; break;
    case 2: derivArray[k - 1] = (mRefVec * -c + y * -s) * mRadius; break;
    case 3: derivArray[k - 1] = (mRefVec * s + y * -c) * mRadius; break;
    default: derivArray[k - 1] = (mRefVec * c + y * s) * mRadius; break;
    }
  }
  return mCenter + (mRefVec * c + y * s) * mRadius;
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
  return plat::ge::arcParam(rawAngle(pnt), mStartAng, mEndAng);
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  const double t = paramOf(pnt, tol);
  // Outside the interval the distance to the arc is smallest at one of its ends; a tie goes to the
  // start.
  if (t >= mStartAng && t <= mEndAng)
    return evalPoint(t);
  const AcGePoint3d s = startPoint();
  const AcGePoint3d e = endPoint();
  return s.distanceTo(pnt) <= e.distanceTo(pnt) ? s : e;
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol) const
{
  if (!(closestPointTo(pnt, tol).distanceTo(pnt) <= tol.equalPoint()))
    return false;
  // A point within tolerance of an end can have a parameter just past it, so the result is clamped
  // to the interval. On failure param is not written.
  param = std::clamp(paramOf(pnt, tol), mStartAng, mEndAng);
  return true;
}

double AcGeCircArc3d::length(double fromParam, double toParam, double) const
{
  return mRadius * std::fabs(toParam - fromParam);
}

double AcGeCircArc3d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
  // Guards the division by the radius. Otherwise the angle moved is length over radius: with
  // radius 2, a length of 1 moves the parameter by 0.5, and the clamp stops it at the arc's ends.
  if (!(mRadius > 0.0) || !(length > 0.0))
    return datumParam;
  const double t = datumParam + (posParamDir ? 1.0 : -1.0) * length / mRadius;
  return std::clamp(t, mStartAng, mEndAng);
}

bool AcGeCircArc3d::isClosed(const AcGeTol& tol) const
{
  // The sweep test spares a full turn the rounding in its end points. The second test also holds
  // for a zero sweep, where the ends coincide.
  return mEndAng - mStartAng >= kTwoPi || startPoint().isEqualTo(endPoint(), tol);
}

bool AcGeCircArc3d::isPlanar(AcGePlane& plane, const AcGeTol&) const
{
  getPlane(plane);
  return true;
}

void AcGeCircArc3d::getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                                    AcGeDoubleArray& paramArray) const
{
  pointArray.setLogicalLength(0);
  paramArray.setLogicalLength(0);
  const double span = toParam - fromParam;
  // One chord is the fallback, used when approxEps is at least the radius or the radius is zero.
  // It also keeps the division by n below valid.
  int n = 1;
  if (approxEps > 0.0 && approxEps < mRadius && std::isfinite(span)) {
    // The sagitta of a chord over the angle a is r (1 - cos(a / 2)).
    const double step = 2.0 * std::acos(1.0 - approxEps / mRadius);
    // With radius 1 and approxEps 0.5 the step is 2pi/3, so a full turn takes 3 chords. The small
    // subtraction stops a quotient that rounds to just above 3 from becoming 4.
    n = std::max(1, static_cast<int>(plat::gi::stepCount(std::ceil(std::fabs(span) / step - 1e-9))));
  } else if (!(approxEps > 0.0) && mRadius > 0.0 && std::isfinite(span)) {
    // With no usable tolerance the spacing is based on one degree.
    n = std::max(1, static_cast<int>(plat::gi::stepCount(std::fabs(span), kPi / 180.0, plat::gi::StepRounding::Up)));
  }
  for (int i = 0; i <= n; ++i) {
    // The last sample takes toParam itself, so rounding cannot move the end of the range.
    const double t = i == n ? toParam : fromParam + span * i / n;
    paramArray.append(t);
    pointArray.append(evalPoint(t));
  }
}

AcGeBoundBlock3d AcGeCircArc3d::orthoBoundBlock(const AcGeInterval& range) const
{
  // An unbounded side of the range falls back to the arc's own end; bounded sides are used as
  // given and are not clamped to the arc.
  double lo = range.isBoundedBelow() ? range.lowerBound() : mStartAng;
  double hi = range.isBoundedAbove() ? range.upperBound() : mEndAng;
  if (hi < lo)
    std::swap(lo, hi);
  // The box starts from the two end points and then grows by the turning points of each coordinate
  // that lie between them.
  AcGePoint3d mn = evalPoint(lo), mx = mn;
  auto extendBy = [&](const AcGePoint3d& p) {
    for (unsigned k = 0; k < 3; ++k) {
      mn[k] = std::min(mn[k], p[k]);
      mx[k] = std::max(mx[k], p[k]);
    }
  };
  extendBy(evalPoint(hi));
  const AcGeVector3d y = yAxis();
  for (unsigned k = 0; k < 3; ++k) {
    // This coordinate is constant along the arc, so it has no extremes beyond the end points.
    if (mRefVec[k] == 0.0 && y[k] == 0.0)
      continue;
    // x_k(t) = c_k + r (cos t ref_k + sin t y_k) = c_k + ext cos(t - phi):
    // largest at phi + 2m pi, smallest at phi + (2m + 1) pi.
    const double phi = std::atan2(y[k], mRefVec[k]);
    const double ext = mRadius * std::hypot(mRefVec[k], y[k]);
    // The extremes lie at phi + m pi, and m runs from first to last. For an x coordinate with phi
    // = 0 over [0, pi], m is 0 and 1: the even one gives the centre plus ext, the odd one the
    // centre minus ext.
    const double first = std::ceil((lo - phi) / kPi);
    const double last = std::floor((hi - phi) / kPi);
    // Four extremes at most: one turn holds them all.
    for (int step = 0; step < 4 && first + step <= last; ++step) {
      const double m = first + step;
      const double v = std::fmod(std::fabs(m), 2.0) == 0.0 ? mCenter[k] + ext : mCenter[k] - ext;
      mn[k] = std::min(mn[k], v);
      mx[k] = std::max(mx[k], v);
    }
  }
  return AcGeBoundBlock3d(mn, mx);
}

// ---------------------------------------------------------------------------
// Intersections and tangents

namespace {

// Point at parameter 0 and the step to parameter 1, so t in P + V t is the entity's own parameter
// and can be tested against its interval. V is not normalized.
struct LinearData
{
  AcGePoint3d P;
  AcGeVector3d V;
};

LinearData linearData(const AcGeLinearEnt3d& line)
{
  const AcGePoint3d P = line.evalPoint(0.0);
  return {P, line.evalPoint(1.0) - P};
}

// Whether parameter t of the linear entity lies in its interval, with the
// point tolerance as a margin.
bool onLinear(const AcGeLinearEnt3d& line, double t, double vlen, const AcGeTol& tol)
{
  AcGeInterval iv;
  line.getInterval(iv);
  // A distance along the line divided by the length of V is a parameter difference: with a length
  // of 10, a tolerance of 1e-6 becomes 1e-7.
  const double m = vlen > 0.0 ? tol.equalPoint() / vlen : 0.0;
  if (iv.isBoundedBelow() && t < iv.lowerBound() - m)
    return false;
  if (iv.isBoundedAbove() && t > iv.upperBound() + m)
    return false;
  return true;
}

}  // namespace

// Finds up to two points lying on both the linear entity and the arc. p1 and p2 are written only
// as far as intn counts them.
Adesk::Boolean AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1,
                                            AcGePoint3d& p2, const AcGeTol& tol) const
{
  intn = 0;
  const LinearData L = linearData(line);
  const double vlen = L.V.length();
  if (!(vlen > 0.0) || !std::isfinite(vlen))
    return Adesk::kFalse;
  // The point tolerance as an angle on this circle, so that the slack at the arc's ends has the
  // same size in space for every radius.
  const double angTol = mRadius > 0.0 ? tol.equalPoint() / mRadius : 0.0;
  AcGePoint3d found[2];
  int n = 0;
  // Sine of the angle between the line and the arc's plane; near zero means the line is parallel
  // to the plane, and h then decides whether it lies in it.
  const double vn = L.V.dotProduct(mNormal) / vlen;
  const double h = (L.P - mCenter).dotProduct(mNormal);
  if (std::fabs(vn) <= tol.equalVector()) {
    if (std::fabs(h) > tol.equalPoint())
      return Adesk::kFalse;
    // The line lies in the arc's plane.
    const AcGeVector3d y = yAxis();
    const AcGeVector3d w = L.P - mCenter;
    const AcGePoint2d P2(w.dotProduct(mRefVec), w.dotProduct(y));
    const AcGeVector2d V2(L.V.dotProduct(mRefVec), L.V.dotProduct(y));
    double t[2];
    // The circle's centre is the 2D origin here. V2 keeps the scale of V, so the roots t are valid
    // on the line in space as well.
    const int k = plat::ge::lineCircle(P2, V2, AcGePoint2d::kOrigin, mRadius, tol.equalPoint(), t);
    for (int i = 0; i < k; ++i) {
      if (!onLinear(line, t[i], vlen, tol))
        continue;
      const AcGePoint3d X = L.P + L.V * t[i];
      if (plat::ge::onArcInterval(paramOf(X), mStartAng, mEndAng, angTol))
        found[n++] = X;
    }
  } else {
    // The line crosses the plane at a single point, which counts only if it is also one radius
    // from the centre.
    const double t = -h / (L.V.dotProduct(mNormal));
    const AcGePoint3d X = L.P + L.V * t;
    if (std::fabs(X.distanceTo(mCenter) - mRadius) <= tol.equalPoint() && onLinear(line, t, vlen, tol)
        && plat::ge::onArcInterval(paramOf(X), mStartAng, mEndAng, angTol))
      found[n++] = X;
  }
  intn = n;
  if (n > 0)
    p1 = found[0];
  if (n > 1)
    p2 = found[1];
  return n > 0 ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcGeCircArc3d::intersectWith(const AcGePlanarEnt& plane, int& numOfIntersect, AcGePoint3d& p1,
                                            AcGePoint3d& p2, const AcGeTol& tol) const
{
  numOfIntersect = 0;
  const AcGeVector3d m = plane.normal();
  // Parallel planes give no points, even when they coincide and the whole arc lies in the plane.
  if (m.isZeroLength() || m.isParallelTo(mNormal, tol))
    return Adesk::kFalse;
  // The common line of the two planes: through X0 along L.
  const AcGeVector3d L = mNormal.crossProduct(m).normal();
  const AcGeVector3d w = mNormal.crossProduct(L);  // in the arc's plane, across L
  // Moves from the centre along w until the other plane is reached. For an arc at the origin with
  // normal (0,0,1) and the plane x = 3 with normal (1,0,0), w is (-1,0,0), s is -3 and X0 is
  // (3,0,0). The parallel test above keeps the divisor from vanishing.
  const double s = (plane.pointOnPlane() - mCenter).dotProduct(m) / w.dotProduct(m);
  const AcGePoint3d X0 = mCenter + w * s;
  const AcGeVector3d y = yAxis();
  const AcGeVector3d d = X0 - mCenter;
  const AcGePoint2d P2(d.dotProduct(mRefVec), d.dotProduct(y));
  const AcGeVector2d V2(L.dotProduct(mRefVec), L.dotProduct(y));
  double t[2];
  const int k = plat::ge::lineCircle(P2, V2, AcGePoint2d::kOrigin, mRadius, tol.equalPoint(), t);
  const double angTol = mRadius > 0.0 ? tol.equalPoint() / mRadius : 0.0;
  AcGePoint3d found[2];
  int n = 0;
  for (int i = 0; i < k; ++i) {
    const AcGePoint3d X = X0 + L * t[i];
    // plane.isOn() is asked as well because the planar entity may be bounded, while the line was
    // computed from its infinite plane.
    if (plat::ge::onArcInterval(paramOf(X), mStartAng, mEndAng, angTol) && plane.isOn(X, tol))
      found[n++] = X;
  }
  numOfIntersect = n;
  if (n > 0)
    p1 = found[0];
  if (n > 1)
    p2 = found[1];
  return n > 0 ? Adesk::kTrue : Adesk::kFalse;
}

// The tangent passes through pnt as given and points along increasing parameter. A zero radius has
// no tangent direction and is refused.
Adesk::Boolean AcGeCircArc3d::tangent(const AcGePoint3d& pnt, AcGeLine3d& line, const AcGeTol& tol) const
{
  double t = 0.0;
  if (!(mRadius > 0.0) || !isOn(pnt, t, tol))
    return Adesk::kFalse;
  AcGeVector3dArray d;
  evalPoint(t, 1, d);
  line.set(pnt, d[0].normal());
  return Adesk::kTrue;
}

// Tests against the whole disc, rim included within tolerance; the start and end angles play no
// part.
Adesk::Boolean AcGeCircArc3d::isInside(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  const AcGeVector3d w = pnt - mCenter;
  if (std::fabs(w.dotProduct(mNormal)) > tol.equalPoint())
    return Adesk::kFalse;
  return w.length() <= mRadius + tol.equalPoint() ? Adesk::kTrue : Adesk::kFalse;
}

// The pieces are new objects that the caller must delete. A parameter at or beyond an end, within
// tolerance, yields one full copy and leaves the other pointer null, so no sliver arc is made.
void AcGeCircArc3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
  piece1 = nullptr;
  piece2 = nullptr;
  if (!std::isfinite(param))
    return;
  const double angTol = mRadius > 0.0 ? AcGeContext::gTol.equalPoint() / mRadius : 0.0;
  if (param <= mStartAng + angTol) {
    piece2 = new AcGeCircArc3d(*this);
    return;
  }
  if (param >= mEndAng - angTol) {
    piece1 = new AcGeCircArc3d(*this);
    return;
  }
  // Both pieces keep the centre, axes and radius, so parameters of the original arc stay valid on
  // them.
  auto* a = new AcGeCircArc3d(*this);
  a->mEndAng = param;
  auto* b = new AcGeCircArc3d(*this);
  b->mStartAng = param;
  piece1 = a;
  piece2 = b;
}

// ---------------------------------------------------------------------------
// Fillet

namespace {

// A curve of the fillet seen in the plane of the fillet: a line P + t V or a
// circle (C, R), with its orientation towards and away from the corner.
struct FilletCurve
{
  const AcGeCurve3d* curve = nullptr;
  bool isArc = false;
  AcGePoint2d P;
  AcGeVector2d V;
  AcGePoint2d C;
  double R = 0.0;
  double sense = 1.0;
};

// Orthonormal frame of the fillet plane: o and n must be set first, then u and v are derived from
// n. Points are measured from o, whereas vectors are only projected, hence the two to2d()
// overloads.
struct Frame
{
  AcGePoint3d o;
  AcGeVector3d u, v, n;
  AcGePoint2d to2d(const AcGePoint3d& p) const
  {
    const AcGeVector3d w = p - o;
    return AcGePoint2d(w.dotProduct(u), w.dotProduct(v));
  }
  AcGeVector2d to2d(const AcGeVector3d& w) const { return AcGeVector2d(w.dotProduct(u), w.dotProduct(v)); }
  AcGePoint3d to3d(const AcGePoint2d& p) const { return o + u * p.x + v * p.y; }
};

// Anything that is not a linear entity is cast to an arc, so the caller must have checked the
// types. An arc whose normal points the opposite way still passes.
bool inPlane(const AcGeCurve3d& c, const Frame& f, const AcGeTol& tol)
{
  if (c.isKindOf(AcGe::kLinearEnt3d)) {
    const LinearData L = linearData(static_cast<const AcGeLinearEnt3d&>(c));
    const double vl = L.V.length();
    if (!(vl > 0.0))
      return false;
    return std::fabs((L.P - f.o).dotProduct(f.n)) <= tol.equalPoint()
           && std::fabs((L.V / vl).dotProduct(f.n)) <= tol.equalVector();
  }
  const auto& a = static_cast<const AcGeCircArc3d&>(c);
  return a.normal().isParallelTo(f.n, tol) && std::fabs((a.center() - f.o).dotProduct(f.n)) <= tol.equalPoint();
}

// The linear entity's P and V keep their scale in 2D, so parameters carry over from space.
FilletCurve makeFilletCurve(const AcGeCurve3d& c, const Frame& f)
{
  FilletCurve fc;
  fc.curve = &c;
  if (c.isKindOf(AcGe::kLinearEnt3d)) {
    const LinearData L = linearData(static_cast<const AcGeLinearEnt3d&>(c));
    fc.P = f.to2d(L.P);
    fc.V = f.to2d(L.V);
  } else {
    const auto& a = static_cast<const AcGeCircArc3d&>(c);
    fc.isArc = true;
    fc.C = f.to2d(a.center());
    fc.R = a.radius();
  }
  return fc;
}

// The loci of fillet centres of radius r next to a curve: two offset lines
// or two offset circles (radii R + r and |R - r|).
struct Locus
{
  bool isCircle;
  AcGePoint2d P;  // line point or circle centre
  AcGeVector2d V;
  double R;
};

// A line gets one offset on each side; V must not have zero length. A circle with R = 5 and r = 2
// gives radii 7, for a fillet outside it, and 3, for one inside.
int loci(const FilletCurve& c, double r, Locus out[2], double tol)
{
  if (!c.isArc) {
    const AcGeVector2d nrm = c.V.perpVector() / c.V.length();
    out[0] = {false, c.P + nrm * r, c.V, 0.0};
    out[1] = {false, c.P - nrm * r, c.V, 0.0};
    return 2;
  }
  int n = 0;
  out[n++] = {true, c.C, AcGeVector2d(), c.R + r};
  // When both radii agree, the inner locus shrinks to the centre and is left out.
  if (std::fabs(c.R - r) > tol)
    out[n++] = {true, c.C, AcGeVector2d(), std::fabs(c.R - r)};
  return n;
}

// Returns the number of candidate centres, at most two. Parallel offset lines give none.
int intersectLoci(const Locus& a, const Locus& b, double tol, AcGePoint2d out[2])
{
  if (!a.isCircle && !b.isCircle) {
    double s = 0.0, t = 0.0;
    if (!plat::ge::lineLine(a.P, a.V, b.P, b.V, s, t))
      return 0;
    out[0] = a.P + a.V * s;
    return 1;
  }
  if (a.isCircle && b.isCircle)
    return plat::ge::circleCircle(a.P, a.R, b.P, b.R, tol, out);
  const Locus& l = a.isCircle ? b : a;
  const Locus& c = a.isCircle ? a : b;
  double t[2];
  const int k = plat::ge::lineCircle(l.P, l.V, c.P, c.R, tol, t);
  for (int i = 0; i < k; ++i)
    out[i] = l.P + l.V * t[i];
  return k;
}

// The point where the fillet circle (Z, r) touches the curve.
AcGePoint2d touchPoint(const FilletCurve& c, const AcGePoint2d& Z, double r)
{
  if (!c.isArc) {
    const double t = (Z - c.P).dotProduct(c.V) / c.V.lengthSqrd();
    return c.P + c.V * t;
  }
  // The touching point lies on the line through both centres, on one side or the other. With R =
  // 2, r = 5 and Z at distance 3, the near candidate is 1 away from Z and the far one 5, so the
  // far one is chosen.
  const AcGeVector2d w = Z - c.C;
  const double d = w.length();
  const AcGeVector2d u = d > 0.0 ? w / d : AcGeVector2d::kXAxis;
  const AcGePoint2d a = c.C + u * c.R;
  const AcGePoint2d b = c.C - u * c.R;
  return std::fabs(a.distanceTo(Z) - r) <= std::fabs(b.distanceTo(Z) - r) ? a : b;
}

// +1 when the curve is followed along its parameter, -1 against it: curve1
// runs towards the corner J, curve2 away from it.
double senseOf(const AcGeCurve3d& c, const AcGePoint3d* J, bool first)
{
  AcGePoint3d s, e;
  const bool hasS = c.hasStartPoint(s);
  const bool hasE = c.hasEndPoint(e);
  if (!hasS && !hasE)
    return 1.0;
  // Past this test a curve with both ends also has a corner, so the comparisons below can
  // dereference J.
  if (hasS && hasE && (!J || c.isClosed()))
    return 1.0;
  if (first) {
    // With only a start point, curve1 can lead in from its open side only against its parameter;
    // with only an end point it already runs the right way. For curve2 the cases are reversed.
    if (!hasE)
      return -1.0;
    if (!hasS)
      return 1.0;
    return e.distanceTo(*J) <= s.distanceTo(*J) ? 1.0 : -1.0;
  }
  if (!hasS)
    return -1.0;
  if (!hasE)
    return 1.0;
  return s.distanceTo(*J) <= e.distanceTo(*J) ? 1.0 : -1.0;
}

}  // namespace

// Sets this arc to a fillet that leaves curve1 and joins curve2 smoothly. It tries each crossing
// of the centre loci, drops those that do not touch both curves or arrive the wrong way, and keeps
// the best score. The order of the curves matters, since it fixes the direction of travel. Until a
// fillet is found, the arc, param1 and param2 stay as they were.
AcGeCircArc3d& AcGeCircArc3d::set(const AcGeCurve3d& curve1, const AcGeCurve3d& curve2, double radius,
                                  double& param1, double& param2, Adesk::Boolean& success)
{
  success = Adesk::kFalse;
  const AcGeTol& tol = AcGeContext::gTol;
  auto usable = [](const AcGeCurve3d& c) {
    return c.isKindOf(AcGe::kLinearEnt3d) || c.type() == AcGe::kCircArc3d;
  };
  if (!usable(curve1) || !usable(curve2) || !(radius > tol.equalPoint()) || !std::isfinite(radius))
    return *this;

  // The common plane.
  Frame f;
  const bool line1 = curve1.isKindOf(AcGe::kLinearEnt3d);
  const bool line2 = curve2.isKindOf(AcGe::kLinearEnt3d);
  // An arc fixes the plane by itself; two lines fix it only through their cross product, so
  // parallel lines are refused.
  if (!line1 || !line2) {
    const auto& a = static_cast<const AcGeCircArc3d&>(line1 ? curve2 : curve1);
    f.o = a.center();
    f.n = a.normal();
  } else {
    const LinearData L1 = linearData(static_cast<const AcGeLinearEnt3d&>(curve1));
    const LinearData L2 = linearData(static_cast<const AcGeLinearEnt3d&>(curve2));
    const AcGeVector3d n = L1.V.crossProduct(L2.V);
    if (L1.V.isZeroLength(tol) || L2.V.isZeroLength(tol) || L1.V.isParallelTo(L2.V, tol))
      return *this;
    f.o = L1.P;
    f.n = n.normal();
  }
  f.u = f.n.perpVector();
  f.v = f.n.crossProduct(f.u);
  if (!inPlane(curve1, f, tol) || !inPlane(curve2, f, tol))
    return *this;

  FilletCurve c1 = makeFilletCurve(curve1, f);
  FilletCurve c2 = makeFilletCurve(curve2, f);
  if ((!c1.isArc && c1.V.isZeroLength(tol)) || (!c2.isArc && c2.V.isZeroLength(tol)))
    return *this;

  // The corner: where two straight carriers cross, else between the nearest
  // ends of the curves.
  AcGePoint3d corner;
  bool hasCorner = false;
  if (!c1.isArc && !c2.isArc) {
    double s = 0.0, t = 0.0;
    if (plat::ge::lineLine(c1.P, c1.V, c2.P, c2.V, s, t)) {
      corner = f.to3d(c1.P + c1.V * s);
      hasCorner = true;
    }
  } else {
    // The count advances only when an end exists, so a curve with just an end point stores it in
    // slot 0. If either curve has no ends, no corner is found.
    AcGePoint3d ends1[2], ends2[2];
    int n1 = 0, n2 = 0;
    if (curve1.hasStartPoint(ends1[n1]))
      ++n1;
    if (curve1.hasEndPoint(ends1[n1]))
      ++n1;
    if (curve2.hasStartPoint(ends2[n2]))
      ++n2;
    if (curve2.hasEndPoint(ends2[n2]))
      ++n2;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n1; ++i)
      for (int j = 0; j < n2; ++j) {
        const double d = ends1[i].distanceTo(ends2[j]);
        if (d < best) {
          best = d;
          corner = ends1[i] + (ends2[j] - ends1[i]) * 0.5;
          hasCorner = true;
        }
      }
  }
  c1.sense = senseOf(curve1, hasCorner ? &corner : nullptr, true);
  c2.sense = senseOf(curve2, hasCorner ? &corner : nullptr, false);

  Locus l1[2], l2[2];
  const int n1 = loci(c1, radius, l1, tol.equalPoint());
  const int n2 = loci(c2, radius, l2, tol.equalPoint());
  bool found = false;
  double bestScore = std::numeric_limits<double>::infinity();
  AcGePoint2d bestZ, bestT1, bestT2;
  double bestP1 = 0.0, bestP2 = 0.0, bestTurn = 1.0, bestSweep = 0.0;
  // Up to two loci per curve and two crossings per pair give at most eight centres. Take curve1
  // from (5,0) to (0,0), curve2 from (0,0) to (0,5) and radius 1: the centres are (±1,±1), and
  // only (1,1) touches both segments, at (1,0) and (0,1).
  for (int i = 0; i < n1; ++i)
    for (int j = 0; j < n2; ++j) {
      AcGePoint2d Z[2];
      const int k = intersectLoci(l1[i], l2[j], tol.equalPoint(), Z);
      for (int m = 0; m < k; ++m) {
        const AcGePoint2d T1 = touchPoint(c1, Z[m], radius);
        const AcGePoint2d T2 = touchPoint(c2, Z[m], radius);
        if (T1.isEqualTo(T2, tol))
          continue;
        double p1 = 0.0, p2 = 0.0;
        // The loci belong to infinite lines and full circles, so each touching point must also lie
        // on the actual curve. This call supplies the parameters returned to the caller.
        if (!curve1.isOn(f.to3d(T1), p1, tol) || !curve2.isOn(f.to3d(T2), p2, tol))
          continue;
        AcGeVector3dArray d;
        curve1.evalPoint(p1, 1, d);
        const AcGeVector2d t1 = f.to2d(d[0]) * c1.sense;
        curve2.evalPoint(p2, 1, d);
        const AcGeVector2d t2 = f.to2d(d[0]) * c2.sense;
        if (t1.isZeroLength(tol) || t2.isZeroLength(tol))
          continue;
        // The arc leaves T1 along t1, turning towards Z; it must arrive at
        // T2 along t2.
        const double turn = t1.crossProduct(Z[m] - T1) >= 0.0 ? 1.0 : -1.0;
        const AcGeVector2d arrive = (T2 - Z[m]).perpVector() * turn;
        if (!(arrive.dotProduct(t2) > 0.0))
          continue;
        const AcGeVector2d r1 = T1 - Z[m], r2 = T2 - Z[m];
        // Angle from T1 to T2 measured in the turning direction and wrapped to be non-negative;
        // the example gives pi/2.
        double sweep = std::atan2(r1.crossProduct(r2) * turn, r1.dotProduct(r2));
        if (sweep < 0.0)
          sweep += kTwoPi;
        // Prefers the fillet whose touching points are nearest the corner, 1 + 1 = 2 in the
        // example. Without a corner the shortest sweep wins. Equal scores keep the first one
        // found.
        const double score =
            hasCorner ? f.to3d(T1).distanceTo(corner) + f.to3d(T2).distanceTo(corner) : sweep;
        if (score < bestScore) {
          bestScore = score;
          found = true;
          bestZ = Z[m];
          bestT1 = T1;
          bestT2 = T2;
          bestP1 = p1;
          bestP2 = p2;
          bestTurn = turn;
          bestSweep = sweep;
        }
      }
    }
  if (!found)
    return *this;

  // The result is assembled separately and assigned at the end, after curve1 and curve2 have been
  // read, so either of them may be this arc.
  AcGeCircArc3d arc;
  arc.mCenter = f.to3d(bestZ);
  // Turning the normal with the direction of travel makes the angle increase from T1 to T2, as the
  // stored interval requires.
  arc.mNormal = f.n * bestTurn;
  arc.mRefVec = arc.mNormal.perpVector();
  arc.mRadius = radius;
  // rawAngle() measures from mStartAng, so it is zeroed first to bring a0 into the first turn.
  arc.mStartAng = 0.0;
  const double a0 = arc.rawAngle(f.to3d(bestT1));
  arc.mStartAng = a0;
  arc.mEndAng = a0 + bestSweep;
  *this = arc;
  param1 = bestP1;
  param2 = bestP2;
  success = Adesk::kTrue;
  return *this;
}
