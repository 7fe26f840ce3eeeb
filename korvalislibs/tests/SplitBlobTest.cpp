// krv::splitBlob: a record of counted, length-prefixed entries taken apart.
#include "AssertionRecorder.h"
#include "krv_blob.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Appends v as four bytes, lowest first, whatever the host's byte order: 5 gives 05 00 00 00.
void putWord(std::string& out, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The count is written as given and not taken from the entries, so a test can make the two
// disagree. record(5, {"ab", "c"}) claims five entries but holds two, in 4 + (4 + 2) + (4 + 1) =
// 15 bytes.
krv::Blob record(std::uint32_t count, const std::vector<std::string>& entries)
{
  std::string out;
  putWord(out, count);
  for (const std::string& e : entries) {
    putWord(out, static_cast<std::uint32_t>(e.size()));
    out += e;
  }
  return krv::Blob(out.data(), out.size());
}

std::vector<std::string> texts(const std::vector<krv::Blob>& blobs)
{
  std::vector<std::string> out;
  for (const krv::Blob& b : blobs)
    out.emplace_back(reinterpret_cast<const char*>(b.data), b.len);
  return out;
}

}  // namespace

TEST(SplitBlobTest, EntriesInOrderWithoutEmptyOnes)
{
  AssertionRecorder recorder;
  EXPECT_EQ(texts(krv::splitBlob(record(3, {"abc", "", "de"}))), (std::vector<std::string>{"abc", "de"}));
  // An empty block counts as no entries and raises nothing, unlike the two-byte block of the next
  // test.
  EXPECT_TRUE(krv::splitBlob(krv::Blob()).empty());
  EXPECT_TRUE(krv::splitBlob(record(0, {})).empty());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST(SplitBlobTest, ShortOrOverrunningRecordsStopAtTheEnd)
{
  AssertionRecorder recorder;
  // Fewer than four bytes: the assertion and no entries.
  EXPECT_TRUE(krv::splitBlob(krv::Blob("\x01\x00", 2)).empty());
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"in.size() >= sizeof(unsigned __int32)");
  EXPECT_EQ(AssertionRecorder::raised()[0].file, "korvalislibs/base/blob");
  EXPECT_EQ(AssertionRecorder::raised()[0].line, 250);

  struct Case {
    const char* what;
    krv::Blob in;
    std::vector<std::string> expected;
  };
  // 4 + (4 + 2) + (4 + 4) = 18 bytes, cut to 16: the second length still says 4, but two bytes are
  // left.
  krv::Blob cutLength = record(2, {"ab", "cdef"});
  cutLength.resize(cutLength.len - 2);  // the second entry's bytes run past the end
  krv::Blob cutWord = record(2, {"ab"});
  cutWord.resize(cutWord.len + 2);  // half a length word
  // Each case expects the entries that are complete before the damage. The last claims 4294967295
  // entries in nine bytes, so the count may bound the loop but must not size anything.
  const Case cases[] = {
      {"count beyond the entries", record(5, {"ab", "c"}), {"ab", "c"}},
      {"length beyond the end", std::move(cutLength), {"ab"}},
      {"length word cut", std::move(cutWord), {"ab"}},
      {"huge count", record(0xffffffffu, {"x"}), {"x"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(texts(krv::splitBlob(c.in)), c.expected) << c.what;
  // Still the one assertion from the two-byte block: a record that has its count word is cut short
  // silently.
  EXPECT_EQ(AssertionRecorder::raised().size(), 1u);
}
