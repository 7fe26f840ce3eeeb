/*
 * Checks single-line text from placing and measuring through drawing and transforming to filing,
 * and ends with how text and multiline text file their style. Most tests use a text outside any
 * database and without a style, for which a character is 0.6 of the height wide, times the width
 * factor; the expected coordinates follow from that. The filing tests pass a text through memory
 * filers or edit its list of DXF groups before reading it back. Tests that need a style record use
 * the database fixture instead.
 */
#include "StdEntTestUtil.h"

#include "DbTestClasses.h"

#include "db/dbmtext.h"
#include "db/dbtext.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <cmath>

using namespace stdent_test;

namespace {

// Three characters at height 2 give a width of 3 * 0.6 * 2 = 3.6. The object is built directly in
// the caller's variable, so no copy of a database object is made.
AcDbText sampleText()
{
  return AcDbText(AcGePoint3d(1, 2, 0), L"ABC", AcDbObjectId::kNull, 2.0, 0.0);
}

}  // namespace

TEST(DbTextTest, AdjustAlignmentPlacesTheBoxByTheMetric)
{
  // "ABC" at height 2: 3.6 wide, 2 high; alignment point (10, 5).
  struct Case {
    AcDb::TextHorzMode h;
    AcDb::TextVertMode v;
    double rotation;
    bool backwards;
    AcGePoint3d position;
  };
  // The position is the alignment point less the offset of the chosen spot in the box: 10 - 1.8 =
  // 8.2 for centred, 10 - 3.6 = 6.4 for right, 5 - 2 = 3 for top. Turned by a quarter, the 1.8
  // comes off y instead, giving 3.2. Written backwards, the text runs to the left, so its position
  // lies at 10 + 3.6 = 13.6. Bottom equals base, as the box has no part below the base line.
  const Case cases[] = {
      {AcDb::kTextCenter, AcDb::kTextBase, 0.0, false, {8.2, 5, 0}},
      {AcDb::kTextRight, AcDb::kTextBase, 0.0, false, {6.4, 5, 0}},
      {AcDb::kTextMid, AcDb::kTextBase, 0.0, false, {8.2, 4, 0}},
      {AcDb::kTextLeft, AcDb::kTextTop, 0.0, false, {10, 3, 0}},
      {AcDb::kTextLeft, AcDb::kTextVertMid, 0.0, false, {10, 4, 0}},
      {AcDb::kTextRight, AcDb::kTextBottom, 0.0, false, {6.4, 5, 0}},
      {AcDb::kTextCenter, AcDb::kTextBase, kPi / 2, false, {10, 3.2, 0}},
      {AcDb::kTextRight, AcDb::kTextBase, 0.0, true, {13.6, 5, 0}},
  };
  for (const Case& c : cases) {
    // Names the failing case by its two modes as digits, such as 21 for right and bottom.
    SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
    AcDbText text = sampleText();
    ASSERT_EQ(text.setHorizontalMode(c.h), Acad::eOk);
    ASSERT_EQ(text.setVerticalMode(c.v), Acad::eOk);
    text.setRotation(c.rotation);
    text.mirrorInX(c.backwards);
    // Set after the modes, because in the default left/base alignment this point just follows the
    // position.
    text.setAlignmentPoint(AcGePoint3d(10, 5, 0));
    ASSERT_EQ(text.adjustAlignment(), Acad::eOk);
    expectPoint(text.position(), c.position);
    // Only the position may move; the alignment point is the fixed input.
    expectPoint(text.alignmentPoint(), AcGePoint3d(10, 5, 0));
  }

  // Aligned text takes the height, fit text the width factor, that span
  // the base line from the position to the alignment point.
  AcDbText aligned = sampleText();
  aligned.setHorizontalMode(AcDb::kTextAlign);
  aligned.setPosition(AcGePoint3d(0, 0, 0));
  aligned.setAlignmentPoint(AcGePoint3d(0, 7.2, 0));
  aligned.adjustAlignment();
  // The span of 7.2 is twice the natural width of 3.6, so the height doubles from 2 to 4 and the
  // width factor stays 1. The rotation comes from the direction between the two points, here
  // straight up.
  EXPECT_NEAR(aligned.height(), 4.0, 1e-12);
  EXPECT_DOUBLE_EQ(aligned.widthFactor(), 1.0);
  EXPECT_NEAR(aligned.rotation(), kPi / 2, 1e-12);
  AcDbText fit = sampleText();
  fit.setHorizontalMode(AcDb::kTextFit);
  fit.setPosition(AcGePoint3d(0, 0, 0));
  fit.setAlignmentPoint(AcGePoint3d(7.2, 0, 0));
  fit.adjustAlignment();
  EXPECT_DOUBLE_EQ(fit.height(), 2.0);
  // The same span of 7.2 now goes into the width factor, 7.2 / 3.6 = 2, while the height stays.
  EXPECT_NEAR(fit.widthFactor(), 2.0, 1e-12);

  // Left/base: the alignment point follows the position.
  AcDbText left = sampleText();
  left.setPosition(AcGePoint3d(3, 4, 5));
  EXPECT_TRUE(left.isDefaultAlignment());
  expectPoint(left.alignmentPoint(), AcGePoint3d(3, 4, 5));
}

TEST(DbTextTest, ExtentsAndBoundingPointsFollowTheMetric)
{
  AcDbText text = sampleText();
  text.setTextString(L"%%c20");  // three characters shown
  AcDbExtents ext;
  ASSERT_EQ(text.getGeomExtents(ext), Acad::eOk);
  expectPoint(ext.minPoint(), AcGePoint3d(1, 2, 0));
  // %%c counts as one character, so the box is again 3.6 wide and ends at 1 + 3.6 = 4.6.
  expectPoint(ext.maxPoint(), AcGePoint3d(4.6, 4, 0));

  // An oblique text leans its top along the text (the other way when
  // written backwards).
  ASSERT_EQ(text.setOblique(std::atan(0.5)), Acad::eOk);
  ASSERT_EQ(text.getGeomExtents(ext), Acad::eOk);
  expectPoint(ext.minPoint(), AcGePoint3d(1, 2, 0));
  // A slant with tangent 0.5 moves the top by 0.5 * 2 = 1, so the right edge goes from 4.6 to 5.6.
  expectPoint(ext.maxPoint(), AcGePoint3d(5.6, 4, 0));
  text.mirrorInX(Adesk::kTrue);
  ASSERT_EQ(text.getGeomExtents(ext), Acad::eOk);
  // Text and slant both run to the left now: 1 - 3.6 - 1 = -3.6.
  expectPoint(ext.minPoint(), AcGePoint3d(-3.6, 2, 0));
  expectPoint(ext.maxPoint(), AcGePoint3d(1, 4, 0));
  // Both settings are taken back so that the next figures start from the plain box.
  text.mirrorInX(Adesk::kFalse);
  text.setOblique(0.0);

  text.setThickness(1.5);
  text.setRotation(kPi / 2);
  text.setWidthFactor(0.5);
  ASSERT_EQ(text.getGeomExtents(ext), Acad::eOk);
  // At width factor 0.5 the text is 1.8 long. Turned by a quarter it runs up from y = 2 to 3.8,
  // its height reaches from x = 1 back to -1, and the thickness raises the top to z = 1.5.
  expectPoint(ext.minPoint(), AcGePoint3d(-1, 2, 0));
  expectPoint(ext.maxPoint(), AcGePoint3d(1, 3.8, 1.5));

  AcGePoint3dArray corners;
  ASSERT_EQ(text.getBoundingPoints(corners), Acad::eOk);
  ASSERT_EQ(corners.length(), 4);
  // The corners come as base line start and end, then top start and end. The thickness is left
  // out, so they stay at z = 0.
  expectPoint(corners[0], AcGePoint3d(1, 2, 0));
  expectPoint(corners[1], AcGePoint3d(1, 3.8, 0));
  expectPoint(corners[2], AcGePoint3d(-1, 2, 0));
  expectPoint(corners[3], AcGePoint3d(-1, 3.8, 0));
}

TEST(DbTextTest, DrawsOneTextPrimitive)
{
  AcDbText text = sampleText();
  text.setRotation(kPi / 2);
  text.setWidthFactor(0.8);
  text.setOblique(0.25);
  text.mirrorInY(true);
  const auto list = drawn(&text);
  ASSERT_EQ(list.size(), 1u);
  const auto& t = as<plat::gi::Text>(list[0]);
  // The axes are expected as plain unit vectors carrying the rotation alone. Height, width factor,
  // slant and the upside-down flag travel in the style, so applying them to the axes as well would
  // count them twice.
  expectPoint(t.position, AcGePoint3d(1, 2, 0));
  expectVector(t.xAxis, AcGeVector3d(0, 1, 0));
  expectVector(t.yAxis, AcGeVector3d(-1, 0, 0));
  EXPECT_EQ(t.text, L"ABC");
  EXPECT_FALSE(t.raw);
  EXPECT_DOUBLE_EQ(t.style.textSize(), 2.0);
  EXPECT_DOUBLE_EQ(t.style.xScale(), 0.8);
  EXPECT_DOUBLE_EQ(t.style.obliquingAngle(), 0.25);
  EXPECT_TRUE(t.style.isUpsideDown());
  EXPECT_FALSE(t.style.isBackward());
}

TEST(DbTextTest, TransformByTurnsScalesAndMirrors)
{
  AcDbText text(AcGePoint3d(1, 0, 0), L"AB", AcDbObjectId::kNull, 1.0, 0.0);
  AcGeMatrix3d m = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
  // The right-hand factor acts first: (1, 0) is scaled to (2, 0) and then turned to (0, 2). An
  // even scaling goes into the height and leaves the width factor at 1.
  m = m * AcGeMatrix3d().setToScaling(2.0);
  ASSERT_EQ(text.transformBy(m), Acad::eOk);
  expectPoint(text.position(), AcGePoint3d(0, 2, 0));
  EXPECT_NEAR(text.height(), 2.0, 1e-12);
  EXPECT_NEAR(text.widthFactor(), 1.0, 1e-12);
  EXPECT_NEAR(text.rotation(), kPi / 2, 1e-12);

  // A stretch along the text widens it.
  AcDbText stretched(AcGePoint3d(0, 0, 0), L"AB", AcDbObjectId::kNull, 1.0, 0.0);
  AcGeMatrix3d stretch;
  // A new matrix is the identity, so this one entry stretches x alone.
  stretch(0, 0) = 3.0;
  ASSERT_EQ(stretched.transformBy(stretch), Acad::eOk);
  EXPECT_NEAR(stretched.height(), 1.0, 1e-12);
  EXPECT_NEAR(stretched.widthFactor(), 3.0, 1e-12);

  // Mirroring about the y axis turns the text plane over: it still reads
  // from its position, now on the other side.
  AcDbText mirrored(AcGePoint3d(1, 0, 0), L"AB", AcDbObjectId::kNull, 1.0, 0.0);
  AcGeMatrix3d mirror;
  mirror(0, 0) = -1.0;
  ASSERT_EQ(mirrored.transformBy(mirror), Acad::eOk);
  expectPoint(mirrored.position(), AcGePoint3d(-1, 0, 0));
  expectVector(mirrored.normal(), AcGeVector3d(0, 0, -1));
  AcGePoint3dArray corners;
  mirrored.getBoundingPoints(corners);
  // With the normal along -z, the text's own x axis points along the world's -x. Two characters at
  // height 1 are 1.2 long, so the base line ends at -1 - 1.2 = -2.2.
  expectPoint(corners[1], AcGePoint3d(-2.2, 0, 0));

  // A projection flat onto a line is refused.
  AcGeMatrix3d flat;
  // Without y the text would have no height left.
  flat(1, 1) = 0.0;
  EXPECT_EQ(mirrored.transformBy(flat), Acad::eInvalidInput);
}

TEST(DbTextTest, DwgAndDxfRoundTrips)
{
  AcDbText text(AcGePoint3d(1.25, -2.5, 3), L"Bügel %%c12", AcDbObjectId::kNull, 2.5, kPi / 6);
  text.setThickness(0.75);
  text.setWidthFactor(0.8);
  text.setOblique(0.2);
  text.mirrorInX(true);
  text.setHorizontalMode(AcDb::kTextRight);
  text.setVerticalMode(AcDb::kTextTop);
  // adjustAlignment() is deliberately not called: the position and this point then do not match,
  // and a copy has to bring back both as stored instead of working one out from the other.
  text.setAlignmentPoint(AcGePoint3d(7, 8, 3));
  text.setColorIndex(3);

  // The tolerance applies to the points and the normal only. The other values have fixed
  // expectations that hold for every copy.
  const auto check = [&](const AcDbText& copy, double tol) {
    expectPoint(copy.position(), text.position(), tol);
    expectPoint(copy.alignmentPoint(), text.alignmentPoint(), tol);
    expectVector(copy.normal(), text.normal(), tol);
    EXPECT_EQ(std::wstring(copy.textStringConst()), L"Bügel %%c12");
    EXPECT_DOUBLE_EQ(copy.height(), 2.5);
    EXPECT_NEAR(copy.rotation(), kPi / 6, 1e-14);
    EXPECT_DOUBLE_EQ(copy.widthFactor(), 0.8);
    EXPECT_NEAR(copy.oblique(), 0.2, 1e-14);
    EXPECT_DOUBLE_EQ(copy.thickness(), 0.75);
    EXPECT_TRUE(copy.isMirroredInX());
    EXPECT_FALSE(copy.isMirroredInY());
    EXPECT_EQ(copy.horizontalMode(), AcDb::kTextRight);
    EXPECT_EQ(copy.verticalMode(), AcDb::kTextTop);
    EXPECT_EQ(copy.colorIndex(), 3);
  };
  // A tolerance of zero: neither format may cost a single bit here.
  check(*dwgCopy(text), 0.0);
  check(*dxfCopy(text), 0.0);

  const auto items = dxfItems(text);
  const auto markers = groupsOf(items, 100);
  // The text files its groups in two parts under the same marker name, after the part of the
  // entity class.
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers[1].value.string, L"AcDbText");
  EXPECT_EQ(markers[2].value.string, L"AcDbText");
  // DXF angles are in degrees, so pi / 6 is filed as 30. Below, 71 is 2 for backwards, 72 is 2 for
  // right and 73 is 3 for top.
  EXPECT_NEAR(groupsOf(items, 50).at(0).value.coords[0], 30.0, 1e-12);
  EXPECT_EQ(groupsOf(items, 71).at(0).value.integer, 2);
  EXPECT_EQ(groupsOf(items, 72).at(0).value.integer, 2);
  EXPECT_EQ(groupsOf(items, 73).at(0).value.integer, 3);
  EXPECT_TRUE(groupsOf(items, 7).empty());  // no style, no style group

  // A tilted text files its points in its own coordinate system.
  text.setNormal(AcGeVector3d(0, 1, 0));
  const auto tilted = dxfItems(text);
  const auto positions = groupsOf(tilted, 10);
  const auto& p = positions.at(0).value.coords;
  AcGeMatrix3d toOcs;
  toOcs.setToWorldToPlane(AcGeVector3d(0, 1, 0));
  // For the normal (0, 1, 0) the text's own axes are (-1, 0, 0) and (0, 0, 1), so (1.25, -2.5, 3)
  // is filed as (-1.25, 3, -2.5).
  const AcGePoint3d ocs = AcGePoint3d(1.25, -2.5, 3).transformBy(toOcs);
  EXPECT_NEAR(p[0], ocs.x, 1e-12);
  EXPECT_NEAR(p[1], ocs.y, 1e-12);
  EXPECT_NEAR(p[2], ocs.z, 1e-12);
  // Converting the points there and back may round, hence the tolerance.
  check(*dxfCopy(text), 1e-12);
}

// The groups of a part come in any order, among groups no reader keeps; a
// group given twice keeps the value given last.
TEST(DbTextTest, GroupsOfAPartReadInAnyOrder)
{
  AcDbText text(AcGePoint3d(1.25, -2.5, 3), L"Pos. 12", AcDbObjectId::kNull, 2.5, kPi / 6);
  text.setThickness(0.75);
  text.setWidthFactor(0.8);
  text.setOblique(0.2);
  text.setHorizontalMode(AcDb::kTextRight);
  text.setAlignmentPoint(AcGePoint3d(7, 8, 3));
  const auto items = dxfItems(text);
  std::vector<std::size_t> markers;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 100)
      markers.push_back(i);
  ASSERT_EQ(markers.size(), 3u);
  // The range runs from just after the first text marker up to the second. Only groups inside it
  // are shuffled, since the markers decide which part a group belongs to.
  const auto first = static_cast<std::ptrdiff_t>(markers[1] + 1);
  const auto last = static_cast<std::ptrdiff_t>(markers[2]);
  // Ensures there are enough groups for the rotation by three below to change the order.
  ASSERT_GT(last - first, 6);

  auto reversed = items;
  std::reverse(reversed.begin() + first, reversed.begin() + last);
  auto rotated = items;
  // Moves the first three groups to the end of the part; a group the text does not keep is then
  // put between the others.
  std::rotate(rotated.begin() + first, rotated.begin() + first + 3, rotated.begin() + last);
  rotated.insert(rotated.begin() + first + 2, plat::makeDxfItem(38, plat::DxfValue::ofReal(4.0)));
  auto twice = items;
  // Placed just before the next marker, this height comes after the original one and wins. The
  // string inserted next goes to the front and loses to the original. The insertion at the back
  // has to be done first, as one at the front would shift the position in last.
  twice.insert(twice.begin() + last, plat::makeDxfItem(40, plat::DxfValue::ofReal(9.0)));
  twice.insert(twice.begin() + first, plat::makeDxfItem(1, plat::DxfValue::ofString(L"first")));

  const struct {
    const std::vector<plat::DxfItem>* items;
    double height;
  } forms[] = {{&reversed, 2.5}, {&rotated, 2.5}, {&twice, 9.0}};
  for (const auto& form : forms) {
    Acad::ErrorStatus es = Acad::eOk;
    const auto copy = dxfRead<AcDbText>(*form.items, es);
    ASSERT_EQ(es, Acad::eOk);
    expectPoint(copy->position(), text.position());
    expectPoint(copy->alignmentPoint(), text.alignmentPoint());
    EXPECT_EQ(std::wstring(copy->textStringConst()), L"Pos. 12");
    EXPECT_DOUBLE_EQ(copy->height(), form.height);
    EXPECT_NEAR(copy->rotation(), kPi / 6, 1e-14);
    EXPECT_DOUBLE_EQ(copy->widthFactor(), 0.8);
    EXPECT_NEAR(copy->oblique(), 0.2, 1e-14);
    EXPECT_DOUBLE_EQ(copy->thickness(), 0.75);
    EXPECT_EQ(copy->horizontalMode(), AcDb::kTextRight);
  }
}

TEST(DbTextTest, ReadersRefuseNewerAndBrokenRecords)
{
  AcDbText text = sampleText();
  // The record is put together by hand: the entity's part through the qualified call, then a
  // version one higher than the reader knows. The answer eMakeMeProxy lets the caller keep such an
  // object as a proxy.
  plat::MemoryDwgFiler newer(AcDb::kCopyFiler);
  text.AcDbEntity::dwgOutFields(&newer);
  newer.writeInt16(AcDbText::kCurrentVersion + 1);
  newer.rewind();
  AcDbText reader;
  EXPECT_EQ(reader.dwgInFields(&newer), Acad::eMakeMeProxy);

  // A record cut short fails; the text keeps what it had.
  plat::MemoryDwgFiler cut(AcDb::kCopyFiler);
  text.AcDbEntity::dwgOutFields(&cut);
  cut.writeInt16(AcDbText::kCurrentVersion);
  cut.writePoint3d(AcGePoint3d(9, 9, 9));
  cut.rewind();
  EXPECT_EQ(reader.dwgInFields(&cut), Acad::eDwgObjectImproperlyRead);
  // The point (9, 9, 9) was read before the record ran out, yet must not show up: the reader may
  // take over values only once the whole record has been read.
  expectPoint(reader.position(), AcGePoint3d(0, 0, 0));

  auto items = dxfItems(text);
  // 9 is not a horizontal mode, and the reader has to report it instead of falling back to a
  // default.
  for (auto& item : items)
    if (item.code == 72)
      item.value.integer = 9;
  Acad::ErrorStatus es = Acad::eOk;
  dxfRead<AcDbText>(items, es);
  EXPECT_EQ(es, Acad::eInvalidDxfCode);

  // Without the subclass marker.
  auto noMarker = dxfItems(text);
  noMarker.erase(noMarker.begin() + 2);
  for (std::size_t i = 0; i < noMarker.size(); ++i)
    if (noMarker[i].code == 100 && noMarker[i].value.string == L"AcDbText") {
      // Only the first text marker is removed. Leaving the loop at once also avoids going on with
      // indices that the removal has shifted.
      noMarker.erase(noMarker.begin() + static_cast<long>(i));
      break;
    }
  dxfRead<AcDbText>(noMarker, es);
  EXPECT_EQ(es, Acad::eBadDxfSequence);
}

TEST(DbTextTest, RefusesInvalidValues)
{
  AcDbText text = sampleText();
  EXPECT_EQ(text.setHeight(0.0), Acad::eInvalidInput);
  EXPECT_EQ(text.setWidthFactor(-1.0), Acad::eInvalidInput);
  EXPECT_EQ(text.setOblique(1.5), Acad::eInvalidInput);
  EXPECT_EQ(text.setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(text.setTextString(nullptr), Acad::eInvalidInput);
  // 6 is the first number after the last horizontal mode, kTextFit.
  EXPECT_EQ(text.setHorizontalMode(static_cast<AcDb::TextHorzMode>(6)), Acad::eInvalidInput);
  ACHAR* copy = text.textString();
  // The refused null string must have left the old text in place. textString() returns a copy that
  // the caller frees.
  EXPECT_EQ(std::wstring(copy), L"ABC");
  acutDelBuffer(copy);
}

TEST(DbTextTest, DxfAnglesOfWholeDegreesStayWhole)
{
  AcDbText text(AcGePoint3d(), L"A", AcDbObjectId::kNull, 1.0, 30.0 * kPi / 180.0);
  text.setOblique(15.0 * kPi / 180.0);
  const auto items = dxfItems(text);
  // Compared exactly on purpose: converting 30 degrees to radians and back can be off in the last
  // bit, and that must not reach the file. The way back has to give the same radians too.
  EXPECT_EQ(groupsOf(items, 50).at(0).value.coords[0], 30.0);
  EXPECT_EQ(groupsOf(items, 51).at(0).value.coords[0], 15.0);
  auto copy = dxfCopy(text);
  EXPECT_EQ(copy->rotation(), 30.0 * kPi / 180.0);
}

using DbTextDbTest = DbTest;

TEST_F(DbTextDbTest, DrawsWithItsStyleRecord)
{
  auto* text = new AcDbText(AcGePoint3d(), L"A", AcDbObjectId::kNull, 2.0);
  // Replaces the null style from the constructor with the current style of the database.
  text->setDatabaseDefaults(db);
  EXPECT_EQ(text->textStyle(), db->textstyle());
  const AcDbObjectId id = addToModelSpace(text);
  AcDbText* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
  const auto list = drawn(open);
  // Closed before the first ASSERT, so that a failure cannot leave the entity open. The drawn list
  // is used without it.
  open->close();
  ASSERT_EQ(list.size(), 1u);
  const auto& t = as<plat::gi::Text>(list[0]);
  EXPECT_EQ(std::wstring(t.style.styleName()), L"Standard");
  EXPECT_DOUBLE_EQ(t.style.textSize(), 2.0);  // the text's own height, not the record's
  EXPECT_EQ(list[0].drawable, id);
}

// A text without a style keeps it null through both formats, a styled one
// its style: the DXF copy names it, a text without one has no style group.
TEST_F(DbTextDbTest, BothFormatsFileTheStyleAlike)
{
  AcDbText text(AcGePoint3d(), L"A", AcDbObjectId::kNull, 2.0);
  AcDbMText mtext;
  mtext.setContents(L"A");
  const auto check = [&](auto& source, AcDbObjectId style) {
    using T = std::decay_t<decltype(source)>;
    ASSERT_EQ(source.setTextStyle(style), Acad::eOk);
    // Both filers get the database, as the DXF form gives the style by name and the reader has to
    // find the record for it.
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    ASSERT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
    const auto names = groupsOf(dxf.items(), 7);
    // A missing style is filed as no group at all, not as an empty name.
    ASSERT_EQ(names.size(), style.isNull() ? 0u : 1u);
    if (!style.isNull()) {
      EXPECT_EQ(names[0].value.string, L"Standard");
    }
    // The filer is written and read in turn, so it has to go back to its start first.
    dxf.rewindFiler();
    T fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(fromDxf.textStyle(), style);
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    ASSERT_EQ(source.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    T fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(fromDwg.textStyle(), style);
  };
  for (const AcDbObjectId style : {AcDbObjectId::kNull, db->textstyle()}) {
    SCOPED_TRACE(style.isNull() ? "no style" : "Standard");
    check(text, style);
    check(mtext, style);
  }
}

// An angle beyond a full turn has no degree value that reads back to it:
// either reader takes it within a turn, so that the copies of either format
// lean and turn the text alike from then on.
TEST(DbTextTest, AnglesBeyondAFullTurnAreTakenWithinOneByEitherReader)
{
  const double huge = 1e17;
  // Filled by hand, because setOblique() refuses such an angle. The order must match what the text
  // reads: the third double is the rotation and the fifth the slant.
  plat::MemoryDwgFiler record(AcDb::kCopyFiler);
  const AcDbText text = sampleText();
  text.AcDbEntity::dwgOutFields(&record);
  record.writeInt16(AcDbText::kCurrentVersion);
  record.writePoint3d(AcGePoint3d(1, 2, 0));
  record.writePoint3d(AcGePoint3d(1, 2, 0));
  record.writeVector3d(AcGeVector3d::kZAxis);
  record.writeDouble(0.0);
  record.writeDouble(2.0);
  record.writeDouble(-huge);
  record.writeDouble(1.0);
  record.writeDouble(huge);
  record.writeString(L"ABC");
  record.writeHardPointerId(AcDbObjectId::kNull);
  record.writeInt16(0);
  record.writeInt16(0);
  record.writeInt16(0);
  record.rewind();
  AcDbText fromBinary;
  ASSERT_EQ(fromBinary.dwgInFields(&record), Acad::eOk);
  // fmod keeps the sign of its first argument, so a negative rotation stays negative and is not
  // moved into 0 to 2 pi.
  EXPECT_EQ(fromBinary.rotation(), std::fmod(-huge, 2 * kPi));
  EXPECT_EQ(fromBinary.oblique(), std::fmod(huge, 2 * kPi));

  // The groups after the part's first marker; one given twice keeps the
  // value given last.
  auto items = dxfItems(sampleText());
  std::size_t second = 0;
  // Finds the third marker, the second one of the text. 0 can mean not found because the search
  // wants two markers ahead of it.
  for (std::size_t i = 0, markers = 0; i < items.size() && second == 0; ++i)
    if (items[i].code == 100 && ++markers == 3)
      second = i;
  ASSERT_NE(second, 0u);
  const auto at = items.begin() + static_cast<std::ptrdiff_t>(second);
  // The same 1e17 radians in degrees, 1e17 * 180 / pi. Inserted at the end of the first text part,
  // they override the angles filed before.
  items.insert(at, {plat::makeDxfItem(50, plat::DxfValue::ofReal(-5729577951308232704.0)),
                    plat::makeDxfItem(51, plat::DxfValue::ofReal(5729577951308232704.0))});
  Acad::ErrorStatus es = Acad::eOk;
  auto fromDxf = dxfRead<AcDbText>(items, es);
  ASSERT_EQ(es, Acad::eOk);
  for (const AcDbText* copy : {&fromBinary, fromDxf.get()}) {
    // Only the range is checked, not equality between the formats: near 5.7e18 neighbouring
    // doubles lie 1024 degrees apart, almost three turns, so the degrees cannot give the same
    // remainder as the radians.
    EXPECT_LE(std::fabs(copy->rotation()), 2 * kPi);
    EXPECT_LE(std::fabs(copy->oblique()), 2 * kPi);
    // Within a turn, the angles go through both formats as they are.
    for (const auto& again : {dwgCopy(*copy), dxfCopy(*copy)}) {
      // Exact again: once reduced, an angle must not drift when it is filed another time.
      EXPECT_EQ(again->rotation(), copy->rotation());
      EXPECT_EQ(again->oblique(), copy->oblique());
    }
  }
}
