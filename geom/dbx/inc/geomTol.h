#pragma once
// The geometry module's tolerances: gTol() for equal points and vectors
// (0.001), GL_EPS the geometric zero of lengths, parameters and distances.
#include "geomExport.h"
#include "ge/getol.h"

namespace krv {
namespace geom {

constexpr double GL_EPS = 2.2204460492503131e-10;

// The module's one tolerance, shared with the modules that import it.
KRVGEOM_EXPORT AcGeTol& gTol();

}  // namespace geom
}  // namespace krv
