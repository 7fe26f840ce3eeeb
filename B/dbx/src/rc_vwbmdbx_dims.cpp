// Leg dimension texts of bending-shape views whose barmark has a
// variable-length table: the range of lengths of each varying leg, or its
// letter when the style asks for letters at extracts.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStVarLeg.h"
#include "krvb_leglengths.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"
#include "krvlabeltext.h"

#include <cmath>

namespace {

constexpr double kEps = 2.220446049250313e-10;
constexpr double kOneMetre = 0.9999999997779554;

bool sameLength(double a, double b)
{
  const double diff = std::fabs(a - b);
  return diff <= kEps || (a != 0.0 && b != 0.0 && diff <= std::fabs(a) * kEps * 0.01);
}

bool hasText(const CStringArray& texts, int index) { return index >= 0 && index < texts.GetSize(); }

// The dimension index of leg number `index`, by the barmark's shape.
void mapStVarLegToDimIndex(const KRV_CBarMark& barMark, int& index)
{
  const int shape = barMark.getShape();
  if (shape == KRV_CNBEnums::kB1) {
    index = index == 0 ? 1 : 0;
    return;
  }
  static const struct {
    int shapes[2];
    int legs[5];  // -1: not listed
  } kTable[] = {
      {{2, 2}, {1, 2, 0, 3, -1}},
      {{3, 27}, {0, 2, 3, -1, -1}},
      {{4, 30}, {0, 3, 4, 2, -1}},
      {{5, 35}, {0, 5, 6, 2, 4}},
  };
  for (const auto& row : kTable) {
    if (shape != row.shapes[0] && shape != row.shapes[1]) continue;
    if (index >= 0 && index < 5 && row.legs[index] >= 0) index = row.legs[index];
    return;
  }
}

void formatLegRangeMetric(CString& result, double from, double to, int units, bool radius, const CString& wrap)
{
  auto one = [units](double value) {
    value += kEps;
    if (value >= kOneMetre) return krv_labelText(L"%.2f", value);
    return krv_labelText(L"%.0f", value * (units == 4 ? 1000.0 : 100.0));
  };
  const CString a = one(from);
  const CString b = one(to);
  // A range whose end has no place in a label is not written.
  if (a.IsEmpty() || b.IsEmpty())
    result.Empty();
  else if (radius)
    result.Format(L"%s%s...%s", L"R=", static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
  else
    result.Format(L"%s%s...%s%s", static_cast<const wchar_t*>(wrap), static_cast<const wchar_t*>(a),
                  static_cast<const wchar_t*>(b), static_cast<const wchar_t*>(wrap));
}

// "from...to" in the unit, between the parameters' dimension prefix and
// suffix, or after "R=" for radii.
CString formatLegRange(AcDbDatabase* db, int units, double from, double to, bool radius)
{
  CString wrap;
  if (!radius)
    if (const KRV_CRcParam* param = KRV_CRcParam::instance(db)) wrap = param->getDimPreSuffix();
  const CString before = radius ? CString(L"R=") : wrap;
  const CString after = radius ? CString() : wrap;
  CString text;
  const wchar_t* format = nullptr;
  double factor = 1.0;
  switch (units) {
    case 0:
    case 4:
      formatLegRangeMetric(text, from, to, units, radius, wrap);
      return text;
    case 1:
      format = L"%s%.0f...%.0f%s";
      factor = 1000.0;
      break;
    case 2:
      format = L"%s%.1f...%.1f%s";
      factor = 39.37;
      break;
    case 3:
      format = L"%s%.0f...%.0f%s";
      factor = 100.0;
      break;
    default:
      return text;
  }
  krv_labelFormat(text, format, static_cast<const wchar_t*>(before), from * factor, to * factor,
                  static_cast<const wchar_t*>(after));
  return text;
}

}  // namespace

void KRV_CRcBMView::cDrawStVarDimension(CStringArray& texts)
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMStVar* table = barMark ? barMark->getStVar() : nullptr;
  const KRV_CRcStyle* style = getRcStyle();
  if (!table || !style) return;
  const KRV_CNBEnums::ShapeForm shape = barMark->getShape();
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  std::vector<double> corrections;
  if (param && param->getDim4AcuteAngle()) {
    const unsigned int n = numVerts();
    corrections.assign(n > 0 ? n - 1 : 0, 0.0);
    correct4AcuteAngle(barMark, 0.0, &corrections);
  }
  const bool upper = param && param->useUpperCaseForPartLength();
  const CString wrap = style->getStVarPreSuffixForPartLength();
  auto letter = [&](const wchar_t* lower, const wchar_t* capital) {
    CString text;
    text.Format(L"%s%s%s", static_cast<const wchar_t*>(wrap), upper ? capital : lower,
                static_cast<const wchar_t*>(wrap));
    return text;
  };

  for (const KRV_CStVarLeg& leg : table->getColumns()) {
    int index = leg.getLegsVar();
    if (shape == KRV_CNBEnums::kE2 && index == 2) index = 1;
    mapStVarLegToDimIndex(*barMark, index);
    if (!hasText(texts, index)) continue;
    if (style->getDimAtExtract() != 0 && shape != KRV_CNBEnums::kE3) {
      const CString name = getLegAsStr(leg.getLegsVar(), shape);
      texts[index].Format(L"%s%s%s", static_cast<const wchar_t*>(wrap), static_cast<const wchar_t*>(name),
                          static_cast<const wchar_t*>(wrap));
      if (shape == 29 && index == 0 && hasText(texts, 3)) texts[3] = letter(L"d", L"D");
      if (shape == 29 && index == 2 && hasText(texts, 4)) texts[4] = letter(L"e", L"E");
      continue;
    }
    if (leg.getLeg().isEmpty()) continue;
    const double low = leg.getMinLeg();
    const double high = leg.getMaxLeg();
    if (sameLength(low, high) && !leg.getStVarFW().m_Flag) continue;
    double from = low;
    double to = high;
    const AcArray<double>& lengths = leg.getLeg();
    if (sameLength(low, lengths.last()) && sameLength(high, lengths.first())) {
      from = high;
      to = low;
    }
    if ((shape == 8 || shape == 39) && index < static_cast<int>(corrections.size())) {
      from -= corrections[index];
      to -= corrections[index];
    }
    texts[index] = formatLegRange(database(), style->getUnit(), from, to, shape == KRV_CNBEnums::kE3);
    if (shape == 29) cDrawStVarDimension25(texts, index, from, to);
  }
  if (isACShape(shape)) cDrawStVarDimensionC(texts);
}

void KRV_CRcBMView::cDrawStVarDimension25(CStringArray& texts, int index, double from, double to)
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcStyle* style = getRcStyle();
  if (!barMark || !style || (index != 0 && index != 2)) return;
  AcArray<double> values;
  barMark->calcDimArray(values);
  const int derived = index == 0 ? 3 : 4;
  // The derived dimension keeps its proportion to the varying leg.
  if (values.length() <= derived || values[index] == 0.0 || !hasText(texts, derived)) return;
  const double q = values[derived] / values[index];
  texts[derived] = formatLegRange(database(), style->getUnit(), q * from, q * to, false);
}

void KRV_CRcBMView::cDrawStVarDimensionC(CStringArray& texts)
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMStVar* table = barMark ? barMark->getStVar() : nullptr;
  const KRV_CRcStyle* style = getRcStyle();
  if (!table || !style) return;
  const KRV_CStVarLeg* leg1 = nullptr;
  const KRV_CStVarLeg* leg2 = nullptr;
  for (const KRV_CStVarLeg& leg : table->getColumns()) {
    if (leg.getLegsVar() == 1) leg1 = &leg;
    if (leg.getLegsVar() == 2) leg2 = &leg;
  }
  if (!leg1 && !leg2) return;
  const int shape = barMark->getShape();
  if (!hasText(texts, 1)) return;
  if (style->getDimAtExtract() != 0) {
    const KRV_CRcParam* param = KRV_CRcParam::instance(database());
    const bool upper = param && param->useUpperCaseForPartLength();
    const wchar_t* name = upper ? L"F" : L"f";
    if (shape == 27) name = upper ? L"A" : L"a";
    if (shape == 30 || shape == 35) name = upper ? L"B" : L"b";
    const CString wrap = style->getStVarPreSuffixForPartLength();
    texts[1].Format(L"%s%s%s", static_cast<const wchar_t*>(wrap), name, static_cast<const wchar_t*>(wrap));
  } else {
    AcGePoint3d p0, p1;
    KRV_BM_CHECK(getPointAt(0, p0));
    KRV_BM_CHECK(getPointAt(1, p1));
    const AcGeVector3d u = p1 - p0;
    AcGeVector3d v = u;
    v.rotateBy(-1.5707963267948966, normal());
    auto constant = [&](const AcGeVector3d& dir) {
      return calcLegLength(1, *this, 0, 0, barMark->getShape(), m_nmCorrection, barMark->getDBRHook(),
                           barMark->getRealDiameter(), barMark->getDiameter(), m_IsMirrored, 1.0, &dir, nullptr,
                           nullptr);
    };
    const double alongU = leg1 ? 0.0 : constant(u);
    const double alongV = leg2 ? 0.0 : constant(v);
    const double a1 = leg1 ? leg1->getLenStart() : alongU;
    const double b1 = leg1 ? leg1->getLenEnd() : alongU;
    const double a2 = leg2 ? leg2->getLenStart() : alongV;
    const double b2 = leg2 ? leg2->getLenEnd() : alongV;
    texts[1] = formatLegRange(database(), style->getUnit(), std::sqrt(a1 * a1 + a2 * a2),
                              std::sqrt(b1 * b1 + b2 * b2), false);
  }
  if (shape == 5 && hasText(texts, 3)) texts[3] = texts[1];
}
