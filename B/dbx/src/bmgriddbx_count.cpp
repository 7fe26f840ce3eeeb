// The number of cells of a barmark grid, counted from the position managers
// of the working drawing, and the directions of grids read without them.
#include "KRV_CBMGrid.h"

#include "KRV_CBarMark.h"
#include "KRV_CMeshBarBase.h"
#include "KRV_CPM.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSLView.h"
#include "krvb_rcutils.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

namespace {

// The object that stands for a position: the first of its set; null for
// a position left without objects.
template <class Objects>
typename Objects::value_type firstOf(const Objects& objects)
{
  return objects.empty() ? nullptr : *objects.begin();
}

// The barmark cut from a mesh that stands for a position of the mesh
// manager; null for placed meshes.
const KRV_CBarMark* meshBarMark(const KRV_CMeshBarBase* first)
{
  return first && first->isExtract() ? dynamic_cast<const KRV_CBarMark*>(first) : nullptr;
}

// Whether one of the barmark's views is the stage view of that stage; of
// meshes only the plain stage views count.
bool hasStageView(const KRV_CBarMark& barMark, int stage)
{
  for (int i = 0; i < barMark.getNrOfViews(); ++i) {
    if (!barMark.getViewIds()[i].isValid()) continue;
    const KRV_CRcBMView* view = barMark.getViewNr(i);
    if (view && view->getViewType() == KRV_CViewObject::kSoC_BM && view->getSoCId() == stage) return true;
  }
  return false;
}

int countBarMarkCells(int stage)
{
  int cells = 0;
  for (const auto& position : krv_RcEnginePM()->positions()) {
    const KRV_CBarMark* barMark = firstOf(position.second);
    if (barMark && (barMark->getBMSoC(stage) || barMark->existChild4SoC(stage))) ++cells;
  }
  // The set lists of the stage share one cell.
  for (const auto& position : krv_getNSPM()->positions()) {
    const KRV_CRcSLView* view = firstOf(position.second);
    if (view && view->getSoCId() == stage) return cells + 1;
  }
  return cells;
}

int countMeshCells(int stage)
{
  int cells = 0;
  for (const auto& position : krv_getPM()->positions()) {
    const KRV_CBarMark* barMark = meshBarMark(firstOf(position.second));
    if (barMark && (stage < 0 || hasStageView(*barMark, stage))) ++cells;
  }
  return cells;
}

// The view whose angle the grid's table takes: the stage view of the first
// barmark that has one, or for no stage the first original view.
template <class Positions, class BarMarkOf>
const KRV_CRcBMView* firstBarMarkView(const Positions& positions, BarMarkOf barMarkOf, int stage)
{
  for (const auto& position : positions) {
    const KRV_CBarMark* barMark = barMarkOf(firstOf(position.second));
    if (!barMark) continue;
    const KRV_CRcBMView* view = stage >= 0 ? barMark->getBMSoC(stage) : barMark->getBMOrig();
    if (view) return view;
  }
  return nullptr;
}

const KRV_CRcBMView* directionView(KRV_CBMGrid::GRID_TYPE type, int stage)
{
  if (type == KRV_CBMGrid::kGridRC)
    return firstBarMarkView(
        krv_RcEnginePM()->positions(), [](const KRV_CBarMark* barMark) { return barMark; }, stage);
  return firstBarMarkView(krv_getPM()->positions(), meshBarMark, stage);
}

}  // namespace

int getNrOfExtracts(KRV_CBMGrid::GRID_TYPE type, int stage)
{
  if (type == KRV_CBMGrid::kGridRC) {
    if (stage < 0)
      return static_cast<int>(krv_RcEnginePM()->positions().size() + krv_getNSPM()->positions().size());
    return countBarMarkCells(stage);
  }
  return countMeshCells(stage);
}

void KRV_CBMGrid::calculateGridsWithoutDirs()
{
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  std::set<KRV_CBMGrid*>& waiting = getGridsWithoutCalculatedDirs();
  for (KRV_CBMGrid* grid : waiting) {
    if (!isLive(grid)) continue;
    if (const KRV_CRcBMView* view = directionView(grid->m_GridType, grid->m_SoCId)) {
      const AcGeVector3d normal = view->normal();
      grid->setXYDir(AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(view->getAngle(), normal),
                     AcGeVector3d(AcGeVector3d::kYAxis).rotateBy(view->getAngle(), normal));
    } else {
      grid->setXYDir(db->ucsxdir(), db->ucsydir());
    }
  }
  waiting.clear();
}
