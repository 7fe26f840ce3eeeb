// Leg lengths of bending-shape views: a view of a 3D bar is measured on the
// bar's own polyline, not on its flat outline.
#include "KRV_CRcBMViewTestSupport.h"

#include "krvb_meshgeom.h"

#include "ge/gepoly3d.h"

#include <memory>

namespace {

using BMViewLegLengthTest = BMViewDbTest;

}  // namespace

TEST_F(BMViewLegLengthTest, ThreeDimensionalBarsMeasureTheirOwnLegs)
{
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {1, 0}}));
  // Flat, the view has one leg of 1.
  EXPECT_NEAR(krvGetLegLength(*view, 0, 0), 1.0, 1e-12);
  EXPECT_EQ(krvGetLegLength(*view, 1, 0), 0.0);

  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(3, 4, 0),
                               AcGePoint3d(3, 4, 5)})
    points.append(p);
  view->get3DBarDataNc() = AcGePolyline3d(points);
  ASSERT_TRUE(view->isA3DBar());
  const struct {
    int index;
    double length;
  } cases[] = {{0, 3.0}, {1, 4.0}, {2, 5.0}, {3, 0.0}, {-1, 0.0}};
  for (const auto& c : cases) EXPECT_NEAR(krvGetLegLength(*view, c.index, 0), c.length, 1e-12) << c.index;
}
