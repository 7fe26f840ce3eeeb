// The spacing text of a laying-unit (distribution-bar) view: its running
// metres, or the number of bars of the maximum length, in the style's unit.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CNBEnums.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSScale.h"
#include "KRV_CSoCList.h"
#include "krvlabeltext.h"

#include "db/dbucs.h"
#include "ge/geassign.h"

#include <cmath>
#include <map>

namespace {

constexpr double kEps = 2.220446049250313e-10;
constexpr double kInch = 0.0254;

// The single lengths with their counts, as "a+n*b" in ascending length;
// the empty text when one of them has no place in a label.
CString lengthsSum(const std::map<double, int>& lengths)
{
  CString sum;
  for (const auto& entry : lengths) {
    CString part;
    const bool shows = entry.second < 2 ? krv_labelFormat(part, L"%.2f", entry.first)
                                        : krv_labelFormat(part, L"%d*%.2f", entry.second, entry.first);
    if (!shows) return CString();
    if (!sum.IsEmpty()) sum += L"+";
    sum += part;
  }
  return sum;
}

}  // namespace

CString KRV_CRcBMView::getStrDist4VE() const
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcStyle* style = getRcStyle();
  if (!barMark || !style) return CString();
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);

  int count = 0;
  std::map<double, int> lengths;
  const double metres = barMark->getVE_CM(&count, style->getSumDemerge() ? &lengths : nullptr);
  const bool countForm = count != 0 && param && param->getCPRM_VE_UseNr() != 0;
  const double maxLength = param ? param->getMaxVeBarLength() : 0.0;

  const wchar_t* plain = L"%.2f %s%s";
  // The bar count is written as the whole real it is, so that the label's
  // rule leaves out a count that has no place in a label.
  const wchar_t* counted = L"%.0fx%.2f%s";
  const wchar_t* unit = L"";
  double factor = 1.0;
  bool keepLengths = true;
  switch (style->getUnit()) {
    case KRV_CNBEnums::kUnitM:
    case KRV_CNBEnums::kUnitMWithMm: {
      const bool mm = style->getUnit() == KRV_CNBEnums::kUnitMWithMm;
      if (metres < 1.0) {
        unit = mm ? L"mm" : L"cm";
        factor = mm ? 1000.0 : 100.0;
        counted = L"%.0fx%.0f%s";
      } else {
        unit = L"m";
      }
      break;
    }
    case KRV_CNBEnums::kUnitMm:
      unit = L"mm";
      factor = 1000.0;
      plain = L"%.0f %s%s";
      counted = L"%.0fx%.0f%s";
      break;
    case KRV_CNBEnums::kUnitInch:
      unit = L"Inch";
      factor = 1.0 / kInch;
      plain = L"%.1f %s%s";
      counted = L"%.0fx%.1f%s";
      break;
    case KRV_CNBEnums::kUnitCm:
      unit = L"cm";
      factor = 100.0;
      plain = L"%.0f %s%s";
      counted = L"%.0fx%.0f%s";
      break;
    default:
      keepLengths = false;
      break;
  }
  std::map<double, int> converted;
  if (keepLengths)
    for (const auto& entry : lengths) converted[entry.first * factor] += entry.second;

  // A length or count that has no place in a label draws no text.
  CString text;
  if (countForm) {
    // A count of -0 (nothing laid) writes 0.
    const double bars = maxLength > kEps ? std::ceil(metres / maxLength - kEps) + 0.0 : 0.0;
    if (!krv_labelFormat(text, counted, bars, maxLength * factor, unit)) return CString();
  } else {
    if (!krv_labelFormat(text, plain, metres * factor, style->getVElfdmText().GetString(), unit)) return CString();
    bool several = converted.size() > 1;
    for (const auto& entry : converted) several = several || entry.second > 1;
    const CString sum = several ? lengthsSum(converted) : CString();
    if (!sum.IsEmpty()) text = sum + L"=" + text;
  }

  if (count == 0) {
    AcGePoint3d at;
    acdbWcs2Ucs(asDblArray(m_ptInsert), asDblArray(at), false);
    int times = PvmuChkEnt(asDblArray(at), this);
    if (param && param->getSoCList()) times *= param->getSoCList()->getMultiplier(getSoCId());
    if (times != 1) {
      CString multiplied;
      multiplied.Format(L"%dx%s", times, text.GetString());
      text = multiplied;
    }
  }
  return text;
}
