#include "krvb_loadedviews.h"

#include "KRV_CRcBMView.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "krvb_layoutentities.h"
#include "krvb_throwawaydraw.h"

#include "KRV_CMDIDataManager.h"
#include "krv_basecheck.h"

#include "db/dbhostapp.h"

namespace {

bool g_drawReported = false;

// The drawings whose views still owe the draw made once they are loaded.
KRV_CDocData<bool> g_due{false};

}  // namespace

void krv::reinf::drawLoadedViews()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const std::vector<const AcRxClass*> views = {KRV_CRcBMView::desc(), KRV_CRcSLView::desc(), KRV_CRcSBView::desc(),
                                               KRV_CRcSoBView::desc()};
  forEachInLayouts(db, views, [](AcDbEntity& entity) {
    try {
      // The world draw first, then the current viewport's when the world
      // draw leaves the rest to one; what is drawn is let go.
      ThrowawayWorldDraw world(kAcGiStandardDisplay, 0, 0);
      if (entity.worldDraw(&world)) return;
      const AcDbObjectId current =
          KRV_CGiViewportDraw::getCurrentViewportId(acdbHostApplicationServices()->workingDatabase());
      ThrowawayViewportDraw viewport(current, kAcGiStandardDisplay, 1, 0);
      entity.viewportDraw(&viewport);
    } catch (...) {
      krv::base::reportCriticalError(g_drawReported);
    }
  });
}

void krv::reinf::noteLoadedViewsDue()
{
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) g_due.get(db) = true;
}

bool krv::reinf::loadedViewsDue(AcDbDatabase* db)
{
  return db && g_due.get(db);
}

void krv::reinf::drawLoadedViewsIfDue(AcDbDatabase* db)
{
  if (!loadedViewsDue(db)) return;
  // Owed no more before the views draw: their own draws come back here.
  g_due.get(db) = false;
  AcDbHostApplicationServices* host = acdbHostApplicationServices();
  AcDbDatabase* const working = host->workingDatabase();
  if (working != db) host->setWorkingDatabase(db);
  try {
    drawLoadedViews();
  } catch (...) {
    krv::base::reportCriticalError(g_drawReported);
  }
  if (working != db) host->setWorkingDatabase(working);
}
