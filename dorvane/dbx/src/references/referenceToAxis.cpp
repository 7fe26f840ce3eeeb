// The named references of an element: the table, its record, and the
// plugin's registration by its id.
#include "referenceToAxis.h"

#include "krvserialization.h"

#include <boost/make_shared.hpp>

namespace krv {

namespace {

const krv::elem::PluginCreatorRegistration registration("referencetoaxis.1", &Plugin_ReferenceToAxis::createPlugin);

}  // namespace

Plugin_ReferenceToAxis::Plugin_ReferenceToAxis() = default;
Plugin_ReferenceToAxis::~Plugin_ReferenceToAxis() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> Plugin_ReferenceToAxis::createPlugin()
{
  return boost::make_shared<Plugin_ReferenceToAxis>();
}

const std::string& Plugin_ReferenceToAxis::static_pluginId()
{
  static const std::string id("referencetoaxis.1");
  return id;
}

const std::string& Plugin_ReferenceToAxis::pluginId() const
{
  return static_pluginId();
}

bool Plugin_ReferenceToAxis::empty() const
{
  assertReadEnabled();
  return m_references.empty();
}

boost::optional<Plugin_ReferenceToAxis::ReferenceData> Plugin_ReferenceToAxis::get(const std::string& key) const
{
  assertReadEnabled();
  const auto it = m_references.find(key);
  if (it == m_references.end())
    return boost::none;
  return it->second;
}

const Plugin_ReferenceToAxis::References& Plugin_ReferenceToAxis::get() const
{
  assertReadEnabled();
  return m_references;
}

void Plugin_ReferenceToAxis::set(const std::string& key, const ReferenceData& data)
{
  assertWriteEnabled();
  m_references[key] = data;
}

bool Plugin_ReferenceToAxis::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!IPlugin::onSave(ar))
    return false;
  ar & kVersion & static_cast<unsigned int>(m_references.size());
  for (const auto& entry : m_references) {
    const ReferenceData& r = entry.second;
    ar & entry.first & AcDbSoftPointerId(r.objectId) & r.value & r.text & r.xform & r.intValue & r.text2 & r.flag;
  }
  ar & kMagic;
  return true;
}

bool Plugin_ReferenceToAxis::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!IPlugin::onLoad(ar, version))
    return false;
  // Neither the version nor the end marker is checked.
  unsigned int recordVersion = 0;
  ar & recordVersion;
  m_references.clear();
  unsigned int count = 0;
  ar & count;
  for (unsigned int i = 0; i < count; ++i) {
    std::string key;
    AcDbSoftPointerId id;
    ReferenceData r;
    ar & key & id & r.value & r.text & r.xform & r.intValue & r.text2 & r.flag;
    r.objectId = id;
    m_references[key] = r;
  }
  unsigned int magic = 0;
  ar & magic;
  return true;
}

}  // namespace krv
