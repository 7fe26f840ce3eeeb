#pragma once
#include "db/dbarrays.h"
#include "db/dbentity.h"
#include "ge/gearrays.h"
#include "ge/geplane.h"

class AcDbSpline;

// A curve entity: the parameter, distance and point protocol every curve
// answers. The base answers eNotImplementedYet (false for the flags), as a curve
// without geometry does; each standard curve overrides what it can compute.
// The forms that follow from others are answered by the base through the
// curve's own overrides: start and end points from the parameters, a
// distance or derivative at a point from the parameter there, a split at
// points from the split at parameters, the closest point seen along a
// direction by a search over the parameter range, the ortho projection as
// the projection along the plane's normal, and offsets given a plane
// normal from the plain offsets of a planar curve (an opposite normal turns
// the side). Offsets of the standard curves go to the right of the
// direction of travel seen from the side their normal points to (arcs and
// circles: outwards).
class AcDbCurve : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbCurve);

  ~AcDbCurve() override;

  virtual Adesk::Boolean isClosed() const;
  virtual Adesk::Boolean isPeriodic() const;

  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;

  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
  virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;

  virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const;
  virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const;

  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend = false) const;
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                              AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const;

  virtual Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const;
  virtual Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                              AcDbCurve*& projectedCurve) const;
  virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
  virtual Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                            AcDbVoidPtrArray& offsetCurves) const;
  // An exact spline of the same shape; the caller owns the new entity.
  virtual Acad::ErrorStatus getSpline(AcDbSpline*& spline) const;
  virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const;
  virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const;

  virtual Acad::ErrorStatus extend(double newParam);
  virtual Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint);
  virtual Acad::ErrorStatus getArea(double& area) const;
  virtual Acad::ErrorStatus reverseCurve();

  // Intersections of the standard curves (lines, rays, arcs, circles and
  // the polylines) with each other, exact; with extension of this curve,
  // the other or both (lines and rays to whole lines, arcs to circles, the
  // end segments of open polylines). The plane form intersects the curves'
  // projections onto the plane and answers points of this curve. Other
  // entities, classes derived from the standard curves among them, are
  // asked the other way round; a curve without geometry of its own answers
  // no points.
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;

protected:
  AcDbCurve();
};
#include "db/dbcurveconv.h"
