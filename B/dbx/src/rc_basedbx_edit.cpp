// Erasing, drawing and listing bar objects, and the walks over their
// children and views.
#include "KRV_CRcBase.h"
#include "krvb_ownrecord.h"

#include "KRV_CLayingBase.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CBarMark.h"

#include "KRV_CAssvBars.h"

#include "krvb_isbarmark.h"
#include "krvb_resources.h"
#include "rc_basedbx.h"
#include "viewobjtdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvostream.h"

using krv::base::reportCriticalError;
using krv::base::statusCheck;
using krv::reinf::kSrcRcBase;
using krv::reinf::openListed;

namespace {

bool g_subEraseReported = false;
bool g_subWorldDrawReported = false;
bool g_subListReported = false;

}  // namespace

int KRV_CRcBase::eraseViews()
{
  const int count = m_ViewIdList.length();
  KRV_VUVTransactionManager trans(database());
  while (!m_ViewIdList.isEmpty()) {
    const AcDbObjectId id = m_ViewIdList.first();
    if (id.isNull()) break;
    AcDbObject* object = openListed(trans, id, AcDb::kForWrite, true);
    m_ViewIdList.removeFirst();
    if (KRV_CViewObject* view = dynamic_cast<KRV_CViewObject*>(object)) {
      view->assertWriteEnabled();
      view->erase();
    }
  }
  return count;
}

int KRV_CRcBase::eraseChildren()
{
  const int count = m_ChildIdList.length();
  KRV_VUVTransactionManager trans(database());
  while (!m_ChildIdList.isEmpty()) {
    const AcDbObjectId id = m_ChildIdList.first();
    m_ChildIdList.removeFirst();
    // Children of other classes (layings) are only taken off the list.
    if (KRV_CRcBase* child = dynamic_cast<KRV_CRcBase*>(openListed(trans, id, AcDb::kForWrite, true)))
      statusCheck(child->erase(), kSrcRcBase, __LINE__);
  }
  return count;
}

void KRV_CRcBase::barsInExtents(std::vector<KRV_CViewObject*>& bars, const AcDbExtents& ext) const
{
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ChildIdList) {
    if (id.isNull()) break;
    // Laying children add their bars; other children are skipped.
    if (const KRV_CLayingBase* laying = KRV_CLayingBase::cast(openListed(trans, id, AcDb::kForRead, false)))
      laying->barsInExtents(bars, ext);
  }
}

void KRV_CRcBase::getAllBV1SB(std::set<const KRV_CViewObject*>& views) const
{
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ChildIdList) {
    if (id.isNull()) break;
    // Laying-line children add their views; other children are skipped.
    const AcDbObject* child = openListed(trans, id, AcDb::kForRead, true);
    if (!krv::reinf::isLayingLineView(child)) continue;
    if (const KRV_CLayingBase* laying = KRV_CLayingBase::cast(child)) laying->getAllBV1SB(views);
  }
}

double KRV_CRcBase::getRealNumberOfBars(int a, int b, int stage, int socView) const
{
  // A barmark of variable-length bars answers only for its own stage.
  if (const KRV_CBarMark* barMark = krvIsBarMark(this) ? dynamic_cast<const KRV_CBarMark*>(this) : nullptr) {
    const KRV_CRcBMView* main = barMark->getBMOrig();
    if (main && main->isVEBar() && stage >= 0 && stage != barMark->getSoCId()) return -2147483648.0;
  }
  int sum = 0;
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ChildIdList) {
    // Only set-list views that show their text block and number of bars
    // count, and only those of the stage asked for.
    const KRV_CRcSLView* view = KRV_CRcSLView::cast(openListed(trans, id, AcDb::kForRead, true));
    if (!view || !view->getDrawTextBlock() || !view->getDrawNrOfBars()) continue;
    if (stage >= 0 && view->getSoCId() != stage) continue;
    sum += static_cast<int>(view->getRealNumberOfBars(a, b, CString(), 0));
  }
  if (socView) {
    // The first stage-of-construction view of the stage adds its number.
    for (const AcDbObjectId& id : m_ViewIdList) {
      const KRV_CRcBMView* view = KRV_CRcBMView::cast(openListed(trans, id, AcDb::kForRead, true));
      if (!view || view->getViewType() != KRV_CViewObject::kSoC_BM) continue;
      if (stage != -1 && view->getSoCId() != stage) continue;
      sum += view->getSoCAddNumber();
      break;
    }
  }
  // A barmark counts the bars of the carpet positions that carry its label.
  if (krvIsBarMark(this)) sum += static_cast<int>(KRV_CAssvBars::barNumberForLabel(getLabel()));
  return static_cast<double>(sum);
}

Acad::ErrorStatus KRV_CRcBase::subErase(Adesk::Boolean erasing)
{
  return krv::base::guardCritical(g_subEraseReported, [&]() {
    assertWriteEnabled();
    // The command brings no bar object back.
    if (!erasing && krvGetCurrentCmd() == CString(L"OOPS")) return Acad::eNotApplicable;
    const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
    if (erasing && krvIsBarMark(this)) eraseViews();
    return es;
  });
}

Adesk::Boolean KRV_CRcBase::subWorldDraw(AcGiWorldDraw*)
{
  try {
    if (objectId().isNull()) return Adesk::kTrue;
    KRV_VUVTransactionManager trans(database());
    krv::reinf::changeOwnRecord(trans, *this, true, [](AcDbObject& object) {
      if (!object.isErased()) statusCheck(object.erase(), kSrcRcBase, __LINE__);
    });
  } catch (...) {
    reportCriticalError(g_subWorldDrawReported);
  }
  return Adesk::kTrue;
}

void KRV_CRcBase::subList() const
{
  try {
    krvBeep << *this << endl;
  } catch (...) {
    reportCriticalError(g_subListReported);
  }
}

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CRcBase& object)
{
  stream << L"\n" << krv_loadResString(krv::reinf::kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L":"
         << L"               ";
  if (const KRV_CRcBMView* view = object.getViewNr(0)) stream << view->getPtInsert();
  return stream;
}
