// Set-of-bars views of pointers, cuts, cut schemes and spirals: the label
// block with the pointer lines and leaders it draws, the harp line of a
// cut, the frame copies of a cut scheme and the spiral's turn.
#include "KRV_CRcSoBView.h"

#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "krvb_drawline.h"
#include "krvb_companion.h"
#include "krvb_meshdraw.h"
#include "krvb_rcutils.h"
#include "krvb_vpvisible.h"
#include "rc_vwsobdbx.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_dbhelpers.h"
#include "krvcommondraw.h"
#include "krvnumeric.h"
#include "krvpolyline.h"

#include "ge/geline3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <cfloat>
#include <set>
#include <vector>

using krv::reinf::drawLine;

namespace {


// Draws labels that point at bars, with their leaders, cut marks, harp line and the frame copies
// of a cut scheme. The commonDraw methods reset m_ShownLength and draw the label block only once
// m_ptInsert has been set, which the all -DBL_MAX test here decides. drawSoBSpecial then picks the
// pointer or bar leaders by laying type. Before a regular display, commonDrawS1 may also shorten
// the stored harp arrow to the farthest bar, so drawing can change the view's data. A spiral is
// given its starting vectors separately.
bool isUnset(const AcGePoint3d& p)
{
  return p.x == -DBL_MAX && p.y == -DBL_MAX && p.z == -DBL_MAX;
}

}  // namespace

Adesk::Boolean KRV_CRcSoBView::isVisibleInVP(AcGiCommonDraw* draw, KRV_CRcEnums::LayingType type)
{
  // Every case but one counts as visible. Only an original or spiral view of a pointer-like laying
  // is tested, and then by the single point where its label stands.
  if (!isVisibleInVPNeeded(draw) || database() != acdbHostApplicationServices()->workingDatabase())
    return Adesk::kTrue;
  if (m_ViewType != kOrig_SoB && m_ViewType != kSpiral) return Adesk::kTrue;
  if (type != KRV_CRcEnums::kLT_BV3 && type != KRV_CRcEnums::kLT_S1 && type != KRV_CRcEnums::kLT_S1S)
    return Adesk::kTrue;
  return ptsVisibleInVP({getPt4TextBlock()}, draw) ? Adesk::kTrue : Adesk::kFalse;
}

int KRV_CRcSoBView::commonDrawBV3(AcGiCommonDraw* draw)
{
  m_ShownLength = 0.0;
  if (isUnset(m_ptInsert)) return 0;
  return drawBlock(draw, getLabelFrameNc(draw));
}

void KRV_CRcSoBView::drawSoBSpecial(AcGiCommonDraw* draw, const AcDbPolyline& labelFrame)
{
  if (!getParentView()) return;
  switch (getLayingType()) {
    case KRV_CRcEnums::kLT_BV3:
      drawBV3Arrows(draw, labelFrame);
      break;
    case KRV_CRcEnums::kLT_S1:
      drawS1Arrows(draw, labelFrame);
      drawBV3Arrows(draw, labelFrame);
      break;
    case KRV_CRcEnums::kLT_S1S:
      // A scheme shows its leader only while a lone bar is being dragged.
      if (draw->isDragging() && getNrOfChildren() == 1) drawS1Arrows(draw, labelFrame);
      break;
    default:
      break;
  }
}

int KRV_CRcSoBView::drawBV3Arrows(AcGiCommonDraw* draw, const AcDbPolyline& labelFrame)
{
  const KRV_CRcStyle* style = getRcStyle();
  const int arrows = getNrOfArrows();
  // The special pointer counts as one more after the arrows. It is the view's own polyline and
  // takes the last index.
  const int count = arrows + (hasABV3PtrSpecial() ? 1 : 0);
  const bool pointer = getLayingType() == KRV_CRcEnums::kLT_BV3;
  // A list of marks per pointer, as a view read from a file has them; a new
  // view's lists are added here.
  if (m_BV3CutMarks.size() < static_cast<size_t>(count)) m_BV3CutMarks.resize(static_cast<size_t>(count));

  // The single bars of the position, wherever they are laid.
  const std::set<const KRV_CViewObject*> none;
  // Bars are collected only for a pointer laying outside dragging; otherwise no cut marks are
  // sought. The empty set has to outlive bars, because CutBars keeps its address.
  const krv::reinf::CutBars bars =
      !draw->isDragging() && pointer ? krv::reinf::positionBars(*this, draw) : krv::reinf::CutBars(none);

  for (int i = 0; i < count; ++i) {
    const AcGePoint3d p0 = m_ptInsert;
    AcGePoint3d p1;
    if (i < arrows)
      p1 = p0 + getVecArrowNr(i);
    else
      KRV_SOB_CHECK(getStartPoint(p1));
    if (style) style->set_RcLine(draw, this, KRV_CRcEnums::kLnArrowS1);
    krvSetSelectionMarker(draw, ++m_SelectionMarker);
    AcGePoint3d pts[2] = {p0, p1};
    cDrawArrows(draw, pts, labelFrame, 1, DBL_MAX);
    if (i >= arrows) krv_CommonDrawPline(draw, *this, -1, false, 0.0);
    if (bars.empty()) continue;
    AcDbPolyline cut;
    if (i < arrows) {
      cut.setNormal(normal());
      KRV_SOB_CHECK(krvAddVertexAt(cut, 0, p0, 0.0, -1.0, -1.0));
      KRV_SOB_CHECK(krvAddVertexAt(cut, 1, p1, 0.0, -1.0, -1.0));
    } else {
      KRV_SOB_CHECK(krv_copyPoly(*this, cut));
      // Putting the insertion point in front of the copied vertices makes the cut line include the
      // leader from the label to the polyline's start.
      KRV_SOB_CHECK(krvAddVertexAt(cut, 0, p0, 0.0, -1.0, -1.0));
    }
    int llUnderTBDrawn = 0;
    cDrawCutMarker(draw, cut, bars, static_cast<size_t>(i), llUnderTBDrawn);
  }
  return 1;
}

void KRV_CRcSoBView::drawBV3PtrSpecial(AcGiCommonDraw* draw, const AcDbPolyline&)
{
  krv_CommonDrawPline(draw, *this, -1, false, 0.0);
}

int KRV_CRcSoBView::commonDrawS1(AcGiCommonDraw* draw)
{
  m_ShownLength = 0.0;
  const CString command = krvGetCurrentCmd();
  KRV_CViewObject2ARX* ext = getProtExt();
  // The work below alters stored data or flags graphics, so it is held back during regeneration,
  // layout changes, undo, redo and dragging, and wherever transactions are not allowed.
  if (command != L"REGEN" && command != L"LAYOUT_CONTROL" && !KRV_VUVTransactionManager::getUndoRedoActive() &&
      !draw->isDragging() && draw->regenType() == kAcGiStandardDisplay &&
      KRV_VUVTransactionManager::getTransactionsAllowed()) {
    if (ext && !KRV_CGiViewportDraw::cast(draw))
      for (int i = 0; i < getNrOfChildren(); ++i)
        if (KRV_CRcSBView* bar = getChildNrViewNc(i)) bar->recordGraphicsModified(true);
    const KRV_CRcSLView* line = getParentView();
    // The harp is trimmed only if it is the single arrow, a recalculation is pending and the line
    // shows its label.
    if (getNrOfArrows() == 1 && m_RecalcS1Harp && line && line->getDrawTextBlock()) cutS1HarpLine();
  }
  if (command == L"WBLOCK" && ext && ext->suppressLabelOnWBlock(this) == 1) return 1;
  return commonDrawBV3(draw);
}

void KRV_CRcSoBView::cutS1HarpLine()
{
  if (getNrOfArrows() < 1) return;
  KRV_VUVTransactionManager trans(database());
  const AcGeLine3d harp(m_ptInsert, getVecArrowNr(0));
  AcGePoint3d farthest = m_ptInsert;
  double reach = 0.0;
  for (int i = 0; i < getNrOfChildren(); ++i) {
    const KRV_CRcSBView* bar = getChildNrView(i);
    if (!bar) continue;
    const AcGePoint3d onHarp = harp.closestPointTo(bar->getPtInsert());
    const double d = onHarp.distanceTo(m_ptInsert);
    // The bars' insertion points are projected onto the harp and the foot farthest from the label
    // wins, on either side of it: feet at 2, 5 and 3 give a reach of 5.
    if (d > reach) {
      reach = d;
      farthest = onHarp;
    }
  }
  if (!KRV_VUVTransactionManager::getTransactionsAllowed()) return;
  deleteArrow(0);
  // The arrow is stored without the scale correction, so a reach of 5 with m_nmCorrection 0.5 is
  // kept as 10. The old arrow goes first, leaving one harp.
  addArrow((farthest - m_ptInsert) / m_nmCorrection, -1);
  // Clearing the flag stops the next draw from trimming again. The early return above leaves it
  // set, so a refused change is tried later.
  m_RecalcS1Harp = 0;
}

int KRV_CRcSoBView::drawS1Arrows(AcGiCommonDraw* draw, const AcDbPolyline& labelFrame)
{
  if (const KRV_CRcStyle* style = getRcStyle()) style->set_RcLine(draw, this, KRV_CRcEnums::kLnArrowS1);
  for (int i = 0; i < getNrOfChildren(); ++i) {
    const KRV_CRcSBView* bar = getChildNrView(i);
    if (!bar) continue;
    // With a harp arrow, bars connect to the harp; without one, each gets a leader straight from
    // the insertion point.
    if (getNrOfArrows() > 0) {
      cDrawS1Harp(draw, bar->getPtInsert());
    } else {
      AcGePoint3d pts[2] = {m_ptInsert, bar->getPtInsert()};
      cDrawArrows(draw, pts, labelFrame, 0, DBL_MAX);
    }
  }
  return 1;
}

void KRV_CRcSoBView::cDrawS1Harp(AcGiCommonDraw* draw, const AcGePoint3d& pt)
{
  if (!draw->isDragging() || getNrOfArrows() < 1) return;
  const AcGeLine3d harp(m_ptInsert, getVecArrowNr(0));
  // The connecting line meets the harp at a right angle, on its unbounded extension if need be,
  // and shows only while dragging.
  drawLine(draw, harp.closestPointTo(pt), pt);
}

int KRV_CRcSoBView::commonDrawS1S(AcGiCommonDraw* draw)
{
  m_ShownLength = 0.0;
  AcDbPolyline& frame = getLabelFrameNc(draw);
  int result = 0;
  if (!isUnset(m_ptInsert)) result = drawBlock(draw, frame);
  if (getNrOfChildren() <= 1) return result;
  const KRV_CRcSBView* middle = getMiddleBar();
  if (!middle) return result;
  const AcGePoint3d centre = middle->getPtInsert();
  for (int i = 0; i < getNrOfChildren(); ++i) {
    // The block drawn above already stands for the middle bar, so that bar gets no copy.
    if (i == getNrMiddle()) continue;
    const KRV_CRcSBView* bar = getChildNrView(i);
    if (!bar) continue;
    AcGeMatrix3d move;
    // Distances between bars are stretched in the scheme. With the middle bar at x 2, another at 5
    // and a factor of 2, the copy moves by 6.
    move.setToTranslation((bar->getPtInsert() - centre) * ms_StretchFactor);
    frame.transformBy(move);
    if (draw->isKindOf(AcGiViewportDraw::desc()))
      frame.viewportDraw(static_cast<AcGiViewportDraw*>(draw));
    else if (draw->isKindOf(AcGiWorldDraw::desc()))
      frame.worldDraw(static_cast<AcGiWorldDraw*>(draw));
    // The frame is the view's own, not a copy. Moving it back restores the label and lets the next
    // bar start from the same place.
    frame.transformBy(move.inverse());
  }
  return result;
}

void KRV_CRcSoBView::calcInsertVecSpiral()
{
  // Vectors that already exist are kept, so calling this again does not reset them.
  if (!m_VecArrowsSoBBV3.empty()) return;
  // Dividing by the correction cancels the later scaling: at 0.5 the stored offset is 0.8.
  m_VecArrowsSoBBV3.assign(2, AcGeVector3d(0.4 / m_nmCorrection, 0.0, 0.0));
  m_BV2LapText.assign(4, AcGeVector3d(0.0, 0.0, 0.0));
}
