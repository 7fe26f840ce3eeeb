#include "KRV_CRegistry.h"

#include "BaseTestSupport.h"
#include "krv_registry.h"
#include "krv_regkeys.h"

#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "db/dbhostapp.h"
#include "io/drawingfile.h"

#include "DxfRecordDamage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const wchar_t* const kPath = L"SOFTWARE\\Korvalis\\Test\\Dialogs";

class RegistryStoreTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CRegistry::rxInit();
    for (const wchar_t* name : {L"Width", L"Label", L"Count"}) krv_delKey(HKEY_CURRENT_USER, kPath + CString(L"\\dialogBoxName"), name);
    plat::messageSink().clear();
  }

  AcDbObjectId nod() const { return db->namedObjectsDictionaryId(); }

  // The entry names of the "REGISTRY" dictionary below the named-object dictionary.
  std::vector<std::wstring> stores()
  {
    std::vector<std::wstring> names;
    AcDbDictionary* top = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(top, AcDb::kForRead), Acad::eOk);
    AcDbObject* object = nullptr;
    if (top->getAt(L"REGISTRY", object, AcDb::kForRead) == Acad::eOk) {
      auto* dict = AcDbDictionary::cast(object);
      AcDbDictionaryIterator* it = dict->newIterator();
      for (; !it->done(); it->next()) names.push_back(it->name());
      delete it;
      object->close();
    }
    top->close();
    return names;
  }
};

void fillSample(KRV_CRegistry& store)
{
  store.setValue(L"count", 40000);
  store.setValue(L"angle", 0.125);
  store.setValue(L"Label", CString(L"B\u00e4r"));
}

void expectSample(const KRV_CRegistry& store)
{
  ASSERT_EQ(store.entries().size(), 3u);
  int count = 0;
  double angle = 0;
  CString label;
  EXPECT_TRUE(store.getValue(L"count", count));
  EXPECT_TRUE(store.getValue(L"angle", angle));
  EXPECT_TRUE(store.getValue(L"Label", label));
  EXPECT_EQ(count, 40000);
  EXPECT_EQ(angle, 0.125);
  EXPECT_EQ(label, CString(L"B\u00e4r"));
  EXPECT_EQ(store.entries().at(L"angle").entryType, 1);
}

// A record of version 1 written by hand up to its count of entries.
void startRecord(plat::MemoryDxfFiler& dxf, Adesk::Int32 count)
{
  const KRV_CRegistry empty;
  empty.AcDbObject::dxfOutFields(&dxf);
  dxf.writeItem(AcDb::kDxfSubclass, L"KRV_CREGISTRY");
  dxf.writeInt32(AcDb::kDxfInt32, 1);
  dxf.writeInt32(AcDb::kDxfInt32, count);
}

}  // namespace

TEST_F(RegistryStoreTest, ReadsFallBackToTheWindowsRegistryThenTheDefault)
{
  int width = -1;
  krv_readRegistry(width, L"Bars", L"Width", nod(), kPath, 7, false);
  EXPECT_EQ(width, 7);
  EXPECT_TRUE(stores().empty());

  krv_writeKey(12, L"Width", kPath + CString(L"\\dialogBoxName"), HKEY_CURRENT_USER);
  krv_readRegistry(width, L"Bars", L"Width", nod(), kPath, 7, false);
  EXPECT_EQ(width, 12);

  krv_writeRegistry(30, L"Bars", L"Width", nod(), kPath, false);
  krv_readRegistry(width, L"Bars", L"Width", nod(), kPath, 7, false);
  EXPECT_EQ(width, 30);
  krv_readRegistry(width, L"Bars", L"Width", nod(), kPath, 7, true);
  EXPECT_EQ(width, 12);
}

TEST_F(RegistryStoreTest, WritesCreateOneStorePerDialogBoxAndKeepTypes)
{
  krv_writeRegistry(5, L"Bars", L"Count", nod(), kPath, true);
  krv_writeRegistry(CString(L"top"), L"Meshes", L"Label", nod(), kPath, true);
  EXPECT_EQ(stores(), (std::vector<std::wstring>{L"Bars", L"Meshes"}));

  double asReal = -1;
  krv_readRegistry(asReal, L"Bars", L"Count", nod(), kPath, 9.0, false);
  EXPECT_EQ(asReal, 0.0);  // the real field of an integer entry

  // Both dialog boxes mirror into the same key, ending in "dialogBoxName".
  CString mirrored;
  krv_readRegistry(mirrored, L"Other", L"Label", nod(), kPath, CString(L"none"), true);
  EXPECT_EQ(mirrored, CString(L"top"));

  krv_writeRegistry(CString(), L"Meshes", L"Label", nod(), kPath, true);
  CString fromDrawing = L"x";
  krv_readRegistry(fromDrawing, L"Meshes", L"Label", nod(), kPath, CString(L"none"), false);
  EXPECT_EQ(fromDrawing, CString());
  krv_readRegistry(mirrored, L"Meshes", L"Label", nod(), kPath, CString(L"none"), true);
  EXPECT_EQ(mirrored, CString(L"top"));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(RegistryStoreTest, ParentThatIsNoDictionaryFindsAndStoresNothing)
{
  const AcDbObjectId point = addPoint();
  krv_writeRegistry(3, L"Bars", L"Count", point, kPath, false);
  int count = 1;
  krv_readRegistry(count, L"Bars", L"Count", point, kPath, 2, false);
  EXPECT_EQ(count, 2);
  EXPECT_GE(raisedCount(L"pParentDict", AssertionRecorder::raised().front().line), 2);
}

TEST_F(RegistryStoreTest, DwgRecordRoundTripsAndReplacesTheEntries)
{
  KRV_CRegistry written;
  fillSample(written);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_CRegistry read;
  read.setValue(L"stale", 1);
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  expectSample(read);
  EXPECT_FALSE(read.entries().count(L"stale"));
}

TEST_F(RegistryStoreTest, DxfRecordRoundTripsWithTheGroupCodes)
{
  KRV_CRegistry written;
  fillSample(written);
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
  std::vector<int> codes;
  for (const auto& item : filer.items()) codes.push_back(item.code);
  // After the object's own groups: marker, version, count, three entries, end.
  const std::vector<int> tail = {100, 90, 90, 1, 70, 1, 1, 70, 40, 1, 70, 90, 90};  // Label, angle, count
  ASSERT_GE(codes.size(), tail.size());
  EXPECT_EQ(std::vector<int>(codes.end() - tail.size(), codes.end()), tail);

  filer.rewindFiler();
  KRV_CRegistry read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  expectSample(read);
}

TEST_F(RegistryStoreTest, NewerRecordsAreRefusedWithoutAWarning)
{
  const KRV_CRegistry empty;
  KRV_CRegistry read;
  // A version below zero is the same bits as a newer one unsigned.
  for (const Adesk::Int32 version : {2, -1}) {
    plat::MemoryDwgFiler dwg;
    empty.AcDbObject::dwgOutFields(&dwg);
    dwg.writeInt32(version);
    dwg.rewind();
    EXPECT_EQ(read.dwgInFields(&dwg), Acad::eMakeMeProxy) << version;
  }

  plat::MemoryDxfFiler dxf;
  empty.AcDbObject::dxfOutFields(&dxf);
  dxf.writeItem(AcDb::kDxfSubclass, L"KRV_CREGISTRY");
  dxf.writeInt32(AcDb::kDxfInt32, 2);
  dxf.rewindFiler();
  EXPECT_EQ(read.dxfInFields(&dxf), Acad::eMakeMeProxy);
  EXPECT_TRUE(plat::messageSink().messages().empty());

  // Without its marker the record leaves the object as it was, and the
  // drawing reader passes over its groups and reads on.
  KRV_CRegistry kept;
  fillSample(kept);
  plat::MemoryDxfFiler unmarked;
  empty.AcDbObject::dxfOutFields(&unmarked);
  unmarked.writeInt32(AcDb::kDxfInt32, 1);
  unmarked.writeInt32(AcDb::kDxfInt32, 0);
  unmarked.rewindFiler();
  EXPECT_EQ(kept.dxfIn(&unmarked), Acad::eOk) << unmarked.errorMessage();
  EXPECT_TRUE(unmarked.atEOF());
  expectSample(kept);
}

TEST_F(RegistryStoreTest, ValuesTravelInsideBinaryAndDxfDrawings)
{
  krv_writeRegistry(40000, L"Bars", L"Count", nod(), kPath, false);
  krv_writeRegistry(0.125, L"Bars", L"Width", nod(), kPath, false);
  krv_writeRegistry(CString(L"B\u00e4r"), L"Meshes", L"Label", nod(), kPath, false);
  krv_writeKey(7, L"Width", kPath + CString(L"\\dialogBoxName"), HKEY_CURRENT_USER);

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);

  for (int format = 0; format < 2; ++format) {
    SCOPED_TRACE(format == 0 ? "binary" : "dxf");
    AcDbDatabase* read = new AcDbDatabase(false, true);
    ASSERT_EQ(format == 0 ? plat::readBinaryDrawing(read, bytes, L"store.bin") : plat::readDxf(read, dxf, L"store.dxf"),
              Acad::eOk)
        << plat::lastIoError().text().c_str();
    acdbHostApplicationServices()->setWorkingDatabase(read);
    const AcDbObjectId parent = read->namedObjectsDictionaryId();
    int count = 0;
    double width = 0;
    CString label;
    krv_readRegistry(count, L"Bars", L"Count", parent, kPath, -1, false);
    krv_readRegistry(width, L"Bars", L"Width", parent, kPath, -1.0, false);
    krv_readRegistry(label, L"Meshes", L"Label", parent, kPath, CString(L"none"), false);
    EXPECT_EQ(count, 40000);
    EXPECT_EQ(width, 0.125);
    EXPECT_EQ(label, CString(L"B\u00e4r"));
    // A value the drawing does not hold comes from the Windows registry.
    int fallback = 0;
    krv_readRegistry(fallback, L"Meshes", L"Width", parent, kPath, -1, false);
    EXPECT_EQ(fallback, 7);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
  krv_delKey(HKEY_CURRENT_USER, kPath + CString(L"\\dialogBoxName"), L"Width");
}

// Every group of the record left out or written twice, the entry count set
// to 0, below zero or one past its entries, the version below zero, a value
// under another code than its type's: each is refused, none reads with one
// entry's value taken for another's.
TEST_F(RegistryStoreTest, DxfGroupOutOfItsPlaceRefusesTheRecord)
{
  KRV_CRegistry written;
  fillSample(written);
  const dxfdamage::Items items = dxfdamage::written(written);
  std::size_t marker = 0;
  while (marker < items.size() && items[marker].code != 100) ++marker;
  ASSERT_LT(marker + 2, items.size());
  std::vector<dxfdamage::Damaged> cases = dxfdamage::ownPartDamaged(items, marker);
  // A real entry filed as an integer, an integer entry as a text, a text
  // entry's name as a number.
  const auto whole = [](int value) { return plat::DxfValue::ofInteger(plat::DxfValueType::Int32, value); };
  cases.push_back(dxfdamage::withItem(items, marker + 8, plat::makeDxfItem(90, whole(7))));
  cases.push_back(dxfdamage::withItem(items, marker + 11, plat::makeDxfItem(1, plat::DxfValue::ofString(L"12"))));
  cases.push_back(dxfdamage::withItem(items, marker + 3, plat::makeDxfItem(90, whole(40000))));
  const dxfdamage::Filed record{"registry", nullptr, [] { return new KRV_CRegistry; }};
  ASSERT_EQ(dxfdamage::readAsDrawing(record, items), Acad::eOk);
  for (const dxfdamage::Damaged& c : cases)
    EXPECT_NE(dxfdamage::readAsDrawing(record, c.items), Acad::eOk) << c.how << " in " << dxfdamage::codes(c.items, marker);
}

TEST_F(RegistryStoreTest, NegativeEntryCountIsADamagedRecord)
{
  const KRV_CRegistry empty;
  plat::MemoryDwgFiler dwg;
  empty.AcDbObject::dwgOutFields(&dwg);
  dwg.writeInt32(1);
  dwg.writeInt32(-2);
  dwg.writeUInt32(0xfe4198abu);
  dwg.rewind();
  KRV_CRegistry fromDwg;
  fillSample(fromDwg);
  EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eDwgObjectImproperlyRead);
  EXPECT_TRUE(fromDwg.entries().empty());

  plat::MemoryDxfFiler dxf;
  empty.AcDbObject::dxfOutFields(&dxf);
  dxf.writeItem(AcDb::kDxfSubclass, L"KRV_CREGISTRY");
  dxf.writeInt32(AcDb::kDxfInt32, 1);
  dxf.writeInt32(AcDb::kDxfInt32, -2);
  dxf.writeUInt32(AcDb::kDxfInt32, 0xfe4198abu);
  dxf.rewindFiler();
  KRV_CRegistry fromDxf;
  fillSample(fromDxf);
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eDxfReadFailed);
  EXPECT_TRUE(fromDxf.entries().empty());
}

TEST_F(RegistryStoreTest, DxfEntryOfAnotherTypeHasNoValueAndKeepsTheEntriesAfterIt)
{
  // "b" has a type the store does not know: its record holds no value, so
  // the entry after it is read from its own groups and a round trip keeps all three.
  plat::MemoryDxfFiler dxf;
  startRecord(dxf, 3);
  dxf.writeString(AcDb::kDxfText, L"a");
  dxf.writeInt16(AcDb::kDxfInt16, 0);
  dxf.writeInt32(AcDb::kDxfInt32, 40000);
  dxf.writeString(AcDb::kDxfText, L"b");
  dxf.writeInt16(AcDb::kDxfInt16, 7);
  dxf.writeString(AcDb::kDxfText, L"c");
  dxf.writeInt16(AcDb::kDxfInt16, 2);
  dxf.writeString(AcDb::kDxfText, L"text");
  dxf.writeUInt32(AcDb::kDxfInt32, 0xfe4198abu);
  dxf.rewindFiler();

  KRV_CRegistry first;
  ASSERT_EQ(first.dxfInFields(&dxf), Acad::eOk);
  plat::MemoryDxfFiler again;
  ASSERT_EQ(first.dxfOutFields(&again), Acad::eOk);
  again.rewindFiler();
  KRV_CRegistry second;
  ASSERT_EQ(second.dxfInFields(&again), Acad::eOk);
  for (const KRV_CRegistry* read : {&first, &second}) {
    ASSERT_EQ(read->entries().size(), 3u);
    EXPECT_EQ(read->entries().at(L"a").intValue, 40000);
    EXPECT_EQ(read->entries().at(L"b").entryType, 7);
    EXPECT_EQ(read->entries().at(L"c").entryType, 2);
    EXPECT_EQ(read->entries().at(L"c").stringValue, CString(L"text"));
  }
}
