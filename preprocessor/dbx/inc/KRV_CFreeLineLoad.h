#pragma once
// KRV_CFreeLineLoad: a load laid along a chain of points with a value at
// every point, uniform or varying. It draws nothing; it keeps and files its
// points and answers grip, stretch, snap and transform requests.
#include "KRV_CFreeLoad.h"
#include "KRV_CFreeLoadPoints.h"
#include "marvexon_export.h"

class AcDbSpline;
class AcGeNurbCurve3d;

// Load points at most in a line or area load.
constexpr int MAXFREELOADPNTNB = 63;

class MARVEXON_EXPORT KRV_CFreeLineLoad : public KRV_CFreeLoad, public KRV_CFreeLoadPoints<KRV_CFreeLineLoad> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CFreeLineLoad);

  static constexpr Adesk::Int32 kVersion = 4;
  static constexpr const wchar_t* kDxfSubclass = L"KRV_CFreeLineLoad";

  KRV_CFreeLineLoad();
  ~KRV_CFreeLineLoad() override;


  void check() const override;
  void acdb_assertReadEnabled() const override;
  void acdb_assertWriteEnabled() override;
  // The free-load properties and, from another line load, its points and flags.
  void copyPropertiesFrom(const KRV_CWzqLoadBase& other) override;
  void info() const override;
  int getIsUdl() const override;
  KRV_CLoadPntVec getLoadPntVec() const override;
  // A uniform load gives every point the first one's value.
  void setIsUdl(int isUdl) override;
  void setLoadPntVec(const KRV_CLoadPntVec& points) override;
  std::wstring getLayerNamePrefix() const override;
  LoadNature getLoadNature() const override;
  virtual bool krviExplodeEnabled() const;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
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
  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reserved};
};

// Hooks for an outside application that makes or updates a line load from
// a structural element; null unless it sets them.
using KRV_CreateStLineLoadFn = Acad::ErrorStatus (*)(AcDbObjectId elementId, KRV_CFreeLineLoad*& load);
using KRV_UpdateStLineLoadFn = Acad::ErrorStatus (*)(AcDbObjectId elementId, KRV_CFreeLineLoad* load);
extern MARVEXON_EXPORT KRV_CreateStLineLoadFn g_createStLineLoad;
extern MARVEXON_EXPORT KRV_UpdateStLineLoadFn g_updateStLineLoadGeometry;

// The NURBS data of `from` set on `to`: degree, flags, control points,
// knots, weights and both tolerances.
MARVEXON_EXPORT void krv_copySplineData(const AcDbSpline& from, AcDbSpline& to);
// The definition data of `from` set on `to`, open, with tolerances of
// 2.220446049250313e-10.
MARVEXON_EXPORT void krv_copySplineData(const AcGeNurbCurve3d& from, AcDbSpline& to);
