#pragma once
// Shared by the sources of the variable-length table: the source name its
// checks report and the status check with it, and the texts put together
// as the formatter's fields would write them.
#include "krv_basecheck.h"
#include "krvb_decimal.h"
#include "krvlabeltext.h"

#include "win/cstring.h"

#include <charconv>
#include <cmath>
#include <cwchar>
#include <system_error>

namespace krv {
namespace reinf {
constexpr const char* kSrcStVar = "B/dbx/src/rc_stvardbx";

// Appends text as a "%s" field writes it: up to its first terminator.
inline void appendField(CString& to, const CString& text)
{
  const int length = static_cast<int>(std::wcslen(text.GetString()));
  if (length == text.GetLength())
    to += text;
  else
    to += CString(text.GetString(), length);
}

// Writes an unsigned number as "%u" does from at on; answers its end.
inline wchar_t* writeUnsigned(wchar_t* at, unsigned n)
{
  wchar_t digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

// "%W.Pf" of a width and a precision.
inline CString fixedFormat(unsigned width, unsigned precision)
{
  wchar_t text[24];
  wchar_t* at = text;
  *at++ = L'%';
  at = writeUnsigned(at, width);
  *at++ = L'.';
  at = writeUnsigned(at, precision);
  *at++ = L'f';
  return CString(text, static_cast<int>(at - text));
}

// A real as "%W.Pf" writes it: its fixed-point digits of that precision,
// blanks in front up to the width (std::to_chars is specified to give
// printf's digits). Values and fields of another kind go to the formatter.
// A value that has no place in a label gives the empty text.
inline CString fixedText(double value, unsigned width, unsigned precision)
{
  if (!krv_labelShows(value)) return CString();
  constexpr unsigned kRoom = 400;
  char digits[kRoom];
  std::to_chars_result done{digits, std::errc::value_too_large};
  if (std::isfinite(value) && precision <= 40 && width <= kRoom)
    done = std::to_chars(digits, digits + kRoom, value, std::chars_format::fixed, static_cast<int>(precision));
  if (done.ec != std::errc()) return krv_labelText(fixedFormat(width, precision).GetString(), value);
  const unsigned count = static_cast<unsigned>(done.ptr - digits);
  const unsigned blanks = width > count ? width - count : 0;
  wchar_t text[kRoom];
  for (unsigned i = 0; i < blanks; ++i) text[i] = L' ';
  for (unsigned i = 0; i < count; ++i) text[blanks + i] = static_cast<wchar_t>(digits[i]);
  return CString(text, static_cast<int>(blanks + count));
}
}  // namespace reinf
}  // namespace krv

#define KRV_STVAR_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcStVar, __LINE__)
#define KRV_STVAR_ASSERT(cond, text)                                                     \
  do {                                                                                   \
    if (!(cond)) ::krv::base::raiseAssert((text), ::krv::reinf::kSrcStVar, __LINE__); \
  } while (0)
