// Drawing of loads: samples along a line load, directions by type and
// gravity, display lengths, colours, the diagram with its arrowheads, the
// hatch of area loads, point-load arrows and the value texts.
#include "LoadTestSupport.h"
#include "MemZtb.h"

#include "doc.h"
#include "krv_draw.h"

#include "gi/girecorder.h"
#include "rx/rxregsvc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace loadtest;
using krv::elem::detail::LoadVisualizationData;
namespace gi = plat::gi;

// A system whose gravity acts along the given axis code.
void setGravity(krv::System& system, int iachs)
{
  krv::tagZTB_SYST syst;
  std::memset(&syst, 0, sizeof syst);
  syst.iprob = 35;
  syst.iachs = iachs;
  const float tg[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::memcpy(syst.m_tg, tg, sizeof tg);
  const auto* p = reinterpret_cast<const unsigned char*>(&syst);
  MemZtb db;
  db.put(10, 0, {MemZtb::Bytes(p, p + sizeof syst)});
  ASSERT_TRUE(system.updateFrom(db));
}

// Looking along +Y, Z up: loads along Z lie in the view plane.
gi::ViewportSpec sideView()
{
  gi::ViewportSpec view;
  view.camera = AcGePoint3d(0, -10, 0);
  view.up = AcGeVector3d::kZAxis;
  return view;
}

// Line load of a line (0,0,0)-(length,0,0) with the value at both ends.
LineLoad* addLineLoad(KRV_TestLoadElement& element, double length, double value, int type = 10)
{
  auto* load = new LineLoad;
  element.addPlugin(load);
  load->setType(type);
  load->setVertices({vertex({0, 0, 0}, value, L"T"), vertex({length, 0, 0}, value, L"T")});
  load->onUpdateVisualisationGeometry();
  return load;
}

std::vector<std::wstring> textsOf(const gi::DisplayList& list)
{
  std::vector<std::wstring> texts;
  for (const gi::DisplayEntry& e : list)
    if (const auto* t = std::get_if<gi::Text>(&e.primitive))
      texts.push_back(t->text);
  return texts;
}

class LoadDrawTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_TestLoadElement::rxInit();
    acrxBuildClassHierarchy();
  }
  void draw(KRV_TestLoadElement& element)
  {
    krv::AcadWorldDraw wd(rec.worldDraw());
    element.triggerOnWorldDraw(wd, system);
    krv::AcadViewportDraw vd(rec.viewportDraw(0));
    element.triggerOnViewportDraw(vd, system);
  }
  // Entries drawn in world draw (viewport -1) or in the viewport (0).
  std::size_t count(int viewport) const
  {
    std::size_t n = 0;
    for (const gi::DisplayEntry& e : rec.displayList())
      n += e.viewport == viewport;
    return n;
  }
  krv::System system;
  gi::Recorder rec{gi::RecorderOptions(), {sideView()}};
};

TEST_F(LoadDrawTest, SamplesAlongALineLoad)
{
  const struct {
    double length, step;
    std::size_t samples;
    double spacing;
  } cases[] = {{12, 1, 13, 1},
               {120, 1, 51, 2.4},
               {0.5, 1, 2, 0.5},
               {12, 0, 21, 0.6},
               // A step that is no number, or below zero, as a drawing may
               // hold it: one interval.
               {12, std::numeric_limits<double>::quiet_NaN(), 2, 12},
               {12, -4, 2, 12},
               {12, 1e300, 2, 12}};
  for (const auto& c : cases) {
    AssertionRecorder::raised().clear();
    system.visSettings().setSize(3, c.step);
    KRV_TestLoadElement element;
    LineLoad* load = addLineLoad(element, c.length, 1.0);
    draw(element);
    ASSERT_TRUE(load->vis()) << c.length;
    const auto& samples = load->vis()->vertices;
    ASSERT_EQ(samples.size(), c.samples) << c.length;
    EXPECT_NEAR(samples[1].dist - samples[0].dist, c.spacing, 1e-9) << c.length;
    EXPECT_NEAR(samples.back().dist, c.length, 1e-9);
    EXPECT_EQ(countRaised(L"0"), c.step == 0 ? 1 : 0);
    EXPECT_FALSE(load->refreshGraphics());
  }
}

// A line load that moves as the load classes move it, without the test
// load's own rebuild of its geometry after a transform.
struct LineLoadMovedByItsBase : LineLoad {
  void onPostTransform(const AcGeMatrix3d& xform) override { krv::elem::ElementLoad::onPostTransform(xform); }
};

// Moving the element moves the load's points; its drawing data stays to be
// rebuilt only when it was to be rebuilt already.
TEST_F(LoadDrawTest, ATransformMovesThePointsAndLeavesTheRefreshFlagAsItWas)
{
  KRV_TestLoadElement element;
  auto* load = new LineLoadMovedByItsBase;
  element.addPlugin(load);
  load->setVertices({vertex({0, 0, 0}, 1.0, L"T"), vertex({12, 0, 0}, 1.0, L"T")});
  load->onUpdateVisualisationGeometry();
  draw(element);
  ASSERT_FALSE(load->refreshGraphics());
  const AcGeMatrix3d up = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5));
  element.triggerOnPostTransform(up);
  EXPECT_FALSE(load->refreshGraphics());
  EXPECT_EQ(load->getVertices()[1].pt, AcGePoint3d(12, 0, 5));
  EXPECT_EQ(load->getVertices()[1].value, 1.0);
  load->requestRefreshGraphics();
  element.triggerOnPostTransform(up);
  EXPECT_TRUE(load->refreshGraphics());
  EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(0, 0, 10));
}

TEST_F(LoadDrawTest, DirectionsByTypeAndGravity)
{
  using krv::elem::getDirectionFor;
  const boost::optional<AcGeMatrix3d> none;
  EXPECT_EQ(getDirectionFor(system, 10, none), AcGeVector3d::kZAxis);
  setGravity(system, -3);
  const struct {
    int type;
    AcGeVector3d direction;
  } cases[] = {{10, {0, 0, -1}}, {11, {1, 0, 0}}, {15, {0, 1, 0}}, {19, {0, 0, 1}}, {44, {1, 0, 0}},
               {52, {0, -1, 0}}, {56, {0, 0, -1}}, {20, {0, 0, 0}},  {47, {0, 0, 0}}, {108, {0, 0, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(getDirectionFor(system, c.type, none), c.direction) << c.type;
  // Local types follow the element's axes; global ones do not.
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis);
  EXPECT_TRUE(getDirectionFor(system, 11, turn).isEqualTo(AcGeVector3d(0, 1, 0)));
  EXPECT_EQ(getDirectionFor(system, 14, turn), AcGeVector3d(1, 0, 0));
}

TEST_F(LoadDrawTest, DisplayLengthsOfValues)
{
  using krv::elem::scaleLoadValueForDisplay;
  system.visSettings().setSwitch(151, 0);
  system.visSettings().setSize(7, 0.1);
  EXPECT_DOUBLE_EQ(scaleLoadValueForDisplay(system, 10, 5), 0.5);
  EXPECT_DOUBLE_EQ(scaleLoadValueForDisplay(system, 53, 5), 100);
  system.visSettings().setSwitch(151, 1);
  system.visSettings().setSize(7, 1.0);
  EXPECT_NEAR(scaleLoadValueForDisplay(system, 10, 10), 6.9315, 1e-4);
  EXPECT_NEAR(scaleLoadValueForDisplay(system, 10, -10), -6.9315, 1e-4);
  EXPECT_EQ(scaleLoadValueForDisplay(system, 10, 0), 0.0);
  EXPECT_NEAR(scaleLoadValueForDisplay(system, 51, 0.05), 6.9315, 1e-4);
}

TEST_F(LoadDrawTest, LoadColours)
{
  for (int type : {10, 50, 51, 56, 57}) {
    KRV_TestLoadElement element;
    auto* load = new PointLoad;
    element.addPlugin(load);
    load->setType(type);
    element.triggerOnPreWorldDraw(rec.worldDraw());
    const AcCmEntityColor colour = rec.worldDraw().subEntityTraits().trueColor();
    const bool green = type >= 51 && type <= 56;
    EXPECT_EQ(colour.colorMethod(), AcCmEntityColor::kByColor);
    EXPECT_EQ(colour.red(), green ? 27 : 229) << type;
    EXPECT_EQ(colour.green(), green ? 186 : 0) << type;
    EXPECT_EQ(colour.blue(), 0) << type;
  }
}

TEST_F(LoadDrawTest, TheDiagramOfALineLoad)
{
  setGravity(system, -3);
  system.visSettings().setSwitch(151, 0);
  system.visSettings().setSize(3, 1.0);
  system.visSettings().setSize(7, 1.0);
  system.visSettings().setSize(2, 10.0);
  KRV_TestLoadElement element;
  LineLoad* load = addLineLoad(element, 4, 5.0);
  draw(element);
  const auto& samples = load->vis()->vertices;
  ASSERT_EQ(samples.size(), 5u);
  // Gravity along -Z: the ordinate of +5 stands 5 above the curve.
  EXPECT_EQ(samples[2].point, AcGePoint3d(2, 0, 0));
  EXPECT_EQ(samples[2].valuePoint, AcGePoint3d(2, 0, 5));
  EXPECT_EQ(samples[2].arrowSign, -1);
  // Five ordinates and four pieces of the value line; in the viewport five
  // heads, then a marker and a text at each end.
  EXPECT_EQ(count(-1), 9u);
  EXPECT_EQ(count(0), 9u);
  // A head's tip sits on the curve and it opens towards the value point.
  const auto* head = std::get_if<gi::Polyline>(&rec.displayList()[9].primitive);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->points[0], AcGePoint3d(0, 0, 0));
  EXPECT_GT(head->points[1].z, 0.0);
  // Both texts one text height beyond the value points: "T" with no name.
  EXPECT_EQ(textsOf(rec.displayList()), (std::vector<std::wstring>{L"T", L"T"}));
}

TEST_F(LoadDrawTest, TypesWithoutArrowsAndLocalLoadsWithoutElement)
{
  system.visSettings().setSize(3, 1.0);
  {  // 51 to 56 (local, so bound to an element): ordinates at the ends only, no heads.
    KRV_TestLoadElement element;
    addLineLoad(element, 4, 0.01, 53)->setElement(addPoint());
    draw(element);
    EXPECT_EQ(count(-1), 2u + 4u);
    EXPECT_EQ(count(0), 4u);  // markers and texts only
  }
  rec.clear();
  {  // A local load without element: nothing of the diagram, only its texts.
    KRV_TestLoadElement element;
    addLineLoad(element, 4, 1.0, 11);
    draw(element);
    EXPECT_EQ(count(-1), 0u);
  }
  rec.clear();
  {  // A zero direction: the value line lies on the curve, no ordinate.
    KRV_TestLoadElement element;
    LineLoad* load = addLineLoad(element, 4, 1.0, 20);
    draw(element);
    EXPECT_EQ(load->vis()->vertices[1].valuePoint, load->vis()->vertices[1].point);
    EXPECT_EQ(count(-1), 4u);
  }
}

TEST_F(LoadDrawTest, PointLoadArrowAndText)
{
  setGravity(system, -3);
  system.visSettings().setSwitch(151, 0);
  system.visSettings().setSize(7, 0.5);
  system.visSettings().setSize(2, 10.0);
  KRV_TestLoadElement element;
  auto* load = new PointLoad;
  element.addPlugin(load);
  load->setVertices({vertex({1, 0, 0}, 4.0, L"T")});
  load->setProperties().addValue<std::wstring>(30001, L"N");
  draw(element);
  // The shaft from the point 2 (4 x 0.5) up against gravity; the head at the point.
  const auto* shaft = std::get_if<gi::Polyline>(&rec.displayList()[0].primitive);
  ASSERT_NE(shaft, nullptr);
  EXPECT_EQ(shaft->points[0], AcGePoint3d(1, 0, 0));
  EXPECT_EQ(shaft->points[1], AcGePoint3d(1, 0, 2));
  EXPECT_EQ(count(-1), 1u);
  EXPECT_EQ(textsOf(rec.displayList()), (std::vector<std::wstring>{L"N:T"}));
  EXPECT_FALSE(load->vis());
}

// The area load with the line-load text reachable, and the other way round.
struct AreaWithLineText : AreaLoad {
  using GenericLoad::_draw_areaload_text_at;
  using GenericLoad::_draw_lineload_text_at;
};
struct LineWithAreaText : LineLoad {
  using GenericLoad::_draw_areaload_text_at;
};

TEST_F(LoadDrawTest, AreaLoadHatchAndTexts)
{
  system.visSettings().setSize(3, 1.0);
  KRV_TestLoadElement element;
  auto* area = new AreaWithLineText;
  element.addPlugin(area);
  area->setVertices({vertex({0, 0, 0}, 2, L"T"), vertex({4, 0, 0}, 2), vertex({4, 4, 0}, 2), vertex({0, 4, 0}, 2)});
  area->setProperties().addValue<std::wstring>(30001, L"N");
  area->onUpdateVisualisationGeometry();
  draw(element);
  EXPECT_EQ(textsOf(rec.displayList()), (std::vector<std::wstring>{L"RN:T"}));
  // The diagram of 17 samples along the boundary of 16 (17 ordinates, 16
  // pieces of value line), then the hatch lines.
  ASSERT_EQ(area->vis()->vertices.size(), 17u);
  EXPECT_GT(count(-1), 33u);

  // A text whose value function the drawing data lacks draws nothing.
  rec.clear();
  krv::AcadViewportDraw vd(rec.viewportDraw(0));
  area->_draw_lineload_text_at(vd, system, 1.0, 0);
  EXPECT_TRUE(rec.displayList().empty());
  area->_draw_areaload_text_at(vd, system, AcGePoint3d(1, 1, 0), 0, L"");
  EXPECT_EQ(textsOf(rec.displayList()), (std::vector<std::wstring>{L"N:T"}));

  KRV_TestLoadElement other;
  auto* line = new LineWithAreaText;
  other.addPlugin(line);
  line->setVertices({vertex({0, 0, 0}, 1, L"T"), vertex({4, 0, 0}, 1)});
  line->onUpdateVisualisationGeometry();
  {
    krv::AcadWorldDraw wd(rec.worldDraw());
    other.triggerOnWorldDraw(wd, system);
  }
  rec.clear();
  line->_draw_areaload_text_at(vd, system, AcGePoint3d(1, 1, 0), 0, L"R");
  EXPECT_TRUE(rec.displayList().empty());
}

// A value text whose place is not a point is drawn nowhere, neither at the
// origin.
TEST_F(LoadDrawTest, ALoadTextThatCannotBePlacedIsNotDrawn)
{
  system.visSettings().setSize(3, 1.0);
  KRV_TestLoadElement element;
  auto* area = new AreaWithLineText;
  element.addPlugin(area);
  area->setVertices({vertex({0, 0, 0}, 2, L"T"), vertex({4, 0, 0}, 2), vertex({4, 4, 0}, 2), vertex({0, 4, 0}, 2)});
  area->onUpdateVisualisationGeometry();
  draw(element);
  rec.clear();
  krv::AcadViewportDraw vd(rec.viewportDraw(0));
  const double inf = std::numeric_limits<double>::infinity();
  for (const AcGePoint3d& at : {AcGePoint3d(std::nan(""), 1, 0), AcGePoint3d(1, inf, 0), AcGePoint3d(1, 1, -inf)})
    area->_draw_areaload_text_at(vd, system, at, 0, L"R");
  EXPECT_TRUE(textsOf(rec.displayList()).empty());
  area->_draw_areaload_text_at(vd, system, AcGePoint3d(1, 1, 0), 0, L"R");
  EXPECT_EQ(textsOf(rec.displayList()), (std::vector<std::wstring>{L"RT"}));
}

}  // namespace
