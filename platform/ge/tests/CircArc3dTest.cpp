/*
 * Checks the arc class in space: construction from three points or from centre, normal and angles,
 * then parameters, lengths, intersections, splitting, transforms, sampling and fillets. An arc
 * here has no direction flag; it runs counter-clockwise about its normal, so reversing or
 * mirroring it shows up in the normal. Most tests walk a table of hand-computed rows through one
 * set of checks. Refused input is tested by starting from a known arc and finding it unchanged
 * afterwards.
 */
#include "ge/ge.h"
#include "ge/gearc3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEps = 1e-12;

void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double eps = kEps)
{
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

void expectNear(const AcGeVector3d& a, const AcGeVector3d& b, double eps = kEps)
{
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(GeCircArc3d, ThreePointArcs)
{
  // Sine and cosine of 45 degrees, for points halfway along a quarter circle.
  const double h = std::sqrt(0.5);
  struct Case
  {
    AcGePoint3d s, m, e;
    AcGePoint3d centre;
    double radius;
    AcGeVector3d normal;
    double sweep;
  };
  // The normal follows the turn from s through m to e. In the last row (m - s) x (e - m) = (0, -2,
  // 2) x (0, -2, -2) = (8, 0, 0), which points along +X.
  const Case cases[] = {
      // Counter-clockwise half circle about +Z.
      {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, 1.0, {0, 0, 1}, kPi},
      // The same points the other way round: the normal turns round.
      {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, 1.0, {0, 0, -1}, kPi},
      // A quarter circle away from the origin.
      {{12, 20, 3}, {10 + 2 * h, 20 + 2 * h, 3}, {10, 22, 3}, {10, 20, 3}, 2.0, {0, 0, 1}, kPi / 2},
      // A three-quarter circle: the middle point decides the way round.
      {{1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 0}, 1.0, {0, 0, 1}, 1.5 * kPi},
      // In the plane x = 1.
      {{1, 2, 0}, {1, 0, 2}, {1, -2, 0}, {1, 0, 0}, 2.0, {1, 0, 0}, kPi},
  };
  for (const Case& c : cases) {
    const AcGeCircArc3d arc(c.s, c.m, c.e);
    expectNear(arc.center(), c.centre);
    EXPECT_NEAR(arc.radius(), c.radius, kEps);
    expectNear(arc.normal(), c.normal);
    // The reference vector is the normal's arbitrary axis.
    expectNear(arc.refVec(), c.normal.perpVector());
    // The sweep is positive in every row because the normal, not the sign of the angles, carries
    // the direction.
    EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, kEps);
    expectNear(arc.startPoint(), c.s);
    expectNear(arc.endPoint(), c.e);
    EXPECT_TRUE(arc.isOn(c.m));
    EXPECT_FALSE(arc.isClosed());
  }
  // For the +Z normal the angles are the usual polar angles.
  const AcGeCircArc3d quarter(AcGePoint3d(0, 1, 0), AcGePoint3d(-h, h, 0), AcGePoint3d(-1, 0, 0));
  // The start point (0, 1, 0) is a quarter turn from the X axis, which is the reference vector for
  // this normal.
  EXPECT_NEAR(quarter.startAng(), kPi / 2, kEps);
  EXPECT_NEAR(quarter.endAng(), kPi, kEps);
}

TEST(GeCircArc3d, DegenerateThreePointsLeaveTheArcAndTellWhy)
{
  const AcGePoint3d a(0, 0, 0), b(1, 1, 0), c(2, 2, 0), d(2, 0, 0);
  struct Case
  {
    AcGePoint3d s, m, e;
    AcGe::ErrorCondition expected;
  };
  // Two equal points are also collinear with the third, so equality has to be told apart before
  // collinearity for the first three rows to get their own codes.
  const Case cases[] = {
      {a, a, d, AcGe::kEqualArg1Arg2},
      {a, d, a, AcGe::kEqualArg1Arg3},
      {a, d, d, AcGe::kEqualArg2Arg3},
      {a, b, c, AcGe::kLinearlyDependentArg1Arg2Arg3},
  };
  for (const Case& k : cases) {
    // Built afresh for each row, so damage done by one row cannot carry over into the next.
    AcGeCircArc3d arc(AcGePoint3d(5, 5, 5), AcGeVector3d::kZAxis, 3.0);
    AcGe::ErrorCondition err = AcGe::kOk;
    arc.set(k.s, k.m, k.e, err);
    EXPECT_EQ(err, k.expected);
    EXPECT_EQ(arc.center(), AcGePoint3d(5, 5, 5));
    EXPECT_EQ(arc.radius(), 3.0);
  }
  // Zero normal, negative radius: refused.
  AcGeCircArc3d arc;
  // The expectations below rest on the default arc having its centre at the origin and radius 1.
  // Each refused call has to leave those values alone.
  arc.set(AcGePoint3d(1, 1, 1), AcGeVector3d::kIdentity, 2.0);
  EXPECT_EQ(arc.center(), AcGePoint3d::kOrigin);
  arc.set(AcGePoint3d(1, 1, 1), AcGeVector3d::kZAxis, -2.0);
  EXPECT_EQ(arc.radius(), 1.0);
  // A reference vector along the normal cannot define angles.
  arc.set(AcGePoint3d(1, 1, 1), AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 2), 2.0, 0.0, 1.0);
  // (0, 0, 2) has no part in the plane of the arc, so there is no direction from which to count
  // angles.
  EXPECT_EQ(arc.center(), AcGePoint3d::kOrigin);
}

TEST(GeCircArc3d, AnglesAndParameters)
{
  AcGeCircArc3d arc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 0.0, kPi / 2);
  // The reference vector is made perpendicular to the normal.
  arc.setAxes(AcGeVector3d::kZAxis, AcGeVector3d(3, 0, 4));
  // Removing the part along Z from (3, 0, 4) leaves (3, 0, 0), which becomes the unit X axis.
  expectNear(arc.refVec(), AcGeVector3d::kXAxis);

  // End below start is raised by a turn; more than a turn is cut.
  arc.setAngles(kPi, kPi / 2);
  EXPECT_NEAR(arc.endAng(), 2.5 * kPi, kEps);
  arc.setAngles(0.0, 7.0);
  // 7.0 is more than one turn (about 6.283), so the sweep is cut to exactly one and the arc
  // closes.
  EXPECT_NEAR(arc.endAng(), 2 * kPi, kEps);
  EXPECT_TRUE(arc.isClosed());
  // Back to the quarter circle, which the table and the checks after it expect.
  arc.setAngles(0.0, kPi / 2);

  struct Case
  {
    AcGePoint3d p;
    // The angle of the point even where it falls outside the arc. (3, -1, 0) gives about -0.32,
    // close to the start, and not the same direction a turn higher at about 5.96.
    double param;
    AcGePoint3d closest;
    bool on;
  };
  const double r2 = std::sqrt(2.0);
  // The closest point is found from the projected direction and then held to the arc's ends. (4,
  // 4, 0) lies at 45 degrees, giving 2 * cos(45 degrees) = sqrt(2) in x and y. A point on the axis
  // has no direction and gets the start.
  const Case cases[] = {
      {{4, 4, 0}, kPi / 4, {r2, r2, 0}, false},
      {{0, 2, 0}, kPi / 2, {0, 2, 0}, true},
      {{1, 1, 7}, kPi / 4, {r2, r2, 0}, false},  // projected onto the plane
      {{3, -1, 0}, -std::atan(1.0 / 3.0), {2, 0, 0}, false},  // just below the start
      {{-1, 3, 0}, kPi / 2 + std::atan(1.0 / 3.0), {0, 2, 0}, false},  // just above the end
      {{0, 0, 5}, 0.0, {2, 0, 0}, false},  // on the axis
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(arc.paramOf(c.p), c.param, kEps);
    expectNear(arc.closestPointTo(c.p), c.closest);
    double t = -1.0;
    EXPECT_EQ(arc.isOn(c.p, t), c.on);
    if (c.on) {
      EXPECT_NEAR(t, c.param, kEps);
    }
  }
  // On the circle but off the arc.
  EXPECT_FALSE(arc.isOn(AcGePoint3d(-2, 0, 0)));

  // Derivatives turn by quarter turns.
  AcGeVector3dArray d;
  // With radius 2 the point at pi / 6 is (2 cos, 2 sin) = (sqrt(3), 1). The array holds
  // derivatives only, so d[0] is the first one; each keeps the length 2.
  const AcGePoint3d p = arc.evalPoint(kPi / 6, 3, d);
  expectNear(p, AcGePoint3d(std::sqrt(3.0), 1.0, 0.0));
  ASSERT_EQ(d.length(), 3);
  expectNear(d[0], AcGeVector3d(-1.0, std::sqrt(3.0), 0.0));
  expectNear(d[1], AcGeVector3d(-std::sqrt(3.0), -1.0, 0.0));
  expectNear(d[2], AcGeVector3d(1.0, -std::sqrt(3.0), 0.0));

  AcGeLine3d tangent;
  ASSERT_TRUE(arc.tangent(AcGePoint3d(0, 2, 0), tangent));
  expectNear(tangent.direction(), AcGeVector3d(-1, 0, 0));
  // (0, 3, 0) lies in the right direction but off the circle, so no tangent is given.
  EXPECT_FALSE(arc.tangent(AcGePoint3d(0, 3, 0), tangent));
}

TEST(GeCircArc3d, LengthAndParamAtLengthAreInverse)
{
  // The tilted normal shows that length depends only on radius and sweep: 2.5 * (3.0 - 0.5) =
  // 6.25. The reference vector is already perpendicular to it.
  const AcGeCircArc3d arc(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 1), AcGeVector3d(1, -1, 0), 2.5, 0.5, 3.0);
  EXPECT_NEAR(arc.length(0.5, 3.0), 2.5 * 2.5, kEps);
  // Swapped bounds give the same positive length.
  EXPECT_NEAR(arc.length(3.0, 0.5), 2.5 * 2.5, kEps);
  for (double len : {0.0, 0.1, 1.0, 3.3, 6.25}) {
    // A length of 1.0 is 1 / 2.5 = 0.4 radians, so this gives 0.9 from the start and the backward
    // call gives 2.6 from the end. The last length, 6.25, reaches the opposite bound exactly.
    const double t = arc.paramAtLength(0.5, len);
    EXPECT_NEAR(arc.length(0.5, t), len, 1e-12) << len;
    const double back = arc.paramAtLength(3.0, len, false);
    EXPECT_NEAR(arc.length(back, 3.0), len, 1e-12) << len;
  }
  // A bounded side stops at its bound.
  EXPECT_EQ(arc.paramAtLength(0.5, 100.0), 3.0);
  // The last argument picks the direction: false walks towards smaller parameters, so the stop is
  // the start angle.
  EXPECT_EQ(arc.paramAtLength(2.0, 100.0, false), 0.5);
}

TEST(GeCircArc3d, IntersectionsWithLines)
{
  const AcGeCircArc3d upper(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0, kPi);
  const double s = std::sqrt(0.75);
  struct Case
  {
    const char* name;
    AcGePoint3d a, b;  // a segment, or a line through a and b
    bool unbounded;
    int count;
    AcGePoint3d p1, p2;
  };
  // Points are ordered along the line, so turning the line round swaps p1 and p2. A line that
  // leaves the arc's plane can meet it in one point only, which counts if it is on the arc: (0, 1,
  // 0) is, (0, 0.5, 0) is not.
  const Case cases[] = {
      {"secant", {-5, 0.5, 0}, {5, 0.5, 0}, true, 2, {-s, 0.5, 0}, {s, 0.5, 0}},
      {"secant backwards", {5, 0.5, 0}, {-5, 0.5, 0}, true, 2, {s, 0.5, 0}, {-s, 0.5, 0}},
      {"tangent", {-5, 1, 0}, {5, 1, 0}, true, 1, {0, 1, 0}, {}},
      {"misses the arc, meets the circle", {-5, -0.5, 0}, {5, -0.5, 0}, true, 0, {}, {}},
      {"segment reaching one point", {0, 0.5, 0}, {5, 0.5, 0}, false, 1, {s, 0.5, 0}, {}},
      {"segment inside", {-0.2, 0.5, 0}, {0.2, 0.5, 0}, false, 0, {}, {}},
      {"through an end", {1, -1, 0}, {1, 1, 0}, true, 1, {1, 0, 0}, {}},
      {"crossing the plane on the arc", {0, 1, -3}, {0, 1, 3}, true, 1, {0, 1, 0}, {}},
      {"crossing the plane off the arc", {0, 0.5, -3}, {0, 0.5, 3}, true, 0, {}, {}},
      {"parallel to the plane", {-5, 0.5, 1}, {5, 0.5, 1}, true, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int n = -1;
    AcGePoint3d p1, p2;
    Adesk::Boolean ok;
    if (c.unbounded)
      ok = upper.intersectWith(AcGeLine3d(c.a, c.b), n, p1, p2);
    else
      ok = upper.intersectWith(AcGeLineSeg3d(c.a, c.b), n, p1, p2);
    EXPECT_EQ(n, c.count);
    // The return value must agree with the count, so callers may test either.
    EXPECT_EQ(ok != 0, c.count > 0);
    if (n > 0)
      expectNear(p1, c.p1);
    if (n > 1)
      expectNear(p2, c.p2);
  }
}

TEST(GeCircArc3d, IntersectionWithPlane)
{
  const AcGeCircArc3d circle(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis, 1.0);
  int n = -1;
  AcGePoint3d p1, p2;
  // The plane x = 0.5 cuts the circle at y = plus or minus sqrt(0.75), z = 2. Its defining point
  // is far from the circle on purpose-free coordinates: only the x value matters.
  ASSERT_TRUE(circle.intersectWith(AcGePlane(AcGePoint3d(0.5, 7, 0), AcGeVector3d::kXAxis), n, p1, p2));
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(p1.x, 0.5, kEps);
  EXPECT_NEAR(p2.x, 0.5, kEps);
  // The order of the two points is left open; the checks ask only for the right size and opposite
  // signs.
  EXPECT_NEAR(std::fabs(p1.y), std::sqrt(0.75), kEps);
  EXPECT_NEAR(p1.y, -p2.y, kEps);
  EXPECT_NEAR(p1.z, 2.0, kEps);
  // Touching, missing, parallel.
  circle.intersectWith(AcGePlane(AcGePoint3d(1, 0, 0), AcGeVector3d::kXAxis), n, p1, p2);
  EXPECT_EQ(n, 1);
  expectNear(p1, AcGePoint3d(1, 0, 2));
  circle.intersectWith(AcGePlane(AcGePoint3d(2, 0, 0), AcGeVector3d::kXAxis), n, p1, p2);
  EXPECT_EQ(n, 0);
  // This is the circle's own plane. Every point is shared, so there are no isolated points to
  // return and the call reports none.
  EXPECT_FALSE(circle.intersectWith(AcGePlane(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis), n, p1, p2));
  EXPECT_EQ(n, 0);
}

TEST(GeCircArc3d, ReverseSplitBoundsAndTransform)
{
  // Runs from 45 to 135 degrees about (1, 1), so its middle is the top point (1, 2, 0).
  const AcGeCircArc3d arc(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, kPi / 4,
                          3 * kPi / 4);
  AcGeCircArc3d rev(arc);
  rev.reverseParam();
  expectNear(rev.startPoint(), arc.endPoint());
  expectNear(rev.endPoint(), arc.startPoint());
  // Reversal changes which parameter belongs to a point, so the parameter is asked from the
  // reversed arc itself.
  expectNear(rev.evalPoint(rev.paramOf(AcGePoint3d(1, 2, 0))), AcGePoint3d(1, 2, 0));
  // Travelling the other way is expressed by turning the normal round.
  expectNear(rev.normal(), AcGeVector3d(0, 0, -1));

  AcGeCurve3d* a = nullptr;
  AcGeCurve3d* b = nullptr;
  arc.getSplitCurves(kPi / 2, a, b);
  // The pieces belong to the caller. They are wrapped before the assertion because a failed ASSERT
  // returns from the test at once and would leak bare pointers.
  std::unique_ptr<AcGeCurve3d> pa(a), pb(b);
  ASSERT_TRUE(a && b);
  // The casts rely on an arc being split into arcs.
  expectNear(static_cast<AcGeCircArc3d*>(a)->endPoint(), AcGePoint3d(1, 2, 0));
  expectNear(static_cast<AcGeCircArc3d*>(b)->startPoint(), AcGePoint3d(1, 2, 0));
  expectNear(static_cast<AcGeCircArc3d*>(b)->endPoint(), arc.endPoint());
  // 0.0 lies before the start angle of pi / 4, so there is no first piece and the second is the
  // whole arc. The raw pointers can be reused because pa and pb already own the earlier pieces.
  arc.getSplitCurves(0.0, a, b);
  std::unique_ptr<AcGeCurve3d> pc(a), pd(b);
  EXPECT_EQ(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isEqualTo(arc));

  AcGePoint3d mn, mx;
  arc.orthoBoundBlock().getMinMaxPoints(mn, mx);
  const double h = std::sqrt(0.5);
  // The lowest points are the two ends at y = 1 + h, while the greatest y is 2, reached between
  // them. Neither the ends alone nor the full circle would give this box.
  expectNear(mn, AcGePoint3d(1 - h, 1 + h, 0));
  expectNear(mx, AcGePoint3d(1 + h, 2, 0));
  // A range of parameters far out: its box found in four steps.
  arc.orthoBoundBlock(AcGeInterval(1e17, 1e17 + 64)).getMinMaxPoints(mn, mx);
  // The range covers 64 radians, more than ten turns, so the box may be as wide as the full circle
  // but no wider.
  EXPECT_LE(mx.x - mn.x, 2.0 + 1e-9);

  // Similarities, a mirroring among them, carry every point along.
  AcGeMatrix3d m = AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 5, 6))
                   * AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 0, 0)) * AcGeMatrix3d::mirroring(AcGePoint3d(0, 1, 2));
  // Two reflections through points add up to a shift: p goes to -p and then to 2 * (0, 1, 2) + p.
  // So m keeps handedness, and mirrorPlane * m is the matrix that reverses it.
  m = m * AcGeMatrix3d().setToMirroring(AcGePoint3d(0, 0, 0));
  AcGeMatrix3d mirrorPlane;
  mirrorPlane.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                             -AcGeVector3d::kZAxis);  // z -> -z
  // Both kinds of handedness are needed: a reversing matrix must also turn the normal, or
  // parameters would run the wrong way round the moved arc.
  for (const AcGeMatrix3d& xf : {m, mirrorPlane * m}) {
    AcGeCircArc3d moved(arc);
    moved.transformBy(xf);
    for (double t : {kPi / 4, 1.0, 2.0, 3 * kPi / 4})
      expectNear(moved.evalPoint(t), xf * arc.evalPoint(t), 1e-11);
    EXPECT_NEAR(moved.radius(), 2.5, kEps);
  }
  // A non-uniform scaling would make an ellipse: the arc stays.
  AcGeMatrix3d squash;
  // Stretches x alone, leaving y and z as they are.
  squash.entry[0][0] = 2.0;
  AcGeCircArc3d kept(arc);
  kept.transformBy(squash);
  EXPECT_TRUE(kept.isEqualTo(arc));
}

TEST(GeCircArc3d, SamplePointsStayWithinTheDeviation)
{
  const AcGeCircArc3d arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 10.0, 0.0, kPi / 2);
  AcGePoint3dArray pts;
  AcGeDoubleArray params;
  arc.getSamplePoints(0.0, kPi / 2, 0.01, pts, params);
  // A chord over angle t strays from the arc by r * (1 - cos(t / 2)), so with r = 10 and 0.01
  // allowed, t = 2 * acos(0.999), about 0.0894. A quarter circle needs 17.6 such steps, rounded up
  // to 18, which makes 19 points.
  const int expected = static_cast<int>(std::ceil((kPi / 2) / (2 * std::acos(1 - 0.001)))) + 1;
  ASSERT_EQ(pts.length(), expected);
  expectNear(pts.first(), AcGePoint3d(10, 0, 0));
  expectNear(pts.last(), AcGePoint3d(0, 10, 0));
  for (int i = 0; i + 1 < pts.length(); ++i) {
    const AcGePoint3d mid = arc.evalPoint(0.5 * (params[i] + params[i + 1]));
    const AcGePoint3d chordMid = pts[i] + (pts[i + 1] - pts[i]) * 0.5;
    // The gap between chord and arc is widest at the middle, so checking there covers the whole
    // step.
    EXPECT_LE(mid.distanceTo(chordMid), 0.01);
  }
}

TEST(GeCircArc3d, FilletBetweenLines)
{
  const double r3 = std::sqrt(3.0);
  struct Case
  {
    const char* name;
    AcGePoint3d a1, b1, a2, b2;  // two segments
    double radius;
    AcGePoint3d centre, t1, t2;
    // Tangent points as fractions of each segment, measured from its own first point.
    double param1, param2;
    AcGeVector3d normal;
    double sweep;
  };
  // The tangent points lie radius * tan(turn / 2) from the corner. For sixty degrees that is
  // sqrt(3) * tan(30 degrees) = 1, giving (9, 0) and (10.5, sqrt(3) / 2). Segments need not reach
  // the corner: with one ending at x = 9, the tangent point x = 8 is still on it, at 8 / 9. The
  // sweep equals the turn.
  const Case cases[] = {
      {"left turn", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, 2.0, {8, 2, 0}, {8, 0, 0}, {10, 2, 0}, 0.8, 0.2,
       {0, 0, 1}, kPi / 2},
      {"right turn", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, -10, 0}, 2.0, {8, -2, 0}, {8, 0, 0}, {10, -2, 0}, 0.8,
       0.2, {0, 0, -1}, kPi / 2},
      {"sixty degrees", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {15, 5 * r3, 0}, r3, {9, r3, 0}, {9, 0, 0},
       {10.5, r3 / 2, 0}, 0.9, 0.1, {0, 0, 1}, kPi / 3},
      {"legs pointing away from the corner", {10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, 2.0, {8, 2, 0},
       {8, 0, 0}, {10, 2, 0}, 0.2, 0.2, {0, 0, 1}, kPi / 2},
      {"corner off the segments", {0, 0, 0}, {9, 0, 0}, {10, 1, 0}, {10, 10, 0}, 2.0, {8, 2, 0}, {8, 0, 0},
       {10, 2, 0}, 8.0 / 9.0, 1.0 / 9.0, {0, 0, 1}, kPi / 2},
      {"in the plane y = 3", {0, 3, 0}, {0, 3, 10}, {0, 3, 10}, {10, 3, 10}, 4.0, {4, 3, 6}, {0, 3, 6}, {4, 3, 10},
       0.6, 0.4, {0, 1, 0}, kPi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGeCircArc3d arc;
    double p1 = -1, p2 = -1;
    Adesk::Boolean ok = Adesk::kFalse;
    arc.set(AcGeLineSeg3d(c.a1, c.b1), AcGeLineSeg3d(c.a2, c.b2), c.radius, p1, p2, ok);
    // Stops here on failure, since the arc and parameters checked below mean nothing without
    // success.
    ASSERT_TRUE(ok);
    expectNear(arc.center(), c.centre);
    EXPECT_NEAR(arc.radius(), c.radius, kEps);
    expectNear(arc.startPoint(), c.t1);
    expectNear(arc.endPoint(), c.t2);
    EXPECT_NEAR(p1, c.param1, kEps);
    EXPECT_NEAR(p2, c.param2, kEps);
    // The normal follows the turn from the first leg to the second, so a right turn gives -Z.
    expectNear(arc.normal(), c.normal);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, kEps);
  }

  // Unbounded lines: the first runs into the corner, the second out of it.
  AcGeCircArc3d arc;
  double p1 = 0, p2 = 0;
  Adesk::Boolean ok = Adesk::kFalse;
  arc.set(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0)),
          AcGeLine3d(AcGePoint3d(5, 0, 0), AcGeVector3d(0, 1, 0)), 1.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  expectNear(arc.center(), AcGePoint3d(4, 1, 0));
  // On these lines, whose directions have length 1, the parameters are distances from the base
  // points: the corner is at 5 and the tangent point 1 before it.
  EXPECT_NEAR(p1, 4.0, kEps);
  EXPECT_NEAR(p2, 1.0, kEps);
}

TEST(GeCircArc3d, FilletFailures)
{
  const AcGeLineSeg3d x(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  struct Case
  {
    const char* name;
    AcGeLineSeg3d other;
    double radius;
  };
  // Each row breaks one condition. Between the parallel lines a circle of radius 2 fits anywhere
  // along them, so no position is singled out. In the short-leg row the tangent point would be 2
  // from the corner on a leg only 1 long.
  const Case cases[] = {
      {"parallel", AcGeLineSeg3d(AcGePoint3d(0, 4, 0), AcGePoint3d(10, 4, 0)), 2.0},
      {"skew", AcGeLineSeg3d(AcGePoint3d(10, 0, 1), AcGePoint3d(10, 10, 1)), 2.0},
      {"legs too short", AcGeLineSeg3d(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 1, 0)), 2.0},
      {"zero radius", AcGeLineSeg3d(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)), 0.0},
      {"zero-length leg", AcGeLineSeg3d(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 0, 0)), 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGeCircArc3d arc(AcGePoint3d(7, 7, 7), AcGeVector3d::kZAxis, 1.0);
    double p1 = -1, p2 = -1;
    // Starts true, so the refusal has to be written by the call.
    Adesk::Boolean ok = Adesk::kTrue;
    arc.set(x, c.other, c.radius, p1, p2, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(arc.center(), AcGePoint3d(7, 7, 7));
    // On failure the output parameters keep the caller's values, just as the arc does.
    EXPECT_EQ(p1, -1);
  }
}

TEST(GeCircArc3d, FilletBetweenLineAndArc)
{
  // A line running into (10, 0), then an arc about (20, 0) turning up to (20, 10).
  const double h = std::sqrt(0.5);
  const AcGeLineSeg3d line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // Seen from +Z this arc runs clockwise, from 180 degrees down to 90 about (20, 0), so its normal
  // is -Z.
  const AcGeCircArc3d bend(AcGePoint3d(10, 0, 0), AcGePoint3d(20 - 10 * h, 10 * h, 0), AcGePoint3d(20, 10, 0));
  AcGeCircArc3d fillet;
  double p1 = 0, p2 = 0;
  Adesk::Boolean ok = Adesk::kFalse;
  fillet.set(line, bend, 2.0, p1, p2, ok);
  ASSERT_TRUE(ok);
  // The centre lies 2 above the line and 12 from the arc's centre.
  const double x = 20.0 - std::sqrt(140.0);
  // The centres are 10 + 2 = 12 apart, so (20 - x)^2 + 2^2 = 144 and x = 20 - sqrt(140), about
  // 8.17.
  expectNear(fillet.center(), AcGePoint3d(x, 2, 0));
  EXPECT_NEAR(p1, x / 10.0, kEps);
  expectNear(fillet.startPoint(), AcGePoint3d(x, 0, 0));
  // Touching circles meet on the line joining their centres, here 10 / 12 of the way from the
  // bend's centre to the fillet's.
  const AcGePoint3d t2 = AcGePoint3d(20, 0, 0) + (AcGePoint3d(x, 2, 0) - AcGePoint3d(20, 0, 0)) * (10.0 / 12.0);
  expectNear(fillet.endPoint(), t2);
  expectNear(bend.evalPoint(p2), t2);
  // Tangent at both ends: the fillet's direction matches the curves'.
  AcGeVector3dArray d, e;
  fillet.evalPoint(fillet.endAng(), 1, d);
  bend.evalPoint(p2, 1, e);
  // Being parallel is not enough: the derivatives must point the same way, so that travel runs
  // from the fillet into the bend without turning back.
  EXPECT_TRUE(d[0].isCodirectionalTo(e[0], AcGeTol()));
  fillet.evalPoint(fillet.startAng(), 1, d);
  EXPECT_TRUE(d[0].isCodirectionalTo(AcGeVector3d::kXAxis));
}
