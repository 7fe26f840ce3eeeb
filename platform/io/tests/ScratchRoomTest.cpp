// The room the passes of a read share: lists taken in turn, aligned, kept
// as the room grows, and let go by going back to an earlier top.
#include "../scratchroom.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ScratchRoom, KeepsWhatItHoldsAsItGrowsAndGoesBackToATop)
{
  using Source = plat::io::ScratchRoom::Source;
  for (const Source source : {Source::Pages, Source::Heap}) {
  SCOPED_TRACE(source == Source::Pages ? "pages" : "heap");
  plat::io::ScratchRoom room(source);
  char* const mark = room.take<char>(3);
  mark[0] = 'a';
  mark[2] = 'c';
  // Aligned after the three bytes, and past the room made so far.
  const std::size_t before = room.top();
  auto* const values = room.take<std::uint64_t>(100000);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values) % alignof(std::uint64_t), 0u);
  EXPECT_EQ(before, 3u);
  EXPECT_EQ(room.top(), 8u + 100000 * sizeof(std::uint64_t));
  for (std::size_t i = 0; i < 100000; ++i)
    values[i] = i * 3;
  // Growing again keeps both lists, found again by their places.
  room.take<std::uint32_t>(500000)[499999] = 7;
  EXPECT_EQ(room.at<char>(0)[0], 'a');
  EXPECT_EQ(room.at<char>(0)[2], 'c');
  EXPECT_EQ(room.at<std::uint64_t>(before)[99999], 99999u * 3);
  // Room made at once keeps the lists taken in it where they are.
  room.rewind(before);
  EXPECT_EQ(room.top(), before);
  room.makeRoom(8 + 200000 * sizeof(std::uint64_t));
  auto* const first = room.take<std::uint64_t>(100000);
  auto* const second = room.take<std::uint64_t>(100000);
  EXPECT_EQ(first, room.at<std::uint64_t>(before));
  EXPECT_EQ(second, first + 100000);
  EXPECT_EQ(first[5], 15u);
  // Going back never goes up.
  room.rewind(room.top() + 64);
  EXPECT_EQ(room.top(), before + 5 + 200000 * sizeof(std::uint64_t));
  }
}
