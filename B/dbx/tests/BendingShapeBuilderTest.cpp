// The bending-shape builders: vertices and bulges of every shape code,
// placed at an origin, scaled and transformed.
#include "krvb_shapes.h"

#include "BendingShapeTestSupport.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace bendshape;

namespace {

// Neither x nor y is zero, so a builder that left out the origin would miss the expected vertices.
// z is 0 because contents() checks every vertex against height 0 unless told otherwise.
const AcGePoint3d O(10.0, 20.0, 0.0);
const AcGeVector3d X = AcGeVector3d::kXAxis;
const AcGeVector3d Y = AcGeVector3d::kYAxis;
const AcGeVector3d Z = AcGeVector3d::kZAxis;
const AcGeMatrix3d I = AcGeMatrix3d::kIdentity;
const std::vector<double> none;

// D3 takes its shape form as an extra argument and its spread, in radians, as the only angle. The
// lengths are the same for each D3 row, so the rows differ by form and spread alone.
void buildD3(AcDbPolyline& p, double spread, int shapeForm)
{
  createShapeD3(p, O, X, Y, I, 1.0, {200, 300, 100}, {spread}, KRV_CNBEnums::ShapeForm(shapeForm));
}

using Build = std::function<void(AcDbPolyline&)>;

// One row of the catalogue: build draws at O into an empty polyline, and expectShape subtracts O
// again before it compares with expected.
struct Case {
  std::string name;
  Build build;
  std::vector<Vtx> expected;  // relative to O
};

// Cosine and sine of 15 degrees, about 0.9659 and 0.2588.
double c15() { return std::cos(kPi / 12.0); }
double s15() { return std::sin(kPi / 12.0); }

// The third number of an expected vertex is the bulge of the segment that starts there: the
// tangent of a quarter of the arc's angle, positive when the arc runs counterclockwise. So 1 is a
// half circle, kQuarter (about 0.4142) a quarter circle and 0 a straight segment.
std::vector<Case> catalogue()
{
  // Sine and cosine of 45 degrees, about 0.7071. In the quarter arc of 67 the length 50 pi over
  // the radius 100 gives a right angle, whose chord is 2 * 100 * sin 45 degrees = 200 * r2, about
  // 141.42.
  const double r2 = std::sqrt(0.5);
  // D2: depth 100 at 15 degrees, height 200, width 400.
  const double ux = 100 * c15(), uy = 100 * s15();
  // The depth rises at 15 degrees and the width falls at 15 degrees, hence the minus before wy.
  // The fourth vertex is then at x = 96.59 + 386.37 = 482.96 and y = 25.88 + 200 - 103.53 =
  // 122.35.
  const double wx = 400 * c15(), wy = 400 * s15();
  // Some values are not coordinates but lead to them. In 25 the outer legs are given by length and
  // offset: 500 with offset 300 runs sqrt(500^2 - 300^2) = 400, and 400 with offset 240 runs 320.
  // In 12A the bend of radius 100 starts at 500 - 100 = 400. In B2 the leg of 400 turns by a right
  // angle about (0, 200) and ends at (0, 600). In E3 the overlap is an arc length: 50 pi at radius
  // 100 is a quarter circle more, and with no overlap the last vertex is repeated.
  return {
    {"A1", [](AcDbPolyline& p) { createShapeA1(p, O, X, Y, I, 1.0, {1000}, none, false); },
     {{0, 0, 0}, {1000, 0, 0}}},
    {"D1", [](AcDbPolyline& p) { createShapeD1(p, O, X, Y, I, 1.0, {1000}, none, false); },
     {{0, 0, 0}, {1000, 0, 0}}},
    {"A2", [](AcDbPolyline& p) { createShapeA2(p, O, X, Y, I, 1.0, {300, 500}, none, false); },
     {{0, 300, 0}, {0, 0, 0}, {500, 0, 0}}},
    {"A3", [](AcDbPolyline& p) { createShapeA3(p, O, X, Y, I, 1.0, {300, 500, 200}, none, false); },
     {{0, 300, 0}, {0, 0, 0}, {500, 0, 0}, {500, 200, 0}}},
    {"A4", [](AcDbPolyline& p) { createShapeA4(p, O, X, Y, I, 1.0, {100, 300, 500, 200, 80}, none, false); },
     {{100, 300, 0}, {0, 300, 0}, {0, 0, 0}, {500, 0, 0}, {500, 200, 0}, {420, 200, 0}}},
    {"44", [](AcDbPolyline& p) { createShape44(p, O, X, Y, I, 1.0, {100, 300, 500, 200, 80}, none, false); },
     {{-100, 300, 0}, {0, 300, 0}, {0, 0, 0}, {500, 0, 0}, {500, 200, 0}, {580, 200, 0}}},
    {"31", [](AcDbPolyline& p) { createShape31(p, O, X, Y, I, 1.0, {100, 300, 500, 200}, false); },
     {{100, 300, 0}, {0, 300, 0}, {0, 0, 0}, {500, 0, 0}, {500, 200, 0}}},
    {"B1 closed at the origin", [](AcDbPolyline& p) { createShapeB1(p, O, X, Y, I, 1.0, {300, 200}, none, true); },
     {{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}, {0, 0, 0}}},
    {"B1 from inside the far corner",
     [](AcDbPolyline& p) { createShapeB1(p, O, X, Y, I, 1.0, {300, 200}, none, false); },
     {{299.9, 199.9, 0}, {300, 200, 0}, {0, 200, 0}, {0, 0, 0}, {300, 0, 0}, {300, 200, 0}}},
    {"B2 first leg turned",
     [](AcDbPolyline& p) { createShapeB2(p, O, X, Y, Z, I, 1.0, {400, 200}, {kPi / 2}, false); },
     {{0, 600, 0}, {0, 200, 0}, {0, 0, 0}, {400, 0, 0}, {400, 200, 0}}},
    {"B3", [](AcDbPolyline& p) { createShapeB3(p, O, X, Y, I, 1.0, {100, 200, 500, 150}, none, false); },
     {{-100, 200, 0}, {0, 0, 0}, {500, 0, 0}, {650, 200, 0}}},
    {"B4 first leg turned back",
     [](AcDbPolyline& p) { createShapeB4(p, O, X, Y, Z, I, 1.0, {150, 200, 400}, {-kPi / 4}); },
     {{150 * r2, 200 - 150 * r2, 0}, {0, 200, 0}, {0, 0, 0}, {400, 0, 0}, {400, 200, 0}}},
    {"C1", [](AcDbPolyline& p) { createShapeC1(p, O, X, Y, I, 1.0, {1000, 300, 200}, none, false); },
     {{0, 0, 0}, {1000, 0, 0}, {1300, -200, 0}}},
    {"C2", [](AcDbPolyline& p) { createShapeC2(p, O, X, Y, I, 1.0, {1000, 300, 200, 500}, none, false); },
     {{0, 0, 0}, {1000, 0, 0}, {1300, -200, 0}, {1800, -200, 0}}},
    {"C3", [](AcDbPolyline& p) { createShapeC3(p, O, X, Y, I, 1.0, {1000, 300, 200, 500, 400}, none, false); },
     {{0, 0, 0}, {1000, 0, 0}, {1300, -200, 0}, {1800, -200, 0}, {2100, 0, 0}, {2500, 0, 0}}},
    {"12A quarter bend", [](AcDbPolyline& p) { createShape12A(p, O, X, Y, I, 1.0, {500, 400, 100}, none, false); },
     {{0, 0, 0}, {400, 0, kQuarter}, {500, 100, 0}, {500, 400, 0}}},
    {"13 half-circle bend",
     [](AcDbPolyline& p) { createShape13(p, O, X, Y, I, 1.0, {600, 200, 500}, none, false); },
     {{0, 0, 0}, {0, -500, 1}, {200, -500, 0}, {200, -100, 0}}},
    {"25 offsets", [](AcDbPolyline& p) { createShape25(p, O, X, Y, I, 1.0, {500, 1000, 400, 300, 240}, none, false); },
     {{-400, 300, 0}, {0, 0, 0}, {1000, 0, 0}, {1320, 240, 0}}},
    {"25 without offsets is straight",
     [](AcDbPolyline& p) { createShape25(p, O, X, Y, I, 1.0, {500, 1000, 400, 0, 0}, none, false); },
     {{-500, 0, 0}, {0, 0, 0}, {1000, 0, 0}, {1400, 0, 0}}},
    // a = 600 - 50, b = 600 + 50 - 400: three half circles with bulge -1.
    {"33 loop", [](AcDbPolyline& p) { createShape33(p, O, X, Y, I, 1.0, {600, 100, 400}, none, false); },
     {{0, 100, 0}, {550, 100, -1}, {550, 0, 0}, {250, 0, -1}, {250, 100, 0}, {550, 100, -1}, {550, 0, 0}, {0, 0, 0}}},
    {"67 quarter arc", [](AcDbPolyline& p) { createShape67(p, O, X, Y, I, 1.0, {50 * kPi, 100}, none, false); },
     {{0, 0, -kQuarter}, {200 * r2, 0, 0}}},
    {"67 half circle keeps its chord",
     [](AcDbPolyline& p) { createShape67(p, O, X, Y, I, 1.0, {100 * kPi, 100}, none, false); },
     {{0, 0, -1}, {200, 0, 0}}},
    {"D2", [](AcDbPolyline& p) { createShapeD2(p, O, X, Y, I, 1.0, {400, 200, 100}, none, false); },
     {{0, 0, 0},
      {ux, uy, 0},
      {ux, uy + 200, 0},
      {ux + wx, uy + 200 - wy, 0},
      {ux + wx, uy - wy, 0},
      {2 * ux + wx, 2 * uy - wy, 0}}},
    {"D3 form 15", [](AcDbPolyline& p) { buildD3(p, 0.0, 15); },
     {{200, 0, 0}, {0, 0, 0}, {0, 300, 0}, {100, 300, 0}, {100, 0, 0}, {300, 0, 0}}},
    {"D3 form 16 bends the middle side",
     [](AcDbPolyline& p) { buildD3(p, 0.0, 16); },
     {{200, 0, 0}, {0, 0, 0}, {0, 300, -1}, {100, 300, 0}, {100, 0, 0}, {300, 0, 0}}},
    // Spread by 60 degrees: the side leans back by 30 degrees.
    {"D3 spread", [](AcDbPolyline& p) { buildD3(p, kPi / 3, 15); },
     {{200, 0, 0},
      {0, 0, 0},
      {-150, 150 * std::sqrt(3.0), 0},
      {-150 + 50 * std::sqrt(3.0), 150 * std::sqrt(3.0) + 50, 0},
      {50 * std::sqrt(3.0), 50, 0},
      {200 + 50 * std::sqrt(3.0), 50, 0}}},
    {"E1 circle", [](AcDbPolyline& p) { createShapeE1(p, O, X, Y, I, 1.0, {200}, none, false); },
     {{0, -100, -1}, {0, 100, -1}, {0, -100, 0}}},
    // Radius 100 over a right angle, legs 300 and 200 tangent to the arc.
    {"E2", [](AcDbPolyline& p) { createShapeE2(p, O, -Y, X, I, 1.0, {100, 300, 200}, {kPi / 2}, false); },
     {{0, 0, 0}, {300 * r2, 300 * r2, -kQuarter}, {300 * r2 + 200 * r2, 300 * r2, 0},
      {500 * r2 + 200 * r2, 100 * r2, 0}}},
    {"E3 without overlap",
     [](AcDbPolyline& p) { createShapeE3(p, O, X, Y, I, 1.0, {100, 0}, none, false); },
     {{-100, 0, -1}, {100, 0, -1}, {-100, 0, 0}, {-100, 0, 0}}},
    {"E3 quarter overlap",
     [](AcDbPolyline& p) { createShapeE3(p, O, X, Y, I, 1.0, {100, 50 * kPi}, none, false); },
     {{-100, 0, -1}, {100, 0, -1}, {-100, 0, -kQuarter}, {0, 100, 0}}},
  };
}

}  // namespace

// A failed vertex count leaves only expectShape, since a fatal assertion returns from the function
// it stands in, so the remaining shapes are still checked.
TEST(BendingShapeBuilder, CatalogueOfShapes)
{
  for (const Case& c : catalogue()) {
    // A new polyline for each case keeps the vertices of one shape out of the next comparison.
    AcDbPolyline poly;
    c.build(poly);
    expectShape(poly, c.expected, c.name, O.x, O.y);
  }
}

TEST(BendingShapeBuilder, ScaleDividesDistancesAndKeepsBulges)
{
  AcDbPolyline poly;
  // The lengths 500 and 400 and the radius 100 become 250, 200 and 50, so the bend runs from (200,
  // 0) to (250, 50). A bulge depends on the angle alone and must not be divided.
  createShape12A(poly, O, X, Y, I, 2.0, {500, 400, 100}, none, false);
  expectShape(poly, {{0, 0, 0}, {200, 0, kQuarter}, {250, 50, 0}, {250, 200, 0}}, "12A at scale 2", O.x, O.y);

  AcDbPolyline loop;
  // The loop's inner values are divided as well: a = 550 becomes 275, b = 250 becomes 125 and the
  // height 100 becomes 50.
  createShape33(loop, O, X, Y, I, 2.0, {600, 100, 400}, none, false);
  expectShape(loop,
              {{0, 50, 0}, {275, 50, -1}, {275, 0, 0}, {125, 0, -1}, {125, 50, 0}, {275, 50, -1}, {275, 0, 0},
               {0, 0, 0}},
              "33 at scale 2", O.x, O.y);
}

TEST(BendingShapeBuilder, DirectionsAndTransformPlaceTheShape)
{
  // Legs across along -Y, up along X, then turned a right angle about Z
  // and moved by (100, 0).
  const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)) * AcGeMatrix3d::rotation(kPi / 2, Z);
  AcDbPolyline poly;
  // The matrix product turns first and moves second, so (x, y) goes to (100 - y, x): (310, 20)
  // ends at (80, 310) and (10, -480) at (580, 10). The expected values are world coordinates, so
  // no offset is passed to expectShape.
  createShapeA2(poly, O, -Y, X, m, 1.0, {300, 500}, none, false);
  // Before m: (310, 20), (10, 20), (10, -480).
  expectShape(poly, {{80, 310, 0}, {80, 10, 0}, {580, 10, 0}}, "A2 placed");

  // The spread shape is built untransformed and then moved as a whole.
  AcDbPolyline d3;
  createShapeD3(d3, O, X, Y, AcGeMatrix3d::translation(AcGeVector3d(5, -5, 0)), 1.0, {200, 300, 100}, {0.0},
                KRV_CNBEnums::ShapeForm(16));
  // The move of (5, -5) goes into the offset that expectShape subtracts, which leaves the same
  // list as the catalogue's row for form 16. A translation does not change the bulge.
  expectShape(d3, {{200, 0, 0}, {0, 0, 0}, {0, 300, -1}, {100, 300, 0}, {100, 0, 0}, {300, 0, 0}}, "D3 moved",
              O.x + 5, O.y - 5);

  // The arc shape ignores the directions but not the transform.
  AcDbPolyline e2;
  // The turn is about the world origin, not about O, so the start moves from (10, 20) to (-10,
  // -20) and the end of the first leg from (10, 320) to (-10, -320). The second leg has length 0;
  // its end vertex is still written and coincides with the end of the arc.
  createShapeE2(e2, O, Y, -X, AcGeMatrix3d::rotation(kPi, Z), 1.0, {100, 300, 0}, {kPi}, false);
  // Half circle: legs straight up, chord 200 across; turned by pi about Z.
  expectShape(e2, {{-10, -20, 0}, {-10, -320, -1}, {-210, -320, 0}, {-210, -320, 0}}, "E2 turned");
}

TEST(BendingShapeBuilder, VerticesLieInThePolylinesPlane)
{
  // The first vertex sets the elevation; later points are projected.
  AcDbPolyline poly;
  // The up direction (0, 1, 1) leaves the plane and is not of unit length. The first vertex lies
  // at 300 times this vector from the origin, at height 7 + 300 = 307, and the two vertices at
  // height 7 are brought to that elevation.
  createShapeA2(poly, AcGePoint3d(0, 0, 7), X, AcGeVector3d(0, 1, 1), I, 1.0, {300, 500}, none, false);
  EXPECT_DOUBLE_EQ(poly.elevation(), 7.0 + 300.0);
  // contents() also checks that each vertex has the height 307.
  const std::vector<Vtx> got = contents(poly, 307.0);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NEAR(got[2].x, 500.0, 1e-9);
}

// Each call lacks something: C3 has four of its five lengths, B2 and E2 have no angle, D3 has two
// of its three lengths and A1 has nothing. They share one polyline, so a vertex added by any of
// them shows in the final count.
TEST(BendingShapeBuilder, TooFewValuesAddNothing)
{
  AcDbPolyline poly;
  createShapeC3(poly, O, X, Y, I, 1.0, {1000, 300, 200, 500}, none, false);
  createShapeB2(poly, O, X, Y, Z, I, 1.0, {400, 200}, none, false);
  createShapeE2(poly, O, X, Y, I, 1.0, {100, 300, 200}, none, false);
  createShapeD3(poly, O, X, Y, I, 1.0, {200, 300}, {0.0}, KRV_CNBEnums::ShapeForm(15));
  createShapeA1(poly, O, X, Y, I, 1.0, none, none, false);
  EXPECT_EQ(poly.numVerts(), 0u);
}

TEST(BendingShapeBuilder, OffsetsNotShorterThanTheirLegsAreReported)
{
  AssertionRecorder recorder;
  AcDbPolyline poly;
  // The offset 300 equals the leg length 300. The comparison is strict, so this is already
  // reported, and the run sqrt(300^2 - 300^2) = 0 leaves the leg upright. The offset 0 of leg C
  // passes.
  createShape25(poly, O, X, Y, I, 1.0, {300, 1000, 400, 300, 0}, none, false);
  // Fatal on a wrong count, because the next checks index into the list.
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  // Expression text, file name and line number are all part of the expected report, so an edit in
  // the builder must keep them as they are here.
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"fabs(distanceD) < legLengthA");
  EXPECT_EQ(AssertionRecorder::raised()[0].file, "creatshpdbx");
  EXPECT_EQ(AssertionRecorder::raised()[0].line, 456);
  expectShape(poly, {{0, 300, 0}, {0, 0, 0}, {1000, 0, 0}, {1400, 0, 0}}, "25 leg A upright", O.x, O.y);

  // Offsets longer than their legs: both reported, the legs stand upright
  // and every vertex keeps finite coordinates.
  AssertionRecorder::raised().clear();
  AcDbPolyline longer;
  // For leg A, 200^2 - 300^2 is negative and has no real root, so the run is taken as 0. The
  // height is then the offset and not the leg length, and its sign picks the side: -300 for leg A,
  // 500 for leg C.
  createShape25(longer, O, X, Y, I, 1.0, {200, 1000, 400, -300, 500}, none, false);
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised()[1].expression, L"fabs(distanceE) < legLengthC");
  EXPECT_EQ(AssertionRecorder::raised()[1].line, 457);
  expectShape(longer, {{0, -300, 0}, {0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}}, "25 offsets too long", O.x, O.y);
}

TEST(BendingShapeBuilder, CircleTakesItsSecondDirectionFromTheUserCoordinateSystem)
{
  // Built with a default drawing and tied to no document, so the test owns it and has to delete
  // it.
  AcDbDatabase* db = new AcDbDatabase(true, true);
  // The builder has no database argument. It finds the user coordinate system through the working
  // database, which must therefore be set before the first circle is built.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  AcDbPolyline world;
  createShapeE1(world, O, X, Y, I, 1.0, {200}, none, false);
  ASSERT_EQ(db->setUcs(AcGePoint3d(50, 50, 0), Y, -X), Acad::eOk);
  AcDbPolyline turned;
  // Diameter 200 at scale 2 gives radius 50. The circle starts at minus the user y direction,
  // which is (50, 0) here instead of (0, -50).
  createShapeE1(turned, O, X, Y, I, 2.0, {200}, none, false);
  // The working database is reset first, so that the host services do not keep a pointer to a
  // deleted object, and the destruction is announced while db still exists. Neither polyline was
  // added to db, so both can be read after the delete.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  plat::fireDatabaseToBeDestroyed(db);
  delete db;

  expectShape(world, {{0, -100, -1}, {0, 100, -1}, {0, -100, 0}}, "E1 in the world system", O.x, O.y);
  // y of the user system is -x of the world; its origin does not move a
  // direction.
  expectShape(turned, {{50, 0, -1}, {-50, 0, -1}, {50, 0, 0}}, "E1 in a turned system", O.x, O.y);
}
