#pragma once
// The foot of a perpendicular, shared by the geometry of bars and meshes.
#include "tekoralb_export.h"

#include "ge/gepnt3d.h"

// The point of the infinite line through a and b nearest to p. The line
// object asked for it is kept for the life of the module; a equal to b
// answers a.
TEKORALB_EXPORT void krv_LotRX(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& foot);
