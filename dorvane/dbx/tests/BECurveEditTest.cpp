// The structural line shown and edited: end markers and their sub-entities,
// the area arrows, grips with the reference grips of an area line,
// transforms and the companion application's say over editing.
#include "CurveTestSupport.h"
#include "ReportSource.h"
#include "SystemDbTest.h"
#include "beArea.h"
#include "beCurve.h"
#include "beElementProperties.h"
#include "bePluginGeneral.h"
#include "bePluginLinkElement.h"

#include "GripManager.h"
#include "MovedElements.h"
#include "doc.h"

#include "db/dbopen.h"
#include "db/dbsimple.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>
#include <variant>
#include <vector>

namespace {

using krv::be::KRV_BEArea;
using krv::be::KRV_BECurve;
using curvetest::lineSegment;
namespace gi = plat::gi;

// Lets the tests call the host operations.
class TestLine : public KRV_BECurve {
public:
  using KRV_BECurve::subErase;
  using KRV_BECurve::subGetGripPoints;
  using KRV_BECurve::subGetGsMarkersAtSubentPath;
  using KRV_BECurve::subGetStretchPoints;
  using KRV_BECurve::subGetSubentPathsAtGsMarker;
  using KRV_BECurve::subMoveGripPointsAt;
  using KRV_BECurve::subSubentPtr;
  using KRV_BECurve::subTransformBy;
  using KRV_BECurve::subViewportDraw;
  using KRV_BECurve::subWorldDraw;
};

// An elastic link by its id, joining two lines or two points.
class ElasticLink : public krv::be::BEPlugin_ElementToElementLink {
public:
  const std::string& pluginId() const override
  {
    static const std::string id("krv.se.element_to_element.1");
    return id;
  }
};

// Shifts the transform by one along z before the line applies it, and
// records the matrix it gets afterwards.
class ShiftingPlugin : public krv::elem::ElementBase::IPlugin {
public:
  const std::string& pluginId() const override
  {
    static const std::string id("krv.test.shift");
    return id;
  }
  void onPreTransform(AcGeMatrix3d& xform) override
  {
    xform = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1)) * xform;
  }
  void onPostTransform(const AcGeMatrix3d& xform) override { after.push_back(xform); }
  std::vector<AcGeMatrix3d> after;
};

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected)
{
  EXPECT_LT(actual.distanceTo(expected), 1e-9) << actual.x << " " << actual.y << " " << actual.z;
}

class BECurveEditTest : public SystemDbTest {
protected:
  static void SetUpTestSuite()
  {
    SystemDbTest::SetUpTestSuite();
    curvetest::startModule();
  }
  void SetUp() override
  {
    SystemDbTest::SetUp();
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* dashed = new AcDbLinetypeTableRecord;
    dashed->setName(L"DASHED");
    table->add(dashedId, dashed);
    dashed->close();
    table->close();
  }
  void TearDown() override
  {
    KRV_BECurve::setProtExt(nullptr);
    SystemDbTest::TearDown();
  }
  // (0,0,0)-(10,0,0), linked to the system, in the database, open for write.
  TestLine* addLine(bool general)
  {
    auto* line = new TestLine;
    EXPECT_TRUE(line->appendSegment(lineSegment({0, 0, 0}, {10, 0, 0}), 0));
    if (general) line->addPlugin(krv::be::BEPlugin_General::createPlugin());
    link(*line);
    append(line);
    return line;
  }
  krv::settings::Settings& settings(const AcDbEntity& e) { return systemOf(e).visSettings(); }
  static gi::DisplayList draw(TestLine& line)
  {
    gi::Recorder recorder(gi::RecorderOptions(), {gi::ViewportSpec()});
    if (!line.subWorldDraw(&recorder.worldDraw())) line.subViewportDraw(&recorder.viewportDraw(0));
    return recorder.displayList();
  }
  // The closed contour (0,0)-(3,0)-(3,2)-(0,2)-(0,0).
  AcDbObjectId addArea()
  {
    auto* area = new KRV_BEArea;
    EXPECT_TRUE(area->appendSegment(lineSegment({0, 0, 0}, {3, 0, 0}), 0));
    EXPECT_TRUE(area->appendSegment(lineSegment({3, 0, 0}, {3, 2, 0}), 0));
    EXPECT_TRUE(area->appendSegment(lineSegment({3, 2, 0}, {0, 2, 0}), 0));
    EXPECT_TRUE(area->appendSegment(lineSegment({0, 2, 0}, {0, 0, 0}), KRV_BEArea::AF_ALLOW_CLOSED));
    const AcDbObjectId id = append(area);
    area->close();
    return id;
  }
  TestLine* addAreaLine(const AcDbObjectId& area, double p1, double p2)
  {
    auto* line = new TestLine;
    link(*line);
    append(line);
    line->setReferenceMode(KRV_BECurve::REF_AREA);
    line->setRefElement(area);
    line->setRefParameters(p1, p2);
    return line;
  }

  AcDbObjectId dashedId;
  CompanionLines companion;
};

TEST_F(BECurveEditTest, ALineWithGeneralDataHasFilledEndMarkersAndIsDashedWhenDisabled)
{
  TestLine* line = addLine(true);
  krv::settings::Settings& s = settings(*line);
  for (unsigned idx : {0u, 106u, 7u}) s.setSwitch(idx, 1);
  for (unsigned idx : {1u, 5u, 117u}) s.setSwitch(idx, 0);
  s.setSize(101, 0.5);
  line->setEnabled(false);
  std::vector<const gi::DisplayEntry*> markers;
  const gi::DisplayList list = draw(*line);
  bool dashed = false;
  for (const gi::DisplayEntry& e : list) {
    if (std::holds_alternative<gi::Arc>(e.primitive)) markers.push_back(&e);
    if (e.viewport < 0 && e.traits.linetype == dashedId) dashed = true;
  }
  EXPECT_TRUE(dashed);
  ASSERT_EQ(markers.size(), 2u);
  const AcGePoint3d ends[] = {{0, 0, 0}, {10, 0, 0}};
  for (int i = 0; i < 2; ++i) {
    const gi::Arc& circle = std::get<gi::Arc>(markers[i]->primitive);
    expectPoint(circle.center, ends[i]);
    EXPECT_NEAR(circle.major.length(), 0.15, 1e-12);
    EXPECT_EQ(markers[i]->traits.fill, kAcGiFillAlways);
    EXPECT_EQ(markers[i]->traits.marker, KRV_BECurve::s_startPointGsMarker + i);
  }

  // Without general data: no markers, and the line type the host gives.
  TestLine* bare = addLine(false);
  for (const gi::DisplayEntry& e : draw(*bare)) {
    EXPECT_FALSE(std::holds_alternative<gi::Arc>(e.primitive));
    EXPECT_NE(e.traits.linetype, dashedId);
  }
  bare->close();
  line->close();
}

TEST_F(BECurveEditTest, TheEndMarkersAreVertexSubentitiesOfLinesWithGeneralData)
{
  KRV_BECurve::setProtExt(&companion);
  TestLine* line = addLine(true);
  struct Case {
    AcDb::SubentType type;
    Adesk::GsMarker marker;
    Acad::ErrorStatus expected;
  };
  const Case cases[] = {
      {AcDb::kVertexSubentType, 1201, Acad::eOk},
      {AcDb::kVertexSubentType, 1202, Acad::eOk},
      {AcDb::kVertexSubentType, 1200, Acad::eInvalidInput},
      {AcDb::kEdgeSubentType, 1201, Acad::eWrongSubentityType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(line->subGetSubentPathsAtGsMarker(c.type, c.marker, AcGePoint3d(), AcGeMatrix3d(), count, paths, 0,
                                                nullptr),
              c.expected);
    if (c.expected != Acad::eOk) {
      EXPECT_EQ(count, 0);
      EXPECT_EQ(paths, nullptr);
      continue;
    }
    ASSERT_EQ(count, 1);
    ASSERT_EQ(paths[0].objectIds().length(), 1);
    EXPECT_EQ(paths[0].objectIds()[0], line->objectId());
    std::unique_ptr<AcDbEntity> point(line->subSubentPtr(paths[0]));
    ASSERT_TRUE(AcDbPoint::cast(point.get()));
    expectPoint(AcDbPoint::cast(point.get())->position(), c.marker == 1201 ? line->startPoint() : line->endPoint());
    AcGsMarkerArray markers;
    EXPECT_EQ(line->subGetGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
    EXPECT_EQ(markers.length(), 1);
    delete[] paths;
  }
  AcGsMarkerArray markers;
  EXPECT_EQ(line->subGetGsMarkersAtSubentPath(AcDbFullSubentPath(AcDb::kVertexSubentType, 7), markers),
            Acad::eInvalidIndex);
  EXPECT_EQ(curvetest::assertionsNamed(L"0"), 1u);
  EXPECT_EQ(lastSourceFile(L"0"), "dorvane/dbx/beCurve");

  TestLine* bare = addLine(false);
  int count = -1;
  AcDbFullSubentPath* paths = nullptr;
  EXPECT_EQ(bare->subGetSubentPathsAtGsMarker(AcDb::kVertexSubentType, 1201, AcGePoint3d(), AcGeMatrix3d(), count,
                                              paths, 0, nullptr),
            Acad::eNotApplicable);
  bare->close();
  line->close();
}

TEST_F(BECurveEditTest, AnAreaLineDrawsAnArrowPerSegmentTowardsTheContourCentre)
{
  TestLine* line = addAreaLine(addArea(), 2, 5);
  ASSERT_EQ(line->getSegmentCount(), 2u);
  const double s = systemOf(*line).converter().fromZtb(0.2);
  struct Arrow {
    AcGePoint3d from;
    AcGeVector3d d;
  };
  const Arrow expected[] = {{{2.5, 0, 0}, {0, 1, 0}}, {{3, 1, 0}, {-1, 0, 0}}};
  const gi::DisplayList list = draw(*line);
  for (const Arrow& a : expected) {
    bool found = false;
    for (const gi::DisplayEntry& e : list)
      if (const auto* pl = std::get_if<gi::Polyline>(&e.primitive))
        found = found || (pl->points.size() == 2 && pl->points[0].isEqualTo(a.from) &&
                          pl->points[1].isEqualTo(a.from + 0.75 * s * a.d));
    EXPECT_TRUE(found) << a.from.x << " " << a.from.y;
  }
  line->close();
}

TEST_F(BECurveEditTest, GripsNeedTheCompanionAndFollowTheReferenceMode)
{
  TestLine* line = addLine(false);
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(line->subGetGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
  AcGePoint3dArray stretch;
  EXPECT_EQ(line->subGetStretchPoints(stretch), Acad::eNotApplicable);
  EXPECT_EQ(line->subErase(true), Acad::eNotImplementedYet);
  EXPECT_EQ(line->subTransformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eNotImplementedYet);
  expectPoint(line->startPoint(), {0, 0, 0});

  KRV_BECurve::setProtExt(&companion);
  const auto link = boost::make_shared<ElasticLink>();
  line->addPlugin(link);
  link->setType(krv::be::BEPlugin_ElementToElementLink::kLineLink);
  EXPECT_EQ(line->subGetGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
  EXPECT_EQ(line->subGetStretchPoints(stretch), Acad::eNotApplicable);
  link->setType(krv::be::BEPlugin_ElementToElementLink::kPointLink);
  EXPECT_EQ(line->subGetStretchPoints(stretch), Acad::eOk);
  EXPECT_GT(stretch.length(), 0);

  line->setReferenceMode(KRV_BECurve::REF_AXIS);
  EXPECT_EQ(line->subGetGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  line->close();
}

TEST_F(BECurveEditTest, DraggingAReferenceGripMovesTheLineEndAlongTheContour)
{
  KRV_BECurve::setProtExt(&companion);
  TestLine* line = addAreaLine(addArea(), 2, 5);
  AcDbGripDataPtrArray grips;
  ASSERT_EQ(line->subGetGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  // The two reference grips only: no vertex grips off a free line.
  ASSERT_EQ(grips.length(), 2);
  expectPoint(grips[0]->gripPoint(), {2, 0, 0});
  expectPoint(grips[1]->gripPoint(), {3, 2, 0});

  AcDbVoidPtrArray data;
  data.append(grips[0]->appData());
  EXPECT_EQ(line->subMoveGripPointsAt(data, AcGeVector3d(0.5, -1, 0), 0), Acad::eOk);
  EXPECT_NEAR(line->getRefParameter1(), 2.5, 1e-9);
  expectPoint(line->startPoint(), {2.5, 0, 0});
  expectPoint(line->endPoint(), {3, 2, 0});
  EXPECT_TRUE(krv::MovedElements::instance(db).getAllMovedElements().count(line->objectId()));
  krv::GripManager::instance().onGripStatus(line->objectId(), AcDb::kGripsToBeDeleted);
  for (int i = 0; i < grips.length(); ++i) delete grips[i];
  line->close();
}

TEST_F(BECurveEditTest, ATransformUsesThePluginsMatrixWhileThePostHooksGetTheCallers)
{
  KRV_BECurve::setProtExt(&companion);
  TestLine* line = addLine(false);
  line->setNormal(AcGeVector3d(0, 0, 2));
  const auto plugin = boost::make_shared<ShiftingPlugin>();
  line->addPlugin(plugin);
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kXAxis);
  EXPECT_EQ(line->subTransformBy(turn), Acad::eOk);
  expectPoint(line->startPoint(), {0, 0, 1});
  expectPoint(line->endPoint(), {10, 0, 1});
  EXPECT_TRUE(line->normal().isEqualTo(AcGeVector3d(0, -1, 0)));
  expectPoint(line->getReferenceData().startPoint, {0, 0, 1});
  ASSERT_EQ(plugin->after.size(), 1u);
  EXPECT_TRUE(plugin->after[0].isEqualTo(turn));
  line->close();
}

TEST_F(BECurveEditTest, AHandOverRecordsTheIdAsMovedAndDropsTheClonedMarker)
{
  TestLine* line = addLine(false);
  line->setProperties().setValue<bool>(krv::be::PropId_Cloned, true);
  line->setNormal(AcGeVector3d(0, 1, 0));
  const AcDbObjectId id = line->objectId();
  krv::MovedElements::instance(db).clear();
  auto* successor = new KRV_BECurve;
  ASSERT_EQ(line->handOverTo(successor), Acad::eOk);
  EXPECT_FALSE(line->getProperties().getValueNotThrow<bool>(krv::be::PropId_Cloned));
  EXPECT_TRUE(krv::MovedElements::instance(db).getAllMovedElements().count(id));
  // The record goes over, the successor keeps its own segments.
  EXPECT_EQ(successor->normal(), AcGeVector3d(0, 1, 0));
  EXPECT_EQ(successor->getSegmentCount(), 0u);
  successor->close();
  delete line;
}

}  // namespace
