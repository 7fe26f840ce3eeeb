#pragma once
// Numeric helpers of the curve classes (private to ge): adaptive Gauss
// quadrature and a safeguarded root search.
#include <functional>

namespace plat::ge {

// The integral of f over [a, b] by adaptive 7-point Gauss-Legendre
// quadrature: an interval is halved until the two halves agree with the
// whole within tol (absolute) or a depth of 40 is reached.
double integrateAdaptive(const std::function<double(double)>& f, double a, double b, double tol);

// A root of f in [a, b] where f(a) and f(b) differ in sign (or one is 0),
// by Newton steps with df that fall back to bisection whenever a step leaves
// the bracket; stops when the bracket is narrower than xtol or after 200
// steps. Without a sign change the end with the smaller |f| is answered.
double findRoot(const std::function<double(double)>& f, const std::function<double(double)>& df,
                double a, double b, double xtol);

}  // namespace plat::ge
