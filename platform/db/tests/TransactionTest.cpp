#include "DbTestClasses.h"

#include "db/dbdict.h"
#include "db/dbidmap.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "db/dbplat.h"
#include "db/dbtrans.h"
#include "io/drawingfile.h"

using TransactionTest = DbTest;

TEST_F(TransactionTest, NestedTransactionsEndTopFirstAndKeepObjectsOpen)
{
  auto* obj = new TestObject();
  obj->setValue(1);
  const AcDbObjectId id = addToNod(obj, L"T");
  AcDbTransactionManager* tm = db->transactionManager();
  EXPECT_EQ(acdbTransactionManager, tm);

  AcTransaction* outer = tm->startTransaction();
  AcDbObject* got = nullptr;
  ASSERT_EQ(outer->getObject(got, id, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(got->isTransactionResident());
  // close() on a transaction's object leaves it open for the transaction.
  EXPECT_EQ(got->close(), Acad::eOk);
  EXPECT_TRUE(got->isReadEnabled());

  AcTransaction* inner = tm->startTransaction();
  EXPECT_EQ(tm->numActiveTransactions(), 2);
  EXPECT_EQ(tm->topTransaction(), inner);
  AcDbObject* again = nullptr;
  ASSERT_EQ(inner->getObject(again, id, AcDb::kForWrite), Acad::eOk);  // upgraded
  EXPECT_EQ(again, got);
  static_cast<TestObject*>(again)->setValue(2);
  AcDbObject* other = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(other, id, AcDb::kForRead), Acad::eWasOpenForWrite);
  ASSERT_EQ(tm->endTransaction(), Acad::eOk);
  EXPECT_EQ(tm->topTransaction(), outer);
  EXPECT_TRUE(got->isWriteEnabled());  // handed to the outer transaction
  ASSERT_EQ(tm->endTransaction(), Acad::eOk);
  EXPECT_FALSE(got->isReadEnabled());
  EXPECT_EQ(tm->endTransaction(), Acad::eNoActiveTransactions);
  EXPECT_EQ(valueOf(id), 2);
}

// A transaction started after others ended holds nothing of theirs, at the
// outermost level and nested, after commit and after abort.
TEST_F(TransactionTest, ALaterTransactionHoldsNothingOfEndedOnes)
{
  auto* first = new TestObject();
  first->setValue(1);
  const AcDbObjectId a = addToNod(first, L"A");
  auto* second = new TestObject();
  second->setValue(1);
  const AcDbObjectId b = addToNod(second, L"B");
  AcDbTransactionManager* tm = db->transactionManager();
  AcArray<AcDbObject*> held;
  AcDbObject* got = nullptr;

  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "commit" : "abort");
    AcTransaction* outer = tm->startTransaction();
    AcTransaction* inner = tm->startTransaction();
    ASSERT_EQ(inner->getObject(got, a, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(commit ? tm->endTransaction() : tm->abortTransaction(), Acad::eOk);
    AcTransaction* next = tm->startTransaction();
    ASSERT_EQ(next->getAllObjects(held), Acad::eOk);
    EXPECT_EQ(held.length(), 0);
    ASSERT_EQ(next->getObject(got, b, AcDb::kForWrite), Acad::eOk);
    static_cast<TestObject*>(got)->setValue(5);
    ASSERT_EQ(tm->abortTransaction(), Acad::eOk);  // b only: a stays with the outer one when committed
    EXPECT_EQ(valueOf(b), 1);
    EXPECT_FALSE(got->isReadEnabled());
    ASSERT_EQ(outer->getAllObjects(held), Acad::eOk);
    EXPECT_EQ(held.length(), commit ? 1 : 0);
    ASSERT_EQ(tm->endTransaction(), Acad::eOk);

    AcTransaction* later = tm->startTransaction();
    ASSERT_EQ(later->getAllObjects(held), Acad::eOk);
    EXPECT_EQ(held.length(), 0);
    ASSERT_EQ(later->getObject(got, a, AcDb::kForWrite), Acad::eOk);
    static_cast<TestObject*>(got)->setValue(commit ? 7 : 8);
    ASSERT_EQ(tm->abortTransaction(), Acad::eOk);  // back to the value the later one found
    EXPECT_EQ(valueOf(a), 1);
    EXPECT_EQ(tm->numActiveTransactions(), 0);
  }
}

TEST_F(TransactionTest, AbortRollsBackChangesAndRemovesNewObjects)
{
  auto* obj = new TestObject();
  obj->setValue(1);
  const AcDbObjectId id = addToNod(obj, L"T");
  AcDbTransactionManager* tm = db->transactionManager();

  AcTransaction* outer = tm->startTransaction();
  AcDbObject* got = nullptr;
  ASSERT_EQ(outer->getObject(got, id, AcDb::kForWrite), Acad::eOk);
  static_cast<TestObject*>(got)->setValue(2);

  AcTransaction* inner = tm->startTransaction();
  ASSERT_EQ(inner->getObject(got, id, AcDb::kForWrite), Acad::eOk);
  static_cast<TestObject*>(got)->setValue(3);
  got->erase();
  AcDbObject* nodObject = nullptr;
  ASSERT_EQ(inner->getObject(nodObject, db->namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
  auto* nod = AcDbDictionary::cast(nodObject);
  auto* added = new TestObject();
  AcDbObjectId addedId;
  ASSERT_EQ(nod->setAt(L"Added", added, addedId), Acad::eOk);
  ASSERT_EQ(tm->addNewlyCreatedDBRObject(added), Acad::eOk);
  ASSERT_EQ(tm->abortTransaction(), Acad::eOk);

  // The outer transaction's change stands, the inner ones are gone.
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(static_cast<TestObject*>(got)->value(), 2);
  EXPECT_FALSE(addedId.isValid());
  AcDbObject* gone = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(gone, addedId, AcDb::kForRead), Acad::ePermanentlyErased);
  ASSERT_EQ(tm->endTransaction(), Acad::eOk);
  EXPECT_EQ(valueOf(id), 2);
  ASSERT_EQ(db->getNamedObjectsDictionary(nod), Acad::eOk);
  EXPECT_FALSE(nod->has(L"Added"));
  nod->close();

  tm->startTransaction();
  ASSERT_EQ(tm->getObject(got, id, AcDb::kForWrite), Acad::eOk);
  static_cast<TestObject*>(got)->setValue(7);
  ASSERT_EQ(tm->abortTransaction(), Acad::eOk);
  EXPECT_EQ(valueOf(id), 2);
}

TEST_F(TransactionTest, ObjectOfAnotherDatabaseAnswers251)
{
  AcDbDatabase other;
  AcDbTransactionManager* tm = db->transactionManager();
  AcTransaction* tx = tm->startTransaction();
  AcDbObject* obj = nullptr;
  EXPECT_EQ(tx->getObject(obj, other.namedObjectsDictionaryId(), AcDb::kForRead), Acad::eWrongDatabase);
  EXPECT_EQ(Acad::eWrongDatabase, 251);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(tx->getObject(obj, db->namedObjectsDictionaryId(), AcDb::kForRead), Acad::eOk);
  tm->endTransaction();
}

TEST_F(TransactionTest, UndoPlaysImagesBackThroughTheUndoFiler)
{
  auto* obj = new TestObject();
  obj->setValue(1);
  const AcDbObjectId id = addToNod(obj, L"T");
  db->disableUndoRecording(false);
  ASSERT_TRUE(db->undoRecording());
  const size_t mark = plat::undoMark(db);

  TestObject* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  opened->setValue(5);
  opened->setValue(6);  // one image per open
  opened->close();
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  opened->erase();
  opened->close();
  const AcDbObjectId added = addToNod(new TestObject(), L"Added");

  ASSERT_EQ(plat::undoToMark(db, mark), Acad::eOk);
  EXPECT_FALSE(id.isErased());
  EXPECT_FALSE(added.isValid());
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(opened->value(), 1);
  EXPECT_EQ(opened->lastInFilerType, AcDb::kUndoFiler);
  opened->close();
  EXPECT_EQ(plat::undoToMark(db, mark + 1), Acad::eInvalidInput);

  // cancel() goes back to the state of the open.
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  opened->setValue(8);
  ASSERT_EQ(opened->cancel(), Acad::eOk);
  EXPECT_EQ(valueOf(id), 1);

  AcDbTransactionManager::setUndoRedoActiveFlag(true);
  EXPECT_TRUE(AcDbTransactionManager::undoRedoActiveFlag());
  AcDbTransactionManager::setUndoRedoActiveFlag(false);
}

TEST_F(TransactionTest, HandOverAndCloningWorkOnTransactionResidentObjects)
{
  auto* obj = new TestObject();
  obj->setValue(1);
  const AcDbObjectId id = addToNod(obj, L"T");
  const AcDbObjectId e = addToModelSpace(new TestEntity());
  AcDbTransactionManager* tm = db->transactionManager();
  tm->startTransaction();
  AcDbObject* got = nullptr;
  ASSERT_EQ(tm->getObject(got, id, AcDb::kForWrite), Acad::eOk);
  auto* replacement = new TestObject();
  replacement->setValue(2);
  ASSERT_EQ(got->handOverTo(replacement), Acad::eOk);
  delete got;
  AcDbObject* space = nullptr;
  ASSERT_EQ(tm->getObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcArray<AcDbObjectId> ids;
  ids.append(e);
  AcDbIdMapping map;
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
  EXPECT_EQ(static_cast<AcDbBlockTableRecord*>(space)->entityIds().size(), 2u);
  EXPECT_FALSE(space->isWriteEnabled());
  ASSERT_EQ(tm->endTransaction(), Acad::eOk);
  EXPECT_FALSE(replacement->isWriteEnabled());
  EXPECT_EQ(valueOf(id), 2);
}

// Appends record only what they added: cancel and undo take the appends
// back in order, also mixed with whole-object changes of the same open.
TEST_F(TransactionTest, AppendsToBlocksAndTablesAreTakenBackByCancelAndUndo)
{
  const auto entitiesOf = [&](AcDbObjectId blockId) {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    std::vector<AcDbObjectId> ids = block->entityIds();
    block->close();
    return ids;
  };
  const AcDbObjectId first = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId space = db->modelSpaceId();

  // cancel: append, then a whole-object change, then another append.
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, space, AcDb::kForWrite), Acad::eOk);
  auto* a = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  ASSERT_EQ(block->appendAcDbEntity(a), Acad::eOk);
  a->close();
  EXPECT_TRUE(block->isModified());
  block->setComments(L"changed");
  auto* b = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0));
  ASSERT_EQ(block->appendAcDbEntity(b), Acad::eOk);
  b->close();
  ASSERT_EQ(block->cancel(), Acad::eOk);
  EXPECT_EQ(entitiesOf(space), std::vector<AcDbObjectId>{first});
  ASSERT_EQ(acdbOpenObject(block, space, AcDb::kForRead), Acad::eOk);
  const ACHAR* comments = nullptr;
  block->comments(comments);
  EXPECT_STREQ(comments, L"");
  block->close();

  // undo: appends across marks and a new layer.
  db->disableUndoRecording(false);
  const size_t mark = plat::undoMark(db);
  const AcDbObjectId second = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
  plat::undoMark(db);
  ASSERT_EQ(acdbOpenObject(block, space, AcDb::kForWrite), Acad::eOk);
  block->setComments(L"later");
  auto* c = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  ASSERT_EQ(block->appendAcDbEntity(c), Acad::eOk);
  c->close();
  block->close();
  EXPECT_EQ(entitiesOf(space).size(), 3u);
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(acdbOpenObject(layers, db->layerTableId(), AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"New");
  ASSERT_EQ(layers->add(layer), Acad::eOk);
  layer->close();
  layers->close();

  ASSERT_EQ(plat::undoToMark(db, mark), Acad::eOk);
  EXPECT_EQ(entitiesOf(space), std::vector<AcDbObjectId>{first});
  EXPECT_FALSE(second.isValid());
  ASSERT_EQ(acdbOpenObject(layers, db->layerTableId(), AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(layers->has(L"New"));
  layers->close();
  ASSERT_EQ(acdbOpenObject(block, space, AcDb::kForRead), Acad::eOk);
  block->comments(comments);
  EXPECT_STREQ(comments, L"");
  block->close();
}

TEST_F(TransactionTest, ReadingAFileRecordsNoUndo)
{
  addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);

  AcDbDatabase read(false);
  read.disableUndoRecording(false);
  const size_t mark = plat::undoMark(&read);
  ASSERT_EQ(plat::readDxf(&read, text, L"undo.dxf"), Acad::eOk);
  EXPECT_EQ(plat::undoMark(&read), mark);
  const size_t count = plat::objectIds(&read).size();
  ASSERT_EQ(plat::undoToMark(&read, mark), Acad::eOk);
  EXPECT_EQ(plat::objectIds(&read).size(), count);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(space->entityIds().size(), 1u);
  space->close();
}
