// Colour, line-type and material lookups.
#include "geomUtils.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_checkstatus.h"
#include "krvdrawhelpers.h"

#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"

#include <stdexcept>

namespace {

const Adesk::UInt16 kVormColours[16] = {0, 7, 1, 3, 5, 2, 6, 4, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

int krv_MapColorVormAcad(int vorm_color)
{
  KRV_ASSERT(0 <= vorm_color && vorm_color <= 15)(vorm_color);
  if (vorm_color < 0 || vorm_color > 15)
    return kVormColours[0];
  return kVormColours[vorm_color];
}

Acad::ErrorStatus krvg_getLinetypeIdFromString(const CString& name, AcDbObjectId& id)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db)
    return Acad::eNoDatabase;
  AcDbLinetypeTable* table = nullptr;
  Acad::ErrorStatus es = db->getLinetypeTable(table, AcDb::kForRead);
  if (es != Acad::eOk)
    return es;
  es = table->getAt(name.GetString(), id, true);
  table->close();
  return es;
}

Acad::ErrorStatus krvg_getAnyLinetypeIdFromString(const CString& name, AcDbObjectId& id)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db)
    return Acad::eNoDatabase;
  AcDbLinetypeTable* table = nullptr;
  Acad::ErrorStatus es = db->getLinetypeTable(table, AcDb::kForRead);
  if (es != Acad::eOk)
    return es;
  es = table->getAt(name.GetString(), id, true);
  if (es != Acad::eOk) {
    CString standard, localized, own;
    krv_getLocalizedLinetype(name, standard, localized, own);
    for (const CString& fallback : {standard, localized, CString(L"CONTINUOUS")}) {
      es = table->getAt(fallback.GetString(), id, true);
      if (es == Acad::eOk)
        break;
    }
  }
  table->close();
  return es;
}

namespace krv {

AcDbObjectId getMaterialId(const ACHAR* name, AcDbDatabase* db)
{
  KRV_ASSERT(name);
  KRV_ASSERT(db);
  if (!name || !db)
    return AcDbObjectId::kNull;
  std::unique_ptr<KRV_VUVTransactionManager> scope;
  try {
    scope.reset(new KRV_VUVTransactionManager(db, false));
  } catch (const std::runtime_error&) {
    return AcDbObjectId::kNull;
  }
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk || !nod)
    return AcDbObjectId::kNull;
  AcDbObjectId materialsId;
  AcDbObject* object = nullptr;
  AcDbDictionary* materials = nullptr;
  if (nod->getAt(L"ACAD_MATERIAL", materialsId) == Acad::eOk &&
      scope->getObject(object, materialsId, AcDb::kForWrite, false, true) == Acad::eOk && object &&
      !object->isKindOf(AcDbProxyObject::desc()))
    materials = AcDbDictionary::cast(object);
  AcDbObjectId id;
  if (materials && materials->getAt(name, id) != Acad::eOk)
    id = AcDbObjectId::kNull;
  krv::arx::checkErrorStatusEqual(nod->close(), Acad::eOk, "nod->close()", __FILE__, __LINE__);
  return id;
}

}  // namespace krv
