// The module's string table in English and German, registered under the
// module's instance while its file is mapped.
#include "frame/dorvane_resources.h"

#include "krv_modulestrings.h"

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

const krv::base::ModuleStrings g_strings(krv::be::kModuleFileName, kEnglish, kGerman);

}  // namespace

HINSTANCE krv::be::moduleInstance()
{
  return g_strings.instance();
}
