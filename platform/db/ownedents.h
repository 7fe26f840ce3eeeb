#pragma once
// Entities owned by an entity (mesh vertices, attributes of a block
// reference). While the owner is outside a database the list holds the
// entities themselves; once the owner joins a database (adopt) they become
// objects of that database, owned by it, and the list holds their ids.
#include "db/dbentity.h"
#include "db/dbobjiter.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace plat::db {

class OwnedEntities {
public:
  OwnedEntities() = default;
  OwnedEntities(const OwnedEntities&) = delete;
  OwnedEntities& operator=(const OwnedEntities&) = delete;
  ~OwnedEntities();

  // Takes the entity (not yet in a database, or in the owner's database
  // without an owner); eAlreadyInDb for an entity that has an owner,
  // eWrongDatabase for one of another database. It goes at the end of the
  // list, or before the entity at `at`.
  Acad::ErrorStatus append(AcDbEntity* owner, AcDbEntity* entity, AcDbObjectId& id, std::size_t at = kEnd);
  static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
  // Moves held entities into the owner's database.
  void adopt(AcDbEntity* owner);
  // Erases (or un-erases) the entities of a resident owner.
  void setErased(bool erased);
  // Applies f to each entity (open for write while the owner is resident);
  // the first failing status ends the walk.
  template <class F>
  Acad::ErrorStatus forEachForWrite(F f);
  // Applies f to each live entity (not opened: readers need no open).
  template <class F>
  void forEachForRead(F f) const;
  // Takes the id of an entity read as a record of its own (unless the list
  // holds it already).
  void appendRead(AcDbObjectId id);
  // The same, but before the members of higher handles at the list's end:
  // where a DXF copy, written in handle order, gives it.
  void joinRead(AcDbObjectId id);
  std::size_t size() const { return mResident ? mIds.size() : mHeld.size(); }
  bool resident() const { return mResident; }
  const std::vector<AcDbObjectId>& ids() const { return mIds; }

  // Filing: a resident owner files the ids (hard ownership); an owner
  // outside a database files each entity's own fields inline. make creates
  // an entity of the right class for reading. Ids read into an owner
  // outside a database (a copy by the copy filer) give copies of their
  // entities.
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgIn(AcDbEntity* owner, AcDbDwgFiler* filer, AcDbEntity* (*make)());
  // The same, the class of each inline entity told by its place in the list
  // (null: the record is not readable).
  Acad::ErrorStatus dwgIn(AcDbEntity* owner, AcDbDwgFiler* filer, const std::function<AcDbEntity*(Adesk::Int32)>& make);

  AcDbObjectIterator* newIterator() const;

  // The handle of the DXF record that closes the list (SEQEND), filed
  // with the ids.
  const AcDbHandle& sequenceEnd() const { return mSequenceEnd; }
  void setSequenceEnd(const AcDbHandle& handle) { mSequenceEnd = handle; }

private:
  Acad::ErrorStatus openForWrite(std::size_t i, AcDbEntity*& entity, bool& opened);
  // Whether the list holds the entity (held) or its stub (resident): a long
  // list answers from an index of what it holds, made when first asked and
  // kept as entries are added, so that lists read or built one entry at a
  // time grow in linear time.
  bool listed(const void* key) const;
  void noteListed(const void* key);
  void forgetListed();

  bool mResident = false;
  AcDbHandle mSequenceEnd;
  std::vector<AcDbObjectId> mIds;
  std::vector<std::unique_ptr<AcDbEntity>> mHeld;
  mutable std::unordered_set<const void*> mListed;
  mutable bool mListedKnown = false;
};

// The entity of a live id, not opened; null for erased or missing ones.
AcDbEntity* liveEntity(AcDbObjectId id);

template <class F>
Acad::ErrorStatus OwnedEntities::forEachForWrite(F f)
{
  for (std::size_t i = 0; i < size(); ++i) {
    AcDbEntity* entity = nullptr;
    bool opened = false;
    Acad::ErrorStatus es = openForWrite(i, entity, opened);
    if (es == Acad::eWasErased)
      continue;
    if (es != Acad::eOk)
      return es;
    es = f(entity);
    if (opened)
      entity->close();
    if (es != Acad::eOk)
      return es;
  }
  return Acad::eOk;
}

template <class F>
void OwnedEntities::forEachForRead(F f) const
{
  if (!mResident) {
    for (const auto& entity : mHeld)
      f(entity.get());
    return;
  }
  for (const AcDbObjectId& id : mIds)
    if (AcDbEntity* entity = liveEntity(id))
      f(entity);
}

}  // namespace plat::db
