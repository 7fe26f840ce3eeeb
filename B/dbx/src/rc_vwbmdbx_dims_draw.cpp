// Drawing the leg dimensions of a bending-shape view.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "rc_vwbmdbx.h"

void KRV_CRcBMView::cDrawDimension(AcGiCommonDraw* draw, AcDbPolyline& working,
                                   const std::vector<AcGePoint3d>& points3d, KRV_CNBEnums::ExtractDisplay display)
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return;
  KRV_CExDimAdds dims = barMark->getDimData();
  const AcGiTextStyle& style = calcDimPoints(draw, dims);
  CStringArray texts;
  texts.SetSize(dims.getNumberDim());
  if (barMark->getStVar()) cDrawStVarDimension(texts);

  const KRV_CNBEnums::ShapeForm shape = barMark->getShape();
  AcDbPolyline upBent;
  const AcDbPolyline* reference = this;
  if (shape == KRV_CNBEnums::kE3 && (m_ViewType == kOrig_BM || m_ViewType == kCopy_BM))
    reference = calcE3Upbending(upBent);
  if (isASideCapped()) makeCappedPolyline(working);
  if (isToDrawB2LockVisible()) makeB2LockVisible(working, true);

  KRV_CNBEnums::Units units = KRV_CNBEnums::Units(0);
  if (const KRV_CRcStyle* rc = getRcStyle())
    units = rc->getUnit();
  else if (const KRV_CMeshStyle* mesh = getMeshStyle())
    units = mesh->getUnit();
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  const double step = (param ? param->getSubLen() : 0.0) * 0.01;
  double scale = m_nmCorrection;
  double angle = 0.0;
  dims.drawLinearDim(draw, shape, *reference, working, style, scale, angle, m_IsMirrored, points3d, display,
                     barMark->getRealDiameter(), barMark->getDiameter(), barMark->getDBRHook(), m_rScaleFactor, units,
                     &step, texts.GetSize() > 0 ? &texts : nullptr, this);
}
