// The carpet properties a drawing starts with: the defaults without a
// bridge, the carpet settings through the bridge with their clean-ups, and
// the values read again once a bridge appears.
#include "CarpetTestSupport.h"

#include <functional>

namespace {

using Props = KRV_COMBRIX_Properties;

// The expected values are those of the settings object that Props::instance() gives for the
// working drawing. One test follows a single object from having no bridge to the moment a bridge
// appears. The other makes a fresh drawing for each profile, so that nothing read for one case can
// answer for the next. Unit factors are counted per metre: 1000 stands for mm, 100 for cm and 1
// for m.
class PropertiesIniTest : public CarpetTest {
protected:
  // The properties of a new drawing made the working one, looked at by
  // look; the test's drawing is the working one again afterwards.
  void withNewDrawing(const std::function<void(Props&)>& look)
  {
    // Built with the default contents and without a document, so the drawing belongs to this
    // method, which has to delete it.
    auto* other = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(other);
    look(Props::instance());
    // The test's drawing has to be the working one before the other is deleted, or the host
    // services would go on pointing at a drawing that no longer exists.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // Fired by hand while the pointer is still valid, so that what is kept per drawing can be
    // dropped. A later drawing may be given the same address and must not find the old values
    // there.
    plat::fireDatabaseToBeDestroyed(other);
    delete other;
  }

  static void expectUnits(const Props::InputUnits& set, double lengths, double diameters, double widths,
                          double distances)
  {
    EXPECT_EQ(set.lengths.factor, lengths);
    EXPECT_EQ(set.diameters.factor, diameters);
    EXPECT_EQ(set.widths.factor, widths);
    EXPECT_EQ(set.barDistances.factor, distances);
  }
};

TEST_F(PropertiesIniTest, WithoutABridgeANewDrawingHasTheDefaults)
{
  Props& p = Props::instance();
  EXPECT_EQ(p.joinDistanceSameDiameter(), 0.3);
  EXPECT_EQ(p.blockingLengthsAdditionalText(), CString(L":0.1"));
  EXPECT_EQ(p.defaultSteelMaterial(), CString(L"BST 500 (DIN 1045)"));
  EXPECT_EQ(p.defaultStliTab(), CString(L"din_1045-1.ini"));
  EXPECT_EQ(p.beltDistance(), 1.55);
  EXPECT_EQ(p.maximalCarpetWidth(), 15.0);
  EXPECT_TRUE(p.showLabelInCheck());
  EXPECT_TRUE(p.labelsInsideCarpet());
  EXPECT_EQ(p.xsiName(), CString(L"XSI"));
  EXPECT_EQ(p.layerNames(), std::vector<CString>(6, L"KRV_OMBRIX"));
  // The boundary's colour comes first: COLORS/Boundary further down turns the 8 into a 2.
  EXPECT_EQ(p.colourIndices(), (std::vector<int>{8, 6, 5, 3, 3, 40, 4, 1, 1, 5}));
  EXPECT_EQ(p.definitionTextHeight(), 4.0);
  EXPECT_EQ(p.definitionProductionPlanTextHeight(), 2.0);
  // Kept in metres and ascending, while the profile gives centimetres: the text "10" below becomes
  // 0.1.
  EXPECT_EQ(p.acceptableDistances(),
            (std::vector<double>{0.05, 0.06, 0.07, 0.075, 0.08, 0.09, 0.1, 0.125, 0.15, 0.175, 0.2, 0.25}));
  EXPECT_EQ(p.numberOfStripesToUse(), 3u);
  EXPECT_EQ(p.defaultScale(), 1.0);
  EXPECT_EQ(p.defaultStandard(), CString(L"DIN 1045-1"));
  EXPECT_EQ(p.maximalCarpetWeight(), 1.5);
  EXPECT_EQ(p.basicReinforcementUpperPreferredDiameter(), 16.0);
  // kUnitsCount is the bound of the loop and not itself a set.
  for (int set = Props::kUnitsDefault; set < Props::kUnitsCount; ++set) {
    SCOPED_TRACE(set);
    expectUnits(p.inputUnits(Props::DrawingUnit(set)), 1, 1000, 100, 100);
    EXPECT_EQ(p.inputUnits(Props::DrawingUnit(set)).diameters.unit, CString(L"mm"));
  }

  // A bridge registered later: the next call reads the values the drawing
  // does not keep, once, and tells the bridge; the others stay.
  carpettest::Bridge bridge;
  bridge.profile[L"COLORS/Boundary"] = L"2";
  bridge.profile[L"MACHINE_PARAMETERS/BeltDistance"] = L"1.2";
  bridge.profile[L"MISC/AcceptableDistancesASSV"] = L"10";
  // This call does the reading, so it has to come before the checks below. It hands back the same
  // object, which keeps the reference p valid.
  EXPECT_EQ(&Props::instance(), &p);
  EXPECT_EQ(p.colourIndices().front(), 2);
  EXPECT_EQ(p.acceptableDistances(), std::vector<double>{0.1});
  // The belt distance is one of the values the drawing keeps, so the 1.2 in the profile does not
  // replace it.
  EXPECT_EQ(p.beltDistance(), 1.55);
  EXPECT_EQ(bridge.propertiesNotices, 1);
  Props::instance();
  EXPECT_EQ(bridge.propertiesNotices, 1);
}

TEST_F(PropertiesIniTest, SettingsThroughTheBridgeWithTheirCleanUps)
{
  // Registered before the drawings are made, so their properties start from the profile instead of
  // being read again later.
  carpettest::Bridge bridge;
  const struct {
    std::map<CString, CString> profile;
    std::function<void(const Props&)> expect;
  } cases[] = {
      {{{L"MISC/AcceptableDistancesASSV", L"20;5;;word;-3;7.5"}},
       [](const Props& p) { EXPECT_EQ(p.acceptableDistances(), (std::vector<double>{0.05, 0.075, 0.2})); }},
      {{{L"MISC/AcceptableDistancesASSV", L"12;"}},
       [](const Props& p) { EXPECT_EQ(p.acceptableDistances(), std::vector<double>{0.12}); }},
      {{{L"LAYERS/Label", L"  Labels\t "}, {L"TEXTS/XSIName", L" X "}},
       [](const Props& p) {
         // Blanks are trimmed but tabs are not: "  Labels\t " loses two blanks in front and one
         // behind, and the trimming stops at the tab.
         EXPECT_EQ(p.layerNames().back(), CString(L"Labels\t"));
         EXPECT_EQ(p.xsiName(), CString(L"X"));
       }},
      {{{L"MISC/DrawingUnits", L"cm"}}, [](const Props& p) { EXPECT_EQ(p.defaultScale(), 100.0); }},
      {{{L"MISC/DrawingUnits", L"CM"}, {L"UNITS_DEFAULT/Diameter", L"CM"}},
       [](const Props& p) {
         // The drawing unit is compared with its case, so "CM" is unknown and the scale stays 1,
         // where "cm" gives 100. The unit of the diameters is found in either case and comes back
         // as "cm".
         EXPECT_EQ(p.defaultScale(), 1.0);
         EXPECT_EQ(p.inputUnits(Props::kUnitsDefault).diameters.factor, 100.0);
         EXPECT_EQ(p.inputUnits(Props::kUnitsDefault).diameters.unit, CString(L"cm"));
         // The drawing units' sets start from the defaults' units.
         EXPECT_EQ(p.inputUnits(Props::kUnitsFeet).diameters.unit, CString(L"cm"));
       }},
      {{{L"UNITS_INCH/Linear", L"inch"}, {L"UNITS_MM/Linear", L"yard"}},
       [](const Props& p) {
         // One metre is 1 / 0.0254 = 39.37007874015748 inches. A yard is no known unit, so the
         // millimetre set keeps its "m".
         EXPECT_EQ(p.inputUnits(Props::kUnitsInch).lengths.factor, 39.37007874015748);
         EXPECT_EQ(p.inputUnits(Props::kUnitsMm).lengths.unit, CString(L"m"));
       }},
      {{{L"UNITS_M/Diameter", L"cm"}, {L"UNITS_MM/Diameter", L"inch"}},
       [](const Props& p) {
         // A drawing in metres shows diameters in the metre set's unit.
         EXPECT_EQ(p.inputUnitForDiameters().unit, CString(L"cm"));
         // The profile names no linear unit, so the lengths keep the default.
         EXPECT_EQ(p.inputUnitForLengths().unit, CString(L"m"));
       }},
      {{{L"MISC/OptimiseBarLower", L"20"}, {L"MISC/OptimiseBarUpper", L"16"}},
       [](const Props& p) {
         // With the bounds crossed the lower one wins: 20 stays and the upper 16 is raised to it.
         EXPECT_EQ(p.basicReinforcementLowerPreferredDiameter(), 20.0);
         EXPECT_EQ(p.basicReinforcementUpperPreferredDiameter(), 20.0);
       }},
      {{{L"MISC/StripCountInAsAreas", L"-1"}}, [](const Props& p) { EXPECT_EQ(p.numberOfStripesToUse(), 3u); }},
      {{{L"MISC/StripCountInAsAreas", L"0"}}, [](const Props& p) { EXPECT_EQ(p.numberOfStripesToUse(), 0u); }},
      {{{L"DISPLAY/ShowLabelInCheckPlan", L"2"}, {L"DISPLAY/BarMarkPos", L"0"}},
       [](const Props& p) {
         // A 2 does not count as true here, just as in a filed Boolean.
         EXPECT_FALSE(p.showLabelInCheck());
         EXPECT_FALSE(p.labelsInsideCarpet());
       }},
      {{{L"DISPLAY/LabelFormat", L"2"}},
       [](const Props& p) {
         // Only 1 is the English label; name format 0 follows the label format.
         EXPECT_EQ(p.labelFormat(), Props::kLabelGerman);
         EXPECT_EQ(p.carpetNameFormat(), Props::kFormatNumbered);
       }},
      {{{L"MACHINE_PARAMETERS/BeltDistance", L"0.1"}, {L"DISPLAY/NameFormat", L"3"}},
       [](const Props& p) {
         // A belt distance as small as 0.1 means a carpet without belts.
         EXPECT_TRUE(p.noBelts());
         EXPECT_EQ(p.carpetNameFormat(), Props::kFormatNumbered);
       }},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(k++);
    // The whole map is replaced, so no key of an earlier case is left, and this has to happen
    // before the new drawing asks for its properties.
    bridge.profile = c.profile;
    withNewDrawing([&](Props& p) { c.expect(p); });
  }
  // Values read while the properties are first made send no notice; a notice belongs to the later
  // reading that the first test shows.
  EXPECT_EQ(bridge.propertiesNotices, 0);
}

}  // namespace
