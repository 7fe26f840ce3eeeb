#include "krv_dbhelpers.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_CRegion.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "rx/rxdlinkr.h"
#include "win/casefold.h"
#include "win/messagebox.h"
#include "win/modules.h"

#include <string>

using krv::base::kSrcLibDbx;
using krv::base::raiseAssert;
using krv::base::statusCheck;

namespace {

bool isModelSpace(const AcDbObject* owner)
{
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(owner);
  if (!block) return false;
  const ACHAR* name = nullptr;
  if (block->getName(name) != Acad::eOk || !name) return false;
  return plat::equalNoCase(name, L"*Model_Space");
}

}  // namespace

bool krv_loadModule(const CString& name)
{
  if (acrxAppIsLoaded(name)) return true;
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  return linker ? linker->loadModule(name, true, false) : false;
}

void* krvGetARXFunctPtr(const wchar_t* module, const char* function)
{
  HMODULE handle = GetModuleHandleW(module);
  if (!handle) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(handle, function));
}

CString krvGetCurrentCmd()
{
  if (KRV_CRegion2ARX* bridge = KRV_CRegion::getProtExt()) return bridge->currentCommandName();
  return CString();
}

int krvInModelSpace(const AcDbObjectId& id)
{
  if (id.isNull()) raiseAssert("objId", kSrcLibDbx, 1828);
  KRV_VUVTransactionManager trans;
  AcDbObject* obj = nullptr;
  statusCheck(trans.getObject(obj, id, AcDb::kForRead, false, true), kSrcLibDbx, 1834);
  if (!obj) {
    raiseAssert("pObj", kSrcLibDbx, 1835);
    return 0;
  }
  AcDbObject* owner = nullptr;
  statusCheck(trans.getObject(owner, obj->ownerId(), AcDb::kForRead, false, true), kSrcLibDbx, 1843);
  if (!owner) {
    raiseAssert("pRec", kSrcLibDbx, 1844);
    return 0;
  }
  return isModelSpace(owner) ? 1 : 0;
}

int krvInModelSpace(const AcDbEntity* entity)
{
  KRV_VUVTransactionManager trans;
  AcDbObject* owner = nullptr;
  if (entity) statusCheck(trans.getObject(owner, entity->ownerId(), AcDb::kForRead, false, true), kSrcLibDbx, 1864);
  if (!owner) {
    raiseAssert("pRec", kSrcLibDbx, 1865);
    return 1;
  }
  return isModelSpace(owner) ? 1 : 0;
}

int krv_AddToDatabaseDbx(AcDbEntity* entity, AcDbObjectId& newId, const AcDbObjectId& blockId)
{
  KRV_VUVTransactionManager trans(blockId.database());
  AcDbObject* obj = nullptr;
  trans.getObject(obj, blockId, AcDb::kForWrite, false, true);
  AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(obj);
  if (!block) {
    AfxMessageBox(L"Failed to get block table record!", MB_OK);
    return 0;
  }
  if (block->appendAcDbEntity(newId, entity) != Acad::eOk) {
    AfxMessageBox(L"Failed to append entity!", MB_OK);
    return 0;
  }
  statusCheck(entity->close(), kSrcLibDbx, 1258);
  return 1;
}

const wchar_t* krv_BlockTable(const AcDbEntity* entity)
{
  // The name is copied: the record is released before the caller reads it.
  static std::wstring s_name;
  if (!entity || entity->objectId().isNull()) return nullptr;
  if (!entity->database()) raiseAssert("pEntity->database()", kSrcLibDbx, 713);
  const wchar_t* result = nullptr;
  KRV_VUVTransactionManager trans(entity->database());
  if (!entity->ownerId().isNull()) {
    AcDbObject* owner = nullptr;
    trans.getObject(owner, entity->ownerId(), AcDb::kForRead, false, true);
    if (const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(owner)) {
      const ACHAR* name = nullptr;
      statusCheck(block->getName(name), kSrcLibDbx, 722);
      if (name) {
        s_name = name;
        result = s_name.c_str();
      }
    }
  }
  return result;
}

AcDbObjectId krv_getDictId(const wchar_t* name, const AcDbObjectId& dictionaryId)
{
  KRV_CObjOpenPtr<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead, false, 0, 1);
  AcDbObjectId result;
  if (!dictionary) return result;
  const Acad::ErrorStatus es = dictionary->getAt(name, result);
  if (es != Acad::eOk && es != Acad::eKeyNotFound)
    raiseAssert("es == Acad::eOk || es == Acad::eKeyNotFound", kSrcLibDbx, 1547);
  if (es != Acad::eOk) result.setNull();
  return result;
}

AcDbObjectId krv_getDictId(const wchar_t* name, AcDbDatabase* db)
{
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId result;
  if (!db) return result;
  AcDbDictionary* nod = nullptr;
  const Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  if (es == Acad::eNullObjectId || es == Acad::eWasOpenForWrite) return result;
  if (es != Acad::eOk) statusCheck(es, kSrcLibDbx, 1525);
  if (!nod) return result;
  if (nod->getAt(name, result) == Acad::eKeyNotFound && nod->upgradeOpen() == Acad::eOk) {
    auto* dictionary = new AcDbDictionary();
    statusCheck(nod->setAt(name, dictionary, result), kSrcLibDbx, 1532);
    statusCheck(dictionary->close(), kSrcLibDbx, 1533);
  }
  statusCheck(nod->close(), kSrcLibDbx, 1536);
  return result;
}
