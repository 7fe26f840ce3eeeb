#pragma once
// The status check of the style code.
#include "krv_basecheck.h"

namespace krv {
namespace reinf {
constexpr const char* kSrcRcStyle = "B/dbx/src/rcstyledbx";
}
}  // namespace krv

#define KRV_STYLE_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcRcStyle, __LINE__)
