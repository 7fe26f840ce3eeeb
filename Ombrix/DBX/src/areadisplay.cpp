// The display of a carpet's area: its outline, the required reinforcement
// written along the outline and in the reinforcement areas, the hatch of
// type-B areas, the holes, and the extents of the outline.
#include "KRV_COMBRIX_Area.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_CMDIDataManager.h"
#include "krvdrawhelpers.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"
#include "om_filing.h"
#include "om_polygon.h"

#include "db/dbdatabase.h"
#include "db/dbhatch.h"
#include "db/dbhostapp.h"
#include "db/dbmtext.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "dbextents.h"
#include "ge/gebbox2d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <cmath>
#include <cstdio>
#include <memory>

using namespace krv::ombrix;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/Area";
// Edges along which the carpets are staggered stand out in this colour.
constexpr Adesk::UInt16 kStaggerColour = 2;

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

// The one text entity of a drawing that writes every required value.
KRV_CDocData<std::shared_ptr<AcDbMText>>& textSlot()
{
  static KRV_CDocData<std::shared_ptr<AcDbMText>> slot{std::shared_ptr<AcDbMText>()};
  return slot;
}

// Whether the layer shows in the draw's viewport.
bool layerShown(AcGiViewportDraw* draw, AcDbObjectId layerId, bool& opened)
{
  AcDbLayerTableRecord* layer = nullptr;
  const Acad::ErrorStatus status = acdbOpenObject(layer, layerId, AcDb::kForRead);
  opened = status == Acad::eOk && layer;
  if (!opened) {
    check(status, kSrc, __LINE__);
    return false;
  }
  bool shown = !layer->isOff() && !layer->isFrozen();
  layer->close();
  const AcDbObjectId viewportId = draw->viewportObjectId();
  // The freeze in a viewport adds to the layer's own state and is asked only for a layer that is
  // otherwise visible. If the viewport cannot be opened, the layer's own state decides.
  if (shown && viewportId.isValid()) {
    AcDbViewport* viewport = nullptr;
    if (acdbOpenObject(viewport, viewportId, AcDb::kForRead) == Acad::eOk && viewport) {
      shown = !viewport->isLayerFrozenInViewport(layerId);
      viewport->close();
    }
  }
  return shown;
}

// Only 1 switches a setting on; any other value, nonzero ones included, counts as off.
bool on(int value) { return value == 1; }
}  // namespace

// Returns true when the drawing was broken off and false when it ran through. The traits are saved
// first because the helpers change colour, linetype and scale as they go.
bool KRV_COMBRIX_Area::worldDraw(AcGiViewportDraw* draw, bool, double twistAngle, const Def& record, double scale)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const Adesk::UInt16 savedColour = traits.color();
  const AcDbObjectId savedLinetype = traits.lineTypeId();
  const double savedScale = traits.lineTypeScale();
  const KRV_COMBRIX_Properties& props = KRV_COMBRIX_Properties::instance();
  // The linetypes drawn with are the settings' of now; the ones the record
  // holds stay as they were read, since drawing changes nothing filed.
  traits.setLineType(props.boundaryLinetype());
  traits.setLineTypeScale(props.boundaryLinetypeScale());
  traits.setColor(props.boundaryColor().colorIndex());
  // The outline is drawn here only while there is no valid base area object. This happens before
  // the switch to the boundary layer, so it does not depend on that layer being visible.
  if (!getEffectiveBaseAreaObject().isValid() && drawArea(draw, m_boundary, 0, twistAngle, scale, false, -1))
    return true;
  // The configured layer, or the common layer while it does not exist.
  const AcDbObjectId layerId = props.boundaryAreaLayer();
  bool opened = false;
  const bool shown = layerShown(draw, layerId, opened);
  if (!opened) return false;
  if (shown) {
    traits.setLayer(layerId);
    std::vector<TextArea> rectangles;
    if (on(record.m_checkPlan)) {
      if (worldDrawBoundary(draw, twistAngle, record, scale, rectangles)) return true;
      const bool everyArea = getCarpet() && getCarpet()->usesOldAreas();
      int k = 0;
      // The loop runs over a copy, so a change to the member list during drawing cannot invalidate
      // its iterator.
      const AreaList areas = m_reinforcementAreas;
      for (const ReinforcementArea& area : areas) {
        if (!everyArea && area.kind != 1) continue;
        // k counts the areas let through, not their positions in the list. If only kind 1 is shown
        // and the first area is of kind 2, the second one gets the marker with offset 0.
        const int marker = KRV_COMBRIX_Carpet::areaMarkers() + k;
        traits.setSelectionMarker(marker);
        if (worldDrawArea(area, draw, twistAngle, record, scale, k, marker, rectangles)) return true;
        ++k;
      }
    }
  }
  // Holes depend neither on the visibility of the boundary layer nor on the plan setting, but a
  // carpet that does not use the old areas leaves them out.
  if ((!getCarpet() || getCarpet()->usesOldAreas()) && worldDrawHoles(draw, twistAngle, scale)) return true;
  traits.setSelectionMarker(1);
  traits.setLineType(savedLinetype);
  traits.setColor(savedColour);
  traits.setLineTypeScale(savedScale);
  return false;
}

// Writes up to four labels along the same outline, one for each layer and direction switched on.
// The rectangles are handed on so that later labels make way for earlier ones.
bool KRV_COMBRIX_Area::worldDrawBoundary(AcGiViewportDraw* draw, double angle, const Def& record, double scale,
                                         std::vector<TextArea>& rectangles) const
{
  for (bool lower : {false, true}) {
    if (!on(lower ? record.m_lowerLayer : record.m_upperLayer)) continue;
    if (on(record.m_etaDirection) &&
        drawErfAs(draw, m_boundary, getBasicErfAs(lower, false), angle, scale, rectangles))
      return true;
    if (on(record.m_xsiDirection) &&
        drawErfAs(draw, m_boundary, getBasicErfAs(lower, true), angle, scale, rectangles))
      return true;
  }
  return false;
}

// Goes through the four combinations of layer and direction, and draws the outline once, just
// before the first label that is needed. An area with nothing to show leaves no outline either.
bool KRV_COMBRIX_Area::worldDrawArea(const ReinforcementArea& area, AcGiViewportDraw* draw, double angle,
                                     const Def& record, double scale, int index, int marker,
                                     std::vector<TextArea>& rectangles)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setLineType(KRV_COMBRIX_Properties::instance().definitionLinetype());
  traits.setLineTypeScale(KRV_COMBRIX_Properties::instance().boundaryHoleLinetypeScale());
  bool drawn = false;
  for (bool lower : {false, true})
    for (bool xsi : {false, true}) {
      if (!on(lower ? record.m_lowerLayer : record.m_upperLayer) ||
          !on(xsi ? record.m_xsiDirection : record.m_etaDirection))
        continue;
      const double value = area.requiredAs[layerIndex(lower, xsi)];
      // Only what exceeds the basic value is shown: with a basic value of 5.0, an area requiring
      // 7.5 appears and one requiring 5.0 does not. Areas of kind 2 appear in any case.
      if (!(value - getBasicErfAs(lower, xsi) > kZeroTol || area.kind == 2)) continue;
      if (!drawn) {
        drawn = true;
        if (drawArea(draw, area.polygon, index, angle, scale, area.kind == 2, marker)) return true;
      }
      if (drawErfAs(draw, area.polygon, value, angle, scale, rectangles)) return true;
    }
  return false;
}

bool KRV_COMBRIX_Area::worldDrawHoles(AcGiViewportDraw* draw, double angle, double scale)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(KRV_COMBRIX_Properties::instance().boundaryHoleColor().colorIndex());
  traits.setLineTypeScale(KRV_COMBRIX_Properties::instance().boundaryHoleLinetypeScale());
  traits.setLineType(KRV_COMBRIX_Properties::instance().definitionLinetype());
  int k = 0;
  for (const Polygon& hole : m_holes) {
    traits.setSelectionMarker(KRV_COMBRIX_Carpet::holeMarkers() + k++);
    // The last argument makes drawArea keep the hole colour set above instead of taking the
    // boundary colour.
    if (drawArea(draw, hole, 0, angle, scale, false, -1, true)) return true;
  }
  return false;
}

// Draws the closed outline edge by edge, with the hatch first if wanted. The marker is used only
// together with the hatch; otherwise the one set by the caller stays in force.
bool KRV_COMBRIX_Area::drawArea(AcGiViewportDraw* draw, const std::vector<ControlPoint>& points, int, double, double,
                                bool hatch, int marker, bool holeColour) const
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const bool dragging = draw->isDragging();
  traits.setLineWeight(AcDb::kLnWt018);
  const Adesk::UInt16 savedColour = traits.color();
  // Hole outlines keep the hole colour set before them.
  const Adesk::UInt16 boundaryColour =
      holeColour ? savedColour : KRV_COMBRIX_Properties::instance().boundaryColor().colorIndex();
  traits.setColor(boundaryColour);
  const std::size_t n = points.size();
  // Outlines with fewer than four points get their edges but no hatch.
  if (hatch && n >= 4) {
    AcDbHatch fill;
    check(fill.setNormal(AcGeVector3d::kZAxis), kSrc, __LINE__);
    check(fill.setElevation(0.0), kSrc, __LINE__);
    check(fill.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), kSrc, __LINE__);
    check(fill.setHatchStyle(AcDbHatch::kOuter), kSrc, __LINE__);
    check(fill.setPatternScale(0.1), kSrc, __LINE__);
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    for (const ControlPoint& cp : points) {
      vertices.append(cp.point);
      bulges.append(cp.bulge);
    }
    // The hatch loop is closed by repeating its first vertex, while the edges below close through
    // the index modulo n.
    vertices.append(points.front().point);
    bulges.append(points.front().bulge);
    check(fill.appendLoop(AcDbHatch::kExternal, vertices, bulges), kSrc, __LINE__);
    check(fill.evaluateHatch(), kSrc, __LINE__);
    const AcDbObjectId layer = traits.layerId();
    if (layer.isValid()) check(fill.setLayer(layer), kSrc, __LINE__);
    draw->geometry().draw(&fill);
    // Layer and marker are set again after the hatch, so that the edges that follow lie on the
    // same layer and answer to this area's marker.
    traits.setLayer(layer);
    traits.setSelectionMarker(marker);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& a = points[i].point;
    const AcGePoint2d& b = points[(i + 1) % n].point;
    // Applies to this one edge; the boundary colour is put back at the end of each pass.
    if (std::fabs(points[i].stagger) > kZeroTol) traits.setColor(kStaggerColour);
    bool aborted = false;
    if (std::fabs(points[i].bulge) < kZeroTol || a.isEqualTo(b)) {
      const AcGePoint3d line[2] = {AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0)};
      aborted = draw->geometry().polyline(2, line);
    } else {
      const AcGeCircArc2d arc(a, b, points[i].bulge, Adesk::kFalse);
      // Drawn counter-clockwise: a clockwise arc from its end.
      const AcGePoint2d start = arc.isClockWise() ? b : a;
      const AcGePoint2d c = arc.center();
      // The sweep is taken about +Z. A clockwise arc from a to b covers the same points as a
      // counter-clockwise one from b to a, hence the start vector chosen above.
      aborted = draw->geometry().circularArc(AcGePoint3d(c.x, c.y, 0.0), arc.radius(), AcGeVector3d::kZAxis,
                                             AcGeVector3d(start.x - c.x, start.y - c.y, 0.0),
                                             arc.endAng() - arc.startAng());
    }
    // A request to stop is followed only while dragging; otherwise the outline is drawn to its
    // end.
    if (aborted && dragging) return true;
    traits.setColor(boundaryColour);
  }
  traits.setColor(savedColour);
  return false;
}

// Writes the value beside the edge that lies lowest in the view, moves it sideways until it is
// free of earlier labels, and records its place. It reports no abort, so the result is false on
// every path.
bool KRV_COMBRIX_Area::drawErfAs(AcGiViewportDraw* draw, const std::vector<ControlPoint>& points, double value,
                                 double angle, double scale, std::vector<TextArea>& rectangles) const
{
  // A required-steel value that cannot be shown draws no label at all.
  const CString contents = krv_labelText(L"%.1f", value);
  if (value < kZeroTol || points.size() < 2 || contents.IsEmpty()) return false;
  AcGeMatrix3d m;
  draw->geometry().getModelToWorldTransform(m);
  const std::size_t n = points.size();
  // Begins with the point a third of the way along the first edge; the loop moves it to an edge
  // whose third point lies lower.
  AcGePoint2d anchor = points[0].point + (points[1].point - points[0].point) / 3.0;
  AcGeVector2d direction = points[1].point - points[0].point;
  for (std::size_t i = 0; i < n; ++i) {
    if (points[i].bulge >= kZeroTol) continue;
    const AcGeVector2d edge = points[(i + 1) % n].point - points[i].point;
    const AcGePoint2d third = points[i].point + edge / 3.0;
    // Only the difference of two points is transformed, so the shift of the matrix plays no part.
    // For the corners (10,10), (0,10), (0,0), (10,0) and no rotation, the anchor goes from
    // (6.67,10) over (0,6.67) to (3.33,0).
    const AcGeVector3d towards = m * rewriteVector(third - anchor);
    if (towards.y < -kZeroTol) {
      anchor = third;
      direction = edge;
    }
  }
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  // Seen from behind, the normal is turned round so that the text faces the viewer.
  if ((m * AcGeVector3d::kZAxis).dotProduct(AcGeVector3d::kZAxis) < 0) normal = -normal;
  double textAngle = AcGeVector3d::kXAxis.angleTo(m * rewriteVector(direction), m * normal) + angle;
  textAngle = krv_wmod(textAngle);
  // Where krv_ang1 yields a different angle, the text runs along the same edge in the opposite
  // direction.
  if (std::fabs(textAngle - krv_wmod(krv_ang1(textAngle))) > kZeroTol) direction = -direction;

  std::shared_ptr<AcDbMText>& text = textSlot().get();
  if (!text) text = std::make_shared<AcDbMText>();
  const KRV_COMBRIX_Properties& props = KRV_COMBRIX_Properties::instance();
  // The height shrinks as the scale grows: 3 at a scale of 0.01 gives 3 / 10 = 0.3. A scale of
  // zero would divide by zero, so 0.02 takes its place.
  const double h = props.boundaryTextHeight() / ((scale > kZeroTol ? scale : 0.02) * 1000.0);
  text->setContents(contents.GetString());
  const AcDbObjectId style = props.definitionTextStyle();
  if (style.isValid()) check(text->setTextStyle(style), kSrc, __LINE__);
  check(text->setColorIndex(props.definitionColor().colorIndex()), kSrc, __LINE__);
  check(text->setTextHeight(h), kSrc, __LINE__);
  check(text->setNormal(normal), kSrc, __LINE__);
  // The size can be measured only now, as it depends on the contents, style and height set above.
  const double e = text->actualWidth();
  const double t = text->actualHeight();
  // The rectangle stays parallel to the axes whatever the direction of the text, and is 1.4 text
  // widths wide to leave some room at both ends.
  auto candidateAt = [&](const AcGePoint2d& p) { return TextArea(p.x - 0.7 * e, p.x + 0.7 * e, p.y + h, p.y + h + t); };
  TextArea candidate = candidateAt(anchor);
  int side = 0;  // -1 left, +1 right
  // Every move passes one rectangle for good, so there are at most as many
  // moves as rectangles.
  for (std::size_t moves = 0; moves <= rectangles.size(); ++moves) {
    const TextArea* hit = nullptr;
    for (const TextArea& other : rectangles)
      if (candidate.collidesWith(other)) {
        hit = &other;
        break;
      }
    if (!hit) break;
    // The side is chosen at the first collision and then kept, otherwise the label could go back
    // and forth between two rectangles.
    if (side == 0) side = (candidate.maxX - hit->maxX) > (candidate.minX - hit->minX) ? -1 : 1;
    // The rectangle reaches 0.7 e to each side, so a step of 0.8 e leaves a gap of 0.1 e. With e =
    // 10 and an obstacle ending at 20, the anchor goes to 28 and the rectangle starts at 21.
    anchor.x = side < 0 ? hit->minX - 0.8 * e : hit->maxX + 0.8 * e;
    candidate = candidateAt(anchor);
  }
  rectangles.push_back(candidate);
  const AcGeVector3d dir3 = rewriteVector(direction).normal();
  check(text->setDirection(dir3), kSrc, __LINE__);
  const AcDbObjectId layer = draw->subEntityTraits().layerId();
  if (layer.isValid()) check(text->setLayer(layer), kSrc, __LINE__);
  check(text->setAttachment(AcDbMText::kMiddleCenter), kSrc, __LINE__);
  // The cross product points to the left of the writing direction: with the normal +Z and text
  // along +X, the label is lifted by h in +Y, off the edge.
  check(text->setLocation(rewritePoint(anchor) + normal.crossProduct(dir3).normal() * h), kSrc, __LINE__);
  draw->geometry().draw(text.get());
  return false;
}

// Adds to the extents passed in and does not reset them, so an empty outline leaves them as they
// were.
void KRV_COMBRIX_Area::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix, const Def&, double) const
{
  const std::size_t n = m_boundary.size();
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& a = m_boundary[i].point;
    const AcGePoint2d& b = m_boundary[(i + 1) % n].point;
    if (std::fabs(m_boundary[i].bulge) < kZeroTol || a.isEqualTo(b)) {
      // The start is enough for a straight edge, since its end is added as the start of the next
      // one.
      extents.addPoint(matrix * rewritePoint(a));
      continue;
    }
    const AcGeCircArc2d arc(a, b, m_boundary[i].bulge, Adesk::kFalse);
    AcGePoint2d base;
    AcGeVector2d side1, side2;
    arc.boundBlock().getBasePoint(base, side1, side2);
    // All four corners of the block are transformed one by one, because the matrix may rotate it.
    // The extents then surely enclose the arc, though they may be somewhat larger.
    for (const AcGePoint2d& p : {base, base + side1, base + side2, base + side1 + side2})
      extents.addPoint(matrix * rewritePoint(p));
  }
}
