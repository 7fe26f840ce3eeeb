#include "ge/geray2d.h"

AcGeRay2d::AcGeRay2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : AcGeLinearEnt2d(pnt, vec)
{
}

AcGeRay2d::AcGeRay2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) : AcGeLinearEnt2d(pnt1, pnt2 - pnt1)
{
}

bool AcGeRay2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kRay2d || AcGeLinearEnt2d::isKindOf(entType);
}

void AcGeRay2d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(mReversed ? Adesk::kFalse : Adesk::kTrue, 0.0);
}

AcGeRay2d& AcGeRay2d::reverseParam()
{
  mVec.negate();
  mReversed = !mReversed;
  return *this;
}

bool AcGeRay2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const
{
  return AcGeLinearEnt2d::isEqualTo(ent, tol) && static_cast<const AcGeRay2d&>(ent).mReversed == mReversed;
}

AcGeRay2d& AcGeRay2d::set(const AcGePoint2d& pnt, const AcGeVector2d& vec)
{
  mPoint = pnt;
  mVec = vec;
  mReversed = false;
  return *this;
}

AcGeRay2d& AcGeRay2d::set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2)
{
  return set(pnt1, pnt2 - pnt1);
}
