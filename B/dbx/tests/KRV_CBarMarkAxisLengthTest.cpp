// Bar lengths taken from the axis of the drawn outline when the
// reinforcement parameters ask for it.
#include "KRV_CRcBMViewDrawTestSupport.h"
#include "RcParamStoredSwitches.h"

#include "KRV_CRcParam.h"

#include <cmath>

namespace {

class BarMarkAxisLengthTest : public BMViewDrawTest {};

}  // namespace

TEST_F(BarMarkAxisLengthTest, AnLBarMeasuresTheMeanOfItsFacesAndTheViewForgetsItsNextDrawSwitches)
{
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -10}});
  KRV_CRcBMView* view = openObj(id);
  view->nextWdNoBlock();
  view->nextWdNoDim();
  const double k = view->getNmCorrect();
  view->close();

  KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId, AcDb::kForRead);
  const double withoutAxis = mark->getLengthInM(false, false, true);
  rcparamstored::setUseAxisLength(*KRV_CRcParam::instanceNc(db), 1);
  const double axis = mark->getLengthInM(false, false, true);
  mark->close();

  // Outer face: radius R + d at the bend, inner face: R; their mean runs
  // along the bar's axis.
  const double straight = 10.0 - R - d;
  const double want = (2.0 * straight + std::acos(-1.0) / 2.0 * (R + d / 2.0)) / k;
  EXPECT_NEAR(axis, want, 1e-9);
  EXPECT_GT(std::fabs(axis - withoutAxis), 1e-6);

  view = openObj(id, AcDb::kForRead);
  EXPECT_EQ(view->getWdNoBlock(), 0);
  EXPECT_EQ(view->getWdOutLine(), 0);
  EXPECT_EQ(view->getWdNoDim(), 0);
  view->close();
}
