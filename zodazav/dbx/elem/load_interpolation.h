#pragma once
// Load values along a load: the value functions that the element modules
// bind, with a load's length and characteristic values, into its drawing
// data. Pure and stateless.
#include "zodazav_export.h"

#include "ge/gepnt3d.h"
#include "ge/geplane.h"

namespace krv {
namespace elem {

// startV + (endV - startV) * dist / length, held between the two values.
ZODAZAV_EXPORT double _getValueAtDist_linear(double length, double startV, double endV, double dist);
// startV at both ends, endV at mid-length.
ZODAZAV_EXPORT double _getValueAtDist_linearMid(double length, double startV, double endV, double dist);
// P (1 - t)^2, P t^2, P - 4P (t - 0.5)^2, P (1 - t)^3 and P t^3 with
// t = dist / length held in [0, 1].
ZODAZAV_EXPORT double _getValueAtDist_quadratic_P_at_start(double length, double P, double dist);
ZODAZAV_EXPORT double _getValueAtDist_quadratic_P_at_end(double length, double P, double dist);
ZODAZAV_EXPORT double _getValueAtDist_quadratic_P_at_mid_inverse(double length, double P, double dist);
ZODAZAV_EXPORT double _getValueAtDist_cubic_P_at_start(double length, double P, double dist);
ZODAZAV_EXPORT double _getValueAtDist_cubic_P_at_end(double length, double P, double dist);
// The point's height above the geometry plane on the value plane.
ZODAZAV_EXPORT double _getValueAtPos_planar(const AcGePlane& geomPlane, const AcGePlane& valuePlane,
                                            const AcGePoint3d& pt);
ZODAZAV_EXPORT double _getValueAtPos_uniform(double v, const AcGePoint3d& pt);

}  // namespace elem
}  // namespace krv
