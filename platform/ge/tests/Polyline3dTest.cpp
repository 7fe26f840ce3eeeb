// The 3D polyline: knots, evaluation, parameters and lengths on a fixture
// whose segment lengths are 3, 4 and 12 (3-4-5 and 5-12-13 triangles).
#include "ge/ge.h"
#include "ge/gearc3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;

// Each segment runs along one axis, so its derivative has one component other than zero. The
// lengths up to the points are 0, 3, 7 and 19, and the last segment leaves the plane of the first
// two.
AcGePolyline3d fixture()
{
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(3, 0, 0));
  pts.append(AcGePoint3d(3, 4, 0));
  pts.append(AcGePoint3d(3, 4, 12));
  return AcGePolyline3d(pts);
}

void expectPoint(const AcGePoint3d& p, double x, double y, double z, double eps = 1e-12)
{
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

}  // namespace

TEST(Polyline3d, KnotsAndEvaluation)
{
  const AcGePolyline3d pl = fixture();
  EXPECT_EQ(pl.type(), AcGe::kPolyline3d);
  EXPECT_TRUE(pl.isKindOf(AcGe::kSplineEnt3d));
  EXPECT_TRUE(pl.isKindOf(AcGe::kCurve3d));
  EXPECT_EQ(pl.numFitPoints(), 4);
  EXPECT_EQ(pl.numKnots(), 4);
  EXPECT_EQ(pl.degree(), 1);
  // Without given knots the parameter of a point is its index.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(pl.knotAt(i), i);
  // Indices past the end are answered with 0 for a knot and the origin for a point.
  EXPECT_EQ(pl.knotAt(4), 0.0);
  expectPoint(pl.fitPointAt(9), 0, 0, 0);
  EXPECT_EQ(pl.startParam(), 0.0);
  EXPECT_EQ(pl.endParam(), 3.0);

  struct Case { double t; double x, y, z; double dx, dy, dz; };
  // Knots lie 1 apart, so the derivative is the whole chord, such as (0,0,12) on the last segment.
  // At an inner knot the segment that starts there counts: t = 1 gives (0,4,0), not (3,0,0).
  // Parameters outside the range are held at the ends, with the end segment's derivative.
  const Case cases[] = {
      {0.0, 0, 0, 0, 3, 0, 0},    {0.5, 1.5, 0, 0, 3, 0, 0}, {1.0, 3, 0, 0, 0, 4, 0},
      {1.25, 3, 1, 0, 0, 4, 0},   {2.5, 3, 4, 6, 0, 0, 12},  {3.0, 3, 4, 12, 0, 0, 12},
      {-1.0, 0, 0, 0, 3, 0, 0},   {7.0, 3, 4, 12, 0, 0, 12},
      // Infinite parameters hold at the ends, NaN answers the start.
      {-HUGE_VAL, 0, 0, 0, 3, 0, 0}, {HUGE_VAL, 3, 4, 12, 0, 0, 12}, {std::nan(""), 0, 0, 0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    AcGeVector3dArray d;
    expectPoint(pl.evalPoint(c.t, 2, d), c.x, c.y, c.z);
    // Both requested derivatives are delivered although the curve has degree 1; the second is
    // zero. The check must stop the test, as the entries are read next.
    ASSERT_EQ(d.length(), 2);
    EXPECT_NEAR(d[0].x, c.dx, 1e-12) << c.t;
    EXPECT_NEAR(d[0].y, c.dy, 1e-12) << c.t;
    EXPECT_NEAR(d[0].z, c.dz, 1e-12) << c.t;
    EXPECT_TRUE(d[1].isZeroLength());
  }
}

TEST(Polyline3d, ParametersAndLengths)
{
  const AcGePolyline3d pl = fixture();
  EXPECT_DOUBLE_EQ(pl.length(), 19.0);
  EXPECT_DOUBLE_EQ(pl.length(0.0, 3.0), 19.0);
  // The order of the two parameters does not matter: half of 3, all of 4 and half of 12 add up.
  EXPECT_DOUBLE_EQ(pl.length(2.5, 0.5), 1.5 + 4 + 6);
  EXPECT_DOUBLE_EQ(pl.length(1.25, 1.75), 2.0);

  struct AtLength { double datum, len; bool forward; double expected; };
  // A length of 13 uses up 3 and 4, then 6 of the 12, which ends at 2.5. Backwards from 3, 16 is
  // 12 plus 4 and ends at 1. Lengths that reach past an end stop there, and a NaN datum counts as
  // the start.
  const AtLength cases[] = {
      {0.0, 1.5, true, 0.5},  {0.0, 5.0, true, 1.5},   {0.0, 13.0, true, 2.5}, {0.0, 19.0, true, 3.0},
      {0.0, 50.0, true, 3.0}, {3.0, 6.0, false, 2.5},  {3.0, 16.0, false, 1.0}, {2.5, 100.0, false, 0.0},
      {1.5, 0.0, true, 1.5},     {std::nan(""), 3.0, true, 1.0},
  };
  for (const AtLength& c : cases)
    EXPECT_NEAR(pl.paramAtLength(c.datum, c.len, c.forward), c.expected, 1e-12) << c.datum << " " << c.len;

  struct Of { AcGePoint3d p; double t; bool on; };
  // For points off the curve paramOf gives the parameter of the nearest point: (9,4,6) falls on
  // the last segment at z = 6, half of 12, so 2.5. The point before the start is held at 0.
  const Of ofs[] = {
      {AcGePoint3d(1.5, 0, 0), 0.5, true},   {AcGePoint3d(3, 2, 0), 1.5, true},  {AcGePoint3d(3, 4, 3), 2.25, true},
      {AcGePoint3d(1.5, -2, 0), 0.5, false}, {AcGePoint3d(9, 4, 6), 2.5, false}, {AcGePoint3d(-5, 0, 0), 0.0, false},
  };
  for (const Of& c : ofs) {
    EXPECT_NEAR(pl.paramOf(c.p), c.t, 1e-12);
    double t = -1;
    EXPECT_EQ(pl.isOn(c.p, t), c.on);
    // The parameter is compared only for points on the curve; for others nothing is asked of it.
    if (c.on) {
      EXPECT_NEAR(t, c.t, 1e-12);
    }
  }
  expectPoint(pl.closestPointTo(AcGePoint3d(9, 4, 6)), 3, 4, 6);
}

TEST(Polyline3d, GivenKnotsSetTheParameter)
{
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(10, 0, 0));
  pts.append(AcGePoint3d(10, 10, 0));
  // The first segment spans 2 units of parameter and the second 4. So 3 is halfway along the
  // first, and 7 is three quarters along the second, at y = 7.5.
  const double k[] = {2.0, 4.0, 8.0};
  const AcGePolyline3d pl(AcGeKnotVector(3, k), pts);
  expectPoint(pl.evalPoint(3.0), 5, 0, 0);
  expectPoint(pl.evalPoint(7.0), 10, 7.5, 0);
  EXPECT_NEAR(pl.paramOf(AcGePoint3d(10, 5, 1)), 6.0, 1e-12);
  // 15 is the first segment's 10 plus half of the second, so 4 + 2 = 6.
  EXPECT_NEAR(pl.paramAtLength(2.0, 15.0), 6.0, 1e-12);
  // Knots that do not fit (too few, decreasing) are replaced by 0, 1, 2.
  const double bad[] = {0.0, 2.0, 1.0};
  const AcGePolyline3d fixed(AcGeKnotVector(3, bad), pts);
  // The last given knot was 1, so reading 2 here shows that the whole vector was replaced. With
  // only two knots given, index 2 would otherwise not exist.
  EXPECT_EQ(fixed.knotAt(2), 2.0);
  EXPECT_EQ(AcGePolyline3d(AcGeKnotVector(2, k), pts).knotAt(2), 2.0);
}

TEST(Polyline3d, PlanarityTransformAndReverse)
{
  AcGePolyline3d pl = fixture();
  AcGePlane plane;
  EXPECT_FALSE(pl.isPlanar(plane));
  // The last point alone stood out of the plane z = 0; moving it there makes the rest planar.
  pl.setFitPointAt(3, AcGePoint3d(0, 4, 0));
  ASSERT_TRUE(pl.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(plane.isOn(AcGePoint3d(7, -3, 0)));

  // Points on a line: a plane through them.
  AcGePoint3dArray line;
  line.append(AcGePoint3d(1, 1, 1));
  line.append(AcGePoint3d(2, 2, 2));
  line.append(AcGePoint3d(4, 4, 4));
  ASSERT_TRUE(AcGePolyline3d(line).isPlanar(plane));
  // Collinear points allow many planes, so only a further point of the line is tested, not the
  // normal.
  EXPECT_TRUE(plane.isOn(AcGePoint3d(3, 3, 3)));
  EXPECT_FALSE(AcGePolyline3d().isPlanar(plane));

  AcGePolyline3d moved = fixture();
  moved.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(0, 0, 0)));
  // A quarter turn takes (3,4) to (-4,3).
  expectPoint(moved.fitPointAt(2), -4, 3, 0);
  EXPECT_DOUBLE_EQ(moved.length(), 19.0);

  AcGePolyline3d rev = fixture();
  rev.reverseParam();
  expectPoint(rev.evalPoint(0.0), 3, 4, 12);
  // Half of what is now the first segment, formerly the last, so z is 6. The knots still rise from
  // 0 to 3; only the points change places.
  expectPoint(rev.evalPoint(0.5), 3, 4, 6);
  EXPECT_EQ(rev.knotAt(0), 0.0);
  EXPECT_EQ(rev.knotAt(3), 3.0);

  EXPECT_TRUE(fixture().isEqualTo(fixture()));
  EXPECT_FALSE(fixture().isEqualTo(rev));
  std::unique_ptr<AcGeEntity3d> c(fixture().copy());
  EXPECT_TRUE(c->isEqualTo(fixture()));
}

TEST(Polyline3d, FromCurveWithinDeviation)
{
  // A half circle of radius 10: every chord stays within the deviation,
  // the knots are the arc's angles and the ends are the arc's ends.
  const AcGeCircArc3d arc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 10.0, 0.0, kPi);
  // A hundred times smaller deviation needs more chords, and the same checks must hold for both.
  for (double eps : {0.1, 0.001}) {
    const AcGePolyline3d pl(arc, eps);
    // Two points would give just the diameter, whose deviation is 10.
    ASSERT_GE(pl.numFitPoints(), 3);
    expectPoint(pl.fitPointAt(0), 10, 0, 0);
    expectPoint(pl.fitPointAt(pl.numFitPoints() - 1), -10, 0, 0, 1e-9);
    EXPECT_EQ(pl.startParam(), 0.0);
    EXPECT_DOUBLE_EQ(pl.endParam(), kPi);
    for (int i = 0; i + 1 < pl.numFitPoints(); ++i) {
      EXPECT_NEAR(pl.fitPointAt(i).distanceTo(AcGePoint3d(0, 0, 0)), 10.0, 1e-9);
      expectPoint(pl.fitPointAt(i), 10 * std::cos(pl.knotAt(i)), 10 * std::sin(pl.knotAt(i)), 0, 1e-9);
      // The sagitta of the chord.
      const double half = 0.5 * (pl.knotAt(i + 1) - pl.knotAt(i));
      // For 0.1 this asks 1 - cos(half) <= 0.01, so half is at most about 0.1415 and a chord spans
      // at most 0.283. The half circle then takes at least 12 chords.
      EXPECT_LE(10.0 * (1 - std::cos(half)), eps);
    }
    // Chords cut corners, so the length falls a little short of 10 pi; the tolerance grows with
    // the allowed deviation.
    EXPECT_NEAR(pl.length(), 10 * kPi, 10 * kPi * eps);
  }
  // Degenerate input: an empty polyline, no loop.
  EXPECT_EQ(AcGePolyline3d(arc, 0.0).numFitPoints(), 0);
  EXPECT_EQ(AcGePolyline3d(arc, std::nan("")).numFitPoints(), 0);
  EXPECT_EQ(AcGePolyline3d(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis), 0.1).numFitPoints(), 0);
}

TEST(Polyline3d, EmptyAndSinglePointAnswerWithoutFailing)
{
  // With no points and no knots there is no segment to search, so each query answers with the
  // origin or 0.
  const AcGePolyline3d empty;
  expectPoint(empty.evalPoint(1.0), 0, 0, 0);
  EXPECT_EQ(empty.length(), 0.0);
  EXPECT_EQ(empty.paramAtLength(0.0, 5.0), 0.0);
  EXPECT_EQ(empty.paramOf(AcGePoint3d(1, 2, 3)), 0.0);
  AcGeInterval iv;
  empty.getInterval(iv);
  EXPECT_EQ(iv.length(), 0.0);

  AcGePoint3dArray one;
  one.append(AcGePoint3d(1, 2, 3));
  const AcGePolyline3d single(one);
  // One point has no segment either: whatever the parameter, the point itself is the answer, and
  // it still counts as on the curve.
  expectPoint(single.evalPoint(5.0), 1, 2, 3);
  EXPECT_EQ(single.length(0.0, 1.0), 0.0);
  EXPECT_TRUE(single.isOn(AcGePoint3d(1, 2, 3)));
}
