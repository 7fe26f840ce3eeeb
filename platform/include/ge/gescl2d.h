#pragma once
// AcGeScale2d: scale factors along the two axes.
#include "ge/gegbl.h"

class AcGeMatrix2d;

class AcGeScale2d
{
public:
  constexpr AcGeScale2d() = default;
  constexpr explicit AcGeScale2d(double factor) : sx(factor), sy(factor) {}
  constexpr AcGeScale2d(double xFactor, double yFactor) : sx(xFactor), sy(yFactor) {}

  static const AcGeScale2d kIdentity;  // (1, 1)

  AcGeScale2d operator*(const AcGeScale2d& s) const { return AcGeScale2d(sx * s.sx, sy * s.sy); }
  AcGeScale2d& operator*=(const AcGeScale2d& s) { sx *= s.sx; sy *= s.sy; return *this; }
  AcGeScale2d operator*(double f) const { return AcGeScale2d(sx * f, sy * f); }
  AcGeScale2d& operator*=(double f) { sx *= f; sy *= f; return *this; }
  AcGeScale2d& preMultBy(const AcGeScale2d& left) { return *this *= left; }
  AcGeScale2d& postMultBy(const AcGeScale2d& right) { return *this *= right; }
  AcGeScale2d& setToProduct(const AcGeScale2d& s1, const AcGeScale2d& s2) { return *this = s1 * s2; }
  AcGeScale2d& setToProduct(const AcGeScale2d& s, double f) { return *this = s * f; }

  // The reciprocal factors; a zero factor stays zero.
  AcGeScale2d inverse() const;
  AcGeScale2d& invert() { return *this = inverse(); }

  // Both factors equal within tol.equalVector().
  bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isEqualTo(const AcGeScale2d& s, const AcGeTol& tol = AcGeContext::gTol) const;
  bool operator==(const AcGeScale2d& s) const { return isEqualTo(s); }
  bool operator!=(const AcGeScale2d& s) const { return !isEqualTo(s); }

  double operator[](unsigned int i) const { return i == 0 ? sx : sy; }
  double& operator[](unsigned int i) { return i == 0 ? sx : sy; }
  AcGeScale2d& set(double xFactor, double yFactor) { sx = xFactor; sy = yFactor; return *this; }

  // The scaling matrix about the origin; the lengths of a matrix's axes.
  AcGeMatrix2d& getMatrix(AcGeMatrix2d& m) const;
  AcGeScale2d& extractScale(const AcGeMatrix2d& m);
  // Divides the axes of m by their lengths (zero axes stay zero) and keeps
  // the lengths here.
  AcGeScale2d& removeScale(AcGeMatrix2d& m);
  operator AcGeMatrix2d() const;

  double sx = 1.0;
  double sy = 1.0;
};

inline AcGeScale2d operator*(double f, const AcGeScale2d& s) { return s * f; }
