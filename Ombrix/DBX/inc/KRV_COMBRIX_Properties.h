#pragma once
// The carpet properties of a drawing: machine parameters, layers,
// linetypes, colours, text heights and name formats. One object per drawing;
// this module holds the values a new drawing starts with, and the list of
// carpets that are redrawn once the drawing has been loaded.
#include "ombrix_export.h"

#include "db/cmcolor.h"
#include "db/dbid.h"
#include "db/dbdefs.h"
#include "win/cstring.h"

#include <utility>
#include <vector>

class AcDbDatabase;

class OMBRIX_EXPORT KRV_COMBRIX_Properties {
public:
  enum CarpetNameFormat { kFormatOmbrix = 0, kFormatOmbrixShort = 1, kFormatNumbered = 2, kFormatNumberedLayer = 3 };

  // The properties of the working drawing (of db when given), created on
  // first use.
  static KRV_COMBRIX_Properties& instance(AcDbDatabase* db = nullptr);

  double scale() const;
  double beltDistance() const { return m_beltDistance; }
  double interconnectDistance() const { return beltDistance(); }
  double interconnectMinimalBarDistance() const { return m_minimalBarDistance; }
  double interconnectsStandardPosition() const { return m_standardPosition; }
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
    m_minimalBarDistance = minimalBarDistance;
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

private:
  static AcCmColor colour(Adesk::UInt16 index);
  AcDbObjectId layerId(const CString& name, AcDbObjectId& kept) const;
  std::vector<std::pair<double, bool>> usableDiameters(const std::vector<double>& excluded) const;
  std::vector<std::pair<double, double>> blockingLengths(const std::vector<std::pair<double, double>>& set) const;

  double m_beltDistance = 1.55;
  double m_minimalBarDistance = 0.06;
  double m_standardPosition = 0.525;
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
};
