/*
 * Checks the outlines that a bending-shape view derives from its polyline, and the copying,
 * counting and scaling that go with them. Most tests create a view with its barmark in the
 * database, open it, let it fill local polylines and compare vertices, bulges and arc radii with
 * values worked out from the diameter d and bending radius R of the fixture. The ring of
 * getOutLinePoly() runs along the outer face and returns along the inner face in reverse, so
 * several index calculations depend on that order. Views are closed before their barmark is
 * changed or they are reopened in another mode.
 */
#include "KRV_CRcBMViewDrawTestSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

#include "ge/gearc3d.h"
#include "ge/gemat3d.h"
#include "krvpolyline.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Bend {
  AcGePoint3d centre;
  double radius;
};

// Collects the arc segments in vertex order, so entry 0 is the first bend along the polyline. A
// closed polyline has as many segments as vertices, an open one has one fewer.
std::vector<Bend> arcsOf(const AcDbPolyline& poly)
{
  std::vector<Bend> out;
  const unsigned int segs = poly.isClosed() ? poly.numVerts() : poly.numVerts() - 1;
  for (unsigned int i = 0; i < segs; ++i) {
    if (poly.segType(i) != AcDbPolyline::kArc) continue;
    AcGeCircArc3d arc;
    poly.getArcSegAt(i, arc);
    out.push_back({arc.center(), arc.radius()});
  }
  return out;
}

class BMViewOutlineTest : public BMViewDrawTest {};

}  // namespace

TEST_F(BMViewOutlineTest, AnLBarGetsConcentricFacesWithRadiiROnTheInsideAndRPlusDOutside)
{
  // The bar turns right at (10, 0), so its inside lies below the first leg and left of the second.
  // The view polyline itself is the outer face here.
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -10}});
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  ASSERT_GT(d, 0.0);
  ASSERT_GT(R, 0.0);
  AcDbPolyline ring, inner, working;
  view->getOutLinePoly(ring, inner, false, working);
  EXPECT_EQ(working.numVerts(), 3u);

  const std::vector<Bend> innerArcs = arcsOf(inner);
  ASSERT_EQ(innerArcs.size(), 1u);
  EXPECT_NEAR(innerArcs[0].radius, R, 1e-9);
  const std::vector<Bend> ringArcs = arcsOf(ring);
  // The single bend shows up twice in the ring: first on the outer face with R + d, then on the
  // way back along the inner face with R.
  ASSERT_EQ(ringArcs.size(), 2u);
  EXPECT_NEAR(ringArcs[0].radius, R + d, 1e-9);
  EXPECT_NEAR(ringArcs[1].radius, R, 1e-9);
  EXPECT_TRUE(ringArcs[0].centre.isEqualTo(ringArcs[1].centre, AcGeTol()));
  // The bend's centre lies R + d inside both legs of the view polyline.
  EXPECT_NEAR(ringArcs[0].centre.x, 10.0 - R - d, 1e-9);
  EXPECT_NEAR(ringArcs[0].centre.y, -R - d, 1e-9);

  AcGePoint3d first, last;
  ring.getStartPoint(first);
  ring.getEndPoint(last);
  // The ring is closed by a repeated point, so start and end have to coincide.
  EXPECT_TRUE(first.isEqualTo(last));
  view->close();
}

TEST_F(BMViewOutlineTest, AZBarSwapsFacesWhereTheViewPolylineCrossesTheBar)
{
  // The bar turns right at (10, 0) and left at (10, -10). The polyline therefore lies outside the
  // first bend but inside the second.
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -10}, {20, -10}});
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  AcDbPolyline ring, inner, working;
  view->getOutLinePoly(ring, inner, false, working);

  // The face outside the first bend is the face inside the second one.
  const std::vector<Bend> innerArcs = arcsOf(inner);
  ASSERT_EQ(innerArcs.size(), 2u);
  EXPECT_NEAR(innerArcs[0].radius, R, 1e-9);
  EXPECT_NEAR(innerArcs[1].radius, R + d, 1e-9);
  // The working polyline takes the outer face's points after the crossing.
  AcGePoint2d p2;
  // Vertex 2 comes from the corner (10, -10), moved by d along both legs towards the inside of the
  // left turn, which gives (10 + d, -10 + d).
  working.getPointAt(2, p2);
  EXPECT_NEAR(p2.x, 10.0 + d, 1e-9);
  EXPECT_NEAR(p2.y, -10.0 + d, 1e-9);
  // The outer face (the ring's first part) and the inner face without bar
  // ends run side by side without crossing.
  AcDbPolyline outer, bare;
  view->getInnerOutLinePoly(bare);
  // The counts are unsigned. This check keeps the subtraction below from wrapping and leaves at
  // least one vertex for the outer face.
  ASSERT_GT(ring.numVerts(), inner.numVerts() + 1);
  const unsigned int outerCount = ring.numVerts() - inner.numVerts() - 1;
  for (unsigned int i = 0; i < outerCount; ++i) {
    AcGePoint2d p;
    double b = 0.0;
    ring.getPointAt(i, p);
    // The bulge has to be copied with the point, otherwise the rebuilt face would have straight
    // chords for bends and the intersection check would test a different shape.
    ring.getBulgeAt(i, b);
    outer.addVertexAt(i, p, b);
  }
  ASSERT_EQ(arcsOf(bare).size(), 2u);
  AcGePoint3dArray hits;
  // With kOnBothOperands neither curve is extended, so only real crossings of the two faces count
  // as hits.
  outer.intersectWith(&bare, AcDb::kOnBothOperands, hits);
  EXPECT_EQ(hits.length(), 0);
  view->close();
}

TEST_F(BMViewOutlineTest, AClosedViewRingRepeatsTheFirstOuterVertexBeforeAndAfterTheInnerFace)
{
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  {
    KRV_CRcBMView* view = openObj(id);
    // The closed flag needs the view open for writing. The outline is then taken from a fresh
    // opening for reading.
    view->setClosed(Adesk::kTrue);
    view->close();
  }
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  AcDbPolyline ring, inner, working;
  view->getOutLinePoly(ring, inner, false, working);
  EXPECT_TRUE(working.isClosed());
  // Outer face: first and last corner sharp, the two middle ones rounded.
  const unsigned int outerCount = 1 + 2 * 2 + 1;
  // Each rounded corner yields two tangent points, so the outer face has 1 + 2 * 2 + 1 = 6
  // vertices. The two further ones are the repeats of the first outer vertex, at index 6 and at
  // the very end.
  ASSERT_EQ(ring.numVerts(), outerCount + 1 + inner.numVerts() + 1);
  AcGePoint2d first, repeated, last;
  ring.getPointAt(0, first);
  ring.getPointAt(outerCount, repeated);
  ring.getPointAt(ring.numVerts() - 1, last);
  EXPECT_TRUE(first.isEqualTo(repeated));
  EXPECT_TRUE(first.isEqualTo(last));
  // The inner face follows reversed, its first vertex last.
  AcGePoint2d innerLast, innerFirst;
  ring.getPointAt(ring.numVerts() - 2, innerLast);
  inner.getPointAt(0, innerFirst);
  EXPECT_TRUE(innerLast.isEqualTo(innerFirst));
  AcDbPolyline bare;
  view->getInnerOutLinePoly(bare);
  // The inner face without ends starts at the corner (0, 0) moved by d into the square, and
  // returns to that same point as its last vertex.
  bare.getPointAt(0, innerFirst);
  EXPECT_NEAR(innerFirst.x, d, 1e-9);
  EXPECT_NEAR(innerFirst.y, d, 1e-9);
  AcGePoint2d bareLast;
  bare.getPointAt(bare.numVerts() - 1, bareLast);
  EXPECT_TRUE(bareLast.isEqualTo(innerFirst));
  view->close();
}

TEST_F(BMViewOutlineTest, WithoutHooksTheCopyKeepsEveryVertexAndA3DBarCopiesNothing)
{
  const AcDbObjectId id = addView({{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 1}});
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  const KRV_CBarMark* mark = view->getBarMark();
  ASSERT_NE(mark, nullptr);
  AcDbPolyline copy;
  // The returned number is not the size of the copy: with the barmark it is 4 while five vertices
  // are copied, and without a barmark it is 5.
  EXPECT_EQ(getPolyWithoutHooks(mark, *view, copy), 4);
  EXPECT_EQ(copy.numVerts(), 5u);
  AcDbPolyline plain;
  EXPECT_EQ(getPolyWithoutHooks(nullptr, *view, plain), 5);
  view->close();

  // The view is reopened for writing because its 3D bar data is changed next.
  view = openObj(id);
  mark = view->getBarMark();

  AcGePoint3dArray pts;
  for (int i = 0; i < 3; ++i) pts.append(AcGePoint3d(i, 0, i));
  view->get3DBarDataNc() = AcGePolyline3d(pts);
  AcDbPolyline untouched;
  // A marker vertex: if the function emptied or filled its target in spite of the 3D bar, the
  // count of 1 below would change.
  untouched.addVertexAt(0, AcGePoint2d(7, 7));
  EXPECT_EQ(getPolyWithoutHooks(mark, *view, untouched), 0);
  EXPECT_EQ(untouched.numVerts(), 1u);
  // Once 3D data is present, the view's own numVerts() answers with the three points of the 3D
  // bar. Only the call qualified with the base class still counts the five polyline vertices, so
  // the two must not be mixed in loops.
  EXPECT_EQ(view->numVerts(), 3u);
  EXPECT_EQ(view->AcDbPolyline::numVerts(), 5u);
  view->close();
}

TEST_F(BMViewOutlineTest, TheVertexCountOfTheKindIsTheBarmarksForOriginalsOneForCopies)
{
  const struct {
    KRV_CViewObject::ViewType type;
    int count;
  } cases[] = {{KRV_CViewObject::kOrig_BM, 3},  {KRV_CViewObject::kFormwork_BM, 3}, {KRV_CViewObject::kSoC_BM, 3},
               {KRV_CViewObject::kCopy_BM, 1},  {KRV_CViewObject::kVE_BM, 0}};
  // The polyline has three vertices in every case, so the differing counts come from the kind of
  // view alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const AcDbObjectId id = addView({{0, 0}, {1, 0}, {1, 1}}, 3, {}, c.type);
    KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
    EXPECT_EQ(view->getNumVerts(), c.count);
    view->close();
  }
}

TEST_F(BMViewOutlineTest, TheE3RingStartsTurnedAndItsLastSegmentIsShiftedOut)
{
  for (int mirrored : {0, 1}) {
    SCOPED_TRACE(mirrored);
    const double b = 0.3;
    const AcDbObjectId id = addView({{0, 0}, {2, 0}, {0, 0}, {2, 0.1}}, KRV_CNBEnums::kE3, {1.0, 1.0, b});
    KRV_CRcBMView* view = openObj(id);
    view->setMirrorFlag(mirrored);
    AcDbPolyline p;
    // This stale vertex must be gone afterwards, since the count of five and the position of
    // vertex 0 leave no room for it.
    p.addVertexAt(0, AcGePoint2d(9, 9));
    ASSERT_EQ(view->calcE3Upbending(p), &p);
    ASSERT_EQ(p.numVerts(), 5u);
    // The start is turned by about 15 degrees about the centre of the first half circle, clockwise
    // unless the view is mirrored.
    const double turn = (mirrored ? 1 : -1) * 0.2617926535897932;
    const AcGePoint2d centre(1, 0);
    // A bulge of 1 from (0, 0) to (2, 0) is a half circle about (1, 0) with radius 1. Turning its
    // start gives about (0.034, 0.259), or (0.034, -0.259) when mirrored.
    const AcGePoint2d start = centre + AcGeVector2d(-1, 0).rotateBy(turn);
    AcGePoint2d p0, p3, p4;
    p.getPointAt(0, p0);
    p.getPointAt(3, p3);
    p.getPointAt(4, p4);
    EXPECT_NEAR(p0.x, start.x, 1e-12);
    EXPECT_NEAR(p0.y, start.y, 1e-12);
    // The shift is the turned start's distance from the line centre-start.
    const AcGeVector2d shift(0.0, start.y);
    // Vertices 3 and 4 are the source vertices 2 and 3 after the shift. The extra vertex before
    // them allows a straight step from the arcs to the shifted segment, which is why bulge 2 must
    // be 0.
    EXPECT_NEAR(p3.x, 0.0 + shift.x, 1e-12);
    EXPECT_NEAR(p3.y, 0.0 + shift.y, 1e-12);
    EXPECT_NEAR(p4.x, 2.0 + shift.x, 1e-12);
    EXPECT_NEAR(p4.y, 0.1 + shift.y, 1e-12);
    double b0 = 0, b2 = 0, b3 = 0;
    p.getBulgeAt(0, b0);
    p.getBulgeAt(2, b2);
    p.getBulgeAt(3, b3);
    // A bulge is the tangent of a quarter of the swept angle. A half circle less the turn sweeps
    // 3.14159 - 0.26179 = 2.8798, and a quarter of that is 0.71995.
    EXPECT_NEAR(b0, std::tan(0.71995), 1e-12);
    EXPECT_EQ(b2, 0.0);
    EXPECT_EQ(b3, b);
    view->close();
  }
}

TEST_F(BMViewOutlineTest, ScaleCorrectionScalesAboutTheScalingPointOnlyForScaledKinds)
{
  const struct {
    KRV_CViewObject::ViewType type;
    double factor;
    double want;  // x of the second vertex
  } cases[] = {{KRV_CViewObject::kOrig_BM, 2.0, 8.0},
               {KRV_CViewObject::kOrig_BM, 1.0 + 1e-11, 4.0},
               {KRV_CViewObject::kCopy_BM, 0.5, 2.0},
               {KRV_CViewObject::kFormwork_BM, 2.0, 4.0}};
  // The factor is applied about (0, 0), so x = 4 becomes 8 or 2. A factor of 1 + 1e-11 counts as
  // 1: applying it would move the vertex by 4e-11, more than the tolerance of 1e-12. The formwork
  // kind ignores its factor.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    const AcDbObjectId id = addView({{0, 0}, {4, 0}, {4, 3}}, 3, {}, c.type);
    KRV_CRcBMView* view = openObj(id);
    view->setScaleFactor(c.factor);
    AcDbPolyline poly;
    // The correction works on this copy and on the bar passed with it, which is empty here, so the
    // polyline is the one to be scaled.
    krv_copyPoly(*view, poly);
    AcGePolyline3d bar;
    view->correct4ScaleFactor(poly, bar);
    AcGePoint2d p1;
    poly.getPointAt(1, p1);
    EXPECT_NEAR(p1.x, c.want, 1e-12);
    view->close();
  }
}

TEST_F(BMViewOutlineTest, ScaleCorrectionOfA3DBarScalesTheBarAndLeavesThePolyline)
{
  const AcDbObjectId id = addView({{0, 0}, {4, 0}, {4, 3}});
  KRV_CRcBMView* view = openObj(id);
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(1, 1, 1));
  view->get3DBarDataNc() = AcGePolyline3d(pts);
  view->setScaleFactor(3.0);
  AcDbPolyline poly;
  krv_copyPoly(*view, poly);
  AcGePolyline3d bar = view->get3DBarData();
  view->correct4ScaleFactor(poly, bar);
  AcGePoint2d p1;
  poly.getPointAt(1, p1);
  // An exact comparison is possible because the polyline must not be touched at all when a 3D bar
  // is given.
  EXPECT_EQ(p1.x, 4.0);
  // The scaling point of a plain shape is the 3D bar's first point.
  EXPECT_TRUE(bar.controlPointAt(1).isEqualTo(AcGePoint3d(3, 3, 3)));
  view->close();
}

TEST_F(BMViewOutlineTest, ASingleBarViewIsCopiedWithAllItsVertices)
{
  LayingViewClassScope layings;
  // Vertices that the new view may already have are removed first, so exactly the four points
  // added below are counted.
  KRV_CRcSBView single(KRV_CViewObject::kOrig_SB);
  while (single.numVerts() > 0) single.removeVertexAt(0);
  for (unsigned int i = 0; i < 4; ++i) single.addVertexAt(i, AcGePoint2d(i, i % 2));
  // This barmark is not put into the database, so the test owns and deletes it.
  std::unique_ptr<KRV_CBarMark> mark(newBarMark(KRV_CNBEnums::kC1));
  AcDbPolyline copy;
  EXPECT_EQ(getPolyWithoutHooks(mark.get(), single, copy), 4);
  EXPECT_EQ(copy.numVerts(), 4u);
}

TEST_F(BMViewOutlineTest, AStirrupCanBeBentSharpInsideAndTheEndsCanBeLeftOut)
{
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -10}});
  // The radii of the inner face's bends.
  const auto innerRadii = [&](bool noBendRadius, bool stirrup) {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
    // The barmark keeps its type between calls, so it is set on each call, also back to empty. It
    // is closed before the view is opened, because the outline depends on it.
    mark->setSMTypeDBX(stirrup ? L"S1" : L"");
    mark->close();
    KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
    AcDbPolyline ring, inner, working;
    view->getOutLinePoly(ring, inner, noBendRadius, working);
    view->close();
    std::vector<double> out;
    for (const Bend& bend : arcsOf(inner)) out.push_back(bend.radius);
    return out;
  };
  // Only a stirrup asked to be bent sharp loses its inner bend.
  const struct {
    // Both conditions are needed: only the last row loses the bend, while either flag alone keeps
    // it with radius R.
    bool noBendRadius, stirrup;
    size_t bends;
  } cases[] = {{false, false, 1}, {true, false, 1}, {false, true, 1}, {true, true, 0}};
  for (const auto& c : cases) {
    const std::vector<double> got = innerRadii(c.noBendRadius, c.stirrup);
    ASSERT_EQ(got.size(), c.bends) << c.noBendRadius << c.stirrup;
    for (double radius : got) EXPECT_NEAR(radius, R, 1e-9) << c.noBendRadius << c.stirrup;
  }
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
  mark->setSMTypeDBX(L"");
  mark->close();

  // Without the ends the inner face is not closed onto the outer face's
  // first and last vertex.
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  AcDbPolyline ring, inner, working, bare, bareInner, bareWorking;
  view->getOutLinePoly(ring, inner, false, working);
  view->getOutLinePoly(bare, bareInner, false, bareWorking, true);
  view->close();
  // The two extra vertices are the bar ends, which tie the inner face to the outer one. They make
  // the inner face start at (0, 0) instead of (0, -d).
  EXPECT_EQ(inner.numVerts(), bareInner.numVerts() + 2);
  EXPECT_EQ(ring.numVerts(), bare.numVerts() + 2);
  AcGePoint3d innerStart, bareStart;
  inner.getStartPoint(innerStart);
  bareInner.getStartPoint(bareStart);
  EXPECT_TRUE(innerStart.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(bareStart.isEqualTo(AcGePoint3d(0, -d, 0))) << bareStart.x << " " << bareStart.y;
}
