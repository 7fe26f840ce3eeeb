// Start-up and unloading of the document module: the creator of in-drawing
// project databases, class registration through the shared module frame,
// the structural systems of every loaded drawing, and the modules that build
// on this one unloaded by name.
#include "KRV_CCSysPar.h"
#include "KRV_Load.h"
#include "NamedSelection.h"
#include "keyvalue_serialization.h"
#include "logger.h"
#include "nodztb.h"
#include "system.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "DBX_Application.h"
#include "KRV_CMDIDataManager.h"

#include "db/dbhostapp.h"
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

// The modules that build on this one, unloaded before it goes; the
// key/value table is emptied after the companion module went.
const wchar_t* const kDependants[] = {
    L"krv_vurn.arx",           L"krv_vurn201_x64.dbx", L"krv_brisvane.arx",        L"krv_brisvane201_x64.dbx",
    L"krvidorvane.arx",        L"krvidorvane201_x64.dbx", L"krvitasvine201_x64.dbx", L"krviquilmar.arx",
    L"krviquilmar201_x64.dbx", L"marvexon.arx",        L"marvexon201_x64.dbx",     L"zodazav.arx",
    L"zodazav201_x64.dbx",     L"krv_assoc201_x64.dbx",
};

// When the host destroys a drawing, the project databases bound to it are
// closed and the manager lets them go.
class NodZtbsOfDrawing : public KRV_CDocDataBase {
public:
  NodZtbsOfDrawing() { krv_getMDIDataManager()->attach(this); }
  ~NodZtbsOfDrawing() { KRV_CMDIDataManager::instance()->detach(this); }
  void eraseDatabase(AcDbDatabase* db) override { krv::ztb::closeNodZtbsOf(db); }
};

class ZODaZAV_DBX_Application : public krv::DBX_Application {
public:
  ZODaZAV_DBX_Application() : DBX_Application(L"zodazav201_x64.dbx") {}

  int registerClasses(void*) override
  {
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
    krv::elem::legacy::KRV_Load::rxInit();
    krv::KRV_NamedSelection::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }

  AcRx::AppRetCode On_kLoadDwgMsg(void*) override
  {
    try {
      krv::SystemManager::instance().initFromDatabase(acdbHostApplicationServices()->workingDatabase());
    } catch (...) {
      // A drawing whose systems cannot be built still loads.
    }
    return AcRx::kRetOK;
  }

  AcRx::AppRetCode unloadApp(void* pkt) override
  {
    AcRxDynamicLinker* linker = dynamicLinker();
    if (linker)
      linker->unloadModule(L"zodazav.arx", false);
    krv::KeyValueSerialization::instance().clear();
    if ((linker = dynamicLinker()))
      for (const wchar_t* name : kDependants)
        linker->unloadModule(name, false);
    return DBX_Application::unloadApp(pkt);
  }
};

ZODaZAV_DBX_Application theApp;
// Built at load: the system manager with its per-drawing slots, the
// key/value table and the channel table.
krv::SystemManager& s_systems = krv::SystemManager::instance();
krv::KeyValueSerialization& s_keyValues = krv::KeyValueSerialization::instance();
NodZtbsOfDrawing s_nodZtbsOfDrawing;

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
