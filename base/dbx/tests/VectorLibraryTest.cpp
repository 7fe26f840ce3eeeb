#include "krvglnads.h"

#include "AssertionRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;

void expectVec(const double* v, double x, double y, double z, double tol = 1e-12)
{
  EXPECT_NEAR(v[0], x, tol);
  EXPECT_NEAR(v[1], y, tol);
  EXPECT_NEAR(v[2], z, tol);
}

}  // namespace

TEST(VectorLibrary, ArbitraryAxisTable)
{
  struct Case {
    double n[3];
    double x[3];
  };
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{0, 0, -1}, {-1, 0, 0}},
      {{0.01, 0, 1}, {1 / std::sqrt(1.0001), 0, -0.01 / std::sqrt(1.0001)}},  // world y axis used
      {{0.02, 0, 1}, {0, 1, 0}},                                              // world z axis used
  };
  for (const Case& c : cases) {
    double x[3];
    ASSERT_EQ(gl_arbaxis(x, c.n), 1);
    expectVec(x, c.x[0], c.x[1], c.x[2]);
  }
  double n[3] = {0, 0, 1};
  EXPECT_EQ(gl_arbaxis(n, n), 0);
  const double zero[3] = {0, 0, 0};
  double x[3];
  EXPECT_EQ(gl_arbaxis(x, zero), 0);
}

TEST(VectorLibrary, ObjectCoordinateSystems)
{
  double m[4][4];
  const double down[3] = {0, 0, -1};
  ASSERT_EQ(gl_ac2wc(m, down), 1);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m[i][j], i == j ? 1.0 : 0.0);

  const double tilted[3] = {1e-20, 0, -1};
  ASSERT_EQ(gl_ac2wc(m, tilted), 1);
  const double col0[3] = {m[0][0], m[1][0], m[2][0]};
  const double col1[3] = {m[0][1], m[1][1], m[2][1]};
  expectVec(col0, -1, 0, 0);
  expectVec(col1, 0, 1, 0);
  EXPECT_EQ(m[2][2], -1.0);

  double w[4][4];
  const double n[3] = {0.6, 0, 0.8};
  ASSERT_EQ(gl_ac2wc(m, n), 1);
  ASSERT_EQ(gl_wc2ac(w, n), 1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(w[i][j], m[j][i]);
}

TEST(VectorLibrary, AnglesTable)
{
  EXPECT_NEAR(gl_fixang(-2 * kPi), 2 * kPi, 1e-15);
  EXPECT_NEAR(gl_fixang(7), 7 - 2 * kPi, 1e-15);
  EXPECT_NEAR(gl_fixang(-1), 2 * kPi - 1, 1e-15);

  struct Case {
    double ref[3];
    int result;
    double angle;
  };
  const double u[3] = {1, 0, 0}, v[3] = {0, 1, 0};
  const Case cases[] = {{{0, 0, 1}, 1, kPi / 2}, {{0, 0, -1}, 1, -kPi / 2}, {{1, 0, 0}, 0, kPi / 2}};
  for (const Case& c : cases) {
    double a = 99;
    EXPECT_EQ(gl_vec_ang(&a, u, v, c.ref), c.result);
    EXPECT_NEAR(a, c.angle, 1e-15);
  }
  const double back[3] = {-1, 0, 0}, ref[3] = {0, 0, 1};
  double a = 0;
  EXPECT_EQ(gl_vec_ang(&a, u, back, ref), 1);
  EXPECT_EQ(a, kPi);
}

TEST(VectorLibrary, VectorsAndTheirDegenerateCases)
{
  const double a[3] = {3, 4, 0};
  double out[3];
  EXPECT_EQ(gl_vec_abs(a), 5.0);
  const double tiny[3] = {1e-8, 0, 0};
  EXPECT_EQ(gl_vec_abs(tiny), 0.0);
  ASSERT_EQ(gl_vec_unit(out, a), 1);
  expectVec(out, 0.6, 0.8, 0);
  out[0] = 7;
  EXPECT_EQ(gl_vec_unit(out, tiny), 0);
  EXPECT_EQ(out[0], 7);
  double c[3] = {1, 0, 0};
  const double b[3] = {0, 1, 0};
  EXPECT_EQ(gl_vec_cross(c, c, b), 0);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(gl_vec_cross(out, c, b), 1);
  expectVec(out, 0, 0, 1);
  const double a2[3] = {3, 4, 1e-13};
  EXPECT_EQ(gl_vec_eqv(a, a2), 1);
  const double a3[3] = {3, 4, 1e-10};
  EXPECT_EQ(gl_vec_eqv(a, a3), 0);

  AssertionRecorder asserts;
  const double nan[3] = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
  EXPECT_EQ(gl_vec_abs(nan), 0.0);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"d >= 0.0");
}

TEST(VectorLibrary, MatricesAndInverse)
{
  double t[4][4], inv[4][4];
  gl_mat_trans(t, 1, 2, 3);
  ASSERT_EQ(gl_mat_inv(inv, t), 1);
  EXPECT_EQ(inv[0][3], -1);
  EXPECT_EQ(inv[1][3], -2);
  EXPECT_EQ(inv[2][3], -3);
  EXPECT_EQ(t[0][3], 1);  // the input is restored
  EXPECT_EQ(t[0][0], 1);

  double r[4][4];
  gl_mat_rotz(r, 0.7);
  double rt[4][4];
  gl_txf_rotpt(rt, (const double[3]){1, 1, 0}, kPi / 2);
  double p[3] = {2, 1, 5};
  gl_mat_multi(p, p, rt, 0);
  expectVec(p, 1, 2, 5);
  double v[3] = {2, 1, 5};
  gl_mat_multi(v, v, rt, 1);
  expectVec(v, -1, 2, 5);

  ASSERT_EQ(gl_mat_inv(inv, r), 1);
  double back[3] = {0.3, -2, 4};
  gl_mat_multi(back, back, r, 0);
  gl_mat_multi(back, back, inv, 0);
  expectVec(back, 0.3, -2, 4);

  double rx[4][4], ry[4][4];
  gl_mat_rotx(rx, kPi / 2);
  gl_mat_roty(ry, kPi / 2);
  double y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  gl_mat_multi(y, y, rx, 1);
  gl_mat_multi(z, z, ry, 1);
  expectVec(y, 0, 0, 1);
  expectVec(z, 1, 0, 0);

  double singular[4][4] = {{1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(gl_mat_inv(inv, singular), 0);
}

TEST(VectorLibrary, LinesAndIntersections)
{
  linfo l1{}, l2{};
  const double p0[3] = {0, 0, 0}, p1[3] = {2, 2, 0}, q0[3] = {0, 2, 0}, q1[3] = {2, 0, 0};
  EXPECT_EQ(gl_line(&l1, p0, p1), 1);
  expectVec(l1.dir, 1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0);
  ASSERT_EQ(gl_line_coef(&l1, p0, p1), 1);
  ASSERT_EQ(gl_line_coef(&l2, q0, q1), 1);
  double x[3];
  ASSERT_EQ(gl_intll_coef(x, &l1, &l2), 1);
  expectVec(x, 1, 1, 0);
  EXPECT_EQ(gl_intll_coef(x, &l1, &l1), 0);
  linfo same{};
  same.c = 42;
  EXPECT_EQ(gl_line_coef(&same, p0, (const double[3]){1e-11, 0, 5}), 0);
  EXPECT_EQ(same.c, 42);

  linfo zero{};
  gl_line(&zero, p1, p1);
  expectVec(zero.dir, 0, 0, 0);
}

TEST(VectorLibrary, CircleIntersectionsTable)
{
  struct Case {
    double x2;
    int count;
    double pts[2][3];
  };
  const Case cases[] = {
      {1, 2, {{0.5, -0.8660254037844386, 0}, {0.5, 0.8660254037844386, 0}}},
      {2, 2, {{1, 0, 0}, {1, 0, 0}}},
      {3, 0, {{0, 0, 0}, {0, 0, 0}}},
      {0, -1, {{0, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    circ a{}, b{};
    a.rad = b.rad = 1;
    b.cen[0] = c.x2;
    double pts[2][3] = {{9, 9, 9}, {9, 9, 9}};
    ASSERT_EQ(gl_intcc_pln(pts, &a, &b), c.count) << c.x2;
    if (c.count > 0)
      for (int i = 0; i < c.count; ++i) expectVec(pts[i], c.pts[i][0], c.pts[i][1], c.pts[i][2]);
  }
}

TEST(VectorLibrary, LineAgainstCircleAndConic)
{
  circ c{};
  c.cen[0] = 1;
  c.rad = 2;
  linfo horizontal{};
  gl_line_coef(&horizontal, (const double[3]){-5, 0, 0}, (const double[3]){5, 0, 0});
  double pts[2][3];
  ASSERT_EQ(gl_intlc_pln(pts, &horizontal, &c), 2);
  expectVec(pts[0], -1, 0, 0);
  expectVec(pts[1], 3, 0, 0);

  // A unit circle seen through the identity is x^2 + y^2 - 1.
  double m[4][4];
  gl_mat_ident(m);
  conic q{};
  circ unit{};
  unit.rad = 1;
  gl_cir2eli(&q, m, &unit);
  EXPECT_EQ(q.A, 1);
  EXPECT_EQ(q.C, 1);
  EXPECT_EQ(q.F, -1);
  linfo diag{};
  gl_line_coef(&diag, (const double[3]){0, 0, 0}, (const double[3]){1, 1, 0});
  ASSERT_EQ(gl_int_lco(pts, &diag, &q), 2);
  EXPECT_NEAR(std::fabs(pts[0][0]), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(pts[0][0], pts[0][1], 1e-12);

  // A line whose coefficients both vanish ends the computation.
  linfo degenerate{};
  degenerate.c = 1;
  EXPECT_ANY_THROW(gl_intlc_pln(pts, &degenerate, &c));
}

TEST(VectorLibrary, CircleFromBulge)
{
  circ c{};
  const double n[3] = {0, 0, 1};
  const double a[3] = {1, 0, 0}, b[3] = {-1, 0, 0};
  gl_bul2cir(&c, a, b, 1.0, n);  // a counter-clockwise half circle
  expectVec(c.cen, 0, 0, 0);
  EXPECT_NEAR(c.rad, 1, 1e-12);
  EXPECT_NEAR(c.ang, kPi, 1e-12);
  gl_bul2cir(&c, a, b, -1.0, n);
  EXPECT_NEAR(c.rad, -1, 1e-12);
  EXPECT_NEAR(c.ang, kPi, 1e-12);
  gl_bul2cir(&c, a, a, 0.5, n);
  EXPECT_EQ(c.rad, 0);
  expectVec(c.cen, 1, 0, 0);
}

TEST(VectorLibrary, ProjectionsAndPointOnSegment)
{
  linfo l{};
  gl_line(&l, (const double[3]){0, 0, 1}, (const double[3]){4, 0, 1});
  double foot[3];
  ASSERT_EQ(gl_pt_pq2l3d(foot, (const double[3]){1, 3, 5}, &l), 1);
  expectVec(foot, 1, 0, 1);
  ASSERT_EQ(gl_pt_pq2l3d(foot, (const double[3]){7, 0, 1}, &l), 1);  // on the line
  expectVec(foot, 7, 0, 1);

  ASSERT_EQ(gl_pt_pq2pln(foot, (const double[3]){1, 2, 9}, (const double[3]){0, 0, 3}, (const double[3]){1, 0, 3},
                         (const double[3]){0, 1, 3}),
            1);
  expectVec(foot, 1, 2, 3);
  EXPECT_EQ(gl_pt_pq2pln(foot, (const double[3]){1, 2, 9}, (const double[3]){0, 0, 0}, (const double[3]){1, 0, 0},
                         (const double[3]){2, 0, 0}),
            0);

  EXPECT_EQ(gl_ptseg(&l, (const double[3]){2, 0, 1}), 1);
  EXPECT_EQ(gl_ptseg(&l, (const double[3]){4.001, 0, 1}), 0);
  EXPECT_EQ(gl_ptseg(&l, (const double[3]){2, 0.01, 1}), 0);
}
