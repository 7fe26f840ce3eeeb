/*
 * Checks how long a barmark is in metres and what goes into that length: legs and arcs of its
 * original view, the scale of the drawing, rounding steps, bar ends and the shortening at acute
 * corners. barMarkWithView turns a list of points into a stored view and barmark and links the
 * two; a test then opens the barmark in its own transaction and measures it. Where rounding or
 * acute corners matter, the parameters of the drawing must be set before the measuring call.
 */
#include "KRV_CRcBMViewTestSupport.h"

#include "AssertionRecorder.h"
#include "BarEndTestEnd.h"
#include "KRV_CRcParam.h"
#include "krvb_leglengths.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krvnumeric.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using VO = KRV_CViewObject;
using S = KRV_CNBEnums;

// Tiny surplus of a straight leg in calcSumLength. Two legs make about 4.4e-9, more than the
// tolerance of 1e-9 used below, so the expected sums have to include it.
constexpr double kStraight = 2.220446049250313e-09;

class BarMarkSumLengthTest : public BMViewDbTest {
protected:
  // A barmark of that shape whose original view (the one given, else a new
  // one) runs through pts (x, y, bulge), in model space.
  AcDbObjectId barMarkWithView(S::ShapeForm shape, const std::vector<AcGePoint3d>& pts, double nmCorrect = 1.0,
                               KRV_CRcBMView* given = nullptr)
  {
    // A view handed in must come from new, as the append passes it to the drawing just like one
    // made here.
    KRV_CRcBMView* view = given ? given : newView({{pts[0].x, pts[0].y}});
    while (view->numVerts() > 0) view->removeVertexAt(0);
    for (unsigned int i = 0; i < pts.size(); ++i) view->addVertexAt(i, AcGePoint2d(pts[i].x, pts[i].y), pts[i].z);
    // Drawn lengths are divided by this factor: legs of 2 and 4 with a factor of 2.0 count as 1
    // and 2, together 3.
    view->setNmCorrect(nmCorrect);
    const AcDbObjectId viewId = append(view);
    view->close();
    KRV_CBarMark* barMark = newBarMark(shape);
    barMark->getLabelNc() = L"1";
    const AcDbObjectId id = append(barMark);
    barMark->close();
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite);
    bm->addViewDBX(krvGetObject<KRV_CRcBMView>(trans, viewId, AcDb::kForWrite));
    return id;
  }
};

// A bulge is the tangent of a quarter of the arc's angle, so a quarter circle of 90 degrees needs
// tan(22.5 degrees), about 0.414.
const double kQuarter = std::tan(M_PI / 8.0);

}  // namespace

TEST_F(BarMarkSumLengthTest, TheLegsOfTheOriginalViewAddUpToTheBarLength)
{
  struct Case {
    S::ShapeForm shape;
    std::vector<AcGePoint3d> pts;  // x, y, bulge
    double nmCorrect;
    double expected;
  };
  // The second and third case share one outline: legs of 1.0 and 0.8 and a quarter arc of radius
  // 0.1, about 0.157 long, which makes about 1.957.
  const std::vector<Case> cases = {
      // Two straight legs, drawn at twice their size.
      {S::kB1, {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}}, 2.0, 3.0 + 2 * kStraight},
      // "12": legs to the tangent intersection, the arc as a quarter circle.
      {S::k12b, {{0, 0, 0}, {1, 0, kQuarter}, {1.1, 0.1, 0}, {1.1, 0.9, 0}}, 1.0,
       1.8 + M_PI * 0.1 / 2 + 2 * kStraight},
      // E2 measures its arc along the arc.
      {S::kE2, {{0, 0, 0}, {1, 0, kQuarter}, {1.1, 0.1, 0}, {1.1, 0.9, 0}}, 1.0,
       1.8 + M_PI * 0.1 / 2 + 2 * kStraight},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = barMarkWithView(c.shape, c.pts, c.nmCorrect);
    KRV_VUVTransactionManager trans(db);
    const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
    ASSERT_NE(bm, nullptr);
    const KRV_CRcBMView* view = bm->getBMOrig();
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(bm->getDimData().calcSumLength(view, c.shape, 0, 0, 0, nullptr, nullptr), c.expected, 1e-9)
        << c.shape;
    // The step applies to the finished sum and not to the single legs, so the result must match
    // the rounded expected value.
    const double step = 0.25;
    EXPECT_DOUBLE_EQ(bm->getDimData().calcSumLength(view, c.shape, 0, 0, 0, nullptr, &step),
                     krv_round1(c.expected, step));
    // Without bar-end additions the barmark's length is the same sum.
    EXPECT_NEAR(bm->getLengthInM(false, false, true), c.expected, 1e-9) << c.shape;
  }
}

TEST_F(BarMarkSumLengthTest, ABarInSpaceMeasuresItsFirstView)
{
  const AcDbObjectId id = barMarkWithView(S::kX3D, {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}}, 2.0);
  KRV_VUVTransactionManager trans(db);
  const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
  ASSERT_NE(bm, nullptr);
  EXPECT_NEAR(bm->get3DLength(nullptr), 3.0, 1e-12);
  // The length of 3.0 lies halfway between 2.0 and 4.0 and goes up.
  const double step = 2.0;
  EXPECT_DOUBLE_EQ(bm->get3DLength(&step), 4.0);
  EXPECT_NEAR(bm->getLengthInM(false, false, true), 3.0, 1e-12);
}

namespace {

// A status the host has no text for.
constexpr auto kUntold = static_cast<Acad::ErrorStatus>(54321);

// A view whose curve cannot be measured.
struct UnmeasuredView : KRV_CRcBMView {
  // Everything but the two failing measures is inherited, so such a view can still be given
  // vertices, stored and linked like any other.
  UnmeasuredView() : KRV_CRcBMView(nullptr, VO::kOrig_BM, AcGePoint3d(), 0.0, AcGeVector3d(1, 2, 0), 0) {}
  Acad::ErrorStatus getEndParam(double&) const override { return kUntold; }
  Acad::ErrorStatus getDistAtParam(double, double&) const override { return kUntold; }
};

}  // namespace

TEST_F(BarMarkSumLengthTest, FailedMeasuresOfABarInSpaceReportTheirFixedLines)
{
  const AcDbObjectId id = barMarkWithView(S::kX3D, {{0, 0, 0}, {2, 0, 0}}, 1.0, new UnmeasuredView());
  KRV_VUVTransactionManager trans(db);
  const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
  ASSERT_NE(bm, nullptr);
  // Has to exist before the measuring call, so that the reports of that call are recorded.
  const AssertionRecorder recorder;
  EXPECT_EQ(bm->get3DLength(nullptr), 0.0);
  std::vector<std::pair<std::string, int>> raised;
  for (const RecordedAssertion& a : AssertionRecorder::raised()) {
    EXPECT_EQ(a.expression, L"acadErrorStatusText(stat)");
    raised.emplace_back(a.file, a.line);
  }
  // Two reports, in this order: the first failure does not stop the measuring, and the length
  // still comes out as 0. File and number are compared as literals, so the reports must keep
  // exactly these values.
  const std::vector<std::pair<std::string, int>> expected = {{"B/dbx/src/barmarkdbx", 1926},
                                                             {"B/dbx/src/barmarkdbx", 1930}};
  EXPECT_EQ(raised, expected);
}

TEST_F(BarMarkSumLengthTest, LengthsRoundToTheStepOfTheirShapeInTotalOrByParts)
{
  // Steps of 5 cm for B1, B3 and D1, of 1 cm for every other shape.
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(db);
  // Steps are set in centimetres while the lengths below are in metres, so 5.0 means 0.05.
  param->setSumLenB1B3D1(5.0);
  param->setSumLenRest(1.0);
  // With rounding down switched off, parts go to the nearest step: the end of 0.456 becomes 0.46
  // at 1 cm, not 0.45.
  param->setPartLenRoundDown(0);
  // Legs of 1.023 and 1.414 m: 2.437 m; with the ends 0.123 and 0.456 m more.
  const std::vector<AcGePoint3d> legs = {{0, 0, 0}, {1.023, 0, 0}, {1.023, 1.414, 0}};
  // With both ends the bar has 2.437 + 0.579 = 3.016 m. For B1 the total rounds to 3.00, but by
  // parts it is 1.00 + 1.40 + 0.10 + 0.45 = 2.95; for C1 the two ways give 3.02 and 3.01. The
  // order of rounding and adding therefore changes the result.
  const struct {
    S::ShapeForm shape;
    bool ends, round, totalOnly;
    double expected;
  } cases[] = {
      {S::kB1, false, false, false, 2.437},
      {S::kB1, false, true, true, 2.45},
      {S::kC1, false, true, true, 2.44},
      // By parts: each leg to its step, then the total.
      {S::kB1, false, true, false, 1.00 + 1.40},
      {S::kC1, false, true, false, 1.02 + 1.41},
      {S::kB1, true, false, false, 3.016},
      {S::kB1, true, true, true, 3.00},
      {S::kC1, true, true, true, 3.02},
      // By parts the bar ends are rounded too.
      {S::kB1, true, true, false, 2.40 + 0.10 + 0.45},
      {S::kC1, true, true, false, 2.43 + 0.12 + 0.46},
  };
  for (const auto& c : cases) {
    const AcDbObjectId id = barMarkWithView(c.shape, legs);
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite);
    ASSERT_NE(bm, nullptr);
    if (c.ends) {
      using End = KRV_CBarEnd;
      // The last argument is the length the end adds to the bar; the 0.1 and 0.4 before it do not
      // enter the expected sums.
      bm->barEndDef().setStart(std::make_unique<TestBarEnd>(End::kStandardHook, End::kLeft, 0.1, 0.123));
      bm->barEndDef().setEnd(std::make_unique<TestBarEnd>(End::kAngleHook, End::kLeft, 0.4, 0.456));
    }
    // The third argument is false so that the bar ends count; the tests that pass true measure
    // without them.
    EXPECT_NEAR(bm->getLengthInM(c.round, c.totalOnly, false), c.expected, 1e-8)
        << c.shape << " ends " << c.ends << " round " << c.round << " total only " << c.totalOnly;
  }
}

TEST_F(BarMarkSumLengthTest, WithoutAnOriginalViewTheBarHasNoLength)
{
  const AcDbObjectId id = barMarkWithView(S::kB1, {{0, 0, 0}, {1, 0, 0}});
  KRV_VUVTransactionManager trans(db);
  KRV_CRcBMView* view = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite)->getBMOrigNc();
  ASSERT_NE(view, nullptr);
  // The view stays linked to the barmark; it merely stops being its original view, and that alone
  // brings the length to 0.
  view->setViewType(VO::kFormwork_BM);
  EXPECT_EQ(krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead)->getLengthInM(false, false, true), 0.0);
}

TEST_F(BarMarkSumLengthTest, AcuteCornersOfAnX1ShortenItsLegs)
{
  // Legs meeting at 45 degrees at vertex 1, at a right angle at vertex 2.
  const AcDbObjectId id = barMarkWithView(S::kX1, {{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}});
  KRV_VUVTransactionManager trans(db);
  const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
  const KRV_CRcBMView* view = bm->getBMOrig();
  ASSERT_NE(view, nullptr);
  // Worked out from the three corner points alone, as the reference for the functions that go
  // through the view or the barmark.
  const double acute = correct4AcuteVertex(*bm, AcGePoint3d(1, 1, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0),
                                           view->normal());
  ASSERT_GT(acute, 0.0);
  // Legs 0 and 1 both touch the acute vertex 1 and each lose the correction; leg 2 touches only
  // the right angle and keeps its length.
  EXPECT_DOUBLE_EQ(correct4AcuteAngles(view, 0), acute);
  EXPECT_DOUBLE_EQ(correct4AcuteAngles(view, 1), acute);
  EXPECT_DOUBLE_EQ(correct4AcuteAngles(view, 2), 0.0);

  std::vector<double> corrections;
  EXPECT_DOUBLE_EQ(correct4AcuteAngle(bm, 10.0, &corrections), 10.0 - 2 * acute);
  EXPECT_EQ(corrections, (std::vector<double>{acute, acute, 0.0}));

  // The legs lose it too while the parameters ask for it.
  KRV_CRcParam::instanceNc(db)->setDim4AcuteAngle(0);
  // Measured with the parameter off, so that the second sum differs from it by the acute corner
  // alone.
  const double plain = bm->getDimData().calcSumLength(view, S::kX1, 0, 0, 0, nullptr, nullptr);
  KRV_CRcParam::instanceNc(db)->setDim4AcuteAngle(1);
  EXPECT_NEAR(bm->getDimData().calcSumLength(view, S::kX1, 0, 0, 0, nullptr, nullptr), plain - 2 * acute, 1e-12);
}

TEST_F(BarMarkSumLengthTest, OtherShapesAndStirrupsKeepTheirLength)
{
  const AcDbObjectId id = barMarkWithView(S::kB1, {{1, 1, 0}, {0, 0, 0}, {2, 0, 0}});
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite);
  // The 5.0 is there to show that a barmark without correction leaves the list as it was, neither
  // cleared nor extended.
  std::vector<double> corrections{5.0};
  EXPECT_EQ(correct4AcuteAngle(bm, 10.0, &corrections), 10.0);
  // As X1 this outline would be corrected at its 45 degree corner, so now it is the mesh type that
  // prevents it.
  bm->getGeoDataNc().setShape(S::kX1);
  bm->setSMTypeDBX(L"Q188");
  EXPECT_EQ(correct4AcuteAngle(bm, 10.0, &corrections), 10.0);
  EXPECT_EQ(corrections, std::vector<double>{5.0});
}

TEST_F(BarMarkSumLengthTest, ARingMeasuresTheFirstArcOfItsOriginalView)
{
  // A half circle of radius 2 drawn at twice its size.
  const AcDbObjectId id = barMarkWithView(S::kE3, {{0, 0, 1.0}, {4, 0, 0}}, 2.0);
  KRV_VUVTransactionManager trans(db);
  const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
  double arc = 0.0;
  // A bulge of 1 is a half circle: the chord of 4 is the drawn diameter, and the factor of 2
  // brings it to 2.0.
  EXPECT_DOUBLE_EQ(bm->getSpiralDiameter(&arc), 2.0);
  // The arc length stays in drawing units.
  EXPECT_NEAR(arc, 2.0 * M_PI, 1e-12);
  // The full ring of true diameter 2 is 2 * pi long, the same figure as the half circle drawn at
  // twice the size.
  EXPECT_NEAR(bm->getE3Length(nullptr, true), 2.0 * M_PI, 1e-12);
  // Straight bars have no spiral diameter.
  const AcDbObjectId straight = barMarkWithView(S::kB1, {{0, 0, 1.0}, {4, 0, 0}});
  // The outline has the same arc as the ring, so it is the shape that decides here.
  EXPECT_EQ(krvGetObject<KRV_CBarMark>(trans, straight, AcDb::kForRead)->getSpiralDiameter(&arc), 0.0);
}

TEST_F(BarMarkSumLengthTest, ALegIsMeasuredOnTheOriginalView)
{
  const AcDbObjectId id = barMarkWithView(S::kB1, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite);
  EXPECT_DOUBLE_EQ(bm->getLegLength(0, 1, nullptr), 3.0);
  double step = 2.5;
  // The second leg is 4.0 long, which is 1.6 steps of 2.5; it rounds to two steps, 5.0.
  EXPECT_DOUBLE_EQ(bm->getLegLength(1, 1, &step), 5.0);
  // No original view: no length.
  bm->getBMOrigNc()->setViewType(VO::kCopy_BM);
  EXPECT_EQ(bm->getLegLength(0, 1, nullptr), 0.0);
  // A distribution-bar view: the running metres for leg 0 only.
  bm->getViewNrNc(0)->setViewType(VO::kVE_BM);
  EXPECT_EQ(bm->getLegLength(1, 1, nullptr), 0.0);
  // (not set on a new barmark)
  EXPECT_EQ(bm->getLegLength(0, 1, nullptr), -FLT_MAX);
}
