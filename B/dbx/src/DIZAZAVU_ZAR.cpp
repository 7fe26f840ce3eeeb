// Start-up and shutdown of the reinforcement module: the library entry, the
// host's module messages, the class table, the demand-load entry, the load
// reactor, the base module and the persistent sub-entity-id extension.
#include "DIZAZAVU_ZAR.h"

#include "KRV_CLoadReactor.h"
#include "krv_basecheck.h"
#include "krv_regkeys.h"
#include "krvb_barreach.h"
#include "krvb_classtable.h"
#include "krvibase_module.h"
#include "krv_plainmodule.h"

#include "db/dbassocpersubent.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxevent.h"
#include "win/modules.h"
#include "win/resources.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

const char* const kSrcFrame = "B/dbx/src/DIZAZAVU_ZAR";

krv::arx::ExtensionModule g_extension;
// One object shared by all the classes it is attached to. It is owned here, so it may be deleted
// only after each class has let go of it.
AcDbAssocPersSubentIdPE* g_persSubentPE = nullptr;
KRV_CLoadReactor* g_loadReactor = nullptr;
// The experimental switch once read; any stored value, -1 included, is kept.
bool g_experimentalRead = false;
std::int32_t g_experimental = 0;

// Runs when the library is loaded, ahead of any message to acrxEntryPoint.
__attribute__((constructor)) void reinforcementModuleAttach()
{
  g_extension.attach(GetModuleHandleW(krv::reinf::kModuleFileName));
}

__attribute__((destructor)) void reinforcementModuleDetach()
{
  g_extension.detach();
}

void raiseClassAssertion(const std::wstring& text, int line)
{
  // Each wide character is cut to a single char, which keeps ASCII class names intact.
  std::string narrow(text.begin(), text.end());
  krv::base::raiseAssert(narrow.c_str(), kSrcFrame, line);
}

void startUpWork()
{
  // The null tests here and for g_persSubentPE keep a repeated start-up from creating a second
  // object.
  if (!g_loadReactor) {
    g_loadReactor = new KRV_CLoadReactor();
    if (AcRxEvent* events = acrxEvent) events->addReactor(g_loadReactor);
  }
  // The pieces join to krvibase201_x64.dbx.
  const std::wstring baseModule = std::wstring(L"krvibase") + L"201" + L"_x64" + L".dbx";
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->loadModule(baseModule.c_str(), true, false);

  if (!g_persSubentPE) g_persSubentPE = new AcDbAssocPersSubentIdPE();
  for (const krv::reinf::ClassDescFn desc : krv::reinf::persSubentIdClasses()) {
    AcRxClass* cls = desc();
    if (!cls) continue;
    cls->addX(AcDbAssocPersSubentIdPE::desc(), g_persSubentPE);
    // The extension is read back to confirm that the class now answers with this very object.
    if (cls->queryX(AcDbAssocPersSubentIdPE::desc()) != g_persSubentPE)
      raiseClassAssertion(L"pAssocDummy == " + std::wstring(cls->name()) +
                              L"::desc()->queryX(AcDbAssocPersSubentIdPE::desc())",
                          __LINE__);
  }
}

// Takes back what startUpWork set up. The reactor is removed before it is deleted, and the
// extension leaves every listed class before its delete, or the host would be left with dangling
// pointers. Both pointers end as null, so a later start-up can build them anew.
void unloadWork()
{
  krv::reinf::dropKeptBars();
  if (g_loadReactor) {
    if (AcRxEvent* events = acrxEvent) events->removeReactor(g_loadReactor);
    delete g_loadReactor;
    g_loadReactor = nullptr;
  }
  for (const krv::reinf::ClassDescFn desc : krv::reinf::persSubentIdRemovalOrder()) {
    AcRxClass* cls = desc();
    if (!cls) continue;
    if (!cls->delX(AcDbAssocPersSubentIdPE::desc()))
      raiseClassAssertion(std::wstring(cls->name()) + L"::desc()->delX(AcDbAssocPersSubentIdPE::desc())", __LINE__);
  }
  delete g_persSubentPE;
  g_persSubentPE = nullptr;
}

void drawingLoadedWork()
{
  for (const auto& step : krv::reinf::drawingLoadedSteps()) step();
}

// The module's work by hook code: -3 start-up, -4 unload, -1 drawing loaded.
void moduleHook(int code)
{
  switch (code) {
  case -3: startUpWork(); break;
  case -4: unloadWork(); break;
  case -1: drawingLoadedWork(); break;
  default: break;
  }
}

void onInit(void* appId)
{
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->unlockApplication(appId);
  acrxRegisterAppMDIAware(appId);
  // The order matters: the classes are registered first, then the hierarchy is built, and then
  // start-up asks for their descriptors to attach the extension.
  for (const krv::reinf::RegisterClassFn registerClass : krv::reinf::classTable()) registerClass();
  acrxBuildClassHierarchy();
  krv_writeLoaderDemandLoadEntry(krv::reinf::kAppName);
  moduleHook(-3);
}

}  // namespace

// The first valid value is kept for the rest of the session, so a later change in the registry has
// no effect. A missing or mistyped value is not kept: the answer is false and the next call reads
// again. A stored 0 answers false, a stored -1 true.
bool isExperimental()
{
  if (g_experimentalRead) return g_experimental != 0;
  unsigned long type = 0;
  unsigned long size = 0;
  unsigned char* data = nullptr;
  const long status = krv_readKey(HKEY_CURRENT_USER, L"Software\\Korvalis", L"Experimental", &type, data, &size);
  if (status == ERROR_SUCCESS && type == REG_DWORD && data && size >= 4) {
    std::int32_t value = 0;
    // Copying the bytes avoids assuming that the buffer is aligned for a 32-bit integer.
    std::memcpy(&value, data, sizeof value);
    g_experimental = value;
    g_experimentalRead = true;
  }
  // Reached after a failed read as well; deleting a null pointer does nothing.
  delete[] data;
  return g_experimentalRead && g_experimental != 0;
}

// Exceptions stop here, since they must not cross the C interface into the host, and are turned
// into kRetError. Messages without a case answer kRetOK.
extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    switch (msg) {
    case AcRx::kInitAppMsg: onInit(appId); break;
    case AcRx::kUnloadAppMsg: moduleHook(-4); break;
    case AcRx::kLoadDwgMsg: moduleHook(-1); break;
    default: break;
    }
  } catch (...) {
    return AcRx::kRetError;
  }
  return AcRx::kRetOK;
}

ACRX_DEFINE_API_VERSION()
