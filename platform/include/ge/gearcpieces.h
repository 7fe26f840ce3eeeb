#pragma once
// How many pieces an arc is cut into where it is drawn or measured in
// pieces of at most `step` radians: at least `least`, and a bounded number
// for a sweep that is huge or not finite (whose points are of no use), so
// that no such sweep sizes a loop or converts out of range.
#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>

namespace plat {

constexpr int kMostArcPieces = static_cast<int>(gi::kMaxSteps);

inline int arcPieces(double sweep, double step, int least = 1)
{
  return std::max(least, static_cast<int>(gi::stepCount(std::fabs(sweep), step, gi::StepRounding::Up)));
}

}  // namespace plat
