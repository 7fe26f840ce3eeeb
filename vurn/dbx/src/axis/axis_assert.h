#pragma once
// The checks of the axis entity: assertions reported under the axis's
// source name.
#include "SmartAssert.h"

namespace krv {
namespace vurn {
constexpr const char* kAxisSourceFile = "base/src/vurn/dbx/src/axis";
}
}  // namespace krv

#define VURN_AXIS_ASSERT(expr) \
  if (expr)                    \
    ;                          \
  else                         \
    KRV_REPORT_AT(#expr, ::krv::vurn::kAxisSourceFile, __LINE__)

// An assertion raised without a condition (the expression is only its text).
#define VURN_AXIS_RAISE(text) KRV_REPORT_AT(text, ::krv::vurn::kAxisSourceFile, __LINE__)
