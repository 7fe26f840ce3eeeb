#pragma once
// AcGePolyline3d: the straight segments through a sequence of points in
// space. Each point (fit point, also its control point) has a knot, the
// parameter at that point; between two points the parameter runs linearly
// along the segment. Polylines made from points alone take the knots
// 0, 1, 2, ...; a polyline approximating a curve takes the curve's
// parameters at the points. Evaluation is limited to [first knot, last
// knot]. An empty polyline answers the origin and the interval [0, 0].
#include "ge/gesent3d.h"

class AcGePolyline3d : public AcGeSplineEnt3d
{
public:
  AcGePolyline3d() = default;
  explicit AcGePolyline3d(const AcGePoint3dArray& points);
  // Knots one per point and non-decreasing; other knots are replaced by
  // 0, 1, 2, ...
  AcGePolyline3d(const AcGeKnotVector& knots, const AcGePoint3dArray& points);
  // The polyline through points of the curve, no farther than apprEps from
  // it, over the curve's interval. An unbounded curve or an apprEps that is
  // not positive gives an empty polyline.
  AcGePolyline3d(const AcGeCurve3d& crv, double apprEps);

  AcGe::EntityId type() const override { return AcGe::kPolyline3d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGePolyline3d(*this); }
  AcGePolyline3d& transformBy(const AcGeMatrix3d& xfm) override;
  // Same points and knots within tol.
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  // Spline data: degree 1, the points are the control points.
  bool isRational() const override { return false; }
  int degree() const override { return 1; }
  const AcGeKnotVector& knots() const override { return mKnots; }
  int numControlPoints() const override { return mPoints.length(); }
  AcGePoint3d controlPointAt(int idx) const override { return fitPointAt(idx); }
  int numFitPoints() const { return mPoints.length(); }
  AcGePoint3d fitPointAt(int idx) const;
  // Moves one point; an index outside the range changes nothing.
  AcGePolyline3d& setFitPointAt(int idx, const AcGePoint3d& point);

  // Curve protocol, exact for straight segments.
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve3d::getInterval;
  // Points in reverse order, knots mirrored.
  AcGePolyline3d& reverseParam() override;
  AcGePoint3d evalPoint(double param) const override;
  // The derivative of the segment at param (at a point where two segments
  // meet, of the one that starts there); higher derivatives are zero.
  AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
  double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  // The length of the whole polyline.
  double length() const;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = AcGeContext::gTol.equalPoint()) const override;
  // A plane through all points (within tol); false for an empty polyline.
  bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve3d::getSamplePoints;
  // The points whose knots lie between the parameters, and both ends.
  void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                       AcGeDoubleArray& paramArray) const override;

private:
  void setUniformKnots();
  // The segment i (from point i to point i + 1) holding param, and the
  // fraction of it; -1 for fewer than two points.
  int segmentAt(double param, double& frac) const;
  double segmentLength(int i) const { return mPoints[i].distanceTo(mPoints[i + 1]); }
  double paramOnSegment(int i, double frac) const { return mKnots[i] + frac * (mKnots[i + 1] - mKnots[i]); }

  AcGePoint3dArray mPoints;
  AcGeKnotVector mKnots;
};
