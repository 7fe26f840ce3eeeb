// The value functions of distributed loads.
#include "load_interpolation.h"

#include "elemassert.h"
#include "geomUtils.h"

#include <algorithm>
#include <cmath>

namespace krv {
namespace elem {

namespace {
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\load_draw";

bool finite(double v) { return !std::isnan(v) && !std::isinf(v); }

void checkValue(double v, const char* expression, const char* name)
{
  if (!finite(v))
    KRV_ELEM_ASSERT_AT(kFile, expression).printValue(v, name);
}

// dist / length held in [0, 1]; a NaN ratio passes through.
double relative(double length, double dist)
{
  double t = dist / length;
  if (t < 0.0)
    t = 0.0;
  else if (t > 1.0)
    t = 1.0;
  return t;
}

double power(double d, int n)
{
  double result = 1.0;
  double base = d;
  while (n > 0) {
    if (n & 1)
      result *= base;
    base *= base;
    n >>= 1;
  }
  return result;
}

double fromEnd(double length, double P, double dist, double t0, int n)
{
  checkValue(P, "!isNaN(P) && !isInfinite(P)", "P");
  const double d = std::fabs(relative(length, dist) - t0);
  return P * power(d, n);
}
}  // namespace

double _getValueAtDist_linear(double length, double startV, double endV, double dist)
{
  checkValue(startV, "!isNaN(startV) && !isInfinite(startV)", "startV");
  checkValue(endV, "!isNaN(endV) && !isInfinite(endV)", "endV");
  const double v = (endV - startV) * (dist / length) + startV;
  const double low = std::min(startV, endV);
  const double high = std::max(startV, endV);
  if (low > v)
    return low;
  if (v > high)
    return high;
  return v;
}

double _getValueAtDist_linearMid(double length, double startV, double endV, double dist)
{
  checkValue(startV, "!isNaN(startV) && !isInfinite(startV)", "startV");
  checkValue(endV, "!isNaN(endV) && !isInfinite(endV)", "endV");
  const double h = length * 0.5;
  if (h > dist)
    return _getValueAtDist_linear(h, startV, endV, dist);
  return _getValueAtDist_linear(h, endV, startV, dist - h);
}

double _getValueAtDist_quadratic_P_at_start(double length, double P, double dist)
{
  return fromEnd(length, P, dist, 1.0, 2);
}

double _getValueAtDist_quadratic_P_at_end(double length, double P, double dist)
{
  return fromEnd(length, P, dist, 0.0, 2);
}

double _getValueAtDist_cubic_P_at_start(double length, double P, double dist)
{
  return fromEnd(length, P, dist, 1.0, 3);
}

double _getValueAtDist_cubic_P_at_end(double length, double P, double dist) { return fromEnd(length, P, dist, 0.0, 3); }

double _getValueAtDist_quadratic_P_at_mid_inverse(double length, double P, double dist)
{
  checkValue(P, "!isNaN(P) && !isInfinite(P)", "P");
  const double u = relative(length, dist) - 0.5;
  return P - (4.0 * P) * (u * u);
}

double _getValueAtPos_planar(const AcGePlane& geomPlane, const AcGePlane& valuePlane, const AcGePoint3d& pt)
{
  return krv::geom::getValueOnGeomAndValuePlanes(geomPlane, valuePlane, pt);
}

double _getValueAtPos_uniform(double v, const AcGePoint3d&) { return v; }

}  // namespace elem
}  // namespace krv
