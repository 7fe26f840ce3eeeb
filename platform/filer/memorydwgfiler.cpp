/*
 * Files values into an in-memory stream of typed items and reads them back. Writes go straight to
 * m_stream; reads pass through readOn, and a failed one ends in readFailed, which keeps the first
 * error and stops the filer. Ids take one more step in both directions, translateId, which the two
 * collecting filers at the end override to note ids as they are written. Items have to be read in
 * the order and with the types in which they were written, and positions count items, not bytes.
 */
#include "filer/memorydwgfiler.h"
#include "filer/filerpeek.h"
#include "filer/reserveitems.h"

#include "rx/acutmem.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gescl3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

#include <cstring>
#include <utility>

namespace plat {

// Makes room ahead of a long list, with an eighth to spare: 80000 bytes ask for 90000. A filer for
// which memoryFilerOf gives null is left as it is.
void reserveItems(AcDbDwgFiler* filer, std::size_t bytes)
{
  // A short list grows the stream as any few items do.
  if (bytes < 64 * 1024) return;
  if (auto* memory = memoryFilerOf(filer)) memory->stream().reserve(bytes + bytes / 8);
}

MemoryDwgFiler::MemoryDwgFiler(AcDb::FilerType type, AcDbDatabase* db) : m_type(type), m_database(db)
{
  currentDwgVersion(m_version, m_maintVersion);
}

void MemoryDwgFiler::setDwgVersion(AcDb::AcDbDwgVersion ver, AcDb::MaintenanceReleaseVersion maintVer)
{
  m_version = ver;
  m_maintVersion = maintVer;
}

Acad::ErrorStatus MemoryDwgFiler::dwgVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const
{
  ver = m_version;
  maintVer = m_maintVersion;
  return Acad::eOk;
}

// Ends a failed read. An error already recorded wins over the general one, so the caller gets the
// first cause; stop() runs in either case.
Acad::ErrorStatus MemoryDwgFiler::readFailed()
{
  if (m_status == Acad::eOk)
    m_status = Acad::eDwgObjectImproperlyRead;
  stop();
  return m_status;
}

// Lets the code being filed report an error of its own. eOk is ignored, so it cannot clear an
// earlier failure, and m_setByReader is raised only when this status is the one kept, not when an
// older error stands.
void MemoryDwgFiler::setFilerStatus(Acad::ErrorStatus status)
{
  if (status == Acad::eOk)
    return;
  if (m_status == Acad::eOk) {
    m_status = status;
    m_setByReader = true;
  }
  stop();
}

// Answers whether reading may go on. Once stopped it refuses and leaves the count at 1 instead of
// a full kReadsPerCheck. Otherwise it renews the count and asks m_room, where null means that no
// limit is set; a room that no longer holds is treated as a failed read.
bool MemoryDwgFiler::mayReadOn()
{
  if (m_stopped) {
    m_readsToCheck = 1;
    return false;
  }
  m_readsToCheck = kReadsPerCheck;
  if (m_room == nullptr || m_room->holds())
    return true;
  readFailed();
  return false;
}

// ---- ids

AcDbObjectId MemoryDwgFiler::translateId(const AcDbObjectId& id, IdKind, bool) { return id; }

// An id travels as the 64-bit number of its old id, and idFromWord turns that number back into an
// equal id.
Adesk::UInt64 MemoryDwgFiler::idToWord(const AcDbObjectId& id) const
{
  return static_cast<Adesk::UInt64>(id.asOldId());
}

AcDbObjectId MemoryDwgFiler::idFromWord(Adesk::UInt64 word) const
{
  AcDbObjectId id;
  id.setFromOldId(static_cast<Adesk::IntPtr>(word));
  return id;
}

namespace {

ItemTag tagOf(IdKind kind)
{
  switch (kind) {
  case IdKind::HardOwnership: return ItemTag::HardOwnershipId;
  case IdKind::SoftOwnership: return ItemTag::SoftOwnershipId;
  case IdKind::HardPointer: return ItemTag::HardPointerId;
  case IdKind::SoftPointer: return ItemTag::SoftPointerId;
  }
  // Reached only by a value outside the four kinds.
  return ItemTag::SoftPointerId;
}

}  // namespace

Acad::ErrorStatus MemoryDwgFiler::readId(AcDbObjectId& id, IdKind kind)
{
  return readOn([this, &id, kind] {
    Adesk::UInt64 word = 0;
    if (m_stream.getWord(tagOf(kind), word) != ItemError::None) return readFailed();
    id = translateId(idFromWord(word), kind, true);
    return Acad::eOk;
  });
}

Acad::ErrorStatus MemoryDwgFiler::writeId(const AcDbObjectId& id, IdKind kind)
{
  // Translation comes first when writing, so the stream stores the translated id; readId
  // translates after the word has been read.
  m_stream.putWord(tagOf(kind), idToWord(translateId(id, kind, false)));
  return Acad::eOk;
}

// Reads into a plain AcDbObjectId first and assigns the typed id only on eOk. A null pointer is
// refused before the stream is touched, so it neither uses up an item nor stops the filer.
#define KRV_ID_FILING(Name, Type, Kind)                                      \
  Acad::ErrorStatus MemoryDwgFiler::read##Name(Type* id)                     \
  {                                                                          \
    if (!id) return Acad::eInvalidInput;                                     \
    AcDbObjectId read;                                                       \
    const Acad::ErrorStatus es = readId(read, Kind);                         \
    if (es == Acad::eOk) *id = read;                                         \
    return es;                                                               \
  }                                                                          \
  Acad::ErrorStatus MemoryDwgFiler::write##Name(const Type& id) { return writeId(id, Kind); }

KRV_ID_FILING(HardOwnershipId, AcDbHardOwnershipId, IdKind::HardOwnership)
KRV_ID_FILING(SoftOwnershipId, AcDbSoftOwnershipId, IdKind::SoftOwnership)
KRV_ID_FILING(HardPointerId, AcDbHardPointerId, IdKind::HardPointer)
KRV_ID_FILING(SoftPointerId, AcDbSoftPointerId, IdKind::SoftPointer)
#undef KRV_ID_FILING

// ---- numbers

#define KRV_NUMBER_FILING(Name, Type)                                     \
  Acad::ErrorStatus MemoryDwgFiler::read##Name(Type* value)               \
  {                                                                       \
    if (!value) return Acad::eInvalidInput;                               \
    return readOn([this, value] { return result(m_stream.get##Name(*value)); }); \
  }                                                                       \
  Acad::ErrorStatus MemoryDwgFiler::write##Name(Type value)               \
  {                                                                       \
    m_stream.put##Name(value);                                            \
    return Acad::eOk;                                                     \
  }

KRV_NUMBER_FILING(Int8, Adesk::Int8)
KRV_NUMBER_FILING(Int16, Adesk::Int16)
KRV_NUMBER_FILING(Int32, Adesk::Int32)
KRV_NUMBER_FILING(Int64, Adesk::Int64)
KRV_NUMBER_FILING(UInt8, Adesk::UInt8)
KRV_NUMBER_FILING(UInt16, Adesk::UInt16)
KRV_NUMBER_FILING(UInt32, Adesk::UInt32)
KRV_NUMBER_FILING(UInt64, Adesk::UInt64)
KRV_NUMBER_FILING(Boolean, Adesk::Boolean)
KRV_NUMBER_FILING(Bool, bool)
KRV_NUMBER_FILING(Double, double)
#undef KRV_NUMBER_FILING

Acad::ErrorStatus MemoryDwgFiler::readAcDbHandle(AcDbHandle* handle)
{
  if (!handle) return Acad::eInvalidInput;
  return readOn([this, handle] {
    Adesk::UInt64 word = 0;
    if (m_stream.getWord(ItemTag::Handle, word) != ItemError::None) return readFailed();
    *handle = AcDbHandle(word);
    return Acad::eOk;
  });
}

Acad::ErrorStatus MemoryDwgFiler::writeAcDbHandle(const AcDbHandle& handle)
{
  m_stream.putWord(ItemTag::Handle, handle.value());
  return Acad::eOk;
}

// The pointer itself is filed as a 64-bit number, not what it points to, so it has a meaning only
// in the process that wrote it and while the object lives.
Acad::ErrorStatus MemoryDwgFiler::readAddress(void** address)
{
  if (!address) return Acad::eInvalidInput;
  return readOn([this, address] {
    Adesk::UInt64 word = 0;
    if (m_stream.getWord(ItemTag::Address, word) != ItemError::None) return readFailed();
    *address = reinterpret_cast<void*>(static_cast<Adesk::UIntPtr>(word));
    return Acad::eOk;
  });
}

Acad::ErrorStatus MemoryDwgFiler::writeAddress(const void* address)
{
  m_stream.putWord(ItemTag::Address, static_cast<Adesk::UInt64>(reinterpret_cast<Adesk::UIntPtr>(address)));
  return Acad::eOk;
}

// ---- geometry

namespace {

// Expands the index pack into one call: for three values it becomes value->set(v[0], v[1], v[2]).
template <class Value, std::size_t... I>
void setFrom(Value* value, const double* v, std::index_sequence<I...>)
{
  value->set(v[I]...);
}

}  // namespace

// Tag and N have to match the putReals call of the write method, such as Scale3d with 3. The
// numbers land in a local array first, so value keeps its old contents when the stream refuses the
// item.
template <ItemTag Tag, int N, class Value>
Acad::ErrorStatus MemoryDwgFiler::readRealsInto(Value* value)
{
  if (!value) return Acad::eInvalidInput;
  return readOn([this, value] {
    double v[N];
    if (m_stream.getReals(Tag, v, N) != ItemError::None) return readFailed();
    setFrom(value, v, std::make_index_sequence<N>());
    return Acad::eOk;
  });
}

Acad::ErrorStatus MemoryDwgFiler::readPoint2d(AcGePoint2d* value)
{
  return readRealsInto<ItemTag::Point2d, 2>(value);
}

Acad::ErrorStatus MemoryDwgFiler::writePoint2d(const AcGePoint2d& value)
{
  const double v[2] = {value.x, value.y};
  m_stream.putReals(ItemTag::Point2d, v, 2);
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDwgFiler::readPoint3d(AcGePoint3d* value)
{
  return readRealsInto<ItemTag::Point3d, 3>(value);
}

Acad::ErrorStatus MemoryDwgFiler::writePoint3d(const AcGePoint3d& value)
{
  const double v[3] = {value.x, value.y, value.z};
  m_stream.putReals(ItemTag::Point3d, v, 3);
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDwgFiler::readVector2d(AcGeVector2d* value)
{
  return readRealsInto<ItemTag::Vector2d, 2>(value);
}

Acad::ErrorStatus MemoryDwgFiler::writeVector2d(const AcGeVector2d& value)
{
  const double v[2] = {value.x, value.y};
  m_stream.putReals(ItemTag::Vector2d, v, 2);
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDwgFiler::readVector3d(AcGeVector3d* value)
{
  return readRealsInto<ItemTag::Vector3d, 3>(value);
}

Acad::ErrorStatus MemoryDwgFiler::writeVector3d(const AcGeVector3d& value)
{
  const double v[3] = {value.x, value.y, value.z};
  m_stream.putReals(ItemTag::Vector3d, v, 3);
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDwgFiler::readScale3d(AcGeScale3d* value)
{
  return readRealsInto<ItemTag::Scale3d, 3>(value);
}

Acad::ErrorStatus MemoryDwgFiler::writeScale3d(const AcGeScale3d& value)
{
  const double v[3] = {value.sx, value.sy, value.sz};
  m_stream.putReals(ItemTag::Scale3d, v, 3);
  return Acad::eOk;
}

// ---- text and blocks

Acad::ErrorStatus MemoryDwgFiler::readString(ACHAR** text)
{
  // On success the caller owns the copy made by acutNewString and frees it with acutDelString; the
  // copy ends at the first NUL of the stored text. When the stream refuses the item, *text becomes
  // null, so no stale pointer is left to free.
  if (!text) return Acad::eInvalidInput;
  return readOn([this, text] {
    std::wstring s;
    if (m_stream.getString(s) != ItemError::None) {
      *text = nullptr;
      return readFailed();
    }
    *text = acutNewString(s.c_str());
    return Acad::eOk;
  });
}

Acad::ErrorStatus MemoryDwgFiler::writeString(const ACHAR* text)
{
  // A null pointer is filed as an empty string, so it reads back as empty and not as null.
  m_stream.putString(text ? std::wstring(text) : std::wstring());
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDwgFiler::readString(AcString& text)
{
  return readOn([this, &text] {
    std::wstring s;
    if (m_stream.getString(s) != ItemError::None) return readFailed();
    text = AcString(std::move(s));
    return Acad::eOk;
  });
}

Acad::ErrorStatus MemoryDwgFiler::writeString(const AcString& text)
{
  m_stream.putString(std::wstring(text.kwszPtr(), text.length()));
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDwgFiler::readBChunk(ads_binary* chunk)
{
  if (!chunk) return Acad::eInvalidInput;
  return readOn([this, chunk] {
    const std::uint8_t* bytes = nullptr;
    std::size_t count = 0;
    if (m_stream.getChunk(bytes, count) != ItemError::None) return readFailed();
    // A chunk of no bytes gives a null buf with clen 0. Otherwise the bytes are copied out of the
    // stream, and the new buffer passes to the caller.
    char* buf = nullptr;
    if (count) {
      acutNewBuffer(buf, count);
      std::memcpy(buf, bytes, count);
    }
    chunk->clen = static_cast<short>(count);  // at most 32767: checked by the stream
    chunk->buf = buf;
    return Acad::eOk;
  });
}

Acad::ErrorStatus MemoryDwgFiler::writeBChunk(const ads_binary& chunk)
{
  // A negative clen is refused before the cast, which would turn -1 into the largest size_t. A
  // null buf is accepted only with clen 0.
  if (chunk.clen < 0 || (chunk.clen > 0 && !chunk.buf)) return Acad::eInvalidInput;
  m_stream.putBlob(ItemTag::BChunk, chunk.buf, static_cast<std::size_t>(chunk.clen));
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDwgFiler::readBytes(void* data, Adesk::UIntPtr size)
{
  if (!data && size) return Acad::eInvalidInput;
  return readOn([this, data, size] { return result(m_stream.getBytes(data, static_cast<std::size_t>(size))); });
}

Acad::ErrorStatus MemoryDwgFiler::writeBytes(const void* data, Adesk::UIntPtr size)
{
  if (!data && size) return Acad::eInvalidInput;
  if (!m_stream.putBlob(ItemTag::Bytes, data, static_cast<std::size_t>(size))) return Acad::eInvalidInput;
  return Acad::eOk;
}

// ---- position

Acad::ErrorStatus MemoryDwgFiler::seek(Adesk::Int64 offset, int method)
{
  // No stream holds more items than bytes: a larger offset is refused
  // before any sum can overflow, without counting the items.
  const Adesk::Int64 bound = static_cast<Adesk::Int64>(m_stream.size());
  if (offset < -bound || offset > bound) return Acad::eInvalidInput;
  // With 10 items and the position at 4, an offset of -1 from the end gives 9, while -5 from the
  // current position gives -1 and is refused. That test has to come before the cast to an unsigned
  // size; the upper limit is left to the stream.
  Adesk::Int64 base = 0;
  switch (method) {
  case AcDb::kSeekFromStart: base = 0; break;
  case AcDb::kSeekFromCurrent: base = static_cast<Adesk::Int64>(m_stream.position()); break;
  case AcDb::kSeekFromEnd: base = static_cast<Adesk::Int64>(m_stream.itemCount()); break;
  default: return Acad::eInvalidInput;
  }
  const Adesk::Int64 target = base + offset;
  if (target < 0 || !m_stream.seek(static_cast<std::size_t>(target))) return Acad::eInvalidInput;
  return Acad::eOk;
}

Adesk::Int64 MemoryDwgFiler::tell() const { return static_cast<Adesk::Int64>(m_stream.position()); }

// ---- collecting filers

AcDbObjectId IdDwgFiler::translateId(const AcDbObjectId& id, IdKind kind, bool reading)
{
  // Only writing collects, in filing order, with null ids and repeats included. The id is returned
  // unchanged, so the stream gets the same word as from the base class.
  if (!reading) m_ids.emplace_back(id, kind);
  return id;
}

AcDbObjectId PurgeDwgFiler::translateId(const AcDbObjectId& id, IdKind kind, bool reading)
{
  // Narrower than IdDwgFiler: just hard pointers that are not null, repeats kept. Ownership ids
  // and soft pointers are left out.
  if (!reading && kind == IdKind::HardPointer && !id.isNull()) m_hardPointers.push_back(id);
  return id;
}

}  // namespace plat
