// Polyline helpers of the bending-shape view's drawing and the drawing
// scale of its outline decision.
#include "KRV_CRcBMView.h"

#include "KRV_CHookValues.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"
#include "krv_setupaccess.h"
#include "krvnumeric.h"
#include "krvpolyline.h"
#include "krvvpdraw.h"

#include "ge/gearc3d.h"
#include "ge/geline3d.h"
#include "ge/gelnsg3d.h"
#include "gi/gidraw.h"

#include <cmath>

namespace {

// Rounds a polyline corner in place, reads a direction along a segment and finds the scale to draw
// with. krvAddAdditionalArc replaces one vertex by the two ends of an arc, so vertex indices after
// it shift by one.
constexpr double kPi = 3.14159265358979323846;
constexpr double kFltEps = 0.0011920928955078125;
constexpr double kGlEps = 2.220446049250313e-10;

}  // namespace

int krvAddAdditionalArc(AcDbPolyline* poly, int a, double r)
{
  // The test for a below 1 comes first, since segment a - 1 would not exist. The caller keeps a
  // below the last vertex.
  if (a < 1 || poly->segType(a - 1) != AcDbPolyline::kLine || poly->segType(a) != AcDbPolyline::kLine) return 0;
  // Both segments straight: the angle at the vertex between their
  // directions as getAngleAtVertex measures it, from the same segments.
  AcGeLineSeg3d before;
  AcGeLineSeg3d after;
  KRV_BM_CHECK(poly->getLineSegAt(static_cast<unsigned int>(a - 1), before));
  KRV_BM_CHECK(poly->getLineSegAt(static_cast<unsigned int>(a), after));
  const AcGeVector3d back = before.startPoint() - before.endPoint();
  const AcGeVector3d forward = after.endPoint() - after.startPoint();
  const double alpha = krv_wmod(back.angleTo(forward, poly->normal()));
  // A straight run has no corner to round and reports 0.
  if (std::fabs(alpha - kPi) <= kFltEps || (alpha != 0.0 && std::fabs(alpha - kPi) <= std::fabs(alpha) * kFltEps * 0.01))
    return 0;
  // The sign follows the side of the turn: an alpha of 90 degrees gives -0.414, and 270 degrees
  // gives +0.414.
  const double bulge = -std::tan((kPi - alpha) / 4.0);
  const double inner = alpha > kPi ? 2.0 * kPi - alpha : alpha;
  // This equals r / tan(inner / 2), so a right angle with r 30 gives 30. For a leg folded back on
  // itself, with r above zero, the division gives infinity and the length test below leaves the
  // corner alone.
  const double t = std::fabs(std::sin((kPi - inner) / 2.0) * r / std::sin(inner / 2.0));
  const double lenBefore = before.length();
  const double lenAfter = after.length();
  if (t < lenBefore + kGlEps && t < lenAfter + kGlEps) {
    AcGePoint3d q1;
    AcGePoint3d q2;
    // Both points are taken while the old vertex still exists, because the parameters count the
    // old segments. With a 1, t 30 and two legs of 100, they are 0.7 and 1.3.
    KRV_BM_CHECK(poly->getPointAtParam((a - 1) + (1.0 - t / lenBefore), q1));
    KRV_BM_CHECK(poly->getPointAtParam(a + t / lenAfter, q2));
    KRV_BM_CHECK(poly->removeVertexAt(static_cast<unsigned int>(a)));
    // The start vertex stays: both points go into the plane through it.
    const krvStartPlane plane(*poly);
    KRV_BM_CHECK(poly->addVertexAt(static_cast<unsigned int>(a), plane.vertex(q1), bulge, -1, -1, 0));
    KRV_BM_CHECK(poly->addVertexAt(static_cast<unsigned int>(a + 1), plane.vertex(q2), 0.0, -1, -1, 0));
  }
  return 1;
}

void krvGetFirstDeriv(const AcDbPolyline* poly, const AcGePoint3d& pt, int i, AcGeVector3d& dir)
{
  const auto index = static_cast<unsigned int>(i);
  if (poly->segType(index) == AcDbPolyline::kArc) {
    AcGeCircArc3d arcSeg3d;
    KRV_BM_CHECK(poly->getArcSegAt(index, arcSeg3d));
    AcGeLine3d line;
    if (!arcSeg3d.tangent(pt, line))
      krv::base::raiseAssert("arcSeg3d.tangent ( insertPoint, line )", krv::reinf::kSrcBMView, __LINE__);
    // pt matters for arcs alone and has to lie on the arc, or the assertion above is raised. A
    // line has one direction throughout.
    dir = -line.direction();
    return;
  }
  AcGeLineSeg3d seg;
  KRV_BM_CHECK(poly->getLineSegAt(index, seg));
  dir = seg.direction();
}

int getScale(const AcGiCommonDraw* draw, double& scale)
{
  // Without a viewport draw the current viewport is asked instead.
  const auto* viewportDraw = dynamic_cast<const AcGiViewportDraw*>(draw);
  const AcDbObjectId id = viewportDraw ? viewportDraw->viewportObjectId() : krvGetCurViewportObjectIdDBX();
  if (!id.isNull()) scale = 1000.0 / krvGetViewportScale(draw);
  // The drawing setup supplies the scale when there is no viewport or when the viewport gives a
  // negative one.
  if (id.isNull() || scale < 0.0)
    scale = krv_getDwgScaleFromSetup(acdbHostApplicationServices()->workingDatabase());
  return 1;
}
