/*
 * Provides arithmetic, rotation, reflection and tolerance tests for 2D vectors. The transforming
 * methods overwrite the object and return it, so calls can be chained, while normal() works on a
 * copy. The three direction tests first bring both vectors to unit length through unitPair, so
 * their tolerance measures direction and not size.
 */
#include "ge/gevec2d.h"

#include "ge/gemat2d.h"
#include "gelinalg.h"

#include <cmath>

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);

AcGeVector2d& AcGeVector2d::setToSum(const AcGeVector2d& v1, const AcGeVector2d& v2)
{
  return *this = v1 + v2;
}

AcGeVector2d& AcGeVector2d::setToProduct(const AcGeVector2d& v, double s)
{
  return *this = v * s;
}

AcGeVector2d& AcGeVector2d::setToProduct(const AcGeMatrix2d& m, const AcGeVector2d& v)
{
  return *this = m * v;
}

AcGeVector2d operator*(const AcGeMatrix2d& m, const AcGeVector2d& v)
{
  // Only the upper left 2x2 entries take part; a vector is a direction, so the matrix's
  // translation does not move it.
  return AcGeVector2d(m.entry[0][0] * v.x + m.entry[0][1] * v.y, m.entry[1][0] * v.x + m.entry[1][1] * v.y);
}

AcGeVector2d& AcGeVector2d::transformBy(const AcGeMatrix2d& m)
{
  return *this = m * *this;
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle)
{
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Both arguments are computed before set runs, so the new y still uses the old x.
  return set(x * c - y * s, x * s + y * c);
}

AcGeVector2d& AcGeVector2d::mirror(const AcGeVector2d& line)
{
  const double ll = line.lengthSqrd();
  if (ll == 0.0)
    return *this;
  // 2 (v.d / d.d) d - v
  const double f = 2.0 * dotProduct(line) / ll;
  // The division by the squared length lets the line have any length: (3, 4) mirrored in (2, 0)
  // has f = 2 * 6 / 4 = 3 and gives (3, -4).
  return set(f * line.x - x, f * line.y - y);
}

double AcGeVector2d::angle() const
{
  return plat::ge::normalizeAngle(std::atan2(y, x));
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const
{
  // Cross and dot product scale alike, so neither vector needs unit length. The cross product's
  // sign gives the turn from this vector to v: (1, 0) to (0, -1) is -pi/2 before normalizeAngle.
  return plat::ge::normalizeAngle(std::atan2(crossProduct(v), dotProduct(v)));
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const
{
  AcGeVector2d v(*this);
  return v.normalize(tol);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol)
{
  const double len = length();
  if (len <= tol.equalVector())
    return *this;
  // Coordinates near the largest double have a length beyond it, and dividing by infinity would
  // turn them into zeros; such vectors go to the helper below.
  if (std::isfinite(len))
    return *this /= len;
  plat::ge::unitOfFarVector<2>(*this);
  return *this;
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag)
{
  const bool finite = std::isfinite(x) && std::isfinite(y);
  // The flag is worked out before normalize overwrites the coordinates. Finite coordinates whose
  // length overflows still count as kOk.
  flag = !finite ? AcGe::kDegenerateGeometry : (length() <= tol.equalVector() ? AcGe::k0This : AcGe::kOk);
  return normalize(tol);
}

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const
{
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const
{
  return length() <= tol.equalVector();
}

namespace {
bool unitPair(const AcGeVector2d& a, const AcGeVector2d& b, const AcGeTol& tol, AcGeVector2d& ua,
              AcGeVector2d& ub)
{
  // If either vector is turned down, the direction tests answer false; if it is the first, ub is
  // not computed.
  return plat::ge::unitAlong<2>(a, a.length(), tol.equalVector(), ua) &&
         plat::ge::unitAlong<2>(b, b.length(), tol.equalVector(), ub);
}
}  // namespace

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
  AcGeVector2d a, b;
  // For unit vectors this is the sine of the angle between them, so opposite directions count as
  // parallel too.
  return unitPair(*this, v, tol, a, b) && std::fabs(a.crossProduct(b)) <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
  AcGeVector2d a, b;
  // The distance between the two unit tips is near 0 for equal directions and 2 for opposite ones,
  // which tells these apart.
  return unitPair(*this, v, tol, a, b) && (a - b).length() <= tol.equalVector();
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
  AcGeVector2d a, b;
  return unitPair(*this, v, tol, a, b) && std::fabs(a.dotProduct(b)) <= tol.equalVector();
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
  return (*this - v).length() <= tol.equalVector();
}
