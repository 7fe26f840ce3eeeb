// The connected-elements plugin: its set of ids, its archive record
// (version 4), the erase cascade and the redraw of the connected objects.
#include "plugin_connected_elements.h"

#include "elemassert.h"
#include "genericload.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"
#include "krv_walkguard.h"
#include "krvserialization.h"
#include "serarchives.h"

#include "db/dbentity.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "krv_versionrule.h"

#include <vector>
#include <boost/make_shared.hpp>

namespace krv {
namespace elem {

namespace {
// Keeps a set of object ids for an element and acts on those objects when the element changes. Ids
// enter through add, or through onLoad and _read, which fill the set directly without the add hook
// and then hand it to takeConnected. onErase and onPreTransform look at the bits of m_behaviour to
// decide whether the connected objects are erased or redrawn along with the owner. Whatever opens
// those objects goes through a transaction manager on the owner's database and passes over null
// and erased ids.
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\plugin_connected_elements";
#define KRV_CONNECTED_ASSERT(expression) KRV_ELEM_ASSERT_AT(kFile, expression)

AcDbDatabase* databaseOf(const ElementBase* owner) { return owner ? owner->acdb_id().database() : nullptr; }

// The connected object open for write through tm, or null when it is gone,
// a proxy or no entity.
AcDbEntity* openForWrite(KRV_VUVTransactionManager& tm, const AcDbObjectId& id)
{
  // The two flags leave erased objects closed but open objects on locked layers, so a locked layer
  // does not keep a connected object from redrawing. The proxy test comes before the cast because
  // a proxy can itself be an entity.
  AcDbObject* object = nullptr;
  if (tm->getObject(object, id, AcDb::kForWrite, false, true) != Acad::eOk || !object || object->isAProxy())
    return nullptr;
  return AcDbEntity::cast(object);
}
}  // namespace

Plugin_ConnectedElements::Plugin_ConnectedElements(Ownership ownership) : m_ownership(ownership) {}
Plugin_ConnectedElements::~Plugin_ConnectedElements() = default;

boost::shared_ptr<ElementBase::IPlugin> Plugin_ConnectedElements::createPlugin()
{
  return boost::make_shared<Plugin_ConnectedElements>(kOwning);
}

const std::string& Plugin_ConnectedElements::static_pluginId()
{
  static const std::string id("krv.se.connectedelements.1");
  return id;
}

const std::string& Plugin_ConnectedElements::pluginId() const { return static_pluginId(); }

Plugin_ConnectedElements::Ownership Plugin_ConnectedElements::ownership() const
{
  assertReadEnabled();
  return m_ownership;
}

void Plugin_ConnectedElements::setBehaviour(unsigned int behaviour)
{
  assertWriteEnabled();
  m_behaviour = behaviour;
}

// The hook runs after the insertion, so an override already finds the id in the set. It also runs
// when the id was there before: adding the same id twice leaves one entry but makes two calls.
AcDbObjectId Plugin_ConnectedElements::add(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_connected.insert(id);
  onConnectedElementAdded(id);
  return id;
}

// The id is gone from the set before the hook runs, and the hook is called even for an id that was
// not connected.
void Plugin_ConnectedElements::remove(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_connected.erase(id);
  onConnectedElementRemoved(id);
}

void Plugin_ConnectedElements::removeAll()
{
  assertWriteEnabled();
  Ids removed;
  // Swapping first means the hooks see an empty set and may add or remove ids without disturbing
  // this loop, which walks the local copy.
  removed.swap(m_connected);
  for (const AcDbObjectId& id : removed)
    onConnectedElementRemoved(id);
}

bool Plugin_ConnectedElements::contains(const AcDbObjectId& id) const
{
  assertReadEnabled();
  return m_connected.count(id) != 0;
}

AcDbObjectId Plugin_ConnectedElements::getReference(const AcDbObjectId& id) const
{
  return m_connected.count(id) ? id : AcDbObjectId::kNull;
}

Plugin_ConnectedElements::Ids::const_iterator Plugin_ConnectedElements::begin() const
{
  assertReadEnabled();
  return m_connected.begin();
}

Plugin_ConnectedElements::Ids::const_iterator Plugin_ConnectedElements::end() const
{
  assertReadEnabled();
  return m_connected.end();
}

unsigned long long Plugin_ConnectedElements::size() const
{
  assertReadEnabled();
  return m_connected.size();
}

// The order is version, behaviour, ownership, count, the ids and the magic number, and onLoad has
// to read the same order. The pointer type follows m_ownership, as the reader picks its id type
// from the ownership filed ahead of the ids.
bool Plugin_ConnectedElements::onSave(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion & m_behaviour & static_cast<unsigned int>(m_ownership) &
      static_cast<unsigned int>(m_connected.size());
  for (const AcDbObjectId& id : m_connected) {
    if (m_ownership == kOwning)
      ar & AcDbHardPointerId(id);
    else
      ar & AcDbSoftPointerId(id);
  }
  ar & kMagic;
  return true;
}

bool Plugin_ConnectedElements::onLoad(krv::serialization::IInArchive& ar, unsigned int)
{
  unsigned int version = 0;
  ar & version;
  // A newer version is reported here, but reading goes on with the version 4 layout; the checks on
  // the count and the magic number decide the result.
  if (krv::isNewerVersion(version, kVersion)) {
    const unsigned int current = kVersion;
    KRV_CONNECTED_ASSERT("version <= kVersion")
        .printValue(version, "version")
        .printValue(current, "kVersion")
        .debug("version mismatch");
  }
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"ZODaZAV.ARX");
  // Version 1 records hold no behaviour value, so both bits are set: 1 | 2 = 3, erase and refresh.
  // Later versions file it.
  if (version == 1)
    m_behaviour = kEraseConnectedOnErase | kRefreshConnectedOnTransform;
  else
    ar & m_behaviour;
  unsigned int stored = kOwning;
  if (version >= 4)
    ar & stored;
  // Records before version 4 have no ownership field and count as owning. Any stored value other
  // than 0 becomes kNonOwning.
  const Ownership tmpOwnership = stored == kOwning ? kOwning : kNonOwning;
  if (m_ownership != tmpOwnership) {
    const int mine = m_ownership;
    const int theirs = static_cast<int>(stored);
    KRV_CONNECTED_ASSERT("m_ownership == tmpOwnership")
        .printValue(mine, "m_ownership")
        .printValue(theirs, "tmpOwnership")
        .debug("ownership type mismatch - intentional change?");
  }
  // A mismatch is only reported: the ownership of the record replaces the one given to the
  // constructor, since the ids that follow were filed under it.
  m_ownership = tmpOwnership;
  // Versions 1 and 2 carry no ids here, and the set is left as it is. From version 3 on, the
  // record's list replaces the set.
  if (version >= 3) {
    m_connected.clear();
    unsigned int count = 0;
    ar & count;
    // The ids of a memory record travel beside its bytes: a count beyond
    // them is a damaged record, not a list to read.
    if (const auto* memory = dynamic_cast<const krv::serialization::BinaryInArchive*>(&ar)) {
      const std::size_t held =
          m_ownership == kOwning ? memory->hardPointers_.size() : memory->softPointers_.size();
      // With a count of 5 and 3 ids held, loading stops before any id is read. The set is empty by
      // then, and behaviour and ownership already have the values of the record.
      if (count > held) {
        KRV_CONNECTED_ASSERT("count <= ids").printValue(count, "count").debug("filing error");
        return false;
      }
    }
    for (unsigned int i = 0; i < count; ++i) {
      if (m_ownership == kOwning) {
        AcDbHardPointerId id;
        ar & id;
        m_connected.insert(id);
      } else {
        AcDbSoftPointerId id;
        ar & id;
        m_connected.insert(id);
      }
    }
    takeConnected();
  }
  // The magic number closes the record, so a wrong value shows that reader and writer got out of
  // step. The values read so far stay in the plugin even when false is returned.
  unsigned int magic = 0;
  ar & magic;
  if (magic == kMagic)
    return true;
  const unsigned int expected = kMagic;
  KRV_CONNECTED_ASSERT("magic == kMagic")
      .printValue(magic, "magic")
      .printValue(expected, "kMagic")
      .debug("filing error");
  return false;
}

// Replaces the set with a plain list: a 32-bit count, then that many hard pointer ids. Null ids
// are skipped, so the set can end up smaller than the count. A filer error is returned at once,
// with the ids read up to then still in the set and takeConnected not called.
Acad::ErrorStatus Plugin_ConnectedElements::_read(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  if (!filer) {
    KRV_CONNECTED_ASSERT("pFiler");
    return Acad::eInvalidInput;
  }
  m_connected.clear();
  Adesk::UInt32 count = 0;
  Acad::ErrorStatus es = filer->readUInt32(&count);
  if (es != Acad::eOk)
    return es;
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcDbHardPointerId id;
    if ((es = filer->readHardPointerId(&id)) != Acad::eOk)
      return es;
    if (!id.isNull())
      m_connected.insert(id);
  }
  takeConnected();
  return Acad::eOk;
}

const AcRxClass* Plugin_ConnectedElements::connectedClass() const
{
  return AcDbEntity::desc();
}

void Plugin_ConnectedElements::takeConnected()
{
  // The cast gives null when there is no owner or the owner is no database object. The virtual
  // connectedClass lets a derived plugin narrow the class its links must have.
  plat::takeLinks(dynamic_cast<AcDbObject*>(owner()), m_connected, connectedClass());
}

void Plugin_ConnectedElements::onErase(bool erasing)
{
  if (!owner())
    KRV_CONNECTED_ASSERT("owner()");
  if (owner()) {
    // An unerase ends here, so it neither touches the connected objects nor refills the set.
    if (!erasing)
      return;
    // The cascade runs only outside undo and redo, and only when the erase bit is set.
    if (!KRV_VUVTransactionManager::getUndoRedoActive() && (m_behaviour & kEraseConnectedOnErase)) {
      // Connected elements may name each other round in a circle: the walk
      // erasing them leaves out an element whose erasing it is in already.
      static const char kWalk = 0;
      const krv::base::WalkGuard walk(&kWalk, owner());
      // Erasing a connected load removes it from this very set: walk a copy.
      const std::vector<AcDbObjectId> ids(m_connected.begin(), m_connected.end());
      KRV_VUVTransactionManager tm(databaseOf(owner()));
      for (const AcDbObjectId& id : ids) {
        if (id.isNull() || id.isErased())
          continue;
        AcDbEntity* ent = krvGetObject<AcDbEntity>(tm, id, AcDb::kForWrite);
        // An element whose own cascade is under way further up the call stack is left out. If A
        // and B name each other, erasing A erases B, and B's cascade then skips A.
        if (ent && !krv::base::WalkGuard::walking(&kWalk, dynamic_cast<ElementBase*>(ent)))
          krv::arx::checkErrorStatusEqual(ent->erase(true), Acad::eOk, "ent->erase()", __FILE__, __LINE__);
      }
    }
  }
  // The set is emptied on every erase, with or without the cascade, and also when there is no
  // owner.
  if (erasing)
    m_connected.clear();
}

void Plugin_ConnectedElements::onPreTransform(AcGeMatrix3d&)
{
  if (m_behaviour & kRefreshConnectedOnTransform)
    recordGraphicsModifiedForAll();
}

// Needs the plugin open for write. Each object is opened for write in one transaction, and those
// that cannot be opened as entities are skipped. A load is refreshed only when its element is this
// owner, yet every opened entity is marked as modified.
void Plugin_ConnectedElements::recordGraphicsModifiedForAll()
{
  assertWriteEnabled();
  const AcDbObjectId ownerId = owner() ? owner()->acdb_id() : AcDbObjectId::kNull;
  KRV_VUVTransactionManager tm(ownerId.database());
  for (const AcDbObjectId& id : m_connected) {
    if (id.isNull() || id.isErased())
      continue;
    AcDbEntity* ent = openForWrite(tm, id);
    if (!ent)
      continue;
    // A load of another element is marked, not refreshed; the walk goes on.
    if (auto* element = dynamic_cast<ElementBase*>(ent))
      if (GenericLoad* load = element->getPlugin<GenericLoad>())
        if (load->getElement() == ownerId)
          load->requestRefreshGraphics();
    ent->recordGraphicsModified(true);
  }
}

// Opens each connected object for write and has it record undo and count as modified. Unlike
// openForWrite it takes any kind of object, not only entities.
void Plugin_ConnectedElements::assertWriteEnabledForAll()
{
  const AcDbObjectId ownerId = owner() ? owner()->acdb_id() : AcDbObjectId::kNull;
  KRV_VUVTransactionManager tm(ownerId.database());
  for (const AcDbObjectId& id : m_connected) {
    if (id.isNull() || id.isErased())
      continue;
    AcDbObject* object = nullptr;
    if (tm->getObject(object, id, AcDb::kForWrite, false, true) == Acad::eOk && object)
      object->assertWriteEnabled(true, true);
  }
}

// Passes the change to each connected-elements plugin of the element. The dynamic cast also finds
// derived classes, and those are where onOwnerChanged does something.
void Plugin_ConnectedElements::triggerOwnerChanged(ElementBase& element, unsigned int value)
{
  element.acdb_assertWriteEnabled();
  for (ConstVectorIterator<ElementBase::Plugins> it = element.getConstPluginIterator(); !it.done(); it.next())
    if (auto* plugin = dynamic_cast<Plugin_ConnectedElements*>(it.current().get()))
      plugin->onOwnerChanged(element, value);
}

void registerPluginConnectedElements()
{
  ElementPluginRegistry::registerCreator(Plugin_ConnectedElements::static_pluginId(),
                                         &Plugin_ConnectedElements::createPlugin);
}

namespace {
// Initialising this constant registers the creator when the module is loaded. The comma expression
// is there because the function returns nothing.
const bool connectedRegistered = (registerPluginConnectedElements(), true);
}

}  // namespace elem
}  // namespace krv
