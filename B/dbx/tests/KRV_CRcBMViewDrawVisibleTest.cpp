/*
 * Checks whether a view counts as visible in a paper-space viewport. The fixture adds a real
 * viewport to paper space and registers a document-lock bridge; visible() then adds a view, names
 * that viewport to the recorder by its id and returns the view's answer. Viewport and bridge must
 * both be in place before visible() is called.
 */
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CProtExt.h"

#include "db/dbviewport.h"

namespace {

// A document-lock bridge that reports no maximised viewport.
class Bridge : public KRV_CSimpleDocLock2ARX {
public:
  void lockDocument(const AcDbDatabase*) override {}
  void unlockDocument() override {}
  int isViewportMaximized(int, int) override { return 0; }
  double drawingUnitsPerMeter() override { return 1.0; }
  int isPointInRegion(AcDbRegion*, const AcGePoint3d&) override { return 0; }
};

class BMViewVisibleTest : public BMViewDrawTest {
protected:
  void SetUp() override
  {
    BMViewDrawTest::SetUp();
    auto* viewport = new AcDbViewport();
    viewport->setDatabaseDefaults(db);
    viewport->setCenterPoint(AcGePoint3d(50, 50, 0));
    viewport->setWidth(100.0);
    viewport->setHeight(100.0);
    // At this scale the 100 by 100 viewport shows 200 by 200 model units, far too little to reach
    // coordinates of 5000.
    ASSERT_EQ(viewport->setCustomScale(0.5), Acad::eOk);
    viewportId = append(viewport, db->paperSpaceId());
    KRV_CProtExtBase::setProtExt(&bridge);
  }
  void TearDown() override
  {
    // The bridge is a member of the fixture, so the static pointer to it is cleared before the
    // fixture goes.
    KRV_CProtExtBase::setProtExt(nullptr);
    BMViewDrawTest::TearDown();
  }

  int visible(std::initializer_list<AcGePoint2d> pts, KRV_CViewObject::ViewType type, bool bar3d = false)
  {
    const AcDbObjectId id = addView(pts, 3, {}, type);
    KRV_CRcBMView* view = openObj(id);
    // The 3D points lie near (5000, 5000) as well, so a visible result cannot come from their
    // position.
    if (bar3d) {
      AcGePoint3dArray points;
      points.append(AcGePoint3d(5000, 5000, 0));
      points.append(AcGePoint3d(5001, 5000, 0));
      view->get3DBarDataNc() = AcGePolyline3d(points);
    }
    plat::gi::ViewportSpec spec;
    spec.objectId = viewportId;
    plat::gi::Recorder recorder(options(), {spec});
    // The answer is kept so that the view can be closed before returning.
    const int result = view->isVisibleInVP(&recorder.viewportDraw(0), view->getBarMark());
    view->close();
    return result;
  }

  Bridge bridge;
  AcDbObjectId viewportId;
};

}  // namespace

// Outside the viewport only the formwork view without a 3D bar is hidden. The last call repeats
// the second with 3D data added, and that alone turns 0 into 1.
TEST_F(BMViewVisibleTest, FormworkViewsAreTestedOthersOutsideGridsAndThreeDBarsAreAlwaysVisible)
{
  EXPECT_EQ(visible({{10, 10}, {20, 10}}, KRV_CViewObject::kFormwork_BM), 1);
  EXPECT_EQ(visible({{5000, 5000}, {5010, 5000}}, KRV_CViewObject::kFormwork_BM), 0);
  EXPECT_EQ(visible({{5000, 5000}, {5010, 5000}}, KRV_CViewObject::kOrig_BM), 1);
  EXPECT_EQ(visible({{5000, 5000}, {5010, 5000}}, KRV_CViewObject::kFormwork_BM, true), 1);
}
