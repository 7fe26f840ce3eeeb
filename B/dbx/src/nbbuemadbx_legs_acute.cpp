// The corrections that legs meeting at acute angles receive: a bar bent
// round a roll cannot reach into the corner that its drawn legs meet in.
#include "krvb_leglengths.h"

#include "KRV_CBarMark.h"
#include "KRV_CStyleSub.h"

#include <cmath>

double correct4AcuteVertex(const KRV_CBarMark& mark, const AcGePoint3d& p0, const AcGePoint3d& p1,
                           const AcGePoint3d& p2, const AcGeVector3d& normal)
{
  const double d = mark.getDBR() + mark.getRealDiameter() / 1000.0;
  const AcGeVector3d u = (p0 - p1).normal();
  const AcGeVector3d v = (p2 - p1).normal();
  const double alpha = u.angleTo(v, normal);
  if (alpha >= M_PI / 2.0 && alpha <= M_PI * 1.5) return 0.0;
  // Legs that leave the corner in the same direction form no angle to
  // correct (the formula would give an infinite correction).
  const double half = std::sin(alpha / 2.0);
  if (std::fabs(half) <= krv::reinf::GL_EPS) return 0.0;
  return std::fabs(std::sin(M_PI / 2.0 - alpha / 2.0) * d / half) - d;
}
