#include "attackchecks.h"

#include "everymodule.h"
#include "saveandreopen.h"
#include "svgtext.h"

#include "drawingpicture.h"
#include "drawingview.h"
#include "hostdocument.h"

#include "ap/messagesink.h"
#include "db/dbattr.h"
#include "db/dbaudit.h"
#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbmesh.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbpolyface.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "db/dbvertex.h"
#include "gi/girecorder.h"
#include "gi/svgwriter.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "win/codepage.h"
#include "win/files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace krvfuzz {

namespace {

using Format = cadhost::HostDocument::Format;

// ---- opening and saving

Acad::ErrorStatus readDrawing(AcDbDatabase* db, Format format, const std::uint8_t* data, std::size_t size)
{
  if (format == Format::Binary) return plat::readBinaryDrawing(db, std::vector<std::uint8_t>(data, data + size), L"fuzz.krvdwg");
  return plat::readDxf(db, std::string(reinterpret_cast<const char*>(data), size), L"fuzz.dxf");
}

std::string modelSpacePicture(AcDbDatabase* db);

// Opens a saved drawing as the host does, and gives its saves and, where
// asked, its picture.
bool reopen(const DrawingReader& read, const Saves& saves)
{
  cadhost::HostDocument document(std::make_unique<AcDbDatabase>(false), L"saved");
  document.opened();
  if (read.read(document.database()) != Acad::eOk) return false;
  document.readComplete(read.dxf ? Format::Dxf : Format::Binary);
  if (!saveInto(document.database(), saves)) return false;
  if (saves.picture) *saves.picture = modelSpacePicture(document.database());
  return true;
}

// The DXF names of the classes the modules register: their records are
// compared between the DXF and the binary copy.
std::set<std::string> g_comparedKinds;

// The classes whose records DXF carries only in part: the project
// database's records keep their host part alone in DXF, so that a drawing
// opened from its DXF copy makes them anew (docs/kept-departures.md).
const char* const kNotCompared[] = {"KRV_ZTBRECORD"};

// What is left out where every record is compared: those classes and what
// frames the records (sections, the end) or lists the classes.
std::set<std::string> g_leftOut;

std::set<std::string> classDxfNames()
{
  std::set<std::string> names;
  std::unique_ptr<AcRxDictionaryIterator> it(acrxClassDictionary->newIterator());
  for (; !it->done(); it->next())
    if (const AcRxClass* cls = AcRxClass::cast(it->object()); cls && cls->dxfName())
      names.insert(plat::toUtf8(cls->dxfName()));
  return names;
}

// ---- naming objects

std::string className(const AcDbObject* object)
{
  return object && object->isA() && object->isA()->name() ? plat::toUtf8(object->isA()->name()) : std::string("?");
}

std::string handleText(AcDbObjectId id)
{
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return text;
}

// "CLASS HANDLE" of an object, or its handle alone when it does not open.
std::string objectName(AcDbObjectId id)
{
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) return "object " + handleText(id);
  std::string name = className(object) + " " + handleText(id);
  object->close();
  return name;
}

// ---- peak memory

// Reads a "Vm…" line of /proc/self/status, in bytes; 0 when it cannot.
std::size_t statusBytes(const char* key)
{
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, length, key) == 0) return std::strtoull(line.c_str() + length + 1, nullptr, 10) * 1024;
  return 0;
}

// The growth of the peak resident size over one input: the peak is reset
// where the kernel allows it, else the growth counts from the peak before.
class PeakMemory {
public:
  PeakMemory()
  {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5" << std::flush;
    m_start = reset ? statusBytes("VmRSS:") : statusBytes("VmHWM:");
  }
  std::size_t growth() const
  {
    const std::size_t peak = statusBytes("VmHWM:");
    return peak > m_start ? peak - m_start : 0;
  }

private:
  std::size_t m_start = 0;
};

// ---- one object's draw bounded in time

class DrawWatch {
public:
  // Starts timing the draw of `what`.
  void start(std::string what)
  {
    ensureThread();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_what = std::move(what);
    m_since = std::chrono::steady_clock::now();
    m_timing = true;
  }
  void stop()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_timing = false;
  }

private:
  // The watching thread, made again in a process forked from the one that
  // made it.
  void ensureThread()
  {
    if (m_owner == ::getpid()) return;
    m_owner = ::getpid();
    std::thread([this] {
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::lock_guard<std::mutex> lock(m_mutex);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_since).count();
        if (m_timing && seconds > drawSeconds())
          failCheck("a draw of one object ends in time", m_what + " drawn for more than " + std::to_string(drawSeconds()) + " s");
      }
    }).detach();
  }

  std::mutex m_mutex;
  std::string m_what;
  std::chrono::steady_clock::time_point m_since;
  bool m_timing = false;
  pid_t m_owner = 0;
};

DrawWatch& drawWatch()
{
  static DrawWatch* watch = new DrawWatch;  // the thread outlives every exit
  return *watch;
}

// ---- audits

std::string recordOwner(const std::string& groups);

// A record's groups without the section that only names its class (the
// binary record's marker and group 1, no record after them): the writer
// adds it where the drawing has records of another class under the same
// DXF name, so it comes and goes with those records, not with this one.
std::string withoutClassNaming(const std::string& groups)
{
  const std::string marker = "100\nKrvBinaryRecord\n";
  const std::size_t at = groups.find(marker);
  if (at == std::string::npos || (at != 0 && groups[at - 1] != '\n'))
    return groups;
  std::istringstream in(groups.substr(at + marker.size()));
  std::string code, value, next;
  if (!std::getline(in, code) || trimmedLine(code) != "1" || !std::getline(in, value))
    return groups;
  const std::size_t end = at + marker.size() + code.size() + value.size() + 2;
  if (std::getline(in, next) && trimmedLine(next) != "1001")
    return groups;
  return groups.substr(0, at) + groups.substr(std::min(end, groups.size()));
}

// The handles of the objects of db.
std::set<std::uint64_t> objectHandles(AcDbDatabase& db)
{
  std::set<std::uint64_t> handles;
  for (const AcDbObjectId& id : plat::objectIds(&db)) handles.insert(id.handle().value());
  return handles;
}

// The records of a DXF save by handle: the objects of the drawing as filed.
// The framing records of a block or a polyline are its parts, by their
// keeper and kind: a block that keeps no handles of them (one made in
// memory, or read from a binary file of such a drawing) has them given by
// each save from the handle seed on, so that a save made later gives them
// other handles, and the next object made one of theirs. So has what a
// save makes for what the drawing lacks (a table, the record of an
// application the extended data names): keyed by kind and name, without
// the handles the save gave (theirs are no handles of `held`, those the
// drawing's objects had when it was saved: the save gives handles from the
// seed on, or, once those reach the limit, the free ones below it). A
// record of a framing kind kept as read among the objects is an object of
// its own.
std::map<std::string, std::string> filedObjects(const std::string& dxf, const std::set<std::uint64_t>& held)
{
  const auto madeBySave = [&held](const std::string& handle) {
    return !handle.empty() && held.count(std::strtoull(handle.c_str(), nullptr, 16)) == 0;
  };
  std::map<std::string, std::string> objects;
  bool amongObjects = false;
  for (const DxfRecordText& r : splitRecords(dxf)) {
    if (r.kind == "SECTION") amongObjects = r.groups.find("\nOBJECTS\n") != std::string::npos;
    if (r.handle.empty() || r.kind == "SECTION") continue;  // the header's handle seed aside
    // Among the objects, a record of a framing record's kind is one kept as
    // read: an object of its own, by its handle.
    const bool framing = !amongObjects && (r.kind == "BLOCK" || r.kind == "ENDBLK" || r.kind == "SEQEND");
    if (!framing && !madeBySave(r.handle)) {
      objects[r.handle] += withoutClassNaming(r.groups);
      continue;
    }
    std::istringstream in(r.groups);
    std::string code, value, groups, name;
    while (std::getline(in, code) && std::getline(in, value)) {
      const std::string c = trimmedLine(code);
      if (c == "5" || (!framing && c == "330" && madeBySave(trimmedLine(value)))) continue;
      if (c == "2" && name.empty()) name = trimmedLine(value);
      groups += code + "\n" + value + "\n";
    }
    objects[framing ? r.kind + " of " + recordOwner(r.groups) : r.kind + " " + name + " made by the save"] += groups;
  }
  return objects;
}

// The drawing as filed in DXF; a drawing that does not save fails.
std::string filedDrawing(AcDbDatabase& db, const char* when)
{
  std::string dxf;
  if (plat::writeDxf(&db, dxf) != Acad::eOk)
    failCheck("a drawing saves as read", std::string("the DXF save ") + when + " fails: " + lastIoErrorText());
  return dxf;
}

// The classes (DXF names) whose audit changes a record of theirs without a
// line or a count, left out of what an audit is held to account for until
// mended: a carpet of the building sample's DXF copy has a point of its
// outline moved (5.5 to 5.4) by the audit, which counts no error and prints
// only that the elements' module is not loaded.
constexpr const char* kSilentAudits[] = {"KRV_OMBRIX_CARPET"};

// The classes (DXF names) of the records a module makes at the first use of
// a drawing's settings, where the drawing lacks one, whatever that use is:
// an audit reading them (the carpet's edges ask for the belt distance)
// makes the carpet properties' carrier, with its entry in the named-object
// dictionary, as a first draw does. That is no repair.
constexpr const char* kMadeAtFirstUse[] = {"KRV_COMBRIX_PROPDICTPROXY"};

// What one audit did: the lines it printed, the handles they name, and the
// objects whose filed record it changed, made or erased.
struct AuditDone {
  std::vector<std::string> lines;
  std::set<std::string> named;
  std::size_t unnamingLines = 0;  // lines that name no object by its handle
  std::vector<std::string> changed;
  std::string unaccounted;  // a changed object no line accounts for
};

// The kind of a record's groups (its group 0).
std::string recordKind(const std::string& groups)
{
  std::istringstream in(groups);
  std::string code, value;
  return std::getline(in, code) && std::getline(in, value) ? trimmedLine(value) : std::string();
}

// Whether a group of this code holds the handle of an object.
bool isHandleCode(int c)
{
  return (c >= 320 && c <= 369) || (c >= 390 && c <= 399) || (c >= 480 && c <= 481) || c == 1005;
}

// A dictionary's groups without its entries (a group 3 and the 350 or 360
// after it) that name one of handles.
std::string withoutEntriesNaming(const std::string& groups, const std::set<std::string>& handles)
{
  std::istringstream in(groups);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);) pairs.emplace_back(code, value);
  std::string kept;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (std::atoi(pairs[i].first.c_str()) == 3 && i + 1 < pairs.size()) {
      const int next = std::atoi(pairs[i + 1].first.c_str());
      if ((next == 350 || next == 360) && handles.count(trimmedLine(pairs[i + 1].second)) != 0) {
        ++i;
        continue;
      }
    }
    kept += pairs[i].first + "\n" + pairs[i].second + "\n";
  }
  return kept;
}

// An object a line accounts for: one the lines name, or one whose record,
// before or after, names one of those (the owner of a repaired part, the
// dictionary an erased entry leaves).
bool accountedFor(const std::string& handle, const std::string* before, const std::string* after,
                  const std::set<std::string>& named)
{
  if (named.count(handle) != 0) return true;
  for (const std::string* groups : {before, after}) {
    if (!groups) continue;
    std::istringstream in(*groups);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value))
      if (isHandleCode(std::atoi(code.c_str())) && named.count(trimmedLine(value)) != 0) return true;
  }
  return false;
}

// The handles a record's own data names: what the object is drawn from,
// beside its owner (recordOwner's group), the reactor and
// extension-dictionary lists and the entity part every entity has (its
// material, plot style and visual style, which unrelated entities share).
std::set<std::string> namedBesideOwner(const std::string& groups)
{
  std::set<std::string> handles;
  std::istringstream in(groups);
  std::string code, value;
  bool inList = false, inEntityPart = false, ownerSeen = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int c = std::atoi(code.c_str());
    const std::string v = trimmedLine(value);
    if (c == 102) inList = !v.empty() && v[0] == '{';
    else if (c == 100) {
      ownerSeen = true;
      inEntityPart = v == "AcDbEntity";
    }
    else if (inList || inEntityPart) continue;
    else if (c == 330 && !ownerSeen) ownerSeen = true;
    else if (isHandleCode(c) && v != "0") handles.insert(v);
  }
  return handles;
}

// Whether two filed records of one object differ in their proxy graphics
// alone.
bool graphicsAloneDiffer(const std::string& before, const std::string& after)
{
  const std::set<std::string> kind{recordKind(before)};
  return sameRecords(recordsOf(before, kind), recordsOf(after, kind));
}

// The objects the records the lines name name besides their owners, before
// the audit or after it.
std::set<std::string> namedByNamed(const std::map<std::string, std::string>& was,
                                   const std::map<std::string, std::string>& is, const std::set<std::string>& named)
{
  std::set<std::string> handles;
  for (const std::string& h : named)
    for (const auto* records : {&was, &is})
      if (const auto found = records->find(h); found != records->end())
        handles.merge(namedBesideOwner(found->second));
  return handles;
}

// The records drawn from what the records the lines name hold: those that
// name one of them besides their owners, then those that name such a
// record, and so on, before the audit or after it (a barmark view whose
// label counts the bars of its barmark's tree, through the barmark and its
// laying-line view down to a repaired set-of-bars view).
std::set<std::string> drawnFromNamed(const std::map<std::string, std::string>& was,
                                     const std::map<std::string, std::string>& is, const std::set<std::string>& named)
{
  std::map<std::string, std::set<std::string>> namers;
  for (const auto* records : {&was, &is})
    for (const auto& [handle, groups] : *records)
      for (const std::string& x : namedBesideOwner(groups)) namers[x].insert(handle);
  std::set<std::string> reached(named.begin(), named.end());
  std::vector<std::string> next(named.begin(), named.end());
  while (!next.empty()) {
    const std::string h = next.back();
    next.pop_back();
    if (const auto found = namers.find(h); found != namers.end())
      for (const std::string& namer : found->second)
        if (reached.insert(namer).second) next.push_back(namer);
  }
  return reached;
}

// Whether `is` holds a record `was` lacks.
bool anyMade(const std::map<std::string, std::string>& was, const std::map<std::string, std::string>& is)
{
  return std::any_of(is.begin(), is.end(), [&](const auto& entry) { return was.count(entry.first) == 0; });
}

// The owner a record's groups name: its first 330 outside the reactor and
// extension-dictionary lists ("102 {...").
std::string recordOwner(const std::string& groups)
{
  std::istringstream in(groups);
  std::string code, value;
  bool inList = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int c = std::atoi(code.c_str());
    if (c == 102) inList = !trimmedLine(value).empty() && trimmedLine(value)[0] == '{';
    else if (c == 330 && !inList) return trimmedLine(value);
    else if (c == 100) break;
  }
  return std::string();
}

// The owners of the records `is` holds and `was` lacks: what a told repair
// makes is filed by them (a dictionary gaining a default put in place of a
// lost link).
std::set<std::string> ownersOfMade(const std::map<std::string, std::string>& was,
                                   const std::map<std::string, std::string>& is)
{
  std::set<std::string> owners;
  for (const auto& [handle, groups] : is)
    if (was.count(handle) == 0) owners.insert(recordOwner(groups));
  return owners;
}

AuditDone runAudit(AcDbDatabase& db, AcDbAuditInfo& info, const std::string& before, std::string& after)
{
  plat::messageSink().clear();
  const std::set<std::uint64_t> objectsBefore = objectHandles(db);
  db.audit(&info);
  AuditDone done;
  std::istringstream text(plat::toUtf8(plat::messageSink().commandLineText()));
  for (std::string line; std::getline(text, line);) {
    if (trimmedLine(line).empty()) continue;
    done.lines.push_back(line);
    const std::size_t namedBefore = done.named.size();
    // Audit lines name objects as "Class(2A)"; a module's own may name them
    // by their names.
    for (std::size_t open = line.find('('); open != std::string::npos; open = line.find('(', open + 1)) {
      const std::size_t close = line.find(')', open);
      if (close == std::string::npos) break;
      const std::string inside = line.substr(open + 1, close - open - 1);
      if (!inside.empty() && inside.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos)
        done.named.insert(inside);
    }
    if (done.named.size() == namedBefore && line.find('(') == std::string::npos) ++done.unnamingLines;
  }
  plat::messageSink().clear();
  after = filedDrawing(db, "after an audit");
  const std::map<std::string, std::string> was = filedObjects(before, objectsBefore),
                                           is = filedObjects(after, objectHandles(db));
  const std::set<std::string> madeHolders = ownersOfMade(was, is);
  // What a first use of a drawing's settings made.
  std::set<std::string> madeAtFirstUse;
  for (const auto& [handle, groups] : is)
    if (was.count(handle) == 0 &&
        std::find(std::begin(kMadeAtFirstUse), std::end(kMadeAtFirstUse), recordKind(groups)) != std::end(kMadeAtFirstUse))
      madeAtFirstUse.insert(handle);
  const std::set<std::string> sharedByNamed = namedByNamed(was, is, done.named);
  const std::set<std::string> drawnFromRepaired = drawnFromNamed(was, is, done.named);
  std::set<std::string> handles;
  std::size_t unnamed = 0;
  for (const auto& [h, g] : was) handles.insert(h);
  for (const auto& [h, g] : is) handles.insert(h);
  for (const std::string& h : handles) {
    const auto b = was.find(h), a = is.find(h);
    const std::string* groupsBefore = b == was.end() ? nullptr : &b->second;
    const std::string* groupsAfter = a == is.end() ? nullptr : &a->second;
    if (groupsBefore && groupsAfter && sameRecords(*groupsBefore, *groupsAfter)) continue;
    done.changed.push_back(h);
    const std::string kind = recordKind(groupsBefore ? *groupsBefore : *groupsAfter);
    if (std::find(std::begin(kSilentAudits), std::end(kSilentAudits), kind) != std::end(kSilentAudits)) continue;
    if (madeAtFirstUse.count(h) != 0 ||
        (groupsBefore && groupsAfter && !madeAtFirstUse.empty() &&
         sameRecords(*groupsBefore, withoutEntriesNaming(*groupsAfter, madeAtFirstUse))))
      continue;
    if (accountedFor(h, groupsBefore, groupsAfter, done.named)) continue;
    // A record drawn from an object a repaired one is drawn from too (two
    // views of one barmark, whose label counts the bars of all its views),
    // or drawn from the repaired one through the records it names, is drawn
    // again from what the repair left: a change of its graphics alone is
    // the repair's. A change of its own fields is not.
    if (groupsBefore && groupsAfter && graphicsAloneDiffer(*groupsBefore, *groupsAfter)) {
      const std::set<std::string> drawnFrom = namedBesideOwner(*groupsBefore);
      if (drawnFromRepaired.count(h) != 0 ||
          std::any_of(drawnFrom.begin(), drawnFrom.end(), [&](const std::string& x) { return sharedByNamed.count(x); }))
        continue;
    }
    // What a told repair makes (a layer, a block it needs, a default
    // object), and the table or the owner that gains it.
    if (!done.lines.empty() &&
        (!groupsBefore || (kind == "TABLE" && anyMade(was, is)) || (groupsAfter && madeHolders.count(h) != 0)))
      continue;
    // A line naming no handle accounts for one object.
    if (unnamed++ < done.unnamingLines) continue;
    if (done.unaccounted.empty())
      done.unaccounted = (!groupsBefore ? "made " : !groupsAfter ? "erased " : "changed ") + kind + " " + h +
                         (groupsBefore && groupsAfter ? " (" + firstDifference(*groupsBefore, *groupsAfter) + ")" : "");
  }
  return done;
}

std::string auditSummary(const AcDbAuditInfo& info, const AuditDone& done)
{
  std::string text = std::to_string(info.numErrors()) + " errors found, " + std::to_string(info.numFixes()) +
                     " fixed, " + std::to_string(done.lines.size()) + " lines printed, " +
                     std::to_string(done.changed.size()) + " objects changed";
  for (const auto& [defect, count] : info.notRepairable())
    text += ", " + std::to_string(count) + " " + plat::toUtf8(plat::db::unrepairableName(defect));
  return text;
}

}  // namespace

// The drawing as read audited twice, with fixes: the first audit prints a
// line for every error it counts and changes no object its lines do not
// account for; the second finds only the defects no audit repairs, fixes
// nothing, prints no more lines than those and changes nothing.
void checkAuditSettles(AcDbDatabase& db, const std::string& asRead)
{
  std::string audited, again;
  AcDbAuditInfo fixing(true);
  const AuditDone first = runAudit(db, fixing, asRead, audited);
  const int repairable = fixing.numErrors() - fixing.numNotRepairable();
  if (static_cast<int>(first.lines.size()) < repairable)
    failCheck("an audit prints a line for every error it counts", auditSummary(fixing, first));
  if (!first.unaccounted.empty())
    failCheck(first.lines.empty() ? "an audit repairs nothing silently" : "an audit repairs only what its lines name",
              "the audit " + first.unaccounted + ": " + auditSummary(fixing, first) +
                  (first.lines.empty() ? std::string() : ": " + first.lines.front()));
  AcDbAuditInfo second(true);
  const AuditDone next = runAudit(db, second, audited, again);
  if (second.numFixes() == 0 && second.numErrors() == second.numNotRepairable() && next.changed.empty() &&
      static_cast<int>(next.lines.size()) <= second.numNotRepairable())
    return;
  std::string detail = "the audit did " + auditSummary(fixing, first) + "; the second " + auditSummary(second, next);
  if (!next.changed.empty()) detail += ", first " + next.changed.front();
  if (!next.lines.empty()) detail += ": " + next.lines.front();
  failCheck("a second audit finds nothing", detail);
}

namespace {

// ---- owners

// The class of the entities that keep a part of this kind in their list: a
// polyline or a mesh its vertices, a polyface mesh its face records, a
// block reference its attributes; null for an entity that is no part.
const AcRxClass* listOwnerClass(const AcDbObject* entity)
{
  if (AcDb2dVertex::cast(entity)) return AcDb2dPolyline::desc();
  if (AcDb3dPolylineVertex::cast(entity)) return AcDb3dPolyline::desc();
  if (AcDbPolygonMeshVertex::cast(entity)) return AcDbPolygonMesh::desc();
  if (AcDbPolyFaceMeshVertex::cast(entity) || AcDbFaceRecord::cast(entity)) return AcDbPolyFaceMesh::desc();
  if (AcDbAttribute::cast(entity)) return AcDbBlockReference::desc();
  return nullptr;
}

bool isListOwner(const AcRxClass* cls)
{
  for (const AcRxClass* owner : {AcDb2dPolyline::desc(), AcDb3dPolyline::desc(), AcDbPolygonMesh::desc(),
                                 AcDbPolyFaceMesh::desc(), AcDbBlockReference::desc()})
    if (cls->isDerivedFrom(owner)) return true;
  return false;
}

bool isProxy(const AcRxClass* cls)
{
  return cls != nullptr && (cls->isDerivedFrom(AcDbProxyObject::desc()) || cls->isDerivedFrom(AcDbProxyEntity::desc()));
}

// What a live object holds: the entries of a dictionary, its extension
// dictionary and what it files as its own.
std::vector<AcDbObjectId> heldBy(AcDbObjectId owner)
{
  std::vector<AcDbObjectId> held;
  AcDbObject* holder = nullptr;
  if (acdbOpenObject(holder, owner, AcDb::kForRead) != Acad::eOk) return held;
  if (const auto* dict = AcDbDictionary::cast(holder))
    for (const auto& entry : dict->entries())
      if (!entry.second.id.isErased()) held.push_back(entry.second.id);
  held.push_back(holder->extensionDictionary());
  holder->close();
  for (const AcDbObjectId& id : plat::idsOwnedBy(owner)) held.push_back(id);
  return held;
}

// What the walk over the objects keeps of one.
struct Owned {
  AcDbObjectId id, owner;
  std::string name;
  bool entity = false, table = false, record = false, proxy = false;
};

// The owner of an entity no block lists: an entity that lists it among the
// parts of its kind (a vertex its polyline, an attribute its block
// reference). A proxy entity (a part of a later version) may stand in any
// such list; a proxy entity holds the parts that name it, for what its
// record holds of them is not known.
void checkPartOwner(const Owned& part, const AcRxClass* wanted)
{
  AcDbObject* holder = nullptr;
  if (acdbOpenObject(holder, part.owner, AcDb::kForRead) != Acad::eOk)
    failCheck("every entity is listed by its block", part.name + " " + handleText(part.id) + " names " +
                                                         objectName(part.owner) + " its owner, which does not open");
  const bool block = holder->isKindOf(AcDbBlockTableRecord::desc());
  const bool proxyOwner = isProxy(holder->isA());
  const bool proxyPart = part.proxy;
  const bool fits = wanted != nullptr ? holder->isKindOf(wanted) : proxyPart && isListOwner(holder->isA());
  const std::string holderName = className(holder) + " " + handleText(part.owner);
  holder->close();
  const std::string what = part.name + " " + handleText(part.id) + " names " + holderName + " its owner, which ";
  if (block) failCheck("every entity is listed by its block", what + "does not list it");
  if (proxyOwner && (wanted != nullptr || proxyPart)) return;
  if (wanted == nullptr && !proxyPart) failCheck("every entity is listed by its block", what + "is no block");
  if (!fits) failCheck("every part is listed by an entity of its kind", what + "keeps no part of its kind");
  const std::vector<AcDbObjectId> listed = plat::ownedEntityIds(part.owner);
  if (std::find(listed.begin(), listed.end(), part.id) == listed.end())
    failCheck("every part is listed by an entity of its kind", what + "does not list it");
}

}  // namespace

void checkOwners(AcDbDatabase& db)
{
  // Every block's entities name it.
  std::set<AcDbObjectId> listedByABlock;
  AcDbBlockTable* blocks = nullptr;
  if (db.getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return;
  const std::vector<AcDbObjectId> blockIds = blocks->recordIds();
  blocks->close();
  for (AcDbObjectId block : blockIds) {
    for (AcDbObjectId id : cadhost::blockEntities(block)) {
      listedByABlock.insert(id);
      AcDbObject* entity = nullptr;
      if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
      const AcDbObjectId owner = entity->ownerId();
      const std::string name = className(entity);
      entity->close();
      if (owner != block)
        failCheck("every entity is listed by its block", name + " " + handleText(id) + " listed by block " +
                                                             handleText(block) + " names " + objectName(owner) + " its owner");
    }
  }
  // Every live object, in handle order: an entity is listed by the block
  // or the entity that owns it, a table's record by its table, any other
  // object held by its owner; what a table or an entity lists names it;
  // the framing records of blocks and of lists of parts (block begin and
  // end, sequence end) have handles of their own.
  std::vector<Owned> objects;
  // What each live object holds, and the first that holds each object.
  std::set<std::pair<AcDbObjectId, AcDbObjectId>> held;
  std::map<AcDbObjectId, AcDbObjectId> holderOf;
  std::map<std::uint64_t, AcDbObjectId> framing;
  const auto frame = [&](AcDbObjectId keeper, const AcDbHandle& handle) {
    if (handle.isNull()) return;
    AcDbObjectId other;
    if (db.getAcDbObjectId(other, false, handle) == Acad::eOk && !other.isNull())
      failCheck("every framing record has a handle of its own",
                objectName(keeper) + " frames with the handle of " + objectName(other));
    if (!framing.emplace(static_cast<std::uint64_t>(handle), keeper).second)
      failCheck("every framing record has a handle of its own",
                objectName(keeper) + " frames with the handle of a framing record of " +
                    objectName(framing[static_cast<std::uint64_t>(handle)]));
  };
  for (const AcDbObjectId& id : plat::objectIds(&db)) {
    if (id.isErased()) continue;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) continue;
    const Owned o{id,
                  object->ownerId(),
                  className(object),
                  object->isKindOf(AcDbEntity::desc()),
                  object->isKindOf(AcDbSymbolTable::desc()),
                  object->isKindOf(AcDbSymbolTableRecord::desc()),
                  object->isKindOf(AcDbProxyEntity::desc())};
    const AcRxClass* wanted = o.entity ? listOwnerClass(object) : nullptr;
    const bool block = object->isKindOf(AcDbBlockTableRecord::desc());
    std::vector<AcDbObjectId> listed;
    if (const auto* table = AcDbSymbolTable::cast(object)) listed = table->recordIds();
    object->close();
    for (const AcDbObjectId& member : heldBy(id)) {
      if (member.isNull()) continue;
      holderOf.emplace(member, id);
      held.emplace(id, member);
    }
    if (o.entity) {
      listed = plat::ownedEntityIds(id);
      frame(id, plat::sequenceEndHandle(id));
    } else if (block) {
      AcDbHandle begin, end;
      plat::blockFramingHandles(id, begin, end);
      frame(id, begin);
      frame(id, end);
    }
    for (const AcDbObjectId& member : listed) {
      if (member.isErased()) continue;
      const AcDbObjectId named = plat::ownerOf(member);
      if (named != id)
        failCheck(o.table ? "every record is listed by its table" : "every part is listed by an entity of its kind",
                  objectName(member) + " listed by " + o.name + " " + handleText(id) + " names " + objectName(named) +
                      " its owner");
    }
    if (o.entity) {
      if (listedByABlock.count(id) != 0) continue;
      if (o.owner.isNull())
        failCheck("every entity is listed by its block", o.name + " " + handleText(id) + " names no owner");
      checkPartOwner(o, wanted);
      continue;
    }
    if (o.table) continue;
    if (o.record) {
      AcDbSymbolTable* table = nullptr;
      const bool listedByItsTable =
          acdbOpenObject(table, o.owner, AcDb::kForRead) == Acad::eOk &&
          std::find(table->recordIds().begin(), table->recordIds().end(), id) != table->recordIds().end();
      if (table) table->close();
      if (!listedByItsTable)
        failCheck("every record is listed by its table",
                  o.name + " " + handleText(id) + " names " + objectName(o.owner) + " its owner, which does not list it");
      continue;
    }
    objects.push_back(o);
  }
  // Every other object is held by the owner it names, or names none and
  // nothing holds it (the named-object dictionary, an object the audit left
  // without an owner). What a proxy's record holds is not known: it holds
  // what names it.
  for (const Owned& o : objects) {
    const auto holder = holderOf.find(o.id);
    const std::string what = o.name + " " + handleText(o.id);
    if (o.owner.isNull()) {
      if (holder != holderOf.end())
        failCheck("every object is held by its owner", what + " names no owner while " + objectName(holder->second) + " holds it");
      continue;
    }
    if (o.owner.isErased())
      failCheck("every object is held by its owner", what + " names " + objectName(o.owner) + " its owner, which is erased");
    AcDbObject* owner = nullptr;
    if (acdbOpenObject(owner, o.owner, AcDb::kForRead) != Acad::eOk)
      failCheck("every object is held by its owner", what + " names " + objectName(o.owner) + " its owner, which does not open");
    const bool proxy = isProxy(owner->isA());
    owner->close();
    if (proxy || held.count({o.owner, o.id}) != 0) continue;
    failCheck("every object is held by its owner",
              what + " names " + objectName(o.owner) + " its owner, which does not hold it" +
                  (holder != holderOf.end() ? " while " + objectName(holder->second) + " does" : std::string()));
  }
}

namespace {

// ---- every object kept

// The records of a DXF text counted by kind (group 0).
std::map<std::string, int> recordCounts(const std::string& dxf)
{
  std::map<std::string, int> counts;
  std::size_t at = 0;
  while (at < dxf.size()) {
    const std::size_t codeEnd = std::min(dxf.find('\n', at), dxf.size());
    const std::size_t valueEnd = std::min(dxf.find('\n', codeEnd + 1), dxf.size());
    std::string code = dxf.substr(at, codeEnd - at);
    code.erase(0, code.find_first_not_of(' '));
    if (code == "0" || code == "0\r") {
      std::string kind = dxf.substr(codeEnd + 1, valueEnd - codeEnd - 1);
      if (!kind.empty() && kind.back() == '\r') kind.pop_back();
      ++counts[kind];
    }
    at = valueEnd + 1;
  }
  return counts;
}

void compareCounts(const std::map<std::string, int>& before, const std::map<std::string, int>& after, const char* trip,
                   const char* rule)
{
  std::set<std::string> kinds;
  for (const auto& [kind, n] : before) kinds.insert(kind);
  for (const auto& [kind, n] : after) kinds.insert(kind);
  for (const std::string& kind : kinds) {
    const auto b = before.find(kind), a = after.find(kind);
    const int was = b == before.end() ? 0 : b->second, is = a == after.end() ? 0 : a->second;
    // A reader may add what a drawing lacks (a standard dictionary); none
    // loses an object.
    if (is < was)
      failCheck(rule, kind + ": " + std::to_string(was) + " saved, " + std::to_string(is) + " after " + trip);
  }
}

void checkEveryObjectKept(AcDbDatabase& db, const char* rule)
{
  std::string dxf;
  std::vector<std::uint8_t> bytes;
  if (plat::writeDxf(&db, dxf) != Acad::eOk) failCheck(rule, "the DXF save fails: " + lastIoErrorText());
  if (plat::writeBinaryDrawing(&db, bytes) != Acad::eOk) failCheck(rule, "the binary save fails: " + lastIoErrorText());
  const std::map<std::string, int> saved = recordCounts(dxf);
  std::string fromDxf, fromBinary;
  const DrawingReader dxfCopy{true, [&](AcDbDatabase* d) { return plat::readDxf(d, dxf, L"saved.dxf"); }};
  const DrawingReader binaryCopy{false, [&](AcDbDatabase* d) { return plat::readBinaryDrawing(d, bytes, L"saved.krvdwg"); }};
  if (!reopen(dxfCopy, Saves{nullptr, &fromDxf})) failCheck(rule, "the DXF save does not open: " + lastIoErrorText());
  if (!reopen(binaryCopy, Saves{nullptr, &fromBinary})) failCheck(rule, "the binary save does not open: " + lastIoErrorText());
  compareCounts(saved, recordCounts(fromDxf), "the DXF trip", rule);
  compareCounts(saved, recordCounts(fromBinary), "the binary trip", rule);
}

// ---- drawing

}  // namespace

// An SVG picture holds no "nan" or "inf" and no number beyond reach
// (svgtext.h).
void checkSvgText(const std::string& svg, const std::string& what)
{
  if (const SvgTextFault fault = svgTextFault(svg); fault.rule != nullptr)
    failCheck(fault.rule, what + " holds \"" + fault.excerpt + "\"");
}

namespace {

plat::gi::SvgOptions svgOptions(AcDbDatabase* db)
{
  plat::gi::SvgOptions options;
  options.layerStyle = plat::gi::layerStyleFromDatabase;
  options.linetypeDashes = plat::gi::linetypeDashesFromDatabase;
  options.linetypeScale = db->ltscale();
  return options;
}

std::string finished(plat::gi::SvgStream& picture)
{
  std::string svg;
  picture.finish([&svg](const char* data, std::size_t size) {
    svg.append(data, size);
    return true;
  });
  return svg;
}

// Model space drawn into its SVG picture as the host writes it.
std::string modelSpacePicture(AcDbDatabase* db)
{
  plat::gi::SvgStream picture(svgOptions(db), plat::gi::SvgStream::Spool::kMemory);
  cadhost::drawModelSpace(db, [&](const plat::gi::DisplayList& entries, bool) { picture.add(entries); });
  return finished(picture);
}

// Model space drawn into its SVG picture as the host writes it, each entity
// timed.
void checkModelSpaceDraw(AcDbDatabase* db)
{
  plat::gi::SvgStream picture(svgOptions(db), plat::gi::SvgStream::Spool::kMemory);
  const std::vector<AcDbObjectId> ids = cadhost::blockEntities(db->modelSpaceId());
  std::size_t next = 0;
  const auto timeNext = [&] {
    if (next < ids.size()) drawWatch().start(objectName(ids[next]) + " of model space");
  };
  timeNext();
  cadhost::drawModelSpace(db, [&](const plat::gi::DisplayList& entries, bool entityDrawn) {
    if (!entityDrawn) {
      picture.add(entries);
      return;
    }
    drawWatch().stop();
    picture.add(entries);
    ++next;
    timeNext();
  });
  drawWatch().stop();
  if (next != ids.size())
    failCheck("every entity is drawn", std::to_string(next) + " of the " + std::to_string(ids.size()) +
                                           " entities of model space drawn");
  checkSvgText(finished(picture), "the SVG of model space");
}

}  // namespace

// Every layout drawn as the host shows its sheet, each timed as a whole:
// each entry of the layout dictionary that is a layout but the model's
// (model space is drawn on its own) draws. The host draws none for an entry
// that is no layout ("no layout named ...").
void checkLayoutDraws(AcDbDatabase* db)
{
  std::vector<std::pair<std::string, AcDbObjectId>> entries;
  AcDbDictionary* layouts = nullptr;
  if (db->getLayoutDictionary(layouts, AcDb::kForRead) != Acad::eOk) return;
  std::unique_ptr<AcDbDictionaryIterator> it(layouts->newIterator());
  for (; it && !it->done(); it->next())
    if (it->name()) entries.emplace_back(plat::toUtf8(it->name()), it->objectId());
  it.reset();
  layouts->close();
  for (const auto& [name, id] : entries) {
    AcDbLayout* layout = nullptr;
    if (acdbOpenObject(layout, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool model = layout->modelType();
    layout->close();
    if (model) continue;
    plat::gi::DisplayList list;
    std::string error;
    drawWatch().start("layout \"" + name + "\"");
    const bool drawn = cadhost::drawLayout(db, name, list, error);
    drawWatch().stop();
    if (!drawn) failCheck("every layout is drawn", objectName(id) + " of the layout dictionary does not draw: " + error);
    plat::gi::SvgStream picture(svgOptions(db), plat::gi::SvgStream::Spool::kMemory);
    picture.add(list);
    checkSvgText(finished(picture), "the SVG of layout \"" + name + "\"");
  }
}

double drawSeconds()
{
  static const double seconds = [] {
    const char* text = std::getenv("KRV_FUZZ_DRAW_SECONDS");
    const double value = text ? std::atof(text) : 0.0;
    return value > 0.0 ? value : 20.0;
  }();
  return seconds;
}

void failCheck(const char* check, const std::string& detail)
{
  std::fprintf(stderr, "krv check failed: %s: %s\n", check, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

void prepareChecks() { prepareChecks(programFolder()); }

void prepareChecks(const std::wstring& folder)
{
  const std::set<std::string> platformKinds = classDxfNames();
  const int loaded = loadEveryModule(folder);
  const std::set<std::string> kinds = classDxfNames();
  std::set_difference(kinds.begin(), kinds.end(), platformKinds.begin(), platformKinds.end(),
                      std::inserter(g_comparedKinds, g_comparedKinds.end()));
  for (const char* kind : kNotCompared) {
    g_comparedKinds.erase(kind);
    g_leftOut.insert(kind);
  }
  for (const char* kind : {"SECTION", "ENDSEC", "EOF", "CLASS"}) g_leftOut.insert(kind);
  std::fprintf(stderr, "krv fuzz checks: %d modules of the loader's list loaded, %zu classes compared in both formats\n",
               loaded, g_comparedKinds.size());
  plat::messageSink().setEcho(false);
}

const std::set<std::string>& comparedKinds() { return g_comparedKinds; }

// Whether the proxy graphics of every record and the copies' pictures are
// compared across the formats too (KRV_FUZZ_COMPARE_ALL set): the seeds
// compare alike (but the classes of kGraphicsByReader), while mutants of
// several kinds still make drawings whose two copies write the graphics of
// an object otherwise or draw otherwise (fuzz/findings/README.md), so
// that this comparison is asked for, not made by default.
bool compareGraphics()
{
  static const bool all = std::getenv("KRV_FUZZ_COMPARE_ALL") != nullptr;
  return all;
}

void checkSaves(AcDbDatabase& db)
{
  checkSavesAndReopens(db, reopen, &g_comparedKinds, &g_leftOut, true, compareGraphics());
  checkEveryObjectKept(db, "saves reopen holding every object");
}

void checkSavesAsRead(AcDbDatabase& db)
{
  const char* const rule = savesRule();
  savesRule() = "a drawing saves as read";
  checkSavesAndReopens(db, reopen, &g_comparedKinds, &g_leftOut, false, compareGraphics());
  checkEveryObjectKept(db, "a drawing saves as read, holding every object");
  savesRule() = rule;
}

// The drawings an input's checks hold at once, each within the room of
// the read: the drawing read, a saved copy reopened and the saves of either.
constexpr std::uint64_t kDrawingsAtOnce = 3;

std::uint64_t memoryRoom(bool binary, std::uint64_t fileBytes, std::uint64_t unpackedBytes)
{
  return kDrawingsAtOnce *
         plat::readRoomBytes(binary ? plat::DrawingFormat::Binary : plat::DrawingFormat::Dxf, fileBytes, unpackedBytes);
}

const char* inputReadName(InputRead read)
{
  switch (read) {
  case InputRead::Refused: return "refused";
  case InputRead::Opened: return "opened";
  case InputRead::OpenedWithKeptRecords: return "kept";
  }
  return "?";
}

InputRead checkInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0) return InputRead::Refused;
  const PeakMemory memory;
  const Format format = (data[0] & 1) != 0 ? Format::Binary : Format::Dxf;
  plat::messageSink().clear();
  std::uint64_t unpacked = 0;
  InputRead outcome = InputRead::Refused;
  {
    cadhost::HostDocument document(std::make_unique<AcDbDatabase>(false), L"fuzz");
    document.opened();
    AcDbDatabase* db = document.database();
    const Acad::ErrorStatus read = readDrawing(db, format, data + 1, size - 1);
    unpacked = format == Format::Binary ? plat::lastUnpackedBytes() : 0;
    if (read != Acad::eOk) {
      if (std::getenv("KRV_FUZZ_SHOW_REFUSALS"))
        std::fprintf(stderr, "krv fuzz refusal: %s\n", plat::toUtf8(plat::lastIoError().text()).c_str());
      // What was read is written again all the same.
      std::string dxf;
      plat::writeDxf(db, dxf);
      std::vector<std::uint8_t> bytes;
      plat::writeBinaryDrawing(db, bytes);
    } else {
      outcome = plat::lastIoError().kept.empty() ? InputRead::Opened : InputRead::OpenedWithKeptRecords;
      document.readComplete(format);
      // What the drawing saves as read, before any audit changed it.
      const std::string asRead = filedDrawing(*db, "as read");
      checkSavesAsRead(*db);
      checkAuditSettles(*db, asRead);
      checkOwners(*db);
      checkSaves(*db);
      // After the saves: an entity may keep what a draw in a view sized
      // (the texts of a band), which its next save's graphics then show.
      checkModelSpaceDraw(db);
      checkLayoutDraws(db);
      document.close();
    }
  }
  plat::messageSink().clear();
  const std::uint64_t room = memoryRoom(format == Format::Binary, size - 1, unpacked);
  if (std::getenv("KRV_FUZZ_SHOW_MEMORY"))
    std::fprintf(stderr, "krv fuzz checks: peak memory grew %zu MB for %zu bytes\n", memory.growth() >> 20, size);
  if (memory.growth() > room)
    failCheck("peak memory within the room of the file's read",
              std::to_string(memory.growth() >> 20) + " MB for a file of " + std::to_string(size - 1) + " bytes, " +
                  std::to_string(unpacked) + " bytes unpacked (room " + std::to_string(room >> 20) + " MB)");
  return outcome;
}

}  // namespace krvfuzz

// Under the address check, freed memory is held back a while before it is
// used again; a short hold keeps the peak of an input its own. The leak
// check's tracer dies with signal 11 at exit, at random, where the runtime
// takes dynamic TLS blocks apart ("Tracer caught signal 11"; see
// scripts/test.sh), and a fuzzing job then leaves an empty crash input:
// those blocks are heap blocks here, which the check scans anyway.
extern "C" __attribute__((used)) const char* __asan_default_options()
{
  return "quarantine_size_mb=16:intercept_tls_get_addr=0";
}
