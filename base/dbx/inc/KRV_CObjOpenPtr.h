#pragma once
// Opening drawing objects: a typed direct open, a scope object that opens an
// object directly (unlocking its layer when asked) and closes it again, and
// a typed open through the document transaction manager.
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbobject.h"
#include "db/dbopen.h"

// Opens the object when it is a T; a write open during undo or redo raises
// an assertion and is carried out all the same.
template <class T>
Acad::ErrorStatus krvOpenObject(T*& out, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive() && mode != AcDb::kForRead)
    krv::base::raiseAssert("!( KRV_VUVTransactionManager::getUndoRedoActive ( ) && mode != AcDb::kForRead )",
                           krv::base::kSrcRxUti, 1939);
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, mode, openErased, T::desc());
  out = es == Acad::eOk ? static_cast<T*>(obj) : nullptr;
  return es;
}

// Holds a T open from construction to destruction. An object on a locked
// layer can have its layer unlocked for the scope (unlockLayer); the layer is
// locked again after the object was closed.
template <class T>
class KRV_CObjOpenPtr {
public:
  KRV_CObjOpenPtr(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false, int noStatusCheck = 0,
                  int unlockLayer = 1)
  {
    m_status = open(id, mode, openErased);
    m_closeOnDestruction = 1;
    if (mode == AcDb::kForWrite && KRV_VUVTransactionManager::getUndoRedoActive())
      krv::base::raiseAssert("!( AcDb::kForWrite == mode && KRV_VUVTransactionManager::getUndoRedoActive ( ) )",
                             krv::base::kSrcRxUti, 1083);
    if (m_status == Acad::eOnLockedLayer && unlockLayer) {
      m_unlockedLayer = krvUnlockObjLayer(id, false);
      m_status = open(id, mode, openErased);
    }
    if (!noStatusCheck) krv::base::statusCheck(m_status, krv::base::kSrcRxUti, 1089);
  }

  ~KRV_CObjOpenPtr()
  {
    if (m_closeOnDestruction && m_object) krv::base::statusCheck(m_object->close(), krv::base::kSrcRxUti, 1101);
    if (!m_unlockedLayer.isNull()) krvLockLayer(m_unlockedLayer);
  }

  KRV_CObjOpenPtr(const KRV_CObjOpenPtr&) = delete;
  KRV_CObjOpenPtr& operator=(const KRV_CObjOpenPtr&) = delete;

  T* object() const { return m_object; }
  T* operator->() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }
  Acad::ErrorStatus status() const { return m_status; }
  const AcDbObjectId& unlockedLayer() const { return m_unlockedLayer; }

private:
  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
  {
    AcDbObject* obj = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, mode, openErased, T::desc());
    m_object = es == Acad::eOk ? static_cast<T*>(obj) : nullptr;
    return es;
  }

  T* m_object = nullptr;
  AcDbObjectId m_unlockedLayer;
  Acad::ErrorStatus m_status = Acad::eOk;
  int m_closeOnDestruction = 0;
};

// Opens through the manager (unlocking a locked layer and retrying) and
// answers the object as a T; null for a gone object, a proxy or another
// class. The object stays open in the manager's context in every case.
template <class T>
T* krvGetObject(KRV_VUVTransactionManager& pTrans, const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased = false)
{
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = pTrans->getObject(obj, id, mode, openErased, true);
  if (es == Acad::ePermanentlyErased) return nullptr;
  if (obj && obj->isAProxy()) return nullptr;
  return dynamic_cast<T*>(obj);
}
