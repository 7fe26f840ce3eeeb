#pragma once
// krv::elem::ElementBase: the state every structural element carries next to
// its host class: plugins created by id, typed properties, a property tree,
// a log and the project-database link, filed as one element record inside
// the host's DWG record; the host's events reach every plugin.
#include "ElementLog.h"
#include "GripManager.h"
#include "ObjectProperties.h"
#include "dbelement.h"
#include "idqueue.h"
#include "keyvalue_storage.h"
#include "lazytree.h"
#include "leandeque.h"
#include "zodazav_export.h"

#include "acadstrc.h"
#include "db/dbid.h"
#include "db/dbobject.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/any.hpp>
#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/shared_ptr.hpp>

#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

class AcDbDwgFiler;
class AcDbEntity;
class AcDbIdMapping;
class AcGiViewportDraw;
class AcGiWorldDraw;
class AcRxClass;

namespace krv {
class AcadViewportDraw;
class AcadWorldDraw;
class ElementInfoContext;
class System;
struct Blob;
namespace geom {
class EndpointInterface;
}
namespace serialization {
struct IInArchive;
struct IOutArchive;
}  // namespace serialization

namespace elem {

class ElementBasePE;

// The argument of the clone query: the mapping of the clone in progress.
struct ElementCloneContext {
  AcDbIdMapping* idMap = nullptr;
};

// A read-only walk over a container: begin, end and the current position.
template <class Container>
class ConstVectorIterator {
public:
  using const_iterator = typename Container::const_iterator;
  explicit ConstVectorIterator(const Container& c) : m_begin(c.begin()), m_end(c.end()), m_current(c.begin()) {}
  bool done() const { return m_current == m_end; }
  void next() { ++m_current; }
  const typename Container::value_type& current() const { return *m_current; }
  void reset() { m_current = m_begin; }
  const_iterator begin() const { return m_begin; }
  const_iterator end() const { return m_end; }

private:
  const_iterator m_begin;
  const_iterator m_end;
  const_iterator m_current;
};

using PropertyTree = boost::property_tree::basic_ptree<std::string, boost::any>;

class ZODAZAV_EXPORT ElementBase : public krv::doc::DatabaseElementBase {
public:
  static constexpr int kVersion = 6;
  static constexpr int kMagic = 0x736456af;

  class ZODAZAV_EXPORT IPlugin : boost::noncopyable {
  public:
    static constexpr unsigned int kVersion = 1;
    static constexpr unsigned int kMagic = 0xafdb7de5u;

    virtual ~IPlugin();
    virtual const std::string& pluginId() const = 0;
    virtual void onQueryEndpointInterface(krv::geom::EndpointInterface&) const {}

    ElementBase* owner() const { return m_owner; }
    // onDetached(previous owner), the new owner, onAttached().
    void setOwner(ElementBase* owner);

    PropertyTree& properties(AcDb::OpenMode mode);
    const PropertyTree& properties() const;
    const AcadObjectProperties& getProperties() const;
    AcadObjectProperties& setProperties();

    // The plugin frame: version 1, the plugin's data, the marker.
    bool save(krv::serialization::IOutArchive& ar) const;
    bool load(krv::serialization::IInArchive& ar, unsigned int version);
    bool save(krv::KeyValueStorage& kv) const;
    bool load(const krv::KeyValueStorage& kv);

  protected:
    IPlugin();
    void assertReadEnabled() const;
    void assertWriteEnabled();

    virtual void onDetached(ElementBase* /*previousOwner*/) {}
    virtual void onAttached() {}
    virtual void onPreMoveGrips(AcGeVector3d& /*offset*/) {}
    virtual void onGetGrips(krv::GripManager::ScopedCreator&) const {}
    virtual void onPreTransform(AcGeMatrix3d& /*xform*/) {}
    virtual void onPostTransform(const AcGeMatrix3d& /*xform*/) {}
    virtual void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) {}
    virtual void onWorldDraw(krv::AcadWorldDraw&, krv::System&) {}
    virtual void onPreViewportDraw(const AcDbEntity&, AcGiViewportDraw&) {}
    virtual void onViewportDraw(krv::AcadViewportDraw&, krv::System&) {}
    virtual void onErase(bool /*erasing*/) {}
    virtual void onPostClone() {}
    virtual void onAppendElementInfo(krv::ElementInfoContext&) const {}
    virtual bool canElementBeCloned(const ElementCloneContext&) const { return true; }
    virtual bool canElementBeTransformed() const { return true; }
    virtual void onMoved() {}
    virtual bool onSave(krv::serialization::IOutArchive&) const { return true; }
    virtual bool onSave(krv::KeyValueStorage&) const { return true; }
    virtual bool onLoad(krv::serialization::IInArchive&, unsigned int /*version*/) { return true; }
    virtual bool onLoad(const krv::KeyValueStorage&) { return true; }

  private:
    friend class ElementBase;
    ElementBase* m_owner = nullptr;
    AcadObjectProperties m_properties;
    LazyTree m_propertyTree;
  };

  // The record of a plugin read without a registered creator, kept as read.
  struct ProxyPlugin {
    boost::shared_ptr<krv::Blob> m_data;
    AcadObjectProperties m_properties;
    LazyTree m_propertyTree;
    krv::serialization::IdQueue m_softPointerIds;
    krv::serialization::IdQueue m_hardPointerIds;
  };

  // Deques that hold no memory while empty: every element of a drawing has
  // these lists, most of them no records kept and no grip filters.
  using Plugins = krv::LeanDeque<boost::shared_ptr<IPlugin>>;
  using ProxyPlugins = krv::LeanDeque<std::pair<std::string, boost::shared_ptr<ProxyPlugin>>>;
  using GripFilter = boost::function<bool(const AcGePoint3d&)>;

  ~ElementBase() override;

  void setNodDatabaseId(const AcDbObjectId& id, const std::wstring& name) override;
  AcDbObjectId getNodDatabaseId() const override;
  const std::wstring& getNodDatabaseName() const override;
  void appendElementInfo(krv::ElementInfoContext& ctx) const override;

  virtual void acdb_assertWriteEnabled() = 0;
  virtual void acdb_assertReadEnabled() const = 0;
  virtual AcRxClass* acdb_isA() const = 0;
  virtual int acdb_isNewObject() const = 0;
  virtual AcDbObjectId acdb_id() const = 0;

  void copyFromBase(const ElementBase* source);
  AcDbDwgFiler* activeFiler() const { return m_activeFiler; }

  void addPlugin(boost::shared_ptr<IPlugin> plugin);
  void addPlugin(IPlugin* plugin);
  boost::shared_ptr<IPlugin> detachPlugin(IPlugin* plugin);
  IPlugin* getFirstPlugin(const std::string& id);
  const IPlugin* getFirstPlugin(const std::string& id) const;
  template <class T>
  T* getPlugin()
  {
    acdb_assertReadEnabled();
    for (const auto& p : m_plugins)
      if (T* t = dynamic_cast<T*>(p.get()))
        return t;
    return nullptr;
  }
  template <class T>
  const T* getPlugin() const
  {
    acdb_assertReadEnabled();
    for (const auto& p : m_plugins)
      if (const T* t = dynamic_cast<const T*>(p.get()))
        return t;
    return nullptr;
  }
  template <class T, class Fn>
  void forEachPlugin(Fn callback)
  {
    acdb_assertWriteEnabled();
    for (const auto& p : m_plugins)
      if (T* t = dynamic_cast<T*>(p.get()))
        callback(t);
  }
  template <class T, class Fn>
  void forEachPlugin(Fn callback) const
  {
    acdb_assertReadEnabled();
    for (const auto& p : m_plugins)
      if (const T* t = dynamic_cast<const T*>(p.get()))
        callback(t);
  }
  ConstVectorIterator<Plugins> getConstPluginIterator() const;
  // The records of plugins whose creator was missing when the element was read.
  const ProxyPlugins& proxyPlugins() const { return m_proxyPlugins; }

  PropertyTree& properties(AcDb::OpenMode mode);
  const PropertyTree& properties() const;
  const AcadObjectProperties& getProperties() const;
  AcadObjectProperties& setProperties();

  void addGripFilter(const GripFilter& filter);
  bool filterGrip(const AcGePoint3d& point) const;

  static ElementBasePE* getProtExt() { return s_protExt; }
  static void setProtExt(ElementBasePE* pe) { s_protExt = pe; }

  // The element record inside the host's DWG record.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler& filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler& filer);
  // The element's and its plugins' own values; false after a caught exception.
  bool save(krv::KeyValueStorage& kv) const;
  bool load(const krv::KeyValueStorage& kv);

  // The host's events, passed to every plugin in attach order.
  void triggerOnErase(bool erasing);
  void triggerOnGetGrips(krv::GripManager::ScopedCreator& creator) const;
  void triggerOnMoved();
  void triggerOnPostClone();
  void triggerOnPreMoveGrips(AcGeVector3d& offset);
  void triggerOnPreTransform(AcGeMatrix3d& xform);
  void triggerOnPostTransform(const AcGeMatrix3d& xform);
  void triggerOnPreWorldDraw(AcGiWorldDraw& draw);
  void triggerOnPreViewportDraw(AcGiViewportDraw& draw);
  void triggerOnWorldDraw(krv::AcadWorldDraw& draw, krv::System& system);
  void triggerOnViewportDraw(krv::AcadViewportDraw& draw, krv::System& system);

protected:
  explicit ElementBase(AcDbObject& object);

  krv::ElementLog& assertLog();
  const krv::ElementLog& getLog() const;
  bool isLogEmpty() const;

  // Every plugin is told it leaves the element while the element is still
  // whole, then freed; the element keeps none. A read drops what it had,
  // and all it made when it fails.
  void dropPlugins();
  // Runs the reader of the host's record: when it fails, throws or turns the
  // object into a proxy after its element part, the plugins that part made
  // are dropped (told first) while the object is whole, before a proxy
  // takes its place and it is freed.
  template <class Read>
  Acad::ErrorStatus readHostRecord(Read&& read)
  {
    const unsigned int reads = m_elementReads;
    Acad::ErrorStatus es = Acad::eMakeMeProxy;
    try {
      es = read();
    } catch (...) {
      if (m_elementReads != reads)
        dropPlugins();
      throw;
    }
    if (es != Acad::eOk && m_elementReads != reads)
      dropPlugins();
    return es;
  }

  virtual void onPostClone() {}
  virtual bool canElementBeCloned(const ElementCloneContext& ctx) const;
  virtual bool canBeTransformed() const;
  virtual bool onSave(krv::serialization::IOutArchive&) const { return true; }
  virtual bool onSave(krv::KeyValueStorage&) const { return true; }
  virtual bool onLoad(krv::serialization::IInArchive&, unsigned int /*version*/) { return true; }
  virtual bool onLoad(const krv::KeyValueStorage&) { return true; }
  virtual void onMoved() {}

private:
  Acad::ErrorStatus writeRecord(AcDbDwgFiler& filer) const;
  Acad::ErrorStatus readRecord(AcDbDwgFiler& filer);
  // What follows the version: the plugins, the database link, the payload,
  // the properties, the tree, the log and the marker.
  Acad::ErrorStatus readContents(AcDbDwgFiler& filer, int version);
  // One plugin's data, properties and tree; the plugin is attached. The
  // pointers are taken (handed to the plugin's archive without a copy).
  Acad::ErrorStatus readPlugin(AcDbDwgFiler& filer, int version, IPlugin& plugin, const unsigned char* data,
                               std::size_t size, krv::serialization::IdQueue& soft, krv::serialization::IdQueue& hard);
  void detachRead(IPlugin& plugin);

  mutable AcDbDwgFiler* m_activeFiler = nullptr;
  AcDbObjectId m_nodDatabaseId;
  std::wstring m_nodDatabaseName;
  Plugins m_plugins;
  AcadObjectProperties m_properties;
  LazyTree m_propertyTree;
  boost::shared_ptr<krv::ElementLog> m_log;
  ProxyPlugins m_proxyPlugins;
  AcDbObject& m_object;
  krv::LeanDeque<GripFilter> m_gripFilters;
  // Element records read whole so far.
  unsigned int m_elementReads = 0;

  static ElementBasePE* s_protExt;
};

// Plugin creators by plugin id; modules register theirs when they load.
// A creator is code of the module that registered it: a module that can be
// unloaded registers through a PluginCreatorRegistration, so that its
// creators leave the registry with its code.
class ZODAZAV_EXPORT ElementPluginRegistry {
public:
  using Creator = boost::shared_ptr<ElementBase::IPlugin> (*)();

  // A second registration of an id keeps the first.
  static void registerCreator(const std::string& id, const Creator& creator);
  // Takes the id out when that creator is the one registered for it.
  static void unregisterCreator(const std::string& id, const Creator& creator);
  // Empty for an id without creator.
  static boost::shared_ptr<ElementBase::IPlugin> create(const std::string& id);

private:
  static ElementPluginRegistry& instance();
  // Looked up once for every plugin record read: by hash, not by comparing
  // ids that share their first letters.
  std::unordered_map<std::string, Creator> m_creators;
};

// A creator registered for the registration's lifetime. Defined with static
// storage in a module, it registers when the module is mapped and takes the
// creator out when the module is unmapped: a module's static destructors
// run just before its code goes, and only then.
class ZODAZAV_EXPORT PluginCreatorRegistration : boost::noncopyable {
public:
  PluginCreatorRegistration(std::string id, ElementPluginRegistry::Creator creator);
  ~PluginCreatorRegistration();

private:
  std::string m_id;
  ElementPluginRegistry::Creator m_creator;
};

}  // namespace elem
}  // namespace krv
