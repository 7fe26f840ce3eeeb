#pragma once
// AcGeSplineEnt3d: base of the curves in space defined by knots and control
// points (polylines and NURBS curves). The parameter interval runs from
// startParam() to endParam(); knots and control points are read by index,
// and an index outside the range answers 0 or the origin.
#include "ge/gecurv3d.h"
#include "ge/geknotv.h"

class AcGeSplineEnt3d : public AcGeCurve3d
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
  virtual AcGePoint3d controlPointAt(int idx) const = 0;

  double startParam() const;
  double endParam() const;
  AcGePoint3d startPoint() const { return evalPoint(startParam()); }
  AcGePoint3d endPoint() const { return evalPoint(endParam()); }

protected:
  AcGeSplineEnt3d() = default;
  AcGeSplineEnt3d(const AcGeSplineEnt3d&) = default;
  AcGeSplineEnt3d& operator=(const AcGeSplineEnt3d&) = default;
};
