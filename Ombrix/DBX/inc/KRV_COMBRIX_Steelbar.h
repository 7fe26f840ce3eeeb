#pragma once
// A bar piece: a straight piece between two points of the carpet plane with
// its diameter and descriptor, shared by the laying rule that made it and
// the realised bars that use it. The segmented piece adds its segmenting
// strategy.
#include "KRV_CRefCount.h"
#include "KRV_CSubEntity.h"

#include "ge/gelnsg2d.h"

#include <vector>

class KRV_COMBRIX_Reinforcement;

class OMBRIX_EXPORT KRV_COMBRIX_Steelbar : public KRV_CSubEntity, public KRV_CRefCountBase {
public:
  KRV_COMBRIX_Steelbar() = default;
  KRV_COMBRIX_Steelbar(KRV_COMBRIX_Carpet* carpet, const AcGePoint2d& start, const AcGePoint2d& end, bool staggered1,
                       bool staggered2, double diameter, KRV_COMBRIX_Reinforcement* owner);
  KRV_COMBRIX_Steelbar(const KRV_COMBRIX_Steelbar&) = default;
  KRV_COMBRIX_Steelbar& operator=(const KRV_COMBRIX_Steelbar&) = default;

  // 0 plain, 1 segmented; any other code a plain piece.
  static KRV_COMBRIX_Steelbar* createBarType(unsigned long type);

  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  // Reads the piece and hands it to the realised bar its descriptor names;
  // connected is false when the realisation has no such bar.
  virtual void dwgInFields(AcDbDwgFiler* filer, int version, bool& connected);
  virtual void dxfInFields(AcDbDxfFiler* filer, int version, bool& connected);
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const override;

  virtual unsigned long barType() const { return 0; }
  virtual bool isSegmented() const { return false; }
  // Draws a bar between the given points with the given diameter as this
  // piece draws itself; true when the drawing was aborted.
  virtual bool drawBarAs(const AcGePoint2d& start, const AcGePoint2d& end, double diameter, AcGiViewportDraw* draw,
                         bool dragging, bool drawSegments);

  void points(AcGePoint2d& start, AcGePoint2d& end) const
  {
    start = m_point1;
    end = m_point2;
  }
  void setPoints(const AcGePoint2d& start, const AcGePoint2d& end)
  {
    m_point1 = start;
    m_point2 = end;
  }
  double length() const { return m_point1.distanceTo(m_point2); }
  AcGeLineSeg2d asSegment() const { return AcGeLineSeg2d(m_point1, m_point2); }
  double diameter() const { return m_diameter; }
  unsigned long descriptor() const { return m_descriptor; }
  void descriptor(unsigned long d) { m_descriptor = d; }
  bool is1Staggered() const { return m_is1Staggered; }
  bool is2Staggered() const { return m_is2Staggered; }
  bool containsAnchorage() const { return m_containsAnchorage; }
  void containsAnchorage(bool contains) { m_containsAnchorage = contains; }
  bool capped() const { return m_capped; }
  bool isCapped() const { return m_capped; }
  void setCapped(bool capped) { m_capped = capped; }
  // 0 when the piece holds its anchorage, else the carpet's anchorage length.
  double anchorageLength() const;
  void mirrorXDirections()
  {
    m_point1.x = -m_point1.x;
    m_point2.x = -m_point2.x;
  }
  KRV_COMBRIX_Reinforcement* owner() const { return m_owner; }
  void owner(KRV_COMBRIX_Reinforcement* laying) { m_owner = laying; }

protected:
  // The owning laying rule marks the piece erased; then the piece, which no
  // holder holds any more, goes.
  void harakiri() override;
  void readCommon(AcDbDwgFiler* filer, int version);
  void readCommon(AcDbDxfFiler* filer, int version);
  void connect(bool& connected);
  bool drawNormalBar(const AcGePoint2d& start, const AcGePoint2d& end, double diameter, AcGiViewportDraw* draw);
  bool drawDamagedBar(const AcGePoint2d& start, const AcGePoint2d& end, double diameter, AcGiViewportDraw* draw,
                      bool dragging);

  AcGePoint2d m_point1;
  AcGePoint2d m_point2;
  double m_diameter = -1.0;
  unsigned long m_descriptor = 0;
  bool m_is1Staggered = false;
  bool m_is2Staggered = false;
  bool m_containsAnchorage = false;
  bool m_capped = false;
  KRV_COMBRIX_Reinforcement* m_owner = nullptr;
};

class OMBRIX_EXPORT KRV_COMBRIX_SegmentedSteelbar : public KRV_COMBRIX_Steelbar {
public:
  KRV_COMBRIX_SegmentedSteelbar() = default;
  using KRV_COMBRIX_Steelbar::KRV_COMBRIX_Steelbar;

  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  void dwgInFields(AcDbDwgFiler* filer, int version, bool& connected) override;
  void dxfInFields(AcDbDxfFiler* filer, int version, bool& connected) override;
  unsigned long barType() const override { return 1; }
  bool isSegmented() const override { return true; }
  bool drawBarAs(const AcGePoint2d& start, const AcGePoint2d& end, double diameter, AcGiViewportDraw* draw,
                 bool dragging, bool drawSegments) override;
  unsigned long strategy() const { return m_strategy; }
  void strategy(unsigned long s) { m_strategy = s; }
  void setStrategy(unsigned long s) { m_strategy = s; }
  // The end points of the segments, two per segment, measured from point 1;
  // withoutOffsets leaves them on the line between the points.
  std::vector<AcGePoint2d> pointsForSegments(bool withoutOffsets) const;

private:
  // Positions, unit direction, side step and display offset of the
  // segments of a piece of the given length.
  std::vector<double> segmentPositions(double length, const AcGeVector2d& unit) const;

  unsigned long m_strategy = 0;
};
