// The structural segmented curve: its record behind the segmented curve's,
// the versions it reads and refuses, and its drawing.
#include "CurveTestSupport.h"
#include "beSegmentedCurve.h"

#include "gi/displaylist.h"
#include "gi/girecorder.h"
#include "rx/acutmem.h"

using krv::be::KRV_BESegmentedCurve;
using namespace curvetest;

namespace {

class BESegmentedCurveTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { startModule(); }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }
};

}  // namespace

TEST_F(BESegmentedCurveTest, RecordFollowsTheSegmentedCurveAndReadsBack)
{
  KRV_BESegmentedCurve c;
  twoLines(c);
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(c.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  krv::geom::KRV_SegmentedCurve chain;
  // The qualified call reads the plain chain alone, so the filer then stands at the structural
  // part: version, one byte of chunk, marker.
  ASSERT_EQ(chain.KRV_SegmentedCurve::dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(chain.getSegmentCount(), 2u);
  Adesk::Int32 version = 0, marker = 0;
  ads_binary chunk{0, nullptr};
  EXPECT_EQ(filer.readInt32(&version), Acad::eOk);
  EXPECT_EQ(filer.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(filer.readInt32(&marker), Acad::eOk);
  EXPECT_EQ(chunk.clen, 1);
  acdbFree(chunk.buf);
  EXPECT_EQ(version, 1);
  // A literal rather than kMagic: a change of the constant would make stored records look damaged,
  // and it fails here.
  EXPECT_EQ(static_cast<std::uint32_t>(marker), 0x127f3811u);

  filer.rewind();
  KRV_BESegmentedCurve back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  ASSERT_EQ(back.getSegmentCount(), 2u);
  EXPECT_TRUE(back.endPoint().isEqualTo(AcGePoint3d(10, 5, 0)));
  EXPECT_DOUBLE_EQ(back.length(), 15.0);
  EXPECT_EQ(messagesShown(), 0u);
}

TEST_F(BESegmentedCurveTest, VersionsAndMarkersOfTheRecord)
{
  struct Case {
    Adesk::Int32 version;
    Adesk::Int32 marker;
    Acad::ErrorStatus status;
    size_t messages;
    size_t markerReports;
  };
  const Case cases[] = {
      {1, KRV_BESegmentedCurve::kMagic, Acad::eOk, 0, 0},
      {0, KRV_BESegmentedCurve::kMagic, Acad::eOk, 1, 0},  // an older record, told once
      {1, 0x12345678, Acad::eOk, 0, 1},                    // a damaged marker: reported, loaded
      {2, KRV_BESegmentedCurve::kMagic, Acad::eMakeMeProxy, 0, 0},  // newer: refused before any notice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " marker " << c.marker);
    // Both counters are cleared for each case, so the expected numbers stand for one record. The
    // version 0 case uses up the drawing's single notice, which the check after the loop relies
    // on.
    plat::messageSink().clear();
    AssertionRecorder::raised().clear();
    krv::geom::KRV_SegmentedCurve chain;
    twoLines(chain);
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    writeStructuralCurvePart(filer, chain, c.version, c.marker);
    filer.rewind();
    KRV_BESegmentedCurve target;
    EXPECT_EQ(target.dwgInFields(&filer), c.status);
    EXPECT_EQ(messagesShown(), c.messages);
    EXPECT_EQ(assertionsNamed(L"magicNo == kMagic"), c.markerReports);
    // The geometry is compared for accepted records; a refused one is held to its status and its
    // silence.
    if (c.status == Acad::eOk) {
      EXPECT_EQ(target.getSegmentCount(), 2u);
      EXPECT_TRUE(target.endPoint().isEqualTo(AcGePoint3d(10, 5, 0)));
    }
  }
  // A second older record in the same drawing tells nothing more.
  krv::geom::KRV_SegmentedCurve chain;
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  // The chain stays empty, as the message count is what is checked here.
  writeStructuralCurvePart(filer, chain, 0, KRV_BESegmentedCurve::kMagic);
  filer.rewind();
  KRV_BESegmentedCurve again;
  EXPECT_EQ(again.dwgInFields(&filer), Acad::eOk);
  // The sink was emptied for the last case and the refused version 2 added nothing, so 0 means
  // that this record was silent.
  EXPECT_EQ(messagesShown(), 0u);
}

TEST_F(BESegmentedCurveTest, NullFilerIsReportedAndRefused)
{
  AssertionRecorder::raised().clear();
  KRV_BESegmentedCurve c;
  // Any error status will do. The two reports counted below are one from writing and one from
  // reading.
  EXPECT_NE(c.dwgOutFields(nullptr), Acad::eOk);
  EXPECT_NE(c.dwgInFields(nullptr), Acad::eOk);
  EXPECT_EQ(assertionsNamed(L"filer"), 2u);
}

TEST_F(BESegmentedCurveTest, DrawsItsChain)
{
  KRV_BESegmentedCurve c;
  twoLines(c);
  plat::gi::Recorder rec;
  // A false from worldDraw tells the host to call viewportDraw as well. The two list entries match
  // the two lines of the chain.
  EXPECT_FALSE(c.worldDraw(&rec.worldDraw()));
  EXPECT_EQ(rec.displayList().size(), 2u);

  AssertionRecorder::raised().clear();
  EXPECT_FALSE(c.worldDraw(nullptr));
  // The null context gives the same false as a normal drawing, so the assertion is what tells the
  // two apart.
  EXPECT_EQ(assertionsNamed(L"mode"), 1u);
}
