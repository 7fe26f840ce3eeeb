#include "dbnames.h"

#include "rx/acutmem.h"
#include "win/casefold.h"

namespace plat::db {

// Folded in place: one string made.
std::wstring foldName(const ACHAR* name)
{
  std::wstring folded = name != nullptr ? std::wstring(name) : std::wstring();
  for (wchar_t& c : folded)
    c = plat::foldCase(c);
  return folded;
}

std::wstring foldName(const std::wstring& name)
{
  return plat::foldCase(name);
}

bool sameName(const ACHAR* a, const ACHAR* b)
{
  return foldName(a) == foldName(b);
}

ACHAR* newString(const std::wstring& text)
{
  return acutNewString(text.c_str());
}

}  // namespace plat::db
