// The barmark's laying-line children: adding them, finding them and finding
// the spiral laying among them.
#include "KRV_CBarMark.h"
#include "KRV_CRcSLView.h"
#include "barmarkdbx.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

namespace {

// getSpiralChild asks this before it opens any child, so a barmark of another shape is answered
// without a search.
bool isSpiralShape(KRV_CNBEnums::ShapeForm shape) { return shape == KRV_CNBEnums::kE1 || shape == KRV_CNBEnums::k77; }

}  // namespace

// Links both sides: the child stores this barmark's id as its parent, and the barmark appends the
// child's id to its list. The result is the new list length, so a third child returns 3 and is
// read back with getChildNr(2).
int KRV_CBarMark::addChildDBX(KRV_CRcSLView* pRcSLView)
{
  KRV_VUVTransactionManager pTrans(database());
  // The pointer is only tested. The open is made for the write access that assertWriteEnabled then
  // demands.
  KRV_CRcBase* self = krvGetObject<KRV_CRcBase>(pTrans, objectId(), AcDb::kForWrite, true);
  if (!self)
    krv::base::raiseAssert("krvGetObject<KRV_CRcBase>(pTrans, objectId(), AcDb::kForWrite, Adesk::kTrue )",
                           krv::reinf::kSrcBarMark, __LINE__);
  assertWriteEnabled();
  KRV_CRcSLView* child = krvGetObject<KRV_CRcSLView>(pTrans, pRcSLView->objectId(), AcDb::kForWrite, true);
  if (!child)
    krv::base::raiseAssert(
        "krvGetObject<KRV_CRcSLView>(pTrans, pRcSLView->objectId(), AcDb::kForWrite, Adesk::kTrue )",
        krv::reinf::kSrcBarMark, __LINE__);
  pRcSLView->assertWriteEnabled();
  pRcSLView->setParentIdDBX(objectId());
  m_ChildIdList.append(pRcSLView->objectId());
  m_NoChildRedraw = 1;
  return m_ChildIdList.length();
}

const KRV_CRcSLView* KRV_CBarMark::getChildNr(int i) const
{
  if (i < 0 || i >= m_ChildIdList.length() || m_ChildIdList[i].isNull()) return nullptr;
  KRV_VUVTransactionManager trans(database());
  return krvGetObject<KRV_CRcSLView>(trans, m_ChildIdList[i], AcDb::kForRead, true);
}

KRV_CRcSLView* KRV_CBarMark::getChildNr(int i) { return getChildNrNc(i); }

KRV_CRcSLView* KRV_CBarMark::getChildNrNc(int i)
{
  if (i < 0 || i >= m_ChildIdList.length() || m_ChildIdList[i].isNull()) return nullptr;
  KRV_VUVTransactionManager trans(database());
  return krvGetObject<KRV_CRcSLView>(trans, m_ChildIdList[i], AcDb::kForWrite, false);
}

// Erased children are passed over. Callers must test for a negative result before using it as a
// count.
int KRV_CBarMark::getNrSpiralChildren() const
{
  if (m_ChildIdList.isEmpty()) return 0;
  int count = 0;
  for (int i = 0; i < m_ChildIdList.length(); ++i) {
    const KRV_CRcSLView* child = getChildNr(i);
    // One child that cannot be had voids the whole count, so a partial number is never returned.
    if (!child) return -1;
    if (!child->isErased() && child->getLayingType() == KRV_CRcEnums::kLT_Spiral) ++count;
  }
  return count;
}

// Unlike getNrSpiralChildren, this goes by the view type, requires the child to have children of
// its own, and skips one it cannot get. The first match in list order wins.
const KRV_CRcSLView* KRV_CBarMark::getSpiralChild() const
{
  if (!isSpiralShape(getShape())) return nullptr;
  for (int i = 0; i < m_ChildIdList.length(); ++i) {
    const KRV_CRcSLView* child = getChildNr(i);
    if (child && child->getNrOfChildren() > 0 && child->getViewType() == KRV_CViewObject::kSpiral) return child;
  }
  return nullptr;
}

// Searches with read access and reopens only the match for write, so the other children are not
// opened for write.
KRV_CRcSLView* KRV_CBarMark::getSpiralChildNc()
{
  assertWriteEnabled();
  const KRV_CRcSLView* found = static_cast<const KRV_CBarMark*>(this)->getSpiralChild();
  if (!found) return nullptr;
  KRV_VUVTransactionManager trans(database());
  return krvGetObject<KRV_CRcSLView>(trans, found->objectId(), AcDb::kForWrite, false);
}
