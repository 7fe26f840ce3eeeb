#pragma once
// The checks shared by the plugins' archive records: a newer version
// is reported and read on, a wrong end marker is reported and fails the read
// (the element-link and moving-load sources report it and read on).
#include "SmartAssert.h"
#include "krv_versionwarn.h"
#include "krv_versionrule.h"

#include <string>

namespace krv {
namespace be {

// Reports a version above kVersion, then gives the user the version notice.
inline void checkPluginVersion(unsigned int version, unsigned int kVersion, const char* file, int line)
{
  if (krv::isNewerVersion(version, kVersion))
    KRV_REPORT_AT("version <= kVersion", file, line)
        .printValue(version, std::string("version"))
        .printValue(kVersion, std::string("kVersion"))
        .debug("version mismatch");
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
}

// Whether the marker read is kMagic; a report when it is not.
inline bool checkPluginMagic(unsigned int magic, unsigned int kMagic, const char* file, int line)
{
  if (magic == kMagic)
    return true;
  KRV_REPORT_AT("magic == kMagic", file, line)
      .printValue(magic, std::string("magic"))
      .printValue(kMagic, std::string("kMagic"))
      .debug("filing error");
  return false;
}

// Reports a marker other than kMagic; the read goes on.
inline void reportPluginMagic(unsigned int magic, unsigned int kMagic, const char* file, int line)
{
  if (magic == kMagic)
    return;
  KRV_REPORT_AT("magic == kMagic", file, line)
      .printValue(magic, std::string("magic"))
      .printValue(kMagic, std::string("kMagic"));
}

// The version and end marker a connected-elements source files after its
// list: the version notice for a newer one, a version from 2 on fails the
// read, a wrong marker is reported and read on.
template <class InArchive>
bool readSourceTail(InArchive& ar, unsigned int kVersion, unsigned int kMagic, const char* file, int line)
{
  unsigned int recordVersion = 0;
  ar & recordVersion;
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  if (recordVersion >= 2)
    return false;
  unsigned int magic = 0;
  ar & magic;
  reportPluginMagic(magic, kMagic, file, line);
  return true;
}

}  // namespace be
}  // namespace krv
