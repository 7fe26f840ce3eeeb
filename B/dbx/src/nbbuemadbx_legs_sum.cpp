// The developed length of a bar: the legs of its bending-shape view added,
// with the measures of arcs and of legs reaching to tangent intersections
// turned into lengths along the bar.
#include "KRV_CExDimAdds.h"

#include "KRV_CRcBMView.h"
#include "krvb_leglengths.h"

#include "krvnumeric.h"

#include <cmath>

namespace {

// A leg of the view, measured on the copy of its shape its legs share.
double legOf(const KRV_CRcBMView& view, LegShapeCopy& shape, KRV_CNBEnums::ShapeForm code, int leg,
             const double* legStep)
{
  return calcLegLength(leg, shape, code, view.getNmCorrect(), nullptr, legStep, nullptr);
}

}  // namespace

double KRV_CExDimAdds::calcSumLength(const KRV_CRcBMView* view, KRV_CNBEnums::ShapeForm code, double a, double b,
                                     double c, const double* legStep, const double* sumStep) const
{
  if (code == KRV_CNBEnums::k33) return calcSumLength33(view, a, b, c, legStep, sumStep);
  const int verts = static_cast<int>(view->numVerts());
  const int n = code == KRV_CNBEnums::k25 ? verts + 1 : verts - 1;
  // An E2 measures its arc leg along the arc.
  const KRV_CNBEnums::ShapeForm measured = code == KRV_CNBEnums::kE2 ? KRV_CNBEnums::kNoShape : code;
  LegShapeCopy shape(*view);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    double length = legOf(*view, shape, measured, i, legStep);
    if (code == KRV_CNBEnums::k25 && (i == 3 || i == 4)) length = 0.0;
    if (i == 1 && code == KRV_CNBEnums::k12b) length = length * M_PI * 0.5 - 2.0 * length;
    if (i == 1 && code == KRV_CNBEnums::k13) length = length * M_PI * 0.5 - length;
    if (i == 2 && code == KRV_CNBEnums::kD3a) length *= M_PI;
    sum += length;
  }
  return sumStep ? krv_round1(sum, *sumStep) : sum;
}

double KRV_CExDimAdds::calcSumLength33(const KRV_CRcBMView* view, double /*a*/, double /*b*/, double /*c*/,
                                       const double* legStep, const double* sumStep) const
{
  LegShapeCopy shape(*view);
  double legs[3];
  for (int i = 0; i < 3; ++i) legs[i] = legOf(*view, shape, KRV_CNBEnums::k33, i, legStep);
  const double sum = 1.5 * M_PI * legs[1] + 2.0 * legs[0] + 2.0 * legs[2] - 3.0 * legs[1];
  return sumStep ? krv_round1(sum, *sumStep) : sum;
}
