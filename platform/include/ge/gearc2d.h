#pragma once
// AcGeCircArc2d: a circular arc (or full circle) in the plane. Angles are
// measured from the unit reference vector in the arc's own direction:
// counter-clockwise, or clockwise for a clockwise arc. The parameter is the
// angle: the arc runs from startAng() to endAng(), with startAng() <=
// endAng() <= startAng() + 2pi, and
//   evalPoint(t) = centre + radius (cos t refVec + sin t perp),
// perp being refVec turned by +pi/2 (by -pi/2 for a clockwise arc).
// Arcs made from points (three points, or two and a bulge) take the X axis
// as reference vector.
#include "adesk.h"
#include "ge/gecurv2d.h"

class AcGeLinearEnt2d;
class AcGeLine2d;

class AcGeCircArc2d : public AcGeCurve2d
{
public:
  // The unit circle about the origin.
  AcGeCircArc2d();
  AcGeCircArc2d(const AcGePoint2d& cent, double radius);
  AcGeCircArc2d(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                const AcGeVector2d& refVec = AcGeVector2d::kXAxis, Adesk::Boolean isClockWise = Adesk::kFalse);
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint);
  // See set(startPoint, endPoint, bulge, bulgeFlag).
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                Adesk::Boolean bulgeFlag = Adesk::kTrue);

  AcGe::EntityId type() const override { return AcGe::kCircArc2d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeCircArc2d(*this); }
  // Similarities only (a mirroring turns the arc's direction); any other
  // matrix leaves the arc unchanged.
  AcGeCircArc2d& transformBy(const AcGeMatrix2d& xfm) override;
  bool isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  // Curve protocol, in closed form.
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve2d::getInterval;
  // The same points run the other way: the direction turns.
  AcGeCircArc2d& reverseParam() override;
  AcGePoint2d evalPoint(double param) const override;
  AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
  // The angle of the point, in [startAng, endAng] when it lies on the arc,
  // otherwise the value next to the nearer end. The centre answers startAng.
  double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve2d::isOn;
  bool isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  // The length of the whole arc.
  double length() const;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = AcGeContext::gTol.equalPoint()) const override;
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve2d::getSamplePoints;
  void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint2dArray& pointArray,
                       AcGeDoubleArray& paramArray) const override;
  using AcGeCurve2d::orthoBoundBlock;
  AcGeBoundBlock2d orthoBoundBlock(const AcGeInterval& range) const override;

  // Common points with a line, ray or segment (in the order of the line's
  // parameter) or with another arc: 0, 1 (also where the curves touch within
  // tol) or 2. Arcs on one circle share no single points unless they only
  // touch at their ends; their overlap is found by AcGeCurveCurveInt2d.
  Adesk::Boolean intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean intersectWith(const AcGeCircArc2d& arc, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // The tangent line at a point on the arc (direction of increasing parameter).
  Adesk::Boolean tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  // Whether the point lies inside the full circle (or on it).
  Adesk::Boolean isInside(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePoint2d center() const { return mCenter; }
  double radius() const { return mRadius; }
  double startAng() const { return mStartAng; }
  double endAng() const { return mEndAng; }
  Adesk::Boolean isClockWise() const { return mClockWise ? Adesk::kTrue : Adesk::kFalse; }
  AcGeVector2d refVec() const { return mRefVec; }
  AcGePoint2d startPoint() const { return evalPoint(mStartAng); }
  AcGePoint2d endPoint() const { return evalPoint(mEndAng); }

  AcGeCircArc2d& setCenter(const AcGePoint2d& cent);
  // Negative and non-finite radii are refused.
  AcGeCircArc2d& setRadius(double radius);
  // endAngle below startAngle is raised by full turns; more than a full turn
  // is cut to one.
  AcGeCircArc2d& setAngles(double startAngle, double endAngle);
  // A zero vector is refused.
  AcGeCircArc2d& setRefVec(const AcGeVector2d& vec);
  // The rest of the circle, in the same direction: [endAng, startAng + 2pi].
  // A full circle stays.
  AcGeCircArc2d& setToComplement();

  AcGeCircArc2d& set(const AcGePoint2d& cent, double radius);
  AcGeCircArc2d& set(const AcGePoint2d& cent, double radius, double ang1, double ang2,
                     const AcGeVector2d& refVec = AcGeVector2d::kXAxis, Adesk::Boolean isClockWise = Adesk::kFalse);
  // The arc from startPoint through point to endPoint. Equal or colinear
  // points leave the arc unchanged (the error form tells which).
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint,
                     AcGe::ErrorCondition& error);
  // The arc from startPoint to endPoint, counter-clockwise for a positive
  // bulge and clockwise for a negative one. With bulgeFlag true the bulge is
  // the largest distance between the arc and its chord; with bulgeFlag
  // false it is the tangent of a quarter of the included angle (the bulge
  // of polyline vertices: 1 for a half circle). A zero bulge, equal points
  // or a non-finite bulge leave the arc unchanged.
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                     Adesk::Boolean bulgeFlag = Adesk::kTrue);

private:
  AcGeVector2d perp() const { return mClockWise ? -mRefVec.perpVector() : mRefVec.perpVector(); }
  // The angle of the point in the arc's direction, in [startAng, startAng + 2pi).
  double rawAngle(const AcGePoint2d& pnt) const;
  // Sets centre and radius, X reference, direction and the angles from
  // the start and end points.
  void setFromPoints(const AcGePoint2d& c, double r, bool clockWise, const AcGePoint2d& s, double sweep);

  AcGePoint2d mCenter;
  AcGeVector2d mRefVec = AcGeVector2d::kXAxis;
  double mRadius = 1.0;
  double mStartAng = 0.0;
  double mEndAng = 6.283185307179586;
  bool mClockWise = false;
};
