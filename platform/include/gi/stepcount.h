#pragma once
// How many steps a drawing loop takes along a length, a parameter, a
// pattern or a spacing. The count is made in double and bounded before it
// becomes an integer, so that no value of a drawing (a length of 1e308, a
// spacing of 1e-300, a point at 1e17) gives a conversion out of range or a
// loop without end: every such loop counts its steps here.

#include <cmath>
#include <cstddef>

namespace plat::gi {

// The most steps any drawing loop takes (the pieces of an arc among them).
constexpr std::size_t kMaxSteps = std::size_t{1} << 20;

// How a count that is not whole becomes one.
enum class StepRounding {
  Down,     // the whole steps that fit
  Up,       // the steps that cover
  Nearest,  // the nearest count, a half away from zero
};

// The count `count` as an integer: rounded down, not above `cap` (itself
// never above kMaxSteps); 0 for a count that is not a number or below zero.
constexpr std::size_t stepCount(double count, std::size_t cap = kMaxSteps)
{
  const std::size_t most = cap < kMaxSteps ? cap : kMaxSteps;
  if (!(count >= 0.0))
    return 0;
  if (!(count < static_cast<double>(most)))
    return most;
  return static_cast<std::size_t>(count);
}

// The count of steps of `step` along `length`, made in double and rounded as
// asked, then bounded as above.
inline std::size_t stepCount(double length, double step, StepRounding rounding, std::size_t cap = kMaxSteps)
{
  const double q = length / step;
  switch (rounding) {
  case StepRounding::Up:
    return stepCount(std::ceil(q), cap);
  case StepRounding::Nearest:
    return stepCount(std::round(q), cap);
  case StepRounding::Down:
    break;
  }
  return stepCount(q, cap);
}

// Whether a count made in double stays within `cap` (and kMaxSteps): a
// loop that draws otherwise when its count is beyond its cap asks this
// first. False for a count that is not a number.
constexpr bool stepsWithin(double count, std::size_t cap = kMaxSteps)
{
  const std::size_t most = cap < kMaxSteps ? cap : kMaxSteps;
  return count <= static_cast<double>(most);
}

}  // namespace plat::gi
