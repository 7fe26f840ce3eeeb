// The entity and layer tools.
#include "tools.h"

#include "KRV_VUVTransactionManager.h"

#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbentname.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "db/dbucs.h"

#include <memory>

namespace {

const char* const kSource = "base\\src\\zodazav\\dbx\\tools";

#define KRV_TOOLS_ASSERT(expression) KRV_REPORT_AT(expression, kSource, __LINE__)

}  // namespace

namespace krv {

void openAllMarvexonLayers(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode, std::set<AcDbLayerTableRecord*>& layers)
{
  layers.clear();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk || !table) {
    KRV_TOOLS_ASSERT("0");
    return;
  }
  AcDbLayerTableIterator* it = nullptr;
  if (table->newIterator(it, true, true) != Acad::eOk || !it) {
    KRV_TOOLS_ASSERT("pLayTblItr");
    table->close();
    return;
  }
  std::unique_ptr<AcDbLayerTableIterator> iterator(it);
  for (; !iterator->done(); iterator->step(true, true)) {
    AcDbObjectId id;
    if (iterator->getRecordId(id) != Acad::eOk)
      continue;
    AcDbObject* obj = nullptr;
    const Acad::ErrorStatus es = tm.getObject(obj, id, mode, false, true);
    AcDbLayerTableRecord* layer =
        es == Acad::ePermanentlyErased || !obj || obj->isAProxy() ? nullptr : AcDbLayerTableRecord::cast(obj);
    if (!layer) {
      KRV_TOOLS_ASSERT("0");
      continue;
    }
    const ACHAR* name = nullptr;
    if (layer->getName(name) == Acad::eOk && name && name[0] == L'X')
      layers.insert(layer);
  }
  iterator.reset();
  table->close();
}

namespace {

template <class T>
T convert(const T& in, bool toWorld, bool vector)
{
  T out = in;
  const double from[3] = {in.x, in.y, in.z};
  double to[3] = {in.x, in.y, in.z};
  if (toWorld ? acdbUcs2Wcs(from, to, vector) : acdbWcs2Ucs(from, to, vector))
    out.set(to[0], to[1], to[2]);
  return out;
}

}  // namespace

AcGePoint3d ucs2wcs(const AcGePoint3d& point) { return convert(point, true, false); }
AcGeVector3d ucs2wcs(const AcGeVector3d& vector) { return convert(vector, true, true); }
AcGePoint3d wcs2ucs(const AcGePoint3d& point) { return convert(point, false, false); }
AcGeVector3d wcs2ucs(const AcGeVector3d& vector) { return convert(vector, false, true); }

}  // namespace krv

AcDbEntity* krvGetEntity(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased)
{
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = tm.getObject(obj, id, mode, openErased, true);
  if (es != Acad::eOk)
    KRV_TOOLS_ASSERT("es == Acad::eOk").printValue(static_cast<int>(es), "es");
  if (!obj) {
    KRV_TOOLS_ASSERT("obj");
    return nullptr;
  }
  AcDbEntity* ent = AcDbEntity::cast(obj);
  if (!ent)
    KRV_TOOLS_ASSERT("ent");
  return ent;
}

AcDbEntity* krvGetEntity(KRV_VUVTransactionManager& tm, const ads_name name, AcDb::OpenMode mode, bool openErased)
{
  AcDbObjectId id;
  const Acad::ErrorStatus es = acdbGetObjectId(id, name);
  if (es != Acad::eOk) {
    KRV_TOOLS_ASSERT("es == Acad::eOk").printValue(static_cast<int>(es), "es");
    id = AcDbObjectId::kNull;
  }
  return krvGetEntity(tm, id, mode, openErased);
}
