#pragma once
// Shared by the sources of the variable-length table: the source name its
// checks report and the status check with it, and the texts put together
// as the formatter's fields would write them.
#include "krv_basecheck.h"
#include "krvb_decimal.h"

#include "win/cstring.h"

#include <climits>
#include <cwchar>
#include <string>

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

// An unsigned number as "%u" writes it.
inline CString unsignedText(unsigned n)
{
  return n <= static_cast<unsigned>(INT_MAX) ? decimalText(static_cast<int>(n))
                                             : CString(std::to_wstring(n).c_str());
}
}  // namespace reinf
}  // namespace krv

#define KRV_STVAR_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcStVar, __LINE__)
#define KRV_STVAR_ASSERT(cond, text)                                                     \
  do {                                                                                   \
    if (!(cond)) ::krv::base::raiseAssert((text), ::krv::reinf::kSrcStVar, __LINE__); \
  } while (0)
