/*
 * Checks the planar arc class by building arcs from bulges, three points or centre and angles, and
 * comparing them with values worked out by hand. The tests are mostly tables: a local Case struct
 * holds the input and the expected result, and a loop runs each row through the same checks. The
 * sweep is positive for both directions and the direction is a separate flag, so angles, lengths
 * and parameters are read along the arc's own sense of travel. The later tests build on this for
 * closest points, boxes, reversal, transforms and intersections.
 */
#include "ge/ge.h"
#include "ge/gearc2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEps = 1e-12;

void expectNear(const AcGePoint2d& a, const AcGePoint2d& b, double eps = kEps)
{
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// The polyline bulge of an arc: tan(sweep / 4), negative when clockwise.
double bulgeOf(const AcGeCircArc2d& arc)
{
  // The angle difference is positive for clockwise arcs too, so the sign has to come from the
  // direction flag. A half circle gives tan(pi / 4) = 1, or -1 when clockwise.
  const double b = std::tan((arc.endAng() - arc.startAng()) / 4.0);
  return arc.isClockWise() ? -b : b;
}

}  // namespace

TEST(GeCircArc2d, BulgeArcsBothWays)
{
  const double t8 = std::sqrt(2.0) - 1.0;  // tan(pi / 8): a quarter circle
  struct Case
  {
    const char* name;
    AcGePoint2d s, e;
    double bulge;
    // When set, bulge is the distance from the chord to the arc's middle instead of tan(sweep /
    // 4).
    bool sagitta;  // bulgeFlag
    AcGePoint2d centre;
    double radius;
    bool clockWise;
    double sweep;
    AcGePoint2d inner;  // a point on the arc
  };
  // Worked row, sagitta 0.5 on a chord of length 2: radius = (1 * 1 + 0.5 * 0.5) / (2 * 0.5) =
  // 1.25. A positive bulge puts the arc below a chord running along +X, so its middle is (1, -0.5)
  // and the centre lies 1.25 above that, at (1, 0.75).
  const Case cases[] = {
      {"half, counter-clockwise", {0, 0}, {2, 0}, 1.0, false, {1, 0}, 1.0, false, kPi, {1, -1}},
      {"half, clockwise", {0, 0}, {2, 0}, -1.0, false, {1, 0}, 1.0, true, kPi, {1, 1}},
      {"quarter, counter-clockwise", {1, 0}, {0, 1}, t8, false, {0, 0}, 1.0, false, kPi / 2,
       {std::sqrt(0.5), std::sqrt(0.5)}},
      {"quarter, clockwise", {1, 0}, {0, 1}, -t8, false, {1, 1}, 1.0, true, kPi / 2,
       {1 - std::sqrt(0.5), 1 - std::sqrt(0.5)}},
      {"three quarters", {1, 0}, {0, 1}, 1.0 / t8, false, {1, 1}, 1.0, false, 1.5 * kPi, {2, 1}},
      {"sagitta of a half circle", {0, 0}, {2, 0}, 1.0, true, {1, 0}, 1.0, false, kPi, {1, -1}},
      {"sagitta 0.5", {0, 0}, {2, 0}, 0.5, true, {1, 0.75}, 1.25, false, 4 * std::atan(0.5), {1, -0.5}},
      {"sagitta -0.5", {0, 0}, {2, 0}, -0.5, true, {1, -0.75}, 1.25, true, 4 * std::atan(0.5), {1, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcGeCircArc2d arc(c.s, c.e, c.bulge, c.sagitta ? Adesk::kTrue : Adesk::kFalse);
    expectNear(arc.center(), c.centre);
    EXPECT_NEAR(arc.radius(), c.radius, kEps);
    EXPECT_EQ(arc.isClockWise() != 0, c.clockWise);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, kEps);
    expectNear(arc.startPoint(), c.s);
    expectNear(arc.endPoint(), c.e);
    EXPECT_TRUE(arc.isOn(c.inner));
    // Angles are counted from the X axis whichever way the arc runs.
    EXPECT_EQ(arc.refVec(), AcGeVector2d::kXAxis);
    // The sign of the bulge is the direction, and the bulge comes back.
    if (!c.sagitta) {
      EXPECT_NEAR(bulgeOf(arc), c.bulge, kEps);
    }
  }
  // The default form takes the bulge as a distance.
  const AcGeCircArc2d byDefault(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 0.5);
  EXPECT_NEAR(byDefault.radius(), 1.25, kEps);
}

TEST(GeCircArc2d, ThreePointArcs)
{
  struct Case
  {
    AcGePoint2d s, m, e;
    AcGePoint2d centre;
    double radius;
    bool clockWise;
    // Angles grow along the direction of travel, and the end stays above the start instead of
    // being wrapped. In the third row the arc starts at 1.5 pi, passes (1, 0) at 2 pi and ends at
    // 3 pi. In the first, clockwise row, (0, 0) is at pi and (2, 0) at 2 pi.
    double start, end;
  };
  const Case cases[] = {
      {{0, 0}, {1, 1}, {2, 0}, {1, 0}, 1.0, true, kPi, 2 * kPi},
      {{2, 0}, {1, 1}, {0, 0}, {1, 0}, 1.0, false, 0.0, kPi},
      {{0, -1}, {1, 0}, {-1, 0}, {0, 0}, 1.0, false, 1.5 * kPi, 3 * kPi},
      {{5, 3}, {3, 5}, {1, 3}, {3, 3}, 2.0, false, 0.0, kPi},
  };
  for (const Case& c : cases) {
    const AcGeCircArc2d arc(c.s, c.m, c.e);
    expectNear(arc.center(), c.centre);
    EXPECT_NEAR(arc.radius(), c.radius, kEps);
    EXPECT_EQ(arc.isClockWise() != 0, c.clockWise);
    EXPECT_NEAR(arc.startAng(), c.start, kEps);
    EXPECT_NEAR(arc.endAng(), c.end, kEps);
    // Comparing points and not angles lets the check hold whichever full turn paramOf picks for
    // the middle point.
    expectNear(arc.evalPoint(arc.paramOf(c.m)), c.m);
    AcGeInterval iv;
    arc.getInterval(iv);
    EXPECT_NEAR(iv.lowerBound(), c.start, kEps);
    EXPECT_NEAR(iv.upperBound(), c.end, kEps);
    EXPECT_NEAR(arc.length(), c.radius * (c.end - c.start), kEps);
  }
}

TEST(GeCircArc2d, DegenerateInputLeavesTheArc)
{
  // This circle has to survive all five refused calls below; it is inspected only once, after the
  // last of them.
  AcGeCircArc2d arc(AcGePoint2d(3, 4), 5.0);
  arc.set(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 0.0, Adesk::kFalse);
  arc.set(AcGePoint2d(1, 1), AcGePoint2d(1, 1), 1.0, Adesk::kFalse);
  // NaN makes every ordered comparison false, so a guard that only asks whether the bulge is small
  // does not stop it.
  arc.set(AcGePoint2d(0, 0), AcGePoint2d(2, 0), std::nan(""), Adesk::kFalse);
  AcGe::ErrorCondition err = AcGe::kOk;
  arc.set(AcGePoint2d(0, 0), AcGePoint2d(1, 1), AcGePoint2d(2, 2), err);
  EXPECT_EQ(err, AcGe::kLinearlyDependentArg1Arg2Arg3);
  arc.set(AcGePoint2d(0, 0), AcGePoint2d(0, 0), AcGePoint2d(2, 2), err);
  EXPECT_EQ(err, AcGe::kEqualArg1Arg2);
  // Compared exactly: the arc must be untouched, not recomputed to nearly the same values.
  EXPECT_EQ(arc.center(), AcGePoint2d(3, 4));
  EXPECT_EQ(arc.radius(), 5.0);
}

TEST(GeCircArc2d, ParametersClosestPointsAndBounds)
{
  // Clockwise upper half from (0, 0) to (2, 0) about (1, 0).
  const AcGeCircArc2d arc(AcGePoint2d(0, 0), AcGePoint2d(2, 0), -1.0, Adesk::kFalse);
  struct Case
  {
    AcGePoint2d p;
    AcGePoint2d closest;
    bool on;
  };
  // For a point whose direction from the centre misses the arc, the nearer end is the answer.
  // (2.5, -0.1) lies just past the end and gives (2, 0). The centre is equally far from the whole
  // arc and gives the start.
  const Case cases[] = {
      {{1, 1}, {1, 1}, true},
      {{1, 3}, {1, 1}, false},
      {{1, -3}, {0, 0}, false},  // nearer the start: ends tie, the start wins
      {{2.5, -0.1}, {2, 0}, false},
      {{1, 0}, {0, 0}, false},  // the centre
  };
  for (const Case& c : cases) {
    expectNear(arc.closestPointTo(c.p), c.closest);
    EXPECT_EQ(arc.isOn(c.p), c.on);
  }
  // Parameters grow clockwise.
  EXPECT_LT(arc.paramOf(AcGePoint2d(0.5, 0.8)), arc.paramOf(AcGePoint2d(1.5, 0.8)));
  // The radius is 1, so a length of pi / 2 is a quarter turn and ends at the top of the arc.
  EXPECT_NEAR(arc.paramAtLength(arc.startAng(), kPi / 2), arc.paramOf(AcGePoint2d(1, 1)), kEps);
  // The whole arc is only pi long; a longer request stops exactly at the end angle.
  EXPECT_EQ(arc.paramAtLength(arc.startAng(), 10.0), arc.endAng());

  AcGePoint2d mn, mx;
  arc.orthoBoundBlock().getMinMaxPoints(mn, mx);
  // The top (1, 1) lies between the ends, so a box made from the two end points alone would have
  // no height.
  expectNear(mn, AcGePoint2d(0, 0));
  expectNear(mx, AcGePoint2d(2, 1));
  arc.boundBlock().getMinMaxPoints(mn, mx);
  expectNear(mn, AcGePoint2d(0, 0));
  expectNear(mx, AcGePoint2d(2, 1));
  // A range of parameters far out holds the whole circle: its box, found in
  // four steps.
  arc.orthoBoundBlock(AcGeInterval(1e17, 1e17 + 64)).getMinMaxPoints(mn, mx);
  // Near 1e17 neighbouring doubles are 16 apart, so adding a quarter turn to such an angle changes
  // nothing. A loop stepping by angle up to the upper bound would never finish.
  EXPECT_LE(mx.x - mn.x, 2.0 + kEps);
  EXPECT_LE(mx.y - mn.y, 2.0 + kEps);

  AcGeLine2d tangent;
  ASSERT_TRUE(arc.tangent(AcGePoint2d(1, 1), tangent));
  // The arc runs clockwise, so at its top it heads along +X. Adding the direction to the origin
  // makes it a point that expectNear accepts.
  expectNear(AcGePoint2d::kOrigin + tangent.direction(), AcGePoint2d(1, 0));
}

TEST(GeCircArc2d, ReverseComplementAndTransform)
{
  const AcGeCircArc2d upper(AcGePoint2d(0, 0), 1.0, 0.0, kPi);
  AcGeCircArc2d rev(upper);
  rev.reverseParam();
  EXPECT_TRUE(rev.isClockWise());
  expectNear(rev.startPoint(), AcGePoint2d(-1, 0));
  expectNear(rev.endPoint(), AcGePoint2d(1, 0));
  // Reversal swaps the ends and the direction but keeps the same set of points, so the top is
  // still on the arc.
  EXPECT_TRUE(rev.isOn(AcGePoint2d(0, 1)));

  AcGeCircArc2d lower(upper);
  lower.setToComplement();
  // The complement begins where the original ended and runs on to the original's start, here
  // through (0, -1).
  expectNear(lower.startPoint(), AcGePoint2d(-1, 0));
  expectNear(lower.endPoint(), AcGePoint2d(1, 0));
  EXPECT_TRUE(lower.isOn(AcGePoint2d(0, -1)));
  EXPECT_FALSE(lower.isOn(AcGePoint2d(0, 1)));

  AcGeMatrix2d mirror;
  mirror.entry[0][0] = -1.0;  // x -> -x
  // The rightmost factor acts first: mirror, then scale by 3, then rotate. Only the mirror changes
  // handedness, which is why a counter-clockwise arc comes out clockwise.
  const AcGeMatrix2d m = AcGeMatrix2d::rotation(0.3, AcGePoint2d(2, 1)) * AcGeMatrix2d::scaling(3.0) * mirror;
  AcGeCircArc2d moved(upper);
  moved.transformBy(m);
  EXPECT_TRUE(moved.isClockWise());
  EXPECT_NEAR(moved.radius(), 3.0, kEps);
  // Each parameter must still name the image of the same point, so the reference direction has to
  // be carried along with the arc.
  for (double t : {0.0, 1.0, kPi})
    expectNear(moved.evalPoint(t), m * upper.evalPoint(t));
}

TEST(GeCircArc2d, ArcArcIntersections)
{
  // Unit circles with centres 1 apart meet at x = 0.5, where y is plus or minus sqrt(1 - 0.25).
  const double s = std::sqrt(0.75);
  struct Case
  {
    const char* name;
    AcGeCircArc2d a, b;
    int count;
    bool intersects;
    AcGePoint2d p1, p2;
  };
  // Arcs on one circle count only isolated common points: two halves meeting at their ends give 2,
  // while arcs sharing a stretch give 0 and report no intersection.
  const Case cases[] = {
      {"two points", AcGeCircArc2d(AcGePoint2d(0, 0), 1.0), AcGeCircArc2d(AcGePoint2d(1, 0), 1.0), 2, true,
       {0.5, s}, {0.5, -s}},
      {"one of them on both arcs", AcGeCircArc2d(AcGePoint2d(0, 0), 1.0, 0.0, kPi),
       AcGeCircArc2d(AcGePoint2d(1, 0), 1.0, 0.0, kPi), 1, true, {0.5, s}, {}},
      {"touching outside", AcGeCircArc2d(AcGePoint2d(0, 0), 1.0), AcGeCircArc2d(AcGePoint2d(2, 0), 1.0), 1, true,
       {1, 0}, {}},
      {"touching inside", AcGeCircArc2d(AcGePoint2d(0, 0), 2.0), AcGeCircArc2d(AcGePoint2d(1, 0), 1.0), 1, true,
       {2, 0}, {}},
      {"apart", AcGeCircArc2d(AcGePoint2d(0, 0), 1.0), AcGeCircArc2d(AcGePoint2d(3, 0), 1.0), 0, false, {}, {}},
      {"nested", AcGeCircArc2d(AcGePoint2d(0, 0), 3.0), AcGeCircArc2d(AcGePoint2d(0.5, 0), 1.0), 0, false, {}, {}},
      {"concentric", AcGeCircArc2d(AcGePoint2d(0, 0), 1.0), AcGeCircArc2d(AcGePoint2d(0, 0), 2.0), 0, false, {}, {}},
      {"one circle, meeting at both ends", AcGeCircArc2d(AcGePoint2d(0, 0), 1.0, 0.0, kPi),
       AcGeCircArc2d(AcGePoint2d(0, 0), 1.0, kPi, 2 * kPi), 2, true, {1, 0}, {-1, 0}},
      {"one circle, overlapping", AcGeCircArc2d(AcGePoint2d(0, 0), 1.0, 0.0, kPi),
       AcGeCircArc2d(AcGePoint2d(0, 0), 1.0, kPi / 2, 1.5 * kPi), 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no row expects, so a call that leaves the count unwritten fails.
    int n = -1;
    AcGePoint2d p1, p2;
    EXPECT_EQ(c.a.intersectWith(c.b, n, p1, p2) != 0, c.intersects);
    EXPECT_EQ(n, c.count);
    if (n > 0)
      expectNear(p1, c.p1);
    if (n > 1)
      expectNear(p2, c.p2);
  }
}

TEST(GeCircArc2d, ArcLineIntersections)
{
  const AcGeCircArc2d upper(AcGePoint2d(0, 0), 1.0, 0.0, kPi);
  const double s = std::sqrt(0.75);
  struct Case
  {
    const char* name;
    AcGePoint2d a, b;
    bool segment;
    int count;
    AcGePoint2d p1, p2;
  };
  // Points come in the order met along the line. At y = 0.5 the crossings are at x = -0.866 and
  // 0.866, so a segment from 0 to 2 keeps one and a segment from -0.5 to 0.5 keeps none.
  const Case cases[] = {
      {"secant", {-2, 0.5}, {2, 0.5}, false, 2, {-s, 0.5}, {s, 0.5}},
      {"tangent", {-2, 1}, {2, 1}, false, 1, {0, 1}, {}},
      {"below the arc", {-2, -0.5}, {2, -0.5}, false, 0, {}, {}},
      {"segment ending inside", {0, 0.5}, {2, 0.5}, true, 1, {s, 0.5}, {}},
      {"segment too short", {-0.5, 0.5}, {0.5, 0.5}, true, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int n = -1;
    AcGePoint2d p1, p2;
    if (c.segment)
      upper.intersectWith(AcGeLineSeg2d(c.a, c.b), n, p1, p2);
    else
      upper.intersectWith(AcGeLine2d(c.a, c.b), n, p1, p2);
    EXPECT_EQ(n, c.count);
    if (n > 0)
      expectNear(p1, c.p1);
    if (n > 1)
      expectNear(p2, c.p2);
  }
}
