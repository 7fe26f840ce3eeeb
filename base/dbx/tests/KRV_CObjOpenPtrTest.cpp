/*
 * Checks how drawing objects are opened by id, through the scoped KRV_CObjOpenPtr and through
 * krvOpenObject and krvGetObject. The tests put points, a layer and a proxy into the fixture's
 * database, then compare status, pointer and what is left after the scope ends. The undo/redo flag
 * and the recorded assertions live outside the opened objects, so the test that sets the flag also
 * clears it.
 */
#include "BaseTestSupport.h"

#include "KRV_CObjOpenPtr.h"

#include "db/dbdict.h"
#include "db/dbproxy.h"

using KRV_CObjOpenPtrTest = BaseDbTest;

TEST_F(KRV_CObjOpenPtrTest, WrongClassGivesNullAndTheHostsStatus)
{
  const AcDbObjectId point = addPoint();
  {
    KRV_CObjOpenPtr<AcDbDictionary> dict(point, AcDb::kForRead, false, 0, 1);
    EXPECT_FALSE(dict);
    EXPECT_EQ(dict.status(), Acad::eWrongObjectType);
  }
  KRV_CObjOpenPtr<AcDbDictionary> nod(db->namedObjectsDictionaryId(), AcDb::kForRead, false, 0, 1);
  EXPECT_TRUE(nod);
  EXPECT_EQ(nod.status(), Acad::eOk);
}

TEST_F(KRV_CObjOpenPtrTest, LockedLayerIsUnlockedForTheScopeOnlyWhenAsked)
{
  const AcDbObjectId layer = addLayer(L"Locked", true);
  const AcDbObjectId point = addPoint(L"Locked");
  {
    // The last two arguments decide the outcome: 1, 0 refuses the locked layer, 0, 1 below unlocks
    // it until the scope ends.
    KRV_CObjOpenPtr<AcDbPoint> refused(point, AcDb::kForWrite, false, 1, 0);
    EXPECT_EQ(refused.status(), Acad::eOnLockedLayer);
    EXPECT_TRUE(refused.unlockedLayer().isNull());
  }
  EXPECT_TRUE(layerLocked(layer));
  {
    KRV_CObjOpenPtr<AcDbPoint> opened(point, AcDb::kForWrite, false, 0, 1);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened.unlockedLayer(), layer);
    EXPECT_FALSE(layerLocked(layer));
    // Reading (7, 7, 7) back after the scope shows that locking the layer again does not lose the
    // change.
    opened->setPosition(AcGePoint3d(7, 7, 7));
  }
  EXPECT_TRUE(layerLocked(layer));
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, point, AcDb::kForRead), Acad::eOk);  // closed again
  EXPECT_TRUE(AcDbPoint::cast(obj)->position().isEqualTo(AcGePoint3d(7, 7, 7)));
  obj->close();
}

TEST_F(KRV_CObjOpenPtrTest, WriteOpenDuringUndoRaisesAndOpens)
{
  const AcDbObjectId point = addPoint();
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  AcDbPoint* read = nullptr;
  EXPECT_EQ(krvOpenObject(read, point, AcDb::kForRead), Acad::eOk);
  read->close();
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  AcDbPoint* written = nullptr;
  EXPECT_EQ(krvOpenObject(written, point, AcDb::kForWrite), Acad::eOk);
  written->close();
  // The two write paths raise different expressions, so one count of 1 for each tells them apart.
  EXPECT_EQ(raisedCount(L"!( KRV_VUVTransactionManager::getUndoRedoActive ( ) && mode != AcDb::kForRead )", 1939), 1);
  {
    KRV_CObjOpenPtr<AcDbPoint> scoped(point, AcDb::kForWrite, false, 0, 1);
    EXPECT_TRUE(scoped);
  }
  EXPECT_EQ(raisedCount(L"!( AcDb::kForWrite == mode && KRV_VUVTransactionManager::getUndoRedoActive ( ) )", 1083), 1);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
}

TEST_F(KRV_CObjOpenPtrTest, GetObjectAnswersNullForErasedProxiesAndOtherClasses)
{
  const AcDbObjectId point = addPoint();
  const AcDbObjectId erased = addPoint();
  {
    AcDbObject* obj = nullptr;
    acdbOpenAcDbObject(obj, erased, AcDb::kForWrite);
    obj->erase();
    obj->close();
  }
  AcDbObjectId proxyId;
  {
    AcDbDictionary* nod = nullptr;
    db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
    // setAt makes the dictionary the owner, so the proxy is closed and not deleted.
    auto* proxy = new AcDbProxyObject();
    nod->setAt(L"PROXY", proxy, proxyId);
    proxy->close();
    nod->close();
  }
  KRV_VUVTransactionManager trans;
  EXPECT_NE(krvGetObject<AcDbPoint>(trans, point, AcDb::kForRead), nullptr);
  EXPECT_EQ(krvGetObject<AcDbDictionary>(trans, point, AcDb::kForRead), nullptr);
  EXPECT_EQ(krvGetObject<AcDbPoint>(trans, erased, AcDb::kForRead), nullptr);
  EXPECT_NE(krvGetObject<AcDbPoint>(trans, erased, AcDb::kForRead, true), nullptr);
  // Asking for the base class AcDbObject rules out a class mismatch as the cause of the null.
  EXPECT_EQ(krvGetObject<AcDbObject>(trans, proxyId, AcDb::kForRead), nullptr);
}
