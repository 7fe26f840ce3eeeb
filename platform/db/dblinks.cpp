#include "db/dblinks.h"

#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbmaterial.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "rx/rxdict.h"
#include "dbimpl.h"

// Links to records of a given class, checked once a file is read.

namespace plat {

namespace {

AcRxClass* classOf(LinkKind kind)
{
  switch (kind) {
  case LinkKind::Layer: return AcDbLayerTableRecord::desc();
  case LinkKind::Linetype:
  case LinkKind::LayerLinetype: return AcDbLinetypeTableRecord::desc();
  case LinkKind::Material:
  case LinkKind::LayerMaterial: return AcDbMaterial::desc();
  case LinkKind::TextStyle: return AcDbTextStyleTableRecord::desc();
  case LinkKind::DimStyle: return AcDbDimStyleTableRecord::desc();
  case LinkKind::Block: return AcDbBlockTableRecord::desc();
  }
  return nullptr;
}

// The record of a table by name, null for none.
AcDbObjectId recordNamed(AcDbObjectId tableId, const ACHAR* name)
{
  AcDbObjectId id;
  if (const auto* table = AcDbSymbolTable::cast(db::peek(tableId)))
    table->getAt(name, id);
  return id;
}

AcDbObjectId defaultOf(AcDbDatabase* database, LinkKind kind)
{
  AcDbObjectId id;
  switch (kind) {
  case LinkKind::Layer: id = database->layerZero(); break;
  case LinkKind::Linetype: id = database->byLayerLinetype(); break;
  case LinkKind::LayerLinetype: id = database->continuousLinetype(); break;
  case LinkKind::Material: id = database->byLayerMaterial(); break;
  case LinkKind::LayerMaterial: id = database->globalMaterial(); break;
  case LinkKind::TextStyle:
    id = recordNamed(database->textStyleTableId(), L"Standard");
    if (id.isNull())
      id = database->textstyle();
    break;
  case LinkKind::DimStyle:
    id = recordNamed(database->dimStyleTableId(), L"Standard");
    if (id.isNull())
      id = database->dimstyle();
    break;
  case LinkKind::Block: break;
  }
  return linkFits(id, kind) ? id : AcDbObjectId();
}

}  // namespace

const wchar_t* linkName(LinkKind kind)
{
  switch (kind) {
  case LinkKind::Layer: return L"layer";
  case LinkKind::Linetype:
  case LinkKind::LayerLinetype: return L"linetype";
  case LinkKind::Material:
  case LinkKind::LayerMaterial: return L"material";
  case LinkKind::TextStyle: return L"text style";
  case LinkKind::DimStyle: return L"dimension style";
  case LinkKind::Block: return L"block";
  }
  return L"link";
}

bool linkFits(AcDbObjectId id, LinkKind kind)
{
  if (!id.isValid() || id.isErased())
    return false;
  AcRxClass* const wanted = classOf(kind);
  const AcRxClass* const cls = id.objectClass();
  if (cls == nullptr || wanted == nullptr)
    return false;
  if (cls->isDerivedFrom(wanted))
    return true;
  // A record kept as a proxy (of a newer version) is still of its class.
  if (!cls->isDerivedFrom(AcDbProxyObject::desc()))
    return false;
  const auto* proxy = AcDbProxyObject::cast(db::peek(id));
  const ACHAR* name = proxy != nullptr ? proxy->originalClassName() : nullptr;
  const AcRxDictionary* classes = acrxClassDictionary;
  const auto* original = name != nullptr && classes != nullptr ? AcRxClass::cast(classes->at(name)) : nullptr;
  return original != nullptr && original->isDerivedFrom(wanted);
}

void takeLink(AcDbObject* holder, AcDbObjectId& field, LinkKind kind)
{
  if (holder == nullptr || field.isNull())
    return;
  AcDbDatabase* database = holder->database();
  if (database == nullptr || !db::implOf(database).readingFile || field.database() != database)
    return;
  // Most links name records read before: those that fit are left at once.
  if (linkFits(field, kind))
    return;
  db::implOf(database).readLinks.push_back(db::ReadLink{holder->objectId(), holder, &field, kind});
}

Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbObjectId& field, LinkKind kind)
{
  AcDbHardPointerId id;
  const Acad::ErrorStatus es = filer->readHardPointerId(&id);
  if (es != Acad::eOk)
    return es;
  field = id;
  takeLink(holder, field, kind);
  return Acad::eOk;
}

std::vector<MendedLink> mendReadLinks(AcDbDatabase* database)
{
  std::vector<MendedLink> mended;
  if (database == nullptr)
    return mended;
  std::vector<db::ReadLink> links;
  links.swap(db::implOf(database).readLinks);
  for (const db::ReadLink& link : links) {
    // The holder read is still the object at its id (not one made in its
    // place after its reading failed).
    if (db::peek(link.holder) != link.object)
      continue;
    const AcDbObjectId named = *link.field;
    if (named.isNull() || linkFits(named, link.kind))
      continue;
    if (link.kind == LinkKind::Block)
      registerBlockReference(named, link.holder, false);
    *link.field = defaultOf(database, link.kind);
    mended.push_back(MendedLink{link.holder, link.kind, named});
  }
  return mended;
}

}  // namespace plat
