#include "krvb_loadedviews.h"

#include "KRV_CRcBMView.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "krvb_layoutentities.h"

#include "KRV_CGiWorldDraw.h"
#include "krv_basecheck.h"
#include "krvgeomqueries.h"

#include "db/dbhostapp.h"

namespace {

bool g_drawReported = false;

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
