// The free area load: the derived value of the fixed corner as corners are
// set and moved (and what is left alone where nothing can be derived), the
// uniform and polygon flags, its DWG and DXF records with their version
// history, grips, transformation, the range check and the property copy.
#include "FreeLoadClassFixture.h"

#include "ge/gemat3d.h"

#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Adds to the shared fixture a standard square, a one-grip move and a hand-written binary record.
// The hand-written record is needed because the load's own writer puts out version 3 only, while
// the tests also have to feed the reader versions 1 and 4.
class FreeAreaLoadTest : public FreeLoadClassTest {
protected:
  // The unit square with the values.
  static KRV_CLoadPntVec square(double a, double b, double c, double d)
  {
    // The corners run round the square, so 0 and 2 are opposite, as are 1 and 3. On this square
    // the plane gives corner 3 the value a - b + c; with 1, 2, 3 that is 1 - 2 + 3 = 2, the number
    // many expectations below rest on.
    return {{AcGePoint3d(0, 0, 0), a}, {AcGePoint3d(1, 0, 0), b}, {AcGePoint3d(1, 1, 0), c}, {AcGePoint3d(0, 1, 0), d}};
  }
  static void moveGrip(KRV_CFreeAreaLoad& load, int index, const AcGeVector3d& offset)
  {
    // The load takes a list of grip indices even for one grip. Tests also call this with a zero
    // offset: the corner stays put, but the load still runs the step that derives the fixed corner
    // after a move.
    AcDbIntArray indices;
    indices.append(index);
    EXPECT_EQ(load.moveGripPointsAt(indices, offset), Acad::eOk);
  }
  // A record of `version` after the base part of a load of code `code`
  // that is free or attached; uniform flag set.
  static void writeRecord(plat::MemoryDwgFiler& f, int version, long code, bool isFree, const KRV_CLoadPntVec& points)
  {
    // Only the base part of this load reaches the filer; its type code and free flag are what the
    // reader sees before the area load's own fields.
    KRV_CFreeAreaLoad base;
    base.setLoadType(code);
    base.setIsFreeLoad(isFree ? 1 : 0);
    writeBasePart(f, base);
    f.writeInt32(version);
    // The point count is stored twice, first as the load's own count and then as the length of the
    // list that follows.
    f.writeInt32(static_cast<Adesk::Int32>(points.size()));
    f.writeInt32(static_cast<Adesk::Int32>(points.size()));
    for (const KRV_CLoadPnt& p : points) {
      f.writeDouble(p.m_dLoadValue);
      f.writePoint3d(p.point);
    }
    // Index of the fixed corner, here the last one of the square.
    f.writeInt32(3);
    // Both flags go in as false, so a load that reads back uniform got that from the reader and
    // not from the record.
    f.writeBoolean(Adesk::kFalse);
    f.writeBoolean(Adesk::kFalse);
    // The hatch distance exists from version 2 on; writing it into a version 1 record would shift
    // what the reader takes for the reserved chunk.
    if (version >= 2) f.writeDouble(0.25);
    unsigned char reserved = 0;
    // No end marker is written after the chunk. The area load reads its record without asking for
    // one.
    KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(&f);
    f.rewind();
  }
};

}  // namespace

TEST_F(FreeAreaLoadTest, FourCornersDeriveTheFixedCornersValue)
{
  // Shows that the value given for the fixed corner is replaced by the one on the plane through
  // the other three, both when the corners are set and when a grip moves.
  KRV_CFreeAreaLoad load;
  EXPECT_EQ(load.getFixLoadValue(), 3);
  // The 99 is only a marker for a value that must be thrown away: corner 3 becomes 1 - 2 + 3 = 2.
  load.setLoadPntVec(square(1, 2, 3, 99));
  EXPECT_EQ(valuesOf(load), (std::vector<double>{1, 2, 3, 2}));
  EXPECT_EQ(load.getLoadIsPolygon(), 0);
  moveGrip(load, 1, AcGeVector3d(0, 0, 0));
  EXPECT_DOUBLE_EQ(load.getLoadValue(3), 2);
  // Corner 2 moved: the fixed corner follows the plane of the others.
  moveGrip(load, 2, AcGeVector3d(1, 0, 0));
  // Corner 2 is now at (2, 1) with value 3. With value 1 at (0, 0) and 2 at (1, 0) the plane rises
  // by 1 along x and by 0 along y, so corner 3 at (0, 1) gets 1.
  EXPECT_DOUBLE_EQ(load.getLoadValue(3), 1);

  KRV_CFreeAreaLoad first;
  // The index has to be set before the corners, since the derivation runs inside setLoadPntVec
  // with the index held at that moment. Corner 0 then becomes 2 - 3 + 2 = 1.
  first.setFixLoadValue(0);
  first.setLoadPntVec(square(99, 2, 3, 2));
  EXPECT_EQ(valuesOf(first), (std::vector<double>{1, 2, 3, 2}));

  // Below the square's plane.
  KRV_CFreeAreaLoad negative;
  negative.setLoadPntVec(square(-1, -2, -3, 0));
  EXPECT_DOUBLE_EQ(negative.getLoadValue(3), -2);

  KRV_CFreeAreaLoad uniform;
  // With the uniform flag already set, setting the corners spreads the first value over the list,
  // so the three 9s become 4.
  uniform.setIsUdl(1);
  uniform.setLoadPntVec(square(4, 9, 9, 9));
  EXPECT_EQ(valuesOf(uniform), (std::vector<double>{4, 4, 4, 4}));
}

TEST_F(FreeAreaLoadTest, NothingIsDerivedWhereNoValueFollows)
{
  // Each case removes one condition of the derivation: exactly four corners, a fixed index from 0
  // to 3, or three other corners that span a plane. The values must then stay as given.
  KRV_CLoadPntVec five = square(1, 2, 3, 4);
  five.push_back({AcGePoint3d(0.5, 2, 0), 5});
  // The value 7 is not what a plane would give, so any derivation that slipped through would
  // change it.
  KRV_CLoadPntVec collinear = square(1, 2, 3, 7);
  collinear[2].point = AcGePoint3d(2, 0, 0);  // corners 0, 1 and 2 on one line
  KRV_CLoadPntVec three = square(1, 2, 3, 4);
  three.pop_back();
  const struct {
    const char* what;
    KRV_CLoadPntVec corners;
    int fixed;
    // The expected polygon flag: 1 only for the five corners, because four or fewer do not count
    // as a polygon.
    int polygon;
  } cases[] = {
      {"five corners", five, 3, 1},
      {"three corners", three, 3, 0},
      {"fixed index 7", square(1, 2, 3, 4), 7, 0},
      {"fixed index -1", square(1, 2, 3, 4), -1, 0},
      {"three corners on one line", collinear, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KRV_CFreeAreaLoad load;
    load.setFixLoadValue(c.fixed);
    load.setLoadPntVec(c.corners);
    EXPECT_EQ(load.getLoadIsPolygon(), c.polygon);
    std::vector<double> values;
    for (const KRV_CLoadPnt& p : c.corners) values.push_back(p.m_dLoadValue);
    EXPECT_EQ(valuesOf(load), values);
    // The same must hold on the grip path, so a zero move asks for the derivation a second time.
    moveGrip(load, 0, AcGeVector3d(0, 0, 0));
    EXPECT_EQ(valuesOf(load), values);
  }

  // Corners 0, 1 and 2 make a plane, but 1, 2 and 3 (those other than the
  // fixed one) lie on one line: their ordinates make a plane along the
  // normal, which the line through corner 0 never meets.
  const KRV_CLoadPntVec corners = {
      {AcGePoint3d(0, 1, 0), 5}, {AcGePoint3d(0, 0, 0), 2}, {AcGePoint3d(1, 1, 0), 3}, {AcGePoint3d(2, 2, 0), 7}};
  // The ordinates 2, 3 and 7 rise unevenly along the diagonal, so the three points do span a
  // plane, though an upright one. With 2, 3, 4 they would lie on one line and the case would be
  // the collinear one above.
  KRV_CFreeAreaLoad diagonal;
  diagonal.setFixLoadValue(0);
  diagonal.setLoadPntVec(corners);
  EXPECT_EQ(diagonal.getLoadValue(0), 5);
  moveGrip(diagonal, 3, AcGeVector3d(0, 0, 0));
  EXPECT_EQ(diagonal.getLoadValue(0), 5);
  // Intersecting a line with a plane parallel to it divides by zero, which in floating point would
  // leave an infinity or a NaN in a corner rather than fail.
  for (const KRV_CLoadPnt& p : diagonal.getLoadPntVec()) EXPECT_TRUE(std::isfinite(p.m_dLoadValue));
}

TEST_F(FreeAreaLoadTest, IndexAccessorsCheckTheIndex)
{
  KRV_CFreeAreaLoad load;
  load.setLoadPntVec(square(1, 2, 3, 4));
  // Corner 3 was derived as 2 by the line before; the single-value setter overwrites it with 8 and
  // leaves the plane rule aside until corners are set or moved again.
  load.setLoadValue(3, 8);  // not derived again
  EXPECT_EQ(load.getLoadValue(3), 8);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  // The two indices just outside the four corners, one on each side.
  for (int index : {-1, 4}) {
    SCOPED_TRACE(index);
    // The recorder keeps adding to its list, so it is emptied on each pass; otherwise the second
    // index would find six entries.
    AssertionRecorder::raised().clear();
    EXPECT_EQ(load.getLoadPnt(index), AcGePoint3d::kOrigin);
    EXPECT_EQ(load.getLoadValue(index), 0.0);
    load.setLoadValue(index, 99);
    // One assertion from each of the three accessors. The getters go on to return the origin and
    // 0.0, and the setter drops its 99.
    EXPECT_EQ(AssertionRecorder::raised().size(), 3u);
  }
  EXPECT_EQ(valuesOf(load), (std::vector<double>{1, 2, 3, 8}));
}

TEST_F(FreeAreaLoadTest, UniformFlagOnlyForAFreeLoad)
{
  KRV_CFreeAreaLoad load;
  load.setLoadPntVec(square(1, 2, 3, 0));
  // The flag setter looks at the free state at the time of the call, so the order matters: while
  // the load is attached the request is ignored, and the same call after setIsFreeLoad(1) takes
  // effect.
  load.setIsFreeLoad(0);
  load.setIsUdl(1);
  EXPECT_EQ(load.getIsUdl(), 0);
  EXPECT_EQ(valuesOf(load), (std::vector<double>{1, 2, 3, 2}));
  load.setIsFreeLoad(1);
  load.setIsUdl(1);
  EXPECT_EQ(valuesOf(load), (std::vector<double>{1, 1, 1, 1}));
}

TEST_F(FreeAreaLoadTest, DwgRecordHasItsFieldsAndReadsBack)
{
  KRV_CFreeAreaLoad written;
  // An index other than the default 3, so the field is seen to travel. The values suit it: corner
  // 1 is derived as 1 - 2 + 3 = 2 and stays as given.
  written.setFixLoadValue(1);
  written.setLoadPntVec(square(1, 2, 3, 2));
  written.setLineDistance4Hatch(0.5);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(written.dwgOutFields(&f), Acad::eOk);

  f.rewind();
  KRV_CFreeAreaLoad skip;
  // The qualified call reads just the base part and leaves the filer at the first field of the
  // area load itself.
  ASSERT_EQ(skip.KRV_CFreeLoad::dwgInFields(&f), Acad::eOk);
  Adesk::Int32 i = 0;
  // Version, stored point count and list length, in that order.
  for (Adesk::Int32 expected : {3, 4, 4}) {
    f.readInt32(&i);
    EXPECT_EQ(i, expected);
  }
  // Each entry is a value followed by its point. They are read here only to move on; the full read
  // below checks them.
  for (int k = 0; k < 4; ++k) {
    double d = 0;
    AcGePoint3d p;
    f.readDouble(&d);
    f.readPoint3d(&p);
  }
  f.readInt32(&i);
  EXPECT_EQ(i, 1);
  Adesk::Boolean flag = Adesk::kTrue;
  f.readBoolean(&flag);
  f.readBoolean(&flag);
  double hatch = 0;
  f.readDouble(&hatch);
  EXPECT_EQ(hatch, 0.5);
  ads_binary chunk{};
  f.readBChunk(&chunk);
  // The filer allocates the chunk's buffer and hands it to the caller, who has to release it.
  acutDelBuffer(chunk.buf);
  f.readInt32(&i);
  EXPECT_EQ(i, 30071996);

  f.rewind();
  KRV_CFreeAreaLoad read;
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(read.getFixLoadValue(), 1);
  EXPECT_EQ(read.getLoadPntNb(), 4);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{1, 2, 3, 2}));
  EXPECT_EQ(read.getLoadPnt(2), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(read.getRefType(), 128);
  read.check();
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(FreeAreaLoadTest, DwgVersionsAttachedLoadsAndBadCounts)
{
  // Version 1: no hatch distance; old values divided and the corner derived again.
  plat::MemoryDwgFiler v1(AcDb::kCopyFiler, db);
  // With this type code a version 1 record holds values 1000 times larger. 1000, 2000, 3000 become
  // 1, 2, 3, and the stored 0 of corner 3 is replaced by the derived 2.
  writeRecord(v1, 1, 31, true, square(1000, 2000, 3000, 0));
  KRV_CFreeAreaLoad read;
  read.setLineDistance4Hatch(0.75);
  ASSERT_EQ(read.dwgInFields(&v1), Acad::eOk);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{1, 2, 3, 2}));
  plat::MemoryDwgFiler out(AcDb::kCopyFiler, db);
  ASSERT_EQ(read.dwgOutFields(&out), Acad::eOk);
  out.rewind();
  KRV_CFreeAreaLoad copy;
  ASSERT_EQ(copy.dwgInFields(&out), Acad::eOk);  // version 3 now: nothing divided again
  EXPECT_EQ(valuesOf(copy), (std::vector<double>{1, 2, 3, 2}));
  plat::MemoryDwgFiler v3(AcDb::kCopyFiler, db);
  // The same numbers under version 3 are neither divided nor derived: corner 3 keeps its 0, where
  // the plane would give 2000.
  writeRecord(v3, 3, 31, true, square(1000, 2000, 3000, 0));
  ASSERT_EQ(read.dwgInFields(&v3), Acad::eOk);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{1000, 2000, 3000, 0}));  // read as stored

  // An attached load read from DWG is uniform.
  plat::MemoryDwgFiler attached(AcDb::kCopyFiler, db);
  // The record's flags are both false, so the reader itself makes an attached load uniform. It
  // sets the flag only; the four different values survive, as the check after the refused read
  // shows.
  writeRecord(attached, 3, 10, false, square(1, 2, 3, 4));
  ASSERT_EQ(read.dwgInFields(&attached), Acad::eOk);
  EXPECT_EQ(read.getIsUdl(), 1);

  // Emptied first, so that a warning found afterwards could only come from the refused read.
  plat::messageSink().clear();
  plat::MemoryDwgFiler v4(AcDb::kCopyFiler, db);
  writeRecord(v4, 4, 10, true, square(5, 5, 5, 5));
  // A version newer than 3 is refused with the proxy status before the load changes: it still
  // holds the corners of the attached record.
  EXPECT_EQ(read.dwgInFields(&v4), Acad::eMakeMeProxy);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_FALSE(warned());

  // A length below zero or beyond the record fails the read.
  for (Adesk::Int32 n : {-4, 5, 1 << 29}) {
    SCOPED_TRACE(n);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    KRV_CFreeAreaLoad base;
    writeBasePart(f, base);
    f.writeInt32(3);
    // The stored count is right, which leaves the length after it as the only wrong field.
    f.writeInt32(4);
    f.writeInt32(n);
    for (const KRV_CLoadPnt& p : square(1, 2, 3, 4)) {
      f.writeDouble(p.m_dLoadValue);
      f.writePoint3d(p.point);
    }
    f.rewind();
    KRV_CFreeAreaLoad bad;
    // Equal values give 6 - 6 + 6 = 6 for the fixed corner, so the list is known exactly and any
    // trace of the failed read would show.
    bad.setLoadPntVec(square(6, 6, 6, 6));
    EXPECT_NE(bad.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(valuesOf(bad), (std::vector<double>{6, 6, 6, 6}));
  }
}

TEST_F(FreeAreaLoadTest, DxfRecordHasItsGroupsAndKeepsTheUniformFlagOfAnAttachedLoad)
{
  KRV_CFreeAreaLoad written;
  written.setLoadPntVec(square(1, 2, 3, 0));
  written.setIsFreeLoad(0);
  written.setLineDistance4Hatch(0.5);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  // After the marker come version, count and length, four pairs of value and point, the fixed
  // index, the two flags, the hatch distance, the reserved chunk and the end marker.
  EXPECT_EQ(codesFrom(items, L"KRV_CFreeAreaLoad"),
            (std::vector<int>{100, 90, 90, 90, 40, 10, 40, 10, 40, 10, 40, 10, 90, 290, 290, 40, 310, 90}));
  const std::size_t at = markerAt(items, L"KRV_CFreeAreaLoad");
  EXPECT_EQ(items[at + 1].value.integer, 3);
  EXPECT_EQ(items.back().value.integer, 30071996);

  items.pop_back();  // the reader stops before the end marker
  dxf.setItems(items);
  KRV_CFreeAreaLoad read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(read.getIsFreeLoad(), 0);
  // Unlike the binary reader, the DXF reader leaves an attached load's uniform flag as stored.
  EXPECT_EQ(read.getIsUdl(), 0);
  EXPECT_EQ(valuesOf(read), (std::vector<double>{1, 2, 3, 2}));
  EXPECT_EQ(read.getLoadPnt(3), AcGePoint3d(0, 1, 0));

  // One version past the newest known and one below zero; both end in the proxy status.
  for (std::int64_t version : {4, -1}) {
    std::vector<plat::DxfItem> refused = items;
    refused[at + 1].value.integer = version;
    dxf.setItems(refused);
    EXPECT_EQ(read.dxfInFields(&dxf), Acad::eMakeMeProxy);
  }
  // Eight groups from the marker on are the marker, three integers and two pairs of value and
  // point. The length is then set to 3, so the third entry is missing, and the load must keep the
  // four corners of its last good read.
  std::vector<plat::DxfItem> shortened(items.begin(), items.begin() + at + 8);
  shortened[at + 3].value.integer = 3;
  dxf.setItems(shortened);
  EXPECT_NE(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(read.getLoadPntVec().size(), 4u);
  std::vector<plat::DxfItem> unmarked = items;
  // The name of a sibling class: its groups look much alike, so only the marker tells the records
  // apart.
  unmarked[at].value.string = L"KRV_CFreeLineLoad";
  dxf.setItems(unmarked);
  EXPECT_EQ(read.dxfInFields(&dxf), Acad::eBadDxfSequence);
}

namespace {

// Reads into `to` the binary record `from` writes.
template <class Load>
void binaryCopy(const Load& from, Load& to, AcDbDatabase* db)
{
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  EXPECT_EQ(from.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  EXPECT_EQ(to.dwgInFields(&dwg), Acad::eOk);
}

// The uniform and polygon flags of a load read from its DXF record with both
// flag groups holding `stored`, and of its binary copy.
template <class Load>
std::vector<Adesk::Int32> flagsReadFrom(Adesk::Int64 stored, const wchar_t* subclass, AcDbDatabase* db)
{
  Load written;
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  EXPECT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  // Stays true once the marker is met, so flag groups of the base part before it keep their values
  // and only the two of the subclass are overwritten.
  bool inSubclass = false;
  for (plat::DxfItem& item : items) {
    inSubclass = inSubclass || (item.code == 100 && item.value.string == subclass);
    if (inSubclass && item.code == 290) item.value.integer = stored;
  }
  dxf.setItems(items);
  Load read, copy;
  EXPECT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  binaryCopy(read, copy, db);
  // The order is uniform then polygon, first for the load read from DXF and then for its binary
  // copy.
  return {read.getIsUdl(), read.getLoadIsPolygon(), copy.getIsUdl(), copy.getLoadIsPolygon()};
}

}  // namespace

TEST_F(FreeAreaLoadTest, DxfFlagsAreZeroOrOneWhateverIntegerTheirGroupsHold)
{
  for (const Adesk::Int64 stored : {2, -3, 1}) {
    SCOPED_TRACE(stored);
    // The round brackets build four elements of value 1; braces would build the two elements 4 and
    // 1. The copy is included because the binary record holds the flags as booleans.
    EXPECT_EQ(flagsReadFrom<KRV_CFreeAreaLoad>(stored, L"KRV_CFreeAreaLoad", db), std::vector<Adesk::Int32>(4, 1));
    EXPECT_EQ(flagsReadFrom<KRV_CFreeLineLoad>(stored, L"KRV_CFreeLineLoad", db), std::vector<Adesk::Int32>(4, 1));
  }
  // This relies on a new load being free: for an attached one the binary copy would come back
  // uniform.
  EXPECT_EQ(flagsReadFrom<KRV_CFreeAreaLoad>(0, L"KRV_CFreeAreaLoad", db), std::vector<Adesk::Int32>(4, 0));
}

TEST_F(FreeAreaLoadTest, AnAttachedLoadBecomesUniformOnItsFirstBinaryCopyOnly)
{
  // DXF keeps the stored flag of an attached load, the binary reader sets
  // it; a second copy in either format changes nothing more.
  KRV_CFreeAreaLoad written;
  written.setLoadPntVec(square(1, 2, 3, 0));
  written.setIsFreeLoad(0);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  // The filer is at its end after writing and has to go back to the start before it is read.
  dxf.rewindFiler();
  KRV_CFreeAreaLoad fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fromDxf.getIsUdl(), 0);
  KRV_CFreeAreaLoad once, twice, again;
  binaryCopy(fromDxf, once, db);
  binaryCopy(once, twice, db);
  plat::MemoryDxfFiler back(AcDb::kBagFiler, db);
  // By now the flag is really stored as 1, so the DXF record carries it and the last read gives 1
  // without any rule for attached loads.
  ASSERT_EQ(twice.dxfOutFields(&back), Acad::eOk);
  back.rewindFiler();
  ASSERT_EQ(again.dxfInFields(&back), Acad::eOk);
  EXPECT_EQ(once.getIsUdl(), 1);
  EXPECT_EQ(twice.getIsUdl(), 1);
  EXPECT_EQ(again.getIsUdl(), 1);
  EXPECT_EQ(valuesOf(again), valuesOf(once));
}

TEST_F(FreeAreaLoadTest, GripsOnEveryCornerTransformOnlyWhileFree)
{
  KRV_CFreeAreaLoad load;
  load.setLoadPntVec(square(1, 2, 3, 0));
  // Grips, stretch points and snap points of the area load are given for an attached load too;
  // only the transformation depends on the free state.
  load.setIsFreeLoad(0);
  AcGePoint3dArray grips, stretch, snaps;
  AcDbIntArray modes, ids;
  EXPECT_EQ(load.getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(load.getStretchPoints(stretch), Acad::eOk);
  EXPECT_EQ(load.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
            Acad::eOk);
  EXPECT_EQ(grips.length(), 4);
  EXPECT_EQ(stretch.length(), 4);
  EXPECT_EQ(snaps.length(), 4);
  const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1));
  // An attached load answers eOk although it does not move, so the status alone does not tell
  // whether the transformation was applied.
  EXPECT_EQ(load.transformBy(shift), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(0), AcGePoint3d(0, 0, 0));
  load.setIsFreeLoad(1);
  EXPECT_EQ(load.transformBy(shift), Acad::eOk);
  EXPECT_EQ(load.getLoadPnt(0), AcGePoint3d(0, 0, 1));
  EXPECT_EQ(valuesOf(load), (std::vector<double>{1, 2, 3, 2}));
}

TEST_F(FreeAreaLoadTest, RangeCheckAndPropertyCopy)
{
  KRV_CFreeAreaLoad load;
  // 64 lies past the allowed number of points, and 4 in the next line is the first index past the
  // fixed corner's range. Neither setter objects; check() reports both, the count first.
  load.setLoadPntNb(64);
  load.setFixLoadValue(4);
  load.check();
  std::vector<std::wstring> raised;
  for (const auto& a : AssertionRecorder::raised()) raised.push_back(a.expression);
  EXPECT_EQ(raised, (std::vector<std::wstring>{L"m_iLoadPntNb >= 0 && m_iLoadPntNb <= MAXFREELOADPNTNB",
                                               L"m_iFixLoadValue >=0 && m_iFixLoadValue < 4"}));
  // Attached: the count only below zero, the fixed index not at all.
  AssertionRecorder::raised().clear();
  // The same 64 and 4 are still in the load, but for an attached one they raise nothing.
  load.setIsFreeLoad(0);
  load.check();
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  load.setLoadPntNb(-1);
  load.check();
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"m_iLoadPntNb >= 0");

  KRV_CFreeAreaLoad source;
  source.setLoadCase(6);
  // The values fit either index: corner 0 derives as 2 - 3 + 2 = 1 and corner 3 as 1 - 2 + 3 = 2.
  // The target can thus keep its own index 3, which is not copied, and still hold the same values.
  source.setFixLoadValue(0);
  source.setLoadPntVec(square(1, 2, 3, 2));
  source.setLineDistance4Hatch(0.3);
  KRV_CFreeAreaLoad target;
  target.copyPropertiesFrom(source);
  EXPECT_EQ(target.getLoadcase(), 6);
  EXPECT_EQ(target.getFixLoadValue(), 3);
  EXPECT_EQ(target.getLoadPntNb(), 4);
  EXPECT_EQ(valuesOf(target), valuesOf(source));
}

// The stored point count and polygon flag of the line and area loads, and
// the simple-representation flag of every free load, are plain values: the
// setters neither mark the load modified nor record undo, the flag comes
// back as the 32-bit value it is stored in.
TEST_F(FreeAreaLoadTest, PlainValueSettersLeaveTheLoadUnmodified)
{
  // Checked at compile time, so a getter changed to return bool would stop the build.
  static_assert(std::is_same_v<decltype(std::declval<const KRV_CFreeLoad&>().getbSimpleRep()), Adesk::Int32>);
  auto check = [&](auto* load) {
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    // The load becomes part of the database here, which owns it from then on; that is why the
    // callers below pass a plain new and do not delete it.
    ASSERT_EQ(space->appendAcDbEntity(id, load), Acad::eOk);
    space->close();
    // Closed and opened again, so that the modified state seen below belongs to this opening and
    // not to the creation of the load.
    load->close();
    using Load = std::remove_pointer_t<decltype(load)>;
    Load* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
    open->setLoadPntNb(7);
    open->setLoadIsPolygon(1);
    EXPECT_FALSE(open->isModified());
    EXPECT_EQ(open->getLoadPntNb(), 7);
    EXPECT_EQ(open->getLoadIsPolygon(), 1);
    open->setbSimpleRep(true);
    EXPECT_EQ(open->getbSimpleRep(), 1);
    open->close();
  };
  check(new KRV_CFreeAreaLoad);
  check(new KRV_CFreeLineLoad);
}
