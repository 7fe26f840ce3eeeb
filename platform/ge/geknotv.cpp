/*
 * A list of spline knots is kept together with the tolerance that decides when two knots count as
 * the same value. Multiplicity, distinct knots and interval counts are derived from the list at
 * each call, so edits need no other bookkeeping. Several methods take the first and last entries
 * as the parameter range, which holds only while the knots ascend; insert keeps that order,
 * whereas append and insertAt leave it to the caller.
 */
#include "ge/geknotv.h"

#include <algorithm>
#include <cmath>

namespace {
double validTolerance(double tol)
{
  // A negative, infinite or NaN tolerance falls back to the global one, because with NaN no two
  // knots would ever match.
  return (std::isfinite(tol) && tol >= 0.0) ? tol : globalKnotTolerance;
}
}  // namespace

AcGeKnotVector::AcGeKnotVector(int growSize) : mData(0, growSize) {}

AcGeKnotVector::AcGeKnotVector(int size, int growSize, double tolerance)
  : mData(size > 0 ? size : 0, growSize), mTolerance(validTolerance(tolerance))
{
}

AcGeKnotVector::AcGeKnotVector(int size, const double source[], double tolerance)
{
  set(size, source, tolerance);
}

AcGeKnotVector::AcGeKnotVector(const AcGeDoubleArray& dblArray, double tolerance)
  : mData(dblArray), mTolerance(validTolerance(tolerance))
{
}

AcGeKnotVector::AcGeKnotVector(int plusMult, const AcGeKnotVector& other)
  : mData(0, other.growLength()), mTolerance(other.mTolerance)
{
  const int n = other.length();
  for (int i = 0; i < n; ++i) {
    mData.append(other[i]);
    const bool interior = std::fabs(other[i] - other.startParam()) > mTolerance
                          && std::fabs(other[i] - other.endParam()) > mTolerance;
    // Repeat each interior knot value once per distinct value.
    const bool lastOfRun = i + 1 == n || std::fabs(other[i + 1] - other[i]) > mTolerance;
    // The extra copies follow the last knot of a run, so each interior value gains plusMult once:
    // {0, 0, 1, 1, 2, 2} with plusMult 1 becomes {0, 0, 1, 1, 1, 2, 2}. The end knots keep their
    // multiplicity.
    if (interior && lastOfRun)
      for (int k = 0; k < plusMult; ++k)
        mData.append(other[i]);
  }
}

AcGeKnotVector& AcGeKnotVector::set(int size, const double source[], double tolerance)
{
  // A null source or a size of zero or less leaves an empty vector.
  mData.setLogicalLength(0);
  for (int i = 0; source != nullptr && i < size; ++i)
    mData.append(source[i]);
  mTolerance = validTolerance(tolerance);
  return *this;
}

bool AcGeKnotVector::isEqualTo(const AcGeKnotVector& other) const
{
  if (length() != other.length())
    return false;
  // Taking the larger tolerance makes the result the same whichever vector is asked.
  const double tol = std::max(mTolerance, other.mTolerance);
  for (int i = 0; i < length(); ++i)
    if (!(std::fabs(mData[i] - other[i]) <= tol))
      return false;
  return true;
}

double AcGeKnotVector::startParam() const
{
  return isEmpty() ? 0.0 : mData.first();
}

double AcGeKnotVector::endParam() const
{
  return isEmpty() ? 0.0 : mData.last();
}

// An int argument is an index and a double is a knot value, so multiplicityAt(2) and
// multiplicityAt(2.0) ask different questions.
int AcGeKnotVector::multiplicityAt(int i) const
{
  if (i < 0 || i >= length())
    return 0;
  return multiplicityAt(mData[i]);
}

int AcGeKnotVector::multiplicityAt(double param) const
{
  int m = 0;
  for (double k : mData)
    if (std::fabs(k - param) <= mTolerance)
      ++m;
  return m;
}

void AcGeKnotVector::getDistinctKnots(AcGeDoubleArray& knots, AcGeIntArray* multiplicity) const
{
  knots.setLogicalLength(0);
  if (multiplicity)
    multiplicity->setLogicalLength(0);
  for (int i = 0; i < length(); ++i) {
    // Each knot is compared with the first of its run, not with its neighbour, so small steps
    // cannot add up. With tolerance 0.1, the knots 0, 0.08, 0.16 give 0 and 0.16.
    if (!knots.isEmpty() && std::fabs(mData[i] - knots.last()) <= mTolerance) {
      if (multiplicity)
        ++multiplicity->last();
      continue;
    }
    knots.append(mData[i]);
    if (multiplicity)
      multiplicity->append(1);
  }
}

int AcGeKnotVector::numIntervals() const
{
  AcGeDoubleArray distinct;
  getDistinctKnots(distinct);
  return distinct.length() > 1 ? distinct.length() - 1 : 0;
}

bool AcGeKnotVector::contains(double param) const
{
  if (isEmpty())
    return false;
  return param >= startParam() - mTolerance && param <= endParam() + mTolerance;
}

bool AcGeKnotVector::isOn(double knot) const
{
  return multiplicityAt(knot) > 0;
}

AcGeKnotVector& AcGeKnotVector::reverse()
{
  if (isEmpty())
    return *this;
  // Mirroring about the middle of the range keeps both ends and the ascending order: {0, 1, 4}
  // becomes {0, 3, 4}.
  const double sum = startParam() + endParam();
  mData.reverse();
  for (double& k : mData)
    k = sum - k;
  return *this;
}

AcGeKnotVector& AcGeKnotVector::setRange(double lower, double upper)
{
  if (isEmpty() || !(upper > lower) || !std::isfinite(lower) || !std::isfinite(upper))
    return *this;
  const double a = startParam();
  const double b = endParam();
  if (!(b > a))
    return *this;
  const double f = (upper - lower) / (b - a);
  for (double& k : mData)
    k = lower + (k - a) * f;
  // The ends are written directly so that rounding in the scaling cannot shift them.
  mData.first() = lower;
  mData.last() = upper;
  return *this;
}

AcGeKnotVector& AcGeKnotVector::removeAt(int index)
{
  if (index >= 0 && index < length())
    mData.removeAt(index);
  return *this;
}

AcGeKnotVector& AcGeKnotVector::removeSubVector(int startIndex, int endIndex)
{
  if (startIndex >= 0 && endIndex < length() && startIndex <= endIndex)
    mData.removeSubArray(startIndex, endIndex);
  return *this;
}

AcGeKnotVector& AcGeKnotVector::insertAt(int index, double val, int multiplicity)
{
  if (index < 0 || index > length())
    return *this;
  for (int k = 0; k < multiplicity; ++k)
    mData.insertAt(index, val);
  return *this;
}

AcGeKnotVector& AcGeKnotVector::insert(double val)
{
  int i = 0;
  // The new knot goes behind equal ones, so 1 enters {0, 1, 1, 2} at index 3.
  while (i < length() && mData[i] <= val)
    ++i;
  mData.insertAt(i, val);
  return *this;
}

int AcGeKnotVector::append(double val)
{
  return mData.append(val);
}

AcGeKnotVector& AcGeKnotVector::setTolerance(double tol)
{
  mTolerance = validTolerance(tol);
  return *this;
}

AcGeKnotVector& AcGeKnotVector::setLogicalLength(int n)
{
  if (n >= 0)
    mData.setLogicalLength(n);
  return *this;
}
