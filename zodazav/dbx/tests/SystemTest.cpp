// The structural system from its records: type, gravity, frame, unit
// factor, extents, the display settings and their record.
#include "AssertionRecorder.h"
#include "MemZtb.h"

#include "doc.h"
#include "serarchives.h"
#include "vissettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using krv::System;

namespace {

// A record 10/0 of 352 bytes with the given codes and an x axis of length xLen.
MemZtb::Bytes system10_0(int iprob, int iachs, float xLen = 1.0f)
{
  krv::tagZTB_SYST syst;
  std::memset(&syst, 0, sizeof syst);
  syst.iprob = iprob;
  syst.iachs = iachs;
  const float tg[12] = {0, 0, 0, xLen, 0, 0, 0, xLen, 0, 0, 0, xLen};
  std::memcpy(syst.m_tg, tg, sizeof tg);
  const auto* p = reinterpret_cast<const unsigned char*>(&syst);
  return MemZtb::Bytes(p, p + sizeof syst);
}

int raisedCount(const std::wstring& expression)
{
  int n = 0;
  for (const auto& a : AssertionRecorder::raised())
    n += a.expression == expression;
  return n;
}

bool near(const AcGeVector3d& a, const AcGeVector3d& b) { return (a - b).length() < 1e-9; }

class SystemTest : public ::testing::Test {
protected:
  AssertionRecorder recorder;
  MemZtb db;
  System system;
};

TEST_F(SystemTest, TypeThreeWithGravityAlongMinusZKeepsTheFrame)
{
  db.put(10, 0, {system10_0(35, -3)});
  ASSERT_TRUE(system.updateFrom(db));
  EXPECT_EQ(system.get_type(), krv::SYSTEM_3);
  EXPECT_TRUE(system.xformWcs2Ztb().isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_TRUE(near(system.gravityDirectionVector(), AcGeVector3d(0, 0, -1)));
  EXPECT_EQ(system.get_type(), krv::SYSTEM_3);
  int igres = 0;
  std::memcpy(&igres, system.record10_0().data + 20, 4);
  EXPECT_EQ(igres, 28);
}

TEST_F(SystemTest, AFrameWithoutAxisAlongXGetsAHalfTurnAboutGravity)
{
  db.put(10, 0, {system10_0(0, -1)});
  ASSERT_TRUE(system.updateFrom(db));
  AcGeVector3d x, y, z;
  system.getCoordinateSystem(x, y, z);
  EXPECT_TRUE(near(z, AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(near(system.xformWcs2Ztb() * AcGeVector3d(0, 0, -1), AcGeVector3d(-1, 0, 0)));

  System upright;
  MemZtb db2;
  db2.put(10, 0, {system10_0(0, 2)});
  ASSERT_TRUE(upright.updateFrom(db2));
  upright.getCoordinateSystem(x, y, z);
  EXPECT_TRUE(near(x, AcGeVector3d(1, 0, 0)));
}

TEST_F(SystemTest, GravityOfTheDatabaseAxisCodeInWorldCoordinates)
{
  EXPECT_TRUE(near(system.gravityDirectionVectorWcs2(), AcGeVector3d(0, 0, -1)));
  const struct {
    int iprob, iachs;
    AcGeVector3d database;
  } cases[] = {{35, -3, {0, 0, -1}}, {35, 3, {0, 0, 1}}, {0, -1, {-1, 0, 0}}, {0, 2, {0, 1, 0}}, {10, -2, {0, -1, 0}}};
  for (const auto& c : cases) {
    System s;
    MemZtb records;
    records.put(10, 0, {system10_0(c.iprob, c.iachs)});
    ASSERT_TRUE(s.updateFrom(records));
    EXPECT_TRUE(near(s.gravityDirectionVector(), c.database)) << c.iachs;
    // The database gravity seen in the drawing, wherever the frame turned it.
    const AcGeVector3d world = s.gravityDirectionVectorWcs2();
    EXPECT_NEAR(world.length(), 1.0, 1e-12);
    EXPECT_TRUE(near(s.converter().normalToZtb(world), c.database)) << c.iachs;
    EXPECT_TRUE(near(world, s.gravityDirectionVectorWcs())) << c.iachs;
  }
}

TEST_F(SystemTest, TheUnitComesFromTheFrameOrFromRecord10_102)
{
  const struct {
    float xLen;
    int code;
    double factor;
  } cases[] = {{0.01f, 15, 0.01f}, {0.0104f, 15, 0.0104f}, {0.5f, 13, 0.5}, {1.0f, 13, 1.0}};
  for (const auto& c : cases) {
    MemZtb d;
    d.put(10, 0, {system10_0(35, -3, c.xLen)});
    System s;
    ASSERT_TRUE(s.updateFrom(d));
    EXPECT_EQ(s.drawingUnit(), c.code) << c.xLen;
    EXPECT_NEAR(s.scaleWcs2Ztb(), c.factor, 1e-7) << c.xLen;
  }
  krv::PersistentSystemInfo old;
  old.version = 1;
  old.drawingUnit = 16;
  old.drawing_unit_wcs2ztb = 7.0;
  const auto* p = reinterpret_cast<const unsigned char*>(&old);
  db.put(10, 0, {system10_0(35, -3)});
  db.put(10, 102, {MemZtb::Bytes(p, p + sizeof old)});
  ASSERT_TRUE(system.updateFrom(db));
  EXPECT_DOUBLE_EQ(system.scaleWcs2Ztb(), 0.001);
  EXPECT_DOUBLE_EQ(system.converter().toZtb(1000.0), 1.0);
}

TEST_F(SystemTest, BadCodesAreReportedAndMissingRecordsGiveDefaults)
{
  db.put(10, 0, {system10_0(9, -3)});
  ASSERT_TRUE(system.updateFrom(db));
  AssertionRecorder::raised().clear();
  EXPECT_EQ(system.get_type(), krv::RAUM);
  EXPECT_EQ(raisedCount(L"iprob != 9"), 1);
  EXPECT_EQ(raisedCount(L"false"), 1);

  System empty;
  MemZtb none;
  EXPECT_FALSE(empty.updateFrom(none));
  AcGePoint3d lo, hi;
  empty.getExtents(lo, hi);
  EXPECT_EQ(lo, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(hi, AcGePoint3d(20, 20, 0));

  // A record too short for its frame is reported and nothing beyond it read.
  System shortOne;
  MemZtb shortDb;
  MemZtb::Bytes bytes = system10_0(35, -3);
  bytes.resize(40);
  shortDb.put(10, 0, {bytes});
  AssertionRecorder::raised().clear();
  EXPECT_TRUE(shortOne.updateFrom(shortDb));
  EXPECT_EQ(raisedCount(L"m_data_10_0.size() > (offsetof(typeZTB_SYST,m_tg) + sizeof((syst).m_tg))"), 1);
  EXPECT_EQ(shortOne.get_type(), krv::SYSTEM_3);
}

// A display record 0/98 too short for its scaling value is reported with the
// layout's own condition and the value's offset and size; one long enough is
// not.
TEST_F(SystemTest, AShortDisplayRecordIsReportedWithItsLayoutCondition)
{
  const std::wstring condition =
      L"newVisData.size() > (offsetof(legacy::typeSymbolSetup,globalScalingValue) + "
      L"sizeof((*newVisData.cast<legacy::typeSymbolSetup*>()).globalScalingValue))";
  for (const std::size_t size : {std::size_t(3224), std::size_t(3225)}) {
    SCOPED_TRACE(size);
    MemZtb records;
    records.put(10, 0, {system10_0(35, -3)});
    records.put(0, 98, {MemZtb::Bytes(size, 0)});
    System read;
    AssertionRecorder::raised().clear();
    EXPECT_TRUE(read.updateFrom(records));
    EXPECT_EQ(raisedCount(condition), size <= 3224 ? 1 : 0);
    for (const auto& a : AssertionRecorder::raised()) {
      if (a.expression != condition)
        continue;
      EXPECT_EQ(a.level, krv::smartassert::AL_ERROR);
      EXPECT_EQ(a.values, (std::map<std::wstring, std::wstring>{{L"3216", L"3216"}, {L"8", L"8"}}));
    }
  }
}

TEST_F(SystemTest, FreshDisplaySettingsAndTheirRecord)
{
  const krv::settings::Settings& t = system.visSettings();
  EXPECT_EQ(t.getSwitch(61), 1);
  EXPECT_EQ(t.getSwitch(62), 1);
  EXPECT_EQ(t.getSwitch(63), 0);
  EXPECT_DOUBLE_EQ(t.getRawSize(151).value, 3.0);
  EXPECT_EQ(t.getRawSize(151).flags, 2u);
  const krv::ColourRGBA c = t.getColour(106);
  EXPECT_DOUBLE_EQ(c.red, 0.9);
  EXPECT_DOUBLE_EQ(c.blue, 0.5);
  EXPECT_EQ(t.getVersion(), 15u);

  krv::serialization::BinaryOutArchive out;
  krv::doc::saveVisSettings(t, out);
  EXPECT_EQ(out.marker(), 3920u);
  EXPECT_EQ(krv::settings::Settings::from(krv::ColourRGBA(0.5, 0.25, 1, 0)), 0x7F3FFF00u);
}

TEST_F(SystemTest, AStoredTableOfVersion10RunsTheLaterSteps)
{
  db.put(10, 0, {system10_0(35, -3)});
  krv::settings::Settings stored(&krv::doc::initVisSettings);
  stored.setColour(59, krv::Colours::Blue);
  stored.setSwitch(6, 0);
  stored.setSize(151, krv::settings::size{0, 1.0});
  krv::serialization::BinaryOutArchive out;
  krv::doc::saveVisSettings(stored, out);
  MemZtb::Bytes record(out.data(), out.data() + out.marker());
  const std::int32_t ten = 10;
  std::memcpy(record.data() + 4, &ten, 4);
  db.put(10, 100, {record});
  ASSERT_TRUE(system.updateFrom(db));
  ASSERT_TRUE(system.updateVisFrom(db));
  const krv::settings::Settings& t = system.visSettings();
  EXPECT_DOUBLE_EQ(t.getColour(59).red, 1.0);
  EXPECT_DOUBLE_EQ(t.getColour(59).blue, 0.0);
  EXPECT_EQ(t.getSwitch(6), 0);
  EXPECT_DOUBLE_EQ(t.getRawSize(151).value, 3.0);
  EXPECT_EQ(t.getRawSize(155).flags, 2u);
}

TEST_F(SystemTest, ARecordWithCountsBeyondItsBytesLeavesTheTable)
{
  krv::settings::Settings table(&krv::doc::initVisSettings);
  table.setColour(0, krv::Colours::Green);
  const std::int32_t header[] = {1, 15, 300};
  krv::serialization::BinaryInArchive in(header, sizeof header);
  EXPECT_EQ(krv::doc::loadVisSettings(table, in), 0);
  EXPECT_DOUBLE_EQ(table.getColour(0).green, 1.0);
  EXPECT_DOUBLE_EQ(table.getColour(0).red, 0.0);

  const std::int32_t tooMany[] = {1, 15, 301};
  krv::serialization::BinaryInArchive in2(tooMany, sizeof tooMany);
  EXPECT_EQ(krv::doc::loadVisSettings(table, in2), 0);
}

TEST(BinaryArchive, ValuesAreLittleEndianWithoutTags)
{
  AssertionRecorder recorder;
  krv::serialization::BinaryOutArchive out;
  out & std::wstring(L"AB") & std::string("AB");
  const unsigned char expected[] = {2, 0, 0, 0, 0x41, 0, 0, 0, 0x42, 0, 0, 0, 2, 0, 0, 0, 0x41, 0x42};
  ASSERT_EQ(out.marker(), sizeof expected);
  EXPECT_EQ(std::memcmp(out.data(), expected, sizeof expected), 0);

  std::wstring wide;
  std::string narrow;
  krv::serialization::BinaryInArchive in(out.data(), out.marker());
  in & wide & narrow;
  EXPECT_EQ(wide, L"AB");
  EXPECT_EQ(narrow, "AB");
  int more = 0;
  const std::uint64_t at = in.marker();
  EXPECT_THROW(in & more, krv::Exception);
  EXPECT_EQ(in.marker(), at);
}

}  // namespace
