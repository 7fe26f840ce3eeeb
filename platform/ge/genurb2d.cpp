/*
 * Keeps the defining data of a 2D NURBS curve (degree, knots, control points, weights, periodic
 * flag) beside mSpline, the evaluation form derived from it. Changes to the definition go through
 * set, transformBy or reverseParam, and each ends in rebuild so that the two stay in step.
 * Evaluation, closest-point and length queries read mSpline and leave the work to the shared
 * spline helpers. Fit points and end tangents are carried along as extra data and do not shape the
 * curve.
 */
#include "ge/genurb2d.h"

#include "ge/gemat2d.h"
#include "splinedata.h"

#include <cmath>

AcGeNurbCurve2d::AcGeNurbCurve2d() = default;

AcGeNurbCurve2d::AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& cntrlPnts,
                                 Adesk::Boolean isPeriodic)
{
  set(degree, knots, cntrlPnts, AcGeDoubleArray(), isPeriodic);
}

AcGeNurbCurve2d::AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& cntrlPnts,
                                 const AcGeDoubleArray& weights, Adesk::Boolean isPeriodic)
{
  set(degree, knots, cntrlPnts, weights, isPeriodic);
}

// A new definition discards the old fit data, so a caller that has fit points must call
// keepFitData after set, not before it.
AcGeNurbCurve2d& AcGeNurbCurve2d::set(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& cntrlPnts,
                                      const AcGeDoubleArray& weights, Adesk::Boolean isPeriodic)
{
  mDegree = degree;
  mKnots = knots;
  mCtrl = cntrlPnts;
  mWeights = weights;
  mPeriodic = isPeriodic != Adesk::kFalse;
  mFitPoints.setLogicalLength(0);
  mStartTangent = mEndTangent = AcGeVector2d();
  rebuild();
  return *this;
}

Adesk::Boolean AcGeNurbCurve2d::getFitPointAt(int index, AcGePoint2d& point) const
{
  if (index < 0 || index >= mFitPoints.length())
    return Adesk::kFalse;
  point = mFitPoints[index];
  return Adesk::kTrue;
}

Adesk::Boolean AcGeNurbCurve2d::getFitTangents(AcGeVector2d& startTangent, AcGeVector2d& endTangent) const
{
  if (mFitPoints.isEmpty())
    return Adesk::kFalse;
  startTangent = mStartTangent;
  endTangent = mEndTangent;
  return Adesk::kTrue;
}

// Stores the fit data without calling rebuild, because mSpline does not depend on it.
AcGeNurbCurve2d& AcGeNurbCurve2d::keepFitData(const AcGePoint2dArray& fitPoints, const AcGeVector2d& startTangent,
                                              const AcGeVector2d& endTangent)
{
  mFitPoints = fitPoints;
  mStartTangent = startTangent;
  mEndTangent = endTangent;
  return *this;
}

// Must run after each change to the definition fields; otherwise evaluation would still follow the
// old curve. The last argument is the dimension of the points.
void AcGeNurbCurve2d::rebuild()
{
  mSpline = plat::ge::makeCurveSpline(mDegree, mKnots, mCtrl, mWeights, mPeriodic, 2);
}

bool AcGeNurbCurve2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kNurbCurve2d || AcGeSplineEnt2d::isKindOf(entType);
}

AcGeNurbCurve2d& AcGeNurbCurve2d::transformBy(const AcGeMatrix2d& xfm)
{
  for (auto& p : mCtrl)
    p.transformBy(xfm);
  for (auto& p : mFitPoints)
    p.transformBy(xfm);
  // The tangents are vectors, so a translation leaves them alone while rotation and scaling act on
  // them.
  mStartTangent.transformBy(xfm);
  mEndTangent.transformBy(xfm);
  rebuild();
  return *this;
}

// Compares the defining data only: curves with different fit points can still be equal. The type
// test must come first, as it is what justifies the static_cast.
bool AcGeNurbCurve2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kNurbCurve2d)
    return false;
  const auto& o = static_cast<const AcGeNurbCurve2d&>(ent);
  return plat::ge::sameDefinition(mDegree, mPeriodic, mKnots, mCtrl, mWeights, o.mDegree, o.mPeriodic, o.mKnots,
                                  o.mCtrl, o.mWeights, tol);
}

void AcGeNurbCurve2d::getDefinitionData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& periodic,
                                        AcGeKnotVector& knots, AcGePoint2dArray& controlPoints,
                                        AcGeDoubleArray& weights) const
{
  degree = mDegree;
  rational = isRational() ? Adesk::kTrue : Adesk::kFalse;
  periodic = mPeriodic ? Adesk::kTrue : Adesk::kFalse;
  knots = mKnots;
  controlPoints = mCtrl;
  weights = mWeights;
}

AcGePoint2d AcGeNurbCurve2d::controlPointAt(int idx) const
{
  return idx >= 0 && idx < mCtrl.length() ? mCtrl[idx] : AcGePoint2d::kOrigin;
}

// A curve without weights has an empty mWeights, so every index answers 1.0, the weight of a
// non-rational point.
double AcGeNurbCurve2d::weightAt(int idx) const
{
  return idx >= 0 && idx < mWeights.length() ? mWeights[idx] : 1.0;
}

void AcGeNurbCurve2d::getInterval(AcGeInterval& intrvl) const
{
  if (mSpline)
    intrvl.set(mSpline->startParam(), mSpline->endParam());
  else
    intrvl.set(0.0, 0.0);
}

AcGeNurbCurve2d& AcGeNurbCurve2d::reverseParam()
{
  // Without a spline the definition is left untouched.
  if (!mSpline)
    return *this;
  plat::ge::reverseDefinition(mDegree, mPeriodic, mKnots, mCtrl, mWeights);
  mFitPoints.reverse();
  // Running backwards, the old end tangent becomes the start and both change sign: start (1, 0)
  // and end (0, 2) turn into start (0, -2) and end (-1, 0). The copy is needed because
  // mStartTangent is overwritten first.
  const AcGeVector2d start = mStartTangent;
  mStartTangent = -mEndTangent;
  mEndTangent = -start;
  rebuild();
  return *this;
}

AcGePoint2d AcGeNurbCurve2d::evalPoint(double param) const
{
  return plat::ge::evalSpline<AcGePoint2d, AcGeVector2d>(mSpline.get(), param, 0, nullptr);
}

AcGePoint2d AcGeNurbCurve2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
  return plat::ge::evalSpline<AcGePoint2d>(mSpline.get(), param, numDeriv, &derivArray);
}

double AcGeNurbCurve2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
  return mSpline ? plat::ge::splineClosestParam<AcGePoint2d, AcGeVector2d>(*this, *mSpline, pnt) : 0.0;
}

double AcGeNurbCurve2d::length(double fromParam, double toParam, double tol) const
{
  return mSpline ? plat::ge::splineLength<AcGeVector2d>(*this, *mSpline, fromParam, toParam, tol) : 0.0;
}
