// The unrounded inner face of a bent bar: the view polyline offset by one
// bar diameter toward the inside of every bend.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CHookValues.h"
#include "KRV_CStyleSub.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"

#include "ge/gearc3d.h"
#include "ge/geline3d.h"
#include "ge/gemat3d.h"
#include "ge/getol.h"

#include <cmath>

namespace {

// Builds the second face of a bar by moving each vertex of the source polyline by a signed
// distance. calcOutlinePoly empties the target, then calcOutlinePolyFirst sets the start,
// calcOutlinePolyVertex handles the corners in rising order, and calcOutlinePolyLastOpen ends an
// open view. Source and target share their vertex indexes, so the order must not change: a corner
// after an arc also rewrites the bulge already stored at the previous target vertex. The last
// corner's offset is passed on to choose the side of a straight end.
constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 2.220446049250313e-10;

bool isStraightAngle(double angle) { return krv::reinf::EQUAL(angle, kPi, 0.01); }

// Quarter turns that keep the length: (1, 0) becomes (0, 1) to the left and (0, -1) to the right.
AcGeVector2d rotLeft(const AcGeVector2d& v) { return AcGeVector2d(-v.y, v.x); }
AcGeVector2d rotRight(const AcGeVector2d& v) { return AcGeVector2d(v.y, -v.x); }

AcGePoint2d pointAt(const AcDbPolyline& poly, int i)
{
  AcGePoint2d p;
  KRV_BM_CHECK(poly.getPointAt(i, p));
  return p;
}

double bulgeAt(const AcDbPolyline& poly, int i)
{
  double b = 0.0;
  KRV_BM_CHECK(poly.getBulgeAt(i, b));
  return b;
}

AcGeVector2d toPlane(const AcDbPolyline& poly, const AcGeVector3d& v)
{
  const AcGeVector3d q = AcGeMatrix3d::worldToPlane(poly.normal()) * v;
  return AcGeVector2d(q.x, q.y);
}

// The unit vector from p (plane coordinates) toward the centre of arc
// segment seg.
AcGeVector2d getDirToArcCentre(int seg, const AcGePoint2d& p, const AcDbPolyline& poly)
{
  AcGeCircArc3d arc;
  KRV_BM_CHECK(poly.getArcSegAt(seg, arc));
  // The arc's centre is in world coordinates, so the plane point must be raised to the elevation
  // and turned into world space before the two are subtracted.
  const AcGeVector3d toCentre = arc.center() - AcGeMatrix3d::planeToWorld(poly.normal()) *
                                                   AcGePoint3d(p.x, p.y, poly.elevation());
  return toPlane(poly, toCentre).normal();
}

// The circle of arc segment a shrunk by the offset distance.
AcGeCircArc3d makeOffsetArc(const AcDbPolyline& source, int a, double s)
{
  AcGeCircArc3d arc;
  KRV_BM_CHECK(source.getArcSegAt(a, arc));
  // The magnitude is used because the distance may be negative: radius 50 with s = -10 still
  // shrinks to 40.
  return AcGeCircArc3d(arc.center(), arc.normal(), arc.radius() - std::fabs(s));
}

// Line segment m shifted by s toward the inside of the neighbouring arc
// (the arc of segment arcSeg); u runs along the line away from the corner.
AcGeLine3d makeOffsetLine(int m, const AcGeVector2d& u, const AcDbPolyline& source, double s, bool lineBeforeArc,
                          int arcSeg)
{
  // u points away from the corner, so it runs against the drawing direction for a line before the
  // arc and with it for a line after; the plus test makes up for that. Example: a line drawn along
  // +x into a counterclockwise arc has u = (-1, 0); with s = 2, w is (0, -2) and the shift is -w =
  // (0, 2), toward the centre.
  const AcGeVector2d w = rotLeft(u) * s;
  const bool ccw = bulgeAt(source, arcSeg) > 0.0;
  const bool plus = lineBeforeArc ? !ccw : ccw;
  const AcGeVector2d shift = plus ? w : -w;
  const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(source.normal());
  const AcGePoint2d a = pointAt(source, m) + shift;
  // The modulo lets the closing segment of a closed polyline end at vertex 0.
  const AcGePoint2d b = pointAt(source, (m + 1) % static_cast<int>(source.numVerts())) + shift;
  return AcGeLine3d(toWorld * AcGePoint3d(a.x, a.y, source.elevation()),
                    toWorld * AcGePoint3d(b.x, b.y, source.elevation()));
}

// Where the offset line meets the offset circle nearest the corner q; the
// offset vector and the angle change at the circle's centre.
bool intersectOffsetArcLine(const AcDbPolyline& source, const AcGeCircArc3d& circle, const AcGeLine3d& line,
                            const AcGePoint2d& q, double angle, bool lineBeforeArc, AcGeVector2d& offset,
                            double& delta)
{
  const AcGePoint3d corner = AcGeMatrix3d::planeToWorld(source.normal()) * AcGePoint3d(q.x, q.y, source.elevation());
  AcGeTol tol;
  tol.setEqualPoint(AcGeContext::gTol.equalPoint() * 10.0);
  int count = 0;
  AcGePoint3d p1, p2;
  if (!circle.intersectWith(line, count, p1, p2, tol) || count == 0) {
    // A nearly tangent line can just miss the circle. The second try takes its tolerance from the
    // miss itself: radius 40 and a line at distance 40.003 give a gap of 0.003 and a tolerance of
    // 0.03.
    const double gap = std::fabs(line.distanceTo(circle.center()) - circle.radius());
    tol.setEqualPoint(gap * 10.0);
    if (!circle.intersectWith(line, count, p1, p2, tol) || count == 0) return false;
  }
  const AcGePoint3d hit = (count > 1 && p2.distanceTo(corner) < p1.distanceTo(corner)) ? p2 : p1;
  offset = toPlane(source, hit - corner);
  delta = (corner - circle.center()).angleTo(hit - circle.center());
  // angleTo gives no sign, so it is set here to suit the callers, which add delta for a line
  // before the arc and subtract it for a line after. For a positive bulge, a corner angle below pi
  // thus lengthens the arc and one above pi shortens it.
  if ((!lineBeforeArc && angle < kPi) || (lineBeforeArc && angle > kPi)) delta = -delta;
  return true;
}

}  // namespace

// The diameter is divided by 1000 and scaled by getNmCorrect, so 12 becomes 0.012 times that
// factor. Without a barmark the distance is 0. A negative result changes sides only where the
// offset is multiplied by s itself; corners between two lines use its magnitude.
double KRV_CRcBMView::outlineOffsetDistance() const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return 0.0;
  const double d = barMark->getRealDiameter() * getNmCorrect() / 1000.0;
  const int shape = barMark->getShape();
  if ((shape == 17 || shape == 22) && getMirrorFlag() && !barEndDef().hasHooks()) return -d;
  return d;
}

void KRV_CRcBMView::calcOutlinePoly(const AcDbPolyline& source, AcDbPolyline& target) const
{
  KRV_BM_CHECK(target.reset(Adesk::kFalse, 0));
  target.setElevation(elevation());
  target.setNormal(normal());
  const double s = outlineOffsetDistance();
  const int n = static_cast<int>(source.numVerts());
  // With fewer than two vertices there is no segment to offset, and the target stays empty.
  if (n < 2) return;

  AcGeVector2d startDir;
  int start = 0;
  const bool closed = calcOutlinePolyFirst(source, target, n, s, startDir, start) != 0;
  AcGeVector2d offset;
  // The ends of an open polyline have only one neighbouring segment and are set apart from the
  // loop. With four vertices the loop covers 1 to 2 when open and 0 to 3 when closed.
  const int last = closed ? n - 1 : n - 2;
  for (int i = start; i <= last; ++i) calcOutlinePolyVertex(source, target, offset, i, n, s);
  if (closed) {
    // The first point is repeated to complete the ring, so four source vertices give five in the
    // target.
    KRV_BM_CHECK(target.addVertexAt(target.numVerts(), pointAt(target, 0), bulgeAt(source, 0)));
  } else {
    AcGeVector2d endDir;
    calcOutlinePolyLastOpen(source, target, offset, n, s, endDir);
  }
}

int KRV_CRcBMView::calcOutlinePolyFirst(const AcDbPolyline& source, AcDbPolyline& target, int numVerts, double s,
                                        AcGeVector2d& startDir, int& startIndex) const
{
  const AcGePoint2d p0 = pointAt(source, 0);
  if (source.segType(0) == AcDbPolyline::kArc) {
    startDir = getDirToArcCentre(0, p0, source);
  } else {
    const AcGeVector2d along = pointAt(source, 1) - p0;
    bool right = false;
    // A straight first segment has no side of its own, so the bend at vertex 1 decides it. With
    // only two vertices it is the left.
    if (numVerts > 2)
      right = source.segType(1) == AcDbPolyline::kArc ? bulgeAt(source, 1) < 0.0 : getAngleAtVertex(source, 1) < kPi;
    startDir = (right ? rotRight(along) : rotLeft(along)).normal();
  }
  const bool closed = source.isClosed();
  if (!closed) {
    KRV_BM_CHECK(target.addVertexAt(0, p0 + startDir * s, bulgeAt(source, 0)));
    startIndex = 1;
  } else {
    // A closed polyline has a corner at vertex 0 too, so that vertex is left to the loop.
    startIndex = 0;
  }
  return closed ? 1 : 0;
}

double KRV_CRcBMView::calcOutlinePolyVertex(const AcDbPolyline& source, AcDbPolyline& target, AcGeVector2d& offset,
                                            int i, int numVerts, double s) const
{
  const int prev = i == 0 ? numVerts - 1 : i - 1;
  const int next = (i + 1) % numVerts;
  const AcGePoint2d p = pointAt(source, prev);
  const AcGePoint2d q = pointAt(source, i);
  const AcGePoint2d r = pointAt(source, next);
  // Both unit vectors point away from the corner q, which the sum of the legs and the side tests
  // below rely on.
  const AcGeVector2d u1 = (p - q).normal();
  const AcGeVector2d u2 = (r - q).normal();
  double b = bulgeAt(source, i);
  const double angle = getAngleAtVertex(source, i);
  const AcDbPolyline::SegType before = source.segType(prev);
  const AcDbPolyline::SegType after = source.segType(i);
  offset = AcGeVector2d(0.0, 0.0);
  if (before == AcDbPolyline::kLine && after == AcDbPolyline::kLine) {
    // The unsigned angle between the legs.
    const double l = std::atan2(std::fabs(u1.x * u2.y - u1.y * u2.x), u1.x * u2.x + u1.y * u2.y);
    // For parallel legs the division by the sine below would fail, so the offset is square to the
    // leg. As u1 points backwards, rotRight(u1) lies left of the drawing direction; the last
    // corner before a hooked end takes the other side.
    if (std::fabs(std::sin(l)) < kEps) {
      const bool hookAtEnd = numVerts == i + 2 && hasHook(false);
      offset = (hookAtEnd ? rotLeft(u1) : rotRight(u1)) * s;
    } else {
      // The sum of the legs points into the bend whichever way it turns. For legs (-1, 0) and (0,
      // 1) and s = 2 the sine is 1 and the offset (-2, 2), at distance 2 from both legs.
      offset = (u1 + u2) * std::fabs(s) / std::sin(l);
    }
  } else if (before == AcDbPolyline::kArc && after == AcDbPolyline::kLine) {
    // Where arc and line run on smoothly, the direction to the centre is square to both, and no
    // intersection is needed.
    if (isStraightAngle(angle)) {
      offset = getDirToArcCentre(prev, q, source) * s;
    } else {
      double delta = 0.0;
      if (intersectOffsetArcLine(source, makeOffsetArc(source, prev, s),
                                 makeOffsetLine(i, u2, source, s, false, prev), q, angle, false, offset, delta) &&
          prev < static_cast<int>(target.numVerts())) {
        // A bulge is the tangent of a quarter of the sweep. The arc starts at prev, so its bulge
        // is corrected in the target: 0.4142 is a sweep of 1.5708, and delta = -0.1 makes it
        // 1.6708, a bulge of about 0.444.
        const double bPrev = bulgeAt(target, prev);
        KRV_BM_CHECK(target.setBulgeAt(prev, std::tan((4.0 * std::atan(bPrev) - delta) / 4.0)));
      }
    }
  } else if (before == AcDbPolyline::kLine && after == AcDbPolyline::kArc) {
    if (isStraightAngle(angle)) {
      offset = getDirToArcCentre(i, q, source) * s;
    } else {
      double delta = 0.0;
      // This arc starts at the current vertex, so b is corrected before the vertex is added.
      if (intersectOffsetArcLine(source, makeOffsetArc(source, i, s), makeOffsetLine(prev, u1, source, s, true, i), q,
                                 angle, true, offset, delta))
        b = std::tan((4.0 * std::atan(b) + delta) / 4.0);
    }
  } else if (after == AcDbPolyline::kArc) {
    offset = getDirToArcCentre(i, q, source) * s;
  }
  KRV_BM_CHECK(target.addVertexAt(i, q + offset, b));
  return angle;
}

void KRV_CRcBMView::calcOutlinePolyLastOpen(const AcDbPolyline& source, AcDbPolyline& target,
                                            const AcGeVector2d& lastOffset, int numVerts, double s,
                                            AcGeVector2d& endDir) const
{
  const AcGePoint2d q = pointAt(source, numVerts - 1);
  const AcGePoint2d p = pointAt(source, numVerts - 2);
  if (source.segType(numVerts - 2) == AcDbPolyline::kArc) {
    endDir = getDirToArcCentre(numVerts - 2, q, source);
  } else {
    // Both perpendiculars are possible; the one agreeing with the last corner's offset is kept.
    // With two vertices the loop has not run and lastOffset is zero, so the result is turned to
    // the left of the drawing direction, as at the start.
    endDir = rotLeft((p - q).normal());
    // More than a right angle from the last offset.
    if (lastOffset.isZeroLength() || endDir.x * lastOffset.x + endDir.y * lastOffset.y < 0.0) endDir = -endDir;
  }
  KRV_BM_CHECK(target.addVertexAt(numVerts - 1, q + endDir * s, 0.0));
}
