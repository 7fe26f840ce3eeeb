// The single-bar view's drawing: a bar in cut (circle, cut marker, bundles,
// double shear, leader, up-bending symbols) or a drawn bar (its polyline or
// a band of the real bar width), and the end markers.
#include "KRV_CRcSBView.h"

#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStyleSub.h"
#include "krvb_drawline.h"
#include "krvb_companion.h"
#include "krvb_meshdraw.h"
#include "rc_vwsbdbx.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_setupaccess.h"
#include "krvcommondraw.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "ge/acutgeom.h"
#include "ge/gelnsg3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <cfloat>
#include <cmath>

using krv::reinf::GL_EPS;

using krv::reinf::drawLine;

namespace {

// Draws one reinforcing bar either as a cut or as a bar seen from the side. subViewportDraw guards
// the drawing against exceptions, and commonDraw then decides from the laying type whether
// commonDrawBar or cDrawS1CutDisplay does the work. A cut gathers its circle or square, marker,
// leader and up-bending symbols in cDrawCutDisplay, which is called once per bar of a bundle.
// m_SelectionMarker is counted up before many of the pieces, so that the host can tell them apart
// when picking.
constexpr double kPi = 3.141592653589793;
constexpr double kThirdTurn = 2.0943951023931953;
// Ninety degrees in radians: cDrawAsSquare turns the bar's direction by it to get the direction
// across the bar.
constexpr double kHalfTurn = 1.5707963267948966;
constexpr double kBarbAngle = 0.196349541;
constexpr double kShortArrow = 0.0011920928955078125;

// Kept outside the function so that its value lasts from one draw to the next.
bool g_viewportDrawReported = false;

// Cuts and bands are filled when the set of bars says so, except while the
// host drags. Answers whether they are.
bool setFill(AcGiCommonDraw* draw, const KRV_CRcSoBView* parent)
{
  const bool filled = parent && parent->getDrawFilled() && !draw->isDragging();
  // Traits act on what is drawn after them, so this has to run before the shape. The fill is also
  // switched off explicitly, since an earlier setting would otherwise carry on.
  draw->subEntityTraits().setFillType(filled ? kAcGiFillAlways : kAcGiFillNever);
  return filled;
}

}  // namespace

void KRV_CRcSBView::subViewportDraw(AcGiViewportDraw* draw)
{
  try {
    drawScaled(draw);
  } catch (...) {
    // The host calls this function, so no exception may leave it.
    krv::base::reportCriticalError(g_viewportDrawReported);
  }
}

void KRV_CRcSBView::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject2ARX* ext = getProtExt())
    if (ext->suppressDraw()) return;
  if (getExportLayoutIsActive()) return;
  KRV_VUVTransactionManager trans(database());
  if (isErased()) return;
  // Only a bar that is stored in a drawing is checked, and only in a standard display.
  if (!objectId().isNull() && draw->regenType() == kAcGiStandardDisplay) checkStartPoint();
  if (!commonDrawBase(draw) || !getParentView()) return;

  const KRV_CRcSLView* line = getRcSLView();
  if (!line || line->isErased()) {
    // The laying this bar belonged to is gone: the bar goes as well.
    if (KRV_VUVTransactionManager::getTransactionsAllowed())
      if (KRV_CRcSBView* self = writableSelf(trans)) KRV_SB_CHECK(self->erase(true));
    return;
  }
  // With this setting on, the bar is left to the viewport pass and the world pass draws nothing.
  if (line->getNoRealWD() && !KRV_CGiViewportDraw::cast(draw)) return;
  const KRV_CRcEnums::LayingType type = line->getLayingType();
  if (!isVisibleInVP(draw, type)) return;

  switch (type) {
    case KRV_CRcEnums::kLT_BV1:
    case KRV_CRcEnums::kLT_BV2:
    case KRV_CRcEnums::kLT_BV3:
    case KRV_CRcEnums::kLT_Harp:
    case KRV_CRcEnums::kLT_Spiral:
    case KRV_CRcEnums::kLT_VE:
    case KRV_CRcEnums::kCutLin:
      commonDrawBar(draw);
      break;
    case KRV_CRcEnums::kLT_S1:
    case KRV_CRcEnums::kLT_S1S: {
      KRV_CSimpleDocLockDBX lock;
      const KRV_CRcSoBView* parent = getParentView();
      // Bars of these layings appear only when the set shows all of them, and the no-bars setting
      // wins over that.
      if (parent && parent->getDrawAllBars() && !parent->getDrawNoBars()) cDrawS1CutDisplay(draw);
      break;
    }
    default:
      break;
  }
  // Reached for any visible laying type, also for one that drew no bar above.
  for (int end = 0; end < 2; ++end)
    if (m_EndMarker.getEndMarkerExist(end)) cDrawEndMarker(draw, end, *this);
}

int KRV_CRcSBView::commonDrawBar(AcGiCommonDraw* draw)
{
  const KRV_CRcSoBView* parent = getParentView();
  const int index = getChildIndex();
  // The set of bars may hide single bars by number. While the host drags, or when the bar has no
  // index, it is drawn regardless.
  if (!draw->isDragging() && index != -1 && parent && !parent->drawBarNr(index)) return 1;
  const KRV_CRcStyle* style = getRcStyle();
  if (style) style->set_RcLine(draw, this, KRV_CRcEnums::kLnSingleBar);
  const KRV_CRcEnums::LayingType type = getLayingType();

  if (cutDisplay()) {
    cDrawCutDisplay(draw, m_ptInsert);
  } else {
    // The band of real width needs a style, a parent, a laying display other than 1 and a set that
    // offset2Inside accepts. The three laying types named here keep the polyline in any case.
    const bool asPolyline = !style || style->getLayingDisplay() == 1 || !parent ||
                            !parent->offset2Inside(draw, true) || type == KRV_CRcEnums::kLT_BV3 ||
                            type == KRV_CRcEnums::kLT_Spiral || type == KRV_CRcEnums::kLT_VE;
    if (asPolyline)
      krv_CommonDrawPline(draw, *this, 1, false, 0.0);
    else
      cDrawAsSquare(draw);
    cDrawBendingSymbols(draw);
  }
  // Covers the cut line alone. cDrawCutDisplay draws the leader for kLT_S1, so neither type gets
  // it twice.
  if (type == KRV_CRcEnums::kCutLin && m_DrawS1Line && !m_NoArrow) cDrawArrow4S1(draw);
  return 1;
}

double KRV_CRcSBView::getCutRadius(AcGiCommonDraw* draw, double diameter) const
{
  const KRV_CRcStyle* style = getRcStyle();
  double rmin = style ? style->getMinDiameter() * 0.5 : 0.0;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // The smallest radius is a size on paper. Model space converts it with the drawing scale, a
  // layout with the viewport scale.
  if (db && db->tilemode())
    rmin = krv_getDwgScaleFromSetup(db) * rmin / 1000.0;
  else
    rmin = rmin / krvGetViewportScale(draw);
  // Diameter in millimetres to radius in metres. In model space with a factor of 1, a 20 mm bar
  // has 0.01; a smallest diameter of 1 at a drawing scale of 50 gives 0.025, which wins.
  const double rbar = diameter / 2000.0 * m_nmCorrection;
  return rmin > rbar ? rmin : rbar;
}

int KRV_CRcSBView::cDrawCutDisplay(AcGiCommonDraw* draw, const AcGePoint3d& pt)
{
  const KRV_CRcStyle* style = getRcStyle();
  if (!style) return 1;
  const double r = getCutRadius(draw, getRealDiameter());
  style->set_RcLine(draw, this, KRV_CRcEnums::kLnSetOfBars);
  setFill(draw, getParentView());
  // Draw style 3 shows a square in place of the circle, and cDrawCutMarker draws it.
  if (style->getDrawStyle() != 3) krv_CommonDrawCircle(draw, pt, r, normal());
  cDrawCutMarker(draw, pt, r);
  const KRV_CRcSLView* line = getRcSLView();
  if (line && line->isDoubleShear()) cDrawDoubleShear(draw, r);
  if (getLayingType() == KRV_CRcEnums::kLT_S1 && m_DrawS1Line && !m_NoArrow) cDrawArrow4S1(draw);
  // A zero vector means that no symbol is set for this end.
  if (m_Sym4UpBending[0].length() > GL_EPS) cDrawSym4UpBending(draw, 0);
  return 1;
}

int KRV_CRcSBView::cDrawCutMarker(AcGiCommonDraw* draw, const AcGePoint3d& pt, double r)
{
  const KRV_CRcStyle* style = getRcStyle();
  const int kind = style ? static_cast<int>(style->getDrawStyle()) : 0;
  // For the strokes h is about 2.12 r, so a diagonal reaches 3 r from the centre and sticks out of
  // the circle. For the square h is r, which makes its side the bar's diameter.
  const double h = kind == 3 ? r : 1.5 * std::sqrt(2.0 * r * r);
  // The corners run round from the lower left, and the fifth repeats the first to close the
  // polygon.
  AcGePoint3d corners[5] = {AcGePoint3d(pt.x - h, pt.y - h, pt.z), AcGePoint3d(pt.x + h, pt.y - h, pt.z),
                            AcGePoint3d(pt.x + h, pt.y + h, pt.z), AcGePoint3d(pt.x - h, pt.y + h, pt.z),
                            AcGePoint3d(pt.x - h, pt.y - h, pt.z)};
  switch (kind) {
    case 1:
      drawLine(draw, corners[1], corners[3]);
      drawLine(draw, corners[0], corners[2]);
      break;
    case 2:
      drawLine(draw, corners[0], corners[2]);
      break;
    case 3:
      cDrawSBRect(draw, pt, corners);
      break;
    default:
      break;
  }
  return 1;
}

int KRV_CRcSBView::cDrawSBRect(AcGiCommonDraw* draw, const AcGePoint3d& pt, AcGePoint3d corners[5])
{
  // Linear layings turn the square with the set of bars; the others keep
  // it axis-parallel.
  const KRV_CRcEnums::LayingType type = getLayingType();
  const bool linear = type == KRV_CRcEnums::kLT_BV1 || type == KRV_CRcEnums::kLT_BV2 ||
                      type == KRV_CRcEnums::kLT_Harp || type == KRV_CRcEnums::kCutLin;
  if (linear) {
    const KRV_CRcSoBView* parent = getParentView();
    const double w = parent ? parent->getAngle() : 0.0;
    // An angle of practically zero would leave the corners where they are, so the turn is skipped.
    if (std::fabs(w) > GL_EPS)
      for (int i = 0; i < 5; ++i) corners[i].rotateBy(w, normal(), pt);
  }
  krv_CommonDrawPolygon(draw, 5, corners, false);
  return 1;
}

int KRV_CRcSBView::cDrawDoubleShear(AcGiCommonDraw* draw, double r)
{
  AcGePoint3d end;
  // The second cut sits at the far end of the bar, with its own marker and the up-bending symbol
  // of index 1.
  KRV_SB_CHECK(getEndPoint(end));
  ++m_SelectionMarker;
  krvSetSelectionMarker(draw, m_SelectionMarker);
  const KRV_CRcStyle* style = getRcStyle();
  if (!style || style->getDrawStyle() != 3) krv_CommonDrawCircle(draw, end, r, normal());
  cDrawCutMarker(draw, end, r);
  if (m_Sym4UpBending[1].length() > GL_EPS) cDrawSym4UpBending(draw, 1);
  return 1;
}

int KRV_CRcSBView::cDrawS1CutDisplay(AcGiCommonDraw* draw)
{
  const int count = m_Nr4BarBundles;
  if (count == 1) return cDrawCutDisplay(draw, m_ptInsert);

  const double rb = getCutRadius(draw, getDiameter());
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcGeVector3d v = db ? db->ucsydir() : AcGeVector3d::kYAxis;
  // One radius out from the insertion point, so that two opposite cuts touch there.
  v = v.normal() * rb;
  // Three touching circles have their centres 2 / sqrt(3), about 1.155, radii from the middle.
  if (count == 3) v.y *= 1.155;
  v.rotateBy(m_Angle, normal());
  cDrawCutDisplay(draw, m_ptInsert + v);
  if (count == 2) {
    v.rotateBy(kPi, normal());
  } else {
    // Any count other than 1 and 2 ends up here and gives three cuts, 120 degrees apart. The last
    // one is drawn by the call after the branches.
    v.rotateBy(kThirdTurn, normal());
    cDrawCutDisplay(draw, m_ptInsert + v);
    v.rotateBy(kThirdTurn, normal());
  }
  cDrawCutDisplay(draw, m_ptInsert + v);
  return 1;
}

int KRV_CRcSBView::cDrawAsSquare(AcGiCommonDraw* draw)
{
  ++m_SelectionMarker;
  krvSetSelectionMarker(draw, m_SelectionMarker);
  AcGePoint3d start, end;
  KRV_SB_CHECK(getStartPoint(start));
  KRV_SB_CHECK(getEndPoint(end));
  const double h = getRealDiameter() / 2000.0 * m_nmCorrection;
  // Half the bar width across the bar: for a 20 mm bar and a factor of 1, u is 0.01 long.
  const AcGeVector3d u = (end - start).rotateBy(kHalfTurn, normal()).normal() * h;
  if (setFill(draw, getParentView())) {
    const AcGePoint3d band[5] = {start + u, end + u, end - u, start - u, start + u};
    krv_CommonDrawPolygon(draw, 5, band, false);
  } else {
    // Unfilled, the band is drawn as two long sides and two end caps.
    drawLine(draw, start + u, end + u);
    drawLine(draw, start - u, end - u);
    drawLine(draw, start - u, start + u);
    drawLine(draw, end - u, end + u);
  }
  return 1;
}

int KRV_CRcSBView::cDrawArrow4S1(AcGiCommonDraw* draw)
{
  const KRV_CRcSoBView* parent = getParentView();
  if (!parent) return 1;
  if (draw->isDragging())
    if (KRV_CViewObject2ARX* ext = getProtExt())
      if (ext->suppressArrow4S1(parent)) return 1;
  ++m_SelectionMarker;
  krvSetSelectionMarker(draw, m_SelectionMarker);

  const KRV_CRcStyle* style = getRcStyle();
  const AcGePoint3d& q = parent->getPtInsert();
  const bool hasArrows = parent->getNrOfArrows() > 0;
  AcGePoint3d pts[2] = {q, m_ptInsert};
  // No limit on the arrow size unless the set of bars has a leader direction of its own.
  double maxLength = DBL_MAX;
  const AcGeVector3d arrow = hasArrows ? parent->getVecArrowNr(0) : AcGeVector3d();
  if (hasArrows && arrow.length() > kShortArrow) {
    const AcGeLineSeg3d along(q, q + arrow);
    // The leader starts at the nearest point of the arrow segment, not of its endless line. With q
    // at (0,0) and an arrow of (10,0), a bar at (4,3) starts at (4,0), and one at (14,3) starts at
    // the segment's end (10,0).
    pts[0] = along.closestPointTo(m_ptInsert);
    const double size = style ? style->set_RcLine(draw, this, KRV_CRcEnums::kLnLayingOffset) : 0.0;
    maxLength = size * m_ViewportTBCorrection;
    if (style && style->getAdjSize()) maxLength *= m_nmCorrection;
  } else {
    if (parent->getLayingType() == KRV_CRcEnums::kCutLin) {
      AcGePoint3d corners[6];
      // A cut line without a usable arrow starts its leader at the first corner of the text block.
      parent->getTextBlockPts(draw, corners, 1);
      pts[0] = corners[0];
    }
    if (style) style->set_RcLine(draw, this, KRV_CRcEnums::kLnArrowS1);
  }
  cDrawArrows(draw, pts, parent->getLabelFrame(draw), hasArrows ? 1 : 0, maxLength);
  return 1;
}

AcGeVector3d KRV_CRcSBView::getSym4UpBending(int i) const
{
  // Index 0 is the start of the bar and any other value its end. The stored vector is unscaled and
  // relative to the bar, so turning the view turns the symbol with it.
  AcGeVector3d v = m_Sym4UpBending[i != 0 ? 1 : 0] * m_nmCorrection;
  return v.rotateBy(m_Angle, normal());
}

int KRV_CRcSBView::cDrawSym4UpBending(AcGiCommonDraw* draw, int i)
{
  const KRV_CRcStyle* style = getRcStyle();
  // Without a style s is 0 and the barbs shrink to points.
  double s = style ? style->set_RcLine(draw, this, KRV_CRcEnums::kLnBendingSymbol) * m_ViewportTBCorrection : 0.0;
  if (style && style->getAdjSize()) s *= m_nmCorrection;

  AcGePoint3d from = m_ptInsert;
  if (i != 0) KRV_SB_CHECK(getEndPoint(from));
  const AcGePoint3d tip = from + getSym4UpBending(i);
  ++m_SelectionMarker;
  krvSetSelectionMarker(draw, m_SelectionMarker);
  drawLine(draw, from, tip);

  const ads_point a = {from.x, from.y, from.z};
  const ads_point b = {tip.x, tip.y, tip.z};
  double w = acutAngle(a, b);
  const AcGeVector3d n = normal();
  // Seen from below, the same turn runs the other way, so the angle changes sign before it is used
  // about the normal.
  if (zAxisDown(n)) w = -w;
  // The barbs are laid out for a tip pointing along +X, running back from it, and are then turned
  // by w. For s 2 they are (-1.96, 0.39) and (-1.96, -0.39).
  AcGeVector3d barb1(-std::cos(kBarbAngle) * s, std::sin(kBarbAngle) * s, 0.0);
  AcGeVector3d barb2(-std::cos(kBarbAngle) * s, -std::sin(kBarbAngle) * s, 0.0);
  barb1.rotateBy(w, n);
  barb2.rotateBy(w, n);
  ++m_SelectionMarker;
  krvSetSelectionMarker(draw, m_SelectionMarker);
  drawLine(draw, tip + barb1, tip);
  ++m_SelectionMarker;
  krvSetSelectionMarker(draw, m_SelectionMarker);
  drawLine(draw, tip + barb2, tip);
  return 1;
}
