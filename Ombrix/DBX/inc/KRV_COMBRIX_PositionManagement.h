#pragma once
// The positions of a carpet's bars (groups of one diameter and length with
// their bar entries and the label the reinforcement module gave them), and
// the label of a position on production plans.
#include "KRV_CAssvBars.h"
#include "KRV_CSubEntity.h"

#include "ge/geline2d.h"

#include "win/cstring.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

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
  };

  // A carpet position as the reinforcement module's position manager lists
  // it, so that carpet positions share the drawing's labels.
  class OMBRIX_EXPORT PositionsForB : public KRV_CAssvBars {
  public:
    PositionsForB(int carpetPosition, int barCount, double diameter, double length)
        : m_carpetPosition(carpetPosition), m_barCount(barCount), m_diameter(diameter), m_length(length)
    {
    }
    CString getLabel() const override { return m_bLabel; }
    bool isAStirrup() const override { return false; }
    bool isExtract() const override { return false; }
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
    void addSelf(const CString& label) { addToPM(this, label); }
    void removeSelf() { removeFromPM(this); }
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
  };

  KRV_COMBRIX_PositionManagement() = default;
  // A copy takes the positions, not their listing in the reinforcement
  // module: the listed objects belong to the one that listed them, which
  // takes them out again.
  KRV_COMBRIX_PositionManagement(const KRV_COMBRIX_PositionManagement& other)
      : KRV_CSubEntity(other), m_positions(other.m_positions)
  {
  }
  KRV_COMBRIX_PositionManagement& operator=(const KRV_COMBRIX_PositionManagement& other)
  {
    KRV_CSubEntity::operator=(other);
    m_positions = other.m_positions;
    return *this;
  }
  ~KRV_COMBRIX_PositionManagement() override { retractBPositions(); }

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
  int findPositionOfBar(unsigned long descriptor) const;
  // The number of entries of the position holding the descriptor (0 when
  // none does).
  int numberOfBarsForDescriptor(unsigned long descriptor) const;
  // Erases the whole-bar entry of the descriptor, else every entry of it;
  // emptied positions stay.
  void removeDescriptor(unsigned long descriptor);
  // Erases the position; the highest position takes its number. The number
  // that moved, -1 when the highest went.
  int removePosition(int position);
  // Entries of descriptor from become entries of descriptor to.
  void exchangeDescriptor(unsigned long from, unsigned long to);
  void resetPositionManagement()
  {
    retractBPositions();
    m_positions.clear();
  }
  // Lists every position that has a label under that label.
  void transferExistingPositionsToB();
  // Lists every position with a new label.
  void transferPositionsToB();
  // Takes every listed position out of the list and destroys it.
  void retractBPositions();
  const std::map<int, PositionsForB*>& positionsForB() const { return m_positionsForB; }

  static double roundLength(double length);

  // The bar layout's use of the positions.
  void getPositionParameters(int position, double& diameter, double& length) const;
  // Orders by length, merges equal positions, renumbers from 1: (old, new)
  // for every position that existed.
  std::vector<std::pair<int, int>> compact();
  void updatePositionsInB() { transferExistingPositionsToB(); }

private:
  PositionsForB* makeBPosition(const Position& position);
  // The labels the position manager gave the listed positions.
  void syncPosToBPos() const;

  mutable std::map<int, Position> m_positions;
  std::map<int, PositionsForB*> m_positionsForB;
};

class OMBRIX_EXPORT KRV_COMBRIX_PositionLabel : public KRV_CSubEntity {
public:
  KRV_COMBRIX_PositionLabel() = default;
  KRV_COMBRIX_PositionLabel(const AcGePoint2d& insertPoint, int position)
      : m_insertPoint(insertPoint), m_anchorPoint(insertPoint), m_position(position)
  {
  }

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

  int position() const { return m_position; }
  void position(int number) { m_position = number; }
  const std::set<KRV_COMBRIX_PositionManagement::BarEntry>& bars() const { return m_bars; }
  AcGePoint2d insertPoint() const { return m_insertPoint; }
  void mirrorXDirections();

  // The label as the bar layout arranges and draws it.
  using Entry = KRV_COMBRIX_PositionManagement::BarEntry;
  using Block = std::set<Entry>;
  std::set<Entry>& bars() { return m_bars; }
  void insertPoint(const AcGePoint2d& p)
  {
    m_insertPoint = p;
    m_anchored = false;
  }
  void insertPoint(const AcGePoint2d& p, const AcGePoint2d& text)
  {
    m_insertPoint = p;
    m_anchorPoint = text;
    m_anchored = true;
  }
  bool textPointSet() const { return m_anchored; }
  AcGePoint2d textPoint() const { return m_anchorPoint; }
  double spacing() const { return m_distance; }
  void addSteelbar(unsigned long descriptor, unsigned long segment);
  void removeSteelbar(unsigned long descriptor, unsigned long segment);
  void removeSteelbar(const Entry& entry) { removeSteelbar(entry.first, entry.second); }
  void removeSteelbarFirst(unsigned long descriptor);
  void exchangeDescriptor(unsigned long fromDescriptor, unsigned long fromSegment, unsigned long toDescriptor,
                          unsigned long toSegment);
  bool contains(unsigned long descriptor, unsigned long segment) const { return m_bars.count({descriptor, segment}) > 0; }
  bool containsAny(unsigned long descriptor) const;
  std::set<unsigned long> containedSubDesc(unsigned long descriptor) const;
  bool isEmpty() const { return m_bars.empty(); }
  void distancesFrom(const AcGeLine2d& line, double& minimum, double& maximum) const;
  AcGePoint2d extents(bool turned, double& radius, double scale) const;
  void getMoveableBlocks(std::vector<Block>& blocks) const;
  void getMoveableArea(double& low, double& high) const;
  void getMoveableArea(double& low, double& high, double& across) const;
  double getWeight() const;
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale) const override;
  void getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>& osnapModes, AcArray<int>& geometryIds,
                     const AcGeMatrix3d& matrix, double scale, int& count) const override;
  void moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                        double scale, bool viaCarpet, int& count) override;
  void getStretchPoints(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix, double scale,
                        int& count) const override;
  void moveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                           double scale, bool viaCarpet, int& count) override;

private:
  void recomputeSpacing();
  // The realised points of an entry (segment 0: the whole bar).
  bool entryPoints(const Entry& entry, AcGePoint2d& start, AcGePoint2d& end) const;

  AcGePoint2d m_insertPoint;
  AcGePoint2d m_anchorPoint;
  bool m_anchored = false;
  int m_position = -1;
  std::set<KRV_COMBRIX_PositionManagement::BarEntry> m_bars;
  double m_distance = 0.0;
  AcGeVector2d m_textDirection = AcGeVector2d(1.0, 0.0);
  AcGePoint2d m_textSize;
};
