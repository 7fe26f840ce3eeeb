// The segmented curve: joining segments, the parameter along the chain,
// closedness, the frame of the segments, its record and its drawing.
#include "AssertionRecorder.h"
#include "GeomCurveTestUtil.h"
#include "geomUtils.h"

#include "db/dbarc.h"
#include "db/dbline.h"
#include "filer/resbuf.h"
#include "gi/displaylist.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "rx/acutmem.h"

#include <boost/optional/optional_io.hpp>

#include <cmath>

using krv::geom::KRV_GeomCurve;
using krv::geom::KRV_SegmentedCurve;
using namespace geomtest;

namespace {

KRV_SegmentedCurve::Segment seg(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine(a, b)));
}

// (0,0,0)-(10,0,0)-(10,10,0): two lines of 10 at a right angle.
void twoLines(KRV_SegmentedCurve& c)
{
  ASSERT_TRUE(c.appendSegment(seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0));
  ASSERT_TRUE(c.appendSegment(seg(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)), 0));
}

// A curve that records its hooks and draws with selection markers.
class HookedCurve : public KRV_SegmentedCurve {
public:
  using KRV_SegmentedCurve::setFirstSegmentGsMarker;
  int changed = 0;
  int reversed = 0;
  std::vector<size_t> drawn;

protected:
  void onGeometryChanged() override { ++changed; }
  void onReversed() override { ++reversed; }
  void onWorldDrawForSegment(AcGiWorldDraw*, size_t i, const KRV_GeomCurve&) override { drawn.push_back(i); }
};

class SegmentedCurveTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses(); }
  AssertionRecorder recorder;
};

}  // namespace

TEST_F(SegmentedCurveTest, JoiningSegments)
{
  KRV_SegmentedCurve c;
  ASSERT_TRUE(c.appendSegment(seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0));
  // Within the module tolerance: taken, snapped on request.
  ASSERT_TRUE(c.appendSegment(seg(AcGePoint3d(10.0005, 0, 0), AcGePoint3d(20, 0, 0)), 0));
  expectPoint(c.getSegmentAt(1)->startPoint(), AcGePoint3d(10.0005, 0, 0));
  ASSERT_TRUE(c.appendSegment(seg(AcGePoint3d(20.0005, 0, 0), AcGePoint3d(30, 0, 0)),
                              KRV_SegmentedCurve::AF_SNAP_ENDPOINT));
  expectPoint(c.getSegmentAt(2)->startPoint(), AcGePoint3d(20, 0, 0));
  // Beyond it: refused unless forced.
  EXPECT_FALSE(c.appendSegment(seg(AcGePoint3d(30.002, 0, 0), AcGePoint3d(40, 0, 0)), 0));
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"canBeAppended");
  EXPECT_EQ(AssertionRecorder::raised().back().file, "geom/dbx/src/geomSegmentedCurve");
  EXPECT_TRUE(c.appendSegment(seg(AcGePoint3d(30.002, 0, 0), AcGePoint3d(40, 0, 0)),
                              KRV_SegmentedCurve::AF_FORCE_ATTACH));
  EXPECT_EQ(c.getSegmentCount(), 4u);

  // Either end, either direction.
  KRV_SegmentedCurve d;
  ASSERT_TRUE(d.appendAtStartOrEnd(seg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 0));
  ASSERT_TRUE(d.appendAtStartOrEnd(seg(AcGePoint3d(2, 0, 0), AcGePoint3d(1, 0, 0)), 0));
  ASSERT_TRUE(d.appendAtStartOrEnd(seg(AcGePoint3d(0, 0, 0), AcGePoint3d(-1, 0, 0)), 0));
  expectPoint(d.startPoint(), AcGePoint3d(-1, 0, 0));
  expectPoint(d.endPoint(), AcGePoint3d(2, 0, 0));
  EXPECT_FALSE(d.appendAtStartOrEnd(seg(AcGePoint3d(5, 5, 0), AcGePoint3d(6, 5, 0)), 0));

  // Into a gap, inverted where needed; removing leaves a gap.
  KRV_SegmentedCurve g;
  g.appendSegment(seg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 0);
  g.appendSegment(seg(AcGePoint3d(2, 0, 0), AcGePoint3d(3, 0, 0)), KRV_SegmentedCurve::AF_FORCE_ATTACH);
  ASSERT_TRUE(g.insertSegment(seg(AcGePoint3d(2, 0, 0), AcGePoint3d(1, 0, 0))));
  expectPoint(g.getSegmentAt(1)->startPoint(), AcGePoint3d(1, 0, 0));
  EXPECT_FALSE(g.removeSegmentAt(3));
  EXPECT_TRUE(g.removeSegmentAt(1));
  EXPECT_EQ(g.getSegmentCount(), 2u);

  // A null replacement is refused.
  const KRV_GeomCurve* before = g.getSegmentAt(0);
  g.replaceSegment(0, KRV_SegmentedCurve::Segment(), true);
  EXPECT_EQ(g.getSegmentAt(0), before);
  g.replaceSegment(5, seg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), true);
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"i < m_segs.size()");
  EXPECT_EQ(g.getSegmentTypeAt(2), krv::geom::CT_LAST);
}

TEST_F(SegmentedCurveTest, ParameterIsTheArcLength)
{
  KRV_SegmentedCurve c;
  twoLines(c);
  double p = 0.0;
  ASSERT_EQ(c.getEndParam(p), Acad::eOk);
  EXPECT_DOUBLE_EQ(p, 20.0);
  EXPECT_EQ(c.getSegmentForParam(10.0), 1u);
  EXPECT_EQ(c.getSegmentForParam(20.0005), 1u);
  EXPECT_EQ(c.getSegmentForParam(20.5), KRV_SegmentedCurve::InvalidSegment);
  EXPECT_EQ(c.getSegmentIndexAtParam(10.0), boost::optional<size_t>(1));
  EXPECT_FALSE(c.getSegmentIndexAtParam(20.0));

  // At the joint the derivative is that of the segment that ends there.
  AcGeVector3d v;
  ASSERT_EQ(c.getFirstDeriv(10.0, v), Acad::eOk);
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(1, 0, 0)));
  ASSERT_EQ(c.getFirstDeriv(20.0, v), Acad::eOk);
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 1, 0)));

  AcGePoint3d pt;
  EXPECT_EQ(c.getPointAtParam(20.0005, pt), Acad::eOk);
  expectPoint(pt, AcGePoint3d(10, 10, 0));
  EXPECT_EQ(c.getPointAtParam(21.0, pt), Acad::eInvalidInput);
  ASSERT_EQ(c.getPointAtParam(10.0, pt), Acad::eOk);
  expectPoint(pt, AcGePoint3d(10, 0, 0));
  ASSERT_EQ(c.getParamAtPoint(AcGePoint3d(10, 4, 0), p), Acad::eOk);
  EXPECT_DOUBLE_EQ(p, 14.0);
  EXPECT_EQ(c.getParamAtPoint(AcGePoint3d(5, 5, 0), p), Acad::eInvalidInput);
  expectPoint(c.getPointAtNormalizedDist(0.25), AcGePoint3d(5, 0, 0));

  KRV_SegmentedCurve empty;
  EXPECT_EQ(empty.getStartParam(p), Acad::eOk);
  EXPECT_EQ(empty.getEndParam(p), Acad::eNullEntityPointer);
  EXPECT_FALSE(empty.isClosed());
  EXPECT_FALSE(empty._getCenter().first);
  EXPECT_EQ(empty.getSegmentForParam(0.0), KRV_SegmentedCurve::InvalidSegment);
}

TEST_F(SegmentedCurveTest, ClosednessFrameAndRectangle)
{
  for (const auto& row : {std::make_pair(0.0008, true), std::make_pair(0.002, false)}) {
    KRV_SegmentedCurve c;
    twoLines(c);
    c.appendSegment(seg(AcGePoint3d(10, 10, 0), AcGePoint3d(0, row.first, 0)), 0);
    EXPECT_EQ(static_cast<bool>(c.isClosed()), row.second) << row.first;
  }

  KRV_SegmentedCurve line;
  line.appendSegment(seg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 0);
  AcGePlane plane;
  AcDb::Planarity type = AcDb::kPlanar;
  EXPECT_FALSE(line.isPlanar());
  EXPECT_EQ(line.getPlane(plane, type), Acad::eNotApplicable);
  EXPECT_EQ(type, AcDb::kNonPlanar);

  // A counter-clockwise square at z = 5, made from its corners.
  KRV_SegmentedCurve r;
  ASSERT_TRUE(r.makeRectangleUCS(AcGePoint3d(0, 0, 5), AcGePoint3d(4, 3, 5)));
  ASSERT_EQ(r.getSegmentCount(), 4u);
  const AcGePoint3d corners[] = {AcGePoint3d(0, 0, 5), AcGePoint3d(4, 0, 5), AcGePoint3d(4, 3, 5),
                                 AcGePoint3d(0, 3, 5)};
  for (size_t i = 0; i < 4; ++i) {
    expectPoint(r.getSegmentAt(i)->startPoint(), corners[i]);
    expectPoint(r.getSegmentAt(i)->endPoint(), corners[(i + 1) % 4]);
  }
  EXPECT_TRUE(r.isClosed());
  ASSERT_TRUE(r.getNormalFromSegments());
  EXPECT_TRUE(r.getNormalFromSegments()->isEqualTo(AcGeVector3d(0, 0, 1)));
  EXPECT_TRUE(r.isDefinedClockwise(AcGeVector3d(0, 0, 1)));
  EXPECT_FALSE(r.isDefinedCounterClockwise(AcGeVector3d(0, 0, 1)));
  double area = 0.0;
  ASSERT_EQ(r.getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 12.0, 1e-9);
  EXPECT_FALSE(r.makeRectangleUCS(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0)));
  EXPECT_EQ(r.getSegmentCount(), 4u);
  // The closed chain takes nothing more but what is allowed on a closed curve.
  EXPECT_FALSE(r.appendSegment(seg(AcGePoint3d(0, 0, 5), AcGePoint3d(0, 0, 9)), 0));

  // Reversal inverts and reorders the shared segments.
  HookedCurve h;
  h.appendSegment(seg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 0);
  h.appendSegment(seg(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 2, 0)), 0);
  h.reverse();
  expectPoint(h.startPoint(), AcGePoint3d(1, 2, 0));
  expectPoint(h.getSegmentAt(1)->endPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(h.reversed, 1);
  EXPECT_EQ(h.changed, 1);
}

TEST_F(SegmentedCurveTest, RecordFieldsAndVersions)
{
  HookedCurve c;
  twoLines(c);
  c.setFirstSegmentGsMarker(7);
  c.setSegmentedCurveGripPointsEnabled(false);
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(c.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_SegmentedCurve probe;
  ASSERT_EQ(probe.AcDbCurve::dwgInFields(&filer), Acad::eOk);
  Adesk::Int32 version = 0, magic = 0;
  Adesk::Int16 count = 0;
  Adesk::UInt16 legacy = 1;
  bool grips = true;
  unsigned char marker[8] = {};
  ads_binary chunk{0, nullptr};
  EXPECT_EQ(filer.readInt32(&version), Acad::eOk);
  EXPECT_EQ(filer.readInt16(&count), Acad::eOk);
  for (int i = 0; i < count; ++i) {
    KRV_GeomCurve s;
    EXPECT_EQ(s.dwgInFields(&filer), Acad::eOk);
  }
  EXPECT_EQ(filer.readUInt16(&legacy), Acad::eOk);
  EXPECT_EQ(filer.readBool(&grips), Acad::eOk);
  EXPECT_EQ(filer.readBytes(marker, 8), Acad::eOk);
  EXPECT_EQ(filer.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(filer.readInt32(&magic), Acad::eOk);
  acdbFree(chunk.buf);
  EXPECT_EQ(version, 3);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(legacy, 0);
  EXPECT_FALSE(grips);
  EXPECT_EQ(marker[0], 7);
  EXPECT_EQ(static_cast<std::uint32_t>(magic), 0x82FAE641u);

  KRV_SegmentedCurve back;
  ASSERT_EQ(roundTrip<KRV_SegmentedCurve>(c, back), Acad::eOk);
  ASSERT_EQ(back.getSegmentCount(), 2u);
  expectPoint(back.endPoint(), AcGePoint3d(10, 10, 0));

  // Version 2: no grip flag and marker; version 4: proxy.
  for (int v : {2, 4}) {
    SCOPED_TRACE(v);
    plat::MemoryDwgFiler old(AcDb::kFileFiler);
    KRV_SegmentedCurve entityPart;
    entityPart.AcDbCurve::dwgOutFields(&old);
    old.writeInt32(v);
    old.writeInt16(0);
    old.writeUInt16(0);
    const char reserved = 0;
    old.writeBChunk(ads_binary{1, const_cast<char*>(&reserved)});
    old.writeInt32(KRV_SegmentedCurve::kMagic);
    old.rewind();
    KRV_SegmentedCurve target;
    target.appendSegment(seg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 0);
    const Acad::ErrorStatus es = target.dwgInFields(&old);
    if (v == 2) {
      EXPECT_EQ(es, Acad::eOk);
      EXPECT_TRUE(target.empty());
    } else {
      EXPECT_EQ(es, Acad::eMakeMeProxy);
      EXPECT_EQ(target.getSegmentCount(), 1u);
    }
  }
}

TEST_F(SegmentedCurveTest, MoreSegmentsThanTheCountHoldsAreNotWritten)
{
  KRV_SegmentedCurve c;
  for (int i = 0; i < 32768; ++i)
    c.appendSegment(seg(AcGePoint3d(i, 0, 0), AcGePoint3d(i + 1, 0, 0)), KRV_SegmentedCurve::AF_ALLOW_CLOSED);
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  EXPECT_NE(c.dwgOutFields(&filer), Acad::eOk);
  c.removeSegmentAt(0);
  plat::MemoryDwgFiler ok(AcDb::kFileFiler);
  EXPECT_EQ(c.dwgOutFields(&ok), Acad::eOk);
}

TEST_F(SegmentedCurveTest, DrawsSegmentsWithTheirMarkers)
{
  HookedCurve c;
  twoLines(c);
  c.appendSegment(seg(AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0)), 0);
  c.setFirstSegmentGsMarker(100);
  plat::gi::Recorder rec;
  EXPECT_FALSE(c.worldDraw(&rec.worldDraw()));
  rec.worldDraw().geometry().polyline(2, std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)}.data());
  std::vector<Adesk::GsMarker> markers;
  for (const plat::gi::DisplayEntry& e : rec.displayList())
    markers.push_back(e.traits.marker);
  EXPECT_EQ(markers, (std::vector<Adesk::GsMarker>{100, 101, 102, 103}));
  EXPECT_EQ(c.drawn, (std::vector<size_t>{0, 1, 2}));
}

TEST_F(SegmentedCurveTest, LooseSegmentsSortedIntoAChain)
{
  // The square's sides in a jumble, two of them the wrong way round and one
  // 0.0005 off its corner.
  std::deque<KRV_SegmentedCurve::Segment> loose{
      seg(AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0)), seg(AcGePoint3d(0, 3, 0), AcGePoint3d(4, 3, 0)),
      seg(AcGePoint3d(0, 0, 0), AcGePoint3d(4.0005, 0, 0)), seg(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 3, 0))};
  std::deque<KRV_SegmentedCurve::Segment> chain;
  ASSERT_TRUE(krv::geom::sortCurvesIntoChain(loose.begin(), loose.end(), chain, krv::geom::gTol()));
  ASSERT_EQ(chain.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(chain[i]->endPoint().isEqualTo(chain[(i + 1) % 4]->startPoint())) << i;
  KRV_SegmentedCurve c;
  for (const auto& s : chain)
    c.appendSegment(s, KRV_SegmentedCurve::AF_ALLOW_CLOSED);
  EXPECT_TRUE(c.isClosed());

  // A segment touching nothing stops the chaining.
  std::deque<KRV_SegmentedCurve::Segment> apart{seg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)),
                                                seg(AcGePoint3d(5, 5, 0), AcGePoint3d(6, 5, 0))};
  EXPECT_FALSE(krv::geom::sortCurvesIntoChain(apart.begin(), apart.end(), chain, krv::geom::gTol()));
  EXPECT_EQ(chain.size(), 1u);
  std::deque<KRV_SegmentedCurve::Segment> none;
  EXPECT_FALSE(krv::geom::sortCurvesIntoChain(none.begin(), none.end(), chain, krv::geom::gTol()));

  // Copies of the geometry share nothing.
  KRV_SegmentedCurve copy;
  copy.copyGeometryFrom(c);
  ASSERT_EQ(copy.getSegmentCount(), 4u);
  EXPECT_NE(copy.getSegmentAt(0)->getCurve(), c.getSegmentAt(0)->getCurve());
  EXPECT_NE(c.makeSegmentClone(1).get(), c.getSegmentAt(1));
  EXPECT_FALSE(c.makeSegmentClone(9));
}
