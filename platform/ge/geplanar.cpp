#include "ge/geplanar.h"

#include "ge/gelent3d.h"
#include "ge/gemat3d.h"

#include <cmath>

AcGePlanarEnt::AcGePlanarEnt() : mUAxis(AcGeVector3d::kXAxis), mVAxis(AcGeVector3d::kYAxis)
{
}

AcGePlanarEnt::AcGePlanarEnt(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
  : mOrigin(origin), mUAxis(uAxis), mVAxis(vAxis)
{
}

bool AcGePlanarEnt::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kPlanarEnt || AcGeSurface::isKindOf(entType);
}

AcGeVector3d AcGePlanarEnt::normal() const
{
  const AcGeVector3d n = mUAxis.crossProduct(mVAxis);
  const double len = n.length();
  return len > 0.0 ? n / len : AcGeVector3d::kIdentity;
}

void AcGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const
{
  const AcGeVector3d n = normal();
  a = n.x;
  b = n.y;
  c = n.z;
  d = -n.dotProduct(mOrigin.asVector());
}

void AcGePlanarEnt::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const
{
  origin = mOrigin;
  axis1 = mUAxis;
  axis2 = mVAxis;
}

void AcGePlanarEnt::get(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const
{
  getCoordSystem(origin, uAxis, vAxis);
}

void AcGePlanarEnt::get(AcGePoint3d& uPnt, AcGePoint3d& origin, AcGePoint3d& vPnt) const
{
  uPnt = mOrigin + mUAxis;
  origin = mOrigin;
  vPnt = mOrigin + mVAxis;
}

AcGePoint3d AcGePlanarEnt::evalPoint(const AcGePoint2d& param) const
{
  return mOrigin + mUAxis * param.x + mVAxis * param.y;
}

AcGePoint2d AcGePlanarEnt::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
  // Least squares in the (possibly oblique) axes: the Gram system.
  const AcGeVector3d r = pnt - mOrigin;
  const double g11 = mUAxis.dotProduct(mUAxis), g12 = mUAxis.dotProduct(mVAxis), g22 = mVAxis.dotProduct(mVAxis);
  const double b1 = r.dotProduct(mUAxis), b2 = r.dotProduct(mVAxis);
  const double det = g11 * g22 - g12 * g12;
  if (!(det > 0.0))
    return AcGePoint2d::kOrigin;
  return AcGePoint2d((b1 * g22 - b2 * g12) / det, (b2 * g11 - b1 * g12) / det);
}

double AcGePlanarEnt::signedDistanceTo(const AcGePoint3d& pnt) const
{
  return normal().dotProduct(pnt - mOrigin);
}

double AcGePlanarEnt::distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  return closestPointTo(pnt, tol).distanceTo(pnt);
}

bool AcGePlanarEnt::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  if (normal().isZeroLength())
    return false;
  return std::fabs(signedDistanceTo(pnt)) <= tol.equalPoint() && withinBounds(paramOf(pnt, tol), tol);
}

AcGePoint3d AcGePlanarEnt::closestPointTo(const AcGePoint3d& pnt, const AcGeTol&) const
{
  const AcGeVector3d n = normal();
  return pnt - n * n.dotProduct(pnt - mOrigin);
}

bool AcGePlanarEnt::project(const AcGePoint3d& pnt, const AcGeVector3d& projectDir, AcGePoint3d& projPnt,
                            const AcGeTol& tol) const
{
  const AcGeVector3d n = normal();
  if (n.isZeroLength(tol) || projectDir.isZeroLength(tol) || projectDir.isPerpendicularTo(n, tol))
    return false;
  const double s = n.dotProduct(mOrigin - pnt) / n.dotProduct(projectDir);
  const AcGePoint3d q = pnt + projectDir * s;
  if (!withinBounds(paramOf(q, tol), tol))
    return false;
  projPnt = q;
  return true;
}

bool AcGePlanarEnt::intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& pnt, const AcGeTol& tol) const
{
  const AcGeVector3d n = normal();
  const AcGeVector3d u = linEnt.direction();
  if (n.isZeroLength(tol) || u.isZeroLength(tol) || u.isPerpendicularTo(n, tol))
    return false;
  const AcGePoint3d p = linEnt.pointOnLine();
  const AcGePoint3d q = p + u * (n.dotProduct(mOrigin - p) / n.dotProduct(u));
  if (!linEnt.isOn(q, tol) || !withinBounds(paramOf(q, tol), tol))
    return false;
  pnt = q;
  return true;
}

bool AcGePlanarEnt::isParallelTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol) const
{
  return linEnt.direction().isPerpendicularTo(normal(), tol);
}

bool AcGePlanarEnt::isParallelTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol) const
{
  return normal().isParallelTo(otherPlnEnt.normal(), tol);
}

bool AcGePlanarEnt::isPerpendicularTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol) const
{
  return linEnt.direction().isParallelTo(normal(), tol);
}

bool AcGePlanarEnt::isPerpendicularTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol) const
{
  return normal().isPerpendicularTo(otherPlnEnt.normal(), tol);
}

bool AcGePlanarEnt::isCoplanarTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol) const
{
  return isParallelTo(otherPlnEnt, tol) && std::fabs(signedDistanceTo(otherPlnEnt.mOrigin)) <= tol.equalPoint();
}

bool AcGePlanarEnt::withinBounds(const AcGePoint2d&, const AcGeTol&) const
{
  return true;
}

void AcGePlanarEnt::setAxes(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
{
  mOrigin = origin;
  mUAxis = uAxis;
  mVAxis = vAxis;
}

void AcGePlanarEnt::transformAxes(const AcGeMatrix3d& xfm)
{
  const auto& e = xfm.entry;
  const bool affine = e[3][0] == 0.0 && e[3][1] == 0.0 && e[3][2] == 0.0 && e[3][3] == 1.0;
  const AcGePoint3d o = xfm * mOrigin;
  if (affine) {
    mUAxis = xfm * mUAxis;
    mVAxis = xfm * mVAxis;
  } else {
    mUAxis = xfm * (mOrigin + mUAxis) - o;
    mVAxis = xfm * (mOrigin + mVAxis) - o;
  }
  mOrigin = o;
}

bool AcGePlanarEnt::axesEqual(const AcGePlanarEnt& other, const AcGeTol& tol) const
{
  return mOrigin.isEqualTo(other.mOrigin, tol) && (mOrigin + mUAxis).isEqualTo(other.mOrigin + other.mUAxis, tol)
         && (mOrigin + mVAxis).isEqualTo(other.mOrigin + other.mVAxis, tol);
}
