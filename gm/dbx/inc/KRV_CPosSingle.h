#pragma once
// The single-member position symbol: the symbol with straight leaders from
// its outline to any number of arrow points, one per marked member.
#include "KRV_CPosSymbol.h"

#include "KRV_CMDIDataManager.h"

#include "acarray.h"

class TEKORAL_EXPORT KRV_CPosSingle : public KRV_CPosSymbol {
public:
  ACRX_DECLARE_MEMBERS(KRV_CPosSingle);

  KRV_CPosSingle();
  ~KRV_CPosSingle() override;

  // False (and nothing added) when the point is there already.
  bool addArrow(const AcGePoint3d& point);
  void removeArrow(int index);
  int getNumberOfArrows() const;
  int numbArrow() const { return getNumberOfArrows(); }
  AcGePoint3d get_ArrowPos(int iVal) const;
  void put_ArrowPos(int index, const AcGePoint3d& point);
  // The arrow whose leader was picked, or -1.
  int getArrowNumb(const AcGePoint3d& point) const;

  void commonDraw(AcGiCommonDraw* draw, const AcDbObjectId& viewportId);
  Acad::ErrorStatus moveGripStretchPointsAt(int index, const AcGeVector3d& offset);

  // Whether the last grip move in a drawing was made on a new object.
  static KRV_CDocData<int> ms_GripOnNewObject;

  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
  using KRV_CPosSymbol::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  using KRV_CPosSymbol::subGetGripPoints;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  using KRV_CPosSymbol::subMoveGripPointsAt;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  using KRV_CPosSymbol::subIntersectWith;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;

protected:
  void listPoints() const override;

private:
  int textLines() const;

  unsigned char m_reserved = 0;
  AcArray<AcGePoint3d> m_pointAr;
};
