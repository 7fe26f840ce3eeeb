// Style units, unit texts, label-block number texts and laying-type texts.
#include "krvb_rcutils.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CRcStyle.h"
#include "krvb_resources.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"
#include "krvtolerance.h"

#include <cmath>

namespace {

constexpr double kEps = krv::base::kGlEps;

// The rounding step of label-block numbers in a unit.
double blockStep(int unit, const KRV_CRcStyle* style)
{
  // A style's own rounding counts only for units 0 and 3; the other steps are fixed.
  switch (unit) {
    case 0:
      return style ? style->getLayDistRound() : 0.5;
    case 1:
    case 4:
      return 1.0;
    case 2:
      return 0.1;
    case 3:
      return style ? style->getLayDistRound() : 1.0;
    default:
      return 0.0;
  }
}

}  // namespace

double correctStyleUnit(double x, const KRV_CRcStyle* style, int toBase)
{
  // Without a style, as with an unknown unit, the value passes through unchanged.
  if (!style) return x;
  switch (static_cast<int>(style->getUnit())) {
    case 0:
    case 3:
      return toBase ? x * 0.01 : x * 100.0;
    case 1:
    case 4:
      return toBase ? x * 0.001 : x * 1000.0;
    case 2:
      // The two factors are rounded, so 1.0 converted there and back gives 0.999998.
      return toBase ? x * 0.0254 : x * 39.37;
    default:
      return x;
  }
}

CString getUnitStr()
{
  const double factor = KRV_CDrawScaler::getScaleFactor();
  // Compared with a tolerance; a factor near neither 100 nor 1000 is labelled as metres.
  if (krv::base::tolEqual(factor, 100.0)) return CString(L"[cm]");
  if (krv::base::tolEqual(factor, 1000.0)) return CString(L"[mm]");
  return CString(L"[m]");
}

CString krv_GetStr4Block(double x, const KRV_CRcStyle* style, const KRV_CNBEnums::Units* unit)
{
  // An explicit unit wins over the style's; with neither, unit 0 applies.
  const int u = unit ? static_cast<int>(*unit) : (style ? static_cast<int>(style->getUnit()) : 0);
  // The small addition lifts a value lying a rounding error below a whole number, so that the
  // floor below does not drop it by one.
  const double value = x + kEps;
  const double step = blockStep(u, style);
  // A value that has no place in a label gives no text.
  if (std::fabs(value) <= kEps || !krv_labelShows(value)) return CString();
  CString text;
  // The whole number the value lies just above; floor, not truncation, so
  // that negative whole numbers keep their value.
  const double whole = std::floor(value);
  // A tenth of the step decides: with step 0.5, 12.03 lies within 0.05 of 12 and is written as 12,
  // while 12.3 goes on to the rounding.
  if (krv::base::tolEqual(value, whole, step / 10.0)) {
    text = krv_labelText(L"%.0f", whole);
  } else {
    // %.8g leaves out trailing zeros, so 12.50 is written as 12.5.
    text = krv_labelText(L"%.8g", krv_round1(value, step));
  }
  return text;
}

CString layingTypeAsStr(KRV_CRcEnums::LayingType type)
{
  using namespace krv::reinf;
  // Types without a case give an empty text. The literals passed along are the German fallbacks
  // for ids that cannot be loaded.
  switch (static_cast<int>(type)) {
    case 0:
      return krv_loadResString(kIdsLayingArrow, CString(L"Pfeil"));
    case 1:
      return krv_loadResString(kIdsLayingSlash, CString(L"Schr\u00e4gstrich"));
    case 2:
      return krv_loadResString(kIdsLayingPointer, CString(L"Zeiger"));
    case 3:
      return krv_loadResString(kIdsLayingHarp, CString(L"Harfe"));
    case 5:
      return krv_loadResString(kIdsLayingSection, CString(L"Schnitt"));
    case 7:
      return krv_loadResString(kIdsLayingSectionSchema, CString(L"Schnitt Schema"));
    case 11:
      return CString(L"VE");
    case 12:
      return krv_loadResString(kIdsLayingLinearSection, CString(L"Schnitt linear"));
    default:
      return CString();
  }
}
