// Where a set-of-bars view's cut line crosses a bending-shape view: on its
// centre line, or on its outline when the bar is shown as an outline.
#include "KRV_CRcBMViewDrawTestSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

#include <cmath>
#include <memory>

namespace {

class SoBCutOutlineTest : public BMViewDrawTest {
protected:
  void SetUp() override
  {
    BMViewDrawTest::SetUp();
    layingScope = std::make_unique<LayingViewClassScope>();
  }
  void TearDown() override
  {
    BMViewDrawTest::TearDown();
    layingScope.reset();
  }
  std::unique_ptr<LayingViewClassScope> layingScope;
};

TEST_F(SoBCutOutlineTest, AnOutlinedBarIsCrossedOnItsOutlineNotOnItsCentreLine)
{
  // An L bar whose corner (10, 0) the cut line runs through diagonally; the
  // outline rounds the corner off, so it is crossed inside the corner.
  const AcDbObjectId barId = addView({{0, 0}, {10, 0}, {10, -10}});
  const AcDbObjectId sobId = append(new KRV_CRcSoBView(KRV_CViewObject::kOrig_SoB, AcGePoint3d(0, 0, 0)));
  KRV_CRcBMView* bar = openObj(barId, AcDb::kForRead);
  KRV_CRcSoBView* view = openObj<KRV_CRcSoBView>(sobId, AcDb::kForRead);
  ASSERT_GT(R + d, 0.0);

  AcDbPolyline cut;
  cut.addVertexAt(0, AcGePoint2d(5, -5));
  cut.addVertexAt(1, AcGePoint2d(15, 5));
  const AcGePoint3d corner(10, 0, 0);

  AcGePoint3dArray centre;
  EXPECT_TRUE(view->findIntersectionsInOriginPlane(cut, bar, KRV_CNBEnums::ExtractDisplay(0), AcDb::kOnBothOperands,
                                                   centre));
  ASSERT_EQ(centre.length(), 1);
  EXPECT_NEAR(centre[0].distanceTo(corner), 0.0, 1e-9);

  // Both faces of the rounded corner are crossed and the first is kept;
  // what the caller held before is dropped.
  AcGePoint3dArray outline;
  outline.append(AcGePoint3d(99, 99, 0));
  EXPECT_TRUE(view->findIntersectionsInOriginPlane(cut, bar, KRV_CNBEnums::ExtractDisplay(1), AcDb::kOnBothOperands,
                                                   outline));
  ASSERT_EQ(outline.length(), 1);
  const AcGePoint3d hit = outline[0];
  EXPECT_NEAR(hit.y, hit.x - 10.0, 1e-9);
  EXPECT_LT(hit.x, 10.0 - 1e-6);
  EXPECT_GT(hit.x, 10.0 - (R + d));
  view->close();
  bar->close();
}

}  // namespace
