// The carpet properties from the carpet settings: the values a new object
// takes through the bridge (their defaults without one), the values read
// again once a bridge appears, the accepted spacings and the input units.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_IniSettings.h"
#include "KRV_COMBRIX_Properties.h"

#include "krvtolerance.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

namespace {

// The row order of the table below matters: selectInputUnitForScale uses the row index to pick the
// matching set of input units. KRV_COMBRIX_Properties::scaleList repeats the same names and
// factors and has to change along with it.
struct UnitEntry {
  const wchar_t* text;
  double factor;
};
// The module's units, drawing units per metre.
constexpr UnitEntry kUnits[] = {
    {L"m", 1.0}, {L"cm", 100.0}, {L"mm", 1000.0}, {L"inch", 39.37007874015748}, {L"feet", 3.280839895013124}};

// A number as the C library reads it; 0 where the text holds none.
double leadingNumber(const CString& text) { return std::wcstod(static_cast<const wchar_t*>(text), nullptr); }

}  // namespace

// The type of the default value selects among the three overloads: 2 reads an int, 2.5 a double
// and a CString a text. The caller passes the bridge in, and a null one simply returns the
// default.
CString KRV_COMBRIX_Properties::getProfile(const CString& section, const CString& key, const CString& defaultValue,
                                           KRV_COMBRIX_ARX_Interface* bridge)
{
  return bridge ? bridge->getProfile(section, key, defaultValue) : defaultValue;
}

double KRV_COMBRIX_Properties::getProfile(const CString& section, const CString& key, double defaultValue,
                                          KRV_COMBRIX_ARX_Interface* bridge)
{
  return bridge ? bridge->getProfile(section, key, defaultValue) : defaultValue;
}

int KRV_COMBRIX_Properties::getProfile(const CString& section, const CString& key, int defaultValue,
                                       KRV_COMBRIX_ARX_Interface* bridge)
{
  return bridge ? bridge->getProfile(section, key, defaultValue) : defaultValue;
}

// Case is ignored, but the result carries the table's own spelling, so "MM" gives "mm" with factor
// 1000. A text that matches no row gives a default-constructed InputUnit.
KRV_COMBRIX_Properties::InputUnit KRV_COMBRIX_Properties::unitToInputUnit(const CString& text)
{
  for (const UnitEntry& entry : kUnits)
    if (text.CompareNoCase(entry.text) == 0) return {entry.factor, entry.text};
  return {};
}

// Replaces the contents of out with the spacings in ascending order, whatever their order in the
// text. "25;7.5;;5" gives 0.05, 0.075 and 0.25; duplicates are kept.
void KRV_COMBRIX_Properties::parseAcceptableDistances(const CString& text, std::vector<double>& out)
{
  out.clear();
  auto take = [&out](const CString& part) {
    const double value = leadingNumber(part);
    // Parts that are empty, hold no number, or are zero or negative read as values below this
    // threshold and are dropped.
    if (value > 2.220446049250313e-10) out.push_back(value / 100.0);  // centimetres to metres
  };
  CString rest = text;
  for (int at = rest.Find(L';'); at >= 0; at = rest.Find(L';')) {
    take(rest.Left(at));
    rest = rest.Mid(at + 1);
  }
  // The last part has no semicolon after it, so the loop leaves it over; a text without any
  // semicolon is handled here alone.
  take(rest);
  std::sort(out.begin(), out.end());
}

// Ties members to their section, key and default; the reading is requested afterwards by
// initFromFile. Entries belong here when they are wanted for initFromFile but not for a call of
// mergeInitFromFile on its own.
void KRV_COMBRIX_Properties::createInitList(KRV_COMBRIX_IniSettings& list)
{
  list.add(L"JOINDISTANCE", L"SameDiameter", m_joinDistanceSameDiameter, 0.3);
  list.add(L"JOINDISTANCE", L"DifferentDiameter", m_joinDistanceDifferingDiameter, 0.0);
  // These defaults are rule strings for blockingLength. Their selector is empty, so ":0.0" gives
  // every table diameter the length 0.0, and ":0.1" on the next line gives each 0.1.
  list.add(L"BLOCKINGLENGTHS", L"BasicLaying", m_blockingLengthsBasic, L":0.0", true);
  list.add(L"BLOCKINGLENGTHS", L"AdditionalLaying", m_blockingLengthsAdditional, L":0.1", true);
  list.add(L"MISC", L"OffsetFromBoundary", m_offsetFromBoundary, 0.1);
  list.add(L"MISC", L"OffsetFromHole", m_offsetFromHole, 0.05);
  list.add(L"MISC", L"SteelMaterial", m_defaultSteelMaterial, L"BST 500 (DIN 1045)", false);
  list.add(L"MISC", L"ConcreteMaterial", m_defaultConcreteMaterial, L"B 25 (DIN 1045)", false);
  // The table file default is set up here, while the default scale and standard come from
  // mergeInitFromFile. chooseStandards and changeStandards use the three together, so both steps
  // must have run.
  list.add(L"MISC", L"StliTabFile", m_defaultStliTab, L"din_1045-1.ini", false);
  list.add(L"MACHINE_PARAMETERS", L"BeltDistance", m_beltDistance, 1.55);
  list.add(L"MACHINE_PARAMETERS", L"MinBarDistance", m_minimalBarDistance, 0.05);
  list.add(L"MACHINE_PARAMETERS", L"MaxBarDistance", m_maximalBarDistance, 0.25);
  list.add(L"MACHINE_PARAMETERS", L"PositionFirstStrap", m_standardPosition, 0.525);
  list.add(L"MACHINE_PARAMETERS", L"OverhangStraps", m_overhangStraps, 0.06);
  list.add(L"MACHINE_PARAMETERS", L"MaxBarLen", m_maximalCarpetWidth, 15.0);
  list.add(L"TEXTS", L"XSIName", m_xsiName, L"XSI", true);
  list.add(L"TEXTS", L"ETAName", m_etaName, L"ETA", true);
  list.add(L"DISPLAY", L"LabelFormat", m_labelFormat, 0);
  list.add(L"DISPLAY", L"ShowLabelInCheckPlan", m_showLabelInCheck, true);
  list.add(L"DISPLAY", L"BarMarkPos", m_labelsInsideCarpet, true);
  list.add(L"DISPLAY", L"LabelMaterial", m_labelMaterial, L"T", true);
  list.add(L"DISPLAY", L"NameFormat", m_nameFormat, 0);
  // The slots are fixed by position: 0 and 1 hold the lower Xsi and Eta texts, 2 and 3 the upper
  // ones.
  list.add(L"DISPLAY", L"NameAddLowerXsi", m_prefixes[0], L"", false);
  list.add(L"DISPLAY", L"NameAddLowerEta", m_prefixes[1], L"", false);
  list.add(L"DISPLAY", L"NameAddUpperXsi", m_prefixes[2], L"", false);
  list.add(L"DISPLAY", L"NameAddUpperEta", m_prefixes[3], L"", false);
  list.add(L"COLORS", L"UsePerDiameter", m_usePerDiameterColoring, false);
  // All six layer entries share one default name, so without settings of their own these parts
  // land on the same layer.
  list.add(L"LAYERS", L"Boundary", m_boundaryLayerName, L"KRV_OMBRIX", true);
  list.add(L"LAYERS", L"Hole", m_boundaryHoleLayerName, L"KRV_OMBRIX", true);
  list.add(L"LAYERS", L"Area", m_boundaryAreaLayerName, L"KRV_OMBRIX", true);
  list.add(L"LAYERS", L"DefinitionText", m_textLayerName, L"KRV_OMBRIX", true);
  list.add(L"LAYERS", L"Interconnects", m_beltLayerName, L"KRV_OMBRIX", true);
  list.add(L"LAYERS", L"Label", m_labelLayerName, L"KRV_OMBRIX", true);
}

// Runs the repeatable part first and then the list. The layer cleanup has to stay last, because
// the layer names are among the entries that the list reads.
void KRV_COMBRIX_Properties::initFromFile()
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  mergeInitFromFile();
  KRV_COMBRIX_IniSettings list;
  createInitList(list);
  list.readFromIni(bridge, true);
  layersPostIniCleanup();
}

// Assigns its members directly on every call, so values changed in the object since the last call
// are replaced by the setting or its default. The small lambdas share the one bridge fetched at
// the start; without it, each member takes the default written beside it.
void KRV_COMBRIX_Properties::mergeInitFromFile()
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  auto colour = [bridge](const wchar_t* key, Adesk::UInt16& member, int defaultValue) {
    // The setting is read as an int and narrowed to the 16-bit colour member.
    member = static_cast<Adesk::UInt16>(getProfile(L"COLORS", key, defaultValue, bridge));
  };
  auto real = [bridge](const wchar_t* section, const wchar_t* key, double& member, double defaultValue) {
    member = getProfile(section, key, defaultValue, bridge);
  };
  auto text = [bridge](const wchar_t* section, const wchar_t* key, CString& member, const wchar_t* defaultValue) {
    member = getProfile(section, key, CString(defaultValue), bridge);
  };
  colour(L"Boundary", m_boundaryColour, 8);
  colour(L"Hole", m_holeColour, 6);
  colour(L"Definition", m_definitionColour, 5);
  colour(L"DefinitionText", m_definitionTextColour, 3);
  colour(L"Interconnects", m_beltColour, 3);
  colour(L"Label", m_labelColour, 40);
  colour(L"Steelbar", m_steelbarColour, 4);
  colour(L"DefectiveSteelbar", m_incorrectColour, 1);
  colour(L"NonExistingDiameter", m_nonExistingDiameterColour, 1);
  colour(L"Steellist", m_steelListColour, 5);
  real(L"TEXTHEIGHTS", L"Boundary", m_boundaryTextHeight, 2.5);
  real(L"TEXTHEIGHTS", L"Definition", m_definitionTextHeight, 4.0);
  real(L"TEXTHEIGHTS", L"ProductionPlan", m_productionPlanTextHeight, 2.0);
  real(L"TEXTHEIGHTS", L"Label", m_labelTextHeight, 2.5);
  real(L"TEXTHEIGHTS", L"Steellist", m_steelListTextHeight, 1.5);
  text(L"NOT_USEABLE_DIAMETERS", L"BasicLaying", m_notUseableDiametersBasic, L"");
  text(L"NOT_USEABLE_DIAMETERS", L"AdditionalLaying", m_notUseableDiametersAdditional, L"");
  parseAcceptableDistances(getProfile(L"MISC", L"AcceptableDistancesASSV",
                                      CString(L"5;6;7;7.5;8;9;10;12.5;15;17.5;20;25"), bridge),
                           m_acceptableDistances);
  real(L"MISC", L"AdditionalSpaceOnProductionPlan", m_additionalSpaceInProductionPlan, 0.1);
  m_optimizationStrategy = getProfile(L"MISC", L"OptimizationStrategy", 2, bridge);
  const int stripes = getProfile(L"MISC", L"StripCountInAsAreas", 3, bridge);
  // A negative count falls back to 3 before the cast, since -1 as unsigned would be a huge number;
  // 0 is accepted as it stands.
  m_numberOfStripesToUse = stripes < 0 ? 3u : static_cast<unsigned int>(stripes);
  const CString units = getProfile(L"MISC", L"DrawingUnits", CString(L"m"), bridge);
  // The scale is set to metres first, so a text that equals none of the unit names leaves 1.0. The
  // comparison is exact, including case: "cm" gives 100.
  m_defaultScale = 1.0;
  for (const UnitEntry& entry : kUnits)
    if (units == entry.text) m_defaultScale = entry.factor;
  text(L"MISC", L"Standard", m_defaultStandard, L"DIN 1045-1");
  real(L"MISC", L"MaxWeight", m_maximalCarpetWeight, 1.5);
  real(L"MISC", L"DistanceBetweenGapsForSonicPileDriver", m_distanceBetweenGapsForSonicPileDriver, 0.5);
  real(L"MISC", L"OptimiseBarLower", m_lowerPreferredDiameter, 14.0);
  real(L"MISC", L"OptimiseBarUpper", m_upperPreferredDiameter, 16.0);
  // Keeps the preferred range from being reversed by raising the upper end: a lower value of 20
  // with an upper of 16 makes both 20.
  if (m_lowerPreferredDiameter > m_upperPreferredDiameter) m_upperPreferredDiameter = m_lowerPreferredDiameter;

  // The input units: the defaults first, then each drawing unit's set with
  // the defaults' units as its own defaults.
  auto readUnits = [bridge](const wchar_t* section, InputUnits& set, const InputUnits& defaults) {
    set.lengths = unitToInputUnit(getProfile(section, L"Linear", defaults.lengths.unit, bridge));
    set.diameters = unitToInputUnit(getProfile(section, L"Diameter", defaults.diameters.unit, bridge));
    set.widths = unitToInputUnit(getProfile(section, L"SlabWidth", defaults.widths.unit, bridge));
    set.barDistances = unitToInputUnit(getProfile(section, L"BarDistance", defaults.barDistances.unit, bridge));
  };
  // Only the unit names are filled in, because readUnits takes nothing but the unit from its
  // defaults; the factors of the result come from unitToInputUnit.
  InputUnits builtIn;
  builtIn.lengths.unit = L"m";
  builtIn.diameters.unit = L"mm";
  builtIn.widths.unit = L"cm";
  builtIn.barDistances.unit = L"cm";
  // Has to run before the loop, which uses the units stored here as fallback for each drawing
  // unit. With "Linear" set to cm here, UNITS_MM without its own "Linear" also gets cm.
  readUnits(L"UNITS_DEFAULT", m_inputUnits[kUnitsDefault], builtIn);
  const wchar_t* sections[] = {L"UNITS_M", L"UNITS_CM", L"UNITS_MM", L"UNITS_INCH", L"UNITS_FEET"};
  // Adding k to kUnitsM relies on the enumerators following one another in the same order as the
  // section names.
  for (int k = 0; k < int(std::size(sections)); ++k)
    readUnits(sections[k], m_inputUnits[kUnitsM + k], m_inputUnits[kUnitsDefault]);
}

// Finds the set by comparing the scale with the unit factors: 1000 selects kUnitsMm, and a scale
// near none of them gets the default set. The reference points into this object, so it must not
// outlive it, and a later mergeInitFromFile changes what it shows.
const KRV_COMBRIX_Properties::InputUnits& KRV_COMBRIX_Properties::selectInputUnitForScale() const
{
  const double scale = internalScale();
  // Must list the sets in the row order of kUnits, since one index serves both.
  const DrawingUnit sets[] = {kUnitsM, kUnitsCm, kUnitsMm, kUnitsInch, kUnitsFeet};
  for (std::size_t k = 0; k < std::size(kUnits); ++k)
    if (std::fabs(scale - kUnits[k].factor) < krv::base::kGlEps) return m_inputUnits[sets[k]];
  return m_inputUnits[kUnitsDefault];
}
