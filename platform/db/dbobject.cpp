/*
 * Holds the behaviour that database objects share: identity, open state, erasing, handing over and
 * swapping ids, reactors, filing and copying. Each object carries a State built inside its own
 * memory, and an id's stub points back at the object; without a stub the object is in no database,
 * so it may be read and written freely. Methods that change filed data first call
 * assertWriteEnabled, which notes the first write of an open so that cancel can put the old state
 * back. Seldom used fields sit in a rare part, read through seen() and written through more(). The
 * open and close methods keep counts of readers, notifiers and transaction holds that decide what
 * each may do. Copies travel through a memory filer, written by one object and read by the other.
 */
#include "db/dbobject.h"
#include "partread.h"

#include "db/dbaudit.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbreactor.h"
#include "dbimpl.h"
#include "filer/memorydwgfiler.h"
#include "objectstate.h"

#include <algorithm>
#include <vector>

using plat::db::ownedExtensionDictionary;
using plat::db::stateOf;

namespace {

// The objects whose erase (or unerase) is running, innermost last; a few at
// a time, as deep as owners erase what they own.
class EraseUnderWay {
public:
  // The destructor pops the last entry whichever object it was made for, so these guards must end
  // in reverse order of their making, as locals in nested scopes do. Copying is deleted because a
  // copy would pop a second time.
  explicit EraseUnderWay(const AcDbObject* object) { running().push_back(object); }
  ~EraseUnderWay() { running().pop_back(); }
  EraseUnderWay(const EraseUnderWay&) = delete;
  EraseUnderWay& operator=(const EraseUnderWay&) = delete;

  static bool holds(const AcDbObject* object)
  {
    const std::vector<const AcDbObject*>& objects = running();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
  }

private:
  static std::vector<const AcDbObject*>& running()
  {
    // One list per thread, so an erase running on one thread does not make holds() true on
    // another, and no lock is needed.
    thread_local std::vector<const AcDbObject*> objects;
    return objects;
  }
};

}  // namespace

namespace {

// Erases (or unerases) with an object the extension dictionary it owns.
void eraseOwnedDictionary(AcDbObject* object, bool erasing)
{
  // A dictionary that is merely linked, with another owner, is left alone here.
  if (ownedExtensionDictionary(object) == nullptr)
    return;
  AcDbObject* dict = nullptr;
  bool opened = false;
  // The open reports in opened whether it had to open the dictionary itself; one that was open
  // before stays open for whoever holds it.
  if (plat::db::openForPlatformWrite(stateOf(object).seen().extDict, dict, opened) != Acad::eOk)
    return;
  // A dictionary already in the wanted state is skipped, so its erase notifications do not run for
  // nothing.
  if (dict->isErased() != erasing)
    dict->erase(erasing);
  if (opened)
    dict->close();
}

}  // namespace

// Ownership needs both directions: the object links to the dictionary, and the dictionary names
// the object's id as its owner. The id is normally the object's own; a caller whose object has
// just changed ids passes the old one. For example, if an object moved from id A to id B while its
// dictionary still names A, the default comparison with B gives null, and passing A finds the
// dictionary.
AcDbObject* plat::db::ownedExtensionDictionary(const AcDbObject* object, AcDbObjectId self)
{
  const AcDbObject::State& st = stateOf(object);
  if (!st.hasRare || st.seen().extDict.isNull())
    return nullptr;
  AcDbObject* dict = peek(st.seen().extDict);
  // A proxy may be one of a dictionary's class that is not loaded.
  if (dict == nullptr || dict == object ||
      (AcDbDictionary::cast(dict) == nullptr && AcDbProxyObject::cast(dict) == nullptr))
    return nullptr;
  // An object without a stub still has a null id after this, and the result is then null whatever
  // owner the dictionary names.
  if (self.isNull())
    self = AcDbObjectId(st.stub);
  return !self.isNull() && stateOf(dict).owner == self ? dict : nullptr;
}

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbObject)

AcDbObject::AcDbObject()
{
  // State is built by placement new in the object's own storage, so no automatic destruction takes
  // place and the destructor has to call ~State itself.
  new (mState) State();
}

// An object deleted while its database still refers to it leaves its id
// without object (81) rather than pointing at freed memory.
AcDbObject::~AcDbObject()
{
  State& st = stateOf(this);
  // The stub is cleared just when it still points here; if it already names another object, that
  // object must keep its id.
  if (st.stub != nullptr && st.stub->object == this) {
    st.stub->object = nullptr;
    st.stub->setGone(true);
    plat::db::noteSymbolChange();  // it may have been a table's record
  }
  st.~State();
}

// Identity and ownership.

AcDbObjectId AcDbObject::objectId() const
{
  return AcDbObjectId(stateOf(this).stub);
}

AcDbObjectId AcDbObject::ownerId() const
{
  return stateOf(this).owner;
}

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId)
{
  // Setting the owner it already has returns before any write is noted, so it does not mark the
  // object modified.
  if (stateOf(this).owner == ownerId)
    return Acad::eOk;
  if (stateOf(this).stub != nullptr && !stateOf(this).undoing && !stateOf(this).reading)
    assertWriteEnabled();
  stateOf(this).owner = ownerId;
  return Acad::eOk;
}

void AcDbObject::getAcDbHandle(AcDbHandle& handle) const
{
  // An object outside a database gives a default handle, not the one the caller passed in.
  handle = stateOf(this).stub != nullptr ? stateOf(this).stub->handle : AcDbHandle();
}

AcDbDatabase* AcDbObject::database() const
{
  return stateOf(this).stub != nullptr ? stateOf(this).stub->database() : nullptr;
}

AcDbDatabase* AcDbObject::databaseToUse() const
{
  // The order matters: the database the object is in comes first, then the one it is meant for,
  // and the current drawing last.
  if (AcDbDatabase* db = database())
    return db;
  if (stateOf(this).seen().intendedDb != nullptr)
    return stateOf(this).seen().intendedDb;
  return acdbCurDwg();
}

AcDbDatabase* AcDbObject::intendedDatabase() const
{
  return stateOf(this).seen().intendedDb;
}

Acad::ErrorStatus AcDbObject::setIntendedDatabase(AcDbDatabase* db)
{
  // Once the object has a stub, its database is known from that stub and an intended one would no
  // longer count.
  if (stateOf(this).stub != nullptr)
    return Acad::eAlreadyInDb;
  // Clearing a value that was never set does not touch the rare part, which saves making one just
  // to hold null.
  if (db != nullptr || stateOf(this).hasRare)
    stateOf(this).more().intendedDb = db;
  return Acad::eOk;
}

// Extension dictionary.

Acad::ErrorStatus AcDbObject::createExtensionDictionary()
{
  AcDbDatabase* db = database();
  if (db == nullptr)
    return Acad::eNotInDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // An erased dictionary does not block a new one; the link is then replaced by the new id.
  if (ownedExtensionDictionary(this) != nullptr && !stateOf(this).seen().extDict.isErased())
    return Acad::eAlreadyInDb;
  auto* dict = new AcDbDictionary();
  AcDbObjectId dictId;
  Acad::ErrorStatus es = db->addAcDbObject(dictId, dict);
  if (es != Acad::eOk) {
    // The database did not take the dictionary, so it still belongs to this method.
    delete dict;
    return es;
  }
  // The owner is set while the dictionary is still open. Without it ownedExtensionDictionary would
  // not accept the link made below, and extensionDictionary would answer null.
  dict->setOwnerId(objectId());
  dict->close();
  assertWriteEnabled();
  stateOf(this).more().extDict = dictId;
  return Acad::eOk;
}

AcDbObjectId AcDbObject::extensionDictionary() const
{
  const AcDbObject* dict = ownedExtensionDictionary(this);
  // A null answer covers three cases: no link, a link to something the object does not own, and an
  // owned dictionary that is erased.
  if (dict == nullptr || dict->isErased())
    return AcDbObjectId::kNull;
  return stateOf(this).seen().extDict;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary()
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (stateOf(this).seen().extDict.isNull())
    return Acad::eOk;
  // A link to what the object does not own is dropped, the object named
  // left alone.
  if (ownedExtensionDictionary(this) == nullptr) {
    assertWriteEnabled();
    stateOf(this).more().extDict.setNull();
    return Acad::eOk;
  }
  AcDbObject* obj = nullptr;
  // The link is kept when its dictionary is erased, so the open has to accept an erased object;
  // the erase below is then skipped.
  Acad::ErrorStatus es = plat::db::openObject(obj, stateOf(this).seen().extDict, AcDb::kForWrite, true);
  if (es != Acad::eOk)
    return es;
  auto* dict = AcDbDictionary::cast(obj);
  // A proxy standing for the dictionary fails this cast and has no entry count to ask for, so it
  // goes on to be erased.
  if (dict != nullptr && dict->numEntries() != 0) {
    obj->close();
    return Acad::eContainerNotEmpty;
  }
  if (!obj->isErased())
    obj->erase();
  obj->close();
  // The write is noted before the link is cleared, so that what is kept for cancel still has the
  // link.
  assertWriteEnabled();
  stateOf(this).more().extDict.setNull();
  return Acad::eOk;
}

// Open state.

void AcDbObject::assertWriteEnabled(Adesk::Boolean /*autoUndo*/, Adesk::Boolean recordModified)
{
  State& st = stateOf(this);
  // Undo, reading and cancelling change the object to a state recorded elsewhere; noting those
  // changes as writes would record them again.
  if (st.stub == nullptr || st.undoing || st.reading || st.cancelling)
    return;
  if (!st.writer)
    return;
  // The first write is noted again when the undo epoch has moved on, even within one open. With
  // writeEpoch 4 and the database at epoch 5, the next change calls noteFirstWrite once more; with
  // both at 5 and no image owed it goes straight on.
  if (!st.writeNoticed || st.seen().writeEpoch != plat::db::implOf(st.stub->database()).undoEpoch ||
      st.seen().imageOwed)
    plat::db::noteFirstWrite(this);
  // Changes to persistent reactors pass false here: they are noted for cancel and undo, yet do not
  // count as a modification of the object.
  if (recordModified)
    st.modified = true;
}

bool AcDbObject::isReadEnabled() const
{
  const State& st = stateOf(this);
  // An object open for write or for notify can also be read.
  return st.stub == nullptr || st.readers > 0 || st.writer || st.notifiers > 0 || st.undoing || st.reading;
}

bool AcDbObject::isWriteEnabled() const
{
  const State& st = stateOf(this);
  if (st.stub == nullptr)
    return true;
  // An object that is notifying is held read-only although its writer flag stays set;
  // upgradeFromNotify lifts this.
  return (st.writer && !st.notifying) || st.undoing || st.reading;
}

bool AcDbObject::isNotifyEnabled() const
{
  return stateOf(this).notifiers > 0 || stateOf(this).writer;
}

bool AcDbObject::isModified() const { return stateOf(this).modified; }
bool AcDbObject::isModifiedXData() const { return stateOf(this).modifiedXData; }
bool AcDbObject::isModifiedGraphics() const { return stateOf(this).modifiedGraphics; }
bool AcDbObject::isNewObject() const { return stateOf(this).isNew; }
bool AcDbObject::isNotifying() const { return stateOf(this).notifying; }
bool AcDbObject::isUndoing() const { return stateOf(this).undoing; }
bool AcDbObject::isCancelling() const { return stateOf(this).cancelling; }
bool AcDbObject::isReallyClosing() const { return stateOf(this).closing; }
bool AcDbObject::isTransactionResident() const { return stateOf(this).txWrite || stateOf(this).txReads > 0; }
bool AcDbObject::isEraseStatusToggled() const { return stateOf(this).eraseToggled; }

bool AcDbObject::isErased() const
{
  return stateOf(this).stub != nullptr && stateOf(this).stub->erased();
}

bool AcDbObject::isAProxy() const
{
  return isKindOf(AcDbProxyObject::desc()) || isKindOf(AcDbProxyEntity::desc());
}

Acad::ErrorStatus AcDbObject::close()
{
  State& st = stateOf(this);
  if (st.stub == nullptr)
    return Acad::eOk;
  // A transaction's write open is not the caller's to end, so it falls through to the tests below.
  if (st.writer && !st.txWrite)
    return plat::db::closeWrite(this);
  // Readers include the transactions' own. With 3 readers of which 2 are transactions', one
  // ordinary read is closed; with 2 and 2 nothing is.
  if (st.readers > st.txReads)
    return plat::db::closeRead(this);
  if (st.notifiers > 0)
    return plat::db::closeNotify(this);
  return Acad::eOk;  // only held by transactions: they close it
}

Acad::ErrorStatus AcDbObject::cancel()
{
  State& st = stateOf(this);
  if (st.stub == nullptr)
    return Acad::eOk;
  // With nothing written under this open, or with a transaction holding the write, there is
  // nothing to take back here and cancel is a plain close.
  if (!st.writer || st.txWrite)
    return close();
  // From here on assertWriteEnabled ignores changes, so restoring the old values is not itself
  // noted as a write.
  st.cancelling = true;
  subCancel();
  if (st.seen().image) {
    // The local copy keeps the image at hand whatever restoreImage does to the object's rare part.
    const plat::db::Image image = st.seen().image;
    plat::db::restoreImage(this, image);
    // The erased flag belongs to the stub, not to the fields in the image, so it is restored
    // separately.
    st.stub->setErased(st.seen().imageErased);
  }
  if (!st.seen().reverts.empty()) {
    const bool wasUndoing = st.undoing;
    st.undoing = true;  // the reverts change the object without new records
    // The list is moved out before it runs, so a revert that touches the object's own list cannot
    // disturb the loop.
    std::vector<plat::db::Revert> reverts = std::move(st.more().reverts);
    st.more().reverts.clear();
    // Reverts run newest first. If a value went from 1 to 2 to 3, the list holds "back to 1" and
    // "back to 2"; running the second first ends at 1, while the other order would end at 2.
    for (auto it = reverts.rbegin(); it != reverts.rend(); ++it)
      (*it)(this);
    st.undoing = wasUndoing;
  }
  // The flags are cleared before closeWrite, which would otherwise find a cancelled object marked
  // as modified.
  st.modified = false;
  st.modifiedGraphics = false;
  st.modifiedXData = false;
  plat::db::notify(this, plat::db::Event::Cancelled);
  st.cancelling = false;
  return plat::db::closeWrite(this);
}

Acad::ErrorStatus AcDbObject::upgradeOpen()
{
  State& st = stateOf(this);
  if (st.stub == nullptr || st.writer)
    return Acad::eOk;
  // The upgrade needs exactly one reader and no transaction among them. One ordinary reader
  // passes, two give eWasOpenForRead, and none gives eNotOpenForRead.
  if (st.readers - st.txReads != 1 || st.txReads > 0)
    return st.readers > 0 ? Acad::eWasOpenForRead : Acad::eNotOpenForRead;
  // The caller's own read would stand in the way of the write open, so it is given up first and
  // put back if that open fails.
  st.readers = 0;
  Acad::ErrorStatus es = plat::db::openForMode(this, AcDb::kForWrite);
  if (es != Acad::eOk)
    st.readers = 1;
  return es;
}

Acad::ErrorStatus AcDbObject::downgradeOpen()
{
  State& st = stateOf(this);
  if (st.stub == nullptr || !st.writer || st.txWrite)
    return Acad::eNotOpenForWrite;
  // This is a full close, with all that closing a written object brings, followed by a new open
  // for read. If the second step fails, the object stays closed and the error is returned.
  Acad::ErrorStatus es = plat::db::closeWrite(this);
  if (es != Acad::eOk)
    return es;
  return plat::db::openForMode(this, AcDb::kForRead);
}

Acad::ErrorStatus AcDbObject::upgradeFromNotify(Adesk::Boolean& wasWritable)
{
  State& st = stateOf(this);
  // The caller must keep this value and hand it to downgradeToNotify, which uses it to tell a
  // borrowed write from one that was there before.
  wasWritable = st.writer ? Adesk::kTrue : Adesk::kFalse;
  if (st.writer) {
    st.notifying = false;
    return Acad::eOk;
  }
  if (st.readers > 0)
    return Acad::eWasOpenForRead;
  st.writer = true;
  // Resetting this makes the next assertWriteEnabled treat its change as the first write of this
  // upgrade.
  st.writeNoticed = false;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeToNotify(Adesk::Boolean wasWritable)
{
  State& st = stateOf(this);
  if (!wasWritable) {
    // A write that was noted but changed nothing leaves no reason to keep the state held for
    // cancel.
    if (st.writeNoticed && !st.modified)
      plat::db::dropCancelState(st);
    st.writer = false;
    st.writeNoticed = false;
  } else if (st.notifiers > 0) {
    // The earlier writer becomes read-only again as long as notifiers remain, undoing what
    // upgradeFromNotify lifted.
    st.notifying = true;
  }
  return Acad::eOk;
}

// Erasing.

Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing)
{
  State& st = stateOf(this);
  if (st.stub == nullptr)
    return Acad::eNotInDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  const bool wanted = erasing != Adesk::kFalse;
  // The two repeats differ: erasing an erased object reports eWasErased, while unerasing one that
  // is not erased succeeds quietly.
  if (st.stub->erased() == wanted)
    return wanted ? Acad::eWasErased : Acad::eOk;
  // Owned members may name their owner back (networks owning each other,
  // elements erasing what is connected to them): an object whose erase is
  // under way is not erased again from inside it; that erase completes.
  if (EraseUnderWay::holds(this))
    return Acad::eOk;
  Acad::ErrorStatus es = Acad::eOk;
  {
    // The guard spans subErase alone, the step that can lead back to this object. Afterwards the
    // erased flag on the stub ends repeated calls.
    const EraseUnderWay underWay(this);
    es = subErase(erasing);
  }
  // A class that refuses in subErase leaves the erased flag, the dictionary and the reactors
  // untouched.
  if (es != Acad::eOk)
    return es;
  assertWriteEnabled();
  st.stub->setErased(wanted);
  // This tells whether the state differs from the starting one, so an erase followed by an unerase
  // brings it back to its first value.
  st.eraseToggled = !st.eraseToggled;
  // While a file is read, whose the extension dictionary is is known once
  // every object is read (one that a dictionary lists is that dictionary's,
  // whatever it names as its owner): an erase made then takes it along
  // once the reading ends, where it is still the object's.
  if (ownedExtensionDictionary(this) != nullptr) {
    const AcDbObjectId self = objectId();
    // The id is captured rather than the pointer, because the object may be deleted or unerased
    // before the reading ends; both are checked when the callback runs.
    const auto afterReading = [self] {
      AcDbObject* object = plat::db::peek(self);
      if (object != nullptr && object->isErased())
        eraseOwnedDictionary(object, true);
    };
    // An unerase is not put off. For an erase, a false answer from whenReadingEnds means the
    // callback will not run, so the dictionary is erased now.
    if (!wanted || !plat::whenReadingEnds(database(), afterReading))
      eraseOwnedDictionary(this, wanted);
  }
  // Reactors hear of it once the object and, unless put off, its dictionary are in the new state;
  // the object's own come before the database's.
  plat::db::notify(this, wanted ? plat::db::Event::Erased : plat::db::Event::Unerased);
  plat::db::notifyDatabase(database(), wanted ? plat::db::DbEvent::Erased : plat::db::DbEvent::Unerased, this);
  return Acad::eOk;
}

// Classes override this to take along what they own or to refuse; any result but eOk stops erase
// before it changes the flag.
Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean)
{
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::subOpen(AcDb::OpenMode)
{
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::subClose()
{
  return Acad::eOk;
}

// The result of this hook is not used: cancel restores the object either way.
Acad::ErrorStatus AcDbObject::subCancel()
{
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::subHandOverTo(AcDbObject*)
{
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::subSwapIdWith(AcDbObjectId, Adesk::Boolean, Adesk::Boolean)
{
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::handOverTo(AcDbObject* newObject, Adesk::Boolean keepXData, Adesk::Boolean keepExtDict)
{
  State& st = stateOf(this);
  if (newObject == nullptr)
    return Acad::eNullObjectPointer;
  if (newObject == this)
    return Acad::eInvalidInput;
  if (st.stub == nullptr)
    return Acad::eNotInDatabase;
  // The writer flag itself is required, not isWriteEnabled, because this open is passed on to the
  // new object.
  if (!st.writer)
    return Acad::eNotOpenForWrite;
  if (st.readers > 0)
    return Acad::eWasOpenForRead;
  State& other = stateOf(newObject);
  if (other.stub != nullptr)
    return Acad::eAlreadyInDb;
  // The class may refuse here, while both objects are still as they were.
  Acad::ErrorStatus es = subHandOverTo(newObject);
  if (es != Acad::eOk)
    return es;
  assertWriteEnabled();
  AcDbStub* stub = st.stub;
  // The id stays and its object changes, so everything that refers to the id reaches the new
  // object from now on.
  stub->object = newObject;
  stub->setObjectClass(newObject->isA());
  plat::db::noteSymbolChange();
  other.stub = stub;
  other.owner = st.owner;
  // The new object is now the one open for write, and it is the one the caller has to close.
  other.writer = true;
  other.txWrite = st.txWrite;  // a transaction's hold goes with the id
  other.isNew = false;
  other.writeNoticed = true;  // the image of this open stays with the id
  other.modified = true;
  // The rare parts are touched just when one of the two exists, so plain objects do not gain one.
  if (st.hasRare || other.hasRare) {
    State::Rare& from = st.more();
    State::Rare& to = other.more();
    to.image = std::move(from.image);
    to.imageErased = from.imageErased;
    to.reverts = std::move(from.reverts);
    to.persistentReactors = std::move(from.persistentReactors);
    to.reactors = std::move(from.reactors);
    // Without this flag the new object keeps the extended data it came with.
    if (keepXData)
      to.xdata = std::move(from.xdata);
    if (keepExtDict) {
      // The dictionary's owner stays the id, which the new object takes.
      to.extDict = from.extDict;
      from.extDict.setNull();
    }
    other.trimRare();
  }
  // This object leaves the database; the caller deletes it.
  st.reset();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::swapIdWith(AcDbObjectId otherId, Adesk::Boolean swapXdata, Adesk::Boolean swapExtDict)
{
  State& st = stateOf(this);
  if (st.stub == nullptr)
    return Acad::eNotInDatabase;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (otherId.isNull())
    return Acad::eNullObjectId;
  // The stubs are exchanged directly, which makes sense just within one database.
  if (otherId.database() != database())
    return Acad::eWrongDatabase;
  if (otherId == objectId())
    return Acad::eInvalidInput;
  AcDbObject* other = nullptr;
  bool opened = false;
  Acad::ErrorStatus es = plat::db::openForPlatformWrite(otherId, other, opened);
  if (es != Acad::eOk)
    return es;
  // Both classes are asked before anything moves, so a refusal by either leaves ids and owners in
  // place.
  es = subSwapIdWith(otherId, swapXdata, swapExtDict);
  if (es == Acad::eOk)
    es = other->subSwapIdWith(objectId(), swapXdata, swapExtDict);
  if (es != Acad::eOk) {
    if (opened)
      other->close();
    return es;
  }
  // Both writes are noted while each object still has its old id and owner.
  assertWriteEnabled();
  other->assertWriteEnabled();
  State& os = stateOf(other);
  AcDbStub* mine = st.stub;
  AcDbStub* theirs = os.stub;
  std::swap(st.stub, os.stub);
  // The owner goes with the id: each object takes the place in the ownership tree of the id it
  // receives.
  std::swap(st.owner, os.owner);
  // The erased flag sits on the stub, so it is exchanged to stay with the object. If this object
  // is erased and the other is not, this object's new stub is marked erased and its old one is
  // not.
  const bool mineErased = mine->erased();
  mine->setErased(theirs->erased());
  theirs->setErased(mineErased);
  mine->object = other;
  mine->setObjectClass(other->isA());
  theirs->object = this;
  theirs->setObjectClass(isA());
  plat::db::noteSymbolChange();
  // After this swap the extended data is found under the same id as before, on the other object.
  if (swapXdata)
    std::swap(st.more().xdata, os.more().xdata);
  if (swapExtDict) {
    // Each owned dictionary goes with its object; a link to anything else
    // moves with it and leaves what it names alone.
    AcDbObject* mineDict = ownedExtensionDictionary(this, AcDbObjectId(mine));
    AcDbObject* theirDict = ownedExtensionDictionary(other, AcDbObjectId(theirs));
    std::swap(st.more().extDict, os.more().extDict);
    if (mineDict != nullptr)
      stateOf(mineDict).owner = st.stub;
    if (theirDict != nullptr)
      stateOf(theirDict).owner = os.stub;
  }
  st.trimRare();
  os.trimRare();
  if (opened)
    other->close();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::setAcDbObjectIdsInFlux()
{
  stateOf(this).idsInFlux = true;
  return Acad::eOk;
}

bool AcDbObject::isAcDbObjectIdsInFlux() const
{
  return stateOf(this).idsInFlux;
}

// Undo.

void AcDbObject::disableUndoRecording(Adesk::Boolean disable)
{
  stateOf(this).undoDisabled = disable != Adesk::kFalse;
}

bool AcDbObject::isUndoRecordingDisabled() const
{
  return stateOf(this).undoDisabled;
}

AcDbDwgFiler* AcDbObject::undoFiler()
{
  State::Rare& rare = stateOf(this).more();
  // The filer is made at the first call and kept with the object, which owns it; callers must not
  // delete the pointer they get.
  if (!rare.undoFiler)
    rare.undoFiler = std::make_unique<plat::MemoryDwgFiler>(AcDb::kUndoFiler, database());
  return rare.undoFiler.get();
}

// Reactors.

void AcDbObject::addReactor(AcDbObjectReactor* reactor) const
{
  if (reactor == nullptr)
    return;
  auto& list = stateOf(this).more().reactors;
  // A reactor is listed once however often it is added, so one removal is enough. The list holds
  // bare pointers and does not own them, so a reactor must be removed before it is deleted.
  if (std::find(list.begin(), list.end(), reactor) == list.end())
    list.push_back(reactor);
}

void AcDbObject::removeReactor(AcDbObjectReactor* reactor) const
{
  if (!stateOf(this).hasRare)
    return;
  auto& list = stateOf(this).more().reactors;
  list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}

void AcDbObject::addPersistentReactor(AcDbObjectId objId)
{
  if (objId.isNull() || hasPersistentReactor(objId))
    return;
  // The write is noted before the list changes, without marking the object modified.
  assertWriteEnabled(false, false);
  stateOf(this).more().persistentReactors.push_back(objId);
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId objId)
{
  if (!stateOf(this).hasRare)
    return Acad::eKeyNotFound;
  auto& list = stateOf(this).more().persistentReactors;
  const auto it = std::find(list.begin(), list.end(), objId);
  if (it == list.end())
    return Acad::eKeyNotFound;
  assertWriteEnabled(false, false);
  list.erase(it);
  return Acad::eOk;
}

bool AcDbObject::hasPersistentReactor(AcDbObjectId objId) const
{
  const auto& list = stateOf(this).seen().persistentReactors;
  return std::find(list.begin(), list.end(), objId) != list.end();
}

// Persistent reactors appear in the list as their stub address with the
// lowest bit set; stubs and reactors are aligned, so the bit is free.
const AcDbVoidPtrArray* AcDbObject::reactors() const
{
  // The array is rebuilt at each call and stored in the object. The returned pointer therefore
  // shows the list as it was at the last call, and a later call replaces its contents under a
  // caller still using it.
  State::Rare& rare = stateOf(this).more();
  AcDbVoidPtrArray list;
  for (AcDbObjectReactor* reactor : rare.reactors)
    list.append(reactor);
  // A stub at address 0x1000 is listed as 0x1001, which acdbIsPersistentReactor recognises and
  // acdbPersistentReactorObjectId turns back into 0x1000.
  for (const AcDbObjectId& id : rare.persistentReactors)
    list.append(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(static_cast<AcDbStub*>(id)) | 1u));
  rare.reactorList = std::move(list);
  return &rare.reactorList;
}

bool acdbIsPersistentReactor(void* reactor)
{
  return (reinterpret_cast<std::uintptr_t>(reactor) & 1u) != 0;
}

AcDbObjectId acdbPersistentReactorObjectId(void* reactor)
{
  // An ordinary reactor, or a null pointer, has the bit clear and gives the null id.
  if (!acdbIsPersistentReactor(reactor))
    return AcDbObjectId::kNull;
  return AcDbObjectId(reinterpret_cast<AcDbStub*>(reinterpret_cast<std::uintptr_t>(reactor) & ~std::uintptr_t(1)));
}

// Filing.

Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* filer)
{
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  return dwgInFields(filer);
}

Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* filer) const
{
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  return dwgOutFields(filer);
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    // This comes before the first field is replaced, so the old values can be kept for cancel.
    assertWriteEnabled();
    return plat::db::fileInBase(this, filer);
  });
}

Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return plat::db::fileOutBase(this, filer);
}

Acad::ErrorStatus AcDbObject::audit(AcDbAuditInfo* info)
{
  if (info == nullptr)
    return Acad::eNullObjectPointer;
  // Persistent reactors whose objects are gone are dead references: each
  // is named and removed.
  if (!stateOf(this).hasRare)
    return Acad::eOk;
  // The dead ids are gathered first because the removal below changes the very list this loop
  // walks.
  std::vector<AcDbObjectId> dead;
  for (const AcDbObjectId& id : stateOf(this).seen().persistentReactors)
    if (!id.isValid())
      dead.push_back(id);
  for (const AcDbObjectId& id : dead)
    plat::db::auditError(info, plat::db::auditName(this), L"Persistent reactor " + plat::db::auditHandle(id),
                         L"Not in the drawing", [this, id]() -> std::wstring {
                           // An object that cannot be written is left unchanged, and the empty
                           // text says that nothing was done.
                           if (!isWriteEnabled())
                             return {};
                           assertWriteEnabled();
                           auto& list = stateOf(this).more().persistentReactors;
                           list.erase(std::remove(list.begin(), list.end(), id), list.end());
                           return L"Removed";
                         });
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::getClassID(CLSID* pClsid) const
{
  return subGetClassID(pClsid);
}

Acad::ErrorStatus AcDbObject::subGetClassID(CLSID* pClsid) const
{
  if (pClsid == nullptr)
    return Acad::eNullPtr;
  *pClsid = CLSID{};
  return Acad::eNotApplicable;
}

// Copies. The copy is not in a database; it takes the fields and extended
// data, not the persistent reactors or the extension dictionary.

AcRxObject* AcDbObject::clone() const
{
  AcRxObject* created = isA()->create();
  auto* copy = AcDbObject::cast(created);
  // A class that cannot create objects gives null here too, and deleting null does nothing.
  if (copy == nullptr) {
    delete created;
    return nullptr;
  }
  // The copy filer type is what makes fileOutBase leave out the reactors and the dictionary.
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler, database());
  dwgOutFields(&filer);
  // Writing leaves the filer at its end; the copy has to read from the start.
  filer.rewind();
  copy->dwgInFields(&filer);
  return copy;
}

Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* other)
{
  const auto* source = AcDbObject::cast(other);
  // The classes must match exactly, a derived one is refused: the fields are read back in the
  // order the source's class wrote them.
  if (source == nullptr || source->isA() != isA())
    return Acad::eNotThatKindOfClass;
  if (source == this)
    return Acad::eOk;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler, source->database());
  Acad::ErrorStatus es = source->dwgOutFields(&filer);
  // Nothing in this object has changed yet if the source could not be written.
  if (es != Acad::eOk)
    return es;
  filer.rewind();
  return dwgInFields(&filer);
}

Acad::ErrorStatus AcDbObject::decomposeForSave(AcDb::AcDbDwgVersion, AcDbObject*& replaceObj,
                                               AcDbObjectId& replaceId, Adesk::Boolean& exchangeXData)
{
  // By default an object is saved as itself: no replacement object, no replacement id.
  replaceObj = nullptr;
  replaceId.setNull();
  exchangeXData = Adesk::kFalse;
  return Acad::eOk;
}

// Notifications received as a persistent reactor: nothing by default.

void AcDbObject::cancelled(const AcDbObject*) {}
void AcDbObject::copied(const AcDbObject*, const AcDbObject*) {}
void AcDbObject::erased(const AcDbObject*, Adesk::Boolean) {}
void AcDbObject::goodbye(const AcDbObject*) {}
void AcDbObject::openedForModify(const AcDbObject*) {}
void AcDbObject::modified(const AcDbObject*) {}
void AcDbObject::subObjModified(const AcDbObject*, const AcDbObject*) {}
void AcDbObject::modifyUndone(const AcDbObject*) {}
void AcDbObject::modifiedXData(const AcDbObject*) {}
void AcDbObject::modifiedGraphics(const AcDbEntity*) {}
void AcDbObject::unappended(const AcDbObject*) {}
void AcDbObject::reappended(const AcDbObject*) {}
void AcDbObject::objectClosed(const AcDbObjectId) {}

void AcDbObject::recvPropagateModify(const AcDbObject*) {}
void AcDbObject::xmitPropagateModify() const {}

// Drawing. An object has no graphics of its own.

Adesk::Boolean AcDbObject::isPersistent() const
{
  return stateOf(this).stub != nullptr ? Adesk::kTrue : Adesk::kFalse;
}

AcDbObjectId AcDbObject::id() const
{
  return objectId();
}

Adesk::UInt32 AcDbObject::subSetAttributes(AcGiDrawableTraits*)
{
  return 0;
}

Adesk::Boolean AcDbObject::subWorldDraw(AcGiWorldDraw*)
{
  // True says the drawing is complete, so no drawing per viewport is asked for.
  return Adesk::kTrue;
}

void AcDbObject::subViewportDraw(AcGiViewportDraw*) {}
