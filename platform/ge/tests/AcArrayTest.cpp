/*
 * Pins down how the AcArray container grows its storage, edits, copies and moves its elements, and
 * reports bad indexes. Each test builds its own arrays and works through them in steps, so later
 * expectations depend on the edits before them. growthSteps serves the growth test by turning a
 * run of appends into the list of capacities seen.
 */
#include "acarray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Physical lengths seen while appending one element at a time.
std::vector<int> growthSteps(int growLength, int appends)
{
  AcArray<int> a(0, growLength);
  std::vector<int> steps;
  for (int i = 0; i < appends; ++i) {
    a.append(i);
    // Records a capacity only when it changes: with grow length 8 the ninth append adds 16 to the
    // list.
    if (steps.empty() || steps.back() != a.physicalLength())
      steps.push_back(a.physicalLength());
  }
  return steps;
}

}  // namespace

TEST(AcArray, FullArrayGrowsByTheLargerOfGrowLengthAndCount)
{
  struct Case {
    int grow;
    int appends;
    std::vector<int> steps;
  };
  // A full array adds its grow length or its count, whichever is larger. With 3 it goes from 3 to
  // 6 and then, adding 6, to 12; the long case shows that doubling goes on up to 65536.
  const Case cases[] = {
    {8, 40, {8, 16, 32, 64}},
    {100, 201, {100, 200, 400}},
    {3, 13, {3, 6, 12, 24}},
    {8, 40000, {8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536}},
    {20000, 20001, {20000, 40000}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(growthSteps(c.grow, c.appends), c.steps) << "grow length " << c.grow;
}

TEST(AcArray, InsertRemoveFindAndReorder)
{
  AcArray<int> a;
  for (int v : {10, 20, 30})
    a.append(v);
  // Each index refers to the result of the call before: after 15 goes in there are four elements,
  // so index 4 is the end.
  a.insertAt(1, 15).insertAt(4, 40).insertAt(0, 5);
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{5, 10, 15, 20, 30, 40}));

  a.removeAt(2).removeLast();
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{5, 10, 20, 30}));
  EXPECT_EQ(a.find(20), 2);
  EXPECT_EQ(a.find(99), -1);
  int at = -7;
  // The search starts at index 1 and so misses the 5 at index 0; a failed search must leave the
  // output as it was.
  EXPECT_FALSE(a.find(5, at, 1));
  EXPECT_EQ(at, -7);
  EXPECT_TRUE(a.find(30, at, 1));
  EXPECT_EQ(at, 3);
  EXPECT_TRUE(a.contains(10));
  EXPECT_FALSE(a.contains(10, 2));

  // Reversing gives 30, 20, 10, 5, and the swap then exchanges the two ends.
  a.reverse().swap(0, 3);
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{5, 20, 10, 30}));
  EXPECT_EQ(a.first(), 5);
  EXPECT_EQ(a.last(), 30);
  EXPECT_EQ(a.asArrayPtr()[2], 10);
}

TEST(AcArray, AppendingAnOwnElementSurvivesReallocation)
{
  AcArray<std::string> a(0, 1);
  a.append("first");
  ASSERT_EQ(a.physicalLength(), 1);
  // The array is full, so this append must reallocate while its argument still refers to an
  // element in the old storage.
  a.append(a[0]);
  a.insertAt(0, a[1]);
  // Appending the array to itself must read the original three elements only, which gives six.
  a.append(a);
  ASSERT_EQ(a.length(), 6);
  for (const auto& s : a)
    EXPECT_EQ(s, "first");
}

TEST(AcArray, LengthsAndResetElements)
{
  AcArray<int> a(4, 2);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(a.physicalLength(), 4);
  a.append(7);
  a.append(8);
  // Puts the 8 out of use, so that the next growth can show it does not come back.
  a.setLogicalLength(1);
  a.setLogicalLength(3);  // elements coming back into use are default values
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{7, 0, 0}));
  a.setLogicalLength(6);
  EXPECT_EQ(a.physicalLength(), 6);
  // Cutting the capacity below the length drops elements: of six, two remain.
  a.setPhysicalLength(2);
  EXPECT_EQ(a.logicalLength(), 2);
  EXPECT_EQ(a.physicalLength(), 2);
  a.removeAll();
  EXPECT_EQ(a.length(), 0);
}

TEST(AcArray, CopyAndMove)
{
  AcArray<double> a;
  a.append(1.5);
  a.append(2.5);
  AcArray<double> b(a);
  // The write must not show through in a.
  b[0] = 9.0;
  EXPECT_EQ(a[0], 1.5);
  AcArray<double> c;
  for (int i = 0; i < 5; ++i)
    c.append(i);
  // The target holds five elements, so the assignment must also shorten it.
  c = a;
  EXPECT_TRUE(c == a);
  EXPECT_EQ(c.length(), 2);
  AcArray<double> d(std::move(c));
  EXPECT_EQ(d.length(), 2);
  EXPECT_EQ(c.length(), 0);
  // A moved-from array can be assigned to again.
  c = std::move(d);
  EXPECT_EQ(c[1], 2.5);
  EXPECT_TRUE(c != b);
}

TEST(AcArray, IndexErrorsThrowInsteadOfTouchingMemory)
{
  AcArray<int> a;
  EXPECT_THROW(a.first(), std::out_of_range);
  EXPECT_THROW(a.removeLast(), std::out_of_range);
  a.append(1);
  // An index equal to the length is already out of range for access, whereas insertAt accepts it
  // as the end and fails only from 2 on.
  EXPECT_THROW(a[1], std::out_of_range);
  EXPECT_THROW(a.at(-1), std::out_of_range);
  EXPECT_THROW(a.insertAt(2, 5), std::out_of_range);
  EXPECT_THROW(a.removeAt(1), std::out_of_range);
  EXPECT_THROW(a.swap(0, 1), std::out_of_range);
  EXPECT_THROW(a.setLogicalLength(-1), std::out_of_range);
  // None of the failed calls may have changed the length.
  EXPECT_EQ(a.length(), 1);
}
