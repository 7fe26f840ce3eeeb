#include "krvb_loadedviews.h"

#include "KRV_CRcBMView.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "krvb_layoutentities.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_CMDIDataManager.h"
#include "krv_basecheck.h"
#include "krvgeomqueries.h"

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
      // What it draws is recorded and let go.
      KRV_CGiWorldDraw world(kAcGiStandardDisplay, 0, 0);
      krv_recordDraw(&entity, world, kAcGiStandardDisplay, 0, nullptr);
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
