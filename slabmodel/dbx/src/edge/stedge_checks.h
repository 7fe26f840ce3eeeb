#pragma once
// The structural edge's checks: the status report of its filer and host
// calls, under the edge's source name.
#include "elem/tasvine_checks.h"

namespace krv {
namespace tasvine {

constexpr const char* kSrcEdge = "stedge";
// Below this a bedding value or a bulge counts as 0.
constexpr double kEdgeTolerance = 2.220446049250313e-10;

inline Acad::ErrorStatus edgeCheck(Acad::ErrorStatus status, int line)
{
  return checked(status, kSrcEdge, line);
}

// The "es == es2" assertion: a call answered es where es2 was expected.
void edgeStatusMismatch(const char* expression, Acad::ErrorStatus es, Acad::ErrorStatus es2, int line);

}  // namespace tasvine
}  // namespace krv
