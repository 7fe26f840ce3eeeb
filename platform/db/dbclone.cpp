#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbidmap.h"
#include "db/dbobject.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "filer/memorydwgfiler.h"
#include "objectstate.h"
#include "rx/rxevent.h"

#include <vector>

// Deep clone (within a database) and wblock clone (into another one).
//
// Cloning an object copies its fields into a new object of its class
// through the deep-clone (6) or wblock-clone (9) filer, adds the copy to the
// owner's database and maps the source id to it. Owned objects are cloned
// with their owner; a wblock clone also takes along what hard pointers
// reach. Once every object is cloned, each clone is filed out and back in
// through the id-translation filer (4), which replaces the source ids by
// their counterparts.

namespace plat::db {

namespace {

// Records, as they are written, the ids a clone must take along.
class CloneFiler : public plat::MemoryDwgFiler {
public:
  CloneFiler(AcDb::FilerType type, AcDbDatabase* db) : MemoryDwgFiler(type, db) {}

  std::vector<AcDbObjectId> owned;
  std::vector<AcDbObjectId> hardPointers;

protected:
  AcDbObjectId translateId(const AcDbObjectId& id, IdKind kind, bool reading) override
  {
    if (reading || id.isNull())
      return id;
    const bool wblock = filerType() == AcDb::kWblockCloneFiler;
    if (kind == IdKind::HardOwnership || (kind == IdKind::SoftOwnership && !wblock))
      owned.push_back(id);
    else if (kind == IdKind::HardPointer && wblock)
      hardPointers.push_back(id);
    return id;
  }
};

// Replaces source ids by their counterparts when reading.
class TranslationFiler : public plat::MemoryDwgFiler {
public:
  TranslationFiler(AcDbIdMapping& map, AcDbDatabase* destDb)
      : MemoryDwgFiler(AcDb::kIdXlateFiler, destDb), mMap(map), mDestDb(destDb)
  {
  }

protected:
  AcDbObjectId translateId(const AcDbObjectId& id, IdKind kind, bool reading) override
  {
    if (!reading || id.isNull())
      return id;
    AcDbIdPair pair(id, AcDbObjectId::kNull, false);
    if (mMap.compute(pair) && !pair.value().isNull())
      return pair.value();
    // Owned objects that were not cloned are not the clone's.
    if (kind == IdKind::HardOwnership || kind == IdKind::SoftOwnership)
      return AcDbObjectId::kNull;
    // Pointers stay where they point within the destination; a pointer
    // into another database has nothing to point at there.
    return id.database() == mDestDb ? id : AcDbObjectId::kNull;
  }

private:
  AcDbIdMapping& mMap;
  AcDbDatabase* mDestDb;
};

bool isMapped(const AcDbIdMapping& map, AcDbObjectId id)
{
  AcDbIdPair pair(id, AcDbObjectId::kNull, false);
  return map.compute(pair) && !pair.value().isNull();
}

AcDbObjectId mapped(const AcDbIdMapping& map, AcDbObjectId id)
{
  AcDbIdPair pair(id, AcDbObjectId::kNull, false);
  return map.compute(pair) ? pair.value() : AcDbObjectId::kNull;
}

// Whether owner is the clone made of the source's own owner: the owner's
// copied entries then already name the source and translation fixes them.
bool ownerIsCloneOfSourceOwner(const AcDbObject* source, const AcDbObject* owner, const AcDbIdMapping& map)
{
  AcDbIdPair pair(source->ownerId(), AcDbObjectId::kNull, false);
  return map.compute(pair) && pair.isCloned() && pair.value() == owner->objectId();
}

// Puts a new clone into its owner.
Acad::ErrorStatus placeClone(const AcDbObject* source, AcDbObject* owner, AcDbObject* copy, bool wblock,
                             const AcDbIdMapping& map)
{
  AcDbDatabase* destDb = owner->database();
  if (destDb == nullptr)
    return Acad::eNoDatabase;
  if (!ownerIsCloneOfSourceOwner(source, owner, map)) {
    AcDbObject* writable = nullptr;
    bool opened = false;
    Acad::ErrorStatus es = Acad::eOk;
    bool placed = false;
    auto open = [&]() { return openForPlatformWrite(owner->objectId(), writable, opened); };
    if (auto* block = AcDbBlockTableRecord::cast(owner); block != nullptr && AcDbEntity::cast(copy) != nullptr) {
      if ((es = open()) == Acad::eOk)
        es = block->appendAcDbEntity(AcDbEntity::cast(copy));
      placed = true;
    } else if (auto* table = AcDbSymbolTable::cast(owner); wblock && table != nullptr &&
                                                         AcDbSymbolTableRecord::cast(copy) != nullptr) {
      if ((es = open()) == Acad::eOk)
        es = table->add(AcDbSymbolTableRecord::cast(copy));
      placed = true;
    } else if (auto* dict = AcDbDictionary::cast(owner); wblock && dict != nullptr) {
      const auto* sourceDict = AcDbDictionary::cast(peek(source->ownerId()));
      std::wstring name;
      if (sourceDict != nullptr && sourceDict->nameAt(source->objectId(), name) == Acad::eOk) {
        AcDbObjectId id;
        if ((es = open()) == Acad::eOk)
          es = dict->setAt(name.c_str(), copy, id);
        placed = true;
      }
    }
    if (opened)
      writable->close();
    if (placed)
      return es;
  }
  Acad::ErrorStatus es = destDb->addAcDbObject(copy);
  if (es == Acad::eOk)
    es = copy->setOwnerId(owner->objectId());
  return es;
}

}  // namespace

// Clones source under owner; the clone stays open for write.
Acad::ErrorStatus cloneObject(const AcDbObject* source, AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& map,
                              bool isPrimary, bool wblock);

// Makes sure the object behind a hard pointer reaches the destination of a
// wblock clone: under the counterpart of its owner, which is brought over
// first where needed.
void bringOver(AcDbObjectId id, AcDbIdMapping& map, int depth)
{
  if (id.isNull() || depth > 64 || isMapped(map, id))
    return;
  AcDbObject* object = peek(id);
  if (object == nullptr || object->isErased())
    return;
  const AcDbObjectId sourceOwner = object->ownerId();
  if (sourceOwner.isNull())
    return;
  bringOver(sourceOwner, map, depth + 1);
  const AcDbObjectId destOwner = mapped(map, sourceOwner);
  AcDbObject* owner = peek(destOwner);
  if (owner == nullptr || isMapped(map, id))
    return;
  AcDbObject* clone = nullptr;
  object->wblockClone(owner, clone, map, Adesk::kFalse);
  if (clone != nullptr)
    clone->close();
}

Acad::ErrorStatus cloneObject(const AcDbObject* source, AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& map,
                              bool isPrimary, bool wblock)
{
  clone = nullptr;
  AcRxObject* created = source->isA()->create();
  auto* copy = AcDbObject::cast(created);
  if (copy == nullptr) {
    delete created;
    return Acad::eNotApplicable;
  }
  CloneFiler filer(wblock ? AcDb::kWblockCloneFiler : AcDb::kDeepCloneFiler, source->database());
  Acad::ErrorStatus es = source->dwgOutFields(&filer);
  if (es == Acad::eOk) {
    filer.rewind();
    es = copy->dwgInFields(&filer);
  }
  if (es == Acad::eOk)
    es = placeClone(source, owner, copy, wblock, map);
  if (es != Acad::eOk) {
    delete copy;
    return es;
  }
  map.assign(AcDbIdPair(source->objectId(), copy->objectId(), true, isPrimary, true));
  notify(source, Event::Copied, copy);

  for (const AcDbObjectId& id : filer.owned) {
    const AcDbObject* child = peek(id);
    if (child == nullptr || child->isErased() || isMapped(map, id))
      continue;
    AcDbObject* childClone = nullptr;
    if (wblock)
      child->wblockClone(copy, childClone, map, Adesk::kFalse);
    else
      child->deepClone(copy, childClone, map, Adesk::kFalse);
    if (childClone != nullptr)
      childClone->close();
  }
  for (const AcDbObjectId& id : filer.hardPointers)
    bringOver(id, map, 0);
  clone = copy;
  return Acad::eOk;
}

// Replaces the source ids in every clone of the map.
Acad::ErrorStatus translateClones(AcDbIdMapping& map)
{
  Acad::ErrorStatus status = Acad::eOk;
  plat::fireBeginDeepCloneXlation(map, &status);
  if (status != Acad::eOk) {
    plat::fireAbortDeepClone(map);
    return status;
  }
  AcDbDatabase* destDb = nullptr;
  map.destDb(destDb);
  std::vector<AcDbIdPair> pairs;
  {
    std::unique_ptr<AcDbIdMappingIter> it(map.newIterator());
    for (; !it->done(); it->next()) {
      AcDbIdPair pair;
      it->getMap(pair);
      if (pair.isCloned())
        pairs.push_back(pair);
    }
  }
  for (const AcDbIdPair& pair : pairs) {
    AcDbObject* clone = nullptr;
    bool opened = false;
    if (openForPlatformWrite(pair.value(), clone, opened) != Acad::eOk)
      continue;
    TranslationFiler filer(map, destDb != nullptr ? destDb : clone->database());
    if (clone->dwgOutFields(&filer) == Acad::eOk) {
      filer.rewind();
      clone->dwgInFields(&filer);
    }
    if (!pair.isOwnerXlated()) {
      const AcDbObjectId owner = mapped(map, clone->ownerId());
      if (!owner.isNull())
        stateOf(clone).owner = owner;
    }
    // Translating is part of making the clone, not a change to report.
    stateOf(clone).modified = false;
    if (opened)
      clone->close();
  }
  plat::fireEndDeepClone(map);
  return Acad::eOk;
}

}  // namespace plat::db

// The object side.

Acad::ErrorStatus AcDbObject::deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary) const
{
  clone = nullptr;
  return subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                          Adesk::Boolean isPrimary) const
{
  clone = nullptr;
  return subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const
{
  clone = nullptr;
  if (owner == nullptr)
    return Acad::eNullObjectPointer;
  if (database() == nullptr)
    return Acad::eNotInDatabase;
  if (plat::db::isMapped(idMap, objectId()))
    return Acad::eOk;
  return plat::db::cloneObject(this, owner, clone, idMap, isPrimary != Adesk::kFalse, false);
}

Acad::ErrorStatus AcDbObject::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const
{
  clone = nullptr;
  auto* ownerObject = AcDbObject::cast(owner);
  // A database as owner takes an entry of the source's named-object
  // dictionary into its own named-object dictionary, under the same name.
  if (auto* ownerDb = AcDbDatabase::cast(owner); ownerDb != nullptr && database() != nullptr &&
                                                 ownerId() == database()->namedObjectsDictionaryId())
    ownerObject = plat::db::peek(ownerDb->namedObjectsDictionaryId());
  if (ownerObject == nullptr)
    return Acad::eInvalidOwnerObject;
  if (database() == nullptr)
    return Acad::eNotInDatabase;
  if (plat::db::isMapped(idMap, objectId()))
    return Acad::eOk;
  // A record or dictionary entry of a name the destination already has
  // maps to the destination's one.
  AcDbObjectId existing;
  const auto* record = AcDbSymbolTableRecord::cast(this);
  const auto* table = AcDbSymbolTable::cast(ownerObject);
  if (record != nullptr && table != nullptr && table->getAt(record->getName(), existing) == Acad::eOk) {
    idMap.assign(AcDbIdPair(objectId(), existing, false, isPrimary != Adesk::kFalse, true));
    return Acad::eOk;
  }
  const auto* sourceDict = AcDbDictionary::cast(plat::db::peek(ownerId()));
  const auto* destDict = AcDbDictionary::cast(ownerObject);
  if (sourceDict != nullptr && destDict != nullptr && !plat::db::ownerIsCloneOfSourceOwner(this, ownerObject, idMap)) {
    std::wstring name;
    if (sourceDict->nameAt(objectId(), name) == Acad::eOk && destDict->getAt(name.c_str(), existing) == Acad::eOk) {
      idMap.assign(AcDbIdPair(objectId(), existing, false, isPrimary != Adesk::kFalse, true));
      return Acad::eOk;
    }
  }
  return plat::db::cloneObject(this, ownerObject, clone, idMap, isPrimary != Adesk::kFalse, true);
}

// The database side.

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcArray<AcDbObjectId>& objectIds, const AcDbObjectId& owner,
                                                 AcDbIdMapping& idMap, bool deferXlation)
{
  if (owner.isNull())
    return Acad::eNullObjectId;
  if (owner.database() != this)
    return Acad::eWrongDatabase;
  idMap.setOrigDb(this);
  idMap.setDestDb(this);
  plat::fireBeginDeepClone(this, idMap);
  AcDbObject* ownerObject = nullptr;
  bool opened = false;
  Acad::ErrorStatus es = plat::db::openForPlatformWrite(owner, ownerObject, opened);
  if (es != Acad::eOk) {
    plat::fireAbortDeepClone(idMap);
    return es;
  }
  for (int i = 0; i < objectIds.length(); ++i) {
    const AcDbObject* source = plat::db::peek(objectIds[i]);
    if (source == nullptr || source->isErased() || source->database() != this)
      continue;
    AcDbObject* clone = nullptr;
    source->deepClone(ownerObject, clone, idMap, Adesk::kTrue);
    if (clone != nullptr)
      clone->close();
  }
  if (opened)
    ownerObject->close();
  return deferXlation ? Acad::eOk : plat::db::translateClones(idMap);
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcArray<AcDbObjectId>& objectIds, const AcDbObjectId& owner,
                                                   AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                                   bool deferXlation)
{
  if (owner.isNull())
    return Acad::eNullObjectId;
  AcDbDatabase* dest = owner.database();
  idMap.setOrigDb(this);
  idMap.setDestDb(dest);
  idMap.setDeepCloneContext(AcDb::kDcWblkObjects);
  idMap.setDuplicateRecordCloning(drc);
  // The containers every drawing has are the same in both.
  const std::pair<AcDbObjectId, AcDbObjectId> roots[] = {
      {blockTableId(), dest->blockTableId()},
      {layerTableId(), dest->layerTableId()},
      {linetypeTableId(), dest->linetypeTableId()},
      {textStyleTableId(), dest->textStyleTableId()},
      {UCSTableId(), dest->UCSTableId()},
      {dimStyleTableId(), dest->dimStyleTableId()},
      {viewportTableId(), dest->viewportTableId()},
      {namedObjectsDictionaryId(), dest->namedObjectsDictionaryId()},
      {layoutDictionaryId(), dest->layoutDictionaryId()},
      {materialDictionaryId(), dest->materialDictionaryId()},
      {scaleListDictionaryId(), dest->scaleListDictionaryId()},
      {modelSpaceId(), dest->modelSpaceId()},
      {paperSpaceId(), dest->paperSpaceId()},
  };
  for (const auto& root : roots)
    if (!root.first.isNull() && !root.second.isNull() && !plat::db::isMapped(idMap, root.first))
      idMap.assign(AcDbIdPair(root.first, root.second, false, false, true));
  plat::fireBeginDeepClone(dest, idMap);
  AcDbObject* ownerObject = nullptr;
  bool opened = false;
  Acad::ErrorStatus es = plat::db::openForPlatformWrite(owner, ownerObject, opened);
  if (es != Acad::eOk) {
    plat::fireAbortDeepClone(idMap);
    return es;
  }
  for (int i = 0; i < objectIds.length(); ++i) {
    const AcDbObject* source = plat::db::peek(objectIds[i]);
    if (source == nullptr || source->isErased() || source->database() != this)
      continue;
    AcDbObject* clone = nullptr;
    source->wblockClone(ownerObject, clone, idMap, Adesk::kTrue);
    if (clone != nullptr)
      clone->close();
  }
  if (opened)
    ownerObject->close();
  return deferXlation ? Acad::eOk : plat::db::translateClones(idMap);
}
