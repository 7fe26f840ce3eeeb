#pragma once
// AcGeVector2d: a displacement in the plane.
#include "ge/gegbl.h"

#include <cmath>

class AcGeMatrix2d;

class AcGeVector2d
{
public:
  constexpr AcGeVector2d() = default;
  constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGeVector2d kIdentity;  // the zero vector
  static const AcGeVector2d kXAxis;
  static const AcGeVector2d kYAxis;

  // Arithmetic.
  AcGeVector2d operator+(const AcGeVector2d& v) const { return AcGeVector2d(x + v.x, y + v.y); }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return AcGeVector2d(x - v.x, y - v.y); }
  AcGeVector2d operator-() const { return AcGeVector2d(-x, -y); }
  AcGeVector2d operator*(double s) const { return AcGeVector2d(x * s, y * s); }
  AcGeVector2d operator/(double s) const { return AcGeVector2d(x / s, y / s); }
  AcGeVector2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGeVector2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  AcGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  AcGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
  AcGeVector2d& negate() { x = -x; y = -y; return *this; }
  AcGeVector2d& setToSum(const AcGeVector2d& v1, const AcGeVector2d& v2);
  AcGeVector2d& setToProduct(const AcGeVector2d& v, double s);
  AcGeVector2d& setToProduct(const AcGeMatrix2d& m, const AcGeVector2d& v);

  // Transformations (the linear part of the matrix).
  AcGeVector2d& transformBy(const AcGeMatrix2d& m);
  AcGeVector2d& rotateBy(double angle);
  // Reflects the vector at the line through the origin with direction `line`.
  AcGeVector2d& mirror(const AcGeVector2d& line);
  AcGeVector2d& scaleBy(double s) { return *this *= s; }

  // Angles. angle(): from the X axis, counter-clockwise, in [0, 2pi).
  // angleTo(v): from this vector to v, counter-clockwise, in [0, 2pi).
  double angle() const;
  double angleTo(const AcGeVector2d& v) const;

  // Length and direction.
  double length() const { return std::sqrt(x * x + y * y); }
  double lengthSqrd() const { return x * x + y * y; }
  AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  // As AcGeVector3d::normalize: a vector shorter than tol.equalVector() or
  // with a component that is not finite is left unchanged; one whose length
  // overflows is made unit all the same.
  AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  AcGeVector2d& normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag);
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  // The vector turned by +pi/2.
  AcGeVector2d perpVector() const { return AcGeVector2d(-y, x); }

  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z component of the 3D cross product.
  double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }

  // Directions (false when either vector is shorter than tol.equalVector()).
  bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }

  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  AcGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  double x = 0.0;
  double y = 0.0;
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }
AcGeVector2d operator*(const AcGeMatrix2d& m, const AcGeVector2d& v);
