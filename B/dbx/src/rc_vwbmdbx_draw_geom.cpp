// Geometric questions on the drawn bar that the companion application
// asks: oblique sides, segments parallel to a direction, and dimension
// offsets turned with their leg.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CExGeoAdds.h"
#include "krvb_leglengths.h"
#include "krvb_stirrup.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"
#include "krvnumeric.h"
#include "krvpolyline.h"

#include <cmath>

namespace {

// Angles in this file are radians. The tolerance below is an absolute one for comparing two such
// angles, wide enough for the rounding left by two angle calculations and a subtraction.
constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 2.220446049250313e-10;

}  // namespace

// Sides count from 0 along the bar. The answer comes from the barmark's shape alone, not from the
// drawn vertices, so a shape without a case, like a view without a barmark, gives false.
bool KRV_CRcBMView::isObliqueSide(int side) const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return false;
  switch (static_cast<int>(barMark->getShape())) {
    case KRV_CNBEnums::kB2:
    case KRV_CNBEnums::kB4:
    case KRV_CNBEnums::k51:
      return side == 0;
    case KRV_CNBEnums::kB3:
      return side == 0 || side == 2;
    case KRV_CNBEnums::kC1:
    case KRV_CNBEnums::kC2:
    case KRV_CNBEnums::kC3:
    case KRV_CNBEnums::k15:
    case KRV_CNBEnums::k26:
    case KRV_CNBEnums::k46:
      return side == 1 || side == 3;
    case KRV_CNBEnums::kD2:
    case KRV_CNBEnums::kD3:
      return side == 2 || side == 4;
    default:
      return false;
  }
}

int KRV_CRcBMView::offsetParallel2Vertex(unsigned int vertex, const AcGeVector3d& dir) const
{
  // A segment needs a following vertex, so the last vertex answers 0. With 4 vertices, 0 to 2 are
  // usable.
  if (vertex + 1 >= AcDbPolyline::numVerts()) return 0;
  const AcGeVector3d n = normal();
  const AcGeVector3d x = krv_GetArbitraryXAxis(n);
  AcGePoint3d p0, p1;
  KRV_BM_CHECK(AcDbPolyline::getPointAt(vertex, p0));
  KRV_BM_CHECK(AcDbPolyline::getPointAt(vertex + 1, p1));
  // Both directions are measured about the view's normal from the same X axis, so the axis itself
  // drops out of the difference. A direction at 90 degrees against a segment at 270 degrees
  // differs by half a turn and counts as parallel.
  const double d = krv_wmod(dir.angleTo(x, n) - (p1 - p0).angleTo(x, n));
  // A full turn is tried too, since a difference a hair below it means the same direction as 0.
  for (double c : {0.0, kPi, 2.0 * kPi}) {
    const double diff = std::fabs(d - c);
    if (diff <= kEps || (c != 0.0 && diff <= std::fabs(d) * kEps * 0.01)) return 1;
  }
  return 0;
}

void krvMgpDimTurnOffset(int leg, int b, AcGeVector3d& offset, const KRV_CExGeoAdds& adds, const AcDbPolyline& poly,
                         std::vector<AcGePoint3d> pts, double refAngle, double d1, double d2, double d3, int i1,
                         double d4)
{
  const KRV_CNBEnums::ShapeForm shape = adds.getShape();
  int legA = leg;
  int legB = leg;
  bool turn = false;
  if (shape != KRV_CNBEnums::kNoShape) setIndexRotate(shape, leg, legA, legB, turn);

  AcDbPolyline upBent;
  const AcDbPolyline* first = &poly;
  if (const KRV_CRcBMView* view = KRV_CRcBMView::cast(&poly))
    if (shape == KRV_CNBEnums::kE3) first = view->calcE3Upbending(upBent);

  AcGePoint3d p[2], q[2];
  AcGeVector3d out;
  // Without dimension points the offset stays as the caller passed it.
  if (!getPts4Dim(leg, legB, b, shape, p, *first, q, poly, d1, d2, d3, i1, d4, pts, 1.0, out)) return;
  const AcGeVector3d n = poly.normal();
  AcGeVector3d v = p[1] - p[0];
  if (turn) v.rotateBy(kPi / 2.0, n);
  const double theta = krv_GetArbitraryXAxis(n).angleTo(v, n);
  // With the leg at 90 degrees and refAngle at 30, the offset turns by -60 degrees, from the leg's
  // direction back to the reference.
  offset.rotateBy(-(theta - refAngle), n);
}
