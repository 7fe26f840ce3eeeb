/*
 * Checks AcString's conversions between wide and narrow text, its changes in place and its
 * ordering. The narrow form is asked for again after each change, so that text left from before
 * the change would show.
 */
#include "acstring.h"

#include <gtest/gtest.h>

#include <set>

TEST(AcString, NarrowTextEntersAsAnsiOrUtf8AndLeavesAsAnsi)
{
  const AcString ansi("B\xfcgel \x80", false);  // Windows-1252
  EXPECT_STREQ(ansi.kwszPtr(), L"B\u00fcgel \u20ac");
  EXPECT_STREQ(ansi.ansiPtr(), "B\xfcgel \x80");
  EXPECT_STREQ(ansi.kszPtr(), "B\xfcgel \x80");

  const AcString utf8("B\xc3\xbcgel \xce\xb1", true);
  EXPECT_STREQ(utf8.kwszPtr(), L"B\u00fcgel \u03b1");
  EXPECT_STREQ(utf8.ansiPtr(), "B\xfcgel ?");  // Greek has no ANSI byte
  EXPECT_FALSE(utf8.isAscii());
  EXPECT_TRUE(AcString(L"plain 7-bit").isAscii());

  const AcString none(static_cast<const char*>(nullptr), false);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_TRUE(AcString(static_cast<const ACHAR*>(nullptr)).isEmpty());
}

TEST(AcString, AnsiFormFollowsChanges)
{
  AcString s(L"ab");
  EXPECT_STREQ(s.ansiPtr(), "ab");
  s += L"\u00e4";
  EXPECT_STREQ(s.ansiPtr(), "ab\xe4");
  s = L"x";
  EXPECT_STREQ(s.ansiPtr(), "x");
  s += s;  // appending itself
  EXPECT_STREQ(s.kwszPtr(), L"xx");
  s += L'y';
  EXPECT_EQ(s.length(), 3u);
  EXPECT_STREQ(s.ansiPtr(), "xxy");
  // The format's %s takes wide text, as the string itself is wide.
  s.format(L"%s=%d %.2f", L"n\u00e4", 7, 0.5);
  EXPECT_STREQ(s.kwszPtr(), L"n\u00e4=7 0.50");
  EXPECT_STREQ(s.ansiPtr(), "n\xe4=7 0.50");
  AcString moved(std::move(s));
  EXPECT_STREQ(moved.ansiPtr(), "n\xe4=7 0.50");
}

TEST(AcString, ComparisonsAreOrdinalAndFoldLatin1Case)
{
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    // Results are compared for equality, so compare must return exactly -1, 0 or 1 and not just
    // the right sign.
    int exact;
    int noCase;
  };
  const Case cases[] = {
      {L"abc", L"abc", 0, 0},
      {L"abc", L"ABC", 1, 0},
      {L"\u00e4rger", L"\u00c4RGER", 1, 0},
      {L"ab", L"abc", -1, -1},
      {L"b", L"A", 1, 1},
      {L"\u03b1", L"\u0391", 1, 1},  // Greek is not folded
      {L"", L"", 0, 0},
  };
  for (const auto& c : cases) {
    const AcString a(c.a);
    EXPECT_EQ(a.compare(c.b), c.exact) << static_cast<const ACHAR*>(a);
    EXPECT_EQ(a.compareNoCase(AcString(c.b)), c.noCase) << static_cast<const ACHAR*>(a);
    EXPECT_EQ(a == c.b, c.exact == 0);
  }
  // Ordering goes by character code: B is 0x42, a is 0x61 and b is 0x62, which gives "Bab". A set
  // that ignored case would hold only two strings.
  const std::set<AcString> ordered{AcString(L"b"), AcString(L"B"), AcString(L"a")};
  std::wstring joined;
  for (const auto& s : ordered) joined += s.kwszPtr();
  EXPECT_EQ(joined, L"Bab");
}
