#pragma once
// The edge values a label meets and the test that its drawn text holds
// none of them: no "nan", no "inf" and no run of 25 digits or more.
#include <cmath>
#include <cwctype>
#include <limits>
#include <string>
#include <vector>

namespace krvtest {

// Values that have no place in a label: not finite, or beyond the reach
// of a drawing (1e15, either sign).
inline std::vector<double> unshowableValues()
{
  const double inf = std::numeric_limits<double>::infinity();
  return {std::nan(""), inf, -inf, 1e308, -1e308, 1e21, -1e21, 1e17, -1e16};
}

// Whether a drawn text is free of what an unshowable value would write.
inline bool showsNoUnshowable(const std::wstring& text)
{
  std::wstring lower;
  for (wchar_t c : text) lower += static_cast<wchar_t>(std::towlower(c));
  if (lower.find(L"nan") != std::wstring::npos || lower.find(L"inf") != std::wstring::npos) return false;
  int digits = 0;
  for (wchar_t c : text) {
    digits = std::iswdigit(c) ? digits + 1 : 0;
    if (digits >= 25) return false;
  }
  return true;
}

}  // namespace krvtest
