// Start-up and unload of the macro dictionary module: its class, its
// service entry and its German string table. The module writes no
// demand-load entry; the object-enabler loader loads it.
#include "KRV_CMacroDictObj.h"

#include "ap/language.h"
#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"
#include "win/modules.h"
#include "win/resources.h"

namespace {

constexpr const wchar_t* kModuleFileName = L"KRV_MacroDict201_x64.dbx";
constexpr const wchar_t* kServiceName = L"KRV_MACRODICT_DBXSERVICE";
constexpr unsigned kIdsModuleName = 100;

HINSTANCE g_instance = nullptr;

__attribute__((constructor)) void macroDictAttach()
{
  g_instance = GetModuleHandleW(kModuleFileName);
  if (g_instance)
    plat::registerStringTable(g_instance, plat::kLanguageGerman, {{kIdsModuleName, L"MacroDict"}});
}

__attribute__((destructor)) void macroDictDetach()
{
  if (g_instance) plat::unregisterStringTables(g_instance);
}

void onInit(void* appId)
{
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->unlockApplication(appId);
  acrxRegisterAppMDIAware(appId);
  KRV_CMacroDictObj::rxInit();
  acrxBuildClassHierarchy();
  acrxRegisterService(kServiceName);
}

void onUnload()
{
  deleteAcRxClass(KRV_CMacroDictObj::desc());
  // The descriptor is gone; a later look-up finds the class anew.
  KRV_CMacroDictObj::gpDesc = nullptr;
  if (AcRxDictionary* services = acrxServiceDictionary) delete services->remove(kServiceName);
}

}  // namespace

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  switch (msg) {
  case AcRx::kInitAppMsg: onInit(appId); break;
  case AcRx::kUnloadAppMsg: onUnload(); break;
  default: break;
  }
  return AcRx::kRetOK;
}

ACRX_DEFINE_API_VERSION()
