#pragma once
#include <cstdint>

// The interface language of the host: which string tables modules show and
// what GetThreadLocale answers. A setting of the platform, English unless
// set; the environment (LANG and the like) is never consulted.
namespace plat {

using LanguageId = std::uint16_t;  // a Windows language identifier

constexpr LanguageId kLanguageEnglish = 1033;
constexpr LanguageId kLanguageGerman = 1031;
constexpr LanguageId kLanguageFrench = 1036;

LanguageId interfaceLanguage();
void setInterfaceLanguage(LanguageId language);

// The low 10 bits: 9 English, 7 German, 12 French.
constexpr unsigned primaryLanguage(LanguageId language) { return language & 0x3FFu; }

}  // namespace plat
