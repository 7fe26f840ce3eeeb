#include "krvb_stirrup.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbreactor.h"
#include "db/dbsymtb.h"
#include "ge/gepnt2d.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Shape = KRV_CNBEnums::ShapeForm;

constexpr int kIn = 50;      // mode handed in
constexpr int kLegIn = 60;   // leg handed in
constexpr int kSame = -999;  // expected: the value handed in

// ---- dimension number to segment

struct MapRow {
  int code;
  int dim;
  int mode;  // kSame: left as handed in
  int leg;   // kSame: left as handed in
  bool rotate;
};

// Per shape code, every dimension the shapes map and the neighbours they
// do not map.
const MapRow kMapRows[] = {
    // B1
    {0, 0, 0, 1, false}, {0, 1, 1, 2, false}, {0, 2, kSame, kSame, false}, {0, -1, kSame, kSame, false},
    // B2 and code 36 alike; code 31 shares a text with 36 but maps nothing
    {1, 0, 2, 2, false}, {1, 1, kSame, kSame, false}, {36, 0, 2, 2, false}, {36, 1, kSame, kSame, false},
    {31, 0, kSame, kSame, false},
    // B3: dims above 3 (and below 0) count down from the mode handed in
    {2, 0, 1, 1, false}, {2, 1, 0, 1, false}, {2, 2, 1, 1, false}, {2, 3, 3, 1, false},
    {2, 4, kIn - 1, 1, false}, {2, -1, kIn - 1, 1, false},
    // C1 and "15"
    {3, 1, kSame, kSame, false}, {3, 2, 1, 0, false}, {3, 3, 2, 0, false}, {3, 4, kSame, kSame, false},
    {27, 2, 1, 0, false}, {27, 3, 2, 0, false}, {27, 0, kSame, kSame, false},
    // C2 and "26"
    {4, 2, kSame, kSame, false}, {4, 3, 1, 0, false}, {4, 4, 2, 0, false}, {4, 5, kSame, kSame, false},
    {30, 3, 1, 0, false}, {30, 4, 2, 0, false},
    // C3 and "46"
    {5, 4, kSame, kSame, false}, {5, 5, 1, 0, false}, {5, 6, 2, 0, false}, {5, 7, 3, 0, false},
    {5, 8, 4, 2, false}, {5, 9, 5, 5, false}, {5, 10, kSame, kSame, false},
    {35, 5, 1, 0, false}, {35, 8, 4, 2, false}, {35, 9, 5, 5, false}, {35, 0, kSame, kSame, false},
    // D1: every dimension on segment 0
    {6, 0, 0, 0, false}, {6, 7, 0, 0, false}, {6, -3, 0, 0, false},
    // E2
    {7, 0, 0, 0, false}, {7, 1, 2, 2, false}, {7, 2, 1, 1, false}, {7, 3, 2, 2, false}, {7, 9, 3, 3, false},
    {7, -1, 3, 3, false},
    // D2
    {11, 0, 2, 2, false}, {11, 1, 1, 1, false}, {11, 2, 4, 4, false}, {11, 3, kSame, kSame, false},
    // E3: dimension 0 is turned
    {13, 0, 1, 1, true}, {13, 1, 3, 3, false}, {13, 3, 5, 5, false}, {13, -1, kSame, kSame, false},
    // D3a: only dimension 2 is turned
    {16, 2, kSame, kSame, true}, {16, 1, kSame, kSame, false}, {16, 3, kSame, kSame, false},
    // shapes the mapping leaves alone, also codes outside the catalogue
    {8, 0, kSame, kSame, false}, {14, 1, kSame, kSame, false}, {15, 2, kSame, kSame, false},
    {40, 0, kSame, kSame, false}, {41, 0, kSame, kSame, false}, {-1, 0, kSame, kSame, false},
};

TEST(StirrupGeometry, SetIndexRotateMapsDimensionsPerShape)
{
  for (const MapRow& row : kMapRows) {
    for (bool rotateIn : {false, true}) {
      int mode = kIn;
      int leg = kLegIn;
      bool rotate = rotateIn;
      setIndexRotate(static_cast<Shape>(row.code), row.dim, mode, leg, rotate);
      EXPECT_EQ(mode, row.mode == kSame ? kIn : row.mode) << "code " << row.code << " dim " << row.dim;
      EXPECT_EQ(leg, row.leg == kSame ? kLegIn : row.leg) << "code " << row.code << " dim " << row.dim;
      // Never cleared: a rotate handed in stays.
      EXPECT_EQ(rotate, rotateIn || row.rotate) << "code " << row.code << " dim " << row.dim;
    }
  }
}

// How callers call it: mode and leg start as the dimension number.
TEST(StirrupGeometry, SetIndexRotateAsCallersUseIt)
{
  int mode = 5;
  int leg = 5;
  bool rotate = false;
  setIndexRotate(KRV_CNBEnums::kB3, 5, mode, leg, rotate);
  EXPECT_EQ(mode, 4);
  EXPECT_EQ(leg, 1);
  EXPECT_FALSE(rotate);

  mode = leg = 3;
  setIndexRotate(KRV_CNBEnums::kE3, 3, mode, leg, rotate);
  EXPECT_EQ(mode, 5);
  EXPECT_EQ(leg, 5);
}

// ---- conversion of old offsets

struct GraphicsWatch : AcDbEntityReactor {
  int count = 0;
  void modifiedGraphics(const AcDbEntity*) override { ++count; }
};

class OldDimTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }

  // A polyline of the given vertices in model space, closed again.
  AcDbObjectId addPolyline(const std::vector<AcGePoint2d>& points, const AcGeVector3d& normal = AcGeVector3d::kZAxis)
  {
    auto* pline = new AcDbPolyline();
    for (unsigned int i = 0; i < points.size(); ++i) pline->addVertexAt(i, points[i]);
    pline->setNormal(normal);
    AcDbBlockTableRecord* space = nullptr;
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    space = AcDbBlockTableRecord::cast(obj);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, pline), Acad::eOk);
    pline->close();
    space->close();
    return id;
  }

  // Converts dims for the polyline as the queue of views read from an older
  // drawing does: through the view's pointer, kept after its reader closed it.
  void convert(AcDbObjectId id, double scale, Shape code, std::vector<KRV_CDimValues>& dims)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    obj->close();
    krvCorrOldDim(AcDbPolyline::cast(obj), scale, code, dims);
  }

  static std::vector<KRV_CDimValues> dimsOf(const std::vector<AcGeVector3d>& offsets)
  {
    std::vector<KRV_CDimValues> dims;
    for (const AcGeVector3d& v : offsets) {
      KRV_CDimValues d;
      d.m_DimOffset = v;
      d.m_DimVisible = 0;
      dims.push_back(d);
    }
    return dims;
  }

  static void expectOffsets(const std::vector<KRV_CDimValues>& dims, const std::vector<AcGeVector3d>& expected,
                            const char* what)
  {
    ASSERT_EQ(dims.size(), expected.size()) << what;
    for (std::size_t i = 0; i < dims.size(); ++i) {
      EXPECT_NEAR(dims[i].m_DimOffset.x, expected[i].x, 1e-12) << what << " entry " << i;
      EXPECT_NEAR(dims[i].m_DimOffset.y, expected[i].y, 1e-12) << what << " entry " << i;
      EXPECT_NEAR(dims[i].m_DimOffset.z, expected[i].z, 1e-12) << what << " entry " << i;
      EXPECT_EQ(dims[i].m_DimVisible, 0) << what << " entry " << i;
    }
  }

  AcDbDatabase* db = nullptr;
};

const AcGeVector3d kJunk(7.0, -3.0, 2.0);
const AcGeVector3d kDown(0.0, -0.1225, 0.0);
const AcGeVector3d kUp(0.0, 0.1225, 0.0);
const AcGeVector3d kZero(0.0, 0.0, 0.0);

// Stirrups and links get fixed offsets whatever they held and whatever the
// polyline is; entries past the table keep theirs.
TEST_F(OldDimTest, StirrupsAndLinksGetFixedOffsets)
{
  const AcDbObjectId id = addPolyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}});
  const struct {
    int code;
    std::vector<AcGeVector3d> expected;
  } cases[] = {
      {2, {kDown, kUp, kDown, kDown, kJunk}},
      {3, {kDown, kDown, kZero, kZero, kJunk}},
      {27, {kDown, kDown, kZero, kZero, kJunk}},
      {4, {kDown, kDown, kDown, kZero, kZero, kJunk}},
      {30, {kDown, kDown, kDown, kZero, kZero, kJunk}},
      {5, {kDown, kDown, kDown, kDown, kDown, kZero, kZero, kZero, kZero, kJunk}},
      {35, {kDown, kDown, kDown, kDown, kDown, kZero, kZero, kZero, kZero, kJunk}},
  };
  for (const auto& c : cases) {
    std::vector<KRV_CDimValues> dims = dimsOf(std::vector<AcGeVector3d>(c.expected.size(), kJunk));
    convert(id, 1.0, static_cast<Shape>(c.code), dims);
    expectOffsets(dims, c.expected, ("code " + std::to_string(c.code)).c_str());
  }
}

// Fewer entries than the shape has dimensions: those there are get their
// values and the list does not grow.
TEST_F(OldDimTest, FixedOffsetsWriteOnlyTheEntriesThereAre)
{
  const AcDbObjectId id = addPolyline({{0, 0}, {1, 0}});
  std::vector<KRV_CDimValues> dims = dimsOf({kJunk, kJunk, kJunk});
  convert(id, 1.0, KRV_CNBEnums::kC3, dims);
  expectOffsets(dims, {kDown, kDown, kDown}, "C3 with three entries");
  dims.clear();
  convert(id, 1.0, KRV_CNBEnums::kB3, dims);
  EXPECT_TRUE(dims.empty());
}

// An offset kept from the start of a segment in drawing axes becomes one
// from the segment's midpoint along the segment: the start itself lands at
// minus half the segment length (divided by the scale) on x, a point beside
// the segment on y with the side kept.
TEST_F(OldDimTest, OffsetsMoveToSegmentMidpointInSegmentAxes)
{
  // Segments (0,0)->(2,0), (2,0)->(2,4), (2,4)->(-1,4).
  const AcDbObjectId id = addPolyline({{0, 0}, {2, 0}, {2, 4}, {-1, 4}});
  std::vector<KRV_CDimValues> dims = dimsOf({{0.5, 0.3, 0}, {0, 0, 0}, {0, 1, 0}});
  convert(id, 1.0, KRV_CNBEnums::kNoShape, dims);
  expectOffsets(dims, {{-0.5, 0.3, 0}, {-2, 0, 0}, {-1.5, -1, 0}}, "scale 1");

  // At scale 4 the half segments count a quarter.
  dims = dimsOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  convert(id, 4.0, KRV_CNBEnums::kNoShape, dims);
  expectOffsets(dims, {{-0.25, 0, 0}, {-0.5, 0, 0}, {-0.375, 0, 0}}, "scale 4");
}

// The segment's axes are those of the polyline's plane: with the normal
// pointing down the x axis of the plane is the world's -x.
TEST_F(OldDimTest, SegmentAxesFollowThePolylineNormal)
{
  const AcDbObjectId id = addPolyline({{0, 0}, {2, 0}, {2, 4}}, -AcGeVector3d::kZAxis);
  std::vector<KRV_CDimValues> dims = dimsOf({{0, 0, 0}, {0, 0, 0}});
  convert(id, 1.0, KRV_CNBEnums::kNoShape, dims);
  expectOffsets(dims, {{1, 0, 0}, {2, 0, 0}}, "normal -z");
}

// B1: dimension 0 measures from vertex 3 back to vertex 2, the others
// vertex 1 to vertex 2, and both are turned a further half turn.
TEST_F(OldDimTest, B1UsesItsOwnSegmentsAndAHalfTurn)
{
  const AcDbObjectId id = addPolyline({{0, 1}, {0, 0}, {4, 0}, {4, -1}});
  std::vector<KRV_CDimValues> dims = dimsOf({{1, 1, 0}, {1, 1, 0}, {0, 0, 0}});
  convert(id, 2.0, KRV_CNBEnums::kB1, dims);
  // Entry 0: (1, 1) - (0, 0.5) / 2, turned by 3/2 pi + pi.
  // Entry 1: (1, 1) - (2, 0) / 2, turned by pi; entry 2 likewise.
  expectOffsets(dims, {{-0.75, 1, 0}, {0, -1, 0}, {1, 0, 0}}, "B1");
}

// Shapes with mapped dimensions take the segment the mapping names.
TEST_F(OldDimTest, MappedShapesUseTheMappedSegment)
{
  // Segment lengths along x: 1, 2, 3, 4, 5.
  const AcDbObjectId id = addPolyline({{0, 0}, {1, 0}, {3, 0}, {6, 0}, {10, 0}, {15, 0}});
  // D2: dimensions 0, 1, 2 on segments 2, 1, 4.
  std::vector<KRV_CDimValues> dims = dimsOf({kZero, kZero, kZero});
  convert(id, 1.0, KRV_CNBEnums::kD2, dims);
  expectOffsets(dims, {{-1.5, 0, 0}, {-1, 0, 0}, {-2.5, 0, 0}}, "D2");
  // E3: dimension 0 on segment 1, dimension k on segment k + 2.
  dims = dimsOf({kZero, kZero});
  convert(id, 1.0, KRV_CNBEnums::kE3, dims);
  expectOffsets(dims, {{-1, 0, 0}, {-2, 0, 0}}, "E3");
}

// Only as many entries as there are segments, and only as many segments as
// there are entries.
TEST_F(OldDimTest, ConvertsNoMoreThanSegmentsAndEntries)
{
  const AcDbObjectId single = addPolyline({{3, 3}});
  std::vector<KRV_CDimValues> dims = dimsOf({kJunk, kJunk});
  convert(single, 1.0, KRV_CNBEnums::kNoShape, dims);
  expectOffsets(dims, {kJunk, kJunk}, "one vertex");

  const AcDbObjectId two = addPolyline({{0, 0}, {2, 0}});
  dims = dimsOf({kZero, kJunk, kJunk});
  convert(two, 1.0, KRV_CNBEnums::kNoShape, dims);
  expectOffsets(dims, {{-1, 0, 0}, kJunk, kJunk}, "one segment");

  const AcDbObjectId four = addPolyline({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  dims = dimsOf({kZero});
  convert(four, 1.0, KRV_CNBEnums::kNoShape, dims);
  expectOffsets(dims, {{-1, 0, 0}}, "one entry");
}

// A view without a scale keeps its offsets rather than filing infinities.
TEST_F(OldDimTest, ZeroScaleKeepsTheOffsets)
{
  const AcDbObjectId id = addPolyline({{0, 0}, {2, 0}, {2, 4}});
  std::vector<KRV_CDimValues> dims = dimsOf({{0.5, 0.3, 0}, kZero});
  convert(id, 0.0, KRV_CNBEnums::kNoShape, dims);
  expectOffsets(dims, {{0.5, 0.3, 0}, kZero}, "scale 0");
}

// A mapped segment past the last vertex is reported and measured from the
// origin; the conversion goes on with the next entry.
TEST_F(OldDimTest, MissingVertexLeavesTheOriginAndGoesOn)
{
  // E3 dimension 1 wants segment 3 of a polyline with four vertices.
  const AcDbObjectId id = addPolyline({{0, 0}, {1, 0}, {3, 0}, {6, 0}});
  std::vector<KRV_CDimValues> dims = dimsOf({kZero, kZero, kZero});
  convert(id, 1.0, KRV_CNBEnums::kE3, dims);
  // Entry 1: vertex 3 (6, 0) to the origin (no vertex 4); entry 2: both missing.
  expectOffsets(dims, {{-1, 0, 0}, {-3, 0, 0}, kZero}, "E3 short");
}

// The view is opened for write and its graphics are marked modified, for
// stirrups as for the others.
TEST_F(OldDimTest, MarksTheViewGraphicsModified)
{
  for (Shape code : {KRV_CNBEnums::kC1, KRV_CNBEnums::kNoShape}) {
    const AcDbObjectId id = addPolyline({{0, 0}, {2, 0}, {2, 4}});
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    GraphicsWatch watch;
    obj->addReactor(&watch);
    obj->close();
    std::vector<KRV_CDimValues> dims = dimsOf({kZero, kZero, kZero, kZero});
    convert(id, 1.0, code, dims);
    EXPECT_EQ(watch.count, 1) << code;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    obj->removeReactor(&watch);
    obj->close();
  }
}

}  // namespace
