#pragma once
#include "db/dbcurve.h"

// An ellipse or elliptical arc: centre, unit normal, major axis (its length
// the major radius) and the ratio of the minor radius to the major one. The
// parameter t gives the point centre + cos t major + sin t minor, the minor
// axis being ratio x (normal x major). Start and end angles are the angles
// of the end points seen from the centre, measured from the major axis
// about the normal; the curve runs counter-clockwise from start to end.
class AcDbEllipse : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(AcDbEllipse);

  AcDbEllipse();
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
              double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  ~AcDbEllipse() override;

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  AcGeVector3d normal() const;
  AcGeVector3d majorAxis() const;
  AcGeVector3d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  double radiusRatio() const;
  Acad::ErrorStatus setRadiusRatio(double ratio);  // (0, 1]
  double startAngle() const;
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Acad::ErrorStatus setEndAngle(double angle);
  Acad::ErrorStatus setStartParam(double param);
  Acad::ErrorStatus setEndParam(double param);
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;
  Acad::ErrorStatus get(AcGePoint3d& center, AcGeVector3d& unitNormal, AcGeVector3d& majorAxis,
                        double& radiusRatio, double& startAngle, double& endAngle) const;
  // eInvalidInput (nothing changed) for a zero or non-perpendicular normal
  // and major axis, or a ratio outside (0, 1].
  Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                        double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  Adesk::Boolean isNull() const;

  // Curve protocol.
  Adesk::Boolean isClosed() const override;
  Adesk::Boolean isPeriodic() const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
  Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                      AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
  // The projection is an ellipse again (eInvalidInput where it flattens to
  // a line).
  Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const override;
  Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                      AcDbCurve*& projectedCurve) const override;
  // A cubic spline through 64 points at the distance (to the right of the
  // direction of travel seen from the normal's side: outwards), with the
  // ellipse's end tangents.
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const override;
  // An arc grows along its ellipse to the parameter, or to the point of the
  // ellipse given (at its start or end), up to the whole ellipse;
  // eInvalidInput for a parameter inside the arc or a point off the ellipse.
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  // A whole ellipse: its area; an arc: the area between it and its chord.
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus reverseCurve() override;

  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // Any affine map: the image's principal axes are found again.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

  // DXF: subclass "AcDbEllipse" with 10 centre, 11 major axis, 210 normal,
  // 40 ratio, 41 start and 42 end parameter.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  static constexpr Adesk::Int16 kCurrentVersion = 1;

private:
  AcGePoint3d pointAt(double t) const;
  AcGeVector3d derivAt(double t, int order) const;
  double endParamValue() const;  // the end parameter, above the start one
  Acad::ErrorStatus paramOnCurve(const AcGePoint3d& point, double& param) const;
  // The parameter of the point closest to `point`, distances measured
  // after the linear map `flatten` (the identity: in space).
  double closestParam(const AcGePoint3d& point, const AcGeMatrix3d& flatten) const;

  AcGePoint3d mCenter;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  AcGeVector3d mMajor;  // zero: a null ellipse
  double mRatio = 1.0;
  double mStart = 0.0;  // parameters
  double mEnd = 6.28318530717958647692;
};
