#pragma once
// A line of two points drawn as raw geometry: no normal, no selection marker
// of its own.
#include "ge/gepnt3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

namespace krv {
namespace reinf {

inline void drawLine(AcGiCommonDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to)
{
  const AcGePoint3d points[2] = {from, to};
  draw->rawGeometry()->polyline(2, points, nullptr, -1);
}

}  // namespace reinf
}  // namespace krv
