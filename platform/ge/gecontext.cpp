/*
 * Holds the library-wide default tolerance and the replaceable hook that picks a vector
 * perpendicular to a given one, which by default uses the arbitrary axis rule implemented here.
 */
#include "ge/gegbl.h"
#include "ge/gevec3d.h"

#include <cmath>

namespace {
void defaultOrthoVector(const AcGeVector3d& vec, AcGeVector3d& res)
{
  plat::arbitraryXAxis(vec, res);
}
}  // namespace

AcGeTol AcGeContext::gTol;
void (*AcGeContext::gOrthoVector)(const AcGeVector3d& vec, AcGeVector3d& res) = defaultOrthoVector;

void plat::arbitraryXAxis(const AcGeVector3d& normal, AcGeVector3d& xAxis)
{
  const double len = normal.length();
  // The negated test also catches NaN; such normals, like zero ones, yield kIdentity instead of a
  // division.
  if (!(len > 0.0) || !std::isfinite(len)) {
    xAxis = AcGeVector3d::kIdentity;
    return;
  }
  const AcGeVector3d n = normal / len;
  // Normal (0, 0, 1) gives X axis (1, 0, 0), and (1, 0, 0) gives (0, 1, 0). The split keeps ax
  // away from zero length.
  constexpr double kLimit = 1.0 / 64.0;
  // World Y x N near the world Z axis, world Z x N elsewhere.
  const AcGeVector3d ax = (std::fabs(n.x) < kLimit && std::fabs(n.y) < kLimit)
                              ? AcGeVector3d(n.z, 0.0, -n.x)
                              : AcGeVector3d(-n.y, n.x, 0.0);
  xAxis = ax / ax.length();
}
