// The input records' DWG filers: how numbers narrow to 16 bits, the field
// orders in the file, and which fields a record carries.
#include "MacroDictTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KRV_Cadinp;
using Records = KRV_CMacroDictObjRecords;

namespace {

// Writes a record with `write`, reads it back into `into` with `read`.
template <class Record, class Write, class Read>
void roundTrip(const Record& written, Record& into, Write write, Read read)
{
  // An ASSERT that fails here leaves only this helper, not the test that called it, so the caller
  // goes on to its own checks with whatever `into` holds by then.
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(write(written, &filer), Acad::eOk);
  filer.rewind();
  ASSERT_EQ(read(into, &filer, 1), Acad::eOk);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

// Expands to two arguments, the writer and then the reader, in the order roundTrip takes them. The
// lambdas are needed because the Records functions are templates, whose bare names can't be passed
// to a deduced parameter.
#define KRV_FILERS(name) \
  [](auto&&... a) { return Records::dwgOutFields##name(a...); }, [](auto&&... a) { return Records::dwgInFields##name(a...); }

}  // namespace

TEST(MacroRecords, NumbersNarrowToSixteenBitsAsTheirFilerTypeSays)
{
  ciGeneral general;
  general.number = -5;  // Int16
  ciGeneral generalRead;
  roundTrip(general, generalRead, KRV_FILERS(General));
  EXPECT_EQ(generalRead.number, -5);

  // 40000 is above 32767, so it comes back as 40000 - 65536 = -25536.
  ciWDI wdi{1.5, 2.5, 40000};  // Int16: sign-extended
  ciWDI wdiRead;
  roundTrip(wdi, wdiRead, KRV_FILERS(Wdi));
  EXPECT_EQ(wdiRead.number, -25536);
  EXPECT_EQ(wdiRead.value2, 2.5);

  ciStairGeo geo;
  // 70000 - 65536 = 4464.
  geo.number = 70000;  // UInt16: the low 16 bits, zero-extended
  ciStairGeo geoRead;
  roundTrip(geo, geoRead, KRV_FILERS(GeoStair));
  EXPECT_EQ(geoRead.number, 4464);

  // Both numbers are above 32767 and must come back unchanged; a signed read would give -1 and
  // -25536.
  ciWAB wab{65535, 1.0, 2.0, 3.0, 40000};
  ciWAB wabRead;
  roundTrip(wab, wabRead, KRV_FILERS(Wab));
  EXPECT_EQ(wabRead, wab);
}

TEST(MacroRecords, StairGeometryStandsInItsFileOrderAndComesBackToItsFields)
{
  // Each double equals the number of its field, so the list read below spells out the file order:
  // value4 first, then value8, value2 and so on.
  const ciStairGeo geo{12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  plat::MemoryDwgFiler filer;
  Records::dwgOutFieldsGeoStair(geo, &filer);
  filer.rewind();
  Adesk::UInt16 number = 0;
  ASSERT_EQ(filer.readUInt16(&number), Acad::eOk);
  EXPECT_EQ(number, 12);
  std::vector<double> inFile(9);
  for (double& value : inFile) ASSERT_EQ(filer.readDouble(&value), Acad::eOk);
  EXPECT_EQ(inFile, (std::vector<double>{4, 8, 2, 1, 7, 3, 5, 6, 9}));
  // One number and nine doubles: the position counts items, not bytes.
  EXPECT_EQ(filer.tell(), 10);

  ciStairGeo read;
  roundTrip(geo, read, KRV_FILERS(GeoStair));
  EXPECT_EQ(read, geo);
}

TEST(MacroRecords, ReinforcementRecordKeepsItsOwnFieldsAndLeavesTheOthers)
{
  // 99, 77 and 88 stand in number, value7 and value8, which this record doesn't carry, so none of
  // them may turn up in `read`.
  ciReinf written{1, 2, 3, 99, 4, 5, 6, true, false, L"Bügel Ø12", 77, 88};
  ciReinf read;
  read.number = 42;
  read.value7 = 7.5;
  read.value8 = 8.5;
  roundTrip(written, read, KRV_FILERS(Reinf));
  ciReinf expected = written;
  expected.number = 42;
  expected.value7 = 7.5;
  expected.value8 = 8.5;
  EXPECT_EQ(read, expected);

  // Both flags come back to their own fields.
  written.flag1 = false;
  // `read` still holds true and false from the first pass, so a flag that was skipped or swapped
  // would show.
  written.flag2 = true;
  roundTrip(written, read, KRV_FILERS(Reinf));
  EXPECT_FALSE(read.flag1);
  EXPECT_TRUE(read.flag2);
}

TEST(MacroRecords, HookIsItsDoubleThenItsSixteenBitNumber)
{
  // 513 is 2 * 256 + 1: its two bytes differ, so a lost or swapped byte would change it.
  const ciHook hook{513, 2.75};
  plat::MemoryDwgFiler filer;
  Records::dwgOutFieldsHook(hook, &filer);
  filer.rewind();
  double value = 0;
  Adesk::UInt16 number = 0;
  EXPECT_EQ(filer.readDouble(&value), Acad::eOk);
  EXPECT_EQ(filer.readUInt16(&number), Acad::eOk);
  EXPECT_EQ(value, 2.75);
  EXPECT_EQ(number, 513);

  ciHook read;
  roundTrip(hook, read, KRV_FILERS(Hook));
  EXPECT_EQ(read, hook);
}

TEST(MacroRecords, EmptyTextsStayEmpty)
{
  ciGeneral written;
  written.text2 = L"Treppe";
  ciGeneral read;
  // Filled beforehand so that reading an empty text has to clear the old one, not merely leave it
  // alone.
  read.text1 = L"alt";
  read.text3 = L"alt";
  roundTrip(written, read, KRV_FILERS(General));
  EXPECT_EQ(read, written);
  EXPECT_TRUE(read.text1.IsEmpty());
}

TEST(MacroRecords, AFailedReadReportsTheFilersStatus)
{
  plat::MemoryDwgFiler filer;
  filer.writeDouble(1.0);  // a stair geometry starts with its number
  filer.rewind();
  ciStairGeo read;
  EXPECT_EQ(Records::dwgInFieldsGeoStair(read, &filer, 1), Acad::eDwgObjectImproperlyRead);
}
