// Axis names and record keys: packing, the secondary letter, the placement
// identifier of a placement record, and the names an axis answers through
// its primary axis.
#include "CompanionDouble.h"
#include "KRV_VURN_Axis.h"
#include "VurnTestSupport.h"
#include "ztbaxis.h"

#include "db/dbentity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using krv::KRV_VURN_Axis;
namespace ztbaxis = krv::ztbaxis;

using AxisNamesTest = vurntest::AxisDbTest;

TEST_F(AxisNamesTest, NamesPackIntoKeysAndBack)
{
  struct Case {
    const char* name;
    unsigned int packed;
    char letter;
    std::vector<std::wstring> assertions;
  };
  const Case cases[] = {
      {"A", 0x20202041u, 0, {}},
      {"X1", 0x20203158u, 0, {}},
      {"ABCD", 0x44434241u, 0, {}},
      {"ABCDE", 0x44434241u, 0, {}},
      {"X1.B", 0x20203158u, 'B', {}},
      {".B", 0x20202020u, 'B', {L"p > 0", L"!axisName.empty()"}},
      {"", 0u, 0, {L"!name.empty()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssertionRecorder::raised().clear();
    const std::pair<int, char> key = ztbaxis::kwl_and_subid(c.name);
    EXPECT_EQ(static_cast<unsigned int>(key.first), c.packed);
    EXPECT_EQ(key.second, c.letter);
    std::vector<std::wstring> raised;
    for (const auto& a : AssertionRecorder::raised()) raised.push_back(a.expression);
    EXPECT_EQ(raised, c.assertions);
    EXPECT_EQ(static_cast<unsigned int>(ztbaxis::kwl(c.name)), c.packed);
  }
  AssertionRecorder::raised().clear();
  EXPECT_THROW(ztbaxis::kwl_and_subid("A."), std::out_of_range);
  EXPECT_EQ(vurntest::axisRaised(L"p < name.size()-1"), 1);

  EXPECT_EQ(ztbaxis::name({12345, 0x20202041}), "A");
  EXPECT_EQ(ztbaxis::name(std::make_pair(0, 0x20202041), 'C'), "A.C");
  EXPECT_EQ(ztbaxis::name(std::string("A"), 0), "A");
  EXPECT_EQ(ztbaxis::name({0, ztbaxis::kwl(" X1")}), " X1");
}

// The record form and the block form read the same word, at byte 32 of the
// 188 bytes the block holds.
TEST_F(AxisNamesTest, PlacementIdentifierOfARecord)
{
  const struct {
    const char word[5];
    const char* id;
  } cases[] = {{" P1 ", "P1"}, {"Q\0Z ", "Q"}, {"\tAB\n", "AB"}, {"    ", ""}, {"WXYZ", "WXYZ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ztbaxis::typeZTB_AXIS_PLC record{};
    std::memcpy(&record.idp, c.word, 4);
    EXPECT_EQ(ztbaxis::placement::idp(record), c.id);
    std::vector<unsigned char> bytes(188, 0);
    std::memcpy(bytes.data() + 32, c.word, 4);
    EXPECT_EQ(ztbaxis::placement::idp(krv::Blob(bytes.data(), bytes.size())), c.id);
    EXPECT_EQ(std::memcmp(&record, bytes.data(), sizeof(record)), 0);
  }
  EXPECT_EQ(vurntest::axisRaised(), 0);
  std::vector<unsigned char> bytes(188, 0);
  EXPECT_EQ(ztbaxis::placement::idp(krv::Blob(bytes.data(), 100)), "");
  EXPECT_EQ(vurntest::axisRaised(L"b.size() >= sizeof(typeZTB_AXIS_PLC)"), 1);
}

TEST_F(AxisNamesTest, SecondaryAxesAreNamedThroughTheirPrimaryAxis)
{
  vurntest::AxisExtension companion;
  auto* primary = new KRV_VURN_Axis;
  primary->setType(KRV_VURN_Axis::T_PRIMARY);
  primary->setPrimaryAxisName("X1");
  const AcDbObjectId primaryId = append(primary);
  auto* secondary = new KRV_VURN_Axis;
  secondary->setType(KRV_VURN_Axis::T_SECONDARY);
  secondary->setSecondaryAxisName('C');
  secondary->setPrimaryAxisId(primaryId);
  const AcDbObjectId secondaryId = append(secondary);

  {
    AcDbObject* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, secondaryId, AcDb::kForRead), Acad::eOk);
    const auto* axis = KRV_VURN_Axis::cast(opened);
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->fullyQualifiedAxisName(), "X1.C");
    EXPECT_EQ(axis->fullyQualifiedAxisNameParts(), std::make_pair(std::string("X1"), std::string("C")));
    EXPECT_EQ(axis->primaryAxisName(), std::string("X1"));
    EXPECT_EQ(axis->secondaryAxisId(), 3);
    opened->close();
  }
  {
    AcDbObject* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, primaryId, AcDb::kForWrite), Acad::eOk);
    const auto* axis = KRV_VURN_Axis::cast(opened);
    EXPECT_EQ(axis->fullyQualifiedAxisName(), "X1");
    EXPECT_FALSE(axis->secondaryAxisId());
    opened->erase();
    opened->close();
  }
  AcDbObject* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, secondaryId, AcDb::kForWrite), Acad::eOk);
  auto* axis = KRV_VURN_Axis::cast(opened);
  EXPECT_EQ(axis->fullyQualifiedAxisName(), "");
  EXPECT_EQ(vurntest::axisRaised(L"primary_axis"), 1);
  EXPECT_FALSE(axis->primaryAxisName());
  EXPECT_EQ(vurntest::axisRaised(L"primary_axis"), 1);
  axis->setSecondaryAxisName('a');
  EXPECT_EQ(vurntest::axisRaised(L"name >= 'A' && name <= 'Z'"), 1);
  EXPECT_EQ(axis->secondaryAxisName(), 'a');
  opened->close();
}

}  // namespace
