#include "layers.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"

namespace structuralsample {

bool addLayers(AcDbDatabase* db, std::initializer_list<const wchar_t*> names)
{
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = true;
  for (const wchar_t* name : names) {
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    if (table->add(id, layer) == Acad::eOk) {
      layer->close();
    } else {
      delete layer;
      ok = false;
    }
  }
  table->close();
  return ok;
}

}  // namespace structuralsample
