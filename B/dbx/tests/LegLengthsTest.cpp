#include "krvb_leglengths.h"

#include "RcParamTestSupport.h"

#include "db/dbpline.h"
#include "ge/gepnt2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Shape = KRV_CNBEnums::ShapeForm;

constexpr double kPi = 3.141592653589793;
constexpr double kAdd = 2.220446049250313e-09;  // on top of every straight leg
// tan(pi / 8): the bulge of a quarter circle.
const double kQuarter = std::tan(kPi / 8.0);

struct Vertex {
  double x;
  double y;
  double bulge;
};

using Pline = std::unique_ptr<AcDbPolyline>;

Pline polyline(const std::vector<Vertex>& vertices)
{
  auto pline = std::make_unique<AcDbPolyline>();
  for (unsigned int i = 0; i < vertices.size(); ++i)
    pline->addVertexAt(i, AcGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
  return pline;
}

// Shape "12": 1.0 straight down, a quarter arc of radius 0.1, 0.8 straight
// to the right; the tangents meet at the origin.
Pline hookedL()
{
  return polyline({{0, 1.1, 0}, {0, 0.1, kQuarter}, {0.1, 0, 0}, {0.9, 0, 0}});
}

// Shape "13": 2 down, a half circle of diameter 1 below, 2 up.
Pline uShape() { return polyline({{0, 2, 0}, {0, 0, 1.0}, {1, 0, 0}, {1, 2, 0}}); }

class LegLengthTest : public RcParamDbTest {
protected:
  double leg(int index, const AcDbPolyline& shape, Shape code, double scale = 1.0,
             const AcGeVector3d* direction = nullptr, const double* step = nullptr)
  {
    return calcLegLength(index, shape, 0, 0, code, scale, 0.0, 0.0, 0.0, 0, 1.0, direction, step, nullptr);
  }
};

TEST_F(LegLengthTest, StraightLegsMeasureInMetres)
{
  const Pline pline = polyline({{0, 0, 0}, {2.5, 0, 0}, {2.5, 4, 0}, {5.5, 8, 0}});
  EXPECT_DOUBLE_EQ(leg(0, *pline, KRV_CNBEnums::kNoShape), 2.500000002220446);
  EXPECT_DOUBLE_EQ(leg(1, *pline, KRV_CNBEnums::kNoShape, 2.0), 2.0 + kAdd);
  // Along a direction only the part in that direction counts.
  const AcGeVector3d alongX(1, 0, 0);
  EXPECT_DOUBLE_EQ(leg(2, *pline, KRV_CNBEnums::kNoShape, 1.0, &alongX), 3.0 + kAdd);
  // The last vertex starts no segment: it measures back to the one before.
  EXPECT_DOUBLE_EQ(leg(3, *pline, KRV_CNBEnums::kNoShape), 5.0 + kAdd);
  // No start vertex: 0.
  EXPECT_EQ(leg(4, *pline, KRV_CNBEnums::kNoShape), 0.0);
  EXPECT_EQ(leg(-1, *pline, KRV_CNBEnums::kNoShape), 0.0);
}

TEST_F(LegLengthTest, ArcLegsMeasureAlongTheArc)
{
  // A quarter circle of radius 2 between two straight legs.
  const Pline pline = polyline({{0, 4, 0}, {0, 2, kQuarter}, {2, 0, 0}, {5, 0, 0}});
  EXPECT_NEAR(leg(1, *pline, KRV_CNBEnums::kNoShape), kPi, 1e-12);
  EXPECT_NEAR(leg(1, *pline, KRV_CNBEnums::kNoShape, 4.0), kPi / 4.0, 1e-12);
}

// Part lengths round down by the drawing's switch: the length moves down by
// half a step less a small tolerance before rounding.
TEST_F(LegLengthTest, RoundsToTheStepAndDownWhenTheParametersSaySo)
{
  const double step = 0.01;
  const struct {
    double drawn;
    int roundDown;
    double expected;
  } cases[] = {{2.506, 0, 2.51}, {2.506, 1, 2.5}, {2.5, 0, 2.5}, {2.5, 1, 2.5}, {2.5049, 0, 2.5}, {2.5085, 1, 2.5}};
  for (const auto& c : cases) {
    params()->setPartLenRoundDown(c.roundDown);
    const Pline pline = polyline({{0, 0, 0}, {c.drawn, 0, 0}});
    EXPECT_NEAR(leg(0, *pline, KRV_CNBEnums::kNoShape, 1.0, nullptr, &step), c.expected, 1e-12)
        << c.drawn << " round down " << c.roundDown;
  }
  // Rounding to a step of 5 cm of a leg measured at scale 100.
  params()->setPartLenRoundDown(0);
  const double coarse = 0.05;
  const Pline pline = polyline({{0, 0, 0}, {123.0, 0, 0}});
  EXPECT_NEAR(leg(0, *pline, KRV_CNBEnums::kNoShape, 100.0, nullptr, &coarse), 1.25, 1e-12);
}

// Legs beside the arc reach to the tangents' intersection; the arc leg
// itself counts by radius ("12") or diameter ("13", "33").
TEST_F(LegLengthTest, ShapesWithAnArcLegMeasureToTheTangents)
{
  const Pline l = hookedL();
  EXPECT_NEAR(leg(0, *l, KRV_CNBEnums::k12b), 1.1, 1e-8);
  EXPECT_NEAR(leg(1, *l, KRV_CNBEnums::k12b), 0.1, 1e-12);
  EXPECT_NEAR(leg(2, *l, KRV_CNBEnums::k12b), 0.9, 1e-8);

  const Pline u = uShape();
  const struct {
    int code;
    int leg;
    double expected;
  } cases[] = {
      {26, 0, 2.5 + kAdd}, {26, 1, 1.0}, {26, 2, 2.5 + kAdd},  // "13"
      {32, 0, 2.5 + kAdd}, {32, 1, 1.0}, {32, 2, 3.0 + kAdd},  // "33": the far leg adds the diameter
      {10, 0, 2.0 + kAdd}, {10, 1, kPi / 2.0}, {10, 2, 2.0 + kAdd},  // no catalogue shape: as drawn
  };
  for (const auto& c : cases)
    EXPECT_NEAR(leg(c.leg, *u, static_cast<Shape>(c.code)), c.expected, 1e-12) << "code " << c.code << " leg " << c.leg;
  // At scale 2 the radius counts half.
  EXPECT_NEAR(leg(1, *u, KRV_CNBEnums::k13, 2.0), 0.5, 1e-12);
}

TEST_F(LegLengthTest, RadiusLegsOfE2D3aAndE3)
{
  const Pline pline =
      polyline({{0, 0, 1.0}, {1, 0, 0}, {1, 0, 1.0}, {3, 0, 0}, {3, 0, 1.0}, {7, 0, 0}});
  // Arc segments at vertices 0, 2, 4: put them where the shapes look.
  const Pline e2 = polyline({{0, 0, 0}, {0, 1, 1.0}, {2, 1, 0}, {2, 0, 0}});
  EXPECT_NEAR(leg(1, *e2, KRV_CNBEnums::kE2), 1.0, 1e-12);
  const Pline d3a = polyline({{0, 0, 0}, {0, 1, 0}, {0, 2, 1.0}, {4, 2, 0}});
  EXPECT_NEAR(leg(2, *d3a, KRV_CNBEnums::kD3a), 2.0, 1e-12);
  EXPECT_NEAR(leg(1, *pline, KRV_CNBEnums::kE3), 1.0, 1e-12);  // twice the radius of segment 0
  EXPECT_NEAR(leg(1, *pline, KRV_CNBEnums::kE3, 2.0), 0.5, 1e-12);
  // Other legs of these shapes are measured as drawn.
  EXPECT_NEAR(leg(0, *e2, KRV_CNBEnums::kE2), 1.0 + kAdd, 1e-12);
}

// "25" measures its legs 3 and 4 on legs 0 and 2, later legs one back (so
// its leg 6 starts at the last vertex and measures back).
TEST_F(LegLengthTest, Shape25RenumbersItsLegs)
{
  const Pline pline = polyline({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}, {7, 3, 0}, {7, 8, 0}, {7, 15, 0}});
  const double legs[] = {1, 3, 6, 5, 7};
  const struct {
    int leg;
    double expected;
  } cases[] = {{0, legs[0]}, {2, legs[2]}, {3, legs[0]}, {4, legs[2]}, {5, legs[4]}, {6, legs[4]}};
  for (const auto& c : cases)
    EXPECT_NEAR(leg(c.leg, *pline, KRV_CNBEnums::k25), c.expected + kAdd, 1e-12) << c.leg;
  EXPECT_EQ(leg(7, *pline, KRV_CNBEnums::k25), 0.0);
}

// Spirals and 3D shapes need their bar view; without one nothing is measured.
TEST_F(LegLengthTest, SpiralsAndThreeDShapesWithoutViewGiveZero)
{
  const Pline pline = polyline({{0, 0, 0}, {2, 0, 0}});
  const double step = 0.01;
  for (Shape code : {KRV_CNBEnums::kE1, KRV_CNBEnums::k77, KRV_CNBEnums::kX3D})
    EXPECT_EQ(leg(0, *pline, code, 1.0, nullptr, &step), 0.0) << code;
}

// ---- dimension points

class DimPointsTest : public RcParamDbTest {
protected:
  // Calls with the caller's points preset to `preset`; answers the result.
  int points(int dim, int leg, Shape code, const AcDbPolyline& measure, const AcDbPolyline& other,
             const std::vector<AcGePoint3d>& points3d = {})
  {
    pts[0] = pts[1] = pts2[0] = pts2[1] = preset;
    bulge = presetBulge;
    return getPts4Dim(dim, leg, 0, code, pts, measure, pts2, other, 0.0, 0.0, 0.0, 0, 0.0, points3d, 0.0, bulge);
  }

  static void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, const std::string& what)
  {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
  }

  const AcGePoint3d preset{-99, -99, -99};
  const AcGeVector3d presetBulge{5, 5, 5};
  AcGePoint3d pts[2];
  AcGePoint3d pts2[2];
  AcGeVector3d bulge;
};

struct PairCase {
  int code;
  int dim;
  int leg;
  AcGePoint3d a;
  AcGePoint3d b;
};

// Stirrups, links and "25"/"46": each pair on the text polyline, and the
// same rule on the view's own polyline (here shifted by 10 in x).
TEST_F(DimPointsTest, StirrupRulesTakeCornersAndFeet)
{
  const AcGeVector3d shift(10, 0, 0);
  auto shifted = [&shift](const std::vector<Vertex>& v) {
    std::vector<Vertex> w = v;
    for (Vertex& p : w) p.x += shift.x;
    return polyline(w);
  };
  // B3: a stirrup leaning out at both tops.
  const std::vector<Vertex> b3 = {{1, 3, 0}, {0, 0, 0}, {4, 0, 0}, {5, 3, 0}};
  // C1 / C2: a hook standing up from the end of leg 0.
  const std::vector<Vertex> c = {{0, 0, 0}, {4, 0, 0}, {5, 2, 0}, {3, 5, 0}};
  // "25": two parallel legs joined by a slanted one.
  const std::vector<Vertex> s25 = {{0, 1, 0}, {0, 0, 0}, {4, 0, 0}, {6, 2, 0}, {6, 5, 0}};
  // C3 / "46": hooks at both ends of a base.
  const std::vector<Vertex> c3 = {{2, 2, 0}, {0, 0, 0}, {6, 0, 0}, {7, 3, 0}, {9, 3, 0}, {11, 5, 0}};
  const struct {
    const std::vector<Vertex>* shape;
    PairCase c;
  } cases[] = {
      {&b3, {2, 0, 1, {0, 0, 0}, {4, 0, 0}}},  // leg points
      {&b3, {2, 1, 1, {1, 3, 0}, {0, 3, 0}}},
      {&b3, {2, 2, 1, {0, 0, 0}, {0, 3, 0}}},
      {&b3, {2, 3, 1, {5, 3, 0}, {4, 3, 0}}},
      {&b3, {2, 5, 1, {5, 3, 0}, {4, 3, 0}}},
      {&c, {3, 1, 1, {4, 0, 0}, {5, 2, 0}}},
      {&c, {3, 2, 0, {4, 0, 0}, {5, 0, 0}}},
      {&c, {3, 3, 0, {5, 2, 0}, {5, 0, 0}}},
      {&c, {3, 4, 2, {5, 2, 0}, {3, 5, 0}}},
      {&c, {27, 2, 0, {4, 0, 0}, {5, 0, 0}}},
      {&c, {4, 2, 2, {5, 2, 0}, {3, 5, 0}}},
      {&c, {4, 3, 0, {4, 0, 0}, {5, 0, 0}}},
      {&c, {4, 4, 0, {5, 2, 0}, {5, 0, 0}}},
      {&c, {30, 5, 1, {4, 0, 0}, {5, 2, 0}}},
      {&s25, {29, 1, 1, {0, 0, 0}, {4, 0, 0}}},
      {&s25, {29, 3, 0, {0, 1, 0}, {0, 0, 0}}},
      {&s25, {29, 4, 0, {6, 2, 0}, {6, 0, 0}}},
      {&s25, {29, 5, 9, {6, 2, 0}, {6, 5, 0}}},  // the points of leg 3
      {&c3, {5, 4, 4, {9, 3, 0}, {11, 5, 0}}},
      {&c3, {5, 5, 0, {0, 0, 0}, {3, 3, 0}}},  // foot of vertex 2 on leg 0
      {&c3, {5, 6, 0, {6, 0, 0}, {3, 3, 0}}},
      {&c3, {5, 7, 0, {7, 3, 0}, {8, 2, 0}}},  // foot of vertex 3 on leg 4
      {&c3, {35, 8, 2, {9, 3, 0}, {8, 2, 0}}},
      {&c3, {35, 9, 2, {6, 0, 0}, {7, 3, 0}}},
      {&c3, {5, 10, 0, {9, 3, 0}, {8, 2, 0}}},
  };
  for (const auto& k : cases) {
    const std::string what = "code " + std::to_string(k.c.code) + " dim " + std::to_string(k.c.dim);
    const Pline measure = polyline(*k.shape);
    const Pline other = shifted(*k.shape);
    ASSERT_EQ(points(k.c.dim, k.c.leg, static_cast<Shape>(k.c.code), *measure, *other), 1) << what;
    expectPoint(pts[0], k.c.a, what + " pts[0]");
    expectPoint(pts[1], k.c.b, what + " pts[1]");
    expectPoint(pts2[0], k.c.a + shift, what + " pts2[0]");
    expectPoint(pts2[1], k.c.b + shift, what + " pts2[1]");
  }
  EXPECT_EQ(bulge, presetBulge);
}

// E2 measures its dimensions 2 and 3 from a vertex to the arc's centre,
// "12" and "13" to the tangents of their arc; the view's polyline is not
// asked (the pair is the same on both).
TEST_F(DimPointsTest, ArcShapesMeasureToCentreAndTangents)
{
  const Pline elsewhere = polyline({{50, 50, 0}, {60, 50, 0}});
  const Pline e2 = polyline({{0, 0, 0}, {0, 1, -1.0}, {2, 1, 0}, {2, 0, 0}});
  const Pline l = hookedL();
  const Pline u = uShape();
  const struct {
    const AcDbPolyline* shape;
    PairCase c;
  } cases[] = {
      {e2.get(), {7, 2, 0, {0, 0, 0}, {1, 1, 0}}},
      {e2.get(), {7, 3, 2, {2, 1, 0}, {1, 1, 0}}},
      {e2.get(), {7, 1, 2, {2, 1, 0}, {2, 0, 0}}},  // leg points
      {l.get(), {25, 0, 0, {0, 1.1, 0}, {0, 0, 0}}},
      {l.get(), {25, 1, 1, {0.1, 0, 0}, {0.1, 0.1, 0}}},
      {l.get(), {25, 2, 2, {0, 0, 0}, {0.9, 0, 0}}},
      {u.get(), {26, 0, 0, {0, 2, 0}, {0, -0.5, 0}}},
      {u.get(), {26, 1, 1, {0, -0.5, 0}, {1, -0.5, 0}}},
      {u.get(), {26, 2, 2, {1, -0.5, 0}, {1, 2, 0}}},
  };
  for (const auto& k : cases) {
    const std::string what = "code " + std::to_string(k.c.code) + " leg " + std::to_string(k.c.leg);
    ASSERT_EQ(points(k.c.dim, k.c.leg, static_cast<Shape>(k.c.code), *k.shape, *elsewhere), 1) << what;
    expectPoint(pts[0], k.c.a, what + " pts[0]");
    expectPoint(pts[1], k.c.b, what + " pts[1]");
    expectPoint(pts2[0], k.c.a, what + " pts2[0]");
    expectPoint(pts2[1], k.c.b, what + " pts2[1]");
  }

  // "12" whose segment 1 is straight takes vertex 3 and the arc of segment 2.
  const Pline late = polyline({{0, 2, 0}, {0, 1, 0}, {0, 0.1, kQuarter}, {0.1, 0, 0}});
  ASSERT_EQ(points(1, 1, KRV_CNBEnums::k12b, *late, *elsewhere), 1);
  expectPoint(pts[0], {0.1, 0, 0}, "12 late pts[0]");
  expectPoint(pts[1], {0.1, 0.1, 0}, "12 late pts[1]");
  // Other legs go by the default rule, which finds no vertex 4.
  EXPECT_EQ(points(3, 3, KRV_CNBEnums::k12b, *l, *elsewhere), 0);
  EXPECT_EQ(points(3, 3, KRV_CNBEnums::k13, *u, *elsewhere), 0);
}

TEST_F(DimPointsTest, ThreeDShapesTakeTheGivenPoints)
{
  const Pline empty = polyline({});
  const std::vector<AcGePoint3d> points3d = {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}};
  ASSERT_EQ(points(1, 1, KRV_CNBEnums::kX3D, *empty, *empty, points3d), 1);
  expectPoint(pts[0], points3d[1], "pts[0]");
  expectPoint(pts[1], points3d[2], "pts[1]");
  expectPoint(pts2[0], points3d[1], "pts2[0]");
  expectPoint(pts2[1], points3d[2], "pts2[1]");
  // No pair for a leg past the points: nothing is written.
  EXPECT_EQ(points(2, 2, KRV_CNBEnums::kX3D, *empty, *empty, points3d), 0);
  EXPECT_EQ(points(-1, -1, KRV_CNBEnums::kX3D, *empty, *empty, points3d), 0);
  expectPoint(pts[0], preset, "untouched");
}

TEST_F(DimPointsTest, DefaultRuleTakesTheLegAndTheArcBulge)
{
  const Pline elsewhere = polyline({{50, 50, 0}, {60, 50, 0}});
  // A straight leg, then a half circle below the chord (2, 0)-(4, 0).
  const Pline pline = polyline({{0, 0, 0}, {2, 0, 1.0}, {4, 0, 0}});
  ASSERT_EQ(points(0, 0, KRV_CNBEnums::kB1, *pline, *elsewhere), 1);
  expectPoint(pts[0], {0, 0, 0}, "straight pts[0]");
  expectPoint(pts[1], {2, 0, 0}, "straight pts[1]");
  expectPoint(pts2[1], {2, 0, 0}, "straight pts2[1]");
  EXPECT_EQ(bulge, presetBulge);

  ASSERT_EQ(points(1, 1, KRV_CNBEnums::kB1, *pline, *elsewhere), 1);
  expectPoint(pts[0], {2, 0, 0}, "arc pts[0]");
  expectPoint(pts[1], {4, 0, 0}, "arc pts[1]");
  EXPECT_NEAR(bulge.x, 0.0, 1e-12);
  EXPECT_NEAR(bulge.y, -1.0, 1e-12);
  // E3 leaves the bulge.
  ASSERT_EQ(points(1, 1, KRV_CNBEnums::kE3, *pline, *elsewhere), 1);
  EXPECT_EQ(bulge, presetBulge);

  // No vertex for the end of the leg: 0, and the points stay.
  EXPECT_EQ(points(2, 2, KRV_CNBEnums::kB1, *pline, *elsewhere), 0);
  expectPoint(pts[0], preset, "past the end pts[0]");
  expectPoint(pts2[0], preset, "past the end pts2[0]");
  EXPECT_EQ(points(-1, -1, KRV_CNBEnums::kB1, *pline, *elsewhere), 0);
}

// Spirals are drawn in the user coordinate system: with the UCS turned a
// quarter turn the bulge turns with it, and the points turn about the
// chord's midpoint.
TEST_F(DimPointsTest, SpiralBulgeFollowsTheUcs)
{
  const Pline elsewhere = polyline({{50, 50, 0}, {60, 50, 0}});
  const Pline pline = polyline({{2, 0, 1.0}, {4, 0, 0}});
  ASSERT_EQ(points(0, 0, KRV_CNBEnums::kE1, *pline, *elsewhere), 1);
  EXPECT_NEAR(bulge.y, -1.0, 1e-12);
  expectPoint(pts[0], {2, 0, 0}, "world UCS");

  ASSERT_EQ(db->setUcs(AcGePoint3d(7, 7, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  for (Shape code : {KRV_CNBEnums::kE1, KRV_CNBEnums::k77}) {
    ASSERT_EQ(points(0, 0, code, *pline, *elsewhere), 1);
    EXPECT_NEAR(bulge.x, 1.0, 1e-12) << code;
    EXPECT_NEAR(bulge.y, 0.0, 1e-12) << code;
    expectPoint(pts[0], {3, -1, 0}, "turned pts[0]");
    expectPoint(pts[1], {3, 1, 0}, "turned pts[1]");
    expectPoint(pts2[1], {3, 1, 0}, "turned pts2[1]");
  }
  // Other shapes stay in world coordinates.
  ASSERT_EQ(points(0, 0, KRV_CNBEnums::kNoShape, *pline, *elsewhere), 1);
  EXPECT_NEAR(bulge.y, -1.0, 1e-12);
  expectPoint(pts[0], {2, 0, 0}, "other shape");
}

}  // namespace
