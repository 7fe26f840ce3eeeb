// The number-and-diameter, multiplier and free texts of a view's label
// block, as far as bending-shape views give them. Laying views answer with
// their laying-line view's counts, multiplier and text once those view
// classes are part of the module.
#include "KRV_CViewObject.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcStyle.h"
#include "viewobjtdbx_label.h"

using namespace krv::reinf;

namespace {

// "%s%s%s" of the parts with one blank in front, or behind them.
CString withBlank(const CString& body, int trailingBlank)
{
  return trailingBlank ? body + L" " : L" " + body;
}

}  // namespace

// The multiplier goes in front of the count of laying views once their
// laying-line view is part of the module.
CString KRV_CViewObject::getNrDiamStrBarMark() const
{
  const KRV_CRcBMView* bm = labelBMView(this);
  const KRV_CRcStyle* style = getRcStyle();
  CString addNumber;
  CString prefix;
  int count = 0;
  if (bm) {
    const KRV_CBarMark* barMark = bm->getBarMark();
    const long n = m_ViewType == kSoC_BM ? bm->getSoCAddNumber() : barMark->getAllAddNumber();
    if (n != 0) addNumber.Format(L" (+%ld)", n);
    count = static_cast<int>(barMark->getRealNumberOfBars(1, 1, getSoCId(), 0));
    // The summed numbers of the layings go in front of the count, unless
    // the style shows them as a text of their own.
    if (count > 0 && style && style->getSumDemerge() && !style->getSumDemergeAsAddText())
      barMark->getSumDemerge(prefix, getSoCId());
  }
  CString text;
  text.Format(L" %s%d%s%s%s", prefix.GetString(), count, addNumber.GetString(), getStrDiamSign().GetString(),
              getStrDiam(getDiameter(), style).GetString());
  return text;
}

CString KRV_CViewObject::getNrDiamStr(AcGiCommonDraw* /*draw*/, int trailingBlank) const
{
  const KRV_CRcBMView* bm = labelBMView(this);
  const KRV_CRcStyle* style = getRcStyle();
  CString text;
  if (bm && style && m_ViewType == kCopy_BM) {
    text.Format(L"%s %s", style->getBMCopyText().GetString(), (getAddLabelText() + getLabel()).GetString());
  } else if (bm && style && isVEBar()) {
    text = withBlank(style->getVEText() + getStrDiamSign() + getStrDiam(getDiameter(), style), trailingBlank);
  } else {
    text = getNrDiamStrBarMark();
    if (trailingBlank && text.Left(1) == L" ") text = text.Mid(1) + L" ";
  }
  if (bm && style && (m_ViewType == kOrig_BM || m_ViewType == kSoC_BM)) text += style->getTextAfterDiam();
  return text;
}

// Original and stage views of spirals give their barmark's pitches, unless
// the spiral is shown toggled; laying views give their multiplier once
// their laying-line view is part of the module.
CString KRV_CViewObject::getStrMult() const
{
  const KRV_CRcBMView* bm = labelBMView(this);
  if (bm && (m_ViewType == kOrig_BM || m_ViewType == kSoC_BM) && isStackedShape(labelShape(this)) &&
      !bm->isE1ViewToggled())
    return bm->getBarMark()->getPitchText();
  return CString();
}

// Laying views give a blank and their laying-line view's text once that
// view is part of the module.
CString KRV_CViewObject::getStrText() const
{
  const KRV_CRcBMView* bm = labelBMView(this);
  if (!bm) return CString();
  const KRV_CBarMark* barMark = bm->getBarMark();
  if (isVEBar()) return barMark->getVE_LL() > 2.220446049250313e-10 ? bm->getStrText4VE() : CString();
  if (m_ViewType != kOrig_BM && m_ViewType != kSoC_BM) return CString();
  const int shape = labelShape(this);
  if (isStackedShape(shape)) return barMark->getWindingText();
  if (shape == KRV_CNBEnums::kE3) return barMark->getE3LapText();
  return CString();
}
