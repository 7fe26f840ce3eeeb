/*
 * Carries the records of objects and entities of foreign classes so that they can be written back
 * much as they were read. A DWG record is split into tagged items and a DXF record into groups,
 * both held in the ProxyData of the proxy, beside the common part that the base class reads. The
 * common part may lie behind some items of the class's own, or may not read at all, in which case
 * the record is kept whole and commonPart is false. Reading sets commonPart, leading and the
 * lists, and writing depends on them to restore the order. The object and entity classes share
 * these functions and differ mainly in the base class they call.
 */
#include "db/dbproxy.h"
#include "partread.h"

#include "db/dblinks.h"
#include "db/dbplat.h"

#include "acstring.h"
#include "filer/dxffiler.h"
#include "filer/memorydxffiler.h"
#include "filer/memorydwgfiler.h"
#include "ge/gepnt2d.h"
#include "ge/gescl3d.h"
#include "ge/gevec2d.h"
#include "gi/proxygraphics.h"
#include "objectstate.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <cstring>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbProxyObject)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbProxyEntity)

namespace plat::db {

namespace {

using plat::ItemTag;

// The tags whose stored word is a handle: the plain one and the four kinds of reference.
bool isHandleTag(ItemTag tag)
{
  return tag == ItemTag::Handle || tag == ItemTag::HardOwnershipId || tag == ItemTag::SoftOwnershipId ||
         tag == ItemTag::HardPointerId || tag == ItemTag::SoftPointerId;
}

// A drawing file's handle that no drawing holds: its reader refuses the
// record, which a proxy keeps as read, the handle as its word. False,
// nothing read, for any other item.
bool readFarHandle(AcDbDwgFiler* filer, plat::ItemStream& stream, ItemTag tag, ProxyItem& item)
{
  if (filer->filerType() != AcDb::kFileFiler || !isHandleTag(tag))
    return false;
  // getWord moves the stream, so the place is noted first. When the word is an ordinary handle or
  // does not read, the stream goes back here and readItem reads the same item through the filer.
  const std::size_t at = stream.position();
  const std::size_t byte = stream.byteOffset(at);
  std::uint64_t word = 0;
  if (stream.getWord(tag, word) == plat::ItemError::None && word >= plat::kHandleLimit) {
    item.word = word;
    return true;
  }
  stream.resume(at, byte);
  return false;
}

// And files it back as it was read.
bool writeFarHandle(AcDbDwgFiler* filer, const ProxyItem& item)
{
  // A filer without an item stream cannot take a raw word; false then sends writeItem on to the
  // typed call for the tag.
  auto* memory = dynamic_cast<plat::MemoryDwgFiler*>(filer);
  if (memory == nullptr || filer->filerType() != AcDb::kFileFiler || !isHandleTag(item.tag) ||
      item.word < plat::kHandleLimit)
    return false;
  memory->stream().putWord(item.tag, item.word);
  return true;
}

// Reads one item by the call that fits its tag, into the field of ProxyItem that suits it: word,
// reals, text, bytes or id. The tag has to match the item next in the stream. It is stored with
// the value, because writeItem has nothing else to choose its call by.
Acad::ErrorStatus readItem(AcDbDwgFiler* filer, plat::ItemStream& stream, ItemTag tag, ProxyItem& item)
{
  item.tag = tag;
  if (readFarHandle(filer, stream, tag, item))
    return Acad::eOk;
  switch (tag) {
  case ItemTag::Int8: {
    Adesk::Int8 v = 0;
    Acad::ErrorStatus es = filer->readInt8(&v);
    // Goes through the unsigned type of the same width, so the sign does not spread over the
    // 64-bit word: -1 is kept as 255, and the cast in writeItem turns it back into -1. Int16,
    // Int32 and Boolean follow the same rule.
    item.word = static_cast<std::uint8_t>(v);
    return es;
  }
  case ItemTag::UInt8: {
    Adesk::UInt8 v = 0;
    Acad::ErrorStatus es = filer->readUInt8(&v);
    item.word = v;
    return es;
  }
  case ItemTag::Int16: {
    Adesk::Int16 v = 0;
    Acad::ErrorStatus es = filer->readInt16(&v);
    item.word = static_cast<std::uint16_t>(v);
    return es;
  }
  case ItemTag::UInt16: {
    Adesk::UInt16 v = 0;
    Acad::ErrorStatus es = filer->readUInt16(&v);
    item.word = v;
    return es;
  }
  case ItemTag::Int32: {
    Adesk::Int32 v = 0;
    Acad::ErrorStatus es = filer->readInt32(&v);
    item.word = static_cast<std::uint32_t>(v);
    return es;
  }
  case ItemTag::UInt32: {
    Adesk::UInt32 v = 0;
    Acad::ErrorStatus es = filer->readUInt32(&v);
    item.word = v;
    return es;
  }
  case ItemTag::Int64: {
    Adesk::Int64 v = 0;
    Acad::ErrorStatus es = filer->readInt64(&v);
    item.word = static_cast<std::uint64_t>(v);
    return es;
  }
  case ItemTag::UInt64: return filer->readUInt64(&item.word);
  case ItemTag::Bool: {
    bool v = false;
    Acad::ErrorStatus es = filer->readBool(&v);
    item.word = v ? 1 : 0;
    return es;
  }
  case ItemTag::Boolean: {
    Adesk::Boolean v = 0;
    Acad::ErrorStatus es = filer->readBoolean(&v);
    item.word = static_cast<std::uint32_t>(v);
    return es;
  }
  case ItemTag::Double: return filer->readDouble(&item.reals[0]);
  case ItemTag::Point2d:
  case ItemTag::Vector2d:
  case ItemTag::Point3d:
  case ItemTag::Vector3d:
  case ItemTag::Scale3d: {
    const int n = (tag == ItemTag::Point2d || tag == ItemTag::Vector2d) ? 2 : 3;
    // Read straight from the stream, since one call serves all five types, which differ here only
    // in their tag and in having two or three numbers.
    return stream.getReals(tag, item.reals, n) == plat::ItemError::None ? Acad::eOk : Acad::eDwgObjectImproperlyRead;
  }
  case ItemTag::String: {
    AcString text;
    Acad::ErrorStatus es = filer->readString(text);
    item.text = text.kwszPtr();
    return es;
  }
  case ItemTag::Bytes: {
    std::size_t size = 0;
    // readBytes fills a buffer that the caller provides, so the size has to be looked up before
    // the item is read.
    if (!stream.peekCount(size))
      return Acad::eDwgObjectImproperlyRead;
    item.bytes.resize(size);
    return filer->readBytes(item.bytes.data(), size);
  }
  case ItemTag::BChunk: {
    ads_binary chunk{0, nullptr};
    Acad::ErrorStatus es = filer->readBChunk(&chunk);
    // The bytes are copied out before the buffer is released, and the release happens whether or
    // not the read succeeded. An empty chunk leaves item.bytes empty.
    if (es == Acad::eOk && chunk.clen > 0)
      item.bytes.assign(chunk.buf, chunk.buf + chunk.clen);
    acdbFree(chunk.buf);
    return es;
  }
  case ItemTag::Handle: {
    AcDbHandle handle;
    Acad::ErrorStatus es = filer->readAcDbHandle(&handle);
    item.word = handle.value();
    return es;
  }
  case ItemTag::HardOwnershipId: {
    AcDbHardOwnershipId id;
    Acad::ErrorStatus es = filer->readHardOwnershipId(&id);
    // Stored as a plain id. The kind of reference, hard or soft, owner or pointer, survives only
    // in the tag.
    item.id = id;
    return es;
  }
  case ItemTag::SoftOwnershipId: {
    AcDbSoftOwnershipId id;
    Acad::ErrorStatus es = filer->readSoftOwnershipId(&id);
    item.id = id;
    return es;
  }
  case ItemTag::HardPointerId: {
    AcDbHardPointerId id;
    Acad::ErrorStatus es = filer->readHardPointerId(&id);
    item.id = id;
    return es;
  }
  case ItemTag::SoftPointerId: {
    AcDbSoftPointerId id;
    Acad::ErrorStatus es = filer->readSoftPointerId(&id);
    item.id = id;
    return es;
  }
  case ItemTag::Address: {
    void* address = nullptr;
    Acad::ErrorStatus es = filer->readAddress(&address);
    item.word = reinterpret_cast<std::uintptr_t>(address);
    return es;
  }
  }
  // A tag with no case above ends here, and readRecord gives up the record with this error.
  return Acad::eDwgObjectImproperlyRead;
}

// The counterpart of readItem: a tag added to one needs its case in the other. Nothing is
// returned, because errors stay in the filer's status, which the callers look at after a run of
// items.
void writeItem(AcDbDwgFiler* filer, const ProxyItem& item)
{
  if (writeFarHandle(filer, item))
    return;
  switch (item.tag) {
  case ItemTag::Int8: filer->writeInt8(static_cast<Adesk::Int8>(item.word)); break;
  case ItemTag::UInt8: filer->writeUInt8(static_cast<Adesk::UInt8>(item.word)); break;
  case ItemTag::Int16: filer->writeInt16(static_cast<Adesk::Int16>(item.word)); break;
  case ItemTag::UInt16: filer->writeUInt16(static_cast<Adesk::UInt16>(item.word)); break;
  case ItemTag::Int32: filer->writeInt32(static_cast<Adesk::Int32>(item.word)); break;
  case ItemTag::UInt32: filer->writeUInt32(static_cast<Adesk::UInt32>(item.word)); break;
  case ItemTag::Int64: filer->writeInt64(static_cast<Adesk::Int64>(item.word)); break;
  case ItemTag::UInt64: filer->writeUInt64(item.word); break;
  case ItemTag::Bool: filer->writeBool(item.word != 0); break;
  case ItemTag::Boolean: filer->writeBoolean(static_cast<Adesk::Boolean>(item.word)); break;
  case ItemTag::Double: filer->writeDouble(item.reals[0]); break;
  case ItemTag::Point2d: filer->writePoint2d(AcGePoint2d(item.reals[0], item.reals[1])); break;
  case ItemTag::Vector2d: filer->writeVector2d(AcGeVector2d(item.reals[0], item.reals[1])); break;
  case ItemTag::Point3d: filer->writePoint3d(AcGePoint3d(item.reals[0], item.reals[1], item.reals[2])); break;
  case ItemTag::Vector3d: filer->writeVector3d(AcGeVector3d(item.reals[0], item.reals[1], item.reals[2])); break;
  case ItemTag::Scale3d: filer->writeScale3d(AcGeScale3d(item.reals[0], item.reals[1], item.reals[2])); break;
  case ItemTag::String: filer->writeString(item.text.c_str()); break;
  case ItemTag::Bytes: filer->writeBytes(item.bytes.data(), item.bytes.size()); break;
  case ItemTag::BChunk: {
    // The length fits a short because it came from a chunk's clen. The cast drops const only
    // because ads_binary has no const buffer.
    ads_binary chunk{static_cast<short>(item.bytes.size()),
                     const_cast<char*>(reinterpret_cast<const char*>(item.bytes.data()))};
    filer->writeBChunk(chunk);
    break;
  }
  case ItemTag::Handle: filer->writeAcDbHandle(AcDbHandle(item.word)); break;
  case ItemTag::HardOwnershipId: filer->writeHardOwnershipId(item.id); break;
  case ItemTag::SoftOwnershipId: filer->writeSoftOwnershipId(item.id); break;
  case ItemTag::HardPointerId: filer->writeHardPointerId(item.id); break;
  case ItemTag::SoftPointerId: filer->writeSoftPointerId(item.id); break;
  case ItemTag::Address: filer->writeAddress(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.word))); break;
  }
}

// A drawing file's record carries only the items; every other filer also
// carries the class and the item count.
bool carriesClass(AcDbDwgFiler* filer)
{
  return filer->filerType() != AcDb::kFileFiler;
}

// The count of leading items those filers carry for a record without the
// common part.
constexpr Adesk::Int32 kWithoutCommonPart = -1;

// Reads from the filer's present place to the end of the record. It needs a memory filer, because
// each item's tag is peeked before the item is read. The items and damaged bytes in data are
// replaced only when all has been read, but the class names and flags are set as soon as the
// header is accepted.
Acad::ErrorStatus readRecord(ProxyData& data, AcDbDwgFiler* filer)
{
  std::vector<ProxyItem> items;
  auto* memory = dynamic_cast<plat::MemoryDwgFiler*>(filer);
  if (memory == nullptr)
    return Acad::eNotApplicable;
  plat::ItemStream& stream = memory->stream();
  // -1 means that no count is known, as in a file, where items are read until no tag can be
  // peeked. A count of 0 read from the header is a real count and reads none.
  Adesk::Int32 count = -1;
  Adesk::Int32 leading = 0;
  if (carriesClass(filer)) {
    AcString className, dxfName, appName;
    Adesk::Int32 flags = 0;
    filer->readString(className);
    filer->readString(dxfName);
    filer->readString(appName);
    filer->readInt32(&flags);
    filer->readInt32(&count);
    filer->readInt32(&leading);
    // One look at the status covers all the header reads. With a count of 5, leading may be -1 for
    // no common part, or 0 to 5 for the items that stood before it; 6 would point past the items.
    if (filer->filerStatus() != Acad::eOk || count < 0 || leading < kWithoutCommonPart || leading > count)
      return Acad::eDwgObjectImproperlyRead;
    data.className = className.kwszPtr();
    data.dxfName = dxfName.kwszPtr();
    data.appName = appName.kwszPtr();
    data.proxyFlags = flags;
  }
  plat::ItemTag tag;
  while ((count < 0 || static_cast<Adesk::Int32>(items.size()) < count) && stream.peekTag(tag)) {
    ProxyItem item;
    Acad::ErrorStatus es = readItem(filer, stream, tag, item);
    if (es != Acad::eOk)
      return es;
    items.push_back(std::move(item));
  }
  // The stream ran out before the promised number of items.
  if (count >= 0 && static_cast<Adesk::Int32>(items.size()) != count)
    return Acad::eDwgObjectImproperlyRead;
  // A file's record keeps the bytes after its last sound item as they are;
  // the other filers carry them as one item after the counted ones.
  std::vector<std::uint8_t> damaged;
  if (carriesClass(filer)) {
    ProxyItem rest;
    // Read even when it is empty, since writeRecord files this item for these filers without
    // exception; left unread, it would stand in the way of what follows.
    if (readItem(filer, stream, ItemTag::Bytes, rest) != Acad::eOk)
      return Acad::eDwgObjectImproperlyRead;
    damaged = std::move(rest.bytes);
  } else if (stream.byteOffsetOfPosition() < stream.size()) {
    damaged.assign(stream.data() + stream.byteOffsetOfPosition(), stream.data() + stream.size());
  }
  data.items = std::move(items);
  data.damaged = std::move(damaged);
  // For a file's record these two are set by readWithLeadingItems, which knows where the common
  // part was found.
  if (carriesClass(filer)) {
    data.commonPart = leading != kWithoutCommonPart;
    // Without a common part the whole record counts as leading, the same state a file's record is
    // left in by readWithLeadingItems.
    data.leading = data.commonPart ? static_cast<std::size_t>(leading) : data.items.size();
  }
  return Acad::eOk;
}

// Writes in the order readRecord reads: names, flags, item count, leading count, items, damaged
// bytes. For a file only the items and damaged bytes go out.
Acad::ErrorStatus writeRecord(const ProxyData& data, AcDbDwgFiler* filer)
{
  if (carriesClass(filer)) {
    filer->writeString(data.className.c_str());
    filer->writeString(data.dxfName.c_str());
    filer->writeString(data.appName.c_str());
    filer->writeInt32(data.proxyFlags);
    filer->writeInt32(static_cast<Adesk::Int32>(data.items.size()));
    // These filers carry the leading items after the common part.
    filer->writeInt32(data.commonPart ? static_cast<Adesk::Int32>(data.leading) : kWithoutCommonPart);
  }
  // In a file the leading items have already gone out ahead of the common part, so with 2 leading
  // items of 5 the loop writes the last three. The other filers get all five here.
  for (std::size_t i = carriesClass(filer) ? 0 : data.leading; i < data.items.size(); ++i)
    writeItem(filer, data.items[i]);
  // The damaged bytes go last: as a counted item where the class is carried, raw at the end of a
  // file's stream. A filer that can do neither fails only if there are such bytes, rather than
  // losing them silently.
  if (carriesClass(filer))
    filer->writeBytes(data.damaged.data(), data.damaged.size());
  else if (auto* memory = dynamic_cast<plat::MemoryDwgFiler*>(filer))
    memory->stream().putDamaged(data.damaged.data(), data.damaged.size());
  else if (!data.damaged.empty())
    return Acad::eNotApplicable;
  return filer->filerStatus();
}

// Forgets what the attempts to read the common part from a record that
// holds none left in the object.
void forgetCommonPart(AcDbObject* object)
{
  AcDbObject::State& st = stateOf(object);
  // A failed attempt may have taken the class's own items for extended data, reactors or an
  // extension dictionary. With no rare state there is nothing of the kind to remove.
  if (!st.hasRare)
    return;
  st.more().xdata.clear();
  st.more().persistentReactors.clear();
  st.more().extDict = AcDbObjectId();
  st.trimRare();
}

// A drawing file's record of a class that files items of its own before
// the common part: the items before the first place the common part can be
// read from are kept in front of the rest. readBase reads the common part.
template <class ReadBase>
Acad::ErrorStatus readWithLeadingItems(ProxyData& data, AcDbObject* object, AcDbDwgFiler* filer, ReadBase readBase)
{
  auto* memory = dynamic_cast<plat::MemoryDwgFiler*>(filer);
  // Trying again needs a stream that can go back, so without one the common part gets a single
  // attempt.
  if (memory == nullptr) {
    const Acad::ErrorStatus es = readBase();
    return es == Acad::eOk ? readRecord(data, filer) : es;
  }
  plat::ItemStream& stream = memory->stream();
  // item and byte describe one place in the stream, so they are always noted and restored as a
  // pair.
  std::size_t item = stream.position();
  std::size_t byte = stream.byteOffset(item);
  Acad::ErrorStatus es = readBase();
  // An attempt counts as successful only when both readBase and the filer's status say so.
  if (es == Acad::eOk)
    es = filer->filerStatus();
  // Only a file's record is searched. The other filers have the common part in front and a header
  // that tells how many items led, so a failure there is final.
  if (es == Acad::eOk || carriesClass(filer)) {
    if (es == Acad::eOk && !carriesClass(filer)) {
      data.leading = 0;
      data.commonPart = true;
    }
    return es == Acad::eOk ? readRecord(data, filer) : es;
  }
  // The common part was not where it is filed first: try it one item later
  // each time, the items passed over kept.
  const Acad::ErrorStatus first = es;
  const std::size_t startItem = item;
  const std::size_t startByte = byte;
  std::vector<ProxyItem> leading;
  plat::ItemTag tag;
  // Each round returns to the place last tried, reads the item there as one passed over, and tries
  // the common part behind it. If two items lead, the attempts at items 0 and 1 fail and the one
  // at 2 succeeds, with items 0 and 1 in leading. The search ends when no further item can be
  // read.
  for (;;) {
    // The failed attempt left the stream further on and the filer in error. Both are undone, or
    // the next read would start in the wrong place or with the old error.
    stream.resume(item, byte);
    filer->resetFilerStatus();
    ProxyItem passed;
    if (!stream.peekTag(tag) || readItem(filer, stream, tag, passed) != Acad::eOk ||
        filer->filerStatus() != Acad::eOk)
      break;
    leading.push_back(std::move(passed));
    // Noted before readBase moves the stream, because the next round has to come back to this
    // place.
    item = stream.position();
    byte = stream.byteOffset(item);
    es = readBase();
    if (es == Acad::eOk)
      es = filer->filerStatus();
    if (es != Acad::eOk)
      continue;
    // Once the common part has been read, an error in the rest is returned and the search does not
    // go on.
    if ((es = readRecord(data, filer)) != Acad::eOk)
      return es;
    // readRecord stored only what follows the common part. With the passed items put in front,
    // data.items is in file order and leading marks where the common part belongs.
    data.items.insert(data.items.begin(), std::make_move_iterator(leading.begin()),
                      std::make_move_iterator(leading.end()));
    // Moving the elements out does not change the length of the vector, so the size is still the
    // number passed over.
    data.leading = leading.size();
    data.commonPart = true;
    return Acad::eOk;
  }
  // No place of the record holds the common part: the record is the
  // class's own fields alone, kept whole, the bytes after its last sound
  // item as they are (readRecord); the object's common part stays as made.
  forgetCommonPart(object);
  // Back to the start of the record, not to the last place tried, so that the items passed over
  // are read again into data.items.
  stream.resume(startItem, startByte);
  filer->resetFilerStatus();
  if (readRecord(data, filer) == Acad::eOk && filer->filerStatus() == Acad::eOk) {
    // With every item leading, writeWithLeadingItems writes them all, skips the common part, and
    // leaves only the damaged bytes to writeRecord.
    data.leading = data.items.size();
    data.commonPart = false;
    return Acad::eOk;
  }
  // Reading the record whole failed too. The partial result is dropped, and the caller gets the
  // error of the first attempt, made where the common part is normally filed.
  data.items.clear();
  data.damaged.clear();
  filer->resetFilerStatus();
  return first;
}

// Writes a proxy's record: its leading items, the common part (writeBase)
// and the rest.
template <class WriteBase>
Acad::ErrorStatus writeWithLeadingItems(const ProxyData& data, AcDbDwgFiler* filer, WriteBase writeBase)
{
  // For the other filers writeRecord sends the leading items, after the common part.
  if (!carriesClass(filer))
    for (std::size_t i = 0; i < data.leading && i < data.items.size(); ++i)
      writeItem(filer, data.items[i]);
  Acad::ErrorStatus es = filer->filerStatus();
  // A record read without the common part goes back to a file without it.
  if (es == Acad::eOk && (data.commonPart || carriesClass(filer)))
    es = writeBase();
  return es == Acad::eOk ? writeRecord(data, filer) : es;
}

// The DXF groups of the record after the base classes', up to the end of
// the object or its extended data (through it, withExtendedData), as the
// file held them.
Acad::ErrorStatus readGroups(ProxyData& data, AcDbDxfFiler* filer, bool withExtendedData = false)
{
  auto* memory = dynamic_cast<plat::MemoryDxfFiler*>(filer);
  if (memory == nullptr)
    return Acad::eNotApplicable;
  std::vector<plat::DxfItem> groups;
  while (!filer->atEndOfObject() && (withExtendedData || !filer->atExtendedData())) {
    // Noted before the read, which moves past the group. The group is then copied from the filer's
    // own list as it stands there, and the resbuf serves only to step forward.
    const std::size_t at = memory->position();
    resbuf rb;
    if (filer->readResBuf(&rb) != Acad::eOk)
      break;
    groups.push_back(memory->items()[at]);
  }
  data.dxfItems = std::move(groups);
  return Acad::eOk;
}

// Where reading stands, as a number of groups. The 0 for a filer not in memory does no harm, since
// noteCommonTexts and keepGroupsWhole do nothing with such a filer.
std::size_t filerPosition(AcDbDxfFiler* filer)
{
  auto* memory = dynamic_cast<plat::MemoryDxfFiler*>(filer);
  return memory != nullptr ? memory->position() : 0;
}

// The same for writing: how many groups the filer holds so far, from which restoreCommonTexts
// starts.
std::size_t filerCount(AcDbDxfFiler* filer)
{
  auto* memory = dynamic_cast<plat::MemoryDxfFiler*>(filer);
  return memory != nullptr ? memory->count() : 0;
}

// The groups of the graphics: their byte count and their chunks.
bool isGraphicsGroup(int code)
{
  return code == 92 || code == 160 || code == 310;
}

// The groups of the common part, read from `from` on, that a reading kept
// as their texts. Graphics of which a group was kept so are no graphics:
// all their groups are kept as read instead, in their order, so that the
// chunks around such a text are saved with it.
void noteCommonTexts(ProxyData& data, AcDbDxfFiler* filer, std::size_t from)
{
  auto* memory = dynamic_cast<plat::MemoryDxfFiler*>(filer);
  if (memory == nullptr)
    return;
  // Emptied first, so that a second reading of the same object does not add to the texts of the
  // one before.
  data.commonTexts.clear();
  const std::vector<plat::DxfItem>& items = memory->items();
  // Both ends are held within the list and from is held to the upper end, so the range searched is
  // never reversed.
  const std::size_t to = std::min(memory->position(), items.size());
  const bool graphicsKept = std::any_of(items.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                                        items.begin() + static_cast<std::ptrdiff_t>(to), [](const plat::DxfItem& item) {
                                          return isGraphicsGroup(item.code) && plat::MemoryDxfFiler::keptAsText(item);
                                        });
  // With the bytes gone, subWorldDraw has nothing to draw from an incomplete set of chunks.
  if (graphicsKept)
    data.graphics.clear();
  // If a byte count and two chunks were read and only the second chunk was kept as a text, all
  // three groups are noted, in their order.
  for (std::size_t i = from; i < to; ++i)
    if (plat::MemoryDxfFiler::keptAsText(items[i]) || (graphicsKept && isGraphicsGroup(items[i].code)))
      data.commonTexts.push_back(items[i]);
}

// Puts the texts kept in place of the first group of each one's code that
// the common part wrote from `from` on (after them where it wrote none),
// one outside a list in braces (group 102) before one inside: the owner's
// group 330, not a persistent reactor's, takes a 330 text, the reactors
// having been read as they stand.
void restoreCommonTexts(const ProxyData& data, AcDbDxfFiler* filer, std::size_t from)
{
  auto* memory = dynamic_cast<plat::MemoryDxfFiler*>(filer);
  if (memory == nullptr || data.commonTexts.empty())
    return;
  // Only the groups the common part wrote take a text: those put after
  // them keep their order, each text after the one before.
  const std::size_t written = memory->count();
  // One mark for each group written since from, so that two texts of the same code replace two
  // different groups and not the same one twice.
  std::vector<bool> taken(written > from ? written - from : 0, false);
  std::vector<bool> braced(taken.size(), false);
  {
    const std::vector<plat::DxfItem>& items = memory->items();
    // A 102 string that begins with a brace opens a list, and any other 102 string ends it. The
    // opening group counts as inside, the closing one as outside.
    bool inside = false;
    for (std::size_t i = from; i < written; ++i) {
      if (items[i].code == 102 && items[i].value.type == plat::DxfValueType::String)
        inside = !items[i].value.string.empty() && items[i].value.string.front() == L'{';
      braced[i - from] = inside;
    }
  }
  for (const plat::DxfItem& text : data.commonTexts) {
    std::vector<plat::DxfItem>& items = memory->storage();
    // Gives the first group with the text's code that is still free and on the wanted side of the
    // braces, or written if there is none.
    const auto slot = [&](bool inBraces) {
      std::size_t i = from;
      while (i < written && (items[i].code != text.code || taken[i - from] || braced[i - from] != inBraces))
        ++i;
      return i;
    };
    // If the common part wrote a reactor's 330 in braces and then the owner's 330, a kept 330 text
    // replaces the owner's, although it comes second. A group inside braces is used only when none
    // outside is left.
    std::size_t i = slot(false);
    if (i >= written)
      i = slot(true);
    if (i < written) {
      items[i] = text;
      taken[i - from] = true;
    } else {
      memory->writeDxfItem(text);
    }
  }
}

// A DXF record whose common part does not read, read from `from` on: kept
// whole, every group as read (its extended data too, withExtendedData),
// what the attempt left in the object forgotten. Not where the reading is
// out of room.
Acad::ErrorStatus keepGroupsWhole(ProxyData& data, AcDbObject* object, AcDbDxfFiler* filer, std::size_t from,
                                  bool withExtendedData = false)
{
  auto* memory = dynamic_cast<plat::MemoryDxfFiler*>(filer);
  if (memory == nullptr || memory->outOfRoom())
    return Acad::eNotApplicable;
  forgetCommonPart(object);
  // Brings the filer back to from by starting over and stepping across the groups before it: with
  // from at 3, groups 0 to 2 are read and dropped, and readGroups begins at the fourth.
  memory->rewindFiler();
  for (std::size_t i = 0; i < from; ++i) {
    resbuf rb;
    if (memory->readResBuf(&rb) != Acad::eOk)
      return memory->filerStatus();
  }
  // The texts and graphics set aside earlier are among the groups about to be read, so keeping
  // them as well would hold them twice.
  data.commonTexts.clear();
  data.graphics.clear();
  Acad::ErrorStatus es = readGroups(data, filer, withExtendedData);
  if (es == Acad::eOk)
    es = filer->filerStatus();
  // Only when the groups are safely in dxfItems are the DWG items cleared, so that the record is
  // held in one form alone.
  if (es == Acad::eOk) {
    data.commonPart = false;
    data.items.clear();
    data.damaged.clear();
    data.leading = 0;
  }
  return es;
}

// The groups of a record kept whole: its owner group names the owner the
// object has now.
Acad::ErrorStatus writeGroupsWhole(const ProxyData& data, AcDbDxfFiler* filer, AcDbObjectId owner)
{
  auto* memory = dynamic_cast<plat::MemoryDxfFiler*>(filer);
  if (memory == nullptr)
    return Acad::eNotApplicable;
  // The object may have changed owner since it was read, so the old id is not written back. If
  // there is no owner group the index equals the size, no group matches it, and all go out as they
  // were.
  const std::size_t ownerAt = ownerGroupAt(data.dxfItems.data(), data.dxfItems.size());
  for (std::size_t i = 0; i < data.dxfItems.size(); ++i)
    memory->writeDxfItem(i == ownerAt ? plat::DxfItem{data.dxfItems[i].code, plat::DxfValue::ofId(owner)}
                                      : data.dxfItems[i]);
  return filer->filerStatus();
}

Acad::ErrorStatus writeGroups(const ProxyData& data, AcDbDxfFiler* filer)
{
  auto* memory = dynamic_cast<plat::MemoryDxfFiler*>(filer);
  // Without a memory filer there is no way to write the groups, which is an error only if there
  // are some.
  if (memory == nullptr)
    return data.dxfItems.empty() ? filer->filerStatus() : Acad::eNotApplicable;
  for (const plat::DxfItem& item : data.dxfItems)
    memory->writeDxfItem(item);
  return filer->filerStatus();
}

}  // namespace

// Gives the place of the first 330 id outside a 102 list, or count if there is none. For an
// opening 102, a 330, a closing 102 and another 330 the answer is 3, since the earlier 330 belongs
// to the list. A 330 kept as a text is passed over, because its value is not an id.
std::size_t ownerGroupAt(const plat::DxfItem* items, std::size_t count)
{
  bool inside = false;
  for (std::size_t i = 0; i < count; ++i) {
    const plat::DxfItem& item = items[i];
    if (item.code == 102 && item.value.type == plat::DxfValueType::String)
      inside = !item.value.string.empty() && item.value.string.front() == L'{';
    else if (!inside && item.code == 330 && item.value.type == plat::DxfValueType::ObjectId)
      return i;
  }
  return count;
}

// Has to follow dxfInFields on the same filer, because it returns to the place noted there in
// dxfFrom. This time the extended data is kept among the groups.
Acad::ErrorStatus keepWithExtendedData(AcDbObject* object, AcDbDxfFiler* filer)
{
  ProxyData* data = proxyDataOf(object);
  if (data == nullptr)
    return Acad::eNotApplicable;
  const Acad::ErrorStatus es = keepGroupsWhole(*data, object, filer, data->dxfFrom, true);
  if (es == Acad::eOk) {
    // The links of the earlier reading are dropped before new ones are taken, so that they do not
    // remain beside those of the record now kept.
    plat::forgetKeptRecordLinks(object);
    plat::takeProxyLinks(object);
    plat::takeKeptRecordLinks(object);
  }
  return es;
}

// The data stays the property of the proxy, so the pointer must not outlive it. Null means that
// the object is no proxy.
ProxyData* proxyDataOf(AcDbObject* object)
{
  if (auto* entity = AcDbProxyEntity::cast(object))
    return &entity->proxyData();
  if (auto* proxy = AcDbProxyObject::cast(object))
    return &proxy->proxyData();
  return nullptr;
}

}  // namespace plat::db

// Proxy objects.

AcDbProxyObject::AcDbProxyObject() : mData(std::make_unique<plat::db::ProxyData>()) {}
AcDbProxyObject::~AcDbProxyObject() = default;

int AcDbProxyObject::proxyFlags() const { return mData->proxyFlags; }
// Each name is the string's own buffer, which lasts only until the record is read again or the
// proxy is destroyed.
const ACHAR* AcDbProxyObject::originalClassName() const { return mData->className.c_str(); }
const ACHAR* AcDbProxyObject::originalDxfName() const { return mData->dxfName.c_str(); }
const ACHAR* AcDbProxyObject::applicationDescription() const { return mData->appName.c_str(); }

// Adds to ids without emptying it, in the order of the items and with repeats. Only DWG items are
// looked at. A handle kept by readFarHandle is not listed, since it was stored as a word and its
// id is null.
Acad::ErrorStatus AcDbProxyObject::getReferenceObjectIds(AcArray<AcDbObjectId>& ids) const
{
  for (const plat::db::ProxyItem& item : mData->items)
    if (!item.id.isNull())
      ids.append(item.id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbProxyObject::subErase(Adesk::Boolean erasing)
{
  // The erasing argument is not consulted, so unerasing needs the same permission as erasing.
  if ((mData->proxyFlags & kEraseAllowed) == 0)
    return Acad::eNotAllowedForThisProxy;
  return AcDbObject::subErase(erasing);
}

// A proxy that may not be cloned is passed over and not reported as an error: the status is eOk
// and clone is null, so a caller has to test clone as well as the status.
Acad::ErrorStatus AcDbProxyObject::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const
{
  clone = nullptr;
  if ((mData->proxyFlags & kCloningAllowed) == 0)
    return Acad::eOk;
  return AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbProxyObject::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                  Adesk::Boolean isPrimary) const
{
  // Cleared before the permission test, so a refusal looks the same as in subDeepClone: success
  // without a clone.
  clone = nullptr;
  if ((mData->proxyFlags & kCloningAllowed) == 0)
    return Acad::eOk;
  return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* filer)
{
  const Acad::ErrorStatus es = plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    // The base call is handed over as a function because the search may have to repeat it at
    // several places in the record.
    return plat::db::readWithLeadingItems(*mData, this, filer, [&] { return AcDbObject::dwgInFields(filer); });
  });
  if (es == Acad::eOk)
    plat::takeKeptRecordLinks(this);
  return es;
}

Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* filer) const
{
  return plat::db::writeWithLeadingItems(*mData, filer, [&] { return AcDbObject::dwgOutFields(filer); });
}

Acad::ErrorStatus AcDbProxyObject::dxfInFields(AcDbDxfFiler* filer)
{
  const std::size_t from = plat::db::filerPosition(filer);
  // Kept after this method returns, for keepWithExtendedData, which may have to read again from
  // here.
  mData->dxfFrom = from;
  // A record kept whole as its groups is read anew.
  if (plat::db::keptAsGroupsAlone(*mData))
    mData->commonPart = true;
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  // Has to run before the outcome is acted on: the filer's position still marks the end of the
  // common part, and readGroups would move it.
  plat::db::noteCommonTexts(*mData, filer, from);
  // After a good common part only the class's own groups remain to be read. After a bad one the
  // whole record is kept as groups, and the error is cleared only if that works; otherwise the
  // caller gets the base's error.
  if (es == Acad::eOk)
    es = plat::db::readGroups(*mData, filer);
  else if (plat::db::keepGroupsWhole(*mData, this, filer, from) == Acad::eOk)
    es = Acad::eOk;
  if (es == Acad::eOk) {
    plat::takeProxyLinks(this);
    plat::takeKeptRecordLinks(this);
  }
  return es;
}

Acad::ErrorStatus AcDbProxyObject::dxfOutFields(AcDbDxfFiler* filer) const
{
  // A record kept whole has its common part among its groups, so letting the base write it too
  // would put it in the file twice.
  if (plat::db::keptAsGroupsAlone(*mData))
    return plat::db::writeGroupsWhole(*mData, filer, ownerId());
  // Taken before the base writes, so that groups already in the filer are not replaced by this
  // record's texts.
  const std::size_t from = plat::db::filerCount(filer);
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  // Has to come before writeGroups, or a group of the class's own with the same code could be
  // replaced instead of one from the common part.
  plat::db::restoreCommonTexts(*mData, filer, from);
  return es == Acad::eOk ? plat::db::writeGroups(*mData, filer) : es;
}

// Proxy entities.

AcDbProxyEntity::AcDbProxyEntity() : mData(std::make_unique<plat::db::ProxyData>()) {}
AcDbProxyEntity::~AcDbProxyEntity() = default;

int AcDbProxyEntity::proxyFlags() const { return mData->proxyFlags; }
const ACHAR* AcDbProxyEntity::originalClassName() const { return mData->className.c_str(); }
const ACHAR* AcDbProxyEntity::originalDxfName() const { return mData->dxfName.c_str(); }
const ACHAR* AcDbProxyEntity::applicationDescription() const { return mData->appName.c_str(); }

Acad::ErrorStatus AcDbProxyEntity::getReferenceObjectIds(AcArray<AcDbObjectId>& ids) const
{
  for (const plat::db::ProxyItem& item : mData->items)
    if (!item.id.isNull())
      ids.append(item.id);
  return Acad::eOk;
}

Adesk::Boolean AcDbProxyEntity::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  const std::vector<std::uint8_t>& graphics = mData->graphics;
  // An entity without kept graphics draws nothing, and that is still reported as done.
  if (worldDraw != nullptr && !graphics.empty())
    plat::gi::drawProxyGraphics(graphics.data(), graphics.size(), *worldDraw, database());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbProxyEntity::subErase(Adesk::Boolean erasing)
{
  // The same permission as for AcDbProxyObject, covering erasing and unerasing alike.
  if ((mData->proxyFlags & kEraseAllowed) == 0)
    return Acad::eNotAllowedForThisProxy;
  return AcDbEntity::subErase(erasing);
}

// As with a proxy object, a refusal to clone is eOk with a null clone.
Acad::ErrorStatus AcDbProxyEntity::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const
{
  clone = nullptr;
  if ((mData->proxyFlags & kCloningAllowed) == 0)
    return Acad::eOk;
  return AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbProxyEntity::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                  Adesk::Boolean isPrimary) const
{
  clone = nullptr;
  if ((mData->proxyFlags & kCloningAllowed) == 0)
    return Acad::eOk;
  return AcDbEntity::subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer)
{
  const Acad::ErrorStatus es = plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    // The search of readWithLeadingItems with the entity's common part: each attempt reads
    // everything AcDbEntity files, so a place counts only if all of that reads.
    return plat::db::readWithLeadingItems(*mData, this, filer, [&] { return AcDbEntity::dwgInFields(filer); });
  });
  if (es == Acad::eOk)
    plat::takeKeptRecordLinks(this);
  return es;
}

Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
  return plat::db::writeWithLeadingItems(*mData, filer, [&] { return AcDbEntity::dwgOutFields(filer); });
}

Acad::ErrorStatus AcDbProxyEntity::dxfInFields(AcDbDxfFiler* filer)
{
  const std::size_t from = plat::db::filerPosition(filer);
  // Noted before the base reads, so that it marks the first group of the common part and not the
  // first of the class's own.
  mData->dxfFrom = from;
  // A record kept whole as its groups is read anew.
  if (plat::db::keptAsGroupsAlone(*mData))
    mData->commonPart = true;
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  // Works on the groups between from and the filer's present place, so it has to stand directly
  // after the base's reading. Here it may also drop the graphics that subWorldDraw draws from.
  plat::db::noteCommonTexts(*mData, filer, from);
  if (es == Acad::eOk)
    es = plat::db::readGroups(*mData, filer);
  else if (plat::db::keepGroupsWhole(*mData, this, filer, from) == Acad::eOk)
    es = Acad::eOk;
  if (es == Acad::eOk)
    plat::takeKeptRecordLinks(this);
  return es;
}

Acad::ErrorStatus AcDbProxyEntity::dxfOutFields(AcDbDxfFiler* filer) const
{
  // The groups go out as read, apart from the owner's, which is given the present owner.
  if (plat::db::keptAsGroupsAlone(*mData))
    return plat::db::writeGroupsWhole(*mData, filer, ownerId());
  const std::size_t from = plat::db::filerCount(filer);
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  // The order is fixed: the base writes its groups, the kept texts take their places among them,
  // and the class's own groups follow untouched.
  plat::db::restoreCommonTexts(*mData, filer, from);
  return es == Acad::eOk ? plat::db::writeGroups(*mData, filer) : es;
}
