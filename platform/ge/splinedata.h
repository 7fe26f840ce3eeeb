#pragma once
// Conversions between the spline classes' definition data and the spline
// mathematics, and the queries they share (private to ge).
#include "curvealgo.h"
#include "ge/geknotv.h"
#include "genurbsmath.h"

#include <cmath>
#include <memory>

namespace plat::ge {

// Equal definition data: the same degree, periodicity and counts, knots and
// weights within the point tolerance, control points equal by the tolerance.
template <class Point>
bool sameDefinition(int degreeA, bool periodicA, const AcGeKnotVector& knotsA, const AcArray<Point>& ctrlA,
                    const AcGeDoubleArray& weightsA, int degreeB, bool periodicB, const AcGeKnotVector& knotsB,
                    const AcArray<Point>& ctrlB, const AcGeDoubleArray& weightsB, const AcGeTol& tol)
{
  if (degreeA != degreeB || periodicA != periodicB || ctrlA.length() != ctrlB.length()
      || weightsA.length() != weightsB.length() || knotsA.length() != knotsB.length())
    return false;
  for (int i = 0; i < knotsA.length(); ++i)
    if (!(std::fabs(knotsA[i] - knotsB[i]) <= tol.equalPoint()))
      return false;
  for (int i = 0; i < ctrlA.length(); ++i)
    if (!ctrlA[i].isEqualTo(ctrlB[i], tol))
      return false;
  for (int i = 0; i < weightsA.length(); ++i)
    if (!(std::fabs(weightsA[i] - weightsB[i]) <= tol.equalPoint()))
      return false;
  return true;
}

// The spline of the data, or null when the data do not fit together.
template <class Point>
std::shared_ptr<const nurbs::Spline> makeSpline(int degree, const AcGeKnotVector& knots, const AcArray<Point>& ctrl,
                                               const AcGeDoubleArray& weights, int dim)
{
  auto s = std::make_shared<nurbs::Spline>();
  s->degree = degree;
  s->dim = dim;
  for (int i = 0; i < knots.length(); ++i)
    s->knots.push_back(knots[i]);
  for (const Point& p : ctrl)
    for (int c = 0; c < dim; ++c)
      s->ctrl.push_back(p[static_cast<unsigned>(c)]);
  for (double w : weights)
    s->weights.push_back(w);
  if (!s->isValid())
    return nullptr;
  return s;
}

// The spline of a periodic curve given in its short form: n control points
// and n + 1 knots k0 .. kn spanning one period T = kn - k0. The first
// `degree` control points (and weights) repeat at the end and the knots
// continue periodically on both sides; the interval stays [k0, kn]. Null
// for data that are not of this form.
template <class Point>
std::shared_ptr<const nurbs::Spline> makePeriodicSpline(int degree, const AcGeKnotVector& knots,
                                                       const AcArray<Point>& ctrl, const AcGeDoubleArray& weights,
                                                       int dim)
{
  const int n = ctrl.length();
  if (degree < 1 || n < 2 || degree > n || knots.length() != n + 1
      || (!weights.isEmpty() && weights.length() != n))
    return nullptr;
  const double period = knots[n] - knots[0];
  if (!(period > 0.0) || !std::isfinite(period))
    return nullptr;
  AcGeDoubleArray k;
  for (int i = n - degree; i < n; ++i)
    k.append(knots[i] - period);
  for (int i = 0; i <= n; ++i)
    k.append(knots[i]);
  for (int i = 1; i <= degree; ++i)
    k.append(knots[i] + period);
  AcArray<Point> c = ctrl;
  AcGeDoubleArray w = weights;
  for (int i = 0; i < degree; ++i) {
    c.append(ctrl[i]);
    if (!weights.isEmpty())
      w.append(weights[i]);
  }
  return makeSpline(degree, AcGeKnotVector(k), c, w, dim);
}

// The spline of a curve's definition data: the usual form, or for a
// periodic curve also its short form.
template <class Point>
std::shared_ptr<const nurbs::Spline> makeCurveSpline(int degree, const AcGeKnotVector& knots,
                                                    const AcArray<Point>& ctrl, const AcGeDoubleArray& weights,
                                                    bool periodic, int dim)
{
  if (periodic && knots.length() == ctrl.length() + 1)
    return makePeriodicSpline(degree, knots, ctrl, weights, dim);
  return makeSpline(degree, knots, ctrl, weights, dim);
}

// Reverses definition data in place. A periodic short form (n control
// points, n + 1 knots) keeps its form: after the reversal the control
// points (and weights) turn so that the first ones are the last `degree`
// of the reversed order.
template <class Point>
void reverseDefinition(int degree, bool periodic, AcGeKnotVector& knots, AcArray<Point>& ctrl,
                       AcGeDoubleArray& weights)
{
  knots.reverse();
  ctrl.reverse();
  weights.reverse();
  const int n = ctrl.length();
  if (!periodic || knots.length() != n + 1 || degree < 1 || degree > n)
    return;
  const auto turn = [&](auto& a) {
    if (a.length() != n)
      return;
    auto copy = a;
    for (int i = 0; i < n; ++i)
      a[i] = copy[(i + n - degree) % n];
  };
  turn(ctrl);
  turn(weights);
}

// Point and derivatives 1 .. numDeriv of the spline (origin and zero
// vectors without one).
template <class Point, class Vector>
Point evalSpline(const nurbs::Spline* s, double u, int numDeriv, AcArray<Vector>* derivs)
{
  const int nd = std::max(numDeriv, 0);
  if (derivs) {
    derivs->setLogicalLength(0);
    for (int k = 0; k < nd; ++k)
      derivs->append(Vector());
  }
  if (!s || std::isnan(u))
    return Point();
  std::vector<double> out;
  nurbs::evalDerivs(*s, u, derivs ? nd : 0, out);
  Point p;
  for (int c = 0; c < s->dim; ++c)
    p[static_cast<unsigned>(c)] = out[static_cast<std::size_t>(c)];
  if (derivs)
    for (int k = 1; k <= nd; ++k)
      for (int c = 0; c < s->dim; ++c)
        (*derivs)[k - 1][static_cast<unsigned>(c)] = out[static_cast<std::size_t>(k * s->dim + c)];
  return p;
}

// The distinct knots of the spline's interval (the span borders).
inline std::vector<double> spanBorders(const nurbs::Spline& s)
{
  std::vector<double> b;
  const double lo = s.startParam(), hi = s.endParam();
  for (double k : s.knots)
    if (k >= lo && k <= hi && (b.empty() || k > b.back()))
      b.push_back(k);
  return b;
}

// The closest parameter to p: eight samples per span.
template <class Point, class Vector, class Curve>
double splineClosestParam(const Curve& c, const nurbs::Spline& s, const Point& p)
{
  const std::vector<double> b = spanBorders(s);
  std::vector<double> t;
  constexpr int kPerSpan = 8;
  for (std::size_t i = 0; i + 1 < b.size(); ++i)
    for (int k = 0; k < kPerSpan; ++k)
      t.push_back(b[i] + (b[i + 1] - b[i]) * k / kPerSpan);
  t.push_back(b.back());
  return closestParamAmong<Point, Vector>(c, p, t.data(), static_cast<int>(t.size()));
}

// Arc length between two parameters, integrated span by span.
template <class Vector, class Curve>
double splineLength(const Curve& c, const nurbs::Spline& s, double from, double to, double tol)
{
  if (std::isnan(from) || std::isnan(to))
    return 0.0;
  if (to < from)
    std::swap(from, to);
  from = std::max(from, s.startParam());
  to = std::min(to, s.endParam());
  if (!(to > from))
    return 0.0;
  const std::vector<double> b = spanBorders(s);
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < b.size(); ++i) {
    const double a = std::max(b[i], from), e = std::min(b[i + 1], to);
    if (e > a)
      sum += arcLength<Vector>(c, a, e, tol);
  }
  return sum;
}

}  // namespace plat::ge
