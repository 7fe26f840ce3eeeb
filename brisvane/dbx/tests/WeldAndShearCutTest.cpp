// The weld seam and the shear cut: their shared record, the weld's band,
// the labels and arrows per viewport, and the refusals of a calculated
// shear cut.
#include "KRV_YqxsectionWeld.h"
#include "KRV_YqxshearCut.h"
#include "RefTestSupport.h"

#include "db/dbidmap.h"
#include "krv_blob.h"

#include <cstring>
#include <memory>

namespace {

// Fixture for the two curve-like entities. They take the same record layout, so one record builder
// and one round-trip check serve both.
class WeldAndShearCut : public CsecDbTest {
protected:
  static void SetUpTestSuite()
  {
    CsecDbTest::SetUpTestSuite();
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    KRV_YqxsectionWeld::rxInit();
    KRV_YqxshearCut::rxInit();
    // Last in the order: the class tree is rebuilt once all four classes are registered.
    acrxBuildClassHierarchy();
  }

  // A record of the cross-section program: title at byte 12, flags at
  // byte 8, the weld thickness at byte 32.
  static krv::Blob record(const char* title, Adesk::UInt32 flags = 0, float thickness = 0.1f)
  {
    unsigned char bytes[112] = {};
    // Flags left at 0 allow the arrow of a shear cut; the test of that arrow passes another value.
    std::memcpy(bytes + 8, &flags, 4);
    std::memcpy(bytes + 12, title, std::strlen(title));
    std::memcpy(bytes + 32, &thickness, 4);
    return krv::Blob(bytes, sizeof bytes);
  }

  // Expects a part built with the stages 2 and 3, the sub-element index 7, one segment and a
  // record of 112 bytes. It is a template because the object read back must have the same class as
  // the one written.
  template <class T>
  static void expectRecordRoundTrips(T& part)
  {
    CString name(L"a1");
    // Index 1 is the second of the two vertices.
    part.setExternalNameOfVertexI(1, name);
    T read;
    ASSERT_EQ(roundTrip(part, read), Acad::eOk);
    EXPECT_EQ(read.getSubElemIndex(), 7);
    EXPECT_EQ(read.getConstructionStageBirth(), 2);
    EXPECT_EQ(read.getConstructionStageDeath(), 3);
    ASSERT_EQ(read.vertexNames().size(), 2u);
    EXPECT_EQ(read.getExternalNameOfVertexI(1), L"a1");
    // The name was stored as "a1" and asking for "A1" finds nothing: names are compared with their
    // case.
    EXPECT_EQ(read.getVertexIndexByExternalName(L"A1"), -1);
    EXPECT_EQ(read.getSegmentCount(), 1u);
    EXPECT_EQ(read.getBlob().len, 112u);

    plat::MemoryDwgFiler newer;
    // Puts a record number the reader does not accept ahead of the curve's part. The qualified
    // call below writes only that base part, so the number stands where the reader looks first.
    newer.writeInt32(111);
    part.KRV_SegmentedCurve::dwgOutFields(&newer);
    newer.rewind();
    EXPECT_EQ(read.dwgInFields(&newer), Acad::eMakeMeProxy);
    // The reader stops right after that number. With eMakeMeProxy the object is kept as a proxy
    // instead of being filled from a layout it does not know.
    EXPECT_EQ(newer.tell(), 1);
  }

};

}  // namespace

TEST_F(WeldAndShearCut, RecordsRoundTripAndNewerOnesAreRefused)
{
  krv::Blob blob = record("W1");
  KRV_YqxsectionWeld weld(blob, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 0.1, 2, 3, 7);
  expectRecordRoundTrips(weld);
  KRV_YqxshearCut cut(blob, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 2, 3, 7L);
  // Set before writing so that the check at the end means something: the flag is true in the
  // source and false in the copy, as it is not part of the record.
  cut.setCalculated(true);
  expectRecordRoundTrips(cut);
  KRV_YqxshearCut read;
  ASSERT_EQ(roundTrip(cut, read), Acad::eOk);
  EXPECT_FALSE(read.getCalculated());
}

TEST_F(WeldAndShearCut, TitlesOfTheRecord)
{
  const struct {
    const char* bytes;
    const wchar_t* title;
  } cases[] = {{"W1  ", L"W1"}, {"A\0CD", L"A"}};
  for (const auto& c : cases) {
    unsigned char bytes[88] = {};
    // Copies four bytes by count, because strlen would stop at the zero inside "A\0CD" and the
    // characters behind it would not get into the record.
    std::memcpy(bytes + 12, c.bytes, 4);
    krv::Blob blob(bytes, sizeof bytes);
    KRV_YqxsectionWeld weld(blob, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 0.1, 0, 0, 0);
    CString title(L"old");
    weld.getSectionWeldTitle(title);
    EXPECT_EQ(title, c.title);
  }
  KRV_YqxshearCut empty;
  CString title(L"old");
  empty.getShearCutTitle(title);
  // Without a record there is no title to give, and the string passed in stays as it was.
  EXPECT_EQ(title, L"old");
}

TEST_F(WeldAndShearCut, EmptyWeldBandIsNarrowByTheLengthFactor)
{
  BridgeDouble lengths;
  // Set before the drawing, which divides the band's fixed width by it: 0.02 / 4 = 0.005.
  lengths.lengthFactor = 4.0;
  krv::Blob none;
  KRV_YqxsectionWeld weld(none, AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), 0.1, 0, 0, 0);
  const plat::gi::DisplayList list = draw(weld);
  const auto bands = all<plat::gi::Polyline>(list);
  ASSERT_EQ(bands.size(), 1u);
  ASSERT_EQ(bands[0]->points.size(), 5u);
  // Points 0 and 3 are the two ends of one short side, so their distance is the width. The 0.1
  // given to the constructor plays no part here, as the blob is empty.
  EXPECT_NEAR(bands[0]->points[0].distanceTo(bands[0]->points[3]), 0.02 / 4.0, 1e-12);
  // The band lies centred on the axis: half of 0.005 is 0.0025 to each side.
  EXPECT_TRUE(bands[0]->points[1].isEqualTo(AcGePoint3d(2, -0.0025, 0)));
}

TEST_F(WeldAndShearCut, ArrowAndTextSizeFollowTheLength)
{
  addSystem();
  setSwitch(205);
  setSwitch(210);
  BridgeDouble frames;
  // A frame of extent 40 gives the scale 2.
  frames.mainFrame = addMainFrame(40.0);
  const struct {
    double length, arrow, textSize;
  } cases[] = {{1.0, 0.25, 0.125}, {10.0, 1.0, 0.5}};
  for (const auto& c : cases) {
    krv::Blob blob = record("W1");
    const AcDbObjectId id =
        append(new KRV_YqxsectionWeld(blob, AcGePoint3d(0, 0, 0), AcGePoint3d(c.length, 0, 0), 0.1, 0, 0, 0));
    const plat::gi::DisplayList list = draw(id);
    const auto texts = all<plat::gi::Text>(list);
    ASSERT_EQ(texts.size(), 1u) << c.length;
    EXPECT_EQ(texts[0]->text, L"W1");
    EXPECT_NEAR(texts[0]->style.textSize(), c.textSize, 1e-12) << c.length;
    // The band, the shaft from the quarter point to the middle and the head
    // of the arrow's size there.
    const auto lines = all<plat::gi::Polyline>(list);
    ASSERT_EQ(lines.size(), 2u) << c.length;
    // The first polyline is the band, the second the shaft. For length 10 the shaft starts at x
    // 2.5.
    EXPECT_TRUE(lines[1]->points.at(0).isEqualTo(AcGePoint3d(c.length / 4, 0, 0)));
    const auto heads = all<plat::gi::Shell>(list);
    ASSERT_EQ(heads.size(), 1u);
    // Vertex 8 of the head lies one arrow size away from the middle of the weld, 0.25 from x 0.5
    // in the first case.
    EXPECT_NEAR(heads[0]->vertices.at(8).distanceTo(AcGePoint3d(c.length / 2, 0, 0)), c.arrow, 1e-12);
  }
}

// The main frame is there, but no system is added and no switch is set, so the band alone is
// drawn.
TEST_F(WeldAndShearCut, WithoutTheSystemNoTitleAndNoArrow)
{
  BridgeDouble frames;
  frames.mainFrame = addMainFrame(40.0);
  krv::Blob blob = record("W1");
  const AcDbObjectId id =
      append(new KRV_YqxsectionWeld(blob, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 0.1, 0, 0, 0));
  const plat::gi::DisplayList list = draw(id);
  EXPECT_TRUE(all<plat::gi::Text>(list).empty());
  EXPECT_EQ(all<plat::gi::Polyline>(list).size(), 1u);
}

TEST_F(WeldAndShearCut, ShearCutArrowOnlyWithoutItsFlag)
{
  addSystem();
  setSwitch(209);
  setSwitch(210);
  BridgeDouble frames;
  frames.mainFrame = addMainFrame(40.0);
  // The second value sets the one flag bit that suppresses the arrow; the title is drawn with
  // either value.
  for (Adesk::UInt32 flags : {0u, 0x20000u}) {
    krv::Blob blob = record("S1", flags);
    const AcDbObjectId id = append(new KRV_YqxshearCut(blob, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0, 0, 1L));
    const plat::gi::DisplayList list = draw(id);
    ASSERT_EQ(all<plat::gi::Text>(list).size(), 1u);
    // The head when the flag allows it, no shaft.
    EXPECT_EQ(all<plat::gi::Shell>(list).size(), flags ? 0u : 1u);
    // One polyline is the cut itself; a shaft, as the weld has, would make it two.
    EXPECT_EQ(all<plat::gi::Polyline>(list).size(), 1u);
  }
}

TEST_F(WeldAndShearCut, CalculatedShearCutIsFixed)
{
  KRV_YqxshearCut cut(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 1L);
  cut.setCalculated(true);
  AcGeMatrix3d shift;
  shift.setToTranslation(AcGeVector3d(1, 0, 0));
  // The refusal has to leave the start point where it was, which the next check confirms.
  EXPECT_EQ(cut.transformBy(shift), Acad::eNotApplicable);
  AcGePoint3d start;
  cut.getStartPoint(start);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(0, 0, 0)));
  AcDbObject* clone = nullptr;
  AcDbIdMapping map;
  // Unlike a generated stress point, a calculated cut reports an error when cloned. The null
  // pointer is checked too, so that no half-made copy is handed out.
  EXPECT_EQ(cut.deepClone(&cut, clone, map), Acad::eNotApplicable);
  EXPECT_EQ(clone, nullptr);
  EXPECT_EQ(cut.wblockClone(&cut, clone, map), Acad::eNotApplicable);
  EXPECT_EQ(clone, nullptr);
  AcDbVoidPtrArray pieces;
  // Exploding has a status of its own, and the array passed in stays empty.
  EXPECT_EQ(cut.explode(pieces), Acad::eNotImplementedYet);
  EXPECT_EQ(pieces.length(), 0);

  // The flag alone holds the cut in place: once it is cleared, the same shift moves the start from
  // x 0 to x 1.
  cut.setCalculated(false);
  EXPECT_EQ(cut.transformBy(shift), Acad::eOk);
  cut.getStartPoint(start);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(1, 0, 0)));
}

TEST_F(WeldAndShearCut, ShearCutOfAnObjectThatIsNoCurve)
{
  const AcDbObjectId point = addPoint();
  // Built from the id of a point, which has no course to follow. The cut then has no segments and
  // draws nothing, but still carries its two vertex names.
  KRV_YqxshearCut cut(point, 1L);
  EXPECT_EQ(cut.getSegmentCount(), 0u);
  EXPECT_EQ(cut.vertexNames().size(), 2u);
  EXPECT_TRUE(draw(cut).empty());
  AcGePoint3d unchanged(5, 5, 5);
  // An unknown name gives false and leaves the caller's point untouched, so the result must be
  // tested before the point is used.
  EXPECT_FALSE(cut.getVertexPositionByExternalName(L"x", unchanged));
  EXPECT_TRUE(unchanged.isEqualTo(AcGePoint3d(5, 5, 5)));
}
