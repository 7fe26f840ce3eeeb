/*
 * Keeps a 3D segment as two end points plus the vector from the first to the second, which
 * evalPoint and getBisector read without working it out again. A change to the segment must keep
 * the three in step, as both set overloads do.
 */
#include "ge/gelnsg3d.h"

#include "ge/gemat3d.h"
#include "ge/geplane.h"

AcGeLineSeg3d::AcGeLineSeg3d() : AcGeLinearEnt3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)
{
}

AcGeLineSeg3d::AcGeLineSeg3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2)
{
  set(pnt1, pnt2);
}

AcGeLineSeg3d::AcGeLineSeg3d(const AcGePoint3d& pnt, const AcGeVector3d& vec)
{
  set(pnt, vec);
}

bool AcGeLineSeg3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kLineSeg3d || AcGeLinearEnt3d::isKindOf(entType);
}

void AcGeLineSeg3d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(0.0, 1.0);
}

AcGeLineSeg3d& AcGeLineSeg3d::reverseParam()
{
  return set(AcGePoint3d(mEnd), AcGePoint3d(mPoint));
}

AcGeLineSeg3d& AcGeLineSeg3d::transformBy(const AcGeMatrix3d& xfm)
{
  // Both ends are transformed as points and mVec is taken anew from their difference, so a
  // translation in xfm does not get into it.
  return set(xfm * mPoint, xfm * mEnd);
}

AcGePoint3d AcGeLineSeg3d::evalPoint(double param) const
{
  // From the nearer end, so that both ends come out exactly.
  return param <= 0.5 ? mPoint + mVec * param : mEnd - mVec * (1.0 - param);
}

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2)
{
  mPoint = pnt1;
  mEnd = pnt2;
  mVec = pnt2 - pnt1;
  return *this;
}

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& pnt, const AcGeVector3d& vec)
{
  mPoint = pnt;
  mVec = vec;
  mEnd = pnt + vec;
  return *this;
}

AcGePoint3d AcGeLineSeg3d::midPoint() const
{
  return AcGePoint3d((mPoint.x + mEnd.x) * 0.5, (mPoint.y + mEnd.y) * 0.5, (mPoint.z + mEnd.z) * 0.5);
}

void AcGeLineSeg3d::getBisector(AcGePlane& plane) const
{
  plane.set(midPoint(), mVec);
}
