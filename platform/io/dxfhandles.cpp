#include "dxfreader.h"

#include "filefiler.h"

#include "db/dbdatabase.h"

#include <algorithm>
#include <cstring>

// The handles and owners of a DXF file's records.

namespace plat::io::dxf {

bool parseBlankedHandle(std::string_view text, std::uint64_t& value)
{
  std::size_t b = 0;
  std::size_t e = text.size() - 1;
  if (text.empty() || text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t') {
    b = text.find_first_not_of(" \t");
    e = text.find_last_not_of(" \t");
  }
  if (b == std::string::npos || e - b + 1 > 16)
    return false;
  return parseHandleDigits(text.substr(b, e - b + 1), value);
}

const std::map<std::string, const wchar_t*>& tableClasses()
{
  static const std::map<std::string, const wchar_t*> classes = {
      {"VPORT", L"AcDbViewportTable"}, {"LTYPE", L"AcDbLinetypeTable"},   {"LAYER", L"AcDbLayerTable"},
      {"STYLE", L"AcDbTextStyleTable"}, {"UCS", L"AcDbUCSTable"},          {"DIMSTYLE", L"AcDbDimStyleTable"},
      {"BLOCK_RECORD", L"AcDbBlockTable"}, {"VIEW", L"AcDbViewTable"},   {"APPID", L"AcDbRegAppTable"}};
  return classes;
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

// Records of the framing, not objects of the database: the block or entity
// they frame keeps their handles.
bool DxfReader::framing(const Rec& r, const std::vector<Raw>& groups) const
{
  if (r.kind == Kind::Block || r.kind == Kind::EndBlk || r.kind == Kind::SeqEnd)
    return true;
  if (r.section != Section::Tables)
    return false;
  if (r.kind == Kind::Table)
    return tableClasses().count(tableKind(groups)) == 0;
  // A TABLE stands before its records: its answer is known.
  return r.container == Rec::kNoContainer || m_recs[r.container].framing;
}

void DxfReader::cutOwnerGroup(Groups& groups)
{
  bool inBraces = false;
  for (Raw& g : groups) {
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

bool DxfReader::cutAgain(Rec& r, const Rec* next)
{
  // The text was cut whole before, without a fault: the groups after the
  // record's type come out as they did, up to the next record's start
  // (where they were not kept, they are cut again).
  const char* const typeEnd = r.type.data() + r.type.size();
  if (m_file != nullptr) {
    // Up to the line break after the next record's type.
    const std::size_t from = static_cast<std::size_t>(r.type.data() - m_text.data());
    const std::size_t to = next != nullptr ? static_cast<std::size_t>(next->type.data() + next->type.size() - m_text.data()) + 2
                                           : m_text.size();
    if (!m_file->bringBack(from, to)) {
      fail(Acad::eInvalidInput, L"", m_file->why());
      return false;
    }
  }
  const char* const textEnd = m_text.data() + m_text.size();
  if (r.cutAt != Rec::kNoCut) {
    // Where they were kept as first cut, the handle's left out.
    const std::size_t count = r.cutCount;
    if (m_cutAgain.size() < count)
      m_cutAgain.resize(count);
    const CutGroup* const cuts = m_cuts.begin() + r.cutAt;
    const CutGroup* longSizes = cuts + count;  // after the cuts
    const char* const record = r.type.data();
    Raw* const groups = m_cutAgain.data();
    SpaceAndFollow marks;
    for (std::size_t i = 0; i < count; ++i) {
      cuts[i].putInto(groups[i], record, longSizes);
      marks.note(groups[i], i);
    }
    m_spaceAndFollow = marks;
    r.groups.set(groups, count);
    if (r.ownerCut)
      cutOwnerGroup(r.groups);
    return true;
  }
  m_cutAgain.clear();
  if (const auto* const lineEnd =
                 static_cast<const char*>(std::memchr(typeEnd, '\n', static_cast<std::size_t>(textEnd - typeEnd)))) {
    const std::size_t at = m_at, line = m_line, lastLine = m_lastLine;
    const bool done = m_tokensDone;
    m_at = static_cast<std::size_t>(lineEnd + 1 - m_text.data());
    m_line = r.line + 1;
    m_tokensDone = false;
    cutRecord(m_cutAgain);
    m_groups.clear();
    m_at = at;
    m_line = line;
    m_lastLine = lastLine;
    m_tokensDone = done;
  }
  for (std::size_t i = 0; i < m_cutAgain.size() && m_cutAgain[i].code != 100; ++i)
    if (isHandleGroup(r, m_cutAgain[i])) {
      m_cutAgain.erase(m_cutAgain.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  m_spaceAndFollow = SpaceAndFollow();
  for (std::size_t i = 0; i < m_cutAgain.size(); ++i)
    m_spaceAndFollow.note(m_cutAgain[i], i);
  r.groups.set(m_cutAgain.data(), m_cutAgain.size());
  if (r.ownerCut)
    cutOwnerGroup(r.groups);
  return true;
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
  RecordNotes notes;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (!noteGroup(r, groups[i], notes, k))
      groups[kept++] = groups[i];
  groups.resize(kept);
  noteUse(r, k);
}

void DxfReader::noteInvalidHandle(const Raw& g, std::size_t k)
{
  if (m_firstInvalid == kNone) {
    m_firstInvalid = k;
    m_invalidHandle.assign(g.value());
    m_invalidLine = lineOf(g);
  }
}

void DxfReader::noteUse(const Rec& r, std::size_t k)
{
  // A record has two lines at least: its place fits.
  if (r.handle != 0)
    m_used.push_back(static_cast<std::uint32_t>(k));
  else if (!r.framing)
    m_unnamed.push_back(static_cast<std::uint32_t>(k));
  if (r.section == Section::Objects && r.owner != 0 && (r.type == "DICTIONARY" || r.type == "ACDBDICTIONARYWDFLT"))
    m_ownedDictionaries.push_back(static_cast<std::uint32_t>(k));
  else if (r.framing && r.handle != 0)
    m_framingHandles.push_back(r.handle);
}

void DxfReader::noteLayer(const Rec& r, const Raw* first, const Raw* last)
{
  if (r.section != Section::Blocks && r.section != Section::Entities)
    return;
  for (const Raw* g = first; g != last; ++g)
    if (g->code == 8) {
      noteLayerName(g->value());
      return;
    }
}

void DxfReader::keepHandleLines()
{
  // On the pages the handles' lists took, below what the checks take.
  m_scratch.rewind(0);
  m_handleLineCount = m_used.size() + m_unnamed.size();
  HandleLine* line = m_scratch.take<HandleLine>(m_handleLineCount);
  for (const PagedArray<std::uint32_t>* uses : {&m_used, &m_unnamed})
    for (const std::uint32_t record : *uses) {
      const Rec& r = m_recs[record];
      *line++ = HandleLine{static_cast<std::uint32_t>(r.handle), static_cast<std::uint32_t>(r.handle >> 32), r.line};
    }
  m_used.release();
  m_unnamed.release();
}

std::size_t DxfReader::lineOfHandle(std::uint64_t handle) const
{
  const HandleLine* const lines = m_scratch.at<HandleLine>(0);
  for (std::size_t i = 0; i < m_handleLineCount; ++i)
    if (lines[i].handle() == handle)
      return lines[i].line;
  return 0;
}

void DxfReader::assignHandles()
{
  const std::size_t firstInvalid = m_firstInvalid;
  PagedArray<std::uint32_t>& used = m_used;
  PagedArray<std::uint32_t>& unnamed = m_unnamed;
  // A handle used again: every later use is dropped. Sorted by handle (and
  // file order), the uses of a handle stand together in file order.
  // Its room then holds the owners below, which are as many and as large:
  // it is not taken from the system twice.
  using Pair = std::pair<std::uint64_t, std::uint64_t>;
  const std::size_t count = used.size() + unnamed.size();
  m_scratch.rewind(0);
  // Room for all the lists below at once: the owners stay where they are.
  m_scratch.makeRoom(count * (sizeof(Pair) + sizeof(std::uint32_t)) + alignof(Pair) +
                     std::max((count + 1) / 2 * sizeof(Pair), ownershipCycleRoom(count)));
  Pair* const byHandle = m_scratch.take<Pair>(count);  // handle, place in used
  const std::size_t afterPairs = m_scratch.top();
  for (std::size_t u = 0; u < used.size(); ++u)
    byHandle[u] = Pair(m_recs[used[u]].handle, u);
  const std::size_t sorted = used.size();
  sortRuns(byHandle, byHandle + sorted, m_scratch.take<Pair>((sorted + 1) / 2));
  m_scratch.rewind(afterPairs);
  std::size_t firstAgain = kNone;
  std::size_t firstAgainOf = kNone;
  for (std::size_t u = 1; u < used.size(); ++u) {
    if (byHandle[u].first != byHandle[u - 1].first)
      continue;
    std::size_t first = u - 1;
    while (first > 0 && byHandle[first - 1].first == byHandle[u].first)
      --first;
    const std::uint32_t record = used[byHandle[u].second];
    m_recs[record].dropped = true;
    if (firstAgain == kNone || record < firstAgain) {
      firstAgain = record;
      firstAgainOf = used[byHandle[first].second];
    }
  }
  const bool anyDropped = firstAgain != kNone;
  m_layerNamesStale = anyDropped;
  if (anyDropped)
    used.truncate(
        std::remove_if(used.begin(), used.end(), [this](std::uint32_t record) { return m_recs[record].dropped; }));
  if (firstInvalid != kNone && (firstAgain == kNone || firstInvalid <= firstAgain)) {
    fail(Acad::eDxfReadFailed, atLine(m_invalidLine), L"handle " + quoted(m_invalidHandle) + L" is not a valid handle");
  } else if (firstAgain != kNone) {
    const Rec& r = m_recs[firstAgain];
    fail(Acad::eDxfReadFailed, atLine(r.line),
         L"handle " + hexOf(r.handle) + L" is used twice (first at " + atLine(m_recs[firstAgainOf].line) + L")");
  }
  // Every handle read stays taken, the framing's too.
  std::uint64_t highest = 0;
  for (const std::uint32_t record : used)
    highest = std::max(highest, m_recs[record].handle);
  std::uint64_t kept = highest;
  // Records without a handle get new ones.
  std::uint64_t next = std::max(highest + 1, m_handseed);
  // Their handles, and the seed after them, must stay within range.
  if (!unnamed.empty() && unnamed.size() > FileDwgFiler::kHandleLimit - next) {
    fail(Acad::eDxfReadFailed, atLine(m_recs[unnamed[0]].line),
         L"no handles are left below the limit for the records without one (the handle seed is " + hexOf(next) + L")");
    unnamed.truncate(unnamed.begin());
  }
  const std::uint64_t firstGiven = next;
  for (const std::uint32_t record : unnamed) {
    kept = next;
    m_recs[record].handle = next++;
  }
  // A dictionary whose owner group names a handle no object of the file
  // has (none, or a block's or a sequence's framing record) has no owner,
  // as this format files it: it may be the named-object dictionary, which
  // is found among those without one before the entities, the owners of
  // others, are read.
  if (!m_ownedDictionaries.empty())
    std::sort(m_framingHandles.begin(), m_framingHandles.end());
  const auto ofAnObject = [&](std::uint64_t handle) {
    if (handle >= firstGiven && handle < next)
      return true;
    const Pair* const at = std::lower_bound(byHandle, byHandle + sorted, Pair(handle, 0));
    return at != byHandle + sorted && at->first == handle &&
           !std::binary_search(m_framingHandles.begin(), m_framingHandles.end(), handle);
  };
  for (const std::uint32_t record : m_ownedDictionaries) {
    Rec& r = m_recs[record];
    if (!r.dropped && !ofAnObject(r.owner)) {
      r.owner = 0;
      r.ownerCut = true;
      cutOwnerGroup(r.groups);
    }
  }
  std::vector<std::uint32_t>().swap(m_ownedDictionaries);
  std::vector<std::uint64_t>().swap(m_framingHandles);
  // What the database adds before the entities are read must not take
  // their handles.
  if (kept + 1 > m_db->handseed().value())
    m_db->setHandseed(AcDbHandle(kept + 1));

  // The owners in file order: those with handles and those given one.
  Pair* const owners = byHandle;  // as many
  std::uint32_t* const byIndex = m_scratch.take<std::uint32_t>(count);  // the record of each
  std::size_t owned = 0;
  auto named = used.begin();
  auto added = unnamed.begin();
  while (named != used.end() || added != unnamed.end()) {
    const bool takeNamed = added == unnamed.end() || (named != used.end() && *named < *added);
    const std::uint32_t record = takeNamed ? *named++ : *added++;
    owners[owned] = Pair(m_recs[record].handle, m_recs[record].owner);
    byIndex[owned++] = record;
  }
  const std::vector<std::uint64_t> cut = cutOwnershipCycles(owners, owned, m_scratch);
  for (std::size_t i = 0; i < owned; ++i) {
    if (owners[i].second != 0 || m_recs[byIndex[i]].owner == 0)
      continue;
    Rec& r = m_recs[byIndex[i]];
    m_ownersCut.emplace_back(r.handle, r.owner);
    r.owner = 0;
    r.ownerCut = true;
    cutOwnerGroup(r.groups);
  }
}

}  // namespace plat::io::dxf
