// The carpet definition's share of the display: the geometry and top
// passes, the overview, laying, check and production plans, and the
// definition's extents per plan.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

#include <cmath>

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "CarpetDefinition";
constexpr double kPosTol = 2.220446049250313e-10;

// The traits a plan changes, put back when it is done.
struct SavedTraits {
  // Takes the traits at the moment it is made, so it has to stand before the first trait a plan
  // sets. Otherwise the plan's own value would be put back.
  explicit SavedTraits(AcGiSubEntityTraits& t)
      : traits(t), colour(t.color()), layer(t.layerId()), linetype(t.lineTypeId()), weight(t.lineWeight())
  {
  }
  // Not done by a destructor: a plan has to call it itself at its regular end, and a new exit has
  // to decide what it puts back.
  void restore() const
  {
    traits.setLineType(linetype);
    traits.setLineWeight(weight);
    traits.setColor(colour);
    traits.setLayer(layer);
  }
  // For exits in the middle of a plan, after a drawing call asked to stop. Only the layer goes
  // back; colour, linetype and line weight stay as last set.
  void restoreLayer() const { traits.setLayer(layer); }
  // A reference to the traits of the running draw, so the object must not outlive that draw call.
  AcGiSubEntityTraits& traits;
  Adesk::UInt16 colour;
  AcDbObjectId layer;
  AcDbObjectId linetype;
  AcDb::LineWeight weight;
};

// Draws in the plane z = 0. The result is that of the geometry call, where true means that the
// host wants the drawing to be broken off.
bool line(AcGiViewportDraw* draw, const AcGePoint2d& a, const AcGePoint2d& b)
{
  const AcGePoint3d points[2] = {AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0)};
  return draw->geometry().polyline(2, points);
}
}  // namespace

// The lower pass. The switches are independent, so one record can have several plans drawn over
// each other in this order. True means broken off, and the plans after that point are then left
// out; false means that all requested plans were drawn.
bool KRV_COMBRIX_CarpetDefinition::worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                             const Def& record, double v)
{
  if (record.m_productionPlan == 1 && worldDrawProductionPlan(draw, dragging, twistAngle, record, v, false)) return true;
  if (record.m_layingPlan == 1 && worldDrawLayingPlan(draw, dragging, twistAngle, record, v, false)) return true;
  if (record.m_checkPlan == 1 && worldDrawCheckPlan(draw, dragging, twistAngle, record, v, false)) return true;
  if (record.isOverview() && worldDrawOverviewPlan(draw, dragging, twistAngle, record, v, false)) return true;
  return false;
}

// The pass for what has to lie above the geometry: symbols and texts. The production plan adds
// only its start symbol here, drawn directly with the boundary traits, while the other plans run
// again with topPass set and skip their geometry.
bool KRV_COMBRIX_CarpetDefinition::worldDrawTop(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                                const Def& record, double v)
{
  const KRV_COMBRIX_Properties& p = getProperties();
  if (record.m_productionPlan == 1) {
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    const SavedTraits saved(traits);
    traits.setColor(p.boundaryColor().colorIndex());
    traits.setLineWeight(p.boundaryLineWeight());
    traits.setLineType(p.boundaryLinetype());
    traits.setLayer(p.boundaryLayer());
    if (drawStartOfCarpetSymbol(draw, twistAngle, v)) {
      saved.restoreLayer();
      return true;
    }
    // Puts the traits back before the next plan, which would otherwise save the boundary traits as
    // if they were the entity's own.
    saved.restore();
  }
  if (record.m_layingPlan == 1 && worldDrawLayingPlan(draw, dragging, twistAngle, record, v, true)) return true;
  if (record.m_checkPlan == 1 && worldDrawCheckPlan(draw, dragging, twistAngle, record, v, true)) return true;
  if (record.isOverview() && worldDrawOverviewPlan(draw, dragging, twistAngle, record, v, true)) return true;
  return false;
}

// One routine for both passes: the lower one draws area, base line and arrow, the upper one only
// the text. The traits are set in both, so each pass finds the right ones whatever the other did.
bool KRV_COMBRIX_CarpetDefinition::worldDrawOverviewPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                                         const Def& record, double v, bool topPass)
{
  const KRV_COMBRIX_Properties& p = getProperties();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const SavedTraits saved(traits);
  traits.setLineWeight(p.boundaryLineWeight());
  if (!topPass && m_area.worldDraw(draw, dragging, twistAngle, record, v)) return true;
  traits.setColor(p.definitionColor().colorIndex());
  traits.setLineWeight(p.definitionLineWeight());
  traits.setLineType(p.interconnectsLinetype());
  if (!topPass && drawBaseLine(draw)) return true;
  const AcGePoint2d from = getArrowBasePoint();
  // The arrow runs from its base point along the roll direction for the carpet's length. With base
  // (2, 3), direction (1, 0) and length 5 it ends at (7, 3); the length is right only as long as
  // the direction is a unit vector.
  if (!topPass && drawArrow(draw, from, from + m_rollDirection * m_carpetLength)) return true;
  traits.setLineWeight(p.labelLineWeight());
  traits.setColor(p.definitionTextColor().colorIndex());
  if (topPass) drawText(draw, twistAngle, v);
  saved.restore();
  return false;
}

// Like the overview, but with layers of its own for boundary and definition, and with the roll
// symbol in the upper pass. Because the layer is changed before the first drawing call, each early
// exit puts it back.
bool KRV_COMBRIX_CarpetDefinition::worldDrawLayingPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                                       const Def& record, double v, bool topPass)
{
  const KRV_COMBRIX_Properties& p = getProperties();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const SavedTraits saved(traits);
  traits.setLineWeight(p.boundaryLineWeight());
  traits.setLayer(p.boundaryLayer());
  if (!topPass && m_area.worldDraw(draw, dragging, twistAngle, record, v)) {
    saved.restoreLayer();
    return true;
  }
  traits.setColor(p.definitionColor().colorIndex());
  traits.setLineWeight(p.definitionLineWeight());
  // Applies to base line, arrow and roll symbol as well, not just to the text.
  traits.setLayer(p.definitionTextLayer());
  if (!topPass && drawBaseLine(draw)) {
    saved.restoreLayer();
    return true;
  }
  traits.setLineType(p.interconnectsLinetype());
  const AcGePoint2d from = getArrowBasePoint();
  if (!topPass && drawArrow(draw, from, from + m_rollDirection * m_carpetLength)) {
    saved.restoreLayer();
    return true;
  }
  traits.setLineWeight(p.labelLineWeight());
  traits.setColor(p.definitionTextColor().colorIndex());
  if (topPass) drawRollSymbol(draw, from, v);
  traits.setLayer(p.definitionTextLayer());
  if (topPass) drawText(draw, twistAngle, v);
  saved.restore();
  return false;
}

// Tells whether belts would be visible on their layer in the viewport being drawn. The layer's
// state in the whole drawing is asked first, then the viewport's own list of frozen layers.
bool KRV_COMBRIX_CarpetDefinition::beltLayerShown(AcGiViewportDraw* draw) const
{
  const AcDbObjectId layerId = getProperties().interconnectsLayer();
  AcDbLayerTableRecord* layer = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(layer, layerId, AcDb::kForRead, false);
  check(es, kSrc, __LINE__);
  // A belt layer whose state cannot be asked shows no belts.
  if (es != Acad::eOk || !layer) return false;
  // A layer that does not plot counts as hidden too, even though it could be seen on the screen.
  // The answers are kept in a local because the layer is closed before the viewport is opened.
  const bool hidden = layer->isFrozen() || layer->isOff() || !layer->isPlottable();
  layer->close();
  if (hidden) return false;
  // The id may name something other than an AcDbViewport, as with the tiled viewports of model
  // space. The typed open then fails, there is no list of frozen layers to ask, and the layer's
  // general state decides.
  AcDbViewport* viewport = nullptr;
  if (acdbOpenObject(viewport, draw->viewportObjectId(), AcDb::kForRead, false) != Acad::eOk || !viewport)
    return true;
  AcDbObjectIdArray frozen;
  check(viewport->getFrozenLayerList(frozen), kSrc, __LINE__);
  viewport->close();
  return !frozen.contains(layerId);
}

// The fullest plan: area, overlap lines and belts, then the definition's base line, arrow, roll
// symbol and text. Overlap lines and belts are left out while dragging, as is the question about
// the belt layer, which opens database objects.
bool KRV_COMBRIX_CarpetDefinition::worldDrawCheckPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                                      const Def& record, double v, bool topPass)
{
  const KRV_COMBRIX_Properties& p = getProperties();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const SavedTraits saved(traits);
  traits.setLineWeight(p.boundaryLineWeight());
  traits.setLayer(p.boundaryLayer());
  if (!topPass && m_area.worldDraw(draw, dragging, twistAngle, record, v)) return true;
  // The overlap lines go on the entity's own layer, though in the boundary's colour and linetype.
  traits.setLayer(saved.layer);
  // The draw's own state, not the dragging parameter. A stop reported by an overlap line counts
  // only if this is set; otherwise the plan goes on.
  const bool stopWhenDragging = draw->isDragging() != 0;
  traits.setColor(p.boundaryColor().colorIndex());
  traits.setLineType(p.boundaryLinetype());
  if (!topPass && !dragging) {
    if (std::fabs(m_leftOverlapLength) > kPosTol) {
      // The line lies inside the edge by the overlap: a left edge at 0.5 with an overlap of 0.3
      // gives 0.8, and a right edge at 4.0 gives 3.7 below. An overlap within kPosTol of zero gets
      // no line, since it would coincide with the edge.
      const AcGePoint2d a = relPosToPoint(m_leftEdge + m_leftOverlapLength);
      if (line(draw, a, a + m_rollDirection * m_carpetLength) && stopWhenDragging) return true;
    }
    if (std::fabs(m_rightOverlapLength) > kPosTol) {
      const AcGePoint2d a = relPosToPoint(m_rightEdge - m_rightOverlapLength);
      if (line(draw, a, a + m_rollDirection * m_carpetLength) && stopWhenDragging) return true;
    }
  }
  traits.setColor(saved.colour);
  traits.setLineType(p.interconnectsLinetype());
  // The carpet decides when there is one; a definition without a carpet follows the settings,
  // whose flag has the opposite sense.
  const bool belts = getCarpet() ? getCarpet()->hasBelts() : !p.noBelts();
  if (!topPass && !dragging && belts) {
    traits.setColor(p.interconnectsColor().colorIndex());
    traits.setLineWeight(p.interconnectsLineWeight());
    if (beltLayerShown(draw)) {
      traits.setLayer(p.interconnectsLayer());
      if (drawInterconnects(draw, twistAngle, record, v)) {
        saved.restoreLayer();
        return true;
      }
    }
  }
  traits.setColor(p.definitionColor().colorIndex());
  traits.setLineWeight(p.definitionLineWeight());
  traits.setLayer(p.definitionTextLayer());
  // With automatic laying the plan shows no base line, arrow, roll symbol or text. A definition
  // without a carpet is treated as laid by hand and shows them.
  if (!getCarpet() || !getCarpet()->isAutomaticLaying()) {
    if (!topPass && drawBaseLine(draw)) {
      saved.restoreLayer();
      return true;
    }
    const AcGePoint2d from = getArrowBasePoint();
    if (!topPass && drawArrow(draw, from, from + m_rollDirection * m_carpetLength)) {
      saved.restoreLayer();
      return true;
    }
    traits.setLineWeight(p.labelLineWeight());
    traits.setColor(p.definitionTextColor().colorIndex());
    if (topPass) drawRollSymbol(draw, from, v);
    traits.setLayer(p.definitionTextLayer());
    if (topPass) drawText(draw, twistAngle, v);
  }
  saved.restore();
  return false;
}

// Shows belts in the lower pass, unless dragging, and the start symbol in the upper one. The area,
// the arrow and the text are not part of this plan.
bool KRV_COMBRIX_CarpetDefinition::worldDrawProductionPlan(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                                                           const Def& record, double v, bool topPass)
{
  const KRV_COMBRIX_Properties& p = getProperties();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const SavedTraits saved(traits);
  traits.setLineType(p.interconnectsLinetype());
  if (!topPass && !dragging) {
    traits.setColor(p.interconnectsColor().colorIndex());
    traits.setLineWeight(p.interconnectsLineWeight());
    traits.setLayer(p.interconnectsLayer());
    if (drawInterconnects(draw, twistAngle, record, v)) {
      saved.restoreLayer();
      return true;
    }
  }
  traits.setColor(p.boundaryColor().colorIndex());
  traits.setLineWeight(p.boundaryLineWeight());
  traits.setLineType(p.boundaryLinetype());
  traits.setLayer(p.boundaryLayer());
  if (topPass && drawStartOfCarpetSymbol(draw, twistAngle, v)) {
    saved.restoreLayer();
    return true;
  }
  saved.restore();
  return false;
}

// Follows the same switches as worldDraw, but without leaving early: the same box goes through
// every plan that is on, and through the parts of both passes. A part added to a plan's drawing
// has to be added here as well, or the box may cut it off.
void KRV_COMBRIX_CarpetDefinition::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                                  const Def& record, double v) const
{
  if (record.m_productionPlan == 1) {
    for (const KRV_COMBRIX_Interconnect& belt : m_interconnects) belt.getGeomExtents(extents, matrix, record, v);
    startOfCarpetSymbolGeomExt(extents, matrix, v);
  }
  if (record.m_layingPlan == 1) {
    m_area.getGeomExtents(extents, matrix, record, v);
    baseLineGeomExt(extents, matrix);
    arrowGeomExt(extents, matrix);
    rollSymbolGeomExt(extents, matrix, v);
    textGeomExt(extents, matrix, v);
  }
  if (record.m_checkPlan == 1) {
    m_area.getGeomExtents(extents, matrix, record, v);
    // Belts are counted without asking whether they are switched on or their layer is shown, so
    // the box does not depend on the state of a viewport.
    for (const KRV_COMBRIX_Interconnect& belt : m_interconnects) belt.getGeomExtents(extents, matrix, record, v);
    baseLineGeomExt(extents, matrix);
    arrowGeomExt(extents, matrix);
    rollSymbolGeomExt(extents, matrix, v);
    textGeomExt(extents, matrix, v);
  }
  if (record.isOverview()) {
    m_area.getGeomExtents(extents, matrix, record, v);
    for (const KRV_COMBRIX_Interconnect& belt : m_interconnects) belt.getGeomExtents(extents, matrix, record, v);
    baseLineGeomExt(extents, matrix);
    arrowGeomExt(extents, matrix);
    textGeomExt(extents, matrix, v);
  }
}
