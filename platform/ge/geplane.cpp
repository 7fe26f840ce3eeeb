#include "ge/geplane.h"

#include "ge/gegbl.h"
#include "ge/geline3d.h"
#include "worldnormal.h"

#include <cmath>

const AcGePlane AcGePlane::kXYPlane(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(1.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0));
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0));
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0), AcGeVector3d(1.0, 0.0, 0.0));

AcGePlane::AcGePlane() = default;

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal)
{
  set(origin, normal);
}

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
  : AcGePlanarEnt(origin, uAxis, vAxis)
{
}

AcGePlane::AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& origin, const AcGePoint3d& pntV)
  : AcGePlanarEnt(origin, pntU - origin, pntV - origin)
{
}

AcGePlane::AcGePlane(double a, double b, double c, double d)
{
  set(a, b, c, d);
}

bool AcGePlane::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kPlane || AcGePlanarEnt::isKindOf(entType);
}

AcGePlane& AcGePlane::transformBy(const AcGeMatrix3d& xfm)
{
  transformAxes(xfm);
  return *this;
}

bool AcGePlane::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  return ent.type() == type() && axesEqual(static_cast<const AcGePlane&>(ent), tol);
}

namespace {

// The axes of the plane of a (finite, non-zero) normal.
void axesOf(const AcGeVector3d& normal, double len, AcGeVector3d& u, AcGeVector3d& v)
{
  const AcGeVector3d n = normal / len;
  u = n.perpVector();
  u /= u.length();
  v = n.crossProduct(u);
  v /= v.length();
}

// Those of the world plane, kept for the orthogonal-vector rule they were
// made by.
struct WorldAxes {
  void (*rule)(const AcGeVector3d&, AcGeVector3d&) = nullptr;
  AcGeVector3d u;
  AcGeVector3d v;
};
thread_local WorldAxes gWorldAxes;

}  // namespace

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal)
{
  if (plat::ge::worldNormal(normal)) {
    if (gWorldAxes.rule != AcGeContext::gOrthoVector) {
      axesOf(normal, normal.length(), gWorldAxes.u, gWorldAxes.v);
      gWorldAxes.rule = AcGeContext::gOrthoVector;
    }
    setAxes(origin, gWorldAxes.u, gWorldAxes.v);
    return *this;
  }
  const double len = normal.length();
  if (!(len > 0.0) || !std::isfinite(len)) {
    // No direction: a degenerate plane on which nothing lies.
    setAxes(origin, AcGeVector3d::kIdentity, AcGeVector3d::kIdentity);
    return *this;
  }
  AcGeVector3d u, v;
  axesOf(normal, len, u, v);
  setAxes(origin, u, v);
  return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
{
  setAxes(origin, uAxis, vAxis);
  return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& pntU, const AcGePoint3d& origin, const AcGePoint3d& pntV)
{
  setAxes(origin, pntU - origin, pntV - origin);
  return *this;
}

AcGePlane& AcGePlane::set(double a, double b, double c, double d)
{
  const AcGeVector3d n(a, b, c);
  const double ll = n.lengthSqrd();
  const AcGePoint3d origin = ll > 0.0 ? AcGePoint3d::kOrigin + n * (-d / ll) : AcGePoint3d::kOrigin;
  return set(origin, n);
}

bool AcGePlane::intersectWith(const AcGePlane& otherPln, AcGeLine3d& resultLine, const AcGeTol& tol) const
{
  const AcGeVector3d n1 = normal(), n2 = otherPln.normal();
  if (n1.isZeroLength(tol) || n2.isZeroLength(tol) || n1.isParallelTo(n2, tol))
    return false;
  // The point a n1 + b n2 lies on both planes.
  const double h1 = n1.dotProduct(mOrigin.asVector());
  const double h2 = n2.dotProduct(otherPln.mOrigin.asVector());
  const double c = n1.dotProduct(n2);
  const double det = 1.0 - c * c;
  const double a = (h1 - c * h2) / det;
  const double b = (h2 - c * h1) / det;
  AcGeVector3d dir = n1.crossProduct(n2);
  dir /= dir.length();
  resultLine.set(AcGePoint3d::kOrigin + n1 * a + n2 * b, dir);
  return true;
}
