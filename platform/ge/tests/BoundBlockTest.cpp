/*
 * Checks bounding blocks in both their forms, axis-aligned boxes and skew blocks given by a base
 * point and edge vectors. The tests build a block, extend or transform it, and then read its
 * extents or ask contains and isDisjoint. Many points are chosen inside a skew block's surrounding
 * box but outside the block itself, so an answer taken from the box alone would fail. mn and mx
 * are reused, so each getMinMaxPoints call must precede the checks that depend on it.
 */
#include "ge/ge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(GeBoundBlock3d, BoxExtendContainsAndDisjoint)
{
  // Neither point is the lowest or highest on all axes, so the extents must be sorted axis by
  // axis.
  AcGeBoundBlock3d box(AcGePoint3d(2, 0, 1), AcGePoint3d(0, 3, -1));
  AcGePoint3d mn, mx;
  box.getMinMaxPoints(mn, mx);
  EXPECT_EQ(mn, AcGePoint3d(0, 0, -1));
  EXPECT_EQ(mx, AcGePoint3d(2, 3, 1));
  box.extend(AcGePoint3d(5, -1, 0));
  box.getMinMaxPoints(mn, mx);
  EXPECT_EQ(mn.y, -1.0);
  EXPECT_EQ(mx.x, 5.0);
  EXPECT_TRUE(box.isBox());
  EXPECT_TRUE(box.contains(AcGePoint3d(5, 3, 1)));
  // The point is 0.001 outside: too far for the default tolerance, within the loose one of 0.01.
  EXPECT_FALSE(box.contains(AcGePoint3d(5.001, 3, 1)));
  AcGeTol loose;
  loose.setEqualPoint(0.01);
  EXPECT_TRUE(box.contains(AcGePoint3d(5.001, 3, 1), loose));

  EXPECT_FALSE(box.isDisjoint(AcGeBoundBlock3d(AcGePoint3d(5, 3, 1), AcGePoint3d(6, 6, 6))));  // touching
  EXPECT_TRUE(box.isDisjoint(AcGeBoundBlock3d(AcGePoint3d(5.5, 0, 0), AcGePoint3d(6, 1, 1))));
  // A default block equals a box that holds the origin alone.
  EXPECT_TRUE(AcGeBoundBlock3d().isEqualTo(AcGeBoundBlock3d(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin)));
}

TEST(GeBoundBlock3d, ParallelepipedsAndTransforms)
{
  // A square of side 2 turned by 45 degrees about Z, 1 thick.
  const double h = std::sqrt(2.0);
  // The edges have length sqrt(h * h + h * h) = 2. The base corners are (0, 0), (h, h), (0, 2h)
  // and (-h, h), which gives the extents expected below.
  const AcGeBoundBlock3d diamond(AcGePoint3d(0, 0, 0), AcGeVector3d(h, h, 0), AcGeVector3d(-h, h, 0),
                                 AcGeVector3d(0, 0, 1));
  EXPECT_FALSE(diamond.isBox());
  EXPECT_TRUE(diamond.contains(AcGePoint3d(0, 2, 0.5)));
  EXPECT_FALSE(diamond.contains(AcGePoint3d(1.2, 0.5, 0.5)));  // inside its box, outside the block
  AcGePoint3d mn, mx;
  diamond.getMinMaxPoints(mn, mx);
  EXPECT_EQ(mn.x, -h);
  EXPECT_EQ(mx.y, 2 * h);
  // Separated only along a diagonal direction.
  const AcGeBoundBlock3d corner(AcGePoint3d(1.2, 0.2, 0), AcGePoint3d(2, 0.5, 1));
  // The diamond lies where y >= |x|, while this box has x from 1.2 and y only up to 0.5. Their
  // extents overlap, since h is about 1.41, so comparing those alone would miss the gap.
  EXPECT_TRUE(diamond.isDisjoint(corner));
  EXPECT_FALSE(AcGeBoundBlock3d(mn, mx).isDisjoint(corner));

  // A box stays a box: the box around the turned box.
  AcGeBoundBlock3d box(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 1));
  // The turned corners are those of the diamond, so the new box has the same extents, up to
  // rounding.
  box.transformBy(AcGeMatrix3d::rotation(kPi / 4, AcGeVector3d::kZAxis));
  box.getMinMaxPoints(mn, mx);
  EXPECT_TRUE(box.isBox());
  EXPECT_NEAR(mn.x, -h, 1e-15);
  EXPECT_NEAR(mx.x, h, 1e-15);
  EXPECT_NEAR(mx.y, 2 * h, 1e-15);
  // A parallelepiped is carried along.
  AcGeBoundBlock3d moved(diamond);
  moved.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
  EXPECT_TRUE(moved.contains(AcGePoint3d(10, 2, 0.5)));
  // Extending a parallelepiped follows its edges.
  moved.extend(AcGePoint3d(10, 4, 0.5));
  // Seen from the base (10, 0, 0), the new point lies 4 / sqrt(2), about 2.83, along each edge
  // direction. Both edges grow from 2 to that length, which puts a side corner at (12, 2).
  EXPECT_FALSE(moved.isBox());
  EXPECT_TRUE(moved.contains(AcGePoint3d(10, 3.9, 0.5)));
  EXPECT_TRUE(moved.contains(AcGePoint3d(12, 2, 0.5)));  // the new corner
  EXPECT_FALSE(moved.contains(AcGePoint3d(12.1, 2, 0.5)));

  // A flat block (one edge): the segment from (0,0,0) to (4,4,0).
  const AcGeBoundBlock3d seg(AcGePoint3d::kOrigin, AcGeVector3d(4, 4, 0), AcGeVector3d(), AcGeVector3d());
  // Two edges are zero, so only points on the segment count: (1, 1.1, 0) is beside it, and (5, 5,
  // 0) is on its line but past the end.
  EXPECT_TRUE(seg.contains(AcGePoint3d(1, 1, 0)));
  EXPECT_FALSE(seg.contains(AcGePoint3d(1, 1.1, 0)));
  EXPECT_FALSE(seg.contains(AcGePoint3d(5, 5, 0)));
  const AcGeBoundBlock3d seg2(AcGePoint3d(0, 4, 0), AcGeVector3d(4, -4, 0), AcGeVector3d(), AcGeVector3d());
  EXPECT_FALSE(seg.isDisjoint(seg2));  // crossing at (2, 2, 0)
  const AcGeBoundBlock3d seg3(AcGePoint3d(0, 4, 0.1), AcGeVector3d(4, -4, 0), AcGeVector3d(), AcGeVector3d());
  EXPECT_TRUE(seg.isDisjoint(seg3));  // passing above it
  AcGeBoundBlock3d asBox(seg);
  // As a box the segment fills the square from (0, 0) to (4, 4), which holds points well off the
  // diagonal.
  asBox.setToBox(true);
  EXPECT_TRUE(asBox.contains(AcGePoint3d(1, 3, 0)));
}

TEST(GeBoundBlock2d, BoxParallelogramAndInfiniteBox)
{
  AcGeBoundBlock2d box(AcGePoint2d(1, 1), AcGePoint2d(-1, 3));
  AcGePoint2d mn, mx;
  box.getMinMaxPoints(mn, mx);
  EXPECT_EQ(mn, AcGePoint2d(-1, 1));
  box.extend(AcGePoint2d(4, 0));
  box.getMinMaxPoints(mn, mx);
  EXPECT_EQ(mx.x, 4.0);
  EXPECT_EQ(mn.y, 0.0);
  const AcGeBoundBlock2d rhomb(AcGePoint2d(0, 0), AcGeVector2d(2, 1), AcGeVector2d(1, 2));
  // (1.5, 1.5) is half of each edge, while (0.2, 1.5) would need about -0.37 of the first and so
  // lies outside.
  EXPECT_TRUE(rhomb.contains(AcGePoint2d(1.5, 1.5)));
  EXPECT_FALSE(rhomb.contains(AcGePoint2d(0.2, 1.5)));
  EXPECT_TRUE(rhomb.isDisjoint(AcGeBoundBlock2d(AcGePoint2d(2.5, 0), AcGePoint2d(3, 1.2))));
  // This box reaches y = 2 and touches the side from (2, 1) to (3, 3) at (2.5, 2); the one before
  // stops at 1.2, below that side.
  EXPECT_FALSE(rhomb.isDisjoint(AcGeBoundBlock2d(AcGePoint2d(2.5, 0), AcGePoint2d(3, 2))));

  // The box of a ray reaches to infinity and still transforms without NaN.
  const AcGeRay2d ray(AcGePoint2d(1, 2), AcGeVector2d(1, 0));
  AcGeBoundBlock2d rb = ray.orthoBoundBlock();
  rb.getMinMaxPoints(mn, mx);
  EXPECT_EQ(mn, AcGePoint2d(1, 2));
  EXPECT_TRUE(std::isinf(mx.x));
  EXPECT_EQ(mx.y, 2.0);
  EXPECT_TRUE(rb.contains(AcGePoint2d(1e300, 2)));
  // A quarter turn takes (x, y) to (-y, x), so x becomes -2 and y runs from 1 to infinity. The
  // cosine of kPi / 2 is about 6e-17 and not 0, and its product with the infinite extent must not
  // reach mn.x.
  rb.transformBy(AcGeMatrix2d::rotation(kPi / 2));
  rb.getMinMaxPoints(mn, mx);
  EXPECT_NEAR(mn.x, -2.0, 1e-15);
  EXPECT_FALSE(std::isnan(mn.y));
  EXPECT_TRUE(std::isinf(mx.y));
}
