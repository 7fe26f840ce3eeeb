// Containment and crossing tests of a carpet's area: points inside the
// outline or a reinforcement area, one reinforcement area inside another,
// crossings of two segments, loops cut out of a polygon, and a point moved
// inside a region up to its boundary.
#include "KRV_COMBRIX_Area.h"
#include "KRV_COMBRIX_Carpet.h"
#include "om_polygon.h"

#include "ge/gecint2d.h"
#include "ge/gecomp2d.h"
#include "ge/geray2d.h"

#include <algorithm>
#include <cmath>

using namespace krv::ombrix;

namespace {
// Whether the point lies at an end of one of the intersection's overlaps
// (on the second curve).
bool atOverlapEnd(const AcGeCurveCurveInt2d& intersection, const AcGeCurve2d& curve2, const AcGePoint2d& point)
{
  for (int k = 0; k < intersection.overlapCount(); ++k) {
    AcGeInterval r1, r2;
    intersection.getOverlapRanges(k, r1, r2);
    if (curve2.evalPoint(r2.lowerBound()).isEqualTo(point) || curve2.evalPoint(r2.upperBound()).isEqualTo(point))
      return true;
  }
  return false;
}
}  // namespace

// Counts how often a ray from the point meets the boundary, an odd number meaning inside.
// Stretches where the ray runs along an edge, and a start on the boundary itself, would upset that
// count and are corrected first.
bool KRV_COMBRIX_Area::isInsideBoundary(AcGePoint2d point, AcGeVector2d direction,
                                        const AcGeCompositeCurve2d& boundary) const
{
  const AcGeTol tol = tolerance(kPointTol);
  const AcGeRay2d ray(point, direction);
  const AcGeCurveCurveInt2d intersection(ray, boundary, tol);
  int n = intersection.numIntPoints();
  std::vector<bool> marked(static_cast<std::size_t>(n), false);
  for (int k = 0; k < intersection.overlapCount(); ++k) {
    AcGeInterval onRay, onBoundary;
    intersection.getOverlapRanges(k, onRay, onBoundary);
    const AcGePoint2d lower = boundary.evalPoint(onBoundary.lowerBound());
    const AcGePoint2d upper = boundary.evalPoint(onBoundary.upperBound());
    // A stretch shared with the ray has two ends, and the one nearer to the point is taken out of
    // the count.
    const AcGePoint2d nearer = upper.distanceTo(point) < lower.distanceTo(point) ? upper : lower;
    for (int i = 0; i < n; ++i)
      if (intersection.intPoint(i).isEqualTo(nearer, tol)) marked[static_cast<std::size_t>(i)] = true;
  }
  // A point on the boundary counts as inside. On the left edge of a square, a ray to the right
  // meets the start and the right edge; the even 2 becomes 1. On the right edge only the start is
  // met, and the odd 1 stays as it is.
  if (n % 2 == 0)
    for (int i = 0; i < n; ++i)
      if (!marked[static_cast<std::size_t>(i)] && intersection.intPoint(i).isEqualTo(point, tol)) {
        --n;
        break;
      }
  const int markedCount = static_cast<int>(std::count(marked.begin(), marked.end(), true));
  return (n - markedCount) % 2 != 0;
}

// The polygon is read only after the reinforcement areas have been synchronised.
bool KRV_COMBRIX_Area::areaContainsPoint(int n, const AcGePoint2d& point)
{
  syncAdditionalReinforcement();
  AcGeCompositeCurve2d curve;
  curveFromBoundary(areaAt(n).polygon, true, curve);
  // The diagonal between the carpet's roll and definition directions.
  AcGeVector2d direction(1.0, 1.0);
  if (const KRV_COMBRIX_Carpet* carpet = getCarpet()) {
    const AcGeVector2d sum = carpet->getDefinition().rollDirection().normal() +
                             carpet->getDefinition().definitionDirection().normal();
    // Opposite directions cancel to a zero sum, which has no direction, so the ray then keeps
    // (1,1), as it does without a carpet.
    if (sum.length() > kZeroTol) direction = sum;
  }
  return isInsideBoundary(point, direction.normal(), curve);
}

bool KRV_COMBRIX_Area::baseAreaContainsPoint(const AcGePoint2d& point)
{
  // Must come before the curve is built, since the curve takes the points m_boundary holds at that
  // moment.
  syncBasicIfLinked();
  AcGeCompositeCurve2d curve;
  curveFromBoundary(m_boundary, true, curve);
  return isInsideBoundary(point, AcGeVector2d(1.0, 0.0), curve);
}

// Tells whether area i lies within area j, shared edges included. Two areas of kind 1 are compared
// by their boxes; the others must have no true crossing, and every corner of i must lie in or on
// j.
bool KRV_COMBRIX_Area::isContained(int i, int j) const
{
  syncAdditionalReinforcement();
  const ReinforcementArea& inner = areaAt(i);
  const ReinforcementArea& outer = areaAt(j);
  if (inner.kind == 1 && outer.kind == 1) {
    auto box = [](const Polygon& polygon, AcGePoint2d& lo, AcGePoint2d& hi) {
      lo = hi = polygon.empty() ? AcGePoint2d::kOrigin : polygon.front().point;
      for (const ControlPoint& cp : polygon) {
        lo.x = std::min(lo.x, cp.point.x);
        lo.y = std::min(lo.y, cp.point.y);
        hi.x = std::max(hi.x, cp.point.x);
        hi.y = std::max(hi.y, cp.point.y);
      }
    };
    AcGePoint2d loI, hiI, loJ, hiJ;
    box(inner.polygon, loI, hiI);
    box(outer.polygon, loJ, hiJ);
    // Sides may coincide within the tolerance: an area from 0 to 2 lies in one from 0 to 10, since
    // the difference of the lower sides is 0 and not below -kZeroTol.
    return loI.x - loJ.x > -kZeroTol && hiI.x - hiJ.x < kZeroTol && loI.y - loJ.y > -kZeroTol &&
           hiI.y - hiJ.y < kZeroTol;
  }
  AcGeCompositeCurve2d curveI, curveJ;
  curveFromBoundary(inner.polygon, true, curveI);
  curveFromBoundary(outer.polygon, true, curveJ);
  // Cheap way out before the intersection is computed: areas with separate boxes cannot contain
  // each other.
  if (curveI.boundBlock().isDisjoint(curveJ.boundBlock())) return false;
  const AcGeCurveCurveInt2d intersection(curveI, curveJ);
  for (int k = 0; k < intersection.numIntPoints(); ++k) {
    // The ends of shared stretches are no crossings.
    if (atOverlapEnd(intersection, curveJ, intersection.intPoint(k))) continue;
    double t1 = 0.0, t2 = 0.0;
    intersection.getIntParams(k, t1, t2);
    AcGeVector2dArray d1, d2;
    curveI.evalPoint(t1, 1, d1);
    curveJ.evalPoint(t2, 1, d2);
    // With parallel tangents the curves only touch at this point, and the search goes on.
    // Different directions are taken as one outline leaving the other.
    if (!d1[0].isParallelTo(d2[0])) return false;
  }
  // Missing crossings alone prove nothing, as i could also surround j or lie beside it. Then a
  // corner of i is outside j, its ray meets j an even number of times, and the answer is false.
  for (const ControlPoint& cp : inner.polygon) {
    if (curveJ.isOn(cp.point)) continue;
    const AcGeRay2d ray(cp.point, AcGeVector2d(1.0, 0.0));
    if (AcGeCurveCurveInt2d(ray, curveJ).numIntPoints() % 2 == 0) return false;
  }
  return true;
}

// Cuts the segments a-b and c-d at their first common point. On success c moves to that point and
// the bulges of a and c shrink to the pieces a to x and x to d. b is left as it is, so the caller
// has to put c in its place. On false nothing is changed.
bool KRV_COMBRIX_Area::intersect(ControlPoint& a, const ControlPoint& b, ControlPoint& c, const ControlPoint& d) const
{
  const AcGeTol tol = tolerance(kPointTol);
  if (a.point.isEqualTo(b.point, tol) || c.point.isEqualTo(d.point, tol)) return false;
  const std::unique_ptr<AcGeCurve2d> first = segmentCurve(a.point, b.point, a.bulge);
  const std::unique_ptr<AcGeCurve2d> second = segmentCurve(c.point, d.point, c.bulge);
  const AcGeCurveCurveInt2d intersection(*first, *second);
  if (intersection.numIntPoints() == 0) return false;
  // Consecutive segments always share their joint, so a single common point there is no crossing.
  // Two arcs may meet a second time, and that case goes on.
  if (b.point.isEqualTo(c.point, tol) && intersection.numIntPoints() == 1) return false;
  const AcGePoint2d x = intersection.intPoint(0);
  if (first->type() == AcGe::kCircArc2d) a.bulge = calcBulge(static_cast<const AcGeCircArc2d&>(*first), a.point, x);
  if (second->type() == AcGe::kCircArc2d)
    c.bulge = calcBulge(static_cast<const AcGeCircArc2d&>(*second), x, d.point);
  c.point = x;
  return true;
}

// Cuts loops out in two passes, first where a point occurs twice, then where two edges cross. The
// list must not repeat its first point at the end: A B C D A would shrink to a single A in the
// first pass.
void KRV_COMBRIX_Area::removeIsolatedAreas(std::vector<ControlPoint>& points) const
{
  const AcGeTol tol = tolerance(kPointTol);
  for (std::size_t k = 0; k + 1 < points.size(); ++k)
    for (std::size_t i = k + 1; i < points.size(); ++i)
      if (points[i].point.isEqualTo(points[k].point, tol)) {
        // The later of the two equal points stays, because its bulge belongs to the edge that goes
        // on. A B C B D becomes A B D.
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(k), points.begin() + static_cast<std::ptrdiff_t>(i));
        i = k;  // the scan restarts at k + 1
      }
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    ControlPoint c = points[i];
    // Neighbouring edges, at least one of them an arc, can cross away from their joint. The corner
    // then moves back to that crossing.
    if (intersect(points[i - 1], points[i], c, points[i + 1]) && !c.point.isEqualTo(points[i].point, tol))
      points[i] = c;
    for (std::size_t j = i + 2; j < points.size(); ++j) {
      ControlPoint cj = points[j - 1];
      if (intersect(points[i - 1], points[i], cj, points[j])) {
        // For (0,0), (10,0), (10,5), (5,5), (5,-5) the first edge meets the last at (5,0). That
        // point replaces (10,0), the two points of the loop are erased, and (0,0), (5,0), (5,-5)
        // remain.
        points[i] = cj;
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1), points.begin() + static_cast<std::ptrdiff_t>(j));
        j = i + 1;  // restarts at i + 2
      }
    }
  }
}

// Follows the move as a ray and counts its hits on the boundary, without the one at the start. An
// odd count means the point is inside and may go as far as the nearest hit; an even count, zero
// included, keeps it where it is.
AcGePoint2d KRV_COMBRIX_Area::constrainPoint(const AcGePoint2d& point, const AcGeVector2d& move,
                                             const AcGeCompositeCurve2d& boundary,
                                             const std::vector<AcGePoint2d>& vertices,
                                             const std::vector<double>& bulges, const AcGeVector2d& shiftDirection,
                                             bool& constrained) const
{
  constrained = false;
  if (move.length() < kZeroTol) return point;
  const AcGeTol tol = tolerance(kPointTol);
  AcGeRay2d ray(point, move);
  AcGeCurveCurveInt2d intersection(ray, boundary, tol);
  for (int k = 0; k < intersection.numIntPoints(); ++k) {
    const AcGePoint2d x = intersection.intPoint(k);
    if (x.isEqualTo(point, tol)) continue;
    bool degenerate = false;
    // A ray through a corner or along the tangent of an arc touches the boundary without surely
    // crossing it, which makes the count of hits useless for telling inside from outside.
    for (std::size_t v = 0; v < vertices.size() && !degenerate; ++v) {
      if (vertices[v].isEqualTo(x, tol)) {
        degenerate = true;
        break;
      }
      const double bulge = v < bulges.size() ? bulges[v] : 0.0;
      const AcGePoint2d& next = vertices[(v + 1) % vertices.size()];
      if (std::fabs(bulge) > kZeroTol && !vertices[v].isEqualTo(next)) {
        const AcGeCircArc2d arc(vertices[v], next, bulge, Adesk::kFalse);
        AcGeLine2d tangent;
        if (arc.isOn(x, tol) && arc.tangent(x, tangent, tol) && tangent.direction().isParallelTo(move, tol))
          degenerate = true;
      }
    }
    if (degenerate) {
      // The ray is moved aside by 0.01 and intersected again, once only. The result is still
      // measured from the original point.
      ray = AcGeRay2d(point + shiftDirection.normal() * 0.01, move);
      intersection.set(ray, boundary, tol);
      break;
    }
  }
  int count = 0;
  double nearest = 1e10;
  for (int k = 0; k < intersection.numIntPoints(); ++k) {
    const AcGePoint2d x = intersection.intPoint(k);
    if (x.isEqualTo(point, tol)) continue;
    ++count;
    nearest = std::min(nearest, x.distanceTo(point));
  }
  const AcGePoint2d target = point + move;
  // Sliding along an edge is allowed: when both the point and the target lie on the one stretch
  // shared with the ray, the count of hits does not matter.
  if (count > 0 && intersection.overlapCount() == 1) {
    AcGeInterval onRay, onBoundary;
    intersection.getOverlapRanges(0, onRay, onBoundary);
    const AcGeInterval range(onBoundary.lowerBound(), onBoundary.upperBound(), 0.01);
    double t1 = 0.0, t2 = 0.0;
    if (boundary.isOn(point, t1, tol) && boundary.isOn(target, t2, tol) && range.contains(t1) && range.contains(t2))
      return target;
  }
  if (count % 2 == 1) {
    // With the nearest hit at 3, a move of length 5 ends at 3 and is reported as constrained,
    // while a move of length 2 reaches its target.
    if (move.length() - nearest > kZeroTol) {
      constrained = true;
      return point + move.normal() * nearest;
    }
    return target;
  }
  constrained = true;
  return point;
}
