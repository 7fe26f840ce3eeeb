#pragma once
// AcGeNurbCurve3d: a non-uniform rational B-spline curve in space, given by
// its degree, its knots, its control points and (for a rational curve) one
// positive weight per control point. The curve is defined over
// [knot(degree), knot(numControlPoints)]; evaluation outside is held at the
// nearer end. A periodic curve is given either in that form (its first
// `degree` control points repeated at the end) or in its short form: n
// control points and n + 1 knots spanning one period, defined over
// [first knot, last knot]; the definition data keep the form given.
//
// Definition data that do not fit together (too few control points, a knot
// count other than numControlPoints + degree + 1, decreasing or non-finite
// knots, weights that are not positive, a weight count other than the
// control point count) make an invalid curve: isValid() is false, it
// answers the origin, zero derivatives, the interval [0, 0] and length 0.
#include "adesk.h"
#include "ge/gesent3d.h"

#include <memory>

class AcGeLineSeg3d;
namespace plat::ge::nurbs {
struct Spline;
}

class AcGeNurbCurve3d : public AcGeSplineEnt3d
{
public:
  // Invalid until defined.
  AcGeNurbCurve3d();
  AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& cntrlPnts,
                  Adesk::Boolean isPeriodic = Adesk::kFalse);
  AcGeNurbCurve3d(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& cntrlPnts,
                  const AcGeDoubleArray& weights, Adesk::Boolean isPeriodic = Adesk::kFalse);
  // The segment as a curve of degree 1 over [0, 1].
  explicit AcGeNurbCurve3d(const AcGeLineSeg3d& linSeg);

  AcGe::EntityId type() const override { return AcGe::kNurbCurve3d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeNurbCurve3d(*this); }
  // Affine maps move the control points.
  AcGeNurbCurve3d& transformBy(const AcGeMatrix3d& xfm) override;
  // Same definition data within tol.
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  bool isValid() const { return mValid; }

  // Definition data.
  void getDefinitionData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& periodic, AcGeKnotVector& knots,
                         AcGePoint3dArray& controlPoints, AcGeDoubleArray& weights) const;
  AcGeNurbCurve3d& set(int degree, const AcGeKnotVector& knots, const AcGePoint3dArray& cntrlPnts,
                       const AcGeDoubleArray& weights, Adesk::Boolean isPeriodic = Adesk::kFalse);
  bool isRational() const override { return !mWeights.isEmpty(); }
  // The period (the interval length) for a periodic curve.
  bool isPeriodic(double& period) const;
  int degree() const override { return mDegree; }
  const AcGeKnotVector& knots() const override { return mKnots; }
  int numControlPoints() const override { return mCtrl.length(); }
  AcGePoint3d controlPointAt(int idx) const override;
  // An index outside the range, or a non-finite point, changes nothing.
  AcGeNurbCurve3d& setControlPointAt(int idx, const AcGePoint3d& pnt);
  // The number of weights: 0 for a polynomial curve.
  int numWeights() const { return mWeights.length(); }
  // 1 for a polynomial curve or an index outside the range.
  double weightAt(int idx) const;
  // Only positive finite weights of a rational curve are taken.
  AcGeNurbCurve3d& setWeightAt(int idx, double weight);

  // Curve protocol.
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve3d::getInterval;
  AcGeNurbCurve3d& reverseParam() override;
  AcGePoint3d evalPoint(double param) const override;
  AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
  // The parameter of the closest point, searched span by span.
  double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  // Integrated span by span.
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  // The control points lie in one plane.
  bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;

private:
  void rebuild();

  int mDegree = 0;
  bool mPeriodic = false;
  bool mValid = false;
  AcGeKnotVector mKnots;
  AcGePoint3dArray mCtrl;
  AcGeDoubleArray mWeights;
  // The same data for the spline mathematics (null while invalid); shared
  // between copies, replaced on every change.
  std::shared_ptr<const plat::ge::nurbs::Spline> mSpline;
};
