// The calculation object: main axes clipped to the extent of the cross
// section, its circles and texts, its record, snaps and cloning.
#include "BrisvaneTestSupport.h"
#include "DrawSupport.h"
#include "KRV_Yqxcalculate.h"
#include "KRV_YqxmainFrame.h"

#include "db/dbidmap.h"
#include "filer/dwgfiler.h"
#include "gi/textmetric.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tests the calculation object against one fixed extent, centre and shear centre, so that lengths
// and points can be worked out by hand. The geometry is first asked for directly, then read from
// the display list of an appended object. Faults that the object only reports are checked through
// the count of raised assertions. The remaining tests write and read its record through a memory
// filer and try snaps and cloning.
class CalculateTest : public yqxtest::CrossSectionDbTest {
protected:
  AcDbObjectId frame(const AcGePoint3d& maximum, const AcGePoint3d& minimum, double scale = 1.0)
  {
    auto* f = new KRV_YqxmainFrame();
    f->setPointMaMi(maximum, minimum);
    f->setCurrentScaleFactor(scale);
    return append(f);
  }
};

// The extent is 10 wide and 8 high, so its diagonal is the square root of 164, about 12.81. Both
// axes of the object pass through kC.
const AcGePoint3d kMax(11, 9, 0), kMin(1, 1, 0), kC(4, 3, 0), kSC(6, 5, 0);

bool near(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return a.distanceTo(b) < 1e-9;
}

}  // namespace

TEST_F(CalculateTest, MainAxesAreClippedToTheEnlargedExtent)
{
  struct Case {
    double angle;
    AcGePoint3d first[2];
    AcGePoint3d second[2];
  };
  const double pi = std::acos(-1.0);
  // Each side moves out by 5 per cent of the extent: x runs from 1 - 0.5 to 11 + 0.5 and y from 1
  // - 0.4 to 9 + 0.4. At angle 0 the first axis is the level one through y = 3 and the second the
  // upright one through x = 4.
  const Case cases[] = {
      {0.0, {{0.5, 3, 0}, {11.5, 3, 0}}, {{4, 0.6, 0}, {4, 9.4, 0}}},
      // Turned upright, the first axis meets the bottom and the top edge.
      {pi / 2, {{4, 0.6, 0}, {4, 9.4, 0}}, {{0.5, 3, 0}, {11.5, 3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const KRV_Yqxcalculate calc(kC, kSC, AcDbObjectId::kNull, c.angle);
    AcGePoint3d f1, f2, s1, s2;
    calc.getPointsOfMainAxis(f1, f2, s1, s2, kMax, kMin, 0.1 * kMax.distanceTo(kMin));
    EXPECT_TRUE(near(f1, c.first[0]) && near(f2, c.first[1])) << f1.x << "," << f1.y << " " << f2.x << "," << f2.y;
    EXPECT_TRUE(near(s1, c.second[0]) && near(s2, c.second[1])) << s1.x << "," << s1.y << " " << s2.x << "," << s2.y;
  }
  // Without an extent the axes keep their half-length of five sizes.
  const KRV_Yqxcalculate calc(kC, kSC, AcDbObjectId::kNull, 0.0);
  AcGePoint3d f1, f2, s1, s2;
  // A maximum at the origin lies below the minimum and counts as no extent. At size 1 the ends are
  // then 5 away from (4, 3), and here the first axis starts at its right end, while the clipped
  // one starts at the left.
  calc.getPointsOfMainAxis(f1, f2, s1, s2, AcGePoint3d::kOrigin, kMin, 1.0);
  EXPECT_TRUE(near(f1, AcGePoint3d(9, 3, 0)));
  EXPECT_TRUE(near(f2, AcGePoint3d(-1, 3, 0)));
  EXPECT_TRUE(near(s1, AcGePoint3d(4, -2, 0)));
  EXPECT_TRUE(near(s2, AcGePoint3d(4, 8, 0)));
}

TEST_F(CalculateTest, DrawsCirclesTextsAndAxesSizedByTheMainFrame)
{
  const AcDbObjectId id = append(new KRV_Yqxcalculate(kC, kSC, frame(kMax, kMin, 2.0), 0.0));
  const plat::gi::DisplayList list = yqxtest::draw(db, id);
  // The size is a tenth of the frame's diagonal, about 1.28, which makes the radii about 0.16 and
  // 0.19. The frame's scale factor of 2 does not enter.
  const double d = 0.1 * std::sqrt(164.0);
  const auto arcs = yqxtest::all<plat::gi::Arc>(list);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_TRUE(near(arcs[0]->center, kC));
  EXPECT_NEAR(arcs[0]->major.length(), 0.125 * d, 1e-12);
  EXPECT_TRUE(near(arcs[1]->center, kSC));
  EXPECT_NEAR(arcs[1]->major.length(), 0.15 * d, 1e-12);
  const auto texts = yqxtest::all<plat::gi::Text>(list);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(plat::gi::shownText(texts[0]->text.c_str(), -1, texts[0]->raw), L"C");
  EXPECT_EQ(plat::gi::shownText(texts[1]->text.c_str(), -1, texts[1]->raw), L"SC");
  const auto lines = yqxtest::all<plat::gi::Polyline>(list);
  ASSERT_EQ(lines.size(), 2u);
  // The clipped lengths: 11.5 - 0.5 = 11 for the first axis and 9.4 - 0.6 = 8.8 for the second.
  EXPECT_NEAR(lines[0]->points.at(0).distanceTo(lines[0]->points.at(1)), 11.0, 1e-9);
  EXPECT_NEAR(lines[1]->points.at(0).distanceTo(lines[1]->points.at(1)), 8.8, 1e-9);
  EXPECT_EQ(raised(L"!this->m_idMainFrame.isNull()"), 0);
  EXPECT_EQ(raised(L"mainFrame.object()"), 0);
}

TEST_F(CalculateTest, WithoutMainFrameTheSizeIsOne)
{
  const AcDbObjectId id = append(new KRV_Yqxcalculate(kC, kSC, AcDbObjectId::kNull, 0.0));
  const plat::gi::DisplayList list = yqxtest::draw(db, id);
  const auto arcs = yqxtest::all<plat::gi::Arc>(list);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_NEAR(arcs[0]->major.length(), 0.125, 1e-12);
  EXPECT_NEAR(arcs[1]->major.length(), 0.15, 1e-12);
  const auto lines = yqxtest::all<plat::gi::Polyline>(list);
  ASSERT_EQ(lines.size(), 2u);
  // At size 1 the half-length is 5, so the axis is 10 long and no extent clips it.
  EXPECT_NEAR(lines[0]->points.at(0).distanceTo(lines[0]->points.at(1)), 10.0, 1e-9);
  // The count runs on through the test: one draw without a frame gives 1, and the default object's
  // draw below makes it 2.
  EXPECT_EQ(raised(L"!this->m_idMainFrame.isNull()"), 1);

  // A default object draws nothing of its own and snaps to the origin twice.
  const AcDbObjectId hidden = append(new KRV_Yqxcalculate());
  EXPECT_TRUE(yqxtest::draw(db, hidden).empty());
  EXPECT_EQ(raised(L"!this->m_idMainFrame.isNull()"), 2);
  KRV_Yqxcalculate calc;
  AcGePoint3dArray points;
  AcDbIntArray ids;
  EXPECT_EQ(calc.getOsnapPoints(AcDb::kOsModeCen, 0, kC, kC, AcGeMatrix3d(), points, ids), Acad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points[0], AcGePoint3d::kOrigin);
  EXPECT_EQ(points[1], AcGePoint3d::kOrigin);

  // An id that names no main frame: reported, drawn at size one.
  const AcDbObjectId other = append(new KRV_Yqxcalculate(kC, kSC, hidden, 0.0));
  const plat::gi::DisplayList otherList = yqxtest::draw(db, other);
  const auto otherArcs = yqxtest::all<plat::gi::Arc>(otherList);
  ASSERT_EQ(otherArcs.size(), 2u);
  EXPECT_NEAR(otherArcs[0]->major.length(), 0.125, 1e-12);
  EXPECT_EQ(raised(L"mainFrame.object()"), 1);
}

TEST_F(CalculateTest, RecordRoundTripAndNewerVersion)
{
  const AcDbObjectId frameId = frame(kMax, kMin);
  const KRV_Yqxcalculate calc(kC, kSC, frameId, 0.25);
  KRV_Yqxcalculate back;
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
  ASSERT_EQ(calc.dwgOutFields(&filer), Acad::eOk);
  // No host part: the record starts with the version and ends with the marker.
  filer.rewind();
  Adesk::Int32 version = 0;
  filer.readInt32(&version);
  EXPECT_EQ(version, 110);
  filer.rewind();
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  EXPECT_TRUE(back.isVisible());
  EXPECT_EQ(back.getFirstPoint(), kC);
  EXPECT_EQ(back.getSecondPoint(), kSC);
  EXPECT_EQ(back.getIdMainFrame(), frameId);
  EXPECT_EQ(back.getMainAxisAngle(), 0.25);
  Adesk::Int32 marker = 0;
  // The filer is stepped by whole values, so one step back from the end stands before the complete
  // marker.
  filer.seek(-1, AcDb::kSeekFromEnd);
  filer.readInt32(&marker);
  EXPECT_EQ(marker, 123456789);

  // One above the version 110 that is written. The object must give up at the version and not take
  // the true that follows, so it stays invisible.
  plat::MemoryDwgFiler newer;
  newer.writeInt32(111);
  newer.writeBool(true);
  newer.rewind();
  KRV_Yqxcalculate refused;
  EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_FALSE(refused.isVisible());

  // A failed field ends the record with its status.
  plat::MemoryDwgFiler broken;
  // The version is accepted here, but the next value is a double where the record has another kind
  // of field, so the failure comes from the field and not from the version.
  broken.writeInt32(110);
  broken.writeDouble(1.0);
  broken.rewind();
  EXPECT_EQ(refused.dwgInFields(&broken), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(raised(L"es == es2"), 1);
}

TEST_F(CalculateTest, SnapsAndCloning)
{
  const KRV_Yqxcalculate calc(kC, kSC, frame(kMax, kMin), 0.0);
  AcGePoint3dArray points;
  AcDbIntArray ids;
  EXPECT_EQ(calc.getOsnapPoints(AcDb::kOsModeNode, 0, kC, kC, AcGeMatrix3d(), points, ids), Acad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points[0], kC);
  EXPECT_EQ(points[1], kSC);

  // Emptied so that the length tested after the refused mode shows only what that call added.
  points.setLogicalLength(0);
  EXPECT_EQ(calc.getOsnapPoints(AcDb::kOsModeTan, 0, kC, kC, AcGeMatrix3d(), points, ids), Acad::eInvalidInput);
  EXPECT_EQ(points.length(), 0);

  // Nearest: the second axis's point first, then the first axis's.
  EXPECT_EQ(calc.getOsnapPoints(AcDb::kOsModeNear, 0, AcGePoint3d(5, 4, 0), kC, AcGeMatrix3d(), points, ids),
            Acad::eInvalidInput);
  ASSERT_EQ(points.length(), 2);
  EXPECT_TRUE(near(points[0], AcGePoint3d(4, 4, 0)));
  EXPECT_TRUE(near(points[1], AcGePoint3d(5, 3, 0)));

  const AcDbObjectId id = append(new KRV_Yqxcalculate(kC, kSC, AcDbObjectId::kNull, 0.0));
  KRV_Yqxcalculate* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
  AcDbIdMapping map;
  // Starts as a pointer that is not null, so that the null found afterwards must have been set by
  // deepClone. The status is eOk all the same: the object is left out of a copy without an error.
  AcDbObject* clone = reinterpret_cast<AcDbObject*>(opened);
  EXPECT_EQ(opened->deepClone(nullptr, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  opened->close();
}
