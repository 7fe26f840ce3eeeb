/*
 * Records how to take changes back, both for cancelling one open and for the database's undo log.
 * The note functions must run before the object changes, since they save the state it still has: a
 * full image, or a small revert function for a partial change. An undo mark is the length of the
 * log, and undoing pops records, newest first, until that length is reached. The undo epoch moves
 * on with each mark, which tells a later write whether its object was already recorded in this
 * step.
 */
#include "db/dbplat.h"

#include "db/dbdatabase.h"
#include "dbimpl.h"
#include "filer/memorydwgfiler.h"
#include "objectstate.h"

namespace plat::db {

// The image is shared: the same one can serve the cancel state and an undo record.
Image takeImage(const AcDbObject* object)
{
  auto image = std::make_shared<plat::MemoryDwgFiler>(AcDb::kUndoFiler, object->database());
  object->dwgOutFields(image.get());
  return image;
}

void restoreImage(AcDbObject* object, const Image& image)
{
  AcDbObject::State& st = stateOf(object);
  const bool wasUndoing = st.undoing;
  // While this is set, the note functions for graphics and partial writes return at once, so
  // reading the old fields back does not log new changes. The former value is put back afterwards
  // in case an undo was already under way.
  st.undoing = true;
  image->rewind();
  image->resetFilerStatus();
  image->setFilerType(AcDb::kUndoFiler);
  object->dwgInFields(image.get());
  st.undoing = wasUndoing;
}

namespace {

// The reactors and the database's are told the open writes.
void noticeWriting(AcDbObject* object)
{
  notify(object, Event::OpenedForModify);
  notifyDatabase(object->database(), DbEvent::OpenedForModify, object);
}

}  // namespace

// The first change of an open keeps the state for cancel() and tells the
// reactors; the first change after an undo mark records the state for undo.
void noteFirstWrite(AcDbObject* object)
{
  AcDbObject::State& st = stateOf(object);
  AcDbDatabase* db = object->database();
  auto& impl = implOf(db);
  const bool firstOfOpen = !st.writeNoticed;
  const bool owed = st.seen().imageOwed;
  st.writeNoticed = true;
  st.more().writeEpoch = impl.undoEpoch;
  // An image already kept for cancel is left alone. If an object goes from A to B, a mark is set
  // and it goes on to C, all in one open, cancel keeps A while the new undo record takes its own
  // image of B.
  Image image = firstOfOpen || !st.seen().image ? takeImage(object) : nullptr;
  if (firstOfOpen) {
    st.more().image = image;
    st.more().imageErased = st.stub->erased();
  } else if (owed) {
    // Nothing but the graphics changed since the open: the object holds
    // what it held then.
    st.more().image = image;
    st.more().imageOwed = false;
  }
  // New objects get no Modify record; undoing an Append record deletes the object whole.
  if (!st.isNew && !st.undoDisabled && impl.recordingChanges()) {
    UndoRecord record;
    record.kind = UndoRecord::Kind::Modify;
    record.stub = st.stub;
    record.image = image ? image : takeImage(object);
    // The erased flag and the owner are kept beside the image, and undoToMark() sets them back
    // separately.
    record.erased = st.stub->erased();
    record.owner = st.owner;
    impl.undo.push_back(std::move(record));
  }
  // Pending reverts mean that notePartialWrite() has already told the reactors of this open.
  if (firstOfOpen && st.seen().reverts.empty())
    noticeWriting(object);
}

void noteGraphicsWrite(AcDbObject* object)
{
  AcDbObject::State& st = stateOf(object);
  if (st.stub == nullptr || st.undoing || st.reading || st.cancelling || !st.writer)
    return;
  auto& impl = implOf(object->database());
  const bool recorded = !st.isNew && !st.undoDisabled && impl.recordingChanges();
  // The image can be put off only for the first change of an open that undo need not record;
  // otherwise the ordinary write path is taken.
  if (st.writeNoticed || recorded) {
    object->assertWriteEnabled(false, true);
    return;
  }
  st.writeNoticed = true;
  st.more().writeEpoch = impl.undoEpoch;
  st.more().imageOwed = true;
  st.more().imageErased = st.stub->erased();
  st.modified = true;
  if (st.seen().reverts.empty())
    noticeWriting(object);
}

void notePartialWrite(AcDbObject* object, Revert revert)
{
  AcDbObject::State& st = stateOf(object);
  if (st.stub == nullptr || st.undoing || st.reading || st.cancelling || !st.writer)
    return;
  AcDbDatabase* db = object->database();
  auto& impl = implOf(db);
  // An image of this open or of this undo step, once taken, already holds
  // the state before the change.
  const bool imaged = st.writeNoticed && !st.seen().imageOwed;
  const bool recorded = st.writeNoticed && st.seen().writeEpoch == impl.undoEpoch;
  // Worked out before the revert is stored below, which would make the list non-empty and silence
  // the notice.
  const bool firstOfOpen = !st.writeNoticed && st.seen().reverts.empty();
  if (!st.isNew && !st.undoDisabled && !recorded && impl.recordingChanges()) {
    UndoRecord record;
    record.kind = UndoRecord::Kind::Partial;
    record.stub = st.stub;
    // Copied, not moved: the cancel list may need the same function below.
    record.revert = revert;
    impl.undo.push_back(std::move(record));
  }
  if (!imaged)
    st.more().reverts.push_back(std::move(revert));
  st.modified = true;
  if (firstOfOpen)
    noticeWriting(object);
}

void dropCancelState(AcDbObject::State& st)
{
  // Nothing to drop without the rare part. An image shared with the undo log lives on there.
  if (st.hasRare) {
    st.more().image.reset();
    st.more().imageOwed = false;
    st.more().reverts.clear();
    st.trimRare();
  }
}

void recordAppend(AcDbObject* object)
{
  AcDbDatabase* db = object->database();
  if (!implOf(db).recordingChanges())
    return;
  UndoRecord record;
  record.kind = UndoRecord::Kind::Append;
  record.stub = stateOf(object).stub;
  implOf(db).undo.push_back(std::move(record));
}

}  // namespace plat::db

namespace plat {

std::size_t undoMark(AcDbDatabase* db)
{
  if (db == nullptr)
    return 0;
  // Objects written before the mark now count as unrecorded, so their next change is logged after
  // it.
  ++db::implOf(db).undoEpoch;
  return db::implOf(db).undo.size();
}

Acad::ErrorStatus undoToMark(AcDbDatabase* db, std::size_t mark)
{
  if (db == nullptr)
    return Acad::eNoDatabase;
  auto& log = db::implOf(db).undo;
  if (mark > log.size())
    return Acad::eInvalidInput;
  // Records of the present step may be about to go, so later writes must record again.
  ++db::implOf(db).undoEpoch;
  // Newest first, because a record holds the state just before its own change. With 5 records and
  // mark 3, the fifth is undone, then the fourth.
  while (log.size() > mark) {
    db::UndoRecord record = std::move(log.back());
    log.pop_back();
    AcDbObject* object = record.stub->gone() ? nullptr : record.stub->object;
    if (object == nullptr)
      continue;
    if (record.kind == db::UndoRecord::Kind::Partial) {
      auto& st = db::stateOf(object);
      const bool wasUndoing = st.undoing;
      st.undoing = true;
      record.revert(object);
      st.undoing = wasUndoing;
      db::notify(object, db::Event::ModifyUndone);
    } else if (record.kind == db::UndoRecord::Kind::Modify) {
      db::restoreImage(object, record.image);
      record.stub->setErased(record.erased);
      db::stateOf(object).owner = record.owner;
      db::notify(object, db::Event::ModifyUndone);
    } else {
      // Reactors are told while the object still exists. The stub then lets go of it before the
      // delete, so that it does not keep a dangling pointer.
      db::notify(object, db::Event::Unappended);
      db::notifyDatabase(db, db::DbEvent::UnAppended, object);
      db::notify(object, db::Event::Goodbye);
      record.stub->object = nullptr;
      record.stub->setGone(true);
      db::noteSymbolChange();
      delete object;
    }
  }
  return Acad::eOk;
}

// Marks taken earlier may now lie beyond the log: undoToMark() with mark 7 on an empty log returns
// eInvalidInput.
void clearUndo(AcDbDatabase* db)
{
  if (db != nullptr)
    db::implOf(db).undo.clear();
}

}  // namespace plat
