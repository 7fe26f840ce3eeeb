/*
 * Checks the polyline helpers: area and centroid, arc points, element accessors, adding and
 * setting vertices, copying, comparing, moving into another plane and keeping angles. Polylines
 * are built from triples of x, y and bulge and read back vertex by vertex. The copy tests hold
 * krv_copyPoly and krv_copyPolyAgain against a reference that carries each vertex through space
 * with krvAddVertexAt, and they want equal numbers, not near ones. Some tests change the global
 * geometry context or record assertions, both bound to a scope.
 */
#include "krvpolyline.h"

#include "db/dbpline.h"
#include "ge/geline3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gearc3d.h"
#include "ge/gemat3d.h"

#include "AssertionRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <cmath>
#include <vector>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(PolylineUtilities, AreaPerimeterAndCentroidTable)
{
  struct Case {
    std::vector<std::array<double, 3>> vertices;  // entry 0 unused
    double area, perimeter, cx, cy;
  };
  // The third number here is the arc's opening angle in radians, not a bulge: the half disc
  // carries pi, where a polyline would carry 1. Its perimeter is pi + 2 and its centroid lies at 4
  // / (3 pi), about 0.4244. The sign of the area tells the direction: the square run clockwise
  // gives -1.
  const Case cases[] = {
      {{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1, 4, 0.5, 0.5},
      {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, -1, 4, 0.5, 0.5},
      {{{0, 0, 0}, {1, 0, kPi}, {-1, 0, 0}}, 1.5707963267948966, 5.141592653589793, 0, 0.4244131815783876},
      // a repeated vertex adds a zero-length segment that is skipped
      {{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 4, 8, 1, 1},
  };
  for (const Case& c : cases) {
    // The outputs start with values that are no expected answer, so one that is not written shows.
    double area = -9, perimeter = -9, centroid[3] = {9, 9, 9};
    // Entry 0 is not a vertex and is left out of the count, though the pointer passed still starts
    // at it.
    const int n = static_cast<int>(c.vertices.size()) - 1;
    ASSERT_EQ(krv_gl_area2(reinterpret_cast<const double(*)[3]>(c.vertices.data()), n, &area, &perimeter, centroid),
              5100);
    EXPECT_NEAR(area, c.area, 1e-12);
    EXPECT_NEAR(perimeter, c.perimeter, 1e-12);
    EXPECT_NEAR(centroid[0], c.cx, 1e-12);
    EXPECT_NEAR(centroid[1], c.cy, 1e-12);
    EXPECT_EQ(centroid[2], 0);
  }
  const double one[2][3] = {{0, 0, 0}, {1, 1, 0}};
  double area = 5, perimeter = 5, centroid[3] = {7, 7, 7};
  // One vertex bounds no area: the call answers an error code, sets area and perimeter to 0 and
  // leaves the centroid as it was.
  EXPECT_EQ(krv_gl_area2(one, 1, &area, &perimeter, centroid), -5001);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(perimeter, 0);
  EXPECT_EQ(centroid[0], 7);
}

TEST(PolylineUtilities, PointOnArc)
{
  const AcGeCircArc3d quarter(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0, kPi / 2);
  // Half of a quarter circle is 45 degrees, so both coordinates are the root of 0.5.
  const AcGePoint3d mid = krv_PointOnArc(quarter, 0.5);
  EXPECT_NEAR(mid.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(mid.y, std::sqrt(0.5), 1e-12);

  // 270 degrees are taken the short way, in the negative sense.
  const AcGeCircArc3d large(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0,
                            3 * kPi / 2);
  // From 0 to 270 degrees the short way is -90 degrees; half of it lies at -45, below the x axis.
  const AcGePoint3d p = krv_PointOnArc(large, 0.5);
  EXPECT_NEAR(p.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(p.y, -std::sqrt(0.5), 1e-12);
}

TEST(PolylineUtilities, ArbitraryXAxis)
{
  const AcGeVector3d x = krv_GetArbitraryXAxis(AcGeVector3d(0, 0, -1));
  // The normal is close to the world Z axis, so the rule takes world Y cross normal: (0, 1, 0) x
  // (0, 0, -1) = (-1, 0, 0).
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d(-1, 0, 0)));
  AssertionRecorder asserts;
  krv_GetArbitraryXAxis(AcGeVector3d(0, 0, 0));
  // The recorder was made after the first call, so the single report belongs to the zero normal,
  // which has no direction to derive an axis from.
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"gl_arbaxis ( asDblArray(xAxis), asDblArray(vecNormal))");
}

TEST(PolylineUtilities, ElementAccessors)
{
  ELEM line;
  line.typ = KRV_EL_LINE;
  line.sp[0] = 1;
  const double s[3] = {1, 0, 0}, e[3] = {4, 0, 0};
  gl_line(&line.lin, s, e);
  ELEM arc;
  arc.typ = KRV_EL_ARC;
  arc.bulge = 1;
  // A bulge of 1 from (1, 0) to (-1, 0) is a half circle of radius 1 about the origin; the radius,
  // centre and angle checks below rest on this.
  gl_bul2cir(&arc.cir, s, (const double[3]){-1, 0, 0}, 1.0, (const double[3]){0, 0, 1});
  std::copy(s, s + 3, arc.sp);

  double p[3] = {9, 9, 9};
  krv_el_ept(&line, p);
  EXPECT_EQ(p[0], 4);
  // A line has no centre, which the return value 0 tells; bulge, radius and angle are 0 for it as
  // well.
  EXPECT_EQ(krv_el_mpt(&line, p), 0);
  EXPECT_EQ(krv_el_bulge(&line), 0);
  EXPECT_EQ(krv_el_radius(&line), 0);
  EXPECT_EQ(krv_el_winkel(&line), 0);
  EXPECT_EQ(krv_gl_gerade(&line), 1);
  EXPECT_EQ(krv_gl_bogen(&line), 0);

  krv_el_apt(&arc, p);
  EXPECT_EQ(p[0], 1);
  krv_el_ept(&arc, p);
  EXPECT_EQ(p[0], -1);
  EXPECT_EQ(krv_el_mpt(&arc, p), 1);
  EXPECT_NEAR(p[0], 0, 1e-12);
  EXPECT_EQ(krv_el_bulge(&arc), 1);
  EXPECT_NEAR(krv_el_radius(&arc), 1, 1e-12);
  EXPECT_NEAR(krv_el_winkel(&arc), kPi, 1e-12);
  EXPECT_EQ(krv_gl_bogen(&arc), 1);
  // An arc, even one of 180 degrees, does not count as a full circle.
  EXPECT_EQ(krv_gl_kreis(&arc), 0);

  AssertionRecorder asserts;
  p[0] = 5;
  krv_el_apt(nullptr, p);
  // A null element leaves the output alone and answers 0 where there is a result; each of the
  // three calls raises one assertion on p_el.
  EXPECT_EQ(p[0], 5);
  EXPECT_EQ(krv_el_mpt(nullptr, p), 0);
  EXPECT_EQ(krv_el_radius(nullptr), 0);
  ASSERT_EQ(AssertionRecorder::raised().size(), 3u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"p_el");
}

namespace {

// A polyline from 2D vertices with bulges, in the x-y plane.
std::unique_ptr<AcDbPolyline> makePoly(std::initializer_list<std::array<double, 3>> vertices, bool closed = false)
{
  auto pl = std::make_unique<AcDbPolyline>();
  unsigned int i = 0;
  // The index equals the number of vertices so far, so each vertex is appended; the third number
  // is the bulge of the segment that starts there.
  for (const auto& v : vertices) pl->addVertexAt(i++, AcGePoint2d(v[0], v[1]), v[2]);
  pl->setClosed(closed);
  return pl;
}

AcGePoint2d vertex(const AcDbPolyline& pl, unsigned int i)
{
  AcGePoint2d p;
  // The status is not looked at, so i must name an existing vertex.
  pl.getPointAt(i, p);
  return p;
}

}  // namespace

TEST(PolylineUtilities, AddAndSetVertexFromSpacePoints)
{
  AcDbPolyline pl;
  // The first vertex fixes the plane: its z of 5 becomes the elevation. Later points are projected
  // into that plane and lose their own z.
  ASSERT_EQ(krvAddVertexAt(pl, 0, AcGePoint3d(1, 2, 5), 0, -1, -1), Acad::eOk);
  EXPECT_EQ(pl.elevation(), 5);
  EXPECT_TRUE(vertex(pl, 0).isEqualTo(AcGePoint2d(1, 2)));
  ASSERT_EQ(krvAddVertexAt(pl, 1, AcGePoint3d(4, 6, 9), 0.5, -1, -1), Acad::eOk);
  EXPECT_EQ(pl.elevation(), 5);  // a later vertex keeps the plane
  EXPECT_TRUE(vertex(pl, 1).isEqualTo(AcGePoint2d(4, 6)));
  double bulge = 0;
  pl.getBulgeAt(1, bulge);
  EXPECT_EQ(bulge, 0.5);
  // Setting a point projects it too: the z of -3 is dropped and the elevation stays 5.
  EXPECT_EQ(krvSetPointAt(pl, 1, AcGePoint3d(7, 8, -3)), Acad::eOk);
  EXPECT_TRUE(vertex(pl, 1).isEqualTo(AcGePoint2d(7, 8)));
  EXPECT_EQ(pl.elevation(), 5);
  // With two vertices present, index 9 is refused.
  EXPECT_NE(krvAddVertexAt(pl, 9, AcGePoint3d(0, 0, 5), 0, -1, -1), Acad::eOk);

  // In a tilted plane the vertex is the point's projection in object coordinates.
  AcDbPolyline tilted;
  // The normal has to be set before the vertices, as each point is projected into the plane valid
  // at that moment. Both points have x = 3, so they lie in one plane across the x axis and come
  // back unchanged.
  tilted.setNormal(AcGeVector3d(1, 0, 0));
  krvAddVertexAt(tilted, 0, AcGePoint3d(3, 1, 2), 0, -1, -1);
  krvAddVertexAt(tilted, 1, AcGePoint3d(3, 4, 2), 0, -1, -1);
  AcGePoint3d p;
  tilted.getPointAt(1, p);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(3, 4, 2)));
}

TEST(PolylineUtilities, RectangleTable)
{
  // Either direction of travel counts as a rectangle. The rows after these two each break one
  // condition: an arc segment, an open outline, a fifth vertex, and corners that are not right
  // angles.
  EXPECT_EQ(krvIsItaRectangle(*makePoly({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, true)), 1);
  EXPECT_EQ(krvIsItaRectangle(*makePoly({{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}}, true)), 1);
  EXPECT_EQ(krvIsItaRectangle(*makePoly({{0, 0, 0}, {2, 0, 0.3}, {2, 2, 0}, {0, 2, 0}}, true)), 0);
  EXPECT_EQ(krvIsItaRectangle(*makePoly({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, false)), 0);
  EXPECT_EQ(krvIsItaRectangle(*makePoly({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}}, true)), 0);
  EXPECT_EQ(krvIsItaRectangle(*makePoly({{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 1, 0}}, true)), 0);
}

TEST(PolylineUtilities, CopyKeepsSegmentsButNotVertexWidths)
{
  auto src = makePoly({{0, 0, 0}, {2, 0, 1}, {2, 2, 0}, {5, 2, 0}});
  src->setWidthsAt(0, 0.5, 1.0);
  src->setElevation(3);
  src->setThickness(2);
  AcDbPolyline copy;
  // A vertex already in the target must be gone after the copy, which the count of 4 below shows.
  copy.addVertexAt(0, AcGePoint2d(9, 9));
  EXPECT_EQ(krv_copyPoly(*src, copy), Acad::eOk);
  ASSERT_EQ(copy.numVerts(), 4u);
  for (unsigned int i = 0; i < 4; ++i) EXPECT_TRUE(vertex(copy, i).isEqualTo(vertex(*src, i))) << i;
  double bulge = 0, sw = -1, ew = -1;
  copy.getBulgeAt(1, bulge);
  EXPECT_EQ(bulge, 1);
  // The source's first segment has widths 0.5 and 1.0; the copy has 0 for both.
  copy.getWidthsAt(0, sw, ew);
  EXPECT_EQ(sw, 0);
  EXPECT_EQ(ew, 0);
  EXPECT_EQ(copy.elevation(), 3);
  EXPECT_EQ(copy.thickness(), 2);
  // A constant width does not come along either.
  src->setConstantWidth(0.5);
  krv_copyPoly(*src, copy);
  double constant = -1;
  ASSERT_EQ(copy.getConstantWidth(constant), Acad::eOk);
  EXPECT_EQ(constant, 0);

  AcDbPolyline empty, target;
  empty.setElevation(4);
  target.addVertexAt(0, AcGePoint2d(1, 1));
  // An empty source empties the target but still hands over its elevation.
  krv_copyPoly(empty, target);
  EXPECT_EQ(target.numVerts(), 0u);
  EXPECT_EQ(target.elevation(), 4);
}

namespace {

// The copy made one space point at a time through krvAddVertexAt, each
// vertex projected afresh: krv_copyPoly must give these very numbers.
void copyPointByPoint(const AcDbPolyline& source, AcDbPolyline& target)
{
  // Normal and elevation are set on the emptied target before any vertex goes in, since
  // krvAddVertexAt projects into the plane it finds.
  target.reset(false, 0);
  target.setNormal(source.normal());
  target.setElevation(source.elevation());
  target.setClosed(source.isClosed());
  // In a closed polyline each vertex starts a segment. In an open one the last vertex starts none,
  // so it is left to the block after the loop.
  const unsigned int k = source.isClosed() ? source.numVerts() : source.numVerts() - 1;
  for (unsigned int i = 0; i < k; ++i) {
    double bulge = 0.0;
    AcGePoint3d start;
    // A bulge is read only where the segment counts as an arc; anything else, such as an arc whose
    // ends coincide within the tolerance, is taken as a line with bulge 0.
    if (source.segType(i) == AcDbPolyline::kArc) {
      AcGeCircArc3d arc;
      ASSERT_EQ(source.getArcSegAt(i, arc), Acad::eOk);
      source.getBulgeAt(i, bulge);
      start = arc.startPoint();
    } else {
      AcGeLineSeg3d seg;
      ASSERT_EQ(source.getLineSegAt(i, seg), Acad::eOk);
      start = seg.startPoint();
    }
    ASSERT_EQ(krvAddVertexAt(target, i, start, bulge, -1, -1), Acad::eOk);
  }
  if (!source.isClosed()) {
    AcGePoint3d last;
    source.getPointAt(k, last);
    // The last vertex of an open polyline gets bulge 0, whatever the source stored there.
    ASSERT_EQ(krvAddVertexAt(target, k, last, 0, -1, -1), Acad::eOk);
  }
}

// The same vertices, bulges, widths, plane and closedness, bit for bit.
void expectSameNumbers(const AcDbPolyline& actual, const AcDbPolyline& expected)
{
  // The loop below reads both polylines by the same index, so unequal counts end the comparison
  // here.
  ASSERT_EQ(actual.numVerts(), expected.numVerts());
  EXPECT_EQ(actual.elevation(), expected.elevation());
  EXPECT_EQ(actual.isClosed(), expected.isClosed());
  for (int c = 0; c < 3; ++c) EXPECT_EQ(actual.normal()[c], expected.normal()[c]) << c;
  for (unsigned int i = 0; i < actual.numVerts(); ++i) {
    AcGePoint2d a, b;
    actual.getPointAt(i, a);
    expected.getPointAt(i, b);
    EXPECT_EQ(a.x, b.x) << i;
    EXPECT_EQ(a.y, b.y) << i;
    double bulgeA = 0, bulgeB = 0, swA = 0, swB = 0, ewA = 0, ewB = 0;
    actual.getBulgeAt(i, bulgeA);
    expected.getBulgeAt(i, bulgeB);
    EXPECT_EQ(bulgeA, bulgeB) << i;
    actual.getWidthsAt(i, swA, ewA);
    expected.getWidthsAt(i, swB, ewB);
    EXPECT_EQ(swA, swB) << i;
    EXPECT_EQ(ewA, ewB) << i;
  }
}

// A polyline's vertices (x, y, bulge), closedness, plane and elevation.
struct PolylineCase {
  const char* name;
  std::vector<std::array<double, 3>> vertices;
  bool closed;
  AcGeVector3d normal;
  double elevation;
};

}  // namespace

TEST(PolylineUtilities, CopyGivesTheNumbersOfAPointByPointCopy)
{
  // Far coordinates, a raised plane and a tilted one are where the trip into space and back can
  // change the last digits, so a copy that took over the 2D numbers directly could differ from the
  // reference.
  const PolylineCase cases[] = {
      {"flat, lines and an arc", {{0, 0, 0}, {4, 0, 0.5}, {4, 3, 0}, {6, 3, 0}}, false, AcGeVector3d::kZAxis, 0},
      {"far from the origin, raised", {{123456.789, -98765.4321, 0}, {123460.1, -98760.7, -0.3}, {123470.3, -98750.9, 0}},
       false, AcGeVector3d::kZAxis, 17.25},
      {"tilted plane, closed with arcs", {{1.1, 2.2, 0.25}, {7.3, 2.9, 0}, {6.1, 8.4, -1}, {0.7, 5.5, 0}}, true,
       AcGeVector3d(0.3, -0.4, 0.866), -3.5},
      {"a repeated vertex", {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}}, false, AcGeVector3d(1, 1, 1).normal(), 2},
  };
  for (const PolylineCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = std::make_unique<AcDbPolyline>();
    unsigned int n = 0;
    for (const auto& v : c.vertices) source->addVertexAt(n++, AcGePoint2d(v[0], v[1]), v[2]);
    source->setClosed(c.closed);
    // Setting the plane after the vertices keeps their 2D numbers and places them in the new
    // plane.
    source->setNormal(c.normal);
    source->setElevation(c.elevation);
    AcDbPolyline copy, expected;
    ASSERT_EQ(krv_copyPoly(*source, copy), Acad::eOk);
    copyPointByPoint(*source, expected);
    expectSameNumbers(copy, expected);
    // Taken again from the first copy: the very numbers of a second copy.
    AcDbPolyline again;
    // The target starts with a vertex of its own, which must not survive.
    again.addVertexAt(0, AcGePoint2d(9, 9));
    // The arguments are the source, an earlier copy of it and the target.
    ASSERT_EQ(krv_copyPolyAgain(*source, copy, again), Acad::eOk);
    expectSameNumbers(again, copy);
  }
}

TEST(PolylineUtilities, CopyAgainTakesTheCopysPlaneOrCopiesWhereTheEarlierCopyDoesNotFit)
{
  auto source = makePoly({{1234.1, 2.2, 0}, {7.3, 2.9, 0.4}, {6.1, 8.4, 0}});
  // In this tilted plane the trip into space and back changes the elevation slightly, which the
  // inequality below requires. Only then can one tell whether the second copy took its plane from
  // the first copy or from the source.
  source->setNormal(AcGeVector3d(0.3, -0.4, 0.866));
  source->setElevation(-3.5);
  AcDbPolyline copy;
  krv_copyPoly(*source, copy);
  // The copy's plane runs through its first vertex placed in space: an
  // elevation of its own, which the copy taken again has too.
  ASSERT_NE(copy.elevation(), source->elevation());
  AcDbPolyline fromCopy;
  ASSERT_EQ(krv_copyPolyAgain(*source, copy, fromCopy), Acad::eOk);
  expectSameNumbers(fromCopy, copy);

  // An earlier copy of another polyline with a vertex fewer.
  auto other = makePoly({{0, 0, 0}, {1, 1, 0}});
  AcDbPolyline wrong;
  // The earlier copy has two vertices and the source three, so it cannot serve, and the result
  // must be that of a fresh copy.
  krv_copyPoly(*other, wrong);
  AcDbPolyline again;
  ASSERT_EQ(krv_copyPolyAgain(*source, wrong, again), Acad::eOk);
  expectSameNumbers(again, copy);

  // A copy taken again onto itself stays.
  ASSERT_EQ(krv_copyPolyAgain(*source, copy, copy), Acad::eOk);
  // Source copy and target are one object here; emptying the target first would lose the three
  // vertices.
  ASSERT_EQ(copy.numVerts(), 3u);

  // One vertex, closed: copied from the source as krv_copyPoly copies it.
  AcDbPolyline single, singleCopy, singleAgain;
  single.addVertexAt(0, AcGePoint2d(2, 3));
  single.setClosed(true);
  krv_copyPoly(single, singleCopy);
  AcDbPolyline stale;
  // The earlier copy has the same count of one vertex but another position and is open; the result
  // must still follow the source.
  stale.addVertexAt(0, AcGePoint2d(5, 5));
  ASSERT_EQ(krv_copyPolyAgain(single, stale, singleAgain), Acad::eOk);
  expectSameNumbers(singleAgain, singleCopy);
}

namespace {

// The plane axes of a normal turned a quarter about it from the ones of
// the arbitrary-axis rule.
void (*s_usualOrthoVector)(const AcGeVector3d&, AcGeVector3d&) = nullptr;
// The cross product of the normal and the usual axis is at right angles to both, a quarter turn:
// for normal Z and axis X it gives Y. The usual function is called through the saved pointer,
// which must be set before this one is installed; calling through the context instead would
// recurse into this function.
void turnedOrthoVector(const AcGeVector3d& vec, AcGeVector3d& res)
{
  AcGeVector3d usual;
  s_usualOrthoVector(vec, usual);
  res = vec.crossProduct(usual);
}

// The geometry context as it was, set again at the end of a scope.
struct GeContextScope {
  // The member initialisers take the snapshot when the object is made, so it has to stand before
  // the first change to the context.
  AcGeTol tol = AcGeContext::gTol;
  void (*orthoVector)(const AcGeVector3d&, AcGeVector3d&) = AcGeContext::gOrthoVector;
  ~GeContextScope()
  {
    // Tolerance and axis function are global to the process. Restoring them in the destructor also
    // covers a test that a failed ASSERT leaves early.
    AcGeContext::gTol = tol;
    AcGeContext::gOrthoVector = orthoVector;
  }
};

std::unique_ptr<AcDbPolyline> makeSpacePoly(const std::vector<std::array<double, 3>>& vertices, bool closed,
                                            const AcGeVector3d& normal, double elevation)
{
  auto pline = std::make_unique<AcDbPolyline>();
  unsigned int n = 0;
  for (const auto& v : vertices) pline->addVertexAt(n++, AcGePoint2d(v[0], v[1]), v[2]);
  pline->setClosed(closed);
  // The vertices are given in the plane's own coordinates, so setting the plane afterwards does
  // not alter them.
  pline->setNormal(normal);
  pline->setElevation(elevation);
  return pline;
}

}  // namespace

// A polyline copied again, as it stands or after a change of its own or of
// the geometry context, gets the numbers of a copy made afresh.
TEST(PolylineUtilities, CopyMadeAgainHasTheNumbersOfAFreshCopy)
{
  const PolylineCase cases[] = {
      {"signed zeros", {{-0.0, 0.0, -0.0}, {0.0, -0.0, 0.0}, {3, -0.0, 0.25}, {-0.0, 4, 0}}, false,
       AcGeVector3d::kZAxis, -0.0},
      {"huge and tiny", {{1e15, -1e15, 0}, {1e15 + 0.5, 3e-300, 0.75}, {-1e-300, 7e14, 0}}, true, AcGeVector3d::kZAxis,
       1e12},
      {"tilted, arcs", {{1.1, 2.2, 0.25}, {7.3, 2.9, 0}, {6.1, 8.4, -1}, {0.7, 5.5, 0}}, true,
       AcGeVector3d(0.3, -0.4, 0.866), -3.5},
      {"upside down", {{-0.0, 1, 0}, {2, -0.0, -0.5}, {5, 5, 0}}, false, AcGeVector3d(0, 0, -1), 2},
  };
  for (const PolylineCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = makeSpacePoly(c.vertices, c.closed, c.normal, c.elevation);
    AcDbPolyline expected, first, second;
    copyPointByPoint(*source, expected);
    ASSERT_EQ(krv_copyPoly(*source, first), Acad::eOk);
    // The second copy is made from an unchanged source, the first after a different polyline was
    // copied; both must equal the point by point result.
    ASSERT_EQ(krv_copyPoly(*source, second), Acad::eOk);
    expectSameNumbers(first, expected);
    expectSameNumbers(second, expected);
  }

  // A vertex moved by one unit in the last place.
  auto source = makeSpacePoly({{0, 0, 0}, {4, 0, 0.5}, {4, 3, 0}}, false, AcGeVector3d::kZAxis, 0);
  AcDbPolyline before, after, expected;
  krv_copyPoly(*source, before);
  // The smallest possible change, y from 3 to the next double above it. The copy made before the
  // change must not influence the one made after.
  source->setPointAt(2, AcGePoint2d(4, std::nextafter(3.0, 4.0)));
  krv_copyPoly(*source, after);
  copyPointByPoint(*source, expected);
  expectSameNumbers(after, expected);

  GeContextScope scope;
  // A tolerance under which the short arc's ends coincide: no arc copied.
  auto shortArc = makeSpacePoly({{0, 0, 0.5}, {1e-4, 0, 0}, {1, 1, 0}}, false, AcGeVector3d::kZAxis, 0);
  AcDbPolyline withArc, withoutArc, expectedWithout;
  krv_copyPoly(*shortArc, withArc);
  double bulge = 0;
  withArc.getBulgeAt(0, bulge);
  ASSERT_EQ(bulge, 0.5);
  // The ends of the arc are 1e-4 apart. With a tolerance of 1e-3 they count as one point, so the
  // segment is no arc any more and its bulge of 0.5 is not copied. The polyline itself is
  // untouched; only the context has changed since the first copy.
  AcGeContext::gTol.setEqualPoint(1e-3);
  krv_copyPoly(*shortArc, withoutArc);
  copyPointByPoint(*shortArc, expectedWithout);
  expectSameNumbers(withoutArc, expectedWithout);
  withoutArc.getBulgeAt(0, bulge);
  EXPECT_EQ(bulge, 0.0);
  // The tolerance goes back now, so the axis check below depends on one change only.
  AcGeContext::gTol = scope.tol;

  // Other plane axes: the tilted polyline's vertices in them.
  auto tilted = makeSpacePoly({{1, 2, 0}, {7, 3, 0.3}, {6, 8, 0}}, false, AcGeVector3d(0.3, -0.4, 0.866), 1);
  AcDbPolyline usualAxes, turnedAxes, expectedTurned;
  krv_copyPoly(*tilted, usualAxes);
  // The usual function must be stored before the next line replaces it, because the replacement
  // calls it.
  s_usualOrthoVector = scope.orthoVector;
  AcGeContext::gOrthoVector = turnedOrthoVector;
  krv_copyPoly(*tilted, turnedAxes);
  copyPointByPoint(*tilted, expectedTurned);
  expectSameNumbers(turnedAxes, expectedTurned);
  AcGePoint2d usualStart, turnedStart;
  usualAxes.getPointAt(1, usualStart);
  turnedAxes.getPointAt(1, turnedStart);
  // The two copies must differ, or the comparison above would hold without the new axes having had
  // any effect.
  EXPECT_NE(usualStart.x, turnedStart.x);
}

TEST(PolylineUtilities, CompareTable)
{
  // An open outline with an arc, then copies moved, turned, reversed and mirrored.
  auto base = makePoly({{0, 0, 0}, {4, 0, 0.5}, {4, 3, 0}, {6, 3, 0}});
  // The right factor applies first: a turn by 0.7 about the origin, then the move by (10, -5).
  const AcGeMatrix3d moveTurn =
      AcGeMatrix3d::translation(AcGeVector3d(10, -5, 0)) * AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis);
  AcDbPolyline moved;
  krv_copyPoly(*base, moved);
  moved.transformBy(moveTurn);
  AcDbPolyline reversed;
  {
    // Reversed, the arc starts at its former end, so its bulge stays with vertex 1, now (4, 3),
    // and changes sign because the arc is run the other way.
    auto r = makePoly({{6, 3, 0}, {4, 3, -0.5}, {4, 0, 0}, {0, 0, 0}});
    krv_copyPoly(*r, reversed);
  }
  // The mirror image drawn in the same plane.
  AcDbPolyline mirrored;
  {
    // Mirroring at the x axis turns y and the bulge to the other sign while the vertex order
    // stays.
    auto m = makePoly({{0, 0, 0}, {4, 0, -0.5}, {4, -3, 0}, {6, -3, 0}});
    krv_copyPoly(*m, mirrored);
  }
  mirrored.transformBy(moveTurn);

  const bool yes = true;
  struct Case {
    const AcDbPolyline* other;
    const bool* reversedFlag;
    const bool* mirroredFlag;
    int expected;
  };
  // A moved and turned copy matches without flags. The reversed and the mirrored outline match
  // only when their own flag points to true; with null they count as different.
  const Case cases[] = {
      {&moved, nullptr, nullptr, 1},   {&reversed, nullptr, nullptr, 0}, {&reversed, &yes, nullptr, 1},
      {&mirrored, nullptr, nullptr, 0}, {&mirrored, nullptr, &yes, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(krv_comparePoly(*base, *c.other, nullptr, nullptr, c.reversedFlag, c.mirroredFlag), c.expected)
        << (&c - cases);

  // Closed polylines that differ only in their closing segment.
  auto closedA = makePoly({{0, 0, 0}, {4, 0, 0}, {4, 3, 0.4}}, true);
  auto closedB = makePoly({{0, 0, 0}, {4, 0, 0}, {4, 3, -0.2}}, true);
  // The bulges 0.4 and -0.2 both belong to the segment from the last vertex back to the first,
  // which the comparison leaves out.
  EXPECT_EQ(krv_comparePoly(*closedA, *closedB, nullptr, nullptr, nullptr, nullptr), 1);
  auto openA = makePoly({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
  // Closed against open is a difference, even though the drawn segments agree.
  EXPECT_EQ(krv_comparePoly(*closedA, *openA, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(PolylineUtilities, SegmentTolerancesDoNotAddUp)
{
  auto a = makePoly({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  auto b = makePoly({{0, 0, 0}, {10.004, 0, 0}, {20.008, 0, 0}, {30.012, 0, 0}});
  AcArray<double> tolerances;
  // Each segment is 0.004 longer than its counterpart, within 0.005. The vertices drift by 0.004,
  // 0.008 and 0.012, so a comparison by position would already fail at the second segment.
  for (int i = 0; i < 3; ++i) tolerances.append(0.005);
  EXPECT_EQ(krv_comparePoly(*a, *b, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(krv_comparePoly(*a, *b, nullptr, &tolerances, nullptr, nullptr), 1);
  const double loose = 0.005;
  // A single tolerance passed by pointer applies to each segment alike and gives the same answer
  // as the array.
  EXPECT_EQ(krv_comparePoly(*a, *b, &loose, nullptr, nullptr, nullptr), 1);
  // A short array: the last tolerance given goes on applying.
  AcArray<double> one;
  one.append(0.005);
  EXPECT_EQ(krv_comparePoly(*a, *b, nullptr, &one, nullptr, nullptr), 1);
}

TEST(PolylineUtilities, MoveIntoAnotherPlane)
{
  auto src = makePoly({{1, 1, 0}, {3, 1, 0}, {3, 2, 0}});
  AcDbPolyline ref;
  ref.setNormal(AcGeVector3d(0, 0, -1));
  ref.addVertexAt(0, AcGePoint2d(5, 5));
  ref.addVertexAt(1, AcGePoint2d(5, 9));
  AcDbPolyline out;
  // The source's shape is laid into the plane of ref, starting at ref's first vertex and running
  // along ref's first edge.
  EXPECT_EQ(krv_moveIntoPoly(*src, ref, out), Acad::eOk);
  EXPECT_TRUE(out.normal().isEqualTo(ref.normal()));
  AcGePoint3d r0, r1, o0, o1;
  ref.getPointAt(0, r0);
  ref.getPointAt(1, r1);
  // The points are read in space, since the two normals are opposite and plane coordinates would
  // not compare.
  out.getPointAt(0, o0);
  out.getPointAt(1, o1);
  EXPECT_TRUE(o0.isEqualTo(r0));
  EXPECT_TRUE((o1 - o0).normal().isEqualTo((r1 - r0).normal()));
  // The length comes from the source, whose first edge is 2 long, not from ref with its 4.
  EXPECT_NEAR((o1 - o0).length(), 2.0, 1e-9);
}

TEST(PolylineUtilities, KeepAnglesAfterMovingAVertex)
{
  // A right angle at vertex 1: the moving part is only shifted.
  auto ref = makePoly({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {6, 3, 0}});
  AcDbPolyline target;
  krv_copyPoly(*ref, target);
  // The vertex moves by 1 in x along the first edge, whose direction stays. The vertices after it
  // shift by the same amount, (4, 3) to (5, 3) and (6, 3) to (7, 3), and the first stays put.
  target.setPointAt(1, AcGePoint2d(5, 0));
  krv_keepPolyAngles(*ref, target, 1, 0);
  EXPECT_TRUE(vertex(target, 2).isEqualTo(AcGePoint2d(5, 3)));
  EXPECT_TRUE(vertex(target, 3).isEqualTo(AcGePoint2d(7, 3)));
  EXPECT_TRUE(vertex(target, 0).isEqualTo(AcGePoint2d(0, 0)));

  // An oblique corner: the moving part turns with the first edge.
  auto ref2 = makePoly({{0, 0, 0}, {4, 0, 0}, {6, 2, 0}});
  AcDbPolyline t2;
  krv_copyPoly(*ref2, t2);
  t2.setPointAt(1, AcGePoint2d(4, 3));  // first edge now along (4, 3)
  krv_keepPolyAngles(*ref2, t2, 1, 0);
  const AcGeVector2d first = vertex(t2, 1) - vertex(t2, 0);
  const AcGeVector2d second = vertex(t2, 2) - vertex(t2, 1);
  const AcGeVector2d refFirst = vertex(*ref2, 1) - vertex(*ref2, 0);
  const AcGeVector2d refSecond = vertex(*ref2, 2) - vertex(*ref2, 1);
  // The first edge has turned by about 36.9 degrees, so the second must turn as well to keep its
  // 45 degrees to the first; its length, the root of 8, stays.
  EXPECT_NEAR(first.angleTo(second), refFirst.angleTo(refSecond), 1e-9);
  EXPECT_NEAR(second.length(), refSecond.length(), 1e-9);
}

TEST(PolylineUtilities, SpaceVerticesHaveTheNumbersOfThePlaneMatrix)
{
  // Vertices with negative zeros, tiny and far coordinates, in the world
  // plane at elevations of both signs and in a tilted plane: each vertex in
  // space bit for bit as the plane's matrix places it; an index past the
  // end answers its status and the plane's origin.
  const double values[][2] = {{-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0}, {1e-310, -1e-310},
                              {123456.789, -98765.4321}, {-3.5, 2.25}, {1e300, -1e300}};
  const AcGeVector3d normals[] = {AcGeVector3d::kZAxis, AcGeVector3d(0.3, -0.4, 0.866).normal()};
  for (const AcGeVector3d& normal : normals)
    for (const double elevation : {0.0, -0.0, -17.125, 4.5}) {
      SCOPED_TRACE(testing::Message() << normal.x << " " << elevation);
      AcDbPolyline pline;
      unsigned int n = 0;
      for (const auto& v : values) pline.addVertexAt(n++, AcGePoint2d(v[0], v[1]));
      pline.setNormal(normal);
      pline.setElevation(elevation);
      // The matrix is built from the normal as the polyline stores it, so the expected values rest
      // on the same numbers as the helper's.
      const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(pline.normal());
      // The helper is made once the plane is complete and then serves each index.
      const krvSpaceVertices vertices(pline);
      // The loop runs one past the last vertex. There getPointAt fails, p keeps its (0, 0), and
      // the expected point becomes the plane's origin at the elevation.
      for (unsigned int i = 0; i <= n; ++i) {
        AcGePoint2d p(0, 0);
        const Acad::ErrorStatus expectedStatus = pline.getPointAt(i, p);
        const AcGePoint3d expected = toWorld * AcGePoint3d(p.x, p.y, pline.elevation());
        // Starting at 7 shows that the helper writes the point even when it answers an error
        // status.
        AcGePoint3d point(7, 7, 7);
        EXPECT_EQ(vertices.at(i, point), expectedStatus) << i;
        for (int c = 0; c < 3; ++c) {
          EXPECT_EQ(point[c], expected[c]) << i << " " << c;
          // -0 and +0 compare equal, so the sign is checked on its own.
          EXPECT_EQ(std::signbit(point[c]), std::signbit(expected[c])) << i << " " << c;
        }
      }
    }
}
