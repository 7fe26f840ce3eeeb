// The design-code library as an extension module: its German string table
// joins the resource chain while the library is loaded.
#include "reinfstandard_strings.h"
#include "standards_tables.h"

#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

namespace {

constexpr const wchar_t* kModuleFileName = L"krv_reinfstandard201.dll";

AFX_EXTENSION_MODULE g_extension = {};
HINSTANCE g_instance = nullptr;

__attribute__((constructor)) void reinfStandardAttach()
{
  g_instance = GetModuleHandleW(kModuleFileName);
  if (!g_instance) return;
  plat::registerStringTable(g_instance, plat::kLanguageGerman,
                            {{krv::reinfstd::kIdsNoStandardFound,
                              L"Es wurde kein Standard gefunden. Registriere die DIN 1045."}});
  if (AfxInitExtensionModule(g_extension, g_instance)) new CDynLinkLibrary(g_extension);
}

__attribute__((destructor)) void reinfStandardDetach()
{
  if (!g_instance) return;
  if (g_extension.bInitialized) AfxTermExtensionModule(g_extension, FALSE);
  plat::unregisterStringTables(g_instance);
}

}  // namespace

HINSTANCE krv::reinfstd::moduleInstance() { return g_instance; }
