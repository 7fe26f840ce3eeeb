/*
 * Checks how an octree finds or makes the node for a box, how it grows a root that is too small,
 * and how an iterator walks it. Boxes are four numbers, the half size and then the centre. A
 * child's index adds 1, 2 and 4 for the negative side in x, y and z, so child 0 lies on the
 * positive side of all three planes and child 7 on the negative. Small subclasses supply the nodes
 * and open up the base classes' members to the tests; find builds the nodes that the walks then
 * visit.
 */
#include "Octree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CountedNode : OctNodeBase {
  explicit CountedNode(const double box[4]) : OctNodeBase(box)
  {
    // Nodes start empty, so only the minimum depth drives a descent unless a test raises the
    // count.
    itemCount = 0;
    userValue = 0;
  }
};

// A tree with a root of half size 8 about the origin.
class TestTree : public OctreeBase {
public:
  TestTree(int minimumDepth, int maximumDepth, int capacity) : OctreeBase(minimumDepth, maximumDepth, capacity)
  {
    const double box[4] = {8, 0, 0, 0};
    // Called from a constructor, newNode resolves to this class's version even when the object is
    // of a class derived from it.
    root = newNode(box);
  }
  using OctreeBase::find;

protected:
  OctNodeBase* newNode(const double box[4]) override { return new CountedNode(box); }
};

class TestIterator : public OctreeIteratorBase {
public:
  explicit TestIterator(const OctreeBase& tree) : OctreeIteratorBase(tree) {}
  using OctreeIteratorBase::nextChild;
  // Every node of the walk, the root first.
  std::vector<const OctNodeBase*> walk(const double query[4])
  {
    init(query);
    // The node that init settles on is taken before any step, so a tree without a root yields a
    // single null entry.
    std::vector<const OctNodeBase*> seen{node};
    while (nextChild()) seen.push_back(node);
    return seen;
  }
};

int levelOf(const OctNodeBase* node)
{
  // The root has no parent and counts as level 0.
  int level = 0;
  for (; node->parent; node = node->parent) ++level;
  return level;
}

}  // namespace

TEST(Octree, QueryOnACentrePlaneAnswersTheRoot)
{
  TestTree tree(2, 5, 4);
  // The box runs from -0.5 to 0.5 in x, across the root's centre plane, so no child can hold it
  // whole and none is made.
  const double query[4] = {0.5, 0.0, 3.0, 3.0};
  EXPECT_EQ(tree.find(query, false), tree.root);
  EXPECT_EQ(tree.depth, 0);
}

TEST(Octree, DescentFollowsTheDepthLimitsAndTheCapacity)
{
  const double query[4] = {0.1, 3.0, -3.0, 5.0};
  struct Case {
    int minDepth;
    int expectedLevel;
  };
  // With empty nodes the descent stops one level short of the minimum depth: 2 ends at level 1, 3
  // at level 2.
  for (const Case& c : {Case{2, 1}, Case{3, 2}}) {
    TestTree tree(c.minDepth, 5, 4);
    OctNodeBase* node = tree.find(query, false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(levelOf(node), c.expectedLevel) << "minimum depth " << c.minDepth;
    EXPECT_EQ(tree.depth, c.expectedLevel);
    // The first child lies on the -y side only: index 2, centre (4, -4, 4), half size 4.
    const OctNodeBase* first = tree.root->children[2];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->halfSize, 4.0);
    EXPECT_EQ(first->x, 4.0);
    EXPECT_EQ(first->y, -4.0);
    EXPECT_EQ(first->z, 4.0);
  }

  // Full nodes keep splitting down to the maximum depth.
  struct FullTree : TestTree {
    FullTree() : TestTree(2, 5, 4) {}
    OctNodeBase* newNode(const double box[4]) override
    {
      OctNodeBase* node = TestTree::newNode(box);
      node->itemCount = 3;  // more than capacity / 2
      return node;
    }
  } full;
  // The root was made while TestTree's constructor ran, hence without the count given by the
  // override, and has to be filled by hand.
  full.root->itemCount = 3;
  // This box crosses no centre plane on the way down, where the half sizes go 4, 2, 1, 0.5 and
  // 0.25, so only the maximum depth of 5 ends the descent.
  const double tiny[4] = {1e-6, 3.1, -3.3, 5.7};
  OctNodeBase* deep = full.find(tiny, false);
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(levelOf(deep), 5);
  EXPECT_EQ(full.depth, 5);
}

TEST(Octree, RootGrowsOutwardOnlyWhenAsked)
{
  TestTree tree(0, 5, 4);
  OctNodeBase* oldRoot = tree.root;
  // The box reaches 31 in x and -31 in y. The root of half size 8 ends at 8, the next of 16 about
  // (8, -8, 8) at 24, so it takes two doublings.
  const double outside[4] = {1.0, 30.0, -30.0, 1.0};
  EXPECT_EQ(tree.find(outside, false), nullptr);
  EXPECT_EQ(tree.root, oldRoot);

  ASSERT_NE(tree.find(outside, true), nullptr);
  // 8 -> 16 about (8, -8, 8), then 32 about (24, -24, -8).
  EXPECT_EQ(tree.depth, 2);
  EXPECT_EQ(tree.root->halfSize, 32.0);
  EXPECT_EQ(tree.root->x, 24.0);
  EXPECT_EQ(tree.root->y, -24.0);
  EXPECT_EQ(tree.root->z, -8.0);
  // Growing puts new roots above the old one, which stays the same node and now has a parent.
  const OctNodeBase* middle = oldRoot->parent;
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->halfSize, 16.0);
  // The old root lies on the -x, +y, -z side of (8, -8, 8): index 1 | 4.
  EXPECT_EQ(middle->children[5], oldRoot);
  EXPECT_EQ(middle->parent, tree.root);
}

TEST(Octree, WalkVisitsTheNodesTheBoxMayTouchInPreOrder)
{
  TestTree tree(3, 5, 4);
  // Two leaves in different octants of the root.
  const double a[4] = {0.1, 3.0, 3.0, 3.0};
  // Each find makes two nodes under the root: a goes through child 0 to its child 7, b through
  // child 7 to its child 0. With the root that makes five.
  const double b[4] = {0.1, -3.0, -3.0, -3.0};
  tree.find(a, false);
  tree.find(b, false);

  TestIterator everything(tree);
  const double all[4] = {100, 0, 0, 0};
  const std::vector<const OctNodeBase*> seen = everything.walk(all);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], tree.root);
  EXPECT_EQ(seen[1], tree.root->children[0]);
  EXPECT_EQ(seen[2], tree.root->children[0]->children[7]);
  EXPECT_EQ(seen[3], tree.root->children[7]);
  EXPECT_EQ(seen[4], tree.root->children[7]->children[0]);
  // A finished walk stays finished when asked again.
  EXPECT_FALSE(everything.nextChild());

  TestIterator oneOctant(tree);
  // The box spans -3 to -2 on each axis, inside octant 7 alone, so the branch of child 0 is left
  // out.
  const double corner[4] = {0.5, -2.5, -2.5, -2.5};
  const std::vector<const OctNodeBase*> part = oneOctant.walk(corner);
  ASSERT_EQ(part.size(), 3u);
  EXPECT_EQ(part[1], tree.root->children[7]);
  EXPECT_EQ(part[2], tree.root->children[7]->children[0]);
}

TEST(Octree, InitWithoutARootLeavesTheIterator)
{
  struct EmptyTree : OctreeBase {
    EmptyTree() : OctreeBase(0, 1, 1) {}
  } empty;
  TestIterator it(empty);
  const double query[4] = {1, 0, 0, 0};
  // init finds no root and leaves the node null and the levels at 0; nextChild then answers false
  // at once.
  EXPECT_EQ(it.walk(query), std::vector<const OctNodeBase*>{nullptr});
  EXPECT_EQ(it.levels, 0);
}
