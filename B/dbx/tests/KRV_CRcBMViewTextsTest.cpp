/*
 * Checks the texts, anchor points and outline changes that a bending-shape view derives from its
 * barmark's shape, its style and the drawing's parameters, and the free polyline helpers beside
 * them. A typical case appends a barmark with addMark, gives its id to an unstored view from
 * newView, sets style or scale, and compares one answer with a table. The drawing is shared by the
 * cases of a test, so parameters and styles changed in one case stay until they are set again. The
 * helper tests work on bare polylines from polyOf and need no drawing.
 */
#include "KRV_CBarMarkRecord.h"
#include "KRV_CRcBMViewTestSupport.h"
#include "RcParamStoredSwitches.h"

#include "KRV_CBarMark.h"
#include "KRV_CExGeoAdds.h"
#include "KRV_CNrMGP.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSoCList.h"
#include "RcStyleTestSupport.h"

#include "KRV_CHookValues.h"
#include "krv_setupaccess.h"
#include "krvpolyline.h"

#include "ge/gearc3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gepoly3d.h"
#include "gi/gitextstyle.h"

#include <cmath>
#include <memory>

namespace {

using VO = KRV_CViewObject;

// Adds the style class to the view fixture. The class hierarchy is rebuilt last, because a class
// registered by rxInit takes its place in the runtime class tree only with that call.
class BMViewTextsTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CRcStyle::rxInit();
    acrxBuildClassHierarchy();
  }

  // Appends a barmark of the given shape with a bar diameter of 16 and returns its id; the drawing
  // owns it. The default bend angle of 0.5 is far above the 0.017 that already keeps the B2 lock
  // closed, so lock tests pass their own angle.
  AcDbObjectId addMark(KRV_CNBEnums::ShapeForm shape, double bendAngle = 0.5)
  {
    KRV_CExGeoAdds geo;
    geo.setShape(shape);
    geo.m_StDiam = 16.0;
    return append(new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), bendAngle, L"B500B", L"", 0,
                                   KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0));
  }
};

TEST_F(BMViewTextsTest, TheScalingPointFollowsTheShape)
{
  struct Case {
    int shape;  // -1: no barmark
    AcGePoint3d expected;
  };
  // Vertices (0,0) (0,3) (5,3) (5,0) (9,0); a half circle from (0,0) to
  // (0,3) for the spirals.
  const Case cases[] = {
      {KRV_CNBEnums::kB1, {5, 0, 0}}, {KRV_CNBEnums::kB2, {5, 0, 0}}, {KRV_CNBEnums::kB3, {5, 3, 0}},
      {KRV_CNBEnums::kB4, {5, 3, 0}}, {KRV_CNBEnums::kD3, {0, 0, 0}}, {13, {0, 1.5, 0}},
      {-1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {0, 3}, {5, 3}, {5, 0}, {9, 0}}));
    // A bulge of 1 makes the first segment a half circle. Its centre is the middle of the chord
    // from (0,0) to (0,3), which is the (0,1.5) expected for shape 13.
    view->setBulgeAt(0, 1.0);
    // Without a barmark there is no shape to go by, and the view falls back to its start point.
    if (c.shape >= 0) view->setBarMarkId(addMark(static_cast<KRV_CNBEnums::ShapeForm>(c.shape)));
    EXPECT_TRUE(view->getPt4Scaling().isEqualTo(c.expected)) << c.shape;
  }
  // The scaled ends keep the scaling point.
  std::unique_ptr<KRV_CRcBMView> view(newView({{1, 1}, {0, 3}, {5, 3}, {5, 0}, {9, 0}}));
  view->setBarMarkId(addMark(KRV_CNBEnums::kB1));
  view->setScaleFactor(2.0);
  // Shape B1 scales about vertex 3, (5,0). The start (1,1) moves to 5 + 2 * (1 - 5) = -3 and 2 * 1
  // = 2; the end (9,0) moves to 5 + 2 * 4 = 13.
  EXPECT_TRUE(view->getStartPointScaled().isEqualTo(AcGePoint3d(-3, 2, 0)));
  EXPECT_TRUE(view->getEndPointScaled().isEqualTo(AcGePoint3d(13, 0, 0)));
  AcDbPolyline other;
  other.addVertexAt(0, AcGePoint2d(5, 2));
  other.addVertexAt(1, AcGePoint2d(6, 0));
  // A polyline passed in supplies the end points only; the fixed point is still the view's (5,0).
  // So (5,2) becomes (5,4) and (6,0) becomes (7,0).
  EXPECT_TRUE(view->getStartPointScaled(&other).isEqualTo(AcGePoint3d(5, 4, 0)));
  EXPECT_TRUE(view->getEndPointScaled(&other).isEqualTo(AcGePoint3d(7, 0, 0)));
}

TEST_F(BMViewTextsTest, B1HookDimensionsAndResetDimensions)
{
  struct Case {
    int shape;
    int toggled;
    size_t dims;
    int expected;
  };
  // The toggle and shape B1 are both needed. Three stored dimensions count as on and two as off,
  // but an empty list also counts as on.
  const Case cases[] = {
      {KRV_CNBEnums::kB1, 1, 3, 1}, {KRV_CNBEnums::kB1, 1, 2, 0}, {KRV_CNBEnums::kB1, 0, 3, 0},
      {KRV_CNBEnums::kB2, 1, 3, 0}, {KRV_CNBEnums::kB1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {0, 3}}));
    view->setBarMarkId(addMark(static_cast<KRV_CNBEnums::ShapeForm>(c.shape)));
    view->setE1ViewToggled(c.toggled);
    view->getVecDimValuesNc().resize(c.dims);
    EXPECT_EQ(view->isB1HookDimOn(), c.expected) << c.shape << " " << c.toggled << " " << c.dims;
  }
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {0, 3}}));
  view->getVecDimValuesNc().resize(2);
  view->getVecDimValuesNc()[0].m_DimOffset = AcGeVector3d(1, 2, 3);
  view->getVecDimValuesNc()[1].m_DimVisible = 0;
  // Resetting clears the offsets and leaves visibility alone, so a dimension that was hidden stays
  // hidden.
  view->resetDims();
  EXPECT_EQ(view->getVecDimValues()[0].m_DimOffset, AcGeVector3d(0, 0, 0));
  EXPECT_EQ(view->getVecDimValues()[1].m_DimVisible, 0);
}

TEST_F(BMViewTextsTest, TheB2LockOpensOnlyForStraightB2Stirrups)
{
  // The drawing's parameter has to be on first, or each case would answer 0 whatever its shape and
  // angle.
  rcparamstored::setB2LockVisible(*KRV_CRcParam::instanceNc(db), 1);
  struct Case {
    VO::ViewType type;
    KRV_CNBEnums::ShapeForm shape;
    double bendAngle;
    int expected;
  };
  // The sign of the bend angle does not matter, only its size: -0.016 still counts as straight and
  // 0.017 no longer does. Of the view types tried, original and copy views open the lock and a
  // formwork view does not.
  const Case cases[] = {
      {VO::kOrig_BM, KRV_CNBEnums::kB2, 0.0, 1},   {VO::kCopy_BM, KRV_CNBEnums::kB2, -0.016, 1},
      {VO::kOrig_BM, KRV_CNBEnums::kB2, 0.017, 0}, {VO::kFormwork_BM, KRV_CNBEnums::kB2, 0.0, 0},
      {VO::kOrig_BM, KRV_CNBEnums::kB1, 0.0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {0, 3}}, c.type));
    view->setBarMarkId(addMark(c.shape, c.bendAngle));
    view->setNmCorrect(2.0);
    EXPECT_EQ(view->isToDrawB2LockVisible(), c.expected) << c.type << " " << c.shape << " " << c.bendAngle;
    // The drawn bar's scaling step opens the lock of the same views.
    const AcGePoint2d legs[] = {{1, 4}, {1, 0}, {0, 0}, {0, 5}, {2, 5}, {2, 0}, {2, 4}};
    // Two equal outlines are compared: one opened directly by makeB2LockVisible, the other passed
    // through correct4ScaleFactor. In the refused cases the first stays untouched, so the
    // comparison also proves that the scaling step leaves the outline alone.
    AcDbPolyline drawn, opened;
    for (unsigned int i = 0; i < 7; ++i) {
      drawn.addVertexAt(i, legs[i]);
      opened.addVertexAt(i, legs[i]);
    }
    if (c.expected) view->makeB2LockVisible(opened, false);
    AcGePoint2d moved;
    opened.getPointAt(0, moved);
    // Makes sure the direct call really moved the first vertex, since otherwise two unchanged
    // outlines would match and prove nothing.
    EXPECT_EQ(moved != legs[0], c.expected == 1);
    AcGePolyline3d bar;
    view->correct4ScaleFactor(drawn, bar);
    for (unsigned int i = 0; i < 7; ++i) {
      AcGePoint2d got, want;
      drawn.getPointAt(i, got);
      opened.getPointAt(i, want);
      EXPECT_TRUE(got.isEqualTo(want)) << c.type << " " << c.shape << " " << c.bendAngle << ": " << i;
    }
    if (c.expected) {
      // Switching the parameter off must close the lock for a view that otherwise qualifies. It is
      // switched on again for the next case.
      rcparamstored::setB2LockVisible(*KRV_CRcParam::instanceNc(db), 0);
      EXPECT_EQ(view->isToDrawB2LockVisible(), 0);
      rcparamstored::setB2LockVisible(*KRV_CRcParam::instanceNc(db), 1);
    }
  }

  // A single vertex is enough here, because makeB2LockVisible works on the polyline it is given
  // and takes only its measures from the view and the barmark.
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}}));
  const AcDbObjectId markId = addMark(KRV_CNBEnums::kB2, 0.0);
  view->setBarMarkId(markId);
  view->setNmCorrect(2.0);
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId, AcDb::kForRead);
  // The shift is twice the real bar diameter divided by 1000, times the correction of 2.0 set on
  // the view.
  const double step = 2.0 * mark->getRealDiameter() / 1000.0 * 2.0;
  mark->close();
  // With a step of zero the expected points would equal the input, and a function doing nothing
  // would pass.
  ASSERT_GT(step, 0.0);
  // Legs: 0-1 runs down, 5-6 runs up beside it.
  const AcGePoint2d pts[] = {{1, 4}, {1, 0}, {0, 0}, {0, 5}, {2, 5}, {2, 0}, {2, 4}};
  for (const bool reverse : {false, true}) {
    AcDbPolyline poly;
    for (unsigned int i = 0; i < 7; ++i) poly.addVertexAt(i, pts[i]);
    view->makeB2LockVisible(poly, reverse);
    // Vertices 0 and 1 move together, as do 5 and 6, so both end legs keep their length. Forward,
    // both legs rise by one step; reversed, the first leg goes down by two steps while the last
    // still rises by one.
    const double a = reverse ? -2.0 * step : step;  // along 5->6 (up)
    const AcGePoint2d expected[] = {{1, 4 + a}, {1, a}, {0, 0}, {0, 5}, {2, 5}, {2, step}, {2, 4 + step}};
    for (unsigned int i = 0; i < 7; ++i) {
      AcGePoint2d p;
      poly.getPointAt(i, p);
      EXPECT_TRUE(p.isEqualTo(expected[i])) << reverse << " " << i << ": " << p.x << "," << p.y;
    }
  }
  // Other vertex counts are left alone.
  for (unsigned int n : {6u, 8u}) {
    AcDbPolyline poly;
    for (unsigned int i = 0; i < n; ++i) poly.addVertexAt(i, AcGePoint2d(i, i % 2));
    // The function acts on outlines of seven vertices; one fewer or one more must come back
    // exactly as it went in.
    view->makeB2LockVisible(poly, false);
    for (unsigned int i = 0; i < n; ++i) {
      AcGePoint2d p;
      poly.getPointAt(i, p);
      EXPECT_EQ(p, AcGePoint2d(i, i % 2)) << n;
    }
  }
}

TEST_F(BMViewTextsTest, TheStageTextNamesTheViewsStage)
{
  auto* style = new KRV_CRcStyle();
  ASSERT_EQ(addStyleDictionary(db, L"STANDARD", style), Acad::eOk);
  const KRV_CRcStyle* stored = get_RcStyleObj(L"STANDARD", db);
  // The stage's name is registered in the drawing's stage list, and the view refers to it by the
  // returned id only.
  const int stage = KRV_CRcParam::instanceNc(db)->getSoCListNc()->add(L"EG", 2);
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {0, 3}}, VO::kSoC_BM));
  view->setSoCId(stage, 0);
  // With no style set the text is the bare stage name; once a style is set, that style's own text
  // is put in front of it.
  EXPECT_EQ(view->getSoCTextBlkText(), CString(L"EG"));
  view->setRcStyleId(stored->objectId());
  EXPECT_EQ(view->getSoCTextBlkText(), stored->getBM4SoCText() + L"EG");
}

TEST_F(BMViewTextsTest, TheLapLengthTextOfALayingUnitFollowsTheStylesUnit)
{
  auto* style = new KRV_CRcStyle();
  style->setVELapLText(L"lap");
  ASSERT_EQ(addStyleDictionary(db, L"STANDARD", style), Acad::eOk);
  const AcDbObjectId styleId = get_RcStyleObj(L"STANDARD", db)->objectId();
  struct Case {
    int unit;
    double lap;  // metres
    const wchar_t* text;
  };
  // In metres, 1.5 is written as 1.50m, but 0.4 changes to 40cm, or to 400mm for the mixed unit.
  // In inches, 0.4 / 0.0254 is 15.748, shown as 15.7. A unit number outside the known ones, 7,
  // gives two decimals and no unit name.
  const Case cases[] = {
      {KRV_CNBEnums::kUnitM, 1.5, L"lap 1.50m"},         {KRV_CNBEnums::kUnitM, 0.4, L"lap 40cm"},
      {KRV_CNBEnums::kUnitMm, 1.5, L"lap 1500mm"},       {KRV_CNBEnums::kUnitInch, 0.4, L"lap 15.7Inch"},
      {KRV_CNBEnums::kUnitCm, 1.5, L"lap 150cm"},        {KRV_CNBEnums::kUnitMWithMm, 1.5, L"lap 1.50m"},
      {KRV_CNBEnums::kUnitMWithMm, 0.4, L"lap 400mm"},   {7, 0.4, L"lap 0.40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same stored style serves all cases, so its unit is rewritten each time. It is closed
    // before the view asks for its text.
    KRV_CRcStyle* writable = openObj<KRV_CRcStyle>(styleId);
    writable->setUnit(static_cast<KRV_CNBEnums::Units>(c.unit));
    writable->close();
    // The lap length of a laying unit comes from the barmark's record.
    const AcDbObjectId markId = addMark(KRV_CNBEnums::kVE);
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId);
    // The lap is put in by reading a prepared record into the stored barmark. The shape is set in
    // the record too, so that the mark is still a laying unit after the read.
    barmarkrecord::Record r;
    r.shape = KRV_CNBEnums::kVE;
    r.smType.clear();
    r.veLap = c.lap;
    ASSERT_EQ(barmarkrecord::readInto(*mark, r, db), Acad::eOk);
    mark->close();
    std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {10, 0}}, VO::kVE_BM));
    view->setBarMarkId(markId);
    view->setRcStyleId(styleId);
    EXPECT_EQ(view->getStrText4VE(), CString(c.text));
  }
}

// A view whose label block was last drawn in a viewport of that text-block
// correction.
class TBCorrectedView : public KRV_CRcBMView {
public:
  // The correction is set directly through the protected member, so no drawing pass is needed to
  // produce it. The insertion point is fixed at (4,6).
  explicit TBCorrectedView(double correction)
      : KRV_CRcBMView(nullptr, kOrig_BM, AcGePoint3d(4, 6, 0), 0.0, AcGeVector3d(1, 2, 0), 0)
  {
    m_ViewportTBCorrection = correction;
  }
};

TEST_F(BMViewTextsTest, TheLabelBlockSitsAtTheSpiralCentreOrTowardsTheInsertionPoint)
{
  struct Case {
    int shape;
    AcGePoint3d expected;
  };
  // Vertices (0,0) (0,3) (5,3) with a half circle from (0,0) to (0,3); the
  // insertion point (4,6) is drawn from the start at half its distance.
  const Case cases[] = {
      {KRV_CNBEnums::kE1, {0, 1.5, 0}}, {KRV_CNBEnums::kE3, {0, 1.5, 0}}, {KRV_CNBEnums::k77, {0, 1.5, 0}},
      {KRV_CNBEnums::kB1, {2, 3, 0}},   {KRV_CNBEnums::kD3, {2, 3, 0}},
  };
  for (const Case& c : cases) {
    TBCorrectedView view(0.5);
    while (view.numVerts() > 0) view.removeVertexAt(0);
    // The bulge of 1 bends the first segment into a half circle around (0,1.5), the centre
    // expected for the spiral shapes. For the others the block lies at (0,0) + 0.5 * (4,6) =
    // (2,3).
    view.addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    view.addVertexAt(1, AcGePoint2d(0, 3));
    view.addVertexAt(2, AcGePoint2d(5, 3));
    view.setBarMarkId(addMark(static_cast<KRV_CNBEnums::ShapeForm>(c.shape)));
    const AcGePoint3d got = view.getPt4TextBlock();
    EXPECT_TRUE(got.isEqualTo(c.expected)) << c.shape << ": " << got.x << " " << got.y;
  }
  // A laying-unit view keeps its block at the insertion point.
  TBCorrectedView unit(0.5);
  // The type alone decides here: there is no barmark, and the correction of 0.5 is not applied.
  unit.setViewType(VO::kVE_BM);
  EXPECT_TRUE(unit.getPt4TextBlock().isEqualTo(AcGePoint3d(4, 6, 0)));
}

TEST_F(BMViewTextsTest, TheArcVerticesAreTheArcSegmentsBeforeTheLastVertex)
{
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}}));
  view->setBulgeAt(1, 0.5);
  view->setBulgeAt(3, -0.5);
  // The last vertex's bulge would bend a closing segment, which an open
  // bar does not have.
  view->setBulgeAt(4, 1.0);
  KRV_CNrMGP arcs;
  // The 9 already in the list must survive in front of the new entries, so the call appends rather
  // than replaces. The expected result of 3 matches the list's whole length, not the two arcs
  // found.
  arcs.m_Numbers.append(9);
  EXPECT_EQ(view->getArcVertices(arcs), 3);
  ASSERT_EQ(arcs.m_Numbers.length(), 3);
  EXPECT_EQ(arcs.m_Numbers[1], 1);
  EXPECT_EQ(arcs.m_Numbers[2], 3);

  std::unique_ptr<KRV_CRcBMView> straight(newView({{0, 0}, {2, 0}}));
  KRV_CNrMGP none;
  EXPECT_EQ(straight->getArcVertices(none), 0);
}

}  // namespace

namespace {

// The caller owns the returned polyline; the tests put it straight into a unique_ptr.
AcDbPolyline* polyOf(std::initializer_list<AcGePoint2d> pts)
{
  auto* poly = new AcDbPolyline();
  unsigned int i = 0;
  for (const AcGePoint2d& p : pts) poly->addVertexAt(i++, p);
  return poly;
}

TEST(BMViewPolyHelpers, AnAdditionalArcRoundsACornerWhereItFits)
{
  for (const bool left : {true, false}) {
    // In a right-angled corner the arc starts and ends one radius away from the vertex, so 0.5
    // gives (1.5,0) and (2,0.5), or (2,-0.5) for the right turn. The corner vertex is replaced by
    // these two, which takes the count from 3 to 4.
    std::unique_ptr<AcDbPolyline> poly(polyOf({{0, 0}, {2, 0}, {2, left ? 2.0 : -2.0}}));
    EXPECT_EQ(krvAddAdditionalArc(poly.get(), 1, 0.5), 1);
    ASSERT_EQ(poly->numVerts(), 4u) << left;
    AcGePoint2d q1, q2;
    poly->getPointAt(1, q1);
    poly->getPointAt(2, q2);
    EXPECT_TRUE(q1.isEqualTo(AcGePoint2d(1.5, 0))) << left;
    EXPECT_TRUE(q2.isEqualTo(AcGePoint2d(2, left ? 0.5 : -0.5))) << left;
    AcGeCircArc3d arc;
    ASSERT_EQ(poly->getArcSegAt(1, arc), Acad::eOk);
    EXPECT_TRUE(arc.center().isEqualTo(AcGePoint3d(1.5, left ? 0.5 : -0.5, 0))) << left;
    EXPECT_NEAR(arc.radius(), 0.5, 1e-9);
    double bulge = 0;
    // The second new vertex must carry no bulge, or the leg after the rounding would be bent as
    // well.
    poly->getBulgeAt(2, bulge);
    EXPECT_EQ(bulge, 0.0);
  }
  struct Case {
    const char* what;
    int vertex;
    double radius;
    int expected;
  };
  // A result of 1 does not promise a change: a radius of 10 does not fit legs of 2, yet the call
  // returns 1 and leaves the four vertices. The first vertex has no leg before it, and vertex 2
  // lies on a straight run, so both give 0.
  const Case cases[] = {{"first vertex", 0, 0.5, 0}, {"straight", 2, 0.5, 0}, {"too long", 1, 10.0, 1}};
  for (const Case& c : cases) {
    std::unique_ptr<AcDbPolyline> poly(polyOf({{0, 0}, {2, 0}, {2, 2}, {2, 4}}));
    EXPECT_EQ(krvAddAdditionalArc(poly.get(), c.vertex, c.radius), c.expected) << c.what;
    EXPECT_EQ(poly->numVerts(), 4u) << c.what;
  }
  // Next to an arc segment nothing is rounded.
  std::unique_ptr<AcDbPolyline> poly(polyOf({{0, 0}, {2, 0}, {2, 2}}));
  // A bulge belongs to the segment that starts at its vertex, so this bends the leg leading to the
  // corner at vertex 1.
  poly->setBulgeAt(0, 0.5);
  EXPECT_EQ(krvAddAdditionalArc(poly.get(), 1, 0.5), 0);
  EXPECT_EQ(poly->numVerts(), 3u);
}

// The rounding as made through the angle at the vertex and one vertex
// placed at a time: krvAddAdditionalArc must give these very numbers.
void roundCornerPointByPoint(AcDbPolyline& poly, int a, double r)
{
  const double pi = 3.14159265358979323846;
  const double alpha = getAngleAtVertex(poly, a);
  // A bulge is the tangent of a quarter of the arc's sweep, and the sweep is pi minus the corner
  // angle. A corner of pi/2 gives -tan(pi/8), about -0.414; past pi the sign turns over.
  const double bulge = -std::tan((pi - alpha) / 4.0);
  // Folds a reflex angle back to the corner's smaller side, so 3 * pi / 2 becomes pi / 2, because
  // the cut-back length is the same for both turning directions.
  const double inner = alpha > pi ? 2.0 * pi - alpha : alpha;
  // This equals r / tan(inner / 2), the distance from the corner to each tangent point; at a right
  // angle it is r itself. The longer form is kept because the results are compared bit for bit.
  const double t = std::fabs(std::sin((pi - inner) / 2.0) * r / std::sin(inner / 2.0));
  AcGeLineSeg3d before, after;
  ASSERT_EQ(poly.getLineSegAt(a - 1, before), Acad::eOk);
  ASSERT_EQ(poly.getLineSegAt(a, after), Acad::eOk);
  AcGePoint3d q1, q2;
  // Distances become curve parameters: with a = 1, t = 0.5 and legs of 2, the points lie at 0.75
  // and 1.25. Both are read before the corner is removed, since removing it joins the two legs and
  // renumbers what follows.
  ASSERT_EQ(poly.getPointAtParam((a - 1) + (1.0 - t / before.length()), q1), Acad::eOk);
  ASSERT_EQ(poly.getPointAtParam(a + t / after.length(), q2), Acad::eOk);
  ASSERT_EQ(poly.removeVertexAt(a), Acad::eOk);
  // The arc starts at the first new vertex, so that one carries the bulge and the second, inserted
  // after it, carries none.
  ASSERT_EQ(krvAddVertexAt(poly, a, q1, bulge, -1, -1), Acad::eOk);
  ASSERT_EQ(krvAddVertexAt(poly, a + 1, q2, 0.0, -1, -1), Acad::eOk);
}

TEST(BMViewPolyHelpers, AnAdditionalArcHasTheNumbersOfTheCornerRoundedPointByPoint)
{
  // Tilted, raised and far from the origin, turning both ways.
  for (const double turn : {1.0, -1.0}) {
    SCOPED_TRACE(turn);
    // Large, uneven coordinates make differences in rounding visible that a corner near the origin
    // could hide.
    std::unique_ptr<AcDbPolyline> poly(
        polyOf({{123456.789, -98765.4321}, {123460.1, -98760.7}, {123463.3, -98760.7 + 4.9 * turn}}));
    poly->setNormal(AcGeVector3d(0.3, -0.4, 0.866).normal());
    poly->setElevation(-17.125);
    // The second outline is rebuilt from the same plane coordinates with the same normal and
    // elevation, so the two differ only in how the corner is rounded.
    std::unique_ptr<AcDbPolyline> expected(polyOf({}));
    expected->setNormal(poly->normal());
    for (unsigned int i = 0; i < poly->numVerts(); ++i) {
      AcGePoint2d p;
      poly->getPointAt(i, p);
      expected->addVertexAt(i, p);
    }
    expected->setElevation(poly->elevation());
    ASSERT_EQ(krvAddAdditionalArc(poly.get(), 1, 0.75), 1);
    roundCornerPointByPoint(*expected, 1, 0.75);
    ASSERT_EQ(poly->numVerts(), 4u);
    ASSERT_EQ(expected->numVerts(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
      AcGePoint2d p, q;
      poly->getPointAt(i, p);
      expected->getPointAt(i, q);
      // Compared without tolerance: reordering the arithmetic in krvAddAdditionalArc can fail here
      // even when the geometry stays right.
      EXPECT_EQ(p.x, q.x) << i;
      EXPECT_EQ(p.y, q.y) << i;
      double b = 0, c = 0;
      poly->getBulgeAt(i, b);
      expected->getBulgeAt(i, c);
      EXPECT_EQ(b, c) << i;
    }
  }
}

TEST(BMViewPolyHelpers, SegmentDirectionsAndTheArcsReversedTangent)
{
  std::unique_ptr<AcDbPolyline> poly(polyOf({{0, 0}, {2, 0}, {2, 2}}));
  poly->setBulgeAt(1, 1.0);  // half circle from (2,0) to (2,2), centre (2,1)
  AcGeVector3d dir;
  // The straight leg is 2 long and the result is (1,0,0), so the direction comes back with unit
  // length.
  krvGetFirstDeriv(poly.get(), AcGePoint3d(1, 0, 0), 0, dir);
  EXPECT_TRUE(dir.isEqualTo(AcGeVector3d(1, 0, 0)));
  // The half circle runs from (2,0) through (3,1) to (2,2), so travel at (3,1) is upwards. The
  // helper gives the opposite direction for arcs, and callers have to allow for that.
  krvGetFirstDeriv(poly.get(), AcGePoint3d(3, 1, 0), 1, dir);
  EXPECT_TRUE(dir.normal().isEqualTo(AcGeVector3d(0, -1, 0))) << dir.x << "," << dir.y;
}

TEST_F(BMViewTextsTest, WithoutAViewportTheScaleIsTheDrawingsSetUpScale)
{
  // The odd start value shows that the call really writes the scale and does not leave the
  // argument as it was.
  double scale = -7.0;
  EXPECT_EQ(getScale(nullptr, scale), 1);
  EXPECT_EQ(scale, krv_getDwgScaleFromSetup(db));
}

}  // namespace

namespace {

TEST_F(BMViewTextsTest, LegDimensionTextsTakeTheViewsStyle)
{
  ASSERT_EQ(addStyleDictionary(db, L"STANDARD", new KRV_CRcStyle()), Acad::eOk);
  const KRV_CRcStyle* style = get_RcStyleObj(L"STANDARD", db);
  // Both reference sizes are taken with a correction of 2.0, the value set on each view below, so
  // the sizes can be compared exactly.
  const double origSize = style->set_RcText(nullptr, static_cast<KRV_CRcEnums::TextName>(5), 2.0).textSize();
  const double copySize = style->set_RcText(nullptr, static_cast<KRV_CRcEnums::TextName>(17), 2.0).textSize();
  // Without a style the text style is a default one.
  ASSERT_NE(origSize, AcGiTextStyle().textSize());
  const struct {
    VO::ViewType type;
    // Original and stage views use text kind 5, copies and laying units text kind 17.
    double size;
  } cases[] = {{VO::kOrig_BM, origSize}, {VO::kSoC_BM, origSize}, {VO::kCopy_BM, copySize}, {VO::kVE_BM, copySize}};
  for (const auto& c : cases) {
    std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {0, 3}}, c.type));
    view->setRcStyleId(style->objectId());
    view->setNmCorrect(2.0);
    KRV_CExDimAdds dims;
    // The view has a style but no barmark. The text style is still returned, while the list of
    // dimensions stays empty.
    EXPECT_EQ(view->calcDimPoints(nullptr, dims).textSize(), c.size) << c.type;
    EXPECT_EQ(dims.getNumberDim(), 0);
  }
}

}  // namespace
