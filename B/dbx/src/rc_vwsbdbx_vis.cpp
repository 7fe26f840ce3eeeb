// What the single-bar view shows and what its set of bars and barmark
// collect from it: cut or drawn bar, visibility, length, the walks.
#include "KRV_CRcSBView.h"

#include "KRV_CRcSoBView.h"
#include "krvb_vpvisible.h"
#include "rc_vwsbdbx.h"

#include "KRV_VUVTransactionManager.h"

Adesk::Boolean KRV_CRcSBView::cutDisplay() const
{
  const KRV_CRcSoBView* parent = getParentView();
  if (parent && parent->getDrawCutDisplay()) return Adesk::kTrue;
  if (numVerts() < 2) return Adesk::kTrue;
  AcGePoint3d start, end;
  KRV_SB_CHECK(getStartPoint(start));
  KRV_SB_CHECK(getEndPoint(end));
  return start.isEqualTo(end) && numVerts() <= 2 ? Adesk::kTrue : Adesk::kFalse;
}

// The bar is tested at its vertices, the middle of each segment and its
// end point; a bar in cut is drawn wherever its set of bars is.
Adesk::Boolean KRV_CRcSBView::isVisibleInVP(AcGiCommonDraw* draw, KRV_CRcEnums::LayingType) const
{
  if (!isVisibleInVPNeeded(draw) || numVerts() < 2) return Adesk::kTrue;
  std::vector<AcGePoint3d> pts;
  for (unsigned int i = 0; i + 1 < numVerts(); ++i) {
    AcGePoint3d pt;
    KRV_SB_CHECK(getPointAt(i, pt));
    pts.push_back(pt);
    if (getPointAtParam(i + 0.5, pt) == Acad::eOk) pts.push_back(pt);
  }
  AcGePoint3d end;
  KRV_SB_CHECK(getEndPoint(end));
  pts.push_back(end);
  return ptsVisibleInVP(pts, draw) ? Adesk::kTrue : Adesk::kFalse;
}

double KRV_CRcSBView::getLengthInM() const
{
  AcGePoint3d start, end;
  KRV_SB_CHECK(getStartPoint(start));
  KRV_SB_CHECK(getEndPoint(end));
  return start.distanceTo(end) / m_nmCorrection;
}

void KRV_CRcSBView::getAllBV1SB(std::set<const KRV_CViewObject*>& views) const
{
  KRV_VUVTransactionManager trans(database());
  if (!cutDisplay()) views.insert(this);
}

void KRV_CRcSBView::barsInExtents(std::vector<KRV_CViewObject*>& bars, const AcDbExtents& ext) const
{
  KRV_VUVTransactionManager trans(database());
  m_NoArrow = 1;
  if (isInExtents(ext)) bars.push_back(const_cast<KRV_CRcSBView*>(this));
  m_NoArrow = 0;
}
