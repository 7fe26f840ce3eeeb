// The set-of-bars view's drawing entry: what every draw checks and keeps
// before the laying type's own drawing.
#include "KRV_CRcSoBView.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "krvb_companion.h"
#include "krvb_globals.h"
#include "rc_vwsobdbx.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CSScale.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"

namespace {

// A single flag at file scope, so every set-of-bars view shares it; the catch block of
// subViewportDraw hands it to the error report.
bool g_viewportDrawReported = false;

// The marker a recording draw context asks to draw; -1 for every other draw.
Adesk::LongPtr markerToDraw(const AcGiCommonDraw* draw)
{
  // The cast yields null for a context of another class, which is why ordinary draws end up with
  // -1.
  const KRV_CGiViewportDraw* recording = KRV_CGiViewportDraw::cast(draw);
  return recording ? recording->markerToDraw() : -1;
}

}  // namespace

void KRV_CRcSoBView::subViewportDraw(AcGiViewportDraw* draw)
{
  // Nothing thrown while drawing may pass into the host's viewport loop, so the catch below ends
  // it here.
  try {
    drawScaled(draw);
  } catch (...) {
    krv::base::reportCriticalError(g_viewportDrawReported);
  }
}

void KRV_CRcSoBView::commonDraw(AcGiCommonDraw* draw)
{
  // Both early exits stand before the transaction and the lock, so a suppressed draw opens
  // neither. From there on, each return releases the lock first and then the transaction.
  if (KRV_CViewObject2ARX* ext = getProtExt())
    if (ext->suppressDraw()) return;
  if (getExportLayoutIsActive()) return;
  KRV_VUVTransactionManager trans(database());
  KRV_CSimpleDocLockDBX lock;
  if (!commonDrawBase(draw)) return;

  const KRV_CRcSLView* line = getParentView();
  // A parent line with getNoRealWD set lets its bars draw into a recording context but not on the
  // ordinary display.
  if (line && line->getNoRealWD() && !KRV_CGiViewportDraw::cast(draw)) return;
  const bool dragging = draw->isDragging();
  // The hot grip is reset just by a plain standard-display draw: not while dragging, and not when
  // a recording context asks for a certain marker.
  if (!dragging && draw->regenType() == kAcGiStandardDisplay && markerToDraw(draw) == -1) HotGripSOB.get(nullptr) = -1;

  const KRV_CRcEnums::LayingType type = line ? line->getLayingType() : KRV_CRcEnums::kUndefined;
  if (!isVisibleInVP(draw, type)) return;
  // Lap-text offsets belong to BV2 and Spiral. A change from BV2 to BV1 drops them, and a change
  // back starts again with three zero vectors, so moved texts do not return. An empty list on a
  // Spiral stays empty.
  if (!m_BV2LapText.empty() && type != KRV_CRcEnums::kLT_BV2 && type != KRV_CRcEnums::kLT_Spiral)
    m_BV2LapText.clear();
  else if (m_BV2LapText.empty() && type == KRV_CRcEnums::kLT_BV2)
    m_BV2LapText.assign(3, AcGeVector3d(0.0, 0.0, 0.0));

  // Skipped while dragging. The scaled point is a copy, so m_ptInsert keeps its unscaled value.
  if (!dragging) {
    AcGePoint3d scaled = m_ptInsert;
    scaled.transformBy(KRV_CDrawScaler::getScaleMatrix());
    const int multiplier = PvmuChkEnt(&scaled.x, this);
    // The bar mark is queued for redraw when the multiplier differs from the one last seen, not on
    // each draw; without this test every regeneration would queue it again.
    if (multiplier != m_LastAreaMultiplier) {
      m_LastAreaMultiplier = multiplier;
      const KRV_CBarMark* barMark = line ? line->getBarMark() : nullptr;
      if (barMark && KRV_CBarMark::getProtExt())
        KRV_CBarMark::addCollected4Redraw(const_cast<KRV_CBarMark*>(barMark));
    }
  }

  // Without a parent line the type is kUndefined, which no case names, so nothing more is drawn.
  switch (type) {
    case KRV_CRcEnums::kLT_BV1:
    case KRV_CRcEnums::kLT_BV2:
    case KRV_CRcEnums::kLT_Harp:
      commonDrawBV1(draw);
      break;
    case KRV_CRcEnums::kLT_BV3:
      commonDrawBV3(draw);
      break;
    case KRV_CRcEnums::kLT_S1:
      commonDrawS1(draw);
      break;
    case KRV_CRcEnums::kLT_S1S:
      commonDrawS1S(draw);
      break;
    case KRV_CRcEnums::kLT_Spiral:
      commonDrawSpiral(draw);
      break;
    case KRV_CRcEnums::kCutLin: {
      // One point at the first bar (at the view without one) and the
      // label block.
      if (const KRV_CRcStyle* style = getRcStyle()) style->set_RcLine(draw, this, KRV_CRcEnums::kLnSetOfBars);
      const KRV_CRcSBView* first = getChildNrView(0);
      const AcGePoint3d at = first ? first->getPtInsert() : m_ptInsert;
      // A polyline needs two vertices, so the same point is given twice and makes a segment of no
      // length.
      const AcGePoint3d dot[2] = {at, at};
      draw->rawGeometry()->polyline(2, dot);
      drawBlock(draw, getLabelFrameNc(draw));
      break;
    }
    default:
      break;
  }
}
