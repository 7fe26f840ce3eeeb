/*
 * Lines, rays and segments in the plane share one form here: a base point plus a parameter times a
 * direction vector that need not have unit length. What sets them apart is the range reported by
 * getInterval, which the intersection, overlap and closest point code applies after working on the
 * endless carrier line. Because a parameter step of 1 covers the length of the vector, distances
 * and tolerances are divided by that length before they are compared with parameters.
 */
#include "ge/gelent2d.h"

#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"
#include "ge/gemat2d.h"
#include "ge/geray2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool AcGeLinearEnt2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kLinearEnt2d || AcGeCurve2d::isKindOf(entType);
}

AcGeVector2d AcGeLinearEnt2d::direction() const
{
  const double len = mVec.length();
  // A zero vector yields the zero vector, so callers cannot count on unit length.
  return len > 0.0 ? mVec / len : AcGeVector2d::kIdentity;
}

void AcGeLinearEnt2d::getLine(AcGeLine2d& line) const
{
  line.set(mPoint, mVec);
}

void AcGeLinearEnt2d::getPerpLine(const AcGePoint2d& pnt, AcGeLine2d& perpLine) const
{
  perpLine.set(pnt, mVec.perpVector());
}

bool AcGeLinearEnt2d::withinInterval(double param, const AcGeTol& tol) const
{
  AcGeInterval iv;
  getInterval(iv);
  const double len = mVec.length();
  // The tolerance is a distance and becomes a parameter step: 0.01 on a vector of length 10 allows
  // 0.001. With a zero vector all parameters give the same point, so the margin is infinite.
  const double margin = len > 0.0 ? tol.equalPoint() / len : std::numeric_limits<double>::infinity();
  if (iv.isBoundedBelow() && !(param >= iv.lowerBound() - margin))
    return false;
  if (iv.isBoundedAbove() && !(param <= iv.upperBound() + margin))
    return false;
  return true;
}

double AcGeLinearEnt2d::clampToInterval(double param) const
{
  AcGeInterval iv;
  getInterval(iv);
  if (iv.isBoundedBelow() && param < iv.lowerBound())
    return iv.lowerBound();
  if (iv.isBoundedAbove() && param > iv.upperBound())
    return iv.upperBound();
  return param;
}

bool AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt, const AcGeTol& tol) const
{
  const AcGeVector2d& d1 = mVec;
  const AcGeVector2d& d2 = line.mVec;
  if (d1.isZeroLength(tol) || d2.isZeroLength(tol) || d1.isParallelTo(d2, tol))
    return false;
  const double cross = d1.crossProduct(d2);
  // The parallel test above works with a tolerance; this one guards the divisions below.
  if (cross == 0.0)
    return false;
  const AcGeVector2d w = line.mPoint - mPoint;
  // Setting the two line equations equal and crossing with d2 or d1 removes one unknown each time.
  // For (0, 0) + s(2, 0) and (1, -1) + t(0, 4), cross is 8, s is 4 / 8 = 0.5 and t is 2 / 8 =
  // 0.25, which meet at (1, 0).
  const double s = w.crossProduct(d2) / cross;
  const double t = w.crossProduct(d1) / cross;
  if (!withinInterval(s, tol) || !line.withinInterval(t, tol))
    return false;
  intPnt = evalPoint(s);
  return true;
}

// On success the caller receives a newly allocated segment, ray or line and has to delete it. On
// failure the pointer is not written.
bool AcGeLinearEnt2d::overlap(const AcGeLinearEnt2d& line, AcGeLinearEnt2d*& overlap, const AcGeTol& tol) const
{
  const double ll = mVec.lengthSqrd();
  if (!(ll > 0.0) || !isColinearTo(line, tol))
    return false;
  // The other entity's interval in this entity's parameter.
  const double k = line.mVec.dotProduct(mVec) / ll;
  // Parameter u of the other entity is t0 + k * u here. With a vector of length 2, an opposite
  // vector of length 1 and a base point 3 ahead, t0 is 1.5 and k is -0.5, so 0 to 1 maps to 1.5 to
  // 1.
  const double t0 = paramOf(line.mPoint);
  AcGeInterval other;
  line.getInterval(other);
  const double len = std::sqrt(ll);
  AcGeInterval mapped(tol.equalPoint() / len);
  if (other.isBounded())
    mapped.set(t0 + k * other.lowerBound(), t0 + k * other.upperBound());
  else if (other.isBoundedBelow())
    mapped.set(k > 0.0 ? Adesk::kTrue : Adesk::kFalse, t0 + k * other.lowerBound());
  else if (other.isBoundedAbove())
    mapped.set(k > 0.0 ? Adesk::kFalse : Adesk::kTrue, t0 + k * other.upperBound());
  AcGeInterval mine;
  getInterval(mine);
  // intersectWith uses the tolerance of the interval it is called on, so it has to be in parameter
  // units as well.
  mine.setTolerance(tol.equalPoint() / len);
  AcGeInterval common;
  if (!mine.intersectWith(mapped, common))
    return false;
  if (common.isBounded()) {
    // Entities that merely touch end to end share a point but do not count as overlapping.
    if (common.length() * len <= tol.equalPoint())
      return false;
    overlap = new AcGeLineSeg2d(evalPoint(common.lowerBound()), evalPoint(common.upperBound()));
  } else if (common.isBoundedBelow()) {
    overlap = new AcGeRay2d(evalPoint(common.lowerBound()), mVec);
  } else if (common.isBoundedAbove()) {
    // The shared part runs backwards from its upper bound, hence the negated vector.
    overlap = new AcGeRay2d(evalPoint(common.upperBound()), -mVec);
  } else {
    overlap = new AcGeLine2d(mPoint, mVec);
  }
  return true;
}

bool AcGeLinearEnt2d::isParallelTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const
{
  return mVec.isParallelTo(line.mVec, tol);
}

bool AcGeLinearEnt2d::isPerpendicularTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const
{
  return mVec.isPerpendicularTo(line.mVec, tol);
}

bool AcGeLinearEnt2d::isColinearTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const
{
  if (!isParallelTo(line, tol))
    return false;
  // With a unit direction the cross product is the distance of the other base point from this
  // line.
  return std::fabs((line.mPoint - mPoint).crossProduct(direction())) <= tol.equalPoint();
}

AcGePoint2d AcGeLinearEnt2d::evalPoint(double param) const
{
  return mPoint + mVec * param;
}

AcGePoint2d AcGeLinearEnt2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
  derivArray.setLogicalLength(std::max(numDeriv, 0));
  if (numDeriv > 0)
    derivArray[0] = mVec;
  return evalPoint(param);
}

double AcGeLinearEnt2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
  const double ll = mVec.lengthSqrd();
  // This projects onto the endless line, so the result may lie outside the entity's interval.
  return ll > 0.0 ? (pnt - mPoint).dotProduct(mVec) / ll : 0.0;
}

AcGePoint2d AcGeLinearEnt2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
  // Distance grows steadily on both sides of the projection, so clamping its parameter gives the
  // nearest point of a ray or segment.
  return evalPoint(clampToInterval(paramOf(pnt, tol)));
}

double AcGeLinearEnt2d::length(double fromParam, double toParam, double) const
{
  return std::fabs(toParam - fromParam) * mVec.length();
}

double AcGeLinearEnt2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
  const double len = mVec.length();
  if (!(len > 0.0))
    return datumParam;
  // With a vector of length 4, a distance of 2 moves the parameter by 0.5.
  return posParamDir ? datumParam + length / len : datumParam - length / len;
}

bool AcGeLinearEnt2d::isClosed(const AcGeTol&) const
{
  return false;
}

void AcGeLinearEnt2d::getSamplePoints(double fromParam, double toParam, double, AcGePoint2dArray& pointArray,
                                      AcGeDoubleArray& paramArray) const
{
  pointArray.setLogicalLength(0);
  paramArray.setLogicalLength(0);
  pointArray.append(evalPoint(fromParam));
  paramArray.append(fromParam);
  if (toParam != fromParam) {
    pointArray.append(evalPoint(toParam));
    paramArray.append(toParam);
  }
}

AcGeBoundBlock2d AcGeLinearEnt2d::boundBlock(const AcGeInterval& range) const
{
  if (!range.isBounded())
    return orthoBoundBlock(range);
  const AcGePoint2d a = evalPoint(range.lowerBound());
  const AcGePoint2d b = evalPoint(range.upperBound());
  return AcGeBoundBlock2d(a, b - a, AcGeVector2d::kIdentity);
}

AcGeBoundBlock2d AcGeLinearEnt2d::orthoBoundBlock(const AcGeInterval& range) const
{
  if (range.isBounded())
    return AcGeBoundBlock2d(evalPoint(range.lowerBound()), evalPoint(range.upperBound()));
  constexpr double inf = std::numeric_limits<double>::infinity();
  AcGePoint2d mn, mx;
  const AcGePoint2d base = range.isBoundedBelow()   ? evalPoint(range.lowerBound())
                           : range.isBoundedAbove() ? evalPoint(range.upperBound())
                                                    : mPoint;
  for (unsigned i = 0; i < 2; ++i) {
    const double v = mVec[i];
    mn[i] = mx[i] = base[i];
    // An axis the entity does not move along keeps the base coordinate on both sides.
    if (v == 0.0)
      continue;
    const bool up = range.isBoundedBelow() ? v > 0.0 : v < 0.0;
    if (range.isUnBounded() || !up)
      mn[i] = -inf;
    if (range.isUnBounded() || up)
      mx[i] = inf;
  }
  return AcGeBoundBlock2d(mn, mx);
}

AcGeLinearEnt2d& AcGeLinearEnt2d::transformBy(const AcGeMatrix2d& xfm)
{
  const AcGePoint2d p = xfm * mPoint;
  const AcGePoint2d q = xfm * (mPoint + mVec);
  const auto& e = xfm.entry;
  const bool affine = e[2][0] == 0.0 && e[2][1] == 0.0 && e[2][2] == 1.0;
  // For an affine matrix the vector is transformed directly, since subtracting two points far from
  // the origin would lose digits.
  mVec = affine ? xfm * mVec : q - p;
  mPoint = p;
  return *this;
}

bool AcGeLinearEnt2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const
{
  if (ent.type() != type())
    return false;
  const auto& other = static_cast<const AcGeLinearEnt2d&>(ent);
  // Points at parameters 0 and 1 are compared, so two lines on the same carrier with different
  // base points are not equal.
  return mPoint.isEqualTo(other.mPoint, tol) && evalPoint(1.0).isEqualTo(other.evalPoint(1.0), tol);
}
