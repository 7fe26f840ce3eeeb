// The element record: every plugin's frame with its ids, properties and
// tree, the preserved records, the database link, the element's own payload,
// properties, tree and log, and the end marker. Also the key/value copy.
#include "base.h"

#include "Exceptions.h"
#include "PropertyFiling.h"
#include "serarchives.h"

#include "krv_blob.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"
#include "property_tree_filer.h"

#include "SmartAssert.h"
#include "acstring.h"
#include "db/dbdict.h"
#include "db/dbhandle.h"
#include "db/dblinks.h"
#include "ap/commandline.h"
#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "krv_versionrule.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace krv {
namespace elem {

namespace {

const unsigned int kMaxPluginData = 1024 * 10;

#define KRV_ELEM_CHECK(call)                                                                              \
  do {                                                                                                    \
    const Acad::ErrorStatus errorStatus = (call);                                                         \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", __FILE__, __LINE__)) \
      return errorStatus;                                                                                 \
  } while (false)

// The narrow text of a plugin id, into `narrow` (whose room a reader keeps
// from plugin to plugin), with the checks of an id: ASCII, not empty, a
// narrow form. An ASCII id is its own narrow text; any other takes the ANSI
// form.
void narrowPluginId(const AcString& pluginId, std::string& narrow)
{
  const bool ascii = pluginId.isAscii();
  KRV_ASSERT(ascii && !pluginId.isEmpty());
  if (ascii) {
    // Its narrow form, which the second check asks for, is itself: copied
    // unit by unit into the room the text keeps.
    const ACHAR* wide = pluginId.kwszPtr();
    narrow.resize(pluginId.length());
    std::transform(wide, wide + pluginId.length(), narrow.begin(), [](ACHAR c) { return static_cast<char>(c); });
    return;
  }
  KRV_ASSERT(pluginId.kszPtr());
  const char* ansi = pluginId.kszPtr();
  narrow = ansi != nullptr ? ansi : "";
}

// The id that opens a plugin record, as narrowPluginId gives it, into
// `narrow`. An ASCII id is read straight into it; any other is read into
// `wide` first (left empty for an ASCII id).
Acad::ErrorStatus readPluginId(AcDbDwgFiler& filer, std::string& narrow, AcString& wide)
{
  wide.setEmpty();
  if (plat::readAsciiString(&filer, narrow)) {
    // An empty id is checked as narrowPluginId checks it.
    if (narrow.empty())
      narrowPluginId(wide, narrow);
    return Acad::eOk;
  }
  const Acad::ErrorStatus es = filer.readString(wide);
  if (es == Acad::eOk)
    narrowPluginId(wide, narrow);
  return es;
}

// The id as it was read, for a report.
AcString shownPluginId(const std::string& narrow, const AcString& wide)
{
  return wide.isEmpty() ? AcString(narrow.c_str(), false) : wide;
}

void checkPluginId(const AcString& pluginId)
{
  std::string narrow;
  narrowPluginId(pluginId, narrow);
}

void checkDataSize(std::uint64_t pluginDataSize)
{
  if (pluginDataSize > kMaxPluginData)
    ::krv::smartassert::createSmartAssert("pluginDataSize <= (1024*10)")
        .setFileContext(__FILE__, __LINE__)
        .debug("Sanity check. Maximum of 10K data per plugin!");
}

// False, reported, when the byte block the filer meets next is not `size`
// long: a damaged size read before a block sizes nothing.
bool blockHolds(AcDbDwgFiler& filer, Adesk::UInt32 size, const char* expression, int line)
{
  std::size_t stored = 0;
  if (!size || !plat::peekBytesLength(&filer, stored) || stored == size)
    return true;
  KRV_REPORT_AT(expression, __FILE__, line)
      .printValue(size, "size")
      .printValue(stored, "stored")
      .debug("filing error");
  return false;
}

// Fields a to i of one plugin record.
Acad::ErrorStatus writePluginRecord(AcDbDwgFiler& filer, const AcString& id, const unsigned char* data,
                                    std::uint64_t size, const krv::serialization::IdQueue& soft,
                                    const krv::serialization::IdQueue& hard, const AcadObjectProperties& props,
                                    const PropertyTree& tree)
{
  KRV_ELEM_CHECK(filer.writeString(id));
  checkDataSize(size);
  KRV_ELEM_CHECK(filer.writeUInt32(static_cast<Adesk::UInt32>(size)));
  if (size)
    KRV_ELEM_CHECK(filer.writeBytes(data, static_cast<Adesk::UIntPtr>(size)));
  KRV_ELEM_CHECK(filer.writeUInt32(static_cast<Adesk::UInt32>(soft.size())));
  for (const AcDbObjectId& id : soft)
    KRV_ELEM_CHECK(filer.writeSoftPointerId(AcDbSoftPointerId(id)));
  KRV_ELEM_CHECK(filer.writeUInt32(static_cast<Adesk::UInt32>(hard.size())));
  for (const AcDbObjectId& id : hard)
    KRV_ELEM_CHECK(filer.writeHardPointerId(AcDbHardPointerId(id)));
  KRV_ELEM_CHECK(PropertyFilerRegistry::instance().dwgOutProperties(filer, props));
  KRV_ELEM_CHECK(krv::property_tree::dwgOut(filer, tree));
  return Acad::eOk;
}

// A data block of `size` bytes: where the filer keeps it, else copied into
// the first `size` bytes of `room` (which keeps its room from block to
// block); `bytes` is null for an empty block.
Acad::ErrorStatus readDataBlock(AcDbDwgFiler& filer, Adesk::UInt32 size, std::vector<unsigned char>& room,
                                const unsigned char*& bytes)
{
  bytes = nullptr;
  if (!size)
    return Acad::eOk;
  Acad::ErrorStatus es = Acad::eOk;
  if (plat::readBytesInPlace(&filer, size, bytes, es))
    return es;
  if (room.size() < size)
    room.resize(size);
  bytes = room.data();
  return filer.readBytes(room.data(), size);
}

// eOk where `count` entries of `itemsEach` items can still follow in the
// record; else reported and the filer failed, before the count makes
// anything.
Acad::ErrorStatus countHeld(AcDbDwgFiler& filer, Adesk::UInt32 count, Adesk::Int64 itemsEach, const char* what,
                            int line)
{
  if (plat::countFits(&filer, count, itemsEach))
    return Acad::eOk;
  KRV_REPORT_AT("count fits the record", __FILE__, line).printValue(count, what).debug("filing error");
  filer.setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return Acad::eDwgObjectImproperlyRead;
}

// Fields b to g: the data block (see readDataBlock) and the two id lists.
Acad::ErrorStatus readPluginData(AcDbDwgFiler& filer, int version, std::vector<unsigned char>& room,
                                 const unsigned char*& data, Adesk::UInt32& size,
                                 krv::serialization::IdQueue& soft, krv::serialization::IdQueue& hard)
{
  Adesk::UInt32 pluginDataSize = 0;
  KRV_ELEM_CHECK(filer.readUInt32(&pluginDataSize));
  if (!blockHolds(filer, pluginDataSize, "pluginDataSize == stored", __LINE__))
    return Acad::eDwgObjectImproperlyRead;
  checkDataSize(pluginDataSize);
  size = pluginDataSize;
  KRV_ELEM_CHECK(readDataBlock(filer, pluginDataSize, room, data));
  if (version >= 4) {
    Adesk::UInt32 n = 0;
    KRV_ELEM_CHECK(filer.readUInt32(&n));
    KRV_ELEM_CHECK(countHeld(filer, n, 1, "soft ids", __LINE__));
    for (Adesk::UInt32 i = 0; i < n; ++i) {
      AcDbSoftPointerId id;
      KRV_ELEM_CHECK(filer.readSoftPointerId(&id));
      soft.push_back(id);
    }
    KRV_ELEM_CHECK(filer.readUInt32(&n));
    KRV_ELEM_CHECK(countHeld(filer, n, 1, "hard ids", __LINE__));
    for (Adesk::UInt32 i = 0; i < n; ++i) {
      AcDbHardPointerId id;
      KRV_ELEM_CHECK(filer.readHardPointerId(&id));
      hard.push_back(id);
    }
  }
  return Acad::eOk;
}

// Sets the active filer for one filing call.
struct ActiveFiler {
  ActiveFiler(AcDbDwgFiler*& slot, AcDbDwgFiler& filer) : m_slot(slot) { m_slot = &filer; }
  ~ActiveFiler() { m_slot = nullptr; }
  AcDbDwgFiler*& m_slot;
};

}  // namespace

Acad::ErrorStatus ElementBase::dwgOutFields(AcDbDwgFiler& filer) const
{
  ActiveFiler active(m_activeFiler, filer);
  return writeRecord(filer);
}

Acad::ErrorStatus ElementBase::writeRecord(AcDbDwgFiler& filer) const
{
  KRV_ELEM_CHECK(filer.writeInt32(kVersion));
  KRV_ELEM_CHECK(filer.writeUInt32(static_cast<Adesk::UInt32>(m_plugins.size() + m_proxyPlugins.size())));
  for (const auto& plugin : m_plugins) {
    const AcString pluginId(plugin->pluginId().c_str(), false);
    checkPluginId(pluginId);
    krv::serialization::BinaryOutArchive archive;
    // A frame without its marker would turn the element into a proxy when
    // read: the write fails instead, naming the element and the plugin.
    if (!plugin->save(archive)) {
      ACHAR handle[17] = L"0";
      m_object.objectId().handle().getIntoAsciiBuffer(handle);
      acutPrintf(L"Error: Failed to serialize plugin: %s of element %s!\n", pluginId.kwszPtr(), handle);
      return Acad::eInvalidInput;
    }
    KRV_ELEM_CHECK(writePluginRecord(filer, pluginId, archive.data(), archive.marker(), archive.softPointers(),
                                     archive.hardPointers(), plugin->m_properties, plugin->m_propertyTree.get()));
  }
  for (const auto& proxy : m_proxyPlugins) {
    const AcString pluginId(proxy.first.c_str(), false);
    checkPluginId(pluginId);
    const ProxyPlugin& record = *proxy.second;
    KRV_ELEM_CHECK(writePluginRecord(filer, pluginId, record.m_data ? record.m_data->data : nullptr,
                                     record.m_data ? record.m_data->len : 0, record.m_softPointerIds,
                                     record.m_hardPointerIds, record.m_properties, record.m_propertyTree.get()));
  }
  KRV_ELEM_CHECK(filer.writeHardPointerId(AcDbHardPointerId(m_nodDatabaseId)));
  KRV_ELEM_CHECK(filer.writeString(m_nodDatabaseName.c_str()));
  krv::serialization::BinaryOutArchive payload;
  onSave(payload);
  KRV_ELEM_CHECK(filer.writeUInt32(static_cast<Adesk::UInt32>(payload.marker())));
  if (payload.marker())
    KRV_ELEM_CHECK(filer.writeBytes(payload.data(), static_cast<Adesk::UIntPtr>(payload.marker())));
  KRV_ELEM_CHECK(PropertyFilerRegistry::instance().dwgOutProperties(filer, m_properties));
  KRV_ELEM_CHECK(m_propertyTree.dwgOut(filer));
  KRV_ELEM_CHECK(filer.writeBool(m_log != nullptr));
  if (m_log)
    KRV_ELEM_CHECK(m_log->dwgOutFields(filer));
  KRV_ELEM_CHECK(filer.writeInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus ElementBase::dwgInFields(AcDbDwgFiler& filer)
{
  ActiveFiler active(m_activeFiler, filer);
  // A damaged record lets nothing out into the host: the element is refused.
  Acad::ErrorStatus es = Acad::eMakeMeProxy;
  try {
    es = readRecord(filer);
  } catch (...) {
    es = Acad::eMakeMeProxy;
  }
  if (es == Acad::eOk)
    ++m_elementReads;
  return es;
}

void ElementBase::detachRead(IPlugin& plugin)
{
  if (plugin.m_owner != this)
    return;
  try {
    plugin.onDetached(this);
  } catch (...) {
  }
  plugin.m_owner = nullptr;
}

void ElementBase::dropPlugins()
{
  if (m_plugins.empty() && m_proxyPlugins.empty())
    return;
  Plugins plugins;
  plugins.swap(m_plugins);
  m_proxyPlugins.clear();
  for (const auto& plugin : plugins)
    detachRead(*plugin);
}

Acad::ErrorStatus ElementBase::readPlugin(AcDbDwgFiler& filer, int version, IPlugin& plugin,
                                          const unsigned char* data, std::size_t size,
                                          krv::serialization::IdQueue& soft, krv::serialization::IdQueue& hard)
{
  krv::serialization::BinaryInArchive archive(size ? data : nullptr, size);
  // A plugin's links are links of the element it is read into.
  archive.setHolder(&m_object);
  archive.softPointers_.swap(soft);
  archive.hardPointers_.swap(hard);
  if (!plugin.load(archive, static_cast<unsigned int>(version))) {
    AcString pluginId(plugin.pluginId().c_str(), false);
    acutPrintf(L"Warning: Failed to de-serialize plugin: %s!\n", pluginId.kwszPtr());
    return Acad::eMakeMeProxy;
  }
  KRV_ELEM_CHECK(PropertyFilerRegistry::instance().dwgInProperties(filer, plugin.setProperties()));
  if (version >= 6)
    KRV_ELEM_CHECK(plugin.m_propertyTree.dwgIn(filer));
  return Acad::eOk;
}

Acad::ErrorStatus ElementBase::readRecord(AcDbDwgFiler& filer)
{
  Adesk::Int32 version = 0;
  KRV_ELEM_CHECK(filer.readInt32(&version));
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, L"ZODaZAV.ARX");
  dropPlugins();
  // None of the plugins made so far stays attached when the rest fails.
  Acad::ErrorStatus es = Acad::eMakeMeProxy;
  try {
    es = readContents(filer, version);
  } catch (...) {
    dropPlugins();
    throw;
  }
  if (es != Acad::eOk)
    dropPlugins();
  return es;
}

Acad::ErrorStatus ElementBase::readContents(AcDbDwgFiler& filer, int version)
{
  Adesk::UInt32 numPlugins = 0;
  KRV_ELEM_CHECK(filer.readUInt32(&numPlugins));
  // A plugin files at least its id and its data size.
  KRV_ELEM_CHECK(countHeld(filer, numPlugins, 2, "plugins", __LINE__));
  if (numPlugins >= 1000)
    ::krv::smartassert::createSmartAssert("(numPlugins >= 0) && (numPlugins < 1000)")
        .setFileContext(__FILE__, __LINE__)
        .printValue(numPlugins, "numPlugins")
        .debug("Sanity check. We don't expect more than 1000 plugins.");
  // The id text of one plugin after another shares its room, and so do the
  // data blocks of the plugins and the element's own where the filer does
  // not keep them; only a record kept for a plugin not registered copies
  // its bytes.
  std::string idText;
  std::vector<unsigned char> room;
  const unsigned char* data = nullptr;
  for (Adesk::UInt32 i = 0; i < numPlugins; ++i) {
    AcString pluginId;
    KRV_ELEM_CHECK(readPluginId(filer, idText, pluginId));
    Adesk::UInt32 size = 0;
    krv::serialization::IdQueue soft, hard;
    KRV_ELEM_CHECK(readPluginData(filer, version, room, data, size, soft, hard));
    boost::shared_ptr<IPlugin> plugin = ElementPluginRegistry::create(idText);
    if (plugin) {
      plugin->setOwner(this);
      Acad::ErrorStatus es = Acad::eMakeMeProxy;
      try {
        es = readPlugin(filer, version, *plugin, data, size, soft, hard);
      } catch (...) {
        detachRead(*plugin);
        throw;
      }
      if (es != Acad::eOk) {
        detachRead(*plugin);
        return es;
      }
      m_plugins.push_back(std::move(plugin));
      continue;
    }
    acutPrintf(L"Warning: Plugin type not registered: %s!\n", shownPluginId(idText, pluginId).kwszPtr());
    boost::shared_ptr<ProxyPlugin> record(new ProxyPlugin);
    record->m_data.reset(size ? new krv::Blob(data, size) : new krv::Blob);
    record->m_softPointerIds = std::move(soft);
    record->m_hardPointerIds = std::move(hard);
    KRV_ELEM_CHECK(PropertyFilerRegistry::instance().dwgInProperties(filer, record->m_properties));
    if (version >= 6)
      KRV_ELEM_CHECK(record->m_propertyTree.dwgIn(filer));
    m_proxyPlugins.emplace_back(idText, std::move(record));
  }
  if (version == 1) {
    bool obsolete = false;
    KRV_ELEM_CHECK(filer.readBool(&obsolete));
  }

  AcDbHardPointerId id;
  KRV_ELEM_CHECK(filer.readHardPointerId(&id));
  AcString name;
  KRV_ELEM_CHECK(filer.readString(name));
  if (id.isNull() && name.isEmpty())
    ::krv::smartassert::createSmartAssert("!id.isNull() || !name.isEmpty()")
        .setFileContext(__FILE__, __LINE__)
        .warning("filer: SE object does not belong to a database");
  setNodDatabaseId(id, name.kwszPtr());
  // A project database is a dictionary of the drawing: a link naming any
  // other object, an erased one or one the drawing lacks keeps no id once the
  // drawing is read (its name stays).
  plat::takeLink(&m_object, m_nodDatabaseId, AcDbDictionary::desc());

  if (version >= 3) {
    Adesk::UInt32 dataSize = 0;
    KRV_ELEM_CHECK(filer.readUInt32(&dataSize));
    if (!blockHolds(filer, dataSize, "dataSize == stored", __LINE__))
      return Acad::eDwgObjectImproperlyRead;
    if (dataSize > kMaxPluginData)
      ::krv::smartassert::createSmartAssert("dataSize <= (1024*10)")
          .setFileContext(__FILE__, __LINE__)
          .debug("Sanity check. Maximum of 10K data per element base!");
    KRV_ELEM_CHECK(readDataBlock(filer, dataSize, room, data));
    krv::serialization::BinaryInArchive archive(data, dataSize);
    archive.setHolder(&m_object);
    if (!onLoad(archive, static_cast<unsigned int>(version))) {
      acutPrintf(L"Warning: Failed to de-serialize self!\n");
      return Acad::eMakeMeProxy;
    }
  }
  KRV_ELEM_CHECK(PropertyFilerRegistry::instance().dwgInProperties(filer, m_properties));
  if (version >= 6)
    KRV_ELEM_CHECK(m_propertyTree.dwgIn(filer));
  m_log.reset();
  bool hasLog = false;
  KRV_ELEM_CHECK(filer.readBool(&hasLog));
  if (hasLog) {
    m_log.reset(new krv::ElementLog);
    KRV_ELEM_CHECK(m_log->dwgInFields(filer));
  }
  Adesk::Int32 magic = 0;
  KRV_ELEM_CHECK(filer.readInt32(&magic));
  if (magic != kMagic) {
    KRV_ASSERT(magic == kMagic)(magic)(kMagic).debug("Filing error. Possible reason: data corruption.");
    return Acad::eMakeMeProxy;
  }
  return Acad::eOk;
}

bool ElementBase::save(krv::KeyValueStorage& kv) const
{
  try {
    acdb_assertReadEnabled();
    onSave(kv);
    for (const auto& plugin : m_plugins)
      plugin->save(kv);
    return true;
  }
  KRV_CATCH_ALL
  return false;
}

bool ElementBase::load(const krv::KeyValueStorage& kv)
{
  try {
    acdb_assertWriteEnabled();
    onLoad(kv);
    for (const auto& plugin : m_plugins)
      plugin->load(kv);
    return true;
  }
  KRV_CATCH_ALL
  return false;
}

}  // namespace elem
}  // namespace krv
