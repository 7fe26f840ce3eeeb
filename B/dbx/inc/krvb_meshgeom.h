#pragma once
// Plane geometry the mesh, bar and view objects share: a point-in-polygon
// test, the nearest point of a set, the length of one leg of a bar
// polyline and the position of a label text beside a line or arc. The foot
// of a perpendicular is krvb_perpfoot.h.
#include "tekoralb_export.h"

#include "ge/gearrays.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcDbPolyline;

// 1 when the point lies inside the closed polyline, 0 outside; a point on
// the polyline answers `onBoundary` (as 0 or 1). Rays about the polyline's
// normal vote until one side leads by two; a failing intersection answers 0.
TEKORALB_EXPORT int krvTestPtInside(const AcGePoint3d& point, const AcDbPolyline& polyline, int onBoundary);

// A box about a closed polyline that holds every point inside or on it:
// its vertices' box widened by its arcs' bulge and a margin. False for an
// open polyline (and one whose vertices cannot be read).
TEKORALB_EXPORT bool krvOutlineBox(const AcDbPolyline& polyline, AcGePoint3d& low, AcGePoint3d& high);

// The point of the array nearest to p (the first of equally near ones); the
// origin for an empty array.
TEKORALB_EXPORT AcGePoint3d findNearestPt(const AcGePoint3d& p, const AcGePoint3dArray& points);

// The length of segment `index` of the polyline: a line's length, an arc's
// length along the arc; 0 past the last vertex and for empty segments. The
// third argument is not used.
TEKORALB_EXPORT double krvGetLegLength(const AcDbPolyline& polyline, int index, int unused);

// The point at parameter t between p[0] and p[1] (with `onCircle` set, moved
// onto the circle about `centre` through p[0]), moved by dist to the right
// of the direction p[0] -> p[1] seen along the normal.
TEKORALB_EXPORT AcGePoint3d getTextBlockPt(const AcGePoint3d p[2], double t, const AcGeVector3d& normal, double dist,
                                           int onCircle, const AcGePoint3d& centre);
