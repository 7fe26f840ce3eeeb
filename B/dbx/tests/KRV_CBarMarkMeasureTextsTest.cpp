// The barmark's label texts of rings and spirals, the lengths of rings on
// their views, the bending angle of D3 bars, its additional numbers of
// bars, the running metres of distribution bars and the summed numbers of
// bars of its layings.
#include "KRV_CBarMarkRecord.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "RcStyleTestSupport.h"
#include "barmarkdbx_measure.h"

#include "db/dbline.h"

#include <cfloat>
#include <set>
#include <vector>

namespace {

using VO = KRV_CViewObject;

constexpr double kPi = 3.141592653589793;

class BarMarkMeasureTextsTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CRcStyle::rxInit();
    acrxBuildClassHierarchy();
    auto* style = new KRV_CRcStyle();
    style->setE3Lap(L"lap ");
    style->setSpiralPitch(L"s=");
    style->setSpiralWinding(L" turns");
    ASSERT_EQ(addStyleDictionary(db, L"STANDARD", style), Acad::eOk);
    styleId = get_RcStyleObj(L"STANDARD", db)->objectId();
  }
  void TearDown() override
  {
    delete KRV_CBarMark::getStaticSpiralData();
    KRV_CBarMark::getStaticSpiralData() = nullptr;
    BMViewDbTest::TearDown();
  }

  // A barmark of that shape in the drawing, without views.
  AcDbObjectId addShape(KRV_CNBEnums::ShapeForm shape, Adesk::Int16 addNumber = 0)
  {
    KRV_CExGeoAdds geo;
    geo.setShape(shape);
    geo.m_StDiam = 12.0;
    auto* mark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.0, L"B500B", L"", addNumber,
                                  KRV_CNBEnums::kNoBlock, nullptr, 0.05, 0.05);
    return append(mark);
  }

  // The running metres and the lap length of a distribution bar come from
  // its record: the barmark reads one that keeps its shape and views.
  void refile(const AcDbObjectId& id, double metres, double lap)
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(id);
    barmarkrecord::Record r;
    r.shape = mark->getShape();
    for (const AcDbObjectId& view : mark->getViewIds()) r.views.push_back(view);
    r.smType.clear();
    r.addNumber = 0;
    r.ve = metres;
    r.veLap = lap;
    EXPECT_EQ(barmarkrecord::readInto(*mark, r, db), Acad::eOk);
    mark->close();
  }

  // A view of that kind through pts, with the test's style, listed by the
  // barmark.
  AcDbObjectId addView(const AcDbObjectId& barMarkId, std::initializer_list<AcGePoint2d> pts,
                       VO::ViewType type = VO::kOrig_BM, short socAddNumber = 0)
  {
    KRV_CRcBMView* view = newView(pts, type);
    view->setBarMarkId(barMarkId);
    view->setRcStyleId(styleId);
    if (socAddNumber) view->setSoCAddNumber(socAddNumber);
    const AcDbObjectId id = append(view);
    listView(barMarkId, id);
    return id;
  }

  void listView(const AcDbObjectId& barMarkId, const AcDbObjectId& viewId)
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
    mark->getViewIdsNc().append(viewId);
    mark->close();
  }

  // Runs f on the barmark opened for read.
  template <class F>
  auto withMark(const AcDbObjectId& id, F f)
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(id, AcDb::kForRead);
    auto result = f(*mark);
    mark->close();
    return result;
  }

  AcDbObjectId styleId;
};

TEST_F(BarMarkMeasureTextsTest, TheD3AngleIsTwiceTheAngleBetweenTheFirstLegsLessPi)
{
  struct Case {
    KRV_CNBEnums::ShapeForm shape;
    std::initializer_list<AcGePoint2d> pts;
    double angle;
  };
  const Case cases[] = {
      // A right angle, from either side.
      {KRV_CNBEnums::kD3, {{0, 10}, {0, 0}, {10, 0}}, 0.0},
      {KRV_CNBEnums::kD3a, {{0, -10}, {0, 0}, {10, 0}}, 0.0},
      // Straight on, and the legs at three quarters of pi.
      {KRV_CNBEnums::kD3, {{-10, 0}, {0, 0}, {10, 0}}, kPi},
      {KRV_CNBEnums::kD3, {{-10, 10}, {0, 0}, {10, 0}, {20, 5}}, kPi / 2},
      // Other shapes have no such angle.
      {KRV_CNBEnums::kB1, {{0, 10}, {0, 0}, {10, 10}}, 0.0},
      {KRV_CNBEnums::kD2, {{-10, 0}, {0, 0}, {10, 0}}, 0.0},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = addShape(c.shape);
    addView(id, c.pts);
    EXPECT_NEAR(withMark(id, [](const KRV_CBarMark& m) { return m.getD3Angle(); }), c.angle, 1e-12) << c.shape;
  }
  // Without an original view there is nothing to measure.
  const AcDbObjectId copyOnly = addShape(KRV_CNBEnums::kD3);
  addView(copyOnly, {{-10, 0}, {0, 0}, {10, 0}}, VO::kCopy_BM);
  EXPECT_EQ(withMark(copyOnly, [](const KRV_CBarMark& m) { return m.getD3Angle(); }), 0.0);
}

TEST_F(BarMarkMeasureTextsTest, SpiralTextsShowThePitchesAndWindingsInTheStylesUnit)
{
  KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
  waiting = new KRV_CSpiralData(nullptr);
  waiting->setDist(0, 0.3);
  waiting->setPitch(0, 0.05);
  waiting->setDist(1, 2.0);
  waiting->setPitch(1, 0.1);
  waiting->setDist(2, 0.0);
  waiting->setPitch(2, 0.0);
  const AcDbObjectId spiral = addShape(KRV_CNBEnums::kE1);
  addView(spiral, {{0, 0}, {10, 0}});

  // Centimetres: 6 windings at the start and 20 in the middle; no end
  // section.
  EXPECT_EQ(withMark(spiral, [](const KRV_CBarMark& m) { return m.getPitchText(); }), CString(L"s=5/10"));
  EXPECT_EQ(withMark(spiral, [](const KRV_CBarMark& m) { return m.getWindingText(); }), CString(L"26 turns"));

  // With an end section and in millimetres.
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(spiral);
  const_cast<KRV_CSpiralData*>(mark->getSpiralData())->setPitch(2, 0.075);
  const_cast<KRV_CSpiralData*>(mark->getSpiralData())->setPitch(0, 0.0);
  mark->close();
  KRV_CRcStyle* style = openObj<KRV_CRcStyle>(styleId);
  style->setUnit(KRV_CNBEnums::kUnitMm);
  style->close();
  EXPECT_EQ(withMark(spiral, [](const KRV_CBarMark& m) { return m.getPitchText(); }), CString(L"s=100/75"));

  // Without spiral data only the style's texts remain; without an original
  // view nothing.
  const AcDbObjectId bare = addShape(KRV_CNBEnums::kE1);
  addView(bare, {{0, 0}, {10, 0}});
  EXPECT_EQ(withMark(bare, [](const KRV_CBarMark& m) { return m.getPitchText(); }), CString(L"s="));
  EXPECT_EQ(withMark(bare, [](const KRV_CBarMark& m) { return m.getWindingText(); }), CString(L" turns"));
  const AcDbObjectId viewless = addShape(KRV_CNBEnums::kE1);
  EXPECT_EQ(withMark(viewless, [](const KRV_CBarMark& m) { return m.getPitchText(); }), CString());
  EXPECT_EQ(withMark(viewless, [](const KRV_CBarMark& m) { return m.getWindingText(); }), CString());
  EXPECT_EQ(withMark(viewless, [](const KRV_CBarMark& m) { return m.getE3LapText(); }), CString());
}

TEST_F(BarMarkMeasureTextsTest, TheRingLapTextIsTheStylesTextAndTheLapInMetres)
{
  const AcDbObjectId ring = addShape(KRV_CNBEnums::kE3);
  addView(ring, {{0, 0}, {10, 0}});
  refile(ring, 0.0, 0.456);
  EXPECT_EQ(withMark(ring, [](const KRV_CBarMark& m) { return m.getE3LapText(); }), CString(L"lap 0.46m"));
}

TEST_F(BarMarkMeasureTextsTest, AClosedRingIsItsCircleAndLapAnOpenRingItsArc)
{
  // Two half circles of radius 1 and a straight lap: four vertices.
  const AcDbObjectId closed = addShape(KRV_CNBEnums::kE3);
  const AcDbObjectId closedView = addView(closed, {{0, 0}, {2, 0}, {0, 0}, {0.5, 0}});
  // One half circle and a straight end: three vertices.
  const AcDbObjectId open = addShape(KRV_CNBEnums::kE3);
  const AcDbObjectId openView = addView(open, {{0, 0}, {2, 0}, {2, 1}});
  for (const AcDbObjectId& id : {closedView, openView}) {
    KRV_CRcBMView* view = openObj<KRV_CRcBMView>(id);
    view->setBulgeAt(0, 1.0);
    if (id == closedView) view->setBulgeAt(1, 1.0);
    view->close();
  }
  refile(closed, 0.0, 0.3);
  refile(open, 0.0, 0.3);

  double arc = 0.0;
  EXPECT_NEAR(withMark(closed, [&](const KRV_CBarMark& m) { return m.getSpiralDiameter(&arc); }), 2.0, 1e-12);
  EXPECT_NEAR(arc, kPi, 1e-12);
  EXPECT_NEAR(withMark(closed, [](const KRV_CBarMark& m) { return m.getE3Length(nullptr, true); }), 2 * kPi + 0.3,
              1e-12);
  EXPECT_NEAR(withMark(open, [](const KRV_CBarMark& m) { return m.getE3Length(nullptr, true); }), kPi, 1e-12);
  const double step = 0.05;
  EXPECT_NEAR(withMark(open, [&](const KRV_CBarMark& m) { return m.getE3Length(&step, true); }), 3.15, 1e-12);
}

TEST_F(BarMarkMeasureTextsTest, TheAdditionalNumberCountsTheStageViewsOnly)
{
  const AcDbObjectId id = addShape(KRV_CNBEnums::kB1, 2);
  addView(id, {{0, 0}, {10, 0}});
  addView(id, {{0, 0}, {10, 0}}, VO::kSoC_BM, 3);
  addView(id, {{0, 0}, {10, 0}}, VO::kCopy_BM);
  addView(id, {{0, 0}, {10, 0}}, VO::kSoC_BM, 4);
  // Ids that give no view are passed over.
  listView(id, AcDbObjectId::kNull);
  listView(id, append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
  EXPECT_EQ(withMark(id, [](const KRV_CBarMark& m) { return m.getAllAddNumber(); }), 9);
  EXPECT_EQ(withMark(addShape(KRV_CNBEnums::kB1, -1), [](const KRV_CBarMark& m) { return m.getAllAddNumber(); }),
            -1);
}

TEST_F(BarMarkMeasureTextsTest, WithoutLayingsInFramesTheRunningMetresAreTheStoredOnes)
{
  const AcDbObjectId id = addShape(KRV_CNBEnums::kA1);
  addView(id, {{0, 0}, {10, 0}}, VO::kVE_BM);
  refile(id, 13.2, 0.5);
  int count = 7;
  std::map<double, int> lengths;
  EXPECT_EQ(withMark(id, [&](const KRV_CBarMark& m) { return m.getVE_CM(&count, &lengths); }), 13.2);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(lengths.empty());
  EXPECT_EQ(withMark(id, [](const KRV_CBarMark& m) { return m.getVE_CM(nullptr, nullptr); }), 13.2);
}

TEST_F(BarMarkMeasureTextsTest, ALayingUnitViewShowsItsRunningMetresInTheStylesUnit)
{
  struct Case {
    KRV_CNBEnums::Units unit;
    double metres;
    const wchar_t* text;
  };
  const Case cases[] = {
      {KRV_CNBEnums::kUnitM, 13.2, L"13.20 lfdm m"},   {KRV_CNBEnums::kUnitM, 0.5, L"50.00 lfdm cm"},
      {KRV_CNBEnums::kUnitMm, 13.2, L"13200 lfdm mm"}, {KRV_CNBEnums::kUnitInch, 0.254, L"10.0 lfdm Inch"},
      {KRV_CNBEnums::kUnitCm, 13.2, L"1320 lfdm cm"},  {KRV_CNBEnums::kUnitMWithMm, 0.5, L"500.00 lfdm mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    KRV_CRcStyle* style = openObj<KRV_CRcStyle>(styleId);
    style->setUnit(c.unit);
    style->setVElfdmText(L"lfdm ");
    style->close();
    const AcDbObjectId id = addShape(KRV_CNBEnums::kA1);
    const AcDbObjectId viewId = addView(id, {{0, 0}, {10, 0}}, VO::kVE_BM);
    refile(id, c.metres, 0.5);
    KRV_CRcBMView* view = openObj<KRV_CRcBMView>(viewId, AcDb::kForRead);
    EXPECT_EQ(view->getStrDist4VE(), CString(c.text));
    // The label block's spacing text of such a view is this text.
    EXPECT_EQ(view->getStrDist(nullptr), CString(c.text));
    view->close();
  }
}

TEST(DemergedSum, EqualNumbersAreGroupedInAscendingOrder)
{
  struct Case {
    const wchar_t* before;
    std::vector<int> numbers;
    const wchar_t* after;
  };
  const Case cases[] = {
      {L"", {12, 12, 12, 8}, L"8+3*12="},
      {L"", {12}, L""},
      {L"", {2, 2}, L"2*2="},
      {L"", {}, L""},
      {L"", {0, -3, 5, 7}, L"5+7="},
      {L"", {0, 6}, L""},
      // A text already there is continued; one without a sum is dropped.
      {L"4", {3}, L"4+3="},
      {L"note", {}, L""},
  };
  for (const Case& c : cases) {
    CString text = c.before;
    krv::reinf::appendDemergedSum(text, std::multiset<int>(c.numbers.begin(), c.numbers.end()));
    EXPECT_EQ(text, CString(c.after)) << c.numbers.size();
  }
}

}  // namespace
