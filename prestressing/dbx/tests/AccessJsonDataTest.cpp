// The tendon data reader: kinds of direct children, copies in source order,
// the last spline, strict kind reads.
#include "krv_pt_accessjsondata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tree = krv::pt::AccessJsonData::Tree;

// The parameter is a std::string, so the any holds a std::string even when a literal is passed,
// which is the type a strict kind read needs.
Tree node(const std::string& kind)
{
  Tree t;
  t.put("_type", boost::any(kind));
  return t;
}

// The number tells otherwise equal nodes apart, so a test can see which child was picked.
Tree node(const std::string& kind, int number)
{
  Tree t = node(kind);
  t.put("n", boost::any(number));
  return t;
}

int numberOf(const Tree& t)
{
  return boost::any_cast<int>(t.get_child("n").data());
}

}  // namespace

TEST(AccessJsonData, AnEmptyTreeGivesThreeEmptyTrees)
{
  const Tree empty;
  const krv::pt::AccessJsonData access(empty);
  EXPECT_TRUE(access.getDuct().empty());
  EXPECT_TRUE(access.getTendons().empty());
  EXPECT_TRUE(access.getFitPoints().empty());
  // A default tree's data is an empty any, so this shows that not even a kind was set on the
  // result.
  EXPECT_TRUE(access.getDuct().data().empty());
}

// The tree mixes matching children with near misses; the numbers 2, 3 and 5 mark the tendons to be
// found.
TEST(AccessJsonData, KindsDecideNotKeysAndTheLastSplineWins)
{
  Tree data;
  Tree first = node("Spline", 1);
  first.add_child("points", node("FitPoint", 10));
  data.add_child("a", first);
  // An empty key is no obstacle, since only the "_type" value is compared.
  data.push_back(Tree::value_type("", node("Tendon", 2)));
  data.add_child("Spline", node("Tendon", 3));  // a tendon whatever its key
  Tree second = node("Spline", 4);
  second.add_child("points", node("FitPoint", 40));
  data.add_child("b", second);
  data.add_child("c", node("Tendon", 5));
  // Kinds must match exactly: case and a trailing blank count. add_child appends, so the three
  // share the key "d" without replacing one another.
  for (const char* near : {"tendon", "Tendon ", "TENDON"}) data.add_child("d", node(near, 9));
  data.add_child("e", node("FitPoint", 6));
  // A child without "_type" is passed over; it does not raise.
  Tree untyped;
  untyped.put("n", boost::any(7));
  data.add_child("f", untyped);
  Tree nested = node("Other", 8);
  nested.add_child("inner", node("Tendon", 8));  // grandchildren are not looked at
  data.add_child("g", nested);
  // Eleven children at this point; the count is compared again at the end.
  const std::size_t children = data.size();

  const krv::pt::AccessJsonData access(data);
  const Tree duct = access.getDuct();
  EXPECT_EQ(numberOf(duct), 4);
  // The last spline replaces the first as a whole. Merged splines would show two "points" nodes,
  // or the 10 of the first.
  ASSERT_EQ(duct.count("points"), 1u);
  EXPECT_EQ(numberOf(duct.get_child("points")), 40);

  const Tree tendons = access.getTendons();
  ASSERT_EQ(tendons.size(), 3u);
  int expected[] = {2, 3, 5}, i = 0;
  for (const auto& child : tendons) {
    // The source keys, such as "Spline" and "c", are dropped: tendons come out as a list with
    // empty keys.
    EXPECT_EQ(child.first, "");
    EXPECT_EQ(numberOf(child.second), expected[i++]);
  }
  const Tree points = access.getFitPoints();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(numberOf(points.front().second), 6);

  // Copies: the source keeps its children, changing a copy leaves it alone.
  Tree copy = access.getTendons();
  copy.front().second.put("n", boost::any(99));
  EXPECT_EQ(data.size(), children);
  // A fresh call still gives 2, so the 99 went into the copy alone.
  EXPECT_EQ(numberOf(access.getTendons().front().second), 2);
}

TEST(AccessJsonData, EqualTendonsGiveTwoEntries)
{
  Tree data;
  data.add_child("t", node("Tendon", 1));
  // Same key, same kind, same number: nothing is folded together on the way out.
  data.add_child("t", node("Tendon", 1));
  EXPECT_EQ(krv::pt::AccessJsonData(data).getTendons().size(), 2u);
}

TEST(AccessJsonData, AKindStoredAsAnotherTypeRaisesBadAnyCast)
{
  Tree data;
  data.add_child("t", node("Tendon", 1));
  Tree wrong;
  // The int 5 sits where a string is expected. The constructor passes without a throw; each getter
  // raises when it reads the kinds, even getTendons, which has a valid tendon ahead of the bad
  // node.
  wrong.put("_type", boost::any(5));
  data.add_child("w", wrong);
  const krv::pt::AccessJsonData access(data);
  EXPECT_THROW(access.getDuct(), boost::bad_any_cast);
  EXPECT_THROW(access.getTendons(), boost::bad_any_cast);
  EXPECT_THROW(access.getFitPoints(), boost::bad_any_cast);
}
