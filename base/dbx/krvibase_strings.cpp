// The string table of the base module, in English and German, registered
// while the module is mapped.
#include "win/modules.h"
#include "win/resources.h"

namespace {

const plat::StringResource kEnglish[] = {
    {14, L"HINT"}, {15, L"WARNING"}, {16, L"ERROR"}, {17, L"SEVERE ERROR"}, {18, L"PROGRAMERROR"},
};

const plat::StringResource kGerman[] = {
    {14, L"HINWEIS"}, {15, L"WARNUNG"}, {16, L"FEHLER"}, {17, L"SCHWERER FEHLER"}, {18, L"PROGRAMMFEHLER"},
};

HINSTANCE g_stringModule = nullptr;

__attribute__((constructor)) void registerBaseStrings()
{
  g_stringModule = GetModuleHandleW(L"krvibase201_x64.dbx");
  if (!g_stringModule) return;
  plat::registerStringTable(g_stringModule, 1033, kEnglish, sizeof kEnglish / sizeof kEnglish[0]);
  plat::registerStringTable(g_stringModule, 1031, kGerman, sizeof kGerman / sizeof kGerman[0]);
}

__attribute__((destructor)) void unregisterBaseStrings()
{
  if (g_stringModule) plat::unregisterStringTables(g_stringModule);
}

}  // namespace
