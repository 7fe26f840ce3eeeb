// The number of cells of a barmark grid, counted from the position managers
// of the working drawing, and the directions of grids read without them.
#include "KRV_CBMGrid.h"

#include "krvb_rcutils.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

int getNrOfExtracts(KRV_CBMGrid::GRID_TYPE type, int stage)
{
  if (type == KRV_CBMGrid::kGridRC && stage < 0)
    return static_cast<int>(krv_RcEnginePM()->positions().size() + krv_getNSPM()->positions().size());
  // Stage views of barmarks, children of a stage, set-list views of a stage
  // and barmarks cut from meshes are counted here once barmarks and their
  // views are part of the module; until then no position can hold one.
  return 0;
}

void KRV_CBMGrid::calculateGridsWithoutDirs()
{
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  std::set<KRV_CBMGrid*>& waiting = getGridsWithoutCalculatedDirs();
  for (KRV_CBMGrid* grid : waiting) {
    // The first barmark view of the grid's stage gives the directions here
    // once barmarks and their views are part of the module; without one
    // the table follows the UCS.
    grid->setXYDir(db->ucsxdir(), db->ucsydir());
  }
  waiting.clear();
}
