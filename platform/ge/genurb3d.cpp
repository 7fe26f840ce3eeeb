/*
 * Holds a 3D NURBS curve as its editable definition plus mSpline, the form built from it for
 * evaluation. The setters, the transform and the reversal alter the definition and then call
 * rebuild, which renews mSpline and mValid together. Queries that dereference mSpline test mValid
 * first and answer 0, false or an empty interval when there is no spline. Single control points
 * and weights can also be replaced in place, at the cost of a full rebuild each time.
 */
#include "ge/genurb3d.h"

#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"
#include "pointsplane.h"
#include "splinedata.h"

#include <cmath>

AcGeNurbCurve3d::AcGeNurbCurve3d() = default;

AcGeNurbCurve3d::AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& cntrlPnts,
                                 Adesk::Boolean isPeriodic)
{
  set(degree, knots, cntrlPnts, AcGeDoubleArray(), isPeriodic);
}

AcGeNurbCurve3d::AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& cntrlPnts,
                                 const AcGeDoubleArray& weights, Adesk::Boolean isPeriodic)
{
  set(degree, knots, cntrlPnts, weights, isPeriodic);
}

// A segment becomes a degree 1 curve with two control points, which needs 2 + 1 + 1 = 4 knots.
// With knots 0, 0, 1, 1 the parameter runs from 0 at the start point to 1 at the end point.
AcGeNurbCurve3d::AcGeNurbCurve3d(const AcGeLineSeg3d& linSeg)
{
  AcGePoint3dArray pts;
  pts.append(linSeg.startPoint());
  pts.append(linSeg.endPoint());
  const double k[] = {0.0, 0.0, 1.0, 1.0};
  set(1, AcGeKnotVector(4, k), pts, AcGeDoubleArray());
}

AcGeNurbCurve3d& AcGeNurbCurve3d::set(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& cntrlPnts,
                                      const AcGeDoubleArray& weights, Adesk::Boolean isPeriodic)
{
  mDegree = degree;
  mKnots = knots;
  mCtrl = cntrlPnts;
  mWeights = weights;
  mPeriodic = isPeriodic != Adesk::kFalse;
  rebuild();
  return *this;
}

void AcGeNurbCurve3d::rebuild()
{
  mSpline = plat::ge::makeCurveSpline(mDegree, mKnots, mCtrl, mWeights, mPeriodic, 3);
  // mValid mirrors whether a spline exists, so it has to be set here and nowhere apart from
  // mSpline.
  mValid = mSpline != nullptr;
}

bool AcGeNurbCurve3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kNurbCurve3d || AcGeSplineEnt3d::isKindOf(entType);
}

AcGeNurbCurve3d& AcGeNurbCurve3d::transformBy(const AcGeMatrix3d& xfm)
{
  // Moving the control points is enough for an affine map: knots and weights stay as they are.
  for (auto& p : mCtrl)
    p.transformBy(xfm);
  rebuild();
  return *this;
}

bool AcGeNurbCurve3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kNurbCurve3d)
    return false;
  const auto& o = static_cast<const AcGeNurbCurve3d&>(ent);
  return plat::ge::sameDefinition(mDegree, mPeriodic, mKnots, mCtrl, mWeights, o.mDegree, o.mPeriodic, o.mKnots,
                                  o.mCtrl, o.mWeights, tol);
}

void AcGeNurbCurve3d::getDefinitionData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& periodic,
                                        AcGeKnotVector& knots, AcGePoint3dArray& controlPoints,
                                        AcGeDoubleArray& weights) const
{
  degree = mDegree;
  rational = isRational() ? Adesk::kTrue : Adesk::kFalse;
  periodic = mPeriodic ? Adesk::kTrue : Adesk::kFalse;
  knots = mKnots;
  controlPoints = mCtrl;
  weights = mWeights;
}

bool AcGeNurbCurve3d::isPeriodic(double& period) const
{
  // When the answer is false, period keeps whatever value the caller had in it.
  if (!mPeriodic || !mValid)
    return false;
  period = mSpline->endParam() - mSpline->startParam();
  return true;
}

AcGePoint3d AcGeNurbCurve3d::controlPointAt(int idx) const
{
  return idx >= 0 && idx < mCtrl.length() ? mCtrl[idx] : AcGePoint3d::kOrigin;
}

// An index out of range or a non-finite coordinate is ignored without notice, so the curve stays
// as it was. Each accepted call rebuilds the spline; for many points at once, set does it with one
// rebuild.
AcGeNurbCurve3d& AcGeNurbCurve3d::setControlPointAt(int idx, const AcGePoint3d& pnt)
{
  if (idx >= 0 && idx < mCtrl.length() && std::isfinite(pnt.x) && std::isfinite(pnt.y) && std::isfinite(pnt.z)) {
    mCtrl[idx] = pnt;
    rebuild();
  }
  return *this;
}

double AcGeNurbCurve3d::weightAt(int idx) const
{
  return idx >= 0 && idx < mWeights.length() ? mWeights[idx] : 1.0;
}

AcGeNurbCurve3d& AcGeNurbCurve3d::setWeightAt(int idx, double weight)
{
  // On a curve without weights mWeights is empty, so no index passes and the call does nothing; it
  // cannot turn such a curve rational. Zero, negative, NaN and infinite weights are ignored too.
  if (idx >= 0 && idx < mWeights.length() && weight > 0.0 && std::isfinite(weight)) {
    mWeights[idx] = weight;
    rebuild();
  }
  return *this;
}

void AcGeNurbCurve3d::getInterval(AcGeInterval& intrvl) const
{
  if (mValid)
    intrvl.set(mSpline->startParam(), mSpline->endParam());
  else
    intrvl.set(0.0, 0.0);
}

AcGeNurbCurve3d& AcGeNurbCurve3d::reverseParam()
{
  if (!mValid)
    return *this;
  plat::ge::reverseDefinition(mDegree, mPeriodic, mKnots, mCtrl, mWeights);
  rebuild();
  return *this;
}

AcGePoint3d AcGeNurbCurve3d::evalPoint(double param) const
{
  return plat::ge::evalSpline<AcGePoint3d, AcGeVector3d>(mSpline.get(), param, 0, nullptr);
}

AcGePoint3d AcGeNurbCurve3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
  return plat::ge::evalSpline<AcGePoint3d>(mSpline.get(), param, numDeriv, &derivArray);
}

double AcGeNurbCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
  if (!mValid)
    return 0.0;
  return plat::ge::splineClosestParam<AcGePoint3d, AcGeVector3d>(*this, *mSpline, pnt);
}

double AcGeNurbCurve3d::length(double fromParam, double toParam, double tol) const
{
  if (!mValid)
    return 0.0;
  return plat::ge::splineLength<AcGeVector3d>(*this, *mSpline, fromParam, toParam, tol);
}

// Testing the control points is sufficient because, with positive weights, the curve stays inside
// their convex hull: if they lie in one plane, so does the curve.
bool AcGeNurbCurve3d::isPlanar(AcGePlane& plane, const AcGeTol& tol) const
{
  return mValid && plat::ge::planeOfPoints(mCtrl, plane, tol);
}
