#include "ge/geponc2d.h"

AcGePoint2d AcGePointOnCurve2d::point() const
{
  return mCurve ? mCurve->evalPoint(mParam) : AcGePoint2d::kOrigin;
}

AcGePoint2d AcGePointOnCurve2d::point(double param)
{
  mParam = param;
  return point();
}

AcGePoint2d AcGePointOnCurve2d::point(const AcGeCurve2d& crv, double param)
{
  mCurve = &crv;
  mParam = param;
  return point();
}

AcGeVector2d AcGePointOnCurve2d::deriv(int order) const
{
  if (!mCurve || order < 1)
    return AcGeVector2d::kIdentity;
  AcGeVector2dArray d;
  mCurve->evalPoint(mParam, order, d);
  return d.length() >= order ? d[order - 1] : AcGeVector2d::kIdentity;
}

AcGeVector2d AcGePointOnCurve2d::deriv(int order, double param)
{
  mParam = param;
  return deriv(order);
}

AcGeVector2d AcGePointOnCurve2d::deriv(int order, const AcGeCurve2d& crv, double param)
{
  mCurve = &crv;
  mParam = param;
  return deriv(order);
}

bool AcGePointOnCurve2d::isSingular(const AcGeTol& tol) const
{
  return deriv(1).isZeroLength(tol);
}

AcGePointOnCurve2d& AcGePointOnCurve2d::setCurve(const AcGeCurve2d& crv)
{
  mCurve = &crv;
  return *this;
}

AcGePointOnCurve2d& AcGePointOnCurve2d::setParameter(double param)
{
  mParam = param;
  return *this;
}
