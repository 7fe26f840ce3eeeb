// Set-of-bars views of arrows, slashes and harps: the bar line, the arrows
// at its ends, the harp marks, the line from a mark to the label block and
// the base-line marker where a bar crosses the bar line.
#include "KRV_CRcSoBView.h"

#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "krvb_drawline.h"
#include "krvb_companion.h"
#include "krvb_meshdraw.h"
#include "rc_vwsobdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krvcommondraw.h"
#include "krvnumeric.h"
#include "krvpolyline.h"

#include "ge/gearc3d.h"
#include "ge/geline3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using krv::reinf::drawLine;
using krv::reinf::lineSize;

namespace {

// Draws the bar line and what stands on it: arrows, slashes or harp marks at the bars, the line to
// the label block and the base-line marker. commonDrawBV1 fixes the two end points, draws the line
// and the cut markers, and then branches on the laying type of the parent line. Marks are built as
// vectors in the plane of the view's normal and turned to the direction of the line.
// m_SelectionMarker is counted up before the strokes of arrows and harp marks, so that each can be
// picked on its own.
constexpr double kEps = 2.220446049250313e-10;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

// Unlike endPointSoB, this uses m_Length alone and ignores a temporary length. An arc start takes
// the end from the polyline.
AcGePoint3d KRV_CRcSoBView::endPoint() const
{
  if (hasArcStart()) {
    AcGePoint3d end;
    KRV_SOB_CHECK(getEndPoint(end));
    return end;
  }
  AcGeVector3d along = krv_GetArbitraryXAxis(normal()).normal() * (m_nmCorrection * m_Length);
  return m_ptInsert + along.rotateBy(m_Angle, normal());
}

int KRV_CRcSoBView::commonDrawBV1(AcGiCommonDraw* draw)
{
  const bool dragging = draw->isDragging();
  // Dragging shows the bar line even where m_DrawBaseLine is off. The label block at the end is
  // drawn in both cases, but a missing style leaves before it.
  if (dragging || m_DrawBaseLine) {
    const KRV_CRcSLView* line = getParentView();
    const KRV_CRcStyle* style = krv::reinf::styleOf(line);
    if (!style) return 1;
    style->set_RcLine(draw, this, KRV_CRcEnums::kLnSpiralDim);
    const KRV_CRcEnums::PartLengthType partType = getPartLengthType();
    AcGePoint3d pts[2];
    if (partType != KRV_CRcEnums::kPLT_Straight) {
      KRV_SOB_CHECK(getStartPoint(pts[0]));
      KRV_SOB_CHECK(getEndPoint(pts[1]));
      krv_CommonDrawPline(draw, *this, 1, false, 0.0);
    } else {
      pts[0] = m_ptInsert;
      // While dragging, the end follows the temporary length; a normal draw shows the stored one.
      pts[1] = dragging ? endPointSoB() : endPoint();
      drawLine(draw, pts[0], pts[1]);
    }
    int llUnderTBDrawn = 0;
    // Only a straight line hands over its two end points; other shapes pass null, as two points do
    // not describe them.
    if (!dragging) cDrawCutMarkerBV1(draw, partType == KRV_CRcEnums::kPLT_Straight ? pts : nullptr, llUnderTBDrawn);
    switch (krv::reinf::layingTypeOf(line)) {
      case KRV_CRcEnums::kLT_BV1:
        drawArrows(draw, llUnderTBDrawn, pts, 0);
        break;
      case KRV_CRcEnums::kLT_BV2:
        drawBV2Marks(draw, pts, llUnderTBDrawn);
        break;
      case KRV_CRcEnums::kLT_Harp:
        drawHarpMarks(draw, pts, llUnderTBDrawn);
        break;
      default:
        break;
    }
  }
  // This laying has no label frame of its own to offer, so the block is given an empty polyline.
  AcDbPolyline noFrame;
  drawBlock(draw, noFrame);
  return 1;
}

void KRV_CRcSoBView::drawArrows(AcGiCommonDraw* draw, int llUnderTBDrawn, const AcGePoint3d* pts, int only1st)
{
  const KRV_CRcStyle* style = getRcStyle();
  const AcGeVector3d nrm = normal();
  double head = lineSize(style, draw, this, KRV_CRcEnums::kLnArrow) * getViewportTBCorrection();
  // The tick is drawn to both sides of the end point, hence the half: a size of 0.2 gives 0.1 each
  // way.
  double halfTick = lineSize(style, draw, this, KRV_CRcEnums::kLnArrowMark) * getViewportTBCorrection() * 0.5;
  if (style && style->getAdjSize()) {
    head *= m_nmCorrection;
    halfTick *= m_nmCorrection;
  }
  const AcGeVector3d x = krv_GetArbitraryXAxis(nrm).normal();
  const AcGeVector3d y = nrm.crossProduct(x).normal();
  // The head strokes stand 22.5 degrees to either side of the line. A head of length 1 reaches
  // about 0.924 along it and 0.383 across.
  static const double s = std::sin(kPi / 8.0);
  static const double c = std::cos(kPi / 8.0);

  const KRV_CRcEnums::PartLengthType partType = getPartLengthType();
  double angle = 0.0;
  if (partType == KRV_CRcEnums::kPLT_Arc && !only1st) {
    AcGeVector3d deriv;
    if (getFirstDeriv(0.0, deriv) == Acad::eOk && !deriv.isZeroLength()) {
      angle = x.angleTo(deriv);
      // angleTo without a reference vector gives only 0 to 180 degrees, so a derivative pointing
      // to negative y is moved to the other half: 90 becomes 270.
      if (deriv.y < 0.0) angle = 2.0 * kPi - angle;
    }
  } else {
    const AcGeVector3d along = pts[1] - pts[0];
    // With the normal as reference the angle covers the full circle. A line of no length keeps
    // angle 0.
    if (!along.isZeroLength()) angle = x.angleTo(along, nrm);
  }
  AcGeVector3d tick = y * halfTick;
  tick.rotateBy(angle, nrm);
  drawOneArrow(draw, 0, pts, tick, y * (head * s) + x * (head * c), x * (head * c) - y * (head * s), angle, only1st);
  if (only1st) return;

  if (partType == KRV_CRcEnums::kPLT_Arc) {
    AcGeCircArc3d arc;
    KRV_SOB_CHECK(getArcSegAt(0, arc));
    double bulge = 0.0;
    KRV_SOB_CHECK(getBulgeAt(0, bulge));
    // A positive bulge runs counterclockwise, so the end arrow turns by plus the arc's end angle,
    // and by minus it for a negative bulge. A quarter arc ending at 90 degrees thus turns it by
    // +90 or -90.
    angle += bulge >= 0.0 ? arc.endAng() : -arc.endAng();
  }
  tick = y * halfTick;
  tick.rotateBy(angle, nrm);
  // The along-line parts of both strokes are negated here, so the second head opens back into the
  // line.
  drawOneArrow(draw, 1, pts, tick, y * (head * s) - x * (head * c), -x * (head * c) - y * (head * s), angle, 0);

  const KRV_CRcSLView* line = getParentView();
  if (!draw->isDragging() && line && line->getNrOfChildren() == 1 && m_TBConnection != KRV_CRcEnums::kMid)
    drawHarpLine2Pos(draw, pts, line->getDistTo1stBar(), tick, llUnderTBDrawn);
}

void KRV_CRcSoBView::drawOneArrow(AcGiCommonDraw* draw, int index, const AcGePoint3d* pts, AcGeVector3d& tick,
                                  const AcGeVector3d& head1, const AcGeVector3d& head2, double angle, int noTick)
{
  const KRV_CRcStyle* style = getRcStyle();
  const AcGeVector3d nrm = normal();
  const AcGePoint3d p = pts[index];
  if (!noTick) {
    lineSize(style, draw, this, KRV_CRcEnums::kLnArrowMark);
    krvSetSelectionMarker(draw, ++m_SelectionMarker);
    drawLine(draw, p + tick, p - tick);
  }
  lineSize(style, draw, this, noTick ? KRV_CRcEnums::kLnBaseLineMarker : KRV_CRcEnums::kLnArrow);
  // rotateBy changes the vector it is called on, so each head stroke is turned in a local copy.
  AcGeVector3d stroke = head1;
  krvSetSelectionMarker(draw, ++m_SelectionMarker);
  drawLine(draw, p, p + stroke.rotateBy(angle, nrm));
  stroke = head2;
  krvSetSelectionMarker(draw, ++m_SelectionMarker);
  drawLine(draw, p, p + stroke.rotateBy(angle, nrm));
}

void KRV_CRcSoBView::drawHarpMarks(AcGiCommonDraw* draw, const AcGePoint3d* pts, int llUnderTBDrawn)
{
  const KRV_CRcStyle* style = getRcStyle();
  const KRV_CRcSLView* line = getParentView();
  const AcGeVector3d nrm = normal();
  const double dist = line ? line->getDistTo1stBar() : 0.0;
  // A mark is limited by the distance to the first bar: a style size of 0.3 with a distance of
  // -0.1 gives 0.1 before the corrections. The sign of the distance picks the side afterwards.
  double d = std::min(lineSize(style, draw, this, KRV_CRcEnums::kLnLayingOffset), std::fabs(dist)) *
             getViewportTBCorrection();
  if (style && style->getAdjSize()) d *= m_nmCorrection;
  const AcGeVector3d x = krv_GetArbitraryXAxis(nrm).normal();
  const AcGeVector3d y = nrm.crossProduct(x).normal();
  AcGeVector3d mark = y * (dist >= 0.0 ? d : -d);
  mark.rotateBy(startAngle(), nrm);
  AcGeVector3d toBlock = y * d;
  toBlock.rotateBy(m_TBConnection != KRV_CRcEnums::kFront ? endAngle() : startAngle(), nrm);

  double sweep = 0.0;
  if (getPartLengthType() == KRV_CRcEnums::kPLT_Arc) {
    AcGeCircArc3d arc;
    KRV_SOB_CHECK(getArcSegAt(0, arc));
    sweep = krv_wmod(arc.endAng() - arc.startAng());
    // An arc whose normal opposes the view's runs backwards, so the sweep is negated; otherwise
    // the mark changes sides instead.
    if (arc.normal().isEqualTo(-nrm))
      sweep = -sweep;
    else
      mark = -mark;
  }
  int n = 0;
  // n is filled by this call and governs both the step and the loop, so nothing that depends on it
  // may move above. A sweep of 90 degrees over 4 bars makes steps of 30.
  const AcGeVector3d spacing = getVecBV2(n);
  // A single bar has no step to turn by.
  const double step = n > 1 ? sweep / (n - 1) : 0.0;
  // The first and last bars are marked in any case; those between depend on drawBarNr.
  for (int i = 0; i < n; ++i)
    if (i == 0 || i == n - 1 || drawBarNr(i)) drawHarpMark(draw, i, n, step, spacing, mark, pts[0]);

  if (!draw->isDragging() && line && line->getNrOfChildren() == 1 && m_TBConnection != KRV_CRcEnums::kMid)
    drawHarpLine2Pos(draw, pts, dist, toBlock, llUnderTBDrawn);
}

void KRV_CRcSoBView::drawHarpMark(AcGiCommonDraw* draw, int i, int n, double sweepStep, const AcGeVector3d& spacing,
                                  AcGeVector3d mark, const AcGePoint3d& pt)
{
  const KRV_CRcSLView* line = getParentView();
  const bool arcStart = getPartLengthType() == KRV_CRcEnums::kPLT_Arc;
  const AcGeVector3d nrm = normal();
  AcGePoint3d base;
  // Bars laid one by one have no common spacing, so each mark is placed from the bar's own
  // geometry.
  if (line && line->getAsSingleBarLay()) {
    const KRV_CRcSBView* bar = getChildNrView(i);
    if (!bar) return;
    if (arcStart) {
      AcGePoint3d barStart, barEnd, onStart, onEnd;
      KRV_SOB_CHECK(bar->getStartPoint(barStart));
      KRV_SOB_CHECK(bar->getEndPoint(barEnd));
      KRV_SOB_CHECK(getClosestPointTo(barStart, onStart, Adesk::kTrue));
      KRV_SOB_CHECK(getClosestPointTo(barEnd, onEnd, Adesk::kTrue));
      // The end of the bar closer to the curve decides where the mark stands; on a tie the start
      // wins.
      const bool startNearer = barStart.distanceTo(onStart) <= barEnd.distanceTo(onEnd);
      base = startNearer ? onStart : onEnd;
      const AcGeVector3d towards = (startNearer ? barStart : barEnd) - base;
      // The mark keeps its length but points to the bar. If the bar end lies on the curve there is
      // no such direction, and the mark passed in stays.
      if (!towards.isZeroLength()) mark = towards.normal() * mark.length();
    } else {
      const AcGeLine3d axis(m_ptInsert, endPointSoB());
      base = axis.closestPointTo(bar->getPtInsert());
    }
    double param = 0.0;
    // The axis is unbounded, so the foot of a bar can fall beyond the ends of the bar line. The
    // curve then has no parameter for it and the bar gets no mark.
    if (getParamAtPoint(base, param) != Acad::eOk) return;
  } else if (arcStart) {
    // Parameters 0 to 1 span the first segment, so three bars stand at 0, 0.5 and 1.
    KRV_SOB_CHECK(getPointAtParam(n > 1 ? static_cast<double>(i) / (n - 1) : 0.0, base));
    mark.rotateBy(i * sweepStep, nrm);
  } else {
    base = pt + spacing * i;
  }
  if (line && line->getHarpLong()) {
    if (const KRV_CRcSBView* bar = getChildNrView(i)) {
      AcGePoint3d onBar;
      KRV_SOB_CHECK(bar->getClosestPointTo(base, onBar, Adesk::kFalse));
      // A long harp runs from the base to the bar, less the short mark. With the bar 2 away and a
      // mark of -0.1 it is 2.1 long and passes the bar by 0.1.
      mark = (onBar - base) - mark;
    }
  }
  krvSetSelectionMarker(draw, ++m_SelectionMarker);
  drawLine(draw, base, base + mark);
}

void KRV_CRcSoBView::drawHarpLine2Pos(AcGiCommonDraw* draw, const AcGePoint3d* pt, double distTo1stBar,
                                      AcGeVector3d& offset, int llUnderTBDrawn)
{
  double size = lineSize(getRcStyle(), draw, this, KRV_CRcEnums::kLnLayingOffset) * getViewportTBCorrection();
  // A style without a usable size still gets an offset of 0.1.
  if (size < kEps) size = 0.1;
  // Only the direction of the incoming offset counts. The caller's vector is rescaled in place.
  offset = offset.isZeroLength() ? offset : offset.normal() * size;
  // The stored value may differ slightly from the unset constant, so it is compared with an
  // absolute and a relative tolerance. The companion is not called during undo or redo.
  const bool unset = std::fabs(distTo1stBar - kUnsetFloat) <= kEps ||
                     std::fabs(distTo1stBar - kUnsetFloat) <= std::fabs(distTo1stBar) * kEps * 0.01;
  if (unset && !KRV_VUVTransactionManager::getUndoRedoActive())
    if (KRV_CViewObject2ARX* ext = getProtExt()) ext->distTo1stBarUnset(getParentViewNc(), 0);
  cDrawLine2TextBlock(draw, pt, offset, llUnderTBDrawn);
}

void KRV_CRcSoBView::cDrawBaseLineMarker(AcGiCommonDraw* draw, const AcGePoint3d& pt, AcGeVector3d& dir)
{
  if (dir.isZeroLength() || !isLinearLaying()) return;
  const KRV_CRcStyle* style = getRcStyle();
  double size = lineSize(style, draw, this, KRV_CRcEnums::kLnBaseLineMarker);
  // Alternating marking must show even if the style gives this marker no size: it takes twice the
  // cut marker's, and 0.05 if that is zero too. The line extends by the size to both sides, so
  // 0.05 draws 0.1 before the viewport correction.
  if (isAlternatingMarkingActive() && size == 0.0) {
    size = 2.0 * lineSize(style, draw, this, KRV_CRcEnums::kLnCutMarker);
    if (size == 0.0) size = 0.05;
  }
  size *= getViewportTBCorrection();
  if (size < kEps) return;
  dir = dir.normal() * size;
  drawLine(draw, pt + dir, pt - dir);
}
