/*
 * Exercises the setup object's fields and the records it is filed in, using in-memory DWG and DXF
 * filers. The fill and expectFilled helpers form a pair: one sets values that differ from the
 * defaults, the other checks them after a round trip. Older, newer and damaged records are crafted
 * by writing the base part and then the fields by hand, in the order the reader takes them.
 * Reading a record can also change the units of the filer's database, so the tests set and check
 * that shared state as well as the object.
 */
#include "KRV_CObjSetup.h"

#include "BaseTestSupport.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ap/messagesink.h"
#include "filer/dxfitem.h"

#include "DxfRecordDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class SetupObjectTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    // With millimetres the default factor to the metre is 1000; tests that need another factor
    // change the units themselves.
    db->setInsunits(AcDb::kUnitsMillimeters);
    db->setSaveproxygraphics(0);
  }

  // A record as an older writer left it: the object's base part, then what
  // `body` writes.
  static void craftDwg(plat::MemoryDwgFiler& filer, const std::function<void(AcDbDwgFiler&)>& body)
  {
    KRV_CObjSetup base;
    // The qualified call bypasses the override, so the base part alone is written and `body`
    // supplies everything after it.
    base.AcDbObject::dwgOutFields(&filer);
    body(filer);
    filer.rewind();
  }

  // The base part and subclass marker of a DXF record, then `body`.
  static void craftDxf(plat::MemoryDxfFiler& filer, const std::function<void(AcDbDxfFiler&)>& body)
  {
    KRV_CObjSetup base;
    base.AcDbObject::dxfOutFields(&filer);
    // The marker is written by hand because the base class call above does not write the one of
    // the derived class.
    filer.writeString(AcDb::kDxfSubclass, L"KRV_CObjSetup");
    body(filer);
    filer.rewindFiler();
  }

  // Class 0 defaults to colour 7, the other classes to their own index. The callers use this to
  // show that a class was not touched by a read.
  static void expectDefaultsOfClass(const KRV_CObjSetup& s, int i)
  {
    const Adesk::Int16 colors[7] = {7, 1, 2, 3, 4, 5, 6};
    Adesk::Int16 c = 0;
    s.getColor(i, c);
    EXPECT_EQ(c, colors[i]) << i;
  }

};

// A setup object whose every field differs from the defaults.
void fill(KRV_CObjSetup& s)
{
  // The values depend on the index, so an entry filed under the wrong class shows up: class 3 gets
  // colour 23, line weight 203, height 3.5 and style STYLE3.
  for (int i = 0; i < 7; ++i) {
    s.setColor(i, static_cast<Adesk::Int16>(20 + i));
    // These numbers go through a cast and come back as plain integers, so the test relies on the
    // object storing them without mapping them to a standard weight.
    s.setLineWeight(i, static_cast<AcDb::LineWeight>(200 + i));
    s.setTxtHeight(i, 0.5 + i);
    CString style;
    style.Format(L"STYLE%d", i);
    s.setDimStyle(i, style);
  }
  s.setThp(0.03);
  s.setMasstab(25);
  s.setLayDefFile(L"Ebenen.ldf");
  s.setTekoralVersion(L"19.0 Build");
  s.setVportSecScale(0);
  s.setDimRoundMode(2);
  s.setSmallMm(0);
  s.setSetupZDir(AcGeVector3d(0, 1, 0));
  s.setSetupAng(0.25);
  s.setByLayerOnly(1);
  s.setDispCoorZval(1);
  s.setLastPosition(L"POS42");
  s.setUseAnnotativeMode(0);
}

// Repeats the values of fill, so a change to one needs the same change in the other. Exact
// comparison of the doubles is intended: filing must not alter a bit of them.
void expectFilled(const KRV_CObjSetup& s)
{
  for (int i = 0; i < 7; ++i) {
    Adesk::Int16 c = 0;
    AcDb::LineWeight w = AcDb::kLnWt000;
    double h = 0;
    CString style;
    s.getColor(i, c);
    s.getLineWeight(i, w);
    s.getTxtHeight(i, h);
    s.getDimStyle(i, style);
    EXPECT_EQ(c, 20 + i);
    EXPECT_EQ(static_cast<int>(w), 200 + i);
    EXPECT_EQ(h, 0.5 + i);
    CString expected;
    expected.Format(L"STYLE%d", i);
    EXPECT_EQ(style, expected);
  }
  double d = 0;
  s.getThp(d);
  EXPECT_EQ(d, 0.03);
  s.getMasstab(d);
  EXPECT_EQ(d, 25);
  CString text;
  s.getLayDefFile(text);
  EXPECT_EQ(text, CString(L"Ebenen.ldf"));
  s.getTekoralVersion(text);
  EXPECT_EQ(text, CString(L"19.0 Build"));
  s.getLastPosition(text);
  EXPECT_EQ(text, CString(L"POS42"));
  // Starting at -1 keeps a getter that writes nothing from passing as the expected 0.
  Adesk::Int16 i16 = -1;
  s.getVportSecScale(i16);
  EXPECT_EQ(i16, 0);
  s.getDimRoundMode(i16);
  EXPECT_EQ(i16, 2);
  s.getSmallMm(i16);
  EXPECT_EQ(i16, 0);
  s.getUseAnnotativeMode(i16);
  EXPECT_EQ(i16, 0);
  AcGeVector3d z;
  s.getSetupZDir(z);
  EXPECT_EQ(z, AcGeVector3d(0, 1, 0));
  s.getSetupAng(d);
  EXPECT_EQ(d, 0.25);
  long l = 0;
  s.getByLayerOnly(l);
  EXPECT_EQ(l, 1);
  s.getDispCoorZval(l);
  EXPECT_EQ(l, 1);
}

}  // namespace

TEST_F(SetupObjectTest, DefaultsAndIndexedAccess)
{
  KRV_CObjSetup s;
  EXPECT_EQ(s.getSetupObjDwgVersion(), 100);
  double f = 0;
  s.getScaleFacToMeter(f);
  EXPECT_DOUBLE_EQ(f, 1000.0);
  CString text;
  s.getTekoralVersion(text);
  EXPECT_EQ(text, CString(L"20.1 Build"));
  s.getLastPosition(text);
  EXPECT_EQ(text, CString(L"POS0"));
  for (int i = 0; i < 7; ++i) expectDefaultsOfClass(s, i);
  CString style;
  s.getDimStyle(6, style);
  EXPECT_EQ(style, CString(L"KRVI140"));
  // The tables have indexes 0 to 6, so 7 is the first index past the end and -1 the first below
  // it. A refused getter must leave its argument alone, hence the 99.
  for (int bad : {7, -1}) {
    Adesk::Int16 c = 99;
    EXPECT_EQ(s.setColor(bad, 1), Acad::eInvalidInput);
    EXPECT_EQ(s.getColor(bad, c), Acad::eInvalidInput);
    EXPECT_EQ(c, 99);
    EXPECT_EQ(s.setTxtHeight(bad, 1.0), Acad::eInvalidInput);
    EXPECT_EQ(s.setDimStyle(bad, L"x"), Acad::eInvalidInput);
    EXPECT_EQ(s.setLineWeight(bad, AcDb::kLnWt000), Acad::eInvalidInput);
  }
  // getSaveProxy answers eOk but does not write to its argument, so 77 stays.
  long proxy = 77;
  EXPECT_EQ(s.getSaveProxy(proxy), Acad::eOk);
  EXPECT_EQ(proxy, 77);
}

TEST_F(SetupObjectTest, DwgRecordRoundTrip)
{
  KRV_CObjSetup written;
  fill(written);
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);

  // The record after the base part: version 100 and last class index 6.
  filer.rewind();
  // The probe consumes the base part, which leaves the filer at the object's own first value.
  KRV_CObjSetup probe;
  probe.AcDbObject::dwgInFields(&filer);
  Adesk::Int16 version = 0, lastIndex = 0;
  filer.readInt16(&version);
  filer.readInt16(&lastIndex);
  EXPECT_EQ(version, 100);
  EXPECT_EQ(lastIndex, 6);

  // Changing the units between writing and reading tells the two sources of the factor apart: a
  // stored value would give 1000, undefined units give 1.
  db->setInsunits(AcDb::kUnitsUndefined);
  filer.rewind();
  KRV_CObjSetup read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  expectFilled(read);
  double f = 0;
  read.getScaleFacToMeter(f);
  EXPECT_EQ(f, 1.0);  // recomputed from the drawing's units
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(SetupObjectTest, DxfRecordRoundTripWithItsGroups)
{
  KRV_CObjSetup written;
  fill(written);
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
  // The own part has 47 groups: the marker, version, last index and 7 colours, then 4 mixed values
  // up to position 13. Line weights fill 14 to 20, 11 single fields 21 to 31, text heights 32 to
  // 38, dimension styles 39 to 45, and the annotative mode is at 46. The offsets 14 and 30 used
  // below come from this count.
  std::vector<int> expected = {100, 70, 70, 70, 70, 70, 70, 70, 70, 70, 40, 1, 40, 1};
  for (int i = 0; i < 7; ++i) expected.push_back(370);
  for (int code : {70, 70, 310, 70, 40, 210, 40, 90, 90, 90, 1}) expected.push_back(code);
  for (int i = 0; i < 7; ++i) expected.push_back(40);
  for (int i = 0; i < 7; ++i) expected.push_back(1);
  expected.push_back(90);
  const auto& items = filer.items();
  ASSERT_GE(items.size(), expected.size());
  // Counting back from the end makes the check independent of how many groups the base part
  // writes.
  const std::size_t offset = items.size() - expected.size();
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(items[offset + k].code, expected[k]) << k;

  // Group 19 is the drawing's proxy-graphics setting at save time.
  EXPECT_EQ(plat::dxfValueText(items[offset + 30].value), "0");
  db->setSaveproxygraphics(1);
  plat::MemoryDxfFiler withProxy(AcDb::kFileFiler, db);
  written.dxfOutFields(&withProxy);
  // The same offset fits the second filer because changing the setting changes a value, not the
  // number of groups.
  EXPECT_EQ(plat::dxfValueText(withProxy.items()[offset + 30].value), "1");

  filer.rewindFiler();
  KRV_CObjSetup read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  expectFilled(read);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // An older drawing version files the line weights under group 90.
  plat::MemoryDxfFiler old(AcDb::kFileFiler, db);
  old.setDwgVersion(AcDb::kDHL_1014, AcDb::kMReleaseCurrent);
  written.dxfOutFields(&old);
  // Position 14 of the own part is the first line weight, which is group 370 in the current
  // version.
  EXPECT_EQ(old.items()[old.items().size() - expected.size() + 14].code, 90);
}

// The two 32-bit switches beyond 16 bits, as a binary record holds them,
// go through the DXF record whole.
TEST_F(SetupObjectTest, DxfRecordKeepsThirtyTwoBitSwitchesWhole)
{
  KRV_CObjSetup written;
  fill(written);
  // Cut to 16 bits, 70000 would come back as 4464 and -40000 as 25536, so both values reveal a
  // narrowing on the way.
  written.setByLayerOnly(70000);
  written.setDispCoorZval(-40000);
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  KRV_CObjSetup read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  long value = 0;
  read.getByLayerOnly(value);
  EXPECT_EQ(value, 70000);
  read.getDispCoorZval(value);
  EXPECT_EQ(value, -40000);
}

// Every group of the positional record left out or written twice, the last
// size-class index set to 0, below zero or one past its tables, the version
// below zero: each is refused, none reads with one field's value taken for
// another's. A group under another code than its field's refuses the record
// whatever its kind.
TEST_F(SetupObjectTest, PositionalDxfGroupOutOfItsPlaceRefusesTheRecord)
{
  KRV_CObjSetup written;
  fill(written);
  const dxfdamage::Items items = dxfdamage::written(written, db);
  std::size_t marker = 0;
  while (marker < items.size() && items[marker].code != 100) ++marker;
  ASSERT_LT(marker + 2, items.size());
  // The marker index separates the base part from the object's own groups, which are the ones to
  // be damaged.
  std::vector<dxfdamage::Damaged> cases = dxfdamage::ownPartDamaged(items, marker);
  // From the end: the annotative mode, 7 dimension styles, 7 text heights,
  // the last position, the three flags, the angle, the z direction.
  const std::size_t zDir = items.size() - 21, byLayer = items.size() - 19, thp = items.size() - 37;
  ASSERT_EQ(items[zDir].code, 210);
  ASSERT_EQ(items[byLayer].code, 90);
  ASSERT_EQ(items[thp].code, 40);
  // Here both the code and the kind of value change: text for a real, a real for a vector, text
  // for an integer.
  cases.push_back(dxfdamage::withItem(items, thp, plat::DxfItem{1, plat::DxfValue::ofString(L"2.5")}));
  cases.push_back(dxfdamage::withItem(items, zDir, plat::DxfItem{40, plat::DxfValue::ofReal(2.5)}));
  cases.push_back(dxfdamage::withItem(items, byLayer, plat::DxfItem{1, plat::DxfValue::ofString(L"1")}));
  const dxfdamage::Filed record{"setup", nullptr, [] { return new KRV_CObjSetup; }};
  // The undamaged record must be accepted first, otherwise the refusals below would prove nothing
  // about the damage.
  ASSERT_EQ(dxfdamage::readAsDrawing(record, items, db), Acad::eOk);
  for (const dxfdamage::Damaged& c : cases)
    EXPECT_NE(dxfdamage::readAsDrawing(record, c.items, db), Acad::eOk) << c.how << " in " << dxfdamage::codes(c.items, marker);
}

TEST_F(SetupObjectTest, NewerDwgRecordIsRefusedAndKeptAsProxy)
{
  plat::MemoryDwgFiler record(AcDb::kFileFiler, db);
  craftDwg(record, [](AcDbDwgFiler& f) {
    // 101 is one above the version this class writes. The reader has to stop there, since it
    // cannot know what the later fields mean.
    f.writeInt16(101);
    f.writeInt16(6);
    f.writeDouble(1.5);
  });
  KRV_CObjSetup s;
  EXPECT_EQ(s.dwgInFields(&record), Acad::eMakeMeProxy);
  // The version is taken over even though the record is refused, while the colours keep their
  // defaults.
  EXPECT_EQ(s.getSetupObjDwgVersion(), 101);
  for (int i = 0; i < 7; ++i) expectDefaultsOfClass(s, i);
  // A version below zero is the same bits as a newer one unsigned.
  plat::MemoryDwgFiler negative(AcDb::kFileFiler, db);
  craftDwg(negative, [](AcDbDwgFiler& f) {
    f.writeInt16(-1);
    f.writeInt16(6);
  });
  KRV_CObjSetup fromNegative;
  EXPECT_EQ(fromNegative.dwgInFields(&negative), Acad::eMakeMeProxy);

  // What a drawing reader then does: a proxy keeps the record as it was.
  AcDbObject* proxy = nullptr;
  ASSERT_EQ(plat::createObjectForReading(db, AcDbProxyObject::desc(), AcDbHandle(0x7001), proxy), Acad::eOk);
  // The refused read moved the filer's position, so it goes back to the start before the proxy
  // takes in the whole record.
  record.rewind();
  ASSERT_EQ(proxy->dwgInFields(&record), Acad::eOk);
  // Reading has to be ended before the proxy can be opened by its id.
  plat::endReading(proxy);
  AcDbObject* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, proxy->objectId(), AcDb::kForRead), Acad::eOk);
  plat::MemoryDwgFiler out(AcDb::kFileFiler, db);
  opened->dwgOutFields(&out);
  opened->close();
  // The comparison covers the base part too, so the proxy must give back the full record byte for
  // byte.
  EXPECT_EQ(out.stream().bytes(), record.stream().bytes());
}

TEST_F(SetupObjectTest, OlderDwgRecordsFillWhatTheyHold)
{
  // Version 1: colours of classes 1 to 5, no line weights, no factor.
  plat::MemoryDwgFiler v1(AcDb::kFileFiler, db);
  craftDwg(v1, [](AcDbDwgFiler& f) {
    f.writeInt16(1);
    // Class i gets 40 + i, so class 5 reads as 45. Classes 0 and 6 are not in the record and must
    // keep their defaults, 7 and 6.
    for (int i = 1; i <= 5; ++i) f.writeInt16(static_cast<Adesk::Int16>(40 + i));
    f.writeDouble(0.02);
    f.writeString(L"alt.ldf");
    f.writeDouble(100);
    f.writeString(L"1.0");
    f.writeInt16(0);  // read and dropped
  });
  KRV_CObjSetup s1;
  ASSERT_EQ(s1.dwgInFields(&v1), Acad::eOk);
  Adesk::Int16 c = 0;
  s1.getColor(0, c);
  EXPECT_EQ(c, 7);
  s1.getColor(5, c);
  EXPECT_EQ(c, 45);
  s1.getColor(6, c);
  EXPECT_EQ(c, 6);
  Adesk::Int16 vss = -1, round = -1;
  s1.getVportSecScale(vss);
  s1.getDimRoundMode(round);
  // The record ends before these two fields, so 0 and 1 are not values read from it.
  EXPECT_EQ(vss, 0);
  EXPECT_EQ(round, 1);
  // The read writes to the filer's database: the fixture set millimetres, and now the units are
  // metres.
  EXPECT_EQ(db->insunits(), AcDb::kUnitsMeters);  // no factor stored: metres

  // Version 7: classes 0 to 4 with line weights, and a factor.
  struct Case {
    double factor;
    AcDb::UnitsValue units;
    std::size_t asserts;
  };
  // 1000 and 100 units to the metre are recognised as millimetres and centimetres. Both -1 and 7
  // give undefined units, but only 7 raises an assertion.
  const Case cases[] = {{1000, AcDb::kUnitsMillimeters, 0}, {-1, AcDb::kUnitsUndefined, 0},
                        {7, AcDb::kUnitsUndefined, 1},      {100, AcDb::kUnitsCentimeters, 0}};
  for (const Case& k : cases) {
    // The list is shared by the cases, so the assertion raised for 7 would otherwise be counted
    // again for 100.
    AssertionRecorder::raised().clear();
    plat::MemoryDwgFiler v7(AcDb::kFileFiler, db);
    craftDwg(v7, [&](AcDbDwgFiler& f) {
      // The reader goes by position alone, so the order and width of these writes are the format
      // of version 7. This version has five classes, 0 to 4, in both tables.
      f.writeInt16(7);
      for (int i = 0; i <= 4; ++i) f.writeInt16(static_cast<Adesk::Int16>(50 + i));
      f.writeDouble(0.02);
      f.writeString(L"alt.ldf");
      f.writeDouble(100);
      f.writeString(L"7.0");
      f.writeInt16(0);
      for (int i = 0; i <= 4; ++i) f.writeInt16(static_cast<Adesk::Int16>(-1));
      f.writeInt16(3);
      f.writeInt16(4);
      const unsigned char byte = 1;
      // ads_binary takes a non-const char pointer, hence the casts; the chunk is a single byte.
      f.writeBChunk(ads_binary{1, reinterpret_cast<char*>(const_cast<unsigned char*>(&byte))});
      f.writeInt32(0);
      f.writeInt16(1);
      f.writeDouble(k.factor);
      f.writeVector3d(AcGeVector3d(0, 0, 1));
      f.writeDouble(0.5);
      f.writeBChunk(ads_binary{1, reinterpret_cast<char*>(const_cast<unsigned char*>(&byte))});
      f.writeInt32(1);
      f.writeInt32(0);
    });
    KRV_CObjSetup s7;
    ASSERT_EQ(s7.dwgInFields(&v7), Acad::eOk) << k.factor;
    EXPECT_EQ(db->insunits(), k.units) << k.factor;
    EXPECT_EQ(AssertionRecorder::raised().size(), k.asserts) << k.factor;
    double f = 0;
    s7.getScaleFacToMeter(f);
    // The factor is kept as stored even where no unit matches it.
    EXPECT_EQ(f, k.factor);
    AcDb::LineWeight w = AcDb::kLnWt000;
    s7.getLineWeight(4, w);
    EXPECT_EQ(static_cast<int>(w), -1);
    s7.getLineWeight(5, w);
    // Class 5 lies beyond the five stored entries, so its line weight is still the default.
    EXPECT_EQ(w, AcDb::kLnWt100);
    s7.getVportSecScale(vss);
    EXPECT_EQ(vss, 3);
    CString last;
    s7.getLastPosition(last);
    // Version 7 holds no last position, so the default text remains.
    EXPECT_EQ(last, CString(L"POS0"));
  }
}

TEST_F(SetupObjectTest, StoredLastIndexBeyondTheTablesIsClamped)
{
  KRV_CObjSetup written;
  fill(written);
  plat::MemoryDwgFiler normal(AcDb::kFileFiler, db);
  written.dwgOutFields(&normal);

  // The same record with two surplus entries in each size-class table.
  plat::MemoryDwgFiler crafted(AcDb::kFileFiler, db);
  craftDwg(crafted, [&](AcDbDwgFiler& f) {
    f.writeInt16(100);
    // A last index of 8 announces nine entries for tables of seven. The reader must still consume
    // all nine and drop the last two; otherwise entry 7 of the colours would be taken for the
    // field that follows them.
    f.writeInt16(8);
    for (int i = 0; i < 9; ++i) f.writeInt16(static_cast<Adesk::Int16>(20 + i));
    f.writeDouble(0.03);
    f.writeString(L"Ebenen.ldf");
    f.writeDouble(25);
    f.writeString(L"19.0 Build");
    for (int i = 0; i < 9; ++i) f.writeInt16(static_cast<Adesk::Int16>(200 + i));
    f.writeInt16(0);
    f.writeInt16(2);
    const unsigned char byte = 1;
    f.writeBChunk(ads_binary{1, reinterpret_cast<char*>(const_cast<unsigned char*>(&byte))});
    f.writeInt32(0);
    f.writeInt16(0);
    // The stored factor is filled in to keep the positions right; expectFilled does not check it.
    f.writeDouble(1000);
    f.writeVector3d(AcGeVector3d(0, 1, 0));
    f.writeDouble(0.25);
    f.writeInt32(1);
    f.writeInt32(1);
    f.writeInt32(0);
    f.writeString(L"POS42");
    for (int i = 0; i < 9; ++i) f.writeDouble(0.5 + i);
    for (int i = 0; i < 9; ++i) {
      CString style;
      style.Format(L"STYLE%d", i);
      f.writeString(style.GetString());
    }
    f.writeInt16(0);
  });
  KRV_CObjSetup read;
  ASSERT_EQ(read.dwgInFields(&crafted), Acad::eOk);
  expectFilled(read);

  // A DXF record with the same surplus.
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  craftDxf(dxf, [&](AcDbDxfFiler& f) {
    f.writeInt16(AcDb::kDxfInt16, 100);
    f.writeInt16(AcDb::kDxfInt16, 8);
    for (int i = 0; i < 9; ++i) f.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(20 + i));
    f.writeDouble(AcDb::kDxfReal, 0.03);
    f.writeString(AcDb::kDxfText, L"Ebenen.ldf");
    f.writeDouble(AcDb::kDxfReal, 25);
    f.writeString(AcDb::kDxfText, L"19.0 Build");
    // The DXF form files line weights as 32-bit integers, where the DWG record above uses 16 bits.
    for (int i = 0; i < 9; ++i) f.writeInt32(AcDb::kDxfInt32, 200 + i);
    f.writeInt16(AcDb::kDxfInt16, 0);
    f.writeInt16(AcDb::kDxfInt16, 2);
    const unsigned char byte = 1;
    f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, reinterpret_cast<char*>(const_cast<unsigned char*>(&byte))});
    // The DXF record has no counterpart to the 32-bit 0 that follows the chunk in the DWG record.
    f.writeInt16(AcDb::kDxfInt16, 0);
    f.writeDouble(AcDb::kDxfReal, 1000);
    f.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(0, 1, 0));
    f.writeDouble(AcDb::kDxfReal, 0.25);
    f.writeInt32(AcDb::kDxfInt32, 1);
    f.writeInt32(AcDb::kDxfInt32, 1);
    f.writeInt32(AcDb::kDxfInt32, 0);
    f.writeString(AcDb::kDxfText, L"POS42");
    for (int i = 0; i < 9; ++i) f.writeDouble(AcDb::kDxfReal, 0.5 + i);
    for (int i = 0; i < 9; ++i) {
      CString style;
      style.Format(L"STYLE%d", i);
      f.writeString(AcDb::kDxfText, style.GetString());
    }
    // The annotative mode is a 16-bit value filed under the 32-bit group, which matches the
    // closing 90 in the list of written groups.
    f.writeInt16(AcDb::kDxfInt32, 0);
  });
  KRV_CObjSetup fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  expectFilled(fromDxf);

  // A huge index in a cut record ends with the filer's read error.
  plat::MemoryDwgFiler cut(AcDb::kFileFiler, db);
  craftDwg(cut, [](AcDbDwgFiler& f) {
    f.writeInt16(100);
    // 32001 entries are announced and one follows, so the read runs out of data in the colour
    // table and must return an error.
    f.writeInt16(32000);
    f.writeInt16(1);
  });
  KRV_CObjSetup s;
  EXPECT_NE(s.dwgInFields(&cut), Acad::eOk);
}

TEST_F(SetupObjectTest, NegativeLastIndexIsADamagedRecord)
{
  // The record's head up to its colours; a negative last index would leave
  // every later value read from the wrong place.
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
  craftDwg(dwg, [](AcDbDwgFiler& f) {
    f.writeInt16(100);
    f.writeInt16(-1);
    // With no entry expected, the next field would be read out of these colours. The reader has to
    // refuse at the index itself.
    for (int i = 0; i < 7; ++i) f.writeInt16(static_cast<Adesk::Int16>(20 + i));
    f.writeDouble(0.03);
  });
  KRV_CObjSetup fromDwg;
  // 0.5 differs from the 0.03 in the record, so finding it afterwards shows that the read stopped
  // before this field was set.
  fromDwg.setThp(0.5);
  EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eDwgObjectImproperlyRead);
  double thp = 0;
  fromDwg.getThp(thp);
  EXPECT_EQ(thp, 0.5);

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  craftDxf(dxf, [](AcDbDxfFiler& f) {
    f.writeInt16(AcDb::kDxfInt16, 100);
    f.writeInt16(AcDb::kDxfInt16, -3);
    for (int i = 0; i < 7; ++i) f.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(20 + i));
    f.writeDouble(AcDb::kDxfReal, 0.03);
  });
  KRV_CObjSetup fromDxf;
  fromDxf.setThp(0.5);
  // The same damage has its own status in each format: eDxfReadFailed here,
  // eDwgObjectImproperlyRead for DWG.
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eDxfReadFailed);
  fromDxf.getThp(thp);
  EXPECT_EQ(thp, 0.5);
}

TEST_F(SetupObjectTest, KeyedDxfRecordSetsOnlyItsGroups)
{
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  craftDxf(dxf, [](AcDbDxfFiler& f) {
    // Version 5 is read by group code, not by position. Groups may therefore be absent, and the
    // fields they would set keep their values.
    f.writeInt16(AcDb::kDxfInt16, 5);
    // Group 94 sets the line weight of class 4; class 3 must still have its default afterwards.
    f.writeInt32(static_cast<AcDb::DxfCode>(94), 211);
    f.writeInt16(static_cast<AcDb::DxfCode>(79), 1);  // not a group of this form
    f.writeDouble(static_cast<AcDb::DxfCode>(42), 1000.0);
  });
  KRV_CObjSetup s;
  ASSERT_EQ(s.dxfInFields(&dxf), Acad::eOk);
  AcDb::LineWeight w = AcDb::kLnWt000;
  s.getLineWeight(4, w);
  EXPECT_EQ(static_cast<int>(w), 211);
  s.getLineWeight(3, w);
  EXPECT_EQ(w, AcDb::kLnWt050);
  long l = -1;
  s.getByLayerOnly(l);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(s.getSetupObjDwgVersion(), 5);
  EXPECT_EQ(db->insunits(), AcDb::kUnitsMillimeters);

  plat::MemoryDxfFiler noMarker(AcDb::kFileFiler, db);
  KRV_CObjSetup base;
  base.AcDbObject::dxfOutFields(&noMarker);
  // The version follows the base part directly, without the subclass marker, and the reader must
  // not accept it as its own data.
  noMarker.writeInt16(AcDb::kDxfInt16, 100);
  noMarker.rewindFiler();
  EXPECT_EQ(s.dxfInFields(&noMarker), Acad::eBadDxfSequence);
}

namespace {

// A filer that fails inside the host with an exception.
class ThrowingFiler : public plat::MemoryDwgFiler {
public:
  // Writing works as usual; the exception comes with the first double that is read, in the middle
  // of the record.
  Acad::ErrorStatus readDouble(double*) override { throw std::runtime_error("broken medium"); }
};

}  // namespace

TEST_F(SetupObjectTest, ExceptionsWhileFilingAreReportedOnceAndAnswerStatusTwo)
{
  plat::messageSink().clear();
  KRV_CObjSetup written;
  // Two failures in a row are needed to see that the message is shown once and not per failure.
  for (int round = 0; round < 2; ++round) {
    ThrowingFiler filer;
    written.dwgOutFields(&filer);
    filer.rewind();
    KRV_CObjSetup read;
    // The exception must not leave dwgInFields; it is turned into the status with the value 2.
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&filer)), 2);
  }
  const std::wstring shown = plat::messageSink().commandLineText();
  const std::wstring text =
      L"Kritischer Fehler in Tekoral, speichern Sie die Zeichnung unter anderem Namen, starten Sie Tekoral neu und "
      L"\u00f6ffnen Sie die Datei mit 'Wiederherstellen'.\n";
  EXPECT_EQ(shown.substr(shown.size() - text.size()), text);
  // The extra character leaves room for something like a line break before the message, but not
  // for a second copy of it.
  EXPECT_LE(shown.size(), text.size() + 1);  // once, whatever was printed before
}

TEST_F(SetupObjectTest, LispListExchange)
{
  KRV_CObjSetup s;
  // The caller owns the list and releases it with acutRelRb.
  resbuf* list = s.makeLispList();
  ASSERT_NE(list, nullptr);
  std::vector<int> codes;
  for (resbuf* rb = list; rb; rb = rb->rbnext) codes.push_back(rb->restype);
  const std::vector<int> expected = {71, 72, 73, 74, 75, 40, 1, 41, 2, 76, 370, 371, 372, 373, 374, 77, 78, 79, 42, 210, 43};
  EXPECT_EQ(codes, expected);
  acutRelRb(list);

  // Pairs of code and value, ended by 0. The reals need their decimal point, because a variable
  // argument list does not convert an int to a double.
  resbuf* change = acutBuildList(78, 5, 42, 3.0, 43, 1.0, 0);
  s.processLispList(change);
  acutRelRb(change);
  Adesk::Int16 round = 0;
  s.getDimRoundMode(round);
  EXPECT_EQ(round, 5);
  double f = 0, a = -1;
  s.getScaleFacToMeter(f);
  s.getSetupAng(a);
  EXPECT_EQ(f, 1000.0);
  EXPECT_EQ(a, 0.0);
  // Code 78 is accepted. Codes 42 and 43 leave the factor at 1000 and the angle at 0 and raise one
  // assertion apiece, which makes two.
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"0");
}
