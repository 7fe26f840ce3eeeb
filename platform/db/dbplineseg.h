#pragma once
// One segment of a lightweight polyline in its plane: a straight piece or
// a circular arc given by its end points and bulge.
#include "ge/gepnt2d.h"
#include "ge/gevec2d.h"

#include <cmath>

namespace plat::db::pline {

constexpr double kBulgeTol = 1e-12;

struct Seg {
  AcGePoint2d a;
  AcGePoint2d b;
  double bulge = 0.0;

  bool isArc() const { return std::fabs(bulge) > kBulgeTol && !a.isEqualTo(b); }
  // The signed angle the arc turns (positive counter-clockwise).
  double sweep() const { return 4.0 * std::atan(bulge); }
  AcGePoint2d center() const;
  double radius() const;
  double startAngle() const;
  double length() const;
  // Point and derivatives at u in [0, 1] (or beyond, along the extension).
  AcGePoint2d point(double u) const;
  AcGeVector2d firstDeriv(double u) const;
  AcGeVector2d secondDeriv(double u) const;
  // The local parameter of the nearest point: within [0, 1], or on the
  // extension (line) or whole circle (arc) with extend.
  double closestU(const AcGePoint2d& p, bool extend) const;
  // Whether p lies on the segment (within tol); u receives its parameter.
  bool isOn(const AcGePoint2d& p, double tol, double& u) const;
  // The signed area between the chord and the arc (positive for a bulge
  // to the right of the chord's direction, as a positive bulge is).
  double arcArea() const;
};

// The bulge of the part [u0, u1] of a segment with this bulge.
inline double partBulge(double bulge, double u0, double u1)
{
  return std::tan(4.0 * std::atan(bulge) * (u1 - u0) / 4.0);
}

}  // namespace plat::db::pline
