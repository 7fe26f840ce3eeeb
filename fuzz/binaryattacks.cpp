/*
 * Makes one change per call to a version 1 binary drawing, damaging a link, an owner, a count, a
 * number or a class. Each attack scans the file into classes and records, gathers the places it
 * could change, picks one with a generator seeded from `seed`, and mostly writes the new item
 * through replaceRecordItems; classKindBinary flips a byte in place instead. The places point into
 * the scan and their offsets describe the file as it was scanned, so the scan must outlive them
 * and serves for one replacement only.
 */
#include "binaryattacks.h"

#include "binaryrecords.h"
#include "mutatorparts.h"

#include <algorithm>
#include <random>

namespace krvfuzz {

namespace {

using plat::ItemTag;

// A handle no object of the drawings has.
constexpr std::uint64_t kAbsent = 0xFFFFFF;

// A candidate for change. `item` counts from the record's first framing item, so 0 is its handle
// and 1 its owner. The tag is kept so that the replacement can be written as the same kind of
// item.
struct Place {
  const BinaryRecord* record;
  std::size_t item;
  ItemTag tag;
};

// Polylines are entities, yet foreignOwnerBinary also takes them as wrong owners, so they need a
// test apart from isEntity.
bool isPolyline(const BinaryScan& scan, const BinaryRecord& record)
{
  return scan.isClass(record, L"AcDbPolyline") || scan.isClass(record, L"AcDb2dPolyline") ||
         scan.isClass(record, L"AcDb3dPolyline");
}

bool isBlockRecord(const BinaryScan& scan, const BinaryRecord& record)
{
  return scan.isClass(record, L"AcDbBlockTableRecord");
}

// The record's owner (its second framing item) becomes `owner`.
void setOwner(std::vector<std::uint8_t>& file, const BinaryRecord& record, std::uint64_t owner)
{
  plat::ItemStream changed;
  changed.putWord(ItemTag::Handle, owner);
  // The range is half open: items 1 up to but not including 2, which leaves the handle at 0 and
  // the class index at 2 alone.
  replaceRecordItems(file, record, 1, 2, changed);
}

// The owner of one of `records` (chosen by `random`) becomes one of
// `targets` other than its own handle, or (one time in four where
// `absentToo`) a handle the drawing lacks.
bool reown(std::vector<std::uint8_t>& file, const std::vector<const BinaryRecord*>& records,
           const std::vector<std::uint64_t>& targets, bool absentToo, std::mt19937& random)
{
  // With no targets the attack can still go on where the absent handle is allowed.
  if (records.empty() || (targets.empty() && !absentToo)) return false;
  const BinaryRecord& record = *anyOf(records, random);
  std::uint64_t owner = kAbsent;
  // The order of the tests matters to the sequence of draws: the one-in-four draw is made only
  // where there are targets and `absentToo` holds.
  if (!targets.empty() && !(absentToo && random() % 4 == 0)) owner = anyOf(targets, random);
  // A draw that hits the record itself or its present owner is given up, not repeated, so a seed
  // can yield false although other choices would have worked.
  if (owner == record.handle || owner == record.owner) return false;
  setOwner(file, record, owner);
  return true;
}

// The real items of `record`'s fields.
std::vector<Place> realsIn(const std::vector<std::uint8_t>& file, const BinaryRecord& record)
{
  std::vector<Place> places;
  // The walk starts right after the framing and the DXF groups, so reals of what every object
  // files would count too, not just those of the class itself.
  forEachItem(file, record, record.fields, [&](std::size_t item, ItemTag tag, plat::ItemStream&) {
    if (realsOf(tag) > 0) places.push_back({&record, item, tag});
  });
  return places;
}

// One coordinate of the real at `place` becomes `value`.
bool setReal(std::vector<std::uint8_t>& file, const Place& place, double value, std::mt19937& random)
{
  plat::ItemStream items = recordItems(file, *place.record);
  double v[3] = {};
  // Places come from realsIn, which keeps only tags with at least one real, so n is 1 to 3 and the
  // remainder below never divides by zero.
  const int n = std::min(realsOf(place.tag), 3);
  if (!items.seek(place.item) || items.getReals(place.tag, v, n) != plat::ItemError::None) return false;
  // The other coordinates keep the values just read: a point (1, 2, 3) with the second coordinate
  // drawn and 1e17 as value becomes (1, 1e17, 3).
  v[random() % static_cast<unsigned>(n)] = value;
  plat::ItemStream changed;
  changed.putReals(place.tag, v, n);
  replaceRecordItems(file, *place.record, place.item, place.item + 1, changed);
  return true;
}

// The items of the modules' records after what every object files, those
// `take` accepts.
template <class Take>
std::vector<Place> moduleFields(const std::vector<std::uint8_t>& file, const BinaryScan& scan, Take take)
{
  // `take` may read from the stream it is given, since forEachItem sets the position anew before
  // each item. A record whose own fields cannot be found (ownFieldsOf gives 0) adds nothing.
  std::vector<Place> places;
  for (const BinaryRecord& record : scan.records) {
    if (!scan.isModule(record)) continue;
    const std::size_t own = ownFieldsOf(file, record);
    if (own == 0) continue;
    forEachItem(file, record, own, [&](std::size_t item, ItemTag tag, plat::ItemStream& items) {
      if (take(tag, items)) places.push_back({&record, item, tag});
    });
  }
  return places;
}

// Works on the raw bytes of one item, its tag included, so it needs no knowledge of the item's
// type. The record's length is corrected by replaceRecordItems, so the record frame stays whole
// and only the sequence of fields inside is wrong.
bool duplicateOrDrop(std::vector<std::uint8_t>& file, std::uint32_t seed, bool twice)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  const std::vector<Place> places = moduleFields(file, scan, [](ItemTag, plat::ItemStream&) { return true; });
  if (places.empty()) return false;
  std::mt19937 random(seed);
  const Place& place = anyOf(places, random);
  plat::ItemStream items = recordItems(file, *place.record);
  const std::size_t from = items.byteOffset(place.item), to = items.byteOffset(place.item + 1);
  // Left empty, this removes the item: the range is replaced by no bytes at all.
  plat::ItemStream replacement;
  if (twice) {
    const std::vector<std::uint8_t> item(items.data() + from, items.data() + to);
    // Doubled in a second vector because a vector must not be given a range of its own elements to
    // insert.
    std::vector<std::uint8_t> bytes = item;
    bytes.insert(bytes.end(), item.begin(), item.end());
    replacement = plat::ItemStream(std::move(bytes));
  }
  replaceRecordItems(file, *place.record, place.item, place.item + 1, replacement);
  return true;
}

}  // namespace

// Entities without an owner (0) are passed over. A polyline can be both the entity chosen and a
// target; reown refuses the case where it would own itself.
bool foreignOwnerBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  std::vector<const BinaryRecord*> entities;
  std::vector<std::uint64_t> targets;
  for (const BinaryRecord& record : scan.records) {
    if (scan.isEntity(record) && record.owner != 0) entities.push_back(&record);
    if (isPolyline(scan, record) || (!scan.isEntity(record) && !isBlockRecord(scan, record)))
      targets.push_back(record.handle);
  }
  std::mt19937 random(seed);
  return reown(file, entities, targets, false, random);
}

// Only the dictionary's owner item is changed; the entry stays in its list. With dictionary 10
// listing 20, the owner of 10 becomes 20 while 10 still claims 20. Dictionaries with owner 0 are
// left out.
bool ownershipBothWaysBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  struct Claim {
    const BinaryRecord* dictionary;
    std::uint64_t entry;
  };
  std::vector<Claim> claims;
  for (const BinaryRecord& record : scan.records) {
    if (!scan.isClass(record, L"AcDbDictionary") || record.owner == 0) continue;
    const std::size_t own = ownFieldsOf(file, record);
    if (own == 0) continue;
    forEachItem(file, record, own, [&](std::size_t, ItemTag tag, plat::ItemStream& items) {
      std::uint64_t entry = 0;
      // The tag is tested first, so getWord is asked only for an ownership link, and a null entry
      // makes no claim.
      if ((tag == ItemTag::HardOwnershipId || tag == ItemTag::SoftOwnershipId) &&
          items.getWord(tag, entry) == plat::ItemError::None && entry != 0)
        claims.push_back({&record, entry});
    });
  }
  if (claims.empty()) return false;
  std::mt19937 random(seed);
  const Claim& claim = anyOf(claims, random);
  setOwner(file, *claim.dictionary, claim.entry);
  return true;
}

// Considers just the pointer links, hard and soft; ownership links belong to other attacks. The
// kind of object a link expects is not looked up, so the target drawn may at times be of a fitting
// kind.
bool wrongKindLinkBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  std::vector<Place> links;
  std::vector<std::uint64_t> targets;
  for (const BinaryRecord& record : scan.records) {
    if (isBlockRecord(scan, record) || scan.isClass(record, L"AcDbLinetypeTableRecord") || scan.isEntity(record))
      targets.push_back(record.handle);
    // The host's records and the modules' alike: a module's link takes the
    // class it names as the host's do.
    const std::size_t own = ownFieldsOf(file, record);
    if (own == 0) continue;
    forEachItem(file, record, own, [&](std::size_t item, ItemTag tag, plat::ItemStream&) {
      if (tag == ItemTag::HardPointerId || tag == ItemTag::SoftPointerId) links.push_back({&record, item, tag});
    });
  }
  if (links.empty()) return false;
  std::mt19937 random(seed);
  const Place& link = anyOf(links, random);
  // Without targets the absent handle is used and no draw is made; otherwise it comes up one time
  // in four.
  const std::uint64_t target = targets.empty() || random() % 4 == 0 ? kAbsent : anyOf(targets, random);
  plat::ItemStream changed;
  // The link keeps its own tag, hard or soft, so the item still reads as the same type and only
  // the handle is new.
  changed.putWord(link.tag, target);
  replaceRecordItems(file, *link.record, link.item, link.item + 1, changed);
  return true;
}

namespace {

// A hard-owner link of a module's record names an object another holds
// (an entity of a block, an entry of a dictionary, a table's record): two
// holders of one object.
bool secondHolderBinary(std::vector<std::uint8_t>& file, const BinaryScan& scan, std::mt19937& random)
{
  const std::vector<Place> links = moduleFields(file, scan, [](ItemTag tag, plat::ItemStream&) {
    return tag == ItemTag::HardOwnershipId;
  });
  if (links.empty()) return false;
  const Place& link = anyOf(links, random);
  std::vector<std::uint64_t> held;
  // Objects the link's own record already owns are left out, as is that record itself, since
  // naming them would not give a second holder. The chosen object's owner item is not touched, so
  // the two claims stand side by side.
  for (const BinaryRecord& record : scan.records)
    if (record.owner != 0 && record.owner != link.record->handle && record.handle != link.record->handle)
      held.push_back(record.handle);
  if (held.empty()) return false;
  plat::ItemStream changed;
  changed.putWord(ItemTag::HardOwnershipId, anyOf(held, random));
  replaceRecordItems(file, *link.record, link.item, link.item + 1, changed);
  return true;
}

}  // namespace

bool foreignObjectOwnerBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  {
    // A generator of its own makes this choice, so its draws do not shift those of the reown
    // below. Where secondHolderBinary finds nothing it has not changed the file, and the ordinary
    // attack goes on from the same scan.
    std::mt19937 second(seed ^ 0x5EC0DD);
    if (second() % 3 == 0 && secondHolderBinary(file, scan, second)) return true;
  }
  std::vector<const BinaryRecord*> objects;
  std::vector<std::uint64_t> targets;
  for (const BinaryRecord& record : scan.records) {
    if (!scan.isEntity(record) && record.owner != 0) objects.push_back(&record);
    // Entities and block records are targets as well; with `absentToo` set below, a missing handle
    // is possible too.
    targets.push_back(record.handle);
  }
  std::mt19937 random(seed);
  return reown(file, objects, targets, true, random);
}

namespace {

// Whether the record is of a host class that lists its members: a table, a
// block record, a polyline or mesh (its vertices), a block reference (its
// attributes).
bool keepsList(const BinaryScan& scan, const BinaryRecord& record)
{
  const BinaryClass* cls = scan.classOf(record);
  if (cls == nullptr || cls->module) return false;
  const std::wstring& name = cls->name;
  // The suffix test takes "AcDbLayerTable" but not "AcDbLayerTableRecord", whose last five letters
  // are "ecord"; the block record, which does keep a list, is therefore named apart. The length
  // test keeps compare from starting before the beginning of a short name.
  return (name.size() > 5 && name.compare(name.size() - 5, 5, L"Table") == 0) || isBlockRecord(scan, record) ||
         name == L"AcDb2dPolyline" || name == L"AcDb3dPolyline" || name == L"AcDbPolygonMesh" ||
         name == L"AcDbPolyFaceMesh" || name == L"AcDbBlockReference" || name == L"AcDbMInsertBlock";
}

}  // namespace

// Changes one hard-owner link in a list and leaves the owner item of the member as it was, so list
// and member no longer agree. Null links are not entries.
bool listEntryBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  struct Entry {
    const BinaryRecord* record;
    std::size_t item;
    std::uint64_t member;
  };
  std::vector<Entry> entries;
  std::vector<std::uint64_t> targets;
  for (const BinaryRecord& record : scan.records) {
    targets.push_back(record.handle);
    if (!keepsList(scan, record)) continue;
    const std::size_t own = ownFieldsOf(file, record);
    if (own == 0) continue;
    forEachItem(file, record, own, [&](std::size_t item, ItemTag tag, plat::ItemStream& items) {
      std::uint64_t member = 0;
      if (tag == ItemTag::HardOwnershipId && items.getWord(tag, member) == plat::ItemError::None && member != 0)
        entries.push_back({&record, item, member});
    });
  }
  if (entries.empty()) return false;
  std::mt19937 random(seed);
  const Entry& entry = anyOf(entries, random);
  // The list itself, a handle the drawing lacks, or any object: another
  // list's member, one of its own, an object of another kind.
  const unsigned pick = random() % 4;
  // Pick 0 gives the list, 1 the absent handle, and 2 or 3 any record, so half the draws go to
  // real objects. Drawing the member already there ends in false.
  const std::uint64_t target = pick == 0 ? entry.record->handle : pick == 1 ? kAbsent : anyOf(targets, random);
  if (target == entry.member) return false;
  plat::ItemStream changed;
  changed.putWord(ItemTag::HardOwnershipId, target);
  replaceRecordItems(file, *entry.record, entry.item, entry.item + 1, changed);
  return true;
}

// A count is not marked as such in the file, so any integer from 0 to 1000 among a module's own
// fields is taken for one. Some of those chosen will be plain values.
bool countPastItemsBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  const std::vector<Place> counts = moduleFields(file, scan, [](ItemTag tag, plat::ItemStream& items) {
    // Starting at -1 keeps an unread value outside the accepted range.
    std::int32_t value = -1;
    std::int16_t small = -1;
    if (!isIntegerTag(tag)) return false;
    if (tag == ItemTag::Int16 || tag == ItemTag::UInt16) {
      if (items.getInt16(small) != plat::ItemError::None) return false;
      value = small;
    } else if (items.getInt32(value) != plat::ItemError::None) {
      return false;
    }
    return value >= 0 && value <= 1000;
  });
  if (counts.empty()) return false;
  std::mt19937 random(seed);
  const Place& count = anyOf(counts, random);
  plat::ItemStream items = recordItems(file, *count.record);
  std::uint64_t value = 0;
  if (!items.seek(count.item)) return false;
  if (count.tag == ItemTag::Int16 || count.tag == ItemTag::UInt16) {
    std::uint16_t v = 0;
    items.getUInt16(v);
    value = v;
  } else {
    std::uint32_t v = 0;
    items.getUInt32(v);
    value = v;
  }
  // The steps go from just past the end to far past it: a count of 4 becomes 5, 6, 9 or 1004. As
  // the old value is at most 1000, the result is at most 2000 and fits even a 16-bit item.
  const std::uint64_t raise[] = {1, 2, 5, 1000};
  plat::ItemStream changed;
  const std::uint64_t raised = value + raise[random() % 4];
  switch (count.tag) {
  case ItemTag::Int16: changed.putInt16(static_cast<std::int16_t>(raised)); break;
  case ItemTag::UInt16: changed.putUInt16(static_cast<std::uint16_t>(raised)); break;
  case ItemTag::Int32: changed.putInt32(static_cast<std::int32_t>(raised)); break;
  default: changed.putUInt32(static_cast<std::uint32_t>(raised)); break;
  }
  replaceRecordItems(file, *count.record, count.item, count.item + 1, changed);
  return true;
}

bool duplicatedItemBinary(std::vector<std::uint8_t>& file, std::uint32_t seed) { return duplicateOrDrop(file, seed, true); }
bool missingItemBinary(std::vector<std::uint8_t>& file, std::uint32_t seed) { return duplicateOrDrop(file, seed, false); }

// All reals go into one list, so a record with many of them is hit more often than one with few;
// edgeRealBinary instead draws the record first.
bool hugeFiniteRealBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  std::vector<Place> reals;
  for (const BinaryRecord& record : scan.records) {
    const std::vector<Place> own = realsIn(file, record);
    reals.insert(reals.end(), own.begin(), own.end());
  }
  if (reals.empty()) return false;
  std::mt19937 random(seed);
  const Place& place = anyOf(reals, random);
  return setReal(file, place, anyOf(hugeFiniteReals(), random), random);
}

bool edgeRealBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  // The records holding reals, the modules' apart.
  std::vector<const BinaryRecord*> modules, any;
  for (const BinaryRecord& record : scan.records) {
    if (realsIn(file, record).empty()) continue;
    any.push_back(&record);
    if (scan.isModule(record)) modules.push_back(&record);
  }
  if (any.empty()) return false;
  std::mt19937 random(seed);
  // `any` includes the modules' records, so the other half of the draws can reach them as well.
  // With one module record among ten, it is chosen 1/2 + 1/2 * 1/10 = 55% of the time.
  const BinaryRecord& record = *anyOf(!modules.empty() && random() % 2 == 0 ? modules : any, random);
  // Held as a copy, because the vector returned by realsIn lives only to the end of this
  // statement.
  const Place place = anyOf(realsIn(file, record), random);
  return setReal(file, place, anyOf(edgeReals(), random), random);
}

// Draws a record first and then an integer in it, so a record with hundreds of integers weighs no
// more than one with a single one. The walk begins at record.fields, which brings in the reactor
// count that every object files.
bool wideIntegerBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  // The records' integer items, the modules' records apart.
  std::vector<std::vector<Place>> modules, any;
  for (const BinaryRecord& record : scan.records) {
    std::vector<Place> integers;
    forEachItem(file, record, record.fields, [&](std::size_t item, ItemTag tag, plat::ItemStream&) {
      if (isIntegerTag(tag)) integers.push_back({&record, item, tag});
    });
    if (integers.empty()) continue;
    // The copy has to come before the move below, which leaves `integers` empty.
    if (scan.isModule(record)) modules.push_back(integers);
    any.push_back(std::move(integers));
  }
  if (any.empty()) return false;
  std::mt19937 random(seed);
  const std::vector<Place>& integers = anyOf(!modules.empty() && random() % 2 == 0 ? modules : any, random);
  const Place& place = anyOf(integers, random);
  const bool half = place.tag == ItemTag::Int16 || place.tag == ItemTag::UInt16;
  const std::int64_t value = anyOf(wideIntegers(half ? 16 : 32), random);
  plat::ItemStream changed;
  // The casts keep the low 16 or 32 bits: 65535 would be filed as -1 in an Int16 and as itself in
  // a UInt16.
  switch (place.tag) {
  case ItemTag::Int16: changed.putInt16(static_cast<std::int16_t>(value)); break;
  case ItemTag::UInt16: changed.putUInt16(static_cast<std::uint16_t>(value)); break;
  case ItemTag::Int32: changed.putInt32(static_cast<std::int32_t>(value)); break;
  default: changed.putUInt32(static_cast<std::uint32_t>(value)); break;
  }
  replaceRecordItems(file, *place.record, place.item, place.item + 1, changed);
  return true;
}

bool classKindBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryScan scan;
  if (!scanBinary(file, scan) || scan.classes.empty()) return false;
  std::mt19937 random(seed);
  const BinaryClass& changed = anyOf(scan.classes, random);
  // entityAt is where the scan found the flag's value byte. A byte other than 0 or 1 is no flag
  // that can be turned over, so it is left alone.
  if (changed.entityAt >= file.size() || file[changed.entityAt] > 1) return false;
  // Turns 0 into 1 and 1 into 0 without changing any length, so the records and their offsets stay
  // as they were.
  file[changed.entityAt] ^= 1;
  return true;
}

}  // namespace krvfuzz
