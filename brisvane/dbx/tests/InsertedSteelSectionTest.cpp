// The inserted steel section: the thick and thin representations drawn
// from the record's sub-records under the placement matrix, snap points,
// the shaded region, construction with bulges, transformation and the
// record through the binary filer.
#include "PartsTestSupport.h"

#include "KRV_YqxinsertedSteelSection.h"

#include "filer/gedwgio.h"
#include "ge/gemat3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace partstest;

namespace {

class InsertedSteelSectionTest : public PartsDbTest {};

// The two type texts are matched exactly: the first one in lower case already draws nothing and
// gives no snap points.
const wchar_t* const kThick = L"StahlprofilDick";
const wchar_t* const kThin = L"StahlprofilD\u00fcnn";

// One sub-record before it is laid out in bytes: the type goes to byte 0, the flags to byte 8 and
// each float to the byte offset paired with it. The size is the whole length, type included, and
// has to be at least 4 because the type is copied unconditionally.
struct Sub {
  std::int32_t type;
  std::vector<std::pair<std::size_t, float>> floats;
  std::uint32_t flags = 0;
  std::size_t size = 40;
};

// A vertex is type 101 with x at byte 16 and y at byte 20; its 24 bytes end right behind y.
Sub vertex(float x, float y, std::uint32_t flags = 0) { return {101, {{16, x}, {20, y}}, flags, 24}; }

// The record: the count, then each sub-record with its length.
krv::Blob steelRecord(const std::vector<Sub>& subs)
{
  std::string out;
  // Appends the four bytes of the value as they lie in memory. A record of one vertex thus has 4
  // bytes of count, 4 of length and 24 of content, 32 in all.
  auto word = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  word(static_cast<std::uint32_t>(subs.size()));
  for (const Sub& s : subs) {
    // Zeros first, so that a field no case sets reads as 0 and not as leftover memory.
    std::string bytes(s.size, '\0');
    std::memcpy(&bytes[0], &s.type, 4);
    // Sub-records of 4 or 8 bytes end before the flags would, so they are built without them. The
    // floats are guarded the same way: offset 16 in a sub-record of 4 bytes is left out instead of
    // written past the end.
    if (s.size >= 12) std::memcpy(&bytes[8], &s.flags, 4);
    for (const auto& f : s.floats)
      if (f.first + 4 <= s.size) std::memcpy(&bytes[f.first], &f.second, 4);
    word(static_cast<std::uint32_t>(bytes.size()));
    out += bytes;
  }
  return krv::Blob(out.data(), out.size());
}

// Builds a section whose own outline is a rectangle of 2 by 1 with straight sides, while the given
// sub-records form its record. The two are independent, which lets a test tell which of them was
// drawn. The caller owns the result until it is appended to the database or put under a smart
// pointer.
KRV_YqxinsertedSteelSection* section(const std::vector<Sub>& subs, const wchar_t* type,
                                     const AcGeMatrix3d& placement = AcGeMatrix3d())
{
  AcArray<AcGePoint2d> outline;
  AcArray<AcGePoint3d> bulges;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(2, 0), AcGePoint2d(2, 1), AcGePoint2d(0, 1)}) {
    outline.append(p);
    bulges.append(AcGePoint3d::kOrigin);
  }
  auto* s = new KRV_YqxinsertedSteelSection(outline, bulges, 0, 0, 3);
  krv::Blob record = steelRecord(subs);
  s->setBlob(record);
  s->setSteelSectionType(type);
  s->setTransformation(placement);
  return s;
}

// The corner points of the drawn lines, in drawing order.
std::vector<AcGePoint3d> lineEnds(const plat::gi::DisplayList& list)
{
  std::vector<AcGePoint3d> out;
  // Only polylines count, arcs are left out. The points of all polylines run on without a
  // separator, so a corner shared by two of them appears twice.
  for (const auto& pl : primitives<plat::gi::Polyline>(list)) out.insert(out.end(), pl.points.begin(), pl.points.end());
  return out;
}

}  // namespace

// Each case draws one outline and compares in both directions: every drawn point has to be an
// expected corner, and every expected corner has to be drawn. The first direction catches points
// that should have been dropped, the second catches missing ones.
TEST_F(InsertedSteelSectionTest, OutlinesEndAtTheirFlagOrTheirFirstPoint)
{
  const AcGeMatrix3d placement = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
  struct Case {
    const char* what;
    std::vector<Sub> subs;
    std::vector<AcGePoint3d> corners;  // of the one outline drawn, record coordinates
  };
  // In the first case the vertex (5,5) with flag 128 ends the outline but is no corner itself. In
  // the second the repeated (0,0) directly behind the start does not close it, the later one does,
  // and (7,7) and (8,8) behind it start an outline that never ends and is not drawn. In the third
  // the foreign types 99 and 100 neither break the outline nor add points.
  const Case cases[] = {
      {"flag 128 on the last vertex", {vertex(0, 0), vertex(1, 0), vertex(1, 1), vertex(5, 5, 128 + 256)},
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
      {"closed by the first point; a second vertex on the first goes on",
       {vertex(0, 0), vertex(0, 0), vertex(1, 0), vertex(1, 1), vertex(0, 0), vertex(7, 7), vertex(8, 8)},
       {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
      {"other sub-records between vertices",
       {vertex(0, 0), {99, {}, 0, 8}, vertex(2, 0), vertex(2, 2), {100, {{16, 9}, {20, 9}}, 0, 4}, vertex(0, 0)},
       {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}},
  };
  for (const Case& c : cases) {
    const auto list = draw(append(section(c.subs, kThick, placement)));
    std::vector<AcGePoint3d> ends = lineEnds(list);
    // With no points at all the next loop would pass without checking anything.
    ASSERT_FALSE(ends.empty()) << c.what;
    for (const AcGePoint3d& p : ends) {
      bool known = false;
      // The corners are in record coordinates, so the placement's shift of 10 in x is added before
      // comparing.
      for (const AcGePoint3d& q : c.corners) known = known || p.isEqualTo(q + AcGeVector3d(10, 0, 0));
      EXPECT_TRUE(known) << c.what << " (" << p.x << "," << p.y << ")";
    }
    for (const AcGePoint3d& q : c.corners) {
      bool drawn = false;
      for (const AcGePoint3d& p : ends) drawn = drawn || p.isEqualTo(q + AcGeVector3d(10, 0, 0));
      EXPECT_TRUE(drawn) << c.what;
    }
    for (const auto& e : list) EXPECT_EQ(e.traits.color.colorIndex(), 1) << c.what;
  }
}

// Type 100 gives a small circle with a cross of two lines, type 102 a circle whose radius is the
// float at byte 24.
TEST_F(InsertedSteelSectionTest, CentreMarksAndCircles)
{
  const std::vector<Sub> subs = {{100, {{16, 1}, {20, 2}}, 0, 24}, {102, {{16, 4}, {20, 0}, {24, 0.5f}}, 0, 28},
                                 {102, {{16, 4}}, 0, 20}};  // too short for its radius: skipped
  // Without companion: radius as stored, symbol size 1.
  auto list = draw(append(section(subs, kThick)));
  auto arcs = primitives<plat::gi::Arc>(list);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].center, AcGePoint3d(1, 2, 0));
  // At symbol size 1 the mark's circle has radius 0.15 and each line of the cross is 0.3 long.
  // Around the centre (1,2) the first line therefore starts at x = 1 - 0.15 = 0.85.
  EXPECT_NEAR(arcs[0].major.length(), 0.15, 1e-12);
  EXPECT_NEAR(arcs[1].major.length(), 0.5, 1e-12);
  const auto cross = lineEnds(list);
  ASSERT_EQ(cross.size(), 4u);
  EXPECT_NEAR(cross[0].distanceTo(cross[1]), 0.3, 1e-12);
  EXPECT_NEAR(cross[2].distanceTo(cross[3]), 0.3, 1e-12);
  EXPECT_TRUE(cross[0].isEqualTo(AcGePoint3d(0.85, 2, 0)));
  // The companion's length factor divides the circle's radius.
  Companion companion;
  // The companion may only come to life after the first drawing, which checks the radius as
  // stored. Now the stored 0.5 becomes 0.5 / 2 = 0.25.
  companion.lengthFactor = 2;
  arcs = primitives<plat::gi::Arc>(draw(append(section(subs, kThick))));
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_NEAR(arcs[1].major.length(), 0.25, 1e-12);
}

TEST_F(InsertedSteelSectionTest, TypeTextChoosesTheRepresentation)
{
  // Holds a finished outline as well as a plate, so that either representation would have
  // something to draw. An empty drawing can then only come from the type text.
  const std::vector<Sub> subs = {vertex(0, 0), vertex(1, 0), vertex(1, 1, 128),
                                 {103, {{16, 0}, {20, 0}, {24, 4}, {28, 0}, {32, 0.2f}}, 0, 88}};
  for (const wchar_t* other : {L"stahlprofildick", L""}) {
    const AcDbObjectId id = append(section(subs, other));
    EXPECT_TRUE(draw(id).empty());
    Opened<KRV_YqxinsertedSteelSection> s(id, AcDb::kForRead);
    AcGePoint3dArray points;
    AcDbIntArray ids;
    // An unknown type is no error for the snap query: it reports success and adds no points.
    EXPECT_EQ(s->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points, ids,
                                AcGeMatrix3d()),
              Acad::eOk);
    EXPECT_EQ(points.length(), 0);
  }
  // Thin: the plate as a panel rectangle 0.2 wide, placed by the matrix.
  const AcGeMatrix3d placement = AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0));
  const auto drawn = outlines(draw(append(section(subs, kThin, placement))), 5);
  ASSERT_EQ(drawn.size(), 1u);
  // The plate runs from (0,0) to (4,0) with width 0.2, half of it on each side of the axis. Moved
  // up by 5 its long sides lie at y = 4.9 and 5.1. The first corner is repeated at the end, hence
  // five points.
  EXPECT_TRUE(samePoints(drawn[0], {{0, 4.9, 0}, {4, 4.9, 0}, {4, 5.1, 0}, {0, 5.1, 0}, {0, 4.9, 0}}));
}

TEST_F(InsertedSteelSectionTest, ThinPlatesAreTheirPanelsWorldDrawingInColourOne)
{
  // Two plates under a placement that turns and moves them; the section's
  // own colour is not 1.
  const AcGeMatrix3d placement = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)) *
                                 AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  // The first plate runs from (0,0) to (4,0) with width 0.2, the second from (0,1) to (0,3) with
  // width 0.4. The vertex between them belongs to the thick form and must leave no trace here.
  const std::vector<Sub> subs = {{103, {{16, 0}, {20, 0}, {24, 4}, {28, 0}, {32, 0.2f}}, 0, 88},
                                 vertex(9, 9),
                                 {103, {{16, 0}, {20, 1}, {24, 0}, {28, 3}, {32, 0.4f}}, 0, 88}};
  KRV_YqxinsertedSteelSection* s = section(subs, kThin, placement);
  s->setColorIndex(5);
  Companion companion;  // the panels' world-draw preparation is called
  const auto list = draw(append(s));
  EXPECT_EQ(raised(L"db"), 0);
  ASSERT_FALSE(list.empty());
  for (const auto& e : list) {
    EXPECT_EQ(e.traits.color.colorIndex(), 1);
    EXPECT_EQ(e.viewport, -1);
  }
  // Two panels at two calls each make 4; the vertex adds none.
  EXPECT_EQ(companion.worldDraws, 4);  // twice for each panel
  const auto drawn = outlines(list, 5);
  ASSERT_EQ(drawn.size(), 2u);
  // The right factor of the placement acts first, so a point is turned and then moved: (x, y)
  // becomes (10 - y, x). The corner (0, -0.1) of the first plate lands on (10.1, 0), and the
  // second plate's start (0, 1) on (9, 0), with 0.2 to either side.
  EXPECT_TRUE(samePoints(drawn[0], {{10.1, 0, 0}, {10.1, 4, 0}, {9.9, 4, 0}, {9.9, 0, 0}, {10.1, 0, 0}}));
  EXPECT_TRUE(samePoints(drawn[1], {{9, 0.2, 0}, {7, 0.2, 0}, {7, -0.2, 0}, {9, -0.2, 0}, {9, 0.2, 0}}));
}

TEST_F(InsertedSteelSectionTest, SnapPointsOfOutlinesAndPlates)
{
  const AcGeMatrix3d placement = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
  // The outline of the first three vertices is ended by its flag. The vertex (3,3) starts another
  // one that is never finished and must not offer a snap point.
  const std::vector<Sub> subs = {vertex(0, 0), vertex(1, 0), vertex(1, 1, 128), vertex(3, 3),
                                 {103, {{16, 0}, {20, 0}, {24, 4}, {28, 0}, {32, 0.2f}}, 0, 88}};
  for (const wchar_t* type : {kThick, kThin}) {
    const AcDbObjectId id = append(section(subs, type, placement));
    Opened<KRV_YqxinsertedSteelSection> s(id, AcDb::kForRead);
    AcGePoint3dArray points;
    AcDbIntArray ids;
    EXPECT_EQ(s->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points, ids,
                                AcGeMatrix3d()),
              Acad::eOk);
    ASSERT_FALSE(points.isEmpty());
    bool plateEnd = false, outlineCorner = false, leftover = false;
    for (const AcGePoint3d& p : points) {
      // The probes are record points moved by 10 in x: the plate's end (4,0), the outline's corner
      // (1,0) and the unfinished vertex (3,3).
      plateEnd = plateEnd || p.isEqualTo(AcGePoint3d(14, 0, 0));
      outlineCorner = outlineCorner || p.isEqualTo(AcGePoint3d(11, 0, 0));
      leftover = leftover || p.isEqualTo(AcGePoint3d(13, 3, 0));
    }
    // Comparing the pointers is enough, as the loop runs over these same two constants. Each type
    // offers the points of its own representation and none of the other's.
    EXPECT_EQ(plateEnd, type == kThin);
    EXPECT_EQ(outlineCorner, type == kThick);
    EXPECT_FALSE(leftover);
  }
}

TEST_F(InsertedSteelSectionTest, ShadedThickProfileIsItsOwnOutlineRegion)
{
  const AcDbObjectId global = material(L"Global");
  // The record is empty, so whatever the shaded display shows has to come from the section's own
  // rectangle.
  const AcDbObjectId id = append(section({}, kThick, AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0))));
  const auto shaded = draw(id, kAcGiShadedDisplay);
  ASSERT_FALSE(shaded.empty());
  for (const auto& e : shaded) EXPECT_EQ(e.traits.material, global);
  const auto ends = lineEnds(shaded);
  ASSERT_FALSE(ends.empty());
  // Moved up by 3, the rectangle covers y from 3 to 4. Drawn without the placement it would start
  // at y = 0 and fail here.
  for (const AcGePoint3d& p : ends) EXPECT_GE(p.y, 3.0 - 1e-9);
  EXPECT_TRUE(draw(id).empty());  // wireframe: nothing from an empty record
}

TEST_F(InsertedSteelSectionTest, BulgesAboveTheThresholdMakeArcs)
{
  AcArray<AcGePoint2d> outline;
  AcArray<AcGePoint3d> bulges;
  outline.append(AcGePoint2d(0, 0));
  outline.append(AcGePoint2d(2, 0));
  outline.append(AcGePoint2d(2, 2));
  // Only z carries the bulge. The value 1e-5 still counts as straight, -0.5 makes an arc in spite
  // of its sign, and the 7s in x and y of the last point are ignored.
  bulges.append(AcGePoint3d(0, 0, 1e-5));
  bulges.append(AcGePoint3d(0, 0, -0.5));
  bulges.append(AcGePoint3d(7, 7, 0));
  KRV_YqxinsertedSteelSection s(outline, bulges, 1, 2, 3);
  // Three points give three segments because the outline is closed: the last one leads from (2,2)
  // back to (0,0).
  ASSERT_EQ(s.getSegmentCount(), 3u);
  EXPECT_EQ(s.getSegmentTypeAt(0), s.getSegmentTypeAt(2));
  EXPECT_NE(s.getSegmentTypeAt(1), s.getSegmentTypeAt(0));
  EXPECT_TRUE(s.isClosed());
}

TEST_F(InsertedSteelSectionTest, TransformMovesThePlacementNotTheOutline)
{
  // The section never enters a database, so the test has to delete it itself.
  std::unique_ptr<KRV_YqxinsertedSteelSection> s(section({}, kThick));
  s->setInsertionPoint(AcGePoint3d(1, 0, 0));
  s->setRotation(0.25);
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
  ASSERT_EQ(s->transformBy(turn), Acad::eOk);
  ASSERT_EQ(s->transformBy(shift), Acad::eOk);
  // Each transformation is multiplied on from the left, so the later one acts last. The insertion
  // point (1,0) is first turned to (0,1) and then moved to (5,1); the rotation grows by the
  // quarter turn only, since a shift adds no angle.
  EXPECT_TRUE(s->getTransformation().isEqualTo(shift * turn));
  EXPECT_TRUE(s->getInsertionPoint().isEqualTo(AcGePoint3d(5, 1, 0)));
  EXPECT_NEAR(s->getRotation(), 0.25 + M_PI / 2, 1e-12);
  // The outline stays in its own coordinates; only the placement around it has changed.
  EXPECT_EQ(s->startPoint(), AcGePoint3d(0, 0, 0));
}

TEST_F(InsertedSteelSectionTest, RecordRoundTripAndOlderOrNewerForms)
{
  std::unique_ptr<KRV_YqxinsertedSteelSection> s(section({vertex(0, 0), vertex(1, 0)}, kThin));
  s->setTransformation(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));
  // All the numbers differ from each other, so two fields filed in swapped order would show.
  s->setSubElemIndex(8);
  s->setConstructionStageBirth(4);
  s->setConstructionStageDeath(9);
  s->setSteelSectionTitle(L"HEB 300");
  s->setRotation(1.25);
  s->setInsertionPoint(AcGePoint3d(7, 8, 9));
  KRV_YqxinsertedSteelSection read;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(roundTrip(*s, read, filer), Acad::eOk);
  EXPECT_EQ(bytesOf(read.getBlob()), bytesOf(s->getBlob()));
  EXPECT_TRUE(read.getTransformation().isEqualTo(s->getTransformation()));
  EXPECT_EQ(read.getSubElemIndex(), 8);
  EXPECT_EQ(read.getConstructionStageBirth(), 4);
  EXPECT_EQ(read.getConstructionStageDeath(), 9);
  EXPECT_EQ(read.getSteelSectionType(), CString(kThin));
  EXPECT_EQ(read.getSteelSectionTitle(), CString(L"HEB 300"));
  EXPECT_EQ(read.getRotation(), 1.25);
  EXPECT_EQ(read.getInsertionPoint(), AcGePoint3d(7, 8, 9));
  EXPECT_EQ(read.getSegmentCount(), 4u);

  // Written up to the title, then another marker or a newer version.
  auto head = [&](plat::MemoryDwgFiler& f) {
    // The qualified call files just the curve's part and bypasses the section's override, which
    // would write the complete record. What follows must keep the order in which the section
    // reads: record, transformation, three integers, type and title.
    ASSERT_EQ(s->krv::geom::KRV_SegmentedCurve::dwgOutFields(&f), Acad::eOk);
    krv::Blob().dwgOut(&f);
    AcGeDwgIO::outFields(&f, AcGeMatrix3d());
    for (Adesk::Int32 v : {1, 2, 3}) f.writeInt32(v);
    f.writeString(L"StahlprofilDick");
    f.writeString(L"T");
  };
  plat::MemoryDwgFiler older, newer;
  head(older);
  older.writeInt32(123456789);
  head(newer);
  // This marker announces a version number, and behind it come the rotation and the insertion
  // point. The marker of the older form ends the record at once.
  newer.writeInt32(123456788);
  newer.writeInt32(111);
  newer.writeDouble(0.5);
  newer.writePoint3d(AcGePoint3d(1, 1, 1));
  older.rewind();
  newer.rewind();
  KRV_YqxinsertedSteelSection a, b;
  // Set beforehand to show that reading the older form, which has no rotation, leaves the present
  // value alone.
  a.setRotation(2.0);
  EXPECT_EQ(a.dwgInFields(&older), Acad::eOk);
  EXPECT_EQ(a.getRotation(), 2.0);
  EXPECT_EQ(a.getSteelSectionTitle(), CString(L"T"));
  EXPECT_EQ(b.dwgInFields(&newer), Acad::eOk);
  EXPECT_EQ(b.getRotation(), 0.5);
  EXPECT_EQ(b.getInsertionPoint(), AcGePoint3d(1, 1, 1));
}

// A filer refusing to write a block of the given size.
class BytesRefused : public plat::MemoryDwgFiler {
public:
  explicit BytesRefused(Adesk::UIntPtr size) : m_size(size) {}
  Acad::ErrorStatus writeBytes(const void* data, Adesk::UIntPtr size) override
  {
    // Only the size decides, so any earlier block of the same length would be refused as well.
    // Every other block is filed as usual.
    return size == m_size ? Acad::eInvalidInput : plat::MemoryDwgFiler::writeBytes(data, size);
  }

private:
  Adesk::UIntPtr m_size;
};

// A field that fails ends the filing with one check, of the section's source:
// the record's count and bytes as any other field.
TEST_F(InsertedSteelSectionTest, AFailedFieldEndsTheFilingWithOneCheckOfItsSource)
{
  std::unique_ptr<KRV_YqxinsertedSteelSection> s(section({vertex(0, 0), vertex(1, 0)}, kThin));
  // The record read up to the given point, nothing behind.
  auto cut = [&](int upTo) {
    auto filer = std::make_unique<plat::MemoryDwgFiler>();
    EXPECT_EQ(s->krv::geom::KRV_SegmentedCurve::dwgOutFields(filer.get()), Acad::eOk);
    if (upTo == 1) filer->writeUInt32(8);  // a count without its bytes
    if (upTo == 2) {                       // fewer bytes than the count
      filer->writeUInt32(8);
      filer->writeBytes("1234", 4);
    }
    if (upTo == 3) {  // up to the transformation
      krv::Blob().dwgOut(filer.get());
      AcGeDwgIO::outFields(filer.get(), AcGeMatrix3d());
    }
    filer->rewind();
    return filer;
  };
  // In the reading cases the filer is a temporary, which lives until the end of the full
  // expression and so outlasts the read. The writing case refuses the record's block, here 4 + 2 *
  // (4 + 24) = 60 bytes.
  const struct {
    const char* name;
    std::function<Acad::ErrorStatus()> run;
  } cases[] = {
      {"no count", [&] { KRV_YqxinsertedSteelSection read; return read.dwgInFields(cut(0).get()); }},
      {"no bytes", [&] { KRV_YqxinsertedSteelSection read; return read.dwgInFields(cut(1).get()); }},
      {"too few bytes", [&] { KRV_YqxinsertedSteelSection read; return read.dwgInFields(cut(2).get()); }},
      {"no sub-element index", [&] { KRV_YqxinsertedSteelSection read; return read.dwgInFields(cut(3).get()); }},
      {"bytes not written", [&] { BytesRefused f(s->getBlob().len); return s->dwgOutFields(&f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded assertions outlast a case; without clearing, the count of one would include
    // those of the cases before.
    AssertionRecorder::raised().clear();
    EXPECT_NE(c.run(), Acad::eOk);
    EXPECT_EQ(raised(L"es == es2"), 1);
    for (const RecordedAssertion& a : AssertionRecorder::raised())
      if (a.expression == L"es == es2") {
        EXPECT_EQ(a.file, "brisvane/dbx/BrisvaneInsertedSteelSectionDbx");
        EXPECT_GT(a.line, 0);
        EXPECT_EQ(a.values.at(L"expression"), L"errorStatus");
      }
  }
}
