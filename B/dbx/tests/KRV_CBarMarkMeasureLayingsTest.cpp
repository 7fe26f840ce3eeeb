// The summed numbers of bars of a barmark's layings and the running metres
// of its layings in detail frames.
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMLaying.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSLView.h"

#include <map>

namespace {

class BarMarkLayingsTest : public LayingViewDbTest {
protected:
  // A laying-line view of the barmark with one set of `bars` bars, listed
  // as the barmark's child.
  AcDbObjectId addLaying(const AcDbObjectId& mark, int bars, int drawNumber = 1)
  {
    const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1, mark);
    const AcDbObjectId set = addSetOfBars(line);
    for (int i = 0; i < bars; ++i) addSingleBar(set);
    KRV_CRcSLView* view = openView<KRV_CRcSLView>(line);
    int drawTextBlock = 1;
    view->initNonGeoSL(nullptr, nullptr, nullptr, nullptr, nullptr, &drawTextBlock, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
    view->setDrawNrOfBars(drawNumber);
    view->close();
    KRV_CBarMark* barMark = openObj<KRV_CBarMark>(mark);
    barMark->getChildIdsNc().append(line);
    barMark->close();
    return line;
  }

  CString sum(const AcDbObjectId& mark, int stage = -1)
  {
    KRV_CBarMark* barMark = openObj<KRV_CBarMark>(mark, AcDb::kForRead);
    CString text;
    barMark->getSumDemerge(text, stage);
    barMark->close();
    return text;
  }
};

TEST_F(BarMarkLayingsTest, EqualLayingsAreCountedTogether)
{
  const AcDbObjectId mark = append(newBarMark(KRV_CNBEnums::kB1));
  addLaying(mark, 12);
  EXPECT_EQ(sum(mark), CString());
  addLaying(mark, 12);
  addLaying(mark, 8);
  addLaying(mark, 12);
  // A laying that does not show its number of bars is left out.
  addLaying(mark, 5, 0);
  EXPECT_EQ(sum(mark), CString(L"8+3*12="));
}

TEST_F(BarMarkLayingsTest, RunningMetresInDetailFramesRoundUpToWholeBarLengths)
{
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(nullptr);
  param->setCPRMSupplyLength(0.0);
  param->setMaxBarLength(12.0);
  const AcDbObjectId mark = append(newBarMark(KRV_CNBEnums::kB1));
  const AcDbObjectId line = addLaying(mark, 1);
  int count = 0;
  std::map<double, int> lengths;
  auto metres = [&]() {
    KRV_CBarMark* barMark = openObj<KRV_CBarMark>(mark, AcDb::kForRead);
    const double m = barMark->getVE_CM(&count, &lengths);
    barMark->close();
    return m;
  };
  // Without detail frames the stored value (not computed here).
  EXPECT_EQ(metres(), -FLT_MAX);

  // One bar over two frame layings of 4 m and 9.2 m.
  registerCPRMClasses();
  const AcDbObjectId frameId = append(new KRV_CCPRMFrame(rectangle(-1, -1, 20, 5), L"D1"));
  std::vector<AcDbObjectId> layings;
  for (double y : {0.0, 1.0}) {
    auto* laying = new KRV_CCPRMLaying(frameId, 0, 0.0);
    laying->addVertexAt(0, AcGePoint2d(0, y));
    laying->addVertexAt(1, AcGePoint2d(y == 0.0 ? 4 : 9.2, y));
    layings.push_back(append(laying));
  }
  KRV_CCPRMFrame* frame = openObj<KRV_CCPRMFrame>(frameId);
  for (const AcDbObjectId& id : layings) frame->getAddedCPRMLayingsNc().insert(id);
  KRV_CCPRMFrame::addToFrameList(frame);
  frame->close();

  // The laying measures between one and two bar lengths of 12 m.
  KRV_CRcSLView* view = openView<KRV_CRcSLView>(line, AcDb::kForRead);
  const double measured = view->getVE_CM(nullptr, nullptr);
  view->close();
  ASSERT_GT(measured, 12.0);
  ASSERT_LT(measured, 16.0);
  EXPECT_DOUBLE_EQ(metres(), 24.0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(lengths.size(), 1u);
  param->setMaxBarLength(8.0);
  EXPECT_DOUBLE_EQ(metres(), 16.0);
  // Without a maximum bar length the sum stays as it is.
  param->setMaxBarLength(0.0);
  EXPECT_DOUBLE_EQ(metres(), measured);

  frame = openObj<KRV_CCPRMFrame>(frameId, AcDb::kForRead);
  KRV_CCPRMFrame::deleteFromFrameList(frame);
  frame->close();
}

}  // namespace
