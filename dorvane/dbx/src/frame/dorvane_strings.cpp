// The module's string table in English and German, registered under the
// module's instance while its file is mapped.
#include "frame/dorvane_resources.h"

#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

#include <iterator>

namespace {

const plat::StringResource kEnglish[] = {
    {krv::be::IDS_MODULE_NAME, L"dorvaneDbx"},
    {krv::be::IDS_STRUCTURAL_POINT, L"Structural Point"},
    {krv::be::IDS_LOAD_CASE, L"LC"},
};

const plat::StringResource kGerman[] = {
    {krv::be::IDS_MODULE_NAME, L"dorvaneDbx"},
    {krv::be::IDS_STRUCTURAL_POINT, L"Strukturpunkt"},
    {krv::be::IDS_LOAD_CASE, L"LF"},
};

HINSTANCE g_instance = nullptr;

__attribute__((constructor)) void registerStrings()
{
  g_instance = GetModuleHandleW(krv::be::kModuleFileName);
  if (!g_instance) return;
  plat::registerStringTable(g_instance, plat::kLanguageEnglish, kEnglish, std::size(kEnglish));
  plat::registerStringTable(g_instance, plat::kLanguageGerman, kGerman, std::size(kGerman));
}

__attribute__((destructor)) void unregisterStrings()
{
  if (g_instance) plat::unregisterStringTables(g_instance);
}

}  // namespace

HINSTANCE krv::be::moduleInstance()
{
  return g_instance;
}
