/*
 * Treats three per-axis factors as a diagonal matrix: inverts and compares them, writes them into
 * a matrix, and reads them back as the lengths of a matrix's axes. removeScale runs extractScale
 * first and divides the axes by the factors just stored, so the object ends up holding what was
 * taken out.
 */
#include "ge/gescl3d.h"

#include "ge/gemat3d.h"

#include <cmath>

const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);

namespace {
double reciprocal(double f)
{
  // A zero factor stays 0 instead of becoming infinite: (2, 0, 4) inverts to (0.5, 0, 0.25).
  return f == 0.0 ? 0.0 : 1.0 / f;
}
}  // namespace

AcGeScale3d AcGeScale3d::inverse() const
{
  return AcGeScale3d(reciprocal(sx), reciprocal(sy), reciprocal(sz));
}

bool AcGeScale3d::isProportional(const AcGeTol& tol) const
{
  const double ev = tol.equalVector();
  // All three pairs are compared because closeness does not carry over: at tolerance 0.1, 1.0 is
  // close to both 0.92 and 1.08, which are not close to each other.
  return std::fabs(sx - sy) <= ev && std::fabs(sx - sz) <= ev && std::fabs(sy - sz) <= ev;
}

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const
{
  const double ev = tol.equalVector();
  return std::fabs(sx - s.sx) <= ev && std::fabs(sy - s.sy) <= ev && std::fabs(sz - s.sz) <= ev;
}

AcGeMatrix3d& AcGeScale3d::getMatrix(AcGeMatrix3d& m) const
{
  m.setToIdentity();
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
  m.entry[2][2] = sz;
  return m;
}

AcGeScale3d& AcGeScale3d::extractScale(const AcGeMatrix3d& m)
{
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  m.getCoordSystem(o, x, y, z);
  // Lengths carry no sign, so a mirroring matrix gives positive factors and keeps the mirroring in
  // its axes.
  return set(x.length(), y.length(), z.length());
}

AcGeScale3d& AcGeScale3d::removeScale(AcGeMatrix3d& m)
{
  extractScale(m);
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  m.getCoordSystem(o, x, y, z);
  // An axis of length zero has no direction to recover; it stays zero, where dividing would give
  // NaN.
  if (sx != 0.0)
    x /= sx;
  if (sy != 0.0)
    y /= sy;
  if (sz != 0.0)
    z /= sz;
  for (int i = 0; i < 3; ++i) {
    m.entry[i][0] = x[i];
    m.entry[i][1] = y[i];
    m.entry[i][2] = z[i];
  }
  return *this;
}

AcGeScale3d::operator AcGeMatrix3d() const
{
  AcGeMatrix3d m;
  return getMatrix(m);
}
