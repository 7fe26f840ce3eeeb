// Load-type codes, the reference codes of free loads and the value
// functions of distributed loads.
#include "AssertionRecorder.h"
#include "load_interpolation.h"
#include "loadtypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace krv::elem;

// Accepted and rejected codes sit next to each other, so a range that is off by one fails here.
// For instance 50 is refused between the local codes 49 and 51.
TEST(LoadCodes, LocalMomentAndProjectedCodes)
{
  for (int code : {11, 13, 37, 49, 51, 56, 101, 108})
    EXPECT_TRUE(isLocal(code)) << code;
  // 40 is refused although it lies between the local codes 37 and 49, so those two are not the
  // ends of one range. -11 shows that the sign counts.
  for (int code : {10, 14, 40, 50, 57, 100, 109, -11, 20, 27})
    EXPECT_FALSE(isLocal(code)) << code;
  for (int code : {20, 29, 1004, 1006, 1011})
    EXPECT_TRUE(isMoment(code)) << code;
  for (int code : {19, 30, 1003, 1007, 1012})
    EXPECT_FALSE(isMoment(code)) << code;
  for (int code : {17, 18, 19})
    EXPECT_TRUE(isProjected(code)) << code;
  // 117 is no projected code: the hundreds are not stripped before the comparison with 17 to 19.
  for (int code : {16, 20, 117})
    EXPECT_FALSE(isProjected(code)) << code;
}

TEST(LoadCodes, ReferenceCodesOfFreeLoads)
{
  using namespace FreeLoadReference;
  // The distribution adds a fixed step to the type: 0 for a point, 10 for a line, 20 for an area,
  // 30 for a volume. So 103 on an area gives 123, and ANY (108) on a volume gives 138.
  EXPECT_EQ(toZtbCode(static_cast<Type>(103), LD_AREA), 123);
  EXPECT_EQ(fromZtbCode(123, LD_AREA), 103);
  // A code outside the known types comes back as ANY instead of being passed through.
  EXPECT_EQ(fromZtbCode(99, LD_POINT), ANY);
  EXPECT_EQ(toZtbCode(ANY, LD_VOLUME), 138);
  EXPECT_EQ(toZtbCode(static_cast<Type>(100), LD_POINT), 100);
  // Any other type stands as 108; any other distribution adds nothing.
  EXPECT_EQ(toZtbCode(static_cast<Type>(5), LD_LINE), 118);
  EXPECT_EQ(toZtbCode(static_cast<Type>(104), static_cast<LoadDistribution>(9)), 104);
}

TEST(LoadInterpolation, ValuesAlongTheLoad)
{
  // A distance outside the load is clamped to its nearer end: 15 on a length of 10 gives the end
  // value 6, not the extrapolated 8. The mid form has a at both ends and b in the middle, so 2.5
  // of 10 gives 1 + 4 x 0.5 = 3.
  struct Case {
    double (*fn)(double, double, double, double);
    double length, a, b, dist, expected;
  } linear[] = {
      {&_getValueAtDist_linear, 10, 2, 6, 15, 6},      {&_getValueAtDist_linear, 10, 6, 2, -5, 6},
      {&_getValueAtDist_linear, 10, 2, 6, 5, 4},       {&_getValueAtDist_linear, 10, 3, 3, 7, 3},
      {&_getValueAtDist_linearMid, 10, 1, 5, 5, 5},    {&_getValueAtDist_linearMid, 10, 1, 5, 2.5, 3},
      {&_getValueAtDist_linearMid, 10, 1, 5, 10, 1},
  };
  for (const Case& c : linear)
    EXPECT_DOUBLE_EQ(c.fn(c.length, c.a, c.b, c.dist), c.expected) << c.a << " " << c.b << " at " << c.dist;

  // All rows use length 4 and P = 8. At distance 1 the quadratic with P at the start gives 8 x
  // 0.75² = 4.5, the one with P at the end 8 x 0.25² = 0.5.
  struct PCase {
    double (*fn)(double, double, double);
    double dist, expected;
  } p[] = {
      {&_getValueAtDist_quadratic_P_at_start, 1, 4.5},     {&_getValueAtDist_quadratic_P_at_end, 1, 0.5},
      {&_getValueAtDist_cubic_P_at_end, 2, 1},             {&_getValueAtDist_cubic_P_at_start, 2, 1},
      {&_getValueAtDist_quadratic_P_at_mid_inverse, 2, 8}, {&_getValueAtDist_quadratic_P_at_mid_inverse, 0, 0},
      {&_getValueAtDist_quadratic_P_at_mid_inverse, 4, 0}, {&_getValueAtDist_quadratic_P_at_mid_inverse, 6, 0},
      {&_getValueAtDist_quadratic_P_at_start, -3, 8},      {&_getValueAtDist_cubic_P_at_end, 9, 8},
  };
  for (const PCase& c : p)
    EXPECT_DOUBLE_EQ(c.fn(4, 8, c.dist), c.expected) << "at " << c.dist;
  EXPECT_EQ(_getValueAtPos_uniform(3.5, AcGePoint3d(1, 2, 3)), 3.5);
}

TEST(LoadInterpolation, BadValuesAreReportedAndComputed)
{
  // Failed checks are collected here while the functions carry on, so both the report and the
  // returned value can be tested.
  AssertionRecorder recorder;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(_getValueAtDist_quadratic_P_at_end(4, nan, 1)));
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"!isNaN(P) && !isInfinite(P)");
  // The mid form checks before it hands on: reported twice.
  AssertionRecorder::raised().clear();
  _getValueAtDist_linearMid(10, std::numeric_limits<double>::infinity(), 1, 2);
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised()[1].expression, L"!isNaN(startV) && !isInfinite(startV)");
  // A zero length at distance 0 gives NaN.
  EXPECT_TRUE(std::isnan(_getValueAtDist_quadratic_P_at_start(0, 8, 0)));
}

}  // namespace
