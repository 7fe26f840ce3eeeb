// The bars a set-of-bars view's cut lines are drawn against: the views of
// its barmark and its own single bars for the bar line, the single bars of
// its position for the pointers. The barmark's views and the position's
// bars are collections the drawing keeps (krvb_barreach.h), each bar with
// the box of the curve it is crossed on as the cut markers seek crossings,
// so that a cut line tries only the bars about it and those it may cross
// wherever they lie.
#include "KRV_CRcSoBView.h"

#include "KRV_CBarMark.h"
#include "KRV_CPM.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "krvb_rcutils.h"
#include "rc_vwsobdbx.h"

#include "krvpolyline.h"

#include "dbextents.h"
#include "ge/gegbl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace krv {
namespace reinf {

namespace {

// The key part of the scale a draw shows bending shapes at: whether a
// shape is drawn as its outline depends on it, and so the curve it is
// crossed on.
std::wstring scaleKey(AcGiCommonDraw* draw)
{
  double scale = 0.0;
  getScale(draw, scale);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &scale, sizeof bits);
  return L" at " + std::to_wstring(bits);
}

bool finiteBox(const AcGePoint3d& low, const AcGePoint3d& high)
{
  return std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) && std::isfinite(high.y);
}

// The bar as a collection keeps it, the box of its curve as the draw shows
// the bar.
ReachBar reachBar(const KRV_CViewObject* bar, AcGiCommonDraw* draw)
{
  ReachBar reach;
  reach.bar = bar;
  reach.id = bar->objectId();
  const KRV_CRcBMView* shape = KRV_CRcBMView::cast(bar);
  reach.single = KRV_CRcSBView::cast(bar) != nullptr;
  reach.setShape = shape && !shape->getSetOfBarId().isNull();
  if (shape) reach.group = shape->getSetOfBarId();
  reach.twoVertices = bar->numVerts() == 2;
  if (reach.twoVertices) {
    AcGePoint3d s, e;
    bar->getStartPoint(s);
    bar->getEndPoint(e);
    // Wider than any tolerance the test for one point may use.
    const double near = std::max(1e-6 * (1.0 + s.asVector().length()), 1e3 * AcGeContext::gTol.equalPoint());
    reach.point = !(s.distanceTo(e) > near);
  }
  AcDbPolyline poly;
  AcGePoint3dArray points;
  const KRV_CNBEnums::ExtractDisplay extract =
      shape ? shape->isToDrawOutline(draw, 0) : KRV_CNBEnums::ExtractDisplay(0);
  AcGePoint3d low, high;
  if (crossingCurve(bar, extract, poly, points)) {
    if (points.isEmpty()) return reach;
    low = high = points[0];
    for (const AcGePoint3d& p : points) {
      low.set(std::min(low.x, p.x), std::min(low.y, p.y), 0.0);
      high.set(std::max(high.x, p.x), std::max(high.y, p.y), 0.0);
    }
  } else {
    AcDbExtents ext;
    if (poly.numVerts() == 0 || poly.getGeomExtents(ext) != Acad::eOk) return reach;
    low = ext.minPoint();
    high = ext.maxPoint();
  }
  if (!finiteBox(low, high)) return reach;
  reach.boxed = true;
  reach.low[0] = low.x;
  reach.low[1] = low.y;
  reach.high[0] = high.x;
  reach.high[1] = high.y;
  return reach;
}

std::vector<ReachBar> reachBars(const std::set<const KRV_CViewObject*>& bars, AcGiCommonDraw* draw)
{
  std::vector<ReachBar> out;
  out.reserve(bars.size());
  for (const KRV_CViewObject* bar : bars) out.push_back(reachBar(bar, draw));
  return out;
}

std::wstring idKey(const AcDbObjectId& id) { return std::to_wstring(static_cast<long long>(id.asOldId())); }

}  // namespace

CutBars::CutBars(const std::set<const KRV_CViewObject*>& every) : m_every(&every) {}

CutBars::CutBars(std::shared_ptr<const BarCollection> collection, std::vector<AcDbObjectId> groups, DrawnBars own)
    : m_collection(std::move(collection)), m_groups(std::move(groups)), m_own(std::move(own))
{
}

bool CutBars::empty() const
{
  if (m_every) return m_every->empty();
  return m_own.empty() && m_collection->empty(m_groups.empty() ? nullptr : &m_groups);
}

const KRV_CViewObject* CutBars::last() const
{
  if (m_every) return m_every->empty() ? nullptr : *std::max_element(m_every->begin(), m_every->end(), DrawOrder());
  const KRV_CViewObject* last = m_collection->last(m_groups.empty() ? nullptr : &m_groups);
  if (!m_own.empty() && (!last || DrawOrder()(last, *m_own.rbegin()))) last = *m_own.rbegin();
  return last;
}

void CutBars::near(const AcDbPolyline& cut, const FarReach& far, const KRV_CViewObject* middle, DrawnBars& out) const
{
  if (m_every) {
    out = DrawnBars(m_every->begin(), m_every->end());
    return;
  }
  out = m_own;
  // A crossing lies on the cut line within the tolerance of the search.
  double low[2] = {0.0, 0.0}, high[2] = {-1.0, -1.0};
  AcDbExtents ext;
  if (cut.numVerts() > 0 && cut.getGeomExtents(ext) == Acad::eOk && finiteBox(ext.minPoint(), ext.maxPoint())) {
    const AcGePoint3d a = ext.minPoint(), b = ext.maxPoint();
    const double size = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    const double pad = 1e-6 * (1.0 + size) + 1e3 * AcGeContext::gTol.equalPoint();
    low[0] = a.x - pad;
    low[1] = a.y - pad;
    high[0] = b.x + pad;
    high[1] = b.y + pad;
  } else {
    // A cut line without a box may cross any bar.
    low[0] = low[1] = -HUGE_VAL;
    high[0] = high[1] = HUGE_VAL;
  }
  std::vector<const ReachBar*> found;
  m_collection->near(low, high, far, m_groups.empty() ? nullptr : &m_groups, found);
  for (const ReachBar* bar : found) out.insert(bar->bar);
  if (middle && m_collection->holds(middle->objectId())) out.insert(middle);
}

CutBars barLineBars(const KRV_CRcSoBView& view, AcGiCommonDraw* draw)
{
  DrawnBars own;
  for (int i = 0; i < view.getNrOfChildren(); ++i)
    if (const KRV_CRcSBView* bar = view.getChildNrView(i)) own.insert(bar);
  const KRV_CRcSLView* line = view.getParentView();
  const KRV_CBarMark* barMark = line ? line->getBarMark() : nullptr;
  if (!barMark) return CutBars(std::make_shared<const BarCollection>(std::vector<ReachBar>()), {}, std::move(own));
  const auto views = [barMark, draw]() {
    std::set<const KRV_CViewObject*> bars;
    for (int i = 0; i < barMark->getNrOfViews(); ++i)
      if (const KRV_CRcBMView* shape = barMark->getViewNr(i)) bars.insert(shape);
    return reachBars(bars, draw);
  };
  std::shared_ptr<const BarCollection> collection =
      keptBars(view.database(), L"barmark " + idKey(barMark->objectId()) + scaleKey(draw), views);
  return CutBars(std::move(collection), {AcDbObjectId::kNull, view.objectId()}, std::move(own));
}

CutBars positionBars(const KRV_CRcSoBView& view, AcGiCommonDraw* draw)
{
  AcDbDatabase* db = view.database();
  const CString label = view.getLabel();
  const auto bars = [db, label, draw]() {
    std::set<const KRV_CViewObject*> found;
    if (KRV_CPM<KRV_CBarMark>* marks = krv_RcEnginePM(db)) {
      const auto it = marks->positions().find(label);
      if (it != marks->positions().end())
        for (const KRV_CBarMark* barMark : it->second) barMark->getAllBV1SB(found);
    }
    const auto& lines = KRV_CPM<KRV_CRcSLView>::instance(db)->positions();
    const auto it = lines.find(label);
    if (it != lines.end())
      for (const KRV_CRcSLView* line : it->second) {
        const int type = line->getLayingType();
        if (type < 4 || type == 11 || type == 12) line->getAllBV1SB(found);
      }
    std::vector<ReachBar> out = reachBars(found, draw);
    // Every bar of a position counts, whichever set it belongs to.
    for (ReachBar& bar : out) bar.group = AcDbObjectId::kNull;
    return out;
  };
  const std::wstring key = L"position " + std::wstring(label.GetString()) + scaleKey(draw);
  return CutBars(keptBars(db, key, bars), {}, {});
}

bool crossingCurve(const KRV_CViewObject* bar, KRV_CNBEnums::ExtractDisplay extract, AcDbPolyline& poly,
                   AcGePoint3dArray& points3d)
{
  const KRV_CRcBMView* shape = KRV_CRcBMView::cast(bar);
  if (shape && shape->isA3DBar()) {
    shape->get3DBarPts(points3d);
    return true;
  }
  if (shape && static_cast<int>(extract) == 1) {
    // A bar shown as its outline is crossed where the outline is.
    AcDbPolyline innerFace, working;
    shape->getOutLinePoly(poly, innerFace, false, working);
  } else {
    KRV_SOB_CHECK(krv_copyPoly(*bar, poly));
    if (shape && static_cast<int>(extract) == 2) shape->makeSimpleRealPoly(poly);
  }
  return false;
}

}  // namespace reinf
}  // namespace krv
