// The load-distribution area: its DWG and DXF record with the version
// history, the project-database record both ways, the shape, the affected
// groups, and what it leaves to the protocol extension.
#include "KRV_CWzqLoadDistributionArea.h"

#include "BaseTestSupport.h"

#include "KRV_VUVTransactionManager.h"
#include "doc.h"

#include "db/dbhatch.h"
#include "db/dbidmap.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"
#include "rx/rxregsvc.h"

#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace {

using Groups = std::vector<Adesk::Int32>;

// What the companion application does, recorded.
class TestAreaExtension : public KRV_CWzqLoadDistributionAreaARX {
public:
  // Returning false tells the graphics system that the world pass was not enough, which is what
  // makes it call viewportDraw as well.
  Adesk::Boolean worldDraw(KRV_CWzqLoadDistributionArea*, AcGiWorldDraw*) override
  {
    ++worldDraws;
    return Adesk::kFalse;
  }
  void viewportDraw(KRV_CWzqLoadDistributionArea*, AcGiViewportDraw*) override { ++viewportDraws; }
  // Records the number and leaves the area untouched, so a test can tell the hand-over from a
  // number the area stored by itself.
  bool setNumber(KRV_CWzqLoadDistributionArea*, Adesk::Int32 number) override
  {
    numbers.push_back(number);
    return true;
  }
  Acad::ErrorStatus deepClone(const KRV_CWzqLoadDistributionArea*, AcDbObject*, AcDbObject*&, AcDbIdMapping&,
                              Adesk::Boolean) override
  {
    ++clones;
    // An error the plain area does not return here. Seeing it in a test proves that the
    // extension's answer was passed on.
    return Acad::eWasErased;
  }
  Acad::ErrorStatus wblockClone(const KRV_CWzqLoadDistributionArea*, AcRxObject*, AcDbObject*&, AcDbIdMapping&,
                                Adesk::Boolean) override
  {
    ++clones;
    return Acad::eWasErased;
  }
  Acad::ErrorStatus erase(KRV_CWzqLoadDistributionArea*, Adesk::Boolean) override
  {
    ++erases;
    // Differs from the clone result, so the two paths cannot be confused.
    return Acad::eWasOpenForWrite;
  }
  using KRV_CWzqLoadDistributionAreaARX::drawCenteredText;

  int worldDraws = 0, viewportDraws = 0, clones = 0, erases = 0;
  Groups numbers;
};

// The extension and the undo flag are static state shared by all areas of the process. Tests set
// them freely and rely on TearDown to reset both.
class DistributionAreaTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CWzqLoadDistributionArea::rxInit();
    acrxBuildClassHierarchy();
  }
  // A test's extension is a local object that no longer exists at this point. The pointer is
  // cleared before the database goes down, so that areas released with it cannot call into a dead
  // object.
  void TearDown() override
  {
    KRV_CWzqLoadDistributionArea::setProtExt(nullptr);
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    BaseDbTest::TearDown();
  }

  // Side 2 in the xy plane, with the corners in order around it. Corners 2 and 3 are two units
  // apart, so it is a quadrilateral.
  static KRV_CWzqLoadDistributionArea square()
  {
    return KRV_CWzqLoadDistributionArea(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 2, 0),
                                        AcGePoint3d(0, 2, 0));
  }
  // The area's own part after the host's face part.
  static void skipHostPart(plat::MemoryDwgFiler& f)
  {
    // Rewinds first, so it works straight after writing. The plain face takes exactly its own part
    // and leaves the filer at the area's version number.
    f.rewind();
    AcDbFace host;
    ASSERT_EQ(host.AcDbFace::dwgInFields(&f), Acad::eOk);
  }
  // A record written by hand: version, then for version 1 its fields.
  static void writeRecord(plat::MemoryDwgFiler& f, Adesk::UInt16 version, Adesk::Int32 count, const Groups& groups)
  {
    // A default face supplies the host part that the area's reader expects first.
    AcDbFace host;
    host.AcDbFace::dwgOutFields(&f);
    f.writeUInt16(version);
    // The other versions get no fields, just the version and the closing chunk.
    if (version == 1) {
      f.writeInt32(6);
      f.writeInt32(42);
      f.writeDouble(-1.5);
      // The count is given apart from the list so that a record can claim more groups than it
      // holds, or a negative number of them.
      f.writeInt32(count);
      for (Adesk::Int32 g : groups) f.writeInt32(g);
    }
    unsigned char reserved = 0;
    KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(&f);
    f.rewind();
  }
  // Returns the items from the area's own subclass marker to the end, marker included. Index 0 is
  // therefore the marker, 1 the version, 2 the group and 3 the number.
  static std::vector<plat::DxfItem> ownItems(const plat::MemoryDxfFiler& f)
  {
    std::vector<plat::DxfItem> items;
    bool mine = false;
    for (const plat::DxfItem& item : f.items()) {
      if (item.code == 100 && item.value.string == KRV_CWzqLoadDistributionArea::kDxfSubclass) mine = true;
      if (mine) items.push_back(item);
    }
    return items;
  }
  static plat::DxfItem int90(std::int64_t v) { return {90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, v)}; }
  // The area's DXF record with its own part replaced by `own`.
  static void replaceOwnPart(plat::MemoryDxfFiler& f, const std::vector<plat::DxfItem>& own)
  {
    std::vector<plat::DxfItem> items;
    for (const plat::DxfItem& item : f.items()) {
      // Stops before the marker, so `own` has to bring its own marker, or a wrong one when the
      // test wants that.
      if (item.code == 100 && item.value.string == KRV_CWzqLoadDistributionArea::kDxfSubclass) break;
      items.push_back(item);
    }
    items.insert(items.end(), own.begin(), own.end());
    f.setItems(items);
  }
  // The database takes over the entity. The owner is closed here but the entity stays open, and
  // the caller has to close it before opening it again by the returned id.
  AcDbObjectId append(AcDbEntity* entity)
  {
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    owner->close();
    return id;
  }
};

}  // namespace

TEST_F(DistributionAreaTest, ANewAreaFilesItsDefaults)
{
  KRV_CWzqLoadDistributionArea area;
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(area.dwgOutFields(&f), Acad::eOk);
  skipHostPart(f);
  Adesk::UInt16 version = 0;
  f.readUInt16(&version);
  EXPECT_EQ(version, 1);
  // Starts at 7, which is no default, so a read that delivers nothing cannot pass for the expected
  // 0.
  Adesk::Int32 i = 7;
  double d = 7;
  f.readInt32(&i);
  EXPECT_EQ(i, 0);
  f.readInt32(&i);
  EXPECT_EQ(i, 0);
  f.readDouble(&d);
  EXPECT_EQ(d, 0.0);
  // The count 3, then three free places. A free place is filed as -1.
  for (Adesk::Int32 expected : {3, -1, -1, -1}) {
    f.readInt32(&i);
    EXPECT_EQ(i, expected);
  }
  ads_binary chunk{0, nullptr};
  f.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 1);
  acdbFree(chunk.buf);
  Adesk::Int8 rest = 0;
  EXPECT_NE(f.readInt8(&rest), Acad::eOk) << "no end marker";

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(area.dxfOutFields(&dxf), Acad::eOk);
  std::vector<int> codes;
  for (const auto& item : ownItems(dxf)) codes.push_back(item.code);
  // Marker, version, group, number, thickness, count, the three groups and the binary chunk. The
  // order is part of the format, as several integers share code 90.
  EXPECT_EQ(codes, (std::vector<int>{100, 90, 90, 90, 40, 90, 90, 90, 90, 310}));
}

TEST_F(DistributionAreaTest, RecordsReadBackInDwgAndDxf)
{
  KRV_CWzqLoadDistributionArea written = square();
  written.setGroup(5);
  written.setThickness(0.25);
  written.setAffectedGroup(1, 8);
  // Appends at the end although free places remain: {-1, 8, -1} becomes {-1, 8, -1, 9}.
  written.addAffectedGroup(9);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(written.dwgOutFields(&f), Acad::eOk);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  // Hands the written items back to the filer as its input, so the same filer can be read from.
  dxf.setItems(dxf.items());
  f.rewind();

  KRV_CWzqLoadDistributionArea fromDwg, fromDxf;
  ASSERT_EQ(fromDwg.dwgInFields(&f), Acad::eOk);
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  for (const KRV_CWzqLoadDistributionArea* read : {&fromDwg, &fromDxf}) {
    EXPECT_EQ(read->getGroup(), 5);
    EXPECT_EQ(read->getThickness(), 0.25);
    EXPECT_EQ(read->getAffectedGroups(), (Groups{-1, 8, -1, 9}));
    AcGePoint3d corner;
    // The corner lies in the face's part, so this shows that the host part was read along with the
    // area's own.
    read->getVertexAt(2, corner);
    EXPECT_EQ(corner, AcGePoint3d(2, 2, 0));
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(DistributionAreaTest, DwgRecordsOfEachVersion)
{
  const struct {
    Adesk::UInt16 version;
    Adesk::Int32 count;
    Groups groups;
    // The table also fixes how far a failed read gets. Version 2 changes nothing. A negative count
    // comes after the group was taken (6) but before the number and the list change. A huge count
    // clears the list, stores the 5 and then runs out of integers, again without setting the
    // number.
    Acad::ErrorStatus status;
    Adesk::Int32 group, number;
    // A list shorter than three is filled up with -1, so {7} becomes {7, -1, -1}; a longer one is
    // kept whole. Version 0 has no fields: group and list stay as they were, yet the number
    // becomes 0.
    Groups affected;
  } cases[] = {
      {1, 1, {7}, Acad::eOk, 6, 42, {7, -1, -1}},
      {1, 4, {1, 2, 3, 4}, Acad::eOk, 6, 42, {1, 2, 3, 4}},
      {0, 0, {}, Acad::eOk, 3, 0, {-1, 2, -1}},
      {2, 0, {}, Acad::eMakeMeProxy, 3, 11, {-1, 2, -1}},
      {1, -1, {}, Acad::eDwgObjectImproperlyRead, 6, 11, {-1, 2, -1}},
      {1, 0x7fffffff, {5}, Acad::eDwgObjectImproperlyRead, 6, 11, {5, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + "/" + std::to_string(c.count));
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    writeRecord(f, c.version, c.count, c.groups);
    KRV_CWzqLoadDistributionArea read;
    // Values that differ from the defaults, so that a field left alone can be told from one that
    // was reset.
    read.setGroup(3);
    read.setAffectedGroup(1, 2);
    // The number as a reader of another record left it.
    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    read.dxfOutFields(&dxf);
    std::vector<plat::DxfItem> own = ownItems(dxf);
    // Index 3 is the number. It goes in through the DXF reader because setNumber refuses when no
    // extension is set.
    own[3] = int90(11);
    replaceOwnPart(dxf, own);
    ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);

    EXPECT_EQ(read.dwgInFields(&f), c.status);
    EXPECT_EQ(read.getGroup(), c.group);
    EXPECT_EQ(read.getNumber(), c.number);
    EXPECT_EQ(read.getAffectedGroups(), c.affected);
  }
}

TEST_F(DistributionAreaTest, DxfRecordsTakeWholeNumbersAndRefuseNewerOrBadOnes)
{
  const KRV_CWzqLoadDistributionArea written;
  const plat::DxfItem marker{100, plat::DxfValue::ofString(KRV_CWzqLoadDistributionArea::kDxfSubclass)};
  const plat::DxfItem thickness{40, plat::DxfValue::ofReal(-2.0)};
  const plat::DxfItem chunk{310, plat::DxfValue::ofBinary({0})};
  // In the first case 40000 is above 32767, so the values must be read as 32-bit integers.
  // Versions 2 and -1 are both refused before any field is taken, and a foreign marker is refused
  // earlier still.
  const struct {
    std::vector<plat::DxfItem> own;
    Acad::ErrorStatus status;
    // The last two cases expect 2 although the read fails: unlike the DWG reader, the DXF reader
    // sets the number before it looks at the list.
    Adesk::Int32 number;
    // With a count of 5 but a single group, the 4 is kept, and the read fails at the chunk that
    // stands where the next code 90 should be.
    Groups affected;
  } cases[] = {
      {{marker, int90(1), int90(40000), int90(40000), thickness, int90(1), int90(40000), chunk},
       Acad::eOk,
       40000,
       {40000, -1, -1}},
      {{marker, int90(2)}, Acad::eMakeMeProxy, 0, {-1, -1, -1}},
      {{marker, int90(-1)}, Acad::eMakeMeProxy, 0, {-1, -1, -1}},
      {{{100, plat::DxfValue::ofString(L"KRV_OTHER")}}, Acad::eBadDxfSequence, 0, {-1, -1, -1}},
      {{marker, int90(1), int90(1), int90(2), thickness, int90(-3), chunk}, Acad::eDxfReadFailed, 2, {-1, -1, -1}},
      {{marker, int90(1), int90(1), int90(2), thickness, int90(5), int90(4), chunk},
       Acad::eDxfReadFailed,
       2,
       {4, -1, -1}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n++);
    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
    replaceOwnPart(dxf, c.own);
    KRV_CWzqLoadDistributionArea read;
    EXPECT_EQ(read.dxfInFields(&dxf), c.status);
    EXPECT_EQ(read.getNumber(), c.number);
    EXPECT_EQ(read.getAffectedGroups(), c.affected);
  }
}

TEST_F(DistributionAreaTest, AReaderHandsTheNumberOfAnAreaInADrawingToTheExtension)
{
  TestAreaExtension extension;
  KRV_CWzqLoadDistributionArea::setProtExt(&extension);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  writeRecord(f, 1, 0, {});
  // This area belongs to no database, so the number read goes straight into it and the extension
  // is not asked.
  KRV_CWzqLoadDistributionArea loose;
  ASSERT_EQ(loose.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(loose.getNumber(), 42);
  EXPECT_TRUE(extension.numbers.empty());

  // Still new while first open, an area of the drawing once closed.
  auto* area = new KRV_CWzqLoadDistributionArea(square());
  const AcDbObjectId id = append(area);
  // The same record is read a second time, now by an area that has an owner but has not been
  // closed since it was made.
  f.rewind();
  ASSERT_EQ(area->dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(area->getNumber(), 42);
  area->close();
  EXPECT_TRUE(extension.numbers.empty());

  AcDbObject* reopened = nullptr;
  // Closing ended the new state, so from here on the area counts as part of the drawing and a read
  // must go through the extension.
  ASSERT_EQ(acdbOpenAcDbObject(reopened, id, AcDb::kForWrite), Acad::eOk);
  plat::MemoryDwgFiler other(AcDb::kCopyFiler, db);
  writeRecord(other, 1, 0, {});
  ASSERT_EQ(reopened->dwgInFields(&other), Acad::eOk);
  EXPECT_EQ(extension.numbers, Groups{42});
  // The extension only noted the number. The area holds 42 from the read made before it was
  // closed.
  EXPECT_EQ(KRV_CWzqLoadDistributionArea::cast(reopened)->getNumber(), 42);
  reopened->close();
}

TEST_F(DistributionAreaTest, ProjectDatabaseRecordBothWays)
{
  krv::Converter converter;
  converter.prepare(AcGeMatrix3d::kIdentity, 0.5);  // a database unit is two drawing units

  // Corners 2 and 3 are 0.00009 apart, which is within the limit for a triangle. Corner 3 is kept
  // slightly off so that the record shows which of the two was written.
  KRV_CWzqLoadDistributionArea triangle(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(0, 4, 0),
                                        AcGePoint3d(0, 4.00009, 0));
  triangle.setGroup(12);
  triangle.setThickness(0.5);
  // Each call removes one entry, not all equal ones: two calls turn three free places into one.
  // Place 0 then takes the 4, and the 9 is appended.
  triangle.removeAffectedGroup(-1);
  triangle.removeAffectedGroup(-1);
  triangle.setAffectedGroup(0, 4);
  triangle.addAffectedGroup(9);
  ASSERT_EQ(triangle.getAffectedGroups(), (Groups{4, 9}));
  tagZTB_GLAR_0 record;
  // The filler makes a byte that createZTBTag leaves unset visible. The zeros checked below are
  // then known to be written.
  std::memset(&record, 0x77, sizeof record);
  triangle.createZTBTag(converter, record);
  // The record is checked by byte offset and not by member, because its layout is what the project
  // database reads. The corners start at 68 and take 4 * 12 bytes, which gives 116.
  unsigned char bytes[116];
  std::memcpy(bytes, &record, sizeof bytes);
  // Copies out of the byte array, as a cast pointer would break the alignment and aliasing rules.
  const auto int32At = [&](std::size_t offset) {
    std::int32_t v;
    std::memcpy(&v, bytes + offset, 4);
    return v;
  };
  const auto floatAt = [&](std::size_t offset) {
    float v;
    std::memcpy(&v, bytes + offset, 4);
    return v;
  };
  EXPECT_EQ(int32At(0), 0);
  EXPECT_EQ(int32At(4), 0);
  EXPECT_EQ(int32At(8), 12);
  // A missing third group is filed as 0, not as -1.
  EXPECT_EQ((Groups{int32At(12), int32At(16), int32At(20)}), (Groups{4, 9, 0}));
  for (std::size_t k = 24; k < 64; ++k) EXPECT_EQ(bytes[k], 0) << k;
  EXPECT_EQ(floatAt(64), 0.5f);
  // Corners in database units, the triangle's corner 2 twice.
  const float corners[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 2, 0}};
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(floatAt(68 + 12 * k + 4 * c), corners[k][c]) << k << "/" << c;

  // Only three groups reach the record.
  KRV_CWzqLoadDistributionArea grown;
  // A free place cannot be added, so the list keeps its three entries.
  grown.addAffectedGroup(-1);
  EXPECT_EQ(grown.getAffectedGroups(), (Groups{-1, -1, -1}));
  grown.addAffectedGroup(5);
  EXPECT_EQ(grown.getAffectedGroups(), (Groups{-1, -1, -1, 5}));
  // The 5 stands in fourth place, and the record has room for the first three alone.
  grown.createZTBTag(converter, record);
  EXPECT_EQ((Groups{record.affectedGroups[0], record.affectedGroups[1], record.affectedGroups[2]}),
            (Groups{-1, -1, -1}));

  tagZTB_GLAR_0 in{};
  in.group = 3;
  in.affectedGroups[0] = 5;
  // A negative group number comes in as the free mark -1, while the 0 next to it is kept.
  in.affectedGroups[1] = -7;
  in.affectedGroups[2] = 0;
  in.thickness = -2.5f;
  const float inCorners[4][3] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0.5f}};
  std::memcpy(in.corners, inCorners, sizeof in.corners);
  KRV_CWzqLoadDistributionArea read;
  read.fromZtbTag(converter, in);
  EXPECT_EQ(read.getAffectedGroups(), (Groups{5, -1, 0}));
  EXPECT_EQ(read.getGroup(), 3);
  // A negative thickness from the record is taken over as it is. The setter called further down
  // turns the same value into 0.
  EXPECT_EQ(read.getThickness(), -2.5);
  AcGePoint3d corner;
  read.getVertexAt(3, corner);
  // Database corner (1, 1, 0.5) divided by the scale 0.5 gives (2, 2, 1).
  EXPECT_EQ(corner, AcGePoint3d(2, 2, 1));
  EXPECT_TRUE(read.isQuad());
  read.setThickness(-2.5);
  EXPECT_EQ(read.getThickness(), 0.0);
}

TEST_F(DistributionAreaTest, ShapeAndAffectedGroupEdits)
{
  const struct {
    double gap;
    bool triangle;
  } cases[] = {{0.0, true}, {0.00009, true}, {0.0001, false}, {1.0, false}};
  for (const auto& c : cases) {
    const KRV_CWzqLoadDistributionArea area(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 0, 0),
                                            AcGePoint3d(0, c.gap, 0));
    EXPECT_EQ(area.isTriangle(), c.triangle) << c.gap;
    EXPECT_NE(area.isQuad(), c.triangle) << c.gap;
  }

  KRV_CWzqLoadDistributionArea area;
  // Index 3 is one past the three default places. The call raises an assertion and returns without
  // growing the list.
  area.setAffectedGroup(3, 8);
  EXPECT_EQ(area.getAffectedGroups(), (Groups{-1, -1, -1}));
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"index < m_affectedGroups.size()");
  area.setAffectedGroup(2, 8);
  // The list is {-1, -1, 8} at this point. Removing -1 takes out one of the two free places and
  // moves the 8 to index 1.
  area.removeAffectedGroup(-1);
  EXPECT_EQ(area.getAffectedGroups(), (Groups{-1, 8}));
  EXPECT_EQ(area.getNumAffectedGroups(), 2);
  EXPECT_EQ(area.getAffectedGroupCount(), 2u);

  // An undo or redo changes nothing.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  area.setGroup(4);
  area.setThickness(3);
  area.addAffectedGroup(1);
  area.removeAffectedGroup(8);
  EXPECT_FALSE(area.setNumber(5));
  EXPECT_EQ(area.getGroup(), 0);
  EXPECT_EQ(area.getThickness(), 0.0);
  EXPECT_EQ(area.getAffectedGroups(), (Groups{-1, 8}));

  KRV_CWzqLoadDistributionArea copy;
  // The flag has to go before the next setGroup, which would otherwise be ignored like those
  // above.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  area.setGroup(4);
  copy = area;
  EXPECT_EQ(copy.getGroup(), 4);
  EXPECT_EQ(copy.getAffectedGroups(), (Groups{-1, 8}));
}

TEST_F(DistributionAreaTest, WithoutAnExtensionItIsAPlainFace)
{
  KRV_CWzqLoadDistributionArea area = square();
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  // The grips come from the extension's side of the area, so without one the arrays stay empty.
  EXPECT_EQ(area.getGripPoints(grips, modes, ids), Acad::eNotImplementedYet);
  EXPECT_EQ(grips.length(), 0);
  EXPECT_FALSE(area.setNumber(4));
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  // Reports success but makes no clone, so a caller has to look at the pointer and not just at the
  // status.
  EXPECT_EQ(area.subDeepClone(nullptr, clone, map, Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(area.subWblockClone(nullptr, clone, map, Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  EXPECT_EQ(area.subErase(Adesk::kTrue), Acad::eOk);
  CLSID id;
  // A pattern in the id shows that getClassID, though it returns eOk, writes nothing without an
  // extension.
  std::memset(&id, 0x3C, sizeof id);
  CLSID before = id;
  EXPECT_EQ(area.getClassID(&id), Acad::eOk);
  EXPECT_EQ(std::memcmp(&id, &before, sizeof id), 0);
  plat::gi::Recorder recorder;
  recorder.draw(&area);
  EXPECT_TRUE(recorder.displayList().empty());
  EXPECT_EQ(KRV_CWzqLoadDistributionArea::desc()->myParent(), AcDbFace::desc());
}

TEST_F(DistributionAreaTest, TheExtensionDrawsNumbersClonesAndErases)
{
  TestAreaExtension extension;
  KRV_CWzqLoadDistributionArea::setProtExt(&extension);
  KRV_CWzqLoadDistributionArea area = square();
  plat::gi::ViewportSpec view;
  // One viewport is needed for the viewport pass to run, and it gives exactly one viewportDraw
  // call.
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {view});
  recorder.draw(&area);
  EXPECT_EQ(extension.worldDraws, 1);
  EXPECT_EQ(extension.viewportDraws, 1);
  EXPECT_TRUE(area.setNumber(8));
  EXPECT_EQ(extension.numbers, Groups{8});
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  EXPECT_EQ(area.subDeepClone(nullptr, clone, map, Adesk::kTrue), Acad::eWasErased);
  EXPECT_EQ(area.subWblockClone(nullptr, clone, map, Adesk::kTrue), Acad::eWasErased);
  EXPECT_EQ(extension.clones, 2);
  EXPECT_EQ(area.subErase(Adesk::kTrue), Acad::eWasOpenForWrite);
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  // With an extension set, the same call that was not implemented for the plain area yields four
  // points.
  EXPECT_EQ(area.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(grips.length(), 4);
  CLSID id{};
  EXPECT_EQ(area.getClassID(&id), Acad::eOk);
  const CLSID expected = {0xF00D7744, 0xCC00, 0x426F, {0x84, 0x2F, 0x54, 0xD4, 0x1A, 0x6D, 0x47, 0x7B}};
  EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  // During an undo the extension is passed by: the result is eOk instead of its error, and its
  // count stays at 1.
  EXPECT_EQ(area.subErase(Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(extension.erases, 1);
}

TEST_F(DistributionAreaTest, CentredTextCutsItsBoxOutOfTheHatch)
{
  const KRV_CWzqLoadDistributionArea area = square();
  // A 4 by 2 rectangle in the coordinates of the plane spanned by x and y. Its centroid is (2, 1).
  const std::vector<AcGePoint2d> polygon{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  const AcGePoint3d origin(10, 0, 0);
  const AcGeVector3d normal = AcGeVector3d::kZAxis, x = AcGeVector3d::kXAxis, y = AcGeVector3d::kYAxis;

  AcDbHatch hatch;
  plat::gi::Recorder none;
  // The normal is the zero vector. That counts as nothing to draw and not as an error: the result
  // is eOk, and neither the hatch nor the display list changes.
  EXPECT_EQ(TestAreaExtension::drawCenteredText(area, L"7", 1.0, 3, &none.worldDraw(), &hatch, AcGeVector3d(),
                                                origin, polygon, x, y),
            Acad::eOk);
  EXPECT_EQ(hatch.numLoops(), 0);
  EXPECT_TRUE(none.displayList().empty());

  plat::gi::Recorder recorder;
  // With 0.0 in place of the 1.0 used before, the text falls back to a size of 0.2, and the hatch
  // loop is sized from that too.
  EXPECT_EQ(TestAreaExtension::drawCenteredText(area, L"7", 0.0, 3, &recorder.worldDraw(), &hatch, normal, origin,
                                                polygon, x, y),
            Acad::eOk);
  const plat::gi::Text* text = nullptr;
  for (const auto& entry : recorder.displayList())
    if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive)) text = t;
  ASSERT_NE(text, nullptr);
  EXPECT_NEAR(text->style.textSize(), 0.2, 1e-12);
  EXPECT_TRUE(text->xAxis.normal().isEqualTo(x));

  // Exactly one loop, which also confirms that the first call added none to the same hatch.
  ASSERT_EQ(hatch.numLoops(), 1);
  Adesk::Int32 type = 0;
  AcGePoint2dArray loop;
  AcGeDoubleArray bulges;
  ASSERT_EQ(hatch.getLoopAt(0, type, loop, bulges), Acad::eOk);
  // The type holds several flag bits, so the text box bit is tested by itself.
  EXPECT_NE(type & AcDbHatch::kTextbox, 0);
  // Corners 0, 2, 3, 1 of the text box (the closing vertex may be dropped).
  ASSERT_GE(loop.length(), 4);
  // The box around the centroid (2, 1) of the polygon, grown on every side.
  const double left = loop[0].x, top = loop[0].y, right = loop[2].x, bottom = loop[2].y;
  // The centre is at 2 and not at 12: the loop lies in the polygon's plane coordinates, without
  // the origin (10, 0, 0).
  EXPECT_NEAR((left + right) / 2, 2.0, 1e-9);
  EXPECT_NEAR((top + bottom) / 2, 1.0, 1e-9);
  const double height = top - bottom;
  // The text size 0.2 times 1.3 is 0.26. As the box is centred, that leaves 0.03 above and below
  // the text.
  EXPECT_NEAR(height, 0.2 * 1.3, 1e-9);
  // The loop runs from the top left corner down, across and up again, so neighbouring points share
  // a side and the outline does not cross itself.
  EXPECT_EQ(loop[1], AcGePoint2d(left, bottom));
  EXPECT_EQ(loop[3], AcGePoint2d(right, top));
}
