#pragma once
// AcGeInterval: a closed range of real numbers, bounded on both sides, on
// one side or on none, with a tolerance. A value lies in the interval when
// it lies within the bounds widened by the tolerance; the interval's own
// tolerance decides every comparison it makes.
#include "adesk.h"

class AcGeInterval
{
public:
  // Unbounded on both sides.
  explicit AcGeInterval(double tol = 1.e-12);
  // [lower, upper]; the bounds are put in order.
  AcGeInterval(double lower, double upper, double tol = 1.e-12);
  // Bounded below (boundedBelow true) or above by `bound`. As on the host,
  // an integer first argument selects this form: AcGeInterval(0, 5) is
  // bounded below by 5. Write bounds as doubles: AcGeInterval(0.0, 5.0).
  AcGeInterval(Adesk::Boolean boundedBelow, double bound, double tol = 1.e-12);

  // The bounds; an unbounded side answers 0.
  double lowerBound() const { return mBoundedBelow ? mLower : 0.0; }
  double upperBound() const { return mBoundedAbove ? mUpper : 0.0; }
  void getBounds(double& lower, double& upper) const;
  // A value of the interval: the lower bound, else the upper bound, else 0.
  double element() const;
  // upper - lower; infinity for an interval that is not bounded.
  double length() const;
  double tolerance() const { return mTol; }

  AcGeInterval& set(double lower, double upper);
  AcGeInterval& set(Adesk::Boolean boundedBelow, double bound);
  AcGeInterval& set();  // unbounded
  // These move one bound (making that side bounded) and keep the other.
  AcGeInterval& setLower(double lower);
  AcGeInterval& setUpper(double upper);
  AcGeInterval& setTolerance(double tol);

  bool isBounded() const { return mBoundedBelow && mBoundedAbove; }
  bool isBoundedAbove() const { return mBoundedAbove; }
  bool isBoundedBelow() const { return mBoundedBelow; }
  bool isUnBounded() const { return !mBoundedBelow && !mBoundedAbove; }
  // Bounded, with bounds equal within the tolerance.
  bool isSingleton() const;

  // The smallest interval that holds both.
  void getMerge(const AcGeInterval& range, AcGeInterval& result) const;
  // This interval minus `range`: 0 when nothing remains, 1 with the rest in
  // lInterval, 2 with the left rest in lInterval and the right rest in
  // rInterval. Rests shorter than the tolerance are dropped.
  int subtract(const AcGeInterval& range, AcGeInterval& lInterval, AcGeInterval& rInterval) const;
  // The common part; false when there is none. Touching intervals share
  // their common bound.
  bool intersectWith(const AcGeInterval& range, AcGeInterval& result) const;
  bool isDisjoint(const AcGeInterval& range) const;
  bool overlaps(const AcGeInterval& range) const { return !isDisjoint(range); }
  bool contains(const AcGeInterval& range) const;
  bool contains(double val) const;

  // Same sides bounded, bounds equal within this interval's tolerance.
  bool isEqualTo(const AcGeInterval& range) const;
  bool operator==(const AcGeInterval& range) const { return isEqualTo(range); }
  bool operator!=(const AcGeInterval& range) const { return !isEqualTo(range); }

private:
  double mLower = 0.0;
  double mUpper = 0.0;
  double mTol = 1.e-12;
  bool mBoundedBelow = false;
  bool mBoundedAbove = false;
};
