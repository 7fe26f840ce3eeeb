/*
 * Turns fit points into spline control data, and spline data into curves, drawing points, offsets
 * and areas. Interpolation takes one of two paths: cubic fits use end tangents, given or
 * estimated, while other degrees solve a linear system for the control points. Results are written
 * out only on success, so a failed fit leaves the caller's data alone. The remaining functions
 * evaluate a curve through the geometry library, and the offset feeds its sampled points back as a
 * new cubic fit.
 */
#include "splinehelp.h"

#include "ge/geknotv.h"
#include "ge/geplane.h"

#include <algorithm>
#include <cmath>

namespace plat::db::spline {

namespace nurbs = plat::ge::nurbs;

namespace {

// Global interpolation of degree p through the points at their chord-length
// parameters, the knots averaged from them. The collocation matrix is banded
// and totally positive: elimination without pivoting is stable.
bool interpolateGlobal(const std::vector<AcGePoint3d>& points, int p, AcDbSpline::Nurbs& out)
{
  // Needs 1 <= p <= n - 1, which interpolate ensures by lowering the degree.
  const int n = static_cast<int>(points.size());
  std::vector<double> q;
  for (const auto& pt : points) {
    q.push_back(pt.x);
    q.push_back(pt.y);
    q.push_back(pt.z);
  }
  const std::vector<double> u = nurbs::chordParams(3, q);
  const double total = u.back();
  // Written as a negation so that a NaN length is refused along with zero.
  if (!(total > 0.0))
    return false;
  nurbs::Spline s;
  s.degree = p;
  s.dim = 3;
  s.knots.assign(static_cast<std::size_t>(p + 1), 0.0);
  // Adds n - p - 1 interior knots, each the mean of p successive parameters. Five points at degree
  // 2 give 3 + 2 + 3 = 8 knots, which is n + p + 1, and the first interior one is (u1 + u2) / 2.
  for (int j = 1; j < n - p; ++j) {
    double sum = 0.0;
    for (int i = j; i < j + p; ++i)
      sum += u[static_cast<std::size_t>(i)];
    s.knots.push_back(sum / p);
  }
  s.knots.insert(s.knots.end(), static_cast<std::size_t>(p + 1), total);
  s.ctrl.assign(static_cast<std::size_t>(3 * n), 0.0);
  // Rows of the collocation matrix (dense per row, zero outside the span).
  const auto size = static_cast<std::size_t>(n);
  std::vector<std::vector<double>> a(size, std::vector<double>(size, 0.0));
  std::vector<double> ders;
  for (int k = 0; k < n; ++k) {
    const int span = nurbs::findSpan(s, u[static_cast<std::size_t>(k)]);
    nurbs::basisDerivs(s.knots, span, u[static_cast<std::size_t>(k)], p, 0, ders);
    // Only p + 1 basis functions are nonzero at a parameter, so row k is filled from column span -
    // p to span and stays zero elsewhere.
    for (int j = 0; j <= p; ++j)
      a[static_cast<std::size_t>(k)][static_cast<std::size_t>(span - p + j)] = ders[static_cast<std::size_t>(j)];
  }
  std::vector<double> b = q;
  for (int c = 0; c < n; ++c) {
    const double pivot = a[static_cast<std::size_t>(c)][static_cast<std::size_t>(c)];
    if (!(std::fabs(pivot) > 1e-300))
      return false;
    // Rows further down have nothing in this column because of the band, so the elimination stops
    // early instead of running through all n rows.
    const int last = std::min(n - 1, c + p + 1);
    for (int r = c + 1; r <= last; ++r) {
      const double f = a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] / pivot;
      if (f == 0.0)
        continue;
      for (int k = c; k <= std::min(n - 1, c + 2 * p + 1); ++k)
        a[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] -=
            f * a[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
      // The x, y and z right-hand sides are reduced together, so one elimination serves all three
      // coordinates.
      for (int d = 0; d < 3; ++d)
        b[static_cast<std::size_t>(3 * r + d)] -= f * b[static_cast<std::size_t>(3 * c + d)];
    }
  }
  // Back substitution runs from the last row up, because each row needs the control points to its
  // right already solved.
  for (int r = n - 1; r >= 0; --r) {
    for (int d = 0; d < 3; ++d) {
      double v = b[static_cast<std::size_t>(3 * r + d)];
      for (int k = r + 1; k <= std::min(n - 1, r + 2 * p + 1); ++k)
        v -= a[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] * s.ctrl[static_cast<std::size_t>(3 * k + d)];
      s.ctrl[static_cast<std::size_t>(3 * r + d)] = v / a[static_cast<std::size_t>(r)][static_cast<std::size_t>(r)];
    }
  }
  if (!s.isValid())
    return false;
  out = fromMath(s, AcDbSpline::Nurbs());
  return true;
}

}  // namespace

bool interpolate(const AcDbSpline::Fit& fit, AcDbSpline::Nurbs& out)
{
  const std::size_t n = fit.points.size();
  if (n < 2)
    return false;
  // Coinciding neighbours would give a chord of zero length, by which the end slopes below are
  // divided.
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (fit.points[i].isEqualTo(fit.points[i + 1]))
      return false;
  if (fit.degree != 3) {
    // A degree too high for the points is lowered: degree 5 through four points becomes 3. This
    // path still solves the general system and makes no use of the tangents.
    const int p = std::min(fit.degree, static_cast<int>(n) - 1);
    if (p < 1 || !interpolateGlobal(fit.points, p, out))
      return false;
    out.closed = fit.points.front().isEqualTo(fit.points.back());
    return true;
  }
  std::vector<double> q;
  for (const auto& p : fit.points) {
    q.push_back(p.x);
    q.push_back(p.y);
    q.push_back(p.z);
  }
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (fit.points[i].isEqualTo(fit.points[i + 1]))
      return false;
  const std::vector<double> u = nurbs::chordParams(3, q);
  // End derivatives: the unit tangents given, otherwise those of the
  // parabola through the first (last) three points (the chord for two).
  const auto estimate = [&](bool atStart) {
    AcGeVector3d d;
    if (n == 2) {
      d = fit.points[1] - fit.points[0];
      return d / d.length();
    }
    // With exactly three points both ends use the same parabola, as n - 3 is then 0.
    const std::size_t i0 = atStart ? 0 : n - 3;
    const AcGePoint3d& p0 = fit.points[i0];
    const AcGePoint3d& p1 = fit.points[i0 + 1];
    const AcGePoint3d& p2 = fit.points[i0 + 2];
    // The chord slope is corrected by the change of slope, weighted by the end interval. In one
    // coordinate, h1 = 1, h2 = 3, a = 2 and b = 4 give 2 - 2 * 1/4 = 1.5 at the start and 4 + 2 *
    // 3/4 = 5.5 at the end.
    const double h1 = u[i0 + 1] - u[i0], h2 = u[i0 + 2] - u[i0 + 1];
    const AcGeVector3d a = (p1 - p0) / h1, b = (p2 - p1) / h2;  // chord slopes
    if (atStart)
      d = a + (a - b) * (h1 / (h1 + h2));
    else
      d = b + (b - a) * (h2 / (h1 + h2));
    return d;
  };
  AcGeVector3d d0 = fit.startTangent, d1 = fit.endTangent;
  // A zero tangent means none was given. Given ones are reduced to unit length, so only their
  // direction counts.
  d0 = d0.isZeroLength() ? estimate(true) : d0.normal();
  d1 = d1.isZeroLength() ? estimate(false) : d1.normal();
  nurbs::Spline s;
  if (!nurbs::interpolateCubic(3, q, {d0.x, d0.y, d0.z}, {d1.x, d1.y, d1.z}, s))
    return false;
  AcDbSpline::Nurbs result = fromMath(s, AcDbSpline::Nurbs());
  result.closed = fit.points.front().isEqualTo(fit.points.back());
  out = std::move(result);
  return true;
}

AcGeNurbCurve3d geCurve(const AcDbSpline::Nurbs& n)
{
  AcGeDoubleArray knotValues, weights;
  AcGePoint3dArray pts;
  for (double k : n.knots)
    knotValues.append(k);
  for (const auto& p : n.points)
    pts.append(p);
  for (double w : n.weights)
    weights.append(w);
  const AcGeKnotVector knots(knotValues);
  // No weights means a non-rational curve, which has a constructor of its own.
  if (weights.isEmpty())
    return AcGeNurbCurve3d(n.degree, knots, pts, n.periodic ? Adesk::kTrue : Adesk::kFalse);
  return AcGeNurbCurve3d(n.degree, knots, pts, weights, n.periodic ? Adesk::kTrue : Adesk::kFalse);
}

std::vector<AcGePoint3d> drawPoints(const AcDbSpline::Nurbs& n)
{
  std::vector<AcGePoint3d> pts;
  if (!valid(n))
    return pts;
  const AcGeNurbCurve3d c = geCurve(n);
  // The curve is defined from knots[degree] to knots[number of points]. For degree 3 with five
  // points that is knots 3 to 5: two spans, hence 1 + 2 * 16 = 33 points if both have length.
  const auto first = static_cast<std::size_t>(n.degree);
  const std::size_t last = n.points.size();
  pts.push_back(c.evalPoint(n.knots[first]));
  for (std::size_t k = first; k < last; ++k) {
    const double a = n.knots[k], b = n.knots[k + 1];
    // Repeated knots make empty spans, which would only add the same point sixteen times.
    if (!(b > a))
      continue;
    // Starts at 1 because the span's first point is already there, and takes b itself at 16 so
    // that rounding cannot move the joint or step past the last knot.
    for (int i = 1; i <= 16; ++i)
      pts.push_back(c.evalPoint(i == 16 ? b : a + (b - a) * i / 16.0));
  }
  return pts;
}

AcDbSpline* offsetSpline(const AcGeCurve3d& curve, const std::vector<double>& params, const AcGeVector3d& normal,
                         double distance)
{
  AcGePoint3dArray pts;
  AcGeVector3d first, last;
  for (std::size_t i = 0; i < params.size(); ++i) {
    AcGeVector3dArray d;
    const AcGePoint3d p = curve.evalPoint(params[i], 1, d);
    // Where the curve has no direction there is no side to offset to, so the sample is left out.
    if (d.length() < 1 || d[0].isZeroLength())
      continue;
    const AcGeVector3d t = d[0].normal();
    // A positive distance goes to the right of travel, seen with the normal pointing at the
    // viewer: tangent +x and normal +z give -y. A counter-clockwise circle therefore grows.
    const AcGeVector3d side = t.crossProduct(normal);
    if (side.isZeroLength())
      return nullptr;
    if (pts.isEmpty())
      first = t;
    // Updated even if the point is dropped below as a duplicate, so the end tangent comes from the
    // last usable sample.
    last = t;
    const AcGePoint3d q = p + side.normal() * distance;
    // Neighbours that coincide would make interpolate refuse the whole fit.
    if (!pts.isEmpty() && q.isEqualTo(pts.last()))
      continue;
    pts.append(q);
  }
  // The caller owns the returned spline; null means that no offset could be made.
  auto* spline = new AcDbSpline();
  if (pts.length() < 2 || spline->setFitData(pts, 3, 0.0, first, last) != Acad::eOk) {
    delete spline;
    return nullptr;
  }
  return spline;
}

double enclosedArea(const AcGeCurve3d& curve, const AcGePlane& plane)
{
  AcGePoint3d origin;
  AcGeVector3d ax, ay;
  plane.getCoordSystem(origin, ax, ay);
  // The axes are made orthonormal, since scaled or skewed plane axes would scale the area too.
  ax.normalize();
  const AcGeVector3d n = ax.crossProduct(ay).normal();
  ay = n.crossProduct(ax);
  AcGeInterval iv;
  curve.getInterval(iv);
  const double lo = iv.lowerBound(), hi = iv.upperBound();
  // Green's theorem over the curve in pieces (Gauss-Legendre, 8 points),
  // then the closing chord.
  static constexpr double gx[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
  // The rule is symmetric, so four nodes and weights serve eight points, each node used on both
  // sides of the piece's middle.
  static constexpr double gw[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
  const auto integrand = [&](double t) {
    AcGeVector3dArray d;
    const AcGePoint3d p = curve.evalPoint(t, 1, d);
    const double x = (p - origin).dotProduct(ax), y = (p - origin).dotProduct(ay);
    const double dx = d[0].dotProduct(ax), dy = d[0].dotProduct(ay);
    // Half the cross product of position and derivative: the rate at which the line from the
    // origin sweeps area.
    return 0.5 * (x * dy - y * dx);
  };
  const int pieces = 256;
  double sum = 0.0;
  for (int i = 0; i < pieces; ++i) {
    const double a = lo + (hi - lo) * i / pieces, b = lo + (hi - lo) * (i + 1) / pieces;
    const double c = 0.5 * (a + b), h = 0.5 * (b - a);
    for (int k = 0; k < 4; ++k)
      sum += h * gw[k] * (integrand(c - h * gx[k]) + integrand(c + h * gx[k]));
  }
  const AcGePoint3d s = curve.evalPoint(lo), e = curve.evalPoint(hi);
  const double xs = (s - origin).dotProduct(ax), ys = (s - origin).dotProduct(ay);
  const double xe = (e - origin).dotProduct(ax), ye = (e - origin).dotProduct(ay);
  // Adds the straight way back from end to start, which is zero if they coincide. A unit quarter
  // arc from (1,0) to (0,1) sweeps pi/4 about its centre, and the chord adds -0.5, leaving the
  // segment's area of about 0.285.
  sum += 0.5 * (xe * ys - ye * xs);
  // The sign only tells the direction of travel. In a curve that crosses itself, loops of opposite
  // sense have already cancelled in the sum.
  return std::fabs(sum);
}

}  // namespace plat::db::spline
