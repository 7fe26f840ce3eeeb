// Editing of detail-frame layings: the host's editing calls go to the
// companion application's interface; without it fixed answers leave the
// laying as it is. Cloning needs the view-object interface.
#include "KRV_CCPRMLaying.h"

#include "CPRMFRAMEDBX.h"
#include "krvb_companion.h"

#include "KRV_CGripAppData.h"
#include "krv_basecheck.h"

#include "ge/gevec3d.h"
#include "win/guid.h"

using krv::base::guardCritical;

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

// The automation class the companion application serves for layings.
constexpr GUID kLayingClassId = {0x0053E100, 0x2010, 0x464B, {0x8B, 0x6E, 0xE7, 0xCF, 0x50, 0x70, 0x99, 0x74}};

bool cloningAllowed() { return krv::reinf::CompanionExtensions::viewObject != nullptr; }

}  // namespace

Adesk::Boolean KRV_CCPRMLaying::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

Acad::ErrorStatus KRV_CCPRMLaying::subErase(Adesk::Boolean erasing)
{
  return guardCritical(g_subEraseReported, [&]() {
    KRV_CCPRMLaying2ARX* ext = getProtExt();
    return ext ? ext->erase(this, erasing) : Acad::eCannotBeErasedByCaller;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::audit(AcDbAuditInfo* info)
{
  return guardCritical(g_auditReported, [&]() {
    KRV_CCPRMLaying2ARX* ext = getProtExt();
    return ext ? ext->audit(this, info) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj,
                                                    AcDbObjectId& replaceId, Adesk::Boolean& exchangeXData)
{
  return guardCritical(g_decomposeReported, [&]() {
    KRV_CCPRMLaying2ARX* ext = getProtExt();
    return ext ? ext->decomposeForSave(this, version, replaceObj, replaceId, exchangeXData) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subExplode(AcDbVoidPtrArray& entitySet) const
{
  return guardCritical(g_subExplodeReported, [&]() {
    KRV_CCPRMLaying2ARX* ext = getProtExt();
    return ext ? ext->explode(this, entitySet) : Acad::eCannotExplodeEntity;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subTransformBy(const AcGeMatrix3d& xform)
{
  return guardCritical(g_subTransformByReported, [&]() {
    KRV_CCPRMLaying2ARX* ext = getProtExt();
    return ext ? ext->transformBy(this, xform) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                    const int gripSize, const AcGeVector3d& curViewDir,
                                                    const int bitflags) const
{
  return guardCritical(g_subGetGripPointsReported, [&]() {
    KRV_CCPRMLaying2ARX* ext = getProtExt();
    return ext ? ext->getGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CCPRMLaying::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                       const AcGeVector3d& offset, const int bitflags)
{
  return guardCritical(g_subMoveGripPointsAtReported, [&]() {
    KRV_CCPRMLaying2ARX* ext = getProtExt();
    if (!ext || offset.isZeroLength()) return Acad::eOk;
    AcArray<int> indices;
    krvCopyAppData2IntArray(gripAppData, indices);
    return ext->moveGripPointsAt(this, indices, offset, bitflags);
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  return guardCritical(g_subGetStretchPointsReported, [&]() {
    AcDbGripDataPtrArray grips;
    const Acad::ErrorStatus es = getGripPoints(grips, 0.0, 0, AcGeVector3d(), 0);
    krvCopyGripData2PtArray(grips, stretchPoints);
    for (AcDbGripData* grip : grips) delete grip;
    return es;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return guardCritical(g_subMoveStretchPointsAtReported, [&]() {
    KRV_CGripAppDataHull appData;
    krvCopyIntArray2AppData(indices, appData);
    return subMoveGripPointsAt(appData, offset, 0);
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const
{
  return guardCritical(g_subDeepCloneReported, [&]() {
    if (cloningAllowed()) return AcDbPolyline::subDeepClone(owner, clone, idMap, isPrimary);
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                  Adesk::Boolean isPrimary) const
{
  return guardCritical(g_subWblockCloneReported, [&]() {
    if (cloningAllowed()) return AcDbPolyline::subWblockClone(owner, clone, idMap, isPrimary);
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CCPRMLaying::subGetClassID(CLSID* pClsid) const
{
  if (getProtExt()) {
    if (pClsid) *pClsid = kLayingClassId;
  } else {
    AcDbEntity::subGetClassID(pClsid);
  }
  return Acad::eOk;
}

Adesk::Boolean KRV_CCPRMLaying::isPlanar() const { return Adesk::kTrue; }

// Layings list nothing, not even their polyline.
void KRV_CCPRMLaying::subList() const {}
