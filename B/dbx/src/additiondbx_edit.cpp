// What editing commands and the host's cloning ask of a bar addition. The
// companion application's interface does the editing; without it an
// addition answers as though nothing had to be done, and cannot be erased.
#include "KRV_CAdditions.h"
#include "companion_forward.h"

#include "KRV_CAddition2ARX.h"
#include "krvb_companion.h"

#include "KRV_CGripAppData.h"
#include "krv_basecheck.h"

#include "db/dbgrip.h"

using krv::base::guardCritical;

namespace {

bool g_subEraseReported = false;
bool g_auditReported = false;
bool g_decomposeReported = false;
bool g_deepCloneReported = false;
bool g_wblockCloneReported = false;
bool g_transformReported = false;
bool g_gripsReported = false;
bool g_gripPointsReported = false;
bool g_gripMoveReported = false;
bool g_stretchReported = false;
bool g_stretchMoveReported = false;

// Copies are made only while the companion's view-object interface is there.
bool cloningAllowed() { return krv::reinf::CompanionExtensions::viewObject != nullptr; }

}  // namespace

Acad::ErrorStatus KRV_CAdditions::subErase(Adesk::Boolean erasing)
{
  // Erasing, audit, transforming and the grip data overload go through shared companion helpers.
  // Each passes its own flag, so that failures are reported separately per operation.
  return krv::reinf::companion::subErase(this, erasing, g_subEraseReported);
}

Acad::ErrorStatus KRV_CAdditions::audit(AcDbAuditInfo* info)
{
  return krv::reinf::companion::audit(this, info, g_auditReported);
}

Acad::ErrorStatus KRV_CAdditions::decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,
                                                   AcDbObjectId& replaceId, Adesk::Boolean& exchangeXData)
{
  return guardCritical(g_decomposeReported, [&]() {
    // Fetched anew on each call and not kept, so an extension set or removed in the meantime takes
    // effect at the next call.
    KRV_CAddition2ARX* ext = getProtExt();
    if (ext) return ext->decomposeForSave(this, ver, replaceObj, replaceId, exchangeXData);
    // Without the extension no replacement is named, and success lets the save go on with the
    // addition itself. replaceId and exchangeXData stay as the caller passed them.
    replaceObj = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CAdditions::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                               Adesk::Boolean isPrimary) const
{
  return guardCritical(g_deepCloneReported, [&]() {
    // This depends on the companion's view-object interface, not on the extension from getProtExt
    // that the other edits use. Having only the latter does not allow copies.
    if (cloningAllowed()) return AcDbPolyline::subDeepClone(owner, clone, idMap, isPrimary);
    // A null clone together with eOk is the host's convention for "nothing copied, no error".
    // Without the assignment the caller could take an old pointer for a new copy.
    clone = nullptr;
    return Acad::eOk;
  });
}

// The owner is an AcRxObject here because the host may pass a database and not only an object in
// one. The condition for copying is the same as in subDeepClone, so both ways of copying agree.
Acad::ErrorStatus KRV_CAdditions::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                 Adesk::Boolean isPrimary) const
{
  return guardCritical(g_wblockCloneReported, [&]() {
    if (cloningAllowed()) return AcDbPolyline::subWblockClone(owner, clone, idMap, isPrimary);
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CAdditions::subTransformBy(const AcGeMatrix3d& xform)
{
  return krv::reinf::companion::subTransformBy(this, xform, g_transformReported);
}

Acad::ErrorStatus KRV_CAdditions::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                   const int gripSize, const AcGeVector3d& curViewDir,
                                                   const int bitflags) const
{
  return krv::reinf::companion::subGetGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags,
                                                 g_gripsReported);
}

Acad::ErrorStatus KRV_CAdditions::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  // The older form of the query answers with success and adds no points; grips come from the
  // overload with grip data alone.
  return guardCritical(g_gripPointsReported, []() { return Acad::eOk; });
}

Acad::ErrorStatus KRV_CAdditions::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                      const AcGeVector3d& offset, const int bitflags)
{
  return guardCritical(g_gripMoveReported, [&]() {
    KRV_CAddition2ARX* ext = getProtExt();
    // A zero offset ends here, so the extension is not asked to edit for a move that changes
    // nothing.
    if (!ext || offset.isZeroLength()) return Acad::eOk;
    AcDbIntArray indices;
    // The host returns the application data attached to the grips as untyped pointers, while the
    // extension works with indices, so they are converted first.
    krvCopyAppData2IntArray(gripAppData, indices);
    return ext->subMoveGripPointsAt(this, indices, offset, bitflags);
  });
}

Acad::ErrorStatus KRV_CAdditions::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  return guardCritical(g_stretchReported, [&]() {
    KRV_CAddition2ARX* ext = getProtExt();
    // Without the extension the array is left as it came, so the addition offers no points to a
    // stretch.
    return ext ? ext->subGetStretchPoints(this, stretchPoints) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CAdditions::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return guardCritical(g_stretchMoveReported, [&]() {
    KRV_CAddition2ARX* ext = getProtExt();
    // The indices refer to the points that subGetStretchPoints supplied, so both calls have to be
    // answered by the same extension.
    return ext ? ext->subMoveStretchPointsAt(this, indices, offset) : Acad::eOk;
  });
}

// An addition is a polyline, which lies in one plane, so the answer needs no look at the vertices.
Adesk::Boolean KRV_CAdditions::isPlanar() const { return Adesk::kTrue; }
