/*
 * Keeps named objects in mEntries, a map from the folded name to an entry holding the name as
 * given and the object's id. Erasing an object leaves its entry in the map; lookups, counts and
 * iteration filter such entries through live(), while filing and subErase work on the whole map.
 * setAt and remove keep the object's owner in step with the map, and both refuse a dictionary not
 * open for write. Iterators walk their own copy of the entries.
 */
#include "db/dbdict.h"
#include "partread.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "dbnames.h"
#include "filer/dwgfiler.h"
#include "objectstate.h"

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbDictionary)

using plat::db::foldName;

namespace {
// Tested at each lookup rather than once, since an object can be erased after its entry was made.
bool live(const AcDbObjectId& id)
{
  return !id.isNull() && !id.isErased();
}
}  // namespace

AcDbDictionary::AcDbDictionary() = default;

AcDbDictionary::~AcDbDictionary() = default;

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const
{
  entryObj = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(entryName, id);
  if (es != Acad::eOk)
    return es;
  return acdbOpenAcDbObject(entryObj, id, mode);
}

// entryId is nulled before anything can fail, so a caller that ignores the status, as bindRoots
// does, ends with a null id and not a stale one.
Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObjectId& entryId) const
{
  assertReadEnabled();
  entryId.setNull();
  if (entryName == nullptr)
    return Acad::eInvalidInput;
  const auto it = mEntries.find(foldName(entryName));
  if (it == mEntries.end() || !live(it->second.id))
    return Acad::eKeyNotFound;
  entryId = it->second.id;
  return Acad::eOk;
}

// Walks the whole map, as there is no index by id. An object filed under several names gives the
// first in folded-key order.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId objId, std::wstring& name) const
{
  assertReadEnabled();
  for (const auto& entry : mEntries) {
    if (entry.second.id == objId && live(objId)) {
      name = entry.second.name;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId objId, ACHAR*& name) const
{
  name = nullptr;
  std::wstring found;
  Acad::ErrorStatus es = nameAt(objId, found);
  if (es == Acad::eOk)
    name = plat::db::newString(found);
  return es;
}

bool AcDbDictionary::has(const ACHAR* entryName) const
{
  AcDbObjectId id;
  return getAt(entryName, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId objId) const
{
  std::wstring name;
  return nameAt(objId, name) == Acad::eOk;
}

// Counts live entries only, so it can be less than mEntries.size(): three entries with one erased
// give 2.
Adesk::UInt32 AcDbDictionary::numEntries() const
{
  assertReadEnabled();
  Adesk::UInt32 n = 0;
  for (const auto& entry : mEntries)
    if (live(entry.second.id))
      ++n;
  return n;
}

// Files newValue under srchKey, adding it to the database if it has none and taking over its
// ownership. An object that loses its name here is erased if this dictionary owns it; to keep it,
// call remove first, as ensureEntry does.
Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId)
{
  retObjId.setNull();
  if (srchKey == nullptr || *srchKey == 0)
    return Acad::eInvalidInput;
  if (newValue == nullptr)
    return Acad::eNullObjectPointer;
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNoDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (newValue->database() != nullptr && newValue->database() != db)
    return Acad::eWrongDatabase;
  // A dictionary cannot be its own entry: it would become its own owner.
  if (newValue->objectId() == objectId())
    return Acad::eInvalidInput;
  const std::wstring key = foldName(srchKey);
  const auto it = mEntries.find(key);
  // Without this return, setting an object again under its own name would reach the replacement
  // step below and erase that very object. The spelling first stored stays.
  if (it != mEntries.end() && it->second.id == newValue->objectId() && !newValue->objectId().isNull()) {
    retObjId = it->second.id;
    return Acad::eOk;
  }
  // The object needs an id before it can be entered, and a failure here leaves the map as it was.
  if (newValue->database() == nullptr) {
    Acad::ErrorStatus es = db->addAcDbObject(newValue);
    if (es != Acad::eOk)
      return es;
  }
  assertWriteEnabled();
  if (it != mEntries.end() && live(it->second.id)) {
    // The entry's old object goes: it is replaced, and erased where the
    // dictionary owns it (an entry may name what it does not own).
    AcDbObject* old = nullptr;
    bool opened = false;
    if (plat::db::openForPlatformWrite(it->second.id, old, opened) == Acad::eOk) {
      if (old->ownerId() == objectId())
        old->erase();
      // An object that was already open belongs to whoever opened it, so only an open made here is
      // closed.
      if (opened)
        old->close();
    }
  }
  Acad::ErrorStatus es = newValue->setOwnerId(objectId());
  if (es != Acad::eOk)
    return es;
  // Also overwrites an entry left by an erased object, which the step above passes over.
  mEntries[key] = Entry{srchKey, newValue->objectId()};
  retObjId = newValue->objectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key)
{
  AcDbObjectId id;
  return remove(key, id);
}

// Takes the entry out without erasing the object, which is left with no owner if this dictionary
// was its owner.
Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId)
{
  returnId.setNull();
  if (key == nullptr)
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  const auto it = mEntries.find(foldName(key));
  if (it == mEntries.end() || !live(it->second.id))
    return Acad::eKeyNotFound;
  assertWriteEnabled();
  // Copied first, because erasing from the map invalidates the iterator.
  returnId = it->second.id;
  mEntries.erase(it);
  if (AcDbObject* object = plat::db::peek(returnId))
    if (object->ownerId() == objectId())
      object->setOwnerId(AcDbObjectId::kNull);
  return Acad::eOk;
}

// Drops one name per call: an object filed under two names keeps the second.
Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId objId)
{
  std::wstring name;
  Acad::ErrorStatus es = nameAt(objId, name);
  if (es != Acad::eOk)
    return es;
  return remove(name.c_str());
}

bool AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName)
{
  if (oldName == nullptr || newName == nullptr || *newName == 0 || !isWriteEnabled())
    return false;
  const auto it = mEntries.find(foldName(oldName));
  if (it == mEntries.end() || !live(it->second.id))
    return false;
  const std::wstring newKey = foldName(newName);
  const auto clash = mEntries.find(newKey);
  // A new name that folds to the same key finds the entry itself, which is no clash: only the
  // spelling changes. An erased object's entry does not block the name and is overwritten.
  if (clash != mEntries.end() && clash != it && live(clash->second.id))
    return false;
  assertWriteEnabled();
  Entry entry{newName, it->second.id};
  mEntries.erase(it);
  mEntries[newKey] = entry;
  return true;
}

bool AcDbDictionary::isTreatElementsAsHard() const
{
  return mHard;
}

// The flag selects hard or soft ownership ids when the entries are filed.
void AcDbDictionary::setTreatElementsAsHard(bool doIt)
{
  if (mHard == doIt)
    return;
  assertWriteEnabled();
  mHard = doIt;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const
{
  return new AcDbDictionaryIterator(this);
}

const std::map<std::wstring, AcDbDictionary::Entry>& AcDbDictionary::entries() const
{
  return mEntries;
}

// Erasing a dictionary erases its entries with it.
Acad::ErrorStatus AcDbDictionary::subErase(Adesk::Boolean erasing)
{
  Acad::ErrorStatus es = AcDbObject::subErase(erasing);
  if (es != Acad::eOk)
    return es;
  // Runs for erasing and for bringing back alike, so it cannot skip erased entries. Objects with
  // another owner, or already in the wanted state, are left alone.
  for (const auto& entry : mEntries) {
    AcDbObject* object = nullptr;
    bool opened = false;
    if (plat::db::openForPlatformWrite(entry.second.id, object, opened) != Acad::eOk)
      continue;
    if (object->ownerId() == objectId() && object->isErased() != (erasing != Adesk::kFalse))
      object->erase(erasing);
    if (opened)
      object->close();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Adesk::Int32 count = 0;
    bool hard = false;
    filer->readBool(&hard);
    if ((es = filer->readInt32(&count)) != Acad::eOk)
      return es;
    if (count < 0)
      return Acad::eDwgObjectImproperlyRead;
    // Read into a local map, so a read that fails midway leaves mEntries and mHard unchanged.
    std::map<std::wstring, Entry> entries;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcString name;
      AcDbObjectId id;
      filer->readString(name);
      if (hard) {
        AcDbHardOwnershipId owned;
        filer->readHardOwnershipId(&owned);
        id = owned;
      } else {
        AcDbSoftOwnershipId owned;
        filer->readSoftOwnershipId(&owned);
        id = owned;
      }
      // Checked for each entry, so a count larger than the data ends at the first failed read.
      if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
      // Entries without an id or a name are dropped; of two names that fold alike, the later one
      // wins.
      if (!id.isNull() && name.length() != 0)
        entries[foldName(name.kwszPtr())] = Entry{name.kwszPtr(), id};
    }
    mHard = hard;
    mEntries = std::move(entries);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeBool(mHard);
  // The count must match the loop below, which writes erased entries too; numEntries() would be
  // too small.
  filer->writeInt32(static_cast<Adesk::Int32>(mEntries.size()));
  for (const auto& entry : mEntries) {
    filer->writeString(entry.second.name.c_str());
    if (mHard)
      filer->writeHardOwnershipId(entry.second.id);
    else
      filer->writeSoftOwnershipId(entry.second.id);
  }
  return filer->filerStatus();
}

// Iterator.

AcDbDictionaryIterator::AcDbDictionaryIterator(const AcDbDictionary* dict)
{
  for (const auto& entry : dict->entries())
    mEntries.push_back(entry.second);
  skipErased();
}

// Moves mPos to the first live entry at or after it, or to the end. With entries live, erased,
// live, next() goes from 0 to 2.
void AcDbDictionaryIterator::skipErased()
{
  while (mPos < mEntries.size() && !live(mEntries[mPos].id))
    ++mPos;
}

// The pointer is into the iterator's own copy, so it must not outlive the iterator.
const ACHAR* AcDbDictionaryIterator::name() const
{
  return done() ? nullptr : mEntries[mPos].name.c_str();
}

AcDbObjectId AcDbDictionaryIterator::objectId() const
{
  return done() ? AcDbObjectId::kNull : mEntries[mPos].id;
}

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode)
{
  obj = nullptr;
  if (done())
    return Acad::eNotApplicable;
  return acdbOpenAcDbObject(obj, mEntries[mPos].id, mode);
}

bool AcDbDictionaryIterator::next()
{
  if (done())
    return false;
  ++mPos;
  skipErased();
  return !done();
}

bool AcDbDictionaryIterator::done() const
{
  return mPos >= mEntries.size();
}

// When objId is not found, the position stays where it was.
bool AcDbDictionaryIterator::setPosition(AcDbObjectId objId)
{
  for (size_t i = 0; i < mEntries.size(); ++i) {
    if (mEntries[i].id == objId && live(objId)) {
      mPos = i;
      return true;
    }
  }
  return false;
}

// Drops every name of member, erased or not, working on the map directly: the dictionary is not
// opened and the member's owner is not changed. Returns the number dropped, 0 if the id is no
// dictionary.
std::size_t plat::dropDictionaryEntries(AcDbObjectId dictionary, AcDbObjectId member)
{
  auto* dict = AcDbDictionary::cast(plat::db::peek(dictionary));
  if (dict == nullptr)
    return 0;
  std::size_t dropped = 0;
  for (auto it = dict->mEntries.begin(); it != dict->mEntries.end();) {
    if (it->second.id == member) {
      it = dict->mEntries.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}
