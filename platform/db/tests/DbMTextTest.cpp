/*
 * Checks how AcDbMText measures, places, draws, transforms and files its formatted contents. The
 * measuring tests fix the arithmetic the others build on: a character is 0.6 of its height wide,
 * and a further line lies 5/3 of its own height below the one before. The drawing tests record
 * output through drawn and compare it with positions worked out by hand from those figures. The
 * filing tests send a text through dwgCopy and dxfCopy, or edit the recorded data before reading
 * it back.
 */
#include "StdEntTestUtil.h"

#include "db/dbmtext.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "gi/acgi.h"
#include "gi/textmetric.h"
#include "rx/acutmem.h"

using namespace stdent_test;

namespace {

std::wstring contentsOf(const AcDbMText& m)
{
  // The caller has to free the buffer that contents returns, so the text is copied before
  // acutDelBuffer releases it.
  ACHAR* text = m.contents();
  std::wstring result(text);
  acutDelBuffer(text);
  return result;
}

}  // namespace

TEST(DbMTextTest, MeasuresByTheTextMetric)
{
  struct Case {
    const wchar_t* contents;
    double height;
    // Zero means no wrapping. Otherwise lines break at spaces to stay within this width.
    double width;  // reference width
    double actualWidth;
    double actualHeight;
  };
  // The first base line lies one text height below the top and the second 5/3 of the height
  // further, so two lines of height 1 measure about 2.667.
  const double twoLines = 1.0 + 5.0 / 3.0;
  // Widths count the characters shown, not those typed. In the H2x row AB takes 2 * 0.6 * 2 = 2.4
  // and C adds 0.6, which makes 3.0. Stacked digits have half the height, so 1 over 2 is 0.3 wide
  // and 1.0 high. Within 4.5, AAA BBB takes 7 * 0.6 = 4.2 and CCC would bring it to 6.6, so CCC
  // moves down. A paragraph break at the end still opens a line that counts in the height.
  const Case cases[] = {
      {L"ABC", 2.0, 0.0, 3.6, 2.0},
      {L"AB\\PABCD", 1.0, 0.0, 2.4, twoLines},
      {L"{\\H2x;AB}C", 1.0, 0.0, 3.0, 2.0},
      {L"{\\H2.5;AB}C", 1.0, 0.0, 3.6, 2.5},
      {L"%%c20", 1.0, 0.0, 1.8, 1.0},
      {L"%%P5", 1.0, 0.0, 1.2, 1.0},
      {L"\\A1;{\\S1^2;}", 1.0, 0.0, 0.3, 1.0},
      {L"{\\H0.7x;\\S10^2;}", 1.0, 0.0, 0.42, 0.7},
      {L"\\W0.5;AB", 1.0, 0.0, 0.6, 1.0},
      {L"AAA BBB CCC", 1.0, 4.5, 4.2, twoLines},
      {L"AAAAAAAAAA B", 1.0, 3.0, 6.0, twoLines},  // a long word stays whole
      {L"A\\P", 1.0, 0.0, 0.6, twoLines},
      {L"a\\{b\\\\", 1.0, 0.0, 2.4, 1.0},
      {L"", 1.0, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    // Narrows the wide characters one by one, which is enough because the rows hold plain ASCII.
    SCOPED_TRACE(std::string(c.contents, c.contents + wcslen(c.contents)));
    AcDbMText m;
    m.setTextHeight(c.height);
    m.setWidth(c.width);
    m.setContents(c.contents);
    // The format codes come back just as they were set, also for the empty text.
    EXPECT_EQ(contentsOf(m), c.contents);
    EXPECT_NEAR(m.actualWidth(), c.actualWidth, 1e-12);
    EXPECT_NEAR(m.actualHeight(), c.actualHeight, 1e-12);
  }
  EXPECT_EQ(std::wstring(AcDbMText::paragraphBreak()), L"\\P");
  EXPECT_EQ(std::wstring(AcDbMText::heightChange()), L"\\H");
}

TEST(DbMTextTest, BoundingPointsFollowTheAttachment)
{
  struct Case {
    AcDbMText::AttachmentPoint attachment;
    double left, bottom, right, top;
  };
  // The text is 3 * 0.6 * 2 = 3.6 wide and 2 high. Attached at its middle centre to (10, 10) it
  // reaches 1.8 to either side, from 8.2 to 11.8, and from 9 to 11 in height.
  const Case cases[] = {
      {AcDbMText::kTopLeft, 10, 8, 13.6, 10},
      {AcDbMText::kMiddleCenter, 8.2, 9, 11.8, 11},
      {AcDbMText::kBottomRight, 6.4, 10, 10, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attachment));
    AcDbMText m;
    m.setLocation(AcGePoint3d(10, 10, 0));
    m.setTextHeight(2.0);
    m.setContents(L"ABC");
    m.setAttachment(c.attachment);
    AcGePoint3dArray pts;
    m.getBoundingPoints(pts);
    ASSERT_EQ(pts.length(), 4);
    // The corners come row by row, top left, top right, bottom left, bottom right, so joining them
    // in this order does not run round the box.
    expectPoint(pts[0], AcGePoint3d(c.left, c.top, 0));
    expectPoint(pts[1], AcGePoint3d(c.right, c.top, 0));
    expectPoint(pts[2], AcGePoint3d(c.left, c.bottom, 0));
    expectPoint(pts[3], AcGePoint3d(c.right, c.bottom, 0));
    AcDbExtents ext;
    ASSERT_EQ(m.getGeomExtents(ext), Acad::eOk);
    expectPoint(ext.minPoint(), AcGePoint3d(c.left, c.bottom, 0));
    expectPoint(ext.maxPoint(), AcGePoint3d(c.right, c.top, 0));
  }

  // Turned by a quarter: the box turns with the direction.
  AcDbMText m;
  m.setContents(L"AB");
  m.setRotation(kPi / 2);
  expectVector(m.direction(), AcGeVector3d(0, 1, 0));
  AcGePoint3dArray pts;
  m.getBoundingPoints(pts);
  // The width of 1.2 now runs along +y, and downwards in the text is +x, which puts the bottom
  // left corner at (1, 0, 0).
  expectPoint(pts[1], AcGePoint3d(0, 1.2, 0));
  expectPoint(pts[2], AcGePoint3d(1, 0, 0));
}

TEST(DbMTextTest, DrawsLinesAsTextsAndTheBackgroundFirst)
{
  AcDbMText m;
  m.setContents(L"AB\\P{\\H2x;CD}\\P{\\S1^2;}");
  m.setAttachment(AcDbMText::kTopCenter);
  m.setBackgroundFill(true);
  AcCmColor red;
  red.setColorIndex(1);
  m.setBackgroundFillColor(red);
  ASSERT_EQ(m.setBackgroundScaleFactor(1.02), Acad::eOk);
  // The refused factor must leave 1.02 in force, because the corners of the fill below depend on
  // it.
  EXPECT_EQ(m.setBackgroundScaleFactor(0.5), Acad::eInvalidInput);

  // Lines 1.2, 2.4 and 0.3 wide; heights 1, 2, 1; base lines at 1,
  // 1 + 10/3 and 1 + 10/3 + 5/3 below the top.
  const auto list = drawn(&m);
  // One fill, one text for each of the first two lines and two texts for the stack.
  ASSERT_EQ(list.size(), 5u);
  const auto& fill = as<plat::gi::Polyline>(list[0]);
  EXPECT_TRUE(fill.closed);
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  EXPECT_EQ(list[0].traits.color.colorIndex(), 1);
  // The step down to a line uses that line's own height: 10/3 to the line of height 2, then 5/3 to
  // the last, 6 in total.
  const double total = 1.0 + 10.0 / 3.0 + 5.0 / 3.0;
  ASSERT_EQ(fill.points.size(), 4u);
  // The margin is 0.02 on each side: half the widest line, 1.2, plus 0.02 gives 1.22. Scaling the
  // box itself by 1.02 would give 1.224.
  expectPoint(fill.points[0], AcGePoint3d(-1.22, -total - 0.02, 0));
  expectPoint(fill.points[2], AcGePoint3d(1.22, 0.02, 0));

  const auto& ab = as<plat::gi::Text>(list[1]);
  EXPECT_EQ(ab.text, L"AB");
  EXPECT_TRUE(ab.raw);
  expectPoint(ab.position, AcGePoint3d(-0.6, -1, 0));
  EXPECT_DOUBLE_EQ(ab.style.textSize(), 1.0);
  // The fill set for the background must not carry over to the texts drawn after it.
  EXPECT_NE(list[1].traits.fill, kAcGiFillAlways);
  const auto& cd = as<plat::gi::Text>(list[2]);
  EXPECT_EQ(cd.text, L"CD");
  expectPoint(cd.position, AcGePoint3d(-1.2, -1.0 - 10.0 / 3.0, 0));
  EXPECT_DOUBLE_EQ(cd.style.textSize(), 2.0);
  const auto& top = as<plat::gi::Text>(list[3]);
  const auto& bottom = as<plat::gi::Text>(list[4]);
  EXPECT_EQ(top.text, L"1");
  EXPECT_EQ(bottom.text, L"2");
  EXPECT_DOUBLE_EQ(top.style.textSize(), 0.5);
  // The lower digit stands on the last base line and the upper one 0.5, its own size, above it.
  // Both start at half the stack's width of 0.3 left of the centre.
  expectPoint(bottom.position, AcGePoint3d(-0.15, -total, 0));
  expectPoint(top.position, AcGePoint3d(-0.15, -total + 0.5, 0));
}

TEST(DbMTextTest, TransformByMovesTurnsAndScales)
{
  AcDbMText m;
  m.setLocation(AcGePoint3d(1, 0, 0));
  m.setTextHeight(1.5);
  m.setWidth(10.0);
  // The right-hand matrix acts first: (1, 0, 0) is scaled to (2, 0, 0) and then turned to (0, 2,
  // 0).
  AcGeMatrix3d xf = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d().setToScaling(2.0);
  ASSERT_EQ(m.transformBy(xf), Acad::eOk);
  expectPoint(m.location(), AcGePoint3d(0, 2, 0));
  expectVector(m.direction(), AcGeVector3d(0, 1, 0));
  EXPECT_NEAR(m.textHeight(), 3.0, 1e-12);
  EXPECT_NEAR(m.width(), 20.0, 1e-12);
  EXPECT_NEAR(m.rotation(), kPi / 2, 1e-12);
}

TEST(DbMTextTest, DwgAndDxfRoundTrips)
{
  std::wstring contents = L"{\\H0.7x;\\S1^2;}%%c12\\P\\A1;Bügel %%P";
  // Grows the contents past 600 characters, so that DXF has to split them over several groups.
  while (contents.size() < 600)
    contents += L" 0123456789";
  AcDbMText m;
  m.setLocation(AcGePoint3d(1.5, -2.25, 0.5));
  // A normal other than +z, so that a reader that lost it would be noticed.
  m.setNormal(AcGeVector3d(0, 0, -1));
  m.setRotation(0.75);
  m.setWidth(12.5);
  m.setTextHeight(0.35);
  m.setAttachment(AcDbMText::kMiddleRight);
  m.setContents(contents.c_str());
  m.setBackgroundFill(true);
  m.setUseBackgroundColor(true);
  AcCmColor rgb;
  rgb.setRGB(10, 20, 30);
  m.setBackgroundFillColor(rgb);
  m.setBackgroundScaleFactor(1.02);

  const auto check = [&](const AcDbMText& copy) {
    // Location and normal must come back without any tolerance. Direction and rotation are allowed
    // a last-digit difference.
    expectPoint(copy.location(), m.location(), 0.0);
    expectVector(copy.normal(), m.normal(), 0.0);
    expectVector(copy.direction(), m.direction(), 1e-15);
    EXPECT_NEAR(copy.rotation(), 0.75, 1e-14);
    EXPECT_DOUBLE_EQ(copy.width(), 12.5);
    EXPECT_DOUBLE_EQ(copy.textHeight(), 0.35);
    EXPECT_EQ(copy.attachment(), AcDbMText::kMiddleRight);
    EXPECT_EQ(contentsOf(copy), contents);
    EXPECT_TRUE(copy.backgroundFillOn());
    EXPECT_TRUE(copy.useBackgroundColorOn());
    AcCmColor c;
    copy.getBackgroundFillColor(c);
    EXPECT_EQ(c.color(), rgb.color());
    double scale = 0.0;
    copy.getBackgroundScaleFactor(scale);
    EXPECT_DOUBLE_EQ(scale, 1.02);
  };
  check(*dwgCopy(m));
  check(*dxfCopy(m));

  const auto items = dxfItems(m);
  // The contents go out as two groups 3 and the remainder in a single group 1.
  EXPECT_EQ(groupsOf(items, 3).size(), 2u);
  ASSERT_EQ(groupsOf(items, 1).size(), 1u);
  EXPECT_EQ(groupsOf(items, 3)[0].value.string.size(), 250u);
  EXPECT_EQ(groupsOf(items, 71).at(0).value.integer, 6);
  // Bit 1 for the fill and bit 2 for the use of the background colour, both switched on above.
  EXPECT_EQ(groupsOf(items, 90).at(0).value.integer, 3);
  // Red, green and blue are packed into one integer, here 660510.
  EXPECT_EQ(groupsOf(items, 421).at(0).value.integer, (10 << 16) | (20 << 8) | 30);
  EXPECT_DOUBLE_EQ(groupsOf(items, 41).at(0).value.coords[0], 12.5);
  AcDbMText unwrapped;
  // A text without a reference width writes no group 41 at all.
  EXPECT_TRUE(groupsOf(dxfItems(unwrapped), 41).empty());
}

TEST(DbMTextTest, ReadersRefuseNewerAndBrokenRecords)
{
  AcDbMText m;
  m.setContents(L"X");
  plat::MemoryDwgFiler newer(AcDb::kCopyFiler);
  // The qualified call writes only the base class part, so the version number that follows lands
  // where the reader of AcDbMText expects its own.
  m.AcDbEntity::dwgOutFields(&newer);
  newer.writeInt16(AcDbMText::kCurrentVersion + 1);
  newer.rewind();
  AcDbMText reader;
  EXPECT_EQ(reader.dwgInFields(&newer), Acad::eMakeMeProxy);

  // 12 is no attachment the reader accepts, so the whole read has to fail.
  auto items = dxfItems(m);
  for (auto& item : items)
    if (item.code == 71)
      item.value.integer = 12;
  Acad::ErrorStatus es = Acad::eOk;
  dxfRead<AcDbMText>(items, es);
  EXPECT_EQ(es, Acad::eInvalidDxfCode);

  // The setters refuse an attachment of 0, a negative height and a direction without length.
  EXPECT_EQ(m.setAttachment(static_cast<AcDbMText::AttachmentPoint>(0)), Acad::eInvalidInput);
  EXPECT_EQ(m.setTextHeight(-1.0), Acad::eInvalidInput);
  EXPECT_EQ(m.setDirection(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
}

namespace {

// A drawable that draws a multi-line text nested, moved by (10, 20, 0), as
// the modules' objects draw their labels.
class Labelled : public AcGiDrawable {
public:
  // Held by value, so it lives as long as the drawable that passes its address to the geometry.
  AcDbMText label;
  // Not persistent and with a null id, since the object belongs to no database.
  Adesk::Boolean isPersistent() const override { return Adesk::kFalse; }
  AcDbObjectId id() const override { return AcDbObjectId::kNull; }
  Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) override { return 0; }
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
  {
    // The push needs its matching pop, or whatever is drawn afterwards would be moved too.
    wd->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0)));
    wd->geometry().draw(&label);
    wd->geometry().popModelTransform();
    // True tells the caller that no drawing per viewport is needed, which is why subViewportDraw
    // stays empty.
    return Adesk::kTrue;
  }
  void subViewportDraw(AcGiViewportDraw*) override {}
};

}  // namespace

TEST(DbMTextTest, DrawnNestedThroughTheGeometry)
{
  Labelled outer;
  outer.label.setContents(L"%%c12\\PAB");
  outer.label.setTextHeight(2.0);
  const auto list = drawn(&outer);
  ASSERT_EQ(list.size(), 2u);
  const auto& first = as<plat::gi::Text>(list[0]);
  // The escape takes exactly four hex digits, so the string is the diameter sign followed by 1 and
  // 2.
  EXPECT_EQ(plat::gi::shownText(first.text.c_str(), -1, first.raw), L"\u230012");
  // The label's top is moved to y = 20 and its first base line lies one height of 2 below that.
  expectPoint(first.position, AcGePoint3d(10, 18, 0));
  const auto& second = as<plat::gi::Text>(list[1]);
  expectPoint(second.position, AcGePoint3d(10, 18 - 10.0 / 3.0, 0));
}

TEST(DbMTextTest, OddFormatCodesMeasureWithoutHarm)
{
  struct Case {
    const wchar_t* contents;
    double width;
  };
  // A width divided by 0.6 gives the characters that count: 1.8 is A, B and the backslash, and
  // \U+00C4B is one code point plus B.
  const Case cases[] = {
      {L"\\Hx;AB", 1.2},        // a height without a number is ignored
      {L"\\H-2;AB", 1.2},       // as is a negative one
      {L"{{AB", 1.2},           // unclosed groups
      {L"AB}}", 1.2},           // closing groups never opened
      {L"AB\\", 1.8},           // a trailing backslash shows itself
      {L"AB%%", 2.4},           // as do trailing percent signs
      {L"\\U+00C4B", 1.2},      // a code point
      {L"\\S1/2", 0.3},         // a stack running to the end
      {L"\\fArial|b1;AB", 1.2}, // font changes measure nothing
      {L"\\LA\\lB\\~C", 2.4},   // underline switches; a hard space shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.contents, c.contents + wcslen(c.contents)));
    AcDbMText m;
    m.setContents(c.contents);
    EXPECT_NEAR(m.actualWidth(), c.width, 1e-12);
    // The refused height codes leave the height at 1, and the stack reaches it with two halves of
    // 0.5.
    EXPECT_NEAR(m.actualHeight(), 1.0, 1e-12);
    EXPECT_FALSE(drawn(&m).empty());
  }
}

TEST(DbMTextTest, ReadsOverGroupsOfOtherPrograms)
{
  AcDbMText m;
  m.setContents(L"AB");
  m.setTextHeight(2.0);
  auto items = dxfItems(m);
  // Measures, line spacing and column groups as other programs write them,
  // before and after the contents.
  std::vector<plat::DxfItem> extended;
  for (const auto& item : items) {
    // Contents this short go out as one group 1, so the foreign groups are put in once, on both
    // sides of it.
    if (item.code == 1) {
      extended.push_back(plat::makeDxfItem(46, plat::DxfValue::ofReal(0.0)));
      extended.push_back(item);
      extended.push_back(plat::makeDxfItem(73, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 1)));
      extended.push_back(plat::makeDxfItem(44, plat::DxfValue::ofReal(1.0)));
      extended.push_back(plat::makeDxfItem(75, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 0)));
      // The contents were already appended between the foreign groups and must not be added twice.
      continue;
    }
    extended.push_back(item);
  }
  extended.push_back(plat::makeDxfItem(43, plat::DxfValue::ofReal(2.0)));
  // Starts as an error, so that only a read that reports success can pass.
  Acad::ErrorStatus es = Acad::eInvalidInput;
  auto copy = dxfRead<AcDbMText>(extended, es);
  ASSERT_EQ(es, Acad::eOk);
  EXPECT_EQ(contentsOf(*copy), L"AB");
  EXPECT_DOUBLE_EQ(copy->textHeight(), 2.0);
  // Still measured from the contents: 2 * 0.6 * 2 = 2.4.
  EXPECT_NEAR(copy->actualWidth(), 2.4, 1e-12);
}
