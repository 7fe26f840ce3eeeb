#pragma once
// What a bending-shape view keeps per viewport: the vector from the view to
// its label block and the block's angle there. A plain value; the view
// keeps one per viewport in its per-viewport map and files it there.
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "ge/gevec3d.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

class TEKORALB_EXPORT KRV_CBMViewData {
public:
  KRV_CBMViewData() = default;

  const AcGeVector3d& getVecToBlock() const { return m_VecToBlock; }
  void setVecToBlock(const AcGeVector3d& vec) { m_VecToBlock = vec; }
  double getAngle4Block() const { return m_Angle4Block; }
  void setAngle4Block(double angle) { m_Angle4Block = angle; }

  // The vector, then the angle; version is the owning view's record
  // version (the record has no versions of its own).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Groups 210 and 40; the reader takes the next two groups whatever their
  // codes.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // Asserts a finite vector shorter than 10000000 and an angle in
  // [0, 2 pi] while DebugCheckActive is set and no undo or redo runs.
  void check() const;

  // Same vector and angle, exactly.
  bool operator==(const KRV_CBMViewData& other) const
  {
    return m_VecToBlock == other.m_VecToBlock && m_Angle4Block == other.m_Angle4Block;
  }

private:
  AcGeVector3d m_VecToBlock{0.0, 0.0, 0.0};
  double m_Angle4Block = 0.0;
};
