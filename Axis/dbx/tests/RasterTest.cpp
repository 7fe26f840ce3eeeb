// The axis grid: construction, angle and moves, transformations of its
// member axes, the summary rules of its spacing records, its records with
// the member axes inline, drawing through its members and explosion.
#include "AxisTestSupport.h"

#include "filer/itemstream.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;

// The tolerance absorbs rounding: a quarter turn computed in floating point leaves coordinates
// near 1e-16 where 0 is expected, which an exact comparison would reject.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9)
{
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The new axis goes into the member list of family 0 (along) or 1 (cross), and the pointer
// returned is the one the grid holds, so a test can watch the member move and must not delete it.
// The back pointer is set here because the list is filled directly.
KRV_CAxis* addAxis(KRV_CAxisRaster& grid, int family, const AcGePoint3d& s, const AcGePoint3d& e, const wchar_t* label)
{
  auto* axis = new KRV_CAxis(s, e);
  axis->setAxisRaster(&grid);
  axis->setPosNumber(label);
  grid.vecAxisNc(family).push_back(axis);
  return axis;
}

// A cartesian grid of two along and three cross axes with its records.
void fill(KRV_CAxisRaster& grid)
{
  // The along axes run to x = 20 although the tests that use this helper give the grid's own line
  // an end at x = 10, so member data and grid data cannot be mistaken for each other.
  addAxis(grid, 0, AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0), L"A");
  addAxis(grid, 0, AcGePoint3d(0, 6, 0), AcGePoint3d(20, 6, 0), L"B");
  for (int k = 0; k < 3; ++k) addAxis(grid, 1, AcGePoint3d(k * 5, -2, 0), AcGePoint3d(k * 5, 8, 0), L"1");
  // Each pair is a count and a distance. One spacing of 6 fits the along axes at y = 0 and 6; two
  // of 5 fit the cross axes at x = 0, 5 and 10. The last record, 0.5, has no axis of its own but
  // counts in summaries: 2 x 5 + 0.5 = 10.5.
  grid.axisArrayNc(0) = {{1, 6.0}};
  grid.axisArrayNc(1) = {{2, 5.0}, {1, 0.5}};
  // The corner, text height, cross caption and cross number differ from the constructor's values
  // (corner 2, 5.0, 0 and "1"), so a field lost in filing shows up as a default in the copy.
  grid.setInsertCorner(KRV_CAxisRaster::kCorner1);
  grid.setDTHmmCross(3.5);
  grid.setTextColorIndexCross(3);
  // Must come after the axes are added: the setter recolours the members present at that moment,
  // and expectSameGrid compares member colours with those of a grid read back.
  grid.setAxisColorIndexCross(4);
  grid.setCaptionCross(1, 1);
  grid.setCreate(1, 0);
  grid.setLapLength(0, 1, 0.75);
  grid.setLapLength(1, 0, 1.25);
  grid.setSummaryLen(1, 12.5);
  grid.setPosNumberCross(L"10");
}

// A failed ASSERT leaves only this helper, not the calling test. The size checks have to be fatal
// because the loops index both grids by the size of the first.
void expectSameGrid(const KRV_CAxisRaster& a, const KRV_CAxisRaster& b)
{
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(a.vecAxis(i).size(), b.vecAxis(i).size()) << i;
    for (std::size_t k = 0; k < a.vecAxis(i).size(); ++k) {
      // The back pointer has to name the grid that was read, not the source; a copied pointer
      // would leave the member tied to another grid.
      EXPECT_EQ(b.vecAxis(i)[k]->getAxisRaster(), &b);
      EXPECT_EQ(a.vecAxis(i)[k]->startPoint(), b.vecAxis(i)[k]->startPoint());
      EXPECT_EQ(a.vecAxis(i)[k]->posNumber(), b.vecAxis(i)[k]->posNumber());
      EXPECT_EQ(a.vecAxis(i)[k]->colorIndex(), b.vecAxis(i)[k]->colorIndex());
    }
    ASSERT_EQ(a.axisArray(i).size(), b.axisArray(i).size());
    for (std::size_t k = 0; k < a.axisArray(i).size(); ++k) {
      EXPECT_EQ(a.distNr(i, k).nr, b.distNr(i, k).nr);
      EXPECT_EQ(a.distNr(i, k).dist, b.distNr(i, k).dist);
    }
    EXPECT_EQ(a.captionCross(i), b.captionCross(i));
    EXPECT_EQ(a.create(i), b.create(i));
    EXPECT_EQ(a.summaryLen(i), b.summaryLen(i));
    EXPECT_EQ(a.lapLength(i, 0), b.lapLength(i, 0));
    EXPECT_EQ(a.lapLength(i, 1), b.lapLength(i, 1));
  }
  EXPECT_EQ(a.rasterType(), b.rasterType());
  EXPECT_EQ(a.insertCorner(), b.insertCorner());
  EXPECT_EQ(a.dTHmmCross(), b.dTHmmCross());
  EXPECT_EQ(a.textColorIndexCross(), b.textColorIndexCross());
  EXPECT_EQ(a.axisColorIndexCross(), b.axisColorIndexCross());
  EXPECT_EQ(a.posNumberCross(), b.posNumberCross());
  EXPECT_EQ(a.startPoint(), b.startPoint());
  EXPECT_EQ(a.endPoint(), b.endPoint());
}

// The items [from, to) of a stream replaced by those of `with`.
plat::ItemStream splice(const plat::ItemStream& stream, std::size_t from, std::size_t to,
                        const plat::ItemStream& with = plat::ItemStream())
{
  const std::vector<std::uint8_t>& bytes = stream.bytes();
  const std::size_t a = stream.byteOffset(from);
  const std::size_t b = to >= stream.itemCount() ? bytes.size() : stream.byteOffset(to);
  std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(a));
  out.insert(out.end(), with.bytes().begin(), with.bytes().end());
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(b), bytes.end());
  return plat::ItemStream(std::move(out));
}

// One-item streams for splice. The item type has to match what the reader takes at that place: 16
// bits for the version, 32 bits for a count.
plat::ItemStream uint16Item(std::uint16_t v)
{
  plat::ItemStream s;
  s.putUInt16(v);
  return s;
}

plat::ItemStream uint32Item(std::uint32_t v)
{
  plat::ItemStream s;
  s.putUInt32(v);
  return s;
}

class RasterTest : public AxisTest {
protected:
  // The grid's DWG record and the number of items of its own axis part.
  std::pair<plat::ItemStream, std::size_t> record(const KRV_CAxisRaster& grid)
  {
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(grid.dwgOutFields(&filer), Acad::eOk);
    plat::MemoryDwgFiler axisPart(AcDb::kFileFiler, db);
    // The qualified name bypasses the grid's override, so only the base axis part is written and
    // counted.
    EXPECT_EQ(grid.KRV_CAxis::dwgOutFields(&axisPart), Acad::eOk);
    return {filer.stream(), axisPart.stream().itemCount()};
  }

  // Hands back the reader's status unchecked, since some tests expect a refusal and then look at
  // what the grid holds.
  Acad::ErrorStatus read(const plat::ItemStream& stream, KRV_CAxisRaster& grid)
  {
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    filer.stream() = plat::ItemStream(stream.bytes());
    return grid.dwgInFields(&filer);
  }
};

}  // namespace

TEST_F(RasterTest, AGridOfOnePointGetsAUnitReferenceLine)
{
  KRV_CAxisRaster grid(AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 0));
  EXPECT_EQ(grid.startPoint(), AcGePoint3d(5, 5, 0));
  // Coinciding points give no direction, so the end is moved one unit along x: (5,5) becomes
  // (6,5).
  EXPECT_EQ(grid.endPoint(), AcGePoint3d(6, 5, 0));
  EXPECT_EQ(grid.bCircleSize(), 1);
  EXPECT_EQ(grid.insertCorner(), KRV_CAxisRaster::kCorner2);
  EXPECT_EQ(grid.posNumberCross(), CString(L"1"));
  EXPECT_EQ(grid.dTHmmCross(), 5.0);
  EXPECT_EQ(grid.captionCross(0), 1);
  EXPECT_EQ(grid.captionCross(1), 0);
  EXPECT_EQ(grid.lapLength(1, 1), 1.0);
}

TEST_F(RasterTest, AngleTurningAndMoving)
{
  KRV_CAxisRaster upwards(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
  EXPECT_NEAR(upwards.angle(), kPi / 2, 1e-12);
  KRV_CAxisRaster tiny(AcGePoint3d(0, 0, 0), AcGePoint3d(0.001, 0, 0));
  EXPECT_EQ(tiny.angle(), 0.0);

  KRV_CAxisRaster grid(AcGePoint3d(1, 1, 0), AcGePoint3d(11, 1, 0));
  KRV_CAxis* member = addAxis(grid, 0, AcGePoint3d(1, 1, 0), AcGePoint3d(11, 1, 0), L"A");
  // Setting the angle and start point the grid already has succeeds and leaves the line as it was.
  EXPECT_EQ(grid.setAngle(0.0), Acad::eOk);
  EXPECT_EQ(grid.setStartPoint(AcGePoint3d(1, 1, 0)), Acad::eOk);
  EXPECT_EQ(grid.endPoint(), AcGePoint3d(11, 1, 0));

  // The turn is about the grid's start point (1,1), not the origin: the end, 10 units to the
  // right, goes to 10 units above, (1,11). The member lies on the same line and must follow.
  EXPECT_EQ(grid.setAngle(kPi / 2), Acad::eOk);
  expectNear(grid.endPoint(), AcGePoint3d(1, 11, 0));
  expectNear(member->endPoint(), AcGePoint3d(1, 11, 0));
  // Moving the start shifts the whole grid instead of stretching it: the step of (2,0) takes the
  // member's end from (1,11) to (3,11).
  EXPECT_EQ(grid.setStartPoint(AcGePoint3d(3, 1, 0)), Acad::eOk);
  expectNear(grid.startPoint(), AcGePoint3d(3, 1, 0));
  expectNear(member->endPoint(), AcGePoint3d(3, 11, 0));
}

TEST_F(RasterTest, AScalingTransformLeavesTheGridAndARotationTurnsEveryMember)
{
  KRV_CAxisRaster grid(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  fill(grid);
  AcGeMatrix3d scaling;
  scaling.setToScaling(2.0, AcGePoint3d(1, 1, 0));
  // The scaling is answered with eOk yet ignored. Applied, it would take the grid's end (10,0) to
  // (19,-1) and the third cross axis' start (10,-2) to (19,-5).
  EXPECT_EQ(grid.transformBy(scaling), Acad::eOk);
  EXPECT_EQ(grid.endPoint(), AcGePoint3d(10, 0, 0));
  EXPECT_EQ(grid.vecAxis(1)[2]->startPoint(), AcGePoint3d(10, -2, 0));

  AcGeMatrix3d rotation;
  rotation.setToRotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  // A quarter turn about the origin maps (x,y) to (-y,x), so (0,6) becomes (-6,0) and (10,-2)
  // becomes (2,10).
  EXPECT_EQ(grid.transformBy(rotation), Acad::eOk);
  expectNear(grid.endPoint(), AcGePoint3d(0, 10, 0));
  expectNear(grid.vecAxis(0)[1]->startPoint(), AcGePoint3d(-6, 0, 0));
  expectNear(grid.vecAxis(1)[2]->startPoint(), AcGePoint3d(2, 10, 0));
}

TEST_F(RasterTest, SummaryLengthsFollowTheOtherFamilysSpacings)
{
  using R = std::vector<KRV_CDistNr>;
  // For family i the records of the other family are summed: 2 x 3 + 4.5 = 10.5, where a count of
  // -1 adds nothing. The radial rule leaves out the first spacing, 3 x 2 - 2 = 4, and gives 0 at
  // corner 2. For the cross family the sum is an angle: 4 stays below a full turn of about 6.28,
  // while five spacings of 2 exceed it and give 0. A family with create flag 0 counts by its
  // stored summary, 7.5, not by its records.
  const struct {
    const char* name;
    KRV_CAxisRaster::RasterType type;
    KRV_CAxisRaster::InsertCorner corner;
    int create0, create1;
    R family0, family1;
    double summary1;
    int i;
    double expected;
  } cases[] = {
      {"cartesian", KRV_CAxisRaster::kCartesian, KRV_CAxisRaster::kCorner2, 1, 1, {}, {{2, 3.0}, {1, 4.5}}, 0, 0, 10.5},
      {"cartesian -1 first", KRV_CAxisRaster::kCartesian, KRV_CAxisRaster::kCorner2, 1, 1, {}, {{-1, 3.0}, {1, 4.5}}, 0, 0, 4.5},
      {"radial corner 1", KRV_CAxisRaster::kRadial, KRV_CAxisRaster::kCorner1, 1, 1, {}, {{3, 2.0}}, 0, 0, 4.0},
      {"radial corner 2", KRV_CAxisRaster::kRadial, KRV_CAxisRaster::kCorner2, 1, 1, {}, {{3, 2.0}}, 0, 0, 0.0},
      {"radial over a turn", KRV_CAxisRaster::kRadial, KRV_CAxisRaster::kCorner1, 1, 1, {{5, 2.0}}, {{1, 1.0}}, 0, 1, 0.0},
      {"radial within a turn", KRV_CAxisRaster::kRadial, KRV_CAxisRaster::kCorner1, 1, 1, {{3, 2.0}}, {{1, 1.0}}, 0, 1, 4.0},
      {"radial no cross record corner 3", KRV_CAxisRaster::kRadial, KRV_CAxisRaster::kCorner3, 1, 1, {{3, 2.0}}, {}, 0, 1, 0.0},
      {"radial corner test without records", KRV_CAxisRaster::kRadial, KRV_CAxisRaster::kCorner2, 1, 1, {}, {}, 0, 0, 0.0},
      {"other family by its summary", KRV_CAxisRaster::kCartesian, KRV_CAxisRaster::kCorner2, 1, 0, {}, {{2, 3.0}}, 7.5, 0, 7.5},
      {"neither created", KRV_CAxisRaster::kCartesian, KRV_CAxisRaster::kCorner2, 0, 0, {}, {{2, 3.0}}, 7.5, 0, 0.0},
  };
  for (const auto& c : cases) {
    // A fresh grid for each case keeps records and flags of the previous one from leaking in.
    KRV_CAxisRaster grid;
    grid.setRasterType(c.type);
    grid.setInsertCorner(c.corner);
    grid.setCreate(0, c.create0);
    grid.setCreate(1, c.create1);
    grid.axisArrayNc(0) = c.family0;
    grid.axisArrayNc(1) = c.family1;
    grid.setSummaryLen(1, c.summary1);
    EXPECT_DOUBLE_EQ(grid.calcSummaryLength(c.i), c.expected) << c.name;
  }
}

TEST_F(RasterTest, TheSummaryAngleNeverDividesByAMissingOrZeroSpacing)
{
  KRV_CAxisRaster grid;
  grid.axisArrayNc(0) = {{1, 0.5}, {3, 0.25}};
  // The argument is not a family index here, as the cross family is still empty: both calls sum
  // the along records. 0 takes all of them, 0.5 + 3 x 0.25 = 1.25; 1 leaves out the leading 0.5
  // and gives 0.75.
  EXPECT_DOUBLE_EQ(grid.getSummaryAngle(0), 1.25);
  EXPECT_DOUBLE_EQ(grid.getSummaryAngle(1), 0.75);

  // With the along family not created, its stored summary is divided by the first cross distance:
  // 6.0 / 2.0 = 3.0. The count 4 plays no part.
  grid.setCreate(0, 0);
  grid.setSummaryLen(0, 6.0);
  grid.axisArrayNc(1) = {{4, 2.0}};
  EXPECT_DOUBLE_EQ(grid.getSummaryAngle(0), 3.0);
  // A zero distance, and below a missing record, must yield 0 instead of an infinite or undefined
  // quotient.
  grid.axisArrayNc(1) = {{4, 0.0}};
  EXPECT_EQ(grid.getSummaryAngle(0), 0.0);
  grid.axisArrayNc(1).clear();
  EXPECT_EQ(grid.getSummaryAngle(0), 0.0);
  grid.setCreate(1, 0);
  EXPECT_EQ(grid.getSummaryAngle(0), 0.0);
}

TEST_F(RasterTest, TheGridComesBackThroughBothFilersWithItsMemberAxes)
{
  KRV_CAxisRaster grid(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  fill(grid);
  KRV_CAxisRaster dwg, dxf;
  EXPECT_EQ(axistest::dwgRoundTrip(grid, dwg), Acad::eOk);
  expectSameGrid(grid, dwg);
  EXPECT_EQ(axistest::dxfRoundTrip(grid, dxf), Acad::eOk);
  expectSameGrid(grid, dxf);
  // Checked against the literal as well, so that equal but wrong values in both grids cannot pass.
  EXPECT_EQ(dxf.lapLength(0, 1), 0.75);
  // Members take the grid's entity properties, the cross family its own colour.
  EXPECT_EQ(dxf.vecAxis(0)[0]->colorIndex(), grid.colorIndex());
  EXPECT_EQ(dxf.vecAxis(1)[0]->colorIndex(), 4);

  // Read twice, as on undo: exactly the stored axes.
  EXPECT_EQ(axistest::dwgRoundTrip(grid, dwg), Acad::eOk);
  expectSameGrid(grid, dwg);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // The grid's own part carries the grid's subclass marker.
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(grid.dxfOutFields(&filer), Acad::eOk);
  int markers = 0;
  for (const plat::DxfItem& item : filer.items())
    if (item.code == 100 && item.value.string == L"KRV_AXISRASTER") ++markers;
  EXPECT_EQ(markers, 1);
}

TEST_F(RasterTest, OlderRecordsKeepTheInsertCornerAndNewerOnesAreRefused)
{
  KRV_CAxisRaster grid(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  fill(grid);
  const auto [stream, axisItems] = record(grid);
  ASSERT_LT(axisItems, stream.itemCount());

  // 100: no insert corner (the 17th item from the end); the reader keeps its own.
  const std::size_t corner = stream.itemCount() - 17;
  // The corner lies behind the version, so removing it first leaves axisItems pointing at the
  // version.
  const plat::ItemStream old = splice(splice(stream, corner, corner + 1), axisItems, axisItems + 1, uint16Item(100));
  KRV_CAxisRaster fromOld;
  // Corner 3 is neither the constructor's value (2) nor the stored one (1), so finding it
  // afterwards proves that the reader left the field alone.
  fromOld.setInsertCorner(KRV_CAxisRaster::kCorner3);
  EXPECT_EQ(read(old, fromOld), Acad::eOk);
  EXPECT_EQ(fromOld.insertCorner(), KRV_CAxisRaster::kCorner3);
  // Other fields are checked too, to show that the reader stays in step with a record one item
  // shorter.
  EXPECT_EQ(fromOld.posNumberCross(), CString(L"10"));
  EXPECT_EQ(fromOld.vecAxis(1).size(), 3u);

  KRV_CAxisRaster refused;
  EXPECT_EQ(read(splice(stream, axisItems, axisItems + 1, uint16Item(103)), refused), Acad::eMakeMeProxy);
  // The refusal comes before any member axis is created.
  EXPECT_TRUE(refused.vecAxis(0).empty());
}

TEST_F(RasterTest, ACountTheRecordDoesNotHoldFailsTheRead)
{
  KRV_CAxisRaster grid(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  fill(grid);
  const auto [stream, axisItems] = record(grid);
  // The along count follows the version.
  KRV_CAxisRaster many;
  // The count claims about two billion axes where the record holds two. The reader has to stop
  // with an error and may keep no more than those two.
  EXPECT_NE(read(splice(stream, axisItems + 1, axisItems + 2, uint32Item(0x7FFFFFFF)), many), Acad::eOk);
  EXPECT_LE(many.vecAxis(0).size(), 2u);

  // In DXF: the along count is the second group after the axis part.
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(grid.dxfOutFields(&filer), Acad::eOk);
  std::vector<plat::DxfItem> items = filer.items();
  std::size_t at = 0;
  while (at < items.size() && items[at].code != 310) ++at;  // the axis part ends with its chunk
  ASSERT_EQ(items[at + 2].code, 90);
  // A negative count is the opposite damage to the oversized one above and has to fail the read as
  // well.
  items[at + 2].value.integer = -1;
  plat::MemoryDxfFiler damaged(AcDb::kFileFiler, db);
  damaged.setItems(items);
  KRV_CAxisRaster fromDxf;
  EXPECT_NE(fromDxf.dxfInFields(&damaged), Acad::eOk);
}

TEST_F(RasterTest, AGridDrawsItsMembersAndExplodesOnlyThroughTheInterface)
{
  KRV_CAxisRaster grid(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  fill(grid);
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  recorder.draw(&grid);
  int lines = 0;
  for (const plat::gi::DisplayEntry& e : recorder.displayList())
    if (std::holds_alternative<plat::gi::Polyline>(e.primitive)) ++lines;
  // One polyline for each member: two along and three cross axes.
  EXPECT_EQ(lines, 5);

  AcDbVoidPtrArray set;
  // Without the interface the grid refuses and leaves the set empty. Declaring rightClick below is
  // what makes the same call succeed, so the order of these steps matters.
  EXPECT_EQ(grid.explode(set), Acad::eCannotExplodeEntity);
  EXPECT_EQ(set.length(), 0);
  axistest::RightClick rightClick;
  EXPECT_EQ(grid.explode(set), Acad::eOk);
  EXPECT_EQ(rightClick.exploded, &grid);
  EXPECT_EQ(set.length(), 5);
  // The exploded pieces belong to the caller and are in no drawing, so they are deleted here.
  for (int i = 0; i < set.length(); ++i) delete static_cast<AcDbEntity*>(set[i]);

  // The plane starts with a normal along x and the planarity with kNonPlanar: the call reports the
  // grid as planar but leaves the plane's normal as passed in.
  AcGePlane plane(AcGePoint3d(1, 2, 3), AcGeVector3d::kXAxis);
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  EXPECT_EQ(grid.getPlane(plane, planarity), Acad::eOk);
  EXPECT_EQ(planarity, AcDb::kPlanar);
  EXPECT_EQ(plane.normal(), AcGeVector3d::kXAxis);

  // The along colour is also the grid's own entity colour and reaches the along members; the cross
  // colour reaches only the cross members.
  grid.setAxisColorIndexAlong(2);
  grid.setAxisColorIndexCross(6);
  EXPECT_EQ(grid.colorIndex(), 2);
  EXPECT_EQ(grid.vecAxis(0)[1]->colorIndex(), 2);
  EXPECT_EQ(grid.vecAxis(1)[0]->colorIndex(), 6);
}

// The grid type and the insert corner are kept as stored in both formats:
// any type but 0 is radial, and a corner outside the four stays for the
// editing application.
TEST_F(RasterTest, AnyStoredGridTypeAndInsertCornerAreKeptInBothFormats)
{
  KRV_CAxisRaster grid(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  fill(grid);
  // fill switches this flag off, which would make the along summary the stored 12.5. Switched on,
  // the cartesian sum is 10.5 and the radial one at corner 1 is 10.5 - 5 = 5.5, so the result
  // tells which rule the stored type selected.
  grid.setCreate(1, 1);  // the along summary from the cross spacings {2 x 5, 1 x 0.5}
  const auto [stream, axisItems] = record(grid);
  ASSERT_LT(axisItems, stream.itemCount());
  plat::MemoryDxfFiler dxfOut(AcDb::kFileFiler, db);
  ASSERT_EQ(grid.dxfOutFields(&dxfOut), Acad::eOk);
  const std::vector<plat::DxfItem> dxfItems = dxfOut.items();
  // In both records the corner is the 17th item from the end, the type before it.
  const std::size_t fromEnd = 17;
  // Guards the fixed distance from the end: a field added to the record would shift both
  // positions, and the cases would then change the wrong group.
  ASSERT_EQ(dxfItems[dxfItems.size() - fromEnd].code, 70);
  ASSERT_EQ(dxfItems[dxfItems.size() - fromEnd - 1].code, 70);

  // 256 would become 0, the cartesian type, if only one byte were kept; 32767 and -1 test the
  // upper limit and the sign of the 16-bit value. Corner cases leave the type at 0, so their
  // summary stays cartesian.
  const struct {
    bool corner;
    std::int16_t value;
  } cases[] = {{false, 2}, {false, 256}, {false, -1}, {false, 32767}, {true, 4}, {true, 32767}, {true, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.corner ? "corner " : "type ") + std::to_string(c.value));
    const std::size_t dwgAt = stream.itemCount() - fromEnd - (c.corner ? 0 : 1);
    const std::size_t dxfAt = dxfItems.size() - fromEnd - (c.corner ? 0 : 1);
    plat::ItemStream value;
    value.putInt16(c.value);
    std::vector<plat::DxfItem> items = dxfItems;
    items[dxfAt].value.integer = c.value;
    plat::MemoryDxfFiler dxfIn(AcDb::kFileFiler, db);
    dxfIn.setItems(items);

    KRV_CAxisRaster fromDwg, fromDxf;
    ASSERT_EQ(read(splice(stream, dwgAt, dwgAt + 1, value), fromDwg), Acad::eOk);
    ASSERT_EQ(fromDxf.dxfInFields(&dxfIn), Acad::eOk);
    // Inside this loop the name read is the grid pointer and hides the fixture's function of that
    // name.
    for (KRV_CAxisRaster* read : {&fromDwg, &fromDxf}) {
      EXPECT_EQ(c.corner ? static_cast<int>(read->insertCorner()) : static_cast<int>(read->rasterType()), c.value);
      EXPECT_EQ(read->vecAxis(1).size(), 3u);
      EXPECT_EQ(read->posNumberCross(), CString(L"10"));
      // A type other than 0 sums the cross spacings by the radial rule.
      EXPECT_DOUBLE_EQ(read->calcSummaryLength(0), c.corner ? 10.5 : 5.5);
      // Written again, both formats file the value read: the grid's own
      // fields from the type on are those of the changed record.
      const auto [again, unused] = record(*read);
      const plat::ItemStream changed = splice(stream, dwgAt, dwgAt + 1, value);
      // Starts at the type, the 18th item from the end, so the comparison covers the type, the
      // corner and all that follows them, byte for byte.
      auto tail = [&](const plat::ItemStream& s) {
        return std::vector<std::uint8_t>(s.bytes().begin() + static_cast<std::ptrdiff_t>(
                                                                 s.byteOffset(s.itemCount() - fromEnd - 1)),
                                         s.bytes().end());
      };
      EXPECT_EQ(tail(again), tail(changed));
      plat::MemoryDxfFiler dxfAgain(AcDb::kFileFiler, db);
      ASSERT_EQ(read->dxfOutFields(&dxfAgain), Acad::eOk);
      const std::vector<plat::DxfItem>& written = dxfAgain.items();
      EXPECT_EQ(written[written.size() - fromEnd - (c.corner ? 0 : 1)].value.integer, c.value);
    }
  }
  // Unusual types and corners must not raise an assertion either, neither on reading nor on
  // writing.
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
