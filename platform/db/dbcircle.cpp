#include "db/dbcircle.h"
#include "partread.h"

#include "db/dbarc.h"
#include "dbcurvehelp.h"
#include "entityhelp.h"
#include "stdenthelp.h"
#include "dxfhelp.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "objectstate.h"

#include <algorithm>
#include <cmath>
#include <vector>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbCircle)

namespace curve = plat::db::curve;

namespace {

curve::Circle geometryOf(const AcGePoint3d& c, const AcGeVector3d& n, double r)
{
  curve::Circle g;
  g.center = c;
  g.normal = n;
  g.radius = r;
  return g;
}

}  // namespace

AcDbCircle::AcDbCircle() = default;

AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : mCenter(center), mRadius(std::isfinite(radius) && radius > 0.0 ? radius : 0.0)
{
  mNormal = plat::db::ent::normalOrZ(normal);
}

AcDbCircle::~AcDbCircle() = default;

AcGePoint3d AcDbCircle::center() const
{
  assertReadEnabled();
  return mCenter;
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center)
{
  if (!plat::db::ent::finite(center))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mCenter = center;
  return Acad::eOk;
}

double AcDbCircle::radius() const
{
  assertReadEnabled();
  return mRadius;
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius)
{
  if (!std::isfinite(radius) || radius <= 0.0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mRadius = radius;
  return Acad::eOk;
}

AcGeVector3d AcDbCircle::normal() const
{
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal)
{
  if (!plat::db::ent::validNormal(normal))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = normal.normal();
  return Acad::eOk;
}

double AcDbCircle::thickness() const
{
  assertReadEnabled();
  return plat::db::thicknessOf(this);
}

Acad::ErrorStatus AcDbCircle::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  plat::db::keepThickness(this, thickness);
  return Acad::eOk;
}

double AcDbCircle::circumference() const
{
  assertReadEnabled();
  return curve::kTwoPi * mRadius;
}

double AcDbCircle::diameter() const
{
  assertReadEnabled();
  return 2.0 * mRadius;
}

// Curve protocol.

Adesk::Boolean AcDbCircle::isClosed() const { return Adesk::kTrue; }
Adesk::Boolean AcDbCircle::isPeriodic() const { return Adesk::kTrue; }

Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const
{
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const
{
  param = curve::kTwoPi;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (!std::isfinite(param))
    return Acad::eInvalidInput;
  point = geometryOf(mCenter, mNormal, mRadius).pointAt(param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  assertReadEnabled();
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  if (!g.isOn(point))
    return Acad::eInvalidInput;
  param = g.angleOf(point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  if (!std::isfinite(param) || param < 0.0 || param > curve::kTwoPi + 1e-12)
    return Acad::eInvalidInput;
  dist = mRadius * std::min(param, curve::kTwoPi);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  if (mRadius <= 0.0)
    return Acad::eDegenerateGeometry;
  const double length = curve::kTwoPi * mRadius;
  if (!std::isfinite(dist) || dist < 0.0 || dist > length + AcGeContext::gTol.equalPoint())
    return Acad::eInvalidInput;
  param = std::min(dist / mRadius, curve::kTwoPi);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  assertReadEnabled();
  if (!std::isfinite(param))
    return Acad::eInvalidInput;
  deriv = geometryOf(mCenter, mNormal, mRadius).firstDeriv(param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  assertReadEnabled();
  if (!std::isfinite(param))
    return Acad::eInvalidInput;
  deriv = geometryOf(mCenter, mNormal, mRadius).secondDeriv(param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean) const
{
  assertReadEnabled();
  pointOnCurve = geometryOf(mCenter, mNormal, mRadius).closestPoint(givenPoint);
  return Acad::eOk;
}

// Onto a parallel plane the circle moves along the direction; onto any
// other plane it becomes an ellipse (a circle seen edge on is refused).
Acad::ErrorStatus AcDbCircle::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                                AcDbCurve*& projectedCurve) const
{
  assertReadEnabled();
  projectedCurve = nullptr;
  if (!plat::db::ent::finite(projectionDirection) || projectionDirection.isZeroLength() ||
      projectionDirection.isPerpendicularTo(plane.normal()))
    return Acad::eInvalidInput;
  if (!plane.normal().isParallelTo(mNormal)) {
    projectedCurve = curve::projectedArc(this, mCenter, mNormal, mRadius, 0.0, curve::kTwoPi, plane, projectionDirection);
    return projectedCurve != nullptr ? Acad::eOk : Acad::eInvalidInput;
  }
  auto* copy = static_cast<AcDbCircle*>(clone());
  copy->mCenter = mCenter.project(plane, projectionDirection);
  projectedCurve = copy;
  return Acad::eOk;
}

// Positive distances make the circle larger.
Acad::ErrorStatus AcDbCircle::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (!std::isfinite(offsetDist))
    return Acad::eInvalidInput;
  if (mRadius + offsetDist <= AcGeContext::gTol.equalPoint())
    return Acad::eDegenerateGeometry;
  auto* copy = static_cast<AcDbCircle*>(clone());
  copy->mRadius = mRadius + offsetDist;
  offsetCurves.append(copy);
  return Acad::eOk;
}

// Arcs between the parameters in turn, the last one running over the
// start round to the first parameter.
Acad::ErrorStatus AcDbCircle::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  std::vector<double> cuts;
  for (int i = 0; i < params.length(); ++i) {
    if (!std::isfinite(params[i]))
      return Acad::eInvalidInput;
    cuts.push_back(curve::normalizeAngle(params[i]));
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return std::fabs(a - b) < 1e-12; }),
             cuts.end());
  if (cuts.size() > 1 && std::fabs(cuts.back() - curve::kTwoPi - cuts.front()) < 1e-12)
    cuts.pop_back();
  if (cuts.empty())
    return Acad::eInvalidInput;
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    const double from = cuts[i];
    const double to = i + 1 < cuts.size() ? cuts[i + 1] : cuts.front();
    auto* arc = new AcDbArc(mCenter, mNormal, mRadius, from, to);
    arc->setPropertiesFrom(this);
    arc->setThickness(plat::db::thicknessOf(this));
    curveSegments.append(arc);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::extend(double) { return Acad::eNotApplicable; }
Acad::ErrorStatus AcDbCircle::extend(Adesk::Boolean, const AcGePoint3d&) { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbCircle::getArea(double& area) const
{
  assertReadEnabled();
  area = curve::kPi * mRadius * mRadius;
  return Acad::eOk;
}

// The same circle run clockwise: the normal turns round.
Acad::ErrorStatus AcDbCircle::reverseCurve()
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mNormal = -mNormal;
  plat::db::keepThickness(this, -plat::db::thicknessOf(this));
  return Acad::eOk;
}

// Entity protocol.

Adesk::Boolean AcDbCircle::isPlanar() const { return Adesk::kTrue; }

Acad::ErrorStatus AcDbCircle::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane.set(mCenter, mNormal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

void AcDbCircle::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  retVal = curve::ecsToWcs(mNormal);
}

Adesk::Boolean AcDbCircle::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  if (const double thickness = plat::db::thicknessOf(this); thickness != 0.0)
    worldDraw->subEntityTraits().setThickness(thickness);
  worldDraw->geometry().circle(mCenter, mRadius, mNormal);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbCircle::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  AcDbExtents box;
  curve::addArcExtents(box, mCenter, mNormal, mRadius, 0.0, curve::kTwoPi);
  if (const double thickness = plat::db::thicknessOf(this); thickness != 0.0)
    curve::extrude(box, mNormal * thickness);
  extents = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  AcGeVector3d n;
  if (!curve::keepsShape(xform) || !curve::transformNormal(xform, mNormal, n))
    return Acad::eNotApplicable;
  AcGeVector3d extrusion = mNormal * plat::db::thicknessOf(this);
  extrusion.transformBy(xform);
  assertWriteEnabled();
  mCenter.transformBy(xform);
  mRadius *= xform.scale();
  mNormal = n;
  plat::db::keepThickness(this, plat::db::thicknessOf(this) == 0.0 ? 0.0 : extrusion.dotProduct(n));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray&) const
{
  assertReadEnabled();
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  switch (osnapMode) {
  case AcDb::kOsModeCen: snapPoints.append(mCenter); break;
  case AcDb::kOsModeQuad:
    for (int k = 0; k < 4; ++k)
      snapPoints.append(g.pointAt(k * curve::kPi / 2.0));
    break;
  case AcDb::kOsModeNear: snapPoints.append(g.closestPoint(pickPoint)); break;
  case AcDb::kOsModePerp: snapPoints.append(g.closestPoint(lastPoint)); break;
  default: break;
  }
  return Acad::eOk;
}

// Grips: the centre, then the four quadrant points. The centre moves the
// circle, a quadrant point sets the radius.
Acad::ErrorStatus AcDbCircle::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray&) const
{
  assertReadEnabled();
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  gripPoints.append(mCenter);
  osnapModes.append(AcDb::kOsModeCen);
  for (int k = 0; k < 4; ++k) {
    gripPoints.append(g.pointAt(k * curve::kPi / 2.0));
    osnapModes.append(AcDb::kOsModeQuad);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (!plat::db::ent::finite(offset))
    return Acad::eInvalidInput;
  const curve::Circle g = geometryOf(mCenter, mNormal, mRadius);
  bool moveCenter = false;
  double radius = mRadius;
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0)
      moveCenter = true;
    else if (indices[i] >= 1 && indices[i] <= 4) {
      AcGeVector3d v = g.pointAt((indices[i] - 1) * curve::kPi / 2.0) + offset - mCenter;
      v -= mNormal * v.dotProduct(mNormal);
      radius = v.length();
    } else
      return Acad::eInvalidIndex;
  }
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  if (moveCenter)
    mCenter += offset;
  else if (radius > AcGeContext::gTol.equalPoint())
    mRadius = radius;
  return Acad::eOk;
}

// Filing.

Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, curve::kFieldsVersion)) != Acad::eOk)
      return es;
    curve::CircleFields fields;
    if ((es = curve::readCircleDwg(filer, fields)) != Acad::eOk)
      return es;
    setCircleFields(fields);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(curve::kFieldsVersion);
  curve::writeCircleDwg(filer, {mCenter, mRadius, mNormal, plat::db::thicknessOf(this)});
  return filer->filerStatus();
}

// DXF keeps the centre in the plane system of the normal.
Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  curve::writeCircleDxf(filer, {mCenter, mRadius, mNormal, plat::db::thicknessOf(this)});
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  curve::CircleFields fields;
  if ((es = curve::readCircleDxf(filer, fields)) != Acad::eOk)
    return es;
  setCircleFields(fields);
  return Acad::eOk;
}

void AcDbCircle::setCircleFields(const curve::CircleFields& fields)
{
  mCenter = fields.center;
  mRadius = fields.radius;
  mNormal = fields.normal;
  plat::db::keepThickness(this, fields.thickness);
}
