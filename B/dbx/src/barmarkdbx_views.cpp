// The barmark's bending-shape views: adding them, finding the original view
// and the views of a stage, collecting them and resetting their bar-end
// dimensions.
#include "KRV_CBarMark.h"
#include "KRV_CAcMeshField.h"
#include "KRV_CBMGrid.h"
#include "KRV_CPolyChangerAcad.h"
#include "KRV_CRcBMView.h"
#include "barmarkdbx.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "dbextents.h"

namespace {

using VO = KRV_CViewObject;

// Two view types count as the original, so getBMOrig may hand back a kVE_BM view if it comes
// before the kOrig_BM one in the list.
bool isOrigType(VO::ViewType type) { return type == VO::kOrig_BM || type == VO::kVE_BM; }

bool isSoCType(VO::ViewType type) { return type == VO::kSoC_BM || type == VO::kVE_BMSoC; }

// The first view, in list order, that `take` accepts; opened by `open`.
template <class Barmark, class Open, class Take>
auto firstView(Barmark& barMark, Open open, Take take) -> decltype(open(0))
{
  const AcArray<AcDbObjectId>& ids = barMark.getViewIds();
  for (int i = 0; i < ids.length(); ++i) {
    // Invalid ids keep their place in the list and are skipped here, so the index passed to `open`
    // is still the position in getViewIds().
    if (!ids[i].isValid()) continue;
    auto view = open(i);
    // A view that cannot be opened is passed over like one that `take` rejects, and the search
    // goes on with the next id.
    if (view && take(*view)) return view;
  }
  return nullptr;
}

}  // namespace

// Links a view to this barmark from both sides: the view gets the barmark's id and the list gets
// the view's id. Returns the new length of the list, so the added view sits at the result minus
// one. The list is not searched first; a view passed twice is listed twice.
int KRV_CBarMark::addViewDBX(KRV_CRcBMView* pRcBMView)
{
  KRV_VUVTransactionManager pTrans(database());
  // The two opens for write come before the assertWriteEnabled calls that rely on them. Their
  // results are only tested for null; the changes go through `this` and pRcBMView.
  KRV_CRcBase* self = krvGetObject<KRV_CRcBase>(pTrans, objectId(), AcDb::kForWrite, true);
  if (!self)
    krv::base::raiseAssert("krvGetObject<KRV_CRcBase>(pTrans, objectId(), AcDb::kForWrite, Adesk::kTrue )",
                           krv::reinf::kSrcBarMark, __LINE__);
  assertWriteEnabled();
  KRV_CRcBMView* view = krvGetObject<KRV_CRcBMView>(pTrans, pRcBMView->objectId(), AcDb::kForWrite, true);
  if (!view)
    krv::base::raiseAssert(
        "krvGetObject<KRV_CRcBMView>(pTrans, pRcBMView->objectId(), AcDb::kForWrite, Adesk::kTrue )",
        krv::reinf::kSrcBarMark, __LINE__);
  pRcBMView->assertWriteEnabled();
  pRcBMView->setBarMarkId(objectId());
  m_ViewIdList.append(pRcBMView->objectId());
  return m_ViewIdList.length();
}

const KRV_CRcBMView* KRV_CBarMark::getBMOrig() const
{
  return firstView(
      *this, [this](int i) { return getViewNr(i); },
      [](const KRV_CRcBMView& view) { return isOrigType(view.getViewType()); });
}

KRV_CRcBMView* KRV_CBarMark::getBMOrig() { return getBMOrigNc(); }

KRV_CRcBMView* KRV_CBarMark::getBMOrigNc()
{
  return firstView(
      *this, [this](int i) { return getViewNrNc(i); },
      [](const KRV_CRcBMView& view) { return isOrigType(view.getViewType()); });
}

const KRV_CRcBMView* KRV_CBarMark::getBMSoC(int stage) const
{
  // Both tests must hold: for stage 2, a stage view of stage 1 is passed over, and so is a view of
  // stage 2 that has another type.
  return firstView(
      *this, [this](int i) { return getViewNr(i); },
      [stage](const KRV_CRcBMView& view) { return view.getSoCId() == stage && isSoCType(view.getViewType()); });
}

KRV_CRcBMView* KRV_CBarMark::getBMSoC(int stage) { return getBMSoCNc(stage); }

KRV_CRcBMView* KRV_CBarMark::getBMSoCNc(int stage)
{
  return firstView(
      *this, [this](int i) { return getViewNrNc(i); },
      [stage](const KRV_CRcBMView& view) { return view.getSoCId() == stage && isSoCType(view.getViewType()); });
}

void KRV_CBarMark::getAllBV1SB(std::set<const KRV_CViewObject*>& out) const
{
  KRV_CRcBase::getAllBV1SB(out);
  for (int i = 0; i < getNrOfViews(); ++i)
    if (const KRV_CRcBMView* view = getViewNr(i)) out.insert(view);
}

// Adds the formwork views that lie in the extents to whatever the base class has collected;
// original, copy and stage views are left out.
void KRV_CBarMark::barsInExtents(std::vector<KRV_CViewObject*>& out, const AcDbExtents& ext) const
{
  KRV_CRcBase::barsInExtents(out, ext);
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ViewIdList) {
    if (id.isNull()) continue;
    KRV_CRcBMView* view = krvGetObject<KRV_CRcBMView>(trans, id, AcDb::kForRead, true);
    if (view && view->getViewType() == VO::kFormwork_BM && view->isInExtents(ext)) out.push_back(view);
  }
}

void KRV_CBarMark::resetBarEndDimensioning(bool atStart)
{
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ViewIdList) {
    if (!id.isValid()) continue;
    KRV_CRcBMView* view = krvGetObject<KRV_CRcBMView>(trans, id, AcDb::kForWrite, false);
    if (!view) continue;
    view->assertWriteEnabled();
    KRV_CDimSpec& spec = atStart ? view->barEndDimSpec().dimSpecStart() : view->barEndDimSpec().dimSpecEnd();
    // The offset is reset and the angle below is set anew; the default text point is computed with
    // it but not used.
    spec.resetOffset();
    AcGePoint3d point;
    double angle = 0.0;
    if (atStart)
      m_BarEndDef.getDefaultTextValues(true, KRV_CPolyAccessorFrontAcad(*view), point, angle);
    else
      m_BarEndDef.getDefaultTextValues(false, KRV_CPolyAccessorBackAcad(*view), point, angle);
    spec.rotationAngle(angle);
  }
}

// Moves the views of `other` to this barmark and then erases `other`. An original view does not
// stay an original: it is erased when flag is non-zero or a grid without stage exists, otherwise
// it is retyped and moved. During undo or redo nothing is done.
void KRV_CBarMark::getAllViewsFrom(KRV_CBarMark* other, int flag)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  KRV_VUVTransactionManager trans(database());
  // Both barmarks are opened for write before anything changes, because both view lists are
  // modified and `other` is erased.
  for (const AcDbObjectId& id : {objectId(), other->objectId()}) {
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus stat = trans->getObject(object, id, AcDb::kForWrite, false, true);
    if (stat != Acad::eOk) krv::base::statusCheck(stat, krv::reinf::kSrcBarMark, __LINE__);
  }
  assertWriteEnabled();
  other->assertWriteEnabled();
  if (m_Label != other->m_Label) KRV_CAcMeshField::addLabel2Change({m_Label, other->m_Label});

  const KRV_CBMGrid* grid = isAStirrup() ? KRV_CBMGrid::getBMGridSM(-1) : KRV_CBMGrid::getBMGridRC(-1);
  // Runs from the last view to the first, so the moved views end up in reverse order: a, b, c of
  // `other` are appended here as c, b, a.
  for (int i = other->getNrOfViews() - 1; i >= 0; --i) {
    KRV_CRcBMView* view = other->getViewNrNc(i);
    if (!view) continue;
    // Only kOrig_BM is treated here; a kVE_BM view moves over with its type unchanged.
    if (view->getViewType() == VO::kOrig_BM) {
      if (flag != 0 || grid) {
        view->setViewType(VO::kFormwork_BM);
        view->erase();
        continue;
      }
      view->setViewType(isAStirrup() ? VO::kFormwork_BM : VO::kCopy_BM);
    }
    addViewDBX(view);
  }
  // The moved views now name this barmark as theirs, so `other` must give up their ids before it
  // is erased.
  other->m_ViewIdList.setLogicalLength(0);
  if (other->erase() == Acad::eCannotBeErasedByCaller) addCollected4Redraw(other);
}
