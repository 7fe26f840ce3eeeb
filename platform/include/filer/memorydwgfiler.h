#pragma once
#include "filer/readroom.h"
#include "filer/dwgfiler.h"
#include "filer/itemstream.h"

#include <utility>
#include <vector>

namespace plat {

enum class IdKind { HardOwnership, SoftOwnership, HardPointer, SoftPointer };

// A DWG filer over a binary item stream in memory: the copy, undo and paging
// filers, and the base of every other filer of the platform. Its type and
// database are settable; the clone filers derive from it and translate ids
// through translateId.
//
// A read that meets another kind of item than it asks for, or the end of
// the values, sets the status eDwgObjectImproperlyRead and answers it. A
// status set by a reader (a part's reader refusing its record) is kept the
// same way. The first failure stays until the status is reset, and every
// read after it fails with it: a reader that reads on after a part of its
// record was refused takes nothing more, and its record is refused. The
// position (seek, tell) counts items.
class MemoryDwgFiler : public AcDbDwgFiler {
public:
  explicit MemoryDwgFiler(AcDb::FilerType type = AcDb::kCopyFiler, AcDbDatabase* db = nullptr);
  ~MemoryDwgFiler() override = default;

  void setFilerType(AcDb::FilerType type) { m_type = type; }
  void setDatabase(AcDbDatabase* db) { m_database = db; }
  void setDwgVersion(AcDb::AcDbDwgVersion ver, AcDb::MaintenanceReleaseVersion maintVer);
  ItemStream& stream() { return m_stream; }
  const ItemStream& stream() const { return m_stream; }
  // Back to the first value, to read what was written.
  void rewind() { m_stream.seek(0); }
  // The room the objects read through the filer may take (null: no bound):
  // every so many items read, a read finding the memory in use beyond it
  // fails the filer there, and outOfRoom() tells why.
  void setReadRoom(ReadRoom* room) { m_room = room; }
  bool outOfRoom() const { return m_room != nullptr && m_room->exceeded(); }
  const ReadRoom* readRoom() const { return m_room; }

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return m_type; }
  // A status other than eOk is kept, as a failed read keeps its own: the
  // first one stays and later reads fail.
  void setFilerStatus(Acad::ErrorStatus status) override;
  void resetFilerStatus() override
  {
    m_status = Acad::eOk;
    m_setByReader = false;
    m_stopped = false;
    m_readsToCheck = kReadsPerCheck;
  }
  // Whether the status is one a reader set (a refusal of its own or of a
  // part's reader) rather than that of a read that failed.
  bool statusSetByReader() const { return m_setByReader; }
  // Whether the values after the position are items left unread.
  bool itemsLeft() const { return m_stream.byteOffsetOfPosition() < m_stream.size(); }
  Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const override;
  AcDbDatabase* database() const override { return m_database; }

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;

  Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
  Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
  Acad::ErrorStatus readString(ACHAR** text) override;
  Acad::ErrorStatus writeString(const ACHAR* text) override;
  Acad::ErrorStatus readString(AcString& text) override;
  Acad::ErrorStatus writeString(const AcString& text) override;
  Acad::ErrorStatus readBChunk(ads_binary* chunk) override;
  Acad::ErrorStatus writeBChunk(const ads_binary& chunk) override;
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* handle) override;
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& handle) override;
  Acad::ErrorStatus readInt64(Adesk::Int64* value) override;
  Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
  Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
  Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
  Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
  Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
  Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override;
  Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
  Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
  Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
  Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
  Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
  Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
  Acad::ErrorStatus readBool(bool* value) override;
  Acad::ErrorStatus writeBool(bool value) override;
  Acad::ErrorStatus readDouble(double* value) override;
  Acad::ErrorStatus writeDouble(double value) override;
  Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
  Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
  Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
  Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
  Acad::ErrorStatus readScale3d(AcGeScale3d* value) override;
  Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;
  Acad::ErrorStatus readBytes(void* data, Adesk::UIntPtr size) override;
  Acad::ErrorStatus writeBytes(const void* data, Adesk::UIntPtr size) override;
  Acad::ErrorStatus readAddress(void** address) override;
  Acad::ErrorStatus writeAddress(const void* address) override;

  // offset counts items from the start, the current item or the end.
  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
  Adesk::Int64 tell() const override;

  // Whether what the filer files holds erased objects: false where it
  // files a record for DXF, which holds none.
  virtual bool holdsErasedObjects() const { return true; }

protected:
  // The id to file (reading false) or the id read (reading true); the
  // default keeps the id. Clone filers map ids here.
  virtual AcDbObjectId translateId(const AcDbObjectId& id, IdKind kind, bool reading);
  // How an id is held in the stream: by default the id's own value, valid
  // while its database lives. The file filer files handles instead.
  virtual Adesk::UInt64 idToWord(const AcDbObjectId& id) const;
  virtual AcDbObjectId idFromWord(Adesk::UInt64 word) const;

  Acad::ErrorStatus readId(AcDbObjectId& id, IdKind kind);
  Acad::ErrorStatus writeId(const AcDbObjectId& id, IdKind kind);
  // Sets and answers the status of a failed read.
  Acad::ErrorStatus readFailed();
  Acad::ErrorStatus result(ItemError e) { return e == ItemError::None ? Acad::eOk : readFailed(); }
  // What `read` (a call answering a read's status) answers, if the read
  // may go on: not once the filer failed, nor (the filer failing there)
  // once the memory in use is beyond the filer's room; else the status.
  // One count serves both, so a read pays for neither: the look they take
  // is a call of its own, which makes the read after it, so the reads
  // between two looks pay for the count alone.
  template <class Read>
  Acad::ErrorStatus readOn(Read read)
  {
    if (--m_readsToCheck != 0) return read();
    return lookThenRead(read);
  }

private:
  // Reads between two looks at the memory in use: few enough that a record
  // makes little beyond the room before it is seen, many enough that the
  // looks cost nothing beside the reads.
  static constexpr unsigned kReadsPerCheck = 4096;

  // The look readOn makes every so many reads, and at every read once
  // the filer failed.
  KRV_NOEXPORT bool mayReadOn();
  // Reads an item of kind Tag of N reals into value.
  template <ItemTag Tag, int N, class Value>
  Acad::ErrorStatus readRealsInto(Value* value);
  template <class Read>
  [[gnu::noinline]] Acad::ErrorStatus lookThenRead(Read read)
  {
    if (!mayReadOn()) return m_status;
    return read();
  }
  // Every later read fails, with the status kept.
  void stop()
  {
    m_stopped = true;
    m_readsToCheck = 1;
  }

  ItemStream m_stream;
  ReadRoom* m_room = nullptr;
  unsigned m_readsToCheck = kReadsPerCheck;
  bool m_stopped = false;
  bool m_setByReader = false;
  Acad::ErrorStatus m_status = Acad::eOk;
  AcDb::FilerType m_type;
  AcDbDatabase* m_database;
  AcDb::AcDbDwgVersion m_version;
  AcDb::MaintenanceReleaseVersion m_maintVersion;
};

// The id filer (7): files like a copy filer and keeps every id written,
// with its kind, in order.
class IdDwgFiler : public MemoryDwgFiler {
public:
  explicit IdDwgFiler(AcDbDatabase* db = nullptr) : MemoryDwgFiler(AcDb::kIdFiler, db) {}
  const std::vector<std::pair<AcDbObjectId, IdKind>>& ids() const { return m_ids; }

protected:
  AcDbObjectId translateId(const AcDbObjectId& id, IdKind kind, bool reading) override;

private:
  std::vector<std::pair<AcDbObjectId, IdKind>> m_ids;
};

// The purge filer (8): keeps the non-null hard pointers written, in order.
// The objects they reach cannot be purged.
class PurgeDwgFiler : public MemoryDwgFiler {
public:
  explicit PurgeDwgFiler(AcDbDatabase* db = nullptr) : MemoryDwgFiler(AcDb::kPurgeFiler, db) {}
  const std::vector<AcDbObjectId>& hardPointerIds() const { return m_hardPointers; }

protected:
  AcDbObjectId translateId(const AcDbObjectId& id, IdKind kind, bool reading) override;

private:
  std::vector<AcDbObjectId> m_hardPointers;
};

}  // namespace plat
