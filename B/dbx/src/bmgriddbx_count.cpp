// The number of cells of a barmark grid, counted from the position managers
// of the working drawing, and the directions of grids read without them.
#include "KRV_CBMGrid.h"

#include "KRV_CBarMark.h"
#include "KRV_CMeshBarBase.h"
#include "krvb_rcutils.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

int getNrOfExtracts(KRV_CBMGrid::GRID_TYPE type, int stage)
{
  if (type == KRV_CBMGrid::kGridRC) {
    if (stage < 0)
      return static_cast<int>(krv_RcEnginePM()->positions().size() + krv_getNSPM()->positions().size());
    // The barmarks with a view or children of the stage, and one cell for
    // the set-list views of the stage, are counted here once the views are
    // part of the module; until then no position can hold one.
    return 0;
  }
  // Barmarks cut from meshes; placed meshes never count. The first object
  // of a position stands for it.
  int cells = 0;
  for (const auto& position : krv_getPM()->positions()) {
    const KRV_CMeshBarBase* first = *position.second.begin();
    // Of a stage, only barmarks with a stage view of it count once the views
    // are part of the module.
    if (first->isExtract() && stage < 0) ++cells;
  }
  return cells;
}

void KRV_CBMGrid::calculateGridsWithoutDirs()
{
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  std::set<KRV_CBMGrid*>& waiting = getGridsWithoutCalculatedDirs();
  for (KRV_CBMGrid* grid : waiting) {
    if (!isLive(grid)) continue;
    // The first barmark view of the grid's stage gives the directions here
    // once the views are part of the module; without one the table follows
    // the UCS.
    grid->setXYDir(db->ucsxdir(), db->ucsydir());
  }
  waiting.clear();
}
