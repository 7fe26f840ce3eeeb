/*
 * Changes the records that modules' classes read, in DXF text and in binary drawings of version 1,
 * with a random generator started from the caller's seed. Each mutation first scans the drawing
 * for the module records and the handles of all records, then gathers the places it could change,
 * chooses among them and splices the replacement in. It returns false, the drawing untouched, when
 * no place fits. What a scan finds are views into the text or offsets into the file, which hold
 * only until the first splice; so everything needed is worked out before it, and several changes
 * are made from the end backwards.
 */
#include "recordmutator.h"

#include "binaryrecords.h"
#include "mutatorparts.h"

#include "db/dbplat.h"
#include "filer/dxfitem.h"
#include "filer/itemstream.h"
#include "io/drawingfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string_view>

namespace krvfuzz {

// Blanks around the number and a carriage return after it are dropped, as DXF pads its codes ("
// 0") and may end lines with CR LF.
bool parseCode(std::string_view line, int& code)
{
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
  // Six characters at most also keep the number within an int.
  if (line.empty() || line.size() > 6) return false;
  return std::sscanf(std::string(line).c_str(), "%d", &code) == 1;
}

std::vector<Group> dxfGroups(const std::string& text)
{
  std::vector<Group> groups;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t codeEnd = text.find('\n', at);
    if (codeEnd == std::string::npos) break;
    const std::size_t valueEnd = text.find('\n', codeEnd + 1);
    if (valueEnd == std::string::npos) break;
    Group g;
    if (!parseCode(std::string_view(text).substr(at, codeEnd - at), g.code)) break;
    g.value = std::string_view(text).substr(codeEnd + 1, valueEnd - codeEnd - 1);
    // Without this, comparisons such as with "SECTION" would fail on CR LF text; the range still
    // covers the carriage return.
    if (!g.value.empty() && g.value.back() == '\r') g.value.remove_suffix(1);
    g.from = at;
    g.to = valueEnd + 1;
    groups.push_back(g);
    at = valueEnd + 1;
  }
  return groups;
}

namespace {

// The kinds a wrong item is made of.
enum class Kind { String, Real, Int16, Int32, Flag, Handle, Count };

// Folds the value types into the kinds a replacement can be made of: binary chunks count as
// strings, points as reals, 8-bit integers as 16-bit ones and 64-bit integers as 32-bit ones.
Kind kindOfCode(int code)
{
  switch (plat::dxfValueType(code)) {
  case plat::DxfValueType::String:
  case plat::DxfValueType::Binary: return Kind::String;
  case plat::DxfValueType::Point:
  case plat::DxfValueType::Real: return Kind::Real;
  case plat::DxfValueType::Int8:
  case plat::DxfValueType::Int16: return Kind::Int16;
  case plat::DxfValueType::Int32:
  case plat::DxfValueType::Int64: return Kind::Int32;
  case plat::DxfValueType::Bool: return Kind::Flag;
  case plat::DxfValueType::ObjectId: return Kind::Handle;
  }
  return Kind::String;
}

// Steps 1 to count - 1 places round the ring of kinds, so the same kind never comes back and the
// others are equally likely. With six kinds, Handle (5) and a step of 3 give 8 % 6 = 2, Int16.
// This needs Count to stay the last enumerator.
Kind otherKind(Kind kind, std::mt19937& random)
{
  const int count = static_cast<int>(Kind::Count);
  const int step = std::uniform_int_distribution<int>(1, count - 1)(random);
  return static_cast<Kind>((static_cast<int>(kind) + step) % count);
}

// The list must not be empty, as size() - 1 would wrap round. The value is returned as a copy
// because the list's elements do not outlive the call.
template <class T>
T pick(std::mt19937& random, std::initializer_list<T> values)
{
  const auto at = std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random);
  return *(values.begin() + at);
}

double hurtingReal(std::mt19937& random)
{
  return pick(random, {123456.789, 0.0, -1.0, 0.002, 1e-7, 1e9, -1e308, std::numeric_limits<double>::denorm_min(),
                       std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()});
}

std::int16_t hurtingInt16(std::mt19937& random)
{
  return pick<std::int16_t>(random, {-1, 0, 255, 256, 32767, -32768});
}

std::int32_t hurtingInt32(std::mt19937& random)
{
  return pick<std::int32_t>(random, {-1, 0, 256, 65536, 2147483647, std::numeric_limits<std::int32_t>::min()});
}

// The empty string still makes a whole DXF group, its value line being empty. "%s%n" matters where
// a reader hands the text on as a printf format.
const char* hurtingString(std::mt19937& random) { return pick(random, {"D", "", "1.5", "KRV_X", "%s%n"}); }


// What a handle of a record becomes: the record's own handle, or (half of
// the time) that of an object of another class than the one the handle
// names (than the record's own, for a handle of no object). `classes[i]` is
// the class of `handles[i]`.
template <class Handle, class Class>
Handle wrongHandle(Handle own, Class ownClass, Handle current, const std::vector<Handle>& handles,
                   const std::vector<Class>& classes, std::mt19937& random)
{
  if (random() % 2 == 0) return own;
  Class named = ownClass;
  // A handle that no record has leaves `named` at the record's own class.
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (handles[i] == current) named = classes[i];
  std::vector<Handle> others;
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (classes[i] != named) others.push_back(handles[i]);
  // When every object is of the named class there is nothing foreign to point at. Either way the
  // result may equal the handle already there, so callers compare before they write.
  return others.empty() ? own : anyOf(others, random);
}

// ---- DXF

std::string dxfGroupText(Kind kind, const std::vector<std::string_view>& handles, std::mt19937& random)
{
  // The longest text is a real of 17 significant digits, such as 4.9406564584124654e-324, which
  // with its code line stays around 30 characters.
  char line[64];
  switch (kind) {
  case Kind::String: return std::string("  1\n") + hurtingString(random) + "\n";
  case Kind::Real: std::snprintf(line, sizeof line, " 40\n%.17g\n", hurtingReal(random)); return line;
  case Kind::Int16: std::snprintf(line, sizeof line, " 70\n%d\n", hurtingInt16(random)); return line;
  case Kind::Int32: std::snprintf(line, sizeof line, " 90\n%d\n", hurtingInt32(random)); return line;
  case Kind::Flag: return pick(random, {"290\n1\n", "290\n-1\n"});
  case Kind::Handle:
  case Kind::Count: break;
  }
  // Only Handle gets here, as otherKind never yields Count. A drawing without any handle gets a
  // fixed one.
  const std::string handle = handles.empty() ? std::string("FFFFF") : std::string(anyOf(handles, random));
  return pick(random, {"330\n", "340\n", "360\n"}) + handle + "\n";
}

// ---- binary

void putWrongItem(plat::ItemStream& out, plat::ItemTag original, const std::vector<std::uint64_t>& handles,
                  std::mt19937& random)
{
  using plat::ItemTag;
  // Draws again until the tag differs from the original's. At most one of the eight choices is
  // ruled out, so this ends after few rounds, and an original of a tag outside the list lets the
  // first draw pass.
  for (;;) {
    const ItemTag tag = pick(random, {ItemTag::Int16, ItemTag::Int32, ItemTag::Double, ItemTag::String, ItemTag::Bool,
                                      ItemTag::Point3d, ItemTag::SoftPointerId, ItemTag::HardOwnershipId});
    if (tag == original) continue;
    switch (tag) {
    case ItemTag::Int16: out.putInt16(hurtingInt16(random)); return;
    case ItemTag::Int32: out.putInt32(hurtingInt32(random)); return;
    case ItemTag::Double: out.putDouble(hurtingReal(random)); return;
    case ItemTag::String: {
      const std::string text = hurtingString(random);
      // Widening byte by byte is enough because the strings of hurtingString are plain ASCII.
      out.putString(std::wstring(text.begin(), text.end()));
      return;
    }
    case ItemTag::Bool: out.putBool(true); return;
    case ItemTag::Point3d: {
      const double p[3] = {hurtingReal(random), 1.0, 0.0};
      out.putReals(ItemTag::Point3d, p, 3);
      return;
    }
    // The two object id tags share this branch and keep the tag drawn, so a soft pointer and a
    // hard ownership link are both written as such.
    default: out.putWord(tag, handles.empty() ? 0xFFFFF : anyOf(handles, random)); return;
    }
  }
}

// The records of a DXF text: the handle and the kind (its group 0) of every
// record, and the groups of the records a module's class reads (a class the
// CLASSES section lists under a class name that is not the host's "AcDb…"),
// but their start and their own handle.
struct DxfRecords {
  std::vector<std::string_view> handles;
  std::vector<std::string_view> kinds;  // of handles[i]
  // `group` is an index into the groups the scan was given, so a field is of use only together
  // with that vector.
  struct Field {
    std::size_t group;
    // The handle stays empty when the record gives none; mutations that need the record's identity
    // pass over such fields.
    std::string_view recordHandle, recordKind;
  };
  std::vector<Field> moduleFields;
};

// Works in two passes. The first goes through the whole text for the module classes of the CLASSES
// section, the second through the records, so that a class is known wherever its section stands.
DxfRecords scanDxfRecords(const std::vector<Group>& groups)
{
  DxfRecords found;
  std::set<std::string_view> moduleRecords;
  std::string_view section;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    const Group& g = groups[i];
    if (g.code == 0 && g.value == "SECTION" && groups[i + 1].code == 2) section = groups[i + 1].value;
    if (section != "CLASSES" || g.code != 0 || g.value != "CLASS") continue;
    std::string_view dxfName, className;
    for (std::size_t k = i + 1; k < groups.size() && groups[k].code != 0; ++k) {
      if (groups[k].code == 1) dxfName = groups[k].value;
      if (groups[k].code == 2) className = groups[k].value;
    }
    // Records name their class by its DXF name, so that is what is kept, while the class name
    // decides whose it is. An entry with 1 = FOO and 2 = AcDbFoo is left out; with 2 = MyFoo, FOO
    // is taken as a module's.
    if (!dxfName.empty() && className.rfind("AcDb", 0) != 0) moduleRecords.insert(dxfName);
  }
  std::string_view kind, handle;
  std::size_t recordStart = found.moduleFields.size();
  bool inRecord = false;
  section = {};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Group& g = groups[i];
    if (g.code == 0) {
      if (g.value == "SECTION" && i + 1 < groups.size()) section = groups[i + 1].value;
      // The entries of the CLASSES section begin with a group 0 as well, but they describe classes
      // and must not count as records.
      inRecord = section != "CLASSES" && moduleRecords.count(g.value) > 0;
      kind = g.value;
      handle = {};
      recordStart = found.moduleFields.size();
      continue;
    }
    // DXF gives the handle of a DIMSTYLE in group 105, which is taken only while the record has no
    // handle yet. The groups taken here do not become fields, so a mutation that picks among the
    // fields leaves a record's own handle as it is.
    if (g.code == 5 || (g.code == 105 && handle.empty())) {
      handle = g.value;
      found.handles.push_back(handle);
      found.kinds.push_back(kind);
      // The record's fields read before its handle learn it now.
      for (std::size_t f = recordStart; f < found.moduleFields.size(); ++f) found.moduleFields[f].recordHandle = handle;
      continue;
    }
    if (inRecord) found.moduleFields.push_back({i, handle, kind});
  }
  return found;
}

}  // namespace

// Swaps code and value together, so the new group is well formed in itself and only its kind is
// wrong for its place: a real in 40 may become a 70 holding 255, or a 330 naming some object.
bool swapDxfGroupKind(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const DxfRecords found = scanDxfRecords(groups);
  if (found.moduleFields.empty()) return false;
  std::mt19937 random(seed);
  const Group& chosen = groups[anyOf(found.moduleFields, random).group];
  // found.handles are views into `dxf`. The replacement text is complete before replace() starts
  // to alter what they point at.
  dxf.replace(chosen.from, chosen.to - chosen.from,
              dxfGroupText(otherKind(kindOfCode(chosen.code), random), found.handles, random));
  return true;
}

namespace {

// A handle the file lacks: the next one a reading would give out after the
// largest of `handles`, or one far beyond.
template <class Handle>
std::uint64_t absentHandle(const std::vector<Handle>& handles, std::uint64_t (*value)(Handle), std::mt19937& random)
{
  // With 2F the largest handle, the first two cases below give 30 and 1002F (hexadecimal). No
  // handles at all count as a largest of 0.
  std::uint64_t largest = 0;
  for (const Handle& handle : handles) largest = std::max(largest, value(handle));
  // Also one no drawing can hold: its record is refused and kept as read.
  switch (random() % 3) {
  case 0: return largest + 1;
  case 1: return largest + 0x10000;
  default: return plat::kHandleLimit + random() % 0x100;
  }
}

// A value without hexadecimal digits counts as 0 and so does not raise the largest.
std::uint64_t dxfHandleValue(std::string_view handle) { return std::strtoull(std::string(handle).c_str(), nullptr, 16); }
std::uint64_t binaryHandleValue(std::uint64_t handle) { return handle; }

// Serves both handle mutations on text. The group keeps its code, so the link stays of the same
// sort and only the object it names changes.
bool swapDxfHandleTo(std::string& dxf, std::uint32_t seed, bool absent)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const DxfRecords found = scanDxfRecords(groups);
  // Fields of records without a handle are left out because wrongHandle may answer with the
  // record's own.
  std::vector<DxfRecords::Field> handleFields;
  for (const DxfRecords::Field& field : found.moduleFields)
    if (plat::dxfValueType(groups[field.group].code) == plat::DxfValueType::ObjectId && !field.recordHandle.empty())
      handleFields.push_back(field);
  if (handleFields.empty()) return false;
  std::mt19937 random(seed);
  const DxfRecords::Field& field = anyOf(handleFields, random);
  const Group& chosen = groups[field.group];
  std::string replacement;
  if (absent) {
    char text[32];
    std::snprintf(text, sizeof text, "%llX",
                  static_cast<unsigned long long>(absentHandle(found.handles, dxfHandleValue, random)));
    replacement = text;
  } else {
    replacement = std::string(
        wrongHandle(field.recordHandle, field.recordKind, chosen.value, found.handles, found.kinds, random));
  }
  // wrongHandle may give the handle that is there already; reporting false then avoids a mutant
  // that is equal to its seed.
  if (replacement == chosen.value) return false;
  dxf.replace(chosen.from, chosen.to - chosen.from, std::to_string(chosen.code) + "\n" + replacement + "\n");
  return true;
}

}  // namespace

bool swapDxfHandle(std::string& dxf, std::uint32_t seed) { return swapDxfHandleTo(dxf, seed, false); }
bool absentHandleDxf(std::string& dxf, std::uint32_t seed) { return swapDxfHandleTo(dxf, seed, true); }

namespace {

// The records of a binary drawing of version 1 that a module's class reads,
// and the handle and class index of every object record.
struct BinaryRecords {
  std::vector<BinaryRecord> moduleRecords;
  // Covers the host's records as well as the modules', since either may serve as the target of a
  // wrong link.
  std::vector<std::uint64_t> handles;
  std::vector<std::uint32_t> classes;  // of handles[i]
  std::vector<std::wstring> classNames;  // by class index
};

// True only when at least one module record has a field of its own, so callers may pick from
// moduleRecords without checking that it is empty.
bool scanBinaryRecords(const std::vector<std::uint8_t>& file, BinaryRecords& found)
{
  BinaryScan scan;
  if (!scanBinary(file, scan)) return false;
  for (const BinaryClass& entry : scan.classes) found.classNames.push_back(entry.name);
  for (const BinaryRecord& record : scan.records) {
    found.handles.push_back(record.handle);
    found.classes.push_back(record.classIndex);
    // `fields` is the number of the first item after the record's header and `items` the number of
    // all its items; a record with nothing after the header offers no place to change.
    if (scan.isModule(record) && record.fields < record.items) found.moduleRecords.push_back(record);
  }
  return !found.moduleRecords.empty();
}

// Items are counted from the record's start, the header's included. The replacement may have
// another length, which moves the records behind this one, so their scanned places no longer hold
// after the call.
void replaceItem(std::vector<std::uint8_t>& file, const BinaryRecord& record, std::size_t item,
                 const plat::ItemStream& replacement)
{
  replaceRecordItems(file, record, item, item + 1, replacement);
}

// Relies on the handle tags standing side by side in ItemTag: a tag added between Handle and
// SoftPointerId would count as a handle too.
bool isHandleTag(plat::ItemTag tag) { return tag >= plat::ItemTag::Handle && tag <= plat::ItemTag::SoftPointerId; }

}  // namespace

bool swapBinaryItemKind(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryRecords found;
  if (!scanBinaryRecords(file, found)) return false;
  std::mt19937 random(seed);
  const BinaryRecord& record = anyOf(found.moduleRecords, random);
  // Draws among the fields alone, so the header with class and handle stays readable: with fields
  // 5 and items 9, one of 5 to 8. The scan has made sure that the range is not empty.
  const std::size_t item = std::uniform_int_distribution<std::size_t>(record.fields, record.items - 1)(random);
  // The record opens with its 4-byte length, so its items begin at `at + 4`.
  plat::ItemStream items = plat::ItemStream::view(file.data() + record.at + 4, u32At(file, record.at));
  items.seek(item);
  plat::ItemTag original{};
  items.peekTag(original);
  plat::ItemStream wrong;
  putWrongItem(wrong, original, found.handles, random);
  replaceItem(file, record, item, wrong);
  return true;
}

namespace {

// Serves both handle mutations on binary drawings. The item keeps its tag and its place; only the
// handle in it changes, and in one case of `absent` a second record is marked erased.
bool swapBinaryHandleTo(std::vector<std::uint8_t>& file, std::uint32_t seed, bool absent)
{
  BinaryRecords found;
  if (!scanBinaryRecords(file, found)) return false;
  // Every handle of the fields of those records.
  struct Place {
    // Points into found.moduleRecords, which must not grow or move while the places are in use.
    const BinaryRecord* record;
    std::size_t item;
    plat::ItemTag tag;
    std::uint64_t handle;
  };
  std::vector<Place> places;
  for (const BinaryRecord& record : found.moduleRecords) {
    plat::ItemStream items = plat::ItemStream::view(file.data() + record.at + 4, u32At(file, record.at));
    for (std::size_t item = record.fields; item < record.items && items.seek(item); ++item) {
      plat::ItemTag tag{};
      std::uint64_t handle = 0;
      if (items.peekTag(tag) && isHandleTag(tag) && items.getWord(tag, handle) == plat::ItemError::None)
        places.push_back({&record, item, tag, handle});
    }
  }
  if (places.empty()) return false;
  std::mt19937 random(seed);
  const Place& place = anyOf(places, random);
  // This also remains the answer of an absent-handle mutation when the file has no erased module
  // record and no second one that could be erased.
  std::uint64_t replacement = wrongHandle(place.record->handle, place.record->classIndex, place.handle,
                                          found.handles, found.classes, random);
  const BinaryRecord* erase = nullptr;
  // A plain swap takes the value 2, which no case names, and so keeps the handle chosen above.
  switch (absent ? random() % 2 : 2) {
  case 0:
    replacement = absentHandle(found.handles, binaryHandleValue, random);
    break;
  case 1: {
    // An erased object: one the file holds erased, else another module
    // record erased for it.
    std::vector<const BinaryRecord*> erased, others;
    for (const BinaryRecord& record : found.moduleRecords)
      (record.erased ? erased : others).push_back(&record);
    // Leaves out the record that holds the link, so that a live record ends up naming an erased
    // one.
    others.erase(std::remove(others.begin(), others.end(), place.record), others.end());
    if (!erased.empty()) {
      replacement = anyOf(erased, random)->handle;
    } else if (!others.empty()) {
      erase = anyOf(others, random);
      replacement = erase->handle;
    }
    break;
  }
  default: break;
  }
  // Comes before any splice, so a false return leaves the file as it was.
  if (replacement == place.handle) return false;
  plat::ItemStream changed;
  changed.putWord(place.tag, replacement);
  // The later record first, so that the other's place stays.
  const auto eraseRecord = [&] {
    if (!erase) return;
    plat::ItemStream flag;
    flag.putBool(true);
    // Item 3 lies in the record's header and is its erased flag. The place depends on the header's
    // layout and has to follow it when that changes.
    replaceItem(file, *erase, 3, flag);
  };
  if (erase && erase->at > place.record->at) eraseRecord();
  replaceItem(file, *place.record, place.item, changed);
  if (erase && erase->at < place.record->at) eraseRecord();
  return true;
}

}  // namespace

bool swapBinaryHandle(std::vector<std::uint8_t>& file, std::uint32_t seed) { return swapBinaryHandleTo(file, seed, false); }
bool absentHandleBinary(std::vector<std::uint8_t>& file, std::uint32_t seed) { return swapBinaryHandleTo(file, seed, true); }

// ---- values to bound

namespace {

// HugeCount and HostileReal replace a single value by one of the same sort; DottedKey gives a tree
// a key made of nothing but dots, either in place of a key or as a new child of an empty tree.
enum class ValueMutation { DottedKey, HugeCount, HostileReal };

// The smallest normal double divided by three is subnormal, so the list holds subnormals besides
// denorm_min, next to the infinities, NaN and the far ends of the finite range.
double hostileValue(std::mt19937& random)
{
  return pick(random, {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                       -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min() / 3.0,
                       std::numeric_limits<double>::max(), -1e308});
}

// How many dots a key gets: about the bound of a tree's depth, and far
// beyond it.
std::size_t manyDots(std::mt19937& random) { return pick<std::size_t>(random, {999, 1000, 1001, 5000, 100000}); }

// One change of an item stream: the items `first` up to `last` (not
// included) become those of `replacement`.
struct StreamChange {
  // `last` is first + 1 for one item and first + 2 for a key's length together with its bytes. The
  // replacement may hold more or fewer items than it takes the place of.
  std::size_t first = 0, last = 0;
  plat::ItemStream replacement;
};

// Where `mutation` can change the stream from item `from` on, one place of
// them chosen; false when there is none.
bool chooseStreamChange(const plat::ItemStream& stream, std::size_t from, ValueMutation mutation,
                        std::mt19937& random, StreamChange& change)
{
  using plat::ItemTag;
  plat::ItemStream items = plat::ItemStream::view(stream.data(), stream.size());
  const std::uint8_t* bytes = stream.data();
  // `places` are items to be replaced by a value of their own sort. `emptyTrees` is filled for
  // DottedKey alone and holds the end item of each empty tree, the spot where a child can be put
  // in.
  std::vector<std::size_t> places, emptyTrees;
  // One walk over the items, from byte to byte.
  std::size_t byte = items.byteOffset(from);
  for (std::size_t i = from;; ++i) {
    items.resume(i, byte);
    ItemTag tag{};
    if (!items.peekTag(tag)) break;
    if (mutation == ValueMutation::HugeCount && isIntegerTag(tag)) places.push_back(i);
    if (mutation == ValueMutation::HostileReal && realsOf(tag) > 0) places.push_back(i);
    // A child record's marker: Int8 'C', then the key's UInt32 length.
    if (mutation == ValueMutation::DottedKey && tag == ItemTag::Int8 && byte + 3 <= stream.size() &&
        bytes[byte + 1] == 'C' && bytes[byte + 2] == static_cast<std::uint8_t>(ItemTag::UInt32))
      places.push_back(i + 1);
    // An empty tree: its version 1, its end 'E' and its magic.
    static const std::uint8_t kEmptyTree[] = {5, 1, 0, 0, 0, 1, 'E', 5, 0xAC, 0xEF, 0xFE, 0xCA};
    if (mutation == ValueMutation::DottedKey && byte + sizeof kEmptyTree <= stream.size() &&
        std::memcmp(bytes + byte, kEmptyTree, sizeof kEmptyTree) == 0)
      emptyTrees.push_back(i + 1);
    // A negative size means the tag's length is unknown, so the next item's start cannot be worked
    // out. The walk ends there, and the places found up to then still count.
    const int fixed = plat::itemFixedSize(tag);
    std::size_t counted = 0;
    if (fixed < 0 || (fixed == 0 && !items.peekCount(counted))) break;
    // An item is its tag byte and either a payload of fixed size or a 4-byte count with that many
    // elements, which take two bytes each in a String. A String of 3 characters is thus 1 + 4 + 6
    // = 11 bytes, and an item with a fixed size of 8 is 9.
    byte += 1 + (fixed > 0 ? static_cast<std::size_t>(fixed) : 4 + counted * (tag == ItemTag::String ? 2 : 1));
  }
  if (places.empty() && emptyTrees.empty()) return false;
  // With both sorts of place at hand each gets half of the draws. The mutations other than
  // DottedKey never enter this branch, since their emptyTrees is empty.
  if (places.empty() || (!emptyTrees.empty() && random() % 2 == 0)) {
    // The empty tree gains a child of such a key and no value.
    change.first = anyOf(emptyTrees, random);
    // Takes out the tree's end item. That is why the replacement closes twice: one 'E' ends the
    // new child, the other ends the tree again.
    change.last = change.first + 1;
    const std::string dots(manyDots(random), '.');
    change.replacement.putInt8('C');
    change.replacement.putUInt32(static_cast<std::uint32_t>(dots.size()));
    change.replacement.putBlob(ItemTag::Bytes, dots.data(), dots.size());
    change.replacement.putInt8('N');
    change.replacement.putInt8('E');
    change.replacement.putInt8('E');
    return true;
  }
  const std::size_t at = anyOf(places, random);
  items.seek(at);
  ItemTag tag{};
  items.peekTag(tag);
  change.first = at;
  change.last = at + 1;
  switch (mutation) {
  case ValueMutation::HugeCount:
    // The item keeps its tag, so a reader that checks the kind accepts it and goes on to work with
    // the number.
    if (tag == ItemTag::Int16 || tag == ItemTag::UInt16)
      change.replacement.putWord(tag, 32767);
    else
      change.replacement.putWord(tag, 2147483647);
    break;
  case ValueMutation::HostileReal: {
    double v[3] = {};
    const int n = std::min(realsOf(tag), 3);
    if (items.getReals(tag, v, n) != plat::ItemError::None) return false;
    // Of a point a single coordinate turns hostile and the others keep their values. `n` is at
    // least 1, as the walk took only tags that hold reals.
    v[random() % static_cast<unsigned>(n)] = hostileValue(random);
    change.replacement.putReals(tag, v, n);
    break;
  }
  case ValueMutation::DottedKey: {
    // The key's length, and its bytes when it has any.
    std::uint32_t length = 0;
    // Reading the length also moves on to the next item, where the key's bytes stand. When they
    // are there they go out with the length; otherwise the old bytes would be left behind the new
    // key.
    items.getUInt32(length);
    ItemTag bytes{};
    if (length > 0 && items.peekTag(bytes) && bytes == ItemTag::Bytes) change.last = at + 2;
    const std::string dots(manyDots(random), '.');
    // Length and bytes agree, so the key itself is well formed and what is out of the ordinary is
    // the number of levels its dots stand for.
    change.replacement.putUInt32(static_cast<std::uint32_t>(dots.size()));
    change.replacement.putBlob(ItemTag::Bytes, dots.data(), dots.size());
    break;
  }
  }
  return true;
}

bool mutateBinary(std::vector<std::uint8_t>& file, std::uint32_t seed, ValueMutation mutation)
{
  BinaryRecords found;
  if (!scanBinaryRecords(file, found)) return false;
  std::mt19937 random(seed);
  std::vector<const BinaryRecord*> records;
  for (const BinaryRecord& record : found.moduleRecords) records.push_back(&record);
  // Goes through the records in random order until one has a fitting place, so a record without
  // one does not make the mutation fail while another could take it.
  std::shuffle(records.begin(), records.end(), random);
  for (const BinaryRecord* record : records) {
    const plat::ItemStream items = plat::ItemStream::view(file.data() + record->at + 4, u32At(file, record->at));
    StreamChange change;
    // The search starts after the header, and the item numbers it gives still count from the
    // record's start, as replaceRecordItems takes them.
    if (chooseStreamChange(items, record->fields, mutation, random, change)) {
      replaceRecordItems(file, *record, change.first, change.last, change.replacement);
      return true;
    }
  }
  return false;
}

// The binary record a DXF record carries (group 100 KrvBinaryRecord, its
// class name in 1, its byte count in 90, its bytes in 310 groups): the
// groups of the count and the bytes.
struct DxfBinaryRecord {
  std::size_t count = 0;  // the group 90
  // 0 means that no such group was found. It cannot be mistaken for an index, as the bytes start
  // three groups after the group 100 at the earliest.
  std::size_t last = 0;   // the last group 310
  std::vector<std::uint8_t> bytes;
};

int hexDigit(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Looks through the module records' fields for the marker and asks for the class name and the
// count right behind it, in that order. The value of the count is not compared with the bytes.
std::vector<DxfBinaryRecord> dxfBinaryRecords(const std::vector<Group>& groups, const DxfRecords& found)
{
  std::vector<DxfBinaryRecord> records;
  for (const DxfRecords::Field& field : found.moduleFields) {
    const std::size_t g = field.group;
    if (groups[g].code != 100 || groups[g].value != "KrvBinaryRecord" || g + 3 >= groups.size() ||
        groups[g + 1].code != 1 || groups[g + 2].code != 90)
      continue;
    DxfBinaryRecord record;
    record.count = g + 2;
    bool hex = true;
    for (std::size_t k = g + 3; k < groups.size() && groups[k].code == 310 && hex; ++k) {
      const std::string_view v = groups[k].value;
      for (std::size_t i = 0; i + 1 < v.size() && hex; i += 2) {
        const int high = hexDigit(v[i]), low = hexDigit(v[i + 1]);
        // A character that is not a hexadecimal digit ends both loops, and the record is then
        // dropped whole, with the byte pushed just below.
        hex = high >= 0 && low >= 0;
        record.bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
      }
      record.last = k;
    }
    if (hex && record.last != 0) records.push_back(std::move(record));
  }
  return records;
}

// The groups 90 and 310 of a binary record of `bytes`.
std::string dxfBinaryGroups(const std::vector<std::uint8_t>& bytes)
{
  static const char kHex[] = "0123456789ABCDEF";
  std::string text = " 90\n" + std::to_string(bytes.size()) + "\n";
  // A line takes 127 bytes, that is 254 digits: 300 bytes make lines of 127, 127 and 46. No bytes
  // at all leave just the count of 0.
  for (std::size_t i = 0; i < bytes.size(); i += 127) {
    text += "310\n";
    for (std::size_t k = i; k < std::min(bytes.size(), i + 127); ++k) {
      text += kHex[bytes[k] >> 4];
      text += kHex[bytes[k] & 15];
    }
    text += "\n";
  }
  return text;
}

// One of the binary records of the DXF text's module records changed.
bool mutateDxfBinaryRecord(std::string& dxf, const std::vector<Group>& groups, const DxfRecords& found,
                           ValueMutation mutation, std::mt19937& random)
{
  std::vector<DxfBinaryRecord> records = dxfBinaryRecords(groups, found);
  std::shuffle(records.begin(), records.end(), random);
  for (const DxfBinaryRecord& record : records) {
    const plat::ItemStream items = plat::ItemStream::view(record.bytes.data(), record.bytes.size());
    StreamChange change;
    if (!chooseStreamChange(items, 0, mutation, random, change)) continue;
    // Keeps the bytes before the changed items, puts the replacement after them and then the bytes
    // behind. The offsets come from the unchanged record.bytes, since the result is built in a
    // vector of its own.
    std::vector<std::uint8_t> bytes(record.bytes.begin(), record.bytes.begin() + static_cast<long>(items.byteOffset(change.first)));
    const std::vector<std::uint8_t>& put = change.replacement.bytes();
    bytes.insert(bytes.end(), put.begin(), put.end());
    bytes.insert(bytes.end(), record.bytes.begin() + static_cast<long>(items.byteOffset(change.last)), record.bytes.end());
    // The range runs from the count to the last line of bytes, so the count written always agrees
    // with the new length.
    const std::size_t from = groups[record.count].from, to = groups[record.last].to;
    dxf.replace(from, to - from, dxfBinaryGroups(bytes));
    return true;
  }
  return false;
}

// One group of the DXF text's module records changed: an integer to the
// largest of its width, a real to a hostile one.
bool mutateDxfGroup(std::string& dxf, const std::vector<Group>& groups, const DxfRecords& found,
                    ValueMutation mutation, std::mt19937& random)
{
  std::vector<std::size_t> places;
  for (const DxfRecords::Field& field : found.moduleFields) {
    const plat::DxfValueType type = plat::dxfValueType(groups[field.group].code);
    // Integers of 8 and of 64 bits are passed over. DottedKey matches neither test, finds no place
    // and gets false.
    const bool integer = type == plat::DxfValueType::Int16 || type == plat::DxfValueType::Int32;
    const bool real = type == plat::DxfValueType::Real || type == plat::DxfValueType::Point;
    if ((mutation == ValueMutation::HugeCount && integer) || (mutation == ValueMutation::HostileReal && real))
      places.push_back(field.group);
  }
  if (places.empty()) return false;
  const Group& chosen = groups[anyOf(places, random)];
  // A group 70 becomes 32767 and a group 90 becomes 2147483647: the largest its type holds, so the
  // number still parses and is wrong only as a count.
  char value[64];
  if (mutation == ValueMutation::HugeCount)
    std::snprintf(value, sizeof value, "%d",
                  plat::dxfValueType(chosen.code) == plat::DxfValueType::Int16 ? 32767 : 2147483647);
  else
    std::snprintf(value, sizeof value, "%.17g", hostileValue(random));
  dxf.replace(chosen.from, chosen.to - chosen.from, std::to_string(chosen.code) + "\n" + value + "\n");
  return true;
}

bool mutateDxf(std::string& dxf, std::uint32_t seed, ValueMutation mutation)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const DxfRecords found = scanDxfRecords(groups);
  if (found.moduleFields.empty()) return false;
  std::mt19937 random(seed);
  // A key stands in binary records only; the other values in either, the
  // record's own groups first half of the time.
  if (mutation != ValueMutation::DottedKey && random() % 2 == 0 && mutateDxfGroup(dxf, groups, found, mutation, random))
    return true;
  // Here the carried binary records come first and the records' own groups are the fallback, so
  // false means that neither has a place for this mutation.
  return mutateDxfBinaryRecord(dxf, groups, found, mutation, random) ||
         (mutation != ValueMutation::DottedKey && mutateDxfGroup(dxf, groups, found, mutation, random));
}

}  // namespace

bool dottedTreeKeyDxf(std::string& dxf, std::uint32_t seed) { return mutateDxf(dxf, seed, ValueMutation::DottedKey); }
bool dottedTreeKeyBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  return mutateBinary(file, seed, ValueMutation::DottedKey);
}
bool hugeCountDxf(std::string& dxf, std::uint32_t seed) { return mutateDxf(dxf, seed, ValueMutation::HugeCount); }
bool hugeCountBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  return mutateBinary(file, seed, ValueMutation::HugeCount);
}
bool hostileRealDxf(std::string& dxf, std::uint32_t seed) { return mutateDxf(dxf, seed, ValueMutation::HostileReal); }
bool hostileRealBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  return mutateBinary(file, seed, ValueMutation::HostileReal);
}

// ---- link loops and extension dictionaries

namespace {

// Of the records picked, each is to name the next and the last the first:
// `to[i]` is the handle the i-th record is to name.
template <class Handle>
void closeLoop(const std::vector<Handle>& records, std::vector<Handle>& to)
{
  to.clear();
  // The modulo brings the last record back to the first: A, B, C are to name B, C, A. A list of
  // one would name itself.
  for (std::size_t i = 0; i < records.size(); ++i) to.push_back(records[(i + 1) % records.size()]);
}

// Two or three records of `records` (distinct ones, as many as there are).
template <class T>
std::vector<T> someRecords(std::vector<T> records, std::mt19937& random)
{
  std::shuffle(records.begin(), records.end(), random);
  // Both callers pass two records or more, so a loop always has at least two members; with exactly
  // two at hand the draw of 3 is cut back to 2.
  const std::size_t count = std::min<std::size_t>(records.size(), random() % 2 == 0 ? 2 : 3);
  records.resize(count);
  return records;
}

}  // namespace

// Every link of the loop stands in the same group code, for instance the 330 of A naming B and the
// 330 of B naming A. That way a reader that follows one sort of link from record to record comes
// back to its start.
bool linkLoopDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const DxfRecords found = scanDxfRecords(groups);
  // The handle groups of the records, by group code: the first of each code
  // in each record.
  std::map<int, std::map<std::string_view, std::size_t>> byCode;
  for (const DxfRecords::Field& field : found.moduleFields) {
    const Group& g = groups[field.group];
    if (plat::dxfValueType(g.code) == plat::DxfValueType::ObjectId && !field.recordHandle.empty())
      byCode[g.code].emplace(field.recordHandle, field.group);
  }
  std::vector<int> codes;
  // A code that a single record uses cannot close a loop between records.
  for (const auto& [code, records] : byCode)
    if (records.size() >= 2) codes.push_back(code);
  if (codes.empty()) return false;
  std::mt19937 random(seed);
  const auto& records = byCode[anyOf(codes, random)];
  std::vector<std::string_view> handles;
  for (const auto& entry : records) handles.push_back(entry.first);
  handles = someRecords(handles, random);
  std::vector<std::string_view> targets;
  closeLoop(handles, targets);
  // From the last group in the text to the first, so that the places of the
  // others stay where they are; the handles copied, as the text changes.
  std::vector<std::pair<std::size_t, std::string>> changes;
  for (std::size_t i = 0; i < handles.size(); ++i) changes.emplace_back(records.at(handles[i]), targets[i]);
  std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [group, target] : changes) {
    const Group& g = groups[group];
    dxf.replace(g.from, g.to - g.from, std::to_string(g.code) + "\n" + target + "\n");
  }
  return true;
}

// Works like linkLoopDxf with the item's tag in the part of the group code: all links of the loop
// have one tag, and the first item of that tag in each chosen record is the one rewritten.
bool linkLoopBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryRecords found;
  if (!scanBinaryRecords(file, found)) return false;
  // The first handle item of each tag in each record, by tag.
  std::map<plat::ItemTag, std::map<std::uint64_t, std::size_t>> byTag;  // record handle -> item
  // Leads from a handle back to its record, whose place in the file decides the order of the
  // writes.
  std::map<std::uint64_t, const BinaryRecord*> recordOf;
  for (const BinaryRecord& record : found.moduleRecords) {
    recordOf[record.handle] = &record;
    plat::ItemStream items = plat::ItemStream::view(file.data() + record.at + 4, u32At(file, record.at));
    for (std::size_t item = record.fields; item < record.items && items.seek(item); ++item) {
      plat::ItemTag tag{};
      if (items.peekTag(tag) && isHandleTag(tag)) byTag[tag].emplace(record.handle, item);
    }
  }
  std::vector<plat::ItemTag> tags;
  for (const auto& [tag, records] : byTag)
    if (records.size() >= 2) tags.push_back(tag);
  if (tags.empty()) return false;
  std::mt19937 random(seed);
  const plat::ItemTag tag = anyOf(tags, random);
  const auto& records = byTag[tag];
  std::vector<std::uint64_t> handles;
  for (const auto& entry : records) handles.push_back(entry.first);
  handles = someRecords(handles, random);
  std::vector<std::uint64_t> targets;
  closeLoop(handles, targets);
  // From the last record in the file to the first, so that the places of
  // the others stay where they are.
  std::vector<std::size_t> order(handles.size());
  // Sorting these indexes instead of the handles keeps handles[i] and targets[i] paired, so the
  // order of writing has no effect on who names whom.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return recordOf.at(handles[a])->at > recordOf.at(handles[b])->at; });
  for (const std::size_t i : order) {
    plat::ItemStream changed;
    changed.putWord(tag, targets[i]);
    replaceItem(file, *recordOf.at(handles[i]), records.at(handles[i]), changed);
  }
  return true;
}

// Lets a module record name as its extension dictionary an object that belongs to the host, so
// that the object gains a second owner. The link is either changed where the record has one or
// added in a block of its own.
bool foreignExtensionDictionaryDxf(std::string& dxf, std::uint32_t seed)
{
  const std::vector<Group> groups = dxfGroups(dxf);
  const DxfRecords found = scanDxfRecords(groups);
  std::set<std::string_view> moduleHandles;
  for (const DxfRecords::Field& field : found.moduleFields)
    if (!field.recordHandle.empty()) moduleHandles.insert(field.recordHandle);
  // What the link names: a table, the named-object dictionary (the first
  // dictionary of the file) or another object of the host's.
  std::vector<std::string_view> tables, others;
  std::string_view namedObjects;
  for (std::size_t i = 0; i < found.handles.size(); ++i) {
    if (moduleHandles.count(found.handles[i]) > 0) continue;
    if (found.kinds[i] == "TABLE") tables.push_back(found.handles[i]);
    else if (found.kinds[i] == "DICTIONARY" && namedObjects.empty()) namedObjects = found.handles[i];
    else others.push_back(found.handles[i]);
  }
  // Makes sure that a record and at least one target exist; the fallbacks in the cases below
  // depend on it, as anyOf must not get an empty list.
  if (moduleHandles.empty() || (tables.empty() && namedObjects.empty() && others.empty())) return false;
  std::mt19937 random(seed);
  const std::vector<std::string_view> records(moduleHandles.begin(), moduleHandles.end());
  const std::string_view record = anyOf(records, random);
  std::string_view target;
  // Each case prefers one sort of target and falls back on the others, so every draw ends with a
  // handle.
  switch (random() % 3) {
  case 0: target = !namedObjects.empty() ? namedObjects : !tables.empty() ? anyOf(tables, random) : anyOf(others, random); break;
  case 1: target = !tables.empty() ? anyOf(tables, random) : !namedObjects.empty() ? namedObjects : anyOf(others, random); break;
  default: target = !others.empty() ? anyOf(others, random) : !tables.empty() ? anyOf(tables, random) : namedObjects; break;
  }
  // The record's start and handle; its extension-dictionary block if it
  // has one, else a block of its own after its handle and reactors.
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    // Finds the record by a group 0 with its handle in the very next group. A record whose handle
    // comes later, or in group 105, is not found, and the mutation returns false.
    if (groups[i].code != 0 || groups[i + 1].code != 5 || groups[i + 1].value != record) continue;
    std::size_t k = i + 2;
    // Steps over the 102 blocks that follow the handle, each running from its opening 102 to the
    // one that holds "}". Just the block named for the extension dictionary has its 360 replaced;
    // the others, such as the reactors, are passed over.
    while (k < groups.size() && groups[k].code == 102 && groups[k].value != "}") {
      const bool dictionary = groups[k].value == "{ACAD_XDICTIONARY";
      std::size_t end = k + 1;
      for (; end < groups.size() && !(groups[end].code == 102 && groups[end].value == "}"); ++end) {
        if (dictionary && groups[end].code == 360) {
          dxf.replace(groups[end].from, groups[end].to - groups[end].from, "360\n" + std::string(target) + "\n");
          return true;
        }
      }
      k = end + 1;
    }
    // `k` is the first group after those blocks, and the new block goes in before it, or at the
    // end of the text when nothing follows.
    const std::size_t at = k < groups.size() ? groups[k].from : dxf.size();
    dxf.insert(at, "102\n{ACAD_XDICTIONARY\n360\n" + std::string(target) + "\n102\n}\n");
    return true;
  }
  return false;
}

bool foreignExtensionDictionaryBinary(std::vector<std::uint8_t>& file, std::uint32_t seed)
{
  BinaryRecords found;
  if (!scanBinaryRecords(file, found)) return false;
  std::set<std::uint64_t> moduleHandles;
  for (const BinaryRecord& record : found.moduleRecords) moduleHandles.insert(record.handle);
  // When both lists hold something, each gets half of the draws, and half of those for a
  // dictionary go to the one with the smallest handle.
  std::vector<std::uint64_t> dictionaries, others;
  for (std::size_t i = 0; i < found.handles.size(); ++i) {
    // A class index beyond the table has no name to judge by, so such a record is not used as a
    // target.
    if (moduleHandles.count(found.handles[i]) > 0 || found.classes[i] >= found.classNames.size()) continue;
    (found.classNames[found.classes[i]] == L"AcDbDictionary" ? dictionaries : others).push_back(found.handles[i]);
  }
  if (dictionaries.empty() && others.empty()) return false;
  std::mt19937 random(seed);
  const BinaryRecord& record = anyOf(found.moduleRecords, random);
  // The object's own part leads its fields: the count of its reactors, the
  // reactors, then its extension dictionary.
  plat::ItemStream items = plat::ItemStream::view(file.data() + record.at + 4, u32At(file, record.at));
  std::int32_t reactors = 0;
  // A negative count would give a link before the reactors, so such a record is refused.
  if (!items.seek(record.fields) || items.getInt32(reactors) != plat::ItemError::None || reactors < 0) return false;
  // With fields at 5 and two reactors, item 5 is the count, 6 and 7 are the reactors and 8 is the
  // link.
  const std::size_t link = record.fields + 1 + static_cast<std::size_t>(reactors);
  plat::ItemTag tag{};
  // The tag confirms that the item reached is an ownership link; anything else means that the
  // record is laid out differently and is left alone.
  if (link >= record.items || !items.seek(link) || !items.peekTag(tag) || tag != plat::ItemTag::HardOwnershipId)
    return false;
  // The named-object dictionary comes first of the dictionaries.
  const std::uint64_t target = !dictionaries.empty() && (others.empty() || random() % 2 == 0)
                                   ? (random() % 2 == 0 ? *std::min_element(dictionaries.begin(), dictionaries.end())
                                                        : anyOf(dictionaries, random))
                                   : anyOf(others, random);
  plat::ItemStream changed;
  changed.putWord(tag, target);
  replaceItem(file, record, link, changed);
  return true;
}

}  // namespace krvfuzz
