/*
 * Checks the scoped document locks, the undo-recording scope and the functions that unlock an
 * object's layer and lock it again. Two recording bridges turn each lock call they receive into a
 * string, so the lock test compares whole call sequences after the scopes have ended. The bridges
 * are registered through static setters but live on the test's stack, so they must be unregistered
 * before the test returns. The layer tests use real databases and read the lock state back
 * afterwards.
 */
#include "BaseTestSupport.h"

#include "KRV_CProtExt.h"
#include "KRV_CRegion.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"

#include "db/dbdict.h"

#include <string>
#include <vector>

namespace {

// A region bridge that notes the lock calls it receives.
class NotingRegionBridge : public KRV_CRegion2ARX {
public:
  Acad::ErrorStatus subErase(const AcDbObject*, Adesk::Boolean) override { return Acad::eOk; }
  Acad::ErrorStatus explode(const AcDbEntity*, AcDbVoidPtrArray&) override { return Acad::eOk; }
  Acad::ErrorStatus transformBy(AcDbEntity*, const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus getGripPoints(const AcDbEntity*, AcDbGripDataPtrArray&, const double, const int,
                                  const AcGeVector3d&, const int) override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus moveGripPointsAt(AcDbEntity*, const AcDbIntArray&, const AcGeVector3d&, const int,
                                     const AcDbVoidPtrArray&) override
  {
    return Acad::eOk;
  }
  // Only null or not null is recorded, so an expected list shows that a database was passed, not
  // which one.
  void lockDocument(const AcDbDatabase* db) override { calls.push_back(db ? L"lock db" : L"lock null"); }
  void lockCurrentDocument() override { calls.push_back(L"lock current"); }
  void unlockDocument() override { calls.push_back(L"unlock"); }
  CString currentCommandName() override { return L"LINE"; }
  std::vector<std::wstring> calls;
};

// The counterpart reached by KRV_CSimpleDocLockDBXBase, while KRV_CSimpleDocLockDBX goes to the
// region bridge. Separate call lists show that neither lock reaches the other's bridge.
class NotingDocLockBridge : public KRV_CSimpleDocLock2ARX {
public:
  void lockDocument(const AcDbDatabase* db) override { calls.push_back(db ? L"lock db" : L"lock null"); }
  void unlockDocument() override { calls.push_back(L"unlock"); }
  int isViewportMaximized(int, int) override { return 0; }
  double drawingUnitsPerMeter() override { return 0.0; }
  int isPointInRegion(AcDbRegion*, const AcGePoint3d&) override { return 0; }
  std::vector<std::wstring> calls;
};

}  // namespace

using KRV_CSimpleDocLockDBXTest = BaseDbTest;

TEST_F(KRV_CSimpleDocLockDBXTest, LocksGoToTheBridgesAndDoNothingWithout)
{
  { KRV_CSimpleDocLockDBX lock(db); }
  { KRV_CSimpleDocLockDBXBase lock(db); }
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  NotingRegionBridge region;
  NotingDocLockBridge docLock;
  KRV_CRegion::setProtExt(&region);
  KRV_CProtExtBase::setProtExt(&docLock);
  { KRV_CSimpleDocLockDBX lock(db); }
  { KRV_CSimpleDocLockDBX lock; }
  { KRV_CSimpleDocLockDBXBase lock; }
  // Both pointers are cleared while the bridges still exist; left set, they would dangle once the
  // locals are gone.
  KRV_CRegion::setProtExt(nullptr);
  KRV_CProtExtBase::setProtExt(nullptr);
  // The first pair comes from the lock given db, the second from the lock without an argument,
  // which asks for the current document.
  EXPECT_EQ(region.calls, (std::vector<std::wstring>{L"lock db", L"unlock", L"lock current", L"unlock"}));
  // The base lock has no current-document call: without an argument it passes a null database on.
  EXPECT_EQ(docLock.calls, (std::vector<std::wstring>{L"lock null", L"unlock"}));
}

TEST_F(KRV_CSimpleDocLockDBXTest, NullDatabaseRaisesTheAssertion)
{
  { KRV_CSimpleDocLockDBX lock(nullptr); }
  EXPECT_EQ(raisedCount(L"this && pDatabase", 573), 1);
}

TEST_F(KRV_CSimpleDocLockDBXTest, UndoRecordingIsRestored)
{
  db->disableUndoRecording(false);
  ASSERT_TRUE(db->undoRecording());
  {
    KRV_CDisableUndoRecording off;
    EXPECT_FALSE(db->undoRecording());
  }
  EXPECT_TRUE(db->undoRecording());
  // The second round starts with recording off, so ending in the off state proves that the earlier
  // value is put back, not simply that recording is switched on.
  db->disableUndoRecording(true);
  { KRV_CDisableUndoRecording on(false); EXPECT_TRUE(db->undoRecording()); }
  EXPECT_FALSE(db->undoRecording());
  db->disableUndoRecording(false);
}

TEST_F(KRV_CSimpleDocLockDBXTest, UnlockAnswersTheLayerAndRelockLocksIt)
{
  const AcDbObjectId locked = addLayer(L"L1", true);
  const AcDbObjectId open = addLayer(L"L2", false);
  const AcDbObjectId onLocked = addPoint(L"L1");
  const AcDbObjectId onOpen = addPoint(L"L2");

  // The answer is the layer's id, which a caller can later hand to krvLockLayer.
  EXPECT_EQ(krvUnlockObjLayer(onLocked, false), locked);
  EXPECT_FALSE(layerLocked(locked));
  EXPECT_EQ(krvUnlockObjLayer(onOpen, false), open);  // not locked: still answered
  EXPECT_FALSE(layerLocked(open));

  krvLockLayer(locked);
  EXPECT_TRUE(layerLocked(locked));
  {
    KRV_VUVTransactionManager trans;
    krvLockLayer(trans, open);  // the record stays open in the manager's context
  }
  EXPECT_TRUE(layerLocked(open));
}

TEST_F(KRV_CSimpleDocLockDBXTest, NonEntitiesAreRefused)
{
  // A dictionary is neither an entity with a layer nor a layer record, so both functions refuse it
  // with one assertion each.
  const AcDbObjectId nod = db->namedObjectsDictionaryId();
  EXPECT_TRUE(krvUnlockObjLayer(nod, false).isNull());
  EXPECT_EQ(raisedCount(L"0", 618), 1);
  krvLockLayer(nod);
  EXPECT_EQ(raisedCount(L"0", 665), 1);
}

TEST_F(KRV_CSimpleDocLockDBXTest, SideDatabaseObjectsUseTheWorkingLayerTable)
{
  AcDbDatabase* side = new AcDbDatabase(true, true);
  // The point belongs to no database until it is appended, so the side drawing is the working one
  // while its layer and point are built.
  acdbHostApplicationServices()->setWorkingDatabase(side);
  {
    AcDbLayerTable* table = nullptr;
    side->getLayerTable(table, AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Side");
    table->add(layer);
    layer->close();
    table->close();
  }
  auto* point = new AcDbPoint(AcGePoint3d::kOrigin);
  point->setDatabaseDefaults(side);
  point->setLayer(L"Side");
  AcDbBlockTableRecord* ms = nullptr;
  AcDbObject* obj = nullptr;
  acdbOpenAcDbObject(obj, side->modelSpaceId(), AcDb::kForWrite);
  ms = AcDbBlockTableRecord::cast(obj);
  AcDbObjectId sideId;
  ms->appendAcDbEntity(sideId, point);
  point->close();
  ms->close();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  // The working database has no layer "Side": nothing is unlocked.
  EXPECT_TRUE(krvUnlockObjLayer(sideId, false).isNull());
  const AcDbObjectId same = addLayer(L"Side", true);
  // The layer is looked up by name in the working database: the point lives in side, yet the id
  // answered is that of the "Side" layer in db.
  EXPECT_EQ(krvUnlockObjLayer(sideId, false), same);
  // Destroyed only after db became the working database again, so the host services keep no
  // pointer to a deleted drawing.
  destroyDatabase(side);
}
