#pragma once
// Shared by the barmark's sources: the source name its checks report and
// the turn of a view's 3D bar to its zero position.
#include "ge/gemat3d.h"

class KRV_CRcBMView;

namespace krv {
namespace reinf {

constexpr const char* kSrcBarMark = "B/dbx/src/barmarkdbx";

// The turn that brings the view's 3D bar to its zero position.
AcGeMatrix3d zeroRotation(const KRV_CRcBMView& view);

}  // namespace reinf
}  // namespace krv
