#include "win/casefold.h"

namespace plat {

wchar_t foldCase(wchar_t c)
{
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 0x20);
  // Latin-1 small letters à..þ, except the division sign.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 0x20);
  return c;
}

std::wstring foldCase(std::wstring_view text)
{
  std::wstring out(text);
  for (auto& c : out) c = foldCase(c);
  return out;
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b)
{
  return compareNoCase(a, b) == 0;
}

int compareNoCase(std::wstring_view a, std::wstring_view b)
{
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned long>(foldCase(a[i]));
    const auto y = static_cast<unsigned long>(foldCase(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace plat
