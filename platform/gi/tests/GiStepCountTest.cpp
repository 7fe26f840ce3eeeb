// The step count of the drawing loops: made in double, bounded, then whole.
#include "gi/stepcount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using plat::gi::kMaxSteps;
using plat::gi::StepRounding;
using plat::gi::stepCount;
using plat::gi::stepsWithin;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The cap as a double, so that nextafter can give its direct neighbours. The expected kMaxSteps -
// 1 just below it holds as long as doubles near the cap lie no more than one apart.
const double kCap = static_cast<double>(kMaxSteps);

TEST(GiStepCount, CountsOfEveryKindOfValue)
{
  struct Case {
    const char* name;
    double count;
    std::size_t steps;
    bool within;
  };
  // Zero steps and "within" are separate answers: negatives, -inf and fractions give 0 steps and
  // count as within, while NaN gives 0 steps and does not. Above the cap the steps are cut to it
  // and within is false; the cap itself is still within.
  const Case cases[] = {
      {"nan", kNaN, 0, false},
      {"-nan", -kNaN, 0, false},
      {"+inf", kInf, kMaxSteps, false},
      {"-inf", -kInf, 0, true},
      {"1e308", 1e308, kMaxSteps, false},
      {"max", std::numeric_limits<double>::max(), kMaxSteps, false},
      {"1e17", 1e17, kMaxSteps, false},
      {"negative", -3.5, 0, true},
      {"-1e308", -1e308, 0, true},
      {"-0", -0.0, 0, true},
      {"a fraction", 0.999, 0, true},
      {"ordinary", 37.9, 37, true},
      {"just under the cap", std::nextafter(kCap, 0.0), kMaxSteps - 1, true},
      {"the cap", kCap, kMaxSteps, true},
      {"just over the cap", std::nextafter(kCap, kInf), kMaxSteps, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stepCount(c.count), c.steps) << c.name;
    EXPECT_EQ(stepsWithin(c.count), c.within) << c.name;
  }
}

TEST(GiStepCount, LengthsBySpacingsRoundAsAskedAndStayBounded)
{
  struct Case {
    const char* name;
    double length, step;
    StepRounding rounding;
    std::size_t steps;
  };
  // 10 / 3 = 3.33 gives 3 or 4 by the rounding asked for, and 7.5 / 3 = 2.5 gives 3, so a half
  // goes up and not to the even 2. As doubles, 10 / 0 is infinite and meets the cap, 0 / 0 is NaN
  // and gives 0, and 10 / inf is 0 even when rounded up.
  const Case cases[] = {
      {"down", 10.0, 3.0, StepRounding::Down, 3},
      {"up", 10.0, 3.0, StepRounding::Up, 4},
      {"nearest, below a half", 10.0, 3.0, StepRounding::Nearest, 3},
      {"nearest, a half", 7.5, 3.0, StepRounding::Nearest, 3},
      {"whole, up", 9.0, 3.0, StepRounding::Up, 3},
      {"a real of DBL_MAX", std::numeric_limits<double>::max(), 1.0, StepRounding::Down, kMaxSteps},
      {"a point at 1e17", 1e17, 0.5, StepRounding::Up, kMaxSteps},
      {"a spacing of no length", 10.0, 0.0, StepRounding::Up, kMaxSteps},
      {"no length and no spacing", 0.0, 0.0, StepRounding::Down, 0},
      {"a negative spacing", 10.0, -1.0, StepRounding::Down, 0},
      {"a length that is no number", kNaN, 1.0, StepRounding::Nearest, 0},
      {"an infinite spacing", 10.0, kInf, StepRounding::Up, 0},
      {"a subnormal spacing", 1.0, 4.9e-324, StepRounding::Down, kMaxSteps},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stepCount(c.length, c.step, c.rounding), c.steps) << c.name;
}

TEST(GiStepCount, ALoopsOwnCapBoundsItButNeverAboveThePlatforms)
{
  EXPECT_EQ(stepCount(65535.0, 65536), 65535u);
  EXPECT_EQ(stepCount(70000.0, 65536), 65536u);
  EXPECT_TRUE(stepsWithin(65536.0, 65536));
  EXPECT_FALSE(stepsWithin(65537.0, 65536));
  EXPECT_EQ(stepCount(1e300, 1, StepRounding::Up, 10), 10u);
  // A cap above the platform's is the platform's.
  EXPECT_EQ(stepCount(1e12, kMaxSteps * 4), kMaxSteps);
  // One step past the platform's cap would fit four times that cap, so a false here shows that the
  // smaller of the two bounds decides.
  EXPECT_FALSE(stepsWithin(kCap + 1.0, kMaxSteps * 4));
}

}  // namespace
