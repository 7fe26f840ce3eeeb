// The composite curve in space; its parameter bookkeeping is the chain
// of curvechain.h, shared with the composite in the plane.
#include "ge/gecomp3d.h"

#include "curvechain.h"

namespace {

using Chain = plat::ge::CurveChain<AcGeCurve3d>;

// The chain over a composite's arrays; a const composite's is only read.
Chain chainOf(const AcArray<AcGeCurve3d*>& curves, const AcGeDoubleArray& starts, const AcGeDoubleArray& lowers)
{
  // Chain wants writable arrays even for reading. The casts are sound for const callers only as
  // long as those use the chain's reading operations; take, retake and clear belong to the
  // non-const methods.
  return Chain{const_cast<AcArray<AcGeCurve3d*>&>(curves), const_cast<AcGeDoubleArray&>(starts),
               const_cast<AcGeDoubleArray&>(lowers)};
}

}  // namespace

AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList)
{
  setCurveList(curveList);
}

AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList, const AcGeIntArray& isOwnerOfCurves)
{
  setCurveList(curveList, isOwnerOfCurves);
}

// The base part is copied from src, while the sub-curves are taken anew from its list with an
// empty owner array, so the two composites do not share curves and can be destroyed in either
// order.
AcGeCompositeCurve3d::AcGeCompositeCurve3d(const AcGeCompositeCurve3d& src) : AcGeCurve3d(src)
{
  AcGeVoidPointerArray list;
  src.getCurveList(list);
  setCurveList(list);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::operator=(const AcGeCompositeCurve3d& src)
{
  // Assigning a composite to itself would replace all its sub-curves with fresh copies and
  // invalidate pointers that callers got from getCurveList.
  if (this != &src) {
    AcGeVoidPointerArray list;
    src.getCurveList(list);
    // Copy first: src may hold curves this composite is about to delete.
    AcGeCompositeCurve3d tmp(list);
    // Done only after tmp is complete: the list read from src holds bare pointers, and clearing
    // earlier could delete curves that tmp still has to copy.
    clear();
    mCurves = tmp.mCurves;
    mStarts = tmp.mStarts;
    mLowers = tmp.mLowers;
    // The curves now belong to this composite; with its array empty, tmp's destructor finds
    // nothing to delete.
    tmp.mCurves.setLogicalLength(0);
  }
  return *this;
}

AcGeCompositeCurve3d::~AcGeCompositeCurve3d() { clear(); }

void AcGeCompositeCurve3d::clear() { chainOf(mCurves, mStarts, mLowers).clear(); }

bool AcGeCompositeCurve3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kCompositeCrv3d || AcGeCurve3d::isKindOf(entType);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::setCurveList(const AcGeVoidPointerArray& curveList)
{
  // An empty owner array means that the caller gives no ownership flags; the copy constructor and
  // assignment rely on this form too.
  return setCurveList(curveList, AcGeIntArray());
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::setCurveList(const AcGeVoidPointerArray& curveList,
                                                         const AcGeIntArray& isOwnerOfCurves)
{
  chainOf(mCurves, mStarts, mLowers).take(curveList, isOwnerOfCurves);
  return *this;
}

void AcGeCompositeCurve3d::getCurveList(AcGeVoidPointerArray& curveList) const
{
  chainOf(mCurves, mStarts, mLowers).list(curveList);
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::transformBy(const AcGeMatrix3d& xfm)
{
  // Works on the sub-curves themselves, so pointers obtained earlier through getCurveList see the
  // transformed geometry.
  for (AcGeCurve3d* c : mCurves)
    c->transformBy(xfm);
  // A transformation may change a sub-curve's parameterisation.
  chainOf(mCurves, mStarts, mLowers).retake(false);
  return *this;
}

bool AcGeCompositeCurve3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  // Another curve kind is unequal even when it traces the same points, for instance a single line
  // against a composite of two collinear ones.
  if (ent.type() != AcGe::kCompositeCrv3d)
    return false;
  const auto& o = static_cast<const AcGeCompositeCurve3d&>(ent);
  return chainOf(mCurves, mStarts, mLowers).isEqualTo(chainOf(o.mCurves, o.mStarts, o.mLowers), tol);
}

double AcGeCompositeCurve3d::globalToLocalParam(double param, int& segNum) const
{
  return chainOf(mCurves, mStarts, mLowers).globalToLocal(param, segNum);
}

// The inverse of globalToLocalParam: the sub-curve's own lower bound is taken off and its global
// start added, so local 11 on a piece over [10, 13] that starts at global 2 gives 3.
double AcGeCompositeCurve3d::localToGlobalParam(double param, int segNum) const
{
  return chainOf(mCurves, mStarts, mLowers).localToGlobal(param, segNum);
}

void AcGeCompositeCurve3d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(0.0, chainOf(mCurves, mStarts, mLowers).end());
}

AcGeCompositeCurve3d& AcGeCompositeCurve3d::reverseParam()
{
  for (AcGeCurve3d* c : mCurves)
    c->reverseParam();
  // The flag true marks the reversal, where transformBy passes false to keep the order. The loop
  // must come first, because the new bookkeeping is read from the already reversed sub-curves.
  chainOf(mCurves, mStarts, mLowers).retake(true);
  return *this;
}

AcGePoint3d AcGeCompositeCurve3d::evalPoint(double param) const
{
  return chainOf(mCurves, mStarts, mLowers).evalPoint<AcGePoint3d>(param);
}

AcGePoint3d AcGeCompositeCurve3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
  return chainOf(mCurves, mStarts, mLowers).evalPoint<AcGePoint3d>(param, numDeriv, derivArray);
}

double AcGeCompositeCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  return chainOf(mCurves, mStarts, mLowers).paramOf(pnt, tol);
}

AcGePoint3d AcGeCompositeCurve3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
  // Evaluates at the parameter paramOf finds, so the two methods agree on which sub-curve is
  // nearest.
  return evalPoint(paramOf(pnt, tol));
}

double AcGeCompositeCurve3d::length(double fromParam, double toParam, double tol) const
{
  return chainOf(mCurves, mStarts, mLowers).length(fromParam, toParam, tol);
}

double AcGeCompositeCurve3d::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
{
  return chainOf(mCurves, mStarts, mLowers).paramAtLength(datumParam, len, posParamDir, tol);
}
