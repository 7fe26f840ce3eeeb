// The structural system from its records: type, gravity, frame, unit
// factor, extents, the display settings and their record.
#include "AssertionRecorder.h"
#include "LogLines.h"
#include "MemZtb.h"

#include "doc.h"
#include "serarchives.h"
#include "vissettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using krv::System;

namespace {

// A record 10/0 of 352 bytes with the given codes and an x axis of length xLen.
MemZtb::Bytes system10_0(int iprob, int iachs, float xLen = 1.0f)
{
  // The structure is zeroed first, so box, igres and the remaining fields read as 0 unless a test
  // changes the bytes.
  krv::tagZTB_SYST syst;
  std::memset(&syst, 0, sizeof syst);
  syst.iprob = iprob;
  syst.iachs = iachs;
  // The origin is zero and all three axes get the length xLen, which is how a frame expresses its
  // unit factor: 0.01 makes 100 drawing units one database unit.
  const float tg[12] = {0, 0, 0, xLen, 0, 0, 0, xLen, 0, 0, 0, xLen};
  std::memcpy(syst.m_tg, tg, sizeof tg);
  const auto* p = reinterpret_cast<const unsigned char*>(&syst);
  return MemZtb::Bytes(p, p + sizeof syst);
}

// Compares the whole expression text, so a reworded condition in the checked code changes the
// count here.
int raisedCount(const std::wstring& expression)
{
  int n = 0;
  for (const auto& a : AssertionRecorder::raised())
    n += a.expression == expression;
  return n;
}

bool near(const AcGeVector3d& a, const AcGeVector3d& b) { return (a - b).length() < 1e-9; }

// The first message of the first assertion raised with the expression.
std::wstring messageOf(const std::wstring& expression)
{
  for (const auto& a : AssertionRecorder::raised())
    if (a.expression == expression)
      return a.messages.empty() ? std::wstring() : a.messages.front();
  return L"<none>";
}

// Writes a value when all its bytes fit, and otherwise leaves the record as it is. An 8-byte value
// at offset 888 needs 896 bytes, so a 760-byte record goes without it. The type of the value
// decides how many bytes are written, which is why callers name it for bare literals.
template <class T>
void putAt(MemZtb::Bytes& record, std::size_t offset, T value)
{
  if (offset + sizeof value <= record.size())
    std::memcpy(record.data() + offset, &value, sizeof value);
}

// The recorder is the first member, so it is in place before the system is built and outlives it.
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
  // The record given in had 0 at this place. The 28 shows that the system completes its own copy
  // in memory while it works out the type.
  int igres = 0;
  std::memcpy(&igres, system.record10_0().data + 20, 4);
  EXPECT_EQ(igres, 28);
}

// With axis code -1 gravity runs along the negative database X, and the world's downward direction
// must map onto it. The frame's z axis then lies along +X.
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
  // Code 2 puts gravity along +Y. Here one axis already lies along X, so the x axis stays (1,0,0).
  db2.put(10, 0, {system10_0(0, 2)});
  ASSERT_TRUE(upright.updateFrom(db2));
  upright.getCoordinateSystem(x, y, z);
  EXPECT_TRUE(near(x, AcGeVector3d(1, 0, 0)));
}

TEST_F(SystemTest, GravityOfTheDatabaseAxisCodeInWorldCoordinates)
{
  // Without any record gravity is world -Z.
  EXPECT_TRUE(near(system.gravityDirectionVectorWcs2(), AcGeVector3d(0, 0, -1)));
  // The number of the code names the axis, 1 for X to 3 for Z, and its sign the direction: -2
  // gives (0,-1,0). The type code varies too, to show that the direction does not hang on it.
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
    // Taking the world vector back through the converter must give the database direction again,
    // which ties the converter and the gravity methods to one frame.
    EXPECT_TRUE(near(s.converter().normalToZtb(world), c.database)) << c.iachs;
    EXPECT_TRUE(near(world, s.gravityDirectionVectorWcs())) << c.iachs;
  }
}

TEST_F(SystemTest, TheUnitComesFromTheFrameOrFromRecord10_102)
{
  // Lengths near 0.01 give unit code 15, and the others here give 13. The factor itself is the
  // length found in the frame: 0.0104 stays 0.0104 and is not rounded to the 0.01 of its code.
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
  // This stored factor is a decoy. For a record of version 1 the unit code 16 decides and gives
  // 0.001, so 1000 drawing units become 1.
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
  // Loading accepts the unknown code, and it is reported when the type is asked for. Clearing in
  // between leaves just the assertions of get_type to count.
  AssertionRecorder::raised().clear();
  EXPECT_EQ(system.get_type(), krv::RAUM);
  EXPECT_EQ(raisedCount(L"iprob != 9"), 1);
  EXPECT_EQ(raisedCount(L"false"), 1);

  System empty;
  MemZtb none;
  // With no record 10/0 the update fails, but the extents can still be asked for and give the
  // default box.
  EXPECT_FALSE(empty.updateFrom(none));
  AcGePoint3d lo, hi;
  empty.getExtents(lo, hi);
  EXPECT_EQ(lo, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(hi, AcGePoint3d(20, 20, 0));

  // A record too short for its frame is reported and nothing beyond it read.
  System shortOne;
  MemZtb shortDb;
  MemZtb::Bytes bytes = system10_0(35, -3);
  // Forty bytes still hold the type code but end before the frame does. The update goes on with a
  // report, and the type can be read as usual.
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
  // This is the condition as the assertion macro records it, with the layout expressions spelled
  // out. It must match character for character.
  const std::wstring condition =
      L"newVisData.size() > (offsetof(legacy::typeSymbolSetup,globalScalingValue) + "
      L"sizeof((*newVisData.cast<legacy::typeSymbolSetup*>()).globalScalingValue))";
  // The value starts at 3216 and takes 8 bytes, so it ends at 3224. The comparison is a strict
  // one: a record of exactly 3224 bytes is reported, one more byte is enough.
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
  // Each part is multiplied by 255 and cut to a whole number: 0.5 gives 127 or 7F, 0.25 gives 63
  // or 3F. They are packed with red in the highest byte and the last part in the lowest.
  EXPECT_EQ(krv::settings::Settings::from(krv::ColourRGBA(0.5, 0.25, 1, 0)), 0x7F3FFF00u);
}

// A stored table is brought up to the current version while it is loaded. Steps newer than version
// 10 overwrite colour 59 and size 151, whereas switch 6 keeps its stored 0.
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
  // Saving writes the current version, so the bytes are patched afterwards: the version is the
  // second 32-bit number of the record. Without this the table would count as current and no step
  // would run.
  std::memcpy(record.data() + 4, &ten, 4);
  db.put(10, 100, {record});
  ASSERT_TRUE(system.updateFrom(db));
  // The display table of record 10/100 has its own update call, made once the system has its
  // record 10/0.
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
  // Colour 0 gets a known value before the load, so a table that was partly read or reset on
  // failure would show.
  table.setColour(0, krv::Colours::Green);
  // Twelve bytes announce 300 entries and then end. The load answers 0 and must find this out
  // before it changes the table.
  const std::int32_t header[] = {1, 15, 300};
  krv::serialization::BinaryInArchive in(header, sizeof header);
  EXPECT_EQ(krv::doc::loadVisSettings(table, in), 0);
  EXPECT_DOUBLE_EQ(table.getColour(0).green, 1.0);
  EXPECT_DOUBLE_EQ(table.getColour(0).red, 0.0);

  const std::int32_t tooMany[] = {1, 15, 301};
  krv::serialization::BinaryInArchive in2(tooMany, sizeof tooMany);
  EXPECT_EQ(krv::doc::loadVisSettings(table, in2), 0);
}

// The first row has 5 at offset 3248 and turns on switch 62 alone; the second has 0 there and
// turns on the other two. A -1 at 3268 turns nothing on. With 3225 bytes all three switch values
// lie beyond the end and read as 0. At 760 bytes the 9 at offset 752 still fits, but the values at
// 828 and 888 are missing.
TEST_F(SystemTest, TheOlderDisplayRecordGivesThreeSwitchesAndFiveSizes)
{
  // Each value lies at its offset in the record; a short record lacks those
  // beyond its end, which then read as 0.
  const struct {
    std::size_t size;
    bool corrupt;
    std::int32_t at3268, at3248, at3252;
    int sw61, sw62, sw63;
    double s151, s152, s153, s154, s155;
  } cases[] = {{3600, false, -1, 5, 0, 0, 1, 0, 7, 8, 9, 2.5, 11},
               {3600, false, 2, 0, 3, 1, 0, 1, 7, 8, 9, 2.5, 11},
               {3225, false, 2, 0, 3, 0, 0, 0, 7, 8, 9, 2.5, 11},
               {3224, true, 2, 0, 3, 0, 0, 0, 7, 8, 9, 2.5, 11},
               {760, true, 2, 0, 3, 0, 0, 0, 7, 8, 9, 0, 0}};
  for (const auto& c : cases) {
    MemZtb::Bytes record(c.size, 0);
    // Offset 8 holds the record's version, which the loader names in the log line looked for
    // below.
    putAt<std::int32_t>(record, 8, 14);
    putAt(record, 3268, c.at3268);
    putAt(record, 3248, c.at3248);
    putAt(record, 3252, c.at3252);
    putAt<std::int32_t>(record, 664, 7);
    putAt<std::int32_t>(record, 668, 8);
    putAt<std::int32_t>(record, 752, 9);
    putAt<double>(record, 888, 2.5);
    putAt<std::int32_t>(record, 828, 11);
    MemZtb records;
    records.put(10, 0, {system10_0(35, -3)});
    records.put(0, 98, {record});
    auto lines = boost::shared_ptr<LogLines>(new LogLines);
    krv::addLogListener("sys", lines);
    // The recorder collects over the whole test, so each row starts with an empty list to get its
    // own count.
    AssertionRecorder::raised().clear();
    System s;
    ASSERT_TRUE(s.updateFrom(records));
    // The listener is taken off before the next row adds another, and the lines it collected
    // remain readable here.
    krv::clearLogs();
    const krv::settings::Settings& t = s.visSettings();
    EXPECT_EQ(t.getSwitch(61), c.sw61) << c.size;
    EXPECT_EQ(t.getSwitch(62), c.sw62) << c.size;
    EXPECT_EQ(t.getSwitch(63), c.sw63) << c.size;
    const double sizes[] = {c.s151, c.s152, c.s153, c.s154, c.s155};
    for (unsigned int i = 0; i < 5; ++i)
      EXPECT_DOUBLE_EQ(t.getRawSize(151 + i).value, sizes[i]) << c.size << " size " << 151 + i;
    EXPECT_NE(std::find(lines->lines.begin(), lines->lines.end(), "sys/3:visual: db version=14"), lines->lines.end());
    // The report is recognised by its message, since the short record may raise other assertions
    // as well. It carries two values.
    int corrupt = 0;
    for (const auto& a : AssertionRecorder::raised())
      if (!a.messages.empty() && a.messages.front().find(L"0/98 entry is corrupt.") != std::wstring::npos) {
        ++corrupt;
        EXPECT_EQ(a.level, krv::smartassert::AL_ERROR);
        EXPECT_EQ(a.values.size(), 2u);
      }
    EXPECT_EQ(corrupt, c.corrupt ? 1 : 0) << c.size;
  }
}

// The setters change the system in memory. updateTo writes records 10/0 and 10/102,
// updateSettingsTo writes 10/101, and a second system reads all three back to prove that nothing
// else is needed.
TEST_F(SystemTest, ChangesReachTheDatabaseOnlyThroughTheWriters)
{
  db.put(10, 0, {system10_0(12, -2, 0.01f)});
  ASSERT_TRUE(system.updateFrom(db));
  system.set_sys_anzkn(5);
  system.set_sys_maxkn(9);
  system.setPointSize(0.5);
  // The database the system was read from has no such records yet, so the setters have not written
  // through to it.
  EXPECT_FALSE(db.exists(10, 102));
  EXPECT_FALSE(db.exists(10, 101));

  MemZtb out;
  ASSERT_TRUE(system.updateTo(out));
  ASSERT_TRUE(system.updateSettingsTo(out));
  ASSERT_TRUE(out.exists(10, 0) && out.exists(10, 101) && out.exists(10, 102));
  // Stored records have fixed sizes that readers depend on. A changed structure or padding shows
  // up here first.
  EXPECT_EQ(out.records[std::make_pair(10, 0)][0].size(), 352u);
  EXPECT_EQ(out.records[std::make_pair(10, 101)][0].size(), 16u);
  EXPECT_EQ(out.records[std::make_pair(10, 102)][0].size(), 16u);
  System back;
  ASSERT_TRUE(back.updateFrom(out));
  ASSERT_TRUE(back.updateSettingsFrom(out));
  EXPECT_EQ(back.get_type(), krv::SYSTEM_1);
  EXPECT_EQ(back.get_sys_anzkn(), 5);
  EXPECT_EQ(back.get_sys_maxkn(), 9);
  EXPECT_EQ(back.drawingUnit(), 15);
  EXPECT_NEAR(back.scaleWcs2Ztb(), 0.01, 1e-9);
  EXPECT_DOUBLE_EQ(back.pointSize(), 0.5);

  // The settings block starts from its defaults: a short record covers its
  // first bytes only, a missing one leaves the defaults.
  MemZtb partial;
  // Four bytes cover just the first field. The system held a point size of 0.5 before, so finding
  // 0.01 shows that the block goes back to its defaults before the bytes are copied over it.
  MemZtb::Bytes first(4, 0);
  putAt<std::int32_t>(first, 0, 42);
  partial.put(10, 101, {first});
  ASSERT_TRUE(back.updateSettingsFrom(partial));
  EXPECT_EQ(back.settingsBlock().first, 42);
  EXPECT_EQ(back.settingsBlock().second, 1);
  EXPECT_DOUBLE_EQ(back.pointSize(), 0.01);
  back.setPointSize(3);
  // A missing record counts as success, and the defaults replace the 3 set just before.
  ASSERT_TRUE(back.updateSettingsFrom(MemZtb()));
  EXPECT_EQ(back.settingsBlock().first, 10);
  EXPECT_DOUBLE_EQ(back.pointSize(), 0.01);
}

TEST_F(SystemTest, WritersReportAClosedOrRefusingDatabase)
{
  db.put(10, 0, {system10_0(35, -3)});
  ASSERT_TRUE(system.updateFrom(db));
  MemZtb closed;
  // A closed database is refused before any write, so no record of the set gets into it.
  closed.opened = false;
  EXPECT_FALSE(system.updateTo(closed));
  EXPECT_EQ(raisedCount(L"db.isOpen()"), 1);
  EXPECT_TRUE(closed.records.empty());

  // Record 10/102 goes first and its answer is not looked at; a refused 10/0 fails.
  MemZtb refusing;
  refusing.refuseWriteKwl = 0;
  EXPECT_FALSE(system.updateTo(refusing));
  EXPECT_EQ(raisedCount(L"err == ZT_ERR_NONE"), 1);
  EXPECT_TRUE(refusing.exists(10, 102));
  refusing.refuseWriteKwl = 102;
  EXPECT_TRUE(system.updateTo(refusing));
  // The answer of updateSettingsTo stays true when the write of 10/101 is refused, so it does not
  // tell whether the record is there.
  refusing.refuseWriteKwl = 101;
  EXPECT_TRUE(system.updateSettingsTo(refusing));
  EXPECT_FALSE(refusing.exists(10, 101));

  System fresh;
  MemZtb target;
  AssertionRecorder::raised().clear();
  // A system without its record still writes 10/102 and answers true. The missing 10/0 shows in
  // the assertion and in the target, where no empty record is put.
  EXPECT_TRUE(fresh.updateTo(target));
  EXPECT_EQ(raisedCount(L"!m_data_10_0.is_empty()"), 1);
  EXPECT_TRUE(target.exists(10, 102));
  EXPECT_FALSE(target.exists(10, 0));
}

TEST_F(SystemTest, TheBoxIsStoredInDatabaseCoordinatesAsGiven)
{
  // Gravity along database +Y turns the frame by 90 degrees about X; the
  // unit factor is 0.01.
  db.put(10, 0, {system10_0(0, 2, 0.01f)});
  ASSERT_TRUE(system.updateFrom(db));
  AcGePoint3d lo, hi;
  // The zeroed box of the record has no extent and counts as empty, so the default of 20 by 20 is
  // set.
  system.setDefaultExtents();
  system.getExtents(lo, hi);
  EXPECT_EQ(lo, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(hi, AcGePoint3d(20, 20, 0));
  system.setDefaultExtents();  // no longer empty: kept
  system.getExtents(lo, hi);
  EXPECT_EQ(hi, AcGePoint3d(20, 20, 0));

  // A world point (x, y, z) becomes (0.01x, -0.01z, 0.01y) in the database, so (100, 200, 300)
  // turns into (1, -3, 2) and (400, 500, 600) into (4, -6, 5). The corners are not sorted again:
  // the lower one has the greater y.
  system.set_sys_box(AcGePoint3d(100, 200, 300), AcGePoint3d(400, 500, 600));
  system.getExtents(lo, hi);
  EXPECT_TRUE(lo.distanceTo(AcGePoint3d(1, -3, 2)) < 1e-5) << lo.x << "," << lo.y << "," << lo.z;
  EXPECT_TRUE(hi.distanceTo(AcGePoint3d(4, -6, 5)) < 1e-5) << hi.x << "," << hi.y << "," << hi.z;
  system.getExtentsWCS(lo, hi);
  // The box is held in floats at a hundredth of the size, so the way back gets a wider tolerance
  // than the database values above.
  EXPECT_TRUE(lo.distanceTo(AcGePoint3d(100, 200, 300)) < 1e-3);
  EXPECT_TRUE(hi.distanceTo(AcGePoint3d(400, 500, 600)) < 1e-3);
  // Although -3 lies above -6 in the database, nothing is reported: the order of the corners is
  // judged in the coordinates given by the caller.
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // Corners the wrong way round on one axis are reported and kept as given.
  system.set_sys_box(AcGePoint3d(5, 0, 0), AcGePoint3d(1, 1, 1));
  EXPECT_EQ(raisedCount(L"min.x <= max.x"), 1);
  EXPECT_NE(messageOf(L"min.x <= max.x").find(L"invalid system box"), std::wstring::npos);
  EXPECT_EQ(raisedCount(L"min.y <= max.y") + raisedCount(L"min.z <= max.z"), 0);
  system.getExtentsWCS(lo, hi);
  EXPECT_TRUE(lo.distanceTo(AcGePoint3d(5, 0, 0)) < 1e-3);
  EXPECT_TRUE(hi.distanceTo(AcGePoint3d(1, 1, 1)) < 1e-3);

  // Without a record both only report.
  System none;
  AssertionRecorder::raised().clear();
  none.set_sys_box(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));
  none.setDefaultExtents();
  EXPECT_EQ(raisedCount(L"!m_data_10_0.is_empty()"), 2);
  // Neither call makes up a record to hold the box, so the system stays empty.
  EXPECT_EQ(none.record10_0().len, 0u);
}

// A text is filed as a 32-bit count of characters followed by the characters, four bytes each for
// the wide string and one for the narrow. "AB" thus takes 12 bytes and then 6, which makes 18.
TEST(BinaryArchive, ValuesAreLittleEndianWithoutTags)
{
  AssertionRecorder recorder;
  krv::serialization::BinaryOutArchive out;
  out & std::wstring(L"AB") & std::string("AB");
  const unsigned char expected[] = {2, 0, 0, 0, 0x41, 0, 0, 0, 0x42, 0, 0, 0, 2, 0, 0, 0, 0x41, 0x42};
  // The lengths must agree before the bytes are compared, or the comparison could read past the
  // end of the archive.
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
  // Reading past the end throws and leaves the position where it was, so a caller that catches the
  // exception still knows how far the good data went.
  EXPECT_THROW(in & more, krv::Exception);
  EXPECT_EQ(in.marker(), at);
}

}  // namespace
