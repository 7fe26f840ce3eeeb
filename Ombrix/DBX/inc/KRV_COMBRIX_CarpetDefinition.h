#pragma once
// Where and how a carpet lies in its plane: the definition line, roll
// direction, edges, overlaps, base line, area, naming scheme, the places of
// arrow, roll symbol and name, and the belts. Its geometry, symbols and
// plans are in definitiongeometry.cpp, symbols.cpp and plans.cpp.
#include "KRV_COMBRIX_Area.h"
#include "KRV_COMBRIX_CarpetName.h"
#include "KRV_COMBRIX_Interconnect.h"

#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"

#include <optional>
#include <vector>

class OMBRIX_EXPORT KRV_COMBRIX_CarpetDefinition : public KRV_CSubEntity {
public:
  using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

  KRV_COMBRIX_CarpetDefinition();
  KRV_COMBRIX_CarpetDefinition(const KRV_COMBRIX_Area& area, KRV_COMBRIX_CarpetName* name,
                               const AcGeVector2d& rollDirection);
  KRV_COMBRIX_CarpetDefinition(const KRV_COMBRIX_CarpetDefinition& other);
  KRV_COMBRIX_CarpetDefinition& operator=(const KRV_COMBRIX_CarpetDefinition& other);
  ~KRV_COMBRIX_CarpetDefinition() override;

  void setCarpet(KRV_COMBRIX_Carpet* carpet) override;
  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle, const Def& record,
                 double viewportScale) override;
  bool worldDrawTop(AcGiViewportDraw* draw, bool dragging, double twistAngle, const Def& record,
                    double viewportScale);
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix, const Def& record,
                      double viewportScale) const override;
  void getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>& osnapModes, AcArray<int>& geomIds,
                     const AcGeMatrix3d& matrix, double scale, int& index) const override;
  void moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                        double scale, bool inDatabase, int& index) override;
  void list(const AcGeMatrix3d& matrix) const override;

  // Setters
  void setArea(const KRV_COMBRIX_Area& area);
  void setCarpetNumber(unsigned long number);
  void setDefinitionLine(const AcGePoint2d& p, const AcGeVector2d& d);
  void setEdges(double left, double right);
  // The audit's rule for the edges the carpet's audit gives: a repairing
  // audit sets them with their belts anew, unsaid; more belt lines between
  // them than a carpet lays are found, left as they are, with one line (a
  // checking audit finds that of the edges it would set).
  void auditEdges(AcDbAuditInfo* info, double left, double right);
  void setStartOfInterconnects(double x);
  void leftOverlapLength(double v) { m_leftOverlapLength = v; }
  void rightOverlapLength(double v) { m_rightOverlapLength = v; }
  void visualBarOffset(double v) { m_visualBarOffset = v; }
  void setParameters(const AcGeLineSeg2d& baseLine, const AcGePoint2d& p, const AcGeVector2d& d, double left,
                     double right);
  void updateParameters(const AcGeLineSeg2d& baseLine, const AcGePoint2d& p, const AcGeVector2d& d, double left,
                        double right, bool keepStartOfInterconnects);

  // Accessors
  AcGeVector2d rollDirection() const { return m_rollDirection; }
  AcGeVector2d definitionDirection() const { return m_definitionDirection; }
  AcGeLine2d definitionLine() const;
  void definitionLine(AcGePoint2d& p, AcGeVector2d& d) const
  {
    p = m_definitionPoint;
    d = m_definitionDirection;
  }
  AcGePoint2d definitionPoint() const { return m_definitionPoint; }
  double leftEdge() const { return m_leftEdge; }
  double rightEdge() const { return m_rightEdge; }
  double carpetWidth() const;
  double carpetLength() const { return m_carpetLength; }
  double leftOverlapLength() const { return m_leftOverlapLength; }
  double rightOverlapLength() const { return m_rightOverlapLength; }
  double visualBarOffset() const { return m_visualBarOffset; }
  double startOfInterconnects() const { return m_startOfInterconnects; }
  AcGeVector2d visualBarOffsetVector() const { return m_rollDirection * m_visualBarOffset; }
  int numberOfInterconnects() const { return static_cast<int>(m_interconnects.size()); }
  const std::vector<KRV_COMBRIX_Interconnect>& interconnects() const { return m_interconnects; }
  const AcGeLineSeg2d& baseLine() const { return m_baseLine; }
  KRV_COMBRIX_Area& getArea() { return m_area; }
  const KRV_COMBRIX_Area& getArea() const { return m_area; }
  KRV_COMBRIX_CarpetName* getCarpetName() { return m_carpetName; }
  const KRV_COMBRIX_CarpetName* getCarpetName() const { return m_carpetName; }
  CString getCarpetNameText() const;
  CString elementName() const;
  unsigned long carpetNumber() const;
  static CString nonPlottableLayer() { return L"KRV_OMBRIX_NP"; }
  AcDbObjectId rollSymbolBlock() const { return m_rollSymbolBlock; }
  AcDbObjectId baseLineLinetype() const { return m_baseLineLinetype; }
  AcGePoint2d arrowPoint() const { return m_arrowPoint; }
  double rollSymbolPosition() const { return m_rollSymbolPosition; }
  AcGePoint2d textPosition() const { return m_textPosition; }
  bool textPositionSet() const { return m_textPositionSet; }
  // Places the text by hand and the roll symbol (for the creating side).
  void setRollSymbolPosition(double position) { m_rollSymbolPosition = position; }

  // Geometry
  double pointToRelPos(const AcGePoint2d& pt) const;
  AcGePoint2d relPosToPoint(double x) const { return m_definitionPoint + m_definitionDirection * x; }
  bool relPosInCarpet(double x) const;
  double relPosOfArrow() const { return pointToRelPos(m_arrowPoint); }
  AcGePoint2d pointOnLeftEdge() const { return relPosToPoint(m_leftEdge); }
  AcGePoint2d pointOnRightEdge() const { return relPosToPoint(m_rightEdge); }
  AcGeLineSeg2d getCentralAxis(bool alongRollDirection) const;
  bool isInsideCarpetRect(const AcGePoint2d& pt) const;
  void calculateInterconnects(const AcGeMatrix3d& matrix);
  // The relative positions of the belt lines, one belt distance apart from
  // the start of belts on; none without a positive belt distance or when
  // more lines than kMaxBeltLines would lie between the edges.
  std::vector<double> positionOfInterconnects() const;
  static constexpr double kMaxBeltLines = 65536;
  bool tooManyBeltLines() const;
  std::vector<double> interconnectsLengths() const;
  void calculateStartingEdge();
  bool barConnected(const AcGePoint2d& a, const AcGePoint2d& b) const;
  bool barToNearToBelt(const AcGePoint2d& a, const AcGePoint2d& b) const;
  void mirrorXDirections();
  void swapRollDirection();

private:
  // Tells the command line that the carpet has no belts for too many lines.
  void reportTooManyBeltLines() const;
  // Whether more lines than kMaxBeltLines would lie between these edges
  // from this start of belts on.
  bool tooManyBeltLines(double left, double right, double start) const;
  // The start of belts that keeps the belts where they are in the plane
  // when the left edge moves to `left`.
  double startForLeftEdge(double left) const;
  // The edges set and their belts laid, unsaid.
  void placeEdges(double left, double right);
  void layInterconnects();
  void initBlock();
  AcGePoint2d getArrowBasePoint() const;
  double beltDistance() const;

  bool worldDrawOverviewPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle, const Def& record,
                             double viewportScale, bool topPass);
  bool worldDrawLayingPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle, const Def& record,
                           double viewportScale, bool topPass);
  bool worldDrawCheckPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle, const Def& record,
                          double viewportScale, bool topPass);
  bool worldDrawProductionPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle, const Def& record,
                               double viewportScale, bool topPass);
  bool beltLayerShown(AcGiViewportDraw* draw) const;

  bool drawBaseLine(AcGiViewportDraw* draw);
  bool drawArrow(AcGiViewportDraw* draw, const AcGePoint2d& from, const AcGePoint2d& to);
  bool drawRollSymbol(AcGiViewportDraw* draw, const AcGePoint2d& base, double viewportScale);
  bool drawText(AcGiViewportDraw* draw, double twistAngle, double viewportScale);
  double drawTextAtPnt(AcGiViewportDraw* draw, double twistAngle, const AcGePoint2d& point, bool centred,
                       const AcGeVector2d& direction, double height, AcDbObjectId textStyle,
                       AcDb::LineWeight lineWeight, const CString& text, bool);
  bool drawStartOfCarpetSymbol(AcGiViewportDraw* draw, double twistAngle, double viewportScale);
  bool drawInterconnects(AcGiViewportDraw* draw, double twistAngle, const Def& record, double viewportScale);
  void baseLineGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix) const;
  void arrowGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix) const;
  void rollSymbolGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix, double viewportScale) const;
  void textGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix, double viewportScale) const;
  void startOfCarpetSymbolGeomExt(AcDbExtents& extents, const AcGeMatrix3d& matrix, double viewportScale) const;
  // Where the name stands: the user's place, else the default place the
  // last draw worked out.
  AcGePoint2d textPlace() const;

  AcGeVector2d m_rollDirection;
  AcGePoint2d m_definitionPoint;
  AcGeVector2d m_definitionDirection;
  double m_leftEdge = 0.0;
  double m_rightEdge = 0.0;
  double m_leftOverlapLength = 0.0;
  double m_rightOverlapLength = 0.0;
  AcGeLineSeg2d m_baseLine;
  KRV_COMBRIX_Area m_area;
  KRV_COMBRIX_CarpetName* m_carpetName = nullptr;
  double m_visualBarOffset = 0.0;
  AcDbObjectId m_rollSymbolBlock;
  AcDbObjectId m_baseLineLinetype;
  AcGePoint2d m_arrowPoint;
  double m_carpetLength = 0.0;
  double m_rollSymbolPosition = 0.0;
  AcGePoint2d m_textPosition;
  bool m_textPositionSet = false;
  // The default place of the name as the last draw worked it out; kept
  // apart from the filed place, so that drawing changes nothing filed.
  std::optional<AcGePoint2d> m_drawnTextPosition;
  double m_startOfInterconnects = 0.0;
  std::vector<KRV_COMBRIX_Interconnect> m_interconnects;
};
