// Finding and making the entries of the "AssocGraphs" dictionary.
#include "krv_assoc_graphs_dict.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "dictionary.h"
#include "krv_checkstatus.h"
#include "nod.h"

namespace krv {
namespace assoc {

AcDbObjectId assocGraphsEntry(AcDbDatabase* db, const wchar_t* name, AcDb::OpenMode openMode, bool createIfNotExists,
                              const std::function<AcDbObject*()>& make)
{
  KRV_ASSERT(db);
  if (!db) return AcDbObjectId::kNull;
  KRV_ASSERT(createIfNotExists ? (openMode==AcDb::kForWrite) : true).error("createIfNotExists implies kForWrite");
  KRV_VUVTransactionManager tm(db, false);
  AcDbObjectId krvpId;
  if (createIfNotExists) {
    krvpId = krv::dictionary::getOrCreateMarvexonDATA(db);
    KRV_ASSERT(!krvpId.isNull());
  } else {
    krvpId = krv::dictionary::getMarvexonDATA(db);
  }
  if (krvpId.isNull()) return AcDbObjectId::kNull;
  const AcDbObjectId refGraphsId = krv::acad::get_subDict_id(krvpId, L"AssocGraphs", createIfNotExists,
                                                             acdbHostApplicationServices()->workingDatabase());
  if (refGraphsId.isNull()) {
    if (createIfNotExists) {
      KRV_ASSERT(!refGraphsId.isNull());
    }
    return AcDbObjectId::kNull;
  }
  AcDbObject* obj = nullptr;
  tm->getObject(obj, refGraphsId, AcDb::kForRead, false, false);
  AcDbDictionary* refGraphs = obj && !obj->isAProxy() ? AcDbDictionary::cast(obj) : nullptr;
  KRV_ASSERT(refGraphs);
  if (!refGraphs) return AcDbObjectId::kNull;
  AcDbObjectId graphId;
  if (refGraphs->getAt(name, graphId) != Acad::eKeyNotFound && !graphId.isNull()) return graphId;
  if (!createIfNotExists) return AcDbObjectId::kNull;

  obj = nullptr;
  tm->getObject(obj, refGraphsId, AcDb::kForWrite, false, false);
  refGraphs = obj ? AcDbDictionary::cast(obj) : nullptr;
  KRV_ASSERT(refGraphs);
  if (!refGraphs) return AcDbObjectId::kNull;
  AcDbObject* r = make();
  if (::krv::arx::checkErrorStatusEqual(refGraphs->setAt(name, r, graphId), Acad::eOk,
                                        "refGraphs->setAt(name, r, graphId)", __FILE__, __LINE__)) {
    ::krv::arx::checkErrorStatusEqual(r->close(), Acad::eOk, "r->close()", __FILE__, __LINE__);
  } else {
    delete r;
    graphId = AcDbObjectId::kNull;
  }
  KRV_ASSERT(!graphId.isNull());
  return graphId;
}

}  // namespace assoc
}  // namespace krv
