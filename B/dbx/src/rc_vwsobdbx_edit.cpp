// The set-of-bars view's host overrides that the companion application
// answers, with what the view does without it, and its check.
#include "KRV_CRcSoBView.h"

#include "KRV_CRcSLView.h"
#include "companion_forward.h"
#include "krvb_listlayer.h"
#include "krvb_companion.h"
#include "krvb_globals.h"
#include "krvb_rcutils.h"
#include "krvb_resources.h"
#include "rc_vwsobdbx.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGripAppData.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "rx/acutmem.h"
#include "win/resources.h"

using krv::base::guardCritical;

// The qualified call goes straight to the polyline's plane and bypasses the virtual getPlane
// below. Through the virtual one, a companion that asks for the plain polyline plane would be sent
// back to itself. A null view is answered with eNullObjectPointer.
Acad::ErrorStatus krvSoBViewPolylinePlane(const KRV_CRcSoBView* view, AcGePlane& plane, AcDb::Planarity& planarity)
{
  return view ? view->AcDbPolyline::getPlane(plane, planarity) : Acad::eNullObjectPointer;
}

Acad::ErrorStatus KRV_CRcSoBView::audit(AcDbAuditInfo* info)
{
  // The flag is static in the function, so all views share it, while each guarded method has one
  // of its own.
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    // The link check runs first and does not depend on the companion. Its outcome is not part of
    // the returned status, which comes from the companion or is eOk.
    auditLinkCycles(info);
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->audit(this, info) : Acad::eOk;
  });
}

void KRV_CRcSoBView::infoEdit()
{
  if (KRV_CViewObject2ARX* ext = getProtExt()) ext->infoEdit(this);
}

// Unlike its neighbours this falls back to the base class, so the host still gets a valid plane
// when no companion is loaded. It has no guard: an exception from the companion goes on to the
// caller.
Acad::ErrorStatus KRV_CRcSoBView::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  KRV_CViewObject2ARX* ext = getProtExt();
  return ext ? ext->getPlane(this, plane, planarity) : AcDbPolyline::getPlane(plane, planarity);
}

// Without the companion the view is left where it is and eOk is returned; the polyline's own
// transform is not called in either case.
Acad::ErrorStatus KRV_CRcSoBView::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subTransformBy(this, xform) : Acad::eOk;
  });
}

// With no companion the array comes back as it was passed in, which the host sees as an object
// without grips, not as an error.
Acad::ErrorStatus KRV_CRcSoBView::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                   const int gripSize, const AcGeVector3d& curViewDir,
                                                   const int bitflags) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subGetGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags) : Acad::eOk;
  });
}

// This older form adds no points and still reports success; grips are supplied through the
// overload with AcDbGripDataPtrArray.
Acad::ErrorStatus KRV_CRcSoBView::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return Acad::eOk;
}

// The guard flag goes along as an argument because the shared forwarding function does the work
// here, not a local lambda.
Acad::ErrorStatus KRV_CRcSoBView::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                      const int bitflags)
{
  static bool s_reported = false;
  return krv::reinf::companion::subMoveGripPointsAt(this, gripAppData, offset, bitflags, s_reported);
}

Acad::ErrorStatus KRV_CRcSoBView::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    const Acad::ErrorStatus es = ext ? ext->subGetStretchPoints(this, stretchPoints) : Acad::eOk;
    // The companion's points are brought to drawing scale after it returns, whatever status it
    // gave. The loop covers the whole array, so points already in it on entry would be scaled too;
    // callers should pass it in empty.
    for (AcGePoint3d& pt : stretchPoints) pt.transformBy(KRV_CDrawScaler::getScaleMatrix());
    return es;
  });
}

Acad::ErrorStatus KRV_CRcSoBView::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    // The offset is handed on as received; the scale matrix used for the stretch points is not
    // taken out of it here.
    return ext ? ext->subMoveStretchPointsAt(this, indices, offset) : Acad::eOk;
  });
}

void KRV_CRcSoBView::check() const
{
  // The cast tests the runtime class of the object, so a pointer to an object of another class
  // ends in the assertion.
  if (!KRV_CRcSoBView::cast(this))
    krv::base::raiseAssert("this && KRV_CRcSoBView::cast(this)", krv::reinf::kSrcSoBView, __LINE__);
  DebugCheckActive = 0;
}

void KRV_CRcSoBView::subList() const
{
  static bool s_reported = false;
  try {
    // Must stand before the first string is loaded. Its scope spans the whole listing and also
    // ends when an exception leaves the block.
    const plat::ScopedResourceHandle ownResources(krv::reinf::moduleInstance());
    using namespace krv::reinf;
    krvBeep << L"" << endl;
    krvBeep << krv_loadResString(kIdsSteelbarLaying, L"Stabstahlverlegung") << endl;
    // A missing bar mark adds a line but does not end the listing.
    if (!getBarMark()) krvBeep << krv_loadResString(kIdsNoExtractAssigned, L"Kein Auszug zugeordnet") << endl;
    krvBeep << krv_loadResString(kIdsPosition, L"Position") << L" : " << getLabel() << endl;
    krvBeep << krv_loadResString(kIdsLayType, L"Verlegeart") << L" : " << layingTypeAsStr(getLayingType());
    const KRV_CRcSLView* line = getParentView();
    // The laying-type line is still open here. A parent with three children gets ", 3" and the
    // part-length word appended, one with a single child gets nothing; the endl after it closes
    // the line in both cases.
    if (line && line->getNrOfChildren() > 1)
      krvBeep << L", " << line->getNrOfChildren() << L" " << krv_loadResString(kIdsPartLengths, L"Teill\u00e4ngen");
    krvBeep << endl;
    // The style name comes from the companion, so the line is left out without it.
    if (KRV_CViewObject2ARX* ext = getProtExt())
      krvBeep << krv_loadResString(kIdsSteelbarStyle, L"Stabstahlstil") << L" : " << ext->getRcStyleName(getRcStyle())
              << endl;
    krvBeep << krv_loadResString(kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L" : " << m_ptInsert << endl;
    krv::reinf::listLayerLine(*this);
  } catch (...) {
    krv::base::reportCriticalError(s_reported);
  }
}
