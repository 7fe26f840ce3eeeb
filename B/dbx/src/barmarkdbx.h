#pragma once
// Shared by the barmark's sources: the source name its checks report, the
// lines its measurements' checks report, and the turn of a view's 3D bar to
// its zero position.
#include "ge/gemat3d.h"

class KRV_CRcBMView;

namespace krv {
namespace reinf {

constexpr const char* kSrcBarMark = "B/dbx/src/barmarkdbx";

// The lines the measurements' checks report, whatever line of ours makes
// them: lists of assertions to ignore name a check by its source and line.
constexpr int kLineAxisRingEnd = 1812;     // the end of the outline ring of the axis length
constexpr int kLineAxisRingLength = 1813;  // the length along that ring
constexpr int kLine3DEnd = 1926;           // the end of a bar in space
constexpr int kLine3DLength = 1930;        // its length
constexpr int kLineSpiralArc = 2035;       // the first arc of a spiral or ring
constexpr int kLineMeshFields = 2778;      // the mesh fields of a stirrup-mesh bar
constexpr int kLineD3Points = 2941;        // the first three points of a D3 bar

// The turn that brings the view's 3D bar to its zero position.
AcGeMatrix3d zeroRotation(const KRV_CRcBMView& view);

}  // namespace reinf
}  // namespace krv
