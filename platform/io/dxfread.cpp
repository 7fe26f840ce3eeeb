#include "filefiler.h"
#include "ioheader.h"
#include "ioimpl.h"

#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbmesh.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbsymtb.h"
#include "filer/memorydxffiler.h"
#include "filer/resbuf.h"
#include "rx/rxdict.h"
#include "rx/rxclass.h"
#include "win/codepage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Reading ASCII DXF: the file is cut into groups and records first, then
// the records are read in the order that lets each find what it names:
// tables, table records, objects, then the entities of the blocks.

namespace plat::io {

// Inverse of dxfEscape.
std::string dxfUnescape(const std::string& text)
{
  if (text.find('^') == std::string::npos)
    return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '^' && i + 1 < text.size()) {
      const char n = text[i + 1];
      if (n == ' ') {
        out += '^';
        ++i;
        continue;
      }
      if (n >= '@' && n <= '_') {
        out += static_cast<char>(n - 0x40);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

namespace {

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

Kind kindOf(std::string_view type)
{
  // Looked for among the types of the same length.
  static const std::pair<std::string_view, Kind> five[] = {
      {"TABLE", Kind::Table}, {"BLOCK", Kind::Block}, {"CLASS", Kind::Class}, {"LTYPE", Kind::Ltype}};
  static const std::pair<std::string_view, Kind> six[] = {{"ENDTAB", Kind::EndTab}, {"ENDBLK", Kind::EndBlk},
                                                          {"VERTEX", Kind::Vertex}, {"SEQEND", Kind::SeqEnd},
                                                          {"ATTRIB", Kind::Attrib}, {"INSERT", Kind::Insert}};
  static const std::pair<std::string_view, Kind> eight[] = {{"POLYLINE", Kind::Polyline}, {"DIMSTYLE", Kind::DimStyle}};
  auto among = [type](const auto& kinds) {
    for (const auto& kind : kinds)
      if (std::memcmp(kind.first.data(), type.data(), type.size()) == 0)
        return kind.second;
    return Kind::Other;
  };
  switch (type.size()) {
  case 5: return among(five);
  case 6: return among(six);
  case 8: return among(eight);
  default: return Kind::Other;
  }
}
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
  std::string_view type;
  Groups groups;
  std::size_t container = kNone;  // the TABLE or BLOCK record it stands in
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  AcDbObjectId id;  // once read
  std::uint32_t line = 0;  // the tokenizer refuses more lines
  Section section = Section::Other;
  bool dropped = false;
  bool framing = false;  // worked out with the handles
  Kind kind = Kind::Other;
};

std::wstring atLine(std::size_t line)
{
  return L"line " + std::to_wstring(line);
}

std::wstring quoted(std::string_view text)
{
  std::string shown = text.size() > 40 ? std::string(text.substr(0, 40)) + "..." : std::string(text);
  return L"\"" + fromUtf8(shown) + L"\"";
}

bool parseHandle(std::string_view text, std::uint64_t& value)
{
  std::size_t b = 0;
  std::size_t e = text.size() - 1;
  if (text.empty() || text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t') {
    b = text.find_first_not_of(" \t");
    e = text.find_last_not_of(" \t");
  }
  if (b == std::string::npos || e - b + 1 > 16)
    return false;
  std::uint64_t v = 0;
  for (std::size_t i = b; i <= e; ++i) {
    const char c = text[i];
    int d = 0;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return false;
    v = (v << 4) | static_cast<std::uint64_t>(d);
  }
  value = v;
  return true;
}

// The tables the database keeps, by the type a TABLE names.
const std::map<std::string, const wchar_t*>& tableClasses()
{
  static const std::map<std::string, const wchar_t*> classes = {
      {"VPORT", L"AcDbViewportTable"}, {"LTYPE", L"AcDbLinetypeTable"},   {"LAYER", L"AcDbLayerTable"},
      {"STYLE", L"AcDbTextStyleTable"}, {"UCS", L"AcDbUCSTable"},          {"DIMSTYLE", L"AcDbDimStyleTable"},
      {"BLOCK_RECORD", L"AcDbBlockTable"}};
  return classes;
}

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
  explicit DxfReader(AcDbDatabase* db) : m_db(db)
  {
    for (int code = 0; code < kCodeTableSize; ++code)
    {
      m_known[static_cast<std::size_t>(code)] = knownCode(code);
      m_types[static_cast<std::size_t>(code)] = dxfValueType(code);
    }
  }
  void run(std::string_view text);
  // Only as far as the classes.
  bool classes(std::string_view text, std::vector<ClassEntry>& out);

private:
  // The groups of the text, cut on demand: has(i) cuts up to group i,
  // group(i) is one already cut, release(i) lets go of those before i.
  bool tokenize(std::string_view text);
  bool nextLine(std::string_view& out);
  bool nextGroup();
  // Cuts the next group if it has the common shape (false: not cut).
  bool quickGroup(Raw& g);
  // Cuts the groups of a record, after its start, into out (comments
  // left out), up to the start of the next record, which joins the groups
  // cut; the groups cut so far must end with the record's start.
  void cutRecord(std::vector<Raw>& out);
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
  // Copies the groups of record k into the blocks and gives them to r.
  void keepGroups(Rec& r, const std::vector<Raw>& groups, std::size_t k);
  // Lets go of the first record and of the blocks of groups no longer used.
  void letGoOfFirstRecord();
  void assignHandles();
  bool convert(const Rec& r, std::vector<DxfItem>& items);
  std::wstring decode(std::string_view raw) const;
  void decodeInto(std::string_view raw, std::wstring& out) const;
  AcDbObject* readRecord(Rec& r, AcRxClass* cls, const ClassEntry& entry, std::vector<DxfItem>& items);
  // The class of a record and its entry, the same for every record of a
  // kind: worked out once per kind.
  const ClassEntry& resolve(const Rec& r, bool entity, AcRxClass*& cls);
  void resolveKind(const Rec& r, bool entity, AcRxClass*& cls, ClassEntry& entry);
  void readTables();
  void readObjects();
  // The last to use the records: it lets them go.
  void readBlocksAndEntities();
  void addMissingLayers();
  void appendToBlock(AcDbObject* entity, AcDbObjectId fallback, const Rec& r);
  void appendToOwner(AcDbObject* entity, AcDbObjectId parent, const Rec& r);
  static void removeGroup(Rec& r, int code, bool beforeFirstMarker);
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
  bool takeBinaryRecord(const Rec& r, std::vector<DxfItem>& items, std::vector<std::uint8_t>& record);
  void readBinaryRecord(const Rec& r, AcDbObject*& object, const ClassEntry& entry,
                        const std::vector<std::uint8_t>& record);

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
  std::vector<Raw> m_groups;
  std::size_t m_itemCount = 0;  // of the items convert filled last
  // What noteRecord found, in file order: the records with handles and
  // those that get one (what the passes over handles need of each, so that
  // they do not walk the records themselves), and the first invalid handle.
  struct Use {
    std::uint64_t handle = 0;  // 0: gets a new one
    std::uint64_t owner = 0;
    std::uint32_t record = 0;  // a record has two lines at least
    bool framing = false;
  };
  std::vector<Use> m_used;
  std::vector<Use> m_unnamed;
  std::size_t m_firstInvalid = kNone;
  Raw m_invalidHandle;  // its group, which is cut out
  std::vector<Raw> m_recordGroups;
  // The groups of the records, in blocks filled one after the other; a
  // block is let go once its last record is. A block takes whole pages from
  // the system and gives them back when it goes, so that a file's groups,
  // held for a short while, do not stay in the heap beside the drawing.
  class GroupBlock {
  public:
    explicit GroupBlock(std::size_t capacity);
    GroupBlock(const GroupBlock&) = delete;
    GroupBlock& operator=(const GroupBlock&) = delete;
    ~GroupBlock();
    std::size_t room() const { return m_capacity - m_used; }
    // Copies groups in (room() holds them); gives where they went.
    Raw* add(const std::vector<Raw>& groups);
    std::size_t lastRecord = 0;

  private:
    Raw* m_data = nullptr;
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
  std::vector<std::string_view> m_layerNames;
  bool m_layerNamesStale = false;
  std::vector<std::pair<std::string, std::vector<Raw>>> m_header;
  std::map<std::wstring, ClassEntry> m_classes;
  std::map<std::wstring, std::vector<AcRxClass*>> m_registry;
  struct Resolved {
    std::string_view type;
    bool entity = false;
    std::int64_t flags = 0;
    AcRxClass* cls = nullptr;
    ClassEntry entry;
  };
  std::deque<Resolved> m_resolved;  // a deque: entries stay where they are
  bool m_ansi = false;
  std::uint64_t m_handseed = 0;
  std::uint64_t m_lowestFraming = std::numeric_limits<std::uint64_t>::max();
  std::size_t m_lastLine = 0;
};

// ---- groups

bool DxfReader::tokenize(std::string_view text)
{
  // Binary DXF starts with a 22-byte sentinel whose last 14 bytes are these.
  if (text.size() >= 22 && text.compare(8, 14, std::string("Binary DXF\r\n\x1a\0", 14)) == 0) {
    fail(Acad::eDxfReadFailed, atLine(1), L"binary DXF is not read; save the drawing as ASCII DXF");
    return false;
  }
  m_text = text;
  m_at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  m_line = 0;
  m_tokensDone = false;
  m_base = 0;
  m_groups.clear();
  return true;
}

bool DxfReader::nextLine(std::string_view& out)
{
  if (m_at >= m_text.size())
    return false;
  std::size_t end = m_text.find('\n', m_at);
  if (end == std::string_view::npos)
    end = m_text.size();
  out = m_text.substr(m_at, end - m_at);
  if (!out.empty() && out.back() == '\r')
    out.remove_suffix(1);
  m_at = end + 1;
  ++m_line;
  return true;
}

bool DxfReader::nextGroup()
{
  if (m_tokensDone)
    return false;
  Raw quick;
  if (quickGroup(quick)) {
    m_groups.push_back(quick);
    return true;
  }
  std::string_view codeLine, value;
  if (!nextLine(codeLine))
    return finishTokens();
  const std::size_t codeAt = m_line;
  if (codeAt > std::numeric_limits<std::uint32_t>::max()) {
    fail(Acad::eDxfReadFailed, atLine(codeAt), L"the file has too many lines");
    m_tokensFailed = true;
    return finishTokens();
  }
  std::int64_t code = 0;
  if (!dxfParseInteger(codeLine, code) || code < -32768 || code > 32767) {
    if (codeLine.find_first_not_of(" \t") == std::string_view::npos && m_at >= m_text.size())
      return finishTokens();  // blank last line
    fail(Acad::eDxfReadFailed, atLine(codeAt), L"a group code was expected, found " + quoted(codeLine));
    m_tokensFailed = true;
    return finishTokens();
  }
  if (!knownCode(static_cast<int>(code))) {
    fail(Acad::eDxfReadFailed, atLine(codeAt), L"group code " + std::to_wstring(code) + L" is not one of DXF");
    m_tokensFailed = true;
    return finishTokens();
  }
  if (!nextLine(value)) {
    fail(Acad::eDxfReadFailed, atLine(codeAt), L"the file ends after group code " + std::to_wstring(code));
    m_tokensFailed = true;
    return finishTokens();
  }
  if (value.size() > std::numeric_limits<std::uint32_t>::max()) {
    fail(Acad::eDxfReadFailed, atLine(codeAt + 1), L"the line is too long");
    m_tokensFailed = true;
    return finishTokens();
  }
  Raw g;
  g.setValue(value);
  g.code = static_cast<std::int16_t>(code);
  m_groups.push_back(g);
  return true;
}

namespace {

// The first line break from at (before end), or null. Values are mostly
// short: sixteen bytes are looked at in one step before the library's
// search.
const char* lineBreakFrom(const char* at, const char* end)
{
#if defined(__SSE2__)
  if (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const int breaks = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    if (breaks != 0)
      return at + __builtin_ctz(static_cast<unsigned>(breaks));
    at += 16;
  }
#endif
  return static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
}

}  // namespace

bool DxfReader::quickGroup(Raw& g)
{
  // The common shape of a group, cut without the general parsers: a code
  // line of up to three blanks, up to four digits and an optional CR, then
  // a value line that ends in a line break. Anything else, and the last few
  // bytes of the text, take the general way, which reports faults. Places
  // and line counts of a text below 4 GiB fit in 32 bits.
  const char* const begin = m_text.data();
  const char* const end = begin + m_text.size();
  const char* p = begin + m_at;
  if (end - p < 10 || m_text.size() >= std::numeric_limits<std::uint32_t>::max())
    return false;
  // Within the ten bytes: blanks, digits, a look past the last digit, CR, LF.
  for (int blanks = 0; blanks < 3 && *p == ' '; ++blanks)
    ++p;
  unsigned digit = static_cast<unsigned>(*p - '0');
  if (digit > 9)
    return false;
  unsigned code = digit;
  for (int digits = 1; (digit = static_cast<unsigned>(*++p - '0')) <= 9; ++digits) {
    if (digits == 4)
      return false;
    code = code * 10 + digit;
  }
  if (*p == '\r')
    ++p;
  if (*p != '\n' || !m_known[std::min<std::size_t>(code, kCodeTableSize - 1)])
    return false;
  const char* const valueAt = p + 1;
  const char* const lineEnd = lineBreakFrom(valueAt, end);
  if (lineEnd == nullptr)
    return false;
  std::size_t size = static_cast<std::size_t>(lineEnd - valueAt);
  if (size > 0 && valueAt[size - 1] == '\r')
    --size;
  g.setValue(std::string_view(valueAt, size));
  g.code = static_cast<std::int16_t>(code);
  m_at = static_cast<std::size_t>(lineEnd + 1 - begin);
  m_line += 2;
  return true;
}

void DxfReader::cutRecord(std::vector<Raw>& out)
{
  for (;;) {
    Raw g;
    if (m_tokensDone) {
      return;
    } else if (!quickGroup(g)) {
      // The general way, which also reports faults.
      if (!nextGroup())
        return;
      g = m_groups.back();
      m_groups.pop_back();
    }
    if (g.code == 0) {
      m_groups.push_back(g);
      return;
    }
    if (g.code != 999)
      out.push_back(g);
  }
}

void DxfReader::keepGroups(Rec& r, const std::vector<Raw>& groups, std::size_t k)
{
  if (groups.empty())
    return;
  if (m_groupBlocks.empty() || m_groupBlocks.back().room() < groups.size())
    m_groupBlocks.emplace_back(std::max(kGroupsPerBlock, groups.size()));
  GroupBlock& block = m_groupBlocks.back();
  r.groups.set(block.add(groups), groups.size());
  block.lastRecord = k;
}

DxfReader::GroupBlock::GroupBlock(std::size_t capacity)
{
  void* pages = mmap(nullptr, capacity * sizeof(Raw), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED)
    throw std::bad_alloc();
  m_data = static_cast<Raw*>(pages);
  m_capacity = capacity;
}

DxfReader::GroupBlock::~GroupBlock()
{
  if (m_data != nullptr)
    munmap(m_data, m_capacity * sizeof(Raw));
}

Raw* DxfReader::GroupBlock::add(const std::vector<Raw>& groups)
{
  static_assert(std::is_trivially_copyable_v<Raw>, "groups are copied as bytes");
  Raw* const at = m_data + m_used;
  std::memcpy(static_cast<void*>(at), groups.data(), groups.size() * sizeof(Raw));
  m_used += groups.size();
  return at;
}

void DxfReader::letGoOfFirstRecord()
{
  m_recs.pop_front();
  ++m_recordsLetGo;
  while (!m_groupBlocks.empty() && m_groupBlocks.front().lastRecord < m_recordsLetGo)
    m_groupBlocks.pop_front();
}

bool DxfReader::finishTokens()
{
  m_tokensDone = true;
  m_lastLine = m_line;
  return false;
}

bool DxfReader::has(std::size_t i)
{
  while (i >= m_base + m_groups.size())
    if (!nextGroup())
      return false;
  return true;
}

void DxfReader::release(std::size_t i)
{
  // Dropped in batches, so that the few groups left move seldom.
  constexpr std::size_t kBatch = 4096;
  if (i - m_base < kBatch)
    return;
  m_groups.erase(m_groups.begin(), m_groups.begin() + static_cast<std::ptrdiff_t>(i - m_base));
  m_base = i;
}

void DxfReader::drainTokens()
{
  while (!m_tokensDone) {
    m_groups.clear();
    m_base = 0;
    nextGroup();
  }
  m_groups.clear();
  m_base = 0;
}

void DxfReader::structureFail(std::size_t line, const std::wstring& message)
{
  // A fault in the groups, anywhere in the file, is the one reported.
  drainTokens();
  fail(Acad::eDxfReadFailed, atLine(line), message);
}

std::size_t DxfReader::lineOf(const Raw& g) const
{
  const auto at = reinterpret_cast<std::uintptr_t>(g.data);
  const auto begin = reinterpret_cast<std::uintptr_t>(m_text.data());
  if (at < begin || at > begin + m_text.size())
    return 0;
  if (m_lineAt == nullptr || at < reinterpret_cast<std::uintptr_t>(m_lineAt)) {
    m_lineAt = m_text.data();
    m_breaksBefore = 0;
  }
  m_breaksBefore += static_cast<std::size_t>(std::count(m_lineAt, g.data, '\n'));
  m_lineAt = g.data;
  return m_breaksBefore;  // the value's line follows the code's
}

std::size_t DxfReader::lineOfCut(std::size_t i) const
{
  // Records and sections mostly start with the group cut last, whose
  // value is on the line just counted.
  return i + 1 == m_base + m_groups.size() ? m_line - 1 : lineOf(group(i));
}

void DxfReader::structure()
{
  // The groups are cut as the records need them and let go once the
  // records hold them, so that the groups of the whole file are never held
  // twice.
  bool sawSection = false;
  bool sawEof = false;
  std::size_t i = 0;
  while (has(i)) {
    release(i);
    const Raw g = group(i);
    if (g.code == 999) {
      ++i;
      continue;
    }
    if (g.code != 0) {
      structureFail(lineOf(g), L"group 0 (SECTION) was expected, found group " + std::to_wstring(g.code));
      return;
    }
    if (g.value() == "EOF") {
      sawEof = true;
      break;
    }
    if (g.value() != "SECTION") {
      structureFail(lineOf(g), L"SECTION was expected, found " + quoted(g.value()));
      return;
    }
    const std::size_t sectionLine = lineOfCut(i);
    ++i;
    if (!has(i) || group(i).code != 2) {
      structureFail(sectionLine, L"the section has no name (group 2)");
      return;
    }
    const std::string name(group(i).value());
    ++i;
    sawSection = true;
    Section section = Section::Other;
    if (name == "HEADER")
      section = Section::Header;
    else if (name == "CLASSES")
      section = Section::Classes;
    else if (name == "TABLES")
      section = Section::Tables;
    else if (name == "BLOCKS")
      section = Section::Blocks;
    else if (name == "ENTITIES")
      section = Section::Entities;
    else if (name == "OBJECTS")
      section = Section::Objects;
    if (section == Section::Header) {
      readHeaderSection(i);
    }
    std::size_t container = kNone;
    bool closed = false;
    const std::size_t firstRecord = m_recs.size();
    while (has(i)) {
      release(i);
      const Raw start = group(i);
      if (start.code != 0) {
        if (start.code != 999 && section != Section::Other) {
          structureFail(lineOf(start), L"group 0 was expected, found group " + std::to_wstring(start.code));
          return;
        }
        ++i;
        continue;
      }
      if (start.value() == "ENDSEC") {
        closed = true;
        ++i;
        break;
      }
      if (start.value() == "EOF" || start.value() == "SECTION")
        break;
      Rec r;
      r.type = start.value();
      r.kind = kindOf(r.type);
      r.line = static_cast<std::uint32_t>(lineOfCut(i));
      r.section = section;
      std::size_t end = i + 1;
      // Mostly cut straight into a list kept for it, then copied into the
      // blocks of groups for a record that is kept.
      m_recordGroups.clear();
      if (end == m_base + m_groups.size()) {
        cutRecord(m_recordGroups);
        i = end;
      } else {
        while (has(end) && group(end).code != 0)
          ++end;
        for (++i; i < end; ++i)
          if (group(i).code != 999)
            m_recordGroups.push_back(group(i));
      }
      if (section == Section::Other || section == Section::Header)
        continue;
      if (section == Section::Tables) {
        if (r.kind == Kind::Table)
          container = m_recs.size();
        else if (r.kind == Kind::EndTab) {
          container = kNone;
          continue;
        } else
          r.container = container;
      } else if (section == Section::Blocks) {
        if (r.kind == Kind::Block)
          container = m_recs.size();
        else if (r.kind == Kind::EndBlk)
          container = kNone;  // kept for its handle only
        else
          r.container = container;
      }
      noteRecord(r, m_recordGroups, m_recs.size());
      keepGroups(r, m_recordGroups, m_recs.size());
      m_recs.push_back(std::move(r));
    }
    if (m_recs.size() > firstRecord)
      m_spans[static_cast<std::size_t>(section)].emplace_back(firstRecord, m_recs.size());
    if (!closed) {
      structureFail(has(i) ? lineOf(group(i)) : m_lastLine,
                    L"section " + fromUtf8(name) + L" (from " + atLine(sectionLine) + L") is not closed by ENDSEC");
      return;
    }
  }
  if (!sawSection)
    structureFail(m_lastLine, L"no DXF section found");
  else if (!sawEof)
    structureFail(m_lastLine, L"the file ends without EOF");
}

void DxfReader::readHeaderSection(std::size_t& i)
{
  while (has(i) && group(i).code != 0) {
    if (group(i).code == 9) {
      m_header.emplace_back(group(i).value(), std::vector<Raw>());
    } else if (!m_header.empty()) {
      m_header.back().second.push_back(group(i));
    }
    ++i;
  }
  for (const auto& var : m_header) {
    if (var.first == "$ACADVER" && !var.second.empty()) {
      const std::string_view v = var.second.front().value();
      m_ansi = v.size() >= 6 && v.compare(0, 2, "AC") == 0 && v.compare(2, 4, "1021") < 0;
    } else if (var.first == "$HANDSEED" && !var.second.empty()) {
      std::uint64_t h = 0;
      if (parseHandle(var.second.front().value(), h) && h < FileDwgFiler::kHandleLimit)
        m_handseed = h;
    }
  }
}

std::wstring DxfReader::decode(std::string_view raw) const
{
  std::wstring out;
  decodeInto(raw, out);
  return out;
}

void DxfReader::decodeInto(std::string_view raw, std::wstring& out) const
{
  // Plain ASCII without escapes reads the same in every code page.
  // Copied into the storage out has, without a temporary string.
  out.resize(raw.size());
  std::size_t k = 0;
  for (; k < raw.size(); ++k) {
    const auto c = static_cast<unsigned char>(raw[k]);
    if (c >= 0x80 || c == '^')
      break;
    out[k] = static_cast<wchar_t>(c);
  }
  if (k == raw.size())
    return;
  const std::string text = dxfUnescape(std::string(raw));
  out = m_ansi ? fromAnsi(text) : fromUtf8(text);
}

// ---- classes

void DxfReader::readClasses()
{
  for (std::size_t k : recordsOf(Section::Classes)) {
    Rec& r = m_recs[k];
    r.dropped = true;
    if (r.kind != Kind::Class)
      continue;
    ClassEntry c;
    for (const Raw& g : r.groups) {
      std::int64_t v = 0;
      switch (g.code) {
      case 1: c.dxfName = decode(g.value()); break;
      case 2: c.className = decode(g.value()); break;
      case 3: c.appName = decode(g.value()); break;
      case 90: if (dxfParseInteger(g.value(), v)) c.proxyFlags = static_cast<int>(v); break;
      case 91: if (dxfParseInteger(g.value(), v)) c.instances = static_cast<int>(v); break;
      case 280: if (dxfParseInteger(g.value(), v)) c.wasProxy = v != 0; break;
      case 281: if (dxfParseInteger(g.value(), v)) c.entity = v != 0; break;
      default: break;
      }
    }
    if (!c.dxfName.empty())
      m_classes[c.dxfName] = c;
  }
}

void DxfReader::indexRegistry()
{
  AcRxDictionary* classes = acrxClassDictionary;
  if (classes == nullptr)
    return;
  std::unique_ptr<AcRxDictionaryIterator> it{classes->newIterator()};
  for (; !it->done(); it->next()) {
    auto* cls = AcRxClass::cast(it->object());
    if (cls != nullptr && cls->dxfName() != nullptr && loadedClass(cls->name()) != nullptr)
      m_registry[cls->dxfName()].push_back(cls);
  }
}

const ClassEntry& DxfReader::resolve(const Rec& r, bool entity, AcRxClass*& cls)
{
  // A kind is the record type, the section's kind and, for POLYLINE and
  // VERTEX, the flags that tell their classes.
  std::int64_t flags = 0;
  if (r.kind == Kind::Polyline || r.kind == Kind::Vertex)
    for (const Raw& g : r.groups)
      if (g.code == 70 && dxfParseInteger(g.value(), flags))
        break;
  // A file has few kinds: they are looked for one by one. Record types are
  // views of the text, which outlives the reader.
  for (const Resolved& kind : m_resolved)
    if (kind.type == r.type && kind.entity == entity && kind.flags == flags) {
      cls = kind.cls;
      return kind.entry;
    }
  Resolved& kind = m_resolved.emplace_back();
  kind.type = r.type;
  kind.entity = entity;
  kind.flags = flags;
  resolveKind(r, entity, kind.cls, kind.entry);
  cls = kind.cls;
  return kind.entry;
}

void DxfReader::resolveKind(const Rec& r, bool entity, AcRxClass*& cls, ClassEntry& entry)
{
  const std::wstring type = decode(r.type);
  entry = ClassEntry();
  entry.dxfName = type;
  entry.entity = entity;
  cls = nullptr;
  const auto custom = m_classes.find(type);
  if (custom != m_classes.end()) {
    entry = custom->second;
    entry.entity = entity;
    cls = loadedClass(entry.className);
    if (cls != nullptr && cls->isDerivedFrom(AcDbEntity::desc()) != entity)
      cls = nullptr;  // an object among entities, or the reverse: kept as a proxy of its section's kind
    return;
  }
  const auto known = m_registry.find(type);
  if (known == m_registry.end())
    return;
  // POLYLINE and VERTEX stand for several classes; their flags tell which.
  std::wstring wanted;
  if (type == L"POLYLINE" || type == L"VERTEX") {
    std::int64_t flags = 0;
    for (const Raw& g : r.groups)
      if (g.code == 70 && dxfParseInteger(g.value(), flags))
        break;
    if (type == L"POLYLINE")
      wanted = (flags & 64) ? L"AcDbPolyFaceMesh"
               : (flags & 16) ? L"AcDbPolygonMesh"
               : (flags & 8)  ? L"AcDb3dPolyline"
                              : L"AcDb2dPolyline";
    else
      wanted = (flags & 128) ? ((flags & 64) ? L"AcDbPolyFaceMeshVertex" : L"AcDbFaceRecord")
               : (flags & 64) ? L"AcDbPolygonMeshVertex"
               : (flags & 32) ? L"AcDb3dPolylineVertex"
                              : L"AcDb2dVertex";
  }
  if (type == L"VERTEX") {
    // The kind of polyline the vertex belongs to: 64 a mesh vertex (with
    // 128, of a polyface mesh), 32 a 3D polyline vertex, else a 2D one.
    std::int64_t flags = 0;
    for (const Raw& g : r.groups)
      if (g.code == 70 && dxfParseInteger(g.value(), flags))
        break;
    wanted = (flags & 128) ? L"" : (flags & 64) ? L"AcDbPolygonMeshVertex" : (flags & 32) ? L"AcDb3dPolylineVertex" : L"AcDb2dVertex";
    if (wanted.empty())
      return;
  }
  for (AcRxClass* candidate : known->second)
    if (wanted.empty() || wanted == candidate->name()) {
      if (entity != candidate->isDerivedFrom(AcDbEntity::desc()))
        continue;
      cls = candidate;
      entry.className = candidate->name();
      return;
    }
}

// ---- handles and owners

void DxfReader::removeGroup(Rec& r, int code, bool beforeFirstMarker)
{
  for (std::size_t i = 0; i < r.groups.size(); ++i) {
    if (beforeFirstMarker && r.groups[i].code == 100)
      return;
    if (r.groups[i].code == code) {
      r.groups.erase(i);
      return;
    }
  }
}

// Records of the framing, not objects of the database: their handles are
// free again once the file is read.
bool DxfReader::framing(const Rec& r, const std::vector<Raw>& groups) const
{
  if (r.kind == Kind::Block || r.kind == Kind::EndBlk || r.kind == Kind::SeqEnd)
    return true;
  if (r.section != Section::Tables)
    return false;
  if (r.kind == Kind::Table)
    return tableClasses().count(tableKind(groups)) == 0;
  // A TABLE stands before its records: its answer is known.
  return r.container == kNone || m_recs[r.container].framing;
}

void DxfReader::noteRecord(Rec& r, std::vector<Raw>& groups, std::size_t k)
{
  // A record is looked at for its handle, owner, framing and the layer it
  // names as it is cut, while its groups are at hand. Faults of handles are
  // reported once all are known: the first in file order is an invalid
  // handle or a handle used again.
  if (r.section == Section::Classes)
    return;
  r.framing = framing(r, groups);
  const int code = r.kind == Kind::DimStyle ? 105 : 5;
  bool inBraces = false;
  bool found = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Raw& g = groups[i];
    if (g.code == 100)
      break;
    if (g.code == 102)
      inBraces = !g.value().empty() && g.value()[0] == '{';
    if (!found && (g.code == code || g.code == 5)) {
      std::uint64_t h = 0;
      if (!parseHandle(g.value(), h) || h >= FileDwgFiler::kHandleLimit) {
        if (m_firstInvalid == kNone) {
          m_firstInvalid = k;
          m_invalidHandle = g;
        }
      } else if (h != 0) {
        r.handle = h;
      }
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
      found = true;
      --i;
      continue;
    }
    if (g.code == 330 && !inBraces && r.owner == 0) {
      std::uint64_t h = 0;
      if (parseHandle(g.value(), h))
        r.owner = h;
    }
  }
  if (r.handle != 0)
    m_used.push_back(Use{r.handle, r.owner, static_cast<std::uint32_t>(k), r.framing});
  else if (!r.framing)
    m_unnamed.push_back(Use{0, r.owner, static_cast<std::uint32_t>(k), false});
  if (r.section == Section::Blocks || r.section == Section::Entities)
    for (const Raw& g : groups)
      if (g.code == 8) {
        if (m_layerNames.empty() || m_layerNames.back() != g.value())
          m_layerNames.push_back(g.value());
        break;
      }
}

void DxfReader::assignHandles()
{
  const std::size_t firstInvalid = m_firstInvalid;
  const Raw& invalid = m_invalidHandle;
  std::vector<Use>& used = m_used;
  std::vector<Use>& unnamed = m_unnamed;
  // A handle used again: every later use is dropped. Sorted by handle (and
  // file order), the uses of a handle stand together in file order.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> byHandle(used.size());  // handle, place in used
  for (std::size_t u = 0; u < used.size(); ++u)
    byHandle[u] = {used[u].handle, static_cast<std::uint32_t>(u)};
  if (!std::is_sorted(byHandle.begin(), byHandle.end()))
    std::sort(byHandle.begin(), byHandle.end());
  std::size_t firstAgain = kNone;
  std::size_t firstAgainOf = kNone;
  for (std::size_t u = 1; u < byHandle.size(); ++u) {
    if (byHandle[u].first != byHandle[u - 1].first)
      continue;
    std::size_t first = u - 1;
    while (first > 0 && byHandle[first - 1].first == byHandle[u].first)
      --first;
    const Use& use = used[byHandle[u].second];
    m_recs[use.record].dropped = true;
    if (firstAgain == kNone || use.record < firstAgain) {
      firstAgain = use.record;
      firstAgainOf = used[byHandle[first].second].record;
    }
  }
  std::vector<std::pair<std::uint64_t, std::uint32_t>>().swap(byHandle);
  const bool anyDropped = firstAgain != kNone;
  m_layerNamesStale = anyDropped;
  if (anyDropped)
    used.erase(std::remove_if(used.begin(), used.end(), [this](const Use& use) { return m_recs[use.record].dropped; }),
               used.end());
  if (firstInvalid != kNone && (firstAgain == kNone || firstInvalid <= firstAgain)) {
    fail(Acad::eDxfReadFailed, atLine(lineOf(invalid)), L"handle " + quoted(invalid.value()) + L" is not a valid handle");
  } else if (firstAgain != kNone) {
    const Rec& r = m_recs[firstAgain];
    fail(Acad::eDxfReadFailed, atLine(r.line),
         L"handle " + hexOf(r.handle) + L" is used twice (first at " + atLine(m_recs[firstAgainOf].line) + L")");
  }
  std::uint64_t highest = 0;
  std::uint64_t kept = 0;
  for (const Use& use : used) {
    highest = std::max(highest, use.handle);
    if (use.framing)
      m_lowestFraming = std::min(m_lowestFraming, use.handle);
    else
      kept = std::max(kept, use.handle);
  }
  // Records without a handle get new ones.
  std::uint64_t next = std::max(highest + 1, m_handseed);
  for (Use& use : unnamed) {
    kept = next;
    use.handle = next++;
    m_recs[use.record].handle = use.handle;
  }
  // What the database adds before the entities are read must not take
  // their handles.
  if (kept + 1 > m_db->handseed().value())
    m_db->setHandseed(AcDbHandle(kept + 1));

  // The owners in file order: those with handles and those given one.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> owners;
  std::vector<std::size_t> byIndex;  // the record of each
  owners.reserve(used.size() + unnamed.size());
  byIndex.reserve(used.size() + unnamed.size());
  auto named = used.begin();
  auto added = unnamed.begin();
  while (named != used.end() || added != unnamed.end()) {
    const bool takeNamed = added == unnamed.end() || (named != used.end() && named->record < added->record);
    const Use& use = takeNamed ? *named++ : *added++;
    owners.emplace_back(use.handle, use.owner);
    byIndex.push_back(use.record);
  }
  const std::vector<std::uint64_t> cut = cutOwnershipCycles(owners);
  for (std::size_t i = 0; i < owners.size(); ++i) {
    if (owners[i].second != 0 || m_recs[byIndex[i]].owner == 0)
      continue;
    Rec& r = m_recs[byIndex[i]];
    fail(Acad::eDxfReadFailed, atLine(r.line), L"object " + hexOf(r.handle) + L" owns itself through its owners");
    r.owner = 0;
    bool inBraces = false;
    for (Raw& g : r.groups) {
      if (g.code == 100)
        break;
      if (g.code == 102)
        inBraces = !g.value().empty() && g.value()[0] == '{';
      if (g.code == 330 && !inBraces) {
        g.setValue("0");
        break;
      }
    }
  }
}

// ---- values

bool DxfReader::convert(const Rec& r, std::vector<DxfItem>& items)
{
  // The items of the last record are filled again: their strings keep
  // their storage, so that a drawing's many alike records allocate little.
  // Items past those of this record stay as storage for a longer one: the
  // record's items are the first m_itemCount.
  std::size_t n = 0;
  auto next = [&]() -> DxfItem& {
    if (n == items.size())
      items.emplace_back();
    return items[n++];
  };
  auto trim = [&]() { m_itemCount = n; };
  auto bad = [&](const wchar_t* expected, const Raw& at) {
    trim();
    fail(Acad::eDxfReadFailed, atLine(lineOf(at)),
         L"group " + std::to_wstring(at.code) + L" expects " + expected + L", found " + quoted(at.value()));
    return false;
  };
  for (std::size_t i = 0; i < r.groups.size(); ++i) {
    const Raw& g = r.groups[i];
    // Every group was cut under a known code, which the table holds.
    const DxfValueType type = m_types[static_cast<std::size_t>(g.code)];
    switch (type) {
    case DxfValueType::String: {
      DxfItem& item = next();
      decodeInto(g.value(), item.value.string);
      item.code = g.code;
      item.value.type = type;
      break;
    }
    case DxfValueType::Real: {
      double v = 0.0;
      if (!dxfParseReal(g.value(), v))
        return bad(L"a real", g);
      DxfItem& item = next();
      item.code = g.code;
      item.value.type = type;
      item.value.coords[0] = v;
      break;
    }
    case DxfValueType::Point: {
      double c[3] = {0.0, 0.0, 0.0};
      if (!dxfParseReal(g.value(), c[0]))
        return bad(L"a real", g);
      int dimension = 1;
      for (int k = 1; k < 3 && i + 1 < r.groups.size() && r.groups[i + 1].code == g.code + 10 * k; ++k) {
        ++i;
        if (!dxfParseReal(r.groups[i].value(), c[k]))
          return bad(L"a real", r.groups[i]);
        dimension = k + 1;
      }
      if (dimension < 2) {
        trim();
        fail(Acad::eDxfReadFailed, atLine(lineOf(g)),
             L"group " + std::to_wstring(g.code) + L" is not followed by its y coordinate (group " +
                 std::to_wstring(g.code + 10) + L")");
        return false;
      }
      DxfItem& item = next();
      item.code = g.code;
      item.value.type = type;
      item.value.coords[0] = c[0];
      item.value.coords[1] = c[1];
      item.value.coords[2] = c[2];
      item.value.dimension = dimension;
      break;
    }
    case DxfValueType::Int8:
    case DxfValueType::Int16:
    case DxfValueType::Int32:
    case DxfValueType::Int64:
    case DxfValueType::Bool: {
      std::int64_t v = 0;
      if (!dxfParseInteger(g.value(), v))
        return bad(L"an integer", g);
      const int bits = type == DxfValueType::Int8 ? 8 : type == DxfValueType::Int16 ? 16 : type == DxfValueType::Int64 ? 64 : 32;
      if (bits < 64 && (v < -(std::int64_t(1) << (bits - 1)) || v >= (std::int64_t(1) << bits)))
        return bad(L"an integer in its range", g);
      // Values above the signed range wrap to the code's width (two's
      // complement), as unsigned values are written.
      const auto u = static_cast<std::uint64_t>(v);
      DxfItem& item = next();
      item.code = g.code;
      item.value.type = type;
      item.value.integer = bits == 8 ? std::int64_t(static_cast<std::int8_t>(static_cast<std::uint8_t>(u)))
                           : bits == 16 ? std::int64_t(static_cast<std::int16_t>(static_cast<std::uint16_t>(u)))
                           : bits == 32 ? std::int64_t(static_cast<std::int32_t>(static_cast<std::uint32_t>(u)))
                                        : v;
      break;
    }
    case DxfValueType::Binary: {
      std::vector<std::uint8_t> bytes;
      if (!dxfParseHex(g.value(), bytes))
        return bad(L"hexadecimal bytes", g);
      DxfItem& item = next();
      item.code = g.code;
      item.value.type = type;
      item.value.binary = std::move(bytes);
      break;
    }
    case DxfValueType::ObjectId: {
      std::uint64_t h = 0;
      if (!parseHandle(g.value(), h))
        return bad(L"a handle", g);
      if (h >= FileDwgFiler::kHandleLimit)
        return bad(L"a handle in range", g);
      AcDbObjectId id;
      if (h != 0)
        m_db->getAcDbObjectId(id, true, AcDbHandle(h));
      DxfItem& item = next();
      item.code = g.code;
      item.value.type = type;
      item.value.id = id;
      break;
    }
    }
  }
  trim();
  return true;
}

bool DxfReader::takeBinaryRecord(const Rec& r, std::vector<DxfItem>& items, std::vector<std::uint8_t>& record)
{
  static const std::wstring_view kMarker(kBinaryRecordMarker);
  const auto last = items.begin() + static_cast<std::ptrdiff_t>(m_itemCount);
  const auto marker = std::find_if(items.begin(), last, [](const DxfItem& item) {
    return item.code == AcDb::kDxfSubclass && std::wstring_view(item.value.string) == kMarker;
  });
  if (marker == last)
    return false;
  auto at = marker + 1;
  std::int64_t size = -1;
  if (at != last && at->code == 90) {
    size = at->value.integer;
    ++at;
  }
  for (; at != last && at->code == 310; ++at)
    record.insert(record.end(), at->value.binary.begin(), at->value.binary.end());
  if (size < 0 || static_cast<std::size_t>(size) != record.size()) {
    fail(Acad::eDxfReadFailed, atLine(r.line),
         decode(r.type) + L" " + hexOf(r.handle) + L": its binary record does not have the bytes it counts");
    record.clear();
  }
  return true;
}

void DxfReader::readBinaryRecord(const Rec& r, AcDbObject*& object, const ClassEntry& entry,
                                 const std::vector<std::uint8_t>& record)
{
  AcDbObjectId owner;
  if (r.owner != 0)
    m_db->getAcDbObjectId(owner, true, AcDbHandle(r.owner));
  plat::setOwnerWhileReading(object, owner);
  FileDwgFiler filer(m_db);
  auto readFields = [&]() {
    filer.resetFilerStatus();
    filer.stream() = plat::ItemStream(record);
    Acad::ErrorStatus result = object->dwgInFields(&filer);
    return result == Acad::eOk ? filer.filerStatus() : result;
  };
  Acad::ErrorStatus es = readFields();
  if (es != Acad::eOk && !object->isAProxy()) {
    if (es != Acad::eMakeMeProxy)
      fail(Acad::eDxfReadFailed, atLine(r.line),
           decode(r.type) + L" " + hexOf(r.handle) + L": its binary record was not read: " +
               widen(filer.stream().firstError().empty() ? std::string(plat::toUtf8(acadErrorStatusText(es)))
                                                          : filer.stream().firstError()));
    if (replaceByProxy(object, entry) == Acad::eOk)
      es = readFields();
  }
  if (es != Acad::eOk)
    fail(Acad::eDxfReadFailed, atLine(r.line),
         decode(r.type) + L" " + hexOf(r.handle) + L": its binary record was not read: " + acadErrorStatusText(es));
}

AcDbObject* DxfReader::readRecord(Rec& r, AcRxClass* cls, const ClassEntry& entry, std::vector<DxfItem>& items)
{
  // The name of the record in messages, made only for one.
  const auto what = [this, &r] { return decode(r.type) + L" " + hexOf(r.handle); };
  AcDbObject* object = nullptr;
  Acad::ErrorStatus es = createForReading(m_db, cls, entry, AcDbHandle(r.handle), object);
  if (es != Acad::eOk) {
    fail(Acad::eDxfReadFailed, atLine(r.line), what() + L" cannot be made: " + acadErrorStatusText(es));
    return nullptr;
  }
  std::vector<std::uint8_t> record;
  if (takeBinaryRecord(r, items, record)) {
    readBinaryRecord(r, object, entry, record);
    r.id = object->objectId();
    return object;
  }
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, m_db);
  filer.setItems(std::move(items), m_itemCount);
  // The storage goes back to the caller for the next record, however this
  // one ends.
  struct GiveBack {
    plat::MemoryDxfFiler& filer;
    std::vector<DxfItem>& items;
    ~GiveBack() { items = filer.takeItems(); }
  } giveBack{filer, items};
  es = object->dxfIn(&filer);
  if (es != Acad::eOk && !object->isAProxy()) {
    // Refused (eMakeMeProxy) or failed: a proxy keeps the record's groups.
    if (es != Acad::eMakeMeProxy) {
      const std::wstring detail = filer.errorMessage() != nullptr && *filer.errorMessage() != 0
                                      ? std::wstring(filer.errorMessage())
                                      : std::wstring(acadErrorStatusText(es));
      std::wstring trimmed = detail;
      while (!trimmed.empty() && (trimmed.front() == L'\n' || trimmed.front() == L' '))
        trimmed.erase(trimmed.begin());
      fail(Acad::eDxfReadFailed, atLine(r.line), what() + L" was not read: " + trimmed);
    }
    if (replaceByProxy(object, entry) == Acad::eOk) {
      filer.rewindFiler();
      es = object->dxfIn(&filer);
    }
  }
  if (es != Acad::eOk)
    fail(Acad::eDxfReadFailed, atLine(r.line), what() + L" was not read: " + acadErrorStatusText(es));
  r.id = object->objectId();
  return object;
}

// ---- sections

void DxfReader::readTables()
{
  std::map<std::size_t, AcDbObjectId> tables;  // TABLE record -> table
  std::vector<DxfItem> items;
  const std::vector<std::size_t> records = recordsOf(Section::Tables);
  for (std::size_t k : records) {
    Rec& r = m_recs[k];
    if (r.dropped || r.kind != Kind::Table)
      continue;
    const std::string kind = tableKind(r.groups);
    removeGroup(r, 2, true);
    const auto cls = tableClasses().find(kind);
    if (cls == tableClasses().end()) {
      r.dropped = true;  // VIEW, APPID: kept by nothing here
      continue;
    }
    if (!convert(r, items))
      continue;
    ClassEntry entry;
    entry.className = cls->second;
    entry.dxfName = L"TABLE";
    if (AcDbObject* table = readRecord(r, loadedClass(cls->second), entry, items)) {
      tables[k] = table->objectId();
      plat::endReading(table);
    }
  }
  plat::bindRootsWhileReading(m_db);

  // Linetypes first: layers name theirs.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t k : records) {
      Rec& r = m_recs[k];
      if (r.dropped || r.kind == Kind::Table || (r.kind == Kind::Ltype) != (pass == 0))
        continue;
      const auto table = tables.find(r.container);
      if (table == tables.end())
        continue;  // a record of a table not kept
      AcRxClass* cls = nullptr;
      const ClassEntry& entry = resolve(r, false, cls);
      if (cls == nullptr || !cls->isDerivedFrom(AcDbSymbolTableRecord::desc())) {
        fail(Acad::eDxfReadFailed, atLine(r.line), L"unknown table record " + quoted(r.type));
        continue;
      }
      if (!convert(r, items))
        continue;
      AcDbObject* record = readRecord(r, cls, entry, items);
      if (record == nullptr)
        continue;
      auto* symbol = AcDbSymbolTableRecord::cast(record);
      AcDbSymbolTable* owner = nullptr;
      if (symbol != nullptr && acdbOpenObject(owner, table->second, AcDb::kForWrite) == Acad::eOk) {
        plat::setOwnerWhileReading(record, AcDbObjectId());
        const Acad::ErrorStatus es = owner->add(symbol);
        if (es != Acad::eOk) {
          plat::setOwnerWhileReading(record, table->second);
          fail(Acad::eDxfReadFailed, atLine(r.line),
               decode(r.type) + L" " + quoted(toUtf8(symbol->getName())) + L" cannot join its table: " +
                   acadErrorStatusText(es));
        }
        owner->close();
      }
      plat::endReading(record);
    }
  }
}

void DxfReader::readObjects()
{
  std::vector<DxfItem> items;
  for (std::size_t k : recordsOf(Section::Objects)) {
    Rec& r = m_recs[k];
    if (r.dropped)
      continue;
    AcRxClass* cls = nullptr;
    const ClassEntry& entry = resolve(r, false, cls);
    if (!convert(r, items))
      continue;
    if (AcDbObject* object = readRecord(r, cls, entry, items))
      plat::endReading(object);
  }
}

void DxfReader::appendToBlock(AcDbObject* entity, AcDbObjectId fallback, const Rec& r)
{
  AcDbObjectId owner = entity->ownerId();
  if (owner.isNull())
    owner = fallback;
  AcRxClass* ownerClass = owner.isNull() ? nullptr : owner.objectClass();
  if (ownerClass == nullptr || !ownerClass->isDerivedFrom(AcDbBlockTableRecord::desc())) {
    plat::setOwnerWhileReading(entity, owner);  // owned by an entity or an object
    return;
  }
  auto* asEntity = AcDbEntity::cast(entity);
  const Acad::ErrorStatus es =
      asEntity != nullptr ? plat::appendToBlockWhileReading(owner, asEntity) : Acad::eWrongObjectType;
  if (es != Acad::eOk) {
    plat::setOwnerWhileReading(entity, owner);
    fail(Acad::eDxfReadFailed, atLine(r.line),
         decode(r.type) + L" " + hexOf(r.handle) + L" cannot join its block: " + acadErrorStatusText(es));
  }
}

void DxfReader::appendToOwner(AcDbObject* entity, AcDbObjectId parent, const Rec& r)
{
  // Mesh vertices and attributes: the owner's list takes them as read.
  plat::setOwnerWhileReading(entity, parent);
  Acad::ErrorStatus es = plat::appendOwnedWhileReading(parent, entity->objectId());
  if (es == Acad::eNotApplicable) {
    // Polylines take the vertices that name them while these are read;
    // one that named something else is appended here.
    AcDbEntity* owner = nullptr;
    es = acdbOpenObject(owner, parent, AcDb::kForWrite);
    if (es != Acad::eOk)
      return;
    auto listed = [&](AcDbObjectIterator* it) {
      const bool found = it != nullptr && it->seek(entity->objectId());
      delete it;
      return found;
    };
    if (auto* polyline2d = AcDb2dPolyline::cast(owner)) {
      auto* vertex = AcDb2dVertex::cast(entity);
      if (vertex != nullptr && !listed(polyline2d->vertexIterator())) {
        plat::setOwnerWhileReading(entity, AcDbObjectId());
        es = polyline2d->appendVertex(vertex);
      }
    } else if (auto* polyline3d = AcDb3dPolyline::cast(owner)) {
      auto* vertex = AcDb3dPolylineVertex::cast(entity);
      if (vertex != nullptr && !listed(polyline3d->vertexIterator())) {
        plat::setOwnerWhileReading(entity, AcDbObjectId());
        es = polyline3d->appendVertex(vertex);
      }
    }
    owner->close();
    if (es == Acad::eNotApplicable)
      es = Acad::eOk;  // an owner without a list: naming it is all
  }
  if (es != Acad::eOk) {
    plat::setOwnerWhileReading(entity, parent);
    fail(Acad::eDxfReadFailed, atLine(r.line),
         decode(r.type) + L" " + hexOf(r.handle) + L" cannot join its owner: " + acadErrorStatusText(es));
  }
}

void DxfReader::addMissingLayers()
{
  // Files of other programs may name layers their LAYER table lacks (or
  // have no tables at all); such layers are made, as the host does.
  if (m_layerNamesStale) {
    // Gathered again: records were dropped after the handles were read.
    m_layerNames.clear();
    for (const Rec& r : m_recs) {
      if (r.dropped || (r.section != Section::Blocks && r.section != Section::Entities))
        continue;
      for (const Raw& g : r.groups)
        if (g.code == 8) {
          if (m_layerNames.empty() || m_layerNames.back() != g.value())
            m_layerNames.push_back(g.value());
          break;
        }
    }
  }
  AcDbLayerTable* layers = nullptr;
  if (acdbOpenObject(layers, m_db->layerTableId(), AcDb::kForWrite) != Acad::eOk)
    return;
  for (std::string_view raw : m_layerNames) {
    const std::wstring name = decode(raw);
    if (name.empty() || layers->has(name.c_str()))
      continue;
    auto* layer = new AcDbLayerTableRecord();
    if (layer->setName(name.c_str()) != Acad::eOk || layers->add(layer) != Acad::eOk) {
      delete layer;
      continue;
    }
    layer->setLinetypeObjectId(m_db->continuousLinetype());
    layer->close();
  }
  layers->close();
}

void DxfReader::readBlocksAndEntities()
{
  AcDbBlockTable* table = nullptr;
  std::map<std::size_t, AcDbObjectId> blocks;  // BLOCK record -> block
  for (std::size_t k : recordsOf(Section::Blocks)) {
    Rec& r = m_recs[k];
    if (r.dropped || r.kind != Kind::Block)
      continue;
    AcDbObjectId id;
    if (r.owner != 0)
      m_db->getAcDbObjectId(id, false, AcDbHandle(r.owner));
    AcRxClass* cls = id.isNull() ? nullptr : id.objectClass();
    std::wstring name;
    AcGePoint3d origin;
    std::wstring path, comments;
    for (std::size_t i = 0; i < r.groups.size(); ++i) {
      const Raw& g = r.groups[i];
      double v = 0.0;
      if (g.code == 2)
        name = decode(g.value());
      else if (g.code == 1)
        path = decode(g.value());
      else if (g.code == 4)
        comments = decode(g.value());
      else if ((g.code == 10 || g.code == 20 || g.code == 30) && dxfParseReal(g.value(), v))
        origin[(g.code - 10) / 10] = v;
    }
    if (cls == nullptr || !cls->isDerivedFrom(AcDbBlockTableRecord::desc())) {
      id.setNull();
      if (acdbOpenObject(table, m_db->blockTableId(), AcDb::kForRead) == Acad::eOk) {
        table->getAt(name.c_str(), id);
        table->close();
      }
    }
    if (id.isNull()) {
      fail(Acad::eDxfReadFailed, atLine(r.line), L"block " + quoted(toUtf8(name)) + L" has no block record");
      continue;
    }
    blocks[k] = id;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForWrite) == Acad::eOk) {
      block->setOrigin(origin);
      block->setPathName(path.c_str());
      block->setComments(comments.c_str());
      block->close();
    }
  }

  std::vector<DxfItem> items;
  // Vertices and attributes follow their polyline or block reference up to
  // a SEQEND; they belong to it, whatever owner they name.
  AcDbObjectId parent;
  // Each record is let go once read (those of the sections read before
  // too), so that the records do not stay beside the entities made of them.
  for (; !m_recs.empty(); letGoOfFirstRecord()) {
    Rec& r = m_recs.front();
    if (r.dropped || (r.section != Section::Blocks && r.section != Section::Entities) || r.kind == Kind::Block ||
        r.kind == Kind::EndBlk)
      continue;
    if (r.kind == Kind::SeqEnd) {
      parent.setNull();
      continue;
    }
    const bool sub = !parent.isNull() && (r.kind == Kind::Vertex || r.kind == Kind::Attrib);
    if (!sub)
      parent.setNull();
    // The paper-space flag: the owner tells the block.
    bool paper = false;
    for (const Raw& g : r.groups)
      if (g.code == 67) {
        paper = g.value().find('1') != std::string::npos;
        break;
      }
    removeGroup(r, 67, false);
    AcDbObjectId fallback = paper ? m_db->paperSpaceId() : m_db->modelSpaceId();
    if (r.section == Section::Blocks) {
      const auto block = blocks.find(r.container);
      fallback = block != blocks.end() ? block->second : AcDbObjectId();
    }
    AcRxClass* cls = nullptr;
    const ClassEntry& entry = resolve(r, true, cls);
    if (!convert(r, items))
      continue;
    std::int64_t follow = 0;
    for (const Raw& g : r.groups)
      if (g.code == 66 && dxfParseInteger(g.value(), follow))
        break;
    // Converted: the memory goes to the entity made from them.
    r.groups.clear();
    AcDbObject* entity = readRecord(r, cls, entry, items);
    if (entity == nullptr)
      continue;
    if (sub)
      appendToOwner(entity, parent, r);
    else
      appendToBlock(entity, fallback, r);
    if (r.kind == Kind::Polyline || (r.kind == Kind::Insert && follow != 0))
      parent = entity->objectId();
    plat::endReading(entity);
  }
}

bool DxfReader::classes(std::string_view text, std::vector<ClassEntry>& out)
{
  if (!tokenize(text))
    return false;
  structure();
  drainTokens();
  if (failed())
    return false;
  readClasses();
  for (const auto& entry : m_classes)
    out.push_back(entry.second);
  return true;
}

void DxfReader::run(std::string_view text)
{
  if (!tokenize(text))
    return;
  structure();
  drainTokens();
  if (m_tokensFailed)
    return;
  std::vector<Raw>().swap(m_groups);
  readClasses();
  indexRegistry();
  assignHandles();
  readTables();
  readObjects();
  plat::finishReading(m_db);
  addMissingLayers();
  readBlocksAndEntities();

  HeaderValues h;
  for (const auto& var : m_header) {
    if (var.second.empty())
      continue;
    const Raw& first = var.second.front();
    std::int64_t i = 0;
    double x = 0.0;
    const bool isInt = dxfParseInteger(first.value(), i);
    const bool isReal = dxfParseReal(first.value(), x);
    auto int16 = [&](std::optional<Adesk::Int16>& target) {
      if (isInt)
        target = static_cast<Adesk::Int16>(i);
    };
    auto vec = [&]() {
      double c[3] = {0.0, 0.0, 0.0};
      for (const Raw& g : var.second)
        if ((g.code == 10 || g.code == 20 || g.code == 30))
          dxfParseReal(g.value(), c[(g.code - 10) / 10]);
      return AcGeVector3d(c[0], c[1], c[2]);
    };
    const std::string& n = var.first;
    if (n == "$TILEMODE" && isInt) h.tilemode = i != 0;
    else if (n == "$INSUNITS") int16(h.insunits);
    else if (n == "$LUNITS") int16(h.lunits);
    else if (n == "$LUPREC") int16(h.luprec);
    else if (n == "$AUNITS") int16(h.aunits);
    else if (n == "$AUPREC") int16(h.auprec);
    else if (n == "$MEASUREMENT") int16(h.measurement);
    else if (n == "$CELWEIGHT") int16(h.celweight);
    else if (n == "$PROXYGRAPHICS") int16(h.proxygraphics);
    else if (n == "$CLAYER") h.clayerName = decode(first.value());
    else if (n == "$CELTYPE") h.celtypeName = decode(first.value());
    else if (n == "$TEXTSTYLE") h.textstyleName = decode(first.value());
    else if (n == "$DIMSTYLE") h.dimstyleName = decode(first.value());
    else if (n == "$CANNOSCALE") h.cannoscale = decode(first.value());
    else if (n == "$CMATERIAL") {
      std::uint64_t handle = 0;
      AcDbObjectId id;
      if (parseHandle(first.value(), handle) && handle != 0 && handle < FileDwgFiler::kHandleLimit &&
          m_db->getAcDbObjectId(id, false, AcDbHandle(handle)) == Acad::eOk)
        h.cmaterial = id;
    } else if (n == "$CECOLOR" && isInt) {
      AcCmColor color;
      color.setColorIndex(static_cast<Adesk::Int16>(i));
      for (const Raw& g : var.second) {
        std::int64_t rgb = 0;
        if (g.code == 420 && dxfParseInteger(g.value(), rgb))
          color.setRGB(static_cast<Adesk::UInt8>(rgb >> 16), static_cast<Adesk::UInt8>(rgb >> 8),
                       static_cast<Adesk::UInt8>(rgb));
      }
      h.cecolor = color;
    } else if (n == "$CELTSCALE" && isReal) h.celtscale = x;
    else if (n == "$LTSCALE" && isReal) h.ltscale = x;
    else if (n == "$UCSORG") h.ucsorg = AcGePoint3d::kOrigin + vec();
    else if (n == "$UCSXDIR") h.ucsxdir = vec();
    else if (n == "$UCSYDIR") h.ucsydir = vec();
  }
  applyHeader(m_db, h);
  // The handle seed of the file, unless the handles from a point on were the
  // framing's alone (as in the files written here): then the seed goes back
  // to that point, and reading and writing again does not move it.
  std::uint64_t seed = m_handseed;
  if (m_lowestFraming < seed && m_lowestFraming >= m_db->handseed().value())
    seed = m_lowestFraming;
  if (seed > m_db->handseed().value())
    m_db->setHandseed(AcDbHandle(seed));
}

}  // namespace

bool readDxfClasses(const std::string& text, std::vector<ClassEntry>& classes)
{
  DxfReader reader(nullptr);
  return reader.classes(text, classes);
}

Acad::ErrorStatus readDxfText(AcDbDatabase* db, std::string_view text)
{
  DxfReader reader(db);
  reader.run(text);
  return callStatus();
}

}  // namespace plat::io
