#pragma once
// What a carpet really consists of: the realised bars sorted into slots of
// the grid, the position management, the label sets per drawing scale, the
// weight and the gap slots.
#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_COMBRIX_SteelbarRealisation.h"

#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

class KRV_COMBRIX_Reinforcement;

class OMBRIX_EXPORT KRV_COMBRIX_CarpetRealisation : public KRV_CSubEntity {
public:
  using LabelSet = std::pair<double, std::multimap<int, KRV_COMBRIX_PositionLabel>>;

  KRV_COMBRIX_CarpetRealisation() = default;
  explicit KRV_COMBRIX_CarpetRealisation(const AcGeVector2d& rollDirection);
  KRV_COMBRIX_CarpetRealisation(const KRV_COMBRIX_CarpetRealisation&) = default;
  KRV_COMBRIX_CarpetRealisation& operator=(const KRV_COMBRIX_CarpetRealisation&) = default;

  void setCarpet(KRV_COMBRIX_Carpet* carpet) override;
  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const override;
  void getGeomExtentsWithoutLabels(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                   const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const;
  void list(const AcGeMatrix3d& matrix) const override;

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

  // Appends a realised bar in the given slot (made as needed); its
  // descriptor.
  unsigned long addBar(const KRV_COMBRIX_SteelbarRealisation& bar, std::uint32_t slot);
  const std::vector<KRV_COMBRIX_SteelbarRealisation>& bars() const { return m_bars; }
  KRV_COMBRIX_SteelbarRealisation& bar(unsigned long descriptor) { return m_bars.at(descriptor); }
  bool reconnectBar(unsigned long descriptor, const KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>& piece);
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
  void getIntersectionPoints(const AcGeLinearEnt2d& line, AcGePoint2d& base, AcGeVector2d& direction,
                             std::vector<double>& parameters) const;
  void startOfCarpetChanged(const AcGeVector2d& shift);
  double getRealCarpetLength() const;

private:
  void retractBar(unsigned long descriptor);
  void eraseDescriptor(unsigned long descriptor);
  void removeBarFromPositionList(unsigned long descriptor);
  void removePositionFromLabels(int position, int moved);
  void exchangeDescriptorInPositionList(unsigned long from, unsigned long to);
  bool validNumber(int number) const { return number >= 100 && number < 100 + int(m_bars.size()); }

  double m_grid = 0.0;
  std::vector<KRV_COMBRIX_SteelbarRealisation> m_bars;
  std::vector<std::vector<std::uint32_t>> m_rawLayout;
  KRV_COMBRIX_PositionManagement m_positionManagement;
  std::list<LabelSet> m_labelSets;
  double m_weight = 0.0;
  AcGeVector2d m_rollDirection;
  std::set<std::uint32_t> m_gaps;
  bool m_staggeringIsOffset = false;
};
