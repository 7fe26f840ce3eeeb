#pragma once
// The carpet's reinforcement area: its outline with bulges and staggers,
// holes, reinforcement areas with required steel areas, the basic values per
// layer and direction, the starting edge and the links to the area
// entity (`KRV_COMBRIX_AreaSpec`) and the slab's area object. Held by the carpet definition
// and filed inside its record.
#include "KRV_CSubEntity.h"

#include "ge/geline2d.h"
#include "win/cstring.h"

#include <list>
#include <utility>
#include <vector>

class AcGeLine2d;

class OMBRIX_EXPORT KRV_COMBRIX_Area : public KRV_CSubEntity {
public:
  struct ControlPoint {
    AcGePoint2d point;
    double bulge = 0.0;
    double stagger = 0.0;
  };
  using Polygon = std::vector<ControlPoint>;

  struct ReinforcementArea {
    Polygon polygon;
    double requiredAs[4] = {0.0, 0.0, 0.0, 0.0};
    unsigned long feTag = 0;
    int kind = 0;
    double parameter1 = 0.0;
    double parameter2 = 0.0;
    int barCount = 0;
    bool upperLayer = false;
    bool xsiDirection = false;
    bool anchorage = false;
    bool exclusive = false;
  };

  KRV_COMBRIX_Area(const CString& concreteMaterial, AcDbObjectId areaSpec);
  KRV_COMBRIX_Area(const KRV_COMBRIX_Area&) = default;
  KRV_COMBRIX_Area& operator=(const KRV_COMBRIX_Area&) = default;
  ~KRV_COMBRIX_Area() override = default;

  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) override;
  // The grips: every outline point, then every point of the reinforcement
  // areas of kind 0.
  void getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>& osnapModes, AcArray<int>& geomIds,
                     const AcGeMatrix3d& matrix, double scale, int& index) const override;
  void moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                        double scale, bool inDatabase, int& index) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const override;

  // The outline and the holes (closed polygons of the carpet plane).
  void setBoundary(const Polygon& outline) { m_boundary = outline; }
  const Polygon& boundary() const { return m_boundary; }
  void setHoles(const std::list<Polygon>& holes) { m_holes = holes; }
  const std::list<Polygon>& holes() const { return m_holes; }
  void setReinforcementAreas(const std::list<ReinforcementArea>& areas) { m_reinforcementAreas = areas; }
  const std::list<ReinforcementArea>& reinforcementAreas() const { return m_reinforcementAreas; }
  std::vector<AcGePoint2d> getBoundaryPts() const;

  AcDbObjectId areaSpecId() const { return m_linkedAreaSpec; }
  CString concreteMaterial() const { return m_concreteMaterial; }
  void setConcreteMaterial(const CString& material) { m_concreteMaterial = material; }
  const AcGeLine2d& getStartingEdge() const { return m_startingEdge; }
  void setStartingEdge(const AcGeLine2d& edge) { m_startingEdge = edge; }
  AcDbObjectId getBaseAreaObject() const { return m_baseAreaObject; }
  void setBaseAreaObject(AcDbObjectId id) { m_baseAreaObject = id; }
  bool feAreasPending() const { return m_feAreasPending; }
  bool useOwnFEArea() const { return m_ownFEArea; }
  void useOwnFEArea(bool own) { m_ownFEArea = own; }
  // Index: 0 upper xsi, 1 upper eta, 2 lower xsi, 3 lower eta.
  void setBasicValues(int index, double requiredAs, double diameter, double spacing);
  double getMaxErfAs(bool lowerLayer, bool xsiDirection) const;
  void getBasicLayingParams(bool lowerLayer, bool xsiDirection, double& first, double& second) const;

  // The farthest distance of the outline along the direction from the line.
  double getExtents(const AcGeLinearEnt2d& line, const AcGeVector2d& direction);
  void getIntersectionPoints(const AcGeLine2d& line, AcGePoint2d& base, AcGeVector2d& direction,
                             std::vector<double>& parameters, bool withHoles) const;
  void calculateStartingEdge(const AcGeVector2d& rollDirection, double barDistance);
  void mirrorXDirections();

  std::uint32_t holeChangeStamp() const { return m_holeChangeStamp; }
  std::uint32_t reinfAreaChangeStamp() const { return m_reinfAreaChangeStamp; }
  void setChangeStamps(std::uint32_t holes, std::uint32_t areas)
  {
    m_holeChangeStamp = holes;
    m_reinfAreaChangeStamp = areas;
  }

private:
  static int layerIndex(bool lowerLayer, bool xsiDirection) { return (lowerLayer ? 2 : 0) + (xsiDirection ? 0 : 1); }

  AcGeLine2d m_startingEdge;
  AcDbObjectId m_boundaryLinetypeId;
  AcDbObjectId m_areaLinetypeId;
  AcDbObjectId m_holeLinetypeId;
  CString m_concreteMaterial;
  bool m_feAreasPending = true;
  Polygon m_boundary;
  double m_basicRequiredAs[4] = {0.0, 0.0, 0.0, 0.0};
  std::pair<double, double> m_basicLayingParams[4] = {};
  bool m_ownFEArea = false;
  std::list<ReinforcementArea> m_reinforcementAreas;
  std::list<Polygon> m_holes;
  AcDbObjectId m_linkedAreaSpec;
  AcDbObjectId m_baseAreaObject;
  std::uint32_t m_holeChangeStamp = 0;
  std::uint32_t m_reinfAreaChangeStamp = 0;
};
