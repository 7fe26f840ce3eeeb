#pragma once
// The bending-shape builders: one function per shape code that turns the
// dimension values of a bar shape (leg lengths, bend sizes, offsets, angles)
// into the vertices and bulges of a lightweight polyline.
//
// Common parameters: the polyline receives the vertices (it is expected
// empty; vertices are appended 0, 1, 2 ...); origin is the point the shape
// hangs on; xDir is the direction of the legs drawn across the picture and
// yDir the one of the legs drawn up it; every vertex is transformed by xform
// before it is added; every dimension value is divided by scale. Vertices
// are added in the polyline's plane with the polyline's default width.
//
// A builder given fewer dimension values (or, where it reads one, no angle)
// than its shape uses adds nothing.
#include "tekoralb_export.h"

#include "KRV_CNBEnums.h"

#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <vector>

class AcDbPolyline;

// A straight bar: d0 long.
TEKORALB_EXPORT void createShapeA1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// The same as createShapeA1.
TEKORALB_EXPORT void createShapeD1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// An angle: d0 up, d1 across.
TEKORALB_EXPORT void createShapeA2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A U: d0 down to the corner, d1 across, d2 up.
TEKORALB_EXPORT void createShapeA3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A U with both ends bent over, the last one back inwards by d4.
TEKORALB_EXPORT void createShapeA4(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A U with both ends bent outwards (d0 and d4).
TEKORALB_EXPORT void createShape44(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A U whose first end is bent over inwards by d0.
TEKORALB_EXPORT void createShape31(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, bool flag);
// A closed link d0 by d1. With the flag it starts and ends at the origin;
// without it, it starts 0.1 (dimension units) inside the far corner.
TEKORALB_EXPORT void createShapeB1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A link d0 by d1 whose first leg is turned by angles[0] about rotAxis.
TEKORALB_EXPORT void createShapeB2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeVector3d& rotAxis, const AcGeMatrix3d& xform,
                                   double scale, const std::vector<double>& dims, const std::vector<double>& angles,
                                   bool flag);
// A trapezoid: d0 run of the first leg, d1 height, d2 bottom, d3 run of
// the last leg.
TEKORALB_EXPORT void createShapeB3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A link d2 by d1 whose first leg (d0) is turned by angles[0] about rotAxis.
TEKORALB_EXPORT void createShapeB4(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeVector3d& rotAxis, const AcGeMatrix3d& xform,
                                   double scale, const std::vector<double>& dims, const std::vector<double>& angles);
// Cranked bars: d0 straight, then down by d2 over the run d1 (C1), then d3
// straight (C2), then up again over d1 and d4 straight (C3).
TEKORALB_EXPORT void createShapeC1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
TEKORALB_EXPORT void createShapeC2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
TEKORALB_EXPORT void createShapeC3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// An angle bent on a radius: legs d0 and d1 to the corner, bend radius d2.
TEKORALB_EXPORT void createShape12A(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                    const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                    const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A U bent on a half circle: legs d0 and d2 to the far point of the bend,
// d1 the width from leg axis to leg axis.
TEKORALB_EXPORT void createShape13(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// Legs A (d0), B (d1) and C (d2); A rises by the offset d3, C by d4.
TEKORALB_EXPORT void createShape25(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A loop: d0 from the origin to the far apex, d1 between the two straight
// runs, d2 from apex to apex.
TEKORALB_EXPORT void createShape33(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A circular arc: d0 arc length, d1 radius.
TEKORALB_EXPORT void createShape67(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A spatial shape whose depth (d2) is drawn at 15 degrees to xDir.
TEKORALB_EXPORT void createShapeD2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A U with spread legs: d0 the legs, d1 and d2 the sides, angles[0] the
// spread; shape form 16 bends the middle side on a half circle. The points
// are built in the polyline's plane and the finished polyline is
// transformed by xform.
TEKORALB_EXPORT void createShapeD3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles,
                                   KRV_CNBEnums::ShapeForm shapeForm);
// A circle of diameter d0 (yDir taken from the user coordinate system).
TEKORALB_EXPORT void createShapeE1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// An arc of radius d0 over angles[0] with straight legs d1 and d2 tangent to
// it; drawn in the coordinate axes, xDir and yDir are not read.
TEKORALB_EXPORT void createShapeE2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
// A full circle of radius d0 with an overlap of arc length d1.
TEKORALB_EXPORT void createShapeE3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                                   const std::vector<double>& dims, const std::vector<double>& angles, bool flag);
