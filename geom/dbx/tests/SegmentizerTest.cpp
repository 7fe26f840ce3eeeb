// Entities as segments: lines, arcs and exploded polylines, allowed types,
// comparing lists, continuity and making chains.
#include "segmentizer.h"

#include "AssertionRecorder.h"

#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpline.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace krv::segmentizer;

namespace {

// acos(-1) is pi; the arc test below expects it as a length, because radius 2 times a sweep of
// pi/2 is pi.
const double kPi = std::acos(-1.0);

CurveSegment line(const AcGePoint3d& a, const AcGePoint3d& b)
{
  // The empty TypeList sets no limit on the types. at(0) throws if no segment came out, so a
  // failed extraction can't pass unnoticed.
  SegmentList out;
  getSegmentsFromElement(AcDbLine(a, b), out, TypeList());
  return out.at(0);
}

}  // namespace

TEST(Segmentizer, LinesArcsAndExplodedEntities)
{
  AssertionRecorder recorder;
  SegmentList out;
  ASSERT_TRUE(getSegmentsFromElement(AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)), out, TypeList()));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, Line);
  // A 3-4-5 triangle: the length is sqrt(9 + 16) = 5 and the unit tangent is (3/5, 4/5, 0).
  EXPECT_DOUBLE_EQ(out[0].length, 5.0);
  EXPECT_TRUE(out[0].startTangent_.isEqualTo(AcGeVector3d(0.6, 0.8, 0)));

  out.clear();
  ASSERT_TRUE(getSegmentsFromElement(AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 0.0, kPi / 2), out, TypeList()));
  EXPECT_NEAR(out[0].length, kPi, 1e-9);
  EXPECT_TRUE(out[0].startTangent_.isUnitLength());
  EXPECT_EQ(out[0].radius, 2.0);

  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  // A bulge is the tangent of a quarter of the arc's angle and belongs to the piece that starts at
  // its vertex. So 1.0 makes a half circle from (4, 0) to (4, 4), and the open polyline has two
  // pieces: a line, then this arc.
  pl.addVertexAt(1, AcGePoint2d(4, 0), 1.0);
  pl.addVertexAt(2, AcGePoint2d(4, 4));
  out.clear();
  ASSERT_TRUE(getSegmentsFromElement(pl, out, TypeList()));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, Line);
  EXPECT_EQ(out[1].type, Arc);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // Only arcs allowed: a line refuses, a polyline's line piece is reported.
  out.clear();
  EXPECT_FALSE(getSegmentsFromElement(AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), out, TypeList{Arc}));
  EXPECT_TRUE(out.empty());
  // The call still succeeds when a piece is left out: the line piece is dropped and the arc alone
  // is added.
  EXPECT_TRUE(getSegmentsFromElement(pl, out, TypeList{Arc}));
  EXPECT_EQ(out.size(), 1u);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].values.at(L"ent->isA()->name()"), L"AcDbLine");
}

TEST(Segmentizer, ComparingLists)
{
  const CurveSegment s1 = line({0, 0, 0}, {1, 0, 0});
  const CurveSegment s2 = line({1, 0, 0}, {1, 1, 0});
  const CurveSegment back = line({1, 0, 0}, {0, 0, 0});
  EXPECT_FALSE(s1 == back);
  // Order doesn't count here. The next cases show that the check runs one way: an empty first list
  // matches, and s1 given twice matches the single s1 while s2 stays unmatched. Only a first-list
  // segment without an equal in the second list, such as the reversed one, makes it fail.
  EXPECT_TRUE(areCurveSegmentListsIdentical_IgnorePosition({s1, s2}, {s2, s1}));
  EXPECT_TRUE(areCurveSegmentListsIdentical_IgnorePosition({}, {s1}));
  EXPECT_TRUE(areCurveSegmentListsIdentical_IgnorePosition({s1, s1}, {s1, s2}));
  EXPECT_FALSE(areCurveSegmentListsIdentical_IgnorePosition({s1, back}, {s1, s2}));
  CurveSegment longer = s1;
  // The lengths 1.0 and 1.002 count as different although 0.01 is passed, so that argument doesn't
  // absorb a length difference of this size.
  longer.length += 0.002;
  EXPECT_FALSE(s1.isEqualTo(longer, 0.01));
}

TEST(Segmentizer, ContinuityAndChains)
{
  // Both lines start at (1, 0, 0), so the first one's end, (0, 0, 0), doesn't meet the second
  // one's start.
  SegmentList list{line({1, 0, 0}, {0, 0, 0}), line({1, 0, 0}, {2, 0, 0})};
  EXPECT_FALSE(isContinuous(list, Positional));
  EXPECT_TRUE(isContinuous(list, None));
  // The list is changed in place: the first line is turned round, which also flips its tangent
  // from (-1, 0, 0) to (1, 0, 0), and the second stays as it was.
  ASSERT_TRUE(makeContinuous(list));
  EXPECT_TRUE(list[0].startPoint.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(list[0].startTangent_.isEqualTo(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(list[1].startPoint.isEqualTo(AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(isContinuous(list, Tangential));

  // These lines share no end point, so turning either of them round can't join them.
  SegmentList apart{line({1, 0, 0}, {0, 0, 0}), line({5, 5, 0}, {6, 5, 0})};
  EXPECT_FALSE(makeContinuous(apart));
}
