#pragma once
// AcGeEllipArc3d: an elliptical arc (or full ellipse) in space. It has a
// centre, a unit major and a unit minor axis (perpendicular; their cross
// product is the normal) with their radii, and runs over the parameter
// (angle) range [startAng, endAng]:
//   evalPoint(t) = centre + majorRadius cos t majorAxis + minorRadius sin t minorAxis.
#include "ge/gecurv3d.h"

class AcGeCircArc3d;

class AcGeEllipArc3d : public AcGeCurve3d
{
public:
  // The unit circle in the XY plane about the origin.
  AcGeEllipArc3d() = default;
  // The same points and parameters as the circular arc.
  explicit AcGeEllipArc3d(const AcGeCircArc3d& arc);
  AcGeEllipArc3d(const AcGePoint3d& cent, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                 double majorRadius, double minorRadius);
  AcGeEllipArc3d(const AcGePoint3d& cent, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAngle, double endAngle);

  AcGe::EntityId type() const override { return AcGe::kEllipArc3d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeEllipArc3d(*this); }
  // Any affine map that keeps the ellipse an ellipse; the axes are found
  // anew and the angles follow the points. A map that flattens it leaves
  // the arc unchanged.
  AcGeEllipArc3d& transformBy(const AcGeMatrix3d& xfm) override;
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  AcGePoint3d center() const { return mCenter; }
  AcGeVector3d normal() const { return mMajor.crossProduct(mMinor); }
  AcGeVector3d majorAxis() const { return mMajor; }
  AcGeVector3d minorAxis() const { return mMinor; }
  double majorRadius() const { return mMajorRadius; }
  double minorRadius() const { return mMinorRadius; }
  double startAng() const { return mStartAng; }
  double endAng() const { return mEndAng; }
  AcGePoint3d startPoint() const { return evalPoint(mStartAng); }
  AcGePoint3d endPoint() const { return evalPoint(mEndAng); }
  bool isCircular(const AcGeTol& tol = AcGeContext::gTol) const;

  // Zero, non-perpendicular or non-finite axes and negative or non-finite
  // radii are refused: the arc stays as it was.
  AcGeEllipArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAngle = 0.0,
                      double endAngle = 6.283185307179586);
  // endAngle below startAngle is raised by full turns; more than a full
  // turn is cut to one. Non-finite angles are refused.
  AcGeEllipArc3d& setAngles(double startAngle, double endAngle);

  // Curve protocol.
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve3d::getInterval;
  AcGeEllipArc3d& reverseParam() override;
  AcGePoint3d evalPoint(double param) const override;
  AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
  // The plane through the centre perpendicular to the normal.
  bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;

private:
  AcGePoint3d mCenter;
  AcGeVector3d mMajor = AcGeVector3d::kXAxis;
  AcGeVector3d mMinor = AcGeVector3d::kYAxis;
  double mMajorRadius = 1.0;
  double mMinorRadius = 1.0;
  double mStartAng = 0.0;
  double mEndAng = 6.283185307179586;
};
