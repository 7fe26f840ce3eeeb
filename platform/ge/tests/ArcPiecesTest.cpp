// The pieces an arc is cut into are bounded whatever its sweep.
#include "ge/gearcpieces.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ArcPieces, AtLeastTheLeastAndBoundedForSweepsOfNoUse)
{
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // A full turn has 64 steps, so half a turn gives 32 in either direction; 0.01 is less than one
  // step, and there the least count decides.
  const double step = 6.283185307179586 / 64.0;
  const struct {
    double sweep;
    int least, pieces;
  } cases[] = {
      {0.0, 1, 1},        {3.141592653589793, 1, 32}, {-3.141592653589793, 1, 32}, {0.01, 2, 2},
      {nan, 1, 1},        {nan, 2, 2},                {inf, 1, plat::kMostArcPieces},
      {-inf, 1, plat::kMostArcPieces},                {1e300, 1, plat::kMostArcPieces},
  };
  // NaN must fall back to the least count, and infinite or huge sweeps must stop at the cap.
  for (const auto& c : cases)
    EXPECT_EQ(plat::arcPieces(c.sweep, step, c.least), c.pieces) << c.sweep << ' ' << c.least;
}
