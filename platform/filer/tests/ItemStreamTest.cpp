#include "filer/itemstream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

using plat::ItemError;
using plat::ItemStream;
using plat::ItemTag;

TEST(ItemStream, WritesLittleEndianTaggedItems)
{
  ItemStream s;
  s.putInt16(-2);
  s.putString(L"A\U0001F600");
  s.putBoolean(26);
  const std::vector<std::uint8_t> expected = {
      3,    0xFE, 0xFF,                                            // Int16 -2
      17,   3,    0,    0,    0,    'A', 0, 0x3D, 0xD8, 0x00, 0xDE,  // String, 3 UTF-16 units
      10,   26,   0,    0,    0,                                   // Boolean, 32 bits
  };
  EXPECT_EQ(s.bytes(), expected);
  EXPECT_EQ(s.itemCount(), 3u);

  ItemStream r(s.bytes());
  std::int16_t i = 0;
  std::wstring text;
  std::int32_t b = 0;
  EXPECT_EQ(r.getInt16(i), ItemError::None);
  EXPECT_EQ(r.getString(text), ItemError::None);
  EXPECT_EQ(r.getBoolean(b), ItemError::None);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(text, L"A\U0001F600");
  EXPECT_EQ(b, 26);
  EXPECT_EQ(r.getBoolean(b), ItemError::AtEnd);
}

// Wide characters no UTF-16 unit holds are written as U+FFFD, and so is a
// half of a surrogate pair standing alone, so that the string reads back;
// a string or block written over a longer tail replaces it whole.
TEST(ItemStream, StringsAndBlocksWriteTheirUnitsAndReplaceTheTail)
{
  ItemStream s;
  s.putString(std::wstring{wchar_t(0x110000), wchar_t(-1), L'z'});
  const std::vector<std::uint8_t> expected = {17, 3, 0, 0, 0, 0xFD, 0xFF, 0xFD, 0xFF, 'z', 0};
  EXPECT_EQ(s.bytes(), expected);

  ItemStream halves;
  halves.putString(std::wstring{L'a', wchar_t(0xD800), L'b', wchar_t(0xDC00), wchar_t(0xD83D), wchar_t(0xDE00),
                                wchar_t(0xDE00)});
  ItemStream read = ItemStream::view(halves.bytes().data(), halves.bytes().size());
  std::wstring text;
  EXPECT_EQ(read.getString(text), ItemError::None);
  EXPECT_EQ(text, L"a\ufffdb\ufffd\U0001F600\ufffd");

  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    ItemStream t;
    t.putString(L"a long text to be replaced");
    t.putInt32(9);
    ASSERT_TRUE(t.seek(0));
    const std::uint8_t two[2] = {7, 8};
    if (kind == 0)
      t.putString(L"ab");
    else if (kind == 1)
      ASSERT_TRUE(t.putBlob(ItemTag::Bytes, two, sizeof two));
    else
      t.putReals(ItemTag::Point2d, std::vector<double>{1.0, 2.0}.data(), 2);
    const std::vector<std::vector<std::uint8_t>> written = {
        {17, 2, 0, 0, 0, 'a', 0, 'b', 0},
        {18, 2, 0, 0, 0, 7, 8},
        {12, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40}};
    EXPECT_EQ(t.bytes(), written[static_cast<std::size_t>(kind)]);
    EXPECT_EQ(t.itemCount(), 1u);
  }
}

TEST(ItemStream, WrongTagFailsWithoutMovingAndNamesTheItem)
{
  ItemStream s;
  s.putInt32(7);
  s.putDouble(1.5);
  s.seek(0);
  std::int32_t i = 0;
  double d = 0;
  EXPECT_EQ(s.getInt32(i), ItemError::None);
  EXPECT_EQ(s.getInt32(i), ItemError::WrongTag);
  EXPECT_EQ(s.position(), 1u);
  EXPECT_EQ(s.lastError(), "item 1: expected Int32, found Double");
  EXPECT_EQ(s.getDouble(d), ItemError::None);
  EXPECT_EQ(d, 1.5);
}

TEST(ItemStream, DamagedBytesReadUpToTheDamageAndNoFurther)
{
  ItemStream w;
  w.putUInt8(9);
  w.putString(L"hello");
  w.putBlob(ItemTag::BChunk, "abc", 3);
  const auto full = w.bytes();

  // Cut at every byte: the items before the cut read; a cut inside an item
  // is damage, a cut between items an early end.
  const std::size_t boundaries[] = {0, 2, 17};
  // Stored bytes are read the same whether the stream holds them or
  // borrows them.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    for (const bool borrowed : {false, true}) {
      const bool atBoundary = std::find(std::begin(boundaries), std::end(boundaries), cut) != std::end(boundaries);
      // A buffer of exactly the cut length, so ASan sees any read beyond it.
      const std::vector<std::uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
      ItemStream r = borrowed ? ItemStream::view(part.data(), part.size()) : ItemStream(part);
      EXPECT_EQ(r.isView(), borrowed && cut != 0);
      std::uint8_t u = 0;
      std::wstring text;
      const std::uint8_t* chunk = nullptr;
      std::size_t chunkSize = 0;
      ItemError e = r.getUInt8(u);
      if (e == ItemError::None) e = r.getString(text);
      if (e == ItemError::None) e = r.getChunk(chunk, chunkSize);
      EXPECT_EQ(e, atBoundary ? ItemError::AtEnd : ItemError::Damaged) << cut;
      EXPECT_EQ(r.isDamaged(), !atBoundary) << cut;
      // The failed item's offset is the end of the sound items.
      const std::size_t soundEnd = *(std::upper_bound(std::begin(boundaries), std::end(boundaries), cut) - 1);
      EXPECT_EQ(r.byteOffset(r.firstErrorItem()), soundEnd) << cut;
      EXPECT_EQ(r.byteOffset(99), soundEnd) << cut;
    }
  }

  // A huge count must not be trusted: rejected before any allocation.
  std::vector<std::uint8_t> lying = {17, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 0};
  ItemStream r(lying);
  std::wstring text;
  EXPECT_EQ(r.getString(text), ItemError::Damaged);
  EXPECT_EQ(r.bytes(), lying);  // stored bytes are kept as they came

  // A half of a surrogate pair standing alone reads as U+FFFD, a unit each;
  // a pair is one character. (Units little-endian.)
  const std::pair<std::vector<std::uint8_t>, std::wstring> texts[] = {
      {{17, 2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}, L"\U0001F600"},
      {{17, 1, 0, 0, 0, 0x3D, 0xD8}, L"\uFFFD"},
      {{17, 1, 0, 0, 0, 0x00, 0xDE}, L"\uFFFD"},
      {{17, 2, 0, 0, 0, 0x3D, 0xD8, 'x', 0}, L"\uFFFDx"},
      {{17, 3, 0, 0, 0, 0x00, 0xDE, 0x3D, 0xD8, 0x3D, 0xD8}, L"\uFFFD\uFFFD\uFFFD"}};
  for (const auto& [bytes, read] : texts) {
    ItemStream halves(bytes);
    EXPECT_EQ(halves.getString(text), ItemError::None) << read.size();
    EXPECT_EQ(text, read);
  }

  ItemStream unknownTag(std::vector<std::uint8_t>{2, 5, 200, 1});
  std::uint8_t u = 0;
  EXPECT_EQ(unknownTag.getUInt8(u), ItemError::None);
  EXPECT_EQ(unknownTag.getUInt8(u), ItemError::Damaged);
}

TEST(ItemStream, SignednessOfEqualWidthIsAccepted)
{
  ItemStream s;
  s.putUInt16(0xFFFF);
  s.putInt32(-1);
  s.putUInt64(~0ull);
  s.putUInt8(0x80);
  s.seek(0);
  std::int16_t i16 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::int8_t i8 = 0;
  EXPECT_EQ(s.getInt16(i16), ItemError::None);
  EXPECT_EQ(s.getUInt32(u32), ItemError::None);
  EXPECT_EQ(s.getInt64(i64), ItemError::None);
  EXPECT_EQ(s.getInt8(i8), ItemError::None);
  EXPECT_EQ(i16, -1);
  EXPECT_EQ(u32, 0xFFFFFFFFu);
  EXPECT_EQ(i64, -1);
  EXPECT_EQ(i8, -128);

  // Other widths and the Bool/Boolean kinds stay distinct.
  ItemStream t;
  t.putInt16(1);
  t.putBool(true);
  t.seek(0);
  std::int32_t i32 = 0;
  EXPECT_EQ(t.getInt32(i32), ItemError::WrongTag);
  t.seek(1);
  EXPECT_EQ(t.getBoolean(i32), ItemError::WrongTag);
}

TEST(ItemStream, SeekAndWriteReplacesTheTail)
{
  ItemStream s;
  for (std::int32_t i = 0; i < 4; ++i) s.putInt32(i);
  EXPECT_FALSE(s.seek(5));
  ASSERT_TRUE(s.seek(2));
  s.putDouble(2.5);
  EXPECT_EQ(s.itemCount(), 3u);
  EXPECT_EQ(s.position(), 3u);
  s.seek(1);
  std::int32_t i = 0;
  double d = 0;
  EXPECT_EQ(s.getInt32(i), ItemError::None);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(s.getDouble(d), ItemError::None);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(s.getDouble(d), ItemError::AtEnd);
}

// A reader that looks ahead to the end and comes back, as count checks do,
// lands on the item it left; a write that replaces the place it left makes
// a later seek walk the new items.
TEST(ItemStream, SeekingBackAfterALookAheadLandsOnTheItemLeft)
{
  ItemStream w;
  const std::vector<std::wstring> texts = {L"a", L"\U0001F600bc", L"", L"defgh", L"i", L"jk"};
  for (const std::wstring& text : texts) w.putString(text);
  std::vector<std::uint8_t> bytes = w.release();
  bytes.push_back(200);  // damage after the sound items
  ItemStream s = ItemStream::view(bytes.data(), bytes.size());
  std::wstring text;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(s.getString(text), ItemError::None);
  for (std::size_t target : {3u, 1u, 5u, 3u, 0u}) {
    ASSERT_TRUE(s.seek(s.itemCount())) << target;
    EXPECT_EQ(s.position(), texts.size());
    ASSERT_TRUE(s.seek(target)) << target;
    ASSERT_EQ(s.getString(text), ItemError::None) << target;
    EXPECT_EQ(text, texts[target]);
  }
  EXPECT_TRUE(s.isDamaged());

  // Left at item 4, back at 2 to write a longer item and two more.
  ItemStream t;
  for (const std::wstring& text : texts) t.putString(text);
  ASSERT_TRUE(t.seek(4));
  ASSERT_TRUE(t.seek(2));
  t.putString(L"a longer text");
  t.putInt32(3);
  t.putInt32(4);
  ASSERT_TRUE(t.seek(4));
  std::int32_t v = 0;
  EXPECT_EQ(t.getInt32(v), ItemError::None);
  EXPECT_EQ(v, 4);
  ASSERT_TRUE(t.seek(2));
  EXPECT_EQ(t.getString(text), ItemError::None);
  EXPECT_EQ(text, L"a longer text");
}

TEST(ItemStream, CountedItemsCheckTheirSize)
{
  ItemStream s;
  const char data[4] = {1, 2, 3, 4};
  EXPECT_TRUE(s.putBlob(ItemTag::Bytes, data, 4));
  std::vector<char> big(ItemStream::kMaxChunk + 1);
  EXPECT_FALSE(s.putBlob(ItemTag::BChunk, big.data(), big.size()));
  EXPECT_TRUE(s.putBlob(ItemTag::BChunk, big.data(), ItemStream::kMaxChunk));
  s.putString(L"\U0001F600ab");  // a surrogate pair and two units
  s.putInt32(7);
  s.seek(0);
  std::size_t count = 0;
  EXPECT_TRUE(s.peekCount(count));
  EXPECT_EQ(count, 4u);
  char three[3];
  EXPECT_EQ(s.getBytes(three, 3), ItemError::WrongSize);
  char four[4] = {};
  EXPECT_EQ(s.getBytes(four, 4), ItemError::None);
  EXPECT_EQ(std::memcmp(four, data, 4), 0);
  const std::uint8_t* chunk = nullptr;
  std::size_t chunkSize = 0;
  EXPECT_EQ(s.getChunk(chunk, chunkSize), ItemError::None);
  EXPECT_EQ(chunkSize, ItemStream::kMaxChunk);
  EXPECT_TRUE(s.peekCount(count));
  EXPECT_EQ(count, 4u);  // UTF-16 code units
  std::wstring text;
  EXPECT_EQ(s.getString(text), ItemError::None);
  EXPECT_EQ(text, L"\U0001F600ab");
  EXPECT_FALSE(s.peekCount(count));  // a fixed-size item
  std::int32_t seven = 0;
  EXPECT_EQ(s.getInt32(seven), ItemError::None);
  EXPECT_FALSE(s.peekCount(count));  // the end
}

TEST(ItemStream, AViewReadsInPlaceAndCopiesOnlyToWrite)
{
  ItemStream w;
  w.putInt32(5);
  w.putString(L"ab");
  w.putDouble(0.25);
  const std::vector<std::uint8_t> stored = w.bytes();

  ItemStream v = ItemStream::view(stored.data(), stored.size());
  ASSERT_TRUE(v.isView());
  EXPECT_EQ(v.data(), stored.data());
  EXPECT_EQ(v.itemCount(), 3u);
  EXPECT_EQ(v.byteOffset(2), 14u);
  std::int32_t i = 0;
  std::wstring text;
  double d = 0;
  EXPECT_EQ(v.getInt32(i), ItemError::None);
  EXPECT_EQ(v.getInt32(i), ItemError::WrongTag);
  EXPECT_EQ(v.firstError(), "item 1: expected Int32, found String");
  EXPECT_EQ(v.getString(text), ItemError::None);
  EXPECT_EQ(v.byteOffset(1), 5u);  // behind the position
  ASSERT_TRUE(v.seek(0));
  EXPECT_EQ(v.getInt32(i), ItemError::None);
  EXPECT_EQ(i, 5);
  EXPECT_FALSE(v.seek(4));
  EXPECT_EQ(v.position(), 1u);

  // A copy reads on its own; writing replaces the tail in the stream's own
  // bytes and leaves the borrowed ones as they were.
  ItemStream copy = v;
  copy.putBool(true);
  EXPECT_FALSE(copy.isView());
  EXPECT_EQ(copy.itemCount(), 2u);
  copy.seek(0);
  bool b = false;
  EXPECT_EQ(copy.getInt32(i), ItemError::None);
  EXPECT_EQ(copy.getBool(b), ItemError::None);
  EXPECT_TRUE(b);
  ASSERT_TRUE(v.isView());
  EXPECT_EQ(v.getString(text), ItemError::None);
  EXPECT_EQ(v.getDouble(d), ItemError::None);
  EXPECT_EQ(text, L"ab");
  EXPECT_EQ(d, 0.25);
  EXPECT_EQ(v.bytes(), stored);
  EXPECT_FALSE(v.isView());

  EXPECT_FALSE(ItemStream::view(nullptr, 0).isView());
  EXPECT_EQ(ItemStream::view(nullptr, 0).itemCount(), 0u);
}

// Room reserved takes the items without moving them; bytes released are the
// stream's, whether owned or borrowed, and the stream starts afresh.
TEST(ItemStream, ReservedRoomHoldsTheItemsAndReleasedBytesLeaveTheStreamEmpty)
{
  ItemStream w;
  w.putInt32(7);
  w.reserve(100 * 9);
  const std::uint8_t* room = w.data();
  for (int i = 0; i < 100; ++i)
    w.putWord(ItemTag::HardOwnershipId, static_cast<std::uint64_t>(i));
  EXPECT_EQ(w.data(), room);
  const std::vector<std::uint8_t> written = w.bytes();
  EXPECT_EQ(written.size(), 5u + 100 * 9);
  EXPECT_EQ(w.release(), written);
  EXPECT_EQ(w.size(), 0u);
  EXPECT_EQ(w.itemCount(), 0u);
  EXPECT_EQ(w.position(), 0u);
  w.putInt16(3);
  EXPECT_EQ(w.bytes(), (std::vector<std::uint8_t>{3, 3, 0}));

  ItemStream v = ItemStream::view(written.data(), written.size());
  std::int32_t i = 0;
  EXPECT_EQ(v.getInt32(i), ItemError::None);
  EXPECT_EQ(v.release(), written);
  EXPECT_FALSE(v.isView());
  EXPECT_EQ(v.itemCount(), 0u);
  EXPECT_EQ(v.getInt32(i), ItemError::AtEnd);
}

// A text read into a string that held another replaces it whole, with or
// without surrogates or with a lone half of one; one that fails leaves the
// string as it was.
TEST(ItemStream, TextsReplaceWhatTheStringHeld)
{
  ItemStream s;
  s.putString(L"a longer text first");
  s.putString(L"ab");
  s.putString(L"x\U0001F600y");
  s.putString(L"");
  s.seek(0);
  std::wstring text;
  for (const wchar_t* expected : {L"a longer text first", L"ab", L"x\U0001F600y", L""}) {
    ASSERT_EQ(s.getString(text), ItemError::None);
    EXPECT_EQ(text, expected);
  }

  ItemStream lone(std::vector<std::uint8_t>{17, 3, 0, 0, 0, 'a', 0, 0x3D, 0xD8, 'b', 0});
  ASSERT_EQ(lone.getString(text), ItemError::None);
  EXPECT_EQ(text, L"a\uFFFDb");

  text = L"kept";
  ItemStream cut(std::vector<std::uint8_t>{17, 3, 0, 0, 0, 'a', 0, 0x3D, 0xD8});
  EXPECT_EQ(cut.getString(text), ItemError::Damaged);
  EXPECT_EQ(text, L"kept");
  EXPECT_EQ(cut.position(), 0u);
}
