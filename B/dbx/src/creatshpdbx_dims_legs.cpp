// The dimension arrays that take the leg lengths of the view's barmark.
#include "krvb_shapedims.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// Legs 0, 1 and 2 of the barmark divided by the correction.
int firstThreeLegs(AcArray<double>& values, const KRV_CBarMark& barMark, double correction)
{
  values.setLogicalLength(3);
  for (int i = 0; i < 3; ++i) values[i] = barMark.getLegLength(i, 1, nullptr) / correction;
  return 3;
}

}  // namespace

// A polyline that is no bar view, or a view without a barmark, empties the array and returns 0, so
// a caller can tell this from three measured legs.
int calcDimArrayD3(AcArray<double>& values, const AcDbPolyline& view, double correction)
{
  const auto* bmView = dynamic_cast<const KRV_CRcBMView*>(&view);
  const KRV_CBarMark* barMark = bmView ? bmView->getBarMark() : nullptr;
  if (!barMark) {
    values.setLogicalLength(0);
    return 0;
  }
  return firstThreeLegs(values, *barMark, correction);
}

int calcDimArray12a(AcArray<double>& values, const KRV_CRcBMView* view)
{
  const KRV_CBarMark* barMark = view ? view->getBarMark() : nullptr;
  if (!barMark) {
    values.setLogicalLength(0);
    return 0;
  }
  // This has to come first, since the radius below is worked out from the corrected arc length in
  // values[1].
  firstThreeLegs(values, *barMark, view->getNmCorrect());
  // An arc length divided by its angle gives the radius: a quarter circle for k12b, a half circle
  // otherwise. Legs {20, 15.708, 30} become {30, 15.708, 40} for k12b and {25, 15.708, 35}
  // otherwise.
  const double radius = barMark->getShape() == KRV_CNBEnums::k12b ? 2.0 * values[1] / kPi : values[1] / kPi;
  values[0] += radius;
  values[2] += radius;
  return 3;
}
