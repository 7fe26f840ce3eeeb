// The single-bar view's corrections of its polyline: old spiral views
// rebuilt once their drawing is open, the start point of a cut, and the
// corner points of a spiral outline.
#include "KRV_CRcSBView.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CSpiralData.h"
#include "krvb_perpfoot.h"
#include "rc_vwsbdbx.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbhostapp.h"
#include "ge/gemat3d.h"

#include <vector>

namespace {

// The views of every drawing's register that still exist: the register
// holds plain pointers, and a view destroyed before the correction (read
// into a drawing that went again) must not be reached through it.
std::set<const KRV_CRcSBView*>& liveOldSpirals()
{
  static std::set<const KRV_CRcSBView*> views;
  return views;
}

}  // namespace

KRV_CRcSBView* KRV_CRcSBView::writableSelf(KRV_VUVTransactionManager& trans)
{
  if (isWriteEnabled() || objectId().isNull()) return this;
  AcDbObject* opened = nullptr;
  KRV_SB_CHECK(trans.getObject(opened, objectId(), AcDb::kForWrite, false, false));
  return KRV_CRcSBView::cast(opened);
}

std::set<KRV_CRcSBView*>& KRV_CRcSBView::getOldSpirals() { return ms_OldSpirals.get(nullptr); }

void KRV_CRcSBView::noteOldSpiral(long version)
{
  if (version >= kVersionTree || numVerts() <= 2) return;
  getOldSpirals().insert(this);
  liveOldSpirals().insert(this);
}

void KRV_CRcSBView::forgetOldSpiral(KRV_CRcSBView* view) { liveOldSpirals().erase(view); }

void KRV_CRcSBView::correctOldSpirals()
{
  if (!acdbHostApplicationServices()->workingDatabase()) return;
  std::set<KRV_CRcSBView*>& views = getOldSpirals();
  if (views.empty()) return;
  {
    KRV_VUVTransactionManager trans(nullptr);
    for (KRV_CRcSBView* view : views) {
      if (!liveOldSpirals().count(view)) continue;
      if (view->getLayingType() == KRV_CRcEnums::kLT_Spiral) view->correctOldSpiral();
    }
  }
  for (KRV_CRcSBView* view : views) liveOldSpirals().erase(view);
  views.clear();
}

void KRV_CRcSBView::correctOldSpiral()
{
  KRV_VUVTransactionManager trans(nullptr);
  const KRV_CBarMark* barMark = getBarMark();
  KRV_CRcSoBView* parent = getParentViewNc();
  const KRV_CSpiralData* spiral = getSpiralData();
  if (!barMark || !parent || !spiral) return;

  KRV_CRcSBView* view = writableSelf(trans);
  if (!view) return;
  view->assertWriteEnabled();
  parent->assertWriteEnabled();

  const double diameter = barMark->getSpiralDiameter(nullptr);
  AcGePoint3d insert = view->m_ptInsert;
  KRV_SB_CHECK(view->getPointAt(1, insert));
  view->m_ptInsert = insert;
  std::vector<AcGePoint3d> pts;
  spiral->calcTotalSpiral(view->m_ptInsert, view->m_Angle, view->normal(), diameter, pts, view->m_nmCorrection);
  parent->createChildrenSpiral(&pts);
}

void KRV_CRcSBView::checkStartPoint()
{
  AcGePoint3d start, end;
  KRV_SB_CHECK(getStartPoint(start));
  KRV_SB_CHECK(getEndPoint(end));
  if (start != end || start == m_ptInsert) return;

  KRV_VUVTransactionManager trans(nullptr);
  KRV_CRcSBView* view = writableSelf(trans);
  if (!view) return;
  // The polyline's own transform: the companion application is not asked
  // and the insertion point stays.
  KRV_SB_CHECK(view->transformByAsPolyline(AcGeMatrix3d::translation(view->m_ptInsert - start)));
}

void KRV_CRcSBView::getSpiralCornerPts(AcGePoint3d pts[5]) const
{
  AcGePoint3d start, end, middle;
  KRV_SB_CHECK(getPointAt(0, start));
  if (numVerts() > 0) KRV_SB_CHECK(getPointAt(numVerts() - 1, end));
  KRV_SB_CHECK(getPointAt(1, middle));
  AcGePoint3d foot;
  krv_LotRX(middle, start, end, foot);
  const AcGeVector3d d = foot - middle;
  pts[0] = start + d;
  pts[1] = start - d;
  pts[2] = end - d;
  pts[3] = end + d;
  pts[4] = pts[0];
}
