#include "auditstructure.h"

#include "db/dbaudit.h"
#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dblinks.h"
#include "db/dbmesh.h"
#include "db/dbnesting.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "db/dbvertex.h"
#include "filer/memorydwgfiler.h"
#include "dbimpl.h"
#include "objectstate.h"
#include "rx/rxclass.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The audit of how a drawing's objects hang together: owners that hold
// their entities, and blocks that neither insert themselves nor nest
// deeper than the walks over them go. Both walk without recursion: what a
// damaged file chains together may be arbitrarily long.

namespace plat::db {

namespace {

std::wstring blockName(AcDbObjectId id)
{
  const auto* block = AcDbBlockTableRecord::cast(peek(id));
  return block != nullptr ? block->getName() : L"";
}

// What a walk over every object asks is read off the handle entries alone: they lie
// together, the objects all over memory, and a drawing of many objects
// does not fit the processor's caches.
bool isLive(const AcDbStub* stub)
{
  return stub != nullptr && stub->object != nullptr && !stub->gone() && !stub->erased();
}

bool isOf(const AcDbStub* stub, const AcRxClass* cls)
{
  return stub->objectClass() != nullptr && stub->objectClass()->isDerivedFrom(cls);
}

// The live blocks and, where asked, the live entities, in handle order.
void liveStubs(AcDbDatabase* db, std::vector<AcDbStub*>& blocks, std::vector<AcDbStub*>* entities)
{
  if (entities != nullptr)
    entities->reserve(implOf(db).stubs.size());
  implOf(db).stubs.forEach([&](AcDbStub& stub) {
    if (!isLive(&stub))
      return;
    if (isOf(&stub, AcDbBlockTableRecord::desc()))
      blocks.push_back(&stub);
    else if (entities != nullptr && isOf(&stub, AcDbEntity::desc()))
      entities->push_back(&stub);
  });
}

// Parts of another entity: without it they have no place of their own.
bool isPart(const AcDbEntity* entity)
{
  return AcDbVertex::cast(entity) != nullptr || AcDbPolygonMeshVertex::cast(entity) != nullptr ||
         AcDbAttribute::cast(entity) != nullptr;
}

// The ids an object files as its own (owned, hard or soft), sorted.
std::vector<const AcDbStub*> ownedIdsOf(AcDbObjectId ownerId)
{
  std::vector<const AcDbStub*> owned;
  for (const AcDbObjectId& id : plat::idsOwnedBy(ownerId))
    owned.push_back(id);
  std::sort(owned.begin(), owned.end());
  return owned;
}

// The ids a dictionary lists as its entries, sorted.
std::vector<const AcDbStub*> entryIdsOf(const AcDbDictionary& dict)
{
  std::vector<const AcDbStub*> listed;
  for (const auto& entry : dict.entries())
    listed.push_back(entry.second.id);
  std::sort(listed.begin(), listed.end());
  return listed;
}

// Which live block lists each entity, for a walk over the entities in
// handle order: the listings of every block in one array sorted by the
// entity's handle, stepped through beside the walk. No table of nodes
// spread over memory is built, and what is read lies in the order read.
class Listings {
public:
  explicit Listings(const std::vector<AcDbStub*>& blocks)
  {
    std::size_t count = 0;
    for (AcDbStub* block : blocks)
      count += AcDbBlockTableRecord::cast(block->object)->entityIds().size();
    mAll.reserve(count);
    // Each block's list in a run of its own, mostly in handle order
    // already; the runs are then merged, neighbours first. Every step keeps
    // the order of equal handles: of the blocks that list one entity, the
    // first keeps it.
    std::vector<std::size_t> runs{0};
    for (AcDbStub* block : blocks) {
      for (const AcDbObjectId& id : AcDbBlockTableRecord::cast(block->object)->entityIds()) {
        const AcDbStub* entity = id;
        if (entity != nullptr)
          mAll.push_back(Listing{entity->handle.value(), entity, block});
      }
      if (mAll.size() == runs.back())
        continue;
      if (!std::is_sorted(mAll.begin() + runs.back(), mAll.end(), byHandle))
        std::stable_sort(mAll.begin() + runs.back(), mAll.end(), byHandle);
      runs.push_back(mAll.size());
    }
    while (runs.size() > 2) {
      std::vector<std::size_t> merged{0};
      for (std::size_t i = 0; i + 2 < runs.size(); i += 2) {
        const auto first = mAll.begin() + runs[i], middle = mAll.begin() + runs[i + 1],
                   last = mAll.begin() + runs[i + 2];
        if (byHandle(*middle, *(middle - 1)))
          std::inplace_merge(first, middle, last, byHandle);
        merged.push_back(runs[i + 2]);
      }
      if (runs.size() % 2 == 0)
        merged.push_back(runs.back());
      runs.swap(merged);
    }
  }

  // The first block that lists the entity; null where none does. The
  // entities are asked for in handle order, each once.
  const AcDbStub* blockOf(const AcDbStub* entity)
  {
    const std::uint64_t handle = entity->handle.value();
    while (mAt < mAll.size() && mAll[mAt].handle < handle)
      ++mAt;
    for (std::size_t at = mAt; at < mAll.size() && mAll[at].handle == handle; ++at)
      if (mAll[at].entity == entity)
        return mAll[at].block;
    return nullptr;
  }

private:
  struct Listing {
    std::uint64_t handle;
    const AcDbStub* entity;
    const AcDbStub* block;
  };
  static bool byHandle(const Listing& a, const Listing& b) { return a.handle < b.handle; }

  std::vector<Listing> mAll;
  std::size_t mAt = 0;
};

enum class Rehome { GiveBack, Append, Erase };

// Does what fixing an entity's owner asks; answers what was done, empty
// when it could not be done.
std::wstring rehome(AcDbObjectId entityId, Rehome how, AcDbObjectId blockId)
{
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, entityId, AcDb::kForWrite) != Acad::eOk)
    return {};
  std::wstring done;
  if (how == Rehome::Erase) {
    if (entity->erase() == Acad::eOk)
      done = L"Erased";
  } else if (how == Rehome::GiveBack) {
    if (entity->setOwnerId(blockId) == Acad::eOk)
      done = L"Set to block \"" + blockName(blockId) + L"\"";
  } else {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForWrite) == Acad::eOk) {
      const AcDbObjectId before = entity->ownerId();
      entity->setOwnerId(AcDbObjectId::kNull);
      if (block->appendAcDbEntity(entity) == Acad::eOk)
        done = L"Set to block \"" + blockName(blockId) + L"\"";
      else
        entity->setOwnerId(before);
      block->close();
    }
  }
  entity->close();
  return done;
}

}  // namespace

void auditOwners(AcDbDatabase* db, AcDbAuditInfo* info)
{
  std::vector<AcDbStub*> blocks, entities;
  liveStubs(db, blocks, &entities);
  Listings listings(blocks);
  // What entities that own entities hold, filed out once each.
  std::unordered_map<const AcDbStub*, std::vector<const AcDbStub*>> heldBy;

  constexpr std::size_t kAhead = 16;  // the loop does little for most entities
  for (std::size_t at = 0; at < entities.size(); ++at) {
    AcDbStub* stub = entities[at];
    if (at + kAhead < entities.size())
      fetchAhead(entities[at + kAhead], 1);  // the owner is in the first line
    // Fixing an entity before it may have erased this one.
    if (!isLive(stub))
      continue;
    const AcDbObjectId id(stub);
    const auto* entity = static_cast<const AcDbEntity*>(stub->object);
    const AcDbObjectId ownerId = entity->ownerId();
    const AcDbStub* ownerStub = ownerId;
    const AcDbObject* owner = peek(ownerId);
    const AcDbStub* listedBy = listings.blockOf(stub);
    const bool inOwnersList = listedBy != nullptr && listedBy == ownerStub;
    std::wstring fault;
    if (owner == nullptr) {
      fault = L"Not found";
    } else if (ownerStub->erased()) {
      fault = L"Erased";
    } else if (isOf(ownerStub, AcDbBlockTableRecord::desc())) {
      if (!inOwnersList)
        fault = L"Does not list it";
    } else if (AcDbProxyEntity::cast(owner) == nullptr || !isPart(entity) || listedBy != nullptr) {
      // An entity, a dictionary, a table, a layout or any other object that
      // does not file it as its own. A proxy entity keeps the parts no block
      // lists that name it (the attributes of a block reference kept as it
      // was read): what its record holds of them is not known.
      auto held = heldBy.find(ownerId);
      if (held == heldBy.end())
        held = heldBy.emplace(ownerId, ownedIdsOf(ownerId)).first;
      if (!std::binary_search(held->second.begin(), held->second.end(), static_cast<const AcDbStub*>(stub)))
        fault = L"Does not hold it";
    }
    if (fault.empty())
      continue;

    // Where it goes: back to the live block that lists it; into the block
    // it names; erased with an erased owner or as a part of another
    // entity; else into model space.
    Rehome how = Rehome::Append;
    AcDbObjectId blockId = db->modelSpaceId();
    if (listedBy != nullptr) {
      how = Rehome::GiveBack;
      blockId = AcDbObjectId(listedBy);
    } else if (AcDbBlockTableRecord::cast(owner) != nullptr && !owner->isErased()) {
      blockId = ownerId;
    } else if ((owner != nullptr && owner->isErased()) || isPart(entity)) {
      how = Rehome::Erase;
    }
    const std::wstring value =
        L"Owner " + (owner != nullptr ? auditName(owner) : ownerId.isNull() ? L"none" : auditHandle(ownerId));
    auditError(info, auditName(entity), value, fault, [&] { return rehome(id, how, blockId); });
  }
}

void auditExtensionDictionaries(AcDbDatabase* db, AcDbAuditInfo* info)
{
  // Only objects with a rare part name one: those are looked at, not
  // every object of the drawing.
  std::vector<AcDbStub*> named;
  for (AcDbStub* stub : stubsWithRare(db))
    if (isLive(stub) && !stateOf(stub->object).seen().extDict.isNull())
      named.push_back(stub);
  for (AcDbStub* stub : named) {
    if (!isLive(stub) || ownedExtensionDictionary(stub->object) != nullptr)
      continue;
    const AcDbObjectId id(stub);
    const AcDbObjectId dictId = stateOf(stub->object).seen().extDict;
    if (dictId.isNull())
      continue;
    const AcDbObject* dict = peek(dictId);
    const std::wstring value = L"Extension dictionary " + (dict != nullptr ? auditName(dict) : auditHandle(dictId));
    auditError(info, auditName(stub->object), value, L"Not a dictionary of its own", [&]() -> std::wstring {
      AcDbObject* object = nullptr;
      if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk)
        return {};
      const bool dropped = object->releaseExtensionDictionary() == Acad::eOk;
      object->close();
      return dropped ? L"Removed" : L"";
    });
  }
}

void auditObjectOwners(AcDbDatabase* db, AcDbAuditInfo* info)
{
  // Objects that no block or table lists, with an owner.
  std::vector<AcDbStub*> objects;
  implOf(db).stubs.forEach([&](AcDbStub& stub) {
    if (isLive(&stub) && !isOf(&stub, AcDbEntity::desc()) && !isOf(&stub, AcDbSymbolTable::desc()) &&
        !isOf(&stub, AcDbSymbolTableRecord::desc()) && !stateOf(stub.object).owner.isNull())
      objects.push_back(&stub);
  });
  std::unordered_map<const AcDbStub*, std::vector<const AcDbStub*>> heldBy;
  for (AcDbStub* stub : objects) {
    const AcDbObjectId ownerId = stateOf(stub->object).owner;
    const AcDbStub* ownerStub = ownerId;
    const AcDbObject* owner = peek(ownerId);
    std::wstring fault;
    if (owner == nullptr) {
      fault = L"Not found";
    } else if (ownerStub->erased()) {
      fault = L"Erased";
    } else if (AcDbProxyObject::cast(owner) != nullptr || AcDbProxyEntity::cast(owner) != nullptr) {
      // What a proxy's record holds is not known: it holds what names it.
    } else if (const auto* dict = AcDbDictionary::cast(owner)) {
      // A dictionary's entries are looked up once for all it lists.
      auto listed = heldBy.find(ownerStub);
      if (listed == heldBy.end())
        listed = heldBy.emplace(ownerStub, entryIdsOf(*dict)).first;
      if (!std::binary_search(listed->second.begin(), listed->second.end(), static_cast<const AcDbStub*>(stub)))
        fault = L"Does not list it";
    } else if (stateOf(owner).seen().extDict != AcDbObjectId(stub)) {
      auto held = heldBy.find(ownerStub);
      if (held == heldBy.end())
        held = heldBy.emplace(ownerStub, ownedIdsOf(ownerId)).first;
      if (!std::binary_search(held->second.begin(), held->second.end(), static_cast<const AcDbStub*>(stub)))
        fault = L"Does not hold it";
    }
    if (fault.empty())
      continue;
    // Reading gave it what holds it where anything does: it is left
    // without an owner, as a file it is saved to names none.
    const AcDbObjectId id(stub);
    const std::wstring value = L"Owner " + (owner != nullptr ? auditName(owner) : auditHandle(ownerId));
    auditError(info, auditName(stub->object), value, fault, [id]() -> std::wstring {
      AcDbObject* object = nullptr;
      if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk)
        return {};
      const bool set = object->setOwnerId(AcDbObjectId::kNull) == Acad::eOk;
      object->close();
      return set ? L"Set to none" : L"";
    });
  }
}

namespace {

struct Insert {
  AcDbObjectId reference;
  std::size_t block;    // the block inserted
  bool closes = false;  // it closes a cycle
};

// A block of the drawing and the block references among its entities.
struct BlockNode {
  AcDbObjectId id;
  bool layout = false;
  std::vector<Insert> inserts;
  int state = 0;            // 0 not seen, 1 on the path, 2 done
  long long height = 1;     // blocks nested in it, itself included
  bool overParent = false;  // a block (not a layout) over the bound inserts it
};

}  // namespace

void auditBlockNesting(AcDbDatabase* db, AcDbAuditInfo* info)
{
  std::vector<AcDbStub*> blocks;
  liveStubs(db, blocks, nullptr);
  std::vector<BlockNode> nodes;
  std::unordered_map<const AcDbStub*, std::size_t> index;
  for (AcDbStub* stub : blocks) {
    const AcDbObjectId id(stub);
    index.emplace(stub, nodes.size());
    BlockNode node;
    node.id = id;
    node.layout = AcDbBlockTableRecord::cast(stub->object)->isLayout() != Adesk::kFalse ||
                  id == db->modelSpaceId() || id == db->paperSpaceId();
    nodes.push_back(std::move(node));
  }
  for (BlockNode& node : nodes)
    for (const AcDbObjectId& id : AcDbBlockTableRecord::cast(peek(node.id))->entityIds())
      if (isLive(id) && isOf(id, AcDbBlockReference::desc())) {
        const auto* reference = static_cast<const AcDbBlockReference*>(peek(id));
        const auto target = index.find(reference->blockTableRecord());
        if (target != index.end())
          node.inserts.push_back(Insert{id, target->second});
      }

  // Depth first from the layouts, then from every block not reached yet: a
  // reference to a block on the path closes a cycle. When a block is done,
  // every block it inserts but through such a reference is done too, so
  // its height is settled then.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].layout)
      order.push_back(i);
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (!nodes[i].layout)
      order.push_back(i);
  std::vector<AcDbObjectId> closing;
  std::vector<std::pair<std::size_t, std::size_t>> path;  // block, next insert
  for (std::size_t start : order) {
    if (nodes[start].state != 0)
      continue;
    nodes[start].state = 1;
    path.emplace_back(start, 0);
    while (!path.empty()) {
      BlockNode& node = nodes[path.back().first];
      std::size_t& next = path.back().second;
      if (next == node.inserts.size()) {
        node.state = 2;
        for (const Insert& insert : node.inserts)
          if (!insert.closes)
            node.height = std::max(node.height, nodes[insert.block].height + 1);
        path.pop_back();
        continue;
      }
      Insert& insert = node.inserts[next++];
      if (nodes[insert.block].state == 1) {
        insert.closes = true;
        closing.push_back(insert.reference);
      } else if (nodes[insert.block].state == 0) {
        nodes[insert.block].state = 1;
        path.emplace_back(insert.block, 0);
      }
    }
  }

  for (const AcDbObjectId& id : closing) {
    const auto* reference = AcDbBlockReference::cast(peek(id));
    const std::wstring inserted = blockName(reference->blockTableRecord());
    const std::wstring container = blockName(reference->ownerId());
    auditError(info, auditName(reference), L"Block \"" + inserted + L"\" in \"" + container + L"\"",
           inserted == container ? L"Inserts itself" : L"Blocks insert each other", [&]() -> std::wstring {
             AcDbEntity* entity = nullptr;
             if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
               return {};
             const bool erased = entity->erase() == Acad::eOk;
             entity->close();
             return erased ? L"Erased" : L"";
           });
  }

  // Too deep: each block over the bound that no other such block inserts
  // (drawing it leaves out what lies below the bound).
  const long long bound = plat::kMaxNestingDepth;
  for (BlockNode& node : nodes)
    if (!node.layout && node.height > bound)
      for (const Insert& insert : node.inserts)
        if (!insert.closes)
          nodes[insert.block].overParent = true;
  for (const BlockNode& node : nodes)
    if (!node.layout && node.height > bound && !node.overParent)
      auditError(info, auditName(peek(node.id)),
             L"Block \"" + blockName(node.id) + L"\" nests " + std::to_wstring(node.height) + L" levels",
             L"Deeper than " + std::to_wstring(bound), [] { return std::wstring(); });
}

}  // namespace plat::db

std::vector<AcDbObjectId> plat::idsOwnedBy(AcDbObjectId ownerId)
{
  std::vector<AcDbObjectId> owned;
  AcDbObject* owner = nullptr;
  if (acdbOpenObject(owner, ownerId, AcDb::kForRead, true) != Acad::eOk)
    return owned;
  plat::IdDwgFiler filer(ownerId.database());
  owner->dwgOutFields(&filer);
  for (const auto& [id, kind] : filer.ids())
    if (kind == plat::IdKind::HardOwnership || kind == plat::IdKind::SoftOwnership)
      owned.push_back(id);
  // A record kept from DXF holds its links as its groups: those of the
  // ownership groups (350-369) are its own, as its binary record's
  // ownership items are.
  if (const plat::db::ProxyData* kept = plat::db::proxyDataOf(owner))
    for (const plat::DxfItem& item : kept->dxfItems)
      if (item.code >= 350 && item.code <= 369 && item.value.type == plat::DxfValueType::ObjectId &&
          !item.value.id.isNull())
        owned.push_back(item.value.id);
  owner->close();
  return owned;
}

namespace {

// Files a record back as it was written but for its ownership links to the
// members given, read as none (with keepFirst, all but the first to each).
class ClearingFiler final : public plat::MemoryDwgFiler {
public:
  ClearingFiler(AcDbDatabase* db, const std::unordered_set<AcDbStub*>& members, bool keepFirst)
      : MemoryDwgFiler(AcDb::kUndoFiler, db), m_members(members), m_keepFirst(keepFirst)
  {
  }

protected:
  AcDbObjectId translateId(const AcDbObjectId& id, plat::IdKind kind, bool reading) override
  {
    const bool ownership = kind == plat::IdKind::HardOwnership || kind == plat::IdKind::SoftOwnership;
    if (!reading || !ownership || m_members.count(id) == 0)
      return id;
    return m_keepFirst && m_kept.insert(id).second ? id : AcDbObjectId();
  }

private:
  const std::unordered_set<AcDbStub*>& m_members;
  const bool m_keepFirst;
  std::unordered_set<AcDbStub*> m_kept;
};

bool clearLinks(AcDbObjectId holderId, const std::vector<AcDbObjectId>& members, bool keepFirst)
{
  AcDbObject* holder = nullptr;
  if (acdbOpenObject(holder, holderId, AcDb::kForWrite, true) != Acad::eOk)
    return false;
  std::unordered_set<AcDbStub*> cleared;
  for (const AcDbObjectId& member : members)
    cleared.insert(member);
  ClearingFiler filer(holderId.database(), cleared, keepFirst);
  bool filed = holder->dwgOutFields(&filer) == Acad::eOk;
  if (filed) {
    filer.rewind();
    filed = holder->dwgInFields(&filer) == Acad::eOk;
  }
  // A record kept from DXF holds its links as its groups: the ownership
  // groups (350-369) naming a member are cleared there.
  plat::db::ProxyData* const kept = plat::db::proxyDataOf(holder);
  if (filed && kept != nullptr && !keepFirst) {
    for (plat::DxfItem& item : kept->dxfItems)
      if (item.code >= 350 && item.code <= 369 && item.value.type == plat::DxfValueType::ObjectId &&
          cleared.count(item.value.id) != 0)
        item.value.id = AcDbObjectId();
    for (const AcDbObjectId& member : members)
      plat::dropProxyLinksTo(holder, member);
  }
  holder->close();
  return filed;
}

}  // namespace

bool plat::clearLinkInRecord(AcDbObjectId holderId, AcDbObjectId member)
{
  return clearLinksInRecord(holderId, {member});
}

bool plat::clearLinksInRecord(AcDbObjectId holderId, const std::vector<AcDbObjectId>& members)
{
  return clearLinks(holderId, members, false);
}

bool plat::clearRepeatedLinksInRecord(AcDbObjectId holderId, const std::vector<AcDbObjectId>& members)
{
  return clearLinks(holderId, members, true);
}
