#include "db/dblinks.h"

#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbmaterial.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "rx/rxdict.h"
#include "dbimpl.h"
#include "dbstub.h"
#include "objectstate.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string_view>
#include <unordered_map>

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
  case LinkKind::ExtensionDictionary: return AcDbDictionary::desc();
  case LinkKind::DictionaryDefault:  // an entry of its dictionary
  case LinkKind::Object: return nullptr;  // the class the link names
  }
  return nullptr;
}

// The links of the records kept as proxies: the DXF name of the record,
// the group of the link and its kind.
struct ProxyLink {
  const wchar_t* dxfName;
  int code;
  LinkKind kind;
};
constexpr ProxyLink kProxyLinks[] = {
    {L"MLEADERSTYLE", 342, LinkKind::TextStyle},
    {L"ACDBDICTIONARYWDFLT", 340, LinkKind::DictionaryDefault},
};

// The DXF groups of a proxy, null for another object.
std::vector<DxfItem>* proxyGroupsOf(AcDbObject* object)
{
  db::ProxyData* data = db::proxyDataOf(object);
  return data != nullptr ? &data->dxfItems : nullptr;
}

// Whether the dictionary kept as a proxy with these groups lists id as an
// entry (a 350 or 360 group).
bool entryOf(const std::vector<DxfItem>& groups, AcDbObjectId id)
{
  for (const DxfItem& item : groups)
    if ((item.code == 350 || item.code == 360) && item.value.id == id)
      return true;
  return false;
}

// Whether a link read names what its field takes: for a dictionary's
// default, a live entry of that dictionary.
bool readLinkFits(const db::ReadLink& link, AcDbObjectId named, const std::vector<DxfItem>* groups)
{
  if (link.kind == LinkKind::Object)
    return linkFits(named, link.cls) || (link.orCls != nullptr && linkFits(named, link.orCls));
  if (link.kind != LinkKind::DictionaryDefault)
    return linkFits(named, link.kind);
  return groups != nullptr && named.isValid() && !named.isErased() && entryOf(*groups, named);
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
  case LinkKind::Block:
  case LinkKind::DictionaryDefault:
  case LinkKind::ExtensionDictionary:
  case LinkKind::Object: break;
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
  case LinkKind::DictionaryDefault: return L"default";
  case LinkKind::ExtensionDictionary: return L"extension dictionary";
  case LinkKind::Object: return L"link";
  }
  return L"link";
}

bool linkFits(AcDbObjectId id, LinkKind kind)
{
  // A layer, linetype, text style or dimension style is named in DXF by its
  // name, and a record kept as read (a proxy) is in no table: no DXF group
  // names it, so neither format takes it for a link of those kinds.
  switch (kind) {
  case LinkKind::Layer:
  case LinkKind::Linetype:
  case LinkKind::LayerLinetype:
  case LinkKind::TextStyle:
  case LinkKind::DimStyle:
    return id.isValid() && !id.isErased() && id.objectClass() != nullptr &&
           id.objectClass()->isDerivedFrom(classOf(kind));
  default: return linkFits(id, classOf(kind));
  }
}

bool linkFits(AcDbObjectId id, const AcRxClass* wanted)
{
  if (!id.isValid() || id.isErased())
    return false;
  const AcRxClass* const cls = id.objectClass();
  if (cls == nullptr || wanted == nullptr)
    return false;
  if (cls->isDerivedFrom(wanted))
    return true;
  // A record kept as a proxy (of a newer version, refused, or of a module
  // not loaded) is still of its class; the class of a module not loaded is
  // not known here, so such a proxy may be what the link takes.
  const ACHAR* name = nullptr;
  if (cls->isDerivedFrom(AcDbProxyObject::desc())) {
    if (const auto* proxy = AcDbProxyObject::cast(db::peek(id)))
      name = proxy->originalClassName();
  } else if (cls->isDerivedFrom(AcDbProxyEntity::desc())) {
    if (const auto* proxy = AcDbProxyEntity::cast(db::peek(id)))
      name = proxy->originalClassName();
  }
  if (name == nullptr)
    return false;
  const AcRxDictionary* classes = acrxClassDictionary;
  const auto* original = classes != nullptr ? AcRxClass::cast(classes->at(name)) : nullptr;
  if (original == nullptr) {
    const bool entity = cls->isDerivedFrom(AcDbProxyEntity::desc());
    if (wanted->isDerivedFrom(AcDbEntity::desc()))
      return entity;
    return !entity || AcDbEntity::desc()->isDerivedFrom(wanted);
  }
  return original->isDerivedFrom(wanted);
}

namespace {

// A link of holder read into field (null: a proxy's group or a set's link).
db::ReadLink readLinkOf(AcDbObject* holder, AcDbObjectId* field, LinkKind kind)
{
  db::ReadLink link;
  link.holder = holder->objectId();
  link.object = holder;
  link.field = field;
  link.kind = kind;
  return link;
}

// Leaves a link read to be checked once every object is read; fits tells
// whether it names what it takes (most links name records read before:
// those that fit are left at once).
template <class Fits>
void takeRead(AcDbObject* holder, AcDbObjectId& field, LinkKind kind, const AcRxClass* cls, Fits fits,
              const AcRxClass* orCls = nullptr)
{
  if (holder == nullptr || field.isNull())
    return;
  AcDbDatabase* database = holder->database();
  if (database == nullptr || !db::implOf(database).readingFile || field.database() != database)
    return;
  if (fits())
    return;
  db::ReadLink link = readLinkOf(holder, &field, kind);
  link.cls = cls;
  link.orCls = orCls;
  db::implOf(database).readLinks.push_back(link);
}

template <class Id, class Read>
Acad::ErrorStatus readTyped(AcDbObject* holder, Id& field, const AcRxClass* cls, Read read)
{
  Id id;
  const Acad::ErrorStatus es = read(&id);
  if (es != Acad::eOk)
    return es;
  field = id;
  takeLink(holder, field, cls);
  return Acad::eOk;
}

}  // namespace

namespace {

// A link of a file read that is not the one of its kind that fitted last.
[[gnu::noinline]] void takeOtherLink(AcDbObject* holder, AcDbObjectId& field, LinkKind kind, AcDbObjectId& fitted)
{
  takeRead(holder, field, kind, nullptr, [&] {
    if (!linkFits(field, kind))
      return false;
    fitted = field;
    return true;
  });
}

}  // namespace

void takeLink(AcDbObject* holder, AcDbObjectId& field, LinkKind kind)
{
  if (holder == nullptr || field.isNull())
    return;
  // The holder's database, found without a call: most links are left here.
  const AcDbStub* const entry = db::stateOf(holder).stub;
  AcDbDatabase* const database = entry != nullptr ? entry->database() : nullptr;
  if (database == nullptr)
    return;
  auto& impl = db::implOf(database);
  // The id that fitted last is one of this database's.
  AcDbObjectId& fitted = impl.fittingLinks[static_cast<std::size_t>(kind)];
  if (!impl.readingFile || field == fitted)
    return;
  takeOtherLink(holder, field, kind, fitted);
}

void takeLink(AcDbObject* holder, AcDbObjectId& field, const AcRxClass* cls)
{
  takeRead(holder, field, LinkKind::Object, cls, [&] { return linkFits(field, cls); });
}

void takeLink(AcDbObject* holder, AcDbObjectId& field, const AcRxClass* cls, const AcRxClass* orCls)
{
  takeRead(
      holder, field, LinkKind::Object, cls, [&] { return linkFits(field, cls) || linkFits(field, orCls); }, orCls);
}

void takeLinks(AcDbObject* holder, std::set<AcDbObjectId>& links, const AcRxClass* cls)
{
  AcDbDatabase* database = holder != nullptr ? holder->database() : nullptr;
  if (database == nullptr || !db::implOf(database).readingFile)
    return;
  for (const AcDbObjectId id : links) {
    if (id.isNull() || id.database() != database || linkFits(id, cls))
      continue;
    db::ReadLink link = readLinkOf(holder, nullptr, LinkKind::Object);
    link.cls = cls;
    link.set = &links;
    link.named = id;
    db::implOf(database).readLinks.push_back(link);
  }
}

namespace {

// Each link of the list that names no live object of the class is left, by
// its place, to be checked once every object is read; place tells the
// read link which list it is.
template <class Id>
int countOf(const AcArray<Id>& list) { return list.length(); }
int countOf(const std::vector<AcDbObjectId>& list) { return static_cast<int>(list.size()); }

template <class List, class Place>
void takeListLinks(AcDbObject* holder, List& links, const AcRxClass* cls, NullLinks nulls, Place place)
{
  AcDbDatabase* database = holder != nullptr ? holder->database() : nullptr;
  if (database == nullptr || !db::implOf(database).readingFile)
    return;
  for (int i = 0; i < countOf(links); ++i) {
    const AcDbObjectId id = links[i];
    if (id.isNull() || id.database() != database || linkFits(id, cls))
      continue;
    db::ReadLink link = readLinkOf(holder, nullptr, LinkKind::Object);
    link.cls = cls;
    place(link);
    link.index = i;
    link.leftOut = nulls == NullLinks::LeftOut;
    link.named = id;
    db::implOf(database).readLinks.push_back(link);
  }
}

// The entry of a list at the read link's place made null where it still
// names what was read there and that names no live object of the class.
template <class List>
bool mendListLink(List& list, const db::ReadLink& link)
{
  if (link.index >= countOf(list) || list[link.index] != link.named || linkFits(link.named, link.cls))
    return false;
  list[link.index] = AcDbObjectId();
  return true;
}

// The null entries of a list dropped, the others kept in order.
template <class Id>
void dropNullEntries(AcArray<Id>& list)
{
  int kept = 0;
  for (int i = 0; i < list.length(); ++i)
    if (!list[i].isNull())
      list[kept++] = list[i];
  list.setLogicalLength(kept);
}
void dropNullEntries(std::vector<AcDbObjectId>& list)
{
  list.erase(std::remove(list.begin(), list.end(), AcDbObjectId()), list.end());
}

}  // namespace

void takeLinks(AcDbObject* holder, AcDbObjectIdArray& links, const AcRxClass* cls, NullLinks nulls)
{
  takeListLinks(holder, links, cls, nulls, [&](db::ReadLink& link) { link.list = &links; });
}

void takeLinks(AcDbObject* holder, AcArray<AcDbSoftPointerId>& links, const AcRxClass* cls, NullLinks nulls)
{
  takeListLinks(holder, links, cls, nulls, [&](db::ReadLink& link) { link.softList = &links; });
}

void takeLinks(AcDbObject* holder, std::vector<AcDbObjectId>& links, const AcRxClass* cls, NullLinks nulls)
{
  takeListLinks(holder, links, cls, nulls, [&](db::ReadLink& link) { link.vector = &links; });
}

Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbHardPointerId& field, const AcRxClass* cls)
{
  return readTyped(holder, field, cls, [filer](AcDbHardPointerId* id) { return filer->readHardPointerId(id); });
}

Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbSoftPointerId& field, const AcRxClass* cls)
{
  return readTyped(holder, field, cls, [filer](AcDbSoftPointerId* id) { return filer->readSoftPointerId(id); });
}

Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbHardOwnershipId& field,
                           const AcRxClass* cls)
{
  return readTyped(holder, field, cls, [filer](AcDbHardOwnershipId* id) { return filer->readHardOwnershipId(id); });
}

Acad::ErrorStatus readLink(AcDbDwgFiler* filer, AcDbObject* holder, AcDbSoftOwnershipId& field,
                           const AcRxClass* cls)
{
  return readTyped(holder, field, cls, [filer](AcDbSoftOwnershipId* id) { return filer->readSoftOwnershipId(id); });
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

void takeEmbeddedLink(AcDbObject* embedded, AcDbDatabase* reading, AcDbObjectId& field, LinkKind kind)
{
  if (embedded == nullptr || reading == nullptr || field.isNull())
    return;
  auto& impl = db::implOf(reading);
  if (field.database() != reading || linkFits(field, kind))
    return;
  // Outside a file's reading, one naming an object that is no live record
  // of the kind takes the kind's default at once; one naming no object is
  // kept.
  if (!impl.readingFile) {
    if (field.isErased() || field.objectClass() != nullptr)
      field = defaultOf(reading, kind);
    return;
  }
  db::noteEmbeddedRead(embedded, reading);
  db::ReadLink link;
  link.holder = AcDbObjectId(impl.recordMade);
  link.embedded = embedded;
  link.field = &field;
  link.kind = kind;
  impl.readLinks.push_back(link);
}

void takeProxyLinks(AcDbObject* proxy)
{
  std::vector<DxfItem>* groups = proxyGroupsOf(proxy);
  if (groups == nullptr || groups->empty())
    return;
  AcDbDatabase* database = proxy->database();
  if (database == nullptr || !db::implOf(database).readingFile)
    return;
  const auto* object = AcDbProxyObject::cast(proxy);
  if (object == nullptr)
    return;
  const std::wstring_view dxfName = object->originalDxfName();
  for (const ProxyLink& known : kProxyLinks) {
    if (dxfName != known.dxfName)
      continue;
    for (std::size_t at = 0; at < groups->size(); ++at) {
      const AcDbObjectId named = (*groups)[at].value.id;
      if ((*groups)[at].code != known.code || named.isNull())
        continue;
      db::ReadLink link = readLinkOf(proxy, nullptr, known.kind);
      link.group = at;
      // The entries of a dictionary are all read with it; a text style
      // read before is left at once.
      if (!readLinkFits(link, named, groups))
        db::implOf(database).readLinks.push_back(link);
    }
  }
}

void dropProxyLinksTo(AcDbObject* proxy, AcDbObjectId member)
{
  std::vector<DxfItem>* groups = proxyGroupsOf(proxy);
  const auto* object = AcDbProxyObject::cast(proxy);
  if (groups == nullptr || object == nullptr || member.isNull() || entryOf(*groups, member))
    return;
  const std::wstring_view dxfName = object->originalDxfName();
  for (const ProxyLink& known : kProxyLinks)
    if (known.kind == LinkKind::DictionaryDefault && dxfName == known.dxfName)
      for (DxfItem& item : *groups)
        if (item.code == known.code && item.value.id == member)
          item.value.id = AcDbObjectId();
}

void takeKeptRecordLinks(AcDbObject* proxy)
{
  db::ProxyData* data = db::proxyDataOf(proxy);
  AcDbDatabase* database = proxy != nullptr ? proxy->database() : nullptr;
  if (data == nullptr || database == nullptr || !db::implOf(database).readingFile)
    return;
  const auto take = [&](AcDbObjectId named, std::size_t at, bool item) {
    if (named.isNull() || named.database() != database || linkFits(named, AcDbObject::desc()))
      return;
    db::ReadLink link = readLinkOf(proxy, nullptr, LinkKind::Object);
    link.cls = AcDbObject::desc();
    link.group = at;
    link.item = item;
    db::implOf(database).readLinks.push_back(link);
  };
  for (std::size_t at = 0; at < data->items.size(); ++at)
    take(data->items[at].id, at, true);
  for (std::size_t at = 0; at < data->dxfItems.size(); ++at)
    if (data->dxfItems[at].value.type == DxfValueType::ObjectId)
      take(data->dxfItems[at].value.id, at, false);
}

void forgetKeptRecordLinks(AcDbObject* proxy)
{
  AcDbDatabase* database = proxy != nullptr ? proxy->database() : nullptr;
  if (database == nullptr)
    return;
  std::vector<db::ReadLink>& links = db::implOf(database).readLinks;
  links.erase(std::remove_if(links.begin(), links.end(),
                             [proxy](const db::ReadLink& link) {
                               return link.object == proxy && link.field == nullptr && link.set == nullptr &&
                                      link.list == nullptr && link.softList == nullptr && link.vector == nullptr;
                             }),
              links.end());
}

std::vector<MendedLink> mendReadLinks(AcDbDatabase* database)
{
  std::vector<MendedLink> mended;
  if (database == nullptr)
    return mended;
  std::vector<db::ReadLink> links;
  links.swap(db::implOf(database).readLinks);
  bool embedded = false;
  // The lists a mended link leaves, dropped from once every link is
  // mended: the places of the others stay as read until then.
  std::vector<const db::ReadLink*> leaving;
  for (const db::ReadLink& link : links) {
    // The holder read is still the object at its id (not one made in its
    // place after its reading failed); an entity a record keeps as its own
    // still lives.
    embedded = embedded || link.embedded != nullptr;
    AcDbObject* const holder = link.embedded != nullptr ? nullptr : db::peek(link.holder);
    if (link.embedded != nullptr ? !db::embeddedReadLives(link.embedded, database) : holder != link.object)
      continue;
    if (link.list != nullptr || link.softList != nullptr || link.vector != nullptr) {
      if (link.list != nullptr       ? mendListLink(*link.list, link)
          : link.softList != nullptr ? mendListLink(*link.softList, link)
                                     : mendListLink(*link.vector, link)) {
        mended.push_back(MendedLink{link.holder, link.kind, link.named, link.cls});
        if (link.leftOut)
          leaving.push_back(&link);
      }
      continue;
    }
    if (link.set != nullptr) {
      if (!linkFits(link.named, link.cls) && link.set->erase(link.named) > 0)
        mended.push_back(MendedLink{link.holder, link.kind, link.named, link.cls});
      continue;
    }
    // A proxy's link is its group or item at the place it was read from.
    db::ProxyData* const kept = link.field == nullptr ? db::proxyDataOf(holder) : nullptr;
    std::vector<DxfItem>* const groups = kept != nullptr && !link.item ? &kept->dxfItems : nullptr;
    if (link.field == nullptr &&
        (kept == nullptr || link.group >= (link.item ? kept->items.size() : kept->dxfItems.size())))
      continue;
    AcDbObjectId& field = link.field != nullptr ? *link.field
                          : link.item          ? kept->items[link.group].id
                                               : (*groups)[link.group].value.id;
    const AcDbObjectId named = field;
    if (named.isNull() || readLinkFits(link, named, groups))
      continue;
    // An erased record's link to an erased object stays: the objects an
    // erased record holds go with it once the links are mended, and its
    // next reading finds them so.
    if (holder != nullptr && holder->isErased() && named.isErased())
      continue;
    if (link.kind == LinkKind::Block)
      registerBlockReference(named, link.holder, false);
    field = defaultOf(database, link.kind);
    mended.push_back(MendedLink{link.holder, link.kind, named, link.cls, link.orCls});
  }
  for (const db::ReadLink* link : leaving) {
    if (link->list != nullptr)
      dropNullEntries(*link->list);
    else if (link->softList != nullptr)
      dropNullEntries(*link->softList);
    else
      dropNullEntries(*link->vector);
  }
  if (embedded)
    db::forgetEmbeddedRead(database);
  return mended;
}

void takeExtensionDictionary(AcDbObject* holder, AcDbDatabase* reading)
{
  if (holder == nullptr)
    return;
  const AcDbStub* const entry = db::stateOf(holder).stub;
  AcDbDatabase* const database = entry != nullptr ? entry->database() : reading;
  if (database == nullptr || !db::implOf(database).readingFile)
    return;
  auto& impl = db::implOf(database);
  if (entry == nullptr) {
    // An entity in no drawing holds no dictionary of the drawing's.
    AcDbObjectId& link = db::stateOf(holder).more().extDict;
    if (!link.isNull() && impl.recordMade != nullptr)
      impl.embeddedExtensionsCleared.emplace_back(impl.recordMade, link);
    link.setNull();
    return;
  }
  impl.extensionDictionariesRead.push_back(db::stateOf(holder).stub);
}

bool extensionDictionaryFits(const AcDbObject* holder, bool ownersSettled)
{
  const AcDbObject::State& st = db::stateOf(holder);
  if (!st.hasRare || st.seen().extDict.isNull() || st.stub == nullptr || st.stub->erased())
    return true;
  const AcDbObjectId dict = st.seen().extDict;
  if (dict == AcDbObjectId(st.stub) || !linkFits(dict, LinkKind::ExtensionDictionary))
    return false;
  const AcDbObject* const object = db::peek(dict);
  return !ownersSettled || (object != nullptr && db::stateOf(object).owner == AcDbObjectId(st.stub));
}

AcDbObjectId filedExtensionDictionary(const AcDbObject* object)
{
  const AcDbObject::State& st = db::stateOf(object);
  if (!st.hasRare)
    return AcDbObjectId();
  const AcDbObjectId dict = st.seen().extDict;
  if (!dict.isValid() || (dict.isErased() && !object->isErased()))
    return AcDbObjectId();
  return dict;
}

AcDbObjectId extensionDictionaryLink(AcDbObjectId holder)
{
  const AcDbObject* const object = db::peek(holder);
  if (object == nullptr || !db::stateOf(object).hasRare)
    return AcDbObjectId();
  return db::stateOf(object).seen().extDict;
}

std::vector<MendedLink> mendExtensionDictionaries(AcDbDatabase* database, bool ownersSettled)
{
  std::vector<MendedLink> mended;
  if (database == nullptr)
    return mended;
  for (const auto& [keeper, named] : db::implOf(database).embeddedExtensionsCleared)
    mended.push_back(MendedLink{AcDbObjectId(keeper), LinkKind::ExtensionDictionary, named, nullptr});
  std::vector<std::pair<AcDbStub*, AcDbObjectId>>().swap(db::implOf(database).embeddedExtensionsCleared);
  std::vector<AcDbStub*>& noted = db::implOf(database).extensionDictionariesRead;
  // A record read twice (a proxy made in the place of one refused) is
  // looked at once, as the object now at its id.
  std::sort(noted.begin(), noted.end(),
            [](const AcDbStub* a, const AcDbStub* b) { return a->handle.value() < b->handle.value(); });
  noted.erase(std::unique(noted.begin(), noted.end()), noted.end());
  for (AcDbStub* entry : noted) {
    AcDbObject* const holder = db::peek(AcDbObjectId(entry));
    if (holder == nullptr || extensionDictionaryFits(holder, ownersSettled))
      continue;
    AcDbObjectId& link = db::stateOf(holder).more().extDict;
    mended.push_back(MendedLink{AcDbObjectId(entry), LinkKind::ExtensionDictionary, link, nullptr});
    link.setNull();
  }
  if (ownersSettled)
    std::vector<AcDbStub*>().swap(noted);
  return mended;
}

}  // namespace plat

namespace plat::db {

namespace {

// The entities whose links wait, with the database read. Most reads note
// none; an entity going looks here only while some are noted.
struct EmbeddedRead {
  std::mutex lock;
  std::unordered_map<const AcDbObject*, const AcDbDatabase*> waiting;
  std::atomic<bool> any{false};
};

EmbeddedRead& embeddedRead()
{
  // Never destroyed: entities may still go as the program ends.
  static EmbeddedRead* const read = new EmbeddedRead;
  return *read;
}

}  // namespace

void noteEmbeddedRead(const AcDbObject* embedded, AcDbDatabase* reading)
{
  EmbeddedRead& read = embeddedRead();
  const std::lock_guard<std::mutex> hold(read.lock);
  read.waiting[embedded] = reading;
  read.any.store(true, std::memory_order_release);
}

bool embeddedReadLives(const AcDbObject* embedded, const AcDbDatabase* reading)
{
  EmbeddedRead& read = embeddedRead();
  const std::lock_guard<std::mutex> hold(read.lock);
  const auto found = read.waiting.find(embedded);
  return found != read.waiting.end() && found->second == reading;
}

void forgetEmbeddedRead(const AcDbDatabase* reading)
{
  EmbeddedRead& read = embeddedRead();
  if (!read.any.load(std::memory_order_acquire))
    return;
  const std::lock_guard<std::mutex> hold(read.lock);
  for (auto at = read.waiting.begin(); at != read.waiting.end();)
    at = at->second == reading ? read.waiting.erase(at) : std::next(at);
  read.any.store(!read.waiting.empty(), std::memory_order_release);
}

void embeddedGone(const AcDbObject* embedded)
{
  EmbeddedRead& read = embeddedRead();
  if (!read.any.load(std::memory_order_acquire))
    return;
  const std::lock_guard<std::mutex> hold(read.lock);
  read.waiting.erase(embedded);
  read.any.store(!read.waiting.empty(), std::memory_order_release);
}

}  // namespace plat::db
