/*
 * Points and displacements are separate types: subtracting two points gives a vector, while adding
 * or subtracting a vector gives another point. The compound operators and set change the point in
 * place and return it, so calls can be chained. Equality is measured by distance, so == and !=
 * depend on the global tolerance and not on exact coordinates.
 */
#pragma once
// AcGePoint2d: a position in the plane.
#include "ge/gevec2d.h"

class AcGeMatrix2d;
class AcGeLine2d;

class AcGePoint2d
{
public:
  constexpr AcGePoint2d() = default;
  constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGePoint2d kOrigin;

  // Arithmetic.
  AcGePoint2d operator+(const AcGeVector2d& v) const { return AcGePoint2d(x + v.x, y + v.y); }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return AcGePoint2d(x - v.x, y - v.y); }
  AcGeVector2d operator-(const AcGePoint2d& p) const { return AcGeVector2d(x - p.x, y - p.y); }
  AcGePoint2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGePoint2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  AcGePoint2d operator*(double s) const { return AcGePoint2d(x * s, y * s); }
  AcGePoint2d operator/(double s) const { return AcGePoint2d(x / s, y / s); }
  AcGePoint2d& operator*=(double s) { x *= s; y *= s; return *this; }
  AcGePoint2d& operator/=(double s) { x /= s; y /= s; return *this; }
  AcGePoint2d& setToSum(const AcGePoint2d& p, const AcGeVector2d& v);
  AcGePoint2d& setToProduct(const AcGeMatrix2d& m, const AcGePoint2d& p);
  AcGeVector2d asVector() const { return AcGeVector2d(x, y); }

  // Transformations.
  AcGePoint2d& transformBy(const AcGeMatrix2d& m);
  AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = AcGePoint2d::kOrigin);
  AcGePoint2d& scaleBy(double factor, const AcGePoint2d& wrtPoint = AcGePoint2d::kOrigin);
  // Reflection at the line.
  AcGePoint2d& mirror(const AcGeLine2d& line);

  double distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const
  {
    // The bound is inclusive, and closeness does not carry over: with equalPoint at 1e-10, points
    // at x = 0, 0.8e-10 and 1.6e-10 equal their neighbours, yet the first and last differ. A NaN
    // coordinate makes a point unequal even to itself.
    return distanceTo(p) <= tol.equalPoint();
  }
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }

  // The index is not range-checked: 0 selects x and every other value, such as 2, selects y.
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  AcGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  double x = 0.0;
  double y = 0.0;
};

inline AcGePoint2d operator*(double s, const AcGePoint2d& p) { return p * s; }
AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p);
