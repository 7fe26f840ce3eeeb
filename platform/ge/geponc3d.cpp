#include "ge/geponc3d.h"

AcGePoint3d AcGePointOnCurve3d::point() const
{
  return mCurve ? mCurve->evalPoint(mParam) : AcGePoint3d::kOrigin;
}

AcGePoint3d AcGePointOnCurve3d::point(double param)
{
  mParam = param;
  return point();
}

AcGePoint3d AcGePointOnCurve3d::point(const AcGeCurve3d& crv, double param)
{
  mCurve = &crv;
  mParam = param;
  return point();
}

AcGeVector3d AcGePointOnCurve3d::deriv(int order) const
{
  if (!mCurve || order < 1)
    return AcGeVector3d::kIdentity;
  AcGeVector3dArray d;
  mCurve->evalPoint(mParam, order, d);
  return d.length() >= order ? d[order - 1] : AcGeVector3d::kIdentity;
}

AcGeVector3d AcGePointOnCurve3d::deriv(int order, double param)
{
  mParam = param;
  return deriv(order);
}

AcGeVector3d AcGePointOnCurve3d::deriv(int order, const AcGeCurve3d& crv, double param)
{
  mCurve = &crv;
  mParam = param;
  return deriv(order);
}

bool AcGePointOnCurve3d::isSingular(const AcGeTol& tol) const
{
  return deriv(1).isZeroLength(tol);
}

AcGePointOnCurve3d& AcGePointOnCurve3d::setCurve(const AcGeCurve3d& crv)
{
  mCurve = &crv;
  return *this;
}

AcGePointOnCurve3d& AcGePointOnCurve3d::setParameter(double param)
{
  mParam = param;
  return *this;
}
