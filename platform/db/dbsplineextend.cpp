// Extending a spline: its end piece continued as the same polynomial.
#include "db/dbspline.h"

#include "../ge/genurbsmath.h"
#include "splinehelp.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace nurbs = plat::ge::nurbs;

namespace {

using Homogeneous = std::array<double, 4>;  // x w, y w, z w, w

// The spline cut to its parameter range (reversed when the start is to
// grow, so that the growing end is always the last), with the first knot
// of its last piece inserted to full multiplicity: that piece is then a
// Bezier curve over [a, b] with the last p + 1 control points.
struct EndPiece {
  nurbs::Spline s;
  double a = 0.0;
  double b = 0.0;
  std::vector<Homogeneous> h;
};

EndPiece endPiece(const AcDbSpline::Nurbs& data, double start, double end, bool atStart)
{
  EndPiece piece;
  nurbs::Spline& s = piece.s;
  s = plat::db::spline::toMath(data);
  nurbs::trim(s, start, end);  // both ends clamped
  if (atStart)
    nurbs::reverse(s);
  const int p = s.degree;
  piece.b = s.knots.back();
  piece.a = piece.b;
  for (double k : s.knots)
    if (k < piece.b)
      piece.a = k;
  int multiplicity = 0;
  for (double k : s.knots)
    multiplicity += k == piece.a ? 1 : 0;
  if (multiplicity < p)
    nurbs::insertKnot(s, piece.a, p - multiplicity);
  const int n = s.numCtrl();
  for (int i = 0; i <= p; ++i) {
    const std::size_t k = static_cast<std::size_t>(n - 1 - p + i);
    const double w = s.isRational() ? s.weights[k] : 1.0;
    piece.h.push_back({s.ctrl[3 * k] * w, s.ctrl[3 * k + 1] * w, s.ctrl[3 * k + 2] * w, w});
  }
  return piece;
}

// The Bezier curve at f (beyond 1: continued). left, when given, receives
// the control points of the curve from 0 to f.
Homogeneous casteljau(std::vector<Homogeneous> h, double f, std::vector<Homogeneous>* left = nullptr)
{
  if (left != nullptr)
    left->assign(1, h[0]);
  for (std::size_t r = 1; r < h.size(); ++r) {
    for (std::size_t i = 0; i + r < h.size(); ++i)
      for (std::size_t c = 0; c < 4; ++c)
        h[i][c] = (1.0 - f) * h[i][c] + f * h[i + 1][c];
    if (left != nullptr)
      left->push_back(h[0]);
  }
  return h[0];
}

// The point of the continued piece at f; false where its weight is gone.
bool pointAt(const EndPiece& piece, double f, AcGePoint3d& point)
{
  const Homogeneous q = casteljau(piece.h, f);
  if (!(q[3] > 0.0) || !std::isfinite(q[3]))
    return false;
  point.set(q[0] / q[3], q[1] / q[3], q[2] / q[3]);
  return true;
}

double distanceAt(const EndPiece& piece, double f, const AcGePoint3d& target)
{
  AcGePoint3d p;
  return pointAt(piece, f, p) ? p.distanceTo(target) : std::numeric_limits<double>::infinity();
}

}  // namespace

Acad::ErrorStatus AcDbSpline::extend(double newParam)
{
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  if (isClosed() || mNurbs.periodic)
    return Acad::eNotApplicable;
  double start = 0.0, end = 0.0;
  getStartParam(start);
  getEndParam(end);
  if (!std::isfinite(newParam) || (newParam >= start && newParam <= end))
    return Acad::eInvalidInput;
  const bool atStart = newParam < start;
  EndPiece piece = endPiece(mNurbs, start, end, atStart);
  nurbs::Spline& s = piece.s;
  const double target = atStart ? start + end - newParam : newParam;
  std::vector<Homogeneous> left;
  casteljau(piece.h, (target - piece.a) / (piece.b - piece.a), &left);
  const int p = s.degree;
  const int n = s.numCtrl();
  const bool rational = s.isRational();
  for (int i = 0; i <= p; ++i) {
    const Homogeneous& q = left[static_cast<std::size_t>(i)];
    if (!(q[3] > 0.0) || !std::isfinite(q[3]))
      return Acad::eInvalidInput;
    const std::size_t k = static_cast<std::size_t>(n - 1 - p + i);
    for (std::size_t c = 0; c < 3; ++c)
      s.ctrl[3 * k + c] = q[c] / q[3];
    if (rational)
      s.weights[k] = q[3];
  }
  for (int i = 0; i <= p; ++i)
    s.knots[s.knots.size() - 1 - static_cast<std::size_t>(i)] = target;
  if (atStart) {
    nurbs::reverse(s);
    // The mirror moved the knots: back to the curve's own parameters.
    const double shift = newParam - s.knots.front();
    for (double& k : s.knots)
      k += shift;
  }
  if (!s.isValid())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  Nurbs result = plat::db::spline::fromMath(s, mNurbs);
  result.closed = false;
  mNurbs = std::move(result);
  mFit = Fit();
  return Acad::eOk;
}

// The point must lie on the continuation of the end piece: the parameter
// there is searched beyond the end (up to four times as far along as the
// point lies from the end at the end's speed) and the spline extended to
// it.
Acad::ErrorStatus AcDbSpline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  if (isClosed() || mNurbs.periodic)
    return Acad::eNotApplicable;
  if (!std::isfinite(toPoint.x) || !std::isfinite(toPoint.y) || !std::isfinite(toPoint.z))
    return Acad::eInvalidInput;
  double start = 0.0, end = 0.0;
  getStartParam(start);
  getEndParam(end);
  const bool atStart = extendStart != 0;
  const EndPiece piece = endPiece(mNurbs, start, end, atStart);
  AcGePoint3d endPoint;
  pointAt(piece, 1.0, endPoint);
  const double tol = 1e-8 * (1.0 + std::fabs(toPoint.x) + std::fabs(toPoint.y) + std::fabs(toPoint.z));
  const double gap = endPoint.distanceTo(toPoint);
  if (gap <= tol)
    return Acad::eInvalidInput;  // nothing to extend
  const double step = 1e-6;
  const double speed = distanceAt(piece, 1.0 + step, endPoint) / step;
  if (!(speed > 0.0) || !std::isfinite(speed))
    return Acad::eInvalidInput;
  // Samples over the reach, then a golden-section search about the best.
  const double reach = 4.0 * gap / speed;
  constexpr int kSamples = 256;
  int best = 1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= kSamples; ++i) {
    const double d = distanceAt(piece, 1.0 + reach * i / kSamples, toPoint);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  double lo = 1.0 + reach * (best - 1) / kSamples;
  double hi = 1.0 + reach * (best + 1) / kSamples;
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
    const double m1 = hi - ratio * (hi - lo);
    const double m2 = lo + ratio * (hi - lo);
    if (distanceAt(piece, m1, toPoint) < distanceAt(piece, m2, toPoint))
      hi = m2;
    else
      lo = m1;
  }
  const double f = 0.5 * (lo + hi);
  if (!(f > 1.0) || distanceAt(piece, f, toPoint) > tol)
    return Acad::eInvalidInput;
  const double target = piece.a + f * (piece.b - piece.a);
  return extend(atStart ? start + end - target : target);
}
