#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CHookBarEnd.h"
#include "KRV_CSpiralData.h"

#include <cmath>

namespace {

class BMViewCappedTest : public BMViewDrawTest {
protected:
  void TearDown() override
  {
    delete KRV_CBarMark::getStaticSpiralData();
    KRV_CBarMark::getStaticSpiralData() = nullptr;
    BMViewDrawTest::TearDown();
  }

  // An L-shaped view (legs 10 and 5) whose style keeps 1 beyond the cut
  // and leaves a gap of 0.5.
  AcDbObjectId addCappedView(double start, double end)
  {
    KRV_CRcStyle* style = addStyle();
    style->setCappedSupernatant(1.0);
    style->setCappedGap(0.5);
    style->close();
    const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, 5}});
    KRV_CRcBMView* view = openObj(id);
    view->setRcStyleId(styleId);
    view->setNmCorrect(1.0);
    view->setCapped(0, start);
    view->setCapped(1, end);
    view->close();
    return id;
  }

  // What the view draws of its bar, capped, in that display.
  Drawn drawCapped(AcDbObjectId id, KRV_CNBEnums::ExtractDisplay display = KRV_CNBEnums::kSchematic)
  {
    KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    AcDbPolyline bar, none;
    krv_copyPoly(*view, bar);
    EXPECT_EQ(view->commonDrawCapped(&recorder.viewportDraw(0), bar, none, 0, display, 0, nullptr, false), 1);
    view->close();
    return collect(recorder);
  }

  static std::vector<AcGePoint3d> vertices(const AcDbPolyline& poly)
  {
    std::vector<AcGePoint3d> out;
    for (unsigned int i = 0; i < poly.numVerts(); ++i) {
      AcGePoint3d p;
      poly.getPointAt(i, p);
      out.push_back(p);
    }
    return out;
  }
};

}  // namespace

TEST_F(BMViewCappedTest, AShortenedLegReachesSupernatantAndGapFromItsEndToTheCut)
{
  const struct {
    double start, end, factor;
    AcGePoint3d first, last;
  } cases[] = {
      {0.5, 0.0, 1.0, {3.5, 0, 0}, {10, 5, 0}},   // cut at 5: 1 + 0.5 before it
      {0.5, 1.4, 1.0, {3.5, 0, 0}, {10, 3.5, 0}}, // end cut at 2 from the end
      {0.05, 0.0, 1.0, {0, 0, 0}, {10, 5, 0}},    // the cut lies within the end piece
      {0.5, 0.0, 2.0, {2, 0, 0}, {10, 5, 0}},     // style lengths scaled
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + c.end + c.factor);
    const AcDbObjectId id = addCappedView(c.start, c.end);
    KRV_CRcBMView* view = openObj(id);
    view->setScaleFactor(c.factor);
    AcDbPolyline poly;
    krv_copyPoly(*view, poly);
    view->makeCappedPolyline(poly);
    const std::vector<AcGePoint3d> got = vertices(poly);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got.front().isEqualTo(c.first)) << got.front().x << " " << got.front().y;
    EXPECT_TRUE(got[1].isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(got.back().isEqualTo(c.last)) << got.back().x << " " << got.back().y;
    view->close();
  }
}

TEST_F(BMViewCappedTest, TheStartPieceMovesUpToTheGapWhichTwoSlashesMark)
{
  const Drawn drawn = drawCapped(addCappedView(0.5, 0.0));
  // The end piece of length 1 ends 0.5 before the cut at 5.
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(3.5, 0, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(4.5, 0, 0)));
  EXPECT_FALSE(hasPoint(drawn, AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(10, 5, 0)));
  // Slashes at 45 degrees, twice the gap long, through both gap ends.
  const double h = 0.5 / std::sqrt(2.0);
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(4.5 - h, -h, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(4.5 + h, h, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(5 - h, -h, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(5 + h, h, 0)));
}

TEST_F(BMViewCappedTest, WithoutACutTheBarIsDrawnWholeWithoutSlashes)
{
  const Drawn drawn = drawCapped(addCappedView(0.0, 0.0));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(10, 5, 0)));
  size_t points = 0;
  for (const auto& line : drawn.lines) points += line.size();
  EXPECT_LE(drawn.lines.size(), 2u);
  EXPECT_LE(points, 4u);
}

TEST_F(BMViewCappedTest, AnEndCutAloneSplitsTheWholeBarAndKeepsTheStartsBarEndOnTheRest)
{
  // Hooks at both ends; the bar drawn whole shows where they go.
  auto hookedView = [&](double end) {
    const AcDbObjectId id = addCappedView(0.0, end);
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
    mark->barEndDef().setStart(std::make_unique<KRV_CAngleHookBarEnd>(KRV_CBarEnd::kLeft, 10.0));
    mark->barEndDef().setEnd(std::make_unique<KRV_CAngleHookBarEnd>(KRV_CBarEnd::kLeft, 10.0));
    mark->close();
    return id;
  };
  const Drawn whole = drawCapped(hookedView(0.0));
  // The hooks' far ends: the start hook ends below the start, the end hook
  // left of the end.
  AcGePoint3d startHook, endHook;
  for (const auto& line : whole.lines)
    for (const AcGePoint3d& p : line) {
      if (p.isEqualTo(AcGePoint3d(0, p.y, 0)) && p.y < -1e-6) startHook = p;
      if (p.isEqualTo(AcGePoint3d(p.x, 5, 0)) && p.x < 10 - 1e-6) endHook = p;
    }
  ASSERT_LT(startHook.y, 0.0);
  ASSERT_LT(endHook.x, 10.0);

  // The end cut at 2 on the last leg: the rest runs from the start's hook
  // to the cut, the cut-off end piece of length 1 with its hook moves up to 0.5
  // behind the cut, and one pair of slashes marks the gap.
  const Drawn cut = drawCapped(hookedView(1.4));
  const AcGeVector3d shift(0, -1.5, 0);
  for (const AcGePoint3d& p : {startHook, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 2, 0),
                               AcGePoint3d(10, 2.5, 0), AcGePoint3d(10, 3.5, 0), endHook + shift})
    EXPECT_TRUE(hasPoint(cut, p)) << p.x << " " << p.y;
  for (const AcGePoint3d& p : {AcGePoint3d(10, 4, 0), AcGePoint3d(10, 5, 0), endHook})
    EXPECT_FALSE(hasPoint(cut, p)) << p.x << " " << p.y;
  const double h = 0.5 / std::sqrt(2.0);
  EXPECT_TRUE(hasPoint(cut, AcGePoint3d(10 + h, 2 - h, 0)));
  EXPECT_TRUE(hasPoint(cut, AcGePoint3d(10 - h, 2.5 + h, 0)));
  EXPECT_EQ(cut.lines.size(), whole.lines.size() + 3);
}

TEST_F(BMViewCappedTest, TheSimpleRealDisplayRoundsTheBendsOfEachPieceItDraws)
{
  const Drawn drawn = drawCapped(addCappedView(0.5, 0.0), KRV_CNBEnums::kSimpleReal);
  // The cut-off start piece moved up to the gap; the rest bent round the roll at
  // (10, 0) instead of through its corner.
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(3.5, 0, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(4.5, 0, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(5, 0, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(10, 5, 0)));
  EXPECT_FALSE(hasPoint(drawn, AcGePoint3d(10, 0, 0)));
  EXPECT_FALSE(hasPoint(drawn, AcGePoint3d(0, 0, 0)));
}

TEST_F(BMViewCappedTest, AToggledSpiralDrawsThreeTurnsOfItsMiddlePitchInsteadOfTheWholeSpiral)
{
  KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
  waiting = new KRV_CSpiralData(nullptr);
  waiting->setDist(0, 0.0);
  waiting->setDist(1, 2.0);
  waiting->setDist(2, 0.0);
  waiting->setPitch(0, 0.0);
  waiting->setPitch(1, 0.1);
  waiting->setPitch(2, 0.0);
  addStyle()->close();
  const AcDbObjectId id = addView({{0, 0}, {2, 0}, {0, 0}}, KRV_CNBEnums::kE1, {1.0, 1.0});
  KRV_CRcBMView* view = openObj(id);
  view->setRcStyleId(styleId);
  view->setE1ViewToggled(1);
  ASSERT_TRUE(view->isE1ViewToggled());
  std::vector<AcGePoint3d> piece;
  view->getE1ChangedPts(piece);
  ASSERT_GE(piece.size(), 8u);

  plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
  recorder.draw(view);
  view->close();
  const Drawn drawn = collect(recorder);
  for (const AcGePoint3d& p : piece) EXPECT_TRUE(hasPoint(drawn, p, 1e-9));
  EXPECT_FALSE(hasPoint(drawn, AcGePoint3d(2, 0, 0), 1e-9));
}

TEST_F(BMViewCappedTest, ACappedOutlineShortensBothFacesAndItsSlashesCrossTheBar)
{
  const AcDbObjectId id = addCappedView(0.5, 0.0);
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  ASSERT_TRUE(view->isASideCapped());
  plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
  AcDbPolyline working;
  std::vector<AcGePoint3d> pts;
  EXPECT_EQ(view->commonDrawRealPoly(&recorder.viewportDraw(0), working, KRV_CNBEnums::ExtractDisplay(1), nullptr,
                                     pts, nullptr, nullptr, 1),
            1);
  const Drawn drawn = collect(recorder);
  // The first leg of the outer face runs to the fillet of the bend.
  const double L = 10.0 - R - d;
  const double pieceEnd = 0.5 * L - 0.5;
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(pieceEnd - 1.0, 0, 0)));
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(pieceEnd, 0, 0)));
  EXPECT_FALSE(hasPoint(drawn, AcGePoint3d(0, 0, 0)));
  EXPECT_FALSE(hasPoint(drawn, AcGePoint3d(0, -d, 0)));
  // Both slashes reach from beyond the outer face to beyond the inner one.
  int across = 0;
  for (const auto& line : drawn.lines)
    if (line.size() == 2 && line[0].x < 9.0 && line[1].x < 9.0 && std::fabs(line[0].y - line[1].y) > d + 0.5)
      ++across;
  EXPECT_EQ(across, 2);
  view->close();
}

TEST_F(BMViewCappedTest, AToggledSpiralDimensionsTheDiameterAndPitchItsListShows)
{
  KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
  waiting = new KRV_CSpiralData(nullptr);
  waiting->setDist(1, 2.0);
  waiting->setPitch(1, 0.1);
  addStyle()->close();
  const AcDbObjectId id = addView({{0, 0}, {2, 0}, {0, 0}}, KRV_CNBEnums::kE1, {1.0, 1.0});
  // Lines drawn, with these entries of the view's dimension list shown.
  const auto dimensionLines = [&](bool diameter, bool pitch, bool noBlock) {
    KRV_CRcBMView* view = openObj(id);
    view->setRcStyleId(styleId);
    view->getVecDimValuesNc().assign(3, KRV_CDimValues());
    view->getVecDimValuesNc()[1].m_DimVisible = diameter;
    view->getVecDimValuesNc()[2].m_DimVisible = pitch;
    if (noBlock) view->nextWdNoBlock();
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    AcDbPolyline poly;
    EXPECT_EQ(view->commonDrawE1Changed(&recorder.viewportDraw(0), poly), 1);
    view->nextWdReset();
    view->close();
    return collect(recorder).lines.size();
  };
  // Drawn without its block the view shows the spiral piece alone.
  const std::size_t piece = dimensionLines(true, true, true);
  const std::size_t pitch = dimensionLines(false, true, false);
  const std::size_t diameter = dimensionLines(true, false, false);
  EXPECT_EQ(dimensionLines(false, false, false), piece);
  EXPECT_GT(pitch, piece);
  EXPECT_GT(diameter, piece);
  EXPECT_EQ(dimensionLines(true, true, false), pitch + diameter - piece);
}
