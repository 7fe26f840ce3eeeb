#pragma once
// KRV_YqxinsertedSteelSection: a steel profile inserted into a cross
// section. Its shape is the cross-section program's record, a list of typed
// sub-records in the profile's own coordinates (centre marks, outline
// vertices, circles, plates), which a placement matrix maps into the
// drawing. The type text chooses the thick representation (outlines,
// centre marks and circles) or the thin one (one panel per plate). The
// entity's own outline stays in record coordinates and is drawn only as
// the shaded region of a thick profile.
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "base.h"
#include "geomSegmentedCurve.h"
#include "krv_blob.h"

#include "win/cstring.h"

class KRV_BRISVANE_EXPORT KRV_YqxinsertedSteelSection : public krv::geom::KRV_SegmentedCurve,
                                                        public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxinsertedSteelSection);

  static constexpr Adesk::Int32 kVersionedMarker = 123456788;

  KRV_YqxinsertedSteelSection();
  // The closed outline through the points; the z of bulges[i] is the bulge
  // of the side from point i.
  KRV_YqxinsertedSteelSection(AcArray<AcGePoint2d>& outline, AcArray<AcGePoint3d>& bulges, const int& birth,
                              const int& death, Adesk::Int32 subElemIndex);
  ~KRV_YqxinsertedSteelSection() override;

  krv::Blob getBlob() const;
  void setBlob(krv::Blob& record);
  AcGeMatrix3d getTransformation() const { return m_transformation; }
  void setTransformation(const AcGeMatrix3d& transformation);
  Adesk::Int32 getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(long index);
  long getConstructionStageBirth() const;
  void setConstructionStageBirth(const int& stage);
  long getConstructionStageDeath() const;
  void setConstructionStageDeath(const int& stage);
  CString getSteelSectionType() const { return m_type; }
  void setSteelSectionType(const CString& type);
  CString getSteelSectionTitle() const { return m_title; }
  void setSteelSectionTitle(const CString& title);
  double getRotation() const { return m_rotation; }
  void setRotation(double rotation);
  AcGePoint3d getInsertionPoint() const { return m_insertionPoint; }
  void setInsertionPoint(AcGePoint3d point);

  static KRV_YqxinsertedSteelSection_2ARX* getProtExt() { return s_protExt; }
  static void setProtExt(KRV_YqxinsertedSteelSection_2ARX* protExt) { s_protExt = protExt; }

  void worldDrawThickSteelSection(AcGiWorldDraw* draw);
  void worldDrawThinSteelSection(AcGiWorldDraw* draw);
  Acad::ErrorStatus subGetOsnapPointsThick(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                           const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                           AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const;
  Acad::ErrorStatus subGetOsnapPointsThin(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                          const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                          const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                          AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;

  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

private:
  krv::Blob m_record;
  AcGeMatrix3d m_transformation;
  Adesk::Int32 m_subElemIndex = 0;
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;
  CString m_type;
  CString m_title;
  double m_rotation = 0.0;
  AcGePoint3d m_insertionPoint;

  static KRV_YqxinsertedSteelSection_2ARX* s_protExt;
};
