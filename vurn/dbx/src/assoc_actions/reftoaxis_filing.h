#pragma once
// Filing of the reference-to-axis link actions: each filer call checked,
// the first failing one ends the filer function with its status; the
// version and end-marker checks of one record kind. A unit using the macro
// names its source in a constant kLinkFile.
#include "SmartAssert.h"
#include "krv_checkstatus.h"

#include "acadstrc.h"

class AcDbDwgFiler;

#define VURN_LINK_FILE(call)                                                                                   \
  do {                                                                                                         \
    const Acad::ErrorStatus errorStatus = (call);                                                              \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", kLinkFile,                    \
                                           __LINE__))                                                          \
      return errorStatus;                                                                                      \
  } while (0)

namespace krv {
namespace vurn {

// The record's kind: its newest version, its end marker and the source
// name its assertions carry.
struct LinkRecordKind {
  unsigned long version;
  unsigned long magic;
  const char* file;
};

// Reads the version: eOk, the failing read's status, or 301 for a newer
// version (after the assertion "version <= kVersion"). The version read is
// stored in either of the last two cases.
Acad::ErrorStatus readLinkVersion(AcDbDwgFiler& filer, const LinkRecordKind& kind, unsigned long& version);
// The public form: whether the version read is not newer; the version is
// stored through `version` when that is set.
bool checkLinkVersion(AcDbDwgFiler& filer, const LinkRecordKind& kind, unsigned long* version);
// Reads the end marker: eOk, the failing read's status, or 301 for another
// value (after the assertion "magic == kMagic").
Acad::ErrorStatus readLinkMagic(AcDbDwgFiler& filer, const LinkRecordKind& kind);

}  // namespace vurn
}  // namespace krv
