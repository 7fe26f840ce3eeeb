// The label diagonal of a placed mesh and the section line of side views.
#include "krvb_meshsection.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshStyle.h"
#include "krvb_meshdraw.h"

#include "krvnumeric.h"
#include "krvpolyline.h"
#include "KRV_CStyleSub.h"

#include "ge/acutgeom.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// The angle of v in the XY plane, 0 to 2 pi.
double planeAngle(const AcGeVector3d& v)
{
  const ads_point origin = {0.0, 0.0, 0.0};
  const ads_point to = {v.x, v.y, v.z};
  return acutAngle(origin, to);
}

}  // namespace

// Picks one of the two diagonals, corners 0 to 2 or 1 to 3; a view other than 0 gets the one that
// view 0 does not. Without a style the outputs stay untouched.
void getDiagonalPts(const AcGePoint3d c[4], AcGeVector3d& dir, AcGePoint3d out[2], int view,
                    const KRV_CMeshStyle* style, double offset, const AcGiCommonDraw* draw)
{
  if (!style) return;
  const double a02 = planeAngle(c[2] - c[0]);
  const double a13 = planeAngle(c[3] - c[1]);
  const double tilt = style->getTiltAngle();
  // The tilt opens two bands in which the test fails: with 30 degrees, above 90 up to 120 and from
  // 270 up to 300.
  const bool cond = a02 <= kPi / 2 || (tilt + kPi / 2 < a02 && a02 < 3 * kPi / 2) || a02 > tilt + 3 * kPi / 2;
  const int from = cond == (view == 0) ? 0 : 1;
  const double angle = from == 0 ? a02 : a13;
  out[0] = c[from];
  out[1] = c[from + 2];
  dir = out[1] - out[0];
  // Only the direction is reversed for reading; the two points keep their order.
  if (turnTextDir(krv_wmod(angle + offset), draw)) dir = -dir;
}

// placed must not be null. dist goes in and out: the label's distance replaces it when useLabel is
// set, and an unset value becomes 1.0. Answers 0 only when that label distance cannot be had.
int getSectionViewPts(const AcGePoint3d p[2], AcGeVector3d& dir, AcGePoint3d out[2], int side,
                      const KRV_CMeshPlaced* placed, double& dist, const AcGiCommonDraw* draw, int useLabel)
{
  using krv::reinf::EQUAL;
  const KRV_CAcMeshField* const field = placed->getMeshField();
  const AcGeVector3d n = placed->getTextBlockVecs(draw).getNormal();
  AcGeVector3d perp = (p[1] - p[0]).normal().rotateBy(kPi / 2, n);
  if (useLabel) {
    const std::vector<AcGePoint3d> pts = {p[0], p[1]};
    if (!field || !field->getDistLabel(pts, dist, draw)) return 0;
  }
  if (EQUAL(dist, krv::reinf::kUnsetValue)) dist = 1.0;

  if (field && field->bendedSideView()) {
    const AcGePoint3d& centre = field->getPtInsert();
    // Here dist is the radius: both points land on a circle about the insertion point.
    for (int i = 0; i < 2; ++i) out[i] = centre + dist * (p[i] - centre).normal();
    dir = out[0] - out[1];
    const AcGeVector3d normal = field->normal();
    if (turnTextDir(krv_GetArbitraryXAxis(normal).angleTo(dir, normal), draw)) dir = -dir;
    return 1;
  }
  // For a side other than 0 and 1, dir keeps the caller's value.
  if (side == 1) {
    dir = p[1] - p[0];
    if (turnTextDir(placed->getAngle(0), draw)) dir = -dir;
  } else if (side == 0) {
    double angle = placed->getAngle(0) + kPi / 2;
    if (zAxisDown(n)) angle = krv_wmod(angle + kPi);
    dir = p[1] - p[0];
    if (turnTextDir(angle, draw)) dir = -dir;
  }
  // The minus sign puts the shift on the other side: for (0,0) to (10,0), normal +Z and dist 2 it
  // is (0,-2).
  perp *= -dist;
  const KRV_CMeshStyle* const style = placed->getMS();
  if (style && style->getAdjSize()) perp *= placed->getNmCorrect();
  for (int i = 0; i < 2; ++i) out[i] = p[i] + perp;
  return 1;
}
