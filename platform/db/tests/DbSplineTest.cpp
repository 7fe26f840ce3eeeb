/*
 * Checks AcDbSpline as a curve built either from fit points or from NURBS data. Two shapes with
 * known answers carry most of the tests: straight, where the parameter equals the distance, and
 * quarterCircle, an exact arc whose parameter runs unevenly along it. On them the tests compare
 * points, derivatives, lengths, splits, offsets and extensions with values worked out by hand.
 * Further tests cover null and unfit data, round trips through DWG and DXF, and records that the
 * readers have to refuse. Curves returned through arrays or pointers belong to the caller, so the
 * tests delete them.
 */
#include "StdEntTestUtil.h"

#include "db/dbspline.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>
#include <memory>

using namespace stdent_test;

namespace {

// Lets the tests write a point array in braces by appending the listed points in order.
AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list)
{
  AcGePoint3dArray a;
  for (const auto& p : list)
    a.append(p);
  return a;
}

// Through collinear points with the tangents along the line, the cubic is
// the line itself, its parameter the distance from the start.
std::unique_ptr<AcDbSpline> straight()
{
  // The two tangents differ in length, so that a test can tell them apart after the curve is
  // reversed. The 4 is the order, one more than the degree of 3.
  return std::make_unique<AcDbSpline>(points({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}), AcGeVector3d(1, 0, 0),
                                      AcGeVector3d(2, 0, 0), 4, 0.0);
}

std::unique_ptr<AcDbSpline> quarterCircle()
{
  // Three control points of degree 2 need 3 + 2 + 1 = 6 knots. Repeating the end knots three times
  // makes the curve start at (1, 0, 0) and end at (0, 1, 0). The middle weight is the cosine of 45
  // degrees, which turns the parabola into an exact circular arc.
  AcGeDoubleArray knots, weights;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
    knots.append(k);
  for (double w : {1.0, std::sqrt(0.5), 1.0})
    weights.append(w);
  return std::make_unique<AcDbSpline>(2, true, false, false, points({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), knots,
                                      weights);
}

// Deletes the curves and empties the array, so that the same array can serve the next call without
// keeping dead pointers.
void deleteAll(AcDbVoidPtrArray& curves)
{
  for (void* c : curves)
    delete static_cast<AcDbCurve*>(c);
  curves.setLogicalLength(0);
}

}  // namespace

TEST(DbSplineTest, FitPointsWithTangentsMakeACubicThroughThem)
{
  const AcGePoint3dArray fit = points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
  // Neighbouring points are root 2 apart, so they lie at the parameters 0, 1.414, 2.828 and 4.243.
  // The tangents have the lengths 2 and 3 to show which uses keep their length.
  AcDbSpline s(fit, AcGeVector3d(2, 0, 0), AcGeVector3d(0, 3, 0), 4, 0.0);
  ASSERT_FALSE(s.isNull());
  EXPECT_EQ(s.degree(), 3);
  // Four points to pass through and two end tangents make six conditions, one control point for
  // each.
  EXPECT_EQ(s.numControlPoints(), 6);
  EXPECT_FALSE(s.isRational());
  EXPECT_TRUE(s.hasFitData());
  double start = -1, end = -1;
  ASSERT_EQ(s.getStartParam(start), Acad::eOk);
  ASSERT_EQ(s.getEndParam(end), Acad::eOk);
  EXPECT_DOUBLE_EQ(start, 0.0);
  EXPECT_NEAR(end, 3.0 * std::sqrt(2.0), 1e-14);
  for (int i = 0; i < fit.length(); ++i) {
    AcGePoint3d p;
    ASSERT_EQ(s.getPointAtParam(i * std::sqrt(2.0), p), Acad::eOk);
    expectPoint(p, fit[i], 1e-12);
  }
  // Unit end tangents at the chord-length parameter.
  AcGeVector3d d;
  s.getFirstDeriv(start, d);
  expectVector(d, AcGeVector3d(1, 0, 0), 1e-12);
  s.getFirstDeriv(end, d);
  expectVector(d, AcGeVector3d(0, 1, 0), 1e-12);

  AcGePoint3dArray gotFit;
  int degree = 0;
  double tol = -1;
  Adesk::Boolean tangents = false;
  AcGeVector3d t0, t1;
  ASSERT_EQ(s.getFitData(gotFit, degree, tol, tangents, t0, t1), Acad::eOk);
  EXPECT_EQ(gotFit.length(), 4);
  EXPECT_EQ(degree, 3);
  EXPECT_DOUBLE_EQ(tol, 0.0);
  EXPECT_TRUE(tangents);
  // The fit data return the tangents as they were given, although the curve itself uses only their
  // directions.
  expectVector(t0, AcGeVector3d(2, 0, 0), 0.0);
  expectVector(t1, AcGeVector3d(0, 3, 0), 0.0);

  // Without tangents the ends are estimated; the curve still passes
  // through the points.
  AcDbSpline free(fit);
  ASSERT_FALSE(free.isNull());
  AcGePoint3d p;
  // The third point lies two chords of root 2 from the start.
  free.getPointAtParam(2.0 * std::sqrt(2.0), p);
  expectPoint(p, AcGePoint3d(2, 0, 0), 1e-12);
  // The fit data exist, so the call succeeds, and a zero vector says that no tangent was given.
  EXPECT_EQ(free.getFitTangents(t0, t1), Acad::eOk);
  EXPECT_TRUE(t0.isZeroLength());

  // Changing a control point drops the fit data.
  ASSERT_EQ(s.setControlPointAt(2, AcGePoint3d(5, 5, 5)), Acad::eOk);
  // The stored fit points no longer describe the curve once a control point has moved, so asking
  // for them must fail.
  EXPECT_FALSE(s.hasFitData());
  EXPECT_EQ(s.getFitData(gotFit, degree, tol, tangents, t0, t1), Acad::eNotApplicable);
}

TEST(DbSplineTest, CurveProtocolOnAStraightSpline)
{
  auto s = straight();
  ASSERT_FALSE(s->isNull());
  AcGePoint3d p;
  ASSERT_EQ(s->getPointAtParam(1.25, p), Acad::eOk);
  // Parameter, distance and x coordinate are the same number on this curve, which makes the
  // results below easy to read off.
  expectPoint(p, AcGePoint3d(1.25, 0, 0), 1e-12);
  double t = 0;
  ASSERT_EQ(s->getParamAtPoint(AcGePoint3d(2.5, 0, 0), t), Acad::eOk);
  EXPECT_NEAR(t, 2.5, 1e-9);
  // A point one unit beside the curve has no parameter and is not replaced by the nearest one.
  EXPECT_EQ(s->getParamAtPoint(AcGePoint3d(2.5, 1, 0), t), Acad::eInvalidInput);
  double dist = 0;
  ASSERT_EQ(s->getDistAtParam(2.0, dist), Acad::eOk);
  EXPECT_NEAR(dist, 2.0, 1e-10);
  ASSERT_EQ(s->getParamAtDist(0.75, t), Acad::eOk);
  EXPECT_NEAR(t, 0.75, 1e-9);
  ASSERT_EQ(s->getPointAtDist(2.5, p), Acad::eOk);
  expectPoint(p, AcGePoint3d(2.5, 0, 0), 1e-9);
  ASSERT_EQ(s->getDistAtPoint(AcGePoint3d(1, 0, 0), dist), Acad::eOk);
  EXPECT_NEAR(dist, 1.0, 1e-9);
  // The curve ends at 3, and a distance or parameter past it is refused, not clamped.
  EXPECT_EQ(s->getParamAtDist(3.5, t), Acad::eInvalidInput);
  EXPECT_EQ(s->getPointAtParam(3.5, p), Acad::eInvalidInput);

  AcGeVector3d d1, d2;
  ASSERT_EQ(s->getFirstDeriv(AcGePoint3d(2, 0, 0), d1), Acad::eOk);
  expectVector(d1, AcGeVector3d(1, 0, 0), 1e-9);
  ASSERT_EQ(s->getSecondDeriv(1.0, d2), Acad::eOk);
  expectVector(d2, AcGeVector3d(0, 0, 0), 1e-9);

  ASSERT_EQ(s->getClosestPointTo(AcGePoint3d(1.5, 2, 0), p), Acad::eOk);
  expectPoint(p, AcGePoint3d(1.5, 0, 0), 1e-9);
  // The closest point is judged as seen along (0, 2, 5). That direction leads from (1.5, 0, 0) to
  // the given point, so the curve is met exactly there.
  ASSERT_EQ(s->getClosestPointTo(AcGePoint3d(1.5, 2, 5), AcGeVector3d(0, 2, 5), p), Acad::eOk);
  expectPoint(p, AcGePoint3d(1.5, 0, 0), 1e-9);
  EXPECT_FALSE(s->isClosed());

  AcGeDoubleArray params;
  // Given in falling order on purpose: the pieces still come from start to end, 0 to 1, 1 to 2 and
  // 2 to 3.
  params.append(2.0);
  params.append(1.0);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(s->getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* piece = static_cast<AcDbSpline*>(pieces[i]);
    AcGePoint3d a, b;
    piece->getStartPoint(a);
    piece->getEndPoint(b);
    expectPoint(a, AcGePoint3d(i, 0, 0), 1e-12);
    expectPoint(b, AcGePoint3d(i + 1, 0, 0), 1e-12);
  }
  deleteAll(pieces);
  // Splitting by points first finds the parameters of the points, so a point off the curve fails
  // as it does for getParamAtPoint.
  ASSERT_EQ(s->getSplitCurves(points({{1.5, 0, 0}}), pieces), Acad::eOk);
  EXPECT_EQ(pieces.length(), 2);
  deleteAll(pieces);
  EXPECT_EQ(s->getSplitCurves(points({{1.5, 1, 0}}), pieces), Acad::eInvalidInput);

  ASSERT_EQ(s->reverseCurve(), Acad::eOk);
  s->getStartPoint(p);
  expectPoint(p, AcGePoint3d(3, 0, 0), 1e-12);
  AcGePoint3d fit0;
  s->getFitPointAt(0, fit0);
  // The fit points turn round with the curve.
  expectPoint(fit0, AcGePoint3d(3, 0, 0), 0.0);
  AcGeVector3d t0, t1;
  s->getFitTangents(t0, t1);
  // The tangents change places and sign: the old end tangent (2, 0, 0) becomes the start tangent
  // (-2, 0, 0).
  expectVector(t0, AcGeVector3d(-2, 0, 0), 0.0);
  expectVector(t1, AcGeVector3d(-1, 0, 0), 0.0);

  AcDbCurve* projected = nullptr;
  // The start (3, 0, 0) lies below the plane y + z = 1 and moves by half of (0, 1, 1) to reach it,
  // which gives (3, 0.5, 0.5).
  ASSERT_EQ(s->getOrthoProjectedCurve(AcGePlane(AcGePoint3d(0, 0, 1), AcGeVector3d(0, 1, 1)), projected), Acad::eOk);
  projected->getStartPoint(p);
  expectPoint(p, AcGePoint3d(3, 0.5, 0.5), 1e-12);
  // The projected curve is a new object that belongs to the caller.
  delete projected;
}

TEST(DbSplineTest, RationalNurbsDataMakeExactArcs)
{
  auto s = quarterCircle();
  ASSERT_FALSE(s->isNull());
  EXPECT_TRUE(s->isRational());
  EXPECT_DOUBLE_EQ(s->weightAt(1), std::sqrt(0.5));
  AcGePoint3d p;
  s->getPointAtParam(0.5, p);
  // By symmetry the middle parameter falls on 45 degrees.
  expectPoint(p, AcGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0), 1e-15);
  double len = 0;
  ASSERT_EQ(s->getDistAtParam(1.0, len), Acad::eOk);
  EXPECT_NEAR(len, kPi / 2, 1e-10);
  double area = 0;
  ASSERT_EQ(s->getArea(area), Acad::eOk);
  // The open arc is closed by its chord: the quarter disc, pi/4, less the triangle of 0.5.
  EXPECT_NEAR(area, kPi / 4 - 0.5, 1e-12);
  ASSERT_EQ(s->getClosestPointTo(AcGePoint3d(2, 2, 0), p), Acad::eOk);
  expectPoint(p, AcGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0), 1e-9);

  int degree;
  Adesk::Boolean rational, closed, periodic;
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, weights;
  double ptol, ktol;
  ASSERT_EQ(s->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ptol, ktol), Acad::eOk);
  EXPECT_EQ(degree, 2);
  EXPECT_TRUE(rational);
  EXPECT_EQ(ctrl.length(), 3);
  // Three points plus degree 2 plus 1.
  EXPECT_EQ(knots.length(), 6);
  EXPECT_EQ(weights.length(), 3);

  AcDbExtents ext;
  ASSERT_EQ(s->getGeomExtents(ext), Acad::eOk);
  expectPoint(ext.minPoint(), AcGePoint3d(0, 0, 0), 1e-12);
  expectPoint(ext.maxPoint(), AcGePoint3d(1, 1, 0), 1e-12);
  const auto list = drawn(s.get());
  ASSERT_EQ(list.size(), 1u);
  const auto& line = as<plat::gi::Polyline>(list[0]);
  // Sixteen steps, both ends included.
  ASSERT_EQ(line.points.size(), 17u);
  // The vertices lie on the arc itself and the polyline only cuts the corners between them.
  for (const auto& q : line.points)
    EXPECT_NEAR(AcGeVector3d(q.x, q.y, q.z).length(), 1.0, 1e-15);

  // A move shifts the control points without touching the weights, so the start is exact.
  s->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2)));
  s->getStartPoint(p);
  expectPoint(p, AcGePoint3d(1, 0, 2), 0.0);
}

// The rational quarter circle: derivatives of the rational quadratic,
// parameters of points and back, splits and the closest point from inside.
TEST(DbSplineTest, CurveProtocolOnACircularSpline)
{
  auto s = quarterCircle();
  const double r2 = std::sqrt(2.0);
  struct Row {
    double param;
    AcGeVector3d first, second;
  };
  // The speed is root 2, about 1.414, at the ends and about 1.657 in the middle, so equal steps of
  // the parameter are not equal lengths. The end rows mirror each other, and in the middle the
  // second derivative points at the centre.
  const Row rows[] = {{0.0, {0, r2, 0}, {-2, 2 * r2 - 2, 0}},
                      {0.5, {2 * r2 - 4, 4 - 2 * r2, 0}, {32 - 24 * r2, 32 - 24 * r2, 0}},
                      {1.0, {-r2, 0, 0}, {2 * r2 - 2, -2, 0}}};
  for (const Row& r : rows) {
    AcGeVector3d d1, d2;
    ASSERT_EQ(s->getFirstDeriv(r.param, d1), Acad::eOk);
    ASSERT_EQ(s->getSecondDeriv(r.param, d2), Acad::eOk);
    expectVector(d1, r.first, 1e-12);
    expectVector(d2, r.second, 1e-12);
  }
  AcGeVector3d d;
  ASSERT_EQ(s->getFirstDeriv(AcGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0), d), Acad::eOk);
  // This form has to find the parameter of the point first, hence the wider tolerance than for the
  // rows.
  expectVector(d, rows[1].first, 1e-9);

  for (double t : {0.0, 0.2, 0.5, 0.75, 1.0}) {
    AcGePoint3d p;
    ASSERT_EQ(s->getPointAtParam(t, p), Acad::eOk);
    EXPECT_NEAR(p.distanceTo(AcGePoint3d::kOrigin), 1.0, 1e-15);
    // Starting values outside the valid range, so that a result left unset would be noticed.
    double back = -1, dist = -1, again = -1;
    ASSERT_EQ(s->getParamAtPoint(p, back), Acad::eOk);
    EXPECT_NEAR(back, t, 1e-9);
    ASSERT_EQ(s->getDistAtParam(t, dist), Acad::eOk);
    EXPECT_NEAR(dist, std::atan2(p.y, p.x), 1e-10);  // arc length on the unit circle
    // From point to parameter and from distance to parameter, both ways must lead back to t,
    // although parameter and distance differ here.
    ASSERT_EQ(s->getParamAtDist(dist, again), Acad::eOk);
    EXPECT_NEAR(again, t, 1e-9);
  }
  AcGePoint3d p;
  // This point lies 0.6 from the centre at 60 degrees. The nearest point on the arc is the one at
  // the same angle, (0.5, 0.866).
  ASSERT_EQ(s->getClosestPointTo(AcGePoint3d(0.3, 0.3 * std::sqrt(3.0), 0), p), Acad::eOk);
  expectPoint(p, AcGePoint3d(0.5, std::sqrt(0.75), 0), 1e-9);

  AcGeDoubleArray params;
  params.append(0.5);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(s->getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* piece = static_cast<AcDbSpline*>(pieces[i]);
    double start = 0, end = 0, length = 0;
    piece->getStartParam(start);
    piece->getEndParam(end);
    // The pieces keep their part of the original parameter range, 0 to 0.5 and 0.5 to 1, and are
    // not renumbered from 0.
    EXPECT_DOUBLE_EQ(start, 0.5 * i);
    EXPECT_DOUBLE_EQ(end, 0.5 * (i + 1));
    ASSERT_EQ(piece->getDistAtParam(end, length), Acad::eOk);
    EXPECT_NEAR(length, kPi / 4, 1e-10);
    // Compares the middle of the piece with the whole curve at the same parameter, so a piece with
    // the right ends but another shape would fail.
    piece->getPointAtParam(0.5 * i + 0.25, p);
    AcGePoint3d whole;
    s->getPointAtParam(0.5 * i + 0.25, whole);
    expectPoint(p, whole, 1e-14);
  }
  deleteAll(pieces);
}

TEST(DbSplineTest, NullAndBadDataAnswerStatuses)
{
  AcDbSpline empty;
  EXPECT_TRUE(empty.isNull());
  double t = 0;
  AcGePoint3d p;
  AcGeVector3d v;
  AcDbVoidPtrArray pieces;
  AcDbSpline* copy = nullptr;
  // Without geometry the curve queries answer eDegenerateGeometry, while the extents, fit points
  // and control points have statuses of their own.
  EXPECT_EQ(empty.getStartParam(t), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getPointAtParam(0.0, p), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getParamAtPoint(p, t), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getDistAtParam(0.0, t), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getFirstDeriv(0.0, v), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getClosestPointTo(p, p), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getSplitCurves(AcGeDoubleArray(), pieces), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getSpline(copy), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.reverseCurve(), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getArea(t), Acad::eDegenerateGeometry);
  AcDbExtents ext;
  EXPECT_EQ(empty.getGeomExtents(ext), Acad::eInvalidExtents);
  EXPECT_TRUE(drawn(&empty).empty());
  EXPECT_EQ(empty.getFitPointAt(0, p), Acad::eNotApplicable);
  EXPECT_EQ(empty.getControlPointAt(0, p), Acad::eInvalidIndex);

  // Data that do not fit together leave the spline as it was.
  AcGeDoubleArray badKnots;
  badKnots.append(0.0);
  badKnots.append(1.0);
  // A cubic needs at least four control points and four more knots than points. Two of each cannot
  // make one.
  EXPECT_EQ(empty.setNurbsData(3, false, false, false, points({{0, 0, 0}, {1, 0, 0}}), badKnots, AcGeDoubleArray()),
            Acad::eInvalidInput);
  EXPECT_TRUE(empty.isNull());
  // Two equal neighbours have no chord between them and so no parameters of their own. The zero
  // vector passed for the tangents means that none are given.
  EXPECT_EQ(empty.setFitData(points({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}), 3, 0.0, v, v), Acad::eInvalidInput);
  EXPECT_EQ(empty.setFitData(points({{0, 0, 0}, {1, 0, 0}}), 0, 0.0, v, v), Acad::eInvalidInput);
  // The constructor returns no status, so unusable points show only as a null spline.
  AcDbSpline single(points({{1, 2, 3}}));
  EXPECT_TRUE(single.isNull());

  // A null spline files and reads back as null.
  auto back = dwgCopy(empty);
  EXPECT_TRUE(back->isNull());
  EXPECT_TRUE(dxfCopy(empty)->isNull());
}

TEST(DbSplineTest, FitPointsOfOtherDegrees)
{
  // A zero vector stands for a tangent that is not given.
  const AcGeVector3d none;
  // Degree 1: straight from point to point, the parameter the distance.
  AcDbSpline linear;
  ASSERT_EQ(linear.setFitData(points({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}), 1, 0.0, none, none), Acad::eOk);
  EXPECT_EQ(linear.degree(), 1);
  AcGePoint3d p;
  // The first chord is 1 long, so parameter 2 lies 1 into the second one, at (1, 1, 0).
  linear.getPointAtParam(2.0, p);
  expectPoint(p, AcGePoint3d(1, 1, 0), 1e-15);

  // Degree 2 (order 3) through four points, at their chord parameters.
  const AcGePoint3dArray fit = points({{0, 0, 0}, {3, 4, 0}, {6, 0, 0}, {6, -4, 3}});
  // The constructor takes the order, 3, where setFitData above takes the degree.
  AcDbSpline quadratic(fit, 3);
  ASSERT_FALSE(quadratic.isNull());
  EXPECT_EQ(quadratic.degree(), 2);
  // The three chords, (3, 4, 0), (3, -4, 0) and (0, -4, 3), are each 5 long.
  const double u[4] = {0.0, 5.0, 10.0, 15.0};
  for (int i = 0; i < 4; ++i) {
    quadratic.getPointAtParam(u[i], p);
    expectPoint(p, fit[i], 1e-12);
  }
  int degree = 0;
  double tol;
  Adesk::Boolean tangents;
  AcGeVector3d t0, t1;
  AcGePoint3dArray got;
  quadratic.getFitData(got, degree, tol, tangents, t0, t1);
  EXPECT_EQ(degree, 2);
  // The fit degree has to be filed with the points, or the copy would report another one.
  auto copy = dwgCopy(quadratic);
  copy->getFitData(got, degree, tol, tangents, t0, t1);
  EXPECT_EQ(degree, 2);

  // More degree than the points allow: one less than their number.
  AcDbSpline capped(points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), 6);
  ASSERT_FALSE(capped.isNull());
  EXPECT_EQ(capped.degree(), 2);
}

TEST(DbSplineTest, DwgAndDxfRoundTrips)
{
  AcDbSpline fit(points({{0, 0, 0}, {1, 2, 0.5}, {3, 1, 1}, {4, 4, 0}}), AcGeVector3d(1, 1, 0),
                 AcGeVector3d(0, 1, 0), 4, 0.0);
  fit.setColorIndex(4);
  // Compares two splines by control points, knots and weights without tolerance, and by the
  // presence and number of the fit points. An ASSERT in here leaves only this lambda and the test
  // goes on with the next copy.
  const auto checkSame = [](const AcDbSpline& a, const AcDbSpline& b) {
    int d1, d2;
    Adesk::Boolean r1, r2, c1, c2, p1, p2;
    AcGePoint3dArray pts1, pts2;
    AcGeDoubleArray k1, k2, w1, w2;
    double pt1, pt2, kt1, kt2;
    a.getNurbsData(d1, r1, c1, p1, pts1, k1, w1, pt1, kt1);
    b.getNurbsData(d2, r2, c2, p2, pts2, k2, w2, pt2, kt2);
    EXPECT_EQ(d1, d2);
    // Covers both kinds of spline, with empty weight arrays for those that are not rational.
    EXPECT_EQ(r1, r2);
    ASSERT_EQ(pts1.length(), pts2.length());
    for (int i = 0; i < pts1.length(); ++i)
      expectPoint(pts1[i], pts2[i], 0.0);
    ASSERT_EQ(k1.length(), k2.length());
    for (int i = 0; i < k1.length(); ++i)
      EXPECT_EQ(k1[i], k2[i]);
    ASSERT_EQ(w1.length(), w2.length());
    for (int i = 0; i < w1.length(); ++i)
      EXPECT_EQ(w1[i], w2[i]);
    EXPECT_EQ(a.hasFitData(), b.hasFitData());
    EXPECT_EQ(a.numFitPoints(), b.numFitPoints());
    EXPECT_EQ(a.colorIndex(), b.colorIndex());
  };
  checkSame(fit, *dwgCopy(fit));
  checkSame(fit, *dxfCopy(fit));
  auto arc = quarterCircle();
  checkSame(*arc, *dwgCopy(*arc));
  checkSame(*arc, *dxfCopy(*arc));

  const auto items = dxfItems(*arc);
  // Bit 4 marks a rational spline and bit 8 a planar one.
  EXPECT_EQ(groupsOf(items, 70).at(0).value.integer, 4 | 8);
  EXPECT_EQ(groupsOf(items, 71).at(0).value.integer, 2);
  // The knots go out in groups 40 and the weights in groups 41.
  EXPECT_EQ(groupsOf(items, 40).size(), 6u);
  EXPECT_EQ(groupsOf(items, 41).size(), 3u);
  EXPECT_EQ(groupsOf(dxfItems(fit), 11).size(), 4u);
  // One group 12 for the start tangent, next to a group 11 for each of the four fit points.
  EXPECT_EQ(groupsOf(dxfItems(fit), 12).size(), 1u);
}

TEST(DbSplineTest, ReadersRefuseNewerAndBrokenRecords)
{
  auto s = straight();
  plat::MemoryDwgFiler newer(AcDb::kCopyFiler);
  // The base of AcDbSpline is AcDbCurve, so its part goes first. The version written after it is
  // one too high, and the reader has to stop there.
  s->AcDbCurve::dwgOutFields(&newer);
  newer.writeInt16(AcDbSpline::kCurrentVersion + 1);
  newer.rewind();
  AcDbSpline reader;
  EXPECT_EQ(reader.dwgInFields(&newer), Acad::eMakeMeProxy);

  // The counts come ahead of the data they announce, so a reader has to hold them against what
  // really arrives.
  auto items = dxfItems(*s);
  for (auto& item : items)
    if (item.code == 73)
      item.value.integer = 40;  // more control points than follow
  Acad::ErrorStatus es = Acad::eOk;
  dxfRead<AcDbSpline>(items, es);
  EXPECT_EQ(es, Acad::eInvalidDxfCode);

  // Taken afresh, so that only the number of knots is wrong this time.
  items = dxfItems(*s);
  for (auto& item : items)
    if (item.code == 72)
      item.value.integer = 3;  // too few knots for the control points
  std::vector<plat::DxfItem> reordered = items;
  dxfRead<AcDbSpline>(reordered, es);
  EXPECT_EQ(es, Acad::eInvalidDxfCode);
}

TEST(DbSplineTest, OffsetsInThePlane)
{
  // To the right of a straight spline along +x: towards -y.
  auto s = straight();
  AcDbVoidPtrArray offsets;
  // A positive distance goes to the right of the direction of travel, as seen against the normal.
  ASSERT_EQ(s->getOffsetCurves(1.0, offsets), Acad::eOk);
  ASSERT_EQ(offsets.length(), 1);
  // The unique_ptr takes over the offset curve, while the array goes on listing it.
  std::unique_ptr<AcDbSpline> line(static_cast<AcDbSpline*>(offsets[0]));
  AcGePoint3d p;
  line->getStartPoint(p);
  expectPoint(p, AcGePoint3d(0, -1, 0), 1e-12);
  line->getEndPoint(p);
  expectPoint(p, AcGePoint3d(3, -1, 0), 1e-12);
  line->getPointAtParam(1.7, p);
  EXPECT_NEAR(p.y, -1.0, 1e-12);

  // The quarter circle (counter-clockwise about +z) grows outwards.
  offsets.setLogicalLength(0);
  auto arc = quarterCircle();
  ASSERT_EQ(arc->getOffsetCurves(0.5, offsets), Acad::eOk);
  // The array was emptied before, so index 0 is the new curve and not the one that line owns.
  std::unique_ptr<AcDbSpline> bigger(static_cast<AcDbSpline*>(offsets[0]));
  double a = 0, b = 0;
  bigger->getStartParam(a);
  bigger->getEndParam(b);
  for (int i = 0; i <= 50; ++i) {
    // Samples 51 places over the curve's own range, since the offset need not share the parameters
    // of the arc.
    bigger->getPointAtParam(a + (b - a) * i / 50, p);
    // The tolerance is wide because the offset only approximates the circle of radius 1 + 0.5.
    EXPECT_NEAR(p.distanceTo(AcGePoint3d::kOrigin), 1.5, 1e-5);
  }

  // A spline in no plane has no offset.
  AcDbSpline twisted(points({{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 0, 2}}));
  offsets.setLogicalLength(0);
  EXPECT_EQ(twisted.getOffsetCurves(1.0, offsets), Acad::eNotPlanar);
  // A refused call must not leave a curve behind that nobody would delete.
  EXPECT_EQ(offsets.length(), 0);
}

TEST(DbSplineTest, ExtendContinuesTheEndPieces)
{
  // The straight spline goes on straight at both ends.
  auto s = straight();
  // The value decides which end grows: 5 lies past the end at 3, and -1 below lies before the
  // start at 0.
  ASSERT_EQ(s->extend(5.0), Acad::eOk);
  AcGePoint3d p;
  s->getEndPoint(p);
  expectPoint(p, AcGePoint3d(5, 0, 0), 1e-12);
  ASSERT_EQ(s->extend(-1.0), Acad::eOk);
  double start = 0;
  s->getStartParam(start);
  EXPECT_DOUBLE_EQ(start, -1.0);
  s->getStartPoint(p);
  expectPoint(p, AcGePoint3d(-1, 0, 0), 1e-12);
  s->getPointAtParam(2.0, p);  // the old points keep their parameters
  expectPoint(p, AcGePoint3d(2, 0, 0), 1e-12);
  // The fit points describe only the old part of the curve, so they are dropped.
  EXPECT_FALSE(s->hasFitData());
  // The range is now -1 to 5, and a parameter inside it extends nothing.
  EXPECT_EQ(s->extend(1.0), Acad::eInvalidInput);

  // The rational quarter circle continues round the circle.
  auto arc = quarterCircle();
  // The arc ran from 0 to 1. Extending its rational form, weights included, keeps the new part on
  // the same circle.
  ASSERT_EQ(arc->extend(1.5), Acad::eOk);
  for (int i = 0; i <= 30; ++i) {
    arc->getPointAtParam(1.5 * i / 30, p);
    EXPECT_NEAR(p.distanceTo(AcGePoint3d::kOrigin), 1.0, 1e-12);
  }
  arc->getEndPoint(p);
  // The old end lay on x = 0, so a negative x shows that the arc went on past 90 degrees.
  EXPECT_LT(p.x, 0.0);
}

TEST(DbSplineTest, ExtendToAPointOnTheContinuation)
{
  // Round the circle at either end of the quarter, to exact points.
  auto arc = quarterCircle();
  // The points at 120 and -30 degrees on the unit circle, 30 degrees beyond either end of the
  // quarter.
  const AcGePoint3d at120(-0.5, std::sqrt(0.75), 0);
  const AcGePoint3d atMinus30(std::sqrt(0.75), -0.5, 0);
  // The flag chooses the end: false extends at the end point, true at the start point.
  ASSERT_EQ(arc->extend(Adesk::kFalse, at120), Acad::eOk);
  ASSERT_EQ(arc->extend(Adesk::kTrue, atMinus30), Acad::eOk);
  AcGePoint3d p;
  arc->getEndPoint(p);
  expectPoint(p, at120, 1e-12);
  arc->getStartPoint(p);
  expectPoint(p, atMinus30, 1e-12);
  double start = 0, end = 0, length = 0;
  arc->getStartParam(start);
  arc->getEndParam(end);
  ASSERT_EQ(arc->getDistAtParam(end, length), Acad::eOk);
  // Distances count from the new start, so the one at the end parameter covers all 150 degrees,
  // about 2.618.
  EXPECT_NEAR(length, kPi * 150 / 180, 1e-9);
  arc->getPointAtParam(0.5, p);  // the old quarter keeps its parameters
  expectPoint(p, AcGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0), 1e-12);
  // The new parts take parameters outside 0 to 1, which leaves those of the old quarter alone.
  EXPECT_LT(start, 0.0);
  EXPECT_GT(end, 1.0);

  // Off the continuation, at the end itself or behind it: refused, the
  // spline unchanged.
  auto s = straight();
  // The curve goes on along the x axis, and (6, 1, 0) lies one unit beside it.
  EXPECT_EQ(s->extend(Adesk::kFalse, AcGePoint3d(6, 1, 0)), Acad::eInvalidInput);
  EXPECT_EQ(s->extend(Adesk::kFalse, AcGePoint3d(3, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(s->extend(Adesk::kFalse, AcGePoint3d(2, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(s->extend(Adesk::kTrue, AcGePoint3d(1, 0, 0)), Acad::eInvalidInput);
  // A successful extend drops the fit data, so finding them here shows that the refused calls
  // changed nothing.
  EXPECT_TRUE(s->hasFitData());
  ASSERT_EQ(s->extend(Adesk::kFalse, AcGePoint3d(7, 0, 0)), Acad::eOk);
  ASSERT_EQ(s->extend(Adesk::kTrue, AcGePoint3d(-2, 0, 0)), Acad::eOk);
  s->getStartParam(start);
  s->getEndParam(end);
  // The parameter is still the distance along the line, so the new ends lie at -2 and 7.
  EXPECT_NEAR(start, -2.0, 1e-12);
  EXPECT_NEAR(end, 7.0, 1e-12);

  AcDbSpline empty;
  EXPECT_EQ(empty.extend(Adesk::kFalse, p), Acad::eDegenerateGeometry);
}
