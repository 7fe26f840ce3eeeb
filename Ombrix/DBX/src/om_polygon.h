#pragma once
// Shared geometry of the area's polygons: the tolerances, the curve of one
// bulged segment, and point comparisons with a given point tolerance.
#include "KRV_COMBRIX_Area.h"

#include "ge/gearc2d.h"
#include "ge/gelnsg2d.h"
#include "ge/getol.h"

#include <memory>

namespace krv {
namespace ombrix {

constexpr double kZeroTol = 2.220446049250313e-10;
constexpr double kPointTol = 0.001;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// A tolerance with the point tolerance (and, when asked, the vector
// tolerance) set to `point`.
AcGeTol tolerance(double point, bool vectorToo = false);
inline bool samePoint(const AcGePoint2d& a, const AcGePoint2d& b, double tol = kPointTol)
{
  return a.distanceTo(b) <= tol;
}
inline bool sameHost(const AcGePoint2d& a, const AcGePoint2d& b) { return a.isEqualTo(b); }

// The curve of the segment from a to b: an arc when |bulge| reaches
// `arcFrom`, else a line segment.
std::unique_ptr<AcGeCurve2d> segmentCurve(const AcGePoint2d& a, const AcGePoint2d& b, double bulge,
                                          double arcFrom = kZeroTol);
inline std::unique_ptr<AcGeCurve2d> segmentCurve(const KRV_COMBRIX_Area::Polygon& polygon, std::size_t i,
                                                 double arcFrom = kZeroTol)
{
  const std::size_t n = polygon.size();
  return segmentCurve(polygon[i].point, polygon[(i + 1) % n].point, polygon[i].bulge, arcFrom);
}

// The signed parameter of P along the unit direction from the origin: its
// distance, negated when (P - origin) . direction is below the zero
// tolerance.
inline double signedParameter(const AcGePoint2d& p, const AcGePoint2d& origin, const AcGeVector2d& direction)
{
  const double d = p.distanceTo(origin);
  return (p - origin).dotProduct(direction) < kZeroTol ? -d : d;
}

}  // namespace ombrix
}  // namespace krv
