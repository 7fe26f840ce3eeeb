/*
 * Computes a point at an angle in radians and a distance from another, and the direction between
 * two points, both in the XY plane.
 */
#include "ge/acutgeom.h"

#include "gelinalg.h"

#include <cmath>

int acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result)
{
  // All coordinates are computed before any is stored, so result may be the same array as pt.
  const double x = pt[0] + dist * std::cos(angle);
  const double y = pt[1] + dist * std::sin(angle);
  const double z = pt[2];
  result[0] = x;
  result[1] = y;
  result[2] = z;
  constexpr int kNormal = 5100;  // RTNORM
  return kNormal;
}

ads_real acutAngle(const ads_point p1, const ads_point p2)
{
  return plat::ge::normalizeAngle(std::atan2(p2[1] - p1[1], p2[0] - p1[0]));
}
