/*
 * Checks that the reactor prepares the setup dictionary for a wblock, so that the clone takes its
 * contents along. The first two tests call the notification by hand with a filled-in mapping and
 * no cloning. The last one places the notification between two clone calls that share one mapping,
 * then reads the setup back from the target.
 */
#include "BaseTestSupport.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_CObjSetup.h"
#include "KRV_NODEdReactor.h"
#include "krv_dbhelpers.h"
#include "krv_setupaccess.h"

#include "db/dbdict.h"
#include "db/dbidmap.h"

namespace {

class NODEdReactorTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    target = new AcDbDatabase(true, true);
  }
  void TearDown() override
  {
    destroyDatabase(target);
    BaseDbTest::TearDown();
  }
  bool treatedAsHard(const AcDbObjectId& dictId)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, dictId, AcDb::kForRead), Acad::eOk);
    const bool hard = AcDbDictionary::cast(obj)->isTreatElementsAsHard();
    obj->close();
    return hard;
  }
  // The reactor finds the source through the mapping's origin database and chooses by its context.
  // No objects are mapped here.
  void notify(AcDb::DeepCloneType context)
  {
    AcDbIdMapping map;
    map.setOrigDb(db);
    map.setDestDb(target);
    map.setDeepCloneContext(context);
    Acad::ErrorStatus status = Acad::eOk;
    reactor.beginDeepCloneXlation(map, &status);
    EXPECT_EQ(status, Acad::eOk);  // the status is left alone
  }
  KRV_NODEdReactor reactor;
  AcDbDatabase* target = nullptr;
};

}  // namespace

TEST_F(NODEdReactorTest, OnlyWblockTouchesTheSetupDictionary)
{
  ASSERT_FALSE(krv_setupDictId(db).isNull());
  const AcDbObjectId dict = krv_getDictId(L"TEKORAL", db);
  // The other contexts run before the wblock because its mark on the dictionary lasts; in the
  // reverse order these checks would fail.
  for (AcDb::DeepCloneType other : {AcDb::kDcCopy, AcDb::kDcInsert, AcDb::kDcWblkObjects}) {
    notify(other);
    EXPECT_FALSE(treatedAsHard(dict)) << int(other);
  }
  notify(AcDb::kDcWblock);
  EXPECT_TRUE(treatedAsHard(dict));  // a lasting change of the source dictionary
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(NODEdReactorTest, SourceWithoutSetupDictionaryIsLeftAlone)
{
  notify(AcDb::kDcWblock);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(target->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  // The notification must not create the dictionary in the target either.
  EXPECT_FALSE(nod->has(L"TEKORAL"));
  nod->close();
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(NODEdReactorTest, WblockCarriesTheSetupIntoTheTarget)
{
  {
    // The inner scope closes the setup before cloning starts, so it is not still open for write
    // when it is read.
    KRV_CObjOpenPtr<KRV_CObjSetup> setup(krv_setupDictId(db), AcDb::kForWrite);
    ASSERT_EQ(setup.status(), Acad::eOk);
    setup->setMasstab(75.0);
  }
  // What a wblock does around the reactor: the containers mapped, the
  // notification before translation, then the translation.
  AcDbIdMapping map;
  // The last argument defers translation, so this call leaves the mapping open for the
  // notification and for the second call, which finishes it.
  ASSERT_EQ(db->wblockCloneObjects(AcArray<AcDbObjectId>(), target->modelSpaceId(), map, AcDb::kDrcIgnore, true),
            Acad::eOk);
  map.setDeepCloneContext(AcDb::kDcWblock);
  Acad::ErrorStatus status = Acad::eOk;
  reactor.beginDeepCloneXlation(map, &status);
  ASSERT_EQ(db->wblockCloneObjects(AcArray<AcDbObjectId>(), target->modelSpaceId(), map, AcDb::kDrcIgnore),
            Acad::eOk);

  const AcDbObjectId dict = krv_getDictId(L"TEKORAL", target);
  ASSERT_FALSE(dict.isNull());
  // An id left untranslated would still point into db, so the owning database is checked as well
  // as the id.
  EXPECT_EQ(dict.database(), target);
  const AcDbObjectId setupId = krv_getDictId(L"SETUP", dict);
  ASSERT_FALSE(setupId.isNull());
  EXPECT_EQ(setupId.database(), target);
  KRV_CObjOpenPtr<KRV_CObjSetup> copied(setupId, AcDb::kForRead);
  ASSERT_EQ(copied.status(), Acad::eOk);
  double scale = 0.0;
  EXPECT_EQ(copied->getMasstab(scale), Acad::eOk);
  EXPECT_EQ(scale, 75.0);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
