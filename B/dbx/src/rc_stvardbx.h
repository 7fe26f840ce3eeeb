#pragma once
// Shared by the sources of the variable-length table: the source name its
// checks report and the status check with it.
#include "krv_basecheck.h"

namespace krv {
namespace reinf {
constexpr const char* kSrcStVar = "B/dbx/src/rc_stvardbx";
}
}  // namespace krv

#define KRV_STVAR_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcStVar, __LINE__)
#define KRV_STVAR_ASSERT(cond, text)                                                     \
  do {                                                                                   \
    if (!(cond)) ::krv::base::raiseAssert((text), ::krv::reinf::kSrcStVar, __LINE__); \
  } while (0)
