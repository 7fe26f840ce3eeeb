// The walks over a laying view's tree, the redraw of its parents and the
// consistency check of its tree part.
#include "KRV_CLayingBase.h"
#include "krvb_checkrunning.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSoBView.h"

#include "krvb_globals.h"
#include "krv_walkguard.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_CSaveProxyDbx.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbaudit.h"
#include "db/dbhostapp.h"

#include <set>

using krv::base::raiseAssert;
using krv::base::statusCheck;

namespace {

// Walks the tree of laying views downwards through m_ChildIdList and upwards through m_ParentId,
// and tests both kinds of link. The recursive walks share one pattern: a WalkGuard made from a
// static of the method and the view, then a transaction, then openChild for the next view. The
// guard stops a walk that is not entered, so a ring of links does not recurse without end.
// auditLinkCycles reports and repairs links that close a ring, while check only raises asserts.
constexpr const char* kSrcLayingBase = "B/dbx/src/layingbasedbx";

bool g_checkRunning = false;

// Gives null for a null id, a failed open and a proxy alike, so callers need one test, which the
// cast passes on. The transaction is the caller's and has to outlive the use of the pointer.
AcDbObject* openChild(KRV_VUVTransactionManager& trans, const AcDbObjectId& id, AcDb::OpenMode mode,
                      bool openErased)
{
  if (id.isNull()) return nullptr;
  AcDbObject* object = nullptr;
  if (trans.getObject(object, id, mode, openErased, false) != Acad::eOk || !object || object->isAProxy())
    return nullptr;
  return object;
}

}  // namespace

// Adds no bars itself and does not look at ext; it only hands both on to the children.
void KRV_CLayingBase::barsInExtents(std::vector<KRV_CViewObject*>& bars, const AcDbExtents& ext) const
{
  static const char kWalk = 0;
  const krv::base::WalkGuard walk(&kWalk, this);
  if (!walk.entered()) return;
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ChildIdList) {
    // A null id ends this walk, while the other walks step over it: with the slots a, null, b only
    // a is visited.
    if (id.isNull()) break;
    if (const KRV_CLayingBase* child = KRV_CLayingBase::cast(openChild(trans, id, AcDb::kForRead, false)))
      child->barsInExtents(bars, ext);
  }
}

void KRV_CLayingBase::getAllBV1SB(std::set<const KRV_CViewObject*>& views) const
{
  static const char kWalk = 0;
  const krv::base::WalkGuard walk(&kWalk, this);
  if (!walk.entered()) return;
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ChildIdList) {
    if (id.isNull()) continue;
    // Erased children are opened too, unlike in barsInExtents.
    if (const KRV_CLayingBase* child = KRV_CLayingBase::cast(openChild(trans, id, AcDb::kForRead, true)))
      child->getAllBV1SB(views);
  }
}

void KRV_CLayingBase::saveAsAllLaying(AcGiWorldDraw* draw, AcDb::SaveType saveType)
{
  static const char kWalk = 0;
  const krv::base::WalkGuard walk(&kWalk, this);
  if (!walk.entered()) return;
  // Without a save proxy neither the view nor its children are saved.
  if (!krv_getSaveProxy()) return;
  // The view saves itself before its children, each of which repeats the same steps for its own
  // subtree.
  saveAs(draw, saveType);
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ChildIdList) {
    if (id.isNull()) continue;
    if (KRV_CLayingBase* child = KRV_CLayingBase::cast(openChild(trans, id, AcDb::kForWrite, false)))
      child->saveAsAllLaying(draw, saveType);
  }
}

// Climbs one parent at a time and marks each as modified. The climb ends at a null parent, at one
// that cannot be opened or at a bar mark, which is marked last.
void KRV_CLayingBase::redrawParent()
{
  static const char kWalk = 0;
  const krv::base::WalkGuard walk(&kWalk, this);
  if (!walk.entered()) return;
  if (!database() || m_ParentId.isNull()) return;
  KRV_VUVTransactionManager trans(database());
  AcDbObject* parent = openChild(trans, m_ParentId, AcDb::kForWrite, true);
  if (KRV_CLayingBase* laying = KRV_CLayingBase::cast(parent)) {
    // Set before the parent is marked as modified, so the flag already stands when that call runs.
    laying->m_NoChildRedraw = 1;
    laying->recordGraphicsModified(true);
    laying->redrawParent();
    return;
  }
  if (KRV_CBarMark* barMark = krvGetObject<KRV_CBarMark>(trans, m_ParentId, AcDb::kForWrite, true)) {
    barMark->setNoChildRedraw(1);
    barMark->recordGraphicsModified(true);
  }
}

// Collects the ids of the view and its parents, then looks for them among the children. Returns
// the number of bad links found, repaired or not; without an info object or an id of its own the
// result is 0.
int KRV_CLayingBase::auditLinkCycles(AcDbAuditInfo* info)
{
  const AcDbObjectId self = objectId();
  if (self.isNull() || !info) return 0;
  // The view and its parents, up to a parent met before.
  std::set<AcDbObjectId> above{self};
  {
    KRV_VUVTransactionManager trans(database());
    AcDbObjectId up = m_ParentId;
    // insert reports false for an id met before, which ends the climb in a ring. The id goes in
    // before the parent is opened, so a bar mark at the top counts as well.
    while (!up.isNull() && above.insert(up).second) {
      const KRV_CLayingBase* parent = KRV_CLayingBase::cast(openChild(trans, up, AcDb::kForRead, true));
      up = parent ? parent->m_ParentId : AcDbObjectId::kNull;
    }
  }
  // Each link that closes a cycle is one error and one line; its repair
  // drops the link. The view's name is made at the first such link only.
  std::wstring name;
  const auto named = [&]() -> const std::wstring& {
    if (name.empty()) name = plat::db::auditName(this);
    return name;
  };
  int cycles = 0;
  // The index moves on only if nothing was removed. With the slots c, P, d and P a parent,
  // removing slot 1 brings d into slot 1, and the next pass tests it there.
  for (int i = 0; i < m_ChildIdList.length();) {
    const AcDbObjectId id = m_ChildIdList[i];
    bool removed = false;
    if (!id.isNull() && above.count(id)) {
      ++cycles;
      plat::db::auditError(info, named(), L"Child " + plat::db::auditHandle(id),
                           id == self ? L"Is the view itself" : L"Is a parent of the view", [&]() -> std::wstring {
                             // An empty text means no repair: the link stays, but it has been
                             // counted.
                             if (!isWriteEnabled()) return {};
                             assertWriteEnabled();
                             m_ChildIdList.removeAt(i);
                             removed = true;
                             return L"Removed";
                           });
    }
    if (!removed) ++i;
  }
  // Only a link to the view itself is tested here; a longer ring of parents just ends the climb
  // above.
  if (m_ParentId == self) {
    ++cycles;
    plat::db::auditError(info, named(), L"Parent " + plat::db::auditHandle(self), L"Is the view itself",
                         [&]() -> std::wstring {
                           if (!isWriteEnabled()) return {};
                           assertWriteEnabled();
                           m_ParentId.setNull();
                           return L"Set to none";
                         });
  }
  return cycles;
}

void KRV_CLayingBase::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  // The flag belongs to the file and not to a view, so a check begun while another view's check
  // runs returns at once.
  if (g_checkRunning) return;
  const krv::reinf::CheckRunning running(g_checkRunning);

  KRV_CViewObject::check();

  if (!(m_NoChildRedraw == 1 || m_NoChildRedraw == 0))
    raiseAssert("m_NoChildRedraw ==TRUE || m_NoChildRedraw ==FALSE", kSrcLayingBase, __LINE__);
  if (!(m_TransformChildren == 1 || m_TransformChildren == 0))
    raiseAssert("m_TransformChildren==TRUE || m_TransformChildren==FALSE", kSrcLayingBase, __LINE__);
  if (m_ChildIdList.length() < 0) raiseAssert("m_ChildIdList.length() >= 0", kSrcLayingBase, __LINE__);
  if (m_ChildIdList.length() >= 100000) raiseAssert("m_ChildIdList.length() < 100000", kSrcLayingBase, __LINE__);

  if (m_ChildIdList.isEmpty()) return;
  KRV_VUVTransactionManager trans(database());
  // Every slot is looked up; the children of a pointer's set of bars are
  // not tested, and the walk ends at the first child of a view without a
  // laying type.
  const KRV_CRcEnums::LayingType type = getLayingType();
  const bool pointerSetOfBars = type == KRV_CRcEnums::kLT_BV3 && KRV_CRcSoBView::cast(this);
  const KRV_CLayingBase* first = nullptr;
  for (int i = 0; i < m_ChildIdList.length(); ++i) {
    const AcDbObjectId id = m_ChildIdList[i];
    if (id.isNull() || !id.database() || !database()) continue;
    int foundAt = -1;
    if (!m_ChildIdList.find(id, foundAt))
      raiseAssert("m_ChildIdList.find ( m_ChildIdList[i], foundAt )", kSrcLayingBase, __LINE__);
    // find gives the first place of an id, so a duplicate shows as a smaller index: with a, b, a
    // the third slot finds 0 instead of 2.
    if (foundAt != i) raiseAssert("foundAt == i", kSrcLayingBase, __LINE__);
    if (pointerSetOfBars) continue;
    if (type == KRV_CRcEnums::kUndefined) break;
    if (id.database() != database()) continue;
    try {
      AcDbObject* object = nullptr;
      const Acad::ErrorStatus es = trans.getObject(object, id, AcDb::kForRead, true, false);
      // A permanently erased child is tolerated, while other failures go to statusCheck.
      if (es == Acad::ePermanentlyErased) continue;
      if (es != Acad::eOk || !object) {
        statusCheck(es, kSrcLayingBase, __LINE__);
        continue;
      }
      const KRV_CLayingBase* child = KRV_CLayingBase::cast(object);
      if (child) {
        if (!first)
          first = child;
        else if (child->objectId() == first->objectId())
          raiseAssert("!pRc1stChild || !pRcChild || pRcChild->objectId() != pRc1stChild->objectId()",
                      kSrcLayingBase, __LINE__);
      } else if (!KRV_CRcBMView::cast(object)) {
        raiseAssert("pRcChild || pRcBMView", kSrcLayingBase, __LINE__);
      }
    } catch (...) {
    }
  }
}
