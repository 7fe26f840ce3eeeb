// Coupler bar ends: their answers, comparisons and filing, and the marking
// and symbol they record at the bar end.
#include "BarEndTestParams.h"
#include "KRV_CBarEndAddDraw.h"
#include "KRV_CCouplerBarEnd.h"
#include "KRV_CDimSpec.h"
#include "KRV_CPolyChangerAcad.h"
#include "RcParamTestSupport.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"
#include "../../../base/dbx/tests/TableRecordSupport.h"

#include "acadserialization.h"

#include "db/dbpline.h"
#include "db/dbsymtb.h"

#include <cmath>

using namespace krv::serialization;

namespace {

using E = KRV_CBarEnd;
constexpr double kPi = 3.141592653589793;

// Numbers the vertices from 0, so the polyline has to be empty for the points to end up in the
// given order. No bulge is passed, so the segments are straight.
void fill(AcDbPolyline& poly, std::initializer_list<AcGePoint2d> points)
{
  unsigned int i = 0;
  for (const AcGePoint2d& p : points) poly.addVertexAt(i++, p);
}

// Gives the tests a straight bar from (2, 3) to (5, 3). Its front end is at (2, 3) with +x leading
// into the bar, its back end at (5, 3) with -x leading into it; the expected points and offsets
// follow from these two frames.
class CouplerBarEndTest : public RcParamDbTest {
protected:
  void SetUp() override
  {
    // db comes from the base class, so its SetUp runs before the pointer is passed on.
    RcParamDbTest::SetUp();
    par.database = db;
    fill(bar, {{2, 3}, {5, 3}});
  }

  AcDbObjectId addBlock(const wchar_t* name)
  {
    return krvtest::addTableRecord<AcDbBlockTableRecord>(db, &AcDbDatabase::getBlockTable, name);
  }

  // The index must be below labels().size(), so the tests check the size first. The cast to a
  // reference throws std::bad_cast if the label is of another kind, which fails the test.
  const KRV_CBarEndCouplerTextData& marking(const KRV_CBarEndAddDraw& draw, std::size_t i = 0)
  {
    auto it = draw.labels().begin();
    std::advance(it, i);
    return dynamic_cast<const KRV_CBarEndCouplerTextData&>(**it);
  }

  AssertionRecorder asserts;
  TestBarEndParams par;
  AcDbPolyline bar;
  KRV_CDimSpec spec;
  KRV_CBarEndAddDraw draw{nullptr, nullptr, nullptr, 0, 1.0};
};

}  // namespace

TEST_F(CouplerBarEndTest, AnswersOfTheThreeCouplers)
{
  const KRV_CCollarBarEnd collar(L"C", L"20", L"x", true, L"KRV_COUPLER_COLLAR");
  const KRV_CThreadBarEnd thread;
  const KRV_CAnchorNutBarEnd nut;
  const struct {
    const KRV_CCouplerBarEnd* end;
    const char* name;
    E::CouplerType type;
    const char* letter;
  } cases[] = {{&collar, "KRV_CCollarBarEnd", E::kCollar, "M"},
               {&thread, "KRV_CThreadBarEnd", E::kThread, "G"},
               {&nut, "KRV_CAnchorNutBarEnd", E::kAnchorNut, "A"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.end->classname(), c.name);
    EXPECT_EQ(c.end->couplerType(), c.type);
    EXPECT_EQ(c.end->identifier(), c.letter);
    EXPECT_TRUE(c.end->isCoupler());
    EXPECT_FALSE(c.end->isHook() || c.end->isFree());
    EXPECT_EQ(c.end->hookType(), E::kNoHook);
    EXPECT_EQ(c.end->additionalBarLength(), 0.0);
    // A coupler that has not been drawn has no block id; the id is looked up while drawing.
    EXPECT_TRUE(c.end->blockId().isNull());
    // Both variables start with values that make a write visible: the direction comes back as it
    // was, while the length goes from 5 to 0.
    E::HookDir dir = E::kRight;
    double length = 5.0;
    c.end->hookParameters(dir, length);
    EXPECT_EQ(dir, E::kRight);
    EXPECT_EQ(length, 0.0);
  }
  std::wstring a, b, t;
  bool leader = false;
  collar.couplerParameters(a, b, t, leader);
  EXPECT_EQ(a, L"C");
  EXPECT_EQ(b, L"20");
  EXPECT_EQ(t, L"x");
  EXPECT_TRUE(leader);
  // The strings and the flag still hold the collar's values here, so a default coupler has to
  // overwrite all four instead of leaving them alone.
  thread.couplerParameters(a, b, t, leader);
  EXPECT_TRUE(a.empty() && b.empty() && t.empty());
  EXPECT_FALSE(leader);
  EXPECT_TRUE(thread.blockName().empty());
}

// Equality takes the class, the two description texts and the block name. The additional text and
// the leader flag are left out: "one" without a leader equals "two" with one.
TEST_F(CouplerBarEndTest, ComparisonsByClassDescriptionAndBlockName)
{
  const KRV_CThreadBarEnd thread(L"G", L"16", L"one", false, L"B");
  EXPECT_TRUE(thread == KRV_CThreadBarEnd(L"G", L"16", L"two", true, L"B"));
  EXPECT_FALSE(thread != KRV_CThreadBarEnd(L"G", L"16", L"two", true, L"B"));
  // One value differs per entry: the case of the first text, the second text, then the block name.
  for (const KRV_CThreadBarEnd& other : {KRV_CThreadBarEnd(L"g", L"16", L"one", false, L"B"),
                                         KRV_CThreadBarEnd(L"G", L"17", L"one", false, L"B"),
                                         KRV_CThreadBarEnd(L"G", L"16", L"one", false, L"C")}) {
    EXPECT_FALSE(thread == other);
    EXPECT_TRUE(thread != other);
  }
  // The same five values in another class are still unequal.
  const KRV_CCollarBarEnd collar(L"G", L"16", L"one", false, L"B");
  EXPECT_FALSE(thread == collar);
  EXPECT_TRUE(thread != collar);
  // A coupler is not equal to the other side even when compared with itself.
  EXPECT_FALSE(thread.equalOtherside(thread));
  EXPECT_TRUE(*thread.clone() == thread);
}

TEST_F(CouplerBarEndTest, MarkingAndSymbolAtAStraightEnd)
{
  const AcDbObjectId block = addBlock(L"KRV_COUPLER_COLLAR");
  KRV_CCollarBarEnd collar(L"M", L"20", L"", true, L"KRV_COUPLER_COLLAR");
  spec.rotationAngle(0.3);
  AcDbPolyline poly;
  fill(poly, {{2, 3}, {5, 3}});
  KRV_CPolyChangerFrontAcad front(poly);
  // The polyline keeps its two vertices: a coupler adds a marking and a symbol to the drawing
  // helper but no geometry to the bar.
  collar.addToPolySchematic(front, 10, 12, par, front, 1.0, false, &draw, spec, E::kPlain);
  EXPECT_EQ(poly.numVerts(), 2u);
  ASSERT_EQ(draw.labels().size(), 1u);
  const KRV_CBarEndCouplerTextData& text = marking(draw);
  // The two description texts are joined with a bar sign; the additional text is empty and leaves
  // no trace.
  EXPECT_EQ(text.text(), L"M|20");
  EXPECT_TRUE(text.position().isEqualTo(AcGePoint3d(2, 3, 0)));
  EXPECT_TRUE(text.barPoint().isEqualTo(AcGePoint3d(2, 3, 0)));
  // Direction and offset are the end's own axes at length 0.1: along the bar and, turned by 90
  // degrees, across it.
  EXPECT_TRUE(text.direction().isEqualTo(AcGeVector3d(0.1, 0, 0)));
  EXPECT_TRUE(text.offset().isEqualTo(AcGeVector3d(0, 0.1, 0)));
  EXPECT_TRUE(text.normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(text.showLeader());
  EXPECT_EQ(text.angle(), 0.3);
  // The symbol's X axis points out of the bar.
  EXPECT_EQ(collar.blockId(), block);
  ASSERT_EQ(draw.symbols().size(), 1u);
  EXPECT_EQ(draw.symbols().front().blockId, block);
  EXPECT_EQ(draw.symbols().front().lineKind, 5);
  const AcGeMatrix3d& m = draw.symbols().front().placement;
  EXPECT_TRUE((m * AcGePoint3d(0, 0, 0)).isEqualTo(AcGePoint3d(2, 3, 0)));
  EXPECT_TRUE((m * AcGePoint3d(1, 0, 0)).isEqualTo(AcGePoint3d(1, 3, 0)));

  // The other end, seen from there, with an offset along the bar and across.
  KRV_CCollarBarEnd other(L"M", L"20", L"", false, L"KRV_COUPLER_COLLAR");
  // The offset is given in the axes of the bar end, not in drawing coordinates.
  KRV_CDimSpec moved;
  moved.move(AcGeVector2d(0.5, 0.25));
  KRV_CPolyChangerBackAcad back(poly);
  other.addToPolyRounded(back, 10, 12, par, back, 1.0, false, &draw, moved, E::kPlain);
  ASSERT_EQ(draw.labels().size(), 2u);
  // Into the bar is -x there, its normal -y.
  EXPECT_TRUE(marking(draw, 1).position().isEqualTo(AcGePoint3d(4.5, 2.75, 0)));
  const AcGeMatrix3d& m2 = draw.symbols().back().placement;
  EXPECT_TRUE((m2 * AcGePoint3d(1, 0, 0)).isEqualTo(AcGePoint3d(6, 3, 0)));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(CouplerBarEndTest, TheSymbolBlockIsFoundWhenItExistsAndNotCopied)
{
  KRV_CThreadBarEnd thread(L"G", L"16", L"", false, L"KRV_COUPLER_THREAD");
  AcDbPolyline poly;
  fill(poly, {{2, 3}, {5, 3}});
  KRV_CPolyChangerFrontAcad front(poly);
  thread.addToPolySchematic(front, 10, 12, par, front, 1.0, false, &draw, spec, E::kPlain);
  // No block: the marking alone.
  EXPECT_EQ(draw.labels().size(), 1u);
  EXPECT_TRUE(draw.symbols().empty());
  EXPECT_TRUE(thread.blockId().isNull());
  // Without a drawing helper nothing happens.
  const AcDbObjectId block = addBlock(L"KRV_COUPLER_THREAD");
  // The block exists by now, but a call without a helper returns before looking it up, so the id
  // stays null.
  thread.addToPolySchematic(front, 10, 12, par, front, 1.0, false, nullptr, spec, E::kPlain);
  EXPECT_TRUE(thread.blockId().isNull());
  // The next drawing finds it.
  thread.addToPolySchematic(front, 10, 12, par, front, 1.0, false, &draw, spec, E::kPlain);
  EXPECT_EQ(thread.blockId(), block);
  ASSERT_EQ(draw.symbols().size(), 1u);
  // The thread's symbol carries 6 where the collar's carries 5 with the same parameters, so the
  // line kind depends on the coupler.
  EXPECT_EQ(draw.symbols().front().lineKind, 6);
  // A clone starts without the block id that was found, whereas assignment below takes it over.
  EXPECT_TRUE(thread.clone()->blockId().isNull());
  KRV_CThreadBarEnd assigned;
  assigned = thread;
  EXPECT_EQ(assigned.blockId(), block);
}

TEST_F(CouplerBarEndTest, OutlineMarksTheMiddleBetweenTheEdges)
{
  KRV_CAnchorNutBarEnd nut(L"A", L"12", L"", false, L"NONE");
  AcDbPolyline edge1, edge2;
  fill(edge1, {{0, 0}, {1, 0}});
  fill(edge2, {{0, 0.2}, {1, 0.2}});
  KRV_CPolyChangerFrontAcad v1(edge1), v2(edge2);
  // The marked point comes from the two edges, (0, 0) and (0, 0.2), and not from the bar passed
  // along, whose front end is at (2, 3).
  nut.addToPolyOutline(v1, v2, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, false, &draw, spec, E::kPlain);
  ASSERT_EQ(draw.labels().size(), 1u);
  EXPECT_TRUE(marking(draw).barPoint().isEqualTo(AcGePoint3d(0, 0.1, 0)));
  EXPECT_EQ(edge1.numVerts(), 2u);
  EXPECT_EQ(edge2.numVerts(), 2u);
}

TEST_F(CouplerBarEndTest, EndDirectionFollowsTheArcOnlyForDeeperBulges)
{
  const KRV_CCollarBarEnd collar;
  const struct {
    double bulge;
    double angle;
  } cases[] = {{0.0, 0.0}, {0.04, 0.0}, {-0.05, 0.0}, {1.0, 1.5 * kPi}, {-1.0, 0.5 * kPi}};
  for (const auto& c : cases) {
    AcDbPolyline poly;
    fill(poly, {{1, 1}, {2, 1}});
    poly.setBulgeAt(0, c.bulge);
    AcGePoint3d point;
    // None of the expected angles is -1, so an angle left unwritten would show.
    double angle = -1.0;
    collar.getDefaultTextValues(KRV_CPolyAccessorFrontAcad(poly), point, angle);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(1, 1, 0)));
    EXPECT_NEAR(angle, c.angle, 1e-9) << c.bulge;
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(CouplerBarEndTest, DimensionCountsAndMovesAlongTheBar)
{
  const KRV_CCollarBarEnd collar;
  EXPECT_EQ(collar.numberOfDims(spec), 1u);
  KRV_CDimSpec hidden;
  hidden.show(false);
  EXPECT_EQ(collar.numberOfDims(hidden), 0u);
  // The counter runs over the dimensions of the whole bar, and the one whose number equals the
  // wanted index, 2, is moved. A hidden dimension is neither counted nor moved.
  std::size_t counter = 2;
  collar.moveDim(hidden, 2, counter, AcGeVector2d(1, 1), KRV_CPolyAccessorBackAcad(bar), par, 10, 12, 1, false);
  EXPECT_EQ(counter, 2u);
  KRV_CDimSpec shown;
  collar.moveDim(shown, 2, counter, AcGeVector2d(1, 2), KRV_CPolyAccessorBackAcad(bar), par, 10, 12, 1, false);
  EXPECT_EQ(counter, 3u);
  // From the bar's end, into the bar is -x and its normal -y.
  EXPECT_TRUE(shown.offset().isEqualTo(AcGeVector2d(-1, -2)));
  // The counter is now 3 and no longer matches index 2, so the dimension is counted but its offset
  // stays.
  collar.moveDim(shown, 2, counter, AcGeVector2d(1, 2), KRV_CPolyAccessorBackAcad(bar), par, 10, 12, 1, false);
  EXPECT_EQ(counter, 4u);
  EXPECT_TRUE(shown.offset().isEqualTo(AcGeVector2d(-1, -2)));
}

TEST_F(CouplerBarEndTest, FilingThroughDwgAndDxf)
{
  const KRV_CThreadBarEnd thread(L"Gewinde", L"M16", L"Zusatz", true, L"KRV_COUPLER_THREAD");
  const auto expectSame = [&](const KRV_CThreadBarEnd& read) {
    std::wstring a, b, t;
    bool leader = false;
    read.couplerParameters(a, b, t, leader);
    EXPECT_EQ(a, L"Gewinde");
    EXPECT_EQ(b, L"M16");
    EXPECT_EQ(t, L"Zusatz");
    EXPECT_TRUE(leader);
    EXPECT_EQ(read.blockName(), L"KRV_COUPLER_THREAD");
    // The block is filed by name alone; a coupler that was read has no id until it is drawn.
    EXPECT_TRUE(read.blockId().isNull());
  };
  plat::MemoryDwgFiler dwg;
  {
    // The archive's scope ends before the filer is rewound, so writing is finished when reading
    // starts.
    AcadDWGIOutArchive out(dwg);
    thread.writeData(out);
  }
  dwg.rewind();
  KRV_CThreadBarEnd fromDwg;
  {
    AcadDWGIInArchive in(dwg);
    fromDwg.readData(in, 1200);
  }
  expectSame(fromDwg);

  plat::MemoryDxfFiler dxf;
  {
    AcadDXFIOutArchive out(dxf);
    thread.writeData(out);
  }
  // The order is part of the format: three texts, the leader flag as 290, and a last text for the
  // block name. Reordering the writes would break the reading of filed drawings.
  const std::vector<int> codes = {300, 300, 300, 290, 300};
  ASSERT_EQ(dxf.items().size(), codes.size());
  for (std::size_t k = 0; k < codes.size(); ++k) EXPECT_EQ(dxf.items()[k].code, codes[k]);
  dxf.rewindFiler();
  KRV_CThreadBarEnd fromDxf;
  {
    AcadDXFIInArchive in(dxf);
    fromDxf.readData(in, 1105);
  }
  expectSame(fromDxf);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
