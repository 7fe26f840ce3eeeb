#pragma once
// AcGeEllipArc2d: an elliptical arc (or full ellipse) in the plane, for
// hatch edges. It has a centre, a unit major and a unit minor axis
// (perpendicular) with their radii, and runs over the parameter (angle)
// range [startAng, endAng]:
//   evalPoint(t) = centre + majorRadius cos t majorAxis + minorRadius sin t minorAxis.
// It runs clockwise when the minor axis is the major axis turned by -pi/2.
#include "adesk.h"
#include "ge/gecurv2d.h"

class AcGeCircArc2d;

class AcGeEllipArc2d : public AcGeCurve2d
{
public:
  // The unit circle about the origin.
  AcGeEllipArc2d() = default;
  // The same points and parameters as the circular arc.
  explicit AcGeEllipArc2d(const AcGeCircArc2d& arc);
  AcGeEllipArc2d(const AcGePoint2d& cent, const AcGeVector2d& majorAxis, const AcGeVector2d& minorAxis,
                 double majorRadius, double minorRadius);
  AcGeEllipArc2d(const AcGePoint2d& cent, const AcGeVector2d& majorAxis, const AcGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle, double endAngle);

  AcGe::EntityId type() const override { return AcGe::kEllipArc2d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeEllipArc2d(*this); }
  // Any regular affine map; the axes are found anew and the angles follow
  // the points. A singular matrix leaves the arc unchanged.
  AcGeEllipArc2d& transformBy(const AcGeMatrix2d& xfm) override;
  bool isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  AcGePoint2d center() const { return mCenter; }
  AcGeVector2d majorAxis() const { return mMajor; }
  AcGeVector2d minorAxis() const { return mMinor; }
  double majorRadius() const { return mMajorRadius; }
  double minorRadius() const { return mMinorRadius; }
  double startAng() const { return mStartAng; }
  double endAng() const { return mEndAng; }
  AcGePoint2d startPoint() const { return evalPoint(mStartAng); }
  AcGePoint2d endPoint() const { return evalPoint(mEndAng); }
  Adesk::Boolean isClockWise() const { return mMajor.crossProduct(mMinor) < 0.0 ? Adesk::kTrue : Adesk::kFalse; }
  bool isCircular(const AcGeTol& tol = AcGeContext::gTol) const;

  // Zero, non-perpendicular or non-finite axes and negative or non-finite
  // radii are refused: the arc stays as it was.
  AcGeEllipArc2d& set(const AcGePoint2d& cent, const AcGeVector2d& majorAxis, const AcGeVector2d& minorAxis,
                      double majorRadius, double minorRadius, double startAngle = 0.0,
                      double endAngle = 6.283185307179586);
  AcGeEllipArc2d& setCenter(const AcGePoint2d& cent);
  // endAngle below startAngle is raised by full turns; more than a full
  // turn is cut to one. Non-finite angles are refused.
  AcGeEllipArc2d& setAngles(double startAngle, double endAngle);

  // Curve protocol.
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve2d::getInterval;
  AcGeEllipArc2d& reverseParam() override;
  AcGePoint2d evalPoint(double param) const override;
  AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;

private:
  AcGePoint2d mCenter;
  AcGeVector2d mMajor = AcGeVector2d::kXAxis;
  AcGeVector2d mMinor = AcGeVector2d::kYAxis;
  double mMajorRadius = 1.0;
  double mMinorRadius = 1.0;
  double mStartAng = 0.0;
  double mEndAng = 6.283185307179586;
};
