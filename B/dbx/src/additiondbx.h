#pragma once
// Shared by the sources of the bar-addition base: the source name its
// checks report and the status check with it.
#include "krv_basecheck.h"

namespace krv {
namespace reinf {
constexpr const char* kSrcAddition = "B/dbx/src/additiondbx";
}
}  // namespace krv

#define KRV_ADD_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcAddition, __LINE__)
