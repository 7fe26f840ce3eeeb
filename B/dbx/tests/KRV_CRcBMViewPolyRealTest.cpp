/*
 * Checks how the sharp corners of a view polyline are turned into fillets, by calcRealPoly() with
 * separate additions for the two faces and by makeSimpleRealPoly() with one radius taken from the
 * barmark. Source polylines are built from vertices with bulges, and results are compared either
 * vertex by vertex or through the radii of the arc segments. In these results a rounded corner
 * replaces one vertex by two tangent points, with the bulge of the fillet on the first of them.
 * The expected numbers rest on two relations: the tangent length is the radius times the tangent
 * of half the turning angle, and the bulge is the tangent of a quarter of it.
 */
#include "KRV_CRcBMViewTestSupport.h"

#include "ge/gearc3d.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A vertex with the bulge of the segment that starts there: positive turns counter-clockwise,
// negative clockwise, and 0 is a straight line.
struct Vx {
  double x, y, bulge;
};

void makePoly(const std::vector<Vx>& vxs, AcDbPolyline& poly)
{
  unsigned int i = 0;
  for (const Vx& v : vxs) poly.addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge);
}

template <class T>
AcArray<T> toArray(const std::vector<T>& values)
{
  AcArray<T> out;
  for (const T& v : values) out.append(v);
  return out;
}

const AcArray<double> kNoDoubles;
const AcArray<int> kNoInts;

std::vector<Vx> vertices(const AcDbPolyline& poly)
{
  std::vector<Vx> out;
  for (unsigned int i = 0; i < poly.numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0.0;
    poly.getPointAt(i, p);
    poly.getBulgeAt(i, b);
    out.push_back({p.x, p.y, b});
  }
  return out;
}

class BMViewPolyRealTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    // The view stays outside the database and belongs to the test. Its two points do not matter
    // for the results, because calcRealPoly() is given its source separately.
    view.reset(newView({{0, 0}, {1, 0}}));
  }

  std::vector<Vx> real(const std::vector<Vx>& src, double R, const std::vector<double>& own)
  {
    AcDbPolyline source;
    makePoly(src, source);
    AcDbPolyline target;
    target.addVertexAt(0, AcGePoint2d(99, 99));  // emptied first
    // The other face gets no additions and the reference flag is true, so only the list in own can
    // enlarge a radius. An empty list adds nothing.
    view->calcRealPoly(source, target, R, toArray(own), kNoDoubles, kNoInts, true);
    return vertices(target);
  }

  std::unique_ptr<KRV_CRcBMView> view;
};

void expectVertices(const std::vector<Vx>& got, const std::vector<Vx>& want)
{
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "vertex " << i;
    EXPECT_NEAR(got[i].bulge, want[i].bulge, 1e-9) << "vertex " << i;
  }
}

}  // namespace

TEST_F(BMViewPolyRealTest, CornersBetweenLinesBecomeFilletsOfTheRadiusPlusTheAddition)
{
  // The bulge of a fillet for a 90 degree turn, tan(22.5 degrees), about 0.414. It is negative for
  // a right turn.
  const double t8 = std::tan(kPi / 8);
  // An acute corner of 30 degrees is a turn of 150, so the tangent length is R * tan(75 degrees).
  // With R = 0.01 that is about 0.037, measured back along both legs.
  const double t75 = std::tan(75.0 * kPi / 180.0);
  const double c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
  struct Case {
    const char* name;
    std::vector<Vx> source;
    double R;
    std::vector<double> own;
    std::vector<Vx> want;
  };
  // With an addition of 0.04 the radius is 0.05, so the fillet starts at 0.95 instead of 0.99. The
  // last three cases are limits: a bulge of 0.0005 is kept but its corner is rounded as between
  // lines, a deviation of 0.005 over a length of 1 is not rounded, and both copies of a doubled
  // vertex are dropped.
  const std::vector<Case> cases = {
      {"two vertices", {{0, 0, 0}, {5, 0, 0}}, 1.0, {}, {{0, 0, 0}, {5, 0, 0}}},
      {"right turn", {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}}, 0.01, {}, {{0, 0, 0}, {0.99, 0, -t8}, {1, -0.01, 0}, {1, -1, 0}}},
      {"left turn", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.01, {}, {{0, 0, 0}, {0.99, 0, t8}, {1, 0.01, 0}, {1, 1, 0}}},
      {"addition of the face", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.01, {0.0, 0.04, 0.0},
       {{0, 0, 0}, {0.95, 0, t8}, {1, 0.05, 0}, {1, 1, 0}}},
      {"acute corner of 30 degrees",
       {{0, 0, 0}, {1, 0, 0}, {1 - c30, s30, 0}},
       0.01,
       {},
       {{0, 0, 0},
        {1 - 0.01 * t75, 0, std::tan(75.0 * kPi / 180.0 / 2)},
        {1 - 0.01 * t75 * c30, 0.01 * t75 * s30, 0},
        {1 - c30, s30, 0}}},
      {"flat arc counts as a line", {{0, 0, 0.0005}, {1, 0, 0}, {1, 1, 0}}, 0.01, {},
       {{0, 0, 0.0005}, {0.99, 0, t8}, {1, 0.01, 0}, {1, 1, 0}}},
      {"straight vertex is copied", {{0, 0, 0}, {1, 0, 0}, {2, 0.005, 0}}, 0.01, {},
       {{0, 0, 0}, {1, 0, 0}, {2, 0.005, 0}}},
      {"vertex next to a zero-length segment is dropped", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.01, {},
       {{0, 0, 0}, {1, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectVertices(real(c.source, c.R, c.own), c.want);
  }
}

TEST_F(BMViewPolyRealTest, TheTargetTakesTheViewsPlane)
{
  view->setElevation(2.5);
  AcDbPolyline source;
  makePoly({{0, 0, 0}, {1, 0, 0}}, source);
  AcDbPolyline target;
  // A differing start value, so that the check fails if the target merely keeps its own elevation.
  target.setElevation(7.0);
  view->calcRealPoly(source, target, 0.1, kNoDoubles, kNoDoubles, kNoInts, true);
  EXPECT_DOUBLE_EQ(target.elevation(), 2.5);
  EXPECT_TRUE(target.normal().isEqualTo(view->normal()));
}

// Line, arc, line, kinked at both ends: the arc is trimmed at both fillets
// and keeps exactly the angle between the two tangent points.
TEST_F(BMViewPolyRealTest, AnArcBetweenTwoKinkedLinesIsTrimmedAtBothEnds)
{
  // Both signs are run, so the arc lies once above and once below the chord and the kinks turn the
  // other way.
  for (double b : {-0.5, 0.5}) {
    SCOPED_TRACE(b);
    AcDbPolyline source;
    // The arc has a chord of 4 and a rise of 1, so its radius is 2.5. That leaves enough length
    // for a fillet of 0.5 at either end.
    makePoly({{-5, 0, 0}, {0, 0, b}, {4, 0, 0}, {9, 0, 0}}, source);
    AcGeCircArc3d original;
    source.getArcSegAt(1, original);
    AcDbPolyline target;
    view->calcRealPoly(source, target, 0.5, kNoDoubles, kNoDoubles, kNoInts, true);
    // Two ends and two tangent points per kink make six vertices. Segments 1 and 3 are the
    // fillets, and segment 2 is what remains of the arc.
    ASSERT_EQ(target.numVerts(), 6u);
    const std::vector<Vx> v = vertices(target);
    EXPECT_NEAR(v[1].y, 0.0, 1e-9);
    EXPECT_NEAR(v[4].y, 0.0, 1e-9);
    // The tangent points must lie on the lines themselves, short of the kinks at x = 0 and x = 4.
    EXPECT_GT(v[1].x, -5.0);
    EXPECT_LT(v[1].x, 0.0);
    EXPECT_GT(v[4].x, 4.0);
    const AcGePoint3d c = original.center();
    const AcGeVector3d a2 = AcGePoint3d(v[2].x, v[2].y, 0) - c;
    const AcGeVector3d a3 = AcGePoint3d(v[3].x, v[3].y, 0) - c;
    // The far fillet is found on the arc nudged by a 50000th of its radius.
    const double nudge = original.radius() / 50000.0;
    EXPECT_NEAR(a2.length(), original.radius(), 1e-9);
    // For the radius of 2.5 the nudge is 0.00005, so this end needs a wider tolerance than the
    // near one, which must lie on the original circle to 1e-9.
    EXPECT_NEAR(a3.length(), original.radius(), nudge * 1.01);
    const double left = a2.angleTo(a3);
    // The bulge is tested against the angle measured between the two new end points. A bulge
    // carried over from the untrimmed arc would make the segment leave the original circle.
    EXPECT_NEAR(std::fabs(v[2].bulge), std::tan(left / 4), 1e-5);
    EXPECT_EQ(v[2].bulge < 0, b < 0);
    // The fillets have the bending radius.
    AcGeCircArc3d fillet;
    ASSERT_EQ(target.getArcSegAt(1, fillet), Acad::eOk);
    EXPECT_NEAR(fillet.radius(), 0.5, 1e-6);
    ASSERT_EQ(target.getArcSegAt(3, fillet), Acad::eOk);
    EXPECT_NEAR(fillet.radius(), 0.5, 1e-6);
  }
}

// At an arc junction the face inside the turn takes the smaller addition,
// the other face the larger one.
TEST_F(BMViewPolyRealTest, FilletsAtArcJunctionsTakeTheAdditionOfTheirSide)
{
  // The entries follow the source vertices. Only 1 and 2 are junctions, so the ends hold 0, and
  // the four other values all differ so that a mix-up of vertex or face shows in the radius.
  const AcArray<double> own = toArray<double>({0.0, 0.2, 0.3, 0.0});
  const AcArray<double> other = toArray<double>({0.0, 0.7, 0.9, 0.0});
  const AcArray<int> swaps = toArray<int>({0, 0, 0, 0});
  for (double b : {-0.5, 0.5}) {
    for (bool reference : {true, false}) {
      SCOPED_TRACE(testing::Message() << b << " " << reference);
      AcDbPolyline source;
      makePoly({{-5, 0, 0}, {0, 0, b}, {4, 0, 0}, {9, 0, 0}}, source);
      AcDbPolyline target;
      view->calcRealPoly(source, target, 0.5, own, other, swaps, reference);
      ASSERT_EQ(target.numVerts(), 6u);
      AcGeCircArc3d first, last;
      ASSERT_EQ(target.getArcSegAt(1, first), Acad::eOk);
      ASSERT_EQ(target.getArcSegAt(3, last), Acad::eOk);
      // The reference face takes its own list, giving 0.5 + 0.2 = 0.7 here, and the other face the
      // second list, giving 0.5 + 0.7 = 1.2. The direction of the arc makes no difference to that.
      EXPECT_NEAR(first.radius(), 0.5 + (reference ? 0.2 : 0.7), 1e-6);
      EXPECT_NEAR(last.radius(), 0.5 + (reference ? 0.3 : 0.9), 1e-6);
    }
  }
}

TEST_F(BMViewPolyRealTest, TheSimpleRealLineRoundsEachCornerWithTheOuterRadius)
{
  KRV_CExGeoAdds geo;
  geo.m_StDiam = 12.0;
  auto* mark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
  // The outer radius is the bending radius plus one diameter, with the diameter converted from
  // millimetres. It is read before append() hands the barmark to the database.
  const double expected = mark->getDBR() + mark->getRealDiameter() / 1000.0;
  ASSERT_GT(expected, 0.0);
  // The middle leg is 10 long and carries a 90 degree fillet at both ends, each using up one
  // radius of its length. From 5 upwards the two would no longer fit.
  ASSERT_LT(expected, 5.0);
  std::unique_ptr<KRV_CRcBMView> bent(newView({{0, 0}, {10, 0}, {10, -10}, {20, -10}}));
  bent->setBarMarkId(append(mark));
  AcDbPolyline poly;
  makePoly({{0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {20, -10, 0}}, poly);
  // The polyline is rounded in place, while the view supplies the radius through its barmark.
  bent->makeSimpleRealPoly(poly);
  ASSERT_EQ(poly.numVerts(), 6u);
  // The corners turn right and then left, yet both get the same radius. This simple form does not
  // tell the inside of a bend from the outside.
  for (unsigned int seg : {1u, 3u}) {
    AcGeCircArc3d arc;
    ASSERT_EQ(poly.getArcSegAt(seg, arc), Acad::eOk) << seg;
    EXPECT_NEAR(arc.radius(), expected, 1e-9) << seg;
  }
}
