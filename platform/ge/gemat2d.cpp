/*
 * Builds, combines, inverts and classifies 3 x 3 matrices that act on 2D points as columns: the
 * upper left 2 x 2 block is the linear part, column 2 the translation, and row 2 is 0 0 1 for an
 * affine matrix. The setTo methods overwrite the matrix in place, and the static makers run them
 * on a fresh one. Inversion and the singularity test hold the same measure, volumeRatio, against
 * their tolerance.
 */
#include "ge/gemat2d.h"

#include "ge/geline2d.h"
#include "gelinalg.h"

#include <cmath>

const AcGeMatrix2d AcGeMatrix2d::kIdentity;

namespace {

using plat::ge::columnVolumeRatio;
using plat::ge::det2;

// The comparison is exact: a last row that is off by rounding takes the full 3 x 3 path in
// volumeRatio, inverse and det.
bool isAffine(const AcGeMatrix2d& m)
{
  return m.entry[2][0] == 0.0 && m.entry[2][1] == 0.0 && m.entry[2][2] == 1.0;
}

double det3of(const AcGeMatrix2d& m)
{
  return plat::ge::det3(m.entry);
}

// The ratio does not depend on scale: a uniform scaling by 0.001 has determinant 1e-6 and column
// lengths 0.001, so it answers 1. An affine matrix leaves its translation out, as that would
// lengthen a column: with unit axes and a translation of (1000, 0) the 3 x 3 ratio would be about
// 0.001.
double volumeRatio(const AcGeMatrix2d& m)
{
  if (isAffine(m)) {
    const double l[2][2] = {{m.entry[0][0], m.entry[0][1]}, {m.entry[1][0], m.entry[1][1]}};
    return columnVolumeRatio<2>(l, det2(l[0][0], l[0][1], l[1][0], l[1][1]));
  }
  return columnVolumeRatio<3>(m.entry, det3of(m));
}

bool allFinite(const AcGeMatrix2d& m)
{
  for (const auto& row : m.entry)
    for (double v : row)
      if (!std::isfinite(v))
        return false;
  return true;
}

}  // namespace

AcGeMatrix2d& AcGeMatrix2d::setToIdentity()
{
  return *this = AcGeMatrix2d();
}

AcGeMatrix2d AcGeMatrix2d::operator*(const AcGeMatrix2d& m) const
{
  AcGeMatrix2d r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.entry[i][j] = entry[i][0] * m.entry[0][j] + entry[i][1] * m.entry[1][j] + entry[i][2] * m.entry[2][j];
  return r;
}

AcGeMatrix2d& AcGeMatrix2d::operator*=(const AcGeMatrix2d& m)
{
  return *this = *this * m;
}

AcGeMatrix2d& AcGeMatrix2d::preMultBy(const AcGeMatrix2d& left)
{
  // The right factor acts on a point first, so left is applied after what the matrix already does.
  return *this = left * *this;
}

AcGeMatrix2d& AcGeMatrix2d::postMultBy(const AcGeMatrix2d& right)
{
  return *this = *this * right;
}

AcGeMatrix2d& AcGeMatrix2d::setToProduct(const AcGeMatrix2d& m1, const AcGeMatrix2d& m2)
{
  return *this = m1 * m2;
}

bool AcGeMatrix2d::inverse(AcGeMatrix2d& inv, double tol) const
{
  if (!(volumeRatio(*this) > tol))
    return false;
  AcGeMatrix2d r;
  if (isAffine(*this)) {
    const double l[2][2] = {{entry[0][0], entry[0][1]}, {entry[1][0], entry[1][1]}};
    double li[2][2];
    if (!plat::ge::gaussJordanInverse<2>(l, li))
      return false;
    for (int i = 0; i < 2; ++i) {
      r.entry[i][0] = li[i][0];
      r.entry[i][1] = li[i][1];
      // Undoing a scaling and shift turns the shift through the inverted linear part: scaling by 2
      // with translation (6, 0) gives the factor 0.5 and the translation -(0.5 * 6) = -3.
      r.entry[i][2] = -(li[i][0] * entry[0][2] + li[i][1] * entry[1][2]);
    }
  } else if (!plat::ge::gaussJordanInverse<3>(entry, r.entry)) {
    return false;
  }
  if (!allFinite(r))
    return false;
  // Written only after the checks have passed: on failure inv keeps its value, and inv may be this
  // very matrix, as it is in invert().
  inv = r;
  return true;
}

AcGeMatrix2d AcGeMatrix2d::inverse() const
{
  // Starting from a copy makes a singular matrix answer itself unchanged.
  AcGeMatrix2d r(*this);
  inverse(r, AcGeContext::gTol.equalVector());
  return r;
}

AcGeMatrix2d& AcGeMatrix2d::invert()
{
  inverse(*this, AcGeContext::gTol.equalVector());
  return *this;
}

bool AcGeMatrix2d::isSingular(const AcGeTol& tol) const
{
  return !(volumeRatio(*this) > tol.equalVector());
}

AcGeMatrix2d& AcGeMatrix2d::transposeIt()
{
  // Only the pairs above the diagonal are visited; visiting both halves would swap each pair back.
  // A translation moves into the last row, so the result is then no longer affine.
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      const double t = entry[i][j];
      entry[i][j] = entry[j][i];
      entry[j][i] = t;
    }
  return *this;
}

AcGeMatrix2d AcGeMatrix2d::transpose() const
{
  AcGeMatrix2d r(*this);
  return r.transposeIt();
}

double AcGeMatrix2d::det() const
{
  if (isAffine(*this))
    return det2(entry[0][0], entry[0][1], entry[1][0], entry[1][1]);
  return det3of(*this);
}

bool AcGeMatrix2d::isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol) const
{
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      if (!(std::fabs(entry[i][j] - m.entry[i][j]) <= tol.equalVector()))
        return false;
  if (!(std::fabs(entry[2][2] - m.entry[2][2]) <= tol.equalVector()))
    return false;
  // The translation is compared as a distance between points, hence with equalPoint instead of
  // equalVector.
  return (translation() - m.translation()).length() <= tol.equalPoint();
}

bool AcGeMatrix2d::isScaledOrtho(const AcGeTol& tol) const
{
  const double ev = tol.equalVector();
  if (!(std::fabs(entry[2][0]) <= ev && std::fabs(entry[2][1]) <= ev && std::fabs(entry[2][2] - 1.0) <= ev))
    return false;
  const AcGeVector2d c0(entry[0][0], entry[1][0]);
  const AcGeVector2d c1(entry[0][1], entry[1][1]);
  return c0.isPerpendicularTo(c1, tol);
}

bool AcGeMatrix2d::isUniScaledOrtho(const AcGeTol& tol) const
{
  if (!isScaledOrtho(tol))
    return false;
  const double l0 = AcGeVector2d(entry[0][0], entry[1][0]).length();
  const double l1 = AcGeVector2d(entry[0][1], entry[1][1]).length();
  // The limit grows with the longer axis: at a tolerance of 0.01, lengths 100 and 100.5 pass (0.5
  // against 1.005), while 1 and 1.5 do not.
  return std::fabs(l0 - l1) <= tol.equalVector() * std::fmax(l0, l1);
}

double AcGeMatrix2d::scale() const
{
  return std::fmax(AcGeVector2d(entry[0][0], entry[1][0]).length(), AcGeVector2d(entry[0][1], entry[1][1]).length());
}

AcGeMatrix2d& AcGeMatrix2d::setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& e0, const AcGeVector2d& e1)
{
  entry[0][0] = e0.x;
  entry[1][0] = e0.y;
  entry[0][1] = e1.x;
  entry[1][1] = e1.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  entry[2][0] = entry[2][1] = 0.0;
  entry[2][2] = 1.0;
  return *this;
}

void AcGeMatrix2d::getCoordSystem(AcGePoint2d& origin, AcGeVector2d& e0, AcGeVector2d& e1) const
{
  e0.set(entry[0][0], entry[1][0]);
  e1.set(entry[0][1], entry[1][1]);
  origin.set(entry[0][2], entry[1][2]);
}

AcGeMatrix2d& AcGeMatrix2d::setTranslation(const AcGeVector2d& v)
{
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

AcGeVector2d AcGeMatrix2d::translation() const
{
  return AcGeVector2d(entry[0][2], entry[1][2]);
}

AcGeMatrix2d& AcGeMatrix2d::setToTranslation(const AcGeVector2d& v)
{
  setToIdentity();
  return setTranslation(v);
}

AcGeMatrix2d& AcGeMatrix2d::setToRotation(double angle, const AcGePoint2d& centre)
{
  setToIdentity();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  // The offset is centre minus its turned image, which keeps centre in place. For a quarter turn
  // about (1, 0) it is (1, -1), bringing the turned point (0, 1) back to (1, 0).
  entry[0][2] = centre.x - (c * centre.x - s * centre.y);
  entry[1][2] = centre.y - (s * centre.x + c * centre.y);
  return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToScaling(double factor, const AcGePoint2d& centre)
{
  setToIdentity();
  entry[0][0] = entry[1][1] = factor;
  entry[0][2] = centre.x - factor * centre.x;
  entry[1][2] = centre.y - factor * centre.y;
  return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGePoint2d& pnt)
{
  setToIdentity();
  entry[0][0] = entry[1][1] = -1.0;
  entry[0][2] = 2.0 * pnt.x;
  entry[1][2] = 2.0 * pnt.y;
  return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGeLine2d& line)
{
  const AcGeVector2d d = line.direction();
  const AcGePoint2d p = line.pointOnLine();
  if (d.isZeroLength(AcGeTol()))
    return setToMirroring(p);
  // The formula needs d to be of unit length; d = (1, 0) gives the diagonal 1, -1, which flips y
  // alone.
  setToIdentity();
  // 2 d d^T - I, keeping the line's points in place.
  entry[0][0] = 2.0 * d.x * d.x - 1.0;
  entry[0][1] = 2.0 * d.x * d.y;
  entry[1][0] = entry[0][1];
  entry[1][1] = 2.0 * d.y * d.y - 1.0;
  entry[0][2] = p.x - (entry[0][0] * p.x + entry[0][1] * p.y);
  entry[1][2] = p.y - (entry[1][0] * p.x + entry[1][1] * p.y);
  return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                               const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                               const AcGeVector2d& toE0, const AcGeVector2d& toE1)
{
  AcGeMatrix2d from, fromInv, to;
  from.setCoordSystem(fromOrigin, fromE0, fromE1);
  to.setCoordSystem(toOrigin, toE0, toE1);
  if (!from.inverse(fromInv, AcGeContext::gTol.equalVector()))
    return setToIdentity();
  // fromInv acts first and gives a point's coordinates in the from system, which to then lays out
  // again. With equal unit axes and origins (1, 0) and (5, 0), the point (2, 0) has coordinates
  // (1, 0) and lands on (6, 0).
  return setToProduct(to, fromInv);
}

AcGeMatrix2d AcGeMatrix2d::translation(const AcGeVector2d& v)
{
  return AcGeMatrix2d().setToTranslation(v);
}

AcGeMatrix2d AcGeMatrix2d::rotation(double angle, const AcGePoint2d& centre)
{
  return AcGeMatrix2d().setToRotation(angle, centre);
}

AcGeMatrix2d AcGeMatrix2d::scaling(double factor, const AcGePoint2d& centre)
{
  return AcGeMatrix2d().setToScaling(factor, centre);
}

AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGePoint2d& pnt)
{
  return AcGeMatrix2d().setToMirroring(pnt);
}

AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGeLine2d& line)
{
  return AcGeMatrix2d().setToMirroring(line);
}

AcGeMatrix2d AcGeMatrix2d::alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                         const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                         const AcGeVector2d& toE0, const AcGeVector2d& toE1)
{
  return AcGeMatrix2d().setToAlignCoordSys(fromOrigin, fromE0, fromE1, toOrigin, toE0, toE1);
}
