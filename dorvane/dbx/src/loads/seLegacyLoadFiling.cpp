// The trailer of the older loads' records.
#include "beLegacyLoads.h"

#include "SmartAssert.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"
#include "krv_versionrule.h"

namespace krv {
namespace be {
namespace legacy {

// Writes and checks the two numbers, version and then marker, that close an older load's record.
// Both functions use the constants of SEPointLoad, whichever load class calls them, so changing
// those constants affects the line load's records too.
void writeLegacyLoadTrailer(krv::serialization::IOutArchive& ar)
{
  ar & SEPointLoad::kVersion & SEPointLoad::kMagic;
}

bool readLegacyLoadTrailer(krv::serialization::IInArchive& ar, const char* file, int line)
{
  unsigned int version = 0;
  ar & version;
  const unsigned int kVersion = SEPointLoad::kVersion;
  if (krv::isNewerVersion(version, kVersion))
    KRV_REPORT_AT("version <= kVersion", file, line)
        .printValue(version, std::string("version"))
        .printValue(kVersion, std::string("kVersion"))
        .error("");
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  // Versions 0 and 1 go on to the marker. From 2 upwards the record is refused with the marker
  // still unread in the archive.
  if (version >= 2)
    return false;
  unsigned int magic = 0;
  ar & magic;
  if (magic == SEPointLoad::kMagic)
    return true;
  const unsigned int kMagic = SEPointLoad::kMagic;
  KRV_REPORT_AT("magic == kMagic", file, line)
      .printValue(magic, std::string("magic"))
      .printValue(kMagic, std::string("kMagic"))
      .debug("filing error");
  return false;
}

}  // namespace legacy
}  // namespace be
}  // namespace krv
