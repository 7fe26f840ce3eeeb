// The localized names of the standard linetypes, English and German, in the
// base module's string table while the module is mapped.
#include "krvibase_module.h"

#include "win/modules.h"
#include "win/resources.h"

namespace {

const plat::StringResource kEnglish[] = {
    {40, L"CONTINUOUS"}, {41, L"DASHED"}, {42, L"HIDDEN"}, {43, L"CENTER"}, {44, L"PHANTOM"},
    {45, L"DOT"},        {46, L"DASHDOT"}, {47, L"BORDER"}, {48, L"DIVIDE"},
};

const plat::StringResource kGerman[] = {
    {40, L"AUSGEZOGEN"}, {41, L"STRICHLINIE"}, {42, L"VERDECKT"}, {43, L"MITTE"},   {44, L"PHANTOM"},
    {45, L"PUNKT"},      {46, L"STRICHPUNKT"}, {47, L"RAND"},     {48, L"GETRENNT"},
};

__attribute__((constructor)) void registerLinetypeStrings()
{
  HINSTANCE module = GetModuleHandleW(krv::base::kModuleFileName);
  if (!module) return;
  plat::registerStringTable(module, 1033, kEnglish, sizeof kEnglish / sizeof kEnglish[0]);
  plat::registerStringTable(module, 1031, kGerman, sizeof kGerman / sizeof kGerman[0]);
}

__attribute__((destructor)) void unregisterLinetypeStrings()
{
  if (HINSTANCE module = GetModuleHandleW(krv::base::kModuleFileName)) plat::unregisterStringTables(module);
}

}  // namespace
