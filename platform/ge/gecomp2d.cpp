// The composite curve in the plane; its parameter bookkeeping is the chain
// of curvechain.h, shared with the composite in space.
#include "ge/gecomp2d.h"

#include "curvechain.h"

namespace {

using Chain = plat::ge::CurveChain<AcGeCurve2d>;

// The chain over a composite's arrays; a const composite's is only read.
Chain chainOf(const AcArray<AcGeCurve2d*>& curves, const AcGeDoubleArray& starts, const AcGeDoubleArray& lowers)
{
  // The chain takes non-const arrays, so the casts let const methods build one too. A const method
  // must therefore call only chain operations that leave the arrays unchanged, since the compiler
  // no longer checks this.
  return Chain{const_cast<AcArray<AcGeCurve2d*>&>(curves), const_cast<AcGeDoubleArray&>(starts),
               const_cast<AcGeDoubleArray&>(lowers)};
}

}  // namespace

AcGeCompositeCurve2d::AcGeCompositeCurve2d(const AcGeVoidPointerArray& curveList)
{
  setCurveList(curveList);
}

AcGeCompositeCurve2d::AcGeCompositeCurve2d(const AcGeVoidPointerArray& curveList, const AcGeIntArray& isOwnerOfCurves)
{
  setCurveList(curveList, isOwnerOfCurves);
}

// Goes through the list form without owner flags, as the one-argument constructor does, so the new
// composite gets its own sub-curves and rebuilds its starts and lowers instead of copying them
// from src.
AcGeCompositeCurve2d::AcGeCompositeCurve2d(const AcGeCompositeCurve2d& src) : AcGeCurve2d(src)
{
  AcGeVoidPointerArray list;
  src.getCurveList(list);
  setCurveList(list);
}

AcGeCompositeCurve2d& AcGeCompositeCurve2d::operator=(const AcGeCompositeCurve2d& src)
{
  if (this != &src) {
    AcGeVoidPointerArray list;
    src.getCurveList(list);
    // Copy first: src may hold curves this composite is about to delete.
    AcGeCompositeCurve2d tmp(list);
    // The old sub-curves must be released while mCurves still lists them; once the array is
    // overwritten, their pointers are lost.
    clear();
    mCurves = tmp.mCurves;
    mStarts = tmp.mStarts;
    mLowers = tmp.mLowers;
    // From here both composites list the same pointers. Emptying tmp's array hands the curves
    // over, otherwise its destructor would clear them and leave this composite with dangling
    // pointers.
    tmp.mCurves.setLogicalLength(0);
  }
  return *this;
}

AcGeCompositeCurve2d::~AcGeCompositeCurve2d() { clear(); }

void AcGeCompositeCurve2d::clear() { chainOf(mCurves, mStarts, mLowers).clear(); }

bool AcGeCompositeCurve2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kCompositeCrv2d || AcGeCurve2d::isKindOf(entType);
}

AcGeCompositeCurve2d& AcGeCompositeCurve2d::setCurveList(const AcGeVoidPointerArray& curveList)
{
  return setCurveList(curveList, AcGeIntArray());
}

AcGeCompositeCurve2d& AcGeCompositeCurve2d::setCurveList(const AcGeVoidPointerArray& curveList,
                                                         const AcGeIntArray& isOwnerOfCurves)
{
  chainOf(mCurves, mStarts, mLowers).take(curveList, isOwnerOfCurves);
  return *this;
}

void AcGeCompositeCurve2d::getCurveList(AcGeVoidPointerArray& curveList) const
{
  chainOf(mCurves, mStarts, mLowers).list(curveList);
}

AcGeCompositeCurve2d& AcGeCompositeCurve2d::transformBy(const AcGeMatrix2d& xfm)
{
  // The sub-curves are changed in place, so the chain's stored values are stale until retake has
  // run, and no parameter may be mapped in between.
  for (AcGeCurve2d* c : mCurves)
    c->transformBy(xfm);
  // A transformation may change a sub-curve's parameterisation.
  chainOf(mCurves, mStarts, mLowers).retake(false);
  return *this;
}

bool AcGeCompositeCurve2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const
{
  // The exact type is compared, not isKindOf, which also makes the static_cast below valid.
  if (ent.type() != AcGe::kCompositeCrv2d)
    return false;
  const auto& o = static_cast<const AcGeCompositeCurve2d&>(ent);
  return chainOf(mCurves, mStarts, mLowers).isEqualTo(chainOf(o.mCurves, o.mStarts, o.mLowers), tol);
}

// Each sub-curve keeps its own parameter range. If a piece of span 2 is followed by one running
// over [10, 13], global 3 lies 1 past the second start and maps to local 11.
double AcGeCompositeCurve2d::globalToLocalParam(double param, int& segNum) const
{
  return chainOf(mCurves, mStarts, mLowers).globalToLocal(param, segNum);
}

double AcGeCompositeCurve2d::localToGlobalParam(double param, int segNum) const
{
  return chainOf(mCurves, mStarts, mLowers).localToGlobal(param, segNum);
}

void AcGeCompositeCurve2d::getInterval(AcGeInterval& intrvl) const
{
  // The composite's range starts at 0 whatever the lower bound of the first sub-curve is; pieces
  // of spans 2 and 3 give [0, 5].
  intrvl.set(0.0, chainOf(mCurves, mStarts, mLowers).end());
}

AcGeCompositeCurve2d& AcGeCompositeCurve2d::reverseParam()
{
  for (AcGeCurve2d* c : mCurves)
    c->reverseParam();
  // Reversing each piece alone would leave the pieces in their old order, so the chain is turned
  // round as well. With spans 2 and 3, the point at global 1 moves to 4.
  chainOf(mCurves, mStarts, mLowers).retake(true);
  return *this;
}

AcGePoint2d AcGeCompositeCurve2d::evalPoint(double param) const
{
  return chainOf(mCurves, mStarts, mLowers).evalPoint<AcGePoint2d>(param);
}

AcGePoint2d AcGeCompositeCurve2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
  return chainOf(mCurves, mStarts, mLowers).evalPoint<AcGePoint2d>(param, numDeriv, derivArray);
}

// Replaces the base class's search over the whole curve, and unlike that one passes tol on.
double AcGeCompositeCurve2d::paramOf(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
  return chainOf(mCurves, mStarts, mLowers).paramOf(pnt, tol);
}

AcGePoint2d AcGeCompositeCurve2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
  return evalPoint(paramOf(pnt, tol));
}

double AcGeCompositeCurve2d::length(double fromParam, double toParam, double tol) const
{
  return chainOf(mCurves, mStarts, mLowers).length(fromParam, toParam, tol);
}

double AcGeCompositeCurve2d::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
{
  return chainOf(mCurves, mStarts, mLowers).paramAtLength(datumParam, len, posParamDir, tol);
}
