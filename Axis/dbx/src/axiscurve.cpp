// The axis as a curve of the host: ends and parameters, points, distances
// and derivatives, closest points, plane and coordinate system, offset and
// split copies and extension, answered from the straight segment or the arc.
#include "KRV_CAxis.h"
#include "axis_internal.h"

#include "krvpolyline.h"

#include "db/dbarc.h"
#include "db/dbline.h"
#include "ge/geline3d.h"
#include "ge/geponc3d.h"

#include <cmath>

namespace {

// The parameter of the point of the segment or arc closest to `given`
// when both are seen along `direction`.
double projectedClosestParam(const AcGeCurve3d& curve, double from, double to, const AcGePoint3d& given,
                             const AcGeVector3d& direction)
{
  // The caller must rule out a zero direction, which has no unit vector.
  const AcGeVector3d d = direction.normal();
  auto distance = [&](double t) {
    const AcGeVector3d v = curve.evalPoint(t) - given;
    // Removes the part of v along the view, leaving the distance as seen. For d = (0,0,1) and v =
    // (3,4,7) this is the length of (3,4,0), which is 5.
    return (v - d * v.dotProduct(d)).length();
  };
  // Coarse samples, then a golden-section refinement around the best one.
  const int samples = 256;
  // The sampling comes first because the distance along an arc can have several local minima, and
  // the refinement alone could settle in the wrong one. On a tie the earlier sample is kept.
  double best = from, bestValue = distance(from);
  for (int i = 1; i <= samples; ++i) {
    const double t = from + (to - from) * i / samples;
    const double value = distance(t);
    if (value < bestValue) {
      bestValue = value;
      best = t;
    }
  }
  const double step = (to - from) / samples;
  // The neighbours of the best sample enclose the minimum. Clamping to the range keeps the result
  // on the axis when the best sample is an end.
  double lo = std::max(from, best - step), hi = std::min(to, best + step);
  const double g = 0.6180339887498949;
  // Each pass keeps 0.618 of the bracket. For a segment the bracket starts at 2/256, and about 57
  // passes bring it below 1e-14; the cap of 100 ends the loop if rounding stops it from narrowing.
  for (int i = 0; i < 100 && hi - lo > 1e-14; ++i) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (distance(a) < distance(b))
      hi = b;
    else
      lo = a;
  }
  const double t = (lo + hi) / 2.0;
  // The sample is kept if the refined value is worse, so the answer is never farther away than the
  // best sample.
  return distance(t) <= bestValue ? t : best;
}

}  // namespace

Adesk::Boolean KRV_CAxis::isClosed() const { return Adesk::kFalse; }
Adesk::Boolean KRV_CAxis::isPeriodic() const { return Adesk::kFalse; }
Adesk::Boolean KRV_CAxis::isPlanar() const { return Adesk::kTrue; }

Acad::ErrorStatus KRV_CAxis::getStartParam(double& param) const
{
  assertReadEnabled();
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::getEndParam(double& param) const
{
  assertReadEnabled();
  param = 1.0;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::getStartPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  // The ends of an arc are computed from its centre, radius and angles; the stored start point is
  // used for a straight axis only. calcArcPoints delivers all three points at once, and the other
  // two are dropped here.
  if (m_axisType == kArc) {
    AcGePoint3d end, mid;
    calcArcPoints(point, end, mid);
  } else {
    point = m_startPoint;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::getEndPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  if (m_axisType == kArc) {
    AcGePoint3d start, mid;
    calcArcPoints(start, point, mid);
  } else {
    point = m_endPoint;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::getPointAtParam(double param, AcGePoint3d& point) const
{
  assertReadEnabled();
  point = m_axisType == kArc ? arcWith(m_normal).evalPoint(param) : segment().evalPoint(param);
  return Acad::eOk;
}

// Returns eOk whether or not the point lies on the axis, so a caller who needs that must test it
// separately.
Acad::ErrorStatus KRV_CAxis::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  assertReadEnabled();
  param = m_axisType == kArc ? arcWith(m_normal).paramOf(point) : segment().paramOf(point);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::getDistAtParam(double param, double& dist) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    const Acad::ErrorStatus es = AcDbCurve::getDistAtParam(param, dist);
    // Keeps the distance positive, so 0 becomes 0.00001. The negated comparison also catches NaN,
    // which a plain "dist < 0.00001" would let through. It runs before the status is returned, so
    // it applies after a failure too.
    if (!(dist >= 0.00001)) dist = 0.00001;
    return es;
  });
}

// A temporary arc or line, never added to a database, does the conversion, and its status is
// passed on unchanged.
Acad::ErrorStatus KRV_CAxis::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  if (m_axisType == kArc) {
    AcDbArc arc(m_centerPoint, normal(), m_radius, m_startAng, m_endAng);
    return arc.getParamAtDist(dist, param);
  }
  AcDbLine line(startPoint(), endPoint());
  return line.getParamAtDist(dist, param);
}

Acad::ErrorStatus KRV_CAxis::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  assertReadEnabled();
  // On an arc: the distance from the centre.
  dist = m_axisType == kArc ? m_centerPoint.distanceTo(point) : startPoint().distanceTo(point);
  return Acad::eOk;
}

// Neither argument is used and the point is not written, so callers must look at the status before
// using it.
Acad::ErrorStatus KRV_CAxis::getPointAtDist(double, AcGePoint3d&) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus KRV_CAxis::getFirstDeriv(const AcGePoint3d&, AcGeVector3d& deriv) const
{
  assertReadEnabled();
  if (m_axisType == kArc) {
    // The derivative at the default position of a point on the arc.
    const AcGeCircArc3d arc = arcWith(m_normal);
    AcGePointOnCurve3d onCurve(arc);
    deriv = onCurve.deriv(1);
  } else {
    // Not a unit vector: its length is the length of the axis. From (0,0,0) to (100,0,0) it is
    // (100,0,0).
    deriv = endPoint() - startPoint();
  }
  return Acad::eOk;
}

// The extend argument is ignored, so the result stays between the ends even if the caller asks for
// an extension.
Acad::ErrorStatus KRV_CAxis::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                               Adesk::Boolean) const
{
  assertReadEnabled();
  pointOnCurve =
      m_axisType == kArc ? arcWith(m_normal).closestPointTo(givenPoint) : segment().closestPointTo(givenPoint);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                               AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
  assertReadEnabled();
  // Without a direction there is nothing to project along, so the plain closest point is the
  // answer. This must come before projectedClosestParam, which normalises the direction.
  if (direction.isZeroLength()) return getClosestPointTo(givenPoint, pointOnCurve, extend);
  if (m_axisType == kArc) {
    const AcGeCircArc3d arc = arcWith(m_normal);
    // The search runs over the arc's own angles, while the segment below runs from 0 to 1; each
    // range has to match what evalPoint expects for that curve.
    pointOnCurve = arc.evalPoint(projectedClosestParam(arc, arc.startAng(), arc.endAng(), givenPoint, direction));
  } else {
    const AcGeLineSeg3d seg = segment();
    pointOnCurve = seg.evalPoint(projectedClosestParam(seg, 0.0, 1.0, givenPoint, direction));
  }
  return Acad::eOk;
}

// Reports kPlanar for a straight axis too, although a line alone fits many planes: the axis normal
// selects the one returned.
Acad::ErrorStatus KRV_CAxis::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane = AcGePlane(m_axisType == kArc ? m_centerPoint : startPoint(), normal());
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

void KRV_CAxis::getEcs(AcGeMatrix3d& ecs) const
{
  assertReadEnabled();
  if (m_axisType == kArc) {
    AcDbArc arc(m_centerPoint, normal(), m_radius, m_startAng, m_endAng);
    // The qualified name calls the base class version directly instead of the override of the arc;
    // the line below does the same.
    arc.AcDbEntity::getEcs(ecs);
  } else {
    AcDbLine line(startPoint(), endPoint());
    line.AcDbEntity::getEcs(ecs);
  }
}

// Arcs are refused. For a straight axis a temporary line makes the offsets, and each one becomes a
// new axis with the properties of this one. The new axes belong to the caller.
Acad::ErrorStatus KRV_CAxis::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (m_axisType == kArc) return Acad::eNotApplicable;
  AcDbLine line(startPoint(), endPoint());
  // Must precede the offset call, since the normal decides the plane and the side of the offset.
  line.setNormal(normal());
  AcDbVoidPtrArray lines;
  // The sign is reversed, so a positive distance here goes to the side the line treats as
  // negative.
  const Acad::ErrorStatus es = line.getOffsetCurves(-offsetDist, lines);
  if (es == Acad::eOk) {
    for (int i = 0; i < lines.length(); ++i) {
      AcDbCurve* curve = static_cast<AcDbCurve*>(lines[i]);
      if (!curve) continue;
      AcGePoint3d s, e;
      curve->getStartPoint(s);
      curve->getEndPoint(e);
      auto* axis = new KRV_CAxis(s, e);
      copyProps(*axis);
      offsetCurves.append(axis);
    }
  }
  // The lines only served as patterns and were never handed out, so they are freed here, whatever
  // the status.
  for (int i = 0; i < lines.length(); ++i) delete static_cast<AcDbCurve*>(lines[i]);
  return es;
}

Acad::ErrorStatus KRV_CAxis::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  const AcGeCircArc3d arc = arcWith(m_normal);
  const AcGeLineSeg3d seg = segment();
  for (int i = 0; i < params.length(); ++i) {
    const double t = params[i];
    if (m_axisType == kArc) {
      AcGeCurve3d* first = nullptr;
      AcGeCurve3d* second = nullptr;
      arc.getSplitCurves(t, first, second);
      // A parameter that does not split the arc ends the loop. Either half may still have been
      // allocated, so both are deleted; deleting null does nothing.
      if (!first || !second) {
        delete first;
        delete second;
        break;
      }
      for (AcGeCurve3d* piece : {first, second}) {
        const auto* pa = static_cast<const AcGeCircArc3d*>(piece);
        auto* axis = new KRV_CAxis(pa->center(), pa->radius(), pa->startAng(), pa->endAng(), pa->normal());
        copyProps(*axis);
        // Set again after copyProps so that the normal of the piece holds, whatever copyProps has
        // written.
        axis->setNormal(pa->normal());
        curveSegments.append(axis);
        // The split allocates its pieces for the caller, and the new axis has taken its values
        // from this one by now.
        delete piece;
      }
    } else {
      // Inside the segment only: at or beyond an end there is one piece.
      if (!(t > 0.0 && t < 1.0)) break;
      const AcGePoint3d at = seg.evalPoint(t);
      // A parameter just inside the range can still give a point equal to an end within tolerance,
      // which would produce a piece without length.
      if (at.isEqualTo(seg.startPoint()) || at.isEqualTo(seg.endPoint())) break;
      const AcGePoint3d pieces[2][2] = {{seg.startPoint(), at}, {at, seg.endPoint()}};
      for (const auto& piece : pieces) {
        auto* axis = new KRV_CAxis();
        copyProps(*axis);
        // The ends are set after copyProps so that they hold, whatever it has written.
        axis->setStartPoint(piece[0]);
        axis->setEndPoint(piece[1]);
        curveSegments.append(axis);
      }
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
  // The parameters keep the order of the points, so the pieces come out in that order too.
  AcGeDoubleArray params;
  for (int i = 0; i < points.length(); ++i) {
    double t = 0.0;
    getParamAtPoint(points[i], t);
    params.append(t);
  }
  return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus KRV_CAxis::extend(double) { return Acad::eInvalidInput; }

Acad::ErrorStatus KRV_CAxis::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  assertWriteEnabled();
  if (m_axisType == kArc) return Acad::eInvalidInput;
  AcGeLine3d line(m_startPoint, m_endPoint);
  // Equal ends are tested first because they define no direction for the line. toPoint must lie on
  // the infinite line within tolerance, but it may lie between the ends: for an axis from x = 0 to
  // 100, moving the end to x = 60 shortens it.
  if (m_startPoint.isEqualTo(m_endPoint) || !line.isOn(toPoint)) return Acad::eInvalidInput;
  if (extendStart)
    m_startPoint = toPoint;
  else
    m_endPoint = toPoint;
  return Acad::eOk;
}
