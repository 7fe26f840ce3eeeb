// Cut markers of set-of-bars views: where the bar line or a pointer line
// crosses a bar, a circle or slash in the bar and a stroke across a linear
// bar line, remembered per arrow with a drawn flag; the line under the
// label block with its leader to the middle bar; the bars of the view.
#include "KRV_CRcSoBView.h"

#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "krvb_drawline.h"
#include "krvb_cutmark.h"
#include "krvb_meshdraw.h"
#include "krvb_meshgeom.h"
#include "rc_vwsobdbx.h"

#include "krvcommondraw.h"
#include "krvpolyline.h"

#include "dbextents.h"
#include "db/dbpoly3d.h"
#include "db/dbucs.h"
#include "ge/geline3d.h"
#include "ge/gelnsg3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"

#include <cmath>
#include <functional>

using krv::reinf::drawLine;
using krv::reinf::lineSize;

namespace {

// Marks the places where a cut line crosses the bars and ties the middle bar to its label block.
// cDrawCutMarker picks the bars and their crossings, cDrawCutMarker2 matches these with the marks
// of the last draw, and cDrawCutMarker3 draws the symbol, the stroke and, for the middle bar, the
// leader through cDrawLLUnderTB. The marks live in m_BV3CutMarks, one list per arrow, and the
// entry must exist before the markers are drawn. Reading a line size also applies its traits, so
// the order of the lineSize calls decides how the next line looks.
constexpr double kEps = 2.220446049250313e-10;
constexpr double kPi = 3.14159265358979323846;

bool llUnderTB()
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  return param && param->getLLUnderTB();
}

// A polyline lying in the plane z = 0 of the world as it is: world normal,
// no elevation, finite vertices. Projected onto that plane its pieces stay
// as they are.
bool inWorldXY(const AcDbPolyline& pline)
{
  const AcGeVector3d n = pline.normal();
  // Compared exactly, with no tolerance. The sign bits are tested too, because -0.0 equals 0.0 in
  // a comparison.
  if (n.x != 0.0 || n.y != 0.0 || n.z != 1.0 || std::signbit(n.x) || std::signbit(n.y) || pline.elevation() != 0.0)
    return false;
  for (unsigned int i = 0; i < pline.numVerts(); ++i) {
    AcGePoint2d p;
    double bulge = 0.0;
    if (pline.getPointAt(i, p) != Acad::eOk || pline.getBulgeAt(i, bulge) != Acad::eOk || !std::isfinite(p.x) ||
        !std::isfinite(p.y) || !std::isfinite(bulge))
      return false;
  }
  return true;
}

}  // namespace

// Cuts along the two points given or, when pts is null, along the view's own polyline.
void KRV_CRcSoBView::cDrawCutMarkerBV1(AcGiCommonDraw* draw, const AcGePoint3d* pts, int& llUnderTBDrawn)
{
  const krv::reinf::CutBars bars = krv::reinf::barLineBars(*this, draw);
  const KRV_CRcSLView* line = getParentView();
  // Without an entry for arrow 0, cDrawCutMarker would return before it draws anything.
  if (m_BV3CutMarks.empty()) m_BV3CutMarks.emplace_back();
  if (m_VecArrowsSoBBV3.empty()) m_VecArrowsSoBBV3.emplace_back(0.0, 0.0, 0.0);

  AcDbPolyline cut;
  if (pts) {
    cut.setNormal(normal());
    KRV_SOB_CHECK(krvAddVertexAt(cut, 0, pts[0], 0.0, -1.0, -1.0));
    KRV_SOB_CHECK(krvAddVertexAt(cut, 1, pts[1], 0.0, -1.0, -1.0));
  } else {
    KRV_SOB_CHECK(krv_copyPoly(*this, cut));
  }
  // Cut markers are left out while dragging; the alternating marking is still drawn.
  if (!bars.empty() && !draw->isDragging()) cDrawCutMarker(draw, cut, bars, 0, llUnderTBDrawn);
  // Runs after the cut markers because the markers of guessed bars read the marks of arrow 0,
  // which cDrawCutMarker may just have replaced.
  if (krv::reinf::alternatingMarkingOf(line)) cDrawAlternatingMarkerStVar(draw, cut);
}

int KRV_CRcSoBView::cDrawCutMarker(AcGiCommonDraw* draw, const AcDbPolyline& cut,
                                   std::set<const KRV_CViewObject*>& bars, size_t k, int& llUnderTBDrawn)
{
  // CutBars refers to the caller's set, which therefore has to live until this call returns.
  return cDrawCutMarker(draw, cut, krv::reinf::CutBars(bars), k, llUnderTBDrawn);
}

int KRV_CRcSoBView::cDrawCutMarker(AcGiCommonDraw* draw, const AcDbPolyline& cut, const krv::reinf::CutBars& bars,
                                   size_t k, int& llUnderTBDrawn)
{
  // An arrow without an entry in m_BV3CutMarks gets no markers; callers see this as 0.
  if (k >= m_BV3CutMarks.size()) return 0;
  // The marks of the last draw, replaced only once every bar is marked.
  const std::vector<BV3CutMark>& oldMarks = m_BV3CutMarks[k];
  std::vector<BV3CutMark> newMarks;
  const KRV_CRcSLView* line = getParentView();
  const KRV_CRcStyle* style = krv::reinf::styleOf(line);
  const double m = lineSize(style, draw, this, KRV_CRcEnums::kLnBaseLineMarker) * getViewportTBCorrection();
  const KRV_CRcEnums::LayingType type = krv::reinf::layingTypeOf(line);
  const bool baseLine = m > kEps && type != KRV_CRcEnums::kLT_BV3 && type != KRV_CRcEnums::kLT_Harp &&
                        type != KRV_CRcEnums::kCutLin && static_cast<int>(type) != 4;
  const bool underBlock = llUnderTB();
  // Looked up just for the line under the block. Otherwise it is null and no bar counts as the
  // middle one.
  const KRV_CViewObject* mostMiddle = underBlock ? getMostMiddleBar() : nullptr;
  const AcGeVector3d t = getTextBlockVecs(draw).getVector(0);
  const bool lineToBar = style && style->getLineToBar();
  const bool alternating = krv::reinf::alternatingMarkingOf(line);
  const AcGeVector3d x = krv_GetArbitraryXAxis(normal());

  // The bars the cut line may cross: those about it, and those it may
  // cross wherever they lie, extended or projected onto it. The middle bar
  // is never suppressed.
  krv::reinf::FarReach far;
  // These flags mirror the tests in the loop: singles and setShapes where the bar is extended,
  // points and twoVertexSingles where it is projected. Both have to change together, or near()
  // drops a distant bar before the loop can extend or project it. With all other bars suppressed
  // no far reach is needed.
  if (!(underBlock && std::fabs(m) <= kEps)) {
    far.singles = baseLine || alternating || lineToBar;
    far.setShapes = baseLine;
    far.points = !(m_DrawCutDisplay && m_ShownLength == 0.0 && type == KRV_CRcEnums::kLT_Harp);
    far.twoVertexSingles = underBlock && t.length() > kEps && isLinearLaying();
  }
  krv::reinf::DrawnBars near;
  bars.near(cut, far, mostMiddle, near);
  for (const KRV_CViewObject* bar : near) {
    const KRV_CRcBMView* shape = KRV_CRcBMView::cast(bar);
    const KRV_CRcSBView* single = KRV_CRcSBView::cast(bar);
    const KRV_CNBEnums::ExtractDisplay extract =
        shape ? shape->isToDrawOutline(draw, 0) : KRV_CNBEnums::ExtractDisplay(0);
    AcGePoint3dArray crossings;
    AcGeVector3d barDir(0.0, 0.0, 0.0);
    const bool isMiddle = bar == mostMiddle;
    // Single bars and simple shapes may be extended, projected and reduced to one crossing.
    // Outlines and the remaining shapes take the plain branch and keep the crossings they get.
    if (single || (shape && static_cast<int>(extract) != 1 && !shape->isVEBar())) {
      const bool inSet = shape && !shape->getSetOfBarId().isNull();
      AcDb::Intersect kind = AcDb::kOnBothOperands;
      // The bar is extended here, not the cut line, so a bar that ends short of the line still
      // gets its mark.
      if ((baseLine && (single || inSet)) || ((alternating || lineToBar) && single)) kind = AcDb::kExtendThis;
      const bool suppressed = underBlock && !isMiddle && std::fabs(m) <= kEps;
      // With the line under the block on and no base line marker, bars other than the middle one
      // lose the extension again.
      if (suppressed) kind = AcDb::kOnBothOperands;
      findIntersectionsInOriginPlane(cut, bar, extract, kind, crossings);

      // A bar seen end on has two equal vertices and no length to intersect, so it is projected
      // onto the cut line instead.
      if (crossings.isEmpty() && bar->numVerts() == 2) {
        AcGePoint3d s, e;
        KRV_SOB_CHECK(bar->getStartPoint(s));
        KRV_SOB_CHECK(bar->getEndPoint(e));
        const bool point = s.isEqualTo(e);
        const bool exception = m_DrawCutDisplay && m_ShownLength == 0.0 && type == KRV_CRcEnums::kLT_Harp;
        const bool project = (point && !exception) ||
                             (underBlock && single && t.length() > kEps && isLinearLaying());
        if (project) {
          AcGePoint3d q, r;
          // Finds the foot on the extended cut line, then checks that it lies on the line itself.
          // For a cut from x = 0 to 10, a bar at (4, 3) has its foot at (4, 0) and is kept; one at
          // (12, 3) gives (12, 0) against (10, 0) and is dropped.
          KRV_SOB_CHECK(cut.getClosestPointTo(s, q, Adesk::kTrue));
          KRV_SOB_CHECK(cut.getClosestPointTo(q, r, Adesk::kFalse));
          if (r.isEqualTo(q) && !suppressed) crossings.append(q);
        }
      }
      if (single || (shape && shape->getExInFwReestablish()) || crossings.length() <= 1) {
        // A shape of a set that lies in another plane may miss the cut line as a curve. The points
        // where the cut line's segments pass through the shape's plane are taken in its place.
        if (crossings.isEmpty() && inSet && baseLine && !bar->normal().isEqualTo(cut.normal())) {
          AcGePoint3d origin;
          KRV_SOB_CHECK(bar->getStartPoint(origin));
          const AcGePlane plane(origin, bar->normal());
          for (unsigned int i = 0; i + 1 < cut.numVerts(); ++i) {
            AcGePoint3d a, b, hit;
            cut.getPointAt(i, a);
            cut.getPointAt(i + 1, b);
            if (AcGeLineSeg3d(a, b).intersectWith(plane, hit)) crossings.append(hit);
          }
        }
        // Here a bar gets one mark, so of several crossings the one nearest its insertion point
        // stays.
        if (crossings.length() >= 2) {
          const AcGePoint3d nearest = findNearestPt(bar->getPtInsert(), crossings);
          crossings.setLogicalLength(0);
          crossings.append(nearest);
        }
      }
      if (single && lineToBar && !crossings.isEmpty() && !draw->isDragging()) {
        const AcGePoint3d c = crossings[0];
        AcGePoint3d p;
        KRV_SOB_CHECK(bar->getClosestPointTo(c, p, Adesk::kFalse));
        const double gap = lineSize(style, draw, this, KRV_CRcEnums::kLnCutMarker2);
        // The connecting line is worth drawing just where there is room for it: with gap = 0.1 and
        // m = 0.2 the bar must be more than 0.4 away.
        if (c.distanceTo(p) > 2.0 * gap + m) {
          AcGePoint3d s, e;
          KRV_SOB_CHECK(bar->getStartPoint(s));
          KRV_SOB_CHECK(bar->getEndPoint(e));
          AcGePoint3d target = s;
          // The line goes to the nearer end of the bar, but to its start in the cut display.
          if (!s.isEqualTo(e) && c.distanceTo(e) <= c.distanceTo(s) && !m_DrawCutDisplay) target = e;
          const AcGeVector3d u = (target - c).normal();
          drawLine(draw, c + u * m, target - u * gap);
        }
      }
    } else {
      findIntersectionsInOriginPlane(cut, bar, extract, AcDb::kOnBothOperands, crossings);
    }
    // Called with no crossings as well, since it still applies the line traits of the markers.
    cDrawCutMarker2(draw, cut, *bar, crossings, oldMarks, newMarks, x, llUnderTBDrawn, barDir, isMiddle);
  }
  // A bar after the last one tried, crossed nowhere, leaves the traits of
  // the cut marker's lines set.
  const KRV_CViewObject* last = bars.last();
  // Called for the traits alone, in the order cDrawCutMarker2 uses, so that those of the base line
  // marker are the last ones set.
  if (last && (near.empty() || krv::reinf::DrawOrder()(*near.rbegin(), last))) {
    lineSize(style, draw, this, KRV_CRcEnums::kLnCutMarker);
    lineSize(style, draw, this, KRV_CRcEnums::kLnBaseLineMarker);
  }
  // A view listed for redrawing after the command keeps its former marks, along with their drawn
  // flags.
  if (!getRedrawAfterCommand().count(this)) m_BV3CutMarks[k] = newMarks;
  return 1;
}

// Adds a mark for each crossing and draws those whose flag is set; a crossing that is switched off
// keeps its entry in newMarks.
int KRV_CRcSoBView::cDrawCutMarker2(AcGiCommonDraw* draw, const AcDbPolyline& cut, const AcDbPolyline& bar,
                                    AcArray<AcGePoint3d>& crossings, const std::vector<BV3CutMark>& oldMarks,
                                    std::vector<BV3CutMark>& newMarks, const AcGeVector3d& xAxis,
                                    int& llUnderTBDrawn, AcGeVector3d& barDir, int isMostMiddle)
{
  const KRV_CRcSLView* line = getParentView();
  const KRV_CRcStyle* style = krv::reinf::styleOf(line);
  const double r0 = lineSize(style, draw, this, KRV_CRcEnums::kLnCutMarker);
  const double m0 = lineSize(style, draw, this, KRV_CRcEnums::kLnBaseLineMarker);
  const bool alternating = krv::reinf::alternatingMarkingOf(line);
  if (m0 == 0.0 && m_DrawCutDisplay && !llUnderTB() && !alternating) return 1;
  static const double root2 = std::sqrt(2.0);
  const double r = r0 * getViewportTBCorrection();
  // Half the side of the square inside the circle, so a slash from corner to corner is as long as
  // the circle is wide: r = 1 gives h = 0.707.
  const double h = r / root2;
  for (int i = 0; i < crossings.length(); ++i) {
    double param = 0.0;
    // getParamAtPoint fails for a point off the curve, which tells a real crossing from an
    // extended or projected one. Alternating marking treats every crossing as off the bar.
    const int onBar = bar.getParamAtPoint(crossings[i], param) == Acad::eOk && !alternating ? 1 : 0;
    // Has to come before the test below, which reads the entry for this crossing from the end of
    // newMarks.
    krvRecalcNewCutMark(draw->regenType(), i, crossings[i], oldMarks, newMarks);
    if (newMarks.back().m_DrawCut)
      cDrawCutMarker3(draw, crossings, i, bar, cut, r, h, onBar, xAxis, isMostMiddle, llUnderTBDrawn, barDir);
  }
  return 1;
}

void KRV_CRcSoBView::cDrawCutMarker3(AcGiCommonDraw* draw, const AcArray<AcGePoint3d>& crossings, int i,
                                     const AcDbPolyline& bar, const AcDbPolyline& cut, double radius,
                                     double halfSide, int onBar, const AcGeVector3d& xAxis, int isMostMiddle,
                                     int& llUnderTBDrawn, AcGeVector3d& barDir)
{
  const AcGePoint3d c = crossings[i];
  const KRV_CRcSLView* line = getParentView();
  const KRV_CRcStyle* style = krv::reinf::styleOf(line);
  const AcGeVector3d nrm = normal();
  int form = style ? static_cast<int>(style->getIntersec()) : 0;
  AcGeVector3d s(0.0, 0.0, 0.0);
  AcGeVector3d circle;
  int ucs = 0;
  // Besides proposing a form this fills barDir, which the stroke and the leader need later, so it
  // runs even if no symbol is drawn.
  const int proposed = krvGetCutMarkerVectors(c, bar, cut, barDir, form == 1 ? &circle : nullptr, nrm, s, &ucs);
  AcGeVector3d w(0.0, 0.0, 0.0);
  if (form == 2) krvAdjustCutMarkerDir(bar, cut, c, w);

  const KRV_CRcEnums::LayingType type = krv::reinf::layingTypeOf(line);
  const AcGeVector3d t = getTextBlockVecs(draw).getVector(0);
  bool baseDue = true;
  if (type == KRV_CRcEnums::kLT_BV1 || type == KRV_CRcEnums::kLT_BV2) {
    // The bar's radius, with the diameter scaled down by 1000: 20 gives 0.01. A crossing this
    // close to either end of a BV1 or BV2 line gets neither symbol nor stroke.
    const double d = getDiameter() / 2000.0 + kEps;
    if (c.distanceTo(endPoint()) / m_nmCorrection < d || c.distanceTo(m_ptInsert) / m_nmCorrection < d)
      baseDue = false;
  }
  if (baseDue) {
    // Form 0 leaves the choice open: on the bar the proposed form is used, off it a slash.
    if (form == 0) form = onBar ? proposed : 2;
    const double m = lineSize(style, draw, this, KRV_CRcEnums::kLnBaseLineMarker);
    const bool wanted = type == KRV_CRcEnums::kLT_BV3 || isLinearLaying() || m != 0.0 ||
                        (isMostMiddle && line && line->getDrawTextBlock() && t.length() > kEps);
    if (radius > kEps && wanted) {
      // The traits are set again because reading m has just applied those of the base line marker.
      lineSize(style, draw, this, KRV_CRcEnums::kLnCutMarker);
      if (form == 1) {
        krv_CommonDrawCircle(draw, c, radius, nrm);
      } else if (form == 2) {
        // The slash starts out at 45 degrees. A direction from krvAdjustCutMarkerDir replaces it
        // at the same length, as 1.414 times half the side is the radius.
        AcGeVector3d v(halfSide, halfSide, 0.0);
        if (w.length() > kEps) v = w.normal() * halfSide * 1.414213562;
        if (!onBar && !s.isZeroLength()) {
          if (ucs) acdbWcs2Ucs(&s.x, &s.x, true);
          // Turns the slash along with s: an s at 90 degrees to the X axis leaves it unchanged,
          // and one along the axis turns it by -90 degrees, from (h, h) to (h, -h).
          v.rotateBy(xAxis.angleTo(s, nrm) - kPi / 2.0, nrm);
        }
        acdbUcs2Wcs(&v.x, &v.x, true);
        drawLine(draw, c - v, c + v);
      }
    }
  }
  const bool underBlock = llUnderTB();
  if (onBar && !underBlock) return;
  if (baseDue) cDrawBaseLineMarker(draw, c, barDir);

  // The leader is drawn for the middle bar alone, if it is crossed exactly once and the block
  // stands away from the line. Several crossings would leave its starting point open.
  if (!isMostMiddle || crossings.length() != 1 || !underBlock || t.length() <= kEps) return;
  AcGePoint3d a = c;
  AcGePoint3d b;
  KRV_SOB_CHECK(bar.getClosestPointTo(c, b, Adesk::kFalse));
  if (!m_DrawCutDisplay && m_ShownLength != 0.0) {
    double param = 0.0;
    KRV_SOB_CHECK(bar.getParamAtPoint(b, param));
    // At parameter 0 or 1 the leader stays at the crossing. In between it moves to the point of
    // the bar nearest the label block.
    if (param != 0.0 && param != 1.0) {
      AcDbExtents ext;
      AcGePoint3d ref;
      getGeomExtentsOnlyTextBlock(ext, angle4TextBlock(line), ref, 0);
      AcGePoint3d p;
      KRV_SOB_CHECK(bar.getClosestPointTo(ref, p, Adesk::kFalse));
      const AcGeVector3d away = p - b;
      b = p;
      // a is set slightly past p, away from the old foot, so that the arrow from b to a has a
      // direction.
      a = p + (away.isZeroLength() ? away : away.normal() * 0.001);
    }
  }
  if (line && line->getDrawTextBlock()) cDrawLLUnderTB(draw, a, barDir, b, llUnderTBDrawn);
}

// Underlines the label block, leads from there to the bar and ends in an arrow at a. dir is
// changed for the caller too: it comes back as a unit vector.
void KRV_CRcSoBView::cDrawLLUnderTB(AcGiCommonDraw* draw, const AcGePoint3d& a, AcGeVector3d& dir,
                                    const AcGePoint3d& b, int& llUnderTBDrawn)
{
  if (dir.isZeroLength()) return;
  const KRV_CRcStyle* style = getRcStyle();
  if (!style) return;
  const AcGeVector3d nrm = normal();
  if (lineSize(style, draw, this, KRV_CRcEnums::kLnBaseLineMarker) == 0.0)
    dir *= lineSize(style, draw, this, KRV_CRcEnums::kLnCutMarker) * getViewportTBCorrection();
  const double height = style->set_RcText(draw, KRV_CRcEnums::kTxLapUnderBlock, m_nmCorrection).textSize();
  const double angle = getAngle4TextBlock();
  AcDbExtents ext;
  AcGePoint3d ref;
  getGeomExtentsOnlyTextBlock(ext, angle, ref, 1);
  const int turned = turnTextDir(angle, draw);
  const AcGePoint3d lo = ext.minPoint();
  const AcGePoint3d hi = ext.maxPoint();
  // Picks the edge of the block that is the lower one when read, which for turned text is the top
  // edge of the extents.
  const double y = turned ? -hi.y : -lo.y;
  const double z = turned ? -hi.z : -lo.z;
  AcGeVector3d va(-lo.x, y, z);
  AcGeVector3d vb(-hi.x, y, z);
  // Subtracting the negated corner adds it: with extents from (0, -2) to (10, 0) at angle 0, the
  // line runs from ref + (0, -2) to ref + (10, -2).
  AcGePoint3d t0 = ref - va.rotateBy(angle, nrm);
  AcGePoint3d t1 = ref - vb.rotateBy(angle, nrm);
  AcGeVector3d n = t1 - t0;
  n.rotateBy(turned ? -kPi / 2.0 : kPi / 2.0, nrm);
  // Leaves a fifth of the text height between text and line, 0.5 for a height of 2.5.
  n = n.isZeroLength() ? n : n.normal() * (height * 0.2);
  t0 -= n;
  t1 -= n;
  lineSize(style, draw, this, KRV_CRcEnums::kLnBaseLineMarker);
  drawLine(draw, t0, t1);

  const AcGeVector3d u = (t1 - t0).isZeroLength() ? t1 - t0 : (t1 - t0).normal();
  dir.normalize();
  const double w = std::fabs(u.dotProduct(dir));
  // Without a usable intersection the line is led from the block's nearer end to the point one
  // unit from a along dir, on the side closer to that end.
  const auto nearlyParallel = [&] {
    const AcGePoint3d nearer = t0.distanceTo(a) <= t1.distanceTo(a) ? t0 : t1;
    t0 = nearer;
    t1 = nearer.distanceTo(a + dir) < nearer.distanceTo(a - dir) ? a + dir : a - dir;
  };
  // A cosine of 0.9 or more, about 26 degrees or less, counts as parallel: the intersection would
  // lie far away or not exist.
  if (std::fabs(w - 1.0) <= 0.1 || u.isZeroLength()) {
    nearlyParallel();
  } else {
    AcGePoint3d hit;
    // Both lines are taken as endless, so the meeting point may lie beyond the underline; the next
    // line drawn bridges that distance.
    if (AcGeLine3d(t0, t1).intersectWith(AcGeLine3d(a, a + dir), hit))
      t1 = hit;
    else
      nearlyParallel();
  }
  drawLine(draw, t0, t1);
  drawLine(draw, b, t1);
  drawLine(draw, b, a);
  const AcGePoint3d arrow[2] = {b, a};
  drawArrows(draw, 0, arrow, 1);
  // Tells the caller that the line under the block is now there.
  llUnderTBDrawn = 1;
}

// Tries the crossing in space first and then, for flat curves, the one in the projection onto the
// world XY plane. crossings is both result and scratch array; the answer says whether any are
// left.
bool KRV_CRcSoBView::findIntersectionsInOriginPlane(const AcDbPolyline& cut, const KRV_CViewObject* bar,
                                                    KRV_CNBEnums::ExtractDisplay extract, AcDb::Intersect kind,
                                                    AcArray<AcGePoint3d>& crossings) const
{
  AcDbPolyline copy;
  AcGePoint3dArray pts;
  if (krv::reinf::crossingCurve(bar, extract, copy, pts)) {
    // The points become a temporary 3D polyline, and its result is final: neither the projection
    // nor the cut-down for outlines applies to it.
    AcDb3dPolyline bar3d(AcDb::k3dSimplePoly, pts);
    bar3d.intersectWith(&cut, kind, crossings);
    return !crossings.isEmpty();
  }
  if (KRV_CRcBMView::cast(bar) && static_cast<int>(extract) == 1) crossings.setLogicalLength(0);
  copy.intersectWith(&cut, kind, crossings);
  // Two polylines in the plane z = 0 cross in their projection onto it
  // where they cross in space: nowhere.
  if (crossings.isEmpty() && !(inWorldXY(copy) && inWorldXY(cut))) {
    const AcGePlane xy(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
    copy.intersectWith(&cut, kind, xy, crossings);
    if (!crossings.isEmpty()) {
      const AcGePoint3d last = crossings.last();
      AcGePoint3d p1, p2;
      KRV_SOB_CHECK(copy.getClosestPointTo(last, p1, Adesk::kFalse));
      KRV_SOB_CHECK(cut.getClosestPointTo(last, p2, Adesk::kFalse));
      // The projection ignores height, so the last crossing is checked on both curves. If they lie
      // more than 0.01 apart in z, one merely passes over the other and all crossings are dropped.
      if (std::fabs(p1.z - p2.z) > 0.01) crossings.setLogicalLength(0);
    }
  }
  if (static_cast<int>(extract) == 1 && !crossings.isEmpty()) {
    // An outline is crossed on both of its sides, so half the points are kept, rounded up: 4
    // become 2 and 5 become 3. A BV3 laying keeps one.
    const int keep = getLayingType() == KRV_CRcEnums::kLT_BV3 ? 1 : (crossings.length() + 1) / 2;
    crossings.setLogicalLength(keep);
  }
  return !crossings.isEmpty();
}

// ---- the bars of the view

void KRV_CRcSoBView::getAllBars(std::vector<const KRV_CViewObject*>& bars) const
{
  // A child that cannot be had goes in as null, so the positions match the child numbers; callers
  // must expect nulls.
  for (int i = 0; i < getNrOfChildren(); ++i) bars.push_back(getChildNrView(i));
}

void KRV_CRcSoBView::getAllVisibleSB(std::set<const KRV_CViewObject*>& bars) const
{
  for (int i = 0; i < getNrOfChildren(); ++i)
    if (const KRV_CRcSBView* bar = getChildNrView(i)) bars.insert(bar);
}

// Looks for the nearest child with an id, starting at i plus the offset and going forward for a
// positive offset, otherwise backward, round the ends. With n = 5, i = 2 and offset 0 the order is
// 2, 1, 0, 4, 3.
const KRV_CViewObject* KRV_CRcSoBView::getExistingBar(int i) const
{
  const int n = getNrOfChildren();
  if (n == 0) return nullptr;
  const int offset = m_TextPos.m_LL2LLOffset;
  const int step = offset > 0 ? 1 : -1;
  const int start = i + offset;
  int b = start;
  // The count bounds the search when start lies outside the children: from 7 of 5 the index wraps
  // to 0 and does not meet start again.
  for (int tries = 0; tries <= n; ++tries) {
    if (b < 0 && step < 0) b = n - 1;
    if (b >= n && step > 0) b = 0;
    if (b >= 0 && b < n && !m_ChildIdList[b].isNull()) {
      if (const KRV_CRcSBView* bar = getChildNrView(b)) return bar;
      // A child with an id that is no single-bar view here is looked up under the same number by
      // the other route; the search ends with that answer, even if it is null.
      return getExInFwNrView(b);
    }
    b += step;
    if (b == start) break;
  }
  return nullptr;
}

// Picks a bar in the middle of those shown. Of 10 bars, counts 4, 0, 0 give bar 2 and 0, 0, 3 give
// bar 8. With bars at both ends it takes the inner bar of the larger group: 2, 0, 4 give bar 6 and
// 3, 0, 2 give bar 2.
const KRV_CViewObject* KRV_CRcSoBView::getMostMiddleBar() const
{
  if (m_DrawNoBars) return nullptr;
  const int n = getNrOfChildren();
  const int s = m_NrBarsDispl[0];
  const int m = m_NrBarsDispl[1];
  const int e = m_NrBarsDispl[2];
  int k = 0;
  if (m_DrawAllBars || m > 0)
    k = n / 2;
  else if (e == 0 && s > 0)
    k = s / 2;
  else if (s == 0 && e > 0)
    k = n - e / 2 - 1;
  else if (s < e)
    k = n - e;
  else
    k = s - 1;
  // Three zero counts end in k = -1: no bar is shown, so there is no middle one.
  return k < 0 ? nullptr : getExistingBar(k);
}
