/*
 * Checks the conversion between metres and drawing units, and the default model scale kept in the
 * registry. The factor comes from the drawing's insertion units when they are set. A unitless
 * drawing asks the bridge installed with setProtExt, and without a bridge it takes the registry
 * default. Bridge and registry values are global, so the tests that set them also remove them.
 */
#include "BaseTestSupport.h"

#include "KRV_CProtExt.h"
#include "krv_regkeys.h"
#include "krv_setupaccess.h"

namespace {

class UnitsBridge : public KRV_CSimpleDocLock2ARX {
public:
  explicit UnitsBridge(double unitsPerMeter) : unitsPerMeter(unitsPerMeter) {}
  void lockDocument(const AcDbDatabase*) override {}
  void unlockDocument() override {}
  int isViewportMaximized(int, int) override { return 0; }
  double drawingUnitsPerMeter() override
  {
    ++asked;
    return unitsPerMeter;
  }
  int isPointInRegion(AcDbRegion*, const AcGePoint3d&) override { return 0; }
  double unitsPerMeter;
  // Counts the queries, which lets a test tell a cached factor from one fetched again.
  int asked = 0;
};

const CString kSetupKey = L"SOFTWARE\\Korvalis\\2014\\CAD\\20.1_x64\\TEKORAL\\Setup";

}  // namespace

using krv_setupaccessTest = BaseDbTest;

TEST_F(krv_setupaccessTest, UnitsPerMeterFromTheInsertionUnits)
{
  db->setInsunits(AcDb::kUnitsMillimeters);
  EXPECT_NEAR(krv_getScaleFacFromSetup(db), 1000.0, 1e-9);
  EXPECT_NEAR(krv_scaleFacFromMeter(2.5, db), 2500.0, 1e-9);
  // A null database gives the same factor as db here: 2500 / 1000 = 2.5.
  EXPECT_NEAR(krv_scaleFacToMeter(2500.0, nullptr), 2.5, 1e-12);
  db->setInsunits(AcDb::kUnitsMeters);
  EXPECT_NEAR(krv_getScaleFacFromSetup(nullptr), 1.0, 1e-12);
}

TEST_F(krv_setupaccessTest, UnitlessDrawingAsksTheBridgeAndTakesItsUnits)
{
  db->setInsunits(AcDb::kUnitsUndefined);
  UnitsBridge bridge(1000.0);
  KRV_CProtExtBase::setProtExt(&bridge);
  EXPECT_NEAR(krv_getScaleFacFromSetup(db), 1000.0, 1e-9);
  // 1000 units per metre are millimetres, so the undefined insertion units have been replaced.
  EXPECT_EQ(db->insunits(), AcDb::kUnitsMillimeters);
  // The bridge is a local object, so the global pointer has to be cleared before it goes out of
  // scope.
  KRV_CProtExtBase::setProtExt(nullptr);
}

TEST_F(krv_setupaccessTest, UnusualUnitsAreCachedPerDrawing)
{
  db->setInsunits(AcDb::kUnitsUndefined);
  UnitsBridge bridge(500.0);
  KRV_CProtExtBase::setProtExt(&bridge);
  EXPECT_NEAR(krv_getScaleFacFromSetup(db), 500.0, 1e-9);
  // 500 units per metre leave the insertion units undefined, so the factor has to be remembered
  // elsewhere; the second read then leaves the count at 1.
  EXPECT_EQ(db->insunits(), AcDb::kUnitsUndefined);
  EXPECT_NEAR(krv_getScaleFacFromSetup(db), 500.0, 1e-9);
  EXPECT_EQ(bridge.asked, 1);
  KRV_CProtExtBase::setProtExt(nullptr);
  krv_setDefaultScaleFacToMeter(1.0);  // drops the cache
  EXPECT_NEAR(krv_getScaleFacFromSetup(db), 1.0, 1e-12);
  krv_delKey(HKEY_CURRENT_USER, kSetupKey, L"ScaleFacToMeter");
}

TEST_F(krv_setupaccessTest, WithoutBridgeTheRegistryDefaultEveryTime)
{
  db->setInsunits(AcDb::kUnitsUndefined);
  krv_delKey(HKEY_CURRENT_USER, kSetupKey, L"ScaleFacToMeter");
  EXPECT_EQ(krv_getScaleFacFromSetup(db), 1.0);
  krv_setDefaultScaleFacToMeter(100.0);
  EXPECT_NEAR(krv_getScaleFacFromSetup(db), 100.0, 1e-9);
  CString stored;
  krv_readKey(stored, L"ScaleFacToMeter", kSetupKey, HKEY_CURRENT_USER);
  EXPECT_EQ(stored, CString(L"100.000000"));
  krv_delKey(HKEY_CURRENT_USER, kSetupKey, L"ScaleFacToMeter");
}

TEST_F(krv_setupaccessTest, DefaultModelScale)
{
  krv_delKey(HKEY_CURRENT_USER, kSetupKey, L"ModelMstb");
  EXPECT_EQ(krv_getDefaultModelScale(), 50.0);
  krv_setDefaultModelScale(0.0);  // not positive: the built-in default
  EXPECT_EQ(krv_getDefaultModelScale(), 50.0);
  krv_setDefaultModelScale(20.0);
  EXPECT_EQ(krv_getDefaultModelScale(), 20.0);
  krv_delKey(HKEY_CURRENT_USER, kSetupKey, L"ModelMstb");
}
