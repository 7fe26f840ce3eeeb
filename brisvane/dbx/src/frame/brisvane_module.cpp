// Start-up and unloading of the cross-section module: the geometry module
// loaded first, the module's entity classes registered in their fixed
// order; the unload takes the companion application with it and leaves the
// classes registered.
#include "KRV_YqxCommon.h"
#include "frame/brisvane_classes.h"

#include "DBX_Application.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

class KRV_BRISVANE_DBX_Application : public krv::DBX_Application {
public:
  KRV_BRISVANE_DBX_Application() : DBX_Application(krv::yqx::kModuleFileName) {}

  // The companion application goes first, loaded or not; its answer is not
  // looked at.
  AcRx::AppRetCode unloadApp(void* pkt) override
  {
    if (AcRxDynamicLinker* linker = dynamicLinker())
      linker->unloadModule(krv::yqx::kCompanionModuleFileName, false);
    return DBX_Application::unloadApp(pkt);
  }

  // The start-up goes on when the geometry module cannot be loaded.
  int loadPrerequisites(void*) override
  {
    loadDependentModule(L"krvigeom201_x64.dbx");
    return 0;
  }

  int registerClasses(void*) override
  {
    for (const krv::yqx::RegisteredClass& registered : krv::yqx::kRegisteredClasses) registered.rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }
};

KRV_BRISVANE_DBX_Application theApp;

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
