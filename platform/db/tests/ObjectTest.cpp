/*
 * Checks how database objects are opened, closed, erased, notified, identified and read, mostly by
 * adding a TestObject or TestEntity to the fixture's database and reopening it by id. Status codes
 * matter as much as results, so several cases pin their numeric values too. Reactors record events
 * as strings in order, which makes the sequence of notifications comparable. Objects in the
 * database belong to it and are closed, while those never added, clones and grip data are deleted
 * by the case. An object left open would make later opens fail, so each open is paired with a
 * close, a cancel or a hand-over.
 */
#include "DbTestClasses.h"

#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbreactor.h"
#include "filer/memorydwgfiler.h"
#include "filer/resbuf.h"
#include "ge/gemat3d.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

using ObjectTest = DbTest;

// An object takes many readers or one writer. Each conflicting open answers a status that names
// the mode it is already open in and leaves the output pointer null.
TEST_F(ObjectTest, OpenModesCountReadersAndRefuseConflicts)
{
  const AcDbObjectId id = addToNod(new TestObject(), L"T");

  AcDbObject* r1 = nullptr;
  AcDbObject* r2 = nullptr;
  AcDbObject* w = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(r1, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbObject(r2, id, AcDb::kForRead), Acad::eOk);
  // Both opens give the same object in memory, not a copy, so the mode and the reader count are
  // shared.
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(acdbOpenAcDbObject(w, id, AcDb::kForWrite), Acad::eWasOpenForRead);
  EXPECT_EQ(w, nullptr);
  // Still one reader after the first close: upgrading needs the only one.
  r1->close();
  EXPECT_TRUE(r2->isReadEnabled());
  EXPECT_FALSE(r2->isWriteEnabled());
  // The upgrade works now because r2 is the only reader left.
  ASSERT_EQ(r2->upgradeOpen(), Acad::eOk);
  EXPECT_TRUE(r2->isWriteEnabled());
  EXPECT_EQ(acdbOpenAcDbObject(w, id, AcDb::kForWrite), Acad::eWasOpenForWrite);  // 83
  EXPECT_EQ(acdbOpenAcDbObject(w, id, AcDb::kForRead), Acad::eWasOpenForWrite);
  // After the downgrade the object is open for read once, so a single close ends it.
  ASSERT_EQ(r2->downgradeOpen(), Acad::eOk);
  EXPECT_FALSE(r2->isWriteEnabled());
  r2->close();

  ASSERT_EQ(acdbOpenAcDbObject(w, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(Acad::eWasOpenForWrite, 83);
  w->close();
  // The pointer may still be asked after the close because the database keeps the object in
  // memory; it is merely no longer open.
  EXPECT_FALSE(w->isReadEnabled());
}

TEST_F(ObjectTest, ErasedGoneAndWrongClassOpensAnswerTheirStatuses)
{
  const AcDbObjectId id = addToNod(new TestObject(), L"T");
  AcDbObject* obj = nullptr;

  // Null id and an id whose handle has no object.
  EXPECT_EQ(acdbOpenAcDbObject(obj, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
  AcDbObjectId reserved;
  // Passing true makes an id for a handle that has no object yet. Such an id is not null, but
  // opening it answers ePermanentlyErased, while with false an unknown handle gives no id at all.
  ASSERT_EQ(db->getAcDbObjectId(reserved, true, AcDbHandle(0xFFFF)), Acad::eOk);
  EXPECT_EQ(acdbOpenAcDbObject(obj, reserved, AcDb::kForRead), Acad::ePermanentlyErased);
  EXPECT_EQ(Acad::ePermanentlyErased, 81);
  AcDbObjectId unknown;
  EXPECT_EQ(db->getAcDbObjectId(unknown, false, AcDbHandle(0xFFFE)), Acad::eUnknownHandle);

  // The class filter answers 46 before opening; the template form uses it.
  AcDbEntity* ent = nullptr;
  // The object is a TestObject and not an entity, so the typed open is refused on its class.
  EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eWrongObjectType);
  EXPECT_EQ(Acad::eWrongObjectType, 46);
  TestEntity* testEnt = nullptr;
  EXPECT_EQ(acdbOpenObject(testEnt, id, AcDb::kForRead), Acad::eWrongObjectType);
  EXPECT_EQ(testEnt, nullptr);
  EXPECT_EQ(id.objectClass(), TestObject::desc());

  // Erased: 80 without openErased.
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(obj->erase(), Acad::eOk);
  // A second erase is reported and changes nothing; undoing it takes erase(false).
  EXPECT_EQ(obj->erase(), Acad::eWasErased);
  obj->close();
  EXPECT_TRUE(id.isErased());
  // An erased object keeps its id: the id stays valid and can be opened when erased objects are
  // asked for.
  EXPECT_TRUE(id.isValid());
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eWasErased);
  EXPECT_EQ(Acad::eWasErased, 80);
  // The last argument, true, lets an erased object be opened, which is the only way to reach it
  // for unerasing.
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
  ASSERT_EQ(obj->erase(false), Acad::eOk);
  obj->close();
  EXPECT_FALSE(id.isErased());
}

TEST_F(ObjectTest, RefusedEraseAnswers105AndLeavesTheObject)
{
  auto* obj = new TestObject();
  // The flag makes the object itself refuse, so erase has to pass the refusal on and leave the
  // erased mark unset.
  obj->refuseErase = true;
  const AcDbObjectId id = addToNod(obj, L"T");
  TestObject* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(opened->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_EQ(Acad::eCannotBeErasedByCaller, 105);
  EXPECT_FALSE(opened->isErased());
  opened->close();
}

TEST_F(ObjectTest, WriteOpenOfEntityOnLockedLayerAnswers87)
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* locked = new AcDbLayerTableRecord();
  locked->setName(L"Locked");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, locked), Acad::eOk);
  locked->close();
  layers->close();

  auto* ent = new TestEntity();
  // Layer names are compared without regard to case: LOCKED finds the record named Locked. The
  // entity is given its layer and added while that layer is still unlocked, because locking would
  // stop the write opens.
  ASSERT_EQ(ent->setLayer(L"LOCKED"), Acad::eOk);
  EXPECT_EQ(ent->setLayer(L"no such layer"), Acad::eKeyNotFound);
  const AcDbObjectId id = addToModelSpace(ent);

  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, layerId, AcDb::kForWrite), Acad::eOk);
  layer->setIsLocked(true);
  layer->close();

  AcDbEntity* opened = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(opened, id, AcDb::kForWrite), Acad::eOnLockedLayer);
  EXPECT_EQ(Acad::eOnLockedLayer, 87);
  // The lock bars writing only; reading stays possible.
  ASSERT_EQ(acdbOpenAcDbEntity(opened, id, AcDb::kForRead), Acad::eOk);
  // layer() returns a string that the caller must free with acutDelBuffer.
  ACHAR* name = opened->layer();
  EXPECT_EQ(std::wstring(name), L"Locked");
  acutDelBuffer(name);
  opened->close();
}

TEST_F(ObjectTest, EntityTakesDatabaseDefaultsAndProperties)
{
  auto* ent = new TestEntity();
  const AcDbObjectId id = addToModelSpace(ent);
  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(opened, id, AcDb::kForWrite), Acad::eOk);
  // The entity was given no properties, so these values were filled in when it joined the
  // database.
  EXPECT_EQ(opened->layerId(), db->layerZero());
  EXPECT_EQ(opened->linetypeId(), db->byLayerLinetype());
  EXPECT_EQ(opened->blockId(), db->modelSpaceId());
  // Colour index 256 is the value for ByLayer.
  EXPECT_EQ(opened->colorIndex(), 256);
  EXPECT_EQ(opened->setColorIndex(3), Acad::eOk);
  // The name matches in lower case. DASHED is not in this database, so it is refused and
  // continuous stays, as the copy below shows.
  EXPECT_EQ(opened->setLinetype(L"continuous"), Acad::eOk);
  EXPECT_EQ(opened->setLinetype(L"DASHED"), Acad::eKeyNotFound);
  EXPECT_EQ(opened->setLinetypeScale(0.0), Acad::eInvalidInput);
  EXPECT_EQ(opened->setLineWeight(AcDb::kLnWt035), Acad::eOk);
  EXPECT_EQ(opened->setMaterial(L"global"), Acad::eOk);
  EXPECT_EQ(opened->setVisibility(AcDb::kInvisible), Acad::eOk);
  opened->close();

  auto* other = new TestEntity();
  ASSERT_EQ(acdbOpenAcDbEntity(opened, id, AcDb::kForRead), Acad::eOk);
  // The target need not be in a database to take over colour, linetype, material, line weight and
  // visibility.
  ASSERT_EQ(other->setPropertiesFrom(opened), Acad::eOk);
  opened->close();
  EXPECT_EQ(other->colorIndex(), 3);
  EXPECT_EQ(other->linetypeId(), db->continuousLinetype());
  EXPECT_EQ(other->materialId(), db->globalMaterial());
  EXPECT_EQ(other->lineWeight(), AcDb::kLnWt035);
  EXPECT_EQ(other->visibility(), AcDb::kInvisible);
  // The defaults overwrite what was just copied, visibility included, and do not merely fill gaps.
  other->setDatabaseDefaults(db);
  EXPECT_EQ(other->colorIndex(), 256);
  EXPECT_EQ(other->visibility(), AcDb::kVisible);
  delete other;
}

TEST_F(ObjectTest, EraseReachesOwnedObjectsAndEffectiveErasure)
{
  auto* dict = new AcDbDictionary();
  const AcDbObjectId dictId = addToNod(dict, L"Container");
  AcDbDictionary* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, dictId, AcDb::kForWrite), Acad::eOk);
  auto* inner = new TestObject();
  AcDbObjectId innerId;
  ASSERT_EQ(opened->setAt(L"inner", inner, innerId), Acad::eOk);
  inner->close();
  EXPECT_EQ(inner->ownerId(), dictId);
  // Erasing the dictionary erases the entry it owns, although that entry is not open and is not
  // erased by name.
  ASSERT_EQ(opened->erase(), Acad::eOk);
  opened->close();
  EXPECT_TRUE(innerId.isErased());
  EXPECT_TRUE(innerId.isEffectivelyErased());

  ASSERT_EQ(acdbOpenObject(opened, dictId, AcDb::kForWrite, true), Acad::eOk);
  // Unerasing the owner brings the owned object back the same way.
  ASSERT_EQ(opened->erase(false), Acad::eOk);
  opened->close();
  EXPECT_FALSE(innerId.isErased());
  EXPECT_FALSE(innerId.isEffectivelyErased());
}

TEST_F(ObjectTest, ExtendedDataReplacesPerApplication)
{
  const AcDbObjectId id = addToNod(new TestObject(), L"T");
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  // The list is made of code and value pairs closed by 0. Each 1001 starts the data of one
  // application, up to the next 1001.
  resbuf* data = acutBuildList(1001, L"APP_A", 1000, L"text", 1070, 7, 1040, 2.5, 1001, L"APP_B", 1071, 99, 0);
  ASSERT_EQ(obj->setXData(data), Acad::eOk);
  // The caller still owns the list after setXData and frees it; the object goes on with data of
  // its own.
  acutRelRb(data);
  resbuf* bad = acutBuildList(1000, L"no application first", 0);
  // Data must begin with an application name, as values before it would belong to nobody.
  EXPECT_EQ(obj->setXData(bad), Acad::eInvalidInput);
  acutRelRb(bad);
  // APP_A goes (a name alone), APP_B is replaced.
  resbuf* change = acutBuildList(1001, L"app_a", 1001, L"APP_B", 1000, L"new", 0);
  ASSERT_EQ(obj->setXData(change), Acad::eOk);
  acutRelRb(change);
  obj->close();

  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  // Application names match without regard to case, so app_a removed APP_A, and a lookup then
  // gives null.
  EXPECT_EQ(obj->xData(L"APP_A"), nullptr);
  resbuf* b = obj->xData(L"app_b");
  // The chain that xData returns is the caller's to release. It holds the 1001 name and the new
  // string alone; the earlier 1071 value is gone, since replacing does not merge.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->restype, 1001);
  EXPECT_EQ(std::wstring(b->resval.rstring), L"APP_B");
  ASSERT_NE(b->rbnext, nullptr);
  EXPECT_EQ(b->rbnext->restype, 1000);
  EXPECT_EQ(std::wstring(b->rbnext->resval.rstring), L"new");
  EXPECT_EQ(b->rbnext->rbnext, nullptr);
  acutRelRb(b);
  // Extended data travels with copies.
  auto* copy = static_cast<AcDbObject*>(obj->clone());
  obj->close();
  resbuf* copied = copy->xData();
  ASSERT_NE(copied, nullptr);
  acutRelRb(copied);
  // A clone is outside any database until it is added, hence the null id and the delete by hand.
  EXPECT_TRUE(copy->objectId().isNull());
  delete copy;
}

TEST_F(ObjectTest, ExtensionDictionaryIsOwnedAndErasedWithItsObject)
{
  const AcDbObjectId id = addToNod(new TestObject(), L"T");
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(obj->extensionDictionary().isNull());
  ASSERT_EQ(obj->createExtensionDictionary(), Acad::eOk);
  const AcDbObjectId ext = obj->extensionDictionary();
  ASSERT_FALSE(ext.isNull());
  // An object has at most one extension dictionary; a second request is refused and does not
  // replace the first.
  EXPECT_EQ(obj->createExtensionDictionary(), Acad::eAlreadyInDb);
  ASSERT_EQ(obj->erase(), Acad::eOk);
  obj->close();
  EXPECT_TRUE(ext.isErased());
  AcDbObject* dict = nullptr;
  // The dictionary was erased along with its object, so it can be opened only with the flag for
  // erased objects.
  ASSERT_EQ(acdbOpenAcDbObject(dict, ext, AcDb::kForRead, true), Acad::eOk);
  EXPECT_EQ(dict->ownerId(), id);
  dict->close();
}

namespace {
// Notes each notification as one word in the order it comes. It must outlive the object it is
// attached to or be removed first, as the object holds a bare pointer to it.
struct Recorder : AcDbEntityReactor {
  std::vector<std::string> events;
  void modified(const AcDbObject*) override { events.push_back("modified"); }
  void modifiedGraphics(const AcDbEntity*) override { events.push_back("graphics"); }
  void erased(const AcDbObject*, Adesk::Boolean e) override { events.push_back(e ? "erased" : "unerased"); }
  void openedForModify(const AcDbObject*) override { events.push_back("opened"); }
  void objectClosed(const AcDbObjectId) override { events.push_back("closed"); }
  void goodbye(const AcDbObject*) override { events.push_back("goodbye"); }
};

// Keeps the ids in the order of appending; by the time of the call the object already has its id.
struct Appended : AcDbDatabaseReactor {
  std::vector<AcDbObjectId> ids;
  void objectAppended(const AcDbDatabase*, const AcDbObject* obj) override { ids.push_back(obj->objectId()); }
};
}  // namespace

TEST_F(ObjectTest, TransientReactorsHearModificationsInOrder)
{
  const AcDbObjectId id = addToModelSpace(new TestEntity());
  Recorder recorder;
  TestEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
  // The reactor is attached after the open and still hears "opened", because that is told at the
  // first change and not by the open itself.
  ent->addReactor(&recorder);
  ent->setPosition(AcGePoint3d(1, 2, 3));
  ent->recordGraphicsModified();
  ent->close();
  ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->close();
  // Graphics come before the modification, and "closed" comes last. The second open only erases:
  // it tells "erased" and then "modified", without graphics.
  const std::vector<std::string> expected = {"opened", "graphics", "modified", "closed",
                                             "opened", "erased",   "modified", "closed"};
  EXPECT_EQ(recorder.events, expected);
  // A reactor that is still attached hears the database go.
  recorder.events.clear();
  // The recorder is declared outside the database and outlives it. A new database is then made and
  // set as the working one, so that the fixture has a live one again.
  delete db;
  db = new AcDbDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"goodbye"});
}

TEST_F(ObjectTest, PersistentReactorObjectHearsModifyEraseAndIsListed)
{
  const AcDbObjectId watcher = addToNod(new TestObject(), L"Watcher");
  const AcDbObjectId watched = addToNod(new TestObject(), L"Watched");
  Recorder transient;
  TestObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, watched, AcDb::kForWrite), Acad::eOk);
  // A persistent reactor is kept as an object id, a transient one as a pointer; reactors() returns
  // both in one list.
  obj->addPersistentReactor(watcher);
  obj->addReactor(&transient);
  const AcDbVoidPtrArray* list = obj->reactors();
  ASSERT_EQ(list->length(), 2);
  int persistent = 0;
  for (int i = 0; i < list->length(); ++i) {
    // The entries are void pointers, so this check has to come before an entry is taken as an id
    // or as a pointer.
    if (acdbIsPersistentReactor((*list)[i])) {
      ++persistent;
      EXPECT_EQ(acdbPersistentReactorObjectId((*list)[i]), watcher);
    } else {
      EXPECT_EQ((*list)[i], static_cast<void*>(&transient));
    }
  }
  EXPECT_EQ(persistent, 1);
  // The two kinds are removed separately; from here on the watcher alone is told.
  obj->removeReactor(&transient);
  obj->close();

  ASSERT_EQ(acdbOpenObject(obj, watched, AcDb::kForWrite), Acad::eOk);
  obj->setValue(5);
  obj->close();
  ASSERT_EQ(acdbOpenObject(obj, watched, AcDb::kForWrite), Acad::eOk);
  obj->erase();
  obj->close();

  TestObject* reactor = nullptr;
  ASSERT_EQ(acdbOpenObject(reactor, watcher, AcDb::kForRead), Acad::eOk);
  // Two later opens give these words: setting the value tells "modified", erasing tells "erased"
  // and then "modified". The open that attached the watcher adds no word.
  const std::vector<std::string> expected = {"modified", "erased", "modified"};
  EXPECT_EQ(reactor->heard, expected);
  reactor->close();

  // The watched object is erased by now, hence the true; its link to the watcher survived the
  // erasure.
  ASSERT_EQ(acdbOpenObject(obj, watched, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_TRUE(obj->hasPersistentReactor(watcher));
  EXPECT_EQ(obj->removePersistentReactor(watcher), Acad::eOk);
  // Removing the same id twice is reported the second time, so a link is held once.
  EXPECT_EQ(obj->removePersistentReactor(watcher), Acad::eKeyNotFound);
  obj->close();
}

// A persistent reactor hears of an entity's graphics only when they were
// marked modified, before it hears the modification.
TEST_F(ObjectTest, PersistentReactorObjectHearsGraphicsChanges)
{
  const AcDbObjectId watcher = addToNod(new TestObject(), L"Watcher");
  const AcDbObjectId watched = addToModelSpace(new TestEntity());
  TestEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, watched, AcDb::kForWrite), Acad::eOk);
  ent->addPersistentReactor(watcher);
  ent->close();

  ASSERT_EQ(acdbOpenObject(ent, watched, AcDb::kForWrite), Acad::eOk);
  ent->setPosition(AcGePoint3d(1, 2, 3));
  ent->recordGraphicsModified();
  ent->close();
  ASSERT_EQ(acdbOpenObject(ent, watched, AcDb::kForWrite), Acad::eOk);
  ent->setPosition(AcGePoint3d(4, 5, 6));
  ent->close();

  TestObject* reactor = nullptr;
  ASSERT_EQ(acdbOpenObject(reactor, watcher, AcDb::kForRead), Acad::eOk);
  // The first open marks the graphics and gives two words, the second only moves the entity and
  // gives one.
  EXPECT_EQ(reactor->heard, (std::vector<std::string>{"graphics", "modified", "modified"}));
  reactor->close();
}

// An open whose first write changes the graphics alone: cancel gives back
// what the open changed after it, and the reactors hear the open write once.
TEST_F(ObjectTest, CancelAfterAGraphicsChangeRestoresWhatChangedAfterIt)
{
  // Each case adds a further step after the graphics change, so that the point at which the
  // earlier state is kept gets tried with nothing, a move, an erasure and a second graphics
  // change.
  struct Case {
    const char* what;
    std::function<void(TestEntity*)> then;
  };
  const Case cases[] = {
      {"nothing more", [](TestEntity*) {}},
      {"a new position", [](TestEntity* e) { e->setPosition(AcGePoint3d(4, 5, 6)); }},
      {"erased", [](TestEntity* e) { e->erase(); }},
      {"a new position, graphics again", [](TestEntity* e) {
         e->setPosition(AcGePoint3d(7, 8, 9));
         e->recordGraphicsModified();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* made = new TestEntity();
    made->setPosition(AcGePoint3d(1, 2, 3));
    const AcDbObjectId id = addToModelSpace(made);
    Recorder recorder;
    TestEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
    ent->addReactor(&recorder);
    // This first write changes no field, yet it counts as a modification, so the state to return
    // to has to cover what follows it.
    ent->recordGraphicsModified();
    EXPECT_TRUE(ent->isModified());
    c.then(ent);
    // cancel ends the open as close does, but takes back its changes.
    ent->cancel();
    // Opening without the flag for erased objects succeeds, which shows that the erasure was
    // undone as well.
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->position(), AcGePoint3d(1, 2, 3));
    ent->removeReactor(&recorder);
    ent->close();
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.front(), "opened");
    // Later writes in the same open must not announce it again.
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "opened"), 1);
  }
}

TEST_F(ObjectTest, DatabaseReactorHearsAppends)
{
  Appended reactor;
  db->addReactor(&reactor);
  const AcDbObjectId a = addToNod(new TestObject(), L"A");
  const AcDbObjectId b = addToModelSpace(new TestEntity());
  // The reactor is taken off before C is added, so C must be missing from the list. It lives on
  // the stack and has to be off the database before it goes.
  db->removeReactor(&reactor);
  addToNod(new TestObject(), L"C");
  EXPECT_EQ(reactor.ids, (std::vector<AcDbObjectId>{a, b}));
}

// Ids stand for places, and objects may change places: after a swap or a hand-over an id still
// opens an object, but a different one.
TEST_F(ObjectTest, HandOverAndSwapIdKeepIdsMeaningful)
{
  auto* first = new TestObject();
  first->setValue(1);
  const AcDbObjectId a = addToNod(first, L"A");
  auto* second = new TestObject();
  second->setValue(2);
  const AcDbObjectId b = addToNod(second, L"B");

  TestObject* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, a, AcDb::kForWrite), Acad::eOk);
  // Object 1 moves to b while it is open and object 2 to a, though b is not opened here. The open
  // pointer stays with its object, so it is object 1 that gets closed.
  ASSERT_EQ(opened->swapIdWith(b), Acad::eOk);
  EXPECT_EQ(opened->objectId(), b);
  opened->close();
  EXPECT_EQ(valueOf(a), 2);
  EXPECT_EQ(valueOf(b), 1);

  ASSERT_EQ(acdbOpenObject(opened, a, AcDb::kForWrite), Acad::eOk);
  auto* replacement = new TestObject();
  replacement->setValue(42);
  // The replacement takes over the id and the open state, so it is the one to close. The object
  // replaced has a null id, leaves the database's care and is deleted by hand.
  ASSERT_EQ(opened->handOverTo(replacement), Acad::eOk);
  EXPECT_TRUE(opened->objectId().isNull());
  delete opened;
  EXPECT_EQ(replacement->objectId(), a);
  replacement->close();
  EXPECT_EQ(valueOf(a), 42);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod), Acad::eOk);
  AcDbObjectId found;
  // The dictionary entry leads to the id and not to the object, so key B still gives b after the
  // swap. Keys match without regard to case.
  EXPECT_EQ(nod->getAt(L"b", found), Acad::eOk);
  nod->close();
  EXPECT_EQ(found, b);
}

TEST_F(ObjectTest, ObjectMayEraseItselfWhileRead)
{
  auto* doomed = new TestObject();
  // The flag makes the object erase itself during dwgInFields, while it is being read and before
  // its owner is set.
  doomed->eraseWhenRead = true;
  doomed->setValue(9);
  plat::MemoryDwgFiler record(AcDb::kFileFiler, db);
  doomed->dwgOutFields(&record);
  delete doomed;

  AcDbObject* read = nullptr;
  ASSERT_EQ(plat::createObjectForReading(db, TestObject::desc(), AcDbHandle(0x500), read), Acad::eOk);
  // Writing left the filer at the end of the record, so it has to go back before the reading.
  record.rewind();
  ASSERT_EQ(read->dwgInFields(&record), Acad::eOk);
  EXPECT_TRUE(read->isErased());
  // The order is create, read fields, set the owner, end the reading; an erased object must pass
  // through the last two like any other.
  ASSERT_EQ(plat::setOwnerWhileReading(read, db->namedObjectsDictionaryId()), Acad::eOk);
  ASSERT_EQ(plat::endReading(read), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(0x500)), Acad::eOk);
  EXPECT_TRUE(id.isErased());
  // The fields were read in full although the object erased itself on the way.
  EXPECT_EQ(valueOf(id), 9);
  // The seed for new handles has to pass a handle taken from a file, or a later object could be
  // given 0x500 again.
  EXPECT_GT(db->handseed().value(), 0x500u);
}

TEST_F(ObjectTest, NotifyOpensStopBeforeTheirCountWraps)
{
  const AcDbObjectId id = addToNod(new TestObject(), L"T");
  // 65535 is the largest value of an unsigned 16-bit number. One open more would bring such a
  // count back to 0, so it is refused with eAtMaxReaders.
  constexpr int kMost = 65535;
  AcDbObject* obj = nullptr;
  for (int i = 0; i < kMost; ++i)
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForNotify), Acad::eOk) << i;
  AcDbObject* refused = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(refused, id, AcDb::kForNotify), Acad::eAtMaxReaders);
  // Each notify open needs a close of its own; a refused open adds nothing to undo.
  for (int i = 0; i < kMost; ++i)
    ASSERT_EQ(obj->close(), Acad::eOk) << i;
  EXPECT_FALSE(obj->isNotifyEnabled());
  // A write open succeeds only if the count came back to zero.
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  obj->close();
}

TEST_F(ObjectTest, GripAndStretchDefaultsGoThroughTheIndexForms)
{
  auto* ent = new TestEntity();
  ent->setPosition(AcGePoint3d(1, 1, 0));
  AcDbGripDataPtrArray grips;
  ASSERT_EQ(ent->getGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  ASSERT_EQ(grips.length(), 1);
  EXPECT_EQ(grips[0]->gripPoint(), AcGePoint3d(1, 1, 0));
  // The grip is moved by the application data it was handed out with, the stretch point by its
  // index. Together they take (1, 1, 0) by (1, 0, 0) and (0, 2, 0) to (2, 3, 0).
  AcDbVoidPtrArray appData;
  appData.append(grips[0]->appData());
  ASSERT_EQ(ent->moveGripPointsAt(appData, AcGeVector3d(1, 0, 0), 0), Acad::eOk);
  AcDbIntArray stretch;
  stretch.append(0);
  ASSERT_EQ(ent->moveStretchPointsAt(stretch, AcGeVector3d(0, 2, 0)), Acad::eOk);
  EXPECT_EQ(ent->position(), AcGePoint3d(2, 3, 0));
  AcDbEntity* moved = nullptr;
  AcGeMatrix3d shift;
  shift.setToTranslation(AcGeVector3d(0, 0, 5));
  // The copy is a new entity, shifted by 5 in z, that the caller deletes; the source is not moved.
  ASSERT_EQ(ent->getTransformedCopy(shift, moved), Acad::eOk);
  EXPECT_EQ(static_cast<TestEntity*>(moved)->position(), AcGePoint3d(2, 3, 5));
  delete moved;
  delete grips[0];
  delete ent;
}

// Grips of several entities kept in one map by their application data: no
// two live grips share a key, a repeated query hands out fresh keys for the
// same grips, and a key stands for its grip on any entity of the class.
TEST_F(ObjectTest, DefaultGripsOfDifferentEntitiesHaveDifferentApplicationData)
{
  AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  AcDbLine b(AcGePoint3d(0, 5, 0), AcGePoint3d(2, 5, 0));
  AcDbGripDataPtrArray gripsA;
  AcDbGripDataPtrArray gripsB;
  ASSERT_EQ(a.getGripPoints(gripsA, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  ASSERT_EQ(b.getGripPoints(gripsB, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  ASSERT_EQ(gripsA.length(), 3);
  ASSERT_EQ(gripsB.length(), 3);
  // emplace does not overwrite a key it already has, so two grips that shared a key would leave
  // fewer than six entries.
  std::map<void*, const AcDbEntity*> gripMap;
  for (int i = 0; i < 3; ++i) {
    gripMap.emplace(gripsA[i]->appData(), &a);
    gripMap.emplace(gripsB[i]->appData(), &b);
  }
  EXPECT_EQ(gripMap.size(), 6u);

  AcDbGripDataPtrArray again;
  // The first grips are still alive during this second query, so its keys have to differ from
  // theirs although the points are the same.
  ASSERT_EQ(a.getGripPoints(again, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  ASSERT_EQ(again.length(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gripMap.count(again[i]->appData()), 0u) << i;
    EXPECT_EQ(again[i]->gripPoint(), gripsA[i]->gripPoint()) << i;
  }

  AcDbVoidPtrArray fromB;
  fromB.append(gripsB[0]->appData());
  // The key of b's start grip is used on a: it says which grip, not which line, so a's start moves
  // and b stays.
  ASSERT_EQ(a.moveGripPointsAt(fromB, AcGeVector3d(0, 1, 0), 0), Acad::eOk);
  EXPECT_EQ(a.startPoint(), AcGePoint3d(0, 1, 0));
  EXPECT_EQ(b.startPoint(), AcGePoint3d(0, 5, 0));
  AcDbVoidPtrArray own;
  own.append(again[2]->appData());
  ASSERT_EQ(a.moveGripPointsAt(own, AcGeVector3d(0, 1, 0), 0), Acad::eOk);
  EXPECT_EQ(a.endPoint(), AcGePoint3d(2, 1, 0));
  EXPECT_EQ(b.endPoint(), AcGePoint3d(2, 5, 0));

  // The grip data is deleted last, since the keys used above are good only while it lives.
  for (AcDbGripDataPtrArray* grips : {&gripsA, &gripsB, &again})
    for (int i = 0; i < grips->length(); ++i)
      delete (*grips)[i];
}

// Temporary lines made one after another, each asked for its grips: every
// grip keeps a key of its own, and a fresh line moves by any of them. A key
// whose grip data is gone, or one of another class, moves nothing.
TEST_F(ObjectTest, DefaultGripKeysOfTemporaryLinesStayDistinct)
{
  AcDbGripDataPtrArray grips;
  for (int k = 0; k < 4; ++k) {
    // Each line is gone at the end of its turn while its grip data stays, so a key may not depend
    // on the line's address, which the next line may well have again.
    AcDbLine edge(AcGePoint3d(k, 0, 0), AcGePoint3d(k + 1, 0, 0));
    ASSERT_EQ(edge.getGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  }
  // The calls add to the array instead of replacing it: four lines with three grips each.
  ASSERT_EQ(grips.length(), 12);
  std::map<void*, int> keys;
  for (int i = 0; i < grips.length(); ++i)
    keys.emplace(grips[i]->appData(), i);
  EXPECT_EQ(keys.size(), 12u);

  AcDbLine fresh(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  AcDbVoidPtrArray endGrip;
  // Three grips per line put the second line's at 3, 4 and 5, with the end grip last.
  endGrip.append(grips[5]->appData());  // the end grip of the second line
  ASSERT_EQ(fresh.moveGripPointsAt(endGrip, AcGeVector3d(0, 2, 0), 0), Acad::eOk);
  EXPECT_EQ(fresh.startPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(fresh.endPoint(), AcGePoint3d(4, 2, 0));

  TestEntity other;
  // The key belongs to a line's grip; an entity of another class refuses it even while the grip
  // data is alive.
  EXPECT_EQ(other.moveGripPointsAt(endGrip, AcGeVector3d(0, 2, 0), 0), Acad::eInvalidInput);

  // With its grip data deleted the key is refused, and the line stays at (4, 2, 0). The pointer is
  // left in the array, so the final loop skips index 5.
  delete grips[5];
  EXPECT_EQ(fresh.moveGripPointsAt(endGrip, AcGeVector3d(0, 2, 0), 0), Acad::eInvalidInput);
  EXPECT_EQ(fresh.endPoint(), AcGePoint3d(4, 2, 0));
  for (int i = 0; i < grips.length(); ++i)
    if (i != 5)
      delete grips[i];
}

TEST_F(ObjectTest, EntityReadIntoABlockJoinsItsListAsAnOpenAndAppendWould)
{
  const AcDbObjectId space = db->modelSpaceId();
  // Gives back an entity still being read: it has its handle and names its owner, but is not yet
  // in the block's list. The caller has to end the reading.
  const auto readEntity = [this, space](Adesk::UInt64 handle) {
    AcDbObject* object = nullptr;
    EXPECT_EQ(plat::createObjectForReading(db, TestEntity::desc(), AcDbHandle(handle), object), Acad::eOk);
    plat::setOwnerWhileReading(object, space);  // as its record names it
    return static_cast<AcDbEntity*>(object);
  };
  const auto lastOfSpace = [space]() {
    AcDbBlockTableRecord* block = nullptr;
    // Opening for write doubles as a check, since it would be refused if the append had left the
    // block open.
    EXPECT_EQ(acdbOpenObject(block, space, AcDb::kForWrite), Acad::eOk);  // not left open
    const AcDbObjectId last = block->entityIds().empty() ? AcDbObjectId() : block->entityIds().back();
    block->close();
    return last;
  };

  // Nobody watches the block.
  AcDbEntity* quiet = readEntity(0x700);
  // The append succeeds on an entity that already names this block as its owner; that alone had
  // not put it in the list.
  ASSERT_EQ(plat::appendToBlockWhileReading(space, quiet), Acad::eOk);
  EXPECT_EQ(quiet->ownerId(), space);
  const AcDbObjectId quietId = quiet->objectId();
  plat::endReading(quiet);
  EXPECT_EQ(lastOfSpace(), quietId);

  // A reactor on the block hears what an open, an append and a close tell.
  Recorder recorder;
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, space, AcDb::kForRead), Acad::eOk);
  block->addReactor(&recorder);
  AcDbEntity* watched = readEntity(0x701);
  // Held open for read, the block refuses and the entity stays as it was.
  EXPECT_EQ(plat::appendToBlockWhileReading(space, watched), Acad::eWasOpenForRead);
  EXPECT_EQ(watched->ownerId(), space);
  block->close();
  // Clears whatever was told up to here, so that the list below comes from the successful append
  // alone.
  recorder.events.clear();
  ASSERT_EQ(plat::appendToBlockWhileReading(space, watched), Acad::eOk);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"opened", "modified", "closed"}));
  const AcDbObjectId watchedId = watched->objectId();
  plat::endReading(watched);
  EXPECT_EQ(lastOfSpace(), watchedId);
  ASSERT_EQ(acdbOpenObject(block, space, AcDb::kForRead), Acad::eOk);
  // The recorder is on the stack and has to come off the block, which lives on in the database.
  block->removeReactor(&recorder);
  block->close();
}

TEST_F(ObjectTest, AnEntityJoiningTakesTheCurrentPropertiesItLacksWhereItsSettersWould)
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Walls");
  AcDbObjectId walls;
  ASSERT_EQ(layers->add(walls, layer), Acad::eOk);
  layer->close();
  layers->close();
  // The current layer, linetype and material are all set to something other than the usual
  // defaults, so a value taken from them can be told apart.
  ASSERT_EQ(db->setClayer(walls), Acad::eOk);
  ASSERT_EQ(db->setCeltype(db->byBlockLinetype()), Acad::eOk);
  ASSERT_EQ(db->setCmaterial(db->byBlockMaterial()), Acad::eOk);

  // Adds the entity and reads back the ids of its layer, linetype and material after it has
  // joined.
  const auto joined = [this](AcDbEntity* entity) {
    const AcDbObjectId id = addToModelSpace(entity);
    AcDbEntity* read = nullptr;
    EXPECT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
    const std::vector<AcDbObjectId> ids = {read->layerId(), read->linetypeId(), read->materialId()};
    read->close();
    return ids;
  };
  EXPECT_EQ(joined(new TestEntity()),
            (std::vector<AcDbObjectId>{walls, db->byBlockLinetype(), db->byBlockMaterial()}));
  auto* own = new TestEntity();
  // A property set beforehand is kept; joining fills in only those that are missing.
  ASSERT_EQ(own->setLinetype(db->continuousLinetype()), Acad::eOk);
  EXPECT_EQ(joined(own), (std::vector<AcDbObjectId>{walls, db->continuousLinetype(), db->byBlockMaterial()}));

  // A hidden layer is not taken, as setLayer does not take it.
  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, walls, AcDb::kForWrite), Acad::eOk);
  // Walls stays the current layer but is now hidden, so the next entity joins without a layer and
  // has a null layer id, while linetype and material are still filled in.
  record->setIsHidden(true);
  record->close();
  EXPECT_EQ(joined(new TestEntity()),
            (std::vector<AcDbObjectId>{AcDbObjectId(), db->byBlockLinetype(), db->byBlockMaterial()}));
}

namespace {

// An entity that takes its layer itself, then as every entity does.
class LayerFollower : public TestEntity {
public:
  int byName = 0;
  int byId = 0;
  Acad::ErrorStatus setLayer(const ACHAR* name, Adesk::Boolean doSubents, bool allowHidden) override
  {
    ++byName;
    return AcDbEntity::setLayer(name, doSubents, allowHidden);
  }
  Acad::ErrorStatus setLayer(AcDbObjectId id, Adesk::Boolean doSubents, bool allowHidden) override
  {
    ++byId;
    return AcDbEntity::setLayer(id, doSubents, allowHidden);
  }
};

}  // namespace

TEST_F(ObjectTest, EntitiesMayTakeTheirLayerThemselvesAndANameIsResolvedOnce)
{
  LayerFollower follower;
  // The calls go through the base reference, where the shorter form of setLayer is available;
  // being virtual, they still reach the overrides.
  AcDbEntity& ent = follower;
  follower.setDatabaseDefaults(db);
  // Setting the defaults may already have called the overrides, so the counts start again from 0.
  follower.byName = follower.byId = 0;
  EXPECT_EQ(ent.setLayer(L"0"), Acad::eOk);
  EXPECT_EQ(follower.byName, 1);
  // The base handles a name without coming back through the overload for an id, so an entity that
  // overrides both acts once per call.
  EXPECT_EQ(follower.byId, 0);
  EXPECT_EQ(ent.setLayer(db->layerZero()), Acad::eOk);
  EXPECT_EQ(follower.byId, 1);
}

// An owner that keeps a record of what its owned objects pass up to it.
namespace {
class PropagatingOwner : public TestObject {
public:
  void recvPropagateModify(const AcDbObject* subObj) override
  {
    // The receiving call demands write access and the sending one below only read access. The
    // owner used here is in no database, and both demands are met.
    assertWriteEnabled();
    heard.push_back(subObj ? "recv" : "recv-null");
  }
  void xmitPropagateModify() const override
  {
    assertReadEnabled();
    heard.push_back("xmit");
  }
};
}  // namespace

TEST_F(ObjectTest, PropagateModifyDoesNothingInTheBaseAndReachesOverrides)
{
  const AcDbObjectId plainId = addToNod(new TestObject(), L"Plain");
  TestObject* plain = nullptr;
  ASSERT_EQ(acdbOpenObject(plain, plainId, AcDb::kForWrite), Acad::eOk);
  AcDbObject* asBase = plain;
  // The base versions leave no trace: the object is open for write, yet it is neither marked
  // modified nor told anything.
  asBase->recvPropagateModify(plain);
  asBase->xmitPropagateModify();
  EXPECT_FALSE(plain->isModified());
  EXPECT_TRUE(plain->heard.empty());
  plain->close();

  PropagatingOwner owner;
  AcDbObject* ownerAsBase = &owner;
  // plain is closed by now, which does no harm here, since the override only compares the pointer
  // with null.
  ownerAsBase->recvPropagateModify(plain);
  ownerAsBase->xmitPropagateModify();
  EXPECT_EQ(owner.heard, (std::vector<std::string>{"recv", "xmit"}));
}
