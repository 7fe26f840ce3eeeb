/*
 * Implements a bounded patch of a plane: the parallelogram spanned by two axis vectors from an
 * origin, with both parameters running from 0 to 1. Storing, mapping and comparing the axes is
 * left to the AcGePlanarEnt base, while withinBounds and closestPointTo apply the limits.
 */
#include "ge/gebndpln.h"

#include "ge/gelnsg3d.h"

#include <cmath>
#include <limits>

AcGeBoundedPlane::AcGeBoundedPlane() = default;

AcGeBoundedPlane::AcGeBoundedPlane(const AcGePoint3d& origin, const AcGeVector3d& uVec, const AcGeVector3d& vVec)
  : AcGePlanarEnt(origin, uVec, vVec)
{
}

// The middle point is the shared corner; the u axis runs from it to p1 and the v axis to p2.
AcGeBoundedPlane::AcGeBoundedPlane(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2)
  : AcGePlanarEnt(origin, p1 - origin, p2 - origin)
{
}

bool AcGeBoundedPlane::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kBoundedPlane || AcGePlanarEnt::isKindOf(entType);
}

AcGeBoundedPlane& AcGeBoundedPlane::transformBy(const AcGeMatrix3d& xfm)
{
  transformAxes(xfm);
  return *this;
}

bool AcGeBoundedPlane::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  return ent.type() == type() && axesEqual(static_cast<const AcGeBoundedPlane&>(ent), tol);
}

AcGeBoundedPlane& AcGeBoundedPlane::set(const AcGePoint3d& origin, const AcGeVector3d& uVec, const AcGeVector3d& vVec)
{
  setAxes(origin, uVec, vVec);
  return *this;
}

AcGeBoundedPlane& AcGeBoundedPlane::set(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2)
{
  setAxes(origin, p1 - origin, p2 - origin);
  return *this;
}

bool AcGeBoundedPlane::withinBounds(const AcGePoint2d& param, const AcGeTol& tol) const
{
  const auto inRange = [&](double t, const AcGeVector3d& axis) {
    const double len = axis.length();
    // Turns the distance tolerance into parameter units: 0.01 on an axis of length 100 is 0.0001.
    // A zero-length axis gets an infinite margin, which avoids the division and lets every finite
    // parameter pass.
    const double margin = len > 0.0 ? tol.equalPoint() / len : std::numeric_limits<double>::infinity();
    return t >= -margin && t <= 1.0 + margin;
  };
  return inRange(param.x, mUAxis) && inRange(param.y, mVAxis);
}

AcGePoint3d AcGeBoundedPlane::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  const AcGePoint2d uv = paramOf(pnt, tol);
  // No tolerance is needed here, as a point just outside finds nearly the same place on an edge.
  if (uv.x >= 0.0 && uv.x <= 1.0 && uv.y >= 0.0 && uv.y <= 1.0)
    return AcGePlanarEnt::closestPointTo(pnt, tol);
  // Outside: the nearest point of the four edges.
  const AcGePoint3d c[4] = {mOrigin, mOrigin + mUAxis, mOrigin + mUAxis + mVAxis, mOrigin + mVAxis};
  AcGePoint3d best;
  double bestD = std::numeric_limits<double>::infinity();
  // The corners go round the outline, and the modulo joins the last one back to the first.
  for (int i = 0; i < 4; ++i) {
    const AcGePoint3d q = AcGeLineSeg3d(c[i], c[(i + 1) % 4]).closestPointTo(pnt, tol);
    const double d = q.distanceTo(pnt);
    if (d < bestD) {
      bestD = d;
      best = q;
    }
  }
  return best;
}
