/*
 * Settles which class reads the records of a class entry, puts a proxy where no loaded class can,
 * and tells what such a proxy keeps and how it is filed. createForReading makes the proxy from the
 * start, while replaceByProxy swaps one in for an object already made; both give it the names of
 * the entry, and classEntryOf asks a proxy for its original names in turn. Lookups by class name
 * or DXF name go through loadedClass, which decides what counts as loaded. Beside these stand
 * checks on DXF group codes and texts, and the cutting of cycles in lists of owners.
 */
#include "filefiler.h"
#include "ioimpl.h"
#include "scratchroom.h"

#include "filer/memorydxffiler.h"
#include "db/dbentity.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/dxfitem.h"
#include "filer/filerdefs.h"
#include "filer/resbuf.h"
#include "rx/rxboiler.h"
#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

namespace plat::io {

namespace {

void setProxyClass(AcDbObject* proxy, const ClassEntry& entry)
{
  if (plat::db::ProxyData* data = plat::db::proxyDataOf(proxy)) {
    data->className = entry.className;
    data->dxfName = entry.dxfName;
    data->appName = entry.appName;
    data->proxyFlags = entry.proxyFlags;
  }
}

}  // namespace

bool knownCode(int code)
{
  if (code < 0 || code > 1071)
    return false;
  // Asked for every group of a file: the answers are worked out once.
  static const std::vector<bool> known = [] {
    std::vector<bool> table(1072);
    for (int c = 0; c < 1072; ++c) {
      const DxfValueType type = dxfValueType(c);
      const ResbufValueKind kind = resbufValueKind(c);
      // A code is known when both tables agree on whether it holds a string and on whether it
      // holds bytes. Other differences, such as an integer in one and a real in the other, do not
      // matter here.
      table[static_cast<std::size_t>(c)] = (type == DxfValueType::String) == (kind == ResbufValueKind::String) &&
                                           (type == DxfValueType::Binary) == (kind == ResbufValueKind::Binary);
    }
    return table;
  }();
  return known[static_cast<std::size_t>(code)];
}

// The tests go from the narrowest reason to the widest. For a Point group, a real that is not
// finite is told first, then \"1.5\" is reported as lacking its y coordinate, and text that is no
// real falls to the general message, which shows at most 40 characters.
std::wstring keptTextFault(int code, std::string_view text)
{
  const wchar_t* expected = L"a value of its kind";
  switch (dxfValueType(code)) {
  case DxfValueType::Int8:
  case DxfValueType::Int16:
  case DxfValueType::Int32:
  case DxfValueType::Int64:
  case DxfValueType::Bool: expected = L"an integer in its range"; break;
  case DxfValueType::Real:
  case DxfValueType::Point: expected = L"a real"; break;
  case DxfValueType::Binary: expected = L"hexadecimal bytes"; break;
  case DxfValueType::ObjectId: expected = L"a handle in range"; break;
  case DxfValueType::String: break;
  }
  // A coordinate that is a real is kept for being not finite, or, where it
  // is, for standing in a point whose other coordinates are not there.
  double coordinate = 0.0;
  const bool real = dxfParseReal(text, coordinate);
  if (real && !std::isfinite(coordinate) &&
      (dxfValueType(code) == DxfValueType::Point || dxfValueType(code) == DxfValueType::Real))
    return L"group " + std::to_wstring(code) + L" holds a coordinate that is not finite (\"" +
           fromUtf8(std::string(text.substr(0, 40))) + L"\")";
  if (real && dxfValueType(code) == DxfValueType::Point)
    return L"group " + std::to_wstring(code) + L" is not followed by its y coordinate";
  const std::string shown = text.size() > 40 ? std::string(text.substr(0, 40)) + "..." : std::string(text);
  return L"group " + std::to_wstring(code) + L" expects " + expected + L", found \"" + fromUtf8(shown) + L"\"";
}

// An integer must parse and also fit the width of its type; for a real the parse alone decides,
// finite or not. Point and ObjectId answer false whatever the text is.
bool keptTextReadsAsItsKind(int code, std::string_view text)
{
  const DxfValueType type = dxfValueType(code);
  switch (type) {
  case DxfValueType::Int8:
  case DxfValueType::Int16:
  case DxfValueType::Int32:
  case DxfValueType::Int64:
  case DxfValueType::Bool: {
    std::int64_t v = 0, kept = 0;
    return dxfParseInteger(text, v) && inWidth(type, v, kept);
  }
  case DxfValueType::Real: {
    double v = 0.0;
    return dxfParseReal(text, v);
  }
  case DxfValueType::Binary: {
    std::vector<std::uint8_t> bytes;
    return dxfParseHex(text, bytes);
  }
  case DxfValueType::String: return true;
  case DxfValueType::Point:
  case DxfValueType::ObjectId: return false;
  }
  return false;
}

// The reason is stored in the proxy as well as listed. A reason that is not empty later makes
// binaryRecordOf file the record's items even where the proxy has none of its own.
void keepRefused(AcDbObject* proxy, const std::wstring& place, const std::wstring& what, const std::wstring& reason)
{
  // One line, in one field of a listing.
  std::wstring said = reason;
  std::replace_if(said.begin(), said.end(), [](wchar_t c) { return c == L'\n' || c == L'\r' || c == L'\t'; }, L' ');
  if (plat::db::ProxyData* data = plat::db::proxyDataOf(proxy))
    data->refused = said;
  keep(place, what + L" was not read: " + said);
}

std::wstring otherKindText(bool entity)
{
  return entity ? L"an object's record stands among the entities" : L"an entity's record stands among the objects";
}

// An empty text means no fault, which is also the answer when the class is not loaded and its kind
// cannot be told. With entity false, a class derived from AcDbEntity gives the text about an
// entity's record among the objects.
std::wstring otherKindFault(const ClassEntry& entry, bool entity)
{
  const AcRxClass* cls = entry.className.empty() ? nullptr : loadedClass(entry.className);
  if (cls == nullptr || cls->isDerivedFrom(AcDbEntity::desc()) == entity)
    return {};
  return otherKindText(entity);
}

void keepOtherKind(AcDbObject* proxy, const ClassEntry& entry, bool entity, const std::wstring& place,
                   const std::wstring& what)
{
  if (const std::wstring fault = otherKindFault(entry, entity); !fault.empty())
    keepRefused(proxy, place, what, fault);
}

// Looks one way: an entity proxy whose loaded class is no entity. An object proxy of an entity
// class answers false.
bool ofObjectClass(AcDbObject* proxy)
{
  const plat::db::ProxyData* data = plat::db::proxyDataOf(proxy);
  const AcRxClass* cls = data == nullptr || data->className.empty() ? nullptr : loadedClass(data->className);
  return cls != nullptr && proxy->isKindOf(AcDbEntity::desc()) && !cls->isDerivedFrom(AcDbEntity::desc());
}

// The pointer leads into the proxy's own data, so a change made through it changes the proxy. Null
// for an object without proxy data.
std::vector<DxfItem>* proxyGroups(AcDbObject* object)
{
  plat::db::ProxyData* data = plat::db::proxyDataOf(object);
  return data != nullptr ? &data->dxfItems : nullptr;
}

std::vector<DxfItem>* proxyCommonTexts(AcDbObject* object)
{
  plat::db::ProxyData* data = plat::db::proxyDataOf(object);
  return data != nullptr ? &data->commonTexts : nullptr;
}

// True in three cases: the proxy has more than the common part and is not kept as groups alone, it
// has items, or it has damaged data.
bool proxyHoldsOwnItems(AcDbObject* object)
{
  const plat::db::ProxyData* data = plat::db::proxyDataOf(object);
  return data != nullptr && ((!data->commonPart && !plat::db::keptAsGroupsAlone(*data)) || !data->items.empty() ||
                             !data->damaged.empty());
}

bool keptWhole(AcDbObject* object)
{
  const plat::db::ProxyData* data = plat::db::proxyDataOf(object);
  return data != nullptr && plat::db::keptAsGroupsAlone(*data);
}

bool filesGroupsAlone(AcDbObject* object)
{
  const plat::db::ProxyData* data = plat::db::proxyDataOf(object);
  return data != nullptr && plat::db::filesGroupsAlone(*data);
}

bool takeExtendedData(AcDbObject* object, const std::vector<DxfItem>& xdata, AcDbDatabase* db)
{
  plat::MemoryDxfFiler groups(AcDb::kFileFiler, db);
  groups.setItems(xdata);
  return plat::readExtendedDataGroups(object, &groups) == Acad::eOk;
}

// False leaves record empty, both where no binary record is wanted and where filing fails. A proxy
// that keeps DXF groups or common texts gets none, even if it was refused or naming is set.
bool binaryRecordOf(AcDbObject* object, AcDbDatabase* db, std::vector<std::uint8_t>& record, bool naming)
{
  record.clear();
  plat::db::ProxyData* data = plat::db::proxyDataOf(object);
  // A record its module refused keeps its items whatever they are, none of
  // its own included, so that a reading with the module refuses it again.
  if (data == nullptr ||
      (data->items.empty() && data->damaged.empty() && data->commonPart && !naming && data->refused.empty()) ||
      !data->dxfItems.empty() || !data->commonTexts.empty())
    return false;
  FileDwgFiler filer(db);
  // Must come before dwgOutFields, since idToWord asks for this setting at each link it files.
  filer.fileForDxf();
  if (object->dwgOutFields(&filer) != Acad::eOk)
    return false;
  record = filer.stream().release();
  return true;
}

bool everyClassRegistered(const std::vector<AcDbObjectId>& ids)
{
  for (const AcDbObjectId& id : ids)
    if (id.objectClass() == nullptr) {
      fail(Acad::eNotApplicable, L"", L"object " + hexOf(id.handle().value()) +
                                          L" cannot be saved: its class is not registered (is its module loaded?)");
      return false;
    }
  return true;
}

// A class without a DXF name gets its class name in capitals, so AcDbThing gives ACDBTHING;
// characters beyond ASCII stay as they are.
std::wstring dxfNameOf(const AcRxClass* cls)
{
  if (cls->dxfName() != nullptr)
    return cls->dxfName();
  std::wstring name;
  for (const wchar_t* c = cls->name(); *c != 0; ++c)
    name += static_cast<wchar_t>(*c < 128 ? std::towupper(*c) : *c);
  return name;
}

// Proxies are asked first, because isA on one would name the proxy class and lose the class the
// record came from.
ClassEntry classEntryOf(const AcDbObject* object)
{
  ClassEntry entry;
  entry.entity = object->isKindOf(AcDbEntity::desc());
  if (const auto* entity = AcDbProxyEntity::cast(object)) {
    entry.className = entity->originalClassName();
    entry.dxfName = entity->originalDxfName();
    entry.appName = entity->applicationDescription();
    entry.proxyFlags = entity->proxyFlags();
    entry.wasProxy = true;
    return entry;
  }
  if (const auto* proxy = AcDbProxyObject::cast(object)) {
    entry.className = proxy->originalClassName();
    entry.dxfName = proxy->originalDxfName();
    entry.appName = proxy->applicationDescription();
    entry.proxyFlags = proxy->proxyFlags();
    entry.wasProxy = true;
    return entry;
  }
  const AcRxClass* cls = object->isA();
  entry.className = cls->name();
  entry.dxfName = dxfNameOf(cls);
  entry.appName = plat::appNameForSave(cls, AcDb::kDHL_CURRENT);
  entry.proxyFlags = cls->proxyFlags();
  return entry;
}

// The proxy classes do not count as loaded, nor does a class outside AcDbObject. Callers take null
// as the sign that a proxy has to hold the record.
AcRxClass* loadedClass(const std::wstring& className)
{
  if (className.empty())
    return nullptr;
  AcRxClass* cls = plat::rxFindClass(className.c_str());
  if (cls == nullptr || !cls->isDerivedFrom(AcDbObject::desc()))
    return nullptr;
  if (cls == AcDbProxyObject::desc() || cls == AcDbProxyEntity::desc())
    return nullptr;
  return cls;
}

namespace {

// The loaded classes of a DXF name, in the class dictionary's order.
std::vector<AcRxClass*> loadedClassesOfDxfName(const std::wstring& dxfName)
{
  std::vector<AcRxClass*> found;
  AcRxDictionary* classes = acrxClassDictionary;
  if (classes == nullptr || dxfName.empty())
    return found;
  std::unique_ptr<AcRxDictionaryIterator> it{classes->newIterator()};
  for (; !it->done(); it->next()) {
    auto* cls = AcRxClass::cast(it->object());
    // A class registered without a DXF name is passed over here, although dxfNameOf would make one
    // up for it from its class name.
    if (cls != nullptr && cls->dxfName() != nullptr && dxfName == cls->dxfName() && loadedClass(cls->name()) != nullptr)
      found.push_back(cls);
  }
  return found;
}

}  // namespace

AcRxClass* standardClassOf(const std::wstring& dxfName)
{
  for (AcRxClass* cls : loadedClassesOfDxfName(dxfName))
    if (std::wstring_view(cls->name()).substr(0, 4) == L"AcDb")
      return cls;
  return nullptr;
}

AcRxClass* loadedClassOfDxfName(const std::wstring& dxfName, bool entity)
{
  // The one of that kind, else the one of the other kind (whose records
  // are then kept as read for where they stand); a name of several
  // classes of a kind tells none.
  AcRxClass* found[2] = {nullptr, nullptr};  // of the other kind, of that kind
  bool several[2] = {false, false};
  for (AcRxClass* cls : loadedClassesOfDxfName(dxfName)) {
    const int ofKind = cls->isDerivedFrom(AcDbEntity::desc()) == entity ? 1 : 0;
    // Must run before found is set, or the first class of a kind would already count as a second.
    several[ofKind] = several[ofKind] || found[ofKind] != nullptr;
    found[ofKind] = cls;
  }
  // Two classes of the wanted kind give null even if exactly one of the other kind exists: the
  // other kind is looked at when the wanted one has no class at all.
  if (found[1] != nullptr)
    return several[1] ? nullptr : found[1];
  return several[0] ? nullptr : found[0];
}

// An empty text means nothing is wrong: the class is loaded, or no standard class has its DXF
// name. Otherwise the text tells why the entry cannot be trusted to that name.
std::wstring unloadedStandardClass(const ClassEntry& entry)
{
  if (!entry.className.empty() && loadedClass(entry.className) != nullptr)
    return std::wstring();
  const AcRxClass* standard = standardClassOf(entry.dxfName);
  if (standard == nullptr)
    return std::wstring();
  // Without a name its records would be read as the first class of that
  // DXF name, whatever they hold.
  if (entry.className.empty())
    return L"a class without a name has the DXF name " + entry.dxfName + L" of " + standard->name();
  return L"class \"" + entry.className + L"\" is not known, but its DXF name " + entry.dxfName + L" is that of " +
         standard->name();
}

// A null cls goes straight to the proxy. Errors other than eNotThatKindOfClass are returned
// without trying one, since a proxy would not cure them.
Acad::ErrorStatus createForReading(AcDbDatabase* db, AcRxClass* cls, const ClassEntry& entry,
                                   const AcDbHandle& handle, AcDbObject*& object)
{
  object = nullptr;
  if (cls != nullptr) {
    Acad::ErrorStatus es = plat::createObjectForReading(db, cls, handle, object);
    if (es != Acad::eNotThatKindOfClass)  // a class without constructor becomes a proxy
      return es;
  }
  AcRxClass* proxyClass = entry.entity ? AcDbProxyEntity::desc() : AcDbProxyObject::desc();
  Acad::ErrorStatus es = plat::createObjectForReading(db, proxyClass, handle, object);
  if (es == Acad::eOk)
    setProxyClass(object, entry);
  return es;
}

// The proxy's kind follows the object itself, not entry.entity. The owner is read first, as the
// object is deleted before it is set on the proxy. If the handover fails, the new proxy is deleted
// and the caller still has the old object.
Acad::ErrorStatus replaceByProxy(AcDbObject*& object, const ClassEntry& entry)
{
  const AcDbObjectId owner = object->ownerId();
  AcDbObject* proxy = nullptr;
  if (object->isKindOf(AcDbEntity::desc()))
    proxy = new AcDbProxyEntity();
  else
    proxy = new AcDbProxyObject();
  setProxyClass(proxy, entry);
  Acad::ErrorStatus es = object->handOverTo(proxy, false, false);
  if (es != Acad::eOk) {
    delete proxy;
    return es;
  }
  delete object;
  object = proxy;
  // From here on an error leaves the caller with the proxy, as the old object is gone.
  if ((es = plat::beginReading(proxy)) != Acad::eOk)
    return es;
  return plat::setOwnerWhileReading(proxy, owner);
}

// For five owners this is (5 + 3) * 4 + 4 = 36 bytes. The colours take one byte an owner, so five
// of them fit in the 12 bytes of the sort's buffer.
std::size_t ownershipCycleRoom(std::size_t count)
{
  // The index and the buffer its sort takes, the colours in the buffer's
  // place.
  return (count + (count + 1) / 2) * sizeof(std::uint32_t) + alignof(std::uint32_t);
}

// Pairs are a handle and its owner's handle, 0 for none. Walks up from each place not yet seen,
// and where a walk meets itself sets that owner to 0 in the caller's array and returns the handle.
// For {1,2}, {2,3}, {3,1} the walk from 1 comes back to 1, so the first pair becomes {1,0} and the
// result is {1}.
std::vector<std::uint64_t> cutOwnershipCycles(std::pair<std::uint64_t, std::uint64_t>* owners, std::size_t count,
                                              ScratchRoom& room)
{
  // Places are four bytes: owners are far fewer than a file's bytes.
  if (count > std::numeric_limits<std::uint32_t>::max())
    throw std::bad_alloc();
  const std::size_t top = room.top();
  // The places of the handles, sorted by handle (files mostly list them in
  // order already); a handle listed twice finds its first place. Owners
  // given in handle order are their own index.
  const auto byHandle = [](const auto& a, const auto& b) { return a.first < b.first; };
  const bool inOrder = std::is_sorted(owners, owners + count, byHandle);
  std::uint32_t* index = nullptr;
  std::size_t indexEnd = top;
  room.makeRoom(ownershipCycleRoom(count));
  if (!inOrder) {
    index = room.take<std::uint32_t>(count);
    // Rewinding to this mark gives back the sort's buffer but keeps the index, which find still
    // reads.
    indexEnd = room.top();
    for (std::size_t i = 0; i < count; ++i)
      index[i] = static_cast<std::uint32_t>(i);
    sortRuns(index, index + count, room.take<std::uint32_t>((count + 1) / 2),
             [owners](std::uint32_t a, std::uint32_t b) {
               return owners[a].first < owners[b].first || (owners[a].first == owners[b].first && a < b);
             });
  }
  // The place of handle, count for none. Most objects name one of a few
  // owners: the last found is kept.
  const std::size_t none = count;
  std::uint64_t lastHandle = 0;
  std::size_t lastPlace = none;
  const auto find = [&](std::uint64_t handle) {
    // The test against none keeps the starting lastHandle of 0 from passing for a real find.
    // Handles not found are not remembered.
    if (lastPlace != none && lastHandle == handle)
      return lastPlace;
    std::size_t place = none;
    if (inOrder) {
      const auto it = std::lower_bound(owners, owners + count, std::make_pair(handle, std::uint64_t(0)), byHandle);
      if (it != owners + count && it->first == handle)
        place = static_cast<std::size_t>(it - owners);
    } else {
      const auto it = std::lower_bound(index, index + count, handle,
                                       [owners](std::uint32_t at, std::uint64_t h) { return owners[at].first < h; });
      if (it != index + count && owners[*it].first == handle)
        place = *it;
    }
    if (place != none) {
      lastHandle = handle;
      lastPlace = place;
    }
    return place;
  };
  // On the pages the sort's buffer took.
  room.rewind(indexEnd);
  char* const colour = room.take<char>(count);  // 0 unseen, 1 on the walk, 2 done
  std::fill(colour, colour + count, 0);
  std::vector<std::uint64_t> cut;
  std::vector<std::size_t> walk;
  for (std::size_t start = 0; start < count; ++start) {
    if (colour[start] != 0)
      continue;
    walk.clear();
    std::size_t at = start;
    for (;;) {
      // Coloured before its owner is looked up, so an object that owns itself is found as a cycle
      // of one.
      colour[at] = 1;
      walk.push_back(at);
      // An owner that is not in the list ends the walk just as no owner does, and is left as it
      // stands.
      const std::size_t next = owners[at].second == 0 ? none : find(owners[at].second);
      if (next == none)
        break;
      if (colour[next] == 1) {
        owners[next].second = 0;
        cut.push_back(owners[next].first);
        break;
      }
      // This owner was walked before and any cycle above it is already cut, so nothing further up
      // needs a look.
      if (colour[next] == 2)
        break;
      at = next;
    }
    // Done is set after the walk has ended; set on the way, it would make a cycle look like a
    // place walked earlier, and the cycle would stay.
    for (std::size_t i : walk)
      colour[i] = 2;
  }
  room.rewind(top);
  return cut;
}

std::vector<std::uint64_t> cutOwnershipCycles(std::vector<std::pair<std::uint64_t, std::uint64_t>>& owners)
{
  ScratchRoom room(ScratchRoom::Source::Heap);
  return cutOwnershipCycles(owners.data(), owners.size(), room);
}

}  // namespace plat::io
