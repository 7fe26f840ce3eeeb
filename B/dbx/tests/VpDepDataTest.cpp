#include "KRV_CVpDepData.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_CProtExt.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A record that remembers the owner version its readers were given.
struct Rec {
  Adesk::Int32 value = 7;
  double size = 0.5;
  long readVersion = -1;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version)
  {
    readVersion = version;
    filer->readInt32(&value);
    filer->readDouble(&size);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const
  {
    filer->writeInt32(value);
    filer->writeDouble(size);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version)
  {
    readVersion = version;
    resbuf rb{};
    if (filer->readResBuf(&rb) == Acad::eOk) value = rb.resval.rlong;
    if (filer->readResBuf(&rb) == Acad::eOk) size = rb.resval.rreal;
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const
  {
    filer->writeInt32(AcDb::kDxfInt32, value);
    filer->writeDouble(AcDb::kDxfReal, size);
    return filer->filerStatus();
  }
  bool operator==(const Rec& other) const { return value == other.value && size == other.size; }
};

using Map = KRV_CVpDepData<Rec>;

struct Bridge : KRV_CGiViewportDraw2ARX {
  AcDbObjectId current;
  AcDbObjectId currentViewportId() override { return current; }
};

class VpDepData : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    for (int i = 0; i < 3; ++i) viewports.push_back(addViewport(db));
  }
  void TearDown() override
  {
    krv::reinf::textBlocksPerViewportSwitch() = nullptr;
    KRV_CGiViewportDraw::setProtExt(nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // As the host closes drawings: their per-drawing values go with them.
    for (AcDbDatabase* database : {other, db})
      if (database) plat::fireDatabaseToBeDestroyed(database);
    delete other;
    delete db;
  }

  static AcDbObjectId addViewport(AcDbDatabase* database)
  {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(database->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId paperSpace;
    table->getAt(ACDB_PAPER_SPACE, paperSpace);
    table->close();
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, paperSpace, AcDb::kForWrite), Acad::eOk);
    auto* vp = new AcDbViewport();
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, vp), Acad::eOk);
    vp->close();
    owner->close();
    return id;
  }

  // An id of a handle no object has: neither null nor valid.
  AcDbObjectId invalidId()
  {
    AcDbObjectId id;
    EXPECT_EQ(db->getAcDbObjectId(id, true, AcDbHandle(0x7FFFF0)), Acad::eOk);
    EXPECT_FALSE(id.isNull());
    EXPECT_FALSE(id.isValid());
    return id;
  }

  void perViewport(int on)
  {
    krv::reinf::textBlocksPerViewportSwitch() = [on] { return on; };
  }

  std::unique_ptr<plat::gi::Recorder> recorder()
  {
    std::vector<plat::gi::ViewportSpec> specs;
    for (const AcDbObjectId& id : viewports) {
      plat::gi::ViewportSpec spec;
      spec.objectId = id;
      specs.push_back(spec);
    }
    plat::gi::RecorderOptions options;
    options.database = db;
    return std::make_unique<plat::gi::Recorder>(options, specs);
  }

  // The keys and values a map writes to DXF.
  static std::vector<std::pair<AcDbObjectId, Adesk::Int32>> written(const Map& map)
  {
    plat::MemoryDxfFiler dxf;
    EXPECT_EQ(map.dxfOutFields(&dxf), Acad::eOk);
    std::vector<std::pair<AcDbObjectId, Adesk::Int32>> entries;
    const auto& items = dxf.items();
    for (std::size_t i = 1; i + 1 < items.size(); i += 3)
      entries.emplace_back(items[i].value.id, static_cast<Adesk::Int32>(items[i + 1].value.integer));
    EXPECT_EQ(static_cast<std::size_t>(items[0].value.integer), entries.size());
    return entries;
  }

  AcDbDatabase* db = nullptr;
  AcDbDatabase* other = nullptr;
  std::vector<AcDbObjectId> viewports;
};

TEST_F(VpDepData, MissingRecordsStartAsCopiesOfTheSmallestKey)
{
  Map map;
  EXPECT_EQ(map.get(viewports[1]).value, 7);  // an empty map gives the defaults
  map.get(viewports[1]).value = 11;
  map.get(viewports[2]).value += 1;  // a copy of the only record
  EXPECT_EQ(map.get(viewports[2]).value, 12);
  map.get(viewports[0]).size = 3.0;  // the first in key order is viewports[1]
  EXPECT_EQ(map.get(viewports[0]).value, 11);
  // The null id sorts before every viewport and starts from viewports[0].
  EXPECT_EQ(map.get(AcDbObjectId::kNull).size, 3.0);
  map.get(AcDbObjectId::kNull).value = 5;
  const std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {
      {AcDbObjectId::kNull, 5}, {viewports[0], 11}, {viewports[1], 11}, {viewports[2], 12}};
  EXPECT_EQ(written(map), expected);
}

TEST_F(VpDepData, WithoutRecordsPerViewportEveryViewportSharesTheNullRecord)
{
  auto rec = recorder();
  for (int installed = 0; installed < 2; ++installed) {
    if (installed) perViewport(0);
    Map map;
    for (std::size_t i = 0; i < viewports.size(); ++i) map.get(&rec->viewportDraw(i)).value += 1;
    map.get(&rec->worldDraw()).value += 1;
    map.get(static_cast<const AcGiCommonDraw*>(nullptr)).value += 1;
    const std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {{AcDbObjectId::kNull, 12}};
    EXPECT_EQ(written(map), expected) << installed;
  }
}

TEST_F(VpDepData, WithRecordsPerViewportTheViewportOrTheCurrentOneIsTheKey)
{
  perViewport(1);
  auto rec = recorder();
  Map map;
  map.get(&rec->viewportDraw(1)).value = 20;  // the first record: defaults, then changed
  map.get(&rec->viewportDraw(2)).value += 1;  // a copy of viewports[1]
  // A world draw without a bridge uses the null id; with one, its viewport.
  map.get(&rec->worldDraw()).value = 30;
  Bridge bridge;
  bridge.current = viewports[0];
  KRV_CGiViewportDraw::setProtExt(&bridge);
  map.get(&rec->worldDraw()).value += 100;  // a copy of the null record
  // The recording viewport draw of the base module counts as a viewport draw.
  // (registered as the base module registers it when it loads).
  KRV_CGiViewportDraw::rxInit();
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  KRV_CGiViewportDraw recording(viewports[2], kAcGiStandardDisplay, 1, -1);
  EXPECT_EQ(recording.viewportObjectId(), viewports[2]);
  map.get(&recording).size = 9.0;
  const std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {
      {AcDbObjectId::kNull, 30}, {viewports[0], 130}, {viewports[1], 20}, {viewports[2], 21}};
  EXPECT_EQ(written(map), expected);
  EXPECT_EQ(map.get(viewports[2]).size, 9.0);
}

TEST_F(VpDepData, CopyToAllTakesTheCurrentRecord)
{
  Map map;
  map.get(viewports[0]).value = 1;
  map.get(viewports[1]).value = 2;
  map.cpyActual2All();  // switch off: the null record, created from viewports[0]
  // Every entry holds what the first does: only the first is written.
  std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {{AcDbObjectId::kNull, 1}};
  EXPECT_EQ(written(map), expected);
  EXPECT_EQ(map.get(viewports[1]).value, 1);

  perViewport(1);
  Bridge bridge;
  bridge.current = viewports[1];
  KRV_CGiViewportDraw::setProtExt(&bridge);
  map.get(viewports[1]).value = 4;
  map.cpyActual2All();
  expected = {{AcDbObjectId::kNull, 4}};
  EXPECT_EQ(written(map), expected);
  EXPECT_EQ(map.get(viewports[0]).value, 4);

  Map single;
  single.get(viewports[1]).value = 6;
  single.cpyActual2All();
  expected = {{viewports[1], 6}};
  EXPECT_EQ(written(single), expected);
}

// A draw in a viewport that has no record makes one, the defaults or a copy
// of the first; such records are not written, and the map read back makes
// them again alike when asked.
TEST_F(VpDepData, RecordsThatAskingWouldMakeAreNotWritten)
{
  Map drawnOnly;
  drawnOnly.get(viewports[0]);
  EXPECT_TRUE(written(drawnOnly).empty());
  // A first record of defaults is what later missing ones copy: it stays.
  Map defaultsFirst;
  defaultsFirst.get(AcDbObjectId::kNull);
  defaultsFirst.get(viewports[0]).value = 3;
  const std::vector<std::pair<AcDbObjectId, Adesk::Int32>> both = {{AcDbObjectId::kNull, 7}, {viewports[0], 3}};
  EXPECT_EQ(written(defaultsFirst), both);

  Map map;
  map.get(AcDbObjectId::kNull).value = 1;
  map.get(viewports[0]);                // a copy of the null record
  map.get(viewports[1]).size = 2.0;     // a copy, then changed
  map.get(viewports[2]).value = 7;      // the defaults' value, but not the first's
  const std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {
      {AcDbObjectId::kNull, 1}, {viewports[1], 1}, {viewports[2], 7}};
  EXPECT_EQ(written(map), expected);

  plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
  ASSERT_EQ(map.dwgOutFields(&dwg, nullptr), Acad::eOk);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(map.dxfOutFields(&dxf), Acad::eOk);
  for (int form = 0; form < 2; ++form) {
    Map read;
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, 1200) : read.dxfInFields(&dxf, 1200), Acad::eOk);
    EXPECT_EQ(read.size(), 3u) << form;
    for (const AcDbObjectId& id : viewports) EXPECT_TRUE(read.get(id) == map.get(id)) << form;
    EXPECT_EQ(written(read), expected) << form;
  }
}

TEST_F(VpDepData, RoundTripsThroughDwgAndDxfWithTheOwnersVersion)
{
  Map map;
  map.get(AcDbObjectId::kNull).value = 1;
  map.get(viewports[0]).value = 2;
  map.get(viewports[2]).value = 3;
  map.get(viewports[2]).size = -4.25;

  plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
  ASSERT_EQ(map.dwgOutFields(&dwg, nullptr), Acad::eOk);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(map.dxfOutFields(&dxf), Acad::eOk);
  EXPECT_EQ(dxf.items()[0].code, 90);
  EXPECT_EQ(dxf.items()[1].code, 330);
  EXPECT_TRUE(dxf.items()[1].value.id.isNull());

  for (int form = 0; form < 2; ++form) {
    Map read;
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, 812) : read.dxfInFields(&dxf, 812), Acad::eOk);
    EXPECT_EQ(written(read), written(map)) << form;
    EXPECT_EQ(read.get(viewports[2]).size, -4.25);
    EXPECT_EQ(read.get(AcDbObjectId::kNull).readVersion, 812);
  }
}

// A viewport the drawing lacks or one erased: a DXF file would hold its
// key as the null id, and the shared entry would be read back in its place.
TEST_F(VpDepData, EntriesOfGoneViewportsAreNotWritten)
{
  AcDbObject* erased = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(erased, viewports[2], AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(erased->erase(), Acad::eOk);
  erased->close();
  Map map;
  map.get(AcDbObjectId::kNull).value = 1;
  map.get(viewports[0]).value = 2;
  map.get(invalidId()).value = 3;
  map.get(viewports[2]).value = 4;
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
  ASSERT_EQ(map.dwgOutFields(&dwg, nullptr), Acad::eOk);
  dwg.rewind();
  Adesk::Int32 count = 0;
  dwg.readInt32(&count);
  EXPECT_EQ(count, 2);
  Map read;
  dwg.rewind();
  ASSERT_EQ(read.dwgInFields(&dwg, 1200), Acad::eOk);
  const std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {{AcDbObjectId::kNull, 1}, {viewports[0], 2}};
  EXPECT_EQ(written(read), expected);
  EXPECT_EQ(written(map), expected);  // DXF leaves it out as well
}

TEST_F(VpDepData, AnOwnerOutsideTheWorkingDrawingWritesOnlyTheFirstEntryToDwg)
{
  Map map;
  map.get(viewports[0]).value = 1;
  map.get(viewports[1]).value = 2;
  map.get(viewports[2]).value = 3;

  other = new AcDbDatabase(true, true);
  const AcDbObjectId foreign = addViewport(other);
  AcDbObject* owner = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(owner, foreign, AcDb::kForRead), Acad::eOk);
  AcDbObject* home = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(home, viewports[0], AcDb::kForRead), Acad::eOk);

  struct Case {
    const AcDbObject* owner;
    Adesk::Int32 count;
  };
  for (const Case& c : {Case{owner, 1}, Case{home, 3}, Case{nullptr, 3}}) {
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(map.dwgOutFields(&dwg, c.owner), Acad::eOk);
    dwg.rewind();
    Map read;
    ASSERT_EQ(read.dwgInFields(&dwg, 1200), Acad::eOk);
    const auto entries = written(read);
    ASSERT_EQ(static_cast<Adesk::Int32>(entries.size()), c.count);
    EXPECT_EQ(entries[0], std::make_pair(viewports[0], Adesk::Int32(1)));
  }
  owner->close();
  home->close();
  EXPECT_EQ(written(map).size(), 3u);  // DXF has no owner and no cut
}

TEST_F(VpDepData, ReadingAddsToTheEntriesPresent)
{
  Map source;
  source.get(viewports[1]).value = 5;
  plat::MemoryDwgFiler dwg;
  source.dwgOutFields(&dwg, nullptr);
  plat::MemoryDxfFiler dxf;
  source.dxfOutFields(&dxf);

  for (int form = 0; form < 2; ++form) {
    Map map;
    map.get(viewports[0]).value = 1;
    map.get(viewports[1]).value = 2;
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? map.dwgInFields(&dwg, 1) : map.dxfInFields(&dxf, 1), Acad::eOk);
    const std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {{viewports[0], 1}, {viewports[1], 5}};
    EXPECT_EQ(written(map), expected) << form;
  }
}

// A filer whose n-th soft pointer read fails after taking its item, as a
// host filer that cannot map an id does, and goes on.
class FailingIdFiler : public plat::MemoryDwgFiler {
public:
  explicit FailingIdFiler(int failAt) : m_failAt(failAt) {}
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override
  {
    const Acad::ErrorStatus status = plat::MemoryDwgFiler::readSoftPointerId(id);
    if (status != Acad::eOk || m_reads++ != m_failAt) return status;
    id->setNull();
    return Acad::eInvalidInput;
  }

private:
  int m_failAt;
  int m_reads = 0;
};

TEST_F(VpDepData, ADwgEntryWhoseIdCannotBeReadIsDropped)
{
  Map source;
  source.get(viewports[0]).value = 1;
  source.get(viewports[1]).value = 2;
  source.get(viewports[2]).value = 3;
  FailingIdFiler dwg(1);
  source.dwgOutFields(&dwg, nullptr);
  dwg.rewind();
  Map read;
  EXPECT_EQ(read.dwgInFields(&dwg, 1200), Acad::eOk);
  const std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {{viewports[0], 1}, {viewports[2], 3}};
  EXPECT_EQ(written(read), expected);
}

TEST_F(VpDepData, CountsThatPromiseNoOrTooManyEntries)
{
  // Zero and negative counts give no entries.
  for (Adesk::Int32 count : {0, -3}) {
    plat::MemoryDwgFiler dwg;
    dwg.writeInt32(count);
    dwg.rewind();
    Map map;
    EXPECT_EQ(map.dwgInFields(&dwg, 1200), Acad::eOk);
    EXPECT_TRUE(written(map).empty());
  }
  // A DXF count is the integer group its writer files; any other group, or
  // a count below zero, refuses the record.
  for (const plat::DxfItem& count : {plat::makeDxfItem(1, plat::DxfValue::ofString(L"3")),
                                     plat::makeDxfItem(90, plat::DxfValue::ofInteger(plat::dxfValueType(90), -3))}) {
    plat::MemoryDxfFiler dxf;
    dxf.setItems({count});
    Map map;
    EXPECT_EQ(map.dxfInFields(&dxf, 1200), Acad::eDxfReadFailed);
    EXPECT_TRUE(written(map).empty());
  }
  // A damaged count much larger than the entries stored ends with the
  // stored entries instead of reading on for two thousand million turns.
  Map source;
  source.get(viewports[0]).value = 4;
  plat::MemoryDwgFiler dwg;
  source.dwgOutFields(&dwg, nullptr);
  plat::MemoryDxfFiler dxf;
  source.dxfOutFields(&dxf);
  dwg.rewind();
  dwg.writeInt32(0x7FFFFFFF);  // writing replaces the count and what follows
  dwg.writeSoftPointerId(viewports[0]);
  source.get(viewports[0]).dwgOutFields(&dwg);
  std::vector<plat::DxfItem> items = dxf.items();
  items[0].value.integer = 0x7FFFFFFF;
  dxf.setItems(items);

  Map fromDwg;
  dwg.rewind();
  EXPECT_NE(fromDwg.dwgInFields(&dwg, 1200), Acad::eOk);
  EXPECT_EQ(written(fromDwg).front(), std::make_pair(viewports[0], Adesk::Int32(4)));
  Map fromDxf;
  EXPECT_NE(fromDxf.dxfInFields(&dxf, 1200), Acad::eOk);
  // No DXF entry is begun past the stored ones.
  const std::vector<std::pair<AcDbObjectId, Adesk::Int32>> expected = {{viewports[0], 4}};
  EXPECT_EQ(written(fromDxf), expected);
}

}  // namespace
