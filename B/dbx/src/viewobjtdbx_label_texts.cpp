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

// The additional number of an original view sums the stage views and the
// variable-length table, and the demerged sum or the multiplier goes in
// front of the count, once the barmark gives them.
CString KRV_CViewObject::getNrDiamStrBarMark() const
{
  const KRV_CRcBMView* bm = labelBMView(this);
  const KRV_CRcStyle* style = getRcStyle();
  CString addNumber;
  int count = 0;
  if (bm) {
    const int n = m_ViewType == kSoC_BM ? bm->getSoCAddNumber() : 0;
    if (n != 0) addNumber.Format(L" (+%d)", n);
    count = static_cast<int>(bm->getBarMark()->getRealNumberOfBars(1, 1, getSoCId(), 0));
  }
  CString text;
  text.Format(L" %d%s%s%s", count, addNumber.GetString(), getStrDiamSign().GetString(),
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

// Spiral-like views of an original or stage bar show the barmark's pitch
// text here once the barmark gives it.
CString KRV_CViewObject::getStrMult() const { return CString(); }

// Spiral-like views show the barmark's winding text and E3 rings their lap
// text here once the barmark gives them.
CString KRV_CViewObject::getStrText() const
{
  const KRV_CRcBMView* bm = labelBMView(this);
  if (bm && isVEBar() && bm->getBarMark()->getVE_LL() > 2.220446049250313e-10) return bm->getStrText4VE();
  return CString();
}
