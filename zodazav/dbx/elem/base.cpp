// The element base: its plugin list, properties, log and database link, the
// plugin frame and the registry of plugin creators.
#include "base.h"

#include "krv_versionwarn.h"
#include "krvserialization.h"

#include "SmartAssert.h"
#include "krv_versionrule.h"

#include <memory>
#include <stdexcept>

namespace krv {
namespace elem {

ElementBasePE* ElementBase::s_protExt = nullptr;

// ---- plugins ---------------------------------------------------------------

ElementBase::IPlugin::IPlugin() = default;
ElementBase::IPlugin::~IPlugin() = default;

void ElementBase::IPlugin::setOwner(ElementBase* owner)
{
  onDetached(m_owner);
  m_owner = owner;
  onAttached();
}

void ElementBase::IPlugin::assertReadEnabled() const
{
  if (m_owner)
    m_owner->acdb_assertReadEnabled();
}

void ElementBase::IPlugin::assertWriteEnabled()
{
  if (m_owner)
    m_owner->acdb_assertWriteEnabled();
}

PropertyTree& ElementBase::IPlugin::properties(AcDb::OpenMode mode)
{
  if (mode == AcDb::kForWrite)
    assertWriteEnabled();
  else
    assertReadEnabled();
  return m_propertyTree.forWrite();
}

const PropertyTree& ElementBase::IPlugin::properties() const
{
  assertReadEnabled();
  return m_propertyTree.get();
}

const AcadObjectProperties& ElementBase::IPlugin::getProperties() const
{
  assertReadEnabled();
  return m_properties;
}

AcadObjectProperties& ElementBase::IPlugin::setProperties()
{
  assertWriteEnabled();
  return m_properties;
}

bool ElementBase::IPlugin::save(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion;
  if (!onSave(ar))
    return false;
  ar & kMagic;
  return true;
}

bool ElementBase::IPlugin::load(krv::serialization::IInArchive& ar, unsigned int version)
{
  unsigned int frameVersion = 0;
  ar & frameVersion;
  krv_warnOnNewVersion(static_cast<int>(frameVersion), static_cast<int>(kVersion), L"ZODaZAV.ARX");
  // A plugin's data of a newer version is refused as a newer record is: its
  // fields past those this version knows would be lost at the next save.
  if (krv::isNewerVersion(frameVersion, kVersion)) {
    const unsigned int expected = kVersion;
    ::krv::smartassert::createSmartAssert("version <= kVersion")
        .setFileContext(__FILE__, __LINE__)
        .printValue(frameVersion, "version")
        .printValue(expected, "kVersion")
        .debug("version mismatch");
    return false;
  }
  if (!onLoad(ar, version))
    return false;
  unsigned int magic = 0;
  ar & magic;
  if (magic == kMagic)
    return true;
  const unsigned int expected = kMagic;
  ::krv::smartassert::createSmartAssert("magic == kMagic")
      .setFileContext(__FILE__, __LINE__)
      .printValue(magic, "magic")
      .printValue(expected, "kMagic")
      .debug("filing error");
  return false;
}

bool ElementBase::IPlugin::save(krv::KeyValueStorage& kv) const
{
  kv.put("iplugin/version", boost::any(1));
  return onSave(kv);
}

bool ElementBase::IPlugin::load(const krv::KeyValueStorage& kv)
{
  (void)kv.get("iplugin/version");
  return onLoad(kv);
}

// ---- registry --------------------------------------------------------------

ElementPluginRegistry& ElementPluginRegistry::instance()
{
  // Made before any creator is registered and gone with the module's code,
  // after every module that registers creators has taken them out.
  static const std::unique_ptr<ElementPluginRegistry> s_instance(new ElementPluginRegistry);
  return *s_instance;
}

void ElementPluginRegistry::registerCreator(const std::string& id, const Creator& creator)
{
  const auto it = instance().m_creators.find(id);
  if (it != instance().m_creators.end()) {
    ::krv::smartassert::createSmartAssert("it == instance().m_creators.end()")
        .setFileContext(__FILE__, __LINE__)
        .printValue(id, "pluginId")
        .debug("duplicate id registration");
    return;
  }
  instance().m_creators.emplace(id, creator);
}

void ElementPluginRegistry::unregisterCreator(const std::string& id, const Creator& creator)
{
  const auto it = instance().m_creators.find(id);
  if (it != instance().m_creators.end() && it->second == creator)
    instance().m_creators.erase(it);
}

PluginCreatorRegistration::PluginCreatorRegistration(std::string id, ElementPluginRegistry::Creator creator)
    : m_id(std::move(id)), m_creator(creator)
{
  ElementPluginRegistry::registerCreator(m_id, m_creator);
}

PluginCreatorRegistration::~PluginCreatorRegistration()
{
  ElementPluginRegistry::unregisterCreator(m_id, m_creator);
}

boost::shared_ptr<ElementBase::IPlugin> ElementPluginRegistry::create(const std::string& id)
{
  const auto it = instance().m_creators.find(id);
  if (it == instance().m_creators.end() || !it->second)
    return boost::shared_ptr<ElementBase::IPlugin>();
  boost::shared_ptr<ElementBase::IPlugin> plugin = it->second();
  if (!plugin)
    ::krv::smartassert::createSmartAssert("plugin")
        .setFileContext(__FILE__, __LINE__)
        .printValue(id, "pluginId")
        .debug("Creator failed to create the plugin!");
  return plugin;
}

// ---- element ---------------------------------------------------------------

ElementBase::ElementBase(AcDbObject& object) : m_object(object) {}

ElementBase::~ElementBase() = default;

void ElementBase::setNodDatabaseId(const AcDbObjectId& id, const std::wstring& name)
{
  acdb_assertWriteEnabled();
  m_nodDatabaseId = id;
  m_nodDatabaseName = name;
}

AcDbObjectId ElementBase::getNodDatabaseId() const
{
  acdb_assertReadEnabled();
  return m_nodDatabaseId;
}

const std::wstring& ElementBase::getNodDatabaseName() const
{
  acdb_assertReadEnabled();
  return m_nodDatabaseName;
}

void ElementBase::copyFromBase(const ElementBase* source)
{
  KRV_ASSERT(source);
}

void ElementBase::addPlugin(boost::shared_ptr<IPlugin> plugin)
{
  acdb_assertWriteEnabled();
  KRV_ASSERT(plugin);
  if (!plugin)
    return;
  m_plugins.push_back(plugin);
  plugin->setOwner(this);
}

void ElementBase::addPlugin(IPlugin* plugin)
{
  acdb_assertWriteEnabled();
  addPlugin(boost::shared_ptr<IPlugin>(plugin));
}

boost::shared_ptr<ElementBase::IPlugin> ElementBase::detachPlugin(IPlugin* plugin)
{
  if (!plugin)
    return boost::shared_ptr<IPlugin>();
  acdb_assertWriteEnabled();
  for (auto it = m_plugins.begin(); it != m_plugins.end(); ++it)
    if (it->get() == plugin) {
      boost::shared_ptr<IPlugin> found = *it;
      m_plugins.erase(it);
      return found;
    }
  return boost::shared_ptr<IPlugin>();
}

ElementBase::IPlugin* ElementBase::getFirstPlugin(const std::string& id)
{
  acdb_assertReadEnabled();
  for (const auto& p : m_plugins)
    if (p->pluginId() == id)
      return p.get();
  return nullptr;
}

const ElementBase::IPlugin* ElementBase::getFirstPlugin(const std::string& id) const
{
  return const_cast<ElementBase*>(this)->getFirstPlugin(id);
}

ConstVectorIterator<ElementBase::Plugins> ElementBase::getConstPluginIterator() const
{
  acdb_assertReadEnabled();
  return ConstVectorIterator<Plugins>(m_plugins);
}

PropertyTree& ElementBase::properties(AcDb::OpenMode mode)
{
  if (mode == AcDb::kForWrite)
    acdb_assertWriteEnabled();
  else
    acdb_assertReadEnabled();
  return m_propertyTree.forWrite();
}

const PropertyTree& ElementBase::properties() const
{
  acdb_assertReadEnabled();
  return m_propertyTree.get();
}

const AcadObjectProperties& ElementBase::getProperties() const
{
  acdb_assertReadEnabled();
  return m_properties;
}

AcadObjectProperties& ElementBase::setProperties()
{
  acdb_assertWriteEnabled();
  return m_properties;
}

void ElementBase::addGripFilter(const GripFilter& filter)
{
  if (filter)
    m_gripFilters.push_back(filter);
}

bool ElementBase::filterGrip(const AcGePoint3d& point) const
{
  for (const auto& filter : m_gripFilters)
    if (!filter(point))
      return false;
  return true;
}

krv::ElementLog& ElementBase::assertLog()
{
  acdb_assertWriteEnabled();
  if (!m_log)
    m_log.reset(new krv::ElementLog);
  return *m_log;
}

const krv::ElementLog& ElementBase::getLog() const
{
  acdb_assertReadEnabled();
  if (!m_log) {
    KRV_ASSERT(m_log);
    throw std::runtime_error("element log not available");
  }
  return *m_log;
}

bool ElementBase::isLogEmpty() const
{
  acdb_assertReadEnabled();
  return !m_log || m_log->empty();
}

}  // namespace elem
}  // namespace krv
