#pragma once
// The rule the drawing-file readers keep, checked on every input the fuzz
// targets read: a drawing that opens saves in both formats, after an audit
// with fixes and whatever errors that audit leaves, and each saved file
// opens again to a drawing whose audit finds no error but those the
// allow-list allows. A reader may change a value
// the first time a drawing goes through the binary format (a name the
// drawing lacks replaced, an unset size read as 0); from then on nothing
// changes: the binary save, in either of its versions, opens to a drawing
// whose save opens to one that is saved to the same bytes, and, for the
// kinds of records a target names, its DXF copy reads to the records the
// binary copy reads to. A break aborts, so that the fuzzer keeps the input
// that shows it.
#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/dxfitem.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// One saved drawing to open again: its format and how it is read into a
// database.
struct DrawingReader {
  bool dxf = false;
  std::function<Acad::ErrorStatus(AcDbDatabase*)> read;
};

// What a proxy holds, in short, each part as its count and a hash: its
// class as the file gave it (class, DXF and application names, proxy flags),
// the groups a DXF record gave it, and its own bytes (its kind, the items
// of its record, the damage after them, its graphics).
struct KeptProxy {
  std::string cls, groups, bytes;
  bool operator==(const KeptProxy& other) const
  {
    return cls == other.cls && groups == other.groups && bytes == other.bytes;
  }
  std::string text() const { return cls + groups + bytes; }
};

inline KeptProxy keptProxy(const AcDbObject* object, const plat::db::ProxyData& data)
{
  const auto part = [](const char* name, std::size_t count, const std::string& bytes) {
    return std::string(" ") + name + " " + std::to_string(count) + ":" + std::to_string(std::hash<std::string>()(bytes));
  };
  std::string items;
  for (const plat::db::ProxyItem& item : data.items) {
    items += std::to_string(static_cast<int>(item.tag)) + "," + std::to_string(item.word) + "," +
             std::to_string(plat::dxfFiledHandle(item.id)) + "," + plat::toUtf8(item.text) + ",";
    for (double r : item.reals)
      items += plat::dxfRealText(r) + ",";
    items.append(item.bytes.begin(), item.bytes.end());
    items += ";";
  }
  const auto groups = [](const std::vector<plat::DxfItem>& list) {
    std::string text;
    for (const plat::DxfItem& item : list)
      for (const auto& [code, line] : plat::dxfItemLines(item))
        text += std::to_string(code) + "\n" + line + "\n";
    return text;
  };
  KeptProxy kept;
  kept.cls = plat::toUtf8(data.className + L" " + data.dxfName + L" " + data.appName) + " " +
             std::to_string(data.proxyFlags);
  kept.groups = part("groups", data.dxfItems.size(), groups(data.dxfItems)) +
                part("texts", data.commonTexts.size(), groups(data.commonTexts)) + " leading " +
                std::to_string(data.leading) + (data.commonPart ? "" : " alone");
  kept.bytes = std::string(AcDbProxyEntity::cast(object) != nullptr ? " entity" : " object") +
               part("items", data.items.size(), items) +
               part("damaged", data.damaged.size(), std::string(data.damaged.begin(), data.damaged.end())) +
               part("graphics", data.graphics.size(), std::string(data.graphics.begin(), data.graphics.end()));
  return kept;
}

// What each proxy of db holds, by handle.
inline std::map<std::uint64_t, KeptProxy> keptProxies(AcDbDatabase* db)
{
  std::map<std::uint64_t, KeptProxy> proxies;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
      continue;
    if (const plat::db::ProxyData* data = plat::db::proxyDataOf(object))
      proxies[id.handle().value()] = keptProxy(object, *data);
    object->close();
  }
  return proxies;
}

// What a reopened drawing is saved into, each where given, and, where
// `audited` names the copy, that it is audited after its saves.
struct Saves {
  std::vector<std::uint8_t>* binary = nullptr;
  std::string* dxf = nullptr;
  const char* audited = nullptr;
  // Where given, the picture of its model space, drawn after its saves by
  // a target that draws (left empty by one that does not).
  std::string* picture = nullptr;
  // Where given, what each proxy holds (keptProxies).
  std::map<std::uint64_t, KeptProxy>* proxies = nullptr;
};

// Of the errors an audit found, those no module may repair and every audit
// of the drawing reports again (plat::db::Unrepairable: a level mark without
// its symbol block, a slab outline no repair leaves valid).
inline int allowedAuditErrors(const AcDbAuditInfo& audit)
{
  return audit.numNotRepairable();
}

// The name of the rule the saves are checked by: what a failure tells
// first.
inline const char*& savesRule()
{
  static const char* rule = "saves open again as saved";
  return rule;
}

// Tells that a check of the saves failed, with `detail`, and aborts.
[[noreturn]] inline void brokenRule(const char* what, const std::string& detail)
{
  std::fprintf(stderr, "krv check failed: %s: %s: %s\n", savesRule(), what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

// A proxy of `before` that stays one in `after` holds what it held, or, with
// `bytesOnly`, its own bytes: the rule `what` breaks otherwise.
inline void checkProxiesKept(const std::map<std::uint64_t, KeptProxy>& before,
                             const std::map<std::uint64_t, KeptProxy>& after, bool bytesOnly, const char* what)
{
  for (const auto& [handle, kept] : before) {
    const auto reopened = after.find(handle);
    if (reopened == after.end() || (bytesOnly ? reopened->second.bytes == kept.bytes : reopened->second == kept))
      continue;
    std::ostringstream told;
    told << "the proxy " << std::hex << std::uppercase << handle << " of " << kept.text() << " reopens as one of "
         << reopened->second.text();
    brokenRule(what, told.str());
  }
}

// The last file error's text.
inline std::string lastIoErrorText()
{
  return plat::toUtf8(plat::lastIoError().text());
}

// Saves `db` into `saves`; false when a save fails. Then audits it (with
// fixes, as the drawing it is a copy of was) where asked: an error the
// allow-list does not allow breaks the rule.
inline bool saveInto(AcDbDatabase* db, const Saves& saves)
{
  if (saves.proxies)
    *saves.proxies = keptProxies(db);
  if ((saves.binary && plat::writeBinaryDrawing(db, *saves.binary) != Acad::eOk) ||
      (saves.dxf && plat::writeDxf(db, *saves.dxf) != Acad::eOk))
    return false;
  if (saves.audited) {
    // The audit's report is told with a failure.
    plat::messageSink().clear();
    AcDbAuditInfo audit(true);
    db->audit(&audit);
    if (audit.numErrors() > allowedAuditErrors(audit))
      brokenRule("a copy of the audited drawing audits clean",
                 std::string(saves.audited) + " audits with " + std::to_string(audit.numErrors()) + " errors, " +
                     std::to_string(audit.numFixes()) + " fixed: " + plat::toUtf8(plat::messageSink().commandLineText()));
  }
  return true;
}

// How a target opens a saved drawing: into a new database, read with
// `read`; false when it does not open. When it opens, the drawing is saved
// into `saves` (false when that fails).
using Reopen = bool (*)(const DrawingReader& read, const Saves& saves);

// A database of its own and nothing else around it.
inline bool reopenPlain(const DrawingReader& read, const Saves& saves)
{
  AcDbDatabase db(false);
  if (read.read(&db) != Acad::eOk)
    return false;
  return saveInto(&db, saves);
}

// A line of a DXF text without the blanks round it.
inline std::string trimmedLine(const std::string& line)
{
  const std::size_t b = line.find_first_not_of(" \t\r");
  return b == std::string::npos ? std::string() : line.substr(b, line.find_last_not_of(" \t\r") - b + 1);
}

// The records of a DXF text whose kind (group 0) is one of `kinds`, in
// file order, without their proxy graphics (the byte count, group 92 or
// 160, before a run of 310 chunks, and the chunks): graphics are drawn from
// the records, which are what is compared.
inline std::string recordsOf(const std::string& dxf, const std::set<std::string>& kinds, bool withGraphics = false)
{
  if (withGraphics) {
    std::string out;
    bool taking = false;
    for (std::size_t at = 0; at < dxf.size();) {
      const std::size_t codeEnd = std::min(dxf.find('\n', at), dxf.size());
      const std::size_t valueEnd = std::min(dxf.find('\n', codeEnd + 1), dxf.size());
      if (trimmedLine(dxf.substr(at, codeEnd - at)) == "0")
        taking = codeEnd < dxf.size() && kinds.count(trimmedLine(dxf.substr(codeEnd + 1, valueEnd - codeEnd - 1))) != 0;
      if (taking)
        out += dxf.substr(at, valueEnd + 1 - at);
      at = valueEnd + 1;
    }
    return out;
  }
  std::string out;
  std::size_t at = 0;
  std::string heldPair;
  bool taking = false, inChunks = false;
  while (at < dxf.size()) {
    const std::size_t codeEnd = std::min(dxf.find('\n', at), dxf.size());
    const std::size_t valueEnd = std::min(dxf.find('\n', codeEnd + 1), dxf.size());
    const std::string code = trimmedLine(dxf.substr(at, codeEnd - at));
    const std::string pair = dxf.substr(at, valueEnd + 1 - at);
    at = valueEnd + 1;
    if (!heldPair.empty()) {
      inChunks = code == "310";
      if (!inChunks)
        out += heldPair;
      heldPair.clear();
      if (inChunks)
        continue;
    }
    if (code == "0")
      taking = codeEnd < dxf.size() && kinds.count(trimmedLine(dxf.substr(codeEnd + 1, valueEnd - codeEnd - 1))) != 0;
    if (!taking || (code == "310" && inChunks))
      continue;
    inChunks = false;
    if (code == "92" || code == "160") {
      heldPair = pair;
      continue;
    }
    out += pair;
  }
  return out + heldPair;
}

// With KRV_FUZZ_SAVES naming a folder, the two binary saves that differ
// are left there (saved.krvdwg, again.krvdwg) to be compared.
inline void keepSaves(const std::vector<std::uint8_t>& saved, const std::vector<std::uint8_t>& again)
{
  const char* folder = std::getenv("KRV_FUZZ_SAVES");
  if (!folder)
    return;
  for (const auto& [name, bytes] : {std::make_pair("/saved.krvdwg", &saved), std::make_pair("/again.krvdwg", &again)}) {
    if (FILE* out = std::fopen((std::string(folder) + name).c_str(), "wb")) {
      std::fwrite(bytes->data(), 1, bytes->size(), out);
      std::fclose(out);
    }
  }
}

// With KRV_FUZZ_SAVES naming a folder, two DXF texts whose records differ
// are left there (first.dxf, second.dxf).
inline void keepDxfTexts(const std::string& first, const std::string& second)
{
  const char* folder = std::getenv("KRV_FUZZ_SAVES");
  if (!folder)
    return;
  for (const auto& [name, text] : {std::make_pair("/first.dxf", &first), std::make_pair("/second.dxf", &second)}) {
    if (FILE* out = std::fopen((std::string(folder) + name).c_str(), "wb")) {
      std::fwrite(text->data(), 1, text->size(), out);
      std::fclose(out);
    }
  }
}

// Two DXF texts hold the same groups: reals within what DXF text and the
// unit normals its readers make give, all else alike.
inline bool sameRecords(const std::string& a, const std::string& b)
{
  if (a == b)
    return true;
  std::istringstream x(a), y(b);
  std::string code, other, s, t;
  for (;;) {
    const bool more = static_cast<bool>(std::getline(x, code));
    if (more != static_cast<bool>(std::getline(y, other)))
      return false;
    if (!more)
      return true;
    if (code != other || !std::getline(x, s) || !std::getline(y, t))
      return false;
    if (s == t)
      continue;
    const int c = std::atoi(code.c_str());
    const bool real = (c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) ||
                      (c >= 460 && c <= 469) || (c >= 1010 && c <= 1059);
    char* endS = nullptr;
    char* endT = nullptr;
    const double u = std::strtod(s.c_str(), &endS);
    const double v = std::strtod(t.c_str(), &endT);
    if (!real || endS == s.c_str() || endT == t.c_str() ||
        std::fabs(u - v) > 1e-9 * std::max({1.0, std::fabs(u), std::fabs(v)}))
      return false;
  }
}

// One record of recordsOf's text: its kind, its handle and its groups.
struct DxfRecordText {
  std::string kind, handle, groups;
};

// The records of recordsOf's text, one by one.
inline std::vector<DxfRecordText> splitRecords(const std::string& records)
{
  std::vector<DxfRecordText> out;
  std::istringstream in(records);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    const std::string c = trimmedLine(code);
    if (c == "0" || out.empty())
      out.push_back({trimmedLine(value), "", ""});
    else if ((c == "5" || c == "105") && out.back().handle.empty())
      out.back().handle = trimmedLine(value);
    out.back().groups += code + "\n" + value + "\n";
  }
  return out;
}

// The first group two record texts differ in, as "code: a | b".
inline std::string firstDifference(const std::string& a, const std::string& b)
{
  std::istringstream x(a), y(b);
  std::string code, other, s, t;
  while (std::getline(x, code) && std::getline(y, other) && std::getline(x, s) && std::getline(y, t))
    if (code != other || !sameRecords(code + "\n" + s + "\n", other + "\n" + t + "\n"))
      return code + ": " + s + " | " + other + ": " + t;
  return "one record ends before the other";
}

// The handle of the ByLayer material of a DXF text (its MATERIAL record of
// that name); empty where it has none.
inline std::string byLayerMaterialHandle(const std::string& dxf)
{
  for (const DxfRecordText& r : splitRecords(recordsOf(dxf, {"MATERIAL"}))) {
    std::istringstream in(r.groups);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value))
      if (trimmedLine(code) == "1" && trimmedLine(value) == "ByLayer")
        return r.handle;
  }
  return {};
}

// The groups of a record without those that spell what DXF gives a group
// that is left out: an entity part's linetype "ByLayer" (group 6) and its
// ByLayer material (group 347). The platform writes them for an entity
// outside a database (one a module's record files inside itself) that
// names them, and leaves them out for one that names none (null, which
// draws as by layer); its reader gives either the ByLayer records.
inline std::string withoutDefaults(const std::string& groups, const std::string& byLayerMaterial)
{
  std::istringstream in(groups);
  std::string code, value, out;
  while (std::getline(in, code) && std::getline(in, value)) {
    const std::string c = trimmedLine(code), v = trimmedLine(value);
    if ((c == "6" && v == "ByLayer") || (c == "347" && !byLayerMaterial.empty() && v == byLayerMaterial))
      continue;
    out += code + "\n" + value + "\n";
  }
  return out;
}

// Records whose DXF reader takes a field from another, as their kind's
// rules say, where the binary reader keeps the field as stored: the
// single-bar and bending-shape views take their insertion point (the first
// point after their subclass marker) from the polyline's start. A level
// mark's height and the place of its text follow its secondary-scale
// factor, which its DXF record does not file: a copy read from DXF has a
// new mark's factor. Those groups (of the first section after the
// subclass marker) are left out of their comparison; everything else of
// them is compared.
struct RecomputedPoint {
  const char* kind;
  const char* marker;
  const char* groups[5];  // null past the last
};
constexpr RecomputedPoint kRecomputedPoints[] = {
    {"KRV_B_VODIVE_SINGLEBAR_VIEW", "KRV_CRcSBView", {"10", "20", "30"}},
    {"KRV_B_VODIVE_BARMARK_VIEW", "KRV_CRcBMView", {"10", "20", "30"}},
    {"KRV_HOEHENKOTE", "KRV_CHoehenKote", {"12", "22", "32", "41", "42"}},
};

// Records whose DXF reader sets the entity's linetype, as their kind's rules
// say (a mesh field's is CONTINUOUS after any DXF read), where the binary
// reader keeps the one stored: the entity part's linetype (group 6) is left
// out of their comparison.
constexpr const char* kRecomputedLinetypes[] = {"KRV_B_REINFORCEMENT_MESH"};

// A record's groups without the point of kRecomputedPoints its kind
// recomputes, and that point's groups (both the groups as they are for
// other kinds).
inline std::pair<std::string, std::string> splitRecomputedPoint(const std::string& kind, const std::string& groups)
{
  const auto found = std::find_if(std::begin(kRecomputedPoints), std::end(kRecomputedPoints),
                                  [&](const RecomputedPoint& r) { return kind == r.kind; });
  if (found == std::end(kRecomputedPoints))
    return {groups, {}};
  std::istringstream in(groups);
  std::string code, value, out, point;
  bool inView = false;
  std::set<std::string> left;  // the point's coordinates still to leave out
  while (std::getline(in, code) && std::getline(in, value)) {
    const std::string c = trimmedLine(code);
    if (c == "100") {
      inView = trimmedLine(value) == found->marker;
      left.clear();
      for (const char* g : found->groups)
        if (inView && g != nullptr)
          left.insert(g);
    } else if (inView && left.erase(c) != 0) {
      point += code + "\n" + value + "\n";
      continue;
    }
    out += code + "\n" + value + "\n";
  }
  return {out, point};
}

inline std::string withoutRecomputed(const std::string& kind, const std::string& groups)
{
  if (std::find(std::begin(kRecomputedLinetypes), std::end(kRecomputedLinetypes), kind) !=
      std::end(kRecomputedLinetypes)) {
    std::istringstream in(groups);
    std::string code, value, out;
    bool inEntity = false;
    while (std::getline(in, code) && std::getline(in, value)) {
      const std::string c = trimmedLine(code);
      if (c == "100")
        inEntity = trimmedLine(value) == "AcDbEntity";
      else if (inEntity && c == "6")
        continue;
      out += code + "\n" + value + "\n";
    }
    return out;
  }
  return splitRecomputedPoint(kind, groups).first;
}

// The handles of the records of kRecomputedPoints whose recomputed point
// two DXF texts spell otherwise: their graphics, drawn at that point, are
// drawn otherwise by the copies of either reader as their kind's rules say,
// so those records are compared without their graphics and the pictures of
// drawings holding them are not compared.
inline std::set<std::string> movedByReader(const std::string& a, const std::string& b)
{
  std::set<std::string> kinds;
  for (const RecomputedPoint& r : kRecomputedPoints) kinds.insert(r.kind);
  std::map<std::string, std::string> points;
  for (const DxfRecordText& r : splitRecords(recordsOf(a, kinds)))
    points[r.handle] = splitRecomputedPoint(r.kind, r.groups).second;
  std::set<std::string> moved;
  for (const DxfRecordText& r : splitRecords(recordsOf(b, kinds))) {
    const auto found = points.find(r.handle);
    if (found != points.end() && found->second != splitRecomputedPoint(r.kind, r.groups).second)
      moved.insert(r.handle);
  }
  return moved;
}

// The records of the kinds `kinds` of two DXF texts, compared record by
// record (by handle), without the groups that spell DXF's defaults: the
// first that differs, or that one text lacks, is told, with its first
// differing group, and breaks the rule.
// The records whose proxy graphics a drawing read from DXF and one read
// from the binary format write otherwise, and why: their records are
// compared without their graphics, and the pictures of drawings holding
// them are not compared.
constexpr const char* kGraphicsByReader[] = {
    // The DXF record is the host part alone: the class files none of its
    // own fields in DXF, so that a copy read from DXF is a new object.
    // The geometry module's curves and axis, the building-model axis, the
    // structural elements, the pre-processor's segmented curve, tendon
    // geometry, tendon support line and continuous beam, the
    // finite-element node and the cross-section parts.
    "KRV_GEOM_CURVE", "KRV_GEOM_SEGMENTEDCURVE", "KRV_GEOM_AXIS", "KRV_VURN_AXIS", "KRV_BEAREA", "KRV_BECURVE",
    "KRV_BEGROUPER", "KRV_BEPOINT", "KRV_BESEGMENTEDCURVE", "KRV_SEGMENTED_CURVE_ENTITY", "KRV_TENDONGEOMETRY",
    "KRV_TENDONSUPPORTLINE", "KRV_CQUILMARCONTINUOUSBEAM", "KRV_WZQ_NODE", "KRV_YQX_CIRCULAR_REINFORCEMENT",
    "KRV_YQX_LINE_REINFORCEMENT", "KRV_YQX_SECTION_CIRCLE", "KRV_YQX_SECTION_NON_EFFECTIVE", "KRV_YQX_SECTION_PANEL",
    "KRV_YQX_SECTION_PERIPHERIC_REINFORCEMENT", "KRV_YQX_SECTION_POLYGON", "KRV_YQX_SECTION_WELD",
    "KRV_YQX_SHEAR_CUT",
    // Drawn from what their DXF record does not hold: a cross section of an
    // alignment from its normal, angle to the axis and copy (its DXF
    // record files none of them); a cross section's point reinforcement
    // only with its project-database record, and a free volume load at the
    // size of the project's system (records DXF keeps only the host part
    // of); the finite-element loads, springs, boundaries and constraints at
    // their nodes; a stress point and a section's point reference in the
    // project's system, built from the project database's records (whose
    // bytes a DXF file does not carry) or, lacking them, from the system
    // parameters record: a copy read from DXF of a drawing whose parameters
    // record is kept as read has no system and draws without it.
    "KRV_V_164CROSSSECTION", "KRV_YQX_POINT_REINFORCEMENT", "KRV_CBEAMLOAD", "KRV_CQUILMARBOUNDARY",
    "KRV_CQUILMARCABLELOAD", "KRV_CQUILMARNODELOAD", "KRV_CQUILMARTRUSSLOAD", "KRV_CQUILMARKINEMATICCONSTRAINT",
    "KRV_CQUILMARSPRING", "KRV_CWZQFREEVOLUMELOAD", "KRV_YQX_STRESS_POINT",
    "KRV_YQX_CSEC_POINT_REFERENCE"};

// Whether a DXF text holds a record (group 0) of the classes of
// kGraphicsByReader.
inline bool holdsGraphicsByReader(const std::string& dxf)
{
  for (const char* kind : kGraphicsByReader)
    if (dxf.find(std::string(" 0\n") + kind + "\n") != std::string::npos)
      return true;
  return false;
}

// A record's groups without a dictionary's entries (a key, group 3, and
// the entry, 350 or 360) that name an object `other` lacks.
inline std::string withoutEntriesTo(const std::string& groups, const std::set<std::string>& other)
{
  std::istringstream in(groups);
  std::string code, value, out, key;
  while (std::getline(in, code) && std::getline(in, value)) {
    const std::string c = trimmedLine(code);
    if (c == "3") {
      key = code + "\n" + value + "\n";
      continue;
    }
    if ((c == "350" || c == "360") && !key.empty()) {
      if (other.count(trimmedLine(value)) != 0)
        out += key + code + "\n" + value + "\n";
      key.clear();
      continue;
    }
    out += key + code + "\n" + value + "\n";
    key.clear();
  }
  return out + key;
}

// With `shared`, only the records both texts hold are compared, without the
// dictionary entries naming what the other lacks: a DXF reading may make
// anew what the other copy does not hold yet (docs/kept-departures.md).
inline void compareRecords(const std::string& a, const std::string& b, const std::set<std::string>& kinds,
                           const char* what, bool withGraphics = false, bool shared = false)
{
  std::vector<DxfRecordText> left = splitRecords(recordsOf(a, kinds, withGraphics));
  std::vector<DxfRecordText> right = splitRecords(recordsOf(b, kinds, withGraphics));
  const std::set<std::string> moved = withGraphics ? movedByReader(a, b) : std::set<std::string>{};
  for (auto [records, dxf] : {std::make_pair(&left, &a), std::make_pair(&right, &b)}) {
    const std::string material = byLayerMaterialHandle(*dxf);
    for (DxfRecordText& r : *records) {
      if (withGraphics && (std::find(std::begin(kGraphicsByReader), std::end(kGraphicsByReader), r.kind) !=
                               std::end(kGraphicsByReader) ||
                           moved.count(r.handle) != 0))
        r.groups = recordsOf(r.groups, {r.kind});
      r.groups = withoutRecomputed(r.kind, withoutDefaults(r.groups, material));
    }
  }
  if (shared) {
    std::set<std::string> inLeft, inRight;
    for (const DxfRecordText& r : left) inLeft.insert(r.handle);
    for (const DxfRecordText& r : right) inRight.insert(r.handle);
    const auto keep = [](std::vector<DxfRecordText>& records, const std::set<std::string>& other) {
      std::vector<DxfRecordText> kept;
      for (DxfRecordText& r : records)
        if (other.count(r.handle) != 0) {
          r.groups = withoutEntriesTo(r.groups, other);
          kept.push_back(std::move(r));
        }
      records = std::move(kept);
    };
    keep(left, inRight);
    keep(right, inLeft);
  }
  // Keyed by handle and, for records without one, by their turn among them.
  const auto keysOf = [](const std::vector<DxfRecordText>& records) {
    std::vector<std::string> keys;
    std::map<std::string, int> seen;
    for (const DxfRecordText& r : records)
      keys.push_back(r.handle + "/" + std::to_string(seen[r.handle]++));
    return keys;
  };
  const std::vector<std::string> leftKeys = keysOf(left), rightKeys = keysOf(right);
  std::map<std::string, const DxfRecordText*> byHandle;
  for (std::size_t i = 0; i < right.size(); ++i)
    byHandle[rightKeys[i]] = &right[i];
  for (std::size_t i = 0; i < left.size(); ++i) {
    const DxfRecordText& r = left[i];
    const auto found = byHandle.find(leftKeys[i]);
    if (found == byHandle.end()) {
      keepDxfTexts(a, b);
      brokenRule(what, r.kind + " " + r.handle + " is missing from the second copy");
    }
    if (!sameRecords(r.groups, found->second->groups)) {
      keepDxfTexts(a, b);
      brokenRule(what, r.kind + " " + r.handle + " differs: " + firstDifference(r.groups, found->second->groups));
    }
    byHandle.erase(found);
  }
  if (!byHandle.empty()) {
    keepDxfTexts(a, b);
    brokenRule(what, byHandle.begin()->second->kind + " " + byHandle.begin()->second->handle +
                         " is missing from the first copy");
  }
}

// The kinds of the records of DXF texts (group 0) but those `leftOut`
// names.
inline std::set<std::string> recordKinds(const std::vector<const std::string*>& texts,
                                         const std::set<std::string>& leftOut)
{
  std::set<std::string> kinds;
  for (const std::string* dxf : texts)
    for (const DxfRecordText& r : splitRecords(*dxf))
      if (leftOut.count(r.kind) == 0)
        kinds.insert(r.kind);
  return kinds;
}

// The first place two pictures differ, with the text round it in each.
inline std::string pictureDifference(const std::string& a, const std::string& b)
{
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at])
    ++at;
  const std::size_t from = at > 40 ? at - 40 : 0;
  return "at byte " + std::to_string(at) + ": \"" + a.substr(from, 80) + "\" | \"" + b.substr(from, 80) + "\"";
}

// Audits with fixes (unless `audit` is false: the drawing is saved as it
// was read), then checks that the drawing, whatever errors the audit left,
// saves and reopens, and that its DXF copy and its binary copy audit clean
// (an unaudited drawing's copies are not audited). With `compared`, the
// records of those kinds (DXF names) are compared between the DXF and the
// binary copy of the drawing the binary format left; with `leftOut` too,
// then every record but of the kinds it names, and with `graphics` their
// proxy graphics and the two copies' pictures (where the target draws
// them) as well.
inline void checkSavesAndReopens(AcDbDatabase& db, Reopen reopen = reopenPlain,
                                 const std::set<std::string>* compared = nullptr,
                                 const std::set<std::string>* leftOut = nullptr, bool audit = true,
                                 bool graphics = false)
{
  if (audit) {
    AcDbAuditInfo fixing(true);
    db.audit(&fixing);
  }
  std::string text;
  std::vector<std::uint8_t> bytes, compact;
  if (plat::writeDxf(&db, text) != Acad::eOk)
    brokenRule("its DXF save fails", lastIoErrorText());
  if (plat::writeBinaryDrawing(&db, bytes) != Acad::eOk ||
      plat::writeBinaryDrawing(&db, compact, plat::kBinaryDrawingFormatVersion) != Acad::eOk)
    brokenRule("its binary save fails", lastIoErrorText());
  // A proxy that stays one keeps what it held: in a DXF copy its own bytes
  // (a DXF copy lists one class for a DXF name, and writes the owner group
  // of a record kept whole as the drawing now has it).
  const std::map<std::uint64_t, KeptProxy> proxies = keptProxies(&db);
  std::map<std::uint64_t, KeptProxy> reopenedProxies;
  const DrawingReader fromDxf{true, [&](AcDbDatabase* d) { return plat::readDxf(d, text, L"saved.dxf"); }};
  if (!reopen(fromDxf, Saves{nullptr, nullptr, audit ? "its DXF copy" : nullptr, nullptr, &reopenedProxies}))
    brokenRule("its DXF save does not open", lastIoErrorText());
  checkProxiesKept(proxies, reopenedProxies, true, "its DXF save keeps the bytes of every proxy");

  // Once through the binary format, in either of its versions.
  std::vector<std::uint8_t> first, firstCompact;
  std::string firstDxf;
  const DrawingReader fromBinary{false,
                                 [&](AcDbDatabase* d) { return plat::readBinaryDrawing(d, bytes, L"saved.krvdwg"); }};
  const DrawingReader fromCompact{
      false, [&](AcDbDatabase* d) { return plat::readBinaryDrawing(d, compact, L"saved.krvdwg"); }};
  if (!reopen(fromBinary,
              Saves{&first, compared ? &firstDxf : nullptr, audit ? "its binary copy" : nullptr, nullptr, &reopenedProxies}) ||
      !reopen(fromCompact, Saves{&firstCompact, nullptr}))
    brokenRule("its binary save does not open", lastIoErrorText());
  // In a binary copy all of it: the format lists each class a proxy names,
  // as the file gave it.
  checkProxiesKept(proxies, reopenedProxies, false, "its binary save keeps the class and the record of every proxy");
  if (firstCompact != first) {
    keepSaves(first, firstCompact);
    brokenRule("its binary saves of the two format versions open to drawings that save otherwise", "");
  }

  // Twice: the second save is the first's.
  std::vector<std::uint8_t> second;
  std::string secondDxf, secondPicture;
  const DrawingReader fromFirst{false,
                                [&](AcDbDatabase* d) { return plat::readBinaryDrawing(d, first, L"again.krvdwg"); }};
  if (!reopen(fromFirst, Saves{&second, compared ? &secondDxf : nullptr, nullptr, graphics ? &secondPicture : nullptr}))
    brokenRule("its binary save, opened and saved again, does not open", lastIoErrorText());
  if (second != first) {
    keepSaves(first, second);
    brokenRule("its binary save opens to a drawing that saves otherwise", "");
  }

  // The DXF copy of the drawing the binary format left reads to the
  // records the binary copy reads to.
  if (!compared)
    return;
  std::string fromDxfCopy, dxfCopyPicture;
  const DrawingReader fromFirstDxf{true,
                                   [&](AcDbDatabase* d) { return plat::readDxf(d, firstDxf, L"copy.dxf"); }};
  if (!reopen(fromFirstDxf, Saves{nullptr, &fromDxfCopy, nullptr, graphics ? &dxfCopyPicture : nullptr}))
    brokenRule("the DXF copy of its binary save does not open", lastIoErrorText());
  compareRecords(fromDxfCopy, secondDxf, *compared,
                 "the DXF copy of its binary save reads to other records than the binary copy");
  if (!leftOut)
    return;
  compareRecords(fromDxfCopy, secondDxf, recordKinds({&fromDxfCopy, &secondDxf}, *leftOut),
                 graphics ? "the DXF copy of its binary save reads to other records or graphics than the binary copy"
                          : "the DXF copy of its binary save reads to other records of the host's or the modules' "
                            "classes than the binary copy",
                 graphics, true);
  if (graphics && !holdsGraphicsByReader(secondDxf) && movedByReader(fromDxfCopy, secondDxf).empty() &&
      dxfCopyPicture != secondPicture)
    brokenRule("the DXF copy of its binary save draws otherwise than the binary copy",
               pictureDifference(dxfCopyPicture, secondPicture));
}
