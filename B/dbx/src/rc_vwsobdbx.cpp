// The set-of-bars view: its runtime class, construction, the links to its
// laying-line view and children, what it takes from the laying-line view,
// its arrows, plain data and per-drawing sets.
#include "KRV_CRcSoBView.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "krvb_companion.h"
#include "rc_vwsobdbx.h"
#include "viewobjtdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krvvpdraw.h"

#include "ge/gemat3d.h"
#include "rx/rxregsvc.h"
#include "win/guid.h"

namespace {

const wchar_t* const kSoBViewClassId = L"{0053E7F9-2010-464B-8B6E-E7CF50709974}";

// The host's pseudo-constructor: an empty view to read a record into.
AcRxObject* createSoBView() { return krv::reinf::makeForFiling<KRV_CRcSoBView>(); }

// getRcStyleId returns a reference, so its null answer needs an object that outlives the call.
const AcDbObjectId& nullId()
{
  static const AcDbObjectId id;
  return id;
}

}  // namespace

ACRX_DEFINE_MEMBERS(KRV_CRcSoBView)

void KRV_CRcSoBView::rxInit() { KRV_CRcSoBView::rxInit(nullptr); }

void KRV_CRcSoBView::rxInit(AppNameChangeFuncPtr appNameChange)
{
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CRcSoBView")) return;
  // Drawings refer to their entities by these class names, so renaming them would leave saved
  // views without a matching class. createSoBView supplies the empty object that a record is read
  // into.
  gpDesc = newAcRxClass(L"KRV_CRcSoBView", L"AcDbPolyline", 31, 81, 0, &createSoBView,
                        L"KRV_B_VODIVE_SETOFBARS_VIEW", L"DIZAZAVU_ZAR", appNameChange);
}

// Both sets hold bare pointers to views that they do not own.
KRV_CDocData<std::set<KRV_CRcSoBView*>> KRV_CRcSoBView::ms_SOB2Delete{std::set<KRV_CRcSoBView*>()};
KRV_CDocData<std::set<KRV_CRcSoBView*>> KRV_CRcSoBView::ms_SOB2Reestablish{std::set<KRV_CRcSoBView*>()};
double KRV_CRcSoBView::ms_StretchFactor = 1.0;

// The angle must be in place before the body runs, because addArrow turns each arrow back by
// m_Angle.
KRV_CRcSoBView::KRV_CRcSoBView(ViewType type, const AcGePoint3d& ptInsert, double angle, double shownLength,
                               const std::vector<AcGeVector3d>* arrows, int drawAllBars, int drawCutDisplay,
                               int drawFilled, int drawBaseLine, KRV_CBarMark* barMark,
                               KRV_CNBEnums::KindOfBlock kind, double length, double maxDistOfBars, double lapLength)
    : KRV_CLayingBase(barMark, kind, type, ptInsert, angle, 0.0),
      m_ShownLength(shownLength),
      m_DrawAllBars(drawAllBars),
      m_DrawCutDisplay(drawCutDisplay),
      m_DrawFilled(drawFilled),
      m_DrawBaseLine(drawBaseLine),
      m_Length(length),
      m_MaxDistOfBars(maxDistOfBars),
      m_LapLength(lapLength)
{
  // Without a parameter object m_NrBarsDispl keeps its initial values.
  if (KRV_CRcParam* param = KRV_CRcParam::instanceNc(nullptr)) {
    const KRV_CRcParam::BarsDispl shown = param->getNrBarsDispl(getLayingType());
    for (int i = 0; i < 3; ++i) m_NrBarsDispl[i] = shown.nrBarsDispl[i];
  }
  // A null list means no arrows. The index -1 appends, so the arrows keep the order of the list.
  if (arrows)
    for (const AcGeVector3d& arrow : *arrows) addArrow(arrow, -1);
}

// The view owns the frames that getLabelFrameNc creates on demand, so a reference to one must not
// be kept beyond the life of the view.
KRV_CRcSoBView::~KRV_CRcSoBView()
{
  for (auto& frame : m_LabelFrames) delete frame.second;
}

Acad::ErrorStatus KRV_CRcSoBView::subGetClassID(CLSID* pClsid) const
{
  // The view's own class id is given out just when getProtExt() reports success; otherwise the
  // base class answers.
  if (getProtExt())
    plat::guidFromString(kSoBViewClassId, *pClsid);
  else
    AcDbEntity::subGetClassID(pClsid);
  return Acad::eOk;
}

// ---- the tree

const KRV_CRcSLView* KRV_CRcSoBView::getParentView() const
{
  if (m_ParentId.isNull()) return nullptr;
  // The read is passed as a lambda together with m_DrawnParent, which leaves it to foundInDraw
  // whether the parent has to be read at all.
  return krv::reinf::foundInDraw(m_DrawnParent, m_ParentId, [&] {
    return krv::reinf::readViewAs<KRV_CRcSLView>(database(), m_ParentId, true, true);
  });
}

// Goes by the id and opens for write, without looking at m_DrawnParent. Use it just for changes;
// plain queries go through getParentView.
KRV_CRcSLView* KRV_CRcSoBView::getParentViewNc()
{
  if (m_ParentId.isNull()) return nullptr;
  KRV_VUVTransactionManager trans(database());
  return krv::reinf::openViewAs<KRV_CRcSLView>(trans, m_ParentId, AcDb::kForWrite, true, true);
}

// The barmark is looked up through the laying-line view, so a set of bars without a parent has
// none to give.
const KRV_CBarMark* KRV_CRcSoBView::getBarMark() const
{
  const KRV_CRcSLView* line = getParentView();
  return line ? line->getBarMark() : nullptr;
}

KRV_CBarMark* KRV_CRcSoBView::getBarMarkNc()
{
  KRV_CRcSLView* line = getParentViewNc();
  return line ? line->getBarMarkNc() : nullptr;
}

// A null id in the list is a dummy bar and gives null, as does an index out of range. Callers
// walking the list must expect null in the middle of it.
const KRV_CRcSBView* KRV_CRcSoBView::getChildNrView(int i) const
{
  if (i < 0 || i >= m_ChildIdList.length() || m_ChildIdList[i].isNull()) return nullptr;
  return krv::reinf::readViewAs<KRV_CRcSBView>(database(), m_ChildIdList[i], true, true);
}

KRV_CRcSBView* KRV_CRcSoBView::getChildNrViewNc(int i)
{
  if (i < 0 || i >= m_ChildIdList.length() || m_ChildIdList[i].isNull()) return nullptr;
  KRV_VUVTransactionManager trans(database());
  return krv::reinf::openViewAs<KRV_CRcSBView>(trans, m_ChildIdList[i], AcDb::kForWrite, true, true);
}

// Reads the same list as getChildNrView, but expects a KRV_CRcBMView at the index.
const KRV_CRcBMView* KRV_CRcSoBView::getExInFwNrView(int i) const
{
  if (i < 0 || i >= m_ChildIdList.length() || m_ChildIdList[i].isNull()) return nullptr;
  return krv::reinf::readViewAs<KRV_CRcBMView>(database(), m_ChildIdList[i], false, true);
}

KRV_CRcBMView* KRV_CRcSoBView::getExInFwNrViewNc(int i)
{
  if (i < 0 || i >= m_ChildIdList.length() || m_ChildIdList[i].isNull()) return nullptr;
  KRV_VUVTransactionManager trans(database());
  return krv::reinf::openViewAs<KRV_CRcBMView>(trans, m_ChildIdList[i], AcDb::kForWrite, false, true);
}

// Returns the position of the first null id, or -1. For the ids a, b, null, c it returns 2.
int KRV_CRcSoBView::find1stDummyBar() const
{
  for (int i = 0; i < m_ChildIdList.length(); ++i)
    if (m_ChildIdList[i].isNull()) return i;
  return -1;
}

// For kLT_BV3 the count ends before the first dummy bar, since its index equals the number of
// children ahead of it. The ids a, b, null, c count as 2 there and as 4 for other laying types.
int KRV_CRcSoBView::nrOfChildIdsFiled() const
{
  const int dummy = getLayingType() == KRV_CRcEnums::kLT_BV3 ? find1stDummyBar() : -1;
  return dummy >= 0 ? dummy : m_ChildIdList.length();
}

const KRV_CSpiralData* KRV_CRcSoBView::getSpiralData() const
{
  const KRV_CRcSLView* line = getParentView();
  return line ? line->getSpiralData() : nullptr;
}

// ---- what the laying-line view keeps

long KRV_CRcSoBView::getCreateVersion() const
{
  // Without a parent the version kept by the base class is used. This getter has a fallback of its
  // own, where the ones for style and barmark return null.
  const KRV_CRcSLView* line = getParentView();
  return line ? line->getCreateVersion() : KRV_CLayingBase::getCreateVersion();
}

void KRV_CRcSoBView::setCreateVersion()
{
  KRV_VUVTransactionManager trans(nullptr);
  if (KRV_CRcSLView* line = getParentViewNc()) line->setCreateVersion();
}

// The reference belongs to the laying-line view or to the shared null id, so copy it if it has to
// last.
const AcDbObjectId& KRV_CRcSoBView::getRcStyleId() const
{
  const KRV_CRcSLView* line = getParentView();
  return line ? line->getRcStyleId() : nullId();
}

const KRV_CRcStyle* KRV_CRcSoBView::getRcStyle() const
{
  const KRV_CRcSLView* line = getParentView();
  return line ? line->getRcStyle() : nullptr;
}

KRV_CRcStyle* KRV_CRcSoBView::getRcStyleNc()
{
  KRV_CRcSLView* line = getParentViewNc();
  return line ? line->getRcStyleNc() : nullptr;
}

// The style lives in the laying-line view, so setting it here changes it for the other sets of
// bars under the same parent too. Without a parent the call has no effect.
void KRV_CRcSoBView::setRcStyle(const CString& name)
{
  if (KRV_CRcSLView* line = getParentViewNc()) line->setRcStyle(name);
}

void KRV_CRcSoBView::setRcStyleId(const AcDbObjectId& id)
{
  if (KRV_CRcSLView* line = getParentViewNc()) line->setRcStyleId(id);
}

// Accepts null, so the result of getParentView can be passed on untested.
KRV_CRcEnums::LayingType krv::reinf::layingTypeOf(const KRV_CRcSLView* line)
{
  return line ? line->getLayingType() : KRV_CRcEnums::kUndefined;
}

const KRV_CRcStyle* krv::reinf::styleOf(const KRV_CRcSLView* line) { return line ? line->getRcStyle() : nullptr; }

int KRV_CRcSoBView::getSoCId() const
{
  const KRV_CRcSLView* line = getParentView();
  return line ? line->getSoCId() : 0;
}

void KRV_CRcSoBView::setSoCId(int id, int addNr)
{
  // The stage, like the style, is kept once for the whole laying and not per set of bars.
  if (KRV_CRcSLView* line = getParentViewNc()) line->setSoCId(id, addNr);
}

int KRV_CRcSoBView::getDrawLenOfBM() const
{
  const KRV_CRcSLView* line = getParentView();
  return line ? line->getDrawLenOfBM() : 0;
}

void KRV_CRcSoBView::setDrawLenOfBM(int draw)
{
  if (KRV_CRcSLView* line = getParentViewNc()) line->setDrawLenOfBM(draw);
}

// ---- arrows

void KRV_CRcSoBView::addArrow(AcGeVector3d v, int index)
{
  assertWriteEnabled();
  // Arrows are stored as if the view were not rotated, and getVecArrowNr turns them back. At an
  // angle of 90 degrees the arrow (0,1) is stored as (1,0). The parameter is a copy, so the
  // caller's vector stays as it was.
  v.rotateBy(-m_Angle, normal());
  if (index == -1) {
    // The special pointer has its cut marks in the last entry, behind those of the arrows. A new
    // arrow's entry goes in front of it: a, b, S becomes a, b, new, S. The test for empty is
    // needed because end() - 1 does not exist in an empty vector.
    const bool special = hasABV3PtrSpecial() && !m_BV3CutMarks.empty();
    m_VecArrowsSoBBV3.push_back(v);
    if (special)
      m_BV3CutMarks.insert(m_BV3CutMarks.end() - 1, std::vector<BV3CutMark>());
    else
      m_BV3CutMarks.emplace_back();
  } else if (index >= 0 && index < getNrOfArrows()) {
    m_VecArrowsSoBBV3[index] = v;
    // The old cut marks belonged to the arrow just replaced, so they are dropped while the entry
    // keeps its place.
    if (static_cast<size_t>(index) < m_BV3CutMarks.size()) m_BV3CutMarks[index].clear();
  }
  recordGraphicsModified(true);
}

void KRV_CRcSoBView::deleteArrow(int index)
{
  KRV_VUVTransactionManager trans(database());
  KRV_CRcSoBView* view = this;
  // The view may have been opened for read. It is then opened for write by its id, and from here
  // on the work goes through the pointer view. A view without an id is not in a drawing and is
  // changed directly.
  if (!isWriteEnabled() && !objectId().isNull()) {
    AcDbObject* opened = nullptr;
    KRV_SOB_CHECK(trans.getObject(opened, objectId(), AcDb::kForWrite, false, false));
    if (KRV_CRcSoBView* writable = KRV_CRcSoBView::cast(opened)) view = writable;
  }
  view->assertWriteEnabled();
  // A negative index removes the arrows together with all cut marks, including the entry of the
  // special pointer.
  if (index < 0) {
    view->m_VecArrowsSoBBV3.clear();
    view->m_BV3CutMarks.clear();
  } else {
    // Both vectors lose the same index so that they stay in step, but each has its own bound
    // because the cut marks can be one entry longer. Deleting 0 from v0, v1 and m0, m1, S leaves
    // v1 and m1, S.
    if (index < view->getNrOfArrows()) view->m_VecArrowsSoBBV3.erase(view->m_VecArrowsSoBBV3.begin() + index);
    if (static_cast<size_t>(index) < view->m_BV3CutMarks.size())
      view->m_BV3CutMarks.erase(view->m_BV3CutMarks.begin() + index);
  }
  view->recordGraphicsModified(true);
}

// The index is not checked, so i must lie between 0 and getNrOfArrows() - 1. A stored (1,0) with
// correction 2 and an angle of 90 degrees comes back as (0,2).
AcGeVector3d KRV_CRcSoBView::getVecArrowNr(int i) const
{
  AcGeVector3d v = m_VecArrowsSoBBV3[static_cast<size_t>(i)] * m_nmCorrection;
  return v.rotateBy(m_Angle, normal());
}

// Judged by the view's own polyline: its ends must differ and its start must not lie at the
// origin. A start at the origin therefore counts as no special pointer.
bool KRV_CRcSoBView::hasABV3PtrSpecial() const
{
  if (getLayingType() != KRV_CRcEnums::kLT_BV3) return false;
  AcGePoint3d start, end;
  KRV_SOB_CHECK(getStartPoint(start));
  KRV_SOB_CHECK(getEndPoint(end));
  return start != end && start != AcGePoint3d::kOrigin;
}

// ---- plain data

const KRV_CSLSoBData& KRV_CRcSoBView::getSLSoBData(const AcGiCommonDraw* draw) const { return m_SLSoBData.get(draw); }
KRV_CSLSoBData& KRV_CRcSoBView::getSLSoBDataNc(const AcGiCommonDraw* draw) { return m_SLSoBData.get(draw); }
const KRV_CSLSoBData& KRV_CRcSoBView::getSLSoBDataId(const AcDbObjectId& id) const { return m_SLSoBData.get(id); }
KRV_CSLSoBData& KRV_CRcSoBView::getSLSoBDataIdNc(const AcDbObjectId& id) { return m_SLSoBData.get(id); }
void KRV_CRcSoBView::cpyActualSLSoBData2All() { m_SLSoBData.cpyActual2All(); }

void KRV_CRcSoBView::initGeoSoB(const double* length)
{
  // Comes before the change, here and in the setters below, because the host saves the state for
  // undo at this point. A null length leaves m_Length as it is.
  assertWriteEnabled();
  if (length) m_Length = *length;
}

void KRV_CRcSoBView::setMaxDistOfBars(double dist)
{
  assertWriteEnabled();
  m_MaxDistOfBars = dist;
}

void KRV_CRcSoBView::setPosMiddleBars(double pos)
{
  assertWriteEnabled();
  m_PosMiddleBars = pos;
}

void KRV_CRcSoBView::setTBConnection(KRV_CRcEnums::TBConnection connection)
{
  assertWriteEnabled();
  m_TBConnection = connection;
}

const AcDbPolyline& KRV_CRcSoBView::getLabelFrame(const AcGiCommonDraw* draw) const
{
  // Reading may create the frame, which is why the const version goes through the other one.
  return const_cast<KRV_CRcSoBView*>(this)->getLabelFrameNc(draw);
}

AcDbPolyline& KRV_CRcSoBView::getLabelFrameNc(const AcGiCommonDraw* draw)
{
  // The key stays null unless draw is a viewport draw, so calls without a viewport share one frame
  // and each viewport has its own.
  AcDbObjectId key;
  if (draw && draw->isKindOf(AcGiViewportDraw::desc()))
    key = static_cast<const AcGiViewportDraw*>(draw)->viewportObjectId();
  // A reference into the map: a new key starts as null, and the frame created below is stored in
  // the map by the assignment itself.
  AcDbPolyline*& frame = m_LabelFrames[key];
  if (!frame) frame = new AcDbPolyline();
  return *frame;
}

// ---- per-drawing sets

// Only views that are already part of the drawing are kept.
void KRV_CRcSoBView::addSOB2Reestablish(KRV_CRcSoBView* view)
{
  if (!view || view->isNewObject() || view->objectId().isNull()) return;
  ms_SOB2Reestablish.get(nullptr).insert(view);
}
// Both getters hand out the set itself, so callers can add and remove views in it directly.
std::set<KRV_CRcSoBView*>& KRV_CRcSoBView::getSOB2Delete() { return ms_SOB2Delete.get(nullptr); }
std::set<KRV_CRcSoBView*>& KRV_CRcSoBView::getSOB2Reestablish() { return ms_SOB2Reestablish.get(nullptr); }
// Despite the name no view is deleted; the set of pointers is just emptied.
void KRV_CRcSoBView::deleteSOB2Delete() { ms_SOB2Delete.get(nullptr).clear(); }
void KRV_CRcSoBView::deleteSOB2Reestablish() { ms_SOB2Reestablish.get(nullptr).clear(); }
