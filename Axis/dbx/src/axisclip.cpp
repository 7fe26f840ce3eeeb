// Cutting an axis at the border of the viewport it is drawn in, while the
// working drawing's clip switch is on: a labelled end whose symbol would
// leave the viewport is pulled back inside it (and inside the clip boundary
// of a non-rectangular layout viewport). Only the drawn geometry changes.
// Also three geometric utilities offered to other modules.
#include "KRV_CAxis.h"
#include "axis_internal.h"

#include "KRV_CSScale.h"
#include "KRV_VUVTransactionManager.h"
#include "krvdrawhelpers.h"
#include "krvostream.h"

#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbviewport.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

using krv::axis::kSrcAxis;

namespace {

// Upper limit for a usable distance in nearestTo. The comparison there is strict, so a point
// exactly this far away is not chosen either.
constexpr double kFar = 1e10;

// Tests only x and y in eye coordinates. The border itself counts as inside, so a symbol that just
// touches the edge does not trigger a cut.
bool insideRect(const AcGePoint3d& eye, const AcGePoint2d& ll, const AcGePoint2d& ur)
{
  return ll.x <= eye.x && eye.x <= ur.x && ll.y <= eye.y && eye.y <= ur.y;
}

// The layout viewport of the draw, open for read while the cut runs; the
// model-to-layout matrix when its clip boundary is not a rectangle.
struct ViewportOfDraw {
  // Must live as long as viewport is used: the viewport is opened through this transaction, and
  // the pointer is only borrowed from it.
  std::unique_ptr<KRV_VUVTransactionManager> tm;
  const AcDbViewport* viewport = nullptr;
  bool nonRect = false;
  AcGeMatrix3d m2p;

  // Every failure on the way (no draw, invalid id, no transaction, object not opened, not a
  // viewport) leaves viewport null and nonRect false. The callers then cut at the rectangular
  // border only. m2p is filled only together with nonRect, so it must not be used without testing
  // that flag.
  explicit ViewportOfDraw(const AcGiViewportDraw* draw)
  {
    const AcDbObjectId id = draw ? draw->viewportObjectId() : AcDbObjectId::kNull;
    if (!id.isValid()) return;
    try {
      tm = std::make_unique<KRV_VUVTransactionManager>(id.database(), false);
    } catch (const std::exception&) {
      return;
    }
    AcDbObject* object = nullptr;
    if (tm->getObject(object, id, AcDb::kForRead, false, false) != Acad::eOk) return;
    viewport = AcDbViewport::cast(object);
    if (viewport && viewport->isNonRectClipOn()) {
      nonRect = true;
      modelspace2paperspace(viewport, m2p);
    }
  }
};

// The nearest point of the list to p; `fallback` when the list is empty or
// every point lies kFar or farther away.
AcGePoint3d nearestTo(const AcGePoint3dArray& points, const AcGePoint3d& p, const AcGePoint3d& fallback)
{
  // Starting from the fallback covers the empty list without a separate branch. On equal distances
  // the earlier point wins.
  AcGePoint3d best = fallback;
  double bestDistance = kFar;
  for (int i = 0; i < points.length(); ++i) {
    const double d = points[i].distanceTo(p);
    if (d < bestDistance) {
      bestDistance = d;
      best = points[i];
    }
  }
  return best;
}

// The planar clip curve of the layout viewport, open for read through tm.
const AcDbCurve* clipCurve(const AcDbViewport* viewport, std::unique_ptr<KRV_VUVTransactionManager>& tm)
{
  // The transaction is handed back through tm because the returned curve is open only while it
  // lives; a local one would leave the caller with a closed object. Null means there is nothing to
  // intersect with: no clip entity, a failed open, an entity that is no curve, or a curve that
  // does not define exactly one plane.
  const AcDbObjectId id = viewport->nonRectClipEntityId();
  if (!id.isValid()) return nullptr;
  try {
    tm = std::make_unique<KRV_VUVTransactionManager>(id.database(), false);
  } catch (const std::exception&) {
    return nullptr;
  }
  AcDbObject* object = nullptr;
  if (tm->getObject(object, id, AcDb::kForRead, false, false) != Acad::eOk) return nullptr;
  const AcDbCurve* curve = AcDbCurve::cast(object);
  if (!curve) return nullptr;
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  if (curve->getPlane(plane, planarity) != Acad::eOk || planarity != AcDb::kPlanar) return nullptr;
  return curve;
}

// The layout points back in model space, their z taken from the projection
// along the view direction onto the plane of the axis geometry.
void pointsBack(const AcGePoint3dArray& layoutPoints, const AcGeMatrix3d& m2p, const AcGePlane& plane,
                const AcGeVector3d& viewDir, AcGePoint3dArray& result)
{
  const AcGeMatrix3d p2m = m2p.inverse();
  for (int i = 0; i < layoutPoints.length(); ++i) {
    AcGePoint3d p = p2m * layoutPoints[i];
    // The layout points have lost their model depth, so z is recovered by projecting along the
    // view direction. With the plane at z = 5 and a view along (0,0,1), the point (3,4,0) becomes
    // (3,4,5). A zero view direction, or one lying in the plane, gives no single projection, and z
    // then stays as it came out of the inverse matrix.
    if (!viewDir.isZeroLength() && !viewDir.isPerpendicularTo(plane.normal())) p.z = p.project(plane, viewDir).z;
    result.append(p);
  }
}

// Appends to result and leaves it unchanged when no clip curve can be opened or nothing is hit.
// The intersection is done in the layout, because the clip entity lives there, and the hits are
// then carried back to model space.
void intersectSegmentWithClipBoundary(AcGeLineSeg3d segment, const AcDbViewport* viewport, const AcGeMatrix3d& m2p,
                                      const AcGeVector3d& axisNormal, AcGePoint3dArray& result)
{
  std::unique_ptr<KRV_VUVTransactionManager> tm;
  const AcDbCurve* clip = clipCurve(viewport, tm);
  if (!clip) return;
  AcGePoint3d a = m2p * segment.startPoint(), b = m2p * segment.endPoint();
  // Flattened so that the depth of the axis in the model cannot keep the line from meeting the
  // clip curve; only the position in the layout counts here.
  a.z = b.z = 0.0;
  AcDbLine line(a, b);
  AcGePoint3dArray points;
  // Neither operand is extended, so only crossings within the segment and on the real boundary are
  // found.
  line.intersectWith(clip, AcDb::kOnBothOperands, points);
  pointsBack(points, m2p, AcGePlane(segment.startPoint(), axisNormal), viewport->viewDirection(), result);
}

void intersectArcWithClipBoundary(AcGeCircArc3d arc, const AcDbViewport* viewport, const AcGeMatrix3d& m2p,
                                  AcGePoint3dArray& result)
{
  std::unique_ptr<KRV_VUVTransactionManager> tm;
  const AcDbCurve* clip = clipCurve(viewport, tm);
  if (!clip) return;
  AcGePlane plane;
  // The plane is taken from the arc before the transformation, since pointsBack projects in model
  // space.
  arc.getPlane(plane);
  AcGeCircArc3d layoutArc(arc);
  layoutArc.transformBy(m2p);
  AcGePoint3d centre = layoutArc.center();
  centre.z = 0.0;
  AcDbArc temp(centre, layoutArc.radius(), layoutArc.startAng(), layoutArc.endAng());
  AcGePoint3dArray points;
  temp.intersectWith(clip, AcDb::kOnBothOperands, points);
  pointsBack(points, m2p, plane, viewport->viewDirection(), result);
}

}  // namespace

// Tests a point 2r beyond each labelled end, which is the far side of the symbol circle, and moves
// the end inward if that point is outside. The rectangular border is handled first and the
// non-rectangular boundary second, starting from the result of the first. seg is changed only if a
// cut may be needed; the end points stored in the axis stay as they are.
void KRV_CAxis::cutAxisLineWithViewPort(const AcGiViewportDraw* draw, const AcGePoint2d& ll, const AcGePoint2d& ur,
                                        const AcGeMatrix3d& w2e, const AcGeLineSeg3d border[4], double r,
                                        AcGeLineSeg3d& seg) const
{
  if (!krv_getAxisVpClip()) return;
  const bool startLabelled = captionStart() == 1, endLabelled = captionEnd() == 1;
  const AcGePoint3d S = startPoint(), E = endPoint();
  const AcGeVector3d u = (E - S).normal();
  const AcGePoint3d p1 = startLabelled ? S - u * (2.0 * r) : S;
  const AcGePoint3d p2 = endLabelled ? E + u * (2.0 * r) : E;
  // An unlabelled end has no symbol to keep visible, so it counts as inside and is never moved.
  const bool in1 = !startLabelled || insideRect(w2e * p1, ll, ur);
  const bool in2 = !endLabelled || insideRect(w2e * p2, ll, ur);
  const ViewportOfDraw vp(draw);
  // A non-rectangular boundary can exclude a point that lies within the viewport rectangle, so the
  // early exit is allowed only without one.
  if (in1 && in2 && !vp.nonRect) return;

  const AcGeLineSeg3d extended(p1, p2);
  // Both ends share this list and pick the crossing nearest to their own symbol. A crossing at a
  // corner may be listed twice, which does not change the nearest one.
  AcGePoint3dArray crossings;
  for (int k = 0; k < 4; ++k) {
    AcGePoint3d q;
    if (extended.intersectWith(border[k], q)) crossings.append(q);
  }

  AcGePoint3d newStart = S, newEnd = E;
  // The symbol needs 2r beyond the end, and 2.5r leaves a gap of 0.5r to the border. Example: an
  // axis from x = 0 to 100 with r = 4 and the border at x = 10 gives p1 = -8, crossing 10 and new
  // start 20; the circle then covers 12 to 20. Without a crossing p1 itself is used, and the start
  // moves inward by 0.5r.
  if (startLabelled && !in1) newStart = nearestTo(crossings, p1, p1) + u * (2.5 * r);
  if (startLabelled && vp.nonRect) {
    // If the rectangle has already cut the start, the cut position is tested against the boundary,
    // otherwise the far side of the symbol.
    const AcGePoint3d candidate = !in1 ? newStart : p1;
    if (!krv_isPointInsideViewPort(vp.m2p * candidate, vp.viewport)) {
      AcGePoint3dArray points;
      intersectSegmentWithClipBoundary(extended, vp.viewport, vp.m2p, normal(), points);
      // The first hit is the fallback, so the new start lies at a real crossing even if all hits
      // are beyond kFar. Without hits the result of the rectangular cut stands.
      if (!points.isEmpty()) newStart = nearestTo(points, candidate, points[0]) + u * (2.5 * r);
    }
  }
  if (endLabelled && !in2) newEnd = nearestTo(crossings, p2, p2) - u * (2.5 * r);
  if (endLabelled && vp.nonRect) {
    const AcGePoint3d candidate = !in2 ? newEnd : p2;
    if (!krv_isPointInsideViewPort(vp.m2p * candidate, vp.viewport)) {
      AcGePoint3dArray points;
      intersectSegmentWithClipBoundary(extended, vp.viewport, vp.m2p, normal(), points);
      if (!points.isEmpty()) newEnd = nearestTo(points, candidate, points[0]) - u * (2.5 * r);
    }
  }
  seg.set(newStart, newEnd);
}

// Does for an arc what cutAxisLineWithViewPort does for a segment, but works in angles: the start
// moves inward by adding delta, the end by subtracting it.
void KRV_CAxis::cutAxisArcWithViewPort(const AcGiViewportDraw* draw, const AcGePoint2d& ll, const AcGePoint2d& ur,
                                       const AcGeMatrix3d& w2e, const AcGeLineSeg3d border[4], double r,
                                       AcGeCircArc3d& arc) const
{
  if (!krv_getAxisVpClip()) return;
  const bool startLabelled = captionStart() == 1, endLabelled = captionEnd() == 1;
  const double alpha = arc.startAng(), beta = arc.endAng();
  // The angle the symbol takes up beyond an end. symbCenterPt uses the same helper with r for the
  // centre of the circle; here 2r reaches its far side.
  const double delta = 4.0 * krv::axis::quarterChordAngle(arc.radius(), 2.0 * r);
  AcGeCircArc3d extended(arc);
  extended.setAngles(alpha - delta, beta + delta);
  const bool in1 = !startLabelled || insideRect(w2e * extended.startPoint(), ll, ur);
  const bool in2 = !endLabelled || insideRect(w2e * extended.endPoint(), ll, ur);
  const ViewportOfDraw vp(draw);
  if (in1 && in2 && !vp.nonRect) return;

  AcGePoint3dArray crossings;
  for (int k = 0; k < 4; ++k) {
    int count = 0;
    AcGePoint3d q1, q2;
    if (!extended.intersectWith(border[k], count, q1, q2)) continue;
    // The second point is filled only when the border line crosses the arc twice, so each point is
    // taken only if the count covers it.
    if (count >= 1) crossings.append(q1);
    if (count >= 2) crossings.append(q2);
  }
  const AcGeVector3d ref = extended.refVec();
  const AcGePoint3d centre = extended.center();
  // Measured from the reference vector, which is where the arc's own angles start. angleTo without
  // a reference normal returns values from 0 to pi only.
  auto angleOf = [&](const AcGePoint3d& q) { return (q - centre).angleTo(ref); };
  auto smallest = [&](const AcGePoint3dArray& points) {
    double m = std::numeric_limits<double>::max();
    for (int i = 0; i < points.length(); ++i) m = std::min(m, angleOf(points[i]));
    return m;
  };
  auto largest = [&](const AcGePoint3dArray& points) {
    double m = -std::numeric_limits<double>::max();
    for (int i = 0; i < points.length(); ++i) m = std::max(m, angleOf(points[i]));
    return m;
  };

  double newStart = alpha, newEnd = beta;
  double a = alpha;  // the start angle without delta
  double b = beta;
  if (startLabelled && !in1 && !crossings.isEmpty()) {
    const double m = smallest(crossings);
    // Unfolds the angle for a start in the second half turn. Example: with alpha = 4.8 and one
    // crossing at 5.0, angleOf gives 1.283, and 2 pi - 1.283 is 5.0 again.
    a = alpha > krv::axis::kPi ? krv::axis::kTwoPi - m : m;
    newStart = a + delta;
  }
  if (startLabelled && vp.nonRect) {
    AcGeCircArc3d working(extended);
    working.setAngles(a, beta);
    if (!krv_isPointInsideViewPort(vp.m2p * working.startPoint(), vp.viewport)) {
      AcGePoint3dArray points;
      intersectArcWithClipBoundary(working, vp.viewport, vp.m2p, points);
      if (!points.isEmpty()) {
        const double m = smallest(points);
        // a is updated as well as newStart, because the arc tested for the end below begins at a.
        a = a > krv::axis::kPi ? krv::axis::kTwoPi - m : m;
        newStart = a + delta;
      }
    }
  }
  if (endLabelled && !in2 && !crossings.isEmpty()) {
    b = largest(crossings);
    newEnd = b - delta;
  }
  if (endLabelled && vp.nonRect) {
    AcGeCircArc3d working(extended);
    working.setAngles(a, b);
    if (!krv_isPointInsideViewPort(vp.m2p * working.endPoint(), vp.viewport)) {
      AcGePoint3dArray points;
      intersectArcWithClipBoundary(working, vp.viewport, vp.m2p, points);
      if (!points.isEmpty()) newEnd = largest(points) - delta;
    }
  }
  arc.setAngles(newStart, newEnd);
}

// Sets x and y of b from p, keeping its z, and crosses the segment a-b with c-d. The hit is
// transformed by m and dropped onto the plane through the untransformed hit with the axis normal.
// Returns 1 only if a new point was appended; a miss or a point already in the list gives 0. b is
// changed even on a miss, and result even for a duplicate.
int KRV_CAxis::krv_interceptPoints(AcGePoint2d p, AcGePoint3d a, AcGePoint3d& b, AcGePoint3d c, AcGePoint3d d,
                                   AcGePoint3d& result, AcGeMatrix3d m, AcGePoint3dArray& points) const
{
  b.x = p.x;
  b.y = p.y;
  AcGePoint3d crossing;
  if (!AcGeLineSeg3d(a, b).intersectWith(AcGeLineSeg3d(c, d), crossing)) return 0;
  result = crossing;
  const AcGePlane plane(result, normal());
  result = (m * result).orthoProject(plane);
  for (int i = 0; i < points.length(); ++i)
    if (points[i].isEqualTo(result)) return 0;
  points.append(result);
  return 1;
}

// The flags say whether p1 and p2 replace the axis ends, and they count only when both ends are
// labelled. Example: an axis from x = 0 to 100 with p1 at x = 20 and flags 1 and 0 gives 80. With
// one labelled end its point is used whatever the flag says; without labels the stored length is
// returned.
double KRV_CAxis::krv_lengthAxis(AcGePoint3d p1, AcGePoint3d p2, const int& flag1, const int& flag2) const
{
  const AcGePoint3d S = startPoint(), E = endPoint();
  const bool atStart = captionStart() == 1, atEnd = captionEnd() == 1;
  if (atStart && atEnd) {
    if (flag1 == 1 && flag2 == 1) return p1.distanceTo(p2);
    if (flag1 == 1 && flag2 == 0) return p1.distanceTo(E);
    if (flag1 == 0 && flag2 == 1) return S.distanceTo(p2);
    return 0.0;
  }
  if (atStart) return p1.distanceTo(E);
  if (atEnd) return S.distanceTo(p2);
  return S.distanceTo(E);
}

// Takes the first point of the list and sets the flag. An empty list leaves point and flag as the
// caller set them, so both must be initialised before the call.
void KRV_CAxis::krv_newStartPoint(AcGePoint3dArray points, AcGePoint3d& point, int& flag) const
{
  if (flag != 0 && flag != 1) krv::base::raiseAssert("(boControl == TRUE) || (boControl == FALSE)", kSrcAxis, __LINE__);
  krvDBGChk(point);
  if (!points.isEmpty()) {
    point = points[0];
    flag = 1;
  }
}
