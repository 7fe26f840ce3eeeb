// The structural point shown and gripped: when its local system is shown,
// what the world and viewport draws put out under the display switches,
// its position grip, and the loads redrawn before its coordinate system
// changes.
#include "SystemDbTest.h"
#include "beElementLoads.h"
#include "beElementProperties.h"
#include "bePoint.h"

#include "GripManager.h"
#include "MovedElements.h"
#include "genericload.h"
#include "plugin_general.h"

#include "db/dbreactor.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <variant>

namespace {

using krv::be::KRV_BEPoint;
using krv::elem::ElementBase;
namespace gi = plat::gi;

// The smallest extension that setProtExt accepts. The grip test needs one because subGetGripPoints
// answers eNotApplicable as long as none is set.
class CompanionDouble : public krv::be::BEPointPE {
public:
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus audit(KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
};

// The point data plugin as the drawing finds it: by its id.
class PointDataStandIn : public ElementBase::IPlugin {
public:
  const std::string& pluginId() const override
  {
    // Static because the method returns a reference, which has to stay valid after the call.
    static const std::string value = "krv.se.point.data.1";
    return value;
  }
};

// Counts the draw calls it gets.
class DrawCounter : public ElementBase::IPlugin {
public:
  const std::string& pluginId() const override
  {
    static const std::string value = "krv.test.draw.counter";
    return value;
  }
  int world = 0;
  int viewport = 0;

protected:
  // Both overrides count without drawing, so the primitives found in the lists come from
  // elsewhere.
  void onWorldDraw(krv::AcadWorldDraw&, krv::System&) override { ++world; }
  void onViewportDraw(krv::AcadViewportDraw&, krv::System&) override { ++viewport; }
};

// A load without visible geometry: its update reports success without building anything and no
// interpolation is configured. It serves where the mere presence, binding or vertices of a load
// matter.
class PointLoad : public krv::elem::GenericLoad {
public:
  const std::string& pluginId() const override
  {
    static const std::string value = "krv.test.point.load";
    return value;
  }
  bool onUpdateVisualisationGeometry() override { return true; }

protected:
  bool configureLoadInterpolation(const krv::System&, krv::elem::detail::LoadVisualizationData&) const override
  {
    return false;
  }
};

// Makes the draw, grip and local-system methods of the point callable from the tests, without
// changing what they do.
class TestPoint : public KRV_BEPoint {
public:
  using KRV_BEPoint::KRV_BEPoint;
  using KRV_BEPoint::getCSParameter;
  using KRV_BEPoint::isDisplayCS;
  using KRV_BEPoint::subGetGripPoints;
  using KRV_BEPoint::subMoveGripPointsAt;
  using KRV_BEPoint::subViewportDraw;
  using KRV_BEPoint::subWorldDraw;
};

// Counts notices that an entity's graphics were modified, which are requests to redraw and not
// draws.
struct GraphicsCounter : AcDbEntityReactor {
  int count = 0;
  void modifiedGraphics(const AcDbEntity*) override { ++count; }
};

// Counts over the whole list, world and viewport entries together.
template <class T>
std::size_t countOf(const gi::DisplayList& list)
{
  std::size_t n = 0;
  for (const gi::DisplayEntry& entry : list)
    if (std::holds_alternative<T>(entry.primitive)) ++n;
  return n;
}

class PointDrawTest : public SystemDbTest {
protected:
  static void SetUpTestSuite()
  {
    SystemDbTest::SetUpTestSuite();
    // The class has to be registered before the hierarchy is built, or the runtime would not know
    // it.
    KRV_BEPoint::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    // The extension pointer is static and may refer to an object local to the test that has just
    // ended, so it is cleared before the next test runs.
    KRV_BEPoint::setProtExt(nullptr);
    SystemDbTest::TearDown();
  }
  // A linked point with general data and, when asked, point data.
  TestPoint& makePoint(bool pointData)
  {
    // Replaces the point of an earlier call and destroys it; a reference returned by that call
    // must not be used any more.
    point = std::make_unique<TestPoint>(AcGePoint3d(1, 2, 3));
    link(*point);
    point->addPlugin(boost::make_shared<krv::elem::Plugin_General>());
    if (pointData) point->addPlugin(boost::make_shared<PointDataStandIn>());
    // A new counter for each point, so its counts start at zero.
    counter = boost::make_shared<DrawCounter>();
    point->addPlugin(counter);
    return *point;
  }
  // The settings belong to the structural system and not to the point. Switches set once hold for
  // other points linked to the same system, also after a second makePoint.
  krv::settings::Settings& settings() { return systemOf(*point).visSettings(); }
  void setSwitches(std::initializer_list<std::pair<unsigned int, int>> values)
  {
    for (const auto& v : values) settings().setSwitch(v.first, static_cast<Adesk::UInt8>(v.second));
  }
  // The display list of one world draw, then one viewport draw.
  gi::DisplayList draw(bool& worldDone)
  {
    gi::Recorder recorder(gi::RecorderOptions(), {gi::ViewportSpec()});
    worldDone = point->subWorldDraw(&recorder.worldDraw());
    // True from subWorldDraw means that drawing is complete, so the viewport draw follows only
    // after false.
    if (!worldDone) point->subViewportDraw(&recorder.viewportDraw(0));
    return recorder.displayList();
  }
  std::unique_ptr<TestPoint> point;
  boost::shared_ptr<DrawCounter> counter;
};

}  // namespace

// The local system shows in two ways: for all points when switches 1 and 109 are both on, or for a
// marked point when switch 5 is on. getCSParameter then supplies origin, axes and size, but only
// for a point linked to a system.
TEST_F(PointDrawTest, TheLocalSystemIsShownForAllPointsOrForHighlightedOnes)
{
  TestPoint& p = makePoint(true);
  struct Case {
    int all, all2, highlighted;
    bool mark, expected;
  };
  // The first two cases show that switch 1 is not enough without 109. The last two show that
  // switch 5 and the mark each need the other.
  for (const Case& c : {Case{1, 1, 0, false, true}, Case{1, 0, 0, false, false}, Case{0, 1, 1, true, true},
                        Case{0, 0, 1, false, false}, Case{0, 0, 0, true, false}}) {
    setSwitches({{1, c.all}, {109, c.all2}, {5, c.highlighted}});
    if (c.mark)
      p.setProperties().setValue<bool>(krv::be::PropId_Highlighted, true);
    else
      p.setProperties().remove(krv::be::PropId_Highlighted);
    EXPECT_EQ(p.isDisplayCS(), c.expected) << c.all << c.all2 << c.highlighted << c.mark;
  }

  settings().setSize(6, 2.5);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  double size = 0;
  ASSERT_TRUE(p.getCSParameter(origin, x, y, z, size));
  EXPECT_EQ(origin, AcGePoint3d(1, 2, 3));
  // No direction was set on the point; its y axis points to -Y by default.
  EXPECT_TRUE(y.isEqualTo(-AcGeVector3d::kYAxis));
  EXPECT_EQ(size, 2.5);

  TestPoint unlinked(AcGePoint3d(4, 5, 6));
  // A value that no setting supplies, to show that the failing call leaves the size untouched.
  size = -1;
  EXPECT_FALSE(unlinked.getCSParameter(origin, x, y, z, size));
  EXPECT_EQ(origin, AcGePoint3d(4, 5, 6)) << "the origin is set in any case";
  EXPECT_EQ(size, -1.0);
  EXPECT_FALSE(unlinked.isDisplayCS());
}

// Switches 0 and 105 both have to be on for a point with general data to appear. In the blocked
// cases the world draw returns true, which also keeps the viewport draw from being called.
TEST_F(PointDrawTest, TheDrawSwitchesGateWorldAndViewportDrawing)
{
  makePoint(true);
  setSwitches({{0, 1}, {105, 1}, {1, 0}, {5, 0}});
  bool worldDone = true;
  gi::DisplayList list = draw(worldDone);
  EXPECT_FALSE(worldDone);
  EXPECT_EQ(counter->world, 1);
  EXPECT_EQ(counter->viewport, 1);
  EXPECT_EQ(countOf<gi::Arc>(list), 1u) << "the point symbol";

  // Off 105: a point with general data is drawn nowhere.
  setSwitches({{105, 0}});
  list = draw(worldDone);
  EXPECT_TRUE(worldDone);
  EXPECT_TRUE(list.empty());
  // Still 1 from the first draw, so the plugin was not asked again.
  EXPECT_EQ(counter->world, 1);
  // The viewport alone still draws a point without general data.
  TestPoint bare(AcGePoint3d(1, 2, 3));
  link(bare);
  auto bareCounter = boost::make_shared<DrawCounter>();
  bare.addPlugin(bareCounter);
  // Drawn by hand because the draw helper skips the viewport once the world draw returns true, and
  // here the viewport is what matters.
  gi::Recorder recorder(gi::RecorderOptions(), {gi::ViewportSpec()});
  EXPECT_TRUE(bare.subWorldDraw(&recorder.worldDraw()));
  bare.subViewportDraw(&recorder.viewportDraw(0));
  EXPECT_EQ(bareCounter->world, 0);
  EXPECT_EQ(bareCounter->viewport, 1);
  EXPECT_TRUE(recorder.displayList().empty()) << "no symbol without general data";

  // With 105 back on, switch 0 alone suffices to stop the drawing.
  setSwitches({{105, 1}, {0, 0}});
  list = draw(worldDone);
  EXPECT_TRUE(worldDone);
  EXPECT_TRUE(list.empty());

  // Without a structural system nothing is drawn.
  TestPoint unlinked;
  gi::Recorder other(gi::RecorderOptions(), {gi::ViewportSpec()});
  EXPECT_TRUE(unlinked.subWorldDraw(&other.worldDraw()));
  unlinked.subViewportDraw(&other.viewportDraw(0));
  EXPECT_TRUE(other.displayList().empty());
}

TEST_F(PointDrawTest, TheSymbolIsAFilledCircleFacingTheViewWhenTheLocalZLiesInIt)
{
  TestPoint& p = makePoint(false);
  setSwitches({{0, 1}, {105, 1}, {1, 0}, {5, 0}, {116, 0}});
  settings().setSize(101, 0.4);
  p.setColorIndex(3);
  bool worldDone = true;
  gi::DisplayList list = draw(worldDone);
  ASSERT_EQ(countOf<gi::Arc>(list), 1u);
  const auto& own = list.front();
  // The circle has to be the first entry; std::get throws if another primitive comes first.
  const gi::Arc& circle = std::get<gi::Arc>(own.primitive);
  EXPECT_TRUE(circle.center.isEqualTo(AcGePoint3d(1, 2, 3)));
  // Size 101 is the diameter: 0.4 gives a radius of 0.2.
  EXPECT_NEAR(circle.major.length(), 0.2, 1e-12);
  EXPECT_TRUE(circle.normal().isParallelTo(AcGeVector3d::kZAxis));
  EXPECT_EQ(own.traits.fill, kAcGiFillAlways);
  EXPECT_EQ(own.traits.color.colorIndex(), 3);

  // Local z across the view: the circle faces the viewer; switch 116 gives colour 101.
  setSwitches({{116, 1}});
  // A circle about this local z would be seen edge-on in the test viewport, so the symbol turns to
  // the viewer and its normal is Z again.
  p.setNormal(AcGeVector3d::kXAxis);
  list = draw(worldDone);
  ASSERT_EQ(countOf<gi::Arc>(list), 1u);
  EXPECT_TRUE(std::get<gi::Arc>(list.front().primitive).normal().isParallelTo(AcGeVector3d::kZAxis));
  EXPECT_NE(list.front().traits.color.colorIndex(), 3);

  // A point that carries a load shows the load, not the symbol.
  p.addPlugin(boost::make_shared<PointLoad>());
  list = draw(worldDone);
  EXPECT_EQ(countOf<gi::Arc>(list), 0u);
}

// The two draws share the work: axes go to the world draw and need point data, while the three
// labels go to the viewport draw and appear without it.
TEST_F(PointDrawTest, TheLocalSystemIsDrawnWithPointDataAndLabelledInTheViewport)
{
  makePoint(true);
  setSwitches({{0, 1}, {105, 1}, {1, 1}, {109, 1}});
  settings().setSize(6, 1.0);
  bool worldDone = true;
  gi::DisplayList list = draw(worldDone);
  std::size_t world = 0, labels = 0, marked = 0;
  for (const gi::DisplayEntry& entry : list) {
    // A negative viewport marks an entry recorded by the world draw.
    if (entry.viewport < 0 && std::holds_alternative<gi::Polyline>(entry.primitive)) ++world;
    if (std::holds_alternative<gi::Text>(entry.primitive)) ++labels;
    if (entry.traits.marker == 1202) ++marked;
  }
  EXPECT_GT(world, 0u) << "the axes in the world draw";
  EXPECT_EQ(labels, 3u);
  EXPECT_GT(marked, 0u);

  // Without point data only the labels remain.
  makePoint(false);
  // The switches set for the first point still apply, as they are kept by the system.
  list = draw(worldDone);
  world = 0;
  for (const gi::DisplayEntry& entry : list)
    if (entry.viewport < 0) ++world;
  EXPECT_EQ(world, 0u);
  EXPECT_EQ(countOf<gi::Text>(list), 3u);
}

// A grip is offered only if moving the point makes sense: not when it is referenced to an axis,
// and not when its load is bound to another element.
TEST_F(PointDrawTest, AFreePointWithGeneralDataOrAFreeLoadHasAPositionGrip)
{
  // Allocated with new because the database owns the point after append; from then on the test
  // closes it and does not delete it.
  auto* p = new TestPoint(AcGePoint3d(1, 2, 3));
  p->addPlugin(boost::make_shared<krv::elem::Plugin_General>());
  const AcDbObjectId id = append(p);
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(p->subGetGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
  EXPECT_EQ(grips.length(), 0);

  CompanionDouble companion;
  KRV_BEPoint::setProtExt(&companion);
  ASSERT_EQ(p->subGetGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  ASSERT_EQ(grips.length(), 1);
  EXPECT_EQ(grips[0]->gripPoint(), AcGePoint3d(1, 2, 3));
  AcDbVoidPtrArray data;
  // The application data of the grip is what the move call takes to know which grip is meant.
  data.append(grips[0]->appData());
  EXPECT_EQ(p->subMoveGripPointsAt(data, AcGeVector3d(0, 1, 0), 0), Acad::eOk);
  EXPECT_EQ(p->getPosition(), AcGePoint3d(1, 3, 3));
  // The move also enters the point in the list of moved elements of its database.
  EXPECT_TRUE(krv::MovedElements::instance(db).getAllMovedElements().count(id));
  // The grip manager is told first that the grips are going, and only then are they deleted. The
  // array holds plain pointers, so deleting them is up to the caller.
  krv::GripManager::instance().onGripStatus(id, AcDb::kGripsToBeDeleted);
  for (int i = 0; i < grips.length(); ++i) delete grips[i];
  p->close();

  struct Case {
    bool axis, load, boundLoad;
    int expected;
  };
  // General data with an axis reference gives no grip, a free load gives one, and the same load
  // bound to the first point gives none.
  for (const Case& c : {Case{true, false, false, 0}, Case{false, true, false, 1}, Case{false, true, true, 0}}) {
    auto* q = new TestPoint(AcGePoint3d(4, 5, 6));
    boost::shared_ptr<PointLoad> load;
    if (c.load) {
      load = boost::make_shared<PointLoad>();
      q->addPlugin(load);
      load->setVertices({krv::elem::GenericLoad::Vertex{}});
      if (c.boundLoad) load->setElement(id);
    } else {
      q->addPlugin(boost::make_shared<krv::elem::Plugin_General>());
    }
    if (c.axis) q->setReferenceMode(KRV_BEPoint::REF_AXIS);
    const AcDbObjectId qid = append(q);
    AcDbGripDataPtrArray own;
    ASSERT_EQ(q->subGetGripPoints(own, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_EQ(own.length(), c.expected) << c.axis << c.load << c.boundLoad;
    if (own.length() == 1) {
      AcDbVoidPtrArray moved;
      moved.append(own[0]->appData());
      q->subMoveGripPointsAt(moved, AcGeVector3d(1, 0, 0), 0);
      // The point moves from (4, 5, 6) by (1, 0, 0), and the vertex ends at its new position.
      EXPECT_EQ(load->getVertices().front().pt, AcGePoint3d(5, 5, 6)) << "the free load's vertex follows";
    }
    krv::GripManager::instance().onGripStatus(qid, AcDb::kGripsToBeDeleted);
    for (int i = 0; i < own.length(); ++i) delete own[i];
    q->close();
  }
}

// The point knows its loads through the loads plugin. Changing its axes marks the graphics of each
// listed load as modified, which the reactor counts on the carriers of the loads.
TEST_F(PointDrawTest, ChangingTheCoordinateSystemRedrawsThePointsLoads)
{
  auto* p = new TestPoint(AcGePoint3d(1, 2, 3));
  auto loads = boost::make_shared<krv::be::BEPlugin_ElementLoads2>();
  p->addPlugin(loads);
  const AcDbObjectId id = append(p);
  p->close();

  // Creates a point that carries a load bound to the tested one. The binding alone does not list
  // the load there; that is done by loads->add further down.
  const auto addLoad = [&]() {
    auto* carrier = new TestPoint;
    auto load = boost::make_shared<PointLoad>();
    carrier->addPlugin(load);
    load->setElement(id);
    const AcDbObjectId loadId = append(carrier);
    carrier->close();
    return loadId;
  };
  const AcDbObjectId first = addLoad(), second = addLoad();
  GraphicsCounter counter;
  for (const AcDbObjectId& loadId : {first, second}) {
    TestPoint* carrier = nullptr;
    ASSERT_EQ(acdbOpenObject(carrier, loadId, AcDb::kForRead), Acad::eOk);
    carrier->addReactor(&counter);
    carrier->close();
  }

  ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForWrite), Acad::eOk);
  loads->add(first);
  p->setCoordSystem(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  // Only the first load is listed so far, so the second carrier stays silent although it is bound
  // to the point as well.
  EXPECT_EQ(counter.count, 1);
  loads->add(second);
  p->setNormal(AcGeVector3d::kZAxis);
  p->close();
  // One notice from the first change and two from the second, when both loads are listed.
  EXPECT_EQ(counter.count, 3) << "even a normal equal to the old one tells the loads";
  for (const AcDbObjectId& loadId : {first, second}) {
    TestPoint* carrier = nullptr;
    ASSERT_EQ(acdbOpenObject(carrier, loadId, AcDb::kForRead), Acad::eOk);
    // The counter lives on the stack while the carriers stay in the database, so it has to be
    // detached before the test ends.
    carrier->removeReactor(&counter);
    carrier->close();
  }
}
