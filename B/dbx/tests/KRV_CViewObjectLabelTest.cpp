// The label block of bending-shape views: its layout, the drag offsets of
// the viewport's record, the frame outlines and what the block draws.
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CBarMark.h"
#include "KRV_CExGeoAdds.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSoCList.h"
#include "RcStyleTestSupport.h"
#include "krvb_rcutils.h"

#include "krv_setupaccess.h"
#include "krvb_drawnlinks.h"
#include "krvb_meshlabel.h"
#include "viewobjtdbx_label.h"
#include "viewobjtdbx_label_texts.h"

#include "db/dbdict.h"
#include "db/dbsymtb.h"
#include "ge/gemat3d.h"
#include "gi/girecorder.h"
#include "gi/gitextstyle.h"
#include "gi/textmetric.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using VO = KRV_CViewObject;
using plat::gi::DisplayList;

constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;

// A bending-shape view of a barmark labelled "12" from (0, 0) to (10, 0);
// its block point is (1, 2, 0), the label vector of the view.
class ViewLabelTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CRcStyle::rxInit();
    acrxBuildClassHierarchy();
    ASSERT_EQ(addStyleDictionary(db, L"STANDARD", new KRV_CRcStyle()), Acad::eOk);
    styleId = get_RcStyleObj(L"STANDARD", db)->objectId();
  }

  AcDbObjectId addMark(const wchar_t* label, int shape = KRV_CNBEnums::kB1)
  {
    KRV_CExGeoAdds geo;
    geo.setShape(static_cast<KRV_CNBEnums::ShapeForm>(shape));
    geo.m_StDiam = 16.0;
    auto* mark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                  KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
    mark->getLabelNc() = label;
    return append(mark);
  }

  // Draws the block again by the context of `recorder` and once by the
  // fresh context of `fresh`, to compare what both record.
  static void drawAgainAndFresh(const KRV_CRcBMView& view, plat::gi::Recorder& recorder, AcDbPolyline& frame,
                                plat::gi::Recorder& fresh)
  {
    recorder.clear();
    view.drawBlock(&recorder.worldDraw(), frame);
    AcDbPolyline freshFrame;
    view.drawBlock(&fresh.worldDraw(), freshFrame);
  }

  std::unique_ptr<KRV_CRcBMView> labelled(const wchar_t* label = L"12", VO::ViewType type = VO::kOrig_BM)
  {
    std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {10, 0}}, type));
    view->setBarMarkId(addMark(label));
    view->setRcStyleId(styleId);
    return view;
  }

  KRV_CRcStyle* style() { return openObj<KRV_CRcStyle>(styleId); }

  // Adds `added` beside the standard style under `name` (closed again); the
  // null id when it cannot be added.
  AcDbObjectId addStyle(const wchar_t* name, KRV_CRcStyle* added)
  {
    AcDbObject* owner = nullptr;
    AcDbObjectId id;
    if (acdbOpenAcDbObject(owner, get_RcStyleObj(L"STANDARD", db)->ownerId(), AcDb::kForWrite) != Acad::eOk) {
      delete added;
      return id;
    }
    AcDbDictionary* dict = AcDbDictionary::cast(owner);
    if (dict && dict->setAt(name, added, id) == Acad::eOk)
      added->close();
    else
      delete added;
    owner->close();
    return id;
  }

  // Closes the style again after a change.
  template <class F>
  void changeStyle(F change)
  {
    KRV_CRcStyle* s = style();
    change(*s);
    s->close();
  }

  AcDbObjectId styleId;
};

// The measures the layout takes, from the view's own style.
struct Measures {
  double w = 0;    // the label's width, at least that of "88"
  double h = 0;    // the label's height
  double g = 0;    // the frame gap
  double min = 0;  // the width of "88"
  AcGePoint2d nr;  // the number part's size
};

Measures measure(const KRV_CRcBMView& view, AcGiCommonDraw* draw)
{
  const KRV_CRcStyle* s = view.getRcStyle();
  Measures m;
  const AcGiTextStyle label = s->set_RcText(draw, view.getRcEnumLabel(), 1.0);
  const CString text = view.getLabel().IsEmpty() ? CString(L"1") : view.getLabel();
  AcGePoint2d lo, hi;
  label.extentsBox(text.GetString(), false, -1, false, lo, hi);
  m.min = label.extents(s->getMinPosSize() ? L"88" : L"888", false, -1, false).x;
  m.w = std::max(lo.x + hi.x, m.min);
  m.h = lo.y + hi.y;
  m.g = (static_cast<int>(s->getFrameForm()) == 3 ? 0.7 : 0.25) * label.textSize();
  const CString nr = view.getNrDiamStr(draw, 0);
  const AcGiTextStyle nrStyle = s->set_RcText(draw, static_cast<KRV_CRcEnums::TextName>(1), 1.0);
  m.nr.set(nrStyle.extents(nr.GetString(), true, -1, false).x, nrStyle.extents(L"L", false, -1, false).y);
  return m;
}

// A bending-shape view that tells the text kinds of all its parts.
struct KindsView : KRV_CRcBMView {
  explicit KindsView(ViewType type) : KRV_CRcBMView(nullptr, type, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0) {}
  using KRV_CRcBMView::getRcEnumComment;
  using KRV_CRcBMView::getRcEnumDist;
  using KRV_CRcBMView::getRcEnumMult;
  using KRV_CRcBMView::getRcEnumNrDiam;
  using KRV_CRcBMView::getRcEnumText;
};

std::vector<const plat::gi::Text*> textsOf(const DisplayList& list)
{
  std::vector<const plat::gi::Text*> texts;
  for (const auto& item : list)
    if (const auto* t = std::get_if<plat::gi::Text>(&item.primitive)) texts.push_back(t);
  return texts;
}

TEST_F(ViewLabelTest, EachFrameFormHasItsOutlineAndCorner)
{
  krvGetRcParamNc()->setOldTBAlign(0);
  struct Case {
    int form;
    std::vector<AcGePoint3d> vertices;
    std::vector<double> bulges;
    AcGePoint3d corner;
  };
  // A frame of 4 by 2 with gap 0.5 around (10, 20); the circle forms hold a
  // slot of radius 1 + 1.5 x 0.5 whose straight sides are 1 apart.
  const Case cases[] = {
      {0, {{7.5, 18.5, 0}, {12.5, 18.5, 0}, {12.5, 21.5, 0}, {7.5, 21.5, 0}}, {0, 0, 0, 0}, {2.5, 1.5, 0}},
      {1,
       {{7.5, 19, 0}, {8, 18.5, 0}, {12, 18.5, 0}, {12.5, 19, 0}, {12.5, 21, 0}, {12, 21.5, 0}, {8, 21.5, 0},
        {7.5, 21, 0}},
       {0, 0, 0, 0, 0, 0, 0, 0},
       {2, 1, 0}},
      {2, {{8, 18.5, 0}, {12, 18.5, 0}, {13.25, 20, 0}, {12, 21.5, 0}, {8, 21.5, 0}, {6.75, 20, 0}}, {0, 0, 0, 0, 0, 0},
       {2, 1.5, 0}},
      {3, {{9, 21.75, 0}, {9, 18.25, 0}, {11, 18.25, 0}, {11, 21.75, 0}}, {1, 0, 1, 0}, {1.75, 1.75, 0}},
      {4,
       {{8, 18.5, 0}, {12, 18.5, 0}, {12.5, 19, 0}, {12.5, 21, 0}, {12, 21.5, 0}, {8, 21.5, 0}, {7.5, 21, 0},
        {7.5, 19, 0}},
       {0, 0.4142, 0, 0.4142, 0, 0.4142, 0, 0.4142},
       {2, 1, 0}},
      // Another form leaves the polyline as it is.
      {6, {{99, 99, 0}}, {0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    AcDbPolyline frame;
    frame.addVertexAt(0, AcGePoint2d(99, 99));
    const AcGePoint3d corner = calcFrame(AcGeVector3d::kZAxis, AcGePoint3d(10, 20, 0), AcGePoint2d(4, 2), 0.5,
                                         AcGeMatrix3d(), static_cast<KRV_CMSEnums::FrameForm>(c.form), frame);
    EXPECT_TRUE(corner.isEqualTo(c.corner)) << c.form;
    ASSERT_EQ(frame.numVerts(), c.vertices.size()) << c.form;
    EXPECT_EQ(frame.isClosed(), c.form <= 5) << c.form;
    for (unsigned int i = 0; i < frame.numVerts(); ++i) {
      AcGePoint3d p;
      frame.getPointAt(i, p);
      double bulge = 0;
      frame.getBulgeAt(i, bulge);
      EXPECT_TRUE(p.isEqualTo(c.vertices[i])) << c.form << " vertex " << i;
      EXPECT_NEAR(bulge, c.bulges[i], kTol) << c.form << " vertex " << i;
    }
  }
}

TEST_F(ViewLabelTest, ARoundFrameIsACircleOrNarrowedByTheOldAlignment)
{
  krvGetRcParamNc()->setOldTBAlign(0);
  AcDbPolyline frame;
  // Square text: a circle of radius 1 + 1.5 x 0.5.
  AcGePoint3d corner = calcFrame(AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, AcGePoint2d(2, 2), 0.5, AcGeMatrix3d(),
                                 static_cast<KRV_CMSEnums::FrameForm>(5), frame);
  ASSERT_EQ(frame.numVerts(), 2u);
  AcGePoint3d p;
  frame.getPointAt(1, p);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0, -1.75, 0)));
  EXPECT_TRUE(corner.isEqualTo(AcGePoint3d(1.75, 1.75, 0)));

  // A text taller than wide: the sides bulge out; the old alignment draws
  // them in by the root of (H + g) g.
  corner = calcFrame(AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, AcGePoint2d(2, 4), 0.5, AcGeMatrix3d(),
                     static_cast<KRV_CMSEnums::FrameForm>(3), frame);
  EXPECT_TRUE(corner.isEqualTo(AcGePoint3d(-0.5, 2.5, 0)));
  krvGetRcParamNc()->setOldTBAlign(1);
  corner = calcFrame(AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, AcGePoint2d(2, 4), 0.5, AcGeMatrix3d(),
                     static_cast<KRV_CMSEnums::FrameForm>(3), frame);
  EXPECT_NEAR(corner.x, 1.5 - std::sqrt(4.5 * 0.5), kTol);
  // Turned a quarter and moved: the matrix first, then the point.
  AcGeMatrix3d quarter;
  quarter.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  calcFrame(AcGeVector3d::kZAxis, AcGePoint3d(5, 0, 0), AcGePoint2d(4, 2), 0.5, quarter,
            static_cast<KRV_CMSEnums::FrameForm>(0), frame);
  frame.getPointAt(0, p);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(5 + 1.5, -2.5, 0)));
  // A block standing upright takes its frame into its own plane.
  AcGeMatrix3d upright;
  upright.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);
  calcFrame(AcGeVector3d::kXAxis, AcGePoint3d(5, 0, 0), AcGePoint2d(4, 2), 0.5, upright,
            static_cast<KRV_CMSEnums::FrameForm>(0), frame);
  EXPECT_TRUE(frame.normal().isEqualTo(AcGeVector3d::kXAxis));
  frame.getPointAt(0, p);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(5, -2.5, -1.5)));
}

TEST_F(ViewLabelTest, BendingShapeViewsTakeTheTextKindsOfTheirKind)
{
  struct Case {
    VO::ViewType type;
    int shape;
    int label, nr, dist, text;
  };
  const Case cases[] = {
      {VO::kOrig_BM, KRV_CNBEnums::kB1, 0, 1, 2, 2},    {VO::kSoC_BM, KRV_CNBEnums::kB1, 0, 1, 2, 2},
      {VO::kCopy_BM, KRV_CNBEnums::kB1, 0, 16, 2, 20},  {VO::kVE_BM, KRV_CNBEnums::kB1, 0, 3, 10, 11},
      {VO::kVE_BMSoC, KRV_CNBEnums::kB1, 0, 3, 10, 11}, {VO::kFormwork_BM, KRV_CNBEnums::kB1, 19, 21, 2, 20},
      {VO::kOrig_BM, 12, 0, 1, 2, 12},                  {VO::kOrig_BM, 38, 0, 1, 2, 12},
      {VO::kCopy_BM, 13, 0, 16, 2, 11},
  };
  for (const Case& c : cases) {
    auto view = std::make_unique<KindsView>(c.type);
    view->setBarMarkId(addMark(L"1", c.shape));
    const KindsView* k = view.get();
    EXPECT_EQ(view->getRcEnumLabel(), c.label) << c.type << " " << c.shape;
    EXPECT_EQ(k->getRcEnumNrDiam(), c.nr) << c.type << " " << c.shape;
    EXPECT_EQ(k->getRcEnumDist(), c.dist) << c.type << " " << c.shape;
    EXPECT_EQ(k->getRcEnumText(), c.text) << c.type << " " << c.shape;
    EXPECT_EQ(k->getRcEnumMult(), 13);
    EXPECT_EQ(k->getRcEnumComment(), 14);
  }
  // Without a barmark: the kinds of views of no kind.
  auto bare = std::make_unique<KindsView>(VO::kOrig_BM);
  const KindsView* k = bare.get();
  EXPECT_EQ(bare->getRcEnumLabel(), 19);
  EXPECT_EQ(k->getRcEnumNrDiam(), 21);
  EXPECT_EQ(k->getRcEnumDist(), 22);
  EXPECT_EQ(k->getRcEnumText(), 20);
}

TEST_F(ViewLabelTest, TheNumberStandsRightOfTheFrameAndChangesSidesWhenTurned)
{
  for (const bool turned : {false, true}) {
    std::unique_ptr<KRV_CRcBMView> view = labelled();
    if (turned) {
      const double angle = kPi;
      view->initGeoVO(nullptr, &angle, nullptr, nullptr);
    }
    plat::gi::Recorder recorder;
    AcGiCommonDraw* draw = &recorder.worldDraw();
    const Measures m = measure(*view, draw);
    AcGePoint3d pts[6];
    EXPECT_EQ(view->getTextBlockPts(draw, pts, 1), turned ? 1 : 0);

    const AcGePoint3d block(1, 2, 0);
    EXPECT_TRUE(pts[0].isEqualTo(block)) << turned;
    const double side = turned ? -1.0 : 1.0;
    EXPECT_NEAR(pts[1].x, 1 + side * (m.w / 2 + m.nr.x / 2), kTol) << turned;
    EXPECT_NEAR(pts[1].y, 2, kTol) << turned;

    const KRV_CTextBlockVecs& record = view->getTextBlockVecs(draw);
    EXPECT_EQ(record.getNeeded(0), 1);
    EXPECT_EQ(record.getNeeded(1), 1);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(record.getNeeded(i), 0) << i;
    EXPECT_NEAR(record.getWidthToLeft(), (m.w + m.g) / 2, kTol);
    EXPECT_NEAR(record.getWidthToRight(), m.w / 2 + m.nr.x, kTol);
  }
}

TEST_F(ViewLabelTest, DragOffsetsOfTheRecordMoveTheParts)
{
  struct Case {
    AcGeVector3d frame;
    AcGeVector3d number;
    double angle;
  };
  // The number's offset counts from the frame's; both turn with the view.
  const Case cases[] = {
      {{0.5, 0.25, 0}, {0.5, 0.25, 0}, 0.0},
      {{0, 0, 0}, {0, 1, 0}, 0.0},
      {{1, 0, 0}, {1, 1, 0}, kPi / 2},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KRV_CRcBMView> view = labelled();
    view->initGeoVO(nullptr, &c.angle, nullptr, nullptr);
    plat::gi::Recorder recorder;
    AcGiCommonDraw* draw = &recorder.worldDraw();
    AcGePoint3d still[6];
    view->getTextBlockPts(draw, still, 1);
    view->getTextBlockVecsNc(draw).setVector(0, c.frame);
    view->getTextBlockVecsNc(draw).setVector(1, c.number);
    AcGePoint3d moved[6];
    view->getTextBlockPts(draw, moved, 1);
    EXPECT_TRUE((moved[0] - still[0]).isEqualTo(AcGeVector3d(c.frame).rotateBy(c.angle, AcGeVector3d::kZAxis)))
        << c.angle;
    EXPECT_TRUE((moved[1] - still[1]).isEqualTo(AcGeVector3d(c.number).rotateBy(c.angle, AcGeVector3d::kZAxis)))
        << c.angle;
  }
}

TEST_F(ViewLabelTest, AnEmptyLabelHasNoFrameButItsNumberIsPlaced)
{
  std::unique_ptr<KRV_CRcBMView> view = labelled(L"");
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  const Measures m = measure(*view, draw);
  AcDbPolyline frame;
  EXPECT_EQ(view->drawBlock(draw, frame), 1);
  EXPECT_EQ(frame.numVerts(), 0u);
  EXPECT_EQ(view->getTextBlockVecs(draw).getNeeded(0), 0);
  AcGePoint3d pts[6];
  view->getTextBlockPts(draw, pts, 1);
  EXPECT_NEAR(pts[1].x, 1 + m.w / 2 + m.nr.x / 2, kTol);
  // Only the number is drawn.
  const std::vector<const plat::gi::Text*> texts = textsOf(recorder.displayList());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(CString(texts[0]->text.c_str()), view->getNrDiamStr(draw, 0));
}

TEST_F(ViewLabelTest, TheBlockDrawsARoundFrameTheLabelAndTheNumberCentredOnTheirPoints)
{
  std::unique_ptr<KRV_CRcBMView> view = labelled();
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  const Measures m = measure(*view, draw);
  AcDbPolyline frame;
  ASSERT_EQ(view->drawBlock(draw, frame), 1);

  // "12" is no wider than "888": a circle around the block point, its gap
  // a quarter of the frame gap (old alignment, the default).
  ASSERT_EQ(frame.numVerts(), 2u);
  const double r = m.min / 2 + m.g / 4;
  AcGePoint3d top, bottom;
  frame.getPointAt(0, top);
  frame.getPointAt(1, bottom);
  EXPECT_TRUE(top.isEqualTo(AcGePoint3d(1, 2 + r, 0)));
  EXPECT_TRUE(bottom.isEqualTo(AcGePoint3d(1, 2 - r, 0)));

  std::vector<std::wstring> drawn;
  const plat::gi::Text* number = nullptr;
  for (const plat::gi::Text* t : textsOf(recorder.displayList())) {
    drawn.push_back(t->text);
    if (CString(t->text.c_str()) == view->getNrDiamStr(draw, 0)) number = t;
  }
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), L"12"), drawn.end());
  ASSERT_NE(number, nullptr);
  EXPECT_NEAR(number->position.x, 1 + m.w / 2, kTol);  // centred on its point
  EXPECT_NEAR(number->position.y, 2 - m.nr.y / 2, kTol);
}

TEST_F(ViewLabelTest, FrameFormFiveDrawsNoOutlineAndClearsTheLabelWithTheWipeOut)
{
  changeStyle([](KRV_CRcStyle& s) {
    s.setFrameForm(static_cast<KRV_CMSEnums::FrameForm>(5));
    s.setWipeOut4Text(1);
  });
  std::unique_ptr<KRV_CRcBMView> view = labelled();
  plat::gi::Recorder recorder;
  AcDbPolyline frame;
  view->drawBlock(&recorder.worldDraw(), frame);
  EXPECT_EQ(frame.numVerts(), 4u);  // computed all the same: a slot as high as "888"
  int arcs = 0, filled = 0;
  for (const auto& item : recorder.displayList()) {
    if (std::holds_alternative<plat::gi::Arc>(item.primitive)) ++arcs;
    if (const auto* p = std::get_if<plat::gi::Polyline>(&item.primitive))
      if (p->closed && item.traits.fill == kAcGiFillAlways) ++filled;
  }
  EXPECT_EQ(arcs, 0);
  EXPECT_EQ(filled, 2);  // behind the label and behind the number
}

TEST_F(ViewLabelTest, AStageViewShowsItsStageAsCommentWithDiameterCodesAndParagraphs)
{
  const int stage = KRV_CRcParam::instanceNc(db)->getSoCListNc()->add(L"A\u00d8\nB\u00f8", 2);
  std::unique_ptr<KRV_CRcBMView> view = labelled(L"12", VO::kSoC_BM);
  view->setSoCId(stage, 0);
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  AcDbPolyline frame;
  view->drawBlock(draw, frame);
  EXPECT_EQ(view->getTextBlockVecs(draw).getNeeded(5), 1);
  std::vector<std::wstring> drawn;
  for (const plat::gi::Text* t : textsOf(recorder.displayList()))
    drawn.push_back(plat::gi::shownText(t->text.c_str(), -1, t->raw));
  // Both slashed letters show as the diameter sign, on two lines.
  const std::wstring first = std::wstring(view->getRcStyle()->getBM4SoCText().GetString()) + L"A\u2300";
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), first), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), L"B\u2300"), drawn.end());
}

TEST_F(ViewLabelTest, StackedAndExtractTextsHangBelowTheNumber)
{
  struct Case {
    VO::ViewType type;
    int shape;
    AcGeVector3d text;  // for sizes nr (4, 1), dist (6, 1), text (8, 1), not turned
    AcGeVector3d mult;  // for mult (2, 1)
  };
  const Case cases[] = {
      {VO::kOrig_BM, KRV_CNBEnums::kB1, {-4, 0, 0}, {-2, -0.5, 0}},
      {VO::kVE_BM, KRV_CNBEnums::kB1, {0, -4 / 1.5, 0}, {-2, -0.5, 0}},
      {VO::kOrig_BM, 13, {4, -2 / 1.5, 0}, {-2, -0.5, 0}},
      {VO::kOrig_BM, 12, {4, -2 / 1.5, 0}, {1, -(2 / 1.5 + 1.5), 0}},
      {VO::kOrig_BM, 38, {4, -2 / 1.5, 0}, {1, -(2 / 1.5 + 1.5), 0}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {10, 0}}, c.type));
    view->setBarMarkId(addMark(L"1", c.shape));
    AcGePoint2d text(8, 1);
    AcGePoint2d mult(2, 1);
    for (const int turned : {0, 1}) {
      AcGeVector3d t = c.text;
      AcGeVector3d m = c.mult;
      if (turned && c.text.y != 0) t.y = -t.y;
      if (turned && c.mult.x > 0) m.y = -m.y;
      EXPECT_TRUE(view->getVecExtText(turned, AcGePoint2d(4, 1), AcGePoint2d(6, 1), text).isEqualTo(t))
          << c.type << " " << c.shape << " " << turned;
      EXPECT_TRUE(view->getVecExtMult(turned, AcGePoint2d(4, 1), text, mult).isEqualTo(m))
          << c.type << " " << c.shape << " " << turned;
    }
  }
}

TEST_F(ViewLabelTest, SquareFramesMoveTheOtherPartsByHalfTheLabelHeight)
{
  changeStyle([](KRV_CRcStyle& s) { s.setFrameForm(static_cast<KRV_CMSEnums::FrameForm>(0)); });
  std::unique_ptr<KRV_CRcBMView> view = labelled();
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  const Measures m = measure(*view, draw);
  AcGePoint3d pts[6];
  view->getTextBlockPts(draw, pts, 1);
  EXPECT_NEAR(pts[1].x, 1 + m.w / 2 + m.h / 2 + m.nr.x / 2, kTol);
  AcDbPolyline frame;
  view->drawBlock(draw, frame);
  // A rectangle as wide as the label (at least "888") and as high as "888".
  ASSERT_EQ(frame.numVerts(), 4u);
  AcGePoint3d lowerLeft;
  frame.getPointAt(0, lowerLeft);
  EXPECT_NEAR(lowerLeft.x, 1 - m.w / 2 - m.g, kTol);
}

// The block measures its label once and places its parts from those
// measures: they stand where the parts of a layout measured on its own are,
// turned, wide or in a square frame.
TEST_F(ViewLabelTest, TheBlockPlacesItsPartsByTheLayoutsOwnMeasures)
{
  struct Case {
    const wchar_t* label;
    double angle;
    int frameForm;
  };
  const Case cases[] = {{L"12", 0.0, 3}, {L"12345", kPi, 3}, {L"7", kPi / 2, 0}, {L"4567", 0.3, 0}};
  for (const Case& c : cases) {
    changeStyle([&](KRV_CRcStyle& s) { s.setFrameForm(static_cast<KRV_CMSEnums::FrameForm>(c.frameForm)); });
    std::unique_ptr<KRV_CRcBMView> view = labelled(c.label);
    view->initGeoVO(nullptr, &c.angle, nullptr, nullptr);
    plat::gi::Recorder layout;
    AcGePoint3d pts[6];
    const int turned = view->getTextBlockPts(&layout.worldDraw(), pts, 1);

    plat::gi::Recorder recorder;
    AcGiCommonDraw* draw = &recorder.worldDraw();
    AcDbPolyline frame;
    ASSERT_EQ(view->drawBlock(draw, frame), 1);
    const std::vector<const plat::gi::Text*> texts = textsOf(recorder.displayList());
    const CString nr = view->getNrDiamStr(draw, turned);
    const plat::gi::Text* number = nullptr;
    for (const plat::gi::Text* t : texts)
      if (CString(t->text.c_str()) == nr) number = t;
    ASSERT_NE(number, nullptr) << c.label;
    const AcGiTextStyle nrStyle =
        view->getRcStyle()->set_RcText(draw, static_cast<KRV_CRcEnums::TextName>(1), 1.0);
    const AcGePoint2d size(nrStyle.extents(nr.GetString(), true, -1, false).x,
                           nrStyle.extents(L"L", false, -1, false).y);
    const AcGePoint3d centre =
        number->position + (size.x / 2) * number->xAxis.normal() + (size.y / 2) * number->yAxis.normal();
    EXPECT_TRUE(centre.isEqualTo(pts[1])) << c.label << " " << c.angle;
  }
}

TEST_F(ViewLabelTest, TheLineToTheBarmarkRunsFromTheFrameTowardsItsOriginalLabel)
{
  changeStyle([](KRV_CRcStyle& s) {
    KRV_CStyleLine line = s.getRcLine(static_cast<KRV_CRcEnums::LineName>(26));
    line.m_Length = 5.0;
    s.setRcLine(static_cast<KRV_CRcEnums::LineName>(26), line);
  });
  std::unique_ptr<KRV_CRcBMView> view = labelled(L"12", VO::kCopy_BM);
  // The barmark's first view, at (20, 0) with its label vector (1, 2, 0).
  const AcDbObjectId target = append(newView({{20, 0}, {30, 0}}));
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(view->getBarMarkId());
    mark->getViewIdsNc().append(target);
    mark->close();
  }
  AcDbPolyline frame;
  calcFrame(AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, AcGePoint2d(2, 2), 0.0, AcGeMatrix3d(),
            static_cast<KRV_CMSEnums::FrameForm>(0), frame);
  const double scale = krv_getDwgScaleFromSetup() / 50.0;

  plat::gi::Recorder recorder;
  EXPECT_EQ(view->drawArrowToBM(&recorder.worldDraw(), frame, AcGePoint3d::kOrigin), 1);
  ASSERT_EQ(recorder.displayList().size(), 1u);
  const auto& line = std::get<plat::gi::Polyline>(recorder.displayList()[0].primitive).points;
  const AcGePoint3d from(1, 2.0 / 21, 0);  // where the way to (21, 2) leaves the frame
  ASSERT_EQ(line.size(), 2u);
  EXPECT_TRUE(line[0].isEqualTo(from));
  const double length = std::min(5.0 * scale, from.distanceTo(AcGePoint3d(21, 2, 0)));
  EXPECT_TRUE(line[1].isEqualTo(from + (AcGePoint3d(21, 2, 0) - from).normal() * length));

  // A first view of another kind is no target.
  {
    KRV_CRcBMView* first = openObj(target);
    first->setViewType(VO::kFormwork_BM);
    first->close();
  }
  plat::gi::Recorder none;
  EXPECT_EQ(view->drawArrowToBM(&none.worldDraw(), frame, AcGePoint3d::kOrigin), 0);
  EXPECT_TRUE(none.displayList().empty());
}

TEST_F(ViewLabelTest, TextMatricesTurnTextsThatWouldReadUpsideDown)
{
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  struct Case {
    double angle;
    double shown;
  };
  for (const Case& c : {Case{kPi / 4, kPi / 4}, Case{kPi, 0.0}, Case{5 * kPi / 4, kPi / 4}, Case{-kPi / 4, -kPi / 4}}) {
    EXPECT_NEAR(getDisplAngle(c.angle, draw), c.shown, kTol) << c.angle;
    AcGeVector3d x;
    AcGeMatrix3d matrix;
    krvGetTextMatrix(x, matrix, c.angle, AcGeVector3d::kZAxis, draw);
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d(std::cos(c.shown), std::sin(c.shown), 0))) << c.angle;
    EXPECT_TRUE((matrix * AcGeVector3d::kYAxis).isEqualTo(AcGeVector3d::kZAxis.crossProduct(x))) << c.angle;
  }
}

// A bending-shape view whose block turns by its own angle.
struct TurnedBlockView : KRV_CRcBMView {
  TurnedBlockView(double object, double block)
      : KRV_CRcBMView(nullptr, kOrig_BM, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(1, 2, 0), 0), object(object),
        block(block)
  {
  }
  double getAngle4Object() const override { return object; }
  double getAngle4TextBlock() const override { return block; }
  double object;
  double block;
};

TEST_F(ViewLabelTest, TheObjectAndTheBlockTakeTheMatricesOfTheirOwnAngles)
{
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  const AcGiTextStyle style = get_RcStyleObj(L"STANDARD", db)->set_RcText(draw, TurnedBlockView(0, 0).getRcEnumLabel(), 1.0);
  // Equal angles, angles one unit in the last place apart, and angles a
  // quarter and a half turn apart (the half turn read upside down).
  struct Case {
    double object;
    double block;
  };
  for (const Case& c : {Case{0.3, 0.3}, Case{0.3, std::nextafter(0.3, 1.0)}, Case{0.3, 0.3 + kPi / 2},
                        Case{0.0, kPi}}) {
    const TurnedBlockView view(c.object, c.block);
    AcGeMatrix3d objectMatrix, blockMatrix, expectedObject, expectedBlock;
    AcGeVector3d objectX, blockX, normal, expectedObjectX, expectedBlockX;
    double gap = 0.0;
    AcGePoint2d extents, size;
    view.getValues4TextBlock(draw, style, objectMatrix, blockMatrix, gap, extents, size, objectX, blockX, normal,
                             nullptr);
    krvGetTextMatrix(expectedObjectX, expectedObject, c.object, normal, draw);
    krvGetTextMatrix(expectedBlockX, expectedBlock, c.block, normal, draw);
    auto same = [](const AcGeVector3d& x, const AcGeMatrix3d& m, const AcGeVector3d& ex, const AcGeMatrix3d& em) {
      return std::memcmp(&x, &ex, sizeof x) == 0 && std::memcmp(m.entry, em.entry, sizeof m.entry) == 0;
    };
    EXPECT_TRUE(same(objectX, objectMatrix, expectedObjectX, expectedObject)) << c.object << " " << c.block;
    EXPECT_TRUE(same(blockX, blockMatrix, expectedBlockX, expectedBlock)) << c.object << " " << c.block;
  }
}

// A placing keeps the angles it was given for its own view and draw only,
// until it ends; one inside keeps its own.
TEST_F(ViewLabelTest, APlacingAnswersForItsOwnViewAndDrawWhileItLasts)
{
  TurnedBlockView a(0.1, 0.2);
  TurnedBlockView b(0.3, 0.4);
  plat::gi::Recorder one;
  plat::gi::Recorder other;
  AcGiCommonDraw* draw = &one.worldDraw();
  AcGiCommonDraw* otherDraw = &other.worldDraw();
  using krv::reinf::LabelPlacing;
  krv::reinf::LabelMeasures m;
  m.objectAngle = 1.0;
  m.blockAngle = 2.0;
  // The frame's drag offset turns with the angle its view has for the draw.
  a.getTextBlockVecsNc(draw).setVector(0, AcGeVector3d::kXAxis);
  b.getTextBlockVecsNc(draw).setVector(0, AcGeVector3d::kYAxis);
  const auto frameTurned = [](const AcGeVector3d& v, double angle, const AcGeVector3d& normal) {
    return AcGeVector3d(v).rotateBy(angle, normal);
  };
  {
    const LabelPlacing placing(&a, draw, m);
    EXPECT_TRUE(LabelPlacing::frameDrag(&a, draw).isEqualTo(frameTurned(AcGeVector3d::kXAxis, 1.0, a.normal())));
    EXPECT_TRUE(LabelPlacing::frameDrag(&b, draw).isEqualTo(frameTurned(AcGeVector3d::kYAxis, 0.3, b.normal())));
    EXPECT_EQ(LabelPlacing::objectAngle(&a, draw), 1.0);
    EXPECT_EQ(LabelPlacing::blockAngle(&a, draw), 2.0);
    EXPECT_EQ(&LabelPlacing::record(&a, draw), &a.getTextBlockVecsNc(draw));
    EXPECT_EQ(LabelPlacing::objectAngle(&a, otherDraw), 0.1);
    EXPECT_EQ(LabelPlacing::blockAngle(&b, draw), 0.4);
    {
      krv::reinf::LabelMeasures inner;
      inner.objectAngle = 5.0;
      const LabelPlacing nested(&b, draw, inner);
      EXPECT_EQ(LabelPlacing::objectAngle(&b, draw), 5.0);
    }
    EXPECT_EQ(LabelPlacing::objectAngle(&a, draw), 1.0);
    EXPECT_EQ(LabelPlacing::objectAngle(&b, draw), 0.3);
  }
  EXPECT_EQ(LabelPlacing::objectAngle(&a, draw), 0.1);
  EXPECT_EQ(LabelPlacing::blockAngle(&a, draw), 0.2);
  EXPECT_TRUE(LabelPlacing::frameDrag(&a, draw).isEqualTo(frameTurned(AcGeVector3d::kXAxis, 0.1, a.normal())));
}

// The angles a placing keeps are read anew by the next: a view turned
// between two placings by the same context is placed as a fresh context
// places it.
TEST_F(ViewLabelTest, AnglesChangedBetweenTwoPlacingsAreReadAnew)
{
  auto labelledTurned = [this](double object, double block) {
    auto view = std::make_unique<TurnedBlockView>(object, block);
    view->setBarMarkId(addMark(L"12"));
    view->setRcStyleId(styleId);
    return view;
  };
  auto dragged = [](TurnedBlockView& view, AcGiCommonDraw* draw) {
    view.getTextBlockVecsNc(draw).setVector(0, AcGeVector3d(0.5, 0.25, 0));
    view.getTextBlockVecsNc(draw).setVector(1, AcGeVector3d(1, 1, 0));
  };
  std::unique_ptr<TurnedBlockView> view = labelledTurned(0.0, 0.0);
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  dragged(*view, draw);
  AcGePoint3d before[6];
  view->getTextBlockPts(draw, before, 1);
  view->object = kPi / 5;
  view->block = kPi / 3;
  AcGePoint3d after[6];
  const int turned = view->getTextBlockPts(draw, after, 1);

  std::unique_ptr<TurnedBlockView> fresh = labelledTurned(kPi / 5, kPi / 3);
  plat::gi::Recorder freshRecorder;
  dragged(*fresh, &freshRecorder.worldDraw());
  AcGePoint3d expected[6];
  EXPECT_EQ(fresh->getTextBlockPts(&freshRecorder.worldDraw(), expected, 1), turned);
  EXPECT_FALSE(before[1].isEqualTo(after[1]));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(after[i].isEqualTo(expected[i])) << i;
}

TEST_F(ViewLabelTest, WithPositionAngleNullTheLabelStaysAlongTheSheet)
{
  for (const int level : {0, 1}) {
    changeStyle([level](KRV_CRcStyle& s) { s.setPosAngleNull(level); });
    std::unique_ptr<KRV_CRcBMView> view = labelled();
    const double angle = kPi / 6;
    view->initGeoVO(nullptr, &angle, nullptr, nullptr);
    plat::gi::Recorder recorder;
    AcDbPolyline frame;
    view->drawBlock(&recorder.worldDraw(), frame);
    const plat::gi::Text* label = nullptr;
    for (const plat::gi::Text* t : textsOf(recorder.displayList()))
      if (t->text == L"12") label = t;
    ASSERT_NE(label, nullptr) << level;
    const AcGeVector3d expected = level ? AcGeVector3d::kXAxis : AcGeVector3d(std::cos(angle), std::sin(angle), 0);
    EXPECT_TRUE(label->xAxis.normal().isEqualTo(expected)) << level;
  }
}

// The frame's label text of one view after a block of another direction in
// the same plane runs along its own view, as it ran before.
TEST_F(ViewLabelTest, AFrameLabelAfterAnotherViewsRunsAlongItsOwnView)
{
  std::unique_ptr<KRV_CRcBMView> along = labelled();
  std::unique_ptr<KRV_CRcBMView> turned = labelled();
  const double angle = kPi / 6;
  turned->initGeoVO(nullptr, &angle, nullptr, nullptr);
  auto labelText = [](const KRV_CRcBMView& view) {
    plat::gi::Recorder recorder;
    AcDbPolyline frame;
    view.drawBlock(&recorder.worldDraw(), frame);
    for (const plat::gi::Text* t : textsOf(recorder.displayList()))
      if (t->text == L"12") return *t;
    ADD_FAILURE() << "no label";
    return plat::gi::Text();
  };
  auto same = [](const AcGeVector3d& a, const AcGeVector3d& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const plat::gi::Text first = labelText(*along);
  const plat::gi::Text other = labelText(*turned);
  const plat::gi::Text again = labelText(*along);
  EXPECT_TRUE(same(other.normal, first.normal));
  EXPECT_FALSE(other.xAxis.isEqualTo(first.xAxis));
  EXPECT_TRUE(same(again.xAxis, first.xAxis));
  EXPECT_TRUE(same(again.yAxis, first.yAxis));
  EXPECT_TRUE(same(again.normal, first.normal));
  EXPECT_TRUE(again.position.isEqualTo(first.position));

  // A view standing upright gives its label its own plane, and the next
  // view its own again.
  std::unique_ptr<KRV_CRcBMView> upright = labelled();
  ASSERT_EQ(upright->setNormal(AcGeVector3d::kXAxis), Acad::eOk);
  const plat::gi::Text standing = labelText(*upright);
  const plat::gi::Text back = labelText(*along);
  EXPECT_FALSE(standing.normal.isEqualTo(first.normal)) << standing.normal.z;
  EXPECT_TRUE(same(back.normal, first.normal));
  EXPECT_TRUE(same(back.xAxis, first.xAxis));
}

// The texts of a block are built once in each draw of it: texts changed
// between two draws by the same drawing context show in the second, placed
// by their new sizes, as a new context draws them.
TEST_F(ViewLabelTest, TextsChangedBetweenTwoDrawsAreBuiltAndMeasuredAnew)
{
  std::unique_ptr<KRV_CRcBMView> view = labelled();
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  AcDbPolyline frame;
  view->drawBlock(draw, frame);
  const std::vector<const plat::gi::Text*> before = textsOf(recorder.displayList());
  const auto shows = [](const std::vector<const plat::gi::Text*>& texts, const wchar_t* part) {
    return std::any_of(texts.begin(), texts.end(),
                       [part](const plat::gi::Text* t) { return t->text.find(part) != std::wstring::npos; });
  };
  ASSERT_FALSE(shows(before, L"wider"));

  changeStyle([](KRV_CRcStyle& s) { s.setTextAfterDiam(L" wider"); });
  plat::gi::Recorder fresh;
  drawAgainAndFresh(*view, recorder, frame, fresh);

  const std::vector<const plat::gi::Text*> again = textsOf(recorder.displayList());
  const std::vector<const plat::gi::Text*> expected = textsOf(fresh.displayList());
  EXPECT_TRUE(shows(again, L"wider"));
  ASSERT_EQ(again.size(), expected.size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i]->text, expected[i]->text) << i;
    EXPECT_TRUE(again[i]->position.isEqualTo(expected[i]->position)) << i;
  }
}

// The readable direction of the block's texts is kept while one block is
// drawn: a setup turned over between two draws by the same context (the
// texts' angles stay, the way they read turns) turns the texts of the
// second as a fresh context draws them.
TEST_F(ViewLabelTest, ASetupTurnedOverBetweenTwoDrawsTurnsTheTextsAnew)
{
  std::unique_ptr<KRV_CRcBMView> view = labelled();
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  AcDbPolyline frame;
  view->drawBlock(draw, frame);
  std::vector<AcGeVector3d> before;
  for (const plat::gi::Text* t : textsOf(recorder.displayList())) before.push_back(t->xAxis);

  ASSERT_EQ(krv_setSetupZDirToSetup(AcGeVector3d(0, 0, -1)), Acad::eOk);
  plat::gi::Recorder fresh;
  drawAgainAndFresh(*view, recorder, frame, fresh);
  ASSERT_EQ(krv_setSetupZDirToSetup(AcGeVector3d::kZAxis), Acad::eOk);

  const std::vector<const plat::gi::Text*> again = textsOf(recorder.displayList());
  const std::vector<const plat::gi::Text*> expected = textsOf(fresh.displayList());
  ASSERT_EQ(again.size(), expected.size());
  ASSERT_EQ(again.size(), before.size());
  ASSERT_FALSE(again.empty());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_FALSE(again[i]->xAxis.isEqualTo(before[i])) << i;
    EXPECT_TRUE(again[i]->xAxis.isEqualTo(expected[i]->xAxis)) << i;
    EXPECT_TRUE(again[i]->position.isEqualTo(expected[i]->position)) << i;
  }
}

// A text style changed between two draws of a block by the same context
// gives the texts of the second its new width factor.
TEST_F(ViewLabelTest, ATextStyleChangedBetweenTwoDrawsIsReadAnew)
{
  AcDbDatabase* const working = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  // Every text kind names the one text style.
  const CString name = L"LABELS";
  changeStyle([&](KRV_CRcStyle& s) {
    for (int kind = 0; kind < KRV_CRcEnums::kTextCount; ++kind)
      const_cast<KRV_CStyleText&>(s.getRcText(static_cast<KRV_CRcEnums::TextName>(kind))).m_TextStyle = name;
  });
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId recordId;
  auto* record = new AcDbTextStyleTableRecord();
  record->setName(name.GetString());
  ASSERT_EQ(table->add(recordId, record), Acad::eOk);
  record->close();
  table->close();
  const auto setXScale = [&](double x) {
    AcDbTextStyleTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, recordId, AcDb::kForWrite), Acad::eOk);
    record->setXScale(x);
    record->close();
  };
  std::unique_ptr<KRV_CRcBMView> view = labelled();
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  AcDbPolyline frame;
  const auto numberXScale = [&] {
    recorder.clear();
    view->drawBlock(draw, frame);
    for (const plat::gi::Text* t : textsOf(recorder.displayList()))
      if (CString(t->text.c_str()) == view->getNrDiamStr(draw, 0)) return t->style.xScale();
    return -1.0;
  };
  setXScale(0.75);
  EXPECT_DOUBLE_EQ(numberXScale(), 0.75);
  setXScale(1.5);
  EXPECT_DOUBLE_EQ(numberXScale(), 1.5);
  acdbHostApplicationServices()->setWorkingDatabase(working);
}

// A draw looks up the view's style and barmark once; the next draw looks
// them up again: a view switched to another style and another barmark
// between two draws shows them in the second, as a fresh view does.
TEST_F(ViewLabelTest, AStyleAndABarmarkSwitchedBetweenTwoDrawsAreReadAnew)
{
  auto* other = new KRV_CRcStyle();
  other->setTextAfterDiam(L" other");
  const AcDbObjectId otherId = addStyle(L"OTHER", other);
  ASSERT_FALSE(otherId.isNull());

  // The texts of the block, drawn as a draw of the view does.
  const auto drawn = [](KRV_CRcBMView& view) {
    const krv::reinf::DrawnLinks links;
    plat::gi::Recorder recorder;
    AcDbPolyline frame;
    view.drawBlock(&recorder.worldDraw(), frame);
    std::wstring all;
    for (const plat::gi::Text* t : textsOf(recorder.displayList())) all += t->text + L"|";
    return all;
  };
  std::unique_ptr<KRV_CRcBMView> view = labelled(L"12");
  const std::wstring first = drawn(*view);
  ASSERT_NE(first.find(L"12"), std::wstring::npos);
  ASSERT_EQ(first.find(L"other"), std::wstring::npos);

  view->setRcStyleId(otherId);
  view->setBarMarkId(addMark(L"34"));
  const std::wstring second = drawn(*view);
  std::unique_ptr<KRV_CRcBMView> fresh = labelled(L"34");
  fresh->setRcStyleId(otherId);
  EXPECT_NE(second.find(L"other"), std::wstring::npos);
  EXPECT_NE(second.find(L"34"), std::wstring::npos);
  EXPECT_EQ(second, drawn(*fresh));
}

// A block drawn keeps the style, kind and links of its own view only; its
// end lets the next block read them anew.
TEST_F(ViewLabelTest, ABlockKeepsTheStyleAndLinksOfItsOwnViewOnly)
{
  const AcDbObjectId otherId = addStyle(L"OTHER", new KRV_CRcStyle());
  ASSERT_FALSE(otherId.isNull());

  std::unique_ptr<KRV_CRcBMView> a = labelled(L"12");
  std::unique_ptr<KRV_CRcBMView> b = labelled(L"34");
  b->setRcStyleId(otherId);
  b->setBarMarkId(addMark(L"34", 38));
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  using namespace krv::reinf;
  {
    const LabelTexts block(a.get(), draw);
    EXPECT_EQ(labelStyle(a.get()), a->getRcStyle());
    EXPECT_EQ(labelShape(a.get()), static_cast<int>(KRV_CNBEnums::kB1));
    EXPECT_EQ(labelBMView(a.get()), a.get());
    EXPECT_EQ(labelStyle(b.get()), b->getRcStyle());
    EXPECT_NE(labelStyle(b.get()), labelStyle(a.get()));
    EXPECT_EQ(labelShape(b.get()), 38);
  }
  a->setRcStyleId(otherId);
  a->setBarMarkId(addMark(L"56", 38));
  const LabelTexts next(a.get(), draw);
  EXPECT_EQ(labelStyle(a.get()), b->getRcStyle());
  EXPECT_EQ(labelShape(a.get()), 38);
}

TEST_F(ViewLabelTest, WithoutAStyleNothingIsDrawn)
{
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {10, 0}}));
  view->setBarMarkId(addMark(L"12"));
  plat::gi::Recorder recorder;
  AcDbPolyline frame;
  EXPECT_EQ(view->drawBlock(&recorder.worldDraw(), frame), 1);
  EXPECT_TRUE(recorder.displayList().empty());
}

}  // namespace
