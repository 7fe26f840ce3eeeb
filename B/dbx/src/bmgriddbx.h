#pragma once
// Shared by the sources of the barmark grid: the source name its checks
// report and the status check with it.
#include "krv_basecheck.h"

namespace krv {
namespace reinf {
constexpr const char* kSrcBMGrid = "B/dbx/src/bmgriddbx";
}
}  // namespace krv

#define KRV_GRID_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcBMGrid, __LINE__)
