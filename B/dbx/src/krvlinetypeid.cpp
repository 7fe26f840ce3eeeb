#include "krvlinetypeid.h"

#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "rx/acutmem.h"

namespace {

const char* const kSrcLinetype = "B/dbx/src/krvlinetypeid";

#define KRV_LT_CHECK(expr) ::krv::base::statusCheck((expr), kSrcLinetype, __LINE__)

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

AcDbObjectId layerLinetype(const AcDbEntity& entity, AcDbDatabase* db)
{
  AcDbObjectId result;
  ACHAR* layerName = entity.layer();
  const bool named = layerName && layerName[0] != L'\0';
  AcDbLayerTable* layers = nullptr;
  KRV_LT_CHECK(db->getLayerTable(layers, AcDb::kForRead));
  if (layers) {
    AcDbLayerTableRecord* layer = nullptr;
    if (named && layers->getAt(layerName, layer, AcDb::kForRead) == Acad::eOk && layer) {
      result = layer->linetypeObjectId();
      KRV_LT_CHECK(layer->close());
    }
    KRV_LT_CHECK(layers->close());
  }
  acutDelBuffer(layerName);
  return result;
}

}  // namespace

AcDbObjectId krvGetLinetypeId(const AcDbEntity* entity, const CString& name)
{
  AcDbObjectId result;
  AcDbDatabase* working = workingDatabase();
  if (name == L"_bylayer") {
    if (entity && working) result = layerLinetype(*entity, working);
  } else if (name == L"_byblock") {
    if (entity) result = entity->linetypeId();
  } else if (working) {
    AcDbLinetypeTable* linetypes = nullptr;
    KRV_LT_CHECK(working->getLinetypeTable(linetypes, AcDb::kForRead));
    if (linetypes) {
      linetypes->getAt(name.GetString(), result);
      KRV_LT_CHECK(linetypes->close());
    }
  }
  if (!result.isValid()) {
    AcDbDatabase* db = entity && entity->database() ? entity->database() : working;
    if (db) result = db->celtype();
  }
  return result;
}
