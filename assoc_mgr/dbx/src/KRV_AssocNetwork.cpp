// The network object: its DWG record, its reactor notifications and the
// repeated evaluation of a drawing's network.
#include "KRV_AssocNetwork.h"

#include "Exceptions.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "SmartAssert.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_graphs_dict.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"
#include "krvostream.h"
#include "property_tree_filer.h"
#include "krv_versionrule.h"

#include <algorithm>
#include <exception>

// Keeps a drawing's associativity network as one database object: it files the actions, their
// dependencies and the set of modified nodes, and evaluates them on demand. Notifications from
// watched objects only add nodes to that set. processNetwork then takes the set step by step, and
// since changes made by a step can notify the network again, it repeats until a step leaves the
// set empty. The write and read halves of the record must stay in the same order, item for item.
// Filing code wraps its calls in the macro below, which reports a failed status and returns it
// from the enclosing function, so it fits only functions returning Acad::ErrorStatus.
#define KRV_ASSOC_FILE(call)                                                                                  \
  do {                                                                                                        \
    const Acad::ErrorStatus errorStatus = (call);                                                             \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", __FILE__, __LINE__))        \
      return errorStatus;                                                                                     \
  } while (0)

namespace krv {
namespace assoc {
namespace arx {

// Drawings refer to the class by the DXF name given here, so changing that name would leave
// networks already saved without their class.
ACRX_DXF_DEFINE_MEMBERS(KRV_AssocNetwork, AcDbObject, 31, 81, 0, KRV_ASSOCNETWORK, KRV_ASSOC_DBX)

namespace {

// Files the byte count, then the bytes without a terminator. An empty text is its count alone,
// which is why a text may take as little as one item in the minimums below.
Acad::ErrorStatus writeText(AcDbDwgFiler* filer, const std::string& text)
{
  KRV_ASSOC_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(text.size())));
  if (!text.empty()) KRV_ASSOC_FILE(filer->writeBytes(text.data(), text.size()));
  return Acad::eOk;
}

// Read in pieces, so a wrong count cannot size more than the record holds.
Acad::ErrorStatus readText(AcDbDwgFiler* filer, std::string& text)
{
  Adesk::UInt32 size = 0;
  KRV_ASSOC_FILE(filer->readUInt32(&size));
  text.clear();
  char piece[4096];
  // A text of 10000 bytes arrives as pieces of 4096, 4096 and 1808; a count of 0 skips the loop
  // and leaves the text empty.
  while (size > 0) {
    const Adesk::UInt32 n = size < sizeof piece ? size : static_cast<Adesk::UInt32>(sizeof piece);
    KRV_ASSOC_FILE(filer->readBytes(piece, n));
    text.append(piece, n);
    size -= n;
  }
  return Acad::eOk;
}

// A count read from the record of entries of at least `itemsEach` items;
// a negative one, or one the rest of the record cannot hold, is a damaged
// record. Called unwrapped: a bad count reports once, here.
Acad::ErrorStatus readCount(AcDbDwgFiler* filer, Adesk::Int32& count, Adesk::Int64 itemsEach)
{
  KRV_ASSOC_FILE(filer->readInt32(&count));
  KRV_ASSERT(count >= 0)(count).debug("damaged record");
  if (count < 0) return Acad::eMakeMeProxy;
  // The limit is on items, not bytes: 10 actions at 7 items each need at least 70 items still
  // unread.
  if (plat::countFits(filer, count, itemsEach)) return Acad::eOk;
  KRV_ASSERT(plat::countFits(filer, count, itemsEach))(count).debug("damaged record: the count exceeds the items left");
  filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return Acad::eDwgObjectImproperlyRead;
}

// The fewest items an entry of each list files: a dependency its kind, its
// value and a property tree (version, end, magic); an action its kind, two
// dependency counts, its tree and its tag count; a tag its text; a
// modified node its value.
constexpr Adesk::Int64 kItemsPerDependency = 5;
// One for the kind, two for the dependency counts, three for the empty tree and one for the tag
// count. A new field in the action's record that older records lack must not raise this, or valid
// old records would be refused.
constexpr Adesk::Int64 kItemsPerAction = 7;
constexpr Adesk::Int64 kItemsPerTag = 1;
constexpr Adesk::Int64 kItemsPerNode = 1;

// Kind, node and properties go out per dependency, in the order readDependencies takes them. The
// owner is not filed, as the position inside its action's record implies it.
Acad::ErrorStatus writeDependencies(AcDbDwgFiler* filer, const DependencyList& deps)
{
  KRV_ASSOC_FILE(filer->writeInt32(static_cast<Adesk::Int32>(deps.size())));
  for (const auto& dep : deps) {
    KRV_ASSOC_FILE(writeText(filer, dep->isA()));
    KRV_ASSOC_FILE(krv::property_tree::dwgOutValue(*filer, dep->m_dependentOn));
    KRV_ASSOC_FILE(krv::property_tree::dwgOut(*filer, dep->properties()));
  }
  return Acad::eOk;
}

// The write flag only chooses the list that receives the entries; both lists have the same layout.
// The caller must already hold the action by shared pointer, because each dependency keeps a weak
// reference to it as owner.
Acad::ErrorStatus readDependencies(AcDbDwgFiler* filer, const ActionPtr& action, bool write)
{
  Adesk::Int32 count = 0;
  if (const Acad::ErrorStatus es = readCount(filer, count, kItemsPerDependency)) return es;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    std::string kind;
    Node node;
    KRV_ASSOC_FILE(readText(filer, kind));
    KRV_ASSOC_FILE(krv::property_tree::dwgInValue(*filer, node));
    auto dep = std::make_shared<Dependency>(kind, action, node);
    KRV_ASSOC_FILE(krv::property_tree::dwgIn(*filer, dep->properties()));
    if (write)
      action->add_write_dependency(dep);
    else
      action->add_read_dependency(dep);
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus KRV_AssocNetwork::subErase(Adesk::Boolean erasing)
{
  return AcDbObject::subErase(erasing);
}

// The version goes first so that a reader can refuse the record before touching anything else, and
// the magic number goes last so that a reader that lost its place notices.
Acad::ErrorStatus KRV_AssocNetwork::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  KRV_ASSOC_FILE(filer->writeUInt32(kVersion));
  KRV_ASSOC_FILE(AcDbObject::dwgOutFields(filer));
  const auto& actions = m_mgr.topLevelNetwork.actions();
  KRV_ASSOC_FILE(filer->writeInt32(static_cast<Adesk::Int32>(actions.size())));
  for (const auto& action : actions) {
    KRV_ASSOC_FILE(writeText(filer, action->isA()));
    KRV_ASSOC_FILE(writeDependencies(filer, action->read_dependencies()));
    KRV_ASSOC_FILE(writeDependencies(filer, action->write_dependencies()));
    KRV_ASSOC_FILE(krv::property_tree::dwgOut(*filer, action->properties()));
    KRV_ASSOC_FILE(filer->writeInt32(static_cast<Adesk::Int32>(action->tags().size())));
    for (const auto& tag : action->tags()) KRV_ASSOC_FILE(writeText(filer, tag));
  }
  KRV_ASSOC_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_modified.size())));
  for (const auto& node : m_modified) KRV_ASSOC_FILE(krv::property_tree::dwgOutValue(*filer, node));
  // Only the wblock clone filer gets the owner as an extra hard pointer. dwgInFields tests the
  // same filer type, and both conditions must change together or the magic number is read from the
  // wrong place.
  if (filer->filerType() == AcDb::kWblockCloneFiler)
    KRV_ASSOC_FILE(filer->writeHardPointerId(AcDbHardPointerId(ownerId())));
  KRV_ASSOC_FILE(filer->writeUInt32(kMagic));
  return Acad::eOk;
}

// A failure part way returns at once and leaves the actions read so far in the network, so callers
// must go by the status and not by the contents.
Acad::ErrorStatus KRV_AssocNetwork::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Adesk::UInt32 version = 0;
  KRV_ASSOC_FILE(filer->readUInt32(&version));
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"KRV_ASSOC_DBX");
  if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
  KRV_ASSOC_FILE(AcDbObject::dwgInFields(filer));
  auto& actions = m_mgr.topLevelNetwork.actions();
  actions.clear();

  Adesk::Int32 count = 0;
  if (const Acad::ErrorStatus es = readCount(filer, count, kItemsPerAction)) return es;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    std::string kind;
    KRV_ASSOC_FILE(readText(filer, kind));
    // The factory must know the kind before a drawing is read, so modules register their creators
    // first. One unknown kind gives up the whole record, since the rest of its entry would
    // otherwise be attached to nothing.
    ActionPtr action = Action::factory().create(kind);
    KRV_ASSERT(action)(kind);
    if (!action) return Acad::eMakeMeProxy;
    KRV_ASSOC_FILE(readDependencies(filer, action, false));
    KRV_ASSOC_FILE(readDependencies(filer, action, true));
    KRV_ASSOC_FILE(krv::property_tree::dwgIn(*filer, action->properties()));
    Adesk::Int32 tags = 0;
    if (const Acad::ErrorStatus es = readCount(filer, tags, kItemsPerTag)) return es;
    for (Adesk::Int32 t = 0; t < tags; ++t) {
      std::string tag;
      KRV_ASSOC_FILE(readText(filer, tag));
      action->tags().insert(tag);
    }
    // Appended only once its dependencies, properties and tags are complete, in filed order, which
    // is also the order of the top-level list when it was saved.
    actions.push_back(action);
  }

  m_modified.clear();
  Adesk::UInt32 modifiedCount = 0;
  KRV_ASSOC_FILE(filer->readUInt32(&modifiedCount));
  // The same test as in readCount, repeated because this count is filed unsigned and so has no
  // negative case.
  if (!plat::countFits(filer, modifiedCount, kItemsPerNode)) {
    KRV_ASSERT(plat::countFits(filer, modifiedCount, kItemsPerNode))(modifiedCount).debug("damaged record");
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return Acad::eDwgObjectImproperlyRead;
  }
  for (Adesk::UInt32 i = 0; i < modifiedCount; ++i) {
    Node node;
    // A value that cannot be read ends the list: the record is damaged.
    if (krv::property_tree::dwgInValue(*filer, node) != Acad::eOk) return Acad::eMakeMeProxy;
    m_modified.insert(node);
  }
  // Other filers, such as those for undo or cloning, keep the nodes just as they were read.
  if (filer->filerType() == AcDb::kFileFiler) settleModifiedOnceRead();
  if (filer->filerType() == AcDb::kWblockCloneFiler) {
    AcDbHardPointerId owner;
    // The value is not used; reading it moves the filer on to the magic number.
    KRV_ASSOC_FILE(filer->readHardPointerId(&owner));
  }
  Adesk::UInt32 magic = 0;
  KRV_ASSOC_FILE(filer->readUInt32(&magic));
  if (magic == kMagic) return Acad::eOk;
  KRV_ASSERT(magic == kMagic)(magic)(kMagic);
  return Acad::eMakeMeProxy;
}

namespace {

// A node naming an object the drawing lacks, which a save files as none.
bool namesNothing(const Node& node)
{
  const auto* id = boost::any_cast<AcDbObjectId>(&node);
  return id != nullptr && !id->isNull() && !id->isValid();
}

}  // namespace

// A node naming an object the drawing lacks is filed as none, and none
// stands first in the set: once the file is read, such a node is none, so
// that the set read is the one its saves reopen to.
void KRV_AssocNetwork::settleModifiedOnceRead()
{
  if (std::none_of(m_modified.begin(), m_modified.end(), namesNothing)) return;
  const AcDbObjectId self = objectId();
  // The callback captures the id instead of this, and opens the object afresh when it runs. The
  // test is made again there because ids that named nothing during the read may have got their
  // objects by its end.
  plat::whenReadingEnds(database(), [self]() {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, self, AcDb::kForRead) != Acad::eOk) return;
    auto* network = KRV_AssocNetwork::cast(object);
    if (network != nullptr && std::any_of(network->m_modified.begin(), network->m_modified.end(), namesNothing) &&
        object->upgradeOpen() == Acad::eOk) {
      NodeSet settled;
      // All such nodes become the same null id, so a set of A and two missing objects settles to
      // two nodes: null and A.
      for (const Node& node : network->m_modified) settled.insert(namesNothing(node) ? Node(AcDbObjectId()) : node);
      network->m_modified.swap(settled);
    }
    object->close();
  });
}

void KRV_AssocNetwork::copied(const AcDbObject*, const AcDbObject*) {}

// The flag is ignored, so bringing an object back from erasure marks it modified just as erasing
// it does. Repeated notifications for one object collapse into one node.
void KRV_AssocNetwork::erased(const AcDbObject* obj, Adesk::Boolean)
{
  if (obj) m_modified.insert(Node(obj->objectId()));
}

void KRV_AssocNetwork::modified(const AcDbObject* obj)
{
  if (obj) m_modified.insert(Node(obj->objectId()));
}

void KRV_AssocNetwork::addModified(const Node& n)
{
  m_modified.insert(n);
}

void KRV_AssocNetwork::clearModified()
{
  assertWriteEnabled();
  m_modified.clear();
}

// Returns true when another step is needed, that is, when nodes were added while this one ran.
bool KRV_AssocNetwork::_step()
{
  assertWriteEnabled();
  // The set is copied and emptied before the step so that notifications arriving meanwhile gather
  // for the next one. Clearing it afterwards would lose them. The nodes taken are not put back if
  // the step throws.
  const NodeSet nodes = m_modified;
  m_modified.clear();
  try {
    m_mgr.step(database(), nodes);
  }
  KRV_CATCH_ALL
  return !m_modified.empty();
}

AcDbObjectId getAssocNetworkId(AcDbDatabase* db, const std::wstring& name, AcDb::OpenMode openMode,
                               bool createIfNotExists)
{
  return assocGraphsEntry(db, name.c_str(), openMode, createIfNotExists, [] { return new KRV_AssocNetwork(); });
}

// Asking for write mode also creates a missing network, while any other mode only looks and gives
// null. The object is opened through the transaction manager, so the pointer must not be used
// beyond its scope.
KRV_AssocNetwork* getAssocNetwork(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode)
{
  const AcDbObjectId id = getAssocNetworkId(tm.db(), L"global", mode, mode == AcDb::kForWrite);
  if (id.isNull()) return nullptr;
  AcDbObject* obj = nullptr;
  if (tm->getObject(obj, id, mode, false, false) != Acad::eOk) return nullptr;
  return KRV_AssocNetwork::cast(obj);
}

Manager* getMgr(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode)
{
  KRV_AssocNetwork* net = getAssocNetwork(tm, mode);
  return net ? &net->mgr() : nullptr;
}

std::pair<Manager*, AcDbObjectId> getMgrAndId(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode)
{
  KRV_AssocNetwork* net = getAssocNetwork(tm, mode);
  if (!net) return {nullptr, AcDbObjectId::kNull};
  return {&net->mgr(), net->objectId()};
}

// Forgets pending changes without evaluating them. The network is opened for write, which also
// makes one where the drawing had none.
void clearModified(AcDbDatabase* db)
{
  KRV_VUVTransactionManager tm(db, false);
  KRV_AssocNetwork* net = getAssocNetwork(tm, AcDb::kForWrite);
  KRV_ASSERT(net);
  if (!net) return;
  net->clearModified();
}

// Returns the number of steps run, 0 without a network, or -1 when the limit is reached. If A was
// modified and the first step changes a watched B, that step returns true; if the second changes
// nothing watched, the result is 2.
int processNetwork(AcDbDatabase* db)
{
  KRV_CSimpleDocLockDBX lock(db);
  bool haveNet = false;
  for (int steps = 1; steps <= kMaxProcessSteps; ++steps) {
    // A new transaction scope for each step, so that one step's objects are released before the
    // next opens the network again.
    KRV_VUVTransactionManager tm(db, false);
    KRV_AssocNetwork* net = getAssocNetwork(tm, AcDb::kForWrite);
    if (!net) break;
    haveNet = true;
    if (!net->_step()) return steps;
  }
  if (!haveNet) {
    // The loop's pointer is out of scope here; this null one stands in for it so that the
    // assertion fails and reports under the same name.
    KRV_AssocNetwork* net = nullptr;
    KRV_ASSERT(net);
    return 0;
  }
  krvBeep << "The associativity network is still changing after " << kMaxProcessSteps
          << " steps; evaluation stopped." << endl;
  return -1;
}

}  // namespace arx
}  // namespace assoc
}  // namespace krv
