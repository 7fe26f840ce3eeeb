/*
 * Builds, combines, inverts and classifies 4 x 4 matrices that act on 3D points as columns, with
 * the axes in columns 0 to 2, the translation in column 3 and 0 0 0 1 as the last row of an affine
 * matrix. The setTo methods overwrite the matrix in place, and the static makers run them on a
 * fresh one. Plane systems are made orthonormal, so that their inverse comes from a transpose
 * without elimination. The products at the end apply a matrix row by row, leaving out zero
 * entries.
 */
#include "ge/gemat3d.h"

#include "ge/geline3d.h"
#include "ge/geplane.h"
#include "gelinalg.h"
#include "worldnormal.h"

#include <cmath>

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

namespace {

using plat::ge::columnVolumeRatio;
using plat::ge::det3;
using plat::ge::det4;

// Exact on purpose of the shortcuts that follow from it: they drop the last row altogether, so it
// must be 0 0 0 1 to the bit. The shape questions use affine below, which allows a tolerance.
bool isAffine(const AcGeMatrix3d& m)
{
  return m.entry[3][0] == 0.0 && m.entry[3][1] == 0.0 && m.entry[3][2] == 0.0 && m.entry[3][3] == 1.0;
}

void linearPart(const AcGeMatrix3d& m, double (&l)[3][3])
{
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      l[i][j] = m.entry[i][j];
}

// The column-volume ratio that decides singularity (see the header).
double volumeRatio(const AcGeMatrix3d& m)
{
  // The translation takes no part here: it would lengthen column 3 and make a matrix look more
  // singular the farther it moves things.
  if (isAffine(m)) {
    double l[3][3];
    linearPart(m, l);
    return columnVolumeRatio<3>(l, det3(l));
  }
  return columnVolumeRatio<4>(m.entry, det4(m.entry));
}

bool allFinite(const AcGeMatrix3d& m)
{
  for (const auto& row : m.entry)
    for (double v : row)
      if (!std::isfinite(v))
        return false;
  return true;
}

}  // namespace

AcGeMatrix3d& AcGeMatrix3d::setToIdentity()
{
  return *this = AcGeMatrix3d();
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const
{
  // The result is gathered in r because the callers assign it back to one of the factors.
  AcGeMatrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.entry[i][j] = entry[i][0] * m.entry[0][j] + entry[i][1] * m.entry[1][j] + entry[i][2] * m.entry[2][j]
                      + entry[i][3] * m.entry[3][j];
  return r;
}

AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& m)
{
  return *this = *this * m;
}

AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left)
{
  return *this = left * *this;
}

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right)
{
  return *this = *this * right;
}

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2)
{
  return *this = m1 * m2;
}

bool AcGeMatrix3d::inverse(AcGeMatrix3d& inv, double tol) const
{
  // The negated form also refuses a tolerance that is not a number.
  if (!(volumeRatio(*this) > tol))
    return false;
  AcGeMatrix3d r;
  if (isAffine(*this)) {
    double l[3][3], li[3][3];
    linearPart(*this, l);
    if (!plat::ge::gaussJordanInverse<3>(l, li))
      return false;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j)
        r.entry[i][j] = li[i][j];
      // The new translation is the old one taken through the inverted linear part and negated:
      // scaling by 4 with an x shift of 8 inverts to 0.25 and -2. The last row of r stays that of
      // the identity.
      r.entry[i][3] = -(li[i][0] * entry[0][3] + li[i][1] * entry[1][3] + li[i][2] * entry[2][3]);
    }
  } else if (!plat::ge::gaussJordanInverse<4>(entry, r.entry)) {
    return false;
  }
  if (!allFinite(r))
    return false;
  // inv is touched only on success, so inverse() can preset it with a copy and invert() can pass
  // the matrix itself.
  inv = r;
  return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const
{
  AcGeMatrix3d r(*this);
  inverse(r, AcGeContext::gTol.equalVector());
  return r;
}

AcGeMatrix3d& AcGeMatrix3d::invert()
{
  // The answer is dropped: a singular matrix stays as it was, and a caller who must know asks
  // isSingular or the two-argument inverse.
  inverse(*this, AcGeContext::gTol.equalVector());
  return *this;
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const
{
  return !(volumeRatio(*this) > tol.equalVector());
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt()
{
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      const double t = entry[i][j];
      entry[i][j] = entry[j][i];
      entry[j][i] = t;
    }
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const
{
  AcGeMatrix3d r(*this);
  return r.transposeIt();
}

double AcGeMatrix3d::det() const
{
  if (isAffine(*this)) {
    double l[3][3];
    linearPart(*this, l);
    return det3(l);
  }
  return det4(entry);
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const
{
  // Columns 0 to 2 are checked over all four rows, which takes in the last row too; column 3 is
  // left for the two tests below. Each test is written so that a difference that is not a number
  // counts as unequal.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(std::fabs(entry[i][j] - m.entry[i][j]) <= tol.equalVector()))
        return false;
  if (!(std::fabs(entry[3][3] - m.entry[3][3]) <= tol.equalVector()))
    return false;
  return (translation() - m.translation()).length() <= tol.equalPoint();
}

namespace {

// The axes of a matrix (its linear part's columns) and their lengths,
// each worked out once for the questions about its shape.
struct Axes {
  explicit Axes(const AcGeMatrix3d& m)
  {
    AcGePoint3d o;
    m.getCoordSystem(o, c[0], c[1], c[2]);
    for (int i = 0; i < 3; ++i)
      length[i] = c[i].length();
  }

  // Whether every two are perpendicular, as isPerpendicularTo answers it:
  // false for an axis shorter than the tolerance, else the dot product of
  // the unit axes within it.
  bool perpendicular(const AcGeTol& tol) const
  {
    // unitAlong takes the lengths worked out in the constructor and still finds a direction for an
    // axis whose length has overflowed to infinity.
    AcGeVector3d unit[3];
    for (int i = 0; i < 3; ++i)
      if (!plat::ge::unitAlong<3>(c[i], length[i], tol.equalVector(), unit[i]))
        return false;
    // Measured on unit axes, the tolerance bounds the angle whatever the scale: (1000, 0, 0) and
    // (1, 1000, 0) have the dot product 1000, but about 0.001 once made unit.
    return std::fabs(unit[0].dotProduct(unit[1])) <= tol.equalVector() &&
           std::fabs(unit[0].dotProduct(unit[2])) <= tol.equalVector() &&
           std::fabs(unit[1].dotProduct(unit[2])) <= tol.equalVector();
  }

  AcGeVector3d c[3];
  double length[3];
};

bool affine(const double (&entry)[4][4], const AcGeTol& tol)
{
  const double ev = tol.equalVector();
  return std::fabs(entry[3][0]) <= ev && std::fabs(entry[3][1]) <= ev && std::fabs(entry[3][2]) <= ev &&
         std::fabs(entry[3][3] - 1.0) <= ev;
}

}  // namespace

bool AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const
{
  return affine(entry, tol) && Axes(*this).perpendicular(tol);
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const
{
  if (!affine(entry, tol))
    return false;
  const Axes axes(*this);
  if (!axes.perpendicular(tol))
    return false;
  const double l0 = axes.length[0], l1 = axes.length[1], l2 = axes.length[2];
  const double big = std::fmax(l0, std::fmax(l1, l2));
  // Relative to the longest axis, so that a large uniform scale is not refused for its rounding.
  const double limit = tol.equalVector() * big;
  return std::fabs(l0 - l1) <= limit && std::fabs(l0 - l2) <= limit && std::fabs(l1 - l2) <= limit;
}

double AcGeMatrix3d::scale() const
{
  AcGePoint3d o;
  AcGeVector3d c[3];
  getCoordSystem(o, c[0], c[1], c[2]);
  return std::fmax(c[0].length(), std::fmax(c[1].length(), c[2].length()));
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis)
{
  // Axes go in as columns, so the matrix takes (1, 0, 0) to origin + xAxis. They are stored as
  // given, neither made unit nor made perpendicular.
  for (int i = 0; i < 3; ++i) {
    entry[i][0] = xAxis[i];
    entry[i][1] = yAxis[i];
    entry[i][2] = zAxis[i];
    entry[i][3] = origin[i];
  }
  entry[3][0] = entry[3][1] = entry[3][2] = 0.0;
  entry[3][3] = 1.0;
  return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const
{
  for (int i = 0; i < 3; ++i) {
    xAxis[i] = entry[i][0];
    yAxis[i] = entry[i][1];
    zAxis[i] = entry[i][2];
    origin[i] = entry[i][3];
  }
}

AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& v)
{
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

AcGeVector3d AcGeMatrix3d::translation() const
{
  return AcGeVector3d(entry[0][3], entry[1][3], entry[2][3]);
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v)
{
  setToIdentity();
  return setTranslation(v);
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& centre)
{
  // The identity comes first because rotationPart fills only the 3 x 3 part; for an axis it
  // refuses, the identity is the answer.
  setToIdentity();
  if (!plat::ge::rotationPart(angle, axis, entry))
    return *this;
  // The translation is centre minus its turned image, so it must be worked out after the 3 x 3
  // part is in place.
  for (int i = 0; i < 3; ++i)
    entry[i][3] = centre[i] - (entry[i][0] * centre.x + entry[i][1] * centre.y + entry[i][2] * centre.z);
  return *this;
}

bool plat::ge::rotationPart(double angle, const AcGeVector3d& axis, double (&e)[4][4])
{
  const double len = axis.length();
  if (!(len > 0.0) || !std::isfinite(len))
    return false;
  const AcGeVector3d u = axis / len;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1.0 - c;
  // The products with t keep what lies along u, c scales what lies across it and s adds the
  // sideways turn. For u = (0, 0, 1) and a quarter turn, t = 1, c = 0 and s = 1 give e[0][1] = -1
  // and e[1][0] = 1, so x goes to y, while e[2][2] = 1 leaves z alone.
  e[0][0] = t * u.x * u.x + c;
  e[0][1] = t * u.x * u.y - s * u.z;
  e[0][2] = t * u.x * u.z + s * u.y;
  e[1][0] = t * u.x * u.y + s * u.z;
  e[1][1] = t * u.y * u.y + c;
  e[1][2] = t * u.y * u.z - s * u.x;
  e[2][0] = t * u.x * u.z - s * u.y;
  e[2][1] = t * u.y * u.z + s * u.x;
  e[2][2] = t * u.z * u.z + c;
  return true;
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double factor, const AcGePoint3d& centre)
{
  setToIdentity();
  for (int i = 0; i < 3; ++i) {
    entry[i][i] = factor;
    // Leaves centre fixed: factor 3 about x = 2 gives the shift -4, and 3 * 2 - 4 is 2 again.
    entry[i][3] = centre[i] - factor * centre[i];
  }
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& pnt)
{
  // Three negated axes make the determinant -1, so this mirroring changes handedness, unlike its
  // 2D counterpart, which is a half turn.
  setToIdentity();
  for (int i = 0; i < 3; ++i) {
    entry[i][i] = -1.0;
    entry[i][3] = 2.0 * pnt[i];
  }
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& pln)
{
  setToIdentity();
  const AcGeVector3d n = pln.normal();
  if (n.isZeroLength(AcGeTol()))
    return *this;
  // I - 2 n n^T, keeping the plane's points in place.
  const double h = 2.0 * n.dotProduct(pln.pointOnPlane().asVector());
  // n must be of unit length for this to be a reflection. For the plane z = 5 with n = (0, 0, 1),
  // h is 10, the z row becomes -1 with translation 10, and z = 7 goes to 3. Turning n round
  // changes nothing, as it enters twice in each term.
  for (unsigned i = 0; i < 3; ++i) {
    for (unsigned j = 0; j < 3; ++j)
      entry[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * n[i] * n[j];
    entry[i][3] = h * n[i];
  }
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line)
{
  const AcGeVector3d d = line.direction();
  const AcGePoint3d p = line.pointOnLine();
  if (d.isZeroLength(AcGeTol()))
    return setToMirroring(p);
  setToIdentity();
  // 2 d d^T - I, keeping the line's points in place.
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j)
      entry[i][j] = 2.0 * d[i] * d[j] - (i == j ? 1.0 : 0.0);
  // In 3D this is a half turn about the line: along the z axis the diagonal is -1, -1, 1. The
  // shift puts p, and with it the whole line, back in place.
  for (unsigned i = 0; i < 3; ++i)
    entry[i][3] = p[i] - (entry[i][0] * p.x + entry[i][1] * p.y + entry[i][2] * p.z);
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis)
{
  AcGeMatrix3d from, fromInv, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  // Dependent from axes give a point no unique coordinates, so nothing can be aligned and the
  // identity is set.
  if (!from.inverse(fromInv, AcGeContext::gTol.equalVector()))
    return setToIdentity();
  return setToProduct(to, fromInv);
}

namespace {

// Makes the right-handed orthonormal system at the world origin whose z axis is the normal. The
// normal may have any finite length above zero; otherwise the identity is set.
AcGeMatrix3d& planeSystem(AcGeMatrix3d& m, const AcGeVector3d& normal)
{
  const double len = normal.length();
  if (!(len > 0.0) || !std::isfinite(len))
    return m.setToIdentity();
  const AcGeVector3d z = normal / len;
  AcGeVector3d x;
  plat::arbitraryXAxis(z, x);
  AcGeVector3d y = z.crossProduct(x);
  // Takes out the rounding left by the cross product, since the inverse by transpose counts on
  // unit axes.
  y /= y.length();
  return m.setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
}

}  // namespace

bool plat::isWorldNormal(const AcGeVector3d& normal)
{
  return plat::ge::worldNormal(normal);
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal)
{
  // Most entities lie in the world plane: its system is made once, by the
  // same steps as any other (its axes carry signed zeros).
  if (plat::ge::worldNormal(normal)) {
    static const AcGeMatrix3d world = [] {
      AcGeMatrix3d m;
      // planeSystem answers a reference to m, but the lambda's deduced return type is a value, so
      // the matrix is copied before m goes away.
      return planeSystem(m, AcGeVector3d::kZAxis);
    }();
    return *this = world;
  }
  return planeSystem(*this, normal);
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal)
{
  // The plane system is orthonormal: its inverse is its transpose.
  setToPlaneToWorld(normal);
  // There is no translation to handle, the system's origin being the world's, so the transpose
  // leaves the last row at 0 0 0 1.
  return transposeIt();
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane)
{
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  const AcGeVector3d z = plane.normal();
  const double len = u.length();
  // Without a usable x axis or normal only the shift to the plane's origin is kept, with the
  // world's axes.
  if (!(len > 0.0) || z.isZeroLength(AcGeTol()))
    return setToTranslation(origin.asVector());
  const AcGeVector3d x = u / len;
  // y is built from z and x instead of v, so the system stays right-handed and perpendicular even
  // where the plane's u and v are scaled or skew.
  AcGeVector3d y = z.crossProduct(x);
  y /= y.length();
  return setCoordSystem(origin, x, y, z);
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane)
{
  // The inverse of an orthonormal system: transposed axes, turned origin.
  setToPlaneToWorld(plane);
  const AcGeVector3d t = translation();
  // The translation is saved and cleared before the transpose, which would otherwise carry it into
  // the last row and make the matrix perspective.
  setTranslation(AcGeVector3d::kIdentity);
  transposeIt();
  // Here the matrix already holds the transposed axes, so the old origin is expressed in the
  // plane's directions and negated. With the world's axes and origin (1, 2, 3) this is (-1, -2,
  // -3).
  return setTranslation(-(*this * t));
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v)
{
  return AcGeMatrix3d().setToTranslation(v);
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& centre)
{
  return AcGeMatrix3d().setToRotation(angle, axis, centre);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double factor, const AcGePoint3d& centre)
{
  return AcGeMatrix3d().setToScaling(factor, centre);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& pnt)
{
  return AcGeMatrix3d().setToMirroring(pnt);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& pln)
{
  return AcGeMatrix3d().setToMirroring(pln);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line)
{
  return AcGeMatrix3d().setToMirroring(line);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane)
{
  return AcGeMatrix3d().setToWorldToPlane(plane);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane)
{
  return AcGeMatrix3d().setToPlaneToWorld(plane);
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis)
{
  return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis,
                                           toZAxis);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal)
{
  return AcGeMatrix3d().setToWorldToPlane(normal);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal)
{
  return AcGeMatrix3d().setToPlaneToWorld(normal);
}

namespace plat::ge {
namespace {
// The sum of a row's terms, a term whose entry is 0 left out.
double rowOf(const double (&row)[4], double x, double y, double z, double translation)
{
  // Zero times infinity is not a number and would spoil the whole sum. With the row 1 0 0,
  // translation 5 and the point (2, infinity, 0), the sum is 7.
  double sum = translation;
  const double coords[3] = {x, y, z};
  for (int i = 0; i < 3; ++i)
    if (row[i] != 0.0)
      sum += row[i] * coords[i];
  return sum;
}
}  // namespace

AcGePoint3d productOfNotFinite(const AcGeMatrix3d& m, const AcGePoint3d& p)
{
  const auto& e = m.entry;
  double xx = rowOf(e[0], p.x, p.y, p.z, e[0][3]);
  double yy = rowOf(e[1], p.x, p.y, p.z, e[1][3]);
  double zz = rowOf(e[2], p.x, p.y, p.z, e[2][3]);
  // For an affine matrix the three zero entries are left out, so w is exactly 1 even when p has
  // infinite coordinates.
  const double w = rowOf(e[3], p.x, p.y, p.z, e[3][3]);
  // A w of 0 has no finite point to divide down to, so the coordinates stay undivided. With w = 2,
  // (4, 6, 8) becomes (2, 3, 4).
  if (w != 1.0 && w != 0.0) {
    xx /= w;
    yy /= w;
    zz /= w;
  }
  return AcGePoint3d(xx, yy, zz);
}

AcGeVector3d productOfNotFinite(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
  const auto& e = m.entry;
  // A vector is a difference of points: it takes neither the translation nor a division by w.
  return AcGeVector3d(rowOf(e[0], v.x, v.y, v.z, 0.0), rowOf(e[1], v.x, v.y, v.z, 0.0),
                      rowOf(e[2], v.x, v.y, v.z, 0.0));
}
}  // namespace plat::ge
