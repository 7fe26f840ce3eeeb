/*
 * Tests AcDbHatch through its public calls: loops given as vertices with bulges, as edge curves or
 * as ids of database objects, the pattern lines computed from them, drawing, transforming, and DWG
 * and DXF filing. The usual path is setPattern, appendLoop and evaluateHatch, then a check of line
 * count, summed length and area against values worked out by hand. Pattern lines are a result of
 * evaluateHatch, so a change of pattern or style is followed by another evaluation before they are
 * counted. Damaged input is made by altering DXF items or by writing DWG fields by hand, which
 * ties those tests to the field order of the hatch record. Cases under DbHatchTest run without a
 * database; those under DbHatchIdTest use a fixture because they refer to objects by id.
 */
#include "StdEntTestUtil.h"

#include "DbTestClasses.h"
#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbtext.h"

#include "db/dbhatch.h"
#include "dbextents.h"
#include "ge/gearc2d.h"
#include "ge/geell2d.h"
#include "ge/geknotv.h"
#include "ge/genurb2d.h"
#include "ge/gelnsg2d.h"
#include "ge/gemat3d.h"

#include <cmath>
#include <memory>

using namespace stdent_test;

namespace {

// Corners run counterclockwise from (x0, y0), and the first is not repeated, since a loop closes
// itself. Tests rely on this order: index 2 is the corner (x1, y1), and bulge i belongs to the
// side from corner i to the next one.
AcGePoint2dArray rect(double x0, double y0, double x1, double y1)
{
  AcGePoint2dArray pts;
  pts.append(AcGePoint2d(x0, y0));
  pts.append(AcGePoint2d(x1, y0));
  pts.append(AcGePoint2d(x1, y1));
  pts.append(AcGePoint2d(x0, y1));
  return pts;
}

// Sums the lengths of the evaluated lines. With the line count this pins the result down without
// depending on the order of the lines. A hatch that has not been evaluated gives 0.
double totalLength(const AcDbHatch& h)
{
  double sum = 0.0;
  for (int i = 0; i < h.numHatchLines(); ++i) {
    AcGePoint2d a, b;
    // EXPECT rather than ASSERT, because googletest's fatal assertions can be used only in
    // functions that return void.
    EXPECT_EQ(h.getHatchLineDataAt(i, a, b), Acad::eOk);
    sum += a.distanceTo(b);
  }
  return sum;
}

}  // namespace

TEST(DbHatchTest, EvaluatesAnsi31InAPolylineLoop)
{
  AcDbHatch h;
  ASSERT_EQ(h.setPattern(AcDbHatch::kPreDefined, L"ansi31"), Acad::eOk);
  EXPECT_EQ(std::wstring(h.patternName()), L"ANSI31");
  // An empty bulge array stands for straight sides throughout. The kPolyline bit checked below is
  // not passed in; appendLoop adds it for this form of loop.
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, rect(0, 0, 1, 1), AcGeDoubleArray()), Acad::eOk);
  EXPECT_EQ(h.numLoops(), 1);
  EXPECT_EQ(h.loopTypeAt(0), AcDbHatch::kExternal | AcDbHatch::kPolyline);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);

  // Lines at 45 degrees, 0.125 apart: 11 cross the unit square, the middle
  // one on its diagonal.
  ASSERT_EQ(h.numHatchLines(), 11);
  AcGePoint2d a, b;
  h.getHatchLineDataAt(5, a, b);
  EXPECT_NEAR(a.x, 0.0, 1e-12);
  EXPECT_NEAR(a.y, 0.0, 1e-12);
  EXPECT_NEAR(b.x, 1.0, 1e-12);
  EXPECT_NEAR(b.y, 1.0, 1e-12);
  // A line at distance d from the diagonal is sqrt(2) - 2d long. With d = 0.125 k for k = 1 to 5
  // on both sides, the loss is 2 * 0.125 * 2 * 15 = 7.5, so the sum is 11 sqrt(2) - 7.5; the 30 is
  // twice 1 + 2 + 3 + 4 + 5. The sixth line would lie 0.75 away, beyond the half diagonal of
  // 0.707.
  EXPECT_NEAR(totalLength(h), std::sqrt(2.0) * (11.0 - 0.125 * std::sqrt(2.0) * 30.0), 1e-12);

  ASSERT_EQ(h.numPatternDefinitions(), 1);
  double angle, bx, by, ox, oy;
  AcGeDoubleArray dashes;
  ASSERT_EQ(h.getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), Acad::eOk);
  EXPECT_NEAR(angle, kPi / 4, 1e-15);
  // The offset is the step from one line to the next, so its length is the spacing whatever its
  // direction. The angle is in radians here, while DXF files it in degrees.
  EXPECT_NEAR(std::hypot(ox, oy), 0.125, 1e-15);
  EXPECT_EQ(dashes.length(), 0);

  // Twice the scale and a quarter turn more: lines x + y = k 0.25 sqrt(2),
  // the one through the corner (k = 0) only touching it.
  h.setPatternScale(2.0);
  h.setPatternAngle(kPi / 2);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  ASSERT_EQ(h.numHatchLines(), 5);
  // The far corner has x + y = 2, which is k = 5.66, so k runs from 1 to 5 and index 2 is k = 3.
  h.getHatchLineDataAt(2, a, b);
  EXPECT_NEAR(a.x + a.y, 0.75 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(b.x + b.y, 0.75 * std::sqrt(2.0), 1e-12);

  double area = 0.0;
  ASSERT_EQ(h.getArea(area), Acad::eOk);
  EXPECT_DOUBLE_EQ(area, 1.0);
}

TEST(DbHatchTest, IslandsFollowTheHatchStyle)
{
  AcDbHatch h;
  ASSERT_EQ(h.setPattern(AcDbHatch::kUserDefined, L"_USER"), Acad::eOk);
  h.setPatternSpace(1.0);
  // The loops start at y = 0.1, 1.1 and 1.6 so that no hatch line, at y = 1, 2, 3 and 4, runs
  // along a horizontal side. Without that shift the counts would depend on how a line lying on a
  // boundary is treated.
  h.appendLoop(AcDbHatch::kExternal, rect(0, 0.1, 4, 4.1), AcGeDoubleArray());
  h.appendLoop(AcDbHatch::kDefault, rect(1, 1.1, 3, 3.1), AcGeDoubleArray());
  // A further island inside the hole: only the normal style hatches it.
  h.appendLoop(AcDbHatch::kDefault, rect(1.5, 1.6, 2.5, 2.6), AcGeDoubleArray());
  struct Case {
    AcDbHatch::HatchStyle style;
    int lines;
    double length;
    double area;
  };
  // Normal style gives one piece at y = 1, three at y = 2 (0 to 1, 1.5 to 2.5, 3 to 4), two at y =
  // 3 and one at y = 4: 7 pieces, 13 long. Outer style loses the middle piece at y = 2, leaving 6
  // pieces, 12 long. Ignore style runs four full lines straight through both islands. The areas
  // follow the same rule, with the innermost square added back only in normal style.
  const Case cases[] = {
      {AcDbHatch::kNormal, 7, 4 + 3 + 2 + 4, 16 - 4 + 1},
      {AcDbHatch::kOuter, 6, 4 + 2 + 2 + 4, 16 - 4},
      {AcDbHatch::kIgnore, 4, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    h.setHatchStyle(c.style);
    EXPECT_EQ(h.numHatchLines(), 0);  // a change drops the lines
    ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
    EXPECT_EQ(h.numHatchLines(), c.lines);
    EXPECT_NEAR(totalLength(h), c.length, 1e-12);
    double area = 0.0;
    h.getArea(area);
    EXPECT_NEAR(area, c.area, 1e-12);
  }
  // Doubled: crossing lines too.
  h.setHatchStyle(AcDbHatch::kIgnore);
  h.setPatternDouble(true);
  h.evaluateHatch();
  // The four horizontal lines are joined by four vertical ones of the same length 4, so both count
  // and length double.
  EXPECT_EQ(h.numHatchLines(), 8);
  EXPECT_NEAR(totalLength(h), 32.0, 1e-12);
}

// The loop a text box leaves in a hatch (type 8) is an island like any
// other: the lines stop at it and its area is left out.
TEST(DbHatchTest, ATextBoxLoopIsAnIsland)
{
  AcDbHatch h;
  ASSERT_EQ(h.setPattern(AcDbHatch::kUserDefined, L"_USER"), Acad::eOk);
  h.setPatternSpace(1.0);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, rect(0, 0.1, 4, 4.1), AcGeDoubleArray()), Acad::eOk);
  AcGePoint2dArray box = rect(1, 1.1, 3, 3.1);
  box.append(box[0]);  // closed back to its first corner, as text boxes are given
  AcGeDoubleArray flat;
  // This form of the call gives one bulge for each vertex, the repeated corner included, so five
  // zeros go with five points.
  for (int i = 0; i < box.length(); ++i)
    flat.append(0.0);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kTextbox, box, flat), Acad::eOk);
  EXPECT_EQ(h.loopTypeAt(1), AcDbHatch::kTextbox | AcDbHatch::kPolyline);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  // The lines at y = 2 and y = 3 are split in two by the box and those at y = 1 and y = 4 miss it:
  // 2 + 4 pieces, with lengths 4 + 2 + 2 + 4. The repeated corner must add neither a side nor a
  // crossing.
  EXPECT_EQ(h.numHatchLines(), 6);
  EXPECT_NEAR(totalLength(h), 12.0, 1e-12);
  double area = 0.0;
  ASSERT_EQ(h.getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 12.0, 1e-12);
}

TEST(DbHatchTest, ArcsInEdgeAndPolylineLoops)
{
  // A full circle as one arc edge; lines 0.5 apart.
  AcDbHatch h;
  h.setPattern(AcDbHatch::kUserDefined, L"_USER");
  h.setPatternSpace(0.5);
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  // Edges are allocated with new and not deleted here, because the hatch takes them over once
  // appendLoop succeeds.
  edges.append(new AcGeCircArc2d(AcGePoint2d(0, 0), 1.0));
  types.append(AcDbHatch::kCirArc);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  // Lines fall at y = -0.5, 0 and 0.5. Those at y = -1 and y = 1 touch the circle in one point and
  // give no line. The outer two are 2 sqrt(1 - 0.25) long, the middle one 2.
  ASSERT_EQ(h.numHatchLines(), 3);
  EXPECT_NEAR(totalLength(h), 2.0 + 4.0 * std::sqrt(0.75), 1e-12);
  double area = 0.0;
  h.getArea(area);
  EXPECT_NEAR(area, kPi, 1e-12);

  // The polyline form of the edge loop: two half circles.
  Adesk::Int32 type = 0;
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  ASSERT_EQ(h.getLoopAt(0, type, vertices, bulges), Acad::eOk);
  // Asking for the vertex form does not convert the stored loop, so the type comes back without
  // the kPolyline bit. A bulge is the tangent of a quarter of the arc's angle, hence tan(45
  // degrees) = 1 for a half circle.
  EXPECT_EQ(type, AcDbHatch::kExternal);
  ASSERT_EQ(vertices.length(), 2);
  EXPECT_DOUBLE_EQ(bulges[0], 1.0);
  EXPECT_DOUBLE_EQ(bulges[1], 1.0);

  // A polyline loop with a bulge: a square topped by a half circle; its
  // edge form is lines and an arc the hatch keeps.
  AcDbHatch p;
  AcGePoint2dArray pts = rect(0, 0, 2, 2);
  AcGeDoubleArray b;
  b.append(0.0);
  b.append(0.0);
  // The third bulge belongs to the top side, from (2, 2) to (0, 2). Being positive, it turns
  // counterclockwise and so bows outward, up to y = 3. That gives the arc its centre (1, 2) and
  // radius 1, and adds pi / 2 to the area.
  b.append(1.0);
  b.append(0.0);
  ASSERT_EQ(p.appendLoop(AcDbHatch::kExternal, pts, b), Acad::eOk);
  p.getArea(area);
  EXPECT_NEAR(area, 4.0 + kPi / 2, 1e-12);
  AcGeVoidPointerArray got;
  AcGeIntArray gotTypes;
  ASSERT_EQ(p.getLoopAt(0, type, got, gotTypes), Acad::eOk);
  ASSERT_EQ(got.length(), 4);
  EXPECT_EQ(gotTypes[2], AcDbHatch::kCirArc);
  const auto* arc = static_cast<const AcGeCircArc2d*>(got[2]);
  EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
  EXPECT_NEAR(arc->center().x, 1.0, 1e-12);
  EXPECT_NEAR(arc->center().y, 2.0, 1e-12);
  // The extents have to take in the top of the arc at y = 3, not just the vertices, which end at y
  // = 2.
  AcDbExtents ext;
  ASSERT_EQ(p.getGeomExtents(ext), Acad::eOk);
  expectPoint(ext.maxPoint(), AcGePoint3d(2, 3, 0));

  // Bad input leaves the hatch as it was.
  AcGePoint2dArray one;
  one.append(AcGePoint2d(1, 1));
  EXPECT_EQ(p.appendLoop(0, one, AcGeDoubleArray()), Acad::eInvalidInput);
  // One bulge for four vertices is refused: the array has to be empty or match the vertices.
  AcGeDoubleArray shortBulges;
  shortBulges.append(1.0);
  EXPECT_EQ(p.appendLoop(0, pts, shortBulges), Acad::eInvalidInput);
  AcGeVoidPointerArray wrong;
  AcGeIntArray wrongTypes;
  // The segment lives on the stack, so this case also relies on a refused appendLoop leaving the
  // caller's edges alone. A hatch that deleted them on failure would free memory that was not
  // allocated with new.
  AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(1, 0));
  wrong.append(&seg);
  wrongTypes.append(AcDbHatch::kCirArc);
  EXPECT_EQ(p.appendLoop(0, wrong, wrongTypes), Acad::eInvalidInput);
  EXPECT_EQ(p.numLoops(), 1);
  EXPECT_EQ(p.getLoopAt(3, type, vertices, bulges), Acad::eInvalidIndex);
  EXPECT_EQ(p.setPattern(AcDbHatch::kPreDefined, L"NOSUCH"), Acad::eInvalidInput);
}

TEST(DbHatchTest, DrawsFillAndLinesOutsideADatabase)
{
  // No pattern is set and evaluateHatch is not called: a new hatch is a solid fill and draws as
  // one shell with its islands marked as holes.
  AcDbHatch solid;
  solid.setElevation(2.0);
  solid.appendLoop(AcDbHatch::kExternal, rect(0, 0, 4, 4), AcGeDoubleArray());
  solid.appendLoop(AcDbHatch::kDefault, rect(1, 1, 2, 2), AcGeDoubleArray());
  auto list = drawn(&solid);
  ASSERT_EQ(list.size(), 1u);
  const auto& shell = as<plat::gi::Shell>(list[0]);
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  ASSERT_EQ(shell.vertices.size(), 8u);
  ASSERT_EQ(shell.loops.size(), 2u);
  EXPECT_FALSE(shell.loops[0].hole);
  EXPECT_TRUE(shell.loops[1].hole);
  // The loops' vertices follow one another in a single list, so index 4 is the first corner of the
  // island. The z of 2 is the elevation.
  expectPoint(shell.vertices[2], AcGePoint3d(4, 4, 2));
  expectPoint(shell.vertices[4], AcGePoint3d(1, 1, 2));

  // Pattern lines, in the plane of a turned normal.
  AcDbHatch lines;
  lines.setPattern(AcDbHatch::kUserDefined, L"_USER");
  lines.setPatternSpace(1.0);
  lines.setNormal(AcGeVector3d(0, 0, -1));
  lines.appendLoop(AcDbHatch::kExternal, rect(0, 0.5, 3, 2.5), AcGeDoubleArray());
  ASSERT_EQ(lines.evaluateHatch(), Acad::eOk);
  list = drawn(&lines);
  // Lines at y = 1 and y = 2 cross the loop, which spans 0.5 to 2.5, and each is drawn as a
  // polyline of two points.
  ASSERT_EQ(list.size(), 2u);
  const auto& first = as<plat::gi::Polyline>(list[0]);
  ASSERT_EQ(first.points.size(), 2u);
  // The plane of -Z has x to -X: hatch point (0, 1) is world (0, 1, 0).
  expectPoint(first.points[0], AcGePoint3d(0, 1, 0));
  expectPoint(first.points[1], AcGePoint3d(-3, 1, 0));
}

TEST(DbHatchTest, TransformByMovesLoopsAndPattern)
{
  AcDbHatch h;
  h.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  h.appendLoop(AcDbHatch::kExternal, rect(0, 0, 1, 1), AcGeDoubleArray());
  h.evaluateHatch();
  // The factors apply from right to left: scale by 2, turn by 90 degrees, then move. Corner (1, 1)
  // becomes (2, 2), then (-2, 2), then (3, 2), the point expected at v[2] below.
  const AcGeMatrix3d xf = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 3)) *
                          AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d().setToScaling(2.0);
  ASSERT_EQ(h.transformBy(xf), Acad::eOk);
  // The move along z cannot show in the 2D loop, so it goes into the elevation.
  EXPECT_DOUBLE_EQ(h.elevation(), 3.0);
  EXPECT_NEAR(h.patternAngle(), kPi / 2, 1e-15);
  EXPECT_NEAR(h.patternScale(), 2.0, 1e-15);
  Adesk::Int32 type;
  AcGePoint2dArray v;
  AcGeDoubleArray b;
  h.getLoopAt(0, type, v, b);
  EXPECT_NEAR(v[2].x, 3.0, 1e-12);
  EXPECT_NEAR(v[2].y, 2.0, 1e-12);
  // Re-evaluated: still 11 lines, twice as long.
  EXPECT_EQ(h.numHatchLines(), 11);
  // No evaluateHatch call comes after transformBy, so transformBy has to renew the lines itself.
  // The length also shows that the pattern's base moves with the loop: lines still based at the
  // plane's origin would pass about 0.035 beside the diagonal, which keeps the count at 11 but
  // changes the sum by about 0.07.
  EXPECT_NEAR(totalLength(h), 2.0 * std::sqrt(2.0) * (11.0 - 0.125 * std::sqrt(2.0) * 30.0), 1e-11);
}

TEST(DbHatchTest, DwgAndDxfRoundTrips)
{
  AcDbHatch h;
  h.setNormal(AcGeVector3d(0, 1, 0));
  h.setElevation(-1.5);
  h.setAssociative(true);
  h.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  h.setPatternAngle(0.3);
  h.setPatternScale(2.5);
  h.setHatchStyle(AcDbHatch::kOuter);
  AcGeDoubleArray bulges;
  bulges.append(0.5);
  bulges.append(0.0);
  bulges.append(-0.25);
  bulges.append(0.0);
  h.appendLoop(AcDbHatch::kExternal, rect(0, 0, 10, 8), bulges);
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  edges.append(new AcGeLineSeg2d(AcGePoint2d(2, 2), AcGePoint2d(4, 2)));
  edges.append(new AcGeCircArc2d(AcGePoint2d(4, 3), 1.0, -kPi / 2, kPi / 2));
  edges.append(new AcGeLineSeg2d(AcGePoint2d(4, 4), AcGePoint2d(2, 4)));
  // This arc is clockwise, so its angles are measured clockwise from the x axis: it starts at (2,
  // 4), passes (3, 3) and ends at (2, 2), closing the loop. A reader that lost the direction flag
  // would swap its ends, which the start and end point checks below would show.
  edges.append(new AcGeCircArc2d(AcGePoint2d(2, 3), 1.0, -kPi / 2, kPi / 2, AcGeVector2d::kXAxis, Adesk::kTrue));
  for (int i = 0; i < 4; ++i)
    types.append(i % 2 == 0 ? AcDbHatch::kLine : AcDbHatch::kCirArc);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, edges, types), Acad::eOk);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  const int lineCount = h.numHatchLines();
  ASSERT_GT(lineCount, 0);
  double area = 0.0;
  h.getArea(area);

  // Compares a copy with the original, which is captured through lineCount and area. An ASSERT
  // that fails in here leaves just the lambda; the test itself goes on to the next format.
  const auto check = [&](AcDbHatch& copy, bool evaluated) {
    expectVector(copy.normal(), AcGeVector3d(0, 1, 0), 0.0);
    EXPECT_DOUBLE_EQ(copy.elevation(), -1.5);
    EXPECT_TRUE(copy.associative());
    EXPECT_EQ(copy.patternType(), AcDbHatch::kPreDefined);
    EXPECT_EQ(std::wstring(copy.patternName()), L"ANSI31");
    EXPECT_NEAR(copy.patternAngle(), 0.3, 1e-15);
    EXPECT_DOUBLE_EQ(copy.patternScale(), 2.5);
    EXPECT_EQ(copy.hatchStyle(), AcDbHatch::kOuter);
    ASSERT_EQ(copy.numLoops(), 2);
    EXPECT_EQ(copy.loopTypeAt(0), AcDbHatch::kExternal | AcDbHatch::kPolyline);
    Adesk::Int32 type;
    AcGePoint2dArray v;
    AcGeDoubleArray b;
    copy.getLoopAt(0, type, v, b);
    ASSERT_EQ(v.length(), 4);
    EXPECT_DOUBLE_EQ(b[0], 0.5);
    EXPECT_DOUBLE_EQ(b[2], -0.25);
    AcGeVoidPointerArray e;
    AcGeIntArray t;
    copy.getLoopAt(1, type, e, t);
    ASSERT_EQ(e.length(), 4);
    const auto* cw = static_cast<const AcGeCircArc2d*>(e[3]);
    EXPECT_TRUE(cw->isClockWise());
    EXPECT_NEAR(cw->startPoint().x, 2.0, 1e-12);
    EXPECT_NEAR(cw->startPoint().y, 4.0, 1e-12);
    EXPECT_NEAR(cw->endPoint().y, 2.0, 1e-12);
    double a = 0.0;
    copy.getArea(a);
    EXPECT_NEAR(a, area, 1e-10);
    // The DWG copy is expected to bring its lines along, so they are counted as read. The DXF copy
    // is evaluated first and must then reach the same count from its loops and pattern.
    if (!evaluated)
      copy.evaluateHatch();
    EXPECT_EQ(copy.numHatchLines(), lineCount);
  };
  check(*dwgCopy(h), true);
  check(*dxfCopy(h), false);

  // These checks look at the written groups themselves, since a writer and a reader sharing the
  // same mistake would still pass a round trip: 91 counts the loops, 92 holds the first loop's
  // type bits, 78 counts the pattern lines and 70 is the solid fill flag.
  const auto items = dxfItems(h);
  EXPECT_EQ(groupsOf(items, 91).at(0).value.integer, 2);
  EXPECT_EQ(groupsOf(items, 92).at(0).value.integer, 3);
  EXPECT_EQ(groupsOf(items, 78).at(0).value.integer, 1);
  // The pattern line's angle is filed with the hatch's own turn added and in degrees: 45 + 17.19 =
  // 62.19.
  EXPECT_NEAR(groupsOf(items, 53).at(0).value.coords[0], 45.0 + 0.3 * 180.0 / kPi, 1e-12);
  EXPECT_EQ(groupsOf(items, 70).at(0).value.integer, 0);
}

TEST(DbHatchTest, ReadersRefuseNewerAndBrokenRecords)
{
  AcDbHatch h;
  h.appendLoop(AcDbHatch::kExternal, rect(0, 0, 1, 1), AcGeDoubleArray());
  plat::MemoryDwgFiler newer(AcDb::kCopyFiler);
  // The qualified call writes just the entity part, so that the version, the hatch's first own
  // field, can be supplied by hand.
  h.AcDbEntity::dwgOutFields(&newer);
  newer.writeInt16(AcDbHatch::kCurrentVersion + 1);
  newer.rewind();
  AcDbHatch reader;
  EXPECT_EQ(reader.dwgInFields(&newer), Acad::eMakeMeProxy);

  // A huge loop count read from a damaged record fails without reading on.
  plat::MemoryDwgFiler damaged(AcDb::kCopyFiler);
  // The fields below repeat the order in which the hatch reads its record, and they are valid up
  // to the loop count, so that the count is what fails. The three doubles are angle, scale and
  // spacing. A change to the record's layout has to be repeated here.
  h.AcDbEntity::dwgOutFields(&damaged);
  damaged.writeInt16(AcDbHatch::kCurrentVersion);
  damaged.writeVector3d(AcGeVector3d::kZAxis);
  damaged.writeDouble(0.0);
  damaged.writeBool(false);
  damaged.writeInt16(1);
  damaged.writeString(L"SOLID");
  for (int i = 0; i < 3; ++i)
    damaged.writeDouble(1.0);
  damaged.writeBool(false);
  damaged.writeInt16(0);
  damaged.writeInt32(-5);
  damaged.rewind();
  EXPECT_EQ(reader.dwgInFields(&damaged), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(reader.numLoops(), 0);

  auto items = dxfItems(h);
  for (auto& item : items)
    if (item.code == 93)
      item.value.integer = 7;  // more vertices than follow
  // The loop has four vertices, so a reader that trusts the count meets another group code while
  // it still expects points.
  Acad::ErrorStatus es = Acad::eOk;
  dxfRead<AcDbHatch>(items, es);
  EXPECT_EQ(es, Acad::eInvalidDxfCode);

  items = dxfItems(h);
  for (auto& item : items)
    if (item.code == 91)
      item.value.integer = -1;
  dxfRead<AcDbHatch>(items, es);
  EXPECT_EQ(es, Acad::eInvalidDxfCode);
}

// A pattern scale or spacing that is not a positive finite number is
// refused by both readers, so that no format keeps what the other refuses.
TEST(DbHatchTest, BothReadersRefuseAPatternScaleOrSpacingThatIsNotPositive)
{
  AcDbHatch h;
  h.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  h.setPatternScale(2.0);
  h.appendLoop(AcDbHatch::kExternal, rect(0, 0, 1, 1), AcGeDoubleArray());
  plat::MemoryDwgFiler written(AcDb::kCopyFiler);
  ASSERT_EQ(h.dwgOutFields(&written), Acad::eOk);
  plat::MemoryDwgFiler base(AcDb::kCopyFiler);
  h.AcDbEntity::dwgOutFields(&base);
  // After the entity part: version, normal, elevation, associative flag,
  // type, name, angle, then the scale and the spacing.
  const std::size_t scaleItem = base.stream().itemCount() + 7;
  // Builds a copy of the written record in which one item is replaced by a given double. It joins
  // the bytes before the item, the newly encoded value and the bytes from the next item on, so the
  // fields around it stay as they were.
  const auto record = [&](std::size_t item, double value) {
    const plat::ItemStream& stream = written.stream();
    const std::vector<std::uint8_t>& bytes = stream.bytes();
    plat::ItemStream with;
    with.putDouble(value);
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(stream.byteOffset(item)));
    out.insert(out.end(), with.bytes().begin(), with.bytes().end());
    out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(stream.byteOffset(item + 1)), bytes.end());
    auto filer = std::make_unique<plat::MemoryDwgFiler>(AcDb::kCopyFiler);
    filer->stream() = plat::ItemStream(std::move(out));
    filer->rewind();
    return filer;
  };
  // A valid value goes through first. Reading 3.0 back as the scale proves that scaleItem points
  // at the right field; otherwise the refusals below could come from a misplaced splice.
  AcDbHatch sound;
  EXPECT_EQ(sound.dwgInFields(record(scaleItem, 3.0).get()), Acad::eOk);
  EXPECT_DOUBLE_EQ(sound.patternScale(), 3.0);
  // Zero, a negative number, not-a-number and infinity. Not-a-number compares false with
  // everything, so a check written as "refuse if <= 0" would let it through.
  for (const double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    AcDbHatch reader;
    EXPECT_EQ(reader.dwgInFields(record(scaleItem, bad).get()), Acad::eDwgObjectImproperlyRead) << bad;
    EXPECT_EQ(reader.dwgInFields(record(scaleItem + 1, bad).get()), Acad::eDwgObjectImproperlyRead) << bad;
    // The second record carries a good scale of 2.0 and fails at the spacing after it. The scale
    // still being the default 1.0 shows that a refused read stores nothing, not even the fields
    // that were valid.
    EXPECT_DOUBLE_EQ(reader.patternScale(), 1.0);
    auto items = dxfItems(h);
    for (auto& item : items)
      if (item.code == 41)
        item.value.coords[0] = bad;
    Acad::ErrorStatus es = Acad::eOk;
    dxfRead<AcDbHatch>(items, es);
    EXPECT_EQ(es, Acad::eInvalidDxfCode) << bad;
  }
}

using DbHatchIdTest = DbTest;

// The fixture has its own name because googletest does not allow TEST and TEST_F in the same
// suite.
TEST_F(DbHatchIdTest, LoopsFromBoundaryObjects)
{
  auto* outline = new AcDbPolyline();
  outline->addVertexAt(0, AcGePoint2d(0, 0));
  // The bulge sits on the side from (4, 0) to (4, 4), a half circle of radius 2 that bows out to x
  // = 6.
  outline->addVertexAt(1, AcGePoint2d(4, 0), 1.0);
  outline->addVertexAt(2, AcGePoint2d(4, 4));
  outline->addVertexAt(3, AcGePoint2d(0, 4));
  outline->setClosed(true);
  AcDbObjectIdArray plineIds;
  plineIds.append(addToModelSpace(outline));

  // Three lines and an arc, in no particular order or direction.
  AcDbObjectIdArray edgeIds;
  edgeIds.append(addToModelSpace(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0))));
  edgeIds.append(addToModelSpace(new AcDbLine(AcGePoint3d(1, 3, 0), AcGePoint3d(2, 3, 0))));
  edgeIds.append(addToModelSpace(new AcDbArc(AcGePoint3d(2, 2, 0), 1.0, -M_PI / 2, M_PI / 2)));
  edgeIds.append(addToModelSpace(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 3, 0))));

  AcDbHatch h;
  h.setAssociative(true);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, plineIds), Acad::eOk);
  // To close this loop the hatch has to chain the curves by their end points: (1, 1) to (2, 1),
  // the arc up to (2, 3), back to (1, 3), then down to (1, 1). The second and fourth lines were
  // drawn the other way and have to be reversed.
  ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, edgeIds), Acad::eOk);
  EXPECT_EQ(h.loopTypeAt(0), AcDbHatch::kExternal | AcDbHatch::kPolyline);
  EXPECT_EQ(h.loopTypeAt(1), AcDbHatch::kDefault);
  Adesk::Int32 type;
  AcGePoint2dArray v;
  AcGeDoubleArray b;
  h.getLoopAt(0, type, v, b);
  ASSERT_EQ(v.length(), 4);
  EXPECT_DOUBLE_EQ(b[1], 1.0);
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  h.getLoopAt(1, type, edges, types);
  EXPECT_EQ(edges.length(), 4);
  double area = 0;
  h.getArea(area);
  // Square 16 plus the half circle of radius 2 to the right, less the
  // island (1 by 2 plus a half circle of radius 1).
  EXPECT_NEAR(area, 16 + 2 * M_PI - (2 + M_PI / 2), 1e-12);
  AcDbObjectIdArray assoc;
  h.getAssocObjIds(assoc);
  EXPECT_EQ(assoc.length(), 5);
  // The same array is passed again while it still holds five ids. Its length of 1 afterwards shows
  // that the call replaces the contents and does not append.
  h.getAssocObjIdsAt(0, assoc);
  ASSERT_EQ(assoc.length(), 1);
  EXPECT_EQ(assoc[0], plineIds[0]);

  // Objects that do not close, and objects that are no curves.
  AcDbObjectIdArray open;
  // The line and the arc share (2, 1), but their other ends, (1, 1) and (2, 3), do not meet.
  open.append(edgeIds[0]);
  open.append(edgeIds[2]);
  EXPECT_EQ(h.appendLoop(0, open), Acad::eInvalidInput);
  AcDbObjectIdArray text;
  text.append(addToModelSpace(new AcDbText(AcGePoint3d(), L"x")));
  EXPECT_EQ(h.appendLoop(0, text), Acad::eInvalidInput);
  EXPECT_EQ(h.numLoops(), 2);
}

TEST(DbHatchTest, EllipticalAndSplineEdges)
{
  // Half an ellipse (radii 2 and 1) closed by its axis.
  AcDbHatch h;
  h.setPattern(AcDbHatch::kUserDefined, L"_USER");
  h.setPatternSpace(0.4);
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  // The arc runs from (2, 0) over (0, 1) to (-2, 0), and the line after it leads back along the
  // axis.
  edges.append(new AcGeEllipArc2d(AcGePoint2d(0, 0), AcGeVector2d(1, 0), AcGeVector2d(0, 1), 2.0, 1.0, 0.0, kPi));
  types.append(AcDbHatch::kEllArc);
  edges.append(new AcGeLineSeg2d(AcGePoint2d(-2, 0), AcGePoint2d(2, 0)));
  types.append(AcDbHatch::kLine);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);

  // A quadratic spline edge between two lines.
  AcGeDoubleArray knots;
  // Three control points of degree 2 need 3 + 2 + 1 = 6 knots. The threefold end knots make the
  // curve start and end on its outer control points, so that it meets the two lines.
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
    knots.append(k);
  AcGePoint2dArray ctrl;
  ctrl.append(AcGePoint2d(12, 0));
  ctrl.append(AcGePoint2d(12, 2));
  ctrl.append(AcGePoint2d(10, 2));
  AcGeVoidPointerArray splineEdges;
  AcGeIntArray splineTypes;
  splineEdges.append(new AcGeLineSeg2d(AcGePoint2d(10, 0), AcGePoint2d(12, 0)));
  splineTypes.append(AcDbHatch::kLine);
  splineEdges.append(new AcGeNurbCurve2d(2, AcGeKnotVector(knots), ctrl));
  splineTypes.append(AcDbHatch::kSpline);
  splineEdges.append(new AcGeLineSeg2d(AcGePoint2d(10, 2), AcGePoint2d(10, 0)));
  splineTypes.append(AcDbHatch::kLine);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, splineEdges, splineTypes), Acad::eOk);

  // The triangle (10, 0), (12, 0), (10, 2) has area 2. The parabola adds two thirds of its control
  // triangle, also of area 2, which makes 2 + 4/3 = 10/3.
  const double area = kPi + 10.0 / 3.0;  // the half ellipse and a triangle with a parabolic segment
  double got = 0;
  h.getArea(got);
  EXPECT_NEAR(got, area, 1e-12);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  // Lines at y = 0.4, 0.8, 1.2 and 1.6: through the ellipse 4 sqrt(1 - y^2)
  // long, through the other loop from x = 10 to the parabola.
  double ellipse = 4 * std::sqrt(1 - 0.16) + 4 * std::sqrt(1 - 0.64);
  double parabola = 0;
  for (double y : {0.4, 0.8, 1.2, 1.6}) {
    // The curve: (2 + 2(1 - t^2) ... ) solved for y = 4 t (1 - t) + 2 t^2.
    const double t = 1 - std::sqrt(1 - y / 2);
    parabola += (12 - 2 * t * t) - 10;
  }
  // The half ellipse is 1 high, so it is crossed at y = 0.4 and 0.8, the other loop at all four
  // heights. The line y = 0 runs along the flat sides and y = 2 just reaches the corner (10, 2);
  // neither adds to the count.
  EXPECT_EQ(h.numHatchLines(), 6);
  EXPECT_NEAR(totalLength(h), ellipse + parabola, 1e-5);

  Adesk::Int32 type;
  AcGePoint2dArray v;
  AcGeDoubleArray b;
  EXPECT_EQ(h.getLoopAt(0, type, v, b), Acad::eInvalidInput);  // no bulge form

  // The copies are released to raw pointers because an initializer list cannot hand out a
  // unique_ptr by move. The first line of the loop takes ownership again.
  for (auto* copy : {dwgCopy(h).release(), dxfCopy(h).release()}) {
    std::unique_ptr<AcDbHatch> owned(copy);
    ASSERT_EQ(owned->numLoops(), 2);
    AcGeVoidPointerArray e;
    AcGeIntArray t;
    owned->getLoopAt(0, type, e, t);
    ASSERT_EQ(t.length(), 2);
    EXPECT_EQ(t[0], AcDbHatch::kEllArc);
    const auto* arc = static_cast<const AcGeEllipArc2d*>(e[0]);
    EXPECT_NEAR(arc->minorRadius(), 1.0, 1e-15);
    EXPECT_NEAR(arc->endAng(), kPi, 1e-15);
    owned->getLoopAt(1, type, e, t);
    EXPECT_EQ(t[1], AcDbHatch::kSpline);
    owned->getArea(got);
    EXPECT_NEAR(got, area, 1e-12);
  }
}

TEST_F(DbHatchIdTest, AnAssociativeHatchFollowsItsBoundary)
{
  auto* outline = new AcDbPolyline();
  outline->addVertexAt(0, AcGePoint2d(0, 0));
  outline->addVertexAt(1, AcGePoint2d(4, 0));
  outline->addVertexAt(2, AcGePoint2d(4, 4));
  outline->addVertexAt(3, AcGePoint2d(0, 4));
  outline->setClosed(true);
  const AcDbObjectId plineId = addToModelSpace(outline);
  auto* hatch = new AcDbHatch();
  hatch->setPattern(AcDbHatch::kUserDefined, L"_USER");
  hatch->setAssociative(true);
  AcDbObjectIdArray ids;
  ids.append(plineId);
  ASSERT_EQ(hatch->appendLoop(AcDbHatch::kExternal, ids), Acad::eOk);
  hatch->evaluateHatch();
  const AcDbObjectId hatchId = addToModelSpace(hatch);
  AcDbPolyline* pline = nullptr;
  ASSERT_EQ(acdbOpenObject(pline, plineId, AcDb::kForWrite), Acad::eOk);
  // The hatch gets its id when it is added, so it can be named as the polyline's reactor only
  // after that. The loop's ids tell the hatch which objects bound it, while this link is what
  // makes the polyline notify it.
  pline->addPersistentReactor(hatchId);
  pline->close();

  ASSERT_EQ(acdbOpenObject(pline, plineId, AcDb::kForWrite), Acad::eOk);
  pline->setPointAt(2, AcGePoint2d(6, 6));
  // Closing the polyline delivers the change. The hatch is not open at this point, so it can be
  // opened for writing to rebuild its loop and lines.
  pline->close();
  AcDbHatch* h = nullptr;
  ASSERT_EQ(acdbOpenObject(h, hatchId, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(h->associative());
  Adesk::Int32 type;
  AcGePoint2dArray v;
  AcGeDoubleArray b;
  h->getLoopAt(0, type, v, b);
  ASSERT_EQ(v.length(), 4);
  expectPoint(AcGePoint3d(v[2].x, v[2].y, 0), AcGePoint3d(6, 6, 0), 0.0);
  double area = 0;
  h->getArea(area);
  // Corners (0, 0), (4, 0), (6, 6) and (0, 4) give (24 + 24) / 2 = 24 by the cross product sum,
  // against 16 before the edit.
  EXPECT_NEAR(area, 24.0, 1e-12);
  EXPECT_EQ(h->numHatchLines(), 5);  // evaluated again: y = 1 .. 5, y = 6 only touches the corner
  // Closed before the polyline is erased, because the erase makes the hatch change its own
  // associative flag.
  h->close();

  // Erasing the boundary ends the associativity; the loop stays.
  ASSERT_EQ(acdbOpenObject(pline, plineId, AcDb::kForWrite), Acad::eOk);
  pline->erase();
  pline->close();
  ASSERT_EQ(acdbOpenObject(h, hatchId, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(h->associative());
  EXPECT_EQ(h->numLoops(), 1);
  h->close();
}

TEST(DbHatchTest, ReadsOverGroupsOfOtherPrograms)
{
  AcDbHatch h;
  h.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  h.appendLoop(AcDbHatch::kExternal, rect(0, 0, 1, 1), AcGeDoubleArray());
  auto items = dxfItems(h);
  // A pixel size before the seed points, a seed point and gradient groups
  // after them, as other programs write.
  std::vector<plat::DxfItem> extended;
  for (const auto& item : items) {
    // The original seed count is replaced, not kept: the continue skips it, and a count of 1 with
    // one matching point takes its place.
    if (item.code == 98) {
      extended.push_back(plat::makeDxfItem(47, plat::DxfValue::ofReal(0.05)));
      extended.push_back(plat::makeDxfItem(98, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 1)));
      extended.push_back(plat::makeDxfItem(10, plat::DxfValue::ofPoint(0.5, 0.5, 0.0, 2)));
      extended.push_back(plat::makeDxfItem(450, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 0)));
      extended.push_back(plat::makeDxfItem(470, plat::DxfValue::ofString(L"LINEAR")));
      continue;
    }
    extended.push_back(item);
  }
  // Starts out as an error, so that eOk below must have been set by the read.
  Acad::ErrorStatus es = Acad::eInvalidInput;
  auto copy = dxfRead<AcDbHatch>(extended, es);
  ASSERT_EQ(es, Acad::eOk);
  EXPECT_EQ(copy->numLoops(), 1);
  EXPECT_EQ(std::wstring(copy->patternName()), L"ANSI31");
}

// A spline edge's fit points and end tangents come back from both formats;
// a hatch without them is filed as before.
TEST(DbHatchTest, SplineFitDataRoundTrips)
{
  AcGeDoubleArray knots;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
    knots.append(k);
  AcGePoint2dArray ctrl;
  ctrl.append(AcGePoint2d(12, 0));
  ctrl.append(AcGePoint2d(12, 2));
  ctrl.append(AcGePoint2d(10, 2));
  // Builds the same closed loop with or without fit data, so that the two records differ in
  // nothing else. The fit points lie on the curve itself: at t = 0.5 it passes (11.5, 1.5), and
  // its end directions are (0, 1) and (-1, 0).
  const auto makeHatch = [&](bool withFit) {
    auto h = std::make_unique<AcDbHatch>();
    h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    auto* spline = new AcGeNurbCurve2d(2, AcGeKnotVector(knots), ctrl);
    if (withFit) {
      AcGePoint2dArray fit;
      for (const AcGePoint2d& p : {AcGePoint2d(12, 0), AcGePoint2d(11.5, 1.5), AcGePoint2d(10, 2)})
        fit.append(p);
      spline->keepFitData(fit, AcGeVector2d(0, 1), AcGeVector2d(-1, 0));
    }
    AcGeVoidPointerArray edges;
    AcGeIntArray types;
    edges.append(new AcGeLineSeg2d(AcGePoint2d(10, 0), AcGePoint2d(12, 0)));
    types.append(AcDbHatch::kLine);
    edges.append(spline);
    types.append(AcDbHatch::kSpline);
    edges.append(new AcGeLineSeg2d(AcGePoint2d(10, 2), AcGePoint2d(10, 0)));
    types.append(AcDbHatch::kLine);
    EXPECT_EQ(h->appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
    return h;
  };
  // The spline returned belongs to the hatch, so callers keep the hatch in a variable while they
  // use it. If the loop does not come back with three edges the result is null, which callers test
  // before going on.
  const auto splineOf = [](const AcDbHatch& h) {
    Adesk::Int32 type;
    AcGeVoidPointerArray e;
    AcGeIntArray t;
    EXPECT_EQ(h.getLoopAt(0, type, e, t), Acad::eOk);
    EXPECT_EQ(t.length(), 3);
    return static_cast<const AcGeNurbCurve2d*>(e.length() == 3 ? e[1] : nullptr);
  };

  const auto fitted = makeHatch(true);
  for (auto* copy : {dwgCopy(*fitted).release(), dxfCopy(*fitted).release()}) {
    std::unique_ptr<AcDbHatch> owned(copy);
    const AcGeNurbCurve2d* spline = splineOf(*owned);
    ASSERT_NE(spline, nullptr);
    ASSERT_EQ(spline->numFitPoints(), 3);
    AcGePoint2d p;
    ASSERT_TRUE(spline->getFitPointAt(1, p));
    EXPECT_EQ(p, AcGePoint2d(11.5, 1.5));
    EXPECT_FALSE(spline->getFitPointAt(3, p));
    AcGeVector2d start, end;
    ASSERT_TRUE(spline->getFitTangents(start, end));
    EXPECT_EQ(start, AcGeVector2d(0, 1));
    EXPECT_EQ(end, AcGeVector2d(-1, 0));
    // Fit data is kept beside the control points and does not replace them.
    EXPECT_EQ(spline->numControlPoints(), 3);
  }
  auto items = dxfItems(*fitted);
  EXPECT_EQ(groupsOf(items, 11).size(), 3u + 2u);  // the two line edges' ends and the fit points
  EXPECT_EQ(groupsOf(items, 12).size(), 1u);
  EXPECT_EQ(groupsOf(items, 13).size(), 1u);

  // Without fit data: the first version of the record, no fit groups.
  const auto plain = makeHatch(false);
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler);
  ASSERT_EQ(plain->dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  AcDbHatch skip;
  // Reads past the entity part, so that the next item in the filer is the hatch's version number.
  skip.AcDbEntity::dwgInFields(&filer);
  Adesk::Int16 version = 0;
  filer.readInt16(&version);
  EXPECT_EQ(version, 1);
  items = dxfItems(*plain);
  EXPECT_EQ(groupsOf(items, 11).size(), 2u);
  EXPECT_TRUE(groupsOf(items, 12).empty());
  std::unique_ptr<AcDbHatch> back = dwgCopy(*plain);
  ASSERT_NE(splineOf(*back), nullptr);
  EXPECT_EQ(splineOf(*back)->numFitPoints(), 0);
}

// A pattern angle (and a pattern line's) beyond a full turn is read within
// one by either reader, its sign kept; within a turn it goes through both
// formats as it is.
TEST(DbHatchTest, APatternAngleBeyondAFullTurnIsTakenWithinOneByEitherReader)
{
  AcDbHatch h;
  ASSERT_EQ(h.setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
  ASSERT_EQ(h.setPatternAngle(1e17), Acad::eOk);
  const auto fromBinary = dwgCopy(h);
  // Exact equality is meant: fmod has no rounding error of its own, so the reader has to take the
  // same remainder by the same full turn.
  EXPECT_EQ(fromBinary->patternAngle(), std::fmod(1e17, 2 * kPi));
  auto items = dxfItems(h);
  for (auto& item : items)
    if (item.code == 52 || item.code == 53)
      item.value.coords[0] = -5729577951308232704.0;
  Acad::ErrorStatus es = Acad::eOk;
  const auto fromDxf = dxfRead<AcDbHatch>(items, es);
  ASSERT_EQ(es, Acad::eOk);
  EXPECT_LE(std::fabs(fromDxf->patternAngle()), 2 * kPi);
  for (const AcDbHatch* read : {fromBinary.get(), fromDxf.get()}) {
    // An angle already within a turn must come through unchanged to the last bit, so repeated
    // saving and loading cannot make it drift.
    EXPECT_EQ(dwgCopy(*read)->patternAngle(), read->patternAngle());
    EXPECT_EQ(dxfCopy(*read)->patternAngle(), read->patternAngle());
    for (const auto& line : groupsOf(dxfItems(*read), 53))
      EXPECT_LE(std::fabs(line.value.coords[0]), 360.0);
  }
}
