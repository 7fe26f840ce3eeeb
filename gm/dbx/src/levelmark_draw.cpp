// Level-mark drawing: the dot at the reference point, the stroke, the
// extension line, the symbol from its block and the height text, drawn into
// a viewport, into proxy graphics or, in explode mode, made into entities.
#include "KRV_CHoehenKote.h"

#include "KRV_CHoehenKotenKette.h"
#include "gm_common.h"
#include "krv_dimstyleanno.h"

#include "KRV_CSaveProxyDbx.h"
#include "krv_setupaccess.h"
#include "krvannoscales.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvnumeric.h"
#include "krvostream.h"

#include "db/dbblkref.h"
#include "db/dbcircle.h"
#include "db/dbhostapp.h"
#include "db/dbpline.h"
#include "db/dbsimple.h"
#include "db/dbattr.h"
#include "ge/geline3d.h"
#include "db/dbobjcontext.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "win/messagebox.h"
#include "win/resources.h"

#include <cmath>
#include <memory>

using krv::gm::checkStatus;
using krv::gm::kHalfPi;
using krv::gm::kSrcMark;
using krv::gm::kTol;

namespace {

constexpr double kPi = 3.141592653589793;

void drawSegment(AcGiCommonDraw* draw, const AcGePoint3d& a, const AcGePoint3d& b)
{
  const AcGePoint3d points[2] = {a, b};
  draw->rawGeometry()->polyline(2, points);
}

// In these two regenerations the line weight of the dimension style is not handed to the traits:
// commonDraw and drawMark both skip setLineWeight when this is true.
bool isProxyOrExplodeRegen(AcGiCommonDraw* draw)
{
  const AcGiRegenType regen = draw->regenType();
  return regen == kAcGiForExplode || regen == kAcGiSaveWorldDrawForProxy;
}

// A null id or a layer that fails to open counts as not shown, so callers leave the geometry out
// rather than draw on a layer whose state is unknown.
bool layerShown(const AcDbObjectId& layerId)
{
  if (!layerId.isValid()) return false;
  AcDbLayerTableRecord* layer = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(layer, layerId, AcDb::kForRead);
  checkStatus(es, kSrcMark, __LINE__);
  if (es != Acad::eOk || !layer) return false;
  const bool shown = !layer->isFrozen() && !layer->isOff();
  layer->close();
  return shown;
}

// Takes over the entity in both cases: a list receives it, and without a list it is deleted here.
// Callers must not use the pointer afterwards.
void appendEntity(AcDbVoidPtrArray* entities, AcDbEntity* entity)
{
  if (entities)
    entities->append(entity);
  else
    delete entity;
}

}  // namespace

// A missing style or a BYBLOCK dimension-line colour falls back to the mark's own colour. The
// stroke, the extension line and the symbol share this choice; the height text has its own below,
// from dimclrt.
Adesk::UInt16 KRV_CHoehenKote::lineColorIndex(const AcDbDimStyleTableRecord* dim) const
{
  if (!dim || dim->dimclrd().isByBlock()) return colorIndex();
  return static_cast<Adesk::UInt16>(dim->dimclrd().colorIndex());
}

Adesk::UInt16 KRV_CHoehenKote::textColorIndex(const AcDbDimStyleTableRecord* dim) const
{
  if (!dim || dim->dimclrt().isByBlock()) return colorIndex();
  return static_cast<Adesk::UInt16>(dim->dimclrt().colorIndex());
}

// The alignment of the symbol's local axes with the chain: x along the
// zero direction, z along the mark's normal.
bool KRV_CHoehenKote::chainAxes(AcGeMatrix3d& align) const
{
  // Without a chain, align is left untouched, so callers must test the result or know already that
  // the chain exists.
  const KRV_CHoehenKotenKette* chain = getKotenKette();
  if (!chain) return false;
  // This vector becomes the image of local x, not of local z. With a zero direction of (2, 0, 0)
  // and a normal of (0, 0, 1) it is normalized to (1, 0, 0), the cross product gives (0, 1, 0),
  // and align is the identity.
  AcGeVector3d z = chain->zeroDirection();
  if (!z.isZeroLength()) z.normalize();
  AcGeVector3d y = m_normal.crossProduct(z);
  if (!y.isZeroLength()) y.normalize();
  align = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                      AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, z, y, m_normal);
  return true;
}

// The sign of m_drawingScale carries a second meaning: a negative value is a remembered scale,
// kept while the setup reports 1. With 50 stored and a setup of 1 the result is -50, and a further
// call leaves it at -50; a setup of 100 then replaces it with 100. drawText tests the sign when it
// chooses the factor for the height.
void KRV_CHoehenKote::refreshMassstab()
{
  const double s = krv_getDwgScaleFromSetup(database());
  const double b = std::fabs(m_drawingScale);
  if (b < kTol)
    m_drawingScale = s;
  else if (std::fabs(s - 1.0) < kTol && std::fabs(b - 1.0) >= kTol)
    m_drawingScale = -b;
  else
    m_drawingScale = s;
}

// Sets the size and matrix that the other drawing methods read, so it has to run before them.
// Whatever cannot be derived keeps its last value: the size when the style does not open, the
// matrix when there is no chain.
void KRV_CHoehenKote::setDisplayParameters(double factor)
{
  refreshMassstab();
  KRV_VUVTransactionManager tm(database());
  if (const AcDbDimStyleTableRecord* dim = openDimStyle()) {
    // An annotative mark ignores its viewport scale. A dimtxt of 2.5 with a dimscale of 50 and a
    // factor of 1 then gives a symbol size of 125.
    const double a = m_annotative == 1 ? 1.0 : m_viewportScale;
    m_symbolSize = dim->dimtxt() * dim->dimscale() * a * factor;
  }
  AcGeMatrix3d align;
  if (chainAxes(align)) {
    const KRV_CHoehenKotenKette* chain = getKotenKette();
    // A chain angle of a quarter turn is the neutral case: the rotation vanishes and the matrix is
    // align alone. The matrix is applied to vectors by the drawing methods, so the centre of the
    // rotation has no effect there.
    const AcGeMatrix3d r =
        AcGeMatrix3d::rotation(chain->koordinatenZuwachs() - kHalfPi, AcGeVector3d::kZAxis, m_symbolBasePoint);
    m_symbolMatrix = r * align;
  }
}

// Builds the matrix that takes the block's unit geometry to its place in the drawing. It refreshes
// the display parameters itself, so the size always matches the factor passed in.
AcGeMatrix3d KRV_CHoehenKote::setGeometryOfBlock(double factor)
{
  setDisplayParameters(factor);
  AcGeMatrix3d m;
  KRV_VUVTransactionManager tm(database());
  AcGeMatrix3d align;
  if (chainAxes(align)) {
    double angle = krv_wmod(getKotenKette()->koordinatenZuwachs() - kHalfPi);
    // The half turn for direction 1 goes into the block's matrix only. m_symbolMatrix stays
    // unturned, and getAndAdjustTextPos puts the text on the other side by a sign of its own.
    if (m_direction == 1) angle += kPi;
    m = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, m_symbolBasePoint) * align;
  }
  m = AcGeMatrix3d::scaling(m_symbolSize, AcGePoint3d::kOrigin) * m;
  // The translation is overwritten last. The scaling about the origin and the rotation about the
  // base point both leave a shift in the matrix, and this line discards it, so the block's origin
  // lands exactly on the symbol point.
  m.setTranslation(m_symbolBasePoint.asVector());
  return m;
}

void KRV_CHoehenKote::subViewportDraw(AcGiViewportDraw* mode) { commonDraw(mode); }

void KRV_CHoehenKote::saveAs(AcGiWorldDraw* mode, AcDb::SaveType)
{
  if (krv_getSaveProxy() != 0) commonDraw(mode);
}

// One pass for the display and for proxy graphics. The display parameters come first, since the
// parts drawn later take their size and direction from them; then the traits, then the parts. An
// exception ends the pass, and it is reported only once per session because the flag is static.
void KRV_CHoehenKote::commonDraw(AcGiCommonDraw* draw)
{
  static bool reported = false;
  try {
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    KRV_VUVTransactionManager tm(working, true);
    AcDbDimStyleTableRecord* dim = openDimStyle();
    if (m_annotative == 1 && noDrawForAnnoScale(draw)) return;
    // An annotative style is enlarged by the inverse of the annotation scale. At 1:50 the scale is
    // 0.02, so the factor becomes 50. A scale that is not positive, NaN included, is replaced by 1
    // so that the division stays valid.
    double scale = 1.0;
    if (dim && krv_isDimStyleAnnotative(dim)) {
      std::unique_ptr<AcDbAnnotationScale> annoScale(krv_getAnnoScale(draw));
      if (annoScale) checkStatus(annoScale->getScale(scale), kSrcMark, __LINE__);
      if (!(scale > 0.0)) scale = 1.0;
    }
    setDisplayParameters(1.0 / scale);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    if (dim) traits.setColor(lineColorIndex(dim));
    AcDbDatabase* db = database() ? database() : working;
    AcDbLinetypeTable* linetypes = nullptr;
    const Acad::ErrorStatus es = db->getLinetypeTable(linetypes, AcDb::kForRead);
    checkStatus(es, kSrcMark, __LINE__);
    if (es == Acad::eOk && linetypes) {
      AcDbObjectId continuous;
      if (linetypes->getAt(L"CONTINUOUS", continuous) == Acad::eOk) traits.setLineType(continuous);
    }
    if (!isProxyOrExplodeRegen(draw) && dim) traits.setLineWeight(dim->dimlwd());
    AcGeMatrix3d modelToWorld;
    draw->rawGeometry()->getModelToWorldTransform(modelToWorld);
    // The transform of the enclosing block is kept in the mark because subTransformBy and
    // subMoveStretchPointsAt need it later, when no draw context is at hand.
    if (!modelToWorld.isEqualTo(m_blockTransform)) m_blockTransform = modelToWorld;
    traits.setSelectionMarker(0);
    drawMark(draw, false, nullptr);
    if (m_zeichneStrich != 0) drawSymbolLine(draw, false, nullptr);
    drawExtensionLine(draw, false, nullptr);
    drawSymbol(draw, 1.0 / scale, false, nullptr);
    drawText(draw, false, nullptr);
    if (linetypes) linetypes->close();
  } catch (...) {
    if (!reported) {
      reported = true;
      krvBeep << krv::base::kCriticalErrorText << endl;
    }
  }
}

// The dot is a segment whose two ends are the reference point. It is a help on the screen only: it
// is left out of plots and of an explode.
void KRV_CHoehenKote::drawMark(AcGiCommonDraw* draw, bool explode, AcDbVoidPtrArray*)
{
  if (explode) return;
  AcDbDimStyleTableRecord* dim = openDimStyle();
  if (!isProxyOrExplodeRegen(draw) && dim) draw->subEntityTraits().setLineWeight(dim->dimlwd());
  const AcDbObjectId layer = draw->subEntityTraits().layerId();
  if (!layer.isValid()) return;
  const bool plotting = draw->context() && draw->context()->isPlotGeneration();
  if (layerShown(layer) && !plotting) drawSegment(draw, m_bezugsPunkt, m_bezugsPunkt);
}

void KRV_CHoehenKote::drawSymbolLine(AcGiCommonDraw* draw, bool explode, AcDbVoidPtrArray* entities)
{
  // The stroke is three symbol sizes long and centred on the symbol point: with a size of 2.5 it
  // runs from -3.75 to 3.75 along local x. The grips at its ends in subGetGripPoints use the same
  // 1.5.
  const double w = m_symbolSize;
  const AcGePoint3d a = m_symbolBasePoint + m_symbolMatrix * AcGeVector3d(-1.5 * w, 0.0, 0.0);
  const AcGePoint3d b = m_symbolBasePoint + m_symbolMatrix * AcGeVector3d(1.5 * w, 0.0, 0.0);
  AcDbDimStyleTableRecord* dim = openDimStyle();
  // In explode mode the draw pointer is null, so this branch must return before the traits are
  // used. It makes a new line instead of handing out the member, which the mark keeps.
  if (explode) {
    AcDbLine* line = new AcDbLine(a, b);
    line->setColorIndex(lineColorIndex(dim));
    line->setLineWeight(dim ? dim->dimlwd() : lineWeight());
    line->setLayer(layerId(), true, true);
    line->setLinetype(L"CONTINUOUS");
    appendEntity(entities, line);
    return;
  }
  m_strokeLine.setStartPoint(a);
  m_strokeLine.setEndPoint(b);
  // This copies the mark's colour and line weight too, so the values of the style have to be set
  // after it.
  m_strokeLine.setPropertiesFrom(this);
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  const Adesk::UInt16 color =
      dim ? lineColorIndex(dim) : static_cast<Adesk::UInt16>(working ? working->dimclrd().colorIndex() : 0);
  m_strokeLine.setColorIndex(color);
  draw->subEntityTraits().setColor(color);
  if (dim) m_strokeLine.setLineWeight(dim->dimlwd());
  drawSegment(draw, a, b);
}

// Joins the symbol to the reference point, straight or with a knee, and records the two bend
// points. Those points decide which grips subGetGripPoints offers, so they are updated even where
// nothing is drawn. Bend points the user has moved are kept.
void KRV_CHoehenKote::drawExtensionLine(AcGiCommonDraw* draw, bool explode, AcDbVoidPtrArray* entities)
{
  const double w = m_symbolSize;
  // Putting an unmoved bend point on the reference point is the sign for "no grip here".
  auto noLine = [this]() {
    if (m_refExtMoved == 0) m_refExtPoint = m_bezugsPunkt;
    if (m_symExtMoved == 0) m_symExtPoint = m_bezugsPunkt;
  };
  if (!(m_bezugsPunkt.distanceTo(m_symbolBasePoint) > 0.0)) {
    noLine();
    return;
  }
  const KRV_CHoehenKotenKette* chain = getKotenKette();
  if (!chain) return;
  AcDbDimStyleTableRecord* dim = openDimStyle();
  AcGeMatrix3d align;
  chainAxes(align);
  const AcGeMatrix3d r2 = AcGeMatrix3d::rotation(chain->koordinatenZuwachs() - kHalfPi, m_normal, m_bezugsPunkt);
  const AcGeMatrix3d m2 = r2 * align;
  const AcGeVector3d v = m2 * AcGeVector3d::kYAxis;
  // The axis along which heights are measured, through the reference point. A zero vector cannot
  // define a line, hence the fallback to the y axis.
  const AcGeLine3d vertical(m_bezugsPunkt, v.isZeroLength() ? AcGeVector3d::kYAxis : v);
  const double d0 = m_bezugsPunkt.distanceTo(m_symbolBasePoint);
  const double l = vertical.distanceTo(m_symbolBasePoint);
  // When the distance to the axis equals the distance to the reference point, the symbol lies at
  // the level of the reference point and needs no line.
  if (std::fabs(d0 - std::fabs(l)) < kTol) {
    noLine();
    return;
  }
  const AcGeVector3d h = v.crossProduct(m_normal);
  const AcGePoint3d foot = vertical.closestPointTo(m_symbolBasePoint);
  // The side of the axis on which the symbol stands, 1 or -1; a symbol exactly on the axis counts
  // as 1. It makes the line start at the near end of the stroke and puts the knee on the same
  // side.
  const double side = h.dotProduct(m_symbolBasePoint - foot) < 0.0 ? -1.0 : 1.0;
  const AcGePoint3d p0 = m_zeichneStrich != 0
                             ? m_symbolBasePoint + m_symbolMatrix * AcGeVector3d(-side * 1.5 * w, 0.0, 0.0)
                             : m_symbolBasePoint;
  AcGePoint3d p1 = p0;
  // The knee lies at the level of the reference point, two symbol sizes out. With a size of 2.5, a
  // stroke and a symbol 20 to the right and 10 up, p0 is at (16.25, 10) and the knee at (5, 0):
  // 16.25 exceeds 5, so the line bends. With the symbol only 8 to the right, p0 is at 4.25 and the
  // line goes straight.
  const AcGePoint3d knee = m_bezugsPunkt + m2 * AcGeVector3d(side * 2.0 * w, 0.0, 0.0);
  const double bDist = vertical.distanceTo(p0);
  const double dDist = vertical.distanceTo(knee);
  const Adesk::UInt16 color = lineColorIndex(dim);
  auto styled = [&](AcDbLine& line, const AcGePoint3d& a, const AcGePoint3d& b) {
    line.setStartPoint(a);
    line.setEndPoint(b);
    line.setPropertiesFrom(this);
    if (dim) line.setColorIndex(color);
    line.setLayer(layerId(), true, true);
    line.setLinetype(L"CONTINUOUS");
    if (dim) line.setLineWeight(dim->dimlwd());
  };
  // A bend point moved by the user forces the bent form, even when the symbol is close enough for
  // a straight line.
  if (std::fabs(bDist) > std::fabs(dDist) || m_refExtMoved != 0 || m_symExtMoved != 0) {
    AcGePoint3d p2 = knee;
    if (m_refExtMoved != 0)
      p2 = m_refExtPoint;
    else
      m_refExtPoint = knee;
    if (m_symExtMoved != 0)
      p1 = m_symExtPoint;
    else
      m_symExtPoint = p1;
    // The first segment exists only once the bend near the symbol was pulled away from p0;
    // otherwise it would have no length.
    const bool first = !p0.isEqualTo(p1);
    if (explode) {
      if (first) {
        AcDbLine* s1 = new AcDbLine();
        styled(*s1, p0, p1);
        appendEntity(entities, s1);
      }
      AcDbLine* s2 = new AcDbLine();
      styled(*s2, p1, p2);
      appendEntity(entities, s2);
      if (m_showFirstExtSeg != 0) {
        AcDbLine* s3 = new AcDbLine();
        styled(*s3, p2, m_bezugsPunkt);
        appendEntity(entities, s3);
      }
      return;
    }
    styled(m_extLine1, p0, p1);
    styled(m_extLine2, p1, p2);
    styled(m_extLine3, p2, m_bezugsPunkt);
    if (dim) draw->subEntityTraits().setColor(color);
    if (first) drawSegment(draw, p0, p1);
    drawSegment(draw, p1, p2);
    if (m_showFirstExtSeg != 0) drawSegment(draw, p2, m_bezugsPunkt);
    return;
  }
  // In the straight form the reference-side bend collapses onto the reference point and loses its
  // grip, while the symbol-side one stays at p0 and can still be pulled.
  m_refExtPoint = m_bezugsPunkt;
  m_symExtPoint = p0;
  AcDbLine* line = new AcDbLine(p0, m_bezugsPunkt);
  line->setPropertiesFrom(this);
  line->setLayer(layerId(), true, true);
  if (dim) {
    line->setColorIndex(color);
    line->setLineWeight(dim->dimlwd());
  }
  if (explode) {
    appendEntity(entities, line);
    return;
  }
  if (dim) draw->subEntityTraits().setColor(color);
  drawSegment(draw, p0, m_bezugsPunkt);
  // Only the drawing path frees the line; in explode mode the list has taken it.
  delete line;
}

// Draws the block's entities one by one as transformed clones, or in explode mode hands out one
// block reference. A null draw pointer is allowed only with explode set, which is why the flag is
// tested before the pointer is used.
void KRV_CHoehenKote::drawSymbol(AcGiCommonDraw* draw, double factor, bool explode, AcDbVoidPtrArray* entities)
{
  if (!explode && draw->regenType() == kAcGiRenderCommand) return;
  try {
    AcGiFillType fill = kAcGiFillAlways;
    if (!explode && draw->isDragging()) fill = kAcGiFillNever;
    AcDbDimStyleTableRecord* dim = openDimStyle();
    ensureBlockId();
    if (!m_symbolBlockId.isValid()) return;
    // This also resets the symbol size and matrix to the given factor, so the text, which follows
    // in both commonDraw and subExplode, uses the same size.
    const AcGeMatrix3d m = setGeometryOfBlock(factor);
    // When drawing, the reference is never shown itself: it only holds the colour that BYBLOCK
    // entities of the block take over.
    std::unique_ptr<AcDbBlockReference> ref(new AcDbBlockReference(m_symbolBasePoint, m_symbolBlockId));
    ref->setPropertiesFrom(this);
    ref->setBlockTransform(m);
    if (explode) {
      ref->setColorIndex(lineColorIndex(dim));
      ref->setLineWeight(dim ? dim->dimlwd() : lineWeight());
      appendEntity(entities, ref.release());
      return;
    }
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (dim) {
      ref->setColorIndex(lineColorIndex(dim));
      ref->setLineWeight(dim->dimlwd());
    } else {
      ref->setColorIndex(static_cast<Adesk::UInt16>(working ? working->dimclrd().colorIndex() : 0));
    }
    draw->subEntityTraits().setFillType(fill);
    AcDbBlockTableRecord* block = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(block, m_symbolBlockId, AcDb::kForRead);
    checkStatus(es, kSrcMark, __LINE__);
    if (es != Acad::eOk || !block) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    checkStatus(block->newIterator(it), kSrcMark, __LINE__);
    for (; it && !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      const Acad::ErrorStatus opened = it->getEntity(entity, AcDb::kForRead);
      checkStatus(opened, kSrcMark, __LINE__);
      if (opened != Acad::eOk || !entity) continue;
      // The clone is transformed, never the entity, which belongs to the block definition shared
      // by other marks.
      std::unique_ptr<AcDbEntity> clone(AcDbEntity::cast(entity->clone()));
      if (clone) {
        clone->transformBy(m);
        // Colour 0 is BYBLOCK and layer 0 follows the insert. Both are resolved by hand, since no
        // block reference does it for the single clones.
        if (clone->colorIndex() == 0) clone->setColorIndex(ref->colorIndex());
        AcDbDatabase* blockDb = entity->database();
        if (blockDb && clone->layerId() == blockDb->layerZero())
          checkStatus(clone->setLayer(layerId(), true, true), kSrcMark, __LINE__);
        drawSymbolItemForProxy(draw, clone.get());
      }
      entity->close();
    }
    delete it;
    block->close();
  } catch (...) {
  }
}

// Draws one entity with plain primitives. The class is compared by its exact name, so a derived
// class does not match its base. An entity of another kind is left out, with one message per
// session.
void KRV_CHoehenKote::drawSymbolItemForProxy(AcGiCommonDraw* draw, AcDbEntity* item)
{
  static bool told = false;
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(item->colorIndex());
  traits.setLayer(item->layerId());
  traits.setLineType(item->linetypeId());
  if (!layerShown(item->layerId())) return;
  const std::wstring cls = item->isA()->name();
  if (cls == L"AcDbLine") {
    const AcDbLine* line = static_cast<const AcDbLine*>(item);
    drawSegment(draw, line->startPoint(), line->endPoint());
  } else if (cls == L"AcDbSolid") {
    const AcDbSolid* solid = static_cast<const AcDbSolid*>(item);
    AcGePoint3d points[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i) checkStatus(solid->getPointAt(i, points[i]), kSrcMark, __LINE__);
    krv_CommonDrawPolygon(draw, 4, points, false);
  } else if (cls == L"AcDbCircle") {
    const AcDbCircle* circle = static_cast<const AcDbCircle*>(item);
    const AcGiFillType saved = traits.fillType();
    // Circles are drawn as outlines; the fill type is put back so that the next entity of the
    // symbol gets the one drawSymbol chose.
    traits.setFillType(kAcGiFillNever);
    krv_CommonDrawCircle(draw, circle->center(), circle->radius(), circle->normal());
    traits.setFillType(saved);
  } else if (cls == L"AcDbPolyline") {
    krv_CommonDrawPline(draw, *static_cast<const AcDbPolyline*>(item), -1, false, 0.0);
  } else if (cls == L"AcDbAttributeDefinition" &&
             std::wstring(static_cast<const AcDbAttributeDefinition*>(item)->tagConst()) == L"KRV_LM_INSERT_POINT") {
    // The text place of a user-defined block; never drawn.
  } else if (!told) {
    told = true;
    plat::ScopedResourceHandle resources(static_cast<HINSTANCE>(krv::gm::moduleInstance()));
    krv::gm::showResMessage(krv::gm::kIdsProxySymbol);
  }
}

// Composes the height text, measures it and only then places it, because the position depends on
// the measured height. Without a dimension style there is no text.
void KRV_CHoehenKote::drawText(AcGiCommonDraw* draw, bool explode, AcDbVoidPtrArray* entities)
{
  const KRV_CHoehenKotenKette* chain = getKotenKette();
  AcDbDimStyleTableRecord* dim = openDimStyle();
  if (!dim) return;
  double height = m_absoluteHeight;
  bool plus = true;
  if (chain) {
    double f = m_secondaryScale;
    // A positive drawing scale outside an external reference passes the factor with a negative
    // sign. The store below takes only positive values, so that sign never reaches
    // m_secondaryScale.
    if (!m_inXref && m_drawingScale > kTol) f = -std::fabs(f);
    height = getHoehe(f);
    if (f > 0.0) m_secondaryScale = f;
    plus = chain->plusPrefix();
  }
  CString contents;
  if (m_showHeight != 0) {
    // Without a chain the full stack is taken, as with the chain's default.
    const SuppressSuperScript mode = !chain || chain->superscript() ? kFullStack : kSmallStack;
    contents = formatForLMMark(m_dimStyleId, height, m_prefixText, m_suffixText, plus, mode);
  } else {
    contents = m_prefixText + m_suffixText;
  }
  AcGeVector3d dir = m_symbolMatrix * AcGeVector3d::kXAxis;
  const AcGeVector3d nz = m_symbolMatrix * AcGeVector3d::kZAxis;
  bool flipped = false;
  // Readability depends on the view, and an explode has none, so there only m_turnText can turn
  // the text.
  if (!explode) {
    bool back = false;
    krv_arrangeTextDir(nz, dir, draw, back, flipped);
  }
  if (m_turnText == 1) flipped = !flipped;
  if (flipped) dir = m_symbolMatrix * AcGeVector3d(-1.0, 0.0, 0.0);
  std::unique_ptr<AcDbMText> made;
  AcDbMText* text = &m_text;
  if (explode) {
    made.reset(new AcDbMText());
    text = made.get();
  }
  text->setPropertiesFrom(this);
  text->setContents(contents);
  if (dim->dimtxsty().isValid()) text->setTextStyle(dim->dimtxsty());
  text->setColorIndex(textColorIndex(dim));
  if (!explode) draw->subEntityTraits().setColor(textColorIndex(dim));
  // Each branch sets the fill, because m_text is reused between draws and would otherwise keep the
  // fill of an earlier style. The value 2 takes the style's own fill colour, 1 the background of
  // the drawing.
  if (dim->dimtfill() == 2) {
    text->setBackgroundFill(true);
    text->setBackgroundFillColor(dim->dimtfillclr());
  } else if (dim->dimtfill() == 1) {
    text->setBackgroundFill(true);
    AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
    text->setBackgroundFillColor(draw ? getColorForWipeOut(draw, db) : AcCmColor());
  } else {
    text->setBackgroundFill(false);
  }
  if (m_symbolSize > 0.0) text->setTextHeight(m_symbolSize);
  text->setDirection(dir);
  text->setLayer(layerId(), true, true);
  const double th = text->actualHeight();
  const double tw = text->actualWidth();
  // This call also chooses m_textAttachment, so the attachment is set after it, and the location
  // after the attachment.
  const AcGePoint3d location = getAndAdjustTextPos(th, flipped);
  text->setAttachment(static_cast<AcDbMText::AttachmentPoint>(m_textAttachment));
  // A text that cannot be placed is not drawn, neither at its last place
  // nor at the origin.
  const bool placed = text->setLocation(location) == Acad::eOk;
  text->setNormal(nz.isZeroLength() ? AcGeVector3d::kZAxis : nz);
  if (!placed || text->setDirection(dir) != Acad::eOk) return;
  text->setLineWeight(lineWeight());
  if (explode) {
    // Twice the measured width leaves room enough that the exploded text does not wrap.
    checkStatus(text->setWidth(2.0 * tw), kSrcMark, __LINE__);
    appendEntity(entities, made.release());
    return;
  }
  draw->rawGeometry()->draw(text);
}

// Returns the insertion point and stores it with the attachment, so that the grips and the list
// show the place really used.
AcGePoint3d KRV_CHoehenKote::getAndAdjustTextPos(double th, bool flipped)
{
  const double b = m_direction == 1 ? -1.0 : 1.0;
  AcDbMText::AttachmentPoint att = AcDbMText::kBottomCenter;
  AcGeVector3d v(0.0, b * 2.25 * m_symbolSize, 0.0);
  if (m_kind == kUserDefined) getAndAdjustTextPosUserDefined(th, b, v, att);
  // The text is centred 2.25 symbol sizes from the symbol point whichever way it reads. With a
  // size and text height of 2.5 the centre is at 5.625: unflipped, the bottom edge is at 4.375;
  // flipped, the bottom points away from the symbol and lies at 6.875. Both cover the same band.
  if (flipped)
    v.y += th * 0.5;
  else
    v.y -= th * 0.5;
  const AcGePoint3d p = m_symbolBasePoint + m_symbolMatrix * v;
  // A place chosen by the user wins over the computed one, which is then not stored.
  if (m_userTextPos != 0) {
    m_textAttachment = AcDbMText::kBottomCenter;
    return m_textBasePoint;
  }
  m_textAttachment = att;
  m_textBasePoint = p;
  return p;
}
