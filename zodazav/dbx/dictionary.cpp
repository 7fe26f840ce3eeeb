// The product dictionaries "MARVEXON" and "MARVEXON_DATA".
#include "dictionary.h"

#include "nod.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "krv_basecheck.h"

namespace krv {
namespace dictionary {

namespace {

AcDbObjectId find(AcDbDatabase* db, const AcString& name, bool create)
{
  KRV_ASSERT(db);
  if (!db)
    return AcDbObjectId::kNull;
  KRV_VUVTransactionManager tm(db);
  AcDbObject* obj = nullptr;
  krv::base::statusCheck(tm->getObject(obj, db->namedObjectsDictionaryId(), AcDb::kForRead, false, true), __FILE__,
                         __LINE__);
  AcDbDictionary* namedDict = AcDbDictionary::cast(obj);
  KRV_ASSERT(namedDict);
  if (!namedDict)
    return AcDbObjectId::kNull;
  return krv::acad::get_subDict_id(*namedDict, name.constPtr(), create, db);
}

}  // namespace

AcDbObjectId getX(AcDbDatabase* db, const AcString& name) { return find(db, name, false); }
AcDbObjectId getOrCreateX(AcDbDatabase* db, const AcString& name) { return find(db, name, true); }
AcDbObjectId getMarvexon(AcDbDatabase* db) { return getX(db, L"MARVEXON"); }
AcDbObjectId getMarvexonDATA(AcDbDatabase* db) { return getX(db, L"MARVEXON_DATA"); }
AcDbObjectId getOrCreateMarvexon(AcDbDatabase* db) { return getOrCreateX(db, L"MARVEXON"); }
AcDbObjectId getOrCreateMarvexonDATA(AcDbDatabase* db) { return getOrCreateX(db, L"MARVEXON_DATA"); }

void eraseMarvexon(AcDbDatabase* db)
{
  KRV_ASSERT(db);
  if (!db)
    return;
  KRV_VUVTransactionManager tm(db);
  for (const AcDbObjectId& id : {getMarvexon(db), getMarvexonDATA(db)}) {
    if (id.isNull())
      continue;
    AcDbObject* obj = nullptr;
    tm->getObject(obj, id, AcDb::kForWrite, false, true);
    KRV_ASSERT(obj);
    if (obj)
      obj->erase();
  }
}

}  // namespace dictionary
}  // namespace krv
