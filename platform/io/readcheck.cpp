#include "ioimpl.h"
#include "scratchroom.h"
#include "tablenames.h"

#include "ap/messagesink.h"
#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dblinks.h"
#include "db/dbmesh.h"
#include "db/dbpoly2d.h"
#include "db/dbpolyface.h"
#include "db/dbpoly3d.h"
#include "db/dbentity.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "db/dbvertex.h"
#include "filer/dxfitem.h"
#include "win/casefold.h"
#include "win/codepage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>

// What a drawing read must hold so that it is written in both formats and
// read back the same: the structure the writers rely on, checked once every
// object is read. A damaged file can break it with items that are each
// sound on their own.

namespace plat::io {

namespace {

// How far ahead of a walk over every object its next objects are fetched.
constexpr std::size_t kAhead = 16;

std::wstring describe(AcDbObjectId id)
{
  const AcRxClass* cls = id.objectClass();
  return hexOf(id.handle().value()) + L" (" + (cls != nullptr ? cls->name() : L"?") + L")";
}

// Whether id names a record kept as read (a proxy).
bool isKeptAsRead(AcDbObjectId id)
{
  const AcRxClass* cls = id.objectClass();
  return cls != nullptr && (cls->isDerivedFrom(AcDbProxyObject::desc()) || cls->isDerivedFrom(AcDbProxyEntity::desc()));
}

// What the check asks of a class: a table, a block, a record of a table,
// an entity, and an entity that keeps a list of entities (polylines,
// meshes, block references).
struct ClassKind {
  bool table = false;
  bool block = false;
  bool record = false;
  bool entity = false;
  bool listing = false;
  bool part = false;  // a vertex or an attribute: a part of another entity
  bool dictionary = false;
  bool layout = false;
  bool proxy = false;  // a proxy object or entity
};

class ClassKinds {
public:
  // Those of cls; none of them for no class.
  const ClassKind& of(AcRxClass* cls) const
  {
    if (cls == nullptr)
      return m_none;
    // Drawings mix a few classes in turn: those met last are kept by
    // their address.
    const Recent& recent = m_recent[slotOf(cls)];
    return recent.cls == cls ? *recent.kind : find(cls);
  }

private:
  static std::size_t slotOf(const AcRxClass* cls) { return (reinterpret_cast<std::uintptr_t>(cls) >> 4) % kRecent; }
  // A class not among those met last.
  [[gnu::noinline]] const ClassKind& find(AcRxClass* cls) const
  {
    auto at = m_kinds.find(cls);
    if (at == m_kinds.end()) {
      ClassKind kind;
      kind.table = cls->isDerivedFrom(AcDbSymbolTable::desc());
      kind.block = cls->isDerivedFrom(AcDbBlockTableRecord::desc());
      kind.record = cls->isDerivedFrom(AcDbSymbolTableRecord::desc());
      kind.entity = cls->isDerivedFrom(AcDbEntity::desc());
      kind.listing = kind.entity && (cls->isDerivedFrom(AcDb2dPolyline::desc()) ||
                                     cls->isDerivedFrom(AcDb3dPolyline::desc()) ||
                                     cls->isDerivedFrom(AcDbPolygonMesh::desc()) ||
                                     cls->isDerivedFrom(AcDbPolyFaceMesh::desc()) ||
                                     cls->isDerivedFrom(AcDbBlockReference::desc()));
      kind.part = cls->isDerivedFrom(AcDbVertex::desc()) || cls->isDerivedFrom(AcDbPolygonMeshVertex::desc()) ||
                  cls->isDerivedFrom(AcDbAttribute::desc());
      kind.dictionary = cls->isDerivedFrom(AcDbDictionary::desc());
      kind.layout = cls->isDerivedFrom(AcDbLayout::desc());
      kind.proxy = cls->isDerivedFrom(AcDbProxyObject::desc()) || cls->isDerivedFrom(AcDbProxyEntity::desc());
      at = m_kinds.emplace(cls, kind).first;
    }
    m_recent[slotOf(cls)] = Recent{cls, &at->second};
    return at->second;
  }

  static constexpr std::size_t kRecent = 16;
  struct Recent {
    AcRxClass* cls = nullptr;
    const ClassKind* kind = nullptr;
  };
  ClassKind m_none;
  // Entries of an unordered map stay where they are as it grows.
  mutable std::unordered_map<AcRxClass*, ClassKind> m_kinds;
  mutable std::array<Recent, kRecent> m_recent{};
};

// Gives an entity read to a block: back to the one that lists it (listed;
// a block, or an entity keeping a list of entities), or to the end of its
// list. False where that cannot be done.
bool placeInBlock(AcDbObjectId id, AcDbObjectId block, bool listed)
{
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForWrite, true) != Acad::eOk)
    return false;
  Acad::ErrorStatus es = Acad::eOk;
  if (listed) {
    es = entity->setOwnerId(block);
  } else {
    const AcDbObjectId before = entity->ownerId();
    AcDbBlockTableRecord* record = nullptr;
    es = acdbOpenObject(record, block, AcDb::kForWrite);
    if (es == Acad::eOk) {
      entity->setOwnerId(AcDbObjectId::kNull);
      es = record->appendAcDbEntity(entity);
      if (es != Acad::eOk)
        entity->setOwnerId(before);
      record->close();
    }
  }
  entity->close();
  return es == Acad::eOk;
}

// Gives an object read the owner that lists it.
void giveOwner(AcDbObjectId id, AcDbObjectId owner)
{
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite, true) != Acad::eOk)
    return;
  object->setOwnerId(owner);
  object->close();
}

// Whether id is top or one of its owners, up from top.
bool ownsThrough(AcDbObjectId top, AcDbObjectId id)
{
  std::unordered_set<AcDbStub*> seen;
  for (AcDbObjectId at = top; !at.isNull() && seen.insert(at).second;) {
    if (at == id)
      return true;
    at = plat::ownerOf(at);
  }
  return false;
}

// The count values at list set to value; gives the list.
template <typename T>
T* filled(T* list, std::size_t count, const T& value)
{
  std::fill(list, list + count, value);
  return list;
}

// Whether dictionary lists id.
bool dictionaryLists(AcDbObjectId dictionary, AcDbObjectId id)
{
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictionary, AcDb::kForRead, true) != Acad::eOk)
    return false;
  const bool lists = dict->has(id);
  dict->close();
  return lists;
}

// An object and what its link names: a block record and its layout, or a
// layout and its block record.
using Links = std::vector<std::pair<AcDbObjectId, AcDbObjectId>>;

// Links that name what is not of their kind go to the object whose own link
// names them back (the layout naming the block record, the block record
// naming the layout), else to none; mended(id, link) is told of each. bad:
// the wrong links; backs: the other kind's links.
template <class Object, class Set, class Mended>
void mendLinks(const Links& bad, const Links& backs, Set set, Mended mended)
{
  for (const auto& [id, wrong] : bad) {
    AcDbObjectId named;
    for (const auto& [back, link] : backs)
      if (link == id && named.isNull())
        named = back;
    Object* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForWrite, true) != Acad::eOk)
      continue;
    (object->*set)(named);
    object->close();
    mended(id, wrong);
  }
}

// Of the links between layouts and block records (a block record's links
// to its layout, a layout's to its block record), those naming one of a
// pair that names each other from outside it claim what that pair holds:
// they join the bad ones, to go as they do.
void takePairClaims(Links& blockLinks, Links& badBlockLinks, Links& layoutLinks, Links& badLayoutLinks)
{
  if (blockLinks.empty() || layoutLinks.empty())
    return;
  std::unordered_map<AcDbStub*, AcDbStub*> layoutOfBlock, blockOfLayout;
  for (const auto& [block, layout] : blockLinks)
    layoutOfBlock.emplace(block, layout);
  for (const auto& [layout, block] : layoutLinks)
    blockOfLayout.emplace(layout, block);
  // Whether what id names names another back that names it in turn.
  const auto claims = [](AcDbStub* id, AcDbStub* named, const std::unordered_map<AcDbStub*, AcDbStub*>& ofNamed,
                         const std::unordered_map<AcDbStub*, AcDbStub*>& ofId) {
    const auto back = ofNamed.find(named);
    if (back == ofNamed.end() || back->second == id)
      return false;
    const auto pair = ofId.find(back->second);
    return pair != ofId.end() && pair->second == named;
  };
  const auto take = [&](Links& links, Links& bad, const std::unordered_map<AcDbStub*, AcDbStub*>& ofNamed,
                        const std::unordered_map<AcDbStub*, AcDbStub*>& ofId) {
    Links kept;
    for (const auto& link : links)
      (claims(link.first, link.second, ofNamed, ofId) ? bad : kept).push_back(link);
    links.swap(kept);
  };
  take(blockLinks, badBlockLinks, blockOfLayout, layoutOfBlock);
  take(layoutLinks, badLayoutLinks, layoutOfBlock, blockOfLayout);
}

// Keeps the link of id to what it names, among the links or, where it
// names an object not of the class, an erased one or one the drawing
// lacks, among the bad ones. An erased object's link is left as it is.
void keepLink(AcDbObjectId id, AcDbObjectId link, const AcRxClass* cls, Links& links, Links& bad)
{
  if (link.isNull() || id.isErased())
    return;
  const AcRxClass* of = link.objectClass();
  if (of != nullptr && of->isDerivedFrom(cls) && !link.isErased())
    links.emplace_back(id, link);
  else
    bad.emplace_back(id, link);
}

// Whether an object may be an entry of dictionary: a live object the
// drawing holds that is no entity, table, table record, the named-object
// dictionary (those have owners of their own) or the dictionary itself.
bool entryFits(AcDbObjectId member, AcDbObjectId dictionary, AcDbObjectId namedObjects)
{
  if (!member.isValid() || member.isErased() || member == namedObjects || member == dictionary)
    return false;
  const AcRxClass* cls = member.objectClass();
  return cls != nullptr && !cls->isDerivedFrom(AcDbEntity::desc()) && !cls->isDerivedFrom(AcDbSymbolTable::desc()) &&
         !cls->isDerivedFrom(AcDbSymbolTableRecord::desc());
}

// Whether owner names id as its extension dictionary.
bool extensionDictionaryOf(AcDbObjectId owner, AcDbObjectId id)
{
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, owner, AcDb::kForRead, true) != Acad::eOk)
    return false;
  const bool named = object->extensionDictionary() == id;
  object->close();
  return named;
}

// Erases an object read as the erase of its holder would have.
void eraseWithHolder(AcDbObjectId id)
{
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite, true) != Acad::eOk)
    return;
  if (plat::beginReading(object) == Acad::eOk) {
    plat::setErasedWhileReading(object, true);
    plat::endReading(object);
  } else {
    object->close();
  }
}

// The changes the check of a reading has told on this thread, counted so
// that the check knows whether it changed the drawing at all.
thread_local std::size_t g_changesTold = 0;

// Tells of what reading changed, where the reading has not failed: a
// file refused says only why.
void tellReading(const std::wstring& line)
{
  ++g_changesTold;
  if (callStatus() == Acad::eOk)
    plat::messageSink().post(plat::MessageKind::CommandLine, line);
}

// Tells of what reading changed: one line with the count and the first.
void tell(std::size_t count, const wchar_t* one, const wchar_t* many, const std::wstring& what,
          const std::wstring& first)
{
  if (count != 0)
    tellReading(L"Reading: " + std::to_wstring(count) + (count == 1 ? one : many) + what + L" (the first: " + first +
                L")\n");
}

// What each owner files as its own, looked up once each.
using HeldBy = std::unordered_map<AcDbStub*, std::unordered_set<AcDbStub*>>;

// Whether id is a table, a record of one or the named-object dictionary:
// objects that no object holds but their own owners.
bool isRootObject(AcDbObjectId id)
{
  const AcRxClass* cls = id.objectClass();
  return cls != nullptr && (cls->isDerivedFrom(AcDbSymbolTable::desc()) ||
                            cls->isDerivedFrom(AcDbSymbolTableRecord::desc()) ||
                            (id.database() != nullptr && id == id.database()->namedObjectsDictionaryId()));
}

// The objects that no dictionary lists, once every owner is looked at:
// one its owner does not hold goes to the first object (in handle order)
// that does; a second object holding one that its owner holds loses that
// link; those held by an erased owner are erased with it. mended(id,
// owner) is told of each owner given.
// Whether id is held where its owner keeps it: an entity by its block (or
// the entity listing it), an object by the dictionary that names it its
// owner and lists it.
bool heldInPlace(AcDbObjectId id)
{
  const AcRxClass* cls = id.objectClass();
  if (cls == nullptr)
    return false;
  if (cls->isDerivedFrom(AcDbEntity::desc()))
    return true;
  const AcDbObjectId owner = plat::ownerOf(id);
  const AcRxClass* ownerClass = owner.objectClass();
  return ownerClass != nullptr && ownerClass->isDerivedFrom(AcDbDictionary::desc()) && !owner.isErased() &&
         dictionaryLists(owner, id);
}

// An extension dictionary link cleared so is told with the extension
// dictionaries' (extensions). One that holds its holder through its
// owners, with no other holder, is left to the loop cut (loops: holder
// and object).
template <class Mended>
void settleHolders(const std::vector<AcDbObjectId>& ids, const bool* read, const std::vector<AcDbObjectId>& unheld,
                   const std::vector<AcDbObjectId>& heldByProxy, const Links& heldByErased, Links& heldByOwner,
                   const HeldBy& heldBy, Links claimsRead, Mended mended, std::vector<plat::MendedLink>& extensions,
                   Links& loops, Links& loopClaims)
{
  // Who holds each object: its owner, or the one it is given.
  std::unordered_map<AcDbStub*, AcDbObjectId> holderOf;
  for (const auto& [id, owner] : heldByOwner)
    holderOf.emplace(id, owner);
  // Claims of objects not their holders (a record holding itself too),
  // holder and member: those the records read name (most name what names
  // them back as its owner), and those found below.
  Links claims = std::move(claimsRead);
  const auto claim = [&](AcDbObjectId holder, AcDbStub* member) {
    const AcDbObjectId id(member);
    if (!holder.isErased() && !id.isErased() && id.isValid())
      claims.emplace_back(holder, id);
  };
  for (const auto& [holder, members] : heldBy)
    for (AcDbStub* member : members)
      claim(holder, member);
  if (!unheld.empty() || !heldByProxy.empty()) {
    // Every object is asked what it holds: only a drawing with such an
    // object pays for it. What a proxy names as its own goes to the first
    // live record (no proxy) that holds it, where one does.
    std::unordered_map<AcDbStub*, AcDbObjectId> first;
    for (AcDbObjectId id : unheld)
      first.emplace(id, AcDbObjectId());
    std::unordered_set<AcDbStub*> byProxy(heldByProxy.begin(), heldByProxy.end());
    for (AcDbObjectId id : heldByProxy)
      first.emplace(id, AcDbObjectId());
    const ClassKinds holderKinds;
    // The first holder that the object holds through its owners, for an
    // object no other holds: the loop is cut after.
    std::unordered_map<AcDbStub*, AcDbObjectId> looped;
    const auto found = [&](AcDbObjectId holder, AcDbStub* member) {
      const auto at = first.find(member);
      if (at == first.end() || !at->second.isNull() || member == holder ||
          (byProxy.count(member) != 0 && holderKinds.of(holder.objectClass()).proxy))
        return;
      if (!ownsThrough(holder, member))
        at->second = holder;
      else
        looped.emplace(member, holder);
    };
    for (std::size_t place = 0; place < ids.size(); ++place) {
      const AcDbObjectId holder = ids[place];
      if (!read[place] || holder.isErased())
        continue;
      if (const auto known = heldBy.find(holder); known != heldBy.end()) {
        for (AcDbStub* member : known->second)
          found(holder, member);
        continue;
      }
      for (const AcDbObjectId& member : plat::idsOwnedBy(holder)) {
        found(holder, member);
        claim(holder, member);
      }
    }
    for (AcDbObjectId id : unheld) {
      const AcDbObjectId holder = first[id];
      if (holder.isNull()) {
        if (const auto loop = looped.find(id); loop != looped.end())
          loops.emplace_back(loop->second, id);
        continue;  // else the audit's to report
      }
      // The owners given before may lead from its holder back to it.
      if (ownsThrough(holder, id)) {
        loops.emplace_back(holder, id);
        continue;
      }
      const AcDbObjectId named = plat::ownerOf(id);
      giveOwner(id, holder);
      holderOf.emplace(id, holder);
      mended(id, named);
    }
    for (AcDbObjectId id : heldByProxy) {
      const AcDbObjectId holder = first[id];
      const AcDbObjectId named = plat::ownerOf(id);
      if (holder.isNull() || ownsThrough(holder, id)) {
        holderOf.emplace(id, named);
        heldByOwner.emplace_back(id, named);
        continue;
      }
      giveOwner(id, holder);
      holderOf.emplace(id, holder);
      heldByOwner.emplace_back(id, holder);
      mended(id, named);
    }
  } else {
    for (AcDbObjectId id : heldByProxy) {
      holderOf.emplace(id, plat::ownerOf(id));
      heldByOwner.emplace_back(id, plat::ownerOf(id));
    }
  }
  // Each once, in handle order: both formats tell the same first.
  const auto byHandles = [](const std::pair<AcDbObjectId, AcDbObjectId>& a,
                            const std::pair<AcDbObjectId, AcDbObjectId>& b) {
    return std::make_pair(a.first.handle().value(), a.second.handle().value()) <
           std::make_pair(b.first.handle().value(), b.second.handle().value());
  };
  std::sort(claims.begin(), claims.end(), byHandles);
  claims.erase(std::unique(claims.begin(), claims.end()), claims.end());
  // The objects whose owners the loop cut below gives them: claims on them
  // are judged once they have those owners.
  std::unordered_set<AcDbStub*> looping;
  for (const auto& [holder, id] : loops)
    looping.insert(id);
  std::size_t cleared = 0;
  std::wstring firstCleared;
  for (const auto& [holder, member] : claims) {
    if (holder.isErased() || member.isErased() || !member.isValid())
      continue;
    // No record holds itself.
    if (member == holder) {
      if (plat::clearLinkInRecord(holder, member) && cleared++ == 0)
        firstCleared = L"object " + describe(holder) + L", which held itself";
      continue;
    }
    // A table, a table's record or the named-object dictionary is held by
    // its own owner only (a table and the dictionary by none).
    // An entity is held by its block, an object a dictionary lists by
    // that dictionary. A proxy's record claims as any other does: what it
    // names as its own that another holds, or none may hold, it loses.
    const auto at = holderOf.find(member);
    // Most name what names them as its owner.
    if (at == holderOf.end() ? plat::ownerOf(member) == holder : at->second == holder)
      continue;
    const bool root = at == holderOf.end() && isRootObject(member);
    if (at == holderOf.end() && !root && !heldInPlace(member)) {
      if (looping.count(member) != 0)
        loopClaims.emplace_back(holder, member);
      continue;
    }
    const AcDbObjectId rightful = at == holderOf.end() ? plat::ownerOf(member) : at->second;
    if (rightful == holder)
      continue;
    const bool extension = plat::extensionDictionaryLink(holder) == member;
    if (!plat::clearLinkInRecord(holder, member))
      continue;
    if (extension) {
      extensions.push_back(plat::MendedLink{holder, plat::LinkKind::ExtensionDictionary, member, nullptr});
      continue;
    }
    if (cleared++ == 0)
      firstCleared = L"object " + describe(holder) + L", which held " + describe(member) + L", held by " +
                     (rightful.isNull() ? std::wstring(L"no object") : describe(rightful));
  }
  tell(cleared, L" object", L" objects", L" held what another holds or none may hold and lost that link", firstCleared);
  // Erased with their holders, those further down too.
  std::vector<AcDbObjectId> erased;
  for (const auto& [id, owner] : heldByErased)
    erased.push_back(id);
  std::unordered_set<AcDbStub*> gone(erased.begin(), erased.end());
  for (bool more = !erased.empty(); more;) {
    more = false;
    for (const auto& [id, owner] : heldByOwner)
      if (gone.count(owner) != 0 && gone.insert(id).second) {
        erased.push_back(id);
        more = true;
      }
  }
  for (AcDbObjectId id : erased)
    eraseWithHolder(id);
  if (!erased.empty())
    tell(erased.size(), L" object", L" objects", L" held by an erased object went with it",
         L"object " + describe(erased.front()) + L", held by " + describe(plat::ownerOf(erased.front())));
}

bool isEntity(AcDbObjectId id)
{
  const AcRxClass* cls = id.objectClass();
  return cls != nullptr && cls->isDerivedFrom(AcDbEntity::desc());
}

// Whether holder's record holds id: a dictionary lists it, any other
// record files it as its own or as its extension dictionary.
bool holdsByLink(AcDbObjectId holder, AcDbObjectId id)
{
  const AcRxClass* cls = holder.objectClass();
  if (cls == nullptr)
    return false;
  if (cls->isDerivedFrom(AcDbDictionary::desc()))
    return dictionaryLists(holder, id);
  const std::vector<AcDbObjectId> owned = plat::idsOwnedBy(holder);
  return std::find(owned.begin(), owned.end(), id) != owned.end() || extensionDictionaryOf(holder, id);
}

// Whether id's owner group gives way to a live holder: it names a record
// kept as read (which holds what names it by that name alone), an erased
// object or one that does not hold it.
bool ownerGivesWay(AcDbObjectId id)
{
  const AcDbObjectId owner = plat::ownerOf(id);
  return isKeptAsRead(owner) || owner.isErased() || !holdsByLink(owner, id);
}

// Holder lets go of member where its record holds it: a dictionary drops
// the entries naming it, any other record clears its links to it (an
// extension dictionary link is told with the others, extensions).
void letGo(AcDbObjectId holder, AcDbObjectId member, std::vector<plat::MendedLink>& extensions)
{
  const AcRxClass* cls = holder.objectClass();
  if (cls == nullptr)
    return;
  if (cls->isDerivedFrom(AcDbDictionary::desc())) {
    plat::dropDictionaryEntries(holder, member);
    return;
  }
  const bool extension = plat::extensionDictionaryLink(holder) == member;
  const std::vector<AcDbObjectId> owned = plat::idsOwnedBy(holder);
  if ((extension || std::find(owned.begin(), owned.end(), member) != owned.end()) &&
      plat::clearLinkInRecord(holder, member) && extension)
    extensions.push_back(plat::MendedLink{holder, plat::LinkKind::ExtensionDictionary, member, nullptr});
}

// The objects that would hold their holder through its owners, were they
// given it as owner (each holder and the object: a dictionary and its
// entry, a record and what it files as its own): the loop this would close
// is cut where a link gives way. Of the owners up from the holder to the
// object, the first whose owner group gives way to a live holder loses
// that owner (and a kept record's link to it), and the object gets its
// holder; where none gives way, the holder lets go of the object, which
// keeps no owner that does not hold it. Entities, tables and their records
// keep the owners their own rules give them. mended(id, owner) is told of
// each owner given; the cuts are told once. Owners given since may leave
// no loop to cut. An object given its holder so leaves the owner it named
// a claim on it (claims), judged with the loops' other claims.
template <class Mended>
void cutOwnerLoops(const Links& loops, Mended mended, std::vector<plat::MendedLink>& extensions, Links& claims)
{
  std::size_t cut = 0;
  std::wstring first;
  for (const auto& [holder, id] : loops) {
    const AcDbObjectId named = plat::ownerOf(id);
    if (named == holder || id.isErased() || holder.isErased() || !holdsByLink(holder, id))
      continue;
    if (ownsThrough(holder, id)) {
      AcDbObjectId weak;
      for (AcDbObjectId at = holder; at != id && weak.isNull(); at = plat::ownerOf(at))
        if (!isRootObject(at) && !isEntity(at) && ownerGivesWay(at))
          weak = at;
      if (weak.isNull()) {
        letGo(holder, id, extensions);
        if (ownerGivesWay(id) && !isKeptAsRead(named))
          giveOwner(id, AcDbObjectId());
        if (cut++ == 0)
          first = L"object " + describe(holder) + L" held " + describe(id) +
                  L", which holds it through its owners, and lost that link";
        continue;
      }
      const AcDbObjectId owner = plat::ownerOf(weak);
      giveOwner(weak, AcDbObjectId());
      letGo(owner, weak, extensions);
      if (cut++ == 0)
        first = L"object " + describe(weak) + L" named " + describe(owner) +
                L" as its owner, which it holds in turn, and lost that owner";
    }
    giveOwner(id, holder);
    mended(id, named);
    if (named.isValid())
      claims.emplace_back(named, id);
  }
  tell(cut, L" loop of owners", L" loops of owners", L" cut where a link gave way", first);
}

// The claims on objects of a loop of owners, once the loops are cut: what
// names such an object as its own where another now holds it loses that
// link, as a claim is judged where no loop stood, so that the next reading
// finds nothing more to cut.
void settleLoopClaims(const Links& claims)
{
  std::size_t cleared = 0;
  std::wstring first;
  for (const auto& [holder, member] : claims) {
    if (holder.isErased() || member.isErased() || !member.isValid())
      continue;
    const AcDbObjectId owner = plat::ownerOf(member);
    if (owner == holder || !heldInPlace(member) || plat::extensionDictionaryLink(holder) == member ||
        !plat::clearLinkInRecord(holder, member))
      continue;
    if (cleared++ == 0)
      first = L"object " + describe(holder) + L", which held " + describe(member) + L", held by " + describe(owner);
  }
  tell(cleared, L" object", L" objects", L" held what another holds or none may hold and lost that link", first);
}

// Of an object two dictionaries list, the entries of the one that does not
// hold it (the owner settled) are dropped, where the other holds it.
// shared: each dictionary and the object it lists.
void dropSharedEntries(const Links& shared)
{
  std::size_t dropped = 0;
  std::wstring first;
  for (const auto& [dictionary, member] : shared) {
    const AcDbObjectId owner = plat::ownerOf(member);
    if (owner == dictionary || member.isErased() || !dictionaryLists(dictionary, member) ||
        std::find(shared.begin(), shared.end(), std::make_pair(owner, member)) == shared.end() ||
        !dictionaryLists(owner, member))
      continue;
    const std::size_t count = plat::dropDictionaryEntries(dictionary, member);
    if (count != 0 && dropped == 0)
      first = L"object " + describe(dictionary) + L", whose entry named " + describe(member) + L", which " +
              describe(owner) + L" holds";
    dropped += count;
  }
  tell(dropped, L" dictionary entry", L" dictionary entries", L" named what another dictionary holds and was dropped",
       first);
}

// The entries of a dictionary naming an object that a live record holds
// as its own and that names that record its owner are dropped; told once.
// claiming: each dictionary and the object.
void dropClaimingEntries(const Links& claiming)
{
  std::size_t dropped = 0;
  std::wstring first;
  for (const auto& [dictionary, member] : claiming) {
    const std::size_t count = plat::dropDictionaryEntries(dictionary, member);
    if (count != 0 && dropped == 0)
      first = L"object " + describe(dictionary) + L", whose entry named " + describe(member) + L", which " +
              describe(plat::ownerOf(member)) + L" holds";
    dropped += count;
  }
  tell(dropped, L" dictionary entry", L" dictionary entries", L" named what a record holds and was dropped", first);
}

// An object as describe gives it, a proxy with the class of the record it
// keeps.
std::wstring describeRecord(AcDbObjectId id)
{
  AcDbObject* object = nullptr;
  std::wstring kept;
  if (acdbOpenObject(object, id, AcDb::kForRead, true) == Acad::eOk) {
    if (const auto* proxy = AcDbProxyObject::cast(object))
      kept = proxy->originalClassName();
    object->close();
  }
  return kept.empty() ? describe(id) : hexOf(id.handle().value()) + L" (" + kept + L", kept as a proxy)";
}

// An object as describe gives it; a record its module refused, kept as a
// proxy, with why it was refused.
std::wstring describeRefused(AcDbObjectId id)
{
  std::wstring refused;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead, true) == Acad::eOk) {
    if (const plat::db::ProxyData* data = plat::db::proxyDataOf(object))
      refused = data->refused;
    object->close();
  }
  return refused.empty() ? describe(id) : describe(id) + L" (its record was refused: " + refused + L")";
}

// What a mended link is called: a module's link by the class it takes.
std::wstring linkOf(const plat::MendedLink& link)
{
  if (link.kind == plat::LinkKind::Object && link.cls != nullptr && link.cls != AcDbObject::desc())
    return std::wstring(L"link to a ") + link.cls->name() +
           (link.orCls != nullptr ? std::wstring(L" or a ") + link.orCls->name() : std::wstring());
  return plat::linkName(link.kind);
}

// What a mended link named, for its line.
std::wstring namedByLink(const plat::MendedLink& link)
{
  return !link.named.isValid() ? hexOf(link.named.handle().value()) + L", which the drawing lacks"
         : link.named.isErased() ? describe(link.named) + L", which is erased"
         : isKeptAsRead(link.named) ? describe(link.named) + L", which is kept as read"
                                 : describe(link.named);
}

// Links to records that name no live record of their kind get its
// default, told in one line naming the first.
void mendLinksRead(AcDbDatabase* db)
{
  const std::vector<plat::MendedLink> links = plat::mendReadLinks(db);
  if (links.empty())
    return;
  const plat::MendedLink& first = links.front();
  tellReading(L"Reading: " + std::to_wstring(links.size()) + (links.size() == 1 ? L" link names" : L" links name") +
              L" what the field does not take and got its default (the first: object " + describeRecord(first.holder) +
              L", whose " + linkOf(first) + L" named " + namedByLink(first) + L")\n");
}

// The extension dictionary links that name no dictionary of their record's
// own are cleared: those naming no live dictionary or their record before
// the owners are settled (earlier), the others after (owners settled); told
// in one line naming the first record by handle, as both formats read it.
void mendExtensionDictionaries(AcDbDatabase* db, std::vector<plat::MendedLink>& earlier, bool ownersSettled)
{
  const std::vector<plat::MendedLink> now = plat::mendExtensionDictionaries(db, ownersSettled);
  earlier.insert(earlier.end(), now.begin(), now.end());
  if (!ownersSettled || earlier.empty())
    return;
  const plat::MendedLink& first = *std::min_element(
      earlier.begin(), earlier.end(), [](const plat::MendedLink& a, const plat::MendedLink& b) {
        return a.holder.handle().value() < b.holder.handle().value();
      });
  tell(earlier.size(), L" extension dictionary link", L" extension dictionary links",
       earlier.size() == 1 ? L" named what is no dictionary of its record's own and was cleared"
                           : L" named what is no dictionary of their records' own and were cleared",
       L"object " + describeRecord(first.holder) + L", whose extension dictionary named " + namedByLink(first));
}

// The live entities of an erased block record: those of an erased model
// or paper space go into the drawing's live record of that space (made
// when the drawing read lacked one), those of any other block go with it,
// as an erase of the block takes them. Told once each.
void settleErasedBlocks(AcDbDatabase* db)
{
  AcDbBlockTable* table = nullptr;
  if (acdbOpenObject(table, db->blockTableId(), AcDb::kForRead) != Acad::eOk)
    return;
  std::vector<AcDbObjectId> erased;
  for (const AcDbObjectId& record : table->recordIds())
    if (record.isErased())
      erased.push_back(record);
  table->close();
  std::vector<AcDbObjectId> moved, gone;
  AcDbObjectId movedFrom, goneWith;
  for (const AcDbObjectId& record : erased) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, record, AcDb::kForRead, true) != Acad::eOk)
      continue;
    const std::wstring name = plat::foldCase(std::wstring(block->getName()));
    std::vector<AcDbObjectId> live;
    for (const AcDbObjectId& entity : block->entityIds())
      if (entity.isValid() && !entity.isErased())
        live.push_back(entity);
    block->close();
    if (live.empty())
      continue;
    const AcDbObjectId space = name == plat::foldCase(ACDB_MODEL_SPACE)   ? db->modelSpaceId()
                               : name == plat::foldCase(ACDB_PAPER_SPACE) ? db->paperSpaceId()
                                                                          : AcDbObjectId();
    if (!space.isNull() && space != record && !space.isErased()) {
      const std::vector<AcDbObjectId> taken = plat::moveEntitiesWhileReading(record, space);
      if (moved.empty() && !taken.empty())
        movedFrom = record;
      moved.insert(moved.end(), taken.begin(), taken.end());
      continue;
    }
    if (gone.empty())
      goneWith = record;
    for (const AcDbObjectId& entity : live) {
      for (const AcDbObjectId& part : plat::ownedEntityIds(entity))
        if (!part.isErased())
          eraseWithHolder(part);
      eraseWithHolder(entity);
      gone.push_back(entity);
    }
  }
  if (!moved.empty())
    tell(moved.size(), L" entity", L" entities", L" of an erased space went into the drawing's live one",
         L"object " + describe(moved.front()) + L", of " + describe(movedFrom));
  if (!gone.empty())
    tell(gone.size(), L" entity", L" entities", L" of an erased block went with it",
         L"object " + describe(gone.front()) + L", of " + describe(goneWith));
}

// Blocks whose base points' coordinates are not all finite are no places:
// those coordinates are taken as 0, so that each block and what inserts it
// are drawn and saved; told once.
void settleBlockOrigins(const std::vector<AcDbObjectId>& blocks)
{
  std::wstring first;
  for (const AcDbObjectId& record : blocks) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, record, AcDb::kForWrite, true) != Acad::eOk)
      continue;
    const AcGePoint3d origin = block->origin();
    const auto taken = [](double v) { return std::isfinite(v) ? v : 0.0; };
    block->setOrigin(AcGePoint3d(taken(origin.x), taken(origin.y), taken(origin.z)));
    block->close();
    if (first.empty())
      first = L"block " + describe(record) + L", at (" + plat::fromUtf8(plat::dxfRealText(origin.x)) + L", " +
              plat::fromUtf8(plat::dxfRealText(origin.y)) + L", " + plat::fromUtf8(plat::dxfRealText(origin.z)) +
              L")";
  }
  tell(blocks.size(), L" block's base point", L" blocks' base points",
       L" held coordinates that are not finite, taken as 0", first);
}

// An entry dropped from a list: the list, the member and the other list
// that holds it (null where the list does not take it, the list itself
// where it names the member twice).
struct Dropped {
  AcDbObjectId list;
  AcDbObjectId member;
  AcDbObjectId holder;
};

// Members two lists name (relisted: the place of the later list and of the
// member) stay in the one the member names as its owner, else in the
// first; a list naming a member twice keeps the first entry. The others,
// and those of dropped already, go from their lists; told once, the first
// by the handles of the list and the member, as both formats read them.
void settleRelisted(const std::vector<AcDbObjectId>& ids, const AcDbObjectId* owners, std::uint32_t* listedBy,
                    const std::vector<std::pair<std::size_t, std::size_t>>& relisted, std::vector<Dropped>& dropped)
{
  for (const auto& [later, member] : relisted) {
    const std::size_t first = listedBy[member] - 1;
    if (first == later) {
      dropped.push_back(Dropped{ids[later], ids[member], ids[later]});
      continue;
    }
    const bool laterKeeps = owners[member] == ids[later];
    dropped.push_back(Dropped{ids[laterKeeps ? first : later], ids[member], ids[laterKeeps ? later : first]});
    if (laterKeeps)
      listedBy[member] = static_cast<std::uint32_t>(later + 1);
  }
  if (dropped.empty())
    return;
  std::sort(dropped.begin(), dropped.end(), [](const Dropped& a, const Dropped& b) {
    return std::make_pair(a.list.handle().value(), a.member.handle().value()) <
           std::make_pair(b.list.handle().value(), b.member.handle().value());
  });
  for (std::size_t from = 0; from < dropped.size();) {
    std::size_t to = from;
    std::vector<AcDbObjectId> gone, repeated;
    for (; to < dropped.size() && dropped[to].list == dropped[from].list; ++to)
      (dropped[to].holder == dropped[to].list ? repeated : gone).push_back(dropped[to].member);
    if (!gone.empty())
      plat::clearLinksInRecord(dropped[from].list, gone);
    if (!repeated.empty())
      plat::clearRepeatedLinksInRecord(dropped[from].list, repeated);
    from = to;
  }
  const Dropped& d = dropped.front();
  const std::wstring named = d.member == d.list    ? std::wstring(L"itself")
                             : !d.member.isValid() ? hexOf(d.member.handle().value()) + L", which the drawing lacks"
                                                   : describeRefused(d.member);
  tell(dropped.size(), L" list entry", L" list entries",
       L" named what its list does not take or another list holds and was dropped",
       L"object " + describe(d.list) + L", whose list named " + named +
           (!d.member.isValid()     ? std::wstring()
            : d.holder.isNull()     ? std::wstring(L", which it does not take")
            : d.holder == d.list    ? std::wstring(L" twice")
                                    : L", listed by " + describe(d.holder)));
}

// Which framing record of its keeper a handle is.
enum class FramingPart { BlockBegin, BlockEnd, SequenceEnd };

struct Reframed {
  AcDbObjectId keeper;
  FramingPart part;
  AcDbHandle handle;
};

// Gives each framing record a handle of its own, above every handle the
// drawing holds (once those reach the limit, a free one below the seed);
// told once.
void giveFramingHandles(AcDbDatabase* db, const std::vector<Reframed>& reframed)
{
  if (reframed.empty())
    return;
  for (const Reframed& r : reframed) {
    AcDbHandle fresh = db->handseed();
    for (AcDbObjectId taken; db->getAcDbObjectId(taken, false, fresh) == Acad::eOk && !taken.isNull();)
      fresh.increment();
    if (fresh.value() < plat::kHandleLimit)
      db->setHandseed(AcDbHandle(fresh.value() + 1));
    else
      fresh = plat::takeFreeHandle(db);
    if (r.part == FramingPart::SequenceEnd) {
      plat::setSequenceEndHandle(r.keeper, fresh);
      continue;
    }
    AcDbHandle begin, end;
    plat::blockFramingHandles(r.keeper, begin, end);
    (r.part == FramingPart::BlockBegin ? begin : end) = fresh;
    plat::setBlockFramingHandles(r.keeper, begin, end);
  }
  const Reframed& first = reframed.front();
  tell(reframed.size(), L" framing record", L" framing records",
       L" had a handle a link names and got one of its own",
       L"object " + describe(first.keeper) + L", whose " +
           (first.part == FramingPart::BlockBegin ? L"block begin"
            : first.part == FramingPart::BlockEnd ? L"block end"
                                                  : L"sequence end") +
           L" had " + hexOf(first.handle.value()));
}

}  // namespace

std::wstring secondOwnerFault(const AcDbObject* object, std::uint64_t firstOwner, AcDbObjectId sectionBlock)
{
  const AcDbObjectId owner = object->ownerId();
  // The handle of an object the reading made names an object of its own,
  // which is the first group's owner all the same.
  if (owner.isNull() || owner.handle().value() == firstOwner ||
      owner == plat::linkedIdWhileReading(object->database(), firstOwner))
    return std::wstring();
  // An object not yet read (or one the file lacks) may still hold entities:
  // only what is known to hold none leaves the entity to its section.
  const auto holdsNoEntity = [&] {
    if (firstOwner == 0)
      return true;
    AcDbObjectId first;
    if (object->database()->getAcDbObjectId(first, false, AcDbHandle(firstOwner)) != Acad::eOk)
      return false;
    const AcRxClass* cls = first.objectClass();
    return cls != nullptr && !cls->isDerivedFrom(AcDbBlockTableRecord::desc()) &&
           !cls->isDerivedFrom(AcDbEntity::desc()) && !cls->isDerivedFrom(AcDbProxyObject::desc());
  };
  if (!sectionBlock.isNull() && owner == sectionBlock && holdsNoEntity())
    return std::wstring();
  return L"an owner group names " + hexOf(owner.handle().value()) + L", another owner than its first (" +
         hexOf(firstOwner) + L")";
}

void tellOwnersCut(AcDbDatabase* db, const std::vector<std::pair<std::uint64_t, std::uint64_t>>& cut)
{
  if (cut.empty())
    return;
  AcDbObjectId object, owner;
  db->getAcDbObjectId(object, false, AcDbHandle(cut.front().first));
  db->getAcDbObjectId(owner, false, AcDbHandle(cut.front().second));
  tell(cut.size(), L" object", L" objects", L" in a loop of owners lost the owner named",
       L"object " + describe(object) + L", which named " + describe(owner));
}

std::vector<AcDbObjectId> joinUnlistedRecords(AcDbDatabase* db, const std::vector<std::uint64_t>& handles)
{
  // What the tables list, looked up once: a table of many records is
  // searched for none of them.
  std::unordered_set<AcDbStub*> listed;
  std::vector<AcDbObjectId> records;
  for (std::uint64_t handle : handles) {
    AcDbObjectId id;
    if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk || id.objectClass() == nullptr)
      continue;
    if (id.objectClass()->isDerivedFrom(AcDbSymbolTableRecord::desc())) {
      records.push_back(id);
    } else if (AcDbSymbolTable* table = nullptr;
               id.objectClass()->isDerivedFrom(AcDbSymbolTable::desc()) &&
               acdbOpenObject(table, id, AcDb::kForRead, true) == Acad::eOk) {
      for (const AcDbObjectId& record : table->recordIds())
        listed.insert(record);
      table->close();
    }
  }
  std::vector<AcDbObjectId> joined;
  for (const AcDbObjectId& id : records) {
    if (listed.count(id) != 0)
      continue;
    // A record whose table was refused (kept as read) joins the table made
    // instead, before the standard records a drawing must have are made: a
    // block record holds its block's name and entity list, which no other
    // record can take.
    AcDbObjectId table = plat::ownerOf(id);
    if (namesTableKeptAsRead(id))
      table = plat::tableWhileReading(db, id.objectClass());
    if (plat::joinTableWhileReading(table, id) != Acad::eOk)
      continue;
    if (table != plat::ownerOf(id))
      giveOwner(id, table);
    joined.push_back(id);
  }
  return joined;
}

void tellRecordsJoined(const std::vector<AcDbObjectId>& joined)
{
  if (!joined.empty())
    tell(joined.size(), L" record", L" records", L" its table did not list joined it",
         L"object " + describe(joined.front()) + L", of " + describe(plat::ownerOf(joined.front())));
}

void tellRootsRevived(AcDbDatabase* db, const std::vector<std::uint64_t>& revived)
{
  if (revived.empty())
    return;
  AcDbObjectId first;
  db->getAcDbObjectId(first, false, AcDbHandle(revived.front()));
  tell(revived.size(), L" root", L" roots",
       L" (a symbol table, the named-object dictionary) marked erased read as live: a drawing's roots are never "
       L"erased",
       L"object " + describe(first));
}

void tellBlocksRemade(const std::vector<std::pair<AcDbObjectId, AcDbObjectId>>& remade)
{
  if (!remade.empty())
    tell(remade.size(), L" block", L" blocks", L" whose record was refused got a new one",
         L"block " + describe(remade.front().first) + L", its record " + describeRefused(remade.front().second) +
             L" kept as read");
}

void tellBlocksGivenRecords(const std::vector<AcDbObjectId>& given)
{
  if (!given.empty())
    tell(given.size(), L" block", L" blocks", L" without a record in the file got one",
         L"block " + describe(given.front()));
}

std::vector<StructureFault> structureFaults(AcDbDatabase* db, const BlocksGiven* given, ScratchRoom* room)
{
  const std::size_t toldBefore = g_changesTold;
  Links claimsRead = plat::takeClaimsRead(db);
  mendLinksRead(db);
  std::vector<plat::MendedLink> extensions;
  mendExtensionDictionaries(db, extensions, false);
  // What the links cleared named is no claim any longer: the claim each
  // noted (one, where its record's claims are noted) goes, a field of the
  // record naming the same object keeps its own.
  if (!extensions.empty()) {
    std::map<std::pair<AcDbStub*, AcDbStub*>, std::size_t> cleared;
    for (const plat::MendedLink& link : extensions)
      ++cleared[{link.holder, link.named}];
    claimsRead.erase(std::remove_if(claimsRead.begin(), claimsRead.end(),
                                    [&](const std::pair<AcDbObjectId, AcDbObjectId>& claim) {
                                      const auto at = cleared.find({claim.first, claim.second});
                                      return at != cleared.end() && at->second != 0 && at->second-- != 0;
                                    }),
                     claimsRead.end());
  }
  settleErasedBlocks(db);
  std::vector<StructureFault> faults;
  const auto fault = [&faults](AcDbObjectId id, const std::wstring& message) {
    faults.push_back(StructureFault{id.handle().value(), L"object " + describe(id) + L": " + message});
  };
  // In handle order: an object's place among them is found by its handle.
  // What is kept of each object is small, as a drawing may have millions.
  const std::vector<AcDbObjectId> ids = plat::objectIds(db);
  // Lists mostly name their members in handle order: the place after the
  // last one found is tried first.
  std::size_t nextPlace = 0;
  const auto placeOf = [&](AcDbObjectId id) {
    if (nextPlace < ids.size() && ids[nextPlace] == id)
      return nextPlace++;
    const std::uint64_t handle = id.handle().value();
    const auto at = std::lower_bound(ids.begin(), ids.end(), handle,
                                     [](AcDbObjectId a, std::uint64_t h) { return a.handle().value() < h; });
    const auto pos = static_cast<std::size_t>(at - ids.begin());
    if (pos < ids.size() && ids[pos] == id) {
      nextPlace = pos + 1;
      return pos;
    }
    return ids.size();
  };
  const std::array<AcDbObjectId, 9> tables = symbolTableIds(db);
  // The lists below stand in the reader's room where it gives one, else in
  // one of their own.
  ScratchRoom ownRoom(ScratchRoom::Source::Heap);
  ScratchRoom& scratch = room != nullptr ? *room : ownRoom;
  const std::size_t top = scratch.top();
  const std::size_t count = ids.size();
  scratch.makeRoom(count * (sizeof(AcDbObjectId) + 2 * sizeof(std::uint32_t) + sizeof(bool)) +
                   3 * alignof(AcDbObjectId));
  // Which objects were read (by place; their owners are looked up again),
  // and which table or block lists each (by place, the lister's place + 1,
  // 0 for none; objects not among ids apart).
  bool* const read = filled(scratch.take<bool>(count), count, false);
  // Each object's owner as the first walk found it: the second walk then
  // touches no object but the owners, as a large drawing's objects do not
  // stay in the cache between walks.
  AcDbObjectId* const owners = filled(scratch.take<AcDbObjectId>(count), count, AcDbObjectId());
  std::uint32_t* const listedBy = filled(scratch.take<std::uint32_t>(count), count, std::uint32_t(0));
  // The dictionary that lists each object (the named-object dictionary
  // before any other), by place as listedBy.
  std::uint32_t* const entryOf = filled(scratch.take<std::uint32_t>(count), count, std::uint32_t(0));
  const AcDbObjectId namedObjects = db->namedObjectsDictionaryId();
  // The links between layouts and their block records, and those that name
  // what is not one.
  Links blockLinks, layoutLinks, badBlockLinks, badLayoutLinks;
  // Layouts that name no block record: each is the sheet of the block
  // record that names it, where one does.
  std::vector<AcDbObjectId> unlinkedLayouts;
  // What was mended: told once, after the check, by the count and the
  // first.
  std::size_t mendedCount = 0;
  std::wstring firstMended;
  const auto mended = [&](AcDbObjectId id, AcDbObjectId named) {
    if (mendedCount++ == 0)
      firstMended = describe(id) + L", which named " + (named.isNull() ? std::wstring(L"none") : describe(named));
  };
  std::map<AcDbStub*, AcDbObjectId> listedApart;
  // Entries of live dictionaries that name what no dictionary lists, and
  // those of objects two dictionaries list.
  Links deadEntries, sharedEntries;
  // Blocks whose base points are no places.
  std::vector<AcDbObjectId> unplacedBlocks;
  // Tables and the records they list that their readers refused, kept as
  // read: no record of the table, as a DXF reading keeps them. A block
  // holds its entities, which no record kept as read holds in a DXF copy:
  // the block table lists none.
  Links keptInTables;
  // Tables naming an owner: a table belongs to nothing.
  Links ownedTables;
  const auto listerAt = [&](std::uint32_t place) { return place == 0 ? AcDbObjectId() : ids[place - 1]; };
  // The handles of the framing records, and the object that keeps each.
  std::map<std::uint64_t, AcDbObjectId> framing;
  // Members listed again (by the place of the list and of the member),
  // settled once every owner is known.
  std::vector<std::pair<std::size_t, std::size_t>> relisted;
  // Entries dropped from lists: the list, the member and who else lists it
  // (null for a list that does not take it, the list itself for one naming
  // it twice).
  std::vector<Dropped> dropped;
  // container: the object at containerPlace.
  const auto list = [&](std::size_t containerPlace, AcDbObjectId member, AcRxClass* kind) {
    const AcDbObjectId container = ids[containerPlace];
    // What the drawing lacks, or what is no member of such a list (a
    // layer in a block, an entity in a table), goes from the list.
    const AcRxClass* memberClass = member.isValid() ? member.objectClass() : nullptr;
    if (memberClass == nullptr || !memberClass->isDerivedFrom(kind)) {
      dropped.push_back(Dropped{container, member, AcDbObjectId()});
      return;
    }
    const std::size_t pos = placeOf(member);
    if (pos < ids.size()) {
      if (listedBy[pos] == 0)
        listedBy[pos] = static_cast<std::uint32_t>(containerPlace + 1);
      else
        relisted.emplace_back(containerPlace, pos);
      return;
    }
    AcDbObjectId& lister = listedApart[member];
    if (lister.isNull())
      lister = container;
    else
      fault(container, L"lists " + describe(member) + L", which " + describe(lister) + L" lists too");
  };
  // The framing records whose handles a link of the file names, where no
  // object has them: nothing links to a framing record, and the handle
  // stays the link's.
  std::vector<Reframed> reframed;
  const auto frame = [&](AcDbObjectId keeper, const AcDbHandle& handle, FramingPart part) {
    if (handle.isNull())
      return;
    AcDbObjectId object;
    if (db->getAcDbObjectId(object, false, handle) == Acad::eOk && object.isValid())
      fault(keeper, L"its framing record has the handle of " + describe(object));
    else if (!object.isNull())
      reframed.push_back(Reframed{keeper, part, handle});
    else if (!framing.emplace(handle.value(), keeper).second)
      fault(keeper, L"its framing record has the handle " + hexOf(handle.value()) + L" of another one");
  };
  // What a class is, looked up once per class: a drawing has few.
  const ClassKinds kinds;
  for (std::size_t place = 0; place < ids.size(); ++place) {
    const AcDbObjectId& id = ids[place];
    // The objects of a large drawing lie far apart in memory: the one a
    // few places on is asked for while this one is looked at.
    if (place + kAhead < ids.size())
      plat::prefetchObject(ids[place + kAhead]);
    // Most objects list nothing: only their owner is asked for.
    const ClassKind& kind = kinds.of(id.objectClass());
    if (!kind.table && !kind.block && !kind.listing && !kind.dictionary && !kind.layout &&
        plat::ownerWithoutOpening(id, owners[place])) {
      read[place] = true;
      continue;
    }
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) {
      fault(id, L"cannot be read");
      continue;
    }
    const AcDbObjectId owner = object->ownerId();
    owners[place] = owner;
    read[place] = true;
    if (const auto* table = kind.table ? AcDbSymbolTable::cast(object) : nullptr) {
      if (!owner.isNull()) {
        ownedTables.emplace_back(id, owner);
        owners[place] = AcDbObjectId();
      }
      if (std::find(std::begin(tables), std::end(tables), id) == std::end(tables))
        fault(id, L"the drawing has another table of its kind");
      // Live records bear names, each its own.
      std::map<std::wstring, AcDbObjectId> names;
      for (const AcDbObjectId& record : table->recordIds()) {
        // A record kept as read leaves its table: a block record's entities
        // go where those of no block go, as the audit puts them.
        if (isKeptAsRead(record) &&
            (AcDbBlockTable::cast(table) == nullptr || isKeptAs(record, AcDbBlockTableRecord::desc()))) {
          keptInTables.emplace_back(id, record);
          continue;
        }
        list(place, record, table->recordClass());
        AcDbSymbolTableRecord* named = nullptr;
        if (record.isErased() || acdbOpenObject(named, record, AcDb::kForRead) != Acad::eOk)
          continue;
        const std::wstring name = plat::foldCase(std::wstring(named->getName()));
        named->close();
        if (name.empty())
          fault(record, L"a record without a name");
        else if (!names.emplace(name, record).second && names[name] != record)
          fault(record, L"its name is that of " + describe(names[name]));
      }
    } else if (const auto* block = kind.block ? AcDbBlockTableRecord::cast(object) : nullptr) {
      for (const AcDbObjectId& entity : block->entityIds())
        list(place, entity, AcDbEntity::desc());
      AcDbHandle begin, end;
      plat::blockFramingHandles(id, begin, end);
      frame(id, begin, FramingPart::BlockBegin);
      frame(id, end, FramingPart::BlockEnd);
      keepLink(id, block->getLayoutId(), AcDbLayout::desc(), blockLinks, badBlockLinks);
      const AcGePoint3d origin = block->origin();
      if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
        unplacedBlocks.push_back(id);
    } else if (const auto* dict = kind.dictionary ? AcDbDictionary::cast(object) : nullptr) {
      for (const auto& entry : dict->entries()) {
        if (!id.isErased() && !entryFits(entry.second.id, id, namedObjects)) {
          deadEntries.emplace_back(id, entry.second.id);
          continue;
        }
        const std::size_t pos = placeOf(entry.second.id);
        if (pos >= ids.size())
          continue;
        // Listed by two live dictionaries: the one that holds it once the
        // owners are settled keeps it.
        const AcDbObjectId before = listerAt(entryOf[pos]);
        if (!before.isNull() && before != id && !id.isErased() && !before.isErased()) {
          sharedEntries.emplace_back(before, entry.second.id);
          sharedEntries.emplace_back(id, entry.second.id);
        }
        if (entryOf[pos] == 0 || id == namedObjects)
          entryOf[pos] = static_cast<std::uint32_t>(place + 1);
      }
    } else if (const auto* layout = kind.layout ? AcDbLayout::cast(object) : nullptr) {
      const AcDbObjectId sheet = layout->getBlockTableRecordId();
      if (sheet.isNull() && !id.isErased())
        unlinkedLayouts.push_back(id);
      keepLink(id, sheet, AcDbBlockTableRecord::desc(), layoutLinks, badLayoutLinks);
    }
    object->close();
    // Only the entities that keep a list of entities have one.
    if (kind.listing) {
      frame(id, plat::sequenceEndHandle(id), FramingPart::SequenceEnd);
      for (const AcDbObjectId& entity : plat::ownedEntityIds(id)) {
        // A vertex list naming a line, a polyline naming itself: the entity
        // goes where its owner puts it, as a DXF copy gives it.
        if (entity.isValid() && !plat::ownedListTakes(id, entity))
          dropped.push_back(Dropped{id, entity, AcDbObjectId()});
        else
          list(place, entity, AcDbEntity::desc());
      }
    }
  }
  settleRelisted(ids, owners, listedBy, relisted, dropped);
  settleBlockOrigins(unplacedBlocks);
  for (const auto& [table, owner] : ownedTables) {
    giveOwner(table, AcDbObjectId());
    mended(table, owner);
  }
  // Each table files its list once, whatever it drops.
  for (std::size_t from = 0; from < keptInTables.size();) {
    std::size_t to = from;
    std::vector<AcDbObjectId> records;
    for (; to < keptInTables.size() && keptInTables[to].first == keptInTables[from].first; ++to)
      records.push_back(keptInTables[to].second);
    plat::clearLinksInRecord(keptInTables[from].first, records);
    from = to;
  }
  if (!keptInTables.empty())
    tell(keptInTables.size(), L" table entry", L" table entries", L" dropped, naming a record kept as read",
         L"object " + describe(keptInTables.front().first) + L", whose entry named " +
             describeRefused(keptInTables.front().second));
  // An erased object, one the drawing lacks, an entity, a table or its
  // record is no dictionary's entry.
  for (const auto& [dict, member] : deadEntries)
    plat::dropDictionaryEntries(dict, member);
  if (!deadEntries.empty())
    tell(deadEntries.size(), L" dictionary entry", L" dictionary entries",
         L" named what no dictionary lists and was dropped",
         L"object " + describe(deadEntries.front().first) + L", whose entry named " +
             (deadEntries.front().second.isValid() ? describe(deadEntries.front().second)
                                                   : hexOf(deadEntries.front().second.handle().value())));
  // Each record of a table, and each entity of a block, is listed by its
  // owner, and lists name their own members only. Owners are looked up
  // apart, so that runs of objects of one class and of one owner's class
  // find theirs at once.
  const ClassKinds ownerKinds;
  // What entities that own entities without a list name their own, filed
  // out once each.
  HeldBy heldBy;
  const auto holds = [&heldBy](AcDbObjectId owner, AcDbObjectId entity, bool unlistedPart) {
    // A proxy entity keeps the parts no block lists that name it (the
    // attributes of a block reference kept as it was read): what its record
    // holds of them is not known.
    if (unlistedPart && AcDbProxyEntity::desc() == owner.objectClass())
      return true;
    auto held = heldBy.find(owner);
    if (held == heldBy.end()) {
      held = heldBy.emplace(owner, std::unordered_set<AcDbStub*>()).first;
      for (const AcDbObjectId& id : plat::idsOwnedBy(owner))
        held->second.insert(id);
    }
    return held->second.count(entity) != 0;
  };
  // Dictionaries and the objects they list that a live record holds,
  // naming it their owner.
  Links claimingEntries;
  // Holders (dictionaries, records) and the objects they hold that hold
  // them through their owners.
  Links loops, loopClaims;
  // Objects that no dictionary lists and their owners do not hold; those
  // that their owners hold (erased owners apart).
  std::vector<AcDbObjectId> unheld, heldByProxy;
  Links heldByErased, heldByOwner;
  const auto blockGiven = [&](AcDbObjectId entity) {
    if (given != nullptr) {
      const auto at = given->find(entity.handle().value());
      if (at != given->end() && !at->second.isNull() && !at->second.isErased())
        return at->second;
    }
    return db->modelSpaceId();
  };
  // Vertices and attributes erased, as their owners do not take them.
  Links strayParts;
  for (std::size_t place = 0; place < ids.size(); ++place) {
    if (!read[place])
      continue;
    const AcDbObjectId& id = ids[place];
    const AcDbObjectId owner = owners[place];
    const AcDbObjectId lister = listerAt(listedBy[place]);
    const ClassKind& kind = kinds.of(id.objectClass());
    const ClassKind& ownerKind = ownerKinds.of(owner.objectClass());
    // Entities owned by a block, or by an entity that keeps a list of them.
    const bool listingOwner = ownerKind.block || ownerKind.listing;
    const bool mustBeListed = kind.record || (kind.entity && listingOwner);
    // An entity that a polyline, mesh or block reference owns without
    // listing it joins the list, as vertices that name their polyline do
    // in DXF.
    if (lister.isNull() && mustBeListed && ownerKind.entity && plat::joinOwnerListWhileReading(id) == Acad::eOk)
      continue;
    // A vertex or an attribute whose owner's list does not take it (a 3D
    // vertex naming a 2D polyline) is no part of it: erased, as the audit
    // erases it.
    if (lister.isNull() && mustBeListed && kind.part && ownerKind.listing && !plat::ownedListTakes(owner, id)) {
      if (!id.isErased()) {
        eraseWithHolder(id);
        strayParts.emplace_back(id, owner);
      }
      continue;
    }
    // One that names a block no list names it in joins the end of that
    // block's list; of an erased block, of model space, as the entities
    // nothing lists go there.
    if (lister.isNull() && kind.entity && !kind.part && ownerKind.block &&
        placeInBlock(id, owner.isErased() ? db->modelSpaceId() : owner, false)) {
      mended(id, owner);
      continue;
    }
    // An entity has the owner that lists it: one that names another owner
    // that does not hold it (an entity, a table, a dictionary, a layout, any
    // object but a block) goes back to its block or its polyline, mesh or
    // block reference; one that nothing lists goes to the block its file
    // gives it, else to model space, as the audit puts it. Of the owners
    // without such a list only a proxy holds an entity, and only a part or
    // a proxy, and never as its extension dictionary: a live record that
    // names one as its own (an object's record kept as an entity) holds no
    // entity. A vertex or an attribute that nothing lists is the audit's to
    // erase, but for one whose owner group names no object the drawing has:
    // that goes to its block too, where a DXF copy, which files that owner
    // as none, puts it. Live ones only, as the audit looks at them, but for
    // an erased one a list holds, which goes back to that list's owner. An
    // erased owner keeps only the vertices and attributes no list holds; any
    // other live entity that names it goes to its block, as a DXF file,
    // which holds no erased object, gives it one.
    const auto holdsUnlisted = [&] {
      return ownerKind.proxy && (kind.part || kind.proxy) && plat::extensionDictionaryLink(owner) != id &&
             holds(owner, id, kind.part && lister.isNull());
    };
    if (kind.entity && !ownerKind.block &&
        (!lister.isNull() || (!id.isErased() && (!owner.isErased() || !kind.part))) &&
        !(ownerKind.listing ? lister == owner : holdsUnlisted()) &&
        (lister.isNull() ? (!kind.part || !owner.isValid()) && placeInBlock(id, blockGiven(id), false)
                         : placeInBlock(id, lister, true))) {
      mended(id, owner);
      continue;
    }
    // An object a dictionary lists has that dictionary as its owner (the
    // named-object dictionary before any other), whatever else its owner
    // group names: an erase of what names it then leaves it alone.
    // An erased dictionary gives no owner: its entries went with it, or an
    // audit has since left them without one.
    const AcDbObjectId dictionary = listerAt(entryOf[place]);
    // A live record that holds what names it as its owner keeps it: the
    // entries naming it (but for the named-object dictionary's) claim what
    // another holds, and go.
    if (!dictionary.isNull() && dictionary != owner && dictionary != namedObjects && !dictionary.isErased() &&
        !kind.entity && !kind.record && !kind.table && id != namedObjects && !id.isErased() && owner.isValid() &&
        !owner.isErased() && !ownerKind.dictionary && !ownerKind.proxy && !ownerKind.block && !ownerKind.table &&
        holds(owner, id, false)) {
      claimingEntries.emplace_back(dictionary, id);
      continue;
    }
    // One the dictionary holds through its owners closes a loop: that is
    // cut once the other owners are settled.
    if (!dictionary.isNull() && dictionary != owner && !dictionary.isErased() && !kind.entity && !kind.record &&
        !kind.table && id != namedObjects && !id.isErased() &&
        (dictionary == namedObjects || !(ownerKind.dictionary && dictionaryLists(owner, id)))) {
      if (ownsThrough(dictionary, id)) {
        loops.emplace_back(dictionary, id);
        continue;
      }
      giveOwner(id, dictionary);
      mended(id, owner);
      continue;
    }
    // The named-object dictionary has no owner.
    if (id == namedObjects && !owner.isNull()) {
      giveOwner(id, AcDbObjectId());
      mended(id, owner);
      continue;
    }
    // Any other object that no dictionary lists has the owner that holds
    // it (as its own, hard or soft, or as its extension dictionary); one
    // held by an erased owner goes with it. One naming no owner (a record
    // without its owner group) goes to the record that holds it, where one
    // does.
    if (!kind.entity && !kind.record && !kind.table && dictionary.isNull() && id != namedObjects &&
        !id.isErased()) {
      // What a proxy's record holds is not known: it holds what names it,
      // but for what a live record holds.
      const bool held = owner.isValid() && (ownerKind.dictionary ? dictionaryLists(owner, id)
                                            : ownerKind.proxy || extensionDictionaryOf(owner, id) ||
                                                  holds(owner, id, false));
      if (held && ownerKind.proxy && !owner.isErased())
        heldByProxy.push_back(id);
      else if (!held)
        unheld.push_back(id);
      else if (owner.isErased())
        heldByErased.emplace_back(id, owner);
      else
        heldByOwner.emplace_back(id, owner);
    }
    // A record that names the table of its kind as its owner but that no
    // table lists joins it, as a DXF reading puts a TABLE's records in it;
    // not one whose name the table has.
    if (kind.record && lister.isNull() && ownerKind.table &&
        plat::joinTableWhileReading(owner, id) == Acad::eOk) {
      mended(id, owner);
      continue;
    }
    // A record of a table has the table that lists it as its owner.
    if (kind.record && !lister.isNull() && lister != owner && kinds.of(lister.objectClass()).table) {
      giveOwner(id, lister);
      mended(id, owner);
      continue;
    }
    // An entity a block or an entity's list holds that names another block
    // as its owner goes back to what lists it, as a DXF file gives an entity
    // the block of its section and a vertex its polyline.
    if (kind.entity && ownerKind.block && !lister.isNull() && lister != owner) {
      const ClassKind& listerKind = kinds.of(lister.objectClass());
      if ((listerKind.block || listerKind.listing) && placeInBlock(id, lister, true)) {
        mended(id, owner);
        continue;
      }
    }
    if (!lister.isNull() && lister != owner)
      fault(id, L"listed by " + describe(lister) + L", it names " +
                    (owner.isNull() ? std::wstring(L"no owner") : describe(owner)) + L" as its owner");
    else if (lister.isNull() && mustBeListed)
      fault(id, owner.isNull() ? std::wstring(L"it has no owner")
                               : L"its owner " + describe(owner) + L" does not list it");
  }
  if (!strayParts.empty())
    tell(strayParts.size(), L" vertex or attribute", L" vertices or attributes",
         strayParts.size() == 1 ? L" that its owner does not take was erased"
                                : L" that their owners do not take were erased",
         L"object " + describe(strayParts.front().first) + L", of " + describe(strayParts.front().second));
  settleHolders(ids, read, unheld, heldByProxy, heldByErased, heldByOwner, heldBy, std::move(claimsRead), mended,
                extensions, loops, loopClaims);
  cutOwnerLoops(loops, mended, extensions, loopClaims);
  settleLoopClaims(loopClaims);
  dropSharedEntries(sharedEntries);
  dropClaimingEntries(claimingEntries);
  mendExtensionDictionaries(db, extensions, true);
  for (const AcDbObjectId& layout : unlinkedLayouts)
    if (std::any_of(blockLinks.begin(), blockLinks.end(), [&](const auto& link) { return link.second == layout; }))
      badLayoutLinks.emplace_back(layout, AcDbObjectId());
  takePairClaims(blockLinks, badBlockLinks, layoutLinks, badLayoutLinks);
  mendLinks<AcDbBlockTableRecord>(badBlockLinks, layoutLinks, &AcDbBlockTableRecord::setLayoutId, mended);
  mendLinks<AcDbLayout>(badLayoutLinks, blockLinks, &AcDbLayout::setBlockTableRecordId, mended);
  // Model and paper space get the layouts their links no longer name, and
  // the dictionaries and tables the entries and records a drawing must have
  // that what the check cut or dropped took away, as a drawing read without
  // them does: its next reading then finds them.
  if (!badBlockLinks.empty() || g_changesTold != toldBefore)
    plat::finishReading(db);
  if (mendedCount != 0)
    tellReading(L"Reading: " + std::to_wstring(mendedCount) + (mendedCount == 1 ? L" object named" : L" objects named") +
                L" an owner or a layout that does not hold it and got the one that does (the first: object " +
                firstMended + L")\n");
  // The handles the framing keeps stay taken.
  if (!framing.empty() && framing.rbegin()->first >= db->handseed().value())
    db->setHandseed(AcDbHandle(framing.rbegin()->first + 1));
  giveFramingHandles(db, reframed);
  // The file's handles leave no room below the limit for the objects the
  // reading added (the tables, blocks and dictionaries a drawing has):
  // neither save of the drawing would open.
  if (db->handseed().value() > plat::kHandleLimit)
    faults.push_back(StructureFault{plat::kHandleLimit,
                                    L"no handles are left below the limit for the objects the reading adds (the "
                                    L"handle seed is " +
                                        hexOf(db->handseed().value()) + L")"});
  scratch.rewind(top);
  return faults;
}


namespace {

// The dictionary holding what the first record of the table that can tell
// links to (a block record's layout, a layer's material): a live
// dictionary, not the named-object one, that lists it; none where no
// record's link names such an object.
template <class Table, class Record, class Link>
AcDbObjectId holderOfFirst(AcDbDatabase* db, AcDbObjectId tableId, Link link)
{
  const AcDbObjectId namedObjects = db->namedObjectsDictionaryId();
  Table* table = nullptr;
  AcDbObjectId holder;
  if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk)
    return holder;
  for (const AcDbObjectId& id : table->recordIds()) {
    Record* record = nullptr;
    if (!holder.isNull() || id.isErased() || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const AcDbObjectId linked = link(*record);
    record->close();
    const AcDbObjectId owner = plat::ownerOf(linked);
    const AcRxClass* ownerClass = owner.objectClass();
    if (linked.isValid() && !linked.isErased() && owner != namedObjects && !owner.isErased() &&
        ownerClass != nullptr && ownerClass->isDerivedFrom(AcDbDictionary::desc()) && dictionaryLists(owner, linked))
      holder = owner;
  }
  table->close();
  return holder;
}

// Before the drawing read is finished: the named-object dictionary's entry
// of the key names the dictionary that holds what it is for; one naming
// what is no other live dictionary is dropped, told in one line, and the
// key given to `holder`'s dictionary, where there is one.
void settleRootEntry(AcDbDatabase* db, const ACHAR* key, const wchar_t* kind, const wchar_t* held,
                     const std::function<AcDbObjectId()>& holder)
{
  const AcDbObjectId namedObjects = db->namedObjectsDictionaryId();
  AcDbDictionary* nod = nullptr;
  if (namedObjects.isNull() || acdbOpenObject(nod, namedObjects, AcDb::kForRead) != Acad::eOk)
    return;
  const std::wstring folded = plat::foldCase(std::wstring(key));
  std::wstring name;
  AcDbObjectId named;
  for (const auto& entry : nod->entries())
    if (plat::foldCase(entry.second.name) == folded) {
      name = entry.second.name;
      named = entry.second.id;
    }
  nod->close();
  const AcRxClass* cls = named.objectClass();
  if (name.empty() || (named != namedObjects && named.isValid() && !named.isErased() && cls != nullptr &&
                       cls->isDerivedFrom(AcDbDictionary::desc())))
    return;
  const AcDbObjectId holding = holder();
  if (acdbOpenObject(nod, namedObjects, AcDb::kForWrite) != Acad::eOk)
    return;
  plat::dropDictionaryEntries(namedObjects, named);
  AcDbObject* dictionary = nullptr;
  if (!holding.isNull() && acdbOpenObject(dictionary, holding, AcDb::kForWrite) == Acad::eOk) {
    AcDbObjectId id;
    nod->setAt(name.c_str(), dictionary, id);
    dictionary->close();
  }
  nod->close();
  tellReading(L"Reading: the named-object dictionary's entry " + name + L" named " +
              (named.isValid() ? describe(named) : hexOf(named.handle().value()) + L", which the drawing lacks") +
              L", which is no " + kind + L" dictionary, and was dropped" +
              (holding.isNull() ? std::wstring() : L"; " + describe(holding) + L", which holds the " + held + L", took it") +
              L"\n");
}

}  // namespace

void settleRootEntries(AcDbDatabase* db)
{
  // The roots read since the tables were.
  plat::bindRootsWhileReading(db);
  settleRootEntry(db, ACDB_LAYOUT_DICTIONARY, L"layout", L"layouts", [db] {
    return holderOfFirst<AcDbBlockTable, AcDbBlockTableRecord>(
        db, db->blockTableId(), [](const AcDbBlockTableRecord& block) { return block.getLayoutId(); });
  });
  settleRootEntry(db, ACDB_MATERIAL_DICTIONARY, L"material", L"materials", [db] {
    return holderOfFirst<AcDbLayerTable, AcDbLayerTableRecord>(
        db, db->layerTableId(), [](const AcDbLayerTableRecord& layer) { return layer.materialId(); });
  });
}

}  // namespace plat::io
