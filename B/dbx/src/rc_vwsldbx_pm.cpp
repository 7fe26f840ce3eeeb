// The numbering of laying-line views without barmark in their own position
// manager, and the per-drawing lists the views fill for later passes.
#include "KRV_CRcSLView.h"

#include "KRV_CAssvBars.h"
#include "KRV_CBMGrid.h"
#include "KRV_CBarMark.h"
#include "KRV_CPM.h"
#include "krvb_resources.h"
#include "rc_vwsldbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbhostapp.h"

namespace {

bool inWorkingDatabase(const KRV_CRcSLView* view)
{
  // The test for a null database also keeps a view outside a drawing from matching when there is
  // no working database.
  return view && view->database() && view->database() == acdbHostApplicationServices()->workingDatabase();
}

// The grid goes into the barmarks' redraw set of the working drawing and,
// outside undo and redo, is marked modified so that the host redraws it.
void markGridForRedraw(KRV_CBMGrid* grid)
{
  // This happens before the undo test, so the grid is in the set during undo and redo as well.
  KRV_CBarMark::getGridsToBeRedrawn().insert(grid);
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (grid->isRedrawMarked()) return;  // marked and not drawn since
  KRV_VUVTransactionManager trans(acdbHostApplicationServices()->workingDatabase());
  AcDbObject* opened = nullptr;
  const Acad::ErrorStatus es = trans.getObject(opened, grid->objectId(), AcDb::kForWrite, false, false);
  KRV_SL_CHECK(es);
  if (es != Acad::eOk || !opened) return;
  opened->assertWriteEnabled();
  static_cast<AcDbEntity*>(opened)->recordGraphicsModified(true);
  // Set after the grid was really opened and marked. If opening fails the flag stays off, and the
  // next call tries again.
  grid->setRedrawMarked(true);
}

}  // namespace

// ---- position manager

bool KRV_CRcSLView::posSort(const CString& a, const CString& b) { return KRV_CBarMark::posSort(a, b); }
// Order and label comparison follow the barmarks, while the first and next label below come from
// KRV_CAssvBars.
krv::reinf::LabelOrder KRV_CRcSLView::labelOrder() { return KRV_CBarMark::labelOrder(); }

CString KRV_CRcSLView::firstPos() { return KRV_CAssvBars::firstPos(); }

CString KRV_CRcSLView::nextPos(const CString& label) { return KRV_CAssvBars::nextPos(label); }

void KRV_CRcSLView::newGreatest() { KRV_CBarMark::newGreatest(); }

void KRV_CRcSLView::newTopLabel() {}

CString KRV_CRcSLView::msg4Empty()
{
  return krv_loadResString(krv::reinf::kIdsNoLayingsWithoutBarmark,
                           L"Momentan befinden sich keine Verlegungen ohne zugewiesenen Auszug in der Zeichnung");
}

// A change touches up to two grids: the one under -1 and the one of the view's own stage. A
// negative stage has no second grid, and a grid that does not exist is skipped.
void KRV_CRcSLView::objectAddedToPM(const KRV_CRcSLView* view)
{
  if (!view) return;
  if (KRV_CBMGrid* all = KRV_CBMGrid::getBMGridRC(-1)) markGridForRedraw(all);
  const int stage = view->getSoCId();
  if (stage >= 0)
    if (KRV_CBMGrid* grid = KRV_CBMGrid::getBMGridRC(stage)) markGridForRedraw(grid);
}

// Removing a view makes the same two grids out of date as adding one, so the work is shared.
void KRV_CRcSLView::objectDeletedFromPM(const KRV_CRcSLView* view) { objectAddedToPM(view); }

// Puts a view into the manager if it has a label, has no parent, is not yet listed and is not part
// of a block. The result is 1 in every case, so it does not tell whether the view was added.
int KRV_CRcSLView::correctPM()
{
  if (m_Label.IsEmpty() || !m_ParentId.isNull()) return 1;
  KRV_CPM<KRV_CRcSLView>* manager = KRV_CPM<KRV_CRcSLView>::instance(database());
  if (manager->contains(this)) return 1;
  if (calcKindOfBlock() != KRV_CNBEnums::kNoBlock) return 1;
  manager->add(this);
  return 1;
}

void KRV_CRcSLView::destroyPM()
{
  KRV_CPM<KRV_CRcSLView>::instance(nullptr);
  // Has to be a reference: with a copy, ms_PMMDI would keep pointing at the deleted manager.
  KRV_CPM<KRV_CRcSLView>*& slot = KRV_CPM<KRV_CRcSLView>::ms_PMMDI.get(nullptr);
  KRV_CPM<KRV_CRcSLView>* manager = slot;
  // Emptied before the delete, so code that runs during the destruction finds null in the slot and
  // not a half-destroyed manager.
  slot = nullptr;
  delete manager;
}

// ---- per-drawing lists

void KRV_CRcSLView::addCollected4Redraw(const KRV_CRcSLView* view)
{
  if (!inWorkingDatabase(view)) return;
  // Views with another kind of block are left out without notice.
  if (view->kindOfBlock() == KRV_CNBEnums::kNoBlock || view->kindOfBlock() == KRV_CNBEnums::kStdBlock)
    ms_Collected4Redraw.get(nullptr).insert(const_cast<KRV_CRcSLView*>(view));
}

// The list stores the bare pointer and does not own the view. Adding a view twice has no effect,
// because it is a set.
void KRV_CRcSLView::addConvertS2ToS1(const KRV_CRcSLView* view)
{
  if (inWorkingDatabase(view)) ms_ConvertS2ToS1.get(nullptr).insert(const_cast<KRV_CRcSLView*>(view));
}

void KRV_CRcSLView::addCalcDistTo1stBar(const KRV_CRcSLView* view)
{
  if (!inWorkingDatabase(view)) return;
  // Views of the four laying types named here are collected; for others the call does nothing.
  switch (view->m_LayingType) {
  case KRV_CRcEnums::kLT_BV1:
  case KRV_CRcEnums::kLT_BV2:
  case KRV_CRcEnums::kLT_Harp:
  case KRV_CRcEnums::kCutLin:
    ms_CalcDistTo1stBar.get(nullptr).insert(const_cast<KRV_CRcSLView*>(view));
    break;
  default: break;
  }
}

// The clear functions drop the pointers and leave the views themselves alone.
void KRV_CRcSLView::clearCollected4Redraw() { ms_Collected4Redraw.get(nullptr).clear(); }
void KRV_CRcSLView::clearConvertS2ToS1() { ms_ConvertS2ToS1.get(nullptr).clear(); }
void KRV_CRcSLView::clearCalcDistTo1stBar() { ms_CalcDistTo1stBar.get(nullptr).clear(); }

// These return the live sets, not copies. Clearing or adding while a caller walks through one
// changes what it is walking through.
const std::set<KRV_CRcSLView*>& KRV_CRcSLView::getCollected4Redraw() { return ms_Collected4Redraw.get(nullptr); }
const std::set<KRV_CRcSLView*>& KRV_CRcSLView::getConvertS2ToS1() { return ms_ConvertS2ToS1.get(nullptr); }
const std::set<KRV_CRcSLView*>& KRV_CRcSLView::getCalcDistTo1stBar() { return ms_CalcDistTo1stBar.get(nullptr); }

// Nothing is drawn here. The view is just queued, under the conditions of addCollected4Redraw, and
// the argument is ignored.
void KRV_CRcSLView::completeRedraw(int) { addCollected4Redraw(this); }
