#pragma once
// Whether a point lies inside a closed planar curve (its boundary included),
// by the parity of the crossings of a ray from the point.
#include "ge/gepnt3d.h"

class AcDbCurve;

// 1 inside or on the curve, 0 otherwise (also for an open or non-planar
// curve and for a 2D polyline that is not a simple one).
int krv_isPointInsideCurve(const AcDbCurve* curve, const AcGePoint3d& point);
