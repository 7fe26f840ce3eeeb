#include "krvb_lengthtext.h"
#include "krv_labelcases.h"

#include "RcParamTestSupport.h"
#include "krvnumeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

class LengthFormattingTest : public RcParamDbTest {};

struct TextCase {
  double length;
  int unit;
  int radius;
  int inUnit;
  std::optional<double> step;
  const wchar_t* expected;
};

TEST_F(LengthFormattingTest, TextsByUnitStepAndDecoration)
{
  const TextCase cases[] = {
      // Below one metre the metre units switch to centimetres / millimetres.
      {0.25, 0, 0, 0, {}, L"-25-"},
      {0.25, 4, 0, 0, {}, L"-250-"},
      {0.25, 3, 0, 0, {}, L"-25-"},
      {0.25, 0, 0, 0, 0.0005, L"-25-"},
      {2.5, 0, 0, 0, {}, L"-2.50-"},
      {2.5, 4, 0, 0, {}, L"-2.500-"},
      {12.5, 4, 0, 1, {}, L"12.500"},
      // Steps finer than the unit's decimals.
      {2.125, 0, 0, 0, 0.005, L"-2.125-"},
      {2.125, 0, 0, 0, 0.0005, L"-2.125-"},
      {1234.5, 0, 0, 0, 0.0001, L"-1234.50-"},
      {2.126, 0, 0, 0, 0.01, L"-2.13-"},
      {2.1253, 4, 0, 0, 0.00025, L"-2.125-"},
      {2.12345, 4, 0, 0, 0.000025, L"-2.12345-"},
      // The step's "%g" text carries a three-digit exponent: five decimals less two.
      {1.23456, 0, 0, 0, 0.00001, L"-1.2346-"},
      // A step of zero asks for no decimals; short texts get the unit's own back.
      {1.5, 0, 0, 0, 0.0, L"-1.50-"},
      {123.4, 0, 0, 0, 0.0, L"-123-"},
      {1234.4, 4, 0, 0, 0.0, L"-1234.400-"},
      {12345.4, 4, 0, 0, 0.0, L"-12345-"},
      // Values already in the unit stay bare; small metre values keep their zeros.
      {0.5, 0, 0, 1, {}, L"0.50"},
      {3.0, 2, 0, 0, {}, L"-118.11-"},
      {118.11, 2, 0, 1, {}, L"118.11"},
      {1.2345, 1, 0, 0, 0.0001, L"-1234.5-"},
      {2000.0, 1, 0, 0, {}, L"-2e+006-"},
      {0.3, 1, 1, 0, {}, L"R=300"},
      {0.3, 1, 1, 1, {}, L"0.3"},
      // An unknown unit: "%g" of the value as passed.
      {0.25, 7, 0, 0, {}, L"-0.25-"},
      {1.0, -1, 0, 0, 0.001, L"-1-"},
  };
  for (const TextCase& c : cases) {
    const double* step = c.step ? &*c.step : nullptr;
    EXPECT_EQ(krvLenAsString(c.length, static_cast<KRV_CNBEnums::Units>(c.unit), c.radius, c.inUnit, step),
              CString(c.expected))
        << c.length << " unit " << c.unit << " step " << (step ? *step : -1.0);
  }
}

// The metre texts as the formatter makes them: the format of the step's
// text, the value written with it and written again with the unit's own
// decimals when it shows too few.
CString metreTextByFormatter(double length, KRV_CNBEnums::Units unit, const double* step)
{
  const int minDecimals = unit == KRV_CNBEnums::kUnitM ? 2 : 3;
  const wchar_t* fixedFormat = unit == KRV_CNBEnums::kUnitM ? L"%.2f" : L"%.3f";
  CString format = fixedFormat;
  const double threshold = (unit == KRV_CNBEnums::kUnitM ? 0.01 : 0.001) - 2.220446049250313e-10;
  if (step && !(*step >= threshold)) {
    CString stepText;
    stepText.Format(L"%g", *step);
    format.Format(L"%%.%.df", std::max(stepText.GetLength(), minDecimals) - minDecimals);
  }
  CString text;
  text.Format(format.GetString(), length);
  if (length >= 1.0) {
    const int point = text.Find(L'.');
    if (text.GetLength() - point - minDecimals < minDecimals) text.Format(fixedFormat, length);
  }
  if (length > 1.0 - 2.220446049250313e-10) {
    for (;;) {
      const int point = text.Find(L'.');
      const int n = text.GetLength();
      if (n < 5 || point < 0 || text[n - 1] != L'0' || n - point - 1 <= minDecimals) break;
      text.Delete(n - 1);
    }
  }
  return text;
}

TEST_F(LengthFormattingTest, MetreTextsAreTheFormattersForEveryStep)
{
  // Steps of every count of decimals, alternating, with zero, one above the
  // threshold, a three-digit exponent and one that is not a number; values
  // at the metre, rounding halves, huge and not finite.
  const double steps[] = {0.0005, 0.005, 0.0005, 0.0, 0.00025, 0.000025, 0.00001, 0.0001, 1e-7,
                          0.01,   0.001, 0.0099, 1e-300, std::nan(""), 0.00025, 0.0};
  const double lengths[] = {1.0,    1.0049999, 1.005, 2.125,  2.12345, 9.9995, 12345.4, 1234.5, 1e15, -1e15, 1e17,
                            1e300,  -1e300,    0.5,   0.9995, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::nan("")};
  // A length that has no place in a label gives no text.
  for (const KRV_CNBEnums::Units unit : {KRV_CNBEnums::kUnitM, KRV_CNBEnums::kUnitMWithMm})
    for (const double length : lengths)
      for (const double& step : steps) {
        const bool shows = std::fabs(length) <= 1e15;
        EXPECT_EQ(std::wstring(krvLenAsString(length, unit, 0, 1, &step).GetString()),
                  shows ? std::wstring(metreTextByFormatter(length, unit, &step).GetString()) : std::wstring())
            << length << " unit " << unit << " step " << step;
      }
  const double step = 0.0005;
  EXPECT_EQ(krvLenAsString(2.5, KRV_CNBEnums::kUnitM, 0, 1, nullptr),
            metreTextByFormatter(2.5, KRV_CNBEnums::kUnitM, nullptr));
  EXPECT_EQ(krvLenAsString(0.75, KRV_CNBEnums::kUnitM, 0, 1, &step),
            metreTextByFormatter(0.75, KRV_CNBEnums::kUnitM, &step));
}

// Whatever the unit, the decoration and the radius mark: a length that has
// no place in a label gives the empty text, never "-inf-" or 300 digits.
TEST_F(LengthFormattingTest, ALengthBeyondReachGivesNoText)
{
  params()->setDimPreSuffix(L"-");
  const double step = 0.0005;
  for (double length : krvtest::unshowableValues())
    for (int unit = 0; unit <= 4; ++unit)
      for (int radius = 0; radius < 2; ++radius)
        for (int inUnit = 0; inUnit < 2; ++inUnit)
          for (const double* s : {static_cast<const double*>(nullptr), &step})
            EXPECT_EQ(krvLenAsString(length, static_cast<KRV_CNBEnums::Units>(unit), radius, inUnit, s), CString())
                << length << " unit " << unit << " radius " << radius << " inUnit " << inUnit;
  EXPECT_EQ(krvLenAsString(1e15, KRV_CNBEnums::kUnitM, 0, 0, nullptr), CString(L"-1000000000000000.00-"));
  EXPECT_EQ(krvLenAsString(1e17, KRV_CNBEnums::kUnitM, 0, 0, nullptr), CString());
}

TEST_F(LengthFormattingTest, DecorationIsTheDrawingsPrefixSuffix)
{
  params()->setDimPreSuffix(L"~");
  EXPECT_EQ(krvLenAsString(1.25, KRV_CNBEnums::kUnitM, 0, 0, nullptr), CString(L"~1.25~"));
  params()->setDimPreSuffix(L"");
  EXPECT_EQ(krvLenAsString(1.25, KRV_CNBEnums::kUnitM, 0, 0, nullptr), CString(L"1.25"));
  EXPECT_EQ(krvLenAsString(1.25, KRV_CNBEnums::kUnitM, 1, 0, nullptr), CString(L"R=1.25"));
}

TEST_F(LengthFormattingTest, LengthInUnit)
{
  struct {
    int unit;
    double expected;
    const wchar_t* text;
  } const cases[] = {
      {0, 2.5, L"m"}, {1, 2500.0, L"mm"}, {2, 98.425, L"inch"}, {3, 250.0, L"cm"},
      {4, 2.5, L"m"}, {5, 2.5, L"kept"}, {7, 2.5, L"kept"},    {-1, 2.5, L"kept"},
  };
  for (const auto& c : cases) {
    double length = 2.5;
    CString text = L"kept";
    krvGetLengthInUnit(static_cast<KRV_CNBEnums::Units>(c.unit), length, text);
    EXPECT_DOUBLE_EQ(length, c.expected) << c.unit;
    EXPECT_EQ(text, CString(c.text)) << c.unit;
  }
}

TEST_F(LengthFormattingTest, SpecialRoundThenRoundToStep)
{
  struct {
    double length;
    bool hook;
    int hookUp;
    int partDown;
    double shifted;
    double rounded;
  } const cases[] = {
      {1.234, true, 1, 1, 1.2388807907104492, 1.24},
      {1.234, true, 0, 1, 1.234, 1.23},
      {1.236, false, 1, 1, 1.2311192092895508, 1.23},
      {1.236, false, 1, 0, 1.236, 1.24},
      {1.24, true, 1, 1, 1.2448807907104492, 1.24},
      // Within the tolerance of a multiple the multiple is kept.
      {1.2301, true, 1, 1, 1.2349807907104492, 1.23},
      {1.2299, false, 1, 1, 1.2250192092895508, 1.23},
      // Beyond it the length moves to the next multiple.
      {1.2302, true, 1, 1, 1.2350807907104492, 1.24},
  };
  for (const auto& c : cases) {
    params()->setHookLenRoundUp(c.hookUp);
    params()->setPartLenRoundDown(c.partDown);
    double length = c.length;
    specialRound(length, c.hook, 0.01);
    EXPECT_NEAR(length, c.shifted, 1e-15) << c.length;
    EXPECT_NEAR(krv_round1(length, 0.01), c.rounded, 1e-12) << c.length;
  }
}

TEST_F(LengthFormattingTest, EachDrawingUsesItsOwnParameters)
{
  params()->setDimPreSuffix(L"#");
  params()->setHookLenRoundUp(0);
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_EQ(krvLenAsString(2.5, KRV_CNBEnums::kUnitM, 0, 0, nullptr), CString(L"-2.50-"));
  double length = 1.234;
  specialRound(length, true, 0.01);
  EXPECT_GT(length, 1.2388);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
  EXPECT_EQ(krvLenAsString(2.5, KRV_CNBEnums::kUnitM, 0, 0, nullptr), CString(L"#2.50#"));
  length = 1.234;
  specialRound(length, true, 0.01);
  EXPECT_EQ(length, 1.234);
}

}  // namespace
