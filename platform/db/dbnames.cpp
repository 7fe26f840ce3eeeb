#include "dbnames.h"

#include "rx/acutmem.h"
#include "win/casefold.h"

namespace plat::db {

void foldNameInto(const ACHAR* name, std::wstring& out)
{
  if (name != nullptr)
    out.assign(name);
  else
    out.clear();
  for (wchar_t& c : out)
    c = plat::foldCase(c);
}

std::wstring foldName(const ACHAR* name)
{
  std::wstring folded;
  foldNameInto(name, folded);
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
