#pragma once
// What a carpet really consists of: the realised bars sorted into slots of
// the grid, the position management, the label sets per drawing scale, the
// weight and the gap slots; the placing of bars on slots, their belts,
// joins and checks, their positions and labels, and their display.
#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_COMBRIX_SteelbarRealisation.h"

#include "ge/geintrvl.h"
#include "win/cstring.h"

#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

class AcGeCompositeCurve2d;
class AcGeLine2d;
class KRV_COMBRIX_FEA_Output;
class KRV_COMBRIX_Reinforcement;

class OMBRIX_EXPORT KRV_COMBRIX_CarpetRealisation : public KRV_CSubEntity {
public:
  using LabelMap = std::multimap<int, KRV_COMBRIX_PositionLabel>;
  using LabelSet = std::pair<double, LabelMap>;
  using UserRequest = KRV_COMBRIX_SteelbarRealisation::UserRequest;
  using BarHolder = KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>;

  struct IntervalPopulation {
    AcGeInterval interval;
    std::uint32_t population = 0;
  };
  struct AllowedInterval {
    AcGeInterval interval;
    std::uint32_t population = 0;
    bool tooShort = false;
  };

  KRV_COMBRIX_CarpetRealisation() = default;
  explicit KRV_COMBRIX_CarpetRealisation(const AcGeVector2d& rollDirection);
  KRV_COMBRIX_CarpetRealisation(const KRV_COMBRIX_CarpetRealisation&) = default;
  KRV_COMBRIX_CarpetRealisation& operator=(const KRV_COMBRIX_CarpetRealisation&) = default;

  void setCarpet(KRV_COMBRIX_Carpet* carpet) override;
  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const override;
  void getGeomExtentsWithoutLabels(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                   const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const;
  void getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>& osnapModes, AcArray<int>& geometryIds,
                     const AcGeMatrix3d& matrix, double scale, int& count) const override;
  void moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                        double scale, bool viaCarpet, int& count) override;
  void getStretchPoints(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix, double scale,
                        int& count) const override;
  void moveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                           double scale, bool viaCarpet, int& count) override;
  void getSubentPathsAtGsMarker(unsigned long type, int marker, const AcGePoint3d& pick, const AcGeMatrix3d& view,
                                std::vector<AcDbFullSubentPath>& paths, const AcArray<AcDbObjectId>& stack,
                                const AcGeMatrix3d& matrix) const override;
  void getGsMarkersAtSubentPath(const AcDbFullSubentPath& path, AcArray<std::int64_t>& markers) const override;
  AcDbEntity* subentPtr(const AcDbFullSubentPath& path, const AcGeMatrix3d& matrix) const override;
  void list(const AcGeMatrix3d& matrix) const override;
  bool showGripsForPositionLabels() const;

  // ---- record and bar list
  double grid() const { return m_grid; }
  void grid(double width) { m_grid = width; }
  double carpetWeight() const { return m_weight; }
  void setCarpetWeight(double weight) { m_weight = weight; }
  const std::vector<std::vector<std::uint32_t>>& getRawLayout() const { return m_rawLayout; }
  KRV_COMBRIX_PositionManagement* getPositionManagement() { return &m_positionManagement; }
  const KRV_COMBRIX_PositionManagement* getPositionManagement() const { return &m_positionManagement; }
  const std::list<LabelSet>& labelSets() const { return m_labelSets; }
  AcGeVector2d rollDirection() const { return m_rollDirection; }
  bool staggeringIsOffset() const { return m_staggeringIsOffset; }
  void staggeringIsOffset(bool offset) { m_staggeringIsOffset = offset; }
  const std::set<std::uint32_t>& gaps() const { return m_gaps; }

  // Appends a realised bar in the given slot (made as needed), enters it
  // into the positions and adds its weight; its descriptor.
  unsigned long addBar(const KRV_COMBRIX_SteelbarRealisation& bar, std::uint32_t slot);
  const std::vector<KRV_COMBRIX_SteelbarRealisation>& bars() const { return m_bars; }
  KRV_COMBRIX_SteelbarRealisation& bar(unsigned long descriptor) { return m_bars.at(descriptor); }
  // Throws the integer 1 for a descriptor beyond the list.
  const KRV_COMBRIX_SteelbarRealisation& getBar(unsigned long descriptor) const;
  void getBarsSet(std::set<const KRV_COMBRIX_SteelbarRealisation*>& out) const;
  bool reconnectBar(unsigned long descriptor, const BarHolder& piece);
  void removeAllBarsFromRealisation();
  void querySegmentedBars() const;
  double diameterOfBar(int number) const;
  // The bar's diameter and realised length; both untouched for a number
  // that names no bar.
  void getBarParameters(int number, double& diameter, double& length) const;
  // Takes the bar out of positions, labels, layout and bar list; the last
  // bar takes its descriptor.
  void deleteBar(int number);
  void deleteBarDescriptor(unsigned long descriptor);
  void resetRealisation();
  void mirrorXDirections();
  void swapRollDirection();
  void calculateBarEdges(double& smallest, double& largest) const;
  Acad::ErrorStatus auditOrphanedBars(std::set<KRV_COMBRIX_SteelbarRealisation*>& orphans, AcDbAuditInfo* info);
  void checkOwners(const std::set<const KRV_COMBRIX_Reinforcement*>& layings,
                   const std::set<KRV_COMBRIX_Steelbar*>& pieces) const;
  void startOfCarpetChanged(const AcGeVector2d& shift);
  double getRealCarpetLength() const;

  // ---- slots
  void createSlots(double length);
  bool slotIsInside(int slot) const { return slot >= 0 && slot < static_cast<int>(m_rawLayout.size()); }
  int getSlotOfBar(unsigned long descriptor) const;
  int getGridDist(unsigned long descriptor) const;
  double distanceToNextBasicSlot(const AcGeLine2d& line) const;

  // ---- placing, gaps and blocking
  bool collides(const BarHolder& piece, int slot) const;
  int findBarOverlapping(const KRV_COMBRIX_SteelbarRealisation* bar, bool withAnchorage) const;
  bool isGapBetweenBarsOk(unsigned long descriptor) const;
  void calculateGaps();
  std::vector<KRV_COMBRIX_Reinforcement*> getAvailReinforcement(const AcGePoint2d& start, const AcGePoint2d& end) const;
  void getIntersectionPoints(const AcGeLinearEnt2d& line, AcGePoint2d& origin, AcGeVector2d& direction,
                             std::vector<double>& parameters) const;
  int searchPositionOfBar(const BarHolder& bar, int start, bool ignoreGaps) const;

  // ---- belts, joins, edits and checks
  void connectAllBarsToInterconnects();
  void changeBar(unsigned long descriptor, const AcGePoint2d& start, const AcGePoint2d& end, double,
                 UserRequest& shorterRequest, UserRequest& outsideRequest, UserRequest& warningShown);
  double changeDiameter(int number, double diameter);
  double biggestDiameterIntersecting(const AcGeLine2d& line) const;
  std::vector<double> biggestNeededOverlapIntersecting(const AcGeCompositeCurve2d& curve) const;
  bool containesInvalidBars() const;
  void describeBarsWithInvalidDiameters(const CString& carpetName) const;
  void describeDefect(int number) const;
  void checkLayout() const;
  void exportFEASingleBars(KRV_COMBRIX_FEA_Output& output,
                           const std::set<const KRV_COMBRIX_SteelbarRealisation*>& bars) const;
  // The bar lines of the machine-control file, row by row; bars that cannot
  // be produced are left out and reported, prefixed with the carpet's name.
  void writeMachineControl(std::FILE* file, const CString& carpetName) const;

  // ---- labels
  void arrangePositionLabels(double scale);
  void resetLabelPositions();
  // The label set that stands for the scale, made (and arranged) when
  // missing.
  LabelMap& getLabelsForScale(double scale, double& setScale);
  LabelMap& getLabelsForScale(double scale);
  // The labels a plan draws at the scale. Looking at a carpet changes
  // nothing it files: a realisation without any label set draws none and
  // makes none, and a set made for a scale that only a draw asks for is
  // arranged with the positions' numbers as they stand and stays out of the
  // record until an edit of its labels keeps it.
  LabelMap& labelsToDraw(double scale);
  // Whether the set is filed: read, or made or changed by an edit.
  bool isFiled(const LabelSet& set) const { return m_drawnScales.count(set.first) == 0; }

  // Tests and the carpet application reach these through the realisation.
  int findBarOverlapping(const BarHolder& piece, int slot, bool withAnchorage) const;
  void constrainBar(AcGePoint2d& start, AcGePoint2d& end, const AcGePoint2d& reference, bool withHoles) const;
  bool gapIsOk(const AcGePoint2d& start, const AcGePoint2d& end, double diameter, unsigned long slot,
               int skipDescriptor) const;
  void blockBarsInternal(bool basic, std::vector<std::set<unsigned long>>& groups);
  std::vector<IntervalPopulation> calculatePopulation() const;
  void findAllowedPosition(std::vector<AcGeInterval>& occupied, std::vector<AllowedInterval>& allowed,
                           const AcGeInterval& range, double minimalLength) const;
  unsigned long aggregateAnchorageOfBars(unsigned long d, unsigned long e, bool flag);
  Acad::ErrorStatus auditLabelSet(LabelMap& labels, AcDbAuditInfo* info);
  void retractBar(unsigned long descriptor);
  void reinsertBar(unsigned long descriptor);
  void eraseDescriptor(unsigned long descriptor);
  // Both renumber the positions first (compaction) unless told to keep
  // their numbers.
  void arrangePositionLabelsInside(double scale, bool renumber = true);
  void arrangePositionLabelsOutside(double scale, bool renumber = true);
  // The labels beside the carpet that found no room in the first row,
  // grouped by the gaps between that row's labels and stacked outward in
  // the spans of their groups.
  struct Level2Group {
    AcGeInterval interval;
    std::vector<KRV_COMBRIX_PositionLabel*> labels;
  };
  std::vector<Level2Group> findGroupedLabels(std::vector<AcGeInterval> level1,
                                             const std::vector<KRV_COMBRIX_PositionLabel*>& level2) const;
  void distributeGroups(std::vector<Level2Group> groups, double start, const AcGeVector2d& outward, double scale);
  // True when every label found a place; the level is then raised to the
  // highest one used.
  bool arrangeLevel2Labels(std::vector<KRV_COMBRIX_PositionLabel*> labels, const AcGeInterval& span, double& level,
                           const AcGeVector2d& outward, double scale);
  double calculateWeight() const;
  void adjustWeight();

private:
  void connectAllBarsToInterconnects(std::size_t slot);
  void insertBarIntoPositionList(int position, unsigned long descriptor);
  void addSegmentedBarToPositionList(const KRV_COMBRIX_SegmentedSteelbar& bar);
  void removeBarFromPositionList(unsigned long descriptor);
  void removePosition(int position);
  void removePositionFromLabels(int position, int moved);
  void exchangeDescriptorInPositionList(unsigned long from, unsigned long to);
  void calculatePopulationForBar(double a, double b, int position, std::vector<IntervalPopulation>& intervals,
                                 std::vector<std::set<int>>& positions) const;
  void compactPositionLabels(double scale);
  void joinLabels(double scale);
  void createLabelGroups(LabelMap& labels);
  void setLabelsForScale(const LabelMap& labels, double scale);
  void arrangeLabels(double scale, bool renumber = true);
  LabelMap& labelSetFor(double scale, double& setScale, bool forDraw);
  const LabelSet* findLabelSet(double scale) const;
  // The set that stands for the scale is filed from now on.
  void keepLabelSet(double scale);
  void dropDrawnLabelSets();
  std::uint32_t filedLabelSetCount() const;
  // Whether a label's grip or stretch point is among the indices: the
  // labels' points run from first to end.
  static bool movesLabel(const AcArray<int>& indices, int first, int end);
  bool worldDrawCheckPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                          const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale);
  bool worldDrawProductionPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                               const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale);
  bool drawBars(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale);
  bool labelsShownInCheck() const;
  const LabelMap* labelsForScale(double scale) const;
  bool validNumber(int number) const { return number >= 100 && number < 100 + int(m_bars.size()); }
  // The bar's offset from the definition line and the point of its line at
  // a relative position.
  AcGePoint2d pointOfBar(unsigned long descriptor, double relPos) const;
  void moveBar(unsigned long descriptor, const AcGePoint2d& p1, const AcGePoint2d& p2);

  double m_grid = 0.0;
  std::vector<KRV_COMBRIX_SteelbarRealisation> m_bars;
  std::vector<std::vector<std::uint32_t>> m_rawLayout;
  KRV_COMBRIX_PositionManagement m_positionManagement;
  // Mutable: the extents and the grip listing make the set of a scale that
  // no draw has visited yet, as the draw would, and only touch these two.
  mutable std::list<LabelSet> m_labelSets;
  // The scales of the label sets that only a draw made: not filed.
  mutable std::set<double> m_drawnScales;
  double m_weight = 0.0;
  AcGeVector2d m_rollDirection;
  std::set<std::uint32_t> m_gaps;
  bool m_staggeringIsOffset = false;
};
