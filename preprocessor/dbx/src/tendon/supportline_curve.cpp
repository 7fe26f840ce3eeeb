// The tendon support line as a host entity and curve: everything is asked
// of the wrapped curve; edits record the line in the moved-element list.
#include "KRV_TendonSupportLine.h"

#include "SmartAssert.h"
#include "tendon/tendonchecks.h"

#include "db/dbidmap.h"
#include "dbextents.h"
#include "ge/gemat3d.h"

namespace krv {

// A curve query without a curve answers eNullEntityPointer.
#define KRV_SUPPORT_CURVE(call)          \
  assertReadEnabled();                   \
  if (!m_curve)                          \
    return Acad::eNullEntityPointer;     \
  return m_curve->call

Adesk::Boolean KRV_TendonSupportLine::isClosed() const
{
  return m_curve ? m_curve->isClosed() : false;
}

Adesk::Boolean KRV_TendonSupportLine::isPeriodic() const
{
  return m_curve ? m_curve->isPeriodic() : false;
}

Acad::ErrorStatus KRV_TendonSupportLine::getStartParam(double& param) const { KRV_SUPPORT_CURVE(getStartParam(param)); }
Acad::ErrorStatus KRV_TendonSupportLine::getEndParam(double& param) const { KRV_SUPPORT_CURVE(getEndParam(param)); }
Acad::ErrorStatus KRV_TendonSupportLine::getStartPoint(AcGePoint3d& point) const { KRV_SUPPORT_CURVE(getStartPoint(point)); }
Acad::ErrorStatus KRV_TendonSupportLine::getEndPoint(AcGePoint3d& point) const { KRV_SUPPORT_CURVE(getEndPoint(point)); }

Acad::ErrorStatus KRV_TendonSupportLine::getPointAtParam(double param, AcGePoint3d& point) const
{
  KRV_SUPPORT_CURVE(getPointAtParam(param, point));
}

Acad::ErrorStatus KRV_TendonSupportLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  KRV_SUPPORT_CURVE(getParamAtPoint(point, param));
}

Acad::ErrorStatus KRV_TendonSupportLine::getDistAtParam(double param, double& dist) const
{
  KRV_SUPPORT_CURVE(getDistAtParam(param, dist));
}

Acad::ErrorStatus KRV_TendonSupportLine::getParamAtDist(double dist, double& param) const
{
  KRV_SUPPORT_CURVE(getParamAtDist(dist, param));
}

Acad::ErrorStatus KRV_TendonSupportLine::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  KRV_SUPPORT_CURVE(getDistAtPoint(point, dist));
}

Acad::ErrorStatus KRV_TendonSupportLine::getPointAtDist(double dist, AcGePoint3d& point) const
{
  KRV_SUPPORT_CURVE(getPointAtDist(dist, point));
}

Acad::ErrorStatus KRV_TendonSupportLine::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  KRV_SUPPORT_CURVE(getFirstDeriv(point, deriv));
}

Acad::ErrorStatus KRV_TendonSupportLine::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  KRV_SUPPORT_CURVE(getFirstDeriv(param, deriv));
}

Acad::ErrorStatus KRV_TendonSupportLine::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  KRV_SUPPORT_CURVE(getSecondDeriv(point, deriv));
}

Acad::ErrorStatus KRV_TendonSupportLine::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  KRV_SUPPORT_CURVE(getSecondDeriv(param, deriv));
}

Acad::ErrorStatus KRV_TendonSupportLine::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                           const AcGeVector3d& direction, AcGePoint3d& pointOnCurve,
                                                           Adesk::Boolean extend) const
{
  KRV_SUPPORT_CURVE(getClosestPointTo(givenPoint, direction, pointOnCurve, extend));
}

Acad::ErrorStatus KRV_TendonSupportLine::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                           Adesk::Boolean extend) const
{
  KRV_SUPPORT_CURVE(getClosestPointTo(givenPoint, pointOnCurve, extend));
}

Acad::ErrorStatus KRV_TendonSupportLine::getOrthoProjectedCurve(const AcGePlane& plane,
                                                                AcDbCurve*& projectedCurve) const
{
  KRV_SUPPORT_CURVE(getOrthoProjectedCurve(plane, projectedCurve));
}

Acad::ErrorStatus KRV_TendonSupportLine::getProjectedCurve(const AcGePlane& plane,
                                                           const AcGeVector3d& projectionDirection,
                                                           AcDbCurve*& projectedCurve) const
{
  KRV_SUPPORT_CURVE(getProjectedCurve(plane, projectionDirection, projectedCurve));
}

Acad::ErrorStatus KRV_TendonSupportLine::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  KRV_SUPPORT_CURVE(getOffsetCurves(offsetDist, offsetCurves));
}

Acad::ErrorStatus KRV_TendonSupportLine::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                                         AcDbVoidPtrArray& offsetCurves) const
{
  KRV_SUPPORT_CURVE(getOffsetCurvesGivenPlaneNormal(normal, offsetDist, offsetCurves));
}

Acad::ErrorStatus KRV_TendonSupportLine::getSpline(AcDbSpline*& spline) const { KRV_SUPPORT_CURVE(getSpline(spline)); }

Acad::ErrorStatus KRV_TendonSupportLine::getSplitCurves(const AcGePoint3dArray& points,
                                                        AcDbVoidPtrArray& curveSegments) const
{
  KRV_SUPPORT_CURVE(getSplitCurves(points, curveSegments));
}

Acad::ErrorStatus KRV_TendonSupportLine::getSplitCurves(const AcGeDoubleArray& params,
                                                        AcDbVoidPtrArray& curveSegments) const
{
  KRV_SUPPORT_CURVE(getSplitCurves(params, curveSegments));
}

// Extending changes only the wrapped curve, which the line owns outright.
Acad::ErrorStatus KRV_TendonSupportLine::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  KRV_SUPPORT_CURVE(extend(extendStart, toPoint));
}

Acad::ErrorStatus KRV_TendonSupportLine::extend(double newParam) { KRV_SUPPORT_CURVE(extend(newParam)); }

Acad::ErrorStatus KRV_TendonSupportLine::getArea(double& area) const { KRV_SUPPORT_CURVE(getArea(area)); }

#undef KRV_SUPPORT_CURVE

void KRV_TendonSupportLine::getEcs(AcGeMatrix3d& retVal) const
{
  if (m_curve)
    m_curve->getEcs(retVal);
  else
    retVal.setToIdentity();
}

// ---- entity

Acad::ErrorStatus KRV_TendonSupportLine::subErase(Adesk::Boolean erasing)
{
  assertWriteEnabled();
  addToMoved();
  return KRV_CEntity<AcDbCurve>::subErase(erasing);
}

Acad::ErrorStatus KRV_TendonSupportLine::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  if (!m_curve)
    return Acad::eOk;
  addToMoved();
  return m_curve->transformBy(xform);
}

Acad::ErrorStatus KRV_TendonSupportLine::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  const Acad::ErrorStatus es = m_curve ? m_curve->moveGripPointsAt(indices, offset) : Acad::eOk;
  addToMoved();
  return es;
}

Acad::ErrorStatus KRV_TendonSupportLine::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                          AcDbIntArray& geomIds) const
{
  assertReadEnabled();
  if (!ms_protocolExtension)
    return Acad::eNotImplementedYet;
  return m_curve ? m_curve->getGripPoints(gripPoints, osnapModes, geomIds) : Acad::eOk;
}

Acad::ErrorStatus KRV_TendonSupportLine::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                          const int gripSize, const AcGeVector3d& curViewDir,
                                                          const int bitflags) const
{
  assertReadEnabled();
  if (!ms_protocolExtension)
    return Acad::eNotImplementedYet;
  return KRV_CEntity<AcDbCurve>::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus KRV_TendonSupportLine::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                           const AcGeMatrix3d& viewXform,
                                                           AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const
{
  if (!m_curve)
    return Acad::eOk;
  return m_curve->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Acad::ErrorStatus KRV_TendonSupportLine::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                          const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                          Adesk::GsMarker thisGsMarker,
                                                          Adesk::GsMarker otherGsMarker) const
{
  if (!m_curve)
    return Acad::eOk;
  return m_curve->intersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus KRV_TendonSupportLine::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                          AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                          Adesk::GsMarker otherGsMarker) const
{
  if (!m_curve)
    return Acad::eOk;
  return m_curve->intersectWith(other, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus KRV_TendonSupportLine::subGetGeomExtents(AcDbExtents& extents) const
{
  return m_curve ? m_curve->getGeomExtents(extents) : Acad::eNotApplicable;
}

Acad::ErrorStatus KRV_TendonSupportLine::boundingBoxIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                                  AcGePoint3dArray& points,
                                                                  Adesk::GsMarker thisGsMarker,
                                                                  Adesk::GsMarker otherGsMarker) const
{
  if (!m_curve)
    return Acad::eNotApplicable;
  return m_curve->boundingBoxIntersectWith(other, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus KRV_TendonSupportLine::boundingBoxIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                                  const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                                  Adesk::GsMarker thisGsMarker,
                                                                  Adesk::GsMarker otherGsMarker) const
{
  if (!m_curve)
    return Acad::eNotApplicable;
  return m_curve->boundingBoxIntersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

// ---- cloning

Acad::ErrorStatus KRV_TendonSupportLine::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                      Adesk::Boolean isPrimary) const
{
  AcDbIdPair pair(objectId(), AcDbObjectId::kNull, false, isPrimary == 1, true);
  if (idMap.compute(pair) && !pair.value().isNull())
    return Acad::eOk;
  const Acad::ErrorStatus es = KRV_CEntity<AcDbCurve>::subDeepClone(owner, clone, idMap, isPrimary);
  KRV_TENDON_STATUS(es);
  if (KRV_TendonSupportLine* made = KRV_TendonSupportLine::cast(clone))
    made->addToMoved();
  return es;
}

Acad::ErrorStatus KRV_TendonSupportLine::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                        Adesk::Boolean isPrimary) const
{
  KRV_TENDON_STATUS(KRV_CEntity<AcDbCurve>::subWblockClone(owner, clone, idMap, isPrimary));
  if (KRV_TendonSupportLine* made = KRV_TendonSupportLine::cast(clone))
    made->addToMoved();
  return Acad::eOk;
}

}  // namespace krv
