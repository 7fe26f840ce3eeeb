#include "ge/gecomp3d.h"

#include <algorithm>
#include <cmath>

AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList)
{
  setCurveList(curveList);
}

AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList, const AcGeIntArray& isOwnerOfCurves)
{
  setCurveList(curveList, isOwnerOfCurves);
}

AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeCompositeCurve3d& src) : AcGeCurve3d(src)
{
  AcGeVoidPointerArray list;
  src.getCurveList(list);
  setCurveList(list);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::operator=(const AcGeCompositeCurve3d& src)
{
  if (this != &src) {
    AcGeVoidPointerArray list;
    src.getCurveList(list);
    // Copy first: src may hold curves this composite is about to delete.
    AcGeCompositeCurve3d tmp(list);
    clear();
    mCurves = tmp.mCurves;
    mStarts = tmp.mStarts;
    mLowers = tmp.mLowers;
    tmp.mCurves.setLogicalLength(0);
  }
  return *this;
}

AcGeCompositeCurve3d::~AcGeCompositeCurve3d() { clear(); }

void AcGeCompositeCurve3d::clear()
{
  for (AcGeCurve3d* c : mCurves)
    delete c;
  mCurves.setLogicalLength(0);
  mStarts.setLogicalLength(0);
  mLowers.setLogicalLength(0);
}

bool AcGeCompositeCurve3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kCompositeCrv3d || AcGeCurve3d::isKindOf(entType);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::setCurveList(const AcGeVoidPointerArray& curveList)
{
  return setCurveList(curveList, AcGeIntArray());
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::setCurveList(const AcGeVoidPointerArray& curveList,
                                                         const AcGeIntArray& isOwnerOfCurves)
{
  AcArray<AcGeCurve3d*> taken;
  bool usable = true;
  for (int i = 0; i < curveList.length(); ++i) {
    auto* c = static_cast<AcGeCurve3d*>(curveList[i]);
    const bool own = i < isOwnerOfCurves.length() && isOwnerOfCurves[i] != 0;
    if (!c) {
      usable = false;
      continue;
    }
    AcGeInterval iv;
    c->getInterval(iv);
    if (!iv.isBounded())
      usable = false;
    taken.append(own ? c : static_cast<AcGeCurve3d*>(c->copy()));
  }
  clear();
  if (!usable) {
    for (AcGeCurve3d* c : taken)
      delete c;
    return *this;
  }
  mCurves = taken;
  double s = 0.0;
  for (AcGeCurve3d* c : mCurves) {
    AcGeInterval iv;
    c->getInterval(iv);
    mStarts.append(s);
    mLowers.append(iv.lowerBound());
    s += iv.upperBound() - iv.lowerBound();
  }
  mStarts.append(s);
  return *this;
}

void AcGeCompositeCurve3d::getCurveList(AcGeVoidPointerArray& curveList) const
{
  curveList.setLogicalLength(0);
  for (AcGeCurve3d* c : mCurves)
    curveList.append(c);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::transformBy(const AcGeMatrix3d& xfm)
{
  for (AcGeCurve3d* c : mCurves)
    c->transformBy(xfm);
  // A transformation may change a sub-curve's parameterisation.
  AcGeVoidPointerArray list;
  AcGeIntArray own;
  for (AcGeCurve3d* c : mCurves) {
    list.append(c);
    own.append(1);
  }
  mCurves.setLogicalLength(0);
  return setCurveList(list, own);
}

bool AcGeCompositeCurve3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kCompositeCrv3d)
    return false;
  const auto& o = static_cast<const AcGeCompositeCurve3d&>(ent);
  if (o.mCurves.length() != mCurves.length())
    return false;
  for (int i = 0; i < mCurves.length(); ++i)
    if (!mCurves[i]->isEqualTo(*o.mCurves[i], tol))
      return false;
  return true;
}

double AcGeCompositeCurve3d::globalToLocalParam(double param, int& segNum) const
{
  const int n = mCurves.length();
  if (n == 0) {
    segNum = -1;
    return 0.0;
  }
  if (!(param >= 0.0))  // also NaN
    param = 0.0;
  param = std::min(param, mStarts[n]);
  int i = 0;
  while (i + 1 < n && param >= mStarts[i + 1])
    ++i;
  segNum = i;
  return mLowers[i] + (param - mStarts[i]);
}

double AcGeCompositeCurve3d::localToGlobalParam(double param, int segNum) const
{
  if (segNum < 0 || segNum >= mCurves.length())
    return 0.0;
  return mStarts[segNum] + (param - mLowers[segNum]);
}

void AcGeCompositeCurve3d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(0.0, mCurves.isEmpty() ? 0.0 : mStarts[mCurves.length()]);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::reverseParam()
{
  AcGeVoidPointerArray list;
  AcGeIntArray own;
  for (int i = mCurves.length() - 1; i >= 0; --i) {
    mCurves[i]->reverseParam();
    list.append(mCurves[i]);
    own.append(1);
  }
  mCurves.setLogicalLength(0);
  return setCurveList(list, own);
}

AcGePoint3d AcGeCompositeCurve3d::evalPoint(double param) const
{
  int i = -1;
  const double local = globalToLocalParam(param, i);
  return i < 0 ? AcGePoint3d::kOrigin : mCurves[i]->evalPoint(local);
}

AcGePoint3d AcGeCompositeCurve3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
  int i = -1;
  const double local = globalToLocalParam(param, i);
  if (i < 0) {
    derivArray.setLogicalLength(0);
    for (int k = 0; k < numDeriv; ++k)
      derivArray.append(AcGeVector3d::kIdentity);
    return AcGePoint3d::kOrigin;
  }
  return mCurves[i]->evalPoint(local, numDeriv, derivArray);
}

double AcGeCompositeCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  double best = -1.0, bestParam = 0.0;
  for (int i = 0; i < mCurves.length(); ++i) {
    const double local = mCurves[i]->paramOf(pnt, tol);
    AcGeInterval iv;
    mCurves[i]->getInterval(iv);
    const double t = std::clamp(local, iv.lowerBound(), iv.upperBound());
    const double d = mCurves[i]->evalPoint(t).distanceTo(pnt);
    if (best < 0.0 || d < best) {
      best = d;
      bestParam = localToGlobalParam(t, i);
    }
  }
  return bestParam;
}

AcGePoint3d AcGeCompositeCurve3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  return evalPoint(paramOf(pnt, tol));
}

double AcGeCompositeCurve3d::length(double fromParam, double toParam, double tol) const
{
  const int n = mCurves.length();
  if (n == 0 || std::isnan(fromParam) || std::isnan(toParam))
    return 0.0;
  if (toParam < fromParam)
    std::swap(fromParam, toParam);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double a = std::max(fromParam, mStarts[i]), b = std::min(toParam, mStarts[i + 1]);
    if (b > a)
      sum += mCurves[i]->length(mLowers[i] + (a - mStarts[i]), mLowers[i] + (b - mStarts[i]), tol);
  }
  return sum;
}

double AcGeCompositeCurve3d::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
{
  const int n = mCurves.length();
  if (n == 0)
    return 0.0;
  int i = 0;
  double local = globalToLocalParam(datumParam, i);
  double at = localToGlobalParam(local, i);
  if (!(len > 0.0))
    return at;
  if (posParamDir) {
    for (; i < n; ++i) {
      local = mLowers[i] + (at - mStarts[i]);
      const double upper = mLowers[i] + (mStarts[i + 1] - mStarts[i]);
      const double rest = mCurves[i]->length(local, upper, tol);
      if (len <= rest)
        return localToGlobalParam(mCurves[i]->paramAtLength(local, len, true, tol), i);
      len -= rest;
      at = mStarts[i + 1];
    }
    return mStarts[n];
  }
  // Backwards: a parameter at the start of sub-curve i belongs to the one before.
  if (i > 0 && at <= mStarts[i])
    --i;
  for (; i >= 0; --i) {
    local = mLowers[i] + (at - mStarts[i]);
    const double rest = mCurves[i]->length(mLowers[i], local, tol);
    if (len <= rest)
      return localToGlobalParam(mCurves[i]->paramAtLength(local, len, false, tol), i);
    len -= rest;
    at = mStarts[i];
  }
  return 0.0;
}
