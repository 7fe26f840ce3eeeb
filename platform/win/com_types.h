#pragma once
// Element types of safe arrays. Private to the COM implementation.
#include "win/oleauto.h"

#include <cstddef>

namespace plat::com {

// The size of one element of a safe array of that type; 0 for types that
// cannot be elements.
std::size_t elementSizeOf(VARTYPE vt);

}  // namespace plat::com
