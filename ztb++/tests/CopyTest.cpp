// Reading records as byte blocks, copying and synchronising them between two
// databases, and the exception of a failed write.
#include "ZtbTestSupport.h"

#include "ztbcopy.h"

#include <stdexcept>

using namespace ztbtest;
using namespace krv::ztb;
using Strings = std::vector<std::string>;

namespace {

MemoryZtb::Bytes bytes(std::size_t n, unsigned char fill = 7) { return MemoryZtb::Bytes(n, fill); }

MemoryZtb::Bytes blobBytes(const krv::Blob& blob) { return MemoryZtb::Bytes(blob.data, blob.data + blob.len); }

class CopyTest : public ZtbTest {
protected:
  MemoryZtb src{L"source"};
  MemoryZtb dst{L"target"};
};

TEST_F(CopyTest, ReadBlobReadsOnceUpTo512BytesAndLongerBlocksAgainWithModeMinusOne)
{
  struct Case {
    std::size_t stored;
    Strings reads;
  } cases[] = {
      {20, {"read 1/1 mode 0"}},
      {512, {"read 1/1 mode 0"}},
      {513, {"read 1/1 mode 0", "read 1/1 mode -1"}},
      {1000, {"read 1/1 mode 0", "read 1/1 mode -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MemoryZtb::Bytes block(c.stored);
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<unsigned char>(i * 31 + 5);
    src.put(1, 1, {block});
    src.log.clear();
    const krv::Blob blob = readBlob(src, 1, 1, kFirstRecord);
    EXPECT_EQ(blobBytes(blob), block);
    EXPECT_EQ(src.log, c.reads);
  }
  EXPECT_TRUE(raised().empty());
}

TEST_F(CopyTest, ReadBlobPadsToTheMinimumSizeAndLeavesAMissingRecordEmpty)
{
  src.put(1, 1, {bytes(20)});
  std::size_t stored = 99;
  const krv::Blob padded = readBlob(src, 1, 1, kFirstRecord, 64, &stored);
  EXPECT_EQ(stored, 20u);
  MemoryZtb::Bytes expected = bytes(20);
  expected.resize(64, 0);
  EXPECT_EQ(blobBytes(padded), expected);

  // A record longer than the minimum keeps its length.
  EXPECT_EQ(readBlob(src, 1, 1, kFirstRecord, 8, nullptr).len, 20u);

  for (std::size_t minSize : {std::size_t(0), std::size_t(100)}) {
    stored = 99;
    const krv::Blob missing = readBlob(src, 1, 2, kFirstRecord, minSize, &stored);
    EXPECT_EQ(missing.len, 0u);
    EXPECT_EQ(missing.data, nullptr);
    EXPECT_EQ(stored, 0u);
  }
  EXPECT_EQ(readBlob(src, 1, 2, kFirstRecord).len, 0u);
}

TEST_F(CopyTest, ReadBlobOfAClosedDatabaseAssertsAndStillReads)
{
  src.put(1, 1, {bytes(3)});
  src.opened = false;
  EXPECT_EQ(readBlob(src, 1, 1, kFirstRecord).len, 3u);
  ASSERT_EQ(raised().size(), 1u);
  EXPECT_EQ(raised()[0].expression, L"ztb.isOpen()");
  EXPECT_EQ(raised()[0].level, krv::smartassert::AL_DEBUG);
}

TEST_F(CopyTest, ARecordOfThreeBlocksIsCopiedBlockByBlock)
{
  src.put(1, 5, {bytes(3, 1), bytes(600, 2), bytes(4, 3)});
  dst.put(1, 5, {bytes(9, 9), bytes(9, 9), bytes(9, 9), bytes(9, 9)});
  dst.log.clear();
  copy(src, dst, 1, 5);
  EXPECT_EQ(src.logged("read"),
            (Strings{"read 1/5 mode 0", "read 1/5 mode 1", "read 1/5 mode -1", "read 1/5 mode 1", "read 1/5 mode 1"}));
  EXPECT_EQ(dst.log, (Strings{"write 1/5 mode 0", "write 1/5 mode 1", "write 1/5 mode 1"}));
  EXPECT_EQ(dst.records.at({1, 5}), src.records.at({1, 5}));

  // Under another kwl of the target; a missing source record writes nothing.
  copy(src, dst, 1, 5, 6);
  EXPECT_EQ(dst.records.at({1, 6}), src.records.at({1, 5}));
  dst.log.clear();
  copy(src, dst, 1, 7);
  copy(src, dst, 1, 7, 5);
  EXPECT_TRUE(dst.log.empty());
  EXPECT_EQ(dst.records.at({1, 5}), src.records.at({1, 5}));
}

TEST_F(CopyTest, ThreeSmallBlocksTakeReadsWithModes0111AndWritesWith011)
{
  src.put(2, 1, {bytes(1), bytes(2), bytes(3)});
  copy(src, dst, 2, 1);
  EXPECT_EQ(src.log, (Strings{"read 2/1 mode 0", "read 2/1 mode 1", "read 2/1 mode 1", "read 2/1 mode 1"}));
  EXPECT_EQ(dst.log, (Strings{"write 2/1 mode 0", "write 2/1 mode 1", "write 2/1 mode 1"}));
}

TEST_F(CopyTest, UpdateNumbersSkipRecordsThatDidNotChange)
{
  src.put(3, 1, {bytes(1)});
  src.put(3, 2, {bytes(2)});
  UpdateNumbers nos;
  copy(src, dst, 3, nos);
  EXPECT_EQ(nos, (UpdateNumbers{{{3, 1}, src.getUpdateNo(3, 1)}, {{3, 2}, src.getUpdateNo(3, 2)}}));
  EXPECT_EQ(dst.records.size(), 2u);

  dst.log.clear();
  src.put(3, 2, {bytes(5)});
  copy(src, dst, 3, nos);
  EXPECT_EQ(dst.log, Strings{"write 3/2 mode 0"});
  EXPECT_EQ(nos.at({3, 2}), src.getUpdateNo(3, 2));

  // A record the map does not know is copied.
  dst.log.clear();
  UpdateNumbers none;
  copy(src, dst, 3, 1, none);
  EXPECT_EQ(dst.log, Strings{"write 3/1 mode 0"});
}

TEST_F(CopyTest, HeadersAreFirstBlocksAndAnExistingTargetIsReadFirst)
{
  src.put(4, 1, {bytes(2, 1), bytes(2, 2)});
  dst.put(4, 2, {bytes(8, 8), bytes(8, 8)});
  dst.log.clear();
  copyHeader(src, dst, std::make_pair(4, 1), std::make_pair(4, 2));
  EXPECT_EQ(dst.log, (Strings{"read 4/2 mode 0", "write 4/2 mode 0"}));
  EXPECT_EQ(dst.records.at({4, 2}), std::vector<MemoryZtb::Bytes>{bytes(2, 1)});

  dst.log.clear();
  copyHeader(src, dst, 4, 1);
  EXPECT_EQ(dst.log, Strings{"write 4/1 mode 0"});
  dst.log.clear();
  copyHeader(src, dst, 4, 9);
  EXPECT_TRUE(dst.log.empty());
}

TEST_F(CopyTest, RangesCopyAndDeleteOnlyTheirKeys)
{
  for (int kwl : {1, 2, 3, 4})
    src.put(5, kwl, {bytes(kwl)});
  src.put(6, 2, {bytes(1)});
  copyRange(src, dst, 5, 2, 3);
  EXPECT_EQ(dst.logged("write"), (Strings{"write 5/2 mode 0", "write 5/3 mode 0"}));
  delRange(src, 5, 3, 4);
  EXPECT_EQ(src.logged("del"), (Strings{"del 5/3", "del 5/4"}));
  EXPECT_TRUE(src.exists(5, 2) && src.exists(6, 2) && !src.exists(5, 3));
  EXPECT_TRUE(raised().empty());

  // A reversed range is reported and copies nothing.
  copyRange(src, dst, 5, 3, 2);
  ASSERT_EQ(raised().size(), 1u);
  EXPECT_EQ(raised()[0].expression, L"kwlFrom <= kwlTo");
  EXPECT_EQ(raised()[0].values, (std::map<std::wstring, std::wstring>{{L"kwlFrom", L"3"}, {L"kwlTo", L"2"}}));
}

TEST_F(CopyTest, SyncDeletesAWhollyObsoleteGroupInOneCallAndRangesOneByOne)
{
  const struct {
    const char* what;
    std::function<void()> run;
    Strings deletions;
  } cases[] = {
      {"sync", [&] { sync(src, dst, 7); }, {"del 7/-1"}},
      {"sync with numbers", [&] { UpdateNumbers nos; sync(src, dst, 7, nos); }, {"del 7/-1"}},
      {"syncHeader", [&] { syncHeader(src, dst, 7); }, {"del 7/-1"}},
      {"syncRange", [&] { syncRange(src, dst, 7, 0, 100); }, {"del 7/3", "del 7/4"}},
      {"syncHeaderRange", [&] { syncHeaderRange(src, dst, 7, 0, 100); }, {"del 7/3", "del 7/4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dst.records.clear();
    dst.put(7, 3, {bytes(1)});
    dst.put(7, 4, {bytes(1)});
    dst.put(8, 1, {bytes(1)});
    dst.log.clear();
    c.run();
    EXPECT_EQ(dst.logged("del"), c.deletions);
    EXPECT_FALSE(dst.exists(7, 3) || dst.exists(7, 4));
    EXPECT_TRUE(dst.exists(8, 1));
  }
}

TEST_F(CopyTest, SyncMakesTheTargetGroupTheSourceGroup)
{
  src.put(7, 1, {bytes(1, 1), bytes(2, 1)});
  src.put(7, 2, {bytes(1, 2)});
  dst.put(7, 2, {bytes(5, 5)});
  dst.put(7, 9, {bytes(5, 5)});
  dst.log.clear();
  sync(src, dst, 7);
  EXPECT_EQ(dst.logged("del"), Strings{"del 7/9"});
  EXPECT_EQ(dst.records, src.records);

  // Headers only, within a range: 7/1 loses its second block, 7/2 stays out.
  MemoryZtb headers;
  headers.put(7, 5, {bytes(1)});
  syncHeaderRange(src, headers, 7, 1, 1);
  EXPECT_EQ(headers.records.at({7, 1}), std::vector<MemoryZtb::Bytes>{bytes(1, 1)});
  EXPECT_FALSE(headers.exists(7, 2));
  EXPECT_TRUE(headers.exists(7, 5));
}

TEST_F(CopyTest, AFailedWriteThrowsTheLibrarysExceptionAndKeepsWhatWasWritten)
{
  src.put(9, 1, {bytes(1, 1), bytes(1, 2), bytes(1, 3)});
  dst.failFromWrite = 3;
  try {
    copy(src, dst, 9, 1);
    FAIL() << "no exception";
  } catch (const krv::ztb::Exception& e) {
    EXPECT_STREQ(e.what(), "ztb::copy(): failed to write.\n");
    const krv::ztb::Exception copied(e);
    krv::ztb::Exception assigned("other");
    assigned = copied;
    EXPECT_STREQ(assigned.what(), e.what());
  }
  EXPECT_EQ(dst.records.at({9, 1}), (std::vector<MemoryZtb::Bytes>{bytes(1, 1), bytes(1, 2)}));

  // Every function that writes lets it out, as a std::runtime_error too.
  const std::function<void()> writers[] = {
      [&] { copy(src, dst, 9); },
      [&] { UpdateNumbers nos; copy(src, dst, 9, 1, nos); },
      [&] { copyHeader(src, dst, 9, 1); },
      [&] { copyRange(src, dst, 9, 0, 5); },
      [&] { sync(src, dst, 9); },
      [&] { syncHeaderRange(src, dst, 9, 0, 5); },
  };
  for (const auto& write : writers) {
    try {
      write();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "ztb::copy(): failed to write.\n");
    }
  }
}

}  // namespace
