#pragma once
// krv::be::getLoadDirection: the direction a load of a load-type code acts
// in, along the loaded element's local axes or the structural system's.
#include "krvidorvane_export.h"

#include "ge/gevec3d.h"

namespace krv {
class System;
namespace be {

class BEBase;

// Local types take the axes of the point, line or area they load (zero
// axes for any other element); every other type the system's axes. Type
// 10 follows the system's gravity; types without a direction give zero.
KRVIDORVANE_EXPORT AcGeVector3d getLoadDirection(const krv::System& system, int loadType, const BEBase* element);

}  // namespace be
}  // namespace krv
