/*
 * Keeps DXF groups in memory as a vector of items that can be written, read back and written again
 * over the same storage. m_end, not the vector's size, bounds the groups that count: readers
 * compare m_pos with it, so an error ends reading by pulling m_end back to m_pos, and writers
 * advance it. Writes of a single number, text, id or point first try to fill a kept slot in place
 * and fall back to append. While reading, the first error stays until resetFilerStatus or
 * rewindFiler clears it.
 */
#include "filer/memorydxffiler.h"

#include "filer/dwgfiler.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gescl3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "win/msvcformat.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>

namespace plat {

namespace {
const wchar_t kEmbeddedObject[] = L"Embedded Object";

// Whether text holds name (a string ending at its first NUL): of its
// length, compared by the library's block-wise routines.
bool holds(const std::wstring& text, const wchar_t* name)
{
  // The lengths are compared first, so wmemcmp cannot run past either string. Text with a NUL
  // inside never matches.
  const std::size_t size = text.size();
  return std::wcslen(name) == size && std::wmemcmp(name, text.data(), size) == 0;
}
}

MemoryDxfFiler::MemoryDxfFiler(AcDb::FilerType type, AcDbDatabase* db) : m_type(type), m_database(db)
{
  currentDwgVersion(m_version, m_maintVersion);
}

void MemoryDxfFiler::setItems(std::vector<DxfItem> items)
{
  // The count is taken in its own statement: within the call, the move into the parameter could
  // come before items.size() is evaluated and leave it 0.
  const std::size_t count = items.size();
  setItems(std::move(items), count);
}

void MemoryDxfFiler::setItems(std::vector<DxfItem> items, std::size_t count)
{
  m_items = std::move(items);
  readFirst(count);
}

// Begins a reading of the first count items. The rest stay in the vector but out of reach, and a
// count above the size is cut to it. Status and message are not touched here.
void MemoryDxfFiler::readFirst(std::size_t count)
{
  m_end = std::min(count, m_items.size());
  m_endBeforeRoom = 0;
  m_pos = 0;
  m_canPushBack = false;
  m_reuse = false;
  m_reading = true;
  m_stopped = false;
}

// Ends reading at once. With 10 items and m_pos at 4, m_fullEnd keeps 10 and m_end becomes 4, so
// the tests for the end answer yes. A second call must return early, or the shortened end would
// overwrite m_fullEnd. While writing it does nothing.
void MemoryDxfFiler::stop()
{
  if (!m_reading || m_stopped)
    return;
  m_stopped = true;
  m_fullEnd = m_end;
  m_end = std::min(m_pos, m_end);
  m_canPushBack = false;
}

void MemoryDxfFiler::restart()
{
  // Undoes stop() without moving m_pos, so reading goes on at the item where it ended. m_fullEnd
  // has a meaning only while m_stopped is set.
  if (m_stopped)
    m_end = m_fullEnd;
  m_stopped = false;
}

std::vector<DxfItem> MemoryDxfFiler::takeItems()
{
  std::vector<DxfItem> items = std::move(m_items);
  m_items.clear();
  m_end = 0;
  m_endBeforeRoom = 0;
  m_pos = 0;
  m_canPushBack = false;
  m_reuse = false;
  m_reading = false;
  m_stopped = false;
  return items;
}

void MemoryDxfFiler::restartWriting()
{
  m_end = 0;
  m_endBeforeRoom = 0;
  m_pos = 0;
  m_canPushBack = false;
  // The old items stay in the vector as storage: m_reuse lets the writers overwrite them from the
  // start and keep the room of their strings and byte arrays.
  m_reuse = true;
  m_reading = false;
  m_stopped = false;
}

void MemoryDxfFiler::setDwgVersion(AcDb::AcDbDwgVersion ver, AcDb::MaintenanceReleaseVersion maintVer)
{
  m_version = ver;
  m_maintVersion = maintVer;
}

Acad::ErrorStatus MemoryDxfFiler::dwgVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const
{
  ver = m_version;
  maintVer = m_maintVersion;
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDxfFiler::dxfVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const
{
  return dwgVersion(ver, maintVer);
}

// Needs m_room to be set. When the room no longer holds, reading ends as with stop(), but the old
// end goes to m_endBeforeRoom: rewindFiler lifts this cut, resetFilerStatus alone does not. With
// an error already recorded, neither the end nor the message changes.
void MemoryDxfFiler::checkRoom()
{
  m_readsToCheck = kReadsPerCheck;
  if (m_room->holds() || m_status != Acad::eOk)
    return;
  m_status = Acad::eDxfReadFailed;
  m_message = m_room->refusal();
  m_endBeforeRoom = m_end;
  m_end = m_pos;
}

Acad::ErrorStatus MemoryDxfFiler::rewindFiler()
{
  if (m_endBeforeRoom > m_end)
    m_end = m_endBeforeRoom;
  m_endBeforeRoom = 0;
  m_pos = 0;
  m_canPushBack = false;
  resetFilerStatus();
  return Acad::eOk;
}

void MemoryDxfFiler::resetFilerStatus()
{
  m_status = Acad::eOk;
  m_message.clear();
  restart();
}

Acad::ErrorStatus MemoryDxfFiler::setErrorV(Acad::ErrorStatus status, const ACHAR* format, va_list args)
{
  // While reading, the first error stays (a read past the end says
  // nothing of itself: the reader's message after it tells it).
  if (m_reading && m_status != Acad::eOk) {
    if (m_message.empty() && format != nullptr)
      m_message = formatMsvc(format, args);
    return m_status;
  }
  // Here a new status replaces the old one, so while writing the latest error is the one that
  // counts. stop() has no effect on a writer.
  m_status = status;
  m_message = format ? formatMsvc(format, args) : std::wstring();
  if (status != Acad::eOk)
    stop();
  return m_status;
}

Acad::ErrorStatus MemoryDxfFiler::setError(Acad::ErrorStatus status, const ACHAR* format, ...)
{
  va_list args;
  va_start(args, format);
  // m_status is returned and not the argument, since while reading an earlier error wins; va_end
  // has to run before the return.
  setErrorV(status, format, args);
  va_end(args);
  return m_status;
}

Acad::ErrorStatus MemoryDxfFiler::setError(const ACHAR* format, ...)
{
  va_list args;
  va_start(args, format);
  setErrorV(Acad::eInvalidDxfCode, format, args);
  va_end(args);
  return m_status;
}

// ---- reading

Acad::ErrorStatus MemoryDxfFiler::readResBuf(resbuf* rb)
{
  if (!rb) return Acad::eInvalidInput;
  // Past the end the caller gets a kDxfEnd group with a zeroed value, so a loop that looks only at
  // restype ends too. The status becomes eDxfReadFailed unless an error is already recorded, and
  // then that one is returned.
  if (m_pos >= m_end) {
    rb->rbnext = nullptr;
    std::memset(&rb->resval, 0, sizeof rb->resval);
    rb->restype = AcDb::kDxfEnd;
    if (m_status == Acad::eOk)
      m_status = Acad::eDxfReadFailed;
    m_canPushBack = false;
    return m_status;
  }
  fill(*rb, m_items[m_pos]);
  consume();
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDxfFiler::pushBackItem()
{
  // One step back only: the flag is cleared below, so of two calls in a row the first moves from 5
  // to 4 and the second is refused.
  if (!m_canPushBack || m_pos == 0 || m_stopped) return Acad::eInvalidInput;
  --m_pos;
  m_canPushBack = false;
  return Acad::eOk;
}

bool MemoryDxfFiler::atEndOfObject() { return m_pos >= m_end || m_items[m_pos].code == AcDb::kDxfStart; }

bool MemoryDxfFiler::atExtendedData()
{
  return nextIs(AcDb::kDxfRegAppName) || nextIs(AcDb::kDxfXDataStart);
}

bool MemoryDxfFiler::atSubclassData(const ACHAR* subClassName)
{
  // A marker with another name is left in place, so the caller can try the next class name on the
  // same item.
  if (!subClassName || !nextIs(AcDb::kDxfSubclass)) return false;
  if (!holds(m_items[m_pos].value.string, subClassName)) return false;
  consume();
  return true;
}

bool MemoryDxfFiler::atEmbeddedObjectStart()
{
  if (!nextIs(AcDb::kDxfEmbeddedObjectStart) || m_items[m_pos].value.string != kEmbeddedObject) return false;
  consume();
  return true;
}

// ---- writing

namespace {

// The value of made into slot, keeping the slot's room for strings and bytes.
void assignKeepingRoom(DxfItem& slot, const DxfItem& made)
{
  // The slot still holds an older item, so every field has to be copied: one added to DxfValue
  // needs a line here and a reset in keptSlot. The strings and bytes are assigned, not moved, to
  // fill the slot's own buffers again.
  slot.code = made.code;
  DxfValue& v = slot.value;
  const DxfValue& m = made.value;
  v.type = m.type;
  v.string.assign(m.string);
  std::copy(std::begin(m.coords), std::end(m.coords), std::begin(v.coords));
  v.dimension = m.dimension;
  v.integer = m.integer;
  v.binary.assign(m.binary.begin(), m.binary.end());
  v.id = m.id;
}

}  // namespace

// The threshold counts items. An empty drain turns draining off, and the vector then grows as
// needed.
void MemoryDxfFiler::setDrain(std::size_t threshold, Drain drain)
{
  m_drainAt = threshold;
  m_drain = std::move(drain);
}

// Runs before a write, not after it: with a threshold of 1000, the 1001st group triggers the drain
// and then goes into slot 0. The groups written since the last drain therefore stay here for the
// owner to collect. The drain must be done with the pointer when it returns, because the slots are
// overwritten next.
void MemoryDxfFiler::drainWhenFull()
{
  if (!m_drain || m_end < m_drainAt)
    return;
  m_drain(m_items.data(), m_end);
  m_end = 0;
  m_reuse = true;
}

Acad::ErrorStatus MemoryDxfFiler::append(int code, const DxfValue& value)
{
  drainWhenFull();
  if (m_reuse && m_end < m_items.size()) {
    assignKeepingRoom(m_items[m_end++], makeDxfItem(code, value));
    return Acad::eOk;
  }
  m_items.resize(m_end);  // storage past the groups set is not theirs
  m_items.push_back(makeDxfItem(code, value));
  m_end = m_items.size();
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDxfFiler::writeDxfItem(const DxfItem& item)
{
  // An item kept as text is copied as it stands; append would have makeDxfItem build it anew from
  // code and value.
  if (!keptAsText(item))
    return append(item.code, item.value);
  drainWhenFull();
  if (m_reuse && m_end < m_items.size()) {
    assignKeepingRoom(m_items[m_end++], item);
    return Acad::eOk;
  }
  m_items.resize(m_end);
  m_items.push_back(item);
  m_end = m_items.size();
  return Acad::eOk;
}

// A string under a code: in place, where storage is kept and the code holds
// strings.
DxfValue* MemoryDxfFiler::reusedSlot(int code, DxfValueType type)
{
  return dxfValueType(code) == type ? keptSlot(code, type) : nullptr;
}

// Claims the next kept slot, or returns null when the caller has to append instead. A returned
// slot is already counted in m_end, so the caller must fill it, and do so before the next write,
// which may drain or move the storage.
DxfValue* MemoryDxfFiler::keptSlot(int code, DxfValueType type)
{
  drainWhenFull();
  if (!m_reuse || m_end == m_items.size())
    return nullptr;
  DxfItem& slot = m_items[m_end++];
  slot.code = static_cast<std::int16_t>(code);
  DxfValue& v = slot.value;
  v.type = type;
  // The old contents must go, because callers set only the fields of their own type: writeObjectId
  // sets nothing but id.
  v.string.clear();
  std::fill(std::begin(v.coords), std::end(v.coords), 0.0);
  v.dimension = 3;
  v.integer = 0;
  v.binary.clear();
  v.id = AcDbObjectId();
  return &v;
}

Acad::ErrorStatus MemoryDxfFiler::appendString(int code, const wchar_t* text, std::size_t length)
{
  DxfValue* v = reusedSlot(code, DxfValueType::String);
  if (v == nullptr)
    return append(code, DxfValue::ofString(std::wstring(text, length)));
  v->string.assign(text, length);
  return Acad::eOk;
}

Acad::ErrorStatus MemoryDxfFiler::writeResBuf(const resbuf& rb)
{
  const int code = rb.restype;
  // The group code picks the union member to read. A point is filed with dimension 3, the 8-bit,
  // 16-bit and bool codes share rint, and a type outside the cases gives eInvalidInput.
  switch (dxfValueType(code)) {
  case DxfValueType::String:
    return append(code, DxfValue::ofString(rb.resval.rstring ? rb.resval.rstring : L""));
  case DxfValueType::Point:
    return append(code, DxfValue::ofPoint(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2], 3));
  case DxfValueType::Real:
    return append(code, DxfValue::ofReal(rb.resval.rreal));
  case DxfValueType::Int8:
  case DxfValueType::Int16:
  case DxfValueType::Bool:
    return append(code, DxfValue::ofInteger(DxfValueType::Int16, rb.resval.rint));
  case DxfValueType::Int32:
    return append(code, DxfValue::ofInteger(DxfValueType::Int32, rb.resval.rlong));
  case DxfValueType::Int64:
    return append(code, DxfValue::ofInteger(DxfValueType::Int64, rb.resval.mnLongPtr));
  case DxfValueType::Binary:
    return writeBinaryChunk(static_cast<AcDb::DxfCode>(code), rb.resval.rbinary);
  case DxfValueType::ObjectId: {
    AcDbObjectId id;
    id.setFromOldId(rb.resval.rlname[0]);
    return append(code, DxfValue::ofId(id));
  }
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus MemoryDxfFiler::writeEmbeddedObjectStart()
{
  return append(AcDb::kDxfEmbeddedObjectStart, DxfValue::ofString(kEmbeddedObject));
}

Acad::ErrorStatus MemoryDxfFiler::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id)
{
  if (DxfValue* v = reusedSlot(code, DxfValueType::ObjectId)) {
    v->id = id;
    return Acad::eOk;
  }
  return append(code, DxfValue::ofId(id));
}

Acad::ErrorStatus MemoryDxfFiler::writeString(AcDb::DxfCode code, const ACHAR* text)
{
  return text != nullptr ? appendString(code, text, std::wcslen(text)) : appendString(code, L"", 0);
}

Acad::ErrorStatus MemoryDxfFiler::writeString(AcDb::DxfCode code, const AcString& text)
{
  return appendString(code, text.kwszPtr(), text.length());
}

Acad::ErrorStatus MemoryDxfFiler::writeBChunk(AcDb::DxfCode code, const ads_binary& chunk)
{
  return writeBinaryChunk(code, chunk);
}

Acad::ErrorStatus MemoryDxfFiler::writeBinaryChunk(AcDb::DxfCode code, const ads_binary& chunk)
{
  // An empty chunk may have a null buf: p and p + 0 then make an empty range.
  if (chunk.clen < 0 || (chunk.clen > 0 && !chunk.buf)) return Acad::eInvalidInput;
  const auto* p = reinterpret_cast<const std::uint8_t*>(chunk.buf);
  if (DxfValue* v = reusedSlot(code, DxfValueType::Binary)) {
    v->binary.assign(p, p + chunk.clen);
    return Acad::eOk;
  }
  return append(code, DxfValue::ofBinary(std::vector<std::uint8_t>(p, p + chunk.clen)));
}

Acad::ErrorStatus MemoryDxfFiler::writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& handle)
{
  ACHAR text[AcDbHandle::kStrSiz];
  handle.getIntoAsciiBuffer(text);
  return appendString(code, text, std::wcslen(text));
}

Acad::ErrorStatus MemoryDxfFiler::appendInteger(int code, DxfValueType type, std::int64_t value)
{
  // The width comes from the code, not from the type passed in: 65535 under a 16-bit code wraps to
  // -1, which has the same 16 bits. Without a kept slot, or under a code that holds no integers,
  // the value goes to append with the type given.
  const DxfValueType target = dxfValueType(code);
  if (dxfIsIntegerType(target))
    if (DxfValue* v = keptSlot(code, target)) {
      v->integer = dxfWrapInteger(target, value);
      return Acad::eOk;
    }
  return append(code, DxfValue::ofInteger(type, value));
}

Acad::ErrorStatus MemoryDxfFiler::writeInt8(AcDb::DxfCode code, Adesk::Int8 value)
{
  return appendInteger(code, DxfValueType::Int8, value);
}

Acad::ErrorStatus MemoryDxfFiler::writeInt16(AcDb::DxfCode code, Adesk::Int16 value)
{
  return appendInteger(code, DxfValueType::Int16, value);
}

namespace {

// The code a 32-bit value goes under: its own, but for one beyond a 16-bit
// group 70 to 79, which is never filed wrapped: it stands whole under the
// group's 32-bit twin 90 to 99 (its readers take it from either), so that
// a drawing whose values fit keeps its groups and a 16-bit reader is never
// handed another number.
int codeHolding(int code, std::int64_t value)
{
  // 40000 under 73 does not fit, so it goes to 73 + (90 - 70) = 93, while 32767 stays at 73. Codes
  // outside 70 to 79 are returned unchanged whatever the value.
  const bool fits = value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
  return code >= AcDb::kDxfInt16 && code <= AcDb::kDxfInt16 + 9 && !fits ? code + (AcDb::kDxfInt32 - AcDb::kDxfInt16)
                                                                          : code;
}

}  // namespace

Acad::ErrorStatus MemoryDxfFiler::writeInt32(AcDb::DxfCode code, Adesk::Int32 value)
{
  return appendInteger(codeHolding(code, value), DxfValueType::Int32, value);
}

Acad::ErrorStatus MemoryDxfFiler::writeInt64(AcDb::DxfCode code, Adesk::Int64 value)
{
  return appendInteger(code, DxfValueType::Int64, value);
}

// Unsigned values travel as their (non-negative) 64-bit number and wrap to
// the code's width, so their bits survive.
Acad::ErrorStatus MemoryDxfFiler::writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value)
{
  return appendInteger(code, DxfValueType::Int64, value);
}

Acad::ErrorStatus MemoryDxfFiler::writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value)
{
  return appendInteger(code, DxfValueType::Int64, value);
}

Acad::ErrorStatus MemoryDxfFiler::writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value)
{
  return appendInteger(code, DxfValueType::Int64, value);
}

Acad::ErrorStatus MemoryDxfFiler::writeUInt64(AcDb::DxfCode code, Adesk::UInt64 value)
{
  // A value above the signed maximum turns negative with the same bits: the largest UInt64 becomes
  // -1.
  return appendInteger(code, DxfValueType::Int64, static_cast<Adesk::Int64>(value));
}

Acad::ErrorStatus MemoryDxfFiler::writeBoolean(AcDb::DxfCode code, Adesk::Boolean value)
{
  // Handled as a 32-bit number and not reduced to 0 or 1 as in writeBool, so it needs codeHolding
  // as well.
  return appendInteger(codeHolding(code, value), DxfValueType::Int32, value);
}

Acad::ErrorStatus MemoryDxfFiler::writeBool(AcDb::DxfCode code, bool value)
{
  return appendInteger(code, DxfValueType::Bool, value ? 1 : 0);
}

// The unnamed last argument is ignored here and in the point, vector and scale writers: the
// doubles are filed as given, not rounded.
Acad::ErrorStatus MemoryDxfFiler::writeDouble(AcDb::DxfCode code, double value, int)
{
  if (DxfValue* v = reusedSlot(code, DxfValueType::Real)) {
    v->coords[0] = value;
    return Acad::eOk;
  }
  return append(code, DxfValue::ofReal(value));
}

Acad::ErrorStatus MemoryDxfFiler::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int)
{
  if (DxfValue* v = reusedSlot(code, DxfValueType::Point)) {
    v->coords[0] = value.x;
    v->coords[1] = value.y;
    v->coords[2] = 0.0;
    // keptSlot resets the dimension to 3, so 2 must be set here; it tells a 2D point from a 3D one
    // whose z is 0.
    v->dimension = 2;
    return Acad::eOk;
  }
  return append(code, DxfValue::ofPoint(value.x, value.y, 0.0, 2));
}

Acad::ErrorStatus MemoryDxfFiler::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int)
{
  if (DxfValue* v = reusedSlot(code, DxfValueType::Point)) {
    v->coords[0] = value.x;
    v->coords[1] = value.y;
    v->coords[2] = value.z;
    v->dimension = 3;
    return Acad::eOk;
  }
  return append(code, DxfValue::ofPoint(value.x, value.y, value.z, 3));
}

Acad::ErrorStatus MemoryDxfFiler::writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int)
{
  if (DxfValue* v = reusedSlot(code, DxfValueType::Point)) {
    v->coords[0] = value.x;
    v->coords[1] = value.y;
    v->coords[2] = 0.0;
    v->dimension = 2;
    return Acad::eOk;
  }
  return append(code, DxfValue::ofPoint(value.x, value.y, 0.0, 2));
}

Acad::ErrorStatus MemoryDxfFiler::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int)
{
  if (DxfValue* v = reusedSlot(code, DxfValueType::Point)) {
    v->coords[0] = value.x;
    v->coords[1] = value.y;
    v->coords[2] = value.z;
    v->dimension = 3;
    return Acad::eOk;
  }
  return append(code, DxfValue::ofPoint(value.x, value.y, value.z, 3));
}

// A scale is filed as a 3D point, as a vector is. The item does not record which of them it was,
// so the reader has to know it from the group code and its place.
Acad::ErrorStatus MemoryDxfFiler::writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int)
{
  if (DxfValue* v = reusedSlot(code, DxfValueType::Point)) {
    v->coords[0] = value.sx;
    v->coords[1] = value.sy;
    v->coords[2] = value.sz;
    v->dimension = 3;
    return Acad::eOk;
  }
  return append(code, DxfValue::ofPoint(value.sx, value.sy, value.sz, 3));
}

}  // namespace plat
