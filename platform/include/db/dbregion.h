#pragma once
#include "db/dbentity.h"
#include "ge/gearrays.h"
#include "ge/gepnt2d.h"
#include "ge/gevec2d.h"

#include <memory>

// A planar region bounded by one closed outline of straight and circular
// pieces (curves of other kinds are followed in straight steps within a
// ten-millionth of their size). The
// platform has no solid modeller: a region is its outline, kept in the
// coordinates of its plane (arbitrary-axis rule) at its elevation.
//
// createFromCurves makes one region for every closed loop the curves form
// (a closed curve alone, or open curves meeting end to end); a default
// region is null and answers eDegenerateGeometry to its queries, so callers
// fall back to drawing the curves themselves.
class AcDbRegion : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbRegion);

  AcDbRegion();
  ~AcDbRegion() override;

  // Regions (new AcDbRegion objects the caller owns) from AcDbCurve
  // pointers lying in one plane. eInvalidInput when the curves close no
  // loop (no region made), eNotPlanar when they do not share a plane.
  static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curveSegments, AcDbVoidPtrArray& regions);

  Adesk::Boolean isNull() const;
  Acad::ErrorStatus getNormal(AcGeVector3d& normal) const;
  Acad::ErrorStatus getArea(double& area) const;
  Acad::ErrorStatus getPerimeter(double& perimeter) const;
  // Measures in the system of origin, xAxis and yAxis (in the region's
  // plane, perpendicular): moments of inertia about its x and y axes and
  // the product of inertia; principal moments and axes through the
  // centroid; radii of gyration about the given axes; the extents.
  Acad::ErrorStatus getAreaProp(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                double& perimeter, double& area, AcGePoint2d& centroid, double momInertia[2],
                                double& prodInertia, double prinMoments[2], AcGeVector2d prinAxes[2],
                                double radiiGyration[2], AcGePoint2d& extentsLow, AcGePoint2d& extentsHigh) const;
  // The outline in world coordinates: vertices and bulges about the normal.
  Acad::ErrorStatus getOutline(AcGePoint3dArray& vertices, AcGeDoubleArray& bulges) const;

  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  // The outline as lines and arcs (new entities with the region's
  // properties); eDegenerateGeometry for a null region.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

  // DXF: subclass "AcDbModelerGeometry" with 70 (1), then the platform's
  // outline: 210 normal, 38 elevation, 90 piece count, per piece 10 (start
  // in plane coordinates) and 42 bulge.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  static constexpr Adesk::Int16 kCurrentVersion = 1;

  struct Outline;

private:
  std::unique_ptr<Outline> mOutline;
};
