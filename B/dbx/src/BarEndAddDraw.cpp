// The drawing helper of the bar ends: recording labels and symbols, and
// drawing the symbol blocks.
#include "KRV_CBarEndAddDraw.h"
#include "KRV_CRcStyle.h"

#include "krv_basecheck.h"
#include "krv_setupaccess.h"
#include "krvcommondraw.h"
#include "krvvpdraw.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Records bar-end labels and symbol blocks first and draws them later. The create methods only
// append to two lists, and drawSymbols and drawBarEndLabels then walk those lists in recording
// order, so everything to be shown must be recorded before they run. A symbol passes through its
// block's entities: each one is cloned, scaled, placed and sent to the draw by its class. Labels
// do their own drawing and also supply the grip points, from the same styles and size correction.
constexpr const char* kSrcBarEndAddDraw = "B/dbx/src/BarEndAddDraw";
constexpr double kTwoPi = 6.283185307179586;

// Callers pass their own __LINE__, so the status is tied to the call that produced it and not to
// this helper.
void check(Acad::ErrorStatus es, int line) { krv::base::statusCheck(es, kSrcBarEndAddDraw, line); }

// The scale of a block's entities before its placement: the setup's drawing
// scale in model space, else 1000 over the scale of the draw's viewport.
double symbolScale(const AcGiCommonDraw* draw)
{
  // Tilemode is on while model space is current. In a layout, or without a working database, the
  // viewport decides: a viewport scale of 20 gives 1000 / 20 = 50.
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db && db->tilemode()) return krv_getDwgScaleFromSetup(db);
  return 1000.0 / krvGetViewportScale(draw);
}

// One entity of a symbol block, already placed, by its class.
void drawSymbolEntity(AcGiCommonDraw* draw, AcDbEntity* clone, const KRV_CRcStyle& style, int lineKind,
                      AcDbObjectId layer)
{
  // The exact runtime class is compared, so an entity of a derived class or of a class not listed
  // below draws nothing.
  const ACHAR* name = clone->isA()->name();
  AcGiGeometry* geometry = draw->rawGeometry();
  if (std::wcscmp(name, L"AcDbLine") == 0) {
    const auto* line = static_cast<AcDbLine*>(clone);
    const AcGePoint3d points[2] = {line->startPoint(), line->endPoint()};
    geometry->polyline(2, points);
  } else if (std::wcscmp(name, L"AcDbPolyline") == 0) {
    krv_CommonDrawPline(draw, *static_cast<AcDbPolyline*>(clone), -1, false, 0.0);
  } else if (std::wcscmp(name, L"AcDbHatch") == 0) {
    // A hatch is drawn as a whole entity, which sets its own traits. Colour and layer therefore
    // have to be put on the clone itself; the line settings made for the symbol would not reach
    // it.
    check(clone->setColorIndex(style.getLineColorIndex(static_cast<KRV_CRcEnums::LineName>(lineKind)), true),
          __LINE__);
    // Without an entity to take the layer from, the id is null and the hatch keeps the layer it
    // has in the block.
    if (layer.isValid()) check(clone->setLayer(layer, true), __LINE__);
    geometry->draw(clone);
  } else if (std::wcscmp(name, L"AcDbCircle") == 0) {
    const auto* circle = static_cast<AcDbCircle*>(clone);
    krv_CommonDrawCircle(draw, circle->center(), circle->radius(), circle->normal());
  } else if (std::wcscmp(name, L"AcDbArc") == 0) {
    const auto* arc = static_cast<AcDbArc*>(clone);
    AcGePoint3d start;
    check(arc->getStartPoint(start), __LINE__);
    // An arc across angle 0 has its end angle below its start angle; it
    // still runs counter-clockwise from start to end.
    double sweep = arc->endAngle() - arc->startAngle();
    // An arc from 350 to 10 degrees gives -340, and adding a full turn makes it the 20 degrees
    // really covered. Equal angles give a full circle.
    if (sweep <= 0.0) sweep += kTwoPi;
    // The arc is passed as a start vector from the centre plus a sweep, so it needs no reference
    // direction for angle 0.
    geometry->circularArc(arc->center(), arc->radius(), arc->normal(), start - arc->center(), sweep, kAcGiArcSimple);
  }
}

}  // namespace

// The draw and both styles are kept as pointers, not copied, so they must outlive this helper. The
// view type given here goes into each label recorded later.
KRV_CBarEndAddDraw::KRV_CBarEndAddDraw(AcGiCommonDraw* draw, const KRV_CRcStyle* rcStyle,
                                       const KRV_CMeshStyle* meshStyle, int viewType, double sizeCorrection)
    : m_draw(draw), m_rcStyle(rcStyle), m_meshStyle(meshStyle), m_sizeCorrection(sizeCorrection), m_viewType(viewType)
{
}

void KRV_CBarEndAddDraw::createCouplerMarking(const AcGePoint3d& position, const AcGeVector3d& direction,
                                              const AcGeVector3d& normal, const AcGeVector3d& offset,
                                              const std::wstring& text, const AcGePoint3d& barPoint, bool showLeader,
                                              double angle)
{
  // Coupler texts and dimensions share one list, so their markers follow the order in which the
  // two create methods were called.
  m_labels.push_back(boost::make_shared<KRV_CBarEndCouplerTextData>(position, direction, normal, offset, m_viewType,
                                                                    text, showLeader, barPoint, angle));
}

void KRV_CBarEndAddDraw::createDimensioning(const AcGePoint3d& position, const AcGeVector3d& direction,
                                            const AcGeVector3d& normal, const AcGeVector3d& offset, double value)
{
  m_labels.push_back(
      boost::make_shared<KRV_CBarEndDimData>(position, direction, normal, offset, m_viewType, value));
}

void KRV_CBarEndAddDraw::createSymbolFromABlock(AcDbObjectId blockId, AcGeMatrix3d placement,
                                                const std::string& barEndClassName)
{
  if (!blockId.isValid()) return;
  // The coupler line is the default: only the two class names below choose another, and an unknown
  // name is drawn like a coupler.
  int lineKind = KRV_CRcEnums::kLnCoupler;
  if (barEndClassName == "KRV_CThreadBarEnd")
    lineKind = KRV_CRcEnums::kLnThread;
  else if (barEndClassName == "KRV_CAnchorNutBarEnd")
    lineKind = KRV_CRcEnums::kLnNut;
  // The placement is stored unscaled. The symbol scale depends on the viewport and is worked out
  // only when drawing.
  m_symbols.push_back(Symbol{blockId, placement, lineKind});
}

void KRV_CBarEndAddDraw::drawSymbols(const AcDbEntity* entity)
{
  // Labels may still exist when this returns early; they are drawn separately by drawBarEndLabels.
  if (!m_draw || !m_rcStyle || m_symbols.empty()) return;
  const AcDbObjectId layer = entity ? entity->layerId() : AcDbObjectId();
  for (const Symbol& symbol : m_symbols) {
    if (!symbol.blockId.isValid()) continue;
    // Set anew for each symbol, since neighbouring symbols can have different line kinds.
    m_rcStyle->set_RcLine(m_draw, entity, static_cast<KRV_CRcEnums::LineName>(symbol.lineKind));
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, symbol.blockId, AcDb::kForRead, false) != Acad::eOk || !record) return;
    AcDbBlockTableRecordIterator* iterator = nullptr;
    // The iterator starts at the first entity and skips erased ones. It belongs to this function,
    // hence the delete after the loop.
    const Acad::ErrorStatus es = record->newIterator(iterator, true, true);
    check(es, __LINE__);
    // The right-hand factor acts first: the block is scaled about its own origin and then placed.
    // In the reverse order the scale would also multiply the placement's translation.
    const AcGeMatrix3d transform = symbol.placement * AcGeMatrix3d::scaling(symbolScale(m_draw), AcGePoint3d::kOrigin);
    for (; iterator && !iterator->done(); iterator->step()) {
      AcDbEntity* blockEntity = nullptr;
      const Acad::ErrorStatus open = iterator->getEntity(blockEntity, AcDb::kForRead, false);
      check(open, __LINE__);
      if (open != Acad::eOk || !blockEntity) continue;
      // Work is done on a copy, as the block entity is open for read only and is shared by all
      // references to the block. The copy is in no database, so the unique_ptr may delete it.
      std::unique_ptr<AcDbEntity> clone(AcDbEntity::cast(blockEntity->clone()));
      if (clone) {
        check(clone->transformBy(transform), __LINE__);
        // Puts the geometry on the entity's layer instead of the one the block entity was drawn
        // on.
        m_draw->subEntityTraits().setLayer(layer);
        drawSymbolEntity(m_draw, clone.get(), *m_rcStyle, symbol.lineKind, layer);
      }
      blockEntity->close();
    }
    delete iterator;
    record->close();
  }
}

void KRV_CBarEndAddDraw::drawBarEndLabels(int firstMarker, const AcDbEntity* entity, bool noLeader)
{
  int marker = firstMarker;
  // Markers are consecutive: a first marker of 5 and three labels give 5, 6 and 7. Recording the
  // labels in another order would give them other markers.
  for (const boost::shared_ptr<KRV_CBarEndLabelData>& label : m_labels)
    label->draw(marker++, entity, noLeader, m_draw, m_rcStyle, m_meshStyle, m_sizeCorrection);
}

std::vector<AcGePoint3d> KRV_CBarEndAddDraw::getGripPoints()
{
  std::vector<AcGePoint3d> points;
  // Points are gathered in label order, the same order in which the markers are handed out.
  for (const boost::shared_ptr<KRV_CBarEndLabelData>& label : m_labels)
    label->addGripPoints(m_rcStyle, m_meshStyle, m_draw, m_sizeCorrection, points);
  return points;
}
