// The system parameters object through both filers, its older records and
// the system codes of the system types; the system manager's examination of
// a drawing, with the fallback to the system parameters of older drawings.
#include "DocTestSupport.h"

#include "KRV_CCSysPar.h"
#include "system.h"
#include "ztbcopy.h"

#include "DwgRecordDamage.h"
#include "DxfRecordDamage.h"
#include "filer/dxfitem.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <map>

namespace {

// Gives each test a drawing database through DocDbTest, with helpers that plant either form of
// system data in it: the older KRV_CCSysPar object, or the 352-byte record 10/0. The tests then
// let the system manager examine the drawing and read the record back.
class SystemParametersTest : public DocDbTest {
protected:
  static void SetUpTestSuite()
  {
    DocDbTest::SetUpTestSuite();
    // The class has to be registered with the ObjectARX runtime before its objects are filed or
    // opened from a database, so this runs once ahead of all tests of the suite.
    KRV_CCSysPar::rxInit();
  }

  // A block with recognisable values in its fields. Tests compare against them after reading, and
  // use them as the earlier content that a refused or skipped record must leave alone.
  static ccsys sample()
  {
    ccsys d;
    std::wcscpy(d.projectName, L"Bridge");
    d.system = krv::SYSTEM_3;
    d.iachs = 2;
    d.anzkn = 12;
    d.igdiv = 500;
    d.norm = 1;
    std::strcpy(d.codeName, "EC_2");
    std::strcpy(d.codeCategory, "steel");
    d.codeNation = 4;
    // The length of 200 is chosen to exceed the 132 characters that come back through the drawing
    // filer, while the DXF filer returns all 200.
    d.versionWritten = std::wstring(200, L'v');
    d.option5 = 1;
    d.mode = 1;
    return d;
  }

  // The system parameters object of the named database, as older drawings hold it.
  void addParameters(const AcDbObjectId& nameDict, const ccsys& block)
  {
    const AcDbObjectId systemDict = krv::acad::get_subDict_id(nameDict, L"SYSTEM", true, db);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, systemDict, AcDb::kForWrite), Acad::eOk);
    // Once setAt succeeds the database owns the new object, so it is closed and not deleted. Both
    // objects must be closed here, or a later open of the dictionary or the parameters would find
    // them still open for write.
    auto* par = new KRV_CCSysPar(block);
    AcDbObjectId parId;
    ASSERT_EQ(AcDbDictionary::cast(obj)->setAt(L"SYST", par, parId), Acad::eOk);
    par->close();
    obj->close();
  }

  // Record 10/0 of the named database as it is now; false unless it has its 352 bytes.
  bool readRecord10_0(const std::wstring& name, krv::tagZTB_SYST& syst)
  {
    krv::ztb::NodZtb ztb(db);
    if (ztb.open(name, krv::ztb::kSharedLocking) != ZT_ERR_NONE)
      return false;
    const krv::Blob record = krv::ztb::readBlob(ztb, 10, 0, krv::ztb::kFirstRecord);
    // The length is compared before copying, so a record of another size neither overruns the
    // structure nor leaves it half filled.
    if (record.len != sizeof syst)
      return false;
    std::memcpy(&syst, record.data, sizeof syst);
    return true;
  }

  // Writes a 352-byte record 10/0 with the system code into the named database.
  void writeRecord10_0(const std::wstring& name, int iprob, int iachs)
  {
    krv::tagZTB_SYST syst;
    // Everything not set below stays zero, including the box and igres, so a test can tell what
    // the code under test fills in.
    std::memset(&syst, 0, sizeof syst);
    syst.iprob = iprob;
    syst.iachs = iachs;
    // The first three floats are the origin, followed by the x, y and z axes, here the world axes
    // at unit length.
    const float tg[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(syst.m_tg, tg, sizeof tg);
    krv::ztb::NodZtb ztb(db);
    ASSERT_EQ(ztb.open(name, krv::ztb::kSharedLocking), ZT_ERR_NONE);
    ASSERT_EQ(ztb.write(10, 0, &syst, sizeof syst, krv::ztb::kFirstRecord), ZT_ERR_NONE);
  }

  // Counts recorded assertions by their exact expression text. With an empty value any assertion
  // of that text counts; otherwise it must carry exactly one captured value equal to the given
  // one, as in raisedWith(L"success", L"C").
  static int raisedWith(const std::wstring& expression, const std::wstring& value = {})
  {
    int n = 0;
    for (const auto& a : AssertionRecorder::raised())
      if (a.expression == expression && (value.empty() || (a.values.size() == 1 && a.values.begin()->second == value)))
        ++n;
    return n;
  }
};

// What goes in as versionWritten comes out as versionRead, so the two fields are compared across
// the trip rather than with themselves.
TEST_F(SystemParametersTest, ARecordKeepsItsBlockThroughBothFilers)
{
  KRV_CCSysPar par(sample());
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(par.dwgOutFields(&dwg), Acad::eOk);
  // The filer stands at its end after writing and has to go back to the start before the same
  // items can be read.
  dwg.rewind();
  KRV_CCSysPar back;
  ASSERT_EQ(back.dwgInFields(&dwg), Acad::eOk);
  ccsys d;
  back.getData(d);
  EXPECT_STREQ(d.projectName, L"Bridge");
  EXPECT_EQ(d.igdiv, 500);
  EXPECT_STREQ(d.codeName, "EC_2");
  EXPECT_STREQ(d.codeCategory, "steel");
  EXPECT_EQ(d.codeNation, 4);
  EXPECT_EQ(d.option5, 1);
  EXPECT_EQ(d.versionRead, std::wstring(132, L'v'));

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(par.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CCSysPar fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  // The block is reused from the drawing half. It held 132 characters of version text until now,
  // so finding 200 shows that getData replaced it.
  fromDxf.getData(d);
  EXPECT_EQ(d.versionRead, std::wstring(200, L'v'));
  EXPECT_EQ(d.anzkn, 12);
  EXPECT_STREQ(d.codeCategory, "steel");
}

// A record whose subclass marker is left out leaves the object as it was,
// and the drawing reader passes over its groups and reads on.
TEST_F(SystemParametersTest, ARecordWithoutItsMarkerLeavesTheObjectAndReadsOn)
{
  ccsys other;
  std::wcscpy(other.projectName, L"Other");
  other.igdiv = 7;
  // The written object says "Other" and 7, while the reading one starts from "Bridge" and 500. Any
  // group that slipped through without its marker would show in the final comparison.
  KRV_CCSysPar written(other);
  plat::MemoryDxfFiler out;
  ASSERT_EQ(written.dxfOutFields(&out), Acad::eOk);
  std::vector<plat::DxfItem> items = out.takeItems();
  const auto marker = std::find_if(items.begin(), items.end(), [](const plat::DxfItem& item) {
    return item.code == 100 && item.value.string == L"KRV_CCSysPar";
  });
  // Erasing at the end iterator is undefined, so a missing marker must stop the test here.
  ASSERT_NE(marker, items.end());
  items.erase(marker);

  plat::MemoryDxfFiler in;
  in.setItems(items);
  KRV_CCSysPar read(sample());
  // Reading goes through dxfIn, which handles the object as a whole, and the end-of-file check
  // then proves that the groups without a marker were consumed and not left in the filer.
  EXPECT_EQ(read.dxfIn(&in), Acad::eOk) << in.errorMessage();
  EXPECT_TRUE(in.atEOF());
  ccsys d;
  read.getData(d);
  EXPECT_STREQ(d.projectName, L"Bridge");
  EXPECT_EQ(d.igdiv, 500);
}

TEST_F(SystemParametersTest, ARecordWithoutItsExtendedPartTakesTheCodeOfItsNorm)
{
  // The first form: 16 items and no extended part.
  ccsys block = sample();
  block.norm = 3;
  plat::MemoryDwgFiler first;
  KRV_CCSysPar probe;
  // The part filed by the base class is written by a real object, so that the hand-written items
  // start at the position where the reader expects its own fields.
  probe.AcDbObject::dwgOutFields(&first);
  first.writeString(L"");
  first.writeString(L"Old");
  // These eight integers follow the path and the project name, and the first is the system type.
  // Order and kind of the items must match the reader, as a drawing filer carries no field names.
  for (Adesk::Int32 v : {3, 0, 1, 2, -3, 100, 0, 3})
    first.writeInt32(v);
  first.writeDouble(0);
  first.writeBoolean(0);
  first.writeBoolean(0);
  first.writeDouble(0);
  first.writeBoolean(0);
  first.writeInt32(0);
  first.rewind();
  KRV_CCSysPar old;
  ASSERT_EQ(old.dwgInFields(&first), Acad::eOk);
  ccsys d;
  old.getData(d);
  // With nothing after the 16th item the reader fills the rest itself: mode becomes 1, the
  // design-code name follows from the norm number, and the category stays empty.
  EXPECT_EQ(d.mode, 1);
  EXPECT_STREQ(d.codeName, "OEN_4700");
  EXPECT_STREQ(d.codeCategory, "");
}

// A version above the current one, or below zero (the bits of one above it
// read unsigned), keeps the record as newer in both formats.
TEST_F(SystemParametersTest, ANewerVersionIsRefusedByBothFilers)
{
  KRV_CCSysPar par(sample());
  // Finds the position of the version among the 32-bit integers by filing what precedes it: the
  // integers of the base class and ten of this class. An integer added ahead of the version in
  // dwgOutFields needs one more write in this loop.
  const long marker = dwgdamage::int32sFiled([&](AcDbDwgFiler& f) {
    par.AcDbObject::dwgOutFields(&f);
    for (int i = 0; i < 10; ++i) f.writeInt32(0);  // the eight integers, option2 and the marker
  });
  const std::vector<plat::DxfItem> items = dxfdamage::written(par);
  // In DXF form the version has no group code of its own, so it is found as the item after the
  // group 90 that holds the marker value. The loop has no end check and relies on the object
  // having written that marker.
  std::size_t version = 0;
  while (items[version].code != 90 || items[version].value.integer != KRV_CCSysPar::kMarker) ++version;
  ++version;
  // Read unsigned, -1 is 4294967295 and INT32_MIN is 2147483648, both far above the current
  // version. A signed comparison alone would take them for old records.
  for (Adesk::Int32 newer : {KRV_CCSysPar::kVersion + 1, -1, INT32_MIN}) {
    SCOPED_TRACE(newer);
    // The filer exchanges the one integer at that position while the object writes, so all other
    // items stay as a valid record has them.
    dwgdamage::Int32Swap dwg(marker, newer);
    ASSERT_EQ(par.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    KRV_CCSysPar fromDwg;
    // eMakeMeProxy tells the database to keep the object as a proxy with its data instead of
    // dropping it as damaged.
    EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eMakeMeProxy);

    plat::MemoryDxfFiler dxf;
    dxf.setItems(dxfdamage::withValue(items, version, newer, "version").items);
    KRV_CCSysPar fromDxf;
    EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eMakeMeProxy);
  }
}

// Each text is read whole up to the characters its field holds; a longer
// one is cut to them by both filers.
TEST_F(SystemParametersTest, ATextLongerThanItsFieldIsCutToItByBothFilers)
{
  // Turns the char fields into wide strings so that one comparison serves all four fields. It
  // widens character by character, which is enough for the plain letters used here.
  const auto narrow = [](const char* text) { return std::wstring(text, text + std::strlen(text)); };
  // The rows stand in the order in which the object files its texts, since the row number picks
  // the text to replace in both formats. The room counts characters without the closing zero: a
  // text of exactly that length must come back whole.
  const struct {
    const char* field;
    std::size_t room;
    std::function<std::wstring(const ccsys&)> read;
  } fields[] = {
      {"path", 260, [](const ccsys& d) { return std::wstring(d.path); }},
      {"project name", 72, [](const ccsys& d) { return std::wstring(d.projectName); }},
      {"design-code name", 15, [&](const ccsys& d) { return narrow(d.codeName); }},
      {"design-code category", 15, [&](const ccsys& d) { return narrow(d.codeCategory); }},
  };
  KRV_CCSysPar par(sample());
  const std::vector<plat::DxfItem> items = dxfdamage::written(par);
  std::vector<std::size_t> texts;
  bool own = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Group code 1 counts from the class marker onwards, so texts belonging to the base class
    // can't shift the pairing with the rows.
    own = own || (items[i].code == 100 && items[i].value.string == L"KRV_CCSysPar");
    if (own && items[i].code == 1) texts.push_back(i);
  }
  // Rows and texts are paired by index, so a differing number would test the wrong field or run
  // past the list.
  ASSERT_EQ(texts.size(), std::size(fields));
  for (std::size_t f = 0; f < std::size(fields); ++f) {
    // One length fits exactly, one is a single character too long and one is far too long. For the
    // design-code name these are 15, 16 and 5000, and 15 characters are kept each time.
    for (std::size_t length : {fields[f].room, fields[f].room + 1, std::size_t(5000)}) {
      SCOPED_TRACE(std::string(fields[f].field) + " of " + std::to_string(length));
      const std::wstring text(length, L'x');
      const std::wstring kept(std::min(length, fields[f].room), L'x');
      ccsys d;
      dwgdamage::StringSwap dwg(static_cast<long>(f), text);
      ASSERT_EQ(par.dwgOutFields(&dwg), Acad::eOk);
      dwg.rewind();
      KRV_CCSysPar fromDwg;
      EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
      fromDwg.getData(d);
      EXPECT_EQ(fields[f].read(d), kept);

      // Each round changes a fresh copy, so that one text at a time differs from the valid record.
      std::vector<plat::DxfItem> changed = items;
      changed[texts[f]].value.string = text;
      plat::MemoryDxfFiler dxf;
      dxf.setItems(changed);
      KRV_CCSysPar fromDxf;
      EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
      fromDxf.getData(d);
      EXPECT_EQ(fields[f].read(d), kept);
    }
  }
}

// Each field only from its own group: an item of another kind, a group left
// out or written twice, and a version below zero refuse the record; none
// reads with a field taking its neighbour's value. A record without the
// extended part still reads.
TEST_F(SystemParametersTest, AGroupOutOfItsPlaceRefusesTheRecord)
{
  ccsys block = sample();
  std::strcpy(block.codeCategory, "concrete");
  KRV_CCSysPar par(block);
  plat::MemoryDxfFiler dxf;
  par.dxfOutFields(&dxf);
  const std::vector<plat::DxfItem> items = dxf.items();
  // Two positions are needed below: the class marker, where this object's own groups begin, and
  // the group 90 that opens the extended part. Both searches rely on the items just written
  // holding them.
  std::size_t first = 0;
  while (items[first].code != 100 || items[first].value.string != L"KRV_CCSysPar") ++first;
  std::size_t marker = first;
  while (items[marker].code != 90 || items[marker].value.integer != KRV_CCSysPar::kMarker) ++marker;

  // Gives back the status and also the block as it stands after reading, so the successful cases
  // can look at values and the damaged ones at the error.
  const auto read = [](const std::vector<plat::DxfItem>& groups, ccsys& d) {
    plat::MemoryDxfFiler filer;
    filer.setItems(groups);
    KRV_CCSysPar object;
    const Acad::ErrorStatus es = object.dxfInFields(&filer);
    object.getData(d);
    return es;
  };
  ccsys whole;
  ASSERT_EQ(read(items, whole), Acad::eOk);
  EXPECT_STREQ(whole.codeCategory, "concrete");
  EXPECT_EQ(whole.codeNation, 4);
  ccsys older;
  // Cutting the list just before the extended marker leaves a valid record of the first form. It
  // reads without error and gets mode 1.
  ASSERT_EQ(read(std::vector<plat::DxfItem>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(marker)), older),
            Acad::eOk);
  EXPECT_EQ(older.mode, 1);

  // The range starts behind the class marker, and the predicate turns away just the last item of
  // the list.
  std::vector<dxfdamage::Damaged> cases = dxfdamage::groupsOutOfPlace(
      items, first + 1, items.size(), [&](std::size_t i) { return i + 1 < items.size(); });
  std::vector<plat::DxfItem> text = items;
  // After the class marker come the path and the project name, so the third item is the system
  // type. It gets a text with group code 1 where an integer belongs.
  text[first + 3] = plat::makeDxfItem(1, plat::DxfValue::ofString(L"three"));  // the system type
  cases.push_back({"a text for the system type", text});
  // The version sits directly behind the extended marker, hence the offset of one.
  cases.push_back(dxfdamage::withValue(items, marker + 1, -1, "version"));
  for (const dxfdamage::Damaged& c : cases) {
    SCOPED_TRACE(c.how);
    ccsys d;
    EXPECT_NE(read(c.items, d), Acad::eOk);
  }
}

// These codes hold for the coordinate system the fixture's drawing starts with; a tilted one gives
// other numbers for the same arguments. A type outside the named ones gives igres 0, and RAUM
// gives iprob 0.
TEST_F(SystemParametersTest, SystemCodesOfTheSystemTypes)
{
  EXPECT_EQ(KRV_CCSysPar::get_igres(krv::RAUM), 127);
  EXPECT_EQ(KRV_CCSysPar::get_igres(static_cast<krv::SYSTEM>(2)), 0);
  EXPECT_EQ(KRV_CCSysPar::get_iprob(krv::SYSTEM_1, static_cast<krv::ZUSTAND>(9), 0), 14);
  EXPECT_EQ(KRV_CCSysPar::get_iprob(krv::SYSTEM_1, static_cast<krv::ZUSTAND>(2), 0), 16);
  EXPECT_EQ(KRV_CCSysPar::get_iprob(krv::SYSTEM_3, krv::ZUSTAND_0, 1), 35);
  EXPECT_EQ(KRV_CCSysPar::get_iprob(krv::RAUM, krv::ZUSTAND_0, 1), 0);
}

// Follows the fallback from end to end: no record 10/0 exists, so the manager takes the older
// parameters, fills the system's properties, writes the record and stores the version text in the
// general data.
TEST_F(SystemParametersTest, AnOlderDrawingGetsItsSystemRecordFromTheParameters)
{
  const AcDbObjectId nameDict = makeProjectDatabase(L"VAVAZ");
  // The version text is read back from this second database at the end. It must exist beforehand,
  // yet it is not itself offered as a system.
  makeProjectDatabase(L"$Marvexon");
  ccsys block = sample();
  block.versionRead = L"20/1";
  addParameters(nameDict, block);

  krv::SystemManager& manager = krv::SystemManager::instance();
  manager.initFromDatabase(db);
  EXPECT_TRUE(manager.wasDatabaseCheckedAtLeastOnce(db));
  auto system = manager.getSystemByName(db, L"VAVAZ");
  ASSERT_TRUE(system);
  EXPECT_FALSE(manager.getSystemByName(db, L"$Marvexon"));
  EXPECT_EQ(system->properties().getValue<std::wstring>("project.name", L""), L"Bridge");
  EXPECT_EQ(system->properties().getValue<std::wstring>("designcode.name", L""), L"EC_2");
  EXPECT_EQ(system->properties().getValue<int>("designcode.nation", 0), 4);
  EXPECT_EQ(system->properties().getValue<std::wstring>("designcode.category", L""), L"steel");

  krv::tagZTB_SYST syst;
  ASSERT_TRUE(readRecord10_0(L"VAVAZ", syst));
  EXPECT_EQ(syst.iprob, 35);
  // The parameters hold iachs 2, so the -3 in the record is worked out from type and coordinate
  // system and not copied. The 35 is what get_iprob gives for type 3 with option 1.
  EXPECT_EQ(syst.iachs, -3);
  // A minimum above the maximum marks an empty box: the first point taken into it replaces both
  // bounds.
  EXPECT_EQ(syst.boxMin[0], 1e8f);
  EXPECT_EQ(syst.boxMax[2], -1e8f);
  std::wstring version;
  EXPECT_TRUE(krv::acad::nod_readGeneralData(L"$Marvexon", L"version_string", version));
  EXPECT_EQ(version, L"20/1");

  // A second examination makes new systems; the old one lives on with its holder.
  manager.initFromDatabase(db);
  // The old system is still held by the local pointer, so its address can't be reused and the
  // comparison really tells two objects apart.
  EXPECT_NE(manager.getSystemByName(db, L"VAVAZ"), system);
}

TEST_F(SystemParametersTest, UnderATiltedCoordinateSystemTheCodesAndTheFallbackFollowIt)
{
  // The x axis points along world Y and the y axis along world Z, which makes the z axis world X.
  // It has to be set before the codes are asked for, because get_iprob gets no coordinate system
  // as an argument.
  ASSERT_EQ(db->setUcs(AcGePoint3d::kOrigin, AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1)), Acad::eOk);
  // Against the untilted drawing the codes are lower by four: SYSTEM_1 with state 9 gives 10
  // instead of 14, and SYSTEM_3 with option 1 gives 31 instead of 35. RAUM stays 0.
  const struct {
    krv::SYSTEM system;
    int zustand, options, iprob;
  } cases[] = {{krv::SYSTEM_1, 9, 0, 10}, {krv::SYSTEM_1, 2, 1, 12}, {krv::SYSTEM_3, 0, 1, 31},
               {krv::SYSTEM_3, 5, 0, 30}, {krv::RAUM, 0, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(KRV_CCSysPar::get_iprob(c.system, static_cast<krv::ZUSTAND>(c.zustand), c.options), c.iprob)
        << c.system << "/" << c.zustand << "/" << c.options;

  // The record built for an older drawing: gravity up for the tilted type 3,
  // the frame's axes those of the coordinate system.
  addParameters(makeProjectDatabase(L"VAVAZ"), sample());
  krv::SystemManager::instance().initFromDatabase(db);
  ASSERT_TRUE(krv::SystemManager::instance().getSystemByName(db, L"VAVAZ"));
  krv::tagZTB_SYST syst;
  ASSERT_TRUE(readRecord10_0(L"VAVAZ", syst));
  EXPECT_EQ(syst.iprob, 31);
  // The sign is turned against the untilted case, where the same parameters give -3.
  EXPECT_EQ(syst.iachs, 3);
  EXPECT_EQ(syst.igres, 28);
  // After the zero origin come the axes set above in the order x, y, z: (0,1,0), (0,0,1) and
  // (1,0,0).
  const float tg[12] = {0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0};
  for (int k = 0; k < 12; ++k)
    EXPECT_FLOAT_EQ(syst.m_tg[k], tg[k]) << k;
}

TEST_F(SystemParametersTest, ADrawingWithoutTheProductDictionaryIsExaminedAndHasNoSystem)
{
  krv::SystemManager& manager = krv::SystemManager::instance();
  // The manager is one instance for the whole run, so this holds because the fixture's database
  // has not been examined yet. Afterwards the database counts as checked even though nothing was
  // found in it.
  EXPECT_FALSE(manager.wasDatabaseCheckedAtLeastOnce(db));
  // The map starts with an entry to show that the enumeration empties it before filling, and so no
  // name from an earlier drawing survives.
  std::map<std::wstring, AcDbObjectId> names{{L"stale", AcDbObjectId::kNull}};
  EXPECT_EQ(krv::detail::enumerateZtbsInNod(db, names), 0u);
  EXPECT_TRUE(names.empty());
  manager.initFromDatabase(db);
  EXPECT_TRUE(manager.wasDatabaseCheckedAtLeastOnce(db));
  EXPECT_FALSE(manager.getSystemByName(db, L"VAVAZ"));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// One examination meets two failing databases and one good one. Each failure is reported with the
// name of its database, and the good system can still be found by name and by id.
TEST_F(SystemParametersTest, ADatabaseThatFailsLeavesTheOthersRegistered)
{
  // "A" has no record store, "C" neither a record 10/0 nor older parameters.
  const AcDbObjectId marvexon = krv::dictionary::getOrCreateMarvexon(db);
  // Only a dictionary of that name is made, without the records behind it, so opening it fails.
  krv::acad::get_subDict_id(marvexon, L"A", true, db);
  const AcDbObjectId b = makeProjectDatabase(L"B");
  makeProjectDatabase(L"C");
  writeRecord10_0(L"B", 35, -3);

  krv::SystemManager& manager = krv::SystemManager::instance();
  manager.initFromDatabase(db);
  EXPECT_EQ(raisedWith(L"nod && nod->isOpen()", L"A"), 1);
  EXPECT_EQ(raisedWith(L"success", L"C"), 1);
  EXPECT_EQ(raisedWith(L"false"), 1);
  EXPECT_FALSE(manager.getSystemByName(db, L"A"));
  EXPECT_FALSE(manager.getSystemByName(db, L"C"));
  const auto system = manager.getSystemByName(db, L"B");
  ASSERT_TRUE(system);
  // Both lookups must hand out the same object, otherwise a change made through one would be
  // invisible through the other.
  EXPECT_EQ(manager.getSystemById(b), system);
  EXPECT_EQ(system->get_type(), krv::SYSTEM_3);
}

// The two sources disagree on purpose: the parameters describe a type 3 system, while code 12 in
// the record means SYSTEM_1. The record wins, the properties stay empty and the record keeps its
// codes.
TEST_F(SystemParametersTest, ADatabaseWithItsSystemRecordIgnoresTheOlderParameters)
{
  const AcDbObjectId nameDict = makeProjectDatabase(L"VAVAZ");
  addParameters(nameDict, sample());
  writeRecord10_0(L"VAVAZ", 12, -2);

  krv::SystemManager::instance().initFromDatabase(db);
  const auto system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
  ASSERT_TRUE(system);
  EXPECT_EQ(system->get_type(), krv::SYSTEM_1);
  EXPECT_TRUE(system->properties().empty());
  krv::tagZTB_SYST syst;
  ASSERT_TRUE(readRecord10_0(L"VAVAZ", syst));
  EXPECT_EQ(syst.iprob, 12);
  EXPECT_EQ(syst.iachs, -2);
  std::wstring version;
  EXPECT_FALSE(krv::acad::nod_readGeneralData(L"$Marvexon", L"version_string", version));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

}  // namespace
