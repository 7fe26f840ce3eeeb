// Front and back views of a bar polyline: reading in view order, edits at
// either end of the view, and moving a segment's start along its arc.
#include "KRV_CPolyChangerAcad.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"

#include "db/dbpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A bulge is the tangent of a quarter of the arc's angle, so the arc cases below take it as tan of
// a fraction of pi.
const double kPi = std::acos(-1.0);

struct Vtx {
  double x, y, bulge;
};

// Each vertex goes in at numVerts(), so the stored order is the list's order. The ASSERT leaves
// only this helper: after a failed insert the calling test still runs on.
void fill(AcDbPolyline& poly, const std::vector<Vtx>& vertices)
{
  for (const Vtx& v : vertices)
    ASSERT_EQ(poly.addVertexAt(poly.numVerts(), AcGePoint2d(v.x, v.y), v.bulge), Acad::eOk);
}

// Reads the polyline itself and not a view, so the result is in stored order even after an edit
// through the back view.
std::vector<Vtx> contents(const AcDbPolyline& poly)
{
  std::vector<Vtx> out;
  for (unsigned int i = 0; i < poly.numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0.0;
    poly.getPointAt(i, p);
    poly.getBulgeAt(i, b);
    out.push_back({p.x, p.y, b});
  }
  return out;
}

// The sizes are asserted first because the loop indexes both lists with one counter. The tolerance
// of 1e-12 leaves room for the rounding of the tangents and square roots in the arc cases.
void expectContents(const AcDbPolyline& poly, const std::vector<Vtx>& expected, const std::string& what)
{
  const std::vector<Vtx> got = contents(poly);
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-12) << what << " vertex " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-12) << what << " vertex " << i;
    EXPECT_NEAR(got[i].bulge, expected[i].bulge, 1e-12) << what << " bulge " << i;
  }
}

struct Seg {
  AcGePoint2d start, end;
  double bulge;
};

// The outputs start at 9, a value the test polylines do not use, so an output the view leaves
// alone can be told from one it sets to zero.
Seg seg(const KRV_CPolyAccessor& view, std::size_t i)
{
  Seg s{AcGePoint2d(9, 9), AcGePoint2d(9, 9), 9.0};
  view.segment(i, s.start, s.end, s.bulge);
  return s;
}

void expectSeg(const Seg& s, const AcGePoint2d& start, const AcGePoint2d& end, double bulge, const char* what)
{
  EXPECT_TRUE(s.start.isEqualTo(start)) << what;
  EXPECT_TRUE(s.end.isEqualTo(end)) << what;
  EXPECT_DOUBLE_EQ(s.bulge, bulge) << what;
}

const AcGePoint2d P0(0, 0), P1(2, 0), P2(2, 3);

}  // namespace

// Accessors and changers read alike; the back view walks the polyline
// backwards with negated bulges.
TEST(PolyAccessorTest, ViewsReadInTheirOrder)
{
  AcDbPolyline poly;
  fill(poly, {{0, 0, 0.5}, {2, 0, 0.0}, {2, 3, 0.0}});
  const KRV_CPolyAccessorFrontAcad frontRead(poly);
  const KRV_CPolyAccessorBackAcad backRead(poly);
  const KRV_CPolyChangerFrontAcad frontEdit(poly);
  const KRV_CPolyChangerBackAcad backEdit(poly);

  // The casts give both list elements one type, without which the loop's list type could not be
  // deduced. They also make every read go through the base class.
  for (const KRV_CPolyAccessor* front : {static_cast<const KRV_CPolyAccessor*>(&frontRead),
                                         static_cast<const KRV_CPolyAccessor*>(&frontEdit)}) {
    EXPECT_EQ(front->count(), 3u);
    EXPECT_TRUE(front->vertex(0).isEqualTo(P0));
    EXPECT_TRUE(front->vertex(2).isEqualTo(P2));
    expectSeg(seg(*front, 0), P0, P1, 0.5, "front 0");
    Seg last{};
    front->lastSegment(last.start, last.end, last.bulge);
    expectSeg(last, P1, P2, 0.0, "front last");
  }
  for (const KRV_CPolyAccessor* back : {static_cast<const KRV_CPolyAccessor*>(&backRead),
                                        static_cast<const KRV_CPolyAccessor*>(&backEdit)}) {
    EXPECT_EQ(back->count(), 3u);
    EXPECT_TRUE(back->vertex(0).isEqualTo(P2));
    EXPECT_TRUE(back->vertex(2).isEqualTo(P0));
    // With three vertices, view segment 0 is stored segment 1 (P1 to P2) walked from its end. It
    // is straight, so a negated zero still compares equal to 0.0.
    expectSeg(seg(*back, 0), P2, P1, 0.0, "back 0");
    // Stored segment 0 holds 0.5 at P0. Walked from P1 to P0 the same arc turns the other way,
    // hence -0.5.
    expectSeg(seg(*back, 1), P1, P0, -0.5, "back 1");
    Seg last{};
    back->lastSegment(last.start, last.end, last.bulge);
    expectSeg(last, P1, P0, -0.5, "back last");
    // Outside the polyline: the origin.
    EXPECT_TRUE(back->vertex(3).isEqualTo(AcGePoint2d(0, 0)));
  }
}

TEST(PolyAccessorTest, ShortPolylinesGiveANeutralLastSegment)
{
  AcDbPolyline poly;
  fill(poly, {{4, 5, 0.0}});
  const KRV_CPolyAccessorBackAcad back(poly);
  AcGePoint2d s(9, 9), e(9, 9);
  double b = 9.0;
  // One vertex makes no segment. All three outputs must be overwritten with zeros here, unlike
  // segment() further down, which leaves the nines in place.
  back.lastSegment(s, e, b);
  EXPECT_TRUE(s.isEqualTo(AcGePoint2d(0, 0)));
  EXPECT_TRUE(e.isEqualTo(AcGePoint2d(0, 0)));
  EXPECT_EQ(b, 0.0);
  AcGePoint3d s3(9, 9, 9), e3(9, 9, 9);
  back.lastSegment(s3, e3, b);
  EXPECT_TRUE(s3.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(e3.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(back.vertex(0).isEqualTo(AcGePoint2d(4, 5)));
  EXPECT_TRUE(back.vertex(1).isEqualTo(AcGePoint2d(0, 0)));

  // A segment past the view's last vertex: what the host delivered, the
  // rest of the outputs untouched.
  const Seg past = seg(back, 0);
  EXPECT_TRUE(past.start.isEqualTo(AcGePoint2d(4, 5)));
  EXPECT_TRUE(past.end.isEqualTo(AcGePoint2d(9, 9)));
  EXPECT_EQ(past.bulge, 9.0);
}

// Each edit on a polyline P0 (0,0) -> P1 (2,0), and what the polyline holds
// afterwards; the point added is (5,5).
TEST(PolyAccessorTest, EditsAtEitherEndOfTheView)
{
  using Edit = std::function<void(KRV_CPolyChanger&)>;
  // The lambdas below hold this point by reference, so it has to outlive the case list.
  const AcGePoint2d p(5, 5);
  struct Case {
    const char* name;
    bool back;
    Edit edit;
    std::vector<Vtx> expected;
  };
  // The expected lists are in stored order for both views. A vertex carries the bulge of the
  // segment that starts at it, so front addSegment puts 0.3 on the former last vertex (2,0) and
  // leaves the new one at 0. The back view reads (2,0), (0,0): its addSegment inserts (5,5) at
  // stored index 0, where the new segment starts in stored direction, and so stores -0.3 there.
  // For the back changePoint, view index 1 is stored index 0, whose bulge 0.2 stays.
  const std::vector<Case> cases = {
      {"front addPoint", false, [&](KRV_CPolyChanger& v) { v.addPoint(p); }, {{0, 0, 0.2}, {2, 0, 0}, {5, 5, 0}}},
      {"front addPointFront", false, [&](KRV_CPolyChanger& v) { v.addPointFront(p); }, {{5, 5, 0}, {0, 0, 0.2}, {2, 0, 0}}},
      {"front addSegment", false, [&](KRV_CPolyChanger& v) { v.addSegment(p, 0.3); }, {{0, 0, 0.2}, {2, 0, 0.3}, {5, 5, 0}}},
      {"front addSegmentFront", false, [&](KRV_CPolyChanger& v) { v.addSegmentFront(p, 0.3); },
       {{5, 5, 0.3}, {0, 0, 0.2}, {2, 0, 0}}},
      {"back addPoint", true, [&](KRV_CPolyChanger& v) { v.addPoint(p); }, {{5, 5, 0}, {0, 0, 0.2}, {2, 0, 0}}},
      {"back addPointFront", true, [&](KRV_CPolyChanger& v) { v.addPointFront(p); }, {{0, 0, 0.2}, {2, 0, 0}, {5, 5, 0}}},
      {"back addSegment", true, [&](KRV_CPolyChanger& v) { v.addSegment(p, 0.3); }, {{5, 5, -0.3}, {0, 0, 0.2}, {2, 0, 0}}},
      {"back addSegmentFront", true, [&](KRV_CPolyChanger& v) { v.addSegmentFront(p, 0.3); },
       {{0, 0, 0.2}, {2, 0, -0.3}, {5, 5, 0}}},
      {"front changePoint", false, [&](KRV_CPolyChanger& v) { v.changePoint(1, p); }, {{0, 0, 0.2}, {5, 5, 0}}},
      {"back changePoint", true, [&](KRV_CPolyChanger& v) { v.changePoint(1, p); }, {{5, 5, 0.2}, {2, 0, 0}}},
  };
  for (const Case& c : cases) {
    // A new polyline for each case keeps one edit from showing up in the next expected list.
    AcDbPolyline poly;
    fill(poly, {{0, 0, 0.2}, {2, 0, 0.0}});
    KRV_CPolyChangerFrontAcad front(poly);
    KRV_CPolyChangerBackAcad back(poly);
    c.edit(c.back ? static_cast<KRV_CPolyChanger&>(back) : static_cast<KRV_CPolyChanger&>(front));
    expectContents(poly, c.expected, c.name);
    // In the cases that insert at the stored start, vertex 0 is the new vertex, and its start
    // width has to be zero as well.
    double width0 = 0, width1 = 0;
    poly.getWidthsAt(0, width0, width1);
    EXPECT_EQ(width0, 0.0) << c.name;
  }
}

// A view added to at its front shows the new point as its vertex 0, and a
// second view of the same polyline sees the edit at once.
TEST(PolyAccessorTest, ViewsOfOnePolylineSeeEachOthersEdits)
{
  AcDbPolyline poly;
  fill(poly, {{0, 0, 0.0}, {2, 0, 0.0}});
  KRV_CPolyChangerBackAcad back(poly);
  const KRV_CPolyAccessorFrontAcad front(poly);
  back.addSegmentFront(AcGePoint2d(5, 5), 0.3);
  // View indices follow the current vertex count: before the edit the back view's vertex 0 was
  // (2,0), now it is the vertex stored last.
  EXPECT_TRUE(back.vertex(0).isEqualTo(AcGePoint2d(5, 5)));
  EXPECT_EQ(front.count(), 3u);
  EXPECT_TRUE(front.vertex(2).isEqualTo(AcGePoint2d(5, 5)));
  // The stored bulge is -0.3, on (2,0). The front view hands it out as it is, while the back view
  // negates it again and returns the 0.3 that was passed in.
  expectSeg(seg(front, 1), P1, AcGePoint2d(5, 5), -0.3, "front sees the back edit");
  expectSeg(seg(back, 0), AcGePoint2d(5, 5), P1, 0.3, "the back view keeps its own direction");

  AcDbPolyline empty;
  KRV_CPolyChangerFrontAcad onEmpty(empty);
  // There is no earlier vertex from which a segment could start, so only the point is stored and
  // the 0.3 is dropped.
  onEmpty.addSegment(AcGePoint2d(1, 1), 0.3);
  expectContents(empty, {{1, 1, 0.0}}, "addSegment on an empty polyline sets no bulge");
}

TEST(PolyAccessorTest, ChangePointOutsideThePolylineIsAsserted)
{
  AcDbPolyline poly;
  fill(poly, {{0, 0, 0.0}, {2, 0, 0.0}});
  AssertionRecorder recorder;
  for (bool backView : {false, true}) {
    // The list of raised assertions is shared by both passes. Uncleared, the entry of the front
    // pass would satisfy the checks of the back pass.
    AssertionRecorder::raised().clear();
    KRV_CPolyChangerFrontAcad front(poly);
    KRV_CPolyChangerBackAcad back(poly);
    KRV_CPolyChanger& view = backView ? static_cast<KRV_CPolyChanger&>(back) : front;
    // With two vertices, index 2 is the first one outside in either view. Both must raise the same
    // assertion and leave the polyline as it was.
    view.changePoint(2, AcGePoint2d(7, 7));
    ASSERT_FALSE(AssertionRecorder::raised().empty());
    EXPECT_EQ(AssertionRecorder::raised().front().expression, L"index < m_poly.numVerts()");
    EXPECT_EQ(AssertionRecorder::raised().front().file, "B/dbx/src/PolyChangerAcad");
    expectContents(poly, {{0, 0, 0.0}, {2, 0, 0.0}}, backView ? "back" : "front");
  }
}

// A quarter circle from (1,0) to (0,1) about the origin, counter-clockwise;
// moving its start to the arc's midpoint leaves an eighth circle. Seen from
// the back (the same arc stored the other way round) the moved vertex is
// the stored end and the arc keeps its sense.
TEST(PolyAccessorTest, ChangeStartKeepsTheArc)
{
  // A quarter circle spans pi/2 and a quarter of that is pi/8, giving about 0.414. The remaining
  // eighth spans pi/4, giving tan(pi/16), about 0.199. The arc's midpoint at 45 degrees has both
  // coordinates equal to sqrt(0.5).
  const double q = std::tan(kPi / 8.0);
  const double e = std::tan(kPi / 16.0);
  const double h = std::sqrt(0.5);
  struct Case {
    const char* name;
    bool back;
    std::size_t segment;  // view segment
    AcGePoint2d to;
    std::vector<Vtx> before;
    std::vector<Vtx> after;
  };
  const AcGePoint2d mid(h, h);
  // In the back cases the moved point and the changed bulge sit on different stored vertices. With
  // (0,1), (-1,0), (-5,0) stored, view segment 1 starts at (-1,0): stored vertex 1 moves to
  // (-h,h), and the bulge at stored vertex 0 drops from q to e. The sign is kept throughout, so a
  // clockwise arc goes from -q to -e.
  const std::vector<Case> cases = {
      {"front, counter-clockwise", false, 0, mid, {{1, 0, q}, {0, 1, 0}}, {{h, h, e}, {0, 1, 0}}},
      {"front, clockwise", false, 0, mid, {{0, 1, -q}, {1, 0, 0}}, {{h, h, -e}, {1, 0, 0}}},
      // View segment 1 of three vertices is stored segment 0, its start the stored P1.
      {"back, stored counter-clockwise", true, 1, AcGePoint2d(-h, h), {{0, 1, q}, {-1, 0, 0}, {-5, 0, 0}},
       {{0, 1, e}, {-h, h, 0}, {-5, 0, 0}}},
      {"back, stored clockwise", true, 0, AcGePoint2d(h, -h), {{1, 0, -q}, {0, -1, 0}}, {{1, 0, -e}, {h, -h, 0}}},
      {"front, straight", false, 0, AcGePoint2d(1, 0), {{0, 0, 0}, {2, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}},
  };
  for (const Case& c : cases) {
    AcDbPolyline poly;
    fill(poly, c.before);
    KRV_CPolyChangerFrontAcad front(poly);
    KRV_CPolyChangerBackAcad back(poly);
    if (c.back)
      back.changeStartPtSeg(c.segment, c.to);
    else
      front.changeStartPtSeg(c.segment, c.to);
    expectContents(poly, c.after, c.name);
  }
}

// The 3D forms work in world coordinates of a polyline whose plane is not
// the XY plane.
TEST(PolyAccessorTest, WorldPointsOfATiltedPolyline)
{
  AcDbPolyline poly;
  ASSERT_EQ(poly.setNormal(AcGeVector3d(1, 0, 0)), Acad::eOk);
  fill(poly, {{0, 0, 0.0}, {2, 0, 0.0}});
  KRV_CPolyChangerBackAcad back(poly);
  const KRV_CPolyAccessorFrontAcad front(poly);
  AcGePoint3d world;
  // The expected world point comes from the polyline, so the test does not depend on how the axes
  // of the tilted plane are chosen.
  ASSERT_EQ(poly.getPointAt(1, world), Acad::eOk);
  EXPECT_TRUE(front.convertTo3d(front.vertex(1)).isEqualTo(world));
  EXPECT_TRUE(front.normal().isEqualTo(AcGeVector3d(1, 0, 0)));
  // Vertex 1 is (2,0) in the plane and plane point (0,0) lies at the world origin, so the vector
  // (2,0) must equal the world point's offset from there.
  EXPECT_TRUE(front.convertTo3d(AcGeVector2d(2, 0)).isEqualTo(world - AcGePoint3d::kOrigin));

  AcGePoint3d s, e;
  double b = 9;
  back.segment(0, s, e, b);
  EXPECT_TRUE(s.isEqualTo(world));
  EXPECT_TRUE(e.isEqualTo(AcGePoint3d::kOrigin));

  const AcGePoint3d added = front.convertTo3d(AcGePoint2d(3, 4));
  // The point goes to world coordinates and back into the plane, so it must be stored as (3,4)
  // again. The bulge changes sign as in the 2D form.
  back.addSegment(added, 0.25);
  expectContents(poly, {{3, 4, -0.25}, {0, 0, 0}, {2, 0, 0}}, "3D addSegment on the back view");
  // After the insert, view vertex 0 of the back view is stored vertex 2, the last of three.
  back.changePoint(0, front.convertTo3d(AcGePoint2d(6, 7)));
  expectContents(poly, {{3, 4, -0.25}, {0, 0, 0}, {6, 7, 0}}, "3D changePoint on the back view");
}
