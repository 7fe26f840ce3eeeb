#pragma once
// AcGePointOnCurve3d: a parameter on a curve, with the point and the
// derivatives there. It refers to the curve, which it does not own; without
// a curve its point is the origin and its derivatives are zero.
#include "ge/gecurv3d.h"

class AcGePointOnCurve3d
{
public:
  AcGePointOnCurve3d() = default;
  explicit AcGePointOnCurve3d(const AcGeCurve3d& crv, double param = 0.0) : mCurve(&crv), mParam(param) {}

  const AcGeCurve3d* curve() const { return mCurve; }
  double parameter() const { return mParam; }

  AcGePoint3d point() const;
  AcGePoint3d point(double param);
  AcGePoint3d point(const AcGeCurve3d& crv, double param);
  // The derivative of the given order (1, 2, ...).
  AcGeVector3d deriv(int order) const;
  AcGeVector3d deriv(int order, double param);
  AcGeVector3d deriv(int order, const AcGeCurve3d& crv, double param);
  // The first derivative vanishes there.
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePointOnCurve3d& setCurve(const AcGeCurve3d& crv);
  AcGePointOnCurve3d& setParameter(double param);

private:
  const AcGeCurve3d* mCurve = nullptr;
  double mParam = 0.0;
};
