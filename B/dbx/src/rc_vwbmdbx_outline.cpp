// The outline of a bent bar: both faces rounded with their bending radii,
// repaired where the view polyline crosses from one face to the other, and
// joined into one ring with the bar ends.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CNrMGP.h"
#include "KRV_CRcSBView.h"
#include "rc_vwbmdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvpolyline.h"

#include "ge/gearc2d.h"
#include "ge/gelnsg2d.h"

#include <algorithm>
#include <utility>

namespace {

struct RadiusAdditions {
  AcArray<double> own;    // of the reference face (the working polyline)
  AcArray<double> other;  // of the offset face
  AcArray<int> swapped;
};

// Ends 0; interior vertices +h on the reference face and -h on the offset
// face; nothing swapped.
void initRadiusAdditions(RadiusAdditions& adds, const AcDbPolyline& poly, double h)
{
  const int n = static_cast<int>(poly.numVerts());
  for (int i = 0; i < n; ++i) {
    const bool end = i == 0 || i == n - 1;
    adds.own.append(end ? 0.0 : h);
    adds.other.append(end ? 0.0 : -h);
    adds.swapped.append(0);
  }
}

// Every vertex after seg changes sides: the points (and with swapBulges
// the bulges) of both faces are exchanged and the additions turned over.
void swapFacesAfter(int seg, AcDbPolyline& reference, AcDbPolyline& offsetFace, RadiusAdditions& adds,
                    bool swapBulges)
{
  const int n = static_cast<int>(std::min(reference.numVerts(), offsetFace.numVerts()));
  for (int k = seg + 1; k < n; ++k) {
    AcGePoint2d p, q;
    KRV_BM_CHECK(reference.getPointAt(k, p));
    KRV_BM_CHECK(offsetFace.getPointAt(k, q));
    KRV_BM_CHECK(reference.setPointAt(k, q));
    KRV_BM_CHECK(offsetFace.setPointAt(k, p));
    if (swapBulges) {
      double a = 0.0, b = 0.0;
      KRV_BM_CHECK(reference.getBulgeAt(k, a));
      KRV_BM_CHECK(offsetFace.getBulgeAt(k, b));
      KRV_BM_CHECK(reference.setBulgeAt(k, b));
      KRV_BM_CHECK(offsetFace.setBulgeAt(k, a));
    }
    if (k < adds.own.length()) {
      adds.own[k] = -adds.own[k];
      adds.other[k] = -adds.other[k];
      adds.swapped[k] = adds.swapped[k] ? 0 : 1;
    }
  }
}

void swapFacesAfterLineCrossing(int seg, AcDbPolyline& reference, AcDbPolyline& offsetFace, RadiusAdditions& adds)
{
  if (offsetFace.segType(seg) != AcDbPolyline::kLine) return;
  AcGeLineSeg2d a, b;
  KRV_BM_CHECK(reference.getLineSegAt(seg, a));
  KRV_BM_CHECK(offsetFace.getLineSegAt(seg, b));
  AcGePoint2d crossing;
  if (!a.intersectWith(b, crossing)) return;
  swapFacesAfter(seg, reference, offsetFace, adds, true);
}

void swapFacesAfterArcCrossing(int seg, AcDbPolyline& reference, AcDbPolyline& offsetFace, RadiusAdditions& adds)
{
  if (offsetFace.segType(seg) != AcDbPolyline::kArc || reference.segType(seg) != AcDbPolyline::kArc) return;
  AcGeCircArc2d a, b;
  KRV_BM_CHECK(reference.getArcSegAt(seg, a));
  KRV_BM_CHECK(offsetFace.getArcSegAt(seg, b));
  int count = 0;
  AcGePoint2d p1, p2;
  if (!a.intersectWith(b, count, p1, p2) || count == 0) return;
  swapFacesAfter(seg, reference, offsetFace, adds, false);
}

// Where the view polyline runs from one face to the other, the faces are
// made continuous again; then every addition is lifted by h, so that the
// face outside a bend gets one diameter more than the face inside.
void repairCrossings(AcDbPolyline& reference, AcDbPolyline& offsetFace, RadiusAdditions& adds, double h)
{
  AcGePoint3dArray hits;
  reference.intersectWith(&offsetFace, AcDb::kOnBothOperands, hits);
  if (hits.length() > 0 && reference.numVerts() > 1) {
    for (int j = 0; j < static_cast<int>(reference.numVerts()) - 1; ++j) {
      if (reference.segType(j) == AcDbPolyline::kLine)
        swapFacesAfterLineCrossing(j, reference, offsetFace, adds);
      else
        swapFacesAfterArcCrossing(j, reference, offsetFace, adds);
    }
  }
  for (int i = 0; i < adds.own.length(); ++i) {
    adds.own[i] += h;
    adds.other[i] += h;
  }
}

void appendVertex(AcDbPolyline& poly, const AcGePoint2d& p, double bulge)
{
  KRV_BM_CHECK(poly.addVertexAt(poly.numVerts(), p, bulge));
}

// ring: the outer face, for a closed view its first vertex once more, the
// inner face from last to first with the bulges turned round, and the
// first outer vertex again.
void joinOutlineFaces(AcDbPolyline& ring, const AcDbPolyline& innerFace, bool viewClosed)
{
  if (ring.numVerts() == 0) return;
  AcGePoint2d first;
  KRV_BM_CHECK(ring.getPointAt(0, first));
  if (viewClosed) appendVertex(ring, first, 0.0);
  for (int k = static_cast<int>(innerFace.numVerts()) - 1; k >= 0; --k) {
    AcGePoint2d p;
    KRV_BM_CHECK(innerFace.getPointAt(k, p));
    double bulge = 0.0;
    if (k > 0) KRV_BM_CHECK(innerFace.getBulgeAt(k - 1, bulge));
    appendVertex(ring, p, -bulge);
  }
  appendVertex(ring, first, 0.0);
}

}  // namespace

int getPolyWithoutHooks(const KRV_CBarMark* barMark, const AcDbPolyline& poly, AcDbPolyline& copy)
{
  const auto* view = KRV_CRcBMView::cast(&poly);
  if (view && view->isA3DBar()) return 0;
  KRV_BM_CHECK(krv_copyPoly(poly, copy));
  if (!barMark || KRV_CRcSBView::cast(&poly)) return static_cast<int>(copy.numVerts());
  int count = 0;
  if (!view || view->getExInFwReestablish()) {
    // The barmark's count is that of its first view.
    const KRV_CRcBMView* first = barMark->getViewNr(0);
    count = first ? static_cast<int>(first->AcDbPolyline::numVerts()) : 0;
  } else {
    count = view->getNumVerts();
  }
  return count - 1;
}

unsigned int KRV_CRcBMView::numVerts() const
{
  return isA3DBar() ? static_cast<unsigned int>(m_3DBar.numKnots()) : AcDbPolyline::numVerts();
}

int KRV_CRcBMView::getArcVertices(KRV_CNrMGP& out) const
{
  const unsigned int num = numVerts();
  for (unsigned int i = 0; i + 1 < num; ++i)
    if (segType(i) == AcDbPolyline::kArc) out.m_Numbers.append(static_cast<int>(i));
  return out.m_Numbers.length();
}

int KRV_CRcBMView::getNumVerts() const
{
  if (m_ViewType == kCopy_BM) return 1;
  if (m_ViewType != kOrig_BM && m_ViewType != kFormwork_BM && m_ViewType != kSoC_BM) return 0;
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMView* first = barMark ? barMark->getViewNr(0) : nullptr;
  if (first == this) return static_cast<int>(AcDbPolyline::numVerts());
  return first ? static_cast<int>(first->AcDbPolyline::numVerts()) : 0;
}

void KRV_CRcBMView::calcOutlineFaces(AcDbPolyline& working, AcDbPolyline& outerFace, AcDbPolyline& innerFace,
                                     double R, bool corrections) const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (isToDrawB2LockVisible()) makeB2LockVisible(working, false);
  if (corrections && barMark && (m_ViewType == kOrig_BM || m_ViewType == kCopy_BM)) {
    if (barMark->getShape() == 13) calcE3Upbending(working);
    if (barMark->getShape() == 32) calcISO_33Correction(working);
  }
  AcDbPolyline offset;
  offset.setNormal(normal());
  offset.setElevation(elevation());
  offset.setThickness(thickness());
  offset.setPlinegen(hasPlinegen());
  calcOutlinePoly(working, offset);

  const double h = barMark ? barMark->getRealDiameter() / 2000.0 * getNmCorrect() : 0.0;
  RadiusAdditions adds;
  initRadiusAdditions(adds, working, h);
  repairCrossings(working, offset, adds, h);

  const bool closed = working.isClosed();
  working.setClosed(Adesk::kFalse);
  calcRealPoly(working, outerFace, R, adds.own, adds.other, adds.swapped, true);
  if (closed) working.setClosed(Adesk::kTrue);
  calcRealPoly(offset, innerFace, R, adds.other, adds.own, adds.swapped, false);
}

void KRV_CRcBMView::getOutLinePoly(AcDbPolyline& ring, AcDbPolyline& innerFace, bool noBendRadiusForStirrups,
                                   AcDbPolyline& working, bool noEnds) const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CBarMark* barMark = getBarMark();
  const double k = getNmCorrect();
  double R = barMark ? barMark->getDBR() * k : 0.0;
  if (noBendRadiusForStirrups && barMark && barMark->isAStirrup()) R = 0.0;
  if (working.numVerts() == 0) KRV_BM_CHECK(krv_copyPoly(*this, working));
  calcOutlineFaces(working, ring, innerFace, R, true);
  if (!noEnds)
    barEndDef().addToPolyOutline(ring, innerFace, getDiameter(), barMark ? barMark->getRealDiameter() : 0.0, barMark,
                               *this, getScaleFactor() * k, getMirrorFlag() == 1, nullptr, m_BarEndDimSpec,
                               queryTypeNotFormwork());
  joinOutlineFaces(ring, innerFace, isClosed());
}

void KRV_CRcBMView::getOutLinePolys(AcDbPolyline& outerFace, AcDbPolyline& innerFace) const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CBarMark* barMark = getBarMark();
  const double R = barMark ? barMark->getDBR() * getNmCorrect() : 0.0;
  AcDbPolyline working;
  getPolyWithoutHooks(barMark, *this, working);
  calcOutlineFaces(working, outerFace, innerFace, R, true);
}

void KRV_CRcBMView::getInnerOutLinePoly(AcDbPolyline& innerFace) const
{
  AcDbPolyline outerFace;
  getOutLinePolys(outerFace, innerFace);
}

void KRV_CRcBMView::getOutLinePolyB3(AcDbPolyline& ring, AcDbPolyline& working) const
{
  KRV_BM_CHECK(working.reset(Adesk::kFalse, 0));
  KRV_BM_CHECK(krv_copyPoly(*this, working));
  AcDbPolyline innerFace;
  getOutLinePoly(ring, innerFace, false, working);
}
