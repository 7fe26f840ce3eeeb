/*
 * Exercises a database through its symbol tables, dictionaries, object ids, host services,
 * coordinate conversions and annotation scales. The fixture supplies `db`; some tests also build
 * databases of their own, often without the default contents so that they control which handles
 * exist. Most objects follow one cycle: a new object is added to its owner, which gives it an id,
 * then closed, and from then on it is reached by opening that id for reading or writing. An object
 * whose addition was refused still belongs to the test.
 */
#include "DbTestClasses.h"

#include "acstring.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbobjcontext.h"
#include "db/dbplat.h"
#include "db/dbtrans.h"
#include "db/dbucs.h"
#include "rx/acutmem.h"
#include "ge/gemat3d.h"

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using DatabaseTest = DbTest;

TEST_F(DatabaseTest, NewDatabaseHoldsTheStandardStructure)
{
  struct Lookup {
    AcDbObjectId table;
    const ACHAR* name;
  };
  // Several names are written in another case than the records have, such as "byblock" and
  // "*paper_space", so the lookups also show that case is ignored.
  const Lookup records[] = {{db->layerTableId(), L"0"},          {db->linetypeTableId(), L"BYLAYER"},
                            {db->linetypeTableId(), L"byblock"},  {db->linetypeTableId(), L"CONTINUOUS"},
                            {db->textStyleTableId(), L"standard"}, {db->dimStyleTableId(), L"Standard"},
                            {db->viewportTableId(), L"*ACTIVE"},  {db->blockTableId(), L"*MODEL_SPACE"},
                            {db->blockTableId(), L"*paper_space"}};
  for (const Lookup& r : records) {
    AcDbSymbolTable* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, r.table, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(table->has(r.name)) << static_cast<const void*>(r.name);
    table->close();
  }
  EXPECT_EQ(db->clayer(), db->layerZero());
  EXPECT_EQ(db->celtype(), db->byLayerLinetype());
  EXPECT_EQ(acdbGetCurVportId(db), db->activeViewportId());

  AcDbDictionary* materials = nullptr;
  ASSERT_EQ(db->getMaterialDictionary(materials), Acad::eOk);
  for (const ACHAR* name : {L"ByLayer", L"BYBLOCK", L"global"})
    EXPECT_TRUE(materials->has(name));
  materials->close();

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbLayout* layout = nullptr;
  ASSERT_EQ(acdbOpenObject(layout, ms->getLayoutId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(std::wstring(layout->getLayoutName()), L"Model");
  EXPECT_TRUE(layout->modelType());
  layout->close();
  EXPECT_FALSE(ms->isAnonymous());
  EXPECT_FALSE(ms->isFromExternalReference());
  ms->close();

  // The standard records cannot be erased.
  AcDbLayerTableRecord* zero = nullptr;
  // The record is opened for writing so that the refusal is due to its being a standard record and
  // not to the open mode.
  ASSERT_EQ(acdbOpenObject(zero, db->layerZero(), AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(zero->erase(), Acad::eCannotBeErasedByCaller);
  zero->close();
}

TEST_F(DatabaseTest, SymbolTablesIgnoreCaseAndKeepErasedRecordsApart)
{
  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
  auto* dashed = new AcDbLinetypeTableRecord();
  // A refused record stays with the caller, so the same object can be named and added again below.
  EXPECT_EQ(linetypes->add(dashed), Acad::eInvalidInput);  // no name yet
  dashed->setName(L"Gestrichelt");
  AcDbObjectId dashedId;
  ASSERT_EQ(linetypes->add(dashedId, dashed), Acad::eOk);
  auto* twin = new AcDbLinetypeTableRecord();
  twin->setName(L"GESTRICHELT");
  EXPECT_EQ(linetypes->add(twin), Acad::eDuplicateRecordName);
  // The duplicate never entered the database, so nothing else will delete it.
  delete twin;
  // The name collides with the standard "Continuous" once case is ignored. The rename is refused
  // and the record keeps its old name, as the lookups below show.
  EXPECT_EQ(dashed->setName(L"continuous"), Acad::eDuplicateRecordName);
  ASSERT_EQ(dashed->erase(), Acad::eOk);
  dashed->close();

  AcDbObjectId found;
  EXPECT_EQ(linetypes->getAt(L"gestrichelt", found), Acad::eKeyNotFound);
  // The last argument admits erased records to the search.
  ASSERT_EQ(linetypes->getAt(L"gestrichelt", found, true), Acad::eOk);  // erased, asked for
  EXPECT_EQ(found, dashedId);
  AcDbLinetypeTableRecord* record = nullptr;
  EXPECT_EQ(linetypes->getAt(L"GESTRICHELT", record, AcDb::kForRead), Acad::eKeyNotFound);
  ASSERT_EQ(linetypes->getAt(L"GESTRICHELT", record, AcDb::kForRead, true), Acad::eOk);
  record->close();

  // A live record of the name takes precedence over the erased one.
  auto* again = new AcDbLinetypeTableRecord();
  again->setName(L"gestrichelt");
  AcDbObjectId againId;
  // The name is free again, because a record that is erased does not count as a duplicate.
  ASSERT_EQ(linetypes->add(againId, again), Acad::eOk);
  again->close();
  // Erased records are admitted here too, yet the live one is returned.
  ASSERT_EQ(linetypes->getAt(L"Gestrichelt", found, true), Acad::eOk);
  EXPECT_EQ(found, againId);

  // Iteration skips erased records unless asked not to.
  AcDbLinetypeTableIterator* it = nullptr;
  ASSERT_EQ(linetypes->newIterator(it), Acad::eOk);
  std::vector<std::wstring> names;
  for (; !it->done(); it->step()) {
    AcDbLinetypeTableRecord* r = nullptr;
    ASSERT_EQ(it->getRecord(r), Acad::eOk);
    names.push_back(r->getName());
    // getRecord opens each record, so each has to be closed before the iterator moves on.
    r->close();
  }
  delete it;
  // The lower-case spelling shows that the last entry is the second record and not the erased
  // "Gestrichelt".
  EXPECT_EQ(names, (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Continuous", L"gestrichelt"}));
  AcDbSymbolTableIterator* all = nullptr;
  ASSERT_EQ(linetypes->newIterator(all, true, false), Acad::eOk);
  int count = 0;
  // step has to be told not to skip erased records as well; the setting given to newIterator
  // covers only the starting position. Four live records and one erased make 5.
  for (; !all->done(); all->step(true, false))
    ++count;
  delete all;
  EXPECT_EQ(count, 5);
  linetypes->close();

  // Names fold Latin-1 letters whatever the locale.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Bügel");
  ASSERT_EQ(layers->add(layer), Acad::eOk);
  layer->close();
  // Only case is folded: the capital form of the same letter matches, while a plain U is another
  // letter.
  EXPECT_TRUE(layers->has(L"BÜGEL"));
  EXPECT_FALSE(layers->has(L"BUGEL"));
  layers->close();
}

TEST_F(DatabaseTest, ABigTableFindsItsRecordsByNameThroughRenamesErasuresCancelsAndHandOvers)
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  std::vector<AcDbObjectId> ids;
  // Names and positions agree, so ids[7] is "Layer 7"; the tests below rely on this.
  for (int i = 0; i < 40; ++i) {
    auto* layer = new AcDbLayerTableRecord();
    layer->setName((L"Layer " + std::to_wstring(i)).c_str());
    AcDbObjectId id;
    ASSERT_EQ(layers->add(id, layer), Acad::eOk);
    layer->close();
    ids.push_back(id);
  }
  // Asked again and again, as while a drawing is read, the table answers
  // from its name index, which follows every change below; the answer
  // stays the same.
  const auto find = [layers](const ACHAR* name, bool erased = false) {
    // The status is ignored, and a missing name shows as a null id. One lookup and a hundred
    // repeats have to agree, whether the table searches its records or uses its index.
    AcDbObjectId first;
    layers->getAt(name, first, erased);
    for (int i = 0; i < 100; ++i) {
      AcDbObjectId again;
      layers->getAt(name, again, erased);
      EXPECT_EQ(again, first) << i;
    }
    return first;
  };
  // With `keep` false the record is cancelled instead of closed, which undoes the rename made
  // since it was opened.
  const auto rename = [](AcDbObjectId id, const ACHAR* name, bool keep) {
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(layer->setName(name), Acad::eOk);
    keep ? layer->close() : layer->cancel();
  };
  EXPECT_EQ(find(L"layer 7"), ids[7]);
  EXPECT_EQ(find(L"LAYER 39"), ids[39]);
  EXPECT_EQ(find(L"0"), db->layerZero());
  // "Layer 40" is one past the last name and "Layer" is only a beginning of names, so neither may
  // match.
  EXPECT_TRUE(find(L"Layer 40").isNull());
  EXPECT_TRUE(find(L"Layer").isNull());

  // The name asked for last, as it was asked for, is answered again after
  // a change only as the change leaves it.
  EXPECT_EQ(find(L"Layer 3"), ids[3]);
  // "Layer 3" was the last name looked up, so a remembered answer would still give ids[3] if the
  // rename did not discard it.
  rename(ids[3], L"Bügel", true);
  EXPECT_TRUE(find(L"Layer 3").isNull());
  EXPECT_EQ(find(L"BÜGEL"), ids[3]);
  // This lookup fails just before the record is added, so a remembered miss has to be dropped as
  // well.
  EXPECT_TRUE(find(L"Layer 40").isNull());
  auto* fortieth = new AcDbLayerTableRecord();
  fortieth->setName(L"Layer 40");
  AcDbObjectId fortiethId;
  ASSERT_EQ(layers->add(fortiethId, fortieth), Acad::eOk);
  fortieth->close();
  EXPECT_EQ(find(L"Layer 40"), fortiethId);
  EXPECT_EQ(find(L"bügel"), ids[3]);
  EXPECT_TRUE(find(L"Layer 3").isNull());
  rename(ids[4], L"Draft", false);  // taken back
  EXPECT_EQ(find(L"Layer 4"), ids[4]);
  EXPECT_TRUE(find(L"Draft").isNull());

  // Erased, the record is found only on request; a live one of its name
  // comes first, and the earlier of two live ones after unerasing.
  AcDbObject* doomed = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(doomed, ids[5], AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(doomed->erase(), Acad::eOk);
  doomed->close();
  EXPECT_TRUE(find(L"Layer 5").isNull());
  EXPECT_EQ(find(L"Layer 5", true), ids[5]);
  auto* again = new AcDbLayerTableRecord();
  again->setName(L"layer 5");
  AcDbObjectId againId;
  ASSERT_EQ(layers->add(againId, again), Acad::eOk);
  again->close();
  EXPECT_EQ(find(L"Layer 5"), againId);
  // An erased object can be opened only when that is asked for, here with the final true.
  // erase(false) then brings it back, leaving two live records whose names differ only in case.
  ASSERT_EQ(acdbOpenAcDbObject(doomed, ids[5], AcDb::kForWrite, true), Acad::eOk);
  ASSERT_EQ(doomed->erase(false), Acad::eOk);
  doomed->close();
  EXPECT_EQ(find(L"Layer 5"), ids[5]);

  // Another record object behind an id brings its own name.
  AcDbLayerTableRecord* old = nullptr;
  ASSERT_EQ(acdbOpenObject(old, ids[6], AcDb::kForWrite), Acad::eOk);
  auto* replacement = new AcDbLayerTableRecord();
  replacement->setName(L"Walls");
  // Looking the old name up first makes sure that the table knows it before the object behind the
  // id changes.
  EXPECT_EQ(find(L"Layer 6"), ids[6]);
  // The replacement takes over the id and belongs to the database, so it is closed. The old object
  // is released from it and has to be deleted here.
  ASSERT_EQ(old->handOverTo(replacement), Acad::eOk);
  delete old;
  replacement->close();
  EXPECT_EQ(find(L"walls"), ids[6]);
  EXPECT_TRUE(find(L"Layer 6").isNull());

  // A name given up is free for another record; a rename in an aborted
  // transaction is taken back.
  rename(ids[8], L"Temp", true);
  rename(ids[9], L"LAYER 8", true);
  EXPECT_EQ(find(L"layer 8"), ids[9]);
  EXPECT_EQ(find(L"temp"), ids[8]);
  EXPECT_TRUE(find(L"Layer 9").isNull());
  AcDbTransactionManager* tm = db->transactionManager();
  AcTransaction* transaction = tm->startTransaction();
  AcDbObject* renamed = nullptr;
  // An object obtained through a transaction is not closed by the caller; ending the transaction
  // does that.
  ASSERT_EQ(transaction->getObject(renamed, ids[10], AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(AcDbLayerTableRecord::cast(renamed)->setName(L"Aborted"), Acad::eOk);
  // The new name is found while the transaction is still open, so the abort has an index entry to
  // take back.
  EXPECT_EQ(find(L"aborted"), ids[10]);
  ASSERT_EQ(tm->abortTransaction(), Acad::eOk);
  EXPECT_EQ(find(L"Layer 10"), ids[10]);
  EXPECT_TRUE(find(L"Aborted").isNull());
  layers->close();
}

TEST_F(DatabaseTest, DictionaryLookupsIterationAndReplacement)
{
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  // A new database already has entries here, so the later count is compared with this number and
  // not with a fixed one.
  const Adesk::UInt32 before = nod->numEntries();
  auto* first = new TestObject();
  AcDbObjectId firstId;
  ASSERT_EQ(nod->setAt(L"Krv_Data", first, firstId), Acad::eOk);
  first->close();
  EXPECT_TRUE(nod->has(L"KRV_DATA"));
  EXPECT_TRUE(nod->has(firstId));
  AcDbObjectId missing;
  EXPECT_EQ(nod->getAt(L"krv_none", missing), Acad::eKeyNotFound);
  // The numeric value of the status is pinned too, so renumbering the codes fails here.
  EXPECT_EQ(Acad::eKeyNotFound, 22);
  AcDbObject* missingObj = nullptr;
  EXPECT_EQ(nod->getAt(L"krv_none", missingObj, AcDb::kForRead), Acad::eKeyNotFound);
  ACHAR* name = nullptr;
  ASSERT_EQ(nod->nameAt(firstId, name), Acad::eOk);
  // The dictionary ignores case in lookups but keeps the spelling the entry was made with.
  EXPECT_EQ(std::wstring(name), L"Krv_Data");
  // nameAt allocates the string, and the caller releases it with the matching function.
  acutDelBuffer(name);

  // Replacing an entry erases the object it held.
  auto* second = new TestObject();
  AcDbObjectId secondId;
  ASSERT_EQ(nod->setAt(L"KRV_DATA", second, secondId), Acad::eOk);
  second->close();
  EXPECT_TRUE(firstId.isErased());
  // "KRV_DATA" and "Krv_Data" are one key, so the second setAt replaces the entry and the count
  // rises by one in total.
  EXPECT_EQ(nod->numEntries(), before + 1);

  // Removing keeps the object.
  AcDbObjectId removed;
  ASSERT_EQ(nod->remove(L"krv_data", removed), Acad::eOk);
  EXPECT_EQ(removed, secondId);
  EXPECT_FALSE(secondId.isErased());
  EXPECT_EQ(nod->remove(L"krv_data"), Acad::eKeyNotFound);
  nod->close();
  AcDbObject* orphan = nullptr;
  // The removed object can still be opened by its id but has no owner. It is erased here so that
  // it does not stay behind as a stray object.
  ASSERT_EQ(acdbOpenAcDbObject(orphan, secondId, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(orphan->ownerId().isNull());
  orphan->erase();
  orphan->close();

  // Iteration in name order, without case.
  auto* dict = new AcDbDictionary();
  const AcDbObjectId dictId = addToNod(dict, L"List");
  // The pointer is set anew by opening the id for writing, since the entries below are added to
  // the stored dictionary.
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
  std::vector<AcDbObjectId> ids;
  // The keys go in as b, A, c, so ids[0] belongs to "b" and ids[2] to "c", while iteration starts
  // with "A".
  for (const ACHAR* key : {L"b", L"A", L"c"}) {
    auto* entry = new TestObject();
    AcDbObjectId id;
    ASSERT_EQ(dict->setAt(key, entry, id), Acad::eOk);
    entry->close();
    ids.push_back(id);
  }
  dict->setTreatElementsAsHard(true);
  EXPECT_TRUE(dict->isTreatElementsAsHard());
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  std::wstring order;
  for (; !it->done(); it->next())
    order += it->name();
  EXPECT_EQ(order, L"Abc");
  // The iterator is already at its end; setting a position by id makes it usable again.
  ASSERT_TRUE(it->setPosition(ids[2]));
  EXPECT_EQ(std::wstring(it->name()), L"c");
  AcDbObject* atPosition = nullptr;
  ASSERT_EQ(it->getObject(atPosition), Acad::eOk);
  EXPECT_EQ(atPosition->objectId(), ids[2]);
  atPosition->close();
  dict->close();
}

TEST_F(DatabaseTest, IdsOrderByDatabaseThenHandleAndResolveHandles)
{
  // Made after the fixture's database, this one has the higher serial number, which decides the
  // order of ids from different databases.
  AcDbDatabase later;
  const AcDbObjectId a = db->namedObjectsDictionaryId();
  const AcDbObjectId b = db->modelSpaceId();
  const AcDbObjectId c = later.namedObjectsDictionaryId();
  EXPECT_LT(db->serialNumber(), later.serialNumber());
  // Within one database the order has to agree with the handles, whichever of the two is lower.
  EXPECT_EQ(a < b, a.handle() < b.handle());
  EXPECT_TRUE(b < c);
  EXPECT_TRUE(a < c);
  EXPECT_FALSE(c < a);
  std::set<AcDbObjectId> ordered{c, b, a, AcDbObjectId::kNull};
  // The null id belongs to no database and sorts before the others.
  EXPECT_EQ(*ordered.begin(), AcDbObjectId::kNull);
  EXPECT_EQ(*ordered.rbegin(), c);

  AcDbObjectId resolved;
  // The argument false means look up only; a handle that is unknown would not be given an id.
  ASSERT_EQ(db->getAcDbObjectId(resolved, false, b.handle()), Acad::eOk);
  EXPECT_EQ(resolved, b);
  EXPECT_EQ(b.database(), db);
  EXPECT_EQ(b.objectClass(), AcDbBlockTableRecord::desc());
  EXPECT_TRUE(b.isDerivedFrom(AcDbSymbolTableRecord::desc()));
  // Handle 1 lies below handles that are already given out, so a seed there could hand out one of
  // them a second time.
  EXPECT_EQ(db->setHandseed(AcDbHandle(1)), Acad::eInvalidInput);
}

TEST_F(DatabaseTest, IdsStayPutAndListInHandleOrderHoweverTheirHandlesArrive)
{
  // Handles in order, backwards, one after the other but made in turns
  // with others, scattered and far apart: many more than fill one run of
  // the index, so that runs split and new ones start.
  std::vector<Adesk::UInt64> handles;
  // This run adds 2048 ascending handles, and the next one 1536 descending handles that end right
  // below it.
  for (Adesk::UInt64 h = 0x1000; h < 0x1800; ++h)
    handles.push_back(h);
  for (Adesk::UInt64 h = 0x0FFF; h >= 0x0A00; --h)
    handles.push_back(h);
  // Two ranges grow in turns, so the handles of each are consecutive while the calls keep jumping
  // between them.
  for (Adesk::UInt64 h = 0; h < 600; ++h) {
    handles.push_back(0x400000 + h);
    handles.push_back(0x300000 + h);
  }
  // The seed is fixed, and the standard defines this generator's sequence, so each run uses the
  // same handles. They lie between 0x2000 and 0x101FFF, clear of the ranges above, though a value
  // may occur twice.
  std::mt19937_64 random(7);
  for (int i = 0; i < 3000; ++i)
    handles.push_back(0x2000 + random() % 0x100000);
  // The last two are far above and far below the rest, which makes the index grow at both ends.
  handles.push_back(Adesk::UInt64(1) << 40);
  handles.push_back(0x10);

  AcDbDatabase lone(false);
  std::map<Adesk::UInt64, AcDbObjectId> made;
  for (Adesk::UInt64 h : handles) {
    AcDbObjectId id;
    // The argument true creates an id for a handle that is not known yet, without an object behind
    // it.
    ASSERT_EQ(lone.getAcDbObjectId(id, true, AcDbHandle(h)), Acad::eOk);
    const auto known = made.find(h);
    // A handle drawn twice has to give the id made the first time; emplace then leaves the stored
    // entry alone.
    if (known != made.end()) {
      EXPECT_EQ(id, known->second) << std::hex << h;
    }
    made.emplace(h, id);
  }
  std::vector<AcDbObjectId> withObjects;
  // The map runs through the handles in ascending order, so withObjects is collected in the order
  // that objectIds is expected to list.
  for (const auto& [h, id] : made) {
    AcDbObjectId again;
    ASSERT_EQ(lone.getAcDbObjectId(again, false, AcDbHandle(h)), Acad::eOk);
    EXPECT_EQ(again, id) << std::hex << h;  // the id made first still points at its handle
    EXPECT_EQ(id.handle().value(), h);
    EXPECT_EQ(id.database(), &lone);
    // Only handles divisible by three receive an object, so the listing below also has to leave
    // out ids that have none.
    if (h % 3 == 0) {
      ASSERT_EQ(plat::addObjectWithHandle(&lone, new TestObject(), AcDbHandle(h)), Acad::eOk);
      withObjects.push_back(id);
    }
  }
  // These handles sit directly beside known ones: 0x0F below 0x10, 0x9FF below 0xA00, 0x1800 above
  // 0x17FF and one past the 600 from 0x400000. An index that is off by one at the edge of a run
  // would find them.
  for (Adesk::UInt64 h : {0x0F, 0x9FF, 0x1800, 0x400000 + 600}) {
    AcDbObjectId missing;
    EXPECT_EQ(lone.getAcDbObjectId(missing, false, AcDbHandle(h)), Acad::eUnknownHandle) << std::hex << h;
  }
  EXPECT_EQ(plat::objectIds(&lone), withObjects);
  // A run of handles made in order knows where it ends.
  AcDbDatabase few(false);
  // The 64 handles 0x100 to 0x13F form one gapless run, and the two probed next lie one before and
  // one after it.
  for (Adesk::UInt64 h = 0x100; h < 0x140; ++h) {
    AcDbObjectId id;
    ASSERT_EQ(few.getAcDbObjectId(id, true, AcDbHandle(h)), Acad::eOk);
  }
  for (Adesk::UInt64 h : {0xFF, 0x140}) {
    AcDbObjectId id;
    EXPECT_EQ(few.getAcDbObjectId(id, false, AcDbHandle(h)), Acad::eUnknownHandle) << std::hex << h;
  }
  // The seed is the next handle to give out, so it has to be above the highest known one. That is
  // 2^40, which is refused, and the seed stands at 2^40 + 1.
  EXPECT_EQ(lone.setHandseed(AcDbHandle(Adesk::UInt64(1) << 40)), Acad::eInvalidInput);
  EXPECT_EQ(lone.handseed().value(), (Adesk::UInt64(1) << 40) + 1);
}

// Once the seed reaches the limit of the handles a reader takes, a new
// object takes the lowest handle that no object, link or framing record a
// block keeps has, and the seed stays.
TEST_F(DatabaseTest, ObjectsMadeAtTheHandleLimitTakeTheLowestFreeHandles)
{
  // This local database hides the fixture's member of the same name for the rest of the test. Its
  // default contents supply the handles that are taken.
  AcDbDatabase db(true);
  AcDbObjectId linked;
  ASSERT_EQ(db.getAcDbObjectId(linked, true, AcDbHandle(0x2000)), Acad::eOk);  // a link's, no object
  std::vector<Adesk::UInt64> taken;
  for (const AcDbObjectId& id : plat::objectIds(&db))
    taken.push_back(id.handle().value());
  Adesk::UInt64 firstFree = 1;
  // Counts up from 1 to the lowest handle that no object has.
  while (std::find(taken.begin(), taken.end(), firstFree) != taken.end())
    ++firstFree;
  // The block now keeps that handle for a framing record. No object has it, so a search that looks
  // only at objects would wrongly hand it out.
  plat::setBlockFramingHandles(db.modelSpaceId(), AcDbHandle(firstFree), AcDbHandle());
  // With the seed at the limit no further handle can come from it, so the additions below have to
  // search for free ones.
  ASSERT_EQ(db.setHandseed(AcDbHandle(plat::kHandleLimit)), Acad::eOk);
  const Adesk::UInt64 made = plat::objectsMade(&db);
  std::vector<Adesk::UInt64> given;
  for (int i = 0; i < 3; ++i) {
    AcDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, new TestObject()), Acad::eOk);
    given.push_back(id.handle().value());
  }
  EXPECT_EQ(db.handseed().value(), plat::kHandleLimit);
  EXPECT_EQ(plat::objectsMade(&db), made + 3);
  for (std::size_t i = 0; i < given.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(given[i], plat::kHandleLimit);
    EXPECT_NE(given[i], firstFree);  // the block's framing keeps it
    EXPECT_NE(given[i], 0x2000u);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), given[i]), 0);
    // Each search takes the lowest free handle, and the earlier ones stay taken, so the handles
    // given out can only rise.
    if (i > 0)
      EXPECT_GT(given[i], given[i - 1]);
  }
}

TEST_F(DatabaseTest, HostServicesAndHeaderValues)
{
  AcDbHostApplicationServices* host = acdbHostApplicationServices();
  EXPECT_EQ(host->prodcode(), 4);
  EXPECT_EQ(host->releaseMajorVersion(), 20);
  EXPECT_EQ(host->releaseMinorVersion(), 1);
  EXPECT_EQ(acdbCurDwg(), db);
  // The name is copied into a string because the pointer may not survive setProduct. It is put
  // back afterwards, since the host is shared by the tests of the process.
  const std::wstring product = host->product();
  host->setProduct(L"Test Host");
  EXPECT_EQ(std::wstring(host->product()), L"Test Host");
  host->setProduct(product.c_str());

  AcDbLayoutManager* layouts = host->layoutManager();
  EXPECT_EQ(std::wstring(layouts->findActiveLayout(true)), L"Model");
  EXPECT_EQ(layouts->getActiveLayoutBTRId(), db->modelSpaceId());
  // The layout is found whatever the case, and making a paper layout current also switches
  // tilemode off. The name read back has the stored spelling "Layout1".
  ASSERT_EQ(layouts->setCurrentLayout(L"layout1"), Acad::eOk);
  EXPECT_FALSE(db->tilemode());
  AcString active;
  ASSERT_EQ(layouts->getActiveLayoutName(active, true), Acad::eOk);
  EXPECT_EQ(active, L"Layout1");
  EXPECT_EQ(layouts->getActiveLayoutBTRId(), db->paperSpaceId());
  EXPECT_EQ(layouts->countLayouts(), 2);
  EXPECT_EQ(layouts->setCurrentLayout(L"Layout9"), Acad::eKeyNotFound);

  EXPECT_EQ(db->setInsunits(AcDb::kUnitsMeters), Acad::eOk);
  EXPECT_EQ(db->insunits(), AcDb::kUnitsMeters);
  // Linear precision runs from 0 to 8 decimal places, so 9 is just out of range.
  EXPECT_EQ(db->setLuprec(9), Acad::eInvalidInput);
  // The id is valid but belongs to a linetype record, which cannot be the current layer.
  EXPECT_EQ(db->setClayer(db->byLayerLinetype()), Acad::eInvalidInput);
  AcCmColor red;
  red.setColorIndex(1);
  ASSERT_EQ(db->setCecolor(red), Acad::eOk);
  EXPECT_EQ(db->cecolor().colorIndex(), 1);
  EXPECT_FALSE(db->thumbnailBitmapInProgress());
  db->setThumbnailBitmapInProgress(true);
  EXPECT_TRUE(db->thumbnailBitmapInProgress());
  db->setFilename(L"/tmp/plan.dwg");
  const ACHAR* file = nullptr;
  db->getFilename(file);
  EXPECT_EQ(std::wstring(file), L"/tmp/plan.dwg");
  EXPECT_TRUE(db->xrefBlockId().isNull());

  double factor = 0;
  // The factor multiplies a value in the first unit to give the second: one metre is 1000
  // millimetres.
  ASSERT_EQ(acdbGetUnitsConversion(AcDb::kUnitsMeters, AcDb::kUnitsMillimeters, factor), Acad::eOk);
  EXPECT_DOUBLE_EQ(factor, 1000.0);
  ASSERT_EQ(acdbGetUnitsConversion(AcDb::kUnitsFeet, AcDb::kUnitsInches, factor), Acad::eOk);
  EXPECT_DOUBLE_EQ(factor, 12.0);
}

TEST_F(DatabaseTest, CoordinateConversionsFollowTheHeaderUcs)
{
  // UCS: origin (10,0,0), x along world y, y along world -x.
  ASSERT_EQ(db->setUcs(AcGePoint3d(10, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  // The axes (1,0,0) and (1,1,0) are not perpendicular. The refusal leaves the UCS set before in
  // force, and the conversions below depend on it.
  EXPECT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d(1, 0, 0), AcGeVector3d(1, 1, 0)), Acad::eInvalidInput);
  double p[3] = {1, 2, 3};
  double w[3];
  // The point is origin + 1*x + 2*y + 3*z = (10,0,0) + (0,1,0) + (-2,0,0) + (0,0,3) = (8,1,3).
  ASSERT_TRUE(acdbUcs2Wcs(p, w, false));
  EXPECT_NEAR(w[0], 8, 1e-12);
  EXPECT_NEAR(w[1], 1, 1e-12);
  EXPECT_NEAR(w[2], 3, 1e-12);
  double back[3];
  ASSERT_TRUE(acdbWcs2Ucs(w, back, false));
  EXPECT_NEAR(back[0], 1, 1e-12);
  EXPECT_NEAR(back[1], 2, 1e-12);
  ASSERT_TRUE(acdbUcs2Wcs(p, w, true));  // a displacement ignores the origin
  EXPECT_NEAR(w[0], -2, 1e-12);
  // Axes turned between two conversions: the second follows them.
  ASSERT_EQ(db->setUcs(AcGePoint3d(10, 0, 0), AcGeVector3d(0, 2, 0), AcGeVector3d(0, 0, 3)), Acad::eOk);
  // The axes were given with lengths 2 and 3 but count as directions only. z is then x cross y =
  // (1,0,0), and (1,2,3) becomes (10 + 3, 1, 2).
  ASSERT_TRUE(acdbUcs2Wcs(p, w, false));
  EXPECT_NEAR(w[0], 13, 1e-12);
  EXPECT_NEAR(w[1], 1, 1e-12);
  EXPECT_NEAR(w[2], 2, 1e-12);
  // The first UCS is restored, because the matrix check below expects its result (8,1,3) again.
  ASSERT_EQ(db->setUcs(AcGePoint3d(10, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);

  AcGeMatrix3d m;
  ASSERT_TRUE(acdbUcsMatrix(m));
  AcGePoint3d q(1, 2, 3);
  q.transformBy(m);
  EXPECT_TRUE(q.isEqualTo(AcGePoint3d(8, 1, 3)));

  // Object coordinates of a tilted normal and back.
  const double normal[3] = {0, 1, 1};
  const double world[3] = {3, -1, 2};
  double ecs[3], again[3];
  ASSERT_TRUE(acdbWcs2Ecs(world, ecs, normal, false));
  // The normal is not of unit length and has to be scaled: the height along it is (3*0 - 1*1 +
  // 2*1) / sqrt(2), about 0.707.
  EXPECT_NEAR(ecs[2], (-1 + 2) / std::sqrt(2.0), 1e-12);
  ASSERT_TRUE(acdbEcs2Wcs(ecs, again, normal, false));
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(again[i], world[i], 1e-12);
  // This way leads from the UCS through world coordinates into the object system, so the round
  // trip covers both transformations.
  ASSERT_TRUE(acdbUcs2Ecs(p, ecs, normal, false));
  ASSERT_TRUE(acdbEcs2Ucs(ecs, again, normal, false));
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(again[i], p[i], 1e-12);
  const double zero[3] = {0, 0, 0};
  // A zero normal defines no plane, and the conversion reports this by returning false.
  EXPECT_FALSE(acdbWcs2Ecs(world, ecs, zero, false));
}

TEST_F(DatabaseTest, AnnotationScalesComeFromTheScaleList)
{
  AcDbObjectContextCollection* scales =
      db->objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
  ASSERT_NE(scales, nullptr);
  // cannoscale returns an object that the caller has to delete, hence the unique_ptr here and the
  // reset further down.
  std::unique_ptr<AcDbAnnotationScale> current(db->cannoscale());
  ASSERT_NE(current, nullptr);
  AcString name;
  current->getName(name);
  EXPECT_EQ(name, L"1:1");

  AcDbAnnotationScale fifty;
  // Only the name is set on this object. The factor 1/50 read back below therefore comes from the
  // entry of that name in the scale list.
  fifty.setName(AcString(L"1:50"));
  EXPECT_TRUE(scales->hasContext(AcString(L"1:50")));
  ASSERT_EQ(db->setCannoscale(&fifty), Acad::eOk);
  current.reset(db->cannoscale());
  double scale = 0;
  current->getScale(scale);
  EXPECT_DOUBLE_EQ(scale, 1.0 / 50.0);
  EXPECT_TRUE(current->matchScaleId(current->uniqueIdentifier()));
  EXPECT_EQ(scales->removeContext(AcString(L"1:50")), Acad::eInvalidInput);  // current

  AcDbAnnotationScale custom;
  custom.setName(AcString(L"1:25"));
  custom.setDrawingUnits(25);
  ASSERT_EQ(scales->addContext(&custom), Acad::eOk);
  // The name identifies a scale, so adding it a second time is refused.
  EXPECT_EQ(scales->addContext(&custom), Acad::eDuplicateKey);
  std::unique_ptr<AcDbObjectContext> got(scales->getContext(AcString(L"1:25")));
  ASSERT_NE(got, nullptr);
  EXPECT_NE(got->uniqueIdentifier(), 0);
  int count = 0;
  std::unique_ptr<AcDbObjectContextCollectionIterator> it(scales->newIterator());
  // start has to be called before the first done to place the iterator.
  for (it->start(); !it->done(); it->next())
    ++count;
  // The nine scales of a new drawing and the added 1:25 make ten.
  EXPECT_EQ(count, 10);
  ASSERT_EQ(scales->removeContext(AcString(L"1:25")), Acad::eOk);
  EXPECT_FALSE(scales->hasContext(AcString(L"1:25")));
}

TEST_F(DatabaseTest, BlockReferencesRegenQueueAndReferencedMarks)
{
  const AcDbObjectId e = addToModelSpace(new TestEntity());
  const AcDbObjectId f = addToModelSpace(new TestEntity());
  // The hook block references call; erased references are left out.
  ASSERT_EQ(plat::registerBlockReference(db->paperSpaceId(), e, true), Acad::eOk);
  ASSERT_EQ(plat::registerBlockReference(db->paperSpaceId(), f, true), Acad::eOk);
  // A layer record is not a block and cannot have references.
  EXPECT_EQ(plat::registerBlockReference(db->layerZero(), e, true), Acad::eWrongObjectType);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, f, AcDb::kForWrite), Acad::eOk);
  ent->erase();
  ent->close();
  AcDbBlockTableRecord* ps = nullptr;
  ASSERT_EQ(acdbOpenObject(ps, db->paperSpaceId(), AcDb::kForRead), Acad::eOk);
  AcArray<AcDbObjectId> refs;
  ps->getBlockReferenceIds(refs);
  ps->close();
  ASSERT_EQ(refs.length(), 1);
  EXPECT_EQ(refs[0], e);

  const AcDbObjectId queued[] = {e, AcDbObjectId::kNull};
  // The null id is passed over without an error, so only one of the two ids given is queued.
  ASSERT_EQ(acdbQueueForRegen(queued, 2), Acad::eOk);
  EXPECT_EQ(plat::takeRegenQueue(db), std::vector<AcDbObjectId>{e});
  // Taking the queue empties it, so a second call finds nothing.
  EXPECT_TRUE(plat::takeRegenQueue(db).empty());

  EXPECT_FALSE(plat::isReferenced(db->layerZero()));
  ASSERT_EQ(acdbSetReferenced(db->layerZero()), Acad::eOk);
  EXPECT_TRUE(plat::isReferenced(db->layerZero()));

  AcDbFullSubentPath path(e, AcDb::kEdgeSubentType, 3);
  EXPECT_EQ(path.objectIds().length(), 1);
  EXPECT_EQ(path.subentId().type(), AcDb::kEdgeSubentType);
  EXPECT_NE(path, kNullSubent);
  CLSID clsid;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, e, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->getClassID(&clsid), Acad::eNotApplicable);
  EXPECT_EQ(ent->getSubentClassId(path, &clsid), Acad::eNotApplicable);
  ent->close();
}
