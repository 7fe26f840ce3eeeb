#pragma once
// Checks of the base module: an assertion carrying the expression text, the
// source file and the line of the check, reported through the assertion
// library (to the handlers of its level, or as an exception while none is
// registered). Processing goes on after the report unless it throws.
#include "krvibase_export.h"

#include "acadstrc.h"

#include <utility>

namespace krv {
namespace base {

// Raises the assertion unconditionally.
KRVIBASE_EXPORT void raiseAssert(const char* expression, const char* file, int line);

// The status check: a status other than 0 for which the host has no text
// raises "acadErrorStatusText(stat)". Filers check every value they read:
// a status of 0 costs a compare.
KRVIBASE_EXPORT void checkFailedStatus(Acad::ErrorStatus status, const char* file, int line);
inline void statusCheck(Acad::ErrorStatus status, const char* file, int line)
{
  if (status != Acad::eOk) checkFailedStatus(status, file, line);
}

// What an override or filer prints, once, when it catches an exception,
// before it answers its fixed error status: the critical-error text to
// krvBeep followed by endl. `reported` is the caller's own once-flag.
KRVIBASE_EXPORT extern const wchar_t* const kCriticalErrorText;
KRVIBASE_EXPORT void reportCriticalError(bool& reported);

// Runs an override's body; an exception it lets out is reported once per
// `reported` flag and answered with `failure`.
template <class Body>
Acad::ErrorStatus guardCritical(bool& reported, Acad::ErrorStatus failure, Body&& body)
{
  try {
    return body();
  } catch (...) {
    reportCriticalError(reported);
    return failure;
  }
}

// The same answering an exception with eNotApplicable.
template <class Body>
Acad::ErrorStatus guardCritical(bool& reported, Body&& body)
{
  return guardCritical(reported, Acad::eNotApplicable, std::forward<Body>(body));
}

// Source names the base module's checks report.
constexpr const char* kSrcLibDbx = "base/dbx/src/krvilibdbx";
constexpr const char* kSrcRxUti = "base/dbx/inc/krvrxuti_dbx";
constexpr const char* kSrcSetupObj = "base/dbx/src/setupobj";

}  // namespace base
}  // namespace krv

// KRV_BASE_CHECK(cond, "text", file, line): raises the assertion when cond is false.
#define KRV_BASE_CHECK(cond, text, file, line)                    \
  do {                                                            \
    if (!(cond)) ::krv::base::raiseAssert((text), (file), (line)); \
  } while (0)
