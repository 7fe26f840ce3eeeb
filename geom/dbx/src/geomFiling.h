#pragma once
// The filing convention of the geometry module: every filer call is checked
// at once; the first status other than eOk raises the check "es == es2"
// (expression "errorStatus") and is returned by the filing function.
#include "krv_checkstatus.h"

#define KRV_GEOM_FILE(call)                                                                    \
  do {                                                                                         \
    const Acad::ErrorStatus krvGeomStatus_ = (call);                                           \
    if (!::krv::arx::checkErrorStatusEqual(krvGeomStatus_, Acad::eOk, "errorStatus", __FILE__, \
                                           __LINE__))                                          \
      return krvGeomStatus_;                                                                   \
  } while (0)
