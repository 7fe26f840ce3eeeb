// Cutting a carpet's area along a partition curve into parts: the walk
// along the outline that opens and closes parts where the curve crosses it,
// the merging of parts left open, and the copying of pieces of the curve
// into a part's outline.
#include "KRV_COMBRIX_Area.h"
#include "om_polygon.h"

#include "ge/gecint2d.h"
#include "ge/gecomp2d.h"

#include <algorithm>
#include <cmath>

using namespace krv::ombrix;

namespace {
// Segments or vertices without a value in the list count as 0.
double valueOf(const std::vector<double>& values, int index)
{
  return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)] : 0.0;
}
}  // namespace

// A point that coincides with the last vertex is dropped together with its bulge and stagger, and
// the last vertex keeps its own. Callers can therefore append a crossing that may already be
// there.
void KRV_COMBRIX_Area::appendVertexToBasicArea(const AcGePoint2d& point, double bulge, double stagger)
{
  if (!m_boundary.empty() && m_boundary.back().point.isEqualTo(point, tolerance(kPointTol, true))) return;
  if (std::fabs(bulge) < kPointTol) bulge = 0.0;
  m_boundary.push_back({point, bulge, stagger});
}

// Cuts the outline along the curve into parts. The lists edgeValues and directionFlags run
// parallel to the returned parts, so whatever removes a part must remove its entries there too.
std::vector<KRV_COMBRIX_Area> KRV_COMBRIX_Area::partitionAreaPoly(const AcGeCompositeCurve2d& partitionCurve,
                                                                  const std::vector<double>& segmentValues,
                                                                  double staggerValue,
                                                                  std::vector<std::vector<double>>& edgeValues,
                                                                  std::vector<bool>& directionFlags) const
{
  std::vector<AcGePoint2d> points;
  if (m_boundary.size() >= 2) getIntersectionPointsOfArea(m_boundary, partitionCurve, points);
  std::vector<double> crossings;
  for (const AcGePoint2d& p : points) crossings.push_back(partitionCurve.paramOf(p));
  std::sort(crossings.begin(), crossings.end());
  // Without a crossing the result is one copy of this area, and both output lists stay as the
  // caller passed them. An outline with fewer than two vertices ends here as well, so the walk
  // below can rely on vertex 0.
  if (crossings.empty()) return {*this};
  std::vector<KRV_COMBRIX_Area> parts;
  std::vector<UnfinishedArea> stack;
  doRawPartitioning(partitionCurve, crossings, segmentValues, staggerValue, parts, stack, edgeValues, directionFlags);
  // Appending a vertex does not extend the list of edge values. It is filled up with zeros here so
  // that each vertex has an entry before parts are merged.
  for (std::size_t p = 0; p < parts.size(); ++p)
    if (edgeValues[p].size() < parts[p].m_boundary.size()) edgeValues[p].resize(parts[p].m_boundary.size(), 0.0);
  consolidatePartitions(parts, stack, edgeValues, directionFlags);
  // Going from the last part to the first lets parts be erased without shifting the ones still to
  // be visited.
  for (std::size_t p = parts.size(); p-- > 0;) {
    Polygon& outline = parts[p].m_boundary;
    // The outline closes implicitly from its last vertex to its first, so a repeated start point
    // is removed along with its edge value.
    if (outline.size() >= 3 && outline.front().point.isEqualTo(outline.back().point)) {
      outline.pop_back();
      if (!edgeValues[p].empty()) edgeValues[p].pop_back();
    }
    // Two vertices can still enclose an area if one of their edges is an arc. Bulges 1 and 0 give
    // a half circle, which is kept, while two straight edges lie on each other and the part is
    // dropped.
    const bool degenerate =
        outline.size() < 2 ||
        (outline.size() == 2 && std::fabs(outline[0].bulge) < kZeroTol && std::fabs(outline[1].bulge) < kZeroTol);
    if (outline.size() < 3 && degenerate) {
      parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(p));
      edgeValues.erase(edgeValues.begin() + static_cast<std::ptrdiff_t>(p));
      directionFlags.erase(directionFlags.begin() + static_cast<std::ptrdiff_t>(p));
    }
  }
  for (KRV_COMBRIX_Area& part : parts) {
    for (int i = 0; i < 4; ++i) {
      part.m_basicRequiredAs[i] = m_basicRequiredAs[i];
      part.m_basicLayingParams[i] = m_basicLayingParams[i];
    }
    part.m_ownFEArea = m_ownFEArea;
    // Each part receives the full lists of reinforcement areas and holes; they are not cut along
    // the curve.
    part.m_reinforcementAreas = m_reinforcementAreas;
    part.m_holes = m_holes;
    part.m_linkedAreaSpec = m_linkedAreaSpec;
  }
  return parts;
}

// Walks the outline edge by edge. The top of the stack is the part being drawn, and the entries
// below it are parts that wait until the ones above them are closed. Part 0 starts at vertex 0 and
// forms the bottom. The outline must have at least one vertex.
void KRV_COMBRIX_Area::doRawPartitioning(const AcGeCompositeCurve2d& partitionCurve,
                                         const std::vector<double>& crossings,
                                         const std::vector<double>& segmentValues, double staggerValue,
                                         std::vector<KRV_COMBRIX_Area>& parts, std::vector<UnfinishedArea>& stack,
                                         std::vector<std::vector<double>>& edgeValues,
                                         std::vector<bool>& directionFlags) const
{
  edgeValues.clear();
  directionFlags.clear();
  parts.emplace_back(CString(), AcDbObjectId());
  parts.back().setCarpet(nullptr);
  parts[0].appendVertexToBasicArea(m_boundary[0].point, m_boundary[0].bulge, m_boundary[0].stagger);
  stack.push_back({0, 0.0});
  edgeValues.emplace_back();
  directionFlags.push_back(false);
  const std::size_t n = m_boundary.size();
  // The loop includes n, since the closing edge from the last vertex back to vertex 0 can cross
  // the curve too.
  for (std::size_t i = 1; i <= n; ++i) {
    const AcGePoint2d e = m_boundary[i % n].point;
    const KRV_COMBRIX_Area& top = parts[static_cast<std::size_t>(stack.back().partIndex)];
    // The edge starts at the last point of the part being drawn. That point is copied, because
    // rawPartitioningPart may add parts and thereby move the elements of the vector.
    const AcGePoint2d s = top.m_boundary.empty() ? e : top.m_boundary.back().point;
    double bulge = 0.0;
    const std::unique_ptr<AcGeCurve2d> segment = convertSegToCurve(i - 1, s, e, bulge);
    const AcGeCurveCurveInt2d intersection(partitionCurve, *segment);
    if (intersection.numIntPoints() == 0)
      rawPartitioningAppend(parts[static_cast<std::size_t>(stack.back().partIndex)], i, intersection, partitionCurve,
                            bulge);
    else
      rawPartitioningPart(crossings, segmentValues, staggerValue, parts, stack, edgeValues, directionFlags, i, s,
                          *segment, intersection, partitionCurve);
  }
  KRV_COMBRIX_Area& top = parts[static_cast<std::size_t>(stack.back().partIndex)];
  // The last vertex of the part on top still needs the bulge of the edge that leads back to its
  // first vertex.
  if (top.m_boundary.size() > 1) {
    double bulge = 0.0;
    convertSegToCurve(n - 1, top.m_boundary.back().point, top.m_boundary.front().point, bulge);
    top.m_boundary.back().bulge = bulge;
  }
}

// Takes over an edge that has no crossing point. The bulge belongs to the vertex where the edge
// starts, so it goes to the last vertex, and the new vertex gets 0 until the next edge sets it.
void KRV_COMBRIX_Area::rawPartitioningAppend(KRV_COMBRIX_Area& part, std::size_t segmentIndex,
                                             const AcGeCurveCurveInt2d& intersection,
                                             const AcGeCurve2d& partitionCurve, double bulge) const
{
  const std::size_t n = m_boundary.size();
  // An edge that overlaps the curve and starts on it adds nothing to the part.
  if (intersection.overlapCount() > 0 && partitionCurve.isOn(m_boundary[segmentIndex - 1].point)) return;
  if (!part.m_boundary.empty()) part.m_boundary.back().bulge = bulge;
  if (segmentIndex < n)
    part.appendVertexToBasicArea(m_boundary[segmentIndex].point, 0.0, m_boundary[segmentIndex].stagger);
}

// Splits one outline edge at its crossings with the curve. At each crossing the part on top either
// gets a new part opened above it or is closed with a piece of the curve.
void KRV_COMBRIX_Area::rawPartitioningPart(const std::vector<double>& crossings,
                                           const std::vector<double>& segmentValues, double staggerValue,
                                           std::vector<KRV_COMBRIX_Area>& parts, std::vector<UnfinishedArea>& stack,
                                           std::vector<std::vector<double>>& edgeValues,
                                           std::vector<bool>& directionFlags, std::size_t segmentIndex,
                                           const AcGePoint2d&, const AcGeCurve2d& segment,
                                           const AcGeCurveCurveInt2d& intersection,
                                           const AcGeCompositeCurve2d& partitionCurve) const
{
  const std::size_t n = m_boundary.size();
  const AcGePoint2d segmentStart = m_boundary[segmentIndex - 1].point;
  const AcGePoint2d segmentEnd = m_boundary[segmentIndex % n].point;
  std::vector<double> onSegment;
  for (int k = 0; k < intersection.numIntPoints(); ++k) {
    double onCurve = 0.0, onSeg = 0.0;
    // The intersection was built with the curve first and the edge second, and the two parameters
    // come in that order. The ones on the edge are sorted so that the crossings are handled in
    // walking direction.
    intersection.getIntParams(k, onCurve, onSeg);
    onSegment.push_back(onSeg);
  }
  std::sort(onSegment.begin(), onSegment.end());
  auto topPart = [&]() -> KRV_COMBRIX_Area& { return parts[static_cast<std::size_t>(stack.back().partIndex)]; };
  // A crossing shortens the edge, so the bulge of an arc must be worked out again for the piece
  // that ends there.
  auto takeBulgeTo = [&](KRV_COMBRIX_Area& part, const AcGePoint2d& to) {
    if (part.m_boundary.empty()) return;
    double bulge = 0.0;
    convertSegToCurve(segmentIndex - 1, part.m_boundary.back().point, to, bulge);
    part.m_boundary.back().bulge = bulge;
  };
  AcGePoint2d x = segmentStart;
  for (double u : onSegment) {
    x = segment.evalPoint(u);
    takeBulgeTo(topPart(), x);
    if (!x.isEqualTo(segmentStart)) topPart().appendVertexToBasicArea(x, 0.0, 0.0);
    const double t = partitionCurve.paramOf(x);
    const int p = stack.back().partIndex;
    const double e = stack.back().entryParameter;
    const double lo = std::min(e, t), hi = std::max(e, t);
    // A new part is opened if the top part is the bottom one, if it was entered at this same
    // parameter, or if another crossing lies between entry and exit. In the last case the curve
    // between the two is not one uninterrupted piece.
    bool open = std::fabs(e - t) <= kZeroTol || p == 0;
    if (!open)
      open = std::any_of(crossings.begin(), crossings.end(),
                         [&](double c) { return c > lo + kZeroTol && c < hi - kZeroTol; });
    if (!open) {
      // Sorted crossings bound stretches of the curve, and a stretch that begins at an odd index
      // counts as lying outside the outline. Example: crossings at 1, 2, 3 and 4, entry at 2, exit
      // at 3. One crossing lies below 2, which is odd, and crossings[1] is 2, so a part is opened.
      // With entry 4 and exit 3, two lie below 3 and the part is closed.
      const std::size_t below = static_cast<std::size_t>(
          std::count_if(crossings.begin(), crossings.end(), [&](double c) { return c < lo - kZeroTol; }));
      open = below % 2 == 1 && below < crossings.size() && std::fabs(crossings[below] - lo) <= kZeroTol;
    }
    KRV_COMBRIX_Area& part = parts[static_cast<std::size_t>(p)];
    if (open) {
      // This may move the elements of the vector, so the reference `part` must not be used after
      // it.
      parts.emplace_back(CString(), AcDbObjectId());
      parts.back().setCarpet(nullptr);
      edgeValues.emplace_back();
      directionFlags.push_back(false);
      parts.back().appendVertexToBasicArea(x, 0.0, 0.0);
      stack.push_back({static_cast<int>(parts.size()) - 1, t});
    } else if (part.m_boundary.size() <= 2 && std::fabs(part.m_boundary.front().bulge) <= kZeroTol) {
      // With at most two vertices and a straight edge the part encloses nothing yet. It stays on
      // the stack, and its last vertex is put at the crossing.
      part.m_boundary.back().point = x;
      part.m_boundary.back().bulge = 0.0;
    } else {
      // The closed part gets the curve from the exit back to its entry, the part below gets the
      // same piece from entry to exit. Both sides of the cut thus share one border, walked in
      // opposite directions. Since p is not 0, an entry is left on the stack after the pop.
      if (addCurvePart(part.m_boundary, staggerValue, partitionCurve, t, e, segmentValues,
                       edgeValues[static_cast<std::size_t>(p)]))
        directionFlags[static_cast<std::size_t>(p)] = true;
      stack.pop_back();
      const std::size_t q = static_cast<std::size_t>(stack.back().partIndex);
      if (addCurvePart(parts[q].m_boundary, staggerValue, partitionCurve, e, t, segmentValues, edgeValues[q]))
        directionFlags[q] = true;
      // addCurvePart leaves out the end point of the piece, so it is added here. The closed part
      // does not need this, as its end point is its own first vertex.
      parts[q].appendVertexToBasicArea(x, 0.0, 0.0);
    }
  }
  // The rest of the edge behind the last crossing belongs to the part now on top. The closing edge
  // adds no vertex, because vertex 0 already began the walk.
  if (segmentIndex < n && !x.isEqualTo(segmentEnd)) {
    takeBulgeTo(topPart(), segmentEnd);
    topPart().appendVertexToBasicArea(segmentEnd, 0.0, m_boundary[segmentIndex % n].stagger);
  }
}

// Parts still open after the walk were never closed by the curve. They are joined to the bottom
// part and then removed from the lists.
void KRV_COMBRIX_Area::consolidatePartitions(std::vector<KRV_COMBRIX_Area>& parts, std::vector<UnfinishedArea>& stack,
                                             std::vector<std::vector<double>>& edgeValues,
                                             std::vector<bool>& directionFlags) const
{
  if (stack.size() <= 1) return;
  std::vector<int> collected;
  while (stack.size() > 1) {
    collected.push_back(stack.back().partIndex);
    stack.pop_back();
  }
  const std::size_t b = static_cast<std::size_t>(stack.front().partIndex);
  const AcGeTol tol = tolerance(kPointTol, true);
  // The parts were collected from the top of the stack down, so the reverse order joins them in
  // the order they were opened.
  for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
    const std::size_t u = static_cast<std::size_t>(*it);
    const Polygon open = parts[u].m_boundary;
    const std::vector<double> values = edgeValues[u];
    if (open.empty()) continue;
    Polygon& bottom = parts[b].m_boundary;
    if (bottom.empty()) {
      bottom.push_back(open.front());
      edgeValues[b].push_back(valueOf(values, 0));
    } else if (!bottom.back().point.isEqualTo(open.front().point, tol)) {
      bottom.back() = open.front();
      edgeValues[b].push_back(valueOf(values, 0));
    }
    for (std::size_t k = 1; k < open.size(); ++k) {
      // A vertex on the start point of the bottom part is skipped, since the outline closes by
      // itself.
      if (open[k].point.isEqualTo(parts[b].m_boundary.front().point)) continue;
      parts[b].appendVertexToBasicArea(open[k].point, open[k].bulge, open[k].stagger);
      edgeValues[b].push_back(valueOf(values, static_cast<int>(k)));
    }
  }
  // The highest index is erased first so that the lower ones still name the right parts.
  std::sort(collected.begin(), collected.end());
  for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
    parts.erase(parts.begin() + *it);
    edgeValues.erase(edgeValues.begin() + *it);
    directionFlags.erase(directionFlags.begin() + *it);
  }
}

// Adds the start point and bulge of each piece of the curve between two parameters, but not the
// final end point. The result is true if the curve was walked against its own direction. Example:
// from segment 3 to segment 1 it takes 3 down to its lower bound, all of 2 backward, then 1 from
// its upper bound to `to`, and returns true.
bool KRV_COMBRIX_Area::addCurvePart(std::vector<ControlPoint>& points, double staggerValue,
                                    const AcGeCompositeCurve2d& curve, double from, double to,
                                    const std::vector<double>& segmentValues, std::vector<double>& edgeValues) const
{
  int subFrom = -1, subTo = -1;
  const double localFrom = curve.globalToLocalParam(from, subFrom);
  const double localTo = curve.globalToLocalParam(to, subTo);
  if (subFrom < 0 || subTo < 0) return false;
  AcGeVoidPointerArray list;
  curve.getCurveList(list);
  auto sub = [&](int i) { return static_cast<const AcGeCurve2d*>(list[i]); };
  auto bounds = [&](int i, double& lower, double& upper) {
    AcGeInterval interval;
    sub(i)->getInterval(interval);
    lower = interval.lowerBound();
    upper = interval.upperBound();
  };
  // The start point of a piece with the bulge of the piece.
  auto piece = [&](int i, double u, double v) {
    const AcGeCurve2d* c = sub(i);
    const AcGePoint2d a = c->evalPoint(u), b = c->evalPoint(v);
    double bulge = 0.0;
    if (c->type() == AcGe::kCircArc2d && !a.isEqualTo(b, tolerance(kPointTol)))
      bulge = calcBulge(static_cast<const AcGeCircArc2d&>(*c), a, b);
    return ControlPoint{a, bulge, staggerValue};
  };
  double lower = 0.0, upper = 0.0;
  bounds(subFrom, lower, upper);
  // Within one segment the piece ends at the target. Otherwise it runs to the bound on the side of
  // the target.
  const double firstEnd = subFrom == subTo ? localTo : (subFrom < subTo ? upper : lower);
  const ControlPoint first = piece(subFrom, localFrom, firstEnd);
  // If the polygon already ends where the piece starts, that vertex takes over bulge and stagger,
  // so no duplicate arises.
  if (!points.empty() && points.back().point.isEqualTo(first.point, tolerance(kPointTol))) {
    points.back().bulge = first.bulge;
    points.back().stagger = staggerValue;
  } else {
    points.push_back(first);
  }
  // The value has to land at the index of the vertex just set. With 5 vertices and 2 values the
  // list grows to 5, and index 4 gets the value of the segment.
  if (edgeValues.size() < points.size()) edgeValues.resize(points.size(), 0.0);
  edgeValues.back() = valueOf(segmentValues, subFrom);
  if (subFrom == subTo) return localFrom > localTo;
  const bool forward = subFrom < subTo;
  const int step = forward ? 1 : -1;
  for (int i = subFrom + step; i != subTo; i += step) {
    bounds(i, lower, upper);
    points.push_back(forward ? piece(i, lower, upper) : piece(i, upper, lower));
    edgeValues.push_back(valueOf(segmentValues, i));
  }
  bounds(subTo, lower, upper);
  points.push_back(piece(subTo, forward ? lower : upper, localTo));
  edgeValues.push_back(valueOf(segmentValues, subTo));
  return !forward;
}
