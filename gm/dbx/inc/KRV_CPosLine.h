#pragma once
// The line position symbol: a line with an arrowhead at each end (which can
// be switched off) and the symbol beside it, touching the line at its
// anchor.
#include "KRV_CPosLinear.h"

class TEKORAL_EXPORT KRV_CPosLine : public KRV_CPosLinear {
public:
  ACRX_DECLARE_MEMBERS(KRV_CPosLine);

  KRV_CPosLine();

  const Adesk::Int32& get_bArrow() const;
  void put_bArrow(Adesk::Int32 value);

  void setSymbolPosition() override;
  void commonDraw(AcGiCommonDraw* draw, const AcDbObjectId& viewportId);

  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  using KRV_CPosSymbol::subIntersectWith;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;

  friend TEKORAL_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CPosLine& line);

protected:
  void drawLine(AcGiCommonDraw* draw, const AcDbObjectId& viewportId) override { commonDraw(draw, viewportId); }

private:
  Adesk::Int32 bArrow = 1;
};

TEKORAL_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CPosLine& line);
