#pragma once
// KRV_CWzqFreeVolumeLoad: the free volume load. A reference point with the
// load value there, an increment value and the direction of the increment
// (an axis of the structural system, or its gravity direction), a list of
// referenced numbers. The only free load that draws: a cone from the
// reference point to a circle around the target point, with an arrow head.
#include "KRV_CFreeLoad.h"
#include "marvexon_export.h"

#include <vector>

class MARVEXON_EXPORT KRV_CWzqFreeVolumeLoad : public KRV_CFreeLoad {
public:
  ACRX_DECLARE_MEMBERS(KRV_CWzqFreeVolumeLoad);

  static constexpr Adesk::Int32 kFILER_VERSION_NUMBER = 2;
  static constexpr Adesk::Int32 dUzurOvede = 40087356;  // end marker of the record
  static constexpr const wchar_t* kDXFNAME = L"KRV_CWZQFREEVOLUMELOAD";

  enum IncrementDirection : Adesk::Int32 {
    kGravity = 0,
    kPlusX = 1,
    kMinusX = 2,
    kPlusY = 3,
    kMinusY = 4,
    kPlusZ = 5,
    kMinusZ = 6,
  };
  using ReferenceType = Adesk::Int32;

  KRV_CWzqFreeVolumeLoad();
  ~KRV_CWzqFreeVolumeLoad() override;

  void check() const override;
  void infoEdit() override;
  void acdb_assertReadEnabled() const override;
  void acdb_assertWriteEnabled() override;
  // The free-load properties, and the volume load's own ones when `source`
  // is a volume load too.
  void copyPropertiesFrom(const KRV_CWzqLoadBase& source) override;
  void info() const override;
  void commonDraw(AcGiCommonDraw* draw) override;
  int getIsUdl() const override;
  // One point: the reference point with its load value.
  KRV_CLoadPntVec getLoadPntVec() const override;
  void setIsUdl(int isUdl) override;
  // Takes the first point; an empty list changes nothing.
  void setLoadPntVec(const KRV_CLoadPntVec& points) override;
  std::wstring getLayerNamePrefix() const override;
  LoadNature getLoadNature() const override;
  virtual int krviExplodeEnabled() const;
  // Empties the referenced numbers; the readers call it first.
  virtual void reset();

  AcGePoint3d getReferencePoint() const;
  void setReferencePoint(const AcGePoint3d& point);
  double getLoadValueAtReferencePoint() const;
  void setLoadValueAtReferencePoint(double value);
  double getIncrementValue() const;
  void setIncrementValue(double value);
  IncrementDirection getIncrementDirection() const;
  // Any value is stored; one outside the enumeration points along Z.
  void setIncrementDirection(IncrementDirection direction);
  // The direction in drawing coordinates: an axis of the structural
  // system, or its gravity direction; Z without a system.
  AcGeVector3d getIncrementDirectionVector() const;
  std::vector<Adesk::Int32> getRefList() const;
  void setRefList(const std::vector<Adesk::Int32>& list);
  ReferenceType getRefType() const;
  void setRefType(ReferenceType refType);

  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                      const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  // One index (whatever its value) moves the reference point; any other
  // number of indices answers eNotApplicable.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
  AcGePoint3d m_referencePoint;
  double m_dLoadValueAtReferencePoint = 0.0;
  double m_dIncrementValue = 0.0;
  IncrementDirection m_incrementDirection = kGravity;
  std::vector<Adesk::Int32> m_refList;
  unsigned char m_reservedVolume = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedVolumeChunk{&m_reservedVolume};
};
