/*
 * Checks that the formatter writes what Microsoft's printf family writes, while running on a host
 * whose printf differs. A table fixes the results where the two part ways, such as three-digit
 * exponents, 32-bit long and the meaning of %s in wide formats. For plain number fields the host's
 * snprintf serves as the reference, its exponents widened first, over chosen and random values.
 * Another test switches the thread's locale to show that the decimal point stays.
 */
#include "win/msvcformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <functional>
#include <locale.h>

using plat::formatMsvcArgs;

namespace {

// The call is wrapped in a function because each row passes arguments of different number and
// type; what names the row when it fails.
struct Case {
  const char* what;
  std::function<std::wstring()> run;
  std::wstring expected;
};

}  // namespace

TEST(MsvcFormat, TableOfConversions)
{
  // Some rows by their numbers: %ld keeps the low 32 bits, so 0x100000005 reads as 5; %hu keeps
  // 16, so 65538 reads as 2. "1.23e+004" has nine characters, so a zero-padded width of 10 adds
  // one zero, counted after the exponent was widened. A width of -3 given through * means
  // left-aligned in 3. %y and %n take no argument, which leaves the 5 for %d.
  const Case cases[] = {
      {"%s takes wide text", [] { return formatMsvcArgs(L"[%s]", L"Stahl"); }, L"[Stahl]"},
      {"%S takes narrow text in the ANSI code page", [] { return formatMsvcArgs(L"%S", "B\xfcgel"); }, L"B\u00fcgel"},
      {"%hs narrow, %ls wide", [] { return formatMsvcArgs(L"%hs/%ls", "ab", L"cd"); }, L"ab/cd"},
      {"%c wide, %C narrow", [] { return formatMsvcArgs(L"%c%C", L'\u00df', '\xe4'); }, L"\u00df\u00e4"},
      {"%g exponent has three digits", [] { return formatMsvcArgs(L"%g", 1e-5); }, L"1e-005"},
      {"%e", [] { return formatMsvcArgs(L"%e", 1.5); }, L"1.500000e+000"},
      {"%E and %G", [] { return formatMsvcArgs(L"%E %G", 12345.678, 1e20); }, L"1.234568E+004 1E+020"},
      {"three-digit exponents stay", [] { return formatMsvcArgs(L"%g", 1e-300); }, L"1e-300"},
      {"%g without exponent", [] { return formatMsvcArgs(L"%g %g", 0.5, 100000.0); }, L"0.5 100000"},
      {"zero-padded exponent form", [] { return formatMsvcArgs(L"%010.2e", 12345.0); }, L"01.23e+004"},
      {"%ld takes 32 bits", [] { return formatMsvcArgs(L"%ld|%d", 0x100000005L, 7); }, L"5|7"},
      {"%lu and %lx are 32-bit", [] { return formatMsvcArgs(L"%lu %lx", 0xFFFFFFFFu, 0xABCDu); }, L"4294967295 abcd"},
      {"%I64d and %lld are 64-bit", [] { return formatMsvcArgs(L"%I64d %lld", -123456789012LL, 9000000000LL); },
       L"-123456789012 9000000000"},
      {"%I64X and %I64u", [] { return formatMsvcArgs(L"%I64X %I64u", 0x1234567890ABULL, 18446744073709551615ULL); },
       L"1234567890AB 18446744073709551615"},
      {"%hd is 16 bits", [] { return formatMsvcArgs(L"%hd %hu", 65537, 65535 + 3); }, L"1 2"},
      {"%5.2f", [] { return formatMsvcArgs(L"[%5.2f]", 3.14159); }, L"[ 3.14]"},
      {"%08.3f keeps the sign first", [] { return formatMsvcArgs(L"%08.3f", -3.14159); }, L"-003.142"},
      {"%-8s|", [] { return formatMsvcArgs(L"%-8s|", L"ab"); }, L"ab      |"},
      {"%%", [] { return formatMsvcArgs(L"100%%"); }, L"100%"},
      {"%q0 is %g", [] { return formatMsvcArgs(L"%q0 %.3q0", 0.1, 1234567.0); }, L"0.1 1.23e+006"},
      {"%9.16q0", [] { return formatMsvcArgs(L"X=%9.16q0", 1.0 / 3.0); }, L"X=0.3333333333333333"},
      {"integer flags", [] { return formatMsvcArgs(L"%+d|% d|%05d|%#X|%o", 5, 5, -42, 255, 8); },
       L"+5| 5|-0042|0XFF|10"},
      {"* width and precision", [] { return formatMsvcArgs(L"[%*d][%-*d][%*d][%.*f]", 6, 42, 4, 7, -3, 1, 2, 2.5); },
       L"[    42][7   ][1  ][2.50]"},
      {"string precision and null", [] { return formatMsvcArgs(L"%.3s %s", L"abcdef", static_cast<const wchar_t*>(nullptr)); },
       L"abc (null)"},
      {"%p as 16 hex digits", [] { return formatMsvcArgs(L"%p", reinterpret_cast<void*>(0x1234)); }, L"0000000000001234"},
      {"# keeps the point and zeros", [] { return formatMsvcArgs(L"%#g %#.0f", 1.0, 1.0); }, L"1.00000 1."},
      {"infinity is not zero-padded", [] { return formatMsvcArgs(L"[%06f]", HUGE_VAL); }, L"[   inf]"},
      {"unknown conversions are copied and take nothing",
       [] { return formatMsvcArgs(L"%y%d%n|%", 5); }, L"%y5%n|%"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(MsvcFormat, NarrowFormatSwapsStringWidths)
{
  // In a narrow format %s is narrow and %S wide, the reverse of the wide format. The omega has no
  // byte in the ANSI code page and becomes a question mark.
  EXPECT_EQ(plat::formatMsvcArgsA("%s|%S|%g", "abc", L"B\u00fcgel\u03a9", 1e-5), "abc|B\xfcgel?|1e-005");
}

TEST(MsvcFormat, NumbersIgnoreTheProcessLocale)
{
  // German writes a decimal comma, so a formatter that followed the locale would give "1,50".
  const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
  if (!german) GTEST_SKIP() << "no German locale installed";
  const locale_t previous = uselocale(german);
  const std::wstring text = formatMsvcArgs(L"%.2f %g", 1.5, 2.25);
  // The old locale is put back before the German one is freed, as a locale in use must not be
  // freed, and before the check, so that a failure can't leave it set.
  uselocale(previous);
  freelocale(german);
  EXPECT_EQ(text, L"1.50 2.25");
}

namespace {

// printf's own form in the "C" locale, its exponent widened to three digits
// as the host writes it.
std::string printfForm(const char* format, double value)
{
  // The longest text, the largest double under %.10f, needs 309 digits, a point, 10 decimals and
  // perhaps a sign, well within 512.
  char text[512];
  std::snprintf(text, sizeof text, format, value);
  std::string s = text;
  const std::size_t e = s.find_first_of("eE");
  if (e != std::string::npos && e + 2 < s.size()) {
    // Skips the letter and the sign. In "1e-05" the digits are "05", so one zero goes in front:
    // "1e-005"; "1e-300" has three already and stays.
    const std::size_t digits = e + 2;
    if (s.size() - digits < 3) s.insert(digits, 3 - (s.size() - digits), '0');
  }
  return s;
}

// Format and type must agree, as snprintf can't check them: "%lld" needs a long long.
template <typename T>
std::string printfInteger(const char* format, T value)
{
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Plain fields take a quicker way than the C library's printf; every one
// must still read as printf writes it.
TEST(MsvcFormat, PlainFieldsAreWhatPrintfWrites)
{
  // Edge cases of rounding and range: exact ties such as 0.5 and 2.5 under %.0f, carries that add
  // a digit such as 999999.5 under %g, negative zero, and the smallest and largest doubles.
  std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 1e-5, 9.9999995, 999999.5, 1e15, 1e16,
                                1e21, 1e-300, 5e-324, 1.7976931348623157e308, 0.1, 1.0 / 3.0, 123456.789,
                                0.00001234, 1e100, -7.0, 12345.678, 2.675, 1.0005};
  // The fixed seed makes the engine give the same numbers in each run, so a failure can be
  // repeated.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-30.0, 30.0);
  for (int i = 0; i < 4000; ++i) {
    values.push_back(std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1));
    double bits;
    // Random bits taken as a double reach exponents far outside the range above, including
    // subnormal numbers. Infinities and NaNs can turn up too and are left out.
    const std::uint64_t raw = random();
    std::memcpy(&bits, &raw, sizeof bits);
    if (std::isfinite(bits)) values.push_back(bits);
  }
  const char* formats[] = {"%f", "%.0f", "%.1f", "%.3f", "%.10f", "%e", "%.0e", "%.2e", "%.16e", "%E",
                           "%g", "%.0g", "%.1g", "%.3g", "%.15g", "%.17g", "%G", "%.4G", "%F"};
  for (const double v : values)
    for (const char* f : formats)
      ASSERT_EQ(plat::formatMsvcArgsA(f, v), printfForm(f, v)) << f << ' ' << v;

  // The values lie around the limits of the 8, 16, 32 and 64-bit types. The lowest 64-bit value is
  // written as a subtraction because its positive digits alone don't fit a long long.
  const long long integers[] = {0, 1, -1, 9, 10, 255, 65535, 65536, 2147483647LL, -2147483647LL - 1,
                                4294967295LL, 9223372036854775807LL, -9223372036854775807LL - 1, 1234567890123LL};
  for (const long long v : integers) {
    // The casts cut larger values to 32 bits on both sides alike: 4294967295 becomes -1 for %d.
    EXPECT_EQ(plat::formatMsvcArgsA("%d", static_cast<int>(v)), printfInteger("%d", static_cast<int>(v)));
    EXPECT_EQ(plat::formatMsvcArgsA("%i", static_cast<int>(v)), printfInteger("%d", static_cast<int>(v)));
    EXPECT_EQ(plat::formatMsvcArgsA("%u", static_cast<unsigned>(v)), printfInteger("%u", static_cast<unsigned>(v)));
    EXPECT_EQ(plat::formatMsvcArgsA("%x", static_cast<unsigned>(v)), printfInteger("%x", static_cast<unsigned>(v)));
    EXPECT_EQ(plat::formatMsvcArgsA("%X", static_cast<unsigned>(v)), printfInteger("%X", static_cast<unsigned>(v)));
    EXPECT_EQ(plat::formatMsvcArgsA("%o", static_cast<unsigned>(v)), printfInteger("%o", static_cast<unsigned>(v)));
    EXPECT_EQ(plat::formatMsvcArgsA("%hd", static_cast<int>(v)), printfInteger("%hd", static_cast<int>(v)));
    EXPECT_EQ(plat::formatMsvcArgsA("%hhu", static_cast<int>(v)), printfInteger("%hhu", static_cast<int>(v)));
    // %I64d is Microsoft's spelling, so the host is asked with its own %lld.
    EXPECT_EQ(plat::formatMsvcArgsA("%I64d", v), printfInteger("%lld", v));
    EXPECT_EQ(plat::formatMsvcArgsA("%llX", v), printfInteger("%llX", v));
    const std::string narrow = printfInteger("%d", static_cast<int>(v));
    // The wide formatter must write the same digits; they are ASCII, so widening them char by char
    // is enough.
    EXPECT_EQ(formatMsvcArgs(L"[%d]", static_cast<int>(v)), L"[" + std::wstring(narrow.begin(), narrow.end()) + L"]");
  }
}
