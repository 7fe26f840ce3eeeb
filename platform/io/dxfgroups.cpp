#include "dxfreader.h"

#include "filefiler.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>


#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Cutting a DXF text into groups and records.

namespace plat::io::dxf {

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

std::wstring atLine(std::size_t line)
{
  return L"line " + std::to_wstring(line);
}

std::wstring quoted(std::string_view text)
{
  std::string shown = text.size() > 40 ? std::string(text.substr(0, 40)) + "..." : std::string(text);
  return L"\"" + fromUtf8(shown) + L"\"";
}

// ---- groups

bool DxfReader::tokenize(std::string_view text)
{
  // Binary DXF starts with a 22-byte sentinel whose last 14 bytes are these.
  if (text.size() >= 22 && text.compare(8, 14, std::string("Binary DXF\r\n\x1a\0", 14)) == 0) {
    fail(Acad::eDxfReadFailed, atLine(1), L"binary DXF is not read; save the drawing as ASCII DXF");
    return false;
  }
  m_text = text;
  m_floorAt = text.data();
  m_floorBreaks = 0;
  m_at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  m_line = 0;
  m_tokensDone = false;
  m_base = 0;
  m_groups.clear();
  return true;
}

bool DxfReader::moreText()
{
  if (m_file == nullptr || m_file->atEnd())
    return false;
  const bool more = m_file->fillTo(m_text.size() + FileText::kBlock);
  if (!m_file->why().empty())
    fail(Acad::eInvalidInput, L"", m_file->why());
  m_text = std::string_view(m_file->data(), m_file->filled());
  return more;
}

bool DxfReader::nextLine(std::string_view& out)
{
  if (m_at >= m_text.size() && !moreText())
    return false;
  std::size_t end = m_text.find('\n', m_at);
  // A long line is searched once: each chunk read on from where the last
  // search ended, not from the line's start again.
  while (end == std::string_view::npos) {
    const std::size_t searched = m_text.size();
    if (!moreText())
      break;
    end = m_text.find('\n', searched);
  }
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
    if (codeLine.find_first_not_of(" \t") == std::string_view::npos && m_at >= m_text.size() && !moreText())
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

#if defined(__SSE2__)
// The bytes of a word up to byte i, by i (of this file only: looked up
// without the table of places a shared library reads others through).
constexpr std::uint64_t kUpTo[8] = {0xFF,         0xFFFF,         0xFFFFFF,         0xFFFFFFFF,
                                    0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF, ~std::uint64_t(0)};

// The code of a code line of the common shape (DxfReader::quickGroup):
// from, to its end (the line break); -1 for a line of another shape or an
// unknown code. known: whether a code is of DXF, up to lastKnown, which
// stands for all above.
__attribute__((always_inline)) inline int commonCode(const char* from, const char* to, const bool* known,
                                                     std::size_t lastKnown)
{
  const char* p = from;
  for (int blanks = 0; blanks < 3 && p != to && *p == ' '; ++blanks)
    ++p;
  unsigned code = 0;
  const char* const digitsAt = p;
  for (; p != to && static_cast<unsigned>(*p - '0') <= 9; ++p)
    code = code * 10 + static_cast<unsigned>(*p - '0');
  if (p == digitsAt || p - digitsAt > 4)
    return -1;
  if (p != to && *p == '\r')
    ++p;
  if (p != to || !known[std::min<std::size_t>(code, lastKnown)])
    return -1;
  return static_cast<int>(code);
}
#endif

}  // namespace

#if defined(__SSE2__)
__attribute__((always_inline)) inline const char* DxfReader::cutCommonGroup(const char* p, const char* end, Raw& g)
{
  // One look at the first sixteen bytes finds the line breaks; the code
  // line, with its break, is looked up among those met before.
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto breaks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
  const auto codeEnd = static_cast<unsigned>(__builtin_ctz(breaks | 0x10000u));
  if (codeEnd > 7)
    return nullptr;  // or no break: the general way
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  // The bytes up to the break, which tells its length.
  const std::uint64_t line = word & kUpTo[codeEnd];
  CodeLine& seen = m_codeLines[(line * 0x9E3779B97F4A7C15u) >> (64 - kCodeLineBits)];
  if (seen.bytes != line) {
    const int code = commonCode(p, p + codeEnd, m_known.data(), kCodeTableSize - 1);
    if (code < 0)
      return nullptr;
    seen.bytes = line;
    seen.code = static_cast<std::int16_t>(code);
  }
  const char* const valueAt = p + codeEnd + 1;
  const unsigned laterBreaks = breaks & (breaks - 1);
  const char* const lineEnd = laterBreaks != 0 ? p + __builtin_ctz(laterBreaks) : lineBreakFrom(valueAt, end);
  if (lineEnd == nullptr)
    return nullptr;
  // A CR before the break; of an empty value, the byte before it is the
  // code line's break.
  g.data = valueAt;
  g.size = static_cast<std::uint32_t>(lineEnd - valueAt) - (lineEnd[-1] == '\r');
  g.code = seen.code;
  return lineEnd + 1;
}
#endif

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

template <typename Take>
bool DxfReader::cutGroups(Take&& take)
{
#if defined(__SSE2__)
  // Where sixteen bytes at least are left, groups of the common shape are
  // cut here, the place and line kept at hand (take does not look at
  // them); the rest take the way below.
  if (!m_tokensDone && m_text.size() < std::numeric_limits<std::uint32_t>::max()) {
    const char* const begin = m_text.data();
    const char* const end = begin + m_text.size();
    const char* p = begin + m_at;
    std::size_t line = m_line;
    Raw g;
    while (end - p >= 16) {
      const char* const next = cutCommonGroup(p, end, g);
      if (next == nullptr)
        break;
      p = next;
      line += 2;
      if (g.code == 0) {
        m_at = static_cast<std::size_t>(p - begin);
        m_line = line;
        const Raw start = g;  // a copy: g stays out of memory
        m_groups.push_back(start);
        return true;
      }
      if (g.code != 999 && !take(g)) {
        m_at = static_cast<std::size_t>(p - begin);
        m_line = line;
        return false;
      }
    }
    m_at = static_cast<std::size_t>(p - begin);
    m_line = line;
  }
#endif
  for (;;) {
    Raw g;
    if (m_tokensDone) {
      return true;
    } else if (!quickGroup(g)) {
      // The general way, which also reports faults.
      if (!nextGroup())
        return true;
      g = m_groups.back();
      m_groups.pop_back();
    }
    if (g.code == 0) {
      m_groups.push_back(g);
      return true;
    }
    if (g.code != 999 && !take(g))
      return false;
  }
}

void DxfReader::cutRecord(std::vector<Raw>& out)
{
  cutGroups([&out](const Raw& g) {
    out.push_back(g);
    return true;
  });
}

void DxfReader::skimRecord(Rec& r, std::size_t k)
{
  r.framing = framing(r, m_recordGroups);  // none: the kind tells
  RecordNotes notes;
  // The groups are kept as they are cut (the handle's left out), so that
  // they are not cut again when the record is read; a record whose groups
  // do not all fit is cut again then. The common group is kept here, the
  // rest by keepCut, out of the way: what is looked at for each group
  // stays at hand.
  const std::size_t first = m_cuts.size();
  const char* const record = r.type.data();
  m_longSizes.truncate(m_longSizes.begin());
  bool fit = first < Rec::kNoCut;
  CutRoom room{m_cuts.makeRoom(), nullptr};
  room.end = fit ? m_cuts.roomEnd() : room.at;
  const auto keep = [&](const Raw& g) {
    if (room.at != room.end && CutGroup::fits(g, record) && g.size < CutGroup::kLong)
      *room.at++ = CutGroup(g, record);
    else
      room = keepCut(room, g, record, fit);
  };
  // Past the first subclass marker and the layer, as most groups are, a
  // group says nothing: those are cut on by a loop of their own.
  const bool ended = cutGroups([&](const Raw& g) {
    if (!noteGroup(r, g, notes, k))
      keep(g);  // not the handle's
    return !(notes.pastMarker && notes.layerFound);
  });
  if (!ended) {
#if defined(__SSE2__)
    // Runs of the common groups, each group kept as it is cut, and the
    // group each run stops at taken the general way.
    for (;;) {
      if (!m_tokensDone && m_text.size() < std::numeric_limits<std::uint32_t>::max()) {
        const char* const begin = m_text.data();
        CommonRun run;
        run.at = room.at;
        run.end = room.end;
        run.longAt = m_longSizes.makeRoom();
        run.longEnd = m_longSizes.roomEnd();
        run = keepCommonRun(begin + m_at, begin + m_text.size(), run, record);
        // Each group cut is kept, a long value's size with it.
        m_longSizes.setEnd(run.longAt);
        m_line += 2 * (static_cast<std::size_t>(run.at - room.at) + run.ended);
        m_at = static_cast<std::size_t>(run.p - begin);
        room.at = run.at;
        if (run.ended) {
          m_groups.push_back(run.start);
          break;
        }
      }
      if (cutGroups([&](const Raw& g) {
            keep(g);
            return false;
          }))
        break;
    }
#else
    cutGroups([&](const Raw& g) {
      keep(g);
      return true;
    });
#endif
  }
  m_cuts.setEnd(room.at);
  const std::size_t count = m_cuts.size() - first;
  if (fit && count <= std::numeric_limits<std::uint16_t>::max() && first + count + m_longSizes.size() < Rec::kNoCut) {
    r.cutAt = static_cast<std::uint32_t>(first);
    r.cutCount = static_cast<std::uint16_t>(count);
    for (const std::uint32_t size : m_longSizes)
      m_cuts.push_back(CutGroup::ofSize(size));
  } else {
    m_cuts.truncate(m_cuts.begin() + first);
  }
  noteUse(r, k);
}

#if defined(__SSE2__)
__attribute__((noinline)) DxfReader::CommonRun DxfReader::keepCommonRun(const char* p, const char* end,
                                                                       CommonRun room, const char* record)
{
  // As cutCommonGroup cuts them: a code line of another shape, a comment,
  // a value line it leaves to the general way or a group kept another way
  // stops the run.
  room.ended = false;
  while (end - p >= 16 && room.at != room.end) {
    Raw g;
    const char* const next = cutCommonGroup(p, end, g);
    if (next == nullptr || g.code == 999)
      break;
    if (g.code == 0) {
      // The next record's start: the run ends past it.
      room.start = g;
      room.ended = true;
      p = next;
      break;
    }
    // Its code fits: a code met before is of DXF (codes up to 1071).
    static_assert(kCodeTableSize - 2 <= CutGroup::kLastCode, "a known code fits a cut");
    if (static_cast<std::size_t>(g.data - record) > CutGroup::kFarthest)
      break;
    if (g.size >= CutGroup::kLong) {
      if (room.longAt == room.longEnd)
        break;
      *room.longAt++ = g.size;
    }
    *room.at++ = CutGroup(g, record);
    p = next;
  }
  room.p = p;
  return room;
}
#endif

__attribute__((noinline)) DxfReader::CutRoom DxfReader::keepCut(CutRoom room, Raw g, const char* record, bool& fit)
{
  if (!fit || !CutGroup::fits(g, record)) {
    // None kept from here on.
    fit = false;
    room.end = room.at;
    return room;
  }
  if (room.at == room.end) {
    m_cuts.setEnd(room.at);
    room.at = m_cuts.makeRoom();
    room.end = m_cuts.roomEnd();
  }
  *room.at++ = CutGroup(g, record);
  if (g.size >= CutGroup::kLong)
    m_longSizes.push_back(g.size);
  return room;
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

Raw* DxfReader::GroupBlock::add(const std::vector<Raw>& groups)
{
  static_assert(std::is_trivially_copyable_v<Raw>, "groups are copied as bytes");
  Raw* const at = reinterpret_cast<Raw*>(m_pages.data()) + m_used;
  std::memcpy(static_cast<void*>(at), groups.data(), groups.size() * sizeof(Raw));
  m_used += groups.size();
  return at;
}

void DxfReader::letGoOfFirstRecord()
{
  m_recs.pop_front();
  ++m_recordsLetGo;
  if (!m_recs.empty() && m_recs.front().cutAt != Rec::kNoCut)
    m_cuts.giveBackBefore(m_recs.front().cutAt);
  while (!m_groupBlocks.empty() && m_groupBlocks.front().lastRecord < m_recordsLetGo)
    m_groupBlocks.pop_front();
  if (m_file != nullptr && !m_recs.empty())
    letGoOfEntityText(m_recs.front());
}

void DxfReader::giveBackEntityText(std::size_t offset)
{
  for (const auto& span : m_entityText)
    if (span.first < offset)
      m_file->letGo(span.first, std::min(span.second, offset));
}

void DxfReader::keepHeaderValues()
{
  std::size_t size = 0;
  for (const auto& var : m_header)
    for (const Raw& g : var.second)
      size += g.size;
  m_headerText.clear();
  m_headerText.reserve(size);  // the copies do not move as it fills
  for (auto& var : m_header)
    for (Raw& g : var.second) {
      const std::size_t at = m_headerText.size();
      m_headerText.append(g.value());
      g.setValue(std::string_view(m_headerText).substr(at, g.size));
    }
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
  // Counted from the nearest place before it whose line is known and from
  // which no text given back stands before it.
  const char* from = m_text.data();
  std::size_t breaks = 0;
  const auto consider = [&](const char* place, std::size_t before) {
    if (place != nullptr && place >= from && place <= g.data) {
      from = place;
      breaks = before;
    }
  };
  for (const Mark& mark : m_marks)
    consider(mark.at, mark.breaks);
  consider(m_floorAt, m_floorBreaks);
  consider(m_lineAt, m_breaksBefore);
  m_lineAt = from;
  m_breaksBefore = breaks;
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
      // The drawing ends here: what a file holds past it (a trailer, the
      // zeros a crash leaves) is not read, groups or not.
      sawEof = true;
      finishTokens();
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
    std::uint32_t container = Rec::kNoContainer;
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
      // An entity's groups are cut again when it is read, so that the
      // groups of the many entities are not held beside the text: here
      // they are only looked at.
      r.cutLater = section == Section::Entities;
      const bool skimmed = r.cutLater && end == m_base + m_groups.size();
      if (skimmed) {
        skimRecord(r, m_recs.size());
        i = end;
      } else if (end == m_base + m_groups.size()) {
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
          container = static_cast<std::uint32_t>(m_recs.size());
        else if (r.kind == Kind::EndTab) {
          container = Rec::kNoContainer;
          continue;
        } else
          r.container = container;
      } else if (section == Section::Blocks) {
        if (r.kind == Kind::Block)
          container = static_cast<std::uint32_t>(m_recs.size());
        else if (r.kind == Kind::EndBlk) {
          r.container = container;  // the block it closes keeps its handle
          container = Rec::kNoContainer;
        } else
          r.container = container;
      }
      if (!skimmed)
        noteRecord(r, m_recordGroups, m_recs.size());
      if (!r.cutLater)
        keepGroups(r, m_recordGroups, m_recs.size());
      m_recs.push_back(std::move(r));
      if (m_file != nullptr && m_recs.back().cutLater) {
        // The entities' text is read again for each: its pieces go meanwhile.
        const Rec& kept = m_recs.back();
        if (m_entityText.empty() || m_entityText.back().second != kNone) {
          m_entityText.emplace_back(static_cast<std::size_t>(kept.type.data() - m_text.data()), kNone);
          m_marks.push_back(Mark{kept.type.data(), kept.line});
        }
        letGoOfEntityText(kept);
      }
    }
    if (!m_entityText.empty() && m_entityText.back().second == kNone) {
      // Up to what is cut: the section's end.
      m_entityText.back().second = m_at;
      m_marks.push_back(Mark{m_text.data() + m_at, m_line});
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

namespace {

// The release a $ACADVER value names; later or unknown ones read as the
// current release.
AcDb::AcDbDwgVersion releaseOf(std::string_view acadver)
{
  static const std::pair<std::string_view, AcDb::AcDbDwgVersion> kReleases[] = {
      {"AC1009", AcDb::kDHL_1009}, {"AC1012", AcDb::kDHL_1012}, {"AC1014", AcDb::kDHL_1014}, {"AC1015", AcDb::kDHL_1015},
      {"AC1018", AcDb::kDHL_1800}, {"AC1021", AcDb::kDHL_1021}, {"AC1024", AcDb::kDHL_1024}};
  for (const auto& release : kReleases)
    if (acadver == release.first)
      return release.second;
  return AcDb::kDHL_CURRENT;
}

}  // namespace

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
      m_versionGiven = true;
      m_release12 = v.size() >= 6 && v.compare(0, 2, "AC") == 0 && v.compare(2, 4, "1012") < 0;
      m_version = releaseOf(v);
    } else if (var.first == "$HANDSEED" && !var.second.empty()) {
      std::uint64_t h = 0;
      if (parseHandle(var.second.front().value(), h) && h <= FileDwgFiler::kHandleLimit)
        m_handseed = h;
    }
  }
}

}  // namespace plat::io::dxf
