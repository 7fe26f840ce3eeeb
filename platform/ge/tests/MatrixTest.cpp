/*
 * Pins down how the 3D and 2D transformation matrices behave: inversion, rotation, mirroring,
 * scaling, products, coordinate systems, plane systems and tolerant equality. The tests build
 * matrices through the library's factory functions, apply them to points and vectors, and compare
 * the results with values worked out by hand. They share only constants and small helpers, so they
 * can run in any order. Earlier tests mostly compare within a tolerance, while the later ones
 * rebuild a result step by step and demand the same bits. Exact comparisons are deliberate
 * wherever they stand: a change in the order of floating-point operations can break them.
 */
#include "ge/ge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace {
constexpr double kPi = 3.141592653589793;

// The default tolerance leaves room for a few rounding errors on coordinates of ordinary size. A
// NaN coordinate fails the check, because EXPECT_NEAR needs a true comparison.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-14)
{
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Checks all sixteen entries, so a stray translation or a disturbed last row fails as well as a
// wrong linear part. The row and column are printed on failure.
void expectIdentity(const AcGeMatrix3d& m, double tol = 1e-14)
{
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(m(i, j), i == j ? 1.0 : 0.0, tol) << i << "," << j;
}

bool allFinite(const AcGeMatrix3d& m)
{
  for (const auto& row : m.entry)
    for (double v : row)
      if (!std::isfinite(v))
        return false;
  return true;
}
}  // namespace

TEST(GeMatrix3d, SingularMatrixHasNoInverseAndStaysUnchanged)
{
  AcGeMatrix3d m;
  // Third axis = first + second: a flat image.
  m.setCoordSystem(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 2, 0), AcGeVector3d(0, 1, 1), AcGeVector3d(1, 3, 1));
  // The three axes give a determinant of exactly 0: second x third is (-2, 1, -1), and its dot
  // product with (1, 2, 0) is -2 + 2 + 0.
  EXPECT_TRUE(m.isSingular());
  // With no argument, inverse() has no way to report failure, so for a singular matrix it hands
  // back the matrix itself. Finite entries show that nothing was divided by the zero determinant.
  const AcGeMatrix3d inv = m.inverse();
  EXPECT_TRUE(allFinite(inv));
  EXPECT_TRUE(inv.isEqualTo(m, AcGeTol()));
  AcGeMatrix3d copy(m);
  copy.invert();
  EXPECT_TRUE(copy.isEqualTo(m, AcGeTol()));
  // The nines are a marker: the call below must return false and leave its output argument alone,
  // so the x translation still reads 9 afterwards.
  AcGeMatrix3d out = AcGeMatrix3d::translation(AcGeVector3d(9, 9, 9));
  EXPECT_FALSE(m.inverse(out, 1e-10));
  EXPECT_EQ(out(0, 3), 9.0);

  EXPECT_TRUE(AcGeMatrix3d::scaling(0.0).isSingular());
  // The determinant is 1e-18 here, so singularity cannot be decided by comparing the raw
  // determinant with a fixed small number such as 1e-10.
  EXPECT_FALSE(AcGeMatrix3d::scaling(1e-6).isSingular());  // small, but regular
  AcGeMatrix3d zero;
  // A default matrix is the identity, so clearing its diagonal leaves all sixteen entries zero,
  // the w entry included.
  zero.entry[0][0] = zero.entry[1][1] = zero.entry[2][2] = zero.entry[3][3] = 0.0;
  EXPECT_TRUE(allFinite(zero.inverse()));

  AcGeMatrix2d m2;
  // The second axis is -1/2 times the first, which makes the 2D image a line.
  m2.setCoordSystem(AcGePoint2d(1, 1), AcGeVector2d(2, 4), AcGeVector2d(-1, -2));
  EXPECT_TRUE(m2.isSingular());
  AcGeMatrix2d out2;
  EXPECT_FALSE(m2.inverse(out2, 1e-10));
  EXPECT_TRUE(m2.inverse().isEqualTo(m2));
}

TEST(GeMatrix3d, InverseUndoesRegularMatrices)
{
  // The cases are a pure shift, a turn about an off-origin axis, a tiny scaling combined with a
  // point mirroring (determinant about -1e-18), and a skewed system with axes of unequal length
  // (determinant 6).
  const AcGeMatrix3d cases[] = {
    AcGeMatrix3d::translation(AcGeVector3d(5, -3, 2)),
    AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 5, 6)),
    AcGeMatrix3d::scaling(1e-6, AcGePoint3d(1, 1, 1)) * AcGeMatrix3d::mirroring(AcGePoint3d(0, 2, 0)),
    AcGeMatrix3d().setCoordSystem(AcGePoint3d(1, 0, 0), AcGeVector3d(1, 1, 0), AcGeVector3d(0, 2, 1),
                                  AcGeVector3d(0, 0, 3)),
  };
  for (const auto& m : cases) {
    EXPECT_FALSE(m.isSingular());
    // Both orders are checked, as a left and a right inverse. The tolerance is wider than the
    // default because the scaling case multiplies entries near 1e-6 by entries near 1e6.
    expectIdentity(m * m.inverse(), 1e-13);
    expectIdentity(m.inverse() * m, 1e-13);
  }
  // A pure translation inverts exactly.
  const AcGeMatrix3d t = AcGeMatrix3d::translation(AcGeVector3d(0.1, 0.2, 0.3)).inverse();
  // Exact equality is fair here, since inverting a shift only flips signs and negation does not
  // round.
  EXPECT_EQ(t(0, 3), -0.1);
  EXPECT_EQ(t(2, 3), -0.3);
  EXPECT_EQ(t(1, 1), 1.0);
  // A projective matrix goes through the full 4x4 inversion.
  AcGeMatrix3d p;
  // With this entry w becomes 1 + z/2, so the last row is no longer (0, 0, 0, 1) and the matrix is
  // not affine.
  p.entry[3][2] = 0.5;
  p.entry[0][3] = 2.0;
  expectIdentity(p * p.inverse());
  // The two added entries share no product with a nonzero term in the determinant, so it stays
  // exactly 1.
  EXPECT_EQ(p.det(), 1.0);
}

TEST(GeMatrix3d, RotationAboutAnAxisThroughAPoint)
{
  struct Case {
    double angle;
    AcGeVector3d axis;
    AcGePoint3d centre;
    AcGePoint3d from;
    AcGePoint3d to;
  };
  // In the first case, from minus centre is (1, 0, 5); a quarter turn about Z makes it (0, 1, 5),
  // and adding the centre back gives (1, 2, 5). The second case has an axis of length 3, so it
  // also shows that the axis length does not scale the result.
  const Case cases[] = {
    {kPi / 2, AcGeVector3d(0, 0, 1), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 5), AcGePoint3d(1, 2, 5)},
    {-kPi / 2, AcGeVector3d(0, 0, 3), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0), AcGePoint3d(1, 0, 0)},
    {kPi, AcGeVector3d(1, 0, 0), AcGePoint3d(0, 1, 1), AcGePoint3d(3, 2, 1), AcGePoint3d(3, 0, 1)},
    // A third of a turn about the space diagonal cycles the axes.
    {2 * kPi / 3, AcGeVector3d(1, 1, 1), AcGePoint3d(1, 2, 3), AcGePoint3d(2, 2, 3), AcGePoint3d(1, 3, 3)},
    {2 * kPi / 3, AcGeVector3d(1, 1, 1), AcGePoint3d(1, 2, 3), AcGePoint3d(1, 2, 4), AcGePoint3d(2, 2, 3)},
  };
  for (const auto& c : cases) {
    const AcGeMatrix3d r = AcGeMatrix3d::rotation(c.angle, c.axis, c.centre);
    expectNear(r * c.from, c.to);
    expectNear(r * c.centre, c.centre);
    EXPECT_NEAR(r.det(), 1.0, 1e-15);
    EXPECT_TRUE(r.isUniScaledOrtho());
    // rotateBy changes the point in place, so it works on a copy and must agree with the matrix
    // route.
    AcGePoint3d p = c.from;
    expectNear(p.rotateBy(c.angle, c.axis, c.centre), c.to);
  }
  // The centre is fixed exactly when it is the origin; no axis, no turn.
  const AcGeMatrix3d r0 = AcGeMatrix3d::rotation(1.0, AcGeVector3d(0, 0, 1));
  // With no centre given, the translation must be exactly zero and the entries must be the plain
  // cosine and sine, without rounding from a centre correction.
  EXPECT_EQ(r0(0, 3), 0.0);
  EXPECT_EQ(r0(0, 0), std::cos(1.0));
  EXPECT_EQ(r0(1, 0), std::sin(1.0));
  EXPECT_TRUE(AcGeMatrix3d::rotation(1.0, AcGeVector3d::kIdentity).isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol()));
}

TEST(GeMatrix3d, MirroringThroughAPointScalingAndTranslation)
{
  // Mirroring through a point c sends p to 2c - p: (2 - 1, 2 - 2, 2 - 3) = (1, 0, -1).
  EXPECT_EQ(AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)) * AcGePoint3d(1, 2, 3), AcGePoint3d(1, 0, -1));
  const AcGePoint3d m = AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)) * AcGePoint3d(1, 2, 3);
  EXPECT_EQ(m.y, 0.0);
  EXPECT_EQ(m.z, -1.0);
  // A point mirroring flips all three axes, so its determinant is (-1)^3 = -1 and it reverses
  // handedness.
  EXPECT_EQ(AcGeMatrix3d::mirroring(AcGePoint3d(0, 0, 0)).det(), -1.0);
  // Scaling about c gives c + 3(p - c): 1 + 3 * 1 = 4, 1 + 3 * (-1) = -2 and 1 + 3 * 0 = 1.
  const AcGePoint3d s = AcGeMatrix3d::scaling(3.0, AcGePoint3d(1, 1, 1)) * AcGePoint3d(2, 0, 1);
  EXPECT_EQ(s.x, 4.0);
  EXPECT_EQ(s.y, -2.0);
  EXPECT_EQ(s.z, 1.0);
  // Vectors only feel the linear part.
  const AcGeVector3d v = AcGeMatrix3d::translation(AcGeVector3d(5, 5, 5)) * AcGeVector3d(1, 2, 3);
  EXPECT_EQ(v.x, 1.0);
  EXPECT_EQ(v.z, 3.0);

  // By the same rule in 2D, (2 * 1 - 3, 2 * 2 - 3) = (-1, 1).
  const AcGePoint2d m2 = AcGeMatrix2d::mirroring(AcGePoint2d(1, 2)) * AcGePoint2d(3, 3);
  EXPECT_EQ(m2.x, -1.0);
  EXPECT_EQ(m2.y, 1.0);
}

TEST(GeMatrix3d, ProductsComposeRightToLeft)
{
  const AcGeMatrix3d t = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
  const AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
  const AcGePoint3d p(1, 0, 0);
  // The right factor acts first: t * r turns (1, 0, 0) to (0, 1, 0) and then shifts it to (10, 1,
  // 0). Swapped, the shift gives (11, 0, 0) and the turn carries that to (0, 11, 0).
  expectNear((t * r) * p, AcGePoint3d(10, 1, 0));
  expectNear((r * t) * p, AcGePoint3d(0, 11, 0));
  AcGeMatrix3d a = r;
  // preMultBy puts its argument on the left, so a becomes t * r, and postMultBy below puts it on
  // the right. From here on, a is the reference for setToProduct, operator*= and transformBy.
  a.preMultBy(t);
  EXPECT_TRUE(a.isEqualTo(t * r, AcGeTol()));
  AcGeMatrix3d b = r;
  b.postMultBy(t);
  EXPECT_TRUE(b.isEqualTo(r * t, AcGeTol()));
  AcGeMatrix3d c;
  c.setToProduct(t, r);
  EXPECT_TRUE(c.isEqualTo(a, AcGeTol()));
  AcGeMatrix3d d = t;
  d *= r;
  EXPECT_TRUE(d.isEqualTo(a, AcGeTol()));
  AcGePoint3d q(1, 0, 0);
  q.transformBy(a);
  expectNear(q, AcGePoint3d(10, 1, 0));
}

TEST(GeMatrix3d, PointsDivideByTheirWUnlessItIsZeroOrOneVectorsTakeTheLinearPart)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double lastRow[4];
    AcGePoint3d p;
    AcGePoint3d expected;
  };
  // Before any division, the point (1, 1, 1) maps to 2p + (1, 2, 3) = (3, 4, 5). With w = 2 that
  // becomes (1.5, 2, 2.5). In the fifth case w is the point's own x, 0.5, so (2, 4, 5) becomes (4,
  // 8, 10).
  const Case cases[] = {
    {{0, 0, 0, 1}, AcGePoint3d(1, 1, 1), AcGePoint3d(3, 4, 5)},
    {{0, 0, 0, 2}, AcGePoint3d(1, 1, 1), AcGePoint3d(1.5, 2, 2.5)},
    {{0, 0, 0, -1}, AcGePoint3d(1, 1, 1), AcGePoint3d(-3, -4, -5)},
    {{0, 0, 0, 0}, AcGePoint3d(1, 1, 1), AcGePoint3d(3, 4, 5)},  // w = 0: left undivided
    {{1, 0, 0, 0}, AcGePoint3d(0.5, 1, 1), AcGePoint3d(4, 8, 10)},  // w from the point
    {{0, 0, 0, nan}, AcGePoint3d(1, 1, 1), AcGePoint3d(nan, nan, nan)},
  };
  for (const Case& c : cases) {
    AcGeMatrix3d m = AcGeMatrix3d::scaling(2.0);
    m.setTranslation(AcGeVector3d(1, 2, 3));
    // Overwrites the whole last row, so each case alone decides w while the linear part and the
    // translation stay the same.
    std::copy(std::begin(c.lastRow), std::end(c.lastRow), std::begin(m.entry[3]));
    const AcGePoint3d q = m * c.p;
    for (unsigned i = 0; i < 3; ++i) {
      // NaN is unequal to itself, so an expected NaN needs its own test and EXPECT_EQ could not
      // pass.
      if (std::isnan(c.expected[i]))
        EXPECT_TRUE(std::isnan(q[i])) << c.lastRow[3] << " " << i;
      else
        EXPECT_EQ(q[i], c.expected[i]) << c.lastRow[3] << " " << i;
    }
    // The library's own forms give the product bit for bit.
    AcGePoint3d moved = c.p;
    moved.transformBy(m);
    // Comparing bytes also works for the NaN case and tells +0 from -0, which == would not.
    EXPECT_EQ(std::memcmp(&moved, &q, sizeof q), 0);
    // Vectors ignore the translation and the last row.
    const AcGeVector3d v = m * AcGeVector3d(1, -1, 0.5);
    // Twice (1, -1, 0.5) is (2, -2, 1) in every case, even when the last row holds a NaN.
    EXPECT_EQ(v.x, 2.0);
    EXPECT_EQ(v.y, -2.0);
    EXPECT_EQ(v.z, 1.0);
    AcGeVector3d turned(1, -1, 0.5);
    turned.transformBy(m);
    EXPECT_EQ(std::memcmp(&turned, &v, sizeof v), 0);
  }
}

TEST(GeMatrix3d, AlignCoordSysMapsOneSystemOntoTheOtherAndBack)
{
  const AcGePoint3d fromO(1, 2, 3), toO(-4, 0.5, 7);
  const AcGeVector3d fx(0, 1, 0), fy(-1, 0, 0), fz(0, 0, 1);
  // ty has length 2 and the other two axes have length 1. That is why scale(), the longest axis,
  // is 2 further down, and why the map is orthogonal but not uniformly scaled.
  const AcGeVector3d tx(0.6, 0.8, 0), ty(0, 0, 2), tz(0.8, -0.6, 0);  // scaled, mirrored
  const AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(fromO, fx, fy, fz, toO, tx, ty, tz);
  const AcGeMatrix3d back = AcGeMatrix3d::alignCoordSys(toO, tx, ty, tz, fromO, fx, fy, fz);
  expectNear(m * fromO, toO);
  // A point keeps its local coordinates: 2 along the first axis and -1 along the third in the one
  // system lands at the same multiples of the other system's axes.
  expectNear(m * (fromO + fx * 2.0 - fz), toO + tx * 2.0 - tz);
  expectNear(m * (fromO + fy), toO + ty);
  expectIdentity(m * back);
  expectIdentity(back * m);
  EXPECT_NEAR(m.scale(), 2.0, 1e-15);
  EXPECT_TRUE(m.isScaledOrtho());
  EXPECT_FALSE(m.isUniScaledOrtho());

  // The same system on both sides gives exactly the identity.
  const AcGeMatrix3d same = AcGeMatrix3d::alignCoordSys(fromO, fx, fy, fz, fromO, fx, fy, fz);
  EXPECT_TRUE(same.isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol()));
  // A flat "from" system cannot be aligned: identity.
  const AcGeMatrix3d flat = AcGeMatrix3d::alignCoordSys(fromO, fx, fx, fz, toO, tx, ty, tz);
  EXPECT_TRUE(flat.isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol()));

  AcGePoint3d o;
  AcGeVector3d x, y, z;
  // Reading the system back must return the axes as they were set, with ty still at length 2 and
  // not made unit.
  AcGeMatrix3d().setCoordSystem(toO, tx, ty, tz).getCoordSystem(o, x, y, z);
  EXPECT_EQ(o, toO);
  EXPECT_EQ(y, ty);

  const AcGeMatrix2d m2 = AcGeMatrix2d::alignCoordSys(AcGePoint2d(1, 1), AcGeVector2d(1, 0), AcGeVector2d(0, 1),
                                                      AcGePoint2d(5, 5), AcGeVector2d(0, 2), AcGeVector2d(-2, 0));
  const AcGePoint2d p2 = m2 * AcGePoint2d(2, 3);  // (1, 2) in the from system
  // The local coordinates (1, 2) give (5, 5) + 1 * (0, 2) + 2 * (-2, 0) = (1, 7).
  EXPECT_EQ(p2.x, 1.0);
  EXPECT_EQ(p2.y, 7.0);
  const AcGeMatrix2d back2 = AcGeMatrix2d::alignCoordSys(AcGePoint2d(5, 5), AcGeVector2d(0, 2), AcGeVector2d(-2, 0),
                                                         AcGePoint2d(1, 1), AcGeVector2d(1, 0), AcGeVector2d(0, 1));
  EXPECT_TRUE((m2 * back2).isEqualTo(AcGeMatrix2d::kIdentity));
}

TEST(GeMatrix3d, PlaneToWorldUsesTheArbitraryAxisRuleAndWorldToPlaneUndoesIt)
{
  struct Case {
    AcGeVector3d normal;
    AcGeVector3d xAxis;
    AcGeVector3d yAxis;
  };
  // For (1, 0, 0) the X axis is world Z x N = (0, 1, 0), and Y = N x X = (0, 0, 1). For (0, 0, -2)
  // it is world Y x N, made unit, which gives (-1, 0, 0). A case with zero axes has its X axis
  // computed in the loop.
  const Case cases[] = {
    {AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)},
    {AcGeVector3d(0, 0, -2), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 1, 0)},
    {AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1)},
    {AcGeVector3d(0, -1, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1)},
    // Near the Z axis (both |x|, |y| below 1/64): world Y x N.
    {AcGeVector3d(0.01, 0.01, 1), AcGeVector3d(), AcGeVector3d()},
    {AcGeVector3d(0.6, 0, 0.8), AcGeVector3d(0, 1, 0), AcGeVector3d(-0.8, 0, 0.6)},
  };
  for (const auto& c : cases) {
    const AcGeMatrix3d p2w = AcGeMatrix3d::planeToWorld(c.normal);
    const AcGeMatrix3d w2p = AcGeMatrix3d::worldToPlane(c.normal);
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    p2w.getCoordSystem(o, x, y, z);
    if (!c.xAxis.isZeroLength()) {
      EXPECT_TRUE(x.isEqualTo(c.xAxis, AcGeTol())) << x.x << " " << x.y << " " << x.z;
      EXPECT_TRUE(y.isEqualTo(c.yAxis, AcGeTol())) << y.x << " " << y.y << " " << y.z;
    } else {
      const AcGeVector3d n = c.normal.normal();
      const AcGeVector3d expected = AcGeVector3d::kYAxis.crossProduct(n).normal();
      EXPECT_TRUE(x.isEqualTo(expected, AcGeTol()));
    }
    EXPECT_TRUE(z.isEqualTo(c.normal.normal(), AcGeTol()));
    EXPECT_EQ(o, AcGePoint3d::kOrigin);
    expectIdentity(p2w * w2p);
    expectIdentity(w2p * p2w);
    // The normal goes in at its own length, so it must come out along local Z with that length:
    // (0, 0, -2) becomes (0, 0, 2).
    const AcGeVector3d local = w2p * c.normal;
    EXPECT_NEAR(local.x, 0.0, 1e-15);
    EXPECT_NEAR(local.y, 0.0, 1e-15);
    EXPECT_NEAR(local.z, c.normal.length(), 1e-15);
  }
  // The world Z axis gives exactly the identity.
  EXPECT_TRUE(AcGeMatrix3d::planeToWorld(AcGeVector3d::kZAxis).isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol()));
}

TEST(GeMatrix3d, EqualityScaleAndShape)
{
  AcGeMatrix3d a = AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0));
  AcGeMatrix3d b = AcGeMatrix3d::translation(AcGeVector3d(1.0005, 0, 0));
  EXPECT_FALSE(a.isEqualTo(b));
  AcGeTol tol;
  // Only the point tolerance is widened, and it governs the translation: the 0.0005 difference now
  // passes. The same difference in a linear entry is still refused below.
  tol.setEqualPoint(0.001);
  EXPECT_TRUE(a.isEqualTo(b, tol));
  b.entry[0][1] = 0.0005;  // the linear part takes the vector tolerance
  EXPECT_FALSE(a.isEqualTo(b, tol));
  EXPECT_TRUE(a != b);

  AcGeMatrix3d s;
  // The axis lengths are 2, 3 and 0.5, so the scale is the largest, 3, without a sign, while the
  // determinant 2 * (-3) * 0.5 = -3 keeps it.
  s.setCoordSystem(AcGePoint3d(1, 1, 1), AcGeVector3d(2, 0, 0), AcGeVector3d(0, -3, 0), AcGeVector3d(0, 0, 0.5));
  EXPECT_EQ(s.scale(), 3.0);
  EXPECT_EQ(s.det(), -3.0);
  EXPECT_TRUE(s.isScaledOrtho());
  EXPECT_FALSE(s.isUniScaledOrtho());
  // This makes the second axis (0.1, -3, 0). Its dot product with (2, 0, 0) is 0.2, so the axes
  // are no longer perpendicular.
  s.entry[0][1] = 0.1;
  EXPECT_FALSE(s.isScaledOrtho());
  EXPECT_EQ(s.transpose()(1, 0), 0.1);
  // The full 4x4 matrix is transposed, so the x translation moves into the last row.
  EXPECT_EQ(s.transpose()(3, 0), 1.0);
  EXPECT_EQ(AcGeMatrix3d::scaling(2.5).scale(), 2.5);
  EXPECT_DOUBLE_EQ((AcGeMatrix3d::scaling(2.0) * AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 1, 0))).scale(), 2.0);

  AcGeScale3d sc;
  sc.extractScale(AcGeMatrix3d::scaling(2.0) * AcGeMatrix3d::mirroring(AcGePoint3d::kOrigin));
  EXPECT_TRUE(sc.isProportional());
  // The factors are axis lengths, so the mirroring does not show: the result is 2, not -2.
  EXPECT_EQ(sc.sx, 2.0);
  // A zero factor has no reciprocal and stays 0 instead of becoming infinite.
  EXPECT_EQ(AcGeScale3d(2, 4, 0).inverse(), AcGeScale3d(0.5, 0.25, 0));
  const AcGePoint3d ps = AcGeMatrix3d(AcGeScale3d(1, 2, 3)) * AcGePoint3d(1, 1, 1);
  EXPECT_EQ(ps.z, 3.0);
}

TEST(GeMatrix2d, RotationAboutAPointAndScaling)
{
  const AcGePoint2d c(1, 1);
  const AcGeMatrix2d r = AcGeMatrix2d::rotation(kPi / 2, c);
  const AcGePoint2d p = r * AcGePoint2d(2, 1);
  EXPECT_NEAR(p.x, 1.0, 1e-15);
  EXPECT_NEAR(p.y, 2.0, 1e-15);
  AcGePoint2d q(2, 1);
  q.rotateBy(kPi / 2, c);
  // Exact equality ties rotateBy to the matrix product: both must do the same arithmetic in the
  // same order.
  EXPECT_EQ(q.x, p.x);
  EXPECT_EQ(q.y, p.y);
  EXPECT_TRUE(r.isUniScaledOrtho());
  EXPECT_NEAR(r.det(), 1.0, 1e-16);
  // 1 + 2 * (0 - 1) = -1 and 1 + 2 * (3 - 1) = 5.
  const AcGePoint2d s = AcGeMatrix2d::scaling(2.0, c) * AcGePoint2d(0, 3);
  EXPECT_EQ(s.x, -1.0);
  EXPECT_EQ(s.y, 5.0);
  const AcGeMatrix2d t = AcGeMatrix2d::translation(AcGeVector2d(3, 4));
  EXPECT_EQ(t.translation().y, 4.0);
  EXPECT_EQ((t * r).inverse().det(), 1.0 / (t * r).det());
  EXPECT_TRUE(((t * r) * (t * r).inverse()).isEqualTo(AcGeMatrix2d::kIdentity));
  EXPECT_EQ(AcGeMatrix2d::scaling(4.0).scale(), 4.0);
}

namespace {

// Stricter than == in one way and looser in another: +0 and -0 differ, while two NaNs with the
// same bits match.
bool sameBits(const AcGeMatrix3d& a, const AcGeMatrix3d& b)
{
  return std::memcmp(a.entry, b.entry, sizeof a.entry) == 0;
}

bool sameBits(const AcGeVector3d& a, const AcGeVector3d& b)
{
  // The coordinates are copied into plain arrays first, so the comparison does not depend on how
  // the vector class is laid out.
  const double u[3] = {a.x, a.y, a.z}, v[3] = {b.x, b.y, b.z};
  return std::memcmp(u, v, sizeof u) == 0;
}

// The plane system as its steps make it: unit normal, arbitrary X axis,
// Y = Z x X made unit.
AcGeMatrix3d planeSystemBySteps(const AcGeVector3d& normal)
{
  // A zero, NaN or infinite length yields the identity. The negated test below is what catches
  // NaN, for which len > 0.0 is false. For (0, 0, 1e-300) the square underflows to 0, so the
  // length is 0.
  const double len = normal.length();
  if (!(len > 0.0) || !std::isfinite(len))
    return AcGeMatrix3d();
  const AcGeVector3d z = normal / len;
  AcGeVector3d x;
  plat::arbitraryXAxis(z, x);
  AcGeVector3d y = z.crossProduct(x);
  // The cross product of two unit vectors can miss length 1 by rounding. Leaving out this division
  // would change the last bits and break the comparisons that use this reference.
  y /= y.length();
  AcGeMatrix3d m;
  return m.setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
}

}  // namespace

// The world plane's system is kept once made; other normals, asked in
// between, get their own, and the kept one carries the signed zeros the
// steps give it.
TEST(GeMatrix3d, PlaneSystemsBitForBitAsTheirSteps)
{
  const double limit = 1.0 / 64.0;
  // The order matters: the world Z axis comes first and again last, so its system is asked for
  // both before and after the other normals. The square of 1e-160 is subnormal but not zero, so
  // that normal still gets a real system. The normals at 1/64 probe the threshold of the axis
  // rule, which sees them only after division by their length.
  const AcGeVector3d normals[] = {
    AcGeVector3d::kZAxis,
    AcGeVector3d(-0.0, 0.0, 1.0),
    AcGeVector3d(0.0, -0.0, 1.0),
    AcGeVector3d(0.0, 0.0, -1.0),
    AcGeVector3d(0.0, 0.0, 2.0),
    AcGeVector3d(0.0, 0.0, 1e-300),  // its length underflows: identity
    AcGeVector3d(0.0, 0.0, 1e300),   // its length overflows: identity
    AcGeVector3d(0.0, 0.0, 1e-160),
    AcGeVector3d(limit, 0.0, 1.0),
    AcGeVector3d(std::nextafter(limit, 0.0), std::nextafter(limit, 0.0), 1.0),
    AcGeVector3d(1e-20, 0.0, 1.0),
    AcGeVector3d(0.6, 0.0, 0.8),
    AcGeVector3d::kZAxis,
  };
  for (const AcGeVector3d& n : normals) {
    const AcGeMatrix3d expected = planeSystemBySteps(n);
    EXPECT_TRUE(sameBits(AcGeMatrix3d::planeToWorld(n), expected)) << n.x << " " << n.y << " " << n.z;
    // The system has its origin at zero and unit perpendicular axes, so its inverse is its
    // transpose. transposeIt works in place, hence the copy.
    AcGeMatrix3d inverse = expected;
    EXPECT_TRUE(sameBits(AcGeMatrix3d::worldToPlane(n), inverse.transposeIt())) << n.x << " " << n.y << " " << n.z;
  }
  // Only (+0, +0, 1) is the world normal.
  EXPECT_TRUE(plat::isWorldNormal(AcGeVector3d(0.0, 0.0, 1.0)));
  // Since -0.0 == 0.0 is true, this answer takes a look at the sign bit and not just at the
  // values.
  EXPECT_FALSE(plat::isWorldNormal(AcGeVector3d(-0.0, 0.0, 1.0)));
  EXPECT_FALSE(plat::isWorldNormal(AcGeVector3d(0.0, -0.0, 1.0)));
  EXPECT_FALSE(plat::isWorldNormal(AcGeVector3d(0.0, 0.0, 2.0)));
  EXPECT_FALSE(plat::isWorldNormal(AcGeVector3d(1e-300, 0.0, 1.0)));
}

// A vector turned as the rotation matrix turns it, bit for bit, on hard
// values: signed zeros, non-unit, tiny, vanishing and infinite axes, huge
// angles and vectors.
TEST(GeVector3d, RotateByAsTheRotationMatrix)
{
  const double inf = std::numeric_limits<double>::infinity();
  const AcGeVector3d axes[] = {AcGeVector3d::kZAxis,          AcGeVector3d(0.0, 0.0, -3.0), AcGeVector3d(1, 2, 3),
                               AcGeVector3d(1e-200, 0, 0),    AcGeVector3d(1e-160, 1e-160, 0),
                               AcGeVector3d(0, 0, 0),         AcGeVector3d(inf, 0, 0),      AcGeVector3d(1e300, 1e300, 0)};
  const double angles[] = {0.0, -0.0, kPi / 2, kPi, -kPi / 3, 1e-300, 1e22, inf};
  const AcGeVector3d vectors[] = {AcGeVector3d(1, 0, 0), AcGeVector3d(-0.0, 0.0, -0.0), AcGeVector3d(3, -4, 5),
                                  AcGeVector3d(1e300, -1e300, 1e-300), AcGeVector3d(inf, 0, 1)};
  // Runs all 8 * 8 * 5 = 320 combinations. Many results hold NaN or infinity, which the bitwise
  // comparison can still match.
  for (const AcGeVector3d& axis : axes)
    for (double angle : angles)
      for (const AcGeVector3d& v : vectors) {
        AcGeVector3d turned = v;
        turned.rotateBy(angle, axis);
        EXPECT_TRUE(sameBits(turned, AcGeMatrix3d::rotation(angle, axis) * v))
            << angle << " about " << axis.x << " " << axis.y << " " << axis.z << " of " << v.x << " " << v.y << " " << v.z;
      }
}

TEST(Matrix, ShapeOfTheLinearPartAnswersAsItsAxesTakenPairwise)
{
  // The shape as the axes answer it one pair at a time.
  auto pairwise = [](const AcGeMatrix3d& m, bool uniform) {
    const double ev = AcGeContext::gTol.equalVector();
    // The last row must be (0, 0, 0, 1) within the vector tolerance. Writing the test as a negated
    // "all within" makes a NaN there count as a failure.
    if (!(std::fabs(m(3, 0)) <= ev && std::fabs(m(3, 1)) <= ev && std::fabs(m(3, 2)) <= ev &&
          std::fabs(m(3, 3) - 1.0) <= ev))
      return false;
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    if (!x.isPerpendicularTo(y) || !x.isPerpendicularTo(z) || !y.isPerpendicularTo(z))
      return false;
    // The lengths are compared relative to the longest axis, so the answer does not depend on the
    // overall size. A NaN length makes its comparisons false, and the shape is then not uniform.
    const double big = std::fmax(x.length(), std::fmax(y.length(), z.length()));
    return !uniform || (std::fabs(x.length() - y.length()) <= ev * big &&
                        std::fabs(x.length() - z.length()) <= ev * big &&
                        std::fabs(y.length() - z.length()) <= ev * big);
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Entry (row, column) set to a value, over a rotation scaled by 3.
  struct Case {
    int row;
    int column;
    double value;
  };
  // Each case spoils one entry. The first touches only the translation, which plays no part in the
  // shape; others put NaN, infinity, huge or subnormal values into the linear part or disturb the
  // last row.
  const Case cases[] = {{0, 3, 5.0},   {0, 0, 0.0},    {1, 1, 1e-11},  {2, 2, -3.0},  {0, 1, 3e-11},
                        {0, 1, 3e-9},  {1, 0, nan},    {2, 1, inf},    {3, 0, 1e-11}, {3, 1, 1e-3},
                        {3, 3, 2.0},   {0, 0, 1e300},  {1, 2, -0.0},   {2, 0, 1e-320}};
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 2, 3)) * AcGeMatrix3d::scaling(3.0);
  int ortho = 0, uni = 0;
  for (const Case& c : cases) {
    AcGeMatrix3d m = turn;
    m(c.row, c.column) = c.value;
    // The three fixed shapes are repeated for each case, so the counters cover 4 * 14 = 56 shapes.
    for (const AcGeMatrix3d& shape : {m, AcGeMatrix3d::kIdentity, AcGeMatrix3d::scaling(0.0), AcGeMatrix3d::scaling(1e-12)}) {
      EXPECT_EQ(shape.isScaledOrtho(), pairwise(shape, false)) << c.row << "," << c.column << " " << c.value;
      EXPECT_EQ(shape.isUniScaledOrtho(), pairwise(shape, true)) << c.row << "," << c.column << " " << c.value;
      ortho += shape.isScaledOrtho();
      uni += shape.isUniScaledOrtho();
    }
  }
  // Both answers come up.
  EXPECT_GT(ortho, 0);
  // Staying below the total proves that at least one shape was refused. Without these counts, the
  // comparisons could agree while giving a single answer throughout.
  EXPECT_LT(ortho, 4 * int(std::size(cases)));
  EXPECT_GT(uni, 0);
}
