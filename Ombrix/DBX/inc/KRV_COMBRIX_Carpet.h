#pragma once
// The reinforcement carpet: one drawing entity per rolled bar carpet, which
// owns every part of the carpet, files the parts inline in its record,
// draws them per viewport and hands the host's edits to them.
#include "KRV_COMBRIX_AdresseInfo.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_Reinforcement.h"
#include "ombrix_export.h"

#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "db/dbid.h"
#include "ge/geplane.h"
#include "win/cstring.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

class KRV_COMBRIX_FEA_Output;
class KRV_COMBRIX_FEA_ZTB_Export;

class OMBRIX_EXPORT KRV_COMBRIX_Carpet : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_Carpet);

  using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

  static const Adesk::Int32 ms_dUzurOvede;
  static int versionNumber() { return 50; }

  KRV_COMBRIX_Carpet();
  ~KRV_COMBRIX_Carpet() override;
  // Carpets are copied through clone() only.
  KRV_COMBRIX_Carpet& operator=(const KRV_COMBRIX_Carpet&) = delete;
  AcRxObject* clone() const override;

  // The record
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // The audit
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  void checkOwners() const;
  void checkDescriptors(size_t count) const;

  // Display and editing
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  void subList() const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsMarker, const AcGePoint3d& pick,
                                      const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMarker,
                                                const AcGePoint3d& pick, const AcGeMatrix3d& view, int& numPaths,
                                                AcDbFullSubentPath*& paths, int numInserts,
                                                AcDbObjectId* entityAndInsertStack) const override;
  Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                AcGsMarkerArray& markers) const override;
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const override;
  void getGeomExtentsForViewport(AcDbExtents& extents, const Def& record, double viewportScale,
                                 bool withLabels) const;
  void getGeomExtentsForViewport(AcGePoint3d& centre, double& width, double& height, const Def& record,
                                 double viewportScale, bool withLabels) const;
  bool showMe(Def& record) const;
  bool showMe(AcDbObjectId viewport, Def& record) const;
  void addSteellist(const AcDbObjectId& id) { m_steelLists.insert(id); }
  static int barMarkers() { return 100; }
  static int holeMarkers() { return 29000; }
  static int areaMarkers() { return 30000; }

  // Parts
  KRV_COMBRIX_Area& getArea() { return m_definition.getArea(); }
  const KRV_COMBRIX_Area& getArea() const { return m_definition.getArea(); }
  KRV_COMBRIX_BasicReinforcement& getBasicReinforcement() { return m_basicReinforcement; }
  const KRV_COMBRIX_BasicReinforcement& getBasicReinforcement() const { return m_basicReinforcement; }
  KRV_COMBRIX_ManualReinforcement& getManualReinforcement() { return m_manualReinforcement; }
  const KRV_COMBRIX_ManualReinforcement& getManualReinforcement() const { return m_manualReinforcement; }
  KRV_COMBRIX_CarpetDefinition& getDefinition() { return m_definition; }
  const KRV_COMBRIX_CarpetDefinition& getDefinition() const { return m_definition; }
  KRV_COMBRIX_CarpetRealisation& getRealisation() { return m_realisation; }
  const KRV_COMBRIX_CarpetRealisation& getRealisation() const { return m_realisation; }
  KRV_COMBRIX_PositionManagement* getPositionManagement() { return m_realisation.getPositionManagement(); }
  const KRV_COMBRIX_PositionManagement* getPositionManagement() const { return m_realisation.getPositionManagement(); }
  std::vector<KRV_COMBRIX_AdditionalReinforcement*> additionalReinforcementAreas() const
  {
    return m_additionalReinforcements;
  }
  // Takes over a laying made by the creating side.
  void appendAdditionalReinforcement(KRV_COMBRIX_AdditionalReinforcement* laying);
  AcGeMatrix3d getCoordSystem() const { return m_coordSystem; }

  // What the creating side sets up.
  void setCoordSystem(const AcGeMatrix3d& matrix);
  void setLayerAndDirection(bool onLowerLayer, bool inXsiDirection);
  void setSlabWidth(double width);
  void setSteelMaterials(const CString& steel, const CString& bSteel);
  void setDefinition(const KRV_COMBRIX_CarpetDefinition& definition);
  void setRealisation(const KRV_COMBRIX_CarpetRealisation& realisation);
  void setDiameterTables(const std::vector<std::pair<double, bool>>& basic,
                         const std::vector<std::pair<double, bool>>& additional);
  void setBlockingLengths(const std::vector<std::pair<double, double>>& basic,
                          const std::vector<std::pair<double, double>>& additional);
  void setLayingFlags(bool automaticLaying, bool usesOldAreas);

  // Flags and values
  double slabWidth() const { return m_slabWidth; }
  CString steelMaterial() const { return m_steelMaterial; }
  CString BSteelMaterial() const { return m_BSteelMaterial; }
  bool onLowerLayer() const { return m_onLowerLayer; }
  bool inXsiDirection() const { return m_inXsiDirection; }
  bool isAutomaticLaying() const { return m_automaticLaying; }
  bool hasManualChanges() const { return m_manualChanges; }
  bool usesOldAreas() const { return m_usesOldAreas; }
  KRV_COMBRIX_Properties& getProperties() const;
  void madeManualChange();
  void ignoreExistingReinf(bool ignore);
  bool ignoreExistingReinf() const;
  void ignoreMandatoryEdges(bool ignore);
  bool ignoreMandatoryEdges() const;
  void percentInBasicReinforcement(double percent) { m_percentInBasicReinforcement = percent; }
  double percentInBasicReinforcementValue() const { return m_percentInBasicReinforcement; }
  bool hasBelts() const;
  bool noBasicLaying() const;
  AcDbObjectId originalId() const { return m_originalId; }
  const std::vector<std::pair<double, double>>& blockingLengthsBasic() const { return m_blockingLengthsBasic; }
  const std::vector<std::pair<double, double>>& blockingLengthsAdditional() const
  {
    return m_blockingLengthsAdditional;
  }
  const std::vector<std::pair<double, bool>>& diametersToBeUsedBasic() const { return m_diametersToBeUsedBasic; }
  const std::vector<std::pair<double, bool>>& diametersToBeUsedAdditional() const
  {
    return m_diametersToBeUsedAdditional;
  }
  const std::set<AcDbObjectId>& steelLists() const { return m_steelLists; }

  // Names and numbers
  CString elementName() const { return m_definition.elementName(); }
  CString fullName() const { return m_definition.getCarpetNameText(); }
  unsigned long carpetNumber() const { return m_definition.carpetNumber(); }
  void setCarpetNumber(int number);
  void changeElementName(const CString& name);
  bool isForSameElement(KRV_COMBRIX_Carpet* other) const;
  void setNextFreeCarpetNumber(int number);
  // The working drawing's next free carpet numbers per element.
  static std::map<CString, unsigned long>& carpetNumbers();

  // Diameters, steel areas and lengths
  std::vector<double> allowedDiameters(int selector) const;
  double basicReinforcementMinimalBarDiameter() const;
  static double basicReinforcementMinimalBarDiameter(const std::vector<double>& diameters);
  static double getAs(double diameter, double spacing);
  static double distanceForErfAs(double requiredAs, double diameter, bool flag);
  static std::vector<std::pair<double, double>> distanceForErfAs(const std::vector<double>& diameters,
                                                                 double requiredAs, bool flag);
  double getMaxErfAs() const;
  void getBasicLayingParameters(double& first, double& second) const;
  double anchorageLength(double diameter) const;
  double anchorageLength(double diameter, const AcGePoint2d&) const { return anchorageLength(diameter); }
  double overlapLength(double diameter) const;
  double overlapLength(double diameter, const AcGePoint2d&) const { return overlapLength(diameter); }

  // Single bars (numbers from 100)
  double diameterOfBar(int number) const;
  void getBarParameters(int number, double& diameter, double& length) const;
  void deleteBar(int number);
  void readjustEdgesAndBeltsToBars();
  void swapRollDirection();
  // The user's new diameter for a bar; the given one when nothing changes.
  double changeDiameter(int number, double diameter);
  void describeDefect(int number) const;

  // Finite-element export. The operations taking the set of bars still to
  // export remove from it what they export.
  enum ExportType {
    kExportBoundary = 0,  // the basic laying's regions
    kExportArea = 1,      // the additional layings' regions, with edge bars from their area polygon
  };
  // The carpet's regions kept in memory for point queries; the caller owns
  // the receiver and deletes it.
  KRV_COMBRIX_FEA_ZTB_Export* exportZTB() const;
  // Holes, basic laying, additional layings, then the bars left as single
  // bars, into any receiver.
  void exportFEA(KRV_COMBRIX_FEA_Output& output) const;
  void exportFEAAdditionalAreas(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& bars) const;
  // One region around the bars (one bar goes out as a single bar).
  void exportFEAAreaFromBars(KRV_COMBRIX_FEA_Output& output, const KRV_COMBRIX_BarSet& bars, double diameter,
                             double spacing, ExportType type, const std::vector<AcGePoint2d>& areaPolygon) const;
  // The column groups of a laying whose bars are broken into pieces per
  // row; areaBars and brokenBars hold bar indices of the realisation.
  void exportFEABrokenAreaFromBars(KRV_COMBRIX_FEA_Output& output, const std::set<unsigned long>& areaBars,
                                   const std::set<unsigned long>& brokenBars, KRV_COMBRIX_BarSet& bars,
                                   double diameter, double spacing, ExportType type) const;

private:
  friend struct CarpetExportTestAccess;
  using BarSegments = std::vector<std::pair<AcGePoint2d, AcGePoint2d>>;
  // Bars along the two edges of a four-cornered area that run with the
  // bars, where the segments leave them uncovered.
  void exportFEATurnAreaIntoBars(const std::vector<AcGePoint2d>& areaPolygon, const AcGeVector2d& barDirection,
                                 const BarSegments& segments, BarSegments& edgeBars) const;
  // Moves the vertices of a straight polygon outwards along the bars.
  void exportFEAExtendAreas(std::vector<AcGePoint2d>& points, std::vector<double>& bulges, double extension,
                            const AcGeVector2d& barDirection) const;

public:
  // The frame in the world
  AcGeVector3d rollDirection() const;
  AcGeVector3d definitionDirection() const;
  AcGePlane getCarpetPlane() const;
  // The seventh value is always 0.
  int getCarpetDefinition(AcGePoint3d& point, AcGeVector3d& definition, AcGeVector3d& roll, double& left,
                          double& right, double& length, double& unused) const;
  AcGePoint3d nearestPointInGrid(const AcGePoint3d& point) const;

  static int appendPointToArray(AcArray<AcGePoint3d>& points, const AcGePoint3d& point);
  // One address block of the machine-control file: the eight lines
  // "$NN text" from record number first on, in the ANSI code page.
  static void writeAddressDataSet(const KRV_COMBRIX_AdresseInfo::DataSet& dataSet, int firstRecordNumber,
                                  std::FILE* file);
  // The machine-control file of the carpet for its production: checks the
  // carpet, lets the user stop when it cannot be produced, then creates or
  // replaces the file at path.
  void writeMachineControlFile(const CString& path);

  // Orders 2D points by their signed distance from a line.
  struct OMBRIX_EXPORT LineDistanceLess {
    LineDistanceLess(const AcGeLinearEnt2d& line, const AcGeVector2d& v) : m_line(&line), m_v(v), m_r(line.pointOnLine()) {}
    double signedDistance(const AcGePoint2d& p) const;
    bool operator()(const AcGePoint2d& a, const AcGePoint2d& b) const { return signedDistance(a) < signedDistance(b); }
    const AcGeLinearEnt2d* m_line;
    AcGeVector2d m_v;
    AcGePoint2d m_r;
  };

private:
  KRV_COMBRIX_Carpet(const KRV_COMBRIX_Carpet& other);
  void bindParts();
  void releaseLayings(std::vector<KRV_COMBRIX_AdditionalReinforcement*>& layings);
  // The matrix of production plans; drawing mirrors x and z, the other
  // users x only.
  AcGeMatrix3d planMatrix(bool forDrawing) const;
  void repaintSteellists();
  template <class Filer, class Reader>
  std::vector<KRV_COMBRIX_AdditionalReinforcement*> readLayings(Filer* filer, Reader& in, int version);
  void afterFileRead(AcDb::FilerType type);

  AcGeMatrix3d m_coordSystem;
  bool m_onLowerLayer = true;
  bool m_inXsiDirection = true;
  KRV_COMBRIX_BasicReinforcement m_basicReinforcement;
  std::vector<KRV_COMBRIX_AdditionalReinforcement*> m_additionalReinforcements;
  KRV_COMBRIX_ManualReinforcement m_manualReinforcement;
  KRV_COMBRIX_CarpetDefinition m_definition;
  KRV_COMBRIX_CarpetRealisation m_realisation;
  CString m_steelMaterial;
  CString m_BSteelMaterial;
  double m_slabWidth = 0.2;
  std::vector<std::pair<double, double>> m_blockingLengthsBasic;
  std::vector<std::pair<double, double>> m_blockingLengthsAdditional;
  std::vector<std::pair<double, bool>> m_diametersToBeUsedBasic;
  std::vector<std::pair<double, bool>> m_diametersToBeUsedAdditional;
  bool m_ignoreMandatoryEdges = false;
  double m_percentInBasicReinforcement = 0.0;
  bool m_usesOldAreas = false;
  bool m_manualChanges = false;
  bool m_automaticLaying = false;
  bool m_ignoreExistingReinf = true;
  AcDbObjectId m_originalId;
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reserved{&m_reservedByte};
  std::set<AcDbObjectId> m_steelLists;
};
