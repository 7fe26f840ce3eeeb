/*
 * Computes arc points, the area, perimeter and centroid of a closed outline with straight and
 * curved sides, and reads the data of a single ELEM. The krv_el_ readers first report a null
 * through checkElement and then split on isLine, so arcs and circles share the cir data. Centre,
 * bulge, radius and angle do not exist on a line, so their readers answer 0 there and on null.
 */
#include "krvpolyline.h"

#include "krvtolerance.h"

#include "krv_basecheck.h"

#include "ge/geassign.h"

#include <cmath>
#include <cstring>

using krv::base::kGlEps;

namespace {

constexpr const char* kSrcGlRx = "base/dbx/src/krvglrxdbx";
constexpr double kPi = 3.141592653589793;

bool checkElement(const ELEM* p_el, int line)
{
  KRV_BASE_CHECK(p_el, "p_el", kSrcGlRx, line);
  return p_el != nullptr;
}

bool isLine(const ELEM* p_el) { return p_el->typ == KRV_EL_LINE; }

}  // namespace

AcGeVector3d krv_GetArbitraryXAxis(const AcGeVector3d& vecNormal)
{
  double xAxis[3] = {0.0, 0.0, 0.0};
  const double normal[3] = {vecNormal.x, vecNormal.y, vecNormal.z};
  // The call inside the check is what fills xAxis, so it must be evaluated and cannot be dropped
  // as a mere test.
  KRV_BASE_CHECK(gl_arbaxis(xAxis, normal), "gl_arbaxis ( asDblArray(xAxis), asDblArray(vecNormal))", kSrcGlRx,
                 __LINE__);
  return AcGeVector3d(xAxis[0], xAxis[1], xAxis[2]);
}

AcGePoint3d krv_PointOnArc(const AcGeCircArc3d& arc, double fraction)
{
  const AcGePoint3d centre = arc.center();
  double sweep = (arc.startPoint() - centre).angleTo(arc.endPoint() - centre, arc.normal());
  if (sweep >= kPi) sweep -= 2.0 * kPi;
  return arc.startPoint().rotateBy(sweep * fraction, arc.normal(), centre);
}

// Rows count from 1: polygon[1] to polygon[count] are read, polygon[0] is not. The third number of
// a row is the signed angle in radians of the arc to the next point, 0 for a straight side.
// Counterclockwise outlines give a positive area: the unit square sums a2 to 2, so the area is 1.
// With count below 2 the centroid stays unwritten.
int krv_gl_area2(const double (*polygon)[3], int count, double* area, double* perimeter, double centroid[3])
{
  *area = 0.0;
  *perimeter = 0.0;
  if (count <= 1) return -5001;
  double a2 = 0.0, tx = 0.0, ty = 0.0;
  for (int i = 1; i <= count; ++i) {
    const int j = (i % count) + 1;
    const double xi = polygon[i][0], yi = polygon[i][1], a = polygon[i][2];
    const double xj = polygon[j][0], yj = polygon[j][1];
    double c = std::sqrt((yj - yi) * (yj - yi) + (xi - xj) * (xi - xj));
    // Sides between equal points are skipped, since s is divided by c below.
    if (c < kGlEps) continue;
    if (std::fabs(xi - xj) > kGlEps) {
      a2 += (yi + yj) * (xi - xj);
      ty += (yi * yi + yj * yj + yi * yj) * (xi - xj);
      tx += ((2.0 * xj + xi) * yj + (2.0 * xi + xj) * yi) * (xi - xj);
    }
    if (std::fabs(a) > kGlEps) {
      const double r = c * 0.5 / std::fabs(std::sin(a * 0.5));
      const double f = std::sqrt(std::fmax(r * r - c * c * 0.25, 0.0));
      // Twice the signed area between chord and arc. For a = pi and c = 2, r is 1, o is pi, and s
      // starts as 8 / (6 pi) = 0.424, the distance of that piece's centroid from the chord.
      const double o = r * r * (a - std::sin(a));
      a2 += o;
      double s = c * c * c / (6.0 * o) - (std::sin(a) >= 0.0 ? f : -f);
      s = std::copysign(std::fabs(s), a) / c;
      ty += ((yi + yj) * 0.5 + s * (xi - xj)) * o * 3.0;
      tx += ((xi + xj) * 0.5 + s * (yj - yi)) * o * 3.0;
      c = std::fabs(a) * r;
    }
    *perimeter += c;
  }
  *area = a2 * 0.5;
  if (std::fabs(a2) <= kGlEps) {
    centroid[0] = tx;
    centroid[1] = ty;
  } else {
    centroid[0] = tx / (3.0 * a2);
    centroid[1] = ty / (3.0 * a2);
  }
  centroid[2] = 0.0;
  return 5100;
}

void krv_el_apt(const ELEM* p_el, double point[3])
{
  if (!checkElement(p_el, __LINE__)) return;
  std::memcpy(point, p_el->sp, sizeof p_el->sp);
}

void krv_el_ept(const ELEM* p_el, double point[3])
{
  if (!checkElement(p_el, __LINE__)) return;
  std::memcpy(point, isLine(p_el) ? p_el->lin.ep : p_el->cir.ep, sizeof(double) * 3);
}

int krv_el_mpt(const ELEM* p_el, double point[3])
{
  if (!checkElement(p_el, __LINE__) || isLine(p_el)) return 0;
  std::memcpy(point, p_el->cir.cen, sizeof p_el->cir.cen);
  return 1;
}

double krv_el_bulge(const ELEM* p_el)
{
  if (!checkElement(p_el, __LINE__) || isLine(p_el)) return 0.0;
  return p_el->bulge;
}

double krv_el_radius(const ELEM* p_el)
{
  if (!checkElement(p_el, __LINE__) || isLine(p_el)) return 0.0;
  return p_el->cir.rad;
}

double krv_el_winkel(const ELEM* p_el)
{
  if (!checkElement(p_el, __LINE__) || isLine(p_el)) return 0.0;
  return p_el->cir.ang;
}

// These three read typ without checkElement, so p_el must not be null.
int krv_gl_gerade(const ELEM* p_el) { return p_el->typ == KRV_EL_LINE ? 1 : 0; }
int krv_gl_bogen(const ELEM* p_el) { return p_el->typ == KRV_EL_ARC ? 1 : 0; }
int krv_gl_kreis(const ELEM* p_el) { return p_el->typ == KRV_EL_CIRCLE ? 1 : 0; }
