#include "krvb_loadedviews.h"

#include "KRV_CRcBMView.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "krvb_layoutentities.h"

#include "KRV_CGiWorldDraw.h"
#include "krv_basecheck.h"

#include "db/dbhostapp.h"

namespace {

bool g_drawReported = false;

}  // namespace

void krv::reinf::drawLoadedViews()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectId viewport = KRV_CGiViewportDraw::getCurrentViewportId(db);
  const std::vector<const AcRxClass*> views = {KRV_CRcBMView::desc(), KRV_CRcSLView::desc(), KRV_CRcSBView::desc(),
                                               KRV_CRcSoBView::desc()};
  forEachInLayouts(db, views, [&viewport](AcDbEntity& entity) {
    try {
      KRV_CGiWorldDraw world(kAcGiStandardDisplay, 0, 0);
      if (entity.worldDraw(&world)) return;
      KRV_CGiViewportDraw draw(viewport, kAcGiStandardDisplay, 0, 0);
      entity.viewportDraw(&draw);
    } catch (...) {
      krv::base::reportCriticalError(g_drawReported);
    }
  });
}
