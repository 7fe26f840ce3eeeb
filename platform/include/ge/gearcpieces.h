#pragma once
// How many pieces an arc is cut into where it is drawn or measured in
// pieces of at most `step` radians: at least `least`, and a bounded number
// for a sweep that is huge or not finite (whose points are of no use), so
// that no such sweep sizes a loop or converts out of range.
#include <algorithm>
#include <cmath>

namespace plat {

constexpr int kMostArcPieces = 1 << 20;

inline int arcPieces(double sweep, double step, int least = 1)
{
  const double pieces = std::ceil(std::fabs(sweep) / step);
  if (!(pieces > least))  // not a number too
    return least;
  return pieces < kMostArcPieces ? static_cast<int>(pieces) : kMostArcPieces;
}

}  // namespace plat
