/*
 * Declares a curve whose whole state is a base point and a direction of length one. The curve
 * queries, snaps, grips, drawing and transforms work from those two fields, and the filing methods
 * carry them to and from drawing files. A query starts from a parameter, a distance or a point,
 * which convert into one another simply because the direction is a unit vector.
 */
#pragma once
#include "db/dbcurve.h"

// A half line from a base point along a unit direction. The parameter is
// the distance from the base point: from 0 on without end, so the ray has
// no end parameter or end point (eNotApplicable) and no extents.
class AcDbRay : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(AcDbRay);

  AcDbRay();
  ~AcDbRay() override;

  AcGePoint3d basePoint() const;
  Acad::ErrorStatus setBasePoint(const AcGePoint3d& point);
  AcGeVector3d unitDir() const;
  // Made unit; a zero direction is refused.
  Acad::ErrorStatus setUnitDir(const AcGeVector3d& direction);

  // Curve protocol.
  Adesk::Boolean isClosed() const override;
  Adesk::Boolean isPeriodic() const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  // With base (1,0,0) and direction (0,1,0), parameter 5 is the point (1,5,0), and the distance at
  // that parameter is also 5.
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  using AcDbCurve::getFirstDeriv;
  using AcDbCurve::getSecondDeriv;
  // An overload declared here hides the base class's others of the same name; the using lines
  // above keep those callable on an AcDbRay.
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                      AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                      AcDbCurve*& projectedCurve) const override;
  Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                    AcDbVoidPtrArray& offsetCurves) const override;
  using AcDbCurve::getSplitCurves;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus reverseCurve() override;

  // Entity protocol.
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  using AcDbEntity::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  using AcDbEntity::subGetGripPoints;
  using AcDbEntity::subMoveGripPointsAt;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  // The indices are places in the array subGetGripPoints fills, so the two methods have to agree
  // on the order of the grips.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  // A binary filer hands values back in the order they were written, so dwgInFields has to read
  // the same fields in the same order as dwgOutFields writes them.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcGePoint3d mBase;
  // A length other than one would part parameter from distance: at length 2, parameter 5 would lie
  // 10 from the base. Whatever writes this field has to keep it unit, as the initializer is.
  AcGeVector3d mDir = AcGeVector3d::kXAxis;
};
