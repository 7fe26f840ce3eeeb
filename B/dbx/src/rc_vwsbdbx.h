#pragma once
// Shared by the sources of the single-bar view: the source name its checks
// report.
#include "krv_basecheck.h"

namespace krv {
namespace reinf {

constexpr const char* kSrcSBView = "B/dbx/src/rc_vwsbdbx";

}  // namespace reinf
}  // namespace krv

#define KRV_SB_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcSBView, __LINE__)
