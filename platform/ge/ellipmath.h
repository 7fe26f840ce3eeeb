#pragma once
// Axes of an ellipse given by two conjugate semi-diameters (private to ge).
#include <cmath>

namespace plat::ge {

// The ellipse c + u cos t + v sin t, for any conjugate semi-diameters u and
// v (not parallel), has its semi-axes at the parameter t0 where
// |u cos t + v sin t| is largest (the major one) and a quarter turn later.
// u becomes the major and v the minor semi-axis, so that the ellipse reads
// c + u cos s + v sin s with s = t - t0; t0 is answered.
template <class Vector>
double toPrincipalAxes(Vector& u, Vector& v)
{
  double t0 = 0.5 * std::atan2(2.0 * u.dotProduct(v), u.dotProduct(u) - v.dotProduct(v));
  Vector a = u * std::cos(t0) + v * std::sin(t0);
  Vector b = v * std::cos(t0) - u * std::sin(t0);
  if (a.length() < b.length()) {
    t0 += 1.5707963267948966;
    const Vector s = a;
    a = b;
    b = -s;
  }
  u = a;
  v = b;
  return t0;
}

}  // namespace plat::ge
