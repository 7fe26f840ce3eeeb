#pragma once
// AcGeTol: the two tolerances of the geometry library. equalPoint is a
// distance: two points closer than it are equal. equalVector is used for
// directions: two unit vectors closer than it are equal, and a vector
// shorter than it counts as a zero vector.

class AcGeTol
{
public:
  constexpr AcGeTol() = default;

  constexpr double equalPoint() const { return mEqualPoint; }
  constexpr double equalVector() const { return mEqualVector; }
  void setEqualPoint(double val) { mEqualPoint = val; }
  void setEqualVector(double val) { mEqualVector = val; }

private:
  double mEqualPoint = 1.0e-10;
  double mEqualVector = 1.0e-10;
};
