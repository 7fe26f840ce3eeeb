// The German string table of the alignment-sections module and its loaders.
#include "krvv_resources.h"
#include "tekoralv_module.h"

#include "krvostream.h"

#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

#include <string>

namespace {

// Registers the module's German texts when the module is loaded, removes them when it is unloaded,
// and serves them by id. Both loaders switch the current resources to this module for the length
// of the lookup; they differ in what a missing text brings, an empty string or a printed warning
// with the fallback.
const plat::StringResource kGerman[] = {
    {krv::alv::kIdsContinuous, L"AUSGEZOGEN"}, {krv::alv::kIdsDashed, L"STRICHLINIE"},
    {krv::alv::kIdsDashDot, L"STRICHPUNKT"},   {krv::alv::kIdsLeft, L"links"},
    {krv::alv::kIdsRight, L"rechts"},          {krv::alv::kIdsAxis, L"Achse"},
    {krv::alv::kIdsGradient, L"Gradiente"},
};

// Stays null when the module's handle is not found; then nothing is registered and the loaders
// find no text.
HINSTANCE g_instance = nullptr;

// Runs while the module is being loaded, before its ordinary functions can be called from outside.
__attribute__((constructor)) void registerAlignmentStrings()
{
  g_instance = GetModuleHandleW(krv::alv::kModuleFileName);
  if (g_instance)
    plat::registerStringTable(g_instance, plat::kLanguageGerman, kGerman, sizeof kGerman / sizeof kGerman[0]);
}

__attribute__((destructor)) void unregisterAlignmentStrings()
{
  if (g_instance) plat::unregisterStringTables(g_instance);
}

}  // namespace

HINSTANCE krv::alv::moduleInstance() { return g_instance; }

CString krv::alv::loadDirect(unsigned id)
{
  CString text;
  if (!g_instance) return text;
  // Restores the previous resources when it goes out of scope.
  plat::ScopedResourceHandle ownResources(g_instance);
  if (!text.LoadString(AfxGetResourceHandle(), id)) text.Empty();
  return text;
}

CString krv_loadResString(unsigned id, const CString& fallback)
{
  if (g_instance) {
    plat::ScopedResourceHandle ownResources(g_instance);
    CString text;
    if (text.LoadString(AfxGetResourceHandle(), id)) return text;
  }
  // Reached both without a module handle and with an unknown id.
  const std::wstring stars(52, L'*');
  CString warning;
  warning.Format(L"Achtung String \"%s\" nicht gefunden", fallback.GetString());
  krvBeep << stars.c_str() << endl;
  krvBeep << warning << endl;
  krvBeep << stars.c_str() << endl;
  return fallback;
}

CString krv::alv::loadModuleString(unsigned id, const CString& fallback) { return krv_loadResString(id, fallback); }
