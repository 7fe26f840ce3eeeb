// Start-up and unloading of the geometry module: class registration through
// the shared module frame; on unload the classes are removed and the modules
// that build on this one are unloaded by name.
#include "endpoint_interface.h"
#include "geomCurve.h"
#include "geomAxis.h"
#include "geomSegmentedCurve.h"

#include "DBX_Application.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

// The modules that build on this one, unloaded before it goes.
const wchar_t* const kDependants[] = {
    L"krvipmld.arx",           L"krvdbxloader.arx",        L"krv_filtering.arx",     L"krv_importexport.arx",
    L"krv_vurn_sidebar.arx",   L"krv_prestressing.arx",    L"krv_vurn.arx",          L"krv_brisvane.arx",
    L"krvidorvane.arx",        L"krviquilmar.arx",         L"marvexon.arx",          L"zodazav.arx",
    L"krv_vurn201_x64.dbx",    L"krv_brisvane201_x64.dbx", L"krvidorvane201_x64.dbx", L"krvitasvine201_x64.dbx",
    L"krviquilmar201_x64.dbx", L"marvexon201_x64.dbx",     L"zodazav201_x64.dbx",    L"krv_assoc201_x64.dbx",
};

// Removes a class this module registered.
void removeClass(const wchar_t* name, AcRxClass*& desc)
{
  if (AcRxClass* cls = plat::rxFindClass(name); cls && cls == desc) {
    deleteAcRxClass(cls);
    desc = nullptr;
  }
}

class KRViGEOM_DBX_Application : public krv::DBX_Application {
public:
  KRViGEOM_DBX_Application() : DBX_Application(L"krvigeom201_x64.dbx") {}

  int registerClasses(void*) override
  {
    krv::geom::KRV_EndpointInterface_Rx::rxInit();
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    krv::geom::KRV_GeomAxis::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }

  AcRx::AppRetCode unloadApp(void* pkt) override
  {
    removeClass(L"KRV_GeomAxis", krv::geom::KRV_GeomAxis::gpDesc);
    krv::geom::KRV_GeomAxis::s_subEraseFn.clear();
    removeClass(L"KRV_SegmentedCurve", krv::geom::KRV_SegmentedCurve::gpDesc);
    removeClass(L"KRV_GeomCurve", krv::geom::KRV_GeomCurve::gpDesc);
    removeClass(L"KRV_EndpointInterface_Rx", krv::geom::KRV_EndpointInterface_Rx::gpDesc);
    if (AcRxDynamicLinker* linker = dynamicLinker())
      for (const wchar_t* name : kDependants)
        linker->unloadModule(name, false);
    return DBX_Application::unloadApp(pkt);
  }
};

KRViGEOM_DBX_Application theApp;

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
