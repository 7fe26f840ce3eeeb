#pragma once
// The positions of a carpet's bars (groups of one diameter and length with
// their bar entries and the label the reinforcement module gave them), and
// the label of a position on production plans.
#include "KRV_CAssvBars.h"
#include "KRV_CSubEntity.h"

#include "ge/geintrvl.h"
#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"
#include "win/cstring.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class KRV_COMBRIX_SteelbarRealisation;

class OMBRIX_EXPORT KRV_COMBRIX_PositionManagement : public KRV_CSubEntity {
public:
  // (descriptor, sub-descriptor): sub-descriptor 0 for a whole bar.
  using BarEntry = std::pair<unsigned long, unsigned long>;

  struct Position {
    int m_number = -1;
    double m_diameter = -1.0;
    double m_length = -1.0;
    std::set<BarEntry> m_bars;
    CString m_bLabel;

    double diameter() const { return m_diameter; }
    double length() const { return m_length; }
    CString label() const { return m_bLabel; }
  };

  // A carpet position as the reinforcement module's position manager lists
  // it, so that carpet positions share the drawing's labels.
  class OMBRIX_EXPORT PositionsForB : public KRV_CAssvBars {
  public:
    PositionsForB(int carpetPosition, int barCount, double diameter, double length)
        : m_carpetPosition(carpetPosition), m_barCount(barCount), m_diameter(diameter), m_length(length)
    {
    }
    // A copy has the same values and is not listed.
    PositionsForB(const PositionsForB& other);
    PositionsForB& operator=(const PositionsForB& other);
    ~PositionsForB() override = default;

    CString getLabel() const override { return m_bLabel; }
    // The reinforcement module's slot order: extract before stirrup.
    bool isExtract() const override { return false; }
    bool isAStirrup() const override { return false; }
    bool operator==(const KRV_CAssvBars& other) const override;
    int printInfo(int, std::set<CString*>&) const override;
    long getRealMulti(int, int) const override { return m_barCount; }
    void setBLabel(const CString& label) override { m_bLabel = label; }
    std::list<CString> formatForSTLI(double count, const CString& material, bool withBendingLine,
                                     bool codeA1) override;
    bool isCompatible(double diameter, double length, const CString& material) const override;
    std::size_t numberOfBars() const override
    {
      return static_cast<std::size_t>(static_cast<std::int64_t>(m_barCount));
    }
    void addSelf(const CString& label);
    // Takes the position out of the list; nothing when it is not listed.
    void removeSelf();
    bool isListed() const { return m_listed; }
    void setOMBRIXPos(int position) { m_carpetPosition = position; }
    void setSTLIMaterial(const CString& material) { m_stliMaterial = material; }
    int carpetPosition() const { return m_carpetPosition; }

  private:
    int m_carpetPosition;
    int m_barCount;
    double m_diameter;
    double m_length;
    CString m_bLabel;
    CString m_stliMaterial;
    bool m_listed = false;
  };
  // Copies of a position management share their listed positions; the last
  // holder that lets one go takes it out of the list and destroys it.
  using BPosition = std::shared_ptr<PositionsForB>;

  KRV_COMBRIX_PositionManagement() = default;
  KRV_COMBRIX_PositionManagement(const KRV_COMBRIX_PositionManagement& other) = default;
  KRV_COMBRIX_PositionManagement& operator=(const KRV_COMBRIX_PositionManagement& other) = default;
  ~KRV_COMBRIX_PositionManagement() override = default;

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  void list(const AcGeMatrix3d& matrix) const override;

  const std::map<int, Position>& positions() const { return m_positions; }
  // Adds the bar entry to the position of equal diameter and rounded
  // length, or to a new one; its number.
  int addPosition(double diameter, double length, unsigned long descriptor, unsigned long subDescriptor);
  int getPosition(double diameter, double length) const;
  // The position holding the whole bar takes the diameter and rounded
  // length.
  void changePosition(double diameter, double length, unsigned long descriptor);
  // Erases the position; the highest position takes its number. The number
  // that moved, -1 when the highest went or the number has no position.
  int removePosition(int position);
  // Renumbers 1..n, shortest first; the (old, new) numbers.
  std::vector<std::pair<int, int>> compact();
  int findPositionOfBar(unsigned long descriptor) const;
  // The number of entries of the position holding the descriptor (0 when
  // none does).
  int numberOfBarsForDescriptor(unsigned long descriptor) const;
  int numberOfBarsForPosition(int position) const;
  // Nothing changes for a number without position.
  void getPositionParameters(int position, double& diameter, double& length) const;
  // Erases the whole-bar entry of the descriptor, else every entry of it;
  // emptied positions stay.
  void removeDescriptor(unsigned long descriptor);
  // Entries of descriptor from become entries of descriptor to.
  void exchangeDescriptor(unsigned long from, unsigned long to);
  // Groups of descriptors whose bars may be cut to one length, by the
  // (diameter, blocking length) pairs.
  std::vector<std::set<unsigned long>> findBlockingCandidates(
      const std::vector<std::pair<double, double>>& blockingLengths) const;
  // The label the position manager gave the position, else its number.
  CString formatPosition(int position) const;
  void resetPositionManagement()
  {
    retractBPositions();
    m_positions.clear();
  }
  // Lists every position that has a label under that label.
  void transferExistingPositionsToB();
  // Lists every position with a new label.
  void transferPositionsToB();
  // Lists the positions that have no label yet.
  void updatePositionsInB();
  // Takes every listed position out of the list and lets it go.
  void retractBPositions();
  const std::map<int, BPosition>& positionsForB() const { return m_positionsForB; }

  // Weights in kg of the carpet's belts and of its rolling aids (one per
  // belt).
  double weightOfInterconnects() const;
  double weightOfRollingAids() const;

  static double roundLength(double length);

private:
  PositionsForB* makeBPosition(const Position& position);
  double weightOfRollingAid() const;
  // The labels the position manager gave the listed positions.
  void syncPosToBPos() const;

  mutable std::map<int, Position> m_positions;
  std::map<int, BPosition> m_positionsForB;
};

// The label of one position on a plan: the symbol with the position's
// number, placed at the insert point, and the bars it marks.
class OMBRIX_EXPORT KRV_COMBRIX_PositionLabel : public KRV_CSubEntity {
public:
  using BarEntry = KRV_COMBRIX_PositionManagement::BarEntry;
  // Entries whose extents along the definition line overlap.
  using Block = std::set<BarEntry>;

  KRV_COMBRIX_PositionLabel() = default;
  KRV_COMBRIX_PositionLabel(const AcGePoint2d& insertPoint, int position)
      : m_insertPoint(insertPoint), m_position(position)
  {
  }

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  // The label in the settings' style (the German number in its outline with
  // the description beside it, or the English description alone), then,
  // unless dragging, the leader lines to its bars; true to stop drawing.
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale) const override;
  void getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>& modes, AcArray<int>& ids, const AcGeMatrix3d& matrix,
                     double scale, int& counter) const override;
  void moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                        double scale, bool inDatabase, int& counter) override;
  void getStretchPoints(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix, double scale,
                        int& counter) const override;
  void moveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                           double scale, bool inDatabase, int& counter) override;

  int position() const { return m_position; }
  void position(int number) { m_position = number; }
  // The bar entries; adding and removing recompute the spacing.
  void addSteelbar(unsigned long descriptor, unsigned long subDescriptor);
  void removeSteelbar(unsigned long descriptor, unsigned long subDescriptor);
  void removeSteelbar(const BarEntry& entry) { removeSteelbar(entry.first, entry.second); }
  // The entry of the descriptor with the smallest sub-descriptor.
  void removeSteelbarFirst(unsigned long descriptor);
  void exchangeDescriptor(unsigned long oldDescriptor, unsigned long oldSubDescriptor, unsigned long newDescriptor,
                          unsigned long newSubDescriptor);
  bool contains(unsigned long descriptor, unsigned long subDescriptor) const
  {
    return m_bars.count({descriptor, subDescriptor}) != 0;
  }
  bool containsAny(unsigned long descriptor) const;
  std::set<unsigned long> containedSubDesc(unsigned long descriptor) const;
  const std::set<BarEntry>& bars() const { return m_bars; }
  std::set<BarEntry>& bars() { return m_bars; }
  bool isEmpty() const { return m_bars.empty(); }
  AcGePoint2d insertPoint() const { return m_insertPoint; }
  void insertPoint(const AcGePoint2d& insert)
  {
    m_insertPoint = insert;
    m_anchored = false;
  }
  void insertPoint(const AcGePoint2d& insert, const AcGePoint2d& anchor)
  {
    m_insertPoint = insert;
    m_anchorPoint = anchor;
    m_anchored = true;
  }
  AcGePoint2d anchorPoint() const { return m_anchorPoint; }
  bool isAnchored() const { return m_anchored; }
  // The uniform spacing of three or more bars; -1 when there is none.
  double getDistance() const { return m_distance; }
  AcGePoint2d textSize() const { return m_textSize; }
  AcGeVector2d textDirection() const { return m_textDirection; }
  void setTextDirection(const AcGeVector2d& direction)
  {
    m_textDirection = direction;
    m_filedTextDirection = direction;
  }
  void mirrorXDirections();

  // Size of the label box with its description; measures the number.
  AcGePoint2d extents(bool rotated, double& halfWidth, double scale) const;
  // Signed distances of the bars' start points from the line.
  void distancesFrom(const AcGeLine2d& line, double& minimum, double& maximum) const;
  // The stretch along the definition line in which a line across the bars
  // meets every bar of the first block (and the middle of its extent across
  // the bars); false for a label without bars, the values then unchanged.
  bool getMoveableArea(double& lower, double& upper) const;
  bool getMoveableArea(double& lower, double& upper, double& middle) const;
  void getMoveableBlocks(std::list<Block>& blocks) const;
  // Mean signed distance of the bars from the carpet's middle line.
  double getWeight() const;
  bool extendingOverCenter() const;

  bool circularLabel() const { return m_textSize.y > m_textSize.x; }
  double radiusLabel() const { return 1.2 * m_textSize.y; }
  void controllPointsNonCircularLabel(AcGePoint2d& c1, AcGePoint2d& c2) const;
  // Moves p onto the outline where the segment p-q meets it.
  bool clipLine(AcGePoint2d& p, const AcGePoint2d& q) const;
  std::list<double> getIntersectionPoints(const AcGeLinearEnt2d& line, const AcGeVector2d& v) const;
  bool isLinearLaying(const AcGeVector2d& v) const;
  void initializeCutMarkData(const AcGeVector2d& v, double scale, AcGeVector2d& cutVector,
                             AcGeVector2d& offset) const;

  void findBlocks(std::list<Block>& blocks, std::list<AcGeInterval>& common) const;
  void findBlocks(std::list<Block>& blocks, std::list<AcGeInterval>& common, std::list<AcGeInterval>& spans) const;

  // The direction the texts run from the label point: away from the bars,
  // across the roll direction when a bar does not cross the line through
  // the label point along it (alongRoll false).
  AcGeVector2d textDirection(const AcGeVector2d& roll, bool& alongRoll) const;

private:
  // ---- drawing; each routine answers true to stop drawing
  bool drawPosition(AcGiViewportDraw* draw, const AcGeVector2d& roll, bool dragging, double twist, double scale,
                    bool inside);
  bool drawPositionGerman(AcGiViewportDraw* draw, const AcGeVector2d& roll, bool dragging, double twist,
                          double scale, bool inside);
  bool drawPositionEnglish(AcGiViewportDraw* draw, const AcGeVector2d& roll, bool dragging, double twist,
                           double scale, bool inside);
  bool drawCircularPosition(AcGiViewportDraw* draw, const AcGeVector3d& offset);
  bool drawEllipticPosition(AcGiViewportDraw* draw, const AcGeVector3d& offset);
  bool drawSingleLine(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale, bool inside);
  bool drawSingleLineAnchor(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale);
  bool drawCuttingLine(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale);
  bool drawCuttingLineAnchor(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale);
  bool drawLinear(AcGiViewportDraw* draw, const AcGeVector2d& roll, double scale);
  bool drawBV1(AcGiViewportDraw* draw, const AcGePoint2d& base, const AcGeVector2d& roll, double from, double to);
  bool drawArrowHead(AcGiViewportDraw* draw, const AcGePoint2d& tip, const AcGeVector2d& direction);
  bool drawCutMarks(AcGiViewportDraw* draw, const AcGeLinearEnt2d& line, const AcGeVector2d& roll, double scale);
  bool drawCutMark(AcGiViewportDraw* draw, const AcGeLinearEnt2d& line, const KRV_COMBRIX_SteelbarRealisation& bar,
                   unsigned long subDescriptor, const AcGeVector2d& offset, const AcGeVector2d& markVector);
  // The entry's bar (or segment) where the plan draws it: a bar shifted by
  // the offset; a segment's points carry the offset already.
  AcGeLineSeg2d pieceOf(const BarEntry& entry) const;
  static AcGeLineSeg2d drawnPiece(const KRV_COMBRIX_SteelbarRealisation& bar, unsigned long subDescriptor,
                                  const AcGeVector2d& offset);

  void calculateDistance();
  AcGeLineSeg2d segmentOf(const BarEntry& entry) const;
  AcGePoint2d startOf(const BarEntry& entry) const;
  void offerPoint(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix, int& counter) const;
  void movePoint(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix, int& counter);

  AcGePoint2d m_insertPoint;
  AcGePoint2d m_anchorPoint;
  bool m_anchored = false;
  int m_position = -1;
  std::set<BarEntry> m_bars;
  double m_distance = -1.0;
  mutable AcGePoint2d m_textSize;
  AcGeVector2d m_textDirection = AcGeVector2d(1.0, 0.0);
  // The direction the DXF record holds: the one it was read with, kept
  // apart from the one the drawing works out so that drawing changes
  // nothing filed.
  AcGeVector2d m_filedTextDirection = AcGeVector2d(1.0, 0.0);
};
