// The element log: selection by flags and ids, and its filed block.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"

#include "ElementLog.h"

#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
