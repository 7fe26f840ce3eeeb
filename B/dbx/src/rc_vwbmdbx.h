#pragma once
// Shared by the sources of the bending-shape view.
#define KRV_BM_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcBMView, __LINE__)

class KRV_CBarMark;

namespace krv {
namespace reinf {
constexpr const char* kSrcBMView = "B/dbx/src/rc_vwbmdbx";
// Whether a view of this barmark (null: none) shows a B2 shape's lock, the
// option to show it being on.
bool showsB2Lock(const KRV_CBarMark* barMark);
}  // namespace reinf
}  // namespace krv
