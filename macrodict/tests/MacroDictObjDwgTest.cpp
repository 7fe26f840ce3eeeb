// The macro dictionary object's DWG record: each macro type's part, the
// version window, unknown types, the wall lists and their counts.
#include "MacroDictTestSupport.h"

#include <gtest/gtest.h>

using namespace KRV_Cadinp;
using namespace macrodict_test;
using Obj = KRV_CMacroDictObj;

namespace {

// Base part, version and type as given, then the part of the object's type.
void writeRecord(plat::MemoryDwgFiler& filer, const Obj& obj, Adesk::UInt16 version)
{
  // The qualified call writes the base part alone; the virtual one would add the object's own
  // version and type, and the version could not be chosen here.
  obj.AcDbObject::dwgOutFields(&filer);
  filer.writeUInt16(version);
  filer.writeUInt16(static_cast<Adesk::UInt16>(obj.m_macroType));
  KRV_CMacroDictObjRecords::writePart(obj, &filer);
  // Back to the first item, so that the caller can hand the filer straight to dwgInFields.
  filer.rewind();
}

// The aggregates other than the wall's version.
void expectSameExceptWallVersion(const Obj& read, const Obj& expected)
{
  // dwgInFields stores the record's version in the wall for every macro type. Evening it out in a
  // copy lets the whole wall be compared with one ==.
  ciWall wall = read.m_wall;
  wall.version = expected.m_wall.version;
  EXPECT_EQ(wall, expected.m_wall);
  EXPECT_EQ(read.m_stair, expected.m_stair);
  EXPECT_EQ(read.m_shaft, expected.m_shaft);
  EXPECT_EQ(read.m_column, expected.m_column);
}

}  // namespace

TEST(MacroDictObjDwg, EachMacroTypeComesBackIntoANewObject)
{
  Obj written;
  // Each aggregate gets a seed of its own, so a part read into the wrong one would not match.
  written.m_wall = wall(Seq{1});
  written.m_stair = stair(Seq{2});
  written.m_shaft = shaft(Seq{3});
  written.m_column = column(Seq{4});
  for (int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(type);
    written.m_macroType = type;
    plat::MemoryDwgFiler filer;
    writeTo(filer, written);
    Obj read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));  // all of it
    EXPECT_EQ(read.m_macroType, type);
    // Expected for all four types, not just the wall, because the version is stored before the
    // type is even read.
    EXPECT_EQ(read.m_wall.version, 1);
    Obj expected;
    expected.m_wall.version = 1;
    switch (type) {
    case 0: expected.m_wall = written.m_wall; expected.m_wall.version = 1; break;
    case 1: expected.m_stair = written.m_stair; break;
    case 2: expected.m_shaft = written.m_shaft; break;
    case 3: expected.m_column = written.m_column; break;
    }
    // Only the selected aggregate is written: the others stay at their defaults.
    expectSameExceptWallVersion(read, expected);
  }
}

TEST(MacroDictObjDwg, MembersOutsideTheRecordKeepWhatTheyHeld)
{
  Obj source;
  fillAll(source, 10);
  for (int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(type);
    source.m_macroType = type;
    plat::MemoryDwgFiler filer;
    writeTo(filer, source);
    Obj read;
    // The target starts with other contents than the source (seed 500 against 10), so a kept
    // member can be told from one that was read.
    fillAll(read, 500);
    const Obj before(read);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Not filed: the wall's fourth reinforcement, the shaft's last three,
    // every reinforcement number, and the column's flag2 and values 2 to 6.
    switch (type) {
    case 0:
      // writeWall and readWall stop at index 2, so the fourth entry must still be the target's
      // own.
      EXPECT_EQ(read.m_wall.reinf[3], before.m_wall.reinf[3]);
      EXPECT_EQ(read.m_wall.reinf[0].number, before.m_wall.reinf[0].number);
      EXPECT_EQ(read.m_wall.geo, source.m_wall.geo);
      break;
    case 1: EXPECT_EQ(read.m_stair.geo, source.m_stair.geo); break;
    case 2:
      // The shaft files indexes 0 to 3; 4, 5 and 6 stay. The line after checks index 3, the last
      // one that is filed.
      for (int i = 4; i < 7; ++i) EXPECT_EQ(read.m_shaft.reinf[i], before.m_shaft.reinf[i]);
      EXPECT_EQ(read.m_shaft.reinf[3].text, source.m_shaft.reinf[3].text);
      break;
    case 3:
      EXPECT_EQ(read.m_column.values.flag2, before.m_column.values.flag2);
      for (int i = 1; i < 6; ++i) EXPECT_EQ(read.m_column.values.values[i], before.m_column.values.values[i]);
      EXPECT_EQ(read.m_column.reinf.number, before.m_column.reinf.number);
      EXPECT_EQ(read.m_column.values.values[0], source.m_column.values.values[0]);
      break;
    }
    // Only a list is compared here, since the wall's version changes with every read and a whole
    // comparison could fail for that alone.
    if (type != 0) {
      EXPECT_EQ(read.m_wall.wab, before.m_wall.wab);
    }
    if (type != 1) {
      EXPECT_EQ(read.m_stair, before.m_stair);
    }
    if (type != 2) {
      EXPECT_EQ(read.m_shaft, before.m_shaft);
    }
    if (type != 3) {
      EXPECT_EQ(read.m_column, before.m_column);
    }
  }
}

TEST(MacroDictObjDwg, ColumnKeepsFlag1TheFirstValueAndTheTwoExtraValues)
{
  Obj written;
  written.m_macroType = Obj::kColumn;
  written.m_column = column(Seq{3});
  // Both switches are set and all six values differ from 0, so whatever is missing after the read
  // was not filed.
  written.m_column.values = {true, true, {1, 2, 3, 4, 5, 6}};
  plat::MemoryDwgFiler filer;
  writeTo(filer, written);
  Obj read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_TRUE(read.m_column.values.flag1);
  EXPECT_FALSE(read.m_column.values.flag2);
  // The five zeros are the defaults of the new object, not values from the record.
  EXPECT_EQ(read.m_column.values.values, (std::array<double, 6>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(read.m_column.reinf.value7, written.m_column.reinf.value7);
  EXPECT_EQ(read.m_column.reinf.value8, written.m_column.reinf.value8);
  // Rules out that the comparison above passed merely because both sides held 0.
  EXPECT_NE(read.m_column.reinf.value8, 0.0);
}

TEST(MacroDictObjDwg, UnknownMacroTypeHoldsOnlyVersionAndType)
{
  Obj written;
  fillAll(written, 20);
  written.m_macroType = 7;
  plat::MemoryDwgFiler filer;
  writeTo(filer, written);
  plat::MemoryDwgFiler basePart;
  written.AcDbObject::dwgOutFields(&basePart);
  // The two extra items are the version and the type; no part follows for type 7.
  EXPECT_EQ(filer.stream().itemCount(), basePart.stream().itemCount() + 2);

  Obj read;
  fillAll(read, 30);
  const Obj before(read);
  // An unknown type is no error: it is taken over, and the aggregates keep their contents.
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.m_macroType, 7);
  EXPECT_EQ(read.m_wall.version, 1);
  expectSameExceptWallVersion(read, before);
}

TEST(MacroDictObjDwg, NewerVersionBecomesAProxyAndChangesOnlyTheWallVersion)
{
  Obj source;
  fillAll(source, 40);
  source.m_macroType = Obj::kStair;
  plat::MemoryDwgFiler filer;
  // One above the version that the object writes itself, which makes it the lowest that is
  // refused.
  writeRecord(filer, source, 2);
  Obj read;
  fillAll(read, 50);
  read.m_macroType = Obj::kShaft;
  const Obj before(read);
  EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
  EXPECT_EQ(read.m_wall.version, 2);
  // The record holds kStair, but reading ends at the version, so the type is still the one set
  // before.
  EXPECT_EQ(read.m_macroType, Obj::kShaft);
  expectSameExceptWallVersion(read, before);
}

TEST(MacroDictObjDwg, VersionZeroReadsLikeVersionOne)
{
  Obj source;
  fillAll(source, 60);
  for (int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(type);
    source.m_macroType = type;
    Obj fromZero;
    Obj fromOne;
    plat::MemoryDwgFiler zero;
    writeRecord(zero, source, 0);
    plat::MemoryDwgFiler one;
    writeRecord(one, source, 1);
    ASSERT_EQ(fromZero.dwgInFields(&zero), Acad::eOk);
    ASSERT_EQ(fromOne.dwgInFields(&one), Acad::eOk);
    // The stored version is the only difference between the two results; the comparison below
    // leaves it out.
    EXPECT_EQ(fromZero.m_wall.version, 0);
    EXPECT_EQ(fromZero.m_macroType, type);
    expectSameExceptWallVersion(fromZero, fromOne);
  }
}

TEST(MacroDictObjDwg, WallRecordReplacesEachListExactly)
{
  Obj written;
  written.m_wall = wall(Seq{5});
  written.m_wall.waus.clear();  // an empty list: count 0
  Obj read;
  read.m_wall = wall(Seq{70});
  // The target's lists get lengths of their own, so records that were appended or left over would
  // show up in the comparisons.
  read.m_wall.wab.resize(5);
  read.m_wall.whoe.resize(3);
  plat::MemoryDwgFiler filer;
  writeTo(filer, written);
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.m_wall.wab, written.m_wall.wab);
  // A count of 0 still replaces the list: readList assigns an empty vector instead of skipping the
  // assignment.
  EXPECT_TRUE(read.m_wall.waus.empty());
  EXPECT_EQ(read.m_wall.wdi, written.m_wall.wdi);
  EXPECT_EQ(read.m_wall.whoe, written.m_wall.whoe);
}

TEST(MacroDictObjDwg, LongWallListIsReadCompletely)
{
  Obj written;
  // More than 16 bits can count: a count cut to 16 bits would be 70000 - 65536 = 4464 records.
  written.m_wall.wdi.resize(70000);
  // The number stays below 30000 because it is filed as a signed 16-bit value, which ends at
  // 32767.
  for (std::size_t i = 0; i < written.m_wall.wdi.size(); ++i)
    written.m_wall.wdi[i] = {static_cast<double>(i), 0.5, static_cast<int>(i % 30000)};
  written.m_wall.value = 3.5;
  plat::MemoryDwgFiler filer;
  writeTo(filer, written);
  Obj read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  ASSERT_EQ(read.m_wall.wdi.size(), 70000u);
  EXPECT_EQ(read.m_wall.wdi, written.m_wall.wdi);
  // The value is filed after the lists, so it only comes out right if all 70000 * 3 = 210000 list
  // items were consumed.
  EXPECT_EQ(read.m_wall.value, 3.5);
}

// A count that the rest of the record cannot hold fails the read with the
// filer's status, before that list is touched.
TEST(MacroDictObjDwg, WallListCountBeyondTheRecordFailsTheRead)
{
  struct Case {
    int list;  // file order: wab, waus, wdi, whoe
    Adesk::UInt32 count;
  };
  const Obj source = [] {
    Obj o;
    o.m_wall = wall(Seq{8});
    return o;
  }();
  // The second count times 8 items per record is 17179869184, which 32-bit arithmetic would wrap
  // to 0 and so let through. The last case is a small one: 2 records need 10 items, but the record
  // ends right after the count.
  for (const Case c : {Case{0, 0xffffffffu}, Case{1, 0x80000000u}, Case{2, 4000000u}, Case{3, 2u}}) {
    SCOPED_TRACE(c.list);
    plat::MemoryDwgFiler filer;
    // The record is put together by hand because writeList files only the true size of a list. The
    // order has to follow readWall.
    source.AcDbObject::dwgOutFields(&filer);
    filer.writeUInt16(1);
    filer.writeUInt16(Obj::kWall);
    KRV_CMacroDictObjRecords::dwgOutFieldsGeo(source.m_wall.geo, &filer);
    const ciWall& w = source.m_wall;
    auto list = [&](int index, auto& records, auto write) {
      filer.writeUInt32(index == c.list ? c.count : static_cast<Adesk::UInt32>(records.size()));
      // Returning false ends the && chain below, so neither this list's records nor any later list
      // is written.
      if (index == c.list) return false;
      for (const auto& r : records) write(r, &filer);
      return true;
    };
    // The bad list's records are left out: what follows is short of them.
    list(0, w.wab, [](auto& r, auto* f) { return KRV_CMacroDictObjRecords::dwgOutFieldsWab(r, f); }) &&
        list(1, w.waus, [](auto& r, auto* f) { return KRV_CMacroDictObjRecords::dwgOutFieldsWaus(r, f); }) &&
        list(2, w.wdi, [](auto& r, auto* f) { return KRV_CMacroDictObjRecords::dwgOutFieldsWdi(r, f); }) &&
        list(3, w.whoe, [](auto& r, auto* f) { return KRV_CMacroDictObjRecords::dwgOutFieldsWhoe(r, f); });
    filer.rewind();

    Obj read;
    // Neither the 4 records nor the value 2.5 comes from the source, which makes them markers for
    // what the failed read left alone.
    read.m_wall.whoe.resize(4);
    read.m_wall.value = 2.5;
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(filer.filerStatus(), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(read.m_wall.whoe.size(), 4u);  // the last list: never reached or refused
    EXPECT_EQ(read.m_wall.value, 2.5);  // nothing after the bad count was read
    if (c.list > 0) {
      EXPECT_EQ(read.m_wall.wab, w.wab);
    }  // lists before it were read
  }
}
