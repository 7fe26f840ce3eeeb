#include "dxfreader.h"

#include "filefiler.h"
#include "ioheader.h"

#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "db/dbmesh.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "filer/memorydxffiler.h"
#include "filer/resbuf.h"
#include "rx/rxdict.h"
#include "rx/rxclass.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

// Reading ASCII DXF: the file is cut into groups and records first, then
// the records are read in the order that lets each find what it names:
// tables and table records, then (with the header values set) objects,
// then the entities of the blocks.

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

bool binarySectionBytes(const DxfItem* at, const DxfItem* last, std::optional<std::wstring>& className,
                        std::vector<std::uint8_t>& bytes)
{
  // Each group taken as the kind its code gives; one of another kind (a
  // value kept as its text) ends the section.
  const auto of = [&at, last](int code, DxfValueType type) {
    return at != last && at->code == code && at->value.type == type;
  };
  if (of(1, DxfValueType::String)) {
    className = at->value.string;
    ++at;
  }
  std::int64_t size = -1;
  if (of(90, DxfValueType::Int32)) {
    size = at->value.integer;
    ++at;
  }
  for (; of(310, DxfValueType::Binary); ++at)
    bytes.insert(bytes.end(), at->value.binary.begin(), at->value.binary.end());
  return size >= 0 && static_cast<std::size_t>(size) == bytes.size();
}

namespace dxf {

std::wstring DxfReader::decode(std::string_view raw) const
{
  std::wstring out;
  decodeInto(raw, out);
  return out;
}

namespace {

// Plain ASCII without escapes reads the same in every code page: looked
// for eight bytes at a time, then copied into the storage out has, without
// a temporary string. False (out unchanged) for other text.
inline bool decodePlainInto(std::string_view raw, std::wstring& out)
{
  const std::size_t size = raw.size();
  std::size_t k = 0;
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  for (; k + 8 <= size; k += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, raw.data() + k, 8);
    const std::uint64_t carets = word ^ (kOnes * '^');  // a zero byte for each '^'
    if (((word | ((carets - kOnes) & ~carets)) & kHighs) != 0)
      break;
  }
  for (; k < size; ++k) {
    const auto c = static_cast<unsigned char>(raw[k]);
    if (c >= 0x80 || c == '^')
      return false;
  }
  if (out.size() != size)
    out.resize(size);
  wchar_t* const to = out.data();
  for (std::size_t i = 0; i < size; ++i)
    to[i] = static_cast<wchar_t>(static_cast<unsigned char>(raw[i]));
  return true;
}

}  // namespace

void DxfReader::decodeInto(std::string_view raw, std::wstring& out) const
{
  if (decodePlainInto(raw, out))
    return;
  const std::string text = dxfUnescape(std::string(raw));
  out = m_ansi ? fromAnsi(text) : fromUtf8(text);
}

// ---- classes

namespace {

bool holdsNul(const std::wstring& name)
{
  return name.find(L'\0') != std::wstring::npos;
}

}  // namespace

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
    // Names end at a NUL character in the binary format, where such a
    // class would name another or none.
    if (holdsNul(c.dxfName) || holdsNul(c.className) || holdsNul(c.appName)) {
      fail(Acad::eDxfReadFailed, atLine(r.line), L"a CLASS name holds a NUL character");
      continue;
    }
    // A CLASS without its C++ class name says nothing of its records.
    if (!c.dxfName.empty() && !c.className.empty())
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

namespace {

// Whether an INSERT lays its block out in columns and rows: the subclass
// marker of arrays, or more than one column or row.
bool arrayInsert(const Rec& r)
{
  for (const Raw& g : r.groups) {
    std::int64_t count = 0;
    if ((g.code == AcDb::kDxfSubclass && g.value() == "AcDbMInsertBlock") ||
        ((g.code == 70 || g.code == 71) && dxfParseInteger(g.value(), count) && count > 1))
      return true;
  }
  return false;
}

}  // namespace

const ClassEntry& DxfReader::resolve(const Rec& r, bool entity, AcRxClass*& cls)
{
  // A kind is the record type, the section's kind and, for POLYLINE and
  // VERTEX, the flags that tell their classes, for INSERT whether it is an
  // array.
  std::int64_t flags = 0;
  if (r.kind == Kind::Polyline || r.kind == Kind::Vertex) {
    for (const Raw& g : r.groups)
      if (g.code == 70 && dxfParseInteger(g.value(), flags))
        break;
  } else if (r.kind == Kind::Insert) {
    flags = arrayInsert(r) ? 1 : 0;
  }
  const auto same = [&](const Resolved& kind) {
    return kind.type == r.type && kind.entity == entity && kind.flags == flags;
  };
  // The kind last found in the record type's slot, else one of the few a
  // file has, looked for one by one.
  const Resolved*& slot = m_resolvedSlots[resolvedSlot(r.type, entity)];
  if (slot == nullptr || !same(*slot)) {
    const auto known = std::find_if(m_resolved.begin(), m_resolved.end(), same);
    if (known != m_resolved.end()) {
      slot = &*known;
    } else {
      Resolved& kind = m_resolved.emplace_back();
      kind.type.assign(r.type);
      kind.entity = entity;
      kind.flags = flags;
      resolveKind(r, entity, kind.cls, kind.entry);
      slot = &kind;
    }
  }
  cls = slot->cls;
  return slot->entry;
}

std::size_t DxfReader::resolvedSlot(std::string_view type, bool entity)
{
  std::uint32_t h = 2166136261u;  // FNV-1a: the standard types each find a slot of their own
  for (const char c : type)
    h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return (std::size_t(h) * 2 + (entity ? 1 : 0)) % kResolvedSlots;
}

void DxfReader::resolveKind(const Rec& r, bool entity, AcRxClass*& cls, ClassEntry& entry)
{
  const std::wstring type = decode(r.type);
  entry = ClassEntry();
  entry.dxfName = type;
  entry.entity = entity;
  cls = nullptr;
  // The binary format keeps a DXF name up to its first NUL character: such
  // a record would be saved as one of another kind, or of none.
  if (holdsNul(type)) {
    fail(Acad::eDxfReadFailed, atLine(r.line),
         L"record type " + quoted(r.type.substr(0, r.type.find('\0'))) + L" is followed by a NUL character");
    return;
  }
  const auto custom = m_classes.find(type);
  if (custom != m_classes.end()) {
    entry = custom->second;
    entry.entity = entity;
    cls = loadedClass(entry.className);
    const std::wstring wrong = unloadedStandardClass(entry);
    if (!wrong.empty())
      fail(Acad::eDxfReadFailed, atLine(r.line), L"CLASS of " + type + L": " + wrong);
    if (cls != nullptr && cls->isDerivedFrom(AcDbEntity::desc()) != entity)
      cls = nullptr;  // an object among entities, or the reverse: kept as a proxy of its section's kind
    return;
  }
  const auto known = m_registry.find(type);
  if (known == m_registry.end())
    return;
  // POLYLINE, VERTEX and INSERT stand for several classes; their flags (an
  // array's groups) tell which.
  std::wstring wanted;
  if (r.kind == Kind::Insert)
    wanted = arrayInsert(r) ? L"AcDbMInsertBlock" : L"AcDbBlockReference";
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
  for (AcRxClass* candidate : known->second)
    if (wanted.empty() || wanted == candidate->name()) {
      entry.className = candidate->name();
      if (entity != candidate->isDerivedFrom(AcDbEntity::desc()))
        continue;  // in the other section: a proxy of its section's kind, named by the class
      cls = candidate;
      return;
    }
}

// ---- values

namespace {

// The marker with its length known, so that each subclass marker read is
// compared without counting it.
constexpr std::wstring_view kBinaryMarker = kBinaryRecordMarker;

}  // namespace

bool DxfReader::convert(const Rec& r, std::vector<DxfItem>& items)
{
  // The items of the last record are filled again: their strings keep
  // their storage, so that a drawing's many alike records allocate little.
  // Items past those of this record stay as storage for a longer one: the
  // record's items are the first m_itemCount.
  std::size_t n = 0;
  std::size_t made = items.size();  // kept here: the vector's size is a division
  DxfItem* storage = items.data();  // and its place, which only a new item moves
  m_markerSeen = false;
  m_binaryMarkerAt = kNone;
  auto next = [&]() -> DxfItem& {
    if (n == made) {
      items.emplace_back();
      made = items.size();
      storage = items.data();
    }
    return storage[n++];
  };
  auto trim = [&]() { m_itemCount = n; };
  // A group whose value is not of its code's kind, or beyond its code's
  // width, is kept as its text: the record cannot be read, and is kept as
  // read (readRecord), the first such group told with its line.
  if (m_groupFault.line != 0) {
    m_groupFault.line = 0;
    m_groupFault.message.clear();
  }
  auto keepText = [&](const Raw& at) {
    DxfItem& item = next();
    decodeInto(at.value(), item.value.string);
    item.code = at.code;
    item.value.type = DxfValueType::String;
    item.value.binary.clear();
  };
  auto noteFault = [&](const Raw& at) {
    if (m_groupFault.line != 0)
      return;
    m_groupFault.line = lineOf(at);
    m_groupFault.message = keptTextFault(at.code, at.value());
  };
  auto bad = [&](const Raw& at) {
    keepText(at);
    noteFault(at);
  };
  // Held here: the items written could be the groups for all the compiler
  // knows, which would read them again at each group.
  const Raw* const groups = r.groups.begin();
  const std::size_t count = r.groups.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Raw& g = groups[i];
    // Every group was cut under a known code, which the table holds.
    const DxfValueType type = m_types[static_cast<std::size_t>(g.code)];
    switch (type) {
    case DxfValueType::String: {
      DxfItem& item = next();
      if (!decodePlainInto(g.value(), item.value.string))
        decodeInto(g.value(), item.value.string);
      item.code = g.code;
      item.value.type = type;
      if (g.code == AcDb::kDxfSubclass) {
        m_markerSeen = true;
        // The last marker is the writer's: it stands after the record's
        // groups, which for a proxy kept as read may hold a damaged one.
        if (std::wstring_view(item.value.string) == kBinaryMarker)
          m_binaryMarkerAt = n - 1;
      }
      break;
    }
    case DxfValueType::Real: {
      double v = 0.0;
      if (!dxfParseReal(g.value(), v)) {
        bad(g);
        break;
      }
      DxfItem& item = next();
      item.code = g.code;
      item.value.type = type;
      item.value.coords[0] = v;
      break;
    }
    case DxfValueType::Point: {
      // A coordinate that is no real or is not finite, or a point without
      // its y: the point's groups are kept as their texts, each under its
      // code (the first coordinate that is no real told, else the first
      // that is not finite).
      double c[3] = {0.0, 0.0, 0.0};
      const std::size_t first = i;
      std::size_t badAt = dxfParseReal(g.value(), c[0]) ? kNone : i;
      std::size_t notFiniteAt = badAt == kNone && !std::isfinite(c[0]) ? i : kNone;
      int dimension = 1;
      for (int k = 1; k < 3 && i + 1 < count && groups[i + 1].code == g.code + 10 * k; ++k) {
        ++i;
        if (badAt == kNone && !dxfParseReal(groups[i].value(), c[k]))
          badAt = i;
        else if (notFiniteAt == kNone && badAt == kNone && !std::isfinite(c[k]))
          notFiniteAt = i;
        dimension = k + 1;
      }
      if (badAt == kNone)
        badAt = notFiniteAt;
      if (badAt != kNone || dimension < 2) {
        for (std::size_t k = first; k <= i; ++k)
          keepText(groups[k]);
        noteFault(groups[badAt != kNone ? badAt : first]);
        break;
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
      if (!dxfParseInteger(g.value(), v)) {
        bad(g);
        break;
      }
      std::int64_t kept = v;
      // A table's count of records (70) is told, not taken: its records are
      // read as they stand, whatever number beyond the group's width it says.
      if (r.kind == Kind::Table && g.code == 70 && !inWidth(type, v, kept))
        kept = v > 0 ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int16_t>::min();
      else if (!inWidth(type, v, kept)) {
        bad(g);
        break;
      }
      DxfItem& item = next();
      item.code = g.code;
      item.value.type = type;
      item.value.integer = kept;
      break;
    }
    case DxfValueType::Binary: {
      // Into the storage the item kept from the last record; a refused
      // text ends the read.
      DxfItem& item = next();
      if (!dxfParseHexReusing(g.value(), item.value.binary)) {
        --n;
        bad(g);
        break;
      }
      item.code = g.code;
      item.value.type = type;
      break;
    }
    case DxfValueType::ObjectId: {
      std::uint64_t h = 0;
      if (!parseHandle(g.value(), h)) {
        bad(g);
        break;
      }
      if (h >= FileDwgFiler::kHandleLimit) {
        bad(g);
        break;
      }
      const AcDbObjectId id = plat::linkedIdWhileReading(m_db, h);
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

DxfReader::RecordSection DxfReader::takeBinaryRecord(const Rec&, std::vector<DxfItem>& items,
                                                     std::vector<std::uint8_t>& record,
                                                     std::optional<std::wstring>& className)
{
  // convert found the marker, if the record has one.
  if (m_binaryMarkerAt == kNone || m_binaryMarkerAt >= m_itemCount)
    return RecordSection::None;
  const auto marker = items.begin() + static_cast<std::ptrdiff_t>(m_binaryMarkerAt);
  const auto last = items.begin() + static_cast<std::ptrdiff_t>(m_itemCount);
  auto at = marker + 1;
  if (at != last && at->code == 1) {
    className = at->value.string;
    ++at;
    if (at == last || at->code == AcDb::kDxfRegAppName) {
      // The class alone: the record is read from its groups, without the
      // section (kept past the record's items as storage).
      std::rotate(marker, at, items.end());
      m_itemCount -= 2;
      m_binaryMarkerAt = kNone;
      return RecordSection::ClassOnly;
    }
  }
  if (!binarySectionBytes(items.data() + (at - items.begin()), items.data() + m_itemCount, className, record)) {
    record.clear();
    m_binaryMarkerAt = kNone;
    return RecordSection::Damaged;
  }
  return RecordSection::Binary;
}

void DxfReader::readBinaryRecord(const Rec& r, AcDbObject*& object, const ClassEntry& entry,
                                 const std::vector<std::uint8_t>& record, bool held,
                                 const std::vector<DxfItem>& items)
{
  const AcDbObjectId owner = plat::linkedIdWhileReading(m_db, r.owner);
  plat::setOwnerWhileReading(object, owner);
  FileDwgFiler filer(m_db);
  auto readFields = [&]() {
    filer.resetFilerStatus();
    filer.stream() = plat::ItemStream(record);
    return filer.readFieldsOf(object);
  };
  std::wstring thrown;
  Acad::ErrorStatus es = callFiling(readFields, thrown);
  // A table record of a taken name or of none, or that no table of its
  // kind holds, as from the groups.
  if (es == Acad::eOk && !object->isAProxy() && m_tableNames.refuses(object, thrown, held))
    es = Acad::eDxfReadFailed;
  // As the binary reader: a record refused (a record refused as newer whose
  // items would not read too) is kept as a proxy, not erased (DXF holds no
  // erased object), and the drawing is read on.
  std::wstring refusal;
  if (es != Acad::eOk && !object->isAProxy()) {
    if (es != Acad::eMakeMeProxy || !FileDwgFiler::refusedAsNewer(filer.filerStatus()))
      refusal = !thrown.empty()                         ? thrown
                : filer.valueFaultFirst()               ? widen(filer.valueFault())
                : !filer.stream().firstError().empty() ? widen(filer.stream().firstError())
                : !filer.itemsLeftFault().empty()      ? widen(filer.itemsLeftFault())
                                                       : std::wstring(acadErrorStatusText(es));
    if (replaceByProxy(object, entry) == Acad::eOk) {
      plat::setErasedWhileReading(object, false);
      es = readFields();
    }
  }
  const std::wstring what = decode(r.type) + L" " + hexOf(r.handle) + L": its binary record";
  if (es == Acad::eOk)
    takeExtendedDataAfter(object, items);
  if (es != Acad::eOk || (!refusal.empty() && !object->isAProxy()))
    fail(Acad::eDxfReadFailed, atLine(r.line),
         what + L" was not read: " + (!refusal.empty() ? refusal : std::wstring(acadErrorStatusText(es))));
  else if (!refusal.empty())
    keepRefused(object, atLine(r.line), what, refusal);
  else if (object->isAProxy())
    // As from the groups: a loaded class's record of the other kind is
    // kept as read, its binary record with it.
    keepOtherKind(object, entry, r.section == Section::Blocks || r.section == Section::Entities, atLine(r.line),
                  decode(r.type) + L" " + hexOf(r.handle));
  plat::endRecordWork(m_db, es == Acad::eOk && refusal.empty() && !object->isAProxy());
}

// A binary record that holds none of what every object files and no item
// files its groups alone: it has none, and its extended data follows its
// section, which holds none of it. Gives the data to the object, or, where
// no object could hold it, keeps it as the record's groups, as read. Every
// other record's section holds its extended data.
void DxfReader::takeExtendedDataAfter(AcDbObject* object, const std::vector<DxfItem>& items) const
{
  if (!object->isAProxy() || !filesGroupsAlone(object))
    return;
  std::size_t at = m_binaryMarkerAt;
  while (at < m_itemCount && items[at].code != AcDb::kDxfRegAppName)
    ++at;
  if (at == m_itemCount)
    return;
  std::vector<DxfItem> xdata(items.begin() + static_cast<std::ptrdiff_t>(at),
                             items.begin() + static_cast<std::ptrdiff_t>(m_itemCount));
  if (takeExtendedData(object, xdata, m_db))
    return;
  *proxyGroups(object) = std::move(xdata);
  plat::takeKeptRecordLinks(object);
}

AcDbObject* DxfReader::readRecord(Rec& r, AcRxClass* cls, const ClassEntry& entry, std::vector<DxfItem>& items,
                                  bool held, AcDbObjectId sectionBlock)
{
  // The name of the record in messages, made only for one.
  const auto what = [this, &r] { return decode(r.type) + L" " + hexOf(r.handle); };
  AcDbObject* object = nullptr;
  std::vector<std::uint8_t> record;
  std::optional<std::wstring> recordClass;
  // A record holding a group kept as its text is read by no module from
  // its groups: they stay as they are.
  const bool groupKept = m_groupFault.line != 0;
  const RecordSection section = takeBinaryRecord(r, items, record, recordClass);
  const bool binary = section == RecordSection::Binary;
  const bool countDamaged = section == RecordSection::Damaged;
  // A record names its class in that section where its DXF name stands for
  // several.
  std::optional<ClassEntry> named;
  // An empty name is one too, as a class table's entry without a name: the
  // record is of the loaded class of its DXF name, else a proxy of no name,
  // whatever class the drawing lists for that DXF name.
  if (recordClass && recordClass->empty())
    if (const AcRxClass* byName = loadedClassOfDxfName(entry.dxfName, entry.entity))
      *recordClass = byName->name();
  if (section != RecordSection::None && recordClass && *recordClass != entry.className) {
    // A loaded class of the other kind (an object's among entities, or the
    // reverse) never reads the record: it stays a proxy of its section's
    // kind, named by that class, as the binary reader keeps it.
    AcRxClass* namedClass = loadedClass(*recordClass);
    const bool otherKind = namedClass != nullptr && namedClass->isDerivedFrom(AcDbEntity::desc()) != entry.entity;
    // Else a loaded class only under its own DXF name: the record would be
    // an object of that class under another kind's name. A class no module
    // loads stays a proxy under the record's DXF name, whatever names CLASSES
    // or other records give it, as a binary class table lists it under each.
    const wchar_t* ownName = namedClass != nullptr && !otherKind ? namedClass->dxfName() : nullptr;
    if (ownName != nullptr && entry.dxfName != ownName) {
      fail(Acad::eDxfReadFailed, atLine(r.line),
           what() + L": its binary record names class " + *recordClass + L", whose DXF name is " + ownName);
      return nullptr;
    }
    named = entry;
    named->className = *recordClass;
    // An unknown class under a DXF name of the host's own classes, as the
    // binary reader refuses it in its class table.
    const std::wstring wrong = unloadedStandardClass(*named);
    if (!wrong.empty()) {
      fail(Acad::eDxfReadFailed, atLine(r.line), what() + L": its binary record names " + wrong);
      return nullptr;
    }
    cls = otherKind ? nullptr : namedClass;
  }
  const ClassEntry& used = named ? *named : entry;
  Acad::ErrorStatus es = createForReading(m_db, cls, used, AcDbHandle(r.handle), object);
  if (es != Acad::eOk) {
    fail(Acad::eDxfReadFailed, atLine(r.line), what() + L" cannot be made: " + acadErrorStatusText(es));
    return nullptr;
  }
  if (binary) {
    readBinaryRecord(r, object, used, record, held, items);
    return object;
  }
  plat::MemoryDxfFiler& filer = m_filer;
  filer.resetFilerStatus();
  // A record without subclass markers is one of release 12 (in a file of
  // that release or of none named); one with markers is of a later release.
  filer.setDwgVersion(!m_markerSeen && m_release12 ? AcDb::kDHL_1009 : std::max(m_version, AcDb::kDHL_1012),
                      AcDb::kMReleaseCurrent);
  // The items convert filled in the filer's storage.
  noteRecordGroups(r, object, filer.storage());
  filer.readFirst(m_itemCount);
  std::wstring thrown;
  es = callFiling([&] { return object->dxfIn(&filer); }, thrown);
  // A record whose owner was cut to break a loop of owners keeps none,
  // whatever owner a later group of it (a part filed again) names: the
  // check of the drawing gives it the one that holds it.
  if (r.ownerCut && !object->ownerId().isNull())
    plat::setOwnerWhileReading(object, AcDbObjectId());
  // An owner group naming another owner than the first refuses the record.
  if (es == Acad::eOk && !object->isAProxy()) {
    const std::wstring second = secondOwnerFault(object, r.owner, sectionBlock);
    if (!second.empty()) {
      es = Acad::eDxfReadFailed;
      thrown = second;
    }
  }
  // A binary record without the bytes it counts: its groups are kept as
  // they stand, whatever the reader made of them.
  if (countDamaged && !object->isAProxy()) {
    es = Acad::eDxfReadFailed;
    thrown = L"its binary record does not have the bytes it counts";
  }
  // What the reader made of it stands for no value of the file's: the
  // record is refused, whatever the reader answers.
  if (groupKept && !object->isAProxy()) {
    es = Acad::eDxfReadFailed;
    thrown = m_groupFault.message;
  }
  // A reader cut short by the room refuses its record, whatever it answers.
  if (filer.outOfRoom() && thrown.empty())
    es = filer.filerStatus();
  // A table record whose name its table has taken, or that has none, or
  // that stands where no table of its kind holds it and names none as its
  // owner, is kept as read in no table, wherever it stands (a binary
  // drawing's record kept so is saved among the objects). Only a record
  // read takes its name: one refused leaves it to the record the reading
  // makes in its place.
  if (es == Acad::eOk && !object->isAProxy() && m_tableNames.refuses(object, thrown, held))
    es = Acad::eDxfReadFailed;
  // Why the module's reader refused the record: empty for one refused as
  // newer (a proxy as for a class not loaded).
  std::wstring refusal;
  if (es != Acad::eOk && !object->isAProxy()) {
    // Refused (eMakeMeProxy), failed or thrown: a proxy keeps the record's
    // groups, and the drawing is read on.
    if (es != Acad::eMakeMeProxy) {
      refusal = !thrown.empty() ? thrown
                : filer.errorMessage() != nullptr && *filer.errorMessage() != 0
                    ? std::wstring(filer.errorMessage())
                    : std::wstring(acadErrorStatusText(es));
      while (!refusal.empty() && (refusal.front() == L'\n' || refusal.front() == L' '))
        refusal.erase(refusal.begin());
      if (refusal.empty())
        refusal = acadErrorStatusText(es);
    }
    const bool outOfRoom = filer.outOfRoom();
    if (replaceByProxy(object, used) == Acad::eOk) {
      // What the refused object made beyond the room is gone: the proxy
      // reads its groups within the same room, not beside it.
      if (outOfRoom)
        plat::ReadRoom::giveBack();
      plat::setErasedWhileReading(object, false);
      filer.rewindFiler();
      es = object->dxfIn(&filer);
    }
  }
  // A proxy keeps such groups among its own groups and in place of those
  // of its common part, but only where the class named reads the record
  // elsewhere: one in a record of a class of the other kind, or one the
  // proxy could not keep, cannot be kept as read.
  const auto keptAmongGroups = [&] {
    const std::vector<DxfItem>* groups = proxyGroups(object);
    const std::vector<DxfItem>* texts = proxyCommonTexts(object);
    const auto kept = [](const DxfItem* from, const DxfItem* to) {
      return std::count_if(from, to, plat::MemoryDxfFiler::keptAsText);
    };
    return groups != nullptr && texts != nullptr &&
           kept(groups->data(), groups->data() + groups->size()) + kept(texts->data(), texts->data() + texts->size()) ==
               kept(items.data(), items.data() + m_itemCount);
  };
  // A record kept whole of a class no module loads, which the file's
  // CLASS gives the other kind, would stand where no record of its kind
  // does, and its copies would not keep it alike: it is refused.
  if (es == Acad::eOk && object->isAProxy() && keptWhole(object) && loadedClass(used.className) == nullptr) {
    const auto listed = m_classes.find(decode(r.type));
    if (listed != m_classes.end() && listed->second.entity != object->isKindOf(AcDbEntity::desc())) {
      es = Acad::eDxfReadFailed;
      refusal = otherKindText(!listed->second.entity);
    }
  }
  // A loaded class's record of the other kind (an object's among the
  // entities) is kept as read for where it stands, whatever it holds.
  bool otherKind = false;
  if (es == Acad::eOk && refusal.empty() && cls == nullptr && object->isAProxy()) {
    refusal = otherKindFault(used, r.section == Section::Blocks || r.section == Section::Entities);
    otherKind = !refusal.empty();
  }
  if (es == Acad::eOk && groupKept &&
      (!keptAmongGroups() || (refusal.empty() && loadedClass(used.className) != nullptr)))
    fail(Acad::eDxfReadFailed, atLine(m_groupFault.line), m_groupFault.message);
  else if (es != Acad::eOk || (!refusal.empty() && !object->isAProxy()))
    fail(Acad::eDxfReadFailed, atLine(r.line),
         what() + L" was not read: " + (!refusal.empty() ? refusal : std::wstring(acadErrorStatusText(es))));
  else if (!refusal.empty())
    keepRefused(object, atLine(groupKept && !otherKind ? m_groupFault.line : r.line), what(), refusal);
  // A record kept as read takes its first owner group's owner: one that
  // still names another could not be kept.
  if (const std::wstring second = secondOwnerFault(object, r.owner, sectionBlock); !second.empty()) {
    fail(Acad::eDxfReadFailed, atLine(r.line), what() + L": " + second);
    plat::setOwnerWhileReading(object, AcDbObjectId());
  }
  // What its reader left for other objects is done only for a record taken
  // as its object.
  plat::endRecordWork(m_db, es == Acad::eOk && refusal.empty() && !object->isAProxy());
  return object;
}

// ---- sections

void DxfReader::readTables()
{
  std::map<std::size_t, AcDbObjectId> tables;  // TABLE record -> table
  std::map<std::size_t, AcRxClass*> recordClasses;  // TABLE record -> the class of its records
  std::vector<DxfItem>& items = m_filer.storage();  // filled in place for each record
  const std::vector<std::size_t> records = recordsOf(Section::Tables);
  for (std::size_t k : records) {
    Rec& r = m_recs[k];
    if (r.dropped || r.kind != Kind::Table)
      continue;
    const std::string kind = tableKind(r.groups);
    removeGroup(r, 2, true);
    const auto cls = tableClasses().find(kind);
    if (cls == tableClasses().end()) {
      r.dropped = true;  // a table of no kind a drawing has
      continue;
    }
    // A table whose groups do not read is kept as read, as a table its
    // reader refuses: its records join the table made instead.
    if (!convert(r, items))
      continue;
    ClassEntry entry;
    entry.className = cls->second;
    entry.dxfName = L"TABLE";
    if (AcDbObject* table = readRecord(r, loadedClass(cls->second), entry, items)) {
      tables[k] = table->objectId();
      if (const auto* symbols = AcDbSymbolTable::cast(table))
        recordClasses[k] = symbols->recordClass();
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
      auto table = tables.find(r.container);
      if (table == tables.end())
        continue;  // a record of a table not kept
      AcRxClass* cls = nullptr;
      const ClassEntry& entry = resolve(r, false, cls);
      // A record of another table's kind (not a block's) joins the table its
      // owner group names, where that is of its kind; else it is read as a
      // record among the objects, which no table holds.
      const auto ofItsKind = [&](std::size_t k) {
        const auto of = recordClasses.find(k);
        return of == recordClasses.end() || cls->isDerivedFrom(of->second);
      };
      bool otherTables = false;
      if (cls != nullptr && cls->isDerivedFrom(AcDbSymbolTableRecord::desc()) &&
          !cls->isDerivedFrom(AcDbBlockTableRecord::desc()) && !ofItsKind(table->first)) {
        table = std::find_if(tables.begin(), tables.end(), [&](const std::pair<const std::size_t, AcDbObjectId>& t) {
          return t.second.handle().value() == r.owner && ofItsKind(t.first);
        });
        otherTables = table == tables.end();
      }
      // An object's record among a table's (a file whose objects run into
      // its tables) is read as the objects section reads it: its DXF copy
      // holds it there.
      if (otherTables || (cls != nullptr && !cls->isDerivedFrom(AcDbSymbolTableRecord::desc()) &&
                          !cls->isDerivedFrom(AcDbSymbolTable::desc()) && !cls->isDerivedFrom(AcDbEntity::desc()))) {
        if (!convert(r, items))
          continue;
        if (AcDbObject* object = readRecord(r, cls, entry, items)) {
          joinOwnerTable(object);
          plat::endReading(object);
        }
        continue;
      }
      // A record of no kind a table holds is kept as read, in no table, as
      // a record its reader refused.
      if (cls == nullptr || !cls->isDerivedFrom(AcDbSymbolTableRecord::desc())) {
        if (!convert(r, items))
          continue;
        ClassEntry kept = entry;
        kept.entity = false;
        if (AcDbObject* record = readRecord(r, nullptr, kept, items)) {
          // Told once: its reading may have told why already.
          const plat::db::ProxyData* data = plat::db::proxyDataOf(record);
          if (data != nullptr && data->refused.empty())
            keepRefused(record, atLine(r.line), decode(r.type) + L" " + hexOf(r.handle),
                        L"a record of no kind a table holds");
          plat::endReading(record);
        }
        continue;
      }
      if (!convert(r, items))
        continue;
      AcDbObject* record = readRecord(r, cls, entry, items, true);
      if (record == nullptr)
        continue;
      auto* symbol = AcDbSymbolTableRecord::cast(record);
      // The records of a table kept as read join the table made instead.
      AcDbObjectId holder = table->second;
      if (symbol != nullptr && recordClasses.count(table->first) == 0)
        holder = plat::tableWhileReading(m_db, symbol->isA());
      AcDbSymbolTable* owner = nullptr;
      if (symbol != nullptr && acdbOpenObject(owner, holder, AcDb::kForWrite) == Acad::eOk) {
        plat::setOwnerWhileReading(record, AcDbObjectId());
        const Acad::ErrorStatus es = owner->add(symbol);
        if (es != Acad::eOk) {
          plat::setOwnerWhileReading(record, holder);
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
  std::vector<DxfItem>& items = m_filer.storage();  // filled in place for each record
  for (std::size_t k : recordsOf(Section::Objects)) {
    Rec& r = m_recs[k];
    if (r.dropped)
      continue;
    AcRxClass* cls = nullptr;
    const ClassEntry& entry = resolve(r, false, cls);
    if (!convert(r, items))
      continue;
    if (AcDbObject* object = readRecord(r, cls, entry, items)) {
      joinOwnerTable(object);
      plat::endReading(object);
    }
  }
}

void DxfReader::joinOwnerTable(AcDbObject* object)
{
  // A record its reading kept as read is a proxy: a live one names its
  // table as its owner, as the reading judged.
  if (AcDbSymbolTableRecord::cast(object) != nullptr && AcDbBlockTableRecord::cast(object) == nullptr)
    plat::joinTableWhileReading(object->ownerId(), object->objectId());
}

void DxfReader::appendToBlock(AcDbObject* entity, AcDbObjectId fallback, const Rec& r)
{
  AcDbObjectId owner = entity->ownerId();
  if (owner.isNull())
    owner = fallback;
  AcRxClass* ownerClass = owner.isNull() ? nullptr : owner.objectClass();
  // An object's record kept among the entities is its block's, where it
  // stands among the block's entities, unless an entity's list of parts or
  // a proxy may take it: what else it names its owner holds no entity (the
  // read check gives such entities their block too, but at its end).
  if (ownerClass != nullptr && !ownerClass->isDerivedFrom(AcDbBlockTableRecord::desc()) &&
      !ownerClass->isDerivedFrom(AcDbProxyObject::desc()) && !ownerClass->isDerivedFrom(AcDbProxyEntity::desc()) &&
      ofObjectClass(entity) && !plat::ownedListTakes(owner, entity->objectId())) {
    owner = fallback;
    ownerClass = owner.isNull() ? nullptr : owner.objectClass();
  }
  if (ownerClass == nullptr || !ownerClass->isDerivedFrom(AcDbBlockTableRecord::desc())) {
    plat::setOwnerWhileReading(entity, owner);  // owned by an entity or an object
    // Where that owner does not hold it, it goes to its block after all.
    m_blocksGiven.emplace(r.handle, fallback);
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
  // Vertices, mesh vertices and attributes: the owner's list takes them as
  // read.
  plat::setOwnerWhileReading(entity, parent);
  Acad::ErrorStatus es = plat::appendOwnedWhileReading(parent, entity->objectId());
  if (es == Acad::eNotApplicable)
    es = Acad::eOk;  // an owner without a list of such entities: naming it is all
  if (es != Acad::eOk) {
    plat::setOwnerWhileReading(entity, parent);
    fail(Acad::eDxfReadFailed, atLine(r.line),
         decode(r.type) + L" " + hexOf(r.handle) + L" cannot join its owner: " + acadErrorStatusText(es));
  }
}

void DxfReader::noteRecordGroups(const Rec& r, AcDbObject* object, const std::vector<DxfItem>& items)
{
  const bool entity = r.section == Section::Blocks || r.section == Section::Entities;
  const std::size_t count = std::min(m_itemCount, items.size());
  // Its ownership links are claims, as the binary filer notes them.
  plat::noteGroupClaims(object->objectId(), object->isA(), items.data(), items.data() + count);
  if (!entity)
    return;
  bool layerSeen = false;
  for (std::size_t i = 0; i < count; ++i) {
    const DxfItem& item = items[i];
    // A record may hold an entity's part again (a module's entity within
    // its own): the layers it names are made as the first one is.
    if (item.code == AcDb::kDxfLayerName && item.value.type == DxfValueType::String) {
      AcDbLayerTable* layers = nullptr;
      if (layerSeen && acdbOpenObject(layers, m_db->layerTableId(), AcDb::kForWrite) == Acad::eOk) {
        makeLayer(layers, item.value.string);
        layers->close();
      }
      layerSeen = true;
    }
  }
}

void DxfReader::makeLayer(AcDbLayerTable* layers, const std::wstring& name)
{
  if (name.empty() || layers->has(name.c_str()))
    return;
  auto* layer = new AcDbLayerTableRecord();
  if (layer->setName(name.c_str()) != Acad::eOk || layers->add(layer) != Acad::eOk) {
    delete layer;
    return;
  }
  layer->setLinetypeObjectId(m_db->continuousLinetype());
  layer->close();
}

void DxfReader::addMissingLayers()
{
  // Files of other programs may name layers their LAYER table lacks (or
  // have no tables at all); such layers are made, as the host does.
  if (m_layerNamesStale) {
    // Gathered again: records were dropped after the handles were read.
    m_layerNames.clear();
    for (std::size_t k = 0; k < m_recs.size(); ++k) {
      Rec& r = m_recs[k];
      if (r.dropped || (r.cutLater && !cutAgain(r, k + 1 < m_recs.size() ? &m_recs[k + 1] : nullptr)))
        continue;
      noteLayer(r, r.groups.begin(), r.groups.end());
      if (r.cutLater)
        r.groups.clear();
    }
  }
  AcDbLayerTable* layers = nullptr;
  if (acdbOpenObject(layers, m_db->layerTableId(), AcDb::kForWrite) != Acad::eOk)
    return;
  for (std::string_view raw : m_layerNames)
    makeLayer(layers, decode(raw));
  layers->close();
}

AcDbObjectId DxfReader::newBlockRecord(const std::wstring& name)
{
  AcDbObjectId id;
  AcDbBlockTable* table = nullptr;
  if (acdbOpenObject(table, m_db->blockTableId(), AcDb::kForWrite) != Acad::eOk)
    return id;
  auto* block = new AcDbBlockTableRecord();
  if (block->setName(name.c_str()) == Acad::eOk && table->add(id, block) == Acad::eOk)
    block->close();
  else
    delete block;
  table->close();
  return id;
}

AcDbObjectId DxfReader::blockNamed(const std::wstring& name)
{
  // Files of release 12 have no block records: their blocks are made here,
  // and their blocks of the two spaces ("$MODEL_SPACE", "$PAPER_SPACE")
  // stand for the spaces.
  const std::wstring spaceName = name.size() > 1 && name[0] == L'$' ? L"*" + name.substr(1) : name;
  AcDbObjectId id;
  AcDbBlockTable* table = nullptr;
  if (acdbOpenObject(table, m_db->blockTableId(), m_release12 ? AcDb::kForWrite : AcDb::kForRead) != Acad::eOk)
    return id;
  const bool made = table->getAt(name.c_str(), id) != Acad::eOk && m_release12 &&
                    table->getAt(spaceName.c_str(), id) != Acad::eOk;
  table->close();
  return made ? newBlockRecord(name) : id;
}

void DxfReader::readBlocksAndEntities()
{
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
      // A base point that is no place is mended once the drawing is read.
      else if ((g.code == 10 || g.code == 20 || g.code == 30) && dxfParseReal(g.value(), v))
        origin[(g.code - 10) / 10] = v;
    }
    const AcDbObjectId named = id;
    // A block whose record its reader refused (kept as read, in no table)
    // gets a new one, as the blocks of a file without block records do, or
    // the one the reading made for its name (a space's); not another block's
    // record read.
    const bool refused = cls != nullptr && cls->isDerivedFrom(AcDbProxyObject::desc());
    if (refused && m_tableNames.took(AcDbBlockTableRecord::desc(), name))
      id = AcDbObjectId();
    else if (cls == nullptr || !cls->isDerivedFrom(AcDbBlockTableRecord::desc()))
      id = blockNamed(name);
    // So does a block whose record the file lacks (a file written without
    // its block records, or whose block names no record of that name).
    if (id.isNull()) {
      id = newBlockRecord(name);
      if (!id.isNull() && !refused)
        m_blocksGivenRecords.push_back(id);
    }
    // A space's block gets the record the reading made for the space.
    if (!id.isNull() && refused)
      m_blocksRemade.emplace_back(id, named);
    if (id.isNull()) {
      fail(Acad::eDxfReadFailed, atLine(r.line), L"block " + quoted(toUtf8(name)) + L" has no block record");
      continue;
    }
    blocks[k] = id;
    AcDbHandle begin, end;
    plat::blockFramingHandles(id, begin, end);
    plat::setBlockFramingHandles(id, AcDbHandle(r.handle), end);
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, id, AcDb::kForWrite) == Acad::eOk) {
      block->setOrigin(origin);
      block->setPathName(path.c_str());
      block->setComments(comments.c_str());
      block->close();
    }
  }

  std::vector<DxfItem>& items = m_filer.storage();  // filled in place for each record
  // Vertices and attributes follow their polyline or block reference up to
  // a SEQEND; they belong to it, whatever owner they name.
  AcDbObjectId parent;
  // Each record is let go once read (those of the sections read before
  // too), so that the records do not stay beside the entities made of them.
  for (; !m_recs.empty(); letGoOfFirstRecord()) {
    Rec& r = m_recs.front();
    if (r.dropped || (r.section != Section::Blocks && r.section != Section::Entities) || r.kind == Kind::Block)
      continue;
    if (r.kind == Kind::EndBlk) {
      const auto block = blocks.find(r.container);
      AcDbHandle begin, end;
      if (block != blocks.end()) {
        plat::blockFramingHandles(block->second, begin, end);
        plat::setBlockFramingHandles(block->second, begin, AcDbHandle(r.handle));
      }
      continue;
    }
    if (r.kind == Kind::SeqEnd) {
      if (!parent.isNull())
        plat::setSequenceEndHandle(parent, AcDbHandle(r.handle));
      parent.setNull();
      continue;
    }
    if (r.cutLater && !cutAgain(r, m_recs.size() > 1 ? &m_recs[1] : nullptr))
      continue;
    const bool sub = !parent.isNull() && (r.kind == Kind::Vertex || r.kind == Kind::Attrib);
    if (!sub)
      parent.setNull();
    // The paper-space flag (the owner tells the block) and whether
    // attributes follow: noted as the groups were cut again, else in one
    // pass over them.
    SpaceAndFollow marks;
    if (r.cutLater)
      marks = m_spaceAndFollow;
    else
      for (std::size_t i = 0; i < r.groups.size(); ++i)
        marks.note(r.groups[i], i);
    const std::size_t paperAt = marks.paperAt;
    const std::int64_t follow = marks.follow;
    const bool paper = paperAt != kNone && r.groups[paperAt].value().find('1') != std::string::npos;
    if (paperAt != kNone)
      r.groups.erase(paperAt);
    AcDbObjectId fallback = paper ? m_db->paperSpaceId() : m_db->modelSpaceId();
    if (r.section == Section::Blocks) {
      const auto block = blocks.find(r.container);
      fallback = block != blocks.end() ? block->second : AcDbObjectId();
    }
    AcRxClass* cls = nullptr;
    const ClassEntry& entry = resolve(r, true, cls);
    if (!convert(r, items))
      continue;
    // Converted: the memory goes to the entity made from them.
    r.groups.clear();
    AcDbObject* entity = readRecord(r, cls, entry, items, false, sub ? AcDbObjectId() : fallback);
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
  // What the records make is bounded by the file's size, as a binary
  // file's by its records.
  plat::ReadRoom room(readRoomBytes(DrawingFormat::Dxf, m_file != nullptr ? m_file->size() : text.size(), 0));
  m_filer.setReadRoom(&room);
  struct Unset {
    plat::MemoryDxfFiler& filer;
    ~Unset() { filer.setReadRoom(nullptr); }
  } unset{m_filer};
  if (!tokenize(text))
    return;
  structure();
  drainTokens();
  if (m_tokensFailed)
    return;
  std::vector<Raw>().swap(m_groups);
  if (m_file != nullptr)
    keepHeaderValues();
  if (!m_versionGiven && (!recordsOf(Section::Classes).empty() || !recordsOf(Section::Objects).empty()))
    m_release12 = false;
  readClasses();
  indexRegistry();
  assignHandles();
  keepHandleLines();
  readTables();
  // The objects' readers find the header values in the drawing.
  applyTableHeader(m_db, headerValues());
  plat::completeNameTablesWhileReading(m_db);
  readObjects();
  settleRootEntries(m_db);
  plat::finishReading(m_db, false);
  addMissingLayers();
  readBlocksAndEntities();
  applyHeader(m_db, headerValues());
  // The handle seed of the file; the framing records keep their handles, so
  // the seed stays above them.
  if (m_handseed > m_db->handseed().value())
    m_db->setHandseed(AcDbHandle(m_handseed));
  tellOwnersCut(m_db, m_ownersCut);
  tellBlocksRemade(m_blocksRemade);
  tellBlocksGivenRecords(m_blocksGivenRecords);
  // Objects that do not fit together: the first is reported at its record.
  const std::vector<StructureFault> faults = structureFaults(m_db, &m_blocksGiven, &m_scratch);
  if (!faults.empty()) {
    const std::size_t line = lineOfHandle(faults.front().handle);
    fail(Acad::eDxfReadFailed, line != 0 ? atLine(line) : std::wstring(), faults.front().message);
  }
  m_scratch.release();
}

// The header variables of the file; records named by name are found once
// the tables are read, those named by handle once the objects are.
HeaderValues DxfReader::headerValues() const
{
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
      if (parseHandle(first.value(), handle) && handle != 0 && handle < FileDwgFiler::kHandleLimit)
        h.cmaterial = plat::linkedIdWhileReading(m_db, handle);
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
  return h;
}

}  // namespace dxf


bool readDxfClasses(const std::string& text, std::vector<ClassEntry>& classes)
{
  dxf::DxfReader reader(nullptr);
  return reader.classes(text, classes);
}

Acad::ErrorStatus readDxfText(AcDbDatabase* db, std::string_view text, FileText* file)
{
  dxf::DxfReader reader(db);
  reader.readTextFrom(file);
  reader.run(text);
  return callStatus();
}

}  // namespace plat::io
