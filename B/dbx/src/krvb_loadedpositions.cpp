#include "krvb_loadedpositions.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBMGrid.h"
#include "KRV_CBarMark.h"
#include "KRV_CRcSLView.h"
#include "krvb_layoutentities.h"

#include "krv_basecheck.h"

#include "db/dbhostapp.h"

namespace {

bool g_enterReported = false;

void registerGrid(KRV_CBMGrid& grid)
{
  const int stage = grid.getSoCId();
  if (grid.getGridType() == KRV_CBMGrid::kGridSM) {
    if (!KRV_CBMGrid::getBMGridSM(stage)) KRV_CBMGrid::setBMGridSM(stage, &grid);
  } else if (!KRV_CBMGrid::getBMGridRC(stage)) {
    KRV_CBMGrid::setBMGridRC(stage, &grid);
  }
}

}  // namespace

void krv::reinf::enterLoadedPositions()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const std::vector<const AcRxClass*> classes = {KRV_CBarMark::desc(), KRV_CRcSLView::desc(),
                                                 KRV_CAcMeshField::desc(), KRV_CBMGrid::desc()};
  // What the draws of these objects register, in the order model space and
  // layouts draw them.
  forEachInLayouts(db, classes, [](AcDbEntity& entity) {
    try {
      if (auto* barMark = KRV_CBarMark::cast(&entity)) {
        if (barMark->getNrOfViews() > 0) barMark->correctPM(1);
      } else if (auto* line = KRV_CRcSLView::cast(&entity)) {
        line->correctPM();
      } else if (auto* field = KRV_CAcMeshField::cast(&entity)) {
        field->kindOfBlock(1);
        field->correctPM(nullptr);
      } else if (auto* grid = KRV_CBMGrid::cast(&entity)) {
        registerGrid(*grid);
      }
    } catch (int) {
      // A mesh field whose label clashes with locked meshes has erased
      // itself, as at its draw; the others go on.
    } catch (...) {
      krv::base::reportCriticalError(g_enterReported);
    }
  });
}
