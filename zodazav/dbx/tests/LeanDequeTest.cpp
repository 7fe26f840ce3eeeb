// The deque of the element lists and id queues: emptied, copied and moved
// onto whether or not it ever held an item (one that never did has no
// nodes; the fuzz build's sanitizer reports any step from them).
#include "leandeque.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Deque = krv::LeanDeque<std::string>;

std::vector<std::string> itemsOf(const Deque& d) { return std::vector<std::string>(d.begin(), d.end()); }

// A deque that never held an item, and one that held items and was emptied.
Deque neverFilled() { return Deque(); }
Deque emptied()
{
  Deque d{"a", "b"};
  d.pop_front();
  d.erase(d.begin());
  return d;
}

TEST(LeanDeque, EmptiesCopiesAndMovesOntoEveryEmptyKind)
{
  for (Deque (*make)() : {&neverFilled, &emptied}) {
    Deque cleared = make();
    cleared.clear();
    EXPECT_TRUE(cleared.empty());

    const Deque source{"x", "y"};
    Deque copied = make();
    copied = source;
    EXPECT_EQ(itemsOf(copied), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(itemsOf(source), itemsOf(copied));

    Deque moved = make();
    Deque from = source;
    moved = std::move(from);
    EXPECT_EQ(moved, source);

    Deque listed = make();
    listed = {"z"};
    EXPECT_EQ(itemsOf(listed), (std::vector<std::string>{"z"}));

    Deque emptyCopy = source;
    emptyCopy = make();
    EXPECT_TRUE(emptyCopy.empty());
    emptyCopy.push_back("w");
    EXPECT_EQ(itemsOf(emptyCopy), (std::vector<std::string>{"w"}));
  }
}

TEST(LeanDeque, AFilledDequeClearsAndTakesItemsAgain)
{
  Deque d{"a", "b", "c"};
  d.clear();
  EXPECT_TRUE(d.empty());
  d.push_back("d");
  d.emplace_back("e");
  EXPECT_EQ(itemsOf(d), (std::vector<std::string>{"d", "e"}));
  Deque other{"f"};
  d.swap(other);
  EXPECT_EQ(itemsOf(d), (std::vector<std::string>{"f"}));
  EXPECT_EQ(itemsOf(other), (std::vector<std::string>{"d", "e"}));
}

// Lists longer than a block: items go on through several blocks, from both
// ends, in their order.
TEST(LeanDeque, ItemsRunThroughSeveralBlocksInOrder)
{
  Deque d;
  std::vector<std::string> expected;
  for (int i = 0; i < 11; ++i) {
    d.push_back(std::to_string(i));
    expected.push_back(std::to_string(i));
  }
  EXPECT_EQ(itemsOf(d), expected);
  for (int i = 0; i < 5; ++i)
    d.pop_front();
  d.pop_back();
  d.erase(d.begin() + 2);
  expected = {"5", "6", "8", "9"};
  EXPECT_EQ(itemsOf(d), expected);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[3], "9");
  const Deque copy = d;
  EXPECT_EQ(itemsOf(copy), expected);
}

}  // namespace
