// Placements on a primary axis, answered for its secondary axes too, found
// by station, UID and name, removed with or without their element, and
// secondary axes numbered and removed through their kind-104 records.
#include "CompanionDouble.h"
#include "PlacementSupport.h"

#include "KRV_VUVTransactionManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using krv::KRV_VURN_Axis;

// Lays out the start of a record as the axis reads it: the kind in bytes 0 to 3, the secondary
// axis's number in bytes 4 to 7, both in the machine's byte order, zeros after that.
krv::Blob secondaryRecord(std::int32_t number)
{
  unsigned char bytes[16] = {};
  const std::int32_t kind = 104;
  std::memcpy(bytes, &kind, 4);
  std::memcpy(bytes + 4, &number, 4);
  return krv::Blob(bytes, sizeof(bytes));
}

// Each test starts from one primary axis with placements B and A and one secondary axis that holds
// no placements and knows its primary by id. Every object is closed again by the end of the setup,
// so a test can open any of them in the mode it needs.
class AxisPlacementsTest : public vurntest::AxisDbTest {
protected:
  void SetUp() override
  {
    AxisDbTest::SetUp();
    auto* axis = new KRV_VURN_Axis;
    axisId = append(axis);
    // Stations 8.0 and 8.03125 are exact in binary, so the borderline distances tested later carry
    // no rounding. B is added before A, so results in UID order cannot be mistaken for results in
    // insertion order.
    pointB = append(vurntest::newPlacedPoint(axisId, 8.0, L"PB"));
    pointA = append(vurntest::newPlacedPoint(axisId, 8.03125, L"PA"));
    KRV_VURN_Axis* open = openAxis(axisId, AcDb::kForWrite);
    ASSERT_TRUE(open);
    // The points already name the axis; this gives the axis its own side of the link, the map from
    // UID to point.
    EXPECT_EQ(vurntest::readPlacements(*open, "X1", {{"B", pointB}, {"A", pointA}}), Acad::eOk);
    open->close();

    auto* secondary = new KRV_VURN_Axis;
    secondary->setType(KRV_VURN_Axis::T_SECONDARY);
    secondary->setSecondaryAxisName('B');
    secondary->setPrimaryAxisId(axisId);
    secondaryId = append(secondary);
    // Checks raised while setting up would otherwise be counted by the tests.
    AssertionRecorder::raised().clear();
  }

  static KRV_VURN_Axis* openAxis(const AcDbObjectId& id, AcDb::OpenMode mode)
  {
    AcDbObject* object = nullptr;
    // A failed open gives null, which the last test relies on for an erased axis.
    if (acdbOpenObject(object, id, mode) != Acad::eOk) return nullptr;
    return KRV_VURN_Axis::cast(object);
  }

  AcDbObjectId axisId, secondaryId, pointA, pointB;
};

TEST_F(AxisPlacementsTest, PlacementsAreFoundByStationInUidOrder)
{
  // The secondary axis has to give the same answers as the primary, though it was given nothing
  // but the primary's id.
  for (const AcDbObjectId& id : {axisId, secondaryId}) {
    KRV_VURN_Axis* axis = openAxis(id, AcDb::kForRead);
    ASSERT_TRUE(axis);
    struct Case {
      double s;
      AcDbObjectId expected;
    };
    // 8.015625 is 1/64 from both placements, and A wins as the first in UID order. 8.0625 is 1/32
    // past A and 7.96875 is 1/32 before B, both still found; 8.09375 is 1/16 past A and finds
    // nothing.
    for (const Case& c : {Case{8.015625, pointA}, Case{8.0625, pointA}, Case{7.96875, pointB}, Case{8.09375, {}}}) {
      SCOPED_TRACE(c.s);
      AcDbObjectId found;
      EXPECT_EQ(axis->getPlacementAtS(c.s, found), c.expected.isNull() ? Acad::eInvalidInput : Acad::eOk);
      EXPECT_EQ(found, c.expected);
      EXPECT_EQ(axis->getPlacementAtS(c.s), c.expected);
    }
    EXPECT_EQ(axis->getPlacementCount(), 2u);
    EXPECT_EQ(axis->getPlacementIds(), (std::set<AcDbObjectId>{pointA, pointB}));
    EXPECT_EQ(axis->getPlacementNames(), (std::set<std::string>{"PA", "PB"}));
    EXPECT_EQ(axis->getPlacementByName("PB"), pointB);
    EXPECT_TRUE(axis->getPlacementByName("PC").isNull());
    EXPECT_EQ(axis->getPlacementByUID("A"), pointA);
    std::string uid = "kept";
    EXPECT_EQ(axis->getPlacementUID(pointB, uid), Acad::eOk);
    EXPECT_EQ(uid, "B");
    // The preset text shows that a failed lookup leaves the caller's string as it was.
    uid = "kept";
    EXPECT_EQ(axis->getPlacementUID(axisId, uid), Acad::eInvalidInput);
    EXPECT_EQ(uid, "kept");
    std::vector<std::string> visited;
    axis->for_each_placement(
        [&](const krv::Plugin_Axis_Placement& plc, const std::string& u) { visited.push_back(u + ":" + std::to_string(plc.getS())); });
    EXPECT_EQ(visited, (std::vector<std::string>{"A:8.031250", "B:8.000000"}));
    // An empty handler is reported by one check instead of being called.
    axis->for_each_placement({});
    EXPECT_EQ(vurntest::axisRaised(L"handler"), 1);
    axis->close();
    // The next axis expects exactly one handler check of its own, so the count starts again from
    // zero.
    AssertionRecorder::raised().clear();
  }
  EXPECT_EQ(vurntest::axisRaised(), 0);
}

TEST_F(AxisPlacementsTest, SecondaryAxisWithoutItsPrimaryAnswersEmpty)
{
  vurntest::AxisExtension axes;
  KRV_VURN_Axis* primary = openAxis(axisId, AcDb::kForWrite);
  ASSERT_TRUE(primary);
  // The secondary axis still holds the id of the primary, which now leads to an erased object.
  primary->erase();
  primary->close();
  KRV_VURN_Axis* axis = openAxis(secondaryId, AcDb::kForRead);
  ASSERT_TRUE(axis);
  EXPECT_TRUE(axis->getPlacements().empty());
  EXPECT_TRUE(axis->getPlacementAtS(8.0).isNull());
  // Two queries were made, and each reports both checks once, which gives two of each.
  EXPECT_EQ(vurntest::axisRaised(L"primary_axis"), 2);
  EXPECT_EQ(vurntest::axisRaised(L"primary_axis && primary_axis->m_primary_axis_data"), 2);
  axis->close();
}

TEST_F(AxisPlacementsTest, RemovingAPlacementWithAndWithoutItsElement)
{
  vurntest::PointExtension points;
  KRV_VURN_Axis* axis = openAxis(axisId, AcDb::kForWrite);
  ASSERT_TRUE(axis);
  // With false the point leaves the axis but stays in the database; with true it is erased as
  // well. A second call finds no such placement and returns false in either mode.
  EXPECT_TRUE(axis->removePlacement(pointB, false));
  EXPECT_FALSE(axis->removePlacement(pointB, false));
  EXPECT_TRUE(axis->removePlacement(pointA, true));
  EXPECT_FALSE(axis->removePlacement(pointA, true));
  EXPECT_EQ(axis->getPlacementCount(), 0u);
  axis->close();
  AcDbObject* object = nullptr;
  EXPECT_EQ(acdbOpenObject(object, pointB, AcDb::kForRead), Acad::eOk);
  if (object) object->close();
  EXPECT_EQ(acdbOpenObject(object, pointA, AcDb::kForRead), Acad::eWasErased);
}

TEST_F(AxisPlacementsTest, ErasingAPlacedPointTakesItOffTheAxis)
{
  vurntest::PointExtension points;
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, pointB, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(object->erase(), Acad::eOk);
  object->close();
  // The axis is opened after the point is erased and closed, so the missing entry is the work of
  // the erase, not of a call on the axis.
  KRV_VURN_Axis* axis = openAxis(axisId, AcDb::kForRead);
  ASSERT_TRUE(axis);
  EXPECT_EQ(axis->getPlacements(), (std::map<std::string, AcDbObjectId>{{"A", pointA}}));
  axis->close();
}

TEST_F(AxisPlacementsTest, SecondaryAxesAreNumberedAndRemovedThroughTheirRecords)
{
  vurntest::AxisExtension axes;
  KRV_VURN_Axis* axis = openAxis(axisId, AcDb::kForWrite);
  ASSERT_TRUE(axis);
  axis->setBlobs({secondaryRecord(1), secondaryRecord(2), secondaryRecord(3), secondaryRecord(3), secondaryRecord(2)});
  // The set holds the numbers themselves, not letters, and the repeated 2 and 3 collapse into one
  // entry each.
  EXPECT_EQ(axis->enumerateSecondaryAxisIds(), (std::set<char>{1, 2, 3}));
  // The secondary axis is named B, which is number 2 (66 - 64). The first record with that number
  // goes and the later one stays, so 1, 2, 3, 3, 2 becomes 1, 3, 3, 2.
  EXPECT_TRUE(axis->removeSecondaryAxis(secondaryId, true));
  std::vector<std::int32_t> numbers;
  for (const krv::Blob& b : axis->getBlobs()) {
    std::int32_t n = 0;
    krv::ztbaxis::recordSecondInteger(b, n);
    numbers.push_back(n);
  }
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 3, 3, 2}));
  axis->close();
  AcDbObject* object = nullptr;
  EXPECT_EQ(acdbOpenObject(object, secondaryId, AcDb::kForRead), Acad::eWasErased);

  KRV_VURN_Axis* secondary = openAxis(secondaryId, AcDb::kForRead);
  EXPECT_FALSE(secondary);
  AssertionRecorder::raised().clear();
  KRV_VURN_Axis loose;
  loose.setType(KRV_VURN_Axis::T_SECONDARY);
  // Asked of a secondary axis, the call raises a check and returns an empty set; it does not
  // throw.
  EXPECT_TRUE(loose.enumerateSecondaryAxisIds().empty());
  EXPECT_EQ(vurntest::axisRaised(L"m_type == T_PRIMARY"), 1);
}

}  // namespace
