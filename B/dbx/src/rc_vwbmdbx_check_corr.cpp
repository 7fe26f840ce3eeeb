// The bending-shape view's corrections: dimensions of old records and the
// correction of shape "33".
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CNBEnums.h"
#include "krvb_stirrup.h"
#include "rc_vwbmdbx.h"

#include "krvpolyline.h"

#include "ge/gelnsg3d.h"
#include "ge/gevec2d.h"

#include <set>

namespace {

// Brings stored dimension entries into the form the view works with and shifts the outer legs of
// shape "33". correctDimValuesForHooks() moves the entries of hooks out of m_VecDimValues into
// m_BarEndDimSpec. bmCorrDim() works through a static list of views, adds the barmark's offsets to
// each view's own and then clears them in the barmark. calcISO_33Correction() stands apart and
// changes a polyline given by the caller.
constexpr double kHalfPi = 1.5707963267948966;

}  // namespace

// Run this once per record: it removes the entries it converts, so a second run could take a leg's
// entry for a hook's.
void KRV_CRcBMView::correctDimValuesForHooks()
{
  std::vector<KRV_CDimValues>& dims = m_VecDimValues;
  if (dims.empty()) {
    m_BarEndDimSpec.showStart(false);
    m_BarEndDimSpec.showEnd(false);
    return;
  }
  // Without its barmark the view has no shape to convert for.
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return;
  const KRV_CBarEndDefAcad& pair = getExInFwReestablish() ? barMark->barEndDef() : m_BarEndDef;
  const KRV_CNBEnums::ShapeForm shape = barMark->getShape();

  if (shape == KRV_CNBEnums::kB1) {
    // The third entry of a B1 is dropped, and whether the start shows comes from m_bE1ViewToggled,
    // not from that entry.
    if (dims.size() == 3) {
      m_BarEndDimSpec.showStart(m_bE1ViewToggled == 1);
      dims.pop_back();
    } else {
      m_BarEndDimSpec.showStart(false);
    }
    m_BarEndDimSpec.showEnd(false);
    return;
  }
  if (shape == KRV_CNBEnums::kB3) {
    m_BarEndDimSpec.showStart(false);
    m_BarEndDimSpec.showEnd(false);
    return;
  }
  // The start hook goes first, because the cases below count from the entries that remain.
  if (pair.endAt(true) && pair.endAt(true)->isHook()) {
    const KRV_CDimValues& first = dims.front();
    m_BarEndDimSpec.showStart(first.m_DimVisible == 1);
    m_BarEndDimSpec.dimSpecStart().move(AcGeVector2d(-first.m_DimOffset.x, -first.m_DimOffset.y));
    dims.erase(dims.begin());
  }
  if (shape == KRV_CNBEnums::kB2) {
    m_BarEndDimSpec.showEnd(false);
    return;
  }
  if (shape == KRV_CNBEnums::kB4) {
    // Old records hold the hook's entry before the last one; with fewer
    // than two entries left there is none to move.
    if (dims.size() < 2) return;
    // With five entries left k is 3, the fourth entry; the last one moves down into its place.
    const size_t k = dims.size() - 2;
    m_BarEndDimSpec.showEnd(dims[k].m_DimVisible == 1);
    m_BarEndDimSpec.dimSpecEnd().move(AcGeVector2d(dims[k].m_DimOffset.x, -dims[k].m_DimOffset.y));
    dims.erase(dims.begin() + static_cast<std::ptrdiff_t>(k));
    return;
  }
  // Taking out the start hook may have emptied the list, hence the second test for empty.
  if (pair.endAt(false) && pair.endAt(false)->isHook() && !dims.empty()) {
    const KRV_CDimValues& last = dims.back();
    m_BarEndDimSpec.showEnd(last.m_DimVisible == 1);
    m_BarEndDimSpec.dimSpecEnd().move(AcGeVector2d(last.m_DimOffset.x, -last.m_DimOffset.y));
    dims.pop_back();
  }
}

void KRV_CRcBMView::bmCorrDim()
{
  std::list<KRV_CRcBMView*>& views = getStaticBMViewsCorrDim();
  std::set<KRV_CBarMark*> barMarks;
  for (KRV_CRcBMView* view : views) {
    KRV_CBarMark* barMark = view->getBarMarkNc();
    if (!barMark) continue;
    const std::vector<KRV_CDimValues>& markDims = barMark->getDimData().getVecDimValues();
    std::vector<KRV_CDimValues>& dims = view->m_VecDimValues;
    if (dims.empty()) {
      dims = markDims;
    } else {
      // Old records hold no more entries than their barmark; any beyond it
      // keep their offsets.
      const size_t common = std::min(dims.size(), markDims.size());
      for (size_t i = 0; i < common; ++i) dims[i].m_DimOffset += markDims[i].m_DimOffset;
    }
    krvCorrOldDim(view, view->getNmCorrect(), barMark->getShape(), dims);
    barMarks.insert(barMark);
  }
  // The offsets are cleared after all views are done, since views can share a barmark and each
  // needs its offsets. A mark offset of 5 and a view offset of 2 become 0 and 7, so
  // calcDimPoints(), which adds the two, still gets 7.
  for (KRV_CBarMark* barMark : barMarks)
    for (KRV_CDimValues& dim : barMark->getDimDataNc().getVecDimValuesNc()) dim.m_DimOffset.set(0.0, 0.0, 0.0);
  // Without this the next call would correct the same views again.
  views.clear();
}

AcDbPolyline* KRV_CRcBMView::calcISO_33Correction(AcDbPolyline& poly) const
{
  // Segments 0 and 6 and vertices 0 to 7 are used below, so the polyline needs eight vertices.
  if (poly.numVerts() != 8) KRV_BM_CHECK(krv_copyPoly(*this, poly));
  AcGeLineSeg3d g0;
  AcGeLineSeg3d g6;
  KRV_BM_CHECK(poly.getLineSegAt(0, g0));
  KRV_BM_CHECK(poly.getLineSegAt(6, g6));
  const KRV_CBarMark* barMark = getBarMark();
  const double diameter = barMark ? barMark->getRealDiameter() : 0.0;
  AcGeVector3d offset = g0.direction().normal(AcGeContext::gTol) * (diameter / 1000.0);
  // The offset is turned by -90 degrees and then subtracted, so both outer legs move to the left
  // of segment 0. With that leg along +X, normal +Z and a diameter of 20 they move 0.02 along +Y;
  // vertices 2 to 5 stay.
  offset.rotateBy(-kHalfPi, normal());
  KRV_BM_CHECK(krvSetPointAt(poly, 0, g0.startPoint() - offset));
  KRV_BM_CHECK(krvSetPointAt(poly, 1, g0.endPoint() - offset));
  KRV_BM_CHECK(krvSetPointAt(poly, 6, g6.startPoint() - offset));
  KRV_BM_CHECK(krvSetPointAt(poly, 7, g6.endPoint() - offset));
  // This is the caller's own polyline, so there is nothing to free.
  return &poly;
}
