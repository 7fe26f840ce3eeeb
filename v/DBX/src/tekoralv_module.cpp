// Start-up and unload of the alignment-sections module: the extension
// module record, the class table, and the demand-load entry through the
// object-enabler loader.
#include "KRV_CV164CrSect.h"
#include "KRV_CV164StCrSect.h"
#include "KRV_CVGrad.h"
#include "KRV_CVQnb.h"
#include "KRV_CVRegion.h"
#include "krvv_resources.h"
#include "tekoralv_module.h"

#include "krvibase_module.h"
#include "krv_plainmodule.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"
#include "win/modules.h"
#include "win/resources.h"

#include <iterator>

namespace {

krv::arx::ExtensionModule g_extension;

struct ModuleClass {
  void (*registerClass)();
  AcRxClass* (*desc)();
};

// The classes in registration order.
const ModuleClass kClassTable[] = {
    {static_cast<void (*)()>(&KRV_CVGrad::rxInit), &KRV_CVGrad::desc},
    {static_cast<void (*)()>(&KRV_CVQnb::rxInit), &KRV_CVQnb::desc},
    {static_cast<void (*)()>(&KRV_CVRegion::rxInit), &KRV_CVRegion::desc},
    {static_cast<void (*)()>(&KRV_CV164StCrSect::rxInit), &KRV_CV164StCrSect::desc},
    {static_cast<void (*)()>(&KRV_CV164CrSect::rxInit), &KRV_CV164CrSect::desc},
};

// The unload order, with the descriptor each class keeps.
struct UnloadEntry {
  AcRxClass* (*desc)();
  AcRxClass** descriptor;
};
const UnloadEntry kUnloadOrder[] = {
    {&KRV_CVQnb::desc, &KRV_CVQnb::gpDesc},
    {&KRV_CVGrad::desc, &KRV_CVGrad::gpDesc},
    {&KRV_CVRegion::desc, &KRV_CVRegion::gpDesc},
    {&KRV_CV164StCrSect::desc, &KRV_CV164StCrSect::gpDesc},
    {&KRV_CV164CrSect::desc, &KRV_CV164CrSect::gpDesc},
};

__attribute__((constructor)) void alignmentModuleAttach()
{
  g_extension.attach(GetModuleHandleW(krv::alv::kModuleFileName));
}

__attribute__((destructor)) void alignmentModuleDetach()
{
  g_extension.detach();
}

void onLoad(void* appId)
{
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->unlockApplication(appId);
  acrxRegisterAppMDIAware(appId);
  for (const ModuleClass& c : kClassTable) c.registerClass();
  acrxBuildClassHierarchy();
  krv_writeLoaderDemandLoadEntry(krv::alv::kDemandLoadAppName);
}

void onUnload()
{
  for (const UnloadEntry& c : kUnloadOrder) {
    deleteAcRxClass(c.desc());
    // The descriptor is gone; a later look-up finds the class anew.
    *c.descriptor = nullptr;
  }
}

}  // namespace

std::vector<AcRxClass*> krv::alv::moduleClasses()
{
  std::vector<AcRxClass*> classes;
  for (const ModuleClass& c : kClassTable) classes.push_back(c.desc());
  return classes;
}

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  return krv::arx::answerModuleMessage(msg, appId, onLoad, onUnload);
}

ACRX_DEFINE_API_VERSION()
