// The laying base: construction, the links of the tree, the host overrides
// left to the companion application, the listing and the per-drawing lists.
#include "KRV_CLayingBase.h"

#include "krvb_companion.h"
#include "krvb_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include <stdexcept>

using krv::base::reportCriticalError;

// The laying views register themselves directly below the host's polyline,
// so that the runtime class tree does not know this base: casting follows
// the C++ classes instead.
AcRxClass* KRV_CLayingBase::gpDesc = nullptr;
AcRxClass* KRV_CLayingBase::desc()
{
  // A failed lookup is not kept: the pointer stays null and the next call searches again.
  if (!gpDesc) gpDesc = plat::rxFindClass(L"KRV_CLayingBase");
  return gpDesc;
}
AcRxClass* KRV_CLayingBase::isA() const { return KRV_CLayingBase::desc(); }
KRV_CLayingBase* KRV_CLayingBase::cast(const AcRxObject* inPtr)
{
  // Null input and objects of other classes give null. The const is cast away only because the
  // signature returns a plain pointer.
  return dynamic_cast<KRV_CLayingBase*>(const_cast<AcRxObject*>(inPtr));
}
void KRV_CLayingBase::rxInit() { KRV_CLayingBase::rxInit(nullptr); }
void KRV_CLayingBase::rxInit(AppNameChangeFuncPtr appNameChange)
{
  // The claim has to come before the class is made; when it is refused, the registration ends here
  // and no second class is created.
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CLayingBase")) return;
  // With no pseudo-constructor given, the runtime cannot create objects through this class entry.
  gpDesc = newAcRxClass(L"KRV_CLayingBase", L"KRV_CViewObject", 0, 0, 0, nullptr, nullptr, nullptr, appNameChange);
}

// The set holds bare addresses and owns no view, so an entry says nothing about whether the view
// still exists. Adding the same view twice leaves one entry.
KRV_CDocData<std::set<KRV_CViewObject*>> KRV_CLayingBase::ms_EraseList{std::set<KRV_CViewObject*>()};
KRV_CDocData<std::set<KRV_CDblStr>> KRV_CLayingBase::ms_MissingDBR{std::set<KRV_CDblStr>()};

namespace {

// One flag for each guarded method, handed to reportCriticalError, so that a report from one
// method does not touch the flag of another.
bool g_subEraseReported = false;
bool g_subExplodeReported = false;
bool g_subListReported = false;

// The object of the id opened for read through the manager when it is a
// laying view; null for null ids, objects that cannot be opened and proxies.
const KRV_CLayingBase* openLaying(KRV_VUVTransactionManager& trans, const AcDbObjectId& id)
{
  if (id.isNull()) return nullptr;
  AcDbObject* object = nullptr;
  if (trans.getObject(object, id, AcDb::kForRead, false, false) != Acad::eOk || !object || object->isAProxy())
    return nullptr;
  return KRV_CLayingBase::cast(object);
}

}  // namespace

// The barmark argument is not stored: the base class gets null in its place.
KRV_CLayingBase::KRV_CLayingBase(KRV_CBarMark*, KRV_CNBEnums::KindOfBlock kind, ViewType type,
                                 const AcGePoint3d& ptInsert, double angle, double anglePoly)
    : KRV_CViewObject(nullptr, type, ptInsert, angle, anglePoly, kind)
{
}

KRV_CLayingBase::~KRV_CLayingBase() = default;

const KRV_CLayingBase* KRV_CLayingBase::getParent() const
{
  if (m_ParentId.isNull()) return nullptr;
  KRV_VUVTransactionManager trans(database());
  return openLaying(trans, m_ParentId);
}

const KRV_CLayingBase* KRV_CLayingBase::getChildNr(int index) const
{
  // A slot inside the range may hold a null id, so an index below the list's length does not
  // promise a child.
  if (index < 0 || index >= m_ChildIdList.length() || m_ChildIdList[index].isNull()) return nullptr;
  KRV_VUVTransactionManager trans(database());
  return openLaying(trans, m_ChildIdList[index]);
}

// Finds this view's own id in the parent's child list. With the children A, B, C the view B gets
// 1; null slots count too, so the index fits getChildNr of the parent. Without a parent, or when
// the parent does not list the view, the answer is -1.
int KRV_CLayingBase::getChildIndex() const
{
  const KRV_CLayingBase* parent = getParent();
  if (!parent) return -1;
  const AcArray<AcDbObjectId>& children = parent->getChildIdList();
  for (int i = 0; i < children.length(); ++i)
    if (children[i] == objectId()) return i;
  return -1;
}

// The work is done by the protocol extension of the companion application; without it the erase is
// refused. An exception is reported and turned into a status, so that it does not run on into the
// host that called.
Acad::ErrorStatus KRV_CLayingBase::subErase(Adesk::Boolean erasing)
{
  KRV_CViewObject2ARX* ext = getProtExt();
  if (!ext) return Acad::eCannotBeErasedByCaller;
  try {
    return ext->subErase(this, erasing);
  } catch (...) {
    reportCriticalError(g_subEraseReported);
    return Acad::eNotApplicable;
  }
}

// Goes the same way as subErase, but a missing extension and an exception give the same status, so
// a caller cannot tell them apart.
Acad::ErrorStatus KRV_CLayingBase::subExplode(AcDbVoidPtrArray& entitySet) const
{
  KRV_CViewObject2ARX* ext = getProtExt();
  if (!ext) return Acad::eCannotExplodeEntity;
  try {
    return ext->subExplode(this, entitySet);
  } catch (...) {
    reportCriticalError(g_subExplodeReported);
    return Acad::eCannotExplodeEntity;
  }
}

int KRV_CLayingBase::krviExplodeEnabled() const
{
  KRV_CViewObject2ARX* ext = getProtExt();
  // Without the extension the answer is no, which agrees with subExplode refusing in that case.
  return ext ? ext->krviExplodeEnabled(this) : Adesk::kFalse;
}

int KRV_CLayingBase::infoEditMultiEnabled(const AcArray<AcDbObjectId>& ids) const
{
  KRV_CViewObject2ARX* ext = getProtExt();
  return ext ? ext->infoEditMultiEnabled(this, ids) : Adesk::kFalse;
}

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CLayingBase& view)
{
  // The text starts with a line break and ends without one; subList adds the final endl.
  stream << L"\n" << krv_loadResString(krv::reinf::kIdsInsertionPoint, L"Einf\u00fcgepunkt")
         << L":               " << view.getPtInsert();
  return stream;
}

void KRV_CLayingBase::subList() const
{
  try {
    krvBeep << *this << endl;
  } catch (...) {
    reportCriticalError(g_subListReported);
  }
}

// Leaves the extents and the point untouched and still answers eOk, so a caller must not take the
// status as a sign that extents were filled in.
Acad::ErrorStatus KRV_CLayingBase::getGeomExtentsOnlyTextBlock(AcDbExtents&, double, AcGePoint3d&, int) const
{
  return Acad::eOk;
}

std::set<KRV_CViewObject*>& KRV_CLayingBase::getStaticEraseList() { return ms_EraseList.get(nullptr); }
std::set<KRV_CDblStr>& KRV_CLayingBase::getStaticMissingDBR() { return ms_MissingDBR.get(nullptr); }
void KRV_CLayingBase::addToEraseList(KRV_CViewObject* view) { getStaticEraseList().insert(view); }
int KRV_CLayingBase::containEraseList(KRV_CViewObject* view)
{
  return getStaticEraseList().count(view) ? Adesk::kTrue : Adesk::kFalse;
}
// Hands out the set itself, not a copy: changes through this reference are seen by
// containEraseList, and clearEraseList empties it for all holders.
std::set<KRV_CViewObject*>& KRV_CLayingBase::getEraseList() { return getStaticEraseList(); }
void KRV_CLayingBase::clearEraseList() { getStaticEraseList().clear(); }
void KRV_CLayingBase::addMissingDBR(KRV_CDblStr& pair) { getStaticMissingDBR().insert(pair); }
std::set<KRV_CDblStr>& KRV_CLayingBase::getMissingDBR() { return getStaticMissingDBR(); }
