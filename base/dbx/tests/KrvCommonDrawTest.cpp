/*
 * Checks the functions that draw circles, polygons, polylines and texts, with an optional filled
 * mask laid underneath. A test sets traits on a recorder's draw object, calls the function and
 * reads the display list. Its entries keep the drawing order and the traits in force at the time,
 * which shows that the mask comes first and that fill and colour are put back before the shape
 * follows. Plotting, dragging and exploding are options of the recorder and select the branch
 * under test.
 */
#include "BaseTestSupport.h"

#include "krvcommondraw.h"

#include "ap/settings.h"
#include "db/dbpline.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"

#include <cmath>

namespace {

using plat::gi::Arc;
using plat::gi::Polyline;
using plat::gi::Text;

const double kPi = 3.141592653589793;

void expectNear(const AcGePoint3d& p, const AcGePoint3d& q, double tol = 1e-9)
{
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

// Only an explicit RGB white counts; a colour given by index is rejected even if it shows as
// white.
bool isWhite(const plat::gi::Traits& t)
{
  return t.color.isByColor() && t.color.red() == 255 && t.color.green() == 255 && t.color.blue() == 255;
}

}  // namespace

class KrvCommonDrawTest : public BaseDbTest {
protected:
  // The default viewport in the list is what makes viewportDraw(0) usable; the world draw is
  // available as well.
  std::unique_ptr<plat::gi::Recorder> recorder(AcGiRegenType regen = kAcGiStandardDisplay, bool plot = false,
                                               bool dragging = false)
  {
    plat::gi::RecorderOptions o;
    o.database = db;
    o.regenType = regen;
    o.plotGeneration = plot;
    o.dragging = dragging;
    return std::make_unique<plat::gi::Recorder>(o, std::vector<plat::gi::ViewportSpec>{plat::gi::ViewportSpec()});
  }
};

TEST_F(KrvCommonDrawTest, CircleOnScreenIsTheHostCircle)
{
  // On screen a filled circle remains one host primitive with the caller's fill type; only a plot
  // splits it. The sweep is compared by its absolute value because its direction does not matter
  // here.
  for (const AcGiFillType fill : {kAcGiFillNever, kAcGiFillAlways}) {
    auto rec = recorder();
    rec->worldDraw().subEntityTraits().setFillType(fill);
    krv_CommonDrawCircle(&rec->viewportDraw(0), AcGePoint3d(1, 2, 0), 3.0, AcGeVector3d::kZAxis);
    const auto& list = rec->displayList();
    ASSERT_EQ(list.size(), 1u);
    const auto& arc = std::get<Arc>(list[0].primitive);
    expectNear(arc.center, AcGePoint3d(1, 2, 0));
    EXPECT_NEAR(arc.major.length(), 3.0, 1e-12);
    EXPECT_NEAR(std::fabs(arc.sweep), 2 * kPi, 1e-12);
    EXPECT_EQ(list[0].traits.fill, fill);
  }
}

TEST_F(KrvCommonDrawTest, PolygonBackgroundGoesFirstAndTraitsComeBack)
{
  // The product name decides where the mask colour is taken from, so it is fixed before anything
  // is drawn.
  acdbHostApplicationServices()->setProduct(L"CadHost");
  const AcGePoint3d square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  auto rec = recorder();
  AcGiWorldDraw& wd = rec->worldDraw();
  wd.subEntityTraits().setColor(3);
  wd.subEntityTraits().setFillType(kAcGiFillNever);
  krv_CommonDrawPolygon(&wd, 4, square, true);
  const auto& list = rec->displayList();
  ASSERT_EQ(list.size(), 2u);
  // The mask: filled in the colour of the view's background (this host
  // has no view window, so a default colour).
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  EXPECT_EQ(list[0].traits.color.color(), AcCmEntityColor(AcCmColor()).color());
  EXPECT_EQ(std::get<Polyline>(list[0].primitive).points.size(), 4u);
  EXPECT_EQ(list[1].traits.fill, kAcGiFillNever);
  EXPECT_TRUE(list[1].traits.color.isByACI());
  EXPECT_EQ(list[1].traits.color.colorIndex(), 3);
  EXPECT_TRUE(std::get<Polyline>(list[1].primitive).closed);

  // No mask while dragging, none without the flag.
  auto dragging = recorder(kAcGiStandardDisplay, false, true);
  krv_CommonDrawPolygon(&dragging->worldDraw(), 4, square, true);
  EXPECT_EQ(dragging->displayList().size(), 1u);
  // wd still carries colour 3 and no fill from above; clearing the recorder empties only the list
  // that is counted.
  rec->clear();
  krv_CommonDrawPolygon(&wd, 4, square, false);
  EXPECT_EQ(rec->displayList().size(), 1u);
}

TEST_F(KrvCommonDrawTest, ClosedPolylineMaskLiesOutsideByTheMargin)
{
  // A straight edge along the x axis and a half circle of radius 5 above it.
  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  // The bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle. Being
  // positive it runs counter-clockwise from (10,0) over (5,5) back to (0,0), which puts the
  // outside of the shape below the edge and above the arc.
  pline.addVertexAt(1, AcGePoint2d(10, 0), 1.0);
  pline.setClosed(true);
  const double margin = 0.5;
  auto rec = recorder(kAcGiStandardDisplay, true);
  // The count of three is one mask, one line and one arc. Marker 7 is the first segment's, and the
  // next segment gets 8.
  EXPECT_EQ(krv_CommonDrawPline(&rec->viewportDraw(0), pline, 7, true, margin), 1);
  const auto& list = rec->displayList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(isWhite(list[0].traits));  // a plot masks in white
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  const auto& outline = std::get<Polyline>(list[0].primitive).points;
  // Two points of the edge, ten samples of the arc.
  ASSERT_EQ(outline.size(), 12u);
  // Below the edge is outside, so both ends move straight down by the margin, from y = 0 to y =
  // -0.5.
  expectNear(outline[0], AcGePoint3d(0, -margin, 0));
  expectNear(outline[1], AcGePoint3d(10, -margin, 0));
  const AcGePoint3d centre(5, 0, 0);
  // The samples lie the margin and more beyond the arc, the chords between
  // them outside it.
  for (std::size_t i = 2; i < outline.size(); ++i) {
    EXPECT_GE(outline[i].distanceTo(centre), 5.0 + margin) << i;
    EXPECT_GE(outline[i].y, -1e-12) << i;
  }
  // Ten samples make nine chords, about 20 degrees each if evenly spaced. A chord's middle then
  // lies at cos 10 degrees, roughly 0.985 of the sample radius: 5.5 gives 5.42, above the limit of
  // 5.25. The bound i + 1 leaves out the step back to the straight edge.
  for (std::size_t i = 2; i + 1 < outline.size(); ++i) {
    const AcGePoint3d middle = outline[i] + (outline[i + 1] - outline[i]) * 0.5;
    EXPECT_GT(middle.distanceTo(centre), 5.0 + margin / 2) << i;
  }
  // Then the polyline itself with its markers, in the traits of before.
  EXPECT_EQ(list[1].traits.marker, 7);
  EXPECT_EQ(list[2].traits.marker, 8);
  EXPECT_EQ(list[1].traits.fill, kAcGiFillNever);
  EXPECT_FALSE(isWhite(list[1].traits));

  // An open polyline gets no mask.
  pline.setClosed(false);
  rec->clear();
  krv_CommonDrawPline(&rec->worldDraw(), pline, -1, true, margin);
  ASSERT_EQ(rec->displayList().size(), 1u);
  EXPECT_EQ(std::get<Polyline>(rec->displayList()[0].primitive).points.size(), 2u);
}

TEST_F(KrvCommonDrawTest, CircleOfTwoArcsHasNoDoubledPoints)
{
  // Two half circles of radius 2, each starting where the other ends.
  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
  pline.addVertexAt(1, AcGePoint2d(4, 0), 1.0);
  pline.setClosed(true);
  auto rec = recorder(kAcGiStandardDisplay, true);
  krv_CommonDrawPline(&rec->worldDraw(), pline, -1, true, 0.1);
  const auto& outline = std::get<Polyline>(rec->displayList()[0].primitive).points;
  // Ten samples per arc, the shared ends once each.
  ASSERT_EQ(outline.size(), 18u);
  for (std::size_t i = 0; i < outline.size(); ++i)
    EXPECT_GT(outline[i].distanceTo(outline[(i + 1) % outline.size()]), 1e-6) << i;
}

TEST_F(KrvCommonDrawTest, TextAndItsMask)
{
  AcGiTextStyle style;
  style.setTextSize(2.0);
  // The leading blanks take up width but show nothing. The mask has to start at the first visible
  // letter, so its left edge moves right by the difference of the two widths.
  const wchar_t* text = L"   AB";
  const AcGePoint2d full = style.extents(text, Adesk::kTrue, -1, Adesk::kFalse);
  const AcGePoint2d visible = style.extents(L"AB", Adesk::kTrue, -1, Adesk::kFalse);
  ASSERT_GT(full.x, visible.x);
  const double m = 0.25;
  const AcGePoint3d pos(10, 20, 0);

  auto rec = recorder();
  EXPECT_EQ(krv_CommonDrawText(&rec->worldDraw(), pos, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, text, -1, 0,
                               style, true, m),
            0);
  const auto& list = rec->displayList();
  ASSERT_EQ(list.size(), 2u);
  const auto& mask = std::get<Polyline>(list[0].primitive).points;
  // The outline is closed by repeating the first corner: top left, top right, bottom right, bottom
  // left, top left. With the text at (10,20) and a margin of 0.25 the bottom lies at y = 19.75.
  ASSERT_EQ(mask.size(), 5u);
  const double shift = full.x - visible.x;
  expectNear(mask[0], AcGePoint3d(10 - m + shift, 20 + full.y + m, 0));
  expectNear(mask[1], AcGePoint3d(10 + full.x + m, 20 + full.y + m, 0));
  expectNear(mask[2], AcGePoint3d(10 + full.x + m, 20 - m, 0));
  expectNear(mask[3], AcGePoint3d(10 - m + shift, 20 - m, 0));
  expectNear(mask[4], mask[0]);
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  EXPECT_EQ(std::get<Text>(list[1].primitive).text, L"   AB");
  EXPECT_EQ(list[1].traits.fill, kAcGiFillNever);

  // An empty text: nothing while exploding, handed on otherwise.
  auto exploding = recorder(kAcGiForExplode);
  EXPECT_EQ(krv_CommonDrawText(&exploding->worldDraw(), pos, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"", -1,
                               0, style, true, m),
            1);
  EXPECT_TRUE(exploding->displayList().empty());
  EXPECT_EQ(krv_CommonDrawText(&rec->worldDraw(), pos, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"", -1, 0,
                               style, false, m),
            0);
}

TEST_F(KrvCommonDrawTest, FilledCircleInAPlotIsAWideTwoArcPolyline)
{
  auto rec = recorder(kAcGiStandardDisplay, true);
  AcGiWorldDraw& wd = rec->worldDraw();
  // Both conditions are needed for the wide arcs: a plot and a fill type that asks for filling.
  // The end of this test takes the fill away and gets the plain circle.
  wd.subEntityTraits().setFillType(kAcGiFillAlways);
  wd.subEntityTraits().setColor(5);
  krv_CommonDrawCircle(&wd, AcGePoint3d(1, 2, 0), 3.0, AcGeVector3d::kZAxis);
  const auto& list = rec->displayList();
  // Two half circles of radius 1.5 about the centre, each a band 3 wide:
  // together the disc of radius 3.
  ASSERT_EQ(list.size(), 2u);
  for (const auto& entry : list) {
    const auto& arc = std::get<Arc>(entry.primitive);
    expectNear(arc.center, AcGePoint3d(1, 2, 0));
    EXPECT_NEAR(arc.major.length(), 1.5, 1e-12);
    EXPECT_NEAR(std::fabs(arc.sweep), kPi, 1e-12);
    // A width of 3 reaches 1.5 to either side of the radius 1.5, so the band covers the radii from
    // 0 to 3 without a hole.
    EXPECT_EQ(arc.width.start, 3.0);
    EXPECT_EQ(arc.width.end, 3.0);
  }
  const auto& first = std::get<Arc>(list[0].primitive);
  const auto& second = std::get<Arc>(list[1].primitive);
  // The second half must begin where the first one ends, or the disc would show a gap.
  expectNear(first.pointAt(first.start + first.sweep), second.pointAt(second.start));

  // Not filled in a plot: the host circle.
  rec->clear();
  wd.subEntityTraits().setFillType(kAcGiFillNever);
  krv_CommonDrawCircle(&wd, AcGePoint3d(1, 2, 0), 3.0, AcGeVector3d::kZAxis);
  // list refers to the recorder's own container, so after clear() and the new call it shows the
  // new content.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NEAR(std::get<Arc>(list[0].primitive).major.length(), 3.0, 1e-12);
}
