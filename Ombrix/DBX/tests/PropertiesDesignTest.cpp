// The properties' design values: machine limits, cached and bridged bar
// weights, material matching and the choice of standard asked again.
#include "CarpetTestSupport.h"

TEST_F(CarpetTest, MachineLimitsAndWeightsFollowTheirRules)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  EXPECT_DOUBLE_EQ(p.minSteelbarLength(false), 1.67);
  EXPECT_EQ(p.minSteelbarLength(true), 0.3);
  EXPECT_FALSE(p.noBelts());
  EXPECT_EQ(p.maximalBarDistance(0.0), 0.25);
  EXPECT_EQ(p.maximalCarpetWidth(true), 1000.0);
  EXPECT_EQ(p.maximalCarpetWidth(false), 15.0);

  p.setWeightPerMeter(10, 0.617);
  EXPECT_EQ(p.getCachedWeightPerMeter(10), 0.617);
  EXPECT_TRUE(carpettest::asserts().empty());
  EXPECT_EQ(p.getCachedWeightPerMeter(12), -1.0);
  EXPECT_EQ(carpettest::asserts(), std::vector<std::string>{"weight > GL_EPS"});
  EXPECT_EQ(p.getWeightPerMeter(), (std::map<double, double>{{10, 0.617}}));
  carpettest::Bridge bridge;
  bridge.diameters = {8, 10};
  EXPECT_EQ(p.getWeightPerMeter(), (std::map<double, double>{{8, 64 * 0.00617}, {10, 100 * 0.00617}}));
}

TEST_F(CarpetTest, AMaximalBarDistanceNotAboveTheMinimalOneGivesTen)
{
  carpettest::Bridge bridge;
  bridge.profile[L"MACHINE_PARAMETERS/MaxBarDistance"] = L"0.05";
  EXPECT_EQ(KRV_COMBRIX_Properties::instance().maximalBarDistance(0.0), 10.0);
}

TEST_F(CarpetTest, MaterialsMatchByNormalisedNameStandardAndSuffix)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  EXPECT_EQ(KRV_COMBRIX_Properties::normalizeMaterialName(L"BSt 500 (S)"), CString(L"bst500s"));
  p.setStandard(L"DIN 1045-1");
  const struct {
    const wchar_t *name, *candidate, *suffix;
    bool matches;
  } cases[] = {
      {L"B 25", L"B25 (DIN 1045-1)", L"", true},
      {L"bst500", L"BSt 500 S", L"S", true},
      {L"bst500", L"BSt 500 S", L"", false},
      {L"C30/37", L"c30/37", L"", true},
      {L"B 25", L"B25 (EC2)", L"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(p.findMatchingMaterial(c.name, {L"other", c.candidate}, c.suffix),
              c.matches ? CString(c.candidate) : CString())
        << plat::toUtf8(c.name) << " / " << plat::toUtf8(c.candidate);
}

TEST_F(CarpetTest, ChangingTheStandardsProposesTheCurrentOrTheDefaults)
{
  struct Chooser : carpettest::Bridge {
    void chooseStandardAndScale(double scale, const CString& standard, const CString& table, double& outScale,
                                CString& outStandard, CString& outTable) override
    {
      proposed.push_back(standard + L"|" + table);
      proposedScales.push_back(scale);
      outScale = 100.0;
      outStandard = L"EC2";
      outTable = L"ec2.ini";
    }
    std::vector<CString> proposed;
    std::vector<double> proposedScales;
  };
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  p.changeStandards();  // without a bridge nothing changes
  Chooser bridge;
  p.changeStandards();
  p.changeStandards();
  EXPECT_EQ(p.standard(), CString(L"EC2"));
  EXPECT_EQ(p.stliTabToUse(), CString(L"ec2.ini"));
  ASSERT_EQ(bridge.proposed.size(), 2u);
  EXPECT_EQ(bridge.proposed[1], CString(L"EC2|ec2.ini"));
  EXPECT_EQ(bridge.proposedScales[1], 100.0);
}

TEST_F(CarpetTest, AnUnsetStandardIsChosenByTheBridgeOrTakenFromTheProposals)
{
  struct Chooser : carpettest::Bridge {
    void chooseStandardAndScale(double, const CString&, const CString&, double& outScale, CString& outStandard,
                                CString& outTable) override
    {
      ++asked;
      outScale = 1000.0;
      outStandard = L"EC2";
      outTable = L"ec2.ini";
    }
    int asked = 0;
  };
  {
    // A drawing being opened takes the proposals without asking.
    Chooser bridge;
    KRV_COMBRIX_Properties::databaseIsAboutToBeLoaded(db);
    KRV_COMBRIX_Properties opening;
    EXPECT_EQ(opening.standard(), CString(L"DIN 1045-1"));
    EXPECT_EQ(opening.stliTabToUse(), CString(L"din_1045-1.ini"));
    EXPECT_EQ(bridge.asked, 0);
    KRV_COMBRIX_Properties::databaseIsLoaded(db);

    KRV_COMBRIX_Properties chosen;
    EXPECT_EQ(chosen.standard(), CString(L"EC2"));
    EXPECT_EQ(chosen.stliTabToUse(), CString(L"ec2.ini"));
    EXPECT_EQ(chosen.inputUnitForLengths().unit, chosen.inputUnits(KRV_COMBRIX_Properties::kUnitsMm).lengths.unit);
    EXPECT_EQ(bridge.asked, 1);
  }
  KRV_COMBRIX_Properties alone;  // no bridge: the proposals
  EXPECT_EQ(alone.standard(), CString(L"DIN 1045-1"));
}
