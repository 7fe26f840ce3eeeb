/*
 * Holds acutWcMatch to a table of texts and patterns, then to null arguments, which answer
 * RTERROR.
 */
#include "ap/wcmatch.h"

#include <gtest/gtest.h>

TEST(AcutWcMatch, TableOfPatterns)
{
  EXPECT_EQ(RTNORM, 5100);
  EXPECT_EQ(RTERROR, -5001);
  struct Case {
    const wchar_t* text;
    const wchar_t* pattern;
    bool match;
  };
  // The rows go from wildcard classes and stars to negation, sets and escapes. Near misses sit
  // beside hits: four question marks take 1234 but not 123, and a comma splits the pattern unless
  // it is escaped or inside a set.
  const Case cases[] = {
      {L"D12-B", L"*-B,*-BT", true},
      {L"D12-BT", L"*-B,*-BT", true},
      {L"D12-BTX", L"*-B,*-BT", false},
      {L"d12-b", L"*-B", false},  // letters keep their case
      {L"A7", L"@#", true},
      {L"\u00c47", L"@#", true},
      {L"77", L"@#", false},
      {L"a-b", L"@.@", true},
      {L"a1b", L"@.@", false},
      {L"abc", L"a?c", true},
      {L"ac", L"a?c", false},
      {L"", L"*", true},
      {L"", L"", true},
      {L"x", L"", false},
      {L"abcbcd", L"a*bcd", true},
      {L"abc", L"~a*", false},
      {L"xbc", L"~a*", true},
      {L"b", L"[abc]", true},
      {L"d", L"[a-c]", false},
      {L"d", L"[~a-c]", true},
      {L"]", L"[]x]", true},
      {L"-", L"[a-]", true},
      {L"[", L"[", true},
      {L"a,b", L"a`,b", true},
      {L"a", L"a`,b", false},
      {L"*", L"`*", true},
      {L"x", L"`*", false},
      {L",", L"[,]", true},
      {L"X___1234_", L"X___????_", true},
      {L"X___123_", L"X___????_", false},
  };
  // The row number in the failure text is the distance of c from the start of the array, which
  // works because c is a reference and not a copy.
  for (const auto& c : cases) {
    EXPECT_EQ(acutWcMatch(c.text, c.pattern), c.match ? RTNORM : RTERROR)
        << "text #" << (&c - cases) << " pattern " << testing::PrintToString(std::wstring(c.pattern));
  }
  EXPECT_EQ(acutWcMatch(nullptr, L"*"), RTERROR);
  EXPECT_EQ(acutWcMatch(L"x", nullptr), RTERROR);
}
