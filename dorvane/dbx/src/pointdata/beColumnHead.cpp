// The column-head plugin: head and haunch records, their archive record
// after the data block and their key/value form.
#include "bePointData.h"
#include "base/assertSources.h"

#include "areaplugins/pluginRecordChecks.h"

#include "keyvalue_storage.h"

#include "SmartAssert.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"
#include "krv_versionrule.h"

#include <boost/make_shared.hpp>

#include <cstring>

namespace {
constexpr const char* kSource = krv::be::source::kPoint;
}  // namespace

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration s_registration(BEPlugin_ColumnHead::static_pluginId(),
                                                          &BEPlugin_ColumnHead::createPlugin);

const std::string kPrefix = "spt/column_head";

// Thickness, x, y, cross-section number, fourth value.
template <class Record>
void saveRecord(const Record& r, krv::serialization::IOutArchive& ar)
{
  ar & r.thickness & r.x & r.y & static_cast<int>(r.m_ns) & r.value4;
}

template <class Record>
void loadRecord(Record& r, krv::serialization::IInArchive& ar)
{
  int ns = 0;
  ar & r.thickness & r.x & r.y & ns & r.value4;
  r.m_ns = ns;
}

void reportObsolete()
{
  KRV_REPORT_AT("0", kSource, __LINE__).debug("Obsolete method.");
}

}  // namespace

BEPlugin_ColumnHead::BEPlugin_ColumnHead()
{
  std::memset(&m_head, 0, sizeof m_head);
  std::memset(&m_haunch, 0, sizeof m_haunch);
  m_head.kind = 1;
  m_haunch.kind = 2;
}

BEPlugin_ColumnHead::~BEPlugin_ColumnHead() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_ColumnHead::createPlugin()
{
  return boost::make_shared<BEPlugin_ColumnHead>();
}

const std::string& BEPlugin_ColumnHead::static_pluginId()
{
  static const std::string id = "krv.se.point.column_head";
  return id;
}

const std::string& BEPlugin_ColumnHead::pluginId() const { return static_pluginId(); }

AcGeVector2d BEPlugin_ColumnHead::getHeadDimensions() const
{
  assertReadEnabled();
  return AcGeVector2d(m_head.x, m_head.y);
}

AcGeVector2d BEPlugin_ColumnHead::getHaunchDimensions() const
{
  assertReadEnabled();
  return AcGeVector2d(m_haunch.x, m_haunch.y);
}

void BEPlugin_ColumnHead::setHeadDimensions(const AcGeVector2d& xy)
{
  assertWriteEnabled();
  m_head.x = static_cast<float>(xy.x);
  m_head.y = static_cast<float>(xy.y);
}

void BEPlugin_ColumnHead::setHaunchDimensions(const AcGeVector2d& xy)
{
  assertWriteEnabled();
  m_haunch.x = static_cast<float>(xy.x);
  m_haunch.y = static_cast<float>(xy.y);
}

double BEPlugin_ColumnHead::getPlateThickness() const
{
  assertReadEnabled();
  return m_type == HAUNCH_ONLY ? m_haunch.thickness : m_head.thickness;
}

void BEPlugin_ColumnHead::setPlateThickness(double t)
{
  assertWriteEnabled();
  m_head.thickness = static_cast<float>(t);
  m_haunch.thickness = static_cast<float>(t);
}

unsigned int BEPlugin_ColumnHead::getCrossSection() const
{
  reportObsolete();
  assertReadEnabled();
  if (m_head.m_ns < 0)
    KRV_REPORT_AT("m_head.m_ns >= 0", kSource, __LINE__)
        .printValue(m_head.m_ns, std::string("m_head.m_ns"))
        .debug("");
  return static_cast<unsigned int>(m_head.m_ns);
}

void BEPlugin_ColumnHead::setCrossSection(unsigned int number)
{
  reportObsolete();
  assertWriteEnabled();
  m_head.m_ns = static_cast<std::int32_t>(number);
}

bool BEPlugin_ColumnHead::onSave(krv::serialization::IOutArchive& ar) const
{
  BEDataPlugin_Base::onSave(ar);
  ar & kVersion;
  saveRecord(m_head, ar);
  saveRecord(m_haunch, ar);
  ar & static_cast<unsigned int>(m_type) & kMagic;
  return true;
}

bool BEPlugin_ColumnHead::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  BEDataPlugin_Base::onLoad(ar, version);
  unsigned int recordVersion = 0;
  ar & recordVersion;
  if (krv::isNewerVersion(recordVersion, kVersion)) {
    const unsigned int supported = kVersion;
    KRV_REPORT_AT("version <= kVersion", kSource, __LINE__)
        .printValue(recordVersion, std::string("version"))
        .printValue(supported, std::string("kVersion"))
        .debug("This program is not uptodate.");
  }
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  loadRecord(m_head, ar);
  if (recordVersion >= 2) {
    loadRecord(m_haunch, ar);
    unsigned int type = 0;
    ar & type;
    m_type = static_cast<GeometryType>(type);
  }
  unsigned int magic = 0;
  ar & magic;
  return checkPluginMagic(magic, kMagic, kSource, __LINE__);
}

bool BEPlugin_ColumnHead::onSave(krv::KeyValueStorage& kv) const
{
  kv.put(kPrefix + "/enabled", isEnabled());
  kv.put(kPrefix + "/height", static_cast<double>(m_head.thickness));
  kv.put(kPrefix + "/dimensions/head/x", static_cast<double>(m_head.x));
  kv.put(kPrefix + "/dimensions/head/y", static_cast<double>(m_head.y));
  kv.put(kPrefix + "/dimensions/haunch/x", static_cast<double>(m_haunch.x));
  kv.put(kPrefix + "/dimensions/haunch/y", static_cast<double>(m_haunch.y));
  kv.put(kPrefix + "/geometry_type", static_cast<int>(m_type));
  return true;
}

bool BEPlugin_ColumnHead::onLoad(const krv::KeyValueStorage& kv)
{
  setEnabled(kv.getValue<bool>(kPrefix + "/enabled", false));
  auto real = [&](const char* suffix) { return static_cast<float>(kv.getValue<double>(kPrefix + suffix, 0.0)); };
  m_head.thickness = real("/height");
  m_head.x = real("/dimensions/head/x");
  m_head.y = real("/dimensions/head/y");
  m_haunch.x = real("/dimensions/haunch/x");
  m_haunch.y = real("/dimensions/haunch/y");
  m_type = static_cast<GeometryType>(kv.getValue<int>(kPrefix + "/geometry_type", 0));
  return true;
}

}  // namespace be
}  // namespace krv
