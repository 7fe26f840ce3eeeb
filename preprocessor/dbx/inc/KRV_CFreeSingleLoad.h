#pragma once
// KRV_CFreeSingleLoad: a concentrated force or moment at one point of the
// drawing, with its load value. It draws nothing; it offers one grip at its
// point and follows transformations while it is free.
#include "KRV_CFreeLoad.h"
#include "marvexon_export.h"

class MARVEXON_EXPORT KRV_CFreeSingleLoad : public KRV_CFreeLoad {
public:
  ACRX_DECLARE_MEMBERS(KRV_CFreeSingleLoad);

  static constexpr Adesk::Int32 kVersion = 3;
  static constexpr const wchar_t* kDxfSubclass = L"KRV_CFreeSingleLoad";

  KRV_CFreeSingleLoad();
  ~KRV_CFreeSingleLoad() override;

  AcGePoint3d getLoadPnt() const;
  double getLoadValue() const;
  // Point and value together.
  void setLoadPnt(const KRV_CLoadPnt& point);
  void setColor(int colorIndex);

  void check() const override;
  void acdb_assertReadEnabled() const override;
  void acdb_assertWriteEnabled() override;
  // The free-load properties and, from another single load, its point.
  void copyPropertiesFrom(const KRV_CWzqLoadBase& other) override;
  void info() const override;
  int getIsUdl() const override;
  KRV_CLoadPntVec getLoadPntVec() const override;
  void setIsUdl(int isUdl) override;
  // Takes the first point of the list; an empty list changes nothing.
  void setLoadPntVec(const KRV_CLoadPntVec& points) override;
  std::wstring getLayerNamePrefix() const override;
  LoadNature getLoadNature() const override;
  virtual bool krviExplodeEnabled() const;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  using KRV_CFreeLoad::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                      const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  using KRV_CFreeLoad::subGetGripPoints;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  using KRV_CFreeLoad::subMoveGripPointsAt;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;

private:
  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reserved};
  KRV_CLoadPnt m_LoadPnt;
};
