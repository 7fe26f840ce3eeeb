/*
 * Keeps the list of sub-entities of a polyline, mesh or block reference in one of two states:
 * entities held by pointer while the owner is outside a database, or ids of database objects once
 * it is resident. Appending, adopting and reading move a list between these states, and mResident
 * tells the other methods which vector to use. A lazily built index answers membership questions
 * and has to be dropped whenever the list is replaced or changes state, because its keys are
 * entity pointers in one state and stubs in the other. The free functions at the end find an
 * owner's list through its id, so that a reader can attach entities that arrive as records of
 * their own.
 */
#include "ownedents.h"

#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbmesh.h"
#include "db/dbpoly2d.h"
#include "db/dbpolyface.h"
#include "db/dbproxy.h"
#include "db/dbpoly3d.h"
#include "db/dbvertex.h"
#include "filer/dwgfiler.h"
#include "framinghandle.h"
#include "objectstate.h"

#include <algorithm>

namespace plat::db {

AcDbEntity* liveEntity(AcDbObjectId id)
{
  // The cast also turns the id of an object that is not an entity into null, so callers need only
  // one test.
  auto* entity = AcDbEntity::cast(peek(id));
  return entity != nullptr && !entity->isErased() ? entity : nullptr;
}

OwnedEntities::~OwnedEntities() = default;

namespace {

// Lists shorter than this are searched; longer ones keep an index.
constexpr std::size_t kIndexedFrom = 32;

}  // namespace

bool OwnedEntities::listed(const void* key) const
{
  // A short list is scanned unless an index exists already. With 31 entries and no index this
  // branch runs; at 32 the index is built below and later calls use it.
  if (!mListedKnown && size() < kIndexedFrom) {
    if (mResident)
      return std::any_of(mIds.begin(), mIds.end(), [key](AcDbObjectId id) { return static_cast<AcDbStub*>(id) == key; });
    return std::any_of(mHeld.begin(), mHeld.end(), [key](const auto& entity) { return entity.get() == key; });
  }
  // The build covers everything in the list at this moment, so entries added earlier without an
  // index are not lost.
  if (!mListedKnown) {
    mListed.clear();
    mListed.reserve(size());
    for (const AcDbObjectId& id : mIds)
      mListed.insert(static_cast<AcDbStub*>(id));
    for (const auto& entity : mHeld)
      mListed.insert(entity.get());
    mListedKnown = true;
  }
  return mListed.count(key) != 0;
}

void OwnedEntities::noteListed(const void* key)
{
  // Without an index there is nothing to update, since the next build reads the vectors
  // themselves.
  if (mListedKnown)
    mListed.insert(key);
}

void OwnedEntities::forgetListed()
{
  // Needed after any change other than a single insertion: a leftover key would make listed()
  // report an entity that is gone, and appendRead would then drop a valid id.
  mListed.clear();
  mListedKnown = false;
}

Acad::ErrorStatus OwnedEntities::append(AcDbEntity* owner, AcDbEntity* entity, AcDbObjectId& id, std::size_t at)
{
  // The id stays null when the owner is outside a database, even on eOk, because a held entity has
  // none yet.
  id.setNull();
  if (entity == nullptr)
    return Acad::eNullEntityPointer;
  if (!entity->ownerId().isNull())
    return Acad::eAlreadyInDb;
  AcDbDatabase* db = owner->database();
  if (db == nullptr) {
    if (entity->database() != nullptr)
      return Acad::eWrongDatabase;
    // A held entity has neither owner id nor database, so the owner test above cannot notice a
    // second append of the same pointer. Without this search two unique_ptrs would own it.
    if (listed(entity))
      return Acad::eAlreadyInDb;
    // The refusals come before this call, so an entity that is turned down here leaves the owner
    // unmarked.
    owner->assertWriteEnabled();
    // Ownership passes to the list here; on the earlier returns it stays with the caller. The
    // position is clamped: with three entities, kEnd becomes 3 and appends, while 1 inserts before
    // the second.
    mHeld.emplace(mHeld.begin() + static_cast<std::ptrdiff_t>(std::min(at, mHeld.size())), entity);
    noteListed(entity);
    return Acad::eOk;
  }
  if (entity->database() != nullptr && entity->database() != db)
    return Acad::eWrongDatabase;
  owner->assertWriteEnabled();
  // An entity already in the owner's database but without an owner skips the add and is only given
  // its owner.
  if (entity->database() == nullptr) {
    Acad::ErrorStatus es = db->addAcDbObject(id, entity);
    if (es != Acad::eOk)
      return es;
  }
  entity->setOwnerId(owner->objectId());
  id = entity->objectId();
  // The first id makes the list resident. An index made before that holds entity pointers, which
  // would never match a stub.
  if (!mResident)
    forgetListed();
  mIds.insert(mIds.begin() + static_cast<std::ptrdiff_t>(std::min(at, mIds.size())), id);
  mResident = true;
  noteListed(static_cast<AcDbStub*>(id));
  return Acad::eOk;
}

void OwnedEntities::adopt(AcDbEntity* owner)
{
  AcDbDatabase* db = owner->database();
  // A second call does nothing, so adopting is repeatable; an owner still outside a database keeps
  // its held entities.
  if (db == nullptr || mResident)
    return;
  mResident = true;
  // The entities move to a local vector first, so the list no longer owns any of them while the
  // database takes them one by one.
  std::vector<std::unique_ptr<AcDbEntity>> held = std::move(mHeld);
  mHeld.clear();
  forgetListed();
  for (auto& entity : held) {
    AcDbObjectId id;
    if (db->addAcDbObject(id, entity.get()) != Acad::eOk)
      continue;  // the unique_ptr frees it
    // The pointer is released only after the add has succeeded, as from then on the database owns
    // the object. Releasing earlier would leak it on failure, and not releasing would delete a
    // database object.
    AcDbEntity* added = entity.release();
    added->setOwnerId(owner->objectId());
    added->close();
    // Order is kept, but an entity that could not be added leaves no gap, so positions after it
    // shift down by one.
    mIds.push_back(id);
  }
}

void OwnedEntities::appendRead(AcDbObjectId id)
{
  if (id.isNull())
    return;
  // An id read from a record turns a list of held entities into a resident one; the held ones are
  // freed, not adopted.
  if (!mResident) {
    mHeld.clear();
    forgetListed();
    mResident = true;
  }
  if (listed(static_cast<AcDbStub*>(id)))
    return;
  mIds.push_back(id);
  noteListed(static_cast<AcDbStub*>(id));
}

void OwnedEntities::joinRead(AcDbObjectId id)
{
  // The size shows whether appendRead took the id. A null id or a duplicate leaves it unchanged,
  // and then the last entry must not be moved.
  const std::size_t before = mIds.size();
  appendRead(id);
  if (mIds.size() == before)
    return;
  const std::uint64_t handle = id.handle().value();
  auto at = mIds.end() - 1;
  // The walk starts at the end and stops at the first handle that is not higher, so earlier
  // entries keep their order even if unsorted. Handles 30, 10, 20 joined by 15 become 30, 10, 15,
  // 20.
  while (at != mIds.begin() && (at - 1)->handle().value() > handle)
    --at;
  std::rotate(at, mIds.end() - 1, mIds.end());
}

void OwnedEntities::setErased(bool erased)
{
  // Only ids are walked, so held entities are unaffected. One that cannot be opened is skipped,
  // and the others still change.
  for (const AcDbObjectId& id : mIds) {
    AcDbObject* object = nullptr;
    bool opened = false;
    if (openForPlatformWrite(id, object, opened) != Acad::eOk)
      continue;
    if (object->isErased() != erased)
      object->erase(erased);
    // Only what this loop opened is closed; an object somebody else has open stays open for them.
    if (opened)
      object->close();
  }
}

Acad::ErrorStatus OwnedEntities::openForWrite(std::size_t i, AcDbEntity*& entity, bool& opened)
{
  opened = false;
  // A held entity needs no opening, and opened stays false so that forEachForWrite does not close
  // it. The index must be below size().
  if (!mResident) {
    entity = mHeld[i].get();
    return Acad::eOk;
  }
  AcDbObject* object = nullptr;
  Acad::ErrorStatus es = openForPlatformWrite(mIds[i], object, opened);
  // Both kinds of erasure come back as eWasErased, the one status forEachForWrite passes over; any
  // other failure ends its walk.
  if (es != Acad::eOk)
    return es == Acad::ePermanentlyErased ? Acad::eWasErased : es;
  entity = AcDbEntity::cast(object);
  if (entity == nullptr || entity->isErased()) {
    if (opened)
      object->close();
    return Acad::eWasErased;
  }
  return Acad::eOk;
}

Acad::ErrorStatus OwnedEntities::dwgOut(AcDbDwgFiler* filer) const
{
  // This flag comes first because it decides the layout that follows: closing handle, count and
  // ids, or count and inline fields. dwgIn reads in exactly this order, so both must change
  // together.
  filer->writeBool(!mResident);
  if (mResident) {
    writeFramingHandle(filer, mSequenceEnd);
    filer->writeInt32(static_cast<Adesk::Int32>(mIds.size()));
    for (const AcDbObjectId& id : mIds)
      filer->writeHardOwnershipId(id);
    return filer->filerStatus();
  }
  filer->writeInt32(static_cast<Adesk::Int32>(mHeld.size()));
  for (const auto& entity : mHeld) {
    Acad::ErrorStatus es = entity->dwgOutFields(filer);
    if (es != Acad::eOk)
      return es;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus OwnedEntities::dwgIn(AcDbEntity* owner, AcDbDwgFiler* filer, AcDbEntity* (*make)())
{
  return dwgIn(owner, filer, [make](Adesk::Int32) { return make(); });
}

Acad::ErrorStatus OwnedEntities::dwgIn(AcDbEntity* owner, AcDbDwgFiler* filer,
                                       const std::function<AcDbEntity*(Adesk::Int32)>& make)
{
  bool inlined = false;
  Adesk::Int32 count = 0;
  AcDbHandle sequenceEnd;
  filer->readBool(&inlined);
  if (!inlined)
    readFramingHandle(filer, sequenceEnd);
  Acad::ErrorStatus es = filer->readInt32(&count);
  if (es != Acad::eOk)
    return es;
  // A negative count would otherwise skip the loops and pass for an empty list.
  if (count < 0)
    return Acad::eDwgObjectImproperlyRead;
  if (!inlined) {
    // Ids are gathered locally, so a read that fails halfway leaves the present list as it was.
    std::vector<AcDbObjectId> ids;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcDbHardOwnershipId id;
      if ((es = filer->readHardOwnershipId(&id)) != Acad::eOk)
        return es;
      // Null ids are dropped, which can leave the list shorter than the count read.
      if (!id.isNull())
        ids.push_back(id);
    }
    const AcDb::FilerType type = filer->filerType();
    // The ids are kept if the owner is in a database or the filer is one of the cloning or
    // translating kinds; otherwise the owner is a free copy and must not share entities with the
    // original.
    if (owner->database() != nullptr || type == AcDb::kDeepCloneFiler || type == AcDb::kWblockCloneFiler ||
        type == AcDb::kIdXlateFiler) {
      if (type == AcDb::kFileFiler && !sequenceEnd.isNull())
        mSequenceEnd = sequenceEnd;
      mIds = std::move(ids);
      mHeld.clear();
      forgetListed();
      mResident = true;
      return Acad::eOk;
    }
    // A free copy of a resident owner: copies of the entities.
    std::vector<std::unique_ptr<AcDbEntity>> copies;
    // Erased or missing entities are left out of the copy, and those that do not clone to an
    // entity are too.
    for (const AcDbObjectId& id : ids)
      if (const AcDbEntity* entity = liveEntity(id))
        if (auto* copy = AcDbEntity::cast(entity->clone()))
          copies.emplace_back(copy);
    mHeld = std::move(copies);
    mIds.clear();
    forgetListed();
    mResident = false;
    return Acad::eOk;
  }
  // Inline entities are read to the end even if the list turns out to be resident, so the filer
  // stands behind them for whatever the owner reads next.
  std::vector<std::unique_ptr<AcDbEntity>> held;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    // The unique_ptr frees this entity, and the vector the earlier ones, on any early return.
    std::unique_ptr<AcDbEntity> entity(make(i));
    if (entity == nullptr)
      return Acad::eDwgObjectImproperlyRead;
    if ((es = entity->dwgInFields(filer)) != Acad::eOk)
      return es;
    held.push_back(std::move(entity));
  }
  // Entities filed by an owner outside a database; a resident owner (an
  // undo or copy of a copy) keeps what it has.
  if (mResident)
    return Acad::eOk;
  mHeld = std::move(held);
  forgetListed();
  return Acad::eOk;
}

namespace {

class Iterator : public AcDbObjectIterator {
public:
  // Works on a copy of the ids or on borrowed pointers, so later changes to the list do not show.
  // Borrowed entities must outlive the iterator. An empty held list counts as resident with no
  // ids, which gives a count of zero either way.
  Iterator(std::vector<AcDbObjectId> ids, std::vector<AcDbEntity*> held)
      : mIds(std::move(ids)), mHeld(std::move(held)), mResident(mHeld.empty())
  {
    start(false);
  }

  bool done() const override { return mPos < 0 || mPos >= count(); }

  void start(bool atEnd) override
  {
    // For an empty list this gives -1 or 0, and done() is true for both.
    mPos = atEnd ? count() - 1 : 0;
    skip(!atEnd);
  }

  void step(bool backwards, bool skipErased) override
  {
    // Once past either end the position stays put until start() or a successful seek().
    if (done())
      return;
    mPos += backwards ? -1 : 1;
    if (skipErased)
      skip(!backwards);
  }

  bool seek(AcDbObjectId id) override
  {
    // Erased entries can be found too, as no skip follows, and a failed search leaves the position
    // alone. Held entities have no ids here, so this finds nothing for them.
    for (long i = 0; i < static_cast<long>(mIds.size()); ++i)
      if (mIds[static_cast<std::size_t>(i)] == id && !id.isNull()) {
        mPos = i;
        return true;
      }
    return false;
  }

  bool seek(const AcDbEntity* entity) override
  {
    for (long i = 0; i < count(); ++i)
      if (at(i) == entity && entity != nullptr) {
        mPos = i;
        return true;
      }
    return false;
  }

  AcDbObjectId objectId() const override
  {
    return !done() && mResident ? mIds[static_cast<std::size_t>(mPos)] : AcDbObjectId::kNull;
  }

  AcDbEntity* entity() override { return done() ? nullptr : at(mPos); }

private:
  long count() const { return static_cast<long>(mResident ? mIds.size() : mHeld.size()); }

  AcDbEntity* at(long i) const
  {
    const auto k = static_cast<std::size_t>(i);
    return mResident ? AcDbEntity::cast(peek(mIds[k])) : mHeld[k];
  }

  // Passes over erased entities in the direction of travel.
  void skip(bool forward)
  {
    // Entries without an entity are passed over as well. If the first two of three are erased, a
    // forward start ends at 2; if all are, it runs off the end and done() becomes true.
    while (!done()) {
      const AcDbEntity* e = at(mPos);
      if (e != nullptr && !e->isErased())
        return;
      mPos += forward ? 1 : -1;
    }
  }

  std::vector<AcDbObjectId> mIds;
  std::vector<AcDbEntity*> mHeld;
  // Declared after mHeld because its initializer reads that member, and members are initialized in
  // declaration order.
  bool mResident;
  long mPos = 0;
};

}  // namespace

AcDbObjectIterator* OwnedEntities::newIterator() const
{
  std::vector<AcDbEntity*> held;
  for (const auto& entity : mHeld)
    held.push_back(entity.get());
  // The caller receives ownership of the iterator, but not of the entities it points to.
  return new Iterator(mResident ? mIds : std::vector<AcDbObjectId>(), std::move(held));
}

namespace {

// Whether the list of entities owner keeps takes the entity.
bool listTakes(const AcDbObject* owner, const AcDbObject* entity)
{
  // A proxy of a vertex or an attribute (of a later version) is taken too.
  if (AcDbProxyEntity::cast(entity) != nullptr)
    return true;
  if (AcDb2dPolyline::cast(owner) != nullptr)
    return AcDb2dVertex::cast(entity) != nullptr;
  if (AcDb3dPolyline::cast(owner) != nullptr)
    return AcDb3dPolylineVertex::cast(entity) != nullptr;
  if (AcDbPolygonMesh::cast(owner) != nullptr)
    return AcDbPolygonMeshVertex::cast(entity) != nullptr;
  if (AcDbPolyFaceMesh::cast(owner) != nullptr)
    return AcDbPolyFaceMeshVertex::cast(entity) != nullptr || AcDbFaceRecord::cast(entity) != nullptr;
  if (AcDbBlockReference::cast(owner) != nullptr)
    return AcDbAttribute::cast(entity) != nullptr;
  return false;
}

}  // namespace

OwnedEntities* ownedListOf(AcDbObject* owner)
{
  // The kinds tested here have to match those in listTakes, or an owner would have a list that
  // accepts nothing but proxies.
  if (auto* polyline = AcDb2dPolyline::cast(owner))
    return polyline->mVertices.get();
  if (auto* polyline = AcDb3dPolyline::cast(owner))
    return polyline->mVertices.get();
  if (auto* mesh = AcDbPolygonMesh::cast(owner))
    return mesh->mVertices.get();
  if (auto* mesh = AcDbPolyFaceMesh::cast(owner))
    return mesh->mEntities.get();
  if (auto* reference = AcDbBlockReference::cast(owner))
    return reference->mAttributes.get();
  return nullptr;
}

}  // namespace plat::db

AcDbHandle plat::sequenceEndHandle(AcDbObjectId owner)
{
  const db::OwnedEntities* list = db::ownedListOf(db::peek(owner));
  return list != nullptr ? list->sequenceEnd() : AcDbHandle();
}

std::vector<AcDbObjectId> plat::ownedEntityIds(AcDbObjectId owner)
{
  const db::OwnedEntities* list = db::ownedListOf(db::peek(owner));
  return list != nullptr ? list->ids() : std::vector<AcDbObjectId>();
}

Acad::ErrorStatus plat::joinOwnerListWhileReading(AcDbObjectId owned)
{
  const AcDbObject* entity = AcDbEntity::cast(db::peek(owned));
  if (entity == nullptr)
    return Acad::eNotApplicable;
  // The owner is found through the entity's own owner id, which must therefore be set before this
  // call.
  AcDbObject* owner = db::peek(entity->ownerId());
  db::OwnedEntities* list = db::ownedListOf(owner);
  if (list == nullptr || !list->resident())
    return Acad::eNotApplicable;
  if (!db::listTakes(owner, entity))
    return Acad::eWrongObjectType;
  list->joinRead(owned);
  return Acad::eOk;
}

bool plat::ownedListTakes(AcDbObjectId owner, AcDbObjectId entity)
{
  AcDbObject* holder = db::peek(owner);
  const AcDbObject* member = AcDbEntity::cast(db::peek(entity));
  // The list test is not redundant: listTakes accepts a proxy before it looks at the owner, so
  // alone it would say yes for an owner that keeps no list.
  return member != nullptr && db::ownedListOf(holder) != nullptr && db::listTakes(holder, member);
}

void plat::setSequenceEndHandle(AcDbObjectId owner, const AcDbHandle& handle)
{
  if (db::OwnedEntities* list = db::ownedListOf(db::peek(owner)))
    list->setSequenceEnd(handle);
}

Acad::ErrorStatus plat::appendOwnedWhileReading(AcDbObjectId owner, AcDbObjectId owned)
{
  if (owner.isNull() || owned.isNull())
    return Acad::eNullObjectId;
  AcDbObject* ownerObject = plat::db::peek(owner);
  const AcDbObject* ownedObject = plat::db::peek(owned);
  if (ownerObject == nullptr || ownedObject == nullptr)
    return Acad::ePermanentlyErased;
  // The entity must already name this owner; the function completes the link from the owner's side
  // and does not create it.
  if (ownedObject->ownerId() != owner)
    return Acad::eInvalidOwnerObject;
  db::OwnedEntities* list = db::ownedListOf(ownerObject);
  if (list == nullptr)
    return Acad::eNotApplicable;
  // Polylines take the vertices that name them while these are read (one
  // they have not taken yet joins here); other entities naming a polyline
  // only name it.
  if (AcDb2dPolyline::cast(ownerObject) != nullptr) {
    // Stricter than listTakes, which would let a proxy through: only a real vertex joins here.
    if (AcDb2dVertex::cast(ownedObject) == nullptr)
      return Acad::eNotApplicable;
  } else if (AcDb3dPolyline::cast(ownerObject) != nullptr) {
    if (AcDb3dPolylineVertex::cast(ownedObject) == nullptr)
      return Acad::eNotApplicable;
  } else if (!db::listTakes(ownerObject, ownedObject)) {
    return Acad::eWrongObjectType;
  }
  // A repeated call for the same entity also ends in eOk, since appendRead ignores ids it has.
  list->appendRead(owned);
  return Acad::eOk;
}
