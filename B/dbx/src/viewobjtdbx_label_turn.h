#pragma once
// Turning the offsets of label texts about their normal.
#include "tekoralb_export.h"

#include "ge/gevec3d.h"

namespace krv {
namespace reinf {

// v turned by `angle` about `axis`, to the bit as v.rotateBy(angle, axis)
// answers. The rotations of the last angles and axes asked are kept: the
// parts of a label block turn by the object's and the block's angle over
// and over.
TEKORALB_EXPORT AcGeVector3d turnedBy(const AcGeVector3d& v, double angle, const AcGeVector3d& axis);

}  // namespace reinf
}  // namespace krv
