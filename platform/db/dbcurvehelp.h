#pragma once
// Helpers shared by the standard curve entities: plane systems, angles,
// bulges, versions of the entities' own DWG fields and DXF group codes.
#include "acadstrc.h"
#include "db/dbcurve.h"
#include "dbextents.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <cmath>

namespace plat::db::curve {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline AcDb::DxfCode code(int c)
{
  return static_cast<AcDb::DxfCode>(c);
}

// The version of the layout of the curves' own DWG fields (read with
// plat::db::stdent::readVersion: later versions stay proxies).
constexpr Adesk::Int16 kFieldsVersion = 1;

// The entity's plane system (arbitrary-axis rule) and its inverse.
inline AcGeMatrix3d ecsToWcs(const AcGeVector3d& normal)
{
  return AcGeMatrix3d::planeToWorld(normal);
}
inline AcGeMatrix3d wcsToEcs(const AcGeVector3d& normal)
{
  return AcGeMatrix3d::worldToPlane(normal);
}
AcGeVector3d ecsXAxis(const AcGeVector3d& normal);

// An angle in [0, 2pi).
double normalizeAngle(double angle);

// The counter-clockwise angle of an arc from start to end (both in
// [0, 2pi)): a whole turn where they meet within 1e-12.
inline double arcSweep(double start, double end)
{
  double s = end - start;
  if (s <= 1e-12)
    s += kTwoPi;
  return s;
}

// Whether the matrix keeps shapes (rotation, translation, uniform scaling,
// mirroring).
bool keepsShape(const AcGeMatrix3d& xform);
// Whether the matrix turns orientation round (negative determinant).
bool mirrors(const AcGeMatrix3d& xform);

// A transformed normal direction, made unit; false when it vanishes.
bool transformNormal(const AcGeMatrix3d& xform, const AcGeVector3d& normal, AcGeVector3d& result);

// The box of an arc of a circle (angles in the plane system of normal,
// from start to end counter-clockwise), extruded by thickness along the
// normal.
void addArcExtents(AcDbExtents& ext, const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                   double startAngle, double endAngle);

// The point on the (bounded or unbounded) curve seen closest to `given`
// when looking along `direction`: the curve point nearest to the line
// through `given` along `direction`, found by sampling and refining the
// parameter in [lo, hi].
double closestParamAlong(const AcDbCurve* curve, double lo, double hi, const AcGePoint3d& given,
                         const AcGeVector3d& direction);

// A circle in the plane system of its normal: the point at an angle, the
// angle of a point (of its projection into the plane), and the first and
// second derivatives by the angle.
struct Circle {
  AcGePoint3d center;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  double radius = 0.0;

  AcGeVector3d xAxis() const { return ecsXAxis(normal); }
  AcGeVector3d yAxis() const { return normal.crossProduct(xAxis()); }
  AcGePoint3d pointAt(double angle) const;
  double angleOf(const AcGePoint3d& point) const;
  AcGeVector3d firstDeriv(double angle) const;
  AcGeVector3d secondDeriv(double angle) const;
  // Whether the point lies on the circle (in its plane, at its radius).
  bool isOn(const AcGePoint3d& point) const;
  // The point of the circle nearest to the given one (the point at angle
  // 0 for a point on the axis).
  AcGePoint3d closestPoint(const AcGePoint3d& point) const;
};

// The angle a taken into [start, start + 2pi).
double angleFrom(double start, double a);

// The box swept along an extrusion vector (the box and its moved copy).
void extrude(AcDbExtents& box, const AcGeVector3d& extrusion);

// Angles in DXF are degrees. The degrees written for an angle are the
// shortest decimal that reads back to the same angle, so that angles
// written by others (30) come back as they were written.
double radiansFromDxf(double degrees);
double dxfDegrees(double radians);
// An angle beyond a full turn either way, taken within one (its sign
// kept), in radians or in DXF degrees: so large an angle has no degree value
// that reads back to it, and the same angle within a turn has. An angle
// within a turn, or one that is not finite, is as it was.
double withinTurn(double radians);
double radiansWithinTurnFromDxf(double degrees);

// The projection onto the plane along the direction, as a matrix.
AcGeMatrix3d projection(const AcGePlane& plane, const AcGeVector3d& direction);

// A circular arc (whole circle for a sweep of 2pi) projected onto a plane
// along a direction: an exact ellipse, or null where the projection
// flattens it to a line.
AcDbCurve* projectedArc(const AcDbEntity* source, const AcGePoint3d& center, const AcGeVector3d& normal,
                        double radius, double startAngle, double sweep, const AcGePlane& plane,
                        const AcGeVector3d& direction);

// Writes the normal under 210 unless it is the Z axis itself (ent::isZAxis).
void writeNormal(AcDbDxfFiler* filer, const AcGeVector3d& normal);

// The circle part that circles and arcs share: centre (world), radius,
// normal and thickness. DWG files it in that order; DXF as the subclass
// "AcDbCircle" with the centre in the plane system of the normal.
struct CircleFields {
  AcGePoint3d center;
  double radius = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  double thickness = 0.0;
};
void writeCircleDwg(AcDbDwgFiler* filer, const CircleFields& fields);
// Reads into fields only when every value came through; the filer's status.
Acad::ErrorStatus readCircleDwg(AcDbDwgFiler* filer, CircleFields& fields);
void writeCircleDxf(AcDbDxfFiler* filer, const CircleFields& fields);
// The subclass and its groups; a missing centre or radius is a filer error.
Acad::ErrorStatus readCircleDxf(AcDbDxfFiler* filer, CircleFields& fields);

}  // namespace plat::db::curve
