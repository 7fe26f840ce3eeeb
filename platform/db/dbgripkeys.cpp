// Keys of default grips: each grip data's own address is its key, entered
// in a side table with the grip index and the entity class while the grip
// data lives. Only addresses are looked up, so a key that is gone, or that
// was never a default grip's, is simply not found.
#include "dbgripkeys.h"

#include "db/dbentity.h"

#include <unordered_map>

namespace plat::db::gripkeys {
namespace {

struct Key {
  const AcRxClass* entityClass = nullptr;
  int index = -1;
};

// Never destroyed: grip data may outlive the other statics at exit.
std::unordered_map<const void*, Key>& keys()
{
  static auto* table = new std::unordered_map<const void*, Key>();
  return *table;
}

}  // namespace

DefaultGripData::DefaultGripData(const AcGePoint3d& point, const AcDbEntity* entity, int index)
    : AcDbGripData(point, nullptr)
{
  setAppData(this);
  keys()[this] = Key{entity->isA(), index};
}

DefaultGripData::~DefaultGripData()
{
  keys().erase(this);
}

int indexOf(const AcDbEntity* entity, const void* key)
{
  const auto found = keys().find(key);
  if (found == keys().end() || found->second.entityClass != entity->isA())
    return -1;
  return found->second.index;
}

}  // namespace plat::db::gripkeys
