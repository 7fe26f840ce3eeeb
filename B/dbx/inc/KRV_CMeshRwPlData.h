#pragma once
// Where and how a mesh label is placed in one viewport: what it shows, where
// it sits along the diagonal of the mesh or row outline, its offset from the
// diagonal, its angle and, in the side view, its distance. Placed meshes and
// mesh rows keep one per viewport (KRV_CVpDepData) and file it inside their
// owner's record, whose version the owner hands to the readers.
#include "tekoralb_export.h"

#include "KRV_CNBEnums.h"
#include "KRV_CStyleSub.h"

#include "acadstrc.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

class TEKORALB_EXPORT KRV_CMeshRwPlData {
public:
  KRV_CNBEnums::MBView getMBView() const { return m_MBView; }
  void setMBView(KRV_CNBEnums::MBView view) { m_MBView = view; }
  double getLocationMB() const { return m_LocationMB; }
  void setLocationMB(double location) { m_LocationMB = location; }
  double getLocationDist() const { return m_LocationDist; }
  void setLocationDist(double distance) { m_LocationDist = distance; }
  double getLocationAngle() const { return m_LocationAngle; }
  void setLocationAngle(double angle) { m_LocationAngle = angle; }
  double getDistLabel() const { return m_DistLabel; }
  // The side-view drawing computes the distance while drawing a const owner.
  void setDistLabel(double distance) const { m_DistLabel = distance; }
  double& getDistLabelNc() { return m_DistLabel; }

  // Assertions only, while the module's checks are on and no undo or redo
  // runs: a known label kind, finite location and offset, an angle in
  // [0, 2 pi) and a finite label distance (which may be unset).
  void check() const;

  // Every field the same, exactly.
  bool operator==(const KRV_CMeshRwPlData& other) const
  {
    return m_MBView == other.m_MBView && m_LocationMB == other.m_LocationMB &&
           m_LocationDist == other.m_LocationDist && m_LocationAngle == other.m_LocationAngle &&
           m_DistLabel == other.m_DistLabel;
  }

  // version: that of the owner's record; records before 109 hold no
  // offset and no angle.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  KRV_CNBEnums::MBView m_MBView = KRV_CNBEnums::kUndefined;
  double m_LocationMB = 0.5;
  double m_LocationDist = 0.0;
  double m_LocationAngle = 0.0;
  mutable double m_DistLabel = krv::reinf::kUnsetValue;
};
