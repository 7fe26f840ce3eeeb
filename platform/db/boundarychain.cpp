/*
 * Measures and joins chains of pieces, each a straight segment or an arc given by its two ends and
 * a bulge, where a bulge of exactly 0 means straight. Arc work starts from arcOf, which turns ends
 * and bulge into centre, radius, start angle and signed sweep, and which must not be called for a
 * straight piece because it divides by the bulge. Positive bulges run counterclockwise, and area
 * and moments carry that sign. The containment test counts line crossings, so it and the area
 * figures are meaningful for closed chains; closeLoops builds such chains from loose parts.
 */
#include "boundarychain.h"

#include "ge/gearcpieces.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>

namespace plat::db::chain {
namespace {

constexpr double kTwoPi = 2.0 * M_PI;

AcGePoint2d onCircle(const AcGePoint2d& c, double r, double angle)
{
  return AcGePoint2d(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
}

// Signed distance of q from the line through base with unit normal n.
double side(const AcGePoint2d& q, const AcGePoint2d& base, const AcGeVector2d& n)
{
  return (q - base).dotProduct(n);
}

// Angles where an arc turns back relative to the normal n: the arc splits
// there into pieces along which the distance from the line is monotone.
void monotonePieces(double start, double sweep, const AcGeVector2d& n, std::vector<double>& cuts)
{
  // The result runs from start to start + sweep in travel order, with at most a few turning angles
  // between. The strict comparisons below leave out a turn that falls exactly on an end, so no
  // piece of zero length arises.
  cuts.clear();
  cuts.push_back(start);
  const double phi = std::atan2(n.y, n.x);
  std::vector<double> inner;
  for (int k = 0; k < 2; ++k) {
    // phi + k pi, expressed as a step from the start along the sweep.
    double step = phi + k * M_PI - start;
    if (sweep >= 0.0) {
      // fmod keeps the sign of its first argument, so the step is shifted by a turn where needed
      // to point the way the sweep runs.
      step = std::fmod(step, kTwoPi);
      if (step < 0.0)
        step += kTwoPi;
      if (step > 0.0 && step < sweep)
        inner.push_back(start + step);
    } else {
      step = std::fmod(step, kTwoPi);
      if (step > 0.0)
        step -= kTwoPi;
      if (step < 0.0 && step > sweep)
        inner.push_back(start + step);
    }
  }
  std::sort(inner.begin(), inner.end());
  if (sweep < 0.0)
    std::reverse(inner.begin(), inner.end());
  cuts.insert(cuts.end(), inner.begin(), inner.end());
  cuts.push_back(start + sweep);
}

// Gauss-Legendre rule with eight nodes, stored as four symmetric pairs. It is exact for
// polynomials up to degree 15, so the moment integrands on a straight piece, cubic at most, come
// out exact but for rounding. With b below a, h is negative and the integral changes sign, which
// clockwise arcs rely on.
template <class F>
double gauss8(const F& f, double a, double b)
{
  static constexpr double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
  static constexpr double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
  const double c = 0.5 * (a + b), h = 0.5 * (b - a);
  double s = 0.0;
  for (int k = 0; k < 4; ++k)
    s += w[k] * (f(c - h * x[k]) + f(c + h * x[k]));
  return s * h;
}

// Integrates g(x, y, dx/dt, dy/dt) along a piece.
template <class G>
double alongPiece(const Piece& p, const G& g)
{
  if (p.bulge == 0.0) {
    const AcGeVector2d d = p.b - p.a;
    return gauss8([&](double t) { return g(p.a.x + t * d.x, p.a.y + t * d.y, d.x, d.y); }, 0.0, 1.0);
  }
  AcGePoint2d c;
  double r, start, sweep;
  arcOf(p, c, r, start, sweep);
  const int pieces = plat::arcPieces(sweep, M_PI / 16.0);
  double total = 0.0;
  for (int i = 0; i < pieces; ++i) {
    const double t0 = start + sweep * i / pieces, t1 = start + sweep * (i + 1) / pieces;
    total += gauss8(
        [&](double t) {
          return g(c.x + r * std::cos(t), c.y + r * std::sin(t), -r * std::sin(t), r * std::cos(t));
        },
        t0, t1);
  }
  return total;
}

}  // namespace

// The bulge is the tangent of a quarter of the sweep. From (0,0) to (2,0) with bulge 1 the sweep
// is pi, h is 0, the centre is (1,0), the radius 1 and the start angle pi, so the arc passes
// through (1,-1), right of the chord. Coincident ends give radius 0 instead of a division by zero.
void arcOf(const Piece& p, AcGePoint2d& centre, double& radius, double& startAngle, double& sweep)
{
  const AcGeVector2d chord = p.b - p.a;
  const double c = chord.length();
  sweep = 4.0 * std::atan(p.bulge);
  // The centre lies on the chord's perpendicular bisector, off by the
  // sagitta's complement.
  const double h = c * (1.0 - p.bulge * p.bulge) / (4.0 * p.bulge);
  const AcGeVector2d left(-chord.y, chord.x);
  const AcGePoint2d mid(0.5 * (p.a.x + p.b.x), 0.5 * (p.a.y + p.b.y));
  centre = mid + (c > 0.0 ? left / c : AcGeVector2d()) * h;
  radius = centre.distanceTo(p.a);
  startAngle = std::atan2(p.a.y - centre.y, p.a.x - centre.x);
}

// Appends to ts without clearing or sorting it: values come in chain order. The cuts buffer is
// shared across pieces to spare an allocation for each arc.
void crossings(const Chain& chain, const AcGePoint2d& base, const AcGeVector2d& dir, std::vector<double>& ts)
{
  std::vector<double> cuts;
  for (const Piece& p : chain)
    crossings(p, base, dir, ts, cuts);
}

// dir must have unit length: the values are then distances from base along it, and the arc branch
// compares a distance along n with the radius.
void crossings(const Piece& p, const AcGePoint2d& base, const AcGeVector2d& dir, std::vector<double>& ts,
               std::vector<double>& cuts)
{
  const AcGeVector2d n(-dir.y, dir.x);
  if (p.bulge == 0.0) {
    const double sa = side(p.a, base, n), sb = side(p.b, base, n);
    // A point on the line counts as the positive side. A corner on the line is thus counted once
    // where the chain passes through and not at all or twice where it only touches, which keeps
    // parity right. Differing sides also make sa - sb nonzero: with 3 and -1 the crossing lies at
    // 0.75 of the piece.
    if ((sa >= 0.0) != (sb >= 0.0)) {
      const AcGePoint2d q = p.a + (p.b - p.a) * (sa / (sa - sb));
      ts.push_back((q - base).dotProduct(dir));
    }
    return;
  }
  AcGePoint2d c;
  double r, start, sweep;
  arcOf(p, c, r, start, sweep);
  monotonePieces(start, sweep, n, cuts);
  const double phi = std::atan2(n.y, n.x);
  const double level = -side(c, base, n);  // the line's distance from the centre along n
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    // The outer ends use the stored points, not recomputed ones, so that neighbouring pieces put
    // their shared point on the same side despite rounding.
    const AcGePoint2d q0 = k == 0 ? p.a : onCircle(c, r, cuts[k]);
    const AcGePoint2d q1 = k + 2 == cuts.size() ? p.b : onCircle(c, r, cuts[k + 1]);
    const double s0 = side(q0, base, n), s1 = side(q1, base, n);
    if ((s0 >= 0.0) == (s1 >= 0.0))
      continue;
    // An end on the line is the crossing itself.
    if (s0 == 0.0 || s1 == 0.0) {
      ts.push_back(((s0 == 0.0 ? q0 : q1) - base).dotProduct(dir));
      continue;
    }
    // r cos(theta - phi) = level; of the two answers take the one inside
    // this monotone piece.
    const double ratio = std::clamp(level / r, -1.0, 1.0);
    const double a = std::acos(ratio);
    const double lo = std::min(cuts[k], cuts[k + 1]), hi = std::max(cuts[k], cuts[k + 1]);
    double best = 0.0, bestMiss = 1e300;
    for (double candidate : {phi + a, phi - a}) {
      // Bring the candidate next to the piece.
      const double mid = 0.5 * (lo + hi);
      // Adds the whole turns that bring it nearest the middle: with mid 7 and candidate 0.5 one
      // turn is added, giving about 6.78.
      candidate += kTwoPi * std::round((mid - candidate) / kTwoPi);
      const double miss = std::max(0.0, std::max(lo - candidate, candidate - hi));
      if (miss < bestMiss) {
        bestMiss = miss;
        best = candidate;
      }
    }
    ts.push_back((onCircle(c, r, best) - base).dotProduct(dir));
  }
}

// Even-odd test along the ray towards positive x. For the unit square and (0.5, 0.5) the crossings
// are at -0.5 and 0.5; one is ahead, so the point is inside.
bool contains(const Chain& chain, const AcGePoint2d& point)
{
  std::vector<double> ts;
  crossings(chain, point, AcGeVector2d(1.0, 0.0), ts);
  std::size_t ahead = 0;
  for (double t : ts)
    if (t > 0.0)
      ++ahead;
  return (ahead % 2) == 1;
}

// Each piece gives its start but not its end, which the next piece supplies. A closed chain
// therefore does not repeat its first point, and an open one lacks its last.
void outline(const Chain& chain, double maxStep, std::vector<AcGePoint2d>& points)
{
  points.clear();
  for (const Piece& p : chain) {
    points.push_back(p.a);
    if (p.bulge == 0.0)
      continue;
    AcGePoint2d c;
    double r, start, sweep;
    arcOf(p, c, r, start, sweep);
    const int n = std::max(1, static_cast<int>(plat::gi::stepCount(std::fabs(sweep), maxStep, plat::gi::StepRounding::Up)));
    for (int i = 1; i < n; ++i)
      points.push_back(onCircle(c, r, start + sweep * i / n));
  }
}

// An empty chain leaves lo at 1e300 and hi at -1e300, an inverted box that callers can meet.
void bounds(const Chain& chain, AcGePoint2d& lo, AcGePoint2d& hi)
{
  lo.set(1e300, 1e300);
  hi.set(-1e300, -1e300);
  const auto add = [&](const AcGePoint2d& q) {
    lo.set(std::min(lo.x, q.x), std::min(lo.y, q.y));
    hi.set(std::max(hi.x, q.x), std::max(hi.y, q.y));
  };
  for (const Piece& p : chain) {
    add(p.a);
    add(p.b);
    if (p.bulge == 0.0)
      continue;
    AcGePoint2d c;
    double r, start, sweep;
    arcOf(p, c, r, start, sweep);
    // Beyond its ends an arc can only reach an extreme where the circle crosses an axis direction.
    // The half circle from (0,0) to (2,0) with bulge 1 starts at pi; k = 3 gives a step of pi/2,
    // within the sweep, and adds (1,-1).
    for (int k = 0; k < 4; ++k) {
      double step = k * M_PI / 2 - start;
      step = std::fmod(step, kTwoPi);
      if (sweep >= 0.0) {
        if (step < 0.0)
          step += kTwoPi;
        if (step < sweep)
          add(onCircle(c, r, k * M_PI / 2));
      } else {
        if (step > 0.0)
          step -= kTwoPi;
        if (step > sweep)
          add(onCircle(c, r, k * M_PI / 2));
      }
    }
  }
}

double signedArea(const Chain& chain)
{
  double area = 0.0;
  for (const Piece& p : chain) {
    area += 0.5 * (p.a.x * p.b.y - p.b.x * p.a.y);
    if (p.bulge != 0.0) {
      AcGePoint2d c;
      double r, start, sweep;
      arcOf(p, c, r, start, sweep);
      const double theta = std::fabs(sweep);
      // Area between chord and arc, added to the polygon of chords. It holds beyond a half circle
      // too, as the sine then turns negative. Two half circles of radius 1 have a chord area of 0
      // and give pi/2 each.
      const double segment = 0.5 * r * r * (theta - std::sin(theta));
      area += p.bulge > 0.0 ? segment : -segment;
    }
  }
  return area;
}

// Area integrals turned into boundary integrals by Green's theorem. ixx integrates x squared and
// iyy y squared, about the origin and not the centroid. A clockwise chain negates them all, but
// the centroid is unaffected since the signs cancel.
void moments(const Chain& chain, double& area, AcGePoint2d& centroid, double& ixx, double& iyy, double& ixy)
{
  double a = 0.0, mx = 0.0, my = 0.0;
  ixx = iyy = ixy = 0.0;
  for (const Piece& p : chain) {
    a += alongPiece(p, [](double x, double y, double dx, double dy) { return 0.5 * (x * dy - y * dx); });
    mx += alongPiece(p, [](double x, double, double, double dy) { return 0.5 * x * x * dy; });
    my += alongPiece(p, [](double, double y, double dx, double) { return -0.5 * y * y * dx; });
    ixx += alongPiece(p, [](double x, double, double, double dy) { return x * x * x * dy / 3.0; });
    iyy += alongPiece(p, [](double, double y, double dx, double) { return -y * y * y * dx / 3.0; });
    ixy += alongPiece(p, [](double x, double y, double, double dy) { return 0.5 * x * x * y * dy; });
  }
  area = a;
  centroid = a != 0.0 ? AcGePoint2d(mx / a, my / a) : AcGePoint2d();
}

Chain reversed(const Chain& chain)
{
  Chain result(chain.rbegin(), chain.rend());
  for (Piece& p : result) {
    std::swap(p.a, p.b);
    p.bulge = -p.bulge;
  }
  return result;
}

// Greedy joining: each loop grows only at its tail, by the first untaken part with an end within
// tol. used counts the parts that went into closed loops; the rest are left out of the result.
std::vector<Chain> closeLoops(const std::vector<Chain>& parts, double tol, std::size_t& used)
{
  std::vector<Chain> loops;
  used = 0;
  std::vector<bool> taken(parts.size(), false);
  const auto closed = [tol](const Chain& c) { return !c.empty() && c.back().b.distanceTo(c.front().a) <= tol; };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (taken[i] || parts[i].empty())
      continue;
    Chain loop = parts[i];
    std::vector<std::size_t> attempt{i};
    taken[i] = true;
    bool grown = true;
    while (!closed(loop) && grown) {
      grown = false;
      for (std::size_t k = 0; k < parts.size() && !grown; ++k) {
        if (taken[k] || parts[k].empty())
          continue;
        Chain part = parts[k];
        // Turned round only when its start does not fit, so a part with both ends in reach keeps
        // its direction.
        if (part.front().a.distanceTo(loop.back().b) > tol && part.back().b.distanceTo(loop.back().b) <= tol)
          part = reversed(part);
        if (part.front().a.distanceTo(loop.back().b) <= tol) {
          // Closes the gap of up to tol exactly, so that crossings and areas see no break; the
          // bulge is kept.
          part.front().a = loop.back().b;
          loop.insert(loop.end(), part.begin(), part.end());
          taken[k] = true;
          attempt.push_back(k);
          grown = true;
        }
      }
    }
    if (closed(loop)) {
      loop.back().b = loop.front().a;
      loops.push_back(std::move(loop));
      used += attempt.size();
    } else {
      // The other parts may still close loops of their own.
      for (std::size_t j = 1; j < attempt.size(); ++j)
        taken[attempt[j]] = false;
    }
  }
  return loops;
}

double perimeter(const Chain& chain)
{
  double total = 0.0;
  for (const Piece& p : chain) {
    if (p.bulge == 0.0) {
      total += p.a.distanceTo(p.b);
      continue;
    }
    AcGePoint2d c;
    double r, start, sweep;
    arcOf(p, c, r, start, sweep);
    total += r * std::fabs(sweep);
  }
  return total;
}

}  // namespace plat::db::chain
