// The in-drawing project database: records in sequence, truncated reads,
// key lists, deletion, older record objects and the close log line.
#include "DocTestSupport.h"

#include "logger.h"
#include "system.h"

#include "db/dbdatabase.h"

#include <memory>
#include <vector>

using namespace krv::ztb;

namespace {

struct Lines : krv::ILogListener {
  std::vector<std::string> lines;
  void onLog(const std::string&, const std::string& channel, krv::LogLevel, const std::string& text) override
  {
    lines.push_back(channel + ":" + text);
  }
};

class NodZtbTest : public DocDbTest {
protected:
  void SetUp() override
  {
    DocDbTest::SetUp();
    makeProjectDatabase(L"VAVAZ");
    ztb.reset(new NodZtb(db));
    ASSERT_EQ(ztb->open(L"VAVAZ", kSharedLocking), ZT_ERR_NONE);
  }
  void TearDown() override
  {
    ztb.reset();
    DocDbTest::TearDown();
  }
  AcDbObjectId keyDict(int kwh, int kwl)
  {
    const AcDbObjectId h = krv::acad::get_subDict_id(ztb->_dbId(), std::to_wstring(kwh).c_str(), false, db);
    return krv::acad::get_subDict_id(h, std::to_wstring(kwl).c_str(), false, db);
  }
  std::unique_ptr<NodZtb> ztb;
};

TEST_F(NodZtbTest, RecordsAreWrittenAndReadInSequence)
{
  const char* texts[] = {"one", "two", "three"};
  const ZtbReadWriteMode modes[] = {kFirstRecord, kNextRecord, kNextRecord};
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(ztb->write(4, 2, texts[i], std::strlen(texts[i]), modes[i]), ZT_ERR_NONE);
  EXPECT_EQ(entryNames(keyDict(4, 2)), L"000000,000001,000002");
  for (int i = 0; i < 3; ++i) {
    char buffer[16] = {};
    std::size_t len = sizeof buffer;
    ASSERT_EQ(ztb->read(4, 2, buffer, len, modes[i]), ZT_ERR_NONE);
    EXPECT_STREQ(buffer, texts[i]);
  }
  std::size_t len = 4;
  char buffer[4];
  EXPECT_EQ(ztb->read(4, 2, buffer, len, kNextRecord), ZT_ERR_NOTFOUND);
  ASSERT_EQ(ztb->write(4, 2, "new", 3, kFirstRecord), ZT_ERR_NONE);
  EXPECT_EQ(entryNames(keyDict(4, 2)), L"000000");
}

TEST_F(NodZtbTest, AShortBufferGetsTheFirstBytesAndTheFullLength)
{
  std::vector<unsigned char> record(2000);
  for (std::size_t i = 0; i < record.size(); ++i)
    record[i] = static_cast<unsigned char>(i % 251);
  ASSERT_EQ(ztb->write(10, 0, record.data(), record.size(), kFirstRecord), ZT_ERR_NONE);
  std::vector<unsigned char> buffer(2000, 0xEE);
  std::size_t len = 512;
  EXPECT_EQ(ztb->read(10, 0, buffer.data(), len, kFirstRecord), CD_ERR_TRUNCATED);
  EXPECT_EQ(len, 2000u);
  EXPECT_EQ(buffer[511], record[511]);
  EXPECT_EQ(buffer[512], 0xEE);
  EXPECT_EQ(ztb->read(10, 0, buffer.data(), len, kSameRecord), ZT_ERR_NONE);
  EXPECT_EQ(buffer, record);
  len = 0;
  EXPECT_EQ(ztb->read(10, 0, nullptr, len, kSameRecord), CD_ERR_TRUNCATED);
  EXPECT_EQ(len, 2000u);
}

TEST_F(NodZtbTest, KeysAreListedDeletedAndWalked)
{
  for (int kwl : {1, 5, 9})
    ztb->write(3, kwl, "x", 1, kFirstRecord);
  const struct {
    int from;
    zt_error_t result;
    int next;
  } walks[] = {{-1, ZT_ERR_NONE, 1}, {1, ZT_ERR_NONE, 5}, {9, ZT_ERR_NOTFOUND, 9}, {4, ZT_ERR_NOTFOUND, 4}};
  for (const auto& w : walks) {
    int kwl = w.from;
    EXPECT_EQ(ztb->getNextKey(3, kwl), w.result) << w.from;
    EXPECT_EQ(kwl, w.next) << w.from;
  }
  std::set<int> keys;
  EXPECT_EQ(ztb->getKeysForKwhAndRange(3, keys, 2, 9), ZT_ERR_NONE);
  EXPECT_EQ(keys, (std::set<int>{5, 9}));
  EXPECT_TRUE(ztb->exists(3, 5));
  EXPECT_EQ(ztb->del(3, 5), ZT_ERR_NONE);
  EXPECT_FALSE(ztb->exists(3, 5));

  EXPECT_EQ(ztb->del(3, -1), ZT_ERR_NONE);
  keys.clear();
  EXPECT_EQ(ztb->getKeysForKwh(3, keys), ZT_ERR_NOTFOUND);

  EXPECT_EQ(ztb->del(6, 7), ZT_ERR_NOTFOUND);
  EXPECT_EQ(ztb->getKeysForKwh(6, keys), ZT_ERR_NONE);
  EXPECT_TRUE(keys.empty());
}

TEST_F(NodZtbTest, OlderRecordObjectsReadAndOtherObjectsFail)
{
  ztb->write(2, 2, "x", 1, kFirstRecord);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, keyDict(2, 2), AcDb::kForWrite), Acad::eOk);
  auto* dict = AcDbDictionary::cast(obj);
  AcDbObjectId id;
  auto* old = new KRV_CObjZtbRecord("older", 5);
  dict->setAt(L"000001", old, id);
  old->close();
  auto* other = new AcDbDictionary;
  dict->setAt(L"000002", other, id);
  other->close();
  obj->close();

  char buffer[8] = {};
  std::size_t len = sizeof buffer;
  ztb->read(2, 2, buffer, len, kFirstRecord);
  len = sizeof buffer;
  EXPECT_EQ(ztb->read(2, 2, buffer, len, kNextRecord), ZT_ERR_NONE);
  EXPECT_EQ(std::string(buffer, len), "older");
  EXPECT_EQ(ztb->read(2, 2, buffer, len, kNextRecord), CD_ERR_FAILED);
}

TEST_F(NodZtbTest, OpeningAMissingDatabaseFindsNothingAndCloseLogsTheFiles)
{
  NodZtb missing(db);
  EXPECT_EQ(missing.open(L"OTHER", kSharedLocking), ZT_ERR_NOTFOUND);
  EXPECT_FALSE(missing.isOpen());

  auto lines = boost::shared_ptr<Lines>(new Lines);
  krv::addLogListener("ztb.nod", lines);
  db->setFilename(L"A.dwg");
  db->setOriginalFileName(L"B.dwg");
  ztb->close();
  krv::clearLogs();
  ASSERT_EQ(lines->lines.size(), 1u);
  EXPECT_EQ(lines->lines[0], "ztb.nod:close(current=A.dwg; orig=B.dwg)");
}

}  // namespace

namespace {

class NodZtbManagerTest : public DocDbTest {};

TEST_F(NodZtbManagerTest, ADrawingWithoutTheDefaultDatabaseGivesOneThatIsNotOpen)
{
  krv::path p;
  UseWzqZtb use(p);
  EXPECT_FALSE(use.nod().isOpen());
  int warnings = 0;
  for (const auto& a : AssertionRecorder::raised())
    warnings += a.expression == L"ztb->isOpen()";
  EXPECT_EQ(warnings, 1);
}

// A "MARVEXON" entry that is no dictionary holds no project databases and is
// reported as such.
TEST_F(NodZtbManagerTest, AProductEntryThatIsNoDictionaryListsNothing)
{
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, db->namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
  auto* record = new KRV_CObjZtbRecord("x", 1);
  AcDbObjectId id;
  ASSERT_EQ(AcDbDictionary::cast(obj)->setAt(L"MARVEXON", record, id), Acad::eOk);
  record->close();
  obj->close();

  AssertionRecorder::raised().clear();
  std::map<std::wstring, AcDbObjectId> names{{L"stale", AcDbObjectId()}};
  EXPECT_EQ(krv::detail::enumerateZtbsInNod(db, names), 0u);
  EXPECT_TRUE(names.empty());
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"namedDict");
  EXPECT_EQ(AssertionRecorder::raised()[0].level, krv::smartassert::AL_DEBUG);
}

TEST_F(NodZtbManagerTest, DatabasesOfADestroyedDrawingAreClosedAndDropped)
{
  makeProjectDatabase(L"VAVAZ");
  ZtbManager& manager = ZtbManager::instance();
  {
    krv::path p;
    UseWzqZtb use(p);
    EXPECT_TRUE(use.nod().isOpen());
    EXPECT_EQ(manager.openCount(L"VAVAZ", kNodZtb), 1);
  }
  EXPECT_EQ(manager.openCount(L"VAVAZ", kNodZtb), 0);

  UseZtb held(L"VAVAZ", kNodZtb);
  ASSERT_FALSE(held.empty());
  EXPECT_TRUE(held->isOpen());
  EXPECT_EQ(manager.openCount(L"VAVAZ", kNodZtb), 1);
  destroyDatabase(db);
  EXPECT_EQ(manager.openCount(L"VAVAZ", kNodZtb), 0);
  EXPECT_FALSE(held->isOpen());
}

}  // namespace

namespace {

// Puts a record without bytes (as a drawing read from DXF holds it) under
// the name of a dictionary; answers its id.
AcDbObjectId holdEmptyRecord(AcDbObjectId dictId, const wchar_t* name, bool older)
{
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, dictId, AcDb::kForWrite), Acad::eOk);
  AcDbObject* rec = older ? static_cast<AcDbObject*>(new KRV_CObjZtbRecord) : new krv::KRV_ZtbRecord;
  AcDbObjectId id;
  EXPECT_EQ(AcDbDictionary::cast(obj)->setAt(name, rec, id), Acad::eOk);
  rec->close();
  obj->close();
  return id;
}

// The id that the entry `name` of a dictionary names.
AcDbObjectId entryOf(AcDbObjectId dictId, const wchar_t* name)
{
  AcDbObject* obj = nullptr;
  AcDbObjectId id;
  if (acdbOpenAcDbObject(obj, dictId, AcDb::kForRead) != Acad::eOk)
    return id;
  AcDbDictionary::cast(obj)->getAt(name, id);
  obj->close();
  return id;
}

}  // namespace

TEST_F(NodZtbTest, ARecordHeldWithoutItsBytesIsWrittenUnderItsHandle)
{
  for (bool older : {false, true}) {
    SCOPED_TRACE(older ? "older record class" : "record class");
    ztb->write(3, 0, "full", 4, kFirstRecord);
    ztb->write(3, 0, "next", 4, kNextRecord);
    const AcDbObjectId key = keyDict(3, 0);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, key, AcDb::kForWrite), Acad::eOk);
    AcDbDictionary::cast(obj)->remove(L"000000");
    obj->close();
    const AcDbObjectId held = holdEmptyRecord(key, L"000000", older);

    ASSERT_EQ(ztb->write(3, 0, "system", 6, kFirstRecord), ZT_ERR_NONE);
    EXPECT_EQ(keyDict(3, 0), key);
    EXPECT_EQ(entryNames(key), L"000000");
    EXPECT_EQ(entryOf(key, L"000000"), held);
    EXPECT_EQ(held.objectClass(), krv::KRV_ZtbRecord::desc());
    char buffer[8] = {};
    std::size_t len = sizeof buffer;
    EXPECT_EQ(ztb->read(3, 0, buffer, len, kFirstRecord), ZT_ERR_NONE);
    EXPECT_EQ(std::string(buffer, len), "system");

    // A record holding its bytes is replaced by a new one, as before.
    ASSERT_EQ(ztb->write(3, 0, "again", 5, kFirstRecord), ZT_ERR_NONE);
    EXPECT_NE(keyDict(3, 0), key);
  }
}

// A key of several records read from a DXF copy keeps every record's handle
// when it is written again, and loses the held records it no longer reaches.
TEST_F(NodZtbTest, EveryRecordOfAKeyHeldWithoutItsBytesIsWrittenUnderItsHandle)
{
  ztb->write(3, 1, "a", 1, kFirstRecord);
  const AcDbObjectId key = keyDict(3, 1);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, key, AcDb::kForWrite), Acad::eOk);
  AcDbDictionary::cast(obj)->remove(L"000000");
  obj->close();
  const AcDbObjectId held[] = {holdEmptyRecord(key, L"000000", false), holdEmptyRecord(key, L"000001", false),
                               holdEmptyRecord(key, L"000002", false)};

  ASSERT_EQ(ztb->write(3, 1, "first", 5, kFirstRecord), ZT_ERR_NONE);
  ASSERT_EQ(ztb->write(3, 1, "second", 6, kNextRecord), ZT_ERR_NONE);
  EXPECT_EQ(entryOf(key, L"000000"), held[0]);
  EXPECT_EQ(entryOf(key, L"000001"), held[1]);
  // The third held record is gone once the key is written whole.
  ASSERT_EQ(ztb->write(3, 2, "other", 5, kFirstRecord), ZT_ERR_NONE);
  EXPECT_EQ(entryNames(key), L"000000,000001");
  char buffer[8] = {};
  std::size_t len = sizeof buffer;
  EXPECT_EQ(ztb->read(3, 1, buffer, len, kFirstRecord), ZT_ERR_NONE);
  EXPECT_EQ(std::string(buffer, len), "first");
  len = sizeof buffer;
  EXPECT_EQ(ztb->read(3, 1, buffer, len, kNextRecord), ZT_ERR_NONE);
  EXPECT_EQ(std::string(buffer, len), "second");
}

TEST_F(NodZtbTest, GeneralDataHeldWithoutBytesUnderTheOtherClassIsWrittenUnderItsHandle)
{
  ASSERT_TRUE(krv::acad::nod_writeGeneralData(db, L"VAVAZ", L"v", "a", 1));
  const AcDbObjectId general = krv::acad::get_subDict_id(
      krv::acad::get_subDict_id(krv::dictionary::getMarvexon(db), L"VAVAZ", false, db), L"GENERAL", false, db);
  const AcDbObjectId held = holdEmptyRecord(general, L"w", false);
  const std::size_t raised = AssertionRecorder::raised().size();
  ASSERT_TRUE(krv::acad::nod_writeGeneralData(db, L"VAVAZ", L"w", "bc", 2));
  EXPECT_EQ(AssertionRecorder::raised().size(), raised);
  EXPECT_EQ(entryOf(general, L"w"), held);
  EXPECT_EQ(held.objectClass(), KRV_CObjZtbRecord::desc());
  char data[2] = {};
  EXPECT_TRUE(krv::acad::nod_readGeneralData(L"VAVAZ", L"w", data, 2));
  EXPECT_EQ(std::string(data, 2), "bc");
}
