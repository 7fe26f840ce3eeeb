// The style text kinds of a bending-shape view's label parts: the kinds of
// barmark views differ by the view's kind and, for the free text, by the
// barmark's shape.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"

namespace {

using TextName = KRV_CRcEnums::TextName;

TextName kind(int value) { return static_cast<TextName>(value); }

}  // namespace

TextName KRV_CRcBMView::getRcEnumLabel() const
{
  if (!m_BarMarkId.isValid() || m_ViewType == kFormwork_BM || m_ViewType == kUndefined) return kind(19);
  return kind(0);
}

TextName KRV_CRcBMView::getRcEnumNrDiam() const
{
  if (!m_BarMarkId.isValid()) return kind(21);
  switch (m_ViewType) {
    case kOrig_BM:
    case kSoC_BM: return kind(1);
    case kCopy_BM: return kind(16);
    case kVE_BM:
    case kVE_BMSoC: return kind(3);
    default: return kind(21);
  }
}

TextName KRV_CRcBMView::getRcEnumDist() const
{
  if (!m_BarMarkId.isValid()) return kind(22);
  switch (m_ViewType) {
    case kOrig_BM:
    case kFormwork_BM:
    case kCopy_BM:
    case kSoC_BM: return kind(2);
    case kVE_BM:
    case kVE_BMSoC: return kind(10);
    default: return kind(22);
  }
}

TextName KRV_CRcBMView::getRcEnumText() const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return kind(20);
  const int shape = barMark->getShape();
  if (shape == 12 || shape == 38) return kind(12);
  if (shape == 13) return kind(11);
  switch (m_ViewType) {
    case kOrig_BM:
    case kSoC_BM: return kind(2);
    case kVE_BM:
    case kVE_BMSoC: return kind(11);
    default: return kind(20);
  }
}

TextName KRV_CRcBMView::getRcEnumMult() const { return kind(13); }

TextName KRV_CRcBMView::getRcEnumComment() const { return kind(14); }
