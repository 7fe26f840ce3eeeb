/*
 * Turns the host's module messages into a start-up and unload sequence for one module. The
 * constructor finds the mapped module's handle and path, and dispatch() then routes each message
 * to a handler. The start message attaches the module's resources, loads prerequisites, registers
 * classes and finally writes the demand-load entry; a non-zero status from either hook undoes the
 * start-up through the same releaseStartUp() that serves the unload message. The extension-module
 * record and its flag are shared by all of these steps.
 */
#include "DBX_Application.h"

#include "ap/demandload.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/modules.h"
#include "win/resources.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cwctype>
#include <locale>
#include <vector>

namespace krv {

namespace {

// One extension-module record per module that compiles the frame.
AFX_EXTENSION_MODULE g_extensionModule = {};
// True between a successful AfxInitExtensionModule and the matching AfxTermExtensionModule, so
// that neither runs twice in a row.
bool g_extensionInitialised = false;

std::wstring lowerCase(const std::wstring& text)
{
  std::wstring out = text;
  const std::locale locale;
  for (auto& c : out) c = std::tolower(c, locale);
  return out;
}

boost::filesystem::path toPath(const std::wstring& text)
{
  return boost::filesystem::path(plat::fileSystemPath(text));
}

std::wstring toWide(const boost::filesystem::path& path)
{
  return plat::widePath(path.string());
}

std::wstring backslashed(std::wstring text)
{
  std::replace(text.begin(), text.end(), L'/', L'\\');
  return text;
}

}  // namespace

AcRxDynamicLinker* DBX_Application::dynamicLinker()
{
  // The class is checked before the static_cast, because the registry hands out plain AcRxObject
  // pointers and a wrong type would go unnoticed.
  AcRxObject* object = acrxSysRegistry() ? acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER) : nullptr;
  if (!object || !object->isA() || !object->isA()->isDerivedFrom(AcRxDynamicLinker::desc())) return nullptr;
  return static_cast<AcRxDynamicLinker*>(object);
}

std::wstring DBX_Application::moduleFileName(HMODULE module)
{
  if (!module) return {};
  // The buffer grows until the path fits: an installation's folder may be
  // longer than the 260 characters of the first try.
  std::vector<wchar_t> buffer(260);
  for (;;) {
    // A path that does not fit is cut and the buffer size is returned, so only a length below the
    // size proves the path complete. A path of 600 characters fails at 260 and 520 and fits at
    // 1040.
    const DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

DBX_Application::DBX_Application(const std::wstring& moduleName) : m_moduleName(moduleName)
{
  m_bUnlockAppOnInit = true;
  m_bMDIAwareOnInit = true;
  // GetModuleHandleW finds only modules that are already mapped and loads nothing; an unknown name
  // gives null, and the path is then empty.
  m_instance = GetModuleHandleW(m_moduleName.c_str());
  m_modulePath = moduleFileName(m_instance);
  try {
    // Only a path ending in .dbx is kept, in any letter case, since the comparison uses a
    // lower-cased copy. With an empty path, writeDemandLoadEntry() sets no module name.
    if (toPath(lowerCase(m_modulePath)).extension() != ".dbx") m_modulePath.clear();
  } catch (const std::exception&) {
  }
}

AcRx::AppRetCode DBX_Application::dispatch(AcRx::AppMsgCode msg, void* pkt)
{
  switch (msg) {
  case AcRx::kInitAppMsg: return initApp(pkt);
  case AcRx::kUnloadAppMsg: return unloadApp(pkt);
  case AcRx::kLoadDwgMsg: return On_kLoadDwgMsg(pkt);
  case AcRx::kUnloadDwgMsg: return On_kUnloadDwgMsg(pkt);
  case AcRx::kInvkSubrMsg: return On_kInvkSubrMsg(pkt);
  case AcRx::kCfgMsg: return On_kCfgMsg(pkt);
  case AcRx::kEndMsg: return On_kEndMsg(pkt);
  case AcRx::kQuitMsg: return On_kQuitMsg(pkt);
  case AcRx::kSaveMsg: return On_kSaveMsg(pkt);
  case AcRx::kDependencyMsg: return On_kDependencyMsg(pkt);
  case AcRx::kNoDependencyMsg: return On_kNoDependencyMsg(pkt);
  case AcRx::kOleUnloadAppMsg: return On_kOleUnloadAppMsg(pkt);
  case AcRx::kPreQuitMsg: return On_kPreQuitMsg(pkt);
  case AcRx::kInitDialogMsg: return On_kInitDialogMsg(pkt);
  case AcRx::kEndDialogMsg: return On_kEndDialogMsg(pkt);
  case AcRx::kNullMsg: return On_kNullMsg(pkt);
  default: return AcRx::kRetOK;
  }
}

AcRx::AppRetCode DBX_Application::initApp(void* pkt)
{
  if (AcRxDynamicLinker* linker = dynamicLinker()) {
    linker->unlockApplication(pkt);
    linker->registerAppMDIAware(pkt);
  }
  acrxRegisterAppMDIAware(pkt);

  // A repeated start message finds the flag set and does not attach the resources a second time.
  if (m_instance && !g_extensionInitialised) {
    g_extensionInitialised = AfxInitExtensionModule(g_extensionModule, m_instance) != FALSE;
    if (g_extensionInitialised) new CDynLinkLibrary(g_extensionModule, FALSE);  // kept by the resource chain
  }

  // A failed start-up is answered to the host, which unmaps the module
  // without an unload message: what the start-up took is given back first.
  if (const int status = loadPrerequisites(pkt)) {
    releaseStartUp(pkt);
    return static_cast<AcRx::AppRetCode>(status);
  }
  // The base start-up runs after the prerequisites are loaded and before registerClasses(), so a
  // class registration can rely on both.
  AcRxDbxApp::On_kInitAppMsg(pkt);
  if (const int status = registerClasses(pkt)) {
    releaseStartUp(pkt);
    return static_cast<AcRx::AppRetCode>(status);
  }
  // Written last, so that a start-up that failed leaves no new demand-load entry.
  writeDemandLoadEntry();
  return AcRx::kRetOK;
}

void DBX_Application::writeDemandLoadEntry()
{
  AcadAppInfo info;
  info.setAppName(kDemandLoadAppName);
  if (!m_modulePath.empty()) {
    std::wstring moduleName = m_modulePath;
    try {
      const boost::filesystem::path candidate = toPath(m_modulePath).parent_path() / toPath(kLoaderFileName);
      // The loader is looked for beside this module. symlink_status does not follow a link, so a
      // link counts as present even if its target is missing. Next comes a search that ignores
      // case; if that finds nothing either, this module's own path is registered.
      if (boost::filesystem::exists(boost::filesystem::symlink_status(candidate))) {
        moduleName = toWide(candidate);
      } else if (const auto found = plat::findPathIgnoringCase(toWide(candidate))) {
        moduleName = *found;
      }
    } catch (const std::exception&) {
      moduleName = m_modulePath;
    }
    info.setModuleName(backslashed(moduleName).c_str());
  }
  info.setLoadReason(AcadApp::kOnProxyDetection | AcadApp::kOnLoadRequest);
  info.writeToRegistry(true, false);
  onDemandLoadRegistered();
}

AcRx::AppRetCode DBX_Application::unloadApp(void* pkt)
{
  releaseStartUp(pkt);
  return AcRx::kRetOK;
}

void DBX_Application::releaseStartUp(void* pkt)
{
  if (AcRxDynamicLinker* linker = dynamicLinker()) {
    // Last loaded goes first: modules loaded as A, B, C are unloaded as C, B, A, so a module goes
    // before those it was loaded on top of.
    for (auto it = m_loadedModules.rbegin(); it != m_loadedModules.rend(); ++it)
      linker->unloadModule(it->c_str(), false);
  }
  // The list keeps its entries: it records what this module loaded.
  if (m_instance && g_extensionInitialised) {
    AfxTermExtensionModule(g_extensionModule, FALSE);
    g_extensionInitialised = false;
  }
  AcRxDbxApp::On_kUnloadAppMsg(pkt);
}

void DBX_Application::loadDependentModule(const wchar_t* name)
{
  if (!name) return;
  AcRxDynamicLinker* linker = dynamicLinker();
  // Only a successful load is recorded, so the unload never touches a module this one failed to
  // load.
  if (linker && linker->loadModule(name, false, false)) m_loadedModules.push_back(name);
}

// Zero means success, so a module that overrides neither hook starts up without further steps.
int DBX_Application::loadPrerequisites(void*) { return 0; }
int DBX_Application::registerClasses(void*) { return 0; }

}  // namespace krv
