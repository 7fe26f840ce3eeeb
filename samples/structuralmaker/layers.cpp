/*
 * Adds named layers to the layer table, and appends single elements to model space, reopening each
 * by its id to move it to its own layer.
 */
#include "layers.h"

#include "beBase.h"
#include "beLayers.h"
#include "sampledrawing.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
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
      // A record the table refused still belongs to this function, while an added one is closed.
      // The remaining names are still tried.
      delete layer;
      ok = false;
    }
  }
  table->close();
  return ok;
}

bool addElement(AcDbDatabase* db, krv::be::BEBase& element, AcDbEntity* entity, AcDbObjectId* appended)
{
  element.setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  AcDbObjectId id;
  if (!docsample::addToModelSpace(db, entity, &id)) return false;
  AcDbEntity* open = nullptr;
  if (acdbOpenObject(open, id, AcDb::kForWrite) != Acad::eOk) return false;
  krv::be::setElementLayer(dynamic_cast<krv::be::BEBase&>(*open), krv::CreateOrUpdateLayer::UM_DRAWING, true);
  open->close();
  // Set only after the layer step, so a false result leaves the caller's id untouched.
  if (appended) *appended = id;
  return true;
}

}  // namespace structuralsample
