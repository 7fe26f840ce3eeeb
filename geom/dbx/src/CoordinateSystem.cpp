// Orthonormal frames of three axes.
#include "CoordinateSystem.h"

#include "geomTol.h"

#include "SmartAssert.h"
#include "ge/gepnt3d.h"

namespace krv {
namespace geom {

void CoordinateSystem::set(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z)
{
  m_frame.setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
}

void CoordinateSystem::fromXZ(const AcGeVector3d& x, const AcGeVector3d& z)
{
  KRV_ASSERT(x.isPerpendicularTo(z));
  set(x, z.crossProduct(x), z);
  KRV_ASSERT(this->isValid());
}

AcGeVector3d CoordinateSystem::getX() const
{
  return AcGeVector3d(AcGeVector3d::kXAxis).transformBy(m_frame);
}

AcGeVector3d CoordinateSystem::getY() const
{
  return AcGeVector3d(AcGeVector3d::kYAxis).transformBy(m_frame);
}

AcGeVector3d CoordinateSystem::getZ() const
{
  return AcGeVector3d(AcGeVector3d::kZAxis).transformBy(m_frame);
}

bool CoordinateSystem::isValid() const
{
  const AcGeVector3d x = getX(), y = getY(), z = getZ();
  if (!x.isPerpendicularTo(y, gTol()) || !x.isPerpendicularTo(z, gTol()) || !y.isPerpendicularTo(z, gTol()))
    return false;
  return x.isUnitLength(gTol()) && y.isUnitLength(gTol()) && z.isUnitLength(gTol());
}

bool CoordinateSystem::enterSetter(const AcGeVector3d& v)
{
  KRV_ASSERT(this->isValid());
  if (!isValid())
    set(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  if (v.isZeroLength(AcGeContext::gTol)) {
    KRV_ASSERT(0);
    return false;
  }
  return true;
}

void CoordinateSystem::setX(AcGeVector3d v)
{
  if (!enterSetter(v))
    return;
  AcGeVector3d x = v.normal();
  const AcGeVector3d z = getZ();
  if (x.isParallelTo(z))
    return;
  const AcGeVector3d y = z.crossProduct(x).normal();
  x = y.crossProduct(z).normal();
  set(x, y, z);
  KRV_ASSERT(this->isValid());
}

void CoordinateSystem::setY(AcGeVector3d v)
{
  if (!enterSetter(v))
    return;
  AcGeVector3d y = v.normal();
  const AcGeVector3d z = getZ();
  if (y.isParallelTo(z))
    return;
  const AcGeVector3d x = y.crossProduct(z).normal();
  y = z.crossProduct(x).normal();
  set(x, y, z);
  KRV_ASSERT(this->isValid());
}

void CoordinateSystem::setZ(AcGeVector3d v)
{
  if (!enterSetter(v))
    return;
  const AcGeVector3d z = v.normal();
  AcGeVector3d x = getX();
  if (z.isParallelTo(x))
    return;
  const AcGeVector3d y = z.crossProduct(x).normal();
  x = y.crossProduct(z).normal();
  set(x, y, z);
  KRV_ASSERT(this->isValid());
}

}  // namespace geom
}  // namespace krv
