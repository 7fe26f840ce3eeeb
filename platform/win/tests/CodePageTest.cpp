#include "win/codepage.h"

#include <gtest/gtest.h>

TEST(CodePage, Windows1252BothWays)
{
  struct Case {
    std::wstring wide;
    std::string ansi;
    bool usedDefault;
  };
  const Case cases[] = {
      {L"B\u00fcgel", "B\xfcgel", false},
      {L"\u20ac \u201e\u2019", "\x80 \x84\x92", false},
      {L"\u03b1\u03b2x", "??x", true},
      {L"", "", false},
  };
  for (const auto& c : cases) {
    bool used = !c.usedDefault;
    EXPECT_EQ(plat::toAnsi(c.wide, &used), c.ansi);
    EXPECT_EQ(used, c.usedDefault);
    if (!c.usedDefault) {
      EXPECT_EQ(plat::fromAnsi(c.ansi), c.wide);
    }
  }
}

TEST(CodePage, WideCharToMultiByteSizesThenConvertsAndFlagsDefault)
{
  const std::wstring text = L"\u00c4\u03a9";
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  ASSERT_EQ(size, 3);  // with the terminator
  char buf[3];
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, buf, 3, nullptr, &used), 3);
  EXPECT_EQ(std::string(buf), "\xc4?");
  EXPECT_EQ(used, TRUE);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, buf, 2, nullptr, nullptr), 0);  // too small

  wchar_t wbuf[4];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x9c\xe9", 2, wbuf, 4), 2);
  EXPECT_EQ(std::wstring(wbuf, 2), L"\u0153\u00e9");
}

TEST(CodePage, Utf8AndUtf16RoundTrip)
{
  const std::wstring text = L"Stahl \u00d8 12 \u2013 \U0001F600";
  EXPECT_EQ(plat::fromUtf8(plat::toUtf8(text)), text);
  EXPECT_EQ(plat::toUtf16(text).size(), text.size() + 1);  // one surrogate pair
  EXPECT_EQ(plat::fromUtf16(plat::toUtf16(text)), text);
  EXPECT_EQ(plat::fromUtf8("a\xff" "b"), L"a\ufffd" L"b");  // damaged byte
  EXPECT_EQ(plat::fromUtf8("\xe2\x82"), L"\ufffd\ufffd");   // truncated sequence
}

// What is not UTF-8 reads as U+FFFD, a byte each: never a character that
// UTF-16 cannot hold (a half of a surrogate pair, beyond U+10FFFF) nor one
// written in more bytes than it takes.
TEST(CodePage, Utf8ReadsOnlyCharactersBothFormsHold)
{
  struct Case {
    std::string bytes;
    std::wstring wide;
  };
  const Case cases[] = {
      {"\xed\xa0\x80", L"\ufffd\ufffd\ufffd"},          // an encoded surrogate
      {"a\xed\xbf\xbf", L"a\ufffd\ufffd\ufffd"},        // its other half
      {"\xf4\x90\x80\x80", L"\ufffd\ufffd\ufffd\ufffd"},  // beyond U+10FFFF
      {"\xc0\x80z", L"\ufffd\ufffdz"},                  // an overlong NUL
      {"\xe0\x80\xaf", L"\ufffd\ufffd\ufffd"},          // an overlong '/'
      {"\xed\x9f\xbf\xf4\x8f\xbf\xbf", L"\ud7ff\U0010FFFF"},  // the last ones on either side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(plat::fromUtf8(c.bytes), c.wide);
  }
}

// Names of the file system are bytes: every byte comes back, valid UTF-8
// reads as its characters, and no escape stands for a valid character.
TEST(CodePage, Utf8KeepingBytesGivesBackEveryByte)
{
  struct Case {
    std::string bytes;
    std::wstring wide;
  };
  const Case cases[] = {
      {"plain \xc3\xa9\xce\xa9\xe4\xb8\xad\xf0\x9f\x98\x80", L"plain \u00e9\u03a9\u4e2d\U0001F600"},
      {"\xff\xfe", L"\xdcff\xdcfe"},
      {"\xc0\xaf", L"\xdcc0\xdcaf"},                  // overlong '/'
      {"\xed\xa0\x80", L"\xdced\xdca0\xdc80"},        // an encoded surrogate
      {"\xed\xb2\x80", L"\xdced\xdcb2\xdc80"},        // ... that would read as an escape
      {"\xf4\x90\x80\x80", L"\xdcf4\xdc90\xdc80\xdc80"},  // beyond U+10FFFF
      {"\xe2\x82", L"\xdce2\xdc82"},                  // cut short
      {"a\xe9z", L"a\xdce9z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(plat::fromUtf8KeepingBytes(c.bytes), c.wide);
    EXPECT_EQ(plat::toUtf8KeepingBytes(c.wide), c.bytes);
  }
  EXPECT_EQ(plat::toUtf8KeepingBytes(std::wstring(1, plat::kNameBackslash) + L"\\"), "\\\\");
  EXPECT_EQ(plat::toUtf8KeepingBytes(L"\xd800"), "\xef\xbf\xbd");
}
