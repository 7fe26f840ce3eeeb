#pragma once
// Application data of the default grips of entities. Every default grip
// gets a key of its own that lives as long as its grip data: grips handed
// out one after another, even by entities made at the same address, never
// share a key. A key stands for the grip's index and the class of the
// entity that handed it out, so any entity of that class understands it.
#include "db/dbgrip.h"

class AcDbEntity;
class AcRxClass;

namespace plat::db::gripkeys {

// A default grip: its application data is its key, valid until the grip
// data is destroyed.
class DefaultGripData : public AcDbGripData {
public:
  DefaultGripData(const AcGePoint3d& point, const AcDbEntity* entity, int index);
  ~DefaultGripData() override;
  DefaultGripData(const DefaultGripData&) = delete;
  DefaultGripData& operator=(const DefaultGripData&) = delete;
};

// The grip index that `key` stands for on `entity`; -1 when it is no live
// key of a default grip of the entity's class. The key is compared, never
// read.
int indexOf(const AcDbEntity* entity, const void* key);

}  // namespace plat::db::gripkeys
