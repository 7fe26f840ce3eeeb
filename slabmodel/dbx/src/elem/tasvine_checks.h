#pragma once
// The module's checks: the filer-status report, the disabled-code
// assertion and the once-reported catch-all of the filers and overrides.
#include "krv_basecheck.h"

#include "acadstrc.h"

namespace krv {
namespace tasvine {

// Source names the module's assertions carry.
constexpr const char* kSrcElem = "stelem";
constexpr const char* kSrcUtil = "tasvineutil_dbx";
constexpr const char* kSrcPoint = "stpoint";
constexpr const char* kSrcNurbs = "nurbsstructuraledge";

// Reports a failed filer call without a status text and answers the status.
inline Acad::ErrorStatus checked(Acad::ErrorStatus status, const char* file, int line)
{
  krv::base::statusCheck(status, file, line);
  return status;
}

// The debug-level "DISABLED CODE" assertion of a switched-off operation.
void disabledCode(const char* file, int line);

}  // namespace tasvine
}  // namespace krv
