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
  AcDbObject* object = nullptr;      // null: not (yet) created, or gone
  AcRxClass* objectClass = nullptr;  // known even while object is null
  bool erased = false;
  bool gone = false;                 // the object was deleted for good
  bool referenced = false;           // marked by acdbSetReferenced
};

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

inline AcDbDatabase* AcDbStub::database() const
{
  return plat::db::StubBlock::of(this)->database;
}
