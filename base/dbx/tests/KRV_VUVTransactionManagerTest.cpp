/*
 * Checks the scoped manager through which objects are opened and released. With transactions
 * allowed, nested managers share one host transaction unless a new one is forced; with them off,
 * or during undo, a manager opens and closes objects itself. Contexts sit on a stack kept per
 * database, and its size shows whether managers share one. The mode and undo flags are set through
 * static methods and outlast a manager, so a test has to set them before building its managers.
 */
#include "BaseTestSupport.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbtrans.h"

#include <stdexcept>

using KRV_VUVTransactionManagerTest = BaseDbTest;

TEST_F(KRV_VUVTransactionManagerTest, NestedScopesShareOneTransactionUnlessForced)
{
  const AcDbObjectId id = addPoint();
  AcDbTransactionManager* host = db->transactionManager();
  AcDbObject* inner = nullptr;
  {
    KRV_VUVTransactionManager outer(db);
    EXPECT_EQ(host->numActiveTransactions(), 1);
    {
      KRV_VUVTransactionManager nested;
      EXPECT_EQ(nested.db(), db);
      // The nested manager joins the outer transaction, so the count stays at 1 and its end closes
      // nothing.
      EXPECT_EQ(host->numActiveTransactions(), 1);
      ASSERT_EQ(nested.getObject(inner, id, AcDb::kForWrite, false, false), Acad::eOk);
    }
    EXPECT_TRUE(inner->isWriteEnabled());  // stays open until the outer scope ends
    {
      // The second argument forces a transaction of its own: the count goes from 1 to 2 and back
      // to 1 when this scope ends.
      KRV_VUVTransactionManager forced(db, true);
      EXPECT_EQ(host->numActiveTransactions(), 2);
      AcDbObject* again = nullptr;
      EXPECT_EQ(forced->getObject(again, id, AcDb::kForRead, false, false), Acad::eOk);
      // Even from the inner transaction, a read request yields the object already open for write,
      // not another one.
      EXPECT_EQ(again, inner);
    }
    EXPECT_EQ(host->numActiveTransactions(), 1);
  }
  EXPECT_EQ(host->numActiveTransactions(), 0);
  EXPECT_FALSE(inner->isReadEnabled());
  EXPECT_TRUE(KRV_VUVTransactionManager::ms_mdiData.get(db).contextStack.empty());
}

TEST_F(KRV_VUVTransactionManagerTest, WithTransactionsOffObjectsAreOpenedOnceAndClosedAtTheEnd)
{
  const AcDbObjectId id = addPoint();
  plat::fireBeginSave(db, L"x.dwg");  // without the base reactor nothing changes here
  KRV_OverrideTransactionManagerMethod off(false);
  AcDbObject* first = nullptr;
  {
    KRV_VUVTransactionManager trans;
    EXPECT_EQ(db->transactionManager()->numActiveTransactions(), 0);
    ASSERT_EQ(trans.getObject(first, id, AcDb::kForRead, false, false), Acad::eOk);
    AcDbObject* second = nullptr;
    // The manager already holds this object for read, so it raises that opening to write instead
    // of opening it again. Both pointers are the same, so first becomes writable too.
    ASSERT_EQ(trans.getObject(second, id, AcDb::kForWrite, false, false), Acad::eOk);  // upgraded
    EXPECT_EQ(second, first);
    EXPECT_TRUE(first->isWriteEnabled());
    {
      KRV_VUVTransactionManager own;  // each open/close manager has a context of its own
      // One context belongs to trans and one to own. With transactions allowed, two nested
      // managers would share a single one.
      EXPECT_EQ(KRV_VUVTransactionManager::ms_mdiData.get(db).contextStack.size(), 2u);
    }
  }
  EXPECT_FALSE(first->isReadEnabled());
  AcDbObject* check = nullptr;
  // An open for write is refused while a reader or writer remains, so success proves that the
  // manager released both of its requests.
  EXPECT_EQ(acdbOpenAcDbObject(check, id, AcDb::kForWrite), Acad::eOk);
  check->close();
  plat::fireSaveComplete(db, L"x.dwg");
}

TEST_F(KRV_VUVTransactionManagerTest, ManagersInTurnEachRunATransactionOfTheirOwnDatabase)
{
  const AcDbObjectId id = addPoint();
  AcDbDatabase* other = new AcDbDatabase(true, true);
  AcDbTransactionManager* host = db->transactionManager();
  AcDbTransactionManager* otherHost = other->transactionManager();
  // Later turns run after earlier managers of both drawings have ended. In each turn the two
  // counts go from 0 to 1 and back to 0 separately, so a transaction started on the wrong drawing
  // would show.
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    AcDbObject* opened = nullptr;
    {
      KRV_VUVTransactionManager trans(db);
      EXPECT_EQ(host->numActiveTransactions(), 1);
      ASSERT_EQ(trans.getObject(opened, id, AcDb::kForWrite, false, false), Acad::eOk);
      EXPECT_TRUE(opened->isWriteEnabled());
    }
    EXPECT_EQ(host->numActiveTransactions(), 0);
    EXPECT_FALSE(opened->isReadEnabled());
    {
      // The next manager is of the other drawing: its transaction is that
      // drawing's.
      KRV_VUVTransactionManager trans(other);
      EXPECT_EQ(otherHost->numActiveTransactions(), 1);
      EXPECT_EQ(host->numActiveTransactions(), 0);
    }
    EXPECT_EQ(otherHost->numActiveTransactions(), 0);
  }
  destroyDatabase(other);
  // A manager after the other drawing went serves this one.
  KRV_VUVTransactionManager trans(db);
  AcDbObject* opened = nullptr;
  EXPECT_EQ(trans.getObject(opened, id, AcDb::kForRead, false, false), Acad::eOk);
  // Still 1 because trans lives until the end of the test.
  EXPECT_EQ(host->numActiveTransactions(), 1);
}

TEST_F(KRV_VUVTransactionManagerTest, OverrideScopeRestoresTheFlag)
{
  EXPECT_TRUE(KRV_VUVTransactionManager::getTransactionsAllowed());
  {
    KRV_OverrideTransactionManagerMethod off(false);
    EXPECT_FALSE(KRV_VUVTransactionManager::getTransactionsAllowed());
  }
  EXPECT_TRUE(KRV_VUVTransactionManager::getTransactionsAllowed());
}

TEST_F(KRV_VUVTransactionManagerTest, NullIdAnswersNullObjectId)
{
  KRV_VUVTransactionManager trans;
  // A non-null dummy value, not dereferenced, shows that a failed call still resets the output
  // pointer.
  AcDbObject* obj = reinterpret_cast<AcDbObject*>(1);
  EXPECT_EQ(trans.getObject(obj, AcDbObjectId::kNull, AcDb::kForRead, false, false), Acad::eNullObjectId);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(raisedCount(L"0", 463), 1);
}

TEST_F(KRV_VUVTransactionManagerTest, LockedLayerIsUnlockedForTheScopeAndLockedAgainAtItsEnd)
{
  const AcDbObjectId layer = addLayer(L"Locked", true);
  const AcDbObjectId id = addPoint(L"Locked");
  // The second pass also relies on the first: its opening check expects a locked layer, so the
  // layer must have been locked again.
  for (bool transactions : {true, false}) {
    SCOPED_TRACE(transactions ? "transaction context" : "open/close context");
    KRV_OverrideTransactionManagerMethod mode(transactions);
    {
      KRV_VUVTransactionManager trans;
      AcDbObject* obj = nullptr;
      // The last argument decides: false refuses the object and leaves the layer locked, true
      // unlocks the layer until the manager ends.
      EXPECT_EQ(trans.getObject(obj, id, AcDb::kForWrite, false, false), Acad::eOnLockedLayer);
      EXPECT_TRUE(layerLocked(layer));
      ASSERT_EQ(trans.getObject(obj, id, AcDb::kForWrite, false, true), Acad::eOk);
      EXPECT_TRUE(obj->isWriteEnabled());
      EXPECT_FALSE(layerLocked(layer));
    }
    EXPECT_TRUE(layerLocked(layer));
  }
}

TEST_F(KRV_VUVTransactionManagerTest, UndoRedoFlagFollowsTheExactCommandNames)
{
  for (const wchar_t* name : {L"U", L"UNDO", L"MREDO", L"REDO"}) {
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(name);
    EXPECT_TRUE(KRV_VUVTransactionManager::getUndoRedoActive()) << name;
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    EXPECT_FALSE(KRV_VUVTransactionManager::getUndoRedoActive());
  }
  // The comparison is case-sensitive and covers the whole name: "UNDO" sets the flag, while "undo"
  // and "UNDOX" do not.
  for (const wchar_t* name : {L"undo", L"u", L"UNDOX", L"LINE"}) {
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(name);
    EXPECT_FALSE(KRV_VUVTransactionManager::getUndoRedoActive()) << name;
  }
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"#UNDO");
  EXPECT_EQ(raisedCount(L"!pCmdStr || pCmdStr[0] != _T('#')", 497), 1);
}

TEST_F(KRV_VUVTransactionManagerTest, DuringUndoManagersOpenAndCloseThemselves)
{
  const AcDbObjectId id = addPoint();
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  {
    KRV_VUVTransactionManager trans;
    // Transactions are still allowed here; the undo flag alone keeps the manager from starting
    // one.
    EXPECT_EQ(db->transactionManager()->numActiveTransactions(), 0);
    AcDbObject* obj = nullptr;
    EXPECT_EQ(trans.getObject(obj, id, AcDb::kForRead, false, false), Acad::eOk);
  }
  // Cleared after the manager has ended, because the flag would otherwise stay set beyond this
  // test.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
}

TEST_F(KRV_VUVTransactionManagerTest, ManagersEndedOutOfOrderAreReleasedWhenTheInnerEnds)
{
  const AcDbObjectId id = addPoint();
  KRV_OverrideTransactionManagerMethod off(false);
  // Heap objects are needed here, since locals end in reverse order and could not end the outer
  // manager first.
  auto* outer = new KRV_VUVTransactionManager();
  auto* inner = new KRV_VUVTransactionManager();
  AcDbObject* outerObj = nullptr;
  ASSERT_EQ(outer->getObject(outerObj, id, AcDb::kForRead, false, false), Acad::eOk);
  delete outer;  // parked: not on top
  EXPECT_EQ(raisedCount(L"0", 421), 1);
  EXPECT_TRUE(outerObj->isReadEnabled());
  EXPECT_EQ(KRV_VUVTransactionManager::ms_mdiData.get(db).contextStack.size(), 2u);
  // With outer parked below inner, the stack still holds 2 contexts. Ending inner removes its own,
  // which brings the parked one to the top; that is released too, leaving 0 and closing outerObj.
  delete inner;
  EXPECT_TRUE(KRV_VUVTransactionManager::ms_mdiData.get(db).contextStack.empty());
  EXPECT_TRUE(KRV_VUVTransactionManager::s_pendingContexts.empty());
  EXPECT_FALSE(outerObj->isReadEnabled());
}

TEST_F(KRV_VUVTransactionManagerTest, NoDatabaseThrows)
{
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // Without an argument the manager takes the working database. With none set, the constructor
  // throws, so no half-built manager is left.
  EXPECT_THROW(KRV_VUVTransactionManager trans, std::runtime_error);
  EXPECT_EQ(raisedCount(L"0", 356), 1);
  // Asking for the flag must also work without a working database, and answers false.
  EXPECT_FALSE(KRV_VUVTransactionManager::getUndoRedoActive());
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(KRV_VUVTransactionManagerTest, DataOfADestroyedDatabaseIsDropped)
{
  KRV_VUVTransactionManager::setTransactionsAllowed(false);
  plat::fireDatabaseToBeDestroyed(db);
  // Only the notification is fired; db itself still exists. The false set above was stored with
  // the dropped data, so asking again gives the default, true, and nothing needs restoring.
  EXPECT_TRUE(KRV_VUVTransactionManager::getTransactionsAllowed());
}
