// The numeric defaults of the curve bases, checked on curves that supply
// only points and derivatives: a helix (a circle when its pitch is 0) and a
// parabola in the plane.
#include "ge/ge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Defines two small curves that answer for their range, points and first two derivatives, and runs
// the inherited length, closest-point, sampling and bounding methods on them. The expected numbers
// come from closed formulas: the helix has constant speed, and the parabola has a known arc
// length. The inherited methods reach a curve through its virtual getInterval and evalPoint, so an
// error in those overrides would show up as a failure of the defaults. The curves are not altered
// once built.
constexpr double kPi = 3.141592653589793;

// (r cos t, r sin t, c t) for t in [0, turns 2pi].
class Helix : public AcGeCurve3d
{
public:
  // The range is stored as an end parameter: 2 turns give mEnd = 4 pi.
  Helix(double r, double c, double turns) : mR(r), mC(c), mEnd(turns * 2 * kPi) {}

  AcGe::EntityId type() const override { return AcGe::kCurve3d; }
  AcGeEntity3d* copy() const override { return new Helix(*this); }
  AcGeEntity3d& transformBy(const AcGeMatrix3d&) override { return *this; }
  // Equality is identity here, so even an exact copy compares unequal to its source.
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol&) const override { return &ent == this; }
  void getInterval(AcGeInterval& intrvl) const override { intrvl.set(0.0, mEnd); }
  AcGeCurve3d& reverseParam() override { return *this; }
  AcGePoint3d evalPoint(double t) const override { return AcGePoint3d(mR * std::cos(t), mR * std::sin(t), mC * t); }
  AcGePoint3d evalPoint(double t, int n, AcGeVector3dArray& d) const override
  {
    // The array gets its length before any entry is assigned. d[0] takes the first derivative and
    // d[1] the second; with n = 0 the array ends up empty and just the point is returned.
    d.setLogicalLength(n);
    if (n > 0)
      d[0] = AcGeVector3d(-mR * std::sin(t), mR * std::cos(t), mC);
    if (n > 1)
      d[1] = AcGeVector3d(-mR * std::cos(t), -mR * std::sin(t), 0.0);
    return evalPoint(t);
  }

private:
  double mR, mC, mEnd;
};

// (t, t^2) for t in [a, b].
class Parabola : public AcGeCurve2d
{
public:
  Parabola(double a, double b) : mA(a), mB(b) {}

  AcGe::EntityId type() const override { return AcGe::kCurve2d; }
  AcGeEntity2d* copy() const override { return new Parabola(*this); }
  AcGeEntity2d& transformBy(const AcGeMatrix2d&) override { return *this; }
  bool isEqualTo(const AcGeEntity2d& ent, const AcGeTol&) const override { return &ent == this; }
  void getInterval(AcGeInterval& intrvl) const override { intrvl.set(mA, mB); }
  AcGeCurve2d& reverseParam() override { return *this; }
  AcGePoint2d evalPoint(double t) const override { return AcGePoint2d(t, t * t); }
  AcGePoint2d evalPoint(double t, int n, AcGeVector2dArray& d) const override
  {
    // Same convention as in Helix: entry k holds derivative k + 1, and the length is set before
    // the entries are written.
    d.setLogicalLength(n);
    if (n > 0)
      d[0] = AcGeVector2d(1.0, 2.0 * t);
    if (n > 1)
      d[1] = AcGeVector2d(0.0, 2.0);
    return evalPoint(t);
  }

private:
  double mA, mB;
};

// Arc length of the parabola from 0 to x.
double parabolaLength(double x)
{
  // Integral of the speed sqrt(1 + 4 s^2) from 0 to x. The parabola is symmetric about its vertex,
  // so the stretch from -1 to 0 is measured as parabolaLength(1.0).
  return 0.5 * x * std::sqrt(1 + 4 * x * x) + 0.25 * std::asinh(2 * x);
}

}  // namespace

TEST(GeCurveDefaults, LengthAndParamAtLength)
{
  const Helix helix(2.0, 0.5, 2.0);
  // The speed is sqrt(r^2 + c^2) at every t, so on this helix length is simply the parameter
  // difference times speed.
  const double speed = std::sqrt(4.0 + 0.25);
  EXPECT_NEAR(helix.length(0.0, 4 * kPi), 4 * kPi * speed, 1e-10);
  // Bounds given in falling order still yield a positive length.
  EXPECT_NEAR(helix.length(3.0, 1.0), 2.0 * speed, 1e-10);
  EXPECT_NEAR(helix.paramAtLength(0.0, 5.0), 5.0 / speed, 1e-10);
  // With false as the last argument the length is measured backwards from the start parameter.
  EXPECT_NEAR(helix.paramAtLength(4 * kPi, 5.0, false), 4 * kPi - 5.0 / speed, 1e-10);
  // The whole helix is about 25.9 long, so 1000 runs past either end. The exact comparison demands
  // the range's own bound, not a value converged close to it.
  EXPECT_EQ(helix.paramAtLength(1.0, 1000.0), 4 * kPi);  // stops at the end
  EXPECT_EQ(helix.paramAtLength(1.0, 1000.0, false), 0.0);

  const Parabola parabola(-1.0, 2.0);
  // The range spans the vertex at 0, so the two branches are added.
  EXPECT_NEAR(parabola.length(-1.0, 2.0), parabolaLength(2.0) + parabolaLength(1.0), 1e-10);
  const double t = parabola.paramAtLength(0.0, parabolaLength(1.5));
  EXPECT_NEAR(t, 1.5, 1e-10);
  EXPECT_NEAR(parabola.paramAtLength(2.0, parabolaLength(2.0), false), 0.0, 1e-10);
}

TEST(GeCurveDefaults, ClosestPointsAndPointsOnTheCurve)
{
  const Helix circle(2.0, 0.0, 1.0);
  // The height 3 does not affect which point is nearest; the direction (1,1) scaled to radius 2
  // gives sqrt(2) in x and y.
  const AcGePoint3d c = circle.closestPointTo(AcGePoint3d(5, 5, 3));
  EXPECT_NEAR(c.x, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(c.y, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(circle.paramOf(AcGePoint3d(-1, 0, 0)), kPi, 1e-12);
  // The nearest point is (0,-2,0): 3 away in y and 4 in z, hence 5.
  EXPECT_NEAR(circle.distanceTo(AcGePoint3d(0, -5, 4)), 5.0, 1e-12);

  const Helix helix(2.0, 0.5, 2.0);
  double param = 0.0;
  EXPECT_TRUE(helix.isOn(helix.evalPoint(7.25), param));
  EXPECT_NEAR(param, 7.25, 1e-12);
  // The shift along z is not quite normal to the helix and leaves the point about 0.97e-6 away,
  // which the default tolerance must not absorb.
  EXPECT_FALSE(helix.isOn(helix.evalPoint(7.25) + AcGeVector3d(0, 0, 1e-6)));

  AcGePointOnCurve3d poc;
  // The offset points radially outward, at right angles to the tangent, so the nearest parameter
  // stays 2.0 while the query point lies 0.5 off the curve.
  helix.getClosestPointTo(helix.evalPoint(2.0) + AcGeVector3d(std::cos(2.0), std::sin(2.0), 0) * 0.5, poc);
  EXPECT_EQ(poc.curve(), &helix);
  EXPECT_NEAR(poc.parameter(), 2.0, 1e-12);
  EXPECT_NEAR(poc.deriv(1).x, -2 * std::sin(2.0), 1e-11);
  EXPECT_EQ(poc.deriv(1).z, 0.5);
  EXPECT_NEAR(poc.deriv(2).x, -2 * std::cos(2.0), 1e-11);
  EXPECT_FALSE(poc.isSingular());
  EXPECT_EQ(AcGePointOnCurve3d().point(), AcGePoint3d::kOrigin);

  const Parabola parabola(-1.0, 2.0);
  // From (0, 2), the nearest points are at x = +-sqrt(1.5); the search finds one.
  const AcGePoint2d q = parabola.closestPointTo(AcGePoint2d(0, 2));
  EXPECT_NEAR(std::fabs(q.x), std::sqrt(1.5), 1e-10);
  EXPECT_EQ(parabola.closestPointTo(AcGePoint2d(5, 20)), AcGePoint2d(2, 4));  // at the end
  // From (5, 0): (t - 5)^2 + t^4 is least where 2 t^3 + t - 5 = 0.
  const double t = parabola.paramOf(AcGePoint2d(5, 0));
  // Checks the stationarity condition itself, so no root of the cubic has to be written down.
  EXPECT_NEAR(2 * t * t * t + t - 5, 0.0, 1e-13);
  AcGePointOnCurve2d poc2;
  parabola.getClosestPointTo(AcGePoint2d(1, 1), poc2);
  EXPECT_NEAR(poc2.parameter(), 1.0, 1e-12);
  // The expected slope uses the parameter that was found, not 1.0, so it can be compared exactly
  // even though the search merely comes close to 1.
  EXPECT_EQ(poc2.deriv(1).y, 2.0 * poc2.parameter());
}

TEST(GeCurveDefaults, ShapeSamplesAndBounds)
{
  const Helix circle(2.0, 0.0, 1.0);
  const Helix helix(2.0, 0.5, 2.0);
  AcGePlane plane;
  EXPECT_TRUE(circle.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d::kZAxis));
  EXPECT_FALSE(helix.isPlanar(plane));
  EXPECT_TRUE(circle.isClosed());
  // After two turns x and y are back at the start, but z has risen by 2 pi, so the ends do not
  // meet.
  EXPECT_FALSE(helix.isClosed());
  AcGePoint3d end;
  EXPECT_TRUE(helix.hasEndPoint(end));
  EXPECT_NEAR(end.z, 2 * kPi, 1e-15);

  AcGePoint3dArray pts;
  AcGeDoubleArray params;
  helix.getSamplePoints(5, pts, params);
  ASSERT_EQ(pts.length(), 5);
  // Five samples include both ends, which puts them pi apart on [0, 4 pi].
  EXPECT_EQ(params[1], kPi);
  EXPECT_EQ(params[4], 4 * kPi);

  const double eps = 1e-3;
  // For a step dt the chord's middle lies 2 (1 - cos(dt/2)), about dt^2/4, from the curve. With
  // eps = 1e-3 that allows steps near 0.063, or roughly 200 points, so the count of 20 below is a
  // loose floor.
  helix.getSamplePoints(0.0, 4 * kPi, eps, pts, params);
  ASSERT_GT(pts.length(), 20);
  EXPECT_EQ(params.first(), 0.0);
  EXPECT_EQ(params.last(), 4 * kPi);
  for (int i = 1; i < pts.length(); ++i) {
    // Rising parameters are needed for the midpoint below to lie between its two samples.
    ASSERT_LT(params[i - 1], params[i]);
    const AcGePoint3d mid = helix.evalPoint(0.5 * (params[i - 1] + params[i]));
    const AcGeLineSeg3d chord(pts[i - 1], pts[i]);
    EXPECT_LE(chord.distanceTo(mid), eps);
  }

  AcGePoint3d mn, mx;
  circle.orthoBoundBlock().getMinMaxPoints(mn, mx);
  EXPECT_NEAR(mn.x, -2.0, 1e-12);
  EXPECT_NEAR(mn.y, -2.0, 1e-12);
  EXPECT_NEAR(mx.y, 2.0, 1e-12);
  EXPECT_EQ(mx.z, 0.0);
  // The quarter runs from (2,0) to (0,2), so the lower x bound moves from -2 to 0.
  circle.orthoBoundBlock(AcGeInterval(0.0, kPi / 2)).getMinMaxPoints(mn, mx);
  EXPECT_NEAR(mn.x, 0.0, 1e-12);
  EXPECT_NEAR(mx.x, 2.0, 1e-12);
  EXPECT_TRUE(helix.boundBlock().contains(helix.evalPoint(3.3)));

  const Parabola parabola(-1.0, 2.0);
  AcGePoint2d mn2, mx2;
  parabola.orthoBoundBlock().getMinMaxPoints(mn2, mx2);
  EXPECT_NEAR(mn2.y, 0.0, 1e-12);  // the vertex, between samples
  EXPECT_EQ(mx2.y, 4.0);
  EXPECT_EQ(mn2.x, -1.0);
}
