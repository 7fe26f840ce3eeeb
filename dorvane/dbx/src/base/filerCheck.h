#pragma once
// The status check after each call of the module's DWG filers: a status
// other than eOk is reported and ends the filing with that status.
#include "krv_checkstatus.h"

#include "acadstrc.h"

#define KRV_BE_FILE(call)                                                                              \
  do {                                                                                                 \
    const Acad::ErrorStatus errorStatus = (call);                                                      \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", __FILE__, __LINE__)) \
      return errorStatus;                                                                              \
  } while (0)
