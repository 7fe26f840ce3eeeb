// Polygons of the carpet plane with bulged segments.
#include "om_polygon.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <cmath>

namespace krv {
namespace ombrix {

namespace {
constexpr double kTol = 2.220446049250313e-10;
constexpr double kPi = 3.141592653589793;

// Whether the angle lies on the arc (tolerance in radians).
bool onArc(const PolygonArc& arc, double angle)
{
  double rel = arc.sweep >= 0 ? angle - arc.startAngle : arc.startAngle - angle;
  rel = std::fmod(rel, 2 * kPi);
  if (rel < 0) rel += 2 * kPi;
  const double sweep = std::fabs(arc.sweep);
  return rel <= sweep + 1e-12 || rel >= 2 * kPi - 1e-12;
}
}  // namespace

bool arcOfSegment(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, PolygonArc& arc)
{
  if (std::fabs(bulge) <= kTol) return false;
  const AcGeVector2d chord = b - a;
  const double c = chord.length();
  if (c <= kTol) return false;
  const double theta = 4.0 * std::atan(bulge);  // signed included angle
  const double radius = c / (2.0 * std::sin(std::fabs(theta) / 2.0));
  // The centre lies on the chord's perpendicular, at the distance that
  // gives the angle, to the left for a counter-clockwise arc.
  const double h = radius * std::cos(std::fabs(theta) / 2.0);
  AcGeVector2d left(-chord.y / c, chord.x / c);
  const AcGePoint2d mid(a.x + chord.x / 2, a.y + chord.y / 2);
  const double side = (std::fabs(theta) <= kPi) == (theta > 0) ? 1.0 : -1.0;
  arc.center = mid + left * (h * side);
  arc.radius = radius;
  arc.startAngle = std::atan2(a.y - arc.center.y, a.x - arc.center.x);
  arc.sweep = theta;
  return true;
}

void lineCrossings(const KRV_COMBRIX_Area::Polygon& polygon, const AcGePoint2d& base, const AcGeVector2d& direction,
                   std::vector<double>& parameters)
{
  const std::size_t n = polygon.size();
  if (n < 2) return;
  const AcGeVector2d normal(-direction.y, direction.x);
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& a = polygon[i].point;
    const AcGePoint2d& b = polygon[(i + 1) % n].point;
    PolygonArc arc;
    if (arcOfSegment(a, b, polygon[i].bulge, arc)) {
      const AcGeVector2d toCenter = arc.center - base;
      const double along = toCenter.dotProduct(direction);
      const double across = toCenter.dotProduct(normal);
      if (std::fabs(across) > arc.radius) continue;
      const double half = std::sqrt(arc.radius * arc.radius - across * across);
      for (double t : {along - half, along + half}) {
        const AcGePoint2d p = base + direction * t;
        if (onArc(arc, std::atan2(p.y - arc.center.y, p.x - arc.center.x))) parameters.push_back(t);
        if (half <= kTol) break;
      }
      continue;
    }
    // A straight segment crosses when its ends lie on different sides; an
    // end on the line counts for the segment that starts there.
    const double da = (a - base).dotProduct(normal);
    const double db = (b - base).dotProduct(normal);
    if ((da < 0 && db < 0) || (da > 0 && db > 0)) continue;
    if (da == 0.0 && db == 0.0) continue;
    if (db == 0.0) continue;
    const double s = da / (da - db);
    const AcGePoint2d p = a + (b - a) * s;
    parameters.push_back((p - base).dotProduct(direction));
  }
}

std::vector<AcGePoint2d> extremePoints(const KRV_COMBRIX_Area::Polygon& polygon, const AcGeVector2d& direction)
{
  std::vector<AcGePoint2d> points;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    points.push_back(polygon[i].point);
    PolygonArc arc;
    if (arcOfSegment(polygon[i].point, polygon[(i + 1) % n].point, polygon[i].bulge, arc)) {
      for (double sign : {1.0, -1.0}) {
        const AcGeVector2d d = direction * sign;
        if (onArc(arc, std::atan2(d.y, d.x))) points.push_back(arc.center + d * arc.radius);
      }
    }
  }
  return points;
}

bool drawPolygon(AcGiViewportDraw* draw, const KRV_COMBRIX_Area::Polygon& polygon)
{
  const std::size_t n = polygon.size();
  if (n < 2) return false;
  std::vector<AcGePoint3d> run;
  auto flush = [&]() {
    bool stop = false;
    if (run.size() >= 2) stop = draw->geometry().polyline(static_cast<Adesk::UInt32>(run.size()), run.data());
    run.clear();
    return stop;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& a = polygon[i].point;
    const AcGePoint2d& b = polygon[(i + 1) % n].point;
    PolygonArc arc;
    if (arcOfSegment(a, b, polygon[i].bulge, arc)) {
      if (flush()) return true;
      const AcGeVector3d start(std::cos(arc.startAngle), std::sin(arc.startAngle), 0.0);
      const AcGeVector3d normal = arc.sweep >= 0 ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
      if (draw->geometry().circularArc(AcGePoint3d(arc.center.x, arc.center.y, 0.0), arc.radius, normal, start,
                                       std::fabs(arc.sweep)))
        return true;
      continue;
    }
    if (run.empty()) run.emplace_back(a.x, a.y, 0.0);
    run.emplace_back(b.x, b.y, 0.0);
  }
  return flush();
}

}  // namespace ombrix
}  // namespace krv
