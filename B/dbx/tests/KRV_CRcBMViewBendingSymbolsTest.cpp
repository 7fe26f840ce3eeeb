// The bending symbols at the ends of a bending-shape view's bar stand on
// the bar as the view draws it (scaled, capped) and lie in the plane of
// the set of bars the view belongs to; the view's link to that set.
#include "KRV_CRcBMViewDrawTestSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

#include <memory>
#include <variant>

namespace {

using VO = KRV_CViewObject;

class BMViewBendingSymbolsTest : public BMViewDrawTest {
protected:
  void SetUp() override
  {
    BMViewDrawTest::SetUp();
    layingClasses = std::make_unique<LayingViewClassScope>();
  }
  void TearDown() override
  {
    BMViewDrawTest::TearDown();
    layingClasses.reset();
  }

  // An L view (legs 10 and 5) of an A2 barmark in a style that keeps 1
  // beyond a cut and leaves a gap of 0.5; a filled circle at its start and
  // an up-bending circle at its end.
  AcDbObjectId addSymbolView()
  {
    KRV_CRcStyle* style = addStyle();
    style->setCappedSupernatant(1.0);
    style->setCappedGap(0.5);
    KRV_CStyleLine line = style->getRcLine(KRV_CRcEnums::kLnBendingSymbol);
    line.m_Length = 50.0;  // symbols of the drawing's scale
    style->setRcLine(KRV_CRcEnums::kLnBendingSymbol, line);
    style->close();
    const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, 5}}, 18);
    KRV_CRcBMView* view = openObj(id);
    view->setRcStyleId(styleId);
    view->setNmCorrect(1.0);
    view->setBendingSymbol(VO::kFilledCircle, 0);
    view->setBendingSymbol(VO::kUpBending, 1);
    view->close();
    return id;
  }

  // The circles the view's bending symbols draw.
  std::vector<plat::gi::Arc> symbols(AcDbObjectId id)
  {
    KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    view->cDrawBendingSymbols(&recorder.viewportDraw(0));
    view->close();
    std::vector<plat::gi::Arc> arcs;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* arc = std::get_if<plat::gi::Arc>(&entry.primitive)) arcs.push_back(*arc);
    return arcs;
  }

  // A laying-line view with these bending symbols and a set of bars below
  // it, lying in the plane of that normal.
  AcDbObjectId addSetOfBars(VO::BendingSymbol atStart, VO::BendingSymbol atEnd,
                            const AcGeVector3d& normal = AcGeVector3d::kZAxis)
  {
    auto* line = new KRV_CRcSLView(VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0.0, nullptr, KRV_CNBEnums::kNoBlock, 12.0, 1,
                                   CString(L"500S"), CString(L"L1"), CString(), KRV_CRcEnums::kLT_BV1);
    line->setBendingSymbol(atStart, 0);
    line->setBendingSymbol(atEnd, 1);
    lineId = append(line);
    auto* set = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(0, 0, 0));
    set->setNormal(normal);
    set->setParentIdDBX(lineId);
    return append(set);
  }

  AcDbObjectId lineId;
  std::unique_ptr<LayingViewClassScope> layingClasses;
};

}  // namespace

TEST_F(BMViewBendingSymbolsTest, TheSymbolsStandAtTheEndsOfTheBarAsTheViewDrawsIt)
{
  const AcDbObjectId id = addSymbolView();
  const struct {
    const char* name;
    double scale;
    double capStart;
    AcGePoint3d start, end;
  } cases[] = {
      {"as stored", 1.0, 0.0, {0, 0, 0}, {10, 5, 0}},
      // Scaled about the A2 shape's corner (10, 0).
      {"scaled", 2.0, 0.0, {-10, 0, 0}, {10, 10, 0}},
      // The cut halves the first leg; the bar starts supernatant and gap
      // before it.
      {"capped", 1.0, 0.5, {3.5, 0, 0}, {10, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KRV_CRcBMView* view = openObj(id);
    view->setScaleFactor(c.scale);
    view->setCapped(0, c.capStart);
    view->close();
    const std::vector<plat::gi::Arc> arcs = symbols(id);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_TRUE(arcs[0].center.isEqualTo(c.start)) << arcs[0].center.x << " " << arcs[0].center.y;
    EXPECT_TRUE(arcs[1].center.isEqualTo(c.end)) << arcs[1].center.x << " " << arcs[1].center.y;
  }
}

TEST_F(BMViewBendingSymbolsTest, AViewInASetOfBarsDrawsItsSymbolsInTheSetsPlane)
{
  const AcDbObjectId id = addSymbolView();
  const AcDbObjectId setId = addSetOfBars(VO::kFilledCircle, VO::kUpBending, AcGeVector3d(0, -1, 0));

  KRV_CRcBMView* view = openObj(id);
  EXPECT_EQ(view->getRcSoBView(), nullptr);
  EXPECT_TRUE(view->getBendingSymbolNormal().isEqualTo(AcGeVector3d::kZAxis));
  view->setSetOfBarId(setId);
  const KRV_CRcSoBView* found = view->getRcSoBView();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->objectId(), setId);
  EXPECT_TRUE(view->getBendingSymbolNormal().isEqualTo(AcGeVector3d(0, -1, 0)));
  view->close();

  const std::vector<plat::gi::Arc> arcs = symbols(id);
  ASSERT_EQ(arcs.size(), 2u);
  for (const plat::gi::Arc& arc : arcs) EXPECT_TRUE(arc.normal().isParallelTo(AcGeVector3d::kYAxis));

  // A link to an object of another kind finds no set of bars.
  view = openObj(id);
  view->setSetOfBarId(id);
  EXPECT_EQ(view->getRcSoBView(), nullptr);
  EXPECT_EQ(view->getRcSoBViewNc(), nullptr);
  EXPECT_TRUE(view->getBendingSymbolNormal().isEqualTo(AcGeVector3d::kZAxis));
  view->close();
}

TEST_F(BMViewBendingSymbolsTest, AViewInASetOfBarsShowsAndSetsTheSymbolsOfItsSet)
{
  const AcDbObjectId id = addSymbolView();
  const AcDbObjectId setId = addSetOfBars(VO::kLeftDown, VO::kNoSymbol);
  KRV_CRcBMView* view = openObj(id);
  EXPECT_EQ(view->getBendingSymbol(0), VO::kFilledCircle);
  view->setSetOfBarId(setId);
  EXPECT_EQ(view->getBendingSymbol(0), VO::kLeftDown);
  EXPECT_EQ(view->getBendingSymbol(1), VO::kNoSymbol);
  view->setBendingSymbol(VO::kFilledCircle, 1);
  EXPECT_EQ(view->getBendingSymbol(1), VO::kFilledCircle);
  view->close();

  auto* line = openObj<KRV_CRcSLView>(lineId, AcDb::kForRead);
  EXPECT_EQ(line->getBendingSymbol(1), VO::kFilledCircle);
  line->close();
  // Setting through the set left the view's own symbols as they were.
  view = openObj(id);
  view->setSetOfBarId(AcDbObjectId::kNull);
  EXPECT_EQ(view->getBendingSymbol(0), VO::kFilledCircle);
  EXPECT_EQ(view->getBendingSymbol(1), VO::kUpBending);
  view->close();
}
