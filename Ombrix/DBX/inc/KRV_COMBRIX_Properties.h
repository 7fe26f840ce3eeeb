#pragma once
// The carpet properties of a drawing: machine parameters, layers,
// linetypes, colours, text heights and name formats. One object per drawing;
// this module holds the values a new drawing starts with, and the list of
// carpets that are redrawn once the drawing has been loaded.
#include "ombrix_export.h"

#include "acadstrc.h"
#include "KRV_CMDIDataManager.h"
#include "db/cmcolor.h"
#include "db/dbid.h"
#include "db/dbdefs.h"
#include "win/cstring.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class AcDbDatabase;
class KRV_COMBRIX_ARX_Interface;
class KRV_COMBRIX_IniSettings;
class AcDbBlockTableRecord;
class AcDbDwgFiler;
class AcDbDxfFiler;

class OMBRIX_EXPORT KRV_COMBRIX_Properties {
public:
  enum CarpetNameFormat { kFormatOmbrix = 0, kFormatOmbrixShort = 1, kFormatNumbered = 2, kFormatNumberedLayer = 3 };
  // The style of position labels: German (0) or English (1).
  enum LabelDisplayFormat { kLabelGerman = 0, kLabelEnglish = 1 };
  // A unit in which a kind of value is entered: drawing units per metre and
  // the unit's name.
  struct InputUnit {
    double factor = 1.0;
    CString unit = L"m";
  };
  struct InputUnits {
    InputUnit lengths, diameters, widths, barDistances;
  };
  // The drawing units the input units are given for.
  enum DrawingUnit { kUnitsDefault = 0, kUnitsM, kUnitsCm, kUnitsMm, kUnitsInch, kUnitsFeet, kUnitsCount };

  // The working drawing's properties. A new object puts its carrier into
  // the named-object dictionary of db (of the working drawing when null)
  // unless that dictionary has one.
  static KRV_COMBRIX_Properties& instance(AcDbDatabase* db = nullptr);
  // The working drawing's carrier is marked modified, so that the next save
  // files the properties again.
  static void markAsChanged();

  // The host opens a drawing file: from the first report until the open is
  // complete the drawing counts as being loaded.
  static void databaseIsAboutToBeLoaded(AcDbDatabase* db);
  static void databaseIsLoaded(AcDbDatabase* db);
  static bool isBeingLoaded(AcDbDatabase* db);

  // A value of the carpet settings through the bridge; the default without
  // one.
  static CString getProfile(const CString& section, const CString& key, const CString& defaultValue,
                            KRV_COMBRIX_ARX_Interface* bridge);
  static double getProfile(const CString& section, const CString& key, double defaultValue,
                           KRV_COMBRIX_ARX_Interface* bridge);
  static int getProfile(const CString& section, const CString& key, int defaultValue,
                        KRV_COMBRIX_ARX_Interface* bridge);
  // The unit of the module's list named by the text (any letter case);
  // metres for a text the list lacks.
  static InputUnit unitToInputUnit(const CString& text);

  // The drawing's part of the properties, filed by its carrier.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  // Layer names lose their surrounding blanks; the layer ids are looked up
  // again.
  void layersPostIniCleanup();

  // The drawing's setup scale, kept as the last one read.
  double scale() const;
  double beltDistance() const { return m_beltDistance; }
  double interconnectDistance() const { return beltDistance(); }
  double interconnectMinimalBarDistance() const { return m_overhangStraps; }
  double interconnectsStandardPosition() const { return m_standardPosition; }
  double minimalBarDistance() const { return m_minimalBarDistance; }
  double maximalBarDistance() const { return m_maximalBarDistance; }
  double maximalCarpetWidth() const { return m_maximalCarpetWidth; }
  // The drawing's standard, steel-list table and internal scale, chosen
  // while unset: the proposals for a drawing being opened or without a
  // bridge, the bridge's choice otherwise.
  CString standard() const
  {
    if (m_standard.IsEmpty() && !chooseStandards()) return m_defaultStandard;
    return m_standard;
  }
  CString labelMaterial() const { return m_labelMaterial; }
  CString stliTabToUse() const
  {
    if (m_stliTabToUse.IsEmpty() && !chooseStandards()) return m_defaultStliTab;
    return m_stliTabToUse;
  }
  CString defaultStliTab() const { return m_defaultStliTab; }
  CString areaLayerName() const { return m_boundaryAreaLayerName; }
  CString boundaryLayerName() const { return m_boundaryLayerName; }
  bool showLabelInCheck() const { return m_showLabelInCheck; }
  const std::map<double, double>& weightPerMeter() const { return m_weightPerMeter; }
  const std::map<double, int>& colorPerDiameter() const { return m_colorPerDiameter; }
  bool noBelts() const { return 2.0 * interconnectMinimalBarDistance() > beltDistance(); }
  double maximalCarpetWeight() const { return m_maximalCarpetWeight; }
  double arrowLength() const { return 0.4; }
  double arrowWidth() const { return 0.6; }
  double layingArrowHeadLength() const { return 0.25; }
  double layingCutMarks() const { return 0.0028; }
  // Linetype scales of area boundaries, holes and inner areas, and of the
  // line that limits a laying.
  double boundaryLinetypeScale() const { return 1.0; }
  double boundaryHoleLinetypeScale() const { return 0.3; }
  double boundaryInnerLinetypeScale() const { return 0.3; }
  double layingScaleLimitingLine() const { return 0.3; }
  // Plot styles of the three kinds of plan.
  static CString checkPlanPlotStyle() { return L"Pr\u00fcfPlan"; }
  static CString layingPlanPlotStyle() { return L"VerlegePlan"; }
  static CString productionPlanPlotStyle() { return L"FertigungsPlan"; }
  double definitionTextHeight() const { return m_definitionTextHeight; }
  double definitionProductionPlanTextHeight() const { return m_productionPlanTextHeight; }
  double boundaryTextHeight() const { return m_boundaryTextHeight; }
  double labelTextHeight() const { return m_labelTextHeight; }
  double steelListTextHeight() const { return m_steelListTextHeight; }
  double joinDistanceSameDiameter() const { return m_joinDistanceSameDiameter; }
  double joinDistanceDifferingDiameter() const { return m_joinDistanceDifferingDiameter; }
  CString blockingLengthsBasicText() const { return m_blockingLengthsBasic; }
  CString blockingLengthsAdditionalText() const { return m_blockingLengthsAdditional; }
  double offsetFromBoundary() const { return m_offsetFromBoundary; }
  double offsetFromHole() const { return m_offsetFromHole; }
  // Neither setter marks the drawing changed.
  void offsetFromBoundary(double offset) { m_offsetFromBoundary = offset; }
  void offsetFromHole(double offset) { m_offsetFromHole = offset; }
  CString defaultSteelMaterial() const { return m_defaultSteelMaterial; }
  CString defaultConcreteMaterial() const { return m_defaultConcreteMaterial; }
  bool labelsInsideCarpet() const { return m_labelsInsideCarpet; }
  bool usePerDiameterColoring() const { return m_usePerDiameterColoring; }
  // The six layer names: boundary, hole, area, definition text, belts, labels.
  // Asks the bridge to create the six layers; nothing without one.
  void createLayers() const;
  std::vector<CString> layerNames() const
  {
    return {m_boundaryLayerName, m_boundaryHoleLayerName, m_boundaryAreaLayerName,
            m_textLayerName,     m_beltLayerName,         m_labelLayerName};
  }
  // The colour indices: boundary, hole, definition, definition text, belts,
  // label, bar, defective bar, missing diameter, steel list.
  std::vector<int> colourIndices() const
  {
    return {m_boundaryColour, m_holeColour,    m_definitionColour, m_definitionTextColour,  m_beltColour,
            m_labelColour,    m_steelbarColour, m_incorrectColour, m_nonExistingDiameterColour, m_steelListColour};
  }
  CString notUseableDiametersBasicText() const { return m_notUseableDiametersBasic; }
  CString notUseableDiametersAdditionalText() const { return m_notUseableDiametersAdditional; }
  // Accepted bar spacings in metres, ascending.
  const std::vector<double>& acceptableDistances() const { return m_acceptableDistances; }
  double additionalSpaceInProductionPlan() const { return m_additionalSpaceInProductionPlan; }
  int optimizationStrategy() const { return m_optimizationStrategy; }
  unsigned int numberOfStripesToUse() const { return m_numberOfStripesToUse; }
  double defaultScale() const { return m_defaultScale; }
  CString defaultStandard() const { return m_defaultStandard; }
  double distanceBetweenGapsForSonicPileDriver() const { return m_distanceBetweenGapsForSonicPileDriver; }
  double basicReinforcementLowerPreferredDiameter() const { return m_lowerPreferredDiameter; }
  double basicReinforcementUpperPreferredDiameter() const { return m_upperPreferredDiameter; }
  const InputUnits& inputUnits(DrawingUnit units) const { return m_inputUnits[units]; }
  // The units values are shown in, by the drawing's internal scale.
  InputUnit inputUnitForLengths() const { return selectInputUnitForScale().lengths; }
  InputUnit inputUnitForDiameters() const { return selectInputUnitForScale().diameters; }
  InputUnit inputUnitForWidths() const { return selectInputUnitForScale().widths; }
  InputUnit inputUnitForBarDistances() const { return selectInputUnitForScale().barDistances; }

  // Machine limits and constants of the carpet machine.
  double minSteelbarLength(bool automatic) const { return automatic ? 0.3 : 2.0 * m_overhangStraps + m_beltDistance; }
  double minInnerSteelbarLength(bool automatic) const { return automatic ? 0.3 : 0.1; }
  double maximalBarDistance(double) const
  {
    return m_maximalBarDistance > m_minimalBarDistance ? m_maximalBarDistance : 10.0;
  }
  double maximalCarpetWidth(bool automatic) const { return automatic ? 1000.0 : m_maximalCarpetWidth; }
  double interconnectsWeightPerMeter() const { return 0.222; }
  unsigned int barNormToUse() const { return 1; }
  bool showRealDiameter() const { return false; }
  void acceptableDistances(std::vector<double>& out) const { out = m_acceptableDistances; }
  // Sets the belt distance and marks the drawing changed.
  void setBeltDistance(double distance);
  void setDefaultStandard(const CString& standard) { m_defaultStandard = standard; }
  void setDefaultScale(double scale) { m_defaultScale = scale; }
  // The weight of the drawing's own table; an assertion and the stored
  // weight (-1.0 when missing) for a diameter without a weight.
  double getCachedWeightPerMeter(double diameter) const;
  // The bridge's weights by diameter of its steel table; the drawing's
  // own table without a bridge.
  std::map<double, double> getWeightPerMeter() const;
  // Lets the bridge choose the standard, steel-list table and internal
  // scale again, proposing the current ones.
  void changeStandards();
  // Lower case without blanks and brackets.
  static CString normalizeMaterialName(const CString& name);
  // The first candidate naming the same material as name, else empty.
  CString findMatchingMaterial(const CString& name, const std::vector<CString>& candidates,
                               const CString& suffix) const;

  // The title block of production plans and the attributes read or filled.
  static CString titleBlockName() { return L"plko-"; }
  static CString titleBlockAttribute_BuildingProject() { return L"BAUV"; }
  static CString titleBlockAttribute_ProjectNr() { return L"PROJ"; }
  static CString titleBlockAttribute_Scale() { return L"MASST"; }
  static std::set<CString> titleBlockAttributesToBeCopied() { return {L"BAUH", L"BAUV", L"DATNAM", L"ERST", L"PROJ"}; }
  static CString softwareVersion() { return L"Tekoral OMBRIX 20.1"; }
  // From the drawing's title block; "Nothing" and "0" without one.
  CString buildingProject() const;
  CString projectNr() const;
  // Writes the values into the attributes of the space's title block whose
  // tags they name; a text already there stays unless overwrite.
  void copyAttributesToTitleBlock(AcDbBlockTableRecord* space, const std::map<CString, CString>& values,
                                  bool overwrite) const;

  double scaleFactor() const { return 1.4142135623730951; }
  double baseScale() const { return 0.02; }
  // The known units with their number per metre.
  static std::vector<std::pair<CString, double>> scaleList();

  // The folders, the first two asked of the bridge while empty.
  CString templateDirectory();
  CString stliTabDirectory();
  std::vector<CString> stliTabFiles();
  CString machineControlFilesDirectory() const { return m_machineControlFilesDirectory; }
  // The drive and folder of the path become the folder.
  void setTemplateDirectoryFromPath(const CString& path);
  void setStliTabDirectoryFromPath(const CString& path);
  // The path, extended by a folder named after the drawing, which is made.
  void setMachineControlFilesDirectoryFromPath(const CString& path);
  // The production-plan template of the working drawing; empty until set.
  CString productionPlanTemplateName() const;
  void setProductionPlanTemplateName(const CString& name);
  CString lastUsedElementName() const { return m_lastUsedElementName; }
  void lastUsedElementName(const CString& name) { m_lastUsedElementName = name; }

  AcCmColor boundaryColor() const { return colour(m_boundaryColour); }
  AcCmColor boundaryHoleColor() const { return colour(m_holeColour); }
  AcCmColor definitionColor() const { return colour(m_definitionColour); }
  AcCmColor definitionTextColor() const { return colour(m_definitionTextColour); }
  AcCmColor interconnectsColor() const { return colour(m_beltColour); }
  AcCmColor labelColor() const { return colour(m_labelColour); }
  AcCmColor steelListColor() const { return colour(m_steelListColour); }
  AcCmColor incorrectSteelbarColor() const { return colour(m_incorrectColour); }

  // The six layers, each found by its name or else as "KRV_OMBRIX"; the
  // null id when neither exists. Only a layer found by its own name is
  // kept for the next call.
  AcDbObjectId boundaryLayer() const;
  AcDbObjectId boundaryHoleLayer() const;
  AcDbObjectId boundaryAreaLayer() const;
  AcDbObjectId definitionTextLayer() const;
  AcDbObjectId interconnectsLayer() const;
  std::set<AcDbObjectId> allLayers() const;
  // Linetypes by their German name, else their English one, else
  // "CONTINUOUS". Once a German name was missing, no German name is tried
  // again while the module is loaded.
  AcDbObjectId boundaryLinetype() const;
  AcDbObjectId boundaryHoleLinetype() const { return definitionLinetype(); }
  AcDbObjectId boundaryInnerLinetype() const { return definitionLinetype(); }
  AcDbObjectId definitionLinetype() const;
  AcDbObjectId interconnectsLinetype() const;
  AcDb::LineWeight boundaryLineWeight() const { return AcDb::kLnWt035; }
  AcDb::LineWeight definitionLineWeight() const { return AcDb::kLnWt025; }
  AcDb::LineWeight interconnectsLineWeight() const { return AcDb::kLnWt050; }
  AcDb::LineWeight labelLineWeight() const { return AcDb::kLnWt018; }
  AcDb::LineWeight layingLineWeight() const { return AcDb::kLnWt018; }
  AcDb::LineWeight definitionTextLineweight() const { return AcDb::kLnWt070; }
  // The text style "Standard" of the working drawing; none is made.
  AcDbObjectId definitionTextStyle() const;
  AcDbObjectId boundaryTextStyle() const { return definitionTextStyle(); }
  AcDbObjectId steelListTextStyle() const { return definitionTextStyle(); }

  CarpetNameFormat carpetNameFormat() const;
  LabelDisplayFormat labelFormat() const { return m_labelFormat == 1 ? kLabelEnglish : kLabelGerman; }
  CString englishLabelMaterialText() const { return m_labelMaterial; }
  void carpetNameLayerDirStr(CString& lowerXsi, CString& lowerEta, CString& upperXsi, CString& upperEta) const;
  CString xsiName() const { return m_xsiName; }
  CString etaName() const { return m_etaName; }

  // Anchorage and overlap lengths of the drawing's standard from the
  // bridge; 0.0 without one or when the bridge fails (with a warning), an
  // exception for a negative length. The longer forms hand their three
  // further values on.
  double anchorageLength(bool lowerLayer, double diameter, const CString& concrete, const CString& steel,
                         double slabWidth) const;
  double anchorageLength(bool lowerLayer, double diameter, const CString& concrete, const CString& steel,
                         double value5, double value6, double value7) const;
  double overlapLength(bool lowerLayer, double diameter, const CString& concrete, const CString& steel,
                       double slabWidth) const;
  double overlapLength(bool lowerLayer, double diameter, const CString& concrete, const CString& steel,
                       double value5, double value6, double value7) const;
  // Per diameter of the bridge's steel table, by the rule strings; empty
  // without a bridge.
  std::vector<std::pair<double, double>> blockingLengthsBasicReinforcement() const;
  std::vector<std::pair<double, double>> blockingLengthsAdditionalReinforcement() const;
  std::vector<std::pair<double, bool>> diametersToBeUsedBasicReinforcement() const;
  std::vector<std::pair<double, bool>> diametersToBeUsedAdditionalReinforcement() const;

  // Carpets read from a drawing file, redrawn after the drawing has loaded.
  static void recordCarpet(const AcDbObjectId& carpet);
  static void redrawRecordedCarpets();

  // Settings a drawing may carry (the name formats and the belt layout).
  void setNameFormat(int nameFormat, int labelFormat)
  {
    m_nameFormat = nameFormat;
    m_labelFormat = labelFormat;
  }
  void setBeltLayout(double distance, double minimalBarDistance, double standardPosition)
  {
    m_beltDistance = distance;
    m_overhangStraps = minimalBarDistance;
    m_standardPosition = standardPosition;
  }
  void setNamePrefixes(const CString& lowerXsi, const CString& lowerEta, const CString& upperXsi,
                       const CString& upperEta);
  void setDirectionNames(const CString& xsi, const CString& eta)
  {
    m_xsiName = xsi;
    m_etaName = eta;
  }
  void setMaximalCarpetWeight(double weight) { m_maximalCarpetWeight = weight; }
  void setStandard(const CString& standard) { m_standard = standard; }
  void setSteelListTable(const CString& file, const CString& folder)
  {
    m_stliTabToUse = file;
    m_stliTabDirectory = folder;
  }
  void setWeightPerMeter(double diameter, double weight) { m_weightPerMeter[diameter] = weight; }
  void setColorPerDiameter(double diameter, int colour) { m_colorPerDiameter[diameter] = colour; }

  // The settings of the bar layout and of the bars' display.
  // The longest bar. For an automatic laying with a bridge it is asked of
  // the running CAD application, and a changed answer is kept and marks the
  // drawing changed; an unreachable application raises an assertion and
  // throws _com_error(E_POINTER), a failing answer throws its _com_error.
  double maxSteelbarLength(bool automatic) const;
  AcCmColor steelbarColor() const { return colour(m_steelbarColour); }
  AcCmColor nonExistingDiameterColor() const { return colour(m_nonExistingDiameterColour); }
  // The colour of the diameter: the kept one, else the bridge's (then
  // kept), else ByBlock.
  AcCmColor barColorForDiameter(double diameter);
  // Forgets the kept colours, so that the bridge is asked again.
  void resetBarColors() { m_colorPerDiameter.clear(); }
  AcDbObjectId steelbarLinetype() const { return interconnectsLinetype(); }
  AcDbObjectId defectiveSteelbarLinetype() const { return definitionLinetype(); }
  AcDb::LineWeight steelbarLineWeight() const { return AcDb::kLnWt035; }
  AcDbObjectId labelLayer() const;
  AcDbObjectId labelTextStyle() const { return definitionTextStyle(); }
  bool showLabelInCheck(bool automatic) const { return automatic || m_showLabelInCheck; }
  void setMaximalCarpetWidth(double width) { m_maximalCarpetWidth = width; }
  void setPreferredDiameters(double lower, double upper)
  {
    m_lowerPreferredDiameter = lower;
    m_upperPreferredDiameter = upper;
  }
  void setDistanceBetweenGapsForSonicPileDriver(double distance) { m_distanceBetweenGapsForSonicPileDriver = distance; }
  void setInputUnits(DrawingUnit units, const InputUnits& set) { m_inputUnits[units] = set; }
  void setJoinDistances(double same, double differing)
  {
    m_joinDistanceSameDiameter = same;
    m_joinDistanceDifferingDiameter = differing;
  }
  void setBarDistances(double minimal, double maximal)
  {
    m_minimalBarDistance = minimal;
    m_maximalBarDistance = maximal;
  }
  void setShowLabels(bool inCheck, bool insideCarpet)
  {
    m_showLabelInCheck = inCheck;
    m_labelsInsideCarpet = insideCarpet;
  }
  void setPerDiameterColoring(bool on) { m_usePerDiameterColoring = on; }

private:
  // A new object's values from the carpet settings, and again the values
  // the drawing does not keep.
  void initFromFile();
  void mergeInitFromFile();
  // Binds every ini-backed member to its setting.
  void createInitList(KRV_COMBRIX_IniSettings& list);
  static void parseAcceptableDistances(const CString& text, std::vector<double>& out);
  // The set of the drawing unit the internal scale names; the default set
  // for any other scale. An unset scale takes the settings' proposal.
  const InputUnits& selectInputUnitForScale() const;

  static AcCmColor colour(Adesk::UInt16 index);
  AcDbObjectId findTitleBlock(AcDbBlockTableRecord* space, bool flag) const;
  // False when nothing chose (no bridge, the drawing not being opened):
  // the proposals answer then, and the drawing keeps its unset values, so
  // that looking at a drawing changes nothing it files.
  bool chooseStandards() const;
  double internalScale() const
  {
    if (m_internalScale < 0 && !chooseStandards()) return m_defaultScale;
    return m_internalScale;
  }
  AcDbObjectId findMasterTitleBlock() const;
  CString getAttributeValue(AcDbObjectId blockReference, const CString& tag) const;
  AcDbObjectId getLayerId(const CString& name, AcDbObjectId& cachedId) const;
  // The bridge's colours of every diameter of its steel table; the kept
  // colours without a bridge.
  std::map<double, int> getColorPerDiameter() const;
  // The rule workers over the bridge's diameters: "sel:length;..." and
  // "sel;..." with sel a diameter, a range lo-hi or (lengths only) empty.
  std::vector<std::pair<double, bool>> diametersToBeUsed(const CString& rule) const;
  std::vector<std::pair<double, double>> blockingLength(const CString& rule) const;

  template <class In>
  void readRecord(In& in);
  template <class Out>
  void writeRecord(Out& out) const;

  double m_beltDistance = 1.55;
  double m_overhangStraps = 0.06;
  double m_standardPosition = 0.525;
  double m_minimalBarDistance = 0.05;
  double m_maximalBarDistance = 0.25;
  // Follows the CAD application when maxSteelbarLength asks it.
  mutable double m_maximalCarpetWidth = 15.0;
  double m_joinDistanceSameDiameter = 0.3;
  double m_joinDistanceDifferingDiameter = 0.0;
  CString m_blockingLengthsBasic = L":0.0", m_blockingLengthsAdditional = L":0.1";
  double m_offsetFromBoundary = 0.1;
  double m_offsetFromHole = 0.05;
  CString m_defaultSteelMaterial = L"BST 500 (DIN 1045)", m_defaultConcreteMaterial = L"B 25 (DIN 1045)";
  // A value per working drawing that a copy of the properties takes over
  // for the working drawing only.
  struct WorkingDrawingText {
    WorkingDrawingText() = default;
    WorkingDrawingText(const WorkingDrawingText& other) { values.get() = other.values.get(); }
    WorkingDrawingText& operator=(const WorkingDrawingText& other)
    {
      values.get() = other.values.get();
      return *this;
    }
    CString& get() const { return values.get(); }
    mutable KRV_CDocData<CString> values{CString()};
  };
  WorkingDrawingText m_productionPlanTemplateName;
  CString m_templateDirectory;
  mutable double m_scale = -1.0;
  // Chosen on first use (see standard()), hence mutable.
  mutable double m_internalScale = -1.0;
  mutable CString m_standard;
  CString m_machineControlFilesDirectory, m_lastUsedElementName;
  mutable CString m_stliTabToUse;
  CString m_stliTabDirectory, m_defaultStliTab = L"din_1045-1.ini";
  std::vector<CString> m_stliTabFiles;  // not filed
  bool m_showLabelInCheck = true;
  bool m_labelsInsideCarpet = true;
  CString m_boundaryHoleLayerName = L"KRV_OMBRIX";
  CString m_boundaryAreaLayerName = L"KRV_OMBRIX";
  CString m_labelLayerName = L"KRV_OMBRIX";
  mutable AcDbObjectId m_holeLayer, m_areaLayer, m_labelLayer;  // looked up on demand
  std::map<double, double> m_weightPerMeter;
  bool m_usePerDiameterColoring = false;
  std::map<double, int> m_colorPerDiameter;
  CString m_labelMaterial = L"T";
  double m_maximalCarpetWeight = 1.5;
  double m_boundaryTextHeight = 2.5;
  double m_definitionTextHeight = 4.0;
  double m_productionPlanTextHeight = 2.0;
  double m_labelTextHeight = 2.5;
  double m_steelListTextHeight = 1.5;
  Adesk::UInt16 m_boundaryColour = 8;
  Adesk::UInt16 m_holeColour = 6;
  Adesk::UInt16 m_definitionColour = 5;
  Adesk::UInt16 m_definitionTextColour = 3;
  Adesk::UInt16 m_beltColour = 3;
  Adesk::UInt16 m_labelColour = 40;
  Adesk::UInt16 m_steelbarColour = 4;
  Adesk::UInt16 m_incorrectColour = 1;
  Adesk::UInt16 m_nonExistingDiameterColour = 1;
  Adesk::UInt16 m_steelListColour = 5;
  CString m_notUseableDiametersBasic, m_notUseableDiametersAdditional;
  std::vector<double> m_acceptableDistances;
  double m_additionalSpaceInProductionPlan = 0.1;
  int m_optimizationStrategy = 2;
  unsigned int m_numberOfStripesToUse = 3;
  double m_defaultScale = 1.0;
  CString m_defaultStandard = L"DIN 1045-1";
  double m_distanceBetweenGapsForSonicPileDriver = 0.5;
  double m_lowerPreferredDiameter = 14.0;
  double m_upperPreferredDiameter = 16.0;
  InputUnits m_inputUnits[kUnitsCount];
  CString m_boundaryLayerName = L"KRV_OMBRIX";
  CString m_textLayerName = L"KRV_OMBRIX";
  CString m_beltLayerName = L"KRV_OMBRIX";
  mutable AcDbObjectId m_boundaryLayer, m_textLayer, m_beltLayer;
  int m_nameFormat = 0;
  int m_labelFormat = 0;
  CString m_prefixes[4];
  CString m_xsiName = L"XSI";
  CString m_etaName = L"ETA";
};
