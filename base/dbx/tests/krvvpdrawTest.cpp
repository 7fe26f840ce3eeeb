#include "krvvpdraw.h"

#include "BaseTestSupport.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CDrawScaler.h"
#include "KRV_CObjSetup.h"
#include "KRV_CProtExt.h"
#include "krv_setupaccess.h"

#include "db/dbviewport.h"

#include <gtest/gtest.h>

namespace {

// The companion application's bridges: the current viewport and whether it is maximised.
class ViewportBridge : public KRV_CGiViewportDraw2ARX {
public:
  AcDbObjectId currentViewportId() override { return current; }
  AcDbObjectId current;
};

class MaximizeBridge : public KRV_CSimpleDocLock2ARX {
public:
  void lockDocument(const AcDbDatabase*) override {}
  void unlockDocument() override {}
  int isViewportMaximized(int, int) override { return maximized; }
  double drawingUnitsPerMeter() override { return 1000.0; }
  int isPointInRegion(AcDbRegion*, const AcGePoint3d&) override { return 0; }
  int maximized = 0;
};

class ViewportScaleTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    KRV_CGiWorldDraw::rxInit();
    KRV_CGiViewportDraw::rxInit();
  }
  void TearDown() override
  {
    KRV_CGiViewportDraw::setProtExt(nullptr);
    KRV_CProtExtBase::setProtExt(nullptr);
    BaseDbTest::TearDown();
  }

  // A viewport of that custom scale in paper space; the drawing goes to the layout.
  AcDbObjectId addViewport(double scale)
  {
    auto* viewport = new AcDbViewport();
    viewport->setDatabaseDefaults(db);
    EXPECT_EQ(viewport->setHeight(100.0), Acad::eOk);
    EXPECT_EQ(viewport->setWidth(150.0), Acad::eOk);
    EXPECT_EQ(viewport->setCustomScale(scale), Acad::eOk);
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, viewport), Acad::eOk);
    viewport->close();
    owner->close();
    db->setTilemode(false);
    return id;
  }

  void setCustomScale(AcDbObjectId id, double scale)
  {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(AcDbViewport::cast(object)->setCustomScale(scale), Acad::eOk);
    object->close();
  }
};

}  // namespace

TEST_F(ViewportScaleTest, ModelSpaceSizesByTheDrawingScale)
{
  krv_getDwgScaleFromSetup(db);  // makes the setup object
  ASSERT_EQ(krv_setDwgScaleToSetup(50.0, db), Acad::eOk);
  KRV_CGiWorldDraw draw(kAcGiStandardDisplay, 0, KRV_CGiCommonDraw::kAllMarkers);
  EXPECT_DOUBLE_EQ(krvGetTextSize(&draw, 1.0, 3.5), 0.175);
  EXPECT_EQ(krv_GetViewPortTBCorrection(&draw), 1.0);
}

TEST_F(ViewportScaleTest, LayoutViewportDividesBySize)
{
  krv_getDwgScaleFromSetup(db);  // makes the setup object
  ASSERT_EQ(krv_setDwgScaleToSetup(50.0, db), Acad::eOk);
  const AcDbObjectId viewport = addViewport(0.02);
  KRV_CGiViewportDraw draw(viewport, kAcGiStandardDisplay, 0, KRV_CGiCommonDraw::kAllMarkers);
  EXPECT_NEAR(krvGetTextSize(&draw, 1.0, 3.5), 175.0, 1e-9);
  // The correction asks the host's draw or the companion's bridge for the viewport.
  EXPECT_EQ(krv_GetViewPortTBCorrection(&draw), 1.0);
  ViewportBridge current;
  current.current = viewport;
  KRV_CGiViewportDraw::setProtExt(&current);
  EXPECT_NEAR(krv_GetViewPortTBCorrection(&draw), 1000.0, 1e-9);
  // A scale that blows the size up past the float range gives the smallest size.
  const AcDbObjectId tiny = addViewport(1e-300);
  current.current = tiny;
  KRV_CGiViewportDraw tinyDraw(tiny, kAcGiStandardDisplay, 0, KRV_CGiCommonDraw::kAllMarkers);
  EXPECT_EQ(krvGetTextSize(&tinyDraw, 1.0, 3.5), 0.00001);
}

TEST_F(ViewportScaleTest, ScaleOfAnIdTellsWhatItNamesTimesTheDrawScale)
{
  const AcDbObjectId line = addPoint();
  const AcDbObjectId gone = addPoint();
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(object, gone, AcDb::kForWrite), Acad::eOk);
  object->erase();
  object->close();
  const AcDbObjectId viewport = addViewport(0.02);

  // The draw scale follows the drawing's units; an object that cannot be
  // opened counts as 1 whatever the scale.
  for (const auto& units : {std::make_pair(AcDb::kUnitsMeters, 1.0), std::make_pair(AcDb::kUnitsMillimeters, 1000.0)}) {
    db->setInsunits(units.first);
    { KRV_CDrawScaler refresh(nullptr); }
    const double f = units.second;
    ASSERT_NEAR(KRV_CDrawScaler::getScaleFactor(), f, 1e-9);
    EXPECT_NEAR(krvGetViewportScale(AcDbObjectId::kNull), f, 1e-9);
    EXPECT_NEAR(krvGetViewportScale(line), -f, 1e-9);
    EXPECT_EQ(krvGetViewportScale(gone), 1.0);
    EXPECT_NEAR(krvGetViewportScale(viewport), 0.02 * f, 1e-9);
    // A world draw without a bridge uses the last viewport of the drawing:
    // none yet.
    KRV_CGiWorldDraw world(kAcGiStandardDisplay, 0, KRV_CGiCommonDraw::kAllMarkers);
    EXPECT_NEAR(krvGetViewportScale(&world), f, 1e-9);
  }
}

TEST_F(ViewportScaleTest, BridgeNamesTheViewportAndAMaximisedOneKeepsItsScale)
{
  const AcDbObjectId viewport = addViewport(0.5);
  ViewportBridge current;
  current.current = viewport;
  MaximizeBridge maximize;
  KRV_CGiViewportDraw::setProtExt(&current);
  KRV_CProtExtBase::setProtExt(&maximize);
  EXPECT_EQ(krvGetCurViewportObjectIdDBX(), viewport);

  KRV_CGiWorldDraw world(kAcGiStandardDisplay, 0, KRV_CGiCommonDraw::kAllMarkers);
  EXPECT_EQ(krvGetViewportScale(&world), 0.5);

  maximize.maximized = 1;
  EXPECT_EQ(krvGetViewportScale(&world), 0.5);  // first call while maximised still measures
  setCustomScale(viewport, 0.25);
  EXPECT_EQ(krvGetViewportScale(&world), 0.5);
  maximize.maximized = 0;
  EXPECT_EQ(krvGetViewportScale(&world), 0.25);
}
