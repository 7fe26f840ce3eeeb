/*
 * Gives space curves default answers to geometric queries, using the curve's own evalPoint and
 * getInterval. Closeness tests go from paramOf to closestPointTo and on to isOn and distanceTo,
 * while length, sampling and box queries pass to shared numeric templates. Planarity is decided
 * from sampled points. The results are therefore numeric, and a curve class with exact formulas
 * can replace the individual steps.
 */
#include "ge/gecurv3d.h"

#include "curvealgo.h"
#include "pointsplane.h"
#include "ge/geplane.h"
#include "ge/geponc3d.h"

#include <cmath>

bool AcGeCurve3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kCurve3d || AcGeEntity3d::isKindOf(entType);
}

// Start and end are written only where the interval is bounded; for a ray bounded below, end stays
// untouched.
void AcGeCurve3d::getInterval(AcGeInterval& intrvl, AcGePoint3d& start, AcGePoint3d& end) const
{
  getInterval(intrvl);
  if (intrvl.isBoundedBelow())
    start = evalPoint(intrvl.lowerBound());
  if (intrvl.isBoundedAbove())
    end = evalPoint(intrvl.upperBound());
}

double AcGeCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
  return plat::ge::closestParam<AcGePoint3d, AcGeVector3d>(*this, pnt);
}

bool AcGeCurve3d::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  double param = 0.0;
  return isOn(pnt, param, tol);
}

bool AcGeCurve3d::isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol) const
{
  // The distance is checked before the parameter is set, so param is meaningful only when the
  // answer is true. A NaN distance fails the test.
  if (!(closestPointTo(pnt, tol).distanceTo(pnt) <= tol.equalPoint()))
    return false;
  param = paramOf(pnt, tol);
  return true;
}

AcGePoint3d AcGeCurve3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  return evalPoint(paramOf(pnt, tol));
}

void AcGeCurve3d::getClosestPointTo(const AcGePoint3d& pnt, AcGePointOnCurve3d& pntOnCrv, const AcGeTol& tol) const
{
  pntOnCrv.setCurve(*this);
  // Projects first and then asks for the parameter of the projected point, which lies on the
  // curve.
  pntOnCrv.setParameter(paramOf(closestPointTo(pnt, tol), tol));
}

double AcGeCurve3d::distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  return closestPointTo(pnt, tol).distanceTo(pnt);
}

double AcGeCurve3d::length(double fromParam, double toParam, double tol) const
{
  return plat::ge::arcLength<AcGeVector3d>(*this, fromParam, toParam, tol);
}

double AcGeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
  return plat::ge::paramAtLength<AcGeVector3d>(*this, datumParam, length, posParamDir, tol);
}

bool AcGeCurve3d::isClosed(const AcGeTol& tol) const
{
  AcGeInterval iv;
  getInterval(iv);
  // Short-circuiting keeps evalPoint from being called with the bound of an unbounded interval. A
  // curve whose ends meet within tol is closed even if it has a corner there.
  return iv.isBounded() && evalPoint(iv.lowerBound()).isEqualTo(evalPoint(iv.upperBound()), tol);
}

bool AcGeCurve3d::isPlanar(AcGePlane& plane, const AcGeTol& tol) const
{
  AcGeInterval iv;
  getInterval(iv);
  double lo = 0.0, hi = 0.0;
  // An unbounded curve cannot be sampled over its whole interval, so the test uses the window that
  // searchWindow picks.
  plat::ge::searchWindow(iv, lo, hi);
  constexpr int n = 2 * plat::ge::kCoarseSamples;
  AcGePoint3dArray pts;
  // Takes n + 1 evenly spaced points including both ends. With n = 4 over [0, 10] they would lie
  // at 0, 2.5, 5, 7.5 and 10. The last uses hi directly, so rounding cannot push it past the end
  // of the range.
  for (int i = 0; i <= n; ++i)
    pts.append(evalPoint(i == n ? hi : lo + (hi - lo) * i / n));
  // The plane and the verdict rest on these samples alone; tol decides how far they may stray.
  return plat::ge::planeOfPoints(pts, plane, tol);
}

bool AcGeCurve3d::hasStartPoint(AcGePoint3d& startPnt) const
{
  // The false answer leaves startPnt unchanged.
  AcGeInterval iv;
  getInterval(iv);
  if (!iv.isBoundedBelow())
    return false;
  startPnt = evalPoint(iv.lowerBound());
  return true;
}

bool AcGeCurve3d::hasEndPoint(AcGePoint3d& endPnt) const
{
  AcGeInterval iv;
  getInterval(iv);
  if (!iv.isBoundedAbove())
    return false;
  endPnt = evalPoint(iv.upperBound());
  return true;
}

void AcGeCurve3d::getSamplePoints(int numSample, AcGePoint3dArray& pointArray) const
{
  AcGeDoubleArray params;
  getSamplePoints(numSample, pointArray, params);
}

void AcGeCurve3d::getSamplePoints(int numSample, AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const
{
  plat::ge::uniformSamples(*this, numSample, pointArray, paramArray);
}

void AcGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                                  AcGeDoubleArray& paramArray) const
{
  plat::ge::adaptiveSamples(*this, fromParam, toParam, approxEps, pointArray, paramArray);
}

AcGeBoundBlock3d AcGeCurve3d::boundBlock() const
{
  AcGeInterval iv;
  getInterval(iv);
  return boundBlock(iv);
}

// Both boundBlock forms reduce to orthoBoundBlock, so the default block has its sides along the
// world axes.
AcGeBoundBlock3d AcGeCurve3d::boundBlock(const AcGeInterval& range) const
{
  return orthoBoundBlock(range);
}

AcGeBoundBlock3d AcGeCurve3d::orthoBoundBlock() const
{
  AcGeInterval iv;
  getInterval(iv);
  return orthoBoundBlock(iv);
}

AcGeBoundBlock3d AcGeCurve3d::orthoBoundBlock(const AcGeInterval& range) const
{
  double lo = 0.0, hi = 0.0;
  plat::ge::searchWindow(range, lo, hi);
  // The corners are filled one axis at a time, x, y, then z, each with its own search over the
  // same window, so the lowest x and the lowest z may come from different points of the curve.
  AcGePoint3d mn, mx;
  for (unsigned k = 0; k < 3; ++k)
    plat::ge::coordinateExtent<AcGePoint3d>(*this, lo, hi, k, mn[k], mx[k]);
  return AcGeBoundBlock3d(mn, mx);
}
