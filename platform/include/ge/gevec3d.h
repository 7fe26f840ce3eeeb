#pragma once
// AcGeVector3d: a displacement in space.
#include "ge/gegbl.h"
#include "ge/gevec2d.h"

#include <cmath>

class AcGeMatrix3d;
class AcGePlanarEnt;

class AcGeVector3d
{
public:
  constexpr AcGeVector3d() = default;
  constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // The vector of the plane with the plane components vec2d (along its axes).
  AcGeVector3d(const AcGePlanarEnt& pln, const AcGeVector2d& vec2d);

  static const AcGeVector3d kIdentity;  // the zero vector
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  // Arithmetic.
  AcGeVector3d operator+(const AcGeVector3d& v) const { return AcGeVector3d(x + v.x, y + v.y, z + v.z); }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return AcGeVector3d(x - v.x, y - v.y, z - v.z); }
  AcGeVector3d operator-() const { return AcGeVector3d(-x, -y, -z); }
  AcGeVector3d operator*(double s) const { return AcGeVector3d(x * s, y * s, z * s); }
  AcGeVector3d operator/(double s) const { return AcGeVector3d(x / s, y / s, z / s); }
  AcGeVector3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGeVector3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  AcGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  AcGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  AcGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }
  AcGeVector3d& setToSum(const AcGeVector3d& v1, const AcGeVector3d& v2);
  AcGeVector3d& setToProduct(const AcGeVector3d& v, double s);
  AcGeVector3d& setToProduct(const AcGeMatrix3d& m, const AcGeVector3d& v);

  // Transformations (the linear part of the matrix).
  AcGeVector3d& transformBy(const AcGeMatrix3d& m);
  // Turns the vector counter-clockwise about `axis` (right-hand rule).
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
  // Reflects the vector at the plane through the origin with that normal.
  AcGeVector3d& mirror(const AcGeVector3d& normalToPlane);
  AcGeVector3d& scaleBy(double s) { return *this *= s; }

  // Projections. orthoProject: the part of the vector in the plane with the
  // given normal. project: the vector moved into that plane along
  // projectDirection. Without a result (a zero normal, a direction in the
  // plane) the vector is answered unchanged and the flag tells why.
  AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;
  AcGeVector3d orthoProject(const AcGeVector3d& planeNormal, AcGe::ErrorCondition& flag,
                            const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection) const;
  AcGeVector3d project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection,
                       AcGe::ErrorCondition& flag, const AcGeTol& tol = AcGeContext::gTol) const;

  // The components along the plane's axes of the vector's projection.
  AcGeVector2d convert2d(const AcGePlanarEnt& pln) const;

  // Angles. angleTo(v): the angle between the vectors, in [0, pi].
  // angleTo(v, ref): in [0, 2pi), measured counter-clockwise about ref: it is
  // angleTo(v) when ref . (this x v) >= 0, else 2pi - angleTo(v).
  double angleTo(const AcGeVector3d& v) const;
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& refVec) const;

  // Length and direction (inline: callers ask them of every vector).
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  double lengthSqrd() const { return x * x + y * y + z * z; }
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const
  {
    AcGeVector3d v(*this);
    return v.normalize(tol);
  }
  // A vector shorter than tol.equalVector() is left unchanged, and so is one
  // with a component that is not finite: neither has a direction. A vector
  // whose length overflows (a component of 1e308) is made unit all the same.
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol)
  {
    const double len = length();
    if (len <= tol.equalVector())
      return *this;
    if (std::isfinite(len))
      return *this /= len;
    return normalizeFar();
  }
  // The same; flag is k0This for a vector too short, kDegenerateGeometry for
  // one with a component that is not finite, else kOk.
  AcGeVector3d& normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag);
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }
  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
  // A vector perpendicular to this one, by AcGeContext::gOrthoVector.
  AcGeVector3d perpVector() const;

  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const
  {
    return AcGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }

  // Directions (false when either vector is shorter than tol.equalVector()).
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  AcGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

private:
  // normalize of a vector whose length is not finite.
  AcGeVector3d& normalizeFar();
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
inline AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v);

// The matrix and its products with vectors, defined inline in gemat3d.h,
// which comes in through the point header (it needs the point first).
#include "ge/gepnt3d.h"
