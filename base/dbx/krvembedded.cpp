// Entities embedded in a record, read from a binary record.
#include "krvembedded.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"

namespace krv {
namespace base {

namespace {

// The record of that name of a table or dictionary, read before the record
// that needs it (the drawing's own defaults are set once the whole file is
// read); null where the drawing holds none (yet).
template <class Container>
AcDbObjectId entryNamed(const AcDbObjectId& containerId, const ACHAR* name)
{
  Container* container = nullptr;
  AcDbObjectId id;
  if (!containerId.isNull() && acdbOpenObject(container, containerId, AcDb::kForRead) == Acad::eOk) {
    container->getAt(name, id);
    container->close();
  }
  return id;
}

// Whether an embedded entity's link names an object read before that is no
// live record of the class: an erased record or an object of another class.
// A null link is kept as the record holds it; a record not read yet (one
// of a later place in the file, or one the file lacks) cannot be told while
// the record is read, and is taken as it stands.
bool namesOther(const AcDbObjectId& id, const AcRxClass* cls)
{
  if (id.isNull()) return false;
  if (id.isErased()) return true;
  const AcRxClass* of = id.objectClass();
  return of != nullptr && !of->isDerivedFrom(cls);
}

}  // namespace

Acad::ErrorStatus dwgInEmbedded(AcDbEntity& embedded, AcDbDwgFiler* filer)
{
  const Acad::ErrorStatus es = embedded.dwgInFields(filer);
  AcDbDatabase* db = filer->database();
  if (es != Acad::eOk || db == nullptr || filer->filerType() != AcDb::kFileFiler) return es;
  if (namesOther(embedded.layerId(), AcDbLayerTableRecord::desc()))
    if (const AcDbObjectId zero = entryNamed<AcDbSymbolTable>(db->layerTableId(), L"0"); !zero.isNull())
      embedded.setLayer(zero, false, true);
  if (namesOther(embedded.linetypeId(), AcDbLinetypeTableRecord::desc()))
    if (const AcDbObjectId byLayer = entryNamed<AcDbSymbolTable>(db->linetypeTableId(), L"ByLayer"); !byLayer.isNull())
      embedded.setLinetype(byLayer, false);
  return es;
}

}  // namespace base
}  // namespace krv
