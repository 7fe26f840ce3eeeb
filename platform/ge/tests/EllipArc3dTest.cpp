// Elliptical arcs in space: evaluation, lengths, transformation and the
// polyline approximation drawn through them.
#include "ge/ge.h"
#include "ge/gearc3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

void expectPoint(const AcGePoint3d& p, double x, double y, double z, double eps = 1e-12)
{
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

// Radii 2 and 1 in the plane z = 3, major axis along Y, minor along -X.
AcGeEllipArc3d fixture(double from = 0.0, double to = 2 * kPi)
{
  return AcGeEllipArc3d(AcGePoint3d(0, 0, 3), AcGeVector3d(0, 5, 0), AcGeVector3d(-1, 0, 0), 2.0, 1.0, from, to);
}

}  // namespace

TEST(EllipArc3d, EvaluationAndLength)
{
  const AcGeEllipArc3d e = fixture(0.0, kPi);
  EXPECT_EQ(e.type(), AcGe::kEllipArc3d);
  EXPECT_TRUE(e.isKindOf(AcGe::kCurve3d));
  EXPECT_EQ(e.normal(), AcGeVector3d(0, 0, 1));
  struct Case { double t; double x, y, z, dx, dy, d2x, d2y; };
  const Case cases[] = {
      {0.0, 0, 2, 3, -1, 0, 0, -2},
      {kPi / 2, -1, 0, 3, 0, -2, 1, 0},
      {kPi, 0, -2, 3, 1, 0, 0, 2},
  };
  for (const Case& c : cases) {
    AcGeVector3dArray d;
    expectPoint(e.evalPoint(c.t, 2, d), c.x, c.y, c.z);
    EXPECT_NEAR(d[0].x, c.dx, 1e-12);
    EXPECT_NEAR(d[0].y, c.dy, 1e-12);
    EXPECT_NEAR(d[1].x, c.d2x, 1e-12);
    EXPECT_NEAR(d[1].y, c.d2y, 1e-12);
  }
  // The perimeter of the ellipse with radii 2 and 1 is 8 E(3/4).
  const double perimeter = 9.688448220547676;
  EXPECT_NEAR(fixture().length(0.0, 2 * kPi), perimeter, 1e-9);
  EXPECT_NEAR(e.length(0.0, kPi), perimeter / 2, 1e-9);
  EXPECT_NEAR(fixture().paramAtLength(0.0, perimeter / 4), kPi / 2, 1e-8);
  EXPECT_NEAR(e.paramOf(AcGePoint3d(-3, 0, 3)), kPi / 2, 1e-8);
  AcGePlane plane;
  ASSERT_TRUE(e.isPlanar(plane));
  EXPECT_TRUE(plane.isOn(AcGePoint3d(7, 7, 3)));
}

TEST(EllipArc3d, FromCircularArcTransformsAndReverse)
{
  const AcGeCircArc3d arc(AcGePoint3d(1, 1, 1), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 2.0, 0.5, 2.0);
  const AcGeEllipArc3d e(arc);
  EXPECT_TRUE(e.isCircular());
  for (double t : {0.5, 1.2, 2.0}) {
    const AcGePoint3d p = arc.evalPoint(t);
    expectPoint(e.evalPoint(t), p.x, p.y, p.z);
  }

  // Stretching along X by 3 (about the origin) turns the circle arc into an
  // ellipse with radii 6 and 2; corresponding points follow.
  AcGeMatrix3d stretch;
  stretch(0, 0) = 3.0;
  AcGeEllipArc3d s = e;
  s.transformBy(stretch);
  EXPECT_NEAR(s.majorRadius(), 6.0, 1e-12);
  EXPECT_NEAR(s.minorRadius(), 2.0, 1e-12);
  EXPECT_NEAR(s.endAng() - s.startAng(), 1.5, 1e-12);
  for (int k = 0; k <= 6; ++k) {
    AcGePoint3d p = e.evalPoint(0.5 + 1.5 * k / 6);
    p.transformBy(stretch);
    const AcGePoint3d q = s.evalPoint(s.startAng() + 1.5 * k / 6);
    expectPoint(q, p.x, p.y, p.z);
  }
  // A map flattening the ellipse to a segment leaves it.
  AcGeMatrix3d flat;
  flat(1, 1) = 0.0;
  AcGeEllipArc3d f = e;
  f.transformBy(flat);
  EXPECT_TRUE(f.isEqualTo(e));

  AcGeEllipArc3d r = fixture(0.25, 2.0);
  r.reverseParam();
  const AcGePoint3d end = fixture(0.25, 2.0).endPoint();
  expectPoint(r.startPoint(), end.x, end.y, end.z);

  // Refused input keeps the arc.
  AcGeEllipArc3d kept = fixture();
  kept.set(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(1, 1, 0), 1, 1);
  kept.set(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), std::nan(""), 1);
  EXPECT_TRUE(kept.isEqualTo(fixture()));
}

TEST(EllipArc3d, PolylineApproximationStaysWithinTheDeviation)
{
  const AcGeEllipArc3d e = fixture();
  const AcGePolyline3d pl(e, 0.0001);
  ASSERT_GE(pl.numFitPoints(), 10);
  expectPoint(pl.fitPointAt(0), 0, 2, 3);
  const AcGePoint3d last = pl.fitPointAt(pl.numFitPoints() - 1);
  EXPECT_NEAR(last.distanceTo(AcGePoint3d(0, 2, 3)), 0.0, 1e-12);
  for (int i = 0; i + 1 < pl.numFitPoints(); ++i) {
    const double mid = 0.5 * (pl.knotAt(i) + pl.knotAt(i + 1));
    const AcGePoint3d c = e.evalPoint(mid);
    const AcGeLineSeg3d chord(pl.fitPointAt(i), pl.fitPointAt(i + 1));
    EXPECT_LE(chord.distanceTo(c), 0.0001);
  }
}
