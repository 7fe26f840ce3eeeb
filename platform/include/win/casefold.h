#pragma once
#include <string>
#include <string_view>

// Comparisons that ignore letter case the way names on the host do
// (registry keys and values, dictionary keys, application and module
// names): ASCII and Latin-1 letters fold to upper case, every other
// character stays as it is. Independent of the locale.
namespace plat {

wchar_t foldCase(wchar_t c);
std::wstring foldCase(std::wstring_view text);
bool equalsNoCase(std::wstring_view a, std::wstring_view b);
// Orders by the folded characters' code points: negative, zero or positive.
int compareNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace plat
