/*
 * Answers whether a point is inside a closed planar curve by sending a ray from it within the
 * curve's plane and counting the hits. Points on the boundary are settled before the ray is built,
 * and other points are first dropped onto the plane. Each hit counts once, or twice where the
 * curve only touches the ray, and an odd sum means inside.
 */
#include "krvregion_curve.h"

#include "krvtolerance.h"

#include "db/dbcurve.h"
#include "db/dbpoly2d.h"
#include "db/dbray.h"
#include "ge/geplane.h"

namespace {

using krv::base::kGlEps;
using krv::base::tolEqual;

// The side of the ray's direction r the curve runs to at parameter t, seen
// along the plane normal n: 1 or 0; 2 when it runs along the ray there.
int curveSideAtParam(const AcDbCurve* curve, double t, const AcGeVector3d& r, const AcGeVector3d& n)
{
  AcGeVector3d v;
  curve->getFirstDeriv(t, v);
  if (!v.isParallelTo(r)) return v.crossProduct(r).dotProduct(n) >= 0.0 ? 1 : 0;
  AcGeVector3d s;
  curve->getSecondDeriv(t, s);
  if (s.isZeroLength() || s.isParallelTo(r)) return 2;
  return s.crossProduct(r).dotProduct(n) < 0.0 ? 1 : 0;
}

bool onCurve(const AcDbCurve* curve, const AcGePoint3d& q)
{
  AcGePoint3d closest;
  curve->getClosestPointTo(q, closest);
  return tolEqual(closest.x, q.x, kGlEps) && tolEqual(closest.y, q.y, kGlEps) && tolEqual(closest.z, q.z, kGlEps);
}

}  // namespace

int krv_isPointInsideCurve(const AcDbCurve* curve, const AcGePoint3d& point)
{
  if (!curve || !curve->isClosed()) return 0;
  if (const AcDb2dPolyline* polyline = AcDb2dPolyline::cast(curve))
    if (polyline->polyType() != AcDb::k2dSimplePoly) return 0;

  AcGePoint3d closest;
  if (curve->getClosestPointTo(point, closest) == Acad::eOk && closest.isEqualTo(point)) return 1;

  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  if (curve->getPlane(plane, planarity) != Acad::eOk || planarity != AcDb::kPlanar) return 0;
  const AcGeVector3d n = plane.normal().normal();
  AcGePoint3d projected = point;
  const double distance = plane.signedDistanceTo(point);
  // The ray has to lie in the curve's plane to meet it, so a point 5 above the plane is judged by
  // its foot. The distance is a true length only because n has unit length.
  if (distance > kGlEps || distance < -kGlEps) projected = point - n * distance;

  const AcGeVector3d r = plane.normal().perpVector();
  AcDbRay ray;
  ray.setBasePoint(projected);
  ray.setUnitDir(r);
  AcGePoint3dArray hits;
  if (curve->intersectWith(&ray, AcDb::kOnBothOperands, hits) != Acad::eOk || hits.isEmpty()) return 0;

  int count = 0;
  for (int i = 0; i < hits.length(); ++i) {
    const AcGePoint3d& q = hits[i];
    if (!onCurve(curve, q)) continue;
    double t = 0.0;
    // One hit without a parameter makes the whole answer 0, as the parity would be unknown.
    if (curve->getParamAtPoint(q, t) != Acad::eOk) return 0;
    ++count;
    const int s1 = curveSideAtParam(curve, t - 2e-6, r, n);
    const int s2 = curveSideAtParam(curve, t + 2e-6, r, n);
    // At a corner that only touches the ray, the curve comes from one side and goes back to it, so
    // the two directions differ and the hit counts 2. With one real crossing after it the sum is
    // 3, still odd.
    if ((s1 == 1 && s2 == 0) || (s1 == 0 && s2 == 1)) ++count;
  }
  return count % 2 == 1 ? 1 : 0;
}
