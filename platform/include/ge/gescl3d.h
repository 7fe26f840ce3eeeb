#pragma once
// AcGeScale3d: scale factors along the three axes.
#include "ge/gegbl.h"

class AcGeMatrix3d;

class AcGeScale3d
{
public:
  constexpr AcGeScale3d() = default;
  constexpr explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr AcGeScale3d(double xFactor, double yFactor, double zFactor)
    : sx(xFactor), sy(yFactor), sz(zFactor)
  {
  }

  static const AcGeScale3d kIdentity;  // (1, 1, 1)

  AcGeScale3d operator*(const AcGeScale3d& s) const { return AcGeScale3d(sx * s.sx, sy * s.sy, sz * s.sz); }
  AcGeScale3d& operator*=(const AcGeScale3d& s) { sx *= s.sx; sy *= s.sy; sz *= s.sz; return *this; }
  AcGeScale3d operator*(double f) const { return AcGeScale3d(sx * f, sy * f, sz * f); }
  AcGeScale3d& operator*=(double f) { sx *= f; sy *= f; sz *= f; return *this; }
  AcGeScale3d& preMultBy(const AcGeScale3d& left) { return *this *= left; }
  AcGeScale3d& postMultBy(const AcGeScale3d& right) { return *this *= right; }
  AcGeScale3d& setToProduct(const AcGeScale3d& s1, const AcGeScale3d& s2) { return *this = s1 * s2; }
  AcGeScale3d& setToProduct(const AcGeScale3d& s, double f) { return *this = s * f; }

  // The reciprocal factors; a zero factor stays zero.
  AcGeScale3d inverse() const;
  AcGeScale3d& invert() { return *this = inverse(); }

  // All factors equal within tol.equalVector().
  bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
  bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }

  double operator[](unsigned int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
  double& operator[](unsigned int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }
  AcGeScale3d& set(double xFactor, double yFactor, double zFactor)
  {
    sx = xFactor; sy = yFactor; sz = zFactor;
    return *this;
  }

  // The scaling matrix about the origin; the lengths of a matrix's axes.
  AcGeMatrix3d& getMatrix(AcGeMatrix3d& m) const;
  AcGeScale3d& extractScale(const AcGeMatrix3d& m);
  // Divides the axes of m by their lengths (zero axes stay zero) and keeps
  // the lengths here.
  AcGeScale3d& removeScale(AcGeMatrix3d& m);
  operator AcGeMatrix3d() const;

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};

inline AcGeScale3d operator*(double f, const AcGeScale3d& s) { return s * f; }
