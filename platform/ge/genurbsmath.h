#pragma once
// B-spline and NURBS mathematics shared by the spline classes (private to
// ge). Points are stored flat, `dim` doubles each.
#include <cstddef>
#include <vector>

namespace plat::ge::nurbs {

struct Spline
{
  int degree = 0;
  int dim = 3;
  std::vector<double> knots;
  std::vector<double> ctrl;     // numCtrl() * dim values
  std::vector<double> weights;  // empty for a polynomial spline

  int numCtrl() const { return dim > 0 ? static_cast<int>(ctrl.size()) / dim : 0; }
  bool isRational() const { return !weights.empty(); }
  // The knots, control points and weights fit together: degree >= 1, at
  // least degree + 1 control points, numCtrl + degree + 1 non-decreasing
  // finite knots with a non-empty interval, positive finite weights.
  bool isValid() const;
  double startParam() const { return knots[static_cast<std::size_t>(degree)]; }
  double endParam() const { return knots[static_cast<std::size_t>(numCtrl())]; }
};

// The knot span of u: the index i in [degree, numCtrl - 1] with
// knots[i] <= u < knots[i + 1] (the last non-empty span for u at the end).
int findSpan(const Spline& s, double u);

// The non-zero basis functions at u and their derivatives up to order nd:
// ders[k * (p + 1) + j] is the k-th derivative of N(span - p + j).
void basisDerivs(const std::vector<double>& knots, int span, double u, int p, int nd,
                 std::vector<double>& ders);

// The point (k = 0) and derivatives up to order nd of the spline at u,
// out[k * dim + c]. u is clamped to the interval.
void evalDerivs(const Spline& s, double u, int nd, std::vector<double>& out);

// Cubic interpolation through the points q (dim values each, at least two,
// consecutive ones distinct) with first derivatives d0 and d1 at the ends:
// knots at the cumulative chord lengths, the end knots four-fold. Answers
// false for unusable input.
bool interpolateCubic(int dim, const std::vector<double>& q, const std::vector<double>& d0,
                      const std::vector<double>& d1, Spline& out);

// The chord-length parameters of the points q: 0 and the running sum of the
// distances between neighbours.
std::vector<double> chordParams(int dim, const std::vector<double>& q);

// Inserts the knot u until it has multiplicity `times` more (Boehm).
void insertKnot(Spline& s, double u, int times);

// Cuts the spline down to [u0, u1] (u0 < u1 inside the interval): the end
// knots become (degree + 1)-fold and the control points outside go.
void trim(Spline& s, double u0, double u1);

// Reverses the direction: knots mirrored, control points and weights in
// reverse order.
void reverse(Spline& s);

}  // namespace plat::ge::nurbs
