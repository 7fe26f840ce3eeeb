// The entity behaviour of view objects: the world draw and the common start
// of drawing, proxy graphics, cloning and decomposition, snapping,
// intersection, sub-entities, curve queries, the geometry set by the
// derived constructors and the redraw of attached additions.
#include "KRV_CViewObject.h"

#include "krvb_cmdqueries.h"
#include "krvb_companion.h"
#include "krvb_drawnlinks.h"
#include "krvb_loadedviews.h"
#include "krvb_lookups.h"
#include "krvb_meshdraw.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_proxygraphics.h"
#include "viewobjtdbx.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CSaveProxyDbx.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvgeomqueries.h"
#include "krvnumeric.h"
#include "krvpolyline.h"
#include "krvtolerance.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "ge/gepoly3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <cfloat>

using krv::base::reportCriticalError;
using krv::base::statusCheck;
using krv::reinf::currentCommandIs;
using krv::reinf::kSrcViewObject;
using krv::reinf::MeshFieldStatics;

namespace {

// The class is matched by its runtime name, so no header of that class is needed for this test.
bool isSetOfBarsView(const AcRxObject* object) { return krv::reinf::isKindOfNamed(object, L"KRV_CRcSoBView"); }

// The lowest double marks a vertex not yet set.
bool unsetCoordinate(double v) { return krv::base::tolEqual(v, -DBL_MAX); }

}  // namespace

// The value returned steers the host: true means the graphics are complete, false makes it ask for
// a draw in the viewports. On the normal path nothing is drawn here, and the picture is left to
// the viewport draw.
Adesk::Boolean KRV_CViewObject::subWorldDraw(AcGiWorldDraw* draw)
{
  static bool s_reported = false;
  try {
    // The drawing's views first make the draw they owe since it was loaded.
    krv::reinf::drawLoadedViewsIfDue(database());
    // Under WBLOCK the load is marked complete before the next line asks about deferring, so that
    // question already meets the new state.
    if (currentCommandIs(L"WBLOCK")) MeshFieldStatics::setLoadComplete(1);
    // A deferred view answers true with nothing drawn, which also keeps the host from going on to
    // the viewports.
    if (MeshFieldStatics::deferDrawUntilLoaded(this)) return Adesk::kTrue;
    // In this mode the picture is made here, and true stops a second one in the viewports.
    if (MeshFieldStatics::getOnlyWorldDraw()) {
      drawScaled(draw);
      return Adesk::kTrue;
    }
    // A view is noted for a redraw only if it has an object id, is not being dragged and is drawn
    // for the ordinary display. The drag frames of a ROTATE or a regeneration for extents thus add
    // nothing.
    if (!objectId().isNull() && !draw->isDragging() && draw->regenType() == kAcGiStandardDisplay &&
        isSetOfBarsView(this) &&
        (currentCommandIs(L"MOVE") || currentCommandIs(L"ROTATE") || currentCommandIs(L"COPY") ||
         currentCommandIs(L"DROPGEOM")))
      addRedrawAfterCommand(this);
    return Adesk::kFalse;
  } catch (...) {
    // The exception ends here instead of passing into the host, and true closes the draw without a
    // viewport pass.
    reportCriticalError(s_reported);
    return Adesk::kTrue;
  }
}

// The scaler and the links are locals that live until commonDraw() has returned. m_WorldDrawActive
// is 1 for the length of that call, so code reached from it can see that a world draw is running.
void KRV_CViewObject::drawScaled(AcGiCommonDraw* draw)
{
  KRV_CDrawScaler scaler(draw);
  const krv::reinf::DrawnLinks links;
  m_WorldDrawActive = 1;
  try {
    commonDraw(draw);
  } catch (...) {
    // Without this reset a failed draw would leave the view marked as still drawing. When
    // subWorldDraw() is the caller, it catches and reports the rethrown exception.
    m_WorldDrawActive = 0;
    throw;
  }
  m_WorldDrawActive = 0;
}

// Answers 1 when the caller may go on drawing and 0 when there is nothing to draw, during a layout
// export or for an erased view. On 0 the marker and the corrections keep their earlier values.
int KRV_CViewObject::commonDrawBase(AcGiCommonDraw* draw)
{
  if (getExportLayoutIsActive()) return 0;
  KRV_VUVTransactionManager trans(database());
  if (isErased()) return 0;
  // Marker numbering starts again at 1 for this draw, in the view and in the draw context alike,
  // so the two must be set together.
  m_SelectionMarker = 1;
  krvSetSelectionMarker(draw, 1);
  // A view without an object id, such as one not yet added to a drawing, gets its correction
  // afresh from the insertion point. A view in the database keeps the one it has.
  if (objectId().isNull()) m_nmCorrection = krv_getNM(m_ptInsert, m_nmCorrection, this);
  m_ViewportTBCorrection = krv_GetViewPortTBCorrection(draw);
  return 1;
}

// Proxy graphics come from the same commonDraw() as the screen picture, run after the base class
// has saved its part. With the switch off neither is written. A failure is reported and does not
// stop the save by an exception.
void KRV_CViewObject::saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType)
{
  static bool s_reported = false;
  try {
    if (!krv::reinf::writeProxyGraphics()) return;
    const krv::reinf::DrawnLinks links;
    const krv::reinf::ProxyGraphicsScale scale(draw);
    AcDbEntity::saveAs(draw, saveType);
    commonDraw(draw);
  } catch (...) {
    reportCriticalError(s_reported);
  }
}

// The work is left to the protocol extension. Without one the answer is eOk and the output
// arguments stay as the caller set them, so no replacement is offered.
Acad::ErrorStatus KRV_CViewObject::decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj,
                                                    AcDbObjectId& replaceId, Adesk::Boolean& exchangeXData)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->decomposeForSave(this, version, replaceObj, replaceId, exchangeXData) : Acad::eOk;
  });
}

// Without a protocol extension the view is not copied: a null clone together with eOk says that
// there is no copy, yet lets the surrounding operation continue.
Acad::ErrorStatus KRV_CViewObject::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, [&] {
    if (getProtExt()) return AcDbPolyline::subDeepClone(owner, clone, idMap, isPrimary);
    assertReadEnabled();
    clone = nullptr;
    return Acad::eOk;
  });
}

// Follows the same rule as subDeepClone(), so a view is left out of a block written to another
// database when the extension is absent.
Acad::ErrorStatus KRV_CViewObject::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                  Adesk::Boolean isPrimary) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, [&] {
    if (getProtExt()) return AcDbPolyline::subWblockClone(owner, clone, idMap, isPrimary);
    assertReadEnabled();
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CViewObject::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                     AcDbIntArray& geomIds) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, [&] {
    KRV_VUVTransactionManager trans(database());
    const KRV_CSimpleDocLockDBX lock(database());
    assertReadEnabled();
    return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                              snapPoints, geomIds, nullptr);
  });
}

// This overload uses the view's own intersection routine. The polyline's plain answer stays
// reachable through polyIntersectWith().
Acad::ErrorStatus KRV_CViewObject::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                    AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                    Adesk::GsMarker otherGsMarker) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, [&] {
    KRV_VUVTransactionManager trans(database());
    const KRV_CSimpleDocLockDBX lock(database());
    assertReadEnabled();
    return krv_intersectWith(this, other, intType, points, thisGsMarker, otherGsMarker, nullptr);
  });
}

Acad::ErrorStatus KRV_CViewObject::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                    const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                    Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, [&] {
    assertReadEnabled();
    const KRV_CSimpleDocLockDBX lock(database());
    const bool trimming = currentCommandIs(L"TRIM");
    // Outside TRIM the default applies. During TRIM it applies to single-bar views, and to
    // bending-shape views while getExInFwReestablish() is 0. A laying-line view under TRIM, for
    // example, gets eNotApplicable and leaves points untouched.
    const bool useDefault = krv::reinf::isSingleBarView(this) || !trimming ||
                            (krv::reinf::isBendingShapeView(this) && getExInFwReestablish() == 0);
    if (!useDefault) return Acad::eNotApplicable;
    return AcDbEntity::subIntersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
  });
}

AcDbEntity* KRV_CViewObject::subSubentPtr(const AcDbFullSubentPath& path) const
{
  try {
    return krvsubentPtr(this, path);
  } catch (...) {
    // A failure here is answered with null and, unlike in the neighbouring methods, is not
    // reported.
    return nullptr;
  }
}

// The qualified call passes by this class's override, so code working for subIntersectWith() can
// ask for the bare polyline's result without coming back to itself.
Acad::ErrorStatus KRV_CViewObject::polyIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                     Adesk::GsMarker otherGsMarker) const
{
  return AcDbPolyline::subIntersectWith(other, intType, points, thisGsMarker, otherGsMarker);
}

// Fields that this class adds, such as m_ptInsert and m_Angle, are not updated here; a caller that
// needs them moved has to do so itself.
Acad::ErrorStatus KRV_CViewObject::transformByAsPolyline(const AcGeMatrix3d& xform)
{
  return AcDbPolyline::subTransformBy(xform);
}

Acad::ErrorStatus KRV_CViewObject::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                     Adesk::Boolean extend) const
{
  static bool s_reported = false;
  // The toggle keeps its value between calls and is shared by the views, not held by each of them.
  // The helper receives it by reference.
  static bool s_breakToggle = false;
  return krv::base::guardCritical(s_reported, [&] {
    assertReadEnabled();
    return krv::reinf::closestPointUnlessBreak(this, givenPoint, pointOnCurve, extend, s_breakToggle,
                                               [&](AcGePoint3d& start) { getStartPoint(start); });
  });
}

Acad::ErrorStatus KRV_CViewObject::getDistAtParam(double param, double& dist) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, [&] {
    const Acad::ErrorStatus es = AcDbPolyline::getDistAtParam(param, dist);
    // Distances below 0.00001 are raised to that value, so the start of the curve yields 0.00001
    // instead of 0. The status of the polyline's call is passed on unchanged.
    if (dist < 1e-5) dist = 1e-5;
    return es;
  });
}

Acad::ErrorStatus KRV_CViewObject::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    // Without an extension the answer is eOk and the array gains no curves, so success does not
    // mean that there is an offset curve.
    return ext ? ext->getOffsetCurves(this, offsetDist, offsetCurves) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CViewObject::getPointAt(unsigned int index, AcGePoint3d& pt) const
{
  // For a bending-shape view with a 3D bar the index counts the bar's control points, not the
  // polyline's vertices. With four control points, 0 to 3 are valid and 4 gives eInvalidIndex. The
  // check comes before the cast to int.
  if (krv::reinf::isBendingShapeView(this) && isA3DBar()) {
    const AcGePolyline3d& bar = get3DBarData();
    if (index >= static_cast<unsigned int>(bar.numControlPoints())) return Acad::eInvalidIndex;
    pt = bar.controlPointAt(static_cast<int>(index));
    return Acad::eOk;
  }
  return AcDbPolyline::getPointAt(index, pt);
}

Acad::ErrorStatus KRV_CViewObject::getPointAt(unsigned int index, AcGePoint2d& pt) const
{
  // The 3D overload supplies the point and its z is dropped. On an error pt keeps its old value.
  if (krv::reinf::isBendingShapeView(this) && isA3DBar()) {
    AcGePoint3d p;
    const Acad::ErrorStatus es = getPointAt(index, p);
    if (es == Acad::eOk) pt.set(p.x, p.y);
    return es;
  }
  return AcDbPolyline::getPointAt(index, pt);
}

void KRV_CViewObject::initGeoVO(const AcGePoint3d* pt, const double* angle, const AcGeVector3d* normal,
                                const double* anglePoly)
{
  // A null argument leaves its part of the geometry alone. The insertion point goes first, because
  // both the correction and the unset vertices are derived from it.
  if (pt) {
    m_ptInsert = *pt;
    m_nmCorrection = krv_getNM(m_ptInsert, m_nmCorrection, this);
    const bool bar3d = krv::reinf::isBendingShapeView(this) && isA3DBar();
    // The count is taken from the same source that getPointAt() reads, the bar or the polyline, so
    // the loop's indices fit.
    const unsigned int n = bar3d ? static_cast<unsigned int>(get3DBarData().numControlPoints()) : numVerts();
    for (unsigned int i = 0; i < n; ++i) {
      AcGePoint3d vertex;
      const Acad::ErrorStatus es = getPointAt(i, vertex);
      statusCheck(es, kSrcViewObject, __LINE__);
      if (es != Acad::eOk) continue;
      // One unset coordinate is enough to replace the whole vertex: with the insertion point (10,
      // 20, 0), a vertex (-DBL_MAX, 5, 0) becomes (10, 20, 0), and its 5 is not kept.
      if (unsetCoordinate(vertex.x) || unsetCoordinate(vertex.y) || unsetCoordinate(vertex.z))
        statusCheck(krvSetPointAt(*this, i, m_ptInsert), kSrcViewObject, __LINE__);
    }
  }
  if (angle) m_Angle = krv_wmod(*angle);
  if (normal) statusCheck(setNormal(*normal), kSrcViewObject, __LINE__);
  if (anglePoly) m_AnglePoly = *anglePoly;
}

void KRV_CViewObject::redrawAdditions()
{
  // Nothing is redrawn for a view outside the database, while undo or redo is running, or without
  // the protocol extension.
  if (objectId().isNull() || KRV_VUVTransactionManager::getUndoRedoActive() || !getProtExt()) return;
  const KRV_CSimpleDocLockDBX lock(database());
  KRV_VUVTransactionManager trans(database());
  // The index moves on in the body, since removing a null id shifts the rest down. In a list of
  // null and A, removal leaves A at 0, and i must still be 0 to reach it.
  for (int i = 0; i < m_AdditionsIdList.length();) {
    const AcDbObjectId id = m_AdditionsIdList[i];
    if (id.isNull()) {
      m_AdditionsIdList.removeAt(i);
      continue;
    }
    ++i;
    AcDbObject* object = nullptr;
    // The read open comes first so that erased additions and proxies are passed over before a
    // write open is tried.
    if (trans.getObject(object, id, AcDb::kForRead, true, false) != Acad::eOk || !object) continue;
    if (object->isErased() || object->isAProxy()) continue;
    if (trans.getObject(object, id, AcDb::kForWrite, false, false) != Acad::eOk || !object) continue;
    object->assertWriteEnabled();
    if (AcDbEntity* addition = AcDbEntity::cast(object)) addition->recordGraphicsModified();
  }
}
