#pragma once
// Shared by the sources of the bending symbol and the connecting elements:
// the source name their checks report and the status check with it.
#include "krv_basecheck.h"

namespace krv {
namespace reinf {
constexpr const char* kSrcVwAdd = "B/dbx/src/rc_vwadddbx";
}
}  // namespace krv

#define KRV_VWADD_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcVwAdd, __LINE__)
