/*
 * Implements a 2D circular arc as a centre, a radius, a unit reference vector, a clockwise flag
 * and a start and end angle. The angle is also the curve parameter: evalPoint turns it into a
 * point using the reference vector and perp(), while rawAngle turns a point back into an angle
 * that paramOf fits to the arc. The set overloads finish in setAngles or setFromPoints, and the
 * input they reject leaves the arc as it was. Closest-point, on-arc and intersection queries build
 * on paramOf, and the intersections divide the distance tolerance by the radius to compare angles.
 */
#include "ge/gearc2d.h"

#include "gecircmath.h"
#include "ge/gelent2d.h"
#include "ge/geline2d.h"
#include "ge/gemat2d.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>

using plat::ge::kPi;
using plat::ge::kTwoPi;

AcGeCircArc2d::AcGeCircArc2d() = default;

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& cent, double radius)
{
  set(cent, radius);
}

// Since set returns early on input it rejects, such a call leaves the new arc with its initial
// member values.
AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                             const AcGeVector2d& refVec, Adesk::Boolean isClockWise)
{
  set(cent, radius, startAngle, endAngle, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint)
{
  set(startPoint, point, endPoint);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                             Adesk::Boolean bulgeFlag)
{
  set(startPoint, endPoint, bulge, bulgeFlag);
}

bool AcGeCircArc2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kCircArc2d || AcGeCurve2d::isKindOf(entType);
}

// ---------------------------------------------------------------------------
// Definition

AcGeCircArc2d& AcGeCircArc2d::setCenter(const AcGePoint2d& cent)
{
  mCenter = cent;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRadius(double radius)
{
  // A NaN fails the comparison too, so negative, NaN and infinite radii all keep the old radius.
  // Zero is accepted, which is why later methods test for it before dividing.
  if (radius >= 0.0 && std::isfinite(radius))
    mRadius = radius;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAngle, double endAngle)
{
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
    return *this;
  // Lifts the end by whole turns until it is not below the start. From 3pi/2 to pi/2 the gap is
  // half a turn, ceil gives 1, and the end becomes 5pi/2, a sweep of pi. Equal angles stay equal
  // and give a zero sweep.
  if (endAngle < startAngle)
    endAngle += kTwoPi * std::ceil((startAngle - endAngle) / kTwoPi);
  // An arc covers one turn at most; a longer sweep is cut at the end, and the start stays.
  if (endAngle - startAngle > kTwoPi)
    endAngle = startAngle + kTwoPi;
  mStartAng = startAngle;
  mEndAng = endAngle;
  return *this;
}

// Angles are measured from this vector, so changing it turns the whole arc about its centre. It is
// stored with unit length because evalPoint scales it by the radius; a vector too short to give a
// direction is ignored.
AcGeCircArc2d& AcGeCircArc2d::setRefVec(const AcGeVector2d& vec)
{
  const double len = vec.length();
  if (len > AcGeContext::gTol.equalVector() && std::isfinite(len))
    mRefVec = vec / len;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setToComplement()
{
  // A full circle leaves nothing over, so it stays as it is. Otherwise the arc runs from the old
  // end to the old start one turn later: 0 to pi/2 becomes pi/2 to 2pi.
  if (mEndAng - mStartAng >= kTwoPi)
    return *this;
  const double s = mEndAng;
  const double e = mStartAng + kTwoPi;
  mStartAng = s;
  mEndAng = e;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& cent, double radius)
{
  return set(cent, radius, 0.0, kTwoPi, AcGeVector2d::kXAxis, Adesk::kFalse);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& cent, double radius, double ang1, double ang2,
                                  const AcGeVector2d& refVec, Adesk::Boolean isClockWise)
{
  const double len = refVec.length();
  // Everything tested here is tested before the first member is written, so a rejected call cannot
  // leave a half-changed arc. The negated comparisons also catch NaN.
  if (!(radius >= 0.0) || !std::isfinite(radius) || !(len > AcGeContext::gTol.equalVector()) || !std::isfinite(len)
      || !std::isfinite(ang1) || !std::isfinite(ang2))
    return *this;
  mCenter = cent;
  mRadius = radius;
  mRefVec = refVec / len;
  mClockWise = isClockWise != Adesk::kFalse;
  mStartAng = 0.0;
  mEndAng = 0.0;
  return setAngles(ang1, ang2);
}

// Sets an arc through s from a known circle and a sweep that must not be negative, since the end
// angle is simply the start plus the sweep.
void AcGeCircArc2d::setFromPoints(const AcGePoint2d& c, double r, bool clockWise, const AcGePoint2d& s, double sweep)
{
  mCenter = c;
  mRadius = r;
  mRefVec = AcGeVector2d::kXAxis;
  mClockWise = clockWise;
  // rawAngle counts from mStartAng and reads the centre, reference vector and direction, so those
  // are set first and the old start angle is cleared before it is called.
  mStartAng = 0.0;
  mStartAng = rawAngle(s);
  mEndAng = mStartAng + sweep;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint)
{
  // The reason for a rejection is dropped here; callers that need it use the overload with the
  // error argument.
  AcGe::ErrorCondition error;
  return set(startPoint, point, endPoint, error);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint,
                                  AcGe::ErrorCondition& error)
{
  const AcGeTol& tol = AcGeContext::gTol;
  if (startPoint.isEqualTo(point, tol)) {
    error = AcGe::kEqualArg1Arg2;
    return *this;
  }
  if (startPoint.isEqualTo(endPoint, tol)) {
    error = AcGe::kEqualArg1Arg3;
    return *this;
  }
  if (point.isEqualTo(endPoint, tol)) {
    error = AcGe::kEqualArg2Arg3;
    return *this;
  }
  const AcGeVector2d a = point - startPoint;
  const AcGeVector2d b = endPoint - startPoint;
  const double cross = a.crossProduct(b);
  // The cross product over the chord length is the distance of the middle point from the line
  // through start and end. Within tolerance of that line no usable circle exists; dividing is fine
  // because start and end were found distinct above.
  if (!(std::fabs(cross) / b.length() > tol.equalPoint())) {
    error = AcGe::kLinearlyDependentArg1Arg2Arg3;
    return *this;
  }
  // The circumcentre, relative to the start point.
  const double aa = a.lengthSqrd(), bb = b.lengthSqrd();
  // For (1,0), (0,1), (-1,0): a = (-1,1), b = (-2,0), cross = 2, aa = 2 and bb = 4, which gives
  // off = (-1,0) and so the centre (0,0). The length of off is the radius.
  const AcGeVector2d off((b.y * aa - a.y * bb) / (2.0 * cross), (a.x * bb - b.x * aa) / (2.0 * cross));
  const AcGePoint2d c = startPoint + off;
  const bool cw = cross < 0.0;
  // The sweep in the arc's direction from the start to the end point.
  const AcGeVector2d vs = startPoint - c, ve = endPoint - c;
  double sweep = std::atan2(vs.crossProduct(ve), vs.dotProduct(ve));
  // atan2 measures counterclockwise, so a clockwise arc needs the opposite sign before wrapping.
  // Going clockwise from (1,0) to (0,1), pi/2 becomes -pi/2 and then 3pi/2.
  if (cw)
    sweep = -sweep;
  sweep = plat::ge::normalizeAngle(sweep);
  setFromPoints(c, off.length(), cw, startPoint, sweep);
  error = AcGe::kOk;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                                  Adesk::Boolean bulgeFlag)
{
  const AcGeVector2d chord = endPoint - startPoint;
  const double c = chord.length();
  // A zero bulge is a straight segment with no finite radius, and both it and the chord length are
  // divisors below.
  if (!(c > AcGeContext::gTol.equalPoint()) || bulge == 0.0 || !std::isfinite(bulge) || !std::isfinite(c))
    return *this;
  // b = tan(included angle / 4); a sagitta h over the chord c gives b = 2h / c.
  const double b = bulgeFlag ? 2.0 * bulge / c : bulge;
  const double ab = std::fabs(b);
  // With a chord of 2 and b = 1 the sweep is 4 atan(1) = pi, the radius 2 * 2 / 4 = 1, and the
  // centre falls on the chord's midpoint: a half circle.
  const double sweep = 4.0 * std::atan(ab);
  const double r = c * (1.0 + b * b) / (4.0 * ab);
  const AcGePoint2d mid = startPoint + chord * 0.5;
  // The factor changes sign with b and again where |b| passes 1, so the centre crosses the chord
  // once the arc exceeds a half circle. The sign of b also picks the direction passed on below.
  const AcGePoint2d centre = mid + chord.perpVector() * ((1.0 - b * b) / (4.0 * b));
  setFromPoints(centre, r, b < 0.0, startPoint, sweep);
  return *this;
}

// Answers the angle of a point seen from the centre, counted onward from mStartAng. With a start
// of 3pi/2, a point at angle 0 gives -3pi/2, wrapped to pi/2, and so 2pi.
double AcGeCircArc2d::rawAngle(const AcGePoint2d& pnt) const
{
  const AcGeVector2d w = pnt - mCenter;
  const double x = w.dotProduct(mRefVec);
  const double y = w.dotProduct(perp());
  // The centre has no direction of its own, so the start angle stands in for it.
  if (x == 0.0 && y == 0.0)
    return mStartAng;
  return mStartAng + plat::ge::normalizeAngle(std::atan2(y, x) - mStartAng);
}

// ---------------------------------------------------------------------------
// Entity protocol

AcGeCircArc2d& AcGeCircArc2d::transformBy(const AcGeMatrix2d& xfm)
{
  // Any other matrix could turn the circle into an ellipse, which these members cannot hold, so
  // the arc is left unchanged.
  if (!xfm.isUniScaledOrtho())
    return *this;
  AcGeVector2d ref = xfm * mRefVec;
  // Both axes are mapped before any member changes, because the mirror test below needs the images
  // of the old pair. The angles need no update, since the reference vector they are measured from
  // moves along.
  AcGeVector2d p = xfm * perp();
  const double s = ref.length();
  if (!(s > 0.0) || !std::isfinite(s))
    return *this;
  ref /= s;
  p /= p.length();
  mCenter = xfm * mCenter;
  mRefVec = ref;
  // The perpendicular keeps its side of the reference unless the matrix mirrors.
  mClockWise = ref.crossProduct(p) < 0.0;
  mRadius *= s;
  return *this;
}

bool AcGeCircArc2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const
{
  // The type must match before the cast. Angles and reference vectors are compared as stored, so 0
  // to pi and 2pi to 3pi on the same circle are unequal although they trace the same points.
  if (ent.type() != AcGe::kCircArc2d)
    return false;
  const auto& o = static_cast<const AcGeCircArc2d&>(ent);
  return mCenter.isEqualTo(o.mCenter, tol) && mRefVec.isEqualTo(o.mRefVec, tol) && mClockWise == o.mClockWise
         && std::fabs(mRadius - o.mRadius) <= tol.equalPoint()
         && std::fabs(mStartAng - o.mStartAng) <= tol.equalVector()
         && std::fabs(mEndAng - o.mEndAng) <= tol.equalVector();
}

// ---------------------------------------------------------------------------
// Curve protocol

void AcGeCircArc2d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(mStartAng, mEndAng);
}

AcGeCircArc2d& AcGeCircArc2d::reverseParam()
{
  // The point at angle a lies at angle -a when measured the other way round.
  const double span = mEndAng - mStartAng;
  // Flipping the direction mirrors the angles about the reference vector. A range of 0 to pi/2
  // becomes 3pi/2 to 2pi, and the new start is the old end point. The span is saved first because
  // the start angle is overwritten.
  mClockWise = !mClockWise;
  mStartAng = plat::ge::normalizeAngle(-mEndAng);
  mEndAng = mStartAng + span;
  return *this;
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param) const
{
  return mCenter + (mRefVec * std::cos(param) + perp() * std::sin(param)) * mRadius;
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
  // A zero or negative count empties the array and skips the loop, leaving just the point.
  derivArray.setLogicalLength(numDeriv > 0 ? numDeriv : 0);
  const AcGeVector2d y = perp();
  const double c = std::cos(param);
  const double s = std::sin(param);
  for (int k = 1; k <= numDeriv; ++k) {
    // Derivatives of sine and cosine repeat every four orders, so order 5 equals order 1. Order 4
    // is the vector from the centre to the point, without the centre itself.
    switch (k % 4) {
    case 1: derivArray[k - 1] = (mRefVec * -s + y * c) * mRadius; break;
    case 2: derivArray[k - 1] = (mRefVec * -c + y * -s) * mRadius; break;
    case 3: derivArray[k - 1] = (mRefVec * s + y * -c) * mRadius; break;
    default: derivArray[k - 1] = (mRefVec * c + y * s) * mRadius; break;
    }
  }
  return mCenter + (mRefVec * c + y * s) * mRadius;
}

double AcGeCircArc2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
  return plat::ge::arcParam(rawAngle(pnt), mStartAng, mEndAng);
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
  const double t = paramOf(pnt, tol);
  // A parameter outside the range means the point projects onto the missing part of the circle,
  // where the nearer end is the answer. On a tie the start wins.
  if (t >= mStartAng && t <= mEndAng)
    return evalPoint(t);
  const AcGePoint2d s = startPoint();
  const AcGePoint2d e = endPoint();
  return s.distanceTo(pnt) <= e.distanceTo(pnt) ? s : e;
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol) const
{
  if (!(closestPointTo(pnt, tol).distanceTo(pnt) <= tol.equalPoint()))
    return false;
  // Clamped so that a point accepted just beyond an end, within tolerance, still gets a parameter
  // inside the range. On failure param is not touched.
  param = std::clamp(paramOf(pnt, tol), mStartAng, mEndAng);
  return true;
}

double AcGeCircArc2d::length(double fromParam, double toParam, double) const
{
  // The formula is exact, so the tolerance is unused. The order of the parameters does not matter,
  // and they are not limited to the arc's own range.
  return mRadius * std::fabs(toParam - fromParam);
}

double AcGeCircArc2d::length() const
{
  return mRadius * (mEndAng - mStartAng);
}

double AcGeCircArc2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
  // On a zero radius no angle covers any length, and the division below would fail, so the datum
  // comes back unchanged.
  if (!(mRadius > 0.0) || !(length > 0.0))
    return datumParam;
  // On a radius of 2, a length of pi moves the parameter by pi/2. A length that runs past either
  // end stops there.
  const double t = datumParam + (posParamDir ? 1.0 : -1.0) * length / mRadius;
  return std::clamp(t, mStartAng, mEndAng);
}

bool AcGeCircArc2d::isClosed(const AcGeTol& tol) const
{
  return mEndAng - mStartAng >= kTwoPi || startPoint().isEqualTo(endPoint(), tol);
}

void AcGeCircArc2d::getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint2dArray& pointArray,
                                    AcGeDoubleArray& paramArray) const
{
  pointArray.setLogicalLength(0);
  paramArray.setLogicalLength(0);
  const double span = toParam - fromParam;
  int n = 1;
  if (approxEps > 0.0 && approxEps < mRadius && std::isfinite(span)) {
    // The widest step whose chord stays within approxEps of the arc. With approxEps at half the
    // radius, acos(0.5) gives 60 degrees, a step of 120, and three chords for a full circle. The
    // 1e-9 keeps rounding noise above a whole number from adding a fourth.
    const double step = 2.0 * std::acos(1.0 - approxEps / mRadius);
    n = std::max(1, static_cast<int>(plat::gi::stepCount(std::ceil(std::fabs(span) / step - 1e-9))));
  } else if (!(approxEps > 0.0) && mRadius > 0.0 && std::isfinite(span)) {
    // Without a positive tolerance the steps are one degree, so a quarter turn asks for 90.
    n = std::max(1, static_cast<int>(plat::gi::stepCount(std::fabs(span), kPi / 180.0, plat::gi::StepRounding::Up)));
  }
  for (int i = 0; i <= n; ++i) {
    // The last sample uses toParam itself, so rounding cannot shift the end. Since span keeps its
    // sign, the samples also run backwards when toParam is smaller.
    const double t = i == n ? toParam : fromParam + span * i / n;
    paramArray.append(t);
    pointArray.append(evalPoint(t));
  }
}

AcGeBoundBlock2d AcGeCircArc2d::orthoBoundBlock(const AcGeInterval& range) const
{
  double lo = range.isBoundedBelow() ? range.lowerBound() : mStartAng;
  double hi = range.isBoundedAbove() ? range.upperBound() : mEndAng;
  if (hi < lo)
    std::swap(lo, hi);
  // The box starts with the two end points and then grows by each axis extreme that lies between
  // them.
  const AcGePoint2d a = evalPoint(lo), b = evalPoint(hi);
  AcGePoint2d mn(std::min(a.x, b.x), std::min(a.y, b.y));
  AcGePoint2d mx(std::max(a.x, b.x), std::max(a.y, b.y));
  const AcGeVector2d y = perp();
  for (unsigned k = 0; k < 2; ++k) {
    if (mRefVec[k] == 0.0 && y[k] == 0.0)
      continue;
    // x_k(t) = c_k + ext cos(t - phi): largest at phi + 2m pi, smallest at
    // phi + (2m + 1) pi.
    const double phi = std::atan2(y[k], mRefVec[k]);
    const double ext = mRadius * std::hypot(mRefVec[k], y[k]);
    // Whole m with phi + m pi inside the range mark the extremes, even for a maximum and odd for a
    // minimum. For a counterclockwise arc from 0 to pi with the X axis as reference, x has phi = 0
    // and m = 0 and 1, so both sides of the circle count; y has phi = pi/2 and only m = 0, the
    // top.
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
  return AcGeBoundBlock2d(mn, mx);
}

// ---------------------------------------------------------------------------
// Intersections and tangents

Adesk::Boolean AcGeCircArc2d::intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1,
                                            AcGePoint2d& p2, const AcGeTol& tol) const
{
  intn = 0;
  // The points at 0 and 1 give the line as P + t V, so each t found below is also a parameter of
  // the line and can be held against its interval.
  const AcGePoint2d P = line.evalPoint(0.0);
  const AcGeVector2d V = line.evalPoint(1.0) - P;
  const double vlen = V.length();
  if (!(vlen > 0.0) || !std::isfinite(vlen))
    return Adesk::kFalse;
  AcGeInterval iv;
  line.getInterval(iv);
  // Turns the distance tolerance into a step of the line's parameter: with V of length 10, a
  // tolerance of 0.01 is a margin of 0.001.
  const double margin = tol.equalPoint() / vlen;
  const double angTol = mRadius > 0.0 ? tol.equalPoint() / mRadius : 0.0;
  double t[2];
  const int k = plat::ge::lineCircle(P, V, mCenter, mRadius, tol.equalPoint(), t);
  AcGePoint2d found[2];
  int n = 0;
  for (int i = 0; i < k; ++i) {
    if ((iv.isBoundedBelow() && t[i] < iv.lowerBound() - margin)
        || (iv.isBoundedAbove() && t[i] > iv.upperBound() + margin))
      continue;
    const AcGePoint2d X = P + V * t[i];
    // A hit on the full circle counts only if its angle is on this arc, widened by the same
    // tolerance expressed as an angle.
    if (plat::ge::onArcInterval(paramOf(X), mStartAng, mEndAng, angTol))
      found[n++] = X;
  }
  intn = n;
  // p1 and p2 are written only as far as points were found, so callers must read intn first.
  if (n > 0)
    p1 = found[0];
  if (n > 1)
    p2 = found[1];
  return n > 0 ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                                            const AcGeTol& tol) const
{
  intn = 0;
  AcGePoint2d cand[4];
  int k = 0;
  if (mCenter.isEqualTo(arc.mCenter, tol)) {
    if (!(std::fabs(mRadius - arc.mRadius) <= tol.equalPoint()))
      return Adesk::kFalse;
    // One circle: only ends that touch without an overlap are single points.
    const AcGePoint2d ends[4] = {startPoint(), endPoint(), arc.startPoint(), arc.endPoint()};
    const double angTol = mRadius > 0.0 ? tol.equalPoint() / mRadius : 0.0;
    for (int i = 0; i < 4; ++i) {
      const AcGePoint2d& e = ends[i];
      const bool onThis = plat::ge::onArcInterval(paramOf(e), mStartAng, mEndAng, angTol);
      const bool onOther = plat::ge::onArcInterval(arc.paramOf(e), arc.mStartAng, arc.mEndAng, angTol);
      if (!onThis || !onOther)
        continue;
      // An end inside the other arc (not at its ends) means an overlap.
      const bool atOtherEnd = i < 2 ? (e.isEqualTo(ends[2], tol) || e.isEqualTo(ends[3], tol))
                                    : (e.isEqualTo(ends[0], tol) || e.isEqualTo(ends[1], tol));
      if (!atOtherEnd)
        return Adesk::kFalse;
      // Two ends that touch come up once from each arc; only the first is kept.
      bool seen = false;
      for (int j = 0; j < k; ++j)
        seen = seen || cand[j].isEqualTo(e, tol);
      if (!seen)
        cand[k++] = e;
    }
    // Two arcs that each cover the circle but for a point overlap as well.
    if (k > 2)
      return Adesk::kFalse;
  } else {
    AcGePoint2d pts[2];
    const int m = plat::ge::circleCircle(mCenter, mRadius, arc.mCenter, arc.mRadius, tol.equalPoint(), pts);
    // Each arc needs its own angular tolerance, because the same distance spans a larger angle on
    // a smaller circle.
    const double angTol1 = mRadius > 0.0 ? tol.equalPoint() / mRadius : 0.0;
    const double angTol2 = arc.mRadius > 0.0 ? tol.equalPoint() / arc.mRadius : 0.0;
    for (int i = 0; i < m; ++i)
      if (plat::ge::onArcInterval(paramOf(pts[i]), mStartAng, mEndAng, angTol1)
          && plat::ge::onArcInterval(arc.paramOf(pts[i]), arc.mStartAng, arc.mEndAng, angTol2))
        cand[k++] = pts[i];
  }
  intn = k;
  if (k > 0)
    p1 = cand[0];
  if (k > 1)
    p2 = cand[1];
  return k > 0 ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcGeCircArc2d::tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol) const
{
  double t = 0.0;
  // A circle of zero radius has no tangent direction, and a point off the arc is refused even if
  // it lies on the rest of the circle.
  if (!(mRadius > 0.0) || !isOn(pnt, t, tol))
    return Adesk::kFalse;
  AcGeVector2dArray d;
  evalPoint(t, 1, d);
  // The line goes through the given point itself, not its projection on the arc, and points the
  // way the parameter grows.
  line.set(pnt, d[0].normal());
  return Adesk::kTrue;
}

Adesk::Boolean AcGeCircArc2d::isInside(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
  // Tests against the whole disc; the start and end angles play no part, and a point outside by no
  // more than the tolerance still counts.
  return pnt.distanceTo(mCenter) <= mRadius + tol.equalPoint() ? Adesk::kTrue : Adesk::kFalse;
}
