/*
 * Checks the number helpers: rounding to decimals or to a step, bringing an angle into range,
 * writing numbers as text and as labels, and mapping DXF group codes to result types. Most tests
 * walk a table of inputs with expected answers; rounding to a step is instead compared with a slow
 * reference that prints and reparses the quotient. Text buffers are filled with marker characters
 * first, so a cleared buffer or a write beyond the given size shows. One test swaps the host's
 * working database, and the type table test reads the assertions held by a recorder.
 */
#include "krvnumeric.h"
#include "krvlabeltext.h"
#include "krv_labelcases.h"

#include "AssertionRecorder.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/resbuf.h"
#include "win/crt.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>

namespace {
constexpr double kPi = 3.141592653589793;

// Rounding to a step as it was done by printing the quotient and reading the
// text back; krv_round1 must answer the same for every input.
double printedRound1(double x, double step)
{
  // A step at or below this bound, zero and negative steps included, gives x back unrounded. A NaN
  // step compares false and goes on to the division.
  if (step <= 2.220446049250313e-10) return x;
  // The small addend goes in before the division, so ties lean upward: with step 1, 2.5 becomes
  // 2.5000000002 and prints as 3, while -2.5 becomes -2.4999999998 and prints as -2.
  const double q = (x + 2.220446049250313e-10) / step;
  // Room for 135 characters and the terminator: a quotient of 135 digits fits, a negative one only
  // up to 134 digits.
  wchar_t text[136];
  // A quotient too long to print leaves an empty text, which the next line reads as 0.
  if (plat::crt::swprintf(text, 136, L"%0.0f", q) < 0) text[0] = L'\0';
  // Going through an int drops the sign of a negative zero: -0.5 with step 1 prints as "-0", reads
  // as 0 and gives +0.
  return _wtoi(text) * step;
}

// Equal as stored: a NaN matches a NaN, -0 does not match +0.
bool sameBits(double a, double b)
{
  std::uint64_t ua = 0, ub = 0;
  std::memcpy(&ua, &a, sizeof a);
  std::memcpy(&ub, &b, sizeof b);
  // Two NaNs may differ in their bits, so they are matched apart from the bit comparison.
  return ua == ub || (std::isnan(a) && std::isnan(b));
}
}  // namespace

TEST(NumericHelpers, Rounding)
{
  struct Case {
    double x;
    int n;
    double expected;
  };
  // Halves go away from zero on both sides (2.5 to 3, -2.5 to -3), and a negative count rounds
  // left of the point: 1234 with -2 gives 1200.
  const Case cases[] = {{2.345, 2, 2.35}, {-2.6, 0, -3}, {-2.4, 0, -2}, {-2.5, 0, -3}, {1234.0, -2, 1200},
                        {2.5, 0, 3},      {0.0, 3, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(krv_round(c.x, c.n), c.expected) << c.x << " " << c.n;

  // 7.4 / 0.5 is 14.8, rounded to 15 steps, hence 7.5.
  EXPECT_DOUBLE_EQ(krv_round1(7.4, 0.5), 7.5);
  EXPECT_DOUBLE_EQ(krv_round1(7.4, 0), 7.4);
  EXPECT_DOUBLE_EQ(krv_round1(-7.4, 0.5), -7.5);
}

TEST(NumericHelpers, RoundingToAStepAnswersAsThePrintedQuotientDid)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The values crowd the places where the reference changes course: halves and their neighbours,
  // the limits of a 32-bit int, quotients about as long as the print buffer, and infinities and
  // NaN.
  const double xs[] = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.49999999999999994, 7.4, -7.4, 12.5, 1e-300,
                       2147483647.0, 2147483647.5, 2147483648.0, -2147483648.0, -2147483648.5, -2147483649.0,
                       4294967296.0, 1e18, -1e18, 1e134, -1e134, std::nextafter(1e134, 2e134),
                       -std::nextafter(1e134, 2e134), 1e135, std::nextafter(1e135, 2e135), -1e135, 1e300, DBL_MAX,
                       -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, inf, -inf, nan, 4503599627370495.5, 4503599627370497.0};
  // 2.220446049250313e-10 is the largest step that returns x as it is; 2.3e-10 lies just above it
  // and does round.
  const double steps[] = {1.0, 0.5, 0.1, 2.5, 1e-9, 2.220446049250313e-10, 2.3e-10, 1e-300, 1e300, inf, nan,
                          -1.0, 0.0};
  for (double x : xs)
    for (double step : steps)
      EXPECT_TRUE(sameBits(krv_round1(x, step), printedRound1(x, step))) << x << " / " << step;

  // A sweep over halves, near-halves and the magnitudes of drawing lengths.
  std::uint64_t seed = 0x9e3779b97f4a7c15ull;
  // A xorshift generator with a fixed seed gives the same sequence in each run, so a reported
  // mismatch can be repeated. The seed must not be zero, or every number drawn would be zero.
  auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  const double sweepSteps[] = {1.0, 0.5, 5.0, 0.01, 0.05, 25.0, 0.001};
  int mismatches = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t r = next();
    // One draw decides three things from different parts: the remainder by 7 the step, bits 3 and
    // 4 the kind of value, bit 6 the side of a near-half.
    const double step = sweepSteps[r % 7];
    double x = 0.0;
    switch ((r >> 3) % 4) {
      // The remainder is made signed before the subtraction; unsigned, anything below 1000000
      // would wrap to a huge number.
      case 0: x = (static_cast<double>(static_cast<std::int64_t>(next() % 2000001) - 1000000) + 0.5) * step; break;
      case 1: x = std::nextafter((static_cast<double>(next() % 20001) - 10000.0 + 0.5) * step, (r & 64) ? inf : -inf); break;
      case 2: x = (static_cast<double>(next() % 2000000001) / 1000.0 - 1000000.0); break;
      default: {
        // Raw bits taken as a double also bring up subnormals, infinities and NaNs.
        std::uint64_t bits = next();
        std::memcpy(&x, &bits, sizeof x);
      }
    }
    // Each mismatch is counted but only the first ten are printed.
    if (!sameBits(krv_round1(x, step), printedRound1(x, step)) && ++mismatches <= 10)
      ADD_FAILURE() << "x " << x << " step " << step;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumericHelpers, AngleNormalisation)
{
  struct Case {
    double x, expected;
  };
  // The ends of the range are not treated alike: -2 pi comes up to 2 pi, while 2 pi itself goes to
  // 0.
  const Case cases[] = {{-kPi / 2, 3 * kPi / 2}, {5 * kPi / 2, kPi / 2}, {-2 * kPi, 2 * kPi}, {2 * kPi, 0}, {1.0, 1.0}};
  for (const Case& c : cases) EXPECT_NEAR(krv_wmod(c.x), c.expected, 1e-12) << c.x;
  // A negative angle this close to zero is returned unchanged, not lifted to nearly 2 pi.
  EXPECT_EQ(krv_wmod(-1e-11), -1e-11);
}

TEST(NumericHelpers, NumberToTextStaysInsideTheBuffer)
{
  AcDbDatabase db(true, true);
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  // krv_rtos1 takes its default precision from the working database, so this one must be in place
  // before the calls; the previous one is put back before db goes out of scope.
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  db.setLuprec(4);

  wchar_t buf[32];
  EXPECT_EQ(krv_rtos1(1.23456, 2, buf, 32), RTNORM);
  EXPECT_STREQ(buf, L"1.23");
  // A precision of -1 falls back on LUPREC, set to 4 above: 1.23456 gives 1.2346.
  EXPECT_EQ(krv_rtos1(1.23456, -1, buf, 32), RTNORM);
  EXPECT_STREQ(buf, L"1.2346");
  EXPECT_EQ(krv_rtos1(1.0, 2, nullptr, 32), RTERROR);

  // A text longer than the caller's buffer is refused, not written past it.
  wchar_t small[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
  EXPECT_EQ(krv_rtos1(123456.789, 3, small, 4), RTERROR);
  EXPECT_STREQ(small, L"");
  // The call was told of 4 elements although the array has 6, so element 4 is the first one it
  // must leave alone.
  EXPECT_EQ(small[4], L'x');

  acdbHostApplicationServices()->setWorkingDatabase(previous);
}

TEST(NumericHelpers, TrimmedDecimals)
{
  struct Case {
    double x;
    short minDec, dec;
    const wchar_t* expected;
  };
  // Up to dec decimals are written and trailing zeros cut back to minDec: 2.0 with 1 and 3 gives
  // "2.0". Zeros before the point stay, so 10 and 100 keep theirs.
  const Case cases[] = {{2.5, 0, 3, L"2.5"},       {2.0, 0, 3, L"2"},   {2.0, 1, 3, L"2.0"},
                        {1.23456, 0, 2, L"1.23"},  {10.0, 0, 0, L"10"}, {100.0, 0, 2, L"100"}};
  wchar_t buf[32];
  for (const Case& c : cases) EXPECT_STREQ(krv_ftos(c.x, c.minDec, c.dec, buf, 32), c.expected) << c.x;

  wchar_t small[4] = {L'x', L'x', L'x', L'x'};
  EXPECT_STREQ(krv_ftos(12345.0, 0, 2, small, 3), L"");
  EXPECT_EQ(small[3], L'x');
}

TEST(NumericHelpers, ALabelShowsOnlyNumbersItCanHold)
{
  const double inf = std::numeric_limits<double>::infinity();
  // The reach ends at 1e15 on either side, that value included; a fraction beyond it, the label is
  // empty.
  const struct {
    double value;
    const wchar_t* label;
  } cases[] = {{2.5, L"s = 2.50%"}, {-1e15, L"s = -1000000000000000.00%"}, {std::nan(""), L""},
               {inf, L""}, {-inf, L""}, {1e308, L""}, {-1e21, L""}, {1.0000000000000002e15, L""}, {1e17, L""}};
  for (const auto& c : cases) {
    EXPECT_EQ(krv_numberLabel(L"s = %.*f%%", 2, c.value), CString(c.label)) << c.value;
    EXPECT_EQ(krv_labelShows(c.value), *c.label != L'\0') << c.value;
  }
  EXPECT_EQ(krv_numberLabel(nullptr, 2, 1.0), CString());
}

// Every way a number becomes label text leaves out one that has no place in
// a label, whatever the sign, and writes one just within reach whole.
TEST(NumericHelpers, NoFormatterWritesANumberBeyondReach)
{
  for (double v : krvtest::unshowableValues()) {
    wchar_t buffer[512] = L"x";
    EXPECT_EQ(krv_rtos1(v, 2, buffer, 512), RTERROR) << v;
    EXPECT_STREQ(buffer, L"") << v;
    // The call before emptied the buffer, so the marker is set again.
    buffer[0] = L'x';
    EXPECT_STREQ(krv_ftos(v, 0, 2, buffer, 512), L"") << v;
    CString text(L"before");
    // One number out of reach empties the whole text, though the other three arguments could be
    // written.
    EXPECT_FALSE(krv_labelFormat(text, L"%d: %s %.2f/%g", 3, L"a", 1.5, v)) << v;
    EXPECT_TRUE(text.IsEmpty()) << v;
    EXPECT_EQ(krv_labelStreamed(v), std::wstring()) << v;
    EXPECT_EQ(krv_labelStreamed(v, 1, true), std::wstring()) << v;
  }
  EXPECT_EQ(krv_labelStreamed(0.05), L"0.05");
  EXPECT_EQ(krv_labelStreamed(-1e15), L"-1e+15");
  EXPECT_EQ(krv_labelStreamed(12.34, 1, true), L"12.3");
  EXPECT_EQ(krv_labelText(L"%.2f", std::numeric_limits<float>::quiet_NaN()), CString());
  wchar_t buffer[64];
  ASSERT_EQ(krv_rtos1(-1e15, 2, buffer, 64), RTNORM);
  EXPECT_STREQ(buffer, L"-1000000000000000.00");
  EXPECT_STREQ(krv_ftos(1e15, 0, 2, buffer, 64), L"1000000000000000");
  CString text;
  EXPECT_TRUE(krv_labelFormat(text, L"%d: %s %.2f/%g", 3, L"a", 1.5, 1e15));
  // krv_labelFormat writes the exponent with three digits, krv_labelStreamed with two ("-1e+15"
  // above).
  EXPECT_EQ(text, CString(L"3: a 1.50/1e+015"));
  EXPECT_EQ(krv_labelText(L"%d", 7), CString(L"7"));
}

TEST(NumericHelpers, TrimAndCodePage)
{
  wchar_t a[] = L"ab  ";
  wchar_t b[] = L"   ";
  wchar_t c[] = L"a\t";
  // Only trailing blanks are cut; a trailing tab stays.
  EXPECT_STREQ(krv_strim(a), L"ab");
  EXPECT_STREQ(krv_strim(b), L"");
  EXPECT_STREQ(krv_strim(c), L"a\t");

  // The umlaut passes although it is outside 7-bit ASCII; the Greek letters do not.
  EXPECT_TRUE(krv_convertableToAscii(CString(L"Bügel")));
  EXPECT_FALSE(krv_convertableToAscii(CString(L"\u03b1\u03b2")));
}

TEST(NumericHelpers, DxfTypeTable)
{
  struct Case {
    int code, kind;
    short expected;
    int xdata;
  };
  // For point codes the kind chooses between the types: code 10 gives RTPOINT with kind 7 and
  // RT3DPOINT with kind 1. The last column is 1 for the rows from code 1000 up.
  const Case cases[] = {
      {1040, 1, RTREAL, 1},  {1071, 1, RTLONG, 1},    {10, 7, RTPOINT, 0},   {10, 1, RT3DPOINT, 0},
      {15, 3, RTPOINT, 0},   {16, 3, RT3DPOINT, 0},   {290, 1, RTNONE, 0},   {330, 1, RTSHORT, 0},
      {-4, 1, RTSTR, 0},     {-3, 1, RTSHORT, 0},     {-1, 1, RTENAME, 0},   {5, 1, RTSTR, 0},
      {40, 1, RTREAL, 0},    {50, 1, RTANG, 0},       {70, 1, RTSHORT, 0},   {85, 1, RTNONE, 0},
      {90, 1, RTLONG, 0},    {100, 1, RTSTR, 0},      {101, 1, RTNONE, 0},   {105, 1, RTSTR, 0},
      {140, 1, RTREAL, 0},   {160, 1, RTNONE, 0},     {175, 1, RTSHORT, 0},  {210, 1, RT3DPOINT, 0},
      {280, 1, RTSHORT, 0},  {300, 1, RTSTR, 0},      {310, 1, RTBINARY, 0}, {370, 1, RTNONE, 0},
      {410, 1, RTSTR, 0},    {999, 1, RTSTR, 0},      {1000, 1, RTSTR, 1},   {1010, 1, RT3DPOINT, 1},
  };
  AssertionRecorder asserts;
  for (const Case& c : cases) {
    // Starting at -1 shows whether the call wrote the flag, as both 0 and 1 are answers.
    int flag = -1;
    EXPECT_EQ(krv_dxftype(c.code, c.kind, &flag), c.expected) << c.code;
    EXPECT_EQ(flag, c.xdata) << c.code;
  }
  // Codes inside the range raise nothing, even those answered with RTNONE such as 85 or 290.
  EXPECT_EQ(AssertionRecorder::raised().size(), 0u);

  int flag = 0;
  EXPECT_EQ(krv_dxftype(-5, 1, &flag), RTNONE);
  EXPECT_EQ(krv_dxftype(5005, 1, &flag), RTSTR);  // reduced to code 5 after the report
  // One report for -5 and one for 5005, the two codes outside the range.
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"(ssGrpcode>=-4) && (ssGrpcode <= 1071)");
}
