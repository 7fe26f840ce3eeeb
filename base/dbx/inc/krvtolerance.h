#pragma once
// Tolerant comparison of the base module's geometry code: equal within an
// absolute tolerance, or within a relative one scaled by the first operand.
#include <cmath>

namespace krv {
namespace base {

constexpr double kGlEps = 2.220446049250313e-10;

inline bool tolEqual(double p, double q, double tol = kGlEps)
{
  const double d = std::fabs(p - q);
  if (d <= tol) return true;
  return p != 0.0 && q != 0.0 && d <= std::fabs(p) * tol * 0.01;
}

inline bool tolEqual3(const double* p, const double* q, double tol = kGlEps)
{
  return tolEqual(p[0], q[0], tol) && tolEqual(p[1], q[1], tol) && tolEqual(p[2], q[2], tol);
}

}  // namespace base
}  // namespace krv
