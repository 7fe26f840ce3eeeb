// The number-and-diameter, multiplier and free texts of a view's label
// block. Bending-shape views take them from their barmark, laying views from
// their laying-line view's counts, multiplier and text.
#include "KRV_CViewObject.h"

#include "KRV_CBarMark.h"
#include "KRV_CLayingBase.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "krvb_decimal.h"
#include "viewobjtdbx.h"
#include "viewobjtdbx_label.h"
#include "viewobjtdbx_label_texts.h"

using namespace krv::reinf;

namespace {

// "%s%s%s" of the parts with one blank in front, or behind them.
CString withBlank(const CString& body, int trailingBlank)
{
  return trailingBlank ? body + L" " : L" " + body;
}

// The multiplier goes at the number when the style asks for it and the
// laying-line view multiplies its bars.
bool multiplierAtNumber(const KRV_CRcStyle* style, const KRV_CRcSLView* line)
{
  return style && style->getMultiAtNum() && line && line->getMultiplier() > 1;
}

}  // namespace

namespace {

// The number-and-diameter part of the view's barmark or laying, with the
// diameter's sign and text `signDiam` (of the view's diameter and style) as
// the caller made them.
CString nrDiamOfBarMark(const KRV_CViewObject& view, const CString& signDiam)
{
  const KRV_CRcBMView* bm = labelBMView(&view);
  const KRV_CLayingBase* laying = KRV_CLayingBase::cast(&view);
  const KRV_CRcSLView* line = labelLayingLine(&view);
  const KRV_CRcStyle* style = labelStyle(&view);
  CString addNumber;
  CString prefix;
  int count = 0;
  if (bm) {
    const KRV_CBarMark* barMark = bm->getBarMark();
    const bool stage = view.getViewType() == KRV_CViewObject::kSoC_BM;
    const long n = stage ? bm->getSoCAddNumber() : barMark->getAllAddNumber();
    if (n != 0) {
      // " (+%ld)" without the formatter, whose "%ld" reads 32 bits.
      addNumber = L" (+";
      addNumber += decimalText(static_cast<int>(n));
      addNumber += L')';
    }
    count = static_cast<int>(barMark->getRealNumberOfBars(1, 1, view.getSoCId(), 0));
  } else if (laying) {
    count = static_cast<int>(laying->getRealNumberOfBars(1, 1, CString(), 0));
  }
  const KRV_CBarMark* barMark = bm ? bm->getBarMark() : view.getBarMark();
  if (barMark && count > 0 && style && style->getSumDemerge()) {
    // The summed numbers of the layings go in front of the count, unless
    // the style shows them as a text of their own.
    if (!style->getSumDemergeAsAddText()) barMark->getSumDemerge(prefix, view.getSoCId());
  } else if (multiplierAtNumber(style, line)) {
    prefix = view.getStrMult();
  }
  // " %s%s" and " %s%d%s%s", put together without the formatter.
  const CString blank(L" ");
  if (laying && line && !line->getDrawNrOfBars()) return joinedText({&blank, &addNumber, &signDiam});
  const CString digits = decimalText(count);
  return joinedText({&blank, &prefix, &digits, &addNumber, &signDiam});
}

}  // namespace

// The multiplier goes in front of the count of laying views when the style
// writes it at the number.
CString KRV_CViewObject::getNrDiamStrBarMark() const
{
  return nrDiamOfBarMark(*this, getStrDiamSign() + getStrDiam(getDiameter(), labelStyle(this)));
}

CString KRV_CViewObject::getNrDiamStr(AcGiCommonDraw* draw, int trailingBlank) const
{
  CString scratch;
  return nrDiamText(draw, trailingBlank, scratch);
}

const CString& KRV_CViewObject::nrDiamText(AcGiCommonDraw* draw, int trailingBlank, CString& scratch) const
{
  const LabelTexts::Slot slot = trailingBlank ? LabelTexts::kNrDiamTrailing : LabelTexts::kNrDiam;
  return LabelTexts::get(this, draw, slot, scratch, [&]() -> CString {
    const KRV_CRcBMView* bm = labelBMView(this);
    const KRV_CRcStyle* style = labelStyle(this);
    const KRV_CRcSLView* line = labelLayingLine(this);
    const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this);
    const KRV_CRcEnums::LayingType type = KRV_CLayingBase::cast(this) ? getLayingType() : KRV_CRcEnums::kUndefined;
    const CString signDiam = getStrDiamSign() + getStrDiam(getDiameter(), style);
    if (type == KRV_CRcEnums::kLT_S1S) return CString();
    if (setOfBars && (type == KRV_CRcEnums::kLT_BV3 || type == KRV_CRcEnums::kLT_S1) && !setOfBars->getDrawBaseLine())
      return CString();
    if (setOfBars && type == KRV_CRcEnums::kLT_BV3) {
      const int pointed = setOfBars->getNrOfChildren4CPRM(nullptr);
      const CString mult = multiplierAtNumber(style, line) ? getStrMult() : CString();
      if (setOfBars->getNrOfChildren() == 0 && pointed == 0) return withBlank(mult + signDiam, trailingBlank);
      if (setOfBars->getNrOfChildren() != 0) {
        // " %s%d%s" without the formatter.
        CString text(L" ");
        text += mult;
        text += decimalText(pointed);
        text += signDiam;
        return text;
      }
    }
    if (setOfBarsInSetList(this)) {
      CString text;
      if (line->getDrawNrOfBars()) {
        // "(%d)" without the formatter.
        text = L"(";
        text += decimalText(setOfBars->getNrOfChildren());
        text += L')';
      }
      return text;
    }
    CString text;
    if (bm && style && m_ViewType == kCopy_BM) {
      text.Format(L"%s %s", style->getBMCopyText().GetString(), (getAddLabelText() + getLabel()).GetString());
    } else if (bm && style && isVEBar()) {
      text = withBlank(style->getVEText() + signDiam, trailingBlank);
    } else {
      text = nrDiamOfBarMark(*this, signDiam);
      if (trailingBlank && text.Left(1) == L" ") text = text.Mid(1) + L" ";
      // A laying-line view of several layings adds the length of its barmark.
      const KRV_CBarMark* barMark = getBarMark();
      if (isLayingLineView(this) && line && line->getDrawLenOfBM() && line->getNrOfChildren() > 1 && barMark) {
        if (style) text += style->getTextAfterDiam();
        if (const KRV_CRcBMView* orig = barMark->getBMOrig()) text += orig->getStrDist(draw);
      }
    }
    if (bm && style && (m_ViewType == kOrig_BM || m_ViewType == kSoC_BM)) text += style->getTextAfterDiam();
    return text;
  });
}

// Laying views give their laying-line view's multiplier; original and stage
// views of spirals give their barmark's pitches, unless the spiral is shown
// toggled.
CString KRV_CViewObject::getStrMult() const
{
  return LabelTexts::getOfView(this, LabelTexts::kMult, [this]() -> CString {
    const KRV_CRcSLView* line = labelLayingLine(this);
    if (line && !setOfBarsInSetList(this) && !getLabel().IsEmpty() && line->getMultiplier() != 1) {
      // "%d*" of the multiplier.
      CString text = decimalText(static_cast<int>(line->getMultiplier()));
      text += L'*';
      return text;
    }
    const KRV_CRcBMView* bm = labelBMView(this);
    if (bm && (m_ViewType == kOrig_BM || m_ViewType == kSoC_BM) && isStackedShape(labelShape(this)) &&
        !bm->isE1ViewToggled())
      return bm->getBarMark()->getPitchText();
    return CString();
  });
}

// Laying views give a blank and their laying-line view's text, except for
// a set-of-bars view shown in its set list.
CString KRV_CViewObject::getStrText() const
{
  return LabelTexts::getOfView(this, LabelTexts::kText, [this]() -> CString {
    if (KRV_CLayingBase::cast(this)) {
      const KRV_CRcSLView* line = labelLayingLine(this);
      if (!line || setOfBarsInSetList(this)) return CString();
      return L" " + line->getText();
    }
    const KRV_CRcBMView* bm = labelBMView(this);
    if (!bm) return CString();
    const KRV_CBarMark* barMark = bm->getBarMark();
    if (isVEBar()) return barMark->getVE_LL() > 2.220446049250313e-10 ? bm->getStrText4VE() : CString();
    if (m_ViewType != kOrig_BM && m_ViewType != kSoC_BM) return CString();
    const int shape = labelShape(this);
    if (isStackedShape(shape)) return barMark->getWindingText();
    if (shape == KRV_CNBEnums::kE3) return barMark->getE3LapText();
    return CString();
  });
}
