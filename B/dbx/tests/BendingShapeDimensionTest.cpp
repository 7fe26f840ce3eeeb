// The dimension arrays of bending shapes measured on a view's corners,
// and their agreement with the builders that draw the same values.
#include "krvb_shapedims.h"
#include "krvb_shapes.h"

#include "BendingShapeTestSupport.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace bendshape;

namespace {

using DimFn = int (*)(AcArray<double>&, const AcDbPolyline&, double);

// Checks the returned count, the length of the array and each value. The fatal checks on the sizes
// come first, so the loop cannot read past the end of either list.
void expectValues(DimFn fn, const AcDbPolyline& view, double correction, const std::vector<double>& expected,
                  const std::string& what, double tol = 1e-9)
{
  AcArray<double> values;
  // The array arrives with old entries, so a function that appended to it, or wrote over its front
  // without shortening it, would leave a wrong length.
  for (int i = 0; i < 8; ++i) values.append(-1.0);  // longer than any result
  const int count = fn(values, view, correction);
  ASSERT_EQ(count, static_cast<int>(expected.size())) << what;
  ASSERT_EQ(values.logicalLength(), count) << what;
  for (int i = 0; i < count; ++i)
    EXPECT_NEAR(values[i], expected[static_cast<std::size_t>(i)], tol) << what << " value " << i;
}

struct Case {
  std::string name;
  DimFn fn;
  std::vector<AcGePoint2d> corners;
  // Measured lengths are divided by this: the sides 300 and 200 of B1 at correction 2 give 150 and
  // 100.
  double correction;
  std::vector<double> expected;
};

}  // namespace

TEST(BendingShapeDimension, ValuesMeasuredOnTheCorners)
{
  // Length of an inclined leg with run 300 and rise 200, about 360.56. 26 and 46 report it where
  // C2 and C3 report the run.
  const double h = std::hypot(300.0, 200.0);
  // Run and rise are taken along and across the first leg, not along the axes. For the inclined C1
  // the first leg points along (0.6, 0.8), so the second leg (800, 0) gives 0.6 * 800 = 480 and
  // 0.8 * 800 = 640. A B3 leg leaning inwards has a negative run: -100 / 2 = -50. 33 adds the
  // bends to the straight parts: 500 + 100 / 2 = 550 and 300 + 100 = 400.
  const std::vector<Case> cases = {
    {"B1", calcDimArrayB1, {{0, 0}, {300, 0}, {300, 200}, {0, 200}}, 2.0, {150, 100}},
    {"B2", calcDimArrayB2, {{0, 0}, {300, 0}, {300, 200}}, 1.0, {300, 200}},
    {"B4", calcDimArrayB4, {{0, 0}, {0, 200}, {400, 200}, {400, 0}}, 1.0, {200, 400, 200}},
    {"B3 legs leaning outwards", calcDimArrayB3, {{-100, 200}, {0, 0}, {500, 0}, {650, 200}}, 1.0,
     {100, 200, 500, 150}},
    {"B3 legs leaning inwards", calcDimArrayB3, {{100, 200}, {0, 0}, {500, 0}, {400, 200}}, 2.0,
     {-50, 100, 250, -50}},
    {"B3 right angles", calcDimArrayB3, {{0, 200}, {0, 0}, {500, 0}, {500, 200}}, 1.0, {0, 200, 500, 0}},
    {"C1", calcDimArrayC1, {{0, 0}, {1000, 0}, {1300, -200}}, 2.0, {500, 150, 100}},
    {"C1 along an inclined first leg", calcDimArrayC1, {{0, 0}, {600, 800}, {1400, 800}}, 1.0, {1000, 480, 640}},
    {"15", calcDimArray15, {{0, 0}, {1000, 0}, {1300, -200}}, 2.0, {std::hypot(150.0, 100.0), 500, 100}},
    {"C2", calcDimArrayC2, {{0, 0}, {1000, 0}, {1300, -200}, {1800, -200}}, 1.0, {1000, 300, 200, 500}},
    {"26", calcDimArray26, {{0, 0}, {1000, 0}, {1300, -200}, {1800, -200}}, 1.0, {1000, h, 500, 200}},
    {"C3", calcDimArrayC3, {{0, 0}, {1000, 0}, {1300, -200}, {1800, -200}, {2100, 0}, {2500, 0}}, 1.0,
     {1000, 300, 200, 500, 400}},
    {"46", calcDimArray46, {{0, 0}, {1000, 0}, {1300, -200}, {1800, -200}, {2100, 0}, {2500, 0}}, 1.0,
     {1000, h, 500, 200, 400}},
    {"25", calcDimArray25, {{-400, 300}, {0, 0}, {1000, 0}, {1320, 240}}, 1.0, {500, 1000, 400, 300, 240}},
    {"33", calcDimArray33, {{0, 0}, {500, 0}, {500, 100}, {200, 100}}, 1.0, {550, 100, 400}},
    {"33 corrected", calcDimArray33, {{0, 0}, {500, 0}, {500, 100}, {200, 100}}, 2.0, {275, 50, 200}},
    // Vertex 0 is not read: wherever it lies, the values stay.
    {"D2", calcDimArrayD2, {{9999, -9999}, {0, 0}, {0, 200}, {400, 300}, {400, 100}, {500, 100}}, 1.0,
     {std::hypot(400.0, 100.0), 200, 100}},
  };
  for (const Case& c : cases) {
    AcDbPolyline view;
    fillCorners(view, c.corners);
    expectValues(c.fn, view, c.correction, c.expected, c.name);
  }
}

// Scale and correction are both 1, so the values given to a builder must come back unchanged from
// the function that measures its shape.
TEST(BendingShapeDimension, BuiltShapesMeasureTheirOwnValues)
{
  const AcGePoint3d o(3, 4, 0);
  // Unit vectors (0.6, 0.8) and (-0.8, 0.6), at right angles to each other. The shapes lie
  // inclined, so a function that measured along the drawing's axes would fail.
  const AcGeVector3d x = AcGeVector3d(3, 4, 0).normal();
  const AcGeVector3d y = AcGeVector3d(-4, 3, 0).normal();
  const AcGeMatrix3d& m = AcGeMatrix3d::kIdentity;
  const std::vector<double> none;
  struct RoundTrip {
    std::string name;
    std::function<void(AcDbPolyline&, const std::vector<double>&)> build;
    DimFn fn;
    std::vector<double> dims;
  };
  // The lambdas hold references to the locals above, which is valid because they are called only
  // inside this test. The 33 built here has eight vertices with bulges, and its first four
  // suffice: 550 + 50 = 600, 100 and 300 + 100 = 400.
  const std::vector<RoundTrip> trips = {
    {"B3", [&](AcDbPolyline& p, const std::vector<double>& d) { createShapeB3(p, o, x, y, m, 1.0, d, none, false); },
     calcDimArrayB3, {120, 250, 600, 80}},
    {"C1", [&](AcDbPolyline& p, const std::vector<double>& d) { createShapeC1(p, o, x, y, m, 1.0, d, none, false); },
     calcDimArrayC1, {900, 250, 175}},
    {"C2", [&](AcDbPolyline& p, const std::vector<double>& d) { createShapeC2(p, o, x, y, m, 1.0, d, none, false); },
     calcDimArrayC2, {900, 250, 175, 650}},
    {"C3", [&](AcDbPolyline& p, const std::vector<double>& d) { createShapeC3(p, o, x, y, m, 1.0, d, none, false); },
     calcDimArrayC3, {900, 250, 175, 650, 300}},
    {"25", [&](AcDbPolyline& p, const std::vector<double>& d) { createShape25(p, o, x, y, m, 1.0, d, none, false); },
     calcDimArray25, {500, 1000, 400, 300, 240}},
    {"33", [&](AcDbPolyline& p, const std::vector<double>& d) { createShape33(p, o, x, y, m, 1.0, d, none, false); },
     calcDimArray33, {600, 100, 400}},
    {"D2", [&](AcDbPolyline& p, const std::vector<double>& d) { createShapeD2(p, o, x, y, m, 1.0, d, none, false); },
     calcDimArrayD2, {400, 200, 100}},
  };
  for (const RoundTrip& t : trips) {
    AcDbPolyline view;
    t.build(view, t.dims);
    // The tolerance is wider than the default, as rounding from both building and measuring adds
    // up.
    expectValues(t.fn, view, 1.0, t.dims, t.name, 1e-7);
  }
}

TEST(BendingShapeDimension, MissingCornersCountAsTheOrigin)
{
  AssertionRecorder recorder;
  AcDbPolyline view;
  // The first leg is 900 long. From (1000, 0) back to the assumed (0, 0) is 1000 against the leg's
  // direction, yet the expected run is positive: C1 gives it without a sign.
  fillCorners(view, {{100, 0}, {1000, 0}});
  // The third corner is read as (0, 0): it lies on the first leg's line.
  expectValues(calcDimArrayC1, view, 1.0, {900, 1000, 0}, "C1 of two corners");
  AcDbPolyline empty;
  // With no vertices at all the corners coincide, so both sides are 0, but the count is still two.
  expectValues(calcDimArrayB1, empty, 1.0, {0, 0}, "B1 of no corners");
}
