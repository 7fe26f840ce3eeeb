// Bar lines against a carpet's area: the stretches of a line inside the
// outline, its holes and its reinforcement areas, with the staggering
// lengths of the edges at their ends; the crossings of a curve with the
// outline; and the starting edge of a laying.
#include "KRV_COMBRIX_Area.h"
#include "om_polygon.h"

#include "ge/gecint2d.h"
#include "ge/gecomp2d.h"

#include <algorithm>
#include <cmath>

using namespace krv::ombrix;

namespace {
// Sideways offset for retrying a line that gave an odd number of crossings, which cannot be paired
// into bar starts and ends.
constexpr double kLineShift = 0.001;
// Advance per try when calculateStartingEdge moves its line inward.
constexpr double kEdgeStep = 0.01;

// A run of outline edges lying on the line itself. crossing is true when the outline arrives from
// one side of the line and leaves on the other, and false when it returns to the side it came
// from. from is filled in once the walk is done, as the smaller parameter of the two ends, so it
// need not belong to start.
struct Stretch {
  bool crossing = false;
  AcGePoint2d start, end;
  double from = 0.0, to = 0.0;
};

// perp has to be a unit vector for by to be a distance.
AcGeLine2d shifted(const AcGeLine2d& line, const AcGeVector2d& perp, double by)
{
  return AcGeLine2d(line.pointOnLine() + perp * by, line.direction());
}

// Quarter turn counterclockwise, scaled to length 1: (2, 0) gives (0, 1).
AcGeVector2d leftOf(const AcGeVector2d& d) { return AcGeVector2d(-d.y, d.x).normal(); }
}  // namespace

// Decides whether the outline only touches the line at vertex. True when both neighbours lie on
// the same side, or when one of them lies on the line, since the product of the sides is then
// zero.
bool KRV_COMBRIX_Area::dontCountIntersectPt(const AcGePoint2d& before, const AcGePoint2d& vertex,
                                            const AcGePoint2d& after, const AcGeLinearEnt2d& line) const
{
  const AcGeVector2d d = line.direction();
  // Sides are measured against a parallel of the line through vertex, so a vertex slightly off the
  // line does not disturb the result. Near-vertical and near-horizontal directions are handled
  // apart, the first to avoid dividing by a vanishing d.x.
  auto side = [&](const AcGePoint2d& p) {
    if (std::fabs(d.x) < kZeroTol) return p.x - vertex.x;
    if (std::fabs(d.y) < kZeroTol) return p.y - vertex.y;
    return (d.y / d.x) * (p.x - vertex.x) - (p.y - vertex.y);
  };
  // For direction (1, 1) and vertex (0, 0), the neighbours (1, 0) and (0, 1) give 1 and -1. The
  // product -1 is below the tolerance, so the outline crosses and the point counts.
  return !(side(before) * side(after) < -kZeroTol);
}

// Walks the closed ring edge by edge, collects crossings in outline order, then sorts them along
// direction and settles the stretches that lie on the line. parameters and staggeringLengths stay
// index for index together. Sorted entries 0 and 1 bound the first bar, 2 and 3 the second, so
// callers check for an even count. Fewer than two points give empty results.
void KRV_COMBRIX_Area::getIntersectionPointsOfArea(const std::vector<ControlPoint>& p, const AcGeLine2d& line,
                                                   const AcGePoint2d& origin, const AcGeVector2d& direction,
                                                   std::vector<double>& parameters,
                                                   std::vector<double>& staggeringLengths) const
{
  parameters.clear();
  staggeringLengths.clear();
  const std::size_t n = p.size();
  if (n < 2) return;
  const AcGeTol tol = tolerance(kPointTol, true);
  const AcGeVector2d perp = leftOf(direction);
  std::vector<AcGePoint2d> points;
  std::vector<double> staggers;
  std::vector<Stretch> stretches;
  // Set when a straight edge has recorded a crossing at its end vertex. The next edge must then
  // decide whether that vertex stands, even if its own intersection test finds nothing.
  bool endVertex = false;
  // Set while the preceding edges lie on the line. stretchStart and pointBefore are meaningful
  // only during that time.
  bool stretchOpen = false;
  AcGePoint2d stretchStart, pointBefore;
  // Keeps the two vectors in step. The staggering length is that of the edge recording the point,
  // so at a shared vertex it depends on which edge got there first.
  auto push = [&](const AcGePoint2d& x, std::size_t i) {
    points.push_back(x);
    staggers.push_back(p[i].stagger);
  };
  auto popBack = [&]() {
    points.pop_back();
    staggers.pop_back();
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const AcGePoint2d& pi = p[i].point;
    const AcGePoint2d& pj = p[j].point;
    if (std::fabs(p[i].bulge) < kZeroTol) {
      if (pi.isEqualTo(pj)) continue;
      const AcGeLineSeg2d segment(pi, pj);
      AcGePoint2d x(0.0, 0.0);
      const bool found = segment.intersectWith(line, x, tol);
      const bool parallel = segment.isParallelTo(line, tol);
      // An edge parallel to the line never adds a crossing itself; it either opens or continues a
      // stretch, or ends the chance of one. endVertex is left as it is, so the edge after a
      // stretch can still close it.
      if ((!found && !endVertex) || parallel) {
        if (parallel && line.isOn(pi)) {
          // Only the first edge of a run sets the start; further collinear edges extend the same
          // stretch.
          if (!stretchOpen) {
            stretchStart = pi;
            const std::size_t k = (n - 1 + i) % n;
            pointBefore = p[k].point;
            // After an arc, its start vertex may lie on the other side of the line from the part
            // that reaches pi. The arc's extreme point across the line, where its tangent is
            // parallel to the line, tells the side of arrival.
            if (std::fabs(p[k].bulge) >= kZeroTol && !p[k].point.isEqualTo(pi)) {
              const AcGeCircArc2d arc(p[k].point, pi, p[k].bulge, Adesk::kFalse);
              std::vector<AcGePoint2d> candidates;
              for (const AcGePoint2d& c : {arc.center() + perp * arc.radius(), arc.center() - perp * arc.radius()})
                if (!c.isEqualTo(pi) && arc.isOn(c)) candidates.push_back(c);
              if (candidates.size() == 1) {
                pointBefore = candidates[0];
              } else if (candidates.size() == 2) {
                // With both extremes on the arc, the one nearer to pi along the arc is the last
                // passed before the stretch.
                const double t = arc.paramOf(pi);
                const double d0 = std::fabs(arc.paramOf(candidates[0]) - t);
                const double d1 = std::fabs(arc.paramOf(candidates[1]) - t);
                pointBefore = d0 < d1 ? candidates[0] : candidates[1];
              }
            }
          }
          stretchOpen = true;
        } else {
          stretchOpen = false;
        }
        continue;
      }
      if (endVertex && !found) x = pi;
      // This edge leaves a stretch. Its start was recorded by the edge that arrived there, and its
      // end is added now; the pass over stretches after sorting decides which of the two remain.
      if (i > 0 && stretchOpen && (endVertex || x.isEqualTo(pi))) {
        stretches.push_back({!dontCountIntersectPt(pointBefore, pi, pj, line), stretchStart, x});
        push(x, i);
        endVertex = stretchOpen = false;
        continue;
      }
      // The edge starts on the line, so its start vertex may already be recorded by the previous
      // edge. A mere touch is taken out again, and a real crossing is kept exactly once.
      if (i > 0 && !stretchOpen && x.isEqualTo(pi)) {
        if (dontCountIntersectPt(p[i - 1].point, pi, pj, line)) {
          if (!points.empty() && points.back().isEqualTo(x)) popBack();
        } else if (points.empty() || !points.back().isEqualTo(x)) {
          push(x, i);
        }
        endVertex = stretchOpen = false;
        continue;
      }
      // Vertex 0 was recorded by the first edge without a look at the edge before it, so the count
      // decides here. For (0, 0), (1, 1), (-1, 1) and the line y = 0, the first edge records (0,
      // 0). The closing edge meets it again with a count of one, and the point is erased as a
      // touch.
      if (i == n - 1 && (x.isEqualTo(p[0].point) || (!points.empty() && points.front().isEqualTo(p[0].point)))) {
        if (points.size() % 2 == 1) {
          if (x.isEqualTo(points.front())) {
            points.erase(points.begin());
            staggers.erase(staggers.begin());
          } else {
            push(x, i);
          }
        }
      } else {
        push(x, i);
        endVertex = x.isEqualTo(pj);
      }
      stretchOpen = false;
      continue;
    }
    // An arc segment.
    if (pi.isEqualTo(pj)) continue;
    const AcGeCircArc2d arc(pi, pj, p[i].bulge, Adesk::kFalse);
    int count = 0;
    AcGePoint2d x1, x2;
    arc.intersectWith(line, count, x1, x2, tol);
    if (count == 0) {
      stretchOpen = false;
      continue;
    }
    // True for a crossing at the start vertex that the previous edge has already recorded. It is
    // then kept or removed by the side test and not added a second time.
    auto repeatsVertex = [&](const AcGePoint2d& x) {
      return i > 0 && x.isEqualTo(pi) && !points.empty() && x.isEqualTo(points.back());
    };
    if (repeatsVertex(x1)) {
      if (dontCountIntersectPt(p[i - 1].point, pi, pj, line)) popBack();
    } else {
      // A single hit inside the arc may be a tangent touch, where the line does not change between
      // inside and outside. Counting it would make the number of crossings odd.
      bool counted = count == 2 || x1.isEqualTo(pi) || x1.isEqualTo(pj);
      AcGeLine2d tangent;
      if (!counted && arc.tangent(x1, tangent)) counted = !(tangent.isParallelTo(line) && line.isOn(tangent.pointOnLine()));
      if (counted) push(x1, i);
    }
    if (count == 2) {
      if (repeatsVertex(x2)) {
        if (dontCountIntersectPt(p[i - 1].point, pi, pj, line)) popBack();
      } else {
        push(x2, i);
      }
    }
    stretchOpen = false;
  }
  // A stretch along the last edge has no later edge in the loop to close it. It ends at vertex 0,
  // provided the first edge recorded that vertex at the front, and p[1] serves as the point after
  // it.
  if (stretchOpen && !points.empty() && p[0].point.isEqualTo(points.front()))
    stretches.push_back({!dontCountIntersectPt(pointBefore, p[0].point, p[1].point, line), stretchStart, p[0].point});

  // Parameter and staggering length are joined so that sorting moves them together.
  std::vector<std::pair<double, double>> pairs;
  for (std::size_t k = 0; k < points.size(); ++k)
    pairs.emplace_back(signedParameter(points[k], origin, direction), staggers[k]);
  for (Stretch& s : stretches) {
    const double a = signedParameter(s.start, origin, direction);
    const double b = signedParameter(s.end, origin, direction);
    s.from = std::min(a, b);
    s.to = std::max(a, b);
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::stable_sort(stretches.begin(), stretches.end(), [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
  // Must follow the sorting, because the index of the stretch's start tells whether it opens a bar
  // (even) or would close one (odd). With a crossing stretch from 4 to 7, the points 0, 4, 7 lose
  // the 4 and leave the bar 0 to 7. The points 4, 7, 9 lose the 7 and leave 4 to 9. A stretch that
  // does not cross and starts at an even index keeps both ends and forms a bar of its own.
  for (const Stretch& s : stretches) {
    auto it = std::find_if(pairs.begin(), pairs.end(),
                           [&](const auto& pair) { return std::fabs(pair.first - s.from) < kZeroTol; });
    // The start may have been removed or never recorded; such a stretch changes nothing.
    if (it == pairs.end()) continue;
    const std::size_t j = static_cast<std::size_t>(it - pairs.begin());
    if (j % 2 == 1)
      pairs.erase(it);
    else if (s.crossing)
      pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(j + 1 < pairs.size() ? j + 1 : j));
  }
  for (const auto& pair : pairs) {
    parameters.push_back(pair.first);
    staggeringLengths.push_back(pair.second);
  }
}

void KRV_COMBRIX_Area::getIntersectionPointsOfArea(const std::vector<ControlPoint>& polygon, const AcGeLine2d& line,
                                                   const AcGePoint2d& origin, const AcGeVector2d& direction,
                                                   std::vector<double>& parameters) const
{
  std::vector<double> discarded;
  getIntersectionPointsOfArea(polygon, line, origin, direction, parameters, discarded);
}

// Returns the bars as parameters from origin, the foot of the outline's first point on the line,
// along the line's direction. An empty outline clears parameters and leaves origin and direction
// untouched.
void KRV_COMBRIX_Area::getIntersectionPoints(const AcGeLine2d& line, AcGePoint2d& origin, AcGeVector2d& direction,
                                             std::vector<double>& parameters, std::vector<double>& staggeringLengths,
                                             bool withHoles) const
{
  parameters.clear();
  if (m_boundary.empty()) return;
  origin = line.closestPointTo(m_boundary.front().point);
  direction = line.direction();
  const AcGeVector2d perp = leftOf(direction);
  getIntersectionPointsOfArea(m_boundary, line, origin, direction, parameters, staggeringLengths);
  // The first pass repeats the unshifted line, so the shift reaches at most 0.009. origin and
  // direction stay those of the given line, which keeps the parameters of all tries comparable.
  for (int k = 0; parameters.size() % 2 == 1 && k < 10; ++k)
    getIntersectionPointsOfArea(m_boundary, shifted(line, perp, k * kLineShift), origin, direction, parameters,
                                staggeringLengths);
  if (!withHoles) return;
  syncHoles();
  for (const Polygon& hole : m_holes) {
    std::vector<double> cuts;
    getIntersectionPointsOfArea(hole, line, origin, direction, cuts);
    if (cuts.size() % 2 == 1) getIntersectionPointsOfArea(hole, shifted(line, perp, kLineShift), origin, direction, cuts);
    // A hole whose crossings still cannot be paired is passed on without cuts.
    if (cuts.size() % 2 == 1) cuts.clear();
    // The copy separates the lengths being read from the vector that receives the new ones. Each
    // hole cuts the bars left by the holes before it.
    const std::vector<double> staggering = staggeringLengths;
    parameters = cutBarsAtHole(cuts, parameters, staggering, staggeringLengths);
  }
}

void KRV_COMBRIX_Area::getIntersectionPoints(const AcGeLine2d& line, AcGePoint2d& origin, AcGeVector2d& direction,
                                             std::vector<double>& parameters, bool withHoles) const
{
  std::vector<double> discarded;
  getIntersectionPoints(line, origin, direction, parameters, discarded, withHoles);
}

void KRV_COMBRIX_Area::getIntersectionPointsIgnoringHoles(const AcGeLine2d& line, AcGePoint2d& origin,
                                                          AcGeVector2d& direction,
                                                          std::vector<double>& parameters) const
{
  parameters.clear();
  if (m_boundary.empty()) return;
  origin = line.closestPointTo(m_boundary.front().point);
  direction = line.direction();
  getIntersectionPointsOfArea(m_boundary, line, origin, direction, parameters);
  // A single retry here, so an odd count can remain.
  if (parameters.size() % 2 == 1)
    getIntersectionPointsOfArea(m_boundary, shifted(line, leftOf(direction), kLineShift), origin, direction,
                                parameters);
}

// Bars of reinforcement area n, limited to the outline and cut at the holes. The parameters count
// from the foot of the area's own first point, so they do not compare directly with those of
// getIntersectionPoints on the same line.
void KRV_COMBRIX_Area::getInnerIntersectionPoints(int n, const AcGeLine2d& line, AcGePoint2d& origin,
                                                  AcGeVector2d& direction, std::vector<double>& parameters,
                                                  std::vector<double>& staggeringLengths) const
{
  syncAdditionalReinforcement();
  syncHoles();
  const Polygon polygon = areaAt(n).polygon;
  parameters.clear();
  if (polygon.empty()) return;
  origin = line.closestPointTo(polygon.front().point);
  direction = line.direction();
  const AcGeVector2d perp = leftOf(direction);
  std::vector<double> inner;
  getIntersectionPointsOfArea(polygon, line, origin, direction, inner);
  if (inner.size() % 2 == 1) getIntersectionPointsOfArea(polygon, shifted(line, perp, kLineShift), origin, direction, inner);
  // parameters was cleared above, so an area that cannot be paired yields no bars.
  if (inner.size() % 2 == 1) return;
  std::vector<double> outline, outlineStaggering;
  getIntersectionPointsOfArea(m_boundary, line, origin, direction, outline, outlineStaggering);
  for (int k = 1; outline.size() % 2 == 1 && k <= 3; ++k)
    getIntersectionPointsOfArea(m_boundary, shifted(line, perp, k * kLineShift), origin, direction, outline,
                                outlineStaggering);
  parameters = cutBarsAtArea(outline, outlineStaggering, inner, staggeringLengths);
  for (const Polygon& hole : m_holes) {
    std::vector<double> cuts;
    getIntersectionPointsOfArea(hole, line, origin, direction, cuts);
    if (cuts.size() % 2 == 1) getIntersectionPointsOfArea(hole, shifted(line, perp, kLineShift), origin, direction, cuts);
    const std::vector<double> staggering = staggeringLengths;
    parameters = cutBarsAtHole(cuts, parameters, staggering, staggeringLengths);
  }
}

void KRV_COMBRIX_Area::getInnerIntersectionPoints(int n, const AcGeLine2d& line, AcGePoint2d& origin,
                                                  AcGeVector2d& direction, std::vector<double>& parameters) const
{
  std::vector<double> discarded;
  getInnerIntersectionPoints(n, line, origin, direction, parameters, discarded);
}

// Crossings of a curve with m_boundary, ordered along the outline rather than along the curve.
// Points are appended and the choice at an overlap depends on their number, so the vector should
// be empty on entry.
void KRV_COMBRIX_Area::getIntersectionPointsOfArea(const std::vector<ControlPoint>&, const AcGeCompositeCurve2d& curve,
                                                   std::vector<AcGePoint2d>& points) const
{
  struct Record {
    bool overlap;
    double first;
    double upper;
    AcGePoint2d point;
  };
  AcGeCompositeCurve2d outline;
  curveFromBoundary(m_boundary, true, outline);
  const AcGeCurveCurveInt2d intersection(outline, curve);
  std::vector<Record> records;
  for (int k = 0; k < intersection.overlapCount(); ++k) {
    AcGeInterval r1, r2;
    intersection.getOverlapRanges(k, r1, r2);
    records.push_back({true, std::min(r1.lowerBound(), r1.upperBound()), std::max(r1.lowerBound(), r1.upperBound()),
                       AcGePoint2d()});
  }
  for (int k = 0; k < intersection.numIntPoints(); ++k) {
    double t = 0.0, other = 0.0;
    intersection.getIntParams(k, t, other);
    // A point at either end of an overlap, or at a parameter already recorded, would otherwise be
    // counted twice.
    const bool known = std::any_of(records.begin(), records.end(), [&](const Record& r) {
      return std::fabs(r.first - t) < kZeroTol || (r.overlap && std::fabs(r.upper - t) < kZeroTol);
    });
    if (!known) records.push_back({false, t, t, intersection.intPoint(k)});
  }
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.first < b.first; });
  for (const Record& r : records) {
    // An overlap gives one point only. For an overlap from 2 to 5, the point at 2 is taken if the
    // number so far is even, and the point at 5 if it is odd.
    if (r.overlap)
      points.push_back(outline.evalPoint(points.size() % 2 == 1 ? r.upper : r.first));
    else
      points.push_back(outline.evalPoint(r.first));
  }
}

// Returns the line square to direction through the polygon's lowest extent along it. lo and hi are
// measured from the first point and start at 0, so lo is never above 0 and hi never below. The
// polygon must not be empty.
AcGeLine2d KRV_COMBRIX_Area::outermostEdge(const std::vector<ControlPoint>& polygon, const AcGeVector2d& direction,
                                           double& lo, double& hi) const
{
  const AcGePoint2d p0 = polygon.front().point;
  const AcGeVector2d u = direction.normal();
  const AcGeVector2d across(-direction.y, direction.x);
  const AcGeLine2d reference(p0, across);
  lo = hi = 0.0;
  auto include = [&](const AcGePoint2d& p) {
    const double s = distanceLinePt(reference, p, u);
    lo = std::min(lo, s);
    hi = std::max(hi, s);
  };
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    include(polygon[i].point);
    // An arc can reach beyond its end points. From (0, 0) to (2, 0) with centre (1, 0) and radius
    // 1, a half circle extends one unit along (0, 1), while both vertices give 0.
    if (std::fabs(polygon[i].bulge) >= kZeroTol && !polygon[i].point.isEqualTo(polygon[(i + 1) % n].point)) {
      const AcGeCircArc2d arc(polygon[i].point, polygon[(i + 1) % n].point, polygon[i].bulge, Adesk::kFalse);
      for (const AcGePoint2d& p : {arc.center() + u * arc.radius(), arc.center() - u * arc.radius()})
        if (arc.isOn(p)) include(p);
    }
  }
  return AcGeLine2d(p0 + u * lo, across);
}

void KRV_COMBRIX_Area::calculateStartingEdge(const AcGeVector2d& direction, double)
{
  // An outline of one point gives the line through it.
  if (m_boundary.empty() || direction.length() <= kZeroTol) return;
  // lo and hi bound the search: it starts at the outermost line and gives up once lo has reached
  // hi.
  double lo = 0.0, hi = 0.0;
  m_startingEdge = outermostEdge(m_boundary, direction, lo, hi);
  const AcGePoint2d p0 = m_boundary.front().point;
  const AcGeVector2d u = direction.normal();
  AcGePoint2d origin;
  AcGeVector2d dir;
  std::vector<double> parameters;
  getIntersectionPoints(m_startingEdge, origin, dir, parameters, true);
  // The outermost line may only touch a corner or run within a hole, giving no bar. It moves
  // inward until one is found; otherwise the last line tried remains in m_startingEdge.
  while (parameters.size() < 2 && lo < hi) {
    lo += kEdgeStep;
    m_startingEdge = AcGeLine2d(p0 + u * lo, m_startingEdge.direction());
    getIntersectionPoints(m_startingEdge, origin, dir, parameters, true);
  }
}

// Same search for reinforcement area n, with the caller's step. Bars count only within the outline
// and outside the holes, so an area without any ends the loop at hi and returns the last line
// tried. Too few points or a vanishing direction give a default line.
AcGeLine2d KRV_COMBRIX_Area::calculateInnerStartingEdge(int n, const AcGeVector2d& direction, double step) const
{
  syncAdditionalReinforcement();
  const Polygon polygon = areaAt(n).polygon;
  if (polygon.size() < 2 || direction.length() <= kZeroTol) return AcGeLine2d();
  double lo = 0.0, hi = 0.0;
  AcGeLine2d edge = outermostEdge(polygon, direction, lo, hi);
  // A step that does not move the edge would never end the search.
  if (step <= kZeroTol) return edge;
  const AcGePoint2d p0 = polygon.front().point;
  const AcGeVector2d u = direction.normal();
  AcGePoint2d origin;
  AcGeVector2d dir;
  std::vector<double> parameters;
  getInnerIntersectionPoints(n, edge, origin, dir, parameters);
  while (parameters.size() < 2 && lo < hi) {
    // The edge is rebuilt from p0 at each step, so lo remains its distance from the first point
    // along u.
    lo += step;
    edge = AcGeLine2d(p0 + u * lo, edge.direction());
    getInnerIntersectionPoints(n, edge, origin, dir, parameters);
  }
  return edge;
}
