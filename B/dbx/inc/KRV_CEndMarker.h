#pragma once
// The end markers of a bar view: for the start (index 0) and the end
// (index 1) of the bar a flag whether the end carries a marker, two marker
// vectors (vector 0 is the one drawn; vector 1 is kept for the editing
// application) and the label offset of the last screen draw, which is not
// filed. The editing application places the markers; the view files the
// record inside its own record and hands its version to the readers.
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "adesk.h"
#include "ge/gevec3d.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class KRV_CRcBMStVar;

class TEKORALB_EXPORT KRV_CEndMarker {
public:
  KRV_CEndMarker();
  KRV_CEndMarker(const KRV_CEndMarker& other) = default;
  KRV_CEndMarker& operator=(const KRV_CEndMarker& other) = default;

  // end: 0 start, 1 end; which: 0 or 1. Indexes are not tested.
  Adesk::Boolean getEndMarkerExist(int end) const { return m_bEndMarkerExist[end]; }
  void setEndMarkerExist(int end, Adesk::Boolean exists) { m_bEndMarkerExist[end] = exists; }
  const AcGeVector3d& getVecEndMarker(int end, int which) const { return m_VecEndMarker[end][which]; }
  void setVecEndMarker(int end, int which, const AcGeVector3d& v) { m_VecEndMarker[end][which] = v; }
  const AcGeVector3d& getVecLabelOffset(int end) const { return m_VecLabelOffset[end]; }
  void setVecLabelOffset(int end, const AcGeVector3d& v) { m_VecLabelOffset[end] = v; }

  // Assertions only: the flags are 0 or 1 and the marker vectors finite.
  void check() const;

  // version: that of the owner's record; the layout has not changed.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  Adesk::Boolean m_bEndMarkerExist[2];
  AcGeVector3d m_VecEndMarker[2][2];
  AcGeVector3d m_VecLabelOffset[2];
};

// The row of a variable-length table that the bar of that index belongs to:
// the first whose running sum of bar counts (16 bit) exceeds the index;
// the number of rows when none does.
TEKORALB_EXPORT int endMarkerTableRow(const KRV_CRcBMStVar& table, int index);
