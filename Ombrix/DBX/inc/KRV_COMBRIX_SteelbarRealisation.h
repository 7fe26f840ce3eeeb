#pragma once
// A realised bar of a carpet: its end points, diameter and descriptor, made
// up of the bar pieces it holds through reference-counted holders.
#include "KRV_COMBRIX_Steelbar.h"

#include <vector>

class OMBRIX_EXPORT KRV_COMBRIX_SteelbarRealisation : public KRV_CSubEntity {
public:
  using BarHolder = KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>;

  KRV_COMBRIX_SteelbarRealisation() = default;
  explicit KRV_COMBRIX_SteelbarRealisation(const BarHolder& piece);
  KRV_COMBRIX_SteelbarRealisation(const KRV_COMBRIX_SteelbarRealisation&) = default;
  KRV_COMBRIX_SteelbarRealisation& operator=(const KRV_COMBRIX_SteelbarRealisation&) = default;

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const override;

  void pointsRealisation(AcGePoint2d& start, AcGePoint2d& end) const
  {
    start = m_realisation1;
    end = m_realisation2;
  }
  void pointsAnchorage(AcGePoint2d& start, AcGePoint2d& end) const { pointsRealisation(start, end); }
  void setPoints(const AcGePoint2d& start, const AcGePoint2d& end)
  {
    m_realisation1 = m_pure1 = start;
    m_realisation2 = m_pure2 = end;
  }
  // The stored diameter, else the last of the carpet's allowed diameters.
  double diameter() const;
  void setDiameter(double diameter)
  {
    m_diameter = diameter;
    m_calculatedDiameter = diameter < 0 ? -diameter : diameter;
  }
  unsigned long descriptor() const { return m_descriptor; }
  void descriptor(unsigned long d) { m_descriptor = d; }
  double lengthRealisation() const { return m_realisation1.distanceTo(m_realisation2); }

  void reconnect(const BarHolder& piece) { m_pieces.push_back(piece); }
  void removeAllBars() { m_pieces.clear(); }
  // Marks each living piece erased in its laying rule, then lets go of all.
  void eraseContainedBars();
  const std::vector<BarHolder>& pieces() const { return m_pieces; }
  // Holds at least one piece that is still alive.
  bool holdsPiece() const;
  bool contains(const KRV_COMBRIX_Steelbar* piece) const;

private:
  std::vector<BarHolder> m_pieces;
  unsigned long m_descriptor = 0xFFFFFFFFul;
  AcGePoint2d m_realisation1, m_realisation2;
  double m_diameter = -1.0;
  double m_calculatedDiameter = -1.0;
  AcGePoint2d m_pure1, m_pure2;
};
