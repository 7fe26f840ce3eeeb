#include "ge/gepnt3d.h"

#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

AcGePoint3d::AcGePoint3d(const AcGePlanarEnt& pln, const AcGePoint2d& pnt2d)
{
  *this = pln.evalPoint(pnt2d);
}

AcGePoint3d& AcGePoint3d::setToSum(const AcGePoint3d& p, const AcGeVector3d& v)
{
  return *this = p + v;
}

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p)
{
  return *this = m * p;
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m)
{
  return *this = m * *this;
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint)
{
  return *this = AcGeMatrix3d::rotation(angle, axis, wrtPoint) * *this;
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint)
{
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

AcGePoint3d& AcGePoint3d::mirror(const AcGePlane& pln)
{
  return transformBy(AcGeMatrix3d::mirroring(pln));
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& pln) const
{
  const AcGeVector3d n = pln.normal();
  return *this - n * n.dotProduct(*this - pln.pointOnPlane());
}

AcGePoint3d AcGePoint3d::project(const AcGePlane& pln, const AcGeVector3d& vec) const
{
  AcGePoint3d result(*this);
  pln.project(*this, vec, result);
  return result;
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlanarEnt& pln) const
{
  return pln.paramOf(*this);
}

