#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "win/crtmacros.h"  // last, after every standard-library header

TEST(CrtMacros, PlainNamesUseTheHostRules)
{
  wchar_t buf[32];
  // glibc would read the wide argument of %s as narrow text.
  EXPECT_EQ(swprintf(buf, 32, L"%s %g", L"wide", 1e-5), 11);
  EXPECT_STREQ(buf, L"wide 1e-005");

  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fwprintf(f, L"%s", L"\u00fc"), 1);
  std::rewind(f);
  EXPECT_EQ(std::fgetc(f), 0xFC);
  std::fclose(f);

  // The standard library keeps its own rules.
  EXPECT_EQ(std::to_wstring(1e-5).substr(0, 7), L"0.00001");
}
