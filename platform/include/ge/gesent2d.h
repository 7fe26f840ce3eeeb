#pragma once
// AcGeSplineEnt2d: base of the curves in the plane defined by knots and
// control points. An index outside the range answers 0 or the origin.
#include "ge/gecurv2d.h"
#include "ge/geknotv.h"

class AcGeSplineEnt2d : public AcGeCurve2d
{
public:
  bool isKindOf(AcGe::EntityId entType) const override;

  virtual bool isRational() const = 0;
  virtual int degree() const = 0;
  int order() const { return degree() + 1; }

  virtual const AcGeKnotVector& knots() const = 0;
  int numKnots() const { return knots().length(); }
  double knotAt(int idx) const;

  virtual int numControlPoints() const = 0;
  virtual AcGePoint2d controlPointAt(int idx) const = 0;

  double startParam() const;
  double endParam() const;
  AcGePoint2d startPoint() const { return evalPoint(startParam()); }
  AcGePoint2d endPoint() const { return evalPoint(endParam()); }

protected:
  AcGeSplineEnt2d() = default;
  AcGeSplineEnt2d(const AcGeSplineEnt2d&) = default;
  AcGeSplineEnt2d& operator=(const AcGeSplineEnt2d&) = default;
};
