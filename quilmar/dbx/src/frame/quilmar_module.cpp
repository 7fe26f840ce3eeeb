// Start-up and unloading of the finite-element module: the pre-processor
// module loaded first, the registration of its runtime classes; the unload
// takes the companion application module with it.
#include "KRV_CBeam.h"
#include "KRV_CBeamLoad.h"
#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarBoundaryLoad.h"
#include "KRV_CQuilmarCable.h"
#include "KRV_CQuilmarCableLoad.h"
#include "KRV_CQuilmarContinuousBeam.h"
#include "KRV_CQuilmarKinematicConstraint.h"
#include "KRV_CQuilmarLinear.h"
#include "KRV_CQuilmarLoad.h"
#include "KRV_CQuilmarNodeLoad.h"
#include "KRV_CQuilmarSpring.h"
#include "KRV_CQuilmarTruss.h"
#include "KRV_CQuilmarTrussLoad.h"
#include "KRV_CWzqBric.h"
#include "KRV_CWzqNode.h"
#include "KRV_CWzqQuad.h"
#include "KRV_CWzqQuadLoad.h"
#include "krv_dbhelpers.h"

#include "DBX_Application.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

class KRViQUILMAR_DBX_Application : public krv::DBX_Application {
public:
  KRViQUILMAR_DBX_Application() : DBX_Application(L"krviquilmar201_x64.dbx") {}

  // The companion application module edits this module's objects: it goes
  // first, whether it is loaded or not. The classes stay registered.
  AcRx::AppRetCode unloadApp(void* pkt) override
  {
    if (AcRxDynamicLinker* linker = dynamicLinker()) linker->unloadModule(L"krviquilmar.arx", false);
    return DBX_Application::unloadApp(pkt);
  }

  // Start-up goes on when the pre-processor module cannot be loaded.
  int loadPrerequisites(void*) override
  {
    krv_loadModule(L"marvexon201_x64.dbx");
    return 0;
  }

  int registerClasses(void*) override
  {
    KRV_CWzqNode::rxInit();
    KRV_CWzqQuad::rxInit();
    KRV_CQuilmarSpring::rxInit();
    KRV_CQuilmarBoundary::rxInit();
    KRV_CQuilmarKinematicConstraint::rxInit();
    KRV_CQuilmarLinear::rxInit();
    KRV_CQuilmarTruss::rxInit();
    KRV_CQuilmarCable::rxInit();
    KRV_CBeam::rxInit();
    KRV_CWzqBric::rxInit();
    KRV_CQuilmarContinuousBeam::rxInit();
    KRV_CQuilmarLoad::rxInit();
    KRV_CQuilmarNodeLoad::rxInit();
    KRV_CQuilmarTrussLoad::rxInit();
    KRV_CQuilmarCableLoad::rxInit();
    KRV_CBeamLoad::rxInit();
    KRV_CQuilmarBoundaryLoad::rxInit();
    KRV_CWzqQuadLoad::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }
};

KRViQUILMAR_DBX_Application theApp;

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
