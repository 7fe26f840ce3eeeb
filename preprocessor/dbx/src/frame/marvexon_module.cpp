// Start-up and unloading of the pre-processor module: its prerequisite
// modules, loaded as far as they can be and never unloaded here, and the
// registration of its runtime classes.
#include "KRV_CFreeLoad.h"
#include "KRV_CLcPar.h"
#include "krv_dbhelpers.h"

#include "DBX_Application.h"

#include "rx/rxclass.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

class Marvexon_DBX_Application : public krv::DBX_Application {
public:
  Marvexon_DBX_Application() : DBX_Application(L"marvexon201_x64.dbx") {}

  int loadPrerequisites(void*) override
  {
    // A module that cannot be loaded does not stop the others or the start-up.
    for (const wchar_t* name :
         {L"krvibase201_x64.dbx", L"krviaxis201_x64.dbx", L"krvigeom201_x64.dbx", L"zodazav201_x64.dbx"})
      krv_loadModule(name);
    return 0;
  }

  int registerClasses(void*) override
  {
    KRV_CLcPar::rxInit();
    KRV_CFreeLoad::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }
};

Marvexon_DBX_Application theApp;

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
