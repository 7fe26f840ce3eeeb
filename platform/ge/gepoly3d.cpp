#include "ge/gepoly3d.h"

#include "ge/gemat3d.h"
#include "pointsplane.h"

#include <algorithm>
#include <cmath>

namespace {

bool knotsFit(const AcGeKnotVector& knots, int n)
{
  if (knots.length() != n)
    return false;
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1]))
      return false;
  return true;
}

}  // namespace

AcGePolyline3d::AcGePolyline3d(const AcGePoint3dArray& points) : mPoints(points)
{
  setUniformKnots();
}

AcGePolyline3d::AcGePolyline3d(const AcGeKnotVector& knots, const AcGePoint3dArray& points)
  : mPoints(points), mKnots(knots)
{
  if (!knotsFit(mKnots, mPoints.length()))
    setUniformKnots();
}

AcGePolyline3d::AcGePolyline3d(const AcGeCurve3d& crv, double apprEps)
{
  AcGeInterval iv;
  crv.getInterval(iv);
  if (!iv.isBounded() || !(apprEps > 0.0) || !std::isfinite(apprEps))
    return;
  AcGeDoubleArray params;
  crv.getSamplePoints(iv.lowerBound(), iv.upperBound(), apprEps, mPoints, params);
  mKnots = AcGeKnotVector(params);
  if (!knotsFit(mKnots, mPoints.length()))
    setUniformKnots();
}

void AcGePolyline3d::setUniformKnots()
{
  const double tol = mKnots.tolerance();
  AcGeDoubleArray k;
  for (int i = 0; i < mPoints.length(); ++i)
    k.append(i);
  mKnots = AcGeKnotVector(k, tol);
}

bool AcGePolyline3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kPolyline3d || AcGeSplineEnt3d::isKindOf(entType);
}

AcGePolyline3d& AcGePolyline3d::transformBy(const AcGeMatrix3d& xfm)
{
  for (auto& p : mPoints)
    p.transformBy(xfm);
  return *this;
}

bool AcGePolyline3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kPolyline3d)
    return false;
  const auto& other = static_cast<const AcGePolyline3d&>(ent);
  if (other.mPoints.length() != mPoints.length())
    return false;
  for (int i = 0; i < mPoints.length(); ++i)
    if (!mPoints[i].isEqualTo(other.mPoints[i], tol) || !(std::fabs(mKnots[i] - other.mKnots[i]) <= tol.equalPoint()))
      return false;
  return true;
}

AcGePoint3d AcGePolyline3d::fitPointAt(int idx) const
{
  return idx >= 0 && idx < mPoints.length() ? mPoints[idx] : AcGePoint3d::kOrigin;
}

AcGePolyline3d& AcGePolyline3d::setFitPointAt(int idx, const AcGePoint3d& point)
{
  if (idx >= 0 && idx < mPoints.length())
    mPoints[idx] = point;
  return *this;
}

void AcGePolyline3d::getInterval(AcGeInterval& intrvl) const
{
  if (mPoints.isEmpty())
    intrvl.set(0.0, 0.0);
  else
    intrvl.set(mKnots[0], mKnots[mKnots.length() - 1]);
}

AcGePolyline3d& AcGePolyline3d::reverseParam()
{
  mPoints.reverse();
  mKnots.reverse();
  return *this;
}

int AcGePolyline3d::segmentAt(double param, double& frac) const
{
  const int n = mPoints.length();
  frac = 0.0;
  if (n < 2)
    return -1;
  if (std::isnan(param))
    param = mKnots[0];
  // The last segment whose start knot is at or below param, skipping
  // segments without parameter length.
  int i = 0;
  while (i + 2 < n && !(param < mKnots[i + 1]))
    ++i;
  while (i > 0 && !(mKnots[i + 1] > mKnots[i]))
    --i;
  const double span = mKnots[i + 1] - mKnots[i];
  if (span > 0.0)
    frac = std::clamp((param - mKnots[i]) / span, 0.0, 1.0);
  else
    frac = param > mKnots[i] ? 1.0 : 0.0;
  return i;
}

AcGePoint3d AcGePolyline3d::evalPoint(double param) const
{
  if (mPoints.isEmpty())
    return AcGePoint3d::kOrigin;
  double frac = 0.0;
  const int i = segmentAt(param, frac);
  if (i < 0)
    return mPoints[0];
  return mPoints[i] + (mPoints[i + 1] - mPoints[i]) * frac;
}

AcGePoint3d AcGePolyline3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
  derivArray.setLogicalLength(0);
  for (int k = 0; k < numDeriv; ++k)
    derivArray.append(AcGeVector3d::kIdentity);
  double frac = 0.0;
  const int i = segmentAt(param, frac);
  if (i >= 0 && numDeriv > 0) {
    const double span = mKnots[i + 1] - mKnots[i];
    if (span > 0.0)
      derivArray[0] = (mPoints[i + 1] - mPoints[i]) / span;
  }
  return evalPoint(param);
}

double AcGePolyline3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
  const int n = mPoints.length();
  if (n == 0)
    return 0.0;
  if (n == 1)
    return mKnots[0];
  double best = -1.0, bestParam = mKnots[0];
  for (int i = 0; i + 1 < n; ++i) {
    const AcGeVector3d d = mPoints[i + 1] - mPoints[i];
    const double ll = d.lengthSqrd();
    const double s = ll > 0.0 ? std::clamp((pnt - mPoints[i]).dotProduct(d) / ll, 0.0, 1.0) : 0.0;
    const double dist = pnt.distanceTo(mPoints[i] + d * s);
    if (best < 0.0 || dist < best) {
      best = dist;
      bestParam = paramOnSegment(i, s);
    }
  }
  return bestParam;
}

AcGePoint3d AcGePolyline3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  return evalPoint(paramOf(pnt, tol));
}

double AcGePolyline3d::length(double fromParam, double toParam, double) const
{
  if (mPoints.length() < 2 || std::isnan(fromParam) || std::isnan(toParam))
    return 0.0;
  if (toParam < fromParam)
    std::swap(fromParam, toParam);
  double f0 = 0.0, f1 = 0.0;
  const int i0 = segmentAt(fromParam, f0);
  const int i1 = segmentAt(toParam, f1);
  if (i0 == i1)
    return (f1 - f0) * segmentLength(i0);
  double sum = (1.0 - f0) * segmentLength(i0) + f1 * segmentLength(i1);
  for (int i = i0 + 1; i < i1; ++i)
    sum += segmentLength(i);
  return sum;
}

double AcGePolyline3d::length() const
{
  double sum = 0.0;
  for (int i = 0; i + 1 < mPoints.length(); ++i)
    sum += segmentLength(i);
  return sum;
}

double AcGePolyline3d::paramAtLength(double datumParam, double len, bool posParamDir, double) const
{
  const int n = mPoints.length();
  if (std::isnan(datumParam))
    datumParam = startParam();
  if (n < 2 || !(len > 0.0))
    return n < 2 ? startParam() : std::clamp(datumParam, startParam(), endParam());
  double frac = 0.0;
  int i = segmentAt(std::clamp(datumParam, startParam(), endParam()), frac);
  if (posParamDir) {
    for (; i + 1 < n; ++i, frac = 0.0) {
      const double rest = (1.0 - frac) * segmentLength(i);
      if (len <= rest && rest > 0.0)
        return paramOnSegment(i, frac + len / segmentLength(i));
      len -= rest;
    }
    return endParam();
  }
  for (; i >= 0; --i, frac = 1.0) {
    const double rest = frac * segmentLength(i);
    if (len <= rest && rest > 0.0)
      return paramOnSegment(i, frac - len / segmentLength(i));
    len -= rest;
  }
  return startParam();
}

bool AcGePolyline3d::isPlanar(AcGePlane& plane, const AcGeTol& tol) const
{
  return plat::ge::planeOfPoints(mPoints, plane, tol);
}

void AcGePolyline3d::getSamplePoints(double fromParam, double toParam, double, AcGePoint3dArray& pointArray,
                                     AcGeDoubleArray& paramArray) const
{
  pointArray.setLogicalLength(0);
  paramArray.setLogicalLength(0);
  if (mPoints.isEmpty())
    return;
  const bool up = fromParam <= toParam;
  const double lo = std::min(fromParam, toParam), hi = std::max(fromParam, toParam);
  auto add = [&](double t) {
    paramArray.append(t);
    pointArray.append(evalPoint(t));
  };
  add(fromParam);
  const int n = mPoints.length();
  for (int k = 0; k < n; ++k) {
    const int i = up ? k : n - 1 - k;
    if (mKnots[i] > lo && mKnots[i] < hi && mKnots[i] != paramArray.last())
      add(mKnots[i]);
  }
  if (toParam != fromParam)
    add(toParam);
}
