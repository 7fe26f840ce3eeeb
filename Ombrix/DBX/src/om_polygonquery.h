#pragma once
// What the bar layout asks of the reinforcement areas of a carpet's area:
// an area by its descriptor, its exclusive flag, its outline and whether one
// area lies inside another (straight edges between the control points).
#include "KRV_COMBRIX_Area.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace krv {
namespace ombrix {

inline const KRV_COMBRIX_Area::ReinforcementArea* reinforcementArea(const KRV_COMBRIX_Area& area, int descriptor)
{
  const auto& areas = area.reinforcementAreas();
  if (descriptor < 0 || descriptor >= static_cast<int>(areas.size())) return nullptr;
  return &*std::next(areas.begin(), descriptor);
}

inline bool areaIsExclusive(const KRV_COMBRIX_Area& area, int descriptor)
{
  const KRV_COMBRIX_Area::ReinforcementArea* a = reinforcementArea(area, descriptor);
  return a && a->exclusive;
}

inline std::vector<AcGePoint2d> areaPoints(const KRV_COMBRIX_Area& area, int descriptor)
{
  std::vector<AcGePoint2d> points;
  if (const KRV_COMBRIX_Area::ReinforcementArea* a = reinforcementArea(area, descriptor))
    for (const KRV_COMBRIX_Area::ControlPoint& cp : a->polygon) points.push_back(cp.point);
  return points;
}

// Inside or on the outline.
inline bool pointInPolygon(const std::vector<AcGePoint2d>& polygon, const AcGePoint2d& p)
{
  bool inside = false;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const AcGePoint2d& a = polygon[i];
    const AcGePoint2d& b = polygon[j];
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const bool between = (p.x - a.x) * (p.x - b.x) <= 1e-9 && (p.y - a.y) * (p.y - b.y) <= 1e-9;
    if (std::abs(cross) <= 1e-9 && between) return true;
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

inline bool areaIsContained(const KRV_COMBRIX_Area& area, int inner, int outer)
{
  const std::vector<AcGePoint2d> in = areaPoints(area, inner), out = areaPoints(area, outer);
  if (in.empty() || out.size() < 3) return false;
  for (const AcGePoint2d& p : in)
    if (!pointInPolygon(out, p)) return false;
  return true;
}

}  // namespace ombrix
}  // namespace krv
