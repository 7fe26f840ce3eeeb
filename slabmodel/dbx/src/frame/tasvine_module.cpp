// Start-up of the slab-model module: the base, pre-processor and
// finite-element modules are loaded as far as they can be, then the five
// classes are registered in their order. The unload is the frame's: the
// classes stay registered.
#include "KRV_CNurbsStructuralEdge.h"
#include "KRV_CStructArea.h"
#include "KRV_CStructEdge.h"
#include "KRV_CStructHole.h"
#include "KRV_CStructPoint.h"

#include "krv_dbhelpers.h"

#include "DBX_Application.h"

#include "rx/rxclass.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

class KRViTASVINE_DBX_Application : public krv::DBX_Application {
public:
  KRViTASVINE_DBX_Application() : DBX_Application(L"krvitasvine201_x64.dbx") {}

  // A module that cannot be loaded stops neither the next one nor the start-up.
  int loadPrerequisites(void*) override
  {
    krv_loadModule(L"krvibase201_x64.dbx");
    krv_loadModule(L"marvexon201_x64.dbx");
    krv_loadModule(L"krviquilmar201_x64.dbx");
    return 0;
  }

  // In this order: point, edge, hole, area, NURBS edge.
  int registerClasses(void*) override
  {
    KRV_CStructPoint::rxInit();
    KRV_CStructEdge::rxInit();
    KRV_CStructHole::rxInit();
    KRV_CStructArea::rxInit();
    KRV_CNurbsStructuralEdge::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }
};

KRViTASVINE_DBX_Application theApp;

}  // namespace

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    return theApp.dispatch(msg, appId);
  } catch (...) {
    return AcRx::kRetError;
  }
}

ACRX_DEFINE_API_VERSION()
