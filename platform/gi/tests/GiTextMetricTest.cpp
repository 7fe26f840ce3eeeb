/*
 * Checks how wide and high a text style measures a string, how control sequences become shown
 * characters, and how a style stores its font settings. The first test runs a table of strings
 * through both the extents call and the box call, which must agree. The second looks at the shown
 * text directly, and so explains the character counts behind the widths in the table. The last
 * covers null arguments, reading the font back and copying a style.
 */
#include "gi/gitextstyle.h"
#include "gi/textmetric.h"
#include "rx/acutmem.h"

#include <gtest/gtest.h>

namespace {

// A length of -1 measures up to the terminator; any other value is an upper limit on the source
// characters read. The height is both the text size set and the expected vertical extent.
struct ExtentsCase {
  const wchar_t* text;
  int length;
  bool raw;
  double height;
  double widthFactor;
  double tracking;
  double width;  // expected
};

TEST(GiTextMetric, ExtentsFollowTheMetric)
{
  // Each expected width is shown characters × 0.6 × height × widthFactor × tracking. "Hello" gives
  // 5 × 0.6 × 2.5 × 0.8 = 6.0. Tracking scales the last character's advance too: "AB" at 1.5 is 2
  // × 0.9 = 1.8.
  const ExtentsCase cases[] = {
      {L"ABC", -1, false, 1.0, 1.0, 1.0, 1.8},
      {L"Hello", -1, false, 2.5, 0.8, 1.0, 6.0},
      {L"Ag jy", -1, false, 2.0, 1.0, 1.0, 6.0},  // blanks and descenders take the same advance
      {L"", -1, false, 3.0, 1.0, 1.0, 0.0},
      {L"AB", -1, false, 1.0, 1.0, 1.5, 1.8},
      {L"ABCDEF", 2, false, 1.0, 1.0, 1.0, 1.2},
      {L"AB", 10, false, 1.0, 1.0, 1.0, 1.2},
      {L"%%c20", -1, false, 1.0, 1.0, 1.0, 1.8},  // diameter sign, 2, 0
      {L"%%c20", -1, true, 1.0, 1.0, 1.0, 3.0},
      {L"%%u%%OAB", -1, false, 1.0, 1.0, 1.0, 1.2},  // switches show nothing
      {L"50%%%", -1, false, 1.0, 1.0, 1.0, 1.8},
      {L"%%065B", -1, false, 1.0, 1.0, 1.0, 1.2},
      {L"%%x", -1, false, 1.0, 1.0, 1.0, 1.8},      // not a sequence: as written
      {L"45%%d", 4, false, 1.0, 1.0, 1.0, 2.4},    // cut inside the sequence: "45%%"
      {L"ab%%dcd%%x%%", -1, false, 1.0, 1.0, 1.0, 6.0},  // runs between sequences: "ab\u00B0cd%%x%%"
      {L"ab\0cd", 5, false, 1.0, 1.0, 1.0, 1.2},  // the terminator comes first
  };
  for (const ExtentsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\" length " << c.length << " raw " << c.raw);
    AcGiTextStyle style;
    style.setTextSize(c.height);
    style.setXScale(c.widthFactor);
    style.setTrackingPercent(c.tracking);
    const AcGePoint2d e = style.extents(c.text, Adesk::kTrue, c.length, c.raw);
    EXPECT_DOUBLE_EQ(e.x, c.width);
    // The height does not depend on the content: the empty string still measures 3.0 high at zero
    // width.
    EXPECT_DOUBLE_EQ(e.y, c.height);
    // Pen-up moves change nothing.
    EXPECT_DOUBLE_EQ(style.extents(c.text, Adesk::kFalse, c.length, c.raw).x, c.width);

    // Starting at 9 shows that the call really writes both corners, zeros included.
    AcGePoint2d lo(9, 9), hi(9, 9);
    ASSERT_EQ(style.extentsBox(c.text, true, c.length, c.raw, lo, hi), Acad::eOk);
    EXPECT_EQ(lo.x, 0.0);
    // The box starts at the baseline origin even for text with descenders such as "Ag jy".
    EXPECT_EQ(lo.y, 0.0);
    EXPECT_DOUBLE_EQ(hi.x, c.width);
    EXPECT_DOUBLE_EQ(hi.y, c.height);
  }
}

TEST(GiTextMetric, ShownTextReadsControlSequences)
{
  EXPECT_EQ(plat::gi::shownText(L"%%d%%p%%C%%%", -1, false), L"\u00B0\u00B1\u2300%");
  EXPECT_EQ(plat::gi::shownText(L"%%d", -1, true), L"%%d");
  EXPECT_EQ(plat::gi::shownText(L"%%0", -1, false), L"%%0");  // too few digits
  EXPECT_EQ(plat::gi::shownText(nullptr, -1, false), L"");
  EXPECT_EQ(plat::gi::shownText(L"ab%%dcd%%x%%", -1, false), L"ab\u00B0cd%%x%%");
  // The limit counts source characters, so six of them end after the "c".
  EXPECT_EQ(plat::gi::shownText(L"ab%%dcd", 6, true), L"ab%%dc");
}

TEST(GiTextStyle, NullStringsAndFontSettings)
{
  AcGiTextStyle style;
  EXPECT_EQ(style.extents(nullptr, Adesk::kFalse, -1, Adesk::kFalse).x, 0.0);
  AcGePoint2d lo, hi;
  // The box call can report null text through its status, while extents just gives zero width.
  EXPECT_EQ(style.extentsBox(nullptr, false, -1, false, lo, hi), Acad::eInvalidInput);
  EXPECT_EQ(style.setStyleName(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(style.setFont(nullptr, false, false, 0, 0), Acad::eInvalidInput);

  ASSERT_EQ(style.setFont(L"Arial", true, false, 1, 34), Acad::eOk);
  ACHAR* typeface = nullptr;
  // These start out different from the values expected below, so a call that left them untouched
  // would fail.
  bool bold = false, italic = true;
  int charset = 0, pitch = 0;
  ASSERT_EQ(style.font(typeface, bold, italic, charset, pitch), Acad::eOk);
  ASSERT_NE(typeface, nullptr);
  EXPECT_STREQ(typeface, L"Arial");
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(charset, 1);
  EXPECT_EQ(pitch, 34);
  // The typeface comes back in a buffer the caller must free, unlike the file name read below.
  acutDelBuffer(typeface);

  // A copy is independent of its original.
  style.setFileName(L"romans.shx");
  AcGiTextStyle copy(style);
  // Null clears the file name to an empty string, whereas setStyleName and setFont reject it.
  style.setFileName(nullptr);
  EXPECT_STREQ(copy.fileName(), L"romans.shx");
  EXPECT_STREQ(style.fileName(), L"");
}

}  // namespace
