/*
 * Keeps a strap as its two end points only, while drawing and extents take the display record and
 * viewport scale from the caller on each call.
 */
#pragma once
// One belt of a carpet: a straight strap between two points of the carpet
// plane, drawn shifted by the definition's visual bar offset.
#include "KRV_CSubEntity.h"

class OMBRIX_EXPORT KRV_COMBRIX_Interconnect : public KRV_CSubEntity {
public:
  KRV_COMBRIX_Interconnect() = default;
  KRV_COMBRIX_Interconnect(const AcGePoint2d& start, const AcGePoint2d& end) : m_startPoint(start), m_endPoint(end) {}
  KRV_COMBRIX_Interconnect(const KRV_COMBRIX_Interconnect&) = default;
  KRV_COMBRIX_Interconnect& operator=(const KRV_COMBRIX_Interconnect&) = default;
  ~KRV_COMBRIX_Interconnect() override = default;

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const override;

  // Both arguments are overwritten with the stored points, without the visual offset used in
  // drawing.
  void getPoints(AcGePoint2d& start, AcGePoint2d& end) const
  {
    start = m_startPoint;
    end = m_endPoint;
  }
  double length() const { return m_startPoint.distanceTo(m_endPoint); }
  // Reflects across the y axis: (2,1)-(5,1) becomes (-2,1)-(-5,1). Start and end keep their roles,
  // the length stays the same, and a second call restores the belt.
  void mirrorXDirections()
  {
    m_startPoint.x = -m_startPoint.x;
    m_endPoint.x = -m_endPoint.x;
  }

private:
  // Both points begin at the origin, so a default-constructed belt has length 0 until it is read
  // or assigned.
  AcGePoint2d m_startPoint;
  AcGePoint2d m_endPoint;
};
