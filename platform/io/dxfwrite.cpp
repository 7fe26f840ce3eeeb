#include "ioheader.h"
#include "ioimpl.h"
#include "outbuffer.h"

#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbproxygraphics.h"
#include "db/dbobjiter.h"
#include "db/dbsymtb.h"
#include "filer/dxfcount.h"
#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"
#include "rx/acutmem.h"
#include "win/codepage.h"
#include "win/filereplace.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Writing ASCII DXF: the framing of sections, tables, blocks and records;
// every object writes its own fields. The text is made as it is written,
// through a buffer: the sections after the header (blocks, entities,
// objects) first, to a scratch file, as the header, the classes and the
// tables before them depend on what they hold; then the front, and the
// sections after it copied behind.

namespace plat::io {

// DXF names of the types every DXF reader knows without a CLASS entry.
bool isBuiltInDxfName(const std::wstring& name)
{
  static const std::set<std::wstring> names = {
      L"LINE",   L"ARC",      L"CIRCLE", L"SPLINE",     L"RAY",      L"XLINE",    L"ELLIPSE",      L"POLYLINE",
      L"VERTEX", L"SEQEND",   L"LWPOLYLINE", L"TEXT",   L"ATTRIB",   L"ATTDEF",   L"MTEXT",        L"POINT",
      L"3DFACE", L"SOLID",    L"TRACE",  L"INSERT",     L"VIEWPORT", L"HATCH",    L"REGION",       L"3DSOLID",
      L"BODY",   L"DIMENSION", L"LEADER", L"TOLERANCE", L"MLINE",    L"SHAPE",    L"DICTIONARY",   L"XRECORD",
      L"TABLE",  L"BLOCK_RECORD", L"LAYER", L"LTYPE",   L"STYLE",    L"UCS",      L"DIMSTYLE",     L"VPORT",
      L"APPID",  L"VIEW",     L"BLOCK",  L"ENDBLK",     L"GROUP",    L"MLINESTYLE", L"ACAD_PROXY_ENTITY",
      L"ACAD_PROXY_OBJECT"};
  return names.count(name) != 0;
}

// Control characters and the caret itself in the caret notation of DXF
// text ("^J" for a line feed, "^ " for a caret).
std::string dxfEscape(const std::string& text)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20) {
      out += '^';
      out += static_cast<char>(u + 0x40);
    } else if (c == '^') {
      out += "^ ";
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// The lines of the codes up to 999: right-aligned in three places, and
// the line end.
struct CodeLines {
  static constexpr int kCodes = 1000;
  constexpr CodeLines() : lines()
  {
    for (int code = 0; code < kCodes; ++code) {
      char* line = lines + 4 * code;
      line[0] = code >= 100 ? static_cast<char>('0' + code / 100) : ' ';
      line[1] = code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ';
      line[2] = static_cast<char>('0' + code % 10);
      line[3] = '\n';
    }
  }
  char lines[4 * kCodes];
};
constexpr CodeLines kCodeLines;

// The group code's line: right-aligned in three places.
void putCode(OutBuffer& out, int code)
{
  if (code >= 0 && code < CodeLines::kCodes) {
    char* p = out.room(4);
    std::memcpy(p, kCodeLines.lines + 4 * code, 4);
    out.done(p + 4);
    return;
  }
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
  const std::size_t n = static_cast<std::size_t>(end - digits);
  char* p = out.room(n + 4);
  for (std::size_t i = n; i < 3; ++i)
    *p++ = ' ';
  std::memcpy(p, digits, n);
  p += n;
  *p++ = '\n';
  out.done(p);
}

// Text as UTF-8 in the caret notation (see dxfEscape), and its line end.
void putTextLine(OutBuffer& out, const wchar_t* text, std::size_t length)
{
  constexpr std::size_t kPiece = 1024;
  while (true) {
    const std::size_t n = std::min(length, kPiece);
    char* p = out.room(4 * kPiece + 1);
    for (std::size_t i = 0; i < n; ++i) {
      auto u = static_cast<char32_t>(text[i]);
      if (u < 0x80) {
        if (u < 0x20) {
          *p++ = '^';
          *p++ = static_cast<char>(u + 0x40);
        } else if (u == '^') {
          *p++ = '^';
          *p++ = ' ';
        } else {
          *p++ = static_cast<char>(u);
        }
        continue;
      }
      if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        u = 0xFFFD;
      if (u < 0x800) {
        *p++ = static_cast<char>(0xC0 | (u >> 6));
      } else if (u < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (u >> 12));
        *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      } else {
        *p++ = static_cast<char>(0xF0 | (u >> 18));
        *p++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      }
      *p++ = static_cast<char>(0x80 | (u & 0x3F));
    }
    text += n;
    length -= n;
    if (length == 0) {
      *p++ = '\n';
      out.done(p);
      return;
    }
    out.done(p);
  }
}

void putText(OutBuffer& out, int code, const wchar_t* text, std::size_t length)
{
  putCode(out, code);
  putTextLine(out, text, length);
}

void putHandle(OutBuffer& out, int code, std::uint64_t h)
{
  putCode(out, code);
  char* p = out.room(20);
  char* const start = p;
  p = std::to_chars(p, p + 16, h, 16).ptr;
  for (char* c = start; c < p; ++c)
    if (*c >= 'a')
      *c = static_cast<char>(*c - 'a' + 'A');
  *p++ = '\n';
  out.done(p);
}

void putReal(OutBuffer& out, int code, double v)
{
  putCode(out, code);
  char* p = dxfRealChars(out.room(40), v);
  *p++ = '\n';
  out.done(p);
}

void putInteger(OutBuffer& out, int code, std::int64_t v)
{
  putCode(out, code);
  char* p = out.room(24);
  p = std::to_chars(p, p + 22, v).ptr;
  *p++ = '\n';
  out.done(p);
}

// The two hex digits of each byte value.
struct HexPairs {
  HexPairs()
  {
    static const char digits[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
      pairs[2 * b] = digits[b >> 4];
      pairs[2 * b + 1] = digits[b & 0xF];
    }
  }
  char pairs[512];
};

// Out of line: kept out of the writing of the other groups.
[[gnu::noinline]] void putHex(OutBuffer& out, int code, const std::uint8_t* bytes, std::size_t size)
{
  static const HexPairs hex;
  putCode(out, code);
  constexpr std::size_t kPiece = 2048;
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(kPiece, size - at);
    // The digits, and the line end after the last piece.
    char* const start = out.room(2 * kPiece + 1);
    char* p = start;
    const std::uint8_t* from = bytes + at;
    std::size_t i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: each nibble n becomes '0' + n, and 7 more
    // past '9', the high one first. A piece of sixteen bytes or more ends
    // with its last sixteen, again where they overlap those before.
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i letters = _mm_set1_epi8('A' - '0' - 10);
    auto digitsOf = [&](__m128i v) {
      return _mm_add_epi8(_mm_add_epi8(v, zero), _mm_and_si128(_mm_cmpgt_epi8(v, nine), letters));
    };
    auto sixteen = [&](std::size_t k) {
      const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
      const __m128i high = digitsOf(_mm_and_si128(_mm_srli_epi16(in, 4), nibble));
      const __m128i low = digitsOf(_mm_and_si128(in, nibble));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(start + 2 * k), _mm_unpacklo_epi8(high, low));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(start + 2 * k + 16), _mm_unpackhi_epi8(high, low));
    };
    for (; i + 16 <= n; i += 16)
      sixteen(i);
    if (i < n && n >= 16) {
      sixteen(n - 16);
      i = n;
    }
    p = start + 2 * i;
#endif
    for (; i < n; ++i, p += 2)
      std::memcpy(p, hex.pairs + 2 * from[i], 2);
    at += n;
    if (at == size)
      *p++ = '\n';
    out.done(p);
  } while (at < size);
}

// A group as the filer holds it: a point gives its x, y (and z) lines under
// code, code+10 (and code+20); see dxfItemLines.
void putItem(OutBuffer& out, const DxfItem& item)
{
  const DxfValue& v = item.value;
  switch (v.type) {
  case DxfValueType::String: putText(out, item.code, v.string.data(), v.string.size()); return;
  case DxfValueType::Point:
    for (int k = 0; k < (v.dimension == 2 ? 2 : 3); ++k)
      putReal(out, item.code + 10 * k, v.coords[k]);
    return;
  case DxfValueType::Real: putReal(out, item.code, v.coords[0]); return;
  case DxfValueType::Int8:
  case DxfValueType::Int16:
  case DxfValueType::Int32:
  case DxfValueType::Int64:
  case DxfValueType::Bool: putInteger(out, item.code, v.integer); return;
  case DxfValueType::Binary: putHex(out, item.code, v.binary.data(), v.binary.size()); return;
  case DxfValueType::ObjectId: putHandle(out, item.code, plat::dxfFiledHandle(v.id)); return;
  }
}

// The groups of an object held at most before they are written out.
constexpr std::size_t kDrainedGroups = 4096;
const std::wstring kProxyEntityName = L"ACAD_PROXY_ENTITY";
const std::wstring kProxyObjectName = L"ACAD_PROXY_OBJECT";
const std::wstring kNoName;

class Writer {
public:
  explicit Writer(AcDbDatabase* db)
      : m_db(db), m_start(saveStartOf(db)), m_next(m_start.seed.value()), m_free(db),
        m_filer(AcDb::kFileFiler, db)
  {
    // The groups of an object go out a run at a time as the object files
    // them (a failed object fails the whole save).
    m_filer.setDrain(kDrainedGroups, [this](const DxfItem* list, std::size_t count) { objectItems(list, count); });
  }

  // The sections after the header and the end of the file to body; then
  // the header, the classes and the tables, which go before them, to front.
  bool run(OutBuffer& body, std::string& front);
  // What the save tells beside a result that holds: the first coordinate
  // written that is not finite, or nothing. A reading keeps none such but
  // as its text in a record kept as read: it was made in this session.
  const std::wstring& notFinite() const { return m_notFinite; }

private:
  // The object being written: its start (kind, table type, handle) and
  // the binary record it carries, if any, with its class, which go before
  // its extended data.
  struct ObjectStart {
    const std::wstring* name = nullptr;
    const wchar_t* tableType = nullptr;
    int handleCode = 5;
    std::uint64_t handle = 0;
    bool paperSpace = false;
    bool started = false;
    bool section = false;  // a binary record, or the class alone, is still to come
    const std::vector<std::uint8_t>* record = nullptr;
    const std::wstring* recordClass = nullptr;
  };
  // Writes the object's kind, table type and handle, once.
  void startObject()
  {
    if (m_object.started)
      return;
    m_object.started = true;
    text(0, *m_object.name);
    if (m_object.tableType != nullptr)
      text(2, m_object.tableType);
    handle(m_object.handleCode, m_object.handle);
  }

  // What a loaded class gives each of its objects, found once.
  struct ClassFacts {
    ClassEntry entry;
    bool builtIn = false;  // its DXF name is one every reader knows
    std::size_t index = static_cast<std::size_t>(-1);  // in m_classes, once listed
    std::size_t objects = 0;                           // written under its own DXF name
  };

  void group(int code, std::string_view value)
  {
    putCode(*m_out, code);
    m_out->put(value);
    m_out->put('\n');
  }
  void text(int code, const std::wstring& value) { putText(*m_out, code, value.data(), value.size()); }
  void text(int code, const wchar_t* value) { putText(*m_out, code, value, std::wcslen(value)); }
  void handle(int code, std::uint64_t h) { putHandle(*m_out, code, h); }
  void real(int code, double v) { putReal(*m_out, code, v); }
  void integer(int code, std::int64_t v) { putInteger(*m_out, code, v); }
  void point(int code, double x, double y, double z)
  {
    real(code, x);
    real(code + 10, y);
    real(code + 20, z);
  }
  // A handle for a record the drawing holds none for: the next above the
  // seed, or, once those reach the limit the readers keep to, the lowest no
  // object, link or kept framing record has (freeHandle).
  std::uint64_t synthetic() { return m_next < plat::kHandleLimit ? m_next++ : freeHandle(); }
  std::uint64_t freeHandle();
  // A handle kept from the file read, else a new one.
  std::uint64_t keptOr(const AcDbHandle& kept) { return kept.isNull() ? synthetic() : kept.value(); }
  // A table the database does not keep, made for other readers: its handle.
  std::uint64_t madeTable(const wchar_t* name, std::size_t records);
  // Adds the records made for the table written (m_recordsMade) to the
  // count among its groups, once.
  void countRecordsMade(std::vector<DxfItem>& items);
  bool appIds();

  // Writes groups; after the AcDbEntity marker a paper-space entity's 67,
  // once (paperSpace is cleared when it is written).
  void items(const DxfItem* items, std::size_t count, bool& paperSpace);
  // Writes the next groups of the object being written, after its start;
  // its binary record before the first group of its extended data.
  void objectItems(const DxfItem* list, std::size_t count);
  // The binary record's groups, once.
  void binaryRecord();
  // The class entry of an object: of its class, found once for each, or a
  // proxy's own.
  ClassFacts& factsOf(const AcDbObject* object);
  // The class of each DXF name the records have, found once (before the
  // first proxy is written, with no object open).
  void findClassesOfNames();
  // Whether the drawing holds records of another class than entry's under
  // its DXF name.
  bool sharedDxfName(const ClassEntry& entry) const;
  void markWritten(const AcDbObjectId& id);
  bool written(const AcDbObjectId& id) const;
  // tableType: the type a TABLE names before its handle.
  bool writeObject(AcDbObjectId id, const std::wstring& name, int handleCode, bool paperSpace = false,
                   const wchar_t* tableType = nullptr);
  bool writeEntity(AcDbObjectId id, bool paperSpace);
  // The SEQEND that ends the parts of owner.
  void sequenceEnd(AcDbObjectId owner, bool paperSpace);
  void header(std::string& front);
  // Lists, for each DXF name loaded classes share, the class of the most
  // records.
  void listClassOfMostRecords();
  void classes();
  bool tables();
  bool blocks();
  bool entities();
  bool objects();
  void ownedEntities();

  AcDbDatabase* m_db;
  SaveStart m_start;  // the drawing when the save began
  std::uint64_t m_next;
  plat::FreeHandles m_free;  // freeHandle's
  OutBuffer* m_out = nullptr;
  std::vector<std::string> m_tables;  // TABLES, made before the front
  plat::MemoryDxfFiler m_filer;       // the groups of one object after another
  ObjectStart m_object;
  // The first coordinate written that is not finite, as the save tells it.
  std::wstring m_notFinite;
  std::vector<AcDbObjectId> m_all;
  // The objects written, by handle: a bit for each handle up to the
  // highest where handles are dense (as drawings have them), else a set.
  std::vector<bool> m_written;
  std::unordered_set<std::uint64_t> m_writtenSparse;
  bool m_dense = true;
  std::unordered_map<const AcRxClass*, ClassFacts> m_entries;
  ClassFacts m_proxyFacts;
  // The class of each DXF name the records have, and whether they have
  // several; found where the drawing has a proxy.
  struct NamedClass {
    std::wstring className;
    bool several = false;
  };
  std::map<std::wstring, NamedClass> m_classOfName;
  bool m_namesFound = false;

  std::map<AcDbObjectId, std::vector<AcDbObjectId>> m_subEntities;  // entities owned by an entity
  std::set<AcDbObjectId> m_subEntityIds;
  std::vector<ClassEntry> m_classes;
  std::map<std::wstring, std::size_t> m_classIndex;
  std::set<std::wstring> m_appNames;
  // The records the writer makes for the table being written, which its
  // count tells beside its own.
  std::size_t m_recordsMade = 0;
  std::vector<std::pair<AcDbObjectId, bool>> m_blockEntities;  // BLOCKS: written inside blocks
  // The last entity written, where it is a POLYLINE without parts (and
  // whether it stands in paper space): a reader takes the vertices and
  // attributes right after a POLYLINE up to a SEQEND for its own, so one
  // of another owner after it is written after a SEQEND.
  AcDbObjectId m_partless;
  bool m_partlessPaper = false;
  bool m_wrotePolyline = false;
};

void Writer::items(const DxfItem* list, std::size_t count, bool& paperSpace)
{
  for (std::size_t i = 0; i < count; ++i) {
    const DxfItem& item = list[i];
    putItem(*m_out, item);
    if (item.value.type == DxfValueType::Point && m_notFinite.empty() &&
        !(std::isfinite(item.value.coords[0]) && std::isfinite(item.value.coords[1]) &&
          std::isfinite(item.value.coords[2])))
      m_notFinite = L"object " + hexOf(m_object.handle) + L": group " + std::to_wstring(item.code) +
                    L" holds a coordinate that is not finite, made in this session (a reading refuses it), saved as it is (\"nan\" or \"inf\")";
    if (paperSpace && item.code == AcDb::kDxfSubclass && item.value.type == DxfValueType::String &&
        item.value.string == L"AcDbEntity") {
      group(67, "1");
      paperSpace = false;
    }
  }
}

void Writer::objectItems(const DxfItem* list, std::size_t count)
{
  startObject();
  // A table the writer makes records for counts them too, in the first of
  // its groups written.
  std::vector<DxfItem> counted;
  if (m_recordsMade != 0 && m_object.tableType != nullptr) {
    counted.assign(list, list + count);
    countRecordsMade(counted);
    list = counted.data();
  }
  // A paper-space entity kept whole as read holds no AcDbEntity marker to
  // put its 67 after: it follows the owner group (outside the braces of a
  // list), as in a record without the marker, else stands first.
  if (m_object.paperSpace && std::none_of(list, list + count, [](const DxfItem& item) {
        return item.code == AcDb::kDxfSubclass && item.value.type == DxfValueType::String &&
               item.value.string == L"AcDbEntity";
      })) {
    const std::size_t ownerAt = plat::db::ownerGroupAt(list, count);
    const std::size_t owner = ownerAt < count ? ownerAt + 1 : 0;
    bool none = false;
    items(list, owner, none);
    group(67, "1");
    m_object.paperSpace = false;
    list += owner;
    count -= owner;
  }
  std::size_t before = count;
  if (m_object.section)
    before = static_cast<std::size_t>(
        std::find_if(list, list + count, [](const DxfItem& item) { return item.code == AcDb::kDxfRegAppName; }) -
        list);
  items(list, before, m_object.paperSpace);
  if (before < count) {
    binaryRecord();
    items(list + before, count - before, m_object.paperSpace);
  }
}

void Writer::binaryRecord()
{
  m_object.section = false;
  text(AcDb::kDxfSubclass, kBinaryRecordMarker);
  // The class: a DXF name may stand for several (POLYLINE, VERTEX).
  text(1, *m_object.recordClass);
  if (m_object.record == nullptr)
    return;
  const std::vector<std::uint8_t>& record = *m_object.record;
  m_object.record = nullptr;
  integer(90, static_cast<std::int64_t>(record.size()));
  for (std::size_t i = 0; i < record.size(); i += 127)
    putHex(*m_out, 310, record.data() + i, std::min<std::size_t>(127, record.size() - i));
}

Writer::ClassFacts& Writer::factsOf(const AcDbObject* object)
{
  if (AcDbProxyEntity::cast(object) != nullptr || AcDbProxyObject::cast(object) != nullptr) {
    m_proxyFacts = ClassFacts{classEntryOf(object)};
    return m_proxyFacts;
  }
  const AcRxClass* cls = object->isA();
  auto found = m_entries.find(cls);
  if (found == m_entries.end()) {
    ClassFacts facts{classEntryOf(object)};
    facts.builtIn = !facts.entry.dxfName.empty() && isBuiltInDxfName(facts.entry.dxfName);
    found = m_entries.emplace(cls, std::move(facts)).first;
  }
  return found->second;
}

void Writer::findClassesOfNames()
{
  if (m_namesFound)
    return;
  m_namesFound = true;
  const auto note = [this](const std::wstring& dxfName, const std::wstring& className) {
    const auto [at, added] = m_classOfName.emplace(dxfName, NamedClass{className, false});
    at->second.several = at->second.several || (!added && at->second.className != className);
  };
  std::unordered_set<const AcRxClass*> seen;
  for (const AcDbObjectId& id : m_all) {
    const AcRxClass* cls = id.objectClass();
    if (cls == nullptr || id.isErased())
      continue;
    if (cls != AcDbProxyEntity::desc() && cls != AcDbProxyObject::desc()) {
      if (seen.insert(cls).second)
        note(dxfNameOf(cls), cls->name());
      continue;
    }
    AcDbObject* proxy = nullptr;
    if (acdbOpenObject(proxy, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const ClassEntry entry = classEntryOf(proxy);
    proxy->close();
    note(entry.dxfName, entry.className);
  }
}

bool Writer::sharedDxfName(const ClassEntry& entry) const
{
  const auto found = m_classOfName.find(entry.dxfName);
  return found != m_classOfName.end() && found->second.several;
}

bool Writer::written(const AcDbObjectId& id) const
{
  const std::uint64_t h = id.handle().value();
  if (m_dense)
    return h < m_written.size() && m_written[h];
  return m_writtenSparse.count(h) != 0;
}

void Writer::markWritten(const AcDbObjectId& id)
{
  const std::uint64_t h = id.handle().value();
  if (m_dense && h < m_written.size())
    m_written[h] = true;
  else if (!m_dense)
    m_writtenSparse.insert(h);
}

bool Writer::writeObject(AcDbObjectId id, const std::wstring& fallbackName, int handleCode, bool paperSpace,
                         const wchar_t* tableType)
{
  // A proxy's record is read as the class the CLASSES section lists for
  // its DXF name, which is one class for each: where the drawing gives
  // that name another class too, the proxy names its own in its record.
  const AcRxClass* cls = id.objectClass();
  const bool proxy = cls == AcDbProxyEntity::desc() || cls == AcDbProxyObject::desc();
  if (proxy)
    findClassesOfNames();
  AcDbObject* object = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead);
  if (es != Acad::eOk) {
    fail(es, L"", L"object " + hexOf(id.handle().value()) + L" cannot be read for saving: " + acadErrorStatusText(es));
    return false;
  }
  plat::MemoryDxfFiler& filer = m_filer;
  filer.restartWriting();
  filer.resetFilerStatus();
  ClassFacts& facts = factsOf(object);
  const ClassEntry& entry = facts.entry;
  std::vector<std::uint8_t> record;
  const bool naming = proxy && !entry.dxfName.empty() && sharedDxfName(entry);
  const bool binary = binaryRecordOf(object, m_db, record, naming);
  // A proxy whose DXF groups hold its fields names its class alone.
  const bool classOnly = naming && !binary;
  const std::wstring& name = !fallbackName.empty()     ? fallbackName
                             : !entry.dxfName.empty() ? entry.dxfName
                             : entry.entity           ? kProxyEntityName
                                                      : kProxyObjectName;
  m_object.name = &name;
  m_object.tableType = tableType;
  m_object.handleCode = handleCode;
  m_object.handle = id.handle().value();
  m_object.paperSpace = paperSpace;
  m_object.started = false;
  m_object.section = binary || classOnly;
  m_object.record = binary ? &record : nullptr;
  m_object.recordClass = &entry.className;
  std::wstring thrown;
  es = callFiling([&] { return object->dxfOut(&filer); }, thrown);
  if (es == Acad::eOk)
    es = filer.filerStatus();
  if (resbuf* xdata = object->xData()) {
    for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext)
      if (rb->restype == AcDb::kDxfRegAppName && rb->resval.rstring != nullptr)
        m_appNames.insert(rb->resval.rstring);
    acutRelRb(xdata);
  }
  object->close();
  if (es != Acad::eOk) {
    const std::wstring said = filer.errorMessage();
    fail(es, L"", L"object " + hexOf(id.handle().value()) + L" (" + entry.className + L") could not be written: " +
                      (!thrown.empty() ? thrown : !said.empty() ? said : std::wstring(acadErrorStatusText(es))));
    return false;
  }
  // A loaded class under its own DXF name is listed once and counted on.
  const bool ownName = &name == &entry.dxfName && &facts != &m_proxyFacts;
  if (ownName && facts.index != static_cast<std::size_t>(-1)) {
    ++m_classes[facts.index].instances;
  } else if (!entry.className.empty() && !(ownName ? facts.builtIn : isBuiltInDxfName(name))) {
    auto found = m_classIndex.find(name);
    if (found == m_classIndex.end()) {
      found = m_classIndex.emplace(name, m_classes.size()).first;
      m_classes.push_back(entry);
      m_classes.back().dxfName = name;
      m_classes.back().instances = 0;
    } else if (ownName && m_classes[found->second].className != entry.className) {
      // Every record of a DXF name is read as the class listed for it: a
      // loaded class under its own name is listed, not a proxy's class met
      // before it (a proxy of another class names it in its record).
      ClassEntry& listed = m_classes[found->second];
      const int instances = listed.instances;
      listed = entry;
      listed.dxfName = name;
      listed.instances = instances;
    }
    ++m_classes[found->second].instances;
    if (ownName)
      facts.index = found->second;
  }
  if (ownName)
    ++facts.objects;
  if (!m_partless.isNull()) {
    if (name == L"VERTEX" || name == L"ATTRIB")
      sequenceEnd(m_partless, m_partlessPaper);
    m_partless.setNull();
  }
  m_wrotePolyline = name == L"POLYLINE";
  objectItems(filer.items().data(), filer.count());
  if (m_object.section)
    binaryRecord();
  markWritten(id);
  return true;
}

bool Writer::writeEntity(AcDbObjectId id, bool paperSpace)
{
  // Depth first without recursion: chains of owned entities may be long.
  struct Frame {
    AcDbObjectId id;
    std::size_t next;
  };
  if (!writeObject(id, L"", 5, paperSpace))
    return false;
  if (m_wrotePolyline && m_subEntities.count(id) == 0) {
    m_partless = id;
    m_partlessPaper = paperSpace;
  }
  std::vector<Frame> stack{{id, 0}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    const auto subs = m_subEntities.find(top.id);
    if (subs != m_subEntities.end() && top.next < subs->second.size()) {
      const AcDbObjectId sub = subs->second[top.next++];
      if (!writeObject(sub, L"", 5, paperSpace))
        return false;
      stack.push_back({sub, 0});
      continue;
    }
    if (subs != m_subEntities.end())
      sequenceEnd(top.id, paperSpace);
    stack.pop_back();
  }
  return true;
}

void Writer::sequenceEnd(AcDbObjectId owner, bool paperSpace)
{
  text(0, L"SEQEND");
  handle(5, keptOr(plat::sequenceEndHandle(owner)));
  handle(330, owner.handle().value());
  text(100, L"AcDbEntity");
  if (paperSpace)
    group(67, "1");
  text(8, L"0");
}

void Writer::header(std::string& front)
{
  // Written last (the handle seed counts the handles the framing used) and
  // put in front.
  OutBuffer out(&front);
  m_out = &out;
  const HeaderValues h = captureHeader(m_db);
  text(0, L"SECTION");
  text(2, L"HEADER");
  text(9, L"$ACADVER");
  text(1, L"AC1027");
  text(9, L"$DWGCODEPAGE");
  text(3, L"ANSI_1252");
  text(9, L"$HANDSEED");
  handle(5, m_next);
  auto int16 = [this](const wchar_t* name, int code, Adesk::Int16 v) {
    text(9, name);
    group(code, std::to_string(v));
  };
  int16(L"$INSUNITS", 70, *h.insunits);
  int16(L"$LUNITS", 70, *h.lunits);
  int16(L"$LUPREC", 70, *h.luprec);
  int16(L"$AUNITS", 70, *h.aunits);
  int16(L"$AUPREC", 70, *h.auprec);
  int16(L"$MEASUREMENT", 70, *h.measurement);
  int16(L"$TILEMODE", 70, *h.tilemode ? 1 : 0);
  int16(L"$CELWEIGHT", 370, *h.celweight);
  int16(L"$PROXYGRAPHICS", 70, *h.proxygraphics);
  auto name = [this](const wchar_t* var, int code, const std::optional<std::wstring>& value) {
    if (value && !value->empty()) {
      text(9, var);
      text(code, *value);
    }
  };
  name(L"$CLAYER", 8, h.clayerName);
  name(L"$CELTYPE", 6, h.celtypeName);
  name(L"$TEXTSTYLE", 7, h.textstyleName);
  name(L"$DIMSTYLE", 2, h.dimstyleName);
  name(L"$CANNOSCALE", 2, h.cannoscale);
  if (!h.cmaterial->isNull()) {
    text(9, L"$CMATERIAL");
    handle(347, h.cmaterial->handle().value());
  }
  text(9, L"$CECOLOR");
  group(62, std::to_string(h.cecolor->colorIndex()));
  if (h.cecolor->isByColor())
    group(420, std::to_string((h.cecolor->red() << 16) | (h.cecolor->green() << 8) | h.cecolor->blue()));
  text(9, L"$CELTSCALE");
  real(40, *h.celtscale);
  text(9, L"$LTSCALE");
  real(40, *h.ltscale);
  text(9, L"$UCSORG");
  point(10, h.ucsorg->x, h.ucsorg->y, h.ucsorg->z);
  text(9, L"$UCSXDIR");
  point(10, h.ucsxdir->x, h.ucsxdir->y, h.ucsxdir->z);
  text(9, L"$UCSYDIR");
  point(10, h.ucsydir->x, h.ucsydir->y, h.ucsydir->z);
  text(0, L"ENDSEC");
  classes();
  text(0, L"SECTION");
  text(2, L"TABLES");
  for (const std::string& table : m_tables)
    out.put(table);
  text(0, L"ENDSEC");
  out.flush();
  m_out = nullptr;
}

void Writer::listClassOfMostRecords()
{
  // Where loaded classes share a DXF name, every record of it that names
  // no class is read as the one listed: the class of the most records (on
  // a tie the one listed as they were written, then the first by name),
  // so that the records a reading gives that class keep it at the next
  // save, whatever order they are written in then.
  std::vector<const ClassFacts*> best(m_classes.size(), nullptr);
  for (const auto& held : m_entries) {
    const ClassFacts& facts = held.second;
    if (facts.index >= m_classes.size())
      continue;
    const ClassFacts*& chosen = best[facts.index];
    const std::wstring& listed = m_classes[facts.index].className;
    if (chosen == nullptr || facts.objects > chosen->objects ||
        (facts.objects == chosen->objects && chosen->entry.className != listed &&
         (facts.entry.className == listed || facts.entry.className < chosen->entry.className)))
      chosen = &facts;
  }
  for (std::size_t i = 0; i < m_classes.size(); ++i) {
    if (best[i] == nullptr || best[i]->entry.className == m_classes[i].className)
      continue;
    ClassEntry& listed = m_classes[i];
    const int instances = listed.instances;
    const std::wstring name = listed.dxfName;
    listed = best[i]->entry;
    listed.dxfName = name;
    listed.instances = instances;
  }
}

void Writer::classes()
{
  listClassOfMostRecords();
  text(0, L"SECTION");
  text(2, L"CLASSES");
  for (const ClassEntry& c : m_classes) {
    text(0, L"CLASS");
    text(1, c.dxfName);
    text(2, c.className);
    text(3, c.appName);
    integer(90, c.proxyFlags);
    integer(91, c.instances);
    group(280, c.wasProxy ? "1" : "0");
    group(281, c.entity ? "1" : "0");
  }
  text(0, L"ENDSEC");
}

void Writer::countRecordsMade(std::vector<DxfItem>& items)
{
  // The count follows the table's marker.
  for (std::size_t i = 1; i < items.size(); ++i) {
    const DxfItem& marker = items[i - 1];
    if (items[i].code == AcDb::kDxfInt16 && marker.code == AcDb::kDxfSubclass &&
        marker.value.string == L"AcDbSymbolTable") {
      std::int64_t& count = items[i].value.integer;
      count = std::min<std::int64_t>(count + static_cast<std::int64_t>(m_recordsMade), plat::kLargestInt16Count);
      m_recordsMade = 0;
      return;
    }
  }
}

std::uint64_t Writer::freeHandle()
{
  const AcDbHandle free = m_free.next();
  // None left: a drawing holds far fewer objects than handles.
  return free.isNull() ? m_next++ : free.value();
}

std::uint64_t Writer::madeTable(const wchar_t* name, std::size_t records)
{
  const std::uint64_t tableHandle = synthetic();
  text(0, L"TABLE");
  text(2, name);
  handle(5, tableHandle);
  handle(330, 0);
  text(100, L"AcDbSymbolTable");
  integer(70, plat::int16Count(records));  // as the tables count
  return tableHandle;
}

bool Writer::appIds()
{
  // Every application the extended data names is registered: those the
  // table lacks (or all, without a table) get records made for the file.
  std::set<std::wstring> apps = m_appNames;
  apps.insert(L"ACAD");
  const AcDbObjectId tableId = m_db->regAppTableId();
  std::vector<AcDbObjectId> records;
  std::uint64_t tableHandle = 0;
  if (tableId.isNull()) {
    tableHandle = madeTable(L"APPID", apps.size());
  } else {
    AcDbRegAppTable* table = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(table, tableId, AcDb::kForRead);
    if (es != Acad::eOk) {
      fail(es, L"", std::wstring(L"the APPID table cannot be read for saving: ") + acadErrorStatusText(es));
      return false;
    }
    records = table->recordIds();
    for (auto app = apps.begin(); app != apps.end();)
      app = table->has(app->c_str()) ? apps.erase(app) : std::next(app);
    table->close();
    tableHandle = tableId.handle().value();
    m_recordsMade = apps.size();
    const bool tableWritten = writeObject(tableId, L"TABLE", 5, false, L"APPID");
    m_recordsMade = 0;
    if (!tableWritten)
      return false;
    for (const AcDbObjectId& record : records)
      if (!record.isErased() && !writeObject(record, L"APPID", 5))
        return false;
  }
  for (const std::wstring& app : apps) {
    text(0, L"APPID");
    handle(5, synthetic());
    handle(330, tableHandle);
    text(100, L"AcDbSymbolTableRecord");
    text(100, L"AcDbRegAppTableRecord");
    text(2, app);
    group(70, "0");
  }
  text(0, L"ENDTAB");
  return true;
}

bool Writer::tables()
{
  // Written after the other sections, so that the APPID table registers
  // every application their extended data names; each table is written on
  // its own, APPID last, and they are put together in their order.
  struct Kind {
    const wchar_t* name;
    AcDbObjectId table;
  };
  const Kind kinds[] = {
      {L"VPORT", m_db->viewportTableId()}, {L"LTYPE", m_db->linetypeTableId()}, {L"LAYER", m_db->layerTableId()},
      {L"STYLE", m_db->textStyleTableId()}, {L"VIEW", m_db->viewTableId()},     {L"UCS", m_db->UCSTableId()},
      {L"APPID", m_db->regAppTableId()},    {L"DIMSTYLE", m_db->dimStyleTableId()}, {L"BLOCK_RECORD", m_db->blockTableId()}};
  OutBuffer* const body = m_out;
  std::vector<std::string> written(std::size(kinds));
  std::size_t appIdAt = 0;
  for (std::size_t k = 0; k < std::size(kinds); ++k) {
    const Kind& kind = kinds[k];
    if (std::wstring(kind.name) == L"APPID") {
      appIdAt = k;
      continue;
    }
    OutBuffer table(&written[k]);
    m_out = &table;
    if (kind.table.isNull()) {
      // A table the database does not keep (VIEW of a new drawing): empty.
      madeTable(kind.name, 0);
      text(0, L"ENDTAB");
    } else {
      AcDbSymbolTable* table = nullptr;
      const Acad::ErrorStatus es = acdbOpenObject(table, kind.table, AcDb::kForRead);
      if (es != Acad::eOk) {
        fail(es, L"", std::wstring(L"the ") + kind.name + L" table cannot be read for saving: " + acadErrorStatusText(es));
        return false;
      }
      std::vector<AcDbObjectId> records = table->recordIds();
      table->close();
      if (!writeObject(kind.table, L"TABLE", 5, false, kind.name))
        return false;
      const bool dimstyle = std::wstring(kind.name) == L"DIMSTYLE";
      for (const AcDbObjectId& record : records)
        if (!record.isErased() && !writeObject(record, kind.name, dimstyle ? 105 : 5))
          return false;
      text(0, L"ENDTAB");
    }
    table.flush();
  }
  OutBuffer appIdTable(&written[appIdAt]);
  m_out = &appIdTable;
  if (!appIds())
    return false;
  appIdTable.flush();
  m_out = body;
  m_tables = std::move(written);
  return true;
}

bool Writer::blocks()
{
  text(0, L"SECTION");
  text(2, L"BLOCKS");
  AcDbBlockTable* table = nullptr;
  if (acdbOpenObject(table, m_db->blockTableId(), AcDb::kForRead) != Acad::eOk) {
    fail(Acad::eInvalidInput, L"", L"the block table cannot be read for saving");
    return false;
  }
  std::vector<AcDbObjectId> records = table->recordIds();
  table->close();
  for (const AcDbObjectId& id : records) {
    if (id.isErased())
      continue;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForRead) != Acad::eOk) {
      fail(Acad::eInvalidInput, L"", L"block " + hexOf(id.handle().value()) + L" cannot be read for saving");
      return false;
    }
    const std::wstring name = block->getName();
    const bool model = id == m_db->modelSpaceId();
    const bool paper = name.size() >= 12 && (name.compare(0, 12, L"*Paper_Space") == 0 || name.compare(0, 12, L"*PAPER_SPACE") == 0);
    const AcGePoint3d origin = block->origin();
    const ACHAR* path = nullptr;
    const ACHAR* comments = nullptr;
    block->pathName(path);
    block->comments(comments);
    int flags = block->isAnonymous() ? 1 : 0;
    if (block->hasAttributeDefinitions())
      flags |= 2;
    if (block->isFromExternalReference())
      flags |= 4;
    const std::vector<AcDbObjectId> entities = block->entityIds();
    block->close();
    const bool activePaper = id == m_db->paperSpaceId();
    AcDbHandle beginHandle, endHandle;
    plat::blockFramingHandles(id, beginHandle, endHandle);
    text(0, L"BLOCK");
    handle(5, keptOr(beginHandle));
    handle(330, id.handle().value());
    text(100, L"AcDbEntity");
    if (paper)
      group(67, "1");
    text(8, L"0");
    text(100, L"AcDbBlockBegin");
    text(2, name);
    integer(70, flags);
    point(10, origin.x, origin.y, origin.z);
    text(3, name);
    text(1, path != nullptr ? path : L"");
    if (comments != nullptr && *comments != 0)
      text(4, comments);
    if (!model && !activePaper)
      for (const AcDbObjectId& entity : entities)
        if (!entity.isErased() && !writeEntity(entity, paper))
          return false;
    text(0, L"ENDBLK");
    handle(5, keptOr(endHandle));
    handle(330, id.handle().value());
    text(100, L"AcDbEntity");
    if (paper)
      group(67, "1");
    text(8, L"0");
    text(100, L"AcDbBlockEnd");
  }
  text(0, L"ENDSEC");
  return true;
}

bool Writer::entities()
{
  text(0, L"SECTION");
  text(2, L"ENTITIES");
  for (const AcDbObjectId& space : {m_db->modelSpaceId(), m_db->paperSpaceId()}) {
    AcDbBlockTableRecord* block = nullptr;
    if (space.isNull() || acdbOpenObject(block, space, AcDb::kForRead) != Acad::eOk)
      continue;
    const std::vector<AcDbObjectId> list = block->entityIds();
    block->close();
    for (const AcDbObjectId& entity : list)
      if (!entity.isErased() && !writeEntity(entity, space == m_db->paperSpaceId()))
        return false;
  }
  // Entities owned by something else than a block or an entity keep their
  // owner and come last.
  for (const AcDbObjectId& id : m_all) {
    if (written(id) || id.isErased())
      continue;
    AcRxClass* cls = id.objectClass();
    if (cls == nullptr || !cls->isDerivedFrom(AcDbEntity::desc()))
      continue;
    if (m_subEntityIds.count(id) == 0 && !writeEntity(id, false))
      return false;
  }
  m_partless.setNull();
  text(0, L"ENDSEC");
  return true;
}

bool Writer::objects()
{
  text(0, L"SECTION");
  text(2, L"OBJECTS");
  if (!writeObject(m_db->namedObjectsDictionaryId(), L"", 5))
    return false;
  for (const AcDbObjectId& id : m_all) {
    if (written(id) || id.isErased())
      continue;
    AcRxClass* cls = id.objectClass();
    if (cls == nullptr || cls->isDerivedFrom(AcDbEntity::desc()) || cls->isDerivedFrom(AcDbSymbolTable::desc()) ||
        cls->isDerivedFrom(AcDbSymbolTableRecord::desc()))
      continue;
    if (!writeObject(id, L"", 5))
      return false;
  }
  text(0, L"ENDSEC");
  return true;
}

void Writer::ownedEntities()
{
  // Entities owned by entities (vertices, attributes) follow their owner.
  for (const AcDbObjectId& id : m_all) {
    if (id.isErased())
      continue;
    AcRxClass* cls = id.objectClass();
    if (cls == nullptr || !cls->isDerivedFrom(AcDbEntity::desc()))
      continue;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const AcDbObjectId owner = object->ownerId();
    object->close();
    AcRxClass* ownerClass = owner.isNull() ? nullptr : owner.objectClass();
    if (ownerClass != nullptr && ownerClass->isDerivedFrom(AcDbEntity::desc()))
    {
      m_subEntities[owner].push_back(id);
      m_subEntityIds.insert(id);
    }
  }
}

bool Writer::run(OutBuffer& body, std::string& front)
{
  const plat::db::ProxyGraphicsSave graphics(m_db, &m_filer);
  m_all = plat::objectIds(m_db);
  if (!everyClassRegistered(m_all))
    return false;
  std::uint64_t highest = 0;
  for (const AcDbObjectId& id : m_all)
    highest = std::max(highest, id.handle().value());
  m_dense = highest <= 64 * static_cast<std::uint64_t>(m_all.size()) + (1u << 20);
  if (m_dense)
    m_written.assign(static_cast<std::size_t>(highest) + 1, false);
  ownedEntities();
  // Body first: the header and the classes need what it found, the tables
  // the applications of the extended data.
  m_out = &body;
  if (!(blocks() && entities() && objects()))
    return false;
  text(0, L"EOF");
  if (!tables())
    return false;
  m_out = nullptr;
  if (!noObjectsAdded(m_db, m_start))
    return false;
  header(front);
  return true;
}

}  // namespace

Acad::ErrorStatus writeDxfText(AcDbDatabase* db, std::string& text)
{
  return saveOverIfAdded(db, [&] {
    Writer writer(db);
    std::string front, body;
    OutBuffer out(&body);
    if (!writer.run(out, front))
      return callStatus();
    out.flush();
    front += body;
    text.swap(front);
    if (!writer.notFinite().empty())
      warn(writer.notFinite());
    return Acad::eOk;
  });
}

namespace {
Acad::ErrorStatus writeDxfFileOnce(AcDbDatabase* db, const std::wstring& path)
{
  std::wstring why;
  const int scratch = openScratchFile(path, why);
  if (scratch < 0) {
    fail(Acad::eInvalidInput, L"", why);
    return callStatus();
  }
  struct Closing {
    int fd;
    ~Closing() { ::close(fd); }
  } closing{scratch};
  Writer writer(db);
  std::string front;
  OutBuffer body(scratch);
  if (!writer.run(body, front))
    return callStatus();
  if (!body.flush()) {
    fail(Acad::eInvalidInput, L"", body.why());
    return callStatus();
  }
  const std::uint64_t bodySize = body.count();
  std::wstring warning;
  const bool saved = writeFileReplacing(
      path,
      [&](int fd, std::wstring& failure) {
        return writeAllTo(fd, front.data(), front.size(), failure) && copyFileBytes(scratch, bodySize, fd, failure);
      },
      why, warning);
  if (!saved) {
    fail(Acad::eInvalidInput, L"", why);
    return callStatus();
  }
  warn(!warning.empty() ? warning : writer.notFinite());
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus writeDxfFile(AcDbDatabase* db, const std::wstring& path)
{
  return saveOverIfAdded(db, [&] { return writeDxfFileOnce(db, path); });
}

}  // namespace plat::io
