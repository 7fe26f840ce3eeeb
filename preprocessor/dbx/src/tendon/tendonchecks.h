#pragma once
// The checks of the tendon classes' filing and host calls.
#include "krv_basecheck.h"
#include "krv_checkstatus.h"

// Files one value: a status other than OK is reported ("errorStatus") and
// ends the calling filing function with that status.
#define KRV_TENDON_FILE(call)                                                                          \
  do {                                                                                                 \
    const Acad::ErrorStatus errorStatus = (call);                                                      \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", __FILE__, __LINE__)) \
      return errorStatus;                                                                              \
  } while (0)

// A host status that is only reported: one the host has no text for raises
// "acadErrorStatusText(stat)"; the caller goes on.
#define KRV_TENDON_STATUS(call) ::krv::base::statusCheck((call), __FILE__, __LINE__)

// Files a nested record whose reader or writer checks its own calls: its
// failing status ends the calling filing function as it stands.
#define KRV_TENDON_NESTED(call)                   \
  do {                                            \
    const Acad::ErrorStatus nestedStatus = (call); \
    if (nestedStatus != Acad::eOk)                \
      return nestedStatus;                        \
  } while (0)
