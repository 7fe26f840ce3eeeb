#pragma once
// KRV_Yqxcalculate: calculated properties of a cross section in the
// drawing: two marked points ("C" and "SC") and the two main axes through
// the first, clipped to the extent of the cross section. It takes its sizes
// from its main frame; the companion application creates it.
#include "KRV_CEntity.h"
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "db/dbentity.h"
#include "ge/gepnt3d.h"

class KRV_BRISVANE_EXPORT KRV_Yqxcalculate : public KRV_CEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_Yqxcalculate);

  KRV_Yqxcalculate();
  // A visible object.
  KRV_Yqxcalculate(AcGePoint3d firstPoint, AcGePoint3d secondPoint, AcDbObjectId idMainFrame, double angle);
  ~KRV_Yqxcalculate() override;

  // Kept for the companion; never called here.
  static KRV_Yqxcalculate_2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_Yqxcalculate_2ARX* protExt) { ms_pProtExt = protExt; }

  bool isVisible() const { return m_visible; }
  AcGePoint3d getFirstPoint() const { return m_firstPoint; }
  AcGePoint3d getSecondPoint() const { return m_secondPoint; }
  AcDbObjectId getIdMainFrame() const { return m_idMainFrame; }
  double getMainAxisAngle() const { return m_angle; }

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  using AcDbEntity::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;

  // The ends of the first and of the second main axis for the extreme
  // points of the cross section and the size.
  void getPointsOfMainAxis(AcGePoint3d& firstStart, AcGePoint3d& firstEnd, AcGePoint3d& secondStart,
                           AcGePoint3d& secondEnd, const AcGePoint3d& maximum, const AcGePoint3d& minimum,
                           double size) const;

private:
  struct FrameSizes {
    double size = 1.0;
    double scale = 1.0;
    AcGePoint3d maximum;
    AcGePoint3d minimum;
  };
  // The sizes from the main frame; `opened` tells whether it was opened.
  FrameSizes frameSizes(bool& opened) const;
  Acad::ErrorStatus osnapCenter(const AcGePoint3d& pickPoint, AcGePoint3dArray& snapPoints) const;
  Acad::ErrorStatus osnapPoint(const AcGePoint3d& pickPoint, AcGePoint3dArray& snapPoints) const;

  bool m_visible = false;
  AcGePoint3d m_firstPoint;
  AcGePoint3d m_secondPoint;
  AcDbObjectId m_idMainFrame;
  double m_angle = 0.0;

  static KRV_Yqxcalculate_2ARX* ms_pProtExt;
};
