// The bridge to the outside application: the module's own texts without
// one, the registered bridge's texts and answers with one, and the callers
// that reach it unasked doing nothing without it.
#include "CarpetTestSupport.h"

#include "ap/language.h"
#include "win/resources.h"

TEST_F(CarpetTest, WithoutABridgeTextsComeFromTheModulesTable)
{
  const HINSTANCE before = AfxGetResourceHandle();
  EXPECT_EQ(KRV_COMBRIX_ARX_Interface::getStringFromResource(1002), CString(L"Weight of carpet: %.3f t"));
  EXPECT_EQ(KRV_COMBRIX_ARX_Interface::getStringFromResource(1195),
            CString(L"Carpet is not correct. Please call the \"audit\"-command."));
  EXPECT_EQ(AfxGetResourceHandle(), before);
  EXPECT_TRUE(KRV_COMBRIX_ARX_Interface::getStringFromResource(4711).IsEmpty());
  EXPECT_EQ(KRV_COMBRIX_ARX_Interface::instance(), nullptr);
  // The German table holds the same texts.
  const plat::LanguageId language = plat::interfaceLanguage();
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  EXPECT_EQ(KRV_COMBRIX_ARX_Interface::getStringFromResource(1002), CString(L"Gewicht der Matte: %.3f t"));
  EXPECT_EQ(KRV_COMBRIX_ARX_Interface::getStringFromResource(1149),
            CString(L"Die COM-Verbindung zum Standardobjekt schlug fehl."));
  plat::setInterfaceLanguage(language);
  // Unasked callers do nothing without a bridge.
  KRV_COMBRIX_Properties::instance().createLayers();
}

TEST_F(CarpetTest, TheLastRegisteredBridgeAnswersAndIsAskedWithTheDrawingsStandard)
{
  carpettest::Bridge first;
  EXPECT_EQ(KRV_COMBRIX_ARX_Interface::getStringFromResource(4711), CString(L"text 4711"));
  {
    struct Second : carpettest::Bridge {
      CString getString(int) override { return L"second"; }
    } second;
    EXPECT_EQ(KRV_COMBRIX_ARX_Interface::instance(), &second);
    EXPECT_EQ(KRV_COMBRIX_ARX_Interface::getStringFromResource(1002), CString(L"second"));
  }
  carpettest::Bridge bridge;
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  p.setStandard(L"EC2");
  EXPECT_EQ(p.anchorageLength(true, 12.0, L"C30/37", L"B500", 0.25), 0.4);
  EXPECT_EQ(p.overlapLength(true, 10.0, L"C30/37", L"B500", 0.25), 0.8);
  EXPECT_EQ(bridge.lengthStandards, (std::vector<CString>{L"EC2", L"EC2"}));
  EXPECT_EQ(bridge.lengthDiameters, (std::vector<double>{12.0, 10.0}));
  p.createLayers();
  EXPECT_EQ(bridge.createdLayers, p.layerNames());
  // The information block's carpets under both names of the call.
  const AcDbObjectId some = db->modelSpaceId();
  bridge.carpets = {some, some};
  std::vector<AcDbObjectId> carpets;
  bridge.collectCarpets(&carpets);
  EXPECT_EQ(carpets, bridge.carpets);
  bridge.collectCarpets(nullptr);
}
