// The bending-shape view's texts, reference points and the lock of B2
// stirrups.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CNBEnums.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSoCList.h"
#include "krvb_lookups.h"
#include "rc_vwbmdbx.h"

#include "krvlabeltext.h"
#include "krvpolyline.h"

#include <cmath>

namespace {

// Produces the label texts of a bending-shape view, its scaled reference points and the visible
// lock of a B2 stirrup. Lengths come from the bar mark in metres and are converted to the style's
// unit just before formatting. The scaled start and end points share one fixed point, chosen by
// getPt4Scaling from the bar shape. showsB2Lock judges the bar mark alone, while
// isToDrawB2LockVisible adds the view type and the drawing's setting.
constexpr double kInch = 0.0254;

}  // namespace

CString KRV_CRcBMView::getStrText4VE() const
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcStyle* style = getRcStyle();
  if (!barMark || !style) return CString();
  double value = barMark->getVE_LL();
  // Decided on the value in metres, before the switch converts it. In kUnitM 0.85 is written as
  // 85cm, in kUnitMWithMm as 850mm, while 1.25 stays 1.25m in both.
  const bool below1m = value < 1.0;
  const wchar_t* format = L"%s %.2f%s";
  const wchar_t* unit = L"";
  switch (style->getUnit()) {
    case KRV_CNBEnums::kUnitM:
      unit = below1m ? L"cm" : L"m";
      if (below1m) {
        value *= 100.0;
        format = L"%s %.0f%s";
      }
      break;
    case KRV_CNBEnums::kUnitMm:
      unit = L"mm";
      value *= 1000.0;
      format = L"%s %.0f%s";
      break;
    case KRV_CNBEnums::kUnitInch:
      unit = L"Inch";
      // 1.27 m becomes 50.0Inch.
      value /= kInch;
      format = L"%s %.1f%s";
      break;
    case KRV_CNBEnums::kUnitCm:
      unit = L"cm";
      value *= 100.0;
      format = L"%s %.0f%s";
      break;
    case KRV_CNBEnums::kUnitMWithMm:
      unit = below1m ? L"mm" : L"m";
      if (below1m) {
        value *= 1000.0;
        format = L"%s %.0f%s";
      }
      break;
    default:
      // A unit not listed keeps metres with two decimals and shows no unit name.
      break;
  }
  return krv_labelText(format, static_cast<const wchar_t*>(style->getVELapLText()), value, unit);
}

CString KRV_CRcBMView::getSoCTextBlkText() const
{
  const KRV_CRcStyle* style = getRcStyle();
  CString text = style ? style->getBM4SoCText() : CString();
  const KRV_CSoCList* stages = KRV_CRcParam::instance(database())->getSoCList();
  if (stages) text += stages->getName(m_SoCId);
  return text;
}

AcGePoint3d KRV_CRcBMView::getPt4Scaling() const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return AcGePoint3d::kOrigin;
  const CString code = krvGetShapeAsStr(barMark->getShape());
  auto is = [&code](std::initializer_list<const wchar_t*> codes) {
    for (const wchar_t* c : codes)
      if (code == c) return true;
    return false;
  };
  if (is({L"E1", L"E3", L"77"})) return getSpiralPtMid();
  // Shapes not listed below keep vertex 0 as the fixed point.
  unsigned int index = 0;
  if (is({L"B1", L"B2", L"51"}))
    index = 3;
  else if (is({L"B3", L"A4", L"31", L"41", L"B4"}))
    index = 2;
  else if (is({L"A2", L"A3", L"11", L"12", L"21"}))
    index = 1;
  AcGePoint3d point;
  const Acad::ErrorStatus es = getPointAt(index, point);
  KRV_BM_CHECK(es);
  // A shape with fewer vertices than its index needs falls back to the origin.
  return es == Acad::eOk ? point : AcGePoint3d::kOrigin;
}

AcGePoint3d KRV_CRcBMView::getStartPointScaled(const AcDbPolyline* poly) const
{
  AcGePoint3d point;
  KRV_BM_CHECK(poly ? poly->getStartPoint(point) : getStartPoint(point));
  const AcGePoint3d fixed = getPt4Scaling();
  // The distance to the fixed point is scaled, not the coordinate itself: with the fixed point at
  // 10, the point at 14 and a scale of 2.5, the result is 20.
  return fixed + (point - fixed) * getScaleFactor();
}

AcGePoint3d KRV_CRcBMView::getEndPointScaled(const AcDbPolyline* poly) const
{
  AcGePoint3d point;
  KRV_BM_CHECK(poly ? poly->getEndPoint(point) : getEndPoint(point));
  const AcGePoint3d fixed = getPt4Scaling();
  return fixed + (point - fixed) * getScaleFactor();
}

void KRV_CRcBMView::resetDims()
{
  // Only the offsets are cleared; the entries stay, and isB1HookDimOn depends on their number.
  for (KRV_CDimValues& dim : m_VecDimValues) dim.m_DimOffset.set(0.0, 0.0, 0.0);
}

int KRV_CRcBMView::isB1HookDimOn() const
{
  if (!m_bE1ViewToggled || m_VecDimValues.size() == 2) return 0;
  const KRV_CBarMark* barMark = getBarMark();
  // Hands back the stored toggle value itself, which need not be 1.
  return barMark && barMark->getShape() == KRV_CNBEnums::kB1 ? m_bE1ViewToggled : 0;
}

int KRV_CRcBMView::isToDrawB2LockVisible() const
{
  if (m_ViewType != kOrig_BM && m_ViewType != kCopy_BM) return 0;
  if (!KRV_CRcParam::instance(database())->getB2LockVisible()) return 0;
  return krv::reinf::showsB2Lock(getBarMark()) ? 1 : 0;
}

bool krv::reinf::showsB2Lock(const KRV_CBarMark* barMark)
{
  // 0.017 rad is just under one degree, so a stirrup with a nearly zero bend angle still counts.
  return barMark && barMark->getShape() == KRV_CNBEnums::kB2 && std::fabs(barMark->getBendAngle()) < 0.017;
}

void KRV_CRcBMView::makeB2LockVisible(AcDbPolyline& poly, bool reverseFirstLeg) const
{
  if (poly.numVerts() != 7) return;
  const KRV_CBarMark* barMark = getBarMark();
  const double d = barMark ? barMark->getRealDiameter() / 1000.0 : 0.0;
  // The four points are read before any is moved, because both shifts depend on the directions of
  // the unmoved end legs.
  AcGePoint3d p0, p1, p5, p6;
  KRV_BM_CHECK(poly.getPointAt(0, p0));
  KRV_BM_CHECK(poly.getPointAt(1, p1));
  KRV_BM_CHECK(poly.getPointAt(5, p5));
  KRV_BM_CHECK(poly.getPointAt(6, p6));
  // The first leg is shifted along the last one and the last leg along the first, each by two bar
  // diameters. A diameter of 10 gives 0.02 times m_nmCorrection; without a bar mark the shift is
  // zero.
  AcGeVector3d a = 2.0 * d * m_nmCorrection * (p6 - p5).normal();
  const AcGeVector3d b = 2.0 * d * m_nmCorrection * (p0 - p1).normal();
  // The first leg then moves to the opposite side by twice the distance, 0.04 instead of 0.02 in
  // that example.
  if (reverseFirstLeg) a = -2.0 * a;
  KRV_BM_CHECK(krvSetPointAt(poly, 0, p0 + a));
  KRV_BM_CHECK(krvSetPointAt(poly, 1, p1 + a));
  KRV_BM_CHECK(krvSetPointAt(poly, 5, p5 + b));
  KRV_BM_CHECK(krvSetPointAt(poly, 6, p6 + b));
}
