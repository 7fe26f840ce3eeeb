// Start-up and unloading of the structural-element module: its prerequisite
// modules loaded in order, whatever each load answers, and its five classes
// registered; the unload takes the companion application module with it and
// leaves the classes registered.
#include "beArea.h"
#include "beCurve.h"
#include "beGrouper.h"
#include "bePoint.h"
#include "beSegmentedCurve.h"
#include "frame/dorvane_resources.h"

#include "krv_dbhelpers.h"

#include "DBX_Application.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

// Base, geometry, document, pre-processor, finite-element, slab-model and
// associativity modules, in this order.
const wchar_t* const kPrerequisites[] = {
    L"krvibase201_x64.dbx",      L"krvigeom201_x64.dbx",    L"zodazav201_x64.dbx",  L"marvexon201_x64.dbx",
    L"krviquilmar201_x64.dbx",   L"krvitasvine201_x64.dbx", L"krv_assoc201_x64.dbx",
};

class KRViDorvane_DBX_Application : public krv::DBX_Application {
public:
  KRViDorvane_DBX_Application() : DBX_Application(krv::be::kModuleFileName) {}

  // The companion application module goes first, loaded or not.
  AcRx::AppRetCode unloadApp(void* pkt) override
  {
    if (AcRxDynamicLinker* linker = dynamicLinker()) linker->unloadModule(krv::be::kCompanionModuleFileName, false);
    return DBX_Application::unloadApp(pkt);
  }

  // A prerequisite that cannot be loaded does not stop the start-up.
  int loadPrerequisites(void*) override
  {
    for (const wchar_t* name : kPrerequisites) krv_loadModule(name);
    return 0;
  }

  int registerClasses(void*) override
  {
    krv::be::KRV_BEPoint::rxInit();
    krv::be::KRV_BESegmentedCurve::rxInit();
    krv::be::KRV_BECurve::rxInit();
    krv::be::KRV_BEArea::rxInit();
    krv::be::KRV_BEGrouper::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }
};

KRViDorvane_DBX_Application theApp;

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
