// Containment, crossings, loop removal and moves inside a region of a
// carpet's area, its partitioning along a curve and the extension of its
// outline.
#include "AreaTestAccess.h"
#include "CarpetTestSupport.h"

#include "ge/gelnsg2d.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace {

using areatest::CP;

// Keeps only the positions, so a comparison through this function says nothing about bulge or
// stagger. Tests that need those use expectOutline or look at the fields.
std::vector<AcGePoint2d> pointsOf(const KRV_COMBRIX_Area::Polygon& polygon)
{
  std::vector<AcGePoint2d> points;
  for (const CP& cp : polygon) points.push_back(cp.point);
  return points;
}

// Joins the curves into one composite that takes ownership of them: each gets a 1 in the owner
// list, which must stay as long as the curve list. Callers pass objects fresh from new and must
// not delete them.
AcGeCompositeCurve2d compositeOf(std::initializer_list<AcGeCurve2d*> curves)
{
  AcGeVoidPointerArray list;
  AcGeIntArray owned;
  for (AcGeCurve2d* c : curves) {
    list.append(c);
    owned.append(1);
  }
  AcGeCompositeCurve2d composite;
  composite.setCurveList(list, owned);
  return composite;
}

class AreaShapesTest : public CarpetTest {
protected:
  // A carpet over old areas, whose area keeps the reinforcement areas given.
  KRV_COMBRIX_Area& carpetArea(const KRV_COMBRIX_Area::AreaList& areas)
  {
    // Every call replaces the carpet and destroys the one before, so a reference returned earlier
    // is no longer valid. Tests that loop over cases fetch the area anew in each round.
    carpet.reset(carpettest::makeCarpet());
    carpet->setLayingFlags(false, true);
    carpet->getArea().setReinforcementAreas(areas);
    return carpet->getArea();
  }
  static KRV_COMBRIX_Area::ReinforcementArea areaOfKind(int kind, const KRV_COMBRIX_Area::Polygon& polygon)
  {
    KRV_COMBRIX_Area::ReinforcementArea a;
    a.kind = kind;
    a.polygon = polygon;
    return a;
  }
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet;
};

TEST_F(AreaShapesTest, PointsInsideTheOutlineAndAReinforcementArea)
{
  KRV_COMBRIX_Area area =
      areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 2}, {0, 2}}));
  struct Case {
    AcGePoint2d point;
    bool inside;
  };
  // The outline is an L whose notch lies above y = 1 and right of x = 2. Points on an edge or
  // corner count as inside, such as (4,0.5) and (0,0). The point (3,1.5) lies in the bounding box
  // but in the notch, so a mere box test would get it wrong.
  for (const Case& c : {Case{{1, 0.5}, true}, Case{{4, 0.5}, true}, Case{{0, 0}, true}, Case{{3, 1}, true},
                        Case{{1, 1}, true}, Case{{3, 1.5}, false}, Case{{-1, 1}, false}, Case{{5, 0.5}, false}})
    EXPECT_EQ(area.baseAreaContainsPoint(c.point), c.inside) << c.point.x << " " << c.point.y;

  KRV_COMBRIX_Area& owned = carpetArea({areaOfKind(0, areatest::square(1, 1, 2))});
  EXPECT_TRUE(owned.areaContainsPoint(0, AcGePoint2d(2, 2)));
  // The square reaches from (1,1) to (3,3), so this point lies on its right edge and still counts
  // as inside.
  EXPECT_TRUE(owned.areaContainsPoint(0, AcGePoint2d(3, 2)));
  EXPECT_FALSE(owned.areaContainsPoint(0, AcGePoint2d(3.5, 2)));
}

TEST_F(AreaShapesTest, OneReinforcementAreaInsideAnother)
{
  const KRV_COMBRIX_Area::Polygon u =
      areatest::polygon({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  const KRV_COMBRIX_Area::Polygon triangle = areatest::polygon({{0, 0}, {1, 0}, {0, 1}});
  struct Case {
    int kindI, kindJ;
    KRV_COMBRIX_Area::Polygon i, j;
    bool contained;
  };
  // The question is whether the first area lies in the second. Two areas of kind 1 are compared by
  // their boxes, the other pairs here by their shapes. The unit square and the triangle show the
  // difference: the boxes are equal, but the corner (1,1) lies outside the triangle, so the answer
  // is true for kind 1 and false for kind 0.
  const Case cases[] = {
      {1, 1, areatest::square(0, 0, 1), areatest::square(0, 0, 2), true},  // sharing edges, boxes only
      {1, 1, areatest::square(0, 0, 1), triangle, true},                   // the boxes nest, the shapes do not
      {1, 1, areatest::square(0, 0, 2), areatest::square(0, 0, 1), false},
      {0, 0, areatest::square(0, 0, 1), areatest::square(0, 0, 2), true},  // shared stretches are allowed
      {0, 2, areatest::square(0.5, 0.5, 1), areatest::square(0, 0, 2), true},
      {0, 0, areatest::square(3, 3, 1), areatest::square(0, 0, 2), false},  // apart
      {0, 0, areatest::square(0, 0, 1), triangle, false},
      // every vertex inside the U, the edges cross its notch
      {0, 0, areatest::polygon({{0.5, 2}, {2.5, 2}, {2.5, 2.5}, {0.5, 2.5}}), u, false},
  };
  for (const Case& c : cases) {
    KRV_COMBRIX_Area& area = carpetArea({areaOfKind(c.kindI, c.i), areaOfKind(c.kindJ, c.j)});
    // The distance from the start of the array is the index of the case, which names the failing
    // row in the message.
    EXPECT_EQ(area.isContained(0, 1), c.contained) << &c - cases;
  }
}

TEST(AreaSegmentsTest, CrossingsOfTwoSegments)
{
  const KRV_COMBRIX_Area area(L"", AcDbObjectId());
  // Segments that only share their common vertex do not cross.
  CP a{{0, 0}, 0, 0}, b{{1, 1}, 0, 0}, c{{1, 1}, 0, 0.2}, d{{2, 0}, 0, 0};
  EXPECT_FALSE(AreaTestAccess::intersect(area, a, b, c, d));
  EXPECT_EQ(c.point, AcGePoint2d(1, 1));
  CP e{{0, 0}, 0, 0}, f{{2, 2}, 0, 0}, g{{0, 2}, 0, 0.2}, h{{2, 0}, 0, 0};
  EXPECT_TRUE(AreaTestAccess::intersect(area, e, f, g, h));
  EXPECT_EQ(g.point, AcGePoint2d(1, 1));
  EXPECT_EQ(g.stagger, 0.2);
  // A shortened arc keeps its circle on both sides.
  CP arcStart{{-1, 0}, 1.0, 0}, arcEnd{{1, 0}, 0, 0}, down{{0, -2}, 0, 0}, up{{0, 0}, 0, 0};
  EXPECT_TRUE(AreaTestAccess::intersect(area, arcStart, arcEnd, down, up));
  EXPECT_NEAR(down.point.y, -1.0, 1e-9);
  const AcGeCircArc2d part(arcStart.point, down.point, arcStart.bulge, Adesk::kFalse);
  EXPECT_TRUE(part.center().isEqualTo(AcGePoint2d(0, 0), AreaTestAccess::tol()));
  // Now the arc is the second segment, and its rear part remains. The clockwise half circle about
  // (0,-1) has its top at (0,0), where the line ends, so arcC moves there and a quarter circle is
  // left. An end point lying on the other segment counts as a crossing here, unlike the vertex
  // shared by two ends above.
  CP line{{0, -2}, 0, 0}, top{{0, 0}, 0, 0}, arcC{{-1, -1}, -1.0, 0}, arcD{{1, -1}, 0, 0};
  EXPECT_TRUE(AreaTestAccess::intersect(area, line, top, arcC, arcD));
  const AcGeCircArc2d rest(arcC.point, arcD.point, arcC.bulge, Adesk::kFalse);
  EXPECT_TRUE(rest.center().isEqualTo(AcGePoint2d(0, -1), AreaTestAccess::tol()));
  EXPECT_NEAR(arcC.point.y, 0.0, 1e-9);
}

TEST(AreaSegmentsTest, LoopsAreCutOutOfAPolygon)
{
  const KRV_COMBRIX_Area area(L"", AcDbObjectId());
  // The polygon passes (1,1) twice with a spike to (2,1) in between. The spike goes and the
  // repeated vertex stays once.
  KRV_COMBRIX_Area::Polygon twice = areatest::polygon({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {1, 1}, {0, 1}});
  AreaTestAccess::removeIsolatedAreas(area, twice);
  EXPECT_EQ(pointsOf(twice), (std::vector<AcGePoint2d>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1). The vertices between them, (2,2) and
  // (2,0), form the loop that is cut out, and the crossing takes their place.
  KRV_COMBRIX_Area::Polygon eight = areatest::polygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  AreaTestAccess::removeIsolatedAreas(area, eight);
  EXPECT_EQ(pointsOf(eight), (std::vector<AcGePoint2d>{{0, 0}, {1, 1}, {0, 2}}));
}

TEST(AreaSegmentsTest, MovesStopAtTheBoundaryOfARegion)
{
  const KRV_COMBRIX_Area area(L"", AcDbObjectId());
  const KRV_COMBRIX_Area::Polygon region = areatest::square(0, 0, 4);
  struct Case {
    AcGePoint2d from;
    AcGeVector2d move;
    AcGePoint2d to;
    bool constrained;
  };
  // A move that would leave the region ends on its edge: from (2,2) by 5 to the right it stops at
  // (4,2). A point that starts outside does not move at all and counts as constrained. Sliding
  // along the edge from (1,0) to (3,0) is free, and so is a move of length zero.
  for (const Case& c : {Case{{2, 2}, {1, 0}, {3, 2}, false}, Case{{2, 2}, {5, 0}, {4, 2}, true},
                        Case{{5, 5}, {1, 0}, {5, 5}, true}, Case{{1, 0}, {2, 0}, {3, 0}, false},
                        Case{{2, 2}, {0, 0}, {2, 2}, false}}) {
    // Starts as the opposite of the expected value, so the call has to write the flag in either
    // case.
    bool constrained = !c.constrained;
    const AcGePoint2d to = AreaTestAccess::constrainPoint(area, c.from, c.move, region, AcGeVector2d(0, 1), constrained);
    EXPECT_TRUE(to.isEqualTo(c.to, AreaTestAccess::tol())) << to.x << " " << to.y;
    EXPECT_EQ(constrained, c.constrained);
  }
}

TEST(AreaPartitionTest, AChordAcrossARectangleGivesTwoParts)
{
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  area.setBasicErfAs(false, true, 3.5);
  area.setHoles({areatest::square(0.5, 0.5, 0.2)});
  // The chord runs past the rectangle at both ends, which gives it two crossings, (2,0) and (2,2).
  // These become vertices of both parts.
  const AcGeCompositeCurve2d chord = compositeOf({new AcGeLineSeg2d(AcGePoint2d(2, -1), AcGePoint2d(2, 3))});
  std::vector<std::vector<double>> edgeValues;
  std::vector<bool> flags;
  const std::vector<KRV_COMBRIX_Area> parts = area.partitionAreaPoly(chord, {7.0}, 0.3, edgeValues, flags);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(pointsOf(parts[0].boundary()), (std::vector<AcGePoint2d>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  EXPECT_EQ(pointsOf(parts[1].boundary()), (std::vector<AcGePoint2d>{{2, 0}, {4, 0}, {4, 2}, {2, 2}}));
  // The edges along the chord carry the stagger value and its segment value.
  EXPECT_EQ(parts[0].boundary()[1].stagger, 0.3);
  EXPECT_EQ(parts[1].boundary()[3].stagger, 0.3);
  EXPECT_EQ(parts[0].boundary()[0].stagger, 0.0);
  EXPECT_EQ(edgeValues[0], (std::vector<double>{0, 7, 0, 0}));
  EXPECT_EQ(edgeValues[1], (std::vector<double>{0, 0, 0, 7}));
  // The flag is true for the part that runs along the cut against the curve's direction. The chord
  // points upward, as the left part does, while the right part takes it downward.
  EXPECT_EQ(flags, (std::vector<bool>{false, true}));
  for (const KRV_COMBRIX_Area& part : parts) {
    EXPECT_EQ(part.getBasicErfAs(false, true), 3.5);
    // Every part gets the whole list of holes. The only hole lies in the left half, yet the right
    // part carries it as well.
    EXPECT_EQ(part.holes().size(), 1u);
    EXPECT_EQ(part.concreteMaterial(), CString());
  }
}

TEST(AreaPartitionTest, CornersAndCurvesThatDoNotCut)
{
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  // Both lists start with contents, so that a call which finds no crossing can be seen to leave
  // them alone. The second call then has to replace them.
  std::vector<std::vector<double>> edgeValues{{9}};
  std::vector<bool> flags{true};
  // Outside the area: one copy, the side lists untouched.
  const AcGeCompositeCurve2d away = compositeOf({new AcGeLineSeg2d(AcGePoint2d(6, -1), AcGeVector2d(0, 4))});
  const std::vector<KRV_COMBRIX_Area> one = area.partitionAreaPoly(away, {1.0}, 0.3, edgeValues, flags);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].boundary(), area.boundary());
  EXPECT_EQ(edgeValues.size(), 1u);
  // Cutting off the corner at (4,2) gives a triangle.
  const AcGeCompositeCurve2d cut = compositeOf({new AcGeLineSeg2d(AcGePoint2d(2, 3), AcGePoint2d(5, 0))});
  const std::vector<KRV_COMBRIX_Area> parts = area.partitionAreaPoly(cut, {2.0}, 0.1, edgeValues, flags);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].boundary().size(), 3u);
  EXPECT_EQ(parts[0].boundary().size(), 5u);
  // There must be at least one value for each edge, so that a caller can use a boundary index on
  // the list.
  for (std::size_t p = 0; p < parts.size(); ++p) EXPECT_GE(edgeValues[p].size(), parts[p].boundary().size());
}

namespace {

const double kPi = std::acos(-1.0);

// A part's outline as (x, y, bulge, stagger) rows, to 1e-9.
struct Row {
  double x, y, bulge, stagger;
};

void expectOutline(const KRV_COMBRIX_Area::Polygon& outline, const std::vector<Row>& rows)
{
  // Stops before the loop if the sizes differ, because the loop indexes the outline by the number
  // of rows.
  ASSERT_EQ(outline.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(outline[i].point.x, rows[i].x, 1e-9);
    EXPECT_NEAR(outline[i].point.y, rows[i].y, 1e-9);
    EXPECT_NEAR(outline[i].bulge, rows[i].bulge, 1e-9);
    EXPECT_NEAR(outline[i].stagger, rows[i].stagger, 1e-9);
  }
}

// Builds a path of straight pieces, one fewer than the points given, and the composite owns them.
// The list must not be empty, since std::next steps past its first element before any test.
AcGeCompositeCurve2d chain(std::initializer_list<AcGePoint2d> points)
{
  AcGeVoidPointerArray list;
  AcGeIntArray owned;
  for (auto a = points.begin(), b = std::next(a); b != points.end(); ++a, ++b) {
    list.append(new AcGeLineSeg2d(*a, *b));
    owned.append(1);
  }
  AcGeCompositeCurve2d composite;
  composite.setCurveList(list, owned);
  return composite;
}

}  // namespace

// Crossings that open no part of their own: a curve that enters once and
// ends inside, and one that dips in and out through the same edge. Each
// leaves one part, the outline with its crossings.
TEST(AreaPartitionTest, ACurveThatDoesNotCutAcrossLeavesOnePart)
{
  const KRV_COMBRIX_Area area = areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  const struct {
    const char* what;
    AcGeCompositeCurve2d curve;
    std::vector<Row> outline;
  } cases[] = {
      {"crossing once", chain({{2, 1}, {2, 3}}), {{0, 0, 0, 0}, {4, 0, 0, 0}, {4, 2, 0, 0}, {2, 2, 0, 0}, {0, 2, 0, 0}}},
      {"in and out through one edge",
       chain({{1, -1}, {2, 1}, {3, -1}}),
       {{0, 0, 0, 0}, {1.5, 0, 0, 0}, {2.5, 0, 0, 0}, {4, 0, 0, 0}, {4, 2, 0, 0}, {0, 2, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<double>> edgeValues;
    std::vector<bool> flags;
    // The first curve meets the outline only at (2,2). The second crosses the bottom edge at x =
    // 1.5 and 2.5, and its tip at (2,1) does not become a vertex. As no edge runs along the curve,
    // the values 7 and 8 appear nowhere and the part gets a row of zeros, in contrast to a curve
    // that misses the area.
    const std::vector<KRV_COMBRIX_Area> parts = area.partitionAreaPoly(c.curve, {7.0, 8.0}, 0.3, edgeValues, flags);
    ASSERT_EQ(parts.size(), 1u);
    expectOutline(parts[0].boundary(), c.outline);
    EXPECT_EQ(edgeValues, (std::vector<std::vector<double>>{std::vector<double>(c.outline.size(), 0.0)}));
    EXPECT_EQ(flags, std::vector<bool>{false});
  }
}

// A chord crossing the arc edge of the outline twice cuts off a cap: both
// parts' arc edges keep the outline's circle between their own points.
TEST(AreaPartitionTest, AChordAcrossAnArcEdgeCutsOffACapOfThatCircle)
{
  // The top edge is a half circle about (2, 2) of radius 2 through (2, 4).
  KRV_COMBRIX_Area::Polygon outline = areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  outline[2].bulge = 1.0;
  const KRV_COMBRIX_Area area = areatest::areaOf(outline);
  std::vector<std::vector<double>> edgeValues;
  std::vector<bool> flags;
  const std::vector<KRV_COMBRIX_Area> parts =
      area.partitionAreaPoly(chain({{-1, 3}, {5, 3}}), {7.0}, 0.3, edgeValues, flags);
  ASSERT_EQ(parts.size(), 2u);
  // The chord meets the circle at 30 and 150 degrees: arcs of 30, 120 and
  // 30 degrees, bulge tan(sweep / 4).
  const double x = std::sqrt(3.0);
  const double end = std::tan(kPi / 24), cap = std::tan(kPi / 6);
  expectOutline(parts[0].boundary(),
                {{0, 0, 0, 0}, {4, 0, 0, 0}, {4, 2, end, 0}, {2 + x, 3, 0, 0.3}, {2 - x, 3, end, 0}, {0, 2, 0, 0}});
  // Two vertices are enough for this part because one of its edges is an arc: the arc runs from
  // right to left and the chord leads back. That is the curve's own direction, so the flag is
  // false here and true for the larger part.
  expectOutline(parts[1].boundary(), {{2 + x, 3, cap, 0}, {2 - x, 3, 0, 0.3}});
  EXPECT_EQ(edgeValues[0], (std::vector<double>{0, 0, 0, 7, 0, 0}));
  EXPECT_EQ(edgeValues[1], (std::vector<double>{0, 7}));
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

// A cut of three pieces: the part that takes it against its direction
// gets the pieces in reverse, each edge with its own piece's value.
TEST(AreaPartitionTest, ACutOfSeveralPiecesIsCopiedBackwardsWithTheValueOfEachPiece)
{
  const KRV_COMBRIX_Area area = areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  std::vector<std::vector<double>> edgeValues;
  std::vector<bool> flags;
  // The curve enters at (1,0) and leaves at (3,2), so its first and last pieces are shortened to
  // the outline. The first part meets the pieces as 7, 8, 9. The second starts at (3,2) and meets
  // them as 9, 8, 7, each value standing at the vertex where its edge begins.
  const std::vector<KRV_COMBRIX_Area> parts = area.partitionAreaPoly(
      chain({{1, -1}, {1, 0.5}, {3, 1.5}, {3, 3}}), {7.0, 8.0, 9.0}, 0.3, edgeValues, flags);
  ASSERT_EQ(parts.size(), 2u);
  expectOutline(parts[0].boundary(),
                {{0, 0, 0, 0}, {1, 0, 0, 0.3}, {1, 0.5, 0, 0.3}, {3, 1.5, 0, 0.3}, {3, 2, 0, 0}, {0, 2, 0, 0}});
  expectOutline(parts[1].boundary(),
                {{1, 0, 0, 0}, {4, 0, 0, 0}, {4, 2, 0, 0}, {3, 2, 0, 0.3}, {3, 1.5, 0, 0.3}, {1, 0.5, 0, 0.3}});
  EXPECT_EQ(edgeValues[0], (std::vector<double>{0, 7, 8, 9, 0, 0}));
  EXPECT_EQ(edgeValues[1], (std::vector<double>{0, 0, 0, 9, 8, 7}));
  EXPECT_EQ(flags, (std::vector<bool>{false, true}));
}

TEST(AreaExtendTest, MovedEdgesAreSplicedIntoTheOutline)
{
  // The limit reaches from -10 to 20 in both directions, too far away to affect these moves. It is
  // passed both as a curve and as points with bulges, and both must describe the same boundary.
  const KRV_COMBRIX_Area::Polygon limitPolygon = areatest::square(-10, -10, 30);
  const KRV_COMBRIX_Area limitArea = areatest::areaOf(limitPolygon);
  AcGeCompositeCurve2d limit;
  limitArea.getBoundary(limit);
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  // Only the right edge moves, by the first length (counter-clockwise outline).
  area.extend({0, 1, 0, 0}, 1.0, 3.0, AcGeVector2d(1, 0), false, limit, limitArea.getBoundaryPts(),
              limitArea.getBoundaryBulges());
  // The factor 1 times the length 1.0 moves the edge from x = 4 to 5. The old corners (4,0) and
  // (4,2) stay as vertices, since the edges next to them did not move.
  EXPECT_EQ(pointsOf(area.boundary()),
            (std::vector<AcGePoint2d>{{0, 0}, {4, 0}, {5, 0}, {5, 2}, {4, 2}, {0, 2}}));
  // The swap takes the second length; a negative factor moves inward.
  KRV_COMBRIX_Area swapped = areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  // The factor -0.5 times the second length 3.0 gives -1.5, so the edge lands at x = 2.5. Moving
  // inward shortens the neighbouring edges, and the old corners disappear.
  swapped.extend({0, -0.5, 0, 0}, 1.0, 3.0, AcGeVector2d(1, 0), true, limit, limitArea.getBoundaryPts(),
                 limitArea.getBoundaryBulges());
  EXPECT_EQ(pointsOf(swapped.boundary()),
            (std::vector<AcGePoint2d>{{0, 0}, {2.5, 0}, {2.5, 2}, {0, 2}}));
}

TEST(AreaExtendTest, AMoveStopsAtTheLimitingBoundary)
{
  const KRV_COMBRIX_Area limitArea = areatest::areaOf(areatest::polygon({{-1, -1}, {4.5, -1}, {4.5, 3}, {-1, 3}}));
  AcGeCompositeCurve2d limit;
  limitArea.getBoundary(limit);
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  area.extend({0, 1, 0, 0}, 1.0, 1.0, AcGeVector2d(1, 0), false, limit, limitArea.getBoundaryPts(),
              limitArea.getBoundaryBulges());
  // The loop alone would also accept an edge that had not moved. The largest x shows that the
  // outline really reaches the limit.
  double right = 0.0;
  for (const CP& cp : area.boundary()) {
    EXPECT_LE(cp.point.x, 4.5 + 1e-9);
    right = std::max(right, cp.point.x);
  }
  EXPECT_NEAR(right, 4.5, 1e-9);
  // The moved edge lies wholly beyond the limit, which takes its place.
  EXPECT_EQ(pointsOf(area.boundary()),
            (std::vector<AcGePoint2d>{{0, 0}, {4, 0}, {4.5, 0}, {4.5, 2}, {4, 2}, {0, 2}}));
}

TEST(AreaExtendTest, AMovedEdgeFollowsTheLimitWhereItLeavesIt)
{
  // The limit's right side runs from (4.5,-1) to (5.5,3): the moved edge at
  // x = 5 leaves it below y = 1.
  const KRV_COMBRIX_Area limitArea = areatest::areaOf(areatest::polygon({{-1, -1}, {4.5, -1}, {5.5, 3}, {-1, 3}}));
  AcGeCompositeCurve2d limit;
  limitArea.getBoundary(limit);
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  area.extend({0, 1, 0, 0}, 1.0, 1.0, AcGeVector2d(1, 0), false, limit, limitArea.getBoundaryPts(),
              limitArea.getBoundaryBulges());
  // The limit follows x = 4.5 + (y + 1) / 4, which is 4.75 at y = 0 and 5 at y = 1. Up to (5,1)
  // the outline runs along the limit, and from there along the moved edge to (5,2).
  const std::vector<AcGePoint2d> expected{{0, 0}, {4, 0}, {4.75, 0}, {5, 1}, {5, 2}, {4, 2}, {0, 2}};
  const std::vector<AcGePoint2d> actual = pointsOf(area.boundary());
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_TRUE(actual[i].isEqualTo(expected[i], AreaTestAccess::tol())) << i << ": " << actual[i].x << " " << actual[i].y;
}

TEST(AreaExtendTest, VerticesOnALineMoveOutward)
{
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  bool outward = false;
  const AcGeLine2d right(AcGePoint2d(4, 0), AcGeVector2d(0, 1));
  // This overload shifts the vertices lying on the given line. They move away from the area even
  // though the vector points into it, and the last argument only reports whether the vector
  // pointed outward.
  EXPECT_TRUE(area.extend(right, 0.5, AcGeVector2d(-1, 0), outward));
  EXPECT_FALSE(outward);
  EXPECT_EQ(pointsOf(area.boundary()), (std::vector<AcGePoint2d>{{0, 0}, {4.5, 0}, {4.5, 2}, {0, 2}}));
  // Works on the outline the first call left behind, so the top vertices are (4.5,2) and (0,2),
  // and both move up by 1.
  EXPECT_TRUE(area.extend(AcGeLine2d(AcGePoint2d(0, 2), AcGeVector2d(1, 0)), 1.0, AcGeVector2d(0, 1), outward));
  EXPECT_TRUE(outward);
  EXPECT_EQ(area.boundary()[2].point, AcGePoint2d(4.5, 3));
  // No vertex lies on the line y = 9, so there is nothing to move and the result is false.
  EXPECT_FALSE(area.extend(AcGeLine2d(AcGePoint2d(9, 9), AcGeVector2d(1, 0)), 1.0, AcGeVector2d(0, 1), outward));
}

}  // namespace
