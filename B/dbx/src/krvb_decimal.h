#pragma once
// A whole number as the formatter's "%d" writes it, without the formatter.
#include "win/cstring.h"

namespace krv {
namespace reinf {

inline CString decimalText(int n)
{
  wchar_t digits[12];
  wchar_t* at = digits + 12;
  *--at = L'\0';
  unsigned int u = n < 0 ? 0u - static_cast<unsigned int>(n) : static_cast<unsigned int>(n);
  do {
    *--at = static_cast<wchar_t>(L'0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (n < 0) *--at = L'-';
  return CString(at);
}

}  // namespace reinf
}  // namespace krv
