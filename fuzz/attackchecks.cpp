#include "attackchecks.h"

#include "everymodule.h"
#include "saveandreopen.h"

#include "drawingpicture.h"
#include "drawingview.h"
#include "hostdocument.h"

#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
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
#include <cctype>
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
#include <vector>

#include <strings.h>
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

// Opens a saved drawing as the host does, and gives its saves.
bool reopen(const DrawingReader& read, const Saves& saves)
{
  cadhost::HostDocument document(std::make_unique<AcDbDatabase>(false), L"saved");
  document.opened();
  if (read.read(document.database()) != Acad::eOk) return false;
  document.readComplete(read.dxf ? Format::Dxf : Format::Binary);
  return saveInto(document.database(), saves);
}

// The modules whose records are compared between the DXF and the binary
// copy: pre-processor, finite elements, slab model, structural elements,
// building axes, cross sections and prestressing.
const wchar_t* const kComparedModules[] = {L"marvexon201_x64.dbx",     L"krviquilmar201_x64.dbx",
                                           L"krvitasvine201_x64.dbx",  L"krvidorvane201_x64.dbx",
                                           L"krv_vurn201_x64.dbx",     L"krv_brisvane201_x64.dbx",
                                           L"krv_prestressing201_x64.dbx"};

// The DXF names of the classes those modules register.
std::set<std::string> g_comparedKinds;

std::set<std::string> classDxfNames()
{
  std::set<std::string> names;
  std::unique_ptr<AcRxDictionaryIterator> it(acrxClassDictionary->newIterator());
  for (; !it->done(); it->next())
    if (const AcRxClass* cls = AcRxClass::cast(it->object()); cls && cls->dxfName())
      names.insert(plat::toUtf8(cls->dxfName()));
  return names;
}

// Notes the classes a module just loaded brought when it is one of those
// compared.
void noteComparedClasses(const std::wstring& path, std::set<std::string>& before)
{
  std::set<std::string> now = classDxfNames();
  const std::wstring file = plat::widePath(plat::pathFromWide(path).filename());
  if (std::find(std::begin(kComparedModules), std::end(kComparedModules), file) != std::end(kComparedModules))
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::inserter(g_comparedKinds, g_comparedKinds.end()));
  before = std::move(now);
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

// The room an input is given: a fixed room for the modules' own needs and
// a fixed multiple of the bytes read. A DXF text holds its values as they
// are; a binary file holds its records in blocks, and what it makes is
// bounded by the bytes the reader actually unpacks from them
// (plat::lastUnpackedBytes), at most plat::kMostRecordBytesPerFileByte
// times its size, with its own bytes. Each byte becomes, through the
// checks, the objects read from it, two saves and their copies reopened
// and the pictures drawn.
constexpr std::size_t kMemoryRoom = std::size_t(96) << 20;
constexpr std::size_t kMemoryPerByte = 1000;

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

void checkAuditSettles(AcDbDatabase& db)
{
  AcDbAuditInfo fixing(true);
  db.audit(&fixing);
  AcDbAuditInfo again(true);
  db.audit(&again);
  // The first audit repaired everything it found but the defects no audit
  // repairs, which every audit reports again; the second finds only those.
  if (again.numFixes() == 0 && again.numErrors() == again.numNotRepairable()) return;
  std::string detail = "the audit found " + std::to_string(fixing.numErrors()) + " and fixed " +
                       std::to_string(fixing.numFixes()) + ", the second finds " + std::to_string(again.numErrors()) +
                       " and fixes " + std::to_string(again.numFixes());
  for (const auto& [defect, count] : again.notRepairable())
    detail += ", " + std::to_string(count) + " " + plat::toUtf8(plat::db::unrepairableName(defect));
  failCheck("a second audit finds nothing", detail);
}

// ---- owners

// The entities an entity owns rather than a block: a polyline's vertices
// and end, an insert's attributes and end.
bool ownedByAnEntity(const AcDbObject* entity)
{
  const std::string name = className(entity);
  return entity->isKindOf(AcDbVertex::desc()) || name == "AcDbAttribute" || name == "AcDbSequenceEnd";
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

void checkOwners(AcDbDatabase& db)
{
  // Every block's entities name it.
  std::map<AcDbObjectId, AcDbObjectId> listedBy;
  AcDbBlockTable* blocks = nullptr;
  if (db.getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return;
  const std::vector<AcDbObjectId> blockIds = blocks->recordIds();
  blocks->close();
  for (AcDbObjectId block : blockIds) {
    for (AcDbObjectId id : cadhost::blockEntities(block)) {
      listedBy[id] = block;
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
  // Every entity is listed by the block that owns it. The handles are
  // walked up to the drawing's seed, within a bound.
  const std::uint64_t seed = std::min<std::uint64_t>(static_cast<std::uint64_t>(db.handseed()), 1u << 20);
  // The other objects with an owner, and the first live object that holds
  // each object.
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> objects;
  std::map<AcDbObjectId, AcDbObjectId> holderOf;
  for (std::uint64_t h = 1; h < seed; ++h) {
    AcDbObjectId id;
    if (db.getAcDbObjectId(id, false, AcDbHandle(h)) != Acad::eOk || id.isNull()) continue;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool entity = object->isKindOf(AcDbEntity::desc());
    const bool byEntity = entity && ownedByAnEntity(object);
    const AcDbObjectId owner = object->ownerId();
    const std::string name = className(object);
    const bool listed = object->isKindOf(AcDbSymbolTable::desc()) || object->isKindOf(AcDbSymbolTableRecord::desc());
    object->close();
    if (!entity && !listed && !owner.isNull()) objects.emplace_back(id, owner);
    if (!entity || owner.isNull() || listedBy.count(id) != 0) continue;
    AcDbObject* holder = nullptr;
    if (acdbOpenObject(holder, owner, AcDb::kForRead, true) != Acad::eOk) continue;
    const bool block = holder->isKindOf(AcDbBlockTableRecord::desc());
    const bool holderEntity = holder->isKindOf(AcDbEntity::desc());
    const std::string holderName = className(holder);
    holder->close();
    if (block || !byEntity || !holderEntity)
      failCheck("every entity is listed by its block",
                name + " " + handleText(id) + " names " + holderName + " " + handleText(owner) +
                    (block ? " its owner, which does not list it" : " its owner, which is no block"));
  }
  // Every other object is held by its owner, or by nothing (which the
  // audit reports): none names an erased owner or one that does not hold
  // it while another does.
  for (std::uint64_t h = 1; h < seed && !objects.empty(); ++h) {
    AcDbObjectId id;
    if (db.getAcDbObjectId(id, false, AcDbHandle(h)) != Acad::eOk || id.isNull() || id.isErased()) continue;
    for (const AcDbObjectId& member : heldBy(id))
      if (!member.isNull()) holderOf.emplace(member, id);
  }
  for (const auto& [id, owner] : objects) {
    const auto holder = holderOf.find(id);
    const bool held = holder != holderOf.end();
    // What a proxy's record holds is not known: it holds what names it.
    const AcRxClass* ownerClass = owner.objectClass();
    if (ownerClass != nullptr &&
        (ownerClass->isDerivedFrom(AcDbProxyObject::desc()) || ownerClass->isDerivedFrom(AcDbProxyEntity::desc())))
      continue;
    const std::vector<AcDbObjectId> byOwner = held && !owner.isErased() ? heldBy(owner) : std::vector<AcDbObjectId>();
    if (owner.isErased() || (held && std::find(byOwner.begin(), byOwner.end(), id) == byOwner.end()))
      failCheck("every object is held by its owner",
                objectName(id) + " names " + objectName(owner) + " its owner, which " +
                    (owner.isErased() ? std::string("is erased") : "does not hold it while " + objectName(holder->second) + " does"));
  }
}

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

void compareCounts(const std::map<std::string, int>& before, const std::map<std::string, int>& after, const char* trip)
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
      failCheck("saves reopen holding every object", kind + ": " + std::to_string(was) + " saved, " +
                                                         std::to_string(is) + " after " + trip);
  }
}

void checkEveryObjectKept(AcDbDatabase& db)
{
  std::string dxf;
  std::vector<std::uint8_t> bytes;
  if (plat::writeDxf(&db, dxf) != Acad::eOk || plat::writeBinaryDrawing(&db, bytes) != Acad::eOk) return;
  const std::map<std::string, int> saved = recordCounts(dxf);
  std::string fromDxf, fromBinary;
  const DrawingReader dxfCopy{true, [&](AcDbDatabase* d) { return plat::readDxf(d, dxf, L"saved.dxf"); }};
  const DrawingReader binaryCopy{false, [&](AcDbDatabase* d) { return plat::readBinaryDrawing(d, bytes, L"saved.krvdwg"); }};
  if (!reopen(dxfCopy, Saves{nullptr, &fromDxf})) failCheck("saves reopen holding every object", "the DXF save does not open");
  if (!reopen(binaryCopy, Saves{nullptr, &fromBinary}))
    failCheck("saves reopen holding every object", "the binary save does not open");
  compareCounts(saved, recordCounts(fromDxf), "the DXF trip");
  compareCounts(saved, recordCounts(fromBinary), "the binary trip");
}

// ---- drawing

bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An SVG picture's numbers are finite and no "nan" or "inf" stands as a
// word of its own.
void checkSvgText(const std::string& svg, const std::string& what)
{
  for (const char* word : {"nan", "inf"}) {
    for (std::size_t at = 0; at + 3 <= svg.size(); ++at) {
      if (::strncasecmp(svg.c_str() + at, word, 3) != 0) continue;
      if ((at > 0 && letter(svg[at - 1])) || (at + 3 < svg.size() && letter(svg[at + 3]))) continue;
      failCheck("an SVG without nan or inf", what + " holds \"" + svg.substr(at > 20 ? at - 20 : 0, 48) + "\"");
    }
  }
  for (std::size_t at = 0; at < svg.size(); ++at) {
    const char c = svg[at];
    if (!(c >= '0' && c <= '9')) continue;
    if (at > 0 && (letter(svg[at - 1]) || svg[at - 1] == '#' || svg[at - 1] == '_')) {
      while (at < svg.size() && (std::isalnum(static_cast<unsigned char>(svg[at])) || svg[at] == '.')) ++at;
      continue;
    }
    char* end = nullptr;
    const double value = std::strtod(svg.c_str() + at, &end);
    if (!std::isfinite(value))
      failCheck("an SVG with finite numbers", what + " holds \"" + svg.substr(at, std::min<std::size_t>(40, svg.size() - at)) + "\"");
    at = static_cast<std::size_t>(end - svg.c_str());
  }
}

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
  cadhost::drawModelSpace(db, [&](const plat::gi::DisplayList& entity) {
    drawWatch().stop();
    picture.add(entity);
    ++next;
    timeNext();
  });
  drawWatch().stop();
  if (next != ids.size())
    failCheck("every entity is drawn", std::to_string(next) + " of the " + std::to_string(ids.size()) +
                                           " entities of model space drawn");
  checkSvgText(finished(picture), "the SVG of model space");
}

// Every layout drawn as the host shows its sheet, each timed as a whole.
void checkLayoutDraws(AcDbDatabase* db)
{
  std::vector<std::string> names;
  AcDbDictionary* layouts = nullptr;
  if (db->getLayoutDictionary(layouts, AcDb::kForRead) != Acad::eOk) return;
  std::unique_ptr<AcDbDictionaryIterator> it(layouts->newIterator());
  for (; it && !it->done(); it->next())
    if (it->name()) names.push_back(plat::toUtf8(it->name()));
  it.reset();
  layouts->close();
  for (const std::string& name : names) {
    if (name == "Model") continue;
    plat::gi::DisplayList list;
    std::string error;
    drawWatch().start("layout \"" + name + "\"");
    const bool drawn = cadhost::drawLayout(db, name, list, error);
    drawWatch().stop();
    if (!drawn) continue;
    plat::gi::SvgStream picture(svgOptions(db), plat::gi::SvgStream::Spool::kMemory);
    picture.add(list);
    checkSvgText(finished(picture), "the SVG of layout \"" + name + "\"");
  }
}

}  // namespace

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

void prepareChecks()
{
  // The modules lie beside this program, as in an installation.
  std::set<std::string> known = classDxfNames();
  const int loaded =
      loadEveryModule(programFolder(), [&](const std::wstring& path) { noteComparedClasses(path, known); });
  std::fprintf(stderr, "krv fuzz checks: %d modules of the loader's list loaded, %zu classes compared in both formats\n",
               loaded, g_comparedKinds.size());
  plat::messageSink().setEcho(false);
}

void checkInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0) return;
  const PeakMemory memory;
  const Format format = (data[0] & 1) != 0 ? Format::Binary : Format::Dxf;
  plat::messageSink().clear();
  std::uint64_t bytesRead = size;
  {
    cadhost::HostDocument document(std::make_unique<AcDbDatabase>(false), L"fuzz");
    document.opened();
    AcDbDatabase* db = document.database();
    const Acad::ErrorStatus read = readDrawing(db, format, data + 1, size - 1);
    bytesRead = size + (format == Format::Binary ? plat::lastUnpackedBytes() : 0);
    if (read != Acad::eOk) {
      // What was read is written again all the same.
      std::string dxf;
      plat::writeDxf(db, dxf);
      std::vector<std::uint8_t> bytes;
      plat::writeBinaryDrawing(db, bytes);
    } else {
      document.readComplete(format);
      checkAuditSettles(*db);
      checkOwners(*db);
      checkSavesAndReopens(*db, reopen, &g_comparedKinds);
      checkEveryObjectKept(*db);
      // After the saves: an entity may keep what a draw in a view sized
      // (the texts of a band), which its next save's graphics then show.
      checkModelSpaceDraw(db);
      checkLayoutDraws(db);
      document.close();
    }
  }
  plat::messageSink().clear();
  const std::size_t room = kMemoryRoom + kMemoryPerByte * bytesRead;
  if (std::getenv("KRV_FUZZ_SHOW_MEMORY"))
    std::fprintf(stderr, "krv fuzz checks: peak memory grew %zu MB for %zu bytes\n", memory.growth() >> 20, size);
  if (memory.growth() > room)
    failCheck("peak memory within a multiple of the file's size",
              std::to_string(memory.growth() >> 20) + " MB for a file of " + std::to_string(size) + " bytes, " +
                  std::to_string(bytesRead) + " bytes read (room " + std::to_string(room >> 20) + " MB)");
}

}  // namespace krvfuzz

// Under the address check, freed memory is held back a while before it is
// used again; a short hold keeps the peak of an input its own.
extern "C" __attribute__((used)) const char* __asan_default_options() { return "quarantine_size_mb=16"; }
