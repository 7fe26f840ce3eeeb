// The barmark's dimension values: the dimension array of its shape,
// measured on its original view.
#include "KRV_CBarMark.h"

#include "KRV_CRcBMView.h"
#include "krvb_shapedims.h"

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

// Counts on the view at index 0, whereas calcDimArray takes its factor from the original view.
int KRV_CBarMark::getNumVerts() const
{
  const KRV_CRcBMView* view = getNrOfViews() > 0 ? getViewNr(0) : nullptr;
  return view ? static_cast<int>(view->numVerts()) : 0;
}

// Refills the caller's array and returns its length. Listed shapes have their own routines; any
// other shape gets one value per leg, divided by the view's factor.
int KRV_CBarMark::calcDimArray(AcArray<double>& values) const
{
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) {
    values.setLogicalLength(0);
    return 0;
  }
  const double c = view->getNmCorrect();
  using S = KRV_CNBEnums;
  switch (getShape()) {
  case S::kB1: return calcDimArrayB1(values, *view, c);
  case S::kB2:
  case S::k51: return calcDimArrayB2(values, *view, c);
  case S::kB3: return calcDimArrayB3(values, *view, c);
  case S::kC1:
  case S::k15: return calcDimArrayC1(values, *view, c);
  case S::kC2:
  case S::k26: return calcDimArrayC2(values, *view, c);
  case S::kC3:
  case S::k46: return calcDimArrayC3(values, *view, c);
  case S::kD2: return calcDimArrayD2(values, *view, c);
  case S::kB4: return calcDimArrayB4(values, *view, c);
  case S::kD3:
  case S::kD3a: return calcDimArrayD3(values, *view, c);
  case S::k12b:
  case S::k13: return calcDimArray12a(values, view);
  case S::k25: return calcDimArray25(values, *view, c);
  case S::k33: return calcDimArray33(values, *view, c);
  default: break;
  }
  // Four vertices make three legs. Without a view the count is 0 and legs is -1, which the next
  // line turns into an empty array.
  const int legs = getNumVerts() - 1;
  values.setLogicalLength(legs > 0 ? legs : 0);
  for (int i = 0; i < legs; ++i) {
    values[i] = getLegLength(i, 1, nullptr) / c;
    // Divides by pi as well, the way a circumference yields a diameter: 314.16 with a factor of 1
    // becomes about 100.
    if (getShape() == S::kE3) values[i] /= kPi;
  }
  return values.length();
}
