/*
 * Exercises the state that MeshFieldStatics keeps for each drawing, the erase list that the
 * drawings share, and the queues of entities and block definitions waiting for a redraw. The
 * accessors take no database, so a test picks the drawing by changing the working database.
 * Entities enter a drawing through a helper that attaches a reactor, and a redraw then shows as a
 * count under the entity's object id. The redraw tests queue entities under a chosen tile mode,
 * let the queues run, and compare the counts, the emptied queue and the load-complete flag.
 */
#include "KRV_CAcMeshField.h"
#include "krvb_meshfieldstatics.h"

#include "DIZAZAVU_ZAR.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"

#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbreactor.h"
#include "db/dbsymtb.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxevent.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <set>
#include <vector>

using krv::reinf::MeshFieldStatics;

namespace {

// Counts the graphics changes of the entities it watches.
class GraphicsWatch : public AcDbEntityReactor {
public:
  // The map starts an unseen id at zero, so the first notification makes it 1. Reading a count
  // with [] adds an entry as well, which matters where a test checks the size of the map.
  void modifiedGraphics(const AcDbEntity* entity) override { ++counts[entity->objectId()]; }
  std::map<AcDbObjectId, int> counts;
};

// The watch is a member, so it outlives the databases that TearDown deletes, and their entities do
// not hold a reactor that is gone. A test that needs a second drawing assigns it to other and
// leaves the deletion to the fixture.
class MeshFieldStaticsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = makeDb();
    use(db);
  }
  void TearDown() override
  {
    // Cleared first, so that the host is not left with a deleted database as its working one.
    use(nullptr);
    destroy(other);
    destroy(db);
  }

  // The first argument builds the default drawing, which supplies the block table and the model
  // and paper space that the tests open; the second says that no document goes with it.
  static AcDbDatabase* makeDb() { return new AcDbDatabase(true, true); }
  static void use(AcDbDatabase* database) { acdbHostApplicationServices()->setWorkingDatabase(database); }
  // What the host does when it closes a drawing.
  static void destroy(AcDbDatabase*& database)
  {
    if (!database) return;
    // Fired while the pointer is still valid: the values kept for a drawing are dropped on this
    // event.
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    // The caller's own pointer is cleared, so that TearDown can run after a test has destroyed a
    // drawing itself.
    database = nullptr;
  }

  // A block definition of that name in the database.
  static AcDbObjectId addBlock(AcDbDatabase* database, const wchar_t* name,
                               AcDbBlockTableRecord* block = new AcDbBlockTableRecord())
  {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(database->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    // The name comes before the add, because the table files its records by name. From the add on
    // the database owns the record, so it is closed and not deleted. The default argument makes a
    // new record for each call.
    EXPECT_EQ(block->setName(name), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Acad::eOk);
    block->close();
    table->close();
    return id;
  }

  // Appends the entity to the block (model space when null) and leaves it
  // open for read, as a drawing entity is while it draws.
  AcDbEntity* append(AcDbDatabase* database, AcDbEntity* entity, AcDbObjectId blockId = AcDbObjectId::kNull)
  {
    if (blockId.isNull()) blockId = database->modelSpaceId();
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, blockId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    owner->close();
    // Attached before the close, so that counting starts before the entity can be queued. The
    // database owns the entity by now, and the returned pointer must not be used once that
    // database is destroyed.
    entity->addReactor(&watch);
    entity->close();
    return entity;
  }
  AcDbEntity* line(AcDbDatabase* database, AcDbObjectId blockId = AcDbObjectId::kNull)
  {
    return append(database, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), blockId);
  }

  static std::set<AcDbEntity*> queued() { return MeshFieldStatics::getOBjects2Redraw(); }

  AcDbDatabase* db = nullptr;
  AcDbDatabase* other = nullptr;
  GraphicsWatch watch;
};

TEST_F(MeshFieldStaticsTest, FlagsArePerDrawingAndStartAtZero)
{
  using Get = int (*)();
  using Set = void (*)(int);
  const std::vector<std::pair<Get, Set>> flags = {
      {&MeshFieldStatics::getLoadComplete, &MeshFieldStatics::setLoadComplete},
      {&MeshFieldStatics::getOnlyWorldDraw, &MeshFieldStatics::setOnlyWorldDraw},
      {&MeshFieldStatics::getBEditActive, &MeshFieldStatics::setBEditActive},
      {&MeshFieldStatics::getBlockInsert, &MeshFieldStatics::setBlockInsert},
      {&MeshFieldStatics::getCheckStirrup, &MeshFieldStatics::setCheckStirrup},
      {&MeshFieldStatics::getBGFM, &MeshFieldStatics::setBGFM}};
  other = makeDb();
  // The six flags get 2 to 7 in turn. Being neither 0 nor 1, these values show that the number
  // itself is kept and not just true or false.
  int value = 2;
  for (const auto& flag : flags) {
    // Read before it is set: a flag that shared its storage with an earlier one would already show
    // that one's value here.
    EXPECT_EQ(flag.first(), 0);
    flag.second(value);
    use(other);
    EXPECT_EQ(flag.first(), 0);
    use(db);
    EXPECT_EQ(flag.first(), value++);
  }
  EXPECT_EQ(MeshFieldStatics::getDwgIsCloseing(), 0);
  MeshFieldStatics::setDwgIsCloseing();
  EXPECT_EQ(MeshFieldStatics::getDwgIsCloseing(), 1);
  MeshFieldStatics::setImportMS(1);

  // The values go with their drawing.
  use(nullptr);
  destroy(db);
  // The new database may get the address of the deleted one, so the zeros below also show that
  // nothing is found again under an old pointer.
  db = makeDb();
  use(db);
  EXPECT_EQ(MeshFieldStatics::getDwgIsCloseing(), 0);
  for (const auto& flag : flags) EXPECT_EQ(flag.first(), 0);
}

TEST_F(MeshFieldStaticsTest, LabelsListsAndTablesOfADrawing)
{
  MeshFieldStatics::addLabel2Change({CString(L"2"), CString(L"1")});
  MeshFieldStatics::addLabel2Change({CString(L"2"), CString(L"1")});
  MeshFieldStatics::addLabel2Change({CString(L"10"), CString(L"3")});
  // Three additions leave two entries, since the equal pair of 2 and 1 is kept once.
  const std::set<MeshFieldStatics::LabelChange> expected = {{CString(L"10"), CString(L"3")},
                                                            {CString(L"2"), CString(L"1")}};
  EXPECT_EQ(MeshFieldStatics::getLabels2Change(), expected);

  MeshFieldStatics::getStaticVisibleLabels().insert(CString(L"M1"));
  KRV_CAcMeshField::ms_Tab2Ini.get() = {CString(L"stli.tab"), CString(L"din.ini")};
  const std::pair<CString, CString> tab2Ini = MeshFieldStatics::getTab2IniStrs();
  EXPECT_EQ(tab2Ini.second, CString(L"din.ini"));
  // Fields are only pointed to, never followed.
  int storage[2] = {};
  auto* field = reinterpret_cast<KRV_CAcMeshField*>(&storage[0]);
  MeshFieldStatics::getPolygonalsToReInit().insert(field);
  KRV_CAcMeshField::ms_MeshCorrDim.get().push_back(field);
  // The same pointer twice: this list keeps duplicates, so its length is 2, where a set would hold
  // one.
  KRV_CAcMeshField::ms_MeshCorrDim.get().push_back(field);
  EXPECT_EQ(MeshFieldStatics::meshCorrDimLength(), 2u);
  MeshFieldStatics::getStaticEraseList().insert(field);

  other = makeDb();
  use(other);
  EXPECT_TRUE(MeshFieldStatics::getLabels2Change().empty());
  EXPECT_TRUE(MeshFieldStatics::getStaticVisibleLabels().empty());
  EXPECT_TRUE(MeshFieldStatics::getTab2IniStrs().first.IsEmpty());
  EXPECT_TRUE(MeshFieldStatics::getPolygonalsToReInit().empty());
  EXPECT_EQ(MeshFieldStatics::meshCorrDimLength(), 0u);
  // The erase list serves all drawings.
  EXPECT_EQ(MeshFieldStatics::getEraseList(), &MeshFieldStatics::getStaticEraseList());
  // The field was inserted while the first drawing was current and is found from the second. The
  // clearing below works the other way round, done here and seen from the first.
  EXPECT_EQ(MeshFieldStatics::getEraseList()->count(field), 1u);
  MeshFieldStatics::clearEraseList();
  use(db);
  EXPECT_TRUE(MeshFieldStatics::getStaticEraseList().empty());
  EXPECT_EQ(MeshFieldStatics::getStaticVisibleLabels().count(CString(L"M1")), 1u);

  MeshFieldStatics::clearLabels2Change();
  MeshFieldStatics::delPolygonalsToReInit();
  EXPECT_TRUE(MeshFieldStatics::getLabels2Change().empty());
  EXPECT_TRUE(MeshFieldStatics::getPolygonalsToReInit().empty());
  // The list still points into the local storage, which ends with this test, while the drawing
  // lives on until TearDown.
  KRV_CAcMeshField::ms_MeshCorrDim.get().clear();
}

TEST_F(MeshFieldStaticsTest, QueueingAnEntityQueuesTheBlockDefinitionItLiesIn)
{
  const AcDbObjectId blockId = addBlock(db, L"B1");
  const AcDbObjectId erasedsBlockId = addBlock(db, L"B2");
  const AcDbObjectId layoutBlockId = addBlock(db, L"*Paper_Space0");
  const AcDbObjectId unusedBlockId = addBlock(db, L"B3");
  other = makeDb();
  // Named like the first block of the other drawing, so that a mix-up of definitions by name would
  // show in the counts.
  const AcDbObjectId foreignBlockId = addBlock(other, L"B1");
  AcDbObjectId paperSpaceId;
  {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    table->getAt(ACDB_PAPER_SPACE, paperSpaceId);
    table->close();
  }
  // Erased before it is queued: the entity itself must stay out of the queue, but its block must
  // still get in, as the reference to B2 is expected to be redrawn once.
  AcDbEntity* erased = line(db, erasedsBlockId);
  AcDbObject* opened = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(opened, erased->objectId(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(opened->erase(), Acad::eOk);
  opened->close();
  // This line is never queued, so the reference to B3 is the control that must stay at zero.
  line(db, unusedBlockId);
  // Never appended, so it has no database and no owner block, and the test has to delete it.
  auto* loose = new AcDbLine();

  struct Case {
    const char* what;
    AcDbEntity* entity;
    bool entityQueued;
  };
  const Case cases[] = {
      {"model space", line(db), true},
      {"paper space", line(db, paperSpaceId), true},
      {"block", line(db, blockId), true},
      {"further layout", line(db, layoutBlockId), true},
      {"erased", erased, false},
      {"other drawing", line(other, foreignBlockId), true},
      {"no drawing", loose, true},
  };
  for (const Case& c : cases) {
    MeshFieldStatics::addObject2Redraw(c.entity);
    EXPECT_EQ(queued().count(c.entity), c.entityQueued ? 1u : 0u) << c.what;
  }

  // A reference of each block definition: those of the queued blocks are
  // redrawn.
  struct Reference {
    AcDbObjectId id;
    int redrawn;
  };
  std::vector<Reference> references;
  for (const auto& block : {std::make_pair(blockId, 1), std::make_pair(erasedsBlockId, 1),
                            std::make_pair(layoutBlockId, 1), std::make_pair(unusedBlockId, 0)})
    references.push_back({append(db, new AcDbBlockReference(AcGePoint3d(), block.first))->objectId(), block.second});
  // Stays at zero although its block was queued through the line in it, because the pass runs for
  // the working drawing.
  references.push_back({append(other, new AcDbBlockReference(AcGePoint3d(), foreignBlockId))->objectId(), 0});

  // Out of model space, as the queued entities are dropped without a redraw while the tile mode is
  // on.
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  MeshFieldStatics::redrawObject2Redraw();
  for (const Case& c : cases) {
    if (c.entity == loose || c.entity->database() == other) continue;  // left to their own drawing
    EXPECT_EQ(watch.counts[c.entity->objectId()], c.entityQueued ? 1 : 0) << c.what;
  }
  for (const Reference& reference : references) EXPECT_EQ(watch.counts[reference.id], reference.redrawn);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(MeshFieldStatics::getLoadComplete(), 1);
  // Deleted only after the queue has run empty, so that no queue entry is left pointing to it.
  delete loose;
}

TEST_F(MeshFieldStaticsTest, InModelSpaceTheQueuedEntitiesAreDroppedButBlockReferencesRedrawn)
{
  const AcDbObjectId blockId = addBlock(db, L"B1");
  AcDbEntity* inBlock = line(db, blockId);
  AcDbEntity* inModel = line(db);
  const AcDbObjectId reference = append(db, new AcDbBlockReference(AcGePoint3d(), blockId))->objectId();
  ASSERT_TRUE(db->tilemode());
  MeshFieldStatics::addObject2Redraw(inBlock);
  MeshFieldStatics::addObject2Redraw(inModel);
  // Two entities and no more: the block definition queued along with the first one is held
  // elsewhere.
  EXPECT_EQ(queued().size(), 2u);
  MeshFieldStatics::redrawObject2Redraw();
  EXPECT_EQ(watch.counts[inBlock->objectId()], 0);
  EXPECT_EQ(watch.counts[inModel->objectId()], 0);
  EXPECT_EQ(watch.counts[reference], 1);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(MeshFieldStatics::getLoadComplete(), 1);
  // The block queue is empty as well: a second pass redraws nothing.
  MeshFieldStatics::redrawBlocks2Redraw();
  EXPECT_EQ(watch.counts[reference], 1);
}

TEST_F(MeshFieldStaticsTest, TheDrawingLoadedWorkRedrawsTheQueueFirst)
{
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  AcDbEntity* entity = line(db);
  MeshFieldStatics::addObject2Redraw(entity);
  // Loaded first, because GetModuleHandleW finds only modules that are already in the process.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(krv::reinf::kModuleFileName, false, false));
  using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
  const auto entry =
      reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(krv::reinf::kModuleFileName), "acrxEntryPoint"));
  ASSERT_NE(entry, nullptr);
  // The test sends the message itself in place of the host. The queue then has to be worked off
  // without a direct call to redrawObject2Redraw.
  EXPECT_EQ(entry(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetOK);
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(krv::reinf::kModuleFileName, false));
  EXPECT_EQ(watch.counts[entity->objectId()], 1);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(MeshFieldStatics::getLoadComplete(), 1);

  // With nothing queued it only sets the flag.
  use(nullptr);
  other = makeDb();
  use(other);
  EXPECT_EQ(MeshFieldStatics::getLoadComplete(), 0);
  MeshFieldStatics::redrawObject2Redraw();
  EXPECT_EQ(MeshFieldStatics::getLoadComplete(), 1);
  // One id in the map means that the pass with the empty queue notified nothing else.
  EXPECT_EQ(watch.counts.size(), 1u);
}

// An object whose opening in one mode fails, after as many successful
// opens in that mode as are left, with a status the host has no text for.
template <class Base>
class Refusing : public Base {
public:
  using Base::Base;
  AcDb::OpenMode refused = AcDb::kForWrite;
  int opensLeft = -1;  // never refuses
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override
  {
    // Opens in the other mode are not counted. With opensLeft at 1 the first open passes and
    // leaves 0, the second is refused and leaves -1, and from then on opens succeed again, so an
    // object refuses once each time it is armed.
    if (mode == refused && opensLeft >= 0 && opensLeft-- == 0) return static_cast<Acad::ErrorStatus>(99999);
    return Base::subOpen(mode);
  }
};

TEST_F(MeshFieldStaticsTest, EveryRefusedOpenIsReportedWithItsPlace)
{
  // The refusing objects start unarmed, so that naming, adding and appending them below succeed.
  auto* ownerBlock = new Refusing<AcDbBlockTableRecord>();
  auto* writeBlock = new Refusing<AcDbBlockTableRecord>();
  const AcDbObjectId ownerBlockId = addBlock(db, L"OWNER", ownerBlock);
  const AcDbObjectId writeBlockId = addBlock(db, L"WRITE", writeBlock);
  const AcDbObjectId referencedId = addBlock(db, L"REFERENCED");
  auto* entity = new Refusing<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  append(db, entity);
  AcDbEntity* inOwner = line(db, ownerBlockId);
  AcDbEntity* inWrite = line(db, writeBlockId);
  AcDbEntity* inReferenced = line(db, referencedId);
  auto* reference = new Refusing<AcDbBlockReference>(AcGePoint3d(), referencedId);
  append(db, reference);
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);

  AssertionRecorder recorder;
  // The owner opens once to be named, then refuses to be queued.
  ownerBlock->refused = AcDb::kForRead;
  ownerBlock->opensLeft = 1;
  MeshFieldStatics::addObject2Redraw(inOwner);
  entity->opensLeft = 0;
  MeshFieldStatics::addObject2Redraw(entity);
  MeshFieldStatics::addObject2Redraw(inWrite);
  MeshFieldStatics::addObject2Redraw(inReferenced);
  // Armed only after the queueing, so that these two refusals fall into the redraw pass.
  writeBlock->opensLeft = 0;
  reference->opensLeft = 0;
  MeshFieldStatics::redrawObject2Redraw();

  std::vector<int> lines;
  for (const RecordedAssertion& a : AssertionRecorder::raised()) {
    EXPECT_EQ(a.expression, L"acadErrorStatusText(stat)");
    EXPECT_EQ(a.file, "nbmeshfldbx");
    lines.push_back(a.line);
  }
  // The queues run in the order of addresses.
  std::sort(lines.begin(), lines.end());
  // Four armed objects refuse once each, which gives four reports from four different places.
  EXPECT_EQ(lines, (std::vector<int>{964, 994, 1000, 1082}));
  // What could be opened was redrawn all the same.
  EXPECT_EQ(watch.counts[inOwner->objectId()], 1);
  EXPECT_EQ(watch.counts[entity->objectId()], 0);
  EXPECT_EQ(MeshFieldStatics::getLoadComplete(), 1);
}

}  // namespace
