#pragma once
// AcGeMatrix3d: a 4x4 matrix acting on points and vectors as column vectors
// (p' = M p); the translation is entry[0..2][3]. Vectors take only the
// linear (upper left 3x3) part.
#include "ge/gepnt3d.h"

#include <cmath>

class AcGeLine3d;
class AcGePlane;

class AcGeMatrix3d
{
public:
  constexpr AcGeMatrix3d() : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}  // the identity

  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d& setToIdentity();

  // Products. preMultBy(L): this = L * this; postMultBy(R): this = this * R.
  AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& m);
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left);
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right);
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2);

  // Inversion. A singular matrix has no inverse: inverse() answers it
  // unchanged and invert() leaves it unchanged; the bool form answers false
  // and leaves `inv` alone. Singular means that the columns (scaled to unit
  // length) of the linear part, or of the whole matrix when its last row is
  // not (0, 0, 0, 1), span a volume of at most `tol`.
  AcGeMatrix3d& invert();
  AcGeMatrix3d inverse() const;
  bool inverse(AcGeMatrix3d& inv, double tol) const;
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeMatrix3d& transposeIt();
  AcGeMatrix3d transpose() const;
  double det() const;

  bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }
  // Entries of the linear part and of the last row within tol.equalVector(),
  // the translations within tol.equalPoint().
  bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;

  // Shape of the linear part: columns perpendicular (and of one length).
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // The largest factor by which the matrix scales a length along an axis.
  double scale() const;

  // Coordinate systems: the columns are the axes, the last column the origin.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                               const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                      AcGeVector3d& zAxis) const;

  AcGeMatrix3d& setTranslation(const AcGeVector3d& v);
  AcGeVector3d translation() const;

  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
  // Counter-clockwise about `axis` (right-hand rule) through `centre`.
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                              const AcGePoint3d& centre = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(double factor, const AcGePoint3d& centre = AcGePoint3d::kOrigin);
  // Reflection through a point.
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& pnt);
  // Reflection at a plane; half-turn about a line (reflection at the line).
  AcGeMatrix3d& setToMirroring(const AcGePlane& pln);
  AcGeMatrix3d& setToMirroring(const AcGeLine3d& line);
  // Maps the system (fromOrigin, fromX, fromY, fromZ) onto (toOrigin, toX,
  // toY, toZ): fromOrigin + a fromX + b fromY + c fromZ goes to toOrigin +
  // a toX + b toY + c toZ. A degenerate "from" system gives the identity.
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                   const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                   const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  // The plane system of a normal by the arbitrary-axis rule of the DXF
  // format (x axis plat::arbitraryXAxis, y = normal x x, z = unit normal),
  // at the origin. worldToPlane is its inverse.
  AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
  AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
  // The same for a plane: its origin, its u axis made unit, its normal, and
  // y = normal x u.
  AcGeMatrix3d& setToWorldToPlane(const AcGePlane& plane);
  AcGeMatrix3d& setToPlaneToWorld(const AcGePlane& plane);

  static AcGeMatrix3d translation(const AcGeVector3d& v);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& centre = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double factor, const AcGePoint3d& centre = AcGePoint3d::kOrigin);
  static AcGeMatrix3d mirroring(const AcGePoint3d& pnt);
  static AcGeMatrix3d mirroring(const AcGePlane& pln);
  static AcGeMatrix3d mirroring(const AcGeLine3d& line);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                    const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  static AcGeMatrix3d worldToPlane(const AcGePlane& plane);
  static AcGeMatrix3d planeToWorld(const AcGePlane& plane);

  double operator()(unsigned int row, unsigned int col) const { return entry[row][col]; }
  double& operator()(unsigned int row, unsigned int col) { return entry[row][col]; }

  double entry[4][4];
};

namespace plat::ge {
// The product of a point that has a coordinate that is not finite: a
// coordinate the matrix does not take into a row (its entry 0) adds
// nothing to it, so that a NaN in one coordinate leaves the others as the
// matrix makes them (a plane's identity keeps them as they were).
AcGePoint3d productOfNotFinite(const AcGeMatrix3d& m, const AcGePoint3d& p);
AcGeVector3d productOfNotFinite(const AcGeMatrix3d& m, const AcGeVector3d& v);
}  // namespace plat::ge

// Products with points and vectors, kept here so that they inline into their
// callers. A point's product is divided by its w unless w is 0 or 1; a
// vector takes only the linear part.
inline AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p)
{
  if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)))
    return plat::ge::productOfNotFinite(m, p);
  const auto& e = m.entry;
  double xx = e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3];
  double yy = e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3];
  double zz = e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3];
  const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
  if (w != 1.0 && w != 0.0) {
    xx /= w;
    yy /= w;
    zz /= w;
  }
  return AcGePoint3d(xx, yy, zz);
}

inline AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
  if (!(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)))
    return plat::ge::productOfNotFinite(m, v);
  const auto& e = m.entry;
  return AcGeVector3d(e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z,
                      e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
                      e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z);
}
