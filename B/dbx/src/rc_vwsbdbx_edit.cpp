// The single-bar view's host requests: those the companion application
// answers, with what the view does without it, the snap points, the
// listing and the check.
#include "KRV_CRcSBView.h"
#include "krvb_checkrunning.h"

#include "KRV_CRcSoBView.h"
#include "KRV_CStyleSub.h"
#include "krvb_listlayer.h"
#include "krvb_companion.h"
#include "krvb_globals.h"
#include "krvb_rcutils.h"
#include "krvb_resources.h"
#include "rc_vwsbdbx.h"

#include "KRV_CGripAppData.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvdrawhelpers.h"
#include "krvgeomqueries.h"
#include "krvostream.h"

#include "ge/gepnt3d.h"
#include "rx/acutmem.h"
#include "win/resources.h"

#include <cfloat>

using krv::base::guardCritical;

// Passes audit, editing, transform, grip and stretch requests to the extension from getProtExt;
// without one the view stays as it is and the status methods return eOk. Grips and stretch points
// share getGripStretchPoints and moveGripStretchPointsAt, told apart by the last argument: 0 for
// grips, 1 for stretch points. Snap points, listing and check work on the view's own geometry,
// from getStartPoint and getEndPoint. The sub... overrides that do work run guarded, each with its
// own static s_reported flag.
Acad::ErrorStatus KRV_CRcSBView::audit(AcDbAuditInfo* info)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->audit(this, info) : Acad::eOk;
  });
}

void KRV_CRcSBView::infoEdit()
{
  if (KRV_CViewObject2ARX* ext = getProtExt()) ext->infoEdit(this);
}

// Without the extension the bar does not move although eOk is returned. Code that must shift the
// polyline regardless uses transformByAsPolyline, as checkStartPoint does.
Acad::ErrorStatus KRV_CRcSBView::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subTransformBy(this, xform) : Acad::eOk;
  });
}

// Has no guard of its own, because both callers, subGetGripPoints and subGetStretchPoints, already
// wrap it in guardCritical. A new caller from the host side needs the same wrapping.
Acad::ErrorStatus KRV_CRcSBView::getGripStretchPoints(AcDbGripDataPtrArray& grips, double curViewUnitSize,
                                                      int gripSize, const AcGeVector3d& curViewDir, int bitflags,
                                                      int stretch) const
{
  KRV_CViewObject2ARX* ext = getProtExt();
  return ext ? ext->getGripStretchPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags, stretch)
             : Acad::eOk;
}

Acad::ErrorStatus KRV_CRcSBView::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                  const int gripSize, const AcGeVector3d& curViewDir,
                                                  const int bitflags) const
{
  static bool s_reported = false;
  // The grip objects stay in the array for the caller, unlike in subGetStretchPoints, which copies
  // the points and deletes the objects.
  return guardCritical(s_reported,
                       [&] { return getGripStretchPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags, 0); });
}

// The point-array form adds nothing and still reports success, so the grips of this view come
// solely from the AcDbGripData form above.
Acad::ErrorStatus KRV_CRcSBView::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CRcSBView::moveGripStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset,
                                                         int stretch)
{
  // A zero offset, within the default tolerance, ends here for a view that already exists. A new
  // object still goes through to the extension, so its first placement is processed even when it
  // has not moved.
  if (!isNewObject() && offset.isEqualTo(AcGeVector3d(0.0, 0.0, 0.0))) return Acad::eOk;
  KRV_CViewObject2ARX* ext = getProtExt();
  return ext ? ext->moveGripStretchPointsAt(this, indices, offset, stretch) : Acad::eOk;
}

Acad::ErrorStatus KRV_CRcSBView::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                     const int)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    // The host hands back the application data of the grips, while the shared move method works on
    // indices. They are converted first so that grips and stretch points take the same route.
    AcDbIntArray indices;
    krvCopyAppData2IntArray(gripAppData, indices);
    return moveGripStretchPointsAt(indices, offset, 0);
  });
}

Acad::ErrorStatus KRV_CRcSBView::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    AcDbGripDataPtrArray grips;
    // Stretch points have no viewport, so size and direction are passed as zeros. The closing 1
    // asks the extension for stretch points instead of grips.
    const Acad::ErrorStatus es = getGripStretchPoints(grips, 0.0, 0, AcGeVector3d(0.0, 0.0, 0.0), 0, 1);
    krvCopyGripData2PtArray(grips, stretchPoints);
    // The array holds plain pointers, so its destructor would not free the grips. They can go now,
    // as the caller receives only the points.
    for (AcDbGripData* grip : grips) delete grip;
    return es;
  });
}

Acad::ErrorStatus KRV_CRcSBView::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] { return moveGripStretchPointsAt(indices, offset, 1); });
}

Acad::ErrorStatus KRV_CRcSBView::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                   AcDbIntArray& geomIds) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    assertReadEnabled();
    KRV_VUVTransactionManager trans(database());
    KRV_CSimpleDocLockDBX lock;
    // The node snap of a straight bar also finds the ends of the lap zones.
    if (osnapMode == AcDb::kOsModeNode && numVerts() == 2 && segType(0) == AcDbPolyline::kLine) {
      // The cast is needed because getParentViewNc is not const; the parent is only read here.
      KRV_CRcSoBView* parent = const_cast<KRV_CRcSBView*>(this)->getParentViewNc();
      // A set of bars shown in cut has no lap zones to snap to along the bar.
      if (parent && !parent->getDrawCutDisplay()) {
        // The lap length as a fraction of the bar length: a lap length of 50 on a bar of 2 m gives
        // 50 / 100 / 2 = 0.25. The straight distance used by getLengthInM is right here because
        // the bar has one line segment.
        const double f = parent->getLapLength() / 100.0 / getLengthInM();
        // A lap as long as the bar or longer gives no extra points. A bar of zero length is
        // refused too, since the division then yields infinity or NaN and neither is below 1.
        if (f < 1.0) {
          AcGePoint3d start, end, pt;
          KRV_SB_CHECK(getStartPoint(start));
          KRV_SB_CHECK(getEndPoint(end));
          krv_pzzpRX(start, end, f, pt);
          snapPoints.append(pt);
          // With the ends swapped, the same fraction counts from the other end, which gives the
          // second lap zone.
          krv_pzzpRX(end, start, f, pt);
          snapPoints.append(pt);
        }
      }
    }
    // The general snap points go into the same array, so the lap points come in addition to them
    // and not in their place.
    return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                              snapPoints, geomIds, nullptr);
  });
}

void KRV_CRcSBView::subList() const
{
  static bool s_reported = false;
  try {
    assertReadEnabled();
    // Must stay in scope while the strings below are loaded, since it selects this module's
    // resources.
    const plat::ScopedResourceHandle ownResources(krv::reinf::moduleInstance());
    using namespace krv::reinf;
    krvBeep << L"\n" << krv_loadResString(kIdsSteelbarLaying, L"Stabstahlverlegung") << L", "
            << krv_loadResString(kIdsSingleBar, CString()) << endl;
    if (!getBarMark()) krvBeep << krv_loadResString(kIdsNoExtractAssigned, CString()) << endl;
    krvBeep << krv_loadResString(kIdsPosition, L"Position") << L" : " << getLabel() << endl;
    krvBeep << krv_loadResString(kIdsLayType, L"Verlegeart") << L" : " << layingTypeAsStr(getLayingType()) << endl;
    // The style is held as a reference that the extension turns into a name, so the line is left
    // out without it.
    if (KRV_CViewObject2ARX* ext = getProtExt())
      krvBeep << krv_loadResString(kIdsSteelbarStyle, L"Stabstahlstil") << L" : " << ext->getRcStyleName(getRcStyle())
              << endl;
    krvBeep << krv_loadResString(kIdsStartPoint, L"Anfangspunkt") << L" : " << m_ptInsert << endl;
    AcGePoint3d end;
    KRV_SB_CHECK(getEndPoint(end));
    // A bar in cut ends where it starts, so a second, identical point is not listed.
    if (!end.isEqualTo(m_ptInsert))
      krvBeep << krv_loadResString(kIdsEndPoint, L"Endpunkt") << L" : " << end << endl;
    krv::reinf::listLayerLine(*this);
  } catch (...) {
    // The method returns no status that could carry a failure to the host, so the exception is
    // reported and ends here.
    krv::base::reportCriticalError(s_reported);
  }
}

namespace {

// One flag for all single-bar views, not one per view: while one is being checked, a nested check
// of another returns at once as well.
bool g_checkRunning = false;

// The caller passes its own line, so that the report points to the failed condition and not to
// this helper.
void expect(bool ok, const char* text, int line)
{
  if (!ok) krv::base::raiseAssert(text, krv::reinf::kSrcSBView, line);
}

}  // namespace

void KRV_CRcSBView::check() const
{
  // During undo and redo the members may be in between two states, so nothing is tested then.
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (g_checkRunning) return;
  // Set before the base check and the point queries, so that a call from them back into check ends
  // at the test above instead of recursing.
  const krv::reinf::CheckRunning running(g_checkRunning);

  KRV_CLayingBase::check();
  // The switches are stored as integers and DXF reading takes them whole, so a value such as 2 can
  // really arrive here.
  expect(m_DrawS1Line == 1 || m_DrawS1Line == 0, "m_DrawS1Line ==Adesk::kTrue || m_DrawS1Line ==Adesk::kFalse",
         __LINE__);
  expect(m_Reestablish == 1 || m_Reestablish == 0, "m_Reestablish==Adesk::kTrue || m_Reestablish==Adesk::kFalse",
         __LINE__);
  expect(m_Nr4BarBundles >= 1 && m_Nr4BarBundles <= 3, "m_Nr4BarBundles >= 1 && m_Nr4BarBundles <= 3", __LINE__);
  // Both comparisons are false for NaN, so it fails along with the infinities. The limit is that
  // of float although the components are doubles: a finite 1e39 fails too.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j)
      expect(m_Sym4UpBending[i][j] > -FLT_MAX && m_Sym4UpBending[i][j] < FLT_MAX,
             "m_Sym4UpBending[i][j]>-FLT_MAX && m_Sym4UpBending[i][j]< FLT_MAX", __LINE__);

  AcGePoint3d start, end;
  KRV_SB_CHECK(getStartPoint(start));
  KRV_SB_CHECK(getEndPoint(end));
  // One text per axis, indexed like the coordinate, so that the report names the component that
  // failed.
  static const char* const kStartTexts[3] = {"startPoint[X] > -DBL_MAX && startPoint[X] < DBL_MAX",
                                             "startPoint[Y] > -DBL_MAX && startPoint[Y] < DBL_MAX",
                                             "startPoint[Z] > -DBL_MAX && startPoint[Z] < DBL_MAX"};
  static const char* const kEndTexts[3] = {"endPoint [X] > -DBL_MAX && endPoint [X] < DBL_MAX",
                                           "endPoint [Y] > -DBL_MAX && endPoint [Y] < DBL_MAX",
                                           "endPoint [Z] > -DBL_MAX && endPoint [Z] < DBL_MAX"};
  // The points are tested before the insertion point is taken from the start below, so a
  // coordinate that raises does not reach m_ptInsert.
  for (int j = 0; j < 3; ++j) expect(start[j] > -DBL_MAX && start[j] < DBL_MAX, kStartTexts[j], __LINE__);
  for (int j = 0; j < 3; ++j) expect(end[j] > -DBL_MAX && end[j] < DBL_MAX, kEndTexts[j], __LINE__);
  // A drawn bar starts at its insertion point.
  if (!start.isEqualTo(end)) const_cast<KRV_CRcSBView*>(this)->m_ptInsert = start;
  expect(m_ViewType == kUndefined || m_ViewType == kSpiral || m_ViewType == kOrig_SB,
         "m_ViewType == kUndefined || m_ViewType == kSpiral || m_ViewType == kOrig_SB", __LINE__);
  KRV_CViewObject::check();
}
