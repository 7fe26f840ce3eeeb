#pragma once
// Small dense linear algebra shared by the matrix classes (private to ge).
#include <algorithm>
#include <cmath>
#include <utility>

class AcGeVector3d;

namespace plat::ge {

// The turn by angle (right-handed) about the axis through the origin: its
// 3 x 3 part into the rows and columns 0 to 2 of e. False, e untouched, for
// a vanishing or non-finite axis.
bool rotationPart(double angle, const AcGeVector3d& axis, double (&e)[4][4]);

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Inverts the n x n matrix a (row-major, stride n) into inv by Gauss-Jordan
// elimination with partial pivoting. Answers false when a pivot is zero.
template <int N>
bool gaussJordanInverse(const double (&a)[N][N], double (&inv)[N][N])
{
  double w[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      w[i][j] = a[i][j];
      inv[i][j] = i == j ? 1.0 : 0.0;
    }
  for (int c = 0; c < N; ++c) {
    int p = c;
    for (int r = c + 1; r < N; ++r)
      if (std::fabs(w[r][c]) > std::fabs(w[p][c]))
        p = r;
    if (w[p][c] == 0.0)
      return false;
    if (p != c)
      for (int j = 0; j < N; ++j) {
        std::swap(w[p][j], w[c][j]);
        std::swap(inv[p][j], inv[c][j]);
      }
    const double piv = w[c][c];
    for (int j = 0; j < N; ++j) {
      w[c][j] /= piv;
      inv[c][j] /= piv;
    }
    for (int r = 0; r < N; ++r) {
      if (r == c || w[r][c] == 0.0)
        continue;
      const double f = w[r][c];
      for (int j = 0; j < N; ++j) {
        w[r][j] -= f * w[c][j];
        inv[r][j] -= f * inv[c][j];
      }
    }
  }
  return true;
}

inline double det2(double a, double b, double c, double d) { return a * d - b * c; }

inline double det3(const double (&m)[3][3])
{
  return m[0][0] * det2(m[1][1], m[1][2], m[2][1], m[2][2])
       - m[0][1] * det2(m[1][0], m[1][2], m[2][0], m[2][2])
       + m[0][2] * det2(m[1][0], m[1][1], m[2][0], m[2][1]);
}

inline double det4(const double (&m)[4][4])
{
  double sum = 0.0;
  for (int c = 0; c < 4; ++c) {
    double minor[3][3];
    for (int i = 1; i < 4; ++i)
      for (int j = 0, k = 0; j < 4; ++j)
        if (j != c)
          minor[i - 1][k++] = m[i][j];
    const double term = m[0][c] * det3(minor);
    sum += (c % 2 == 0) ? term : -term;
  }
  return sum;
}

// |det| divided by the product of the column lengths: 1 for perpendicular
// columns, 0 for dependent ones (and for a zero column).
template <int N>
double columnVolumeRatio(const double (&m)[N][N], double det)
{
  double prod = 1.0;
  for (int c = 0; c < N; ++c) {
    double sq = 0.0;
    for (int r = 0; r < N; ++r)
      sq += m[r][c] * m[r][c];
    if (sq == 0.0)
      return 0.0;
    prod *= std::sqrt(sq);
  }
  const double ratio = std::fabs(det) / prod;
  return std::isfinite(ratio) ? ratio : 0.0;
}

// Reduces an angle into [0, 2pi).
inline double normalizeAngle(double a)
{
  if (!std::isfinite(a))
    return 0.0;
  a = std::fmod(a, kTwoPi);
  if (a < 0.0)
    a += kTwoPi;
  if (a >= kTwoPi)
    a = 0.0;
  return a;
}

// Makes unit a vector (a 2D or 3D one) whose length overflows: divided by its
// largest component first, its length is finite. One with a component that
// is not finite has no direction and is left as it is; answers whether it
// was made unit. N: the vector's number of components.
template <unsigned int N, class Vector>
bool unitOfFarVector(Vector& v)
{
  double largest = 0.0;
  for (unsigned int i = 0; i < N; ++i) {
    if (!std::isfinite(v[i]))
      return false;
    largest = std::max(largest, std::fabs(v[i]));
  }
  if (!(largest > 0.0))
    return false;
  v /= largest;
  v /= v.length();
  return true;
}

// The unit vector along v, given its length, of one whose length overflows
// too (divided by its length, it would be the zero vector, parallel and
// perpendicular to every other); false for a vector of no direction: one
// shorter than the tolerance tol, or with a component that is not finite.
template <unsigned int N, class Vector>
bool unitAlong(const Vector& v, double length, double tol, Vector& unit)
{
  if (!(length > tol))
    return false;
  unit = v;
  if (std::isinf(length))
    return unitOfFarVector<N>(unit);
  unit /= length;
  return true;
}

}  // namespace plat::ge
