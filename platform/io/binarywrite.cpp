#include "binarywritereopens.h"
#include "blockpacker.h"
#include "filefiler.h"
#include "ioheader.h"
#include "ioimpl.h"
#include "outbuffer.h"

#include "db/dbobject.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "db/dbproxygraphics.h"
#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"
#include "filer/resbuf.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

#include "win/codepage.h"
#include "win/filereplace.h"
#include "win/narrowloss.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

// Writing the binary drawing format (docs/binary-drawing-format.md): the
// header and the class table, then each object's record as it is filed,
// straight on (version 1) or gathered in record blocks, each compressed
// as it fills (versions 2 and 3; 3 puts the symbol tables and their
// records first).

namespace plat::io {

namespace {

void putUInt32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putRecord(OutBuffer& out, const ItemStream& record)
{
  putUInt32(out, static_cast<std::uint32_t>(record.size()));
  out.put(record.data(), record.size());
}

void putRecord(std::vector<std::uint8_t>& out, const ItemStream& record)
{
  putUInt32(out, static_cast<std::uint32_t>(record.size()));
  out.insert(out.end(), record.data(), record.data() + record.size());
}

void writeHeader(AcDbDatabase* db, FileDwgFiler& f)
{
  AcDb::AcDbDwgVersion version;
  AcDb::MaintenanceReleaseVersion maintenance;
  f.dwgVersion(version, maintenance);
  f.writeUInt16(static_cast<Adesk::UInt16>(version));
  f.writeUInt16(static_cast<Adesk::UInt16>(maintenance));
  f.writeAcDbHandle(db->handseed());
  const HeaderValues h = captureHeader(db);
  // The count of named values, then each name and its value.
  f.writeInt32(h.cannoscale ? 21 : 20);
  f.writeString(L"TILEMODE");
  f.writeBool(*h.tilemode);
  auto put16 = [&](const wchar_t* name, Adesk::Int16 v) {
    f.writeString(name);
    f.writeInt16(v);
  };
  put16(L"INSUNITS", *h.insunits);
  put16(L"LUPREC", *h.luprec);
  put16(L"LUNITS", *h.lunits);
  put16(L"AUNITS", *h.aunits);
  put16(L"AUPREC", *h.auprec);
  put16(L"MEASUREMENT", *h.measurement);
  put16(L"CELWEIGHT", *h.celweight);
  put16(L"PROXYGRAPHICS", *h.proxygraphics);
  if (h.cannoscale) {
    f.writeString(L"CANNOSCALE");
    f.writeString(h.cannoscale->c_str());
  }
  auto putId = [&](const wchar_t* name, const AcDbObjectId& id) {
    f.writeString(name);
    f.writeHardPointerId(id);
  };
  putId(L"CLAYER", *h.clayer);
  putId(L"CELTYPE", *h.celtype);
  putId(L"CMATERIAL", *h.cmaterial);
  putId(L"TEXTSTYLE", *h.textstyle);
  putId(L"DIMSTYLE", *h.dimstyle);
  f.writeString(L"CECOLOR");
  f.writeUInt32(h.cecolor->color());
  f.writeString(L"CELTSCALE");
  f.writeDouble(*h.celtscale);
  f.writeString(L"LTSCALE");
  f.writeDouble(*h.ltscale);
  f.writeString(L"UCSORG");
  f.writePoint3d(*h.ucsorg);
  f.writeString(L"UCSXDIR");
  f.writeVector3d(*h.ucsxdir);
  f.writeString(L"UCSYDIR");
  f.writeVector3d(*h.ucsydir);
}

// The extended data of a record that files its DXF groups alone (a record
// kept whole as them, or one of no groups), as a DXF record holds it after
// them: such a record files nothing else, so its groups carry it too.
std::vector<DxfItem> extendedDataGroups(AcDbObject* object)
{
  if (!filesGroupsAlone(object))
    return {};
  resbuf* xdata = object->xData();
  MemoryDxfFiler groups(AcDb::kFileFiler, object->database());
  for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext)
    groups.writeResBuf(*rb);
  acutRelRb(xdata);
  return groups.items();
}

void writeProxyGroup(const DxfItem& item, FileDwgFiler& f)
{
  f.writeInt16(item.code);
  const DxfValue& v = item.value;
  // A value kept as its text (not of its code's kind, or beyond its
  // width) stays that text: a text item under its code.
  if (MemoryDxfFiler::keptAsText(item)) {
    f.stream().putString(v.string);
    return;
  }
  switch (dxfValueType(item.code)) {
  // The whole text: one DXF read with a NUL in it keeps what follows.
  case DxfValueType::String: f.stream().putString(v.string); break;
  case DxfValueType::Point:
    if (v.dimension == 2)
      f.writePoint2d(AcGePoint2d(v.coords[0], v.coords[1]));
    else
      f.writePoint3d(AcGePoint3d(v.coords[0], v.coords[1], v.coords[2]));
    break;
  case DxfValueType::Real: f.writeDouble(v.coords[0]); break;
  case DxfValueType::Int8:
  case DxfValueType::Int16: f.writeInt16(static_cast<Adesk::Int16>(v.integer)); break;
  case DxfValueType::Int32:
  case DxfValueType::Bool: f.writeInt32(static_cast<Adesk::Int32>(v.integer)); break;
  case DxfValueType::Int64: f.writeInt64(v.integer); break;
  case DxfValueType::Binary: f.writeBytes(v.binary.data(), std::min<std::size_t>(v.binary.size(), 32767)); break;
  case DxfValueType::ObjectId: f.writeSoftPointerId(v.id); break;
  }
}

// The DXF groups of a proxy read from DXF, so that saving such a drawing in
// the binary format keeps them: a count, then each group's code and value
// (an item of the type the code fixes; a point read with x and y only is a
// 2D point).
void writeProxyGroups(AcDbObject* object, FileDwgFiler& f)
{
  const std::vector<DxfItem>* groups = proxyGroups(object);
  if (groups == nullptr) {
    f.writeInt32(0);
    return;
  }
  // The texts kept for groups of the common part go first, each under its
  // code marked (kCommonTextCode).
  const std::vector<DxfItem>* texts = proxyCommonTexts(object);
  const std::size_t textCount = texts != nullptr ? texts->size() : 0;
  const std::vector<DxfItem> xdata = extendedDataGroups(object);
  f.writeInt32(static_cast<Adesk::Int32>(groups->size() + textCount + xdata.size()));
  // A group kept beside them as read (a graphics chunk among such texts)
  // goes as its text too.
  for (std::size_t i = 0; i < textCount; ++i) {
    const DxfItem& text = (*texts)[i];
    f.writeInt16(static_cast<Adesk::Int16>(text.code | kCommonTextCode));
    f.stream().putString(MemoryDxfFiler::keptAsText(text) ? text.value.string : fromUtf8(dxfValueText(text.value)));
  }
  for (const DxfItem& item : *groups)
    writeProxyGroup(item, f);
  for (const DxfItem& item : xdata)
    writeProxyGroup(item, f);
}


// The class table: an entry for each class in the order the objects first
// have it, with its count of objects, and the index of an object's class.
class ClassTable {
public:
  std::vector<ClassEntry> classes;

  // The index of the object's class, listed where it is new.
  std::uint32_t indexOf(const AcDbObject* object)
  {
    if (AcDbProxyEntity::cast(object) != nullptr || AcDbProxyObject::cast(object) != nullptr)
      return indexOf(classEntryOf(object));
    // A loaded class gives the same entry for each of its objects: found once.
    const AcRxClass* cls = object->isA();
    auto found = m_byClass.find(cls);
    if (found == m_byClass.end())
      found = m_byClass.emplace(cls, indexOf(classEntryOf(object))).first;
    return found->second;
  }

private:
  std::uint32_t indexOf(const ClassEntry& entry)
  {
    // Proxies of one class may be entities and objects both (a file's
    // entity record named by an object class): each kind has its entry.
    // So have proxies a file gave another application or other flags
    // (entries of one class that differ in them), which keep theirs.
    const auto key = std::make_tuple(entry.className, entry.dxfName, entry.wasProxy, entry.entity, entry.appName,
                                     entry.proxyFlags);
    auto found = m_byKey.find(key);
    if (found == m_byKey.end()) {
      found = m_byKey.emplace(key, static_cast<std::uint32_t>(classes.size())).first;
      classes.push_back(entry);
    }
    return found->second;
  }

  std::map<std::tuple<std::wstring, std::wstring, bool, bool, std::wstring, int>, std::uint32_t> m_byKey;
  std::unordered_map<const AcRxClass*, std::uint32_t> m_byClass;
};

// Counts the objects of each class. With tablesFirst, ids is put in the
// order version 3 writes the objects: the symbol tables and their records
// first, the others after them, each in the order of ids; tableParts gets
// how many come first. The table parts are a few: they are kept apart while
// the others move up in place, so that no second list of every object is
// made.
bool gatherClasses(std::vector<AcDbObjectId>& ids, ClassTable& table, bool tablesFirst, std::size_t& tableParts)
{
  std::vector<AcDbObjectId> tables;
  auto others = ids.begin();
  for (auto at = ids.begin(); at != ids.end(); ++at) {
    const AcDbObjectId id = *at;
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, true);
    if (es != Acad::eOk) {
      fail(es, L"", L"object " + hexOf(id.handle().value()) + L" cannot be read for saving: " +
                        acadErrorStatusText(es));
      return false;
    }
    ++table.classes[table.indexOf(object)].instances;
    if (tablesFirst) {
      if (object->isKindOf(AcDbSymbolTable::desc()) || object->isKindOf(AcDbSymbolTableRecord::desc()))
        tables.push_back(id);
      else
        *others++ = id;
    }
    object->close();
  }
  tableParts = tables.size();
  if (tablesFirst) {
    std::move_backward(ids.begin(), others, ids.end());
    std::copy(tables.begin(), tables.end(), ids.begin());
  }
  return true;
}

// Version 2: records gathered into blocks of about this many bytes, each
// compressed on its own.
constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr std::size_t kBlockRoom = kBlockBytes + kBlockBytes / 8;

// The blocks come compressed in a buffer of their own and are handed on
// from it to the file: the file's buffer gathers only what goes between
// them, and the records of version 1.
constexpr std::size_t kFileBufferBytes = 16 * 1024;

// The record blocks of version 2: records gathered, and each block packed
// as it fills.
class BlockWriter {
public:
  explicit BlockWriter(OutBuffer& out) : m_packer(out) { m_records.reserve(kBlockRoom); }

  // A record of a block's size or more ends its block, which is put
  // together in the record's own storage (taken from the stream), the
  // records gathered before it moved in front: a record of megabytes (a
  // hatch of a million vertices, the model space of a large drawing) is
  // not copied into a second buffer as large.
  bool add(ItemStream& record)
  {
    if (record.size() >= kBlockBytes)
      return addLarge(record.release());
    putRecord(m_records, record);
    if (m_records.size() < kBlockBytes)
      return true;
    if (!m_packer.pack(m_records))
      return false;
    // The room handed back is a block's packed before, if any.
    m_records.reserve(kBlockRoom);
    return true;
  }

  // The last block; false (and a failure) where a block cannot be packed.
  bool flush() { return m_packer.finish(m_records); }

private:
  bool addLarge(std::vector<std::uint8_t> record)
  {
    const std::size_t size = record.size();
    const std::size_t front = m_records.size() + 4;
    // Moved up in place where the storage has room, as a stream grown by
    // doubling mostly has; else moved once, into room of the block's size.
    if (record.capacity() - size < front)
      record.reserve(size + front);
    record.insert(record.begin(), front, 0);
    std::copy(m_records.begin(), m_records.end(), record.begin());
    for (int i = 0; i < 4; ++i)
      record[m_records.size() + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(size) >> (8 * i));
    m_records.clear();
    if (!m_packer.pack(record))
      return false;
    // The records that follow are gathered in the larger storage, its
    // pages already in use.
    if (record.capacity() > m_records.capacity())
      m_records.swap(record);
    return true;
  }

  BlockPacker m_packer;
  std::vector<std::uint8_t> m_records;
};

// A warning of the save beside those told before it.
void addWarning(const std::wstring& warning)
{
  const std::wstring before = plat::lastIoError().warning;
  warn(before.empty() ? warning : before + L"; " + warning);
}

// While a drawing is written: the texts its records file in the narrow
// code page that lost characters ("P1\u03A9" filed as "P1?"), told as the
// save's warning once written, as the DXF copy keeps them whole.
class NarrowLossTold {
public:
  NarrowLossTold() { plat::startCountingNarrowLoss(); }
  ~NarrowLossTold()
  {
    std::wstring first;
    const std::size_t count = plat::stopCountingNarrowLoss(first);
    if (count != 0 && callStatus() == Acad::eOk)
      addWarning(std::to_wstring(count) + (count == 1 ? L" text" : L" texts") +
                 L" outside the narrow code page lost characters in the binary format (the first: \"" + first + L"\")");
  }
  NarrowLossTold(const NarrowLossTold&) = delete;
  NarrowLossTold& operator=(const NarrowLossTold&) = delete;
};

}  // namespace

// recordBytes gets the bytes of the object records, each with its length,
// as a reader unpacks them.
Acad::ErrorStatus writeBinary(AcDbDatabase* db, OutBuffer& out, std::uint32_t formatVersion,
                              std::uint64_t& recordBytes)
{
  const NarrowLossTold narrowLoss;
  recordBytes = 0;
  FileDwgFiler f(db);
  const plat::db::ProxyGraphicsSave graphics(db, &f);
  const SaveStart start = saveStartOf(db);
  // The class table goes before the objects: their classes first.
  std::vector<AcDbObjectId> ids = plat::objectIds(db);
  ClassTable classes;
  // From version 3 the symbol tables and their records come first.
  std::size_t tableParts = 0;
  if (!everyClassRegistered(ids) || !gatherClasses(ids, classes, formatVersion >= 3, tableParts))
    return callStatus();

  out.put(kBinaryDrawingMagic, sizeof kBinaryDrawingMagic);
  putUInt32(out, formatVersion);
  writeHeader(db, f);
  putRecord(out, f.stream());

  f.stream().clear();
  f.writeInt32(static_cast<Adesk::Int32>(classes.classes.size()));
  for (const ClassEntry& c : classes.classes) {
    f.writeString(c.className.c_str());
    f.writeString(c.dxfName.c_str());
    f.writeString(c.appName.c_str());
    f.writeInt32(c.proxyFlags);
    f.writeInt32(c.instances);
    f.writeBool(c.entity);
    f.writeBool(c.wasProxy);
  }
  putRecord(out, f.stream());

  putUInt32(out, static_cast<std::uint32_t>(ids.size()));
  if (formatVersion >= 3)
    putUInt32(out, static_cast<std::uint32_t>(tableParts));
  BlockWriter blocks(out);
  std::wstring notFinite;
  for (const AcDbObjectId& id : ids) {
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, true);
    if (es != Acad::eOk) {
      fail(es, L"", L"object " + hexOf(id.handle().value()) + L" cannot be read for saving: " +
                        acadErrorStatusText(es));
      return callStatus();
    }
    // One filer for every record, its storage kept.
    f.stream().clear();
    f.resetFilerStatus();
    f.writeAcDbHandle(id.handle());
    f.writeAcDbHandle(object->ownerId().isNull() ? AcDbHandle() : object->ownerId().handle());
    const std::uint32_t classIndex = classes.indexOf(object);
    f.writeUInt32(classIndex);
    f.writeBool(object->isErased());
    writeProxyGroups(object, f);
    std::wstring thrown;
    es = callFiling([&] { return object->dwgOutFields(&f); }, thrown);
    if (es == Acad::eOk)
      es = f.filerStatus();
    object->close();
    if (es != Acad::eOk) {
      const ClassEntry& entry = classes.classes[classIndex];
      fail(es, L"", L"object " + hexOf(id.handle().value()) + L" (" + entry.className + L") could not be written: " +
                        (!thrown.empty() ? thrown : std::wstring(acadErrorStatusText(es))));
      return callStatus();
    }
    // A reading keeps no such point but in a record kept as read: it was
    // made in this session. Told as the DXF save tells it.
    if (notFinite.empty() && !f.notFiniteWritten().empty())
      notFinite = L"object " + hexOf(id.handle().value()) + L": " + widen(f.notFiniteWritten()) +
                  L" holds a coordinate that is not finite, made in this session (a reading refuses it), saved as "
                  L"it is";
    recordBytes += 4 + f.stream().size();
    if (formatVersion == 1)
      putRecord(out, f.stream());
    else if (!blocks.add(f.stream()))
      return callStatus();
  }
  if (!blocks.flush())
    return callStatus();
  // An object's writer added objects (a setting made on first use): the
  // file lacks them and its handle seed is short. The callers start over.
  if (!noObjectsAdded(db, start))
    return callStatus();
  if (!notFinite.empty())
    addWarning(notFinite);
  return Acad::eOk;
}



Acad::ErrorStatus writeBinary(AcDbDatabase* db, std::vector<std::uint8_t>& bytes, std::uint32_t formatVersion)
{
  std::vector<std::uint8_t> made;
  const Acad::ErrorStatus es = saveOverIfAdded(db, [&] {
    made.clear();
    OutBuffer out(&made);
    std::uint64_t recordBytes = 0;
    const Acad::ErrorStatus written = writeBinary(db, out, formatVersion, recordBytes);
    if (written == Acad::eOk)
      out.flush();
    return written;
  });
  if (es != Acad::eOk)
    return es;
  bytes.swap(made);
  return Acad::eOk;
}

Acad::ErrorStatus writeBinaryFile(AcDbDatabase* db, const std::wstring& path)
{
  // The file is written as it is made; a fault of the drawing stops it,
  // and the old file stays. So does a file that its reading would refuse.
  return saveOverIfAdded(db, [&] {
    std::wstring why, warning;
    const bool saved = writeFileReplacing(
        path,
        [&](int fd, std::wstring& failure) {
          OutBuffer out(fd, kFileBufferBytes);
          std::uint64_t recordBytes = 0;
          if (writeBinary(db, out, kBinaryDrawingFormatVersion, recordBytes) != Acad::eOk) {
            failure.clear();
            return false;
          }
          if (!out.flush()) {
            failure = out.why();
            return false;
          }
          if (!savedFileOpens(db, fd, out.count(), recordBytes)) {
            failure.clear();
            return false;
          }
          return true;
        },
        why, warning);
    if (!saved && !failed())
      fail(Acad::eInvalidInput, L"", why);
    // The file's warning beside the records' own.
    const std::wstring records = plat::lastIoError().warning;
    warn(records.empty() ? warning : warning.empty() ? records : records + L"; " + warning);
    return callStatus();
  });
}

}  // namespace plat::io
