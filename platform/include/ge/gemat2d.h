#pragma once
// AcGeMatrix2d: a 3x3 matrix acting on points and vectors of the plane as
// column vectors (p' = M p); the translation is entry[0][2], entry[1][2].
#include "ge/gepnt2d.h"

class AcGeLine2d;

class AcGeMatrix2d
{
public:
  constexpr AcGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}  // the identity

  static const AcGeMatrix2d kIdentity;

  AcGeMatrix2d& setToIdentity();

  // Products. preMultBy(L): this = L * this; postMultBy(R): this = this * R.
  AcGeMatrix2d operator*(const AcGeMatrix2d& m) const;
  AcGeMatrix2d& operator*=(const AcGeMatrix2d& m);
  AcGeMatrix2d& preMultBy(const AcGeMatrix2d& left);
  AcGeMatrix2d& postMultBy(const AcGeMatrix2d& right);
  AcGeMatrix2d& setToProduct(const AcGeMatrix2d& m1, const AcGeMatrix2d& m2);

  // Inversion. A singular matrix has no inverse: inverse() answers it
  // unchanged and invert() leaves it unchanged; the bool form answers false
  // and leaves `inv` alone. Singular means that the columns of the linear
  // part (scaled to unit length) span an area of at most `tol`.
  AcGeMatrix2d& invert();
  AcGeMatrix2d inverse() const;
  bool inverse(AcGeMatrix2d& inv, double tol) const;
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeMatrix2d& transposeIt();
  AcGeMatrix2d transpose() const;
  double det() const;

  bool operator==(const AcGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const AcGeMatrix2d& m) const { return !isEqualTo(m); }
  // Entries of the linear part and of the last row within tol.equalVector(),
  // the translations within tol.equalPoint().
  bool isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol = AcGeContext::gTol) const;

  // Shape of the linear part: columns perpendicular (and of one length).
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // The largest factor by which the matrix scales a length along an axis.
  double scale() const;

  // Coordinate systems: the columns are the axes, the last column the origin.
  AcGeMatrix2d& setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& e0, const AcGeVector2d& e1);
  void getCoordSystem(AcGePoint2d& origin, AcGeVector2d& e0, AcGeVector2d& e1) const;

  AcGeMatrix2d& setTranslation(const AcGeVector2d& v);
  AcGeVector2d translation() const;

  AcGeMatrix2d& setToTranslation(const AcGeVector2d& v);
  AcGeMatrix2d& setToRotation(double angle, const AcGePoint2d& centre = AcGePoint2d::kOrigin);
  AcGeMatrix2d& setToScaling(double factor, const AcGePoint2d& centre = AcGePoint2d::kOrigin);
  // Reflection through a point.
  AcGeMatrix2d& setToMirroring(const AcGePoint2d& pnt);
  // Reflection at a line.
  AcGeMatrix2d& setToMirroring(const AcGeLine2d& line);
  // Maps the system (fromOrigin, fromE0, fromE1) onto (toOrigin, toE0, toE1).
  AcGeMatrix2d& setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                   const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                   const AcGeVector2d& toE0, const AcGeVector2d& toE1);

  static AcGeMatrix2d translation(const AcGeVector2d& v);
  static AcGeMatrix2d rotation(double angle, const AcGePoint2d& centre = AcGePoint2d::kOrigin);
  static AcGeMatrix2d scaling(double factor, const AcGePoint2d& centre = AcGePoint2d::kOrigin);
  static AcGeMatrix2d mirroring(const AcGePoint2d& pnt);
  static AcGeMatrix2d mirroring(const AcGeLine2d& line);
  static AcGeMatrix2d alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                    const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                    const AcGeVector2d& toE0, const AcGeVector2d& toE1);

  double operator()(unsigned int row, unsigned int col) const { return entry[row][col]; }
  double& operator()(unsigned int row, unsigned int col) { return entry[row][col]; }

  double entry[3][3];
};
