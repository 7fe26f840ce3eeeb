// The extract lengths a laying-line view reports from the detail frame
// around its first set-of-bars view.
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMLaying.h"

#include "krvnumeric.h"

#include <map>

namespace {

using VO = KRV_CViewObject;

class SLViewFrameTest : public LayingViewDbTest {
protected:
  // The view starts at the origin without children. With multiplier 2, two calls of getVE_CM over
  // one map bring the count under a length to 4, as the test below expects.
  AcDbObjectId addLine(int multiplier)
  {
    auto* view = new KRV_CRcSLView(VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0.0, nullptr, KRV_CNBEnums::kNoBlock, 16.0,
                                   multiplier, CString(L"B500B"), CString(L"P7"), CString(), KRV_CRcEnums::kLT_BV1);
    return append(view);
  }
};

}  // namespace

TEST_F(SLViewFrameTest, TheFirstChildsFrameLengthIsCountedUnderTheLengthPerBar)
{
  registerCPRMClasses();
  const AcDbObjectId frameId = append(new KRV_CCPRMFrame(rectangle(-1, -1, 20, 5), L"D1"));
  auto* laying = new KRV_CCPRMLaying(frameId, 0, 0.0);
  laying->addVertexAt(0, AcGePoint2d(0, 0));
  laying->addVertexAt(1, AcGePoint2d(3, 0));
  const AcDbObjectId layingId = append(laying);
  KRV_CCPRMFrame* frame = openView<KRV_CCPRMFrame>(frameId);
  frame->getAddedCPRMLayingsNc().insert(layingId);
  // The list is reached through static functions, so it is not tied to this test's database. The
  // frame entered here has to be taken out again before the test ends.
  KRV_CCPRMFrame::addToFrameList(frame);
  frame->close();

  const AcDbObjectId line = addLine(2);
  const AcDbObjectId inside = addSetOfBars(line);
  addSingleBar(inside);
  const KRV_CRcSoBView* child = openView<KRV_CRcSoBView>(inside, AcDb::kForRead);
  const double length = child->getCPRMLength();
  const_cast<KRV_CRcSoBView*>(child)->close();
  // A view with nothing to report gives 0.0, so a child length of zero would let the comparison
  // below hold without any frame having been found.
  ASSERT_GT(length, 0.0);

  const KRV_CRcSLView* view = openView<KRV_CRcSLView>(line, AcDb::kForRead);
  int found = 0;
  std::map<double, int> counts;
  EXPECT_DOUBLE_EQ(view->getVE_CM(&found, &counts), length);
  // The count goes into the same map again, while a null pointer leaves out the number found. That
  // is why found stays 1 although the count reaches 4.
  EXPECT_DOUBLE_EQ(view->getVE_CM(nullptr, &counts), length);
  EXPECT_EQ(found, 1);
  ASSERT_EQ(counts.size(), 1u);
  // The key is half the child's length, rounded to two decimals: a length of 7.0 would be counted
  // under 3.5.
  EXPECT_DOUBLE_EQ(counts.begin()->first, krv_round(length / 2, 2));
  EXPECT_EQ(counts.begin()->second, 4);
  const_cast<KRV_CRcSLView*>(view)->close();

  // A laying outside every frame, and one without children, report nothing.
  const AcDbObjectId away = addLine(2);
  const AcDbObjectId outside = addSetOfBars(away, {AcGePoint3d(100, 100, 0), AcGePoint3d(110, 100, 0)});
  KRV_CRcSoBView* moved = openView<KRV_CRcSoBView>(outside);
  const AcGePoint3d far(100, 100, 0);
  // The insertion point is moved as well as the vertices, so that no part of the child's position
  // is left inside the frame.
  moved->initGeoVO(&far, nullptr, nullptr, nullptr);
  moved->close();
  for (const AcDbObjectId& id : {away, addLine(2)}) {
    view = openView<KRV_CRcSLView>(id, AcDb::kForRead);
    found = 0;
    counts.clear();
    EXPECT_EQ(view->getVE_CM(&found, &counts), 0.0);
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(counts.empty());
    const_cast<KRV_CRcSLView*>(view)->close();
  }

  frame = openView<KRV_CCPRMFrame>(frameId, AcDb::kForRead);
  KRV_CCPRMFrame::deleteFromFrameList(frame);
  frame->close();
}
