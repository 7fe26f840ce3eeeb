#pragma once
// AcGeNurbCurve2d: a non-uniform rational B-spline curve in the plane
// (hatch edges), defined and evaluated like AcGeNurbCurve3d: over
// [knot(degree), knot(numControlPoints)], held at the nearer end outside;
// periodic curves may also be given in the short form of AcGeNurbCurve3d.
// Definition data that do not fit together make an invalid curve that
// answers the origin, zero derivatives and the interval [0, 0].
// A curve may carry the fit points (and end tangents) it was made through,
// as a hatch's spline edge files them; they stand beside the definition
// data and do not change the curve. Setting the definition drops them.
#include "adesk.h"
#include "ge/gesent2d.h"

#include <memory>

namespace plat::ge::nurbs {
struct Spline;
}

class AcGeNurbCurve2d : public AcGeSplineEnt2d
{
public:
  AcGeNurbCurve2d();
  AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& cntrlPnts,
                  Adesk::Boolean isPeriodic = Adesk::kFalse);
  AcGeNurbCurve2d(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& cntrlPnts,
                  const AcGeDoubleArray& weights, Adesk::Boolean isPeriodic = Adesk::kFalse);

  AcGe::EntityId type() const override { return AcGe::kNurbCurve2d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeNurbCurve2d(*this); }
  AcGeNurbCurve2d& transformBy(const AcGeMatrix2d& xfm) override;
  bool isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  bool isValid() const { return mSpline != nullptr; }
  void getDefinitionData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& periodic, AcGeKnotVector& knots,
                         AcGePoint2dArray& controlPoints, AcGeDoubleArray& weights) const;
  AcGeNurbCurve2d& set(int degree, const AcGeKnotVector& knots, const AcGePoint2dArray& cntrlPnts,
                       const AcGeDoubleArray& weights, Adesk::Boolean isPeriodic = Adesk::kFalse);
  bool isRational() const override { return !mWeights.isEmpty(); }
  int degree() const override { return mDegree; }
  const AcGeKnotVector& knots() const override { return mKnots; }
  int numControlPoints() const override { return mCtrl.length(); }
  AcGePoint2d controlPointAt(int idx) const override;
  int numWeights() const { return mWeights.length(); }
  double weightAt(int idx) const;

  int numFitPoints() const { return mFitPoints.length(); }
  Adesk::Boolean getFitPointAt(int index, AcGePoint2d& point) const;
  // False when the curve has no fit points.
  Adesk::Boolean getFitTangents(AcGeVector2d& startTangent, AcGeVector2d& endTangent) const;
  // Keeps the fit points and end tangents beside the definition, which
  // stays as it is.
  AcGeNurbCurve2d& keepFitData(const AcGePoint2dArray& fitPoints, const AcGeVector2d& startTangent,
                               const AcGeVector2d& endTangent);

  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve2d::getInterval;
  AcGeNurbCurve2d& reverseParam() override;
  AcGePoint2d evalPoint(double param) const override;
  AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
  double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;

private:
  void rebuild();

  int mDegree = 0;
  bool mPeriodic = false;
  AcGeKnotVector mKnots;
  AcGePoint2dArray mCtrl;
  AcGeDoubleArray mWeights;
  AcGePoint2dArray mFitPoints;
  AcGeVector2d mStartTangent, mEndTangent;
  std::shared_ptr<const plat::ge::nurbs::Spline> mSpline;
};
