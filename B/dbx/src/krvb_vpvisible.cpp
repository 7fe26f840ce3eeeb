// Visibility of views in the viewport being drawn.
#include "krvb_vpvisible.h"

#include "KRV_CBarMark.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CProtExt.h"
#include "KRV_CSScale.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvdrawhelpers.h"

#include "db/dbviewport.h"
#include "gi/gidraw.h"

namespace {
constexpr const char* kSrcVpVisible = "B/dbx/src/krvb_vpvisible";
}

// Each test can only turn the answer to 0; a 1 means a real viewport draw with a viewport id,
// which ptsVisibleInVP needs before it casts the draw and opens that id.
int isVisibleInVPNeeded(AcGiCommonDraw* draw)
{
  if (!draw || !draw->isKindOf(AcGiViewportDraw::desc())) return 0;
  if (!KRV_CBarMark::getNotCompleteVPDrawActive()) return 0;
  KRV_CSimpleDocLock2ARX* bridge = KRV_CProtExtBase::getProtExt();
  if (!bridge || bridge->isViewportMaximized(0, 0) != 0) return 0;
  if (draw->regenType() != kAcGiStandardDisplay || draw->isDragging()) return 0;
  if (!krv_IsAcGiViewportDrawImp(draw)) return 0;
  return static_cast<const AcGiViewportDraw*>(draw)->viewportObjectId().isNull() ? 0 : 1;
}

int ptsVisibleInVP(const std::vector<AcGePoint3d>& points, AcGiCommonDraw* draw)
{
  // The answer 1 also stands for "not tested": an empty list or a draw that needs no test counts
  // as visible.
  if (points.empty() || !isVisibleInVPNeeded(draw)) return 1;
  const AcDbObjectId id = static_cast<const AcGiViewportDraw*>(draw)->viewportObjectId();
  KRV_VUVTransactionManager trans(id.database());
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = trans.getObject(object, id, AcDb::kForRead, false, false);
  krv::base::statusCheck(es, kSrcVpVisible, __LINE__);
  const AcDbViewport* viewport = AcDbViewport::cast(object);
  // An object that is no viewport cannot hide anything, so the points count as visible.
  if (!viewport) return 1;
  AcGeMatrix3d toPaper;
  modelspace2paperspace(viewport, toPaper);
  std::vector<AcGePoint3d> onPaper;
  onPaper.reserve(points.size());
  for (AcGePoint3d p : points) {
    // The loop works on a copy, so the caller's points stay as they are. Scaling comes before the
    // step to paper space, because swapping two matrices can give another point.
    p.transformBy(KRV_CDrawScaler::getScaleMatrix());
    onPaper.push_back(p.transformBy(toPaper));
  }
  return krv_arePointsInsideViewPort(onPaper, viewport) ? 1 : 0;
}
