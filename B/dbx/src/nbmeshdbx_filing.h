#pragma once
// The source name the mesh-type record's checks and status tests report.
#include "krvb_filing.h"

namespace krv {
namespace reinf {

constexpr const char* kSrcMesh = "nbmeshdbx";

// The end marker of the mesh-type record.
constexpr Adesk::Int32 kMeshEndMarker = 12345663;

}  // namespace reinf
}  // namespace krv

#define KRV_MESH_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcMesh, __LINE__)
