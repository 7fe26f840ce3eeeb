// Spirals and 3D bars take their leg lengths from their bar view: a spiral
// shows the diameter of its barmark, a 3D leg the distance between the
// view's points in space.
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CExDimAdds.h"
#include "krvb_leglengths.h"
#include "krvb_lengthtext.h"

#include "krvnumeric.h"

#include "gi/gitextstyle.h"

namespace {

using Shape = KRV_CNBEnums::ShapeForm;

class LegLengthsBarViewTest : public BMViewDrawTest {
protected:
  static double leg(int index, const KRV_CRcBMView& view, Shape code, double scale, const double* step,
                    const AcDbPolyline* barView)
  {
    return calcLegLength(index, view, 0, 0, code, scale, 0.0, 0.0, 0.0, 0, 1.0, nullptr, step, barView);
  }
};

}  // namespace

TEST_F(LegLengthsBarViewTest, SpiralsMeasureTheDiameterOfTheirBarmark)
{
  for (Shape code : {KRV_CNBEnums::kE1, KRV_CNBEnums::k77}) {
    // A half circle of diameter 1.234 drawn at scale 1.
    const AcDbObjectId id = addView({{0, 0}, {1.234, 0}}, code, {1.0});
    KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
    const KRV_CBarMark* mark = view->getBarMark();
    ASSERT_NE(mark, nullptr);
    const double diameter = mark->getSpiralDiameter(nullptr);
    EXPECT_NEAR(diameter, 1.234 / view->getNmCorrect(), 1e-12) << code;
    // The diameter is already in metres: the scale does not divide it.
    EXPECT_DOUBLE_EQ(leg(0, *view, code, 2.0, nullptr, view), diameter) << code;
    const double step = 0.01;
    EXPECT_DOUBLE_EQ(leg(0, *view, code, 1.0, &step, view), krv_round1(diameter, step)) << code;
    // Without a bar view there is nothing to measure.
    EXPECT_EQ(leg(0, *view, code, 1.0, nullptr, nullptr), 0.0) << code;
    view->close();
  }
}

TEST_F(LegLengthsBarViewTest, ThreeDLegsMeasureBetweenThePointsInSpace)
{
  const AcDbObjectId id = addView({{0, 0}, {1, 0}, {2, 0}}, KRV_CNBEnums::kX3D);
  KRV_CRcBMView* view = openObj(id);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(0, 0, 3));
  points.append(AcGePoint3d(4, 0, 3));
  view->get3DBarDataNc() = AcGePolyline3d(points);
  ASSERT_TRUE(view->isA3DBar());
  EXPECT_DOUBLE_EQ(leg(0, *view, KRV_CNBEnums::kX3D, 2.0, nullptr, view), 1.5);
  EXPECT_DOUBLE_EQ(leg(1, *view, KRV_CNBEnums::kX3D, 2.0, nullptr, view), 2.0);
  const double step = 0.5;
  EXPECT_DOUBLE_EQ(leg(1, *view, KRV_CNBEnums::kX3D, 8.0, &step, view), 0.5);
  // No leg beyond the last point, none without the view.
  EXPECT_EQ(leg(2, *view, KRV_CNBEnums::kX3D, 1.0, nullptr, view), 0.0);
  EXPECT_EQ(leg(0, *view, KRV_CNBEnums::kX3D, 1.0, nullptr, nullptr), 0.0);
  view->close();
}

// The extract of a spiral writes its diameter beside it.
TEST_F(LegLengthsBarViewTest, TheExtractOfASpiralShowsItsDiameter)
{
  const AcDbObjectId id = addView({{0, 0}, {1.5, 0}}, KRV_CNBEnums::kE1, {1.0});
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  KRV_CExDimAdds dims;
  KRV_CDimValues value;
  value.m_DimOffset = AcGeVector3d(0, 0.1225, 0);
  value.m_DimVisible = 1;
  dims.m_VecDimValues = {value};
  AcGiTextStyle style;
  style.setTextSize(0.25);
  double scale = view->getNmCorrect();
  double angle = 0.0;
  KRV_CNBEnums::Units unit = KRV_CNBEnums::kUnitM;
  AcGePoint3d insert, centre;
  AcGeVector3d direction;
  CString text;
  const KRV_CNBEnums::ShapeForm code = KRV_CNBEnums::kE1;
  ASSERT_EQ(dims.calcInsertPoint(0, 1, code, scale, angle, insert, centre, direction, *view, *view, style, text, 0,
                                 12.0, 12.0, 0.0, nullptr, {}, KRV_CNBEnums::ExtractDisplay(0), 1.0, unit, nullptr,
                                 view, 0),
            1);
  const double diameter = view->getBarMark()->getSpiralDiameter(nullptr);
  EXPECT_EQ(text, krvLenAsString(diameter, KRV_CNBEnums::kUnitM, 0, 0, nullptr));
  view->close();
}
