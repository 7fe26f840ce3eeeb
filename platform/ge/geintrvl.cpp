/*
 * An interval of numbers may be open on either side, and two flags say which of the stored bounds
 * count. The comparisons look at a flag before they use its bound. Containment, equality and
 * overlap are widened by the tolerance of the interval whose method is called, so swapping the two
 * operands can change the answer when their tolerances differ. isDisjoint and subtract rest on
 * intersectWith.
 */
#include "ge/geintrvl.h"

#include <cmath>
#include <limits>
#include <utility>

AcGeInterval::AcGeInterval(double tol) : mTol(tol)
{
}

AcGeInterval::AcGeInterval(double lower, double upper, double tol) : mTol(tol)
{
  set(lower, upper);
}

AcGeInterval::AcGeInterval(Adesk::Boolean boundedBelow, double bound, double tol) : mTol(tol)
{
  set(boundedBelow, bound);
}

void AcGeInterval::getBounds(double& lower, double& upper) const
{
  lower = lowerBound();
  upper = upperBound();
}

double AcGeInterval::element() const
{
  if (mBoundedBelow)
    return mLower;
  if (mBoundedAbove)
    return mUpper;
  return 0.0;
}

double AcGeInterval::length() const
{
  if (!isBounded())
    return std::numeric_limits<double>::infinity();
  return mUpper - mLower;
}

AcGeInterval& AcGeInterval::set(double lower, double upper)
{
  // Bounds may come in either order; overlap in the linear entities relies on this when a mapped
  // range runs backwards.
  if (upper < lower)
    std::swap(lower, upper);
  mLower = lower;
  mUpper = upper;
  mBoundedBelow = mBoundedAbove = true;
  return *this;
}

AcGeInterval& AcGeInterval::set(Adesk::Boolean boundedBelow, double bound)
{
  mBoundedBelow = boundedBelow != 0;
  mBoundedAbove = !mBoundedBelow;
  // Both fields take the value, but only the side whose flag is set has a meaning.
  mLower = mUpper = bound;
  return *this;
}

AcGeInterval& AcGeInterval::set()
{
  mBoundedBelow = mBoundedAbove = false;
  mLower = mUpper = 0.0;
  return *this;
}

AcGeInterval& AcGeInterval::setLower(double lower)
{
  // Unlike set with two bounds, this does not compare with the upper bound, so the caller keeps
  // the order.
  mLower = lower;
  mBoundedBelow = true;
  return *this;
}

AcGeInterval& AcGeInterval::setUpper(double upper)
{
  mUpper = upper;
  mBoundedAbove = true;
  return *this;
}

AcGeInterval& AcGeInterval::setTolerance(double tol)
{
  mTol = tol;
  return *this;
}

bool AcGeInterval::isSingleton() const
{
  return isBounded() && std::fabs(mUpper - mLower) <= mTol;
}

void AcGeInterval::getMerge(const AcGeInterval& range, AcGeInterval& result) const
{
  // The result is reset before the bounds are read, so it must be a different object from both
  // inputs. A side stays open unless both inputs are bounded there.
  result = AcGeInterval(mTol);
  if (mBoundedBelow && range.mBoundedBelow)
    result.setLower(std::fmin(mLower, range.mLower));
  if (mBoundedAbove && range.mBoundedAbove)
    result.setUpper(std::fmax(mUpper, range.mUpper));
}

bool AcGeInterval::intersectWith(const AcGeInterval& range, AcGeInterval& result) const
{
  const bool below = mBoundedBelow || range.mBoundedBelow;
  const bool above = mBoundedAbove || range.mBoundedAbove;
  double lo = 0.0, hi = 0.0;
  if (below)
    lo = !mBoundedBelow ? range.mLower : (!range.mBoundedBelow ? mLower : std::fmax(mLower, range.mLower));
  if (above)
    hi = !mBoundedAbove ? range.mUpper : (!range.mBoundedAbove ? mUpper : std::fmin(mUpper, range.mUpper));
  // The larger lower bound and the smaller upper bound remain: [0, 5] and [3, 9] give lo = 3, hi =
  // 5. With a tolerance of 0.1, [0, 1] and [1.05, 2] still meet. On failure the result is left
  // untouched.
  if (below && above && lo > hi + mTol)
    return false;
  AcGeInterval r(mTol);
  if (below && above)
    r.set(lo, hi);  // bounds within the tolerance of each other come out ordered
  else if (below)
    r.setLower(lo);
  else if (above)
    r.setUpper(hi);
  result = r;
  return true;
}

bool AcGeInterval::isDisjoint(const AcGeInterval& range) const
{
  AcGeInterval common;
  return !intersectWith(range, common);
}

// Returns how many pieces remain. [0, 10] minus [3, 5] gives [0, 3] and [5, 10] and returns 2. A
// piece no longer than the tolerance is dropped.
int AcGeInterval::subtract(const AcGeInterval& range, AcGeInterval& lInterval, AcGeInterval& rInterval) const
{
  if (isDisjoint(range)) {
    lInterval = *this;
    return 1;
  }
  // Left rest: from this lower bound up to the range's lower bound.
  bool hasLeft = false, hasRight = false;
  AcGeInterval left(mTol), right(mTol);
  if (range.mBoundedBelow && (!mBoundedBelow || mLower < range.mLower - mTol)) {
    hasLeft = true;
    if (mBoundedBelow)
      left.set(mLower, range.mLower);
    else
      left.setUpper(range.mLower);
  }
  if (range.mBoundedAbove && (!mBoundedAbove || mUpper > range.mUpper + mTol)) {
    hasRight = true;
    if (mBoundedAbove)
      right.set(range.mUpper, mUpper);
    else
      right.setLower(range.mUpper);
  }
  if (hasLeft && hasRight) {
    lInterval = left;
    rInterval = right;
    return 2;
  }
  if (hasLeft || hasRight) {
    // A single piece goes into lInterval even when it is the right-hand one: [0, 10] minus [-1, 4]
    // puts [4, 10] there.
    lInterval = hasLeft ? left : right;
    return 1;
  }
  return 0;
}

bool AcGeInterval::contains(const AcGeInterval& range) const
{
  if (mBoundedBelow && (!range.mBoundedBelow || range.mLower < mLower - mTol))
    return false;
  if (mBoundedAbove && (!range.mBoundedAbove || range.mUpper > mUpper + mTol))
    return false;
  return true;
}

bool AcGeInterval::contains(double val) const
{
  // The negated test makes NaN fail on a bounded side.
  if (mBoundedBelow && !(val >= mLower - mTol))
    return false;
  if (mBoundedAbove && !(val <= mUpper + mTol))
    return false;
  return true;
}

bool AcGeInterval::isEqualTo(const AcGeInterval& range) const
{
  if (mBoundedBelow != range.mBoundedBelow || mBoundedAbove != range.mBoundedAbove)
    return false;
  if (mBoundedBelow && !(std::fabs(mLower - range.mLower) <= mTol))
    return false;
  if (mBoundedAbove && !(std::fabs(mUpper - range.mUpper) <= mTol))
    return false;
  return true;
}
