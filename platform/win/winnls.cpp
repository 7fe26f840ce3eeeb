/*
 * Derives the thread's locale from the interface language.
 */
#include "win/winnls.h"

#include "ap/language.h"

LCID GetThreadLocale() { return MAKELCID(plat::interfaceLanguage(), SORT_DEFAULT); }
