// The label texts a bending-shape view takes from its barmark: the
// additional numbers of bars, the pitches and windings of spirals, the lap
// of rings and the running metres of extract bars.
#include "KRV_CBarMarkRecord.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "RcStyleTestSupport.h"
#include "viewobjtdbx_label_texts.h"

#include "gi/girecorder.h"
#include "gi/gitextstyle.h"

#include <memory>

namespace {

using VO = KRV_CViewObject;

// The text kinds of the view's parts.
struct KindsView : KRV_CRcBMView {
  explicit KindsView(ViewType type) : KRV_CRcBMView(nullptr, type, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0) {}
  using KRV_CRcBMView::getRcEnumDist;
};

class ViewLabelTextsTest : public BMViewDbTest {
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

  AcDbObjectId addMark(int shape, Adesk::Int16 addNumber = 0)
  {
    KRV_CExGeoAdds geo;
    geo.setShape(static_cast<KRV_CNBEnums::ShapeForm>(shape));
    geo.m_StDiam = 16.0;
    auto* mark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", addNumber,
                                  KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
    mark->getLabelNc() = L"4";
    return append(mark);
  }

  // A view of the barmark in the drawing, listed by it.
  AcDbObjectId addView(const AcDbObjectId& markId, VO::ViewType type, short socAddNumber = 0)
  {
    KRV_CRcBMView* view = newView({{0, 0}, {10, 0}}, type);
    view->setBarMarkId(markId);
    view->setRcStyleId(styleId);
    if (socAddNumber) view->setSoCAddNumber(socAddNumber);
    const AcDbObjectId id = append(view);
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId);
    mark->getViewIdsNc().append(id);
    mark->close();
    return id;
  }

  // The running metres and the lap of an extract bar, as its record holds
  // them.
  void refile(const AcDbObjectId& markId, double metres, double lap)
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId);
    barmarkrecord::Record r;
    r.shape = mark->getShape();
    r.diameter = 16.0;
    for (const AcDbObjectId& view : mark->getViewIds()) r.views.push_back(view);
    r.smType.clear();
    r.addNumber = 0;
    r.ve = metres;
    r.veLap = lap;
    EXPECT_EQ(barmarkrecord::readInto(*mark, r, db), Acad::eOk);
    mark->close();
  }

  // Runs f on the view opened for read.
  template <class F>
  auto withView(const AcDbObjectId& id, F f)
  {
    KRV_CRcBMView* view = openObj<KRV_CRcBMView>(id, AcDb::kForRead);
    auto result = f(*view);
    view->close();
    return result;
  }

  static void spiralData(double startPitch)
  {
    KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
    delete waiting;
    waiting = new KRV_CSpiralData(nullptr);
    waiting->setDist(0, startPitch > 0 ? 0.3 : 0.0);
    waiting->setPitch(0, startPitch);
    waiting->setDist(1, 2.0);
    waiting->setPitch(1, 0.1);
  }

  AcDbObjectId styleId;
};

TEST_F(ViewLabelTextsTest, TheNumberShowsTheAdditionalBarsOfTheBarmarkAndOfTheStageView)
{
  const AcDbObjectId mark = addMark(KRV_CNBEnums::kB1, 2);
  const AcDbObjectId orig = addView(mark, VO::kOrig_BM);
  const AcDbObjectId stage = addView(mark, VO::kSoC_BM, 3);
  addView(mark, VO::kSoC_BM, 4);
  const CString origText = withView(orig, [](const KRV_CRcBMView& v) { return v.getNrDiamStrBarMark(); });
  const CString stageText = withView(stage, [](const KRV_CRcBMView& v) { return v.getNrDiamStrBarMark(); });
  EXPECT_GE(origText.Find(L" (+9)"), 1) << origText.GetString();
  EXPECT_GE(stageText.Find(L" (+3)"), 1) << stageText.GetString();
  EXPECT_LT(stageText.Find(L" (+9)"), 0);

  // Without additional bars there is no bracket.
  const AcDbObjectId plain = addView(addMark(KRV_CNBEnums::kB1), VO::kOrig_BM);
  EXPECT_LT(withView(plain, [](const KRV_CRcBMView& v) { return v.getNrDiamStrBarMark(); }).Find(L"(+"), 0);
}

TEST_F(ViewLabelTextsTest, SpiralsShowTheirPitchesAsMultiplierAndTheirWindingsAsText)
{
  spiralData(0.05);
  const AcDbObjectId spiral = addMark(KRV_CNBEnums::kE1);
  const AcDbObjectId orig = addView(spiral, VO::kOrig_BM);
  const AcDbObjectId copy = addView(spiral, VO::kCopy_BM);
  EXPECT_EQ(withView(orig, [](const KRV_CRcBMView& v) { return v.getStrMult(); }), CString(L"s=5/10"));
  EXPECT_EQ(withView(orig, [](const KRV_CRcBMView& v) { return v.getStrText(); }), CString(L"26 turns"));
  EXPECT_EQ(withView(copy, [](const KRV_CRcBMView& v) { return v.getStrMult(); }), CString());
  EXPECT_EQ(withView(copy, [](const KRV_CRcBMView& v) { return v.getStrText(); }), CString());

  // A spiral of one section shown toggled has no pitch text.
  spiralData(0.0);
  const AcDbObjectId single = addMark(38);
  const AcDbObjectId toggled = addView(single, VO::kOrig_BM);
  EXPECT_EQ(withView(toggled, [](const KRV_CRcBMView& v) { return v.getStrMult(); }), CString(L"s=10"));
  KRV_CRcBMView* view = openObj<KRV_CRcBMView>(toggled);
  view->setE1ViewToggled(1);
  view->close();
  EXPECT_EQ(withView(toggled, [](const KRV_CRcBMView& v) { return v.getStrMult(); }), CString());
  EXPECT_EQ(withView(toggled, [](const KRV_CRcBMView& v) { return v.getStrText(); }), CString(L"20 turns"));
}

// A block keeps the multiplier and the free text of its own view while it
// is drawn; another view asked meanwhile gives its own, and the next block
// builds them anew from what its view shows then.
TEST_F(ViewLabelTextsTest, TheMultiplierAndTextAreKeptForTheBlockOfTheirOwnViewOnly)
{
  spiralData(0.0);
  const AcDbObjectId spiral = addMark(38);
  const AcDbObjectId orig = addView(spiral, VO::kOrig_BM);
  const AcDbObjectId copy = addView(spiral, VO::kCopy_BM);
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  const auto inBlock = [&](const AcDbObjectId& blockView, const AcDbObjectId& asked) {
    return withView(blockView, [&](const KRV_CRcBMView& v) {
      const krv::reinf::LabelTexts block(&v, draw);
      const CString first = v.getStrMult() + L"|" + v.getStrText();
      const CString other = withView(asked, [](const KRV_CRcBMView& o) { return o.getStrMult() + L"|" + o.getStrText(); });
      EXPECT_EQ(v.getStrMult() + L"|" + v.getStrText(), first);
      return first + L"#" + other;
    });
  };
  EXPECT_STREQ(inBlock(orig, copy).GetString(), L"s=10|20 turns#|");
  EXPECT_STREQ(inBlock(copy, orig).GetString(), L"|#s=10|20 turns");

  KRV_CRcBMView* view = openObj<KRV_CRcBMView>(orig);
  view->setE1ViewToggled(1);
  view->close();
  EXPECT_STREQ(inBlock(orig, orig).GetString(), L"|20 turns#|20 turns");
}

TEST_F(ViewLabelTextsTest, RingsShowTheirLapAndOtherShapesNoText)
{
  const AcDbObjectId ring = addMark(KRV_CNBEnums::kE3);
  const AcDbObjectId orig = addView(ring, VO::kOrig_BM);
  refile(ring, 0.0, 0.25);
  EXPECT_EQ(withView(orig, [](const KRV_CRcBMView& v) { return v.getStrText(); }), CString(L"lap 0.25m"));
  EXPECT_EQ(withView(orig, [](const KRV_CRcBMView& v) { return v.getStrMult(); }), CString());

  const AcDbObjectId straight = addMark(KRV_CNBEnums::kB1);
  const AcDbObjectId plain = addView(straight, VO::kOrig_BM);
  refile(straight, 0.0, 0.25);
  EXPECT_EQ(withView(plain, [](const KRV_CRcBMView& v) { return v.getStrText(); }), CString());
}

TEST_F(ViewLabelTextsTest, TheRunningMetresOfAnExtractBarMakeRoomForItsSpacing)
{
  // The lap text hangs below the number, and below the spacing as well
  // when the bar has running metres.
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  double textY[2] = {0.0, 0.0};
  for (const int withMetres : {0, 1}) {
    const AcDbObjectId mark = addMark(KRV_CNBEnums::kB1);
    const AcDbObjectId ve = addView(mark, VO::kVE_BM);
    refile(mark, withMetres ? 13.2 : 0.0, 0.5);
    textY[withMetres] = withView(ve, [&](const KRV_CRcBMView& v) {
      AcGePoint3d pts[6];
      v.getTextBlockPts(draw, pts, 1);
      EXPECT_EQ(v.getTextBlockVecs(draw).getNeeded(3), 1);
      return pts[3].y;
    });
  }
  const KindsView kinds(VO::kVE_BM);
  KRV_CRcStyle* style = openObj<KRV_CRcStyle>(styleId, AcDb::kForRead);
  const AcGiTextStyle dist = style->set_RcText(draw, kinds.getRcEnumDist(), 1.0);
  const double h = dist.extents(L"L", Adesk::kFalse, -1, Adesk::kFalse).y;
  style->close();
  ASSERT_GT(h, 0.0);
  EXPECT_NEAR(textY[1] - textY[0], -2 * h / 1.5, 1e-9);
}

}  // namespace

// A laying-line view's block drawn into the record of its group line and
// then shown: the blocks of a view sharing its texts build each text once,
// whatever draws them; other views' blocks and blocks after the sharing
// build their own.
TEST_F(ViewLabelTextsTest, BlocksOfAViewSharingItsTextsBuildEachTextOnce)
{
  using krv::reinf::LabelTexts;
  spiralData(0.0);
  const AcDbObjectId spiral = addMark(38);
  const AcDbObjectId orig = addView(spiral, VO::kOrig_BM);
  const AcDbObjectId copy = addView(spiral, VO::kCopy_BM);
  plat::gi::Recorder recording;
  plat::gi::Recorder showing;
  const auto mult = [&](const AcDbObjectId& id, plat::gi::Recorder& recorder) {
    return withView(id, [&](const KRV_CRcBMView& v) {
      const LabelTexts block(&v, &recorder.worldDraw());
      return v.getStrMult();
    });
  };
  const auto toggle = [&](int toggled) {
    KRV_CRcBMView* view = openObj<KRV_CRcBMView>(orig);
    view->setE1ViewToggled(toggled);
    view->close();
  };
  const VO* origView = withView(orig, [](const KRV_CRcBMView& v) { return static_cast<const VO*>(&v); });
  const VO* copyView = withView(copy, [](const KRV_CRcBMView& v) { return static_cast<const VO*>(&v); });
  {
    const LabelTexts::SharedTexts shared(origView);
    const LabelTexts::SharedTexts again(origView);  // shared already: changes nothing
    EXPECT_STREQ(mult(orig, recording).GetString(), L"s=10");
    toggle(1);  // what the shared text was built from changes: it stays as built
    {
      const LabelTexts::SharedTexts inner(copyView);
      EXPECT_STREQ(mult(copy, showing).GetString(), L"");
    }
    EXPECT_STREQ(mult(orig, showing).GetString(), L"s=10");
  }
  EXPECT_STREQ(mult(orig, showing).GetString(), L"");
  toggle(0);
  EXPECT_STREQ(mult(orig, showing).GetString(), L"s=10");
}
