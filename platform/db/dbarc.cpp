/*
 * Implements a circular arc stored as centre, unit normal, radius, thickness and two angles in
 * radians, measured in the plane of the normal. The angles run counter-clockwise about the normal,
 * and the curve's parameter is the angle itself, from the start angle to the start angle plus
 * sweep(). Queries build a curve::Circle from the fields and work on that; edits check their input
 * and write access first, then store normalised angles. Edits that move the arc carry its end
 * points over and read the new angles back from them.
 */
#include "db/dbarc.h"
#include "partread.h"

#include "dbcurvehelp.h"
#include "entityhelp.h"
#include "stdenthelp.h"
#include "dxftable.h"
#include "ge/gearc3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <algorithm>
#include <cmath>
#include <vector>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbArc)

namespace curve = plat::db::curve;

namespace {

// A method that changes the arc needs two of these: one made from the old fields to fix the end
// points, and one made from the new fields to read their angles.
curve::Circle geometryOf(const AcGePoint3d& c, const AcGeVector3d& n, double r)
{
  curve::Circle g;
  g.center = c;
  g.normal = n;
  g.radius = r;
  return g;
}

// In radians: the slack given to parameters at the two ends of the arc, and the least distance
// between two cuts in getSplitCurves.
constexpr double kAngleTol = 1e-12;

}  // namespace

AcDbArc::AcDbArc() = default;

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle)
{
}

// A radius that is not finite or not positive is stored as 0, since a constructor returns no
// status; setRadius refuses the same values. Methods that divide by the radius have to allow for
// 0.
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : mCenter(center),
      mRadius(std::isfinite(radius) && radius > 0.0 ? radius : 0.0),
      mStartAngle(curve::normalizeAngle(startAngle)),
      mEndAngle(curve::normalizeAngle(endAngle))
{
  mNormal = plat::db::ent::normalOrZ(normal);
}

AcDbArc::~AcDbArc() = default;

AcGePoint3d AcDbArc::center() const
{
  assertReadEnabled();
  return mCenter;
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center)
{
  // The input is tested before write access is asserted, so a refused value changes nothing. The
  // other setters that test their input keep this order.
  if (!plat::db::ent::finite(center))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mCenter = center;
  return Acad::eOk;
}

double AcDbArc::radius() const
{
  assertReadEnabled();
  return mRadius;
}

Acad::ErrorStatus AcDbArc::setRadius(double radius)
{
  if (!std::isfinite(radius) || radius <= 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mRadius = radius;
  return Acad::eOk;
}

double AcDbArc::startAngle() const
{
  assertReadEnabled();
  return mStartAngle;
}

Acad::ErrorStatus AcDbArc::setStartAngle(double angle)
{
  if (!std::isfinite(angle))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // The getter may therefore return another number than was passed in, for the same direction.
  mStartAngle = curve::normalizeAngle(angle);
  return Acad::eOk;
}

double AcDbArc::endAngle() const
{
  assertReadEnabled();
  return mEndAngle;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle)
{
  if (!std::isfinite(angle))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mEndAngle = curve::normalizeAngle(angle);
  return Acad::eOk;
}

// Makes no access check itself; the methods here that use it check first. For a start of 350
// degrees and an end of 10 it gives 20 degrees, not -340.
double AcDbArc::sweep() const
{
  return curve::arcSweep(mStartAngle, mEndAngle);
}

// Sets both ends in one step for the extend methods. Normalising brings an angle past the full
// turn back into the stored range, so a new end parameter of 370 degrees is stored as 10.
Acad::ErrorStatus AcDbArc::setAngles(double start, double end)
{
  assertWriteEnabled();
  mStartAngle = curve::normalizeAngle(start);
  mEndAngle = curve::normalizeAngle(end);
  return Acad::eOk;
}

double AcDbArc::totalAngle() const
{
  assertReadEnabled();
  return sweep();
}

double AcDbArc::length() const
{
  assertReadEnabled();
  return mRadius * sweep();
}

AcGeVector3d AcDbArc::normal() const
{
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal)
{
  if (!plat::db::ent::validNormal(normal))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // Kept at unit length because it is multiplied by the thickness to get the extrusion. The angles
  // are left alone and from now on count in the plane of the new normal, so the arc's points move.
  mNormal = normal.normal();
  return Acad::eOk;
}

double AcDbArc::thickness() const
{
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDbArc::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

// Curve protocol.

Adesk::Boolean AcDbArc::isClosed() const { return Adesk::kFalse; }
Adesk::Boolean AcDbArc::isPeriodic() const { return Adesk::kFalse; }

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const
{
  assertReadEnabled();
  param = mStartAngle;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const
{
  assertReadEnabled();
  // Not mEndAngle, which can be smaller than the start: an arc from 350 to 10 degrees ends at
  // parameter 370, so that parameters rise along the curve.
  param = mStartAngle + sweep();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& point) const
{
  assertReadEnabled();
  // Parameters are not wrapped: on an arc from 350 to 10 degrees, 365 is accepted but 5 is
  // refused, although both name the same direction.
  if (!std::isfinite(param) || param < mStartAngle - kAngleTol || param > mStartAngle + sweep() + kAngleTol)
    return Acad::eInvalidInput;
  point = geometryOf(mCenter, mNormal, mRadius).pointAt(param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  assertReadEnabled();
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  if (!g.isOn(point))
    return Acad::eInvalidInput;
  // The angle is counted on from the start angle, so it compares directly with the end parameter
  // even where the arc crosses angle zero.
  double a = curve::angleFrom(mStartAngle, g.angleOf(point));
  const double end = mStartAngle + sweep();
  // With a start of 30 degrees, a point that rounding puts at 29.9999999 comes out as 389.9999999,
  // past the end, though it is the start point for all practical purposes.
  if (a > end) {
    // Within the tolerance of the start point (just below a full turn)?
    if (g.pointAt(mStartAngle).isEqualTo(point))
      a = mStartAngle;
    else if (g.pointAt(end).isEqualTo(point))
      a = end;
    else
      return Acad::eInvalidInput;
  }
  param = a;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  const double end = mStartAngle + sweep();
  if (!std::isfinite(param) || param < mStartAngle - kAngleTol || param > end + kAngleTol)
    return Acad::eInvalidInput;
  // Clamping keeps a parameter accepted within the tolerance from giving a negative distance or
  // one longer than the arc.
  dist = mRadius * (std::min(std::max(param, mStartAngle), end) - mStartAngle);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  // The division by the radius below needs this test, as the constructor can leave a radius of 0.
  if (mRadius <= 0.0)
    return Acad::eDegenerateGeometry;
  const double length = mRadius * sweep();
  if (!std::isfinite(dist) || dist < 0.0 || dist > length + AcGeContext::gTol.equalPoint())
    return Acad::eInvalidInput;
  // A distance over the length by no more than the point tolerance is taken as the end. With
  // radius 2 and a sweep of 90 degrees the length is pi, and a distance of pi / 2 lies 45 degrees
  // after the start.
  param = mStartAngle + std::min(dist, length) / mRadius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  AcGePoint3d p;
  // Called for its range test alone; the point is not used. On failure deriv keeps its old value.
  // getSecondDeriv does the same.
  Acad::ErrorStatus es = getPointAtParam(param, p);
  if (es == Acad::eOk)
    deriv = geometryOf(mCenter, mNormal, mRadius).firstDeriv(param);
  return es;
}

Acad::ErrorStatus AcDbArc::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  AcGePoint3d p;
  Acad::ErrorStatus es = getPointAtParam(param, p);
  if (es == Acad::eOk)
    deriv = geometryOf(mCenter, mNormal, mRadius).secondDeriv(param);
  return es;
}

// The nearest point of the arc, or with extend of its whole circle.
Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             Adesk::Boolean extend) const
{
  assertReadEnabled();
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  const double a = curve::angleFrom(mStartAngle, g.angleOf(givenPoint));
  if (extend || a <= mStartAngle + sweep()) {
    pointOnCurve = g.pointAt(a);
    return Acad::eOk;
  }
  // The direction to the given point falls in the gap of the arc, so the nearest point is one of
  // the ends; a tie goes to the start.
  const AcGePoint3d s = g.pointAt(mStartAngle);
  const AcGePoint3d e = g.pointAt(mStartAngle + sweep());
  pointOnCurve = givenPoint.distanceTo(s) <= givenPoint.distanceTo(e) ? s : e;
  return Acad::eOk;
}

// Onto a parallel plane the arc moves along the direction; onto any other
// plane it becomes an elliptical arc (an arc seen edge on is refused).
Acad::ErrorStatus AcDbArc::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                             AcDbCurve*& projectedCurve) const
{
  assertReadEnabled();
  projectedCurve = nullptr;
  // A direction lying in the plane would never meet it.
  if (!plat::db::ent::finite(projectionDirection) || projectionDirection.isZeroLength() ||
      projectionDirection.isPerpendicularTo(plane.normal()))
    return Acad::eInvalidInput;
  // The parallel test holds for either sense of the normal, so a plane facing the other way still
  // gets a plain arc.
  if (!plane.normal().isParallelTo(mNormal)) {
    projectedCurve = curve::projectedArc(this, mCenter, mNormal, mRadius, mStartAngle, sweep(), plane, projectionDirection);
    return projectedCurve != nullptr ? Acad::eOk : Acad::eInvalidInput;
  }
  auto* copy = static_cast<AcDbArc*>(clone());
  // Only the centre has to move: radius, angles, normal and thickness come with the clone. The
  // caller receives the new object.
  copy->mCenter = mCenter.project(plane, projectionDirection);
  projectedCurve = copy;
  return Acad::eOk;
}

// Positive distances make the arc larger.
Acad::ErrorStatus AcDbArc::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (!std::isfinite(offsetDist))
    return Acad::eInvalidInput;
  // A negative distance may shrink the arc but not through its centre: radius 5 with -3 gives
  // radius 2, while -5 is refused.
  if (mRadius + offsetDist <= AcGeContext::gTol.equalPoint())
    return Acad::eDegenerateGeometry;
  auto* copy = static_cast<AcDbArc*>(clone());
  copy->mRadius = mRadius + offsetDist;
  offsetCurves.append(copy);
  return Acad::eOk;
}

// The parameters may come in any order and may repeat. An arc from 0 to 90 degrees with 60, 30, 30
// is cut at 0, 30, 60 and 90 into three pieces; with no parameters the result is one copy. All
// values are tested before the first piece is appended, so a refusal leaves curveSegments as it
// was.
Acad::ErrorStatus AcDbArc::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  const double end = mStartAngle + sweep();
  std::vector<double> sorted;
  for (int i = 0; i < params.length(); ++i) {
    if (!std::isfinite(params[i]) || params[i] < mStartAngle - kAngleTol || params[i] > end + kAngleTol)
      return Acad::eInvalidInput;
    sorted.push_back(params[i]);
  }
  std::sort(sorted.begin(), sorted.end());
  std::vector<double> cuts{mStartAngle};
  // Cuts at the ends or on top of each other are dropped. They would make a piece with equal
  // angles, which elsewhere stands for a full turn and not for an empty arc.
  for (double p : sorted)
    if (p > cuts.back() + kAngleTol && p < end - kAngleTol)
      cuts.push_back(p);
  cuts.push_back(end);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    auto* piece = static_cast<AcDbArc*>(clone());
    piece->mStartAngle = curve::normalizeAngle(cuts[i]);
    piece->mEndAngle = curve::normalizeAngle(cuts[i + 1]);
    curveSegments.append(piece);
  }
  return Acad::eOk;
}

// Moves the start angle back or the end angle on; the arc cannot grow to
// a full turn or beyond.
Acad::ErrorStatus AcDbArc::extend(double newParam)
{
  // Only lengthens: a parameter on the arc is refused by the last return. For an arc from 30 to 90
  // degrees, -30 moves the start and 120 moves the end.
  assertReadEnabled();
  const double end = mStartAngle + sweep();
  if (!std::isfinite(newParam))
    return Acad::eInvalidInput;
  if (newParam < mStartAngle) {
    // Once normalised, a start further back than this would leave a much shorter arc instead of a
    // longer one.
    if (end - newParam >= curve::kTwoPi)
      return Acad::eInvalidInput;
    if (!isWriteEnabled())
      return Acad::eNotOpenForWrite;
    return setAngles(newParam, mEndAngle);
  }
  if (newParam > end) {
    if (newParam - mStartAngle >= curve::kTwoPi)
      return Acad::eInvalidInput;
    if (!isWriteEnabled())
      return Acad::eNotOpenForWrite;
    return setAngles(mStartAngle, newParam);
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbArc::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  assertReadEnabled();
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  if (!g.isOn(toPoint))
    return Acad::eInvalidInput;
  // The angle lies less than a full turn after the start, so any point in the gap can serve either
  // end. On an arc from 0 to 90 degrees a point at 180 becomes the new end, for a sweep of 180, or
  // with extendStart the new start, for a sweep of 270.
  const double a = curve::angleFrom(mStartAngle, g.angleOf(toPoint));
  if (a <= mStartAngle + sweep() + kAngleTol)
    return Acad::eInvalidInput;  // on the arc already
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  return extendStart ? setAngles(a, mEndAngle) : setAngles(mStartAngle, a);
}

// The area between the arc and its chord.
Acad::ErrorStatus AcDbArc::getArea(double& area) const
{
  assertReadEnabled();
  const double s = sweep();
  // Sector less triangle. Past half a turn the sine is negative, so the triangle is added, as it
  // should be. Radius 2 and half a turn give 2 pi.
  area = 0.5 * mRadius * mRadius * (s - std::sin(s));
  return Acad::eOk;
}

// The same points run the other way: the normal turns round and the
// angles are those of the old end and start in the new plane system.
Acad::ErrorStatus AcDbArc::reverseCurve()
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  // The end points must be taken before the fields change, since they are what the reversed arc
  // has to keep.
  const AcGePoint3d s = g.pointAt(mStartAngle);
  const AcGePoint3d e = g.pointAt(mStartAngle + sweep());
  const curve::Circle r = geometryOf(mCenter, -mNormal, mRadius);
  assertWriteEnabled();
  mNormal = -mNormal;
  // The extrusion is the normal times the thickness, so both change sign together and the solid
  // side stays where it was.
  mThickness = -mThickness;
  mStartAngle = r.angleOf(e);
  mEndAngle = r.angleOf(s);
  return Acad::eOk;
}

// Entity protocol.

Adesk::Boolean AcDbArc::isPlanar() const { return Adesk::kTrue; }

Acad::ErrorStatus AcDbArc::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(mCenter, mNormal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

void AcDbArc::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  retVal = curve::ecsToWcs(mNormal);
}

Adesk::Boolean AcDbArc::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  if (mThickness != 0.0)
    worldDraw->subEntityTraits().setThickness(mThickness);
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  // The arc is drawn from a start direction and a sweep, so no end angle is passed and a crossing
  // of angle zero needs no special case.
  const AcGeVector3d startVector = g.pointAt(mStartAngle) - mCenter;
  worldDraw->geometry().circularArc(mCenter, mRadius, mNormal, startVector.normal(), sweep());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbArc::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  // Collected in a local box and then assigned: the result replaces what extents held and is not
  // added to it.
  AcDbExtents box;
  curve::addArcExtents(box, mCenter, mNormal, mRadius, mStartAngle, mStartAngle + sweep());
  if (mThickness != 0.0)
    curve::extrude(box, mNormal * mThickness);
  extents = box;
  return Acad::eOk;
}

// Shape-keeping matrices only. A mirroring turns the arc's sense: it then
// runs from the image of the end point to the image of the start point.
Acad::ErrorStatus AcDbArc::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  AcGeVector3d n;
  // Tested before anything is written, so a refused matrix leaves the arc as it was.
  if (!curve::keepsShape(xform) || !curve::transformNormal(xform, mNormal, n))
    return Acad::eNotApplicable;
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  AcGePoint3d s = g.pointAt(mStartAngle);
  AcGePoint3d e = g.pointAt(mStartAngle + sweep());
  // The ends of a full turn coincide, and rounding in their two angles could turn the sweep into
  // almost nothing. The flag lets the end angle be set equal to the start instead.
  const bool full = sweep() >= curve::kTwoPi - kAngleTol;
  s.transformBy(xform);
  e.transformBy(xform);
  if (curve::mirrors(xform))
    std::swap(s, e);
  // The thickness is carried over as a vector and then measured along the new normal, which takes
  // care of both scale and sign: thickness 3 under a scale of 2 becomes 6, or -6 if the new normal
  // points against the moved extrusion.
  AcGeVector3d extrusion = mNormal * mThickness;
  extrusion.transformBy(xform);
  assertWriteEnabled();
  mCenter.transformBy(xform);
  mRadius *= xform.scale();
  mNormal = n;
  mThickness = mThickness == 0.0 ? 0.0 : extrusion.dotProduct(n);
  const curve::Circle t = geometryOf(mCenter, mNormal, mRadius);
  mStartAngle = t.angleOf(s);
  mEndAngle = full ? mStartAngle : t.angleOf(e);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray&) const
{
  assertReadEnabled();
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  const double end = mStartAngle + sweep();
  AcGePoint3d p;
  switch (osnapMode) {
  case AcDb::kOsModeEnd:
    snapPoints.append(g.pointAt(mStartAngle));
    snapPoints.append(g.pointAt(end));
    break;
  case AcDb::kOsModeMid: snapPoints.append(g.pointAt(0.5 * (mStartAngle + end))); break;
  case AcDb::kOsModeCen: snapPoints.append(mCenter); break;
  case AcDb::kOsModeQuad:
    // Goes on past the first turn because the end parameter can exceed 360 degrees: an arc from
    // 350 to 370 gets its quadrant point from k = 4.
    for (int k = 0; k < 8; ++k) {
      const double a = k * curve::kPi / 2.0;
      if (a >= mStartAngle - kAngleTol && a <= end + kAngleTol)
        snapPoints.append(g.pointAt(a));
    }
    break;
  case AcDb::kOsModeNear:
    getClosestPointTo(pickPoint, p);
    snapPoints.append(p);
    break;
  case AcDb::kOsModePerp:
    getClosestPointTo(lastPoint, p);
    snapPoints.append(p);
    break;
  // Modes not handled add no point and still return eOk.
  default: break;
  }
  return Acad::eOk;
}

// Grips: start, middle, end and centre. The centre moves the arc; moving a
// point of the arc lays the arc through the three points.
Acad::ErrorStatus AcDbArc::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray&) const
{
  // The order start, middle, end, centre is fixed: subMoveGripPointsAt takes its indices 0 to 3
  // from it, and the snap modes are appended in the same order.
  assertReadEnabled();
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  const double end = mStartAngle + sweep();
  gripPoints.append(g.pointAt(mStartAngle));
  gripPoints.append(g.pointAt(0.5 * (mStartAngle + end)));
  gripPoints.append(g.pointAt(end));
  gripPoints.append(mCenter);
  osnapModes.append(AcDb::kOsModeEnd);
  osnapModes.append(AcDb::kOsModeMid);
  osnapModes.append(AcDb::kOsModeEnd);
  osnapModes.append(AcDb::kOsModeCen);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (!plat::db::ent::finite(offset))
    return Acad::eInvalidInput;
  AcGePoint3dArray grips;
  AcDbIntArray modes;
  AcDbIntArray ids;
  subGetGripPoints(grips, modes, ids);
  // Flags rather than a loop over the indices, so that an index given twice moves its grip only
  // once.
  bool moved[4] = {false, false, false, false};
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] < 0 || indices[i] > 3)
      return Acad::eInvalidIndex;
    moved[indices[i]] = true;
  }
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Moving all three points of the arc by one offset is the same as moving the centre, and needs
  // no new circle.
  if (moved[3] || (moved[0] && moved[1] && moved[2])) {
    assertWriteEnabled();
    mCenter += offset;
    return Acad::eOk;
  }
  for (int k = 0; k < 3; ++k)
    if (moved[k])
      grips[k] += offset;
  AcGe::ErrorCondition error = AcGe::kOk;
  AcGeCircArc3d arc;
  arc.set(grips[0], grips[1], grips[2], error);
  // Three points that fix no circle, such as points on one line, leave the arc unchanged.
  if (error != AcGe::kOk)
    return Acad::eInvalidInput;
  // Keep the arc on the side of the old normal.
  AcGeVector3d n = arc.normal();
  AcGePoint3d s = grips[0];
  AcGePoint3d e = grips[2];
  // Pulling the middle grip across the chord turns over the normal found from the three points.
  // Going back to the old side reverses the counter-clockwise sense, so the ends must be swapped
  // to keep the middle grip on the arc.
  if (n.dotProduct(mNormal) < 0.0) {
    n = -n;
    std::swap(s, e);
  }
  assertWriteEnabled();
  mCenter = arc.center();
  mRadius = arc.radius();
  mNormal = n.normal();
  const curve::Circle t = geometryOf(mCenter, mNormal, mRadius);
  mStartAngle = t.angleOf(s);
  mEndAngle = t.angleOf(e);
  return Acad::eOk;
}

// Filing.

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, curve::kFieldsVersion)) != Acad::eOk)
      return es;
    curve::CircleFields fields;
    double start = 0.0;
    double end = 0.0;
    es = curve::readCircleDwg(filer, fields);
    // The values must be read in the order dwgOutFields writes them: version, circle part, start,
    // end. They go into locals, and setArcFields runs only once every read has succeeded, so a
    // failed read does not leave half an arc.
    filer->readDouble(&start);
    filer->readDouble(&end);
    if (es != Acad::eOk || (es = filer->filerStatus()) != Acad::eOk)
      return es;
    setArcFields(fields, start, end);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // Comes right after the base class data, where dwgInFields expects it. The angles further down
  // are filed in radians, unlike in DXF.
  filer->writeInt16(curve::kFieldsVersion);
  curve::writeCircleDwg(filer, {mCenter, mRadius, mNormal, mThickness});
  filer->writeDouble(mStartAngle);
  filer->writeDouble(mEndAngle);
  return filer->filerStatus();
}

// As DXF has it: the circle part (centre in the plane system), then the
// angles in degrees.
Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  curve::writeCircleDxf(filer, {mCenter, mRadius, mNormal, mThickness});
  filer->writeString(AcDb::kDxfSubclass, L"AcDbArc");
  // Converted from radians, so a stored pi / 2 is written as 90; dxfInFields converts back.
  filer->writeDouble(AcDb::kDxfAngle, curve::dxfDegrees(mStartAngle));
  filer->writeDouble(curve::code(51), curve::dxfDegrees(mEndAngle));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  curve::CircleFields fields;
  if ((es = curve::readCircleDxf(filer, fields)) != Acad::eOk)
    return es;
  namespace dxf = plat::db::dxf;
  double start = 0.0;
  double end = 0.0;
  // The circle part has to be read before this subclass, as it is written first. Both angles are
  // marked as required.
  es = dxf::readSubclass(filer, L"AcDbArc", {{AcDb::kDxfAngle, &start, dxf::kRequired}, {51, &end, dxf::kRequired}});
  if (es != Acad::eOk)
    return es;
  start = curve::radiansFromDxf(start);
  end = curve::radiansFromDxf(end);
  setArcFields(fields, start, end);
  return Acad::eOk;
}

// The common last step of both readers. It fills the fields directly instead of through the
// setters, and normalises the angles because filed values may lie outside the stored range.
void AcDbArc::setArcFields(const curve::CircleFields& fields, double startAngle, double endAngle)
{
  mCenter = fields.center;
  mRadius = fields.radius;
  mNormal = fields.normal;
  mThickness = fields.thickness;
  mStartAngle = curve::normalizeAngle(startAngle);
  mEndAngle = curve::normalizeAngle(endAngle);
}
