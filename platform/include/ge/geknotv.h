#pragma once
// AcGeKnotVector: the non-decreasing knot sequence of a spline, with the
// tolerance within which two knots count as one (for multiplicities).
#include "ge/gearrays.h"

inline constexpr double globalKnotTolerance = 1.0e-9;

class AcGeKnotVector
{
public:
  explicit AcGeKnotVector(int growSize = 8);
  AcGeKnotVector(int size, int growSize, double tolerance = globalKnotTolerance);
  AcGeKnotVector(int size, const double source[], double tolerance = globalKnotTolerance);
  AcGeKnotVector(const AcGeDoubleArray& dblArray, double tolerance = globalKnotTolerance);
  // `other` with every interior knot repeated plusMult more times.
  AcGeKnotVector(int plusMult, const AcGeKnotVector& other);

  double& operator[](int i) { return mData[i]; }
  double operator[](int i) const { return mData[i]; }

  bool isEqualTo(const AcGeKnotVector& other) const;
  bool operator==(const AcGeKnotVector& other) const { return isEqualTo(other); }

  double startParam() const;
  double endParam() const;
  // The number of knots equal (within the tolerance) to knot i, or to param.
  int multiplicityAt(int i) const;
  int multiplicityAt(double param) const;
  // The number of non-empty spans between the distinct knots.
  int numIntervals() const;
  void getDistinctKnots(AcGeDoubleArray& knots, AcGeIntArray* multiplicity = nullptr) const;
  // Whether param lies in [startParam, endParam] (within the tolerance).
  bool contains(double param) const;
  // Whether knot is one of the knots (within the tolerance).
  bool isOn(double knot) const;
  // The knots are mirrored: k -> start + end - k, in reverse order.
  AcGeKnotVector& reverse();
  // Maps the knots linearly onto [lower, upper] (lower < upper).
  AcGeKnotVector& setRange(double lower, double upper);

  AcGeKnotVector& removeAt(int index);
  AcGeKnotVector& removeSubVector(int startIndex, int endIndex);
  // Inserts val mult times before index.
  AcGeKnotVector& insertAt(int index, double val, int multiplicity = 1);
  // Inserts val at its place in the sequence.
  AcGeKnotVector& insert(double val);
  int append(double val);

  double tolerance() const { return mTolerance; }
  AcGeKnotVector& setTolerance(double tol);

  int length() const { return mData.length(); }
  int logicalLength() const { return mData.logicalLength(); }
  bool isEmpty() const { return mData.isEmpty(); }
  AcGeKnotVector& setLogicalLength(int n);
  int physicalLength() const { return mData.physicalLength(); }
  int growLength() const { return mData.growLength(); }
  const double* getPtr() const { return mData.asArrayPtr(); }
  const double* asArrayPtr() const { return mData.asArrayPtr(); }
  const AcGeDoubleArray& data() const { return mData; }

  AcGeKnotVector& set(int size, const double source[], double tolerance = globalKnotTolerance);

private:
  AcGeDoubleArray mData;
  double mTolerance = globalKnotTolerance;
};
