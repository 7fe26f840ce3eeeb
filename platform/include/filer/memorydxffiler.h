#pragma once
#include "filer/dxffiler.h"
#include "filer/dxfitem.h"
#include "filer/readroom.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// A DXF filer over a list of groups in memory: the bag filer (type 3) and
// the store that the drawing-file layer turns into ASCII DXF and back.
// Writers append groups; readers take them from the position on. Reading
// past the last group sets the status eDxfReadFailed. While reading, the
// first error set (by a read or by a reader, a part's reader refusing its
// record) stays until the status is reset, and the record's groups end
// there: a reader that reads on takes nothing more, and its record is
// refused.
class MemoryDxfFiler : public AcDbDxfFiler {
public:
  explicit MemoryDxfFiler(AcDb::FilerType type = AcDb::kBagFiler, AcDbDatabase* db = nullptr);
  ~MemoryDxfFiler() override = default;

  // The groups written or set (storage past a count set follows them).
  const std::vector<DxfItem>& items() const { return m_items; }
  // Replaces the groups and starts reading them from the first.
  void setItems(std::vector<DxfItem> items);
  // The same for the first count items; those past them are storage only,
  // handed back with the rest by takeItems (and dropped by a write).
  void setItems(std::vector<DxfItem> items, std::size_t count);
  // The storage of the items, which a reader fills in place for the next
  // object (their strings keep their room), then reads from the first with
  // readFirst.
  std::vector<DxfItem>& storage() { return m_items; }
  // Reads the first count items of the storage from the first on; those
  // past them are storage only.
  void readFirst(std::size_t count);
  std::size_t position() const { return m_pos; }
  // Hands the groups back (the filer is left empty), so that a reader can
  // fill the same storage for its next object.
  std::vector<DxfItem> takeItems();
  // Empties the groups for those of the next object, keeping their storage
  // (and its room for strings), so that a writer filing object after object
  // makes no new groups; items() then holds that storage past count().
  void restartWriting();
  // The number of groups written or set.
  std::size_t count() const { return m_end; }
  // While writing: when `threshold` groups are held and another comes, the
  // groups held go to `drain` and their storage takes the next ones, so that
  // an object of millions of groups is never held whole; count() then tells
  // the groups since. No drain (the default) holds every group.
  using Drain = std::function<void(const DxfItem* items, std::size_t count)>;
  void setDrain(std::size_t threshold, Drain drain);

  void setFilerType(AcDb::FilerType type) { m_type = type; }
  void setDatabase(AcDbDatabase* db) { m_database = db; }
  void setDwgVersion(AcDb::AcDbDwgVersion ver, AcDb::MaintenanceReleaseVersion maintVer);
  void setIncludesDefaultValues(bool include) { m_includesDefaults = include; }

  Acad::ErrorStatus rewindFiler() override;
  Acad::ErrorStatus filerStatus() const override { return m_status; }
  void resetFilerStatus() override;
  Acad::ErrorStatus setError(Acad::ErrorStatus status, const ACHAR* format, ...) override;
  Acad::ErrorStatus setError(const ACHAR* format, ...) override;
  const ACHAR* errorMessage() const override { return m_message.c_str(); }
  AcDb::FilerType filerType() const override { return m_type; }
  AcDbDatabase* database() const override { return m_database; }
  Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const override;
  Acad::ErrorStatus dxfVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const override;
  bool includesDefaultValues() const override { return m_includesDefaults; }

  Acad::ErrorStatus readResBuf(resbuf* rb) override;
  // The next group of the object, in one call: false (nothing consumed) at
  // the object's end or at its extended data, as atEndOfObject and
  // atExtendedData tell, else readResBuf's answer.
  bool readGroupOfObject(resbuf& rb)
  {
    if (m_pos >= m_end)
      return false;
    const DxfItem& item = m_items[m_pos];
    const int code = item.code;
    if (code == AcDb::kDxfStart || code == AcDb::kDxfRegAppName || code == AcDb::kDxfXDataStart)
      return false;
    fill(rb, item);
    consume();
    return true;
  }
  // Passes over the groups of code from the position on, as reading them
  // one by one would: the next group is then one of another code.
  void skipGroupsOf(int code)
  {
    const std::size_t from = m_pos;
    while (m_pos < m_end && m_items[m_pos].code == code)
      ++m_pos;
    if (m_pos != from)
      m_canPushBack = true;
  }
  Acad::ErrorStatus readItem(resbuf* rb) override { return readResBuf(rb); }
  // What the readers make while reading stays within `room` (or null for
  // none): a read beyond it fails the filer at the group it had come to,
  // with the room's refusal as its message, and outOfRoom() tells why. The
  // groups are all there again once the filer is rewound.
  void setReadRoom(ReadRoom* room) { m_room = room; }
  bool outOfRoom() const { return m_endBeforeRoom != 0; }
  Acad::ErrorStatus pushBackItem() override;
  bool atEOF() override { return m_pos >= m_end; }
  bool atEndOfObject() override;
  bool atExtendedData() override;
  bool atSubclassData(const ACHAR* subClassName) override;
  bool atEmbeddedObjectStart() override;

  Acad::ErrorStatus writeResBuf(const resbuf& rb) override;
  // Appends a group as another filer read it: a point keeps its dimension,
  // and a value a reader kept as its text (one not of its code's kind, or
  // beyond its width) stays that text.
  Acad::ErrorStatus writeDxfItem(const DxfItem& item);
  // Whether an item holds a value kept as its text under a code of another
  // kind.
  static bool keptAsText(const DxfItem& item)
  {
    return item.value.type == DxfValueType::String && dxfValueType(item.code) != DxfValueType::String;
  }
  Acad::ErrorStatus writeItem(const resbuf& rb) override { return writeResBuf(rb); }
  using AcDbDxfFiler::writeItem;
  Acad::ErrorStatus writeEmbeddedObjectStart() override;
  Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override;
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* text) override;
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const AcString& text) override;
  Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& chunk) override;
  Acad::ErrorStatus writeBinaryChunk(AcDb::DxfCode code, const ads_binary& chunk) override;
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& handle) override;
  Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override;
  Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override;
  Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override;
  Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override;
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) override;
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) override;
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) override;
  Acad::ErrorStatus writeUInt64(AcDb::DxfCode code, Adesk::UInt64 value) override;
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) override;
  Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override;
  Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int prec = kDfltPrec) override;
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int prec = kDfltPrec) override;
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int prec = kDfltPrec) override;
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int prec = kDfltPrec) override;
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int prec = kDfltPrec) override;
  Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int prec = kDfltPrec) override;

private:
  // The resbuf of an item: strings and chunks stay owned by the filer.
  static void fill(resbuf& rb, const DxfItem& item)
  {
    rb.rbnext = nullptr;
    std::memset(&rb.resval, 0, sizeof rb.resval);
    rb.restype = item.code;
    const DxfValue& v = item.value;
    switch (v.type) {
    case DxfValueType::String:
      // A text kept under a code of numbers, as a file held it, gives no
      // number: the value stays zero.
      if (dxfValueType(item.code) == DxfValueType::String)
        rb.resval.rstring = const_cast<wchar_t*>(v.string.data());
      break;
    case DxfValueType::Point:
      rb.resval.rpoint[0] = v.coords[0];
      rb.resval.rpoint[1] = v.coords[1];
      rb.resval.rpoint[2] = v.coords[2];
      break;
    case DxfValueType::Real: rb.resval.rreal = v.coords[0]; break;
    case DxfValueType::Int8:
    case DxfValueType::Int16: rb.resval.rint = static_cast<short>(v.integer); break;
    case DxfValueType::Int32:
    case DxfValueType::Bool: rb.resval.rlong = static_cast<Adesk::Int32>(v.integer); break;
    case DxfValueType::Int64: rb.resval.mnLongPtr = v.integer; break;
    case DxfValueType::Binary:
      // Chunks written here hold at most 32767 bytes; longer ones read from
      // a file are handed over up to that length.
      rb.resval.rbinary.clen = static_cast<short>(std::min<std::size_t>(v.binary.size(), 32767));
      rb.resval.rbinary.buf =
          v.binary.empty() ? nullptr : reinterpret_cast<char*>(const_cast<std::uint8_t*>(v.binary.data()));
      break;
    case DxfValueType::ObjectId: rb.resval.rlname[0] = v.id.asOldId(); break;
    }
  }
  void consume()
  {
    ++m_pos;
    m_canPushBack = true;
    if (m_room != nullptr && --m_readsToCheck == 0)
      checkRoom();
  }
  // Looks at the room; beyond it, no group is left to read.
  void checkRoom();
  // Groups between two looks at the memory in use, as the DWG filer reads
  // items between two.
  static constexpr unsigned kReadsPerCheck = 4096;
  Acad::ErrorStatus append(int code, const DxfValue& value);
  Acad::ErrorStatus appendString(int code, const wchar_t* text, std::size_t length);
  // An integer of the given type under a code: wrapped to the code's width
  // (as makeDxfItem makes it) in storage kept, where the code holds integers.
  Acad::ErrorStatus appendInteger(int code, DxfValueType type, std::int64_t value);
  // The value of the next group, in storage kept and reset to its defaults,
  // where storage is kept and the code holds values of type; else null.
  DxfValue* reusedSlot(int code, DxfValueType type);
  // The same for a code known to hold values of type.
  DxfValue* keptSlot(int code, DxfValueType type);
  Acad::ErrorStatus setErrorV(Acad::ErrorStatus status, const ACHAR* format, va_list args);
  // The first error while reading ends the groups at the position; a reset
  // gives them back.
  void stop();
  void restart();
  bool nextIs(int code) const { return m_pos < m_end && m_items[m_pos].code == code; }
  // Hands the groups held to the drain when they fill its run.
  void drainWhenFull();

  std::vector<DxfItem> m_items;
  std::size_t m_end = 0;  // the groups are m_items[0, m_end)
  std::size_t m_pos = 0;
  bool m_reading = false;  // the groups were set to be read
  bool m_stopped = false;  // an error ended them at the position, before m_fullEnd
  std::size_t m_fullEnd = 0;
  bool m_canPushBack = false;
  ReadRoom* m_room = nullptr;
  unsigned m_readsToCheck = kReadsPerCheck;
  std::size_t m_endBeforeRoom = 0;  // m_end, where the room cut the groups short
  bool m_reuse = false;  // writing over the storage kept (restartWriting)
  Drain m_drain;
  std::size_t m_drainAt = 0;
  Acad::ErrorStatus m_status = Acad::eOk;
  std::wstring m_message;
  AcDb::FilerType m_type;
  AcDbDatabase* m_database;
  AcDb::AcDbDwgVersion m_version;
  AcDb::MaintenanceReleaseVersion m_maintVersion;
  bool m_includesDefaults = true;
};

}  // namespace plat
