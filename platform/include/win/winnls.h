/*
 * Packs a primary language and a sublanguage into a 16-bit id, puts a sort order above it for a
 * locale, and takes the language parts out again.
 */
#pragma once
#include "win/windef.h"

// Locale identifiers. The thread locale is the platform's interface
// language (ap/language.h) with the default sort order.
using LANGID = WORD;
using LCID = DWORD;

constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_GERMAN = 0x07;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD LANG_FRENCH = 0x0C;
constexpr WORD SUBLANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr WORD SORT_DEFAULT = 0x0;

// The primary language must fit the low 10 bits or it runs into the sublanguage; German with the
// default sublanguage is (1 << 10) | 7 = 1031.
constexpr LANGID MAKELANGID(WORD primary, WORD sub) { return static_cast<LANGID>((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(LANGID language) { return static_cast<WORD>(language & 0x3FF); }
constexpr WORD SUBLANGID(LANGID language) { return static_cast<WORD>(language >> 10); }
constexpr LCID MAKELCID(LANGID language, WORD sort) { return (static_cast<DWORD>(sort) << 16) | language; }
// Drops the sort order in the upper half: 0x10407 gives 0x0407.
constexpr LANGID LANGIDFROMLCID(LCID locale) { return static_cast<LANGID>(locale & 0xFFFF); }

LCID GetThreadLocale();
