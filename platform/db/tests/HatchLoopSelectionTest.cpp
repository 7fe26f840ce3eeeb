// Which loops of a hatch hold which: each loop's depth is the number of other
// loops containing its first point, found among the loops whose box holds
// that point, so that many loops are sorted in N log N; the same depths,
// and the same faces and holes of a solid fill, as testing every pair.
#include "StdEntTestUtil.h"

#include "../boundarychain.h"
#include "../hatchloop.h"

#include "db/dbhatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace stdent_test;
namespace chain = plat::db::chain;

namespace {

struct Outline {
  std::vector<AcGePoint2d> vertices;
  std::vector<double> bulges;  // none: straight
};

Outline square(double x, double y, double side)
{
  return {{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, {}};
}

AcGePoint2dArray array(const Outline& o)
{
  AcGePoint2dArray points;
  for (const AcGePoint2d& p : o.vertices)
    points.append(p);
  return points;
}

std::vector<std::unique_ptr<AcDbHatch::Loop>> loopsOf(const std::vector<Outline>& outlines)
{
  std::vector<std::unique_ptr<AcDbHatch::Loop>> loops;
  for (const Outline& o : outlines) {
    auto loop = std::make_unique<AcDbHatch::Loop>();
    loop->polyline = true;
    loop->vertices = o.vertices;
    loop->bulges = o.bulges.empty() ? std::vector<double>(o.vertices.size(), 0.0) : o.bulges;
    loops.push_back(std::move(loop));
  }
  return loops;
}

// Every pair tested: how many other loops contain each loop's first point.
std::vector<int> depthsByPairs(const std::vector<std::unique_ptr<AcDbHatch::Loop>>& loops)
{
  std::vector<chain::Chain> chains;
  for (const auto& loop : loops)
    chains.push_back(loop->chain());
  std::vector<int> depths;
  for (std::size_t i = 0; i < chains.size(); ++i) {
    int depth = 0;
    for (std::size_t j = 0; j < chains.size(); ++j)
      if (j != i && chain::contains(chains[j], chains[i][0].a))
        ++depth;
    depths.push_back(depth);
  }
  return depths;
}

struct Layout {
  const char* name;
  std::vector<Outline> outlines;
};

std::vector<Layout> layouts()
{
  std::vector<Layout> out;
  // An outline, a grid of islands, islands inside the middle one.
  Layout nested{"islands inside islands", {square(0, 0, 100)}};
  for (int k = 0; k < 9; ++k)
    nested.outlines.push_back(square(10 + 30 * (k % 3), 10 + 30 * (k / 3), 20));
  nested.outlines.push_back(square(44, 44, 12));
  nested.outlines.push_back(square(47, 47, 6));
  out.push_back(nested);
  // An L whose box holds a loop it does not contain, and one it does.
  out.push_back({"a loop in the box of an L, outside it",
                 {{{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, {}}, square(6, 6, 2), square(1, 1, 2)}});
  // A circle of two arcs: a loop starting just below its top, inside; one
  // at the corner of its box, outside.
  out.push_back({"arcs", {{{{5, 0}, {-5, 0}}, {1.0, 1.0}}, square(-0.5, 4.9, 0.05), square(4.6, 4.6, 0.3)}});
  // A diamond and a square of the same box, each starting on the other's
  // outline or corner, and a loop inside both.
  out.push_back({"loops of one box",
                 {square(0, 0, 10), {{{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {}}, square(4, 4, 2)}});
  return out;
}

}  // namespace

TEST(HatchLoopSelection, DepthsAndStylesAreThoseOfTestingEveryPair)
{
  for (const Layout& layout : layouts()) {
    SCOPED_TRACE(layout.name);
    const auto loops = loopsOf(layout.outlines);
    const std::vector<int> depths = depthsByPairs(loops);
    ASSERT_GT(*std::max_element(depths.begin(), depths.end()), 0);
    for (auto style : {AcDbHatch::kNormal, AcDbHatch::kOuter, AcDbHatch::kIgnore}) {
      SCOPED_TRACE(static_cast<int>(style));
      const int deepest = style == AcDbHatch::kNormal ? 1 << 30 : style == AcDbHatch::kOuter ? 1 : 0;
      std::vector<std::size_t> kept;
      std::vector<int> keptDepths;
      for (std::size_t i = 0; i < depths.size(); ++i)
        if (depths[i] <= deepest) {
          kept.push_back(i);
          keptDepths.push_back(depths[i]);
        }
      const plat::db::hatch::Selected sel = plat::db::hatch::selectLoops(loops, style);
      EXPECT_EQ(sel.loopIndex, kept);
      EXPECT_EQ(sel.depth, keptDepths);
    }
  }
}

TEST(HatchLoopSelection, ASolidFillHasEachFaceWithTheHolesRightInsideIt)
{
  const Layout layout = layouts()[0];
  AcDbHatch hatch;
  for (const Outline& o : layout.outlines)
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kPolyline, array(o), AcGeDoubleArray()), Acad::eOk);
  // Faces: the outline (holes: the nine islands), the middle island's
  // inner loop (hole: the innermost).
  const std::vector<std::pair<AcGePoint3d, bool>> expected = {
      {{0, 0, 0}, false},   {{10, 10, 0}, true}, {{40, 10, 0}, true}, {{70, 10, 0}, true},
      {{10, 40, 0}, true},  {{40, 40, 0}, true}, {{70, 40, 0}, true}, {{10, 70, 0}, true},
      {{40, 70, 0}, true},  {{70, 70, 0}, true}, {{44, 44, 0}, false}, {{47, 47, 0}, true}};
  const auto list = drawn(&hatch);
  ASSERT_EQ(list.size(), 1u);
  const auto& shell = as<plat::gi::Shell>(list[0]);
  ASSERT_EQ(shell.loops.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(shell.loops[k].hole, expected[k].second);
    expectPoint(shell.vertices[shell.loops[k].indices[0]], expected[k].first);
  }
}

namespace {

// A solid hatch of `pairs` squares side by side, each with a hole: drawn
// and measured, the quickest of three, in seconds.
double secondsToDrawAndMeasure(int pairs)
{
  AcDbHatch hatch;
  const int side = static_cast<int>(std::ceil(std::sqrt(pairs)));
  for (int k = 0; k < pairs; ++k) {
    const double x = 3.0 * (k % side), y = 3.0 * (k / side);
    EXPECT_EQ(hatch.appendLoop(AcDbHatch::kExternal, array(square(x, y, 2)), AcGeDoubleArray()),
              Acad::eOk);
    EXPECT_EQ(hatch.appendLoop(AcDbHatch::kDefault, array(square(x + 0.5, y + 0.5, 1)),
                               AcGeDoubleArray()),
              Acad::eOk);
  }
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const auto list = drawn(&hatch);
    double area = 0.0;
    EXPECT_EQ(hatch.getArea(area), Acad::eOk);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    EXPECT_NEAR(area, 3.0 * pairs, 1e-9 * pairs);
    EXPECT_EQ(list.size(), 1u);
    if (list.size() == 1u) {
      EXPECT_EQ(as<plat::gi::Shell>(list[0]).loops.size(), 2u * static_cast<std::size_t>(pairs));
    }
  }
  return best;
}

}  // namespace

TEST(HatchLoopSelection, DrawingManyLoopsTakesTimeInProportionToTheirNumber)
{
  // Eight times the loops: about eight times the time (sixty-four when each
  // loop was tested against every other; the bound leaves room for a
  // machine busy with other work).
  const double small = secondsToDrawAndMeasure(1250);
  const double large = secondsToDrawAndMeasure(10000);
  EXPECT_LT(large, 24.0 * small) << small << " s for 2500 loops, " << large << " s for 20000";
}
