// The module's string table in English and German, registered under the
// module's instance while its file is mapped. The load-type vocabulary of
// the finite-element loads joins it with them.
#include "quilmar_resources.h"

#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

#include <iterator>

namespace {

// Both tables must hold the same ids, or a text would exist in one language only. Ids 105 to 110
// follow the order of the normal modes 0 to 5, and the %d in 102 is filled in by the code that
// formats it.
const plat::StringResource kEnglish[] = {
    {100, L"quilmarDbx"},
    {101, L"Load KRViQuilmar.arx module to modify Quad elements."},
    {102, L"Boundary %d"},
    {103, L"number"},
    {104, L"free"},
    {105, L"automatic"},
    {106, L"global X"},
    {107, L"global Y"},
    {108, L"global Z"},
    {109, L"manual"},
    {110, L"gravity direction"},
    {58001, L"LC"},
};

const plat::StringResource kGerman[] = {
    {100, L"quilmarDbx"},
    {101, L"KRViQUILMAR.ARX muss geladen sein, um Quadelemente bearbeiten zu k\u00f6nnen."},
    {102, L"Boundary %d"},
    {103, L"number"},
    {104, L"free"},
    {105, L"Automatisch"},
    {106, L"Global X"},
    {107, L"Global Y"},
    {108, L"Global Z"},
    {109, L"Manueller Richtungsvektor"},
    {110, L"Eigengewichtsrichtung"},
    {58001, L"QS"},
};

// Set once at load and handed out by moduleInstance; it stays null if the module file is not
// mapped.
HINSTANCE g_instance = nullptr;

// Runs when the binary holding it is loaded. Without the mapped file nothing is registered, and a
// lookup that has a fallback text gives that.
__attribute__((constructor)) void registerStrings()
{
  g_instance = GetModuleHandleW(krv::quilmar::kModuleFileName);
  if (!g_instance) return;
  plat::registerStringTable(g_instance, plat::kLanguageEnglish, kEnglish, std::size(kEnglish));
  plat::registerStringTable(g_instance, plat::kLanguageGerman, kGerman, std::size(kGerman));
}

__attribute__((destructor)) void unregisterStrings()
{
  // The tables are part of this binary's data, so their registration ends before that is unloaded.
  if (g_instance) plat::unregisterStringTables(g_instance);
}

}  // namespace

HINSTANCE krv::quilmar::moduleInstance()
{
  return g_instance;
}
