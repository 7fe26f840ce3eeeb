/*
 * Exercises the unit scaler, the maximized-viewport query and the save-proxy flag against the
 * fixture's database. The scaler tests set the insertion units first, then build scalers in nested
 * blocks and read the effect from the draw context's model transform and from per-document static
 * slots. Block ends matter here, because the destructors do the popping that later checks look at.
 * The viewport query gets its answers from a scripted bridge that has to be installed before and
 * removed after use.
 */
#include "BaseTestSupport.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CProtExt.h"
#include "KRV_CSaveProxyDbx.h"

namespace {

class ScalerTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CGiWorldDraw::rxInit();
    KRV_CGiViewportDraw::rxInit();
  }
  static double scaleOf(const AcGeMatrix3d& m) { return m.entry[0][0]; }
};

class MaximizedBridge : public KRV_CSimpleDocLock2ARX {
public:
  void lockDocument(const AcDbDatabase*) override {}
  void unlockDocument() override {}
  // Consumes one scripted answer per call, so a fourth call would read past the array.
  int isViewportMaximized(int, int) override { return answers[next++]; }
  double drawingUnitsPerMeter() override { return 0.0; }
  int isPointInRegion(AcDbRegion*, const AcGePoint3d&) override { return 0; }
  int answers[3] = {1, 1, 0};
  int next = 0;
};

}  // namespace

TEST_F(ScalerTest, OutermostScalerPushesOnceAndPopsWhenItEnds)
{
  db->setInsunits(AcDb::kUnitsMillimeters);
  KRV_CGiViewportDraw draw;
  // Bound once as a reference, so the checks below see the transform as it changes with the
  // scalers.
  const AcGeMatrix3d& current = draw.myGeometry().common().modelTransform();
  {
    KRV_CDrawScaler outer(&draw);
    EXPECT_NEAR(scaleOf(current), 1000.0, 1e-9);
    {
      KRV_CDrawScaler inner(&draw);
      EXPECT_NEAR(scaleOf(current), 1000.0, 1e-9);  // not pushed twice
    }
    // The end of the inner scaler must not pop, since the outer one still owns the push.
    EXPECT_NEAR(scaleOf(current), 1000.0, 1e-9);
    EXPECT_EQ(KRV_CDrawScaler::ms_pViewportDraw.get(), &draw);
  }
  EXPECT_TRUE(current.isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_EQ(KRV_CDrawScaler::ms_pViewportDraw.get(), nullptr);
  EXPECT_EQ(KRV_CDrawScaler::ms_InstanceCounter.get(), 0);
}

TEST_F(ScalerTest, FactorAndMatricesFollowTheDrawingUnits)
{
  db->setInsunits(AcDb::kUnitsMillimeters);
  KRV_CGiWorldDraw draw;
  {
    KRV_CDrawScaler scaler(&draw);
    EXPECT_NEAR(KRV_CDrawScaler::getScaleFactor(), 1000.0, 1e-9);
    EXPECT_NEAR(scaleOf(draw.myGeometry().common().modelTransform()), 1000.0, 1e-9);
    EXPECT_NEAR(scaleOf(KRV_CDrawScaler::getScaleMatrixInverse()), 0.001, 1e-12);
    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(1, 0, 0));
    // Expresses the move in scaled coordinates: with a factor of 1000, a shift of 1 becomes 1 /
    // 1000 = 0.001.
    const AcGeMatrix3d inScaled = scaler.getTransformByMatrix(move);
    EXPECT_NEAR(inScaled.entry[0][3], 0.001, 1e-12);
  }
  db->setInsunits(AcDb::kUnitsMeters);
  {
    KRV_CDrawScaler scaler(nullptr);  // no context: only the factor is refreshed
    EXPECT_NEAR(KRV_CDrawScaler::getScaleFactor(), 1.0, 1e-12);
    EXPECT_TRUE(KRV_CDrawScaler::getScaleMatrix().isEqualTo(AcGeMatrix3d::kIdentity));
    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(1, 0, 0));
    EXPECT_TRUE(scaler.getTransformByMatrix(move).isEqualTo(move));
  }
  // A change of the factor below the tolerance keeps the matrices.
  KRV_CDrawScaler::ms_ScaleFactor.get() = 1.0 + 1e-11;
  { KRV_CDrawScaler scaler(nullptr); }
  // The comparison is exact on purpose: a rewritten slot would hold 1.0 for metres, so the
  // surviving 1e-11 shows that nothing was refreshed.
  EXPECT_EQ(KRV_CDrawScaler::getScaleFactor(), 1.0 + 1e-11);
}

TEST_F(ScalerTest, MaximizedViewportIsFirstReportedAsNotMaximized)
{
  // Starting at -1 shows that the query writes 0 even when no bridge is installed.
  int maximized = -1, state = 0;
  { KRV_CVpMaximizedState none(maximized, state); }
  EXPECT_EQ(maximized, 0);
  MaximizedBridge bridge;
  KRV_CProtExtBase::setProtExt(&bridge);
  // The bridge answers 1, 1, 0. The first 1 only reaches state, the second also reaches maximized,
  // and the 0 clears both, so the two variables must be carried from one query to the next.
  const int expectedMaximized[3] = {0, 1, 0};
  const int expectedState[3] = {1, 1, 0};
  for (int i = 0; i < 3; ++i) {
    KRV_CVpMaximizedState query(maximized, state);
    EXPECT_EQ(maximized, expectedMaximized[i]) << i;
    EXPECT_EQ(state, expectedState[i]) << i;
  }
  // The bridge is a local object, so it has to be uninstalled before it goes out of scope.
  KRV_CProtExtBase::setProtExt(nullptr);
}

TEST_F(ScalerTest, SaveProxyFollowsTheDrawingAndDiesWithIt)
{
  db->setSaveproxygraphics(0);
  EXPECT_EQ(krv_getSaveProxy(), 0);
  EXPECT_FALSE(krv_getSaveProxyFromSetup(nullptr));
  db->setSaveproxygraphics(1);
  EXPECT_EQ(krv_getSaveProxy(), 1);
  EXPECT_TRUE(krv_getSaveProxyFromSetup(nullptr));
  // The call succeeds, yet the drawing's own value of 1 is still what the getter returns.
  EXPECT_EQ(krv_setSaveProxyToSetup(false, db), Acad::eOk);
  EXPECT_EQ(krv_getSaveProxy(), 1);
  EXPECT_NE(KRV_CSaveProxyDbx::m_pInstance.get(), nullptr);
  KRV_CSaveProxyDbx::destroy();
  EXPECT_EQ(KRV_CSaveProxyDbx::m_pInstance.get(), nullptr);
  // Creates the instance again so that the database event has something to delete.
  KRV_CSaveProxyDbx::instance();
  plat::fireDatabaseToBeDestroyed(db);  // deletes the instance (checked by the leak check)
  EXPECT_EQ(KRV_CSaveProxyDbx::m_pInstance.get(), nullptr);
}
