// Start-up and unloading of the associativity module: its built-in kinds
// entered while the module is loaded, its prerequisite modules and its two
// runtime classes.
#include "KRV_AssocNetwork.h"
#include "KRV_AssocObjectReactor.h"
#include "krv_assoc_builtin.h"
#include "krv_checkstatus.h"

#include "DBX_Application.h"

#include "db/dbhostapp.h"
#include "rx/rxclass.h"
#include "rx/rxentry.h"
#include "rx/acutmem.h"
#include "rx/rxregsvc.h"

namespace krv {

namespace {

// Drawings name this module as the application of the reactor class,
// whatever version they are saved for.
void assocAppNameChange(const AcRxClass*, ACHAR*& newAppName, int)
{
  ::krv::arx::checkErrorStatusEqual(acutNewString(L"KRV_ASSOC_DBX", newAppName), Acad::eOk,
                                    "acutNewString(L\"KRV_ASSOC_DBX\", newAppName)", __FILE__, __LINE__);
}

}  // namespace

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
    KRV_AssocObjectReactor::rxInit(&assocAppNameChange);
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
    deleteAcRxClass(KRV_AssocObjectReactor::desc());
    KRV_AssocObjectReactor::gpDesc = nullptr;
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
