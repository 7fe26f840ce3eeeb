/*
 * Registers two custom classes with the runtime class system and sets up a working database around
 * each test. The objects file their own data after that of their base class, reading in the order
 * they wrote, and TestObject logs the notifications it receives. The fixture's helpers put objects
 * into the database and close them, so a test goes on with the id and opens the object again when
 * it needs it.
 */
#include "DbTestClasses.h"

#include "db/dbdict.h"
#include "filer/dwgfiler.h"
#include "ge/gemat3d.h"

ACRX_DXF_DEFINE_MEMBERS(TestObject, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_TESTOBJECT,
                        KrvDbTests)
ACRX_DXF_DEFINE_MEMBERS(TestEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_TESTENTITY,
                        KrvDbTests)

namespace {
// googletest runs this before the first test, so both classes are known before a test creates,
// files or opens one of their objects.
struct Registration : ::testing::Environment {
  void SetUp() override
  {
    TestObject::rxInit();
    TestEntity::rxInit();
  }
};
// The initializer runs before main(), which therefore needs no registration call. googletest owns
// the environment and deletes it.
const auto* const gRegistration = ::testing::AddGlobalTestEnvironment(new Registration);
}  // namespace

Acad::ErrorStatus TestObject::dwgInFields(AcDbDwgFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  // Kept so that a test can tell which kind of filing last reached the object.
  lastInFilerType = filer->filerType();
  Adesk::Int32 v = 0;
  filer->readInt32(&v);
  filer->readHardPointerId(&hard);
  filer->readSoftPointerId(&soft);
  filer->readHardOwnershipId(&child);
  filer->readBool(&eraseWhenRead);
  mValue = v;
  // Only reading from a file triggers the erase. A copy or an undo carries the flag along and
  // leaves the object alive.
  if (eraseWhenRead && filer->filerType() == AcDb::kFileFiler && !isErased())
    erase();
  return filer->filerStatus();
}

Acad::ErrorStatus TestObject::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt32(mValue);
  filer->writeHardPointerId(hard);
  filer->writeSoftPointerId(soft);
  filer->writeHardOwnershipId(child);
  filer->writeBool(eraseWhenRead);
  return filer->filerStatus();
}

Acad::ErrorStatus TestObject::subErase(Adesk::Boolean erasing)
{
  // The refusal comes before the base class is asked, so the object stays unerased.
  if (refuseErase)
    return Acad::eCannotBeErasedByCaller;
  return AcDbObject::subErase(erasing);
}

void TestObject::modified(const AcDbObject*)
{
  // The log grows in order of arrival, so a test can check the sequence of notifications as well
  // as their number.
  heard.push_back("modified");
}

void TestObject::erased(const AcDbObject*, Adesk::Boolean erasing)
{
  heard.push_back(erasing ? "erased" : "unerased");
}

void TestObject::copied(const AcDbObject*, const AcDbObject*)
{
  heard.push_back("copied");
}

void TestObject::modifiedGraphics(const AcDbEntity*)
{
  heard.push_back("graphics");
}

Acad::ErrorStatus TestEntity::dwgInFields(AcDbDwgFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readPoint3d(&mPosition);
  return filer->filerStatus();
}

Acad::ErrorStatus TestEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writePoint3d(mPosition);
  return filer->filerStatus();
}

Acad::ErrorStatus TestEntity::subTransformBy(const AcGeMatrix3d& xform)
{
  // Has to come before the change: it checks the open mode and records the old state for undo.
  assertWriteEnabled();
  mPosition.transformBy(xform);
  return Acad::eOk;
}

Acad::ErrorStatus TestEntity::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const
{
  // The single grip has index 0, which is what subMoveGripPointsAt() looks for. The snap modes and
  // ids stay as they were passed.
  points.append(mPosition);
  return Acad::eOk;
}

Acad::ErrorStatus TestEntity::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  // Only the first index is looked at. An empty list or another index changes nothing and still
  // answers eOk.
  if (indices.length() > 0 && indices[0] == 0) {
    assertWriteEnabled();
    mPosition += offset;
  }
  return Acad::eOk;
}

void DbTest::SetUp()
{
  db = new AcDbDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

void DbTest::TearDown()
{
  delete db;
  // Deleting the database must also clear it as the working one. A test that leaves another
  // database current fails here.
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
}

AcDbObjectId DbTest::addToNod(AcDbObject* obj, const ACHAR* key)
{
  AcDbDictionary* nod = nullptr;
  EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(nod->setAt(key, obj, id), Acad::eOk);
  nod->close();
  obj->close();
  return id;
}

AcDbObjectId DbTest::addToModelSpace(AcDbEntity* ent, AcDbDatabase* database)
{
  if (database == nullptr)
    database = db;
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, database->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
  ms->close();
  ent->close();
  return id;
}

int DbTest::valueOf(AcDbObjectId id)
{
  TestObject* obj = nullptr;
  // The last argument lets erased objects be opened too, so their value can still be read. -1
  // stands for a failed open, so tests should not store it as a value.
  if (acdbOpenObject(obj, id, AcDb::kForRead, true) != Acad::eOk)
    return -1;
  const int v = obj->value();
  obj->close();
  return v;
}
