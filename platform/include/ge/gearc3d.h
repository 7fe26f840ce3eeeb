#pragma once
// AcGeCircArc3d: a circular arc (or full circle) in space. It lies in the
// plane through its centre perpendicular to its unit normal; angles are
// measured counter-clockwise about the normal from the unit reference
// vector, which lies in that plane. The parameter is the angle: the arc
// runs from startAng() to endAng(), with startAng() <= endAng() <=
// startAng() + 2pi, and
//   evalPoint(t) = centre + radius (cos t refVec + sin t (normal x refVec)).
#include "adesk.h"
#include "ge/gecurv3d.h"

class AcGeLinearEnt3d;
class AcGeLine3d;
class AcGePlanarEnt;
class AcGePlane;

class AcGeCircArc3d : public AcGeCurve3d
{
public:
  // The unit circle in the XY plane about the origin.
  AcGeCircArc3d();
  // A full circle; the reference vector is the normal's perpVector().
  AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius);
  AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec, double radius,
                double startAngle = 0.0, double endAngle = 6.283185307179586);
  // The arc from startPoint through pnt to endPoint (see set).
  AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);

  AcGe::EntityId type() const override { return AcGe::kCircArc3d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeCircArc3d(*this); }
  AcGeCircArc3d& transformBy(const AcGeMatrix3d& xfm) override;
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  // Curve protocol, in closed form.
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve3d::getInterval;
  // The same points, run the other way: the normal turns round.
  AcGeCircArc3d& reverseParam() override;
  AcGePoint3d evalPoint(double param) const override;
  AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
  // The angle of the point's projection onto the arc's plane, taken in
  // [startAng, endAng] when it lies on the arc; otherwise the value next to
  // the nearer end (just below startAng or just above endAng). The centre
  // itself answers startAng.
  double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve3d::isOn;
  bool isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = AcGeContext::gTol.equalPoint()) const override;
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
  bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve3d::getSamplePoints;
  // Equal angular steps, as few as keep the chords within approxEps.
  void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                       AcGeDoubleArray& paramArray) const override;
  using AcGeCurve3d::orthoBoundBlock;
  AcGeBoundBlock3d orthoBoundBlock(const AcGeInterval& range) const override;

  // Intersections. With a line, ray or segment: 0, 1 (also where the line
  // touches the circle) or 2 points, in the order of the line's parameter.
  // With a plane: the points where the arc crosses it (none when the arc
  // lies in a parallel plane or in the plane itself).
  Adesk::Boolean intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean intersectWith(const AcGePlanarEnt& plane, int& numOfIntersect, AcGePoint3d& p1, AcGePoint3d& p2,
                               const AcGeTol& tol = AcGeContext::gTol) const;

  // The tangent line at a point on the arc (direction of increasing parameter).
  Adesk::Boolean tangent(const AcGePoint3d& pnt, AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  // Whether the point lies inside the full circle, in its plane.
  Adesk::Boolean isInside(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

  // The two pieces before and after param (new objects owned by the
  // caller); a parameter at or outside an end gives one piece (a copy of
  // the arc) and a null pointer on the other side.
  void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const;

  AcGePoint3d center() const { return mCenter; }
  AcGeVector3d normal() const { return mNormal; }
  AcGeVector3d refVec() const { return mRefVec; }
  double radius() const { return mRadius; }
  double startAng() const { return mStartAng; }
  double endAng() const { return mEndAng; }
  AcGePoint3d startPoint() const { return evalPoint(mStartAng); }
  AcGePoint3d endPoint() const { return evalPoint(mEndAng); }
  void getPlane(AcGePlane& plane) const;

  AcGeCircArc3d& setCenter(const AcGePoint3d& cent);
  // A zero normal, a zero reference vector or one along the normal leave the
  // axes unchanged; the reference vector is made perpendicular to the normal.
  AcGeCircArc3d& setAxes(const AcGeVector3d& nrm, const AcGeVector3d& refVec);
  // Negative and non-finite radii are refused.
  AcGeCircArc3d& setRadius(double radius);
  // endAngle below startAngle is raised by full turns; more than a full turn
  // is cut to one.
  AcGeCircArc3d& setAngles(double startAngle, double endAngle);

  AcGeCircArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius);
  AcGeCircArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec, double radius,
                     double startAngle, double endAngle);
  // The arc from startPoint through pnt to endPoint: the normal is chosen so
  // that the arc runs counter-clockwise about it, the reference vector is the
  // normal's perpVector() and the angles are those of the end points. Equal
  // or colinear points leave the arc unchanged (the error form tells which).
  AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);
  AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint,
                     AcGe::ErrorCondition& error);
  // The fillet: the arc of the given radius tangent to both curves (lines,
  // rays, segments or arcs lying in one plane). curve1 is taken to run into
  // the corner and curve2 out of it (bounded curves run from their far end
  // towards the corner, and away from it); the arc runs from the tangent
  // point on curve1 to the one on curve2, whose parameters param1 and param2
  // receive. success is false (and the arc unchanged) when the curves are of
  // other kinds, not in one plane, parallel lines, or no such arc touches
  // both curves.
  AcGeCircArc3d& set(const AcGeCurve3d& curve1, const AcGeCurve3d& curve2, double radius, double& param1,
                     double& param2, Adesk::Boolean& success);

  AcGeCircArc3d& operator=(const AcGeCircArc3d& arc) = default;
  AcGeCircArc3d(const AcGeCircArc3d& arc) = default;

private:
  // The angle of the point in [startAng, startAng + 2pi), not mapped to the
  // nearer end.
  double rawAngle(const AcGePoint3d& pnt) const;
  AcGeVector3d yAxis() const { return mNormal.crossProduct(mRefVec); }

  AcGePoint3d mCenter;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  AcGeVector3d mRefVec = AcGeVector3d::kXAxis;
  double mRadius = 1.0;
  double mStartAng = 0.0;
  double mEndAng = 6.283185307179586;
};
