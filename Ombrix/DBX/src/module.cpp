// Start-up and unloading of the carpet module through the shared module
// frame: the prerequisites loaded by name, the class registration, the
// redraw of carpets read from a drawing, and the module's string tables.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_module.h"
#include "ombrix_module.h"

#include "DBX_Application.h"

#include "ap/language.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"
#include "win/modules.h"
#include "win/resources.h"

namespace {

const plat::StringResource kEnglish[] = {
    {1028, L"across"},
    {1029, L"along side"},
    {1030, L"Roll direction"},
    {1031, L"Name of the"},
    {1032, L"carpet"},
    {1033, L"here"},
    {1034, L"Mark this bar in red \\P(End of carpet)"},
    {1035, L"Name of carpet"},
    {1036, L"U"},
    {1037, L"O"},
    {1149, L"COM-connection to the norm-object failed."},
    {1193, L"Connection to Vistrel may fail, if Vistrel is not moved too."},
    {1202, L"Carpet '%s' is damaged and can only be recovered by 'Recreate'."},
    {1203, L"The carpets were created mirror-inverted. Please use the AutoCAD-command 'Audit' to fix this error. "
           L"After that please update the production plans."},
    {1204, L"Mirror-inverted carpets were repaired. Please update the production plans."},
};

const plat::StringResource kGerman[] = {
    {1028, L"quer"},
    {1029, L"l\u00e4ngs"},
    {1030, L"Rollrichtung"},
    {1031, L"Name der"},
    {1032, L"Matte"},
    {1033, L"hier"},
    {1034, L"Diesen Stab rot markieren \\P(Mattenende)"},
    {1035, L"Name der Matte"},
    {1036, L"U"},
    {1037, L"O"},
    {1149, L"COM-Verbindung zum Normobjekt fehlgeschlagen."},
    {1193, L"Die Verbindung zu Vistrel kann verloren gehen, wenn Vistrel nicht mitverschoben wird."},
    {1202, L"Die Matte '%s' ist besch\u00e4digt und kann nur mit 'Neu erzeugen' wiederhergestellt werden."},
    {1203, L"Die Matten wurden gespiegelt erzeugt. Bitte beheben Sie den Fehler mit dem AutoCAD-Befehl 'Pr\u00fcfen'. "
           L"Aktualisieren Sie danach die Produktionspl\u00e4ne."},
    {1204, L"Gespiegelte Matten wurden repariert. Bitte aktualisieren Sie die Produktionspl\u00e4ne."},
};

HINSTANCE g_instance = nullptr;

__attribute__((constructor)) void registerCarpetStrings()
{
  g_instance = GetModuleHandleW(krv::ombrix::kModuleFileName);
  if (!g_instance) return;
  plat::registerStringTable(g_instance, plat::kLanguageEnglish, kEnglish, std::size(kEnglish));
  plat::registerStringTable(g_instance, plat::kLanguageGerman, kGerman, std::size(kGerman));
}

__attribute__((destructor)) void unregisterCarpetStrings()
{
  if (g_instance) plat::unregisterStringTables(g_instance);
}

class KRV_OMBRIX_DBX_Application : public krv::DBX_Application {
public:
  KRV_OMBRIX_DBX_Application() : DBX_Application(krv::ombrix::kModuleFileName) {}

  int loadPrerequisites(void*) override
  {
    loadDependentModule(L"krv_roreraridu201_x64.dbx");
    loadDependentModule(L"tekoralb201_x64.dbx");
    return 0;
  }

  int registerClasses(void*) override
  {
    KRV_COMBRIX_Carpet::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }

  AcRx::AppRetCode On_kLoadDwgMsg(void*) override
  {
    KRV_COMBRIX_Properties::redrawRecordedCarpets();
    return AcRx::kRetOK;
  }

  AcRx::AppRetCode unloadApp(void* pkt) override
  {
    if (AcRxClass* cls = plat::rxFindClass(L"KRV_COMBRIX_Carpet"); cls && cls == KRV_COMBRIX_Carpet::gpDesc) {
      deleteAcRxClass(cls);
      KRV_COMBRIX_Carpet::gpDesc = nullptr;
    }
    return DBX_Application::unloadApp(pkt);
  }
};

KRV_OMBRIX_DBX_Application theApp;

}  // namespace

HINSTANCE krv::ombrix::moduleInstance() { return g_instance; }

std::vector<AcRxClass*> krv::ombrix::moduleClasses() { return {KRV_COMBRIX_Carpet::desc()}; }

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    return theApp.dispatch(msg, appId);
  } catch (...) {
    return AcRx::kRetError;
  }
}

ACRX_DEFINE_API_VERSION()
