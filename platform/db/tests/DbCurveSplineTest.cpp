/*
 * Converts lines, circles, arcs, ellipses and three kinds of polyline with getSpline and compares
 * points of the result with the source geometry. splineOf does the conversion and takes ownership,
 * and along samples the result where a whole curve has to match. The expected values rest on the
 * spline keeping the parameters of its source: length on a line, angle on an arc, vertex number on
 * a polyline. Curves without extent, such as a line between equal points, must be refused with
 * eDegenerateGeometry.
 */
#include "StdEntTestUtil.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbellipse.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbspline.h"

#include <cmath>
#include <memory>

using namespace stdent_test;

namespace {

std::unique_ptr<AcDbSpline> splineOf(const AcDbCurve& curve)
{
  // Stays null if the conversion yields nothing, and EXPECT_EQ does not end the test, so callers
  // assert the returned pointer before they dereference it.
  AcDbSpline* s = nullptr;
  EXPECT_EQ(curve.getSpline(s), Acad::eOk);
  return std::unique_ptr<AcDbSpline>(s);
}

// Points of the spline along its whole parameter range.
std::vector<AcGePoint3d> along(const AcDbSpline& s, int n = 40)
{
  double a = 0, b = 0;
  s.getStartParam(a);
  s.getEndParam(b);
  std::vector<AcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) {
    AcGePoint3d p;
    // Both ends are included, so n = 40 gives 41 points. ASSERT_EQ cannot be used in a function
    // that returns a value, hence EXPECT_EQ.
    EXPECT_EQ(s.getPointAtParam(a + (b - a) * i / n, p), Acad::eOk);
    pts.push_back(p);
  }
  return pts;
}

}  // namespace

TEST(DbCurveSplineTest, LineIsADegreeOneSplineOverItsLength)
{
  // A 3-4-5 triangle: the length is 5, so parameter 2.5 is the midpoint (1.5, 2, 0).
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  auto s = splineOf(line);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->degree(), 1);
  double end = 0;
  s->getEndParam(end);
  EXPECT_DOUBLE_EQ(end, 5.0);
  AcGePoint3d p;
  s->getPointAtParam(2.5, p);
  expectPoint(p, AcGePoint3d(1.5, 2, 0), 1e-15);
  AcDbLine point(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1));
  AcDbSpline* none = nullptr;
  EXPECT_EQ(point.getSpline(none), Acad::eDegenerateGeometry);
  EXPECT_EQ(none, nullptr);
}

TEST(DbCurveSplineTest, CirclesArcsAndEllipsesAreExact)
{
  AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2.0);
  auto s = splineOf(circle);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->degree(), 2);
  EXPECT_TRUE(s->isRational());
  EXPECT_TRUE(s->isClosed());
  // Four quadratic quarter arcs that share their end points need 4 * 2 + 1 = 9 control points.
  EXPECT_EQ(s->numControlPoints(), 9);
  for (const auto& p : along(*s))
    EXPECT_NEAR(p.distanceTo(AcGePoint3d(1, 1, 0)), 2.0, 1e-14);
  AcGePoint3d p;
  s->getPointAtParam(M_PI, p);  // knots at the quarter angles
  expectPoint(p, AcGePoint3d(-1, 1, 0), 1e-14);

  AcDbArc arc(AcGePoint3d(0, 0, 0), 1.0, 0.25, 2.75);
  s = splineOf(arc);
  ASSERT_TRUE(s);
  double t0 = 0, t1 = 0;
  s->getStartParam(t0);
  s->getEndParam(t1);
  EXPECT_DOUBLE_EQ(t0, 0.25);
  EXPECT_DOUBLE_EQ(t1, 2.75);
  s->getEndPoint(p);
  expectPoint(p, AcGePoint3d(std::cos(2.75), std::sin(2.75), 0), 1e-15);
  for (const auto& q : along(*s))
    EXPECT_NEAR(q.distanceTo(AcGePoint3d::kOrigin), 1.0, 1e-14);
  double len = 0;
  // With radius 1 the length equals the swept angle, 2.75 - 0.25 = 2.5.
  s->getDistAtParam(t1, len);
  EXPECT_NEAR(len, 2.5, 1e-10);

  // The minor axis is normal x major * 0.5 = (-1.5, 0, 0), and parameter pi lies opposite the
  // major axis, at (0, -3, 1).
  AcDbEllipse ellipse(AcGePoint3d(0, 0, 1), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), 0.5, 0.0, M_PI);
  s = splineOf(ellipse);
  ASSERT_TRUE(s);
  for (const auto& q : along(*s)) {
    // In the ellipse's axes: (y / 3)^2 + (x / 1.5)^2 = 1.
    EXPECT_NEAR((q.y / 3) * (q.y / 3) + (q.x / 1.5) * (q.x / 1.5), 1.0, 1e-14);
    EXPECT_DOUBLE_EQ(q.z, 1.0);
  }
  s->getEndPoint(p);
  expectPoint(p, AcGePoint3d(0, -3, 1), 1e-14);
}

TEST(DbCurveSplineTest, PolylinesKeepTheirVertexParameters)
{
  AcDbPolyline straight;
  straight.addVertexAt(0, AcGePoint2d(0, 0));
  straight.addVertexAt(1, AcGePoint2d(2, 0));
  straight.addVertexAt(2, AcGePoint2d(2, 3));
  auto s = splineOf(straight);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->degree(), 1);
  AcGePoint3d p;
  s->getPointAtParam(1.5, p);
  expectPoint(p, AcGePoint3d(2, 1.5, 0), 1e-15);

  // A closed outline with a half circle over its top side.
  AcDbPolyline bulged;
  bulged.addVertexAt(0, AcGePoint2d(0, 0));
  bulged.addVertexAt(1, AcGePoint2d(2, 0));
  // The bulge is the tangent of a quarter of the arc's angle: 4 * atan(1) = pi, a half circle from
  // (2, 2) to (0, 2) about (1, 2) with radius 1.
  bulged.addVertexAt(2, AcGePoint2d(2, 2), 1.0);
  bulged.addVertexAt(3, AcGePoint2d(0, 2));
  bulged.setClosed(true);
  bulged.setElevation(0.5);
  s = splineOf(bulged);
  ASSERT_TRUE(s);
  // One bulged segment is enough to lift the whole spline to degree 2.
  EXPECT_EQ(s->degree(), 2);
  EXPECT_TRUE(s->isClosed());
  double end = 0;
  s->getEndParam(end);
  // The closing segment counts too, so four vertices give the range 0 to 4.
  EXPECT_DOUBLE_EQ(end, 4.0);
  for (int i = 0; i < 4; ++i) {
    AcGePoint3d v;
    bulged.getPointAt(static_cast<unsigned>(i), v);
    s->getPointAtParam(i, p);
    expectPoint(p, v, 1e-15);
  }
  s->getPointAtParam(2.5, p);  // the middle of the arc
  expectPoint(p, AcGePoint3d(1, 3, 0.5), 1e-14);
  for (int i = 0; i <= 20; ++i) {
    s->getPointAtParam(2.0 + i / 20.0, p);
    EXPECT_NEAR(p.distanceTo(AcGePoint3d(1, 2, 0.5)), 1.0, 1e-14);
  }
  double area = 0;
  ASSERT_EQ(s->getArea(area), Acad::eOk);
  // The 2 x 2 square plus half of a unit circle.
  EXPECT_NEAR(area, 4.0 + M_PI / 2, 1e-10);

  AcDbPolyline empty;
  AcDbSpline* none = nullptr;
  EXPECT_EQ(empty.getSpline(none), Acad::eDegenerateGeometry);
}

TEST(DbCurveSplineTest, OlderPolylinesThroughTheirCurves)
{
  AcGePoint3dArray pts;
  for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 2, 0), AcGePoint3d(0, 2, 0)})
    pts.append(p);
  AcGeDoubleArray bulges;
  for (double b : {0.0, 0.0, 1.0, 0.0})
    bulges.append(b);
  // The same outline as bulged above: the points have z = 0, and the elevation of 0.5 must show up
  // in the spline.
  AcDb2dPolyline pline2d(AcDb::k2dSimplePoly, pts, 0.5, Adesk::kTrue, 0.0, 0.0, &bulges);
  auto s = splineOf(pline2d);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->degree(), 2);
  AcGePoint3d p;
  s->getPointAtParam(2.5, p);
  expectPoint(p, AcGePoint3d(1, 3, 0.5), 1e-12);
  for (int i = 0; i <= 10; ++i) {
    s->getPointAtParam(2.0 + i / 10.0, p);
    EXPECT_NEAR(p.distanceTo(AcGePoint3d(1, 2, 0.5)), 1.0, 1e-12);
  }
  s->getPointAtParam(3.0, p);
  expectPoint(p, AcGePoint3d(0, 2, 0.5), 1e-12);

  AcGePoint3dArray space;
  for (const auto& q : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)})
    space.append(q);
  AcDb3dPolyline pline3d(AcDb::k3dSimplePoly, space);
  s = splineOf(pline3d);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->degree(), 1);
  s->getPointAtParam(1.5, p);
  expectPoint(p, AcGePoint3d(2.5, 3.5, 4.5), 1e-15);
}
