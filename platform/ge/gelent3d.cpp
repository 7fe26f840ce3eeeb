/*
 * Straight entities in space are handled through a base point, a direction vector of arbitrary
 * length and the parameter range that getInterval reports. Queries first treat the entity as an
 * endless line and then test or clamp the parameter against that range. Two such lines usually
 * miss each other in space, so intersection looks for their closest points and accepts them only
 * within the point tolerance. Tests against a plane are turned into tests against its normal or
 * handed to the plane itself.
 */
#include "ge/gelent3d.h"

#include "ge/geline3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "ge/geray3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool AcGeLinearEnt3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kLinearEnt3d || AcGeCurve3d::isKindOf(entType);
}

AcGeVector3d AcGeLinearEnt3d::direction() const
{
  const double len = mVec.length();
  return len > 0.0 ? mVec / len : AcGeVector3d::kIdentity;
}

void AcGeLinearEnt3d::getLine(AcGeLine3d& line) const
{
  line.set(mPoint, mVec);
}

bool AcGeLinearEnt3d::withinInterval(double param, const AcGeTol& tol) const
{
  AcGeInterval iv;
  getInterval(iv);
  const double len = mVec.length();
  // Dividing by the vector length turns the distance tolerance into a parameter margin. Without
  // it, the accepted overshoot past an end would grow with the length of the vector.
  const double margin = len > 0.0 ? tol.equalPoint() / len : std::numeric_limits<double>::infinity();
  if (iv.isBoundedBelow() && !(param >= iv.lowerBound() - margin))
    return false;
  if (iv.isBoundedAbove() && !(param <= iv.upperBound() + margin))
    return false;
  return true;
}

// An open side lets the parameter through unchanged, so on an endless line nothing is clamped.
double AcGeLinearEnt3d::clampToInterval(double param) const
{
  AcGeInterval iv;
  getInterval(iv);
  if (iv.isBoundedBelow() && param < iv.lowerBound())
    return iv.lowerBound();
  if (iv.isBoundedAbove() && param > iv.upperBound())
    return iv.upperBound();
  return param;
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPnt, const AcGeTol& tol) const
{
  const AcGeVector3d& d1 = mVec;
  const AcGeVector3d& d2 = line.mVec;
  if (d1.isZeroLength(tol) || d2.isZeroLength(tol) || d1.isParallelTo(d2, tol))
    return false;
  // Closest points of the two carrier lines.
  const AcGeVector3d w0 = mPoint - line.mPoint;
  const double a = d1.dotProduct(d1), b = d1.dotProduct(d2), c = d2.dotProduct(d2);
  const double d = d1.dotProduct(w0), e = d2.dotProduct(w0);
  // This equals the squared length of d1 x d2. It cannot be negative in exact arithmetic, but
  // rounding may bring it to zero or below for nearly parallel lines.
  const double denom = a * c - b * b;
  if (!(denom > 0.0))
    return false;
  // s and t minimise the distance between the lines. For base (0, 0, 0) with d1 = (1, 0, 0) and
  // base (2, -1, 0) with d2 = (0, 1, 0), d is -2, e is 1 and denom is 1, so s = 2 and t = 1, and
  // both give (2, 0, 0).
  const double s = (b * e - c * d) / denom;
  const double t = (a * e - b * d) / denom;
  const AcGePoint3d p = evalPoint(s);
  if (!(p.distanceTo(line.evalPoint(t)) <= tol.equalPoint()))
    return false;  // skew
  // The range check follows the skew check, and each parameter is tested against its own entity,
  // as s and t are measured in different vector lengths.
  if (!withinInterval(s, tol) || !line.withinInterval(t, tol))
    return false;
  // The reported point lies on this entity; the other one may pass it at up to the tolerance.
  intPnt = p;
  return true;
}

bool AcGeLinearEnt3d::intersectWith(const AcGePlanarEnt& plane, AcGePoint3d& intPnt, const AcGeTol& tol) const
{
  return plane.intersectWith(*this, intPnt, tol);
}

// The shared part is returned as a new object owned by the caller, with its type chosen by which
// ends are bounded. Its direction follows this entity, except for a part bounded only above.
bool AcGeLinearEnt3d::overlap(const AcGeLinearEnt3d& line, AcGeLinearEnt3d*& overlap, const AcGeTol& tol) const
{
  const double ll = mVec.lengthSqrd();
  if (!(ll > 0.0) || !isColinearTo(line, tol))
    return false;
  // The other entity's interval in this entity's parameter.
  const double k = line.mVec.dotProduct(mVec) / ll;
  // t0 is where the other base point falls on this entity, and k is the other vector measured in
  // lengths of this one, negative when they point opposite ways.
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
  mine.setTolerance(tol.equalPoint() / len);
  AcGeInterval common;
  if (!mine.intersectWith(mapped, common))
    return false;
  if (common.isBounded()) {
    // The common length is in parameter units, so it is multiplied by len before it is compared
    // with a distance.
    if (common.length() * len <= tol.equalPoint())
      return false;
    overlap = new AcGeLineSeg3d(evalPoint(common.lowerBound()), evalPoint(common.upperBound()));
  } else if (common.isBoundedBelow()) {
    overlap = new AcGeRay3d(evalPoint(common.lowerBound()), mVec);
  } else if (common.isBoundedAbove()) {
    overlap = new AcGeRay3d(evalPoint(common.upperBound()), -mVec);
  } else {
    overlap = new AcGeLine3d(mPoint, mVec);
  }
  return true;
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
  return mVec.isParallelTo(line.mVec, tol);
}

bool AcGeLinearEnt3d::isParallelTo(const AcGePlanarEnt& plane, const AcGeTol& tol) const
{
  // A line runs parallel to a plane when it is at right angles to the plane's normal, so the two
  // plane tests use the opposite vector test from the one their names suggest.
  return mVec.isPerpendicularTo(plane.normal(), tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
  return mVec.isPerpendicularTo(line.mVec, tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGePlanarEnt& plane, const AcGeTol& tol) const
{
  return mVec.isParallelTo(plane.normal(), tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
  if (!isParallelTo(line, tol))
    return false;
  // The length of the cross product with a unit vector is the distance of the other base point
  // from this line.
  const double off = (line.mPoint - mPoint).crossProduct(direction()).length();
  return off <= tol.equalPoint();
}

AcGePoint3d AcGeLinearEnt3d::evalPoint(double param) const
{
  return mPoint + mVec * param;
}

AcGePoint3d AcGeLinearEnt3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
  derivArray.setLogicalLength(std::max(numDeriv, 0));
  if (numDeriv > 0)
    derivArray[0] = mVec;
  return evalPoint(param);
}

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
  const double ll = mVec.lengthSqrd();
  // A zero vector gives parameter 0, the base point, in place of a division by zero.
  return ll > 0.0 ? (pnt - mPoint).dotProduct(mVec) / ll : 0.0;
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  return evalPoint(clampToInterval(paramOf(pnt, tol)));
}

double AcGeLinearEnt3d::length(double fromParam, double toParam, double) const
{
  return std::fabs(toParam - fromParam) * mVec.length();
}

double AcGeLinearEnt3d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
  const double len = mVec.length();
  // No step along a zero vector covers any distance, so the start parameter is returned.
  if (!(len > 0.0))
    return datumParam;
  return posParamDir ? datumParam + length / len : datumParam - length / len;
}

bool AcGeLinearEnt3d::isClosed(const AcGeTol&) const
{
  return false;
}

bool AcGeLinearEnt3d::isPlanar(AcGePlane& plane, const AcGeTol&) const
{
  // Endlessly many planes contain a line, and one of them is picked through a vector perpendicular
  // to it. Without a direction the entity is a single point, and the Z axis serves as normal.
  plane.set(mPoint, mVec.lengthSqrd() > 0.0 ? mVec.perpVector() : AcGeVector3d::kZAxis);
  return true;
}

void AcGeLinearEnt3d::getSamplePoints(double fromParam, double toParam, double, AcGePoint3dArray& pointArray,
                                      AcGeDoubleArray& paramArray) const
{
  pointArray.setLogicalLength(0);
  paramArray.setLogicalLength(0);
  pointArray.append(evalPoint(fromParam));
  paramArray.append(fromParam);
  // The two ends describe a straight piece exactly, so no points are added between them; equal
  // parameters give a single sample.
  if (toParam != fromParam) {
    pointArray.append(evalPoint(toParam));
    paramArray.append(toParam);
  }
}

AcGeBoundBlock3d AcGeLinearEnt3d::boundBlock(const AcGeInterval& range) const
{
  if (!range.isBounded())
    return orthoBoundBlock(range);
  const AcGePoint3d a = evalPoint(range.lowerBound());
  const AcGePoint3d b = evalPoint(range.upperBound());
  // The block has one real edge, from a to b; the other two are zero because a line has no
  // thickness.
  return AcGeBoundBlock3d(a, b - a, AcGeVector3d::kIdentity, AcGeVector3d::kIdentity);
}

AcGeBoundBlock3d AcGeLinearEnt3d::orthoBoundBlock(const AcGeInterval& range) const
{
  if (range.isBounded())
    return AcGeBoundBlock3d(evalPoint(range.lowerBound()), evalPoint(range.upperBound()));
  constexpr double inf = std::numeric_limits<double>::infinity();
  AcGePoint3d mn, mx;
  // A bounded end is the fixed corner from which the box extends to infinity.
  const AcGePoint3d base = range.isBoundedBelow()   ? evalPoint(range.lowerBound())
                           : range.isBoundedAbove() ? evalPoint(range.upperBound())
                                                    : mPoint;
  for (unsigned i = 0; i < 3; ++i) {
    const double v = mVec[i];
    mn[i] = mx[i] = base[i];
    // Skipping still axes keeps the box flat there: a ray from (1, 2, 3) along X spans 1 to
    // infinity in X but stays at 2 and 3 in the others.
    if (v == 0.0)
      continue;
    // Which way the entity runs off to infinity along this axis.
    const bool up = range.isBoundedBelow() ? v > 0.0 : v < 0.0;
    if (range.isUnBounded() || !up)
      mn[i] = -inf;
    if (range.isUnBounded() || up)
      mx[i] = inf;
  }
  return AcGeBoundBlock3d(mn, mx);
}

AcGeLinearEnt3d& AcGeLinearEnt3d::transformBy(const AcGeMatrix3d& xfm)
{
  const AcGePoint3d p = xfm * mPoint;
  const AcGePoint3d q = xfm * (mPoint + mVec);
  const auto& e = xfm.entry;
  // The last row decides whether the matrix is affine. If so, the vector is mapped on its own,
  // which avoids the digits lost in q - p far from the origin; otherwise the difference of the two
  // images is used.
  const bool affine = e[3][0] == 0.0 && e[3][1] == 0.0 && e[3][2] == 0.0 && e[3][3] == 1.0;
  mVec = affine ? xfm * mVec : q - p;
  // The base point is replaced last, since p and q are both computed from the old one.
  mPoint = p;
  return *this;
}

bool AcGeLinearEnt3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  // Entities of different types are never equal, even where they cover the same points, and the
  // check also makes the cast below valid.
  if (ent.type() != type())
    return false;
  const auto& other = static_cast<const AcGeLinearEnt3d&>(ent);
  return mPoint.isEqualTo(other.mPoint, tol) && evalPoint(1.0).isEqualTo(other.evalPoint(1.0), tol);
}
