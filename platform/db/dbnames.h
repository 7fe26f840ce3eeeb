#pragma once
#include "adesk.h"

#include <string>

namespace plat::db {

// Names and keys of dictionaries and symbol tables compare without case:
// ASCII and Latin-1 letters fold to upper case, whatever the locale.
std::wstring foldName(const ACHAR* name);
std::wstring foldName(const std::wstring& name);
bool sameName(const ACHAR* a, const ACHAR* b);

// A copy the caller frees with acutDelBuffer.
ACHAR* newString(const std::wstring& text);

}  // namespace plat::db
