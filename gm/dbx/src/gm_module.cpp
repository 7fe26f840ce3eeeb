// Start-up and unload of the general CAD objects module: the library entry,
// the host's module and drawing messages, the class table, the demand-load
// entry, the annotative protocol extensions and the level marks' event
// reactor.
#include "KRV_CHoehenKote.h"
#include "KRV_CHoehenKotenKette.h"
#include "KRVCPositioningStyle.h"
#include "KRV_CPosArea.h"
#include "KRV_CPosLine.h"
#include "KRV_CPosSingle.h"
#include "KRV_CRectangle.h"
#include "KRV_CWoodHatch.h"
#include "KRVIhatchCurveReactor.h"
#include "KRV_CLevelMarkAnno.h"
#include "LMEventReactor.h"
#include "tekoral_module.h"

#include "krvibase_module.h"
#include "krv_plainmodule.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxevent.h"
#include "win/modules.h"
#include "win/resources.h"

#include <algorithm>
#include <iterator>

namespace {

krv::arx::ExtensionModule g_extension;
LMEventReactor* g_reactor = nullptr;
int g_reactorCount = 0;
KRV_CLevelMarkAnno* g_annoPE = nullptr;
KRV_CLevelMarkContext* g_contextPE = nullptr;

struct ModuleClass {
  void (*registerClass)();
  AcRxClass* (*desc)();
};

// The classes of the module in registration order; unloading goes backwards.
const ModuleClass kClassTable[] = {
    {static_cast<void (*)()>(&KRV_CHoehenKotenKette::rxInit), &KRV_CHoehenKotenKette::desc},
    {static_cast<void (*)()>(&KRV_CHoehenKote::rxInit), &KRV_CHoehenKote::desc},
    {static_cast<void (*)()>(&KRV_CRectangle::rxInit), &KRV_CRectangle::desc},
    {static_cast<void (*)()>(&KRV_CWoodHatch::rxInit), &KRV_CWoodHatch::desc},
    {static_cast<void (*)()>(&KRVIhatchCurveReactor::rxInit), &KRVIhatchCurveReactor::desc},
    {static_cast<void (*)()>(&KRVCPositioningStyle::rxInit), &KRVCPositioningStyle::desc},
    {static_cast<void (*)()>(&KRV_CPosSymbol::rxInit), &KRV_CPosSymbol::desc},
    {static_cast<void (*)()>(&KRV_CPosSingle::rxInit), &KRV_CPosSingle::desc},
    {static_cast<void (*)()>(&KRV_CPosLine::rxInit), &KRV_CPosLine::desc},
    {static_cast<void (*)()>(&KRV_CPosArea::rxInit), &KRV_CPosArea::desc},
};

__attribute__((constructor)) void moduleAttach()
{
  g_extension.attach(GetModuleHandleW(krv::gm::kModuleFileName));
}

__attribute__((destructor)) void moduleDetach()
{
  g_extension.detach();
}

void onLoad(void* appId)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  if (linker) linker->unlockApplication(appId);
  acrxRegisterAppMDIAware(appId);
  // The level marks make and file objects of the base module (the setup
  // object): its classes are registered before any of this module's.
  if (linker) linker->loadModule(krv::base::kModuleFileName, true, false);
  for (const ModuleClass& c : kClassTable) c.registerClass();
  acrxBuildClassHierarchy();
  krv_writeLoaderDemandLoadEntry(krv::gm::kAppName);
  AcRxClass* markClass = KRV_CHoehenKote::desc();
  if (!g_annoPE) g_annoPE = new KRV_CLevelMarkAnno();
  markClass->addX(AcDbAnnotativeObjectPE::desc(), g_annoPE);
  if (!g_contextPE) g_contextPE = new KRV_CLevelMarkContext();
  markClass->addX(AcDbObjectContextInterface::desc(), g_contextPE);
}

// The event object keeps the reactor once for every drawing load that
// added it: each of those entries goes.
void removeReactor()
{
  if (!g_reactor) return;
  if (AcRxEvent* events = acrxEvent)
    for (int i = 0; i < std::max(g_reactorCount, 1); ++i) events->removeReactor(g_reactor);
  delete g_reactor;
  g_reactor = nullptr;
  g_reactorCount = 0;
}

void onUnload()
{
  // Nothing of the module may stay with the host once it is gone: the
  // reactor, whatever its count, and the protocol extensions go first.
  removeReactor();
  if (AcRxClass* markClass = KRV_CHoehenKote::desc()) {
    if (g_annoPE && markClass->queryX(AcDbAnnotativeObjectPE::desc()) == g_annoPE)
      markClass->delX(AcDbAnnotativeObjectPE::desc());
    if (g_contextPE && markClass->queryX(AcDbObjectContextInterface::desc()) == g_contextPE)
      markClass->delX(AcDbObjectContextInterface::desc());
  }
  delete g_annoPE;
  g_annoPE = nullptr;
  delete g_contextPE;
  g_contextPE = nullptr;
  for (auto it = std::rbegin(kClassTable); it != std::rend(kClassTable); ++it) deleteAcRxClass(it->desc());
}

void onDrawingLoaded()
{
  if (!g_reactor) g_reactor = new LMEventReactor();
  if (AcRxEvent* events = acrxEvent) events->addReactor(g_reactor);
  ++g_reactorCount;
  KRV_CHoehenKote::handleAnnoScalesForDXF();
  KRV_CHoehenKote::repairMarksAfterRead();
}

void onDrawingUnloaded()
{
  if (!g_reactor || g_reactorCount != 1) return;
  if (AcRxEvent* events = acrxEvent) events->removeReactor(g_reactor);
  delete g_reactor;
  g_reactor = nullptr;
  g_reactorCount = 0;
}

}  // namespace

std::vector<AcRxClass*> krv::gm::moduleClasses()
{
  std::vector<AcRxClass*> classes;
  for (const ModuleClass& c : kClassTable) classes.push_back(c.desc());
  return classes;
}

LMEventReactor* krv::gm::eventReactor() { return g_reactor; }
int krv::gm::eventReactorCount() { return g_reactorCount; }

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    switch (msg) {
    case AcRx::kInitAppMsg: onLoad(appId); break;
    case AcRx::kUnloadAppMsg: onUnload(); break;
    case AcRx::kLoadDwgMsg: onDrawingLoaded(); break;
    case AcRx::kUnloadDwgMsg: onDrawingUnloaded(); break;
    default: break;
    }
  } catch (...) {
    return AcRx::kRetError;
  }
  return AcRx::kRetOK;
}

ACRX_DEFINE_API_VERSION()
