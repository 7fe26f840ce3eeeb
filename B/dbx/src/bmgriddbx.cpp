// The barmark grid: class registration, construction, the per-drawing
// registries, the cell layout and the consistency check.
#include "KRV_CBMGrid.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "bmgriddbx.h"
#include "krvb_checkrunning.h"
#include "krvb_globals.h"
#include "krvb_layoutblock.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_dbhelpers.h"
#include "krvdrawhelpers.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbviewport.h"

#include <algorithm>
#include <cmath>

using krv::base::raiseAssert;
using krv::reinf::kSrcBMGrid;

ACRX_DXF_DEFINE_MEMBERS(KRV_CBMGrid, AcDbEntity, 31, 81, 0, KRV_B_BARMARK_GRID, DIZAZAVU_ZAR)

KRV_CDocData<KRV_CBMGrid::GridMap> KRV_CBMGrid::ms_BMGridRCMDI{KRV_CBMGrid::GridMap()};
// One registry for each grid type and drawing, keyed by stage; stage -1 stands for the grid
// without a stage. The entries are plain pointers and can outlive their grid, so read them through
// getters that test isLive.
KRV_CDocData<KRV_CBMGrid::GridMap> KRV_CBMGrid::ms_BMGridSMMDI{KRV_CBMGrid::GridMap()};
// Grids that still wait for their axes; calculateGridsWithoutDirs sets them and empties the set.
KRV_CDocData<std::set<KRV_CBMGrid*>> KRV_CBMGrid::ms_GridsWithoutCalculatedDirs{std::set<KRV_CBMGrid*>()};
double KRV_CBMGrid::ms_VPCorrect = 1.0;
KRV_CBMGrid2ARX* KRV_CBMGrid::ms_pProtExt = nullptr;
KRV_CBMGridContextMenu* KRV_CBMGrid::ms_pBMGridContextMenu = nullptr;

namespace {

// Set while a grid check runs; checks started meanwhile return.
bool g_checkRunning = false;

// Takes the vector by value because normalize() works in place; the caller's vector stays as it
// was.
AcGeVector3d normalised(AcGeVector3d v) { return v.normalize(); }

// Every grid in memory. The registries and the waiting set hold plain
// pointers; an entry whose grid has been deleted is found here and dropped
// before anything reads through it. Never destroyed: grids may go after
// the module's statics.
std::set<const KRV_CBMGrid*>& liveGrids()
{
  static auto* grids = new std::set<const KRV_CBMGrid*>();
  return *grids;
}

// The x and y axes the table takes in a layout viewport: those of the
// paper-to-model transform of the viewport. False for a null id or an
// object that is no viewport.
bool viewportAxes(const AcDbObjectId& viewportId, AcGeVector3d& xDir, AcGeVector3d& yDir)
{
  if (viewportId.isNull() || !viewportId.database()) return false;
  KRV_VUVTransactionManager trans(viewportId.database());
  const AcDbViewport* viewport = krvGetObject<AcDbViewport>(trans, viewportId, AcDb::kForRead);
  if (!viewport) return false;
  AcGeMatrix3d toPaper;
  modelspace2paperspace(viewport, toPaper);
  AcGePoint3d origin;
  AcGeVector3d zDir;
  // Only the two axes are of use to the caller, so origin and z axis are dropped. The axes need
  // not have length one here, since setXYDir normalises them.
  toPaper.inverse().getCoordSystem(origin, xDir, yDir, zDir);
  return true;
}

}  // namespace

// Builds a grid in one of two ways. With doRegister set it takes the registry slot of its type and
// stage, replacing the pointer held there, and chooses its cells per row from the position
// managers. Otherwise it stays out of the registry and only finds out whether it lies in a block.
KRV_CBMGrid::KRV_CBMGrid(GRID_TYPE type, int stage, const AcGePoint3d& insert, int doRegister,
                         const AcDbObjectId& viewportId)
    : m_PtInsert(insert),
      m_GridType(type),
      m_SoCId(stage),
      m_vecToBlock(krv::reinf::kUnsetValue, krv::reinf::kUnsetValue, krv::reinf::kUnsetValue),
      m_BMGridCell(KRV_CRcParam::instance(nullptr)->getBMGridCell())
{
  // Must be done for each new grid: the registry getters treat a pointer that is missing from this
  // set as deleted and null its entry.
  liveGrids().insert(this);
  AcGeVector3d xDir, yDir;
  if (!viewportAxes(viewportId, xDir, yDir)) {
    // Without a usable viewport the table follows the UCS of the working drawing, or the world
    // axes when there is no working drawing.
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    xDir = db ? db->ucsxdir() : AcGeVector3d::kXAxis;
    yDir = db ? db->ucsydir() : AcGeVector3d::kYAxis;
  }
  setXYDir(xDir, yDir);

  if (doRegister) {
    registryOf(m_GridType)[m_SoCId] = this;
    const int cells = getNrOfExtracts(m_GridType, m_SoCId);
    // Aims at a table about as wide as it is high, but at least three cells wide: 10 cells have a
    // root of 3.16 and give 4 per row, while 4 cells give 2, which is raised to 3.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cells))));
    m_NrInOneRow = static_cast<Adesk::Int16>(std::max(3, perRow));
  } else {
    calcIsInABlock();
  }
}

// Leaves only the live set. Pointers to this grid in the registries and the waiting set stay
// behind until a reader finds them dead.
KRV_CBMGrid::~KRV_CBMGrid() { liveGrids().erase(this); }

// Looks up the address alone and never reads through it, so it may be asked about a grid that is
// already deleted.
bool KRV_CBMGrid::isLive(const KRV_CBMGrid* grid) { return liveGrids().count(grid) != 0; }

void KRV_CBMGrid::setXYDir(const AcGeVector3d& xDir, const AcGeVector3d& yDir)
{
  m_XDir = normalised(xDir);
  m_YDir = normalised(yDir);
}

int KRV_CBMGrid::calcIsInABlock()
{
  const wchar_t* owner = krv_BlockTable(this);
  // Without an owner name the stored value is kept and returned; a layout block counts as not
  // being in a block.
  if (owner) m_IsInABlock = krv::reinf::isLayoutBlockName(owner) ? 0 : 1;
  return m_IsInABlock;
}

// Gives the full rows and the cells left over in a last, partly filled row: 11 cells at 4 per row
// give rows 2 and rest 3. An empty grid is laid out as one cell. With -1 cells per row the
// division turns negative: 5 cells give rows -5 and rest 0.
void KRV_CBMGrid::getNrOfExtents(int& rows, int& rest) const
{
  int cells = getNrOfExtracts(m_GridType, m_SoCId);
  if (cells == 0) cells = 1;
  rows = cells / cellsPerRow();
  rest = cells % cellsPerRow();
}

// A cell count per row read from a damaged record (0 or below -1) lays the
// cells out as though every row held one, so that nothing divides by 0.
int KRV_CBMGrid::cellsPerRow() const { return m_NrInOneRow == 0 || m_NrInOneRow < -1 ? 1 : m_NrInOneRow; }

// Cells are numbered from 0, left to right and then downwards from the insertion point; corners[0]
// is the lower left and corners[1] the upper right. At 4 per row, cell 5 is column 1, row 1, so
// its lower left lies one cell width right and two cell heights below. With -1 per row the column
// is always 0 and the cells stack upwards instead. The offsets do not take m_XDir and m_YDir into
// account.
void KRV_CBMGrid::getCoordinatesCellNr(int cell, AcGePoint3d corners[2]) const
{
  const int perRow = cellsPerRow();
  const int column = cell % perRow;
  const int row = cell / perRow;
  corners[0] = m_PtInsert + AcGeVector3d(column * m_BMGridCell.x, -(row + 1) * m_BMGridCell.y, 0.0);
  corners[1] = corners[0] + AcGeVector3d(m_BMGridCell.x, m_BMGridCell.y, 0.0);
}

// Works only with DebugCheckActive set and outside undo and redo. It is stricter than cellsPerRow:
// a count of 0 is reported here, though the layout would treat it as 1.
void KRV_CBMGrid::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (g_checkRunning) return;
  const krv::reinf::CheckRunning running(g_checkRunning);
  if (!(m_NrInOneRow >= 1 || m_NrInOneRow == -1))
    raiseAssert("m_NrInOneRow >= 1 || m_NrInOneRow == -1", kSrcBMGrid, __LINE__);
  if (!(m_GridType == kGridRC || m_GridType == kGridSM))
    raiseAssert("m_GridType == kGridRC || m_GridType == kGridSM", kSrcBMGrid, __LINE__);
  if (!(m_BMGridCell.x > 0. && m_BMGridCell.y > 0.))
    raiseAssert("m_BMGridCell.x > 0. && m_BMGridCell.y > 0.", kSrcBMGrid, __LINE__);
}

// ---- registries

KRV_CBMGrid::GridMap& KRV_CBMGrid::registryOf(GRID_TYPE type)
{
  return type == kGridSM ? ms_BMGridSMMDI.get() : ms_BMGridRCMDI.get();
}

// Returns the registered grid, or null if it is deleted or erased. The entry is held by reference,
// so a dead pointer is cleared in the registry too. isLive has to be asked first, because isErased
// reads through the pointer.
KRV_CBMGrid* KRV_CBMGrid::liveEntry(GridMap& registry, int stage)
{
  KRV_CBMGrid*& entry = registry[stage];
  if (entry && (!isLive(entry) || entry->isErased())) entry = nullptr;
  return entry;
}

KRV_CBMGrid* KRV_CBMGrid::openForWrite(KRV_CBMGrid* grid)
{
  // A grid without an object id cannot be opened through a transaction. The Nc getters therefore
  // return null for it, while the plain getters still return the pointer.
  if (!grid || grid->objectId().isNull()) return nullptr;
  KRV_VUVTransactionManager trans(nullptr);
  return krvGetObject<KRV_CBMGrid>(trans, grid->objectId(), AcDb::kForWrite);
}

KRV_CBMGrid* KRV_CBMGrid::getBMGridRC(int stage) { return liveEntry(ms_BMGridRCMDI.get(), stage); }
KRV_CBMGrid* KRV_CBMGrid::getBMGridSM(int stage) { return liveEntry(ms_BMGridSMMDI.get(), stage); }
KRV_CBMGrid* KRV_CBMGrid::getBMGridRCNc(int stage) { return openForWrite(getBMGridRC(stage)); }
KRV_CBMGrid* KRV_CBMGrid::getBMGridSMNc(int stage) { return openForWrite(getBMGridSM(stage)); }
KRV_CBMGrid* KRV_CBMGrid::getBMGrid(int stage, const KRV_CBarMark* barMark)
{
  if (!barMark) return nullptr;
  KRV_CBMGrid*& entry = (barMark->isAStirrup() ? ms_BMGridSMMDI.get() : ms_BMGridRCMDI.get())[stage];
  // Unlike liveEntry, this drops only deleted grids; an erased one is still returned, so callers
  // that mind must test isErased themselves.
  if (entry && !isLive(entry)) entry = nullptr;
  return entry;
}

KRV_CBMGrid* KRV_CBMGrid::getBMGrid(const KRV_CRcBMView* view)
{
  const KRV_CBarMark* barMark = view ? view->getBarMark() : nullptr;
  if (!barMark) return nullptr;
  // A kVE_BM view belongs to the grid without a stage, whatever its own stage id says; other views
  // look under their stage.
  return getBMGrid(view->getViewType() == KRV_CViewObject::kVE_BM ? -1 : view->getSoCId(), barMark);
}

// Stores the pointer unchecked over the former entry; passing null clears the stage.
void KRV_CBMGrid::setBMGridRC(int stage, KRV_CBMGrid* grid) { ms_BMGridRCMDI.get()[stage] = grid; }
void KRV_CBMGrid::setBMGridSM(int stage, KRV_CBMGrid* grid) { ms_BMGridSMMDI.get()[stage] = grid; }
const KRV_CBMGrid::GridMap& KRV_CBMGrid::getAllBMGridsRC() { return ms_BMGridRCMDI.get(); }
KRV_CBMGrid::GridMap& KRV_CBMGrid::getAllBMGridsRCNc() { return ms_BMGridRCMDI.get(); }
const KRV_CBMGrid::GridMap& KRV_CBMGrid::getAllBMGridsSM() { return ms_BMGridSMMDI.get(); }
KRV_CBMGrid::GridMap& KRV_CBMGrid::getAllBMGridsSMNc() { return ms_BMGridSMMDI.get(); }
std::set<KRV_CBMGrid*>& KRV_CBMGrid::getGridsWithoutCalculatedDirs() { return ms_GridsWithoutCalculatedDirs.get(); }

// ---- module-wide values

KRV_CBMGrid2ARX* KRV_CBMGrid::getProtExt() { return ms_pProtExt; }
void KRV_CBMGrid::setProtExt(KRV_CBMGrid2ARX* ext) { ms_pProtExt = ext; }
KRV_CBMGridContextMenu* KRV_CBMGrid::getContextMenu() { return ms_pBMGridContextMenu; }
void KRV_CBMGrid::setContextMenu(KRV_CBMGridContextMenu* menu) { ms_pBMGridContextMenu = menu; }
double KRV_CBMGrid::getVPCorrect() { return ms_VPCorrect; }
void KRV_CBMGrid::setVPCorrect(double correction) { ms_VPCorrect = correction; }
