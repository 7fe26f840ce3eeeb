// Start-up and unload of the construction-component module: the host's
// module messages, the class table, the demand-load entry, and the text
// lookup that falls back to the module's own resources.
#include "KRV_CAreaObject.h"
#include "KRV_CEdgeModifier.h"
#include "KRV_CEdgeModifierPlugin.h"
#include "KRV_CHoleObject.h"
#include "KRV_CLinearObject.h"
#include "KRV_CSE_ARX_Interface.h"
#include "KRV_CSlabObject.h"
#include "KRV_CSlabObjectPlugin.h"
#include "roreraridu_module.h"

#include "krvibase_module.h"
#include "krv_plainmodule.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"
#include "win/modules.h"
#include "win/resources.h"

namespace {

// Ties the module to its host. The constructor and destructor functions run as the library is
// loaded and unloaded and keep g_extension and g_moduleInstance current; acrxEntryPoint passes the
// host's messages on together with onLoad and onUnload. Registration, removal and the list from
// moduleClasses all walk kClassTable, so a class has to be entered in that one table only.
krv::arx::ExtensionModule g_extension;
HINSTANCE g_moduleInstance = nullptr;

struct ModuleClass {
  // The casts in the table pick the rxInit overload that takes no arguments; without them the
  // address would be ambiguous.
  void (*registerClass)();
  AcRxClass* (*desc)();
};

// The classes of the module in registration order; unloading goes backwards.
const ModuleClass kClassTable[] = {
    {static_cast<void (*)()>(&KRV_CAreaObject::rxInit), &KRV_CAreaObject::desc},
    {static_cast<void (*)()>(&KRV_CHoleObject::rxInit), &KRV_CHoleObject::desc},
    {static_cast<void (*)()>(&KRV_CSlabObject::rxInit), &KRV_CSlabObject::desc},
    {static_cast<void (*)()>(&KRV_CSlabObjectPlugin::rxInit), &KRV_CSlabObjectPlugin::desc},
    {static_cast<void (*)()>(&KRV_CLinearObject::rxInit), &KRV_CLinearObject::desc},
    {static_cast<void (*)()>(&KRV_CEdgeModifier::rxInit), &KRV_CEdgeModifier::desc},
    {static_cast<void (*)()>(&KRV_CEdgeModifierPlugin::rxInit), &KRV_CEdgeModifierPlugin::desc},
};

__attribute__((constructor)) void moduleAttach()
{
  // The handle can be null when no loaded module has this name, which is why getStringFromResource
  // tests it before loading a text.
  HINSTANCE instance = GetModuleHandleW(krv::rr::kModuleFileName);
  g_extension.attach(instance);
  g_moduleInstance = instance;
}

__attribute__((destructor)) void moduleDetach()
{
  g_extension.detach();
}

void onLoad(void* appId)
{
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->unlockApplication(appId);
  acrxRegisterAppMDIAware(appId);
  for (const ModuleClass& c : kClassTable) c.registerClass();
  // Has to follow the loop: the host links the classes to their parents here, and a class
  // registered later would be left out of the tree.
  acrxBuildClassHierarchy();
  krv_writeLoaderDemandLoadEntry(krv::rr::kDemandLoadAppName);
}

void onUnload()
{
  // With the table as it stands, KRV_CEdgeModifierPlugin goes first and KRV_CAreaObject last.
  for (auto it = std::rbegin(kClassTable); it != std::rend(kClassTable); ++it) {
    AcRxClass* cls = it->desc();
    deleteAcRxClass(cls);
  }
}

}  // namespace

std::vector<AcRxClass*> krv::rr::moduleClasses()
{
  std::vector<AcRxClass*> classes;
  for (const ModuleClass& c : kClassTable) classes.push_back(c.desc());
  return classes;
}

CString KRV_CSE_ARX_Interface::getStringFromResource(int id)
{
  // A bridge that is set answers alone, even with an empty text. The module's own resources serve
  // only while there is no bridge, and without a module handle the result is empty.
  if (KRV_CSE_ARX_Interface* bridge = instance()) return bridge->getString(id);
  plat::ScopedResourceHandle scope(g_moduleInstance);
  CString text;
  if (g_moduleInstance) text.LoadString(g_moduleInstance, UINT(id));
  return text;
}

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  return krv::arx::answerModuleMessage(msg, appId, onLoad, onUnload);
}

ACRX_DEFINE_API_VERSION()
