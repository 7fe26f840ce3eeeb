// The version and end-marker checks of the reference-to-axis records.
#include "assoc_actions/reftoaxis_filing.h"

#include "filer/dwgfiler.h"
#include "krv_versionrule.h"

namespace krv {
namespace vurn {

// Guards both ends of a link record: a version newer than the code knows, or an end marker with
// another value, is asserted under the caller's source name and answered with eMakeMeProxy. The
// version is handed out before it is judged, so callers get the number even of a refused record; a
// failed read leaves it unchanged.
Acad::ErrorStatus readLinkVersion(AcDbDwgFiler& filer, const LinkRecordKind& kind, unsigned long& version)
{
  Adesk::UInt32 value = 0;
  const Acad::ErrorStatus errorStatus = filer.readUInt32(&value);
  if (!arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", kind.file, __LINE__)) return errorStatus;
  version = value;
  if (krv::isNewerVersion(version, kind.version)) {
    smartassert::createSmartAssert("version <= kVersion").setFileContext(kind.file, __LINE__);
    return Acad::eMakeMeProxy;
  }
  return Acad::eOk;
}

bool checkLinkVersion(AcDbDwgFiler& filer, const LinkRecordKind& kind, unsigned long* version)
{
  // Stays 0 when the read fails, so the caller gets 0 together with false, whereas a newer version
  // gives its real number with false.
  unsigned long read = 0;
  const bool fits = readLinkVersion(filer, kind, read) == Acad::eOk;
  if (version) *version = read;
  return fits;
}

Acad::ErrorStatus readLinkMagic(AcDbDwgFiler& filer, const LinkRecordKind& kind)
{
  Adesk::UInt32 magic = 0;
  const Acad::ErrorStatus errorStatus = filer.readUInt32(&magic);
  if (!arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", kind.file, __LINE__)) return errorStatus;
  // Compared for equality, unlike the version: an older record must carry the same marker too.
  if (magic != kind.magic) {
    const unsigned long kMagic = kind.magic;
    smartassert::createSmartAssert("magic == kMagic")
        .setFileContext(kind.file, __LINE__)
        .printValue(static_cast<unsigned long>(magic), "magic")
        .printValue(kMagic, "kMagic");
    return Acad::eMakeMeProxy;
  }
  return Acad::eOk;
}

}  // namespace vurn
}  // namespace krv
