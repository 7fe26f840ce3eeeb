#pragma once
// Shared by the sources of the bending-shape view.
#define KRV_BM_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcBMView, __LINE__)

namespace krv {
namespace reinf {
constexpr const char* kSrcBMView = "B/dbx/src/rc_vwbmdbx";
}  // namespace reinf
}  // namespace krv
