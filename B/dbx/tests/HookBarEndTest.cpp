// Hook bar ends: added lengths by the three length rules, the bend and leg
// they add in rounded, outline and schematic form, stirrup locks of closed
// bars, their dimension, comparisons and filing.
#include "BarEndTestParams.h"
#include "KRV_CBarEndAddDraw.h"
#include "KRV_CDimSpec.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CPolyChangerAcad.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"

#include "acadserialization.h"

#include "db/dbpline.h"
#include "ge/gearc2d.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace krv::serialization;

namespace {

using E = KRV_CBarEnd;
constexpr double kPi = 3.141592653589793;

// Vertices are inserted at indices counted from 0, so the polyline has to be empty: points it
// already had would end up behind the new ones.
void fill(AcDbPolyline& poly, std::initializer_list<AcGePoint2d> points)
{
  unsigned int i = 0;
  for (const AcGePoint2d& p : points) poly.addVertexAt(i++, p);
}

AcGePoint2d at(const AcDbPolyline& poly, unsigned int i)
{
  AcGePoint2d p;
  poly.getPointAt(i, p);
  return p;
}

// A bulge is the tangent of a quarter of the arc's included angle, positive when the arc runs
// counter-clockwise. A quarter turn therefore reads as tan(pi/8), about 0.414, a half turn as 1
// and a straight segment as 0.
double bulgeAt(const AcDbPolyline& poly, unsigned int i)
{
  double b = 0.0;
  poly.getBulgeAt(i, b);
  return b;
}

// The tolerance holds for x and y separately, not for the distance between the points.
void expectNear(const AcGePoint2d& p, const AcGePoint2d& q, double tol = 1e-9)
{
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
}

// The parallel hook is reached through the default branch and gets segment 1, the same one a
// default-constructed parallel hook has.
std::unique_ptr<KRV_CSingleBendHookBarEnd> make(E::HookType type, E::HookDir dir, double length)
{
  switch (type) {
    case E::kStandardHook: return std::make_unique<KRV_CStandardHookBarEnd>(dir, length);
    case E::kAngleHook: return std::make_unique<KRV_CAngleHookBarEnd>(dir, length);
    case E::k180Hook: return std::make_unique<KRV_C180HookBarEnd>(dir, length);
    default: return std::make_unique<KRV_CParallelHookBarEnd>(dir, length, 1);
  }
}

// The worked case: d = 10, dr = 12, a hook bending diameter of 0.04 m, s = 1,
// a hook of 10 diameters on the straight end of (0, 0)-(1, 0).
class HookBarEndTest : public ::testing::Test {
protected:
  // This polyline is the source geometry the hooks read. The polyline they change is a separate
  // one, so a test can build several hooks against the same untouched bar.
  void SetUp() override { fill(bar, {{0, 0}, {1, 0}}); }

  // The total is a result of building: addToPolyRounded works it out and the hook keeps it for
  // totalHookLength. A new polyline is made per call, because the one passed in comes back with
  // the hook's vertices in it.
  double roundedTotal(KRV_CBarEnd& hook)
  {
    AcDbPolyline poly;
    fill(poly, {{0, 0}, {1, 0}});
    KRV_CPolyChangerFrontAcad view(poly);
    hook.addToPolyRounded(view, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, false, nullptr, spec, E::kPlain);
    return hook.totalHookLength();
  }

  // No test uses this member by name; what was raised is read through the static
  // AssertionRecorder::raised().
  AssertionRecorder asserts;
  // Tests change the calculation type, the minimal length and the lock distances here. GoogleTest
  // constructs a new fixture for each test, so such a change does not reach the next one.
  TestBarEndParams par;
  KRV_CDimSpec spec;
  AcDbPolyline bar;
};

}  // namespace

// The leg is 10 diameters of 10 mm, 0.1 m. The bend's outer radius is 0.04 / 2 + 0.012 = 0.032 and
// its centre-line radius 0.026. Type 0 adds the centre-line arc less 0.032 to the leg: the
// 180-degree hook gives 0.1 + 0.026 * pi - 0.032 = 0.149681, the standard hook with its 135
// degrees 0.1 + 0.026 * 3 * pi / 4 - 0.032 = 0.129261.
TEST_F(HookBarEndTest, AddedLengthsOfTheWorkedCase)
{
  const struct {
    E::HookType type;
    double lengths[3];  // calculation types 0, 1, 2
  } cases[] = {{E::kAngleHook, {0.108841, 0.132, 0.13}},
               {E::k180Hook, {0.149681, 0.196, 0.194}},
               {E::kStandardHook, {0.129261, 0.158510, 0.151962}}};
  for (const auto& c : cases) {
    for (int type = 0; type < 3; ++type) {
      // The cast relies on the three calculation types having the enum values 0, 1 and 2, in the
      // order of the table's columns.
      par.calcType = static_cast<KRV_CBarEndParameters::HookLenCalcType>(type);
      auto hook = make(c.type, E::kLeft, 10.0);
      // Before the first build there is no added length, whatever user length the hook was given.
      EXPECT_EQ(hook->totalHookLength(), 0.0);
      EXPECT_NEAR(roundedTotal(*hook), c.lengths[type], 1e-6) << c.type << " " << type;
      EXPECT_EQ(hook->additionalBarLength(), hook->totalHookLength());
      // The user length stays in bar diameters; building does not convert it to metres.
      EXPECT_EQ(hook->userHookLength(), 10.0);
    }
  }
  // Type 0 on a straight end: the bend on the centre line less R/2.
  par.calcType = KRV_CBarEndParameters::kHookLenCalc0;
  // A user length of 0 leaves the bend alone: 0.026 * pi / 2 - 0.032 = 0.008841. That is the
  // amount by which the angle hook's type 0 entry in the table exceeds its leg of 0.1.
  KRV_CAngleHookBarEnd angle(E::kRight, 0.0);
  EXPECT_NEAR(roundedTotal(angle), (0.064 - 0.012) / 2 * kPi / 2 - 0.032, 1e-12);
}

// The leg's direction comes from a segment of the source bar and not from a fixed angle. The
// fixture's bar has one segment, number 0, so an L bar with a segment 1 is passed as the source
// instead.
TEST_F(HookBarEndTest, ParallelHookTakesTheDirectionOfItsSegment)
{
  // An L bar seen from its end at (0, 0): the hook leg parallel to segment 1
  // (pointing up) bends by 90 degrees.
  AcDbPolyline lbar;
  fill(lbar, {{0, 0}, {1, 0}, {1, 1}});
  // For the same quarter turn the angle hook gets 0.132 under this rule. The parallel hook's
  // correction depends on the tangent, which vanishes here, so 0.1 remains.
  par.calcType = KRV_CBarEndParameters::kHookLenCalc1;
  KRV_CParallelHookBarEnd hook(E::kLeft, 10.0, 1);
  AcDbPolyline poly;
  fill(poly, {{0, 0}, {1, 0}, {1, 1}});
  KRV_CPolyChangerFrontAcad view(poly);
  hook.addToPolyRounded(view, 10, 12, par, KRV_CPolyAccessorFrontAcad(lbar), 1.0, false, nullptr, spec, E::kPlain);
  // tan(pi/2 - pi/2) = 0: only the leg.
  EXPECT_NEAR(hook.totalHookLength(), 0.1, 1e-12);
  EXPECT_EQ(hook.parallelSegment(), 1u);
  par.calcType = KRV_CBarEndParameters::kHookLenCalcOld;
  // A new hook and a new polyline are needed, since the first polyline already carries a hook. The
  // expected length is the same 0.1 under this rule.
  KRV_CParallelHookBarEnd other(E::kLeft, 10.0, 1);
  AcDbPolyline poly2;
  fill(poly2, {{0, 0}, {1, 0}, {1, 1}});
  KRV_CPolyChangerFrontAcad view2(poly2);
  other.addToPolyRounded(view2, 10, 12, par, KRV_CPolyAccessorFrontAcad(lbar), 1.0, false, nullptr, spec,
                         E::kPlain);
  EXPECT_NEAR(other.totalHookLength(), 0.1, 1e-12);
}

// The bar's end vertex is replaced, not kept: it moves 0.032 inwards to the point where the bend
// starts, and the leg then runs down at x = 0, flush with the old bar end. Two vertices become
// four.
TEST_F(HookBarEndTest, AngleHookBendsAQuarterAndRunsItsLegAlongTheHookSide)
{
  AcDbPolyline poly;
  fill(poly, {{0, 0}, {1, 0}});
  KRV_CPolyChangerFrontAcad view(poly);
  KRV_CAngleHookBarEnd hook(E::kLeft, 10.0);
  hook.addToPolyRounded(view, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, false, nullptr, spec, E::kPlain);
  // Outward (-1, 0): the left is (0, -1); r = 0.032.
  ASSERT_EQ(poly.numVerts(), 4u);
  // The leg starts where the bend ends, at y = -0.032, and is 0.1 long, hence -0.132.
  expectNear(at(poly, 0), AcGePoint2d(0, -0.132));
  expectNear(at(poly, 1), AcGePoint2d(0, -0.032));
  expectNear(at(poly, 2), AcGePoint2d(0.032, 0));
  expectNear(at(poly, 3), AcGePoint2d(1, 0));
  EXPECT_NEAR(bulgeAt(poly, 0), 0.0, 1e-12);
  // The sign is negative because the polyline runs from the leg up into the bar, clockwise about
  // (0.032, -0.032).
  EXPECT_NEAR(bulgeAt(poly, 1), -std::tan(kPi / 8), 1e-12);

  // Mirrored and on the right: the same side again; a longer minimal
  // display length lengthens the leg only.
  par.minimalLength = 0.3;
  AcDbPolyline other;
  fill(other, {{0, 0}, {1, 0}});
  KRV_CPolyChangerFrontAcad otherView(other);
  // The right side together with the mirrored flag, the true in the call below, cancel out, so the
  // leg again points to -y.
  KRV_CAngleHookBarEnd mirrored(E::kRight, 10.0);
  mirrored.addToPolyRounded(otherView, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, true, nullptr, spec,
                            E::kPlain);
  // The minimal length of 0.3 takes the place of the 0.1 leg while the bend keeps its radius:
  // 0.032 + 0.3 = 0.332. The total stays as calculated, so what is drawn and what is added to the
  // bar may differ.
  expectNear(at(other, 0), AcGePoint2d(0, -0.332));
  EXPECT_NEAR(mirrored.totalHookLength(), hook.totalHookLength(), 1e-15);
}

// The back view counts from the bar's end, so the hook follows the last vertex, while the checks
// read the polyline in its own order. The bend's centre lies 0.032 inside the old end, so the half
// turn reaches x = 1 and no further.
TEST_F(HookBarEndTest, HooksAtTheBackViewBendTheBarsLastVertex)
{
  AcDbPolyline poly;
  fill(poly, {{0, 0}, {1, 0}});
  KRV_CPolyChangerBackAcad view(poly);
  KRV_C180HookBarEnd hook(E::kLeft, 10.0);
  hook.addToPolyRounded(view, 10, 12, par, KRV_CPolyAccessorBackAcad(bar), 1.0, false, nullptr, spec, E::kPlain);
  // From the end the outward direction is +x and the left +y: half a turn
  // about (0.968, 0.032), the leg back along the bar.
  ASSERT_EQ(poly.numVerts(), 4u);
  expectNear(at(poly, 0), AcGePoint2d(0, 0));
  expectNear(at(poly, 1), AcGePoint2d(0.968, 0));
  expectNear(at(poly, 2), AcGePoint2d(0.968, 0.064));
  expectNear(at(poly, 3), AcGePoint2d(0.868, 0.064));
  EXPECT_NEAR(std::fabs(bulgeAt(poly, 1)), 1.0, 1e-12);
  EXPECT_GT(bulgeAt(poly, 1), 0.0);  // counter-clockwise from the bar up and back
}

TEST_F(HookBarEndTest, OutlineBendsTheInnerEdgeWithTheHookBendingDiameter)
{
  // The radius of the quarter bend between vertices 1 and 2 of an edge.
  auto radius = [](const AcDbPolyline& edge) { return at(edge, 1).distanceTo(at(edge, 2)) / std::sqrt(2.0); };
  // The second edge lies once above and once below the first, so either argument has to be able to
  // be the inner one. The roles follow from the hook side and not from the order of the arguments.
  for (const double side : {0.012, -0.012}) {
    AcDbPolyline edge1, edge2;
    fill(edge1, {{0, 0}, {1, 0}});
    fill(edge2, {{0, side}, {1, side}});
    KRV_CPolyChangerFrontAcad v1(edge1), v2(edge2);
    KRV_CAngleHookBarEnd hook(E::kLeft, 10.0);
    hook.addToPolyOutline(v1, v2, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, false, nullptr, spec,
                          E::kPlain);
    ASSERT_EQ(edge1.numVerts(), 4u);
    ASSERT_EQ(edge2.numVerts(), 4u);
    // The hook side is -y: the edge above is the outer one.
    const AcDbPolyline& inner = side > 0 ? edge1 : edge2;
    const AcDbPolyline& outer = side > 0 ? edge2 : edge1;
    // The inner radius is half the bending diameter, 0.04 / 2 = 0.02; the outer one adds the
    // distance of 0.012 between the edges.
    EXPECT_NEAR(radius(inner), 0.02, 1e-9) << side;
    EXPECT_NEAR(radius(outer), 0.032, 1e-9) << side;
    // Both legs have the leg length and end on one line.
    EXPECT_NEAR(at(edge1, 0).distanceTo(at(edge1, 1)), 0.1, 1e-9);
    EXPECT_NEAR(at(edge2, 0).distanceTo(at(edge2, 1)), 0.1, 1e-9);
    // The bends share a centre, so the legs start level. With the second edge at 0.012, the inner
    // bend ends at 0 - 0.02 and the outer at 0.012 - 0.032, both -0.02, and both legs reach -0.12.
    EXPECT_NEAR(at(edge1, 0).y, at(edge2, 0).y, 1e-9);
    EXPECT_NEAR(hook.totalHookLength(), 0.108841, 1e-6);
  }
}

// The schematic form draws no arc and leaves the bar's end at (0, 0), where the rounded form moves
// it to the start of the bend. The hook's vertices are put in front of it.
TEST_F(HookBarEndTest, SchematicLegsShowTheAddedLength)
{
  // 180-degree hook: a short straight piece across the outer bend diameter, then the leg
  // back along the bar, max(L, total - R) long.
  AcDbPolyline poly;
  fill(poly, {{0, 0}, {1, 0}});
  KRV_CPolyChangerFrontAcad view(poly);
  KRV_C180HookBarEnd hook(E::kLeft, 10.0);
  hook.addToPolySchematic(view, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, false, nullptr, spec, E::kPlain);
  ASSERT_EQ(poly.numVerts(), 4u);
  const double total = hook.totalHookLength();
  EXPECT_NEAR(total, 0.149681, 1e-6);
  // The leg is 0.149681 - 0.064 = 0.085681 long, so the cross piece and the leg together show the
  // total.
  expectNear(at(poly, 0), AcGePoint2d(total - 0.064, -0.064));
  expectNear(at(poly, 1), AcGePoint2d(0, -0.064));
  expectNear(at(poly, 2), AcGePoint2d(0, 0));

  // Standard hook on the right: the leg leans back by 45 degrees.
  AcDbPolyline other;
  fill(other, {{0, 0}, {1, 0}});
  KRV_CPolyChangerFrontAcad otherView(other);
  KRV_CStandardHookBarEnd standard(E::kRight, 10.0);
  standard.addToPolySchematic(otherView, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, false, nullptr, spec,
                              E::kPlain);
  ASSERT_EQ(other.numVerts(), 3u);
  // At 45 degrees the leg covers the same distance in x and y: 0.129261 / 1.414214 = 0.0914. The
  // right side of the outward direction (-1, 0) is +y, so both coordinates are positive.
  const double l = standard.totalHookLength() / std::sqrt(2.0);
  expectNear(at(other, 0), AcGePoint2d(l, l));

  // A minimal display length above the added length.
  par.minimalLength = 0.5;
  AcDbPolyline third;
  fill(third, {{0, 0}, {1, 0}});
  KRV_CPolyChangerFrontAcad thirdView(third);
  KRV_CAngleHookBarEnd angle(E::kLeft, 10.0);
  angle.addToPolySchematic(thirdView, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, false, nullptr, spec,
                           E::kPlain);
  // The minimal length replaces the whole schematic leg of 0.108841. There is no bend radius to
  // add, as there was in the rounded form.
  expectNear(at(third, 0), AcGePoint2d(0, -0.5));
}

TEST_F(HookBarEndTest, ClosedBarsGetTheirStirrupLocks)
{
  AcDbPolyline square;
  // The square is closed by repeating its first point, so it has five vertices and its last
  // segment runs from (0, 1) down to (0, 0).
  fill(square, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  const KRV_CPolyAccessorFrontAcad squareBar(square);
  // The two lock distances differ so that the expected points show which of them a hook used.
  par.lockStandard = 0.05;
  par.lockAngle = 0.04;

  // Standard hooks: the lock point steps along the bar's closing segment.
  AcDbPolyline poly;
  fill(poly, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  KRV_CPolyChangerFrontAcad view(poly);
  KRV_CStandardHookBarEnd standard(E::kLeft, 10.0);
  standard.addToPolySchematic(view, 10, 12, par, squareBar, 1.0, false, nullptr, spec, E::kClosedStandardHooks);
  // Two vertices are added to the five: the leg's end and the lock point. The bar's corner stays
  // in place as vertex 2.
  ASSERT_EQ(poly.numVerts(), 7u);
  expectNear(at(poly, 1), AcGePoint2d(0, 0.05));
  expectNear(at(poly, 2), AcGePoint2d(0, 0));
  const AcGeVector2d leg = at(poly, 0) - at(poly, 1);
  // The lock step is part of the added length and not an extra: the leg gives up the 0.05 that the
  // step takes.
  EXPECT_NEAR(leg.length(), standard.totalHookLength() - 0.05, 1e-9);
  // Adding the unit vector to the origin turns it into a point that expectNear can compare.
  expectNear(AcGePoint2d::kOrigin + leg.normal(), AcGePoint2d(std::sqrt(0.5), -std::sqrt(0.5)));

  // Angle hooks: the end point moves into the bar by the lock distance.
  AcDbPolyline poly2;
  fill(poly2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  KRV_CPolyChangerFrontAcad view2(poly2);
  KRV_CAngleHookBarEnd angle(E::kLeft, 10.0);
  angle.addToPolySchematic(view2, 10, 12, par, squareBar, 1.0, false, nullptr, spec, E::kClosedAngleHooks);
  // One vertex is added, the leg's end. The lock moves the corner itself, from (0, 0) to (0.04,
  // 0), where the standard hook put a new point beside it.
  ASSERT_EQ(poly2.numVerts(), 6u);
  expectNear(at(poly2, 1), AcGePoint2d(0.04, 0));
  expectNear(at(poly2, 0), AcGePoint2d(0.04, -(angle.totalHookLength() - 0.04)));

  // Rounded: the whole bend shifts along the end segment.
  AcDbPolyline poly3;
  fill(poly3, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  KRV_CPolyChangerFrontAcad view3(poly3);
  KRV_CAngleHookBarEnd rounded(E::kLeft, 10.0);
  rounded.addToPolyRounded(view3, 10, 12, par, squareBar, 1.0, false, nullptr, spec, E::kClosedAngleHooks);
  // On a plain bar the bend runs from (0, -0.032) to (0.032, 0); both points move by 0.04 in x and
  // the radius stays the same.
  expectNear(at(poly3, 1), AcGePoint2d(0.04, -0.032));
  expectNear(at(poly3, 2), AcGePoint2d(0.072, 0));
}

TEST_F(HookBarEndTest, TheLegDimensionStandsBesideTheLegAndMovesAlongIt)
{
  KRV_CBarEndAddDraw draw(nullptr, nullptr, nullptr, 0, 1.0);
  KRV_CDimSpec shown;
  // The offset is held in the leg's own axes: 0.01 along the leg and 0.02 along its normal.
  shown.move(AcGeVector2d(0.01, 0.02));
  AcDbPolyline poly;
  fill(poly, {{0, 0}, {1, 0}});
  KRV_CPolyChangerFrontAcad view(poly);
  KRV_CAngleHookBarEnd hook(E::kLeft, 10.0);
  hook.addToPolyRounded(view, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, false, &draw, shown, E::kPlain);
  ASSERT_EQ(draw.labels().size(), 1u);
  const auto* dim = dynamic_cast<const KRV_CBarEndDimData*>(draw.labels().front().get());
  ASSERT_NE(dim, nullptr);
  // The dimension states the added length of 0.108841, not the 0.1 of the leg it stands beside.
  EXPECT_EQ(dim->value(), hook.totalHookLength());
  // The leg runs down from (0, -0.032); its normal points out of the bar.
  EXPECT_TRUE(dim->position().isEqualTo(AcGePoint3d(-0.02, -0.092, 0)));
  EXPECT_TRUE(dim->direction().isEqualTo(AcGeVector3d(0, -0.1, 0)));
  EXPECT_TRUE(dim->offset().isEqualTo(AcGeVector3d(-0.1, 0, 0)));
  EXPECT_EQ(hook.numberOfDims(shown), 1u);

  // Hidden: no dimension, none counted, none moved.
  KRV_CDimSpec hidden;
  hidden.show(false);
  AcDbPolyline again;
  fill(again, {{0, 0}, {1, 0}});
  KRV_CPolyChangerFrontAcad againView(again);
  hook.addToPolyRounded(againView, 10, 12, par, KRV_CPolyAccessorFrontAcad(bar), 1.0, false, &draw, hidden,
                        E::kPlain);
  // The same draw object is used as before, so a count of 1 means that the hidden dimension added
  // nothing to the first.
  EXPECT_EQ(draw.labels().size(), 1u);
  EXPECT_EQ(hook.numberOfDims(hidden), 0u);
  // The counter equals the wanted index, so a shown dimension would be moved here. The hidden one
  // neither matches nor advances the counter.
  std::size_t counter = 3;
  hook.moveDim(hidden, 3, counter, AcGeVector2d(2, 3), KRV_CPolyAccessorFrontAcad(bar), par, 10, 12, 1.0, false);
  EXPECT_EQ(counter, 3u);

  // Moving: the displacement along the leg (0, -1) and its normal (-1, 0).
  KRV_CDimSpec moved;
  // The counter runs over the dimensions and is compared before it is advanced. With index 1
  // wanted, the first call meets number 0, passes it by and sets the counter to 1; the second call
  // meets number 1 and moves it.
  counter = 0;
  hook.moveDim(moved, 1, counter, AcGeVector2d(2, 3), KRV_CPolyAccessorFrontAcad(bar), par, 10, 12, 1.0, false);
  EXPECT_EQ(counter, 1u);
  EXPECT_TRUE(moved.offset().isEqualTo(AcGeVector2d(0, 0)));
  hook.moveDim(moved, 1, counter, AcGeVector2d(2, 3), KRV_CPolyAccessorFrontAcad(bar), par, 10, 12, 1.0, false);
  EXPECT_EQ(counter, 2u);
  // The displacement (2, 3) is projected on the leg and on its normal: (2, 3) * (0, -1) = -3 and
  // (2, 3) * (-1, 0) = -2.
  EXPECT_TRUE(moved.offset().isEqualTo(AcGeVector2d(-3, -2)));
}

TEST_F(HookBarEndTest, TooShortPolylinesGetNothing)
{
  AcDbPolyline poly;
  fill(poly, {{0, 0}});
  KRV_CPolyChangerFrontAcad view(poly);
  KRV_CAngleHookBarEnd hook(E::kLeft, 10.0);
  // The polyline serves as target and as source bar, so both have the single vertex.
  hook.addToPolyRounded(view, 10, 12, par, view, 1.0, false, nullptr, spec, E::kPlain);
  hook.addToPolySchematic(view, 10, 12, par, view, 1.0, false, nullptr, spec, E::kPlain);
  EXPECT_EQ(poly.numVerts(), 1u);
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"poly.count() >= 2");
  // The two entries differ in their recorded line: the rounded and the schematic build each raise
  // an assertion of their own. Moving either assertion to another line changes the number expected
  // here.
  EXPECT_EQ(AssertionRecorder::raised()[0].line, 160);
  EXPECT_EQ(AssertionRecorder::raised()[1].line, 305);
}

TEST_F(HookBarEndTest, ComparisonsByClassSideAndLength)
{
  const KRV_CStandardHookBarEnd standard(E::kLeft, 10.0);
  // Lengths compare with a tolerance: a difference of 0.0005 counts as equal, one of 0.002 does
  // not.
  EXPECT_TRUE(standard == KRV_CStandardHookBarEnd(E::kLeft, 10.0005));
  EXPECT_FALSE(standard != KRV_CStandardHookBarEnd(E::kLeft, 10.0005));
  EXPECT_FALSE(standard == KRV_CStandardHookBarEnd(E::kLeft, 10.002));
  EXPECT_TRUE(standard != KRV_CStandardHookBarEnd(E::kLeft, 10.002));
  EXPECT_FALSE(standard == KRV_CStandardHookBarEnd(E::kRight, 10.0));
  EXPECT_FALSE(standard == KRV_CAngleHookBarEnd(E::kLeft, 10.0));
  EXPECT_TRUE(standard != KRV_CAngleHookBarEnd(E::kLeft, 10.0));
  // The opposite side is not enough for equalOtherside; the class has to match as well.
  EXPECT_FALSE(standard.equalOtherside(KRV_CAngleHookBarEnd(E::kRight, 10.0)));

  const KRV_C180HookBarEnd half(E::kLeft, 8.0);
  EXPECT_TRUE(half.equalOtherside(KRV_C180HookBarEnd(E::kRight, 8.0)));
  EXPECT_FALSE(half.equalOtherside(KRV_C180HookBarEnd(E::kLeft, 8.0)));

  const KRV_CParallelHookBarEnd parallel(E::kLeft, 8.0, 2);
  EXPECT_FALSE(parallel == KRV_CParallelHookBarEnd(E::kLeft, 8.0, 3));
  EXPECT_TRUE(parallel != KRV_CParallelHookBarEnd(E::kLeft, 8.0, 3));
  EXPECT_TRUE(parallel == KRV_CParallelHookBarEnd(E::kLeft, 8.0, 2));
  // Equality looks at the parallel segment, but equalOtherside does not: segments 2 and 3 still
  // match.
  EXPECT_TRUE(parallel.equalOtherside(KRV_CParallelHookBarEnd(E::kRight, 8.0, 3)));

  // Clones are equal and keep what the last build found.
  KRV_CAngleHookBarEnd built(E::kRight, 10.0);
  EXPECT_NEAR(roundedTotal(built), 0.108841, 1e-6);
  const std::unique_ptr<KRV_CBarEnd> copy = built.clone();
  EXPECT_TRUE(*copy == built);
  EXPECT_EQ(copy->totalHookLength(), built.totalHookLength());
  EXPECT_EQ(copy->classname(), "KRV_CAngleHookBarEnd");

  // Side edits.
  built.switchHookSide();
  // The outputs start with values other than the expected ones, so they show that hookParameters
  // writes them.
  E::HookDir dir = E::kRight;
  double length = 0.0;
  built.hookParameters(dir, length);
  EXPECT_EQ(dir, E::kLeft);
  EXPECT_EQ(length, 10.0);
  built.changeHookDirection(E::kRight);
  built.changeHookLength(12.0);
  built.hookParameters(dir, length);
  EXPECT_EQ(dir, E::kRight);
  EXPECT_EQ(length, 12.0);
}

TEST_F(HookBarEndTest, AnswersOfEveryHook)
{
  const struct {
    E::HookType type;
    const char* name;
  } cases[] = {{E::kStandardHook, "KRV_CStandardHookBarEnd"},
               {E::kAngleHook, "KRV_CAngleHookBarEnd"},
               {E::k180Hook, "KRV_C180HookBarEnd"},
               {E::kParallelHook, "KRV_CParallelHookBarEnd"}};
  for (const auto& c : cases) {
    const auto hook = make(c.type, E::kLeft, 5.0);
    EXPECT_EQ(hook->hookType(), c.type);
    EXPECT_EQ(hook->classname(), c.name);
    EXPECT_TRUE(hook->isHook());
    EXPECT_FALSE(hook->isFree() || hook->isCoupler());
    EXPECT_EQ(hook->couplerType(), E::kNoCoupler);
    EXPECT_EQ(hook->identifier(), "");
    EXPECT_TRUE(hook->blockId().isNull());
    // The arguments start non-empty because a hook has to clear them, not leave them as the caller
    // passed them.
    std::wstring a = L"a", b = L"b", t = L"c";
    bool leader = true;
    hook->couplerParameters(a, b, t, leader);
    EXPECT_TRUE(a.empty() && b.empty() && t.empty() && !leader);
    AcGePoint3d point(1, 2, 3);
    double angle = 4.0;
    hook->getDefaultTextValues(KRV_CPolyAccessorFrontAcad(bar), point, angle);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d::kOrigin));
    EXPECT_EQ(angle, 0.0);
  }
  EXPECT_EQ(KRV_CParallelHookBarEnd().parallelSegment(), 1u);
}

TEST_F(HookBarEndTest, FilingThroughDwgAndDxf)
{
  KRV_CParallelHookBarEnd parallel(E::kRight, 12.5, 4);
  // Both calls build the same hook, so the second has to replace the first total and not add to
  // it. Segment 4 does not exist in the one-segment bar; the check for raised assertions at the
  // end of the test covers these builds too.
  EXPECT_NEAR(roundedTotal(parallel), roundedTotal(parallel), 0.0);
  KRV_CAngleHookBarEnd angle(E::kLeft, 7.0);

  plat::MemoryDwgFiler dwg;
  {
    AcadDWGIOutArchive out(dwg);
    parallel.writeData(out);
    angle.writeData(out);
  }
  dwg.rewind();
  KRV_CParallelHookBarEnd readParallel;
  // Built with another side and length than the filed hook, so equality shows that both were read.
  KRV_CAngleHookBarEnd readAngle(E::kRight, 1.0);
  {
    AcadDWGIInArchive in(dwg);
    // The hooks are read in the order they were written, as the data is taken by position.
    readParallel.readData(in, 1200);
    readAngle.readData(in, 1105);
  }
  EXPECT_TRUE(readParallel == parallel);
  EXPECT_EQ(readParallel.parallelSegment(), 4u);
  // The total is a build result and is not filed: it reads 0 until the next build, and equality
  // does not look at it.
  EXPECT_EQ(readParallel.totalHookLength(), 0.0);
  EXPECT_TRUE(readAngle == angle);

  plat::MemoryDxfFiler dxf;
  {
    AcadDXFIOutArchive out(dxf);
    parallel.writeData(out);
  }
  ASSERT_EQ(dxf.items().size(), 3u);
  // The side is filed as a 32-bit integer, the length as a double and the parallel segment as a
  // 64-bit integer, in this order.
  EXPECT_EQ(dxf.items()[0].code, 90);
  EXPECT_EQ(dxf.items()[1].code, 40);
  EXPECT_EQ(dxf.items()[2].code, 160);
  dxf.rewindFiler();
  KRV_CParallelHookBarEnd fromDxf;
  {
    AcadDXFIInArchive in(dxf);
    fromDxf.readData(in, 1200);
  }
  EXPECT_TRUE(fromDxf == parallel);

  // A stored side other than 0 is the right side.
  plat::MemoryDwgFiler odd;
  odd.writeInt32(7);
  odd.writeDouble(3.0);
  odd.rewind();
  KRV_CStandardHookBarEnd standard;
  {
    AcadDWGIInArchive in(odd);
    standard.readData(in, 1200);
  }
  // Starts as left, so the result shows that the stored 7 was turned into the right side.
  E::HookDir dir = E::kLeft;
  double length = 0.0;
  standard.hookParameters(dir, length);
  EXPECT_EQ(dir, E::kRight);
  EXPECT_EQ(length, 3.0);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(HookBarEndTest, OnACurvedEndTheBendLeavesTheArcWhereItsCircleTouches)
{
  const double b = 0.2;
  // With the flag false the bulge is the tangent of a quarter of the angle, as polylines store it.
  // For a chord of 1 and a bulge of 0.2 the radius is 1.04 / 0.8 = 1.3 and the centre (0.5, 1.2),
  // above the chord.
  const AcGeCircArc2d arc(AcGePoint2d(0, 0), AcGePoint2d(1, 0), b, Adesk::kFalse);
  const double r = 0.032;
  for (const E::HookDir dir : {E::kLeft, E::kRight}) {
    AcDbPolyline poly;
    fill(poly, {{0, 0}, {1, 0}});
    poly.setBulgeAt(0, b);
    KRV_CPolyChangerFrontAcad view(poly);
    KRV_CAngleHookBarEnd hook(dir, 10.0);
    // The curved polyline is its own source bar, since the fixture's bar is straight.
    hook.addToPolyRounded(view, 10, 12, par, view, 1.0, false, nullptr, spec, E::kPlain);
    ASSERT_EQ(poly.numVerts(), 4u);
    const AcGePoint2d E1 = at(poly, 1), T = at(poly, 2);
    // T lies on the bar's arc, which keeps its centre.
    EXPECT_NEAR(T.distanceTo(arc.center()), arc.radius(), 1e-9) << dir;
    const AcGeCircArc2d rest(T, AcGePoint2d(1, 0), bulgeAt(poly, 2), Adesk::kFalse);
    // The remaining arc is shorter, so its bulge has to be worked out anew: 0.2 kept on a shorter
    // chord would give a smaller radius and another centre.
    expectNear(rest.center(), arc.center(), 1e-9);
    // The bend has the radius r and its circle touches the bar's circle
    // at T: from inside on the centre's side, from outside on the other.
    const AcGeCircArc2d bend(E1, T, bulgeAt(poly, 1), Adesk::kFalse);
    EXPECT_NEAR(bend.radius(), r, 1e-9) << dir;
    const double centres = bend.center().distanceTo(arc.center());
    // Seen outwards from the bar's start, the right is +y, the centre's side. The centres are then
    // 1.3 - 0.032 = 1.268 apart, and 1.332 for a hook on the left.
    EXPECT_NEAR(centres, dir == E::kRight ? arc.radius() - r : arc.radius() + r, 1e-9) << dir;
    EXPECT_NEAR(at(poly, 0).distanceTo(E1), 0.1, 1e-9) << dir;
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
