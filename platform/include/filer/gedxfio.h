#pragma once
#include "acadstrc.h"

class AcDbDxfFiler;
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

// Filing of geometry values through a DXF filer. Points go under group 10,
// vectors under 11, matrix entries (row by row) under 40. A reader that
// meets another group code than it expects sets the filer's error
// eInvalidDxfCode ("expected group code n"), steps back over that group and
// leaves the value unchanged. Counts and other integers go under 90, knots
// under 40, a knot vector's tolerance under 41 (after its count), weights
// under 42, control points and polyline points under 10, in the order
// of AcGeDwgIO. A negative count answers eInvalidInput.
class AcGeDxfIO {
public:
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGePoint2d& value);
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGePoint3d& value);
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeVector2d& value);
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeVector3d& value);
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeMatrix2d& value);
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeMatrix3d& value);
  // A line as its point at parameter 0 and its point at parameter 1; a
  // segment as its start and end point.
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeLine2d& value);
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeLineSeg2d& value);
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGePolyline3d& value);
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeNurbCurve3d& value);
  static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeNurbSurface& value);

  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGePoint2d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGePoint3d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeVector2d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeVector3d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeMatrix2d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeMatrix3d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeLine2d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeLineSeg2d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGePolyline3d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeNurbCurve3d& value);
  static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeNurbSurface& value);
};
