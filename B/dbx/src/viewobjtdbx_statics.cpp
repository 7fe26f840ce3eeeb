// The per-drawing values of view objects: the export flag, the views to
// redraw after a command, the lists kept for the companion application and
// the offset copies of views.
#include "KRV_CViewObject.h"

#include "viewobjtdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbhostapp.h"

using krv::reinf::kSrcViewObject;

KRV_CDocData<bool> KRV_CViewObject::ms_ExportLayoutIsActive(false);
KRV_CDocData<std::set<const KRV_CViewObject*>> KRV_CViewObject::ms_RedrawAfterCommand{
    std::set<const KRV_CViewObject*>()};
KRV_CDocData<AcArray<AcDbObjectId>> KRV_CViewObject::ms_TransformList{AcArray<AcDbObjectId>()};
KRV_CDocData<CString> KRV_CViewObject::ms_VisibleLabel{CString()};
// A plain pointer, shared by all drawings, unlike the values above.
KRV_CViewObjectContextMenu* KRV_CViewObject::ms_pViewObjectContextMenu = nullptr;

namespace {

// Built on first use, so it is ready even if asked for during static initialisation.
KRV_CDocData<std::set<AcDbEntity*>>& offsetObjects()
{
  static KRV_CDocData<std::set<AcDbEntity*>> s_objects{std::set<AcDbEntity*>()};
  return s_objects;
}

}  // namespace

void KRV_CViewObject::setExportLayoutIsActive(bool active) { ms_ExportLayoutIsActive.get(nullptr) = active; }

bool KRV_CViewObject::getExportLayoutIsActive() { return ms_ExportLayoutIsActive.get(nullptr); }

// Ignores null and views outside the working database. The set holds bare pointers, and a view
// added twice is kept once.
void KRV_CViewObject::addRedrawAfterCommand(const KRV_CViewObject* view)
{
  if (!view || view->database() != acdbHostApplicationServices()->workingDatabase()) return;
  ms_RedrawAfterCommand.get(nullptr).insert(view);
}

std::set<const KRV_CViewObject*>& KRV_CViewObject::getRedrawAfterCommand() { return ms_RedrawAfterCommand.get(nullptr); }

// Appends without looking for duplicates, so an id added twice is listed twice.
void KRV_CViewObject::addToTransformList(const AcDbObjectId& id) { ms_TransformList.get(nullptr).append(id); }

// Hands out the kept list itself, so changes by the caller last.
AcArray<AcDbObjectId>& KRV_CViewObject::getTransformList() { return ms_TransformList.get(nullptr); }

CString& KRV_CViewObject::getVisibleLabel() { return ms_VisibleLabel.get(nullptr); }

// The entity must not be null and must stay valid until eraseOffsetObjects, which asks it for its
// id.
void KRV_CViewObject::addToOffsetObjects(AcDbEntity* entity) { offsetObjects().get(nullptr).insert(entity); }

std::set<AcDbEntity*>& KRV_CViewObject::getStaticOffsetObjects() { return offsetObjects().get(nullptr); }

// Erases the collected entities of the current list, reopening each by its id for writing within
// one transaction manager. An entity that cannot be opened has its status reported and is not
// erased.
void KRV_CViewObject::eraseOffsetObjects()
{
  std::set<AcDbEntity*>& objects = offsetObjects().get(nullptr);
  {
    KRV_VUVTransactionManager trans(acdbHostApplicationServices()->workingDatabase());
    for (AcDbEntity* entity : objects) {
      AcDbObject* object = nullptr;
      const Acad::ErrorStatus es = trans.getObject(object, entity->objectId(), AcDb::kForWrite, false, false);
      krv::base::statusCheck(es, kSrcViewObject, __LINE__);
      if (es == Acad::eOk && object) krv::base::statusCheck(object->erase(), kSrcViewObject, __LINE__);
    }
  }
  // Emptied once the transaction manager's scope has ended, including entries that failed to open,
  // so the next call starts afresh and does not touch these pointers again.
  objects.clear();
}
