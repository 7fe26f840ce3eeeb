// The bending-shape view: its runtime class, construction, the operations
// it leaves to the companion application and its plain answers.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CNBEnums.h"
#include "companion_forward.h"
#include "krvb_companion.h"
#include "rc_vwbmdbx.h"
#include "viewobjtdbx.h"

#include "KRV_CGripAppData.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvvpdraw.h"

#include "ge/gearc2d.h"
#include "ge/gearc3d.h"
#include "rx/rxregsvc.h"
#include "win/guid.h"

using krv::base::guardCritical;

namespace {

// Handed out by subGetClassID while the companion application is present. It must stay the same
// for as long as anything looks the class up by it.
const wchar_t* const kBMViewClassId = L"{0053E7FB-2010-464B-8B6E-E7CF50709974}";

// The host's pseudo-constructor: an empty view to read a record into.
AcRxObject* createBMView()
{
  return krv::reinf::makeForFiling<KRV_CRcBMView>(nullptr, KRV_CViewObject::kUndefined, AcGePoint3d::kOrigin, 0.0,
                                                  AcGeVector3d(0, 0, 0), 0);
}

}  // namespace

// This macro does not define rxInit, which is why both forms are written out below.
ACRX_DEFINE_MEMBERS(KRV_CRcBMView)

void KRV_CRcBMView::rxInit() { KRV_CRcBMView::rxInit(nullptr); }

void KRV_CRcBMView::rxInit(AppNameChangeFuncPtr appNameChange)
{
  // Registration happens once: if the name cannot be claimed, the method leaves before a second
  // class object is created.
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CRcBMView")) return;
  // createBMView goes in as the constructor the host calls when it meets this class in a drawing;
  // without it the host could not build the view.
  gpDesc = newAcRxClass(L"KRV_CRcBMView", L"AcDbPolyline", 31, 81, 0, &createBMView, L"KRV_B_VODIVE_BARMARK_VIEW",
                        L"DIZAZAVU_ZAR", appNameChange);
}

KRV_CRcBMView::KRV_CRcBMView(KRV_CRcBase* barMark, ViewType type, const AcGePoint3d& ptInsert, double angle,
                             const AcGeVector3d& vecToBlock, int mirrored)
    : KRV_CViewObject(barMark, type, ptInsert, angle, 0.0, KRV_CNBEnums::kNoBlock), m_IsMirrored(mirrored)
{
  KRV_VUVTransactionManager trans(database());
  // With text blocks kept per viewport the vector is filed under the current viewport, otherwise
  // under the null id, which serves as one shared entry.
  const AcDbObjectId key =
      krv::reinf::textBlocksPerViewport() ? krvGetCurViewportObjectIdDBX() : AcDbObjectId::kNull;
  m_BMViewData.get(key).setVecToBlock(vecToBlock);
}

KRV_CRcBMView::~KRV_CRcBMView() = default;

std::list<KRV_CRcBMView*>& KRV_CRcBMView::getStaticBMViewsCorrDim()
{
  // Each document has its own list, starting out empty. It is returned by reference, so changes
  // made by a caller stay in it.
  static KRV_CDocData<std::list<KRV_CRcBMView*>> s_list{std::list<KRV_CRcBMView*>()};
  return s_list.get(nullptr);
}

void KRV_CRcBMView::nextWdReset()
{
  m_WdNoBlock = m_WdOnlyTextBlock = m_WdOutLine = m_WdNoOutLine = m_WdE1ToggledDim = m_WdNoDim = 0;
}

Acad::ErrorStatus KRV_CRcBMView::subGetClassID(CLSID* pClsid) const
{
  // The view's own id is given only with the companion application; otherwise the entity answers
  // with the id of AcDbEntity.
  if (getProtExt())
    plat::guidFromString(kBMViewClassId, *pClsid);
  else
    AcDbEntity::subGetClassID(pClsid);
  return Acad::eOk;
}

// ---- left to the companion application

void KRV_CRcBMView::infoEdit()
{
  if (KRV_CViewObject2ARX* ext = getProtExt()) ext->infoEdit(this);
}

int KRV_CRcBMView::infoEditMultiEnabled(const AcArray<AcDbObjectId>& ids) const
{
  KRV_CViewObject2ARX* ext = getProtExt();
  return ext ? ext->infoEditMultiEnabled(this, ids) : 0;
}

int KRV_CRcBMView::krviExplodeEnabled() const
{
  KRV_CViewObject2ARX* ext = getProtExt();
  return ext ? ext->krviExplodeEnabled(this) : 0;
}

Acad::ErrorStatus KRV_CRcBMView::subExplode(AcDbVoidPtrArray& entitySet) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    // Without the companion application exploding is refused, whereas most edits below report
    // success and do nothing.
    return ext ? ext->subExplode(this, entitySet) : Acad::eCannotExplodeEntity;
  });
}

Acad::ErrorStatus KRV_CRcBMView::subErase(Adesk::Boolean erasing)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    // Refused in the same way without the companion application, for restoring an erased view as
    // well as for erasing it.
    return ext ? ext->subErase(this, erasing) : Acad::eCannotBeErasedByCaller;
  });
}

Acad::ErrorStatus KRV_CRcBMView::audit(AcDbAuditInfo* info)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->audit(this, info) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                  const int gripSize, const AcGeVector3d& curViewDir,
                                                  const int bitflags) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    // Without the companion application no grips are added and the array stays as it came in.
    return ext ? ext->subGetGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                     const int bitflags)
{
  static bool s_reported = false;
  // The flag is passed on by reference, so it keeps its state between calls.
  return krv::reinf::companion::subMoveGripPointsAt(this, gripAppData, offset, bitflags, s_reported);
}

Acad::ErrorStatus KRV_CRcBMView::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subGetStretchPoints(this, stretchPoints) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subMoveStretchPointsAt(this, indices, offset) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    // Without the companion application the view stays where it is and the host is told eOk.
    return ext ? ext->subTransformBy(this, xform) : Acad::eOk;
  });
}


// ---- texts and reference points

CString KRV_CRcBMView::getAddLabelText() const
{
  const KRV_CBarMark* barMark = getBarMark();
  return barMark ? CString(barMark->getAddLabelText()) : CString();
}

double KRV_CRcBMView::getAngle4TextBlock() const
{
  double angle = m_Angle;
  // The block's own turn in the current viewport is added to the view's angle: 0.5 and 0.2 give
  // 0.7. With shared blocks the view's angle is used alone.
  if (krv::reinf::textBlocksPerViewport()) angle += m_BMViewData.get(krvGetCurViewportObjectIdDBX()).getAngle4Block();
  return angle;
}

double KRV_CRcBMView::getAngle4Object() const { return getAngle4TextBlock(); }

AcGePoint3d KRV_CRcBMView::getPt4TextBlock()
{
  if (isVEBar()) return m_ptInsert;
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CNBEnums::ShapeForm shape = barMark ? barMark->getShape() : KRV_CNBEnums::ShapeForm(0);
  // These shapes use the centre of their arc and skip the viewport correction. A missing bar mark
  // counts as shape 0 and takes the general way below.
  if (barMark && (shape == 12 || shape == 13 || shape == 38)) return getSpiralPtMid();
  AcGePoint3d start;
  KRV_BM_CHECK(getStartPoint(start));
  // The offset is scaled from the start of the bar, as the bending text does from its corner: an
  // offset of 10 with a correction of 1.5 becomes 15.
  return start + (m_ptInsert - start) * getViewportTBCorrection();
}

AcGePoint3d KRV_CRcBMView::getPtInsertSpiral(int /*i*/) const { return m_ptInsert; }

AcGePoint3d KRV_CRcBMView::getSpiralPtMid() const
{
  AcGeCircArc3d arc;
  // The count is tested first because segment 0 needs two vertices. A bar that does not begin with
  // an arc falls back to the insertion point.
  if (numVerts() > 1 && segType(0) == AcDbPolyline::kArc) {
    KRV_BM_CHECK(getArcSegAt(0, arc));
    return arc.center();
  }
  return m_ptInsert;
}

// ---- plain answers

long KRV_CRcBMView::getCreateVersion() const { return m_CreateVersion; }

int KRV_CRcBMView::getExInFwReestablish() const { return m_ExInFwReestablishValue; }

// Gives out the member itself, not a copy. KRV_CRcBending::getPtMiddle3D copies it before
// correct4ScaleFactor changes the points.
const AcGePolyline3d& KRV_CRcBMView::get3DBarData() const { return m_3DBar; }

// A polyline that has not been filled has no knots, so the knot count tells whether 3D data is
// there.
int KRV_CRcBMView::isA3DBar() const { return m_3DBar.numKnots() > 0 ? 1 : 0; }

int KRV_CRcBMView::getChildIndex() const { return -1; }

int KRV_CRcBMView::getMirrorFlag() const { return m_IsMirrored; }

double KRV_CRcBMView::getScaleFactor() const
{
  // The stored factor counts for these three view types; any other draws at 1.0 even if
  // m_rScaleFactor holds 2. The bending symbol multiplies its radius by this value.
  return (m_ViewType == kOrig_BM || m_ViewType == kCopy_BM || m_ViewType == kSoC_BM) ? m_rScaleFactor : 1.0;
}

const AcDbObjectId& KRV_CRcBMView::getRcStyleId() const { return m_RcStyleId; }
