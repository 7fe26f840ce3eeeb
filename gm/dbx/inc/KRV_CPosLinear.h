#pragma once
// What the line and the area position symbols share: a line from a start
// to an end point with the symbol at its middle, at a distance from the
// start or placed freely; the grips and stretch points of the line ends and
// the symbol; transform, extents and the numbering of their moves.
#include "KRV_CPosSymbol.h"

class TEKORAL_EXPORT KRV_CPosLinear : public KRV_CPosSymbol {
public:
  const AcGePoint3d& get_StartPoint() const;
  void put_StartPoint(const AcGePoint3d& value);
  const AcGePoint3d& get_EndPoint() const;
  void put_EndPoint(const AcGePoint3d& value);
  const double& get_SymbolDist() const;
  void put_SymbolDist(double value);
  const Adesk::Int32& get_moveSymbol() const;
  void put_moveSymbol(Adesk::Int32 value);
  const Adesk::Int32& get_moveSymbolFree() const;
  void put_moveSymbolFree(const Adesk::Int32& value);

  virtual void setSymbolPosition() = 0;
  // One grip or stretch move by its index; always eOk.
  Acad::ErrorStatus moveGripStretchPointsAt(int index, const AcGeVector3d& offset);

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

protected:
  explicit KRV_CPosLinear(bool reserveLowerLine) : KRV_CPosSymbol(reserveLowerLine) {}
  void placeAgain() override { setSymbolPosition(); }
  void listPoints() const override;
  // The symbol's own drawing after the base's.
  virtual void drawLine(AcGiCommonDraw* draw, const AcDbObjectId& viewportId) = 0;
  // 1 when a text line is set: the extension's points then are two.
  int textLines() const;
  // The direction of the line (zero for a line of zero length).
  AcGeVector3d lineDirection() const;

  AcGePoint3d StartPoint;
  AcGePoint3d EndPoint;
  Adesk::Int32 moveSymbol = 0;
  double SymbolDist = 0.0;
  Adesk::Int32 moveSymbolFree = 0;
  unsigned char m_reserved = 0;
};
