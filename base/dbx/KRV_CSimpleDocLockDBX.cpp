#include "KRV_CSimpleDocLockDBX.h"

#include "KRV_CProtExt.h"
#include "KRV_CRegion.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "rx/acutmem.h"

using krv::base::kSrcLibDbx;
using krv::base::raiseAssert;
using krv::base::statusCheck;

KRV_CSimpleDocLockDBX::KRV_CSimpleDocLockDBX(const AcDbDatabase* pDatabase)
{
  if (!pDatabase) raiseAssert("this && pDatabase", kSrcLibDbx, 573);
  if (KRV_CRegion2ARX* bridge = KRV_CRegion::getProtExt()) bridge->lockDocument(pDatabase);
}

KRV_CSimpleDocLockDBX::KRV_CSimpleDocLockDBX()
{
  if (KRV_CRegion2ARX* bridge = KRV_CRegion::getProtExt()) bridge->lockCurrentDocument();
}

KRV_CSimpleDocLockDBX::~KRV_CSimpleDocLockDBX()
{
  if (KRV_CRegion2ARX* bridge = KRV_CRegion::getProtExt()) bridge->unlockDocument();
}

KRV_CSimpleDocLockDBXBase::KRV_CSimpleDocLockDBXBase(const AcDbDatabase* pDatabase)
{
  if (KRV_CProtExtBase::ms_pProtExt) KRV_CProtExtBase::ms_pProtExt->lockDocument(pDatabase);
}

KRV_CSimpleDocLockDBXBase::~KRV_CSimpleDocLockDBXBase()
{
  if (KRV_CProtExtBase::ms_pProtExt) KRV_CProtExtBase::ms_pProtExt->unlockDocument();
}

KRV_CSimpleDocLock& KRV_CSimpleDocLock::operator=(const KRV_CSimpleDocLock& other)
{
  m_pLock = other.m_pLock;
  return *this;
}

KRV_CDisableUndoRecording::KRV_CDisableUndoRecording(bool disable) : m_undoRecording(false)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  m_undoRecording = db->undoRecording();
  db->disableUndoRecording(disable);
}

KRV_CDisableUndoRecording::~KRV_CDisableUndoRecording()
{
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) db->disableUndoRecording(!m_undoRecording);
}

AcDbObjectId krvUnlockObjLayer(KRV_VUVTransactionManager& pTrans, const AcDbObjectId& objId, bool openErased)
{
  AcDbObject* obj = nullptr;
  statusCheck(pTrans.getObject(obj, objId, AcDb::kForRead, openErased, true), kSrcLibDbx, 613);
  AcDbEntity* entity = AcDbEntity::cast(obj);
  if (!entity) {
    raiseAssert("0", kSrcLibDbx, 618);
    return AcDbObjectId::kNull;
  }
  ACHAR* layerName = entity->layer();

  AcDbObjectId result;
  AcDbLayerTable* layerTable = nullptr;
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  if (working) statusCheck(working->getLayerTable(layerTable, AcDb::kForRead), kSrcLibDbx, 625);
  if (!layerTable) {
    raiseAssert("pLayerTbl", kSrcLibDbx, 626);
    acutDelBuffer(layerName);
    return AcDbObjectId::kNull;
  }
  if (KRV_VUVTransactionManager::getUndoRedoActive())
    raiseAssert("!KRV_VUVTransactionManager::getUndoRedoActive ( )", kSrcLibDbx, 629);

  AcDbLayerTableRecord* record = nullptr;
  if (layerName && layerTable->getAt(layerName, record, AcDb::kForWrite, false) == Acad::eOk && record) {
    record->setIsLocked(false);
    statusCheck(layerTable->close(), kSrcLibDbx, 636);
    result = record->objectId();
    statusCheck(record->close(), kSrcLibDbx, 637);
  } else {
    statusCheck(layerTable->close(), kSrcLibDbx, 642);
  }
  acutDelBuffer(layerName);
  return result;
}

AcDbObjectId krvUnlockObjLayer(const AcDbObjectId& objId, bool openErased)
{
  KRV_VUVTransactionManager trans(objId.database(), false);
  return krvUnlockObjLayer(trans, objId, openErased);
}

void krvLockLayer(KRV_VUVTransactionManager& pTrans, const AcDbObjectId& layerId)
{
  AcDbObject* obj = nullptr;
  statusCheck(pTrans.getObject(obj, layerId, AcDb::kForWrite, false, true), kSrcLibDbx, 661);
  if (AcDbLayerTableRecord* layer = AcDbLayerTableRecord::cast(obj))
    layer->setIsLocked(true);
  else
    raiseAssert("0", kSrcLibDbx, 665);
}

void krvLockLayer(const AcDbObjectId& layerId)
{
  KRV_VUVTransactionManager trans(layerId.database(), false);
  krvLockLayer(trans, layerId);
}
