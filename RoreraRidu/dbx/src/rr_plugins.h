#pragma once
// What slabs and edge modifiers do alike with the plugins they own: add one
// under a name, copy them when the owner receives its first owner, file the
// name-to-id map and visit the plugins that open as their class.
#include "rr_filing.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "db/dbopen.h"

#include <map>
#include <memory>

namespace krv {
namespace rr {

using PluginMap = std::map<CString, AcDbObjectId>;

// The drawing an owner's plugins go into: its own, or the working drawing
// while it has none.
inline AcDbDatabase* pluginDatabase(const AcDbObject& owner)
{
  return owner.database() ? owner.database() : acdbHostApplicationServices()->workingDatabase();
}

// Adds the plugin to the owner's drawing, owned by the owner; the id (null
// when the drawing refused it, and the plugin is then freed).
template <class Plugin>
AcDbObjectId addOwnedPlugin(const AcDbObject& owner, std::unique_ptr<Plugin> plugin, const char* source)
{
  if (!plugin) return AcDbObjectId::kNull;
  AcDbObjectId id;
  AcDbDatabase* db = pluginDatabase(owner);
  const Acad::ErrorStatus es = db ? db->addAcDbObject(id, plugin.get()) : Acad::eNoDatabase;
  check(es, source, __LINE__);
  if (es != Acad::eOk) return AcDbObjectId::kNull;
  Plugin* added = plugin.release();
  added->setOwnerId(owner.objectId());
  added->close();
  return id;
}

// Opens each plugin for read as its class, in name order, and hands it to
// visit; an entry that does not open is skipped (silently when it is of
// another class). visit answers false to stop.
template <class Plugin, class Visit>
void forEachPlugin(const PluginMap& plugins, const char* source, Visit&& visit)
{
  for (const auto& entry : plugins) {
    if (!entry.second.isValid()) continue;
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbObject(object, entry.second, AcDb::kForRead, false, Plugin::desc());
    if (es != Acad::eOk) {
      if (es != Acad::eWrongObjectType) check(es, source, __LINE__);
      continue;
    }
    const bool goOn = visit(entry.first, static_cast<Plugin*>(object));
    object->close();
    if (!goOn) return;
  }
}

// An owner that receives its first owner gets its own copies of the plugins
// it named, each under its former name, in its own drawing; plugins that
// cannot be copied are no longer named.
template <class Plugin>
void takeOwnCopies(const AcDbObject& owner, PluginMap& plugins, const char* source)
{
  PluginMap former;
  former.swap(plugins);
  for (const auto& entry : former) {
    Plugin* plugin = nullptr;
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbObject(object, entry.second, AcDb::kForRead, false, Plugin::desc());
    if (es != Acad::eOk) {
      if (es != Acad::eWrongObjectType) check(es, source, __LINE__);
      continue;
    }
    plugin = static_cast<Plugin*>(object);
    std::unique_ptr<Plugin> copy = plugin->createClone();
    if (copy) {
      const AcDbObjectId id = addOwnedPlugin(owner, std::move(copy), source);
      if (!id.isNull()) plugins[entry.first] = id;
    }
    plugin->close();
  }
}

// The map in DWG: count, then name and ownership id per entry.
inline void dwgOutPlugins(AcDbDwgFiler* filer, const PluginMap& plugins, const char* source)
{
  check(filer->writeInt32(static_cast<Adesk::Int32>(plugins.size())), source, __LINE__);
  for (const auto& entry : plugins) {
    check(filer->writeString(entry.first.GetString()), source, __LINE__);
    check(filer->writeHardOwnershipId(entry.second), source, __LINE__);
  }
}

// Once the map is read, each plugin named is an object of the class the
// owner's plugins derive from; another object, an erased one or one the
// drawing lacks leaves its entry null once the drawing is read.
inline void takePluginLinks(AcDbObject* owner, PluginMap& plugins, const AcRxClass* pluginClass)
{
  for (auto& entry : plugins) plat::takeLink(owner, entry.second, pluginClass);
}

// The count cannot promise more entries than the record holds: the first
// read past them fails the filer and reading stops there. The plugins read
// are taken as the owner's links to objects of pluginClass.
inline void dwgInPlugins(AcDbDwgFiler* filer, AcDbObject* owner, PluginMap& plugins, const AcRxClass* pluginClass,
                         const char* source)
{
  plugins.clear();
  Adesk::Int32 count = 0;
  check(filer->readInt32(&count), source, __LINE__);
  if (count < 0) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return;
  }
  for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    AcString name;
    AcDbHardOwnershipId id;
    check(filer->readString(name), source, __LINE__);
    check(filer->readHardOwnershipId(&id), source, __LINE__);
    if (filer->filerStatus() == Acad::eOk) plugins[CString(name.kwszPtr())] = id;
  }
  takePluginLinks(owner, plugins, pluginClass);
}

inline void dxfOutPlugins(AcDbDxfFiler* filer, const PluginMap& plugins, const char* source)
{
  check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(plugins.size())), source, __LINE__);
  for (const auto& entry : plugins) {
    check(filer->writeString(AcDb::kDxfText, entry.first.GetString()), source, __LINE__);
    check(filer->writeObjectId(AcDb::kDxfHardOwnershipId, entry.second), source, __LINE__);
  }
}

// False when the entries the count promised are not there. The plugins read
// are taken as the owner's links to objects of pluginClass.
inline bool dxfInPlugins(DxfItems& items, AcDbObject* owner, PluginMap& plugins, const AcRxClass* pluginClass)
{
  plugins.clear();
  const long count = items.int32(AcDb::kDxfInt32, __LINE__);
  if (count < 0) {
    items.filer()->setError(Acad::eDxfReadFailed, L"a negative plugin count");
    return false;
  }
  const bool read = items.entries(count, AcDb::kDxfText, __LINE__, [&](Adesk::Int64) {
    CString name;
    AcDbObjectId id;
    if (items.text(name, AcDb::kDxfText, __LINE__) && items.id(id, AcDb::kDxfHardOwnershipId, __LINE__)) plugins[name] = id;
  });
  takePluginLinks(owner, plugins, pluginClass);
  return read;
}

}  // namespace rr
}  // namespace krv
