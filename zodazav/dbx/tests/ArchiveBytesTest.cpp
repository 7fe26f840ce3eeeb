// The memory-buffer archives: exact bytes, the id queues, and reads that
// run past the data.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"

#include "serarchives.h"
#include "ztb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

std::vector<unsigned char> bytesOf(const BinaryOutArchive& out)
{
  return std::vector<unsigned char>(out.data(), out.data() + out.marker());
}

TEST(ArchiveBytes, TextsAndTheFirstGrowth)
{
  BinaryOutArchive wide;
  wide & std::wstring(L"AB");
  EXPECT_EQ(bytesOf(wide), (std::vector<unsigned char>{2, 0, 0, 0, 0x41, 0, 0, 0, 0x42, 0, 0, 0}));
  BinaryOutArchive narrow;
  narrow & std::string("AB");
  EXPECT_EQ(bytesOf(narrow), (std::vector<unsigned char>{2, 0, 0, 0, 0x41, 0x42}));
  BinaryOutArchive one;
  one & static_cast<unsigned char>(7);
  EXPECT_EQ(one.marker(), 1u);
  EXPECT_EQ(one.capacity(), 513u);

  BinaryInArchive in(wide.data(), wide.marker());
  std::wstring back;
  in & back;
  EXPECT_EQ(back, L"AB");
  EXPECT_EQ(in.remaining(), 0u);
}

class ArchiveIds : public BaseDbTest {};

TEST_F(ArchiveIds, QueuesKeepTheirOrderAndAnEmptyQueueGivesTheNullId)
{
  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint();
  BinaryOutArchive out;
  out & AcDbSoftPointerId(a) & AcDbHardPointerId(b) & AcDbSoftPointerId(c);
  EXPECT_EQ(out.marker(), 0u);
  EXPECT_EQ(std::vector<AcDbObjectId>(out.softPointers().begin(), out.softPointers().end()),
            (std::vector<AcDbObjectId>{a, c}));
  EXPECT_EQ(std::vector<AcDbObjectId>(out.hardPointers().begin(), out.hardPointers().end()),
            (std::vector<AcDbObjectId>{b}));

  BinaryInArchive in(nullptr, 0);
  in.hardPointers_.push_back(b);
  AcDbHardPointerId hard, second = a;
  in & hard & second;
  EXPECT_EQ(hard, b);
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(AssertionRecorder::raised().size(), 1u);
}

TEST(ArchiveBytes, ReadsPastTheDataThrowFilerError)
{
  AssertionRecorder recorder;
  const unsigned char three[] = {1, 2, 3};
  {
    BinaryInArchive in(three, sizeof three);
    int value = 0;
    try {
      in & value;
      FAIL() << "no throw";
    } catch (const krv::Exception& e) {
      EXPECT_STREQ(e.what(), "filer error");
    }
    EXPECT_EQ(in.marker(), 0u);
  }
  // Counts that claim more than the data holds.
  const unsigned char counted[] = {9, 0, 0, 0, 'x', 'y'};
  auto readsPast = [&](auto value) {
    BinaryInArchive in(counted, sizeof counted);
    try {
      in & value;
    } catch (const krv::Exception& e) {
      return std::string(e.what()) == "filer error";
    }
    return false;
  };
  EXPECT_TRUE(readsPast(std::string()));
  EXPECT_TRUE(readsPast(std::wstring()));
  EXPECT_TRUE(readsPast(krv::Blob()));
}

TEST(ArchiveBytes, ARawBlockOfAnotherSizeIsSkippedWhole)
{
  AssertionRecorder recorder;
  BinaryOutArchive out;
  char four[4] = {'a', 'b', 'c', 'd'};
  out & krv::serialization::VoidPtrData{four, 4} & 5;
  BinaryInArchive in(out.data(), out.marker());
  krv::serialization::VoidPtrData none{nullptr, 0};
  int after = 0;
  in & none & after;
  EXPECT_EQ(after, 5);
  EXPECT_FALSE(AssertionRecorder::raised().empty());
}

}  // namespace
