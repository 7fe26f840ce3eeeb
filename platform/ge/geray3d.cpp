#include "ge/geray3d.h"

AcGeRay3d::AcGeRay3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : AcGeLinearEnt3d(pnt, vec)
{
}

AcGeRay3d::AcGeRay3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) : AcGeLinearEnt3d(pnt1, pnt2 - pnt1)
{
}

bool AcGeRay3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kRay3d || AcGeLinearEnt3d::isKindOf(entType);
}

void AcGeRay3d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(mReversed ? Adesk::kFalse : Adesk::kTrue, 0.0);
}

AcGeRay3d& AcGeRay3d::reverseParam()
{
  mVec.negate();
  mReversed = !mReversed;
  return *this;
}

bool AcGeRay3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  return AcGeLinearEnt3d::isEqualTo(ent, tol) && static_cast<const AcGeRay3d&>(ent).mReversed == mReversed;
}

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& pnt, const AcGeVector3d& vec)
{
  mPoint = pnt;
  mVec = vec;
  mReversed = false;
  return *this;
}

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2)
{
  return set(pnt1, pnt2 - pnt1);
}
