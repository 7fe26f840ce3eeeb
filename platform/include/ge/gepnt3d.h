#pragma once
// AcGePoint3d: a position in space.
#include "ge/gepnt2d.h"
#include "ge/gevec3d.h"

class AcGeMatrix3d;
class AcGePlanarEnt;
class AcGePlane;

class AcGePoint3d
{
public:
  constexpr AcGePoint3d() = default;
  constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // The point of the plane with the plane parameters pnt2d.
  AcGePoint3d(const AcGePlanarEnt& pln, const AcGePoint2d& pnt2d);

  static const AcGePoint3d kOrigin;

  // Arithmetic.
  AcGePoint3d operator+(const AcGeVector3d& v) const { return AcGePoint3d(x + v.x, y + v.y, z + v.z); }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return AcGePoint3d(x - v.x, y - v.y, z - v.z); }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return AcGeVector3d(x - p.x, y - p.y, z - p.z); }
  AcGePoint3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGePoint3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  AcGePoint3d operator*(double s) const { return AcGePoint3d(x * s, y * s, z * s); }
  AcGePoint3d operator/(double s) const { return AcGePoint3d(x / s, y / s, z / s); }
  AcGePoint3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  AcGePoint3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  AcGePoint3d& setToSum(const AcGePoint3d& p, const AcGeVector3d& v);
  AcGePoint3d& setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p);
  AcGeVector3d asVector() const { return AcGeVector3d(x, y, z); }

  // Transformations.
  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis,
                        const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);
  AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);
  // Reflection at the plane.
  AcGePoint3d& mirror(const AcGePlane& pln);

  // Projections onto a plane: orthogonal, or along vec (the point itself
  // when vec runs parallel to the plane).
  AcGePoint3d orthoProject(const AcGePlane& pln) const;
  AcGePoint3d project(const AcGePlane& pln, const AcGeVector3d& vec) const;
  // The plane parameters (the coordinates in the plane's origin and axes)
  // of the point's orthogonal projection.
  AcGePoint2d convert2d(const AcGePlanarEnt& pln) const;

  double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const
  {
    return distanceTo(p) <= tol.equalPoint();
  }
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  AcGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline AcGePoint3d operator*(double s, const AcGePoint3d& p) { return p * s; }
inline AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p);

// The matrix and its products with points (defined inline there).
#include "ge/gemat3d.h"
