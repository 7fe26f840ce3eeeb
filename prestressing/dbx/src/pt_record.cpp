// The shared duct and tendon record.
#include "pt_record.h"

#include "krv_versionwarn.h"

namespace krv {
namespace pt {

bool saveRecord(krv::serialization::IOutArchive& ar, const RecordChecks& checks)
{
  // loadRecord reads the two values in this order, so the order changes in both or in neither.
  ar & checks.version & checks.magic;
  return true;
}

bool loadRecord(krv::serialization::IInArchive& ar, const RecordChecks& checks)
{
  unsigned int version = 0;
  ar & version;
  // Only the marker decides the result: version 8 against a current 7 is reported here, and the
  // marker is read and compared all the same.
  if (!(version <= checks.version))
    KRV_REPORT_AT(checks.versionExpression, kAssertFile, checks.versionLine)
        .printValue(version, "version")
        .printValue(checks.version, checks.versionName)
        .debug("version mismatch");
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(checks.version), L"krv_prestressing");
  unsigned int magic = 0;
  ar & magic;
  // The comparison is exact, so a marker one off already returns false.
  if (magic == checks.magic)
    return true;
  KRV_REPORT_AT(checks.magicExpression, kAssertFile, checks.magicLine)
      .printValue(magic, "magic")
      .printValue(checks.magic, checks.magicName)
      .debug("filing error");
  return false;
}

}  // namespace pt
}  // namespace krv
