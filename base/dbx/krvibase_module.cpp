// Start-up and shutdown of the base module: the DLL entry, the host's module
// messages, the class table, the service name, the demand-load entry and the
// hook that installs the assertion handler and the base reactor.
#include "krvibase_module.h"

#include "KRV_AnnoDemo.h"
#include "KRV_CBaseEventReactor.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_CMultiplArea.h"
#include "KRV_CObjSetup.h"
#include "KRV_CRegistry.h"
#include "KRV_CSecondaryScale.h"
#include "krv_assert_mfc.h"
#include "krv_basefuncs.h"
#include "krv_regkeys.h"

#include "ap/commandline.h"
#include "ap/demandload.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/modules.h"
#include "win/resources.h"

#include <filesystem>
#include <string>

using krv::smartassert::AL_DEBUG;
using krv::smartassert::AL_WARNING;
using krv::smartassert::SmartAssert;

namespace {

// Attach state of the MFC extension module. The flag attached guards both attach and detach, and
// instance is set only after AfxInitExtensionModule has succeeded, so a non-null instance means
// that the registration worked.
struct ExtensionModule {
  AFX_EXTENSION_MODULE record = {};
  BOOL attached = FALSE;
  HINSTANCE previousResource = nullptr;
  HINSTANCE instance = nullptr;
};

ExtensionModule g_extension;
// Set at attach even when the MFC registration fails; krv_loadResString falls back to it then.
HINSTANCE g_moduleInstance = nullptr;
// Owned here: made by krv_baseModuleHook(-3), deleted by code -4 or by onUnload. Both reset it to
// null, so that a second delete does nothing and a later -3 can make a new one.
KRV_CBaseEventReactor* g_baseReactor = nullptr;

// The classes of the base module, registered in this order at load. Each
// class family adds its row where it belongs:
//   1 KRV_CObjSetup  2 KRV_CRegion  3 KRV_CSecondaryScale  4 KRV_CMultiplArea
//   5 KRV_CRegistry  6 KRV_CGiViewportDraw  7 KRV_CGiWorldDraw
//   8 KRV_CBaseEventReactor  9 krv::acad::annotative::KRV_AnnoDemo
using RegisterClassFn = void (*)();
const RegisterClassFn kClassTable[] = {
    static_cast<RegisterClassFn>(&KRV_CObjSetup::rxInit),
    static_cast<RegisterClassFn>(&KRV_CRegion::rxInit),
    static_cast<RegisterClassFn>(&KRV_CSecondaryScale::rxInit),
    static_cast<RegisterClassFn>(&KRV_CMultiplArea::rxInit),
    static_cast<RegisterClassFn>(&KRV_CRegistry::rxInit),
    static_cast<RegisterClassFn>(&KRV_CGiViewportDraw::rxInit),
    static_cast<RegisterClassFn>(&KRV_CGiWorldDraw::rxInit),
    static_cast<RegisterClassFn>(&KRV_CBaseEventReactor::rxInit),
    static_cast<RegisterClassFn>(&krv::acad::annotative::KRV_AnnoDemo::rxInit),
};

const wchar_t* const kServiceNames[] = {krv::base::kServiceName};

// The DLL entry: process attach and detach.
__attribute__((constructor)) void baseModuleAttach()
{
  HINSTANCE instance = GetModuleHandleW(krv::base::kModuleFileName);
  if (!g_extension.attached) {
    g_extension.attached = AfxInitExtensionModule(g_extension.record, instance);
    if (g_extension.attached) {
      g_extension.previousResource = AfxGetResourceHandle();
      g_extension.instance = instance;
      // No pointer is kept: the object links itself into MFC's resource search chain, and
      // AfxTermExtensionModule deletes it.
      new CDynLinkLibrary(g_extension.record);
    }
  }
  g_moduleInstance = instance;
}

__attribute__((destructor)) void baseModuleDetach()
{
  if (g_extension.attached) {
    AfxTermExtensionModule(g_extension.record, FALSE);
    g_extension.attached = FALSE;
  }
}

void registerServices()
{
  AcRxDictionary* services = acrxServiceDictionary;
  for (const wchar_t* name : kServiceNames) {
    AcRxObject* entry = services ? services->at(name) : nullptr;
    // A name already held by an object whose class derives from AcRxClass is left alone; without a
    // service dictionary entry is null and the name goes straight to registration.
    if (entry && entry->isA() && entry->isA()->isDerivedFrom(AcRxClass::desc())) continue;
    acrxRegisterService(name);
  }
}

// The order matters: the class hierarchy is built only after each rxInit in the table has run, and
// the hook comes last because it creates a KRV_CBaseEventReactor, whose class is registered by
// then.
void onLoad(void* appId)
{
  // Lets the host unload the application on request; ObjectARX keeps an application locked until
  // this call.
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->unlockApplication(appId);
  acrxRegisterAppMDIAware(appId);
  KRV_CMDIDataManager::instance();
  for (RegisterClassFn registerClass : kClassTable) registerClass();
  acrxBuildClassHierarchy();
  registerServices();
  krv_writeLoaderDemandLoadEntry(krv::base::kServiceName);
  krv_baseModuleHook(-3);
}

void onUnload()
{
  delete g_baseReactor;
  g_baseReactor = nullptr;
  SmartAssert::unregHandlerFn(&krv_assert_mfc_handler);
  // remove takes the entry out of the dictionary and hands it over, so it is deleted here; if the
  // name was not registered, deleting null does nothing.
  if (AcRxDictionary* services = acrxServiceDictionary) delete services->remove(krv::base::kServiceName);
}

}  // namespace

// Code -3 installs the assertion handler and the reactor, -4 undoes this, -1 and -2 do nothing,
// and other values go to error_exit.
void krv_baseModuleHook(int code)
{
  switch (code) {
  case -3: {
    SmartAssert::regHandlerFn(&krv_assert_mfc_handler);
    int showAll = 0;
    krv_readKey(showAll, L"show_all_asserts", krv::base::kProductKey, HKEY_CURRENT_USER);
    // With show_all_asserts at 0, debug and warning assertions are ignored; the other levels are
    // left as they are.
    if (showAll == 0) {
      SmartAssert::ignore_level(AL_DEBUG);
      SmartAssert::ignore_level(AL_WARNING);
    }
    if (!g_baseReactor) g_baseReactor = new KRV_CBaseEventReactor();
    int experimental = 0;
    krv_readKey(experimental, L"Experimental", L"Software\\Korvalis", HKEY_CURRENT_USER);
    if (experimental != 0) {
      const std::wstring stars(64, L'*');
      acutPrintf(L"\n \n");
      acutPrintf(L"%s\n", stars.c_str());
      acutPrintf(L"    Experimental Features are ON!\n");
      acutPrintf(L"%s\n \n", stars.c_str());
    }
    break;
  }
  case -4:
    delete g_baseReactor;
    g_baseReactor = nullptr;
    SmartAssert::unregHandlerFn(&krv_assert_mfc_handler);
    break;
  case -1:
  case -2:
    break;
  default:
    error_exit(code);
  }
}

// Writes nothing when the loader file does not exist. Standard exceptions, such as those of
// std::filesystem, end here, so that a failure to write the entry does not stop onLoad.
void krv_writeLoaderDemandLoadEntry(const wchar_t* appName)
{
  try {
    AcadAppInfo info;
    info.setAppName(appName);
    info.setLoadReason(AcadApp::kOnProxyDetection | AcadApp::kOnLoadRequest);
    // Without a shared folder the loader's file name alone is tested, in
    // the current folder; the entry then names the loader found there by
    // its full path, so that it does not depend on a later current folder.
    const std::wstring folder = krv_getRaziraveSharedFolder();
    const std::filesystem::path name = plat::pathFromWide(krv::base::kLoaderFileName);
    std::filesystem::path path = folder.empty() ? name : plat::pathFromWide(folder) / name;
    if (!std::filesystem::exists(path)) return;
    if (folder.empty()) path = std::filesystem::absolute(path);
    info.setModuleName(krv_slashesToBackslashes(plat::widePath(path)).c_str());
    info.writeToRegistry(true, false);
  } catch (const std::exception&) {
  }
}

CString krv_loadResString(int id, const CString& fallback)
{
  HINSTANCE module = g_extension.instance ? g_extension.instance : g_moduleInstance;
  plat::ScopedResourceHandle scope(module);
  CString text;
  // The fallback covers both a module that was not found and an id for which no string can be
  // loaded.
  if (!module || !text.LoadString(module, UINT(id))) return fallback;
  return text;
}

// No exception crosses into the host: what onLoad or onUnload throws becomes kRetError. Messages
// other than load and unload are accepted with kRetOK.
extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    switch (msg) {
    case AcRx::kInitAppMsg: onLoad(appId); break;
    case AcRx::kUnloadAppMsg: onUnload(); break;
    default: break;
    }
  } catch (...) {
    return AcRx::kRetError;
  }
  return AcRx::kRetOK;
}

ACRX_DEFINE_API_VERSION()
