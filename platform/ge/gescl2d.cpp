#include "ge/gescl2d.h"

#include "ge/gemat2d.h"

#include <cmath>

const AcGeScale2d AcGeScale2d::kIdentity(1.0, 1.0);

namespace {
double reciprocal(double f)
{
  return f == 0.0 ? 0.0 : 1.0 / f;
}
}  // namespace

AcGeScale2d AcGeScale2d::inverse() const
{
  return AcGeScale2d(reciprocal(sx), reciprocal(sy));
}

bool AcGeScale2d::isProportional(const AcGeTol& tol) const
{
  return std::fabs(sx - sy) <= tol.equalVector();
}

bool AcGeScale2d::isEqualTo(const AcGeScale2d& s, const AcGeTol& tol) const
{
  return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector();
}

AcGeMatrix2d& AcGeScale2d::getMatrix(AcGeMatrix2d& m) const
{
  m.setToIdentity();
  m.entry[0][0] = sx;
  m.entry[1][1] = sy;
  return m;
}

AcGeScale2d& AcGeScale2d::extractScale(const AcGeMatrix2d& m)
{
  AcGePoint2d o;
  AcGeVector2d e0, e1;
  m.getCoordSystem(o, e0, e1);
  return set(e0.length(), e1.length());
}

AcGeScale2d& AcGeScale2d::removeScale(AcGeMatrix2d& m)
{
  extractScale(m);
  AcGePoint2d o;
  AcGeVector2d e0, e1;
  m.getCoordSystem(o, e0, e1);
  if (sx != 0.0)
    e0 /= sx;
  if (sy != 0.0)
    e1 /= sy;
  m.entry[0][0] = e0.x;
  m.entry[1][0] = e0.y;
  m.entry[0][1] = e1.x;
  m.entry[1][1] = e1.y;
  return *this;
}

AcGeScale2d::operator AcGeMatrix2d() const
{
  AcGeMatrix2d m;
  return getMatrix(m);
}

