#include "win/msvcformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <locale.h>

using plat::formatMsvcArgs;

namespace {

struct Case {
  const char* what;
  std::function<std::wstring()> run;
  std::wstring expected;
};

}  // namespace

TEST(MsvcFormat, TableOfConversions)
{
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
  EXPECT_EQ(plat::formatMsvcArgsA("%s|%S|%g", "abc", L"B\u00fcgel\u03a9", 1e-5), "abc|B\xfcgel?|1e-005");
}

TEST(MsvcFormat, NumbersIgnoreTheProcessLocale)
{
  const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
  if (!german) GTEST_SKIP() << "no German locale installed";
  const locale_t previous = uselocale(german);
  const std::wstring text = formatMsvcArgs(L"%.2f %g", 1.5, 2.25);
  uselocale(previous);
  freelocale(german);
  EXPECT_EQ(text, L"1.50 2.25");
}
