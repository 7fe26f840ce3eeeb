// Line and arc segments: the arc middle point, extension along the line or
// circle, queries, dumps and the record of one segment.
#include "SegTestSupport.h"
#include "SegmentRegistry.h"

#include "rx/acutmem.h"

#include <regex>
#include <array>
#include <sstream>

using krv::seg::ArcSegment;
using krv::seg::LineSegment;

namespace {

// The sine and cosine of 45 degrees, about 0.7071: both coordinates of the point halfway along a
// quarter of the unit circle.
const double kHalfSqrt2 = std::sqrt(0.5);

// From (1,0,0) to (0,1,0) about the origin, with the normal along +Z. The radius is 1, so lengths
// equal angles in radians and the whole arc measures pi/2, about 1.5708.
ArcSegment quarterArc()
{
  ArcSegment arc;
  arc.fromCenterAndTwoPoints(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
  return arc;
}

}  // namespace

TEST_F(SegTest, ArcMidPointLiesOnTheShorterArcWhicheverEndComesFirst)
{
  const AcGePoint3d a(1, 0, 0), b(0, 1, 0);
  EXPECT_TRUE(near(krv::geom::arcMidPoint(AcGePoint3d::kOrigin, a, b), AcGePoint3d(kHalfSqrt2, kHalfSqrt2, 0)));
  EXPECT_TRUE(near(krv::geom::arcMidPoint(AcGePoint3d::kOrigin, b, a), AcGePoint3d(kHalfSqrt2, kHalfSqrt2, 0)));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(SegTest, ArcMidPointReportsEndsAtOtherRadiiOrOnOneLineAndGoesOn)
{
  // The radii are 1 and 2, so they differ by 1 where less than 0.01 is allowed. The result is not
  // looked at: the point is that the call reports and returns.
  krv::geom::arcMidPoint(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0), AcGePoint3d(0, 2, 0));
  EXPECT_EQ(raised(L"fabs(toStart.length() - toEnd.length()) < 0.01"), 1);
  // Both radii are 1 here, so the first check passes. The ends lie opposite each other, which
  // counts as parallel, and neither half of the circle is the shorter one.
  krv::geom::arcMidPoint(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0), AcGePoint3d(-1, 0, 0));
  EXPECT_EQ(raised(L"!toStart.isParallelTo(toEnd,geom::gTol())"), 1);
}

TEST_F(SegTest, LineExtendsToTheFootOfThePerpendicularOnItsLine)
{
  struct Case {
    // True moves the start point, false the end point. The expected points are given for refusals
    // too, where the line must be unchanged.
    bool start;
    AcGePoint3d target;
    bool hook;
    Acad::ErrorStatus status;
    AcGePoint3d newStart, newEnd;
  } cases[] = {
      {false, {12, 3, 0}, false, Acad::eOk, {0, 0, 0}, {12, 0, 0}},
      {false, {4, -2, 0}, true, Acad::eOk, {0, 0, 0}, {4, 0, 0}},
      // Past the end point: the line turns round, kept while long enough.
      {true, {15, 1, 0}, true, Acad::eOk, {15, 0, 0}, {10, 0, 0}},
      // Without the hook a line may shrink to nothing, with it not below 0.1.
      {true, {10, 5, 0}, false, Acad::eOk, {10, 0, 0}, {10, 0, 0}},
      {true, {10, 5, 0}, true, Acad::eInvalidInput, {0, 0, 0}, {10, 0, 0}},
      {false, {0.05, 0, 0}, true, Acad::eInvalidInput, {0, 0, 0}, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    // A null pointer leaves the hook unset. Otherwise the hook lasts for this round and its
    // destructor clears it before the next case.
    std::unique_ptr<ScaleHook> hook(c.hook ? new ScaleHook() : nullptr);
    // Each case starts again from the line of length 10 on the x axis. A target of (12,3,0) then
    // drops to the foot (12,0,0), and the end point moves there.
    LineSegment line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    EXPECT_EQ(line.extend(c.start, c.target), c.status) << c.target.x << " " << c.target.y;
    EXPECT_TRUE(near(line.startPoint(), c.newStart));
    EXPECT_TRUE(near(line.endPoint(), c.newEnd));
  }
}

TEST_F(SegTest, ArcExtendsOnItsCircleButNeverToHalfACircleOrTheOtherWayRound)
{
  struct Case {
    AcGePoint3d target;
    Acad::ErrorStatus status;
    // Given as an angle but compared with the length, which is the same number on a circle of
    // radius 1.
    double sweep;  // of the arc afterwards
  } cases[] = {
      {{-kHalfSqrt2, kHalfSqrt2, 0}, Acad::eOk, 0.75 * M_PI},
      {{-1, 0.001, 0}, Acad::eOk, M_PI - 0.001},
      {{-1, -0.001, 0}, Acad::eInvalidInput, 0.5 * M_PI},
      {{kHalfSqrt2, kHalfSqrt2, 0}, Acad::eOk, 0.25 * M_PI},
      {{2 * kHalfSqrt2, 2 * kHalfSqrt2, 0}, Acad::eInvalidInput, 0.5 * M_PI},  // shortening needs a point on the arc
  };
  for (const Case& c : cases) {
    // The end moves and the start stays at 0 degrees. A target at 135 degrees gives 0.75 pi. At
    // (-1,0.001,0) the sweep is still just under pi and is accepted; at (-1,-0.001,0) it would
    // pass the half circle, so the arc keeps its 0.5 pi.
    ArcSegment arc = quarterArc();
    EXPECT_EQ(arc.extend(false, c.target), c.status) << c.target.x << " " << c.target.y;
    EXPECT_NEAR(arc.length(), c.sweep, 1e-6) << c.target.x << " " << c.target.y;
    EXPECT_TRUE(near(arc.startPoint(), AcGePoint3d(1, 0, 0)));
    // The normal shows the direction: an arc that had flipped to the other side could have the
    // right length and still fail here.
    EXPECT_TRUE(arc.normal().isEqualTo(AcGeVector3d::kZAxis));
  }
}

TEST_F(SegTest, ArcAtItsStartAndUnderTheMinimumLength)
{
  ArcSegment arc = quarterArc();
  // Moves the start back to -45 degrees while the end stays at 90, so the sweep becomes 135
  // degrees, or 0.75 pi.
  EXPECT_EQ(arc.extend(true, AcGePoint3d(kHalfSqrt2, -kHalfSqrt2, 0)), Acad::eOk);
  EXPECT_NEAR(arc.length(), 0.75 * M_PI, 1e-9);
  EXPECT_TRUE(near(arc.endPoint(), AcGePoint3d(0, 1, 0)));

  // With the hook an arc keeps 0.1, also when it is shortened.
  ScaleHook hook;
  ArcSegment shortened = quarterArc();
  // At radius 1 a sweep of 0.05 is a length of 0.05, under the minimum of 0.1, so the arc must
  // stay as it was. The sweep of 0.2 below is long enough and is taken.
  EXPECT_EQ(shortened.extend(false, AcGePoint3d(std::cos(0.05), std::sin(0.05), 0)), Acad::eInvalidInput);
  EXPECT_NEAR(shortened.length(), 0.5 * M_PI, 1e-9);
  EXPECT_EQ(shortened.extend(false, AcGePoint3d(std::cos(0.2), std::sin(0.2), 0)), Acad::eOk);
  EXPECT_NEAR(shortened.length(), 0.2, 1e-9);
}

TEST_F(SegTest, LineAnswersDistancesOnlyForPointsOnIt)
{
  const LineSegment line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // Answers are pairs of whether the point was found and its distance from the start; a miss gives
  // false with 0.0.
  EXPECT_EQ(line.getDistForPoint(AcGePoint3d(4, 0, 0)), std::make_pair(true, 4.0));
  EXPECT_EQ(line.getDistForPoint(AcGePoint3d(0, 0, 0)), std::make_pair(true, 0.0));
  // Within the curve's end tolerance of the start, where the host may refuse it.
  EXPECT_EQ(line.getDistForPoint(AcGePoint3d(0, 1.5e-10, 0)), std::make_pair(true, 0.0));
  // Two kinds of miss: a point beside the line, and one on its extension but past the end at 10.
  EXPECT_EQ(line.getDistForPoint(AcGePoint3d(4, 1, 0)), std::make_pair(false, 0.0));
  EXPECT_EQ(line.getDistForPoint(AcGePoint3d(12, 0, 0)), std::make_pair(false, 0.0));

  const auto at = line.getPointForDist(2.5);
  EXPECT_TRUE(at.first);
  EXPECT_TRUE(near(at.second, AcGePoint3d(2.5, 0, 0)));
  EXPECT_FALSE(line.getPointForDist(11).first);
  const auto deriv = line.getFirstDerivForDist(3);
  EXPECT_TRUE(deriv.first);
  EXPECT_TRUE(deriv.second.isEqualTo(AcGeVector3d::kXAxis));
  // A distance before the start is refused as well, and the second half of the pair is then the
  // zero vector.
  EXPECT_EQ(line.getFirstDerivForDist(-1), std::make_pair(false, AcGeVector3d::kIdentity));
}

TEST_F(SegTest, ArcAnswersDistancesPointsAndTangents)
{
  const ArcSegment arc = quarterArc();
  const auto d = arc.getDistForPoint(AcGePoint3d(kHalfSqrt2, kHalfSqrt2, 0));
  EXPECT_TRUE(d.first);
  EXPECT_NEAR(d.second, 0.25 * M_PI, 1e-9);
  // This point lies on the full circle but at 180 degrees, outside the arc's range of 0 to 90.
  EXPECT_FALSE(arc.getDistForPoint(AcGePoint3d(-1, 0, 0)).first);
  // The distance equal to the whole length still counts and gives the end point.
  const auto p = arc.getPointForDist(0.5 * M_PI);
  EXPECT_TRUE(p.first);
  EXPECT_TRUE(near(p.second, AcGePoint3d(0, 1, 0)));
  const auto t = arc.getFirstDerivForDist(0.0);
  EXPECT_TRUE(t.first);
  // Normalised first, so the direction is tested and the derivative's length is left open.
  EXPECT_TRUE(t.second.normal().isEqualTo(AcGeVector3d::kYAxis));
  // The arc is about 1.571 long, so 3.0 lies beyond its end.
  EXPECT_FALSE(arc.getFirstDerivForDist(3.0).first);
}

TEST_F(SegTest, InvertRunsTheSamePointsTheOtherWay)
{
  LineSegment line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
  line.invert();
  EXPECT_TRUE(near(line.startPoint(), AcGePoint3d(4, 5, 6)));
  EXPECT_TRUE(near(line.endPoint(), AcGePoint3d(1, 2, 3)));

  ArcSegment arc = quarterArc();
  arc.invert();
  EXPECT_TRUE(near(arc.startPoint(), AcGePoint3d(0, 1, 0)));
  EXPECT_TRUE(near(arc.endPoint(), AcGePoint3d(1, 0, 0)));
  // The normal has to turn with the ends. Going from (0,1,0) to (1,0,0) about the old +Z would be
  // the long way round, 270 degrees instead of 90.
  EXPECT_TRUE(arc.normal().isEqualTo(-AcGeVector3d::kZAxis));
  EXPECT_NEAR(arc.length(), 0.5 * M_PI, 1e-9);
}

TEST_F(SegTest, DumpWritesKindAndPoints)
{
  std::wostringstream line;
  LineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3)).dump(line);
  EXPECT_EQ(line.str(), L"LineSegment(Point3d(0, 0, 0),Point3d(1, 2, 3))");

  std::wostringstream arc;
  ArcSegment a;
  a.fromCenterAndTwoPoints(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 0));
  a.dump(arc);
  // The pattern fixes the kind, the order of the fields and the radius of 2, and leaves the
  // coordinates open.
  const std::wregex shape(LR"(ArcSegment\(center=Point3d\([^)]*\),r=2,from=Point3d\([^)]*\),to=Point3d\([^)]*\)\))");
  EXPECT_TRUE(std::regex_match(arc.str(), shape)) << arc.str();
}

TEST_F(SegTest, ArcRecordKeepsCentreAndEndsSoA270DegreeArcComesBackAsTheShorterOne)
{
  // Built through three points: from 0 degrees by way of 180 to 270, which makes a length of 1.5
  // pi.
  const ArcSegment wide(AcGePoint3d(1, 0, 0), AcGePoint3d(-1, 0, 0), AcGePoint3d(0, -1, 0));
  ASSERT_NEAR(wide.length(), 1.5 * M_PI, 1e-9);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(wide.dwgOut(filer), Acad::eOk);
  filer.rewind();
  // The record holds no point in between, so the reader has two arcs to choose from and takes the
  // shorter. From (1,0,0) to (0,-1,0) that is 90 degrees clockwise, hence the length of 0.5 pi and
  // the normal along -Z below.
  ArcSegment back;
  ASSERT_EQ(back.dwgIn(filer), Acad::eOk);
  EXPECT_TRUE(near(back.startPoint(), AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near(back.endPoint(), AcGePoint3d(0, -1, 0)));
  EXPECT_NEAR(back.length(), 0.5 * M_PI, 1e-9);
  EXPECT_TRUE(back.normal().isEqualTo(-AcGeVector3d::kZAxis));
}

namespace {

// The centre, start and end of an arc segment's record.
std::array<AcGePoint3d, 3> recordedPoints(const ArcSegment& arc)
{
  // Reads the record back by hand in its filed order: header version, segment version, class id,
  // then the three points. Leaving one out would shift every later value.
  plat::MemoryDwgFiler filer;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one.
  EXPECT_EQ(arc.dwgOut(filer), Acad::eOk);
  filer.rewind();
  Adesk::Int32 header = 0, version = 0;
  ACHAR* id = nullptr;
  filer.readInt32(&header);
  filer.readInt32(&version);
  filer.readString(&id);
  // The filer allocates the string it hands out, so the reader has to free it.
  acutDelBuffer(id);
  std::array<AcGePoint3d, 3> points;
  for (AcGePoint3d& p : points) filer.readPoint3d(&p);
  return points;
}

// Exact equality on purpose: the tolerance of near() would hide a change in the last digit, which
// is what the next test looks for.
bool same(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

TEST_F(SegTest, ArcRecordReadAndWrittenAgainKeepsItsPointsBitForBit)
{
  // Arcs whose arc through their points does not give those back bit for
  // bit: a drawing read and saved again must keep its records, and draw
  // alike.
  const struct {
    // Decimal fractions such as 0.1, and an x of about 1.8e-16 where 0 would be expected, make
    // rounding show if a point is recalculated from the circle.
    AcGePoint3d center, start, end;
  } arcs[] = {{AcGePoint3d(0, 99, 0), AcGePoint3d(3, 99, 0), AcGePoint3d(1.8369701987210297e-16, 102, 0)},
              {AcGePoint3d(0.1, 0.2, 0), AcGePoint3d(0.4, 0.2, 0), AcGePoint3d(0.1, 0.5, 0)},
              {AcGePoint3d(-7.3, 11.9, 2.5), AcGePoint3d(-4.3, 11.9, 2.5), AcGePoint3d(-7.3, 8.9, 2.5)}};
  for (const auto& a : arcs) {
    plat::MemoryDwgFiler record;
    writeSegmentRecord(record, 1, 1, L"arc", {a.center, a.start, a.end}, ArcSegment::kMagic);
    record.rewind();
    ArcSegment read;
    ASSERT_EQ(read.dwgIn(record), Acad::eOk);
    // The first path: a record from elsewhere is read and written again, and its three points must
    // come back unchanged.
    const std::array<AcGePoint3d, 3> again = recordedPoints(read);
    EXPECT_TRUE(same(again[0], a.center) && same(again[1], a.start) && same(again[2], a.end)) << a.center.y;

    // The second path: an arc made in memory is written and read back. Here the record and the
    // geometry that gets drawn must both agree, down to the angles.
    ArcSegment made;
    made.fromCenterAndTwoPoints(a.center, a.start, a.end);
    const std::array<AcGePoint3d, 3> first = recordedPoints(made);
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(made.dwgOut(filer), Acad::eOk);
    filer.rewind();
    ArcSegment back;
    ASSERT_EQ(back.dwgIn(filer), Acad::eOk);
    const std::array<AcGePoint3d, 3> second = recordedPoints(back);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(same(first[i], second[i])) << a.center.y << " point " << i;
    // Centre, angles and radius are compared without a tolerance too, as equal end points alone
    // would not show that the arc is drawn the same.
    EXPECT_TRUE(same(back.arc().center(), made.arc().center())) << a.center.y;
    EXPECT_EQ(back.arc().startAng(), made.arc().startAng()) << a.center.y;
    EXPECT_EQ(back.arc().endAng(), made.arc().endAng()) << a.center.y;
    EXPECT_EQ(back.arc().radius(), made.arc().radius()) << a.center.y;
  }
}

TEST_F(SegTest, LineRecordHoldsHeadPointsAndMarker)
{
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(LineSegment(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)).dwgOut(filer), Acad::eOk);
  filer.rewind();
  Adesk::Int32 header = 0, version = 0, magic = 0;
  ACHAR* id = nullptr;
  AcGePoint3d a, b;
  filer.readInt32(&header);
  filer.readInt32(&version);
  filer.readString(&id);
  filer.readPoint3d(&a);
  filer.readPoint3d(&b);
  // The marker's read is the one whose status is checked: it is the last value, so it succeeds
  // when the fields before it took up the expected places.
  EXPECT_EQ(filer.readInt32(&magic), Acad::eOk);
  EXPECT_EQ(header, 1);
  EXPECT_EQ(version, 1);
  EXPECT_EQ(std::wstring(id), L"line");
  acutDelBuffer(id);
  EXPECT_TRUE(near(b, AcGePoint3d(4, 5, 6)));
  // Written out as a number and not as LineSegment::kMagic, so a change of the constant, which
  // would make existing records unreadable, fails here.
  EXPECT_EQ(magic, 0x34736784);
}

TEST_F(SegTest, SegmentRecordsThatCannotBeReadAreRefused)
{
  const AcGePoint3d p(1, 0, 0), q(0, 1, 0);
  struct Case {
    const char* what;
    // Each refused case differs from the sound one in a single field, so the refusal can be traced
    // to that field.
    Adesk::Int32 header, version;
    const wchar_t* id;
    Adesk::Int32 magic;
    Acad::ErrorStatus status;
    // The exact text of the assertion expected, or null where none is looked for.
    const wchar_t* assertion;
  } cases[] = {
      {"line into an arc", 1, 1, L"line", ArcSegment::kMagic, Acad::eMakeMeProxy, L"this->isA() == krv::string(t)"},
      {"newer head", 2, 1, L"arc", ArcSegment::kMagic, Acad::eMakeMeProxy, nullptr},
      {"newer segment", 1, 2, L"arc", ArcSegment::kMagic, Acad::eMakeMeProxy, nullptr},
      {"other marker", 1, 1, L"arc", LineSegment::kMagic, Acad::eMakeMeProxy, L"magicno == DerivedType::kMagic"},
      {"sound", 1, 1, L"arc", ArcSegment::kMagic, Acad::eOk, nullptr},
  };
  for (const Case& c : cases) {
    // The counts add up within a test, so they are cleared before each case to make 1 mean this
    // case.
    AssertionRecorder::raised().clear();
    plat::MemoryDwgFiler filer;
    writeSegmentRecord(filer, c.header, c.version, c.id, {AcGePoint3d::kOrigin, p, q}, c.magic);
    filer.rewind();
    ArcSegment arc;
    EXPECT_EQ(arc.dwgIn(filer), c.status) << c.what;
    if (c.assertion) {
      EXPECT_EQ(raised(c.assertion), 1) << c.what;
    }
    if (c.header > 1) {
      // The position counts items, so 1 means the reader took the header version and stopped
      // there.
      EXPECT_EQ(filer.tell(), 1) << "read past the head";
    }
  }
}

TEST_F(SegTest, SegmentVersionZeroReadsNoPointsButStillNeedsItsMarker)
{
  plat::MemoryDwgFiler filer;
  // With version 0 the marker follows the class id directly. A reader that looked for points here
  // would run into the marker.
  writeSegmentRecord(filer, 1, 0, L"line", {}, LineSegment::kMagic);
  filer.rewind();
  // Starts with points that are neither zero nor in the record, which shows that reading leaves
  // them alone.
  LineSegment line(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
  EXPECT_EQ(line.dwgIn(filer), Acad::eOk);
  EXPECT_TRUE(near(line.startPoint(), AcGePoint3d(1, 1, 1)));
}
