#include "ap/language.h"

#include <atomic>

namespace plat {
namespace {
std::atomic<LanguageId> g_language{kLanguageEnglish};
}

LanguageId interfaceLanguage() { return g_language.load(); }

void setInterfaceLanguage(LanguageId language) { g_language.store(language); }

}  // namespace plat
