// Start-up and unloading of the pre-processor module: its prerequisite
// modules, loaded as far as they can be and never unloaded here, and the
// registration of its runtime classes.
#include "KRV_CFreeAreaLoad.h"
#include "KRV_CFreeLineLoad.h"
#include "KRV_CFreeLoad.h"
#include "KRV_CFreeSingleLoad.h"
#include "KRV_CLcPar.h"
#include "KRV_CObjDesignPar.h"
#include "KRV_CWzqFreeVolumeLoad.h"
#include "KRV_CWzqLoadDistributionArea.h"
#include "KRV_TendonGeometry.h"
#include "KRV_TendonSupportLine.h"
#include "krv_dbhelpers.h"

#include "DBX_Application.h"
#include "SegmentRegistry.h"
#include "SegmentedCurveEntity.h"
#include "Segments.h"

#include "rx/rxclass.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

class Marvexon_DBX_Application : public krv::DBX_Application {
public:
  Marvexon_DBX_Application() : DBX_Application(L"marvexon201_x64.dbx") {}

  int loadPrerequisites(void*) override
  {
    // A module that cannot be loaded does not stop the others or the start-up.
    for (const wchar_t* name :
         {L"krvibase201_x64.dbx", L"krviaxis201_x64.dbx", L"krvigeom201_x64.dbx", L"zodazav201_x64.dbx"})
      krv_loadModule(name);
    return 0;
  }

  int registerClasses(void*) override
  {
    KRV_CObjDesignPar::rxInit();
    KRV_CLcPar::rxInit();
    KRV_CFreeLoad::rxInit();
    KRV_CFreeSingleLoad::rxInit();
    KRV_CFreeLineLoad::rxInit();
    KRV_CFreeAreaLoad::rxInit();
    KRV_CWzqFreeVolumeLoad::rxInit();
    KRV_CWzqLoadDistributionArea::rxInit();
    krv::SegmentedCurveEntity::rxInit();
    krv::KRV_TendonGeometry::rxInit();
    krv::KRV_TendonSupportLine::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }
};

// Loading the module file, in this order: the segment registry is set up to
// be released when the file is unloaded, the segment makers are registered,
// the application object is made. Unloading runs the other way round.
bool registerSegmentMakers()
{
  krv::seg::SegmentRegistry& registry = krv::seg::SegmentRegistry::instance();
  registry.reg(krv::seg::ArcSegment::getClassId(), &krv::seg::ArcSegment::make);
  registry.reg(krv::seg::LineSegment::getClassId(), &krv::seg::LineSegment::make);
  return true;
}

}  // namespace

std::shared_ptr<krv::seg::SegmentRegistry> krv::seg::SegmentRegistry::instance_;

namespace {

[[maybe_unused]] const bool segmentMakersRegistered = registerSegmentMakers();

Marvexon_DBX_Application theApp;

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
