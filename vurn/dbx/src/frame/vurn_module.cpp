// The axis module's frame: the module object, its prerequisites, the axis
// class in the class-entry table, and the registrations the module makes in
// the associativity manager's and the element framework's registries while
// its code is loaded.
//
// Static objects of one unit are made in the order they are written and
// destroyed in the reverse order: the registrations below are made in this
// order when the code is loaded and withdrawn, last first, when it is
// unloaded. The module object comes first and goes last. New registrations
// join the sequence at their place.
#include "KRV_VURN_Axis.h"
#include "frame/vurn_module.h"
#include "frame/vurn_registration.h"

#include "base.h"

#include "DBX_Application.h"

#include "rx/rxdbxapp.h"
#include "rx/rxentry.h"

namespace krv {

VURN_DBX_Application::VURN_DBX_Application() : DBX_Application(vurn::kModuleFileName) {}

// The start-up goes on whatever each load gives.
int VURN_DBX_Application::loadPrerequisites(void*)
{
  loadDependentModule(L"krvibase201_x64.dbx");
  loadDependentModule(L"krvigeom201_x64.dbx");
  loadDependentModule(L"krvidorvane201_x64.dbx");
  return 0;
}

}  // namespace krv

namespace {

krv::VURN_DBX_Application theApp;

}  // namespace

ACDB_REGISTER_OBJECT_ENTRY_AUTO(krv::KRV_VURN_Axis)

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    return theApp.dispatch(msg, appId);
  } catch (...) {
    return AcRx::kRetError;
  }
}

ACRX_DEFINE_API_VERSION()
