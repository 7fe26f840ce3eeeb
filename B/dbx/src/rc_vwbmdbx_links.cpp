// The bending-shape view's links: its barmark, set of bars, styles, layer, kind, stage
// of construction, bar ends, capped sides, bending symbols and the E1
// switch.
#include "KRV_CRcBMView.h"

#include "KRV_CBMGrid.h"
#include "KRV_CBarMark.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "krvb_companion.h"
#include "krvb_drawnlinks.h"
#include "krvb_linkedas.h"
#include "rc_vwbmdbx.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvvpdraw.h"

#include "db/dbhostapp.h"
#include "ge/gelnsg3d.h"

#include <cmath>

namespace {

// Used for lengths and pitches below: a value up to this size counts as zero.
constexpr double kEps = 2.220446049250313e-10;

// The object of id as a T, opened in a scope of the view's drawing that
// ends here; null for a null id, a gone object, a proxy or another class.
template <class T>
T* openLinked(const AcDbObject* view, const AcDbObjectId& id, AcDb::OpenMode mode)
{
  // Checked before a scope is opened, so a view without the link costs no transaction.
  if (id.isNull()) return nullptr;
  const auto open = [&]() -> AcDbObject* {
    // The scope closes when the lambda returns. A caller that works on the object for longer holds
    // an outer scope of its own, as the methods that change hooks do.
    KRV_VUVTransactionManager trans(view->database());
    AcDbObject* obj = nullptr;
    if (trans.getObject(obj, id, mode, true, true) == Acad::ePermanentlyErased) return nullptr;
    return obj && !obj->isAProxy() ? obj : nullptr;
  };
  // Reading goes through DrawnLinks, which gets the opening step as a callback. Opening for write
  // bypasses it and goes to the drawing directly.
  AcDbObject* obj = mode == AcDb::kForRead ? krv::reinf::DrawnLinks::object(id, true, open) : open();
  return krv::reinf::linkedAs<T>(obj);
}

}  // namespace

// ---- barmark

const KRV_CBarMark* KRV_CRcBMView::getBarMark() const
{
  // A view without an id takes its barmark from the base pointer, which gives null when it holds
  // another class. Once an id is set, the pointer is no longer consulted, even if the id leads
  // nowhere.
  if (m_BarMarkId.isNull()) return dynamic_cast<const KRV_CBarMark*>(m_pRcBase);
  return openLinked<const KRV_CBarMark>(this, m_BarMarkId, AcDb::kForRead);
}

KRV_CBarMark* KRV_CRcBMView::getBarMarkNc()
{
  if (m_BarMarkId.isNull()) return dynamic_cast<KRV_CBarMark*>(m_pRcBase);
  return openLinked<KRV_CBarMark>(this, m_BarMarkId, AcDb::kForWrite);
}

// ---- set of bars

const KRV_CRcSoBView* KRV_CRcBMView::getRcSoBView() const
{
  return openLinked<const KRV_CRcSoBView>(this, m_SetOfBarId, AcDb::kForRead);
}

KRV_CRcSoBView* KRV_CRcBMView::getRcSoBViewNc()
{
  return openLinked<KRV_CRcSoBView>(this, m_SetOfBarId, AcDb::kForWrite);
}

// ---- the barmark's laying-line views

const KRV_CRcSLView* KRV_CRcBMView::getChildNrView(int nr) const
{
  // The outer scope keeps the barmark open while it looks up its child; the scope inside
  // getBarMark has already ended by then.
  KRV_VUVTransactionManager trans(database());
  const KRV_CBarMark* barMark = getBarMark();
  return barMark ? barMark->getChildNr(nr) : nullptr;
}

KRV_CRcSLView* KRV_CRcBMView::getChildNrViewNc(int nr)
{
  KRV_VUVTransactionManager trans(database());
  KRV_CBarMark* barMark = getBarMarkNc();
  return barMark ? barMark->getChildNrNc(nr) : nullptr;
}

// -1 when the view has no set of bars or the set does not list it.
int KRV_CRcBMView::getViewIndexSoB() const
{
  // A view outside a drawing has no id of its own, so it is looked up under the view it was made
  // from and gets that view's index.
  const AcDbObjectId id = database() ? objectId() : m_OrigViewId;
  if (id.isNull()) return -1;
  const KRV_CRcSoBView* setOfBars = getRcSoBView();
  if (!setOfBars) return -1;
  int found = -1;
  return setOfBars->getChildIdList().find(id, found) ? found : -1;
}

// Without a barmark: diameter 0 and an empty label.
double KRV_CRcBMView::getDiameter() const
{
  const KRV_CBarMark* barMark = getBarMark();
  return barMark ? barMark->getDiameter() : 0.0;
}

const CString& KRV_CRcBMView::getLabel() const
{
  // The method returns a reference, so the empty label has to outlive the call.
  static const CString s_none;
  const KRV_CBarMark* barMark = getBarMark();
  return barMark ? barMark->getLabel() : s_none;
}

// -1 when the barmark does not list the view.
int KRV_CRcBMView::getViewIndex() const
{
  const AcDbObjectId id = database() ? objectId() : m_OrigViewId;
  if (id.isNull()) return -1;
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return -1;
  int found = -1;
  return barMark->getViewIds().find(id, found) ? found : -1;
}

// ---- styles

const KRV_CRcStyle* KRV_CRcBMView::getRcStyle() const
{
  // The default is stored in the view although the method is const, so asking for the style can
  // already settle it. A later change of the default no longer reaches this view. Without the
  // extension the id stays null and so does the result.
  if (m_RcStyleId.isNull())
    if (KRV_CViewObject2ARX* ext = getProtExt()) m_RcStyleId = ext->getDefaultRcStyle();
  return openLinked<const KRV_CRcStyle>(this, m_RcStyleId, AcDb::kForRead);
}

KRV_CRcStyle* KRV_CRcBMView::getRcStyleNc()
{
  if (m_RcStyleId.isNull())
    if (KRV_CViewObject2ARX* ext = getProtExt()) m_RcStyleId = ext->getDefaultRcStyle();
  return openLinked<KRV_CRcStyle>(this, m_RcStyleId, AcDb::kForWrite);
}

const KRV_CMeshStyle* KRV_CRcBMView::getMeshStyle() const
{
  // Bar style and mesh style share m_RcStyleId. On a null id, the getter called first decides
  // which default is stored, and the other getter then finds an object of the wrong class and
  // returns null. Ask for the kind that fits the barmark.
  if (m_RcStyleId.isNull())
    if (KRV_CViewObject2ARX* ext = getProtExt()) m_RcStyleId = ext->getDefaultMeshStyleId();
  return openLinked<const KRV_CMeshStyle>(this, m_RcStyleId, AcDb::kForRead);
}

KRV_CMeshStyle* KRV_CRcBMView::getMeshStyleNc()
{
  if (m_RcStyleId.isNull())
    if (KRV_CViewObject2ARX* ext = getProtExt()) m_RcStyleId = ext->getDefaultMeshStyleId();
  return openLinked<KRV_CMeshStyle>(this, m_RcStyleId, AcDb::kForWrite);
}

const KRV_CRcStyle* KRV_CRcBMView::getInitialRcStyleObj()
{
  // Unlike getRcStyle, this leaves a null id null: the extension supplies a style for this view,
  // and nothing is stored.
  if (m_RcStyleId.isNull()) {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->getInitialRcStyleObj(this) : nullptr;
  }
  return openLinked<const KRV_CRcStyle>(this, m_RcStyleId, AcDb::kForRead);
}

// A stored id that leads to no mesh style is dropped.
const KRV_CMeshStyle* KRV_CRcBMView::getInitialMeshStyleObj()
{
  if (!m_RcStyleId.isNull()) {
    if (const KRV_CMeshStyle* style = openLinked<const KRV_CMeshStyle>(this, m_RcStyleId, AcDb::kForRead))
      return style;
    // Clearing the id makes the next call go straight to the extension instead of opening the
    // unfit object again.
    m_RcStyleId = AcDbObjectId::kNull;
  }
  KRV_CViewObject2ARX* ext = getProtExt();
  return ext ? ext->getInitialMeshStyleObj(this) : nullptr;
}

// Chooses by name, among mesh styles for a stirrup and among bar styles otherwise. Both lookups
// use the working database. A name that is not found leaves the present style in place.
void KRV_CRcBMView::setRcStyle(const CString& name)
{
  const KRV_CBarMark* barMark = getBarMark();
  const bool stirrup = barMark && barMark->isAStirrup();
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  // The styles have to be prepared before the lookup below, or a name could be missing from a
  // drawing that has not used styles so far.
  if (KRV_CViewObject2ARX* ext = getProtExt()) {
    if (stirrup)
      init_MeshStyle(working);
    else
      ext->prepareRcStyles();
  }
  if (stirrup) {
    const AcDbObjectId id = get_MeshStyleObj(name, working, nullptr);
    if (!id.isNull()) setRcStyleId(id);
  } else if (const KRV_CRcStyle* style = get_RcStyleObj(name, working)) {
    setRcStyleId(style->objectId());
  }
}

void KRV_CRcBMView::setRcStyleId(const AcDbObjectId& id)
{
  // An unchanged id returns before the write check, so setting the same style again works on a
  // view open for read and causes no redraw.
  if (id == m_RcStyleId) return;
  assertWriteEnabled();
  recordGraphicsModified(true);
  // Stored before anybody is told, so that code reacting to the change already finds the new style
  // in the view.
  m_RcStyleId = id;
  KRV_VUVTransactionManager trans(database());
  // The barmark is opened for write because its StVar object has to be redrawn as well. Without a
  // barmark the view changes alone and the extension is not notified.
  KRV_CBarMark* barMark = getBarMarkNc();
  if (barMark)
    if (KRV_CRcBMStVar* stVar = barMark->getStVarNc()) stVar->recordGraphicsModified(true);
  if (KRV_CViewObject2ARX* ext = getProtExt())
    if (barMark) ext->rcStyleChanged(this, -1);
}

// ---- layer: the barmark goes along

Acad::ErrorStatus KRV_CRcBMView::setLayer(const ACHAR* newVal, Adesk::Boolean doSubents, bool allowHiddenLayer)
{
  {
    // The inner block ends this scope before the view's own layer is set. A view without a barmark
    // just changes its own layer.
    KRV_VUVTransactionManager trans(acdbHostApplicationServices()->workingDatabase());
    if (KRV_CBarMark* barMark = getBarMarkNc())
      KRV_BM_CHECK(barMark->setLayer(newVal, doSubents, allowHiddenLayer));
  }
  return AcDbEntity::setLayer(newVal, doSubents, allowHiddenLayer);
}

Acad::ErrorStatus KRV_CRcBMView::setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents, bool allowHiddenLayer)
{
  {
    KRV_VUVTransactionManager trans(acdbHostApplicationServices()->workingDatabase());
    if (KRV_CBarMark* barMark = getBarMarkNc())
      KRV_BM_CHECK(barMark->setLayer(newVal, doSubents, allowHiddenLayer));
  }
  return AcDbEntity::setLayer(newVal, doSubents, allowHiddenLayer);
}

// ---- kind, stage of construction, versions

void KRV_CRcBMView::setViewType(ViewType type)
{
  // A caller may hold the view for read only; it is then opened for write through its id, so the
  // view has to be in a drawing.
  if (!isWriteEnabled()) {
    KRV_VUVTransactionManager trans(database());
    krvGetObject<KRV_CRcBMView>(trans, objectId(), AcDb::kForWrite);
  }
  m_ViewType = type;
  // Only stage views keep a stage id here. A view of stage 3 that becomes a copy loses the 3. When
  // both change, set the kind first and the stage afterwards, since setSoCId also decides by the
  // kind.
  if (type != kSoC_BM) m_SoCId = -1;
}

// A kind added later counts as formwork until it is listed here.
bool KRV_CRcBMView::queryTypeNotFormwork() const
{
  switch (m_ViewType) {
  case kOrig_BM:
  case kCopy_BM:
  case kVE_BM:
  case kSoC_BM:
  case kVE_BMSoC: return true;
  default: return false;
  }
}

int KRV_CRcBMView::getShowAddition() const
{
  // These views show their additions whatever the stored flag says; the flag itself is left alone
  // and counts again when the kind changes.
  if (m_ViewType == kOrig_BM || m_ViewType == kSoC_BM || kindOfBlock() == KRV_CNBEnums::kStdBlock) return 1;
  return m_bShowAddition;
}

int KRV_CRcBMView::getSoCId() const { return isVEBar() ? socIdOf(getBarMark()) : m_SoCId; }

// For a caller that already holds the barmark, which saves opening it again. A VE bar takes the
// stage of its barmark, or -1 without one; other views answer from their own field and ignore the
// argument.
int KRV_CRcBMView::socIdOf(const KRV_CBarMark* barMark) const
{
  if (isVEBar()) return barMark ? barMark->getSoCId() : -1;
  return m_SoCId;
}

void KRV_CRcBMView::setSoCId(int id, int /*addNr*/)
{
  assertWriteEnabled();
  // Views that are neither VE bars nor stage views have no stage, so any id given for them becomes
  // -1. The second parameter is not used; the add number has its own setter.
  m_SoCId = (isVEBar() || m_ViewType == kSoC_BM) ? id : -1;
}

// A number left over from an earlier kind stays stored but is not shown outside stage views.
short KRV_CRcBMView::getSoCAddNumber() const { return m_ViewType == kSoC_BM ? m_SoCAddNumber : 0; }

void KRV_CRcBMView::setSoCAddNumber(short number)
{
  assertWriteEnabled();
  m_SoCAddNumber = m_ViewType == kSoC_BM ? number : 0;
}

void KRV_CRcBMView::setCreateVersion()
{
  assertWriteEnabled();
  m_CreateVersion = kCurrentVersion;
}

void KRV_CRcBMView::setExInFwReestablish(int follow)
{
  // Only a formwork view can be released from its barmark; for the other kinds a 0 is ignored
  // without notice.
  if (follow == 0 && m_ViewType != kFormwork_BM) return;
  m_ExInFwReestablishValue = follow;
  if (getCreateVersion() < 1100) setCreateVersion();
  // The barmark's ends are copied into the view. When follow is 0, barEndDef() answers from this
  // copy from now on, so a released view starts with the ends it showed before and changes
  // independently afterwards.
  if (const KRV_CBarMark* barMark = getBarMark()) m_BarEndDef = barMark->barEndDef();
}

// ---- bar ends

const KRV_CBarEndDefAcad& KRV_CRcBMView::barEndDef() const
{
  // While the view follows, the pair lives in the barmark and the reference points into that
  // object. If the barmark cannot be reached, the view's own pair serves instead, so callers get a
  // valid pair in either case.
  if (getExInFwReestablish())
    if (const KRV_CBarMark* barMark = getBarMark()) return barMark->barEndDef();
  return m_BarEndDef;
}

KRV_CBarEndDefAcad& KRV_CRcBMView::barEndDef()
{
  // This form opens the barmark for write, and what is changed through it changes the barmark
  // itself, and with it the other views that follow. To look at the ends, use the const form.
  if (getExInFwReestablish())
    if (KRV_CBarMark* barMark = getBarMarkNc()) return barMark->barEndDef();
  return m_BarEndDef;
}

// Null tells the caller that the ends belong to the barmark and are not the view's to change.
KRV_CBarEndDefAcad* KRV_CRcBMView::barEndDefOwned() { return getExInFwReestablish() ? nullptr : &m_BarEndDef; }

bool KRV_CRcBMView::hasHook(bool atStart) const
{
  const KRV_CBarEnd* end = barEndDef().endAt(atStart);
  return end && end->isHook();
}

bool KRV_CRcBMView::hasCoupler(bool atStart) const
{
  const KRV_CBarEnd* end = barEndDef().endAt(atStart);
  return end && end->isCoupler();
}

size_t KRV_CRcBMView::getNrOfHooks() const { return barEndDef().numberOfHooks(); }

// The scope keeps the barmark open for write while its pair changes.
void KRV_CRcBMView::flipHook(bool atStart)
{
  assertWriteEnabled();
  KRV_VUVTransactionManager trans(database());
  KRV_CBarEndDefAcad::flipHook(barEndDef(), atStart);
}

void KRV_CRcBMView::removeHook(bool atStart)
{
  assertWriteEnabled();
  KRV_VUVTransactionManager trans(database());
  KRV_CBarEndDefAcad::removeBarEndElement(barEndDef(), atStart);
  // The offset was placed for the end that has just gone, so the dimension returns to its default
  // place. Adding a hook or changing its type does the same.
  resetBarEndDimension(atStart);
}

void KRV_CRcBMView::addHook(bool atStart, KRV_CBarEnd::HookType type)
{
  assertWriteEnabled();
  KRV_VUVTransactionManager trans(database());
  KRV_CBarEndDefAcad::addHook(barEndDef(), atStart, type, getBarMark());
  resetBarEndDimension(atStart);
}

void KRV_CRcBMView::changeHookType(bool atStart, KRV_CBarEnd::HookType type)
{
  assertWriteEnabled();
  KRV_VUVTransactionManager trans(database());
  KRV_CBarEndDefAcad::changeHookType(barEndDef(), atStart, type, getBarMark());
  resetBarEndDimension(atStart);
}

void KRV_CRcBMView::resetBarEndDimension(bool atStart)
{
  // Splits the same way as barEndDef(): the placement is kept where the bar end is kept. Following
  // without a barmark leaves nothing to reset.
  if (getExInFwReestablish()) {
    if (KRV_CBarMark* barMark = getBarMarkNc()) barMark->resetBarEndDimensioning(atStart);
  } else {
    KRV_CDimSpec& spec = atStart ? m_BarEndDimSpec.dimSpecStart() : m_BarEndDimSpec.dimSpecEnd();
    spec.resetOffset();
  }
}

// Removes a hook that is still a drawn leg, given by its vertex. It works on following views only,
// and takes the leg's dimension along on request.
void KRV_CRcBMView::removeHook(int vertexIndex, bool withDims)
{
  assertWriteEnabled();
  if (!getExInFwReestablish()) return;
  if (withDims && !m_VecDimValues.empty()) {
    const KRV_CBarMark* barMark = getBarMark();
    if (!(barMark && barMark->getShape() == 2)) {  // B3 keeps its dimensions
      // Index 0 stands for the start and drops the first dimension; any other index is taken as
      // the end and drops the last.
      if (vertexIndex != 0)
        m_VecDimValues.pop_back();
      else
        m_VecDimValues.erase(m_VecDimValues.begin());
    }
  }
  if (vertexIndex == 0) {
    AcGeLineSeg3d seg;
    // The first leg has to be measured before its vertex is removed, as the shift below needs its
    // full vector.
    KRV_BM_CHECK(getLineSegAt(0, seg));
    const AcGeVector3d d = seg.endPoint() - seg.startPoint();
    const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
    const AcGeVector3d shift = (param && param->get152Display()) ? d / getViewportTBCorrection() : d;
    KRV_CBMViewData& data = m_BMViewData.get(KRV_CVpDepData<KRV_CBMViewData>::actualKey(nullptr));
    // The insertion point moves to the new first vertex, and the vector to the block shrinks by
    // the same leg, so the block stays where it is. With the insertion at (0,0), a first leg of
    // (50,0) and a vector of (80,20), the new values are (50,0) and (30,20), and both pairs add up
    // to (80,20). With the 152 display the vector is kept in corrected units, hence the division
    // above.
    data.setVecToBlock(data.getVecToBlock() - shift);
    m_ptInsert += d;
  }
  KRV_BM_CHECK(removeVertexAt(static_cast<unsigned int>(vertexIndex)));
  // The additions sit one vertex further forward now.
  if (vertexIndex == 0) moveAdditionPos(-1);
}

// ---- capped sides

void KRV_CRcBMView::setCapped(int side, double length)
{
  assertWriteEnabled();
  // Any side other than 0 is the second one, so the index stays within the two entries.
  m_Capped[side ? 1 : 0] = length;
}

bool KRV_CRcBMView::isASideCapped() const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return false;
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  // A kVE_BM view looks for its grid under -1 and not under its barmark's stage.
  const int stage = m_ViewType == kVE_BM ? -1 : getSoCId();
  // Capping is hidden only when everything comes together: an original or stage view, a grid for
  // that stage, dimensions not switched off by m_WdNoDim, and the setting for schematic grids. If
  // one is missing, the lengths below decide, and the view must follow its barmark.
  const bool notSchematic = (m_ViewType != kOrig_BM && m_ViewType != kSoC_BM) ||
                            !KRV_CBMGrid::getBMGrid(stage, barMark) || m_WdNoDim ||
                            !(param && param->getBMGridOnlySchematic());
  return notSchematic && (m_Capped[0] > kEps || m_Capped[1] > kEps) && getExInFwReestablish();
}

// Both 0 without a style.
void KRV_CRcBMView::getStyleCapValues(double& supernatant, double& gap) const
{
  supernatant = gap = 0.0;
  // getRcStyle fills a null id with the default bar style, so the mesh branch is reached when the
  // id leads to no bar style.
  if (const KRV_CRcStyle* rc = getRcStyle()) {
    supernatant = rc->getCappedSupernatant();
    gap = rc->getCappedGap();
  } else if (const KRV_CMeshStyle* mesh = getMeshStyle()) {
    supernatant = mesh->getCappedSupernatant();
    gap = mesh->getCappedGap();
  }
}

// ---- bending symbols: a view of a set of bars shows those of its set

KRV_CViewObject::BendingSymbol KRV_CRcBMView::getBendingSymbol(int nr) const
{
  // The index goes into an array of two, so it is checked before anything else.
  if (nr != 0 && nr != 1) {
    krv::base::raiseAssert("this && (nr == 0 || nr == 1)", krv::reinf::kSrcBMView, __LINE__);
    return kNoSymbol;
  }
  if (!m_SetOfBarId.isNull()) {
    KRV_VUVTransactionManager trans(database());
    // The symbol of the set wins over the view's own. If the set cannot be opened, the own symbol
    // below is used.
    if (const KRV_CRcSoBView* setOfBars = getRcSoBView()) return setOfBars->getBendingSymbol(nr);
  }
  return m_BendingSymbol[nr];
}

void KRV_CRcBMView::setBendingSymbol(BendingSymbol symbol, int nr)
{
  assertWriteEnabled();
  if (!m_SetOfBarId.isNull()) {
    KRV_VUVTransactionManager trans(database());
    if (KRV_CRcSoBView* setOfBars = getRcSoBViewNc()) {
      // The change goes to the set and so shows in its other views too; the view's own symbol
      // stays as it was.
      setOfBars->setBendingSymbol(symbol, nr);
      return;
    }
  }
  // An index other than 0 or 1 is ignored here, where the getter raises an assertion.
  if (nr == 0 || nr == 1) m_BendingSymbol[nr] = symbol;
}

// ---- E1 spirals

bool KRV_CRcBMView::isE1ViewSwitchable() const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark || m_ViewType != kOrig_BM) return false;
  const int shape = barMark->getShape();
  if (shape != 12 && shape != 38) return false;
  const KRV_CSpiralData* spiral = barMark->getSpiralData();
  // Both pitches asked for have to be zero; one end with a pitch of 5 already rules the switch
  // out, as does missing spiral data.
  return spiral && std::fabs(spiral->getPitch(0)) <= kEps && std::fabs(spiral->getPitch(2)) <= kEps;
}

// The stored switch is kept but takes effect only while the view qualifies. Give the spiral a
// pitch and this returns false; take the pitch away and the earlier choice is back.
bool KRV_CRcBMView::isE1ViewToggled() const { return m_bE1ViewToggled && isE1ViewSwitchable(); }
