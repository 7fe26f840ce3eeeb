#include "db/dbpline.h"

#include "dbcurvehelp.h"
#include "dbplineseg.h"

#include <cmath>
#include <vector>

// Offsets of the lightweight polyline: every segment moved sideways (lines
// parallel, arcs about their centres), then neighbours trimmed or extended
// to where they meet; where they never meet an arc about the original
// vertex joins them.

namespace curve = plat::db::curve;
using plat::db::pline::Seg;

namespace {

struct OffsetSeg {
  bool arc = false;
  AcGePoint2d start;
  AcGePoint2d end;
  AcGePoint2d center;   // arc
  double radius = 0.0;  // arc
  double sense = 1.0;   // arc: +1 counter-clockwise, -1 clockwise
  double sweep = 0.0;   // arc: the original angle, unsigned
  AcGeVector2d direction;  // line: the original direction
  AcGePoint2d vertex;      // the original vertex at the end
};

double angleOf(const AcGeVector2d& v)
{
  return std::atan2(v.y, v.x);
}

// The angle from a to b in the given sense, in [0, 2pi).
double turn(double a, double b, double sense)
{
  double d = std::fmod(sense > 0.0 ? b - a : a - b, curve::kTwoPi);
  if (d < 0.0)
    d += curve::kTwoPi;
  return d;
}

// Common points of the whole lines and circles carrying two segments.
std::vector<AcGePoint2d> meet(const OffsetSeg& s1, const OffsetSeg& s2)
{
  std::vector<AcGePoint2d> out;
  auto lineCircle = [&out](const AcGePoint2d& p, const AcGeVector2d& d, const AcGePoint2d& c, double r) {
    const AcGeVector2d w = p - c;
    const double a = d.dotProduct(d);
    const double b = 2.0 * w.dotProduct(d);
    const double k = w.dotProduct(w) - r * r;
    const double disc = b * b - 4.0 * a * k;
    if (a <= 0.0 || disc < -1e-12 * std::max(1.0, b * b))
      return;
    const double root = std::sqrt(std::max(disc, 0.0));
    out.push_back(p + d * ((-b - root) / (2.0 * a)));
    if (root > 0.0)
      out.push_back(p + d * ((-b + root) / (2.0 * a)));
  };
  if (!s1.arc && !s2.arc) {
    const AcGeVector2d d1 = s1.end - s1.start;
    const AcGeVector2d d2 = s2.end - s2.start;
    const double cross = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(cross) <= 1e-12 * d1.length() * d2.length())
      return out;
    const AcGeVector2d w = s2.start - s1.start;
    const double t = (w.x * d2.y - w.y * d2.x) / cross;
    out.push_back(s1.start + d1 * t);
  } else if (!s1.arc) {
    lineCircle(s1.start, s1.end - s1.start, s2.center, s2.radius);
  } else if (!s2.arc) {
    lineCircle(s2.start, s2.end - s2.start, s1.center, s1.radius);
  } else {
    const AcGeVector2d d = s2.center - s1.center;
    const double dist = d.length();
    if (dist <= 0.0 || dist > s1.radius + s2.radius + 1e-12 || dist < std::fabs(s1.radius - s2.radius) - 1e-12)
      return out;
    const double a = (s1.radius * s1.radius - s2.radius * s2.radius + dist * dist) / (2.0 * dist);
    const double h = std::sqrt(std::max(s1.radius * s1.radius - a * a, 0.0));
    const AcGePoint2d m = s1.center + d * (a / dist);
    const AcGeVector2d perp(-d.y / dist, d.x / dist);
    out.push_back(m + perp * h);
    if (h > 0.0)
      out.push_back(m - perp * h);
  }
  return out;
}

}  // namespace

Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (!std::isfinite(offsetDist))
    return Acad::eInvalidInput;
  const double tol = AcGeContext::gTol.equalPoint();
  const std::size_t n = mVertices.size();
  std::vector<OffsetSeg> segs;
  for (unsigned int i = 0; i < numSegs(); ++i) {
    const Seg seg{mVertices[i].point, mVertices[(i + 1) % n].point, mVertices[i].bulge};
    if (seg.a.isEqualTo(seg.b))
      continue;
    OffsetSeg o;
    o.vertex = seg.b;
    if (seg.isArc()) {
      o.arc = true;
      o.center = seg.center();
      o.sense = seg.bulge > 0.0 ? 1.0 : -1.0;
      o.sweep = std::fabs(seg.sweep());
      const double r = seg.radius();
      o.radius = r + o.sense * offsetDist;
      if (o.radius <= tol)
        return Acad::eDegenerateGeometry;
      o.start = o.center + (seg.a - o.center) * (o.radius / r);
      o.end = o.center + (seg.b - o.center) * (o.radius / r);
    } else {
      o.direction = (seg.b - seg.a).normal();
      const AcGeVector2d right(o.direction.y, -o.direction.x);
      o.start = seg.a + right * offsetDist;
      o.end = seg.b + right * offsetDist;
    }
    segs.push_back(o);
  }
  if (segs.empty())
    return Acad::eDegenerateGeometry;

  // Joins, then a check of every piece; a piece the offset swallowed (a
  // line turned round, an arc run past its end) is left out and its
  // neighbours joined anew, as long as they meet.
  const std::size_t m = segs.size();
  std::vector<bool> alive(m, true);
  std::vector<Vertex> vertices;
  for (std::size_t attempt = 0; attempt <= m; ++attempt) {
    std::vector<std::size_t> order;
    for (std::size_t j = 0; j < m; ++j)
      if (alive[j])
        order.push_back(j);
    if (order.size() < (mClosed ? 2u : 1u))
      return Acad::eGeneralModelingFailure;
    std::vector<OffsetSeg> work;
    for (std::size_t j : order)
      work.push_back(segs[j]);
    const std::size_t count = work.size();
    // A round join (an arc about the vertex) follows its segment.
    std::vector<std::vector<OffsetSeg>> joined(count);
    const std::size_t joins = mClosed ? count : count - 1;
    bool failed = false;
    for (std::size_t k = 0; k < joins && !failed; ++k) {
      OffsetSeg& s1 = work[k];
      OffsetSeg& s2 = work[(k + 1) % count];
      const bool neighbours = (order[k] + 1) % m == order[(k + 1) % count];
      if (s1.end.isEqualTo(s2.start)) {
        s2.start = s1.end;
        continue;
      }
      const std::vector<AcGePoint2d> points = meet(s1, s2);
      if (!points.empty()) {
        AcGePoint2d best = points.front();
        for (const AcGePoint2d& p : points)
          if (p.distanceTo(s1.vertex) < best.distanceTo(s1.vertex))
            best = p;
        s1.end = best;
        s2.start = best;
        continue;
      }
      if (!neighbours) {
        failed = true;  // pieces that were apart and do not meet
        break;
      }
      OffsetSeg round;
      round.arc = true;
      round.center = s1.vertex;
      round.radius = std::fabs(offsetDist);
      round.start = s1.end;
      round.end = s2.start;
      const AcGeVector2d a = s1.end - s1.vertex;
      const AcGeVector2d b = s2.start - s1.vertex;
      round.sense = a.x * b.y - a.y * b.x >= 0.0 ? 1.0 : -1.0;
      round.sweep = turn(angleOf(a), angleOf(b), round.sense);
      joined[k].push_back(round);
    }
    if (failed)
      return Acad::eGeneralModelingFailure;

    // The new vertices; a piece turned round by the trimming is swallowed.
    auto vertexOf = [&](const OffsetSeg& s, Vertex& v) -> bool {
      v = Vertex();
      v.point = s.start;
      if (s.arc) {
        const double sweep = turn(angleOf(s.start - s.center), angleOf(s.end - s.center), s.sense);
        if (sweep >= curve::kTwoPi - 1e-9 || sweep > s.sweep + curve::kPi)
          return false;
        v.bulge = s.sense * std::tan(sweep / 4.0);
        return true;
      }
      return (s.end - s.start).dotProduct(s.direction) > 0.0;
    };
    vertices.clear();
    std::vector<std::size_t> swallowed;
    for (std::size_t k = 0; k < count; ++k) {
      Vertex v;
      if (!vertexOf(work[k], v))
        swallowed.push_back(order[k]);
      vertices.push_back(v);
      for (const OffsetSeg& r : joined[k]) {
        if (!vertexOf(r, v))
          return Acad::eGeneralModelingFailure;
        vertices.push_back(v);
      }
    }
    if (swallowed.empty()) {
      if (!mClosed) {
        Vertex last;
        last.point = work.back().end;
        vertices.push_back(last);
      }
      offsetCurves.append(newLike(vertices, mClosed));
      return Acad::eOk;
    }
    for (std::size_t j : swallowed) {
      if (!mClosed && (j == 0 || j == m - 1))
        return Acad::eGeneralModelingFailure;  // an open polyline would lose an end
      alive[j] = false;
    }
  }
  return Acad::eGeneralModelingFailure;
}
