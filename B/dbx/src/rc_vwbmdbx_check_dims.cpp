// The leg dimensions a bending-shape view draws.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcStyle.h"

#include "gi/gitextstyle.h"

// Picks the text style for the leg dimensions and fills dims with the barmark's entries adjusted
// by the view's. The RC style comes before the mesh style; with neither, a default style is
// returned.
const AcGiTextStyle& KRV_CRcBMView::calcDimPoints(AcGiCommonDraw* draw, KRV_CExDimAdds& dims) const
{
  // Static, because a reference to it may be returned.
  static const AcGiTextStyle s_noStyle;
  const AcGiTextStyle* textStyle = &s_noStyle;
  if (const KRV_CRcStyle* style = getRcStyle()) {
    const auto kind = static_cast<KRV_CRcEnums::TextName>(m_ViewType == kOrig_BM || m_ViewType == kSoC_BM ? 5 : 17);
    textStyle = &style->set_RcText(draw, kind, getNmCorrect());
  } else if (const KRV_CMeshStyle* meshStyle = getMeshStyle()) {
    textStyle = &meshStyle->set_Textstyle(draw, static_cast<KRV_CMSEnums::TextName>(27), getNmCorrect());
  }

  const KRV_CBarMark* barMark = getBarMark();
  std::vector<KRV_CDimValues> list = barMark ? barMark->getDimData().getVecDimValues() : std::vector<KRV_CDimValues>();
  const size_t common = std::min(list.size(), m_VecDimValues.size());
  for (size_t i = 0; i < common; ++i) {
    // Offsets add up, while visibility is the view's alone. Entries beyond the shorter list keep
    // the barmark's values.
    list[i].m_DimOffset += m_VecDimValues[i].m_DimOffset;
    list[i].m_DimVisible = m_VecDimValues[i].m_DimVisible;
  }
  dims.setVecDimValues(list);
  return *textStyle;
}
