#include "krvvpdraw.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_CProtExt.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_setupaccess.h"
#include "krvdrawhelpers.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbviewport.h"
#include "gi/gidraw.h"

namespace {

constexpr double kLargestTextSize = 3.4028234663852886e35;

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

bool inModelSpace()
{
  AcDbDatabase* db = workingDatabase();
  return db && db->tilemode();
}

// The viewport the draw call names: the host's viewport draw gives its own
// viewport, anything else the bridge's current viewport.
AcDbObjectId candidateViewport(const AcGiCommonDraw* draw)
{
  if (krv_IsAcGiViewportDrawImp(draw)) return static_cast<const AcGiViewportDraw*>(draw)->viewportObjectId();
  return krvGetCurViewportObjectIdDBX();
}

bool isHostWorldDraw(const AcGiCommonDraw* draw)
{
  const AcRxClass* cls = draw ? draw->isA() : nullptr;
  return cls && std::wstring(cls->name()) == L"AcGiWorldDrawImp";
}

}  // namespace

AcDbObjectId krvGetCurViewportObjectIdDBX()
{
  KRV_CGiViewportDraw2ARX* bridge = KRV_CGiViewportDraw::getProtExt();
  return bridge ? bridge->currentViewportId() : AcDbObjectId::kNull;
}

double krvGetViewportScale(const AcDbObjectId& viewportId)
{
  static KRV_CDocData<double> lastScale(1.0);
  static KRV_CDocData<int> maximizedFlag(0);

  const double factor = KRV_CDrawScaler::getScaleFactor();
  if (viewportId.isNull()) return factor * 1.0;

  KRV_VUVTransactionManager tm(workingDatabase());
  AcDbObject* object = nullptr;
  tm.getObject(object, viewportId, AcDb::kForRead, false, false);
  if (!object) return 1.0;
  const AcDbViewport* viewport = AcDbViewport::cast(object);
  if (!viewport) return factor * -1.0;

  int maximized = 0;
  KRV_CVpMaximizedState(maximized, maximizedFlag.get());
  double scale = 0.0;
  if (maximized) {
    scale = lastScale.get();
  } else {
    scale = viewport->customScale();
    lastScale.get() = scale;
  }
  return factor * scale;
}

double krvGetViewportScale(const AcGiCommonDraw* draw)
{
  static KRV_CDocData<AcDbObjectId> lastViewport(AcDbObjectId::kNull);

  const AcDbObjectId candidate = candidateViewport(draw);
  if (!candidate.isNull()) {
    lastViewport.get() = candidate;
  } else if (draw && draw->isKindOf(AcGiViewportDraw::desc())) {
    lastViewport.get() = static_cast<const AcGiViewportDraw*>(draw)->viewportObjectId();
  }
  return krvGetViewportScale(lastViewport.get());
}

double krv_GetViewPortTBCorrection(AcGiCommonDraw* draw)
{
  static KRV_CDocData<AcDbObjectId> lastViewport(AcDbObjectId::kNull);
  static KRV_CDocData<double> lastScale(1.0);
  static KRV_CDocData<int> maximizedFlag(0);

  if (inModelSpace()) return 1.0;

  AcDbObjectId candidate = candidateViewport(draw);
  if (draw && (krv_IsAcGiViewportDrawImp(draw) || isHostWorldDraw(draw))) lastViewport.get() = candidate;
  if (candidate.isNull() && draw) candidate = lastViewport.get();
  if (candidate.isNull()) return 1.0;

  const double d1 = krv_getDwgScaleFromSetup(workingDatabase());
  int maximized = 0;
  KRV_CVpMaximizedState(maximized, maximizedFlag.get());
  double v = 0.0;
  if (maximized) {
    v = lastScale.get();
  } else {
    v = krvGetViewportScale(draw);
    lastScale.get() = v;
  }
  const double d2 = krv_getDwgScaleFromSetup(workingDatabase());
  const double d = d2 > 0 ? d2 : d1;
  return 1000.0 / (v * d);
}

double krvGetTextSize(AcGiCommonDraw* draw, double factor, double size)
{
  double t = 0.0;
  if (inModelSpace())
    t = krv_getDwgScaleFromSetup(workingDatabase()) * (factor * size) / 1000.0;
  else
    t = factor * size / krvGetViewportScale(draw);
  return t > kLargestTextSize ? 0.00001 : t;
}
