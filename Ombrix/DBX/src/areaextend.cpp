// Extending a carpet's area: outline edges moved outward along a direction,
// stopped and led along a limiting boundary and spliced back into the
// outline; and the outline's vertices on a line moved by a distance.
#include "KRV_COMBRIX_Area.h"
#include "om_polygon.h"

#include "ge/gecint2d.h"
#include "ge/gecomp2d.h"
#include "ge/geray2d.h"

#include <algorithm>
#include <cmath>

using namespace krv::ombrix;

namespace {
// The parameter bounds of a bounded curve. Half their sum gives a parameter in the middle of a
// leg, which extendBoundary uses to test a leg that has no inner crossings.
std::pair<double, double> legInterval(const AcGeCurve2d& curve)
{
  AcGeInterval interval;
  curve.getInterval(interval);
  return {interval.lowerBound(), interval.upperBound()};
}

// A vertex waiting to be spliced into the outline. The index `before` counts in the outline as it
// stood before splicing, so the value n means behind the last vertex.
struct NewPoint {
  KRV_COMBRIX_Area::ControlPoint point;
  std::size_t before;
};
}  // namespace

// Moves each edge whose factor is not zero by direction times length times factor, outward for a
// positive factor and length. Edge i runs from vertex i to vertex i + 1, and the last edge ends at
// vertex 0. The loop overwrites vertex i in place and collects further points in `added`. These go
// in only after the loop, so the edge indices stay valid while edges are being moved.
void KRV_COMBRIX_Area::extend(const std::vector<double>& edgeFactors, double firstLength, double secondLength,
                              const AcGeVector2d& direction, bool swapLengths, const AcGeCompositeCurve2d& limit,
                              const std::vector<AcGePoint2d>& limitVertices, const std::vector<double>& limitBulges)
{
  const std::size_t n = m_boundary.size();
  if (n < 2) return;
  const AcGeTol tol = tolerance(kPointTol);
  // Edges without an entry in the list count as factor 0 and stay where they are.
  auto factor = [&](std::size_t i) { return i < edgeFactors.size() ? edgeFactors[i] : 0.0; };
  AcGeCompositeCurve2d outline;
  // The curve is built once, before any vertex moves, so the inside tests below all run against
  // the unmoved outline.
  curveFromBoundary(m_boundary, true, outline);
  std::vector<NewPoint> added;
  for (std::size_t i = 0; i < n; ++i) {
    const double f = factor(i);
    if (std::fabs(f) < kZeroTol) continue;
    const std::size_t j = (i + 1) % n;
    const AcGePoint2d pi = m_boundary[i].point, pj = m_boundary[j].point;
    AcGePoint2d mid(0.5 * (pi.x + pj.x), 0.5 * (pi.y + pj.y));
    // On an arc the chord's midpoint is off the outline, so the midpoint is taken from the arc
    // itself. Otherwise the parameter lookup and the ray below would start from a wrong place.
    if (std::fabs(m_boundary[i].bulge) > kZeroTol && !pi.isEqualTo(pj)) {
      const AcGeCircArc2d arc(pi, pj, m_boundary[i].bulge, Adesk::kFalse);
      mid = arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()));
    }
    AcGeVector2dArray derivatives;
    outline.evalPoint(outline.paramOf(mid, tol), 1, derivatives);
    const AcGeVector2d tangent = derivatives.length() > 0 ? derivatives[0] : AcGeVector2d(1.0, 0.0);
    const AcGeVector2d normal(-tangent.y, tangent.x);
    double side = normal.dotProduct(direction) < 0 ? -1.0 : 1.0;
    const AcGeRay2d ray(mid, normal);
    const AcGeCurveCurveInt2d crossings(ray, outline);
    // The ray starts on the outline, so the crossing at its own start is left out. Points that
    // coincide count once, because a ray through a corner can report the same point for both
    // edges.
    std::vector<AcGePoint2d> distinct;
    bool hitsMid = false;
    for (int k = 0; k < crossings.numIntPoints(); ++k) {
      const AcGePoint2d x = crossings.intPoint(k);
      if (x.isEqualTo(mid, tol)) {
        hitsMid = true;
        continue;
      }
      if (std::none_of(distinct.begin(), distinct.end(), [&](const AcGePoint2d& d) { return d.isEqualTo(x, tol); }))
        distinct.push_back(x);
    }
    // An even number of crossings means that the normal points out of the area. Example: the
    // normal points out and direction agrees with it. Then side starts at 1, 0 crossings flip it
    // to -1, and the move becomes +direction * length * f, which is outward. With one crossing the
    // normal points inward, side stays 1 and the move runs against direction, outward again.
    if (distinct.size() % 2 == 0) side = -side;
    // The parity of the crossings also picks the length: odd takes firstLength, even takes
    // secondLength. Adding one for swapLengths exchanges the two.
    const int b = crossings.numIntPoints() - (hitsMid ? 1 : 0) + (swapLengths ? 1 : 0);
    const double length = b % 2 != 0 ? firstLength : secondLength;
    // If the edge before this one stays, it must still end at the old vertex. A copy of that
    // vertex is kept, with bulge 0 so that a straight edge leads from it to the moved start.
    if (std::fabs(factor((n - 1 + i) % n)) < kZeroTol) {
      ControlPoint copy = m_boundary[i];
      copy.bulge = 0.0;
      added.push_back({copy, i});
    }
    const AcGeVector2d move = direction * (-side * length * f);
    const AcGeVector2d edge = pj - pi;
    bool stopped1 = false, stopped2 = false;
    const AcGePoint2d q1 = constrainPoint(pi, move, limit, limitVertices, limitBulges, edge, stopped1);
    const AcGePoint2d q2 = constrainPoint(pj, move, limit, limitVertices, limitBulges, -edge, stopped2);
    if (stopped1 || stopped2) {
      // When an end was stopped, the moved edge is replaced by a path that follows the limit. Its
      // last point is dropped if it equals q2, since q2 is added on its own below.
      const std::vector<ControlPoint> replacement =
          extendBoundary(q1, pi + move, pj + move, q2, m_boundary[i].bulge, m_boundary[i].stagger, limit);
      for (std::size_t r = 0; r < replacement.size(); ++r)
        if (r + 1 < replacement.size() || !replacement[r].point.isEqualTo(q2)) added.push_back({replacement[r], i + 1});
    }
    m_boundary[i].point = q1;
    added.push_back({ControlPoint{q2, 0.0, m_boundary[j].stagger}, i + 1});
  }
  // Going backward keeps the smaller indices valid while points are inserted, and it keeps the
  // order of points that share an index. Example: A and B both go before 3. B is inserted at 3,
  // then A at 3, which gives A, B, old vertex 3. The same holds at the end: B is appended at n,
  // then A is inserted at n, ahead of it.
  for (auto it = added.rbegin(); it != added.rend(); ++it) {
    const ControlPoint& p = it->point;
    const std::size_t t = m_boundary.size();
    const std::size_t k = it->before;
    if (t < 2) {
      m_boundary.push_back(p);
      continue;
    }
    if (k < t) {
      const std::size_t w = (k + t - 1) % t;
      if (p.point.isEqualTo(m_boundary[k].point, tol) || p.point.isEqualTo(m_boundary[w].point, tol)) continue;
      // If intersect reports success, the point itself is not inserted. The neighbour before it is
      // erased when both neighbours now coincide, so no edge of length zero remains.
      if (intersect(m_boundary[w], p, m_boundary[k], m_boundary[(k + 1) % t])) {
        if (m_boundary[w].point.isEqualTo(m_boundary[k].point, tol))
          m_boundary.erase(m_boundary.begin() + static_cast<std::ptrdiff_t>(w));
        continue;
      }
      m_boundary.insert(m_boundary.begin() + static_cast<std::ptrdiff_t>(k), p);
    } else {
      if (p.point.isEqualTo(m_boundary.front().point, tol) || p.point.isEqualTo(m_boundary.back().point, tol)) continue;
      // The call works on a copy of the first vertex. The copy is written back only if it does not
      // coincide with vertex 1.
      ControlPoint first = m_boundary.front();
      if (intersect(m_boundary.back(), p, first, m_boundary[1])) {
        if (!first.point.isEqualTo(m_boundary[1].point, tol)) m_boundary.front() = first;
        continue;
      }
      m_boundary.push_back(p);
    }
  }
}

// Builds the path in three legs: straight from start to movedStart, along the moved edge with its
// bulge, and straight to end. The legs must run in this order, because onLimit and lastPoint carry
// over from one to the next. A leg that leaves the limit may be joined to it again by a later one.
std::vector<KRV_COMBRIX_Area::ControlPoint> KRV_COMBRIX_Area::extendBoundary(
    const AcGePoint2d& start, const AcGePoint2d& movedStart, const AcGePoint2d& movedEnd, const AcGePoint2d& end,
    double bulge, double stagger, const AcGeCompositeCurve2d& limit) const
{
  const AcGeTol tol = tolerance(kPointTol);
  std::vector<ControlPoint> points;
  bool onLimit = false;
  AcGePoint2d lastPoint(0.0, 0.0);
  if (start.isEqualTo(movedStart, tol))
    points.push_back({movedStart, 0.0, 0.0});
  else
    extendBoundary(start, movedStart, 0.0, stagger, limit, points, onLimit, lastPoint);
  extendBoundary(movedStart, movedEnd, bulge, stagger, limit, points, onLimit, lastPoint);
  if (movedEnd.isEqualTo(end, tol))
    points.push_back({movedEnd, 0.0, stagger});
  else
    extendBoundary(movedEnd, end, 0.0, stagger, limit, points, onLimit, lastPoint);
  removeIsolatedAreas(points);
  return points;
}

// Adds one leg to points, replacing its stretches beyond the limit by the limit itself. If onLimit
// is true on entry, an earlier leg ended beyond the limit after leaving it at lastPoint.
void KRV_COMBRIX_Area::extendBoundary(const AcGePoint2d& from, const AcGePoint2d& to, double bulge, double stagger,
                                      const AcGeCompositeCurve2d& limit, std::vector<ControlPoint>& points,
                                      bool& onLimit, AcGePoint2d& lastPoint) const
{
  const AcGeTol tol = tolerance(kPointTol);
  // One value per segment of the limit; the values that come back are not used.
  const std::vector<double> segmentValues(static_cast<std::size_t>(std::max(limit.numCurves(), 0)), 0.0);
  std::vector<double> discarded;
  auto follow = [&](const AcGePoint2d& a, const AcGePoint2d& b) {
    addCurvePart(points, stagger, limit, limit.paramOf(a), limit.paramOf(b), segmentValues, discarded);
  };
  const std::unique_ptr<AcGeCurve2d> leg = segmentCurve(from, to, bulge);
  const AcGeCurveCurveInt2d intersection(*leg, limit);
  std::vector<AcGePoint2d> inner;
  for (int k = 0; k < intersection.numIntPoints(); ++k) {
    const AcGePoint2d x = intersection.intPoint(k);
    if (!x.isEqualTo(from, tol) && !x.isEqualTo(to, tol)) inner.push_back(x);
  }
  if (inner.empty()) {
    // A leg wholly beyond the limit is replaced by the limit: it is left
    // where the leg starts and rejoined where the leg comes back to it.
    const AcGePoint2d mid = leg->evalPoint(0.5 * (legInterval(*leg).first + legInterval(*leg).second));
    const bool beyond = !limit.isOn(mid, tol) && !isInsideBoundary(mid, to - from, limit);
    if (beyond) {
      if (!onLimit) {
        onLimit = true;
        lastPoint = from;
        if (points.empty() || !points.back().point.isEqualTo(from, tol)) points.push_back({from, 0.0, stagger});
      }
      if (limit.isOn(to, tol)) {
        follow(lastPoint, to);
        points.push_back({to, 0.0, stagger});
        onLimit = false;
      }
      return;
    }
    const AcGePoint2d x = intersection.numIntPoints() == 1 ? intersection.intPoint(0) : to;
    if (onLimit) follow(lastPoint, x);
    points.push_back({x, 0.0, stagger});
    onLimit = false;
    return;
  }
  // The steps below take the crossings in pairs, so they must come in order from the start of the
  // leg.
  std::sort(inner.begin(), inner.end(),
            [&](const AcGePoint2d& a, const AcGePoint2d& b) { return a.distanceTo(from) < b.distanceTo(from); });
  const AcGePoint2d entry = limit.closestPointTo(inner.front());
  if (onLimit) follow(lastPoint, entry);
  points.push_back({entry, 0.0, stagger});
  const bool inStart = isInsideBoundary(from, to - from, limit);
  const bool inEnd = isInsideBoundary(to, from - to, limit);
  // If the leg ends beyond the limit, its last crossing is where it leaves. That crossing is held
  // back in lastPoint for the next leg to continue from.
  const std::size_t last = inner.size() - (inEnd ? 0 : 1);
  for (std::size_t i = 1; i < last; ++i) {
    // Inside and beyond alternate from crossing to crossing. Example: the leg starts inside and
    // has crossings 0, 1 and 2. It leaves at 0, so the limit is followed from 0 to 1, and at 2
    // just the point is added. If it starts beyond, the parity is reversed.
    if (i % 2 == (inStart ? 0u : 1u)) {
      points.push_back({inner[i], 0.0, stagger});
    } else {
      const AcGePoint2d a = limit.closestPointTo(inner[i - 1]);
      const AcGePoint2d b = limit.closestPointTo(inner[i]);
      follow(a, b);
      points.push_back({b, 0.0, 0.0});
    }
  }
  onLimit = false;
  lastPoint = inner.back();
  if (inEnd)
    points.push_back({to, 0.0, stagger});
  else
    onLimit = true;
}

// Reads end points and bulge of a piece of an arc or line segment. For null or another type of
// entity the output arguments keep their values.
void KRV_COMBRIX_Area::extractParametersFromEntity(AcGeEntity2d* entity, double startParameter,
                                                   AcGePoint2d& startPoint, double endParameter,
                                                   AcGePoint2d& endPoint, double& bulge) const
{
  if (!entity) return;
  if (entity->type() == AcGe::kCircArc2d) {
    const AcGeCircArc2d& arc = static_cast<const AcGeCircArc2d&>(*entity);
    startPoint = arc.evalPoint(startParameter);
    endPoint = arc.evalPoint(endParameter);
    bulge = calcBulge(arc, startPoint, endPoint);
  } else if (entity->type() == AcGe::kLineSeg2d) {
    const AcGeLineSeg2d& segment = static_cast<const AcGeLineSeg2d&>(*entity);
    startPoint = segment.evalPoint(startParameter);
    endPoint = segment.evalPoint(endParameter);
    bulge = 0.0;
  }
}

// Moves the vertices on edgeLine away from the area and returns false if there are none. The first
// vertex off the line decides which side the area is on. Example: for the line y = 0, a vertex at
// (0, 5) and direction (0, 1), the dot product is 5. The direction is reversed, the flag becomes
// false, and distance 2 moves the vertices to y = -2.
bool KRV_COMBRIX_Area::extend(const AcGeLine2d& edgeLine, double distance, const AcGeVector2d& direction,
                              bool& directionPointedOutward)
{
  directionPointedOutward = true;
  AcGeVector2d d = direction.normal();
  std::vector<std::size_t> onLine;
  bool sideKnown = false;
  for (std::size_t i = 0; i < m_boundary.size(); ++i) {
    if (edgeLine.isOn(m_boundary[i].point)) {
      onLine.push_back(i);
    } else if (!sideKnown) {
      sideKnown = true;
      if (d.dotProduct(m_boundary[i].point - edgeLine.pointOnLine()) > 0) {
        directionPointedOutward = false;
        d = -d;
      }
    }
  }
  for (std::size_t i : onLine) m_boundary[i].point += d * distance;
  return !onLine.empty();
}
