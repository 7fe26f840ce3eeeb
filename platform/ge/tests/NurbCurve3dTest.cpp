// NURBS curves checked against a rational quadratic quarter circle of
// radius 1 (control points (1,0), (1,1), (0,1), weights 1, sqrt(2)/2, 1),
// whose values follow by hand from C = A / w:
//   C(1/2) = (sqrt2/2, sqrt2/2), C'(0) = (0, sqrt2), C''(0) = (-2, 2 sqrt2 - 2),
//   C'(1) = (-sqrt2, 0), length pi/2, length to t = 1/2 pi/4.
#include "ge/ge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;
const double kS = std::sqrt(0.5);

AcGeKnotVector knots(std::initializer_list<double> k)
{
  AcGeDoubleArray a;
  for (double v : k)
    a.append(v);
  return AcGeKnotVector(a);
}

AcGePoint3dArray points(std::initializer_list<AcGePoint3d> p)
{
  AcGePoint3dArray a;
  for (const auto& v : p)
    a.append(v);
  return a;
}

AcGeDoubleArray doubles(std::initializer_list<double> d)
{
  AcGeDoubleArray a;
  for (double v : d)
    a.append(v);
  return a;
}

AcGeNurbCurve3d quarterCircle()
{
  return AcGeNurbCurve3d(2, knots({0, 0, 0, 1, 1, 1}),
                         points({AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)}),
                         doubles({1, kS, 1}));
}

void expectVec(const AcGeVector3d& v, double x, double y, double z, double eps = 1e-12)
{
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
}

void expectPoint(const AcGePoint3d& p, double x, double y, double z, double eps = 1e-12)
{
  expectVec(p - AcGePoint3d::kOrigin, x, y, z, eps);
}

}  // namespace

TEST(NurbCurve3d, DefinitionData)
{
  const AcGeNurbCurve3d c = quarterCircle();
  ASSERT_TRUE(c.isValid());
  EXPECT_EQ(c.type(), AcGe::kNurbCurve3d);
  EXPECT_TRUE(c.isKindOf(AcGe::kSplineEnt3d));
  EXPECT_EQ(c.degree(), 2);
  EXPECT_EQ(c.order(), 3);
  EXPECT_EQ(c.numKnots(), 6);
  EXPECT_EQ(c.numControlPoints(), 3);
  EXPECT_TRUE(c.isRational());
  EXPECT_EQ(c.numWeights(), 3);
  EXPECT_DOUBLE_EQ(c.weightAt(1), kS);

  int degree = 0;
  Adesk::Boolean rational = Adesk::kFalse, periodic = Adesk::kTrue;
  AcGeKnotVector k;
  AcGePoint3dArray cp;
  AcGeDoubleArray w;
  c.getDefinitionData(degree, rational, periodic, k, cp, w);
  EXPECT_EQ(degree, 2);
  EXPECT_TRUE(rational);
  EXPECT_FALSE(periodic);
  EXPECT_TRUE(k == knots({0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(cp.length(), 3);
  EXPECT_EQ(cp[1], AcGePoint3d(1, 1, 0));
  EXPECT_EQ(w.length(), 3);

  AcGeInterval iv;
  c.getInterval(iv);
  EXPECT_EQ(iv.lowerBound(), 0.0);
  EXPECT_EQ(iv.upperBound(), 1.0);
  expectPoint(c.startPoint(), 1, 0, 0);
  expectPoint(c.endPoint(), 0, 1, 0);
}

TEST(NurbCurve3d, EvaluationWithDerivativesMatchesTheCircle)
{
  const AcGeNurbCurve3d c = quarterCircle();
  AcGeVector3dArray d;
  expectPoint(c.evalPoint(0.0, 2, d), 1, 0, 0);
  ASSERT_EQ(d.length(), 2);
  expectVec(d[0], 0, std::sqrt(2.0), 0);
  expectVec(d[1], -2, 2 * std::sqrt(2.0) - 2, 0);
  expectPoint(c.evalPoint(0.5), kS, kS, 0);
  c.evalPoint(1.0, 1, d);
  expectVec(d[0], -std::sqrt(2.0), 0, 0);
  // Every point lies on the unit circle; the tangent is perpendicular.
  for (double t = 0.0; t <= 1.0; t += 0.125) {
    const AcGePoint3d p = c.evalPoint(t, 1, d);
    EXPECT_NEAR(p.distanceTo(AcGePoint3d::kOrigin), 1.0, 1e-14);
    EXPECT_NEAR(d[0].dotProduct(p - AcGePoint3d::kOrigin), 0.0, 1e-14);
  }
  // Outside the interval the ends hold.
  expectPoint(c.evalPoint(-3.0), 1, 0, 0);
  expectPoint(c.evalPoint(4.0), 0, 1, 0);
}

TEST(NurbCurve3d, ParametersLengthAndClosestPoints)
{
  const AcGeNurbCurve3d c = quarterCircle();
  EXPECT_NEAR(c.length(0.0, 1.0), kPi / 2, 1e-12);
  EXPECT_NEAR(c.length(0.5, 0.0), kPi / 4, 1e-12);
  EXPECT_NEAR(c.paramAtLength(0.0, kPi / 4), 0.5, 1e-9);
  EXPECT_NEAR(c.paramAtLength(1.0, kPi / 4, false), 0.5, 1e-9);
  EXPECT_NEAR(c.paramAtLength(0.0, 10.0), 1.0, 1e-12);

  EXPECT_NEAR(c.paramOf(AcGePoint3d(kS, kS, 0)), 0.5, 1e-10);
  expectPoint(c.closestPointTo(AcGePoint3d(2, 2, 0)), kS, kS, 0, 1e-10);
  expectPoint(c.closestPointTo(AcGePoint3d(3, -1, 5)), 1, 0, 0, 1e-10);
  double t = -1.0;
  EXPECT_TRUE(c.isOn(AcGePoint3d(kS, kS, 0), t));
  EXPECT_NEAR(t, 0.5, 1e-10);
  EXPECT_FALSE(c.isOn(AcGePoint3d(0.5, 0.5, 0)));
  AcGePlane plane;
  ASSERT_TRUE(c.isPlanar(plane));
  EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d::kZAxis));
}

TEST(NurbCurve3d, PolynomialCurveOverManySpans)
{
  // A clamped cubic with interior knots 1 and 2 whose control points sit
  // on the line (g, 2g, 0) at their Greville abscissae g = 0, 1/3, 1, 2,
  // 8/3, 3: the curve is exactly C(t) = (t, 2t, 0).
  const double g[] = {0.0, 1.0 / 3.0, 1.0, 2.0, 8.0 / 3.0, 3.0};
  AcGePoint3dArray cp;
  for (double v : g)
    cp.append(AcGePoint3d(v, 2 * v, 0));
  const AcGeNurbCurve3d c(3, knots({0, 0, 0, 0, 1, 2, 3, 3, 3, 3}), cp);
  ASSERT_TRUE(c.isValid());
  EXPECT_FALSE(c.isRational());
  AcGeVector3dArray d;
  for (double t : {0.0, 0.5, 1.0, 1.75, 2.0, 3.0}) {
    expectPoint(c.evalPoint(t, 3, d), t, 2 * t, 0);
    expectVec(d[0], 1, 2, 0);
    expectVec(d[1], 0, 0, 0);
    expectVec(d[2], 0, 0, 0);
  }
  EXPECT_NEAR(c.length(0.0, 3.0), 3 * std::sqrt(5.0), 1e-12);
  EXPECT_NEAR(c.paramAtLength(0.5, std::sqrt(5.0)), 1.5, 1e-9);
  EXPECT_NEAR(c.paramOf(AcGePoint3d(2.5, 5, 0)), 2.5, 1e-9);
  EXPECT_NEAR(c.paramOf(AcGePoint3d(4.5, 1, 0)), 1.3, 1e-9);
  EXPECT_NEAR(c.paramOf(AcGePoint3d(10, 20, 0)), 3.0, 1e-12);
}

TEST(NurbCurve3d, TransformReverseAndEquality)
{
  AcGeNurbCurve3d c = quarterCircle();
  c.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2)) * AcGeMatrix3d::scaling(3.0));
  expectPoint(c.evalPoint(0.5), 3 * kS, 3 * kS, 2);
  EXPECT_NEAR(c.length(0.0, 1.0), 3 * kPi / 2, 1e-11);

  AcGeNurbCurve3d r = quarterCircle();
  r.reverseParam();
  expectPoint(r.evalPoint(0.0), 0, 1, 0);
  expectPoint(r.evalPoint(0.25), quarterCircle().evalPoint(0.75).x, quarterCircle().evalPoint(0.75).y, 0);
  EXPECT_FALSE(r.isEqualTo(quarterCircle()));
  r.reverseParam();
  EXPECT_TRUE(r.isEqualTo(quarterCircle()));
  std::unique_ptr<AcGeEntity3d> copy(quarterCircle().copy());
  EXPECT_TRUE(copy->isEqualTo(quarterCircle()));

  AcGeNurbCurve3d edited = quarterCircle();
  edited.setWeightAt(1, -2.0);  // refused
  EXPECT_DOUBLE_EQ(edited.weightAt(1), kS);
  edited.setControlPointAt(1, AcGePoint3d(2, 2, 0));
  EXPECT_GT(edited.evalPoint(0.5).distanceTo(AcGePoint3d::kOrigin), 1.0);

  const AcGeNurbCurve3d seg(AcGeLineSeg3d(AcGePoint3d(1, 1, 1), AcGePoint3d(3, 1, 1)));
  expectPoint(seg.evalPoint(0.25), 1.5, 1, 1);
}

TEST(NurbCurve3d, DataThatDoNotFitMakeAnInvalidCurve)
{
  const AcGePoint3dArray cp = points({AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)});
  const AcGeNurbCurve3d bad[] = {
      AcGeNurbCurve3d(),
      AcGeNurbCurve3d(2, knots({0, 0, 0, 1, 1}), cp),                                 // knot count
      AcGeNurbCurve3d(2, knots({0, 0, 1, 0, 1, 1}), cp),                              // decreasing
      AcGeNurbCurve3d(3, knots({0, 0, 0, 0, 1, 1, 1}), cp),                           // too few points
      AcGeNurbCurve3d(2, knots({1, 1, 1, 1, 1, 1}), cp),                              // empty interval
      AcGeNurbCurve3d(2, knots({0, 0, 0, 1, 1, 1}), cp, doubles({1, 0, 1})),          // zero weight
      AcGeNurbCurve3d(2, knots({0, 0, 0, 1, 1, 1}), cp, doubles({1, 1})),             // weight count
      AcGeNurbCurve3d(0, knots({0, 1, 2}), cp),                                       // degree 0
      AcGeNurbCurve3d(2, knots({0, 0, 0, std::nan(""), 1, 1}), cp),                   // NaN knot
  };
  for (const AcGeNurbCurve3d& c : bad) {
    EXPECT_FALSE(c.isValid());
    AcGeVector3dArray d;
    const AcGePoint3d p = c.evalPoint(0.5, 2, d);
    EXPECT_EQ(p, AcGePoint3d::kOrigin);
    ASSERT_EQ(d.length(), 2);
    EXPECT_TRUE(d[0].isZeroLength());
    EXPECT_EQ(c.length(0.0, 1.0), 0.0);
    EXPECT_EQ(c.paramAtLength(0.0, 1.0), 0.0);
    EXPECT_EQ(c.paramOf(AcGePoint3d(1, 1, 1)), 0.0);
    AcGePlane plane;
    EXPECT_FALSE(c.isPlanar(plane));
  }
  // A valid curve asked at NaN gives the origin, not NaN.
  const AcGePoint3d p = quarterCircle().evalPoint(std::nan(""));
  EXPECT_TRUE(std::isfinite(p.x));
}

TEST(NurbCurve3d, PeriodicCurveInItsShortForm)
{
  // A uniform periodic quadratic round the square (+-1, +-1): four control
  // points, five knots 0 .. 4. At the knots the curve passes the midpoints
  // of the sides, with the side vectors as derivatives (mid-span the
  // weights 1/8, 6/8, 1/8); it closes smoothly.
  const AcGePoint3dArray cp =
      points({AcGePoint3d(1, 1, 0), AcGePoint3d(-1, 1, 0), AcGePoint3d(-1, -1, 0), AcGePoint3d(1, -1, 0)});
  AcGeNurbCurve3d c(2, knots({0, 1, 2, 3, 4}), cp, Adesk::kTrue);
  ASSERT_TRUE(c.isValid());
  double period = 0;
  ASSERT_TRUE(c.isPeriodic(period));
  EXPECT_EQ(period, 4.0);
  EXPECT_EQ(c.numControlPoints(), 4);
  EXPECT_EQ(c.numKnots(), 5);
  struct Case { double t, x, y, dx, dy; };
  const Case cases[] = {
      {0, 0, 1, -2, 0}, {1, -1, 0, 0, -2}, {2, 0, -1, 2, 0}, {3, 1, 0, 0, 2}, {4, 0, 1, -2, 0}, {0.5, -0.75, 0.75, -1, -1},
  };
  for (const Case& k : cases) {
    AcGeVector3dArray d;
    expectPoint(c.evalPoint(k.t, 1, d), k.x, k.y, 0);
    expectVec(d[0], k.dx, k.dy, 0);
  }
  EXPECT_TRUE(c.isClosed());

  // Reversed, it runs the other way round and stays in its short form.
  AcGeNurbCurve3d r = c;
  r.reverseParam();
  EXPECT_EQ(r.numControlPoints(), 4);
  for (double t : {0.0, 0.5, 1.25, 2.0, 3.5, 4.0}) {
    const AcGePoint3d p = c.evalPoint(4.0 - t);
    expectPoint(r.evalPoint(t), p.x, p.y, p.z);
  }
  // The same data without the flag do not make a curve.
  EXPECT_FALSE(AcGeNurbCurve3d(2, knots({0, 1, 2, 3, 4}), cp).isValid());
}

// A curve whose speed never settles (control points near the largest
// double, the rule's sums overflow or are noise) is measured in a bounded
// number of halvings, not 2^40 of them: its length comes back at once
// (a tenth of a second; some seconds under the sanitizers on a busy
// machine, where 2^40 halvings would take days).
TEST(NurbCurve3d, LengthOfACurveWhoseSpeedNeverSettlesEnds)
{
  const double big = 1e308;
  const AcGeNurbCurve3d c(3, knots({0, 0, 0, 0, 1, 1, 1, 1}),
                          points({AcGePoint3d(0, 0, 0), AcGePoint3d(big, -big, 0), AcGePoint3d(-big, big, 0),
                                  AcGePoint3d(big, big, 0)}),
                          false);
  const auto start = std::chrono::steady_clock::now();
  const double length = c.length(0.0, 1.0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 60.0);
  EXPECT_FALSE(length < 0.0);
}
