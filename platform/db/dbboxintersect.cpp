// AcDbEntity::boundingBoxIntersectWith: the quick intersection of two
// entities by their extents boxes, in space or as seen on a plane.
#include "db/dbentity.h"

#include "dbextents.h"
#include "ge/getol.h"
#include "ge/geplane.h"
#include "ge/gepnt2d.h"

#include <algorithm>

namespace {

// The box's corners, taken in the plane's own coordinates.
void planeOutline(const AcDbExtents& box, const AcGePlane& plane, AcGePoint2d& low, AcGePoint2d& high)
{
  const AcGePoint3d& a = box.minPoint();
  const AcGePoint3d& b = box.maxPoint();
  // The first corner sets both bounds, so whatever low and high held on entry does not matter.
  bool first = true;
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits of corner choose between minimum and maximum for x, y and z: corner 5 is
    // (b.x, a.y, b.z). On a tilted plane any of the eight may lie outermost, so all are tried.
    const AcGePoint3d p((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
    const AcGePoint2d q = plane.paramOf(p);
    if (first) {
      low = high = q;
      first = false;
      continue;
    }
    low.set(std::min(low.x, q.x), std::min(low.y, q.y));
    high.set(std::max(high.x, q.x), std::max(high.y, q.y));
  }
}

// The common part [lo, hi] of two ranges; false when they lie apart by more
// than the tolerance. Ranges that only touch within it meet in one value.
bool commonRange(double lo1, double hi1, double lo2, double hi2, double& lo, double& hi)
{
  const double tol = AcGeContext::gTol.equalPoint();
  lo = std::max(lo1, lo2);
  hi = std::min(hi1, hi2);
  if (lo > hi + tol)
    return false;
  // The ranges miss each other by no more than the tolerance, so both ends become the middle of
  // the gap. With a tolerance of 0.001, [0, 1] and [1.00001, 2] meet at 1.000005.
  if (lo > hi)
    lo = hi = (lo + hi) / 2;
  return true;
}

void appendCorners(const AcGePoint3d& low, const AcGePoint3d& high, AcGePoint3dArray& points)
{
  points.append(low);
  // A common part that has shrunk to one point is added once, not twice.
  if (!low.isEqualTo(high))
    points.append(high);
}

Acad::ErrorStatus bothExtents(const AcDbEntity& self, const AcDbEntity* other, AcDbExtents& mine, AcDbExtents& theirs)
{
  if (!other)
    return Acad::eNullEntityPointer;
  Acad::ErrorStatus es = self.getGeomExtents(mine);
  if (es != Acad::eOk)
    return es;
  return other->getGeomExtents(theirs);
}

}  // namespace

Acad::ErrorStatus AcDbEntity::boundingBoxIntersectWith(const AcDbEntity* other, AcDb::Intersect,
                                                       AcGePoint3dArray& points, Adesk::GsMarker,
                                                       Adesk::GsMarker) const
{
  AcDbExtents mine, theirs;
  const Acad::ErrorStatus es = bothExtents(*this, other, mine, theirs);
  if (es != Acad::eOk)
    return es;
  double lo[3], hi[3];
  // One axis on which the boxes lie apart is enough to end with eOk and no points, so callers must
  // look at the array to learn whether they met. Boxes (0,0,0)-(4,4,0) and (2,2,0)-(6,6,0) add
  // (2,2,0) and (4,4,0).
  for (int i = 0; i < 3; ++i)
    if (!commonRange(mine.minPoint()[i], mine.maxPoint()[i], theirs.minPoint()[i], theirs.maxPoint()[i], lo[i],
                     hi[i]))
      return Acad::eOk;
  appendCorners(AcGePoint3d(lo[0], lo[1], lo[2]), AcGePoint3d(hi[0], hi[1], hi[2]), points);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::boundingBoxIntersectWith(const AcDbEntity* other, AcDb::Intersect,
                                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                       Adesk::GsMarker, Adesk::GsMarker) const
{
  AcDbExtents mine, theirs;
  const Acad::ErrorStatus es = bothExtents(*this, other, mine, theirs);
  if (es != Acad::eOk)
    return es;
  AcGePoint2d low1, high1, low2, high2;
  // Each box is flattened to a rectangle in the plane's coordinates, and only these rectangles are
  // compared.
  planeOutline(mine, projPlane, low1, high1);
  planeOutline(theirs, projPlane, low2, high2);
  double u0, u1, v0, v1;
  if (!commonRange(low1.x, high1.x, low2.x, high2.x, u0, u1) || !commonRange(low1.y, high1.y, low2.y, high2.y, v0, v1))
    return Acad::eOk;
  // The corners are turned back from plane coordinates into points in space, which therefore lie
  // on projPlane and not on the entities' boxes in general.
  appendCorners(projPlane.evalPoint(AcGePoint2d(u0, v0)), projPlane.evalPoint(AcGePoint2d(u1, v1)), points);
  return Acad::eOk;
}
