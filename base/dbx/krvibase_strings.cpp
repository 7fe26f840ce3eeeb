// The string table of the base module, in English and German, registered
// while the module is mapped.
#include "krvibase_module.h"
#include "krvibase_strings.h"

#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

namespace {

using namespace krv::base;

// A row pairs an id with its text. %d and %s are placeholders for values, so a changed text must
// keep their number, order and type in both languages. Ids 14 to 18 are the captions krv_beepDBX
// loads, and 40 to 48 are also registered by krvlinetype_strings.cpp with the same texts, so a
// change to one of those belongs in both places.
const plat::StringResource kEnglish[] = {
    {IDS_MULTIPLIER_AREA, L"Multiplier Area"},
    {IDS_SECONDARY_SCALE, L"Secondary Scale S=1:%d"},
    {IDS_MULTIPLIER, L"Multiplier"},
    {14, L"HINT"},
    {15, L"WARNING"},
    {16, L"ERROR"},
    {17, L"SEVERE ERROR"},
    {18, L"PROGRAMERROR"},
    {40, L"CONTINUOUS"},
    {41, L"DASHED"},
    {42, L"HIDDEN"},
    {43, L"CENTER"},
    {44, L"PHANTOM"},
    {45, L"DOT"},
    {46, L"DASHDOT"},
    {47, L"BORDER"},
    {48, L"DIVIDE"},
    {IDS_OLDER_VERSION,
     L"The drawing contains objects stored by an older version of the modules. When you save the drawing, "
     L"you will not be able to work on the file with the old version."},
    {IDS_NEWER_VERSION,
     L"The drawing contains objects stored by a newer version of the application. These objects will appear "
     L"as proxy objects which cannot be modified in this version of the application. Nevertheless, you can "
     L"save the drawing and reopen it in the newer application again."},
    {IDS_SUBSTITUTED, L"%s was substituted with %s"},
    {IDS_SETUP_PROXY,
     L"The drawing was made with a newer version. So the drawing elements will be loaded as proxies with standard "
     L"settings from the Tekoral options"},
};

const plat::StringResource kGerman[] = {
    {IDS_MULTIPLIER_AREA, L"Multiplikatorbereich"},
    {IDS_SECONDARY_SCALE, L"Nebenma\u00dfstabsbereich  M=1:%d"},
    {IDS_MULTIPLIER, L"Multiplikator"},
    {14, L"HINWEIS"},
    {15, L"WARNUNG"},
    {16, L"FEHLER"},
    {17, L"SCHWERER FEHLER"},
    {18, L"PROGRAMMFEHLER"},
    {40, L"AUSGEZOGEN"},
    {41, L"STRICHLINIE"},
    {42, L"VERDECKT"},
    {43, L"MITTE"},
    {44, L"PHANTOM"},
    {45, L"PUNKT"},
    {46, L"STRICHPUNKT"},
    {47, L"RAND"},
    {48, L"GETRENNT"},
    {IDS_OLDER_VERSION,
     L"In der Zeichnung befinden sich Objekte, die mit einer \u00e4lteren Version der Module gespeichert "
     L"wurden. Wenn Sie diese Zeichnung speichern, werden Sie sie mit der \u00e4lteren Version nicht mehr "
     L"bearbeiten k\u00f6nnen."},
    {IDS_SUBSTITUTED, L"%s wurde durch %s ersetzt"},
    {IDS_SETUP_PROXY,
     L"Die Zeichnung wurde mit einer neueren Version erstellt. Somit werden die Zeichnungselemente als Proxies mit "
     L"Standardeinstellungen aus den Tekoral-Optionen geladen."},
};

// Null until the module has been found; unregisterBaseStrings relies on that to skip its work when
// nothing was registered.
HINSTANCE g_stringModule = nullptr;

__attribute__((constructor)) void registerBaseStrings()
{
  g_stringModule = GetModuleHandleW(kModuleFileName);
  if (!g_stringModule) return;
  // The row count is computed from the array, so adding a row needs no change here.
  plat::registerStringTable(g_stringModule, plat::kLanguageEnglish, kEnglish, sizeof kEnglish / sizeof kEnglish[0]);
  plat::registerStringTable(g_stringModule, plat::kLanguageGerman, kGerman, sizeof kGerman / sizeof kGerman[0]);
}

__attribute__((destructor)) void unregisterBaseStrings()
{
  // The call names only the module, not a language, so one call serves for both tables.
  if (g_stringModule) plat::unregisterStringTables(g_stringModule);
}

}  // namespace
