/*
 * Checks where pairs of curves meet, with and without extension and when projected onto a plane,
 * and that curves without proper geometry still answer their queries. `hits` runs one query and
 * sorts the points, and `expectHits` compares them with a list one by one, so expected points must
 * be written in ascending x, then y, then z. The comparison of a polyline with its exploded pieces
 * goes around both helpers, because there the order of the points and their last bits matter too.
 */
#include "CurveTestUtil.h"
#include "DbTestClasses.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbellipse.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbray.h"
#include "db/dbspline.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace curvetest;

namespace {

const double kPi = std::acos(-1.0);

std::vector<AcGePoint3d> hits(const AcDbEntity& a, const AcDbEntity& b, AcDb::Intersect type = AcDb::kOnBothOperands)
{
  AcGePoint3dArray points;
  EXPECT_EQ(a.intersectWith(&b, type, points), Acad::eOk);
  std::vector<AcGePoint3d> out;
  for (int i = 0; i < points.length(); ++i)
    out.push_back(points[i]);
  std::sort(out.begin(), out.end(), [](const AcGePoint3d& p, const AcGePoint3d& q) {
    // The coordinates are compared exactly, so y decides only between points whose x values are
    // identical, and z only when y is identical as well.
    return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
  });
  return out;
}

void expectHits(const std::vector<AcGePoint3d>& got, std::initializer_list<AcGePoint3d> expected)
{
  // The fatal size check keeps got[i] within range in the loop.
  ASSERT_EQ(got.size(), expected.size());
  std::size_t i = 0;
  for (const AcGePoint3d& p : expected)
    EXPECT_POINT_EQ(got[i++], p);
}

// A 10 by 10 square whose right side is replaced by a half circle. Bulge 1.0 over a chord of 10
// gives centre (10,5) and radius 5, so the outline reaches x = 15.
std::unique_ptr<AcDbPolyline> outline()
{
  auto pl = std::make_unique<AcDbPolyline>();
  pl->addVertexAt(0, AcGePoint2d(0, 0));
  pl->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
  pl->addVertexAt(2, AcGePoint2d(10, 10));
  pl->addVertexAt(3, AcGePoint2d(0, 10));
  pl->setClosed(Adesk::kTrue);
  return pl;
}

}  // namespace

TEST(CurveIntersectTest, LinesWithAndWithoutExtension)
{
  AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  AcDbLine b(AcGePoint3d(5, -5, 0), AcGePoint3d(5, 5, 0));
  struct Row {
    AcDb::Intersect type;
    std::size_t count;
  };
  // `a` ends at x = 4 and `b` stands at x = 5, so only lengthening `a` makes them meet.
  // kExtendThis refers to the object the query is called on, which is `a`; extending only the
  // argument changes nothing.
  const Row rows[] = {{AcDb::kOnBothOperands, 0}, {AcDb::kExtendThis, 1}, {AcDb::kExtendArg, 0}, {AcDb::kExtendBoth, 1}};
  for (const Row& r : rows) {
    const auto got = hits(a, b, r.type);
    ASSERT_EQ(got.size(), r.count) << r.type;
    if (r.count == 1)
      EXPECT_POINT_EQ(got[0], AcGePoint3d(5, 0, 0));
  }
  // Skew lines in space do not meet; parallel ones give no single points.
  AcDbLine above(AcGePoint3d(2, -5, 1), AcGePoint3d(2, 5, 1));
  // Seen from above the lines cross at (2,0), but they pass each other one unit apart in z.
  EXPECT_TRUE(hits(a, above).empty());
  // This line lies on `a` from x = 1 to 3; they share a whole stretch, which yields no point.
  AcDbLine along(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0));
  EXPECT_TRUE(hits(a, along).empty());
  // A ray reaches what its base does not.
  AcDbRay ray;
  ray.setBasePoint(AcGePoint3d(5, -10, 0));
  ray.setUnitDir(AcGeVector3d(0, 1, 0));
  // The ray passes x = 5 while `a` stops at 4, so `a`, here the argument, has to be extended.
  expectHits(hits(ray, a, AcDb::kExtendArg), {AcGePoint3d(5, 0, 0)});
}

TEST(CurveIntersectTest, LinesArcsAndCircles)
{
  AcDbLine line(AcGePoint3d(-10, 3, 0), AcGePoint3d(10, 3, 0));
  AcDbCircle circle(AcGePoint3d(), AcGeVector3d::kZAxis, 5.0);
  AcDbArc quarter(AcGePoint3d(), 5.0, 0.0, kPi / 2);
  // At y = 3 a circle of radius 5 has x = +-sqrt(25 - 9) = +-4.
  expectHits(hits(line, circle), {AcGePoint3d(-4, 3, 0), AcGePoint3d(4, 3, 0)});
  expectHits(hits(quarter, line), {AcGePoint3d(4, 3, 0)});
  // Extending an arc completes its circle, which brings in the point at x = -4 that lies outside
  // the quarter.
  expectHits(hits(quarter, line, AcDb::kExtendThis), {AcGePoint3d(-4, 3, 0), AcGePoint3d(4, 3, 0)});
  AcDbLine tangent(AcGePoint3d(-10, 5, 0), AcGePoint3d(10, 5, 0));
  // At a tangent the two solutions coincide and must be reported as one point.
  expectHits(hits(tangent, circle), {AcGePoint3d(0, 5, 0)});

  AcDbCircle other(AcGePoint3d(8, 0, 0), AcGeVector3d::kZAxis, 5.0);
  // The centres are 8 apart, so the common chord is at x = 4 with y = +-sqrt(25 - 16) = +-3.
  expectHits(hits(circle, other), {AcGePoint3d(4, -3, 0), AcGePoint3d(4, 3, 0)});
  // Circles in crossing planes meet where both planes do.
  AcDbCircle upright(AcGePoint3d(), AcGeVector3d::kYAxis, 5.0);
  // The planes z = 0 and y = 0 share the x axis, which both circles cross at -5 and 5.
  expectHits(hits(circle, upright), {AcGePoint3d(-5, 0, 0), AcGePoint3d(5, 0, 0)});
  // A line through the plane of a circle.
  AcDbLine piercing(AcGePoint3d(3, 4, -1), AcGePoint3d(3, 4, 1));
  expectHits(hits(piercing, circle), {AcGePoint3d(3, 4, 0)});
}

TEST(CurveIntersectTest, PolylinesPieceByPiece)
{
  auto owned = outline();
  const AcDbPolyline& pl = *owned;
  AcDbLine across(AcGePoint3d(-5, 5, 0), AcGePoint3d(20, 5, 0));
  // On the right the line meets the bulge at x = 10 + 5 = 15; the straight chord at x = 10 is not
  // part of the outline.
  expectHits(hits(pl, across), {AcGePoint3d(0, 5, 0), AcGePoint3d(15, 5, 0)});
  expectHits(hits(across, pl), {AcGePoint3d(0, 5, 0), AcGePoint3d(15, 5, 0)});
  // Through a vertex: one point.
  AcDbLine diagonal(AcGePoint3d(-1, -1, 0), AcGePoint3d(1, 1, 0));
  // The vertex (0,0) ends the closing segment and starts the first one. Both pieces find it, so
  // the duplicate has to be dropped.
  expectHits(hits(pl, diagonal), {AcGePoint3d(0, 0, 0)});

  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(5, -5, -5), AcGePoint3d(5, 5, 5)})
    points.append(p);
  AcDb3dPolyline slanted(AcDb::k3dSimplePoly, points);
  // Along the slanted line y equals z, so it pierces the outline's plane only at (5,0,0), which
  // lies on the bottom edge.
  expectHits(hits(slanted, pl), {AcGePoint3d(5, 0, 0)});

  // An entity of no standard kind is asked the other way round; one
  // without geometry answers nothing.
  TestEntity unknown;
  AcGePoint3dArray none;
  EXPECT_EQ(across.intersectWith(&unknown, AcDb::kOnBothOperands, none), Acad::eOk);
  EXPECT_EQ(none.length(), 0);
}

TEST(CurveIntersectTest, ProjectedOntoAPlane)
{
  AcDbLine rising(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 10));
  AcDbLine high(AcGePoint3d(5, -5, 3), AcGePoint3d(5, 5, 3));
  EXPECT_TRUE(hits(rising, high).empty());
  AcGePoint3dArray points;
  // A default plane is the xy plane. Projected onto it the lines cross at (5,0), where the first
  // has z = 5 and the second z = 3; the point is reported on the object that was asked.
  ASSERT_EQ(rising.intersectWith(&high, AcDb::kOnBothOperands, AcGePlane(), points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_POINT_EQ(points[0], AcGePoint3d(5, 0, 5));  // on this line

  AcDbCircle lifted(AcGePoint3d(5, 0, 7), AcGeVector3d::kZAxis, 5.0);
  // Emptying the array makes the count below that of the next query alone.
  points.setLogicalLength(0);
  ASSERT_EQ(lifted.intersectWith(&high, AcDb::kOnBothOperands, AcGePlane(), points), Acad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_NEAR(points[0].z, 7.0, 1e-12);
  // The points are (5,-5) and (5,5) in an order that is left open, hence the absolute value.
  EXPECT_NEAR(std::fabs(points[0].y), 5.0, 1e-9);
}

// Every query on curves without geometry answers a status; none crashes.
TEST(DegenerateCurveTest, EveryQueryAnswers)
{
  std::vector<std::unique_ptr<AcDbCurve>> curves;
  curves.emplace_back(new AcDbLine());
  curves.emplace_back(new AcDbArc());
  curves.emplace_back(new AcDbCircle());
  curves.emplace_back(new AcDbRay());
  curves.emplace_back(new AcDbPolyline());
  // One vertex in a closed polyline gives a closing segment that starts and ends at the same
  // point.
  auto single = std::make_unique<AcDbPolyline>();
  single->addVertexAt(0, AcGePoint2d(1, 1));
  single->setClosed(Adesk::kTrue);
  curves.emplace_back(std::move(single));
  // Two equal vertices with bulges leave arcs with no chord, so a radius worked out from the chord
  // would be zero.
  auto twin = std::make_unique<AcDbPolyline>();
  twin->addVertexAt(0, AcGePoint2d(1, 1), 1.0);
  twin->addVertexAt(1, AcGePoint2d(1, 1), -1.0);
  curves.emplace_back(std::move(twin));
  curves.emplace_back(new AcDb2dPolyline());
  curves.emplace_back(new AcDb3dPolyline());
  curves.emplace_back(new AcDbSpline());
  curves.emplace_back(new AcDbEllipse());
  for (const auto& c : curves) {
    double v = 0;
    AcGePoint3d pt;
    AcGeVector3d d;
    AcDbVoidPtrArray out;
    AcGeDoubleArray params;
    params.append(0.5);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 1, 0));
    // Most statuses are ignored on purpose, since getting through the calls is what counts. The
    // calls below such as extend, reverseCurve and transformBy may change the curve, so later
    // queries run on whatever state the earlier ones left.
    c->getStartParam(v);
    c->getEndParam(v);
    c->getStartPoint(pt);
    c->getEndPoint(pt);
    c->getPointAtParam(0.5, pt);
    c->getParamAtPoint(AcGePoint3d(1, 1, 0), v);
    c->getDistAtParam(0.5, v);
    c->getParamAtDist(0.5, v);
    c->getFirstDeriv(0.0, d);
    c->getSecondDeriv(0.0, d);
    c->getClosestPointTo(AcGePoint3d(3, 3, 3), pt, Adesk::kTrue);
    c->getClosestPointTo(AcGePoint3d(3, 3, 3), AcGeVector3d::kZAxis, pt);
    // A successful call fills the array with new entities that belong to the caller. They are
    // deleted and the array emptied before the next query uses it.
    if (c->getOffsetCurves(1.0, out) == Acad::eOk)
      deleteAllPieces(out);
    if (c->getSplitCurves(params, out) == Acad::eOk)
      deleteAllPieces(out);
    if (c->getSplitCurves(points, out) == Acad::eOk)
      deleteAllPieces(out);
    c->getArea(v);
    c->extend(-1.0);
    c->extend(Adesk::kFalse, AcGePoint3d(9, 9, 9));
    c->reverseCurve();
    AcDbExtents ext;
    c->getGeomExtents(ext);
    c->transformBy(AcGeMatrix3d::scaling(2.0));
    AcGePoint3dArray hits;
    AcDbLine probe(AcGePoint3d(-5, 1, 0), AcGePoint3d(5, 1, 0));
    // A curve without geometry meets nothing, and that counts as success and not as an error.
    EXPECT_EQ(c->intersectWith(&probe, AcDb::kExtendBoth, hits), Acad::eOk);
    drawn(c.get());
    if (c->explode(out) == Acad::eOk)
      deleteAllPieces(out);
  }
  // A default line starts and ends at the same point. It has no direction, and a derivative or a
  // side to offset to needs one.
  AcDbLine point;
  AcGeVector3d d;
  EXPECT_EQ(point.getFirstDeriv(0.0, d), Acad::eDegenerateGeometry);
  AcDbVoidPtrArray out;
  EXPECT_EQ(point.getOffsetCurves(1.0, out), Acad::eDegenerateGeometry);
}

// A lightweight polyline meets another curve where the lines and arcs of
// its explode meet it, point for point, bit for bit: arcs of either sense,
// a closing segment, a repeated vertex, another plane and an elevation.
TEST(CurveIntersectTest, PolylineMeetsWhereItsExplodedPiecesMeet)
{
  // Vertices 2 and 3 coincide, so the segment between them has no length. The last vertex has
  // bulge 1.0, which makes the closing segment back to (0,0) a half circle.
  const auto make = [](const AcGeVector3d& normal, double elevation) {
    auto pl = std::make_unique<AcDbPolyline>();
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0);
    pl->addVertexAt(1, AcGePoint2d(4, 0), 0.75);
    pl->addVertexAt(2, AcGePoint2d(4, 4), -0.4);
    pl->addVertexAt(3, AcGePoint2d(4, 4), 0.0);
    pl->addVertexAt(4, AcGePoint2d(0.1, 3.3), 1.0);
    pl->setClosed(Adesk::kTrue);
    pl->setNormal(normal);
    pl->setElevation(elevation);
    return pl;
  };
  for (const AcGeVector3d& normal : {AcGeVector3d::kZAxis, AcGeVector3d(0, 0, -1), AcGeVector3d(0.3, 0.1, 0.9)}) {
    // 0.0 and -0.0 compare equal but differ in their sign bit, which can pass through the
    // arithmetic into the z of a result.
    for (double elevation : {0.0, -0.0, 1.5}) {
      auto pl = make(normal, elevation);
      AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
      // Probes through the outline's plane: a line across, a circle.
      AcDbLine across(toWorld * AcGePoint3d(-3, 2, elevation), toWorld * AcGePoint3d(9, 1.7, elevation));
      // The probe's centre is given in the polyline's plane and then moved to world, so it stays
      // in that plane for each normal and elevation. The third normal is not of unit length and is
      // scaled here.
      AcDbCircle ring(toWorld * AcGePoint3d(3, 1, elevation), normal.normal(), 2.5);
      AcDbVoidPtrArray parts;
      // The pieces are new entities that serve both probes; the loop at the end deletes them.
      ASSERT_EQ(pl->explode(parts), Acad::eOk);
      for (const AcDbEntity* probe : {static_cast<const AcDbEntity*>(&across), static_cast<const AcDbEntity*>(&ring)}) {
        AcGePoint3dArray got;
        ASSERT_EQ(pl->intersectWith(probe, AcDb::kOnBothOperands, got), Acad::eOk);
        AcGePoint3dArray expected;
        // The expected list is built piece by piece in explode order. A point at a shared vertex
        // is found by both neighbours and kept only the first time.
        for (int i = 0; i < parts.length(); ++i) {
          AcGePoint3dArray some;
          ASSERT_EQ(static_cast<AcDbEntity*>(parts[i])->intersectWith(probe, AcDb::kOnBothOperands, some), Acad::eOk);
          for (int k = 0; k < some.length(); ++k)
            if (std::none_of(expected.begin(), expected.end(), [&](const AcGePoint3d& q) { return q.isEqualTo(some[k]); }))
              expected.append(some[k]);
        }
        ASSERT_EQ(got.length(), expected.length());
        // Without a minimum, two empty results would agree and prove nothing.
        EXPECT_GE(got.length(), 2);
        for (int k = 0; k < got.length(); ++k)
          EXPECT_TRUE(got[k].x == expected[k].x && got[k].y == expected[k].y && got[k].z == expected[k].z &&
                      std::signbit(got[k].z) == std::signbit(expected[k].z))
              << k;
      }
      for (int i = 0; i < parts.length(); ++i)
        delete static_cast<AcDbEntity*>(parts[i]);
    }
  }
}
