/*
 * Keeps a ray as a base point and a direction of unit length, and answers curve queries, edits and
 * filing from those two fields. Because the direction has length one, a curve parameter is also
 * the distance from the base, and most of the arithmetic below relies on that. The setter,
 * transforms and grip edits therefore normalise a direction before storing it and refuse one of
 * zero length. A ray has a start but no end, so requests that need an end return eNotApplicable.
 * The DWG and DXF readers mirror their writers and store the fields only once both values are in
 * and the direction has been checked.
 */
#include "db/dbray.h"
#include "partread.h"

#include "db/dbline.h"
#include "dbcurvehelp.h"
#include "entityhelp.h"
#include "stdenthelp.h"
#include "dxfhelp.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbRay)

namespace curve = plat::db::curve;

AcDbRay::AcDbRay() = default;
AcDbRay::~AcDbRay() = default;

AcGePoint3d AcDbRay::basePoint() const
{
  assertReadEnabled();
  return mBase;
}

Acad::ErrorStatus AcDbRay::setBasePoint(const AcGePoint3d& point)
{
  // Checked before the object is touched, so refused input leaves the ray as it was.
  if (!plat::db::ent::finite(point))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mBase = point;
  return Acad::eOk;
}

AcGeVector3d AcDbRay::unitDir() const
{
  assertReadEnabled();
  return mDir;
}

Acad::ErrorStatus AcDbRay::setUnitDir(const AcGeVector3d& direction)
{
  if (!plat::db::ent::finite(direction) || direction.isZeroLength())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // (3,4,0) is stored as (0.6,0.8,0); with the length kept, parameters would no longer be
  // distances.
  mDir = direction.normal();
  return Acad::eOk;
}

Adesk::Boolean AcDbRay::isClosed() const { return Adesk::kFalse; }
Adesk::Boolean AcDbRay::isPeriodic() const { return Adesk::kFalse; }

Acad::ErrorStatus AcDbRay::getStartParam(double& param) const
{
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getEndParam(double&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbRay::getStartPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  point = mBase;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getEndPoint(AcGePoint3d&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbRay::getPointAtParam(double param, AcGePoint3d& point) const
{
  assertReadEnabled();
  // A parameter within tolerance below zero counts as the base and is clamped to it below. NaN and
  // infinity are refused here, since std::max would not reliably filter them.
  if (!std::isfinite(param) || param < -AcGeContext::gTol.equalPoint())
    return Acad::eInvalidInput;
  point = mBase + mDir * std::max(param, 0.0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  assertReadEnabled();
  const double t = (point - mBase).dotProduct(mDir);
  // t is the signed distance of the point's foot on the line. Projecting alone would accept points
  // beside the ray, so the foot must also coincide with the point: with base (0,0,0) and direction
  // X, (5,0,0) gives 5, while (5,1,0) has its foot at (5,0,0) and is refused.
  if (t < -AcGeContext::gTol.equalPoint() || !(mBase + mDir * t).isEqualTo(point))
    return Acad::eInvalidInput;
  param = std::max(t, 0.0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getDistAtParam(double param, double& dist) const
{
  // No field is read here: parameter and distance are the same number, with the same range and
  // clamping as in getPointAtParam.
  if (!std::isfinite(param) || param < -AcGeContext::gTol.equalPoint())
    return Acad::eInvalidInput;
  dist = std::max(param, 0.0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getParamAtDist(double dist, double& param) const
{
  // The mapping is the identity, so it serves both ways.
  return getDistAtParam(dist, param);
}

Acad::ErrorStatus AcDbRay::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  AcGePoint3d p;
  // Called for its range check alone; the point is dropped, and on failure deriv keeps its old
  // value.
  Acad::ErrorStatus es = getPointAtParam(param, p);
  if (es == Acad::eOk)
    deriv = mDir;
  return es;
}

Acad::ErrorStatus AcDbRay::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  AcGePoint3d p;
  Acad::ErrorStatus es = getPointAtParam(param, p);
  if (es == Acad::eOk)
    deriv = AcGeVector3d::kIdentity;
  return es;
}

Acad::ErrorStatus AcDbRay::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             Adesk::Boolean extend) const
{
  assertReadEnabled();
  double t = (givenPoint - mBase).dotProduct(mDir);
  // Without extension, points behind the base resolve to the base itself.
  if (!extend)
    t = std::max(t, 0.0);
  pointOnCurve = mBase + mDir * t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                             AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
  assertReadEnabled();
  if (!plat::db::ent::finite(direction) || direction.isZeroLength())
    return Acad::eInvalidInput;
  const AcGeVector3d n = direction.normal();
  // The part of the direction seen when looking along n. Its squared length is the squared sine of
  // the angle between the ray and n.
  AcGeVector3d d = mDir - n * mDir.dotProduct(n);
  const double l2 = d.lengthSqrd();
  // Seen end on, the whole ray falls on one spot and the division below would blow up, so the base
  // stands for it.
  if (l2 <= 1e-20) {
    pointOnCurve = mBase;
    return Acad::eOk;
  }
  AcGeVector3d w = givenPoint - mBase;
  w -= n * w.dotProduct(n);
  // d is shorter than a unit vector, hence the division by l2. With base (0,0,0), direction
  // (0.6,0,0.8), n along Z and the given point (3,0,0): d is (0.6,0,0), l2 is 0.36, t is 1.8 /
  // 0.36 = 5, and the result is (3,0,4), which covers the given point in that view.
  double t = w.dotProduct(d) / l2;
  if (!extend)
    t = std::max(t, 0.0);
  pointOnCurve = mBase + mDir * t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                             AcDbCurve*& projectedCurve) const
{
  assertReadEnabled();
  // Cleared first, so each error return leaves the caller a null pointer.
  projectedCurve = nullptr;
  // A projection direction lying parallel to the plane would never reach it.
  if (!plat::db::ent::finite(projectionDirection) || projectionDirection.isZeroLength() ||
      projectionDirection.isPerpendicularTo(plane.normal()))
    return Acad::eInvalidInput;
  const AcGePoint3d base = mBase.project(plane, projectionDirection);
  // The image of the direction is the difference between two projected points. An oblique
  // projection changes its length, so it is normalised before it is stored.
  const AcGeVector3d dir = (mBase + mDir).project(plane, projectionDirection) - base;
  if (dir.isZeroLength())
    return Acad::eInvalidInput;  // seen along its own direction the ray is a point
  auto* ray = new AcDbRay();
  ray->setPropertiesFrom(this);
  ray->mBase = base;
  ray->mDir = dir.normal();
  projectedCurve = ray;
  return Acad::eOk;
}

// Positive distances go to the right of the direction, seen from the side
// the normal points to.
Acad::ErrorStatus AcDbRay::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                           AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (!plat::db::ent::finite(normal) || normal.isZeroLength() || !std::isfinite(offsetDist))
    return Acad::eInvalidInput;
  // Direction X and normal Z give side (0,-1,0), so distance 2 moves the base to y = -2 and
  // distance -2 to y = 2.
  const AcGeVector3d side = mDir.crossProduct(normal.normal());
  // A normal along the ray defines no side to offset to.
  if (side.isZeroLength())
    return Acad::eNotApplicable;
  auto* ray = static_cast<AcDbRay*>(clone());
  // The normal need not be square to the ray, in which case the cross product is shorter than one;
  // without normalising, the offset would fall short of offsetDist.
  ray->mBase = mBase + side.normal() * offsetDist;
  offsetCurves.append(ray);
  return Acad::eOk;
}

// A line from the base to the first parameter, lines between the next
// ones and a ray from the last.
Acad::ErrorStatus AcDbRay::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  const double tol = AcGeContext::gTol.equalPoint();
  std::vector<double> sorted;
  for (int i = 0; i < params.length(); ++i) {
    // All parameters are checked before the first segment is appended, so a refused call leaves
    // curveSegments unchanged.
    if (!std::isfinite(params[i]) || params[i] < -tol)
      return Acad::eInvalidInput;
    sorted.push_back(params[i]);
  }
  std::sort(sorted.begin(), sorted.end());
  // Starting from 0 and keeping only values beyond the last cut plus tolerance drops duplicates
  // and cuts at the base. Parameters 5, 0, 2, 5 become cuts 0, 2, 5: lines from 0 to 2 and 2 to 5,
  // then a ray from 5. With no parameters, a copy of the whole ray comes back.
  std::vector<double> cuts{0.0};
  for (double p : sorted)
    if (p > cuts.back() + tol)
      cuts.push_back(p);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    auto* line = new AcDbLine(mBase + mDir * cuts[i], mBase + mDir * cuts[i + 1]);
    line->setPropertiesFrom(this);
    curveSegments.append(line);
  }
  auto* rest = static_cast<AcDbRay*>(clone());
  rest->mBase = mBase + mDir * cuts.back();
  curveSegments.append(rest);
  return Acad::eOk;
}

// Only the base can move back along the ray's line.
Acad::ErrorStatus AcDbRay::extend(double newParam)
{
  assertReadEnabled();
  if (!std::isfinite(newParam) || newParam >= 0.0)
    return Acad::eInvalidInput;
  // Moving the base shifts the parameters: after extend(-3), the old base is found at parameter 3.
  return extend(Adesk::kTrue, mBase + mDir * newParam);
}

Acad::ErrorStatus AcDbRay::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  assertReadEnabled();
  if (!extendStart)
    return Acad::eNotApplicable;
  const double t = (toPoint - mBase).dotProduct(mDir);
  // The target has to lie on the ray's line and behind the base; shortening is refused.
  if (t >= 0.0 || !(mBase + mDir * t).isEqualTo(toPoint))
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mBase = toPoint;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getArea(double& area) const
{
  area = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::reverseCurve()
{
  return Acad::eNotApplicable;
}

Adesk::Boolean AcDbRay::isPlanar() const { return Adesk::kTrue; }

Acad::ErrorStatus AcDbRay::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  // Infinitely many planes contain a line. This picks one of them, and kLinear tells the caller
  // that it is not unique.
  plane.set(mBase, mDir.perpVector().normal());
  planarity = AcDb::kLinear;
  return Acad::eOk;
}

Adesk::Boolean AcDbRay::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw != nullptr)
    worldDraw->geometry().ray(mBase, mBase + mDir);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbRay::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  AcGeVector3d dir = mDir;
  dir.transformBy(xform);
  // The direction is transformed in a copy and tested first, so a matrix that collapses it leaves
  // both fields untouched.
  if (!plat::db::ent::finite(dir) || dir.isZeroLength())
    return Acad::eNotApplicable;
  assertWriteEnabled();
  mBase.transformBy(xform);
  // Scaling moves the base but is taken out of the direction again, so parameters remain
  // distances: under a scale of 2, the image of the point at 3 is found at 6.
  mDir = dir.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d& lastPoint, const AcGeMatrix3d&,
                                             AcGePoint3dArray& snapPoints, AcDbIntArray&) const
{
  assertReadEnabled();
  AcGePoint3d p;
  switch (osnapMode) {
  case AcDb::kOsModeEnd: snapPoints.append(mBase); break;
  case AcDb::kOsModeNear:
    getClosestPointTo(pickPoint, p);
    snapPoints.append(p);
    break;
  case AcDb::kOsModePerp:
    getClosestPointTo(lastPoint, p);
    snapPoints.append(p);
    break;
  default: break;
  }
  return Acad::eOk;
}

// Grips: the base point (moves the ray) and a point one unit along it
// (turns the ray about its base).
Acad::ErrorStatus AcDbRay::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray&) const
{
  assertReadEnabled();
  // The order is a contract with subMoveGripPointsAt, which takes index 0 as the base and 1 as the
  // direction grip.
  gripPoints.append(mBase);
  gripPoints.append(mBase + mDir);
  osnapModes.append(AcDb::kOsModeEnd);
  osnapModes.append(AcDb::kOsModeNear);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (!plat::db::ent::finite(offset))
    return Acad::eInvalidInput;
  bool base = false;
  bool through = false;
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0)
      base = true;
    else if (indices[i] == 1)
      through = true;
    else
      return Acad::eInvalidIndex;
  }
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // With both grips picked, the base case alone is right: the same offset on both is a plain move
  // and leaves the direction as it is.
  if (base) {
    assertWriteEnabled();
    mBase += offset;
    return Acad::eOk;
  }
  if (through) {
    // The second grip sits one unit from the base, so this is the vector from the base to its new
    // place. Direction X with offset (0,1,0) gives (1,1,0), stored as about (0.707,0.707,0);
    // offset (-1,0,0) would drop the grip onto the base and is refused.
    const AcGeVector3d dir = mDir + offset;
    if (dir.isZeroLength())
      return Acad::eInvalidInput;
    assertWriteEnabled();
    mDir = dir.normal();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    // The order of reads must match dwgOutFields: base class fields, version, base point,
    // direction.
    if ((es = plat::db::stdent::readVersion(filer, curve::kFieldsVersion)) != Acad::eOk)
      return es;
    AcGePoint3d base;
    AcGeVector3d dir;
    filer->readPoint3d(&base);
    filer->readVector3d(&dir);
    // One status check covers both reads; the values sit in locals until then, so a failed read
    // does not reach the fields.
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    if (!plat::db::ent::finite(dir) || dir.isZeroLength())
      return Acad::eDwgObjectImproperlyRead;
    mBase = base;
    mDir = plat::db::ent::unitAlong(dir);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbRay::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(curve::kFieldsVersion);
  filer->writePoint3d(mBase);
  filer->writeVector3d(mDir);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbRay::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbRay");
  filer->writePoint3d(AcDb::kDxfXCoord, mBase);
  filer->writeVector3d(curve::code(11), mDir);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbRay::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = plat::db::dxf::subclass(filer, L"AcDbRay")) != Acad::eOk)
    return es;
  AcGePoint3d base;
  AcGeVector3d dir;
  bool haveBase = false;
  bool haveDir = false;
  resbuf rb;
  // Groups 10 and 11 may come in either order, and a repeated one replaces the earlier. The first
  // other group ends the loop and is pushed back, for whoever reads next.
  while (plat::db::dxf::next(filer, rb)) {
    if (rb.restype == AcDb::kDxfXCoord) {
      base.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
      haveBase = true;
    } else if (rb.restype == 11) {
      dir.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
      haveDir = true;
    } else {
      filer->pushBackItem();
      break;
    }
  }
  // A filer error is reported ahead of a missing group, which may be only its consequence.
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  // Names the first group missing: 10 if there is no base, even when 11 is absent too.
  if (!haveBase || !haveDir)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", haveBase ? 11 : 10);
  if (!plat::db::ent::finite(dir) || dir.isZeroLength())
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: zero ray direction");
  mBase = base;
  mDir = plat::db::ent::unitAlong(dir);
  return Acad::eOk;
}
