#include "KRV_CDrawScaler.h"

#include "KRV_CProtExt.h"
#include "krv_setupaccess.h"
#include "krvtolerance.h"

#include "db/dbhostapp.h"
#include "ge/gegbl.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

// The per-drawing holders are defined with the module's other statics.

KRV_CDrawScaler::KRV_CDrawScaler(AcGiCommonDraw* draw)
{
  int& counter = ms_InstanceCounter.get();
  double& factor = ms_ScaleFactor.get();
  AcGiWorldDraw*& pushedWorld = ms_pWorldDraw.get();
  AcGiViewportDraw*& pushedViewport = ms_pViewportDraw.get();
  AcGeMatrix3d& matrix = ms_ScaleMatrix.get();
  ++counter;

  const double f = krv_getScaleFacFromSetup(acdbHostApplicationServices()->workingDatabase());
  AcGiWorldDraw* world = draw && draw->isKindOf(AcGiWorldDraw::desc()) ? static_cast<AcGiWorldDraw*>(draw) : nullptr;
  AcGiViewportDraw* viewport =
      draw && draw->isKindOf(AcGiViewportDraw::desc()) ? static_cast<AcGiViewportDraw*>(draw) : nullptr;

  if (!krv::base::tolEqual(factor, f)) {
    factor = f;
    matrix.setToScaling(f, AcGePoint3d::kOrigin);
    ms_ScaleMatrixInverse.get() = matrix.inverse();
  }
  if (counter == 1) {
    if (viewport && !pushedViewport) {
      viewport->geometry().pushModelTransform(matrix);
      pushedViewport = viewport;
    } else if (world && !pushedWorld) {
      world->geometry().pushModelTransform(matrix);
      pushedWorld = world;
    }
  }
}

KRV_CDrawScaler::~KRV_CDrawScaler()
{
  int& counter = ms_InstanceCounter.get();
  if (--counter != 0) return;
  AcGiViewportDraw*& pushedViewport = ms_pViewportDraw.get();
  AcGiWorldDraw*& pushedWorld = ms_pWorldDraw.get();
  if (pushedViewport && pushedViewport->isKindOf(AcGiViewportDraw::desc())) {
    pushedViewport->geometry().popModelTransform();
    pushedViewport = nullptr;
  } else if (pushedWorld && pushedWorld->isKindOf(AcGiWorldDraw::desc())) {
    pushedWorld->geometry().popModelTransform();
    pushedWorld = nullptr;
  }
}

double KRV_CDrawScaler::getScaleFactor() { return ms_ScaleFactor.get(); }
const AcGeMatrix3d& KRV_CDrawScaler::getScaleMatrix() { return ms_ScaleMatrix.get(); }
const AcGeMatrix3d& KRV_CDrawScaler::getScaleMatrixInverse() { return ms_ScaleMatrixInverse.get(); }

AcGeMatrix3d KRV_CDrawScaler::getTransformByMatrix(const AcGeMatrix3d& m) const
{
  if (krv::base::tolEqual(ms_ScaleFactor.get(), 1.0)) return m;
  return ms_ScaleMatrixInverse.get() * m * ms_ScaleMatrix.get();
}

KRV_CVpMaximizedState::KRV_CVpMaximizedState(int& maximized, int& state)
{
  const int m = KRV_CProtExtBase::ms_pProtExt ? KRV_CProtExtBase::ms_pProtExt->isViewportMaximized(0, 0) : 0;
  maximized = m;
  if (m == 0) {
    state = 0;
  } else if (state == 0) {
    maximized = 0;
    state = 1;
  }
}
