// The curves that carry hatch edges: NURBS curves and elliptical arcs in
// the plane.
#include "ge/ge.h"
#include "ge/gearc2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks a rational quadratic quarter circle and elliptical arcs against values worked out by
// hand: points, derivatives, length, reversal and transformation. Control points and radii are
// chosen so that the exact results are short expressions in sqrt(2), sqrt(5) or pi. The tests also
// feed in definitions that must be refused, and compare the object afterwards with a default or
// earlier one to show that nothing was taken over.
constexpr double kPi = 3.141592653589793;
// The cosine of 45 degrees: the middle weight that bends the quadratic into a true circular arc,
// and also both coordinates of that arc's midpoint.
const double kS = std::sqrt(0.5);

void expectPoint(const AcGePoint2d& p, double x, double y, double eps = 1e-12)
{
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

void expectVec(const AcGeVector2d& v, double x, double y, double eps = 1e-12)
{
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
}

AcGeNurbCurve2d quarterCircle()
{
  // Degree 2 with 3 control points needs 3 + 2 + 1 = 6 knots. Repeating 0 and 1 three times makes
  // the curve start and end on its outer control points.
  const double k[] = {0, 0, 0, 1, 1, 1};
  AcGePoint2dArray cp;
  cp.append(AcGePoint2d(1, 0));
  cp.append(AcGePoint2d(1, 1));
  cp.append(AcGePoint2d(0, 1));
  AcGeDoubleArray w;
  w.append(1);
  w.append(kS);
  w.append(1);
  return AcGeNurbCurve2d(2, AcGeKnotVector(6, k), cp, w);
}

}  // namespace

TEST(NurbCurve2d, RationalQuarterCircle)
{
  AcGeNurbCurve2d c = quarterCircle();
  ASSERT_TRUE(c.isValid());
  EXPECT_EQ(c.type(), AcGe::kNurbCurve2d);
  EXPECT_TRUE(c.isKindOf(AcGe::kSplineEnt2d));
  EXPECT_EQ(c.degree(), 2);
  EXPECT_EQ(c.numControlPoints(), 3);
  EXPECT_EQ(c.numKnots(), 6);
  EXPECT_DOUBLE_EQ(c.weightAt(1), kS);
  AcGeVector2dArray d;
  expectPoint(c.evalPoint(0.0, 2, d), 1, 0);
  // The start derivative is degree * w1/w0 * (P1 - P0) = 2 * sqrt(0.5) * (0,1), which is (0,
  // sqrt(2)).
  expectVec(d[0], 0, std::sqrt(2.0));
  expectVec(d[1], -2, 2 * std::sqrt(2.0) - 2);
  expectPoint(c.evalPoint(0.5), kS, kS);
  EXPECT_NEAR(c.length(0.0, 1.0), kPi / 2, 1e-12);
  // (3,3) lies on the arc's line of symmetry, so its nearest point is the middle one, at parameter
  // 0.5.
  EXPECT_NEAR(c.paramOf(AcGePoint2d(3, 3)), 0.5, 1e-10);

  int degree = 0;
  // Both flags start as the opposite of the expected answer, so a call that left them untouched
  // would fail.
  Adesk::Boolean rational = Adesk::kFalse, periodic = Adesk::kTrue;
  AcGeKnotVector k;
  AcGePoint2dArray cp;
  AcGeDoubleArray w;
  c.getDefinitionData(degree, rational, periodic, k, cp, w);
  EXPECT_EQ(degree, 2);
  EXPECT_TRUE(rational);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(k.length(), 6);
  EXPECT_EQ(cp[2], AcGePoint2d(0, 1));

  c.reverseParam();
  expectPoint(c.evalPoint(0.0), 0, 1);
  c.transformBy(AcGeMatrix2d::translation(AcGeVector2d(5, 0)));
  // Reversal puts (1,0) at parameter 1, and the shift by 5 then makes it (6,0).
  expectPoint(c.evalPoint(1.0), 6, 0);
  EXPECT_FALSE(c.isEqualTo(quarterCircle()));
  EXPECT_TRUE(quarterCircle().isEqualTo(quarterCircle()));

  // cp still holds the three points read above, so 3 knots instead of 6 make the definition
  // inconsistent. The temporary vector lives until the end of this declaration, long enough for
  // the constructor to read its data.
  const AcGeNurbCurve2d bad(2, AcGeKnotVector(3, std::vector<double>{0, 1, 2}.data()), cp);
  EXPECT_FALSE(bad.isValid());
  // An invalid curve can still be queried: it evaluates to the origin and has length 0.
  expectPoint(bad.evalPoint(0.5), 0, 0);
  EXPECT_EQ(bad.length(0.0, 1.0), 0.0);
}

TEST(EllipArc2d, EvaluationAndDerivatives)
{
  // The axis vectors of length 2 and 5 give directions alone; the size comes from the radii 3 and
  // 2, so parameter 0 is at x = 1 + 3 = 4.
  const AcGeEllipArc2d e(AcGePoint2d(1, 2), AcGeVector2d(2, 0), AcGeVector2d(0, 5), 3.0, 2.0, 0.0, kPi);
  EXPECT_EQ(e.type(), AcGe::kEllipArc2d);
  expectVec(e.majorAxis(), 1, 0);
  EXPECT_FALSE(e.isClockWise());
  EXPECT_FALSE(e.isCircular());
  struct Case { double t; double x, y, d1x, d1y, d2x, d2y; };
  const Case cases[] = {
      {0.0, 4, 2, 0, 2, -3, 0},
      {kPi / 2, 1, 4, -3, 0, 0, -2},
      {kPi, -2, 2, 0, -2, 3, 0},
  };
  for (const Case& c : cases) {
    AcGeVector2dArray d;
    expectPoint(e.evalPoint(c.t, 3, d), c.x, c.y);
    ASSERT_EQ(d.length(), 3);
    expectVec(d[0], c.d1x, c.d1y);
    expectVec(d[1], c.d2x, c.d2y);
    // Sine and cosine change sign after two derivatives, so the third derivative is the first one
    // negated.
    expectVec(d[2], -c.d1x, -c.d1y);
  }
  AcGeInterval iv;
  e.getInterval(iv);
  EXPECT_EQ(iv.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(iv.upperBound(), kPi);

  // Axes that are not perpendicular, or zero, are refused.
  AcGeEllipArc2d kept;
  kept.set(AcGePoint2d(9, 9), AcGeVector2d(1, 0), AcGeVector2d(1, 1), 2, 1);
  kept.set(AcGePoint2d(9, 9), AcGeVector2d(0, 0), AcGeVector2d(0, 1), 2, 1);
  kept.set(AcGePoint2d(9, 9), AcGeVector2d(1, 0), AcGeVector2d(0, 1), -2, 1);
  // Had any of the calls above been accepted, the centre (9,9) or the radii would differ from the
  // default arc.
  EXPECT_TRUE(kept.isEqualTo(AcGeEllipArc2d()));
}

TEST(EllipArc2d, TransformsFindTheNewAxes)
{
  // The unit circle sheared by x += y becomes the ellipse whose radii are
  // the golden ratio and its inverse.
  AcGeMatrix2d shear;
  shear(0, 1) = 1.0;
  const AcGeEllipArc2d circle(AcGePoint2d(0, 0), AcGeVector2d(1, 0), AcGeVector2d(0, 1), 1, 1, 0.3, 2.0);
  AcGeEllipArc2d e = circle;
  e.transformBy(shear);
  EXPECT_NEAR(e.majorRadius(), (1 + std::sqrt(5.0)) / 2, 1e-12);
  EXPECT_NEAR(e.minorRadius(), (std::sqrt(5.0) - 1) / 2, 1e-12);
  EXPECT_NEAR(e.majorAxis().dotProduct(e.minorAxis()), 0.0, 1e-12);
  // The new major axis points elsewhere, so the start angle may change, but the span 2.0 - 0.3 has
  // to survive. That is why the loop below counts from startAng().
  EXPECT_NEAR(e.endAng() - e.startAng(), 1.7, 1e-12);
  for (int k = 0; k <= 8; ++k) {
    AcGePoint2d p = circle.evalPoint(0.3 + 1.7 * k / 8);
    p.transformBy(shear);
    expectPoint(e.evalPoint(e.startAng() + 1.7 * k / 8), p.x, p.y);
  }
  // A mirroring makes the arc clockwise.
  AcGeEllipArc2d m(AcGePoint2d(1, 0), AcGeVector2d(1, 0), AcGeVector2d(0, 1), 3, 1, 0, kPi / 2);
  // Mirroring in the x axis sends the end point (1,1) to (1,-1).
  m.transformBy(AcGeMatrix2d::mirroring(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(1, 0))));
  EXPECT_TRUE(m.isClockWise());
  expectPoint(m.endPoint(), 1, -1);
  // A singular matrix leaves the arc.
  AcGeEllipArc2d s = circle;
  s.transformBy(AcGeMatrix2d::scaling(0.0));
  EXPECT_TRUE(s.isEqualTo(circle));
}

TEST(EllipArc2d, FromCircularArcAndReversed)
{
  const AcGeCircArc2d arc(AcGePoint2d(2, 2), 2.0, 0.5, 2.5, AcGeVector2d(0, 1), Adesk::kTrue);
  const AcGeEllipArc2d e(arc);
  EXPECT_TRUE(e.isCircular());
  EXPECT_TRUE(e.isClockWise());
  // The conversion keeps the parameterisation as well as the shape: equal parameters must give
  // equal points, with a turned reference direction and clockwise sense.
  for (double t : {0.5, 1.0, 2.5}) {
    const AcGePoint2d p = arc.evalPoint(t);
    expectPoint(e.evalPoint(t), p.x, p.y);
  }
  AcGeEllipArc2d r = e;
  r.reverseParam();
  expectPoint(r.startPoint(), e.endPoint().x, e.endPoint().y);
  expectPoint(r.endPoint(), e.startPoint().x, e.startPoint().y);
}
