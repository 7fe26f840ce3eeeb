// The structural point edited: its setters, the reference axis, the local
// coordinate system, stretching, snapping, extents, transforms,
// highlighting and erasing.
#include "bePoint.h"
#include "base/assertSources.h"
#include "beElementLoads.h"
#include "beElementProperties.h"

#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "SmartAssert.h"
#include "genericload.h"
#include "geomAxis.h"
#include "geomTol.h"
#include "krv_checkstatus.h"
#include "tools.h"

#include "dbextents.h"
#include "ge/getol.h"

namespace {
constexpr const char* kSource = krv::be::source::kPoint;
}  // namespace

namespace krv {
namespace be {

void KRV_BEPoint::registerMoved()
{
  if (AcDbDatabase* db = database(); db && !objectId().isNull())
    krv::MovedElements::instance(db).add(objectId(), isA());
}

void KRV_BEPoint::bringLoadVertexAlong()
{
  if (auto* load = getPlugin<krv::elem::GenericLoad>()) {
    auto& vertices = load->getVerticesForWrite();
    if (!vertices.empty())
      vertices.front().pt = m_position;
  }
}

void KRV_BEPoint::setPosition(const AcGePoint3d& p)
{
  guardedAssign(m_position, p);
  registerMoved();
  recordGraphicsModified(true);
}

void KRV_BEPoint::setReferenceMode(ReferenceMode mode)
{
  KRV_ASSERT_AT(mode == REF_FREE || mode == REF_AXIS, kSource, __LINE__)(mode).debug("unknown mode");
  guardedAssign(m_refMode, mode);
}

void KRV_BEPoint::setRefAxis(const AcDbObjectId& axis)
{
  KRV_ASSERT_AT(m_refMode == REF_AXIS, kSource, __LINE__)
      .debug("axis set without having enabled reference axis mode");
  guardedAssign(m_refAxis, axis);
}

const krv::geom::KRV_GeomAxis* KRV_BEPoint::acquireAxis(KRV_VUVTransactionManager& tm) const
{
  KRV_ASSERT_AT(m_refAxis, kSource, __LINE__).error("");
  if (!m_refAxis.isValid())
    return nullptr;
  if (m_refMode != REF_AXIS) {
    KRV_REPORT_AT("m_refMode == REF_AXIS", kSource, __LINE__)
        .printValue(static_cast<unsigned>(m_refMode), "m_refMode")
        .debug("reference mode mismatch");
    return nullptr;
  }
  // A proxy is no axis, so the cast refuses it too.
  const auto* axis = krv::geom::KRV_GeomAxis::cast(krvGetEntity(tm, m_refAxis, AcDb::kForRead, false));
  KRV_ASSERT_AT(axis, kSource, __LINE__).error("");
  return axis;
}

void KRV_BEPoint::setRefStation(double station)
{
  KRV_ASSERT_AT(m_refMode == REF_AXIS, kSource, __LINE__)
      .debug("station set without having enabled reference axis mode");
  guardedAssign(m_refStation, station);
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  const krv::geom::KRV_GeomAxis* axis = acquireAxis(tm);
  if (!axis)
    return;
  const double minS = axis->common().getMinS();
  const double maxS = axis->common().getMaxS();
  const double t = minS > station ? minS : (station > maxS ? maxS : station);
  AcGePoint3d p;
  const Acad::ErrorStatus es = axis->getPointAtStation(t, p);
  if (!krv::arx::checkErrorStatusEqual(es, Acad::eOk, "es", kSource, __LINE__))
    return;
  guardedAssign(m_position, p);
  registerMoved();
  recordGraphicsModified(true);
}

void KRV_BEPoint::setCoordSystem(const AcGeMatrix3d& m)
{
  setCoordSystem(m * AcGeVector3d::kXAxis, m * AcGeVector3d::kYAxis, m * AcGeVector3d::kZAxis);
}

void KRV_BEPoint::setCoordSystem(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z)
{
  assertWriteEnabled();
  // The loads redraw from the system about to be set.
  BEPlugin_ElementLoads2::notifyOwnerChanged(*this);
  // No check of orthogonality or handedness: callers hand in what they mean.
  m_xform.setCoordSystem(AcGePoint3d::kOrigin, x.normal(), y.normal(), z.normal());
}

void KRV_BEPoint::setNormal(const AcGeVector3d& n)
{
  assertWriteEnabled();
  BEPlugin_ElementLoads2::notifyOwnerChanged(*this);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m_xform.getCoordSystem(origin, x, y, z);
  const AcGeVector3d normal = n.normal();
  if (z.isEqualTo(normal))
    return;
  z = normal;
  if (!z.isParallelTo(x))
    y = z.crossProduct(x).normal();
  x = y.crossProduct(z).normal();

  AcGeTol tol;
  tol.setEqualPoint(0.001);
  tol.setEqualVector(0.001);
  KRV_ASSERT_AT(x.isUnitLength(tol), kSource, __LINE__).error("");
  KRV_ASSERT_AT(y.isUnitLength(tol), kSource, __LINE__).error("");
  KRV_ASSERT_AT(z.isUnitLength(tol), kSource, __LINE__).error("");
  KRV_ASSERT_AT(x.isPerpendicularTo( y, tol ), kSource, __LINE__).error("");
  KRV_ASSERT_AT(x.isPerpendicularTo( z, tol ), kSource, __LINE__).error("");
  KRV_ASSERT_AT(y.isPerpendicularTo( z, tol ), kSource, __LINE__).error("");
  m_xform.setCoordSystem(origin, x, y, z);
}

Acad::ErrorStatus KRV_BEPoint::subGetStretchPoints(AcGePoint3dArray& points) const
{
  points.append(m_position);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BEPoint::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  if (indices.isEmpty())
    return Acad::eOk;
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] != 0)
      continue;
    guardedAssign(m_position, m_position + offset);
    registerMoved();
    recordGraphicsModified(true);
  }
  registerMoved();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BEPoint::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                                 const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray&) const
{
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeEnd:
    case AcDb::kOsModeMid:
    case AcDb::kOsModeCen:
    case AcDb::kOsModeNode:
    case AcDb::kOsModeQuad:
    case AcDb::kOsModeNear:
      snapPoints.append(m_position);
      return Acad::eOk;
    default:
      return Acad::eInvalidInput;
  }
}

Acad::ErrorStatus KRV_BEPoint::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  const double half = 0.5 * krv::geom::gTol().equalPoint();
  const AcGeVector3d d(half, half, half);
  extents.set(m_position - d, m_position + d);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BEPoint::subTransformBy(const AcGeMatrix3d& m)
{
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  assertWriteEnabled();
  if (!getProperties().getValueNotThrow<bool>(PropId_Transformable).value_or(true) || !canBeTransformed() ||
      m_refMode != REF_FREE)
    return Acad::eOk;
  AcGeMatrix3d xform = m;
  triggerOnPreTransform(xform);
  m_position.transformBy(xform);
  AcGeVector3d x = getLocalX().normal();
  AcGeVector3d z = getLocalZ().normal();
  x = x.transformBy(xform).normal();
  z = z.transformBy(xform).normal();
  // Built from x and z, so a mirror keeps the system right-handed and flips y.
  setCoordSystem(x, z.crossProduct(x), z);
  triggerOnPostTransform(xform);
  registerMoved();
  bringLoadVertexAlong();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BEPoint::subHighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const
{
  if (isWriteEnabled())
    const_cast<KRV_BEPoint*>(this)->setProperties().setValue<bool>(PropId_Highlighted, true);
  return KRV_CEntity<AcDbEntity>::subHighlight(path, highlightAll);
}

Acad::ErrorStatus KRV_BEPoint::subUnhighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const
{
  if (isWriteEnabled())
    const_cast<KRV_BEPoint*>(this)->setProperties().remove(PropId_Highlighted);
  return KRV_CEntity<AcDbEntity>::subUnhighlight(path, highlightAll);
}

Acad::ErrorStatus KRV_BEPoint::subErase(Adesk::Boolean erasing)
{
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  triggerOnErase(erasing != 0);
  return AcDbObject::subErase(erasing);
}

}  // namespace be
}  // namespace krv
