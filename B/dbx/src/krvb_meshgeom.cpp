/*
 * Answers geometric questions about polylines and works out where a label text goes. The inside
 * test builds on the outline box: a point clear of the box is answered at once, and for the others
 * rays are cast whose crossing counts vote. Leg lengths come from the polyline's own segments, or
 * from the 3D bar behind a view. The functions keep no state between calls, so they need no
 * particular order.
 */
#include "krvb_meshgeom.h"

#include "KRV_CRcBMView.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"
#include "krv_basecheck.h"
#include "krvdrawhelpers.h"
#include "krvpolyline.h"
#include "krvtolerance.h"

#include "db/dbpline.h"
#include "db/dbray.h"
#include "ge/gearc3d.h"
#include "ge/geintrvl.h"
#include "ge/gelnsg3d.h"
#include "ge/gepoly3d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace {

const char* const kSrcMeshGeom = "B/dbx/src/krvb_meshgeom";

// A macro rather than a function, so that __LINE__ names the line of the query being checked.
#define KRV_GEOM_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshGeom, __LINE__)

constexpr double kHalfPi = 1.5707963267948966;
// In radians, about 5.7 degrees. A full turn is no whole multiple of it, so a second round of rays
// takes new directions.
constexpr double kRayTurn = 0.1;

bool samePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
  using krv::base::tolEqual;
  // Compared per coordinate, so the tolerance applies to x, y and z separately and not to the
  // distance.
  return tolEqual(a.x, b.x) && tolEqual(a.y, b.y) && tolEqual(a.z, b.z);
}

// True when the point lies clear of the polyline's outline box.
bool clearOfOutline(const AcGePoint3d& point, const AcDbPolyline& polyline)
{
  AcGePoint3d low, high;
  if (!krvOutlineBox(polyline, low, high)) return false;
  return point.x < low.x || point.y < low.y || point.z < low.z || point.x > high.x || point.y > high.y ||
         point.z > high.z;
}

}  // namespace

// The corners are meaningful only when the answer is true; an open polyline, fewer than two
// vertices or a failed read gives false.
bool krvOutlineBox(const AcDbPolyline& polyline, AcGePoint3d& low, AcGePoint3d& high)
{
  const unsigned int count = polyline.numVerts();
  if (!polyline.isClosed() || count < 2) return false;
  AcGePoint3d previous;
  double bulge = 0.0;
  // One step past the last vertex comes back to the first: with 4 vertices, i = 4 reads vertex 0
  // and bulge 3, which takes in the closing segment.
  for (unsigned int i = 0; i <= count; ++i) {
    AcGePoint3d p;
    if (polyline.getPointAt(i % count, p) != Acad::eOk) return false;
    if (i == 0) {
      low = high = p;
    } else {
      // The arc of a segment stays within |bulge| * chord / 2 of its chord.
      double b = 0.0;
      if (polyline.getBulgeAt(i - 1, b) != Acad::eOk) return false;
      bulge = std::max(bulge, std::fabs(b) * previous.distanceTo(p) / 2.0);
    }
    low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    previous = p;
  }
  // The largest bulge widens all sides, so the box may be too big but not too small: a half circle
  // (bulge 1) on a chord of 2 gives 1. The small second term gives a flat outline some thickness,
  // so that rounding in z does not put a point outside.
  const double margin = bulge + 1e-6 * (1.0 + low.distanceTo(high));
  const AcGeVector3d widen(margin, margin, margin);
  low -= widen;
  high += widen;
  return true;
}

int krvTestPtInside(const AcGePoint3d& point, const AcDbPolyline& polyline, int onBoundary)
{
  // The queries below may go through what a custom outline draws (unscaled:
  // the scope below holds the scale off), at a cost that lookups over many
  // outlines (the detail frame of a point) multiply: a point clear of the
  // outline is answered without them.
  if (clearOfOutline(point, polyline)) return 0;
  // Declared before the scaler, which is given its address, and so destroyed after it.
  KRV_CGiWorldDraw scope(AcGiRegenType(2), 1, KRV_CGiCommonDraw::kAllMarkers);
  KRV_CDrawScaler scaler(&scope);

  AcGePoint3d closest;
  KRV_GEOM_CHECK(polyline.getClosestPointTo(point, closest, false));
  if (samePoint(closest, point)) return onBoundary ? 1 : 0;

  const AcGeVector3d normal = polyline.normal();
  AcGeVector3d direction = krv_GetArbitraryXAxis(normal);
  AcDbRay ray;
  ray.setBasePoint(point);
  int inside = 0;
  int outside = 0;
  // One result must lead by two votes, so a single ray grazing a corner cannot decide. Two equal
  // votes end the loop; inside, outside, inside, inside ends it at 3 to 1.
  while (inside - outside <= 1 && outside - inside <= 1) {
    direction.rotateBy(kRayTurn, normal);
    ray.setUnitDir(direction);
    AcGePoint3dArray crossings;
    if (polyline.intersectWith(&ray, AcDb::kOnBothOperands, crossings) != Acad::eOk) return 0;
    if (crossings.length() % 2 == 1)
      ++inside;
    else
      ++outside;
  }
  return inside > outside ? 1 : 0;
}

// An empty array gives the origin, and of equally near points the first is kept.
AcGePoint3d findNearestPt(const AcGePoint3d& p, const AcGePoint3dArray& points)
{
  AcGePoint3d nearest = AcGePoint3d::kOrigin;
  double best = DBL_MAX;
  for (int i = 0; i < points.length(); ++i) {
    const double d = p.distanceTo(points[i]);
    if (d < best) {
      best = d;
      nearest = points[i];
    }
  }
  return nearest;
}

double krvGetLegLength(const AcDbPolyline& polyline, int index, int)
{
  // A view of a 3D bar measures its legs on the bar's own polyline.
  if (const KRV_CRcBMView* view = KRV_CRcBMView::cast(&polyline)) {
    if (view->isA3DBar()) {
      const AcGePolyline3d& bar = view->get3DBarData();
      if (index < 0 || index + 1 >= bar.numKnots()) return 0.0;
      return bar.controlPointAt(index).distanceTo(bar.controlPointAt(index + 1));
    }
  }
  const int count = static_cast<int>(polyline.numVerts());
  // A leg runs from its vertex to the next one, without the closing segment: 4 vertices have legs
  // 0 to 2, and index 3 gives 0.
  if (index < 0 || index + 1 >= count) return 0.0;
  const unsigned segment = static_cast<unsigned>(index);
  switch (polyline.segType(segment)) {
  case AcDbPolyline::kLine: {
    AcGeLineSeg3d line;
    KRV_GEOM_CHECK(polyline.getLineSegAt(segment, line));
    return line.length();
  }
  case AcDbPolyline::kArc: {
    AcGeCircArc3d arc;
    KRV_GEOM_CHECK(polyline.getArcSegAt(segment, arc));
    AcGeInterval interval;
    arc.getInterval(interval);
    return arc.length(interval.lowerBound(), interval.upperBound());
  }
  default:
    return 0.0;
  }
}

AcGePoint3d getTextBlockPt(const AcGePoint3d p[2], double t, const AcGeVector3d& normal, double dist, int onCircle,
                           const AcGePoint3d& centre)
{
  AcGePoint3d m;
  krv_pzzpRX(p[0], p[1], t, m);
  // Moves the point along its ray from the centre onto the circle through p[0].
  if (onCircle) m = centre + (m - centre).normal() * p[0].distanceTo(centre);
  AcGeVector3d side = (p[1] - p[0]).normal();
  // A quarter turn clockwise about the normal: from (0,0) to (10,0) with normal +Z, a dist of 2
  // moves the point by (0,-2).
  side.rotateBy(-kHalfPi, normal);
  return m + side * dist;
}
