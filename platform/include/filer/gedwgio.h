#pragma once
#include "acadstrc.h"

class AcDbDwgFiler;
class AcGeLine2d;
class AcGeLineSeg2d;
class AcGeMatrix2d;
class AcGeMatrix3d;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;

// Filing of geometry values through a DWG filer, in a fixed field order.
// Each call answers the filer's result; a read leaves the value unchanged
// when any of its fields failed.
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

  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePoint2d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePoint3d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeVector2d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeVector3d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeMatrix2d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeMatrix3d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeLine2d& value);
  static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeLineSeg2d& value);
};
