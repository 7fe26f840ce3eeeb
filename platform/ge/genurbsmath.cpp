/*
 * Implements the spline arithmetic on flat arrays: control points of any dimension lie one after
 * another in ctrl, with an optional weight each. Evaluation goes from findSpan to basisDerivs to
 * evalDerivs, which applies the quotient rule for rational curves. interpolateCubic takes its
 * knots from chordParams, builds a banded system from the same basis functions and solves it. trim
 * works by inserting knots until the curve can be cut there, and reverse mirrors the knots and
 * points. Apart from isValid and interpolateCubic, the routines do not check their input, so a
 * Spline should pass isValid first.
 */
#include "genurbsmath.h"

#include <algorithm>
#include <cmath>

namespace plat::ge::nurbs {

// The order of the tests matters: the size checks come first so that startParam and endParam find
// their knots. Knots may repeat but not decrease, and weights must be positive so that evaluation
// never divides by zero.
bool Spline::isValid() const
{
  if (degree < 1 || dim < 1 || ctrl.size() % static_cast<std::size_t>(dim) != 0)
    return false;
  // Sizes in 64 bits: a degree from a file may be as large as its integer.
  const long long n = numCtrl();
  // Five control points of degree 3 need 5 + 3 + 1 = 9 knots.
  if (n < static_cast<long long>(degree) + 1 || static_cast<long long>(knots.size()) != n + degree + 1)
    return false;
  if (!weights.empty() && static_cast<long long>(weights.size()) != n)
    return false;
  for (std::size_t i = 0; i < knots.size(); ++i) {
    if (!std::isfinite(knots[i]))
      return false;
    if (i > 0 && knots[i] < knots[i - 1])
      return false;
  }
  if (!(endParam() > startParam()))
    return false;
  for (double c : ctrl)
    if (!std::isfinite(c))
      return false;
  for (double w : weights)
    if (!(w > 0.0) || !std::isfinite(w))
      return false;
  return true;
}

// Returns an i with U[i] < U[i + 1], which the divisions in basisDerivs and insertKnot depend on.
// For degree 3 and knots 0, 0, 0, 0, 1, 2, 2, 2, 2, u = 1 gives span 4 and u = 0 gives span 3.
int findSpan(const Spline& s, double u)
{
  const int p = s.degree;
  const int n = s.numCtrl() - 1;
  const std::vector<double>& U = s.knots;
  // The end parameter belongs to no half-open span, so the last non-empty one is used: u = 2 in
  // the example above gives 4. Values beyond the end land there too.
  if (u >= U[n + 1]) {
    int i = n;
    while (i > p && !(U[i] < U[i + 1]))
      --i;
    return i;
  }
  // Steps over repeated knots at the start to reach the first non-empty span.
  if (u <= U[p]) {
    int i = p;
    while (i < n && !(U[i] < U[i + 1]))
      ++i;
    return i;
  }
  int lo = p, hi = n + 1;  // U[lo] <= u < U[hi]
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (u < U[mid])
      hi = mid;
    else
      lo = mid;
  }
  return lo;
}

// Fills ders with nd + 1 rows of p + 1 entries: row k holds the k-th derivatives of the basis
// functions span - p to span. The span must be non-empty and must come from the same knots.
void basisDerivs(const std::vector<double>& U, int span, double u, int p, int nd,
                 std::vector<double>& ders)
{
  const int w = p + 1;
  ders.assign(static_cast<std::size_t>((nd + 1) * w), 0.0);
  std::vector<double> ndu(static_cast<std::size_t>(w * w), 0.0);
  std::vector<double> left(static_cast<std::size_t>(w), 0.0), right(static_cast<std::size_t>(w), 0.0);
  auto NDU = [&](int r, int c) -> double& { return ndu[static_cast<std::size_t>(r * w + c)]; };
  NDU(0, 0) = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[span + 1 - j];
    right[j] = U[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      // The lower triangle of the table keeps knot differences and the upper one basis values,
      // because the derivative part needs both. Each difference covers the span itself and is
      // therefore never zero. For degree 1, knots 0, 0, 1, 1 and u = 0.25 the values come out as
      // 0.75 and 0.25.
      NDU(j, r) = right[r + 1] + left[j - r];
      const double temp = NDU(r, j - 1) / NDU(j, r);
      NDU(r, j) = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    NDU(j, j) = saved;
  }
  for (int j = 0; j <= p; ++j)
    ders[j] = NDU(j, p);
  // Derivatives above the degree are zero; their rows keep the zeros they were assigned.
  const int top = std::min(nd, p);
  std::vector<double> a(static_cast<std::size_t>(2 * w), 0.0);
  auto A = [&](int r, int c) -> double& { return a[static_cast<std::size_t>(r * w + c)]; };
  for (int r = 0; r <= p; ++r) {
    // The coefficients of order k need only those of order k - 1, so two rows are enough and s1
    // and s2 trade places after each order.
    int s1 = 0, s2 = 1;
    A(0, 0) = 1.0;
    for (int k = 1; k <= top; ++k) {
      double d = 0.0;
      const int rk = r - k;
      const int pk = p - k;
      if (r >= k) {
        A(s2, 0) = A(s1, 0) / NDU(pk + 1, rk);
        d = A(s2, 0) * NDU(rk, pk);
      }
      // j1 and j2 keep the index rk + j inside the table where the function's support sticks out
      // of the p + 1 stored columns.
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        A(s2, j) = (A(s1, j) - A(s1, j - 1)) / NDU(pk + 1, rk + j);
        d += A(s2, j) * NDU(rk + j, pk);
      }
      if (r <= pk) {
        A(s2, k) = -A(s1, k - 1) / NDU(pk + 1, r);
        d += A(s2, k) * NDU(r, pk);
      }
      ders[static_cast<std::size_t>(k * w + r)] = d;
      std::swap(s1, s2);
    }
  }
  // The factor left out so far is p * (p - 1) * ... for k terms; for degree 3 it is 3, 6 and 6 for
  // the first, second and third derivative.
  double f = p;
  for (int k = 1; k <= top; ++k) {
    for (int j = 0; j <= p; ++j)
      ders[static_cast<std::size_t>(k * w + j)] *= f;
    f *= p - k;
  }
}

void evalDerivs(const Spline& s, double u, int nd, std::vector<double>& out)
{
  const int p = s.degree;
  const int dim = s.dim;
  const int w = p + 1;
  // Parameters outside the interval are held to its ends, so the curve is not extrapolated.
  u = std::min(std::max(u, s.startParam()), s.endParam());
  const int span = findSpan(s, u);
  std::vector<double> N;
  basisDerivs(s.knots, span, u, p, nd, N);
  out.assign(static_cast<std::size_t>((nd + 1) * dim), 0.0);
  const bool rational = s.isRational();
  // Derivatives of the weighted points (A) and of the weight function (W).
  std::vector<double> A(static_cast<std::size_t>((nd + 1) * dim), 0.0);
  std::vector<double> W(static_cast<std::size_t>(nd + 1), 0.0);
  for (int k = 0; k <= nd; ++k)
    for (int j = 0; j <= p; ++j) {
      const int idx = span - p + j;
      const double nk = N[static_cast<std::size_t>(k * w + j)];
      const double wt = rational ? s.weights[static_cast<std::size_t>(idx)] : 1.0;
      // For a non-rational curve wt is 1 and the sums in A are already the result.
      W[k] += nk * wt;
      for (int c = 0; c < dim; ++c)
        A[static_cast<std::size_t>(k * dim + c)] += nk * wt * s.ctrl[static_cast<std::size_t>(idx * dim + c)];
    }
  if (!rational) {
    out = A;
    return;
  }
  // C(k) = (A(k) - sum_{i=1..k} binom(k, i) W(i) C(k - i)) / W(0).
  for (int k = 0; k <= nd; ++k)
    for (int c = 0; c < dim; ++c) {
      // Row k uses rows 0 to k - 1 of out, so the orders must be computed upwards. The binomial is
      // updated in place: for k = 3 it takes the values 3, 3 and 1.
      double v = A[static_cast<std::size_t>(k * dim + c)];
      double binom = 1.0;
      for (int i = 1; i <= k; ++i) {
        binom = binom * (k - i + 1) / i;
        v -= binom * W[i] * out[static_cast<std::size_t>((k - i) * dim + c)];
      }
      out[static_cast<std::size_t>(k * dim + c)] = v / W[0];
    }
}

// Parameters are the running length of the polygon through the points, starting at 0: (0, 0), (3,
// 4), (3, 10) give 0, 5, 11. Coincident neighbours get equal values, which interpolateCubic
// rejects.
std::vector<double> chordParams(int dim, const std::vector<double>& q)
{
  const std::size_t n = q.size() / static_cast<std::size_t>(dim);
  std::vector<double> t(n, 0.0);
  for (std::size_t i = 1; i < n; ++i) {
    double sq = 0.0;
    for (int c = 0; c < dim; ++c) {
      const double d = q[i * dim + c] - q[(i - 1) * dim + c];
      sq += d * d;
    }
    t[i] = t[i - 1] + std::sqrt(sq);
  }
  return t;
}

namespace {

// Solves the banded system M x = rhs (rows of M nonzero only within kl
// below and ku above the diagonal) by elimination without pivoting; the
// matrices of spline interpolation need none. rhs holds `dim` columns.
bool solveBanded(int n, int kl, int ku, std::vector<double>& band, int dim, std::vector<double>& rhs)
{
  const int w = kl + ku + 1;
  // Each row stores only its w band entries, with the diagonal at offset kl. For kl = 1 and ku =
  // 2, entry (2, 3) is at 2 * 4 + 2 = 10. Indices outside the band would hit another row's data.
  auto M = [&](int i, int j) -> double& { return band[static_cast<std::size_t>(i * w + (j - i + kl))]; };
  for (int k = 0; k < n; ++k) {
    const double piv = M(k, k);
    // Written so that a NaN pivot fails as well as one that is practically zero.
    if (!(std::fabs(piv) > 1e-300) || !std::isfinite(piv))
      return false;
    for (int i = k + 1; i <= std::min(n - 1, k + kl); ++i) {
      const double f = M(i, k) / piv;
      if (f == 0.0)
        continue;
      // Row k ends at column k + ku, which is inside the band of every row below it, so
      // elimination creates no entries outside the storage.
      for (int j = k; j <= std::min(n - 1, k + ku); ++j)
        M(i, j) -= f * M(k, j);
      for (int c = 0; c < dim; ++c)
        rhs[static_cast<std::size_t>(i * dim + c)] -= f * rhs[static_cast<std::size_t>(k * dim + c)];
    }
  }
  // Back substitution overwrites rhs from the last row up; each row needs the solved rows after
  // it.
  for (int k = n - 1; k >= 0; --k) {
    for (int c = 0; c < dim; ++c) {
      double v = rhs[static_cast<std::size_t>(k * dim + c)];
      for (int j = k + 1; j <= std::min(n - 1, k + ku); ++j)
        v -= M(k, j) * rhs[static_cast<std::size_t>(j * dim + c)];
      v /= M(k, k);
      if (!std::isfinite(v))
        return false;
      rhs[static_cast<std::size_t>(k * dim + c)] = v;
    }
  }
  return true;
}

}  // namespace

// Builds a clamped cubic through the points of q with first derivatives d0 and d1 at its ends. The
// derivatives are taken with respect to the chord-length parameter, so their length matters as
// well as their direction. On failure out is left unchanged.
bool interpolateCubic(int dim, const std::vector<double>& q, const std::vector<double>& d0,
                      const std::vector<double>& d1, Spline& out)
{
  constexpr int p = 3;
  if (dim < 1 || q.size() % static_cast<std::size_t>(dim) != 0 || d0.size() != static_cast<std::size_t>(dim)
      || d1.size() != static_cast<std::size_t>(dim))
    return false;
  const int count = static_cast<int>(q.size()) / dim;
  if (count < 2)
    return false;
  for (double v : q)
    if (!std::isfinite(v))
      return false;
  const std::vector<double> t = chordParams(dim, q);
  for (int i = 1; i < count; ++i)
    if (!(t[i] > t[i - 1]))
      return false;
  const int last = count - 1;
  // One unknown per point plus two for the end derivatives. The knots below number 4 + (count - 2)
  // + 4 = nc + 4, as a cubic requires; two points give a single segment with four control points.
  const int nc = count + 2;
  Spline s;
  s.degree = p;
  s.dim = dim;
  s.knots.assign(4, t[0]);
  for (int i = 1; i < last; ++i)
    s.knots.push_back(t[i]);
  for (int i = 0; i < 4; ++i)
    s.knots.push_back(t[last]);

  // Rows: Q0, D0, Q1 .. Q(last-1), D1, Qlast. Bandwidths 1 below, 2 above.
  const int kl = 1, ku = 2, w = kl + ku + 1;
  std::vector<double> band(static_cast<std::size_t>(nc * w), 0.0);
  std::vector<double> rhs(static_cast<std::size_t>(nc * dim), 0.0);
  auto setRow = [&](int row, int firstCol, const double* vals, int nvals) {
    for (int j = 0; j < nvals; ++j) {
      const int col = firstCol + j;
      // Zeros are skipped before the band test because a row of four basis values can reach past
      // the band with a zero entry.
      if (vals[j] == 0.0)
        continue;
      if (col - row < -kl || col - row > ku)
        return false;
      band[static_cast<std::size_t>(row * w + (col - row + kl))] = vals[j];
    }
    return true;
  };
  s.ctrl.assign(static_cast<std::size_t>(nc * dim), 0.0);  // for findSpan
  const double one = 1.0;
  setRow(0, 0, &one, 1);
  setRow(nc - 1, nc - 1, &one, 1);
  for (int c = 0; c < dim; ++c) {
    rhs[static_cast<std::size_t>(c)] = q[static_cast<std::size_t>(c)];
    rhs[static_cast<std::size_t>((nc - 1) * dim + c)] = q[static_cast<std::size_t>(last * dim + c)];
    rhs[static_cast<std::size_t>(dim + c)] = d0[static_cast<std::size_t>(c)];
    rhs[static_cast<std::size_t>((nc - 2) * dim + c)] = d1[static_cast<std::size_t>(c)];
  }
  std::vector<double> N;
  {
    // N[p + 1] is where the first-derivative row starts. This row ties the first two control
    // points to d0.
    const int span = findSpan(s, t[0]);
    basisDerivs(s.knots, span, t[0], p, 1, N);
    if (!setRow(1, span - p, &N[p + 1], p + 1))
      return false;
  }
  {
    const int span = findSpan(s, t[last]);
    basisDerivs(s.knots, span, t[last], p, 1, N);
    if (!setRow(nc - 2, span - p, &N[p + 1], p + 1))
      return false;
  }
  for (int k = 1; k < last; ++k) {
    // At t[k] the span is k + 3, so the columns start at k, one left of the diagonal of row k + 1.
    // The fourth basis value is zero at the start of its span.
    const int span = findSpan(s, t[k]);
    basisDerivs(s.knots, span, t[k], p, 0, N);
    if (!setRow(k + 1, span - p, N.data(), p + 1))
      return false;
    for (int c = 0; c < dim; ++c)
      rhs[static_cast<std::size_t>((k + 1) * dim + c)] = q[static_cast<std::size_t>(k * dim + c)];
  }
  if (!solveBanded(nc, kl, ku, band, dim, rhs))
    return false;
  s.ctrl = rhs;
  out = std::move(s);
  return true;
}

// Adds u as a knot without changing the curve's shape; each pass adds one knot and one control
// point. The span and count are found anew each time because the previous pass shifted them.
void insertKnot(Spline& s, double u, int times)
{
  const int p = s.degree;
  const int dim = s.dim;
  const bool rational = s.isRational();
  for (int t = 0; t < times; ++t) {
    const int n = s.numCtrl();
    const int k = findSpan(s, u);
    // Homogeneous control points.
    const int hd = dim + 1;
    // Blending is linear only in weighted coordinates, so points are multiplied by their weight
    // here and divided by the new weight afterwards.
    std::vector<double> P(static_cast<std::size_t>(n * hd));
    for (int i = 0; i < n; ++i) {
      const double wt = rational ? s.weights[static_cast<std::size_t>(i)] : 1.0;
      for (int c = 0; c < dim; ++c)
        P[static_cast<std::size_t>(i * hd + c)] = s.ctrl[static_cast<std::size_t>(i * dim + c)] * wt;
      P[static_cast<std::size_t>(i * hd + dim)] = wt;
    }
    std::vector<double> Q(static_cast<std::size_t>((n + 1) * hd));
    for (int i = 0; i <= n; ++i) {
      for (int c = 0; c < hd; ++c) {
        double v;
        if (i <= k - p)
          v = P[static_cast<std::size_t>(i * hd + c)];
        else if (i > k)
          v = P[static_cast<std::size_t>((i - 1) * hd + c)];
        else {
          // Only points k - p + 1 to k are blended. Inserting 0.5 into a cubic with knots 0, 0, 0,
          // 0, 1, 1, 1, 1 gives alpha 0.5 for points 1 to 3.
          const double alpha = (u - s.knots[i]) / (s.knots[i + p] - s.knots[i]);
          v = alpha * P[static_cast<std::size_t>(i * hd + c)] + (1.0 - alpha) * P[static_cast<std::size_t>((i - 1) * hd + c)];
        }
        Q[static_cast<std::size_t>(i * hd + c)] = v;
      }
    }
    s.knots.insert(s.knots.begin() + k + 1, u);
    s.ctrl.assign(static_cast<std::size_t>((n + 1) * dim), 0.0);
    if (rational)
      s.weights.assign(static_cast<std::size_t>(n + 1), 1.0);
    for (int i = 0; i <= n; ++i) {
      const double wt = Q[static_cast<std::size_t>(i * hd + dim)];
      for (int c = 0; c < dim; ++c)
        s.ctrl[static_cast<std::size_t>(i * dim + c)] = Q[static_cast<std::size_t>(i * hd + c)] / wt;
      if (rational)
        s.weights[static_cast<std::size_t>(i)] = wt;
    }
  }
}

namespace {

// u snapped to a knot that lies within a hair of it, so that the
// multiplicities count the inserted value.
double snapToKnot(const Spline& s, double u)
{
  // The tolerance grows with the parameter range but never falls below 1e-12.
  const double scale = std::max(1.0, std::fabs(s.endParam() - s.startParam()));
  for (double k : s.knots)
    if (std::fabs(k - u) <= 1e-12 * scale)
      return k;
  return u;
}

// Compares exactly, so u must have gone through snapToKnot; a value off by rounding would count as
// absent.
int exactMultiplicity(const Spline& s, double u)
{
  return static_cast<int>(std::count(s.knots.begin(), s.knots.end(), u));
}

}  // namespace

// Cuts the curve in place to [u0, u1]. A knot of multiplicity p makes the curve pass through a
// control point, and there the arrays can be split. Both parameters should lie within the interval
// with u0 below u1, as nothing here orders or clamps them.
void trim(Spline& s, double u0, double u1)
{
  const int p = s.degree;
  const int dim = s.dim;
  u0 = snapToKnot(s, u0);
  u1 = snapToKnot(s, u1);
  // The end first: cutting there keeps the indices of the start.
  int m = exactMultiplicity(s, u1);
  if (m < p)
    insertKnot(s, u1, p - m);
  {
    // b is the first index of u1 and also the number of control points to keep. Cutting a cubic on
    // 0 to 1 at 0.5 gives b = 4: four points and eight knots stay, and the last knot is
    // overwritten with u1 to complete the clamped end.
    const int b = static_cast<int>(std::find(s.knots.begin(), s.knots.end(), u1) - s.knots.begin());
    s.ctrl.resize(static_cast<std::size_t>(b * dim));
    if (s.isRational())
      s.weights.resize(static_cast<std::size_t>(b));
    s.knots.resize(static_cast<std::size_t>(b + p + 1));
    s.knots.back() = u1;
  }
  m = exactMultiplicity(s, u0);
  if (m < p)
    insertKnot(s, u0, p - m);
  {
    // The search from the back finds the last u0. The p knots before it stay and everything
    // earlier goes, along with the same number of points.
    const int lastIdx = static_cast<int>(std::find(s.knots.rbegin(), s.knots.rend(), u0) - s.knots.rbegin());
    const int last = static_cast<int>(s.knots.size()) - 1 - lastIdx;
    const int first = last - p;
    s.ctrl.erase(s.ctrl.begin(), s.ctrl.begin() + static_cast<std::ptrdiff_t>(first) * dim);
    if (s.isRational())
      s.weights.erase(s.weights.begin(), s.weights.begin() + first);
    s.knots.erase(s.knots.begin(), s.knots.begin() + first);
    s.knots.front() = u0;
  }
}

void reverse(Spline& s)
{
  // Mirrors the knots while keeping the parameter range, so the point at u moves to sum - u. Knots
  // 0, 0, 1, 3, 3 become 0, 0, 2, 3, 3.
  const double sum = s.knots.front() + s.knots.back();
  std::reverse(s.knots.begin(), s.knots.end());
  for (double& k : s.knots)
    k = sum - k;
  const int n = s.numCtrl();
  // Points are swapped as whole groups of dim values, since reversing the flat array would also
  // reverse the coordinates inside each point. With an odd count the middle point stays in place.
  for (int i = 0; i < n / 2; ++i)
    for (int c = 0; c < s.dim; ++c)
      std::swap(s.ctrl[static_cast<std::size_t>(i * s.dim + c)], s.ctrl[static_cast<std::size_t>((n - 1 - i) * s.dim + c)]);
  std::reverse(s.weights.begin(), s.weights.end());
}

}  // namespace plat::ge::nurbs
