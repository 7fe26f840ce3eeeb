#pragma once
// The stored place of one dimension of a drawing mesh (a mesh drawn bar by
// bar): the distance of its dimension line, the offset its text was moved
// by and the kind of the part last drawn. A mesh field keeps one per
// dimension and files them inside its own record.
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "ge/gevec3d.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

struct TEKORALB_EXPORT KRV_CPosZMDim {
  double m_DimLineDist = 0.2;
  AcGeVector3d m_TextOffset;
  // Kept only by copies and undo: a file never holds it.
  int m_PartKind = 0;

  // version: that of the owner's record; the layout does not depend on it.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
};
