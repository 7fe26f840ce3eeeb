// Start-up and unloading of the finite-element module: the pre-processor
// module loaded first, the registration of its runtime classes.
#include "krv_dbhelpers.h"

#include "DBX_Application.h"

#include "rx/rxclass.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

class KRViQUILMAR_DBX_Application : public krv::DBX_Application {
public:
  KRViQUILMAR_DBX_Application() : DBX_Application(L"krviquilmar201_x64.dbx") {}

  int loadPrerequisites(void*) override
  {
    krv_loadModule(L"marvexon201_x64.dbx");
    return 0;
  }

  int registerClasses(void*) override
  {
    acrxBuildClassHierarchy();
    return 0;
  }
};

KRViQUILMAR_DBX_Application theApp;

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
