// The screen point of dialogs: its coordinates and arithmetic.
#include "win/point.h"

#include <gtest/gtest.h>

TEST(PointTest, HoldsItsCoordinatesAndAddsThem)
{
  const CPoint origin;
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  const CPoint p(3, -4);
  EXPECT_EQ(p + CPoint(1, 1), CPoint(4, -3));
  EXPECT_EQ(p - p, origin);
  EXPECT_NE(p, origin);
}
