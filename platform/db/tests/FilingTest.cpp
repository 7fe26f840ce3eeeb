/*
 * Sends proxies, entities, layer records and dictionaries through the in-memory DWG and DXF filers
 * and checks what comes back. A filer is usually filled by one object or by hand, rewound, and
 * read by another object; its bytes or items then serve as the expected value for what the reader
 * writes out. Further tests take an empty database through a read, audit a dead reactor, and queue
 * work for the end of a read. The tests work on the fixture's database `db`, and objects that
 * never join it are deleted by the test or live on the stack.
 */
#include "DbTestClasses.h"

#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "db/dbentname.h"
#include "db/dbidmap.h"
#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbproxygraphics.h"
#include "db/dbproxy.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gemat3d.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using FilingTest = DbTest;

namespace {

// What a drawing reader does with a record: a new object of the class with
// the handle, read in its reading state, then closed.
template <class T>
T* readRecord(AcDbDatabase* db, AcRxClass* cls, Adesk::UInt64 handle, plat::MemoryDwgFiler& record)
{
  // The handle must still be free in the database: a second object under a used handle is refused
  // with eHandleInUse, as a later test checks.
  AcDbObject* obj = nullptr;
  EXPECT_EQ(plat::createObjectForReading(db, cls, AcDbHandle(handle), obj), Acad::eOk);
  // The caller has just written the record, so the filer stands at its end; without the rewind
  // there would be nothing left to read.
  record.rewind();
  record.setFilerType(AcDb::kFileFiler);
  EXPECT_EQ(obj->dwgInFields(&record), Acad::eOk);
  // Ends the reading state, so calls meant for that state are refused from here on; the first test
  // relies on this with setOwnerWhileReading.
  plat::endReading(obj);
  return T::cast(obj);
}

}  // namespace

// Files a TestEntity, appends values to its record and reads the whole as a proxy under handle
// 0x700. The bytes the proxy writes, and those its clone writes, must equal the bytes read, so a
// value lost or changed anywhere in the record fails the test.
TEST_F(FilingTest, ProxyKeepsTheRecordAndForbidsEdits)
{
  // A record of a class that is not there: an entity with a value, a hard
  // pointer, a string and bytes after the entity fields.
  auto* original = new TestEntity();
  original->setPosition(AcGePoint3d(1, 2, 3));
  original->setColorIndex(5);
  const AcDbObjectId target = addToNod(new TestObject(), L"Target");
  plat::MemoryDwgFiler record(AcDb::kFileFiler, db);
  original->dwgOutFields(&record);
  // The one id that getReferenceObjectIds must report below.
  record.writeHardPointerId(target);
  record.writeString(L"kept text");
  const unsigned char bytes[5] = {1, 2, 3, 4, 5};
  record.writeBytes(bytes, sizeof bytes);
  record.writeInt16(-7);
  // The original never joined the database, so the test still owns it; the filer keeps the bytes.
  delete original;

  auto* proxy = readRecord<AcDbProxyEntity>(db, AcDbProxyEntity::desc(), 0x700, record);
  ASSERT_NE(proxy, nullptr);
  // Set by hand so that the clone at the end has a class name to carry over.
  proxy->proxyData().className = L"KrvGone";
  AcDbObjectId proxyId = proxy->objectId();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(plat::setOwnerWhileReading(proxy, db->modelSpaceId()), Acad::eNotApplicable);  // reading is over
  ASSERT_EQ(ms->appendAcDbEntity(proxy), Acad::eOk);  // a read entity joins its block
  // A second append is refused, since the entity already belongs to the database.
  EXPECT_EQ(ms->appendAcDbEntity(proxy), Acad::eAlreadyInDb);
  ms->close();
  EXPECT_EQ(proxy->blockId(), db->modelSpaceId());

  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(opened, proxyId, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(opened->isAProxy());
  EXPECT_EQ(opened->colorIndex(), 5);
  AcArray<AcDbObjectId> refs;
  static_cast<AcDbProxyEntity*>(opened)->getReferenceObjectIds(refs);
  ASSERT_EQ(refs.length(), 1);
  EXPECT_EQ(refs[0], target);
  // Flags 0: no edit goes through.
  EXPECT_EQ(opened->erase(), Acad::eNotAllowedForThisProxy);
  EXPECT_EQ(opened->setColorIndex(1), Acad::eNotAllowedForThisProxy);
  EXPECT_EQ(opened->setLayer(L"0"), Acad::eNotAllowedForThisProxy);
  // A default matrix is the identity, so even a transform that would move nothing is refused.
  AcGeMatrix3d move;
  EXPECT_EQ(opened->transformBy(move), Acad::eNotAllowedForThisProxy);
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  // Cloning reports eOk but makes nothing, so the pointer tells whether there is a clone, not the
  // status.
  EXPECT_EQ(opened->deepClone(opened, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);

  // Written back, the record is the one read.
  plat::MemoryDwgFiler out(AcDb::kFileFiler, db);
  ASSERT_EQ(opened->dwgOutFields(&out), Acad::eOk);
  opened->close();
  // Also shows that the refused edits left no trace: a changed colour or layer would change the
  // bytes.
  EXPECT_EQ(out.stream().bytes(), record.stream().bytes());

  // A copy through another filer carries the class and the items.
  auto* copy = static_cast<AcDbProxyEntity*>(opened->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::wstring(copy->originalClassName()), L"KrvGone");
  plat::MemoryDwgFiler copyOut(AcDb::kFileFiler, db);
  copy->dwgOutFields(&copyOut);
  EXPECT_EQ(copyOut.stream().bytes(), record.stream().bytes());
  delete copy;
}

TEST_F(FilingTest, ProxyKeepsDxfGroups)
{
  auto* proxy = new AcDbProxyObject();
  plat::MemoryDxfFiler in(AcDb::kFileFiler, db);
  // The soft pointer ahead of the first subclass marker is read as the owner; the groups from the
  // marker on belong to the absent class.
  in.writeObjectId(AcDb::kDxfSoftPointerId, db->namedObjectsDictionaryId());
  in.writeString(AcDb::kDxfSubclass, L"KrvGoneData");
  in.writeInt32(AcDb::kDxfInt32, 42);
  in.writeDouble(AcDb::kDxfReal, 0.5);
  in.writeString(AcDb::kDxfText, L"text");
  in.rewindFiler();
  ASSERT_EQ(proxy->dxfInFields(&in), Acad::eOk);
  EXPECT_EQ(proxy->ownerId(), db->namedObjectsDictionaryId());
  plat::MemoryDxfFiler out(AcDb::kFileFiler, db);
  ASSERT_EQ(proxy->dxfOutFields(&out), Acad::eOk);
  // Sizes are asserted first so that the loop cannot index past the end of the shorter list.
  ASSERT_EQ(out.items().size(), in.items().size());
  for (size_t i = 0; i < in.items().size(); ++i) {
    EXPECT_EQ(out.items()[i].code, in.items()[i].code);
    // Comparing values as text lets one check serve ids, strings, integers and reals alike.
    EXPECT_EQ(plat::dxfValueText(out.items()[i].value), plat::dxfValueText(in.items()[i].value));
  }
  delete proxy;
}

TEST_F(FilingTest, EntityGraphicsGroupsAreKeptByAProxyAndPassedOverByOthers)
{
  // The entity part with graphics: a count (92) starts the bytes anew, the
  // 310 chunks after it are the graphics (a stream of one record of 8
  // bytes); the colour after them is read.
  const std::vector<std::uint8_t> graphics{16, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0};
  // Writes the same entity part into whichever filer it is given, so the proxy and the line below
  // read identical groups.
  const auto entityPart = [&](plat::MemoryDxfFiler& in) {
    in.writeObjectId(AcDb::kDxfSoftPointerId, db->modelSpaceId());
    in.writeString(AcDb::kDxfSubclass, L"AcDbEntity");
    in.writeString(AcDb::kDxfLayerName, L"0");
    // A first count of 2 with the bytes 9, 9 must leave nothing behind once the second count
    // arrives.
    in.writeInt32(static_cast<AcDb::DxfCode>(92), 2);
    const char stale[2] = {9, 9};
    in.writeBinaryChunk(static_cast<AcDb::DxfCode>(310), ads_binary{2, const_cast<char*>(stale)});
    in.writeInt32(static_cast<AcDb::DxfCode>(92), static_cast<Adesk::Int32>(graphics.size()));
    // ads_binary takes a pointer to non-const char, hence the casts; the chunks are only read from
    // this buffer.
    const auto bytes = reinterpret_cast<char*>(const_cast<std::uint8_t*>(graphics.data()));
    // The 16 bytes come as chunks of 10, 0 and 6. The empty chunk adds nothing and must not end
    // the run, or the last 6 bytes would be missing.
    in.writeBinaryChunk(static_cast<AcDb::DxfCode>(310), ads_binary{10, bytes});
    in.writeBinaryChunk(static_cast<AcDb::DxfCode>(310), ads_binary{0, nullptr});
    in.writeBinaryChunk(static_cast<AcDb::DxfCode>(310), ads_binary{6, bytes + 10});
    in.writeInt16(AcDb::kDxfColor, 3);
  };

  AcDbProxyEntity proxy;
  plat::MemoryDxfFiler proxyIn(AcDb::kFileFiler, db);
  entityPart(proxyIn);
  proxyIn.writeString(AcDb::kDxfSubclass, L"KrvGoneEntity");
  proxyIn.writeInt16(static_cast<AcDb::DxfCode>(70), 7);
  proxyIn.rewindFiler();
  ASSERT_EQ(proxy.dxfInFields(&proxyIn), Acad::eOk);
  EXPECT_EQ(proxy.proxyData().graphics, graphics);
  EXPECT_EQ(proxy.colorIndex(), 3);
  // The two items are the KrvGoneEntity marker at index 0 and the 70 group at index 1.
  ASSERT_EQ(proxy.proxyData().dxfItems.size(), 2u);  // the class's groups after the entity part
  EXPECT_EQ(proxy.proxyData().dxfItems[1].code, 70);

  // Read again without graphics, a proxy keeps none.
  plat::MemoryDxfFiler bare(AcDb::kFileFiler, db);
  bare.writeObjectId(AcDb::kDxfSoftPointerId, db->modelSpaceId());
  bare.writeString(AcDb::kDxfSubclass, L"AcDbEntity");
  bare.writeString(AcDb::kDxfLayerName, L"0");
  bare.rewindFiler();
  // Reads into the same proxy on purpose: the graphics of the first read must be dropped, not kept
  // because no new ones came.
  ASSERT_EQ(proxy.dxfInFields(&bare), Acad::eOk);
  EXPECT_TRUE(proxy.proxyData().graphics.empty());

  // Another entity passes over the graphics and reads what follows them.
  AcDbLine line;
  plat::MemoryDxfFiler lineIn(AcDb::kFileFiler, db);
  entityPart(lineIn);
  lineIn.writeString(AcDb::kDxfSubclass, L"AcDbLine");
  lineIn.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1, 2, 0));
  lineIn.writePoint3d(static_cast<AcDb::DxfCode>(11), AcGePoint3d(4, 6, 0));
  lineIn.rewindFiler();
  ASSERT_EQ(line.dxfInFields(&lineIn), Acad::eOk);
  EXPECT_EQ(line.colorIndex(), 3);
  EXPECT_EQ(line.endPoint(), AcGePoint3d(4, 6, 0));
  EXPECT_EQ(plat::db::keptProxyGraphics(&line), nullptr);
}

TEST_F(FilingTest, DxfFieldsRoundTripEntitiesRecordsAndDictionaries)
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Bewehrung");
  layer->setIsLocked(true);
  layer->setIsOff(true);
  AcCmColor green;
  green.setColorIndex(3);
  layer->setColor(green);
  layer->setLinetypeObjectId(db->continuousLinetype());
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  // Once added, the record belongs to the table, so it is closed and not deleted.
  layer->close();
  layers->close();

  auto* ent = new TestEntity();
  ent->setLayer(layerId);
  AcCmColor rgb;
  rgb.setRGB(10, 20, 30);
  ent->setColor(rgb);
  ent->setLinetype(L"Continuous");
  ent->setLineWeight(AcDb::kLnWt050);
  ent->setLinetypeScale(2.0);
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(ent->dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  // A fresh entity, so the values checked below have to come from the filed groups.
  auto* back = new TestEntity();
  ASSERT_EQ(back->dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(back->layerId(), layerId);
  EXPECT_EQ(back->entityColor(), rgb.entityColor());
  EXPECT_EQ(back->linetypeId(), db->continuousLinetype());
  EXPECT_EQ(back->lineWeight(), AcDb::kLnWt050);
  EXPECT_EQ(back->linetypeScale(), 2.0);
  delete ent;
  delete back;

  plat::MemoryDxfFiler layerFiler(AcDb::kFileFiler, db);
  ASSERT_EQ(acdbOpenObject(layer, layerId, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(layer->dxfOutFields(&layerFiler), Acad::eOk);
  layer->close();
  layerFiler.rewindFiler();
  AcDbLayerTableRecord copy;
  ASSERT_EQ(copy.dxfInFields(&layerFiler), Acad::eOk);
  EXPECT_EQ(std::wstring(copy.getName()), L"Bewehrung");
  EXPECT_TRUE(copy.isLocked());
  // DXF marks a layer as off by a negative colour number, so colour 3 is filed as -3 and has to
  // give back both the off state and colour 3.
  EXPECT_TRUE(copy.isOff());
  // Locked and frozen are bits of one flag group in DXF; a locked layer must not come back frozen.
  EXPECT_FALSE(copy.isFrozen());
  EXPECT_EQ(copy.color().colorIndex(), 3);
  EXPECT_EQ(copy.linetypeObjectId(), db->continuousLinetype());

  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod), Acad::eOk);
  plat::MemoryDxfFiler dictFiler(AcDb::kFileFiler, db);
  ASSERT_EQ(nod->dxfOutFields(&dictFiler), Acad::eOk);
  dictFiler.rewindFiler();
  AcDbDictionary dictCopy;
  ASSERT_EQ(dictCopy.dxfInFields(&dictFiler), Acad::eOk);
  EXPECT_EQ(dictCopy.numEntries(), nod->numEntries());
  AcDbObjectId layouts;
  // The key is asked for in lower case, as dictionary lookups ignore case.
  EXPECT_EQ(dictCopy.getAt(L"acad_layout", layouts), Acad::eOk);
  EXPECT_EQ(layouts, db->layoutDictionaryId());
  nod->close();
}

// An entity's line weight reads alike from DXF and through the binary
// format: a value that is no line weight is by layer in both.
TEST_F(FilingTest, ALineWeightThatIsNoneReadsAsByLayerFromBothFormats)
{
  // 50 is 0.50 mm and -3 is the default weight; 7 and -4 lie between or beside the real values,
  // and 32767 and -32768 are the limits of a 16-bit group.
  const struct {
    int stored;
    AcDb::LineWeight read;
  } cases[] = {{50, AcDb::kLnWt050}, {-3, AcDb::kLnWtByLwDefault}, {7, AcDb::kLnWtByLayer},
               {-4, AcDb::kLnWtByLayer}, {32767, AcDb::kLnWtByLayer}, {-32768, AcDb::kLnWtByLayer}};
  TestEntity written;
  // An explicit weight, so that there is a 370 group to overwrite.
  written.setLineWeight(AcDb::kLnWt035);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  auto weight = std::find_if(items.begin(), items.end(), [](const plat::DxfItem& i) { return i.code == 370; });
  ASSERT_NE(weight, items.end());
  for (const auto& c : cases) {
    // The iterator points into the local list, so each pass overwrites the same group and hands
    // the whole list to the filer again. The list must not grow or shrink in between.
    weight->value.integer = c.stored;
    dxf.setItems(items);
    TestEntity fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk) << c.stored;
    EXPECT_EQ(fromDxf.lineWeight(), c.read) << c.stored;
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    ASSERT_EQ(fromDxf.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    TestEntity fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk) << c.stored;
    // Compared with the entity read from DXF, so the two formats are held to each other as well as
    // to the table.
    EXPECT_EQ(fromDwg.lineWeight(), fromDxf.lineWeight()) << c.stored;
  }
}

TEST_F(FilingTest, ReadingIntoAnEmptyDatabaseFindsAndCompletesItsStructure)
{
  // What a writer walks: every object in handle order.
  std::vector<AcDbObjectId> ids = plat::objectIds(db);
  // Guards the call to front() below.
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.front(), db->namedObjectsDictionaryId());  // the first object made
  for (size_t i = 1; i < ids.size(); ++i)
    EXPECT_LT(ids[i - 1].handle(), ids[i].handle());

  // Built with false, the database starts without the default objects, so it has no named objects
  // dictionary yet.
  AcDbDatabase read(false);
  EXPECT_TRUE(read.namedObjectsDictionaryId().isNull());
  AcDbObject* first = nullptr;
  ASSERT_EQ(plat::createObjectForReading(&read, AcDbDictionary::desc(), AcDbHandle(0x10), first), Acad::eOk);
  AcDbObject* second = nullptr;
  EXPECT_EQ(plat::createObjectForReading(&read, AcDbDictionary::desc(), AcDbHandle(0x10), second),
            Acad::eHandleInUse);
  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(plat::endReading(first), Acad::eOk);
  // Comes after the last endReading: it takes the dictionary at 0x10 as the named objects
  // dictionary and adds what is missing, such as model space and layer 0.
  ASSERT_EQ(plat::finishReading(&read), Acad::eOk);
  EXPECT_EQ(read.namedObjectsDictionaryId().handle(), AcDbHandle(0x10));
  EXPECT_FALSE(read.modelSpaceId().isNull());
  EXPECT_FALSE(read.layerZero().isNull());
  // The next handle must lie above those read, or a new object would collide with one from the
  // file.
  EXPECT_GT(read.handseed().value(), 0x10u);
}

TEST_F(FilingTest, AuditReportsAndFixesDeadReactorsAndEntityNamesCarryIds)
{
  const AcDbObjectId watched = addToNod(new TestObject(), L"Watched");
  AcDbObjectId dead;
  // Passing true makes an id for handle 0x9999 although no object stands behind it, which gives
  // the dead reactor.
  ASSERT_EQ(db->getAcDbObjectId(dead, true, AcDbHandle(0x9999)), Acad::eOk);
  TestObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, watched, AcDb::kForWrite), Acad::eOk);
  obj->addPersistentReactor(dead);
  obj->close();

  // An audit without fixing counts the error and leaves it in place; the fixing audit after it
  // would otherwise find nothing to repair.
  AcDbAuditInfo check(false);
  ASSERT_EQ(db->audit(&check), Acad::eOk);
  EXPECT_EQ(check.numErrors(), 1);
  EXPECT_EQ(check.numFixes(), 0);
  AcDbAuditInfo fix(true);
  ASSERT_EQ(db->audit(&fix), Acad::eOk);
  EXPECT_EQ(fix.numFixes(), 1);
  AcDbAuditInfo again(false);
  db->audit(&again);
  EXPECT_EQ(again.numErrors(), 0);

  // An id turned into an entity name and back must be the same id.
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, watched), Acad::eOk);
  AcDbObjectId back;
  ASSERT_EQ(acdbGetObjectId(back, name), Acad::eOk);
  EXPECT_EQ(back, watched);
}

TEST_F(FilingTest, WorkLeftForTheEndOfAReadRunsOnceAsTheReadingEnds)
{
  std::vector<int> ran;
  // Refused work is dropped, not saved for later: 0 never shows up in the list.
  EXPECT_FALSE(plat::whenReadingEnds(db, [&] { ran.push_back(0); }));  // no file is being read
  ASSERT_EQ(plat::setReadingFile(db, true), Acad::eOk);
  EXPECT_TRUE(plat::whenReadingEnds(db, [&] { ran.push_back(1); }));
  // The exception is contained: the work queued after it still runs, giving 1, 2.
  EXPECT_TRUE(plat::whenReadingEnds(db, [] { throw 7; }));
  EXPECT_TRUE(plat::whenReadingEnds(db, [&] { ran.push_back(2); }));
  // An empty function is refused even while a file is being read.
  EXPECT_FALSE(plat::whenReadingEnds(db, std::function<void()>()));
  EXPECT_TRUE(ran.empty());
  ASSERT_EQ(plat::setReadingFile(db, false), Acad::eOk);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  // A second read with nothing queued shows that the first one emptied the queue; otherwise the
  // list would grow beyond two.
  ASSERT_EQ(plat::setReadingFile(db, true), Acad::eOk);
  ASSERT_EQ(plat::setReadingFile(db, false), Acad::eOk);
  EXPECT_EQ(ran.size(), 2u);
}
