/*
 * Integrates and solves functions passed in as std::function. integrateAdaptive makes one gauss7
 * estimate over the whole interval and hands it to adapt, which splits and recurses, passing each
 * half's estimate down so that it is not computed twice. findRoot stands apart and keeps a
 * shrinking sign-change bracket around its Newton steps.
 */
#include "genumeric.h"

#include <cmath>

namespace plat::ge {

namespace {

// 7-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kNode[7] = {-0.9491079123427585, -0.7415311855993945, -0.4058451513773972, 0.0,
                             0.4058451513773972,  0.7415311855993945,  0.9491079123427585};
constexpr double kWeight[7] = {0.1294849661688697, 0.2797053914892766, 0.3818300505051189,
                               0.4179591836734694, 0.3818300505051189, 0.2797053914892766,
                               0.1294849661688697};

double gauss7(const std::function<double(double)>& f, double a, double b)
{
  const double half = 0.5 * (b - a);
  const double mid = 0.5 * (a + b);
  double sum = 0.0;
  for (int i = 0; i < 7; ++i)
    sum += kWeight[i] * f(mid + half * kNode[i]);
  return sum * half;
}

double adapt(const std::function<double(double)>& f, double a, double b, double whole, double tol,
             int depth)
{
  const double m = 0.5 * (a + b);
  const double left = gauss7(f, a, m);
  const double right = gauss7(f, m, b);
  const double both = left + right;
  // The midpoint tests end the recursion when a and b are so close that no double lies between
  // them.
  if (depth >= 40 || !std::isfinite(both) || std::fabs(both - whole) <= tol || m <= a || m >= b)
    return both;
  // Halving tol for each half keeps the sum of the leaf tolerances within the caller's tol.
  return adapt(f, a, m, left, 0.5 * tol, depth + 1) + adapt(f, m, b, right, 0.5 * tol, depth + 1);
}

}  // namespace

double integrateAdaptive(const std::function<double(double)>& f, double a, double b, double tol)
{
  // Reversed limits negate the integral; equal or NaN limits give 0.
  if (!(b > a))
    return b < a ? -integrateAdaptive(f, b, a, tol) : 0.0;
  const double whole = gauss7(f, a, b);
  // Never ask for more than the doubles can give.
  const double floor = 1e-15 * std::fabs(whole);
  return adapt(f, a, b, whole, tol > floor ? tol : floor, 0);
}

double findRoot(const std::function<double(double)>& f, const std::function<double(double)>& df,
                double a, double b, double xtol)
{
  double fa = f(a);
  double fb = f(b);
  if (fa == 0.0)
    return a;
  if (fb == 0.0)
    return b;
  if ((fa > 0.0) == (fb > 0.0))
    return std::fabs(fa) <= std::fabs(fb) ? a : b;
  double x = 0.5 * (a + b);
  for (int i = 0; i < 200; ++i) {
    const double fx = f(x);
    if (fx == 0.0)
      return x;
    if ((fx > 0.0) == (fa > 0.0)) {
      a = x;
      fa = fx;
    } else {
      b = x;
    }
    if (b - a <= xtol)
      break;
    const double d = df(x);
    // A zero or non-finite slope yields a - 1.0, which lies outside the bracket and so forces the
    // bisection below.
    double next = (d != 0.0 && std::isfinite(d)) ? x - fx / d : a - 1.0;
    if (!(next > a && next < b))
      next = 0.5 * (a + b);
    if (std::fabs(next - x) <= 0.25 * xtol) {
      x = next;
      break;
    }
    x = next;
  }
  return x;
}

}  // namespace plat::ge
