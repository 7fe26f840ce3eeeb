// The element log: selection by flags and ids, and its filed block.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"

#include "ElementLog.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbopen.h"
#include "db/dbproxy.h"
#include "filer/memorydwgfiler.h"
#include "io/drawingfile.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Files a log block of `entries` entries without values, as a log of that
// many files, and reads its record's log as an element does.
class KrvLogHolder : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvLogHolder);
  Adesk::UInt32 entries = 0;
  krv::ElementLog log;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt32(krv::ElementLog::kVersion);
    filer->writeUInt32(entries);
    for (Adesk::UInt32 i = 0; i < entries; ++i)
      for (const Adesk::UInt32 v : {1u, 7u, 0u, 0u}) filer->writeUInt32(v);
    filer->writeInt32(krv::ElementLog::kMagic);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    return es != Acad::eOk ? es : log.dwgInFields(*filer);
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvLogHolder, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_LOGHOLDER,
                        KrvLogTests)

namespace {

using krv::ElementLog;

TEST(ElementLogEntries, FlagsSelectAndIdsRemove)
{
  ElementLog log;
  log.append(krv::INFO, 1, 1u);
  log.append(krv::WARNING, 2, boost::any(5), 3u);
  log.append(krv::ERROR, 1, 2u);
  EXPECT_EQ(log.count(0), log.size());
  EXPECT_EQ(log.count(1), 2u);
  ElementLog copy = log;
  copy.clear(2);
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy.begin()->flags, 1u);
  log.remove(1);
  EXPECT_FALSE(log.hasMsgId(1));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.begin()->msgId, 2u);
  log.clear(0);
  EXPECT_TRUE(log.empty());
}

class ElementLogFiling : public BaseDbTest {
protected:
  plat::MemoryDwgFiler filer;
  std::vector<std::uint32_t> u32s(int n)
  {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) {
      Adesk::UInt32 v = 0;
      filer.readUInt32(&v);
      out.push_back(v);
    }
    return out;
  }
};

TEST_F(ElementLogFiling, OneEntryBlockAndRoundTrip)
{
  ElementLog log;
  log.append(krv::DEBUG, 103, 1u);
  ASSERT_EQ(log.dwgOutFields(filer), Acad::eOk);
  filer.rewind();
  Adesk::Int32 i32 = 0;
  EXPECT_EQ(filer.readInt32(&i32), Acad::eOk);
  EXPECT_EQ(i32, 1);
  EXPECT_EQ(u32s(5), (std::vector<std::uint32_t>{1, krv::DEBUG, 103, 1, 0}));
  EXPECT_EQ(filer.readInt32(&i32), Acad::eOk);
  EXPECT_EQ(i32, 0x6be6a717);

  plat::MemoryDwgFiler values;
  ElementLog full;
  full.append(krv::ERROR, 0x100000007ULL, std::deque<boost::any>{boost::any(2.5), boost::any(std::wstring(L"t"))}, 6u);
  ASSERT_EQ(full.dwgOutFields(values), Acad::eOk);
  values.rewind();
  ElementLog back;
  back.append(krv::INFO, 9, 0u);
  ASSERT_EQ(back.dwgInFields(values), Acad::eOk);
  ASSERT_EQ(back.size(), 1u);
  const ElementLog::Entry& e = *back.begin();
  EXPECT_EQ(e.level, krv::ERROR);
  EXPECT_EQ(e.msgId, 7u);  // the low 32 bits
  EXPECT_EQ(e.flags, 6u);
  ASSERT_EQ(e.values.size(), 2u);
  EXPECT_EQ(boost::any_cast<double>(e.values[0]), 2.5);
  EXPECT_EQ(boost::any_cast<std::wstring>(e.values[1]), L"t");
}

TEST_F(ElementLogFiling, AValueWithoutFilerIsLeftOutAndTheBlockReadsBack)
{
  ElementLog log;
  log.append(krv::INFO, 4, std::deque<boost::any>{boost::any(std::string("narrow")), boost::any(3)}, 0u);
  log.append(krv::INFO, 5, 0u);
  ASSERT_EQ(log.dwgOutFields(filer), Acad::eOk);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].level, krv::smartassert::AL_WARNING);
  filer.rewind();
  ElementLog back;
  ASSERT_EQ(back.dwgInFields(filer), Acad::eOk);
  ASSERT_EQ(back.size(), 2u);
  ASSERT_EQ(back.begin()->values.size(), 1u);
  EXPECT_EQ(boost::any_cast<int>(back.begin()->values[0]), 3);
}

TEST_F(ElementLogFiling, RefusedBlocks)
{
  const struct {
    int version;
    int magic;
    bool unknownCode;
  } cases[] = {{2, 0x6be6a717, false}, {1, 0x12345678, false}, {1, 0x6be6a717, true}};
  for (const auto& c : cases) {
    plat::MemoryDwgFiler f;
    f.writeInt32(c.version);
    f.writeUInt32(1);
    for (std::uint32_t v : {1u, 2u, 0u})
      f.writeUInt32(v);
    f.writeUInt32(c.unknownCode ? 1 : 0);
    if (c.unknownCode)
      f.writeUInt32(4);
    f.writeInt32(c.magic);
    f.rewind();
    ElementLog log;
    log.append(krv::INFO, 1, 0u);
    EXPECT_EQ(log.dwgInFields(f), Acad::eMakeMeProxy) << c.version << " " << c.magic;
    if (c.version > 1) {
      EXPECT_TRUE(log.empty());
    }
  }
}

// A count of entries or of an entry's values that the record cannot hold is
// refused where it is read, before an entry is made or read: a log of a few
// items claiming millions of entries does not read them one by one.
TEST_F(ElementLogFiling, CountsBeyondTheRecordAreRefusedAtTheCount)
{
  const struct {
    std::uint32_t entries, values;
    int itemsBefore;  // the items read up to the count that is refused
  } cases[] = {{3000000, 0, 2}, {2, 0, 2}, {1, 3000000, 6}, {1, 2, 6}};
  for (const auto& c : cases) {
    plat::MemoryDwgFiler f;
    f.writeInt32(1);
    f.writeUInt32(c.entries);
    for (std::uint32_t v : {1u, 2u, 0u, c.values})
      f.writeUInt32(v);
    f.writeInt32(0x6be6a717);
    f.rewind();
    ElementLog log;
    log.append(krv::INFO, 1, 0u);
    EXPECT_EQ(log.dwgInFields(f), Acad::eDwgObjectImproperlyRead) << c.entries << " " << c.values;
    EXPECT_EQ(f.filerStatus(), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(f.tell(), c.itemsBefore) << c.entries << " " << c.values;
    EXPECT_TRUE(log.empty());
    AssertionRecorder::raised().clear();
  }
}

}  // namespace

namespace {

// A log of millions of entries without values is a few kilobytes of file:
// its reading stops within the memory a file of that size may take (the
// record is refused at the item its reading had come to); the same log of
// fewer entries reads whole.
class ElementLogFile : public BaseDbTest {};

TEST_F(ElementLogFile, ALogOfMillionsOfEntriesInAFewKilobytesIsReadWithinTheFilesRoom)
{
  KrvLogHolder::rxInit();
  for (const Adesk::UInt32 entries : {10000u, 2000000u}) {
    SCOPED_TRACE(entries);
    std::vector<std::uint8_t> file;
    AcDbHandle handle;
    {
      AcDbDatabase source(true);
      AcDbDictionary* nod = nullptr;
      ASSERT_EQ(source.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
      auto* holder = new KrvLogHolder();
      holder->entries = entries;
      AcDbObjectId id;
      ASSERT_EQ(nod->setAt(L"KRV_LOG", holder, id), Acad::eOk);
      handle = id.handle();
      holder->close();
      nod->close();
      ASSERT_EQ(plat::writeBinaryDrawing(&source, file, plat::kBinaryDrawingFormatVersion), Acad::eOk);
    }
    AcDbDatabase read(false);
    const Acad::ErrorStatus es = plat::readBinaryDrawing(&read, file, L"log.krvdwg");
    const std::string said = plat::toUtf8(plat::lastIoError().text());
    if (entries == 10000u) {
      ASSERT_EQ(es, Acad::eOk) << said;
      AcDbObjectId id;
      KrvLogHolder* holder = nullptr;
      ASSERT_EQ(read.getAcDbObjectId(id, false, handle), Acad::eOk);
      ASSERT_EQ(acdbOpenObject(holder, id, AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(holder->log.size(), entries);
      holder->close();
      continue;
    }
    // Read whole, its entries would take more than a gigabyte.
    EXPECT_LT(file.size(), 64u << 10);
    EXPECT_NE(es, Acad::eOk);
    EXPECT_NE(said.find("(KrvLogHolder): its objects take more than the "), std::string::npos) << said;
    AssertionRecorder::raised().clear();
  }
}

}  // namespace
