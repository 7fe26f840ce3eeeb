#pragma once
// The carpet properties of a drawing: machine parameters, layers,
// linetypes, colours, text heights and name formats. One object per drawing;
// this module holds the values a new drawing starts with, and the list of
// carpets that are redrawn once the drawing has been loaded.
#include "ombrix_export.h"

#include "acadstrc.h"
#include "db/cmcolor.h"
#include "db/dbid.h"
#include "db/dbdefs.h"
#include "win/cstring.h"

#include <map>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;

class OMBRIX_EXPORT KRV_COMBRIX_Properties {
public:
  enum CarpetNameFormat { kFormatOmbrix = 0, kFormatOmbrixShort = 1, kFormatNumbered = 2, kFormatNumberedLayer = 3 };

  // The properties of the working drawing (of db when given), created on
  // first use.
  // The working drawing's properties. A new object puts its carrier into
  // the named-object dictionary of db (of the working drawing when null)
  // unless that dictionary has one.
  static KRV_COMBRIX_Properties& instance(AcDbDatabase* db = nullptr);
  // The working drawing's carrier is marked modified, so that the next save
  // files the properties again.
  static void markAsChanged();

  // The drawing's part of the properties, filed by its carrier.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  // Layer names lose their surrounding blanks; the layer ids are looked up
  // again.
  void layersPostIniCleanup();

  double scale() const;
  double beltDistance() const { return m_beltDistance; }
  double interconnectDistance() const { return beltDistance(); }
  double interconnectMinimalBarDistance() const { return m_overhangStraps; }
  double interconnectsStandardPosition() const { return m_standardPosition; }
  double minimalBarDistance() const { return m_minimalBarDistance; }
  double maximalBarDistance() const { return m_maximalBarDistance; }
  double maximalCarpetWidth() const { return m_maximalCarpetWidth; }
  CString standard() const { return m_standard; }
  CString labelMaterial() const { return m_labelMaterial; }
  CString stliTabToUse() const { return m_stliTabToUse; }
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
  double definitionTextHeight() const { return m_definitionTextHeight; }
  double definitionProductionPlanTextHeight() const { return m_productionPlanTextHeight; }

  AcCmColor boundaryColor() const { return colour(m_boundaryColour); }
  AcCmColor definitionColor() const { return colour(m_definitionColour); }
  AcCmColor definitionTextColor() const { return colour(m_definitionTextColour); }
  AcCmColor interconnectsColor() const { return colour(m_beltColour); }
  AcCmColor incorrectSteelbarColor() const { return colour(m_incorrectColour); }

  AcDbObjectId boundaryLayer() const;
  AcDbObjectId definitionTextLayer() const;
  AcDbObjectId interconnectsLayer() const;
  AcDbObjectId boundaryLinetype() const;
  AcDbObjectId definitionLinetype() const;
  AcDbObjectId interconnectsLinetype() const;
  AcDb::LineWeight boundaryLineWeight() const { return AcDb::kLnWt035; }
  AcDb::LineWeight definitionLineWeight() const { return AcDb::kLnWt025; }
  AcDb::LineWeight interconnectsLineWeight() const { return AcDb::kLnWt050; }
  AcDb::LineWeight labelLineWeight() const { return AcDb::kLnWt018; }
  AcDb::LineWeight definitionTextLineweight() const { return AcDb::kLnWt070; }
  AcDbObjectId definitionTextStyle() const;

  CarpetNameFormat carpetNameFormat() const;
  void carpetNameLayerDirStr(CString& lowerXsi, CString& lowerEta, CString& upperXsi, CString& upperEta) const;
  CString xsiName() const { return m_xsiName; }
  CString etaName() const { return m_etaName; }

  double anchorageLength(bool lowerLayer, double diameter, const CString& concrete, const CString& steel,
                         double slabWidth) const;
  double overlapLength(bool lowerLayer, double diameter, const CString& concrete, const CString& steel,
                       double slabWidth) const;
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
  struct InputUnit {
    double factor = 1.0;  // value in the unit = value in metres (millimetres for diameters) x factor
    CString name;
  };
  double joinDistanceSameDiameter() const { return m_joinDistanceSameDiameter; }
  double joinDistanceDifferingDiameter() const { return m_joinDistanceDifferingDiameter; }
  double maximalBarDistance(double diameter) const;
  double maxSteelbarLength(bool automatic) const;
  double distanceBetweenGapsForSonicPileDriver() const { return m_bars.gapDistance; }
  double basicReinforcementLowerPreferredDiameter() const { return m_bars.lowerPreferred; }
  double basicReinforcementUpperPreferredDiameter() const { return m_bars.upperPreferred; }
  double getCachedWeightPerMeter(double diameter) const;
  InputUnit inputUnitForDiameters() const { return m_bars.diameterUnit; }
  InputUnit inputUnitForLengths() const { return m_bars.lengthUnit; }
  AcCmColor steelbarColor() const { return colour(m_bars.barColour); }
  AcCmColor nonExistingDiameterColor() const { return colour(m_bars.missingDiameterColour); }
  AcCmColor barColorForDiameter(double diameter);
  bool usePerDiameterColoring() const { return m_usePerDiameterColoring; }
  AcDbObjectId steelbarLinetype() const { return interconnectsLinetype(); }
  AcDbObjectId defectiveSteelbarLinetype() const { return definitionLinetype(); }
  AcDb::LineWeight steelbarLineWeight() const { return AcDb::kLnWt035; }
  AcDbObjectId labelLayer() const;
  AcDbObjectId labelTextStyle() const { return definitionTextStyle(); }
  double labelTextHeight() const { return m_bars.labelTextHeight; }
  bool labelsInsideCarpet() const { return m_labelsInsideCarpet; }
  bool showLabelInCheck(bool automatic) const { return automatic || m_showLabelInCheck; }
  double baseScale() const { return 0.02; }
  double scaleFactor() const;
  struct BarSettings {
    double maxSteelbarLength = 12.0;
    double gapDistance = 0.0;
    double lowerPreferred = 8.0;
    double upperPreferred = 16.0;
    double labelTextHeight = 2.5;
    Adesk::UInt16 barColour = 7;
    Adesk::UInt16 missingDiameterColour = 6;
    InputUnit diameterUnit{1.0, L"mm"};
    InputUnit lengthUnit{1.0, L"m"};
  };
  BarSettings& barSettings() { return m_bars; }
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
  static AcCmColor colour(Adesk::UInt16 index);
  AcDbObjectId layerId(const CString& name, AcDbObjectId& kept) const;
  std::vector<std::pair<double, bool>> usableDiameters(const std::vector<double>& excluded) const;
  std::vector<std::pair<double, double>> blockingLengths(const std::vector<std::pair<double, double>>& set) const;

  template <class In>
  void readRecord(In& in, bool dwg);
  template <class Out>
  void writeRecord(Out& out) const;

  double m_beltDistance = 1.55;
  double m_overhangStraps = 0.06;
  double m_standardPosition = 0.525;
  double m_minimalBarDistance = 0.05;
  double m_maximalBarDistance = 0.25;
  double m_maximalCarpetWidth = 15.0;
  double m_joinDistanceSameDiameter = 0.0;
  double m_joinDistanceDifferingDiameter = 0.0;
  CString m_blockingLengthsBasic, m_blockingLengthsAdditional;
  double m_offsetFromBoundary = 0.0;
  double m_offsetFromHole = 0.0;
  CString m_defaultSteelMaterial, m_defaultConcreteMaterial;
  CString m_productionPlanTemplateName, m_templateDirectory;
  double m_internalScale = 1.0;
  CString m_standard;
  CString m_machineControlFilesDirectory, m_lastUsedElementName;
  CString m_stliTabToUse, m_stliTabDirectory, m_defaultStliTab;
  bool m_showLabelInCheck = true;
  bool m_labelsInsideCarpet = false;
  CString m_boundaryHoleLayerName = L"KRV_OMBRIX";
  CString m_boundaryAreaLayerName = L"KRV_OMBRIX";
  CString m_labelLayerName = L"KRV_OMBRIX";
  mutable AcDbObjectId m_holeLayer, m_areaLayer, m_labelLayer;
  std::map<double, double> m_weightPerMeter;
  bool m_usePerDiameterColoring = false;
  std::map<double, int> m_colorPerDiameter;
  CString m_labelMaterial = L"T";
  double m_maximalCarpetWeight = 1.5;
  double m_definitionTextHeight = 3.5;
  double m_productionPlanTextHeight = 2.5;
  Adesk::UInt16 m_boundaryColour = 3;
  Adesk::UInt16 m_definitionColour = 4;
  Adesk::UInt16 m_definitionTextColour = 2;
  Adesk::UInt16 m_beltColour = 6;
  Adesk::UInt16 m_incorrectColour = 1;
  CString m_boundaryLayerName = L"KRV_OMBRIX";
  CString m_textLayerName = L"KRV_OMBRIX";
  CString m_beltLayerName = L"KRV_OMBRIX";
  mutable AcDbObjectId m_boundaryLayer, m_textLayer, m_beltLayer;
  int m_nameFormat = 0;
  int m_labelFormat = 0;
  CString m_prefixes[4];
  CString m_xsiName = L"XSI";
  CString m_etaName = L"ETA";
  std::vector<std::pair<double, double>> m_blockingBasic, m_blockingAdditional;
  std::vector<double> m_excludedBasic, m_excludedAdditional;
  BarSettings m_bars;
};
