/*
 * Gives plane curves default implementations of their queries, built on little more than evalPoint
 * and getInterval, which a curve class supplies. Point queries run through closestPointTo, which
 * evaluates at paramOf, so a class with a better paramOf improves isOn and distanceTo as well.
 * Lengths, sampling and extents are handed to the numeric templates of curvealgo.h. Nothing is
 * cached, so each call evaluates the curve afresh.
 */
#include "ge/gecurv2d.h"

#include "curvealgo.h"
#include "ge/geponc2d.h"

#include <cmath>

bool AcGeCurve2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kCurve2d || AcGeEntity2d::isKindOf(entType);
}

// On an unbounded side the matching point is left as the caller passed it, so check the interval
// before using start or end.
void AcGeCurve2d::getInterval(AcGeInterval& intrvl, AcGePoint2d& start, AcGePoint2d& end) const
{
  getInterval(intrvl);
  if (intrvl.isBoundedBelow())
    start = evalPoint(intrvl.lowerBound());
  if (intrvl.isBoundedAbove())
    end = evalPoint(intrvl.upperBound());
}

double AcGeCurve2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
  return plat::ge::closestParam<AcGePoint2d, AcGeVector2d>(*this, pnt);
}

bool AcGeCurve2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
  double param = 0.0;
  return isOn(pnt, param, tol);
}

bool AcGeCurve2d::isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol) const
{
  // Written as a negated <= so that a NaN distance counts as off the curve. In that case param
  // keeps its old value.
  if (!(closestPointTo(pnt, tol).distanceTo(pnt) <= tol.equalPoint()))
    return false;
  param = paramOf(pnt, tol);
  return true;
}

// Depends on paramOf, so a paramOf override must not be built on this default, or the two would
// call each other without end.
AcGePoint2d AcGeCurve2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
  return evalPoint(paramOf(pnt, tol));
}

void AcGeCurve2d::getClosestPointTo(const AcGePoint2d& pnt, AcGePointOnCurve2d& pntOnCrv, const AcGeTol& tol) const
{
  pntOnCrv.setCurve(*this);
  // The parameter is sought for the point already brought onto the curve, not for pnt itself.
  pntOnCrv.setParameter(paramOf(closestPointTo(pnt, tol), tol));
}

double AcGeCurve2d::distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
  return closestPointTo(pnt, tol).distanceTo(pnt);
}

double AcGeCurve2d::length(double fromParam, double toParam, double tol) const
{
  return plat::ge::arcLength<AcGeVector2d>(*this, fromParam, toParam, tol);
}

double AcGeCurve2d::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
  return plat::ge::paramAtLength<AcGeVector2d>(*this, datumParam, length, posParamDir, tol);
}

bool AcGeCurve2d::isClosed(const AcGeTol& tol) const
{
  AcGeInterval iv;
  getInterval(iv);
  // The bounds are tested first, as an unbounded curve has no end points to evaluate. Only
  // positions are compared, not tangents.
  return iv.isBounded() && evalPoint(iv.lowerBound()).isEqualTo(evalPoint(iv.upperBound()), tol);
}

bool AcGeCurve2d::hasStartPoint(AcGePoint2d& startPnt) const
{
  AcGeInterval iv;
  getInterval(iv);
  if (!iv.isBoundedBelow())
    return false;
  startPnt = evalPoint(iv.lowerBound());
  return true;
}

bool AcGeCurve2d::hasEndPoint(AcGePoint2d& endPnt) const
{
  AcGeInterval iv;
  getInterval(iv);
  if (!iv.isBoundedAbove())
    return false;
  endPnt = evalPoint(iv.upperBound());
  return true;
}

void AcGeCurve2d::getSamplePoints(int numSample, AcGePoint2dArray& pointArray) const
{
  AcGeDoubleArray params;
  getSamplePoints(numSample, pointArray, params);
}

void AcGeCurve2d::getSamplePoints(int numSample, AcGePoint2dArray& pointArray, AcGeDoubleArray& paramArray) const
{
  plat::ge::uniformSamples(*this, numSample, pointArray, paramArray);
}

void AcGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint2dArray& pointArray,
                                  AcGeDoubleArray& paramArray) const
{
  plat::ge::adaptiveSamples(*this, fromParam, toParam, approxEps, pointArray, paramArray);
}

AcGeBoundBlock2d AcGeCurve2d::boundBlock() const
{
  AcGeInterval iv;
  getInterval(iv);
  return boundBlock(iv);
}

// By default the block is the axis-aligned one; the overload without a range ends here too, with
// the curve's full interval.
AcGeBoundBlock2d AcGeCurve2d::boundBlock(const AcGeInterval& range) const
{
  return orthoBoundBlock(range);
}

AcGeBoundBlock2d AcGeCurve2d::orthoBoundBlock() const
{
  AcGeInterval iv;
  getInterval(iv);
  return orthoBoundBlock(iv);
}

AcGeBoundBlock2d AcGeCurve2d::orthoBoundBlock(const AcGeInterval& range) const
{
  double lo = 0.0, hi = 0.0;
  plat::ge::searchWindow(range, lo, hi);
  // Each coordinate gets its own extent over [lo, hi], the window searchWindow derives from the
  // range, so the corners mn and mx need not lie on the curve.
  AcGePoint2d mn, mx;
  for (unsigned k = 0; k < 2; ++k)
    plat::ge::coordinateExtent<AcGePoint2d>(*this, lo, hi, k, mn[k], mx[k]);
  return AcGeBoundBlock2d(mn, mx);
}
