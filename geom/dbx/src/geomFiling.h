#pragma once
// The filing convention of the geometry module: every filer call is checked
// at once; the first status other than eOk raises the check "es == es2"
// (expression "errorStatus") and is returned by the filing function.
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"

#include "filer/dwgfiler.h"
#include "krv_versionrule.h"

#define KRV_GEOM_FILE(call)                                                                    \
  do {                                                                                         \
    const Acad::ErrorStatus krvGeomStatus_ = (call);                                           \
    if (!::krv::arx::checkErrorStatusEqual(krvGeomStatus_, Acad::eOk, "errorStatus", __FILE__, \
                                           __LINE__))                                          \
      return krvGeomStatus_;                                                                   \
  } while (0)

// Reads the version that opens each record of the module: a newer one than
// `current` answers eMakeMeProxy (the record is kept as a proxy), an older
// one is announced through the base module's notice.
inline Acad::ErrorStatus readRecordVersion(AcDbDwgFiler* filer, Adesk::Int32 current, Adesk::Int32& version)
{
  KRV_GEOM_FILE(filer->readInt32(&version));
  if (krv::isNewerVersion(version, current))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, current, L"KRViGEOM_DBX");
  return Acad::eOk;
}
