// Editing of detail-frame layings: the host's editing calls go to the
// companion application's interface; without it fixed answers leave the
// laying as it is. Cloning needs the view-object interface.
#include "KRV_CCPRMLaying.h"

#include "CPRMFRAMEDBX.h"
#include "CPRMFRAMEDBX_edit.h"
#include "krvb_cmdqueries.h"

namespace cprm = krv::reinf::cprm;

namespace {

bool g_subEraseReported = false;
bool g_auditReported = false;
bool g_decomposeReported = false;
bool g_subExplodeReported = false;
bool g_subTransformByReported = false;
bool g_subGetGripPointsReported = false;
bool g_subMoveGripPointsAtReported = false;
bool g_subGetStretchPointsReported = false;
bool g_subMoveStretchPointsAtReported = false;
bool g_subDeepCloneReported = false;
bool g_subWblockCloneReported = false;
bool g_subGetGeomExtentsReported = false;
bool g_subGetOsnapPointsReported = false;
bool g_subIntersectWithReported = false;
bool g_subIntersectWithPlaneReported = false;

// The automation class the companion application serves for layings.
constexpr GUID kLayingClassId = {0x0053E100, 0x2010, 0x464B, {0x8B, 0x6E, 0xE7, 0xCF, 0x50, 0x70, 0x99, 0x74}};

}  // namespace

Acad::ErrorStatus KRV_CCPRMLaying::subErase(Adesk::Boolean erasing)
{
  return cprm::erase(this, erasing, g_subEraseReported);
}

Acad::ErrorStatus KRV_CCPRMLaying::audit(AcDbAuditInfo* info)
{
  return krv::base::guardCritical(g_auditReported, [&]() {
    KRV_CCPRMLaying2ARX* ext = getProtExt();
    return ext ? ext->audit(this, info) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj,
                                                    AcDbObjectId& replaceId, Adesk::Boolean& exchangeXData)
{
  return cprm::decomposeForSave(this, version, replaceObj, replaceId, exchangeXData, g_decomposeReported);
}

Acad::ErrorStatus KRV_CCPRMLaying::subExplode(AcDbVoidPtrArray& entitySet) const
{
  return cprm::explode(this, entitySet, g_subExplodeReported);
}

Acad::ErrorStatus KRV_CCPRMLaying::subTransformBy(const AcGeMatrix3d& xform)
{
  return cprm::transformBy(this, xform, g_subTransformByReported);
}

Acad::ErrorStatus KRV_CCPRMLaying::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                    const int gripSize, const AcGeVector3d& curViewDir,
                                                    const int bitflags) const
{
  return cprm::getGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags,
                             g_subGetGripPointsReported);
}

Acad::ErrorStatus KRV_CCPRMLaying::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CCPRMLaying::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                       const AcGeVector3d& offset, const int bitflags)
{
  return cprm::moveGripPointsAt(this, gripAppData, offset, bitflags, g_subMoveGripPointsAtReported);
}

Acad::ErrorStatus KRV_CCPRMLaying::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  return cprm::getStretchPoints(this, stretchPoints, g_subGetStretchPointsReported);
}

Acad::ErrorStatus KRV_CCPRMLaying::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return cprm::moveStretchPointsAt(this, indices, offset, g_subMoveStretchPointsAtReported);
}

Acad::ErrorStatus KRV_CCPRMLaying::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const
{
  return cprm::clone(clone, g_subDeepCloneReported,
                     [&]() { return AcDbPolyline::subDeepClone(owner, clone, idMap, isPrimary); });
}

Acad::ErrorStatus KRV_CCPRMLaying::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                  Adesk::Boolean isPrimary) const
{
  return cprm::clone(clone, g_subWblockCloneReported,
                     [&]() { return AcDbPolyline::subWblockClone(owner, clone, idMap, isPrimary); });
}

Acad::ErrorStatus KRV_CCPRMLaying::subGetClassID(CLSID* pClsid) const
{
  return cprm::classId<KRV_CCPRMLaying>(pClsid, kLayingClassId, [&]() { return AcDbEntity::subGetClassID(pClsid); });
}

Adesk::Boolean KRV_CCPRMLaying::isPlanar() const { return Adesk::kTrue; }

// Layings list nothing, not even their polyline.
void KRV_CCPRMLaying::subList() const {}

// ------------------------------------------------------------ queries

Acad::ErrorStatus KRV_CCPRMLaying::subGetGeomExtents(AcDbExtents& extents) const
{
  return krv::base::guardCritical(g_subGetGeomExtentsReported,
                                  [&]() { return krv::reinf::drawnExtents(this, extents); });
}

Acad::ErrorStatus KRV_CCPRMLaying::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                     AcDbIntArray& geomIds) const
{
  return krv::base::guardCritical(g_subGetOsnapPointsReported, [&]() {
    return krv::reinf::drawnOsnapPoints(this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                        geomIds);
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                    AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                    Adesk::GsMarker otherGsMarker) const
{
  return krv::base::guardCritical(g_subIntersectWithReported, [&]() {
    return krv::reinf::drawnIntersections(this, other, intType, points, thisGsMarker, otherGsMarker);
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                    const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                    Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
  return krv::base::guardCritical(g_subIntersectWithPlaneReported, [&]() {
    return krv::reinf::intersectUnlessTrim([&]() {
      return AcDbEntity::subIntersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
    });
  });
}
