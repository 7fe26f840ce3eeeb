// Start-up and unloading of the associativity module: its built-in kinds
// entered while the module is loaded, its prerequisite modules and its
// runtime class.
#include "KRV_AssocNetwork.h"
#include "krv_assoc_builtin.h"

#include "DBX_Application.h"

#include "db/dbhostapp.h"
#include "rx/rxclass.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace krv {

class ASSOC_DBX_Application : public DBX_Application {
public:
  ASSOC_DBX_Application() : DBX_Application(L"krv_assoc201_x64.dbx") {}

  int loadPrerequisites(void*) override
  {
    loadDependentModule(L"krvibase201_x64.dbx");
    loadDependentModule(L"zodazav201_x64.dbx");
    return 0;
  }

  int registerClasses(void*) override
  {
    assoc::arx::KRV_AssocNetwork::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }

  AcRx::AppRetCode On_kLoadDwgMsg(void*) override
  {
    acdbHostApplicationServices();
    return AcRx::kRetOK;
  }

  AcRx::AppRetCode On_kUnloadDwgMsg(void*) override
  {
    acdbHostApplicationServices();
    return AcRx::kRetOK;
  }

  AcRx::AppRetCode unloadApp(void* pkt) override
  {
    deleteAcRxClass(assoc::arx::KRV_AssocNetwork::desc());
    assoc::arx::KRV_AssocNetwork::gpDesc = nullptr;
    return DBX_Application::unloadApp(pkt);
  }
};

}  // namespace krv

namespace {

krv::ASSOC_DBX_Application theApp;

// The built-in kinds stay entered from load to unload of the module.
struct BuiltinKinds {
  BuiltinKinds() { krv::assoc::registerBuiltinKinds(); }
  ~BuiltinKinds() { krv::assoc::unregisterBuiltinKinds(); }
} s_builtinKinds;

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
