/*
 * Checks the 2D and 3D vectors, the points, their tolerances and the two polar helpers against
 * values that can be worked out by hand. The tests share state only through AcGeContext: its gTol
 * and gOrthoVector are process-wide, so the two tests that change them save the old value first
 * and put it back before they return. EXPECT_EQ on a double asks for the exact value, as for
 * quarter turns and zeros; EXPECT_NEAR and EXPECT_DOUBLE_EQ leave room for rounding. Much of the
 * coverage is of edges: zero, tiny, overflowing and non-finite vectors.
 */
#include "ge/ge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

TEST(GeTol, DefaultsAndGlobalContextAreSettable)
{
  // The point and vector tolerances are separate values: setting one must leave the other at its
  // default of 1e-10.
  AcGeTol tol;
  EXPECT_EQ(tol.equalPoint(), 1e-10);
  EXPECT_EQ(tol.equalVector(), 1e-10);
  tol.setEqualPoint(0.001);
  EXPECT_EQ(tol.equalPoint(), 0.001);
  EXPECT_EQ(tol.equalVector(), 1e-10);

  // Comparisons without an explicit tolerance read this global. Left at 0.001 it would loosen the
  // tests that run later in the same process.
  const AcGeTol saved = AcGeContext::gTol;
  // The points differ by 0.0005 in x, which is more than the default 1e-10 and less than the 0.001
  // set below, so only the tolerance decides.
  const AcGePoint3d a(1, 2, 3), b(1.0005, 2, 3);
  EXPECT_FALSE(a == b);
  AcGeContext::gTol.setEqualPoint(0.001);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.isEqualTo(b));
  // A tolerance passed by the caller wins over the global one: a fresh AcGeTol still has 1e-10.
  EXPECT_FALSE(a.isEqualTo(b, AcGeTol()));
  AcGeContext::gTol = saved;
}

TEST(GeVector3d, AngleToWithReferenceIsCounterClockwiseAboutTheReference)
{
  const AcGeVector3d x = AcGeVector3d::kXAxis;
  // One diagonal in each quadrant, so that a wrong sign of either the sine or the cosine shows.
  for (double theta : {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4}) {
    const AcGeVector3d v(std::cos(theta), std::sin(theta), 0.0);
    // Without a reference the angle stays within [0, pi]: for theta = 5pi/4 the expected value is
    // 2pi - 5pi/4 = 3pi/4.
    const double unsignedAngle = theta < kPi ? theta : kTwoPi - theta;
    EXPECT_DOUBLE_EQ(x.angleTo(v), unsignedAngle) << theta;
    EXPECT_DOUBLE_EQ(x.angleTo(v, AcGeVector3d::kZAxis), theta) << theta;
    // Turning the reference over measures the other way round: pi/4 becomes 7pi/4.
    EXPECT_DOUBLE_EQ(x.angleTo(v, -AcGeVector3d::kZAxis), kTwoPi - theta) << theta;
    // Only the side of the reference counts, not its tilt.
    EXPECT_DOUBLE_EQ(x.angleTo(v, AcGeVector3d(0.7, -0.4, 0.2)), theta) << theta;
  }
  // Exact quarter turns and the ends of the range.
  EXPECT_EQ(x.angleTo(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), kPi / 2);
  EXPECT_EQ(x.angleTo(AcGeVector3d::kYAxis, -AcGeVector3d::kZAxis), kTwoPi - kPi / 2);
  EXPECT_EQ(x.angleTo(-x, AcGeVector3d::kZAxis), kPi);
  // The same direction must give 0 and not a full turn, even where the reference is reversed and
  // the angle is taken from 2pi.
  EXPECT_EQ(x.angleTo(x * 3.0, -AcGeVector3d::kZAxis), 0.0);
  // Vectors out of the reference plane: the spatial angle, signed by the side.
  EXPECT_EQ(x.angleTo(AcGeVector3d(0, 1, 1), AcGeVector3d::kZAxis), kPi / 2);
  // (0, -1, 1) is at a right angle to X in space. Its cross product with X points to the negative
  // side of Z, so the result is 2pi - pi/2.
  EXPECT_EQ(x.angleTo(AcGeVector3d(0, -1, 1), AcGeVector3d::kZAxis), kTwoPi - kPi / 2);
  // Zero vectors give 0, never NaN.
  EXPECT_EQ(AcGeVector3d::kIdentity.angleTo(x), 0.0);
  EXPECT_EQ(AcGeVector3d::kIdentity.angleTo(x, AcGeVector3d::kZAxis), 0.0);
}

TEST(GeVector2d, AngleToIsCounterClockwiseInAllFourQuadrants)
{
  // Starts off the X axis and of different lengths show that the angle depends on neither the
  // length nor the first vector's own direction.
  const AcGeVector2d froms[] = {AcGeVector2d(1, 0), AcGeVector2d(0, 2), AcGeVector2d(-1, -1)};
  for (const auto& from : froms)
    for (double theta : {kPi / 6, 2 * kPi / 3, 7 * kPi / 6, 5 * kPi / 3}) {
      // rotateBy works in place, so each angle starts from a new copy of `from`.
      AcGeVector2d to = from;
      to.rotateBy(theta);
      EXPECT_NEAR(from.angleTo(to), theta, 1e-15) << from.x << "," << from.y << " by " << theta;
    }
  EXPECT_EQ(AcGeVector2d(1, 0).angleTo(AcGeVector2d(0, -1)), kTwoPi - kPi / 2);
  EXPECT_EQ(AcGeVector2d(1, 0).angleTo(AcGeVector2d(-1, 0)), kPi);
  EXPECT_EQ(AcGeVector2d(2, 0).angleTo(AcGeVector2d(5, 0)), 0.0);
  EXPECT_EQ(AcGeVector2d(0, 0).angleTo(AcGeVector2d(5, 0)), 0.0);
  // angle(): from the X axis, in [0, 2pi).
  EXPECT_EQ(AcGeVector2d(0, 1).angle(), kPi / 2);
  EXPECT_EQ(AcGeVector2d(-1, 0).angle(), kPi);
  EXPECT_EQ(AcGeVector2d(0, -1).angle(), kTwoPi - kPi / 2);
  // A y of negative zero still lies on the X axis: the answer must be 0, not 2pi.
  EXPECT_EQ(AcGeVector2d(1, -0.0).angle(), 0.0);
  EXPECT_EQ(AcGeVector2d(0, 0).angle(), 0.0);
}

TEST(GeVector3d, NormalOfAZeroOrTinyVectorLeavesItUnchanged)
{
  const AcGeVector3d zero = AcGeVector3d::kIdentity;
  const AcGeVector3d n = zero.normal();
  EXPECT_EQ(n.x, 0.0);
  EXPECT_EQ(n.y, 0.0);
  EXPECT_EQ(n.z, 0.0);
  EXPECT_TRUE(zero.isZeroLength());
  // 1e-11 is below the default vector tolerance of 1e-10, so the vector counts as having no
  // direction and normalize leaves it alone.
  AcGeVector3d tiny(1e-11, 0, 0);
  tiny.normalize();
  EXPECT_EQ(tiny.x, 1e-11);
  // A vector that short is parallel to nothing, although its one component lies along X.
  EXPECT_FALSE(AcGeVector3d(1e-11, 0, 0).isParallelTo(AcGeVector3d::kXAxis));

  // Length 5 by the 3-4-5 triangle, so the unit vector is (0.6, 0, 0.8).
  AcGeVector3d v(3, 0, 4);
  v.normalize();
  EXPECT_EQ(v.x, 0.6);
  EXPECT_EQ(v.z, 0.8);
  EXPECT_TRUE(v.isUnitLength());
  const AcGeVector2d n2 = AcGeVector2d::kIdentity.normal();
  EXPECT_EQ(n2.x, 0.0);
  EXPECT_EQ(n2.y, 0.0);
  EXPECT_EQ(AcGeVector2d(0, -5).normal().y, -1.0);
}

// A vector whose length overflows has a direction all the same: it is made
// unit as the same direction of finite length is. One with a component that
// is not finite has none: it is left as it is, and the flag says so.
TEST(GeVector3d, AVectorWhoseLengthOverflowsIsMadeUnitAndANonFiniteOneIsLeft)
{
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const double big = std::numeric_limits<double>::max();
  struct Case {
    AcGeVector3d v;
    AcGeVector3d unit;
  };
  const double r = 1.0 / std::sqrt(2.0);
  // In each case the plain sum of squares overflows, even where the length itself would fit:
  // (3e200, 0, 4e200) has length 5e200, but its squares are far beyond the largest double.
  const Case units[] = {
      {{1e308, 0, 0}, {1, 0, 0}},
      {{0, -1e308, 0}, {0, -1, 0}},
      {{1e308, 1e308, 0}, {r, r, 0}},
      {{big, 0, -big}, {r, 0, -r}},
      {{3e200, 0, 4e200}, {0.6, 0, 0.8}},
  };
  for (const Case& c : units) {
    SCOPED_TRACE(testing::Message() << "(" << c.v.x << ", " << c.v.y << ", " << c.v.z << ")");
    AcGeVector3d v = c.v;
    // The flag starts at the opposite of the expected value, so the check fails if normalize
    // doesn't write it.
    AcGe::ErrorCondition flag = AcGe::kDegenerateGeometry;
    v.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::kOk);
    EXPECT_TRUE(v.isEqualTo(c.unit)) << v.x << " " << v.y << " " << v.z;
    EXPECT_TRUE(c.v.normal().isEqualTo(c.unit));
    // The 2D vector folds y and z into one component. At least one of the two is zero in each case
    // above, so the sum can't overflow.
    const AcGeVector2d flat = AcGeVector2d(c.v.x, c.v.y + c.v.z).normal();
    EXPECT_TRUE(flat.isUnitLength()) << flat.x << " " << flat.y;
    EXPECT_NEAR(flat.x, AcGeVector2d(c.unit.x, c.unit.y + c.unit.z).normal().x, 1e-15);
  }
  // An infinity, a NaN, and an infinity next to a huge finite component.
  for (const AcGeVector3d& kept : {AcGeVector3d(inf, 0, 0), AcGeVector3d(1, nan, 0), AcGeVector3d(1e308, 0, -inf)}) {
    AcGeVector3d v = kept;
    AcGe::ErrorCondition flag = AcGe::kOk;
    v.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::kDegenerateGeometry);
    // The bytes are compared because a NaN is unequal even to itself, so a comparison with ==
    // would fail on a vector that was left untouched.
    EXPECT_EQ(std::memcmp(&v, &kept, sizeof v), 0);
    const AcGeVector3d n = kept.normal();
    EXPECT_EQ(std::memcmp(&n, &kept, sizeof n), 0);
    // Adding y and z carries the NaN or the infinity over into the 2D vector, which therefore has
    // no direction either.
    AcGeVector2d flat(kept.x, kept.y + kept.z);
    AcGeVector2d flatKept = flat;
    flat.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::kDegenerateGeometry);
    EXPECT_EQ(std::memcmp(&flat, &flatKept, sizeof flat), 0);
  }
  // Too short is told apart from not finite: the vector is kept in both cases, but here the flag
  // is k0This.
  AcGeVector3d tiny(1e-11, 0, 0);
  AcGe::ErrorCondition flag = AcGe::kOk;
  tiny.normalize(AcGeContext::gTol, flag);
  EXPECT_EQ(flag, AcGe::k0This);
  EXPECT_EQ(tiny.x, 1e-11);
}

TEST(GeVector3d, DirectionRelationsUseTheVectorTolerance)
{
  const AcGeVector3d a(1, 1, 0);
  EXPECT_TRUE(a.isParallelTo(AcGeVector3d(-2, -2, 0)));
  EXPECT_FALSE(a.isCodirectionalTo(AcGeVector3d(-2, -2, 0)));
  EXPECT_TRUE(a.isCodirectionalTo(AcGeVector3d(2, 2, 0)));
  // The dot product is 1 - 1 + 0 = 0; the z of 5 has no effect because `a` has no z.
  EXPECT_TRUE(a.isPerpendicularTo(AcGeVector3d(1, -1, 5)));
  // The tilt is about 1e-6 / sqrt(2), or 7e-7 radians: outside the default tolerance of 1e-10,
  // inside the loose 1e-5.
  const AcGeVector3d slightly(1, 1, 1e-6);
  EXPECT_FALSE(a.isParallelTo(slightly));
  AcGeTol loose;
  loose.setEqualVector(1e-5);
  EXPECT_TRUE(a.isParallelTo(slightly, loose));
  // The zero vector has a dot product of 0 with everything, yet must not count as perpendicular.
  EXPECT_FALSE(a.isPerpendicularTo(AcGeVector3d::kIdentity));

  const AcGeVector2d b(2, 1);
  EXPECT_TRUE(b.isParallelTo(AcGeVector2d(-4, -2)));
  EXPECT_TRUE(b.isPerpendicularTo(b.perpVector()));
  EXPECT_FALSE(b.isCodirectionalTo(-b));
  // perpVector turns a quarter counter-clockwise: (2, 1) becomes (-1, 2).
  EXPECT_EQ(b.perpVector().x, -1.0);
  // The 2D cross product is the scalar 2 * 1 - 1 * 0.
  EXPECT_EQ(b.crossProduct(AcGeVector2d(0, 1)), 2.0);

  // A vector whose length overflows relates by its direction, as others
  // do: not perpendicular and parallel to every vector at once.
  const AcGeVector3d far(1e308, 1, 0);
  EXPECT_TRUE(far.isParallelTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(far.isCodirectionalTo(AcGeVector3d(6e307, 0, 0)));
  EXPECT_FALSE(far.isPerpendicularTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(AcGeVector3d::kYAxis.isPerpendicularTo(far));
  EXPECT_FALSE(far.isParallelTo(AcGeVector3d::kYAxis));
  // The direction is that of (-1, 1), so it is parallel to (1, -1) but opposed to it, and
  // perpendicular to (1, 1).
  const AcGeVector2d farFlat(-1e308, 1e308);
  EXPECT_TRUE(farFlat.isParallelTo(AcGeVector2d(1, -1)));
  EXPECT_FALSE(farFlat.isPerpendicularTo(AcGeVector2d(1, -1)));
  EXPECT_TRUE(farFlat.isPerpendicularTo(AcGeVector2d(1, 1)));
  EXPECT_FALSE(farFlat.isCodirectionalTo(AcGeVector2d(1, -1)));
}

TEST(GeVector3d, PerpVectorFollowsTheArbitraryAxisRule)
{
  struct Case {
    AcGeVector3d normal;
    AcGeVector3d expected;
  };
  // The length of Y x (0.015, 0, 1) = (1, 0, -0.015), by which the expected vector for that normal
  // is divided.
  const double s = std::sqrt(0.015 * 0.015 + 1.0);
  // Two normals stand on either side of the limit 1/64 = 0.015625, at 0.015 and 0.016. The normal
  // (0, 0, -3) also shows that the result is made unit and that its sign follows the normal.
  const Case cases[] = {
    {AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0)},
    {AcGeVector3d(0, 0, -3), AcGeVector3d(-1, 0, 0)},
    {AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)},
    {AcGeVector3d(0.6, 0, 0.8), AcGeVector3d(0, 1, 0)},
    // Below 1/64 the world Y axis is used, above it the world Z axis.
    {AcGeVector3d(0.015, 0, 1), AcGeVector3d(1.0 / s, 0, -0.015 / s)},
    {AcGeVector3d(0.016, 0, 1), AcGeVector3d(0, 1, 0)},
  };
  for (const auto& c : cases) {
    const AcGeVector3d p = c.normal.perpVector();
    EXPECT_NEAR(p.x, c.expected.x, 1e-15);
    EXPECT_NEAR(p.y, c.expected.y, 1e-15);
    EXPECT_NEAR(p.z, c.expected.z, 1e-15);
    EXPECT_TRUE(p.isPerpendicularTo(c.normal));
    EXPECT_TRUE(p.isUnitLength());
  }
  EXPECT_TRUE(AcGeVector3d::kIdentity.perpVector().isZeroLength());
}

TEST(GeVector3d, OrthoVectorRuleIsReplaceable)
{
  // perpVector goes through this global rule, so the old one is put back before the results are
  // checked.
  const auto saved = AcGeContext::gOrthoVector;
  // The replacement gives (0, 0, 1) x (1, 0, 0) = (0, 1, 0), where the default rule would give (1,
  // 0, 0).
  AcGeContext::gOrthoVector = [](const AcGeVector3d& v, AcGeVector3d& res) { res = v.crossProduct(AcGeVector3d::kXAxis); };
  const AcGeVector3d p = AcGeVector3d(0, 0, 1).perpVector();
  AcGeContext::gOrthoVector = saved;
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 1.0);
  EXPECT_EQ(p.z, 0.0);
}

TEST(GeVector3d, ProjectionsRotationsAndMirrors)
{
  const AcGeVector3d v(1, 2, 3);
  // Only the direction of the normal counts, not its length of 5: the z component is removed
  // whole.
  const AcGeVector3d o = v.orthoProject(AcGeVector3d(0, 0, 5));
  EXPECT_EQ(o.x, 1.0);
  EXPECT_EQ(o.y, 2.0);
  EXPECT_EQ(o.z, 0.0);
  // Along (1, 0, 1) into the XY plane: (1, 2, 3) - 3 (1, 0, 1).
  const AcGeVector3d p = v.project(AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 1));
  EXPECT_EQ(p.x, -2.0);
  EXPECT_EQ(p.y, 2.0);
  EXPECT_EQ(p.z, 0.0);
  AcGe::ErrorCondition flag = AcGe::kOk;
  // The projection direction X lies in the plane itself, so no multiple of it reaches the plane.
  // The vector comes back unchanged and the flag names the reason.
  const AcGeVector3d q = v.project(AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, flag);
  EXPECT_EQ(flag, AcGe::kPerpendicularArg1Arg2);
  EXPECT_TRUE(q.isEqualTo(v));

  AcGeVector3d r(1, 0, 0);
  // The axis has length 2, which must not scale the result. x is only near zero because the cosine
  // of the rounded pi / 2 is about 6e-17.
  r.rotateBy(kPi / 2, AcGeVector3d(0, 0, 2));
  EXPECT_NEAR(r.x, 0.0, 1e-16);
  EXPECT_EQ(r.y, 1.0);
  AcGeVector3d m(1, 2, 3);
  // In 3D the argument is the normal of the mirror plane, so only y changes sign.
  m.mirror(AcGeVector3d(0, 2, 0));
  EXPECT_EQ(m.y, -2.0);
  EXPECT_EQ(m.x, 1.0);
  AcGeVector2d m2(2, 1);
  // In 2D the argument is the direction of the mirror line: across (1, 1) the two coordinates
  // swap.
  m2.mirror(AcGeVector2d(1, 1));
  EXPECT_EQ(m2.x, 1.0);
  EXPECT_EQ(m2.y, 2.0);

  const AcGeVector3d c = AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis);
  EXPECT_EQ(c.z, 1.0);
  EXPECT_EQ(AcGeVector3d(1, 2, 3).dotProduct(AcGeVector3d(4, 5, 6)), 32.0);
  // The difference is (3, 4, 0), of length 5; the one below is (2, 2, 1), of length 3.
  EXPECT_EQ((AcGePoint3d(4, 6, 3) - AcGePoint3d(1, 2, 3)).length(), 5.0);
  EXPECT_EQ(AcGePoint3d(1, 1, 1).distanceTo(AcGePoint3d(3, 3, 2)), 3.0);
  EXPECT_EQ(AcGeVector3d::kIdentity.length(), 0.0);
  EXPECT_EQ(AcGeVector2d::kIdentity.length(), 0.0);
}

TEST(GeAcut, PolarAndAngleInThePlane)
{
  ads_point p = {1.0, 2.0, 7.0};
  ads_point r;
  EXPECT_EQ(acutPolar(p, 0.0, 3.0, r), 5100);
  EXPECT_EQ(r[0], 4.0);
  EXPECT_EQ(r[1], 2.0);
  EXPECT_EQ(r[2], 7.0);
  // The point is both input and output, so acutPolar must not depend on a coordinate it has
  // already overwritten: x becomes 1 - 1 = 0 and z stays 7.
  acutPolar(p, kPi, 1.0, p);  // in place
  EXPECT_EQ(p[0], 0.0);
  EXPECT_EQ(p[2], 7.0);

  // The heights differ from those of the targets (5 against 0 and 9) to show that the angle is
  // measured in the XY plane only.
  const ads_point o = {0, 0, 5};
  struct Case {
    ads_point to;
    double angle;
  };
  const Case cases[] = {
    {{1, 0, 0}, 0.0}, {{0, 2, 0}, kPi / 2}, {{-1, 0, 9}, kPi}, {{0, -1, 0}, kTwoPi - kPi / 2}, {{1, -1, 0}, kTwoPi - kPi / 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(acutAngle(o, c.to), c.angle);
}
