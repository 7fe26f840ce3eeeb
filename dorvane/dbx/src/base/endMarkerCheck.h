#pragma once
// The filing convention of the module's drawing-object records: every filer
// call is checked at once (KRV_BE_FILE), and the first status other than eOk
// is reported and ends the filing; a wrong end marker is only reported.
#include "base/filerCheck.h"

#include "SmartAssert.h"
#include "acadstrc.h"

#include <string>

namespace krv {
namespace be {

// The debug report "magicNo == kMagic" ("filing error") with the versions and
// markers expected and read, when the two markers differ.
inline void checkEndMarker(int kVersion, int version, int kMagic, int magicNo, const char* file, int line)
{
  if (magicNo == kMagic)
    return;
  KRV_REPORT_AT("magicNo == kMagic", file, line)
      .printValue(kVersion, std::string("kVersion"))
      .printValue(version, std::string("version"))
      .printValue(kMagic, std::string("kMagic"))
      .printValue(magicNo, std::string("magicNo"))
      .debug("filing error");
}

}  // namespace be
}  // namespace krv
