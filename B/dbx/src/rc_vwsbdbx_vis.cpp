// What the single-bar view shows and what its set of bars and barmark
// collect from it: cut or drawn bar, visibility, length, the walks.
#include "KRV_CRcSBView.h"

#include "KRV_CRcSoBView.h"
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

// A single bar is drawn in every viewport: the bars of a laying are few
// and small, and a bar left out of a viewport that shows part of it would
// be missing from the plan.
Adesk::Boolean KRV_CRcSBView::isVisibleInVP(AcGiCommonDraw*, KRV_CRcEnums::LayingType) const { return Adesk::kTrue; }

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
