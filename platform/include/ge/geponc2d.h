#pragma once
// AcGePointOnCurve2d: a parameter on a curve, with the point and the
// derivatives there. It refers to the curve, which it does not own; without
// a curve its point is the origin and its derivatives are zero.
#include "ge/gecurv2d.h"

class AcGePointOnCurve2d
{
public:
  AcGePointOnCurve2d() = default;
  explicit AcGePointOnCurve2d(const AcGeCurve2d& crv, double param = 0.0) : mCurve(&crv), mParam(param) {}

  const AcGeCurve2d* curve() const { return mCurve; }
  double parameter() const { return mParam; }

  AcGePoint2d point() const;
  AcGePoint2d point(double param);
  AcGePoint2d point(const AcGeCurve2d& crv, double param);
  // The derivative of the given order (1, 2, ...).
  AcGeVector2d deriv(int order) const;
  AcGeVector2d deriv(int order, double param);
  AcGeVector2d deriv(int order, const AcGeCurve2d& crv, double param);
  // The first derivative vanishes there.
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePointOnCurve2d& setCurve(const AcGeCurve2d& crv);
  AcGePointOnCurve2d& setParameter(double param);

private:
  const AcGeCurve2d* mCurve = nullptr;
  double mParam = 0.0;
};
