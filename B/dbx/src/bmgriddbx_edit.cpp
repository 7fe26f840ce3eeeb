// What editing commands and the host's cloning, saving and listing ask of a
// barmark grid. The companion application's interface does the editing;
// without it the grid keeps its fixed answers.
#include "KRV_CBMGrid.h"
#include "companion_forward.h"

#include "KRV_CBMGrid2ARX.h"
#include "krvb_companion.h"

#include "KRV_CGripAppData.h"
#include "krv_basecheck.h"

#include "db/dbgrip.h"
#include "win/guid.h"

using krv::base::guardCritical;

namespace {

bool g_subEraseReported = false;
bool g_subExplodeReported = false;
bool g_transformReported = false;
bool g_gripsReported = false;
bool g_gripMoveReported = false;
bool g_stretchReported = false;
bool g_stretchMoveReported = false;
bool g_decomposeReported = false;
bool g_deepCloneReported = false;
bool g_wblockCloneReported = false;

// The class id grids report while the companion application runs.
const wchar_t* const kGridClassId = L"{0053E7FE-2010-464B-8B6E-E7CF50709974}";

// Copies are made only while the companion's view-object interface is there.
bool cloningAllowed() { return krv::reinf::CompanionExtensions::viewObject != nullptr; }

}  // namespace

// Without the companion the answer is eCannotBeErasedByCaller, which is why the duplicate check
// while drawing asks for the interface before it erases anything.
Acad::ErrorStatus KRV_CBMGrid::subErase(Adesk::Boolean erasing)
{
  return krv::reinf::companion::subErase(this, erasing, g_subEraseReported);
}

// Without the companion, entitySet stays as it came in and the host is told that the grid cannot
// be exploded.
Acad::ErrorStatus KRV_CBMGrid::subExplode(AcDbVoidPtrArray& entitySet) const
{
  return guardCritical(g_subExplodeReported, [&]() {
    KRV_CBMGrid2ARX* ext = getProtExt();
    return ext ? ext->subExplode(this, entitySet) : Acad::eCannotExplodeEntity;
  });
}

// Without the companion the answer is eOk and the grid's own data stays as it is.
Acad::ErrorStatus KRV_CBMGrid::subTransformBy(const AcGeMatrix3d& xform)
{
  return krv::reinf::companion::subTransformBy(this, xform, g_transformReported);
}

Acad::ErrorStatus KRV_CBMGrid::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                const int gripSize, const AcGeVector3d& curViewDir,
                                                const int bitflags) const
{
  return krv::reinf::companion::subGetGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags,
                                                 g_gripsReported);
}

// The older point-based form reports no grips; they come from the overload with AcDbGripData.
Acad::ErrorStatus KRV_CBMGrid::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return Acad::eOk;
}

// Does not use the shared template: here a zero offset ends the call for a new object too, where
// the template would pass it on. The comparison is exact, so an offset of 1e-12 still reaches the
// companion.
Acad::ErrorStatus KRV_CBMGrid::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                   const int bitflags)
{
  return guardCritical(g_gripMoveReported, [&]() {
    KRV_CBMGrid2ARX* ext = getProtExt();
    if (!ext || offset.length() == 0.0) return Acad::eOk;
    AcArray<int> indices;
    // The companion works with grip indices, so the application data attached to the grips is
    // turned back into numbers first.
    krvCopyAppData2IntArray(gripAppData, indices);
    return ext->subMoveGripPointsAt(this, indices, offset, bitflags);
  });
}

// Stretch points are the grip points, so STRETCH and grip editing act on the same places and share
// one set of indices.
Acad::ErrorStatus KRV_CBMGrid::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  return guardCritical(g_stretchReported, [&]() {
    AcDbGripDataPtrArray grips;
    // No view is involved here, so size and flags are zero and the view direction is simply Z.
    const Acad::ErrorStatus es = subGetGripPoints(grips, 0.0, 0, AcGeVector3d::kZAxis, 0);
    krvCopyGripData2PtArray(grips, stretchPoints);
    // The caller owns the grip data it receives. The points have to be copied before this loop,
    // and the status is returned after it, so a failed query frees its grips too.
    for (AcDbGripData* grip : grips) delete grip;
    return es;
  });
}

// Wraps the indices as application data and goes through the public moveGripPointsAt, which leads
// to subMoveGripPointsAt, where they are unwrapped again. Both ways of moving thus end in the same
// code.
Acad::ErrorStatus KRV_CBMGrid::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return guardCritical(g_stretchMoveReported, [&]() {
    KRV_CGripAppDataHull appData;
    krvCopyIntArray2AppData(indices, appData);
    return moveGripPointsAt(appData, offset, 0);
  });
}

Acad::ErrorStatus KRV_CBMGrid::decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,
                                                AcDbObjectId& replaceId, Adesk::Boolean& exchangeXData)
{
  return guardCritical(g_decomposeReported, [&]() {
    KRV_CBMGrid2ARX* ext = getProtExt();
    if (ext) return ext->decomposeForSave(this, ver, replaceObj, replaceId, exchangeXData);
    // A null replacement with eOk tells the host to save the grid itself; replaceId and
    // exchangeXData are left as they came.
    replaceObj = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CBMGrid::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                            Adesk::Boolean isPrimary) const
{
  return guardCritical(g_deepCloneReported, [&]() {
    if (cloningAllowed()) return AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
    // A null clone with eOk means that the grid is left out of the copy while the command carries
    // on with the other objects.
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CBMGrid::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                              Adesk::Boolean isPrimary) const
{
  return guardCritical(g_wblockCloneReported, [&]() {
    if (cloningAllowed()) return AcDbEntity::subWblockClone(owner, clone, idMap, isPrimary);
    // Same rule as for the deep clone: the grid is missing from the written block, and no error
    // stops the operation.
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CBMGrid::subGetClassID(CLSID* pClsid) const
{
  // The companion branch writes through pClsid directly, so callers must pass a valid pointer.
  if (getProtExt())
    plat::guidFromString(kGridClassId, *pClsid);
  else
    AcDbEntity::subGetClassID(pClsid);
  return Acad::eOk;
}

Adesk::Boolean KRV_CBMGrid::isPlanar() const { return Adesk::kTrue; }

Acad::ErrorStatus KRV_CBMGrid::getPlane(AcGePlane&, AcDb::Planarity&) const { return Acad::eNotApplicable; }

// A grid lists nothing.
void KRV_CBMGrid::subList() const {}
