// The segmented curve: container operations, queries by distance along
// the chain, reversal, copies and its record.
#include "SegTestSupport.h"
#include "SegmentRegistry.h"

#include "gi/girecorder.h"

using krv::seg::ArcSegment;
using krv::seg::LineSegment;
using krv::seg::SegmentedCurve;
using krv::segmentizer::CurveSegment;

namespace {

// (0,0,0)-(5,0,0)-(10,0,0), or with the second line turned up at (5,0,0).
SegmentedCurve twoLines(bool corner = false)
{
  SegmentedCurve curve;
  // The curve takes over the segment it is handed, so nothing here deletes it.
  curve.append(new LineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
  curve.append(new LineSegment(AcGePoint3d(5, 0, 0), corner ? AcGePoint3d(5, 5, 0) : AcGePoint3d(10, 0, 0)));
  return curve;
}

// A filer whose class ids read as null strings where the flag says so.
class NullIdFiler : public plat::MemoryDwgFiler {
public:
  using plat::MemoryDwgFiler::readString;
  // Keeps the status of the base read but turns the text "null" into a null pointer: acutDelBuffer
  // frees the string and clears the caller's pointer. The curve reader therefore meets a read that
  // succeeded without giving a string. Overriding one overload hides the others, hence the using
  // declaration above.
  Acad::ErrorStatus readString(ACHAR** text) override
  {
    const Acad::ErrorStatus es = plat::MemoryDwgFiler::readString(text);
    if (es == Acad::eOk && *text && std::wstring(*text) == L"null") acutDelBuffer(*text);
    return es;
  }
};

}  // namespace

TEST_F(SegTest, EmptyCurveAnswersNothing)
{
  SegmentedCurve curve;
  EXPECT_EQ(curve.length(), 0.0);
  // A query without an answer pairs false with a neutral value: the origin, the zero vector or
  // 0.0.
  EXPECT_EQ(curve.getPointForDist(0), std::make_pair(false, AcGePoint3d::kOrigin));
  EXPECT_EQ(curve.getFirstDerivForDist(0), std::make_pair(false, AcGeVector3d::kIdentity));
  EXPECT_EQ(curve.getDistForPoint(AcGePoint3d::kOrigin), std::make_pair(false, 0.0));
  EXPECT_EQ(curve.extend(true, AcGePoint3d(1, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(curve.first(), nullptr);
  EXPECT_EQ(curve.last(), nullptr);
  // Must stand before at(0): the queries above are quiet on an empty curve, while at() asserts
  // twice and still returns null.
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_EQ(curve.at(0), nullptr);
  EXPECT_EQ(AssertionRecorder::raised().size(), 2u);
  curve.remove(0);
  EXPECT_EQ(raised(L"!ctr.empty()"), 1);
  EXPECT_EQ(raised(L"pos < ctr.size()"), 1);

  plat::gi::Recorder recorder;
  curve.worldDraw(&recorder.worldDraw());
  EXPECT_TRUE(recorder.displayList().empty());
  plat::MemoryDwgFiler filer;
  EXPECT_EQ(krv::seg::dwgOutSegmentedCurve(filer, curve), Acad::eOk);
  // The record of an empty curve is a single item, its segment count, so a reader finds a zero
  // rather than nothing.
  EXPECT_EQ(filer.tell(), 1);
}

TEST_F(SegTest, PointsAtDistancesAlongTwoLines)
{
  const SegmentedCurve curve = twoLines();
  EXPECT_EQ(curve.length(), 10.0);
  // The range is closed at both ends: 0 and the full length 10 are found, 10.001 is not and comes
  // back with the origin.
  struct Case {
    double dist;
    bool found;
    AcGePoint3d point;
  } cases[] = {
      {0, true, {0, 0, 0}},       {1e-10, true, {0, 0, 0}},   {2.5, true, {2.5, 0, 0}}, {5, true, {5, 0, 0}},
      {7, true, {7, 0, 0}},       {10, true, {10, 0, 0}},     {10.001, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto at = curve.getPointForDist(c.dist);
    EXPECT_EQ(at.first, c.found) << c.dist;
    EXPECT_TRUE(near(at.second, c.point)) << c.dist;
  }
  // The joint is answered by the second line.
  SegmentedCurve corner = twoLines(true);
  EXPECT_TRUE(near(corner.getPointForDist(5).second, AcGePoint3d(5, 0, 0)));
  // The first line uses up 5 of the distance 7, which leaves 2 to go up the second line from (5,
  // 0, 0).
  EXPECT_TRUE(near(corner.getPointForDist(7).second, AcGePoint3d(5, 2, 0)));
}

TEST_F(SegTest, DistanceOfAPointComesFromTheSegmentItLiesOn)
{
  const SegmentedCurve corner = twoLines(true);
  EXPECT_EQ(corner.getDistForPoint(AcGePoint3d(2, 0, 0)), std::make_pair(true, 2.0));
  // The point lies 3 up the second line, and the 5 of the line before it is added: 5 + 3 = 8. The
  // next point lies on neither line and gets false.
  EXPECT_EQ(corner.getDistForPoint(AcGePoint3d(5, 3, 0)), std::make_pair(true, 8.0));
  EXPECT_EQ(corner.getDistForPoint(AcGePoint3d(1, 1, 0)), std::make_pair(false, 0.0));
}

TEST_F(SegTest, TangentsAtTheEndsAreTakenJustInside)
{
  // With the corner, the first line runs along x and the second along y, so a tangent taken from
  // the wrong segment would show.
  const SegmentedCurve corner = twoLines(true);
  const auto atStart = corner.getFirstDerivForDist(0);
  ASSERT_TRUE(atStart.first);
  EXPECT_TRUE(atStart.second.isEqualTo(AcGeVector3d::kXAxis));
  const auto atEnd = corner.getFirstDerivForDist(10);
  ASSERT_TRUE(atEnd.first);
  EXPECT_TRUE(atEnd.second.isEqualTo(AcGeVector3d::kYAxis));
  const auto inside = corner.getFirstDerivForDist(6);
  ASSERT_TRUE(inside.first);
  EXPECT_TRUE(inside.second.isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_FALSE(corner.getFirstDerivForDist(11).first);
}

TEST_F(SegTest, InvertReversesTheSegmentsAndTheirOrder)
{
  SegmentedCurve curve;
  curve.append(new LineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));  // A: p -> q
  curve.append(new LineSegment(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 2, 0)));  // B: q -> r
  // Both halves of the reversal are needed to get r -> q, q -> p. Swapping the order alone would
  // start the chain at q, and swapping only the ends of each line would leave q -> p in front.
  curve.invert();
  EXPECT_TRUE(near(curve.at(0)->startPoint(), AcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(near(curve.at(0)->endPoint(), AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near(curve.at(1)->startPoint(), AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near(curve.at(1)->endPoint(), AcGePoint3d(0, 0, 0)));
}

TEST_F(SegTest, ExtendMovesTheFirstOrTheLastSegment)
{
  SegmentedCurve curve = twoLines();
  // The target lies off the line, and the end goes to the point of the line nearest to it, (12, 0,
  // 0), so the segment keeps its direction. False moves the end of the last segment, true the
  // start of the first.
  EXPECT_EQ(curve.extend(false, AcGePoint3d(12, 1, 0)), Acad::eOk);
  EXPECT_TRUE(near(curve.last()->endPoint(), AcGePoint3d(12, 0, 0)));
  EXPECT_EQ(curve.extend(true, AcGePoint3d(-3, 4, 0)), Acad::eOk);
  EXPECT_TRUE(near(curve.first()->startPoint(), AcGePoint3d(-3, 0, 0)));
  // From x = -3 to x = 12.
  EXPECT_DOUBLE_EQ(curve.length(), 15.0);
}

TEST_F(SegTest, CopiesHoldSegmentsOfTheirOwn)
{
  SegmentedCurve curve = twoLines();
  // A 270 degree arc: copies keep centre and ends, so they get the shorter arc.
  curve.append(new ArcSegment(AcGePoint3d(11, 0, 0), AcGePoint3d(9, 0, 0), AcGePoint3d(10, -1, 0)));
  SegmentedCurve copy(curve);
  ASSERT_EQ(copy.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Different pointers with the same kind and ends: each segment was copied, not shared.
    EXPECT_NE(copy.at(i), curve.at(i));
    EXPECT_EQ(copy.at(i)->isA(), curve.at(i)->isA());
    EXPECT_TRUE(near(copy.at(i)->startPoint(), curve.at(i)->startPoint()));
    EXPECT_TRUE(near(copy.at(i)->endPoint(), curve.at(i)->endPoint()));
  }
  const auto* wide = dynamic_cast<const ArcSegment*>(curve.at(2));
  const auto* shorter = dynamic_cast<const ArcSegment*>(copy.at(2));
  ASSERT_TRUE(wide && shorter);
  // The arc's points lie at 0, 180 and 270 degrees on the unit circle round (10, 0, 0), which
  // makes 1.5 pi. From centre and ends alone, the shorter way from 0 to 270 degrees is a quarter
  // turn clockwise, so the copy has length 0.5 pi and its normal points to -z.
  EXPECT_NEAR(wide->length(), 1.5 * M_PI, 1e-9);
  EXPECT_NEAR(shorter->length(), 0.5 * M_PI, 1e-9);
  EXPECT_TRUE(shorter->normal().isEqualTo(-AcGeVector3d::kZAxis));
  // Moving and shortening the copy must leave the source with its three segments in place.
  copy.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 1, 0)));
  copy.remove(0);
  EXPECT_EQ(curve.size(), 3u);
  EXPECT_TRUE(near(curve.at(1)->startPoint(), AcGePoint3d(5, 0, 0)));

  SegmentedCurve assigned;
  // A segment already held has to go on assignment, or the size below would be 4.
  assigned.append(new LineSegment());
  assigned = curve;
  // Self-assignment must not drop the segments before they are copied.
  assigned = assigned;
  EXPECT_EQ(assigned.size(), 3u);
  EXPECT_NE(assigned.at(2), curve.at(2));
  // The two lines give 10, and the arc is the shorter one here too, as with the copy constructor.
  EXPECT_NEAR(assigned.length(), 10 + 0.5 * M_PI, 1e-9);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(SegTest, CurveRecordRoundTrips)
{
  SegmentedCurve curve = twoLines();
  auto* arc = new ArcSegment();
  // A quarter circle of radius 1 that starts where the second line ends.
  arc->fromCenterAndTwoPoints(AcGePoint3d(10, 1, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(11, 1, 0));
  curve.append(arc);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(krv::seg::dwgOutSegmentedCurve(filer, curve), Acad::eOk);
  // Writing and reading share one position in the filer, so it goes back to the start first.
  filer.rewind();
  SegmentedCurve back;
  // Reading replaces what the curve held: 3 segments come back, not 4.
  back.append(new LineSegment());
  ASSERT_EQ(krv::seg::dwgInSegmentedCurve(filer, back), Acad::eOk);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back.at(2)->isA(), L"arc");
  EXPECT_NEAR(back.length(), curve.length(), 1e-9);
}

TEST_F(SegTest, CurveReaderRefusesUnknownKindsAndSkipsNullIds)
{
  {
    plat::MemoryDwgFiler filer;
    // The record is a count, then for each segment its class id followed by the segment's own
    // record.
    filer.writeInt32(1);
    filer.writeString(L"spline");
    writeSegmentRecord(filer, 1, 1, L"spline", {}, 0);
    filer.rewind();
    SegmentedCurve curve = twoLines();
    EXPECT_EQ(krv::seg::dwgInSegmentedCurve(filer, curve), Acad::eMakeMeProxy);
    // The two lines held before the read are gone although it failed.
    EXPECT_TRUE(curve.empty());
  }
  {
    // A null class id takes no segment record with it.
    NullIdFiler filer;
    // The null id uses up one of the two counted entries, and the next item is already the id
    // "line". The read ends with eOk and one segment, and the null id leaves one assertion.
    filer.writeInt32(2);
    filer.writeString(L"null");
    filer.writeString(L"line");
    writeSegmentRecord(filer, 1, 1, L"line", {AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)}, LineSegment::kMagic);
    filer.rewind();
    SegmentedCurve curve;
    EXPECT_EQ(krv::seg::dwgInSegmentedCurve(filer, curve), Acad::eOk);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_TRUE(near(curve.at(0)->endPoint(), AcGePoint3d(2, 0, 0)));
    EXPECT_EQ(raised(L"strSegType"), 1);
  }
  {
    // A count beyond the record, and a damaged segment record after a sound one.
    plat::MemoryDwgFiler filer;
    filer.writeInt32(1000000);
    filer.writeString(L"line");
    writeSegmentRecord(filer, 1, 1, L"line", {AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)}, LineSegment::kMagic);
    filer.writeString(L"line");
    // The 7 stands where the sound record has LineSegment::kMagic, so this segment is refused and
    // reading ends here, long before the count is reached. The sound segment read first stays in
    // the curve, so a caller has to go by the status and not by the size.
    writeSegmentRecord(filer, 1, 1, L"line", {AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)}, 7);
    filer.rewind();
    SegmentedCurve curve;
    EXPECT_EQ(krv::seg::dwgInSegmentedCurve(filer, curve), Acad::eMakeMeProxy);
    EXPECT_EQ(curve.size(), 1u);
  }
}

TEST_F(SegTest, CurveWriterStopsAtANullSegment)
{
  // Only a record read can hold null; a copy through assignment skips none.
  SegmentedCurve curve = twoLines();
  plat::MemoryDwgFiler filer;
  // Frees the second line and leaves its slot null, with the size still 2.
  const_cast<SegmentedCurve::Segments&>(curve.segments())[1].reset();
  EXPECT_EQ(krv::seg::dwgOutSegmentedCurve(filer, curve), Acad::eNullEntityPointer);
  EXPECT_EQ(raised(L"seg"), 1);
  // The length asserts on the null slot, passes over it and counts the first line only, while the
  // writer gives up with an error.
  EXPECT_EQ(curve.length(), 5.0);
  EXPECT_EQ(raised(L"*it"), 1);
}

TEST_F(SegTest, FromSegmentsMakesLinesAndShorterArcsAndStopsAtAnotherKind)
{
  CurveSegment line(krv::segmentizer::Line, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 1, AcGeVector3d::kZAxis);
  CurveSegment arc(krv::segmentizer::Arc, AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), M_PI / 2, AcGeVector3d::kZAxis);
  // The centre is no constructor argument and is set on its own; the arc is a quarter of the unit
  // circle, with length pi / 2.
  arc.center = AcGePoint3d::kOrigin;
  SegmentedCurve curve;
  // Replaced by the conversion, which leaves 2 segments and not 3.
  curve.append(new LineSegment());
  EXPECT_TRUE(krv::seg::fromSegments({line, arc}, curve));
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_EQ(curve.at(1)->isA(), L"arc");
  EXPECT_NEAR(curve.length(), 1 + M_PI / 2, 1e-9);

  CurveSegment other = line;
  // A value that is neither Line nor Arc asserts and makes the conversion return false; the third
  // segment adds nothing to the curve.
  other.type = static_cast<krv::segmentizer::CurveSegmentType>(2);
  EXPECT_FALSE(krv::seg::fromSegments({line, line, other}, curve));
  EXPECT_EQ(curve.size(), 2u);
  EXPECT_EQ(raised(L"0"), 1);
  // An empty list counts as success and clears the curve.
  EXPECT_TRUE(krv::seg::fromSegments({}, curve));
  EXPECT_TRUE(curve.empty());
}
