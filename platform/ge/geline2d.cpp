/*
 * Builds the 2D line on the point and vector of AcGeLinearEnt2d; the two-point forms reduce to a
 * point and a vector by taking pnt2 - pnt1.
 */
#include "ge/geline2d.h"

AcGeLine2d::AcGeLine2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : AcGeLinearEnt2d(pnt, vec)
{
}

AcGeLine2d::AcGeLine2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) : AcGeLinearEnt2d(pnt1, pnt2 - pnt1)
{
}

bool AcGeLine2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kLine2d || AcGeLinearEnt2d::isKindOf(entType);
}

void AcGeLine2d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set();
}

AcGeLine2d& AcGeLine2d::reverseParam()
{
  // Only the vector flips; the base point stays where it is.
  mVec.negate();
  return *this;
}

AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& pnt, const AcGeVector2d& vec)
{
  mPoint = pnt;
  mVec = vec;
  return *this;
}

AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2)
{
  return set(pnt1, pnt2 - pnt1);
}
