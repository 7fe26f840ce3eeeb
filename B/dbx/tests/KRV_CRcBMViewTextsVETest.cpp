// The spacing text of a laying-unit view whose barmark lays its bars in
// detail frames: the number of bars of the maximum length, or the running
// metres preceded by the sum of the single lengths.
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"
#include "RcStyleTestSupport.h"

#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMLaying.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSoCList.h"

#include <map>
#include <string>

namespace {

using VO = KRV_CViewObject;

class VEDistTextTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    KRV_CRcStyle::rxInit();
    acrxBuildClassHierarchy();
    auto* style = new KRV_CRcStyle();
    style->setVElfdmText(L"lfdm ");
    ASSERT_EQ(addStyleDictionary(db, L"STANDARD", style), Acad::eOk);
    styleId = get_RcStyleObj(L"STANDARD", db)->objectId();

    param = KRV_CRcParam::instanceNc(nullptr);
    param->setCPRMSupplyLength(0.0);
    param->setMaxBarLength(12.0);
    param->setCPRMAddition(0.0);
    param->setCPRM_VE_UseNr(0);
    // The barmark is made in a stage of its own.
    stage = param->getSoCListNc()->add(L"EG", 1);
    param->getSoCListNc()->setCurrentSoC(stage);

    mark = append(newBarMark(KRV_CNBEnums::kB1));
    auto* view = newView({{0, 0}, {10, 0}}, VO::kVE_BM);
    view->setBarMarkId(mark);
    view->setRcStyleId(styleId);
    viewId = append(view);
    KRV_CBarMark* barMark = openObj<KRV_CBarMark>(mark);
    barMark->getViewIdsNc().append(viewId);
    barMark->close();
  }
  void TearDown() override
  {
    if (!frameId.isNull()) {
      KRV_CCPRMFrame* frame = openObj<KRV_CCPRMFrame>(frameId, AcDb::kForRead);
      KRV_CCPRMFrame::deleteFromFrameList(frame);
      frame->close();
    }
    LayingViewDbTest::TearDown();
  }

  // A detail frame round the origin with one laying of that length.
  void addFrame(double layingLength)
  {
    registerCPRMClasses();
    frameId = append(new KRV_CCPRMFrame(rectangle(-1, -1, 20, 5), L"D1"));
    auto* laying = new KRV_CCPRMLaying(frameId, 0, 0.0);
    laying->addVertexAt(0, AcGePoint2d(0, 0));
    laying->addVertexAt(1, AcGePoint2d(layingLength, 0));
    const AcDbObjectId layingId = append(laying);
    KRV_CCPRMFrame* frame = openObj<KRV_CCPRMFrame>(frameId);
    frame->getAddedCPRMLayingsNc().insert(layingId);
    KRV_CCPRMFrame::addToFrameList(frame);
    frame->close();
  }

  // A laying of the barmark in the frame with that many bars; its running
  // metres are the bars times the frame's laying length.
  void addLaying(int bars)
  {
    const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1, mark);
    const AcDbObjectId set = addSetOfBars(line);
    for (int i = 0; i < bars; ++i) addSingleBar(set);
    KRV_CBarMark* barMark = openObj<KRV_CBarMark>(mark);
    barMark->getChildIdsNc().append(line);
    barMark->close();
  }

  void setStyle(int unit, int sumDemerge)
  {
    KRV_CRcStyle* style = openObj<KRV_CRcStyle>(styleId);
    style->setUnit(static_cast<KRV_CNBEnums::Units>(unit));
    style->setSumDemerge(sumDemerge);
    style->close();
  }

  std::wstring text()
  {
    KRV_CRcBMView* view = openObj<KRV_CRcBMView>(viewId, AcDb::kForRead);
    const std::wstring result = view->getStrDist4VE().GetString();
    view->close();
    return result;
  }

  double metres(int* count, std::map<double, int>* lengths)
  {
    KRV_CBarMark* barMark = openObj<KRV_CBarMark>(mark, AcDb::kForRead);
    const double result = barMark->getVE_CM(count, lengths);
    barMark->close();
    return result;
  }

  KRV_CRcParam* param = nullptr;
  int stage = -1;
  AcDbObjectId styleId;
  AcDbObjectId mark;
  AcDbObjectId viewId;
  AcDbObjectId frameId;
};

}  // namespace

TEST_F(VEDistTextTest, LayingsInFramesCountTheBarsOfTheMaximumLength)
{
  addFrame(3.0);
  addLaying(2);
  addLaying(3);
  // 6 m and 9 m laid: 15 m, two bars of 12 m.
  int count = 0;
  ASSERT_DOUBLE_EQ(metres(&count, nullptr), 24.0);
  ASSERT_EQ(count, 1);
  param->setCPRM_VE_UseNr(1);
  struct Case {
    int unit;
    double supply;
    const wchar_t* text;
  } cases[] = {
      {KRV_CNBEnums::kUnitM, 0.0, L"2x12.00m"},
      {KRV_CNBEnums::kUnitMm, 0.0, L"2x12000mm"},
      {KRV_CNBEnums::kUnitInch, 0.0, L"2x472.4Inch"},
      {KRV_CNBEnums::kUnitCm, 0.0, L"2x1200cm"},
      {KRV_CNBEnums::kUnitMWithMm, 0.0, L"2x12.00m"},
      {7, 0.0, L"2x12.00"},
      // The supply length comes before the maximum bar length: 15 m make
      // two bars of 8 m, or 20 bars of 0.75 m; the bar length takes the
      // unit of the running metres, which are above a metre.
      {KRV_CNBEnums::kUnitM, 8.0, L"2x8.00m"},
      {KRV_CNBEnums::kUnitM, 0.75, L"20x0.75m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " supply " << c.supply);
    setStyle(c.unit, 1);
    param->setCPRMSupplyLength(c.supply);
    EXPECT_EQ(text(), c.text);
  }
}

TEST_F(VEDistTextTest, BelowAMetreTheUnitShowsCentimetresOrMillimetres)
{
  // 0.2 m laid in bars of 0.6 m.
  addFrame(0.1);
  addLaying(2);
  param->setCPRMSupplyLength(0.6);
  struct Case {
    int unit;
    int useNr;
    const wchar_t* text;
  } cases[] = {
      {KRV_CNBEnums::kUnitM, 1, L"1x60cm"},
      {KRV_CNBEnums::kUnitMWithMm, 1, L"1x600mm"},
      {KRV_CNBEnums::kUnitM, 0, L"60.00 lfdm cm"},
      {KRV_CNBEnums::kUnitMWithMm, 0, L"600.00 lfdm mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " count form " << c.useNr);
    setStyle(c.unit, 0);
    param->setCPRM_VE_UseNr(c.useNr);
    EXPECT_EQ(text(), c.text);
  }
}

TEST_F(VEDistTextTest, TheRunningMetresFollowTheSumOfTheSingleLengthsInTheUnit)
{
  addFrame(3.0);
  addLaying(1);
  addLaying(2);
  addLaying(1);
  // 3 m twice and 6 m once: 12 m, one bar of 12 m.
  std::map<double, int> lengths;
  int count = 0;
  ASSERT_DOUBLE_EQ(metres(&count, &lengths), 12.0);
  ASSERT_EQ(lengths, (std::map<double, int>{{3.0, 2}, {6.0, 1}}));

  struct Case {
    int unit;
    int sumDemerge;
    const wchar_t* text;
  } cases[] = {
      {KRV_CNBEnums::kUnitM, 1, L"2*3.00+6.00=12.00 lfdm m"},
      {KRV_CNBEnums::kUnitMm, 1, L"2*3000.00+6000.00=12000 lfdm mm"},
      {KRV_CNBEnums::kUnitCm, 1, L"2*300.00+600.00=1200 lfdm cm"},
      {KRV_CNBEnums::kUnitInch, 1, L"2*118.11+236.22=472.4 lfdm Inch"},
      {KRV_CNBEnums::kUnitMWithMm, 1, L"2*3.00+6.00=12.00 lfdm m"},
      // An unknown unit shows the metres alone, without the lengths.
      {7, 1, L"12.00 lfdm "},
      // Without the style's sum only the running metres.
      {KRV_CNBEnums::kUnitM, 0, L"12.00 lfdm m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " sum " << c.sumDemerge);
    setStyle(c.unit, c.sumDemerge);
    EXPECT_EQ(text(), c.text);
  }
  // The count form shows no sum.
  setStyle(KRV_CNBEnums::kUnitM, 1);
  param->setCPRM_VE_UseNr(1);
  EXPECT_EQ(text(), L"1x12.00m");
  param->setCPRM_VE_UseNr(0);

  // One single length of one laying adds nothing; two equal ones do.
  KRV_CBarMark* barMark = openObj<KRV_CBarMark>(mark);
  barMark->getChildIdsNc().setLogicalLength(1);
  barMark->close();
  EXPECT_EQ(text(), L"12.00 lfdm m");
  barMark = openObj<KRV_CBarMark>(mark);
  barMark->getChildIdsNc().removeAt(0);
  barMark->close();
  addLaying(2);
  addLaying(2);
  EXPECT_EQ(text(), L"2*6.00=12.00 lfdm m");

  // A stage counted three times counts the bars of the layings so; it is
  // not shown again in front.
  KRV_CRcBMView* view = openObj<KRV_CRcBMView>(viewId, AcDb::kForRead);
  ASSERT_EQ(view->getSoCId(), stage);
  view->close();
  param->getSoCListNc()->setNewMultiplier(stage, 3);
  EXPECT_EQ(text(), L"2*18.00=36.00 lfdm m");
}

// The count of bars is written whole however many there are; a count beyond
// the reach of a label draws no text.
TEST_F(VEDistTextTest, ABarCountBeyondAnIntegerShowsWholeAndOneBeyondReachDrawsNoText)
{
  param->setCPRM_VE_UseNr(1);
  setStyle(KRV_CNBEnums::kUnitM, 0);
  addFrame(3.0);
  addLaying(5);
  // 15 m laid.
  param->setCPRMSupplyLength(12.0);
  EXPECT_EQ(text(), L"2x12.00m");
  param->setCPRMSupplyLength(3e-10);
  EXPECT_EQ(text(), L"50000000000x0.00m");
  // 5e12 m laid.
  KRV_CCPRMFrame* frame = openObj<KRV_CCPRMFrame>(frameId, AcDb::kForRead);
  KRV_CCPRMFrame::deleteFromFrameList(frame);
  frame->close();
  addFrame(1e12);
  int count = 0;
  ASSERT_DOUBLE_EQ(metres(&count, nullptr), 5e12);
  EXPECT_EQ(text(), L"");
}
