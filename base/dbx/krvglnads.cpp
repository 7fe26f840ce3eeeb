#include "krvglnads.h"

#include "krvtolerance.h"

#include "krv_basecheck.h"

#include "db/dbucs.h"
#include "ge/geline3d.h"
#include "ge/gepnt3d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using krv::base::kGlEps;
using krv::base::tolEqual;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kZeroLength = 1e-13;

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void cross(double out[3], const double a[3], const double b[3])
{
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

void copyMatrix(gl_matrix to, const gl_matrix from) { std::memcpy(to, from, sizeof(double) * 16); }

// x axis and y axis of the object coordinate system of a normal.
int ocsAxes(double x[3], double y[3], const double n[3])
{
  if (!gl_arbaxis(x, n)) return 0;
  double t[3];
  cross(t, n, x);
  return gl_vec_unit(y, t);
}

}  // namespace

double gl_vec_abs(const double v[3])
{
  const double d = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  KRV_BASE_CHECK(d >= 0.0, "d >= 0.0", "base/dbx/src/glnads", __LINE__);
  return d > 1e-15 ? std::sqrt(d) : 0.0;
}

void gl_vec_add(double out[3], const double a[3], const double b[3])
{
  for (int i = 0; i < 3; ++i) out[i] = a[i] + b[i];
}

void gl_vec_sub(double out[3], const double a[3], const double b[3])
{
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

void gl_vec_scal(double out[3], double factor, const double v[3])
{
  for (int i = 0; i < 3; ++i) out[i] = factor * v[i];
}

int gl_vec_unit(double out[3], const double v[3])
{
  const double len = gl_vec_abs(v);
  if (len <= kZeroLength) return 0;
  for (int i = 0; i < 3; ++i) out[i] = v[i] / len;
  return 1;
}

int gl_vec_cross(double out[3], const double a[3], const double b[3])
{
  if (out == a || out == b) return 0;
  cross(out, a, b);
  return 1;
}

int gl_vec_eqv(const double a[3], const double b[3])
{
  double d[3];
  gl_vec_sub(d, a, b);
  const double dd = dot(d, d);
  const double larger = std::max(dot(a, a), dot(b, b));
  if (larger < 1e-26) return dd < 1e-26 ? 1 : 0;
  return dd / larger < 1e-26 ? 1 : 0;
}

int gl_vec_ang(double* angle, const double u[3], const double v[3], const double ref[3])
{
  const double c = dot(u, v) / (gl_vec_abs(u) * gl_vec_abs(v));
  double a;
  if (tolEqual(c, 1.0))
    a = 0.0;
  else if (tolEqual(c, -1.0))
    a = kPi;
  else
    a = std::acos(c);
  *angle = a;
  if (tolEqual(a, kPi) || std::fabs(a) <= kGlEps) return 1;
  double n[3];
  cross(n, u, v);
  const double t = dot(n, ref);
  if (t == 0.0) return 0;
  if (t < 0.0) *angle = -a;
  return 1;
}

double gl_dpp(const double p[3], const double q[3])
{
  double d[3];
  gl_vec_sub(d, p, q);
  return gl_vec_abs(d);
}

double gl_fixang(double angle)
{
  const double k = angle >= 0.0 ? std::floor(angle / kTwoPi) : std::ceil(angle / kTwoPi - 1.0);
  return angle - kTwoPi * k;
}

int gl_arbaxis(double xAxis[3], const double normal[3])
{
  if (xAxis == normal) return 0;
  static const double worldY[3] = {0.0, 1.0, 0.0};
  static const double worldZ[3] = {0.0, 0.0, 1.0};
  if (std::fabs(normal[0]) < 0.015625 && std::fabs(normal[1]) < 0.015625)
    cross(xAxis, worldY, normal);
  else
    cross(xAxis, worldZ, normal);
  double unit[3];
  if (!gl_vec_unit(unit, xAxis)) return 0;
  std::memcpy(xAxis, unit, sizeof unit);
  return 1;
}

int gl_ac2wc(gl_matrix m, const double normal[3])
{
  gl_mat_ident(m);
  if (normal[0] == 0.0 && normal[1] == 0.0) return 1;
  double x[3], y[3];
  if (!ocsAxes(x, y, normal)) return 0;
  for (int i = 0; i < 3; ++i) {
    m[i][0] = x[i];
    m[i][1] = y[i];
    m[i][2] = normal[i];
  }
  return 1;
}

int gl_wc2ac(gl_matrix m, const double normal[3])
{
  gl_mat_ident(m);
  if (normal[0] == 0.0 && normal[1] == 0.0) return 1;
  double x[3], y[3];
  if (!ocsAxes(x, y, normal)) return 0;
  for (int j = 0; j < 3; ++j) {
    m[0][j] = x[j];
    m[1][j] = y[j];
    m[2][j] = normal[j];
  }
  return 1;
}

void gl_mat_ident(gl_matrix m)
{
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

void gl_mat_rotx(gl_matrix m, double angle)
{
  gl_mat_ident(m);
  const double c = std::cos(angle), s = std::sin(angle);
  m[1][1] = c;
  m[1][2] = -s;
  m[2][1] = s;
  m[2][2] = c;
}

void gl_mat_roty(gl_matrix m, double angle)
{
  gl_mat_ident(m);
  const double c = std::cos(angle), s = std::sin(angle);
  m[0][0] = c;
  m[0][2] = s;
  m[2][0] = -s;
  m[2][2] = c;
}

void gl_mat_rotz(gl_matrix m, double angle)
{
  gl_mat_ident(m);
  const double c = std::cos(angle), s = std::sin(angle);
  m[0][0] = c;
  m[0][1] = -s;
  m[1][0] = s;
  m[1][1] = c;
}

void gl_mat_trans(gl_matrix m, double dx, double dy, double dz)
{
  gl_mat_ident(m);
  m[0][3] = dx;
  m[1][3] = dy;
  m[2][3] = dz;
}

namespace {

void multiply(gl_matrix out, const gl_matrix a, const gl_matrix b)
{
  double r[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += a[i][k] * b[k][j];
      r[i][j] = s;
    }
  copyMatrix(out, r);
}

}  // namespace

void gl_txf_rotpt(gl_matrix m, const double point[3], double angle)
{
  double to[4][4], rot[4][4], back[4][4];
  gl_mat_trans(to, point[0], point[1], point[2]);
  gl_mat_rotz(rot, angle);
  gl_mat_trans(back, -point[0], -point[1], -point[2]);
  multiply(m, to, rot);
  multiply(m, m, back);
}

void gl_mat_multi(double out[3], const double p[3], const gl_matrix m, int vectorFlag)
{
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + (vectorFlag ? 0.0 : m[i][3]);
  std::memcpy(out, r, sizeof r);
}

int gl_mat_inv(gl_matrix inverse, gl_matrix a)
{
  double saved[4][4];
  copyMatrix(saved, a);
  const int n = 4;
  double scale[4];
  int index[4];
  for (int i = 0; i < n; ++i) {
    double big = 0.0;
    for (int j = 0; j < n; ++j) big = std::max(big, std::fabs(a[i][j]));
    if (big == 0.0) return 0;
    scale[i] = 1.0 / big;
  }
  // Crout's method with partial pivoting on the scaled magnitudes.
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      double sum = a[i][j];
      for (int k = 0; k < i; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
    }
    double big = 0.0;
    int imax = j;
    for (int i = j; i < n; ++i) {
      double sum = a[i][j];
      for (int k = 0; k < j; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
      const double dum = scale[i] * std::fabs(sum);
      if (dum >= big) {
        big = dum;
        imax = i;
      }
    }
    if (j != imax) {
      for (int k = 0; k < n; ++k) std::swap(a[imax][k], a[j][k]);
      scale[imax] = scale[j];
    }
    index[j] = imax;
    if (a[j][j] == 0.0) a[j][j] = 1e-20;
    if (j != n - 1) {
      const double dum = 1.0 / a[j][j];
      for (int i = j + 1; i < n; ++i) a[i][j] *= dum;
    }
  }
  for (int col = 0; col < n; ++col) {
    double b[4] = {0.0, 0.0, 0.0, 0.0};
    b[col] = 1.0;
    int ii = -1;
    for (int i = 0; i < n; ++i) {
      const int ip = index[i];
      double sum = b[ip];
      b[ip] = b[i];
      if (ii >= 0)
        for (int k = ii; k < i; ++k) sum -= a[i][k] * b[k];
      else if (sum != 0.0)
        ii = i;
      b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
      double sum = b[i];
      for (int k = i + 1; k < n; ++k) sum -= a[i][k] * b[k];
      b[i] = sum / a[i][i];
    }
    for (int i = 0; i < n; ++i) inverse[i][col] = b[i];
  }
  copyMatrix(a, saved);
  return 1;
}

int gl_pln_pts(double normal[3], const double p1[3], const double p2[3], const double p3[3])
{
  double u[3], v[3], n[3];
  gl_vec_sub(u, p2, p1);
  gl_vec_sub(v, p3, p1);
  cross(n, u, v);
  return gl_vec_unit(normal, n);
}

int gl_pln_vec(double normal[3], const double u[3], const double v[3])
{
  if (normal == u || normal == v) return 0;
  double n[3];
  cross(n, u, v);
  return gl_vec_unit(normal, n);
}

int gl_line(linfo* line, const double start[3], const double end[3])
{
  double d[3];
  gl_vec_sub(d, end, start);
  const double len = gl_vec_abs(d);
  for (int i = 0; i < 3; ++i) {
    line->sp[i] = start[i];
    line->ep[i] = end[i];
    line->dir[i] = len == 0.0 ? 0.0 : d[i] / len;
  }
  return 1;
}

int gl_line_coef(linfo* line, const double p[3], const double q[3])
{
  double a = q[1] - p[1];
  double b = p[0] - q[0];
  if (std::fabs(a) <= kGlEps) a = 0.0;
  if (std::fabs(b) <= kGlEps) b = 0.0;
  line->a = a;
  line->b = b;
  if (a == 0.0 && b == 0.0) return 0;
  line->c = -(a * p[0] + b * p[1]);
  return 1;
}

int gl_intll_coef(double point[3], const linfo* l1, const linfo* l2)
{
  const double det = l2->b * l1->a - l1->b * l2->a;
  if (std::fabs(det) <= kZeroLength) return 0;
  point[0] = (l1->b * l2->c - l2->b * l1->c) / det;
  point[1] = (l1->c * l2->a - l2->c * l1->a) / det;
  point[2] = 0.0;
  return 1;
}

int gl_bul2cir(circ* circle, const double p1[3], const double p2[3], double bulge, const double normal[3])
{
  if (krv::base::tolEqual3(p1, p2)) {
    std::memcpy(circle->cen, p1, sizeof circle->cen);
    circle->rad = 0.0;
  } else {
    // Without a working database the points stay as given.
    double a[3] = {p1[0], p1[1], p1[2]}, b[3] = {p2[0], p2[1], p2[2]};
    acdbUcs2Ecs(p1, a, normal, false);
    acdbUcs2Ecs(p2, b, normal, false);
    const double d = (1.0 / bulge - bulge) / 4.0;
    double c[3] = {(a[1] - b[1]) * d + (a[0] + b[0]) / 2.0, (b[0] - a[0]) * d + (a[1] + b[1]) / 2.0,
                   (a[2] + b[2]) / 2.0};
    acdbEcs2Ucs(c, c, normal, false);
    std::memcpy(circle->cen, c, sizeof c);
    const double r = gl_dpp(p1, c);
    circle->rad = bulge < 0.0 ? -r : r;
  }
  circle->ang = std::fabs(4.0 * std::atan(bulge));
  std::memcpy(circle->sp, p1, sizeof circle->sp);
  std::memcpy(circle->ep, p2, sizeof circle->ep);
  return 1;
}

int gl_cir2eli(conic* curve, const gl_matrix m, const circ* circle)
{
  // u and v as linear functions of the source x and y.
  const double k = m[2][2];
  const double a1 = m[0][0] - m[0][2] * m[2][0] / k;
  const double b1 = m[0][1] - m[0][2] * m[2][1] / k;
  const double c1 = m[0][3] - m[0][2] * m[2][3] / k;
  const double a2 = m[1][0] - m[1][2] * m[2][0] / k;
  const double b2 = m[1][1] - m[1][2] * m[2][1] / k;
  const double c2 = m[1][3] - m[1][2] * m[2][3] / k;
  const double r = circle->rad;
  curve->A = a1 * a1 + a2 * a2;
  curve->B = 2.0 * (a1 * b1 + a2 * b2);
  curve->C = b1 * b1 + b2 * b2;
  curve->D = 2.0 * (a1 * c1 + a2 * c2);
  curve->E = 2.0 * (b1 * c1 + b2 * c2);
  curve->F = c1 * c1 + c2 * c2 - r * r;
  return 1;
}

namespace {

// Roots of m s^2 + o s + r = 0 with the system's rule for a vanishing
// discriminant; answers their number and writes them in order.
int solveQuadratic(double m, double o, double r, double roots[2])
{
  const double t = 4.0 * m * r;
  const double disc = o * o - t;
  if (std::fabs(disc) < std::max(std::fabs(t), o * o) * 1e-13) {
    roots[0] = -o / (2.0 * m);
    return 1;
  }
  if (disc < 0.0) return 0;
  const double root = std::sqrt(disc);
  roots[0] = -(root + o) / (2.0 * m);
  roots[1] = root / m + roots[0];
  return 2;
}

// The points on the line a x + b y + c = 0 of the solved coordinates.
int linePoints(double points[2][3], const linfo* line, bool solvedForX, int count, const double roots[2])
{
  for (int i = 0; i < count; ++i) {
    if (solvedForX) {
      points[i][0] = roots[i];
      points[i][1] = -(line->a * roots[i] + line->c) / line->b;
    } else {
      points[i][1] = roots[i];
      points[i][0] = -(line->b * roots[i] + line->c) / line->a;
    }
    points[i][2] = 0.0;
  }
  return count;
}

}  // namespace

int gl_int_lco(double points[2][3], const linfo* line, const conic* q)
{
  std::memset(points, 0, sizeof(double) * 6);
  const double a = line->a, b = line->b, c = line->c;
  double roots[2];
  if (std::fabs(a) <= std::fabs(b)) {
    const double m = q->C * a * a / (b * b) - q->B * a / b + q->A;
    const double o = 2.0 * a * c * q->C / (b * b) - (q->B * c + q->E * a) / b + q->D;
    const double r = q->C * c * c / (b * b) - q->E * c / b + q->F;
    return linePoints(points, line, true, solveQuadratic(m, o, r, roots), roots);
  }
  const double m = q->A * b * b / (a * a) - q->B * b / a + q->C;
  const double o = 2.0 * b * c * q->A / (a * a) - (q->B * c + q->D * b) / a + q->E;
  const double r = q->A * c * c / (a * a) - q->D * c / a + q->F;
  return linePoints(points, line, false, solveQuadratic(m, o, r, roots), roots);
}

int gl_pt_pq2l3d(double point[3], const double p[3], const linfo* line)
{
  const double* s = line->sp;
  const double* e = line->ep;
  double d[3], w[3], n[3];
  gl_vec_sub(d, e, s);
  gl_vec_sub(w, p, s);
  cross(n, d, w);
  if (gl_vec_abs(n) <= kZeroLength) {
    std::memcpy(point, gl_vec_eqv(s, e) ? s : p, sizeof(double) * 3);
    return 1;
  }
  double unitN[3];
  gl_vec_unit(unitN, n);
  double m[4][4], inv[4][4];
  if (!gl_ac2wc(m, unitN)) return 0;
  for (int i = 0; i < 3; ++i) m[i][3] = s[i];
  if (!gl_mat_inv(inv, m)) return 0;
  double ls[3], le[3], lp[3];
  gl_mat_multi(ls, s, inv, 0);
  gl_mat_multi(le, e, inv, 0);
  gl_mat_multi(lp, p, inv, 0);
  const double dx = le[0] - ls[0], dy = le[1] - ls[1];
  const double f = ((lp[0] - ls[0]) * dx + (lp[1] - ls[1]) * dy) / (dx * dx + dy * dy);
  const double foot[3] = {ls[0] + f * dx, ls[1] + f * dy, 0.0};
  gl_mat_multi(point, foot, m, 0);
  return 1;
}

int gl_pt_pq2pln(double point[3], const double p[3], const double p1[3], const double p2[3], const double p3[3])
{
  double n[3];
  if (!gl_pln_pts(n, p1, p2, p3)) return 0;
  double m[4][4], inv[4][4];
  if (!gl_ac2wc(m, n)) return 0;
  for (int i = 0; i < 3; ++i) m[i][3] = p1[i];
  if (!gl_mat_inv(inv, m)) return 0;
  double q[3];
  gl_mat_multi(q, p, inv, 0);
  q[2] = 0.0;
  gl_mat_multi(point, q, m, 0);
  return 1;
}

int gl_ptseg(const linfo* line, const double p[3])
{
  constexpr double tol = 1.1102230246251565e-9;
  const double* s = line->sp;
  const double* e = line->ep;
  const double len = gl_dpp(s, e);
  double f[3];
  if (len != 0.0) {
    const AcGePoint3d foot =
        AcGeLine3d(AcGePoint3d(s[0], s[1], s[2]), AcGePoint3d(e[0], e[1], e[2])).closestPointTo(AcGePoint3d(p[0], p[1], p[2]));
    f[0] = foot.x;
    f[1] = foot.y;
    f[2] = foot.z;
    const double ratio = (gl_dpp(p, s) + gl_dpp(p, e)) / len;
    if (!tolEqual(ratio, 1.0, tol)) return 0;
  } else {
    std::memcpy(f, s, sizeof f);
  }
  return krv::base::tolEqual3(p, f, tol) ? 1 : 0;
}
