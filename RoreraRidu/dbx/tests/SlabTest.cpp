// Slab outlines kept free of spikes, the real border from the cover, and
// the plugins that decide where the slab is drawn and draw with it.
#include "KRV_CSlabObject.h"
#include "RoreraRiduTestSupport.h"

#include "dbextents.h"
#include "gi/girecorder.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// Collects positions alone: bulges and the closed flag are dropped, so outlines that differ only
// in those compare as equal.
std::vector<AcGePoint2d> vertices(const AcDbPolyline& pl)
{
  std::vector<AcGePoint2d> out;
  for (unsigned int i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    out.push_back(p);
  }
  return out;
}

double width(const AcDbPolyline& pl)
{
  AcDbExtents e;
  EXPECT_EQ(pl.getGeomExtents(e), Acad::eOk);
  return e.maxPoint().x - e.minPoint().x;
}

// A slab plugin of the tests: asks to hide or insists on showing the slab,
// and notes the order in which it is asked and drawn.
class PollPlugin : public KRV_CSlabObjectPlugin {
public:
  PollPlugin(std::string name, bool hide, bool show, std::vector<std::string>* log)
      : m_name(std::move(name)), m_hide(hide), m_show(show), m_log(log)
  {
  }
  // Sets both answers on every poll, so nothing an earlier plugin left in them gets through.
  void showObject(AcGiCommonDraw*, bool& hide, bool& show) override
  {
    m_log->push_back("poll " + m_name);
    hide = m_hide;
    show = m_show;
  }
  // Draws nothing itself, so primitives counted in a viewport come from the slab and not from its
  // plugins.
  void commonDraw(AcGiCommonDraw*) override { m_log->push_back("draw " + m_name); }

private:
  std::string m_name;
  bool m_hide;
  bool m_show;
  // Not owned. The slab stays in the drawing until TearDown, longer than the log lives, so it must
  // not be drawn again after its pass of the loop.
  std::vector<std::string>* m_log;
};

class SlabTest : public RoreraRiduTest {
protected:
  // The number of primitives the slab leaves when drawn in one viewport.
  std::size_t drawnInViewport(KRV_CSlabObject& slab)
  {
    plat::gi::Recorder recorder({}, {plat::gi::ViewportSpec{}});
    recorder.draw(&slab);
    return recorder.displayList().size();
  }
};

TEST_F(SlabTest, TurnBacksAreRemovedUntilNoneIsLeftOrTheOutlineIsKept)
{
  struct Case {
    const char* name;
    std::vector<AcGePoint2d> outline;
    std::vector<AcGePoint2d> repaired;  // empty: kept as it is
  };
  const double a05 = 0.5 * 3.141592653589793 / 180.0;
  const double a2 = 2.0 * 3.141592653589793 / 180.0;
  // Both legs are 10 long and meet at the origin, so the angle there is exactly 0.5 or 2 degrees.
  // The check is expected to refuse the first and accept the second.
  const AcGePoint2d c05(10 * std::cos(a05), 10 * std::sin(a05));
  const AcGePoint2d c2(10 * std::cos(a2), 10 * std::sin(a2));
  const Case cases[] = {
      // Removing the tip of the sliver would leave a line there and back.
      {"legs of 0.5 degrees", {{0, 0}, {10, 0}, c05}, {}},
      {"legs of 2 degrees", {{0, 0}, {10, 0}, c2}, {}},
      {"collinear triangle", {{0, 0}, {5, 0}, {10, 0}}, {}},
      {"needle", {{0, 0}, {10, 0}, {10, 5}, {20, 5}, {12, 5}, {10, 10}, {0, 10}},
       {{0, 0}, {10, 0}, {10, 5}, {12, 5}, {10, 10}, {0, 10}}},
      {"needle tip first", {{20, 5}, {12, 5}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}},
       {{12, 5}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}, {12, 5}}},
      // The tip's neighbour turns back once the tip is gone.
      {"needle of two steps", {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {20, 5}, {12, 5}, {10, 10}, {0, 10}},
       {{0, 0}, {10, 0}, {10, 5}, {12, 5}, {10, 10}, {0, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbPolyline outline;
    for (const AcGePoint2d& p : c.outline) outline.addVertexAt(outline.numVerts(), p);
    outline.setClosed(true);
    KRV_CSlabObject slab(outline, 0.0, 0.2);
    const std::vector<AcGePoint2d>& expected = c.repaired.empty() ? c.outline : c.repaired;
    const std::vector<AcGePoint2d> got = vertices(slab.polyline());
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i].isEqualTo(expected[i])) << i;
    // Asks about the outline as given, not the one the slab kept: the needles are refused here and
    // accepted below once repaired.
    EXPECT_EQ(slab.checkPolyline(&outline), std::string(c.name) == "legs of 2 degrees");
    if (!c.repaired.empty()) {
      EXPECT_TRUE(slab.checkPolyline(const_cast<AcDbPolyline*>(&slab.polyline())));
    }
  }
}

TEST_F(SlabTest, ATwoVertexOutlineErasesOnlyASlabInADrawing)
{
  auto two = rrtest::polyline({{0, 0}, {10, 0}});
  KRV_CSlabObject loose(*two, 0.0, 0.2);
  EXPECT_EQ(loose.polyline().numVerts(), 2u);
  EXPECT_FALSE(loose.checkPolyline(two.get()));
  // Two vertices are enough if a side is curved: the bulge of 0.5 on the closing side bows it out
  // by 0.5 * 10 / 2 = 2.5, so the outline encloses an area.
  auto arc = rrtest::polyline({{0, 0}, {10, 0}}, true, {0.0, 0.5});
  EXPECT_TRUE(loose.checkPolyline(arc.get()));

  // Allocated with new because the drawing owns it once it is appended. It stays open until close,
  // so isErased can still be asked through the pointer.
  auto* slab = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
  addToModelSpace(slab);
  slab->setPolyline(*two);
  EXPECT_TRUE(slab->isErased());
  slab->close();
}

TEST_F(SlabTest, TheRealBorderKeepsTheCoverOnItsSide)
{
  db->setInsunits(AcDb::kUnitsMillimeters);
  auto ccw = rrtest::polyline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  // The same square run the other way round: the sign of the cover must mean outwards or inwards
  // whatever the direction of the outline.
  auto cw = rrtest::polyline({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
  for (const AcDbPolyline* outline : {ccw.get(), cw.get()}) {
    KRV_CSlabObject wider(*outline, 0.03, 0.2);
    // A cover of 0.03 becomes 30 units in a millimetre drawing and counts on both sides: 1000 + 2
    // * 30 = 1060, and 940 for the negative one.
    EXPECT_NEAR(width(wider.getOffsetPoly()), 1060.0, 1e-6);
    KRV_CSlabObject narrower(*outline, -0.03, 0.2);
    EXPECT_NEAR(width(narrower.getOffsetPoly()), 940.0, 1e-6);
    KRV_CSlabObject same(*outline, 1e-10, 0.2);
    EXPECT_EQ(vertices(same.getOffsetPoly()), vertices(*outline));
  }
}

TEST_F(SlabTest, PluginsDecideWhereTheSlabIsDrawnInNameOrder)
{
  struct Case {
    const char* name;
    bool zetaHides, zetaShows, alphaHides, alphaShows;
    bool drawn;
    std::vector<std::string> log;
  };
  // Zeta comes before alpha although it is added second, since capitals sort first in a
  // case-sensitive order. Insisting outweighs hiding and ends the poll: in the last case alpha is
  // never asked, yet it still draws.
  const Case cases[] = {
      {"nobody minds", false, false, false, false, true,
       {"poll Zeta", "poll alpha", "draw Zeta", "draw alpha"}},
      {"one hides", false, false, true, false, false, {"poll Zeta", "poll alpha"}},
      {"a later plugin insists", true, false, false, true, true,
       {"poll Zeta", "poll alpha", "draw Zeta", "draw alpha"}},
      {"an earlier plugin insists", false, true, true, false, true, {"poll Zeta", "draw Zeta", "draw alpha"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    auto* slab = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
    addToModelSpace(slab);
    slab->addPlugin(L"alpha", std::make_unique<PollPlugin>("alpha", c.alphaHides, c.alphaShows, &log));
    slab->addPlugin(L"Zeta", std::make_unique<PollPlugin>("Zeta", c.zetaHides, c.zetaShows, &log));
    // Must run before the log is compared, as this drawing is what fills it.
    EXPECT_EQ(drawnInViewport(*slab) > 0, c.drawn);
    EXPECT_EQ(log, c.log);
    slab->close();
  }
  KRV_CSlabObject bare(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
  // Returning false from the world draw asks for a draw per viewport, which is where the next line
  // finds the primitives.
  EXPECT_FALSE(bare.subWorldDraw(nullptr));
  EXPECT_GT(drawnInViewport(bare), 0u);
}

}  // namespace
