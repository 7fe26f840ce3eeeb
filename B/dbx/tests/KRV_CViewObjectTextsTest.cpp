// The label texts of views and the bending symbols at the ends of their bar.
#include "KRV_CViewObjectTestSupport.h"

#include "KRV_CMeshParam.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "krvb_companion.h"
#include "krvb_rcutils.h"

#include "krv_setupaccess.h"
#include "krvlinetypeid.h"

#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using VO = KRV_CViewObject;

// A view with a style, a barmark, its own pair of symbols and the
// re-establish flag; named as the kind of the live NamedViewClass.
class TextsView : public NamedView {
public:
  using NamedView::NamedView;
  // Null is a valid state here and the one a fresh view starts in: the sign text is then empty and
  // symbols are not drawn. The view does not own the style or the barmark, so both have to outlive
  // it.
  const KRV_CRcStyle* style = nullptr;
  const KRV_CBarMark* barMark = nullptr;
  // Index 0 belongs to the first point of the bar, index 1 to its end.
  BendingSymbol symbols[2] = {kNoSymbol, kNoSymbol};
  // Starts as re-established, which puts the end symbol of a closed bending-shape view at its last
  // vertex; a test has to set 0 to get the other place.
  int exInFw = 1;

  const KRV_CRcStyle* getRcStyle() const override { return style; }
  const KRV_CBarMark* getBarMark() const override { return barMark; }
  BendingSymbol getBendingSymbol(int nr) const override { return symbols[nr]; }
  // Drawing itself calls this when it drops a symbol, so tests read the array afterwards to see
  // what was taken away.
  void setBendingSymbol(BendingSymbol symbol, int nr) override { symbols[nr] = symbol; }
  int getExInFwReestablish() const override { return exInFw; }
  // Opens up a member of the base class. The bending symbol fixture sets 2.0, and its size()
  // multiplies by the same number.
  void setTBCorrection(double correction) { m_ViewportTBCorrection = correction; }
};

class SteelGradeCompanion : public KRV_CViewObject2ARX {
public:
  CString grade;
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }
  // Answers whatever grade holds at the moment of the call, so a test can change the default grade
  // between two queries without installing the companion again.
  void getDefaultSteelGrade(CString& text, int) override { text = grade; }
};

// The style's diameter sign replaced by sign, through the style's DXF record.
void setDiamSign(KRV_CRcStyle& style, const wchar_t* sign)
{
  // The record is written out, changed and read back. The style keeps its old sign until
  // dxfInFields, so getDiamSign() in the loop compares against the same text for each item.
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(style.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  int replaced = 0;
  for (plat::DxfItem& item : items) {
    if (item.value.type == plat::DxfValueType::String && item.value.string == style.getDiamSign().GetString()) {
      item.value.string = sign;
      ++replaced;
    }
  }
  // Items are found by value, not by group code, so another string equal to the sign would be
  // replaced too. Demanding exactly one hit catches that, and a sign that is not in the record.
  ASSERT_EQ(replaced, 1);
  dxf.setItems(items);
  ASSERT_EQ(style.dxfInFields(&dxf), Acad::eOk);
}

class ViewTextsTest : public ViewDbTest {
protected:
  void SetUp() override
  {
    // The barmark class exists before the base fixture sets up its drawing and goes only after
    // that drawing is torn down, hence the reversed order in TearDown.
    barMarkClass = std::make_unique<BarMarkClassScope>();
    ViewDbTest::SetUp();
  }
  void TearDown() override
  {
    // A companion is a local of the test body and already destroyed here. The global pointer is
    // cleared first so that neither the base tear-down nor the next test can reach it.
    krv::reinf::CompanionExtensions::viewObject = nullptr;
    ViewDbTest::TearDown();
    barMarkClass.reset();
  }

  static std::unique_ptr<KRV_CBarMark> newBarMark(KRV_CNBEnums::ShapeForm shape, const wchar_t* material)
  {
    // Only shape and material differ between tests; the other arguments are fixed fillers. The
    // caller owns the barmark and must keep it alive as long as a view points to it.
    KRV_CExGeoAdds geo;
    geo.setShape(shape);
    return std::make_unique<KRV_CBarMark>(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, material, L"note", 0,
                                          KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
  }

  std::unique_ptr<BarMarkClassScope> barMarkClass;
  KRV_CRcStyle style;
};

TEST_F(ViewTextsTest, DiametersAreWholeOrRoundedToATenthOrBarNumbers)
{
  TestView view;
  struct Case {
    double diameter;
    const wchar_t* text;
  };
  // 12.0000000000001 counts as whole and gets no decimal, while 12.34 keeps one. 7.96 rounds to
  // 8.0 and is then written without the zero.
  for (const Case& c : {Case{12.0, L"12"}, Case{12.34, L"12.3"}, Case{12.0000000000001, L"12"}, Case{0.5, L"0.5"},
                        Case{7.96, L"8"}, Case{25.05, L"25.1"}})
    EXPECT_EQ(view.getStrDiam(c.diameter, &style), CString(c.text)) << c.diameter;

  CString name = L"#4";
  krvGetRcParamNc()->getSTLIinDWG().addDiameter(12.0, 12.7, name);
  // Switched on only after the plain cases, since from here on the same diameter 12.0 answers its
  // bar number.
  krvGetRcParamNc()->setBarNumberAsDiam(1);
  EXPECT_EQ(view.getStrDiam(12.0, &style), getBarNumber(12.0, &style));
  // The literal is needed beside the comparison above, which would also hold if both calls
  // answered the same wrong text.
  EXPECT_EQ(view.getStrDiam(12.0, &style), CString(L"#4"));
}

TEST_F(ViewTextsTest, TheDiameterSignTakesTheHostCodeForTheFirstSlashedO)
{
  TextsView view;
  EXPECT_TRUE(view.getStrDiamSign().IsEmpty());  // no style
  view.style = &style;
  EXPECT_EQ(view.getStrDiamSign(), CString(L"%%c"));  // the default sign
  struct Case {
    const wchar_t* sign;
    const wchar_t* text;
  };
  for (const Case& c : {Case{L"DIAM", L"DIAM"}, Case{L"d\u00f8", L"d%%c"},
                        Case{L"A\u00f80123456789XYZ", L"A%%c0123456789"}, Case{L"\u00f8\u00f8", L"%%c\u00f8"}}) {
    // Each pass looks for the sign the pass before it left in the style, so the cases build on one
    // another.
    setDiamSign(style, c.sign);
    EXPECT_EQ(view.getStrDiamSign(), CString(c.text)) << c.sign;
  }
}

TEST_F(ViewTextsTest, TheDistanceOfAnOriginalViewShowsTheMaterialOnlyWhenItIsNotTheDefaultGrade)
{
  // While this object lives the view passes as a bending-shape view; without it both texts would
  // be empty, as the next test shows.
  const NamedViewClass bm(L"KRV_CRcBMView");
  const std::unique_ptr<KRV_CBarMark> barMark = newBarMark(KRV_CNBEnums::kNoShape, L"B500B");
  TextsView view(nullptr, VO::kOrig_BM, AcGePoint3d::kOrigin, 0.0, 0.0, KRV_CNBEnums::kStdBlock);
  view.style = &style;
  view.barMark = barMark.get();
  // The text is built as prefix, length, unit if shown, suffix, then a blank and the material if
  // it differs from the default grade.
  style.setTextBevorLen(L"L=");
  style.setTextAfterLen(L";");

  // The unit also sets the decimals, whether or not it is displayed: metres give 0.00, millimetres
  // further down give 0.
  style.setUnit(KRV_CNBEnums::kUnitM);
  style.setDisplayUnit(0);

  // The barmark has no views yet: its length is 0.
  SteelGradeCompanion companion;
  krv::reinf::CompanionExtensions::viewObject = &companion;
  companion.grade = L"B500B";
  const CString plain = L"L=0.00;";
  // The grade equals the barmark's material, so it is left out of the distance, though
  // getMaterial() still answers it.
  EXPECT_EQ(view.getStrDist(nullptr), plain);
  EXPECT_EQ(view.getMaterial(), CString(L"B500B"));

  companion.grade = L"b500b";  // compared with case
  EXPECT_EQ(view.getStrDist(nullptr), CString(L"L=0.00; B500B"));

  // Without the companion the drawing's mesh parameters give the grade.
  krv::reinf::CompanionExtensions::viewObject = nullptr;
  KRV_CMeshParam::instanceNc(nullptr)->setSteelGrade(L"B500B");
  EXPECT_EQ(view.getStrDist(nullptr), plain);
  // Any other default grade brings the material back, which proves that the mesh parameters are
  // really read.
  KRV_CMeshParam::instanceNc(nullptr)->setSteelGrade(L"S235");
  EXPECT_EQ(view.getStrDist(nullptr), CString(L"L=0.00; B500B"));

  // The stage view says the same; the unit follows the style's switch.
  view.setViewType(VO::kSoC_BM);
  // Back to the matching grade, so that the following expectations see the length and its unit
  // alone.
  KRV_CMeshParam::instanceNc(nullptr)->setSteelGrade(L"B500B");
  EXPECT_EQ(view.getStrDist(nullptr), plain);
  style.setDisplayUnit(1);
  EXPECT_EQ(view.getStrDist(nullptr), CString(L"L=0.00m;"));
  style.setUnit(KRV_CNBEnums::kUnitMm);
  EXPECT_EQ(view.getStrDist(nullptr), CString(L"L=0mm;"));

  // Copies and formwork views have no distance text.
  for (VO::ViewType type : {VO::kCopy_BM, VO::kFormwork_BM}) {
    view.setViewType(type);
    EXPECT_TRUE(view.getStrDist(nullptr).IsEmpty()) << type;
  }
}

TEST_F(ViewTextsTest, ViewsWithoutBarmarkOrNotBendingShapeViewsHaveNoMaterialOrDistance)
{
  const std::unique_ptr<KRV_CBarMark> barMark = newBarMark(KRV_CNBEnums::kNoShape, L"B500B");
  TextsView view(nullptr, VO::kOrig_BM, AcGePoint3d::kOrigin, 0.0, 0.0, KRV_CNBEnums::kStdBlock);
  view.style = &style;
  view.barMark = barMark.get();
  // The barmark is set but the class name is missing; below it is the other way round. Each lack
  // alone is enough to empty both texts.
  EXPECT_TRUE(view.getMaterial().IsEmpty());  // no class named as the bending-shape view
  EXPECT_TRUE(view.getStrDist(nullptr).IsEmpty());

  const NamedViewClass bm(L"KRV_CRcBMView");
  view.barMark = nullptr;
  EXPECT_TRUE(view.getMaterial().IsEmpty());
  EXPECT_TRUE(view.getStrDist(nullptr).IsEmpty());
}

TEST_F(ViewTextsTest, ViewsThatAreNoLayingsHaveTheUndefinedLayingType)
{
  const NamedViewClass bm(L"KRV_CRcBMView");
  TextsView view;
  // Compared as an int to pin the stored number. The view has neither style nor barmark, so the
  // answer needs neither.
  EXPECT_EQ(static_cast<int>(view.getLayingType()), 10);
}

TEST_F(ViewTextsTest, TheNeededFlagsComeFromTheViewportsTextBlock)
{
  TestView view;
  view.getTextBlockVecsNc(nullptr).setNeeded(3, 1);
  // Starts at -1 to show that an index below the first block answers 0 instead of failing.
  for (int i = -1; i <= 6; ++i) EXPECT_EQ(view.isTextBlockNeeded(i, nullptr), i == 3 ? 1 : 0) << i;
}

// ---- bending symbols

class BendingSymbolTest : public ViewTextsTest {
protected:
  void SetUp() override
  {
    ViewTextsTest::SetUp();
    // The line is a copy; without setRcLine the new length would never reach the style.
    KRV_CStyleLine line = style.getRcLine(kSymbolLine);
    line.m_Length = 50.0;  // the symbol size is the drawing's scale
    style.setRcLine(kSymbolLine, line);
    view = std::make_unique<TextsView>(nullptr, VO::kOrig_BM, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 0.0,
                                       KRV_CNBEnums::kStdBlock);
    view->style = &style;
    view->setTBCorrection(2.0);
  }
  // Draws the symbols of the view and answers what was drawn.
  plat::gi::DisplayList draw()
  {
    // The recorder dies with this call, so the list is returned by value. Drawing can change the
    // view, because symbols without a tangent are removed from it.
    plat::gi::Recorder recorder;
    view->cDrawBendingSymbols(&recorder.worldDraw());
    return recorder.displayList();
  }
  void setPoints(std::initializer_list<AcGePoint2d> pts)
  {
    while (view->numVerts() > 0) view->removeVertexAt(0);
    // The old vertices are gone by now, so an empty list leaves a view without points. The new
    // ones get no bulge, which makes each segment straight.
    unsigned int i = 0;
    for (const AcGePoint2d& pt : pts) view->addVertexAt(i++, pt);
  }
  // Full extent of a symbol: the diameter of a circle or the length of one stroke of the cross.
  // The factor has to match the correction set in SetUp.
  double size() const { return krv_getDwgScaleFromSetup() * 2.0; }

  static constexpr KRV_CRcEnums::LineName kSymbolLine = static_cast<KRV_CRcEnums::LineName>(18);
  // Empty once a test has handed the view to the drawing; draw() and setPoints() must not be
  // called after that.
  std::unique_ptr<TextsView> view;
};

TEST_F(BendingSymbolTest, FilledCirclesAtBothEndsHaveTheSymbolSize)
{
  setPoints({{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}});
  view->symbols[0] = VO::kFilledCircle;
  view->symbols[1] = VO::kFilledCircle;
  const plat::gi::DisplayList list = draw();
  ASSERT_EQ(list.size(), 2u);
  const AcGePoint3d centres[2] = {AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(10.0, 5.0, 0.0)};
  for (int i = 0; i < 2; ++i) {
    const auto* arc = std::get_if<plat::gi::Arc>(&list[i].primitive);
    ASSERT_NE(arc, nullptr) << i;
    EXPECT_TRUE(arc->center.isEqualTo(centres[i])) << i;
    // The arc's major vector is a radius, hence the doubling.
    EXPECT_NEAR(arc->major.length() * 2.0, size(), 1e-9) << i;
    EXPECT_EQ(list[i].traits.fill, kAcGiFillAlways) << i;
    EXPECT_EQ(list[i].traits.linetype, krvGetLinetypeId(view.get(), L"CONTINUOUS")) << i;
  }
}

TEST_F(BendingSymbolTest, AnUpBendingCircleIsNotFilledAndNoSymbolDrawsNothing)
{
  setPoints({{0.0, 0.0}, {10.0, 0.0}});
  EXPECT_TRUE(draw().empty());
  view->symbols[1] = VO::kUpBending;
  const plat::gi::DisplayList list = draw();
  ASSERT_EQ(list.size(), 1u);
  const auto* arc = std::get_if<plat::gi::Arc>(&list[0].primitive);
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->center.isEqualTo(AcGePoint3d(10.0, 0.0, 0.0)));
  EXPECT_EQ(list[0].traits.fill, kAcGiFillNever);
  view->style = nullptr;  // no style, no line to draw with
  EXPECT_TRUE(draw().empty());
}

TEST_F(BendingSymbolTest, AClosedBendingShapeViewEndsItsSymbolsBeforeTheMiddleVertex)
{
  const NamedViewClass bm(L"KRV_CRcBMView");
  // First and last point coincide, which closes the view. Of the five vertices the middle one is
  // number 2 at (10, 5), so the symbol sits on number 1 at (10, 0).
  setPoints({{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}, {0.0, 5.0}, {0.0, 0.0}});
  view->symbols[1] = VO::kUpBending;
  view->exInFw = 0;
  plat::gi::DisplayList list = draw();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(std::get<plat::gi::Arc>(list[0].primitive).center.isEqualTo(AcGePoint3d(10.0, 0.0, 0.0)));

  view->exInFw = 1;  // re-established: the end point
  list = draw();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(std::get<plat::gi::Arc>(list[0].primitive).center.isEqualTo(AcGePoint3d(0.0, 0.0, 0.0)));
}

TEST_F(BendingSymbolTest, ADownBendingCrossLiesAtFortyFiveDegreesToTheUcs)
{
  // The bar runs at a slant on purpose: a cross that turned with it would miss the expected
  // points.
  setPoints({{3.0, 4.0}, {10.0, 0.0}});
  view->symbols[0] = VO::kDownBending;
  const plat::gi::DisplayList list = draw();
  ASSERT_EQ(list.size(), 2u);
  // Half a stroke, split equally on x and y. At a drawing scale of 1 the size is 2, h is 0.707 and
  // the first stroke runs from (2.293, 3.293) to (3.707, 4.707).
  const double h = size() * 0.5 / std::sqrt(2.0);
  const AcGeVector3d dirs[2] = {AcGeVector3d(h, h, 0.0), AcGeVector3d(-h, h, 0.0)};
  for (int i = 0; i < 2; ++i) {
    const auto* line = std::get_if<plat::gi::Polyline>(&list[i].primitive);
    ASSERT_NE(line, nullptr) << i;
    ASSERT_EQ(line->points.size(), 2u) << i;
    EXPECT_TRUE(line->points[0].isEqualTo(AcGePoint3d(3.0, 4.0, 0.0) - dirs[i])) << i;
    EXPECT_TRUE(line->points[1].isEqualTo(AcGePoint3d(3.0, 4.0, 0.0) + dirs[i])) << i;
  }
}

TEST_F(BendingSymbolTest, SideTicksTurnWithTheBarAtEachEnd)
{
  // A bar along y: the tangent is 90 degrees from the x axis.
  setPoints({{0.0, 0.0}, {0.0, 10.0}});
  view->symbols[0] = VO::kLeftDown;
  view->symbols[1] = VO::kRightDown;
  const plat::gi::DisplayList list = draw();
  ASSERT_EQ(list.size(), 2u);
  // A tick is twice the symbol size long and starts at the bar's end instead of being centred on
  // it. At scale 1 its length is 4 and h is 2.83.
  const double h = size() * 2.0 / std::sqrt(2.0);
  // Start: (L, 0) turned by 45 + 90 degrees; end: (-L, 0) turned by -45 + 90.
  const AcGePoint3d from[2] = {AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(0.0, 10.0, 0.0)};
  const AcGeVector3d tick[2] = {AcGeVector3d(-h, h, 0.0), AcGeVector3d(-h, -h, 0.0)};
  for (int i = 0; i < 2; ++i) {
    const auto& line = std::get<plat::gi::Polyline>(list[i].primitive);
    ASSERT_EQ(line.points.size(), 2u) << i;
    EXPECT_TRUE(line.points[0].isEqualTo(from[i])) << i;
    EXPECT_NEAR(line.points[1].distanceTo(from[i] + tick[i]), 0.0, 1e-9) << i;
  }
}

TEST_F(BendingSymbolTest, ABendingShapeViewWithoutTangentLosesItsSideSymbol)
{
  const NamedViewClass bm(L"KRV_CRcBMView");
  // Without vertices there is no direction at either end. A side symbol needs one to be turned; a
  // circle does not.
  setPoints({});
  view->symbols[0] = VO::kRightDown;
  view->symbols[1] = VO::kUpBending;
  const plat::gi::DisplayList list = draw();
  EXPECT_EQ(view->symbols[0], VO::kNoSymbol);
  EXPECT_EQ(view->symbols[1], VO::kUpBending);
  // Only the up-bending circle, at the point the failed reads left.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NE(std::get_if<plat::gi::Arc>(&list[0].primitive), nullptr);

  // Another kind of view keeps its symbol and draws nothing for it.
  const NamedViewClass other(L"KRV_CRcSLView");
  // Set again because the draw above removed the side symbol from the view.
  view->symbols[0] = VO::kLeftDown;
  view->symbols[1] = VO::kNoSymbol;
  EXPECT_TRUE(draw().empty());
  EXPECT_EQ(view->symbols[0], VO::kLeftDown);
}

TEST_F(BendingSymbolTest, AViewInTheDrawingIsOpenedForWriteToLoseItsSymbol)
{
  const NamedViewClass bm(L"KRV_CRcBMView");
  setPoints({});
  view->symbols[0] = VO::kLeftDown;
  // The drawing takes over ownership on append, so the fixture has to let go first or the view
  // would be deleted twice.
  TextsView* resident = view.release();
  const AcDbObjectId id = append(resident);
  TextsView* opened = openView<TextsView>(id, AcDb::kForRead);
  ASSERT_NE(opened, nullptr);
  plat::gi::Recorder recorder;
  // The view is open for read only, yet the symbol has to be gone afterwards and the read pointer
  // must still close normally.
  opened->cDrawBendingSymbols(&recorder.worldDraw());
  EXPECT_TRUE(recorder.displayList().empty());
  EXPECT_EQ(opened->symbols[0], VO::kNoSymbol);
  EXPECT_EQ(opened->close(), Acad::eOk);
}

}  // namespace
