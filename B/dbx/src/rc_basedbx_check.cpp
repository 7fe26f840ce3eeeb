// The consistency check of bar objects.
#include "KRV_CRcBase.h"

#include "KRV_CLayingBase.h"
#include "KRV_CRcBMView.h"
#include "krvb_checkrunning.h"
#include "krvb_globals.h"
#include "krvb_isbarmark.h"
#include "rc_basedbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include <stdexcept>

using krv::base::raiseAssert;
using krv::base::statusCheck;
using krv::reinf::kSrcRcBase;

namespace {

// Set while a bar-object check runs; checks started meanwhile return.
bool g_checkRunning = false;

}  // namespace

void KRV_CRcBase::check() const
{
  // Runs only with debug checks switched on, and not during undo or redo.
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (g_checkRunning) return;
  // Must come before the walks below, because they call check() on children and views, which could
  // lead back here.
  const krv::reinf::CheckRunning running(g_checkRunning);
  KRV_VUVTransactionManager trans(database());

  if (!(m_NoChildRedraw == 1 || m_NoChildRedraw == 0))
    raiseAssert("m_NoChildRedraw ==TRUE || m_NoChildRedraw ==FALSE", kSrcRcBase, __LINE__);
  if (!(m_TransformChildren == 1 || m_TransformChildren == 0))
    raiseAssert("m_TransformChildren==TRUE || m_TransformChildren==FALSE", kSrcRcBase, __LINE__);
  if (m_ChildIdList.length() < 0) raiseAssert("m_ChildIdList.length() >= 0", kSrcRcBase, __LINE__);
  if (m_ViewIdList.length() < 0) raiseAssert("m_ViewIdList.length() >= 0", kSrcRcBase, __LINE__);
  if (m_ChildIdList.length() >= 100000) raiseAssert("m_ChildIdList.length() < 100000", kSrcRcBase, __LINE__);
  if (m_ViewIdList.length() >= 100000) raiseAssert("m_ViewIdList.length() < 100000", kSrcRcBase, __LINE__);

  const KRV_CRcBase* pRc1stChild = nullptr;
  for (int i = 0; i < m_ChildIdList.length(); ++i) {
    const AcDbObjectId id = m_ChildIdList[i];
    if (id.isNull()) continue;
    int foundAt = -1;
    // find gives the first position of an id, so a repeated id is found before its own index: with
    // ids A, B, A the third entry gives 0 instead of 2.
    if (!m_ChildIdList.find(id, foundAt))
      raiseAssert("m_ChildIdList.find ( m_ChildIdList[i], foundAt )", kSrcRcBase, __LINE__);
    else if (foundAt != i)
      raiseAssert("foundAt == i", kSrcRcBase, __LINE__);

    AcDbObject* child = nullptr;
    const Acad::ErrorStatus es = trans.getObject(child, id, AcDb::kForRead, true, true);
    // A permanently erased child may stay in the list without a report; other failures to open go
    // to statusCheck, and the walk moves on.
    if (es == Acad::ePermanentlyErased) continue;
    if (es != Acad::eOk || !child) {
      statusCheck(es, kSrcRcBase, __LINE__);
      continue;
    }
    // A proxy child ends the whole check, including the remaining children and the views.
    if (child->isAProxy()) return;

    const KRV_CRcBase* pRcChild = dynamic_cast<const KRV_CRcBase*>(child);
    if (pRcChild) {
      // Later bar children are compared with the first one only; repeated ids in general are
      // caught by the find test above.
      if (!pRc1stChild)
        pRc1stChild = pRcChild;
      else if (pRcChild->objectId() == pRc1stChild->objectId())
        raiseAssert("!pRc1stChild || !pRcChild || pRcChild->objectId() != pRc1stChild->objectId()", kSrcRcBase,
                    __LINE__);
      // The running flag is set, so this method returns at once for the child; only an override
      // can test more.
      pRcChild->check();
      continue;
    }
    if (const KRV_CLayingBase* pLayingChild = KRV_CLayingBase::cast(child)) {
      pLayingChild->check();
      continue;
    }
    // Bar objects and layings are the only classes accepted as children.
    raiseAssert("pRcChild || pLayingChild", kSrcRcBase, __LINE__);
  }

  // Only a barmark may have several views; other bar objects have one at most.
  if (!krvIsBarMark(this) && m_ViewIdList.length() > 1)
    raiseAssert("m_ViewIdList.length() <= 1", kSrcRcBase, __LINE__);

  for (const AcDbObjectId& id : m_ViewIdList) {
    // The transaction manager was made for this object's database, so views of another one are
    // passed over.
    if (id.isNull() || id.database() != database()) continue;
    AcDbObject* obj = nullptr;
    if (trans.getObject(obj, id, AcDb::kForRead, true, true) != Acad::eOk || !obj || obj->isAProxy()) continue;
    if (const KRV_CRcBMView* view = dynamic_cast<const KRV_CRcBMView*>(obj)) view->check();
  }
}
