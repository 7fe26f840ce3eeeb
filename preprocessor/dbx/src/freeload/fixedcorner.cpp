// The fixed corner's value of a four-cornered area load. Nothing is
// derived for other than four corners, a fixed index outside them, three
// corners on one line or ordinates whose plane runs along the normal.
#include "fixedcorner.h"

#include <cmath>

namespace {

constexpr double kPositive = 2.220446049250313e-10;
constexpr double kRelativeZero = 1e-12;

// The unit normal of the two edges; none when they lie on one line.
std::optional<AcGeVector3d> unitNormal(const AcGeVector3d& u, const AcGeVector3d& v)
{
  const AcGeVector3d n = u.crossProduct(v);
  const double len = n.length();
  if (!(len > kRelativeZero * u.length() * v.length())) return std::nullopt;
  return n / len;
}

// Where the line through `p` along the unit vector `n` meets the plane
// through the three ordinates.
std::optional<AcGePoint3d> meetPlane(const AcGePoint3d (&q)[3], const AcGePoint3d& p, const AcGeVector3d& n)
{
  const AcGeVector3d u = q[1] - q[0];
  const AcGeVector3d v = q[2] - q[0];
  const AcGeVector3d m = u.crossProduct(v);
  const double denom = m.dotProduct(n);
  if (!(std::fabs(denom) > kRelativeZero * m.length())) return std::nullopt;
  return p + n * (m.dotProduct(q[0] - p) / denom);
}

bool derivable(const KRV_CLoadPntVec& corners, int fixed)
{
  return corners.size() == 4 && fixed >= 0 && fixed < 4;
}

// The ordinates of the corners other than the fixed one, in index order.
void ordinates(const KRV_CLoadPntVec& corners, int fixed, const AcGeVector3d& n, AcGePoint3d (&q)[3])
{
  int k = 0;
  for (int i = 0; i < 4; ++i)
    if (i != fixed) q[k++] = corners[i].point + n * corners[i].m_dLoadValue;
}

}  // namespace

std::optional<double> krv::preproc::fixedCornerValue(const KRV_CLoadPntVec& corners, int fixed)
{
  if (!derivable(corners, fixed)) return std::nullopt;
  AcGePoint3d abc[3];
  int k = 0;
  for (int i = 0; i < 4; ++i)
    if (i != fixed) abc[k++] = corners[i].point;
  const std::optional<AcGeVector3d> n = unitNormal(abc[0] - abc[1], abc[0] - abc[2]);
  if (!n) return std::nullopt;
  AcGePoint3d q[3];
  ordinates(corners, fixed, *n, q);
  const AcGePoint3d& p = corners[fixed].point;
  const std::optional<AcGePoint3d> x = meetPlane(q, p, *n);
  if (!x) return std::nullopt;
  const double d = x->distanceTo(p);
  return (*x - p).dotProduct(*n) >= kPositive ? d : -d;
}

std::optional<double> krv::preproc::fixedCornerValueAfterMove(const KRV_CLoadPntVec& corners, int fixed)
{
  if (!derivable(corners, fixed)) return std::nullopt;
  const AcGePoint3d& origin = corners[1].point;
  const std::optional<AcGeVector3d> n = unitNormal(corners[0].point - origin, corners[2].point - origin);
  if (!n) return std::nullopt;
  AcGePoint3d q[3];
  ordinates(corners, fixed, *n, q);
  const AcGePoint3d& p = corners[fixed].point;
  const std::optional<AcGePoint3d> x = meetPlane(q, p, *n);
  if (!x) return std::nullopt;
  const double d = x->distanceTo(p);
  return (p - *x).dotProduct(*n) > 0 ? -d : d;
}
