/*
 * Keeps named records in tables: a table holds an ordered list of record ids, and a name index
 * made from that list on demand answers getAt, has and the duplicate checks. A shared epoch
 * counter tells an index that it is out of date; index() then rebuilds it from the list before the
 * next lookup. Single renames and additions are followed in place, while reading a list or taking
 * back an addition raises the epoch. Iterators walk the table's ids in either direction and can
 * pass over erased ones. The typed tables at the end wrap the general methods and narrow the
 * record class.
 */
#include "db/dbsymtb.h"
#include "partread.h"

#include "acstring.h"
#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "dbimpl.h"
#include "dbnames.h"
#include "filer/dwgfiler.h"
#include "win/casefold.h"
#include "objectstate.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cwchar>
#include <unordered_map>
#include <utility>

// Records and tables in general; the records' own fields are in
// dbsymrec.cpp, blocks in dbblock.cpp.

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbSymbolTableRecord)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbSymbolTable)

namespace {

// Raised by the changes a table's name index cannot follow one by one:
// the object behind a record's id replaced or gone, a table's list read
// anew or taken back.
std::atomic<std::uint64_t> gSymbolEpoch{1};

// The null test comes first, so isErased() is asked of ids that name something.
bool live(const AcDbObjectId& id)
{
  return !id.isNull() && !id.isErased();
}

// Null when the record has no owner yet or its owner is not a symbol table; callers then skip the
// table's part, so a record can be named before it is added.
const AcDbSymbolTable* tableOf(const AcDbSymbolTableRecord* record)
{
  return AcDbSymbolTable::cast(plat::db::peek(record->ownerId()));
}

// The records every drawing needs cannot be erased.
bool isStandardRecord(const AcDbSymbolTableRecord* record)
{
  // A record outside any database plays no role in one, so nothing bars its erasure.
  const AcDbDatabase* db = record->database();
  if (db == nullptr)
    return false;
  const AcDbObjectId id = record->objectId();
  // Compared by id, not by name. Some of these are settings that change: a layer is held here
  // while it is the current one and, unless it is layer zero too, can be erased once another is
  // made current.
  return id == db->layerZero() || id == db->clayer() || id == db->byLayerLinetype() ||
         id == db->byBlockLinetype() || id == db->continuousLinetype() || id == db->modelSpaceId() ||
         id == db->paperSpaceId() || id == db->textstyle() || id == db->dimstyle() ||
         id == db->activeViewportId();
}

}  // namespace

// The counter is shared by all tables, so one call makes each table rebuild its index at its next
// lookup, not just the table that changed. Relaxed order suffices for the number itself but orders
// no other memory: it does not guard the lists or the indexes between threads.
void plat::db::noteSymbolChange()
{
  gSymbolEpoch.fetch_add(1, std::memory_order_relaxed);
}

// The records of a table by their names folded to lower case, each name
// with its records in table order, so that a lookup or an addition costs
// the same however many records the table has. Renaming a record moves it
// here; ids whose object is not there yet (a table read before its
// records) are placed when a lookup finds their object.
struct AcDbSymbolTable::NameIndex {
  // The shared counter starts at 1, so a new index with 0 here does not match it and is filled on
  // first use.
  std::uint64_t epoch = 0;  // of the names below; 0: none made
  // A name can have several ids because an erased record may share it with a live one; getAt
  // chooses among them.
  std::unordered_map<std::wstring, std::vector<AcDbObjectId>> names;
  // Tried again by index() on each call until their objects are there.
  std::vector<AcDbObjectId> unplaced;
  // The name last looked up, as it was asked for, and what it found (null:
  // nothing): a drawing read asks for the same few names again and again.
  // Every change of the names forgets it.
  std::wstring lastName;
  // Points at a vector inside names. Growth of the map leaves its elements where they are, but
  // erasing an entry or clearing the map ends them, so this may be used while lastKnown is true
  // and not otherwise.
  const std::vector<AcDbObjectId>* lastFound = nullptr;
  // Needed beside lastFound, since a null there is also the remembered answer for a name that no
  // record has.
  bool lastKnown = false;
  std::wstring asked;  // the name of the last lookup, folded (its room kept for the next)

  // The first test compares exactly, the map by folded name. Asking for "Walls" and then "WALLS"
  // misses the remembered name but folds to the same key and finds the same records. The pointer
  // returned holds until the names next change.
  const std::vector<AcDbObjectId>* find(const ACHAR* name)
  {
    if (lastKnown && std::wcscmp(lastName.c_str(), name) == 0)  // a name given holds no NUL
      return lastFound;
    asked.assign(name);
    for (wchar_t& c : asked)
      c = plat::foldCase(c);
    const auto at = names.find(asked);
    lastFound = at != names.end() ? &at->second : nullptr;
    lastName.assign(name);
    lastKnown = true;
    return lastFound;
  }

  // Appends, so a record placed later stands behind those that already have the name, whatever its
  // place in the table.
  void place(const std::wstring& name, const AcDbObjectId& id)
  {
    // Even a pure addition must forget the last lookup: it may have answered null for this very
    // name.
    lastKnown = false;
    names[plat::foldCase(name)].push_back(id);
  }
  // Takes id from under name; false when it is not there.
  bool take(const std::wstring& name, const AcDbObjectId& id)
  {
    // Cleared before anything is removed, as the entry that lastFound points at may be erased
    // below.
    lastKnown = false;
    const auto at = names.find(plat::foldCase(name));
    if (at == names.end())
      return false;
    auto& ids = at->second;
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end())
      return false;
    ids.erase(it);
    // An emptied entry goes too, so find() answers null for a name without records and names given
    // up do not pile up.
    if (ids.empty())
      names.erase(at);
    return true;
  }
};

// Records.

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

// Hands out a string made by newString, apart from the record's own buffer.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const
{
  assertReadEnabled();
  name = plat::db::newString(mName);
  return Acad::eOk;
}

// Points into the record's own buffer, so the pointer is good until the next rename and must not
// be freed.
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const
{
  assertReadEnabled();
  name = mName.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(AcString& name) const
{
  assertReadEnabled();
  name = mName.c_str();
  return Acad::eOk;
}

// Unlike the overloads above, it asserts no read access; index() and joinTableWhileReading name
// records this way that they have peeked at and not opened. The pointer ends with the next rename.
const ACHAR* AcDbSymbolTableRecord::getName() const
{
  return mName.c_str();
}

// All refusals come before the change, so a record whose new name is turned down keeps its old
// one. Missing write access is answered with a status here, ahead of the assertion further down.
Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name)
{
  if (name == nullptr || *name == 0)
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Finding the record itself is no clash: changing "walls" to "Walls" looks up the same folded
  // name, gets this record's own id and goes through. A record without a table has no names to
  // clash with.
  if (const AcDbSymbolTable* table = tableOf(this)) {
    AcDbObjectId other;
    if (table->getAt(name, other) == Acad::eOk && other != objectId())
      return Acad::eDuplicateRecordName;
  }
  assertWriteEnabled();
  rename(name);
  return Acad::eOk;
}

// For names read from a file: no duplicate check and no refusal. A null becomes the empty name,
// which setName would not take.
void AcDbSymbolTableRecord::setFiledName(const ACHAR* name)
{
  rename(name != nullptr ? name : L"");
}

// All changes of mName in this file come through here, so the table's index can follow them.
void AcDbSymbolTableRecord::rename(std::wstring name)
{
  // After the swap the parameter holds the old name, which the table needs to find the index
  // entry. Renaming "A" to "B" calls renamed(id, "A", "B").
  std::swap(mName, name);
  if (const AcDbSymbolTable* table = tableOf(this))
    table->renamed(objectId(), name, mName);
}

// Goes by the bar in the name alone: "plan|walls" is dependent, "walls" is not.
bool AcDbSymbolTableRecord::isDependent() const
{
  return mName.find(L'|') != std::wstring::npos;
}

bool AcDbSymbolTableRecord::isResolved() const
{
  return true;
}

// Bars erasing but not the way back: with erasing false the standard records go straight to the
// base class.
Acad::ErrorStatus AcDbSymbolTableRecord::subErase(Adesk::Boolean erasing)
{
  if (erasing && isStandardRecord(this))
    return Acad::eCannotBeErasedByCaller;
  return AcDbObject::subErase(erasing);
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
  // The base part comes first, then the name, in the order dwgOutFields writes them. If either
  // read fails, the record keeps the name it had.
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    AcString name;
    if ((es = filer->readString(name)) != Acad::eOk)
      return es;
    // Through rename rather than into mName, so that an index which already has this record under
    // its earlier name moves it.
    rename(name.kwszPtr());
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The result of the write is taken from filerStatus() below.
  filer->writeString(mName.c_str());
  return filer->filerStatus();
}

// Tables.

AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;

// A live record wins over erased ones, even with getErased set. recordId is nulled before the
// first check, so every failure leaves it null.
Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& recordId, bool getErased) const
{
  assertReadEnabled();
  recordId.setNull();
  if (name == nullptr)
    return Acad::eInvalidInput;
  AcDbObjectId erased;
  if (const std::vector<AcDbObjectId>* named = recordsNamed(name)) {
    for (const AcDbObjectId& id : *named) {
      if (live(id)) {
        recordId = id;
        return Acad::eOk;
      }
      // Each erased record replaces the one before, so of several the last under the name is given
      // back, and that only if no live one turns up.
      erased = id;
    }
  }
  if (getErased && !erased.isNull()) {
    recordId = erased;
    return Acad::eOk;
  }
  return Acad::eKeyNotFound;
}

// Brings the index up to date and returns it; lookups come through here. It works in two steps: a
// full rebuild when the epoch has moved, then a try at the ids still waiting for their objects.
AcDbSymbolTable::NameIndex& AcDbSymbolTable::index() const
{
  // Read once, before the names are gathered. Should a change be noted during the rebuild, the
  // index keeps the older number and the next call rebuilds it again.
  const std::uint64_t epoch = gSymbolEpoch.load(std::memory_order_relaxed);
  if (!mIndex)
    mIndex = std::make_unique<NameIndex>();
  NameIndex& index = *mIndex;
  if (index.epoch != epoch) {
    index.names.clear();
    index.unplaced.clear();
    // Clearing the map has ended the vector that lastFound may point at.
    index.lastKnown = false;
    for (const AcDbObjectId& id : mRecords)
      if (const auto* record = AcDbSymbolTableRecord::cast(plat::db::peek(id)))
        index.place(record->getName(), id);
      else
        index.unplaced.push_back(id);
    index.epoch = epoch;
  }
  // Records that have come since: their names now count.
  if (index.unplaced.empty())
    return index;
  // Places and drops in one pass; remove_if asks once for each id, so none is placed twice. With
  // A, B and C waiting and just B's object there, B goes under its name while A and C stay for the
  // next call.
  const auto came = std::remove_if(index.unplaced.begin(), index.unplaced.end(), [&index](const AcDbObjectId& id) {
    const auto* record = AcDbSymbolTableRecord::cast(plat::db::peek(id));
    if (record != nullptr)
      index.place(record->getName(), id);
    return record != nullptr;
  });
  index.unplaced.erase(came, index.unplaced.end());
  return index;
}

// The vector belongs to the index: use it before anything renames, adds or rebuilds. Null means
// that no record has the name.
const std::vector<AcDbObjectId>* AcDbSymbolTable::recordsNamed(const ACHAR* name) const
{
  return index().find(name);
}

// An index that is out of date is left alone, since its rebuild will read the new name anyway.
// When take() finds nothing, the id may still be unplaced; placing it here would enter it a second
// time once index() gets to it.
void AcDbSymbolTable::renamed(const AcDbObjectId& id, const std::wstring& before, const std::wstring& after) const
{
  if (mIndex && mIndex->epoch == gSymbolEpoch.load(std::memory_order_relaxed) && mIndex->take(before, id))
    mIndex->place(after, id);
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                         bool openErased) const
{
  // Null until the open succeeds, so a failed lookup or open leaves the caller no stale pointer.
  // openErased serves both steps: finding an erased record and opening it.
  record = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(name, id, openErased);
  if (es != Acad::eOk)
    return es;
  AcDbObject* object = nullptr;
  es = acdbOpenAcDbObject(object, id, mode, openErased);
  if (es == Acad::eOk)
    record = AcDbSymbolTableRecord::cast(object);
  return es;
}

// Adds a record to a table's list without opening either, for use during a read. The record must
// be of the table's class, not yet in its list, and named. The owner is not set here.
Acad::ErrorStatus plat::joinTableWhileReading(AcDbObjectId tableId, AcDbObjectId recordId)
{
  auto* table = AcDbSymbolTable::cast(plat::db::peek(tableId));
  const auto* record = AcDbSymbolTableRecord::cast(plat::db::peek(recordId));
  if (table == nullptr || record == nullptr || !record->isKindOf(table->recordClass()))
    return Acad::eWrongObjectType;
  // Asks the list itself, not the index, so the id is found whatever name it stands under; the
  // cost grows with the table.
  if (std::find(table->mRecords.begin(), table->mRecords.end(), recordId) != table->mRecords.end())
    return Acad::eAlreadyInDb;
  const ACHAR* name = record->getName();
  if (name == nullptr || *name == L'\0')
    return Acad::eInvalidInput;
  // An erased record may come in under a name that is taken, since getAt prefers the live one.
  if (!record->isErased() && table->has(name))
    return Acad::eDuplicateRecordName;
  // The index is not told of this id directly; raising the epoch has it read the list again.
  table->mRecords.push_back(recordId);
  plat::db::noteSymbolChange();
  return Acad::eOk;
}

bool AcDbSymbolTable::has(const ACHAR* name) const
{
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

// Looks among the records that share this record's name instead of walking the whole list. An
// erased record is answered with false even though its id is still listed.
bool AcDbSymbolTable::has(AcDbObjectId id) const
{
  assertReadEnabled();
  const auto* record = AcDbSymbolTableRecord::cast(plat::db::peek(id));
  if (record == nullptr)
    return false;  // a live record has its object
  const std::vector<AcDbObjectId>* named = recordsNamed(record->getName());
  return named != nullptr && std::find(named->begin(), named->end(), id) != named->end() && live(id);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record)
{
  AcDbObjectId id;
  return add(id, record);
}

// Takes a record that is in no database yet, which then joins the table's own, or one already in
// that database but not live in this table. recordId is null from the start and set at the very
// end, so it names a record on success alone.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record)
{
  recordId.setNull();
  if (record == nullptr)
    return Acad::eNullObjectPointer;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  AcRxClass* cls = recordClass();
  // The typed tables override recordClass(), so a layer table refuses a linetype record here.
  if (cls != nullptr && !record->isKindOf(cls))
    return Acad::eWrongObjectType;
  const ACHAR* name = record->getName();
  if (name == nullptr || *name == 0)
    return Acad::eInvalidInput;
  if (has(name))
    return Acad::eDuplicateRecordName;
  if (record->database() == nullptr) {
    Acad::ErrorStatus es = db->addAcDbObject(record);
    if (es != Acad::eOk)
      return es;
  } else if (record->database() != db) {
    return Acad::eWrongDatabase;
  } else if (has(record->objectId())) {
    return Acad::eAlreadyInDb;
  }
  // Comes after addAcDbObject, which gives a new record its place in the database, and before the
  // id enters the list. From here on tableOf(record) leads to this table.
  Acad::ErrorStatus es = record->setOwnerId(objectId());
  if (es != Acad::eOk)
    return es;
  // Says how to take the addition back, and is noted before the list changes. The lambda holds the
  // stub alone and gets the table handed in, so it depends on neither this nor record. Taking back
  // raises the epoch because the index would otherwise keep the id.
  AcDbStub* added = record->objectId();
  plat::db::notePartialWrite(this, [added](AcDbObject* object) {
    if (auto* table = AcDbSymbolTable::cast(object)) {
      plat::db::takeBackLast(table->mRecords, added);
      plat::db::noteSymbolChange();
    }
  });
  mRecords.push_back(record->objectId());
  // A current index gets just the new name, so a long run of additions does not rebuild it each
  // time while the epoch stands still. An index out of date is skipped: its rebuild finds the id
  // in mRecords.
  if (mIndex && mIndex->epoch == gSymbolEpoch.load(std::memory_order_relaxed))
    mIndex->place(name, record->objectId());
  recordId = record->objectId();
  return Acad::eOk;
}

// The iterator is allocated here and is the caller's to delete.
Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const
{
  iterator = new AcDbSymbolTableIterator(this);
  iterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

// The list itself, in table order and with the ids of erased records still in it.
const std::vector<AcDbObjectId>& AcDbSymbolTable::recordIds() const
{
  return mRecords;
}

// The class a record must be of to enter; add and joinTableWhileReading ask for it. The plain
// table takes any symbol table record.
AcRxClass* AcDbSymbolTable::recordClass() const
{
  return AcDbSymbolTableRecord::desc();
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
      return es;
    if (count < 0)
      return Acad::eDwgObjectImproperlyRead;
    // Gathered aside, so a read that fails midway leaves the table's own list as it was. The
    // vector grows with the ids really read and not by the count given.
    std::vector<AcDbObjectId> records;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcDbHardOwnershipId id;
      if ((es = filer->readHardOwnershipId(&id)) != Acad::eOk)
        return es;
      // Null ids are dropped, so the list can be shorter than the count: three ids read, one of
      // them null, make two records.
      if (!id.isNull())
        records.push_back(id);
    }
    mRecords = std::move(records);
    // The objects behind these ids may come later; the rebuilt index keeps such ids unplaced until
    // then.
    plat::db::noteSymbolChange();
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The count covers erased records too, as the loop writes every id in the list. Table order is
  // kept and comes back on reading.
  filer->writeInt32(static_cast<Adesk::Int32>(mRecords.size()));
  for (const AcDbObjectId& id : mRecords)
    filer->writeHardOwnershipId(id);
  return filer->filerStatus();
}

// Iterator.

AcDbSymbolTableIterator::AcDbSymbolTableIterator(const AcDbSymbolTable* table) : mIds(table->recordIds()) {}

// Stays where it is on a live id, otherwise moves on to the next live one in the given direction.
// With live, erased, erased, live it goes from 1 to 3 forward and to 0 backward. Finding none, it
// ends at the size or at -1, both of which done() knows.
void AcDbSymbolTableIterator::skip(bool forward)
{
  // The range tests must stand before live(), which reads mIds at the position.
  while (mPos >= 0 && mPos < static_cast<long>(mIds.size()) && !live(mIds[static_cast<size_t>(mPos)]))
    mPos += forward ? 1 : -1;
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted)
{
  // An empty table is done at once either way: 0 is not below the size 0, and from the end the
  // position is -1.
  mPos = atBeginning ? 0 : static_cast<long>(mIds.size()) - 1;
  if (skipDeleted)
    skip(atBeginning);
}

bool AcDbSymbolTableIterator::done() const
{
  return mPos < 0 || mPos >= static_cast<long>(mIds.size());
}

// Once past an end it no longer moves, not even back; start or seek sets it on the list again.
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted)
{
  if (done())
    return;
  mPos += forward ? 1 : -1;
  if (skipDeleted)
    skip(forward);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const
{
  if (done()) {
    id.setNull();
    return Acad::eNotApplicable;
  }
  id = mIds[static_cast<size_t>(mPos)];
  return Acad::eOk;
}

// Past the end it returns eNotApplicable with a null record. When erased ids are not skipped, the
// iterator can stand on one, and openErased then decides about opening it.
Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErased) const
{
  record = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getRecordId(id);
  if (es != Acad::eOk)
    return es;
  AcDbObject* object = nullptr;
  es = acdbOpenAcDbObject(object, id, mode, openErased);
  if (es == Acad::eOk)
    record = AcDbSymbolTableRecord::cast(object);
  return es;
}

// Goes to the id even if its record is erased. An id not in the list leaves the position
// unchanged.
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id)
{
  for (size_t i = 0; i < mIds.size(); ++i) {
    if (mIds[i] == id) {
      mPos = static_cast<long>(i);
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(const AcDbSymbolTableRecord* record)
{
  return record != nullptr ? seek(record->objectId()) : Acad::eNullObjectPointer;
}

// The typed tables.

#define ACDB_DEFINE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                                   \
  ACRX_DEFINE_PLATFORM_MEMBERS(TABLE)                                                                      \
  TABLE::TABLE() = default;                                                                                \
  TABLE::~TABLE() = default;                                                                               \
  Acad::ErrorStatus TABLE::getAt(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode, bool openErased) \
      const                                                                                                \
  {                                                                                                        \
    AcDbSymbolTableRecord* found = nullptr;                                                                \
    Acad::ErrorStatus es = AcDbSymbolTable::getAt(name, found, mode, openErased);                          \
    record = static_cast<RECORD*>(found);                                                                  \
    return es;                                                                                             \
  }                                                                                                        \
  Acad::ErrorStatus TABLE::add(RECORD* record) { return AcDbSymbolTable::add(record); }                    \
  Acad::ErrorStatus TABLE::add(AcDbObjectId& recordId, RECORD* record)                                     \
  {                                                                                                        \
    return AcDbSymbolTable::add(recordId, record);                                                         \
  }                                                                                                        \
  Acad::ErrorStatus TABLE::newIterator(ITERATOR*& iterator, bool atBeginning, bool skipDeleted) const      \
  {                                                                                                        \
    iterator = new ITERATOR(this);                                                                         \
    iterator->start(atBeginning, skipDeleted);                                                             \
    return Acad::eOk;                                                                                      \
  }                                                                                                        \
  AcRxClass* TABLE::recordClass() const { return RECORD::desc(); }                                         \
  Acad::ErrorStatus ITERATOR::getRecord(RECORD*& record, AcDb::OpenMode mode, bool openErased) const       \
  {                                                                                                        \
    AcDbSymbolTableRecord* found = nullptr;                                                                \
    Acad::ErrorStatus es = AcDbSymbolTableIterator::getRecord(found, mode, openErased);                    \
    record = static_cast<RECORD*>(found);                                                                  \
    return es;                                                                                             \
  }

// In each typed table the static_casts rest on its records being of the RECORD class, which add
// and joinTableWhileReading check through recordClass(). A new typed table needs a line here.
ACDB_DEFINE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
ACDB_DEFINE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
ACDB_DEFINE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
ACDB_DEFINE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
ACDB_DEFINE_SYMBOL_TABLE(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
ACDB_DEFINE_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
ACDB_DEFINE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)
ACDB_DEFINE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)
ACDB_DEFINE_SYMBOL_TABLE(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)
