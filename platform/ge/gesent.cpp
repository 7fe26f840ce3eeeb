/*
 * Answers kind, knot and parameter range queries for 2D and 3D splines by way of isKindOf of the
 * curve base, knots() and getInterval(). The two classes mirror each other and share one template
 * for the knot lookup, so a change to one usually belongs in both.
 */
#include "ge/gesent2d.h"
#include "ge/gesent3d.h"

namespace {

template <class Spline>
double knotOf(const Spline& s, int idx)
{
  const AcGeKnotVector& k = s.knots();
  // An index out of range gives 0.0, which may also be a real knot value, so the result alone does
  // not tell a caller that the index was bad.
  return idx >= 0 && idx < k.length() ? k[idx] : 0.0;
}

}  // namespace

bool AcGeSplineEnt3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kSplineEnt3d || AcGeCurve3d::isKindOf(entType);
}

double AcGeSplineEnt3d::knotAt(int idx) const { return knotOf(*this, idx); }

double AcGeSplineEnt3d::startParam() const
{
  AcGeInterval iv;
  getInterval(iv);
  return iv.lowerBound();
}

double AcGeSplineEnt3d::endParam() const
{
  AcGeInterval iv;
  getInterval(iv);
  return iv.upperBound();
}

bool AcGeSplineEnt2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kSplineEnt2d || AcGeCurve2d::isKindOf(entType);
}

double AcGeSplineEnt2d::knotAt(int idx) const { return knotOf(*this, idx); }

double AcGeSplineEnt2d::startParam() const
{
  AcGeInterval iv;
  getInterval(iv);
  return iv.lowerBound();
}

double AcGeSplineEnt2d::endParam() const
{
  AcGeInterval iv;
  getInterval(iv);
  return iv.upperBound();
}
