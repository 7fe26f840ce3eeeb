// How a bar addition shows itself: the host's drawing entries, proxy
// graphics, and the geometric queries answered from what it draws.
#include "KRV_CAdditions.h"

#include "KRV_CViewObject.h"
#include "additiondbx.h"
#include "krvb_companion.h"
#include "krvb_cmdqueries.h"
#include "krvb_lookups.h"
#include "krvb_meshdraw.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_proxygraphics.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CSaveProxyDbx.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvgeomqueries.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

using krv::base::guardCritical;
using krv::base::reportCriticalError;
using krv::reinf::currentCommandIs;
using krv::reinf::MeshFieldStatics;

namespace {

// Each drawing entry and query has a flag of its own, so a report from one does not mark another
// as reported.
bool g_worldDrawReported = false;
bool g_viewportDrawReported = false;
bool g_saveAsReported = false;
bool g_osnapReported = false;
bool g_extentsReported = false;
bool g_intersectReported = false;
bool g_intersectPlaneReported = false;
bool g_distReported = false;
bool g_closestReported = false;

// Alternates on every closest-point query during "BREAK".
bool g_breakToggle = false;

// Keeps an addition's in-draw flag set for one world drawing.
template <class Set>
struct InDraw {
  explicit InDraw(Set set) : m_set(set) { m_set(1); }
  // Runs on an exception too, so a failing commonDraw does not leave the addition marked as being
  // drawn.
  ~InDraw() { m_set(0); }
  // A copy would clear the flag at its own end, while the drawing it stands for is still going on.
  InDraw(const InDraw&) = delete;
  InDraw& operator=(const InDraw&) = delete;
  Set m_set;
};

}  // namespace

Adesk::Boolean KRV_CAdditions::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  try {
    // kTrue tells the host that no drawing per viewport is needed, so a deferred addition is not
    // drawn through subViewportDraw either.
    if (MeshFieldStatics::deferDrawUntilLoaded(this)) return Adesk::kTrue;
    // kFalse makes the host call subViewportDraw for each viewport, and the addition is drawn
    // there instead of here.
    if (!MeshFieldStatics::getOnlyWorldDraw()) return Adesk::kFalse;
    // Constructed before the drawing and kept to the end of the block, so it spans the whole of
    // commonDraw.
    KRV_CDrawScaler scaler(worldDraw);
    const auto set = [this](int active) { setWorldDrawActive(active); };
    const InDraw<decltype(set)> inDraw(set);
    commonDraw(worldDraw);
    return Adesk::kTrue;
  } catch (...) {
    // No exception may pass into the host. Answering kTrue after a failure also keeps the host
    // from trying the same addition again per viewport.
    reportCriticalError(g_worldDrawReported);
    return Adesk::kTrue;
  }
}

// Reached when subWorldDraw answers kFalse. It draws through the same commonDraw, but without
// setting the in-draw flag.
void KRV_CAdditions::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    KRV_CDrawScaler scaler(viewportDraw);
    commonDraw(viewportDraw);
  } catch (...) {
    reportCriticalError(g_viewportDrawReported);
  }
}

int KRV_CAdditions::cDrawSymbol(AcGiCommonDraw*, const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                double)
{
  // The base draws no symbol of its own and returns 1 whatever the arguments.
  return 1;
}

void KRV_CAdditions::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
  try {
    if (!krv::reinf::writeProxyGraphics()) return;
    // Lives to the end of the block, so it covers both the host's saveAs and commonDraw.
    const krv::reinf::ProxyGraphicsScale scale(mode);
    // Names AcDbEntity and so passes over the polyline's own version; the addition's picture is
    // put in by commonDraw.
    AcDbEntity::saveAs(mode, st);
    commonDraw(mode);
  } catch (...) {
    reportCriticalError(g_saveAsReported);
  }
}

// ---- geometric queries

Acad::ErrorStatus KRV_CAdditions::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds) const
{
  return guardCritical(g_osnapReported, [&]() {
    // The transaction is constructed before the lock, so on leaving the lock goes first and the
    // transaction ends after it. The other queries that use both keep this order.
    KRV_VUVTransactionManager trans(database());
    KRV_CSimpleDocLockDBX lock;
    return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                              snapPoints, geomIds, nullptr);
  });
}

Acad::ErrorStatus KRV_CAdditions::subGetGeomExtents(AcDbExtents& extents) const
{
  return guardCritical(g_extentsReported, [&]() {
    // During this command the query succeeds without touching extents, so the caller keeps the box
    // it passed in.
    if (currentCommandIs(L"3DORBIT")) return Acad::eOk;
    KRV_VUVTransactionManager trans(database());
    KRV_CSimpleDocLockDBX lock;
    return krv_getGeomExtents(this, extents, nullptr);
  });
}

AcDbEntity* KRV_CAdditions::subSubentPtr(const AcDbFullSubentPath& id) const { return krvsubentPtr(this, id); }

Acad::ErrorStatus KRV_CAdditions::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                   const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                   Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
  return guardCritical(g_intersectPlaneReported, [&]() {
    // Success with no points added: for this command the addition has no intersections in the
    // projection plane. The overload without a plane makes no such exception.
    if (currentCommandIs(L"TRIM")) return Acad::eOk;
    // With a projection plane the host's general entity code does the work; without one,
    // krv_intersectWith does.
    return AcDbEntity::subIntersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
  });
}

Acad::ErrorStatus KRV_CAdditions::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                   AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                   Adesk::GsMarker otherGsMarker) const
{
  return guardCritical(g_intersectReported, [&]() {
    KRV_VUVTransactionManager trans(database());
    KRV_CSimpleDocLockDBX lock;
    return krv_intersectWith(this, other, intType, points, thisGsMarker, otherGsMarker, nullptr);
  });
}

Acad::ErrorStatus KRV_CAdditions::getDistAtParam(double param, double& dist) const
{
  return guardCritical(g_distReported, [&]() {
    const Acad::ErrorStatus es = AcDbPolyline::getDistAtParam(param, dist);
    // The distance reported is at least 0.00001: the start of the curve gives 0 and becomes
    // 0.00001, while 2.5 stays as it is. The status is still the one the polyline returned.
    if (dist < 1e-5) dist = 1e-5;
    return es;
  });
}

Acad::ErrorStatus KRV_CAdditions::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
  return guardCritical(g_closestReported, [&]() {
    // The toggle is shared by the whole module, not kept per addition, so its alternation carries
    // on from one addition to the next. The callback supplies this addition's start point.
    return krv::reinf::closestPointUnlessBreak(this, givenPoint, pointOnCurve, extend, g_breakToggle,
                                               [&](AcGePoint3d& start) { getStartPoint(start); });
  });
}
