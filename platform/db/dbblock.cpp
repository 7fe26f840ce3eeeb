/*
 * Keeps a block's ordered list of entity ids, along with its base point, layout, path, comments,
 * framing handles and the references made to it. An ordinary append sets the entity's owner, notes
 * how to undo the step and then extends the list; the helpers used while reading go through that
 * same append or, when nothing could notice, push the id directly. Filing writes and reads the
 * fields in one fixed order, so the two filer methods must change together. Iterators walk the ids
 * by position and can pass over erased ones.
 */
#include "acstring.h"
#include "partread.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "dbnames.h"
#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "filer/reserveitems.h"
#include "framinghandle.h"
#include "objectstate.h"

#include <algorithm>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbBlockTableRecord)

namespace {
bool live(const AcDbObjectId& id)
{
  return !id.isNull() && !id.isErased();
}
}  // namespace

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity)
{
  AcDbObjectId id;
  return appendAcDbEntity(id, entity);
}

// Takes an entity that is in no database yet, or one already in this database that has no owner.
// On every failure entityId is left null, as it is set only once the id is on the list.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity)
{
  entityId.setNull();
  if (entity == nullptr)
    return Acad::eNullEntityPointer;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (entity->database() != nullptr) {
    if (entity->database() != db)
      return Acad::eWrongDatabase;
    if (!entity->ownerId().isNull())
      return Acad::eAlreadyInDb;
  } else {
    Acad::ErrorStatus es = db->addAcDbObject(entity);
    if (es != Acad::eOk)
      return es;
  }
  Acad::ErrorStatus es = entity->setOwnerId(objectId());
  if (es != Acad::eOk)
    return es;
  // Appending records only the appended id for cancel and undo: a block
  // holding many entities is not imaged for each one.
  AcDbStub* appended = entity->objectId();
  // The step captures the stub rather than the entity pointer, so undoing it does not depend on
  // the entity object still being at the same address.
  plat::db::notePartialWrite(this, [appended](AcDbObject* object) {
    if (auto* block = AcDbBlockTableRecord::cast(object))
      plat::db::takeBackLast(block->mEntities, appended);
  });
  mEntities.push_back(entity->objectId());
  entityId = entity->objectId();
  return Acad::eOk;
}

namespace {

// Whether appending to the block while reading may skip opening it: an
// open, an append and a close of it would tell no one anything, record
// nothing for undo and leave nothing behind but the appended id.
bool quietAppend(const AcDbStub* blockStub, const AcDbEntity* entity)
{
  // The quick path writes straight into the block's object, so that object must already be in
  // memory and not erased.
  if (blockStub == nullptr || blockStub->gone() || blockStub->erased() || blockStub->object == nullptr)
    return false;
  AcDbDatabase* db = blockStub->database();
  if (db == nullptr || entity == nullptr || entity->database() != db)
    return false;
  const AcDbObject* block = blockStub->object;
  if (block->isA() != AcDbBlockTableRecord::desc())
    return false;  // a derived class may hook into the open
  const AcDbObject::State& st = plat::db::stateOf(block);
  if (st.writer || st.readers > 0 || st.notifiers > 0 || st.txReads > 0 || st.notifying || st.hasRare)
    return false;  // held open, watched, or with cancel state or extension data to mind
  if (!plat::db::stateOf(entity).reading)
    return false;
  // Database reactors would expect to hear of the append, and change recording would need an undo
  // step, so either one forces the full open.
  const auto& impl = plat::db::implOf(db);
  return !impl.destroying && impl.reactors.empty() && !impl.recordingChanges();
}

}  // namespace

// Both paths end with the block as the entity's owner and its id last on the list. The slow one
// opens the block for write and uses the ordinary append.
Acad::ErrorStatus plat::appendToBlockWhileReading(AcDbObjectId blockId, AcDbEntity* entity)
{
  AcDbStub* blockStub = blockId;
  if (!quietAppend(blockStub, entity)) {
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
    if (es != Acad::eOk)
      return es;
    // appendAcDbEntity answers eAlreadyInDb for an entity of this database that still has an
    // owner, so the owner is cleared first.
    plat::setOwnerWhileReading(entity, AcDbObjectId());
    es = block->appendAcDbEntity(entity);
    block->close();
    return es;
  }
  // The static cast holds because quietAppend has checked that the object exists and is of exactly
  // this class.
  auto* block = static_cast<AcDbBlockTableRecord*>(blockStub->object);
  plat::db::stateOf(entity).owner = AcDbObjectId();
  const Acad::ErrorStatus es = entity->setOwnerId(blockId);
  if (es != Acad::eOk)
    return es;
  // No undo step is noted, since quietAppend has ruled out a database that is recording changes.
  block->mEntities.push_back(entity->objectId());
  // What opening and closing the block would have left.
  AcDbObject::State& st = plat::db::stateOf(block);
  st.isNew = false;
  st.idsInFlux = false;
  st.modified = st.modifiedGraphics = st.modifiedXData = st.eraseToggled = false;
  return Acad::eOk;
}

// Returns the ids that changed blocks, in source order; the others stay with the source in their
// old order. With ids A, B and C where B is erased, A and C are returned and B is kept. The result
// is also empty when either block cannot be opened.
std::vector<AcDbObjectId> plat::moveEntitiesWhileReading(AcDbObjectId from, AcDbObjectId to)
{
  std::vector<AcDbObjectId> moved;
  if (from == to)
    return moved;
  AcDbBlockTableRecord* source = nullptr;
  AcDbBlockTableRecord* target = nullptr;
  // The last argument lets an erased source be opened and emptied; the target gets no such
  // allowance.
  if (acdbOpenObject(source, from, AcDb::kForWrite, true) != Acad::eOk)
    return moved;
  if (acdbOpenObject(target, to, AcDb::kForWrite) != Acad::eOk) {
    source->close();
    return moved;
  }
  std::vector<AcDbObjectId> kept;
  for (const AcDbObjectId& id : source->mEntities) {
    AcDbEntity* entity = nullptr;
    if (id.isErased() || acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) {
      kept.push_back(id);
      continue;
    }
    // The append below refuses an entity that has an owner, so it must be released from the source
    // first.
    entity->setOwnerId(AcDbObjectId::kNull);
    if (target->appendAcDbEntity(entity) == Acad::eOk) {
      moved.push_back(id);
    } else {
      // The target did not take it, so the source becomes its owner again and its id stays on the
      // source's list.
      entity->setOwnerId(from);
      kept.push_back(id);
    }
    entity->close();
  }
  // The list is replaced only now because the loop above walks it; changing it there would
  // invalidate the walk.
  source->mEntities = std::move(kept);
  target->close();
  source->close();
  return moved;
}

// The iterator is allocated here and belongs to the caller, who must delete it.
Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const
{
  iterator = new AcDbBlockTableRecordIterator(this);
  iterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

AcDbObjectId AcDbBlockTableRecord::getLayoutId() const
{
  return mLayout;
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId layoutId)
{
  assertWriteEnabled();
  mLayout = layoutId;
  return Acad::eOk;
}

Adesk::Boolean AcDbBlockTableRecord::isLayout() const
{
  return mLayout.isNull() ? Adesk::kFalse : Adesk::kTrue;
}

// Model and paper space names also begin with an asterisk but do not count as anonymous. The rfind
// calls with position 0 test for a prefix, so *Paper_Space3 gives false just as *Paper_Space does,
// while *U12 gives true.
Adesk::Boolean AcDbBlockTableRecord::isAnonymous() const
{
  const std::wstring name = plat::db::foldName(getName());
  if (name.empty() || name[0] != L'*')
    return Adesk::kFalse;
  const bool layoutBlock = name.rfind(plat::db::foldName(ACDB_MODEL_SPACE), 0) == 0 ||
                           name.rfind(plat::db::foldName(ACDB_PAPER_SPACE), 0) == 0;
  return layoutBlock ? Adesk::kFalse : Adesk::kTrue;
}

Adesk::Boolean AcDbBlockTableRecord::isFromExternalReference() const
{
  return mPathName.empty() ? Adesk::kFalse : Adesk::kTrue;
}

Adesk::Boolean AcDbBlockTableRecord::isFromOverlayReference() const
{
  return Adesk::kFalse;
}

Adesk::Boolean AcDbBlockTableRecord::hasAttributeDefinitions() const
{
  // The class is looked up by name and compared with the class each id reports, so no entity is
  // opened. If the class is not registered the answer is false.
  AcRxClass* attdef = plat::rxFindClass(L"AcDbAttributeDefinition");
  if (attdef == nullptr)
    return Adesk::kFalse;
  for (const AcDbObjectId& id : mEntities) {
    AcRxClass* cls = id.objectClass();
    if (live(id) && cls != nullptr && cls->isDerivedFrom(attdef))
      return Adesk::kTrue;
  }
  return Adesk::kFalse;
}

AcGePoint3d AcDbBlockTableRecord::origin() const
{
  return mOrigin;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin)
{
  assertWriteEnabled();
  mOrigin = origin;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::pathName(const ACHAR*& path) const
{
  // The pointer leads into mPathName itself, so it holds only until the path is changed or the
  // block is destroyed.
  path = mPathName.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const ACHAR* path)
{
  assertWriteEnabled();
  // A null path is stored as an empty one, after which isFromExternalReference answers false.
  mPathName = path != nullptr ? path : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::comments(const ACHAR*& comments) const
{
  comments = mComments.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* comments)
{
  assertWriteEnabled();
  mComments = comments != nullptr ? comments : L"";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(AcArray<AcDbObjectId>& ids, bool, bool) const
{
  // The caller's array is emptied first. Erased references stay on mReferences and are only
  // filtered out here, so one that is unerased shows up again.
  ids.setLogicalLength(0);
  for (const AcDbObjectId& id : mReferences)
    if (live(id))
      ids.append(id);
  return Acad::eOk;
}

// This is the live list, not a copy: an append during a walk over it can invalidate the caller's
// iterators.
const std::vector<AcDbObjectId>& AcDbBlockTableRecord::entityIds() const
{
  return mEntities;
}

// Erasing a block erases its entities with it.
Acad::ErrorStatus AcDbBlockTableRecord::subErase(Adesk::Boolean erasing)
{
  // The record itself goes first; if the base class refuses, no entity is touched.
  Acad::ErrorStatus es = AcDbSymbolTableRecord::subErase(erasing);
  if (es != Acad::eOk)
    return es;
  for (const AcDbObjectId& id : mEntities) {
    AcDbObject* entity = nullptr;
    bool opened = false;
    // An entity that cannot be opened is passed over and does not make the whole erase fail.
    if (plat::db::openForPlatformWrite(id, entity, opened) != Acad::eOk)
      continue;
    // The same loop serves unerasing. Entities already in the wanted state are left alone, so
    // erase is not called on them a second time.
    if (entity->isErased() != (erasing != Adesk::kFalse))
      entity->erase(erasing);
    // Only an open made by this loop is closed here; an entity that was already open stays open
    // for its holder.
    if (opened)
      entity->close();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
  // The base point is read straight into its member, but the other fields read here wait in locals
  // until the whole list has come in. A failure in the list thus leaves the old path, comments,
  // layout and entities in place.
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    AcString path;
    AcString comments;
    AcDbSoftPointerId layout;
    Adesk::Int32 count = 0;
    // A base point that is no place is mended once the drawing is read.
    plat::readPointAsFiled(filer, &mOrigin);
    filer->readString(path);
    filer->readString(comments);
    filer->readSoftPointerId(&layout);
    AcDbHandle begin, end;
    plat::db::readFramingHandle(filer, begin);
    plat::db::readFramingHandle(filer, end);
    if ((es = filer->readInt32(&count)) != Acad::eOk)
      return es;
    // This must come before the cast to size_t, where -1 would turn into an enormous count.
    if (count < 0)
      return Acad::eDwgObjectImproperlyRead;
    std::vector<AcDbObjectId> entities;
    // Room for the count as far as the record's items can back it (each takes
    // at least two bytes), so that a damaged one cannot make too much.
    std::size_t left = 0;
    // A count of 1000000 with 300 bytes left reserves room for 150 ids; when the filer cannot
    // tell, the limit is 65536. This bounds only the reservation, and the vector still grows if
    // more ids are read.
    entities.reserve(std::min<std::size_t>(static_cast<std::size_t>(count),
                                           plat::peekBytesLeft(filer, left) ? left / 2 : std::size_t(1) << 16));
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcDbHardOwnershipId id;
      if ((es = filer->readHardOwnershipId(&id)) != Acad::eOk)
        return es;
      // Null ids are dropped, so the list can end up shorter than the filed count.
      if (!id.isNull())
        entities.push_back(id);
    }
    mPathName = path.kwszPtr();
    mComments = comments.kwszPtr();
    mLayout = layout;
    mEntities = std::move(entities);
    // Other kinds of filer still have to read both handles to stay in step with the data, but the
    // block keeps the ones it had.
    if (filer->filerType() == AcDb::kFileFiler) {
      mBeginHandle = begin;
      mEndHandle = end;
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writePoint3d(mOrigin);
  filer->writeString(mPathName.c_str());
  filer->writeString(mComments.c_str());
  filer->writeSoftPointerId(mLayout);
  plat::db::writeFramingHandle(filer, mBeginHandle);
  plat::db::writeFramingHandle(filer, mEndHandle);
  filer->writeInt32(static_cast<Adesk::Int32>(mEntities.size()));
  // An id is a tag and eight bytes.
  plat::reserveItems(filer, 9 * mEntities.size());
  for (const AcDbObjectId& id : mEntities)
    filer->writeHardOwnershipId(id);
  return filer->filerStatus();
}

void plat::blockFramingHandles(AcDbObjectId blockId, AcDbHandle& begin, AcDbHandle& end)
{
  // The block is looked at without being opened. Where the id leads to no block, both results are
  // default handles.
  const auto* block = AcDbBlockTableRecord::cast(plat::db::peek(blockId));
  begin = block != nullptr ? block->mBeginHandle : AcDbHandle();
  end = block != nullptr ? block->mEndHandle : AcDbHandle();
}

void plat::setBlockFramingHandles(AcDbObjectId blockId, const AcDbHandle& begin, const AcDbHandle& end)
{
  if (auto* block = AcDbBlockTableRecord::cast(plat::db::peek(blockId))) {
    block->mBeginHandle = begin;
    block->mEndHandle = end;
  }
}

// Keeps each reference on the list at most once. Adding one twice or removing one that is absent
// changes nothing and still returns eOk. The list is edited without opening the block, so no undo
// step is noted here.
Acad::ErrorStatus plat::registerBlockReference(AcDbObjectId blockId, AcDbObjectId referenceId, bool add)
{
  auto* block = AcDbBlockTableRecord::cast(plat::db::peek(blockId));
  if (block == nullptr)
    return blockId.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
  if (referenceId.isNull())
    return Acad::eNullObjectId;
  auto& list = block->mReferences;
  const auto it = std::find(list.begin(), list.end(), referenceId);
  if (add && it == list.end())
    list.push_back(referenceId);
  else if (!add && it != list.end())
    list.erase(it);
  return Acad::eOk;
}

// Iterator.

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* block)
    : mBlock(const_cast<AcDbBlockTableRecord*>(block)), mIds(block->entityIds())
{
}

void AcDbBlockTableRecordIterator::skip(bool forward)
{
  // Stops at a live id or just outside the list, at -1 or at the size, which done() recognizes.
  // That is why mPos must be signed.
  while (mPos >= 0 && mPos < static_cast<long>(mIds.size()) && !live(mIds[static_cast<size_t>(mPos)]))
    mPos += forward ? 1 : -1;
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted)
{
  // For an empty list this gives 0 or -1, and done() is true for both.
  mPos = atBeginning ? 0 : static_cast<long>(mIds.size()) - 1;
  if (skipDeleted)
    skip(atBeginning);
}

bool AcDbBlockTableRecordIterator::done() const
{
  return mPos < 0 || mPos >= static_cast<long>(mIds.size());
}

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted)
{
  // Once past either end the iterator stays there, even if asked to step the other way; start or
  // seek sets it going again.
  if (done())
    return;
  mPos += forward ? 1 : -1;
  if (skipDeleted)
    skip(forward);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& entityId) const
{
  if (done()) {
    entityId.setNull();
    return Acad::eNotApplicable;
  }
  entityId = mIds[static_cast<size_t>(mPos)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const
{
  entity = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getEntityId(id);
  if (es != Acad::eOk)
    return es;
  return acdbOpenAcDbEntity(entity, id, mode, openErasedEntity);
}

// Erased ids can be found too, as liveness is not checked. When the id is absent the position does
// not move.
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id)
{
  for (size_t i = 0; i < mIds.size(); ++i) {
    if (mIds[i] == id) {
      mPos = static_cast<long>(i);
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(const AcDbEntity* entity)
{
  return entity != nullptr ? seek(entity->objectId()) : Acad::eNullEntityPointer;
}
