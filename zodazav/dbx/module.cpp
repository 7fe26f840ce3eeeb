// Start-up and unloading of the document module: the creator of in-drawing
// project databases, class registration through the shared module frame,
// the structural systems of every loaded drawing, and the modules that build
// on this one unloaded by name.
#include "ztbrec.h"
#include "ztbrec_old.h"
#include "nodztb.h"

#include "DBX_Application.h"
#include "KRV_CMDIDataManager.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

// Registered before anything else of the module is built.
const bool s_nodCreator = [] {
  krv::ztb::ZtbManager::instance().regCreator(krv::ztb::kNodZtb, &krv::ztb::createNodZtb);
  return true;
}();

class ZODaZAV_DBX_Application : public krv::DBX_Application {
public:
  ZODaZAV_DBX_Application() : DBX_Application(L"zodazav201_x64.dbx") {}

  int registerClasses(void*) override
  {
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }
};

ZODaZAV_DBX_Application theApp;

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
