#pragma once
// What the point's sources share: the orthonormality check of its axes and
// the once-flag of its catch-all handlers.
class AcGeVector3d;

namespace krv {
namespace tasvine {

// Raises one assertion per failed test (unit lengths, perpendicular pairs,
// tolerance 0.001) and goes on.
void checkOrthonormal(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z);

}  // namespace tasvine
}  // namespace krv
