#pragma once
// Plane and space geometry on plain arrays of doubles: vectors, 4 x 4
// matrices acting on column vectors, the arbitrary-axis rule, lines, circles
// from a bulge, conics, intersections in the x-y plane and projections.
// Functions answer 1 for success and 0 for failure unless noted; output
// arguments come first.
#include "krvibase_export.h"

// A line: start and end point, unit direction from start to end (all 0 for
// a zero-length line) and the implicit equation a x + b y + c = 0.
struct linfo {
  double sp[3];
  double ep[3];
  double dir[3];
  double a, b, c;
};

// A circle or arc: centre, signed radius (negative for a clockwise arc),
// start and end point, included angle (never negative).
struct circ {
  double cen[3];
  double rad;
  double sp[3];
  double ep[3];
  double ang;
};

// A conic A x^2 + B x y + C y^2 + D x + E y + F = 0.
struct conic {
  double A, B, C, D, E, F;
};

using gl_matrix = double[4][4];

KRVIBASE_EXPORT double gl_vec_abs(const double v[3]);
KRVIBASE_EXPORT void gl_vec_add(double out[3], const double a[3], const double b[3]);
KRVIBASE_EXPORT void gl_vec_sub(double out[3], const double a[3], const double b[3]);
KRVIBASE_EXPORT void gl_vec_scal(double out[3], double factor, const double v[3]);
KRVIBASE_EXPORT int gl_vec_unit(double out[3], const double v[3]);
KRVIBASE_EXPORT int gl_vec_cross(double out[3], const double a[3], const double b[3]);
KRVIBASE_EXPORT int gl_vec_eqv(const double a[3], const double b[3]);
KRVIBASE_EXPORT int gl_vec_ang(double* angle, const double u[3], const double v[3], const double ref[3]);
KRVIBASE_EXPORT double gl_dpp(const double p[3], const double q[3]);
KRVIBASE_EXPORT double gl_fixang(double angle);
KRVIBASE_EXPORT int gl_arbaxis(double xAxis[3], const double normal[3]);
KRVIBASE_EXPORT int gl_ac2wc(gl_matrix m, const double normal[3]);
KRVIBASE_EXPORT int gl_wc2ac(gl_matrix m, const double normal[3]);
KRVIBASE_EXPORT void gl_mat_ident(gl_matrix m);
KRVIBASE_EXPORT void gl_mat_rotx(gl_matrix m, double angle);
KRVIBASE_EXPORT void gl_mat_roty(gl_matrix m, double angle);
KRVIBASE_EXPORT void gl_mat_rotz(gl_matrix m, double angle);
KRVIBASE_EXPORT void gl_mat_trans(gl_matrix m, double dx, double dy, double dz);
KRVIBASE_EXPORT void gl_txf_rotpt(gl_matrix m, const double point[3], double angle);
// out = M p, without the translation when vectorFlag is non-zero; out may be p.
KRVIBASE_EXPORT void gl_mat_multi(double out[3], const double p[3], const gl_matrix m, int vectorFlag);
// The inverse of a (a must not be the same array as inverse).
KRVIBASE_EXPORT int gl_mat_inv(gl_matrix inverse, gl_matrix a);
KRVIBASE_EXPORT int gl_pln_pts(double normal[3], const double p1[3], const double p2[3], const double p3[3]);
KRVIBASE_EXPORT int gl_pln_vec(double normal[3], const double u[3], const double v[3]);
KRVIBASE_EXPORT int gl_line(linfo* line, const double start[3], const double end[3]);
KRVIBASE_EXPORT int gl_line_coef(linfo* line, const double p[3], const double q[3]);
KRVIBASE_EXPORT int gl_intll_coef(double point[3], const linfo* line1, const linfo* line2);
KRVIBASE_EXPORT int gl_bul2cir(circ* circle, const double p1[3], const double p2[3], double bulge,
                               const double normal[3]);
KRVIBASE_EXPORT int gl_cir2eli(conic* curve, const gl_matrix m, const circ* circle);
// The number of intersections written into points.
KRVIBASE_EXPORT int gl_intlc_pln(double points[2][3], const linfo* line, const circ* circle);
// The number of intersections, or -1 for concentric circles.
KRVIBASE_EXPORT int gl_intcc_pln(double points[2][3], const circ* circle1, const circ* circle2);
KRVIBASE_EXPORT int gl_int_lco(double points[2][3], const linfo* line, const conic* curve);
KRVIBASE_EXPORT int gl_pt_pq2l3d(double point[3], const double p[3], const linfo* line);
KRVIBASE_EXPORT int gl_pt_pq2pln(double point[3], const double p[3], const double p1[3], const double p2[3],
                                 const double p3[3]);
KRVIBASE_EXPORT int gl_ptseg(const linfo* line, const double p[3]);
