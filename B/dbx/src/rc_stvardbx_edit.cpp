// What drawing, editing commands and the host's cloning and saving ask of
// a variable-length table. The companion application's bridge does the
// editing; without it the table keeps its fixed answers.
#include "KRV_CRcBMStVar.h"
#include "companion_forward.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMStVar2ARX.h"
#include "KRV_CViewObject.h"
#include "krvb_companion.h"
#include "krvb_lookups.h"
#include "krvb_meshfieldstatics.h"
#include "rc_stvardbx.h"

#include "KRV_CDrawScaler.h"
#include "krvb_proxygraphics.h"
#include "KRV_CGripAppData.h"
#include "KRV_CSaveProxyDbx.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "krvgeomqueries.h"

#include "db/dbdatabase.h"
#include "db/dbgrip.h"
#include "db/dbhostapp.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "win/guid.h"

using krv::base::guardCritical;
using krv::base::reportCriticalError;

namespace {

// Forwards the host's drawing, editing, saving and cloning calls on a variable-length table to the
// companion bridge, its extension object or the base class. Erase, audit, transform and grip calls
// go straight to the bridge, while stretching is built on the grip methods, so grips and stretch
// points share one path. Cloning and the class id depend on whether the view interface is
// registered at the moment of the call. The flags below go to the error reporting, one per entry
// point, so a report from one does not use up another's flag.
bool g_viewportDrawReported = false;
bool g_saveAsReported = false;
bool g_eraseReported = false;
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
bool g_extentsReported = false;

// The class id tables report while the companion's view interface is there.
const wchar_t* const kStVarClassId = L"{0053E7FA-2010-464B-8B6E-E7CF50709974}";

// Asks again on every call and caches nothing, so the answer changes as soon as the companion's
// extension is registered or removed.
bool viewInterfacePresent() { return KRV_CViewObject::getProtExt() != nullptr; }

}  // namespace

// ---- drawing

Adesk::Boolean KRV_CRcBMStVar::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

// While the mesh field data is still loading and the working database shows a layout (tilemode
// off), the table only queues itself for a later redraw and draws nothing. With tilemode on, or
// with no working database, it draws at once.
void KRV_CRcBMStVar::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!krv::reinf::MeshFieldStatics::getLoadComplete() && db && !db->tilemode()) {
      krv::reinf::MeshFieldStatics::addObject2Redraw(this);
      return;
    }
    // A named local, so it lives until commonDraw has returned; an unnamed temporary would be gone
    // before the drawing starts.
    KRV_CDrawScaler scaler(viewportDraw);
    commonDraw(viewportDraw);
  } catch (...) {
    reportCriticalError(g_viewportDrawReported);
  }
}

void KRV_CRcBMStVar::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
  try {
    if (!krv::reinf::writeProxyGraphics()) return;
    const krv::reinf::ProxyGraphicsScale scale(mode);
    AcDbEntity::saveAs(mode, st);
    commonDraw(mode);
  } catch (...) {
    reportCriticalError(g_saveAsReported);
  }
}

// ---- editing through the bridge

Acad::ErrorStatus KRV_CRcBMStVar::subErase(Adesk::Boolean erasing)
{
  return krv::reinf::companion::subErase(this, erasing, g_eraseReported);
}

Acad::ErrorStatus KRV_CRcBMStVar::audit(AcDbAuditInfo* info)
{
  return krv::reinf::companion::audit(this, info, g_auditReported);
}

Acad::ErrorStatus KRV_CRcBMStVar::decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,
                                                   AcDbObjectId& replaceId, Adesk::Boolean& exchangeXData)
{
  return guardCritical(g_decomposeReported, [&]() {
    KRV_CRcBMStVar2ARX* ext = getProtExt();
    // Without the extension, replaceObj, replaceId and exchangeXData stay as the caller passed
    // them, and eOk is the whole answer.
    return ext ? ext->decomposeForSave(this, ver, replaceObj, replaceId, exchangeXData) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMStVar::subTransformBy(const AcGeMatrix3d& xform)
{
  return krv::reinf::companion::subTransformBy(this, xform, g_transformReported);
}

Acad::ErrorStatus KRV_CRcBMStVar::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                   const int gripSize, const AcGeVector3d& curViewDir,
                                                   const int bitflags) const
{
  return krv::reinf::companion::subGetGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags,
                                                 g_gripsReported);
}

// The older form of the grip query adds no points and still succeeds; the grips come from the
// AcDbGripData overload above.
Acad::ErrorStatus KRV_CRcBMStVar::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return guardCritical(g_gripPointsReported, []() { return Acad::eOk; });
}

Acad::ErrorStatus KRV_CRcBMStVar::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                      const AcGeVector3d& offset, const int bitflags)
{
  return krv::reinf::companion::subMoveGripPointsAt(this, gripAppData, offset, bitflags, g_gripMoveReported);
}

// Derives the stretch points from the grips, asked for with a zero view size, grip size, direction
// and flags.
Acad::ErrorStatus KRV_CRcBMStVar::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  return guardCritical(g_stretchReported, [&]() {
    AcDbGripDataPtrArray grips;
    const Acad::ErrorStatus es = getGripPoints(grips, 0.0, 0, AcGeVector3d(0.0, 0.0, 0.0), 0);
    krvCopyGripData2PtArray(grips, stretchPoints);
    // The array holds plain pointers and frees nothing itself. Deleting comes after the points are
    // copied out, and es is returned only afterwards, so a failed query also releases the grips it
    // delivered.
    for (AcDbGripData* grip : grips) delete grip;
    return es;
  });
}

// The indices count into the points that subGetStretchPoints delivered, so the order there must
// match what the grip move expects. They are repacked as grip data and moved with flags 0.
Acad::ErrorStatus KRV_CRcBMStVar::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return guardCritical(g_stretchMoveReported, [&]() {
    KRV_CGripAppDataHull appData;
    krvCopyIntArray2AppData(indices, appData);
    return subMoveGripPointsAt(appData, offset, 0);
  });
}

Acad::ErrorStatus KRV_CRcBMStVar::subGetGeomExtents(AcDbExtents& extents) const
{
  return guardCritical(g_extentsReported, [&]() {
    assertReadEnabled();
    // Held until the extents are computed, since the return expression is evaluated before the
    // local is destroyed.
    KRV_CSimpleDocLockDBX lock;
    return krv_getGeomExtents(this, extents, nullptr);
  });
}

// ---- cloning and the class id

Acad::ErrorStatus KRV_CRcBMStVar::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                               Adesk::Boolean isPrimary) const
{
  return guardCritical(g_deepCloneReported, [&]() {
    // Without the view interface the call succeeds with a null clone, so a caller has to test the
    // pointer as well as the status.
    if (viewInterfacePresent()) return AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
    assertReadEnabled();
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMStVar::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                 Adesk::Boolean isPrimary) const
{
  return guardCritical(g_wblockCloneReported, [&]() {
    // Follows the same rule as deep cloning; keep the two in step, or a table would be copied by
    // one route and dropped by the other.
    if (viewInterfacePresent()) return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
    assertReadEnabled();
    clone = nullptr;
    return Acad::eOk;
  });
}

// Answers eOk on both routes. The fixed id is given only while the view interface is present;
// otherwise the base class fills pClsid.
Acad::ErrorStatus KRV_CRcBMStVar::subGetClassID(CLSID* pClsid) const
{
  if (viewInterfacePresent())
    plat::guidFromString(kStVarClassId, *pClsid);
  else
    AcDbEntity::subGetClassID(pClsid);
  return Acad::eOk;
}
