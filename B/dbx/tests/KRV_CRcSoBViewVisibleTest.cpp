// Visibility of views in the viewport being drawn.
#include "KRV_CRcSoBViewTestSupport.h"

#include "krvb_vpvisible.h"

#include "KRV_CProtExt.h"

#include "db/dbviewport.h"
#include "gi/girecorder.h"

namespace {

using VO = KRV_CViewObject;

// A document-lock bridge that reports no maximised viewport.
class Bridge : public KRV_CSimpleDocLock2ARX {
public:
  void lockDocument(const AcDbDatabase*) override {}
  void unlockDocument() override {}
  // Both arguments are ignored and the answer comes from the field below, so a test can switch the
  // state between two calls without registering another bridge.
  int isViewportMaximized(int, int) override { return maximized; }
  double drawingUnitsPerMeter() override { return 1.0; }
  int isPointInRegion(AcDbRegion*, const AcGePoint3d&) override { return 0; }
  int maximized = 0;
};

// Each test gets one paper-space viewport and a registered bridge. The recorder's viewport is tied
// to the database viewport through the object id that spec() hands over.
class VpVisibleTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    auto* viewport = new AcDbViewport();
    viewport->setDatabaseDefaults(db);
    viewport->setCenterPoint(AcGePoint3d(50, 50, 0));
    viewport->setWidth(100.0);
    viewport->setHeight(100.0);
    // At scale 0.5 the 100 paper units of width show 200 model units. A coordinate of 5000, as the
    // tests use, therefore lies far outside the view.
    ASSERT_EQ(viewport->setCustomScale(0.5), Acad::eOk);
    viewportId = append(viewport, db->paperSpaceId());
    // The bridge is registered by address, so it has to be taken out again while the fixture still
    // exists.
    KRV_CProtExtBase::setProtExt(&bridge);
  }
  void TearDown() override
  {
    KRV_CProtExtBase::setProtExt(nullptr);
    LayingViewDbTest::TearDown();
  }
  plat::gi::ViewportSpec spec() const
  {
    plat::gi::ViewportSpec s;
    s.objectId = viewportId;
    return s;
  }

  Bridge bridge;
  AcDbObjectId viewportId;
};

// Starts from the one state that answers 1 and then changes one condition at a time, so each 0 can
// be traced to a single cause.
TEST_F(VpVisibleTest, OnlyAStandardDrawOfAViewportWithTheBridgeTestsVisibility)
{
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {spec()});
  EXPECT_EQ(isVisibleInVPNeeded(&recorder.viewportDraw(0)), 1);
  EXPECT_EQ(isVisibleInVPNeeded(&recorder.worldDraw()), 0);
  bridge.maximized = 1;
  EXPECT_EQ(isVisibleInVPNeeded(&recorder.viewportDraw(0)), 0);
  bridge.maximized = 0;
  KRV_CProtExtBase::setProtExt(nullptr);
  EXPECT_EQ(isVisibleInVPNeeded(&recorder.viewportDraw(0)), 0);
  // Registered again with maximized back at 0. Otherwise the zeros expected below could come from
  // the absent bridge instead of the dragging flag or the viewport without an object id.
  KRV_CProtExtBase::setProtExt(&bridge);

  options.dragging = true;
  plat::gi::Recorder dragging(options, {spec()});
  EXPECT_EQ(isVisibleInVPNeeded(&dragging.viewportDraw(0)), 0);
  plat::gi::Recorder modelSpace(plat::gi::RecorderOptions{}, {plat::gi::ViewportSpec()});
  EXPECT_EQ(isVisibleInVPNeeded(&modelSpace.viewportDraw(0)), 0);
}

TEST_F(VpVisibleTest, PointsOutsideTheViewportAreNotVisible)
{
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {spec()});
  AcGiViewportDraw* draw = &recorder.viewportDraw(0);
  // An empty point list counts as visible: no point has been found outside.
  EXPECT_EQ(ptsVisibleInVP({}, draw), 1);
  EXPECT_EQ(ptsVisibleInVP({AcGePoint3d(10, 10, 0)}, draw), 1);
  EXPECT_EQ(ptsVisibleInVP({AcGePoint3d(5000, 5000, 0)}, draw), 0);
  // The same far point that gave 0 above gives 1 with a world draw, which has no viewport to test
  // against.
  EXPECT_EQ(ptsVisibleInVP({AcGePoint3d(5000, 5000, 0)}, &recorder.worldDraw()), 1);

  // Pointers and cuts whose label point is outside are not drawn there;
  // linear layings always are.
  struct Case {
    KRV_CRcEnums::LayingType type;
    AcGePoint3d at;
    Adesk::Boolean visible;
  };
  const Case cases[] = {
      {KRV_CRcEnums::kLT_BV3, AcGePoint3d(10, 10, 0), Adesk::kTrue},
      {KRV_CRcEnums::kLT_BV3, AcGePoint3d(5000, 5000, 0), Adesk::kFalse},
      {KRV_CRcEnums::kLT_S1, AcGePoint3d(5000, 5000, 0), Adesk::kFalse},
      {KRV_CRcEnums::kLT_BV1, AcGePoint3d(5000, 5000, 0), Adesk::kTrue},
  };
  // Every case builds its own line view and set of bars, so no label point carries over from the
  // case before.
  for (const Case& c : cases) {
    const AcDbObjectId id = addSetOfBars(addLineView(c.type));
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
    // The label point is the one argument given; the other three are null. It has to be set before
    // the visibility is asked for.
    view->initGeoVO(&c.at, nullptr, nullptr, nullptr);
    EXPECT_EQ(view->isVisibleInVP(draw, c.type), c.visible) << c.type;
    view->close();
  }
}

}  // namespace
