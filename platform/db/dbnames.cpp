#include "dbnames.h"

#include "rx/acutmem.h"
#include "win/casefold.h"

namespace plat::db {

std::wstring foldName(const ACHAR* name)
{
  return name != nullptr ? plat::foldCase(std::wstring(name)) : std::wstring();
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
