#include "db/dbline.h"
#include "partread.h"

#include "dbcurvehelp.h"
#include "entityhelp.h"
#include "stdenthelp.h"
#include "dxftable.h"
#include "ge/gelnsg3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "objectstate.h"

#include <algorithm>
#include <cmath>
#include <vector>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbLine)

namespace curve = plat::db::curve;

namespace {

// Grip indices of a line.
enum LineGrip { kGripStart = 0, kGripMid = 1, kGripEnd = 2 };

}  // namespace

AcDbLine::AcDbLine() = default;

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : mStart(start), mEnd(end) {}

AcDbLine::~AcDbLine() = default;

AcGePoint3d AcDbLine::startPoint() const
{
  assertReadEnabled();
  return mStart;
}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point)
{
  if (!plat::db::ent::finite(point))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mStart = point;
  return Acad::eOk;
}

AcGePoint3d AcDbLine::endPoint() const
{
  assertReadEnabled();
  return mEnd;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point)
{
  if (!plat::db::ent::finite(point))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mEnd = point;
  return Acad::eOk;
}

double AcDbLine::thickness() const
{
  assertReadEnabled();
  return plat::db::thicknessOf(this);
}

Acad::ErrorStatus AcDbLine::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  plat::db::keepThickness(this, thickness);
  return Acad::eOk;
}

AcGeVector3d AcDbLine::normal() const
{
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal)
{
  if (!plat::db::ent::validNormal(normal))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = normal.normal();
  return Acad::eOk;
}

// Curve protocol.

Adesk::Boolean AcDbLine::isClosed() const { return Adesk::kFalse; }
Adesk::Boolean AcDbLine::isPeriodic() const { return Adesk::kFalse; }

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const
{
  assertReadEnabled();
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const
{
  assertReadEnabled();
  param = mStart.distanceTo(mEnd);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  point = mStart;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  point = mEnd;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const
{
  assertReadEnabled();
  const double length = mStart.distanceTo(mEnd);
  const double tol = AcGeContext::gTol.equalPoint();
  if (!std::isfinite(param) || param < -tol || param > length + tol)
    return Acad::eInvalidInput;
  if (length <= tol) {
    point = mStart;
    return Acad::eOk;
  }
  point = mStart + (mEnd - mStart) * (param / length);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  assertReadEnabled();
  AcGeLineSeg3d seg(mStart, mEnd);
  const double length = seg.length();
  if (length <= AcGeContext::gTol.equalPoint()) {
    if (!point.isEqualTo(mStart))
      return Acad::eInvalidInput;
    param = 0.0;
    return Acad::eOk;
  }
  double t = 0.0;
  if (!seg.isOn(point, t))
    return Acad::eInvalidInput;
  param = std::min(std::max(t, 0.0), 1.0) * length;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  const double length = mStart.distanceTo(mEnd);
  const double tol = AcGeContext::gTol.equalPoint();
  if (!std::isfinite(param) || param < -tol || param > length + tol)
    return Acad::eInvalidInput;
  dist = std::min(std::max(param, 0.0), length);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtDist(double dist, double& param) const
{
  return getDistAtParam(dist, param);
}

Acad::ErrorStatus AcDbLine::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  AcGePoint3d p;
  Acad::ErrorStatus es = getPointAtParam(param, p);
  if (es != Acad::eOk)
    return es;
  const AcGeVector3d d = mEnd - mStart;
  if (d.isZeroLength())
    return Acad::eDegenerateGeometry;
  deriv = d.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  AcGePoint3d p;
  Acad::ErrorStatus es = getPointAtParam(param, p);
  if (es != Acad::eOk)
    return es;
  deriv = AcGeVector3d::kIdentity;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend) const
{
  assertReadEnabled();
  const AcGeVector3d d = mEnd - mStart;
  const double l2 = d.lengthSqrd();
  if (l2 <= 0.0) {
    pointOnCurve = mStart;
    return Acad::eOk;
  }
  double t = (givenPoint - mStart).dotProduct(d) / l2;
  if (!extend)
    t = std::min(std::max(t, 0.0), 1.0);
  pointOnCurve = mStart + d * t;
  return Acad::eOk;
}

// The point of the line nearest to the line of sight through the given
// point: both lines projected along the direction.
Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                              AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
  assertReadEnabled();
  if (!plat::db::ent::finite(direction) || direction.isZeroLength())
    return Acad::eInvalidInput;
  const AcGeVector3d n = direction.normal();
  AcGeVector3d d = mEnd - mStart;
  d -= n * d.dotProduct(n);  // the line seen along the direction
  const double l2 = d.lengthSqrd();
  if (l2 <= AcGeContext::gTol.equalPoint() * AcGeContext::gTol.equalPoint()) {
    pointOnCurve = mStart;  // seen end on: every point is as near
    return Acad::eOk;
  }
  AcGeVector3d w = givenPoint - mStart;
  w -= n * w.dotProduct(n);
  double t = w.dotProduct(d) / l2;
  if (!extend)
    t = std::min(std::max(t, 0.0), 1.0);
  pointOnCurve = mStart + (mEnd - mStart) * t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                              AcDbCurve*& projectedCurve) const
{
  assertReadEnabled();
  projectedCurve = nullptr;
  if (!plat::db::ent::finite(projectionDirection) || projectionDirection.isZeroLength() ||
      projectionDirection.isPerpendicularTo(plane.normal()))
    return Acad::eInvalidInput;
  auto* line = new AcDbLine(mStart.project(plane, projectionDirection), mEnd.project(plane, projectionDirection));
  line->setPropertiesFrom(this);
  line->mNormal = plane.normal();
  projectedCurve = line;
  return Acad::eOk;
}

// Positive distances go to the right of the direction of travel, seen
// from the side the normal points to.
Acad::ErrorStatus AcDbLine::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  return getOffsetCurvesGivenPlaneNormal(normal(), offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDbLine::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                            AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (!plat::db::ent::finite(normal) || normal.isZeroLength() || !std::isfinite(offsetDist))
    return Acad::eInvalidInput;
  const AcGeVector3d d = mEnd - mStart;
  if (d.isZeroLength())
    return Acad::eDegenerateGeometry;
  const AcGeVector3d side = d.crossProduct(normal.normal());
  if (side.isZeroLength())
    return Acad::eNotApplicable;  // the line runs along the normal
  const AcGeVector3d shift = side.normal() * offsetDist;
  auto* line = new AcDbLine(mStart + shift, mEnd + shift);
  line->setPropertiesFrom(this);
  line->mNormal = mNormal;
  plat::db::keepThickness(line, plat::db::thicknessOf(this));
  offsetCurves.append(line);
  return Acad::eOk;
}

// Pieces between the parameters inside the line, in order; parameters at
// the ends or repeated add no piece.
Acad::ErrorStatus AcDbLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  const double length = mStart.distanceTo(mEnd);
  const double tol = AcGeContext::gTol.equalPoint();
  std::vector<double> cuts{0.0};
  std::vector<double> sorted;
  for (int i = 0; i < params.length(); ++i) {
    if (!std::isfinite(params[i]) || params[i] < -tol || params[i] > length + tol)
      return Acad::eInvalidInput;
    sorted.push_back(params[i]);
  }
  std::sort(sorted.begin(), sorted.end());
  for (double p : sorted)
    if (p > cuts.back() + tol && p < length - tol)
      cuts.push_back(p);
  cuts.push_back(length);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    AcGePoint3d a;
    AcGePoint3d b;
    getPointAtParam(cuts[i], a);
    getPointAtParam(cuts[i + 1], b);
    if (i == 0)
      a = mStart;
    if (i + 2 == cuts.size())
      b = mEnd;
    auto* piece = new AcDbLine(a, b);
    piece->setPropertiesFrom(this);
    piece->mNormal = mNormal;
    plat::db::keepThickness(piece, plat::db::thicknessOf(this));
    curveSegments.append(piece);
  }
  return Acad::eOk;
}

// A parameter before the start moves the start point back, one beyond the
// end moves the end point on; parameters on the line are refused.
Acad::ErrorStatus AcDbLine::extend(double newParam)
{
  assertReadEnabled();
  const double length = mStart.distanceTo(mEnd);
  if (!std::isfinite(newParam) || length <= AcGeContext::gTol.equalPoint())
    return Acad::eInvalidInput;
  const AcGePoint3d p = mStart + (mEnd - mStart) * (newParam / length);
  if (newParam < 0.0)
    return extend(Adesk::kTrue, p);
  if (newParam > length)
    return extend(Adesk::kFalse, p);
  return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbLine::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  assertReadEnabled();
  const AcGeVector3d d = mEnd - mStart;
  if (d.isZeroLength() || !plat::db::ent::finite(toPoint))
    return Acad::eInvalidInput;
  AcGePoint3d onLine;
  getClosestPointTo(toPoint, onLine, Adesk::kTrue);
  if (!onLine.isEqualTo(toPoint))
    return Acad::eInvalidInput;
  const double t = (toPoint - mStart).dotProduct(d) / d.lengthSqrd();
  if (extendStart ? t >= 0.0 : t <= 1.0)
    return Acad::eInvalidInput;  // would shorten the line
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  (extendStart ? mStart : mEnd) = toPoint;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getArea(double& area) const
{
  assertReadEnabled();
  area = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::reverseCurve()
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  std::swap(mStart, mEnd);
  return Acad::eOk;
}

// Entity protocol.

Adesk::Boolean AcDbLine::isPlanar() const
{
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbLine::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  const AcGeVector3d d = mEnd - mStart;
  if (d.isZeroLength() || d.isParallelTo(mNormal)) {
    plane.set(mStart, mNormal);
    planarity = d.isZeroLength() ? AcDb::kPlanar : AcDb::kLinear;
    return Acad::eOk;
  }
  // The plane of the line that holds its normal's plane direction.
  plane.set(mStart, d.crossProduct(mNormal).crossProduct(d).normal());
  planarity = AcDb::kLinear;
  return Acad::eOk;
}

void AcDbLine::getEcs(AcGeMatrix3d& retVal) const
{
  assertReadEnabled();
  retVal = curve::ecsToWcs(mNormal);
}

Adesk::Boolean AcDbLine::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  if (const double thickness = plat::db::thicknessOf(this); thickness != 0.0)
    worldDraw->subEntityTraits().setThickness(thickness);
  const AcGePoint3d points[2] = {mStart, mEnd};
  worldDraw->geometry().polyline(2, points, &mNormal);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbLine::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  AcDbExtents box;
  box.addPoint(mStart);
  box.addPoint(mEnd);
  if (const double thickness = plat::db::thicknessOf(this); thickness != 0.0)
    curve::extrude(box, mNormal * thickness);
  extents = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  AcGeVector3d extrusion = mNormal * plat::db::thicknessOf(this);
  extrusion.transformBy(xform);
  AcGeVector3d n;
  if (!curve::transformNormal(xform, mNormal, n))
    return Acad::eNotApplicable;
  assertWriteEnabled();
  mStart.transformBy(xform);
  mEnd.transformBy(xform);
  mNormal = n;
  plat::db::keepThickness(this, plat::db::thicknessOf(this) == 0.0 ? 0.0 : extrusion.dotProduct(n));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subExplode(AcDbVoidPtrArray&) const
{
  return Acad::eCannotExplodeEntity;
}

Acad::ErrorStatus AcDbLine::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                              const AcGePoint3d& lastPoint, const AcGeMatrix3d&,
                                              AcGePoint3dArray& snapPoints, AcDbIntArray&) const
{
  assertReadEnabled();
  AcGePoint3d p;
  switch (osnapMode) {
  case AcDb::kOsModeEnd:
    snapPoints.append(mStart);
    snapPoints.append(mEnd);
    break;
  case AcDb::kOsModeMid: snapPoints.append(mStart + (mEnd - mStart) * 0.5); break;
  case AcDb::kOsModeNear:
    getClosestPointTo(pickPoint, p);
    snapPoints.append(p);
    break;
  case AcDb::kOsModePerp:
    getClosestPointTo(lastPoint, p, Adesk::kTrue);
    snapPoints.append(p);
    break;
  default: break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                             AcDbIntArray&) const
{
  assertReadEnabled();
  gripPoints.append(mStart);
  gripPoints.append(mStart + (mEnd - mStart) * 0.5);
  gripPoints.append(mEnd);
  osnapModes.append(AcDb::kOsModeEnd);
  osnapModes.append(AcDb::kOsModeMid);
  osnapModes.append(AcDb::kOsModeEnd);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (!plat::db::ent::finite(offset))
    return Acad::eInvalidInput;
  bool moveStart = false;
  bool moveEnd = false;
  for (int i = 0; i < indices.length(); ++i) {
    switch (indices[i]) {
    case kGripStart: moveStart = true; break;
    case kGripMid: moveStart = moveEnd = true; break;
    case kGripEnd: moveEnd = true; break;
    default: return Acad::eInvalidIndex;
    }
  }
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  if (moveStart)
    mStart += offset;
  if (moveEnd)
    mEnd += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  assertReadEnabled();
  stretchPoints.append(mStart);
  stretchPoints.append(mEnd);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  AcDbIntArray grips;
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] != 0 && indices[i] != 1)
      return Acad::eInvalidIndex;
    grips.append(indices[i] == 0 ? kGripStart : kGripEnd);
  }
  return subMoveGripPointsAt(grips, offset);
}

// Filing.

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, curve::kFieldsVersion)) != Acad::eOk)
      return es;
    AcGePoint3d start;
    AcGePoint3d end;
    AcGeVector3d normal;
    double thickness = 0.0;
    filer->readPoint3d(&start);
    filer->readPoint3d(&end);
    filer->readVector3d(&normal);
    filer->readDouble(&thickness);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    mStart = start;
    mEnd = end;
    mNormal = plat::db::ent::normalOrZ(normal);
    plat::db::keepThickness(this, thickness);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(curve::kFieldsVersion);
  filer->writePoint3d(mStart);
  filer->writePoint3d(mEnd);
  filer->writeVector3d(mNormal);
  filer->writeDouble(plat::db::thicknessOf(this));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbLine");
  if (const double thickness = plat::db::thicknessOf(this); thickness != 0.0)
    filer->writeDouble(AcDb::kDxfThickness, thickness);
  filer->writePoint3d(AcDb::kDxfXCoord, mStart);
  filer->writePoint3d(curve::code(11), mEnd);
  curve::writeNormal(filer, mNormal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  namespace dxf = plat::db::dxf;
  AcGePoint3d start;
  AcGePoint3d end;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  double thickness = 0.0;
  es = dxf::readSubclass(filer, L"AcDbLine",
                         {{AcDb::kDxfThickness, &thickness},
                          {AcDb::kDxfXCoord, &start, dxf::kRequired},
                          {11, &end, dxf::kRequired},
                          {AcDb::kDxfNormalX, &normal}});
  if (es != Acad::eOk)
    return es;
  mStart = start;
  mEnd = end;
  mNormal = plat::db::ent::normalOrZ(normal);
  plat::db::keepThickness(this, thickness);
  return Acad::eOk;
}
