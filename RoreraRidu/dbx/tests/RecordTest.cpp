// The records of the seven classes in DWG and DXF: complete round trips with
// their end markers, newer records refused before any notice, older ones
// read with the notice, a missing subclass marker, and counts that promise
// more than the record holds.
#include "KRV_CAreaObject.h"
#include "KRV_CEdgeModifier.h"
#include "KRV_CHoleObject.h"
#include "KRV_CLinearObject.h"
#include "KRV_CSlabObject.h"
#include "KRV_CSlabObjectPlugin.h"
#include "RecordTestSupport.h"
#include "RoreraRiduTestSupport.h"

#include <functional>
#include <memory>

namespace {

using Writer = std::function<void(const AcDbObject&, AcDbDwgFiler*)>;
using DxfWriter = std::function<void(const AcDbObject&, AcDbDxfFiler*)>;

// One class: a filled object, what its record files before its own version,
// its subclass marker and its end marker.
struct RecordCase {
  // The older-version test compares this text with "slab" to find the case whose border must be
  // cut off, so the two have to stay in step.
  const char* name;
  std::function<AcDbObject*()> make;
  // The number of items this files is the zero-based index of the record's own version in DWG. For
  // dxfBasePart the count gives the index of the subclass marker, with the version one further on.
  Writer basePart;
  DxfWriter dxfBasePart;
  const wchar_t* subclass;
  // Compared with the last item read as a signed Int32. Values above 0x7FFFFFFF need the cast in
  // the table, because inside braces the conversion from unsigned would be narrowing and would not
  // compile.
  std::int32_t endMarker;
};

std::set<CString> names(std::initializer_list<const wchar_t*> list)
{
  std::set<CString> out;
  for (const wchar_t* n : list) out.insert(n);
  return out;
}

// Takes the defaults from the working database, so the factories must be called within a test, not
// while the table is built. The caller still owns the object it gets back.
template <class T>
T* filled(T* object)
{
  object->setDatabaseDefaults(acdbHostApplicationServices()->workingDatabase());
  object->setPropertiesToSubobjects();
  // The flag false is the opposite of what a record without a filter reads back as, so a read that
  // lost it would change the bytes compared later.
  object->setVisibilityFilter(names({L"OMBRIX", L"Alpha"}), false);
  return object;
}

std::vector<RecordCase> cases()
{
  auto square = [] { return rrtest::polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); };
  // The qualified call bypasses virtual dispatch and files just the entity's part. A plain
  // dwgOutFields would write the complete record, and its item count would no longer point at the
  // version.
  auto entityPart = [](const AcDbObject& o, AcDbDwgFiler* f) { static_cast<const AcDbEntity&>(o).AcDbEntity::dwgOutFields(f); };
  auto entityDxf = [](const AcDbObject& o, AcDbDxfFiler* f) { static_cast<const AcDbEntity&>(o).AcDbEntity::dxfOutFields(f); };
  // For slab and hole the whole area part is the base, with its version and end marker, so the
  // index lands on the derived class's version and not on the area's.
  auto areaPart = [](const AcDbObject& o, AcDbDwgFiler* f) { static_cast<const KRV_CAreaObject&>(o).KRV_CAreaObject::dwgOutFields(f); };
  auto areaDxf = [](const AcDbObject& o, AcDbDxfFiler* f) { static_cast<const KRV_CAreaObject&>(o).KRV_CAreaObject::dxfOutFields(f); };
  auto linearPart = [](const AcDbObject& o, AcDbDwgFiler* f) { static_cast<const KRV_CLinearObject&>(o).KRV_CLinearObject::dwgOutFields(f); };
  auto linearDxf = [](const AcDbObject& o, AcDbDxfFiler* f) { static_cast<const KRV_CLinearObject&>(o).KRV_CLinearObject::dxfOutFields(f); };
  auto objectPart = [](const AcDbObject& o, AcDbDwgFiler* f) { o.AcDbObject::dwgOutFields(f); };
  auto objectDxf = [](const AcDbObject& o, AcDbDxfFiler* f) { o.AcDbObject::dxfOutFields(f); };
  // The factories outlive this function, so they capture by value; a reference to square would
  // dangle once the table is returned.
  return {
      {"area", [=] { return filled(new KRV_CAreaObject(*square())); }, entityPart, entityDxf, L"KRV_CAreaObject",
       static_cast<std::int32_t>(0xDE61CC89u)},
      {"linear", [=] { return filled(new KRV_CLinearObject(*square())); }, entityPart, entityDxf,
       L"KRV_CLinearObject", static_cast<std::int32_t>(0xFE4567A1u)},
      {"edge modifier",
       [=] {
         auto* e = filled(new KRV_CEdgeModifier(*square()));
         e->addPlugin(L"b", std::make_unique<KRV_CEdgeModifierPlugin>());
         e->addPlugin(L"a", std::make_unique<KRV_CEdgeModifierPlugin>());
         return e;
       },
       linearPart, linearDxf, L"KRV_CEdgeModifier", static_cast<std::int32_t>(0xEE9A1258u)},
      {"edge plugin", [] { return new KRV_CEdgeModifierPlugin(); }, objectPart, objectDxf,
       L"KRV_CEdgeModifierPlugin", 0x5419DEDA},
      {"slab",
       [=] {
         auto* s = filled(new KRV_CSlabObject(*square(), 0.03, 0.25));
         s->concreteGrade(L"C30/37");
         s->steelGrade(L"B500");
         s->reinfMainDir(AcGeVector3d(1, 0, 0));
         s->reinfCrossDir(AcGeVector3d(0, 2, 0));
         s->addPlugin(L"p", std::make_unique<KRV_CSlabObjectPlugin>());
         return s;
       },
       areaPart, areaDxf, L"KRV_CSlabObject", static_cast<std::int32_t>(0xEE91B23Au)},
      {"slab plugin", [] { return new KRV_CSlabObjectPlugin(); }, objectPart, objectDxf, L"KRV_CSlabObjectPlugin",
       0x719AC2A4},
      {"hole",
       [=] {
         auto* h = filled(new KRV_CHoleObject(*square(), 0.05));
         h->activeLower(false);
         return h;
       },
       areaPart, areaDxf, L"KRV_CHoleObject", 0x23A912FF},
  };
}

class RecordTest : public RoreraRiduTest {
protected:
  // Goes through the run-time class, so one loop serves entities and plugins alike. The class must
  // be registered, which the fixture sees to by loading the module.
  std::unique_ptr<AcDbObject> fresh(const AcDbObject& like)
  {
    return std::unique_ptr<AcDbObject>(static_cast<AcDbObject*>(like.isA()->create()));
  }
  // Uses EXPECT because ASSERT returns without a value and does not compile in a function that
  // returns one.
  static plat::MemoryDwgFiler dwgOf(const AcDbObject& object)
  {
    plat::MemoryDwgFiler filer;
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer;
  }
  static std::vector<plat::DxfItem> dxfOf(const AcDbObject& object)
  {
    plat::MemoryDxfFiler filer;
    EXPECT_EQ(object.dxfOutFields(&filer), Acad::eOk);
    return filer.takeItems();
  }
  static Acad::ErrorStatus readDwg(AcDbObject& object, plat::ItemStream stream)
  {
    plat::MemoryDwgFiler filer;
    filer.stream() = std::move(stream);
    filer.rewind();
    return object.dwgInFields(&filer);
  }
  static Acad::ErrorStatus readDxf(AcDbObject& object, std::vector<plat::DxfItem> items)
  {
    plat::MemoryDxfFiler filer;
    filer.setItems(std::move(items));
    filer.rewindFiler();
    return object.dxfInFields(&filer);
  }
  // The same read as the drawing reader makes it, groups left over included.
  static Acad::ErrorStatus readRecord(AcDbObject& object, std::vector<plat::DxfItem> items)
  {
    plat::MemoryDxfFiler filer;
    filer.setItems(std::move(items));
    filer.rewindFiler();
    return object.dxfIn(&filer);
  }
  // The index of the DXF name count of an area object: after the entity
  // part, the subclass marker, the version and the outline's groups.
  static std::size_t dxfNameCount(const KRV_CAreaObject& object)
  {
    // The number of groups before the name count is its zero-based index; the 2 stands for marker
    // and version. It holds for a slab too, whose record starts with the area part.
    return rrtest::dxfItemCount([&](AcDbDxfFiler* f) { object.AcDbEntity::dxfOutFields(f); }) + 2 +
           rrtest::dxfItemCount([&](AcDbDxfFiler* f) { object.polyline().dxfOutFields(f); });
  }
  // A new drawing made current: the older-version notice comes once per drawing.
  void reopen()
  {
    // The event comes before the delete, while the pointer is still valid for its listeners.
    // TearDown later deletes the drawing that db points at by then.
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  // Any message counts as the notice, so the sink must be empty before the read that is judged.
  static bool noticeShown() { return !plat::messageSink().messages().empty(); }
};

TEST_F(RecordTest, EveryRecordReadsBackWhole)
{
  for (const RecordCase& c : cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AcDbObject> object(c.make());
    plat::MemoryDwgFiler dwg = dwgOf(*object);
    EXPECT_EQ(rrtest::lastInt32(dwg.stream()), c.endMarker);
    std::unique_ptr<AcDbObject> back = fresh(*object);
    ASSERT_EQ(readDwg(*back, plat::ItemStream(dwg.stream().bytes())), Acad::eOk);
    // Objects are compared by filing them again: equal bytes show that the filed fields survived,
    // with no comparison written per class. The object read from DXF is held against the same DWG
    // bytes.
    EXPECT_EQ(dwgOf(*back).stream().bytes(), dwg.stream().bytes());

    const std::vector<plat::DxfItem> dxf = dxfOf(*object);
    std::unique_ptr<AcDbObject> fromDxf = fresh(*object);
    ASSERT_EQ(readDxf(*fromDxf, dxf), Acad::eOk);
    EXPECT_EQ(dwgOf(*fromDxf).stream().bytes(), dwg.stream().bytes()) << "the DXF record lost data";
    EXPECT_FALSE(noticeShown());
  }
  // The list is cleared in SetUp and grows over the loop, so this one check covers all the cases.
  EXPECT_TRUE(rrtest::asserts().empty());
}

// Every group of a record's own part left out or written twice, and a
// version below zero, refuse the DXF record: no field takes its neighbour's
// value. The base parts' groups are the base records' own cases.
TEST_F(RecordTest, EachFieldComesOnlyFromItsOwnGroup)
{
  for (const RecordCase& c : cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AcDbObject> object(c.make());
    const std::vector<plat::DxfItem> dxf = dxfOf(*object);
    const std::size_t own = rrtest::dxfItemCount([&](AcDbDxfFiler* f) { c.dxfBasePart(*object, f); });
    ASSERT_LT(own + 1, dxf.size());
    ASSERT_EQ(dxf[own].value.string, std::wstring(c.subclass));
    // The outline a record embeds is the polyline's own record.
    // The outlines a record embeds are polylines' own records, read by their
    // codes: from the owner group before their entity marker to their last
    // vertex.
    std::vector<bool> embedded(dxf.size(), false);
    for (std::size_t i = own + 1; i + 1 < dxf.size(); ++i) {
      if (dxf[i].code != 330 || dxf[i + 1].value.string != L"AcDbEntity") continue;
      std::size_t j = i;
      while (j < dxf.size() && dxf[j].value.string != L"AcDbPolyline") embedded[j++] = true;
      // The group after the polyline marker is taken as the vertex count. With 4, the next loop
      // marks everything up to the fourth code 10, and the one after it adds that vertex's widths
      // and bulge.
      std::int64_t vertices = j + 1 < dxf.size() ? dxf[j + 1].value.integer : 0;
      for (; j < dxf.size() && vertices > 0; ++j) {
        embedded[j] = true;
        if (dxf[j].code == 10) --vertices;
      }
      for (; j < dxf.size() && (dxf[j].code == 40 || dxf[j].code == 41 || dxf[j].code == 42); ++j) embedded[j] = true;
      i = j;
    }
    // Starts at the version, since the marker before it has a test of its own. Each pass copies
    // the intact record again, so a read meets a single defect.
    for (std::size_t i = own + 1; i < dxf.size(); ++i) {
      if (embedded[i]) continue;
      std::vector<plat::DxfItem> left = dxf;
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      EXPECT_NE(readRecord(*fresh(*object), left), Acad::eOk) << "without item " << i << " (" << dxf[i].code << ")";
      std::vector<plat::DxfItem> twice = dxf;
      twice.insert(twice.begin() + static_cast<std::ptrdiff_t>(i), dxf[i]);
      // A repeated last group could simply stay unread by dxfInFields, which is why these reads go
      // through readRecord.
      EXPECT_NE(readRecord(*fresh(*object), twice), Acad::eOk) << "with item " << i << " (" << dxf[i].code << ") twice";
    }
    std::vector<plat::DxfItem> negative = dxf;
    negative[own + 1].value.integer = -1;
    EXPECT_EQ(readDxf(*fresh(*object), negative), Acad::eMakeMeProxy);
  }
}

TEST_F(RecordTest, NewerRecordsAreRefusedBeforeAnyNoticeAndOlderOnesAreNoticed)
{
  for (const RecordCase& c : cases()) {
    SCOPED_TRACE(c.name);
    // Comes before make, which takes its defaults from the current drawing. The objects of the
    // previous pass are already destroyed here.
    reopen();
    std::unique_ptr<AcDbObject> object(c.make());
    const std::size_t at = rrtest::dwgItemCount([&](AcDbDwgFiler* f) { c.basePart(*object, f); });
    const plat::MemoryDwgFiler dwg = dwgOf(*object);
    const std::vector<plat::DxfItem> dxf = dxfOf(*object);
    const std::size_t dxfAt = rrtest::dxfItemCount([&](AcDbDxfFiler* f) { c.dxfBasePart(*object, f); }) + 1;
    ASSERT_EQ(dxf[dxfAt - 1].value.string, c.subclass);

    plat::messageSink().clear();
    // Just the version item is exchanged, so a refusal cannot come from damage elsewhere in the
    // record.
    EXPECT_EQ(readDwg(*fresh(*object), rrtest::spliceDwg(dwg.stream(), at, at + 1, rrtest::int32Item(4))),
              Acad::eMakeMeProxy);
    std::vector<plat::DxfItem> newer = dxf;
    newer[dxfAt].value.integer = 4;
    EXPECT_EQ(readDxf(*fresh(*object), newer), Acad::eMakeMeProxy);
    // Must be checked before the older records are read, because those bring the notice up.
    EXPECT_FALSE(noticeShown());

    // Version 2 carries the same fields, except the slab's real border,
    // which it computes.
    plat::ItemStream older = rrtest::spliceDwg(dwg.stream(), at, at + 1, rrtest::int32Item(2));
    std::vector<plat::DxfItem> olderDxf = dxf;
    olderDxf[dxfAt].value.integer = 2;
    if (std::string(c.name) == "slab") {
      const auto& slab = static_cast<const KRV_CSlabObject&>(*object);
      const std::size_t border = rrtest::dwgItemCount([&](AcDbDwgFiler* f) { slab.getOffsetPoly().dwgOutFields(f); });
      const std::size_t count = older.itemCount();
      // The border lies just before the end marker, which has to stay. With 40 items and a border
      // of 12, items 27 to 38 go and item 39, the marker, remains. The DXF record ends with the
      // border, so there the tail is cut.
      older = rrtest::spliceDwg(older, count - 1 - border, count - 1);
      olderDxf.resize(olderDxf.size() - rrtest::dxfItemCount([&](AcDbDxfFiler* f) { slab.getOffsetPoly().dxfOutFields(f); }));
    }
    std::unique_ptr<AcDbObject> back = fresh(*object);
    EXPECT_EQ(readDwg(*back, older), Acad::eOk);
    EXPECT_TRUE(noticeShown());
    // The object is filed again in the current version, so the bytes match the original. For the
    // slab this also proves that the computed border equals the filed one.
    EXPECT_EQ(dwgOf(*back).stream().bytes(), dwg.stream().bytes());
    std::unique_ptr<AcDbObject> backDxf = fresh(*object);
    // The notice is not checked again here, as the DWG read has already used up the one for this
    // drawing.
    EXPECT_EQ(readDxf(*backDxf, olderDxf), Acad::eOk);
    EXPECT_EQ(dwgOf(*backDxf).stream().bytes(), dwg.stream().bytes());
  }
}

TEST_F(RecordTest, AMissingSubclassMarkerIsABadSequence)
{
  for (const RecordCase& c : cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AcDbObject> object(c.make());
    std::vector<plat::DxfItem> dxf = dxfOf(*object);
    const std::size_t marker = rrtest::dxfItemCount([&](AcDbDxfFiler* f) { c.dxfBasePart(*object, f); });
    dxf.erase(dxf.begin() + static_cast<std::ptrdiff_t>(marker));
    EXPECT_EQ(readDxf(*fresh(*object), dxf), Acad::eBadDxfSequence);
  }
}

TEST_F(RecordTest, CountsBeyondTheRecordFailTheRead)
{
  auto slab = std::make_unique<KRV_CSlabObject>(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 0.0, 0.2);
  slab->setVisibilityFilter(names({L"a"}), true);
  slab->addPlugin(L"p", std::make_unique<KRV_CSlabObjectPlugin>());
  const plat::MemoryDwgFiler dwg = dwgOf(*slab);
  const std::vector<plat::DxfItem> dxf = dxfOf(*slab);
  const std::size_t entity = rrtest::dwgItemCount([&](AcDbDwgFiler* f) { slab->AcDbEntity::dwgOutFields(f); });
  const std::size_t outline = rrtest::dwgItemCount([&](AcDbDwgFiler* f) { slab->polyline().dwgOutFields(f); });
  // The 1 is the version; DWG has no subclass marker, so this sum is one less than its DXF
  // counterpart.
  const std::size_t nameCount = entity + 1 + outline;
  // From here on this stream hides the helper function of the same name.
  plat::ItemStream names;
  names.putUInt32(0xFFFFFFF0u);
  KRV_CSlabObject back;
  EXPECT_EQ(readDwg(back, rrtest::spliceDwg(dwg.stream(), nameCount, nameCount + 1, names)),
            Acad::eDwgObjectImproperlyRead);

  // The plugin count: version, cover, linetype, width, three directions, two grades after the area part.
  const std::size_t area = rrtest::dwgItemCount([&](AcDbDwgFiler* f) { slab->KRV_CAreaObject::dwgOutFields(f); });
  // The listed fields are 1 + 1 + 1 + 1 + 3 + 2 = 9 items at area to area + 8, so the plugin count
  // sits at area + 9.
  const std::size_t pluginCount = area + 9;
  KRV_CSlabObject back2;
  EXPECT_EQ(readDwg(back2, rrtest::spliceDwg(dwg.stream(), pluginCount, pluginCount + 1, rrtest::int32Item(1 << 30))),
            Acad::eDwgObjectImproperlyRead);

  // In DXF the name count comes right after the outline's groups.
  std::vector<plat::DxfItem> bad = dxf;
  // The largest signed 32-bit value, promised by a record that holds one name.
  bad[dxfNameCount(*slab)].value.integer = 0x7FFFFFFF;
  KRV_CSlabObject back3;
  EXPECT_NE(readDxf(back3, bad), Acad::eOk);
}

TEST_F(RecordTest, TheEarlierAreaLayoutEndsAfterTheOutline)
{
  KRV_CAreaObject source(*rrtest::polyline({{0, 0}, {4, 0}, {4, 3}}));
  plat::MemoryDwgFiler filer;
  source.AcDbEntity::dwgOutFields(&filer);
  filer.writeInt32(3);
  source.polyline().dwgOutFields(&filer);
  // The end marker stands where the later layout has its name count. Taken for a count it would
  // promise 3730951305 names, so the read succeeds only if the two are told apart.
  filer.writeUInt32(0xDE61CC89u);
  KRV_CAreaObject back;
  EXPECT_EQ(readDwg(back, plat::ItemStream(filer.stream().bytes())), Acad::eOk);
  EXPECT_EQ(back.polyline().numVerts(), 3u);
  EXPECT_TRUE(back.listNames().empty());
  EXPECT_TRUE(back.excludeNames());
}

TEST_F(RecordTest, FilterNamesAreFiledOnceInAscendingOrder)
{
  KRV_CAreaObject source(*rrtest::polyline({{0, 0}, {4, 0}, {4, 3}}));
  plat::MemoryDwgFiler filer;
  source.AcDbEntity::dwgOutFields(&filer);
  filer.writeInt32(3);
  source.polyline().dwgOutFields(&filer);
  // Written by hand because a std::set could not supply the duplicate: three names go in as b, a,
  // b, and two come out as a, b.
  filer.writeUInt32(3);
  for (const wchar_t* n : {L"b", L"a", L"b"}) filer.writeString(n);
  filer.writeBool(false);
  filer.writeInt32(0);
  KRV_CAreaObject back;
  ASSERT_EQ(readDwg(back, plat::ItemStream(filer.stream().bytes())), Acad::eOk);

  const std::vector<plat::DxfItem> dxf = dxfOf(back);
  const std::size_t at = dxfNameCount(back);
  std::vector<std::wstring> filed;
  for (std::size_t i = at + 1; i < dxf.size() && dxf[i].code == 1; ++i) filed.push_back(dxf[i].value.string);
  EXPECT_EQ(dxf[at].value.integer, 2);
  EXPECT_EQ(filed, (std::vector<std::wstring>{L"a", L"b"}));
  // With the flag false the list names those who may see the object, so c is refused and a is let
  // through.
  EXPECT_FALSE(back.isVisibleFor(L"c"));
  EXPECT_TRUE(back.isVisibleFor(L"a"));
}

}  // namespace
