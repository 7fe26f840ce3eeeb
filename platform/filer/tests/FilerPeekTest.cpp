// The byte count of the block ahead of a reader.
#include "filer/filerpeek.h"
#include "filer/memorydwgfiler.h"
#include "acstring.h"
#include "rx/acutmem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

TEST(FilerPeek, BytesLengthAhead)
{
  plat::MemoryDwgFiler filer;
  const unsigned char bytes[5] = {1, 2, 3, 4, 5};
  filer.writeUInt32(5);
  filer.writeBytes(bytes, 5);
  ads_binary chunk{2, reinterpret_cast<char*>(const_cast<unsigned char*>(bytes))};
  filer.writeBChunk(chunk);
  filer.rewind();

  std::size_t count = 99;
  ASSERT_TRUE(plat::peekBytesLength(&filer, count));  // an integer is ahead
  EXPECT_EQ(count, 0u);
  Adesk::UInt32 n = 0;
  filer.readUInt32(&n);
  ASSERT_TRUE(plat::peekBytesLength(&filer, count));
  EXPECT_EQ(count, 5u);
  unsigned char out[5];
  filer.readBytes(out, 5);
  ASSERT_TRUE(plat::peekBytesLength(&filer, count));
  EXPECT_EQ(count, 2u);
  ads_binary read{0, nullptr};
  filer.readBChunk(&read);
  acutDelBuffer(read.buf);
  count = 7;
  ASSERT_TRUE(plat::peekBytesLength(&filer, count));  // at the end
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(plat::peekBytesLength(nullptr, count));  // no record of items
}

TEST(FilerPeek, BytesLeftAfterThePosition)
{
  plat::MemoryDwgFiler filer;
  filer.writeInt32(7);      // tag and 4 bytes
  filer.writeDouble(0.5);   // tag and 8 bytes
  filer.writeInt8(1);       // tag and 1 byte
  filer.rewind();
  std::size_t left = 0;
  for (const std::size_t expected : {16u, 11u, 2u, 0u}) {
    ASSERT_TRUE(plat::peekBytesLeft(&filer, left));
    EXPECT_EQ(left, expected);
    filer.seek(1, AcDb::kSeekFromCurrent);
  }
  EXPECT_FALSE(plat::peekBytesLeft(nullptr, left));
}

// A count read from a record is held against the items after it before it
// makes anything: a count of millions in a record of a few items is refused
// at once, and the reader's position and status stay as they are.
TEST(FilerPeek, CountFitsTheItemsLeft)
{
  plat::MemoryDwgFiler filer;
  filer.writeUInt32(3000000);
  for (int i = 0; i < 6; ++i)
    filer.writeInt32(i);
  filer.rewind();
  Adesk::UInt32 claimed = 0;
  filer.readUInt32(&claimed);
  ASSERT_EQ(plat::itemsLeft(&filer), 6);

  struct Case {
    Adesk::Int64 count, itemsEach;
    bool fits;
  };
  const Case cases[] = {
      {0, 1, true},
      {6, 1, true},            // every item left
      {7, 1, false},           // one more than the record holds
      {3, 2, true},
      {4, 2, false},
      {claimed, 1, false},     // the count the record claims
      {-1, 1, false},          // never negative
      {INT64_MAX, 8, false},   // no product overflows into a fit
      {INT64_MAX / 2, 4, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::countFits(&filer, c.count, c.itemsEach), c.fits) << c.count << " x " << c.itemsEach;
    EXPECT_EQ(filer.tell(), 1);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  }
  // The same items as a record read from a file (not counted before the
  // check), and cut inside their last: only the sound ones count.
  const std::vector<std::uint8_t> bytes = filer.stream().bytes();
  for (const std::size_t cut : {std::size_t(0), std::size_t(2)}) {
    plat::MemoryDwgFiler record;
    record.stream().reset(bytes.data(), bytes.size() - cut);
    record.readUInt32(&claimed);
    const Adesk::Int64 sound = cut == 0 ? 6 : 5;
    for (const Case& c : cases) {
      const bool fits = c.count >= 0 && (c.count == 0 || c.count <= sound / c.itemsEach);
      EXPECT_EQ(plat::countFits(&record, c.count, c.itemsEach), fits) << c.count << " x " << c.itemsEach << ", cut " << cut;
      EXPECT_EQ(record.tell(), 1);
    }
  }
  // Counts of more items than a few, against a record of 100 items read
  // from a file: those claiming one item more than it holds never fit.
  plat::MemoryDwgFiler many;
  for (int i = 0; i < 100; ++i)
    many.writeInt8(1);
  const std::vector<std::uint8_t> manyBytes = many.stream().bytes();
  plat::MemoryDwgFiler manyRecord;
  manyRecord.stream().reset(manyBytes.data(), manyBytes.size());
  for (const Case& c : {Case{100, 1, true}, Case{101, 1, false}, Case{50, 2, true}, Case{34, 3, false},
                        Case{33, 3, true}, Case{65, 1, true}}) {
    EXPECT_EQ(plat::countFits(&manyRecord, c.count, c.itemsEach), c.fits) << c.count << " x " << c.itemsEach;
    EXPECT_EQ(manyRecord.tell(), 0);
  }
  filer.seek(0, AcDb::kSeekFromEnd);
  EXPECT_EQ(plat::itemsLeft(&filer), 0);
  EXPECT_TRUE(plat::countFits(&filer, 0, 1));
  EXPECT_FALSE(plat::countFits(&filer, 1, 1));
  // No filer tells nothing: only the sign is checked.
  EXPECT_EQ(plat::itemsLeft(nullptr), -1);
  EXPECT_TRUE(plat::countFits(nullptr, 3000000, 1));
  EXPECT_FALSE(plat::countFits(nullptr, -1, 1));
}

// A chunk read in place is the one readBChunk copies out; one that is not
// there fails as readBChunk does, setting the filer's status.
TEST(FilerPeek, ChunkReadInPlace)
{
  plat::MemoryDwgFiler filer;
  const char bytes[3] = {7, 8, 9};
  filer.writeBChunk(ads_binary{3, const_cast<char*>(bytes)});
  filer.writeInt32(1);
  filer.rewind();
  const std::uint8_t* at = nullptr;
  std::size_t count = 0;
  Acad::ErrorStatus status = Acad::eInvalidInput;
  ASSERT_TRUE(plat::readChunkInPlace(&filer, at, count, status));
  EXPECT_EQ(status, Acad::eOk);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(at, filer.stream().data() + 1 + 4);  // behind the tag and the count
  EXPECT_EQ(std::memcmp(at, bytes, 3), 0);
  EXPECT_EQ(filer.stream().position(), 1u);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);

  ASSERT_TRUE(plat::readChunkInPlace(&filer, at, count, status));  // an integer is next
  EXPECT_EQ(status, Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(at, nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(filer.filerStatus(), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(filer.stream().position(), 1u);
  EXPECT_FALSE(plat::readChunkInPlace(nullptr, at, count, status));
}

// A byte block of the size asked for is read where the filer keeps it; one
// of another size, another item or the end fails as readBytes does there.
TEST(FilerPeek, BytesReadInPlace)
{
  const unsigned char bytes[3] = {7, 8, 9};
  struct Case {
    std::size_t asked;
    bool read;
  };
  for (const Case& c : {Case{3, true}, Case{2, false}, Case{4, false}}) {
    SCOPED_TRACE(c.asked);
    plat::MemoryDwgFiler filer;
    filer.writeBytes(bytes, 3);
    filer.writeInt32(1);
    filer.rewind();
    const std::uint8_t* at = nullptr;
    Acad::ErrorStatus status = Acad::eInvalidInput;
    ASSERT_TRUE(plat::readBytesInPlace(&filer, c.asked, at, status));
    if (c.read) {
      EXPECT_EQ(status, Acad::eOk);
      EXPECT_EQ(at, filer.stream().data() + 1 + 4);  // behind the tag and the count
      EXPECT_EQ(std::memcmp(at, bytes, 3), 0);
      EXPECT_EQ(filer.stream().position(), 1u);
      EXPECT_EQ(filer.filerStatus(), Acad::eOk);
      ASSERT_TRUE(plat::readBytesInPlace(&filer, 3, at, status));  // an integer is next
    }
    EXPECT_EQ(status, Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(at, nullptr);
    EXPECT_EQ(filer.filerStatus(), Acad::eDwgObjectImproperlyRead);
    EXPECT_FALSE(filer.stream().lastError().empty());
  }
  plat::MemoryDwgFiler empty;
  const std::uint8_t* at = nullptr;
  Acad::ErrorStatus status = Acad::eOk;
  ASSERT_TRUE(plat::readBytesInPlace(&empty, 1, at, status));
  EXPECT_EQ(status, Acad::eDwgObjectImproperlyRead);
  EXPECT_FALSE(plat::readBytesInPlace(nullptr, 1, at, status));
}

namespace {
// A kind of memory filer of its own, its memory filer not at the start of
// the object.
struct Tagged {
  virtual ~Tagged() = default;
  long tag = 7;
};
class OffsetFiler : public Tagged, public plat::MemoryDwgFiler {};
}  // namespace

TEST(FilerPeek, MemoryFilerOfFilersOfKindsInTurn)
{
  plat::MemoryDwgFiler plain;
  OffsetFiler offset, other;
  // Each kind met twice in turn, and two filers of a kind one after the other.
  AcDbDwgFiler* const filers[] = {&plain, &offset, &other, &plain, &offset, &plain};
  for (AcDbDwgFiler* filer : filers)
    EXPECT_EQ(plat::memoryFilerOf(filer), dynamic_cast<plat::MemoryDwgFiler*>(filer));
  EXPECT_EQ(plat::memoryFilerOf(nullptr), nullptr);
}

// An ASCII text is read in place as readString gives it (up to its first
// null); any other text, or any other or damaged item, is left for
// readString.
TEST(FilerPeek, AsciiStringReadInPlace)
{
  struct Case {
    std::wstring written;
    bool taken;
    const char* narrow;
  };
  const Case cases[] = {
      {L"BEPlugin_PointData", true, "BEPlugin_PointData"},
      {L"", true, ""},
      {std::wstring(L"cut\0after", 9), true, "cut"},
      {L"Ma\u00DFe", false, "kept"},
      {L"\U0001F600", false, "kept"},
      {L"\u0141odz", false, "kept"},  // a high byte set, the low one ASCII
      {L"Pos. 12, bar 14 mm, length 2450 mm, shape 3", true, "Pos. 12, bar 14 mm, length 2450 mm, shape 3"},
      {L"Pos. 12, bar 14 mm, length 2450 mm, \u0141", false, "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.narrow);
    plat::MemoryDwgFiler filer;
    filer.stream().putString(c.written);
    filer.writeInt32(5);
    filer.rewind();
    std::string narrow = "kept";
    EXPECT_EQ(plat::readAsciiString(&filer, narrow), c.taken);
    EXPECT_EQ(narrow, c.narrow);
    EXPECT_EQ(filer.stream().position(), c.taken ? 1u : 0u);
    if (!c.taken) {
      AcString wide;  // left for readString, which reads it whole
      ASSERT_EQ(filer.readString(wide), Acad::eOk);
      EXPECT_EQ(std::wstring(wide.kwszPtr()), c.written);
    }
    Adesk::Int32 next = 0;
    EXPECT_EQ(filer.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, 5);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  }

  // An integer, a count beyond the item's bytes, the end: nothing is read,
  // and readString fails there as it does.
  const std::vector<std::vector<std::uint8_t>> others = {
      {5, 1, 0, 0, 0}, {17, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 0}, {}};
  for (const auto& bytes : others) {
    plat::MemoryDwgFiler filer;
    filer.stream() = plat::ItemStream(bytes);
    std::string narrow = "kept";
    EXPECT_FALSE(plat::readAsciiString(&filer, narrow));
    EXPECT_EQ(narrow, "kept");
    EXPECT_EQ(filer.stream().position(), 0u);
    AcString wide;
    EXPECT_EQ(filer.readString(wide), Acad::eDwgObjectImproperlyRead);
  }
  std::string narrow;
  EXPECT_FALSE(plat::readAsciiString(nullptr, narrow));
}

// A text read into a string gives what readString gives (up to its first
// null, a surrogate pair as one character, a lone half as U+FFFD), in the
// string's own room; a damaged text or another item fails as readString
// fails and leaves the string empty.
TEST(FilerPeek, TextReadAsReadStringGivesIt)
{
  struct Case {
    std::vector<std::uint8_t> bytes;  // a String item, then an Int32 item of 5
    const wchar_t* text;
    Acad::ErrorStatus status;
  };
  auto item = [](std::vector<std::uint16_t> units) {
    std::vector<std::uint8_t> bytes = {17, static_cast<std::uint8_t>(units.size()), 0, 0, 0};
    for (std::uint16_t u : units) {
      bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    for (std::uint8_t b : {5, 5, 0, 0, 0}) bytes.push_back(b);
    return bytes;
  };
  const Case cases[] = {
      {item({'a', 'b'}), L"ab", Acad::eOk},
      {item({}), L"", Acad::eOk},
      {item({'c', 'u', 't', 0, 'x'}), L"cut", Acad::eOk},
      {item({'M', 'a', 0xDF, 'e'}), L"Ma\u00DFe", Acad::eOk},
      {item({0xD83D, 0xDE00, '!'}), L"\U0001F600!", Acad::eOk},
      {item({'x', 0xD800}), L"x\uFFFD", Acad::eOk},
      {{5, 1, 0, 0, 0}, L"", Acad::eDwgObjectImproperlyRead},
      {{17, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 0}, L"", Acad::eDwgObjectImproperlyRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // Into a CString and into a wide string alike.
    for (int into = 0; into < 2; ++into) {
      plat::MemoryDwgFiler filer;
      filer.stream() = plat::ItemStream(c.bytes);
      std::wstring read;
      if (into == 0) {
        CString text = L"a longer text held before";
        EXPECT_EQ(plat::readText(&filer, text), c.status);
        read = text.GetString();
        EXPECT_EQ(text.GetLength(), static_cast<int>(std::wcslen(c.text)));
      } else {
        read = L"a longer text held before";
        EXPECT_EQ(plat::readText(&filer, read), c.status);
      }
      EXPECT_EQ(read, c.text);
      EXPECT_EQ(filer.filerStatus(), c.status);
      if (c.status != Acad::eOk) continue;
      Adesk::Int32 next = 0;
      EXPECT_EQ(filer.readInt32(&next), Acad::eOk);
      EXPECT_EQ(next, 5);
    }
  }
}
