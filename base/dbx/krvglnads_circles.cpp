/*
 * Intersects a line with a circle, and two circles with each other, in the plane; subtracting the
 * two circle equations leaves a line through the common points, which reduces the second case to
 * the first.
 */
#include "krvglnads.h"

#include "krvtolerance.h"

#include "krv_basefuncs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int gl_intlc_pln(double points[2][3], const linfo* line, const circ* circle)
{
  std::memset(points, 0, sizeof(double) * 6);
  const double a = line->a, b = line->b;
  const double cx = circle->cen[0], cy = circle->cen[1], r = circle->rad;
  const double e = -2.0 * cy;
  const double f = -2.0 * cx;
  const double g = cx * cx + cy * cy - r * r;
  // The circle is x^2 + y^2 + f x + e y + g = 0.
  conic q{1.0, 0.0, 1.0, f, e, g};
  if (std::fabs(a) <= std::fabs(b) && b * b < 1e-9) error_exit(1);
  return gl_int_lco(points, line, &q);
}

int gl_intcc_pln(double points[2][3], const circ* c1, const circ* c2)
{
  const double x1 = c1->cen[0], y1 = c1->cen[1], x2 = c2->cen[0], y2 = c2->cen[1];
  linfo radical{};
  radical.a = 2.0 * (x2 - x1);
  radical.b = 2.0 * (y2 - y1);
  // Circles of radius 5 at (0,0) and (6,0) give a = 12, b = 0, c = -36: the line x = 3.
  radical.c = (x1 * x1 + y1 * y1 - c1->rad * c1->rad) - (x2 * x2 + y2 * y2 - c2->rad * c2->rad);
  // Centres that nearly coincide define no such line; points is then left untouched.
  if (std::fabs(radical.a) <= krv::base::kGlEps && std::fabs(radical.b) <= krv::base::kGlEps) return -1;
  return gl_intlc_pln(points, &radical, c1);
}
