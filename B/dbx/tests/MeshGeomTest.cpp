// Point in polygon, perpendicular feet, nearest points, leg lengths, label
// positions and cut markers.
#include "krvb_cutmark.h"
#include "krvb_meshgeom.h"
#include "krvb_perpfoot.h"

#include "RcParamTestSupport.h"
#include "krvostream.h"

#include "db/dbcircle.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

using MeshGeomTest = RcParamDbTest;

// The sides are straight and lie in the plane z = 0. A closed polygon joins its last point to the
// first, so the first is not repeated in the list.
std::unique_ptr<AcDbPolyline> polygon(std::initializer_list<AcGePoint2d> points, bool closed = true)
{
  auto result = std::make_unique<AcDbPolyline>();
  unsigned i = 0;
  for (const AcGePoint2d& p : points) result->addVertexAt(i++, p);
  result->setClosed(closed);
  return result;
}

// Compares by distance, so one tolerance covers all three coordinates. A tolerance of 0.0 demands
// the exact point, which suits results that are picked from a list and not computed.
void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want, double tol = 1e-9)
{
  EXPECT_NEAR(got.distanceTo(want), 0.0, tol) << got.x << " " << got.y << " " << got.z;
}

// Both vectors are normalized first, so a wrong length passes here. Tests that need a unit vector
// check the length separately.
void expectDirection(const AcGeVector3d& got, const AcGeVector3d& want)
{
  EXPECT_TRUE(got.normal().isEqualTo(want.normal())) << got.x << " " << got.y << " " << got.z;
}

AcGeVector3d atAngle(double angle) { return AcGeVector3d(std::cos(angle), std::sin(angle), 0.0); }

TEST_F(MeshGeomTest, PointsInsideAndOutsidePolygons)
{
  const auto square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // An L: the upper right quarter is cut away.
  const auto ell = polygon({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}});
  struct Case {
    const AcDbPolyline* polyline;
    AcGePoint3d point;
    // What a point on the outline itself counts as: zero for outside, nonzero for inside. It must
    // not affect other points, so (15, 5) stays outside with a 1 here.
    int onBoundary;
    int expected;
  };
  // (10, 5) lies on the right side of the square and (5, 7) on the inner edge of the L, so their
  // results follow the flag. A flag of 7 at the corner still gives 1, not 7. (8, 8) lies in the
  // quarter cut away, within the L's extents but outside its outline.
  const Case cases[] = {
      {square.get(), {5, 5, 0}, 0, 1},  {square.get(), {15, 5, 0}, 1, 0},  {square.get(), {-1, -1, 0}, 1, 0},
      {square.get(), {10, 5, 0}, 0, 0}, {square.get(), {10, 5, 0}, 1, 1},  {square.get(), {0, 0, 0}, 7, 1},
      {ell.get(), {2, 2, 0}, 0, 1},     {ell.get(), {8, 2, 0}, 0, 1},      {ell.get(), {8, 8, 0}, 0, 0},
      {ell.get(), {5, 7, 0}, 0, 0},     {ell.get(), {5, 7, 0}, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(krvTestPtInside(c.point, *c.polyline, c.onBoundary), c.expected) << c.point.x << " " << c.point.y;
}

// An outline that counts the queries the point-in-polygon test puts to it
// (for a detail frame each of them draws the frame).
class CountingOutline : public AcDbPolyline {
public:
  // Mutable, because the overridden query is const.
  mutable int queries = 0;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                      Adesk::Boolean extend) const override
  {
    ++queries;
    return AcDbPolyline::getClosestPointTo(given, onCurve, extend);
  }
};

TEST_F(MeshGeomTest, PointsClearOfAnOutlineCostNoQueries)
{
  // A square whose right side bulges out to x = 12 in a half circle.
  CountingOutline outline;
  outline.addVertexAt(0, AcGePoint2d(0, 0));
  // A bulge of 1 is a half circle, here counter-clockwise from (10, 0) to (10, 4): its radius is 2
  // about (10, 2), so it reaches x = 12.
  outline.addVertexAt(1, AcGePoint2d(10, 0), 1.0);
  outline.addVertexAt(2, AcGePoint2d(10, 4));
  outline.addVertexAt(3, AcGePoint2d(0, 4));
  outline.setClosed(true);
  struct Case {
    AcGePoint3d point;
    int expected;
    bool queried;
  };
  // The expectations fit a box of the vertices, 0 to 10 by 0 to 4 at z = 0, widened by 2 each way.
  // That box holds x = -1 and x = 12, but not x = 13, y = 7, y = -2.5 or z = 3.
  const Case cases[] = {
      {{5, 2, 0}, 1, true},    {{11.5, 2, 0}, 1, true},  // inside the bulge, beyond the vertices
      {{12, 2, 0}, 0, true},   {{-1, 2, 0}, 0, true},    // on the bulge; near, outside
      {{13, 2, 0}, 0, false},  {{-3, 2, 0}, 0, false},   {{5, 7, 0}, 0, false},
      {{5, -2.5, 0}, 0, false}, {{5, 2, 3}, 0, false},
  };
  for (const Case& c : cases) {
    outline.queries = 0;
    EXPECT_EQ(krvTestPtInside(c.point, outline, 0), c.expected) << c.point.x << " " << c.point.y;
    // Only whether there were queries is checked, not how many, so the number of rays may change.
    EXPECT_EQ(outline.queries > 0, c.queried) << c.point.x << " " << c.point.y;
  }
  // An open polyline is judged as before, by its rays.
  outline.setClosed(false);
  outline.queries = 0;
  krvTestPtInside(AcGePoint3d(13, 2, 0), outline, 0);
  // The same point cost no query while the outline was closed.
  EXPECT_GT(outline.queries, 0);
}

TEST_F(MeshGeomTest, FirstRayThroughAVertex)
{
  // The first ray leaves at 0.1 rad: each point below sends it exactly
  // through a vertex of the polygon.
  const AcGeVector3d first = atAngle(0.1);
  const AcGePoint3d inside(5, 5, 0);
  // About (7.99, 5.30). A ray through a vertex meets two sides in one point, where a plain count
  // of crossings can go wrong, yet the point must still come out as inside.
  const AcGePoint3d v = inside + first * 3.0;
  const auto quad = polygon({{0, 0}, {10, 0}, {v.x, v.y}, {0, 10}});
  EXPECT_EQ(krvTestPtInside(inside, *quad, 0), 1);
  // About (-2.99, -0.30). The ray reaches the corner (0, 0) after 3 units and runs on through the
  // polygon. The boundary flag is 1, so taking the corner for a hit on the outline would show as a
  // wrong 1.
  const AcGePoint3d outside = AcGePoint3d::kOrigin - first * 3.0;
  EXPECT_EQ(krvTestPtInside(outside, *quad, 1), 0);
}

TEST_F(MeshGeomTest, FootsAndNearestPoints)
{
  AcGePoint3d foot;
  krv_LotRX(AcGePoint3d(3, 4, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), foot);
  expectPoint(foot, AcGePoint3d(3, 0, 0));
  // The line runs on beyond its points.
  krv_LotRX(AcGePoint3d(15, 2, 1), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 10), foot);
  expectPoint(foot, AcGePoint3d(0, 0, 1));
  // On the line x = y the foot has the mean of both coordinates, (-4 + 6) / 2 = 1, which is the
  // line's first point.
  krv_LotRX(AcGePoint3d(-4, 6, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0), foot);
  expectPoint(foot, AcGePoint3d(1, 1, 0));

  AcGePoint3dArray points;
  // An empty array gives the origin, not the given point.
  expectPoint(findNearestPt(AcGePoint3d(5, 5, 5), points), AcGePoint3d::kOrigin, 0.0);
  points.append(AcGePoint3d(10, 0, 0));
  points.append(AcGePoint3d(0, 3, 0));
  points.append(AcGePoint3d(0, -3, 0));
  points.append(AcGePoint3d(2, 2, 0));
  // The distances are 10, 3, 3 and about 2.83, so the last point wins.
  expectPoint(findNearestPt(AcGePoint3d(0, 0, 0), points), AcGePoint3d(2, 2, 0), 0.0);
  // Of equally near points the first.
  expectPoint(findNearestPt(AcGePoint3d(0, 0.5, 0), points.removeLast()), AcGePoint3d(0, 3, 0), 0.0);
  // The removal above changed the array itself, so (2, 2, 0) is gone. Two points at distance 3
  // remain, and the one appended first is returned.
  expectPoint(findNearestPt(AcGePoint3d(0, 0, 0), points), AcGePoint3d(0, 3, 0), 0.0);
}

TEST_F(MeshGeomTest, LegLengths)
{
  AcDbPolyline bar;
  bar.addVertexAt(0, AcGePoint2d(0, 0));
  bar.addVertexAt(1, AcGePoint2d(3, 4), 1.0);  // a half circle of radius 2 follows
  bar.addVertexAt(2, AcGePoint2d(3, 8));
  bar.addVertexAt(3, AcGePoint2d(3, 8));
  // Leg 0 is a 3-4-5 triangle's long side. Leg 1 is half of a circle of radius 2, so 2 pi and not
  // its chord of 4. Leg 2 joins two equal vertices. Index 3 is the last vertex of an open polyline
  // and starts no leg, and 4 and -1 are out of range; these all give 0 and no failure.
  const struct {
    int index;
    double length;
  } cases[] = {{0, 5.0}, {1, 2.0 * kPi}, {2, 0.0}, {3, 0.0}, {4, 0.0}, {-1, 0.0}};
  for (const auto& c : cases) EXPECT_NEAR(krvGetLegLength(bar, c.index, 99), c.length, 1e-9) << c.index;
}

TEST_F(MeshGeomTest, TextBlockPoints)
{
  const AcGePoint3d line[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
  // Halfway along is (5, 0), then 2 to the right of the direction of travel as seen against the
  // normal. The point (99, 99) has no influence on a straight line. With the normal reversed, as
  // in the next check, the offset goes to the other side.
  expectPoint(getTextBlockPt(line, 0.5, AcGeVector3d::kZAxis, 2.0, 0, AcGePoint3d(99, 99, 0)), AcGePoint3d(5, -2, 0));
  expectPoint(getTextBlockPt(line, 0.25, -AcGeVector3d::kZAxis, 2.0, 0, AcGePoint3d::kOrigin),
              AcGePoint3d(2.5, 2, 0));
  // On the circle about (5, -10) through the first point.
  const double radius = std::sqrt(125.0);
  // Both line points are sqrt(125), about 11.18, from the centre. The middle of the arc is thus at
  // y = 1.18, and the offset of 2 brings it to -0.82.
  expectPoint(getTextBlockPt(line, 0.5, AcGeVector3d::kZAxis, 2.0, 1, AcGePoint3d(5, -10, 0)),
              AcGePoint3d(5, radius - 10 - 2, 0));
}

TEST_F(MeshGeomTest, CutMarksCompareAndList)
{
  BV3CutMark a;
  a.m_DrawCut = 0;
  a.m_PtCut = AcGePoint3d(1, 2, 3);
  BV3CutMark b;
  b.m_DrawCut = 1;
  // The marks differ in m_DrawCut as well, so equality rests on the point alone, within a
  // tolerance that takes 1e-12 as equal and 1e-6 as different.
  b.m_PtCut = AcGePoint3d(1, 2, 3 + 1e-12);
  EXPECT_TRUE(a == b);
  b.m_PtCut.x += 1e-6;
  EXPECT_FALSE(a == b);

  KRV_COStream stream;
  stream << a;
  const std::wstring listed = stream.getStr();
  EXPECT_EQ(listed.rfind(L"bv3CutMark\nm_DrawCut : FALSE\nm_PtCut   : ", 0), 0u) << listed;
  EXPECT_NE(listed.find(L"X: "), std::wstring::npos);
  stream.del();
}

TEST_F(MeshGeomTest, CutMarksSurviveRegenerations)
{
  std::vector<BV3CutMark> old(2);
  old[0].m_DrawCut = 0;
  old[0].m_PtCut = AcGePoint3d(1, 0, 0);
  old[1].m_DrawCut = 0;
  old[1].m_PtCut = AcGePoint3d(2, 0, 0);
  struct Case {
    int regen;
    int index;
    AcGePoint3d point;
    int drawn;
    AcGePoint3d stored;
  };
  // Both old marks are switched off, so a 1 in the result means a new mark. With 2 and 6 the point
  // decides: index 0 still finds the second mark, and index 9 does no harm. With 7 and 8 the index
  // decides: the old point (2, 0, 0) replaces the given (5, 0, 0), and index -1 gives a new mark
  // although its point matches an old one.
  const Case cases[] = {
      {2, 0, {2, 0, 0}, 0, {2, 0, 0}},  // found by its point, switched off as before
      {6, 9, {1, 0, 0}, 0, {1, 0, 0}},
      {2, 1, {3, 0, 0}, 1, {3, 0, 0}},  // a new crossing
      {7, 1, {5, 0, 0}, 0, {2, 0, 0}},  // later regenerations keep the mark of the index
      {8, 2, {5, 0, 0}, 1, {5, 0, 0}},  // past the old marks: a new one
      {8, -1, {1, 0, 0}, 1, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    // One mark is there already, so the result at position 1 shows that the call appends and does
    // not overwrite.
    std::vector<BV3CutMark> marks(1);
    krvRecalcNewCutMark(AcGiRegenType(c.regen), c.index, c.point, old, marks);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1].m_DrawCut, c.drawn) << c.regen << " " << c.index;
    expectPoint(marks[1].m_PtCut, c.stored);
  }
}

TEST_F(MeshGeomTest, CutMarkerKindFollowsTheCrossingTangent)
{
  // The reference direction lies at 45 degrees.
  const AcDbLine crossing(AcGePoint3d(0, -5, 0), AcGePoint3d(0, 5, 0));
  // Opposite directions count as one, so 225 is the same as 45. Kind 1 needs an angle of less than
  // about 30 degrees to the reference: 74 is 29 away and gives 1, 76 and 14 are 31 away and give
  // 2.
  const struct {
    double degrees;
    int kind;
  } cases[] = {{60, 1}, {74, 1}, {76, 2}, {0, 2}, {20, 1}, {14, 2}, {225, 1}, {200, 1}, {135, 2}};
  for (const auto& c : cases) {
    const AcGeVector3d along = atAngle(c.degrees * kPi / 180.0);
    const AcDbLine planar(AcGePoint3d::kOrigin - along * 5.0, AcGePoint3d::kOrigin + along * 5.0);
    AcGeVector3d dir;
    AcGeVector3d dirUcs;
    AcGeVector3d second;
    EXPECT_EQ(krvGetCutMarkerVectors(AcGePoint3d::kOrigin, crossing, planar, dir, &second, AcGeVector3d::kZAxis,
                                     dirUcs),
              c.kind)
        << c.degrees;
    expectDirection(dir, AcGeVector3d::kYAxis);
    // Needed because expectDirection ignores the length.
    EXPECT_NEAR(dir.length(), 1.0, 1e-12);
    expectDirection(dirUcs, AcGeVector3d::kYAxis);
    expectDirection(second, atAngle((c.degrees + 90.0) * kPi / 180.0));
  }
}

TEST_F(MeshGeomTest, CutMarkerDirectionOfClosedCurves)
{
  const AcDbLine planar(AcGePoint3d(-5, 2, 0), AcGePoint3d(5, 2, 0));
  // The line y = 2 touches this circle at (0, 2), so both tangents are horizontal there. The
  // expected direction, at 135 degrees, keeps 45 degrees from them.
  AcDbCircle circle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2.0);
  AcGeVector3d dir;
  AcGeVector3d dirUcs;
  int flag = 0;
  EXPECT_EQ(krvGetCutMarkerVectors(AcGePoint3d(0, 2, 0), circle, planar, dir, nullptr, AcGeVector3d::kZAxis, dirUcs,
                                   &flag),
            2);
  EXPECT_EQ(flag, 1);
  expectDirection(dir, AcGeVector3d(-1, 1, 0));

  // A closed polyline of more vertices takes its own tangent.
  const auto square = polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  // Reset, as the circle left a 1 behind that would hide whether this call sets the flag.
  flag = 0;
  krvGetCutMarkerVectors(AcGePoint3d(2, 2, 0), *square, planar, dir, nullptr, AcGeVector3d::kZAxis, dirUcs, &flag);
  EXPECT_EQ(flag, 0);
  expectDirection(dir, AcGeVector3d::kXAxis);

  // A curve that only leaves the plane gives no direction: a cross. A ray
  // has no last parameter to end the search at.
  const AcDbLine upright(AcGePoint3d(0, 2, -1), AcGePoint3d(0, 2, 1));
  EXPECT_EQ(krvGetCutMarkerVectors(AcGePoint3d(0, 2, 0), upright, planar, dir, nullptr, AcGeVector3d::kZAxis, dirUcs),
            2);
  // Runs upward through the same crossing as the line above, but without an end.
  AcDbRay ray;
  ray.setBasePoint(AcGePoint3d(0, 2, -1));
  ray.setUnitDir(AcGeVector3d::kZAxis);
  EXPECT_EQ(krvGetCutMarkerVectors(AcGePoint3d(0, 2, 0), ray, planar, dir, nullptr, AcGeVector3d::kZAxis, dirUcs), 2);
}

TEST_F(MeshGeomTest, CutMarkerDirectionsStayClearOfTangents)
{
  const AcGePoint3d crossing(5, 0, 0);
  const auto straight = polygon({{0, 0}, {10, 0}}, false);
  // Each expected direction keeps at least 45 degrees from both curves: 225 lies midway between
  // the vertical and the horizontal, and 90 is 45 away from either diagonal.
  const struct {
    AcGePoint3d from, to;
    double degrees;
  } cases[] = {{{5, -5, 0}, {5, 5, 0}, 225}, {{0, 5, 0}, {10, -5, 0}, 90}, {{0, -5, 0}, {10, 5, 0}, 90}};
  for (const auto& c : cases) {
    const AcDbLine a(c.from, c.to);
    AcGeVector3d dir;
    krvAdjustCutMarkerDir(a, *straight, crossing, dir);
    expectDirection(dir, atAngle(c.degrees * kPi / 180.0));
  }

  // Starting with a counter-clockwise half circle through (5, -5).
  AcDbPolyline arc;
  arc.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  arc.addVertexAt(1, AcGePoint2d(10, 0));
  const AcDbLine upward(AcGePoint3d(5, -10, 0), AcGePoint3d(5, 0, 0));
  AcGeVector3d dir;
  krvAdjustCutMarkerDir(upward, arc, AcGePoint3d(5, -5, 0), dir);
  // The arc runs horizontally at its lowest point, so the tangents are those of the first case
  // above. The result lies on the other diagonal, again 45 degrees from both.
  expectDirection(dir, atAngle(135 * kPi / 180.0));
  EXPECT_NEAR(dir.length(), 1.0, 1e-12);
}

}  // namespace
