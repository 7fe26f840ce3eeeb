/*
 * Checks arcs and circles through the curve calls: parameters, derivatives, splitting, offsets,
 * extension, transforms, grips, filing, drawing and projection. Expected values are worked out by
 * hand, for the arcs mostly from the quarter arc of makeArc, and for the circles from one of
 * radius 3 about (1, 1, 0). Calls that hand back new curves leave them to the test, which deletes
 * them.
 */
#include "CurveTestUtil.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbellipse.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>

using namespace curvetest;

namespace {

const double kPi = std::acos(-1.0);
const double kR2 = std::sqrt(2.0);

// The quarter arc of radius 2 about the origin from (2,0,0) to (0,2,0).
AcDbArc makeArc()
{
  return AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 0.0, kPi / 2);
}

}  // namespace

TEST(ArcTest, ParametersAreAngles)
{
  AcDbArc arc = makeArc();
  struct Row {
    double param;
    AcGePoint3d point;
    double dist;
  };
  // The distance along the arc is radius times angle: at pi/4 it is 2 * pi/4 = pi/2, and the point
  // is 2 * (cos 45, sin 45) degrees, or (sqrt 2, sqrt 2).
  const Row rows[] = {{0.0, {2, 0, 0}, 0.0}, {kPi / 4, {kR2, kR2, 0}, kPi / 2}, {kPi / 2, {0, 2, 0}, kPi}};
  for (const Row& r : rows) {
    AcGePoint3d pt;
    ASSERT_EQ(arc.getPointAtParam(r.param, pt), Acad::eOk);
    EXPECT_POINT_EQ(pt, r.point);
    // Starts at a value outside the arc, so a call that answers eOk without writing a result fails
    // the comparison.
    double back = -1;
    ASSERT_EQ(arc.getParamAtPoint(r.point, back), Acad::eOk);
    EXPECT_NEAR(back, r.param, 1e-12);
    double dist = -1;
    ASSERT_EQ(arc.getDistAtParam(r.param, dist), Acad::eOk);
    EXPECT_NEAR(dist, r.dist, 1e-12);
    ASSERT_EQ(arc.getParamAtDist(r.dist, back), Acad::eOk);
    EXPECT_NEAR(back, r.param, 1e-12);
  }
  double p = 0;
  AcGePoint3d pt;
  EXPECT_EQ(arc.getParamAtPoint(AcGePoint3d(0, -2, 0), p), Acad::eInvalidInput);  // on the circle only
  // This point is sqrt 2 from the centre, inside the circle of radius 2. The one before it has the
  // right distance but lies at 3pi/2, outside the arc's range.
  EXPECT_EQ(arc.getParamAtPoint(AcGePoint3d(1, 1, 0), p), Acad::eInvalidInput);
  EXPECT_EQ(arc.getPointAtParam(kPi, pt), Acad::eInvalidInput);
  // The arc is pi long, about 3.14, so a distance of 4 runs past its end.
  EXPECT_EQ(arc.getParamAtDist(4.0, p), Acad::eInvalidInput);
  ASSERT_EQ(arc.getEndPoint(pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(0, 2, 0));

  AcGeVector3d d;
  // The derivatives are by the angle, not by length: 2 * (-sin, cos) at 0 gives (0, 2, 0), and the
  // second, -2 * (cos, sin) at pi/2, gives (0, -2, 0).
  ASSERT_EQ(arc.getFirstDeriv(0.0, d), Acad::eOk);
  EXPECT_VECTOR_EQ(d, AcGeVector3d(0, 2, 0));
  ASSERT_EQ(arc.getSecondDeriv(AcGePoint3d(0, 2, 0), d), Acad::eOk);
  EXPECT_VECTOR_EQ(d, AcGeVector3d(0, -2, 0));

  double area = 0;
  ASSERT_EQ(arc.getArea(area), Acad::eOk);
  // The area between the arc and its chord: the quarter sector of pi less the triangle of 2 with
  // the centre.
  EXPECT_NEAR(area, 2.0 * (kPi / 2 - 1.0), 1e-12);
  EXPECT_NEAR(arc.length(), kPi, 1e-12);

  // An arc across the zero angle: parameters run on past 2pi.
  AcDbArc wrapped(AcGePoint3d(), 1.0, 3 * kPi / 2, kPi / 2);
  // The end angle pi/2 is below the start 3pi/2, so a full turn is added: 5pi/2. The point at
  // angle zero is therefore met at 2pi, as 0 lies outside the range.
  ASSERT_EQ(wrapped.getEndParam(p), Acad::eOk);
  EXPECT_NEAR(p, 5 * kPi / 2, 1e-12);
  ASSERT_EQ(wrapped.getParamAtPoint(AcGePoint3d(1, 0, 0), p), Acad::eOk);
  EXPECT_NEAR(p, 2 * kPi, 1e-12);
}

TEST(ArcTest, ClosestPointsSplitOffsetExtend)
{
  AcDbArc arc = makeArc();
  AcGePoint3d pt;
  // The height of 7 drops out and the direction at 45 degrees falls within the arc.
  ASSERT_EQ(arc.getClosestPointTo(AcGePoint3d(3, 3, 7), pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(kR2, kR2, 0));
  // The direction of (5, -1) is a little below the x axis, off the arc, so the nearer end is the
  // answer. With the extend flag the whole circle counts, giving 2 * (5, -1) / sqrt 26.
  ASSERT_EQ(arc.getClosestPointTo(AcGePoint3d(5, -1, 0), pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(2, 0, 0));
  ASSERT_EQ(arc.getClosestPointTo(AcGePoint3d(5, -1, 0), pt, Adesk::kTrue), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(10 / std::sqrt(26.0), -2 / std::sqrt(26.0), 0));
  // Seen along the normal, through the base's numeric search.
  ASSERT_EQ(arc.getClosestPointTo(AcGePoint3d(3, 3, 7), AcGeVector3d::kZAxis, pt), Acad::eOk);
  // A search by steps gets less close than the direct formula, so the tolerance is wider here.
  EXPECT_NEAR(pt.x, kR2, 1e-7);
  EXPECT_NEAR(pt.y, kR2, 1e-7);

  AcGeDoubleArray params;
  params.append(kPi / 4);
  AcDbVoidPtrArray pieces;
  // One parameter inside the arc gives two pieces, in the order of the arc, that meet at pi/4.
  ASSERT_EQ(arc.getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  auto* a = static_cast<AcDbArc*>(pieces[0]);
  auto* b = static_cast<AcDbArc*>(pieces[1]);
  EXPECT_NEAR(a->startAngle(), 0.0, 1e-12);
  EXPECT_NEAR(a->endAngle(), kPi / 4, 1e-12);
  EXPECT_NEAR(b->startAngle(), kPi / 4, 1e-12);
  EXPECT_NEAR(b->endAngle(), kPi / 2, 1e-12);
  delete a;
  delete b;

  AcDbVoidPtrArray offsets;
  ASSERT_EQ(arc.getOffsetCurves(1.0, offsets), Acad::eOk);
  ASSERT_EQ(offsets.length(), 1);
  // A positive distance goes away from the centre: 2 + 1 = 3. The distance -2 below would leave a
  // radius of 0 and is refused.
  EXPECT_DOUBLE_EQ(static_cast<AcDbArc*>(offsets[0])->radius(), 3.0);
  delete static_cast<AcDbArc*>(offsets[0]);
  // Emptied first, so that the length checked below shows whether the failed call added anything.
  offsets.setLogicalLength(0);
  EXPECT_EQ(arc.getOffsetCurves(-2.0, offsets), Acad::eDegenerateGeometry);
  EXPECT_EQ(offsets.length(), 0);

  // pi/4 is inside the arc, and extend does not shorten a curve; pi is beyond the end and becomes
  // the new end angle.
  EXPECT_EQ(arc.extend(kPi / 4), Acad::eInvalidInput);
  ASSERT_EQ(arc.extend(kPi), Acad::eOk);
  EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);
  EXPECT_EQ(arc.extend(Adesk::kTrue, AcGePoint3d(1, 1, 0)), Acad::eInvalidInput);  // off the circle
  // With the flag true the start moves instead of the end. The new point is at 7pi/4, and from
  // there to pi across the zero angle is pi/4 + pi = 5pi/4.
  ASSERT_EQ(arc.extend(Adesk::kTrue, AcGePoint3d(kR2, -kR2, 0)), Acad::eOk);
  EXPECT_NEAR(arc.startAngle(), 7 * kPi / 4, 1e-12);
  EXPECT_NEAR(arc.totalAngle(), 5 * kPi / 4, 1e-12);
  EXPECT_EQ(arc.extend(3 * kPi), Acad::eInvalidInput);  // a full turn and more
}

TEST(ArcTest, ReverseAndTransform)
{
  AcDbArc arc = makeArc();
  // Reversing turns the normal over, so the same quarter is run the other way: the ends change
  // places and the angle between them stays pi/2.
  ASSERT_EQ(arc.reverseCurve(), Acad::eOk);
  EXPECT_VECTOR_EQ(arc.normal(), AcGeVector3d(0, 0, -1));
  AcGePoint3d pt;
  arc.getStartPoint(pt);
  EXPECT_POINT_EQ(pt, AcGePoint3d(0, 2, 0));
  arc.getEndPoint(pt);
  EXPECT_POINT_EQ(pt, AcGePoint3d(2, 0, 0));
  EXPECT_NEAR(arc.totalAngle(), kPi / 2, 1e-12);

  // Mirrored in the YZ plane the arc keeps its normal and runs from the
  // image of its end to the image of its start.
  AcDbArc mirrored = makeArc();
  // x changes sign: the start (2, 0, 0) goes to (-2, 0, 0) and the end (0, 2, 0) stays.
  // Counterclockwise about z the arc must now begin at the old end, at pi/2, and finish at pi.
  ASSERT_EQ(mirrored.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(), AcGeVector3d::kXAxis))), Acad::eOk);
  EXPECT_VECTOR_EQ(mirrored.normal(), AcGeVector3d::kZAxis);
  EXPECT_NEAR(mirrored.startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(mirrored.endAngle(), kPi, 1e-12);

  AcDbArc moved = makeArc();
  // Scaling makes the radius 6, and the quarter turn about x takes y to z and z to -y. So the end
  // (0, 2, 0) goes to (0, 0, 6) and the normal to (0, -1, 0).
  AcGeMatrix3d m = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis) * AcGeMatrix3d::scaling(3.0);
  ASSERT_EQ(moved.transformBy(m), Acad::eOk);
  EXPECT_DOUBLE_EQ(moved.radius(), 6.0);
  EXPECT_VECTOR_EQ(moved.normal(), AcGeVector3d(0, -1, 0));
  moved.getStartPoint(pt);
  EXPECT_POINT_EQ(pt, AcGePoint3d(6, 0, 0));
  moved.getEndPoint(pt);
  EXPECT_POINT_EQ(pt, AcGePoint3d(0, 0, 6));

  AcGeMatrix3d squash;
  // Halves y alone. This arc has y = 0 throughout, so its shape would not change, yet a matrix of
  // uneven scale is still refused, and the radius shows that the arc was left as it was.
  squash(1, 1) = 0.5;
  EXPECT_EQ(moved.transformBy(squash), Acad::eNotApplicable);
  EXPECT_DOUBLE_EQ(moved.radius(), 6.0);

  AcDbExtents ext;
  ASSERT_EQ(makeArc().getGeomExtents(ext), Acad::eOk);
  // The box fits the quarter and not the whole circle, which would reach from -2 to 2.
  EXPECT_POINT_EQ(ext.minPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_POINT_EQ(ext.maxPoint(), AcGePoint3d(2, 2, 0));
}

TEST(ArcTest, GripsAndOsnaps)
{
  AcDbArc arc = makeArc();
  AcGePoint3dArray grips;
  AcDbIntArray modes;
  AcDbIntArray ids;
  ASSERT_EQ(arc.getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 4);
  EXPECT_POINT_EQ(grips[1], AcGePoint3d(kR2, kR2, 0));
  EXPECT_POINT_EQ(grips[3], AcGePoint3d(0, 0, 0));
  // Dragging the middle grip outwards lays the arc through the new point.
  AcDbIntArray mid;
  mid.append(1);
  // Takes the middle grip from (sqrt 2, sqrt 2) to (2, 2) while the ends stay. The circle through
  // the three points has its centre at (1, 1) and a radius of sqrt 2.
  const AcGeVector3d out(2 - kR2, 2 - kR2, 0);
  ASSERT_EQ(arc.moveGripPointsAt(mid, out), Acad::eOk);
  AcGePoint3d pt;
  arc.getStartPoint(pt);
  EXPECT_POINT_EQ(pt, AcGePoint3d(2, 0, 0));
  arc.getEndPoint(pt);
  EXPECT_POINT_EQ(pt, AcGePoint3d(0, 2, 0));
  EXPECT_VECTOR_EQ(arc.normal(), AcGeVector3d::kZAxis);
  // The centre has moved, so the old angles no longer hold; halfway is taken from the arc's new
  // start and total angle.
  ASSERT_EQ(arc.getPointAtParam(arc.startAngle() + arc.totalAngle() / 2, pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(2, 2, 0));

  AcGePoint3dArray snaps;
  ASSERT_EQ(makeArc().getOsnapPoints(AcDb::kOsModeQuad, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
            Acad::eOk);
  // The quadrant points at 0 and pi/2 are the arc's own ends; those at pi and 3pi/2 are off it and
  // left out.
  ASSERT_EQ(snaps.length(), 2);  // the quadrant points on the arc
  EXPECT_POINT_EQ(snaps[1], AcGePoint3d(0, 2, 0));
}

TEST(ArcTest, FilesDwgAndDxfWithThePlaneSystem)
{
  // The downward normal and a centre off the origin make the plane system differ from the world's,
  // so a missed conversion shows in the results.
  AcDbArc arc(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, -1), 2.5, kPi / 6, kPi);
  arc.setThickness(0.5);
  auto copy = dwgRoundTrip(arc);
  // DWG keeps the doubles as they are, so the copy is compared exactly. DXF goes through degrees
  // and plane coordinates and gets a small tolerance further down.
  EXPECT_EQ(copy->center(), arc.center());
  EXPECT_EQ(copy->normal(), arc.normal());
  EXPECT_EQ(copy->radius(), 2.5);
  EXPECT_EQ(copy->startAngle(), kPi / 6);
  EXPECT_EQ(copy->endAngle(), kPi);
  EXPECT_EQ(copy->thickness(), 0.5);
  EXPECT_EQ(readNewerVersion(arc), Acad::eMakeMeProxy);

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  auto fromDxf = dxfRoundTrip(arc, &dxf);
  EXPECT_POINT_EQ(fromDxf->center(), arc.center());
  EXPECT_VECTOR_EQ(fromDxf->normal(), arc.normal());
  EXPECT_NEAR(fromDxf->startAngle(), kPi / 6, 1e-14);
  EXPECT_NEAR(fromDxf->endAngle(), kPi, 1e-14);
  const std::vector<int> codes = codesOf(dxf);
  // Compares just the tail of the list, the codes of the arc itself. The positions used below
  // count back from the same end: the centre is sixth from last, the angles are the last two.
  EXPECT_EQ(std::vector<int>(codes.end() - 8, codes.end()), (std::vector<int>{100, 39, 10, 40, 210, 100, 50, 51}));
  // The centre is filed in the arc's plane system, angles in degrees.
  const auto& items = dxf.items();
  const double* centre = items[items.size() - 6].value.coords;
  // For the normal (0, 0, -1) the arbitrary-axis rule gives the x axis (-1, 0, 0) and the y axis
  // (0, 1, 0), so (1, 2, 3) becomes (-1, 2, -3).
  EXPECT_POINT_EQ(AcGePoint3d(centre[0], centre[1], centre[2]), AcGePoint3d(-1, 2, -3));
  EXPECT_NEAR(items[items.size() - 2].value.coords[0], 30.0, 1e-12);
  EXPECT_NEAR(items.back().value.coords[0], 180.0, 1e-12);
}

TEST(ArcTest, Draws)
{
  AcDbArc arc = makeArc();
  const plat::gi::DisplayList list = drawn(&arc);
  ASSERT_EQ(list.size(), 1u);
  const auto* drawnArc = std::get_if<plat::gi::Arc>(&list[0].primitive);
  ASSERT_NE(drawnArc, nullptr);
  // The sign of the sweep is left open here; the two end points below settle which way the arc
  // runs.
  EXPECT_NEAR(std::fabs(drawnArc->sweep), kPi / 2, 1e-12);
  EXPECT_POINT_EQ(drawnArc->pointAt(drawnArc->start), AcGePoint3d(2, 0, 0));
  EXPECT_POINT_EQ(drawnArc->pointAt(drawnArc->start + drawnArc->sweep), AcGePoint3d(0, 2, 0));
}

TEST(CircleTest, CurveProtocol)
{
  AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 3.0);
  EXPECT_TRUE(circle.isClosed());
  AcGePoint3d pt;
  double p = 0;
  ASSERT_EQ(circle.getPointAtParam(kPi / 2, pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(1, 4, 0));
  // The point is straight below the centre (1, 1), at three quarters of a turn.
  ASSERT_EQ(circle.getParamAtPoint(AcGePoint3d(1, -2, 0), p), Acad::eOk);
  EXPECT_NEAR(p, 3 * kPi / 2, 1e-12);
  // p takes the distance here, not a parameter: radius 3 times pi.
  ASSERT_EQ(circle.getDistAtParam(kPi, p), Acad::eOk);
  EXPECT_NEAR(p, 3 * kPi, 1e-12);
  EXPECT_EQ(circle.getParamAtPoint(AcGePoint3d(1, 1, 0), p), Acad::eInvalidInput);
  ASSERT_EQ(circle.getParamAtDist(1.5 * kPi, p), Acad::eOk);
  EXPECT_NEAR(p, kPi / 2, 1e-12);
  // Derivatives by the angle, in the plane system of the normal: about z,
  // and about x (whose plane axes are world y and z).
  const AcDbCircle upright(AcGePoint3d(1, 1, 0), AcGeVector3d::kXAxis, 3.0);
  struct Row {
    const AcDbCircle* c;
    double param;
    AcGePoint3d point;
    AcGeVector3d first, second;
  };
  // The second derivative points from the curve point to the centre and is as long as the radius:
  // from (1, 4, 0) that is (0, -3, 0). For upright, angle 0 lies along world y and pi/2 along
  // world z.
  const Row rows[] = {{&circle, kPi / 2, {1, 4, 0}, {-3, 0, 0}, {0, -3, 0}},
                      {&circle, kPi, {-2, 1, 0}, {0, -3, 0}, {3, 0, 0}},
                      {&upright, 0.0, {1, 4, 0}, {0, 0, 3}, {0, -3, 0}},
                      {&upright, kPi / 2, {1, 1, 3}, {0, -3, 0}, {0, 0, -3}}};
  for (const Row& r : rows) {
    AcGeVector3d d1, d2;
    ASSERT_EQ(r.c->getPointAtParam(r.param, pt), Acad::eOk);
    EXPECT_POINT_EQ(pt, r.point);
    ASSERT_EQ(r.c->getFirstDeriv(r.param, d1), Acad::eOk);
    // Asked by point where the first derivative is asked by parameter, so both ways in are
    // covered.
    ASSERT_EQ(r.c->getSecondDeriv(r.point, d2), Acad::eOk);
    EXPECT_VECTOR_EQ(d1, r.first);
    EXPECT_VECTOR_EQ(d2, r.second);
  }
  double area = 0;
  ASSERT_EQ(circle.getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 9 * kPi, 1e-12);
  ASSERT_EQ(circle.getClosestPointTo(AcGePoint3d(1, 10, 5), pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(1, 4, 0));
  EXPECT_EQ(circle.extend(1.0), Acad::eNotApplicable);
  EXPECT_EQ(circle.setRadius(0.0), Acad::eInvalidInput);

  AcGeDoubleArray params;
  // The cuts are given out of order on purpose of the check below: the pieces still come in rising
  // order. Two cuts in a closed curve make two pieces, and the second runs across the zero angle
  // from 3pi/2 to pi/2.
  params.append(3 * kPi / 2);
  params.append(kPi / 2);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(circle.getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  auto* left = static_cast<AcDbArc*>(pieces[0]);
  auto* right = static_cast<AcDbArc*>(pieces[1]);
  EXPECT_NEAR(left->startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(left->endAngle(), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(right->startAngle(), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(right->endAngle(), kPi / 2, 1e-12);
  EXPECT_POINT_EQ(right->center(), AcGePoint3d(1, 1, 0));
  delete left;
  delete right;

  AcDbVoidPtrArray offsets;
  // The given normal is opposite to the circle's own, which turns the sign of the distance round:
  // 3 - 1 = 2.
  ASSERT_EQ(circle.getOffsetCurvesGivenPlaneNormal(AcGeVector3d(0, 0, -1), 1.0, offsets), Acad::eOk);
  EXPECT_DOUBLE_EQ(static_cast<AcDbCircle*>(offsets[0])->radius(), 2.0);
  delete static_cast<AcDbCircle*>(offsets[0]);

  AcDbCurve* projected = nullptr;
  // To reach z = 5 along (1, 0, 1) the centre moves 5 in x as well, from (1, 1, 0) to (6, 1, 5).
  // The plane is parallel to the circle, so the result is a circle again.
  ASSERT_EQ(circle.getProjectedCurve(AcGePlane(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis), AcGeVector3d(1, 0, 1),
                                     projected),
            Acad::eOk);
  EXPECT_POINT_EQ(static_cast<AcDbCircle*>(projected)->center(), AcGePoint3d(6, 1, 5));
  delete projected;
  // Seen edge on there is no curve.
  EXPECT_EQ(circle.getOrthoProjectedCurve(AcGePlane(AcGePoint3d(), AcGeVector3d::kXAxis), projected),
            Acad::eInvalidInput);

  ASSERT_EQ(circle.reverseCurve(), Acad::eOk);
  ASSERT_EQ(circle.getStartPoint(pt), Acad::eOk);
  // With the normal turned down, the plane's x axis is world -x, so angle 0 is now at 1 - 3 = -2.
  EXPECT_POINT_EQ(pt, AcGePoint3d(-2, 1, 0));
}

TEST(CircleTest, GripsExtentsFilingDrawing)
{
  AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 3.0);
  AcDbExtents ext;
  ASSERT_EQ(circle.getGeomExtents(ext), Acad::eOk);
  EXPECT_POINT_EQ(ext.minPoint(), AcGePoint3d(-2, -2, 0));
  EXPECT_POINT_EQ(ext.maxPoint(), AcGePoint3d(4, 4, 0));

  AcGePoint3dArray grips;
  AcDbIntArray modes;
  AcDbIntArray ids;
  ASSERT_EQ(circle.getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 5);
  EXPECT_POINT_EQ(grips[1], AcGePoint3d(4, 1, 0));
  AcDbIntArray quadrant;
  quadrant.append(1);
  // Pulling the grip at (4, 1, 0) out by 1 changes the radius from 3 to 4 and leaves the centre.
  // The centre grip further down moves the circle and keeps its size.
  ASSERT_EQ(circle.moveGripPointsAt(quadrant, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_DOUBLE_EQ(circle.radius(), 4.0);
  AcDbIntArray centre;
  centre.append(0);
  ASSERT_EQ(circle.moveGripPointsAt(centre, AcGeVector3d(0, 1, 0)), Acad::eOk);
  EXPECT_POINT_EQ(circle.center(), AcGePoint3d(1, 2, 0));

  circle.setThickness(2.0);
  auto copy = dwgRoundTrip(circle);
  EXPECT_EQ(copy->center(), circle.center());
  EXPECT_EQ(copy->radius(), 4.0);
  EXPECT_EQ(copy->thickness(), 2.0);
  EXPECT_EQ(readNewerVersion(circle), Acad::eMakeMeProxy);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  auto fromDxf = dxfRoundTrip(circle, &dxf);
  EXPECT_EQ(fromDxf->center(), circle.center());
  EXPECT_EQ(fromDxf->radius(), 4.0);
  const std::vector<int> codes = codesOf(dxf);
  // The normal is the z axis here, and code 210, which the arc with its downward normal files,
  // does not appear after 40.
  EXPECT_EQ(std::vector<int>(codes.end() - 4, codes.end()), (std::vector<int>{100, 39, 10, 40}));

  const plat::gi::DisplayList list = drawn(&circle);
  ASSERT_EQ(list.size(), 1u);
  const auto* drawnArc = std::get_if<plat::gi::Arc>(&list[0].primitive);
  ASSERT_NE(drawnArc, nullptr);
  EXPECT_POINT_EQ(drawnArc->center, AcGePoint3d(1, 2, 0));
  EXPECT_NEAR(std::fabs(drawnArc->sweep), 2 * kPi, 1e-12);
  EXPECT_NEAR(drawnArc->major.length(), 4.0, 1e-12);
  EXPECT_EQ(list[0].traits.thickness, 2.0);
}

TEST(CircleTest, ProjectionsOntoATiltedPlaneAreEllipses)
{
  // The plane leans 45 degrees about y. Lengths along y are kept, so the major radius stays 2, and
  // those along x shrink by cos 45 degrees, so the minor one is sqrt 2.
  const AcGePlane tilted(AcGePoint3d(), AcGeVector3d(1, 0, 1));
  AcDbCircle circle(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, 2.0);
  // A colour of its own shows that the projected curve takes over the properties of its source.
  circle.setColorIndex(2);
  AcDbCurve* projected = nullptr;
  ASSERT_EQ(circle.getOrthoProjectedCurve(tilted, projected), Acad::eOk);
  std::unique_ptr<AcDbCurve> owned(projected);
  auto* ellipse = AcDbEllipse::cast(projected);
  ASSERT_NE(ellipse, nullptr);
  EXPECT_NEAR(ellipse->majorRadius(), 2.0, 1e-12);
  EXPECT_NEAR(ellipse->minorRadius(), std::sqrt(2.0), 1e-12);
  // The centre (1, 0, 0) less its part along the normal, (0.5, 0, 0.5).
  EXPECT_POINT_EQ(ellipse->center(), AcGePoint3d(0.5, 0, -0.5));
  EXPECT_TRUE(ellipse->isClosed());
  EXPECT_EQ(ellipse->colorIndex(), 2);
  double p = 0;
  EXPECT_EQ(ellipse->getParamAtPoint(AcGePoint3d(1.5, 0, -1.5), p), Acad::eOk);  // the image of (3, 0, 0)

  AcDbArc quarter(AcGePoint3d(), 2.0, 0.0, kPi / 2);
  ASSERT_EQ(quarter.getOrthoProjectedCurve(tilted, projected), Acad::eOk);
  // Frees the first projection, so ellipse must not be used from here on.
  owned.reset(projected);
  ASSERT_NE(AcDbEllipse::cast(projected), nullptr);
  AcGePoint3d pt;
  ASSERT_EQ(projected->getStartPoint(pt), Acad::eOk);
  // The start (2, 0, 0) loses (1, 0, 1) along the normal, while the end (0, 2, 0) already lies in
  // the plane and stays.
  EXPECT_POINT_EQ(pt, AcGePoint3d(1, 0, -1));
  ASSERT_EQ(projected->getEndPoint(pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(0, 2, 0));
  // The middle of the parameters is the image of the arc's middle.
  double from = 0, to = 0;
  projected->getStartParam(from);
  projected->getEndParam(to);
  ASSERT_EQ(projected->getPointAtParam(0.5 * (from + to), pt), Acad::eOk);
  // The arc's middle (sqrt 2, sqrt 2, 0) is at distance 1 along the unit normal (h, 0, h), so its
  // image is the point less that vector.
  const double h = std::sqrt(0.5);
  EXPECT_POINT_EQ(pt, AcGePoint3d(std::sqrt(2.0) - h, std::sqrt(2.0), -h));
}
