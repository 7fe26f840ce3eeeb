/*
 * Exercises AcDbPolyline as a list of vertices, as a curve, as a drawn entity and as a filed
 * record. Most tests build a small polyline from literal vertices, often the square with one round
 * side, run an operation, and compare vertices, points or areas with values worked out by hand.
 * Curve parameters run through all of it: the whole part is the segment's index, the fraction the
 * way along it. Operations that make curves hand back raw pointers, which the tests take over at
 * once. Failing calls are checked for their status and, in several places, for leaving the output
 * array empty.
 */
#include "CurveTestUtil.h"
#include "../dbcurvehelp.h"

#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "dbextents.h"
#include "filer/dxfitem.h"
#include "ge/gearc2d.h"
#include "ge/gearc3d.h"
#include "ge/gelnsg2d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

using namespace curvetest;

namespace {

const double kPi = std::acos(-1.0);

// One vertex as the tests write it. The bulge describes the segment that leaves the vertex, so on
// the last vertex of an open polyline it shapes nothing, though it is still stored and compared.
struct V {
  double x, y, bulge;
};

// Appends by inserting at an index equal to the current count. The vertex calls sit in EXPECT_EQ,
// so a refused vertex is reported but the polyline is still returned, one vertex short.
std::unique_ptr<AcDbPolyline> makePolyline(std::initializer_list<V> vertices, bool closed)
{
  auto pl = std::make_unique<AcDbPolyline>();
  unsigned int i = 0;
  for (const V& v : vertices)
    EXPECT_EQ(pl->addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge), Acad::eOk);
  pl->setClosed(closed);
  return pl;
}

// A slab-like outline: a 10 x 10 square whose right side is a half circle
// bulging out to x = 15, counter-clockwise.
std::unique_ptr<AcDbPolyline> outline()
{
  // The bulge of 1 sits on (10, 0), so the segment up to (10, 10) is the half circle: chord 10,
  // radius 5, centre (10, 5). A positive bulge turns counter-clockwise, which carries the arc out
  // to x = 15.
  return makePolyline({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}}, true);
}

void expectVertices(const AcDbPolyline& pl, std::initializer_list<V> expected)
{
  // A fatal assertion in a helper leaves the helper alone, not the test that called it. Here it
  // stops the loop from asking for vertices that are not there, while the caller runs on.
  ASSERT_EQ(pl.numVerts(), expected.size());
  unsigned int i = 0;
  for (const V& v : expected) {
    AcGePoint2d p;
    double bulge = 0;
    pl.getPointAt(i, p);
    pl.getBulgeAt(i, bulge);
    EXPECT_NEAR(p.x, v.x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(p.y, v.y, 1e-9) << "vertex " << i;
    EXPECT_NEAR(bulge, v.bulge, 1e-9) << "vertex " << i;
    ++i;
  }
}

double areaOf(const AcDbPolyline& pl)
{
  // The value returned after a failed call is whatever the call left here; -1 can't be mistaken
  // for a real area.
  double area = -1;
  EXPECT_EQ(pl.getArea(area), Acad::eOk);
  return area;
}

// Reads a polyline's DXF groups with the vertex count (group 90) set to
// `count`.
Acad::ErrorStatus readWithVertexCount(std::vector<plat::DxfItem> items, int count, AcDbPolyline& into)
{
  // The items come in by value, so the caller's list keeps its true count and can be read again.
  // Each group 90 in the list is changed, not just the first.
  for (auto& item : items)
    if (item.code == 90)
      item.value.integer = count;
  plat::MemoryDxfFiler filer(AcDb::kFileFiler);
  filer.setItems(items);
  return into.dxfInFields(&filer);
}

}  // namespace

TEST(PolylineTest, VerticesAndWidths)
{
  AcDbPolyline pl;
  // An insertion index may be at most the current count, so an empty polyline accepts 0 alone.
  EXPECT_EQ(pl.addVertexAt(1, AcGePoint2d(0, 0)), Acad::eInvalidIndex);
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(2, 0), 0.0, 0.5, 0.7, 7), Acad::eOk);
  // Inserting in front pushes the earlier vertex to index 1 along with its widths and identifier,
  // which is why 7 is looked for there below.
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(1, 0)), Acad::eOk);  // before the first
  ASSERT_EQ(pl.addVertexAt(2, AcGePoint2d(3, 0), 0.5), Acad::eOk);
  // A coordinate that is not a number is refused before anything is stored: the list checked next
  // still holds three vertices.
  EXPECT_EQ(pl.addVertexAt(0, AcGePoint2d(std::nan(""), 0)), Acad::eInvalidInput);
  expectVertices(pl, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0.5}});
  Adesk::Int32 id = 0;
  ASSERT_EQ(pl.getVertexIdentifierAt(1, id), Acad::eOk);
  EXPECT_EQ(id, 7);
  EXPECT_TRUE(pl.hasVertexIdentifiers());
  double sw = -1, ew = -1, width = -1;
  ASSERT_EQ(pl.getWidthsAt(0, sw, ew), Acad::eOk);
  EXPECT_EQ(sw, 0.0);  // the widths vary: no constant width to take
  EXPECT_EQ(pl.getConstantWidth(width), Acad::eNotApplicable);
  ASSERT_EQ(pl.setConstantWidth(0.25), Acad::eOk);
  ASSERT_EQ(pl.getConstantWidth(width), Acad::eOk);
  EXPECT_EQ(width, 0.25);
  ASSERT_EQ(pl.addVertexAt(3, AcGePoint2d(4, 0)), Acad::eOk);
  ASSERT_EQ(pl.getWidthsAt(3, sw, ew), Acad::eOk);
  EXPECT_EQ(sw, 0.25);  // a new vertex takes the constant width
  EXPECT_EQ(pl.setWidthsAt(3, -1.0, 0.0), Acad::eInvalidInput);

  // The point is an output taken by non-const reference, which can't bind to a plain temporary.
  // Dereferencing a heap object gives an lvalue that lives to the end of the statement.
  EXPECT_EQ(pl.getPointAt(4, *std::make_unique<AcGePoint2d>()), Acad::eInvalidIndex);
  EXPECT_EQ(pl.setPointAt(4, AcGePoint2d()), Acad::eInvalidIndex);
  EXPECT_EQ(pl.setBulgeAt(9, 1.0), Acad::eInvalidIndex);
  EXPECT_EQ(pl.removeVertexAt(4), Acad::eInvalidIndex);
  ASSERT_EQ(pl.removeVertexAt(0), Acad::eOk);
  ASSERT_EQ(pl.setPointAt(0, AcGePoint2d(2, 5)), Acad::eOk);
  expectVertices(pl, {{2, 5, 0}, {3, 0, 0.5}, {4, 0, 0}});
  // Three vertices go down to two here; with kFalse and 0 the list is emptied.
  ASSERT_EQ(pl.reset(Adesk::kTrue, 2), Acad::eOk);
  EXPECT_EQ(pl.numVerts(), 2u);
  ASSERT_EQ(pl.reset(Adesk::kFalse, 0), Acad::eOk);
  EXPECT_EQ(pl.numVerts(), 0u);

  // World points of vertices go through the plane system and elevation.
  AcDbPolyline tilted;
  tilted.addVertexAt(0, AcGePoint2d(1, 2));
  // With the normal pointing down, the plane's x axis is world -x and its y axis stays world y. So
  // (1, 2) at elevation 3 lands on (-1, 2, -3): x changes sign, and the elevation is measured
  // along the normal.
  tilted.setNormal(AcGeVector3d(0, 0, -1));
  tilted.setElevation(3.0);
  AcGePoint3d w;
  ASSERT_EQ(tilted.getPointAt(0, w), Acad::eOk);
  EXPECT_POINT_EQ(w, AcGePoint3d(-1, 2, -3));
}

TEST(PolylineTest, SegmentTypes)
{
  AcDbPolyline empty;
  EXPECT_EQ(empty.segType(0), AcDbPolyline::kEmpty);
  auto single = makePolyline({{1, 1, 0}}, false);
  EXPECT_EQ(single->segType(0), AcDbPolyline::kPoint);
  // The last two vertices coincide on purpose: segment 2 has no length, while index 3 is the end
  // of an open polyline and starts no segment. Index 4 is past the list and is answered as empty
  // rather than as an error.
  auto open = makePolyline({{0, 0, 0}, {1, 0, 0.3}, {1, 1, 0}, {1, 1, 0}}, false);
  struct Row {
    unsigned int index;
    AcDbPolyline::SegType type;
  };
  const Row rows[] = {{0, AcDbPolyline::kLine},
                      {1, AcDbPolyline::kArc},
                      {2, AcDbPolyline::kCoincident},
                      {3, AcDbPolyline::kPoint},
                      {4, AcDbPolyline::kEmpty}};
  for (const Row& r : rows)
    EXPECT_EQ(open->segType(r.index), r.type) << r.index;
  open->setClosed(Adesk::kTrue);
  EXPECT_EQ(open->segType(3), AcDbPolyline::kLine);  // back to the start

  auto pl = outline();
  AcGeLineSeg2d line2;
  AcGeLineSeg3d line3;
  AcGeCircArc2d arc2;
  AcGeCircArc3d arc3;
  ASSERT_EQ(pl->getLineSegAt(3, line2), Acad::eOk);
  EXPECT_TRUE(line2.endPoint().isEqualTo(AcGePoint2d(0, 0)));
  // Two refusals are told apart: a segment of the other kind exists but does not apply, while
  // index 4 is outside the four segments.
  EXPECT_EQ(pl->getLineSegAt(1, line3), Acad::eNotApplicable);
  EXPECT_EQ(pl->getLineSegAt(4, line3), Acad::eInvalidIndex);
  EXPECT_EQ(pl->getArcSegAt(0, arc2), Acad::eNotApplicable);
  ASSERT_EQ(pl->getArcSegAt(1, arc2), Acad::eOk);
  EXPECT_TRUE(arc2.center().isEqualTo(AcGePoint2d(10, 5)));
  EXPECT_NEAR(arc2.radius(), 5.0, 1e-12);
  pl->setElevation(2.0);
  ASSERT_EQ(pl->getArcSegAt(1, arc3), Acad::eOk);
  EXPECT_POINT_EQ(arc3.center(), AcGePoint3d(10, 5, 2));
  EXPECT_POINT_EQ(arc3.startPoint(), AcGePoint3d(10, 0, 2));
  // Centre, radius and start would be the same for the half circle on the other side of the chord.
  // The point at the middle angle settles it: (15, 5), not (5, 5).
  EXPECT_POINT_EQ(arc3.evalPoint(0.5 * (arc3.startAng() + arc3.endAng())), AcGePoint3d(15, 5, 2));
  ASSERT_EQ(pl->getLineSegAt(0, line3), Acad::eOk);
  EXPECT_POINT_EQ(line3.endPoint(), AcGePoint3d(10, 0, 2));
  double param = 0;
  EXPECT_TRUE(pl->onSegAt(1, AcGePoint2d(15, 5), param));
  // The parameter counts from the start of the polyline, not of the segment: halfway along segment
  // 1 is 1.5.
  EXPECT_NEAR(param, 1.5, 1e-12);
  EXPECT_FALSE(pl->onSegAt(0, AcGePoint2d(15, 5), param));
}

// Pins down what a polyline without vertices answers. Questions about points, parameters, area and
// derived curves get eDegenerateGeometry, extents get eInvalidExtents, but reversing succeeds
// since there is nothing to turn round, and drawing yields no primitives.
TEST(PolylineTest, EmptyPolylineAnswersDegenerateGeometry)
{
  AcDbPolyline empty;
  AcGePoint3d pt;
  double v = 0;
  AcDbVoidPtrArray out;
  AcGeDoubleArray params;
  EXPECT_EQ(empty.getStartPoint(pt), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getEndPoint(pt), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getStartParam(v), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getPointAtParam(0.0, pt), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getDistAtParam(0.0, v), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getClosestPointTo(AcGePoint3d(), pt), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getArea(v), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getOffsetCurves(1.0, out), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.getSplitCurves(params, out), Acad::eDegenerateGeometry);
  EXPECT_EQ(empty.extend(-1.0), Acad::eDegenerateGeometry);
  EXPECT_EQ(out.length(), 0);
  AcDbExtents ext;
  EXPECT_EQ(empty.getGeomExtents(ext), Acad::eInvalidExtents);
  EXPECT_EQ(empty.reverseCurve(), Acad::eOk);
  EXPECT_EQ(drawn(&empty).size(), 0u);

  // One vertex: a curve of one point.
  auto single = makePolyline({{1, 2, 0}}, false);
  // With one vertex there are no segments, so start and end parameter are both 0. Points can be
  // answered there, but a derivative can't, because no segment gives a direction.
  ASSERT_EQ(single->getEndParam(v), Acad::eOk);
  EXPECT_EQ(v, 0.0);
  ASSERT_EQ(single->getEndPoint(pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(1, 2, 0));
  AcGeVector3d d;
  EXPECT_EQ(single->getFirstDeriv(0.0, d), Acad::eDegenerateGeometry);
}

TEST(PolylineTest, CurveProtocolAlongLinesAndArcs)
{
  auto pl = outline();
  double p = 0;
  ASSERT_EQ(pl->getEndParam(p), Acad::eOk);
  // A closed polyline has as many segments as vertices, so four vertices run from 0 to 4. The end
  // point is the start point again.
  EXPECT_EQ(p, 4.0);
  AcGePoint3d pt;
  ASSERT_EQ(pl->getEndPoint(pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(0, 0, 0));

  struct Row {
    double param;
    AcGePoint3d point;
    double dist;
  };
  const double half = 5 * kPi;  // the half circle's length
  // Each row is checked four ways: parameter to point, point to parameter, parameter to distance
  // and back. Take 3.25: 10 along the bottom, the half circle, 10 along the top and a quarter of
  // the left side make 22.5 + half, at (0, 7.5).
  const Row rows[] = {{0.0, {0, 0, 0}, 0.0},
                      {0.5, {5, 0, 0}, 5.0},
                      {1.0, {10, 0, 0}, 10.0},
                      {1.5, {15, 5, 0}, 10 + half / 2},
                      {2.5, {5, 10, 0}, 15 + half},
                      {3.25, {0, 7.5, 0}, 22.5 + half}};
  for (const Row& r : rows) {
    ASSERT_EQ(pl->getPointAtParam(r.param, pt), Acad::eOk);
    EXPECT_POINT_EQ(pt, r.point);
    double back = -1;
    ASSERT_EQ(pl->getParamAtPoint(r.point, back), Acad::eOk);
    EXPECT_NEAR(back, r.param, 1e-9);
    double dist = -1;
    ASSERT_EQ(pl->getDistAtParam(r.param, dist), Acad::eOk);
    EXPECT_NEAR(dist, r.dist, 1e-9);
    ASSERT_EQ(pl->getParamAtDist(r.dist, back), Acad::eOk);
    EXPECT_NEAR(back, r.param, 1e-9);
  }
  double length = 0;
  ASSERT_EQ(pl->getDistAtParam(4.0, length), Acad::eOk);
  EXPECT_NEAR(length, 30 + half, 1e-9);
  // Round the seam of the closed outline; not past the ends of an open one.
  ASSERT_EQ(pl->getPointAtParam(4.5, pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(5, 0, 0));
  AcGeVector3d before;
  ASSERT_EQ(pl->getFirstDeriv(-0.25, before), Acad::eOk);
  // Parameter -0.25 wraps to 3.75, on the left side going down. The derivative is taken by
  // parameter, so a straight segment gives its whole vector, here (0, -10), not a unit direction.
  EXPECT_VECTOR_EQ(before, AcGeVector3d(0, -10, 0));
  // Points and derivatives go round the seam, but distances do not: a parameter beyond 4 or a
  // distance beyond the full length is refused even on a closed outline.
  EXPECT_EQ(pl->getDistAtParam(4.5, p), Acad::eInvalidInput);
  EXPECT_EQ(pl->getParamAtDist(length + 1, p), Acad::eInvalidInput);
  EXPECT_EQ(pl->getParamAtPoint(AcGePoint3d(5, 5, 0), p), Acad::eInvalidInput);
  EXPECT_EQ(pl->getParamAtPoint(AcGePoint3d(5, 0, 1), p), Acad::eInvalidInput);  // above the plane

  AcGeVector3d d;
  ASSERT_EQ(pl->getFirstDeriv(0.5, d), Acad::eOk);
  EXPECT_VECTOR_EQ(d, AcGeVector3d(10, 0, 0));
  ASSERT_EQ(pl->getFirstDeriv(1.5, d), Acad::eOk);
  // On an arc the speed by parameter is radius times sweep: 5 times pi, pointing along +y at the
  // arc's rightmost point.
  EXPECT_VECTOR_EQ(d, AcGeVector3d(0, 5 * kPi, 0));
  ASSERT_EQ(pl->getSecondDeriv(AcGePoint3d(15, 5, 0), d), Acad::eOk);
  // The second derivative points to the centre with size radius times sweep squared, 5 pi squared.
  // On the right of the circle that is along -x.
  EXPECT_VECTOR_EQ(d, AcGeVector3d(-5 * kPi * kPi, 0, 0));

  // The query lies 3 above the polyline's plane; the answer comes back in the plane, at elevation
  // 0.
  ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(20, 5, 3), pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(15, 5, 0));
  ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(-3, 4, 0), pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(0, 4, 0));
  // The square gives 100 and the half disc of radius 5 adds 25 pi / 2.
  EXPECT_NEAR(areaOf(*pl), 100 + 12.5 * kPi, 1e-9);

  // An open polyline extended beyond its ends.
  auto open = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  ASSERT_EQ(open->getClosestPointTo(AcGePoint3d(-4, 1, 0), pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(0, 0, 0));
  // With the last argument true the first and last segments carry on past their ends. The first
  // line runs along y = 0, so (-4, 1) drops to (-4, 0) instead of stopping at the vertex (0, 0).
  ASSERT_EQ(open->getClosestPointTo(AcGePoint3d(-4, 1, 0), pt, Adesk::kTrue), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(-4, 0, 0));
  ASSERT_EQ(open->getClosestPointTo(AcGePoint3d(11, 14, 0), pt, Adesk::kTrue), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(10, 14, 0));
  EXPECT_NEAR(areaOf(*open), 50.0, 1e-12);  // taken as closed
  // An open polyline has no seam to wrap round, so the negative parameter that worked on the
  // closed outline is refused here.
  EXPECT_EQ(open->getPointAtParam(-0.25, pt), Acad::eInvalidInput);
}

TEST(PolylineTest, OffsetOfAClosedLineAndArcOutline)
{
  auto pl = outline();
  pl->setColorIndex(4);
  pl->setElevation(1.5);
  struct Row {
    double dist;
    // An initializer_list just refers to an array stored elsewhere. Since the rows are filled by
    // nested braces, those arrays last as long as the rows do; a list copied out of the block
    // would dangle.
    std::initializer_list<V> vertices;
    double area;
  };
  // A positive distance goes to the right of the direction of travel, outwards for this
  // counter-clockwise outline. The arc keeps its centre and bulge while its radius goes from 5 to
  // 6 or 4. Outwards that gives 11 x 12 = 132 for the straight part and 18 pi for the half disc.
  const Row rows[] = {{1.0, {{-1, -1, 0}, {10, -1, 1}, {10, 11, 0}, {-1, 11, 0}}, 132 + 18 * kPi},
                      {-1.0, {{1, 1, 0}, {10, 1, 1}, {10, 9, 0}, {1, 9, 0}}, 72 + 8 * kPi}};
  for (const Row& r : rows) {
    AcDbVoidPtrArray curves;
    ASSERT_EQ(pl->getOffsetCurves(r.dist, curves), Acad::eOk);
    ASSERT_EQ(curves.length(), 1);
    // The array holds plain pointers to new curves and the caller owns them, so the pointer goes
    // to a unique_ptr before the first check that could leave the test.
    std::unique_ptr<AcDbPolyline> off(static_cast<AcDbPolyline*>(curves[0]));
    expectVertices(*off, r.vertices);
    EXPECT_TRUE(off->isClosed());
    EXPECT_EQ(off->elevation(), 1.5);
    EXPECT_EQ(off->colorIndex(), 4);
    EXPECT_NEAR(areaOf(*off), r.area, 1e-9);
  }
  // Given the opposite normal the sides change.
  AcDbVoidPtrArray curves;
  // Seen from below, right and left change places, so -1 about the opposite normal gives the same
  // outer curve as +1 about the polyline's own.
  ASSERT_EQ(pl->getOffsetCurvesGivenPlaneNormal(AcGeVector3d(0, 0, -1), -1.0, curves), Acad::eOk);
  std::unique_ptr<AcDbPolyline> outer(static_cast<AcDbPolyline*>(curves[0]));
  EXPECT_NEAR(areaOf(*outer), 132 + 18 * kPi, 1e-9);
  // Inwards by the arc's radius the arc vanishes.
  curves.setLogicalLength(0);
  // The radius would be 5 - 5 = 0. The call fails as a whole, adding no partial curve to the
  // array.
  EXPECT_EQ(pl->getOffsetCurves(-5.0, curves), Acad::eDegenerateGeometry);
  EXPECT_EQ(curves.length(), 0);
}

TEST(PolylineTest, OffsetCornersOfOpenPolylines)
{
  struct Row {
    std::initializer_list<V> input;
    double dist;
    std::initializer_list<V> expected;
  };
  // In the first row the edges move to y = -1 and x = 11 and are drawn out to meet at (11, -1);
  // with -1 they become y = 1 and x = 9 and are cut back to (9, 1). The last row goes in with four
  // vertices and comes out with three.
  const Row rows[] = {
      // A corner: extended outside, trimmed inside.
      {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1.0, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}},
      {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, -1.0, {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}},
      // A turn back on itself: joined by a half circle about the vertex.
      {{{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}, 1.0, {{0, -1, 0}, {10, -1, 1}, {10, 1, 0}, {0, 1, 0}}},
      // A zero-length segment is passed over.
      {{{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 2.0, {{0, -2, 0}, {5, -2, 0}, {10, -2, 0}}},
  };
  for (const Row& r : rows) {
    auto pl = std::make_unique<AcDbPolyline>();
    unsigned int i = 0;
    for (const V& v : r.input)
      pl->addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge);
    AcDbVoidPtrArray curves;
    ASSERT_EQ(pl->getOffsetCurves(r.dist, curves), Acad::eOk);
    std::unique_ptr<AcDbPolyline> off(static_cast<AcDbPolyline*>(curves[0]));
    expectVertices(*off, r.expected);
    EXPECT_FALSE(off->isClosed());
  }
}

TEST(PolylineTest, SplitAtParametersAndPoints)
{
  auto pl = outline();
  AcGeDoubleArray params;
  // The parameters are given out of order on purpose: the pieces must still come in order along
  // the curve, starting from the lowest.
  params.append(2.5);
  params.append(0.5);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(pl->getSplitCurves(params, pieces), Acad::eOk);
  // Two cuts in a closed curve leave two pieces, where an open curve would leave three. The second
  // piece runs from 2.5 over the seam to 0.5, so the old start (0, 0) becomes an inner vertex of
  // it.
  ASSERT_EQ(pieces.length(), 2);
  std::unique_ptr<AcDbPolyline> first(static_cast<AcDbPolyline*>(pieces[0]));
  std::unique_ptr<AcDbPolyline> second(static_cast<AcDbPolyline*>(pieces[1]));
  expectVertices(*first, {{5, 0, 0}, {10, 0, 1}, {10, 10, 0}, {5, 10, 0}});
  expectVertices(*second, {{5, 10, 0}, {0, 10, 0}, {0, 0, 0}, {5, 0, 0}});
  EXPECT_FALSE(first->isClosed());

  // Through the middle of the arc: two quarter arcs.
  auto open = makePolyline({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}}, false);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(15, 5, 0));
  // Setting the logical length to 0 forgets the old pointers without freeing the curves. That fits
  // here because the unique_ptrs above already own them; the array is then ready for new pieces.
  pieces.setLogicalLength(0);
  ASSERT_EQ(open->getSplitCurves(points, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  std::unique_ptr<AcDbPolyline> a(static_cast<AcDbPolyline*>(pieces[0]));
  std::unique_ptr<AcDbPolyline> b(static_cast<AcDbPolyline*>(pieces[1]));
  // A quarter circle sweeps pi / 2, and a quarter of that is pi / 8. A bulge is not halved when
  // its arc is: 1 becomes about 0.414.
  const double quarter = std::tan(kPi / 8);
  expectVertices(*a, {{0, 0, 0}, {10, 0, quarter}, {15, 5, 0}});
  expectVertices(*b, {{15, 5, quarter}, {10, 10, 0}});
  double la = 0, lb = 0;
  // Each piece counts its own parameters from 0: the first has a line and an arc and ends at 2,
  // the second a lone arc ending at 1. Together they must have the length of the uncut polyline.
  a->getDistAtParam(2.0, la);
  b->getDistAtParam(1.0, lb);
  EXPECT_NEAR(la + lb, 10 + 5 * kPi, 1e-9);

  params.setLogicalLength(0);
  // Three vertices left open end at parameter 2, so 2.5 is off the curve. The point (3, 3) used
  // next does not lie on it either, and neither call may leave pieces behind.
  params.append(2.5);
  pieces.setLogicalLength(0);
  EXPECT_EQ(open->getSplitCurves(params, pieces), Acad::eInvalidInput);
  points.setLogicalLength(0);
  points.append(AcGePoint3d(3, 3, 0));
  EXPECT_EQ(open->getSplitCurves(points, pieces), Acad::eInvalidInput);
  EXPECT_EQ(pieces.length(), 0);
}

TEST(PolylineTest, ExtendReverseExplode)
{
  auto open = makePolyline({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}}, false);
  // A negative parameter carries the first segment backwards by that share of its length: half of
  // 10 puts the start at (-5, 0).
  ASSERT_EQ(open->extend(-0.5), Acad::eOk);
  expectVertices(*open, {{-5, 0, 0}, {10, 0, 1}, {10, 10, 0}});
  // Parameter 1 lies within 0 to 2, so there is nothing to extend to.
  EXPECT_EQ(open->extend(1.0), Acad::eInvalidInput);
  // The last segment's circle carries on to (5, 5) = three quarters of a turn.
  ASSERT_EQ(open->extend(Adesk::kFalse, AcGePoint3d(5, 5, 0)), Acad::eOk);
  // The arc runs counter-clockwise about (10, 5) from (10, 0), at 270 degrees, through (10, 10) to
  // (5, 5), at 180 degrees. That is a sweep of 270 degrees, so the bulge is the tangent of 67.5
  // degrees; the last vertex moves and the start of the arc stays.
  expectVertices(*open, {{-5, 0, 0}, {10, 0, std::tan(3 * kPi / 8)}, {5, 5, 0}});
  // The point (6, 5) is 4 from the centre, not 5, so it is off the circle that the last segment
  // would follow.
  EXPECT_EQ(open->extend(Adesk::kFalse, AcGePoint3d(6, 5, 0)), Acad::eInvalidInput);
  EXPECT_EQ(outline()->extend(5.0), Acad::eNotApplicable);

  auto pl = outline();
  ASSERT_EQ(pl->setWidthsAt(1, 0.5, 1.5), Acad::eOk);
  ASSERT_EQ(pl->reverseCurve(), Acad::eOk);
  // Reversing the closed outline keeps (0, 0) first and turns the rest round. The arc now starts
  // from (10, 10), so its bulge moves to index 2, and it changes sign because the same arc is run
  // clockwise.
  expectVertices(*pl, {{0, 0, 0}, {0, 10, 0}, {10, 10, -1}, {10, 0, 0}});
  double sw = 0, ew = 0;
  pl->getWidthsAt(2, sw, ew);
  // The widths go with the arc to its new starting vertex and swap ends, so each width stays at
  // the same place on the drawing. The area stays positive although the outline now runs
  // clockwise.
  EXPECT_EQ(sw, 1.5);
  EXPECT_EQ(ew, 0.5);
  EXPECT_NEAR(areaOf(*pl), 100 + 12.5 * kPi, 1e-9);

  AcDbVoidPtrArray pieces;
  // The outline is a temporary gone at the end of this statement; the pieces are used after it, so
  // they must stand on their own.
  ASSERT_EQ(outline()->explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 4);
  auto* arc = AcDbArc::cast(static_cast<AcRxObject*>(pieces[1]));
  ASSERT_NE(arc, nullptr);
  EXPECT_POINT_EQ(arc->center(), AcGePoint3d(10, 5, 0));
  EXPECT_NEAR(arc->radius(), 5.0, 1e-12);
  AcGePoint3d pt;
  arc->getStartPoint(pt);
  EXPECT_POINT_EQ(pt, AcGePoint3d(10, 0, 0));
  auto* last = AcDbLine::cast(static_cast<AcRxObject*>(pieces[3]));
  ASSERT_NE(last, nullptr);
  EXPECT_POINT_EQ(last->endPoint(), AcGePoint3d(0, 0, 0));
  deleteAllPieces(pieces);
}

TEST(PolylineTest, TransformKeepsTheShape)
{
  struct Row {
    const char* name;
    AcGeMatrix3d xform;
  };
  const Row rows[] = {
      {"rotation about x", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis, AcGePoint3d(0, 0, 4))},
      {"mirroring", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(2, 0, 0), AcGeVector3d(1, 1, 0)))},
      {"scaling", AcGeMatrix3d::scaling(2.0, AcGePoint3d(1, 1, 1))},
  };
  for (const Row& r : rows) {
    auto original = outline();
    original->setElevation(1.0);
    auto moved = outline();
    moved->setElevation(1.0);
    ASSERT_EQ(moved->transformBy(r.xform), Acad::eOk) << r.name;
    // Points are compared at equal parameters, so the move must keep the vertex order and
    // direction too. The values touch vertices, lines and two places on the arc; under mirroring a
    // bulge with the wrong sign would show at 1.25 and 1.5.
    for (double param : {0.0, 0.5, 1.25, 1.5, 2.0, 3.7}) {
      AcGePoint3d before;
      AcGePoint3d after;
      original->getPointAtParam(param, before);
      moved->getPointAtParam(param, after);
      EXPECT_POINT_EQ(after, r.xform * before);
    }
  }
  AcGeMatrix3d squash;
  // Stretching x alone would make the round side elliptical, which no bulge can describe, so the
  // polyline refuses the matrix.
  squash(0, 0) = 3.0;
  EXPECT_EQ(outline()->transformBy(squash), Acad::eNotApplicable);

  AcDbExtents ext;
  ASSERT_EQ(outline()->getGeomExtents(ext), Acad::eOk);
  EXPECT_POINT_EQ(ext.minPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_POINT_EQ(ext.maxPoint(), AcGePoint3d(15, 10, 0));

  auto pl = outline();
  AcDbIntArray grip;
  grip.append(2);
  // Grip 2 is vertex 2. The move of 5 along the normal has no place in a planar vertex, so the
  // point goes from (10, 10) to (11, 11) and the bulge before it stays 1.
  ASSERT_EQ(pl->moveGripPointsAt(grip, AcGeVector3d(1, 1, 5)), Acad::eOk);
  expectVertices(*pl, {{0, 0, 0}, {10, 0, 1}, {11, 11, 0}, {0, 10, 0}});
}

TEST(PolylineTest, FilesDwgAndDxf)
{
  auto pl = outline();
  pl->setElevation(2.0);
  pl->setThickness(0.5);
  pl->setNormal(AcGeVector3d(0, 1, 0));
  pl->setPlinegen(Adesk::kTrue);
  pl->setVertexIdentifierAt(2, 9);
  // Both filer types must carry the same state, so a field left out of either one shows up here.
  for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kCopyFiler}) {
    auto copy = dwgRoundTrip(*pl, type);
    expectVertices(*copy, {{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}});
    EXPECT_TRUE(copy->isClosed());
    EXPECT_TRUE(copy->hasPlinegen());
    EXPECT_EQ(copy->elevation(), 2.0);
    EXPECT_EQ(copy->thickness(), 0.5);
    EXPECT_EQ(copy->normal(), AcGeVector3d(0, 1, 0));
    Adesk::Int32 id = 0;
    copy->getVertexIdentifierAt(2, id);
    EXPECT_EQ(id, 9);
  }
  EXPECT_EQ(readNewerVersion(*pl), Acad::eMakeMeProxy);
  plat::MemoryDwgFiler bad(AcDb::kFileFiler);
  // The qualified call skips virtual dispatch and writes the base entity's fields alone. What
  // follows is then written by hand and must keep the reader's order of types up to the -3, which
  // ends the record and makes the read fail.
  pl->AcDbEntity::dwgOutFields(&bad);
  bad.writeInt16(1);
  bad.writeBool(false);
  bad.writeBool(false);
  bad.writeDouble(0.0);
  bad.writeDouble(0.0);
  bad.writeVector3d(AcGeVector3d::kZAxis);
  bad.writeInt32(-3);
  bad.rewind();
  AcDbPolyline reader;
  EXPECT_EQ(reader.dwgInFields(&bad), Acad::eDwgObjectImproperlyRead);

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  auto fromDxf = dxfRoundTrip(*pl, &dxf);
  expectVertices(*fromDxf, {{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}});
  EXPECT_TRUE(fromDxf->isClosed());
  EXPECT_TRUE(fromDxf->hasPlinegen());
  EXPECT_EQ(fromDxf->elevation(), 2.0);
  EXPECT_EQ(fromDxf->thickness(), 0.5);
  EXPECT_EQ(fromDxf->normal(), AcGeVector3d(0, 1, 0));
  const std::vector<int> codes = codesOf(dxf);
  // The polyline's own groups, in order. Vertices come as 10, then 42 when the bulge is not zero,
  // then 91. The identifier group appears on all four vertices although just vertex 2 was given
  // one, while the widths, being constant, need the one group 43.
  const std::vector<int> expected{100, 90, 70, 43, 38, 39, 10, 91, 10, 42, 91, 10, 91, 10, 91, 210};
  // The base entity's groups come first in the list, so the comparison is made on its tail.
  EXPECT_EQ(std::vector<int>(codes.end() - static_cast<long>(expected.size()), codes.end()), expected);
  const auto& items = dxf.items();
  EXPECT_EQ(items[codes.size() - expected.size() + 1].value.integer, 4);
  // The flag word adds 1 for closed and 128 for the linetype generation flag.
  EXPECT_EQ(items[codes.size() - expected.size() + 2].value.integer, 129);

  // Varying widths go per vertex; a derived class's groups after the
  // polyline's are left to it.
  auto wide = makePolyline({{0, 0, 0}, {1, 0, 0}}, false);
  wide->setWidthsAt(0, 0.1, 0.2);
  plat::MemoryDxfFiler widths(AcDb::kFileFiler);
  wide->dxfOutFields(&widths);
  // The added subclass marker plays the part of a derived class's data. The read must stop in
  // front of it, which atSubclassData confirms at the end.
  widths.writeString(AcDb::kDxfSubclass, L"KrvDerived");
  widths.writeInt32(AcDb::kDxfInt32, 1200);
  widths.rewindFiler();
  AcDbPolyline wideBack;
  ASSERT_EQ(wideBack.dxfInFields(&widths), Acad::eOk);
  double sw = 0, ew = 0;
  wideBack.getWidthsAt(0, sw, ew);
  EXPECT_EQ(sw, 0.1);
  EXPECT_EQ(ew, 0.2);
  EXPECT_TRUE(widths.atSubclassData(L"KrvDerived"));

  // A count that does not match the vertices is refused.
  AcDbPolyline wrongBack;
  // The list still holds four vertices; only group 90 says five.
  EXPECT_EQ(readWithVertexCount(dxf.items(), 5, wrongBack), Acad::eInvalidDxfCode);
}

// The readers gather vertices in a list they keep from read to read: each
// read, one after a failed one too, takes its own vertices only.
TEST(PolylineTest, ReadsInTurnTakeOnlyTheirOwnVertices)
{
  const auto four = outline();
  const auto two = makePolyline({{5, 5, 0}, {6, 5, 0.5}}, false);
  const AcDbPolyline none;
  // The DWG reads go from four vertices to none to two, and the DXF reads from two to none, so
  // anything left over from a longer read would show in a shorter one. The second round begins
  // after reads of both kinds.
  for (int round = 0; round < 2; ++round) {
    expectVertices(*dwgRoundTrip(*four), {{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}});
    expectVertices(*dxfRoundTrip(*two), {{5, 5, 0}, {6, 5, 0.5}});
    EXPECT_EQ(dwgRoundTrip(none)->numVerts(), 0u);
    expectVertices(*dwgRoundTrip(*two), {{5, 5, 0}, {6, 5, 0.5}});
    EXPECT_EQ(dxfRoundTrip(none)->numVerts(), 0u);
  }
  // Four vertices read, then refused for a count of five.
  plat::MemoryDxfFiler out(AcDb::kFileFiler);
  four->dxfOutFields(&out);
  AcDbPolyline refused;
  EXPECT_EQ(readWithVertexCount(out.items(), 5, refused), Acad::eInvalidDxfCode);
  expectVertices(*dxfRoundTrip(*two), {{5, 5, 0}, {6, 5, 0.5}});
  expectVertices(*dwgRoundTrip(*two), {{5, 5, 0}, {6, 5, 0.5}});
}

TEST(PolylineTest, DrawsLineRunsAndArcs)
{
  auto pl = outline();
  const plat::gi::DisplayList list = drawn(pl.get());
  // Three primitives stand for four segments: the first line, the arc, and a run that joins the
  // top edge with the closing one.
  ASSERT_EQ(list.size(), 3u);
  const auto* first = std::get_if<plat::gi::Polyline>(&list[0].primitive);
  const auto* arc = std::get_if<plat::gi::Arc>(&list[1].primitive);
  const auto* rest = std::get_if<plat::gi::Polyline>(&list[2].primitive);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(arc, nullptr);
  ASSERT_NE(rest, nullptr);
  ASSERT_EQ(first->points.size(), 2u);
  EXPECT_POINT_EQ(first->points[1], AcGePoint3d(10, 0, 0));
  EXPECT_POINT_EQ(arc->center, AcGePoint3d(10, 5, 0));
  // The sign of the sweep depends on the direction the arc is drawn in, so the size alone is
  // compared; the middle point below fixes the side.
  EXPECT_NEAR(std::fabs(arc->sweep), kPi, 1e-12);
  EXPECT_POINT_EQ(arc->pointAt(arc->start + arc->sweep / 2), AcGePoint3d(15, 5, 0));
  ASSERT_EQ(rest->points.size(), 3u);
  EXPECT_POINT_EQ(rest->points[0], AcGePoint3d(10, 10, 0));
  EXPECT_POINT_EQ(rest->points[2], AcGePoint3d(0, 0, 0));
}

TEST(PolylineTest, WideSegmentsKeepTheirWidthsInTheDrawing)
{
  // The bulge of -1 turns clockwise from (20, 0) to (30, 0), so the arc passes over the top at
  // (25, 5).
  auto pl = makePolyline({{0, 0, 0}, {10, 0, 0}, {20, 0, -1}, {30, 0, 0}}, false);
  pl->setWidthsAt(0, 2.0, 2.0);
  pl->setWidthsAt(1, 1.0, 3.0);
  pl->setWidthsAt(2, 0.5, 0.5);
  const plat::gi::DisplayList list = drawn(pl.get());
  ASSERT_EQ(list.size(), 2u);
  const auto* band = std::get_if<plat::gi::Polyline>(&list[0].primitive);
  ASSERT_NE(band, nullptr);
  ASSERT_EQ(band->points.size(), 3u);
  // Widths belong to segments, so a run of three points has two of them. The taper from 1 to 3
  // must stay on the second.
  ASSERT_EQ(band->widths.size(), 2u);
  EXPECT_EQ(band->widths[1].start, 1.0);
  EXPECT_EQ(band->widths[1].end, 3.0);
  const auto* arc = std::get_if<plat::gi::Arc>(&list[1].primitive);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->width.start, 0.5);
  EXPECT_POINT_EQ(arc->pointAt(arc->start + arc->sweep / 2), AcGePoint3d(25, 5, 0));

  // The extents take in the bands: square ends on straight segments, the
  // arc's band from 4.75 to 5.25 about its centre.
  AcDbExtents ext;
  ASSERT_EQ(pl->getGeomExtents(ext), Acad::eOk);
  // The lowest point comes from the second segment, whose width of 3 reaches 1.5 below the axis at
  // (20, 0). The arc's outer edge gives the far corner: 25 + 5 + 0.25 = 30.25 across and 5.25 up.
  // The square start of the band adds nothing left of x = 0.
  EXPECT_POINT_EQ(ext.minPoint(), AcGePoint3d(0, -1.5, 0));
  EXPECT_POINT_EQ(ext.maxPoint(), AcGePoint3d(30.25, 5.25, 0));
}

TEST(PolylineTest, ExtentsFollowAnArcOfChangingWidth)
{
  // A half circle of radius 10 about the origin, widening from 0 to 4: its
  // outer edge 10 + 2u at the angle pi u reaches furthest right where
  // tan(pi u) = 2 / (pi (10 + 2u)), highest where
  // tan(pi u) = -pi (10 + 2u) / 2, and ends at x = -12.
  auto pl = makePolyline({{10, 0, 1}, {-10, 0, 0}}, false);
  pl->setWidthsAt(0, 0.0, 4.0);
  // Rough check: the first condition holds near u = 0.02, where 10.04 cos(0.063) is about 10.02.
  // The second holds near u = 0.518, just past the top, where 11.037 sin(1.628) is about 11.018.
  // Neither extreme lies at an end or at the quarter point, so testing those alone would miss
  // both.
  const double right = 10.0201895647728408;
  const double top = 11.0183658521620777;
  AcDbExtents ext;
  ASSERT_EQ(pl->getGeomExtents(ext), Acad::eOk);
  EXPECT_POINT_EQ(ext.minPoint(), AcGePoint3d(-12, 0, 0));
  EXPECT_POINT_EQ(ext.maxPoint(), AcGePoint3d(right, top, 0));
  // In the plane of the x axis (its plane axes are world y and z), at an
  // elevation.
  pl->setNormal(AcGeVector3d::kXAxis);
  pl->setElevation(2.0);
  ASSERT_EQ(pl->getGeomExtents(ext), Acad::eOk);
  // The elevation now runs along world x, so both corners have x = 2, and the plane's x and y
  // extremes turn up in y and z.
  EXPECT_POINT_EQ(ext.minPoint(), AcGePoint3d(2, -12, 0));
  EXPECT_POINT_EQ(ext.maxPoint(), AcGePoint3d(2, right, top));

  // Of constant width on a slanted plane: the band lies between the arcs
  // of radius 9 and 11 there.
  const AcGeVector3d slant = AcGeVector3d(0, 1, 1).normal();
  pl->setNormal(slant);
  pl->setElevation(0.0);
  pl->setWidthsAt(0, 2.0, 2.0);
  ASSERT_EQ(pl->getGeomExtents(ext), Acad::eOk);
  AcDbExtents expected, part;
  // Width 2 puts the edges 1 to each side of radius 10. The two edge arcs use the same normal and
  // angles, and their joined boxes make the expected one.
  for (double radius : {9.0, 11.0}) {
    AcDbArc arc(AcGePoint3d::kOrigin, slant, radius, 0.0, kPi);
    ASSERT_EQ(arc.getGeomExtents(part), Acad::eOk);
    expected.addExt(part);
  }
  EXPECT_POINT_EQ(ext.minPoint(), expected.minPoint());
  EXPECT_POINT_EQ(ext.maxPoint(), expected.maxPoint());
}

TEST(PolylineTest, OffsetLeavesOutPiecesItSwallows)
{
  // A square with a small chamfer at its upper right corner: 2 inwards the
  // chamfer vanishes and its neighbours meet.
  auto chamfered = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 9, 0}, {9, 10, 0}, {0, 10, 0}}, true);
  AcDbVoidPtrArray curves;
  // Going in by d moves the corner of the long sides to (10 - d, 10 - d) and the chamfer's line to
  // x + y = 19 - 1.414 d. The chamfer is used up at d = 1 / 0.586, about 1.71: 2 is past that, and
  // 0.5 used below is not.
  ASSERT_EQ(chamfered->getOffsetCurves(-2.0, curves), Acad::eOk);
  ASSERT_EQ(curves.length(), 1);
  std::unique_ptr<AcDbPolyline> inner(static_cast<AcDbPolyline*>(curves[0]));
  expectVertices(*inner, {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}});
  // Half a unit inwards it stays.
  curves.setLogicalLength(0);
  ASSERT_EQ(chamfered->getOffsetCurves(-0.5, curves), Acad::eOk);
  std::unique_ptr<AcDbPolyline> kept(static_cast<AcDbPolyline*>(curves[0]));
  EXPECT_EQ(kept->numVerts(), 5u);

  // A notch that closes from outside: the pieces left do not meet.
  auto notched = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {6, 10, 0}, {6, 9, 0}, {4, 9, 0}, {4, 10, 0}, {0, 10, 0}},
                              true);
  curves.setLogicalLength(0);
  // The notch is 2 wide and its two walls move 1.5 towards each other, so they pass. The call
  // reports a failure and hands back no curve.
  EXPECT_EQ(notched->getOffsetCurves(1.5, curves), Acad::eGeneralModelingFailure);
  EXPECT_EQ(curves.length(), 0);
}

TEST(PolylineTest, ProjectionsOntoPlanes)
{
  auto pl = outline();
  pl->setElevation(3.0);
  AcDbCurve* projected = nullptr;
  // A parallel plane: the same outline lower down.
  ASSERT_EQ(pl->getOrthoProjectedCurve(AcGePlane(AcGePoint3d(0, 0, -1), AcGeVector3d::kZAxis), projected), Acad::eOk);
  // The projection is a new curve that the caller owns. The typed pointers taken from it, here and
  // below, are good just until the next reset, which frees the former image.
  std::unique_ptr<AcDbCurve> owned(projected);
  auto* lower = AcDbPolyline::cast(projected);
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->elevation(), -1.0);
  AcGePoint3d pt;
  ASSERT_EQ(lower->getPointAtParam(1.5, pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(15, 5, -1));
  // A tilted plane: the arc turns elliptical, so the image is a spline
  // meeting the polyline's vertices at their parameters.
  const AcGePlane tilted(AcGePoint3d(), AcGeVector3d(1, 0, 1));
  pl->setColorIndex(3);
  ASSERT_EQ(pl->getOrthoProjectedCurve(tilted, projected), Acad::eOk);
  owned.reset(projected);
  auto* spline = AcDbSpline::cast(projected);
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(spline->colorIndex(), 3);
  EXPECT_TRUE(spline->isClosed());
  struct Row {
    double param;
    AcGePoint3d point;
  };
  // Projecting (x, y, 3) at right angles onto x + z = 0 gives ((x - 3) / 2, y, (3 - x) / 2). At
  // 1.5 the polyline is at (15, 5, 3), so the image is (6, 5, -6).
  const Row rows[] = {{0.5, {1, 0, -1}}, {1.0, {3.5, 0, -3.5}}, {1.5, {6, 5, -6}}, {2.5, {1, 10, -1}}};
  for (const Row& r : rows) {
    ASSERT_EQ(spline->getPointAtParam(r.param, pt), Acad::eOk);
    EXPECT_POINT_EQ(pt, r.point);
  }
  AcGeVector3d d;
  ASSERT_EQ(spline->getFirstDeriv(1.5, d), Acad::eOk);
  EXPECT_VECTOR_EQ(d.normal(), AcGeVector3d(0, 1, 0));
  double tiltedArea = 0;
  ASSERT_EQ(spline->getArea(tiltedArea), Acad::eOk);
  // The two planes stand at 45 degrees, which shrinks the area by the cosine of that angle.
  EXPECT_NEAR(tiltedArea, (100 + 12.5 * kPi) * std::sqrt(0.5), 1e-9);
  // Along a slanted direction onto the xy plane: the arc's circle becomes
  // an ellipse stretched along x.
  ASSERT_EQ(pl->getProjectedCurve(AcGePlane(AcGePoint3d(), AcGeVector3d(0, 1, 1)), AcGeVector3d(0, 0, 1), projected),
            Acad::eOk);
  owned.reset(projected);
  ASSERT_EQ(projected->getPointAtParam(1.5, pt), Acad::eOk);
  // The target plane is y + z = 0 and the direction is world z, so x and y are kept and z becomes
  // -y.
  EXPECT_POINT_EQ(pt, AcGePoint3d(15, 5, -5));
  auto square = makePolyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
  ASSERT_EQ(square->getOrthoProjectedCurve(tilted, projected), Acad::eOk);
  owned.reset(projected);
  // Without arcs the image needs no spline and stays a polyline, lying in the tilted plane with
  // that plane's normal. At elevation 0 the vertex (4, 0) lands on (2, 0, -2).
  auto* image = AcDbPolyline::cast(projected);
  ASSERT_NE(image, nullptr);
  EXPECT_VECTOR_EQ(image->normal(), AcGeVector3d(1, 0, 1).normal());
  ASSERT_EQ(image->getPointAt(1, pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(2, 0, -2));
  double area = 0;
  ASSERT_EQ(image->getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 16.0 * std::sqrt(0.5), 1e-9);
}

// Flattens a filer's groups into pairs of code and text, so two recordings can be compared with a
// plain equality. The pairs are moved out of a temporary list that the range loop keeps alive.
std::vector<std::pair<int, std::string>> groupLines(const plat::MemoryDxfFiler& filer)
{
  std::vector<std::pair<int, std::string>> lines;
  for (const plat::DxfItem& item : filer.items())
    for (auto& line : plat::dxfItemLines(item))
      lines.push_back(std::move(line));
  return lines;
}

// A polyline embedded in a record ends where its own groups end: the group
// after it is left to the record, whatever its code.
TEST(PolylineTest, AnEmbeddedPolylineLeavesTheRecordsNextGroup)
{
  struct Case {
    const char* name;
    // Held as std::function because the makers are lambdas of different types, one of them with a
    // capture. A fresh polyline is made for each case.
    std::function<std::unique_ptr<AcDbPolyline>()> make;
    int code;  // the record's group after the polyline
  };
  const auto plain = [] { return makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true); };
  // Fills in the optional groups, with bulge, widths and identifier all on the last vertex. That
  // vertex already has its 42, 40 and 91, so another one of these can't belong to it.
  const auto everything = [] {
    auto pl = makePolyline({{0, 0, 0.5}, {10, 0, 0}, {10, 10, -1}}, false);
    pl->setWidthsAt(0, 0.1, 0.2);
    pl->setWidthsAt(2, 0.3, 0.4);
    pl->setVertexIdentifierAt(2, 7);
    pl->setElevation(2.0);
    pl->setThickness(0.5);
    pl->setPlinegen(Adesk::kTrue);
    return pl;
  };
  const auto tilted = [&] {
    auto pl = everything();
    pl->setNormal(AcGeVector3d(0, 1, 0));
    return pl;
  };
  const auto empty = [] { return std::make_unique<AcDbPolyline>(); };
  const std::vector<Case> cases{
      {"a second count", plain, 90},
      {"a point after the last vertex", plain, 10},
      {"an elevation after the last vertex", plain, 38},
      {"a second bulge of the last vertex", everything, 42},
      {"a second width of the last vertex", everything, 40},
      {"a second identifier of the last vertex", everything, 91},
      {"a flag after the normal", tilted, 70},
      {"a point after the normal", tilted, 10},
      {"a second normal", tilted, 210},
      {"a point after no vertex", empty, 10},
      {"a real after no vertex", empty, 42},
      {"a count after no vertex", empty, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<AcDbPolyline> source = c.make();
    plat::MemoryDxfFiler written(AcDb::kFileFiler);
    ASSERT_EQ(source->dxfOutFields(&written), Acad::eOk);
    // The number of groups the polyline wrote is also the position at which the reader must stop,
    // as the foreign group is added right after them.
    const std::size_t own = written.items().size();
    std::vector<plat::DxfItem> items = written.items();
    items.push_back(plat::makeDxfItem(c.code, plat::DxfValue::ofPoint(5, 2, 3, 3)));
    plat::MemoryDxfFiler filer(AcDb::kFileFiler);
    filer.setItems(items);
    AcDbPolyline back;
    // A plain check with continue, where a fatal assertion would end the test and leave the other
    // cases untried.
    if (back.dxfInFields(&filer) != Acad::eOk) {
      ADD_FAILURE() << "the polyline refused its own groups";
      continue;
    }
    EXPECT_EQ(filer.position(), own) << "the polyline took the record's group";
    plat::MemoryDxfFiler again(AcDb::kFileFiler);
    ASSERT_EQ(back.dxfOutFields(&again), Acad::eOk);
    // Stopping in the right place is not enough: writing the polyline again must give the same
    // groups, so nothing was lost or taken from the record.
    EXPECT_EQ(groupLines(again), groupLines(written));
  }
}

// Widths and identifiers are kept apart from points and bulges once one
// vertex has one: each stays with its vertex through every change.
TEST(PolylineTest, WidthsAndIdentifiersOfSomeVerticesStayWithThem)
{
  struct Extra {
    double start, end;
    Adesk::Int32 id;
    // Exact comparison of doubles, in which -0 equals 0. The sign of a zero width therefore needs
    // its own check further down.
    bool operator==(const Extra& o) const { return start == o.start && end == o.end && id == o.id; }
  };
  const auto extras = [](const AcDbPolyline& pl) {
    std::vector<Extra> out;
    for (unsigned int i = 0; i < pl.numVerts(); ++i) {
      Extra e{};
      pl.getWidthsAt(i, e.start, e.end);
      pl.getVertexIdentifierAt(i, e.id);
      out.push_back(e);
    }
    return out;
  };
  AcDbPolyline pl;
  for (unsigned int i = 0; i < 4; ++i)
    ASSERT_EQ(pl.addVertexAt(i, AcGePoint2d(i, 0)), Acad::eOk);
  // Zero widths and a zero identifier count as having none, so setting them must not turn the
  // flags on.
  ASSERT_EQ(pl.setWidthsAt(0, 0.0, 0.0), Acad::eOk);
  ASSERT_EQ(pl.setVertexIdentifierAt(3, 0), Acad::eOk);
  EXPECT_FALSE(pl.hasWidth());
  EXPECT_FALSE(pl.hasVertexIdentifiers());
  ASSERT_EQ(pl.setVertexIdentifierAt(2, 5), Acad::eOk);
  ASSERT_EQ(pl.setWidthsAt(1, 0.5, 0.75), Acad::eOk);
  // The front insertion moves the widths from vertex 1 to 2 and the identifier 5 from vertex 2 to
  // 3. Index 4 is then the old last vertex; it is removed and a plain one put in its place, which
  // must not inherit anything.
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(-1, 0), 0.0, 0.125, 0.0, 8), Acad::eOk);
  ASSERT_EQ(pl.removeVertexAt(4), Acad::eOk);
  ASSERT_EQ(pl.addVertexAt(4, AcGePoint2d(4, 0)), Acad::eOk);
  const std::vector<Extra> expected = {{0.125, 0, 8}, {0, 0, 0}, {0.5, 0.75, 0}, {0, 0, 5}, {0, 0, 0}};
  EXPECT_EQ(extras(pl), expected);
  EXPECT_TRUE(pl.hasWidth());
  EXPECT_TRUE(pl.hasVertexIdentifiers());
  // Reversed: the widths run the other way along their segments; the
  // identifiers stay with their points.
  ASSERT_EQ(pl.reverseCurve(), Acad::eOk);
  // Of five vertices, old vertex k becomes 4 - k, while the segment leaving k now leaves 3 - k. So
  // the widths 0.5 and 0.75 of vertex 2 appear swapped at index 1, next to identifier 5, which
  // came from vertex 3.
  const std::vector<Extra> reversed = {{0, 0, 0}, {0.75, 0.5, 5}, {0, 0, 0}, {0, 0.125, 0}, {0, 0, 8}};
  EXPECT_EQ(extras(pl), reversed);
  ASSERT_EQ(pl.reverseCurve(), Acad::eOk);
  // A width of -0 is filed as it is; a plain polyline files plain zeros.
  ASSERT_EQ(pl.setWidthsAt(1, -0.0, 0.0), Acad::eOk);
  auto copy = dwgRoundTrip(pl, AcDb::kFileFiler);
  EXPECT_EQ(extras(*copy), expected);
  double start = 0, end = 0;
  ASSERT_EQ(copy->getWidthsAt(1, start, end), Acad::eOk);
  EXPECT_TRUE(std::signbit(start));
  AcDbPolyline plain;
  plain.addVertexAt(0, AcGePoint2d(0, 0));
  plain.addVertexAt(1, AcGePoint2d(1, 1), 0.5);
  auto plainCopy = dwgRoundTrip(plain, AcDb::kFileFiler);
  ASSERT_EQ(plainCopy->getWidthsAt(0, start, end), Acad::eOk);
  EXPECT_FALSE(std::signbit(start));
  EXPECT_EQ(extras(*plainCopy), extras(plain));
  EXPECT_FALSE(plainCopy->hasWidth());
}

namespace {

bool sameBits(const AcGePoint3d& a, const AcGePoint3d& b)
{
  // Compares bytes, so -0 and 0 differ, as == would not tell. Copying the coordinates into arrays
  // first keeps the comparison to the three doubles.
  const double u[3] = {a.x, a.y, a.z}, v[3] = {b.x, b.y, b.z};
  return std::memcmp(u, v, sizeof u) == 0;
}

}  // namespace

// Points of a polyline in the world plane come as the plane system's
// product gives them (a zero always positive), and follow a change of
// normal or elevation between two questions.
TEST(PolylineTest, WorldPointsBitForBitAsThePlaneSystemGivesThem)
{
  // Signed zeros, a value near the top of the range and two subnormal ones: inputs where a
  // shortcut for the world plane could differ from the full product in the last bit or in the sign
  // of a zero.
  const double hard[] = {-0.0, 0.0, 1.5, -1e300, 1e-310, -4.9e-324};
  AcDbPolyline pl;
  unsigned int n = 0;
  for (double x : hard)
    for (double y : {-0.0, 0.0, 7.25}) {
      // Each x is paired with three y values, so the first vertex of every three starts an arc.
      // The others start lines, whose start points are checked as well.
      const double bulge = n % 3 == 0 ? 0.5 : 0.0;
      ASSERT_EQ(pl.addVertexAt(n, AcGePoint2d(x, y), bulge), Acad::eOk);
      ++n;
    }
  const auto check = [&](const AcGeVector3d& normal, double elevation) {
    // The expected point is worked out afresh from the normal on every call, so an answer kept
    // from the former plane would not match.
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
    for (unsigned int i = 0; i < pl.numVerts(); ++i) {
      AcGePoint2d p;
      ASSERT_EQ(pl.getPointAt(i, p), Acad::eOk);
      const AcGePoint3d expected = toWorld * AcGePoint3d(p.x, p.y, elevation);
      AcGePoint3d got;
      ASSERT_EQ(pl.getPointAt(i, got), Acad::eOk);
      EXPECT_TRUE(sameBits(got, expected)) << i << ": " << got.x << " " << got.y << " " << got.z;
      AcGeLineSeg3d line;
      if (i + 1 < pl.numVerts() && pl.getLineSegAt(i, line) == Acad::eOk) {
        EXPECT_TRUE(sameBits(line.startPoint(), expected)) << i;
      }
    }
  };
  // The second normal equals the z axis by value but has a negative zero in it. Plane and
  // elevation change between checks while the vertices stay as they are.
  for (double elevation : {-0.0, 0.0, 3.0, -1e300})
    for (const AcGeVector3d& normal :
         {AcGeVector3d::kZAxis, AcGeVector3d(-0.0, 0.0, 1.0), AcGeVector3d(0, 0, -1), AcGeVector3d(0.6, 0, 0.8)}) {
      pl.setNormal(normal);
      pl.setElevation(elevation);
      check(normal, elevation);
    }
  // The world plane again after another: answered for the world plane.
  pl.setNormal(AcGeVector3d::kZAxis);
  pl.setElevation(-0.0);
  check(AcGeVector3d::kZAxis, -0.0);
  AcGePoint3d first;
  ASSERT_EQ(pl.getPointAt(0, first), Acad::eOk);
  // The vertex is (-0, -0) at elevation -0. In the full product a positive zero enters the sum,
  // and -0 + 0 is +0.
  EXPECT_FALSE(std::signbit(first.x));
  EXPECT_FALSE(std::signbit(first.z));
}

// Vertices added at the front, in the middle and at the end, past the room
// made at the first, keep their order, bulges, widths and identifiers.
TEST(PolylineTest, VerticesAddedAnywhereKeepTheirOrder)
{
  AcDbPolyline pl;
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(2, 0), 0.25), Acad::eOk);
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(0, 0)), Acad::eOk);
  ASSERT_EQ(pl.addVertexAt(1, AcGePoint2d(1, 0), 0.0, 0.5, 0.75, 3), Acad::eOk);
  // Index 3 is the end at this moment, so the next insertion at 3 goes in front of (4, 0). After
  // the last insertion at 0 the x values run from -1 to 4, and each vertex i lies at i - 1.
  ASSERT_EQ(pl.addVertexAt(3, AcGePoint2d(4, 0)), Acad::eOk);
  ASSERT_EQ(pl.addVertexAt(3, AcGePoint2d(3, 0), -0.5), Acad::eOk);
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(-1, 0), 0.0, 0.0, 0.0, 9), Acad::eOk);
  // Six vertices allow an insertion at 6 at the latest; 7 would leave a gap and must not change
  // the count.
  ASSERT_EQ(pl.addVertexAt(7, AcGePoint2d(5, 0)), Acad::eInvalidIndex);
  ASSERT_EQ(pl.numVerts(), 6u);
  const double bulges[] = {0, 0, 0, 0.25, -0.5, 0};
  const double starts[] = {0, 0, 0.5, 0, 0, 0};
  const Adesk::Int32 ids[] = {9, 0, 3, 0, 0, 0};
  for (unsigned int i = 0; i < 6; ++i) {
    AcGePoint2d p;
    double bulge = 0, sw = 0, ew = 0;
    Adesk::Int32 id = 0;
    ASSERT_EQ(pl.getPointAt(i, p), Acad::eOk);
    pl.getBulgeAt(i, bulge);
    pl.getWidthsAt(i, sw, ew);
    pl.getVertexIdentifierAt(i, id);
    EXPECT_EQ(p, AcGePoint2d(i - 1.0, 0)) << i;
    EXPECT_EQ(bulge, bulges[i]) << i;
    EXPECT_EQ(sw, starts[i]) << i;
    EXPECT_EQ(ew, i == 2 ? 0.75 : 0.0) << i;
    EXPECT_EQ(id, ids[i]) << i;
  }
  // Emptied and filled again.
  ASSERT_EQ(pl.reset(Adesk::kFalse, 0), Acad::eOk);
  // After the reset the first insertion starts from an empty list again, and the second pushes it
  // to index 1.
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(8, 8)), Acad::eOk);
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(7, 7)), Acad::eOk);
  AcGePoint2d p;
  ASSERT_EQ(pl.getPointAt(1, p), Acad::eOk);
  EXPECT_EQ(p, AcGePoint2d(8, 8));
  EXPECT_EQ(pl.numVerts(), 2u);
}

// Whether a matrix mirrors, told from its columns, against the images of
// the axes, on matrices whose entries carry signed zeros, overflow in the
// products, are subnormal or not finite.
TEST(PolylineTest, MirroringToldAsTheAxesImagesTellIt)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double pi = std::acos(-1.0);
  // The reference answer: transform the three axes and take the sign of their triple product.
  // Vectors ignore the translation. A result that is zero or not a number fails the comparison
  // with 0 and so counts as not mirroring.
  auto byAxes = [](const AcGeMatrix3d& m) {
    AcGeVector3d ex = AcGeVector3d::kXAxis, ey = AcGeVector3d::kYAxis, ez = AcGeVector3d::kZAxis;
    ex.transformBy(m);
    ey.transformBy(m);
    ez.transformBy(m);
    return ex.crossProduct(ey).dotProduct(ez) < 0.0;
  };
  auto withEntries = [](std::initializer_list<double> nine) {
    AcGeMatrix3d m;
    int k = 0;
    for (double v : nine) {
      // The nine values fill the upper left block row by row: the sixth, k = 5, goes to row 1,
      // column 2. The rest stays as the default matrix has it.
      m.entry[k / 3][k % 3] = v;
      ++k;
    }
    return m;
  };
  // Some rows end in an answer that their determinant on paper would not give. With 1e-160 and a
  // negative last entry the cross product is about 2e-320, and times -1e-160 it underflows to a
  // zero, so the matrix counts as not mirroring.
  const AcGeMatrix3d cases[] = {
      AcGeMatrix3d(),
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1.0, 2.0, 0.0), AcGeVector3d(1.0, 1.0, 0.0))),
      AcGeMatrix3d::rotation(pi / 2.0, AcGeVector3d::kZAxis, AcGePoint3d(3.0, 4.0, 0.0)),
      AcGeMatrix3d::rotation(pi, AcGeVector3d(0.0, 0.0, -1.0), AcGePoint3d::kOrigin),
      withEntries({-0.0, -1.0, 0.0, 1.0, -0.0, -0.0, -0.0, 0.0, -1.0}),
      withEntries({-0.0, -0.0, -0.0, -0.0, -0.0, -0.0, -0.0, -0.0, -0.0}),
      withEntries({1e200, 0.0, 0.0, 0.0, 1e200, 0.0, 0.0, 0.0, -1e200}),
      withEntries({1e200, 1e200, 0.0, -1e200, 1e200, 0.0, 0.0, 0.0, 1e-200}),
      withEntries({4e-320, 0.0, -0.0, -0.0, -4e-320, 0.0, 0.0, 0.0, 4e-320}),
      withEntries({1e-160, 1e-160, 0.0, -1e-160, 1e-160, 0.0, 0.0, 0.0, -1e-160}),
      withEntries({inf, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}),
      withEntries({1.0, 0.0, 0.0, 0.0, -1.0, nan, 0.0, 0.0, 1.0}),
      withEntries({-1.0, 0.0, 0.0, 0.0, inf, 0.0, 0.0, 0.0, -inf}),
  };
  int mirrored = 0;
  for (const AcGeMatrix3d& m : cases) {
    EXPECT_EQ(plat::db::curve::mirrors(m), byAxes(m));
    mirrored += byAxes(m) ? 1 : 0;
  }
  // Guards the table itself: if no matrix in it mirrored, a function that always said false would
  // pass the loop above.
  EXPECT_GE(mirrored, 3);
}
