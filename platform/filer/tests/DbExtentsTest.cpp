/*
 * Checks that AcDbExtents grows by points, boxes and shifts, and that transforming it gives an
 * axis-aligned box again. Coordinates are compared within 1e-12, since a rotation leaves rounding
 * errors.
 */
#include "dbextents.h"

#include "ge/gemat3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
void expectBox(const AcDbExtents& e, AcGePoint3d lo, AcGePoint3d hi)
{
  EXPECT_NEAR(e.minPoint().x, lo.x, 1e-12);
  EXPECT_NEAR(e.minPoint().y, lo.y, 1e-12);
  EXPECT_NEAR(e.minPoint().z, lo.z, 1e-12);
  EXPECT_NEAR(e.maxPoint().x, hi.x, 1e-12);
  EXPECT_NEAR(e.maxPoint().y, hi.y, 1e-12);
  EXPECT_NEAR(e.maxPoint().z, hi.z, 1e-12);
}
}  // namespace

TEST(DbExtents, GrowsFromEmptyByPointsAndBoxes)
{
  AcDbExtents e;
  // An empty box has its minimum above its maximum, and neither adding another empty box nor a
  // shift may make it look filled.
  EXPECT_GT(e.minPoint().x, e.maxPoint().x);
  AcDbExtents empty;
  e.addExt(empty);
  e.expandBy(AcGeVector3d(1, 1, 1));
  EXPECT_GT(e.minPoint().x, e.maxPoint().x);  // still empty

  e.addPoint(AcGePoint3d(1, 2, 3));
  expectBox(e, {1, 2, 3}, {1, 2, 3});
  e.addExt(AcDbExtents(AcGePoint3d(-1, 0, 5), AcGePoint3d(0, 4, 6)));
  expectBox(e, {-1, 0, 3}, {1, 4, 6});
  // A positive shift moves only the maximum, x from 1 to 3, and a negative one only the minimum, y
  // from 0 to -1.
  e.expandBy(AcGeVector3d(2, -1, 0));
  expectBox(e, {-1, -1, 3}, {3, 4, 6});

  // One axis out of order, here z, refuses the whole set and leaves the old box.
  EXPECT_EQ(e.set(AcGePoint3d(0, 0, 1), AcGePoint3d(1, 1, 0)), Acad::eInvalidExtents);
  expectBox(e, {-1, -1, 3}, {3, 4, 6});
  EXPECT_EQ(e.set(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1)), Acad::eOk);
  expectBox(e, {0, 0, 0}, {1, 1, 1});
}

TEST(DbExtents, ExpandByCoversTheBoxAndItsTranslatedCopyOnly)
{
  struct Case {
    AcGeVector3d v;
    AcGePoint3d lo, hi;
  };
  // Box (0,0,0)-(1,2,3); a shift longer than the box moves the far corner
  // only once.
  const Case cases[] = {
      {{5, 0, 0}, {0, 0, 0}, {6, 2, 3}},
      {{-5, 0, 0}, {-5, 0, 0}, {1, 2, 3}},
      {{0, 10, -10}, {0, 0, -10}, {1, 12, 3}},
      {{0.5, 0.5, 0.5}, {0, 0, 0}, {1.5, 2.5, 3.5}},
  };
  for (const Case& c : cases) {
    AcDbExtents e(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3));
    e.expandBy(c.v);
    expectBox(e, c.lo, c.hi);
  }
}

TEST(DbExtents, TransformBoxesTheTransformedCorners)
{
  AcDbExtents e(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 1));
  // The quarter turn takes the corner (2, 1) to (-1, 2), so x now runs from -1 to 0.
  e.transformBy(AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis));
  expectBox(e, {-1, 0, 0}, {0, 2, 1});
  e.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
  expectBox(e, {9, 0, 0}, {10, 2, 1});
}
