#include "krvb_lengthtext.h"

#include "KRV_CRcParam.h"
#include "krvb_decimal.h"
#include "krvlabeltext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kEps = 2.220446049250313e-10;
// One thousand times the single-precision epsilon: what a hook length may
// lie above, and a part length below, a multiple of the step and keep it.
constexpr double kRoundTol = 0.00011920928955078125;

CString formatted(const wchar_t* format, double value) { return krv_labelText(format, value); }

// The length of the "%g" text of a step. It depends on the step's value
// alone: the text of the last step asked is kept by the bits of its value.
int stepTextLength(double step)
{
  static std::uint64_t lastBits = 0;
  static int lastLength = -1;
  std::uint64_t bits;
  std::memcpy(&bits, &step, sizeof bits);
  if (lastLength < 0 || bits != lastBits) {
    // Measured, never shown: a step that has no place in a label still
    // counts the characters of its text.
    CString text;
    text.Format(L"%g", step);
    lastLength = text.GetLength();
    lastBits = bits;
  }
  return lastLength;
}

// The decimals of the fixed-point format that shows as many decimals as
// the step's text has characters beyond `minLength`; -1 without a step or
// for a step not below the threshold.
int stepDecimals(const double* step, double threshold, int minLength)
{
  if (!step || *step >= threshold) return -1;
  return std::max(stepTextLength(*step), minLength) - minLength;
}

}  // namespace

void krvGetLengthInUnit(KRV_CNBEnums::Units unit, double& length, CString& unitText)
{
  switch (unit) {
  case KRV_CNBEnums::kUnitM:
    unitText = L"m";
    break;
  case KRV_CNBEnums::kUnitMm:
    length *= 1000.0;
    unitText = L"mm";
    break;
  case KRV_CNBEnums::kUnitInch:
    length *= 39.37;
    unitText = L"inch";
    break;
  case KRV_CNBEnums::kUnitCm:
    length *= 100.0;
    unitText = L"cm";
    break;
  case KRV_CNBEnums::kUnitMWithMm:
    unitText = L"m";
    break;
  default:
    break;
  }
}

// A length that, in the unit, has no place in a label gives the empty text.
CString krvLenAsString(double length, KRV_CNBEnums::Units unit, int radius, int inUnit, const double* step)
{
  CString format = L"%g";
  double value = length;
  const bool metres = unit == KRV_CNBEnums::kUnitM || unit == KRV_CNBEnums::kUnitMWithMm;
  // Decimals that the metre units keep at least.
  const int minDecimals = unit == KRV_CNBEnums::kUnitM ? 2 : 3;
  const wchar_t* fixedFormat = unit == KRV_CNBEnums::kUnitM ? L"%.2f" : L"%.3f";
  // A metre length of a metre or more whose text shows too few decimals is
  // written with the unit's own. A fixed-point format of d > 0 decimals
  // shows d + 1 characters from the point on for any finite value: whether
  // they are too few is known before the text is made; "%.f" and values
  // that are not finite are looked at in their text.
  bool checkDecimals = metres && length >= 1.0;

  switch (unit) {
  case KRV_CNBEnums::kUnitM:
  case KRV_CNBEnums::kUnitMWithMm:
    if (!inUnit && length < 1.0) {
      // Short lengths in centimetres (unit 0) or millimetres (unit 4).
      value = length * (unit == KRV_CNBEnums::kUnitM ? 100.0 : 1000.0);
    } else {
      const int decimals = stepDecimals(step, (unit == KRV_CNBEnums::kUnitM ? 0.01 : 0.001) - kEps, minDecimals);
      const bool known = checkDecimals && decimals != 0 && std::isfinite(value);
      if (decimals < 0 || (known && decimals + 1 < 2 * minDecimals)) {
        // The unit's own decimals, at once or in place of too few: written
        // again with them they stay as they are.
        format = fixedFormat;
        checkDecimals = false;
      } else if (decimals == 0) {
        format = L"%.f";
      } else {
        format = L"%.";
        format += krv::reinf::decimalText(decimals);
        format += L"f";
        if (known) checkDecimals = false;
      }
    }
    break;
  case KRV_CNBEnums::kUnitMm:
    if (!inUnit) value = length * 1000.0;
    break;
  case KRV_CNBEnums::kUnitInch:
    if (!inUnit) value = length * 39.37;
    format = L"%.2f";
    break;
  case KRV_CNBEnums::kUnitCm:
    if (!inUnit) value = length * 100.0;
    break;
  default:
    break;
  }

  // A length that has no place in a label gives no text at all, decoration
  // included.
  CString text = formatted(format.GetString(), value);
  if (text.IsEmpty()) return text;

  if (checkDecimals) {
    // A step format that gives too few decimals falls back to the unit's own.
    const int point = text.Find(L'.');
    if (text.GetLength() - point - minDecimals < minDecimals) text = formatted(fixedFormat, value);
  }

  if (metres && value > 1.0 - kEps) {
    // Zeros beyond the unit's own decimals go.
    for (;;) {
      const int point = text.Find(L'.');
      const int length = text.GetLength();
      if (length < 5 || point < 0 || text[length - 1] != L'0' || length - point - 1 <= minDecimals) break;
      text.Delete(length - 1);
    }
  }

  if (inUnit) return text;
  if (radius) return L"R=" + text;
  const CString decoration = KRV_CRcParam::instance(nullptr)->getDimPreSuffix();
  return decoration + text + decoration;
}

void specialRound(double& length, bool hook, double step)
{
  const KRV_CRcParam* params = KRV_CRcParam::instance(nullptr);
  const double shift = step * 0.5 - kRoundTol;
  if (hook) {
    if (params->getHookLenRoundUp()) length += shift;
  } else if (params->getPartLenRoundDown()) {
    length -= shift;
  }
}
