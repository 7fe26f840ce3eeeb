#pragma once
// The status check after each call of the module's DWG filers: a status
// other than eOk is reported and ends the filing with that status.
#include "krv_checkstatus.h"

#include "acadstrc.h"

// The source a failed check names: the including file's path, unless that
// file gives the name its records are known by, defining KRV_BE_FILER_SOURCE
// before its first include.
#ifndef KRV_BE_FILER_SOURCE
#define KRV_BE_FILER_SOURCE __FILE__
#endif

#define KRV_BE_FILE(call)                                                                              \
  do {                                                                                                 \
    const Acad::ErrorStatus errorStatus = (call);                                                      \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", KRV_BE_FILER_SOURCE, \
                                           __LINE__))                                                  \
      return errorStatus;                                                                              \
  } while (0)
