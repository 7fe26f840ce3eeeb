#pragma once
// The carpet module as a module of the host: the classes it registers.
#include "ombrix_export.h"

#include <vector>

class AcRxClass;

namespace krv {
namespace ombrix {
OMBRIX_EXPORT std::vector<AcRxClass*> moduleClasses();
}  // namespace ombrix
}  // namespace krv
