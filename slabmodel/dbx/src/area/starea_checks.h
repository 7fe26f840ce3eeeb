#pragma once
// The structural area's checks: the status report of its filer and host
// calls, under the area's source name.
#include "elem/tasvine_checks.h"

namespace krv {
namespace tasvine {

constexpr const char* kSrcArea = "starea";

inline Acad::ErrorStatus areaCheck(Acad::ErrorStatus status, int line)
{
  return checked(status, kSrcArea, line);
}

}  // namespace tasvine
}  // namespace krv
