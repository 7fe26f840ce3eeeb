#pragma once
// The bending symbol: the bending roll of one bend of a bar, drawn on the
// original and stage-of-construction views of its barmark as a circle
// around the roll centre, a diameter with an arrowhead at each end, and the
// roll diameter as a multiple of the bar diameter. The barmark takes its
// roll diameter from the symbol on its original view.
#include "KRV_CAdditions.h"

#include "rx/rxboiler.h"

#include <cfloat>

class TEKORALB_EXPORT KRV_CRcBending : public KRV_CAdditions {
public:
  ACRX_DECLARE_MEMBERS(KRV_CRcBending);

  // The symbol's polyline holds two vertices at (0,0); it only carries the
  // plane of the symbol. Texts are empty and the leader is off.
  explicit KRV_CRcBending(const AcDbObjectId& viewId = AcDbObjectId::kNull, Adesk::Int16 vertex = 0,
                          const AcGePoint3d& point = AcGePoint3d::kOrigin, double angle = 0.0,
                          double factor = -FLT_MAX);
  ~KRV_CRcBending() override;

  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void subList() const override;
  void commonDraw(AcGiCommonDraw* draw) override;
  void getFactors(double& f1, double& f2, double viewScale, const KRV_CViewObject* view) const override;
  void getFactorsOutl(double& f1, double& f2) const override;
  void getVectors(double f1, double f2, AcGeVector3d& dir, AcGeVector3d& perp) const override;
  // The style's line of bending symbols: line kind 9 of the view's
  // reinforcement style, else line kind 20 of its mesh style.
  void setAdditionLine(AcGiCommonDraw* draw, const KRV_CViewObject* view) const override;

  // The roll diameter as a multiple of the bar diameter; -FLT_MAX unset.
  double getFactor() const { return m_Factor; }

  // The roll centre of the bend at the symbol's corner on a view with a
  // plane bar (null: the symbol's own view); vertex receives the corner. A
  // corner without a leg after it is lowered for good until it has one.
  AcGePoint3d getPtMiddle(AcGiCommonDraw* draw, AcGePoint3d& vertex, const KRV_CViewObject* view);
  // The same for a view with a three-dimensional bar, whose corner needs a
  // point on each side (else the corner itself is answered); normal
  // receives the plane of the bend.
  AcGePoint3d getPtMiddle3D(AcGiCommonDraw* draw, AcGePoint3d& vertex, AcGeVector3d& normal,
                            const KRV_CViewObject* view) const;
  // The circle of the roll around the centre and its diameter with an
  // arrowhead at each end; nothing on a view without scale. Answers 0.
  int cDrawBendingSym(AcGiCommonDraw* draw, const AcGePoint3d& centre, const AcGeVector3d& normal,
                      const KRV_CViewObject* view);
  // The roll diameter as a multiple of the bar diameter with the style's
  // unit text, placed from the corner; nothing without a view. Answers 0.
  int cDrawText(AcGiCommonDraw* draw, const AcGePoint3d& vertex, const KRV_CViewObject* view);
  // One open arrowhead with its tip at `tip`, opening towards `other`.
  int cDrawArrow(AcGiCommonDraw* draw, const AcGePoint3d& tip, const AcGePoint3d& other,
                 const AcGeVector3d& normal) const;

  // The base's check after the symbol's own.
  void check() const;

  // The first record version without the extra double after the factor.
  static constexpr Adesk::Int32 kVersionNoExtraDouble = 105;

private:
  double m_Factor = -FLT_MAX;
  char m_Reserved = 0;
};
