#pragma once
// The test for the world plane's normal, made inline for the callers that
// ask it once a point.
#include "ge/gevec3d.h"

#include <cmath>

namespace plat::ge {

// Whether the normal is exactly the world Z axis (0, 0, 1), zeros positive
// (plat::isWorldNormal answers the same).
inline bool worldNormal(const AcGeVector3d& normal)
{
  return normal.z == 1.0 && normal.x == 0.0 && normal.y == 0.0 && !std::signbit(normal.x) && !std::signbit(normal.y);
}

}  // namespace plat::ge
