/*
 * Keeps database objects open for the length of nested transactions. Objects newly opened are
 * listed in the top transaction of the manager's stack, while the hold itself is flagged in the
 * object's own state, so nested transactions share one open. Starting a transaction takes an undo
 * mark. Aborting rolls the database back to that mark and then closes the listed objects;
 * committing a nested transaction hands its list to the one below, and committing the outermost
 * closes them. An end or abort finishes whichever transaction is on top, so calls must nest.
 */
#include "db/dbtrans.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "objectstate.h"

#include <algorithm>

using plat::db::stateOf;

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcTransaction)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbTransactionManager)

namespace {
// One flag for the process, not one per database: the managers of different drawings set and read
// the same value.
bool gUndoRedoActive = false;

bool heldByTransaction(const AcDbObject::State& st)
{
  return st.txWrite || st.txReads > 0;
}

// Ends a transaction's hold on an object. Without commit the object's
// changes were already rolled back, so nobody hears of them.
void release(AcDbObjectId id, bool commit)
{
  AcDbObject* object = plat::db::peek(id);
  if (object == nullptr)
    return;
  AcDbObject::State& st = stateOf(object);
  // The hold is cleared before the close, so an id listed twice is closed once: the second pass
  // finds neither flag set.
  if (st.txWrite) {
    st.txWrite = false;
    if (!commit) {
      st.modified = false;
      st.modifiedGraphics = false;
      st.modifiedXData = false;
    }
    plat::db::closeWrite(object);
  } else if (st.txReads > 0) {
    st.txReads = 0;
    plat::db::closeRead(object);
  }
}
}  // namespace

AcTransaction::AcTransaction(AcDbTransactionManager* manager, size_t undoMark)
    : mManager(manager), mUndoMark(undoMark)
{
}

AcTransaction::~AcTransaction() = default;

// Opens the object, or hands back the open that a transaction in the stack already holds. Any mode
// other than kForWrite counts as a read. On failure obj is null.
Acad::ErrorStatus AcTransaction::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
  obj = nullptr;
  if (id.isNull())
    return Acad::eNullObjectId;
  if (id.database() != mManager->database())
    return Acad::eWrongDatabase;
  AcDbObject* object = plat::db::peek(id);
  if (object == nullptr)
    return Acad::ePermanentlyErased;
  if (id.isErased() && !openErased)
    return Acad::eWasErased;
  AcDbObject::State& st = stateOf(object);
  const bool write = mode == AcDb::kForWrite;
  if (heldByTransaction(st)) {
    if (write && !st.writer) {
      // Raising a read to a write needs the transaction to be the sole reader. With readers 2 and
      // txReads 1, one reader is left outside and the call is refused; with 1 and 1 it goes on.
      if (st.readers - st.txReads > 0)
        return Acad::eWasOpenForRead;
      if (plat::db::onLockedLayer(object))
        return Acad::eOnLockedLayer;
      // The transaction's own read is taken off the count first, or it would stand in the way of
      // the write open. If that open fails, the read is put back, so the object is still held as
      // before.
      st.readers -= st.txReads;
      st.txReads = 0;
      Acad::ErrorStatus es = plat::db::openForMode(object, AcDb::kForWrite);
      if (es != Acad::eOk) {
        st.readers += 1;
        st.txReads = 1;
        return es;
      }
      st.txWrite = true;
    } else if (write && !st.txWrite) {
      return Acad::eWasOpenForWrite;
    }
    // No new list entry here: the transaction that first opened the object has its id. A read
    // request on an object held for write also ends here and leaves the write hold in place.
    obj = object;
    return Acad::eOk;
  }
  Acad::ErrorStatus es = plat::db::openForMode(object, write ? AcDb::kForWrite : AcDb::kForRead);
  if (es != Acad::eOk)
    return es;
  if (write)
    st.txWrite = true;
  else
    st.txReads = 1;
  // Listed after the open has succeeded, since release() closes what the list names.
  mObjects.push_back(id);
  obj = object;
  return Acad::eOk;
}

Acad::ErrorStatus AcTransaction::getAllObjects(AcArray<AcDbObject*>& objs)
{
  objs.setLogicalLength(0);
  for (const AcDbObjectId& id : mObjects)
    if (AcDbObject* object = plat::db::peek(id))
      objs.append(object);
  return Acad::eOk;
}

AcDbTransactionManager::AcDbTransactionManager(AcDbDatabase* db) : mDb(db) {}

AcDbTransactionManager::~AcDbTransactionManager() = default;

// Modules start and end a transaction around small pieces of work, many in
// every draw: an ended transaction is kept and taken up by the next one.
AcTransaction* AcDbTransactionManager::startTransaction()
{
  // Taking the mark also begins a new undo step, so an object already changed in its present open
  // is recorded again at its next change.
  const size_t mark = plat::undoMark(mDb);
  if (mSpare.empty()) {
    mStack.push_back(std::unique_ptr<AcTransaction>(new AcTransaction(this, mark)));
  } else {
    mStack.push_back(std::move(mSpare.back()));
    mSpare.pop_back();
    // A reused transaction still carries the mark of its last run; its list was emptied when it
    // ended.
    mStack.back()->mUndoMark = mark;
  }
  return mStack.back().get();
}

Acad::ErrorStatus AcDbTransactionManager::endTransaction()
{
  return finishTop(true);
}

Acad::ErrorStatus AcDbTransactionManager::abortTransaction()
{
  return finishTop(false);
}

Acad::ErrorStatus AcDbTransactionManager::finishTop(bool commit)
{
  if (mStack.empty())
    return Acad::eNoActiveTransactions;
  // Off the stack before any undo or close, so code called back from those finds the enclosing
  // transaction on top.
  std::unique_ptr<AcTransaction> top = std::move(mStack.back());
  mStack.pop_back();
  // Kept for a later transaction once done with (reactors that hear of the
  // objects closing may start transactions of their own); the room of a
  // long list is given back.
  auto done = [this, &top] {
    top->mObjects.clear();
    if (top->mObjects.capacity() > 1024)
      top->mObjects.shrink_to_fit();
    mSpare.push_back(std::move(top));
    return Acad::eOk;
  };
  if (!commit)
    plat::undoToMark(mDb, top->mUndoMark);
  if (commit && !mStack.empty()) {
    // The objects stay open and the undo records stay in the log. With a parent mark of 10 and a
    // child mark of 14, aborting the parent after this commit still undoes the child's changes,
    // down to 10.
    auto& parent = mStack.back()->mObjects;
    parent.insert(parent.end(), top->mObjects.begin(), top->mObjects.end());
    return done();
  }
  // An object first opened by an outer transaction is not in this list, so it stays open here even
  // when the inner one raised its hold from read to write.
  for (const AcDbObjectId& id : top->mObjects)
    release(id, commit);
  // Without undo recording, the outermost transaction's records are no
  // longer needed once it is over.
  if (mStack.empty() && !mDb->undoRecording() && plat::db::implOf(mDb).undo.size() >= top->mUndoMark)
    plat::db::implOf(mDb).undo.resize(top->mUndoMark);
  return done();
}

int AcDbTransactionManager::numActiveTransactions()
{
  return static_cast<int>(mStack.size());
}

AcTransaction* AcDbTransactionManager::topTransaction()
{
  return mStack.empty() ? nullptr : mStack.back().get();
}

Acad::ErrorStatus AcDbTransactionManager::addNewlyCreatedDBRObject(AcDbObject* obj, bool add)
{
  if (obj == nullptr)
    return Acad::eNullObjectPointer;
  if (obj->database() != mDb)
    return Acad::eWrongDatabase;
  if (mStack.empty())
    return Acad::eNoActiveTransactions;
  AcDbObject::State& st = stateOf(obj);
  const AcDbObjectId id = obj->objectId();
  if (add) {
    // The transaction takes over the caller's write open instead of making one of its own;
    // release() closes it when the transaction ends.
    if (!st.writer)
      return Acad::eNotOpenForWrite;
    if (st.txWrite)
      return Acad::eOk;
    st.txWrite = true;
    mStack.back()->mObjects.push_back(id);
    return Acad::eOk;
  }
  // The id may sit in any list of the stack, so they are all searched. The object is not closed:
  // its open goes back to the caller.
  for (auto& tx : mStack) {
    auto& list = tx->mObjects;
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
  }
  st.txWrite = false;
  st.txReads = 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTransactionManager::getAllObjects(AcArray<AcDbObject*>& objs)
{
  objs.setLogicalLength(0);
  for (auto& tx : mStack)
    for (const AcDbObjectId& id : tx->mObjects)
      if (AcDbObject* object = plat::db::peek(id))
        objs.append(object);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTransactionManager::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                                    bool openErased)
{
  obj = nullptr;
  if (mStack.empty())
    return Acad::eNoActiveTransactions;
  return mStack.back()->getObject(obj, id, mode, openErased);
}

// A database-only host draws nothing, so there is nothing to flush.
Acad::ErrorStatus AcDbTransactionManager::queueForGraphicsFlush()
{
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTransactionManager::flushGraphics()
{
  return Acad::eOk;
}

void AcDbTransactionManager::setUndoRedoActiveFlag(bool active)
{
  gUndoRedoActive = active;
}

bool AcDbTransactionManager::undoRedoActiveFlag()
{
  return gUndoRedoActive;
}

AcDbTransactionManager* acdbTransactionManagerOfWorkingDatabase()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return db != nullptr ? db->transactionManager() : nullptr;
}
