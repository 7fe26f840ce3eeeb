// The outline representation of a carpet's area: point lists and
// polylines into control points, bulges of pieces of arcs, polylines and
// extents.
#include "AreaTestAccess.h"

#include "db/dbpline.h"
#include "dbextents.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/geline2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using areatest::CP;

std::vector<AcGePoint2d> pointsOf(const std::vector<CP>& cps)
{
  std::vector<AcGePoint2d> points;
  for (const CP& cp : cps) points.push_back(cp.point);
  return points;
}

TEST(AreaBoundaryTest, PointListsLoseDuplicateAndCollinearPoints)
{
  const KRV_COMBRIX_Area area(L"", AcDbObjectId());
  struct Case {
    std::vector<AcGePoint2d> in, out;
  };
  const Case cases[] = {
      {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}},
      // a second point within 0.001 of the first is replaced by the third
      {{{0, 0}, {0, 0.0005}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      // a last point on the closing edge goes
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      // the first point stays even on a straight run through the closing edge
      {{{0, 0.5}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0.5}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {{{0, 0}}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<CP> result = AreaTestAccess::convertPointVector(area, c.in);
    EXPECT_EQ(pointsOf(result), c.out);
    for (const CP& cp : result) EXPECT_EQ(cp.bulge, 0.0);
  }
}

TEST(AreaBoundaryTest, PolylinesBecomeControlPointsWithTheirBulges)
{
  const KRV_COMBRIX_Area area(L"", AcDbObjectId());
  AcDbPolyline polyline;
  const double bulges[] = {0.0004, 0.0, 0.5, 0.0, 0.0};
  const AcGePoint2d points[] = {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 0}};
  for (unsigned int i = 0; i < 5; ++i) polyline.addVertexAt(i, points[i], bulges[i]);
  const std::vector<CP> result = AreaTestAccess::convertPolyline(area, polyline, AcGeMatrix2d::scaling(0.5));
  // The repeated vertex and the repeated closing vertex go; the small bulge
  // becomes 0; the points follow the matrix.
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(pointsOf(result), (std::vector<AcGePoint2d>{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(result[0].bulge, 0.0);
  EXPECT_EQ(result[1].bulge, 0.5);

  AcDbPolyline single;
  single.addVertexAt(0, AcGePoint2d(1, 1));
  EXPECT_TRUE(AreaTestAccess::convertPolyline(area, single, AcGeMatrix2d::kIdentity).empty());
}

TEST(AreaBoundaryTest, BulgeOfAPieceOfAnArc)
{
  const KRV_COMBRIX_Area area(L"", AcDbObjectId());
  const double quarter = std::tan(3.141592653589793 / 8);
  // A counter-clockwise half circle from (1,0) to (-1,0) about the origin.
  const AcGeCircArc2d ccw(AcGePoint2d(1, 0), AcGePoint2d(-1, 0), 1.0, Adesk::kFalse);
  EXPECT_NEAR(AreaTestAccess::calcBulge(area, ccw, AcGePoint2d(1, 0), AcGePoint2d(0, 1)), quarter, 1e-12);
  EXPECT_NEAR(AreaTestAccess::calcBulge(area, ccw, AcGePoint2d(0, 1), AcGePoint2d(1, 0)), -quarter, 1e-12);
  const AcGeCircArc2d cw(AcGePoint2d(1, 0), AcGePoint2d(-1, 0), -1.0, Adesk::kFalse);
  EXPECT_NEAR(AreaTestAccess::calcBulge(area, cw, AcGePoint2d(1, 0), AcGePoint2d(0, -1)), -quarter, 1e-12);
  // The whole of a 300-degree arc is its major piece.
  const double sweep = 300.0 / 180.0 * 3.141592653589793;
  const AcGePoint2d end(std::cos(sweep), std::sin(sweep));
  const AcGeCircArc2d wide(AcGePoint2d(1, 0), end, std::tan(sweep / 4), Adesk::kFalse);
  const double bulge = AreaTestAccess::calcBulge(area, wide, AcGePoint2d(1, 0), end);
  EXPECT_NEAR(bulge, std::tan(sweep / 4), 1e-9);
  EXPECT_GT(bulge, 1.0);
}

TEST(AreaBoundaryTest, PolylineCurveAndExtentsOfTheOutline)
{
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::square(0, 0, 2));
  AcDbPolyline polyline;
  polyline.addVertexAt(0, AcGePoint2d(9, 9));
  area.boundaryAsPolyline(polyline);
  ASSERT_EQ(polyline.numVerts(), 5u);
  AcGePoint2d first, last;
  polyline.getPointAt(0, first);
  polyline.getPointAt(4, last);
  EXPECT_EQ(first, last);
  EXPECT_EQ(first, AcGePoint2d(0, 0));

  // The bottom edge bulges outwards by a half circle: the extents reach
  // its extreme point (1, -1), not only the vertices.
  KRV_COMBRIX_Area::Polygon outline = areatest::square(0, 0, 2);
  outline[0].bulge = 1.0;
  area.setBoundary(outline);
  AcGePoint2d lo, hi;
  area.getExtents(lo, hi);
  EXPECT_NEAR(lo.y, -1.0, 1e-12);
  EXPECT_EQ(hi, AcGePoint2d(2, 2));
  AcDbExtents extents;
  area.getGeomExtents(extents, AcGeMatrix3d::kIdentity, KRV_COMBRIX_PaperSpaceDefinition::Def(), 0.02);
  EXPECT_NEAR(extents.minPoint().y, -1.0, 1e-9);

  AcGeCompositeCurve2d curve;
  area.getBoundary(curve);
  EXPECT_EQ(curve.numCurves(), 4);
  EXPECT_EQ(area.getBoundaryBulges(), (std::vector<double>{1.0, 0.0, 0.0, 0.0}));

  // How far the outline reaches beyond a line on the side of a direction.
  const AcGeLine2d xAxis(AcGePoint2d(0, 0), AcGeVector2d(1, 0));
  EXPECT_NEAR(area.getExtents(xAxis, AcGeVector2d(0, -3)), 1.0, 1e-12);
  EXPECT_NEAR(area.getExtents(xAxis, AcGeVector2d(0, 1)), 2.0, 1e-12);
  const AcGeLine2d above(AcGePoint2d(0, 5), AcGeVector2d(1, 0));
  EXPECT_EQ(area.getExtents(above, AcGeVector2d(0, 1)), 0.0);
}

}  // namespace
