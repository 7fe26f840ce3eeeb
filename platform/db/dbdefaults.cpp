#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dblinks.h"
#include "db/dbmaterial.h"
#include "db/dbobjcontext.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "objectstate.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The structure every drawing has: tables, standard records, layouts,
// materials and annotation scales. Each part is made only where missing, so
// this completes a database read from a file as well as building a new one.

namespace {

using plat::db::peek;
using plat::db::stateOf;

// Adds a new object to db with the given owner, closed.
AcDbObjectId addOwned(AcDbDatabase* db, AcDbObject* object, AcDbObjectId owner)
{
  AcDbObjectId id;
  db->addAcDbObject(id, object);
  stateOf(object).owner = owner;
  object->close();
  return id;
}

template <typename Table>
AcDbObjectId ensureTable(AcDbDatabase* db, AcDbObjectId& slot)
{
  if (slot.isNull())
    slot = addOwned(db, new Table(), AcDbObjectId::kNull);
  return slot;
}

// The live record of the name, or a new one made by make().
template <typename Record, typename Make>
AcDbObjectId ensureRecord(AcDbObjectId tableId, const ACHAR* name, Make make)
{
  auto* table = AcDbSymbolTable::cast(peek(tableId));
  AcDbObjectId id;
  if (table->getAt(name, id) == Acad::eOk)
    return id;
  auto* record = new Record();
  record->setName(name);
  make(record);
  bool opened = false;
  AcDbObject* tableObj = nullptr;
  plat::db::openForPlatformWrite(tableId, tableObj, opened);
  table->add(id, record);
  record->close();
  if (opened)
    tableObj->close();
  return id;
}

AcDbObjectId ensureEntry(AcDbObjectId dictId, const ACHAR* name, AcDbObject* (*make)())
{
  auto* dict = AcDbDictionary::cast(peek(dictId));
  AcDbObjectId id;
  // A damaged file may name something else, or nothing, under the name:
  // the entry is made again.
  if (dict->getAt(name, id) == Acad::eOk && AcDbDictionary::cast(peek(id)) != nullptr)
    return id;
  AcDbObject* object = make();
  bool opened = false;
  AcDbObject* dictObj = nullptr;
  plat::db::openForPlatformWrite(dictId, dictObj, opened);
  // What the entry named stays as it is: only the entry is made anew.
  AcDbObjectId named;
  dict->remove(name, named);
  dict->setAt(name, object, id);
  object->close();
  if (opened)
    dictObj->close();
  return id;
}

template <typename T>
T* writable(AcDbObjectId id, bool& opened)
{
  AcDbObject* object = nullptr;
  plat::db::openForPlatformWrite(id, object, opened);
  return T::cast(object);
}

}  // namespace

void AcDbDatabase::Impl::ensureStandardLinetypes()
{
  auto noop = [](auto*) {};
  ltByBlock = ensureRecord<AcDbLinetypeTableRecord>(linetypeTable, L"ByBlock", noop);
  ltByLayer = ensureRecord<AcDbLinetypeTableRecord>(linetypeTable, L"ByLayer", noop);
  ltContinuous = ensureRecord<AcDbLinetypeTableRecord>(linetypeTable, L"Continuous", [](AcDbLinetypeTableRecord* r) {
    r->setComments(L"Solid line");
  });
}

AcDbObjectId AcDbDatabase::Impl::ensureStandardTextStyle()
{
  return ensureRecord<AcDbTextStyleTableRecord>(textStyleTable, L"Standard",
                                                [](AcDbTextStyleTableRecord* r) { r->setFileName(L"txt"); });
}

void AcDbDatabase::Impl::buildNameTables()
{
  AcDbDatabase* db = self;
  const bool recording = undoRecording;
  undoRecording = false;
  ensureTable<AcDbLinetypeTable>(db, linetypeTable);
  ensureTable<AcDbTextStyleTable>(db, textStyleTable);
  ensureStandardLinetypes();
  const AcDbObjectId standardStyle = ensureStandardTextStyle();
  if (celtype.isNull())
    celtype = ltByLayer;
  if (textstyle.isNull())
    textstyle = standardStyle;
  undoRecording = recording;
}

namespace {

// The tables a drawing keeps: the class of each one's records, its own
// class, where the database keeps it, and a new one.
struct TableKind {
  AcRxClass* (*records)();
  AcRxClass* (*table)();
  AcDbObjectId AcDbDatabase::Impl::*slot;
  AcDbObject* (*make)();
};

template <typename Table>
AcDbObject* newTable()
{
  return new Table();
}

const TableKind kTableKinds[] = {
    {&AcDbBlockTableRecord::desc, &AcDbBlockTable::desc, &AcDbDatabase::Impl::blockTable, &newTable<AcDbBlockTable>},
    {&AcDbLayerTableRecord::desc, &AcDbLayerTable::desc, &AcDbDatabase::Impl::layerTable, &newTable<AcDbLayerTable>},
    {&AcDbLinetypeTableRecord::desc, &AcDbLinetypeTable::desc, &AcDbDatabase::Impl::linetypeTable,
     &newTable<AcDbLinetypeTable>},
    {&AcDbTextStyleTableRecord::desc, &AcDbTextStyleTable::desc, &AcDbDatabase::Impl::textStyleTable,
     &newTable<AcDbTextStyleTable>},
    {&AcDbUCSTableRecord::desc, &AcDbUCSTable::desc, &AcDbDatabase::Impl::ucsTable, &newTable<AcDbUCSTable>},
    {&AcDbDimStyleTableRecord::desc, &AcDbDimStyleTable::desc, &AcDbDatabase::Impl::dimStyleTable,
     &newTable<AcDbDimStyleTable>},
    {&AcDbViewportTableRecord::desc, &AcDbViewportTable::desc, &AcDbDatabase::Impl::viewportTable,
     &newTable<AcDbViewportTable>},
    {&AcDbRegAppTableRecord::desc, &AcDbRegAppTable::desc, &AcDbDatabase::Impl::regAppTable,
     &newTable<AcDbRegAppTable>},
    {&AcDbViewTableRecord::desc, &AcDbViewTable::desc, &AcDbDatabase::Impl::viewTable, &newTable<AcDbViewTable>},
};

// The kind of table whose records are of recordClass; null for none.
const TableKind* tableKindOf(const AcRxClass* recordClass)
{
  if (recordClass == nullptr)
    return nullptr;
  for (const TableKind& kind : kTableKinds)
    if (recordClass->isDerivedFrom(kind.records()))
      return &kind;
  return nullptr;
}

}  // namespace

AcDbObjectId AcDbDatabase::Impl::ensureTableOf(const AcRxClass* recordClass)
{
  const TableKind* kind = tableKindOf(recordClass);
  if (kind == nullptr)
    return AcDbObjectId();
  AcDbObjectId& slot = this->*(kind->slot);
  if (slot.isNull()) {
    const bool recording = undoRecording;
    undoRecording = false;
    slot = addOwned(self, kind->make(), AcDbObjectId::kNull);
    undoRecording = recording;
  }
  return slot;
}

namespace plat {

const AcRxClass* tableClassOf(const AcRxClass* recordClass)
{
  const TableKind* kind = tableKindOf(recordClass);
  return kind != nullptr ? kind->table() : nullptr;
}

}  // namespace plat

void AcDbDatabase::Impl::buildDefaults()
{
  AcDbDatabase* db = self;
  const bool recording = undoRecording;
  undoRecording = false;

  if (nod.isNull())
    nod = addOwned(db, new AcDbDictionary(), AcDbObjectId::kNull);
  ensureTable<AcDbBlockTable>(db, blockTable);
  ensureTable<AcDbLayerTable>(db, layerTable);
  ensureTable<AcDbLinetypeTable>(db, linetypeTable);
  ensureTable<AcDbTextStyleTable>(db, textStyleTable);
  ensureTable<AcDbUCSTable>(db, ucsTable);
  ensureTable<AcDbDimStyleTable>(db, dimStyleTable);
  ensureTable<AcDbViewportTable>(db, viewportTable);

  auto noop = [](auto*) {};
  ensureStandardLinetypes();

  materialDict = ensureEntry(nod, ACDB_MATERIAL_DICTIONARY, [] { return static_cast<AcDbObject*>(new AcDbDictionary()); });
  auto material = [this](const ACHAR* name) {
    auto* dict = AcDbDictionary::cast(peek(materialDict));
    AcDbObjectId id;
    // An entry naming no live material (a damaged file's) gives its name
    // to a new one.
    if (dict->getAt(name, id) == Acad::eOk && plat::linkFits(id, plat::LinkKind::Material))
      return id;
    auto* m = new AcDbMaterial();
    m->setName(name);
    bool opened = false;
    AcDbObject* dictObj = nullptr;
    plat::db::openForPlatformWrite(materialDict, dictObj, opened);
    dict->setAt(name, m, id);
    m->close();
    if (opened)
      dictObj->close();
    return id;
  };
  matByLayer = material(L"ByLayer");
  matByBlock = material(L"ByBlock");
  matGlobal = material(L"Global");

  const AcDbObjectId continuous = ltContinuous;
  const AcDbObjectId global = matGlobal;
  layerZero = ensureRecord<AcDbLayerTableRecord>(layerTable, L"0", [&](AcDbLayerTableRecord* r) {
    AcCmColor white;
    white.setColorIndex(7);
    r->setColor(white);
    r->setLinetypeObjectId(continuous);
    r->setMaterialId(global);
  });
  const AcDbObjectId standardStyle = ensureStandardTextStyle();
  const AcDbObjectId standardDim = ensureRecord<AcDbDimStyleTableRecord>(
      dimStyleTable, L"Standard", [&](AcDbDimStyleTableRecord* r) { r->setDimtxsty(standardStyle); });
  activeViewport = ensureRecord<AcDbViewportTableRecord>(viewportTable, L"*ACTIVE", noop);
  modelSpace = ensureRecord<AcDbBlockTableRecord>(blockTable, ACDB_MODEL_SPACE, noop);
  paperSpace = ensureRecord<AcDbBlockTableRecord>(blockTable, ACDB_PAPER_SPACE, noop);

  layoutDict = ensureEntry(nod, ACDB_LAYOUT_DICTIONARY, [] { return static_cast<AcDbObject*>(new AcDbDictionary()); });
  auto layout = [this](const ACHAR* name, AcDbObjectId block, int tab) {
    auto* dict = AcDbDictionary::cast(peek(layoutDict));
    AcDbObjectId id;
    if (dict->getAt(name, id) == Acad::eOk)
      return;
    auto* blockRecord = AcDbBlockTableRecord::cast(peek(block));
    if (blockRecord == nullptr || !blockRecord->getLayoutId().isNull())
      return;
    auto* l = new AcDbLayout();
    l->setLayoutName(name);
    l->setTabOrder(tab);
    l->setBlockTableRecordId(block);
    bool opened = false;
    AcDbObject* dictObj = nullptr;
    plat::db::openForPlatformWrite(layoutDict, dictObj, opened);
    dict->setAt(name, l, id);
    l->close();
    if (opened)
      dictObj->close();
    bool blockOpened = false;
    if (auto* b = writable<AcDbBlockTableRecord>(block, blockOpened)) {
      b->setLayoutId(id);
      if (blockOpened)
        b->close();
    }
  };
  layout(L"Model", modelSpace, 0);
  layout(L"Layout1", paperSpace, 1);
  if (activeLayout.empty())
    activeLayout = L"Layout1";

  scaleListDict = ensureEntry(nod, ACDB_SCALE_LIST_DICTIONARY, [] { return static_cast<AcDbObject*>(new AcDbDictionary()); });
  auto* scales = AcDbDictionary::cast(peek(scaleListDict));
  if (scales->numEntries() == 0) {
    struct Scale {
      const ACHAR* name;
      double drawing;
    };
    static const Scale kScales[] = {{L"1:1", 1}, {L"1:2", 2}, {L"1:5", 5}, {L"1:10", 10}, {L"1:20", 20},
                                    {L"1:50", 50}, {L"1:100", 100}, {L"1:200", 200}, {L"1:500", 500}};
    bool opened = false;
    AcDbObject* dictObj = nullptr;
    plat::db::openForPlatformWrite(scaleListDict, dictObj, opened);
    int index = 0;
    for (const Scale& s : kScales) {
      auto* scale = new AcDbScale();
      scale->setScaleName(s.name);
      scale->setPaperUnits(1.0);
      scale->setDrawingUnits(s.drawing);
      scale->setIsUnitScale(s.drawing == 1.0);
      AcDbObjectId id;
      scales->setAt((L"A" + std::to_wstring(index++)).c_str(), scale, id);
      scale->close();
      if (cannoscale.isNull())
        cannoscale = id;
    }
    if (opened)
      dictObj->close();
  }

  if (clayer.isNull())
    clayer = layerZero;
  if (celtype.isNull())
    celtype = ltByLayer;
  if (cmaterial.isNull())
    cmaterial = matByLayer;
  if (textstyle.isNull())
    textstyle = standardStyle;
  if (dimstyle.isNull())
    dimstyle = standardDim;
  undoRecording = recording;
}

namespace {

// Whether an owner holds an object: as a dictionary's entry, as its
// extension dictionary, or through a link it files as owning.
bool holds(AcDbObjectId owner, AcDbObjectId id)
{
  const AcDbObject* object = peek(owner);
  if (object == nullptr)
    return false;
  if (const auto* dictionary = AcDbDictionary::cast(object))
    return dictionary->has(id);
  if (object->extensionDictionary() == id)
    return true;
  const std::vector<AcDbObjectId> owned = plat::idsOwnedBy(owner);
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

}  // namespace

// After reading: the roots are the objects without owner (the named-object
// dictionary and the tables) and the named entries below them.
void AcDbDatabase::Impl::bindRoots(bool objectsRead, bool everyOwnerRead)
{
  const auto allBound = [this] {
    return !nod.isNull() && !blockTable.isNull() && !layerTable.isNull() && !linetypeTable.isNull() &&
           !textStyleTable.isNull() && !ucsTable.isNull() && !dimStyleTable.isNull() && !viewportTable.isNull() &&
           !regAppTable.isNull() && !viewTable.isNull();
  };
  // Roots are dictionaries and tables: the class the stub keeps tells,
  // without reaching every object of a large drawing. Drawings mix a few
  // classes in turn: the last ones found to be no root's are kept by their
  // address.
  std::array<const AcRxClass*, 16> notRoots{};
  const auto rootClass = [&notRoots](const AcRxClass* cls) {
    const AcRxClass*& known = notRoots[(reinterpret_cast<std::uintptr_t>(cls) >> 4) % notRoots.size()];
    if (known == cls)
      return false;
    if (cls->isDerivedFrom(AcDbDictionary::desc()) || cls->isDerivedFrom(AcDbSymbolTable::desc()))
      return true;
    known = cls;
    return false;
  };
  // Once every owner is read, a dictionary whose owner group names an
  // object the drawing lacks has none, as a DXF file, which holds no such
  // handle, files it (a DXF reader cuts such an owner group itself). Where no
  // dictionary is without an owner, the named-object dictionary is the
  // first one whose owner does not hold it: the file's own, its owner group
  // damaged, rather than a new empty one beside it; else the first whose
  // owner was not read (a DXF file's entities are read after its objects:
  // what one of those holds is not known yet).
  AcDbObjectId unheld, unreadOwner;
  // Once every root is bound, the objects after need not be looked at:
  // roots come first in most drawings (a drawing may lack a table, though,
  // and then every object is looked at).
  bool bound = allBound();
  stubs.forEachUntil([&](const AcDbStub& stub) {
    if (bound)
      return true;
    AcDbObject* object = stub.object;
    if (object == nullptr || stub.gone() || stub.erased())
      return false;
    const AcRxClass* cls = stub.objectClass();
    if (cls != nullptr && !rootClass(cls))
      return false;
    // A table belongs to nothing: an owner it names is a fault of the file,
    // which the read check cuts.
    const bool dictionary = AcDbDictionary::cast(object) != nullptr;
    if (const AcDbObjectId owner = object->ownerId();
        dictionary && !owner.isNull() && (owner.isValid() || !everyOwnerRead)) {
      if (objectsRead && nod.isNull()) {
        if (!owner.isValid()) {
          if (unreadOwner.isNull())
            unreadOwner = object->objectId();
        } else if (unheld.isNull() && !holds(owner, object->objectId())) {
          unheld = object->objectId();
        }
      }
      return false;
    }
    if (nod.isNull() && dictionary)
      nod = object->objectId();
    else if (blockTable.isNull() && AcDbBlockTable::cast(object) != nullptr)
      blockTable = object->objectId();
    else if (layerTable.isNull() && AcDbLayerTable::cast(object) != nullptr)
      layerTable = object->objectId();
    else if (linetypeTable.isNull() && AcDbLinetypeTable::cast(object) != nullptr)
      linetypeTable = object->objectId();
    else if (textStyleTable.isNull() && AcDbTextStyleTable::cast(object) != nullptr)
      textStyleTable = object->objectId();
    else if (ucsTable.isNull() && AcDbUCSTable::cast(object) != nullptr)
      ucsTable = object->objectId();
    else if (dimStyleTable.isNull() && AcDbDimStyleTable::cast(object) != nullptr)
      dimStyleTable = object->objectId();
    else if (viewportTable.isNull() && AcDbViewportTable::cast(object) != nullptr)
      viewportTable = object->objectId();
    else if (regAppTable.isNull() && AcDbRegAppTable::cast(object) != nullptr)
      regAppTable = object->objectId();
    else if (viewTable.isNull() && AcDbViewTable::cast(object) != nullptr)
      viewTable = object->objectId();
    bound = allBound();
    return false;
  });
  if (nod.isNull())
    nod = !unheld.isNull() ? unheld : unreadOwner;
  if (!nod.isNull()) {
    auto* dict = AcDbDictionary::cast(peek(nod));
    dict->getAt(ACDB_LAYOUT_DICTIONARY, layoutDict);
    dict->getAt(ACDB_MATERIAL_DICTIONARY, materialDict);
    dict->getAt(ACDB_SCALE_LIST_DICTIONARY, scaleListDict);
  }
}
