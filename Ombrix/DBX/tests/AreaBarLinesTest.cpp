// Bar lines against a carpet's area: stretches inside the outline, cut at
// holes and clipped to reinforcement areas, with their staggering lengths,
// and the starting edge.
#include "AreaTestAccess.h"

#include "ge/gelnsg2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using areatest::CP;

std::vector<double> stretches(const KRV_COMBRIX_Area& area, const AcGeLine2d& line, bool withHoles = false,
                              std::vector<double>* staggering = nullptr)
{
  AcGePoint2d origin;
  AcGeVector2d direction;
  std::vector<double> parameters, stag;
  area.getIntersectionPoints(line, origin, direction, parameters, stag, withHoles);
  if (staggering) *staggering = stag;
  return parameters;
}

AcGeLine2d horizontal(double y) { return AcGeLine2d(AcGePoint2d(0, y), AcGeVector2d(1, 0)); }

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tol = 1e-9)
{
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "entry " << i;
}

TEST(AreaBarLinesTest, VerticesCountOnlyWhereTheLineCrosses)
{
  // A diamond: the line y = 0 crosses at the side vertices, y = 1 only
  // touches the top one.
  const KRV_COMBRIX_Area diamond = areatest::areaOf(areatest::polygon({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}));
  expectNear(stretches(diamond, horizontal(0)), {-1, 1});
  EXPECT_TRUE(stretches(diamond, horizontal(1)).empty());
  EXPECT_TRUE(stretches(diamond, horizontal(-1)).empty());
  // The first control point as a touching vertex: its entry of segment 0
  // goes again at the last segment.
  const KRV_COMBRIX_Area fromTop = areatest::areaOf(areatest::polygon({{0, 1}, {-1, 0}, {0, -1}, {1, 0}}));
  EXPECT_TRUE(stretches(fromTop, horizontal(1)).empty());
  expectNear(stretches(fromTop, horizontal(0.5)), {-0.5, 0.5});
  // Tangent to an arc at an interior point: no entry.
  KRV_COMBRIX_Area::Polygon dome = areatest::polygon({{-1, 0}, {1, 0}});
  dome[0].bulge = 0.0;
  dome[1].bulge = 1.0;  // the half circle from (1,0) back to (-1,0) over the top
  const KRV_COMBRIX_Area half = areatest::areaOf(dome);
  EXPECT_TRUE(stretches(half, horizontal(1)).empty());
  expectNear(stretches(half, horizontal(0.6)), {0.2, 1.8});
}

TEST(AreaBarLinesTest, ParametersAreSignedDistancesFromTheFootOfTheFirstPoint)
{
  const KRV_COMBRIX_Area square = areatest::areaOf(areatest::square(0, 0, 2));
  const std::vector<double> p = stretches(square, horizontal(1));
  expectNear(p, {0, 2});
  // The point at the origin itself gets a negated zero.
  EXPECT_TRUE(std::signbit(p[0]));
  const KRV_COMBRIX_Area shifted = areatest::areaOf(areatest::square(1, 0, 2));
  expectNear(stretches(shifted, AcGeLine2d(AcGePoint2d(5, 1), AcGeVector2d(-1, 0))), {-2, -0.0});
}

TEST(AreaBarLinesTest, EdgesAlongTheLine)
{
  // Along an edge whose neighbours leave to opposite sides: the edge lies
  // inside the span.
  const KRV_COMBRIX_Area step =
      areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 2}, {0, 2}}));
  expectNear(stretches(step, horizontal(1)), {0, 4});
  // Along an edge whose neighbours both leave upwards inside a span: the
  // first result is odd, so the line moves 0.001 to its left.
  const KRV_COMBRIX_Area notch =
      areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {4, 2}, {3, 2}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}));
  const std::vector<double> p = stretches(notch, horizontal(1));
  expectNear(p, {-0.001, 1, 3, 4}, 1e-6);
}

// Where the bar line runs along the boundary, the edges on either side of
// that stretch decide whether it counts as one crossing.
TEST(AreaBarLinesTest, StretchesAlongTheBoundary)
{
  // A major arc before the stretch, from (4, 3) round the right down to
  // (4, 1): what lies before the stretch is the arc's lowest point, below
  // the line, not the arc's start above it, so the stretch is crossed and
  // lies inside the span, which ends where the arc crosses the line.
  KRV_COMBRIX_Area::Polygon afterArc = areatest::polygon({{2, 3}, {4, 3}, {4, 1}, {2, 1}});
  afterArc[1].bulge = -(1 + std::sqrt(2.0));
  // The stretch runs along the last edge, back to the first point: it is
  // still open when the run ends.
  const KRV_COMBRIX_Area::Polygon closing =
      areatest::polygon({{2, 1}, {2, 2}, {0, 2}, {0, 0}, {4, 0}, {4, 1}});
  const struct Case {
    const char* what;
    KRV_COMBRIX_Area::Polygon outline;
    std::vector<double> stretches;
  } cases[] = {
      {"along an edge after an arc", afterArc, {0, 4}},
      {"still open at the end of the run", closing, {-2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectNear(stretches(areatest::areaOf(c.outline), horizontal(1)), c.stretches);
  }
}

// An outline without points leaves what the caller passed as it was; a
// single point is a place to measure from that nothing crosses.
TEST(AreaBarLinesTest, OutlinesOfNoPointOrOnePoint)
{
  const struct Case {
    const char* what;
    KRV_COMBRIX_Area::Polygon outline;
    AcGePoint2d origin;
    AcGeVector2d direction;
    std::vector<double> staggering;
  } cases[] = {
      {"no point", {}, {9, 9}, {0, 1}, {0.5}},
      {"one point", areatest::polygon({{2, 3}}), {2, 1}, {1, 0}, {}},
  };
  const AcGeLine2d line(AcGePoint2d(0, 1), AcGeVector2d(2, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KRV_COMBRIX_Area area = areatest::areaOf(c.outline);
    for (bool withHoles : {false, true}) {
      AcGePoint2d origin(9, 9);
      AcGeVector2d direction(0, 1);
      std::vector<double> parameters{1, 2}, staggering{0.5};
      area.getIntersectionPoints(line, origin, direction, parameters, staggering, withHoles);
      EXPECT_TRUE(parameters.empty());
      EXPECT_EQ(origin, c.origin);
      EXPECT_EQ(direction, c.direction);
      EXPECT_EQ(staggering, c.staggering);
    }
  }
}

// The crossings of a curve with the outline in the outline's order; where
// the curve runs along the outline, the end that closes a pair of points
// when an odd count precedes it, else the end that opens one.
TEST(AreaBarLinesTest, CrossingsOfACurveWithTheOutline)
{
  const KRV_COMBRIX_Area square = areatest::areaOf(areatest::square(0, 0, 4));
  const struct Case {
    const char* what;
    std::vector<AcGePoint2d> curve;
    std::vector<AcGePoint2d> crossings;
  } cases[] = {
      {"an overlap, then a crossing", {{1, 0}, {3, 0}, {3, 5}}, {{1, 0}, {3, 4}}},
      {"a crossing, then an overlap", {{2, -1}, {2, 4}, {1, 4}}, {{2, 0}, {1, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcGeVoidPointerArray pieces;
    AcGeIntArray owned;
    for (std::size_t k = 0; k + 1 < c.curve.size(); ++k) {
      pieces.append(new AcGeLineSeg2d(c.curve[k], c.curve[k + 1]));
      owned.append(1);
    }
    AcGeCompositeCurve2d curve;
    curve.setCurveList(pieces, owned);
    const std::vector<AcGePoint2d> crossings = AreaTestAccess::crossingsOfCurve(square, curve);
    ASSERT_EQ(crossings.size(), c.crossings.size());
    for (std::size_t k = 0; k < crossings.size(); ++k)
      EXPECT_LT(crossings[k].distanceTo(c.crossings[k]), 1e-9) << "crossing " << k;
  }
}

TEST(AreaBarLinesTest, HolesSplitStretchesAndStaggeringFollowsTheEdges)
{
  KRV_COMBRIX_Area::Polygon outline = areatest::polygon({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  outline[3].stagger = 0.4;  // the left edge, from (0,4) down to (0,0)
  KRV_COMBRIX_Area area = areatest::areaOf(outline);
  area.setHoles({areatest::square(4, 1, 2), areatest::square(7, 1, 1)});
  std::vector<double> staggering;
  expectNear(stretches(area, horizontal(2), false, &staggering), {0, 10});
  expectNear(staggering, {0.4, 0});
  expectNear(stretches(area, horizontal(1.5), true, &staggering), {0, 4, 6, 7, 8, 10});
  expectNear(staggering, {0.4, 0, 0, 0, 0, 0});
  EXPECT_TRUE(area.isStaggered());
  EXPECT_FALSE(areatest::areaOf(areatest::square(0, 0, 1)).isStaggered());
}

TEST(AreaBarLinesTest, CuttingAtHoles)
{
  const KRV_COMBRIX_Area area(L"", AcDbObjectId());
  struct Case {
    std::vector<double> hole, result, staggering;
  };
  const Case cases[] = {
      {{}, {0, 10}, {0.3, 0.5}},
      {{4, 6}, {0, 4, 6, 10}, {0.3, 0, 0, 0.5}},
      {{-1, 2, 5, 6}, {2, 10}, {0, 0.5}},  // covers the start: later stretches of the hole do not apply
      {{-1, 11}, {}, {}},
      {{10, 12}, {0, 10}, {0.3, 0}},  // touching the end counts as inside
      {{2, 3, 7}, {0, 2, 3, 10}, {0.3, 0, 0, 0.5}},  // an unpaired last entry is ignored
  };
  for (const Case& c : cases) {
    std::vector<double> out;
    EXPECT_EQ(AreaTestAccess::cutBarsAtHole(area, c.hole, {0, 10}, {0.3, 0.5}, out), c.result);
    EXPECT_EQ(out, c.staggering);
  }
  std::vector<double> out;
  EXPECT_EQ(AreaTestAccess::cutBarsAtHole(area, {4, 6}, {0, 10, 12}, {0.3, 0.5, 0.2}, out),
            (std::vector<double>{0, 4, 6, 10}));
}

TEST(AreaBarLinesTest, ClippingAReinforcementAreaToTheOutline)
{
  const KRV_COMBRIX_Area area(L"", AcDbObjectId());
  struct Case {
    std::vector<double> inner, result, staggering;
  };
  const Case cases[] = {
      {{-1, 11}, {0, 10}, {0.3, 0.5}},
      {{2, 3}, {2, 3}, {0, 0}},
      {{-1, 3}, {0, 3}, {0.3, 0}},
      {{8, 12}, {8, 10}, {0, 0.5}},
      {{11, 12}, {}, {}},
      {{2, 3, 5}, {2, 3}, {0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<double> out;
    EXPECT_EQ(AreaTestAccess::cutBarsAtArea(area, {0, 10}, {0.3, 0.5}, c.inner, out), c.result);
    EXPECT_EQ(out, c.staggering);
  }
}

TEST(AreaBarLinesTest, StretchesInsideAReinforcementArea)
{
  KRV_COMBRIX_Area::Polygon outline = areatest::polygon({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  outline[1].stagger = 0.4;  // the right edge
  KRV_COMBRIX_Area area = areatest::areaOf(outline);
  KRV_COMBRIX_Area::ReinforcementArea fromFE;
  fromFE.kind = 1;
  fromFE.polygon = areatest::polygon({{5, -1}, {15, -1}, {15, 5}, {5, 5}});
  area.setReinforcementAreas({fromFE});
  area.setHoles({areatest::square(6, 1, 1)});
  AcGePoint2d origin;
  AcGeVector2d direction;
  std::vector<double> parameters, staggering;
  area.getInnerIntersectionPoints(0, horizontal(1.5), origin, direction, parameters, staggering);
  EXPECT_EQ(origin, AcGePoint2d(5, 1.5));
  expectNear(parameters, {0, 1, 2, 5});
  expectNear(staggering, {0, 0, 0, 0.4});
  EXPECT_TRUE(std::signbit(parameters[0]));
}

TEST(AreaBarLinesTest, StartingEdgeMovesInwardUntilItCutsTheArea)
{
  KRV_COMBRIX_Area diamond = areatest::areaOf(areatest::polygon({{0, 0}, {1, -1}, {2, 0}, {1, 1}}));
  diamond.calculateStartingEdge(AcGeVector2d(0, 2), 0.15);
  const AcGeLine2d edge = diamond.getStartingEdge();
  EXPECT_TRUE(edge.direction().isParallelTo(AcGeVector2d(1, 0)));
  EXPECT_NEAR(edge.pointOnLine().y, -0.99, 1e-9);

  KRV_COMBRIX_Area::ReinforcementArea area;
  area.kind = 1;
  area.polygon = areatest::polygon({{0.5, -0.5}, {1, -1}, {1.5, -0.5}, {1, 0}});
  diamond.setReinforcementAreas({area});
  const AcGeLine2d inner = diamond.calculateInnerStartingEdge(0, AcGeVector2d(0, 1), 0.05);
  EXPECT_NEAR(inner.pointOnLine().y, -0.95, 1e-9);
  EXPECT_TRUE(diamond.getStartingEdge().isColinearTo(edge));
  // A step that cannot move the edge ends at once.
  EXPECT_NEAR(diamond.calculateInnerStartingEdge(0, AcGeVector2d(0, 1), 0.0).pointOnLine().y, -1.0, 1e-9);

  // An outline of one point has the line through it across the direction
  // as its edge, and no stretch; one of no point keeps the edge it had.
  KRV_COMBRIX_Area single = areatest::areaOf(areatest::polygon({{1, 1}}));
  single.setStartingEdge(horizontal(5));
  single.calculateStartingEdge(AcGeVector2d(0, 2), 0.15);
  EXPECT_TRUE(single.getStartingEdge().isColinearTo(AcGeLine2d(AcGePoint2d(1, 1), AcGeVector2d(-1, 0))));
  EXPECT_TRUE(single.getStartingEdge().direction().isCodirectionalTo(AcGeVector2d(-1, 0)));
  EXPECT_TRUE(stretches(single, horizontal(1)).empty());
  KRV_COMBRIX_Area none = areatest::areaOf({});
  none.setStartingEdge(horizontal(5));
  none.calculateStartingEdge(AcGeVector2d(0, 2), 0.15);
  EXPECT_TRUE(none.getStartingEdge().isColinearTo(horizontal(5)));
}

}  // namespace
