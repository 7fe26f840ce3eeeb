// Alternating marking of bars of variable length: beside each bar (or the
// first and last) of a laying whose barmark has a table of lengths, the
// sub-position of the bar's table row.
#include "KRV_CRcSoBView.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStVarLeg.h"
#include "krvb_cutmark.h"
#include "krvb_meshgeom.h"
#include "rc_vwsobdbx.h"

#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvpolyline.h"

#include "gi/gidraw.h"
#include "gi/gitextstyle.h"

namespace {

// Puts sub-position labels beside the bars of a laying by filling three parallel arrays, points,
// directions and labels, all indexed by child number. cDrawAlternatingMarkerStVar intersects each
// bar with the laying line and fills the entries it can. Runs of bars without a crossing go to
// guessIntersectionPoints, which spreads them evenly between known neighbours and reads their
// labels from the barmark's table of lengths. drawAlternatingLabels runs last, because it draws
// from whatever the earlier steps have left in the arrays.
bool onlyStraight(const AcDbPolyline& pline)
{
  // Written as i + 1 < numVerts() because the count is unsigned: with no vertices, numVerts() - 1
  // would wrap round to a huge number.
  for (unsigned int i = 0; i + 1 < pline.numVerts(); ++i)
    if (pline.segType(i) == AcDbPolyline::kArc) return false;
  return true;
}

}  // namespace

// Mode 1 shows every bar and mode 2 the two end bars: of 5 children, 0 and 4. Without a style the
// mode is 0 and no bar is shown.
bool KRV_CRcSoBView::indexHasToBeDisplayedForAlternatingMarking(int i) const
{
  const KRV_CRcStyle* style = getRcStyle();
  const int mode = style ? static_cast<int>(style->getStVarAlternatingMarking()) : 0;
  return mode == 1 || (mode == 2 && (i == 0 || i == getNrOfChildren() - 1));
}

void KRV_CRcSoBView::cDrawAlternatingMarkerStVar(AcGiCommonDraw* draw, const AcDbPolyline& layingLine)
{
  const int n = getNrOfChildren();
  if (n == 0) return;
  std::vector<AcGePoint3d> pts(static_cast<size_t>(n));
  std::vector<AcGeVector3d> dirs(static_cast<size_t>(n));
  std::vector<CString> labels(static_cast<size_t>(n));
  AcGePoint3d start, end;
  KRV_SOB_CHECK(layingLine.getStartPoint(start));
  KRV_SOB_CHECK(layingLine.getEndPoint(end));
  const KRV_CRcSLView* line = getParentView();
  // A turned laying counts its bars from the other end, so child 0 has to lie at the line's end
  // point.
  if (line && line->getTurnStVarDir()) std::swap(start, end);
  // Both ends are preset because guessIntersectionPoints leaves the points of an unresolved first
  // or last bar as they are.
  pts[0] = start;
  pts[static_cast<size_t>(n - 1)] = end;

  int unresolved = 0;
  AcGePoint3d last = start;
  for (int j = 0; j < n; ++j) {
    const KRV_CRcSBView* bar = getChildNrView(j);
    AcGePoint3dArray hits;
    // kExtendThis asks for the bar to be extended, not the laying line. A missing child leaves
    // hits empty, so past the next test bar is not null.
    if (bar) bar->polyIntersectWith(&layingLine, AcDb::kExtendThis, hits, 0, 0);
    if (hits.isEmpty()) {
      ++unresolved;
      continue;
    }
    const AcGePoint3d c = findNearestPt(bar->getPtInsert(), hits);
    pts[static_cast<size_t>(j)] = c;
    labels[static_cast<size_t>(j)] = bar->getEndMarkerLabel(true);
    AcGeVector3d dir, s;
    int ucs = 0;
    krvGetCutMarkerVectors(c, *bar, layingLine, dir, nullptr, normal(), s, &ucs);
    dirs[static_cast<size_t>(j)] = s.isZeroLength() ? s : s.normal();
    // Closes the run of bars without a crossing that ends just before j. With crossings at
    // children 0 and 3, j = 3 passes start 1 and count 2. It must run before last moves on to c,
    // since last is where the run begins.
    if (unresolved > 0) guessIntersectionPoints(layingLine, last, c, j - unresolved, unresolved, draw, pts, dirs, labels);
    unresolved = 0;
    last = c;
  }
  // A run reaching the last child has no crossing behind it, so the line's end serves as its far
  // point. With no crossing at all this covers every child from 0.
  if (unresolved > 0) guessIntersectionPoints(layingLine, last, end, n - unresolved, unresolved, draw, pts, dirs, labels);
  drawAlternatingLabels(draw, layingLine, pts, dirs, labels);
}

void KRV_CRcSoBView::guessIntersectionPoints(const AcDbPolyline& layingLine, AcGePoint3d from, AcGePoint3d to,
                                             int start, int n, AcGiCommonDraw* draw, std::vector<AcGePoint3d>& pts,
                                             std::vector<AcGeVector3d>& dirs, std::vector<CString>& labels)
{
  double d0 = 0.0, d1 = 0.0;
  KRV_SOB_CHECK(layingLine.getDistAtPoint(from, d0));
  KRV_SOB_CHECK(layingLine.getDistAtPoint(to, d1));
  // A run that touches an end of the laying includes a bar whose point is already known, which
  // changes the number of steps. Of 5 bars, an inner run of 2 has 3 steps, bars 3 and 4 at the end
  // have 2, and all 5 together have 4.
  const bool firstKnown = start == 0;
  const bool lastKnown = static_cast<size_t>(start + n) == pts.size();
  const int before = start > 0 ? 1 : 0;
  // One bar known at both ends has no step.
  const int parts = n + before - (lastKnown ? 1 : 0);
  // The step is negative when the laying is turned, as distances then fall from d0 to d1.
  const double step = parts != 0 ? (d1 - d0) / parts : 0.0;
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMStVar* table = barMark ? barMark->getStVar() : nullptr;
  for (int j = 0; j < n; ++j) {
    const size_t i = static_cast<size_t>(start + j);
    if (!((firstKnown && j == 0) || (lastKnown && j == n - 1)))
      KRV_SOB_CHECK(layingLine.getPointAtDist(d0 + (j + before) * step, pts[i]));
    if (!indexHasToBeDisplayedForAlternatingMarking(static_cast<int>(i))) continue;
    AcGeVector3d dir(0.0, 0.0, 0.0);
    drawCutMarkerForNonVisbileBar(draw, layingLine, pts[i], dir);
    dirs[i] = dir.isZeroLength() ? dir : dir.normal();
    if (!table) continue;
    // The table counts bars through the whole laying, so the bars of the sets before this one are
    // added. With rows of 3, 2 and 4 bars, bar 3 (from zero) is in row 1: the sum 3 is not above
    // 3, but 5 is.
    const int bar = static_cast<int>(i) + getNrOfBarsBefore();
    const int rows = static_cast<int>(table->getNumber());
    int row = 0;
    long sum = 0;
    for (; row < rows; ++row) {
      sum += table->getNumRow(row).getNumber();
      if (sum > bar) break;
    }
    labels[i] = table->getClearLabel(row);
  }
}

// Draws through the ordinary cut marker code by making up a temporary two-vertex bar at pt, square
// to the laying line. The crossing is handed over ready-made, so nothing is intersected; dir
// returns the marker's direction for the label.
void KRV_CRcSoBView::drawCutMarkerForNonVisbileBar(AcGiCommonDraw* draw, const AcDbPolyline& layingLine,
                                                   AcGePoint3d pt, AcGeVector3d& dir)
{
  double param = 0.0;
  KRV_SOB_CHECK(layingLine.getParamAtPoint(pt, param));
  AcGeVector3d deriv;
  KRV_SOB_CHECK(layingLine.getFirstDeriv(param, deriv));
  AcGeVector3d q = deriv.perpVector();
  q = q.isZeroLength() ? q : q.normal();
  if (onlyStraight(layingLine)) q = -q;
  AcDbPolyline bar;
  bar.setDatabaseDefaults();
  bar.setNormal(normal());
  KRV_SOB_CHECK(krvAddVertexAt(bar, 0, pt, 0.0, -1.0, -1.0));
  KRV_SOB_CHECK(krvAddVertexAt(bar, 1, pt - q, 0.0, -1.0, -1.0));
  AcGePoint3dArray crossing;
  crossing.append(pt);
  const std::vector<BV3CutMark> none;
  const std::vector<BV3CutMark>& oldMarks = m_BV3CutMarks.empty() ? none : m_BV3CutMarks[0];
  // The new marks are dropped, so a guessed bar leaves the remembered marks of arrow 0 unchanged.
  std::vector<BV3CutMark> discarded;
  int drawn = 0;
  cDrawCutMarker2(draw, layingLine, bar, crossing, oldMarks, discarded, krv_GetArbitraryXAxis(normal()), drawn, dir,
                  0);
}

void KRV_CRcSoBView::drawAlternatingLabels(AcGiCommonDraw* draw, const AcDbPolyline& layingLine,
                                           std::vector<AcGePoint3d> pts, std::vector<AcGeVector3d> dirs,
                                           std::vector<CString> labels)
{
  const KRV_CRcStyle* style = getRcStyle();
  if (!style) return;
  double gap = style->set_RcLine(draw, this, KRV_CRcEnums::kLnBaseLineMarker);
  // A zero size means the style gives no gap, so twice the cut marker size is tried and then a
  // fixed value.
  if (gap == 0.0) gap = 2.0 * style->set_RcLine(draw, this, KRV_CRcEnums::kLnCutMarker);
  if (gap == 0.0) gap = 0.05;
  const AcGiTextStyle& text = style->set_RcText(draw, KRV_CRcEnums::kTxEndMarker, m_nmCorrection);
  // Measured on one fixed sample with a descender, so the labels share one offset whatever their
  // own text.
  const double h = text.extents(L"1g", Adesk::kFalse, -1, Adesk::kFalse).y;
  const double offset = h + gap * getViewportTBCorrection();
  const bool onLine = getTextBlockVecs(draw).getVector(0).isZeroLength() && m_TBConnection == KRV_CRcEnums::kMid &&
                      onlyStraight(layingLine);
  const int mode = static_cast<int>(style->getStVarAlternatingMarking());
  const AcGeVector3d nrm = normal();
  bool side = false;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (!indexHasToBeDisplayedForAlternatingMarking(static_cast<int>(i))) continue;
    const AcGePoint2d size = text.extents(labels[i].GetString(), Adesk::kFalse, -1, Adesk::kFalse);
    const AcGeVector3d e = -dirs[i];
    AcGeVector3d f = nrm.crossProduct(e);
    f = f.isZeroLength() ? f : f.normal();
    // Labels normally change sides of the line. With onLine both rows lie on the e side, the
    // second one text height further out: with h = 2.5 and offset = 3, at 3 and 5.5.
    AcGePoint3d position = side ? pts[i] + e * offset : onLine ? pts[i] + e * (offset + h) : pts[i] - e * offset;
    bool flipNormal = false, flipDir = false;
    krv_arrangeTextDir(nrm, f, draw, flipNormal, flipDir);
    const AcGeVector3d textNormal = flipNormal ? -nrm : nrm;
    if (flipDir) {
      f = -f;
      position -= e * (size.y / 2.0);
    } else {
      position += e * (size.y / 2.0);
    }
    // Moves back half the text width along the final reading direction, which centres the label on
    // its bar; f must already be flipped here.
    position -= f * (size.x / 2.0);
    krv_CommonDrawText(draw, position, textNormal, f, labels[i].GetString(), -1, 0, text, style->getWipeOut4Text(),
                       0.005);
    // The side changes per label drawn, not per child, as hidden bars have left the loop earlier.
    // In mode 2 both end labels stay on the same side.
    if (mode != 2) side = !side;
  }
}
