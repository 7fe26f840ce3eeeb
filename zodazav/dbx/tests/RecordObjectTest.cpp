// The record objects' DWG records: fields, versions, refused lengths, and
// the general data kept in the older record objects.
#include "DocTestSupport.h"

#include "krv_regkeys.h"
#include "krvibase_module.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"

#include <algorithm>

namespace {

using krv::KRV_ZtbRecord;

// Checks the filed form of two record classes and the named general data of a project database.
// Several record tests build their input by hand: a probe object writes the AcDbObject part, and
// then come version, length and bytes, with a closing magic for KRV_ZtbRecord. Newer versions and
// impossible lengths must give eDwgObjectImproperlyRead. The general data tests write a string
// under one name and then look at the entries with the endings .version, .size and .data that hold
// it.
class RecordObjectTest : public DocDbTest {};

TEST_F(RecordObjectTest, AnEmptyRecordWritesVersionCountAndEndMark)
{
  KRV_ZtbRecord empty;
  plat::MemoryDwgFiler out;
  ASSERT_EQ(empty.dwgOutFields(&out), Acad::eOk);
  KRV_ZtbRecord probe;
  plat::MemoryDwgFiler base;
  // Files the base part alone to learn how many items it takes. Skipping that many in out leads to
  // the record's own first field.
  probe.AcDbObject::dwgOutFields(&base);
  out.rewind();
  out.seek(static_cast<Adesk::Int64>(base.stream().itemCount()), AcDb::kSeekFromStart);
  // The start values differ from the expected ones, so a read that stores nothing is noticed.
  Adesk::UInt32 version = 0, count = 9, magic = 0;
  out.readUInt32(&version);
  out.readUInt32(&count);
  out.readUInt32(&magic);
  EXPECT_EQ(version, 1u);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(magic, 0xabf7d542u);

  out.rewind();
  KRV_ZtbRecord back;
  ASSERT_EQ(back.dwgInFields(&out), Acad::eOk);
  // A length of 0 leaves no buffer at all, not an empty one.
  EXPECT_EQ(back.getDataPtr(), nullptr);
  EXPECT_EQ(back.getDataSize(), 0u);
}

TEST_F(RecordObjectTest, BytesRoundTripAndNewerVersionsAreRefused)
{
  KRV_ZtbRecord rec("abcdef", 6);
  plat::MemoryDwgFiler out;
  ASSERT_EQ(rec.dwgOutFields(&out), Acad::eOk);
  out.rewind();
  KRV_ZtbRecord back;
  ASSERT_EQ(back.dwgInFields(&out), Acad::eOk);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.getDataPtr()), back.getDataSize()), "abcdef");

  for (Adesk::UInt32 version : {2u}) {
    plat::MemoryDwgFiler f;
    rec.AcDbObject::dwgOutFields(&f);
    f.writeUInt32(version);
    // Length and magic are valid for an empty record, so only the version can cause the refusal.
    f.writeUInt32(0);
    f.writeUInt32(KRV_ZtbRecord::kMagic);
    f.rewind();
    KRV_ZtbRecord refused;
    EXPECT_EQ(refused.dwgInFields(&f), Acad::eDwgObjectImproperlyRead);
  }
}

TEST_F(RecordObjectTest, AVersionZeroRecordReadsAndTellsOfTheOlderVersionOncePerDrawing)
{
  // Removes the stored value first, so that the number of dialogs does not depend on what an
  // earlier run left in the registry.
  krv_delKey(HKEY_CURRENT_USER, krv::base::kProductKey, L"NEW_VERSION_WARNING");
  plat::messageSink().clear();
  // Counts the dialogs since the sink was last cleared; each comparison adds 0 or 1.
  auto dialogs = [] {
    int n = 0;
    for (const auto& m : plat::messageSink().messages())
      n += m.kind == plat::MessageKind::Dialog;
    return n;
  };
  // Version, told, read: 1 is current, 0 older, 2 newer and refused untold.
  const struct {
    Adesk::UInt32 version;
    // A running total, not the number for this row: the second version 0 record still expects 1
    // because it shows no further dialog.
    int dialogs;
    bool read;
  } cases[] = {{1, 0, true}, {2, 0, false}, {0, 1, true}, {0, 1, true}};
  for (const auto& c : cases) {
    plat::MemoryDwgFiler f;
    KRV_ZtbRecord probe;
    probe.AcDbObject::dwgOutFields(&f);
    f.writeUInt32(c.version);
    f.writeUInt32(3);
    f.writeBytes("abc", 3);
    f.writeUInt32(KRV_ZtbRecord::kMagic);
    f.rewind();
    KRV_ZtbRecord back;
    EXPECT_EQ(back.dwgInFields(&f), c.read ? Acad::eOk : Acad::eDwgObjectImproperlyRead) << c.version;
    EXPECT_EQ(back.getDataSize(), c.read ? 3u : 0u) << c.version;
    EXPECT_EQ(dialogs(), c.dialogs) << c.version;
  }
  // The sink is shared, so the dialog is not left for later tests.
  plat::messageSink().clear();
}

TEST_F(RecordObjectTest, StoredCountsBeyondTheRecordAreRefused)
{
  struct Case {
    const char* what;
    bool current;
    Adesk::Int32 len;
  } cases[] = {{"old, negative", false, -1}, {"old, too long", false, 100}, {"current, too long", true, 100}};
  for (const Case& c : cases) {
    plat::MemoryDwgFiler f;
    KRV_CObjZtbRecord probe;
    probe.AcDbObject::dwgOutFields(&f);
    // The two classes differ in layout: KRV_ZtbRecord has a 32-bit version and an unsigned length,
    // KRV_CObjZtbRecord a 16-bit version and a signed length, which is why only the old form has a
    // negative case.
    if (c.current) {
      f.writeUInt32(1);
      f.writeUInt32(static_cast<Adesk::UInt32>(c.len));
    } else {
      f.writeInt16(0);
      f.writeInt32(c.len);
    }
    // Only three bytes follow, so a stated length of 100 runs past the end. The refused object
    // must also report a size of 0.
    f.writeBytes("abc", 3);
    f.rewind();
    Acad::ErrorStatus es;
    if (c.current) {
      KRV_ZtbRecord r;
      es = r.dwgInFields(&f);
      EXPECT_EQ(r.getDataSize(), 0u) << c.what;
    } else {
      KRV_CObjZtbRecord r;
      es = r.dwgInFields(&f);
      EXPECT_EQ(r.getLen(), 0) << c.what;
    }
    EXPECT_EQ(es, Acad::eDwgObjectImproperlyRead) << c.what;
  }
}

TEST_F(RecordObjectTest, OlderRecordsRoundTripAndRefuseANewerVersion)
{
  KRV_CObjZtbRecord rec("xyz", 3);
  plat::MemoryDwgFiler out;
  ASSERT_EQ(rec.dwgOutFields(&out), Acad::eOk);
  out.rewind();
  KRV_CObjZtbRecord back("abc", 3);
  // Taken before loading. Old and new data are both 3 bytes long, so the load must reuse this
  // buffer and the pointer stays the same.
  const unsigned char* storage = back.getData();
  ASSERT_EQ(back.dwgInFields(&out), Acad::eOk);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.getData()), 3), "xyz");
  EXPECT_EQ(back.getData(), storage);

  plat::MemoryDwgFiler f;
  rec.AcDbObject::dwgOutFields(&f);
  // Version 0 is the current one for this class, so 1 is already too new, while KRV_ZtbRecord
  // accepts 1.
  f.writeInt16(1);
  f.writeInt32(0);
  f.writeBytes(nullptr, 0);
  f.rewind();
  KRV_CObjZtbRecord refused;
  EXPECT_EQ(refused.dwgInFields(&f), Acad::eDwgObjectImproperlyRead);
}

TEST_F(RecordObjectTest, GeneralDataKeepsStringsInThreeEntries)
{
  makeProjectDatabase(L"VAVAZ");
  ASSERT_TRUE(krv::acad::nod_writeGeneralData(L"VAVAZ", L"N", std::wstring(L"abc")));
  Adesk::Int32 version = 0, size = 0;
  unsigned char data[6] = {};
  EXPECT_TRUE(krv::acad::nod_readGeneralData(L"VAVAZ", L"N.version", &version, 4));
  EXPECT_TRUE(krv::acad::nod_readGeneralData(L"VAVAZ", L"N.size", &size, 4));
  EXPECT_TRUE(krv::acad::nod_readGeneralData(L"VAVAZ", L"N.data", data, 6));
  // The entry holds 3 units of 2 bytes. Asking for 7 bytes fails as a whole instead of returning
  // the 6 that exist.
  EXPECT_FALSE(krv::acad::nod_readGeneralData(L"VAVAZ", L"N.data", data, 7));
  EXPECT_EQ(version, 2);
  EXPECT_EQ(size, 3);
  // Index 2 is the low byte of the second unit.
  EXPECT_EQ(data[2], 'b');
  std::wstring back;
  EXPECT_TRUE(krv::acad::nod_readGeneralData(L"VAVAZ", L"N", back));
  EXPECT_EQ(back, L"abc");

  // A size the data entry cannot hold, and a negative one, fail.
  for (Adesk::Int32 bad : {4, -2}) {
    ASSERT_TRUE(krv::acad::nod_writeGeneralData(L"VAVAZ", L"N.size", &bad, 4));
    // Set anew in each round to show that a failed read leaves the caller's string alone.
    back = L"kept";
    EXPECT_FALSE(krv::acad::nod_readGeneralData(L"VAVAZ", L"N", back)) << bad;
    EXPECT_EQ(back, L"kept");
  }
  // The last assertion comes from the size 4, which asks for 4 * 2 = 8 bytes of an entry with 6.
  // The later -2 therefore failed without raising one.
  const RecordedAssertion& last = AssertionRecorder::raised().back();
  EXPECT_EQ(last.expression, L"succ");
  EXPECT_EQ(last.values.at(L"sizeof(value[0])"), L"2");
  EXPECT_EQ(last.values.at(L"size"), L"4");
  EXPECT_EQ(last.values.at(L"size*sizeof(value[0])"), L"8");
  EXPECT_EQ(last.values.at(L"name"), L"N");
  EXPECT_EQ(last.values.at(L"dbName"), L"VAVAZ");
  // An empty entry name and an empty database name are both refused.
  EXPECT_FALSE(krv::acad::nod_writeGeneralData(L"VAVAZ", L"", true));
  EXPECT_FALSE(krv::acad::nod_readGeneralData(L"", L"N", back));
}

TEST_F(RecordObjectTest, GeneralDataFilesStringsAsUtf16Units)
{
  makeProjectDatabase(L"VAVAZ");
  // A character beyond the basic plane takes a surrogate pair: two units.
  const std::wstring text = L"a\U0001F600\u00e9";
  ASSERT_TRUE(krv::acad::nod_writeGeneralData(L"VAVAZ", L"S", text));
  Adesk::Int32 size = 0;
  unsigned char data[8] = {};
  EXPECT_TRUE(krv::acad::nod_readGeneralData(L"VAVAZ", L"S.size", &size, 4));
  // One unit each for the first and last character and two for the pair make 4 units, or 8 bytes.
  EXPECT_EQ(size, 4);
  EXPECT_TRUE(krv::acad::nod_readGeneralData(L"VAVAZ", L"S.data", data, 8));
  // Low byte first. U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its
  // lower ten, 0x200, give 0xDE00.
  const unsigned char units[8] = {'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 0xE9, 0};
  EXPECT_TRUE(std::equal(data, data + 8, units));
  std::wstring back;
  ASSERT_TRUE(krv::acad::nod_readGeneralData(L"VAVAZ", L"S", back));
  EXPECT_EQ(back, text);
}

}  // namespace
