/*
 * Turns a linetype name into an object id. One special name asks the entity's layer, another the
 * entity itself, and other names are looked up in the linetype table of the working database.
 * Table lookups go through DrawnLinks under the name and a layer id. A result that is still
 * invalid is replaced by the current linetype of the entity's database, or of the working one.
 */
#include "krvlinetypeid.h"

#include "krv_basecheck.h"
#include "krvb_drawnlinks.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "rx/acutmem.h"

namespace {

const char* const kSrcLinetype = "B/dbx/src/krvlinetypeid";

// A macro, so that __LINE__ gives the line of the checked call.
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
  // The name buffer belongs to the caller of layer(), so no return may be added above this line
  // without freeing it.
  acutDelBuffer(layerName);
  return result;
}

}  // namespace

AcDbObjectId krvGetLinetypeId(const AcDbEntity* entity, const CString& name)
{
  AcDbObjectId result;
  AcDbDatabase* working = workingDatabase();
  if (name == L"_bylayer") {
    // The layer's linetype, found by the layer's name; one answer per layer
    // in a draw.
    const AcDbObjectId layer = entity ? entity->layerId() : AcDbObjectId::kNull;
    const auto find = [&] { return layerLinetype(*entity, working); };
    // The lambda dereferences the entity, so it may run only behind this test. A null layer id is
    // no usable key, so that search is made directly.
    if (entity && working)
      result = layer.isNull() ? find() : krv::reinf::DrawnLinks::linetype(name.GetString(), layer, find);
  } else if (name == L"_byblock") {
    if (entity) result = entity->linetypeId();
  } else if (working) {
    result = krv::reinf::DrawnLinks::linetype(name.GetString(), AcDbObjectId::kNull, [&] {
      AcDbObjectId found;
      AcDbLinetypeTable* linetypes = nullptr;
      KRV_LT_CHECK(working->getLinetypeTable(linetypes, AcDb::kForRead));
      if (linetypes) {
        // The status is not needed: an unknown name leaves the id null, and the fallback at the
        // end then takes over.
        linetypes->getAt(name.GetString(), found);
        KRV_LT_CHECK(linetypes->close());
      }
      return found;
    });
  }
  if (!result.isValid()) {
    AcDbDatabase* db = entity && entity->database() ? entity->database() : working;
    if (db) result = db->celtype();
  }
  return result;
}
