/*
 * Damages drawings on purpose for the fuzzing. A DXF mutation splits the text into groups and,
 * where it needs them, records, gathers the places its kind of damage fits, draws one with a
 * generator made from the seed and edits the text there; the binary one unpacks a compressed
 * record block, swells it and packs it again. Picks come before edits because the groups hold
 * offsets into the text, which hold only until its length changes. A mutation that finds no
 * fitting place returns false and leaves its input as it was. No state is kept between calls
 * beyond what the seed decides.
 */
#include "attackmutator.h"

#include "binaryrecords.h"

#include "mutatorparts.h"

#include <zstd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string_view>

namespace krvfuzz {

namespace {

// A record of a DXF text: its kind, section, handle, and its groups
// (indices into the text's groups).
struct Record {
  // Views, not copies: the text they look into must outlive the record, and a value to be written
  // back is first copied into a string of its own.
  std::string_view kind, section, handle;
  // `first` is the code 0 group that names the kind, so loops that look for fields can begin at
  // first + 1.
  std::size_t first = 0, last = 0;  // groups [first, last)
  // 0 can stand for none because a record begins with its code 0 group, so a 330 group inside it
  // has an index of at least 1.
  std::size_t owner = 0;            // its first 330 group, or 0
};

// Cuts the groups at each code 0. A record is pushed with its end at the end of the text, and the
// next code 0 pulls that end back, so the last record needs no closing step. Groups before the
// first code 0 belong to no record and are passed over.
std::vector<Record> dxfRecords(const std::vector<Group>& groups)
{
  std::vector<Record> records;
  std::string_view section;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Group& g = groups[i];
    if (g.code == 0) {
      if (!records.empty()) records.back().last = i;
      // Set before the push, so that the SECTION record itself already carries the name of its
      // section. Nothing resets it at ENDSEC: ENDSEC, and an EOF after it, carry the name of the
      // section before them.
      if (g.value == "SECTION" && i + 1 < groups.size()) section = groups[i + 1].value;
      records.push_back({g.value, section, {}, i, groups.size(), 0});
      continue;
    }
    if (records.empty()) continue;
    Record& r = records.back();
    // The first handle and the first 330 group win; later ones in the same record change nothing.
    if ((g.code == 5 || g.code == 105) && r.handle.empty()) r.handle = g.value;
    if (g.code == 330 && r.owner == 0) r.owner = i;
  }
  return records;
}

bool isEntityRecord(const Record& r)
{
  return (r.section == "ENTITIES" || r.section == "BLOCKS") && r.kind != "BLOCK" && r.kind != "ENDBLK" &&
         r.kind != "SECTION" && r.kind != "ENDSEC" && !r.handle.empty();
}

void replaceValue(std::string& dxf, const Group& g, const std::string& value)
{
  // A group spans its code line and its value line, newlines included. For "330\n1F\n" at 100,
  // g.to is 107 and valueAt 104, so 107 - 1 - 104 = 2 characters are replaced and the closing
  // newline stays. A value of another length shifts all that follows, so the offsets of later
  // groups are then stale.
  const std::size_t valueAt = dxf.find('\n', g.from) + 1;
  dxf.replace(valueAt, g.to - 1 - valueAt, value);
}

// Takes the text [from, end) out of dxf and puts `text` (it, or it changed)
// at `to`, a place outside it.
void moveText(std::string& dxf, std::size_t from, std::size_t end, std::size_t to, const std::string& text)
{
  // The edit further back in the text comes first, so that it does not shift the other. With [10,
  // 20) going to 30, inserting at 30 leaves 10 and 20 valid for the erase; with `to` at 5, erasing
  // first leaves 5 valid for the insert.
  if (to >= end) {
    dxf.insert(to, text);
    dxf.erase(from, end - from);
  } else {
    dxf.erase(from, end - from);
    dxf.insert(to, text);
  }
}

bool isRealCode(int c)
{
  return (c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 460 && c <= 469) ||
         (c >= 1010 && c <= 1059);
}

bool isIntegerCode(int c)
{
  return (c >= 60 && c <= 99) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) || (c >= 370 && c <= 389) ||
         (c >= 400 && c <= 409) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || (c >= 1060 && c <= 1071);
}

// The width in bits of an integer code's values.
int integerWidthOfCode(int c)
{
  if (c >= 280 && c <= 289) return 8;
  if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071) return 32;
  // What is left over counts as 16 bits, which holds only for codes isIntegerCode accepts: 70 and
  // 1070 end here, while 90 and 1071 give 32 and 280 gives 8.
  return 16;
}

}  // namespace

// Gives an entity an owner that is not a block: a polyline, or a record from outside the entity
// sections such as a layer or a dictionary. Block records are left out of the targets because they
// are the owners an entity may rightly have.
bool foreignOwnerDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  std::vector<const Record*> entities;
  std::vector<std::string_view> targets;
  for (const Record& r : records) {
    if (isEntityRecord(r) && r.owner != 0) entities.push_back(&r);
    if (r.handle.empty()) continue;
    if (r.kind == "POLYLINE" || r.kind == "LWPOLYLINE" || (r.section != "ENTITIES" && r.section != "BLOCKS" &&
                                                           r.kind != "BLOCK_RECORD"))
      targets.push_back(r.handle);
  }
  if (entities.empty() || targets.empty()) return false;
  std::mt19937 random(seed);
  const Record& entity = *anyOf(entities, random);
  // The target is drawn without a look at the entity, so a polyline can become its own owner, and
  // a vertex may even draw the polyline it already names.
  replaceValue(dxf, groups[entity.owner], std::string(anyOf(targets, random)));
  return true;
}

// Points a block record's 340 group, its layout link, at an entity: one that names this block
// record as its owner, or a viewport from anywhere in the drawing.
bool layoutLinkToEntityDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  std::map<std::string_view, std::vector<std::string_view>> entitiesOf;  // by owner
  std::vector<std::string_view> viewports;
  for (const Record& r : records) {
    if (!isEntityRecord(r) || r.owner == 0) continue;
    entitiesOf[groups[r.owner].value].push_back(r.handle);
    if (r.kind == "VIEWPORT") viewports.push_back(r.handle);
  }
  std::vector<std::size_t> links;  // 340 groups of block records
  std::vector<std::string_view> linkOwners;
  for (const Record& r : records) {
    if (r.kind != "BLOCK_RECORD") continue;
    for (std::size_t i = r.first; i < r.last; ++i)
      if (groups[i].code == 340) {
        links.push_back(i);
        linkOwners.push_back(r.handle);
      }
  }
  if (links.empty()) return false;
  std::mt19937 random(seed);
  const std::size_t which = std::uniform_int_distribution<std::size_t>(0, links.size() - 1)(random);
  const std::vector<std::string_view>& own = entitiesOf[linkOwners[which]];
  // The block's own entities and the viewports are each drawn from only when there are some; where
  // both exist a further draw picks between them. With neither, the text stays as it is.
  const bool toViewport = !viewports.empty() && (own.empty() || random() % 2 == 0);
  if (!toViewport && own.empty()) return false;
  replaceValue(dxf, groups[links[which]], std::string(toViewport ? anyOf(viewports, random) : anyOf(own, random)));
  return true;
}

// Gives a table record the name of another record of its kind, as it stands or with its letter
// case swapped, or an empty name.
bool recordNameDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  // The name group of each table record, by kind (block records have their
  // blocks' names, which their BLOCK records repeat).
  std::map<std::string_view, std::vector<std::size_t>> namesOf;
  for (const Record& r : records) {
    if (r.section != "TABLES" || r.handle.empty() || r.kind == "TABLE" || r.kind == "BLOCK_RECORD") continue;
    for (std::size_t i = r.first; i < r.last; ++i)
      if (groups[i].code == 2) {
        // Only the first code 2 group of a record is its name, hence the break.
        namesOf[r.kind].push_back(i);
        break;
      }
  }
  std::vector<std::size_t> names;
  for (const auto& [kind, of] : namesOf) names.insert(names.end(), of.begin(), of.end());
  if (names.empty()) return false;
  std::mt19937 random(seed);
  const std::size_t which = anyOf(names, random);
  // Only names from the same kind can clash, so a layer takes a layer's name and never a
  // linetype's. Names already equal to the chosen one are skipped, as writing them would change
  // nothing.
  std::vector<std::string_view> others;
  for (const auto& [kind, of] : namesOf)
    if (std::find(of.begin(), of.end(), which) != of.end())
      for (std::size_t other : of)
        if (other != which && groups[other].value != groups[which].value) others.push_back(groups[other].value);
  // Stays empty when no other name exists, and otherwise in about one draw of three; the empty
  // name is then what gets written.
  std::string name;
  if (!others.empty() && random() % 3 != 0) {
    name = std::string(anyOf(others, random));
    // Half of those in other letter case.
    if (random() % 2 == 0)
      for (char& ch : name) ch = static_cast<char>(std::islower(static_cast<unsigned char>(ch)) ? std::toupper(ch) : std::tolower(ch));
  }
  // Swapping the case can lead back to the name in place: "WALLS" drawing "walls" gets "WALLS"
  // again. An already empty name drawing the empty one ends here too.
  if (name == groups[which].value) return false;
  replaceValue(dxf, groups[which], name);
  return true;
}

// Moves a table record into the table of another kind or to the front of the OBJECTS section, with
// its owner group kept, pointed at a table drawn at random, or dropped.
bool recordTableDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  std::vector<const Record*> moved;
  std::vector<const Record*> tables;
  std::size_t objects = 0;  // the group after the OBJECTS section's name, or 0
  for (std::size_t k = 0; k < records.size(); ++k) {
    const Record& r = records[k];
    if (r.section == "TABLES" && r.kind == "TABLE" && !r.handle.empty()) tables.push_back(&r);
    if (r.section == "TABLES" && r.kind != "TABLE" && r.kind != "ENDTAB" && r.kind != "BLOCK_RECORD" &&
        r.kind != "SECTION" && !r.handle.empty())
      moved.push_back(&r);
    // A section's record starts with its code 0 group and its name group, so first + 2 is the
    // start of what the section holds.
    if (r.kind == "SECTION" && r.section == "OBJECTS") objects = r.first + 2;
  }
  if (moved.empty() || tables.empty()) return false;
  std::mt19937 random(seed);
  const Record& record = *anyOf(moved, random);
  // Where it goes: before another table's end, or first among the objects.
  std::vector<std::size_t> places;
  // The record before an ENDTAB tells which table ends there. In an empty table that is the TABLE
  // record itself, whose kind differs from the moved one's, so empty tables take records too.
  for (std::size_t k = 0; k + 1 < records.size(); ++k)
    if (records[k + 1].kind == "ENDTAB" && records[k].section == "TABLES" && records[k].kind != record.kind &&
        records[k].kind != "BLOCK_RECORD")
      places.push_back(records[k + 1].first);
  if (objects != 0 && objects < groups.size()) places.push_back(objects);
  if (places.empty()) return false;
  const std::size_t place = anyOf(places, random);
  std::string text = dxf.substr(groups[record.first].from, groups[record.last - 1].to - groups[record.first].from);
  if (record.owner != 0) {
    // Offsets within the copied text, not within dxf: the copy is changed first and dxf only once
    // the place has passed its check.
    const std::size_t at = groups[record.owner].from - groups[record.first].from;
    const std::size_t size = groups[record.owner].to - groups[record.owner].from;
    const int how = static_cast<int>(random() % 3);
    if (how == 1)
      text.replace(at, size, "330\n" + std::string(anyOf(tables, random)->handle) + "\n");
    else if (how == 2)
      text.erase(at, size);
  }
  const std::size_t to = groups[place].from;
  const std::size_t from = groups[record.first].from, end = groups[record.last - 1].to;
  // moveText needs a place outside the text it moves; either edge of the record still counts as
  // outside.
  if (to > from && to < end) return false;
  moveText(dxf, from, end, to, text);
  return true;
}

// Breaks the frame around records rather than their fields: a table's count becomes text, its
// subclass marker a name that does not exist, or a closing "}" something that closes nothing.
bool recordFrameDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  // The places: a TABLE's count and subclass marker, a section's closing
  // group before a record's first subclass marker.
  std::vector<std::size_t> counts, markers, closings;
  for (const Record& r : records) {
    bool pastMarker = false;
    for (std::size_t i = r.first; i < r.last && !pastMarker; ++i) {
      const Group& g = groups[i];
      if (r.kind == "TABLE" && g.code == 70) counts.push_back(i);
      if (r.kind == "TABLE" && g.code == 100) markers.push_back(i);
      if (g.code == 102 && g.value == "}") closings.push_back(i);
      // For records other than TABLE the search ends at the first subclass marker, since a 102
      // group after it belongs to the fields of the class. A TABLE is searched to its end.
      pastMarker = g.code == 100 && r.kind != "TABLE";
    }
  }
  std::mt19937 random(seed);
  // Only kinds of damage that have a place are offered, so the draws below never pick from an
  // empty list.
  std::vector<int> kinds;
  if (!counts.empty()) kinds.push_back(0);
  if (!markers.empty()) kinds.push_back(1);
  if (!closings.empty()) kinds.push_back(2);
  if (kinds.empty()) return false;
  switch (anyOf(kinds, random)) {
  case 0: replaceValue(dxf, groups[anyOf(counts, random)], "x"); break;
  case 1: replaceValue(dxf, groups[anyOf(markers, random)], "AcDbSymbolTablX"); break;
  default: replaceValue(dxf, groups[anyOf(closings, random)], "{X"); break;
  }
  return true;
}

// Moves one record between the OBJECTS and ENTITIES sections, in either direction. Only that
// record goes: the vertices that follow a moved POLYLINE stay where they were.
bool recordSectionDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  // The records that can move, and the places of each section: a record's
  // start, or its section's end.
  std::vector<const Record*> objects, entities;
  std::vector<std::size_t> amongObjects, amongEntities;
  for (const Record& r : records) {
    const bool object = r.section == "OBJECTS" && r.kind != "SECTION" && r.kind != "ENDSEC";
    if (object && !r.handle.empty()) objects.push_back(&r);
    if (r.section == "ENTITIES" && isEntityRecord(r)) entities.push_back(&r);
    // A place before SECTION would lie ahead of the section, and EOF carries the name of the last
    // section though it stands outside it. ENDSEC is let through, as its start is the place at the
    // section's end.
    if (r.kind == "SECTION" || r.kind == "EOF") continue;
    if (r.section == "OBJECTS") amongObjects.push_back(r.first);
    if (r.section == "ENTITIES") amongEntities.push_back(r.first);
  }
  std::mt19937 random(seed);
  // Without entities the move can only start from the objects, and without objects only from the
  // entities. If both are empty, `from` is empty and the mutation gives up.
  const bool toEntities = entities.empty() || (!objects.empty() && random() % 2 == 0);
  const std::vector<const Record*>& from = toEntities ? objects : entities;
  const std::vector<std::size_t>& places = toEntities ? amongEntities : amongObjects;
  if (from.empty() || places.empty()) return false;
  const Record& record = *anyOf(from, random);
  const std::size_t to = groups[anyOf(places, random)].from;
  const std::size_t start = groups[record.first].from, end = groups[record.last - 1].to;
  if (to == start) return false;
  moveText(dxf, start, end, to, dxf.substr(start, end - start));
  return true;
}

// Makes a dictionary and one of its entries own each other. If dictionary 1A, owned by C, lists
// 2B, its owner group is changed from C to 2B, so that walking up the owners from 2B comes back to
// it.
bool ownershipBothWaysDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  struct Claim {
    std::size_t owner;
    std::string_view entry;
  };
  std::vector<Claim> claims;
  for (const Record& r : records) {
    if (r.kind != "DICTIONARY" || r.owner == 0) continue;
    for (std::size_t i = r.first; i < r.last; ++i)
      if (groups[i].code == 350 || groups[i].code == 360) claims.push_back({r.owner, groups[i].value});
  }
  if (claims.empty()) return false;
  std::mt19937 random(seed);
  const Claim& claim = anyOf(claims, random);
  replaceValue(dxf, groups[claim.owner], std::string(claim.entry));
  return true;
}

namespace {

// A handle of what a link must not name: model space's block record, a
// linetype record, an entity, or one the drawing lacks.
std::string wrongTarget(const std::vector<Record>& records, std::mt19937& random)
{
  // Every block record is a candidate, not only that of model space. The absent handle is given in
  // about one draw of four, and whenever there is nothing to choose from.
  std::vector<std::string_view> targets;
  for (const Record& r : records) {
    if (r.handle.empty()) continue;
    if (r.kind == "LTYPE" || r.kind == "BLOCK_RECORD" || isEntityRecord(r)) targets.push_back(r.handle);
  }
  if (targets.empty() || random() % 4 == 0) return "FFFFFF";
  return std::string(anyOf(targets, random));
}

// Declared ahead because wrongKindLinkDxf needs it before its definition. The unnamed namespaces
// of one source file are the same namespace, so both name one function.
std::set<std::string_view> moduleRecordKinds(const std::vector<Group>& groups, const std::vector<Record>& records);

}  // namespace

bool wrongKindLinkDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  const std::set<std::string_view> moduleKinds = moduleRecordKinds(groups, records);
  // The groups naming a record of one class: a layer's or an entity's
  // material, a dimension style's text style, a multileader style's text
  // style, a block record's layout, a dictionary's default and entries, and
  // the pointers and owner links of a module's record after its first
  // subclass marker.
  std::vector<std::size_t> links;
  for (const Record& r : records) {
    if (r.section != "CLASSES" && moduleKinds.count(r.kind) != 0) {
      bool marked = false;
      for (std::size_t i = r.first + 1; i < r.last; ++i) {
        const int code = groups[i].code;
        marked = marked || code == 100;
        // Leaves out 330, the owner, which the owner mutations deal with. A 347 group of a
        // module's entity is also gathered by the loop below; standing in the list twice only
        // makes it likelier to be drawn.
        if (marked && ((code >= 331 && code <= 349) || (code >= 360 && code <= 369))) links.push_back(i);
      }
    }
    for (std::size_t i = r.first; i < r.last; ++i) {
      const int code = groups[i].code;
      const bool link = (code == 347 && (r.kind == "LAYER" || isEntityRecord(r))) ||
                        (code == 340 && (r.kind == "DIMSTYLE" || r.kind == "BLOCK_RECORD" ||
                                         r.kind == "ACDBDICTIONARYWDFLT")) ||
                        (code == 342 && r.kind == "MLEADERSTYLE") ||
                        ((code == 350 || code == 360) && (r.kind == "DICTIONARY" || r.kind == "ACDBDICTIONARYWDFLT"));
      if (link) links.push_back(i);
    }
  }
  if (links.empty()) return false;
  std::mt19937 random(seed);
  const std::size_t link = anyOf(links, random);
  replaceValue(dxf, groups[link], wrongTarget(records, random));
  return true;
}

namespace {

// An object a dictionary lists is listed by another dictionary too, under
// a key of its own, and (half of the time) names that one its owner: two
// holders of one object.
bool secondHolderDxf(std::string& dxf, const std::vector<Group>& groups, const std::vector<Record>& records,
                     std::mt19937& random)
{
  std::vector<const Record*> dictionaries;
  for (const Record& r : records)
    if (r.kind == "DICTIONARY" && !r.handle.empty()) dictionaries.push_back(&r);
  // Each entry (350 or 360 after a key) of those dictionaries, and its holder.
  struct Entry {
    const Record* holder;
    std::string_view object;
  };
  std::vector<Entry> entries;
  for (const Record* d : dictionaries)
    for (std::size_t i = d->first + 1; i < d->last; ++i)
      if ((groups[i].code == 350 || groups[i].code == 360) && groups[i - 1].code == 3) entries.push_back({d, groups[i].value});
  if (entries.empty() || dictionaries.size() < 2) return false;
  const Entry entry = anyOf(entries, random);
  std::vector<const Record*> others;
  for (const Record* d : dictionaries)
    if (d != entry.holder && d->handle != entry.object) others.push_back(d);
  if (others.empty()) return false;
  const Record& second = *anyOf(others, random);
  const Record* object = nullptr;
  for (const Record& r : records)
    if (r.handle == entry.object) object = &r;
  // Both strings are built before dxf is touched, as the views they are made from may look into
  // it.
  const std::string added = "  3\nSECOND HOLDER\n350\n" + std::string(entry.object) + "\n";
  const std::string holder(second.handle);
  const std::size_t at = second.last < groups.size() ? groups[second.last].from : dxf.size();
  // The later place first, so that the other stays where it is.
  const bool reown = object && object->owner != 0 && random() % 2 == 0;
  // With the entry going in at 500, an owner group at 800 is rewritten first and one at 300 after
  // the insertion, so both offsets are still right when used. They cannot be equal, since 500
  // starts a new record or is the end of the text.
  if (reown && groups[object->owner].from > at) replaceValue(dxf, groups[object->owner], holder);
  dxf.insert(at, added);
  if (reown && groups[object->owner].from < at) replaceValue(dxf, groups[object->owner], holder);
  return true;
}

}  // namespace

bool foreignObjectOwnerDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  {
    // A generator of its own, so that trying for a second holder, in about one seed of three,
    // takes no draws from the one below. If that attempt finds no place, dxf is unchanged and the
    // plain owner change follows.
    std::mt19937 second(seed ^ 0x5EC0DD);
    if (second() % 3 == 0 && secondHolderDxf(dxf, groups, records, second)) return true;
  }
  std::vector<const Record*> objects;
  std::vector<std::string_view> targets;
  for (const Record& r : records) {
    if (r.section == "OBJECTS" && r.owner != 0 && !r.handle.empty()) objects.push_back(&r);
    // The object itself is among the targets, so it can be made its own owner.
    if (!r.handle.empty() && (r.section == "OBJECTS" || r.kind == "BLOCK_RECORD" || isEntityRecord(r)))
      targets.push_back(r.handle);
  }
  if (objects.empty() || targets.empty()) return false;
  std::mt19937 random(seed);
  const Record& object = *anyOf(objects, random);
  replaceValue(dxf, groups[object.owner], random() % 4 == 0 ? std::string("FFFFFF") : std::string(anyOf(targets, random)));
  return true;
}

namespace {

// The records of a module's class: those the CLASSES section names under a
// class name that is not the host's.
std::set<std::string_view> moduleRecordKinds(const std::vector<Group>& groups, const std::vector<Record>& records)
{
  std::set<std::string_view> kinds;
  for (const Record& r : records) {
    if (r.section != "CLASSES" || r.kind != "CLASS") continue;
    std::string_view dxfName, cppName;
    for (std::size_t i = r.first; i < r.last; ++i) {
      if (groups[i].code == 1) dxfName = groups[i].value;
      if (groups[i].code == 2) cppName = groups[i].value;
    }
    // rfind with position 0 only tests the start of the name. A class without a class name passes
    // as a module's, while one without a DXF name is skipped, as no record could be matched to it.
    if (!dxfName.empty() && cppName.rfind("AcDb", 0) != 0) kinds.insert(dxfName);
  }
  return kinds;
}

// A group of a module's record after the record's first subclass marker
// written twice or left out.
bool moduleGroupTwiceOrLeftOut(std::string& dxf, std::uint32_t seed, bool twice)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  const std::set<std::string_view> moduleKinds = moduleRecordKinds(groups, records);
  std::vector<std::size_t> fields;
  for (const Record& r : records) {
    if (r.section == "CLASSES" || moduleKinds.count(r.kind) == 0) continue;
    bool marked = false;
    for (std::size_t i = r.first + 1; i < r.last; ++i) {
      if (groups[i].code == 100) {
        marked = true;
        continue;
      }
      // Markers are never picked, and codes from 1000 up are left out as extended data rather than
      // fields of the class.
      if (marked && groups[i].code < 1000) fields.push_back(i);
    }
  }
  if (fields.empty()) return false;
  std::mt19937 random(seed);
  const Group& g = groups[anyOf(fields, random)];
  // Code line and value line go together, so the text stays well formed in pairs and only the
  // record's content is off.
  const std::string lines = dxf.substr(g.from, g.to - g.from);
  if (twice)
    dxf.insert(g.to, lines);
  else
    dxf.erase(g.from, g.to - g.from);
  return true;
}

}  // namespace

bool duplicatedGroupDxf(std::string& dxf, std::uint32_t seed) { return moduleGroupTwiceOrLeftOut(dxf, seed, true); }
bool missingGroupDxf(std::string& dxf, std::uint32_t seed) { return moduleGroupTwiceOrLeftOut(dxf, seed, false); }

// Raises a small integer in a module's record so that, where it is a count, it promises more items
// than follow. 4 becomes 5, 6, 9 or 1004.
bool countPastItemsDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const std::vector<Record> records = dxfRecords(groups);
  const std::set<std::string_view> moduleKinds = moduleRecordKinds(groups, records);
  std::vector<std::size_t> counts;
  for (const Record& r : records) {
    if (r.section == "CLASSES" || moduleKinds.count(r.kind) == 0) continue;
    // The last group of a record is left out, since no items could follow it. Nothing here tells a
    // count from another integer: the code and a value from 0 to 1000 decide.
    for (std::size_t i = r.first + 1; i + 1 < r.last; ++i) {
      if (!isIntegerCode(groups[i].code)) continue;
      const long value = std::strtol(std::string(groups[i].value).c_str(), nullptr, 10);
      if (value >= 0 && value <= 1000) counts.push_back(i);
    }
  }
  if (counts.empty()) return false;
  std::mt19937 random(seed);
  const Group& count = groups[anyOf(counts, random)];
  const long value = std::strtol(std::string(count.value).c_str(), nullptr, 10);
  const long raise[] = {1, 2, 5, 1000};
  replaceValue(dxf, count, std::to_string(value + raise[random() % 4]));
  return true;
}

bool hugeFiniteRealDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  std::vector<std::size_t> reals;
  bool inHeader = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // A section's name is the code 2 group right after its SECTION group; other code 2 groups must
    // not switch the flag.
    if (groups[i].code == 2 && i > 0 && groups[i - 1].code == 0 && groups[i - 1].value == "SECTION")
      inHeader = groups[i].value == "HEADER";
    if (!inHeader && isRealCode(groups[i].code)) reals.push_back(i);
  }
  if (reals.empty()) return false;
  std::mt19937 random(seed);
  const char* const values[] = {"1e17", "-1e17", "1e308", "-1e308"};
  replaceValue(dxf, groups[anyOf(reals, random)], values[random() % 4]);
  return true;
}

// The groups of one record but the header's whose codes `take` accepts,
// a module's record half of the time where one holds such groups; none
// where no record does.
namespace {

// Draws a record first and leaves the group to the caller, so that a record with thousands of
// matching groups is no likelier than one with a single group.
std::vector<std::size_t> groupsOfARecord(const std::vector<Group>& groups, bool (*take)(int), std::mt19937& random)
{
  const std::vector<Record> records = dxfRecords(groups);
  const std::set<std::string_view> moduleKinds = moduleRecordKinds(groups, records);
  std::vector<std::vector<std::size_t>> modules, any;
  for (const Record& r : records) {
    if (r.section == "HEADER" || r.section == "CLASSES") continue;
    std::vector<std::size_t> taken;
    for (std::size_t i = r.first + 1; i < r.last; ++i)
      if (take(groups[i].code)) taken.push_back(i);
    if (taken.empty()) continue;
    // Copied here before the next line moves it away; the order matters. Module records stand in
    // both lists, so one can also come up when the wider list is drawn from.
    if (moduleKinds.count(r.kind) > 0) modules.push_back(taken);
    any.push_back(std::move(taken));
  }
  if (any.empty()) return {};
  return anyOf(!modules.empty() && random() % 2 == 0 ? modules : any, random);
}

}  // namespace

bool edgeRealDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  std::mt19937 random(seed);
  const std::vector<std::size_t> reals = groupsOfARecord(groups, isRealCode, random);
  if (reals.empty()) return false;
  char value[64];
  // 17 significant digits are enough for a double to read back as the same value.
  std::snprintf(value, sizeof value, "%.17g", anyOf(edgeReals(), random));
  replaceValue(dxf, groups[anyOf(reals, random)], value);
  return true;
}

bool wideIntegerDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  std::mt19937 random(seed);
  const std::vector<std::size_t> integers = groupsOfARecord(groups, isIntegerCode, random);
  if (integers.empty()) return false;
  const Group& group = groups[anyOf(integers, random)];
  // The width comes from the group's own code, so the integers tried are those meant for the size
  // of that field.
  replaceValue(dxf, group, std::to_string(anyOf(wideIntegers(integerWidthOfCode(group.code)), random)));
  return true;
}

bool largeUnpackBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  // A file of version 1 keeps its records as they are: they go into a
  // block first.
  std::vector<std::uint8_t> inBlocks = file;
  // The recursion ends only where packedInBlocks returns false, so it must do so for a file
  // already in blocks. The work is done on a copy: if it fails, `file` is unchanged and is
  // searched as it is.
  if (packedInBlocks(inBlocks) && largeUnpackBinary(inBlocks, seed)) {
    file = std::move(inBlocks);
    return true;
  }
  // The record blocks: a compressed size, an unpacked size and a frame
  // that states that size.
  std::vector<std::size_t> blocks;
  // Blocks are found by looking at every byte offset for the number a zstd frame starts with, 8
  // bytes after the two sizes. The bound of 12 keeps that read inside the file and the subtraction
  // below from wrapping.
  for (std::size_t at = 0; at + 12 <= file.size(); ++at) {
    if (u32At(file, at + 8) != 0xFD2FB528u) continue;
    const std::uint32_t packed = u32At(file, at), size = u32At(file, at + 4);
    if (packed > file.size() - at - 8 || size == 0) continue;
    // Guards against bytes that match by chance. When a frame does not state its size or is
    // damaged, zstd returns values near the top of 64 bits, which no 32-bit size can equal.
    if (ZSTD_getFrameContentSize(file.data() + at + 8, packed) == size) blocks.push_back(at);
  }
  if (blocks.empty()) return false;
  std::mt19937 random(seed);
  const std::size_t at = anyOf(blocks, random);
  const std::uint32_t packed = u32At(file, at), size = u32At(file, at + 4);
  std::vector<std::uint8_t> records(size);
  if (ZSTD_decompress(records.data(), size, file.data() + at + 8, packed) != size) return false;
  // Far more than a file of this size can need, and no more than a run of
  // several of them can afford.
  const std::size_t extra[] = {std::size_t(64) << 20, std::size_t(200) << 20};
  // The zeros go after the real records, which stay intact, and pack to very little. A block of 1
  // MiB unpacks to 65 or 201 MiB, and the size written before the frame agrees with it.
  records.resize(records.size() + extra[random() % 2], 0);
  std::vector<std::uint8_t> frame(ZSTD_compressBound(records.size()));
  const std::size_t made = ZSTD_compress(frame.data(), frame.size(), records.data(), records.size(), 3);
  if (ZSTD_isError(made)) return false;
  std::vector<std::uint8_t> block;
  putU32(block, static_cast<std::uint32_t>(made));
  putU32(block, static_cast<std::uint32_t>(records.size()));
  block.insert(block.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(made));
  // The two sizes take 8 bytes and the frame `packed`, so the whole old block goes before the new
  // one takes its place.
  file.erase(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + 8 + packed));
  file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
  return true;
}

}  // namespace krvfuzz
