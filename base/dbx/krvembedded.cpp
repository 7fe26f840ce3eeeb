// Entities embedded in a record, read from a binary record.
#include "krvembedded.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"

namespace krv {
namespace base {

namespace {

// Whether id names an object read before that is no live record of the
// kind: another object, or an erased record. An object not read yet (one
// of a later place in the file, or one the file lacks) cannot be told
// while the record is read, and is kept.
bool namesOther(AcDbObjectId id, plat::LinkKind kind)
{
  return !id.isNull() && id.objectClass() != nullptr && !plat::linkFits(id, kind);
}

// The record of that name in the table, read before the record that needs
// it (the drawing's own defaults are set once the whole file is read); null
// for none.
AcDbObjectId recordNamed(AcDbObjectId tableId, const ACHAR* name)
{
  AcDbSymbolTable* table = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk || !table) return id;
  table->getAt(name, id);
  table->close();
  return id;
}

}  // namespace

Acad::ErrorStatus dwgInEmbedded(AcDbEntity& embedded, AcDbDwgFiler* filer)
{
  const Acad::ErrorStatus es = embedded.dwgInFields(filer);
  AcDbDatabase* db = filer->database();
  if (es != Acad::eOk || !db || filer->filerType() != AcDb::kFileFiler) return es;
  if (namesOther(embedded.layerId(), plat::LinkKind::Layer)) {
    const AcDbObjectId zero = recordNamed(db->layerTableId(), L"0");
    if (!zero.isNull()) embedded.setLayer(zero, false, true);
  }
  if (namesOther(embedded.linetypeId(), plat::LinkKind::Linetype)) {
    const AcDbObjectId byLayer = recordNamed(db->linetypeTableId(), L"ByLayer");
    if (!byLayer.isNull()) embedded.setLinetype(byLayer, false);
  }
  return es;
}

}  // namespace base
}  // namespace krv
