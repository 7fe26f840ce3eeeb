/*
 * Builds the 3D line on the point and vector of AcGeLinearEnt3d, two given points being turned
 * into the first one and their difference.
 */
#include "ge/geline3d.h"

AcGeLine3d::AcGeLine3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : AcGeLinearEnt3d(pnt, vec)
{
}

AcGeLine3d::AcGeLine3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) : AcGeLinearEnt3d(pnt1, pnt2 - pnt1)
{
}

bool AcGeLine3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kLine3d || AcGeLinearEnt3d::isKindOf(entType);
}

void AcGeLine3d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set();
}

AcGeLine3d& AcGeLine3d::reverseParam()
{
  mVec.negate();
  return *this;
}

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& pnt, const AcGeVector3d& vec)
{
  mPoint = pnt;
  mVec = vec;
  return *this;
}

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2)
{
  // The order of the points sets the direction: swapping them gives the opposite vector.
  return set(pnt1, pnt2 - pnt1);
}
