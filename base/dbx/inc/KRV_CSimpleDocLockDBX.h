#pragma once
// Document locks (forwarded to the companion applications' bridges; without
// a bridge they do nothing), undo suppression and layer locking around
// changes to a drawing.
#include "krvibase_export.h"

#include "db/dbid.h"

class AcDbDatabase;
class KRV_VUVTransactionManager;

// Locks a document through the region bridge for its scope.
class KRVIBASE_EXPORT KRV_CSimpleDocLockDBX {
public:
  explicit KRV_CSimpleDocLockDBX(const AcDbDatabase* pDatabase);
  KRV_CSimpleDocLockDBX();
  ~KRV_CSimpleDocLockDBX();
};

// Locks a document through the document-lock bridge for its scope.
class KRVIBASE_EXPORT KRV_CSimpleDocLockDBXBase {
public:
  explicit KRV_CSimpleDocLockDBXBase(const AcDbDatabase* pDatabase = nullptr);
  ~KRV_CSimpleDocLockDBXBase();
};

class KRVIBASE_EXPORT KRV_CSimpleDocLock {
public:
  KRV_CSimpleDocLock& operator=(const KRV_CSimpleDocLock& other);

private:
  void* m_pLock = nullptr;
};

// Switches the working database's undo recording for its scope.
class KRVIBASE_EXPORT KRV_CDisableUndoRecording {
public:
  explicit KRV_CDisableUndoRecording(bool disable = true);
  ~KRV_CDisableUndoRecording();
  KRV_CDisableUndoRecording& operator=(const KRV_CDisableUndoRecording& other)
  {
    m_undoRecording = other.m_undoRecording;
    return *this;
  }

private:
  bool m_undoRecording;
};

// Locks a layer (opened for write through the manager).
KRVIBASE_EXPORT void krvLockLayer(KRV_VUVTransactionManager& pTrans, const AcDbObjectId& layerId);
KRVIBASE_EXPORT void krvLockLayer(const AcDbObjectId& layerId);
// Unlocks the layer of an entity, found by name in the working database's
// layer table; answers that layer's id, or null when nothing was unlocked.
KRVIBASE_EXPORT AcDbObjectId krvUnlockObjLayer(KRV_VUVTransactionManager& pTrans, const AcDbObjectId& objId,
                                               bool openErased);
KRVIBASE_EXPORT AcDbObjectId krvUnlockObjLayer(const AcDbObjectId& objId, bool openErased);
