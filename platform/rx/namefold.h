#pragma once
// Internal to the platform: names of modules and files compare ignoring case
// with ASCII and Latin-1 folding, whatever the locale.
#include <string>

namespace plat::rxdetail {

inline wchar_t foldCase(wchar_t c)
{
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 32);
  return c;
}

inline bool equalNoCase(const std::wstring& a, const std::wstring& b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

}  // namespace plat::rxdetail
