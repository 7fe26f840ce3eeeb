// The outline representation of a carpet's area: point lists and polylines
// into control points, control points into curves and polylines, the bulge
// of a piece of an arc, and the extents of a polygon.
#include "KRV_COMBRIX_Area.h"
#include "om_filing.h"
#include "om_polygon.h"

#include "db/dbpline.h"
#include "ge/gecomp2d.h"
#include "ge/gemat2d.h"

#include <cmath>

using namespace krv::ombrix;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/Area";

// Grows the box in place, so min and max must already hold a point of the set, or the box would
// also cover whatever they held before.
void extendBox(AcGePoint2d& min, AcGePoint2d& max, const AcGePoint2d& p)
{
  min.x = std::min(min.x, p.x);
  min.y = std::min(min.y, p.y);
  max.x = std::max(max.x, p.x);
  max.y = std::max(max.y, p.y);
}
}  // namespace

// Keeps only the corners of a closed outline made of straight edges. A run of points on one line
// becomes one edge: (0,0), (5,0), (10,0), (10,10) gives (0,0), (10,0), (10,10). Fewer than two
// points give an empty list.
std::vector<KRV_COMBRIX_Area::ControlPoint> KRV_COMBRIX_Area::convertPointVector(
    const std::vector<AcGePoint2d>& points) const
{
  std::vector<ControlPoint> result;
  if (points.size() < 2) return result;
  const AcGeTol tol = tolerance(kPointTol, true);
  // Parallel covers the opposite direction too, so a point at which the line doubles back on
  // itself is merged like one in the middle of an edge.
  auto parallel = [&](const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c) {
    return (b - a).isParallelTo(c - b, tol);
  };
  result.push_back({points[0], 0.0, 0.0});
  result.push_back({points[1], 0.0, 0.0});
  // Invariant of the loop: prev is the corner before the last one in the result, so prev and the
  // last corner span the edge that the next point may extend.
  AcGePoint2d prev = points[0];
  for (std::size_t i = 2; i < points.size(); ++i) {
    const AcGePoint2d& q = points[i];
    const AcGePoint2d cur = result.back().point;
    // The last corner moves on to q when it coincides with the corner before it or lies on one
    // line with it and q. prev stays, since the edge still starts there.
    if (cur.isEqualTo(prev, tol) || parallel(prev, cur, q)) {
      result.back().point = q;
      continue;
    }
    result.push_back({q, 0.0, 0.0});
    prev = cur;
  }
  const AcGePoint2d cur = result.back().point;
  // The closing edge gets the same test. Two distinct points end as a single one here, because the
  // way back is parallel to the way out.
  if (result.size() > 1 && (cur.isEqualTo(prev, tol) || parallel(prev, cur, points[0]))) result.pop_back();
  return result;
}

// Takes the vertices in order with their bulges, moved by the transform. A null polyline gives an
// empty list.
std::vector<KRV_COMBRIX_Area::ControlPoint> KRV_COMBRIX_Area::convertPolyline(const AcDbPolyline* polyline,
                                                                             const AcGeMatrix2d& transform) const
{
  std::vector<ControlPoint> result;
  if (!polyline) return result;
  const AcGeTol tol = tolerance(kPointTol);
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    // A coincident segment has no length, and the next vertex lies at the same place and brings
    // the bulge of the segment that really leaves it.
    if (polyline->segType(i) == AcDbPolyline::kCoincident) continue;
    AcGePoint3d p3;
    double bulge = 0.0;
    check(polyline->getPointAt(i, p3), kSrc, __LINE__);
    check(polyline->getBulgeAt(i, bulge), kSrc, __LINE__);
    if (std::fabs(bulge) < kPointTol) bulge = 0.0;
    AcGePoint2d p(p3.x, p3.y);
    p.transformBy(transform);
    if (!result.empty() && result.back().point.isEqualTo(p, tol)) continue;
    result.push_back({p, bulge, 0.0});
  }
  // The outline closes implicitly from its last point to its first, so a repeated closing vertex
  // is dropped. A polyline that came down to one point is emptied here, because front and back are
  // then the same entry.
  if (!result.empty() && result.front().point.isEqualTo(result.back().point)) result.pop_back();
  return result;
}

// Returns the curve of the whole edge, while partBulge describes only the piece between from and
// to, and is 0 on a straight edge. The segment number wraps around, so the boundary must not be
// empty.
std::unique_ptr<AcGeCurve2d> KRV_COMBRIX_Area::convertSegToCurve(std::size_t segment, const AcGePoint2d& from,
                                                                 const AcGePoint2d& to, double& partBulge) const
{
  const std::size_t n = m_boundary.size();
  const ControlPoint& a = m_boundary[segment % n];
  const ControlPoint& b = m_boundary[(segment + 1) % n];
  if (std::fabs(a.bulge) > kPointTol) {
    auto arc = std::make_unique<AcGeCircArc2d>(a.point, b.point, a.bulge, Adesk::kFalse);
    partBulge = calcBulge(*arc, from, to);
    return arc;
  }
  partBulge = 0.0;
  return std::make_unique<AcGeLineSeg2d>(a.point, b.point);
}

// A bulge is the tangent of a quarter of the included angle, positive when counter-clockwise. The
// minor arc between the points is tried first, then exchanged for the major one if the given arc
// runs the other way round. Both points must lie on the arc.
double KRV_COMBRIX_Area::calcBulge(const AcGeCircArc2d& arc, const AcGePoint2d& from, const AcGePoint2d& to) const
{
  const AcGePoint2d c = arc.center();
  const AcGeVector2d d1 = from - c;
  const AcGeVector2d d2 = to - c;
  const double t1 = arc.paramOf(from);
  const double t2 = arc.paramOf(to);
  double e = d1.angleTo(d2);
  if (e > kPi) e = kTwoPi - e;
  const double b = std::tan(e / 4.0);
  AcGeCircArc2d trial(from, to, b, Adesk::kFalse);
  // Both signs give an arc of the same radius, but only one has its centre at c, and that tells
  // the sign.
  double bulge = trial.center().isEqualTo(c, tolerance(kPointTol)) ? b : -b;
  trial.set(from, to, bulge, Adesk::kFalse);
  const bool sameTurn = (trial.isClockWise() != 0) == (arc.isClockWise() != 0);
  // With from before to on the arc, the piece must turn as the arc does, otherwise against it. For
  // from at 0 and to at 90 degrees, a counter-clockwise arc gives tan(22.5°) = 0.414. A clockwise
  // one goes the long way round, 270 degrees, and gives -tan(67.5°) = -2.414.
  if (sameTurn != (t1 <= t2)) {
    const double major = std::tan((kTwoPi - e) / 4.0);
    bulge = bulge > 0 ? -major : major;
  }
  return bulge;
}

void KRV_COMBRIX_Area::curveFromBoundary(const std::vector<ControlPoint>& polygon, bool closed,
                                         AcGeCompositeCurve2d& curve) const
{
  AcGeVoidPointerArray curves;
  AcGeIntArray owned;
  const std::size_t n = polygon.size();
  // Four points make four segments when closed and three when open. The test for n > 0 keeps the
  // unsigned n - 1 from wrapping round on an empty polygon.
  const std::size_t count = closed ? n : (n > 0 ? n - 1 : 0);
  for (std::size_t k = 0; k < count; ++k) {
    // The composite curve takes ownership through the flag 1 appended for each segment, which is
    // why the pointer is released. Both arrays must stay equally long.
    curves.append(segmentCurve(polygon, k).release());
    owned.append(1);
  }
  curve.setCurveList(curves, owned);
}

void KRV_COMBRIX_Area::getBoundary(AcGeCompositeCurve2d& curve) const { curveFromBoundary(m_boundary, true, curve); }

std::vector<AcGePoint2d> KRV_COMBRIX_Area::getBoundaryPts() const
{
  std::vector<AcGePoint2d> points;
  for (const ControlPoint& cp : m_boundary) points.push_back(cp.point);
  return points;
}

// Entry i belongs to the edge that starts at point i of getBoundaryPts, so the two lists have to
// be used together and in the same order.
std::vector<double> KRV_COMBRIX_Area::getBoundaryBulges() const
{
  std::vector<double> bulges;
  for (const ControlPoint& cp : m_boundary) bulges.push_back(cp.bulge);
  return bulges;
}

std::vector<AcGePoint2d> KRV_COMBRIX_Area::getAreaPoints(int n) const
{
  syncAdditionalReinforcement();
  std::vector<AcGePoint2d> points;
  for (const ControlPoint& cp : areaAt(n).polygon) points.push_back(cp.point);
  return points;
}

void KRV_COMBRIX_Area::boundaryAsPolyline(AcDbPolyline& polyline) const
{
  polyline.reset(Adesk::kFalse, 0);
  unsigned int i = 0;
  for (const ControlPoint& cp : m_boundary) polyline.addVertexAt(i++, cp.point, cp.bulge, -1.0, -1.0);
  // The outline is closed by repeating its first vertex, so four corners give five vertices.
  // convertPolyline drops that vertex again on the way back.
  if (!m_boundary.empty()) polyline.addVertexAt(i, m_boundary.front().point, m_boundary.front().bulge, -1.0, -1.0);
}

void KRV_COMBRIX_Area::getExtentsInternal(const std::vector<ControlPoint>& polygon, AcGePoint2d& min,
                                          AcGePoint2d& max) const
{
  // An empty polygon reports the box of the origin.
  min = max = polygon.empty() ? AcGePoint2d::kOrigin : polygon.front().point;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    extendBox(min, max, polygon[i].point);
    // An arc needs two distinct ends, so an edge of no length counts by its corner alone, whatever
    // its bulge.
    if (std::fabs(polygon[i].bulge) > kZeroTol && !polygon[i].point.isEqualTo(polygon[(i + 1) % n].point)) {
      const AcGeCircArc2d arc(polygon[i].point, polygon[(i + 1) % n].point, polygon[i].bulge, Adesk::kFalse);
      AcGePoint2d lo, hi;
      // An arc can reach beyond its ends. From (0,0) to (2,0) with bulge 1 it is a half circle
      // through (1,-1), and the box has to go down to y = -1.
      arc.orthoBoundBlock().getMinMaxPoints(lo, hi);
      extendBox(min, max, lo);
      extendBox(min, max, hi);
    }
  }
}

void KRV_COMBRIX_Area::getExtents(AcGePoint2d& min, AcGePoint2d& max) const
{
  getExtentsInternal(m_boundary, min, max);
}

void KRV_COMBRIX_Area::getInnerExtents(int n, AcGePoint2d& min, AcGePoint2d& max) const
{
  syncAdditionalReinforcement();
  getExtentsInternal(areaAt(n).polygon, min, max);
}

// Gives the greatest distance of the outline from the line along the direction. Points on the
// other side have negative distances and are passed over, so the result is 0 when nothing lies
// ahead.
double KRV_COMBRIX_Area::getExtents(const AcGeLinearEnt2d& line, const AcGeVector2d& direction) const
{
  const AcGeVector2d u = direction.normal();
  double best = 0.0;
  auto consider = [&](const AcGePoint2d& p) {
    const double s = distanceLinePt(line, p, u);
    if (s > 0 && s > best) best = s;
  };
  const std::size_t n = m_boundary.size();
  for (std::size_t i = 0; i < n; ++i) {
    consider(m_boundary[i].point);
    if (std::fabs(m_boundary[i].bulge) > kZeroTol && !m_boundary[i].point.isEqualTo(m_boundary[(i + 1) % n].point)) {
      const AcGeCircArc2d arc(m_boundary[i].point, m_boundary[(i + 1) % n].point, m_boundary[i].bulge, Adesk::kFalse);
      // These are the two points of the full circle farthest along the direction and against it.
      // They count only when they lie on the arc itself; the corners cover the rest.
      for (const AcGePoint2d& p : {arc.center() + u * arc.radius(), arc.center() - u * arc.radius()})
        if (arc.isOn(p)) consider(p);
    }
  }
  return best;
}
