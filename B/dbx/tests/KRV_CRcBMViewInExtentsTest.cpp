// Whether a bending-shape view meets a window is decided by its bar alone:
// end markers and other extras of its drawing do not count, and the test
// leaves no next-draw switch behind.
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CGiWorldDraw.h"

#include "dbextents.h"

namespace {

class BMViewInExtentsTest : public BMViewDrawTest {
protected:
  void SetUp() override
  {
    BMViewDrawTest::SetUp();
    KRV_CGiWorldDraw::rxInit();
    KRV_CGiViewportDraw::rxInit();
  }

  // A formwork view of an L bar (0,0)-(10,0)-(10,-5) with an end marker
  // that reaches from the bar's end 20 units up, to (10, 15).
  AcDbObjectId addMarkedView()
  {
    addStyle()->close();
    const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -5}}, 3, {}, KRV_CViewObject::kFormwork_BM);
    KRV_CRcBMView* view = openObj(id);
    view->setRcStyleId(styleId);
    view->setScaleFactor(1.0);
    view->setNmCorrect(1.0);
    view->getEndMarkerNc().setEndMarkerExist(1, Adesk::kTrue);
    // Stored in the frame of the bar's direction at its second vertex,
    // straight down: turned by a quarter it points up.
    view->getEndMarkerNc().setVecEndMarker(1, 0, AcGeVector3d(20, 0, 0));
    view->close();
    return id;
  }
};

}  // namespace

TEST_F(BMViewInExtentsTest, AWindowMetOnlyByAnEndMarkerDoesNotHoldTheView)
{
  const AcDbObjectId id = addMarkedView();
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  // The marker line runs through x = 10 between y = 0 and y = 15.
  AcDbExtents full;
  ASSERT_EQ(view->getGeomExtents(full), Acad::eOk);
  EXPECT_GT(full.maxPoint().y, 10.0);

  const struct {
    const char* name;
    AcGePoint3d lo, hi;
    int inside;
  } cases[] = {
      {"beside the marker only", {9, 8, 0}, {11, 12, 0}, 0},
      {"across the bar", {9, -2, 0}, {11, -1, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(view->isInExtents(AcDbExtents(c.lo, c.hi)), c.inside);
    EXPECT_EQ(view->getWdOutLine(), 0);
  }
  view->close();
}
