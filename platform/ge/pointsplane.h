#pragma once
// The plane through a set of points (private to ge).
#include "ge/gearrays.h"
#include "ge/geplane.h"

namespace plat::ge {

// Whether all points lie in one plane within tol.equalPoint(); that plane in
// `plane`. Points on one line (or all equal) lie in many planes: one through
// them is given. No points: false.
bool planeOfPoints(const AcGePoint3dArray& pts, AcGePlane& plane, const AcGeTol& tol);

}  // namespace plat::ge
