#pragma once
// The DXF reader's parts: the groups and records a file is cut into, and
// the reader, whose work is spread over dxfgroups.cpp (cutting the text),
// dxfhandles.cpp (handles and owners) and dxfread.cpp (reading records).
#include "filefiler.h"
#include "ioheader.h"
#include "ioimpl.h"
#include "scratchroom.h"
#include "tablenames.h"

#include "db/dbid.h"
#include "filer/dxfitem.h"
#include "filer/filerdefs.h"
#include "filer/memorydxffiler.h"

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AcDbLayerTable;

namespace plat::io::dxf {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// A group: its value is a view of the file's text, which outlives the reader.
// Sixteen bytes, as a file has millions; its line is worked out from
// where its value stands in the text (DxfReader::lineOf).
struct Raw {
  const char* data = nullptr;
  std::uint32_t size = 0;
  std::int16_t code = 0;

  std::string_view value() const { return std::string_view(data, size); }
  void setValue(std::string_view v)
  {
    data = v.data();
    size = static_cast<std::uint32_t>(v.size());
  }
};
static_assert(sizeof(Raw) == 16, "a group stays small");

enum class Section : std::uint8_t { Header, Classes, Tables, Blocks, Entities, Objects, Other };

// The record types the reader tells apart, worked out once per record.
enum class Kind : std::uint8_t { Other, Table, EndTab, Block, EndBlk, Class, Polyline, Vertex, SeqEnd, DimStyle, Ltype, Attrib, Insert };

constexpr std::size_t kSectionCount = 7;

// The groups of a record: a stretch of one of the blocks of groups the
// reader keeps (DxfReader::keepGroups), let go with the block.
class Groups {
public:
  void set(Raw* data, std::size_t size)
  {
    m_data = data;
    m_size = static_cast<std::uint32_t>(size);
  }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  Raw* begin() { return m_data; }
  Raw* end() { return m_data + m_size; }
  const Raw* begin() const { return m_data; }
  const Raw* end() const { return m_data + m_size; }
  Raw& operator[](std::size_t i) { return m_data[i]; }
  const Raw& operator[](std::size_t i) const { return m_data[i]; }
  void erase(std::size_t i)
  {
    std::copy(m_data + i + 1, m_data + m_size, m_data + i);
    --m_size;
  }
  void clear() { m_size = 0; }

private:
  Raw* m_data = nullptr;
  std::uint32_t m_size = 0;  // a record has fewer groups than the file has lines
};

struct Rec {
  static constexpr std::uint32_t kNoContainer = std::numeric_limits<std::uint32_t>::max();
  static constexpr std::uint32_t kNoCut = std::numeric_limits<std::uint32_t>::max();
  std::string_view type;
  // Its line stands in the room the groups leave after their size.
  [[no_unique_address]] Groups groups;
  std::uint32_t line = 0;  // the tokenizer refuses more lines
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  // The TABLE or BLOCK record it stands in: records are fewer than lines.
  std::uint32_t container = kNoContainer;
  // Such a record's groups as first cut, where they were kept
  // (DxfReader::m_cuts): the place of the first and their count (cutCount).
  std::uint32_t cutAt = kNoCut;
  Section section = Section::Other;
  bool dropped = false;
  bool framing = false;  // worked out with the handles
  Kind kind = Kind::Other;
  // Its groups are not kept but cut again from the text when it is read
  // (DxfReader::cutAgain): an entity's, of which a drawing has many.
  bool cutLater = false;
  bool ownerCut = false;  // its owner group reads 0 (an ownership cycle)
  std::uint16_t cutCount = 0;
};
static_assert(sizeof(Rec) <= 64, "a record stays small: a drawing has many");

// A group of an entity's record as it was first cut, in four bytes: where
// its value stands from the record's type (below 64 KiB), its code (below
// 2048) and its size. The sizes of the values of kLong bytes or more follow
// the record's cuts, one a cut (CutGroup::ofSize), in their order, so that
// their lines are not searched again.
class CutGroup {
public:
  static constexpr std::uint32_t kFarthest = 0xFFFF;
  static constexpr std::uint32_t kLastCode = 0x7FF;
  static constexpr std::uint32_t kLong = 31;
  // False where the group does not fit.
  static bool fits(const Raw& g, const char* record)
  {
    const auto offset = reinterpret_cast<std::uintptr_t>(g.data) - reinterpret_cast<std::uintptr_t>(record);
    return ((offset >> 16) | (static_cast<std::uint16_t>(g.code) >> 11)) == 0;
  }
  // Of a group that fits.
  CutGroup(const Raw& g, const char* record)
      : m_bits(static_cast<std::uint32_t>(g.data - record) | static_cast<std::uint32_t>(g.code) << 16 |
               std::min<std::uint32_t>(g.size, kLong) << 27)
  {
  }
  // The cut that holds a long value's size.
  static CutGroup ofSize(std::uint32_t size) { return CutGroup(size); }
  // The group again, in the text of the record, into g; longSizes: the
  // record's next long size, taken by a long value.
  void putInto(Raw& g, const char* record, const CutGroup*& longSizes) const
  {
    const std::uint32_t size = m_bits >> 27;
    g.data = record + (m_bits & kFarthest);
    g.code = static_cast<std::int16_t>(m_bits >> 16 & kLastCode);
    g.size = size != kLong ? size : (longSizes++)->m_bits;
  }

private:
  explicit CutGroup(std::uint32_t bits) : m_bits(bits) {}

  std::uint32_t m_bits;
};
static_assert(sizeof(CutGroup) == 4, "a group as first cut stays small");




// The tables the database keeps, by the type a TABLE names.

// The kind of a record type.
Kind kindOf(std::string_view type);
// "line N", as messages name places.
std::wstring atLine(std::size_t line);
// A value in quotes, shortened, for messages.
std::wstring quoted(std::string_view text);
// The same for a text that may have blanks around it, or none.
bool parseBlankedHandle(std::string_view text, std::uint64_t& value);
// A handle's hexadecimal digits, 1 to 16 of them and nothing else: they
// always fit; false for other characters.
inline bool parseHandleDigits(std::string_view digits, std::uint64_t& value)
{
  std::uint64_t v = 0;
  for (const char ch : digits) {
    const auto c = static_cast<unsigned char>(ch);
    unsigned digit = c - '0';
    if (digit > 9) {
      digit = (c | 0x20u) - 'a';  // either case
      if (digit > 5)
        return false;
      digit += 10;
    }
    v = (v << 4) | digit;
  }
  value = v;
  return true;
}
// A handle's hexadecimal text (blanks around it allowed); false for others.
inline bool parseHandle(std::string_view text, std::uint64_t& value)
{
  // Mostly a few digits, without blanks.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (text.empty() || text.size() > 16 || blank(text.front()) || blank(text.back()))
    return parseBlankedHandle(text, value);
  return parseHandleDigits(text, value);
}
// The tables the database keeps, by the type a TABLE names.
const std::map<std::string, const wchar_t*>& tableClasses();

// The type a TABLE names.
template <typename List>
std::string tableKind(const List& groups)
{
  for (const Raw& g : groups)
    if (g.code == 2)
      return std::string(g.value());
  return std::string();
}

class DxfReader {
public:
  explicit DxfReader(AcDbDatabase* db) : m_db(db), m_filer(AcDb::kFileFiler, db)
  {
    for (int code = 0; code < kCodeTableSize; ++code)
    {
      m_known[static_cast<std::size_t>(code)] = knownCode(code);
      m_types[static_cast<std::size_t>(code)] = dxfValueType(code);
    }
  }
  void run(std::string_view text);
  // The text is file's, read on as it is cut (text is what is read so far):
  // the pieces of the entities' text are given back once cut and brought
  // back to read each entity (what is kept of the text past its records is
  // copied first).
  void readTextFrom(FileText* file) { m_file = file; }
  HeaderValues headerValues() const;
  // Only as far as the classes.
  bool classes(std::string_view text, std::vector<ClassEntry>& out);

private:
  // The groups of the text, cut on demand: has(i) cuts up to group i,
  // group(i) is one already cut, release(i) lets go of those before i.
  bool tokenize(std::string_view text);
  bool nextLine(std::string_view& out);
  // Reads on in the file; false at its end (or where it cannot be read).
  bool moreText();
  bool nextGroup();
  // Cuts the next group if it has the common shape (false: not cut).
  bool quickGroup(Raw& g);
  // The same for a group at p, sixteen bytes at least before end: where
  // the next group starts, null for none cut.
  const char* cutCommonGroup(const char* p, const char* end, Raw& g);
  // Code lines of the common shape met in this read, with their line
  // breaks (up to eight bytes, the rest zeros), and their codes: a code
  // line is mostly one met before.
  struct CodeLine {
    std::uint64_t bytes = 0;
    std::int16_t code = 0;
  };
  static constexpr unsigned kCodeLineBits = 8;
  std::array<CodeLine, std::size_t(1) << kCodeLineBits> m_codeLines{};
  // Cuts the groups of a record, after its start, into out (comments
  // left out), up to the start of the next record, which joins the groups
  // cut; the groups cut so far must end with the record's start.
  void cutRecord(std::vector<Raw>& out);
  // The same, handing each group to take, which gives false to stop there
  // (a call again goes on with the next group): false where it stopped.
  template <typename Take>
  bool cutGroups(Take&& take);
  bool finishTokens();
  bool has(std::size_t i);
  const Raw& group(std::size_t i) const { return m_groups[i - m_base]; }
  void release(std::size_t i);
  // Cuts the rest of the text, so that a fault in it is found.
  void drainTokens();
  void structureFail(std::size_t line, const std::wstring& message);
  void structure();
  // The line of a group's code; 0 for a value that is not of the text.
  std::size_t lineOf(const Raw& g) const;
  // The line of group i, one already cut.
  std::size_t lineOfCut(std::size_t i) const;
  void readHeaderSection(std::size_t& i);
  void readClasses();
  void indexRegistry();
  // Looks at a record as it is cut, with its groups (which may not be its
  // own yet: the handle's group is cut out of them).
  void noteRecord(Rec& r, std::vector<Raw>& groups, std::size_t k);
  // The same for a record whose groups are not kept, looked at as they are
  // cut after its start, up to the next record's.
  void skimRecord(Rec& r, std::size_t k);
  // The room skimRecord keeps a record's groups in (as CutGroup): the next
  // place and the room's end.
  struct CutRoom {
    CutGroup* at;
    CutGroup* end;
  };
  // Keeps a group skimRecord does not keep itself: a long value's, one
  // that does not fit (none kept from there on: fit turns false), one past
  // the room; gives the room then.
  CutRoom keepCut(CutRoom room, Raw g, const char* record, bool& fit);
  // Cuts groups of the common shape from p (sixteen bytes or more before
  // end), as cutGroups does, keeping each into the room (at up to end, the
  // long sizes at longAt up to longEnd): those skimRecord keeps itself, up
  // to a group of another kind (a comment, one that does not fit or is cut
  // the general way) or past the next record's start (ended, start). Gives
  // the room's next places and where it stopped (p).
  struct CommonRun {
    const char* p = nullptr;
    CutGroup* at = nullptr;
    CutGroup* end = nullptr;
    std::uint32_t* longAt = nullptr;
    std::uint32_t* longEnd = nullptr;
    bool ended = false;
    Raw start;
  };
  CommonRun keepCommonRun(const char* p, const char* end, CommonRun room, const char* record);
  // What noteRecord finds going through a record's groups.
  struct RecordNotes {
    bool pastMarker = false;
    bool inBraces = false;
    bool handleFound = false;
    bool layerFound = false;
  };
  // Notes one group of record k; true for the handle's group, which is
  // left out of the record's groups.
  // Past the first subclass marker and the layer, as most groups are, a
  // group says nothing: that is told here, the rest in noteOtherGroup.
  bool noteGroup(Rec& r, const Raw& g, RecordNotes& notes, std::size_t k)
  {
    if (notes.pastMarker && (notes.layerFound || g.code != 8))
      return false;
    return noteOtherGroup(r, g, notes, k);
  }
  bool noteOtherGroup(Rec& r, const Raw& g, RecordNotes& notes, std::size_t k)
  {
    if (g.code == 8 && !notes.layerFound && (r.section == Section::Blocks || r.section == Section::Entities)) {
      notes.layerFound = true;
      noteLayerName(g.value());
    }
    // The handle and the owner stand before the first subclass marker.
    if (notes.pastMarker)
      return false;
    if (g.code == 100) {
      notes.pastMarker = true;
      return false;
    }
    if (g.code == 102)
      notes.inBraces = !g.value().empty() && g.value()[0] == '{';
    if (!notes.handleFound && isHandleGroup(r, g)) {
      noteHandle(r, g, notes, k);
      return true;
    }
    if (g.code == 330 && !notes.inBraces && r.owner == 0) {
      std::uint64_t h = 0;
      if (parseHandle(g.value(), h))
        r.owner = h;
    }
    return false;
  }
  // Notes the handle's group of record k.
  void noteHandle(Rec& r, const Raw& g, RecordNotes& notes, std::size_t k)
  {
    notes.handleFound = true;
    std::uint64_t h = 0;
    if (!parseHandle(g.value(), h) || h >= FileDwgFiler::kHandleLimit)
      noteInvalidHandle(g, k);
    else if (h != 0)
      r.handle = h;
  }
  // Keeps the first invalid handle's group, of record k, for the message.
  void noteInvalidHandle(const Raw& g, std::size_t k);
  // Notes a layer an entity names, each once in a row.
  void noteLayerName(std::string_view name)
  {
    if (m_layerNames.empty() || m_layerNames.back() != name)
      m_layerNames.emplace_back(name);
  }
  // Notes the record among those with handles or those that get one.
  void noteUse(const Rec& r, std::size_t k);
  // Notes the layer an entity record names (its groups first to last).
  void noteLayer(const Rec& r, const Raw* first, const Raw* last);
  // Copies the groups of record k into the blocks and gives them to r.
  void keepGroups(Rec& r, const std::vector<Raw>& groups, std::size_t k);
  // The groups of a record whose groups were not kept, as they were first
  // cut from the text (comments and the handle's group left out, an owner
  // cut 0), from where they were first cut (Rec::cutAt) or cut again from
  // the text: r.groups holds them up to the next call. next: the record
  // after it, if any. False where the file cannot give its text again.
  bool cutAgain(Rec& r, const Rec* next);
  // What readBlocksAndEntities asks of an entity's groups: the place of
  // the first paper-space group (67) and whether attributes follow (the
  // first 66 that reads as an integer). cutAgain notes them as it gives the
  // groups, in the same pass.
  struct SpaceAndFollow {
    std::size_t paperAt = kNone;
    std::int64_t follow = 0;
    bool followRead = false;
    void note(const Raw& g, std::size_t at)
    {
      if (static_cast<unsigned>(g.code - 66) > 1u)
        return;  // neither 66 nor 67: one comparison for the many others
      if (g.code == 67) {
        if (paperAt == kNone)
          paperAt = at;
      } else if (!followRead) {
        followRead = dxfParseInteger(g.value(), follow);
      }
    }
  };
  SpaceAndFollow m_spaceAndFollow;  // of the groups cutAgain gave last
  // Gives back the pieces of the entities' text before the next record,
  // from which lines are then counted.
  void letGoOfEntityText(const Rec& next)
  {
    // Records stand in file order: nothing before the next one is looked at
    // again but the entities' text, which is read again (cutAgain); lines
    // are counted from the next record on.
    const char* const at = next.type.data();
    if (at < m_text.data() || at > m_text.data() + m_text.size())
      return;
    m_floorAt = at;
    m_floorBreaks = next.line;
    const auto offset = static_cast<std::size_t>(at - m_text.data());
    // Only whole blocks go: while the next record stands in the block of the
    // last call, over the same stretches, there is nothing more to give back.
    const LetGoneTo reach{offset / FileText::kBlock, m_entityText.size(),
                          m_entityText.empty() ? 0 : m_entityText.back().second, m_text.size() / FileText::kBlock};
    if (reach == m_letGoneTo)
      return;
    m_letGoneTo = reach;
    giveBackEntityText(offset);
  }
  // The same for the text before offset, where there is more to give back.
  void giveBackEntityText(std::size_t offset);
  // Lets go of the first record and of the blocks of groups no longer used,
  // and of the text before the next record where the text is the file's.
  void letGoOfFirstRecord();
  // The header values copied out of the text, which may go before them.
  void keepHeaderValues();
  void assignHandles();
  bool convert(const Rec& r, std::vector<DxfItem>& items);
  std::wstring decode(std::string_view raw) const;
  void decodeInto(std::string_view raw, std::wstring& out) const;
  // A live table record (not a block's) read where no table holds it joins
  // the table its owner group names, as one among that table's records
  // does, before the reading makes the standard records a drawing lacks.
  void joinOwnerTable(AcDbObject* object);
  // held: whether the record stands where its table holds it (among the
  // records of a table of its kind); sectionBlock: the block an entity's
  // section gives it where its owner group names no holder of entities.
  AcDbObject* readRecord(Rec& r, AcRxClass* cls, const ClassEntry& entry, std::vector<DxfItem>& items,
                         bool held = false, AcDbObjectId sectionBlock = AcDbObjectId());
  // The class of a record and its entry, the same for every record of a
  // kind: worked out once per kind.
  const ClassEntry& resolve(const Rec& r, bool entity, AcRxClass*& cls);
  void resolveKind(const Rec& r, bool entity, AcRxClass*& cls, ClassEntry& entry);
  void readTables();
  void readObjects();
  // The last to use the records: it lets them go.
  void readBlocksAndEntities();
  AcDbObjectId blockNamed(const std::wstring& name);
  // A new block record of that name in the block table (null where the
  // name is none a record takes).
  AcDbObjectId newBlockRecord(const std::wstring& name);
  void addMissingLayers();
  // Makes the layer of that name in the table, where it lacks it, as a
  // file naming layers its LAYER table lacks gets them.
  void makeLayer(AcDbLayerTable* layers, const std::wstring& name);
  // What the reading notes of a record's items before its class reads them
  // (object made for it): its ownership links as claims, and the layers
  // of the entity parts it holds again, made where the drawing lacks them.
  void noteRecordGroups(const Rec& r, AcDbObject* object, const std::vector<DxfItem>& items);
  void appendToBlock(AcDbObject* entity, AcDbObjectId fallback, const Rec& r);
  void appendToOwner(AcDbObject* entity, AcDbObjectId parent, const Rec& r);
  static void removeGroup(Rec& r, int code, bool beforeFirstMarker);
  // The group that gives a record's handle (the first before the first
  // subclass marker is taken out of its groups).
  static bool isHandleGroup(const Rec& r, const Raw& g)
  {
    return g.code == 5 || (r.kind == Kind::DimStyle && g.code == 105);
  }
  // Sets the owner group (330 before the first marker, outside braces) to 0.
  static void cutOwnerGroup(Groups& groups);
  // Of a record and its groups (which may not be its own yet).
  bool framing(const Rec& r, const std::vector<Raw>& groups) const;
  // The indexes of a section's records, in file order.
  std::vector<std::size_t> recordsOf(Section section) const
  {
    std::vector<std::size_t> out;
    for (const auto& span : m_spans[static_cast<std::size_t>(section)])
      for (std::size_t k = span.first; k < span.second; ++k)
        out.push_back(k);
    return out;
  }
  // What the section of a record's binary record holds: none, the binary
  // record (and the class it names, if it names one: an empty name is the
  // name of a proxy whose class has none), or the class alone,
  // for a record its DXF groups hold (the section is then taken out of
  // its items).
  // Damaged: a binary record without the bytes its count gives; the record
  // is kept as read, its groups as they stand.
  enum class RecordSection { None, Binary, ClassOnly, Damaged };
  RecordSection takeBinaryRecord(const Rec& r, std::vector<DxfItem>& items, std::vector<std::uint8_t>& record,
                                 std::optional<std::wstring>& className);
  void readBinaryRecord(const Rec& r, AcDbObject*& object, const ClassEntry& entry,
                        const std::vector<std::uint8_t>& record, bool held, const std::vector<DxfItem>& items);
  void takeExtendedDataAfter(AcDbObject* object, const std::vector<DxfItem>& items) const;

  static constexpr int kCodeTableSize = 1073;  // codes 0-1071, then one for all above
  AcDbDatabase* m_db;
  std::array<bool, kCodeTableSize> m_known{};
  std::array<DxfValueType, kCodeTableSize> m_types{};
  std::string_view m_text;
  std::size_t m_at = 0;
  std::size_t m_line = 0;
  bool m_tokensDone = false;
  bool m_tokensFailed = false;
  std::size_t m_base = 0;  // index of m_groups' first group
  // Where lineOf last counted to and the line breaks before it: groups are
  // mostly asked for in file order.
  mutable const char* m_lineAt = nullptr;
  mutable std::size_t m_breaksBefore = 0;
  // Where lineOf counts from for a place before m_lineAt, and the line
  // breaks before it: the text's start, or the first record not let go
  // (the text before it may be given back).
  const char* m_floorAt = nullptr;
  std::size_t m_floorBreaks = 0;
  FileText* m_file = nullptr;
  std::string m_headerText;
  // Where the entities' records stand in the text (offsets, from the first
  // record's type to the end of the section), whose pieces are given back.
  std::vector<std::pair<std::size_t, std::size_t>> m_entityText;
  // What letGoOfEntityText gave back up to last: the block of the next
  // record, the stretches then and the end of the last, the blocks read.
  struct LetGoneTo {
    std::size_t block = kNone, spans = 0, lastEnd = 0, filled = 0;
    bool operator==(const LetGoneTo& o) const
    {
      return block == o.block && spans == o.spans && lastEnd == o.lastEnd && filled == o.filled;
    }
  };
  LetGoneTo m_letGoneTo;
  // Places whose lines are known, at the starts and ends of those stretches:
  // lines are counted from them, not through text given back.
  struct Mark {
    const char* at = nullptr;
    std::size_t breaks = 0;  // the line breaks before it
  };
  std::vector<Mark> m_marks;
  std::vector<Raw> m_groups;
  std::size_t m_itemCount = 0;  // of the items convert filled last
  // What convert found among them: a subclass marker, and the place of the
  // last marker of a binary record (kNone for none).
  bool m_markerSeen = false;
  std::size_t m_binaryMarkerAt = kNone;
  // The first group convert kept as its text (a value not of its code's
  // kind or beyond its width): its line (0 for none) and what is wrong.
  struct GroupFault {
    std::size_t line = 0;
    std::wstring message;
  };
  GroupFault m_groupFault;
  // The names the table records read took.
  TableRecordNames m_tableNames{true, false};
  // What noteRecord found, in file order: the records with handles and
  // those that get one, by their places (what the passes over handles need
  // of each is read from the record, so that they do not walk all the
  // records), and the first invalid handle.
  PagedArray<std::uint32_t> m_used;
  PagedArray<std::uint32_t> m_unnamed;
  // What is left of them once the handles are assigned: the line of each
  // handle, for messages (those of m_used first, then of m_unnamed).
  struct HandleLine {
    std::uint32_t low = 0;  // four-byte parts: twelve bytes a record
    std::uint32_t high = 0;
    std::uint32_t line = 0;
    std::uint64_t handle() const { return (std::uint64_t(high) << 32) | low; }
  };
  // They stand at the start of m_scratch, below the read checks' lists.
  std::size_t m_handleLineCount = 0;
  void keepHandleLines();
  // The line of a handle's record; 0 for none.
  std::size_t lineOfHandle(std::uint64_t handle) const;
  std::size_t m_firstInvalid = kNone;
  // Its value and line (its group is cut out, its text may go).
  std::string m_invalidHandle;
  std::size_t m_invalidLine = 0;
  std::vector<Raw> m_recordGroups;
  std::vector<Raw> m_cutAgain;  // the groups cutAgain gave last
  PagedArray<std::uint32_t> m_longSizes;  // of the record skimRecord cuts
  // The groups of the entities' records as first cut (Rec::cutAt), given
  // back as the records are let go.
  PagedArray<CutGroup> m_cuts;
  // The groups of the records, in blocks filled one after the other; a
  // block is let go once its last record is. A block takes whole pages from
  // the system and gives them back when it goes, so that a file's groups,
  // held for a short while, do not stay in the heap beside the drawing.
  class GroupBlock {
  public:
    explicit GroupBlock(std::size_t capacity) : m_pages(capacity * sizeof(Raw)), m_capacity(capacity) {}
    std::size_t room() const { return m_capacity - m_used; }
    // Copies groups in (room() holds them); gives where they went.
    Raw* add(const std::vector<Raw>& groups);
    std::size_t lastRecord = 0;

  private:
    Pages m_pages;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
  };
  static constexpr std::size_t kGroupsPerBlock = 65536;
  std::deque<GroupBlock> m_groupBlocks;
  std::size_t m_recordsLetGo = 0;
  // A deque: grows without copies or slack, a drawing has many records.
  std::deque<Rec> m_recs;
  // Where each section's records stand in m_recs (a section may come more
  // than once), so that a pass over one section does not walk them all.
  std::array<std::vector<std::pair<std::size_t, std::size_t>>, kSectionCount> m_spans;
  // The layers the entities name, each once in a row.
  std::vector<std::string> m_layerNames;  // copies: the text may go
  bool m_layerNamesStale = false;
  std::vector<std::pair<std::string, std::vector<Raw>>> m_header;
  std::map<std::wstring, ClassEntry> m_classes;
  // The section's block of each entity read that names another owner.
  BlocksGiven m_blocksGiven;
  // The objects whose owners led round to them, and the owners they named.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> m_ownersCut;
  // The dictionaries of the OBJECTS section that name an owner: those that
  // name one the file lacks have none.
  std::vector<std::uint32_t> m_ownedDictionaries;
  std::vector<std::uint64_t> m_framingHandles;  // of the records read that frame a block or a sequence
  // Blocks whose records their readers refused: the record made for each,
  // and the one kept as read.
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> m_blocksRemade;
  // Blocks whose records the file lacks, each given one.
  std::vector<AcDbObjectId> m_blocksGivenRecords;
  std::map<std::wstring, std::vector<AcRxClass*>> m_registry;
  struct Resolved {
    std::string type;  // its own: the text it was read from may go
    bool entity = false;
    std::int64_t flags = 0;
    AcRxClass* cls = nullptr;
    ClassEntry entry;
  };
  std::deque<Resolved> m_resolved;  // a deque: entries stay where they are
  // The kind each slot found last, by record type and section's kind
  // (resolvedSlot): records of a kind mostly find theirs at the first try.
  static constexpr std::size_t kResolvedSlots = 127;
  static std::size_t resolvedSlot(std::string_view type, bool entity);
  std::array<const Resolved*, kResolvedSlots> m_resolvedSlots{};
  bool m_ansi = false;
  // Release 12 and before: records need no subclass markers, blocks no
  // records. A file without $ACADVER is taken for one unless it has
  // classes or objects.
  bool m_release12 = true;
  bool m_versionGiven = false;
  AcDb::AcDbDwgVersion m_version = AcDb::kDHL_CURRENT;
  std::uint64_t m_handseed = 0;
  std::size_t m_lastLine = 0;
  // The temporaries of the passes over handles and of the read checks.
  ScratchRoom m_scratch;
  // The filer the records are read through, one after the other (readRecord
  // sets it up for each).
  plat::MemoryDxfFiler m_filer;
};

}  // namespace plat::io::dxf
