#pragma once
// Numeric algorithms behind the default curve queries, shared by the 2D and
// 3D curve bases (private to ge). Curve is AcGeCurve2d or AcGeCurve3d, Point
// and Vector its point and vector types.
#include "acarray.h"
#include "ge/geintrvl.h"

#include <algorithm>
#include <cmath>

namespace plat::ge {

// How far the numeric defaults look along an unbounded side.
constexpr double kSearchSpan = 1e6;
// Samples taken before a local refinement.
constexpr int kCoarseSamples = 64;

inline void searchWindow(const AcGeInterval& iv, double& lo, double& hi)
{
  if (iv.isBounded()) {
    lo = iv.lowerBound();
    hi = iv.upperBound();
  } else if (iv.isBoundedBelow()) {
    lo = iv.lowerBound();
    hi = lo + kSearchSpan;
  } else if (iv.isBoundedAbove()) {
    hi = iv.upperBound();
    lo = hi - kSearchSpan;
  } else {
    lo = -kSearchSpan;
    hi = kSearchSpan;
  }
}

template <class Vector, class Curve>
Vector derivative(const Curve& c, double t, int order)
{
  AcArray<Vector> d;
  c.evalPoint(t, order, d);
  return d.length() >= order ? d[order - 1] : Vector();
}

template <class Vector, class Curve>
double speed(const Curve& c, double t)
{
  return derivative<Vector>(c, t, 1).length();
}

// Eight-point Gauss-Legendre rule on [a, b].
template <class F>
double gaussLegendre8(const F& f, double a, double b)
{
  static constexpr double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
  static constexpr double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
  const double c = 0.5 * (a + b);
  const double h = 0.5 * (b - a);
  double s = 0.0;
  for (int k = 0; k < 4; ++k)
    s += w[k] * (f(c - h * x[k]) + f(c + h * x[k]));
  return s * h;
}

// Halves [a, b] while its two halves' sum differs from the whole's by more
// than tol, down to `depth` levels and at most `splits` halvings in all: a
// curve whose speed never settles (coordinates so large that the rule's
// sums are noise) would otherwise ask for 2^depth of them.
template <class F>
double adaptiveGaussLegendre(const F& f, double a, double b, double whole, double tol, int depth, int& splits)
{
  const double m = 0.5 * (a + b);
  const double left = gaussLegendre8(f, a, m);
  const double right = gaussLegendre8(f, m, b);
  const double sum = left + right;
  if (depth <= 0 || splits <= 0 || std::fabs(sum - whole) <= std::fmax(tol, 1e-15 * std::fabs(sum)) ||
      !(m > a && m < b))
    return sum;
  --splits;
  const double first = adaptiveGaussLegendre(f, a, m, left, 0.5 * tol, depth - 1, splits);
  return first + adaptiveGaussLegendre(f, m, b, right, 0.5 * tol, depth - 1, splits);
}

// The halvings one piece of an arc length may take.
constexpr int kMaxLengthSplits = 1 << 12;

// Arc length between two parameters (either order).
template <class Vector, class Curve>
double arcLength(const Curve& c, double from, double to, double tol)
{
  if (from == to)
    return 0.0;
  if (to < from)
    std::swap(from, to);
  if (!(tol > 0.0))
    tol = 1e-10;
  const auto f = [&c](double t) { return speed<Vector>(c, t); };
  double total = 0.0;
  constexpr int kPieces = 4;
  for (int i = 0; i < kPieces; ++i) {
    const double a = from + (to - from) * i / kPieces;
    const double b = i + 1 == kPieces ? to : from + (to - from) * (i + 1) / kPieces;
    int splits = kMaxLengthSplits;
    total += adaptiveGaussLegendre(f, a, b, gaussLegendre8(f, a, b), tol / kPieces, 40, splits);
  }
  return total;
}

// The parameter at arc length len from datum; a bounded side stops at its
// bound, an unbounded one at the search window.
template <class Vector, class Curve>
double paramAtLength(const Curve& c, double datum, double len, bool forward, double tol)
{
  if (!(len > 0.0))
    return datum;
  if (!(tol > 0.0))
    tol = 1e-10;
  const double dir = forward ? 1.0 : -1.0;
  AcGeInterval iv;
  c.getInterval(iv);
  double lo = 0.0, hi = 0.0;
  searchWindow(iv, lo, hi);
  const double limit = forward ? hi : lo;
  const double maxU = std::fabs(limit - datum);
  if (!(maxU > 0.0) || (forward ? datum >= limit : datum <= limit))
    return datum;
  const auto at = [&](double u) { return datum + dir * u; };
  const auto lengthTo = [&](double u) { return arcLength<Vector>(c, datum, at(u), 0.1 * tol); };

  // Bracket [uLo, uHi] with length(uLo) <= len <= length(uHi).
  double uLo = 0.0, uHi = maxU;
  const double fullLen = lengthTo(maxU);
  if (fullLen <= len)
    return limit;
  const double s0 = speed<Vector>(c, datum);
  double u = s0 > 0.0 ? std::min(len / s0, maxU) : 0.5 * maxU;
  for (int it = 0; it < 200; ++it) {
    const double f = lengthTo(u) - len;
    if (std::fabs(f) <= tol)
      return at(u);
    if (f < 0.0)
      uLo = u;
    else
      uHi = u;
    if (uHi - uLo <= 1e-15 * (1.0 + std::fabs(at(u))))
      return at(u);
    const double s = speed<Vector>(c, at(u));
    double next = s > 0.0 ? u - f / s : -1.0;
    if (!(next > uLo && next < uHi))
      next = 0.5 * (uLo + uHi);
    u = next;
  }
  return at(u);
}

// Minimises g over [a, b] by golden-section search.
template <class G>
double goldenMin(const G& g, double a, double b)
{
  constexpr double r = 0.6180339887498949;
  double x1 = b - r * (b - a), x2 = a + r * (b - a);
  double g1 = g(x1), g2 = g(x2);
  for (int it = 0; it < 200 && b - a > 1e-16 * (1.0 + std::fabs(a) + std::fabs(b)); ++it) {
    if (g1 <= g2) {
      b = x2;
      x2 = x1;
      g2 = g1;
      x1 = b - r * (b - a);
      g1 = g(x1);
    } else {
      a = x1;
      x1 = x2;
      g1 = g2;
      x2 = a + r * (b - a);
      g2 = g(x2);
    }
  }
  return g1 <= g2 ? x1 : x2;
}

// The parameter of the curve point closest to p, searched among the sorted
// sample parameters t[0 .. n-1] and refined between the neighbours of the best.
template <class Point, class Vector, class Curve>
double closestParamAmong(const Curve& c, const Point& p, const double* t, int n)
{
  const auto dist2 = [&](double u) { return (c.evalPoint(u) - p).lengthSqrd(); };
  int best = 0;
  double bestD = dist2(t[0]);
  for (int i = 1; i < n; ++i) {
    const double d = dist2(t[i]);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  const double a = t[std::max(best - 1, 0)];
  const double b = t[std::min(best + 1, n - 1)];
  double u = goldenMin(dist2, a, b);
  double g = dist2(u);
  if (bestD < g) {
    u = t[best];
    g = bestD;
  }
  // Newton on (C(t) - p) . C'(t) = 0 polishes the minimum: near it the
  // distance is too flat to tell better parameters apart, its derivative is not.
  const double found = u;
  for (int it = 0; it < 8; ++it) {
    AcArray<Vector> d;
    const Point q = c.evalPoint(u, 2, d);
    if (d.length() < 2)
      break;
    const Vector r = q - p;
    const double fp = d[0].dotProduct(d[0]) + r.dotProduct(d[1]);
    if (!(fp > 0.0))
      break;
    const double next = u - r.dotProduct(d[0]) / fp;
    if (!(next >= a && next <= b) || next == u)
      break;
    u = next;
  }
  // Keep the search's answer if the polish went astray.
  if (dist2(u) > g * (1.0 + 1e-9) + 1e-300)
    u = found;
  return u;
}

// The parameter of the curve point closest to p.
template <class Point, class Vector, class Curve>
double closestParam(const Curve& c, const Point& p)
{
  AcGeInterval iv;
  c.getInterval(iv);
  double lo = 0.0, hi = 0.0;
  searchWindow(iv, lo, hi);
  double t[kCoarseSamples + 1];
  for (int i = 0; i <= kCoarseSamples; ++i)
    t[i] = i == kCoarseSamples ? hi : lo + (hi - lo) * i / kCoarseSamples;
  return closestParamAmong<Point, Vector>(c, p, t, kCoarseSamples + 1);
}

template <class Point, class Curve>
void uniformSamples(const Curve& c, int n, AcArray<Point>& pts, AcArray<double>& params)
{
  pts.setLogicalLength(0);
  params.setLogicalLength(0);
  AcGeInterval iv;
  c.getInterval(iv);
  if (n <= 0 || !iv.isBounded())
    return;
  const double lo = iv.lowerBound(), hi = iv.upperBound();
  for (int i = 0; i < n; ++i) {
    const double t = (n == 1) ? lo : (i == n - 1 ? hi : lo + (hi - lo) * i / (n - 1));
    params.append(t);
    pts.append(c.evalPoint(t));
  }
}

template <class Point>
double distanceToChord(const Point& p, const Point& a, const Point& b)
{
  const auto ab = b - a;
  const double ll = ab.lengthSqrd();
  if (!(ll > 0.0))
    return p.distanceTo(a);
  const double s = std::clamp((p - a).dotProduct(ab) / ll, 0.0, 1.0);
  return p.distanceTo(a + ab * s);
}

template <class Point, class Curve>
void refineSamples(const Curve& c, double t0, const Point& p0, double t1, const Point& p1, double eps, int depth,
                   AcArray<Point>& pts, AcArray<double>& params)
{
  const double tm = 0.5 * (t0 + t1);
  const Point pm = c.evalPoint(tm);
  double dev = distanceToChord(pm, p0, p1);
  dev = std::fmax(dev, distanceToChord(c.evalPoint(0.5 * (t0 + tm)), p0, p1));
  dev = std::fmax(dev, distanceToChord(c.evalPoint(0.5 * (tm + t1)), p0, p1));
  if (dev <= eps || depth <= 0 || !(tm != t0 && tm != t1)) {
    pts.append(p1);
    params.append(t1);
    return;
  }
  refineSamples(c, t0, p0, tm, pm, eps, depth - 1, pts, params);
  refineSamples(c, tm, pm, t1, p1, eps, depth - 1, pts, params);
}

template <class Point, class Curve>
void adaptiveSamples(const Curve& c, double from, double to, double eps, AcArray<Point>& pts,
                     AcArray<double>& params)
{
  pts.setLogicalLength(0);
  params.setLogicalLength(0);
  if (!(eps > 0.0))
    eps = 1e-10;
  Point p0 = c.evalPoint(from);
  pts.append(p0);
  params.append(from);
  if (from == to)
    return;
  constexpr int kPieces = 4;
  double t0 = from;
  for (int i = 1; i <= kPieces; ++i) {
    const double t1 = i == kPieces ? to : from + (to - from) * i / kPieces;
    const Point p1 = c.evalPoint(t1);
    refineSamples(c, t0, p0, t1, p1, eps, 20, pts, params);
    t0 = t1;
    p0 = p1;
  }
}

// The smallest and largest coordinate k of the curve over [lo, hi].
template <class Point, class Curve>
void coordinateExtent(const Curve& c, double lo, double hi, unsigned k, double& mn, double& mx)
{
  const auto coord = [&](double t) { return c.evalPoint(t)[k]; };
  const auto sample = [&](int i) { return i == kCoarseSamples ? hi : lo + (hi - lo) * i / kCoarseSamples; };
  double v[kCoarseSamples + 1];
  for (int i = 0; i <= kCoarseSamples; ++i)
    v[i] = coord(sample(i));
  mn = *std::min_element(v, v + kCoarseSamples + 1);
  mx = *std::max_element(v, v + kCoarseSamples + 1);
  for (int i = 1; i < kCoarseSamples; ++i) {
    const double a = sample(i - 1), b = sample(i + 1);
    if (v[i] <= v[i - 1] && v[i] <= v[i + 1])
      mn = std::fmin(mn, coord(goldenMin(coord, a, b)));
    if (v[i] >= v[i - 1] && v[i] >= v[i + 1])
      mx = std::fmax(mx, coord(goldenMin([&](double t) { return -coord(t); }, a, b)));
  }
}

}  // namespace plat::ge
