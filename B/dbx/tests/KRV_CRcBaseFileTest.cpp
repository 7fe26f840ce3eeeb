/*
 * Checks how a bar object writes and reads its base record in DWG and DXF: version, child list,
 * view list, a binary chunk, a fixed number and the object's own value. Some tests let the object
 * write and read itself; others build the record by hand with writeDwg and writeDxf, so that it
 * can hold versions and counts the object itself would not file. The target starts with known
 * lists, so a refused read can be told from one that had already replaced something. A test that
 * opens several targets closes each one and clears the pointer before it opens the next.
 */
#include "KRV_CRcBaseTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A base record as a file may hold it. Counts left at kAuto are those of
// the id lists.
constexpr Adesk::Int32 kAuto = -12345;

// The defaults give an acceptable record with empty lists, so a test sets just the fields it is
// about. The length is the number of entries the child list gets, the count is how many ids
// follow: length 3 with one id reads back as that id and two nulls.
struct Record {
  Adesk::Int32 version = 1200;
  AcDbObjectId oldParent;
  Adesk::Int32 length = kAuto;
  Adesk::Int32 count = kAuto;
  std::vector<AcDbObjectId> children;
  Adesk::Int32 viewCount = kAuto;
  std::vector<AcDbObjectId> views;
  // One byte, the size the object's own writer files.
  std::vector<char> reserved{0};
  // Differs from the 42 and 0 the tests put into the object, so reading 77 back shows that the
  // reader got through to the last field.
  Adesk::Int32 own = 77;

  // The marker for "not set" is -12345 and not -1, because -1 is itself one of the bad counts the
  // tests write.
  Adesk::Int32 lengthOr() const { return length == kAuto ? static_cast<Adesk::Int32>(children.size()) : length; }
  Adesk::Int32 countOr() const { return count == kAuto ? static_cast<Adesk::Int32>(children.size()) : count; }
  Adesk::Int32 viewsOr() const { return viewCount == kAuto ? static_cast<Adesk::Int32>(views.size()) : viewCount; }
  // The result points into the record's own bytes and copies nothing, so the record must outlive
  // it. The cast is needed because ads_binary holds a non-const pointer.
  ads_binary chunk() const
  {
    return ads_binary{static_cast<short>(reserved.size()), const_cast<char*>(reserved.data())};
  }
};

// The record after the entity's own data, in DWG.
void writeDwg(plat::MemoryDwgFiler& f, const RcTestObject& entity, const Record& r)
{
  // The qualified call writes the AcDbEntity part alone. A virtual call would write the object's
  // complete record, and the hand-made one would then follow it.
  entity.AcDbEntity::dwgOutFields(&f);
  f.writeInt32(r.version);
  // Versions below 200 have two extra fields: this parent id before the counts and a string after
  // the views. A binary record has no field names, so leaving out either one would shift what the
  // reader takes for the fields behind it.
  if (r.version < 200) f.writeSoftPointerId(r.oldParent);
  f.writeInt32(r.lengthOr());
  f.writeInt32(r.countOr());
  for (const AcDbObjectId& id : r.children) f.writeSoftPointerId(id);
  f.writeInt32(r.viewsOr());
  for (const AcDbObjectId& id : r.views) f.writeSoftPointerId(id);
  if (r.version < 200) f.writeString(L"old text");
  f.writeBChunk(r.chunk());
  // The object's own writer puts the same number between the chunk and its own value; the first
  // DWG test reads it back there.
  f.writeInt32(48664173);
  f.writeInt32(r.own);
  f.rewind();
}

// The same in DXF; a null marker leaves the subclass marker out.
void writeDxf(plat::MemoryDxfFiler& f, const RcTestObject& entity, const Record& r, const wchar_t* marker)
{
  // There is no branch for versions below 200 as in writeDwg, because the DXF reader refuses those
  // versions before it gets to the lists.
  entity.AcDbEntity::dxfOutFields(&f);
  if (marker) f.writeString(AcDb::kDxfSubclass, marker);
  f.writeInt32(AcDb::kDxfInt32, r.version);
  f.writeInt32(AcDb::kDxfInt32, r.lengthOr());
  f.writeInt32(AcDb::kDxfInt32, r.countOr());
  for (const AcDbObjectId& id : r.children) f.writeObjectId(AcDb::kDxfSoftPointerId, id);
  f.writeInt32(AcDb::kDxfInt32, r.viewsOr());
  for (const AcDbObjectId& id : r.views) f.writeObjectId(AcDb::kDxfSoftPointerId, id);
  f.writeBChunk(AcDb::kDxfBinaryChunk, r.chunk());
  f.writeInt32(AcDb::kDxfInt32, 48664173);
  f.writeInt32(AcDb::kDxfInt32, r.own);
  f.rewindFiler();
}

// A plain vector can be compared with the expected lists of the tests and searched with
// std::count.
std::vector<AcDbObjectId> ids(const AcArray<AcDbObjectId>& list) { return {list.begin(), list.end()}; }

// Points a and b serve as children, polylines v1 and v2 as views. Point x fills the target's lists
// at the start, so finding it after a read means that the list was not replaced.
class RcBaseFileTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    RcBaseDbTest::SetUp();
    a = addPoint();
    b = addPoint();
    v1 = addPolyline();
    v2 = addPolyline();
    x = addPoint();
  }
  void TearDown() override
  {
    // The object has to be closed before the base class clears up. A test that closes it earlier
    // must set the pointer to null, or it would be closed a second time here.
    if (target) target->close();
    RcBaseDbTest::TearDown();
  }

  // A bar object open for write whose lists are [x] and [x].
  template <class T = RcTestObject>
  T* openTarget()
  {
    // T must derive from RcTestObject, since the fixture keeps the pointer as that type. An
    // earlier target has to be closed first, because the pointer to it is overwritten.
    auto* object = new T();
    const AcDbObjectId id = append(object);
    T* opened = openForWrite<T>(id);
    opened->getChildIdsNc() = idList({x});
    opened->getViewIdsNc() = idList({x});
    // A value that none of the hand-made records holds, so a test can see whether a chunk changed
    // it.
    opened->setReserved(3);
    target = opened;
    return opened;
  }

  // For reads refused before they reach the lists. The flag shows that the object's own part was
  // not read either.
  void expectUntouched(const RcTestObject* object)
  {
    EXPECT_EQ(object->getChildIds(), idList({x}));
    EXPECT_EQ(object->getViewIds(), idList({x}));
    EXPECT_FALSE(object->ownRead);
  }

  AcDbObjectId a, b, v1, v2, x;
  RcTestObject* target = nullptr;
};

}  // namespace

TEST_F(RcBaseFileTest, DwgRecordLeavesNullViewsOutAndReadsBack)
{
  RcTestObject* object = openTarget();
  object->getChildIdsNc() = idList({a, b});
  object->getViewIdsNc() = idList({v1, AcDbObjectId::kNull, v2});
  object->setReserved(5);
  object->own = 42;
  plat::MemoryDwgFiler f;
  ASSERT_EQ(object->dwgOutFields(&f), Acad::eOk);
  // A save changes nothing of the object.
  EXPECT_EQ(object->getViewIds(), idList({v1, AcDbObjectId::kNull, v2}));

  // The entity part has no fixed size the test could rely on, so it is written once more on its
  // own; the position behind it is where the base record begins.
  plat::MemoryDwgFiler entityPart;
  object->AcDbEntity::dwgOutFields(&entityPart);
  f.seek(entityPart.tell(), AcDb::kSeekFromStart);
  std::vector<Adesk::Int32> ints;
  std::vector<AcDbObjectId> pointers;
  // The status is not checked here. A failed read leaves 0 in the list, which the comparison with
  // the expected numbers then shows.
  const auto int32 = [&]() {
    Adesk::Int32 v = 0;
    f.readInt32(&v);
    ints.push_back(v);
  };
  const auto pointer = [&]() {
    AcDbSoftPointerId id;
    EXPECT_EQ(f.readSoftPointerId(&id), Acad::eOk);
    pointers.push_back(id);
  };
  // The comma operator runs these from left to right, which is the order of the record: version,
  // length, count, a, b, view count, v1, v2. The view count is 2 although the object holds three
  // entries, so it counts what is filed and not what the object has.
  int32(), int32(), int32(), pointer(), pointer(), int32(), pointer(), pointer();
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(f.readBChunk(&chunk), Acad::eOk);
  ASSERT_EQ(chunk.clen, 1);
  EXPECT_EQ(chunk.buf[0], 5);
  // readBChunk allocates the buffer and leaves it to the caller to free.
  acdbFree(chunk.buf);
  int32(), int32();
  EXPECT_EQ(ints, (std::vector<Adesk::Int32>{1200, 2, 2, 2, 48664173, 42}));
  EXPECT_EQ(pointers, (std::vector<AcDbObjectId>{a, b, v1, v2}));

  // Three other children and no views: a reader that appended to the lists or kept their old size
  // would not arrive at [a, b].
  object->getChildIdsNc() = idList({x, x, x});
  object->getViewIdsNc().removeAll();
  object->own = 0;
  f.rewind();
  ASSERT_EQ(object->dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(object->versionRead, 1200);
  EXPECT_EQ(object->getChildIds(), idList({a, b}));
  EXPECT_EQ(object->getViewIds(), idList({v1, v2}));
  EXPECT_EQ(object->own, 42);
}

// The DXF writer leaves null views out as the binary writer does, the
// object's own list as it is.
TEST_F(RcBaseFileTest, DxfRecordLeavesNullViewsOutAndReadsTheListWithoutThem)
{
  RcTestObject* object = openTarget();
  object->getChildIdsNc() = idList({a, b});
  object->getViewIdsNc() = idList({v1, AcDbObjectId::kNull, v2});
  object->own = 42;
  plat::MemoryDxfFiler f;
  ASSERT_EQ(object->dxfOutFields(&f), Acad::eOk);
  EXPECT_EQ(object->getViewIds(), idList({v1, AcDbObjectId::kNull, v2}));
  plat::MemoryDxfFiler entityPart;
  object->AcDbEntity::dxfOutFields(&entityPart);
  // Cuts off the entity's items, so that index 0 is the subclass marker.
  const std::vector<plat::DxfItem> items(f.items().begin() + static_cast<long>(entityPart.items().size()),
                                         f.items().end());
  // Marker, version, length, count, two children, view count, two views, chunk, fixed number and
  // own value make 12. A filed null view would make it 13.
  ASSERT_EQ(items.size(), 12u);
  const std::vector<int> codes{100, 90, 90, 90, 330, 330, 90, 330, 330, 310, 90, 90};
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].code, codes[i]) << i;
  EXPECT_EQ(items[0].value.string, L"RcTestObject");
  EXPECT_EQ(items[1].value.integer, 1200);
  EXPECT_EQ(items[2].value.integer, 2);
  EXPECT_EQ(items[3].value.integer, 2);
  EXPECT_EQ(items[6].value.integer, 2);
  EXPECT_EQ(items[7].value.id, v1);
  EXPECT_EQ(items[8].value.id, v2);
  EXPECT_EQ(items[9].value.binary.size(), 1u);
  EXPECT_EQ(items[10].value.integer, 48664173);

  object->getChildIdsNc().removeAll();
  object->getViewIdsNc().removeAll();
  object->own = 0;
  f.rewindFiler();
  ASSERT_EQ(object->dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(object->getChildIds(), idList({a, b}));
  EXPECT_EQ(object->getViewIds(), idList({v1, v2}));
  EXPECT_EQ(object->own, 42);
}

// The view list read from DXF is the list a binary trip gives back: no
// null entries, whether the record names the null id or an item of another
// kind stands for an id.
TEST_F(RcBaseFileTest, AViewListReadsAlikeFromDxfAndThroughTheBinaryFormat)
{
  // A null in the middle, alone, and twice in front; the last case has no null and shows that the
  // order v2, v1 is kept.
  const std::vector<std::vector<AcDbObjectId>> cases{
      {v1, AcDbObjectId::kNull, v2}, {AcDbObjectId::kNull}, {AcDbObjectId::kNull, AcDbObjectId::kNull, v1}, {v2, v1}};
  for (std::size_t c = 0; c < cases.size(); ++c) {
    RcTestObject* object = openTarget();
    Record r;
    r.children = {a};
    r.views = cases[c];
    plat::MemoryDxfFiler dxf;
    writeDxf(dxf, *object, r, L"RcTestObject");
    ASSERT_EQ(object->dxfInFields(&dxf), Acad::eOk) << c;
    const std::vector<AcDbObjectId> fromDxf = ids(object->getViewIds());
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(object->dwgOutFields(&dwg), Acad::eOk) << c;
    dwg.rewind();
    // Without this the list from the DXF read would still be there, and the comparison would hold
    // even if the binary read changed nothing.
    object->getViewIdsNc() = idList({x});
    ASSERT_EQ(object->dwgInFields(&dwg), Acad::eOk) << c;
    EXPECT_EQ(ids(object->getViewIds()), fromDxf) << c;
    // The comparison alone would also hold if both ways kept the nulls.
    EXPECT_EQ(std::count(fromDxf.begin(), fromDxf.end(), AcDbObjectId::kNull), 0) << c;
    object->close();
    target = nullptr;
  }

  // A view count above the ids present: the list takes no item of another
  // kind; the record is refused.
  RcTestObject* object = openTarget();
  // Written item by item, because writeDxf can put nothing but ids into the lists.
  plat::MemoryDxfFiler f;
  object->AcDbEntity::dxfOutFields(&f);
  f.writeString(AcDb::kDxfSubclass, L"RcTestObject");
  // Version 1200, child length 0, child count 0 and view count 2, of which just one id follows.
  for (Adesk::Int32 v : {1200, 0, 0, 2}) f.writeInt32(AcDb::kDxfInt32, v);
  f.writeObjectId(AcDb::kDxfSoftPointerId, v1);
  f.writeString(AcDb::kDxfText, L"no id");
  const char byte = 0;
  f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, const_cast<char*>(&byte)});
  f.writeInt32(AcDb::kDxfInt32, 48664173);
  f.writeInt32(AcDb::kDxfInt32, 5);
  f.rewindFiler();
  EXPECT_NE(object->dxfInFields(&f), Acad::eOk);
  // The one entry is v1; the text item ended the list.
  EXPECT_NE(std::wstring(f.errorMessage()).find(L"a count of 2 runs past its list of 1 entries"), std::wstring::npos);
}

TEST_F(RcBaseFileTest, DrawingFilesKeepTheLists)
{
  RcTestObject* object = openTarget();
  object->getChildIdsNc() = idList({a, b});
  object->getViewIdsNc() = idList({v1, v2});
  object->own = 42;
  // Object ids belong to one database, while the handle is kept in the file. It is what finds the
  // object again after reading.
  const AcDbHandle handle = object->objectId().handle();
  object->close();
  target = nullptr;

  std::vector<std::uint8_t> bytes;
  std::string dxf;
  // Without proxy graphics: making them draws the object, and a bar object
  // of this base erases itself when it is drawn.
  db->setSaveproxygraphics(0);
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  for (int format = 0; format < 2; ++format) {
    // Created without the default contents, as a database that a drawing is read into has to be.
    AcDbDatabase* read = new AcDbDatabase(false, true);
    ASSERT_EQ(format == 0 ? plat::readBinaryDrawing(read, bytes, L"bars.bin") : plat::readDxf(read, dxf, L"bars.dxf"),
              Acad::eOk);
    // Gives the id in the read database for an object of the original one, by way of the shared
    // handle. Comparing the original ids directly would fail even for a correct file.
    const auto idOf = [&](const AcDbObjectId& original) {
      AcDbObjectId id;
      EXPECT_EQ(read->getAcDbObjectId(id, false, original.handle()), Acad::eOk);
      return id;
    };
    AcDbObjectId readId;
    ASSERT_EQ(read->getAcDbObjectId(readId, false, handle), Acad::eOk);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, readId, AcDb::kForRead), Acad::eOk);
    // A result of another class, such as a proxy, gives null here and fails the test before its
    // lists are used.
    const auto* copy = dynamic_cast<RcTestObject*>(obj);
    ASSERT_NE(copy, nullptr) << format;
    EXPECT_EQ(copy->getChildIds(), idList({idOf(a), idOf(b)}));
    EXPECT_EQ(copy->getViewIds(), idList({idOf(v1), idOf(v2)}));
    EXPECT_EQ(copy->own, 42);
    // The object must be closed before its database is destroyed.
    obj->close();
    destroyDatabase(read);
  }
}

// DWG reads versions up to 1200, with 200 as the border between the old and the present layout.
TEST_F(RcBaseFileTest, DwgVersionWindowAndOldRecords)
{
  RcTestObject* object = openTarget();
  Record r;
  r.children = {a, b};
  r.views = {v1};
  r.oldParent = v2;

  // One above the highest version that is read. The version itself is still remembered, but
  // nothing behind it is taken over.
  r.version = 1201;
  plat::MemoryDwgFiler refused;
  writeDwg(refused, *object, r);
  EXPECT_EQ(object->dwgInFields(&refused), Acad::eMakeMeProxy);
  EXPECT_EQ(object->versionRead, 1201);
  expectUntouched(object);

  // 200 and 1200 are the ends of the present layout, 150 and 199 have the old one with the parent
  // id and the string.
  for (Adesk::Int32 version : {200, 1200, 150, 199}) {
    r.version = version;
    plat::MemoryDwgFiler f;
    writeDwg(f, *object, r);
    object->getChildIdsNc().removeAll();
    ASSERT_EQ(object->dwgInFields(&f), Acad::eOk) << version;
    EXPECT_EQ(object->versionRead, version);
    EXPECT_EQ(object->getChildIds(), idList({a, b}));
    EXPECT_EQ(object->getViewIds(), idList({v1}));
    // The record holds v2 for every version, but writeDwg files it only below 200, so the newer
    // two leave the parent null.
    EXPECT_EQ(object->oldParentId(), version < 200 ? v2 : AcDbObjectId::kNull) << version;
    EXPECT_EQ(object->own, 77) << version;
  }
}

// The DXF window is narrower than that of DWG: 150 and 199 are refused here too, and 200 is the
// lowest version read.
TEST_F(RcBaseFileTest, DxfVersionWindowAndSubclassMarker)
{
  RcTestObject* object = openTarget();
  Record r;
  r.children = {a};
  for (Adesk::Int32 version : {199, 1201, 150}) {
    r.version = version;
    plat::MemoryDxfFiler f;
    writeDxf(f, *object, r, L"RcTestObject");
    EXPECT_EQ(object->dxfInFields(&f), Acad::eMakeMeProxy) << version;
    EXPECT_EQ(object->versionRead, version);
    expectUntouched(object);
  }

  r.version = 1200;
  // Once no marker at all, so that the version stands in its place, and once the marker of another
  // class.
  for (const wchar_t* marker : {static_cast<const wchar_t*>(nullptr), L"KRV_CSetList"}) {
    plat::MemoryDxfFiler f;
    writeDxf(f, *object, r, marker);
    plat::MemoryDxfFiler entityPart;
    object->AcDbEntity::dxfOutFields(&entityPart);
    EXPECT_EQ(object->dxfInFields(&f), Acad::eBadDxfSequence);
    // The reader stands right behind the entity's items again: the item that was not its marker
    // has not been used up.
    EXPECT_EQ(f.position(), entityPart.items().size());
    expectUntouched(object);
  }

  r.version = 200;
  plat::MemoryDxfFiler f;
  writeDxf(f, *object, r, L"RcTestObject");
  ASSERT_EQ(object->dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(object->getChildIds(), idList({a}));
  // The record has a view count of 0, so the [x] of the target is replaced by an empty list and
  // not kept.
  EXPECT_TRUE(object->getViewIds().isEmpty());
  EXPECT_EQ(object->own, 77);
}

TEST_F(RcBaseFileTest, BarmarksCleanTheirChildList)
{
  const BarMarkClassScope barMarkClass;
  Record r;
  r.children = {a, AcDbObjectId::kNull, b, a};
  // From [a, null, b, a] a barmark drops the null in both formats. The DWG reader also drops the
  // repeated id and keeps its last place, which gives [b, a]; the DXF reader keeps both and gives
  // [a, b, a]. Other bar objects take the list as it is.
  const struct {
    bool barMark, dxf;
    std::vector<AcDbObjectId> expected;
  } cases[] = {
      {true, false, {b, a}},
      {false, false, {a, AcDbObjectId::kNull, b, a}},
      {true, true, {a, b, a}},
      {false, true, {a, AcDbObjectId::kNull, b, a}},
  };
  for (const auto& c : cases) {
    RcTestObject* object = c.barMark ? openTarget<TestBarMark>() : openTarget();
    if (c.dxf) {
      plat::MemoryDxfFiler f;
      // The marker comes from the object, since the reader refuses a record whose marker is not
      // that of its class.
      writeDxf(f, *object, r, object->subclassName());
      ASSERT_EQ(object->dxfInFields(&f), Acad::eOk);
    } else {
      plat::MemoryDwgFiler f;
      writeDwg(f, *object, r);
      ASSERT_EQ(object->dwgInFields(&f), Acad::eOk);
    }
    EXPECT_EQ(ids(object->getChildIds()), c.expected) << c.barMark << c.dxf;
    EXPECT_EQ(object->own, 77);
    object->close();
    target = nullptr;
  }
}

// A barmark's child a link read left null (it named what a child is not)
// is filed by neither writer: what it files reads back to a barmark that
// files the same again. Other bar objects keep the place.
TEST_F(RcBaseFileTest, ABarmarksNullChildIsFiledByNeitherWriter)
{
  const BarMarkClassScope barMarkClass;
  for (const bool barMark : {true, false}) {
    const std::vector<AcDbObjectId> expected =
        barMark ? std::vector<AcDbObjectId>{a, b} : std::vector<AcDbObjectId>{a, AcDbObjectId::kNull, b};
    for (const bool dxf : {false, true}) {
      RcTestObject* object = barMark ? openTarget<TestBarMark>() : openTarget();
      object->getChildIdsNc() = idList({a, AcDbObjectId::kNull, b});
      // The size of what the object files now.
      const auto filed = [&] {
        // New filers for each call, so nothing from an earlier write is counted. DXF is measured
        // in items and DWG by the position in the filer, so sizes compare only within one format.
        plat::MemoryDwgFiler dwgOut;
        plat::MemoryDxfFiler dxfOut;
        EXPECT_EQ(dxf ? object->dxfOutFields(&dxfOut) : object->dwgOutFields(&dwgOut), Acad::eOk);
        return dxf ? static_cast<long long>(dxfOut.items().size()) : static_cast<long long>(dwgOut.tell());
      };
      const long long first = filed();
      plat::MemoryDwgFiler dwgOut;
      plat::MemoryDxfFiler dxfOut;
      ASSERT_EQ(dxf ? object->dxfOutFields(&dxfOut) : object->dwgOutFields(&dwgOut), Acad::eOk);
      object->getChildIdsNc() = idList({x});
      // Only one of the two filers was written; rewinding the empty one as well saves a branch.
      dwgOut.rewind();
      dxfOut.rewindFiler();
      ASSERT_EQ(dxf ? object->dxfInFields(&dxfOut) : object->dwgInFields(&dwgOut), Acad::eOk);
      EXPECT_EQ(ids(object->getChildIds()), expected) << barMark << dxf;
      // The list alone cannot tell whether the writer or the reader dropped the null. Had the
      // first write still filed it for a barmark, the second, made from [a, b], would come out
      // smaller.
      EXPECT_EQ(filed(), first) << barMark << dxf;
      object->close();
      target = nullptr;
    }
  }
}

TEST_F(RcBaseFileTest, CountsThatCannotBeRightFailTheRead)
{
  // The flag tells how far the read got. Child counts are checked before the child list is
  // touched, so it stays [x]. The view count comes after the children, so by then the list has
  // been replaced by the record's empty one, while the views are still [x]. In the third case two
  // ids are announced for a list of one entry.
  const struct {
    Adesk::Int32 length, count, views;
    std::vector<AcDbObjectId> children;
    bool childrenKept;
  } cases[] = {
      {-1, 0, 0, {}, true},
      {1, -1, 0, {}, true},
      {1, 2, 0, {a, b}, true},
      {100000, 0, 0, {}, true},
      {0, 0, -1, {}, false},
      {0, 0, 100000, {}, false},
  };
  for (const auto& c : cases) {
    for (int dxf = 0; dxf < 2; ++dxf) {
      RcTestObject* object = openTarget();
      Record r;
      r.length = c.length;
      r.count = c.count;
      r.viewCount = c.views;
      r.children = c.children;
      Acad::ErrorStatus es;
      if (dxf) {
        plat::MemoryDxfFiler f;
        writeDxf(f, *object, r, L"RcTestObject");
        es = object->dxfInFields(&f);
        // The error has to be set on the filer as well as returned, so that whoever holds only the
        // filer sees the failure.
        EXPECT_EQ(f.filerStatus(), Acad::eDwgObjectImproperlyRead);
        EXPECT_NE(std::wstring(f.errorMessage()).find(L"RcTestObject"), std::wstring::npos);
      } else {
        plat::MemoryDwgFiler f;
        writeDwg(f, *object, r);
        es = object->dwgInFields(&f);
        EXPECT_EQ(f.filerStatus(), Acad::eDwgObjectImproperlyRead);
      }
      EXPECT_EQ(es, Acad::eDwgObjectImproperlyRead) << c.length << " " << c.count << " " << c.views << " " << dxf;
      EXPECT_EQ(object->getChildIds(), c.childrenKept ? idList({x}) : AcArray<AcDbObjectId>());
      EXPECT_EQ(object->getViewIds(), idList({x}));
      EXPECT_FALSE(object->ownRead);
      object->close();
      target = nullptr;
    }
  }
}

TEST_F(RcBaseFileTest, LongListsShortCountsAndReservedBytes)
{
  RcTestObject* object = openTarget();
  Record r;
  // 40000 is above 32767, so a count kept in a signed 16-bit number would not survive this.
  r.children.assign(40000, a);
  r.reserved = {9, 9, 9, 9};
  plat::MemoryDxfFiler dxf;
  writeDxf(dxf, *object, r, L"RcTestObject");
  ASSERT_EQ(object->dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(object->getNrOfChildren(), 40000);
  // The four bytes of 9 are read past without being taken over: the value set by openTarget stays,
  // and the fields behind the chunk are still read correctly.
  EXPECT_EQ(object->reserved(), 3);

  r.children = {a};
  r.length = 3;  // fewer ids than entries: the rest stay null
  plat::MemoryDwgFiler dwg;
  writeDwg(dwg, *object, r);
  ASSERT_EQ(object->dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(object->getChildIds(), idList({a, AcDbObjectId::kNull, AcDbObjectId::kNull}));
  EXPECT_EQ(object->reserved(), 3);
  EXPECT_EQ(object->own, 77);
}

// Unlike a bad count, an id that fails to read ends in eMakeMeProxy, and what was read up to then
// stays in the object.
TEST_F(RcBaseFileTest, AViewIdThatCannotBeReadRefusesTheRecord)
{
  RcTestObject* object = openTarget();
  plat::MemoryDwgFiler f;
  object->AcDbEntity::dwgOutFields(&f);
  f.writeInt32(1200);
  f.writeInt32(1);
  f.writeInt32(1);
  f.writeSoftPointerId(a);
  // Three views are announced, but just one id follows.
  f.writeInt32(3);
  f.writeSoftPointerId(v1);
  f.writeInt32(5);  // where the second view id belongs
  f.rewind();
  EXPECT_EQ(object->dwgInFields(&f), Acad::eMakeMeProxy);
  EXPECT_EQ(object->getChildIds(), idList({a}));
  // The list had already been given its three entries when the second id failed; the first is
  // filled, the others are still null.
  EXPECT_EQ(object->getViewIds(), idList({v1, AcDbObjectId::kNull, AcDbObjectId::kNull}));
  EXPECT_FALSE(object->ownRead);
}

// An item of another kind where an id of a list belongs ends the list
// before its count: the record is refused, as the binary reader refuses it.
TEST_F(RcBaseFileTest, ADxfItemThatHoldsNoIdInAnIdListRefusesTheRecord)
{
  RcTestObject* object = openTarget();
  plat::MemoryDxfFiler f;
  object->AcDbEntity::dxfOutFields(&f);
  f.writeString(AcDb::kDxfSubclass, L"RcTestObject");
  // Version 1200, then a child length and count of 2.
  f.writeInt32(AcDb::kDxfInt32, 1200);
  f.writeInt32(AcDb::kDxfInt32, 2);
  f.writeInt32(AcDb::kDxfInt32, 2);
  f.writeInt32(AcDb::kDxfInt32, 123456789);  // where an id belongs
  f.writeObjectId(AcDb::kDxfSoftPointerId, a);
  f.writeInt32(AcDb::kDxfInt32, 1);
  f.writeString(AcDb::kDxfText, L"no id");
  const char byte = 0;
  f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, const_cast<char*>(&byte)});
  f.writeInt32(AcDb::kDxfInt32, 48664173);
  f.writeInt32(AcDb::kDxfInt32, 5);
  f.rewindFiler();
  EXPECT_NE(object->dxfInFields(&f), Acad::eOk);
  // 0 entries, although the id of a comes next: the list ends at the first item that holds no id,
  // and the reader does not skip over it to look for more.
  EXPECT_NE(std::wstring(f.errorMessage()).find(L"a count of 2 runs past its list of 0 entries"), std::wstring::npos);
  EXPECT_FALSE(object->ownRead);
}
