#pragma once
#include "acadstrc.h"

class AcDbDwgFiler;
class AcGeLine2d;
class AcGeLineSeg2d;
class AcGeMatrix2d;
class AcGeNurbCurve3d;
class AcGeNurbSurface;
class AcGePolyline3d;
class AcGeMatrix3d;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;

// Filing of geometry values through a DWG filer, in a fixed field order.
// Each call answers the filer's result; a read leaves the value unchanged
// when any of its fields failed. Lists are filed as an Int32 count followed
// by the entries; a knot vector as its count, its tolerance and its knots.
//   3D polyline: points, then knots.
//   NURBS curve: Int32 degree, Int32 periodic (0/1), knot vector, control
//     points, weights (none for a polynomial curve).
//   NURBS surface: Int32 degree, properties and control point count in u,
//     the same in v, control points, weights, u knot vector, v knot vector.
// A negative count answers eDwgObjectImproperlyRead.
class AcGeDwgIO {
public:
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGePoint2d& value);
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGePoint3d& value);
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeVector2d& value);
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeVector3d& value);
  // The 9 or 16 entries row by row.
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeMatrix2d& value);
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeMatrix3d& value);
  // A line as its point at parameter 0 and its point at parameter 1; a
  // segment as its start and end point.
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeLine2d& value);
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeLineSeg2d& value);
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGePolyline3d& value);
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeNurbCurve3d& value);
  static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeNurbSurface& value);

  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePoint2d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePoint3d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeVector2d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeVector3d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeMatrix2d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeMatrix3d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeLine2d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeLineSeg2d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePolyline3d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeNurbCurve3d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeNurbSurface& value);
};
