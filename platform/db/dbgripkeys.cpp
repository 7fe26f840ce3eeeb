// Keys of default grips: each entity that handed out grips owns a block of
// one byte per grip in a side table (entities without grips pay nothing);
// the address of byte i is the key of grip i. Only addresses are compared,
// so a key that belongs to another entity, or to none, is simply not found.
#include "dbgripkeys.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace plat::db::gripkeys {
namespace {

struct Block {
  std::unique_ptr<char[]> bytes;
  int size = 0;
};

// Never destroyed: entities may outlive the other statics at exit.
std::unordered_map<const AcDbEntity*, Block>& blocks()
{
  static auto* table = new std::unordered_map<const AcDbEntity*, Block>();
  return *table;
}

}  // namespace

void* key(const AcDbEntity* entity, int index, int count)
{
  Block& block = blocks()[entity];
  if (block.size < count) {
    block.bytes = std::make_unique<char[]>(static_cast<std::size_t>(count));
    block.size = count;
  }
  return block.bytes.get() + index;
}

int indexOf(const AcDbEntity* entity, const void* key)
{
  const auto found = blocks().find(entity);
  if (found == blocks().end())
    return -1;
  const auto base = reinterpret_cast<std::uintptr_t>(found->second.bytes.get());
  const auto at = reinterpret_cast<std::uintptr_t>(key);
  if (at < base || at - base >= static_cast<std::uintptr_t>(found->second.size))
    return -1;
  return static_cast<int>(at - base);
}

void drop(const AcDbEntity* entity)
{
  blocks().erase(entity);
}

}  // namespace plat::db::gripkeys
