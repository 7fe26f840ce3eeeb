/*
 * Checks the bar geometry that a view sends to the graphics interface, and the decisions made
 * before it is drawn. A test adds a view to the database, opens it, passes a recorder's viewport
 * draw to one drawing method and inspects what was recorded. collect() turns the recording back
 * into model units, so the expected points can be worked out from the vertices. The bar diameter d
 * and bending radius R come from the fixture and are known only after addView() has run.
 */
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CRcParam.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

class BMViewDrawBarTest : public BMViewDrawTest {};

}  // namespace

// The last argument decides between preparing and drawing: 0 fills the working polyline and
// records nothing, 1 records the outline too. The result is 1 in both cases.
TEST_F(BMViewDrawBarTest, AnOutlineWithoutDrawingItPreparesTheWorkingPolylineOnly)
{
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -10}});
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
  AcDbPolyline working;
  std::vector<AcGePoint3d> pts;
  EXPECT_EQ(view->commonDrawRealPoly(&recorder.viewportDraw(0), working, KRV_CNBEnums::ExtractDisplay(1), nullptr,
                                     pts, nullptr, nullptr, 0),
            1);
  EXPECT_TRUE(recorder.displayList().empty());
  EXPECT_EQ(working.numVerts(), 3u);

  // Drawn: the outer face rounded with R + d and the inner one with R.
  AcDbPolyline again;
  // The same recorder can be used again because the first call left it empty, so the arcs counted
  // below belong to this call alone.
  EXPECT_EQ(view->commonDrawRealPoly(&recorder.viewportDraw(0), again, KRV_CNBEnums::ExtractDisplay(1), nullptr, pts,
                                     nullptr, nullptr, 1),
            1);
  const Drawn drawn = collect(recorder);
  // One corner gives two arcs, one for each face of the bar.
  ASSERT_EQ(drawn.arcs.size(), 2u);
  EXPECT_NEAR(drawn.arcs[0].radius, R + d, 1e-9);
  EXPECT_NEAR(drawn.arcs[1].radius, R, 1e-9);
  // The outer face lies on the view's polyline. Both arcs share the centre (10 - R - d, -R - d),
  // so the outer one starts on y = 0 at x = 10 - R - d and the inner one, of radius R, ends at x =
  // 10 - d, y = -d - R.
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(10.0 - R - d, 0, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(10.0 - d, -d - R, 0)));
  view->close();
}

TEST_F(BMViewDrawBarTest, ASchematicBarIsTheViewPolylineAndTheUpBentRingOnlyForOriginalsAndCopies)
{
  const struct {
    KRV_CViewObject::ViewType type;
    bool upBent;
  } cases[] = {{KRV_CViewObject::kOrig_BM, true}, {KRV_CViewObject::kCopy_BM, true},
               {KRV_CViewObject::kFormwork_BM, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // A bulge of 1 is a half circle, so the first two segments form a full ring of radius 1 about
    // (1, 0). The third, with bulge 0.3, leads on to (2, 0.1).
    const AcDbObjectId id = addView({{0, 0}, {2, 0}, {0, 0}, {2, 0.1}}, KRV_CNBEnums::kE3, {1.0, 1.0, 0.3}, c.type);
    KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    AcDbPolyline working;
    view->commonDrawRealPolyNotOutLine(&recorder.viewportDraw(0), working, KRV_CNBEnums::kSchematic, nullptr, false);
    const Drawn drawn = collect(recorder);
    // The up-bent ring starts turned about the centre (1, 0).
    const double turn = -0.2617926535897932;
    // The ring's start (0, 0) lies at (-1, 0) from the centre. Turned by about -15 degrees it
    // comes to rest near (0.034, 0.259).
    const AcGePoint3d turned(1.0 - std::cos(turn), -std::sin(turn), 0.0);
    EXPECT_EQ(hasPoint(drawn, turned), c.upBent);
    // The untouched end point shows that the view's own polyline was drawn; the turned ring does
    // not contain it.
    EXPECT_EQ(hasPoint(drawn, AcGePoint3d(2, 0.1, 0)), !c.upBent);
    view->close();
  }
}

// A bar of n points gives n - 1 separate segments. A single point records nothing, yet the call
// still returns 1.
TEST_F(BMViewDrawBarTest, ThreeDBarsDrawOneSegmentPerPairWithConsecutiveMarkers)
{
  const AcDbObjectId id = addView({{0, 0}, {10, 0}}, 3, {}, KRV_CViewObject::kCopy_BM);
  KRV_CRcBMView* view = openObj(id);
  AcGePoint3dArray one;
  one.append(AcGePoint3d(1, 1, 1));
  view->get3DBarDataNc() = AcGePolyline3d(one);
  plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
  std::vector<AcGePoint3d> pts;
  EXPECT_EQ(view->commonDraw3DBar(&recorder.viewportDraw(0), pts, 1), 1);
  EXPECT_TRUE(recorder.displayList().empty());

  AcGePoint3dArray four;
  for (int i = 0; i < 4; ++i) four.append(AcGePoint3d(i, i * i, 0));
  view->get3DBarDataNc() = AcGePolyline3d(four);
  EXPECT_EQ(view->commonDraw3DBar(&recorder.viewportDraw(0), pts, 1), 1);
  // The same vector went through both calls, so a size of four shows that the points are replaced
  // and not added to.
  ASSERT_EQ(pts.size(), 4u);
  std::vector<Adesk::LongPtr> markers;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
      // A segment is a polyline of its own with two points, which lets it carry its own selection
      // marker.
      ASSERT_EQ(line->points.size(), 2u);
      markers.push_back(line->baseMarker);
    }
  ASSERT_EQ(markers.size(), 3u);
  // Markers are compared with the first one, so the test fixes their sequence and not the number
  // they start from.
  EXPECT_EQ(markers[1], markers[0] + 1);
  EXPECT_EQ(markers[2], markers[0] + 2);
  view->close();
}

// The limit is exclusive: 90 degrees gets no arc, while 89 and 30 degrees get one.
TEST_F(BMViewDrawBarTest, OnlyCornersSharperThanARightAngleGetAnAcuteAngleArc)
{
  const AcDbObjectId id = addView({{0, 0}, {1, 0}});
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  // R and d are filled by addView(), so this must come after it.
  const double r = R + d;
  for (double degrees : {90.0, 89.0, 30.0}) {
    SCOPED_TRACE(degrees);
    const double a = degrees * kPi / 180.0;
    AcDbPolyline line;
    line.addVertexAt(0, AcGePoint2d(10, 0));
    line.addVertexAt(1, AcGePoint2d(0, 0));
    // The corner sits at the origin with one leg along the x axis, so the distance of the arc's
    // centre from that leg is simply its y value.
    line.addVertexAt(2, AcGePoint2d(10 * std::cos(a), 10 * std::sin(a)));
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    view->cDrawArc4AcuteAngles(&recorder.viewportDraw(0), line);
    const Drawn drawn = collect(recorder);
    if (degrees == 90.0) {
      EXPECT_TRUE(drawn.arcs.empty());
      continue;
    }
    ASSERT_EQ(drawn.arcs.size(), 1u);
    EXPECT_NEAR(drawn.arcs[0].radius, r, 1e-9);
    // Tangent to both legs: its centre lies r from each.
    EXPECT_NEAR(std::fabs(drawn.arcs[0].centre.y), r, 1e-9);
  }
  view->close();
}

// Mode 1 multiplies by the scale factor and mode 0 divides by it. With the view starting at the
// origin and a factor of 2, x = 1 becomes 2 or 0.5.
TEST_F(BMViewDrawBarTest, PickedPointsMoveBetweenStoredAndScaledGeometry)
{
  const AcDbObjectId id = addView({{0, 0}, {4, 0}, {4, 3}});
  KRV_CRcBMView* view = openObj(id);
  view->setScaleFactor(2.0);
  AcGePoint3d p(1, 0, 0);
  correctPickPt4ScaleFactor(view, p, 1);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(2, 0, 0)));
  p.set(1, 0, 0);
  correctPickPt4ScaleFactor(view, p, 0);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0.5, 0, 0)));
  view->setScaleFactor(1.0);
  // The point still holds 0.5 from the step before, and a factor of 1 must leave it there.
  correctPickPt4ScaleFactor(view, p, 1);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0.5, 0, 0)));
  view->close();
}

// The answer is 0 for no outline, 1 for the outline and 2 when the style asks for the simple real
// form. A link to a set of bars or the view's own no-outline flag overrides a style that says
// always.
TEST_F(BMViewDrawBarTest, TheOutlineChoiceFollowsTheStyleUnlessTheViewBelongsToASetOfBars)
{
  KRV_CRcStyle* style = addStyle();
  style->setAlways(1);
  style->close();
  const AcDbObjectId id = addView({{0, 0}, {4, 0}, {4, 3}});
  KRV_CRcBMView* view = openObj(id);
  view->setRcStyleId(styleId);
  plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
  EXPECT_EQ(view->isToDrawOutline(&recorder.viewportDraw(0), 0), 1);
  view->setSetOfBarId(barMarkId);
  EXPECT_EQ(view->isToDrawOutline(&recorder.viewportDraw(0), 0), 0);
  // The link is taken away again so that the next 0 can come only from the no-outline flag.
  view->setSetOfBarId(AcDbObjectId::kNull);
  view->nextWdNoOutLine();
  EXPECT_EQ(view->isToDrawOutline(&recorder.viewportDraw(0), 0), 0);
  // The flag must be gone before the second half, which expects the style to decide again.
  view->nextWdReset();
  view->close();

  style = openObj<KRV_CRcStyle>(styleId);
  style->setAlways(0);
  style->setFromScale(-1.0);
  style->setSimpleReal(1);
  style->close();
  view = openObj(id, AcDb::kForRead);
  EXPECT_EQ(view->isToDrawOutline(&recorder.viewportDraw(0), 0), 2);
  view->close();
}
