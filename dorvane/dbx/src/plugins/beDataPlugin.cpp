// The data plugins' common block: the enabled flag between a version and a
// marker.
#include "beDataPlugin.h"
#include "base/assertSources.h"

#include "SmartAssert.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"

namespace {
// Reports from this file are filed under the source name of the point.
constexpr const char* kSource = krv::be::source::kPoint;
}  // namespace

namespace krv {
namespace be {

BEDataPlugin_Base::BEDataPlugin_Base() = default;
BEDataPlugin_Base::~BEDataPlugin_Base() = default;

bool BEDataPlugin_Base::isEnabled() const
{
  assertReadEnabled();
  return m_enabled;
}

void BEDataPlugin_Base::setEnabled(bool enabled)
{
  assertWriteEnabled();
  m_enabled = enabled;
}

bool BEDataPlugin_Base::onSave(krv::serialization::IOutArchive& ar) const
{
  // Derived plugins call this before writing their own data, so this block leads their records.
  // The order must match the reads in onLoad.
  ar & kVersion & m_enabled & kMagic;
  return true;
}

bool BEDataPlugin_Base::onLoad(krv::serialization::IInArchive& ar, unsigned int)
{
  unsigned int version = 0;
  ar & version;
  // A differing version is reported without stopping, because the fields that follow are laid out
  // the same way.
  if (version != kVersion)
    KRV_REPORT_AT("version == kVersion", kSource, __LINE__);
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  // One layout for every version.
  unsigned int magic = 0;
  // The flag is already replaced when the marker is compared, so a false result does not mean that
  // the object is unchanged.
  ar & m_enabled & magic;
  if (magic == kMagic)
    return true;
  const unsigned int expected = kMagic;
  KRV_REPORT_AT("magic == kMagic", kSource, __LINE__)
      .printValue(magic, std::string("magic"))
      .printValue(expected, std::string("kMagic"))
      .debug("filing error");
  return false;
}

}  // namespace be
}  // namespace krv
