// Lists in a file's order stand in a few ascending runs: they are sorted by
// merging the runs, in the order std::sort gives.
#include "../ioimpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

TEST(SortRuns, GivesTheOrderOfAFullSort)
{
  using Entry = std::pair<std::uint64_t, std::uint32_t>;  // handle, place
  const auto runs = [](std::initializer_list<std::pair<std::uint64_t, std::uint64_t>> ranges) {
    std::vector<Entry> list;
    for (const auto& range : ranges)
      for (std::uint64_t h = range.first; h < range.second; ++h)
        list.emplace_back(h, static_cast<std::uint32_t>(list.size()));
    return list;
  };
  std::vector<std::pair<std::uint64_t, std::uint64_t>> many;
  for (std::uint64_t r = 0; r < 40; ++r)
    many.emplace_back(40 - r, 45 - r);  // 40 short runs, each below the last
  struct Case {
    const char* what;
    std::vector<Entry> list;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"one", runs({{5, 6}})},
      {"sorted", runs({{1, 100}})},
      {"sections", runs({{100, 200}, {1, 50}, {300, 400}, {50, 60}})},
      {"a handle twice", runs({{10, 20}, {15, 16}, {5, 12}})},
      {"a short run before a long one", runs({{50, 60}, {1, 200}, {70, 75}})},
      {"descending", runs({{9, 10}, {8, 9}, {7, 8}, {6, 7}, {5, 6}, {4, 5}, {3, 4}, {2, 3}, {1, 2}})},
  };
  Case manyRuns{"more runs than are merged", {}};
  for (const auto& range : many)
    for (std::uint64_t h = range.first; h < range.second; ++h)
      manyRuns.list.emplace_back(h, static_cast<std::uint32_t>(manyRuns.list.size()));
  cases.push_back(manyRuns);
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Entry> expected = c.list;
    std::sort(expected.begin(), expected.end());
    // Through a buffer of half the list, which a merge takes the shorter
    // run into (forwards or backwards), and by places, as a list of places
    // sorted by what they name is.
    std::vector<Entry> buffered = c.list;
    std::vector<Entry> buffer((buffered.size() + 1) / 2);
    plat::io::sortRuns(buffered.data(), buffered.data() + buffered.size(), buffer.data());
    EXPECT_EQ(buffered, expected);
    std::vector<std::uint32_t> places(c.list.size()), placeBuffer((c.list.size() + 1) / 2);
    for (std::size_t i = 0; i < places.size(); ++i)
      places[i] = static_cast<std::uint32_t>(i);
    plat::io::sortRuns(places.data(), places.data() + places.size(), placeBuffer.data(),
                       [&c](std::uint32_t a, std::uint32_t b) { return c.list[a] < c.list[b]; });
    std::vector<std::uint32_t> expectedPlaces;
    for (const Entry& e : expected)
      expectedPlaces.push_back(e.second);
    EXPECT_EQ(places, expectedPlaces);
    plat::io::sortRuns(c.list);
    EXPECT_EQ(c.list, expected);
  }
}
