// The leg texts of a B1 bar stand beside the corners of the bar as its view
// draws it: a view drawn at another scale moves them with its corners.
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CExDimAdds.h"

#include "gi/gitextstyle.h"

namespace {

class ExtractDimScaledViewTest : public BMViewDrawTest {
protected:
  // The centre of text dim on the view, the texts placed on a copy of it.
  AcGePoint3d centreOf(const KRV_CRcBMView& view, int dim)
  {
    KRV_CExDimAdds dims;
    KRV_CDimValues value;
    value.m_DimOffset = AcGeVector3d(0, 0.1225, 0);
    value.m_DimVisible = 1;
    dims.m_VecDimValues = {value, value};
    AcDbPolyline place;
    krv_copyPoly(view, place);
    AcGiTextStyle style;
    style.setTextSize(0.25);
    double scale = 1.0;
    double angle = 0.0;
    KRV_CNBEnums::Units unit = KRV_CNBEnums::kUnitM;
    AcGePoint3d insert, centre;
    AcGeVector3d direction;
    CString text;
    EXPECT_EQ(dims.calcInsertPoint(dim, 0, KRV_CNBEnums::kB1, scale, angle, insert, centre, direction, view, place,
                                   style, text, 0, 12.0, 12.0, 0.0, nullptr, {}, KRV_CNBEnums::ExtractDisplay(0), 1.0,
                                   unit, nullptr, nullptr, 0),
              1)
        << dim;
    return centre;
  }
};

}  // namespace

TEST_F(ExtractDimScaledViewTest, TextsOfB1FollowTheCornersOfTheScaledView)
{
  // A stirrup 4 by 1; the view scales about its corner (0, 1).
  const AcDbObjectId id = addView({{0, 0}, {4, 0}, {4, 1}, {0, 1}, {0, 0}}, KRV_CNBEnums::kB1);
  KRV_CRcBMView* view = openObj(id);
  ASSERT_TRUE(view->getPt4Scaling().isEqualTo(AcGePoint3d(0, 1, 0)));
  const AcGePoint3d plain0 = centreOf(*view, 0);
  const AcGePoint3d plain1 = centreOf(*view, 1);
  view->setScaleFactor(2.0);
  // Corner 0 moves from (0, 0) to (0, -1), corner 1 from (4, 0) to (8, -1).
  EXPECT_TRUE(centreOf(*view, 0).isEqualTo(plain0 + AcGeVector3d(0, -1, 0)));
  EXPECT_TRUE(centreOf(*view, 1).isEqualTo(plain1 + AcGeVector3d(4, -1, 0)));
  view->close();
}
