/*
 * Checks when the user is told that the distribution reinforcement in detail frames is computed
 * differently. The notice needs a listed detail frame, a barmark whose main view is a kVE_BM view,
 * and a drawing not yet set to the new computation. The fixture builds these conditions one by
 * one, calls noticeDetailFrameDistribution and counts the matching texts in the message sink.
 * Frame list and sink are reached through static or global functions and not through the fixture,
 * so SetUp clears the sink and TearDown takes the frame off its list.
 */
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CRcParam.h"
#include "KRV_CPM.h"
#include "krvb_detailnotice.h"
#include "krvb_rcutils.h"

#include "ap/messagesink.h"

#include <string>

namespace {

using VO = KRV_CViewObject;

const wchar_t* const kNotice =
    L"The calculation of the distribution reinforcement in detail frames was changed, please control the VE layings";

class DetailFrameNoticeTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    registerCPRMClasses();
    plat::messageSink().clear();
  }
  // The frame leaves the list before the base TearDown runs, because it has to be opened through
  // its id to be removed.
  void TearDown() override
  {
    if (!frame.isNull()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenAcDbObject(obj, frame, AcDb::kForRead) == Acad::eOk) {
        KRV_CCPRMFrame::deleteFromFrameList(KRV_CCPRMFrame::cast(obj));
        obj->close();
      }
    }
    BMViewDbTest::TearDown();
  }

  void listFrame()
  {
    frame = append(new KRV_CCPRMFrame(rectangle(0, 0, 4, 3), L"D1"));
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, frame, AcDb::kForRead), Acad::eOk);
    KRV_CCPRMFrame::addToFrameList(KRV_CCPRMFrame::cast(obj));
    obj->close();
  }

  // A barmark registered under the label, as audit registers barmarks once
  // a drawing is read.
  void addListedBarMark(const wchar_t* label, std::initializer_list<AcDbObjectId> views = {})
  {
    KRV_CBarMark* barMark = openObj<KRV_CBarMark>(addBarMark(label, views));
    ASSERT_NE(barMark, nullptr);
    krv_RcEnginePM()->add(barMark);
    barMark->close();
  }
  // A listed barmark whose only view is of that type.
  void addBarMarkShowing(const wchar_t* label, VO::ViewType type)
  {
    KRV_CRcBMView* view = newView({{0, 0}, {1, 0}}, type);
    const AcDbObjectId viewId = append(view);
    view->close();
    addListedBarMark(label, {viewId});
  }

  // Counts messages that contain the text, so anything the sink's message has around it does not
  // matter.
  static int notices()
  {
    int count = 0;
    for (const plat::Message& m : plat::messageSink().messages())
      count += m.text.find(kNotice) != std::wstring::npos;
    return count;
  }

  AcDbObjectId frame;
};

}  // namespace

// Two barmarks qualify, 2 and 3, yet a single message is expected.
TEST_F(DetailFrameNoticeTest, ShownOnceForAFrameAndADistributionBarMainView)
{
  listFrame();
  addBarMarkShowing(L"1", VO::kOrig_BM);
  addBarMarkShowing(L"2", VO::kVE_BM);
  addBarMarkShowing(L"3", VO::kVE_BM);
  EXPECT_TRUE(krv::reinf::noticeDetailFrameDistribution());
  EXPECT_EQ(notices(), 1);
}

TEST_F(DetailFrameNoticeTest, NotShownWithoutReason)
{
  struct Case {
    const char* name;
    bool frame;
    VO::ViewType mainView;
    bool optimised;
  };
  // Each case takes away one of the three conditions and keeps the other two.
  const Case cases[] = {
      {"no detail frame", false, VO::kVE_BM, false},
      {"main views are no distribution-bar views", true, VO::kOrig_BM, false},
      {"the drawing computes distribution bars the new way", true, VO::kVE_BM, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs the fixture anew for each case, so that no frame, barmark or setting of the case before
    // takes part. The first TearDown pairs with the framework's SetUp, and the last SetUp with its
    // TearDown.
    TearDown();
    SetUp();
    if (c.frame) listFrame();
    addBarMarkShowing(L"1", c.mainView);
    if (c.optimised) KRV_CRcParam::instanceNc(nullptr)->setVEOptimizeNew();
    EXPECT_FALSE(krv::reinf::noticeDetailFrameDistribution());
    EXPECT_EQ(notices(), 0);
  }
}

TEST_F(DetailFrameNoticeTest, ABarmarkWithoutMainViewIsPassedOver)
{
  listFrame();
  // This barmark has no views at all; it must not end the search before barmark 2 is reached.
  addListedBarMark(L"1");
  addBarMarkShowing(L"2", VO::kVE_BM);
  EXPECT_TRUE(krv::reinf::noticeDetailFrameDistribution());
  EXPECT_EQ(notices(), 1);
}
