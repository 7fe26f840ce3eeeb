#pragma once
// Shared by the sources of the laying-line view.
#include "krv_basecheck.h"

#define KRV_SL_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcSLView, __LINE__)

namespace krv {
namespace reinf {
constexpr const char* kSrcSLView = "B/dbx/src/rc_vwsldbx";
}  // namespace reinf
}  // namespace krv
