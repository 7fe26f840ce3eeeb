// Schematic bending shapes: legs measured on the view, compressed into a
// ratio of at most 1 to 4, and the shape rebuilt by its builder.
#include "krvb_schematic.h"

#include "KRV_CRcBMViewTestSupport.h"

#include "ge/gepoly3d.h"

#include "BendingShapeTestSupport.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bendshape;

namespace {

// Origin of the rebuilt shapes, away from zero so that a shape left at its old place is noticed.
const AcGePoint3d O(5.0, 5.0, 0.0);

KRV_CNBEnums::ShapeForm form(int f) { return KRV_CNBEnums::ShapeForm(f); }

// 1 + 3 sqrt((c - 1) / (R - 1))
double squeezed(double c, double ratio) { return 1.0 + 3.0 * std::sqrt((c - 1.0) / (ratio - 1.0)); }

// The polyline about to be drawn: a copy of the view's corners.
void drawCopy(AcDbPolyline& poly, const std::vector<AcGePoint2d>& corners) { fillCorners(poly, corners); }

// A view whose own vertices are the corners.
void fillView(KRV_CRcBMView& view, const std::vector<AcGePoint2d>& corners)
{
  while (view.numVerts() > 0) view.removeVertexAt(0);
  // The corners are appended, so vertices the view already holds must be gone, or the indexes of
  // the corners would shift.
  fillCorners(view, corners);
}

// Views are made in a drawing of their own.
class BendingShapeSchematic : public BMViewDbTest {};

}  // namespace

TEST_F(BendingShapeSchematic, LegsAreCompressedOnASquareRootScale)
{
  struct Case {
    std::vector<double> legs;
    bool changed;
    std::vector<double> expected;
  };
  // Longest leg over shortest, about 13.33. The leg of 300 is twice the shortest, which gives 1 +
  // 3 sqrt(1 / 12.33) = 1.854.
  const double r = 2000.0 / 150.0;
  // The shortest leg becomes 1 and the longest 4. With 100, 200 and 1000 the ratio is 10, and the
  // middle leg becomes 1 + 3 sqrt(1 / 9) = 2. A ratio of 3.99 changes nothing, while exactly 4
  // already counts: 100 and 400 are replaced by 1 and 4.
  const std::vector<Case> cases = {
    {{100, 399}, false, {100, 399}},
    {{100, 400}, true, {1, 4}},
    {{100, 200, 1000}, true, {1, 2, 4}},
    {{2000, 300, 150}, true, {4, squeezed(2, r), 1}},
    {{150, 150, 600, 600}, true, {1, 1, 4, 4}},
    {{}, false, {}},
    // Coincident corners give no proportion: the legs stay.
    {{0, 500}, false, {0, 500}},
  };
  for (const Case& c : cases) {
    // The legs are compressed in place, so the call gets a copy and c.legs stays intact for the
    // messages.
    std::vector<double> legs = c.legs;
    EXPECT_EQ(krvCompressLegs(legs), c.changed) << ::testing::PrintToString(c.legs);
    ASSERT_EQ(legs.size(), c.expected.size());
    for (std::size_t i = 0; i < legs.size(); ++i)
      EXPECT_NEAR(legs[i], c.expected[i], 1e-12) << ::testing::PrintToString(c.legs) << " leg " << i;
  }
  // Ties the helper to a number worked out by hand, because the expected lists use the helper
  // itself.
  EXPECT_NEAR(squeezed(2, r), 1.854, 5e-4);
}

TEST_F(BendingShapeSchematic, ShapesRebuiltByTheirBuilders)
{
  struct Case {
    std::string name;
    int shapeForm;
    std::vector<AcGePoint2d> view;
    std::vector<Vtx> expected;  // relative to O
  };
  const double r = 2000.0 / 150.0;
  const double c1 = squeezed(2, r);
  // The expected coordinates are the compressed legs themselves. In A4 and 31 the leg of 500 is
  // five times the shortest at ratio 10, so it becomes 1 + 3 sqrt(4 / 9) = 3. In C1 the legs 2000,
  // 300 and 150 become 4, 1.854 and 1, which puts the last corner at (5.854, -1).
  const std::vector<Case> cases = {
    {"A2 legs 100 and 400", 18, {{0, 100}, {0, 0}, {400, 0}}, {{0, 1, 0}, {0, 0, 0}, {4, 0, 0}}},
    {"12 as A2", 24, {{0, 400}, {0, 0}, {100, 0}}, {{0, 4, 0}, {0, 0, 0}, {1, 0, 0}}},
    {"A3 legs 100, 200 and 1000", 19, {{0, 100}, {0, 0}, {200, 0}, {200, 1000}},
     {{0, 1, 0}, {0, 0, 0}, {2, 0, 0}, {2, 4, 0}}},
    {"21 as A3", 28, {{0, 1000}, {0, 0}, {100, 0}, {100, 100}}, {{0, 4, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
    {"A4", 20, {{100, 500}, {0, 500}, {0, 0}, {1000, 0}, {1000, 500}, {900, 500}},
     {{1, squeezed(5, 10), 0}, {0, squeezed(5, 10), 0}, {0, 0, 0}, {4, 0, 0}, {4, squeezed(5, 10), 0},
      {4 - 1, squeezed(5, 10), 0}}},
    {"31", 31, {{100, 500}, {0, 500}, {0, 0}, {1000, 0}, {1000, 500}},
     {{1, squeezed(5, 10), 0}, {0, squeezed(5, 10), 0}, {0, 0, 0}, {4, 0, 0}, {4, squeezed(5, 10), 0}}},
    {"C1 2000, 300 and 150", 3, {{0, 0}, {2000, 0}, {2300, -150}}, {{0, 0, 0}, {4, 0, 0}, {4 + c1, -1, 0}}},
    {"C2 as 26", 30, {{0, 0}, {2000, 0}, {2300, -150}, {2450, -150}},
     {{0, 0, 0}, {4, 0, 0}, {4 + c1, -1, 0}, {4 + c1 + 1, -1, 0}}},
    {"C3", 5, {{0, 0}, {2000, 0}, {2300, -150}, {2450, -150}, {2750, 0}, {4750, 0}},
     {{0, 0, 0}, {4, 0, 0}, {4 + c1, -1, 0}, {5 + c1, -1, 0}, {5 + 2 * c1, 0, 0}, {9 + 2 * c1, 0, 0}}},
  };
  for (const Case& c : cases) {
    KRV_CRcBMView view;
    fillView(view, c.view);
    AcDbPolyline poly;
    drawCopy(poly, c.view);
    // The legs come from the view and the result goes into poly, whose previous corners must all
    // be replaced: expectShape compares the number of vertices too.
    krvMakeSchematic(poly, view, form(c.shapeForm), O);
    expectShape(poly, c.expected, c.name, O.x, O.y, 1e-9);
  }
}

TEST_F(BendingShapeSchematic, PicturesThatStayAsTheyAre)
{
  struct Case {
    std::string name;
    int shapeForm;
    std::vector<AcGePoint2d> view;
  };
  // B1 has a ratio of 40 and still stays, so the shape form decides there and not the proportion.
  // A2 needs three corners for its two legs and C3 six for its five values; with fewer the picture
  // is left alone, although the legs present in the C3 row would be far enough apart to compress.
  const std::vector<Case> cases = {
    {"ratio below 4", 18, {{0, 100}, {0, 0}, {399, 0}}},
    {"B1 never", 0, {{0, 0}, {4000, 0}, {4000, 100}, {0, 100}, {0, 0}}},
    {"coincident corners", 18, {{0, 0}, {0, 0}, {400, 0}}},
    {"a single corner", 18, {{0, 0}}},
    {"A2 short of a leg", 18, {{0, 0}, {400, 0}}},
    {"C3 without its last leg", 5, {{0, 0}, {2000, 0}, {2300, -150}, {2450, -150}, {2750, 0}}},
  };
  for (const Case& c : cases) {
    KRV_CRcBMView view;
    fillView(view, c.view);
    AcDbPolyline poly;
    drawCopy(poly, c.view);
    // Taken before the call, which works on poly in place. These are world coordinates, so no
    // offset is passed below.
    const std::vector<Vtx> before = contents(poly);
    krvMakeSchematic(poly, view, form(c.shapeForm), O);
    expectShape(poly, before, c.name);
  }
}

TEST_F(BendingShapeSchematic, RebuiltInThePlaneOfThePolyline)
{
  // Seen from below: the arbitrary x axis of -Z is -X, its y turned from it
  // about the normal is +Y.
  KRV_CRcBMView view;
  fillView(view, {{0, 100}, {0, 0}, {400, 0}});
  AcDbPolyline poly;
  ASSERT_EQ(poly.setNormal(-AcGeVector3d::kZAxis), Acad::eOk);
  // The elevation counts along the normal, so 3 along -Z is the world height -3, the same as that
  // of the insertion point below.
  poly.setElevation(3.0);
  drawCopy(poly, {{0, 100}, {0, 0}, {400, 0}});
  krvMakeSchematic(poly, view, form(23), AcGePoint3d(5, 5, -3));
  EXPECT_TRUE(poly.normal().isEqualTo(-AcGeVector3d::kZAxis));
  EXPECT_DOUBLE_EQ(poly.elevation(), 3.0);
  ASSERT_EQ(poly.numVerts(), 3u);
  // Legs 100 and 400 become 1 and 4. The first runs along +Y from (5, 5) to (5, 6), the second
  // along -X from (5, 5) to (1, 5).
  const AcGePoint3d expected[3] = {{5, 6, -3}, {5, 5, -3}, {1, 5, -3}};
  for (unsigned int i = 0; i < 3; ++i) {
    AcGePoint3d p;
    ASSERT_EQ(poly.getPointAt(i, p), Acad::eOk);
    EXPECT_TRUE(p.isEqualTo(expected[i], AcGeTol())) << i << ": " << p.x << " " << p.y << " " << p.z;
  }
}

TEST_F(BendingShapeSchematic, RunAndRiseOfInclinedLegsAreDividedByTheSizeCorrection)
{
  KRV_CRcBMView crank;
  fillView(crank, {{0, 0}, {600, 800}, {1400, 800}, {2000, 800}, {2600, 1600}, {3000, 1600}});
  crank.setNmCorrect(2.0);
  // Along the inclined first leg the third corner lies 480 on and 640 off.
  struct Case {
    double (KRV_CRcBMView::*fn)(int) const;
    int index;
    double expected;
  };
  // The three functions give the same run and rise under different indexes: 2 and 3 for C1, 3 and
  // 4 for C2, 5 and 6 for C3. These are 480 / 2 = 240 and 640 / 2 = 320; the other indexes tried
  // here give 0.
  const std::vector<Case> cases = {
    {&KRV_CRcBMView::getLengthOfIndexC1, 2, 240}, {&KRV_CRcBMView::getLengthOfIndexC1, 3, 320},
    {&KRV_CRcBMView::getLengthOfIndexC1, 4, 0},   {&KRV_CRcBMView::getLengthOfIndexC1, 1, 0},
    {&KRV_CRcBMView::getLengthOfIndexC2, 3, 240}, {&KRV_CRcBMView::getLengthOfIndexC2, 4, 320},
    {&KRV_CRcBMView::getLengthOfIndexC2, 2, 0},   {&KRV_CRcBMView::getLengthOfIndexC3, 5, 240},
    {&KRV_CRcBMView::getLengthOfIndexC3, 6, 320}, {&KRV_CRcBMView::getLengthOfIndexC3, 3, 0},
  };
  // The parentheses around the member access are required, because a call binds tighter than the
  // .* operator.
  for (const Case& c : cases) EXPECT_NEAR((crank.*c.fn)(c.index), c.expected, 1e-9) << c.index;

  KRV_CRcBMView trapezoid;
  // The first leg leans inwards by 100, yet index 1 gives +50: unlike calcDimArrayB3, this
  // function returns the run without a sign. Index 2 is the height 200 / 2, index 3 the other run
  // 150 / 2, and the indexes 0 and 4 give 0.
  fillView(trapezoid, {{100, 200}, {0, 0}, {500, 0}, {650, 200}});
  trapezoid.setNmCorrect(2.0);
  EXPECT_NEAR(trapezoid.getLengthOfIndexB3(1), 50, 1e-9);
  EXPECT_NEAR(trapezoid.getLengthOfIndexB3(2), 100, 1e-9);
  EXPECT_NEAR(trapezoid.getLengthOfIndexB3(3), 75, 1e-9);
  EXPECT_EQ(trapezoid.getLengthOfIndexB3(0), 0.0);
  EXPECT_EQ(trapezoid.getLengthOfIndexB3(4), 0.0);

  // A view of a 3D bar measures the bar's corners, not its own vertices.
  KRV_CRcBMView bar3d;
  // The view's own vertices lie on one line, 1 apart. Measured by mistake, they would give a run
  // of 0.5 and a rise of 0.
  fillView(bar3d, {{0, 0}, {1, 0}, {2, 0}});
  AcGePoint3dArray corners;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 600, 800), AcGePoint3d(0, 1400, 800)})
    corners.append(p);
  // Assigning through the returned reference is what makes the view count as one of a 3D bar. The
  // bar lies in the y-z plane, so its z values must be used to get 240 and 320.
  bar3d.get3DBarDataNc() = AcGePolyline3d(corners);
  ASSERT_TRUE(bar3d.isA3DBar());
  bar3d.setNmCorrect(2.0);
  EXPECT_NEAR(bar3d.getLengthOfIndexC1(2), 240, 1e-9);
  EXPECT_NEAR(bar3d.getLengthOfIndexC1(3), 320, 1e-9);
}

TEST_F(BendingShapeSchematic, CrankedLegListsTakeTheCorrectedRunAndRise)
{
  // The straight parts are taken as they are, the run and the rise of the
  // inclined leg divided by the view's size correction.
  KRV_CRcBMView view;
  fillView(view, {{0, 0}, {2000, 0}, {2300, -150}, {2450, -150}});
  view.setNmCorrect(1.5);
  const std::vector<double> legs = krvSchematicLegs(view, form(4));
  // Only the two middle values are divided: 300 / 1.5 = 200 and 150 / 1.5 = 100, while 2000 and
  // the last 150 stay as measured.
  ASSERT_EQ(legs.size(), 4u);
  EXPECT_NEAR(legs[0], 2000, 1e-9);
  EXPECT_NEAR(legs[1], 200, 1e-9);
  EXPECT_NEAR(legs[2], 100, 1e-9);
  EXPECT_NEAR(legs[3], 150, 1e-9);
  // Form 0 yields no legs, and krvCompressLegs returns false for an empty list.
  EXPECT_TRUE(krvSchematicLegs(view, form(0)).empty());
}
