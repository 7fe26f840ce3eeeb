#pragma once
// A module's string tables, English and German, registered under the
// module's instance while its file is mapped: one object at namespace scope
// in the module's string file registers them when the module is loaded and
// removes them when it is unloaded.
#include "ap/language.h"
#include "win/modules.h"
#include "win/resources.h"

#include <cstddef>

namespace krv {
namespace base {

class ModuleStrings {
public:
  // No tables when no mapped module has that file name.
  ModuleStrings(const wchar_t* moduleFile, const plat::StringResource* english, std::size_t englishCount,
                const plat::StringResource* german, std::size_t germanCount)
      : m_instance(GetModuleHandleW(moduleFile))
  {
    if (!m_instance) return;
    plat::registerStringTable(m_instance, plat::kLanguageEnglish, english, englishCount);
    plat::registerStringTable(m_instance, plat::kLanguageGerman, german, germanCount);
  }

  template <std::size_t EnglishCount, std::size_t GermanCount>
  ModuleStrings(const wchar_t* moduleFile, const plat::StringResource (&english)[EnglishCount],
                const plat::StringResource (&german)[GermanCount])
      : ModuleStrings(moduleFile, english, EnglishCount, german, GermanCount)
  {
  }

  ~ModuleStrings()
  {
    if (m_instance) plat::unregisterStringTables(m_instance);
  }

  ModuleStrings(const ModuleStrings&) = delete;
  ModuleStrings& operator=(const ModuleStrings&) = delete;

  // The module's instance, null when it was not found.
  HINSTANCE instance() const { return m_instance; }

private:
  HINSTANCE m_instance;
};

}  // namespace base
}  // namespace krv
