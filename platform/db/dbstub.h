#pragma once
#include "db/dbhandle.h"

#include <cstddef>
#include <cstdint>

class AcDbDatabase;
class AcDbObject;
class AcRxClass;

// What an object id points at: one per handle of a database, owned by the
// database and kept for its lifetime, also after its object is gone.
class AcDbStub {
public:
  // The database that holds the stub: kept once for all stubs of a block.
  AcDbDatabase* database() const;

  AcDbHandle handle;
  AcDbObject* object = nullptr;  // null: not (yet) created, or gone

  // The class of the object, known even while object is null.
  AcRxClass* objectClass() const { return reinterpret_cast<AcRxClass*>(mClassAndFlags & ~kFlags); }
  void setObjectClass(AcRxClass* cls)
  {
    mClassAndFlags = reinterpret_cast<std::uintptr_t>(cls) | (mClassAndFlags & kFlags);
  }
  bool erased() const { return (mClassAndFlags & kErased) != 0; }
  void setErased(bool on) { setFlag(kErased, on); }
  // The object was deleted for good.
  bool gone() const { return (mClassAndFlags & kGone) != 0; }
  void setGone(bool on) { setFlag(kGone, on); }
  // Marked by acdbSetReferenced.
  bool referenced() const { return (mClassAndFlags & kReferenced) != 0; }
  void setReferenced(bool on) { setFlag(kReferenced, on); }

private:
  // The flags live in the low bits of the class's address, which classes,
  // aligned to 8 at least, leave free: a drawing has many stubs.
  static constexpr std::uintptr_t kErased = 1, kGone = 2, kReferenced = 4, kFlags = 7;
  void setFlag(std::uintptr_t flag, bool on) { mClassAndFlags = on ? (mClassAndFlags | flag) : (mClassAndFlags & ~flag); }
  std::uintptr_t mClassAndFlags = 0;
};

static_assert(sizeof(AcDbStub) == 24, "a stub takes three words");

namespace plat::db {

// Stubs live in blocks aligned to their size, so that a stub finds its
// block, and the database the block belongs to, from its own address.
constexpr std::size_t kStubBlockBytes = 16384;

struct alignas(kStubBlockBytes) StubBlock {
  static constexpr std::size_t kHeaderBytes = 32;
  static constexpr std::size_t kStubs = (kStubBlockBytes - kHeaderBytes) / sizeof(AcDbStub);

  AcDbDatabase* database = nullptr;
  alignas(kHeaderBytes) AcDbStub stubs[kStubs];

  static const StubBlock* of(const AcDbStub* stub)
  {
    return reinterpret_cast<const StubBlock*>(reinterpret_cast<std::uintptr_t>(stub) & ~(kStubBlockBytes - 1));
  }
};

static_assert(sizeof(StubBlock) == kStubBlockBytes, "a block of stubs fills its alignment");

}  // namespace plat::db

namespace plat::db {

// Asks for the first `lines` cache lines of a stub's object ahead of a walk
// over many objects: they lie apart in memory, and a walk that reads each in
// turn waits on every one. A hint only; nothing is read.
inline void fetchAhead(const AcDbStub* stub, int lines)
{
  if (stub == nullptr || stub->object == nullptr)
    return;
  const char* at = reinterpret_cast<const char*>(stub->object);
  for (int line = 0; line < lines; ++line)
    __builtin_prefetch(at + 64 * line);
}

}  // namespace plat::db

inline AcDbDatabase* AcDbStub::database() const
{
  return plat::db::StubBlock::of(this)->database;
}
