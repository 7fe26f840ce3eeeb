#include "dbnames.h"

#include <cstring>

namespace plat::db {

namespace {
wchar_t foldChar(wchar_t c)
{
  if (c >= L'a' && c <= L'z')
    return static_cast<wchar_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
    return static_cast<wchar_t>(c - 32);
  return c;
}
}  // namespace

std::wstring foldName(const ACHAR* name)
{
  std::wstring out;
  if (name == nullptr)
    return out;
  for (const ACHAR* p = name; *p != 0; ++p)
    out.push_back(foldChar(*p));
  return out;
}

std::wstring foldName(const std::wstring& name)
{
  return foldName(name.c_str());
}

bool sameName(const ACHAR* a, const ACHAR* b)
{
  return foldName(a) == foldName(b);
}

ACHAR* newString(const std::wstring& text)
{
  auto* out = new ACHAR[text.size() + 1];
  std::wmemcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace plat::db
