// The free volume load: its DWG and DXF record with the version history,
// counts that do not fit the record, the increment direction in the
// structural system, grips and the other geometric operations, the
// property copy and the symbol it draws.
#include "KRV_CWzqFreeVolumeLoad.h"

#include "FreeLoadDoubles.h"
#include "LoadSystemSupport.h"

#include "KRV_VUVTransactionManager.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gemat3d.h"
#include "gi/girecorder.h"
#include "rx/rxregsvc.h"

#include <cmath>
#include <cstring>
#include <new>
#include <variant>
#include <vector>

namespace {

// Drives a free volume load through in-memory DWG and DXF filers, a recording display list and a
// structural system linked by the base fixture. The helpers fill and expectFilled are a pair: one
// sets values, the other expects the same ones after a round trip or a property copy. DWG records
// with odd versions or counts are written by hand, while DXF records are written by the load and
// then altered item by item. The message sink and the undo flag outlive a single test, so TearDown
// puts both back.
class VolumeLoadTest : public LoadSystemTest {
protected:
  void SetUp() override
  {
    // The base fixture goes first, and the class hierarchy is built only after every rxInit,
    // because the runtime casts used in the tests depend on it.
    LoadSystemTest::SetUp();
    KRV_CFreeLoad::rxInit();
    KRV_CWzqFreeVolumeLoad::rxInit();
    TestLoadUnderEntity::rxInit();
    acrxBuildClassHierarchy();
    // Cleared last, so that a test expecting no messages does not see those of the setup.
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // The grips test leaves this flag set to UNDO, under which setters change nothing; left on, it
    // would make fill ineffective in the next test.
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    // Using up leftover answers posts dialogs of its own, so the sink is emptied after that loop.
    plat::messageSink().clear();
    LoadSystemTest::TearDown();
  }

  // The three coordinates differ, so a swapped pair would show, and -7.5 and 0.25 are exact in
  // binary, so they can be compared for equality after filing.
  static void fill(KRV_CWzqFreeVolumeLoad& load)
  {
    load.setLoadType(14);
    load.setGroupNb(4);
    load.setReferencePoint(AcGePoint3d(1, 2, 3));
    load.setLoadValueAtReferencePoint(-7.5);
    load.setIncrementValue(0.25);
    load.setIncrementDirection(KRV_CWzqFreeVolumeLoad::kMinusY);
    load.setRefType(33);
    load.setRefList({11, -4, 9});
  }
  // Must change together with fill and with the literals in writeRecord, which produce the same
  // values.
  static void expectFilled(const KRV_CWzqFreeVolumeLoad& load)
  {
    EXPECT_EQ(load.getLoadType(), 14);
    EXPECT_EQ(load.getGroupNb(), 4);
    EXPECT_EQ(load.getReferencePoint(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(load.getLoadValueAtReferencePoint(), -7.5);
    EXPECT_EQ(load.getIncrementValue(), 0.25);
    EXPECT_EQ(load.getIncrementDirection(), KRV_CWzqFreeVolumeLoad::kMinusY);
    EXPECT_EQ(load.getRefType(), 33);
    EXPECT_EQ(load.getRefList(), (std::vector<Adesk::Int32>{11, -4, 9}));
  }

  // The volume load's own part, written by hand after a base part.
  struct OwnPart {
    Adesk::Int32 version = 2;
    // Kept apart from the numbers, so that a record can claim more entries than it holds.
    Adesk::Int32 count = 3;
    std::vector<Adesk::Int32> numbers{11, -4, 9};
    bool tail = true;  // chunk and end marker
  };
  // Leaves the filer rewound, ready for dwgInFields. The field order here is the record's layout:
  // version, load type, value, increment, point, direction, reference type, count, numbers, then
  // the tail.
  void writeRecord(plat::MemoryDwgFiler& f, const OwnPart& part)
  {
    KRV_CWzqFreeVolumeLoad base;
    base.setLoadType(14);
    base.setGroupNb(4);
    // The qualified call writes the base part alone; a virtual call would add the volume load's
    // own part as well. The group number 4 reaches the reader only through this part.
    base.KRV_CFreeLoad::dwgOutFields(&f);
    f.writeInt32(part.version);
    f.writeInt32(14);
    f.writeDouble(-7.5);
    f.writeDouble(0.25);
    f.writePoint3d(AcGePoint3d(1, 2, 3));
    f.writeInt32(KRV_CWzqFreeVolumeLoad::kMinusY);
    f.writeInt32(33);
    f.writeInt32(part.count);
    for (Adesk::Int32 n : part.numbers) f.writeInt32(n);
    if (part.tail) {
      // The chunk is one byte long and stands between the numbers and the end marker.
      unsigned char reserved = 0;
      KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(&f);
      f.writeInt32(KRV_CWzqFreeVolumeLoad::dUzurOvede);
    }
    f.rewind();
  }

  static std::vector<plat::DxfItem> ownItems(const plat::MemoryDxfFiler& f)
  {
    std::vector<plat::DxfItem> items;
    // Once the subclass marker is met the flag stays on, so the result runs from the marker to the
    // last item and index 0 is the marker itself.
    bool mine = false;
    for (const plat::DxfItem& item : f.items()) {
      if (item.code == 100 && item.value.string == KRV_CWzqFreeVolumeLoad::kDXFNAME) mine = true;
      if (mine) items.push_back(item);
    }
    return items;
  }
  // The items of `f` with the one `offset` places after the subclass marker replaced.
  static void replaceOwnItem(plat::MemoryDxfFiler& f, std::size_t offset, const plat::DxfItem& item)
  {
    std::vector<plat::DxfItem> items = f.items();
    // The bound keeps i + offset inside the list. Offset 0 replaces the marker, 1 the version and
    // 8 the count.
    for (std::size_t i = 0; i + offset < items.size(); ++i)
      if (items[i].code == 100 && items[i].value.string == KRV_CWzqFreeVolumeLoad::kDXFNAME) {
        items[i + offset] = item;
        break;
      }
    f.setItems(items);
  }
};

}  // namespace

TEST_F(VolumeLoadTest, ANewLoadFilesItsDefaultsAfterTheBasePart)
{
  // Made where other data was, so that only the constructor sets the values.
  alignas(KRV_CWzqFreeVolumeLoad) unsigned char storage[sizeof(KRV_CWzqFreeVolumeLoad)];
  // A member the constructor left alone would keep this pattern instead of its default.
  std::memset(storage, 0xAB, sizeof(storage));
  auto* fresh = new (storage) KRV_CWzqFreeVolumeLoad;
  EXPECT_EQ(fresh->getLoadValueAtReferencePoint(), 0.0);
  EXPECT_EQ(fresh->getIncrementValue(), 0.0);
  EXPECT_EQ(fresh->getIncrementDirection(), KRV_CWzqFreeVolumeLoad::kGravity);
  fresh->setLoadValueAtReferencePoint(5.0);
  fresh->setIncrementValue(0.5);
  fresh->setIncrementDirection(KRV_CWzqFreeVolumeLoad::kPlusZ);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(fresh->dwgOutFields(&f), Acad::eOk);
  // Placement new has no matching delete here, so the destructor is called by hand.
  fresh->~KRV_CWzqFreeVolumeLoad();

  f.rewind();
  KRV_CWzqFreeVolumeLoad skip;
  // Reads past the base part, so that the reads below begin at the volume load's version.
  ASSERT_EQ(skip.KRV_CFreeLoad::dwgInFields(&f), Acad::eOk);
  Adesk::Int32 i = 0;
  double d = 0;
  // Starts away from the origin, so the zeros expected below must come from the filer.
  AcGePoint3d p(9, 9, 9);
  f.readInt32(&i);
  EXPECT_EQ(i, 2);
  f.readInt32(&i);
  EXPECT_EQ(i, 10);
  f.readDouble(&d);
  EXPECT_EQ(d, 5.0);
  f.readDouble(&d);
  EXPECT_EQ(d, 0.5);
  f.readPoint3d(&p);
  EXPECT_EQ(p, AcGePoint3d(0, 0, 0));
  // Direction kPlusZ is 5, the reference type defaults to -999, and the count is 0, so no numbers
  // follow and the chunk comes next.
  for (Adesk::Int32 expected : {5, -999, 0}) {
    f.readInt32(&i);
    EXPECT_EQ(i, expected);
  }
  ads_binary chunk{0, nullptr};
  f.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 1);
  // readBChunk allocates the buffer, and the caller has to free it with acdbFree.
  acdbFree(chunk.buf);
  f.readInt32(&i);
  EXPECT_EQ(i, 40087356);
  // The single reads above are not checked; the filer's status at the end covers them together.
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
}

TEST_F(VolumeLoadTest, DwgRecordReadsBackAtEveryVersionUpToTwo)
{
  KRV_CWzqFreeVolumeLoad written;
  fill(written);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(written.dwgOutFields(&f), Acad::eOk);
  f.rewind();
  KRV_CWzqFreeVolumeLoad read;
  read.setRefList({1, 2, 3, 4});  // the reader empties the list first
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  expectFilled(read);

  // Both versions use the same layout, so only the version number differs between the two records.
  for (Adesk::Int32 version : {1, 2}) {
    SCOPED_TRACE(version);
    plat::MemoryDwgFiler old(AcDb::kCopyFiler, db);
    OwnPart part;
    part.version = version;
    writeRecord(old, part);
    KRV_CWzqFreeVolumeLoad fromOld;
    ASSERT_EQ(fromOld.dwgInFields(&old), Acad::eOk);
    expectFilled(fromOld);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(VolumeLoadTest, DwgRecordOfVersionThreeIsRefusedUntouched)
{
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  OwnPart part;
  part.version = 3;
  writeRecord(f, part);
  KRV_CWzqFreeVolumeLoad read;
  // A value set beforehand shows that the version is checked before the list is emptied.
  read.setRefList({8});
  // eMakeMeProxy asks the host to keep the object as a proxy, so data from a newer version is not
  // lost.
  EXPECT_EQ(read.dwgInFields(&f), Acad::eMakeMeProxy);
  EXPECT_EQ(read.getRefList(), std::vector<Adesk::Int32>{8});
  EXPECT_EQ(read.getReferencePoint(), AcGePoint3d(0, 0, 0));
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(VolumeLoadTest, CountsThatDoNotFitTheRecordFailTheRead)
{
  // A negative count, one that would need about 8 GB for its 32-bit numbers, and one of 4 with
  // only two numbers present.
  const struct {
    Adesk::Int32 count;
    std::vector<Adesk::Int32> numbers;
  } cases[] = {{-1, {}}, {0x7fffffff, {5, 6}}, {4, {5, 6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    OwnPart part;
    part.count = c.count;
    part.numbers = c.numbers;
    // Without the tail the record ends after the numbers; otherwise the reader could take the
    // chunk and marker for further entries.
    part.tail = false;
    writeRecord(f, part);
    KRV_CWzqFreeVolumeLoad read;
    EXPECT_NE(read.dwgInFields(&f), Acad::eOk);
    // Numbers read before the failure may remain, but never more than the record held: at most two
    // here.
    EXPECT_LE(read.getRefList().size(), c.numbers.size());
  }
}

TEST_F(VolumeLoadTest, DxfRecordHasItsGroupsAndReadsBack)
{
  KRV_CWzqFreeVolumeLoad written;
  fill(written);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> items = ownItems(dxf);
  std::vector<int> codes;
  for (const auto& item : items) codes.push_back(item.code);
  // Marker, version, load type, value, increment, point, direction, reference type, count, three
  // numbers, chunk and end marker. The length depends on the list: 11 fixed items and 3 numbers
  // make 14.
  EXPECT_EQ(codes, (std::vector<int>{100, 90, 90, 40, 40, 10, 90, 90, 90, 90, 90, 90, 310, 90}));
  // Stops the test before the fixed indices below could run past the end.
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(items[1].value.integer, 2);
  EXPECT_EQ(items[2].value.integer, 14);
  EXPECT_EQ(items[3].value.coords[0], -7.5);
  EXPECT_EQ(items[5].value.coords[2], 3.0);
  EXPECT_EQ(items[6].value.integer, KRV_CWzqFreeVolumeLoad::kMinusY);
  EXPECT_EQ(items[8].value.integer, 3);
  EXPECT_EQ(items[10].value.integer, -4);
  EXPECT_EQ(items[13].value.integer, 40087356);

  // Setting the items again prepares the filer for reading what was just written, as
  // replaceOwnItem does in the next test.
  dxf.setItems(dxf.items());
  KRV_CWzqFreeVolumeLoad read;
  read.setRefList({1});
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  expectFilled(read);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(VolumeLoadTest, DxfRecordsNewerOrWithoutTheirMarkerOrCountAreRefused)
{
  KRV_CWzqFreeVolumeLoad written;
  fill(written);
  // Each case spoils one item of an otherwise good record: a version of 3 or -1, a foreign
  // subclass marker, or a count of -2.
  const struct {
    std::size_t offset;
    plat::DxfItem item;
    Acad::ErrorStatus expected;
  } cases[] = {
      {1, {90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 3)}, Acad::eMakeMeProxy},
      {1, {90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, -1)}, Acad::eMakeMeProxy},
      {0, {100, plat::DxfValue::ofString(L"KRV_OTHER")}, Acad::eBadDxfSequence},
      {8, {90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, -2)}, Acad::eDxfReadFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
    replaceOwnItem(dxf, c.offset, c.item);
    KRV_CWzqFreeVolumeLoad read;
    EXPECT_EQ(read.dxfInFields(&dxf), c.expected);
    // Holds for each refusal, so a bad count leaves no partial list either.
    EXPECT_TRUE(read.getRefList().empty());
  }
}

TEST_F(VolumeLoadTest, IncrementDirectionFollowsTheSystemsAxes)
{
  KRV_CWzqFreeVolumeLoad load;
  const AcGeVector3d z = AcGeVector3d::kZAxis;
  // With no system linked, valid and unknown codes alike give the drawing's Z.
  for (int code : {0, 1, 4, 6, 9, -1}) {
    load.setIncrementDirection(static_cast<KRV_CWzqFreeVolumeLoad::IncrementDirection>(code));
    EXPECT_EQ(load.getIncrementDirectionVector(), z) << "no system, code " << code;
  }

  // Gravity along the system's -Y turns its axes away from the drawing's.
  linkToSystem(load, load, -2);
  krv::UseSystem system(&load);
  ASSERT_TRUE(system);
  AcGeVector3d x, y, zs;
  system->getCoordinateSystem(x, y, zs);
  // If both Z axes agreed, code 5 could not be told from the fallback used for codes 9 and -1.
  ASSERT_FALSE(zs.isEqualTo(z));
  const struct {
    int code;
    AcGeVector3d expected;
  } cases[] = {{1, x}, {2, -x}, {3, y}, {4, -y}, {5, zs}, {6, -zs}, {0, -y}, {9, z}, {-1, z}};
  for (const auto& c : cases) {
    load.setIncrementDirection(static_cast<KRV_CWzqFreeVolumeLoad::IncrementDirection>(c.code));
    // An unknown code is stored as given; the fallback applies only when the vector is asked for.
    EXPECT_EQ(load.getIncrementDirection(), c.code);
    EXPECT_TRUE(load.getIncrementDirectionVector().isEqualTo(c.expected)) << "code " << c.code;
  }
}

TEST_F(VolumeLoadTest, GripsSnapAndStretchPointsAreTheReferencePoint)
{
  KRV_CWzqFreeVolumeLoad load;
  load.setReferencePoint(AcGePoint3d(1, 2, 3));
  AcGePoint3dArray grips, snaps, stretch;
  AcDbIntArray modes, ids;
  EXPECT_EQ(load.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(load.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
            Acad::eOk);
  EXPECT_EQ(load.getStretchPoints(stretch), Acad::eOk);
  for (const AcGePoint3dArray* points : {&grips, &snaps, &stretch}) {
    ASSERT_EQ(points->length(), 1);
    EXPECT_EQ((*points)[0], AcGePoint3d(1, 2, 3));
  }

  // More than one index is refused and the point stays, since the load has a single grip.
  AcDbIntArray two;
  two.append(0);
  two.append(0);
  EXPECT_EQ(load.moveGripPointsAt(two, AcGeVector3d(1, 1, 1)), Acad::eNotApplicable);
  EXPECT_EQ(load.getReferencePoint(), AcGePoint3d(1, 2, 3));
  AcDbIntArray one;
  // The index 7 is accepted although there is one grip: the number of indices counts, not their
  // value.
  one.append(7);
  EXPECT_EQ(load.moveGripPointsAt(one, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(load.getReferencePoint(), AcGePoint3d(2, 2, 3));
  EXPECT_EQ(load.moveStretchPointsAt(one, AcGeVector3d(0, 1, 0)), Acad::eOk);
  EXPECT_EQ(load.getReferencePoint(), AcGePoint3d(2, 3, 3));
  load.setIncrementDirection(KRV_CWzqFreeVolumeLoad::kPlusX);
  // The moves add up: (1,2,3) becomes (2,2,3), then (2,3,3), and this translation gives (2,3,0).
  // The direction is a code, so moving the load does not alter it.
  EXPECT_EQ(load.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -3))), Acad::eOk);
  EXPECT_EQ(load.getReferencePoint(), AcGePoint3d(2, 3, 0));
  EXPECT_EQ(load.getIncrementDirection(), KRV_CWzqFreeVolumeLoad::kPlusX);

  // An undo or redo changes nothing.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  // During an undo the move still reports eOk, so the unchanged point is the only sign that it was
  // skipped.
  EXPECT_EQ(load.moveGripPointsAt(one, AcGeVector3d(1, 0, 0)), Acad::eOk);
  load.setReferencePoint(AcGePoint3d(9, 9, 9));
  load.setRefList({1});
  EXPECT_EQ(load.getReferencePoint(), AcGePoint3d(2, 3, 0));
  EXPECT_TRUE(load.getRefList().empty());
}

TEST_F(VolumeLoadTest, LoadPointIsTheReferencePointWithItsValue)
{
  KRV_CWzqFreeVolumeLoad load;
  load.setReferencePoint(AcGePoint3d(1, 1, 1));
  load.setLoadValueAtReferencePoint(4.0);
  // An empty vector is ignored, and the point and value set above remain.
  load.setLoadPntVec({});
  const KRV_CLoadPntVec points = load.getLoadPntVec();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].point, AcGePoint3d(1, 1, 1));
  EXPECT_EQ(points[0].m_dLoadValue, 4.0);
  // Only the first entry is taken over; the one at (6,0,0) is dropped.
  load.setLoadPntVec({{AcGePoint3d(5, 0, 0), 2.0}, {AcGePoint3d(6, 0, 0), 3.0}});
  EXPECT_EQ(load.getReferencePoint(), AcGePoint3d(5, 0, 0));
  EXPECT_EQ(load.getLoadValueAtReferencePoint(), 2.0);
  EXPECT_EQ(load.getLayerNamePrefix(), L"V");
  EXPECT_EQ(load.getLoadNature(), kVolumeLoad);
}

TEST_F(VolumeLoadTest, PropertyCopyTakesTheVolumeValuesOnlyFromAVolumeLoad)
{
  KRV_CWzqFreeVolumeLoad source;
  fill(source);
  KRV_CWzqFreeVolumeLoad copy;
  copy.copyPropertiesFrom(source);
  expectFilled(copy);

  TestLoadUnderEntity lineLoad;
  lineLoad.setLoadType(27);
  lineLoad.setGroupNb(6);
  // From another kind of load only the shared values are copied, here type 27 and group 6, while
  // the point and list from the first copy stay.
  copy.copyPropertiesFrom(lineLoad);
  EXPECT_EQ(copy.getLoadType(), 27);
  EXPECT_EQ(copy.getGroupNb(), 6);
  EXPECT_EQ(copy.getReferencePoint(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(copy.getRefList(), (std::vector<Adesk::Int32>{11, -4, 9}));
}

TEST_F(VolumeLoadTest, RegisteredUnderTheEntityWithItsClassId)
{
  KRV_CWzqFreeVolumeLoad load;
  EXPECT_EQ(KRV_CWzqFreeVolumeLoad::desc()->myParent(), AcDbEntity::desc());
  // The C++ base is not the runtime parent, so a cast to KRV_CFreeLoad gives null even for a
  // volume load.
  EXPECT_EQ(KRV_CFreeLoad::cast(&load), nullptr);
  EXPECT_EQ(KRV_CWzqFreeVolumeLoad::cast(&load), &load);
  CLSID id{};
  EXPECT_EQ(load.getClassID(&id), Acad::eOk);
  const CLSID expected = {0x81EA015F, 0x81DA, 0x4378, {0x83, 0xC5, 0xC0, 0x17, 0xA3, 0xC4, 0xEF, 0x59}};
  EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
}

TEST_F(VolumeLoadTest, DrawsTheConeCircleAndArrowHead)
{
  KRV_CWzqFreeVolumeLoad load;
  load.setReferencePoint(AcGePoint3d(1, 0, 0));
  load.setLoadValueAtReferencePoint(1.0);
  load.setIncrementDirection(KRV_CWzqFreeVolumeLoad::kPlusX);
  // Ten database units are not ten drawing units here.
  linkToSystem(load, load, -3, 2.0f);
  const double s = krv::UseSystem(&load)->converter().fromZtb(10.0);
  // A size drawn without conversion would be 10, so the checks below need a factor other than one.
  ASSERT_NE(s, 10.0);
  plat::gi::Recorder recorder;
  recorder.draw(&load);

  const AcGePoint3d reference(1, 0, 0), target(1 + s, 0, 0);
  std::vector<const plat::gi::Arc*> arcs;
  std::vector<std::vector<AcGePoint3d>> lines;
  for (const auto& entry : recorder.displayList()) {
    if (const auto* arc = std::get_if<plat::gi::Arc>(&entry.primitive)) arcs.push_back(arc);
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) lines.push_back(line->points);
  }
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(arcs[0]->center.isEqualTo(target));
  EXPECT_NEAR(arcs[0]->major.length(), s, 1e-9);
  // Parallel accepts either sense of the normal; the circle only has to stand across the increment
  // direction.
  EXPECT_TRUE(arcs[0]->normal().isParallelTo(AcGeVector3d::kXAxis));
  // One axis line, six cone lines and the arrow head.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], (std::vector<AcGePoint3d>{reference, target}));
  // Six lines from the reference point to the circle, 3.14 / 3 apart.
  for (std::size_t i = 1; i <= 6; ++i) {
    ASSERT_EQ(lines[i].size(), 2u);
    EXPECT_EQ(lines[i][0], reference);
    EXPECT_NEAR(lines[i][1].distanceTo(target), s, 1e-9);
    // Together with the distance check this puts each end on the circle: s from its centre and in
    // its plane.
    EXPECT_NEAR(lines[i][1].x, 1 + s, 1e-9);
  }
  // The step is 3.14 / 3 = 1.04667, and at a tolerance of 1e-9 a true third of pi, 1.04720, would
  // fail.
  for (std::size_t i = 1; i < 6; ++i)
    EXPECT_NEAR((lines[i][1] - target).angleTo(lines[i + 1][1] - target), 1.0466666666666666, 1e-9);
  // The arrow head last: its tip at the target, its body 0.3 x |1.0| back
  // towards the reference point.
  ASSERT_EQ(lines[7].size(), 3u);
  EXPECT_EQ(lines[7][0], target);
  // The arrow head's length follows the load value and is not scaled by s.
  EXPECT_NEAR(lines[7][1].x, target.x - 0.3, 1e-9);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(VolumeLoadTest, WithoutASystemTheDrawingAssertsAndAnswersTrue)
{
  KRV_CWzqFreeVolumeLoad load;
  plat::gi::Recorder recorder;
  recorder.draw(&load);
  std::size_t systemAsserts = 0;
  // Counted by expression, so that other assertions raised while drawing do not disturb the
  // result.
  for (const auto& a : AssertionRecorder::raised()) systemAsserts += a.expression == L"system";
  EXPECT_EQ(systemAsserts, 1u);
  // The circle and lines of size 10, no arrow head.
  std::size_t arcs = 0, lines = 0;
  for (const auto& entry : recorder.displayList()) {
    arcs += std::holds_alternative<plat::gi::Arc>(entry.primitive);
    lines += std::holds_alternative<plat::gi::Polyline>(entry.primitive);
  }
  EXPECT_EQ(arcs, 1u);
  // The axis line and the six cone lines; the arrow head would be the eighth.
  EXPECT_EQ(lines, 7u);
}
