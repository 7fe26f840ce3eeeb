/*
 * Keeps a 2D segment as its start mPoint, its end mEnd and the vector mVec between them. The three
 * overlap, so both set overloads write them together, and reversing and transforming go through
 * set instead of changing one alone.
 */
#include "ge/gelnsg2d.h"

#include "ge/gemat2d.h"
#include "ge/geline2d.h"

AcGeLineSeg2d::AcGeLineSeg2d() : AcGeLinearEnt2d(AcGePoint2d::kOrigin, AcGeVector2d::kXAxis)
{
}

AcGeLineSeg2d::AcGeLineSeg2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2)
{
  set(pnt1, pnt2);
}

AcGeLineSeg2d::AcGeLineSeg2d(const AcGePoint2d& pnt, const AcGeVector2d& vec)
{
  set(pnt, vec);
}

bool AcGeLineSeg2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kLineSeg2d || AcGeLinearEnt2d::isKindOf(entType);
}

void AcGeLineSeg2d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(0.0, 1.0);
}

AcGeLineSeg2d& AcGeLineSeg2d::reverseParam()
{
  // The copies are needed: set takes references and writes mPoint first, so passing the members
  // themselves would leave both ends at the old mEnd.
  return set(AcGePoint2d(mEnd), AcGePoint2d(mPoint));
}

AcGeLineSeg2d& AcGeLineSeg2d::transformBy(const AcGeMatrix2d& xfm)
{
  return set(xfm * mPoint, xfm * mEnd);
}

// At 0.75 this steps back a quarter of mVec from mEnd.
AcGePoint2d AcGeLineSeg2d::evalPoint(double param) const
{
  // From the nearer end, so that both ends come out exactly.
  return param <= 0.5 ? mPoint + mVec * param : mEnd - mVec * (1.0 - param);
}

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2)
{
  mPoint = pnt1;
  mEnd = pnt2;
  mVec = pnt2 - pnt1;
  return *this;
}

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& pnt, const AcGeVector2d& vec)
{
  mPoint = pnt;
  mVec = vec;
  mEnd = pnt + vec;
  return *this;
}

AcGePoint2d AcGeLineSeg2d::midPoint() const
{
  return AcGePoint2d((mPoint.x + mEnd.x) * 0.5, (mPoint.y + mEnd.y) * 0.5);
}

void AcGeLineSeg2d::getBisector(AcGeLine2d& line) const
{
  line.set(midPoint(), mVec.perpVector());
}
