// The pair's builders: each end gets its own view and dimension
// placement, the start builds first, closed bars get their hook
// variant, outlines are closed; dimension counting and moving over both
// ends; the host forms view host polylines from both ends.
#include "BarEndTestEnd.h"
#include "RcParamStoredSwitches.h"
#include "BarEndTestParams.h"
#include "KRV_CBarEndDef.h"
#include "KRV_CButtBarEnd.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CPolyChangerAcad.h"
#include "RcParamTestSupport.h"

#include "db/dbpline.h"

#include <gtest/gtest.h>

namespace {

using E = KRV_CBarEnd;

// Inserts at index 0, 1, 2 and so on, so the polyline has to be empty when it comes in; one that
// already has vertices would get the new points in front of them. No bulge is passed, so the
// segments are straight.
void fill(AcDbPolyline& poly, std::initializer_list<AcGePoint2d> points)
{
  unsigned int i = 0;
  for (const AcGePoint2d& p : points) poly.addVertexAt(i++, p);
}

// Copies positions and drops bulges, so the comparisons built on this say nothing about arcs.
std::vector<AcGePoint2d> vertices(const AcDbPolyline& poly)
{
  std::vector<AcGePoint2d> result;
  for (unsigned int i = 0; i < poly.numVerts(); ++i) {
    AcGePoint2d p;
    poly.getPointAt(i, p);
    result.push_back(p);
  }
  return result;
}

void expectVertices(const AcDbPolyline& poly, std::initializer_list<AcGePoint2d> expected)
{
  const std::vector<AcGePoint2d> got = vertices(poly);
  // A failed ASSERT leaves this helper, not the test that called it. It has to stand before the
  // loop, because got[k] would run past the end if there were fewer vertices than expected.
  ASSERT_EQ(got.size(), expected.size());
  std::size_t k = 0;
  for (const AcGePoint2d& p : expected) {
    // Compares within the geometry library's default tolerance, not bit for bit. The index and the
    // actual point are printed because the failure line is the same for every caller.
    EXPECT_TRUE(got[k].isEqualTo(p)) << k << ": " << got[k].x << ", " << got[k].y;
    ++k;
  }
}

// A logging end of the given hook type; its builds mark the polyline with
// `marker` above the view's vertex 0.
std::unique_ptr<TestBarEnd> logged(E::HookType type, const char* name, std::vector<std::string>& log,
                                   double marker = 1.0, std::size_t dims = 1)
{
  auto end = std::make_unique<TestBarEnd>(type);
  // The end keeps a pointer to the caller's vector, so the vector must still be there whenever a
  // build runs. Clearing it between steps is fine, since the ends go on writing to the same
  // object.
  end->log = &log;
  end->name = name;
  end->marker = marker;
  end->dims = dims;
  return end;
}

// Placements whose offsets tell the ends apart: start 1, end 2.
KRV_CDimSpecStartEnd markedSpecs()
{
  // Fresh placements have a zero offset, so the moves leave x = 1 and x = 2. These numbers come
  // back in the log entries and show which placement an end was handed.
  KRV_CDimSpecStartEnd specs;
  specs.dimSpecStart().move(AcGeVector2d(1, 0));
  specs.dimSpecEnd().move(AcGeVector2d(2, 0));
  return specs;
}

class BarEndDefBuildTest : public RcParamDbTest {
protected:
  // A new pair holds a butt end on both sides; the butt end test uses it just as it is
  // constructed.
  KRV_CBarEndDefAcad def;
  TestBarEndParams par;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(BarEndDefBuildTest, ButtEndsCloseTheOutlineOfAStraightBar)
{
  AcDbPolyline edge1;
  fill(edge1, {{0, 0}, {10, 0}});
  AcDbPolyline edge2;
  fill(edge2, {{0, 1}, {10, 1}});
  AcDbPolyline bar;
  fill(bar, {{0, 0.5}, {10, 0.5}});
  // The first edge stays as it was and the second takes over its end points: (0, 0) goes in front
  // of (0, 1), and (10, 0) goes after (10, 1). The two edges then meet at both ends.
  def.addToPolyOutline(edge1, edge2, 10, 12, nullptr, bar, 1.0, false, nullptr, KRV_CDimSpecStartEnd(), true);
  expectVertices(edge1, {{0, 0}, {10, 0}});
  expectVertices(edge2, {{0, 0}, {0, 1}, {10, 1}, {10, 0}});
  EXPECT_EQ(def.numberOfDims(KRV_CDimSpecStartEnd()), 0u);

  AcDbPolyline poly;
  fill(poly, {{0, 0}, {10, 0}});
  // Butt ends add no vertices in the rounded and schematic forms, so one polyline can go through
  // both calls and still be compared with its two starting points.
  def.addToPolyRounded(poly, 10, 12, nullptr, bar, 1.0, false, nullptr, KRV_CDimSpecStartEnd(), true);
  def.addToPolySchematic(poly, 10, 12, nullptr, bar, 1.0, false, nullptr, KRV_CDimSpecStartEnd(), true);
  expectVertices(poly, {{0, 0}, {10, 0}});

  // One end alone: only that end's join.
  AcDbPolyline a1;
  // New edges are needed here, because edge2 already carries the joining vertices from the call
  // for both ends.
  fill(a1, {{0, 0}, {10, 0}});
  AcDbPolyline a2;
  fill(a2, {{0, 1}, {10, 1}});
  def.addToPolyOutlineStart(a1, a2, 10, 12, nullptr, bar, 1.0, false, nullptr, KRV_CDimSpecStartEnd(), true);
  expectVertices(a2, {{0, 0}, {0, 1}, {10, 1}});
  AcDbPolyline b1;
  fill(b1, {{0, 0}, {10, 0}});
  AcDbPolyline b2;
  fill(b2, {{0, 1}, {10, 1}});
  // Mirror of the start case: (10, 0) is appended and the first vertex stays (0, 1), so the
  // outline is still open at the start.
  def.addToPolyOutlineEnd(b1, b2, 10, 12, nullptr, bar, 1.0, false, nullptr, KRV_CDimSpecStartEnd(), true);
  expectVertices(b2, {{0, 1}, {10, 1}, {10, 0}});
}

TEST_F(BarEndDefBuildTest, EachEndBuildsOnItsOwnViewWithItsOwnSpecStartFirst)
{
  def.setStart(logged(E::kAngleHook, "start", log, 1.0));
  def.setEnd(logged(E::k180Hook, "end", log, 2.0));
  AcDbPolyline poly;
  fill(poly, {{0, 0}, {10, 0}});
  AcDbPolyline bar;
  // The bar runs from x = 3 to x = 7 while the polyline runs from 0 to 10. A 3 or 7 in the log
  // therefore comes from the bar, and tells from which side it was viewed.
  fill(bar, {{3, 0}, {7, 0}});
  KRV_CPolyChangerFrontAcad startPoly(poly);
  // Both changers work on the same polyline. The front one counts from the first vertex and the
  // back one from the last, so an end can build at "its" vertex 0 without knowing which side it is
  // on.
  KRV_CPolyChangerBackAcad endPoly(poly);
  const KRV_CPolyAccessorFrontAcad startBar(bar);
  const KRV_CPolyAccessorBackAcad endBar(bar);
  def.addToPolyRounded(startPoly, endPoly, 10, 12, par, startBar, endBar, 1.0, false, nullptr, markedSpecs(), true);
  // An entry reads: name, form, hook variant, x offset of the placement, x of the bar's first
  // vertex in that view. "end rounded 0 2 7" is thus a plain variant with the end's own placement
  // and the bar seen from its far end. The order of the entries proves that the start builds
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"start rounded 0 1 3", "end rounded 0 2 7"}));
  // The start's marker is 1 above (0, 0) and lands in front; the end's is 2 above (10, 0) and
  // lands behind.
  expectVertices(poly, {{0, 1}, {0, 0}, {10, 0}, {10, 2}});

  log.clear();
  def.addToPolySchematic(startPoly, endPoly, 10, 12, par, startBar, endBar, 1.0, false, nullptr, markedSpecs(),
                         true);
  EXPECT_EQ(log, (std::vector<std::string>{"start schematic 0 1 3", "end schematic 0 2 7"}));

  log.clear();
  AcDbPolyline one;
  fill(one, {{0, 0}, {10, 0}});
  KRV_CPolyChangerFrontAcad front(one);
  KRV_CPolyChangerBackAcad back(one);
  // The single-end calls are mixed on purpose, with the end before the start. The log has to
  // follow the calls one for one, which shows that none of them builds the other end as well.
  def.addToPolySchematicEnd(back, 10, 12, par, endBar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolyRoundedStart(front, 10, 12, par, startBar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolyRoundedEnd(back, 10, 12, par, endBar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolySchematicStart(front, 10, 12, par, startBar, 1.0, false, nullptr, markedSpecs(), true);
  EXPECT_EQ(log, (std::vector<std::string>{"end schematic 0 2 7", "start rounded 0 1 3", "end rounded 0 2 7",
                                           "start schematic 0 1 3"}));
}

TEST_F(BarEndDefBuildTest, OutlineEdgesAreJoinedAfterBothEndsBuilt)
{
  def.setStart(logged(E::kAngleHook, "start", log, 1.0));
  def.setEnd(logged(E::kAngleHook, "end", log, 2.0));
  AcDbPolyline edge1;
  fill(edge1, {{0, 0}, {10, 0}});
  AcDbPolyline edge2;
  fill(edge2, {{0, 5}, {10, 5}});
  AcDbPolyline bar;
  fill(bar, {{0, 2}, {10, 2}});
  // An outline needs four views, a front and a back one for each edge, and the start gets the two
  // front ones.
  KRV_CPolyChangerFrontAcad s1(edge1), s2(edge2);
  KRV_CPolyChangerBackAcad e1(edge1), e2(edge2);
  const KRV_CPolyAccessorFrontAcad startBar(bar);
  const KRV_CPolyAccessorBackAcad endBar(bar);
  def.addToPolyOutline(s1, s2, e1, e2, 10, 12, par, startBar, endBar, 1.0, false, nullptr, markedSpecs(), true);
  // There is one entry per end although two edges are built, so an end handles both edges in a
  // single call.
  EXPECT_EQ(log, (std::vector<std::string>{"start outline 0 1 0", "end outline 0 2 10"}));
  expectVertices(edge1, {{0, 1}, {0, 0}, {10, 0}, {10, 2}});
  // The second edge now runs from edge1's first vertex to its last one.
  expectVertices(edge2, {{0, 1}, {0, 6}, {0, 5}, {10, 5}, {10, 7}, {10, 2}});

  // The one-ended forms build as plain ends on a closed bar.
  log.clear();
  AcDbPolyline c1;
  // First and last vertex coincide, so both ends work at the same corner and their vertices must
  // still go to opposite sides of the list.
  fill(c1, {{0, 0}, {10, 0}, {0, 0}});
  AcDbPolyline c2;
  fill(c2, {{0, 1}, {10, 1}, {0, 1}});
  KRV_CPolyChangerFrontAcad f1(c1), f2(c2);
  KRV_CPolyChangerBackAcad b1(c1), b2(c2);
  def.addToPolyOutlineStart(f1, f2, 10, 12, par, startBar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolyOutlineEnd(b1, b2, 10, 12, par, endBar, 1.0, false, nullptr, markedSpecs(), true);
  EXPECT_EQ(log, (std::vector<std::string>{"start outline 0 1 0", "end outline 0 2 10"}));
  // The start puts (0, 2) before the second edge, then joins it to the first edge's marker at (0,
  // 1). The end appends (0, 3), then joins to the first edge's other marker at (0, 2).
  expectVertices(c2, {{0, 1}, {0, 2}, {0, 1}, {10, 1}, {0, 1}, {0, 3}, {0, 2}});
}

TEST_F(BarEndDefBuildTest, ClosedBarsGetTheirVariantBeforeEitherEndChangesThePolyline)
{
  struct Case {
    E::HookType start, end;
    bool closed, notFormwork, lockVisible;
    E::HookVariants expected;
  };
  // Two standard hooks need nothing but a closed bar. Two angle hooks also need notFormwork and a
  // visible lock, and dropping either one gives the plain variant. Mixed hook types stay plain
  // even with every condition met.
  const Case cases[] = {
      {E::kStandardHook, E::kStandardHook, true, false, false, E::kClosedStandardHooks},
      {E::kStandardHook, E::kStandardHook, false, true, true, E::kPlain},
      {E::kAngleHook, E::kAngleHook, true, true, true, E::kClosedAngleHooks},
      {E::kAngleHook, E::kAngleHook, true, false, true, E::kPlain},
      {E::kAngleHook, E::kAngleHook, true, true, false, E::kPlain},
      {E::kStandardHook, E::kAngleHook, true, true, true, E::kPlain},
  };
  for (const Case& c : cases) {
    log.clear();
    def.setStart(logged(c.start, "s", log, 1.0));
    def.setEnd(logged(c.end, "e", log, 2.0));
    par.lockVisible = c.lockVisible;
    AcDbPolyline poly;
    // Closed means here that the last vertex repeats the first one; no closed flag is set on the
    // polyline.
    if (c.closed)
      fill(poly, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    else
      fill(poly, {{0, 0}, {10, 0}, {10, 10}});
    KRV_CPolyChangerFrontAcad startPoly(poly);
    KRV_CPolyChangerBackAcad endPoly(poly);
    // The views passed as the bar are the very ones being changed. Once the start has put (0, 1)
    // in front, first and last vertex no longer match, so a variant chosen separately for the end
    // would come out plain. It has to be settled before the start builds.
    def.addToPolySchematic(startPoly, endPoly, 10, 12, par, startPoly, endPoly, 1.0, false, nullptr,
                           KRV_CDimSpecStartEnd(), c.notFormwork);
    ASSERT_EQ(log.size(), 2u);
    const std::string variant = std::to_string(c.expected);
    // "s schematic " has 12 characters, so 13 take in one digit of the variant. A variant of two
    // digits would need a longer prefix.
    EXPECT_EQ(log[0].substr(0, 13), "s schematic " + variant) << log[0];
    EXPECT_EQ(log[1].substr(0, 13), "e schematic " + variant) << log[1];
  }
}

TEST_F(BarEndDefBuildTest, DimensionsAreCountedAndMovedOverBothEnds)
{
  def.setStart(logged(E::kAngleHook, "start", log, 1.0, 1));
  def.setEnd(logged(E::kAngleHook, "end", log, 1.0, 2));
  KRV_CDimSpecStartEnd specs;
  // One dimension of the start plus two of the end. The placements are passed in because a hidden
  // end does not count.
  EXPECT_EQ(def.numberOfDims(specs), 3u);
  AcDbPolyline bar;
  fill(bar, {{0, 0}, {10, 0}});
  const KRV_CPolyAccessorFrontAcad startBar(bar);
  const KRV_CPolyAccessorBackAcad endBar(bar);
  // Indices run through the start's dimensions first. The start has one, so index 1 is the end's
  // first dimension and the end's placement moves.
  def.moveDim(specs, 1, AcGeVector2d(0.5, 0.25), startBar, endBar, par, 10, 12, 1.0, false);
  EXPECT_TRUE(specs.dimSpecStart().offset().isEqualTo(AcGeVector2d(0, 0)));
  EXPECT_TRUE(specs.dimSpecEnd().offset().isEqualTo(AcGeVector2d(0.5, 0.25)));
  def.moveDim(specs, 0, AcGeVector2d(1, 1), startBar, endBar, par, 10, 12, 1.0, false);
  EXPECT_TRUE(specs.dimSpecStart().offset().isEqualTo(AcGeVector2d(1, 1)));

  // A hidden start counts nothing: index 0 is the end's first dimension.
  specs.showStart(false);
  EXPECT_EQ(def.numberOfDims(specs), 2u);
  def.moveDim(specs, 0, AcGeVector2d(1, 0), startBar, endBar, par, 10, 12, 1.0, false);
  EXPECT_TRUE(specs.dimSpecStart().offset().isEqualTo(AcGeVector2d(1, 1)));
  // Moves add up: (0.5, 0.25) from the earlier call plus (1, 0) gives (1.5, 0.25). The start keeps
  // its (1, 1) although it is hidden.
  EXPECT_TRUE(specs.dimSpecEnd().offset().isEqualTo(AcGeVector2d(1.5, 0.25)));
}

TEST_F(BarEndDefBuildTest, HostFormsViewThePolylinesFromBothEnds)
{
  def.setStart(logged(E::kAngleHook, "start", log, 1.0));
  def.setEnd(logged(E::k180Hook, "end", log, 2.0));
  AcDbPolyline bar;
  fill(bar, {{3, 0}, {7, 0}});
  AcDbPolyline poly;
  fill(poly, {{0, 0}, {10, 0}});
  // The nullptr stands where the forms taking views receive par. The six calls share one polyline,
  // which grows with each of them; the log is unaffected because its last number is read from the
  // bar.
  def.addToPolyRounded(poly, 10, 12, nullptr, bar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolySchematicStart(poly, 10, 12, nullptr, bar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolySchematicEnd(poly, 10, 12, nullptr, bar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolyRoundedStart(poly, 10, 12, nullptr, bar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolyRoundedEnd(poly, 10, 12, nullptr, bar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolySchematic(poly, 10, 12, nullptr, bar, 1.0, false, nullptr, markedSpecs(), true);
  EXPECT_EQ(log, (std::vector<std::string>{"start rounded 0 1 3", "end rounded 0 2 7", "start schematic 0 1 3",
                                           "end schematic 0 2 7", "start rounded 0 1 3", "end rounded 0 2 7",
                                           "start schematic 0 1 3", "end schematic 0 2 7"}));
  // Two starting vertices plus one marker for each of the eight builds logged above.
  EXPECT_EQ(poly.numVerts(), 10u);

  log.clear();
  AcDbPolyline edge1;
  fill(edge1, {{0, 0}, {10, 0}});
  AcDbPolyline edge2;
  fill(edge2, {{0, 1}, {10, 1}});
  def.addToPolyOutline(edge1, edge2, 10, 12, nullptr, bar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolyOutlineStart(edge1, edge2, 10, 12, nullptr, bar, 1.0, false, nullptr, markedSpecs(), true);
  def.addToPolyOutlineEnd(edge1, edge2, 10, 12, nullptr, bar, 1.0, false, nullptr, markedSpecs(), true);
  EXPECT_EQ(log, (std::vector<std::string>{"start outline 0 1 3", "end outline 0 2 7", "start outline 0 1 3",
                                           "end outline 0 2 7"}));

  // A closed bar with angle hooks: the drawing's lock setting decides.
  def.setEnd(logged(E::kAngleHook, "end", log, 2.0));
  for (const int stored : {1, 0}) {
    log.clear();
    // No parameter object is handed to the host form, so the lock setting has to reach it through
    // the value stored here.
    rcparamstored::setB2LockVisible(*params(), stored);
    AcDbPolyline closed;
    fill(closed, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    // The polyline is its own bar again, and a new one is made for each round because the build
    // opens it. 17 characters cover "start schematic " and the variant digit: 2 for closed angle
    // hooks, 0 for plain.
    def.addToPolySchematic(closed, 10, 12, nullptr, closed, 1.0, false, nullptr, KRV_CDimSpecStartEnd(), true);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(0, 17), stored == 1 ? "start schematic 2" : "start schematic 0");
  }
}

TEST_F(BarEndDefBuildTest, HookedOutlineIsClosedAcrossBothHooks)
{
  // Real hooks replace the logging ends here, one to each side, so the join is checked against
  // real hook geometry.
  def.setStart(std::make_unique<KRV_CAngleHookBarEnd>(E::kLeft, 10.0));
  def.setEnd(std::make_unique<KRV_CAngleHookBarEnd>(E::kRight, 10.0));
  AcDbPolyline edge1, edge2, bar;
  fill(edge1, {{0, 0}, {1, 0}});
  fill(edge2, {{0, 0.012}, {1, 0.012}});
  fill(bar, {{0, 0.006}, {1, 0.006}});
  def.addToPolyOutline(edge1, edge2, 10, 12, nullptr, bar, 1.0, false, nullptr, KRV_CDimSpecStartEnd(), true);
  // Each edge got a bend and a leg at both ends; the second edge is joined
  // to the first edge's leg ends.
  ASSERT_EQ(edge1.numVerts(), 6u);
  // Two vertices plus two at each end make 6; the second edge has the same 6 and one joining
  // vertex at each end, which makes 8.
  ASSERT_EQ(edge2.numVerts(), 8u);
  const std::vector<AcGePoint2d> first = vertices(edge1), second = vertices(edge2);
  EXPECT_TRUE(second.front().isEqualTo(first.front()));
  EXPECT_TRUE(second.back().isEqualTo(first.back()));
  EXPECT_EQ(def.additionalBarLength().size(), 2u);
}
