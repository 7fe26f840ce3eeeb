#pragma once
#include "db/dbcurve.h"
#include "ge/gearrays.h"

#include <vector>

class AcGeNurbCurve3d;

// A spline: a NURBS curve, made either from its definition data (degree,
// control points, knots, weights) or through fit points. Fit data of
// degree 3 (order 4) make a cubic through the points with the tangents
// given at its ends (or estimated from the first and last three points),
// its knots the accumulated chord lengths. Other degrees (1 to 25, at most
// one less than the number of points) interpolate the points at their
// chord-length parameters with averaged knots, tangents kept but not used.
// Changing the NURBS data drops the fit data.
//
// The curve's parameter is its knot parameter. A spline without data (or
// whose data did not fit together) is null: its queries answer
// eDegenerateGeometry.
class AcDbSpline : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(AcDbSpline);

  AcDbSpline();
  AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
  AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent, const AcGeVector3d& endTangent,
             int order = 4, double fitTolerance = 0.0);
  AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
             const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
             double controlPtTol = 0.0, double knotTol = 0.0);
  ~AcDbSpline() override;

  Adesk::Boolean isNull() const;
  Adesk::Boolean isRational() const;
  int degree() const;

  // NURBS data.
  int numControlPoints() const;
  Acad::ErrorStatus getControlPointAt(int index, AcGePoint3d& point) const;
  Acad::ErrorStatus setControlPointAt(int index, const AcGePoint3d& point);
  double weightAt(int index) const;
  Acad::ErrorStatus setWeightAt(int index, double weight);
  Acad::ErrorStatus getNurbsData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& closed,
                                 Adesk::Boolean& periodic, AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                 AcGeDoubleArray& weights, double& controlPtTol, double& knotTol) const;
  Acad::ErrorStatus setNurbsData(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
                                 const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                 const AcGeDoubleArray& weights, double controlPtTol = 0.0, double knotTol = 0.0);

  // Fit data.
  Adesk::Boolean hasFitData() const;
  int numFitPoints() const;
  Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
  Acad::ErrorStatus setFitPointAt(int index, const AcGePoint3d& point);
  double fitTolerance() const;
  Acad::ErrorStatus setFitTol(double tol);
  Acad::ErrorStatus getFitTangents(AcGeVector3d& startTangent, AcGeVector3d& endTangent) const;
  Acad::ErrorStatus setFitTangents(const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
  Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                               Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                               AcGeVector3d& endTangent) const;
  // Zero tangents: estimated (degree 3).
  Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
  Acad::ErrorStatus purgeFitData();

  // The curve as a geometry object (invalid for a null spline).
  AcGeNurbCurve3d geCurve() const;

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
  Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const override;
  Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                      AcDbCurve*& projectedCurve) const override;
  // A planar spline offset in its plane: one cubic through the points at
  // the distance, 16 to a knot span, with the curve's end tangents; positive
  // distances go to the right of the direction of travel seen from the
  // side the plane's normal points to (the normal taken towards +z).
  // eNotPlanar for a spline in no plane.
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const override;
  // An open spline grows at the end the parameter lies beyond: its end
  // piece continued as the same polynomial (the parameter range then
  // reaches the new parameter; fit data are dropped). eInvalidInput for a
  // parameter inside the range or a rational end piece that cannot be
  // continued so far; eNotApplicable for a closed spline.
  Acad::ErrorStatus extend(double newParam) override;
  // The same, to the parameter where the continued end piece (the start's
  // or the end's) passes through the point; eInvalidInput for a point off
  // that continuation or at the end itself.
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  // The area enclosed by a planar spline and the chord between its ends.
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus reverseCurve() override;

  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

  // DXF: subclass "AcDbSpline" with 210 (planar splines), 70 (1 closed, 2
  // periodic, 4 rational, 8 planar), 71 degree, 72 knots, 73 control
  // points, 74 fit points, 42 43 44 tolerances, 12 13 fit tangents, 40 per
  // knot, 10 per control point (41 its weight when rational), 11 per fit
  // point.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  static constexpr Adesk::Int16 kCurrentVersion = 1;

  struct Nurbs {
    int degree = 0;
    bool closed = false;
    bool periodic = false;
    std::vector<AcGePoint3d> points;
    std::vector<double> knots;
    std::vector<double> weights;  // empty: not rational
    double pointTol = 0.0;
    double knotTol = 0.0;
  };
  struct Fit {
    bool present = false;
    int degree = 3;
    std::vector<AcGePoint3d> points;
    double tolerance = 0.0;
    bool tangentsExist = false;
    AcGeVector3d startTangent;
    AcGeVector3d endTangent;
  };

private:
  // Rebuilds the NURBS data from the fit data; false when they do not
  // make a curve (the spline is then null).
  bool fitNurbs();
  Acad::ErrorStatus checkParam(double param) const;

  Nurbs mNurbs;
  Fit mFit;
};
