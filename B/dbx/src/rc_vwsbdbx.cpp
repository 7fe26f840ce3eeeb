// The single-bar view: its runtime class, construction, the links to its
// set-of-bars view and laying-line view, what it takes from them, and the
// per-drawing statics.
#include "KRV_CRcSBView.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "krvb_companion.h"
#include "rc_vwsbdbx.h"
#include "viewobjtdbx.h"
#include "rc_vwsobdbx.h"

#include "KRV_VUVTransactionManager.h"

#include "rx/rxregsvc.h"

namespace {

// The host's pseudo-constructor: an empty view to read a record into.
AcRxObject* createSBView() { return krv::reinf::makeForFiling<KRV_CRcSBView>(); }

const AcDbObjectId& nullId()
{
  // getRcStyleId returns a reference, so the null id must outlive the call.
  static const AcDbObjectId id;
  return id;
}

}  // namespace

ACRX_DEFINE_MEMBERS(KRV_CRcSBView)

void KRV_CRcSBView::rxInit() { KRV_CRcSBView::rxInit(nullptr); }

void KRV_CRcSBView::rxInit(AppNameChangeFuncPtr appNameChange)
{
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CRcSBView")) return;
  // The base class is looked up by name, so AcDbPolyline must be known to the host by now.
  // createSBView is what the host calls to get an empty view when it reads one from a drawing.
  gpDesc = newAcRxClass(L"KRV_CRcSBView", L"AcDbPolyline", 31, 81, 0, &createSBView, L"KRV_B_VODIVE_SINGLEBAR_VIEW",
                        L"DIZAZAVU_ZAR", appNameChange);
}

// The set holds bare pointers, not object ids, so an entry must not outlive its view. The
// destructor therefore calls forgetOldSpiral.
KRV_CDocData<std::set<KRV_CRcSBView*>> KRV_CRcSBView::ms_OldSpirals{std::set<KRV_CRcSBView*>()};
KRV_CDocData<int> KRV_CRcSBView::ms_RedrawOnDelete{0};

KRV_CRcSBView::KRV_CRcSBView(ViewType type, const AcGePoint3d& ptInsert, double angle, KRV_CBarMark* barMark,
                             KRV_CNBEnums::KindOfBlock kind)
    : KRV_CLayingBase(barMark, kind, type, ptInsert, angle, 0.0)
{
}

KRV_CRcSBView::~KRV_CRcSBView() { forgetOldSpiral(this); }

// Goes straight to AcDbEntity, past the polyline and the laying base in between.
Acad::ErrorStatus KRV_CRcSBView::subGetClassID(CLSID* pClsid) const { return AcDbEntity::subGetClassID(pClsid); }

// ---- the tree

const KRV_CRcSoBView* KRV_CRcSBView::getParentView() const
{
  // A view that is not linked to a set of bars has no parent, and the getters built on this one
  // then return their empty value.
  if (m_ParentId.isNull()) return nullptr;
  return krv::reinf::foundInDraw(m_DrawnParent, m_ParentId, [&] {
    return krv::reinf::readViewAs<KRV_CRcSoBView>(m_ParentId.database(), m_ParentId, true, false);
  });
}

KRV_CRcSoBView* KRV_CRcSBView::getParentViewNc()
{
  if (m_ParentId.isNull()) return nullptr;
  KRV_VUVTransactionManager trans(m_ParentId.database());
  // The Nc getters open their object for write, unlike the const ones, so they are for callers
  // that mean to change it.
  return krv::reinf::openViewAs<KRV_CRcSoBView>(trans, m_ParentId, AcDb::kForWrite, true, false);
}

const KRV_CRcSLView* KRV_CRcSBView::getRcSLView() const
{
  // The chain runs from the bar to its set of bars and on to the laying line. A missing link
  // anywhere in it gives null.
  const KRV_CRcSoBView* parent = getParentView();
  return parent ? parent->getParentView() : nullptr;
}

KRV_CRcSLView* KRV_CRcSBView::getRcSLViewNc()
{
  KRV_CRcSoBView* parent = getParentViewNc();
  return parent ? parent->getParentViewNc() : nullptr;
}

const KRV_CBarMark* KRV_CRcSBView::getBarMark() const
{
  const KRV_CRcSoBView* parent = getParentView();
  return parent ? parent->getBarMark() : nullptr;
}

KRV_CBarMark* KRV_CRcSBView::getBarMarkNc()
{
  KRV_CRcSoBView* parent = getParentViewNc();
  return parent ? parent->getBarMarkNc() : nullptr;
}

// Numbers the bar along the whole laying line by adding up the bars in the sets before its own.
// With sets of 4, 3 and 5 bars, index 2 in the third set gives 4 + 3 + 2 = 9.
int KRV_CRcSBView::getChildIndexWL() const
{
  const KRV_CRcSLView* line = getRcSLView();
  // Without a laying line the index within the set is the best there is.
  if (!line) return getChildIndex();
  int before = 0;
  for (int i = 0; i < line->getNrOfChildren(); ++i) {
    const KRV_CRcSoBView* setOfBars = line->getChildNrView(i);
    // A set that cannot be read adds nothing to the count.
    if (!setOfBars) continue;
    if (setOfBars->objectId() == m_ParentId) break;
    before += setOfBars->getNrOfChildren();
  }
  return before + getChildIndex();
}

AcGePoint3d KRV_CRcSBView::getPt4TextBlock() { return AcGePoint3d::kOrigin; }

Adesk::Boolean KRV_CRcSBView::isToDelete() const { return isErased() ? Adesk::kFalse : Adesk::kTrue; }

// ---- from the laying-line view

const AcDbObjectId& KRV_CRcSBView::getRcStyleId() const
{
  const KRV_CRcSLView* line = getRcSLView();
  return line ? line->getRcStyleId() : nullId();
}

const KRV_CRcStyle* KRV_CRcSBView::getRcStyle() const
{
  const KRV_CRcSLView* line = getRcSLView();
  return line ? line->getRcStyle() : nullptr;
}

KRV_CRcStyle* KRV_CRcSBView::getRcStyleNc()
{
  KRV_CRcSLView* line = getRcSLViewNc();
  return line ? line->getRcStyleNc() : nullptr;
}

void KRV_CRcSBView::setRcStyle(const CString& name)
{
  // The style belongs to the laying line, so a change made here reaches the line's other bars too.
  // Without a line the call does nothing.
  if (KRV_CRcSLView* line = getRcSLViewNc()) line->setRcStyle(name);
}

void KRV_CRcSBView::setRcStyleId(const AcDbObjectId& id)
{
  if (KRV_CRcSLView* line = getRcSLViewNc()) line->setRcStyleId(id);
}

int KRV_CRcSBView::getSoCId() const
{
  const KRV_CRcSLView* line = getRcSLView();
  // 0 stands for a bar without a laying line.
  return line ? line->getSoCId() : 0;
}

void KRV_CRcSBView::setSoCId(int id, int addNr)
{
  if (KRV_CRcSLView* line = getRcSLViewNc()) line->setSoCId(id, addNr);
}

const KRV_CSpiralData* KRV_CRcSBView::getSpiralData() const
{
  const KRV_CRcSLView* line = getRcSLView();
  return line ? line->getSpiralData() : nullptr;
}

// The arguments play no part: a single bar counts as many bars as its bundle holds.
double KRV_CRcSBView::getRealNumberOfBars(int, int, const CString&, int) const { return m_Nr4BarBundles; }

// ---- own data

void KRV_CRcSBView::setDrawS1Line(int draw)
{
  // Must come before the change, since this is where the host records the old state for undo.
  assertWriteEnabled();
  m_DrawS1Line = draw;
}

void KRV_CRcSBView::setNr4BarBundles(Adesk::Int16 count)
{
  assertWriteEnabled();
  m_Nr4BarBundles = count;
}

int KRV_CRcSBView::getRedrawOnDelete() { return ms_RedrawOnDelete.get(nullptr); }

// get returns a reference to the drawing's own value, so the assignment changes what
// getRedrawOnDelete reads later.
void KRV_CRcSBView::setRedrawOnDelete(int redraw) { ms_RedrawOnDelete.get(nullptr) = redraw; }
