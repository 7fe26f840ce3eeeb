#pragma once
// A realised bar of a carpet: one bar on one slot made of the bar pieces that
// lie there, with its diameter (the one that carries the pieces' combined
// cross-section), its ends with and without anchorage and its weight; and
// its drawing, grips and edits.
#include "KRV_COMBRIX_Steelbar.h"

#include <vector>

class KRV_COMBRIX_Reinforcement;

class OMBRIX_EXPORT KRV_COMBRIX_SteelbarRealisation : public KRV_CSubEntity {
public:
  using BarHolder = KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>;
  // A user's answer carried across the edits of one action: 0 not asked,
  // 1 yes (for a warning: shown), 2 no.
  using UserRequest = int;

  KRV_COMBRIX_SteelbarRealisation() = default;
  explicit KRV_COMBRIX_SteelbarRealisation(const BarHolder& piece);
  KRV_COMBRIX_SteelbarRealisation(const KRV_COMBRIX_SteelbarRealisation&) = default;
  KRV_COMBRIX_SteelbarRealisation& operator=(const KRV_COMBRIX_SteelbarRealisation&) = default;
  // Moved, the pieces change hands without a count taken and given back: a
  // bar list growing while it is read moves its bars over.
  KRV_COMBRIX_SteelbarRealisation(KRV_COMBRIX_SteelbarRealisation&&) = default;
  KRV_COMBRIX_SteelbarRealisation& operator=(KRV_COMBRIX_SteelbarRealisation&&) = default;

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const override;
  void getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>& osnapModes, AcArray<int>& geometryIds,
                     const AcGeMatrix3d& matrix, double scale, int& count) const override;
  void moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                        double scale, bool viaCarpet, int& count) override;
  void getStretchPoints(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix, double scale,
                        int& count) const override;
  void moveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                           double scale, bool viaCarpet, int& count, UserRequest& shorterRequest,
                           UserRequest& outsideRequest, UserRequest& warningShown);
  AcDbEntity* subentPtr(const AcDbFullSubentPath& path, const AcGeMatrix3d& matrix) const override;

  // ---- pieces
  // Adds a piece and recalculates extent and diameter; false when no allowed
  // diameter is large enough (message 1061 once per messageShown).
  bool addBar(BarHolder piece, bool& messageShown);
  void joinBar(KRV_COMBRIX_SteelbarRealisation& other);
  void reconnect(const BarHolder& piece) { m_pieces.push_back(piece); }
  void removeAllBars() { m_pieces.clear(); }
  // Marks each living piece erased in its laying rule, then lets go of all.
  void eraseContainedBars();
  bool contains(const KRV_COMBRIX_Steelbar* piece) const;
  const std::vector<BarHolder>& containedBars() const { return m_pieces; }
  const std::vector<BarHolder>& pieces() const { return m_pieces; }
  size_t numberOfContainedBars() const { return m_pieces.size(); }
  // Holds at least one piece that is still alive.
  bool holdsPiece() const;
  std::vector<KRV_COMBRIX_Reinforcement*> owners() const;
  bool containsBasicBars() const;
  bool isBasicBar() const;
  bool isSegmented() const;
  unsigned long long segments() const;
  void turnIntoUnsegmentedBar();
  unsigned long descriptor() const { return m_descriptor; }
  void descriptor(unsigned long d);
  void checkBars(const std::set<const KRV_COMBRIX_Steelbar*>&) const {}
  void check() const {}

  // ---- geometry
  void pointsPure(AcGePoint2d& start, AcGePoint2d& end) const
  {
    start = m_pure1;
    end = m_pure2;
  }
  void pointsRealisation(AcGePoint2d& start, AcGePoint2d& end) const
  {
    start = m_realisation1;
    end = m_realisation2;
  }
  void pointsAnchorage(AcGePoint2d& start, AcGePoint2d& end) const { pointsRealisation(start, end); }
  // Segment n (from 1) of a segmented bar, else the realisation points.
  void pointsRealisation(AcGePoint2d& start, AcGePoint2d& end, unsigned long n) const;
  std::vector<AcGePoint2d> pointsRealisationAll() const;
  AcGeLineSeg2d pureAsSegment() const;
  AcGeLineSeg2d realisationAsSegment() const;
  AcGeLineSeg2d anchorageAsSegment() const { return realisationAsSegment(); }
  AcGeLineSeg2d realisationAsSegment(unsigned long n) const;
  double lengthPure() const { return m_pure1.distanceTo(m_pure2); }
  double lengthRealisation() const { return m_realisation1.distanceTo(m_realisation2); }
  double lengthRealisation(unsigned long n) const;
  bool point1IsStaggered() const { return m_point1IsStaggered; }
  bool point2IsStaggered() const { return m_point2IsStaggered; }
  void mirrorXDirections();
  // Both pure and realisation points (for a bar set up by hand).
  void setPoints(const AcGePoint2d& start, const AcGePoint2d& end)
  {
    m_realisation1 = m_pure1 = start;
    m_realisation2 = m_pure2 = end;
  }
  void setPointsRealisation(const AcGePoint2d& p1, const AcGePoint2d& p2);
  void setPointsRealisationOnUserRequest(const AcGePoint2d& p1, const AcGePoint2d& p2, UserRequest& shorterRequest,
                                         UserRequest& warningShown);
  void setLengthPure(double length);
  void setLengthRealisation(double length);
  bool isOnSlot() const;
  void moveBarToSlot();
  // Every coordinate of the four ends is a number and finite.
  bool hasFiniteEnds() const;
  // The four ends alike as filed (both realisation points, both pure points).
  bool sameEnds(const KRV_COMBRIX_SteelbarRealisation& other) const;

  // ---- diameter and weight
  // The stored diameter, else the last of the carpet's allowed diameters.
  double diameter() const;
  double calculatedDiameter() const { return m_calculatedDiameter; }
  bool diameterIsInvalid() const { return m_diameter < 0; }
  void setDiameterOnUserRequest(double d) { m_diameter = d; }
  void setDiameter(double diameter)
  {
    m_diameter = diameter;
    m_calculatedDiameter = diameter < 0 ? -diameter : diameter;
  }
  double storedDiameter() const { return m_diameter; }
  bool needsAnchorage() const;
  // Adds anchorage and clips the bar to the area: the descriptor of a bar to
  // join with, -1 for none, -2 when the bar lies outside the area.
  int calculateAnchorage(bool withHoles);
  double weight(bool) const;
  static double weight(double diameter, double length);
  static double weightPerMeter(double diameter);
  double weightOverlappingWith(const BarHolder& piece, bool& ok) const;
  bool isCapped() const;

  void describeDefect() const;

private:
  bool findNewDiameter(bool& messageShown);
  double findNextBiggerDiameter(double needed, double& shortfall) const;
  void capDiameter();
  void constrainStaggeredBar(bool withHoles);
  void reverse();
  double relPos(const AcGePoint2d& p) const;
  void deleteBar();
  void moveEnds(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix, bool viaCarpet,
                int& count, UserRequest& shorterRequest, UserRequest& outsideRequest, UserRequest& warningShown);

  std::vector<BarHolder> m_pieces;
  unsigned long m_descriptor = 0xFFFFFFFFul;
  AcGePoint2d m_realisation1, m_realisation2;
  double m_diameter = -1.0;
  double m_calculatedDiameter = -1.0;
  AcGePoint2d m_pure1, m_pure2;
  bool m_point1IsStaggered = false;
  bool m_point2IsStaggered = false;
};
