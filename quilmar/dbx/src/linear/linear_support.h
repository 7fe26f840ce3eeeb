#pragma once
// Small helpers of the line element's sources.
#include "ge/gevec3d.h"

#include <string>

namespace krv {
namespace fe {

// Pairwise perpendicular, none of zero length (host tolerance).
bool isValidCoordinateSystem(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z);
// "Vector3d(a, b, c)", the form the assertions show a vector in.
std::string vectorText(const AcGeVector3d& v);

}  // namespace fe
}  // namespace krv
