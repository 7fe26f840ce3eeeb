// The barmark's label texts of rings and spirals, the bending angle of D3
// bars, its additional numbers of bars, the running metres of distribution
// bars and the summed numbers of bars of its layings.
#include "KRV_CBarMark.h"

#include "KRV_CRcBMView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "barmarkdbx.h"
#include "barmarkdbx_measure.h"
#include "krvb_rcutils.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <cmath>

namespace {

constexpr double kEps = 2.220446049250313e-10;
constexpr double kPi = 3.141592653589793;

// A pitch as the label shows it: in the style's unit, as the label-block
// number text.
CString pitchStr(double pitch, const KRV_CRcStyle* style)
{
  return krv_GetStr4Block(correctStyleUnit(pitch, style, 0), style, nullptr);
}

}  // namespace

double KRV_CBarMark::getD3Angle() const
{
  const KRV_CNBEnums::ShapeForm shape = getShape();
  if (shape != KRV_CNBEnums::kD3 && shape != KRV_CNBEnums::kD3a) return 0.0;
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) return 0.0;
  AcGePoint3d p[3];
  for (unsigned int i = 0; i < 3; ++i) krv::base::statusCheck(view->getPointAt(i, p[i]), krv::reinf::kSrcBarMark, __LINE__);
  double a = (p[0] - p[1]).angleTo(p[2] - p[1], view->normal());
  if (a > kPi) a = 2.0 * kPi - a;
  // The angle between the legs, measured from a right angle: twice the
  // difference to three quarters of pi, plus a right angle.
  return (a - 3.0 * kPi / 4.0) * 2.0 + kPi / 2.0;
}

CString KRV_CBarMark::getE3LapText() const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) return CString();
  const KRV_CRcStyle* style = view->getRcStyle();
  CString text;
  text.Format(L"%s%.2fm", style ? style->getE3Lap().GetString() : L"", m_VELapLength);
  return text;
}

CString KRV_CBarMark::getPitchText() const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) return CString();
  const KRV_CRcStyle* style = view->getRcStyle();
  CString text = style ? style->getSpiralPitch() : CString();
  if (!m_pSpiralData) return text;
  // The start and end sections show their pitch only where they have one.
  const double start = m_pSpiralData->getPitch(0);
  const double end = m_pSpiralData->getPitch(2);
  if (start > kEps) text += pitchStr(start, style) + L"/";
  text += pitchStr(m_pSpiralData->getPitch(1), style);
  if (end > kEps) text += L"/" + pitchStr(end, style);
  return text;
}

CString KRV_CBarMark::getWindingText() const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) return CString();
  const KRV_CRcStyle* style = view->getRcStyle();
  const CString winding = style ? style->getSpiralWinding() : CString();
  if (!m_pSpiralData) return winding;
  CString text;
  text.Format(L"%d%s", m_pSpiralData->getNrOfWindings(), winding.GetString());
  return text;
}

long KRV_CBarMark::getAllAddNumber() const
{
  long number = m_AddNumber;
  KRV_VUVTransactionManager trans(database());
  for (int i = 0; i < getNrOfViews(); ++i) {
    const KRV_CRcBMView* view = getViewNr(i);
    if (view && view->getViewType() == KRV_CViewObject::kSoC_BM) number += view->getSoCAddNumber();
  }
  // The additional bars of a variable-length table (its getAllAddNumber)
  // count here once tables give them.
  return number;
}

double KRV_CBarMark::getVE_CM(int* count, std::map<double, int>* /*lengths*/) const
{
  if (count) *count = 0;
  // With detail frames in the drawing the running metres of the laying-line
  // views among the children (KRV_CRcSLView::getVE_CM), rounded up to
  // whole maximum bar lengths, take the place of the stored value once
  // laying-line views measure them.
  return m_VECurrentMeter;
}

void KRV_CBarMark::getSumDemerge(CString& text, int /*stage*/) const
{
  // The numbers of bars of the laying-line views among the children of that
  // stage (the laying's getRealNumberOfBars, as often as the multipliers of
  // the view, of the multiplier area of its first number view
  // (KRV_CRcSLView::getChildNrView) and of the stage say) are collected here
  // once laying-line views count their bars and give their number views.
  const std::multiset<int> numbers;
  krv::reinf::appendDemergedSum(text, numbers);
}

void krv::reinf::appendDemergedSum(CString& text, const std::multiset<int>& numbers)
{
  for (auto it = numbers.begin(); it != numbers.end(); it = numbers.upper_bound(*it)) {
    const int value = *it;
    if (value <= 0) continue;
    const auto count = numbers.count(value);
    if (!text.IsEmpty()) text += L"+";
    CString group;
    if (count == 1)
      group.Format(L"%d", value);
    else
      group.Format(L"%d*%d", static_cast<int>(count), value);
    text += group;
  }
  // A single laying needs no sum.
  if (text.Find(L'+') < 0 && text.Find(L'*') < 0) text.Empty();
  if (!text.IsEmpty()) text += L"=";
}
