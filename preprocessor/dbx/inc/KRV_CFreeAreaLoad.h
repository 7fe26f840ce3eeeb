#pragma once
// KRV_CFreeAreaLoad: a load on a plane region given by its corners, with a
// value at every corner. Of four corners the value of one (the fixed index)
// follows from the other three, so that the load ordinates lie in one
// plane; five or more corners make a polygon whose values are all free. It
// draws nothing.
#include "KRV_CFreeLineLoad.h"  // MAXFREELOADPNTNB
#include "KRV_CFreeLoadPoints.h"
#include "marvexon_export.h"

class MARVEXON_EXPORT KRV_CFreeAreaLoad : public KRV_CFreeLoad, public KRV_CFreeLoadPoints<KRV_CFreeAreaLoad> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CFreeAreaLoad);

  static constexpr Adesk::Int32 kVersion = 3;
  static constexpr const wchar_t* kDxfSubclass = L"KRV_CFreeAreaLoad";

  KRV_CFreeAreaLoad();
  ~KRV_CFreeAreaLoad() override;

  int getFixLoadValue() const;
  // Stored as given; no value is derived again.
  void setFixLoadValue(int index);

  void check() const override;
  void acdb_assertReadEnabled() const override;
  void acdb_assertWriteEnabled() override;
  // The free-load properties and, from another area load, its corners and
  // flags (the fixed index stays).
  void copyPropertiesFrom(const KRV_CWzqLoadBase& other) override;
  void info() const override;
  int getIsUdl() const override;
  KRV_CLoadPntVec getLoadPntVec() const override;
  // Nothing for a load that is not free; a uniform load gives every corner
  // the first one's value.
  void setIsUdl(int isUdl) override;
  // Up to four corners the fixed corner's value is derived; then a uniform
  // load gives every corner the first one's value.
  void setLoadPntVec(const KRV_CLoadPntVec& points) override;
  std::wstring getLayerNamePrefix() const override;
  LoadNature getLoadNature() const override;
  virtual bool krviExplodeEnabled() const;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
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
  // The value of the fixed corner from the other three. Nothing is derived
  // for other than four corners, a fixed index outside 0 to 3 or three
  // other corners on one line.
  void handleFixLoadValue();

  Adesk::Int32 m_iFixLoadValue = 3;
  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reserved};
};

// Hooks for an outside application that makes or updates an area load
// from a structural element; null unless it sets them.
using KRV_CreateStAreaLoadFn = Acad::ErrorStatus (*)(AcDbObjectId elementId, KRV_CFreeAreaLoad*& load);
using KRV_UpdateStAreaLoadFn = Acad::ErrorStatus (*)(AcDbObjectId elementId, KRV_CFreeAreaLoad* load);
extern MARVEXON_EXPORT KRV_CreateStAreaLoadFn g_createStAreaLoad;
extern MARVEXON_EXPORT KRV_UpdateStAreaLoadFn g_updateStAreaLoadGeometry;
