#pragma once
// What the bar layout asks of the reinforcement areas of a carpet's area:
// an area by its descriptor, its exclusive flag and its outline, a
// descriptor outside the list giving no area. Whether one area lies inside
// another is the area's own answer (KRV_COMBRIX_Area::isContained).
#include "KRV_COMBRIX_Area.h"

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
  return reinforcementArea(area, descriptor) && area.isExclusive(descriptor);
}

inline std::vector<AcGePoint2d> areaPoints(const KRV_COMBRIX_Area& area, int descriptor)
{
  std::vector<AcGePoint2d> points;
  if (const KRV_COMBRIX_Area::ReinforcementArea* a = reinforcementArea(area, descriptor))
    for (const KRV_COMBRIX_Area::ControlPoint& cp : a->polygon) points.push_back(cp.point);
  return points;
}

}  // namespace ombrix
}  // namespace krv
