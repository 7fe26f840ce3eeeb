#include "pointsplane.h"

namespace plat::ge {

bool planeOfPoints(const AcGePoint3dArray& pts, AcGePlane& plane, const AcGeTol& tol)
{
  if (pts.isEmpty())
    return false;
  // The point farthest from the first, then the point farthest from the
  // line through both span the candidate plane.
  const AcGePoint3d p0 = pts[0];
  AcGePoint3d p1 = p0;
  for (const auto& p : pts)
    if (p.distanceTo(p0) > p1.distanceTo(p0))
      p1 = p;
  const AcGeVector3d d = p1 - p0;
  const double dl = d.length();
  AcGeVector3d normal;
  double bestOff = 0.0;
  if (dl > 0.0)
    for (const auto& p : pts) {
      const AcGeVector3d c = d.crossProduct(p - p0);
      const double off = c.length() / dl;
      if (off > bestOff) {
        bestOff = off;
        normal = c;
      }
    }
  if (!(bestOff > tol.equalPoint())) {
    plane.set(p0, dl > 0.0 ? d.perpVector() : AcGeVector3d::kZAxis);
    return true;
  }
  const AcGePlane candidate(p0, normal);
  for (const auto& p : pts)
    if (!(candidate.distanceTo(p) <= tol.equalPoint()))
      return false;
  plane = candidate;
  return true;
}

}  // namespace plat::ge
