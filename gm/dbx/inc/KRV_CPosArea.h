#pragma once
// The area position symbol: the symbol on a line drawn in two pieces up to
// its outline, with up to four load arrows standing on the outline along
// two load axes and against them.
#include "KRV_CPosLinear.h"

class TEKORAL_EXPORT KRV_CPosArea : public KRV_CPosLinear {
public:
  ACRX_DECLARE_MEMBERS(KRV_CPosArea);

  KRV_CPosArea();

  const AcGeVector3d& get_LoadXdir() const;
  void put_LoadXdir(const AcGeVector3d& value);
  const AcGeVector3d& get_LoadYdir() const;
  void put_LoadYdir(const AcGeVector3d& value);
  const Adesk::Int32& get_Load_N() const;
  void put_Load_N(const Adesk::Int32& value);
  const Adesk::Int32& get_Load_W() const;
  void put_Load_W(const Adesk::Int32& value);
  const Adesk::Int32& get_Load_S() const;
  void put_Load_S(const Adesk::Int32& value);
  const Adesk::Int32& get_Load_E() const;
  void put_Load_E(const Adesk::Int32& value);

  void setSymbolPosition() override;
  void commonDraw(AcGiCommonDraw* draw, const AcDbObjectId& viewportId);
  void drawLoadArrow(const AcGeVector3d& direction, AcGiCommonDraw* draw);

  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  using KRV_CPosSymbol::subIntersectWith;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;

protected:
  void drawLine(AcGiCommonDraw* draw, const AcDbObjectId& viewportId) override { commonDraw(draw, viewportId); }

private:
  // The two pieces of the line, each ending where it meets the outline.
  void linePieces(const AcDbEntity* outline, AcGePoint3d pieces[2][2]) const;

  AcGeVector3d LoadXdir = AcGeVector3d::kXAxis;
  AcGeVector3d LoadYdir = AcGeVector3d::kYAxis;
  Adesk::Int32 Load_N = 1;
  Adesk::Int32 Load_W = 1;
  Adesk::Int32 Load_S = 1;
  Adesk::Int32 Load_E = 1;
};
