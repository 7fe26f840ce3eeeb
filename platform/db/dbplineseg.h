#pragma once
// One segment of a lightweight polyline in its plane: a straight piece or
// a circular arc given by its end points and bulge.
#include "ge/gegbl.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "../ge/worldnormal.h"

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

// The start and end angles (about the centre, in the plane) of the arc an
// arc segment explodes to, which runs counter-clockwise: from the start
// point for a positive bulge, from the end point for a negative one.
void explodedArcAngles(const Seg& seg, double& start, double& end);

// A point of the plane of the normal at the elevation in world
// coordinates: the plane system's product, or for the world plane the
// coordinates themselves, as that product gives them (a zero always
// positive), without the matrix.
inline AcGePoint3d toWorld(const AcGeVector3d& normal, double elevation, const AcGePoint2d& p)
{
  if (plat::ge::worldNormal(normal) && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(elevation))
    return AcGePoint3d(p.x + 0.0, p.y + 0.0, elevation + 0.0);
  return AcGeMatrix3d::planeToWorld(normal) * AcGePoint3d(p.x, p.y, elevation);
}

// The bulge of the part [u0, u1] of a segment with this bulge.
inline double partBulge(double bulge, double u0, double u1)
{
  return std::tan(4.0 * std::atan(bulge) * (u1 - u0) / 4.0);
}

}  // namespace plat::db::pline
